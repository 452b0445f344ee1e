// The rules window of Tui Tong Zi, the slot machine and blackjack after each table's own open message:
// the lines show the limits, rates and flags that message brought, and a later message replaces them.
// The blackjack table's Ranking button asks for the ranking the window last showed.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "casino/blackjack.h"
#include "casino/blackjack_messages.h"
#include "casino_window_fixture.h"
#include "sampledata/sample_ttz_slot.h"

namespace {

using casinotest::CasinoWindowTest;

// Builds each table's open message as raw bytes, hands it to the scene's receive method, presses
// the table's rules button and reads the texts back from the window. This covers the path from
// message to kept settings to shown lines. The table windows are built in SetUp, before a message
// arrives, and the open message has to come before the button press. The ranking tests use the
// same fixture but look at the requests sent, with g_nGameTime set by hand to control the wait
// between two requests.
std::vector<uint8_t> BlackjackOpen(const int32_t aOpen[3], const int32_t aMin[3], const int32_t aMax[3], int32_t nPay,
                                   uint32_t dwSoft17, int32_t nReturn, int32_t nRoundsLeft) {
    // Zeroing first gives the fields that are not set below a known value.
    MsgBlackjackState m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_BlackjackState;
    for (int i = 0; i < 3; ++i) {
        m.m_adwCurrencyOpen[i] = uint32_t(aOpen[i]);
        m.m_anMinBet[i] = aMin[i];
        m.m_anMaxBet[i] = aMax[i];
    }
    m.m_nBlackjackPay = nPay;
    m.m_dwDealerHitsSoft17 = dwSoft17;
    m.m_nReturnRate = nReturn;
    m.m_nRoundsLeft = nRoundsLeft;
    std::vector<uint8_t> v(sizeof(m));
    std::memcpy(v.data(), &m, sizeof(m));
    return v;
}

// Honor is fixed at 3 to 30. Cash keeps its range of 20 to 900 even when bCash is false, so a
// closed currency has to read "not available" although the message carries limits for it.
std::vector<uint8_t> TuiTongZiOpen(int32_t nMinGold, int32_t nMaxGold, bool bCash, int32_t nFee, int32_t nThreshold) {
    sampledata::SampleTuiTongZiTable t;
    t.anOffered = {1, bCash ? 1 : 0, 1};
    t.anMinBet = {nMinGold, 20, 3};
    t.anMaxBet = {nMaxGold, 900, 30};
    t.nFeePercent = nFee;
    t.nFeeThreshold = nThreshold;
    return sampledata::BuildTuiTongZiStateMessage(t);
}

// nPayBar is the fourth payout, the one for three BARs, so 1750 reads x17.50. Cash is closed but
// still has a range, as in the Tui Tong Zi message.
std::vector<uint8_t> SlotMachineOpen(int32_t nMinGold, int32_t nMaxGold, int32_t nPayBar, int32_t nReturn,
                                     int32_t nSpinsLeft) {
    sampledata::SampleSlotMachineTable t;
    t.anOpen = {1, 0, 1};
    t.anMinBet = {nMinGold, 10, 2};
    t.anMaxBet = {nMaxGold, 1000, 40};
    t.anPayout = {500, 800, 1000, nPayBar, 2500, 5000, 250, 125};
    t.nReturnRate = nReturn;
    t.nSpinsLeft = nSpinsLeft;
    return sampledata::BuildSlotMachineStateMessage(t);
}

// Honor is the closed currency here, again with limits that must not be shown.
const int32_t kBjOpen[3] = {1, 1, 0};
const int32_t kBjMin[3] = {250, 15, 1};
const int32_t kBjMax[3] = {75000, 1500, 9};

// nGame picks both the receive method and the rules button, so the message in vOpen has to belong
// to that game.
struct TableCase {
    const char* szName;
    int32_t nGame;
    std::vector<uint8_t> vOpen;
    // Lines the window must show, in this order (other lines may stand between them).
    std::vector<std::string> vLines;
    // Lines it must not show.
    std::vector<std::string> vAbsent;
};
// Prints the case name in a failure instead of a dump of the message bytes.
void PrintTo(const TableCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class RulesTables : public CasinoWindowTest {
protected:
    // The base SetUp goes first because m_pField is used right after it.
    void SetUp() override {
        CasinoWindowTest::SetUp();
        m_pField->BuildTuiTongZiWindow();
        m_pField->BuildSlotMachineWindow();
        m_pField->BuildBlackjackWindow();
    }
    // Any number other than 0 or 1 goes to the blackjack handler. A case for another table needs
    // its own branch here, or its bytes would be read as a blackjack message.
    int32_t Open(int32_t nGame, const std::vector<uint8_t>& v) {
        switch (nGame) {
        case 0:
            return m_pField->OnReceiveTuiTongZiOpen(v.data());
        case 1:
            return m_pField->OnReceiveSlotMachineOpen(v.data());
        default:
            return m_pField->OnReceiveBlackjackOpen(v.data());
        }
    }
    // Empty slots are skipped, so an index in the result need not be the line's slot in the
    // window; the order is kept.
    std::vector<std::string> WindowLines() const {
        std::vector<std::string> v;
        for (SText* p : g_CasinoRulesState.lines) {
            if (p != nullptr && p->GetText()[0] != '\0') {
                v.push_back(p->GetText());
            }
        }
        return v;
    }
    // Whether vWanted stands in vHave in its order.
    static testing::AssertionResult InOrder(const std::vector<std::string>& vHave,
                                            const std::vector<std::string>& vWanted) {
        // The search goes on from the last match and does not turn back. With {A, B} shown and {B,
        // A} wanted, B is found at the end and A is then reported missing.
        auto it = vHave.begin();
        for (const std::string& str : vWanted) {
            it = std::find(it, vHave.end(), str);
            if (it == vHave.end()) {
                // The failure text lists the lines that were searched, since a bare false would
                // not tell a wrong value from a wrong order.
                std::string strAll;
                for (const std::string& s : vHave) {
                    strAll += "\n  [" + s + "]";
                }
                return testing::AssertionFailure() << "missing [" << str << "] in order; the window shows:" << strAll;
            }
            // Stepping past the match means that a line wanted twice has to be shown twice.
            ++it;
        }
        return testing::AssertionSuccess();
    }
};

// RulesTables already brings in the GoogleTest base class, so just the parameter interface is
// added; TestWithParam would bring in that base a second time.
class RulesAfterOpen : public RulesTables, public testing::WithParamInterface<TableCase> {};

TEST_P(RulesAfterOpen, TheRulesWindowShowsTheTablesOwnSettings) {
    const TableCase& c = GetParam();
    // These are ASSERTs because the line checks mean nothing if the message was refused or the
    // window stayed hidden.
    ASSERT_EQ(Open(c.nGame, c.vOpen), 1);
    ASSERT_EQ(m_pField->OnCasinoRulesControl(61762 + c.nGame), 1);
    ASSERT_EQ(g_CasinoRulesState.root->IsVisible(), 1);
    const std::vector<std::string> vHave = WindowLines();
    EXPECT_TRUE(InOrder(vHave, c.vLines));
    // Absent lines are compared as whole lines, so a longer line that merely contains the text
    // does not count.
    for (const std::string& str : c.vAbsent) {
        EXPECT_EQ(std::find(vHave.begin(), vHave.end(), str), vHave.end()) << str;
    }
}

const std::string kRange = "Currencies and bet range (current server settings):";

// The numbers differ from the fixed ones in the other rules tests where it matters, so a built-in
// value would be noticed. A threshold of 17 half points reads 8.5, a return of 942 reads 94.2%,
// and a roundsLeft of -1 reads "No daily limit". Lines that do not depend on the message are
// mostly left out of the lists.
INSTANTIATE_TEST_SUITE_P(
    Tables, RulesAfterOpen,
    testing::Values(
        TableCase{"TuiTongZi",
                  0,
                  TuiTongZiOpen(300, 1234567, false, 4, 17),
                  {"Fee 4%: taken from a win with 8.5 points or more", kRange, "  Gold: 300 - 1,234,567",
                   "  Cash: not available", "  Honor: 3 - 30"},
                  // Tui Tong Zi has no daily limit line.
                  {"No daily limit"}},
        TableCase{"TuiTongZiNoFee",
                  0,
                  TuiTongZiOpen(100, 5000, true, 0, 15),
                  {"No fee", kRange, "  Gold: 100 - 5,000", "  Cash: 20 - 900"},
                  {}},
        TableCase{"SlotMachine",
                  1,
                  SlotMachineOpen(50, 20000, 1750, 942, 7),
                  {"  Three Bell x10.00" + std::string(13, ' ') + "Three BAR x17.50", "Return 94.2%", kRange,
                   "  Gold: 50 - 20,000", "  Cash: not available", "  Honor: 2 - 40", "Rounds left today: 7"},
                  {}},
        TableCase{"SlotMachineNoDailyLimit",
                  1,
                  SlotMachineOpen(100, 10000, 1500, 965, -1),
                  {"Return 96.5%", "  Gold: 100 - 10,000", "No daily limit"},
                  {}},
        TableCase{"Blackjack",
                  4,
                  BlackjackOpen(kBjOpen, kBjMin, kBjMax, 220, 1, 981, 3),
                  {"Blackjack (21 with the first two cards) pays 6:5.", "The dealer draws to 17 and hits on a soft 17.",
                   "Return 98.1%", kRange, "  Gold: 250 - 75,000", "  Cash: 15 - 1,500", "  Honor: not available",
                   "Rounds left today: 3"},
                  {}},
        TableCase{"BlackjackThreeToTwo",
                  4,
                  BlackjackOpen(kBjOpen, kBjMin, kBjMax, 250, 0, 995, -1),
                  {"Blackjack (21 with the first two cards) pays 3:2.",
                   "The dealer draws to 17 and stands on a soft 17.", "Return 99.5%", "No daily limit"},
                  {}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.szName); });

// The second message changes the gold range, the return and the spins left. Going from 9 to 0
// spins checks that a zero replaces the old value and is not taken as "not sent".
TEST_F(RulesTables, ALaterOpenMessageReplacesTheShownLimits) {
    ASSERT_EQ(Open(1, SlotMachineOpen(100, 2000, 1500, 965, 9)), 1);
    ASSERT_EQ(Open(1, SlotMachineOpen(400, 8000, 1500, 910, 0)), 1);
    m_pField->OnCasinoRulesControl(61762 + 1);
    const std::vector<std::string> vHave = WindowLines();
    EXPECT_TRUE(InOrder(vHave, {"Return 91.0%", "  Gold: 400 - 8,000", "Rounds left today: 0"}));
    // Finding the new range is not enough, as the old one could still stand beside it.
    EXPECT_EQ(std::find(vHave.begin(), vHave.end(), "  Gold: 100 - 2,000"), vHave.end());
}

struct RankingSent {
    int32_t nCurrency;
    int32_t nBoard;
    int32_t nPage;
    // Lets whole vectors of requests be compared in one check.
    bool operator==(const RankingSent&) const = default;
};
// Lets GoogleTest print the three numbers when such a comparison fails.
std::ostream& operator<<(std::ostream& out, const RankingSent& r) {
    return out << "{" << r.nCurrency << ", " << r.nBoard << ", " << r.nPage << "}";
}

class BlackjackRanking : public RulesTables {
protected:
    // Collects the ranking requests sent since the last read; the tests depend on an earlier
    // request not showing up again. Currency, board and page are the last three 4-byte fields of
    // the 24-byte message, at offsets 12, 16 and 20.
    std::vector<RankingSent> Sent3936() {
        std::vector<RankingSent> v;
        for (const std::vector<uint8_t>& m : SentOf(MSG_GamblingRankingRequest)) {
            EXPECT_EQ(m.size(), 24u);
            EXPECT_EQ(GetMsgId(m.data()), casinotest::kOwnId);
            v.push_back({casinotest::I32(m, 12), casinotest::I32(m, 16), casinotest::I32(m, 20)});
        }
        return v;
    }
    // The clock is set before the press because the wait is measured in game time. The control
    // returns 1 even when the wait holds the request back, so the tests have to look at what was
    // sent.
    void Click(uint32_t uAt) {
        g_nGameTime = uAt;
        EXPECT_EQ(m_pField->OnBlackjackControl(kBlackjackRankingId), 1);
    }
};

TEST_F(BlackjackRanking, AsksForTheFirstPageOfTheLastShownBoardAndCurrency) {
    // Before any reply: Gold, Top Winners.
    Click(100000);
    EXPECT_EQ(Sent3936(), (std::vector<RankingSent>{{0, 0, 0}}));
    // The window then showed Honor, Top Losers, page 3.
    EXPECT_EQ(m_pField->OnReceiveGambleRanking(casinotest::RankingReply(2, 1, 3, 6, 0).data()), 1);
    // This is just 1000 ms after the first press and passes because the reply came in between.
    // Currency and board follow that reply, but the page goes back to 0 instead of staying at 3.
    Click(101000);
    EXPECT_EQ(Sent3936(), (std::vector<RankingSent>{{2, 1, 0}}));
}

TEST_F(BlackjackRanking, AnUnansweredRequestHoldsTheButtonFor3000Ms) {
    Click(200000);
    EXPECT_EQ(Sent3936().size(), 1u);
    // The last millisecond of the wait still blocks; at exactly 3000 ms the next press goes
    // through.
    Click(200000 + 2999);
    EXPECT_TRUE(Sent3936().empty());
    Click(200000 + 3000);
    EXPECT_EQ(Sent3936().size(), 1u);
    // A reply releases the hold at once.
    EXPECT_EQ(m_pField->OnReceiveGambleRanking(casinotest::RankingReply(1, 0, 0, 1, 0).data()), 1);
    // The press at 203000 started a new wait, so this one, 1 ms later, gets through thanks to the
    // reply alone.
    Click(203001);
    EXPECT_EQ(Sent3936(), (std::vector<RankingSent>{{1, 0, 0}}));
}

// A hand in play and a pending blackjack reply must not block the ranking, which has a wait of its
// own.
TEST_F(BlackjackRanking, WorksMidHandAndLeavesTheHandAlone) {
    m_pField->m_Blackjack.m_nHandState = 1;
    m_pField->m_Blackjack.m_bAwaitingReply = 1;
    Click(300000);
    EXPECT_EQ(Sent3936().size(), 1u);
    EXPECT_EQ(m_pField->m_Blackjack.m_nHandState, 1);
    // The press must send no hand action to the server either.
    EXPECT_TRUE(SentOf(MSG_BlackjackAction).empty());
}

} // namespace
