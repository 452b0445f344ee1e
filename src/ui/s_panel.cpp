// SPanel: picture record, screen culling, title-band dragging with the container's capture, hover control.
#include "ui/s_panel.h"

#include "core/new_app.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"

namespace {

// Panels that never take the mouse.
constexpr int32_t kMouseBlindIdA = 65943;
constexpr int32_t kMouseBlindIdB = 65947;

// The application window's client area, which has the render size.
float AppWindowWidth() {
    // The renderer's size stands in when there is no application object.
    return g_pApp != nullptr ? float(g_pApp->m_uRenderWidth) : GetRenderWidth();
}
float AppWindowHeight() {
    return g_pApp != nullptr ? float(g_pApp->m_uRenderHeight) : GetRenderHeight();
}

} // namespace

// Touching an edge still counts as on screen: at x -100 a width of 100 ends at 0 and is kept,
// while a width of 99 ends at -1 and is culled.
bool IsSpriteOffScreen(const SpriteDesc& rSprite) {
    if (rSprite.m_fX + rSprite.m_fWidth < 0.0f || rSprite.m_fY + rSprite.m_fHeight < 0.0f) {
        return true;
    }
    return rSprite.m_fX > g_fDesignWidth * g_fRenderScaleX || rSprite.m_fY > g_fDesignHeight * g_fRenderScaleY;
}

SPanel::SPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor, int32_t nSpriteKind)
    : SControl(fX, fY, fWidth, fHeight) {
    m_Sprite.Reset();
    m_Sprite.Init(nSpriteKind, nPicture, 0.0f, 0.0f, fWidth, fHeight, 0, dwColor);
    m_nKind = kControlKindPanel;
}

// Containers hold plain pointers to the panel and to the record inside it. Both must be withdrawn
// before the memory goes, or a later mouse event or draw would follow a dangling pointer.
SPanel::~SPanel() {
    ReleaseCapture();
    UnqueueFromLiveContainers(&m_Sprite);
}

void SPanel::ReleaseCapture() {
    // All live containers are searched, because the one that noted the drag need not be the
    // current one any more.
    for (SControlContainer* pContainer : GetLiveContainers()) {
        if (pContainer->m_pDraggedPanel == this) {
            pContainer->m_pDraggedPanel = nullptr;
        }
    }
}

void SPanel::SetPicture(int32_t nPicture) {
    m_Sprite.m_nPicture = nPicture;
}

SpriteDesc* SPanel::GetSpriteDesc() {
    return &m_Sprite;
}

void SPanel::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t) {
    // A negative picture with alpha 0 has nothing to show. A picture of 0 or above is queued
    // whatever its colour.
    if (m_Sprite.m_nPicture < 0 && (m_Sprite.m_dwColor >> 24) == 0) {
        return;
    }
    // The record is refilled at each render, so moving or resizing the panel needs no other
    // update. It is queued by address and drawn later in the frame, so it must stay alive until
    // then.
    m_Sprite.m_fX = fParentX + m_fX;
    m_Sprite.m_fY = fParentY + m_fY;
    m_Sprite.m_fWidth = m_fWidth;
    m_Sprite.m_fHeight = m_fHeight;
    m_Sprite.m_nListIndex = nListIndex;
    if (IsSpriteOffScreen(m_Sprite)) {
        return;
    }
    QueueSpriteDesc(pLists, &m_Sprite, nListIndex);
}

void SPanel::SetVisible(int32_t nVisible) {
    m_bVisible = nVisible;
    if (nVisible == 0) {
        // A hidden panel that kept the capture would stop every other panel of that container from
        // starting a drag.
        ReleaseCapture();
    }
}

int SPanel::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0 || m_nControlId == kMouseBlindIdA || m_nControlId == kMouseBlindIdB) {
        return 0;
    }
    const bool bInBand = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, kPanelTitleBandHeight) != 0;
    m_bHovered = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight);
    if (m_bHovered == 0 && m_pHoverControl != nullptr) {
        m_pHoverControl->SetVisible(0);
    }
    if (m_bHovered != 0) {
        DebugPrintLayout(1);
    }
    SControlContainer* pContainer = GetCurrentContainer();
    switch (uMessage) {
    case kMouseMove:
        // Hovering is not required here, so a fast pointer that leaves the panel does not lose the
        // drag. The anchor follows the pointer: from anchor 100 to pointer 108 the panel moves 8,
        // and 108 becomes the new anchor.
        if (m_bDragging != 0 && m_bDraggable != 0) {
            m_fX += float(nX - m_nDragAnchorX);
            m_fY += float(nY - m_nDragAnchorY);
            if (m_fX < 0.0f) {
                m_fX = 0.0f;
            }
            if (m_fY < 0.0f) {
                m_fY = 0.0f;
            }
            // The right and bottom limits come last and win for an oversized panel: 900 wide in a
            // window of 800, it ends at x -100.
            if (m_fX + m_fWidth > AppWindowWidth()) {
                m_fX = AppWindowWidth() - m_fWidth;
            }
            if (m_fY + m_fHeight > AppWindowHeight()) {
                m_fY = AppWindowHeight() - m_fHeight;
            }
            m_nDragAnchorX = nX;
            m_nDragAnchorY = nY;
        }
        // A move with the left button held is swallowed before the hover control can appear.
        if (m_bHovered != 0 && (uButtons & kMouseFlagLeftHeld) != 0) {
            return 1;
        }
        if (m_bHovered != 0 && m_pHoverControl != nullptr) {
            m_pHoverControl->SetVisible(1);
        }
        break;
    case kMouseLeftDown:
        // The first panel to take the press holds the container's single drag slot; without a
        // container no drag starts.
        if (m_bDraggable != 0 && bInBand && pContainer != nullptr && pContainer->m_pDraggedPanel == nullptr) {
            pContainer->m_pDraggedPanel = this;
            m_bDragging = 1;
            m_nDragAnchorX = nX;
            m_nDragAnchorY = nY;
        }
        break;
    case kMouseLeftUp:
        // Only the holder frees the slot, so a release that reaches another panel leaves it alone.
        if (pContainer != nullptr && pContainer->m_pDraggedPanel == this) {
            pContainer->m_pDraggedPanel = nullptr;
        }
        if (m_bDraggable != 0) {
            m_bDragging = 0;
        }
        break;
    case kMouseLeftDoubleClick:
        // Unlike other events over the panel, a double click is swallowed only by a modal one.
        return m_bModal != 0 && m_bHovered != 0 ? 1 : 0;
    default:
        break;
    }
    // The hover result dates from before any drag movement in this call.
    return m_bHovered != 0 ? 1 : 0;
}

void MakePanelFixed(SPanel* pPanel) {
    if (pPanel != nullptr) {
        pPanel->m_bTakesMouse = 1;
        pPanel->m_bDraggable = 0;
    }
}
