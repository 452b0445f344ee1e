// The item grid's cell bookkeeping: placing, both free-cell searches, footprints at the edges, the item
// cap, gap closing, taking and picking.
#include <gtest/gtest.h>

#include <vector>

#include "grid_test_support.h"

namespace {

using gridtest::GridTest;

constexpr int kSmall = 101;  // 1 x 1
constexpr int kSquare = 105; // 2 x 2

class GridCellsTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        // Code 100 + v gets footprint value v, and FootprintTest's table gives the sizes: 101 is
        // one column by two rows, 103 one by four, 105 two by two.
        for (int v = 0; v <= 7; ++v) {
            DefineItem(100 + v, v);
        }
    }
    // A bag-page grid: 6 rows by 5 columns of 35 design units.
    std::unique_ptr<SGridControl> MakeBag(int nRows = 6, int nColumns = 5) {
        return std::make_unique<SGridControl>(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns),
                                              35.0f * float(nRows), 0);
    }
    // Returns a copy of the map, so a comparison is not affected by later changes to the grid.
    // Cells are stored row by row: with 5 columns, column 4 of row 5 is index 5 * 5 + 4 = 29.
    static std::vector<int32_t> Map(const SGridControl& rGrid) { return rGrid.m_vCellMap; }
};

// The square covers columns 0 and 1 of rows 0 and 1. FindFreeCell goes down column 0 first and
// stops at row 2; AutoPlaceItem goes along row 0 first and stops at column 2. Callers can't swap
// one for the other.
TEST_F(GridCellsTest, ColumnFirstSearchAndRowFirstAutoPlaceDiffer) {
    auto pGrid = MakeBag();
    const ItemSlot square = Slot(kSquare);
    ASSERT_EQ(pGrid->AddItem(&square, 0, 0), 1);
    EXPECT_EQ(pGrid->FindFreeCell(1, 1), (GridCell{0, 2}));
    SGridControlItem* pSmall = MakeItem(Slot(kSmall));
    EXPECT_EQ(pGrid->AutoPlaceItem(pSmall), (GridCell{2, 0}));
    EXPECT_EQ(pSmall->GetOwnerGrid(), pGrid.get());
    EXPECT_EQ(pGrid->m_nItemCount, 2);
}

TEST_F(GridCellsTest, BlockTallerThanTheGridFitsNowhere) {
    auto pGrid = MakeBag(3, 5);
    EXPECT_EQ(pGrid->FindFreeCell(1, 4), (GridCell{-1, -1}));
    SGridControlItem* pTall = MakeItem(Slot(103)); // 1 x 4
    EXPECT_EQ(pGrid->AutoPlaceItem(pTall), (GridCell{-1, -1}));
    EXPECT_EQ(pGrid->m_nItemCount, 0);
    // A refused item was not taken over by the grid, so the test must delete it.
    delete pTall;
}

struct FootprintCase {
    int nValue;
    int nColumns;
    int nRows;
};

class FootprintTest : public GridCellsTest, public testing::WithParamInterface<FootprintCase> {};

// The footprint is read when the item is made, so DefineItem has to come before MakeItem. The same
// item is then placed twice: first overhanging the grid's corner, then fully inside.
TEST_P(FootprintTest, FootprintFromAbilityAndItsCellsAtTheLastCell) {
    const FootprintCase& c = GetParam();
    DefineItem(120, c.nValue);
    auto pGrid = MakeBag();
    SGridControlItem* pItem = MakeItem(Slot(120));
    EXPECT_EQ(pItem->m_nCellColumns, c.nColumns);
    EXPECT_EQ(pItem->m_nCellRows, c.nRows);
    // Placed at the bottom-right cell: only the one cell inside the grid is written, nothing past it.
    ASSERT_EQ(pGrid->PlaceItem(pItem, 4, 5), 1);
    // PlaceItem accepts an item that overhangs the grid and clips what it writes: even a 2 x 4
    // item marks just index 29 of the 30 cells.
    std::vector<int32_t> vExpected(30, 0);
    vExpected[29] = 1;
    EXPECT_EQ(Map(*pGrid), vExpected);
    // At the origin the whole footprint is covered.
    SGridControlItem* pTaken = pGrid->TakeItemAt(4, 5);
    ASSERT_EQ(pTaken, pItem);
    // Taking the item must clear the same clipped cells, or the map would keep a cell covered by
    // nothing.
    EXPECT_EQ(Map(*pGrid), std::vector<int32_t>(30, 0));
    ASSERT_EQ(pGrid->PlaceItem(pItem, 0, 0), 1);
    int nCovered = 0;
    for (int32_t r = 0; r < 6; ++r) {
        for (int32_t cl = 0; cl < 5; ++cl) {
            const bool bIn = cl < c.nColumns && r < c.nRows;
            EXPECT_EQ(pGrid->GetCell(cl, r), bIn ? 1 : 0) << cl << "," << r;
            nCovered += pGrid->GetCell(cl, r);
        }
    }
    // Covered cells hold 1, so their sum is the covered area, for example 2 * 4 = 8 for value 7.
    EXPECT_EQ(nCovered, c.nColumns * c.nRows);
    // Column first: below the item when a second one fits there, else in the next free column.
    const GridCell expected = 2 * c.nRows <= 6 ? GridCell{0, c.nRows} : GridCell{c.nColumns, 0};
    // Three rows fit twice into six, so value 6 gives cell (0, 3). Four rows do not, so value 7
    // gives (2, 0), the first column to the right of the item.
    EXPECT_EQ(pGrid->FindFreeCell(c.nColumns, c.nRows), expected);
}

// Values 0 to 3 are one column wide and value + 1 rows high; 4 to 7 are two columns wide and value
// - 3 rows high. The values just outside that range, 8 and -1, fall back to a single cell.
INSTANTIATE_TEST_SUITE_P(AllValues, FootprintTest,
                         testing::Values(FootprintCase{0, 1, 1}, FootprintCase{1, 1, 2}, FootprintCase{2, 1, 3},
                                         FootprintCase{3, 1, 4}, FootprintCase{4, 2, 1}, FootprintCase{5, 2, 2},
                                         FootprintCase{6, 2, 3}, FootprintCase{7, 2, 4}, FootprintCase{8, 1, 1},
                                         FootprintCase{-1, 1, 1}));

struct FreeCase {
    int nColumn;
    int nRow;
    int nWidth;
    int nHeight;
    int nExpected;
};

class AreCellsFreeTest : public GridCellsTest, public testing::WithParamInterface<FreeCase> {};

// The item at (2, 2) is the one obstacle, so each refusal comes either from a covered cell or from
// the grid's border.
TEST_P(AreCellsFreeTest, BlocksAgainstTheEdgesAndACoveredCell) {
    const FreeCase& c = GetParam();
    auto pGrid = MakeBag();
    const ItemSlot small = Slot(kSmall);
    ASSERT_EQ(pGrid->AddItem(&small, 2, 2), 1);
    EXPECT_EQ(pGrid->AreCellsFree(pGrid->GetCellMap(), c.nColumn, c.nRow, c.nWidth, c.nHeight), c.nExpected);
}

// The block at (3, 4) ends exactly in the last column and row and is free. At (4, 4) a width of 2
// would need column 5, and at (3, 5) a height of 2 would need row 6, so both fail. The block at
// (1, 1) reaches the covered cell (2, 2), and a negative column is refused.
INSTANTIATE_TEST_SUITE_P(Table, AreCellsFreeTest,
                         testing::Values(FreeCase{0, 0, 2, 2, 1}, FreeCase{3, 4, 2, 2, 1}, FreeCase{4, 4, 2, 1, 0},
                                         FreeCase{3, 5, 2, 2, 0}, FreeCase{1, 1, 2, 2, 0}, FreeCase{2, 2, 1, 1, 0},
                                         FreeCase{3, 2, 1, 1, 1}, FreeCase{-1, 0, 1, 1, 0}));

TEST_F(GridCellsTest, NullMapHasNoFreeCells) {
    auto pGrid = MakeBag();
    EXPECT_EQ(pGrid->AreCellsFree(nullptr, 0, 0, 1, 1), 0);
}

TEST_F(GridCellsTest, The129thItemIsRefusedAndLeavesNothingBehind) {
    auto pGrid = MakeBag(16, 16);
    // Fills rows 0 to 7 of a 16 x 16 grid with 8 * 16 = 128 items. Cell (0, 9) stays free, so the
    // refusals below come from the item cap and not from a lack of room.
    for (int i = 0; i < kGridMaxItems; ++i) {
        ItemSlot s = Slot(kSmall);
        ASSERT_EQ(pGrid->AddItem(&s, i % 16, i / 16), 1) << i;
    }
    ItemSlot s = Slot(kSmall);
    EXPECT_EQ(pGrid->AddItem(&s, 0, 9), 0);
    EXPECT_EQ(pGrid->m_nItemCount, kGridMaxItems);
    // The cap has to be checked before the map is written; otherwise a refused item would leave
    // its cells marked.
    EXPECT_EQ(pGrid->GetCell(0, 9), 0);
    SGridControlItem* pExtra = MakeItem(Slot(kSmall));
    EXPECT_EQ(pGrid->PlaceItem(pExtra, 0, 9), 0);
    // The refused item got no owner, so it still belongs to the test, which deletes it.
    EXPECT_EQ(pExtra->GetOwnerGrid(), nullptr);
    delete pExtra;
    EXPECT_EQ(pGrid->PlaceItem(nullptr, 0, 9), 0);
}

// The item list must stay without gaps and in order, because m_nItemCount tells how many leading
// entries are in use. Taking index 1 moves entries 2 and 3 down by one and sets the last one to
// null.
TEST_F(GridCellsTest, TakingClosesTheGapInOrder) {
    auto pGrid = MakeBag();
    SGridControlItem* ap[4];
    for (int i = 0; i < 4; ++i) {
        ap[i] = MakeItem(Slot(kSmall));
        ASSERT_EQ(pGrid->PlaceItem(ap[i], i, 0), 1);
    }
    EXPECT_EQ(pGrid->TakeItemAt(1, 0), ap[1]);
    ASSERT_EQ(pGrid->m_nItemCount, 3);
    EXPECT_EQ(pGrid->m_apItems[0], ap[0]);
    EXPECT_EQ(pGrid->m_apItems[1], ap[2]);
    EXPECT_EQ(pGrid->m_apItems[2], ap[3]);
    EXPECT_EQ(pGrid->m_apItems[3], nullptr);
    EXPECT_EQ(pGrid->GetCell(1, 0), 0);
    // The list moves but the map does not: the item now at index 1 still covers column 2.
    EXPECT_EQ(pGrid->GetCell(2, 0), 1);
    EXPECT_EQ(pGrid->TakeItemAt(1, 0), nullptr);
    // A taken item passes to the caller, which must delete it; the three others stay with the
    // grid.
    delete ap[1];
}

struct TakeCase {
    const char* szName;
    bool bOrigin; // TakeItemWithOrigin rather than TakeItemAt
    int nColumn;
    int nRow;
    bool bTaken;
};

class TakeTest : public GridCellsTest, public testing::WithParamInterface<TakeCase> {};

// TakeItemAt accepts any cell the item covers, while TakeItemWithOrigin wants its top-left cell.
// The square at (1, 1) covers columns and rows 1 to 2, so (2, 2) works for the first and not for
// the second.
TEST_P(TakeTest, CoveredCellOrOrigin) {
    const TakeCase& c = GetParam();
    auto pGrid = MakeBag();
    SGridControlItem* pItem = MakeItem(Slot(kSquare));
    ASSERT_EQ(pGrid->PlaceItem(pItem, 1, 1), 1);
    SGridControlItem* pTaken =
        c.bOrigin ? pGrid->TakeItemWithOrigin(c.nColumn, c.nRow) : pGrid->TakeItemAt(c.nColumn, c.nRow);
    EXPECT_EQ(pTaken, c.bTaken ? pItem : nullptr);
    EXPECT_EQ(pGrid->m_nItemCount, c.bTaken ? 0 : 1);
    // The corner opposite the origin is checked, so clearing just the origin cell would not pass.
    EXPECT_EQ(pGrid->GetCell(2, 2), c.bTaken ? 0 : 1);
    // When nothing was taken the pointer is null, and deleting null does nothing.
    delete pTaken;
}

INSTANTIATE_TEST_SUITE_P(Table, TakeTest,
                         testing::Values(TakeCase{"covered", false, 2, 2, true}, TakeCase{"beside", false, 3, 1, false},
                                         TakeCase{"origin", true, 1, 1, true},
                                         TakeCase{"covered_not_origin", true, 2, 2, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct PickCase {
    const char* szName;
    uint32_t nSlotMask;
    int32_t nKind;
    bool bHighlight;
    int nColumn;
    int nRow;
    int nExpected; // index of the item returned, -1 none
};

class PickTest : public GridCellsTest, public testing::WithParamInterface<PickCase> {};

// The square is placed first and is item 0. A grid with one slot returns it for any cell, even (4,
// 5), which no item covers; a bag grid returns the item under the cell or null.
TEST_P(PickTest, ManySlotNeedsTheCellSingleSlotTakesTheFirst) {
    const PickCase& c = GetParam();
    auto pGrid = std::make_unique<SGridControl>(-1, 6, 5, 0.0f, 0.0f, 175.0f, 210.0f, c.nSlotMask);
    pGrid->m_nGridKind = c.nKind;
    SGridControlItem* pA = MakeItem(Slot(kSquare));
    SGridControlItem* pB = MakeItem(Slot(kSmall));
    ASSERT_EQ(pGrid->PlaceItem(pA, 0, 0), 1);
    ASSERT_EQ(pGrid->PlaceItem(pB, 3, 3), 1);
    SGridControlItem* p =
        c.bHighlight ? pGrid->HighlightItemAt(c.nColumn, c.nRow) : pGrid->PickItemAt(c.nColumn, c.nRow);
    SGridControlItem* pExpected = c.nExpected == 0 ? pA : c.nExpected == 1 ? pB : nullptr;
    EXPECT_EQ(p, pExpected);
    // Picking and highlighting set separate flags, so the test reads the one that belongs to the
    // call it made.
    const int32_t nFlagA = c.bHighlight ? pA->IsHighlighted() : pA->m_bHovered;
    EXPECT_EQ(nFlagA, c.nExpected == 0 ? 1 : 0);
}

// A nonzero slot mask, or kind 6 or 26, makes a grid single-slot for picking. Kind 29 is split:
// PickItemAt still needs a covered cell, while HighlightItemAt takes the first item.
INSTANTIATE_TEST_SUITE_P(Table, PickTest,
                         testing::Values(PickCase{"bag_covered", 0, 0, false, 1, 1, 0},
                                         PickCase{"bag_second", 0, 0, false, 3, 3, 1},
                                         PickCase{"bag_empty_cell", 0, 0, false, 4, 5, -1},
                                         PickCase{"equipment_any_cell", 64, 0, false, 4, 5, 0},
                                         PickCase{"kind6_any_cell", 0, 6, false, 4, 5, 0},
                                         PickCase{"kind26_any_cell", 0, 26, false, 4, 5, 0},
                                         PickCase{"kind29_pick_needs_cell", 0, 29, false, 4, 5, -1},
                                         PickCase{"kind29_highlight_first", 0, 29, true, 4, 5, 0},
                                         PickCase{"bag_highlight_cell", 0, 0, true, 3, 3, 1}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(GridCellsTest, PickingElsewhereClearsTheHoverFlag) {
    auto pGrid = MakeBag();
    SGridControlItem* pA = MakeItem(Slot(kSmall));
    ASSERT_EQ(pGrid->PlaceItem(pA, 0, 0), 1);
    EXPECT_EQ(pGrid->PickItemAt(0, 0), pA);
    EXPECT_EQ(pA->m_bHovered, 1);
    // A pick that hits nothing still has an effect: it clears the hover flag left by the previous
    // pick.
    EXPECT_EQ(pGrid->PickItemAt(1, 0), nullptr);
    EXPECT_EQ(pA->m_bHovered, 0);
    EXPECT_EQ(pGrid->PickItemWithOrigin(0, 0), pA);
}

TEST_F(GridCellsTest, ClearLetsTheCursorAndSharedPointersGo) {
    SCursor cursor(-1, 0.0f, 0.0f, 32.0f, 32.0f);
    g_pCursor = &cursor;
    auto pGrid = MakeBag();
    SGridControlItem* pA = MakeItem(Slot(kSmall));
    ASSERT_EQ(pGrid->PlaceItem(pA, 0, 0), 1);
    ASSERT_EQ(cursor.BeginDrag(pA), 1);
    // Three shared pointers and the cursor's drag now refer to the item. Clear must reset all
    // four, or they would go on naming an item that is no longer in the grid.
    g_pHoveredGridItem = pA;
    g_pHeldGridItem = pA;
    g_pPendingGridItem = pA;
    pGrid->Clear();
    EXPECT_EQ(cursor.m_pCarried, nullptr);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(g_pHeldGridItem, nullptr);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
    EXPECT_EQ(pGrid->m_nItemCount, 0);
    EXPECT_EQ(pGrid->m_apItems[0], nullptr);
    EXPECT_EQ(Map(*pGrid), std::vector<int32_t>(30, 0));
}

struct SlotRuleCase {
    int32_t nControlId;
    int32_t nBase;
};

class PageBaseTest : public GridCellsTest, public testing::WithParamInterface<SlotRuleCase> {};

// The base slot is the page number times the page size. A result of 0 is ambiguous: it stands for
// a first page as well as for an id outside both ranges.
TEST_P(PageBaseTest, BaseSlotOfPageGrids) {
    auto pGrid = MakeBag();
    pGrid->m_nControlId = GetParam().nControlId;
    EXPECT_EQ(SGridControl::GetPageBaseSlot(pGrid.get()), GetParam().nBase);
}

// Ids from 67072 have 30 slots a page, so 67075 gives 3 * 30 = 90. Ids from 67328 have 40, so
// 67331 gives 3 * 40 = 120. The id just after each range, 67076 and 67332, gives 0.
INSTANTIATE_TEST_SUITE_P(Table, PageBaseTest,
                         testing::Values(SlotRuleCase{67072, 0}, SlotRuleCase{67075, 90}, SlotRuleCase{67076, 0},
                                         SlotRuleCase{67328, 0}, SlotRuleCase{67330, 80}, SlotRuleCase{67331, 120},
                                         SlotRuleCase{67332, 0}, SlotRuleCase{65644, 0}));

// The result is the index of the single set bit: 64 is bit 6 and 0x80000 is bit 19. The value 192
// has two bits set, 1 is bit 0, 0x100000 is bit 20 and 0 has none, so all four give -1.
TEST(GridRules, EquipSlotFromMaskTakesExactlyOneBitOneToNineteen) {
    EXPECT_EQ(SGridControl::EquipSlotFromMask(2), 1);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(64), 6);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(0x80000), 19);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(192), -1);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(1), -1);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(0x100000), -1);
    EXPECT_EQ(SGridControl::EquipSlotFromMask(0), -1);
}

TEST(GridRules, SourceKindAndBagSlot) {
    // The slot mask is looked at before the kind: with mask 64 the grid counts as equipment
    // although its kind is 2, which means cargo when the mask is 0.
    EXPECT_EQ(SGridControl::GetSourceKind(64, 2), kPlaceEquipment);
    EXPECT_EQ(SGridControl::GetSourceKind(0, 2), kPlaceCargo);
    EXPECT_EQ(SGridControl::GetSourceKind(0, 10), kPlaceBag);
    // The arguments are page, column and row: 2 * 30 + 3 + 4 * 5 = 83.
    EXPECT_EQ(GetBagSlotIndex(2, 3, 4), 83);
}

// The first argument is the item type and the second its code. With code 12000 the type decides,
// 18 against 139. With type 0 the code decides, and 5454 is usable while the next code is not.
TEST(GridRules, UsableItemsByTypeAndByCode) {
    EXPECT_EQ(SGridControl::IsUsableItem(18, 12000), 1);
    EXPECT_EQ(SGridControl::IsUsableItem(139, 12000), 0);
    EXPECT_EQ(SGridControl::IsUsableItem(0, 3250), 1);
    EXPECT_EQ(SGridControl::IsUsableItem(0, 5454), 1);
    EXPECT_EQ(SGridControl::IsUsableItem(0, 5455), 0);
}

} // namespace
