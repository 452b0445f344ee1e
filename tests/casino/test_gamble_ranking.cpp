// The gambling ranking window: the request hold, the buttons and what they ask for, each reply's rows,
// colours, period, own line and page line, the closed ranking, and reply values out of range.
#include <climits>
#include <ostream>
#include <string>

#include "casino_window_fixture.h"
#include "ui/s_message_box.h"

namespace {

using casinotest::CasinoWindowTest;
using casinotest::PutI32;
using casinotest::PutI64;
using casinotest::RankingReply;
using casinotest::RankingRow;

// What a request asks for. The generated comparison lets a test compare a whole list of requests
// in one EXPECT_EQ.
struct Request {
    int32_t nCurrency;
    int32_t nBoard;
    int32_t nPage;
    bool operator==(const Request&) const = default;
};

// Drives the window by replies, control ids and the game clock. Its state is a global, which S()
// reads without being able to change it.
class GambleRanking : public CasinoWindowTest {
protected:
    const GambleRankingState& S() const { return g_GambleRankingState; }
    // Takes the requests sent since the last call, so a second call in a row returns an empty
    // list. Each must be 24 bytes long: currency, board and page are the three numbers at bytes
    // 12, 16 and 20.
    std::vector<Request> Requests() {
        std::vector<Request> v;
        for (const std::vector<uint8_t>& m : SentOf(MSG_GamblingRankingRequest)) {
            EXPECT_EQ(m.size(), 24u);
            EXPECT_EQ(GetMsgId(m.data()), casinotest::kOwnId);
            v.push_back({casinotest::I32(m, 12), casinotest::I32(m, 16), casinotest::I32(m, 20)});
        }
        return v;
    }
    // Also drops the requests sent so far, so what a test reads afterwards was sent after the
    // reply.
    void Receive(const std::vector<uint8_t>& v) {
        EXPECT_EQ(m_pField->OnReceiveGambleRanking(v.data()), 1);
        Requests();
    }
    void At(uint32_t uMs) { g_nGameTime = uMs; }
};

TEST_F(GambleRanking, IsBuiltHiddenAtItsPlace) {
    ASSERT_TRUE(S().root);
    EXPECT_EQ(S().root->IsVisible(), 0);
    EXPECT_EQ(S().root->GetControlId(), kGambleRankingWindowId);
    // Centred across the screen with half its width of 460 to the left: 512 - 230 = 282. The top
    // edge is at 14 percent of the height, 107.52.
    EXPECT_FLOAT_EQ(S().root->m_fX, 1024.0f / 2 - 230);
    EXPECT_FLOAT_EQ(S().root->m_fY, 768.0f * 0.14f);
    EXPECT_EQ(S().netLabels[0]->m_nAlignment, kTextAlignRight);
    EXPECT_EQ(S().rowBackgrounds[1]->m_Sprite.m_dwColor, kCasinoRowOdd);
}

struct HoldCase {
    uint32_t uSecondAt;
    bool bSent;
};
// GoogleTest finds this function by its name and prints the case with it when a test fails, in
// place of a dump of its bytes.
void PrintTo(const HoldCase& c, std::ostream* pOut) {
    *pOut << "after " << c.uSecondAt;
}

class GambleRankingHold : public GambleRanking, public testing::WithParamInterface<HoldCase> {};

// The second request asks for another list and page, yet it is held too: the hold looks at the
// time and not at what is asked. At 2999 ms it is dropped, at exactly 3000 it goes out.
TEST_P(GambleRankingHold, AnUnansweredRequestHoldsTheNextFor3000Ms) {
    At(50000);
    m_pField->SendGambleRankingRequest(1, 0, 0);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0}}));
    At(50000 + GetParam().uSecondAt);
    m_pField->SendGambleRankingRequest(2, 1, 3);
    EXPECT_EQ(Requests().size(), GetParam().bSent ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Times, GambleRankingHold,
                         testing::Values(HoldCase{0, false}, HoldCase{1000, false}, HoldCase{2999, false},
                                         HoldCase{3000, true}, HoldCase{3001, true}));

TEST_F(GambleRanking, TheHoldEndsAcrossAClockWrapAndAtOnceOnAReply) {
    At(0xFFFFF000u);
    m_pField->SendGambleRankingRequest(0, 0, 0);
    At(0xFFFFF000u + 2999u);
    m_pField->SendGambleRankingRequest(0, 0, 0);
    EXPECT_EQ(Requests().size(), 1u);
    At(0xFFFFF000u + 3000u); // wrapped past 0
    m_pField->SendGambleRankingRequest(0, 0, 0);
    EXPECT_EQ(Requests().size(), 1u);
    // The clock does not move between the last request and the next one, so only the reply can
    // have ended the hold.
    Receive(RankingReply(0, 0, 0, 1, 0));
    m_pField->SendGambleRankingRequest(0, 1, 0);
    EXPECT_EQ(Requests(), (std::vector<Request>{{0, 1, 0}}));
}

// No reply comes between the clicks, and 600 ms is well inside the hold of 3000. The one request
// keeps the shown currency 2 and changes the board to 1.
TEST_F(GambleRanking, TwoQuickClicksOnTopLosersSendOneRequest) {
    Receive(RankingReply(2, 0, 0, 1, 0));
    At(200000);
    m_pField->OnGambleRankingControl(61257);
    At(200600);
    m_pField->OnGambleRankingControl(61257);
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 1, 0}}));
}

// A button's id, the requests it should cause, empty if it sends nothing, and whether the window
// is still open afterwards.
struct ButtonCase {
    int32_t nId;
    std::vector<Request> vSent;
    bool bShownAfter;
};
void PrintTo(const ButtonCase& c, std::ostream* pOut) {
    *pOut << "id " << c.nId;
}

class GambleRankingButtons : public GambleRanking, public testing::WithParamInterface<ButtonCase> {};

// A currency button keeps the board and a board button keeps the currency, and both go back to
// page 0. Previous and next move from page 2 to 1 and 3. Of the ids listed, 61262 alone closes the
// window, and 61250, 61254 and 61299 do nothing.
TEST_P(GambleRankingButtons, EachButtonAsksForItsPage) {
    // Shown: Cash, Top Losers, page 2 of 5.
    Receive(RankingReply(1, 1, 2, 5, 3));
    EXPECT_EQ(m_pField->OnGambleRankingControl(GetParam().nId), 1);
    EXPECT_EQ(Requests(), GetParam().vSent);
    EXPECT_EQ(S().root->IsVisible(), GetParam().bShownAfter ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ids, GambleRankingButtons,
                         testing::Values(ButtonCase{61251, {{0, 1, 0}}, true}, ButtonCase{61253, {{2, 1, 0}}, true},
                                         ButtonCase{61256, {{1, 0, 0}}, true}, ButtonCase{61257, {{1, 1, 0}}, true},
                                         ButtonCase{61260, {{1, 1, 1}}, true}, ButtonCase{61261, {{1, 1, 3}}, true},
                                         ButtonCase{61290, {{1, 1, 0}}, true}, ButtonCase{61291, {{1, 1, 0}}, true},
                                         ButtonCase{61262, {}, false}, ButtonCase{61250, {}, true},
                                         ButtonCase{61254, {}, true}, ButtonCase{61299, {}, true}));

// Selecting a tab must also release the others of its group, so one unselected button is checked
// in each.
TEST_F(GambleRanking, AReplyOpensTheWindowWithItsTabsSelected) {
    std::vector<uint8_t> v = RankingReply(2, 1, 0, 1, 0);
    Receive(v);
    EXPECT_EQ(S().root->IsVisible(), 1);
    EXPECT_EQ(S().currencyButtons[2]->m_bSelected, 1);
    EXPECT_EQ(S().currencyButtons[0]->m_bSelected, 0);
    EXPECT_EQ(S().boardButtons[1]->m_bSelected, 1);
    EXPECT_EQ(S().boardButtons[0]->m_bSelected, 0);
}

TEST_F(GambleRanking, RowsShowPlaceNameNetAndRoundsColouredByPlaceAndBoard) {
    std::vector<uint8_t> v = RankingReply(0, 1, 0, 3, 4);
    const char* aszNames[4] = {"Alpha", "Bravo", "Charlie", "ABCDEFGHIJKLMNOP"};
    for (int r = 0; r < 4; ++r) {
        // Copies the letters without an ending zero. The fourth name fills all 16 bytes, so
        // reading it must stop at the field's length.
        std::memcpy(v.data() + RankingRow(r), aszNames[r], std::strlen(aszNames[r]));
        PutI32(v, RankingRow(r) + kRankingRowRounds, 10 * (r + 1));
        // A different loss for each row: row 3 gets -1,234,567 * 4 = -4,938,268, which would
        // reveal a net value shown in the wrong row.
        PutI64(v, RankingRow(r) + kRankingRowNet, -1234567LL * (r + 1));
    }
    // Row 4 is not in the count: its bytes are never shown.
    std::memcpy(v.data() + RankingRow(4), "Echo", 4);
    Receive(v);
    // Place and name take the colour of the place; the net column takes the colour of the board,
    // here the losers' one.
    const uint32_t aColours[4] = {kRankingFirstColour, kRankingSecondColour, kRankingThirdColour, kRankingOtherColour};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(TextOf(S().rankLabels[r]), std::to_string(r + 1));
        EXPECT_EQ(ColourOf(S().rankLabels[r]), aColours[r]);
        EXPECT_EQ(ColourOf(S().nameLabels[r]), aColours[r]);
        EXPECT_EQ(ColourOf(S().netLabels[r]), kRankingLosersColour);
        EXPECT_EQ(TextOf(S().roundsLabels[r]), std::to_string(10 * (r + 1)));
    }
    // All 16 name bytes are the name.
    EXPECT_EQ(TextOf(S().nameLabels[3]), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(TextOf(S().netLabels[0]), "-1,234,567");
    EXPECT_EQ(TextOf(S().netLabels[3]), "-4,938,268");
    EXPECT_EQ(TextOf(S().nameLabels[4]), "");
    EXPECT_EQ(TextOf(S().rankLabels[4]), "");
    // Row 9 is empty but its net label has the losers' colour as well: the colour is set for the
    // whole column, not just for filled rows.
    EXPECT_EQ(ColourOf(S().netLabels[9]), kRankingLosersColour);
    EXPECT_EQ(TextOf(S().pageLabel), "Page 1 / 3");
}

// Pages count from 0 in the message and from 1 on screen, with ten places each: page 2 starts at 2
// * 10 + 1 = 21. The first row is not the first place here, so it gets the ordinary colour.
TEST_F(GambleRanking, TheThirdPageOfTopWinnersStartsAtPlace21InWhite) {
    std::vector<uint8_t> v = RankingReply(0, 0, 2, 4, 1);
    // Nine thousand million does not fit in 32 bits, so a net value cut short on its way to the
    // label would show.
    PutI64(v, RankingRow(0) + kRankingRowNet, 9000000000LL);
    Receive(v);
    EXPECT_EQ(TextOf(S().rankLabels[0]), "21");
    EXPECT_EQ(ColourOf(S().rankLabels[0]), kRankingOtherColour);
    EXPECT_EQ(TextOf(S().netLabels[0]), "9,000,000,000");
    EXPECT_EQ(ColourOf(S().netLabels[0]), kRankingWinnersColour);
    EXPECT_EQ(TextOf(S().pageLabel), "Page 3 / 4");
}

// A page count of 0 replaces the page line with a text, and neither next nor previous has a page
// to ask for.
TEST_F(GambleRanking, NobodyOnTheListShowsNoRowsAndNextSendsNothing) {
    Receive(RankingReply(0, 0, 0, 0, 0));
    EXPECT_EQ(TextOf(S().pageLabel), "Nobody on this list yet");
    EXPECT_EQ(TextOf(S().rankLabels[0]), "");
    m_pField->OnGambleRankingControl(kGambleRankingNextId);
    m_pField->OnGambleRankingControl(kGambleRankingPrevId);
    EXPECT_TRUE(Requests().empty());
}

struct OwnCase {
    int32_t nPlace;
    int32_t nRounds;
    int64_t nNet;
    const char* szLine;
};
void PrintTo(const OwnCase& c, std::ostream* pOut) {
    *pOut << "place " << c.nPlace << " rounds " << c.nRounds;
}

class GambleRankingOwn : public GambleRanking, public testing::WithParamInterface<OwnCase> {};

// A place above 0 is named. Without one, the rounds decide: above 0 the line says "not on this
// list" and still gives net and rounds, while 0 or less means nothing was played and the net is
// ignored, as with the 77 in the last case.
TEST_P(GambleRankingOwn, TheOwnLineByPlaceAndRounds) {
    std::vector<uint8_t> v = RankingReply(0, 0, 0, 1, 0);
    PutI32(v, kRankingOwnPlace, GetParam().nPlace);
    PutI32(v, kRankingOwnRounds, GetParam().nRounds);
    PutI64(v, kRankingOwnNet, GetParam().nNet);
    Receive(v);
    EXPECT_EQ(TextOf(S().ownLabel), GetParam().szLine);
    EXPECT_EQ(ColourOf(S().ownLabel), kRankingOwnColour);
}

// INT64_MIN has no positive counterpart in 64 bits, so formatting it by simply turning the sign
// around would overflow.
INSTANTIATE_TEST_SUITE_P(
    Lines, GambleRankingOwn,
    testing::Values(OwnCase{3, 7, 5000, "You: No. 3   net 5,000   7 rounds"},
                    OwnCase{0, 12, -1234, "You: not on this list   net -1,234   12 rounds"},
                    OwnCase{-1, 1, INT64_MIN, "You: not on this list   net -9,223,372,036,854,775,808   1 rounds"},
                    OwnCase{0, 0, 0, "You: no rounds played yet"}, OwnCase{0, -4, 77, "You: no rounds played yet"}));

struct PeriodCase {
    int32_t nKind;
    int32_t nStart;
    int32_t nEnd;
    const char* szLine;
};
void PrintTo(const PeriodCase& c, std::ostream* pOut) {
    *pOut << "kind " << c.nKind << " start " << c.nStart;
}

class GambleRankingPeriod : public GambleRanking, public testing::WithParamInterface<PeriodCase> {};

// Dates are single numbers in the form year, month, day: 20261214 splits into 2026, 12 and 14, and
// a short year is filled up to four digits, as in 0099. Kind 1 is a week, and both 2 and -3 read
// as a month. Kind 0, or a start date of 0, gives "all time" whatever the other fields say.
TEST_P(GambleRankingPeriod, ThePeriodLineByKindAndDates) {
    std::vector<uint8_t> v = RankingReply(0, 0, 0, 1, 0);
    PutI32(v, kRankingPeriodKind, GetParam().nKind);
    PutI32(v, kRankingPeriodStart, GetParam().nStart);
    PutI32(v, kRankingPeriodEnd, GetParam().nEnd);
    Receive(v);
    EXPECT_EQ(TextOf(S().periodLabel), GetParam().szLine);
}

INSTANTIATE_TEST_SUITE_P(Periods, GambleRankingPeriod,
                         testing::Values(PeriodCase{1, 20261214, 20261220, "This week: 2026/12/14 - 2026/12/20"},
                                         PeriodCase{2, 20261201, 20261231, "This month: 2026/12/01 - 2026/12/31"},
                                         PeriodCase{-3, 990105, 990131, "This month: 0099/01/05 - 0099/01/31"},
                                         PeriodCase{1, 0, 20261220, "Period: all time"},
                                         PeriodCase{0, 20261214, 20261220, "Period: all time"}));

TEST_F(GambleRanking, AClosedRankingHidesTheWindowWithANotice) {
    Receive(RankingReply(0, 0, 0, 1, 0));
    // This reply names currency 2 and three rows, so the check that the currency is still 0 shows
    // that the closed mark was acted on before those fields.
    std::vector<uint8_t> v = RankingReply(2, 1, 0, 1, 3);
    PutI32(v, kRankingClosed, 1);
    m_pField->SendGambleRankingRequest(2, 1, 0);
    // Takes the request just sent off the list, so the count at the end covers only the request
    // after the closed reply.
    Requests();
    Receive(v);
    EXPECT_EQ(S().root->IsVisible(), 0);
    EXPECT_EQ(scenetest::NoticeText(*m_pField), "The gambling ranking is not open right now");
    EXPECT_EQ(m_pField->m_pMessagePanel->IsVisible(), 1);
    // Nothing else of the message is read, and the reply ends the hold.
    EXPECT_EQ(S().currency, 0);
    m_pField->SendGambleRankingRequest(0, 0, 0);
    EXPECT_EQ(Requests().size(), 1u);
}

// The first numbers are what the reply claims, the later ones what the window should make of them;
// nFilledRows can be lower than nRows because the window has ten rows.
struct RangeCase {
    const char* szName;
    int32_t nCurrency;
    int32_t nBoard;
    int32_t nPage;
    int32_t nRows;
    int32_t nShownCurrency;
    int32_t nShownBoard;
    const char* szFirstRank;
    int nFilledRows;
};
void PrintTo(const RangeCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class GambleRankingRange : public GambleRanking, public testing::WithParamInterface<RangeCase> {};

// A currency or board out of range becomes 0 and not the nearest valid value: currency 3 selects
// button 0. Rows are cut to the range 0 to 10. The page is taken as sent, since it only feeds the
// place numbers.
TEST_P(GambleRankingRange, ValuesOutOfRangeAreShownSafely) {
    const RangeCase& c = GetParam();
    std::vector<uint8_t> v = RankingReply(c.nCurrency, c.nBoard, c.nPage, INT_MAX, c.nRows);
    for (int r = 0; r < 10; ++r) {
        // All ten rows carry a name whatever the count says, so a row shown beyond the count would
        // be noticed.
        std::memset(v.data() + RankingRow(r), 'x', 16);
    }
    Receive(v);
    EXPECT_EQ(S().currency, c.nShownCurrency);
    EXPECT_EQ(S().board, c.nShownBoard);
    EXPECT_EQ(S().currencyButtons[c.nShownCurrency]->m_bSelected, 1);
    EXPECT_EQ(TextOf(S().rankLabels[0]), c.szFirstRank);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(TextOf(S().nameLabels[r]), r < c.nFilledRows ? std::string(16, 'x') : "") << r;
    }
    // After a bad reply the buttons must not send its currency back; each request that goes out
    // has to name one of 0 to 2.
    m_pField->OnGambleRankingControl(kGambleRankingNextId);
    m_pField->OnGambleRankingControl(kGambleRankingPrevId);
    for (const Request& r : Requests()) {
        EXPECT_GE(r.nCurrency, 0);
        EXPECT_LE(r.nCurrency, 2);
    }
}

// The place is worked out in more than 32 bits: INT_MAX * 10 + 1 = 21474836471. Page -3 gives -3 *
// 10 + 1 = -29.
INSTANTIATE_TEST_SUITE_P(Replies, GambleRankingRange,
                         testing::Values(RangeCase{"CurrencyAbove", 3, 0, 0, 2, 0, 0, "1", 2},
                                         RangeCase{"CurrencyBelow", -1, 2, 0, 2, 0, 0, "1", 2},
                                         RangeCase{"BoardOne", 1, 1, 0, 2, 1, 1, "1", 2},
                                         RangeCase{"RowsAboveTen", 0, 0, 0, 99, 0, 0, "1", 10},
                                         RangeCase{"NegativeRows", 0, 0, 0, -2, 0, 0, "", 0},
                                         RangeCase{"LargestPage", 0, 0, INT_MAX, 1, 0, 0, "21474836471", 1},
                                         RangeCase{"NegativePage", 0, 0, -3, 1, 0, 0, "-29", 1}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.szName); });

// The hold belongs to sending and works without the window: of two requests in a row one goes out,
// and the reply frees the next although there is nothing to show it in.
TEST_F(GambleRanking, WithoutTheWindowAReplyOnlyEndsTheHold) {
    LeaveScene();
    KXFieldScene other;
    other.SendGambleRankingRequest(0, 0, 0);
    other.SendGambleRankingRequest(0, 0, 0);
    EXPECT_EQ(Requests().size(), 1u);
    const std::vector<uint8_t> v = RankingReply(0, 0, 0, 1, 1);
    EXPECT_EQ(other.OnReceiveGambleRanking(v.data()), 1);
    // The click is answered with 1 but sends nothing. A request from it would appear in the list
    // below and hold back the one expected there.
    EXPECT_EQ(other.OnGambleRankingControl(61251), 1);
    other.SendGambleRankingRequest(1, 0, 0);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0}}));
}

} // namespace
