// The server-select scene's background on the sample files: the choice of the kind and its music, the
// record decoder, the tile, sun, sky and snow, the demo characters made from their records and their timed
// steps on a scripted clock, and the missing files.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/music_player.h"
#include "platform/base/clock.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_demo.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_select_char.h"
#include "sampledata/sample_terrain.h"
#include "scenes/select_server_demo.h"
#include "scenes/select_server_scene.h"
#include "scenes_test_support.h"
#include "rules/item_defs.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"
#include "world/kx_sun.h"
#include "world/kx_weather.h"
#include "world/sky.h"

// Declared by hand here for the snow test, which reads it next to the scene's own snow effect.
extern int32_t g_nSnowSelector;

namespace {

using scenetest::SceneTest;

// Day of the month that PinnedDay reports. The time source is a plain function without a user
// argument, so the tests pass the day through this global.
uint16_t g_wDay = 2;
// Stands in for the local clock. Everything but the day is fixed, so whether snow falls depends on
// g_wDay and not on when the tests run.
void PinnedDay(plat::SystemTime* pTime) {
    *pTime = plat::SystemTime{2026, 12, 0, g_wDay, 12, 0, 0, 0};
}

struct ChoiceCase {
    const char* szName;
    int32_t nSetting; // the LoginDemo value as the settings reader keeps it
    const char* szMusicOfKind;
    int32_t nExpectedKind; // -1: any of 0..3
    bool bMusicReplaced;
};

// Saves the settings and the first music entry and restores them after each case, because
// ChooseLoginBackground reads the one and writes the other.
class LoginBackgroundChoice : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override {
        m_saved = GetSettings();
        std::memcpy(m_szSavedMusic, g_aszMusicList[0], sizeof(m_szSavedMusic));
        // The entry must hold login.mp3 before the call below, since that call remembers it as the
        // default. The cases without music of their own expect this name back.
        std::snprintf(g_aszMusicList[0], sizeof(g_aszMusicList[0]), "music\\login.mp3");
        ChooseLoginBackground(); // keeps the default the first time
    }
    void TearDown() override {
        GetSettings() = m_saved;
        std::memcpy(g_aszMusicList[0], m_szSavedMusic, sizeof(m_szSavedMusic));
    }
    ClientSettings m_saved;
    char m_szSavedMusic[kMusicNameSize] = {};
};

TEST_P(LoginBackgroundChoice, TheSettingOrARandomKindAndItsMusic) {
    const ChoiceCase& c = GetParam();
    // Each kind gets the same filler name first. A random kind then leads to other.mp3 whichever
    // of the four is drawn, so the result can be checked without knowing the draw.
    for (auto& sz : GetSettings().m_aszLoginMusic) {
        std::snprintf(sz, sizeof(sz), "music\\other.mp3");
    }
    GetSettings().m_nLoginDemo = c.nSetting;
    // Only settings 0 to 3 have a music entry; 4 and -1 would index outside it.
    if (c.nSetting >= 0 && c.nSetting < 4) {
        std::snprintf(GetSettings().m_aszLoginMusic[c.nSetting], 128, "%s", c.szMusicOfKind);
    }
    const int32_t nKind = ChooseLoginBackground();
    if (c.nExpectedKind >= 0) {
        EXPECT_EQ(nKind, c.nExpectedKind);
    } else {
        EXPECT_GE(nKind, 0);
        EXPECT_LE(nKind, 3);
    }
    // Three outcomes: a kind with its own music replaces the first entry, a fixed kind without
    // music leaves the default, and a random kind takes the filler name set above.
    if (c.bMusicReplaced) {
        EXPECT_STREQ(g_aszMusicList[0], c.szMusicOfKind);
    } else if (c.nExpectedKind >= 0) {
        EXPECT_STREQ(g_aszMusicList[0], "music\\login.mp3");
    } else {
        EXPECT_STREQ(g_aszMusicList[0], "music\\other.mp3") << "a random kind 0..3 takes its own music";
    }
}

const ChoiceCase kChoices[] = {
    {"OffIsKindFourWithTheDefaultMusic", 4, "", 4, false},
    {"KindZeroWithItsMusic", 0, "music\\demo0.mp3", 0, true},
    {"KindThreeWithItsMusic", 3, "music\\demo3.mp3", 3, true},
    {"AnEmptyMusicKeepsTheDefault", 2, "", 2, false},
    {"AnyOtherValueIsARandomKind", -1, "", -1, false},
};

INSTANTIATE_TEST_SUITE_P(LoginDemo, LoginBackgroundChoice, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.szName; });

// Records are 60 bytes long, so 61 bytes give one whole record and a second with a single byte.
// That byte at offset 60 is the low byte of the second face code, which reads 11, while the fields
// past the end of the data stay 0.
TEST(DemoRecords, AShortLastRecordKeepsZerosAndFiftyAreRead) {
    DemoRecord aRecords[kDemoCharacterSlots];
    std::vector<uint8_t> v(61, 0);
    v[0] = 21;
    v[60] = 11;
    EXPECT_EQ(DecodeDemoRecords(v.data(), v.size(), aRecords), 2);
    EXPECT_EQ(aRecords[0].m_nFaceCode, 21);
    EXPECT_EQ(aRecords[1].m_nFaceCode, 11);
    EXPECT_EQ(aRecords[1].m_fX, 0.0f);
    // Sixty records are offered and 50 are taken, the size of the table. Decoding more would write
    // past aRecords.
    std::vector<uint8_t> vLong(kDemoRecordBytes * 60, 0xFF);
    EXPECT_EQ(DecodeDemoRecords(vLong.data(), vLong.size(), aRecords), 50);
    EXPECT_EQ(DecodeDemoRecords(nullptr, 100, aRecords), 0);
    // The 0xFF bytes had left a face code other than 0 in the table, so the 0 read below proves
    // that input without data also clears old records and doesn't merely return 0.
    EXPECT_EQ(DecodeDemoRecords(v.data(), 0, aRecords), 0);
    EXPECT_EQ(aRecords[0].m_nFaceCode, 0) << "the table is cleared";
}

TEST(DemoRecords, TheSampleFileDecodesToTheSampleCharacters) {
    const sampledata::Bytes v = sampledata::BuildDemoFile(sampledata::SampleDemoCharacters());
    DemoRecord aRecords[kDemoCharacterSlots];
    ASSERT_EQ(DecodeDemoRecords(v.data(), v.size(), aRecords), 2);
    // The second record is compared because a wrong record size would not show in the first, which
    // starts at offset 0 in any case.
    const sampledata::SampleDemoCharacter& c = sampledata::SampleDemoCharacters()[1];
    EXPECT_EQ(aRecords[1].m_nFaceCode, c.nFace);
    EXPECT_EQ(aRecords[1].m_nRightHandCode, c.nRightHand);
    EXPECT_EQ(aRecords[1].m_fTargetZ, c.fTargetZ);
    EXPECT_EQ(aRecords[1].m_nMoveSpeed, c.nMoveSpeed);
}

// An item code from a demo record and the ride it should give; 0 means no ride.
struct MountCase {
    int32_t nCode;
    int32_t nExpected;
};
class DemoMounts : public testing::TestWithParam<MountCase> {};
TEST_P(DemoMounts, OnlyTheTwoRangesRide) {
    EXPECT_EQ(DemoMountItem(GetParam().nCode), GetParam().nExpected);
}
// Both edges of each range are tested from both sides. In 2360 to 2389 and 2960 to 2999 the result
// is the code minus 2045: 2360 gives 315, 2378 gives 333 and 2999 gives 954. The codes just
// outside give 0.
INSTANTIATE_TEST_SUITE_P(LoginDemo, DemoMounts,
                         testing::Values(MountCase{2359, 0}, MountCase{2360, 315}, MountCase{2378, 333},
                                         MountCase{2389, 344}, MountCase{2390, 0}, MountCase{2959, 0},
                                         MountCase{2960, 915}, MountCase{2999, 954}, MountCase{3000, 0},
                                         MountCase{0, 0}));

// Fixture for the background scene. It writes the sample controls, demo, terrain and camera files
// into the test folder, pins the date and scripts the game clock, so that a test can step to an
// exact millisecond.
class LoginDemo : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        qeltest::ScopedGameFolder::Write("UI/SelServerScene2.bin", sampledata::BuildSelectServerControls());
        ASSERT_TRUE(sampledata::WriteDemoFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteSelectCharFiles(m_folder.Path())); // the set of background 1
        qeltest::ScopedGameFolder::Write("cdata.bin", sampledata::BuildTerrainUvFile());
        qeltest::ScopedGameFolder::Write("UI/DemoCamAction.bin", sampledata::BuildDemoCameraPath());
        // The date is pinned before a scene exists, as the choice of snow is made while the scene
        // is being set up. Day 2 is one without snow.
        m_pOldTime = plat::SetLocalTimeSource(PinnedDay);
        g_wDay = 2;
        // The clock starts away from 0, so a step that compared the raw clock with its delay, and
        // not the time since the camera path began, would fire at once and fail the tests.
        g_nGameTime = 50000;
    }
    // The scene is left while the pinned clock and the test folder are still in place; then the
    // old time source returns and the base fixture cleans up.
    void TearDown() override {
        LeaveScene();
        plat::SetLocalTimeSource(m_pOldTime);
        SceneTest::TearDown();
    }
    // The setting is written before the scene is constructed, because the constructor already
    // picks the background kind. The Sent() call at the end empties the record of sent messages,
    // so a test sees only what comes later.
    KXSelectServerScene& Start(int32_t nKind) {
        GetSettings().m_nLoginDemo = nKind;
        KXSelectServerScene& rScene = Enter(std::make_unique<KXSelectServerScene>());
        EXPECT_EQ(rScene.m_nBackgroundKind, nKind);
        EXPECT_EQ(rScene.InitializeScene(), 1);
        Sent();
        return rScene;
    }
    // Frames at 16 ms until the clock is t ms past the camera path start.
    void RunTo(KXSelectServerScene& rScene, uint32_t uT) {
        while (g_nGameTime - rScene.m_nCameraPathStart < uT) {
            // The last frame is cut short so that the clock stops exactly at uT. For 5000 ms that
            // is 312 frames of 16 ms and one of 8, and a following RunTo to 5001 adds a single
            // millisecond. A time already reached runs no frame.
            g_nGameTime += std::min<uint32_t>(16, uT - (g_nGameTime - rScene.m_nCameraPathStart));
            rScene.RunDemoSteps(g_nGameTime);
        }
    }
    // A walk was applied: the character has route digits toward its target.
    static bool Walking(const KXHuman& rHuman) { return rHuman.m_szRouteDigits[0] != 0; }
    static int Present(const KXSelectServerScene& rScene) {
        int n = 0;
        for (const auto& r : rScene.m_apDemoHumans) {
            n += r ? 1 : 0;
        }
        return n;
    }

    plat::LocalTimeSource m_pOldTime = nullptr;
};

// Follows one start of kind 0 from the files to the scene graph: the tile and its objects under
// the tile group, the sky under the scene, the sun under the effect group, and the two characters
// compared with their sample records.
TEST_F(LoginDemo, KindZeroBuildsTheTileSkyAndTheRecordsCharacters) {
    KXSelectServerScene& rScene = Start(0);
    ASSERT_NE(rScene.m_pCurrentGround, nullptr);
    EXPECT_EQ(rScene.m_pCurrentGround, rScene.m_apGroundSlots[0]);
    EXPECT_EQ(rScene.m_pCurrentGround->GetParent(), rScene.m_pTileGroup);
    EXPECT_EQ(rScene.m_apObjectSlots[0]->GetParent(), rScene.m_pTileGroup);
    EXPECT_EQ(g_nCellGridOriginX, sampledata::kSampleDemoTileX * 128) << "the tile's origin replaces the preset";
    EXPECT_EQ(rScene.m_bCriticalDataError, 0);
    // The scene keeps its own table of cell heights; one cell is compared to see that the table
    // was filled from the loaded tile.
    EXPECT_EQ(rScene.m_aCellHeights[5][7], rScene.m_pCurrentGround->m_aCellHeights[5][7]);
    ASSERT_NE(rScene.m_pSky, nullptr);
    EXPECT_EQ(rScene.m_pSky->GetParent(), &rScene);
    EXPECT_EQ(rScene.m_pSun->GetParent(), rScene.m_pEffectGroup);
    EXPECT_EQ(rScene.m_nCameraPathMode, 1);
    EXPECT_GT(rScene.m_nCameraKeyCount, 0);

    ASSERT_EQ(Present(rScene), 2);
    const auto& vSample = sampledata::SampleDemoCharacters();
    for (int i = 0; i < 2; ++i) {
        KXHuman* p = rScene.m_apDemoHumans[i].Get();
        EXPECT_EQ(p->GetParent(), rScene.m_pObjectGroup);
        EXPECT_EQ(std::string(p->m_szName), "person" + std::to_string(i));
        EXPECT_EQ(p->m_nValue, kDemoServerId);
        EXPECT_EQ(p->m_Score.m_nHp, 1);
        EXPECT_EQ(p->m_bKeepCorpse, 1) << "a fallen figure keeps its place";
        EXPECT_FLOAT_EQ(p->m_fX, vSample[i].fX);
        EXPECT_FLOAT_EQ(p->m_fZ, vSample[i].fZ);
        EXPECT_FLOAT_EQ(p->m_fMoveSpeed, float(vSample[i].nMoveSpeed));
        ASSERT_NE(p->m_pModel, nullptr) << "built and given its first frame";
        // The targets are kept as integers with the fraction cut off, hence the cast of the
        // sample's float.
        EXPECT_EQ(rScene.m_aDemoTargets[i][0], int(vSample[i].fTargetX));
        // Parts 2..5 show the armour's mesh; the face part has no refine level.
        EXPECT_EQ(p->m_asPart[4], GetItemDef(vSample[i].nArmour).m_nMeshNumber);
        EXPECT_EQ(p->m_acPartRefine[0], 0);
        EXPECT_EQ(p->m_acPartRefine[3], vSample[i].byRefine);
    }
    // The warrior's helmet is not the armour, so part 1 keeps no refine level.
    EXPECT_EQ(rScene.m_apDemoHumans[0]->m_acPartRefine[1], 0);
}

struct DayCase {
    uint16_t wDay;
    int32_t bSnow;
};
class LoginDemoDays : public LoginDemo, public testing::WithParamInterface<DayCase> {};
// Snow falls when the day leaves a remainder of 1 after division by 4: days 1, 5 and 29 do, while
// 31 leaves 3 and stays dry. The effect's visibility and the global selector must agree.
TEST_P(LoginDemoDays, SnowFallsOnEveryFourthDayFromTheFirst) {
    // Must come before Start, since SetUp has pinned day 2 and the scene chooses its weather while
    // starting.
    g_wDay = GetParam().wDay;
    KXSelectServerScene& rScene = Start(0);
    ASSERT_NE(rScene.m_pSnow, nullptr);
    EXPECT_EQ(rScene.m_pSnow->m_bInView, GetParam().bSnow);
    EXPECT_EQ(g_nSnowSelector == 2 ? 1 : 0, GetParam().bSnow);
}
INSTANTIATE_TEST_SUITE_P(LoginDemo, LoginDemoDays,
                         testing::Values(DayCase{1, 1}, DayCase{5, 1}, DayCase{2, 0}, DayCase{3, 0}, DayCase{4, 0},
                                         DayCase{29, 1}, DayCase{31, 0}));

// The times are strict limits, so each is tested on both sides of a millisecond: nothing at 5000,
// the first walk at 5001. The step counter rises by one with each walk.
TEST_F(LoginDemo, KindZeroWalksTheFirstCharacterAfterFiveSecondsAndTheSecondAfterSeven) {
    KXSelectServerScene& rScene = Start(0);
    KXHuman* pFirst = rScene.m_apDemoHumans[0].Get();
    KXHuman* pSecond = rScene.m_apDemoHumans[1].Get();
    RunTo(rScene, 5000);
    EXPECT_EQ(rScene.m_nDemoStep, 0) << "exactly 5000 ms is not yet past";
    EXPECT_FALSE(Walking(*pFirst));
    RunTo(rScene, 5001);
    EXPECT_EQ(rScene.m_nDemoStep, 1);
    EXPECT_TRUE(Walking(*pFirst));
    EXPECT_FALSE(Walking(*pSecond));
    RunTo(rScene, 7001);
    EXPECT_EQ(rScene.m_nDemoStep, 2);
    EXPECT_TRUE(Walking(*pSecond));
    EXPECT_FLOAT_EQ(pFirst->m_fTargetHeight, -4.0f);
    EXPECT_TRUE(Sent().empty()) << "the walks are only played here";
    EXPECT_EQ(Log().find("Short message"), std::string::npos) << "the walk reaches the character whole";
    // Runs well past the 14 seconds at which kind 1 sends its characters away.
    RunTo(rScene, 30000);
    EXPECT_EQ(Present(rScene), 2) << "kind 0 has no departure";
}

// In kind 1 a single step moves both characters, and a later one empties the slots. At 14000 ms
// they are still present; one millisecond later they are gone and the scene's flag records it.
TEST_F(LoginDemo, KindOneWalksEveryoneAtFiveSecondsAndTheyLeaveAtFourteen) {
    KXSelectServerScene& rScene = Start(1);
    RunTo(rScene, 5001);
    EXPECT_TRUE(Walking(*rScene.m_apDemoHumans[0].Get()));
    EXPECT_TRUE(Walking(*rScene.m_apDemoHumans[1].Get()));
    RunTo(rScene, 14000);
    EXPECT_EQ(Present(rScene), 2);
    EXPECT_EQ(rScene.m_bDemoLeft, 0);
    RunTo(rScene, 14001);
    EXPECT_EQ(Present(rScene), 0);
    EXPECT_EQ(rScene.m_bDemoLeft, 1);
}

// Kind 3 waits for 12 and 20 seconds and plays a motion on the spot. The step counter shows that
// the second point was reached, and the empty route shows that no walk was started.
TEST_F(LoginDemo, KindThreePlaysMotion14AtTwelveAndTwentySeconds) {
    KXSelectServerScene& rScene = Start(3);
    KXHuman* pFirst = rScene.m_apDemoHumans[0].Get();
    RunTo(rScene, 12000);
    EXPECT_EQ(rScene.m_nDemoStep, 0);
    RunTo(rScene, 12001);
    EXPECT_EQ(rScene.m_nDemoStep, 1);
    EXPECT_EQ(pFirst->m_nMotion, 14);
    RunTo(rScene, 20001);
    EXPECT_EQ(rScene.m_nDemoStep, 2);
    EXPECT_FALSE(Walking(*pFirst)) << "kind 3 never walks";
}

TEST_F(LoginDemo, KindFourHasNoCharactersAndShowsTheFullScreenPicture) {
    KXSelectServerScene& rScene = Start(4);
    EXPECT_EQ(Present(rScene), 0);
    EXPECT_EQ(rScene.m_pControlContainer->FindControl(kFullScreenPictureId)->IsVisible(), 1);
}

// Code 2378 gives ride 333, and the model number counts from the first ride, so 333 - 315 = 18 is
// expected. The one-rider file is written before Start and replaces the two-character file from
// SetUp.
TEST_F(LoginDemo, TheNextLoadReplacesTheCharactersAndAMountOf2378Rides333AtScale11) {
    sampledata::SampleDemoCharacter rider = sampledata::SampleDemoCharacters()[0];
    rider.nMount = 2378;
    qeltest::ScopedGameFolder::Write("UI/demo.bin", sampledata::BuildDemoFile({rider}));
    KXSelectServerScene& rScene = Start(0);
    ASSERT_EQ(Present(rScene), 1);
    KXHuman* pRider = rScene.m_apDemoHumans[0].Get();
    EXPECT_EQ(pRider->m_bMounted, 1);
    EXPECT_FLOAT_EQ(pRider->m_fMountScale, 1.1f);
    EXPECT_EQ(pRider->m_sMountModelNumber, 333 - 315);
    // A second load fills the slot with a new character. The old one is marked dead and not
    // deleted on the spot, which is why pRider can still be read below.
    rScene.LoadDemoCharacters();
    EXPECT_TRUE(pRider->IsDead()) << "the old character is marked dead";
    EXPECT_NE(rScene.m_apDemoHumans[0].Get(), pRider);
}

TEST_F(LoginDemo, ItemCodesOutsideTheTableReadTheEmptyRecord) {
    sampledata::SampleDemoCharacter odd = sampledata::SampleDemoCharacters()[0];
    // One code far above the table, one negative and one more past its end. 70000 also doesn't fit
    // into 16 bits, where it would turn into 4464 and pass for a different item.
    odd.nArmour = 70000;
    odd.nHelmet = -5;
    odd.nBack = 12000;
    qeltest::ScopedGameFolder::Write("UI/demo.bin", sampledata::BuildDemoFile({odd}));
    KXSelectServerScene& rScene = Start(0);
    ASSERT_EQ(Present(rScene), 1);
    KXHuman* p = rScene.m_apDemoHumans[0].Get();
    EXPECT_EQ(p->m_asPart[2], 0);
    EXPECT_EQ(p->m_asPart[3], 0);
    EXPECT_EQ(p->m_asPart[6], 0);
    EXPECT_EQ(p->m_sCloakTexture, 0);
    EXPECT_EQ(p->m_acPartGlow[2], 0);
}

// The walk targets are the file's floats: NaN and values past the integer range give defined targets, and
// the walk toward them runs.
TEST_F(LoginDemo, WalkTargetsOutsideTheIntegerRangeAreSaturated) {
    sampledata::SampleDemoCharacter odd = sampledata::SampleDemoCharacters()[0];
    std::vector<sampledata::SampleDemoCharacter> v(3, odd);
    // Not a number becomes 0. Values too large for the range end at 2147483520, the largest float
    // below 2 to the power of 31, and the negative side uses the same size.
    v[0].fTargetX = std::nanf("");
    v[0].fTargetZ = 3.0e9f;
    v[1].fTargetX = -1.0e30f;
    v[1].fTargetZ = std::numeric_limits<float>::infinity();
    // As a float, 2147483647 rounds up to 2147483648, which no longer fits an int32. The lower
    // value -2147483648 would fit, but it too is drawn in to -2147483520, so both limits are
    // symmetric.
    v[2].fTargetX = 2147483647.0f;
    v[2].fTargetZ = -2147483648.0f;
    qeltest::ScopedGameFolder::Write("UI/demo.bin", sampledata::BuildDemoFile(v));
    KXSelectServerScene& rScene = Start(0);
    ASSERT_EQ(Present(rScene), 3);
    const int32_t aExpected[3][2] = {{0, 2147483520}, {-2147483520, 2147483520}, {2147483520, -2147483520}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rScene.m_aDemoTargets[i][0], aExpected[i][0]) << i;
        EXPECT_EQ(rScene.m_aDemoTargets[i][1], aExpected[i][1]) << i;
    }
    // Goes past the walks at 5 and 7 seconds, so the extreme targets are really used for a route.
    RunTo(rScene, 8000);
    EXPECT_EQ(Present(rScene), 3);
}

TEST_F(LoginDemo, AMissingRecordFileMakesNoCharacters) {
    // SetUp has written this file, so it is removed again before the scene starts. No records
    // means no characters, and Start still expects the scene to initialize.
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "UI" / "demo.bin");
    KXSelectServerScene& rScene = Start(0);
    EXPECT_EQ(Present(rScene), 0);
}

// A lost terrain file is survivable: initialization returns 1, the error flag is set, the ground
// object still joins the tile group, and the characters are made as usual.
TEST_F(LoginDemo, AMissingTerrainSetsTheDataErrorAndTheSceneGoesOn) {
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "env" / "Field2723.trn");
    GetSettings().m_nLoginDemo = 0;
    KXSelectServerScene& rScene = Enter(std::make_unique<KXSelectServerScene>());
    EXPECT_EQ(rScene.InitializeScene(), 1);
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    EXPECT_NE(Log().find("env\\Field2723.trn: terrain not loaded"), std::string::npos);
    EXPECT_EQ(Present(rScene), 2) << "the characters still come";
    EXPECT_EQ(rScene.m_pCurrentGround->GetParent(), rScene.m_pTileGroup);
}

// Without the object list the scene can't go on: InitializeScene returns 0, a message box appears
// and a close message is posted. Start isn't used here because it expects a return value of 1.
TEST_F(LoginDemo, AMissingObjectListClosesTheWindowAndTheSceneFails) {
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "env" / "Field2723.dat");
    GetSettings().m_nLoginDemo = 0;
    KXSelectServerScene& rScene = Enter(std::make_unique<KXSelectServerScene>());
    EXPECT_EQ(rScene.InitializeScene(), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "DataFile NotFound.");
    plat::MSG msg{};
    bool bClose = false;
    // Empties the whole queue, since other messages may stand before or after the close message.
    // The || keeps bClose true once it has been seen.
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
        bClose = bClose || msg.message == plat::WM_CLOSE;
    }
    EXPECT_TRUE(bClose);
    EXPECT_NE(Log().find("DataFile Not Found"), std::string::npos);
    // The tile stays in the graph with its container, so the scene deletes both.
    EXPECT_EQ(rScene.m_apGroundSlots[0]->GetParent(), rScene.m_pTileGroup);
}

} // namespace
