// The doll ranking window: one request per press, the reply taken only at 444 bytes while awaited, the
// rows and colours, the own line, and the entry count out of range.
#include <gtest/gtest.h>

#include <climits>

#include "mercenaries/mercenary_window_seams.h"
#include "ranking_fixture.h"
#include "rules/screen_projection.h"
#include "ui/s_flat_window.h"

namespace {

using namespace socialtest;

// Expected colours by use: kGreen for the own row and the own line, kGold for a shiny count above
// zero and for exactly 10 lines, kGrey for a shiny count of zero and the not-ranked line, kCell
// for any other number of lines.
constexpr uint32_t kGreen = 0xFF8CD46A, kGold = 0xFFF0C878, kGrey = 0xFFA89F92, kCell = 0xFFE0E0E0;

class DollRanking : public RankingTest {
protected:
    // Returns a reference to the global state, so every read after a reply or a reset sees the
    // present values.
    DollRankingWindowState& D() { return g_DollRankingWindowState; }
    std::string Cell(int r, int k) { return TextOf(D().cells[r][k]); }
    uint32_t CellColour(int r, int k) { return ColourOf(D().cells[r][k]); }
    // Goes through OnPacketEvent like a message from the server, so the dispatch is tested too.
    // The result must be 1 for ignored replies as well, because the size and no-request tests also
    // use this helper.
    void Reply(Message m) { EXPECT_EQ(m_pField->OnPacketEvent(0, m.Bytes().data()), 1); }
};

TEST_F(DollRanking, BuildsHiddenWithItsTexts) {
    ASSERT_NE(D().window, nullptr);
    EXPECT_EQ(Find(kDollRankingWindowId), D().window);
    EXPECT_FALSE(Visible(D().window));
    EXPECT_EQ(TextOf(D().title), "Doll Collection Ranking");
    EXPECT_EQ(TextOf(D().headers[0]), "#");
    EXPECT_EQ(TextOf(D().headers[4]), "Lines");
    EXPECT_EQ(GetRankingLabel(), std::string("Ranking"));
    EXPECT_FALSE(D().awaitingReply);
}

TEST_F(DollRanking, APressSendsTheRequestAndTheReplyOpensTheWindow) {
    ToggleDollRankingWindow();
    // Taking the sent messages also empties the list. That is why the check after the second press
    // can expect no request at all.
    auto v = SentOf(MSG_DollRanking);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 12u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnId);
    EXPECT_TRUE(D().awaitingReply);
    EXPECT_FALSE(Visible(D().window));

    // The first argument opens the ranking and the second is the own place. Place 2 makes row
    // index 1 the own row, whatever name it carries.
    Reply(DollReply(1, 2, {{"Ash", 40, 2, 10}, {"Me", 33, 0, 9}, {"Cid", 20, 1, 11}}));
    EXPECT_FALSE(D().awaitingReply);
    EXPECT_TRUE(Visible(D().window));
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(CellColour(0, 0), 0xFFF5C84Au);
    EXPECT_EQ(Cell(0, 1), "Ash");
    EXPECT_EQ(CellColour(0, 1), 0xFFF2EEE6u);
    EXPECT_EQ(Cell(0, 2), "40");
    EXPECT_EQ(Cell(0, 3), "2");
    EXPECT_EQ(CellColour(0, 3), kGold);
    EXPECT_EQ(Cell(0, 4), "10/10");
    // The gold is for equality with 10, not for reaching it: the rows with 9 and 11 lines below
    // keep kCell.
    EXPECT_EQ(CellColour(0, 4), kGold) << "exactly 10 lines";
    // The own row is green but for the shiny and lines cells.
    for (int k : {0, 1, 2}) {
        EXPECT_EQ(CellColour(1, k), kGreen) << k;
    }
    EXPECT_EQ(CellColour(1, 3), kGrey) << "no shiny";
    EXPECT_EQ(Cell(1, 4), "9/10");
    EXPECT_EQ(CellColour(1, 4), kCell);
    EXPECT_EQ(CellColour(2, 0), 0xFFD49060u);
    EXPECT_EQ(Cell(2, 4), "11/10");
    EXPECT_EQ(CellColour(2, 4), kCell);
    EXPECT_EQ(Cell(3, 1), "");
    // Place 2 is the one passed above. The other four numbers are not given in this test and come
    // from the reply builder.
    EXPECT_EQ(TextOf(D().ownLine), "Your place: 2 / 57    Collection 31    Shiny 4    Lines 6");
    EXPECT_EQ(ColourOf(D().ownLine), kGreen);
    const float W = GetRenderWidth(), H = GetRenderHeight();
    // The window is centred across and takes 30 percent of the spare height above it. With 300
    // pixels of spare height, for example, y is 90. The max keeps a window larger than the screen
    // at the edge 0 instead of at a negative position.
    EXPECT_FLOAT_EQ(D().window->m_fX, std::max(0.0f, (W - D().window->m_fWidth) / 2));
    EXPECT_FLOAT_EQ(D().window->m_fY, std::max(0.0f, (H - D().window->m_fHeight) * 0.3f));

    // A second press while shown hides it without asking.
    ToggleDollRankingWindow();
    EXPECT_FALSE(Visible(D().window));
    EXPECT_TRUE(SentOf(MSG_DollRanking).empty());
}

TEST_F(DollRanking, APlaceOfZeroReadsNotRankedEvenWhenOpen) {
    SendDollRankingRequest();
    // The open flag is 1 and the own place 0, so the rows are still filled while the own line
    // changes to the not-ranked text.
    Reply(DollReply(1, 0, {{"Ash"}}));
    EXPECT_EQ(TextOf(D().ownLine), "You are not ranked yet (the book needs a doll; GM characters are not listed).");
    EXPECT_EQ(ColourOf(D().ownLine), kGrey);
    EXPECT_EQ(Cell(0, 1), "Ash");
}

TEST_F(DollRanking, AClosedRankingEmptiesEveryCell) {
    SendDollRankingRequest();
    Reply(DollReply(1, 1, {{"Ash"}, {"Bo"}}));
    // The first reply has ended the wait, so a second request is needed before the closing reply
    // can be taken.
    SendDollRankingRequest();
    // The reply still carries two entries and a place. Empty cells therefore show that the closed
    // flag wins over the data, and that the rows of the first reply are cleared.
    Reply(DollReply(0, 1, {{"Ash"}, {"Bo"}}));
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(TextOf(D().ownLine), "The collection ranking is closed.");
    EXPECT_TRUE(Visible(D().window));
}

struct SizeCase {
    const char* szName;
    size_t uSize;
    bool bTaken;
};

class DollRankingSize : public DollRanking, public testing::WithParamInterface<SizeCase> {};

TEST_P(DollRankingSize, TakesOnlyExactly444Bytes) {
    SendDollRankingRequest();
    // The count has to be written out here to reach the size argument behind it.
    Reply(DollReply(1, 1, {{"Ash"}}, INT32_MIN, GetParam().uSize));
    EXPECT_EQ(Visible(D().window), GetParam().bTaken);
    EXPECT_EQ(D().awaitingReply, !GetParam().bTaken) << "a wrong size leaves the request outstanding";
}

// 443 and 445 lie directly on either side of the accepted size, and 12 bytes is as long as the
// request itself. The 2000-byte case shows that a longer message is not cut down and used.
INSTANTIATE_TEST_SUITE_P(Sizes, DollRankingSize,
                         testing::Values(SizeCase{"Exact", 444, true}, SizeCase{"OneShort", 443, false},
                                         SizeCase{"OneOver", 445, false}, SizeCase{"HeaderOnly", 12, false},
                                         SizeCase{"Large", 2000, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(DollRanking, AReplyWithoutARequestAndASecondReplyAreIgnored) {
    Reply(DollReply(1, 1, {{"Ash"}}));
    EXPECT_FALSE(Visible(D().window));
    ToggleDollRankingWindow();
    ToggleDollRankingWindow();
    // The window is still hidden after the first press, so the second press asks again instead of
    // hiding it. A request under way does not hold back another.
    EXPECT_EQ(SentOf(MSG_DollRanking).size(), 2u) << "two presses before the reply send twice";
    Reply(DollReply(1, 1, {{"Ash"}}));
    // The wait is a flag and not a counter: the first reply clears it, so this one is dropped
    // although two requests went out.
    Reply(DollReply(1, 1, {{"Other"}}));
    EXPECT_EQ(Cell(0, 1), "Ash");
}

struct CountCase {
    const char* szName;
    int32_t nCount;
    int nFilled;
};

class DollRankingCount : public DollRanking, public testing::WithParamInterface<CountCase> {};

TEST_P(DollRankingCount, FillsAtMostTwentyRows) {
    // All 20 entries are present in each case and just the count field changes, so an unfilled row
    // must come from the count and not from missing data.
    std::vector<DollEntry> v;
    for (int i = 0; i < 20; ++i) {
        v.push_back({"Doll"});
    }
    SendDollRankingRequest();
    Reply(DollReply(1, 0, v, GetParam().nCount));
    for (int r = 0; r < kDollRankingRows; ++r) {
        EXPECT_EQ(Cell(r, 1), r < GetParam().nFilled ? "Doll" : "") << r;
    }
}

// A count above 20 is cut to 20 and a negative one gives no rows. The reply itself is still taken,
// unlike a friend list with a bad count, which is dropped whole.
INSTANTIATE_TEST_SUITE_P(Counts, DollRankingCount,
                         testing::Values(CountCase{"Zero", 0, 0}, CountCase{"Three", 3, 3}, CountCase{"Twenty", 20, 20},
                                         CountCase{"TwentyOne", 21, 20}, CountCase{"Huge", INT_MAX, 20},
                                         CountCase{"Negative", -1, 0}, CountCase{"Minimum", INT_MIN + 1, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(DollRanking, ANameFillingItsFieldEndsInsideIt) {
    SendDollRankingRequest();
    // Sixteen letters leave no room for a terminator, so the reader has to stop at the field's
    // width. The 255 must not turn into a negative number.
    Reply(DollReply(1, 0, {{"ABCDEFGHIJKLMNOP", 255, 255, 255}}));
    EXPECT_EQ(Cell(0, 1), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Cell(0, 2), "255");
}

TEST_F(DollRanking, TheCloseButtonHidesAndEveryIdIsHandled) {
    SendDollRankingRequest();
    Reply(DollReply(1, 0, {}));
    EXPECT_TRUE(Visible(D().window));
    // The window's own id is reported as handled but changes nothing.
    EXPECT_EQ(m_pField->OnDollRankingControl(kDollRankingWindowId), 1);
    EXPECT_TRUE(Visible(D().window));
    EXPECT_EQ(m_pField->OnDollRankingControl(kDollRankingCloseId), 1);
    EXPECT_FALSE(Visible(D().window));
}

TEST_F(DollRanking, NothingBeforeTheWindowIsBuilt) {
    // A fresh state has no window. A press must then send nothing, and the receiver must return 1
    // even for a null message.
    g_DollRankingWindowState = DollRankingWindowState{};
    ToggleDollRankingWindow();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->OnReceiveDollRanking(nullptr), 1);
}

} // namespace
