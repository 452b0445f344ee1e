// The history window: the History buttons and tabs with the requests they send, paging, the reply's
// cells, colours, net line and page line, and reply indices out of range.
#include <climits>
#include <ostream>
#include <string>

#include "casino_window_fixture.h"

namespace {

using casinotest::CasinoWindowTest;
using casinotest::HistoryReply;
using casinotest::HistoryRow;
using casinotest::PutI32;

// Drives the history window as a player and the server would: control ids go into the field scene,
// replies built byte by byte go into OnReceiveCasinoHistory, and the tests read the texts, colours
// and flags in g_CasinoHistoryState. Opening a game, choosing a tab or turning a page sends a
// request and shows "Loading..." until a fitting reply fills the rows. This struct is one such
// request, compared as a whole. The result texts are tested apart, by calling their formatter on a
// bare row.
struct Request {
    int32_t nKind;
    int32_t nGame;
    int32_t nPage;
    bool operator==(const Request&) const = default;
};

class CasinoHistory : public CasinoWindowTest {
protected:
    const CasinoHistoryState& S() const { return g_CasinoHistoryState; }
    // Returns the history requests sent since the last call, so each call also empties the list.
    // Every message must be 24 bytes and carry the player's own id; kind, game and page follow at
    // bytes 12, 16 and 20.
    std::vector<Request> Requests() {
        std::vector<Request> v;
        for (const std::vector<uint8_t>& m : SentOf(MSG_CasinoHistoryRequest)) {
            EXPECT_EQ(m.size(), 24u);
            EXPECT_EQ(GetMsgId(m.data()), casinotest::kOwnId);
            v.push_back({casinotest::I32(m, 12), casinotest::I32(m, 16), casinotest::I32(m, 20)});
        }
        return v;
    }
    // Takes the button's game index, not the one used in requests. The opening request is dropped,
    // so a later Requests() holds only what the test itself caused.
    void Open(int32_t nGame) {
        EXPECT_EQ(m_pField->OnCasinoHistoryControl(61570 + nGame), 1);
        Requests();
    }
    // The handler returns 1 even for a reply it ignores, so the tests must look at the window to
    // see whether it was used.
    void Receive(const std::vector<uint8_t>& v) { EXPECT_EQ(m_pField->OnReceiveCasinoHistory(v.data()), 1); }
    std::string Cell(int r, int c) const { return TextOf(S().cells[r][c]); }
    std::vector<bool> TabsShown() const {
        return {S().tabs[0]->IsVisible() != 0, S().tabs[1]->IsVisible() != 0, S().tabs[2]->IsVisible() != 0};
    }
};

TEST_F(CasinoHistory, TheWindowIsBuiltHiddenWithItsStripesBeneathTheCells) {
    ASSERT_TRUE(S().root);
    EXPECT_EQ(S().root->IsVisible(), 0);
    EXPECT_EQ(S().root->GetControlId(), kCasinoHistoryWindowId);
    EXPECT_FLOAT_EQ(S().root->m_fX, 202.0f);
    EXPECT_FLOAT_EQ(S().root->m_fY, 76.8f);
    // The stripes cover the rows' area, so they must not catch the mouse.
    EXPECT_EQ(S().rowBackgrounds[0]->m_bTakesMouse, 0);
    EXPECT_EQ(S().rowBackgrounds[0]->m_Sprite.m_dwColor, kCasinoRowEven);
    EXPECT_EQ(S().rowBackgrounds[1]->m_Sprite.m_dwColor, kCasinoRowOdd);
    // Column 4 holds the net amounts, right-aligned so that their digits line up.
    EXPECT_EQ(S().cells[0][4]->m_nAlignment, kTextAlignRight);
    EXPECT_EQ(S().cells[0][3]->m_nAlignment, kTextAlignLeft);
}

// The buttons and the requests number the games differently: button 0 asks for history game 7, and
// button 7 for game 5.
struct OpenCase {
    int32_t nGame;
    int32_t nHistoryIndex;
    const char* szTitle;
    bool bRaceTab;
};
// GoogleTest finds this by argument lookup and uses it to name the case; otherwise it would print
// the struct's raw bytes.
void PrintTo(const OpenCase& c, std::ostream* pOut) {
    *pOut << "game " << c.nGame;
}

class CasinoHistoryOpen : public CasinoHistory, public testing::WithParamInterface<OpenCase> {};

TEST_P(CasinoHistoryOpen, AHistoryButtonOpensThisGameOnPageOneLoading) {
    const OpenCase& c = GetParam();
    EXPECT_EQ(m_pField->OnCasinoHistoryControl(61570 + c.nGame), 1);
    // Kind 0 asks for rounds, and pages count from 0 in messages although the label starts at 1.
    EXPECT_EQ(Requests(), (std::vector<Request>{{0, c.nHistoryIndex, 0}}));
    EXPECT_EQ(S().root->IsVisible(), 1);
    EXPECT_EQ(TextOf(S().title), c.szTitle);
    EXPECT_EQ(TextOf(S().status), "Loading...");
    EXPECT_EQ(ColourOf(S().status), kCasinoGrey);
    // The third tab lists races, so it appears only when the window is opened from the horse race.
    EXPECT_EQ(TabsShown(), (std::vector<bool>{true, true, c.bRaceTab}));
    EXPECT_EQ(S().tabs[0]->m_bSelected, 1);
    EXPECT_EQ(S().tabs[1]->m_bSelected, 0);
    EXPECT_EQ(TextOf(S().headers[0]), "Time");
    EXPECT_EQ(TextOf(S().headers[4]), "Net");
}

INSTANTIATE_TEST_SUITE_P(Games, CasinoHistoryOpen,
                         testing::Values(OpenCase{0, 7, "Tui Tong Zi - History", false},
                                         OpenCase{1, 6, "Slots - History", false},
                                         OpenCase{4, 2, "Blackjack - History", false},
                                         OpenCase{7, 5, "Horse Race - History", true}));

TEST_F(CasinoHistory, TabsChooseTheFilterAndTheRaceTabAsksForRaces) {
    Open(7);
    m_pField->OnCasinoHistoryControl(61563);
    // A game of -1 asks for the rounds of all games.
    EXPECT_EQ(Requests(), (std::vector<Request>{{0, -1, 0}}));
    EXPECT_EQ(S().tabs[1]->m_bSelected, 1);
    m_pField->OnCasinoHistoryControl(61564);
    // Kind 1 asks for races, which belong to no chosen game, so the game stays -1.
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, -1, 0}}));
    EXPECT_EQ(S().tabs[2]->m_bSelected, 1);
    EXPECT_EQ(TextOf(S().headers[0]), "Race");
    EXPECT_EQ(TextOf(S().headers[2]), "Finish (1st 2nd 3rd)");
    // Opening again starts over on this game's first page.
    Open(7);
    EXPECT_EQ(S().filter, 0);
    EXPECT_EQ(TextOf(S().headers[0]), "Time");
}

// A total of 0 still counts as one page, so the label never reads "Page 1 / 0".
TEST_F(CasinoHistory, NoRecordsShowsOnePageWithBothPageButtonsOff) {
    Open(2);
    Receive(HistoryReply(0, 0, 0, 0));
    EXPECT_EQ(TextOf(S().status), "No records yet.");
    EXPECT_EQ(TextOf(S().pageLabel), "Page 1 / 1");
    EXPECT_EQ(S().prevButton->m_bEnabled, 0);
    EXPECT_EQ(S().nextButton->m_bEnabled, 0);
    EXPECT_EQ(TextOf(S().net), "Today's net: 0");
    // The ids are sent straight to the handler, past the disabled buttons, so the handler itself
    // has to refuse the step.
    m_pField->OnCasinoHistoryControl(kCasinoHistoryNextId);
    m_pField->OnCasinoHistoryControl(kCasinoHistoryPrevId);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CasinoHistory, PagesStepOnlyWithinThePagesThereAre) {
    Open(2);
    // The arguments are the kind, page, total records and rows in this reply: 25 records at ten to
    // a page make 3 pages, and page 1 is labelled 2.
    Receive(HistoryReply(0, 1, 25, 10));
    EXPECT_EQ(TextOf(S().pageLabel), "Page 2 / 3");
    EXPECT_EQ(TextOf(S().status), "");
    m_pField->OnCasinoHistoryControl(kCasinoHistoryNextId);
    // Button 2 is game 0 in the requests, so the middle value is 0 here.
    EXPECT_EQ(Requests(), (std::vector<Request>{{0, 0, 2}}));
    Receive(HistoryReply(0, 2, 25, 5));
    EXPECT_EQ(TextOf(S().pageLabel), "Page 3 / 3");
    EXPECT_EQ(S().nextButton->m_bEnabled, 0);
    EXPECT_EQ(S().prevButton->m_bEnabled, 1);
    m_pField->OnCasinoHistoryControl(kCasinoHistoryNextId);
    EXPECT_TRUE(Requests().empty());
    m_pField->OnCasinoHistoryControl(kCasinoHistoryPrevId);
    EXPECT_EQ(Requests(), (std::vector<Request>{{0, 0, 1}}));
    // The cells of the rows past the reply's count were cleared while loading.
    EXPECT_EQ(Cell(7, 4), "");
}

struct NetCase {
    int32_t nNet;
    const char* szText;
    uint32_t dwColour;
};
void PrintTo(const NetCase& c, std::ostream* pOut) {
    *pOut << "net " << c.nNet;
}

class CasinoHistoryNet : public CasinoHistory, public testing::WithParamInterface<NetCase> {};

TEST_P(CasinoHistoryNet, ARoundsNetIsSignedAndColouredByItsSign) {
    Open(4);
    std::vector<uint8_t> v = HistoryReply(0, 0, 1, 1);
    PutI32(v, HistoryRow(0) + kHistoryRowGame, 2);
    PutI32(v, HistoryRow(0) + kHistoryRowCurrency, 1);
    PutI32(v, HistoryRow(0) + kHistoryRowBet, 25000);
    PutI32(v, HistoryRow(0) + kHistoryRowNet, GetParam().nNet);
    // For blackjack the first two details are the player's and the dealer's totals.
    PutI32(v, HistoryRow(0) + kHistoryRowDetails, 20);
    PutI32(v, HistoryRow(0) + kHistoryRowDetails + 4, 22);
    Receive(v);
    EXPECT_EQ(Cell(0, 1), "Blackjack");
    EXPECT_EQ(ColourOf(S().cells[0][1]), kCasinoGameNameColour);
    EXPECT_EQ(Cell(0, 2), "25,000 Cash");
    EXPECT_EQ(Cell(0, 3), "You 20 : Dealer 22");
    EXPECT_EQ(Cell(0, 4), GetParam().szText);
    EXPECT_EQ(ColourOf(S().cells[0][4]), GetParam().dwColour);
}

// INT_MIN has no positive counterpart in 32 bits, so its digits have to be taken in a wider type.
// Zero gets no sign and a grey of its own.
INSTANTIATE_TEST_SUITE_P(Nets, CasinoHistoryNet,
                         testing::Values(NetCase{0, "0", kCasinoGrey}, NetCase{-300, "-300", kCasinoRed},
                                         NetCase{1500, "+1,500", kCasinoGold},
                                         NetCase{INT_MIN, "-2,147,483,648", kCasinoRed}));

// The reply holds one 4-byte net for each currency, so + 8 is the third, Honor. Cash stays at 0
// and is left out, and each entry ends in three spaces, the last one included.
TEST_F(CasinoHistory, TodaysNetListsTheCurrenciesThatMoved) {
    Open(0);
    std::vector<uint8_t> v = HistoryReply(0, 0, 3, 0);
    PutI32(v, kCasinoHistoryNetToday, 500);
    PutI32(v, kCasinoHistoryNetToday + 8, -20);
    Receive(v);
    EXPECT_EQ(TextOf(S().net), "Today's net: Gold +500   Honor -20   ");
    EXPECT_EQ(ColourOf(S().net), kCasinoValue);
}

struct RaceCase {
    int32_t nPays;
    int32_t nPool;
    const char* szPays;
};
void PrintTo(const RaceCase& c, std::ostream* pOut) {
    *pOut << "pays " << c.nPays << " pool " << c.nPool;
}

class CasinoHistoryRace : public CasinoHistory, public testing::WithParamInterface<RaceCase> {};

TEST_P(CasinoHistoryRace, ARaceRowShowsItsFinishPoolAndPayOut) {
    Open(7);
    m_pField->OnCasinoHistoryControl(61564);
    std::vector<uint8_t> v = HistoryReply(1, 0, 1, 1);
    PutI32(v, HistoryRow(0) + kRaceRowNumber, 118);
    PutI32(v, HistoryRow(0) + kRaceRowPool, GetParam().nPool);
    // Horses are stored from 0 and shown from 1, so 3, 0, 5 reads "4  1  6".
    PutI32(v, HistoryRow(0) + kRaceRowPlaced, 3);
    PutI32(v, HistoryRow(0) + kRaceRowPlaced + 4, 0);
    PutI32(v, HistoryRow(0) + kRaceRowPlaced + 8, 5);
    PutI32(v, HistoryRow(0) + kRaceRowPays, GetParam().nPays);
    PutI32(v, kCasinoHistoryNetToday, 999); // never shown on races
    Receive(v);
    EXPECT_EQ(Cell(0, 0), "Race 118");
    EXPECT_EQ(ColourOf(S().cells[0][0]), kCasinoGold);
    EXPECT_EQ(Cell(0, 2), "4  1  6");
    EXPECT_EQ(Cell(0, 4), GetParam().szPays);
    EXPECT_EQ(ColourOf(S().cells[0][4]), kCasinoGreen);
    EXPECT_EQ(TextOf(S().net), "");
}

// The payout is in thousandths and is cut, not rounded, to two decimals: 2350 is x2.35 and 1005 is
// x1.00. Without a payout, an empty pool shows a dash, while a pool with money in it was refunded.
INSTANTIATE_TEST_SUITE_P(Races, CasinoHistoryRace,
                         testing::Values(RaceCase{2350, 5000, "x2.35"}, RaceCase{1005, 5000, "x1.00"},
                                         RaceCase{0, 0, "-"}, RaceCase{0, 100, "Refunded"},
                                         RaceCase{-5, 100, "Refunded"}));

// A late reply may arrive after the player has changed tabs or closed the window. Its kind must
// match the view on screen and the window must be visible; otherwise the status stays at
// "Loading..." and no rows are filled.
TEST_F(CasinoHistory, AReplyOfTheOtherViewOrToAHiddenWindowIsIgnored) {
    Open(7);
    Receive(HistoryReply(1, 0, 0, 0));
    EXPECT_EQ(TextOf(S().status), "Loading...");
    m_pField->OnCasinoHistoryControl(61564);
    Receive(HistoryReply(0, 0, 0, 0));
    EXPECT_EQ(TextOf(S().status), "Loading...");
    m_pField->OnCasinoHistoryControl(kCasinoHistoryCloseId);
    EXPECT_EQ(S().root->IsVisible(), 0);
    Receive(HistoryReply(1, 0, 0, 0));
    EXPECT_EQ(TextOf(S().status), "Loading...");
}

struct RangeCase {
    const char* szName;
    int32_t nPage;
    int32_t nTotal;
    int32_t nRows;
    const char* szPage;
    int nFilledRows;
};
void PrintTo(const RangeCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class CasinoHistoryRange : public CasinoHistory, public testing::WithParamInterface<RangeCase> {};

TEST_P(CasinoHistoryRange, RowsPagesAndTotalsOutOfRangeStayInside) {
    const RangeCase& c = GetParam();
    Open(5);
    std::vector<uint8_t> v = HistoryReply(0, c.nPage, c.nTotal, c.nRows);
    // All ten rows get a net of 1 whatever count the reply claims, so a row filled beyond the
    // allowed count would show up as "+1".
    for (int r = 0; r < 10; ++r) {
        PutI32(v, HistoryRow(r) + kHistoryRowGame, 3);
        PutI32(v, HistoryRow(r) + kHistoryRowNet, 1);
    }
    Receive(v);
    EXPECT_EQ(TextOf(S().pageLabel), c.szPage);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(Cell(r, 4), r < c.nFilledRows ? "+1" : "") << r;
    }
    // The page buttons never step outside the pages.
    m_pField->OnCasinoHistoryControl(kCasinoHistoryNextId);
    m_pField->OnCasinoHistoryControl(kCasinoHistoryPrevId);
    // With a single page this list is empty; otherwise each request must name a page from 0 to the
    // last.
    for (const Request& r : Requests()) {
        EXPECT_GE(r.nPage, 0);
        EXPECT_LT(r.nPage, S().pageCount);
    }
}

// The row count is held to 0 to 10, a negative total acts as none, and the page is held to the
// pages there are, so page 40 of 25 records becomes the third. INT_MAX records round up to
// 214748365 pages; adding 9 before dividing by 10 would overflow 32 bits.
INSTANTIATE_TEST_SUITE_P(Replies, CasinoHistoryRange,
                         testing::Values(RangeCase{"RowsAboveTen", 0, 100, 11, "Page 1 / 10", 10},
                                         RangeCase{"NegativeRows", 0, 100, -1, "Page 1 / 10", 0},
                                         RangeCase{"NegativeTotal", 0, -50, 3, "Page 1 / 1", 3},
                                         RangeCase{"PageBeyondTheLast", 40, 25, 2, "Page 3 / 3", 2},
                                         RangeCase{"NegativePage", -7, 25, 2, "Page 1 / 3", 2},
                                         RangeCase{"LargestPage", INT_MAX, INT_MAX, 1, "Page 214748365 / 214748365", 1},
                                         RangeCase{"SmallestPage", INT_MIN, INT_MAX, 1, "Page 1 / 214748365", 1}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.szName); });

struct ResultCase {
    const char* szName;
    int32_t nGame;
    int32_t aDetails[8];
    const char* szResult;
};
void PrintTo(const ResultCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class CasinoHistoryResult : public testing::TestWithParam<ResultCase> {};

TEST_P(CasinoHistoryResult, EachGameNamesItsOutcomeFromItsDetails) {
    // A bare row with only its game and eight details set; the formatter needs no window or scene.
    uint8_t aRow[64] = {};
    SetMsgU32(aRow, kHistoryRowGame, static_cast<uint32_t>(GetParam().nGame));
    for (int i = 0; i < 8; ++i) {
        SetMsgU32(aRow, kHistoryRowDetails + 4 * size_t(i), static_cast<uint32_t>(GetParam().aDetails[i]));
    }
    char szOut[64];
    FormatCasinoHistoryResult(aRow, szOut, sizeof(szOut));
    EXPECT_STREQ(szOut, GetParam().szResult);
}

// Each game reads its own details: Sic Bo takes the third to fifth, baccarat the second and third.
// Horses are numbered from 1, so INT_MAX wraps to the lowest value in the text, and a fourth
// detail of 1 means refunded. Symbols outside the list show as Cherry. Tui Tong Zi points are in
// halves, so 15 reads 7.5. A game outside 0 to 7 gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Games, CasinoHistoryResult,
    testing::Values(ResultCase{"SicBo", 0, {9, 9, 1, 4, 6}, "Dice 1-4-6"},
                    ResultCase{"Roulette", 1, {17, 3}, "No. 17 (3 spots)"},
                    ResultCase{"Blackjack", 2, {21, 19}, "You 21 : Dealer 19"},
                    ResultCase{"Baccarat", 3, {9, 8, 6}, "Player 8 : Banker 6"},
                    ResultCase{"HiLoWrong", 4, {2, 5}, "Wrong after 5 right"},
                    ResultCase{"HiLoCollected", 4, {1, 5}, "Collected after 5 right"},
                    ResultCase{"HorseRaceWon", 5, {2, 2, 0, 0}, "Horse 3, winner 3"},
                    ResultCase{"HorseRaceRefunded", 5, {2, 4, 0, 1}, "Horse 3, refunded"},
                    ResultCase{"HorseRaceLargest", 5, {INT_MAX, 0, 0, 0}, "Horse -2147483648, winner 1"},
                    ResultCase{"Slots", 6, {5, 0, 4}, "Diamond Cherry 7"},
                    ResultCase{"SlotsUnknownSymbols", 6, {6, -1, 3}, "Cherry Cherry BAR"},
                    ResultCase{"TuiTongZi", 7, {0, 0, 0, 0, 15, 8}, "Player 7.5 : Banker 4.0"},
                    ResultCase{"NoGame", 8, {1, 2, 3}, ""}, ResultCase{"NegativeGame", -1, {1, 2, 3}, ""}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.szName); });

TEST_F(CasinoHistory, OtherIdsAreTakenAndNothingHappensWithoutTheWindow) {
    // 61569 and 61578 lie just outside the eight History buttons, 61570 to 61577. The handler
    // still returns 1 for these ids, but opens nothing and sends nothing.
    for (int32_t nId : {61560, 61567, 61569, 61578, 61579}) {
        EXPECT_EQ(m_pField->OnCasinoHistoryControl(nId), 1) << nId;
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(S().root->IsVisible(), 0);
    // After leaving, the new scene has no history window built, so the button, the request and the
    // reply must each cope without its controls.
    LeaveScene();
    KXFieldScene other;
    EXPECT_EQ(other.OnCasinoHistoryControl(61570), 1);
    other.SendCasinoHistoryRequest();
    const std::vector<uint8_t> v = HistoryReply(0, 0, 1, 1);
    EXPECT_EQ(other.OnReceiveCasinoHistory(v.data()), 1);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
