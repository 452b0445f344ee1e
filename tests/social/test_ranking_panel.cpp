// The ranking panel: rows, colours, medals and icons from the reply, the paging limits, the board and
// filter tabs, the Gambling tab, the row click, and every index of a ranking row out of range.
#include <gtest/gtest.h>

#include <climits>

#include "casino/casino_rules_messages.h"
#include "core/game_send.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/field_hud_values.h"
#include "ranking_fixture.h"
#include "social/ranking_window.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"

namespace {

using namespace socialtest;

// Drives the ranking panel from outside and checks what it shows and sends. A test hands the panel
// a server reply through Deliver, acts through Click, ShowPanel or OnControlEvent, then reads the
// widgets through St and Row and the outgoing requests through Sent or SentOf. A reply carries a
// type, page, flag bits and rows, with further arguments for the page count, refresh byte, filter
// and own position. The parameterised suites derive from the same RankingTest fixture, so each
// table entry runs on a fresh test object.
constexpr uint32_t kLight = 0xFFF2EEE6;

// Level is the default board; its button is the third one, boards[2], although its board number is
// 0. Before the first reply the page text already reads 1 of 1 and Previous is disabled.
TEST_F(RankingTest, BuildsTheHiddenWindowAndHolderOnce) {
    ASSERT_NE(St().root, nullptr);
    EXPECT_EQ(GetRankingWindow(), St().root);
    EXPECT_EQ(St().owner, m_pPanel);
    EXPECT_EQ(m_pPanel->GetControlId(), kRankPanelPanelControlId);
    EXPECT_EQ(m_pPanel->m_bTakesMouse, 0);
    EXPECT_FALSE(Visible(St().root));
    EXPECT_FALSE(Visible(m_pPanel));
    EXPECT_EQ(Find(kRankPanelWindowId), St().root);
    EXPECT_EQ(TextOf(St().pageText), "Page 1 / 1");
    EXPECT_EQ(TextOf(St().headers[6]), "Level");
    EXPECT_EQ(St().boards[2]->m_bSelected, 1);
    EXPECT_EQ(St().prev->m_bEnabled, 0);
    EXPECT_EQ(m_pPanel->OnMouseEvent(0x201, 1, 0, 0), 0);
}

// Positions run on across pages as (page - 1) x 10 + row + 1: on page 3 row 0 is 2 x 10 + 1 = 21
// and row 9 is 30. Medals, accents and the top three text colours go by this position and not by
// the row index, so a page that starts at 21 has none of them.
TEST_F(RankingTest, PageThreeNumbersItsRowsFromTwentyOneWithoutTopThreeColours) {
    Deliver(RankingReply(1320, 3, 0, RankingRows(10), 5));
    EXPECT_EQ(m_pPanel->page, 3);
    EXPECT_EQ(m_pPanel->pageCount, 5);
    EXPECT_EQ(TextOf(Row(0).position), "21");
    EXPECT_EQ(TextOf(Row(9).position), "30");
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(PanelColour(Row(r).accent), 0u) << r;
        EXPECT_EQ(PanelColour(Row(r).medal), 0u) << r;
        EXPECT_EQ(ColourOf(Row(r).name), kLight) << r;
        // Position 21 is odd: the odd-position background.
        EXPECT_EQ(PanelColour(Row(r).background), r % 2 == 0 ? 0xFF25201Au : 0xFF2A241Du) << r;
    }
    EXPECT_EQ(TextOf(St().pageText), "Page 3 / 5");
}

// Row 3 carries the player's name, so it gets the own background 0xFF3A2F20 where its even
// position 4 would otherwise give 0xFF2A241D, and an accent but no medal. Row 4, position 5, is a
// plain row with kLight text. A wanted 0 is a part that is not painted.
TEST_F(RankingTest, TopThreeGetMedalsAndTheOwnRowAnAccentOnly) {
    auto v = RankingRows(5);
    v[3].szName = "Me";
    Deliver(RankingReply(1320, 1, 0, v));
    struct Want {
        uint32_t dwBackground, dwAccent, dwText, dwMedal;
    } const want[5] = {{0xFF3D3118, 0xFFFFD24A, 0xFFFFD24A, 0xFF4A3B14},
                       {0xFF2F3338, 0xFFD5DBE3, 0xFFE4E9F0, 0xFF3A4046},
                       {0xFF3A2A1E, 0xFFD9965B, 0xFFE8A66B, 0xFF47301F},
                       {0xFF3A2F20, 0xFFB08A4A, 0xFFF0C878, 0},
                       {0xFF25201A, 0, kLight, 0}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(PanelColour(Row(r).background), want[r].dwBackground) << r;
        EXPECT_EQ(PanelColour(Row(r).accent), want[r].dwAccent) << r;
        EXPECT_EQ(ColourOf(Row(r).name), want[r].dwText) << r;
        EXPECT_EQ(ColourOf(Row(r).position), want[r].dwText) << r;
        EXPECT_EQ(PanelColour(Row(r).medal), want[r].dwMedal) << r;
    }
    EXPECT_EQ(TextOf(Row(3).name), "Me");
}

TEST_F(RankingTest, NextFollowsThePageCountOnlyWithFlagBitZero) {
    // Page 5 of 5 with the flag set: the count is binding, so a click on Next is dropped.
    Deliver(RankingReply(1320, 5, kRankPanelFlagPageCount, RankingRows(3), 5));
    EXPECT_EQ(St().next->m_bEnabled, 0);
    EXPECT_EQ(St().prev->m_bEnabled, 1);
    Click(kRankPanelNextId);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pPanel->page, 5);

    // The same page and count without the flag: the count no longer limits Next, which asks for 5
    // + 1 = 6, read at offset 12 of the request.
    Deliver(RankingReply(1320, 5, 0, RankingRows(3), 5));
    EXPECT_EQ(St().next->m_bEnabled, 1);
    Click(kRankPanelNextId);
    auto v = SentOf(1320);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 6u);
    EXPECT_EQ(TextOf(Row(0).name), "R0") << "the rows stay until the reply";
}

TEST_F(RankingTest, PreviousIsDisabledOnPageOneAndSendsNothing) {
    Deliver(RankingReply(1320, 1, 0, RankingRows(3)));
    EXPECT_EQ(St().prev->m_bEnabled, 0);
    Click(kRankPanelPrevId);
    EXPECT_TRUE(Sent().empty());
    // From page 2 the button asks for 2 - 1 = 1. The flags are 0 in both replies, so unlike the
    // limit on Next this one needs no flag.
    Deliver(RankingReply(1320, 2, 0, RankingRows(3)));
    Click(kRankPanelPrevId);
    auto v = SentOf(1320);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
}

TEST_F(RankingTest, AReplyWithoutTheRefreshByteChangesNothingUntilTheNextFill) {
    Deliver(RankingReply(1320, 1, 0, RankingRows(2)));
    // The last argument is the refresh byte, here 0. Had this reply been drawn, the page would
    // read 4 and row 5 would show R5.
    Deliver(RankingReply(1320, 4, 0, RankingRows(6), 9, 0));
    EXPECT_EQ(m_pPanel->page, 1);
    EXPECT_EQ(TextOf(Row(5).name), "");
    EXPECT_EQ(TextOf(Row(0).position), "1");
    // The record now holds the silent reply: the next fill reads it.
    m_pPanel->FillRows();
    EXPECT_EQ(TextOf(Row(5).name), "R5");
}

// A guild shows only when it has both a nonzero id and a name. Row 1 has a name but id 0, and row
// 2 has id 5 but no name; both fall back to the dash, without an emblem and with key 0 instead of
// 5.
TEST_F(RankingTest, GuildsShowTheirNameAndEmblemAndNoGuildADash) {
    auto v = RankingRows(3);
    v[0].nGuild = 0x7012;
    v[0].szGuild = "Lanterns";
    v[1].nGuild = 0;
    v[1].szGuild = "Ghost";
    v[2].nGuild = 0x5;
    v[2].szGuild = "";
    Deliver(RankingReply(1320, 1, 0, v));
    EXPECT_EQ(TextOf(Row(0).guild), "Lanterns");
    EXPECT_EQ(Row(0).emblemKey, 0x012) << "the low 12 bits";
    EXPECT_TRUE(Visible(Row(0).emblem));
    EXPECT_EQ(Row(0).emblemRequest.m_pPanel, Row(0).emblem);
    EXPECT_EQ(Row(0).emblemRequest.m_nPanelKind, 1000);
    for (int r : {1, 2}) {
        EXPECT_EQ(TextOf(Row(r).guild), "-") << r;
        EXPECT_EQ(ColourOf(Row(r).guild), 0xFF7E766Cu) << r;
        EXPECT_FALSE(Visible(Row(r).emblem)) << r;
        EXPECT_EQ(Row(r).emblemKey, 0) << r;
    }
}

// A board and flag setting with the text expected in the value column and in its header,
// headers[6].
struct ValueCase {
    const char* szName;
    int32_t nControl; // the board button pressed before the reply, 0: level
    uint8_t byFlags;
    int32_t nBonus;
    const char* szValue;
    const char* szHeader;
};

class RankingValue : public RankingTest, public testing::WithParamInterface<ValueCase> {};

// Each case delivers a reply of type 1320 for a level 150 row with the same kills and power. The
// column follows the board button pressed beforehand and not the type of the reply: after the
// kills button the row reads 4321.
TEST_P(RankingValue, ShowsTheBoardsNumber) {
    const ValueCase& c = GetParam();
    // The button comes before the reply because changing the board empties the rows.
    if (c.nControl != 0) {
        Click(c.nControl);
    }
    auto v = RankingRows(1, 150);
    v[0].nBonus = c.nBonus;
    v[0].nKills = 4321;
    v[0].nPower = 98765;
    Deliver(RankingReply(1320, 1, c.byFlags, v));
    EXPECT_EQ(TextOf(Row(0).value), c.szValue);
    EXPECT_EQ(TextOf(St().headers[6]), c.szHeader);
}

// A bonus is written only on the level board, only with its flag and only above zero: 150 and 3
// give 150+3, while 0 and -2 leave 150. The kills case sets the flag and a bonus of 3 as well and
// still shows the bare number.
INSTANTIATE_TEST_SUITE_P(
    Boards, RankingValue,
    testing::Values(ValueCase{"LevelWithBonus", 0, kRankPanelFlagLevelBonus, 3, "150+3", "Level"},
                    ValueCase{"LevelBonusZero", 0, kRankPanelFlagLevelBonus, 0, "150", "Level"},
                    ValueCase{"LevelBonusNegative", 0, kRankPanelFlagLevelBonus, -2, "150", "Level"},
                    ValueCase{"LevelWithoutFlag", 0, 0, 3, "150", "Level"},
                    ValueCase{"Kills", kRankPanelFirstBoardId, kRankPanelFlagLevelBonus, 3, "4321", "Kills"},
                    ValueCase{"Power", kRankPanelFirstBoardId + 1, 0, 3, "98765", "Power"}),
    [](const auto& info) { return std::string(info.param.szName); });

// Class, evolution and cape as a reply delivers them, with the icon entries they must select. An
// input of -1 is an out of range value, not a hidden icon.
struct IndexCase {
    const char* szName;
    int32_t nClass, nEvolution, nCape;
    int32_t nClassEntry, nEvolutionEntry, nCapeEntry; // -1: hidden
};

class RankingIndex : public RankingTest, public testing::WithParamInterface<IndexCase> {};

// The three icons are checked apart, because a bad class hides only its own icon and leaves the
// evolution and cape icons of the row showing.
TEST_P(RankingIndex, ChoosesTheIconEntriesOrHidesThem) {
    const IndexCase& c = GetParam();
    auto v = RankingRows(1);
    v[0].nClass = c.nClass;
    v[0].nEvolution = c.nEvolution;
    v[0].nCape = c.nCape;
    Deliver(RankingReply(1320, 1, 0, v));
    EXPECT_EQ(Entry(Row(0).classIcon), c.nClassEntry);
    EXPECT_EQ(Entry(Row(0).evolutionIcon), c.nEvolutionEntry);
    EXPECT_EQ(Entry(Row(0).capeIcon), c.nCapeEntry);
    EXPECT_EQ(St().rowEvolution[0], c.nEvolution) << "kept as it came for the lookup";
}

// Evolutions 1 to 4 select entry 2957 + n, so 4 gives 2961; other values count as 0 and hide that
// icon. Classes 0 to 3 have an entry, other values hide. The cape shows in each case here: 7, 8
// and anything else pick entries 30, 31 and 32 for evolutions 0 and 1, and higher evolutions use
// other entries, such as 484 for cape 7 at evolution 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, RankingIndex,
    testing::Values(
        IndexCase{"Evolution4Cape9", 3, 4, 9, 86, 2961, 492}, IndexCase{"Evolution4Cape7", 2, 4, 7, 71, 2961, 418},
        IndexCase{"Evolution3Cape8", 1, 3, 8, 35, 2960, 491}, IndexCase{"Evolution2", 0, 2, 7, 3, 2959, 484},
        IndexCase{"Evolution0ShowsACape", 0, 0, 8, 3, -1, 31}, IndexCase{"Evolution1", 0, 1, 0, 3, 2958, 32},
        IndexCase{"ClassFour", 4, 1, 7, -1, 2958, 30}, IndexCase{"ClassNegative", -1, 1, 7, -1, 2958, 30},
        IndexCase{"ClassHuge", INT_MAX, 1, 7, -1, 2958, 30}, IndexCase{"EvolutionFiveCountsAsZero", 0, 5, 7, 3, -1, 30},
        IndexCase{"EvolutionNegative", 0, -1, 8, 3, -1, 31}, IndexCase{"EvolutionMinimum", 0, INT_MIN, 9, 3, -1, 32},
        IndexCase{"CapeNegative", 0, 2, INT_MIN, 3, 2959, 486}),
    [](const auto& info) { return std::string(info.param.szName); });

struct EmptyRowCase {
    const char* szName;
    const char* szRowName;
    int32_t nLevel;
    bool bShown;
};

class RankingEmptyRow : public RankingTest, public testing::WithParamInterface<EmptyRowCase> {};

// The row under test sits between two good ones. A refused row stays blank at its own index and
// later rows do not move up, so R2 is still in row 2.
TEST_P(RankingEmptyRow, LeavesTheRowEmptyAndTheOthersShown) {
    const EmptyRowCase& c = GetParam();
    auto v = RankingRows(3);
    v[1].szName = c.szRowName;
    v[1].nLevel = c.nLevel;
    Deliver(RankingReply(1320, 1, 0, v));
    EXPECT_EQ(Visible(Row(1).hit), c.bShown);
    EXPECT_EQ(TextOf(Row(1).name), c.bShown ? std::string(c.szRowName) : "");
    EXPECT_EQ(TextOf(Row(0).name), "R0");
    EXPECT_EQ(TextOf(Row(2).name), "R2");
}

// Levels 1 to 400 are accepted, and both limits are tested from each side: 0 and 401 blank the
// row, 1 and 400 do not. An empty name blanks it even with a valid level.
INSTANTIATE_TEST_SUITE_P(
    Rows, RankingEmptyRow,
    testing::Values(EmptyRowCase{"EmptyName", "", 10, false}, EmptyRowCase{"LevelZero", "Zed", 0, false},
                    EmptyRowCase{"Level401", "Zed", 401, false}, EmptyRowCase{"LevelNegative", "Zed", -5, false},
                    EmptyRowCase{"Level1", "Zed", 1, true}, EmptyRowCase{"Level400", "Zed", 400, true},
                    // A name filling its whole field ends inside it.
                    EmptyRowCase{"SixteenBytes", "ABCDEFGHIJKLMNOP", 50, true}),
    [](const auto& info) { return std::string(info.param.szName); });

// The request holds the evolution at offset 12 and the name in a 16 byte field at offset 16. A 16
// letter name loses its last letter so that a terminating zero fits in that field.
TEST_F(RankingTest, ARowClickLooksThePlayerUpWithItsEvolutionAndNameCutToFifteen) {
    auto v = RankingRows(3);
    v[2].szName = "ABCDEFGHIJKLMNOP";
    v[2].nEvolution = 3;
    Deliver(RankingReply(1321, 2, 0, v));
    // Set directly, because a click on the board button would clear the rows and send a request of
    // its own, leaving no name to pick.
    m_pPanel->board = 1;
    Click(kRankPanelFirstRowId + 2);
    auto vSent = SentOf(MSG_CharacterLookupRequest);
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(vSent[0].size(), 32u);
    // The lookup carries kOwnId at offset 6, where the board requests carry kOwnObject.
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 6), kOwnId);
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 3u);
    EXPECT_EQ(Field(vSent[0], 16, 16), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(m_pPanel->pickedValue, 3);
    EXPECT_STREQ(m_pPanel->pickedName, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(g_CharacterLookupWindowState.rankingKind, 1);
    // Page 2, row index 2: (2 - 1) x 10 + 2 + 1 = 13, the position shown in that row.
    EXPECT_EQ(g_CharacterLookupWindowState.rankingNumber, 13);
}

// Only rows 0 and 1 are filled. The click on row 5 is dropped before anything is stored, so
// pickedName stays empty too.
TEST_F(RankingTest, AnEmptyRowClickSendsNothing) {
    Deliver(RankingReply(1320, 1, 0, RankingRows(2)));
    Click(kRankPanelFirstRowId + 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pPanel->pickedName[0], '\0');
}

// A tab's control id with the request type, board number and filter its click must lead to. Board
// numbers do not follow the ids: 62803 comes after kills and power but selects board 0.
struct TabCase {
    const char* szName;
    int32_t nControl;
    uint16_t wType;
    int32_t nBoard;
    int32_t nFilter;
};

class RankingTab : public RankingTest, public testing::WithParamInterface<TabCase> {};

// Starting from page 4 with four rows makes the jump to page 1 and the emptied rows visible.
// Paging differs: there the old rows stay up until the reply.
TEST_P(RankingTab, ClearsTheRowsAndAsksPageOneStraightThroughTheSocket) {
    const TabCase& c = GetParam();
    Deliver(RankingReply(1320, 4, kRankPanelFlagFilters, RankingRows(4)));
    // Cleared first, so that a send through the paced sender would leave its type here.
    g_nLastSentType = 0;
    Click(c.nControl);
    EXPECT_EQ(m_pPanel->board, c.nBoard);
    EXPECT_EQ(m_pPanel->page, 1);
    EXPECT_EQ(m_pPanel->classFilter, c.nFilter);
    EXPECT_EQ(TextOf(Row(0).name), "");
    EXPECT_FALSE(Visible(Row(0).hit));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgType(v[0].data()), c.wType);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnObject);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    // The filter follows the page at offset 12 and makes this request 20 bytes long.
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(c.nFilter));
    EXPECT_EQ(g_nLastSentType, 0) << "not through the paced sender";
    EXPECT_EQ(St().filters[c.nFilter]->m_bSelected, 1);
}

// The filter buttons keep board 0 and its type 1320. Their filter is the control id less 62805, so
// 62807 selects 2 and 62809 selects 4.
INSTANTIATE_TEST_SUITE_P(Tabs, RankingTab,
                         testing::Values(TabCase{"TopKill", 62801, 1321, 1, 0}, TabCase{"TopPower", 62802, 1328, 2, 0},
                                         TabCase{"TopLevel", 62803, 1320, 0, 0},
                                         TabCase{"FilterHero", 62807, 1320, 0, 2},
                                         TabCase{"FilterSubAscendant", 62809, 1320, 0, 4}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct FilterCase {
    const char* szName;
    uint8_t byFlags;
    int8_t nFilter;
    int32_t nTaken;
};

class RankingReplyFilter : public RankingTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(RankingReplyFilter, TakesTheFilterOnlyWhenValid) {
    const FilterCase& c = GetParam();
    // 3 is none of the expected results, so a filter left untouched cannot pass for one that was
    // taken or reset.
    m_pPanel->classFilter = 3;
    Deliver(RankingReply(1320, 1, c.byFlags, RankingRows(1), 1, 1, c.nFilter));
    EXPECT_EQ(m_pPanel->classFilter, c.nTaken);
}

// The filter counts only together with the page count flag and within its range. 5, -1 and a 2
// without the flag all end as 0 instead of keeping the old 3.
INSTANTIATE_TEST_SUITE_P(Replies, RankingReplyFilter,
                         testing::Values(FilterCase{"Valid", kRankPanelFlagPageCount, 4, 4},
                                         FilterCase{"AboveFour", kRankPanelFlagPageCount, 5, 0},
                                         FilterCase{"Negative", kRankPanelFlagPageCount, -1, 0},
                                         FilterCase{"WithoutBitZero", 0, 2, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The flag decides whether there is a line at all; with it, position 0 means the player is not
// ranked. The third reply has position 7 but no flag, and it must wipe the text left by the one
// before.
TEST_F(RankingTest, TheOwnLineFollowsFlagBitThree) {
    Deliver(RankingReply(1320, 1, kRankPanelFlagOwnLine, RankingRows(1), 1, 1, 0, 7, 1234));
    EXPECT_EQ(TextOf(St().ownLine), "You: No. 7 / 1234");
    EXPECT_EQ(ColourOf(St().ownLine), 0xFFF0C878u);
    Deliver(RankingReply(1320, 1, kRankPanelFlagOwnLine, RankingRows(1), 1, 1, 0, 0, 1234));
    EXPECT_EQ(TextOf(St().ownLine), "You: not on this list");
    Deliver(RankingReply(1320, 1, 0, RankingRows(1), 1, 1, 0, 7, 1234));
    EXPECT_EQ(TextOf(St().ownLine), "");
}

// A count of -4 is raised to 1, but the page is not lowered to fit it, hence Page 2 / 1. The
// second reply drops the flag, and the buttons already shown must hide again.
TEST_F(RankingTest, FilterButtonsShowWithFlagBitOneAndAPageCountBelowOneReadsOne) {
    Deliver(RankingReply(1320, 2, kRankPanelFlagFilters, RankingRows(1), -4));
    for (SFlatButton* p : St().filters) {
        EXPECT_TRUE(Visible(p));
    }
    EXPECT_EQ(TextOf(St().pageText), "Page 2 / 1");
    Deliver(RankingReply(1320, 2, 0, RankingRows(1), 3));
    for (SFlatButton* p : St().filters) {
        EXPECT_FALSE(Visible(p));
    }
}

// Rows are numbered from (page - 1) x 10 + 1, which would overflow 32 bits for INT_MAX and give -9
// for page 0. Such pages fall back to 1.
TEST_F(RankingTest, APageOutsideThePositionsRangeIsShownAsPageOne) {
    for (int32_t nPage : {0, -3, INT_MIN, INT_MAX}) {
        Deliver(RankingReply(1320, nPage, 0, RankingRows(1)));
        EXPECT_EQ(m_pPanel->page, 1) << nPage;
        EXPECT_EQ(TextOf(Row(0).position), "1") << nPage;
    }
}

TEST_F(RankingTest, TheGamblingTabDoesNothingWhileTheCasinoIsClosed) {
    // The flag is global and outlives the test, so it is put back at the end. The checks in
    // between are EXPECT, which carry on after a failure and let that line run.
    const int32_t nSaved = g_bFieldFlag4029;
    m_pPanel->ShowPanel(true, false);
    g_bFieldFlag4029 = 1;
    Click(kRankPanelGamblingId);
    EXPECT_TRUE(Visible(St().root));
    EXPECT_TRUE(Sent().empty());

    g_bFieldFlag4029 = 0;
    Click(kRankPanelGamblingId);
    EXPECT_FALSE(Visible(St().root));
    EXPECT_FALSE(Visible(m_pPanel));
    EXPECT_EQ(SentOf(MSG_GamblingRankingRequest).size(), 1u);
    g_bFieldFlag4029 = nSaved;
}

// The second argument of OnControlEvent is the event, and 0 is the click. An ignored event and an
// id past the last one still return 1, so the result does not tell whether anything was done.
TEST_F(RankingTest, CloseHidesAndOtherEventsAndIdsDoNothing) {
    m_pPanel->ShowPanel(true, false);
    EXPECT_EQ(m_pPanel->OnControlEvent(kRankPanelCloseId, 1), 1);
    EXPECT_TRUE(Visible(St().root)) << "only a click acts";
    EXPECT_EQ(m_pPanel->OnControlEvent(kRankPanelLastId + 1, 0), 1);
    EXPECT_EQ(m_pPanel->OnControlEvent(kRankPanelLastId, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Click(kRankPanelCloseId), 1);
    EXPECT_FALSE(Visible(St().root));
}

// The anchor has to be in the container before the first ShowPanel, since that call moves the
// window under the anchor's parent and sets movedInTree.
TEST_F(RankingTest, TheFirstShowMovesTheWindowBehindTheAnchorOnce) {
    auto* pAnchor = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
    pAnchor->SetControlId(6000011);
    m_pField->m_pControlContainer->AddControl(pAnchor);
    m_pPanel->ShowPanel(true, false);
    EXPECT_EQ(St().movedInTree, 1);
    EXPECT_EQ(St().root->GetParent(), pAnchor->GetParent());
    EXPECT_TRUE(Visible(St().root));
    EXPECT_TRUE(Visible(m_pPanel));
    m_pPanel->ShowPanel(false, false);
    EXPECT_FALSE(Visible(St().root));
}

// The window sits a tenth of the height down unless that leaves less than 70 below it. On a 768
// high screen the top is at 76.8 for windows up to 768 - 70 - 76.8 = 621.2 high; a taller one
// moves up, but not above 0.
TEST_F(RankingTest, PlacesTheWindowAtATenthOfTheHeightCentred) {
    m_pPanel->ShowPanel(true, false);
    const float W = GetRenderWidth(), H = GetRenderHeight();
    const float w = St().root->m_fWidth, h = St().root->m_fHeight;
    EXPECT_FLOAT_EQ(St().root->m_fX, std::max(0.0f, (W - w) / 2));
    EXPECT_FLOAT_EQ(St().root->m_fY, std::max(0.0f, std::min(H * 0.1f, H - h - 70)));
}

TEST_F(RankingTest, TheHudButtonResetsAndTogglesThePanel) {
    Deliver(RankingReply(1321, 3, kRankPanelFlagFilters, RankingRows(4)));
    // Leaves the panel on another board and request type, so that the reset on opening can be
    // seen.
    m_pPanel->board = 1;
    m_pPanel->requestType = 1321;
    m_pField->OnControlEvent(657897, 0);
    EXPECT_TRUE(Visible(St().root));
    EXPECT_EQ(m_pPanel->board, 0);
    EXPECT_EQ(m_pPanel->requestType, 1320);
    EXPECT_EQ(m_pPanel->page, 1);
    EXPECT_EQ(TextOf(Row(0).name), "");
    auto v = SentOf(1320);
    ASSERT_EQ(v.size(), 1u);
    // This request ends after the page and has no filter, so it is 16 bytes against the 20 of a
    // tab click.
    EXPECT_EQ(v[0].size(), 16u);
    m_pField->OnControlEvent(657897, 0);
    EXPECT_FALSE(Visible(St().root));
}

} // namespace
