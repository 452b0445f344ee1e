// SCursor: follows the pointer, carries a dragged control and draws its picture under the pointer.
#include "ui/s_cursor.h"

#include "ui/s_control_container.h"

namespace {

// Draws the game's pointer and, during a drag, a copy of the carried control's picture. Mouse
// moves store the raw screen position, and Render reads it when it fills the records it queues.
// BeginDrag and EndDrag switch between the free and the carrying mode. The carried control is
// borrowed and Render calls into it, so the drag must end before that control is deleted.
constexpr uint32_t kCursorColor = 0x77777777;
constexpr float kParkedPosition = -100.0f;
constexpr float kCarriedOffset = 12.0f;
constexpr float kCarriedModelScale = 1.5f;
constexpr uint32_t kTurnPeriodMs = 3000;

} // namespace

SCursor::SCursor(int32_t nPicture, float fX, float fY, float fWidth, float fHeight)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, kCursorColor, kSpriteKindStretched) {
    m_CarriedSprite.Reset();
    m_nKind = kControlKindCursor;
    m_Sprite.m_nFrame = 0;
    // Written again after the base constructor so that the position holds the given screen pixels,
    // unscaled.
    m_fX = fX;
    m_fY = fY;
    g_pCursor = this;
}

SCursor::~SCursor() {
    // The carried record is a member of this object, so a list still linking it would point into
    // freed memory.
    if (m_nMode == kCursorModeCarrying) {
        UnqueueFromLiveContainers(&m_CarriedSprite);
    }
    if (g_pCursor == this) {
        g_pCursor = nullptr;
    }
}

int SCursor::OnMouseEvent(uint32_t uMessage, uint32_t, int32_t nX, int32_t nY) {
    if (uMessage == kMouseMove) {
        SetPositionRaw(nX, nY);
    }
    return 0;
}

void SCursor::SetPositionRaw(int32_t nX, int32_t nY) {
    m_fX = float(nX);
    m_fY = float(nY);
}

void SCursor::SetMode(int32_t nMode) {
    m_nMode = nMode;
}

int32_t SCursor::GetMode() {
    return m_nMode;
}

int32_t SCursor::BeginDrag(SControl* pObject) {
    if (pObject == nullptr || m_nMode != kCursorModeFree) {
        return 0;
    }
    m_nMode = kCursorModeCarrying;
    m_pCarried = pObject;
    return 1;
}

SControl* SCursor::EndDrag() {
    SControl* pObject = m_pCarried;
    m_pCarried = nullptr;
    // Only the carrying mode is reset; another mode set through SetMode stays.
    if (m_nMode == kCursorModeCarrying) {
        m_nMode = kCursorModeFree;
    }
    return pObject;
}

void SCursor::Render(SpriteRenderList* pLists, float, float, int32_t nListIndex, int32_t) {
    const bool bParked = g_nSystemCursorMode == kSystemCursorWindows;
    m_Sprite.m_fX = bParked ? kParkedPosition : m_fX;
    m_Sprite.m_fY = bParked ? kParkedPosition : m_fY;
    m_Sprite.m_fWidth = m_fWidth;
    m_Sprite.m_fHeight = m_fHeight;
    m_Sprite.m_nListIndex = nListIndex;
    m_nOverlay = 1;
    if (m_nMode != kCursorModeCarrying) {
        QueueSpriteDesc(pLists, &m_Sprite, nListIndex);
        return;
    }
    const SpriteDesc* pCarriedSprite = m_pCarried != nullptr ? m_pCarried->GetSpriteDesc() : nullptr;
    // SetMode can select carrying without an object; this frame then queues nothing and the next
    // one draws the free pointer.
    if (m_pCarried == nullptr) {
        m_nMode = kCursorModeFree;
        return;
    }
    if (pCarriedSprite != nullptr) {
        // A fresh copy each frame keeps the changes below from adding up or reaching the control's
        // own record.
        m_CarriedSprite = *pCarriedSprite;
        const Vector2 vCarried = m_pCarried->GetPosition();
        if (m_CarriedSprite.m_nKind == kSpriteKindModel) {
            m_CarriedSprite.m_fX += vCarried.x;
            m_CarriedSprite.m_fY += vCarried.y;
            m_CarriedSprite.m_fScale = kCarriedModelScale;
            // One full turn in 3000 ms: at time 3750 the remainder is 750, which gives 1.57
            // radians, a quarter turn.
            m_CarriedSprite.m_fAngle = float(GetUIGameTime() % kTurnPeriodMs) * 6.28f / float(kTurnPeriodMs);
        } else {
            // Uses the real pointer position even while the pointer's own picture is parked.
            m_CarriedSprite.m_fX = m_fX + vCarried.x - kCarriedOffset;
            m_CarriedSprite.m_fY = m_fY + vCarried.y - kCarriedOffset;
        }
        // The copy must not bring the carried record's own list link along.
        m_CarriedSprite.m_pNext = nullptr;
        m_CarriedSprite.m_nListIndex = nListIndex;
        QueueSpriteDesc(pLists, &m_CarriedSprite, nListIndex);
    }
    // Queued after the carried copy, so the pointer is drawn above it.
    QueueSpriteDesc(pLists, &m_Sprite, nListIndex);
}
