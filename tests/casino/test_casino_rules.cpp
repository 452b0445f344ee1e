// The rules window: each table's lines from its kept settings, the 16-line cap, long lines, data texts
// used as formats, the window's title, lines and buttons.
#include <ostream>
#include <string>
#include <vector>

#include "casino/casino_rules.h"
#include "casino_window_fixture.h"
#include "ui/s_control_container.h"

namespace {

using casinotest::CasinoWindowTest;

// Fills rule settings by hand, has the game code turn them into text lines, and compares the
// result with complete expected lists. The settings builders start from Limits, so kLimitLines
// closes the game's own lines in each expected list that has any, with at most a daily limit line
// after it. Later tests exercise the line buffer directly, then replace data texts and press rules
// buttons on the fixture's field scene. Those window tests read what is shown from the global
// g_CasinoRulesState, so a text or table setting has to be in place before the call that displays
// it.
std::vector<std::string> Lines(const CasinoRulesText& text) {
    return std::vector<std::string>(text.lines, text.lines + text.count);
}

// Index 1 is left at its defaults, and the expected "Cash: not available" relies on that default
// meaning not offered. The gold maximum of 1000000 needs two group commas, so it checks more than
// the thousands. roundsLeft also keeps its default, which reads as "No daily limit".
CasinoRulesSettings Limits() {
    CasinoRulesSettings s;
    s.offered[0] = 1;
    s.minimum[0] = 100;
    s.maximum[0] = 1000000;
    s.offered[2] = 1;
    s.minimum[2] = 5;
    s.maximum[2] = 50;
    return s;
}

// The names follow the currency index: 0 is Gold, 1 is Cash and 2 is Honor. A currency that is not
// offered still takes a line, so this block has a fixed height of four lines.
const std::vector<std::string> kLimitLines = {
    "Currencies and bet range (current server settings):",
    "  Gold: 100 - 1,000,000",
    "  Cash: not available",
    "  Honor: 5 - 50",
};

// The first list is taken by value, so shared constants such as kTuiTongZiHead stay unchanged and
// calls can be nested.
std::vector<std::string> Join(std::vector<std::string> v, const std::vector<std::string>& vMore) {
    v.insert(v.end(), vMore.begin(), vMore.end());
    return v;
}

struct RulesCase {
    const char* szName;
    int32_t nGame;
    CasinoRulesSettings settings;
    std::vector<std::string> vLines;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RulesCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class TableRules : public testing::TestWithParam<RulesCase> {};

// The complete list is compared, so an extra, missing or reordered line fails as well as a wrong
// one.
TEST_P(TableRules, AddTheGamesLinesWithItsSettings) {
    CasinoRulesText text;
    AddCasinoTableRules(GetParam().nGame, GetParam().settings, text);
    EXPECT_EQ(Lines(text), GetParam().vLines);
}

// With a fee of 0 the line becomes "No fee" and the threshold is not shown, although the case
// still passes 15.
CasinoRulesSettings TuiTongZi(int32_t nFee, int32_t nThreshold) {
    CasinoRulesSettings s = Limits();
    s.feePercent = nFee;
    s.feeThreshold = nThreshold;
    s.roundsLeft = 4; // Tui Tong Zi shows no daily limit whatever it is
    return s;
}

const std::vector<std::string> kTuiTongZiHead = {
    "Choose a currency and the bet, then press Deal; you play against the banker.",
    "Tiles: 1-9 dots and the white dragon; two tiles each.",
    "Dots count face value, white dragon 0.5; only the units digit counts (6+7=3).",
    "More points wins; a win pays 1:1.",
    "Equal points and the pair bonus follow the server settings.",
};

// Pays are hundredths of the bet with the stake included, so 500 reads x5.00. The first six are
// the three-of-a-kind pays from Cherry to Diamond, then come two cherries and one cherry. Returns
// are tenths of a percent: 965 reads 96.5%. A roundsLeft of 0 is a used-up limit and must read
// "0", not "No daily limit".
CasinoRulesSettings Slots() {
    CasinoRulesSettings s = Limits();
    const int32_t aPays[8] = {500, 1000, 1500, 2500, 5000, 10000, 300, 150};
    for (int i = 0; i < 8; ++i) {
        s.pays[i] = aPays[i];
    }
    s.returns[0] = 965;
    s.roundsLeft = 0;
    return s;
}

// The window shows odds without the stake, so a pay of 200 reads 1:1 and 18100 reads 180:1. The
// six fixed pays are big/small, a single number on one, two and three dice, the specific triple
// and any triple.
CasinoRulesSettings SicBo(int32_t nTripleLoses) {
    CasinoRulesSettings s = Limits();
    const int32_t aPays[6] = {200, 200, 300, 400, 18100, 3100};
    for (int i = 0; i < 6; ++i) {
        s.pays[i] = aPays[i];
    }
    // Totals 4 to 17 sit in pays[6] to pays[19]. Total 4 gets 100 x 4 + 150 = 550, which reads
    // 4.5:1 once the stake is taken off, and total 17 gets 1850, which reads 17.5:1. A pay of 0
    // reads "not offered".
    for (int t = 4; t <= 17; ++t) {
        s.pays[t + 2] = t == 10 ? 0 : 100 * t + 150; // total 10 is not offered
    }
    s.returns[0] = 972;
    s.returns[1] = 921;
    s.returns[2] = 1; // never shown
    s.returns[3] = 861;
    // A flag of 1 gives the line that big and small lose on a triple; 0 gives the line that they
    // still count.
    s.flag = nTripleLoses;
    return s;
}

// The stake is included here too: 200, 300 and 3600 read 1:1, 2:1 and 35:1 for outside bets,
// dozens and single numbers. The three returns follow the same order.
CasinoRulesSettings Roulette() {
    CasinoRulesSettings s = Limits();
    s.pays[0] = 200;
    s.pays[1] = 300;
    s.pays[2] = 3600;
    s.returns[0] = 973;
    s.returns[1] = 973;
    s.returns[2] = 973;
    s.roundsLeft = 12;
    return s;
}

// A pay of 220 is the stake plus 1.2 times the bet, which reads 6:5, and 250 reads 3:2. The value
// 221 also has to read 3:2, so a pay merely close to 220 does not get the 6:5 text.
CasinoRulesSettings Blackjack(int32_t nPay, int32_t nSoft17) {
    CasinoRulesSettings s = Limits();
    s.blackjackPay = nPay;
    s.flag = nSoft17;
    s.returns[0] = 995;
    return s;
}

// Just the pay odds and the soft 17 verb vary between the blackjack cases. The last line is "No
// daily limit" because Blackjack leaves roundsLeft at its default.
std::vector<std::string> BlackjackLines(const char* szPays, const char* szSoft17) {
    return Join({"Beat the dealer: get closer to 21 without going over.",
                 "A is 1 or 11, J/Q/K are 10. A win pays 1:1, a tie returns the bet.",
                 std::string("Blackjack (21 with the first two cards) pays ") + szPays + ".",
                 "Hit: one more card. Stand: stop. Double: twice the bet, one card only.",
                 std::string("The dealer draws to 17 and ") + szSoft17 + " on a soft 17.",
                 "No action for a while (server setting) stands automatically.", "Return 99.5%"},
                Join(kLimitLines, {"No daily limit"}));
}

// Pads the left column of the slot machine's pay table to 32 characters. "  Three Cherry x5.00"
// has 20, so it takes 12 spaces; the Bell, 7 and two-cherries cells have 19, 16 and 24 and take
// 13, 16 and 8. Changing a name or the number of digits in a pay changes the padding that is
// needed.
const std::string kPad12(12, ' ');

// The function at the end turns szName into part of the test's name, so names have to be unique
// here and use letters and digits without spaces. The last three cases pass filled limits and
// still expect an empty list, which shows that even the currency block is left out for those game
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Games, TableRules,
    testing::Values(
        // The threshold is in half points: 15 reads 7.5.
        RulesCase{"TuiTongZiFee", 0, TuiTongZi(5, 15),
                  Join(Join(kTuiTongZiHead, {"Fee 5%: taken from a win with 7.5 points or more"}), kLimitLines)},
        RulesCase{"TuiTongZiEvenThreshold", 0, TuiTongZi(1, 16),
                  Join(Join(kTuiTongZiHead, {"Fee 1%: taken from a win with 8.0 points or more"}), kLimitLines)},
        RulesCase{"TuiTongZiNoFee", 0, TuiTongZi(0, 15), Join(Join(kTuiTongZiHead, {"No fee"}), kLimitLines)},
        RulesCase{"SlotMachine", 1, Slots(),
                  Join({"Choose a currency and the bet per spin, then press Spin.",
                        "Three of a kind pays (bet x, stake included):",
                        "  Three Cherry x5.00" + kPad12 + "Three Lemon x10.00",
                        "  Three Bell x15.00" + std::string(13, ' ') + "Three BAR x25.00",
                        "  Three 7 x50.00" + std::string(16, ' ') + "Three Diamond x100.00",
                        "  Any two cherries x3.00" + std::string(8, ' ') + "One cherry x1.50", "Return 96.5%",
                        "The bet range is per spin."},
                       Join(kLimitLines, {"Rounds left today: 0"}))},
        RulesCase{"SicBoTripleLoses", 2, SicBo(1),
                  Join({"Three dice are rolled. Pick one bet and the amount, then press Roll.",
                        "Big (11-17) / Small (4-10): 1:1", "Single number: on 1 die 1:1, 2 dice 2:1, 3 dice 3:1",
                        "Specific triple 180:1, any triple 30:1", "Total (total=odds):",
                        "  4=4.5:1   5=5.5:1   6=6.5:1   7=7.5:1   8=8.5:1   9=9.5:1   10=not offered   ",
                        "  11=11.5:1   12=12.5:1   13=13.5:1   14=14.5:1   15=15.5:1   16=16.5:1   17=17.5:1   ",
                        "Big / Small lose on a triple.", "Return: big/small 97.2%, single 92.1%, any triple 86.1%"},
                       Join(kLimitLines, {"No daily limit"}))},
        RulesCase{
            "SicBoTripleCounts", 2, SicBo(0),
            Join({"Three dice are rolled. Pick one bet and the amount, then press Roll.",
                  "Big (11-17) / Small (4-10): 1:1", "Single number: on 1 die 1:1, 2 dice 2:1, 3 dice 3:1",
                  "Specific triple 180:1, any triple 30:1", "Total (total=odds):",
                  "  4=4.5:1   5=5.5:1   6=6.5:1   7=7.5:1   8=8.5:1   9=9.5:1   10=not offered   ",
                  "  11=11.5:1   12=12.5:1   13=13.5:1   14=14.5:1   15=15.5:1   16=16.5:1   17=17.5:1   ",
                  "Big / Small still count on a triple.", "Return: big/small 97.2%, single 92.1%, any triple 86.1%"},
                 Join(kLimitLines, {"No daily limit"}))},
        RulesCase{"Roulette", 3, Roulette(),
                  Join({"European wheel 0-36. Put chips on the table, then press Spin.",
                        "Red/black, odd/even, 1-18/19-36: 1:1 (0 loses)", "Dozens 1-12 / 13-24 / 25-36: 2:1",
                        "Single number 0-36: 35:1", "Return: outside 97.3%, dozens 97.3%, numbers 97.3%",
                        "Bet several spots; minimum is per spot, maximum is the round total."},
                       Join(kLimitLines, {"Rounds left today: 12"}))},
        RulesCase{"BlackjackSixToFive", 4, Blackjack(220, 1), BlackjackLines("6:5", "hits")},
        RulesCase{"BlackjackThreeToTwo", 4, Blackjack(250, 0), BlackjackLines("3:2", "stands")},
        RulesCase{"BlackjackOtherPay", 4, Blackjack(221, 0), BlackjackLines("3:2", "stands")},
        // The baccarat, Hi-Lo and horse race tables add their own lines; out of range adds nothing.
        RulesCase{"Baccarat", 5, Limits(), {}}, RulesCase{"NoGame", 8, Limits(), {}},
        RulesCase{"NegativeGame", -1, Limits(), {}}),
    [](const testing::TestParamInfo<RulesCase>& info) { return std::string(info.param.szName); });

TEST(CasinoRulesText, KeepsSixteenLinesAndDropsTheRest) {
    CasinoRulesText text;
    for (int i = 0; i < 20; ++i) {
        text.AddLine("line %d", i);
    }
    EXPECT_EQ(text.count, 16);
    EXPECT_STREQ(text.lines[15], "line 15");
    // The other way of adding a line obeys the same cap and must not overwrite the last line kept.
    text.AddPlainLine(2428, "All results are decided by the server.");
    EXPECT_EQ(text.count, 16);
    EXPECT_STREQ(text.lines[15], "line 15");
}

TEST(CasinoRulesText, CutsALongLineAt199BytesWithoutSplittingACharacter) {
    CasinoRulesText text;
    text.AddLine("%s", std::string(250, 'a').c_str());
    EXPECT_EQ(std::string(text.lines[0]), std::string(199, 'a'));
    // A double-byte character across the cut is left out whole.
    text.AddLine("%s\xB0\xA1", std::string(198, 'b').c_str());
    // The text is 198 + 2 = 200 bytes, one too many. Cutting at 199 would keep the first byte of
    // the pair alone, so the line ends at 198.
    EXPECT_EQ(std::string(text.lines[1]), std::string(198, 'b'));
    // A plain text is never read as a format.
    text.AddLine("%s", "100% %d %s");
    EXPECT_STREQ(text.lines[2], "100% %d %s");
}

class CasinoRulesTexts : public CasinoWindowTest {};

// A replaced text is used as a format if its placeholders fit the arguments of the built-in one.
// "Left: %d" fits the rounds count and is used, while "Left: %s" would read a number as a pointer,
// so the built-in line appears instead.
TEST_F(CasinoRulesTexts, DataTextsAreFormatsOnlyWhenTheyTakeTheDefaultsArguments) {
    CasinoRulesText text;
    SetText(2425, "Left: %d");
    AppendCasinoDailyLimit(text, 3);
    SetText(2425, "Left: %s");
    AppendCasinoDailyLimit(text, 3);
    // The bet range line also falls back to its built-in text: this one asks for plain integers,
    // while the expected amounts carry group commas.
    SetText(2423, "%s=%d..%d");
    // The text for no limit takes no arguments and is copied as it stands. Read as a format, its
    // %s and %n would use arguments that were not passed.
    SetText(2426, "%s %n unlimited");
    AppendCasinoDailyLimit(text, -1);
    const int32_t aOffered[3] = {1, 0, 0};
    const int32_t aMin[3] = {1000, 0, 0};
    const int32_t aMax[3] = {2000, 0, 0};
    AppendCasinoBetLimits(text, aOffered, aMin, aMax);
    EXPECT_EQ(Lines(text),
              (std::vector<std::string>{"Left: 3", "Rounds left today: 3", "%s %n unlimited",
                                        "Currencies and bet range (current server settings):", "  Gold: 1,000 - 2,000",
                                        "  Cash: not available", "  Honor: not available"}));
}

// The window has to exist from the start but stay hidden until a rules button is pressed.
TEST_F(CasinoRulesTexts, TheWindowIsBuiltHiddenAndFixed) {
    CasinoSharedWindow* pWindow = g_CasinoRulesState.root.Get();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_EQ(pWindow->GetControlId(), kCasinoRulesWindowId);
    EXPECT_EQ(pWindow->m_bDraggable, 0);
    EXPECT_EQ(pWindow->m_bTakesMouse, 1);
    // Centred on the 1024 x 768 render size, 12 % down.
    EXPECT_FLOAT_EQ(pWindow->m_fX, 232.0f);
    // The top edge is 92.16 and is not rounded to a whole pixel.
    EXPECT_FLOAT_EQ(pWindow->m_fY, 768.0f * 0.12f);
}

// The limits are written straight into the scene's Sic Bo state, without a message, and the button
// press has to pick them up from there.
TEST_F(CasinoRulesTexts, ARulesButtonShowsTheGamesTitleAndLinesAndCloseHidesIt) {
    SicBoWindowState& sicBo = m_pField->m_SicBoWindowState;
    sicBo.enabled[1] = 1;
    sicBo.minBet[1] = 10;
    sicBo.maxBet[1] = 20;
    sicBo.roundsLeft = 2;
    // A rules button's id is 61762 plus the game number, so + 2 is Sic Bo and + 7 below is the
    // horse race.
    EXPECT_EQ(m_pField->OnCasinoRulesControl(61762 + 2), 1);
    const CasinoRulesState& s = g_CasinoRulesState;
    ASSERT_EQ(s.root->IsVisible(), 1);
    EXPECT_EQ(TextOf(s.title), "Sic Bo - Rules");
    EXPECT_EQ(ColourOf(s.title), kCasinoGold);
    EXPECT_EQ(TextOf(s.lines[0]), "Three dice are rolled. Pick one bet and the amount, then press Roll.");
    // Sic Bo's own nine lines fill 0 to 8 and the currency heading is 9, so Gold, Cash and Honor
    // are 10 to 12. The daily limit follows at 13 and the closing line at 14, which leaves one
    // slot empty.
    EXPECT_EQ(TextOf(s.lines[11]), "  Cash: 10 - 20");
    EXPECT_EQ(TextOf(s.lines[13]), "Rounds left today: 2");
    EXPECT_EQ(TextOf(s.lines[14]), "All results are decided by the server.");
    EXPECT_EQ(TextOf(s.lines[15]), "");

    // A shorter game's rules leave no line of the longer one behind.
    m_pField->OnCasinoRulesControl(61762 + 7);
    EXPECT_EQ(TextOf(s.title), "Horse Race - Rules");
    EXPECT_EQ(TextOf(s.lines[0]), "Each channel runs its own race; bet on the horse you think will win.");
    // The race's line count is not fixed here, so the closing line is searched for. The bound
    // stops one short of the end, which keeps nClosing + 1 a valid index below.
    int nClosing = 0;
    while (nClosing < kCasinoRulesLineCount - 1 &&
           TextOf(s.lines[nClosing]) != "All results are decided by the server.") {
        ++nClosing;
    }
    ASSERT_LT(nClosing, 14) << "the race's lines before its first state are fewer than Sic Bo's";
    // This slot held a Sic Bo line a moment ago, because nClosing + 1 is at most 14. An empty text
    // shows that unused lines are cleared and not just left unwritten.
    EXPECT_EQ(TextOf(s.lines[nClosing + 1]), "");

    EXPECT_EQ(m_pField->OnCasinoRulesControl(kCasinoRulesCloseId), 1);
    EXPECT_EQ(s.root->IsVisible(), 0);
}

// Both the title and the game's name are read again at each showing, even while the window is
// open. When the title's %d does not fit the name, the built-in title is used but the replaced
// name is kept.
TEST_F(CasinoRulesTexts, TheTitleTextIsAFormatWithTheGamesName) {
    SetText(2420, "Rules of %s");
    SetText(2290, "Twenty-One");
    m_pField->ShowCasinoRules(4);
    EXPECT_EQ(TextOf(g_CasinoRulesState.title), "Rules of Twenty-One");
    SetText(2420, "Rules of %d");
    m_pField->ShowCasinoRules(4);
    EXPECT_EQ(TextOf(g_CasinoRulesState.title), "Twenty-One - Rules");
}

// 61770 is the first id after the eight games' buttons. A return of 1 counts the id as taken even
// though nothing opens.
TEST_F(CasinoRulesTexts, OtherIdsAndGamesDoNothingButAreTaken) {
    for (int32_t nId : {61760, 61770, 61779}) {
        EXPECT_EQ(m_pField->OnCasinoRulesControl(nId), 1) << nId;
    }
    // The game numbers just outside 0 to 7 must leave the window hidden.
    m_pField->ShowCasinoRules(8);
    m_pField->ShowCasinoRules(-1);
    EXPECT_EQ(g_CasinoRulesState.root->IsVisible(), 0);
    // Without the window (another field scene never built it) nothing is touched.
    LeaveScene();
    EXPECT_FALSE(g_CasinoRulesState.root);
    // The global root is empty now, so both calls have to check it before they touch the window or
    // its lines.
    KXFieldScene other;
    EXPECT_EQ(other.OnCasinoRulesControl(61764), 1);
    other.ShowCasinoRules(2);
}

} // namespace
