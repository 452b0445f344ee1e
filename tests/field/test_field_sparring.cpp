// The sparring window: its build, every report mode and short report, the text-table formats, the arena
// bounds, the bot scale over the three settings, and the characters' frame update that applies it.
#include <cmath>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "field/field_sparring.h"
#include "field_windows_fixture.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_flat_window.h"

namespace {

using fieldtest::FieldWindowsTest;
using sampledata::BuildSparringResultMessage;

// These tests drive the sparring window through BuildSparringWindow and OnReceiveSparringResult
// and read the outcome back from the scene's own control pointers. SetUp builds the window on top
// of the base fixture, so a test that needs the scene without it derives from FieldWindowsTest
// directly. The report, arena, scale and frame suites are tables of cases that one test body runs
// through. The arena and scale suites call their free functions alone, and the last suite checks
// that KXHuman::FrameUpdate combines both.
class SparringWindow : public FieldWindowsTest {
protected:
    void SetUp() override {
        FieldWindowsTest::SetUp();
        m_pScene->BuildSparringWindow();
        // A fatal failure in SetUp makes the test framework skip the test body, so the bodies may
        // dereference the window without checking it again.
        ASSERT_NE(m_pScene->m_pSparringWindow, nullptr);
    }
    // Empty lines stay in the result, so index i is line i, and comparing the whole vector also
    // checks how many lines there are.
    std::vector<std::string> Lines() {
        std::vector<std::string> v;
        for (SText* p : m_pScene->m_apSparringLines) {
            v.push_back(Text(p));
        }
        return v;
    }
    bool Shown() { return m_pScene->m_pSparringWindow->IsVisible() != 0; }
};

// The first value is the mode. The Running case shows the order of the rest: 42 s, 12000 dealt,
// 285 DPS, 310 recent DPS, 60 hits, 7 dodged, 950 best hit, 800 taken in 12 hits, 3500 of 10000
// bot HP.
const std::vector<int32_t> kRunning = {1, 42, 12000, 285, 310, 60, 7, 950, 800, 12, 3500, 10000};

TEST_F(SparringWindow, IsBuiltHiddenAtTheRightEdgeWithItsTitleAndEightLines) {
    SFlatWindow* pWindow = m_pScene->m_pSparringWindow;
    EXPECT_EQ(Find(kSparringWindowId), pWindow);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pWindow->m_bTakesMouse, 0);
    EXPECT_EQ(pWindow->m_dwFillColor, 0xC01E1A16u);
    // The window is 230 wide and keeps 12 from the right edge; at a render width of 800 its left
    // side is at 558. The 86 below is half its height, which centres it vertically.
    EXPECT_FLOAT_EQ(pWindow->m_fX, GetRenderWidth() - 230 - 12);
    EXPECT_FLOAT_EQ(pWindow->m_fY, GetRenderHeight() * 0.5f - 86);
    ASSERT_NE(m_pScene->m_pSparringTitle, nullptr);
    EXPECT_EQ(m_pScene->m_pSparringTitle->GetControlId(), kSparringTitleId);
    for (int i = 0; i < kSparringLines; ++i) {
        SText* pLine = m_pScene->m_apSparringLines[i];
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->GetControlId(), kSparringFirstLineId + i);
        EXPECT_FLOAT_EQ(pLine->m_fY, (17.0f * float(i) + 28.0f) * g_fRenderScaleY) << i;
    }
    // A second build (a new field start) starts from a clean state.
    m_pScene->BuildSparringWindow();
    EXPECT_NE(m_pScene->m_pSparringWindow, nullptr);
}

struct ReportCase {
    const char* szName;
    std::vector<int32_t> vFields;
    const char* szTitle;
    std::vector<std::string> vLines;
};

class SparringReports : public SparringWindow, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(SparringReports, FillTitleAndLinesAndShowTheWindow) {
    // The handler's 1 means only that the message was consumed; dropped and empty reports return
    // it too, so the window and its texts have to be checked separately.
    EXPECT_EQ(m_pScene->OnReceiveSparringResult(BuildSparringResultMessage(GetParam().vFields).data()), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(m_pScene->m_pSparringTitle), GetParam().szTitle);
    EXPECT_EQ(Lines(), GetParam().vLines);
}

// Only mode 2 changes the title and blanks the recent rate, even though the message carries 999
// for it. The last line depends on the bot's maximum instead: 0 and -5 both leave it empty, even
// with 300 HP left.
const ReportCase kReports[] = {
    {.szName = "Running",
     .vFields = kRunning,
     .szTitle = "Sparring",
     .vLines = {"Time: 42 s", "Damage dealt: 12000", "DPS: 285", "Recent DPS: 310", "Hits: 60  Dodged: 7",
                "Best hit: 950", "Damage taken: 800 (12 hits)", "Bot HP: 3500 / 10000"}},
    {.szName = "FinalHidesTheRecentRate",
     .vFields = {2, 60, 20000, 333, 999, 80, 9, 1200, 0, 0, 0, 10000},
     .szTitle = "Sparring result",
     .vLines = {"Time: 60 s", "Damage dealt: 20000", "DPS: 333", "", "Hits: 80  Dodged: 9", "Best hit: 1200",
                "Damage taken: 0 (0 hits)", "Bot HP: 0 / 10000"}},
    {.szName = "NoBotMaximumLeavesTheLastLineEmpty",
     .vFields = {1, 1, 5, 5, 5, 1, 0, 5, 0, 0, 300, 0},
     .szTitle = "Sparring",
     .vLines = {"Time: 1 s", "Damage dealt: 5", "DPS: 5", "Recent DPS: 5", "Hits: 1  Dodged: 0", "Best hit: 5",
                "Damage taken: 0 (0 hits)", ""}},
    {.szName = "AnyOtherModeIsARunningReport",
     .vFields = {-7, 3, 1, 1, 2, 1, 1, 1, 1, 1, 1, -5},
     .szTitle = "Sparring",
     .vLines = {"Time: 3 s", "Damage dealt: 1", "DPS: 1", "Recent DPS: 2", "Hits: 1  Dodged: 1", "Best hit: 1",
                "Damage taken: 1 (1 hits)", ""}},
};
INSTANTIATE_TEST_SUITE_P(Modes, SparringReports, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SparringWindow, ModeZeroHidesTheShownWindowAndKeepsItsLines) {
    m_pScene->OnReceiveSparringResult(BuildSparringResultMessage(kRunning).data());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_pScene->OnReceiveSparringResult(BuildSparringResultMessage({0, 99, 99}).data()), 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Lines()[0], "Time: 42 s");
}

TEST_F(SparringWindow, EachReportPlacesTheWindowAgain) {
    // Moves the window away first; otherwise the position from the build would satisfy the check.
    // The 242 is the width of 230 plus the margin of 12.
    m_pScene->m_pSparringWindow->SetPosition(3, 4);
    m_pScene->OnReceiveSparringResult(BuildSparringResultMessage(kRunning).data());
    EXPECT_FLOAT_EQ(m_pScene->m_pSparringWindow->m_fX, GetRenderWidth() - 242);
}

TEST_F(SparringWindow, ShortReportsAreDroppedWithALogLine) {
    // The window is not rebuilt between sizes, so one short report that got through would leave it
    // shown and its title filled for the following sizes as well.
    for (uint16_t wSize : fieldtest::ShortSizes(kSparringResultSize)) {
        SCOPED_TRACE(wSize);
        EXPECT_EQ(m_pScene->OnReceiveSparringResult(Shortened(BuildSparringResultMessage(kRunning), wSize).data()), 1);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Text(m_pScene->m_pSparringTitle), "");
    }
    EXPECT_NE(Log().find("Short message 3988"), std::string::npos) << Log();
    EXPECT_EQ(m_pScene->OnReceiveSparringResult(nullptr), 1);
}

TEST_F(SparringWindow, TextTableFormatsThatTakeOtherArgumentsFallBackToTheirDefaults) {
    SetText(2652, "Zeit %s");           // would read a text from an int
    SetText(2656, "Treffer %d");        // one argument short
    SetText(2658, "Schaden %d (%d x)"); // compatible: taken
    m_pScene->OnReceiveSparringResult(BuildSparringResultMessage(kRunning).data());
    const std::vector<std::string> v = Lines();
    EXPECT_EQ(v[0], "Time: 42 s");
    EXPECT_EQ(v[4], "Hits: 60  Dodged: 7");
    EXPECT_EQ(v[6], "Schaden 800 (12 x)");
}

// Uses the base fixture, where no window has been built. The report must neither touch the null
// controls nor create the window.
TEST_F(FieldWindowsTest, ASparringReportWithoutTheWindowDoesNothing) {
    EXPECT_EQ(m_pScene->OnReceiveSparringResult(BuildSparringResultMessage(kRunning).data()), 1);
    EXPECT_EQ(Find(kSparringWindowId), nullptr);
}

struct ArenaCase {
    float fX;
    float fZ;
    bool bInside;
};
class SparringArena : public ::testing::TestWithParam<ArenaCase> {};
// Inside means 1927 < x <= 2035 and 3977 < z <= 4085. Both axes must hold at once.
TEST_P(SparringArena, ExcludesTheLowerAndIncludesTheUpperBounds) {
    EXPECT_EQ(IsInSparringArena(GetParam().fX, GetParam().fZ), GetParam().bInside);
}
// Each bound is tried exactly on and just beside its value while the other axis stays in the
// middle. The corner 2035, 4085 is inside and the corner 1927, 3977 is outside.
const ArenaCase kArena[] = {
    {1927.0f, 4000.0f, false}, {1927.01f, 4000.0f, true}, {2035.0f, 4000.0f, true},  {2035.01f, 4000.0f, false},
    {2000.0f, 3977.0f, false}, {2000.0f, 3977.5f, true},  {2000.0f, 4085.0f, true},  {2000.0f, 4085.5f, false},
    {0.0f, 0.0f, false},       {2035.0f, 4085.0f, true},  {1927.0f, 3977.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Bounds, SparringArena, ::testing::ValuesIn(kArena));

struct ScaleCase {
    const char* szName;
    // Goes into m_nConScale, where 1 switches the speed part off, and 0 leaves it on.
    int nConScaleOff;
    int nConScaleMax;
    int nSparBotScale;
    int16_t nSpeed;
    float fScale;
};
class SparringBotScale : public FieldWindowsTest, public ::testing::WithParamInterface<ScaleCase> {};
TEST_P(SparringBotScale, FollowsSpeedCapAndPercentage) {
    // All three settings are written for each case, so no row depends on what an earlier one left
    // behind.
    GetSettings().m_nConScale = GetParam().nConScaleOff;
    GetSettings().m_nConScaleMax = GetParam().nConScaleMax;
    GetSettings().m_nSparBotScale = GetParam().nSparBotScale;
    EXPECT_NEAR(GetSparringBotScale(GetParam().nSpeed), GetParam().fScale, 1e-5);
}
// The rows fit 0.9 * percentage / 100 * (1 + speed / 4000), where a setting of 0 stands for a cap
// of 500 and 200 percent. Speed 500 gives 0.9 * 2 * 1.125 = 2.025, and 30000 is cut to the same.
// With a cap of 1000, speed 2000 gives 1.8 * 1.25 = 2.25. The cap limits only upwards: -400 gives
// 1.8 * 0.9 = 1.62.
const ScaleCase kScales[] = {
    {.szName = "DefaultsSpeed0", .nConScaleOff = 0, .nConScaleMax = 0, .nSparBotScale = 0, .nSpeed = 0, .fScale = 1.8f},
    {.szName = "DefaultsSpeed500",
     .nConScaleOff = 0,
     .nConScaleMax = 0,
     .nSparBotScale = 0,
     .nSpeed = 500,
     .fScale = 2.025f},
    {.szName = "DefaultCapHoldsFasterBots",
     .nConScaleOff = 0,
     .nConScaleMax = 0,
     .nSparBotScale = 0,
     .nSpeed = 30000,
     .fScale = 2.025f},
    {.szName = "OwnCap", .nConScaleOff = 0, .nConScaleMax = 1000, .nSparBotScale = 0, .nSpeed = 2000, .fScale = 2.25f},
    {.szName = "OwnPercentage",
     .nConScaleOff = 0,
     .nConScaleMax = 0,
     .nSparBotScale = 100,
     .nSpeed = 400,
     .fScale = 0.99f},
    {.szName = "SpeedPartOffGivesEveryBotTheSameScale",
     .nConScaleOff = 1,
     .nConScaleMax = 0,
     .nSparBotScale = 150,
     .nSpeed = 500,
     .fScale = 1.35f},
    {.szName = "NegativeSpeedIsNotCapped",
     .nConScaleOff = 0,
     .nConScaleMax = 0,
     .nSparBotScale = 0,
     .nSpeed = -400,
     .fScale = 1.62f},
};
INSTANTIATE_TEST_SUITE_P(Settings, SparringBotScale, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.szName); });

struct FrameScaleCase {
    const char* szName;
    int32_t nId;
    float fX;
    float fZ;
    float fScale;
};
class SparringFrameScale : public FieldWindowsTest, public ::testing::WithParamInterface<FrameScaleCase> {};
TEST_P(SparringFrameScale, TheFrameUpdateScalesBotsStandingInTheArena) {
    KXHuman bot;
    bot.m_nValue = GetParam().nId;
    bot.m_fX = GetParam().fX;
    bot.m_fZ = GetParam().fZ;
    // This is the value the frame update passes on as the speed; 500 gives the 2.025 of the
    // DefaultsSpeed500 row.
    bot.m_Score.m_nSize = 500;
    // A starting scale of 1 makes an untouched character recognisable, because the bot scale for
    // speed 500 is 2.025.
    bot.m_fScale = 1.0f;
    bot.FrameUpdate(0);
    EXPECT_NEAR(bot.m_fScale, GetParam().fScale, 1e-5);
}
// Ids 999 and 1000 lie on either side of the limit from which a character counts as a bot. The
// outside case stands exactly on the excluded lower x bound.
const FrameScaleCase kFrameScales[] = {
    {.szName = "BotInside", .nId = 1000, .fX = 2000, .fZ = 4000, .fScale = 2.025f},
    {.szName = "PlayerInside", .nId = 999, .fX = 2000, .fZ = 4000, .fScale = 1.0f},
    {.szName = "BotOutside", .nId = 5000, .fX = 1927, .fZ = 4000, .fScale = 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Characters, SparringFrameScale, ::testing::ValuesIn(kFrameScales),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
