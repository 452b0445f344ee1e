// Drops on the quick-use slots (kinds 18..22): the codes they take, the one-cell rule and the copy they
// show; and the drop on the kind-23 grid with its confirm box (740).
#include <gtest/gtest.h>

#include "grid_click_support.h"

namespace {

using gridtest::g_vConfirms;
using gridtest::GridClickTest;

// One drop. A result of 2 means the slot took the item. bDragEnds is separate because a refused
// code can end the drag as well; when bShown is false the slot must still show its old item.
struct QuickUseCase {
    const char* szName;
    int nCode;
    int nFootprint;
    int32_t nResult;
    bool bShown; // the slot shows a copy
    bool bDragEnds;
};

class GridQuickUseTest : public GridClickTest, public testing::WithParamInterface<QuickUseCase> {};

// Carries an item from the bag to a slot that is already occupied, then checks the slot, the
// cursor and the bag in turn. The slot holds one item afterwards in either case: the new copy or
// the old 999.
TEST_P(GridQuickUseTest, DropOnAQuickUseSlot) {
    const QuickUseCase& c = GetParam();
    DefineItem(c.nCode, c.nFootprint);
    DefineItem(999, 0);
    SGridControl* pBag = AddGrid(67072, 0);
    SGridControlItem* pItem = Put(pBag, Slot(c.nCode), 1, 1);
    SGridControl* pSlot = AddGrid(66562, 20, 1, 1);
    // Kind 20 is the third of the kinds 18..22, so the slot goes into the table at index 20 - 18 =
    // 2.
    gridtest::g_apQuickUse[2] = pSlot;
    Put(pSlot, Slot(999), 0, 0); // the slot's old item
    ASSERT_EQ(m_Cursor.BeginDrag(pItem), 1);

    EXPECT_EQ(pSlot->DropCarriedItem(0, 0, 0x202, 0), c.nResult);

    ASSERT_EQ(pSlot->m_nItemCount, 1);
    SGridControlItem* pShown = pSlot->m_apItems[0];
    EXPECT_EQ(pShown->GetItemCode(), c.bShown ? c.nCode : 999);
    if (c.bShown) {
        EXPECT_NE(pShown->GetItem(), pItem->GetItem());
        // The copy and its sprite are both drawn at nine tenths of the bag item's size, so the two
        // pairs of sizes have to be scaled together.
        EXPECT_FLOAT_EQ(pShown->m_fWidth, pItem->m_fWidth * 0.9f);
        EXPECT_FLOAT_EQ(pShown->m_fHeight, pItem->m_fHeight * 0.9f);
        EXPECT_FLOAT_EQ(pShown->m_Sprite.m_fWidth, pItem->m_Sprite.m_fWidth * 0.9f);
        EXPECT_FLOAT_EQ(pShown->m_Sprite.m_fHeight, pItem->m_Sprite.m_fHeight * 0.9f);
    }
    EXPECT_EQ(m_Cursor.GetMode(), c.bDragEnds ? kCursorModeFree : kCursorModeCarrying);
    EXPECT_EQ(m_Cursor.m_pCarried, c.bDragEnds ? nullptr : pItem);
    // The item stays in its own grid and nothing is sent.
    EXPECT_EQ(pBag->m_nItemCount, 1);
    EXPECT_TRUE(gridtest::g_vClickSent.empty());
}

// The accepted codes are not one range: 3206 and 3208 are taken, 3207 between them is not. A
// refused code returns 1 and ends the drag, while the two-cell item returns 1 and stays on the
// cursor.
INSTANTIATE_TEST_SUITE_P(Table, GridQuickUseTest,
                         testing::Values(QuickUseCase{"potion_400", 400, 0, 2, true, true},
                                         QuickUseCase{"scroll_3206", 3206, 0, 2, true, true},
                                         QuickUseCase{"scroll_3208", 3208, 0, 2, true, true},
                                         QuickUseCase{"refused_3207", 3207, 0, 1, false, true},
                                         QuickUseCase{"refused_410", 410, 0, 1, false, true},
                                         QuickUseCase{"potion_4145", 4145, 0, 2, true, true},
                                         QuickUseCase{"two_cell_potion", 401, 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Here the carried item, the hovered item and the slot's old item are one object. The drop
// replaces it, so the copy must be made before the old item goes, and the cursor and hover
// pointers must be cleared or they would point at a deleted item.
TEST_F(GridClickTest, DraggingAQuickUseSlotsOwnItemOntoItKeepsACopy) {
    DefineItem(400, 0);
    SGridControl* pSlot = AddGrid(66560, 18, 1, 1);
    SGridControlItem* pOld = Put(pSlot, Slot(400), 0, 0);
    ASSERT_EQ(m_Cursor.BeginDrag(pOld), 1);
    g_pHoveredGridItem = pOld;
    // No quick-use table: the slot is the grid dropped on.
    EXPECT_EQ(pSlot->DropCarriedItem(0, 0, 0x202, 0), 2);
    ASSERT_EQ(pSlot->m_nItemCount, 1);
    EXPECT_EQ(pSlot->m_apItems[0]->GetItemCode(), 400);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
}

// The drop changes nothing by itself. It opens a box with the item's name and string table entry
// 18, and remembers the item in g_pPendingGridItem, which is the remaining link to it once the
// cursor has let go. The item stays in the bag meanwhile.
TEST_F(GridClickTest, KindTwentyThreeAsksWithTheItemNameAndTheCursorLetsGo) {
    DefineItem(101, 0);
    std::strcpy(g_aItemDefs[101].m_szName, "Lance");
    SetStringTableEntry(18, "Really?");
    SGridControl* pBag = AddGrid(67073, 0);
    SGridControlItem* pItem = Put(pBag, Slot(101), 2, 3);
    SGridControl* pGrid = AddGrid(67080, 23, 1, 1);
    ASSERT_EQ(m_Cursor.BeginDrag(pItem), 1);
    EXPECT_EQ(pGrid->DropCarriedItem(0, 0, 0x202, 0), 2);
    ASSERT_EQ(g_vConfirms.size(), 1u);
    EXPECT_EQ(g_vConfirms[0].strText, "Lance");
    EXPECT_EQ(g_vConfirms[0].nCode, 740);
    EXPECT_EQ(g_vConfirms[0].strSecond, "Really?");
    EXPECT_EQ(g_pPendingGridItem, pItem);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(m_Cursor.GetMode(), kCursorModeCarrying); // only the server's answer ends the drag
    EXPECT_EQ(pBag->m_nItemCount, 1);
    EXPECT_TRUE(gridtest::g_vClickSent.empty());
}

} // namespace
