// The slot-move highlight over the drop list window's item grid.
#include <gtest/gtest.h>

#include "field/field_slot_move.h"
#include "field_start_support.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"

namespace {

using fieldtest::FieldStartTest;

// Only has to differ from kSlotMoveGridId, so that events from this grid can be told apart.
constexpr int32_t kOtherGridId = 478480;

// The drop list window at (100, 50) with its grid (4 columns, 3 rows, 160 x 120 at (10, 20)) and another
// grid beside it.
sampledata::ControlFileWriter DropListLayout(bool bWindow, int32_t nColumns = 4, int32_t nRows = 3) {
    sampledata::ControlFileWriter w;
    // Without the window the grids get parent 0 and stand on their own, which the fallback test
    // needs.
    const int32_t nParent = bWindow ? kSlotMoveWindowId : 0;
    if (bWindow) {
        w.Panel(kSlotMoveWindowId, 0, -2, 100, 50, 300, 200, 0xFF202020, 4, 0);
    }
    // Grid takes the rows before the columns, the reverse of this function's parameters. With the
    // defaults a cell is 160 / 4 by 120 / 3, so 40 by 40 before scaling.
    w.Grid(kSlotMoveGridId, nParent, -1, 10, 20, 160, 120, nRows, nColumns, 0);
    w.Grid(kOtherGridId, nParent, -1, 180, 20, 80, 120, 3, 2, 0);
    return w;
}

class SlotMove : public FieldStartTest {
protected:
    // Loads the layout, builds the panel, then installs the hooks. Tests must call it before they
    // use m_pPanel or m_pGrid, which stay null until then.
    void Build(bool bWindow = true, int32_t nColumns = 4, int32_t nRows = 3) {
        Load(DropListLayout(bWindow, nColumns, nRows));
        m_pScene->BuildSlotMovePanel();
        // The grids reach the panel through the field's hook table, as the field start installs it.
        InstallFieldGridHooks();
        m_pPanel = m_pScene->m_pSlotMovePanel;
        ASSERT_NE(m_pPanel, nullptr);
        m_pGrid = FindAs<SGridControl>(kSlotMoveGridId);
        ASSERT_NE(m_pGrid, nullptr);
    }
    // Items 0..n-1 in the grid's cells in reading order, codes 500 + i.
    void Fill(SGridControl* pGrid, int n) {
        for (int i = 0; i < n; ++i) {
            auto* pSlot = new ItemSlot{};
            pSlot->m_nItemCode = int16_t(500 + i);
            auto* pItem = new SGridControlItem(nullptr, pSlot, 0, 0, 1);
            // The cell is worked out for four columns whatever the grid has: item 6 lands in
            // column 2 of row 1. In the two-column grid this holds for the first two items, which
            // is as many as the tests put there.
            ASSERT_EQ(pGrid->PlaceItem(pItem, i % 4, i / 4), 1);
        }
    }
    void TearDown() override {
        // The hook table is global and outlives the test. The entry is cleared before the base
        // TearDown so that no later grid event is sent to this test's panel.
        g_GridWindowHooks.pfnSlotMoveOnGridEvent = nullptr;
        FieldStartTest::TearDown();
    }
    KXSlotMove* m_pPanel = nullptr;
    SGridControl* m_pGrid = nullptr;
};

TEST_F(SlotMove, TheSceneInstanceIsShownAndTinted) {
    Build();
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
    EXPECT_EQ(m_pPanel->m_bTakesMouse, 0);
    EXPECT_EQ(m_pPanel->m_Sprite.m_dwColor, 0x55FF0000u);
    EXPECT_EQ(m_pPanel->m_Sprite.m_nPicture, -45);
    // The panel hangs on the root and not on the drop list window, so it does not move along with
    // the window by itself. It has to take over the window's position when an item is hovered.
    EXPECT_EQ(m_pPanel->GetParent(), m_pScene->m_pControlContainer->m_pRootControl);
    EXPECT_FLOAT_EQ(m_pPanel->m_fWidth, 30 * g_fRenderScaleX);
    ASSERT_NE(m_pPanel->m_pHighlight, nullptr);
    EXPECT_EQ(m_pPanel->m_pHighlight->GetParent(), m_pPanel);
    EXPECT_EQ(m_pPanel->m_pHighlight->m_Sprite.m_nPicture, 428);
    EXPECT_EQ(m_pPanel->m_pHighlight->m_Sprite.m_nFrame, 0);
}

TEST_F(SlotMove, AHoveredItemPlacesTheHighlightOnItsCell) {
    Build();
    Fill(m_pGrid, 8);
    // The index in the event is not enough: the item itself must be marked as hovered before the
    // panel reacts.
    m_pGrid->m_apItems[6]->m_bHovered = 1;
    g_GridWindowHooks.pfnSlotMoveOnGridEvent(kSlotMoveGridId, 1, 6);
    SControl* pWindow = Find(kSlotMoveWindowId);
    // The panel takes the window's place and the highlight is placed inside the panel, so the
    // grid's offset within the window can be used for it unchanged.
    EXPECT_FLOAT_EQ(m_pPanel->m_fX, pWindow->m_fX);
    EXPECT_FLOAT_EQ(m_pPanel->m_fY, pWindow->m_fY);
    // Four columns: item 6 is column 2 of row 1.
    const float fCellW = m_pGrid->m_fWidth / 4;
    const float fCellH = m_pGrid->m_fHeight / 3;
    SPanel* pLight = m_pPanel->m_pHighlight;
    // At scale 1 this is 2 * 40 + 10 = 90 across, and the line below gives 1 * 40 + 20 = 60 down.
    EXPECT_FLOAT_EQ(pLight->m_fX, 2 * fCellW + m_pGrid->m_fX);
    EXPECT_FLOAT_EQ(pLight->m_fY, 1 * fCellH + m_pGrid->m_fY);
    EXPECT_FLOAT_EQ(pLight->m_fWidth, 31 * g_fRenderScaleX);
    EXPECT_FLOAT_EQ(pLight->m_fHeight, 31 * g_fRenderScaleY);
    EXPECT_EQ(pLight->m_bHovered, 1);
    EXPECT_EQ(pLight->m_Sprite.m_nFrame, 1);
    EXPECT_EQ(pLight->m_bVisible, 1);
    // Fill gives item i the code 500 + i, so 506 proves that the item at index 6 was read.
    EXPECT_EQ(m_pPanel->m_nItemCode, 506);
    // The show flag 0 hides both.
    g_GridWindowHooks.pfnSlotMoveOnGridEvent(kSlotMoveGridId, 0, 6);
    EXPECT_EQ(pLight->m_bVisible, 0);
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

TEST_F(SlotMove, OtherGridsLeaveThePanelUntouched) {
    Build();
    auto* pOther = FindAs<SGridControl>(kOtherGridId);
    ASSERT_NE(pOther, nullptr);
    Fill(pOther, 2);
    pOther->m_apItems[1]->m_bHovered = 1;
    const float fX = m_pPanel->m_pHighlight->m_fX;
    // The item is hovered and the show flag is 0, which would hide the panel if this were its own
    // grid. Staying visible shows that the grid id is what stops the event.
    m_pPanel->OnGridEvent(kOtherGridId, 0, 1);
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
    EXPECT_FLOAT_EQ(m_pPanel->m_pHighlight->m_fX, fX);
    EXPECT_EQ(m_pPanel->m_pHighlight->m_Sprite.m_nFrame, 0);
    EXPECT_EQ(m_pPanel->m_nItemCode, 0);
}

TEST_F(SlotMove, AnItemThatIsNotHoveredMovesNothing) {
    Build();
    Fill(m_pGrid, 8);
    const float fX = m_pPanel->m_pHighlight->m_fX;
    const float fPanelX = m_pPanel->m_fX;
    // With a hovered item the flag 0 hides the panel. Here the missing hover mark makes the whole
    // event count for nothing, the hiding included.
    m_pPanel->OnGridEvent(kSlotMoveGridId, 0, 6);
    EXPECT_FLOAT_EQ(m_pPanel->m_pHighlight->m_fX, fX);
    EXPECT_FLOAT_EQ(m_pPanel->m_fX, fPanelX);
    EXPECT_EQ(m_pPanel->m_bVisible, 1) << "not hidden either";
    EXPECT_EQ(m_pPanel->m_nItemCode, 0);
    // An index past the items is no item either.
    m_pPanel->OnGridEvent(kSlotMoveGridId, 0, 8);
    m_pPanel->OnGridEvent(kSlotMoveGridId, 0, -1);
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
}

TEST_F(SlotMove, ClosingTheWindowHidesTheHighlightAtTheNextFrame) {
    Build();
    Fill(m_pGrid, 1);
    m_pGrid->m_apItems[0]->m_bHovered = 1;
    m_pPanel->OnGridEvent(kSlotMoveGridId, 1, 0);
    ASSERT_EQ(m_pPanel->m_pHighlight->m_bVisible, 1);
    // A frame with the window still open comes first, to show that Render does not hide the
    // highlight by itself.
    m_pPanel->Render(m_pScene->m_pControlContainer->m_aRenderLists, 0, 0, 1, 0);
    EXPECT_EQ(m_pPanel->m_pHighlight->m_bVisible, 1) << "the window is open";
    // No grid event follows the closing, so the panel has to notice the hidden window while it
    // renders.
    Find(kSlotMoveWindowId)->SetVisible(0);
    m_pPanel->Render(m_pScene->m_pControlContainer->m_aRenderLists, 0, 0, 1, 0);
    EXPECT_EQ(m_pPanel->m_pHighlight->m_bVisible, 0);
}

TEST_F(SlotMove, WithoutTheWindowThePanelStandsAtItsFallback) {
    Build(false);
    Fill(m_pGrid, 1);
    m_pGrid->m_apItems[0]->m_bHovered = 1;
    m_pPanel->OnGridEvent(kSlotMoveGridId, 1, 0);
    // There is no window to take a position from, so a fixed design position times the render
    // scale is used.
    EXPECT_FLOAT_EQ(m_pPanel->m_fX, 150 * g_fRenderScaleX);
    EXPECT_FLOAT_EQ(m_pPanel->m_fY, 10 * g_fRenderScaleY);
    // Item 0 is in column 0, so no cell width is added and the highlight starts at the grid's own
    // X.
    EXPECT_FLOAT_EQ(m_pPanel->m_pHighlight->m_fX, m_pGrid->m_fX);
}

// A grid with no columns or no rows has no cells to divide: nothing is placed or shown.
struct EmptyGridCase {
    int32_t nColumns;
    int32_t nRows;
};

class SlotMoveEmptyGrid : public SlotMove, public testing::WithParamInterface<EmptyGridCase> {};

TEST_P(SlotMoveEmptyGrid, PlacesNothing) {
    Build();
    Fill(m_pGrid, 1);
    m_pGrid->m_apItems[0]->m_bHovered = 1;
    // The sides are changed only after Fill, since the item needs a real cell to be placed in.
    // From here on, dividing the grid's size by them would be a division by zero.
    m_pGrid->m_nColumns = GetParam().nColumns;
    m_pGrid->m_nRows = GetParam().nRows;
    const float fX = m_pPanel->m_pHighlight->m_fX;
    const float fY = m_pPanel->m_pHighlight->m_fY;
    m_pPanel->OnGridEvent(kSlotMoveGridId, 0, 0);
    EXPECT_FLOAT_EQ(m_pPanel->m_pHighlight->m_fX, fX);
    EXPECT_FLOAT_EQ(m_pPanel->m_pHighlight->m_fY, fY);
    // The flag was 0 and the item hovered, so a normal grid would have hidden the panel. The event
    // must end before that step too.
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
}

// Either side being 0 has to be enough on its own, so each is tested alone and then both together.
INSTANTIATE_TEST_SUITE_P(Sides, SlotMoveEmptyGrid,
                         testing::Values(EmptyGridCase{0, 3}, EmptyGridCase{4, 0}, EmptyGridCase{0, 0}),
                         [](const auto& r) {
                             // Gives names such as Columns0Rows3, which are unique and use only
                             // characters allowed in test names.
                             return "Columns" + std::to_string(r.param.nColumns) + "Rows" +
                                    std::to_string(r.param.nRows);
                         });

} // namespace
