// KXSlotMove and the field scene's instance of it.
#include "field/field_slot_move.h"

#include "field/field_scene.h"
#include "render/render_device.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"

namespace {

// Draws a highlight over the hovered cell of one item grid. The field scene builds a single panel,
// the grid's events place its inner highlight and set the visibility of both, and each render
// hides the highlight once the drop list window is hidden. Controls are looked up by id at each
// use, so a missing window or grid is handled on the spot.
constexpr int32_t kSlotMovePicture = -45;
constexpr int32_t kHighlightPicture = 428;
constexpr float kHighlightSize = 31.0f;
constexpr float kFallbackX = 150.0f;
constexpr float kFallbackY = 10.0f;
constexpr float kSlotMovePanelSize = 30.0f;

SControl* FindCurrentControl(int32_t nControlId) {
    SControlContainer* pContainer = GetCurrentContainer();
    return pContainer != nullptr ? pContainer->FindControl(nControlId) : nullptr;
}

} // namespace

KXSlotMove::KXSlotMove(float fX, float fY, float fWidth, float fHeight)
    : SPanel(kSlotMovePicture, fX, fY, fWidth, fHeight, 0xAA000000, kSpriteKindStretched) {
    m_pHighlight = new SPanel(kHighlightPicture, 10, 0, fWidth, fHeight, 0, kSpriteKindStretched);
    AddChild(m_pHighlight);
}

// Deletes nothing itself: the highlight was handed over with AddChild, and a delete here would
// free it twice.
KXSlotMove::~KXSlotMove() = default;

void KXSlotMove::SetVisible(int32_t nVisible) {
    SPanel::SetVisible(nVisible);
}

void KXSlotMove::OnGridEvent(int32_t nControlId, int32_t bShow, int32_t nItemIndex) {
    if (nControlId != kSlotMoveGridId) {
        return;
    }
    // The cast gives null both for a missing control and for one that is not a grid.
    auto* pGrid = dynamic_cast<SGridControl*>(FindCurrentControl(nControlId));
    if (pGrid == nullptr) {
        return;
    }
    m_pHighlight->SetPicture(kHighlightPicture);
    m_pHighlight->m_Sprite.m_nFrame = 1;
    if (nItemIndex < 0 || nItemIndex >= pGrid->m_nItemCount || nItemIndex >= kGridMaxItems) {
        return;
    }
    SGridControlItem* pItem = pGrid->m_apItems[nItemIndex];
    // The grid offers its items one after another, so those not hovered must leave before they
    // move the highlight.
    if (pItem == nullptr || pItem->m_bHovered == 0) {
        return;
    }
    m_nItemCode = pItem->GetItemCode();
    // A grid without cells has no cell to stand on.
    if (pGrid->m_nColumns <= 0 || pGrid->m_nRows <= 0) {
        return;
    }
    const float fCellWidth = pGrid->m_fWidth / float(pGrid->m_nColumns);
    const float fCellHeight = pGrid->m_fHeight / float(pGrid->m_nRows);
    // Items are taken to fill the grid row by row: with 5 columns, index 7 gives column 2, row 1.
    const int32_t nColumn = nItemIndex % pGrid->m_nColumns;
    const int32_t nRow = nItemIndex / pGrid->m_nColumns;
    if (SControl* pWindow = FindCurrentControl(kSlotMoveWindowId)) {
        SetPosition(pWindow->m_fX, pWindow->m_fY);
    } else {
        SetPosition(kFallbackX * g_fRenderScaleX, kFallbackY * g_fRenderScaleY);
    }
    m_pHighlight->SetSize(kHighlightSize * g_fRenderScaleX, kHighlightSize * g_fRenderScaleY);
    m_pHighlight->SetPosition(float(nColumn) * fCellWidth + pGrid->m_fX, float(nRow) * fCellHeight + pGrid->m_fY);
    m_pHighlight->m_bHovered = pItem->m_bHovered;
    m_pHighlight->SetVisible(bShow);
    SetVisible(bShow);
}

void KXSlotMove::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) {
    m_pHighlight->FrameUpdate(GetUIGameTime());
    SControl* pWindow = FindCurrentControl(kSlotMoveWindowId);
    // Must come before the base render, or the highlight could be drawn once more after the window
    // closes. A window that isn't found changes nothing.
    if (pWindow != nullptr && pWindow->m_bVisible == 0) {
        m_pHighlight->SetVisible(0);
    }
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

void KXFieldScene::BuildSlotMovePanel() {
    // Repeated calls keep the first panel, and without a container nothing is allocated.
    if (m_pSlotMovePanel != nullptr || m_pControlContainer == nullptr) {
        return;
    }
    m_pSlotMovePanel = new KXSlotMove(0, 0, kSlotMovePanelSize, kSlotMovePanelSize);
    m_pControlContainer->AddControl(m_pSlotMovePanel);
    // The panel lies over the grid whose hover flags drive it, so it must leave the mouse alone.
    m_pSlotMovePanel->m_bTakesMouse = 0;
    m_pSlotMovePanel->SetVisible(1);
    // Replaces the 0xAA000000 set by the constructor.
    m_pSlotMovePanel->m_Sprite.m_dwColor = 0x55FF0000;
}
