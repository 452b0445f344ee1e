// The mob list and the drop pages: row names, the chosen record's texts and model key, 60 distinct
// items a page continuing where the last page ended, and the arrow keys.
#include "fieldtools/drop_list_fixture.h"

#include "rules/string_table.h"

namespace {

using droptest::DropListTest;
using droptest::Mob;
using droptest::MobsMessage;

// Each test starts with the window built and open, so it only has to feed records through Show,
// turn pages with Page and read the result back with Rows and Cells. Most records carry drop codes
// picked so that the grid's content tells which record the window found.
class DropListMobs : public DropListTest {
protected:
    void SetUp() override {
        DropListTest::SetUp();
        Build();
        Open();
    }
    // The announced count is taken from the vector, so the message claims exactly the records it
    // holds.
    void Show(const std::vector<DropListMob>& v) { Receive(MobsMessage(int32_t(v.size()), v)); }
    void Page(int32_t nId) { EXPECT_EQ(Event(nId), 1); }
    // Gives consecutive codes, so Codes(1, 64) is 1 to 64 and a code is its slot number plus one.
    // Start at 1 or higher, because a zero code stands for an empty slot.
    static std::vector<int16_t> Codes(int16_t nFirst, int nCount) {
        std::vector<int16_t> v;
        for (int i = 0; i < nCount; ++i) {
            v.push_back(int16_t(nFirst + i));
        }
        return v;
    }
    // A code's place in the vector is its slot in the record, zeros included, which lets a test
    // lay out gaps and repeats exactly. The vector must not be longer than m_aDrops; the tests
    // pass at most 64 codes.
    static DropListMob WithDrops(const char* szName, const std::vector<int16_t>& vCodes) {
        DropListMob m = Mob(szName, 0);
        for (size_t i = 0; i < vCodes.size(); ++i) {
            m.m_aDrops[i].m_nItemCode = vCodes[i];
        }
        return m;
    }
};

TEST_F(DropListMobs, RowsAreNamedWithTheirLevelOnlyWhenMarked) {
    SetText(2042, "Nv.%d");
    DropListMob unmarked = Mob("Orc", 0);
    unmarked.m_abyModelKey[57] = 25; // a level without its mark is not read
    // The level 300 does not fit in one byte, so this row also shows that the level is not read
    // from a single byte.
    Show({Mob("Wolf", 25), unmarked, Mob("Golem_King", 300)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Nv.25 Wolf", "Orc", "Nv.300 Golem King"}));
    // The level is an integer, and formatting it with %s would treat it as a pointer. The window
    // therefore falls back to its own "Lv." form.
    SetText(2042, "Nv.%s");
    Show({Mob("Wolf", 25)});
    EXPECT_EQ(Rows(), std::vector<std::string>{"Lv.25 Wolf"}) << "a text whose conversion differs is not used";
}

TEST_F(DropListMobs, ARowShownWithBlanksForUnderscoresFindsItsRecord) {
    Show({Mob("Grey_Wolf", 0, {1}), Mob("Cave_Bat", 7, {2})});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Grey Wolf", "Lv.7 Cave Bat"}));
    // The row text differs from the stored name by its blanks and, in row 1, by the level in
    // front. Row 0 must still lead to item 1 and row 1 to item 2.
    for (int32_t nRow : {0, 1}) {
        SelectDropListMob(*m_pField, nRow);
        EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{nRow + 1}) << nRow;
    }
}

TEST_F(DropListMobs, ANameIsReadUpToItsFirstZeroWithinTwentyBytes) {
    DropListMob m = Mob("", 0, {7});
    // The name fills its 20 bytes without a terminator. A reader that ran on would pick up the Z
    // behind it and show 21 characters.
    std::memset(m.m_abyModelKey, 'A', 20);
    m.m_abyModelKey[20] = 'Z'; // no zero in the first 20 bytes, no level mark
    Show({m});
    EXPECT_EQ(Rows(), std::vector<std::string>{std::string(20, 'A')});
    // Finding the record again from its row has to stop at the same 20 bytes, otherwise item 7
    // would not appear.
    EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{7});
}

TEST_F(DropListMobs, ChoosingARowShowsItsTextsDropsAndModelKey) {
    // The first record's numbers equal the numbers in the text ids, so two swapped fields would
    // show at once. The second record covers a negative value.
    Show({Mob("Wolf", 0, {11, 12}, 68, 72), Mob("Bat", 4, {21}, -5, 9)});
    // The first row is chosen by the arrival of the list itself; no event has been sent yet.
    EXPECT_EQ(m_pList->GetSelectedIndex(), 0);
    EXPECT_TRUE(m_pGrid->IsVisible());
    EXPECT_EQ(TextOf(kDropListMobNameTextId), "Wolf");
    EXPECT_EQ(TextOf(kDropListNumber72TextId), " 72");
    EXPECT_EQ(TextOf(kDropListNumber68TextId), " 68");
    // The index is set by hand before the event, because the handler works from the list's
    // selected row.
    m_pList->m_nSelectedIndex = 1;
    EXPECT_EQ(Event(kDropListMobListId, 1), 1);
    EXPECT_EQ(TextOf(kDropListMobNameTextId), "Lv.4 Bat");
    EXPECT_EQ(TextOf(kDropListNumber72TextId), " 9");
    EXPECT_EQ(TextOf(kDropListNumber68TextId), " -5");
    EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{21});
    EXPECT_EQ(std::memcmp(g_aDropListModelKey, g_aDropListMobs[1].m_abyModelKey, 64), 0);
}

TEST_F(DropListMobs, SixtyFourDistinctItemsShowSixtyThenFour) {
    Show({WithDrops("Dragon", Codes(1, 64))});
    std::vector<int32_t> vFirst = Cells(m_pGrid);
    ASSERT_EQ(vFirst.size(), 60u);
    EXPECT_EQ(vFirst.front(), 1);
    EXPECT_EQ(vFirst[8], 9) << "8 to a row";
    EXPECT_EQ(vFirst.back(), 60);
    // Slots count from 0, so a page ending with code 60 ends at slot 59. The next page starts one
    // slot later, at slot 60 with code 61.
    EXPECT_EQ(g_nDropListLastSlot, 59);
    Page(kDropListNextPageId);
    EXPECT_EQ(Cells(m_pGrid), (std::vector<int32_t>{61, 62, 63, 64}));
    EXPECT_TRUE(dynamic_cast<SButton*>(Find(kDropListNextPageId))->m_bSelected);
    EXPECT_FALSE(dynamic_cast<SButton*>(Find(kDropListFirstPageId))->m_bSelected);
    Page(kDropListNextPageId);
    EXPECT_TRUE(Cells(m_pGrid).empty()) << "the walk starts past slot 63";
    Page(kDropListFirstPageId);
    EXPECT_EQ(Cells(m_pGrid).size(), 60u);
}

TEST_F(DropListMobs, ARepeatedItemIsShownOncePerPageAndEmptySlotsAreSkipped) {
    // Item 5 comes from slot 0, 6 from slot 3 and 7 from slot 7. The last slot is a position in
    // the record, so it is 7 although only three items are shown.
    Show({WithDrops("Slime", {5, 0, 5, 6, 5, 0, 6, 7})});
    EXPECT_EQ(Cells(m_pGrid), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(g_nDropListLastSlot, 7);
}

TEST_F(DropListMobs, ARepeatOnTheNextPageIsShownAgain) {
    // Sixty distinct codes fill the first page up to slot 59, which puts the repeated 1 and 2 in
    // slots 60 and 61. Repeats are looked for within one page only.
    std::vector<int16_t> v = Codes(1, 60);
    v.push_back(1);
    v.push_back(2);
    Show({WithDrops("Hydra", v)});
    Page(kDropListNextPageId);
    EXPECT_EQ(Cells(m_pGrid), (std::vector<int32_t>{1, 2}));
}

TEST_F(DropListMobs, ANameOfSixteenBytesOrMoreStartsTheNextPageAtSlotOne) {
    // The 15-byte copy never equals the name, so each showing resets the last slot.
    Show({WithDrops("ABCDEFGHIJKLMNOP", Codes(1, 64))});
    EXPECT_STREQ(g_szDropListShownMob, "ABCDEFGHIJKLMNO");
    Page(kDropListNextPageId);
    std::vector<int32_t> v = Cells(m_pGrid);
    ASSERT_EQ(v.size(), 60u);
    // With the last slot reset to 0, the next page starts at slot 0 + 1, which holds code 2, and
    // runs to code 61.
    EXPECT_EQ(v.front(), 2) << "slot 1 on";
    // A 15-byte name continues where the first page ended.
    Show({WithDrops("ABCDEFGHIJKLMNO", Codes(1, 64))});
    Page(kDropListNextPageId);
    EXPECT_EQ(Cells(m_pGrid), (std::vector<int32_t>{61, 62, 63, 64}));
}

TEST_F(DropListMobs, TwoRecordsWithOneNameShowTheFirstsDrops) {
    Show({Mob("Twin", 0, {1}), Mob("Twin", 0, {2})});
    // Row 1 is chosen, yet the record is looked up by name and the search stops at the first
    // "Twin".
    m_pList->m_nSelectedIndex = 1;
    Event(kDropListMobListId, 1);
    EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{1});
}

TEST_F(DropListMobs, ARowNoRecordMatchesShowsNothingAndClearsTheKey) {
    Show({Mob("Wolf", 0, {1})});
    ASSERT_NE(g_aDropListModelKey[0], 0);
    // The name starts at byte 0 of the model key, so the record now reads "Xolf" while the row
    // still says "Wolf". The earlier check that the byte was not zero gives the final check its
    // meaning.
    g_aDropListMobs[0].m_abyModelKey[0] = 'X';
    Event(kDropListMobListId, 0);
    EXPECT_TRUE(Cells(m_pGrid).empty());
    EXPECT_EQ(g_aDropListModelKey[0], 0);
}

TEST_F(DropListMobs, ArrowKeysMoveTheChoiceWrappingDownAndStoppingUp) {
    Show({Mob("A", 0, {1}), Mob("B", 0, {2}), Mob("C", 0, {3})});
    struct Case {
        int32_t nKey;
        int32_t nFrom;
        int32_t nAnswer;
        int32_t nTo;
        int32_t nShown;
    };
    // 0x28 is the down arrow and 0x26 the up arrow. Down from the last row 2 wraps to row 0, while
    // up from row 0 stays there and still answers 1. 0x41 is the letter A: it answers 0 and leaves
    // row 1 with its item 2.
    const Case cases[] = {
        {0x28, 0, 1, 1, 2}, {0x28, 2, 1, 0, 1}, {0x26, 2, 1, 1, 2}, {0x26, 0, 1, 0, 1}, {0x41, 1, 0, 1, 2}};
    for (const Case& c : cases) {
        // Every case sets its own starting row, so none depends on where the one before it ended.
        SelectDropListMob(*m_pField, c.nFrom);
        EXPECT_EQ(m_pField->OnDropListArrowKey(c.nKey, c.nFrom), c.nAnswer) << c.nKey << " from " << c.nFrom;
        EXPECT_EQ(m_pList->GetSelectedIndex(), c.nTo) << c.nKey << " from " << c.nFrom;
        EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{c.nShown}) << c.nKey << " from " << c.nFrom;
    }
}

TEST_F(DropListMobs, AKeyReleasedWhileTheWindowIsShownReachesTheListThroughTheScene) {
    Show({Mob("A", 0, {1}), Mob("B", 0, {2})});
    // The key enters at the scene's own handler here, which has to pass it on to the list with the
    // current row.
    EXPECT_EQ(m_pField->OnKeyUpEvent(0x28), 1);
    EXPECT_EQ(m_pList->GetSelectedIndex(), 1);
    EXPECT_EQ(Cells(m_pGrid), std::vector<int32_t>{2});
}

TEST_F(DropListMobs, TheFiltersTabEmptiesTheMobListAndTheDropGridAndClearsTheKey) {
    Show({Mob("A", 0, {1})});
    Event(kDropListFiltersTabId);
    EXPECT_EQ(m_pList->GetItemCount(), 0);
    EXPECT_TRUE(Cells(m_pGrid).empty());
    EXPECT_EQ(g_aDropListModelKey[0], 0);
    EXPECT_EQ(g_aDropListMobs.size(), 1u) << "the records stay";
}

} // namespace
