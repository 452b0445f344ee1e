// The world boss events (ground effects, the centred banner, timed lifts of characters) and the boss music
// chooser that runs each frame just before the casino's.
#include <cstring>

#include "casino/casino_music.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/music_player.h"
#include "core/object_manager.h"
#include "effects/fx3d_spawn.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "render/ui_font.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "social/text_font.h"
#include "social/world_boss.h"
#include "trade/trade_services.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

// Turns message 4008 into effects, a banner or lifts, and switches the music while the boss is
// near. OnReceiveWorldBossStatus picks the action by the message's kind: a ground effect is fired
// at once, while a banner or a lift stores times that the update functions compare with the clock.
// StartLift fills a slot here, GetWorldBossLift reads the current height from it, and
// UpdateWorldBossLiftSlots ends it with a landing effect. A banner message shows nothing until
// BuildWorldBossBanner has run. UpdateWorldBossMusic works from the kept ranking message and
// remembers which player it started.
WorldBossLiftSlot g_aWorldBossLiftSlots[kWorldBossLiftSlots];
WorldBossMusicState g_WorldBossMusicState;

namespace {

constexpr int32_t kWindowAnchorId = 6000011;
constexpr uint32_t kBannerColour = 0xFFFF8A7A;
constexpr int32_t kLiftMostMs = 6000;
constexpr int32_t kDefaultLiftEffect = 251;
// The renderer's GDI text surface is 512 pixels wide; a banner line keeps 8 of them free.
constexpr float kBannerLineLimit = 512 - 8;
constexpr size_t kBannerPiece = 42;
constexpr uint32_t kBossRequestGapMs = 5000, kFirstRequestMs = 3000, kAfterTimeLeftMs = 3000;
// Side of the square map block that the player must share with the boss to hear its music;
// coordinates 256 to 383 all fall in block 2.
constexpr int32_t kTileUnits = 128;

bool IsEffectCode(int32_t n) {
    return n >= 200 && n <= 327;
}

} // namespace

WorldBossSpawnFn g_pfnWorldBossSpawn = &SpawnFx3DAt;

// A default slot is done and has object id 0, so no lift runs, and fileState -1 makes the music
// code look for the track file again.
void ResetWorldBossEvents() {
    for (WorldBossLiftSlot& s : g_aWorldBossLiftSlots) {
        s = WorldBossLiftSlot{};
    }
    g_WorldBossMusicState = WorldBossMusicState{};
}

// Share of the full height at the elapsed share t. It rises fast and slows towards the peak at
// 0.45, then falls faster and faster: t 0.225 gives u 0.5 and a result of 0.75, t 0.725 gives v
// 0.5 and again 0.75. Both ends and values outside give 0.
float GetWorldBossLiftCurve(float t) {
    if (t <= 0 || t >= 1) {
        return 0;
    }
    if (t < 0.45f) {
        const float u = t / 0.45f;
        return 1 - (1 - u) * (1 - u);
    }
    const float v = (t - 0.45f) / 0.55f;
    return 1 - v * v;
}

float GetWorldBossLift(int32_t nObjectId) {
    if (nObjectId == 0) {
        return 0;
    }
    const uint32_t now = GetGameTimeNow();
    for (const WorldBossLiftSlot& s : g_aWorldBossLiftSlots) {
        // The signed difference catches a start later than now, which unsigned would look like a
        // huge elapsed time. The duration test gives height 0 once the time is up, even while the
        // slot is not yet marked done.
        if (s.objectId != nObjectId || s.done || int32_t(now - s.start) < 0 ||
            int64_t(now - s.start) >= int64_t(s.duration)) {
            continue;
        }
        return GetWorldBossLiftCurve(float(now - s.start) / float(s.duration)) * s.height;
    }
    return 0;
}

void UpdateWorldBossLiftSlots(uint32_t now) {
    for (WorldBossLiftSlot& s : g_aWorldBossLiftSlots) {
        if (s.done || int64_t(now - s.start) < int64_t(s.duration)) {
            continue;
        }
        // Set before the lookup, so a lift ends once even if its character is gone; the landing
        // effect is then left out.
        s.done = true;
        TreeNode* pNode = g_pObjectManager != nullptr ? g_pObjectManager->FindObjectByValue(s.objectId) : nullptr;
        if (auto* pHuman = dynamic_cast<KXHuman*>(pNode)) {
            g_pfnWorldBossSpawn(s.effectCode, pHuman->m_fX, pHuman->m_fZ, 1.0f, 0);
        }
    }
}

// Tries heights from nStartHeight down in steps of 2 until the widest piece fits kBannerLineLimit.
// Pieces have at most 42 bytes, so a text of 63 bytes may be measured as 42 and 21. If no tried
// height fits, the result is g_nUIFontHeight. A null or empty text has width 0 and fits at the
// first height tried.
int32_t FitBannerTextHeight(const char* szText, int32_t nStartHeight) {
    const size_t uLength = szText != nullptr ? std::strlen(szText) : 0;
    for (int32_t h = nStartHeight; h > g_nUIFontHeight; h -= 2) {
        float fWidest = 0;
        for (size_t u = 0; u < uLength;) {
            const size_t uRest = uLength - u;
            size_t uPiece = uRest;
            if (uRest > kBannerPiece) {
                // When CanCutTextAt returns 0 for this place the piece takes 41 bytes, and the
                // byte left over begins the next piece.
                uPiece = CanCutTextAt(szText + u, int(kBannerPiece) - 1) == 0 ? kBannerPiece - 1 : kBannerPiece;
            }
            char szPiece[kBannerPiece + 1];
            std::memcpy(szPiece, szText + u, uPiece);
            szPiece[uPiece] = '\0';
            const float w = MeasureWorldBossText(szPiece, 0, h) - 18;
            if (w > fWidest) {
                fWidest = w;
            }
            u += uPiece;
        }
        if (fWidest <= kBannerLineLimit) {
            return h;
        }
    }
    return g_nUIFontHeight;
}

void BuildWorldBossBanner(KXFieldScene& r) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (r.m_pControlContainer == nullptr) {
        return;
    }
    auto* pBanner = new SFlatWindow(0, 0, 400, 50, 0, 0xD01E1A16);
    pBanner->m_bTakesMouse = 0;
    r.m_pControlContainer->AddControl(pBanner);
    auto* pText = new SText(-2, "", kBannerColour, 0, 0, 400, 30, 0, 0x77777777, 1, 0);
    pBanner->AddChild(pText);
    st.banner = pBanner;
    st.bannerText = pText;
    pBanner->SetVisible(0);
    // The banner has to be in the container before it can be moved behind the anchor; without an
    // anchor it stays where AddControl put it.
    if (SControl* pAnchor = r.m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pBanner, pAnchor);
    }
}

void UpdateWorldBossBanner(uint32_t now) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.banner == nullptr || st.banner->IsVisible() == 0) {
        return;
    }
    // ShowBanner sets the hide time at most 10000 ms ahead, so more than 20000 ms left means the
    // clock has jumped, and the banner is hidden instead of staying up.
    if (now >= st.bannerHideAt || st.bannerHideAt - now > 20000) {
        st.banner->SetVisible(0);
    }
}

namespace {

void ShowBanner(const uint8_t* pMessage) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.banner == nullptr || st.bannerText == nullptr) {
        return;
    }
    char szText[72];
    CopyFixedText(szText, sizeof(szText), reinterpret_cast<const char*>(pMessage + wbevent::kText), 64);
    // An empty text leaves a banner that is already up, and its hide time, unchanged.
    if (szText[0] == '\0') {
        return;
    }
    const int32_t nHeight = FitBannerTextHeight(szText, 2 * g_nUIFontHeight);
    const uint32_t dwColour = GetMsgU32(pMessage, wbevent::kColour);
    st.bannerText->SetTextColor(dwColour != 0 ? dwColour : kBannerColour);
    st.bannerText->SetText(szText, 0);
    SetTextFont(st.bannerText, 0, nHeight);
    const float w = MeasureWorldBossText(szText, 0, nHeight) - 18;
    const float sx = GetRenderWidth() / g_fDesignWidth;
    const float PW = 60 * sx + w, PH = float(nHeight) + GetRenderHeight() * 24 / g_fDesignHeight;
    st.banner->SetSize(PW, PH);
    st.banner->SetPosition((GetRenderWidth() - PW) * 0.5f, GetRenderHeight() * 0.2f);
    st.bannerText->SetSize(w + 16 * sx, float(nHeight) + 4);
    // The text control is 16 scaled units wider than the text and starts 8 further left, which
    // keeps it centred: with sx 1 and w 200 the banner is 260 wide, the text starts at 22 and ends
    // at 238.
    st.bannerText->SetPosition((PW - w) * 0.5f - 8 * sx, (PH - float(nHeight)) * 0.5f);
    int32_t nTime = int32_t(GetMsgU32(pMessage, wbevent::kTime));
    // Keeps the time between 500 and 10000 ms; 0 or a negative value still gives half a second.
    nTime = nTime <= 500 ? 500 : nTime >= 10000 ? 10000 : nTime;
    st.bannerHideAt = GetGameTimeNow() + uint32_t(nTime);
    st.banner->SetVisible(1);
}

void StartLift(const uint8_t* pMessage) {
    const int32_t nId = int32_t(GetMsgU32(pMessage, wbevent::kA));
    const int32_t nDuration = int32_t(GetMsgU32(pMessage, wbevent::kTime));
    if (nId <= 0 || nDuration <= 0) {
        return;
    }
    WorldBossLiftSlot* pSlot = nullptr;
    for (WorldBossLiftSlot& s : g_aWorldBossLiftSlots) {
        // A slot that already has this object id is taken again, running or not, so a second lift
        // restarts the first. Otherwise the first finished slot is used, and with all 32 busy slot
        // 0 is overwritten, which drops its lift without a landing effect.
        if (s.objectId == nId) {
            pSlot = &s;
        }
    }
    for (int32_t i = 0; pSlot == nullptr && i < kWorldBossLiftSlots; ++i) {
        if (g_aWorldBossLiftSlots[i].done) {
            pSlot = &g_aWorldBossLiftSlots[i];
        }
    }
    if (pSlot == nullptr) {
        pSlot = &g_aWorldBossLiftSlots[0];
    }
    const int32_t nHeight = int32_t(GetMsgU32(pMessage, wbevent::kC));
    const int32_t nEffect = int32_t(GetMsgU32(pMessage, wbevent::kEffect));
    pSlot->objectId = nId;
    pSlot->start = GetGameTimeNow();
    pSlot->duration = nDuration > kLiftMostMs ? kLiftMostMs : nDuration;
    // The message gives the height in tenths: 45 becomes 4.5, and 0 or less becomes 3.0.
    pSlot->height = float(nHeight > 0 ? nHeight : 30) / 10.0f;
    pSlot->done = false;
    pSlot->effectCode = IsEffectCode(nEffect) ? nEffect : kDefaultLiftEffect;
}

void SpawnGroundEffect(const uint8_t* pMessage) {
    const int32_t x = int32_t(GetMsgU32(pMessage, wbevent::kA)), y = int32_t(GetMsgU32(pMessage, wbevent::kB));
    const int32_t nScale = int32_t(GetMsgU32(pMessage, wbevent::kC));
    const int32_t nLifetime = int32_t(GetMsgU32(pMessage, wbevent::kTime));
    // Coordinates must lie in 1 to 4095 and the lifetime above 0, or nothing is spawned. The added
    // 0.5 below moves the effect from the corner of the cell to its middle.
    if (x <= 0 || x >= 4096 || y <= 0 || y >= 4096 || nLifetime <= 0) {
        return;
    }
    g_pfnWorldBossSpawn(int32_t(GetMsgU32(pMessage, wbevent::kEffect)), float(x) + 0.5f, float(y) + 0.5f,
                        nScale > 0 ? float(nScale) : 1.0f, uint32_t(nLifetime));
}

} // namespace

// The message 4008 handler (the dispatch's name for OnReceiveWorldBossEvent).
int32_t KXFieldScene::OnReceiveWorldBossStatus(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    switch (int32_t(GetMsgU32(pMessage, wbevent::kKind))) {
    case 1:
        SpawnGroundEffect(pMessage);
        break;
    case 2:
        ShowBanner(pMessage);
        break;
    case 3:
        StartLift(pMessage);
        break;
    default:
        break;
    }
    return 1;
}

void KXFieldScene::UpdateWorldBossMusic(uint32_t now, int32_t bCasinoOpen) {
    WorldBossStatus& s = g_WorldBossStatus;
    WorldBossMusicState& m = g_WorldBossMusicState;
    if (g_WorldBossWindowState.window == nullptr) {
        return;
    }
    // Asks once, 3 seconds after builtAt, and not if a ranking has arrived by then; the flag is
    // set either way.
    if (!s.firstRequestSent && now - s.builtAt >= kFirstRequestMs) {
        s.firstRequestSent = true;
        if (!s.received) {
            SendWorldBossRankingRequest();
        }
    }
    CasinoMusicBackend& rMusic = GetCasinoMusicBackend();
    // The file is looked up once and the answer kept, so later calls do not touch the disk for it.
    if (m.fileState == -1) {
        m.fileState = rMusic.FileExists(kWorldBossTrack) ? 1 : 0;
    }
    const int32_t nSeconds = WorldBossField(wbrank::kSecondsLeft);
    // The kept status counts for its seconds left plus 3 seconds: 60 left gives 63000 ms from
    // receipt.
    const uint32_t uWindow = uint32_t(nSeconds > 0 ? nSeconds : 0) * 1000u + kAfterTimeLeftMs;
    bool bWanted = m.fileState == 1 && bCasinoOpen == 0 && GetSettings().m_nWorldBossMusic == 0 && s.received &&
                   WorldBossField(wbrank::kState) == 1 && now - s.receivedAt < uWindow && m_pMyHuman != nullptr;
    if (bWanted) {
        const int32_t nBossX = WorldBossField(wbrank::kBossX), nBossY = WorldBossField(wbrank::kBossY);
        const int32_t nOwnX = int32_t(m_pMyHuman->m_fX), nOwnZ = int32_t(m_pMyHuman->m_fZ);
        // Integer division compares blocks, not distance: 255 and 256 are neighbours but lie in
        // blocks 1 and 2, so no music plays.
        bWanted = nBossX > 0 && nBossY > 0 && nOwnX / kTileUnits == nBossX / kTileUnits &&
                  nOwnZ / kTileUnits == nBossY / kTileUnits;
    }
    if (bWanted) {
        if (now - s.lastRequestAt >= kBossRequestGapMs) {
            SendWorldBossRankingRequest();
        }
        MusicPlayer* pCurrent = rMusic.CurrentPlayer();
        // With no current player there is nothing to take over. If the current one is still the
        // player started here, the track is already on; a different pointer means other music
        // replaced it, and the boss track is started again.
        if (pCurrent == nullptr || (m.playing && m.player == pCurrent)) {
            return;
        }
        MusicPlayer* pPlayer = rMusic.RecreatePlayer();
        if (pPlayer == nullptr) {
            m.playing = false;
            m.player = nullptr;
            return;
        }
        rMusic.PlayFile(pPlayer, kWorldBossTrack);
        if (rMusic.GetVolume(pPlayer) != kMusicSilent) {
            rMusic.SetVolume(pPlayer, rMusic.PlayerVolume(pPlayer));
        }
        m.playing = true;
        m.player = pPlayer;
        return;
    }
    if (!m.playing) {
        return;
    }
    MusicPlayer* pCurrent = rMusic.CurrentPlayer();
    // The area track comes back only if the boss player is still current; otherwise other music
    // has taken over and must not be cut off.
    if (pCurrent != nullptr && pCurrent == m.player) {
        const int32_t nTrack = rMusic.AreaTrack();
        MusicPlayer* pPlayer = rMusic.RecreatePlayer();
        if (pPlayer != nullptr && nTrack >= 0 && nTrack < kMusicTrackCount) {
            rMusic.PlayTrack(pPlayer, nTrack);
        }
    }
    m.playing = false;
    m.player = nullptr;
}
