// The zone steps of the field's per-frame update: arena tiles, hold area, safe-spot notice, dark zone,
// fixed-tile panels, the field music and the region reports.
#include "field/field_zones.h"

#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "ui/s_control.h"
#include "world/kx_ground.h"

// Turns the player's position into per-frame field state: flags, a notice, the dark zone, panels,
// music and region reports. Positions are the character's x and z, tested as whole cells against
// rectangles or divided by 128 into tiles; UpdateArenaTiles reads the current ground's tile
// instead. The steps meet in globals: UpdateArenaTiles writes g_bEventFieldMode, UpdateDarkZone
// writes g_nMapZoneKind, and UpdateFieldMusic reads both, so a step that runs after it reaches the
// music one frame later. g_nFieldMusicTrack holds the last choice and keeps the same track from
// being restarted.
int32_t g_bInArenaTiles = 0;
int32_t g_bEventFieldMode = 0;
int32_t g_bInHoldArea = 0;

// Right and bottom are exclusive here, so the first rectangle covers x 2255..2262 and y
// 1535..1537.
const ZoneRect g_aSafeNoticeRects[kSafeNoticeRectCount] = {
    {2255, 1535, 2263, 1538}, {150, 3788, 156, 3793},   {150, 3711, 156, 3772},   {154, 3773, 157, 3780},
    {1075, 1708, 1078, 1713}, {1171, 4076, 1177, 4079}, {2362, 4041, 2369, 4044},
};
const ZoneRect g_rcTownMusicArea = {1036, 1700, 1088, 1774};
const ZoneRect g_rcFieldMusicArea = {2048, 1792, 2688, 2304};

namespace {

constexpr int32_t kTileUnits = 128;
constexpr int32_t kEventTrack = 10;
constexpr int32_t kTownTrack = 8;
constexpr int32_t kPanelTile = 31;
// The character list's saved positions: x of slot s at 2 s, y at 8 + 2 s.
constexpr size_t kSavedXOffset = 0;
constexpr size_t kSavedYOffset = 8;

// Both ends count, unlike ZoneRect::Contains, so the limits passed here are the last cells inside.
bool InRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

bool IsArenaTile(int32_t nTileX, int32_t nTileY) {
    return (nTileX == 8 || nTileX == 9) && (nTileY == 15 || nTileY == 16);
}

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
}

// Writes the position into the selected character's entry of the list; slot 2 has x at byte 4 and
// y at byte 12. The slot check keeps the copy inside the table. Coordinates are narrowed to 16
// bits, and memcpy avoids any alignment demand on the byte array.
void KeepSavedPosition(int32_t x, int32_t y) {
    if (g_pObjectManager == nullptr || g_pObjectManager->m_bySelectedCharacter >= kCharacterSlotRecords) {
        return;
    }
    const size_t s = g_pObjectManager->m_bySelectedCharacter;
    const auto sx = static_cast<int16_t>(x);
    const auto sy = static_cast<int16_t>(y);
    std::memcpy(g_pObjectManager->m_abyCharacterList + kSavedXOffset + 2 * s, &sx, 2);
    std::memcpy(g_pObjectManager->m_abyCharacterList + kSavedYOffset + 2 * s, &sy, 2);
}

} // namespace

MsgFieldRequest657 BuildFieldRequest657(uint16_t wClientId, int32_t nRegion) {
    MsgFieldRequest657 msg{};
    msg.m_header.m_wSize = sizeof(MsgFieldRequest657);
    msg.m_header.m_wType = MSG_FieldRequest657;
    msg.m_header.m_wId = wClientId;
    msg.m_nRegion = nRegion;
    return msg;
}

// The town is tested before the region, so it wins wherever the two overlap. Regions 0 and 2 both
// give track 1, region 1 gives 3 and region 3 gives 7.
int32_t ChooseSafeZoneTrack(int32_t x, int32_t y) {
    if (g_rcTownMusicArea.Contains(x, y)) {
        return kTownTrack;
    }
    int32_t r = GetRegionIndex(x, y);
    if (r == 2) {
        r = 0;
    }
    return 2 * r + 1;
}

// The first matching rule wins, so the order of the tests is part of the result. Tile row 25
// starts at y 3200, and from there on down one of the four returns in this block is taken; the
// later rules see only smaller y.
FieldZoneTrack ChooseOpenFieldTrack(int32_t x, int32_t y, int32_t nZoneKind, bool bTimedNoticeShown) {
    const int32_t nTileX = x / kTileUnits;
    const int32_t nTileY = y / kTileUnits;
    if (nTileY >= 25) {
        if (InRange(x, 1152, 2047) && y >= 3328) {
            return {7, false, false};
        }
        // Tile (18, 30) is x 2304..2431, y 3840..3967. It lies inside the track 11 area below, so
        // it must be tested first or the thunder would never be chosen.
        if (nTileX == 18 && nTileY == 30) {
            return {12, true, false};
        }
        if (!(InRange(x, 2176, 2559) && y >= 3840)) {
            const bool bPanelTile = nTileX == kPanelTile || nTileY == kPanelTile;
            return {bPanelTile ? 6 : 5, false, !bPanelTile};
        }
        return {11, false, false};
    }
    // Tested before the zone kind, so this strip keeps track 6 even while the kind is 3.
    if (InRange(x, 1665, 1791) && InRange(y, 1537, 1919)) {
        return {6, false, false};
    }
    if (nZoneKind == 3) {
        return {9, false, false};
    }
    if (InRange(x, 3456, 3967) && InRange(y, 2688, 3199)) {
        return {9, false, false};
    }
    if (nZoneKind == 4 && bTimedNoticeShown) {
        return {5, false, false};
    }
    return {g_rcFieldMusicArea.Contains(x, y) ? 4 : 2, false, false};
}

// Gives the character's cell by cutting off the fractions; the map's y is the world's z. On false
// the outputs are untouched, so callers return at once.
bool KXFieldScene::GetOwnCell(int32_t* pnX, int32_t* pnY) const {
    if (m_pMyHuman == nullptr) {
        return false;
    }
    *pnX = static_cast<int32_t>(m_pMyHuman->m_fX);
    *pnY = static_cast<int32_t>(m_pMyHuman->m_fZ);
    return true;
}

// The flags are raised once on entry, while g_bInArenaTiles is still 0. Outside, they are cleared
// only when the latch is 1, so event mode set elsewhere is left alone until the arena has been
// entered. A missing ground counts as outside.
void KXFieldScene::UpdateArenaTiles() {
    const bool bArena =
        m_pCurrentGround != nullptr && IsArenaTile(m_pCurrentGround->m_nTileX, m_pCurrentGround->m_nTileY);
    if (bArena) {
        if (g_bInArenaTiles == 0) {
            g_bInArenaTiles = 1;
            g_bEventFieldMode = 1;
            m_bArenaTilesLatch = 1;
        }
    } else if (m_bArenaTilesLatch == 1) {
        g_bInArenaTiles = 0;
        g_bEventFieldMode = 0;
    }
}

void KXFieldScene::UpdateHoldArea() {
    if (m_pMyHuman == nullptr) {
        return;
    }
    const float fX = m_pMyHuman->m_fX;
    const float fY = m_pMyHuman->m_fZ;
    // The region is looked up by whole cell, but the limits are compared with the unrounded
    // position: x 2651.5 is already outside, although its cell is 2651.
    const bool bInside = GetRegionIndex(static_cast<int32_t>(fX), static_cast<int32_t>(fY)) == 1 && fX >= 2604.0f &&
                         fX <= 2651.0f && fY >= 1708.0f && fY <= 1744.0f;
    // The scene base's flag says the player is outside; the program-wide one that the key chain reads
    // says the opposite.
    g_bInHoldArea = bInside ? 1 : 0;
    m_bOutsideHoldArea = bInside ? 0 : 1;
}

void KXFieldScene::UpdateSafeSpotNotice() {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetOwnCell(&x, &y)) {
        return;
    }
    bool bInside = false;
    for (const ZoneRect& r : g_aSafeNoticeRects) {
        bInside = bInside || r.Contains(x, y);
    }
    // Leaving every rectangle rearms the notice. While the player stays inside, the flag holds it
    // back, so it appears once per visit and not on each frame.
    if (!bInside) {
        m_bSafeNoticeShown = 0;
        return;
    }
    if (m_bSafeNoticeShown == 0) {
        m_bSafeNoticeShown = 1;
        ShowNotice(GetStringById(kSafeNoticeText, ""), kSafeNoticeMs);
    }
}

void KXFieldScene::UpdateDarkZone() {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetOwnCell(&x, &y)) {
        return;
    }
    const bool bInside = InRange(x, 1024, 1663) && InRange(y, 1408, 1919);
    // Only the changes 0 to 3 and 3 to 0 are made, so another kind, such as the 4 that
    // ChooseOpenFieldTrack tests, passes through unchanged.
    if (g_nMapZoneKind == 0 && bInside) {
        g_nMapZoneKind = 3;
    } else if (g_nMapZoneKind == 3 && !bInside) {
        g_nMapZoneKind = 0;
    }
}

// Either index being 31 keeps the panel open, so the whole tile row 31 counts as well as the
// column. The visibility test limits the call to frames where there is something to close, which
// lets two steps of one frame use this.
void KXFieldScene::CloseFieldObjectPanelOffColumn31(int32_t nTileX, int32_t nTileY) {
    if (nTileX != kPanelTile && nTileY != kPanelTile && m_pFieldObjectPanel != nullptr &&
        m_pFieldObjectPanel->IsVisible() != 0) {
        ShowFieldObjectPanel(0, 0);
    }
}

void KXFieldScene::UpdateFixedTilePanels() {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetOwnCell(&x, &y)) {
        return;
    }
    const int32_t nTileX = x / kTileUnits;
    const int32_t nTileY = y / kTileUnits;
    // Tile (6, 28) is x 768..895, y 3584..3711. The text is only hidden here; nothing in this step
    // shows it again.
    if (nTileX == 6 && nTileY == 28 && m_pCoordText != nullptr) {
        m_pCoordText->SetVisible(0);
    }
    CloseFieldObjectPanelOffColumn31(nTileX, nTileY);
}

// Changes track by replacing the whole player object, so the early return matters: without it the
// music would restart on each frame.
void KXFieldScene::SwitchFieldMusic(int32_t nTrack) {
    if (g_nFieldMusicTrack == nTrack) {
        return;
    }
    if (g_pApp != nullptr && g_pApp->m_pMusicPlayer != nullptr) {
        delete g_pApp->m_pMusicPlayer;
        g_pApp->m_pMusicPlayer = nullptr;
        // The volume setting maps linearly: 100 gives 0, 50 gives -1500 and 0 gives -3000. It is
        // applied before the track starts.
        auto* pPlayer = new (std::nothrow) MusicPlayer(1, g_pApp->m_nMusicVolume * 30 - 3000);
        g_pApp->m_pMusicPlayer = pPlayer;
        if (pPlayer != nullptr) {
            pPlayer->SetVolume(0, pPlayer->m_nVolume);
            pPlayer->PlayTrack(nTrack);
        }
    }
    // Stored even when there is no player, because UpdateFieldMusic also compares against it to
    // decide on region reports.
    g_nFieldMusicTrack = nTrack;
}

// Region 5 means no region and sends nothing. After a report the saved position is brought up to
// date, so both happen at the same moments.
void KXFieldScene::SendRegionReport(int32_t nRegion) {
    if (nRegion == kNoRegion) {
        return;
    }
    MsgFieldRequest657 msg = BuildFieldRequest657(OwnClientId(), nRegion);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    int32_t x = 0;
    int32_t y = 0;
    if (GetOwnCell(&x, &y)) {
        KeepSavedPosition(x, y);
    }
}

void KXFieldScene::UpdateFieldMusic(uint32_t now, int32_t bInSafeZone) {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetOwnCell(&x, &y)) {
        return;
    }
    if (g_bEventFieldMode != 0) {
        if (bInSafeZone != 0) {
            const int32_t r = GetRegionIndex(x, y);
            // In event mode the track stays at 10 and can't reveal a change of region, so the last
            // region is remembered separately.
            if (r != m_nLastRegion) {
                m_nLastRegion = r;
                SendRegionReport(r);
            }
        } else {
            // No region has this value, so coming back into the same safe zone reports it again.
            m_nLastRegion = -1;
        }
        SwitchFieldMusic(kEventTrack);
        return;
    }
    if (bInSafeZone != 0) {
        const int32_t t = ChooseSafeZoneTrack(x, y);
        // In normal mode the report hangs on the track change: going from region 0 to 2 keeps
        // track 1 and sends none. The comparison must come before SwitchFieldMusic, which makes
        // the two equal.
        if (t != g_nFieldMusicTrack) {
            SwitchFieldMusic(t);
            SendRegionReport(GetRegionIndex(x, y));
        }
        return;
    }
    const FieldZoneTrack choice = ChooseOpenFieldTrack(x, y, g_nMapZoneKind, IsTimedNoticeShown());
    if (choice.bClosePanel) {
        CloseFieldObjectPanelOffColumn31(x / kTileUnits, y / kTileUnits);
    }
    SwitchFieldMusic(choice.nTrack);
    if (choice.bThunder) {
        // m_pMyHuman is not null here, since GetOwnCell returned true. Within the thunder tile, z
        // from 3918 up raises the objects only while no area boss id is set; the strikes run on
        // either side of that line.
        if (m_pMyHuman->m_fZ >= 3918.0f) {
            SetSpecialObjectsRaised(m_nAreaBossId == 0 ? 1 : 0);
        } else {
            SetSpecialObjectsRaised(0);
        }
        UpdateThunderStrikes(now);
    }
}
