// SGridControl::Render: background, frame, empty cells and items with their shades and flag tints, all
// queued into the grid's own render list (nothing is allocated per frame).
#include "core/object_manager.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/sprite_queue.h"

namespace {

// Queues one frame of a grid from back to front: background, frame, empty cells, then each item
// followed by its overlay. Positions are worked out anew from the parent's corner on each call and
// written into sprites that the grid and its items keep. Overlays come in two sorts: a shrinking
// shade for kind 5 and a tint for flagged items in the other kinds. On the player shop's grid,
// items also colour their rows in the shop panel.
void SetRect(SpriteDesc& r, float fX, float fY, float fWidth, float fHeight) {
    r.m_fX = fX;
    r.m_fY = fY;
    r.m_fWidth = fWidth;
    r.m_fHeight = fHeight;
}

// Hovered and plain marks share the lower three bytes and differ in the top one, such as 0xa5
// against 0x55 for own listings.
constexpr uint32_t kOwnListingHovered = 0xa5ff0000;
constexpr uint32_t kOwnListing = 0x55ff0000;
constexpr uint32_t kOtherListingHovered = 0xa5ffff00;
constexpr uint32_t kOtherListing = 0x25ffff00;

// A row without a shop entry returns early and leaves its mark as it was. Without an object
// manager no listing counts as own.
void MarkPlayerShopRow(CapeLeilaoStore& rPanel, const SGridControlItem& rItem) {
    const int32_t nSlot = GetPlayerShopSlot(rItem.m_nRow);
    PlayerShopEntry entry;
    if (!GetPlayerShopEntry(nSlot, &entry)) {
        return;
    }
    const bool bOwn = g_pObjectManager != nullptr && entry.m_nSellerId == g_pObjectManager->m_nOwnClientId;
    const bool bHovered = rItem.m_bHovered != 0;
    rPanel.SetSlotMark(nSlot, bOwn ? (bHovered ? kOwnListingHovered : kOwnListing)
                                   : (bHovered ? kOtherListingHovered : kOtherListing));
}

} // namespace

void SGridControl::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                          int32_t nExtra) {
    const float fPx = fParentX + m_fX;
    const float fPy = fParentY + m_fY;
    const float fW = m_fWidth;
    const float fH = m_fHeight;

    // The sprite follows the grid even when a negative picture number means that no background is
    // drawn.
    m_Sprite.m_fX = fPx;
    m_Sprite.m_fY = fPy;
    if (m_Sprite.m_nPicture >= 0) {
        SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }

    // Mode 0 draws no frame, mode 2 only the full-size sprite 0, and other modes add four edges 2
    // pixels thick. The far edges are moved in by their thickness to stay inside: a grid at y 50
    // with height 100 has its bottom edge at 148.
    if (m_nFrameMode != 0) {
        SetRect(m_aFrameSprites[0], fPx, fPy, fW, fH);
        SetRect(m_aFrameSprites[1], fPx, fPy, fW, 2.0f);
        SetRect(m_aFrameSprites[2], fPx, fPy + fH - 2.0f, fW, 2.0f);
        SetRect(m_aFrameSprites[3], fPx, fPy, 2.0f, fH);
        SetRect(m_aFrameSprites[4], fPx + fW - 2.0f, fPy, 2.0f, fH);
        const int nCount = m_nFrameMode == 2 ? 1 : 5;
        for (int i = 0; i < nCount; ++i) {
            QueueSpriteDesc(pLists, &m_aFrameSprites[i], nListIndex);
        }
    }

    if (m_bHovered != 0) {
        DebugPrintLayout(7);
    }

    if (m_bShowEmptyCells == 1) {
        for (int32_t r = 0; r < m_nRows; ++r) {
            for (int32_t c = 0; c < m_nColumns; ++c) {
                // Cells are stored row by row: column 2 of row 1 in a grid five wide is index 7.
                // The cell map and the cell sprites share this index, so both must hold rows times
                // columns entries.
                const size_t i = size_t(c + r * m_nColumns);
                if (m_vCellMap[i] != 0) {
                    continue;
                }
                SpriteDesc& rCell = m_vCellSprites[i];
                rCell.m_fX = fPx + float(c) * rCell.m_fWidth;
                rCell.m_fY = fPy + float(r) * rCell.m_fHeight;
                QueueSpriteDesc(pLists, &rCell, nListIndex);
            }
        }
    }

    // The item positions below divide by both counts, so a grid without cells has to leave here.
    if (m_nColumns <= 0 || m_nRows <= 0) {
        return;
    }
    // The first cell sprite stands for all of them; an empty list gives 0 rather than reading past
    // its end.
    const float fCw = m_vCellSprites.empty() ? 0.0f : m_vCellSprites[0].m_fWidth;
    const float fCh = m_vCellSprites.empty() ? 0.0f : m_vCellSprites[0].m_fHeight;
    const float fOverlayCw = ScaleToScreenWidth(fCw);
    const float fOverlayCh = ScaleToScreenWidth(fCh);
    // The player shop grid marks each listed item's row in the shop panel: red for own listings.
    CapeLeilaoStore* pShopPanel = nullptr;
    // The panel is looked up once per frame, not per item. If it is absent or of another type the
    // pointer stays null and no rows are marked.
    if (m_nControlId == kPlayerShopGridId && m_nGridKind != 5) {
        if (SControlContainer* pContainer = GetCurrentContainer(); pContainer != nullptr) {
            pShopPanel = dynamic_cast<CapeLeilaoStore*>(pContainer->FindControl(kPlayerShopPanelId));
        }
    }
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        SGridControlItem* p = m_apItems[i];
        if (p == nullptr) {
            continue;
        }
        // Item positions come from the grid's size, not from the cell sprites: width 200 with 5
        // columns puts column 2 at 80 from the left edge.
        const float fQx = fPx + float(p->m_nColumn) * fW / float(m_nColumns);
        const float fQy = fPy + float(p->m_nRow) * fH / float(m_nRows);
        if (pShopPanel != nullptr) {
            MarkPlayerShopRow(*pShopPanel, *p);
        }
        // The cell is the item's parent: its own x and y (0 for the items a grid builds) add to it.
        p->Render(pLists, fQx, fQy, nListIndex, 0);
        // Checked after Render, so an item that is not drawable loses only its overlay here.
        if (!p->IsDrawable()) {
            continue;
        }
        SpriteDesc& rOverlay = p->m_OverlaySprite;
        if (m_nGridKind == 5) {
            // The shade covers the part that is not ready yet and shrinks toward the left edge: at
            // 0.25, one column of 32 units at scale 1 is shaded 24 wide. Exactly 0 and 1 draw no
            // shade.
            const float fReady = p->m_fReadiness;
            if (fReady > 0.0f && fReady < 1.0f) {
                float fShadeWidth = float(p->m_nCellColumns) * m_fUnitSize * g_fRenderScaleX * (1.0f - fReady);
                // Keeps a thin remainder visible by widening it to 2 pixels; at 0.01 or less it
                // keeps its tiny width.
                if (fShadeWidth > 0.01f && fShadeWidth < 2.0f) {
                    fShadeWidth = 2.0f;
                }
                SetRect(rOverlay, fPx + float(p->m_nColumn) * fOverlayCw, fPy + float(p->m_nRow) * fOverlayCh,
                        fShadeWidth, float(p->m_nCellRows) * m_fUnitSize * g_fRenderScaleY);
                rOverlay.m_dwColor = kGridShadeColor;
                QueueSpriteDesc(pLists, &rOverlay, nListIndex);
            }
        } else if (p->m_Sprite.m_dwColor == kGridFlaggedColor) {
            float fOw = kGridItemDesignSize * float(p->m_nCellColumns);
            float fOh = kGridItemDesignSize * float(p->m_nCellRows);
            // The overlay's size is scaled to the screen only for grids that draw their empty
            // cells; others use the design size as it is.
            if (m_bShowEmptyCells == 1) {
                fOw = ScaleToScreenWidth(fOw);
                fOh = ScaleToScreenWidth(fOh);
            }
            SetRect(rOverlay, fPx + float(p->m_nColumn) * fOverlayCw, fPy + float(p->m_nRow) * fOverlayCh, fOw, fOh);
            rOverlay.m_dwColor = kDropColorRefused;
            QueueSpriteDesc(pLists, &rOverlay, nListIndex);
        }
    }
}
