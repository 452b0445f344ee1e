// The link preview: opening, building its tooltip through a one-cell grid, placing it beside the chat list,
// keeping it shown while hover tooltips share its panel, and closing it.
#include "fieldtools/chat_link_preview.h"

#include <algorithm>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "ui/item_tooltip.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"

namespace {

// Shows a linked item in the field scene's tooltip panel, which hover tooltips use as well.
// Opening stores a copy of the item and its snapshot's kind and value, then ShowChatLinkPreview
// has the tooltip built by a simulated hover over a private one-cell grid and places the panel.
// The open flag is kept apart from the panel's visibility, so RestoreChatLinkPreview and
// KeepChatLinkPreview can bring the preview back after something else hid the panel.
constexpr int32_t kPreviewGridKind = 55;
constexpr float kPreviewCellSize = 34.0f;

struct ChatLinkPreviewState {
    uint8_t previewOpen = 0;
    int32_t previewLinkId = 0;
    ItemSlot previewItem{};
    int32_t previewKind = 0;
    int32_t previewValue = 0;
    // Built on first use and kept for the program's life; never destroyed at exit, when the cursor and the
    // tooltip pointers its items would let go of are already gone.
    SGridControl* previewGrid = nullptr;
    // Set from outside and only handed back by GetChatLinkPreviewGrid; it is neither drawn into
    // nor deleted here.
    SGridControl* pStandInGrid = nullptr;
};
ChatLinkPreviewState g_Preview;

SControl* TooltipPanel(KXFieldScene* pField) {
    return pField != nullptr ? pField->m_pTooltipPanel : nullptr;
}

// Builds the tooltip of the shown item anew unless the panel already shows it.
void BuildPreviewTooltip() {
    if (g_Preview.previewGrid == nullptr) {
        g_Preview.previewGrid = new SGridControl(-1, 1, 1, 0.0f, 0.0f, kPreviewCellSize, kPreviewCellSize, 0u);
        g_Preview.previewGrid->m_nGridKind = kPreviewGridKind;
    }
    SGridControl& rGrid = *g_Preview.previewGrid;
    SGridControlItem* pShown = rGrid.PickItemAt(0, 0);
    // The hovered item is the sign of whose tooltip the panel holds: if it is the preview's own
    // item, there is nothing to rebuild.
    if (pShown != nullptr && pShown == g_pHoveredGridItem) {
        return;
    }
    g_pHoveredGridItem = nullptr;
    g_nHoveredItemCode = -1;
    rGrid.Clear();
    rGrid.AddItem(&g_Preview.previewItem, 0, 0);
    // The hover runs with the cursor in free mode, whatever mode the player is in, and the mode is
    // put back right after.
    const int32_t nMode = g_pCursor->GetMode();
    g_pCursor->SetMode(kCursorModeFree);
    rGrid.OnHoverCell(0, 0, 1);
    g_pCursor->SetMode(nMode);
    FitTooltipFrame();
}

} // namespace

void OpenChatLinkPreview(int32_t nLinkId, const ItemSlot& rItem) {
    g_Preview.previewOpen = 1;
    g_Preview.previewLinkId = nLinkId;
    g_Preview.previewItem = rItem;
    const LinkSnapshot* pSnapshot = FindLinkSnapshot(nLinkId);
    g_Preview.previewKind = pSnapshot != nullptr ? pSnapshot->nKind : 0;
    g_Preview.previewValue = pSnapshot != nullptr ? pSnapshot->nValue : 0;
    // Without this, BuildPreviewTooltip could take the previous link's tooltip for the current one
    // and leave it standing.
    g_pHoveredGridItem = nullptr;
    ShowChatLinkPreview();
}

void ShowChatLinkPreview() {
    KXFieldScene* pField = GetFieldScene();
    SControl* pPanel = TooltipPanel(pField);
    // The open flag stays set when nothing can be shown, for instance while an item is carried, so
    // a later KeepChatLinkPreview tries again.
    if (pPanel == nullptr || g_pCursor == nullptr || g_pCursor->m_pCarried != nullptr) {
        return;
    }
    BuildPreviewTooltip();
    // Read after the build, because the panel's size follows the new tooltip.
    const float w = pPanel->m_fWidth;
    const float h = pPanel->m_fHeight;
    const float fScreenWidth = g_pRenderDevice != nullptr ? float(g_pRenderDevice->m_uRenderWidth) : 0.0f;
    const float fScreenHeight = g_pRenderDevice != nullptr ? float(g_pRenderDevice->m_uRenderHeight) : 0.0f;
    const float m = 4.0f * g_fUIScaleY;
    float fLeft = 0.0f;
    float fTop = 0.0f;
    float fRight = 0.0f;
    float fBottom = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    if (GetChatListRect(&fLeft, &fTop, &fRight, &fBottom)) {
        x = fLeft;
        // Above the chat list if there is room. At UI scale 1 with a height of 200, a list top of
        // 300 gives y = 96; a top of 150 gives -54, so the panel goes to the list's right with the
        // bottoms level.
        y = fTop - h - m;
        if (y < 0.0f) {
            x = fRight + m;
            y = fBottom - h;
        }
    } else {
        x = g_pCursor->m_fX - w / 2.0f;
        y = g_pCursor->m_fY - h - 10.0f * g_fUIScaleY;
    }
    // The lower bound is applied last, so a panel larger than the screen starts at 0 and loses its
    // far side, not its near one.
    x = std::max(0.0f, std::min(x, fScreenWidth - w));
    y = std::max(0.0f, std::min(y, fScreenHeight - h));
    pPanel->SetPosition(x, y);
    pPanel->SetVisible(1);
}

// Hides the panel whether or not the preview was open, so a hover tooltip showing in it goes too.
void HideChatLinkPreview() {
    g_Preview.previewOpen = 0;
    if (SControl* pPanel = TooltipPanel(GetFieldScene())) {
        pPanel->SetVisible(0);
    }
}

// Returns 1 only if a preview was open, and leaves the panel alone otherwise.
int32_t CloseChatLinkPreview() {
    if (g_Preview.previewOpen == 0) {
        return 0;
    }
    HideChatLinkPreview();
    return 1;
}

// Unlike KeepChatLinkPreview, this leaves the preview marked open when there is no panel.
void RestoreChatLinkPreview() {
    if (g_Preview.previewOpen == 0) {
        return;
    }
    SControl* pPanel = TooltipPanel(GetFieldScene());
    if (pPanel != nullptr && pPanel->IsVisible() == 0) {
        ShowChatLinkPreview();
    }
}

void KeepChatLinkPreview() {
    if (g_Preview.previewOpen == 0) {
        return;
    }
    SControl* pPanel = TooltipPanel(GetFieldScene());
    if (pPanel == nullptr) {
        // With the panel gone the preview counts as closed and does not reappear in a later scene.
        g_Preview.previewOpen = 0;
        return;
    }
    if (pPanel->IsVisible() == 0) {
        ShowChatLinkPreview();
    }
}

// Drops the open flag without touching the panel, which stays as visible as it was.
void ForgetChatLinkPreview() {
    g_Preview.previewOpen = 0;
}

void SetChatLinkPreviewState(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue,
                             SGridControl* pGrid) {
    g_Preview.previewOpen = 1;
    g_Preview.previewLinkId = nLinkId;
    g_Preview.previewItem = rItem;
    g_Preview.previewKind = nKind;
    g_Preview.previewValue = nValue;
    g_Preview.pStandInGrid = pGrid;
}

bool IsChatLinkPreviewOpen() {
    return g_Preview.previewOpen != 0;
}

int32_t GetChatLinkPreviewLinkId() {
    return g_Preview.previewLinkId;
}

SGridControl* GetChatLinkPreviewGrid() {
    return g_Preview.pStandInGrid != nullptr ? g_Preview.pStandInGrid : g_Preview.previewGrid;
}

const ItemSlot& GetChatLinkPreviewItem() {
    return g_Preview.previewItem;
}

// The kind and value date from the opening and outlast the closing; both are 0 if the link had no
// snapshot then.
int32_t GetChatLinkPreviewKind() {
    return g_Preview.previewKind;
}

int32_t GetChatLinkPreviewValue() {
    return g_Preview.previewValue;
}
