// Hunting statistics: grouped amounts and hourly rates, the loot notices and their lines, kills, the owner
// change, the "loot" command's words and results, and the panel above the system list.
#include <climits>
#include <string>
#include <vector>

#include "field/field_hunt_stats.h"
#include "field_windows_fixture.h"
#include "render/ui_font.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_flat_window.h"
#include "ui/s_reconnect_panel.h"

namespace {

using fieldtest::FieldWindowsTest;
using sampledata::BuildLootNoticeMessage;

// Loot notices and kills feed two sets of statistics, one for the character and one for the panel,
// which counts only while it is active. The character's set starts at its first event, carries the
// owner's name and is what the "loot" command prints or clears. UpdateHuntStatsWindow switches the
// panel's set on and off and refreshes its window. Both sets are globals, and their times come
// from the test clock g_uWindowTicks, which stands at 5000 when a test starts. Amounts and hourly
// rates have formatting functions that are tested first.
constexpr int16_t kHerb = 5;
constexpr int16_t kOre = 6;
constexpr int16_t kGem = 7;

// uSize is the buffer size told to the formatter, not the real size of the array, so small values
// test the cutting.
struct GroupCase {
    int64_t nValue;
    size_t uSize;
    const char* szText;
};
class GroupedAmounts : public ::testing::TestWithParam<GroupCase> {};
TEST_P(GroupedAmounts, PutACommaBeforeEveryGroupOfThree) {
    char sz[64];
    // The filler leaves no stray zero byte in the array, so a missing terminator would make the
    // comparison fail.
    std::memset(sz, '#', sizeof(sz));
    FormatGroupedAmount(sz, GetParam().uSize, GetParam().nValue);
    EXPECT_STREQ(sz, GetParam().szText);
}
// INT64_MIN has no positive counterpart in 64 bits, so a formatter that simply negates the value
// would fail there. In the last two rows the text is cut to the size less one: 4 bytes give "1,2"
// and 1 byte gives an empty text.
const GroupCase kGroups[] = {
    {1234567, 64, "1,234,567"},
    {-1000, 64, "-1,000"},
    {0, 64, "0"},
    {999, 64, "999"},
    {-999, 64, "-999"},
    {1000, 64, "1,000"},
    {100000, 64, "100,000"},
    {INT64_MIN, 64, "-9,223,372,036,854,775,808"},
    {INT64_MAX, 64, "9,223,372,036,854,775,807"},
    {1234567, 4, "1,2"},
    {1234567, 1, ""},
};
INSTANTIATE_TEST_SUITE_P(Values, GroupedAmounts, ::testing::ValuesIn(kGroups));

struct RateCase {
    int64_t nValue;
    uint32_t uElapsed;
    const char* szText;
};
class HourlyRates : public ::testing::TestWithParam<RateCase> {};
// The rate is the value times 3,600,000 divided by the elapsed milliseconds, with the fraction
// dropped. Below 60,000 ms a dash is shown instead.
TEST_P(HourlyRates, ReadADashWithinTheFirstMinute) {
    char sz[48];
    FormatPerHour(sz, sizeof(sz), GetParam().nValue, GetParam().uElapsed);
    EXPECT_STREQ(sz, GetParam().szText);
}
// 1000 over 60,001 ms is just above 59,999 and is cut to it; 7 over two hours is 3.5 and reads 3.
// INT64_MAX within one minute would be multiplied by 60, so the result stays at the 64-bit limit
// instead of wrapping.
const RateCase kRates[] = {
    {1000, 0, "-"},          {1000, 59999, "-"},      {1000, 60000, "60,000"},
    {1000, 60001, "59,999"}, {500, 120000, "15,000"}, {-1000, 60000, "-60,000"},
    {0, 3600000, "0"},       {7, 7200000, "3"},       {INT64_MAX, 60000, "9,223,372,036,854,775,807"},
};
INSTANTIATE_TEST_SUITE_P(Elapsed, HourlyRates, ::testing::ValuesIn(kRates));

class HuntStatsTest : public FieldWindowsTest {
protected:
    void SetUp() override {
        FieldWindowsTest::SetUp();
        // The panel tests change the mode in this global, so TearDown puts the whole struct back.
        m_savedCc = g_MacroCc;
        m_pSystem = AddList(65944, 20);
        // The loot lines and the command's answers go to this list, so the tests read their
        // results from its rows.
        m_pScene->m_pNoticeList = m_pSystem;
        std::strcpy(g_aItemDefs[kHerb].m_szName, "Herb");
        std::strcpy(g_aItemDefs[kOre].m_szName, "Ore");
        std::strcpy(g_aItemDefs[kGem].m_szName, "Gem");
    }
    void TearDown() override {
        g_MacroCc = m_savedCc;
        FieldWindowsTest::TearDown();
    }
    int32_t Loot(int32_t nKind, int32_t nGold, int16_t nCode = 0, int32_t nAmount = 0) {
        // The built message is a temporary that lives until the end of the full expression, so the
        // pointer is valid during the call but must not be kept after it.
        return m_pScene->OnReceiveLootNotice(BuildLootNoticeMessage(nKind, nGold, nCode, nAmount).data());
    }
    uint32_t LastColour() {
        SListBoxItem* p = m_pSystem->GetItem(m_pSystem->GetItemCount() - 1);
        return p != nullptr ? p->m_aLabels[0].m_dwTextColor : 0;
    }
    std::vector<std::string> Command(const char* szText, int32_t nExpected = 1) {
        // Emptied first, so that the returned rows are the command's own and not earlier loot
        // lines.
        m_pSystem->ClearItems();
        EXPECT_EQ(OnLootCommand(m_pScene, szText), nExpected) << szText;
        return Rows(m_pSystem);
    }

    SListBox* m_pSystem = nullptr;
    MacroCcSettings m_savedCc;
};

// The first four values after the name make up the notice; the rest is the expected state. Without
// a line the colour is not checked.
struct LootCase {
    const char* szName;
    int32_t nKind;
    int32_t nGold;
    int16_t nCode;
    int32_t nAmount;
    int64_t nGoldAfter;
    int64_t nItemsAfter;
    int64_t nLostAfter;
    const char* szLine; // null: no line
    uint32_t dwColour;
};
class LootNotices : public HuntStatsTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(LootNotices, CountAndLineByKind) {
    const LootCase& c = GetParam();
    EXPECT_EQ(Loot(c.nKind, c.nGold, c.nCode, c.nAmount), 1);
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, c.nGoldAfter);
    EXPECT_EQ(g_HuntStatsCharacter.m_nItems, c.nItemsAfter);
    EXPECT_EQ(g_HuntStatsCharacter.m_nLost, c.nLostAfter);
    // The owner and the start tick are checked before the early return: even a notice that counts
    // nothing, such as an unknown kind, starts the character's statistics.
    EXPECT_STREQ(g_HuntStatsCharacter.m_szOwnerName, "Hunter");
    EXPECT_EQ(g_HuntStatsCharacter.m_dwStartTick, 5000u);
    if (c.szLine == nullptr) {
        EXPECT_EQ(m_pSystem->GetItemCount(), 0);
        return;
    }
    ASSERT_EQ(Rows(m_pSystem), std::vector<std::string>{c.szLine});
    EXPECT_EQ(LastColour(), c.dwColour);
}

// Kind 0 is gold, 1 an item received, 2 an item lost to a full bag and 3 a filtered item, which
// gives a line but no count. Codes 0, -3 and 10000 are refused without a line. An item amount of 0
// counts as one, and gold counts only when positive.
const LootCase kLoot[] = {
    {"Gold", 0, 1234567, 0, 0, 1234567, 0, 0, "Gained 1,234,567 gold", 0xFFFFD65A},
    {"NoGold", 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {"NegativeGold", 0, -50, 0, 0, 0, 0, 0, nullptr, 0},
    {"Item", 1, 0, kHerb, 3, 0, 3, 0, "Got Herb x3", 0xFF8CE6A0},
    {"ItemWithoutAmountCountsOne", 1, 0, kOre, 0, 0, 1, 0, "Got Ore x1", 0xFF8CE6A0},
    {"ItemCodeZero", 1, 0, 0, 3, 0, 0, 0, nullptr, 0},
    {"ItemCode10000", 1, 0, 10000, 3, 0, 0, 0, nullptr, 0},
    {"ItemCodeNegative", 1, 0, -3, 3, 0, 0, 0, nullptr, 0},
    {"Lost", 2, 0, kGem, 2, 0, 0, 2, "Bag full, lost Gem x2", 0xFFFF6E64},
    {"LostCode10000", 2, 0, 10000, 2, 0, 0, 0, nullptr, 0},
    {"FilteredCountsNothing", 3, 0, kHerb, 4, 0, 0, 0, "Filtered out Herb x4", 0xFFA0A0A0},
    {"UnknownKind", 4, 100, kHerb, 1, 0, 0, 0, nullptr, 0},
    {"NegativeKind", -1, 100, kHerb, 1, 0, 0, 0, nullptr, 0},
};
INSTANTIATE_TEST_SUITE_P(Kinds, LootNotices, ::testing::ValuesIn(kLoot),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HuntStatsTest, ItemsAreTalliedByCode) {
    Loot(1, 0, kHerb, 3);
    Loot(1, 0, kHerb, 2);
    Loot(1, 0, kOre, 1);
    // The tally adds up by code, 3 + 2 = 5 herbs, while m_nItems is the sum over all codes, 5 + 1
    // = 6.
    EXPECT_EQ(g_HuntStatsCharacter.m_Tally[kHerb], 5);
    EXPECT_EQ(g_HuntStatsCharacter.m_Tally[kOre], 1);
    EXPECT_EQ(g_HuntStatsCharacter.m_nItems, 6);
    // The panel counts nothing while it is inactive.
    EXPECT_EQ(g_HuntStatsPanel.m_nItems, 0);
    EXPECT_TRUE(g_HuntStatsPanel.m_Tally.empty());
}

TEST_F(HuntStatsTest, AnActivePanelCountsToo) {
    // Set directly, so counting is tested without a window or an update call.
    g_HuntStatsPanel.m_byActive = 1;
    Loot(0, 0, 0, 0);
    Loot(0, 700);
    Loot(1, 0, kHerb, 3);
    Loot(2, 0, kGem, 1);
    EXPECT_EQ(g_HuntStatsPanel.m_nGold, 700);
    EXPECT_EQ(g_HuntStatsPanel.m_nItems, 3);
    EXPECT_EQ(g_HuntStatsPanel.m_Tally[kHerb], 3);
    EXPECT_EQ(g_HuntStatsPanel.m_nLost, 1);
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 700);
}

// The switch silences the lines only; gold and items are still added.
TEST_F(HuntStatsTest, WithLootLinesOffTheStatisticsStillCount) {
    g_HuntStatsCharacter.m_byLootLinesOff = 1;
    Loot(0, 10);
    Loot(1, 0, kHerb, 1);
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 10);
    EXPECT_EQ(g_HuntStatsCharacter.m_nItems, 1);
    EXPECT_EQ(m_pSystem->GetItemCount(), 0);
}

TEST_F(HuntStatsTest, WithoutASystemListTheStatisticsStillCount) {
    m_pScene->m_pNoticeList = nullptr;
    Loot(0, 10);
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 10);
}

TEST_F(HuntStatsTest, ShortNoticesAreDroppedWithALogLine) {
    for (uint16_t wSize : fieldtest::ShortSizes(kLootNoticeSize)) {
        SCOPED_TRACE(wSize);
        // A short notice still returns 1, as a complete one does, so the result does not tell
        // whether it was counted.
        EXPECT_EQ(m_pScene->OnReceiveLootNotice(Shortened(BuildLootNoticeMessage(0, 100, 0, 0), wSize).data()), 1);
    }
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 0);
    // Still 0: the size check comes before the statistics are started, unlike with a complete
    // notice of an unknown kind.
    EXPECT_EQ(g_HuntStatsCharacter.m_dwStartTick, 0u);
    EXPECT_EQ(m_pSystem->GetItemCount(), 0);
    EXPECT_NE(Log().find("Short message 4035"), std::string::npos) << Log();
}

TEST_F(HuntStatsTest, ALineFormatTakingOtherArgumentsFallsBackToTheDefault) {
    // The gold line takes its amount as grouped text, so a format with %d does not fit and the
    // default line is used. The item format keeps the text and the number in the expected order
    // and is accepted.
    SetText(2043, "Gold: %d");
    SetText(2044, "Beute %s x%d");
    Loot(0, 5);
    Loot(1, 0, kHerb, 2);
    EXPECT_EQ(Rows(m_pSystem), (std::vector<std::string>{"Gained 5 gold", "Beute Herb x2"}));
}

TEST_F(HuntStatsTest, AnotherCharacterRestartsTheStatisticsAtTheNextEvent) {
    g_HuntStatsCharacter.m_byLootLinesOff = 1;
    Loot(0, 100);
    HuntStatsAddKill(2, 50);
    std::strcpy(m_pOwn->m_szName, "Other");
    // The clock moves on so that the new start tick, 9000, can be told from the old 5000.
    fieldtest::g_uWindowTicks = 9000;
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 100) << "nothing changes before the next event";
    Loot(0, 7);
    EXPECT_STREQ(g_HuntStatsCharacter.m_szOwnerName, "Other");
    EXPECT_EQ(g_HuntStatsCharacter.m_dwStartTick, 9000u);
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 7);
    // Kills were 2 before the change. The restart clears every total checked here, and only then
    // is the new gain of 7 added.
    EXPECT_EQ(g_HuntStatsCharacter.m_nKills, 0);
    EXPECT_EQ(g_HuntStatsCharacter.m_byLootLinesOff, 1) << "the choice survives the change";
}

// The return value is the panel's kill count, not the character's: it stays 0 while the panel is
// inactive, then reads 3 and 3 + 1 = 4. Gains of -40 and 0 leave the experience at 300, but their
// kills count, 1 + 2 + 1 = 4.
TEST_F(HuntStatsTest, KillsCountAndOnlyPositiveExperience) {
    EXPECT_EQ(HuntStatsAddKill(1, 300), 0);
    EXPECT_EQ(HuntStatsAddKill(2, -40), 0);
    EXPECT_EQ(HuntStatsAddKill(1, 0), 0);
    EXPECT_EQ(g_HuntStatsCharacter.m_nKills, 4);
    EXPECT_EQ(g_HuntStatsCharacter.m_nExp, 300);
    g_HuntStatsPanel.m_byActive = 1;
    EXPECT_EQ(HuntStatsAddKill(3, 10), 3);
    EXPECT_EQ(HuntStatsAddKill(1, 10), 4);
    EXPECT_EQ(g_HuntStatsPanel.m_nExp, 20);
}

TEST_F(HuntStatsTest, TheExperienceTotalStopsAtItsLimitWithOneLogLine) {
    g_HuntStatsPanel.m_byActive = 1;
    // Two gains a kill notice carried (its 64-bit experience field), together past the 64-bit range.
    HuntStatsAddKill(1, 8430738499904602112);
    // Either gain fits into 64 bits alone, but the sum does not, so both totals stop at INT64_MAX.
    // The next gain of 5 leaves them there and still counts its kill.
    HuntStatsAddKill(1, 8430739148343607296);
    HuntStatsAddKill(1, 5);
    EXPECT_EQ(g_HuntStatsCharacter.m_nExp, INT64_MAX);
    EXPECT_EQ(g_HuntStatsPanel.m_nExp, INT64_MAX);
    EXPECT_EQ(g_HuntStatsCharacter.m_nKills, 3);
    const std::string strLog = Log();
    const std::string strLine = "an experience gain of 8430739148343607296 takes the total past its limit";
    const size_t uAt = strLog.find(strLine);
    ASSERT_NE(uAt, std::string::npos) << strLog;
    // The search goes on one character after the first hit, so it can only find a second log line:
    // one from the character's total and one from the panel's.
    EXPECT_NE(strLog.find(strLine, uAt + 1), std::string::npos) << "once for each of the two totals";
    EXPECT_EQ(strLog.find("an experience gain of 5 "), std::string::npos) << "a total at its limit logs no more";
}

// A result of 1 means the text was taken as the command, 0 that it was not.
struct WordCase {
    const char* szText;
    int32_t nResult;
};
class LootWords : public HuntStatsTest, public ::testing::WithParamInterface<WordCase> {};
TEST_P(LootWords, AreTheCommandOnlyAsAWholeWordInAnyCase) {
    EXPECT_EQ(OnLootCommand(m_pScene, GetParam().szText), GetParam().nResult);
    // A text that is not the command must leave the list untouched, while the command always
    // answers with at least one row in these cases.
    EXPECT_EQ(m_pSystem->GetItemCount() > 0, GetParam().nResult == 1);
}
// The word must stand at the very start and end at a space or at the end of the text. Letter case
// and extra spaces before the argument do not matter, but a leading space does.
const WordCase kWords[] = {
    {"loot", 1},      {"LOOT", 1}, {"LoOt reset", 1}, {"loot   on", 1}, {"looted", 0},
    {"lootreset", 0}, {"loo", 0},  {"", 0},           {" loot", 0},     {"hello loot", 0},
};
INSTANTIATE_TEST_SUITE_P(Words, LootWords, ::testing::ValuesIn(kWords));

TEST_F(HuntStatsTest, OffAndOnSwitchTheLootLinesInTheCommandColour) {
    EXPECT_EQ(Command("loot OFF"), std::vector<std::string>{"Kill loot messages: OFF"});
    EXPECT_EQ(LastColour(), 0xFFFFAAAAu);
    EXPECT_EQ(g_HuntStatsCharacter.m_byLootLinesOff, 1);
    EXPECT_EQ(Command("loot on"), std::vector<std::string>{"Kill loot messages: ON"});
    EXPECT_EQ(g_HuntStatsCharacter.m_byLootLinesOff, 0);
    // An unknown argument is still the command's business: it shows the usage line and returns 1.
    EXPECT_EQ(Command("loot what"),
              std::vector<std::string>{"loot: statistics  loot reset: clear  loot off / on: loot messages"});
    EXPECT_EQ(OnLootCommand(m_pScene, nullptr), 0);
}

TEST_F(HuntStatsTest, ResetClearsAndRestartsKeepingTheLootLinesChoice) {
    Loot(0, 100);
    g_HuntStatsCharacter.m_byLootLinesOff = 1;
    // The start tick must move to the present, 20000, so the time and the rates count from the
    // reset on.
    fieldtest::g_uWindowTicks = 20000;
    EXPECT_EQ(Command("loot reset"), std::vector<std::string>{"Hunting statistics cleared"});
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 0);
    EXPECT_EQ(g_HuntStatsCharacter.m_dwStartTick, 20000u);
    // The owner is filled in at once by the reset, without waiting for the next event.
    EXPECT_STREQ(g_HuntStatsCharacter.m_szOwnerName, "Hunter");
    EXPECT_EQ(g_HuntStatsCharacter.m_byLootLinesOff, 1);
}

TEST_F(HuntStatsTest, TheStatisticsWithinTheFirstMinuteShowDashRates) {
    Loot(0, 1000);
    HuntStatsAddKill(2, 5000);
    // The first event set the start to 5000, so 59,999 ms have passed: the time is cut to 59
    // seconds and the rates are still dashes.
    fieldtest::g_uWindowTicks = 5000 + 59999;
    EXPECT_EQ(Command("loot"),
              (std::vector<std::string>{"[Hunting stats] online 0:00:59", "Kills 2", "Exp 5,000 (- per hour)",
                                        "Gold 1,000 (- per hour)", "Items 0"}));
}

TEST_F(HuntStatsTest, TheStatisticsListTheFiveLargestTalliesAndTheLostItems) {
    for (int16_t nCode = 1; nCode <= 6; ++nCode) {
        std::snprintf(g_aItemDefs[nCode].m_szName, sizeof(g_aItemDefs[nCode].m_szName), "Item%d", nCode);
        // The amounts are 1, 2, 200, 4, 5 and 6, together 218. Code 3 gets the largest one, so the
        // listing must sort by amount and not by code, and Item1 drops out as the sixth.
        Loot(1, 0, nCode, nCode == 3 ? 200 : nCode);
    }
    Loot(2, 0, kGem, 4);
    Loot(0, 2000);
    // 3,723 seconds are 1 h, 2 min and 3 s. The gold rate is 2000 * 3600 / 3723, about 1933.9, and
    // is cut to 1,933.
    fieldtest::g_uWindowTicks = 5000 + 3723000; // 1:02:03
    const std::vector<std::string> v = Command("loot");
    EXPECT_EQ(v, (std::vector<std::string>{"[Hunting stats] online 1:02:03", "Kills 0", "Exp 0 (0 per hour)",
                                           "Gold 2,000 (1,933 per hour)", "Items 218", "  Item3 x200", "  Item6 x6",
                                           "  Item5 x5", "  Item4 x4", "  Item2 x2", "Lost (bag full) 4"}));
}

// The panel.
class HuntStatsPanel : public HuntStatsTest {
protected:
    // The panel is active when the button bar is shown and the mode is not 0. With both set here,
    // the first UpdateHuntStatsWindow call of a test starts the panel's statistics and shows the
    // window.
    void SetUp() override {
        HuntStatsTest::SetUp();
        m_pBar = Add(new SPanel(-1, 0, 0, 120, 28, 0xFF000000, 4), 66817);
        m_pScene->m_pHudButtonBar = m_pBar;
        m_pSystem->SetPosition(200, 500);
        m_pScene->BuildHuntStatsWindow();
        ASSERT_NE(m_pScene->m_pHuntStatsWindow, nullptr);
        g_MacroCc.m_nMode = 1;
    }
    SFlatWindow* Panel() { return m_pScene->m_pHuntStatsWindow; }
    // Counts the rows by their labels alone; the value texts beside them are not looked at.
    int ShownRows() {
        int n = 0;
        for (int i = 0; i < kHuntStatsRows; ++i) {
            n += m_pScene->m_apHuntStatsLabels[i]->IsVisible() != 0 ? 1 : 0;
        }
        return n;
    }

    SPanel* m_pBar = nullptr;
};

TEST_F(HuntStatsPanel, IsBuiltHiddenWithEightRows) {
    m_pScene->m_pHuntStatsWindow->SetVisible(0);
    EXPECT_EQ(Find(kHuntStatsWindowId), Panel());
    EXPECT_EQ(Panel()->m_bTakesMouse, 0);
    EXPECT_EQ(Panel()->m_dwFillColor, 0xB01E1A16u);
    EXPECT_FLOAT_EQ(Panel()->m_fTitleHeight, 18.0f);
    for (int i = 0; i < kHuntStatsRows; ++i) {
        // A label may count as visible here as long as its text is empty.
        EXPECT_FALSE(m_pScene->m_apHuntStatsLabels[i]->IsVisible() && m_pScene->m_apHuntStatsLabels[i]->GetText()[0]);
        EXPECT_EQ(m_pScene->m_apHuntStatsValues[i]->m_nAlignment, 1);
    }
}

TEST_F(HuntStatsPanel, SevenRowsWithoutLostItemsAndEightWithThem) {
    // The row height is the font height plus 3 and is not scaled, unlike the other parts of the
    // panel's height.
    const float r = float(g_nUIFontHeight + 3);
    m_pScene->UpdateHuntStatsWindow(1000);
    ASSERT_EQ(g_HuntStatsPanel.m_byActive, 1);
    ASSERT_TRUE(Panel()->IsVisible());
    EXPECT_EQ(ShownRows(), 7);
    const float fSevenHeight = Panel()->m_fHeight;
    // From top to bottom: a margin of 2, the title of 18, seven rows and a margin of 3.
    EXPECT_FLOAT_EQ(fSevenHeight, DesignToRenderY(2) + DesignToRenderY(18) + 7 * r + DesignToRenderY(3));
    EXPECT_FLOAT_EQ(Panel()->m_fX, 200);
    // The panel sits above the system list, whose top is at 500, with a gap of 4. Its top
    // therefore depends on the number of rows.
    EXPECT_FLOAT_EQ(Panel()->m_fY, 500 - fSevenHeight - DesignToRenderY(4));
    EXPECT_EQ(Text(m_pScene->m_pHuntStatsTitle), "CC loot");
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsLabels[0]), "Time");
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[0]), "0:00:00");
    // No time has passed since the start, so a rate row shows the dash.
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[3]), "-");

    Loot(2, 0, kGem, 3);
    Loot(0, 1000);
    // Two times are at work: this clock gives the time hunted, while the argument of the update
    // decides when a refresh is due. Both have to advance for the new values to appear.
    fieldtest::g_uWindowTicks += 60000;
    m_pScene->UpdateHuntStatsWindow(2000);
    EXPECT_EQ(ShownRows(), 8);
    EXPECT_FLOAT_EQ(Panel()->m_fHeight - fSevenHeight, r);
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsLabels[7]), "Lost");
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[7]), "3");
    EXPECT_EQ(m_pScene->m_apHuntStatsValues[7]->m_aLabels[0].m_dwTextColor, 0xFFFF8A7Au);
    // 1000 gold in exactly 60,000 ms is the first moment with a rate: 1000 * 60 = 60,000.
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[5]), "60,000");
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[0]), "0:01:00");
}

TEST_F(HuntStatsPanel, ASystemListNearTheTopPutsThePanelAtYZero) {
    // With the list at 40 there is no room for seven rows above it, so the position would be
    // negative and is held at 0.
    m_pSystem->SetPosition(10, 40);
    m_pScene->UpdateHuntStatsWindow(1000);
    EXPECT_FLOAT_EQ(Panel()->m_fY, 0);
}

TEST_F(HuntStatsPanel, ThePanelStaysInsideTheRightEdge) {
    m_pSystem->SetPosition(GetRenderWidth() - 20, 500);
    m_pScene->UpdateHuntStatsWindow(1000);
    // The panel is 140 design units wide, so this is the last position at which it fits whole.
    EXPECT_FLOAT_EQ(Panel()->m_fX, GetRenderWidth() - DesignToRenderX(140));
}

TEST_F(HuntStatsPanel, RefreshesAtMostOnceASecondWhileShown) {
    m_pScene->UpdateHuntStatsWindow(1000);
    Loot(0, 1000);
    // Only 999 ms after the last refresh, so the old text stays, although the gold is already
    // counted. At 2000 the full second has passed.
    m_pScene->UpdateHuntStatsWindow(1999);
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[4]), "0");
    m_pScene->UpdateHuntStatsWindow(2000);
    EXPECT_EQ(Text(m_pScene->m_apHuntStatsValues[4]), "1,000");
}

TEST_F(HuntStatsPanel, ChangingActivityRestartsThePanelStatistics) {
    m_pScene->UpdateHuntStatsWindow(1000);
    Loot(0, 1000);
    ASSERT_EQ(g_HuntStatsPanel.m_nGold, 1000);
    g_MacroCc.m_nMode = 0;
    fieldtest::g_uWindowTicks = 8000;
    m_pScene->UpdateHuntStatsWindow(3000);
    EXPECT_EQ(g_HuntStatsPanel.m_byActive, 0);
    // Switching off already clears the panel's totals; they are not kept until the next start.
    EXPECT_EQ(g_HuntStatsPanel.m_nGold, 0);
    EXPECT_FALSE(Panel()->IsVisible());
    g_MacroCc.m_nMode = 2;
    fieldtest::g_uWindowTicks = 9000;
    // Only 1 ms after the previous update: a change of activity takes effect at once and does not
    // wait for the refresh second. Mode 2 counts as active just as mode 1 does.
    m_pScene->UpdateHuntStatsWindow(3001);
    EXPECT_EQ(g_HuntStatsPanel.m_byActive, 1);
    EXPECT_EQ(g_HuntStatsPanel.m_dwStartTick, 9000u);
    EXPECT_TRUE(Panel()->IsVisible());
    EXPECT_EQ(g_HuntStatsCharacter.m_nGold, 1000) << "the character statistics go on";
}

// The three values after the name are the states of the button bar, the mode and the system list.
struct PanelHideCase {
    const char* szName;
    bool bBarShown;
    int32_t nMode;
    bool bListShown;
};
class HuntStatsPanelHidden : public HuntStatsPanel, public ::testing::WithParamInterface<PanelHideCase> {};
TEST_P(HuntStatsPanelHidden, HidesWhenInactiveOrWithoutAShownSystemList) {
    // The panel is shown first, so the later check sees a change and not a panel that never
    // appeared.
    m_pScene->UpdateHuntStatsWindow(1000);
    ASSERT_TRUE(Panel()->IsVisible());
    m_pBar->SetVisible(GetParam().bBarShown ? 1 : 0);
    g_MacroCc.m_nMode = GetParam().nMode;
    m_pSystem->SetVisible(GetParam().bListShown ? 1 : 0);
    m_pScene->UpdateHuntStatsWindow(5000);
    EXPECT_FALSE(Panel()->IsVisible());
}
// Each row breaks one condition and leaves the other two met, so each must be enough to hide the
// panel.
const PanelHideCase kHidden[] = {
    {"BarHidden", false, 1, true},
    {"ModeZero", true, 0, true},
    {"SystemListHidden", true, 1, false},
};
INSTANTIATE_TEST_SUITE_P(States, HuntStatsPanelHidden, ::testing::ValuesIn(kHidden),
                         [](const auto& info) { return std::string(info.param.szName); });

// This uses the plain fixture, which does not build the panel window. The update must still set
// the active flag, since the counting of loot and kills for the panel depends on it.
TEST_F(HuntStatsTest, WithoutThePanelWindowTheActivityIsStillFollowed) {
    auto* pBar = Add(new SPanel(-1, 0, 0, 120, 28, 0xFF000000, 4), 66817);
    m_pScene->m_pHudButtonBar = pBar;
    g_MacroCc.m_nMode = 1;
    m_pScene->UpdateHuntStatsWindow(1000);
    EXPECT_EQ(g_HuntStatsPanel.m_byActive, 1);
}

} // namespace
