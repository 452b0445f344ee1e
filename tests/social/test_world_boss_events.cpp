// The world boss events of 4008 (lifts, ground effects, the banner) and the boss music chooser beside the
// casino's, with a fake clock, a recording effect spawner and a fake music player.
#include <gtest/gtest.h>

#include <set>

#include "casino/casino_frame_hooks.h"
#include "casino/casino_music.h"
#include "world_boss_fixture.h"

namespace {

using namespace bosstest;

// Drives the world boss code with made-up events and a clock the tests move, and reads the results
// from the lift slots, the recorded spawns, the banner controls and a fake music player. A lift's
// height is worked out from the clock whenever it is asked for, but landings and the hiding of the
// banner happen in Frame, so a test sets the time first and then runs a frame. Ground effects
// spawn while the event is received. The music tests run the boss chooser before the casino's on
// one shared player, and that order decides what is heard last.
class WorldBossEvents : public WorldBossTest {};

TEST_F(WorldBossEvents, ALiftRisesToItsTopAtFortyFivePercentAndLandsWithItsEffect) {
    // The position is off the tile centre on purpose for the check below: the landing effect
    // appears where the character stands, not at a tile centre as ground effects do.
    KXHuman* p = AddCharacter(42, 100.25f, 200.75f);
    ReceiveEvent(BossEvent({.nKind = 3, .a = 42, .c = 30, .nTime = 2000, .nEffect = 260}));
    const uint32_t t0 = g_nGameTime;
    // The height 30 is in tenths, so the top is 3.0, reached at 45 percent of 2000 ms, which is
    // 900 ms. 450 ms is halfway up and 1450 ms halfway down (900 + 1100 / 2); at both the lift is
    // three quarters of the top, 2.25.
    const std::pair<uint32_t, float> aAt[] = {{0, 0.0f}, {450, 2.25f}, {900, 3.0f}, {1450, 2.25f}, {2000, 0.0f}};
    for (const auto& [uMs, fLift] : aAt) {
        g_nGameTime = t0 + uMs;
        EXPECT_NEAR(GetWorldBossLift(42), fLift, 1e-4) << uMs;
    }
    EXPECT_EQ(GetWorldBossLift(43), 0.0f);
    EXPECT_EQ(GetWorldBossLift(0), 0.0f);
    g_nGameTime = t0 + 1999;
    Frame();
    EXPECT_TRUE(g_vSpawns.empty());
    // Frames seldom fall on the exact end, so the landing belongs to the first frame after it,
    // here 16 ms late.
    g_nGameTime = t0 + 2016;
    Frame();
    ASSERT_EQ(g_vSpawns.size(), 1u);
    EXPECT_EQ(g_vSpawns[0].nCode, 260);
    EXPECT_FLOAT_EQ(g_vSpawns[0].x, p->m_fX);
    EXPECT_FLOAT_EQ(g_vSpawns[0].z, p->m_fZ);
    EXPECT_FLOAT_EQ(g_vSpawns[0].fScale, 1.0f);
    EXPECT_EQ(g_vSpawns[0].uLifetime, 0u);
    EXPECT_TRUE(g_aWorldBossLiftSlots[0].done);
    // The slot is marked done at the landing, so a further frame must not spawn the effect again.
    Frame();
    EXPECT_EQ(g_vSpawns.size(), 1u) << "one landing";
}

TEST(WorldBossLiftCurve, IsZeroOutsideTheLift) {
    // Both ends are exactly zero and times beyond them are not extrapolated, so a late frame
    // cannot push a character below the ground.
    for (float t : {-1.0f, 0.0f, 1.0f, 2.0f}) {
        EXPECT_EQ(GetWorldBossLiftCurve(t), 0.0f) << t;
    }
    EXPECT_FLOAT_EQ(GetWorldBossLiftCurve(0.45f), 1.0f);
}

// The last three values are compared only when bStarts is set; rejected events carry zeros there.
struct LiftCase {
    const char* szName;
    Event event;
    bool bStarts;
    int32_t nDuration;
    float fHeight;
    int32_t nEffect;
};

class WorldBossLifts : public WorldBossTest, public testing::WithParamInterface<LiftCase> {};

TEST_P(WorldBossLifts, TakeTheirBoundsFromTheMessage) {
    const LiftCase& c = GetParam();
    ReceiveEvent(BossEvent(c.event));
    // Slot 0 is free at the start of a test, so a single lift goes there; a slot that is not in
    // use has done set.
    const WorldBossLiftSlot& s = g_aWorldBossLiftSlots[0];
    EXPECT_EQ(!s.done, c.bStarts);
    if (c.bStarts) {
        EXPECT_EQ(s.duration, c.nDuration);
        EXPECT_FLOAT_EQ(s.height, c.fHeight);
        EXPECT_EQ(s.effectCode, c.nEffect);
    }
}

// Heights are tenths of a unit (40 gives 4.0), and zero or less gives 3.0. Durations stop at 6000
// ms. Effect codes 200 to 327 are taken as they are; 150 and 328 fall outside and become 251.
const LiftCase kLiftCases[] = {
    {"LongLiftsRunSixSeconds", {.nKind = 3, .a = 5, .c = 40, .nTime = 9000, .nEffect = 300}, true, 6000, 4.0f, 300},
    {"HeightZeroLiftsThreeUnits", {.nKind = 3, .a = 5, .c = 0, .nTime = 100, .nEffect = 200}, true, 100, 3.0f, 200},
    {"NegativeHeightLiftsThreeUnits",
     {.nKind = 3, .a = 5, .c = -9, .nTime = 100, .nEffect = 327},
     true,
     100,
     3.0f,
     327},
    {"CodeBelowTheTableIsTheDefault",
     {.nKind = 3, .a = 5, .c = 30, .nTime = 100, .nEffect = 150},
     true,
     100,
     3.0f,
     251},
    {"CodeAboveTheTableIsTheDefault",
     {.nKind = 3, .a = 5, .c = 30, .nTime = 100, .nEffect = 328},
     true,
     100,
     3.0f,
     251},
    {"NoObjectNoLift", {.nKind = 3, .a = 0, .c = 30, .nTime = 100}, false, 0, 0, 0},
    {"NegativeObjectNoLift", {.nKind = 3, .a = -2, .c = 30, .nTime = 100}, false, 0, 0, 0},
    {"NoDurationNoLift", {.nKind = 3, .a = 5, .c = 30, .nTime = 0}, false, 0, 0, 0},
    {"KindZeroDoesNothing", {.nKind = 0, .a = 5, .c = 30, .nTime = 100}, false, 0, 0, 0},
    {"KindFourDoesNothing", {.nKind = 4, .a = 5, .c = 30, .nTime = 100}, false, 0, 0, 0},
    {"NegativeKindDoesNothing", {.nKind = -3, .a = 5, .c = 30, .nTime = 100}, false, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossLifts, testing::ValuesIn(kLiftCases),
                         [](const testing::TestParamInfo<LiftCase>& i) { return std::string(i.param.szName); });

TEST_F(WorldBossEvents, ANewLiftReusesTheCharactersSlotAndThirtyThreeTakeSlotZero) {
    // Fills all 32 slots in order, so object 100 + i sits in slot i and none has ended when the
    // later events arrive.
    for (int32_t i = 0; i < 32; ++i) {
        ReceiveEvent(BossEvent({.nKind = 3, .a = 100 + i, .nTime = 5000}));
    }
    EXPECT_EQ(g_aWorldBossLiftSlots[31].objectId, 131);
    Later(1000);
    ReceiveEvent(BossEvent({.nKind = 3, .a = 110, .nTime = 5000}));
    EXPECT_EQ(g_aWorldBossLiftSlots[10].start, g_nGameTime) << "restarted in its own slot";
    // Object 999 has no slot of its own and none is free, so it takes slot 0 from object 100.
    ReceiveEvent(BossEvent({.nKind = 3, .a = 999, .nTime = 5000}));
    EXPECT_EQ(g_aWorldBossLiftSlots[0].objectId, 999);
    EXPECT_EQ(GetWorldBossLift(100), 0.0f) << "the replaced lift ends at once";
    // All lifts are over by now, but no character with these ids was added, so there is no
    // position at which to spawn a landing effect.
    Later(6000);
    Frame();
    EXPECT_TRUE(g_vSpawns.empty()) << "none of them stands in the scene";
}

struct GroundCase {
    const char* szName;
    Event event;
    bool bSpawns;
    float x, z, fScale;
};

class WorldBossGroundEffects : public WorldBossTest, public testing::WithParamInterface<GroundCase> {};

// No Frame is needed: the effect is spawned inside ReceiveEvent.
TEST_P(WorldBossGroundEffects, StayInsideTheMap) {
    const GroundCase& c = GetParam();
    ReceiveEvent(BossEvent(c.event));
    ASSERT_EQ(g_vSpawns.size(), c.bSpawns ? 1u : 0u);
    if (c.bSpawns) {
        EXPECT_FLOAT_EQ(g_vSpawns[0].x, c.x);
        EXPECT_FLOAT_EQ(g_vSpawns[0].z, c.z);
        EXPECT_FLOAT_EQ(g_vSpawns[0].fScale, c.fScale);
        // A ground effect lives for the time in the event, while a lift's landing passes a
        // lifetime of 0.
        EXPECT_EQ(g_vSpawns[0].uLifetime, uint32_t(c.event.nTime));
        EXPECT_EQ(g_vSpawns[0].nCode, c.event.nEffect);
    }
}

// Tiles 1 to 4095 are inside, and the effect goes to the tile's centre: 10 becomes 10.5 and 4095
// becomes 4095.5. 0, 4096 and negative tiles spawn nothing, nor does a lifetime of 0. A scale of 0
// counts as 1.
const GroundCase kGroundCases[] = {
    {"Inside", {.nKind = 1, .a = 10, .b = 20, .c = 2, .nTime = 800, .nEffect = 205}, true, 10.5f, 20.5f, 2.0f},
    {"ScaleZeroIsOne", {.nKind = 1, .a = 4095, .b = 1, .c = 0, .nTime = 1, .nEffect = 205}, true, 4095.5f, 1.5f, 1.0f},
    {"XZero", {.nKind = 1, .a = 0, .b = 100, .c = 1, .nTime = 800, .nEffect = 205}, false, 0, 0, 0},
    {"YAtTheEdge", {.nKind = 1, .a = 100, .b = 4096, .c = 1, .nTime = 800, .nEffect = 205}, false, 0, 0, 0},
    {"NegativeY", {.nKind = 1, .a = 100, .b = -4, .c = 1, .nTime = 800, .nEffect = 205}, false, 0, 0, 0},
    {"NoLifetime", {.nKind = 1, .a = 100, .b = 100, .c = 1, .nTime = 0, .nEffect = 205}, false, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossGroundEffects, testing::ValuesIn(kGroundCases),
                         [](const testing::TestParamInfo<GroundCase>& i) { return std::string(i.param.szName); });

// The time asked for and the time the banner really stays: 100 and -5 are raised to 500 ms, 60000
// is cut to 10000, and 3000 lies between the bounds and is kept.
struct BannerCase {
    int32_t nTime;
    uint32_t uShownMs;
};

class WorldBossBannerTimes : public WorldBossTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(WorldBossBannerTimes, AreClampedToHalfASecondAndTenSeconds) {
    ReceiveEvent(BossEvent({.nKind = 2, .nTime = GetParam().nTime, .szText = "The boss rages!"}));
    ASSERT_TRUE(Visible(St().banner));
    // One millisecond before its end the banner must survive a frame, and at the end itself the
    // next frame hides it, so the limit is exact.
    Later(GetParam().uShownMs - 1);
    Frame();
    EXPECT_TRUE(Visible(St().banner));
    Later(1);
    Frame();
    EXPECT_FALSE(Visible(St().banner));
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldBossBannerTimes,
                         testing::Values(BannerCase{100, 500}, BannerCase{-5, 500}, BannerCase{60000, 10000},
                                         BannerCase{3000, 3000}));

TEST_F(WorldBossEvents, ABannerSizesItselfToItsTextAndHidesWhenTheClockWentBack) {
    ReceiveEvent(BossEvent({.nKind = 2, .nTime = 3000, .szText = "The boss rages!"}));
    // 15 bytes of 7 pixels; the flat measurer fits the first height, twice the font height.
    EXPECT_EQ(TextOf(St().bannerText), "The boss rages!");
    EXPECT_EQ(ColourOf(St().bannerText), 0xFFFF8A7Au);
    // The text is 15 * 7 = 105 wide and the banner adds 60, giving 165. Centred on a 1024 wide
    // screen that puts its left edge at 429.5, with the text starting (165 - 105) / 2 - 8 = 22
    // inside it.
    EXPECT_FLOAT_EQ(St().banner->m_fWidth, 60 + 105);
    EXPECT_FLOAT_EQ(St().banner->m_fHeight, 24 + 24);
    EXPECT_FLOAT_EQ(St().banner->m_fX, (1024 - 165) * 0.5f);
    EXPECT_FLOAT_EQ(St().banner->m_fY, 768 * 0.2f);
    EXPECT_FLOAT_EQ(St().bannerText->m_fX, (165 - 105) * 0.5f - 8);
    ReceiveEvent(BossEvent({.nKind = 2, .nTime = 3000, .dwColour = 0xFF00FF00, .szText = "Again"}));
    EXPECT_EQ(ColourOf(St().bannerText), 0xFF00FF00u);
    // The banner just opened ends 3000 ms from now. With the clock 18000 back that end is 21000 ms
    // away, more than the 10000 ms a banner may last, so it is hidden instead of staying up until
    // the clock catches up.
    g_nGameTime -= 18000;
    Frame();
    EXPECT_FALSE(Visible(St().banner)) << "21000 ms ahead: the clock moved back";
    // The banner is already hidden here, so this checks that an empty text does not open it.
    ReceiveEvent(BossEvent({.nKind = 2, .nTime = 3000, .szText = ""}));
    EXPECT_FALSE(Visible(St().banner)) << "no text, no banner";
}

// The measurer is a plain function without a context argument, so the lengths it is given go to a
// global, which a test has to clear first.
std::vector<size_t> g_vPieces;
float RecordingMeasure(const char* sz, int32_t, int32_t) {
    g_vPieces.push_back(std::strlen(sz));
    // A width of 0 fits at the first height, so each piece is measured just once and the list
    // shows the split itself.
    return 0.0f;
}

// Half the height a byte: wider as the font grows.
float HeightMeasure(const char* sz, int32_t, int32_t nHeight) {
    // The 18 does not grow with the text. A 42-byte piece gives 504 + 18 = 522 at height 24, which
    // is accepted, and 546 + 18 = 564 at height 26, which is not.
    return float(std::strlen(sz)) * float(nHeight) * 0.5f + 18.0f;
}

TEST_F(WorldBossEvents, ALongBannerCountsItsHeightDownByTwoAboveTheUiFont) {
    SetWorldBossMeasurer(&HeightMeasure);
    // The UI font height is the floor of the search. It is odd here, so steps of two down from 26
    // go from 14 to 12 and never meet it; 13 has to be returned as a value of its own.
    g_nUIFontHeight = 13;
    const std::string strLong(84, 'x');
    // A 42-byte piece at height h is 21 h wide: h 24 is 504 and fits.
    EXPECT_EQ(FitBannerTextHeight(strLong.c_str(), 26), 24);
    // 60 bytes: pieces of 42 and 18.
    EXPECT_EQ(FitBannerTextHeight(std::string(60, 'y').c_str(), 26), 24);
    // 21 bytes fit at once.
    EXPECT_EQ(FitBannerTextHeight(std::string(21, 'z').c_str(), 26), 26);
    // Nothing fits above 13: 26, 24, ..., 14 are tried, then the font height.
    SetWorldBossMeasurer([](const char*, int32_t, int32_t) { return 1000.0f; });
    EXPECT_EQ(FitBannerTextHeight(strLong.c_str(), 26), 13);
    // A double-byte character at bytes 41..42 ends the first piece at 41 bytes.
    g_vPieces.clear();
    SetWorldBossMeasurer(&RecordingMeasure);
    // 41 + 2 + 10 = 53 bytes. A cut after 42 would part the bytes 0xb0 and 0xa1, so the pair moves
    // to the second piece, making 41 and 12.
    std::string strWide(41, 'a');
    strWide += "\xb0\xa1";
    strWide += std::string(10, 'b');
    FitBannerTextHeight(strWide.c_str(), 26);
    EXPECT_EQ(g_vPieces, (std::vector<size_t>{41, 12}));
}

// Players are tokens; the fake records what both choosers ask of them.
class FakeMusic : public CasinoMusicBackend {
public:
    bool FileExists(const char* szPath) override {
        // Counts the lookups so that tests can tell a remembered answer from a repeated question.
        ++nExistsCalls;
        return files.count(szPath) != 0;
    }
    MusicPlayer* CurrentPlayer() override { return pCurrent; }
    MusicPlayer* RecreatePlayer() override {
        ++nRecreated;
        // Each call gives another address than the one before, so a chooser that compares player
        // pointers sees that its player was replaced. The tokens are not players and must not be
        // dereferenced.
        pCurrent = reinterpret_cast<MusicPlayer*>(&aTokens[nRecreated % 8]);
        return pCurrent;
    }
    void PlayFile(MusicPlayer*, const char* szPath) override { played.push_back(szPath); }
    int32_t GetVolume(MusicPlayer*) override { return -600; }
    void SetVolume(MusicPlayer*, int32_t) override {}
    int32_t PlayerVolume(MusicPlayer*) override { return -600; }
    void PlayTrack(MusicPlayer*, int32_t nTrack) override { played.push_back("track " + std::to_string(nTrack)); }
    // The area's own music therefore appears in played as "track 3".
    int32_t AreaTrack() override { return 3; }

    std::set<std::string> files = {kWorldBossTrack, "music\\bj.mp3"};
    // aTokens is declared later and not yet initialised at this point; only its address is taken.
    MusicPlayer* pCurrent = reinterpret_cast<MusicPlayer*>(&aTokens[7]);
    int aTokens[8] = {};
    int nRecreated = 0;
    int nExistsCalls = 0;
    std::vector<std::string> played;
};

class WorldBossMusic : public WorldBossTest {
protected:
    void SetUp() override {
        WorldBossTest::SetUp();
        // The choosers reach the fake through a global pointer. m_fake dies with this fixture, so
        // TearDown has to put the old backend back.
        m_pOld = SetCasinoMusicBackend(&m_fake);
        g_CasinoMusicState = CasinoMusicState{};
        g_CasinoMusicState.loaded = true;
        g_CasinoMusicState.enabled = true;
        // Only game 4 gets a track, the number the tests pass to MusicFrame.
        std::strcpy(g_CasinoMusicState.paths[4], "music\\bj.mp3");
        m_pOwn = AddCharacter(socialtest::kOwnId, 300.0f, 400.0f);
        m_pField->m_pMyHuman = m_pOwn;
    }
    void TearDown() override {
        // The scene's pointer to the character is cleared while the scene still exists, before the
        // base fixture takes both down.
        m_pField->m_pMyHuman = nullptr;
        SetCasinoMusicBackend(m_pOld);
        g_CasinoMusicState = CasinoMusicState{};
        WorldBossTest::TearDown();
    }
    // One frame of both choosers, as the field scene runs them.
    void MusicFrame(int32_t nCasinoGame = -1) {
        // This order matters: the boss chooser lets go of the player or takes it before the casino
        // chooser looks at it. A game number of 0 or more counts as an open casino game.
        m_pField->UpdateWorldBossMusic(g_nGameTime, nCasinoGame >= 0 ? 1 : 0);
        UpdateCasinoMusic(nCasinoGame);
    }
    // Hands over the list and leaves it empty, so each check covers only the frames since the last
    // call. Calling it without using the result discards what was played.
    std::vector<std::string> Played() {
        std::vector<std::string> v;
        v.swap(m_fake.played);
        return v;
    }
    FakeMusic m_fake;
    CasinoMusicBackend* m_pOld = nullptr;
    KXHuman* m_pOwn = nullptr;
};

TEST_F(WorldBossMusic, TheBossTrackPlaysInTheBossTileAndTheAreaTrackReturnsOutsideIt) {
    Receive(Ranking({.nSecondsLeft = 60, .nX = 300, .nY = 400}));
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{kWorldBossTrack});
    MusicFrame();
    EXPECT_TRUE(Played().empty()) << "already playing on the current player";
    EXPECT_EQ(m_fake.nExistsCalls, 1) << "the track is looked up once";
    // Music tiles are 128 units wide: 384 / 128 is 3, while 300 and 383.9 both fall in tile 2.
    m_pOwn->m_fX = 384.0f; // tile 3, the boss is in tile 2
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{"track 3"});
    Requests();
    // Longer than the 5000 ms between requests, so one is overdue. It is held back outside the
    // tile and goes out in the first frame after the character returns.
    Later(6000);
    MusicFrame();
    EXPECT_TRUE(Requests().empty()) << "outside the tile this chooser asks nothing";
    m_pOwn->m_fX = 383.9f;
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{kWorldBossTrack});
    EXPECT_EQ(Requests(), std::vector<uint32_t>{0}) << "every 5000 ms in the tile";
}

TEST_F(WorldBossMusic, ACasinoGameWinsInTheSameFrameAndTheBossTrackReturnsTheNextFrame) {
    Receive(Ranking({.nSecondsLeft = 60}));
    MusicFrame();
    Played();
    MusicFrame(4);
    // Both choosers act in one frame: the boss chooser gives the area track back, then the casino
    // chooser starts its own, which is the one that stays.
    EXPECT_EQ(Played(), (std::vector<std::string>{"track 3", "music\\bj.mp3"}));
    MusicFrame(4);
    EXPECT_TRUE(Played().empty());
    // The boss chooser runs first: with the game window gone it takes the player over, and the casino
    // chooser, no longer on its own player, only forgets its track.
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{kWorldBossTrack});
    EXPECT_EQ(g_CasinoMusicState.playingGame, -1);
    MusicFrame();
    EXPECT_TRUE(Played().empty());
}

TEST_F(WorldBossMusic, TheBossTrackStopsThreeSecondsAfterTheTimeLeftAndWithTheFight) {
    Receive(Ranking({.nSecondsLeft = 2}));
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{kWorldBossTrack});
    // Two seconds left plus three seconds of grace make 5000 ms: the track still plays at 4999 and
    // stops one millisecond later.
    Later(4999);
    MusicFrame();
    EXPECT_TRUE(Played().empty());
    Later(1);
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{"track 3"});
    Receive(Ranking({.nSecondsLeft = 60}));
    MusicFrame();
    Played();
    // A ranking with state 2 ends the track in the next frame, without the three seconds of grace.
    Receive(Ranking({.nState = 2}));
    MusicFrame();
    EXPECT_EQ(Played(), std::vector<std::string>{"track 3"});
}

TEST_F(WorldBossMusic, NothingPlaysWithoutTheTrackThePlayerOrTheSetting) {
    Receive(Ranking({.nSecondsLeft = 60}));
    // The setting works in reverse: 1 turns the boss music off and 0 lets it play.
    GetSettings().m_nWorldBossMusic = 1;
    MusicFrame();
    EXPECT_TRUE(Played().empty());
    GetSettings().m_nWorldBossMusic = 0;
    m_fake.pCurrent = nullptr; // music volume 0
    MusicFrame();
    EXPECT_TRUE(Played().empty());
    // Without a current player the chooser must not create one, or music would start although its
    // volume is 0.
    EXPECT_EQ(m_fake.nRecreated, 0);
    Receive(Ranking({.nSecondsLeft = 60, .nX = 0}));
    // The player is back, so the missing boss position is the only reason left for silence.
    m_fake.pCurrent = reinterpret_cast<MusicPlayer*>(&m_fake.aTokens[7]);
    MusicFrame();
    EXPECT_TRUE(Played().empty()) << "no boss position";
}

TEST_F(WorldBossMusic, AMissingTrackPlaysNothing) {
    // Emptied before the first frame, because the lookup happens once and its answer is kept. A
    // miss is remembered too: two frames, one lookup.
    m_fake.files.clear();
    Receive(Ranking({.nSecondsLeft = 60}));
    MusicFrame();
    MusicFrame();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(m_fake.nExistsCalls, 1);
}

TEST_F(WorldBossMusic, TheFirstRequestGoesThreeSecondsAfterTheBuildWithoutAStatus) {
    // No ranking has been received in this test, so the request at 3000 ms comes from the build
    // time alone. The 5000 ms repeat needs a known boss tile, which is why nothing follows.
    Later(2999);
    MusicFrame();
    EXPECT_TRUE(Requests().empty());
    Later(1);
    MusicFrame();
    EXPECT_EQ(Requests(), std::vector<uint32_t>{0});
    Later(5000);
    MusicFrame();
    EXPECT_TRUE(Requests().empty()) << "once";
}

} // namespace
