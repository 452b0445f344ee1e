// The zone steps: the track rules (safe zones, the open-field table, event mode) with the region reports
// and saved positions they leave, the music player's re-creation, the arena latch, the safe-spot notice,
// the dark zone, the thunder-area gate rule and the field-object panel.
#include <string>
#include <vector>

#include "effects/effect_billboard.h"
#include "effects/effect_refs.h"
#include "field_zone_fixture.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_object.h"

namespace {

using fieldtest::FieldZoneTest;

constexpr int32_t kNone = -99;

struct TrackCase {
    const char* szName;
    float fX;
    float fY;
    int32_t bSafe;
    int32_t bEvent = 0;
    int32_t nZoneKind = 0;
    int32_t nStartTrack = -1;
    int32_t nLastRegion = -1;
    int32_t nTrack;          // the track after the frame
    int32_t nReport = kNone; // the region of the one 657 sent, or none
    int32_t nLastRegionAfter = kNone;
};

const TrackCase kTrackCases[] = {
    // safe zones in normal mode: 2 r + 1, region 2 as region 0, the town over any region
    {.szName = "SafeRegion0", .fX = 2100, .fY = 2100, .bSafe = 1, .nTrack = 1, .nReport = 0},
    {.szName = "SafeRegion2PlaysTrack1", .fX = 200, .fY = 215, .bSafe = 1, .nTrack = 1, .nReport = 2},
    {.szName = "SafeOutsideRegionsPlays11NoReport", .fX = 600, .fY = 600, .bSafe = 1, .nTrack = 11},
    {.szName = "TownPlays8", .fX = 1040, .fY = 1724, .bSafe = 1, .nTrack = 8},
    {.szName = "TownRightEdgeIsOutside", .fX = 1088, .fY = 1724, .bSafe = 1, .nTrack = 11},
    {.szName = "Region0To2SameTrackNoReport", .fX = 200, .fY = 215, .bSafe = 1, .nStartTrack = 1, .nTrack = 1},
    // event mode: a report on each region change, track 10
    {.szName = "EventRegion0To2Reports2",
     .fX = 200,
     .fY = 215,
     .bSafe = 1,
     .bEvent = 1,
     .nStartTrack = 10,
     .nLastRegion = 0,
     .nTrack = 10,
     .nReport = 2,
     .nLastRegionAfter = 2},
    {.szName = "EventSameRegionNoReport",
     .fX = 200,
     .fY = 215,
     .bSafe = 1,
     .bEvent = 1,
     .nStartTrack = 1,
     .nLastRegion = 2,
     .nTrack = 10,
     .nLastRegionAfter = 2},
    {.szName = "EventRegion5NotReported",
     .fX = 600,
     .fY = 600,
     .bSafe = 1,
     .bEvent = 1,
     .nLastRegion = 0,
     .nTrack = 10,
     .nLastRegionAfter = 5},
    {.szName = "EventOutsideSafeForgetsRegion",
     .fX = 2100,
     .fY = 2100,
     .bSafe = 0,
     .bEvent = 1,
     .nLastRegion = 0,
     .nTrack = 10,
     .nLastRegionAfter = -1},
    // the open-field table, in its order
    {.szName = "Row1", .fX = 1500, .fY = 3400, .bSafe = 0, .nTrack = 7},
    {.szName = "Row2ThunderTile", .fX = 2350, .fY = 3850, .bSafe = 0, .nTrack = 12},
    {.szName = "Row3", .fX = 3000, .fY = 3300, .bSafe = 0, .nTrack = 5},
    {.szName = "Row3Column31", .fX = 3990, .fY = 3300, .bSafe = 0, .nTrack = 6},
    {.szName = "Row4InsideTheBox", .fX = 2300, .fY = 3900, .bSafe = 0, .nTrack = 11},
    {.szName = "Row5", .fX = 1700, .fY = 1600, .bSafe = 0, .nTrack = 6},
    {.szName = "Row6DarkZone", .fX = 1200, .fY = 1500, .bSafe = 0, .nZoneKind = 3, .nTrack = 9},
    {.szName = "Row7StormArea", .fX = 3500, .fY = 2700, .bSafe = 0, .nTrack = 9},
    {.szName = "Row8FieldArea", .fX = 2100, .fY = 1800, .bSafe = 0, .nTrack = 4},
    {.szName = "Row8Elsewhere", .fX = 500, .fY = 500, .bSafe = 0, .nTrack = 2},
    // y 3199.9 is tile row 24: the row-25 rules need 3200
    {.szName = "Y3199_9IsRow24", .fX = 3000, .fY = 3199.9f, .bSafe = 0, .nTrack = 2},
    {.szName = "Y3200IsRow25", .fX = 3000, .fY = 3200, .bSafe = 0, .nTrack = 5},
};

class TrackRules : public FieldZoneTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackRules, TrackReportAndSavedPosition) {
    const TrackCase& c = GetParam();
    StandAt(c.fX, c.fY);
    g_bEventFieldMode = c.bEvent;
    g_nMapZoneKind = c.nZoneKind;
    g_nFieldMusicTrack = c.nStartTrack;
    m_pScene->m_nLastRegion = c.nLastRegion;
    MusicPlayer* pOld = m_pApp->m_pMusicPlayer;
    Sent();

    m_pScene->UpdateFieldMusic(1000, c.bSafe);

    EXPECT_EQ(g_nFieldMusicTrack, c.nTrack);
    const bool bSwitched = c.nTrack != c.nStartTrack;
    // A changed track gets a new player at the volume setting's level; an unchanged one keeps the old.
    ASSERT_NE(m_pApp->m_pMusicPlayer, nullptr);
    EXPECT_EQ(m_pApp->m_pMusicPlayer != pOld, bSwitched);
    if (bSwitched) {
        EXPECT_EQ(m_pApp->m_pMusicPlayer->m_nVolume, 70 * 30 - 3000);
        EXPECT_EQ(g_nCurrentMusicTrack, c.nTrack);
    }
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    if (c.nReport == kNone) {
        EXPECT_TRUE(vSent.empty());
        EXPECT_EQ(SavedX(), 0);
        EXPECT_EQ(SavedY(), 0);
    } else {
        ASSERT_EQ(vSent.size(), 1u);
        const std::vector<uint8_t>& v = vSent[0];
        ASSERT_EQ(v.size(), 16u);
        EXPECT_EQ(GetMsgU16(v.data(), 0), 16);
        EXPECT_EQ(GetMsgU16(v.data(), 4), 657);
        EXPECT_EQ(GetMsgU16(v.data(), 6), 0x1234);
        EXPECT_EQ(int32_t(GetMsgU32(v.data(), 12)), c.nReport);
        EXPECT_EQ(SavedX(), int16_t(c.fX));
        EXPECT_EQ(SavedY(), int16_t(c.fY));
        // Only the selected character's entry moves.
        EXPECT_EQ(SavedX(0), 0);
        EXPECT_EQ(SavedY(2), 0);
    }
    if (c.nLastRegionAfter != kNone) {
        EXPECT_EQ(m_pScene->m_nLastRegion, c.nLastRegionAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, TrackRules, ::testing::ValuesIn(kTrackCases),
                         [](const ::testing::TestParamInfo<TrackCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldZoneTest, WithoutAMusicPlayerTheTrackIsStillRecordedAndNotRetried) {
    delete m_pApp->m_pMusicPlayer;
    m_pApp->m_pMusicPlayer = nullptr;
    StandAt(500, 500);
    m_pScene->UpdateFieldMusic(1000, 0);
    EXPECT_EQ(g_nFieldMusicTrack, 2);
    EXPECT_EQ(m_pApp->m_pMusicPlayer, nullptr);
}

TEST_F(FieldZoneTest, ASecondFrameInTheSameSafeZoneSendsNothingMore) {
    StandAt(2100, 2100);
    m_pScene->UpdateFieldMusic(1000, 1);
    EXPECT_EQ(Sent().size(), 1u);
    MusicPlayer* pPlayer = m_pApp->m_pMusicPlayer;
    m_pScene->UpdateFieldMusic(1016, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pApp->m_pMusicPlayer, pPlayer);
}

TEST_F(FieldZoneTest, ArenaTileTurnsOnEventModeAndLeavingItTurnsItOffEveryFrame) {
    StandAt(500, 500);
    m_pScene->UpdateArenaTiles();
    EXPECT_EQ(g_bEventFieldMode, 0);
    g_bEventFieldMode = 1; // set by message 940; without the latch the tiles leave it alone
    m_pScene->UpdateArenaTiles();
    EXPECT_EQ(g_bEventFieldMode, 1);
    g_bEventFieldMode = 0;

    // Entering (8, 15): event mode and track 10 in the same frame.
    StandAt(8 * 128 + 10, 15 * 128 + 10);
    m_pScene->UpdateArenaTiles();
    m_pScene->UpdateFieldMusic(1000, 0);
    EXPECT_EQ(g_bInArenaTiles, 1);
    EXPECT_EQ(g_bInBattleField, 1);
    EXPECT_EQ(g_bEventFieldMode, 1);
    EXPECT_EQ(m_pScene->m_bArenaTilesLatch, 1);
    EXPECT_EQ(g_nFieldMusicTrack, 10);

    // Leaving: normal mode and the zone's track in the same frame; the latch stays.
    StandAt(500, 500);
    m_pScene->UpdateArenaTiles();
    m_pScene->UpdateFieldMusic(1016, 0);
    EXPECT_EQ(g_bInArenaTiles, 0);
    EXPECT_EQ(g_bEventFieldMode, 0);
    EXPECT_EQ(m_pScene->m_bArenaTilesLatch, 1);
    EXPECT_EQ(g_nFieldMusicTrack, 2);
    g_bEventFieldMode = 1;
    m_pScene->UpdateArenaTiles();
    EXPECT_EQ(g_bEventFieldMode, 0);
}

TEST_F(FieldZoneTest, AllFourArenaTilesCount) {
    for (auto [tx, ty] : {std::pair{8, 15}, {8, 16}, {9, 15}, {9, 16}}) {
        g_bInArenaTiles = 0;
        StandAt(float(tx * 128 + 64), float(ty * 128 + 64));
        m_pScene->UpdateArenaTiles();
        EXPECT_EQ(g_bInArenaTiles, 1) << tx << "," << ty;
    }
    g_bInArenaTiles = 0;
    StandAt(10 * 128 + 1, 15 * 128 + 1);
    m_pScene->UpdateArenaTiles();
    EXPECT_EQ(g_bInArenaTiles, 0);
}

TEST_F(FieldZoneTest, SafeSpotNoticeShowsOncePerStay) {
    SetText(kSafeNoticeText, "a safe spot");
    m_pScene->m_pMessagePanel->Show(0, 0);
    StandAt(1076, 1710);
    m_pScene->UpdateSafeSpotNotice();
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "a safe spot");
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    EXPECT_EQ(m_pScene->m_pMessagePanel->m_dwDuration, 2000u);

    // Still inside (another rectangle counts as the same stay): not again.
    m_pScene->m_pMessagePanel->Show(0, 0);
    StandAt(1077, 1712);
    m_pScene->UpdateSafeSpotNotice();
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 0);

    // The right and bottom edges are outside; stepping back in shows it again.
    StandAt(1078, 1712);
    m_pScene->UpdateSafeSpotNotice();
    EXPECT_EQ(m_pScene->m_bSafeNoticeShown, 0);
    StandAt(2255, 1535);
    m_pScene->UpdateSafeSpotNotice();
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
}

struct DarkCase {
    const char* szName;
    float fX;
    float fY;
    int32_t nKindBefore;
    int32_t nKindAfter;
};

const DarkCase kDarkCases[] = {
    {"EntersFromNormal", 1024, 1408, 0, 3}, {"FarCornerInside", 1663, 1919, 0, 3},
    {"LeavesToNormal", 1664, 1500, 3, 0},   {"Kind4Kept", 1200, 1500, 4, 4},
    {"Kind5KeptOutside", 500, 500, 5, 5},   {"NormalStaysOutside", 1023, 1500, 0, 0},
};

class DarkZone : public FieldZoneTest, public ::testing::WithParamInterface<DarkCase> {};

TEST_P(DarkZone, KindAfterTheStep) {
    const DarkCase& c = GetParam();
    StandAt(c.fX, c.fY);
    g_nMapZoneKind = c.nKindBefore;
    m_pScene->UpdateDarkZone();
    EXPECT_EQ(g_nMapZoneKind, c.nKindAfter);
}

INSTANTIATE_TEST_SUITE_P(Zones, DarkZone, ::testing::ValuesIn(kDarkCases),
                         [](const ::testing::TestParamInfo<DarkCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldZoneTest, ThunderAreaRaisesTheGatesOnlyWithoutTheBossAndRunsTheStrikes) {
    // The three gates are the beacon object and its two billboards that the object list placed.
    Tracked<KXObject> gate;
    Tracked<KXEffectBillBoard> glowA(423, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
    Tracked<KXEffectBillBoard> glowB(424, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
    m_pScene->m_pBeaconObject.Set(&gate);
    m_pScene->m_pBeaconBillboardA.Set(&glowA);
    m_pScene->m_pBeaconBillboardB.Set(&glowB);
    const auto Heights = [&] { return std::vector<float>{gate.m_fHeight, glowA.m_vPosition.y, glowB.m_vPosition.y}; };
    const std::vector<float> vRaised{-8.3f, -4.73f, -7.8f};
    const std::vector<float> vSunk{-20.0f, -20.0f, -20.0f};
    StandAt(2350, 3918);
    m_pScene->UpdateFieldMusic(1000, 0);
    EXPECT_EQ(Heights(), vRaised);
    m_pScene->m_nAreaBossId = 4321;
    m_pScene->UpdateFieldMusic(1016, 0);
    EXPECT_EQ(Heights(), vSunk) << "the boss keeps the gates down";
    m_pScene->m_nAreaBossId = 0;
    m_pScene->UpdateFieldMusic(1020, 0);
    ASSERT_EQ(Heights(), vRaised);
    StandAt(2350, 3917.9f);
    m_pScene->UpdateFieldMusic(1032, 0);
    EXPECT_EQ(Heights(), vSunk) << "south of the line the gates are down";
    // A running strike sequence advances from here.
    m_pScene->m_nThunderCount = 1;
    m_pScene->m_nThunderTime = 100;
    m_pScene->UpdateFieldMusic(1048, 0);
    EXPECT_EQ(m_pScene->m_nThunderCount, 2);
    m_pScene->m_pBeaconObject.Reset();
    m_pScene->m_pBeaconBillboardA.Reset();
    m_pScene->m_pBeaconBillboardB.Reset();
}

TEST_F(FieldZoneTest, FieldObjectPanelStaysOpenOnlyOnColumnOrRow31) {
    auto* pPanel = new SPanel(-1, 0, 0, 10, 10, 0, 0);
    m_pScene->m_pControlContainer->AddControl(pPanel);
    m_pScene->m_pFieldObjectPanel = pPanel;
    auto* pCoord = new SText(-2, "X", 0xFFFFFFFF, 0, 0, 100, 16, 1, 0, 1, 1);
    m_pScene->m_pControlContainer->AddControl(pCoord);
    m_pScene->m_pCoordText = pCoord;

    StandAt(31 * 128 + 5, 10 * 128);
    m_pScene->UpdateFixedTilePanels();
    EXPECT_EQ(pPanel->IsVisible(), 1);
    StandAt(10 * 128, 31 * 128 + 5);
    m_pScene->UpdateFixedTilePanels();
    EXPECT_EQ(pPanel->IsVisible(), 1);
    StandAt(30 * 128 + 127, 10 * 128);
    m_pScene->UpdateFixedTilePanels();
    EXPECT_EQ(pPanel->IsVisible(), 0);
    EXPECT_EQ(pCoord->IsVisible(), 1);

    // Tile (6, 28) hides the position text; row 3 of the track table closes the panel too.
    StandAt(6 * 128 + 1, 28 * 128 + 1);
    m_pScene->UpdateFixedTilePanels();
    EXPECT_EQ(pCoord->IsVisible(), 0);
    pPanel->SetVisible(1);
    StandAt(3000, 3300);
    m_pScene->UpdateFieldMusic(1000, 0);
    EXPECT_EQ(pPanel->IsVisible(), 0);
}

TEST_F(FieldZoneTest, TheHoldRectangleOutsideRegionOneHoldsNobody) {
    // The hold rectangle lies in no region of the region table (region 1 even lies inside region 0), so
    // standing in it counts as outside.
    g_bInHoldArea = 1;
    StandAt(2620, 1720);
    m_pScene->UpdateHoldArea();
    EXPECT_EQ(g_bInHoldArea, 0);
    EXPECT_EQ(m_pScene->m_bOutsideHoldArea, 1);
    StandAt(2090, 2150); // inside region 1's rectangle, which answers region 0
    m_pScene->UpdateHoldArea();
    EXPECT_EQ(g_bInHoldArea, 0);
}

TEST(FieldRequest657, BytesOfTheRecord) {
    const MsgFieldRequest657 msg = BuildFieldRequest657(0xBEEF, 3);
    uint8_t ab[16];
    std::memcpy(ab, &msg, sizeof(ab));
    EXPECT_EQ(GetMsgU16(ab, 0), 16);
    EXPECT_EQ(GetMsgU16(ab, 4), 657);
    EXPECT_EQ(GetMsgU16(ab, 6), 0xBEEF);
    EXPECT_EQ(GetMsgU32(ab, 12), 3u);
}

} // namespace
