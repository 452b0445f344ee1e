// SScrollBar: its four parts, refresh, arrows, thumb drag and resizing.
#include "ui/s_scroll_bar.h"

namespace {

// Builds a bar from four child panels and keeps an integer position in step with the thumb.
// Setters, arrow releases and vertical resizes all end in Refresh, which limits the position,
// places the thumb and reports to the listener. Drags run the arithmetic the other way, from
// pointer to position. m_nTrackLength and m_fThumbSize feed both directions, so they must be set
// before the first Refresh.
constexpr int32_t kVerticalFirstArrowPicture = 423;
constexpr int32_t kVerticalSecondArrowPicture = 424;
constexpr int32_t kVerticalThumbPicture = 425;
constexpr int32_t kVerticalTrackPicture = 426;
constexpr uint32_t kVerticalArrowColor = 0xAAAA00FF;
constexpr uint32_t kHorizontalArrowColor = 0x44444444;
constexpr uint32_t kHorizontalTrackColor = 0x77777777;
constexpr int32_t kPartSpriteKind = 4;
// A left-side bar sits this many design units further left.
constexpr float kLeftSideShift = -5.0f;

} // namespace

SScrollBar::SScrollBar(int32_t nPosition, int32_t nMaximum, float fX, float fY, float fWidth, float fHeight,
                       int32_t bHorizontal, int32_t, int32_t, int32_t bLeftSide)
    : SControl(fX, fY, fWidth, fHeight), m_bHorizontal(bHorizontal), m_nPosition(nPosition), m_nMaximum(nMaximum) {
    m_nKind = kControlKindScrollBar;
    const float fArrow = m_fArrowSize;
    if (bHorizontal == 0) {
        // The same shift goes to all four parts, so a left-side bar moves as a whole. The thumb
        // sits 1 further in because it is 8 wide on a track of 10.
        const float fDx = bLeftSide != 0 ? kLeftSideShift : 0.0f;
        m_pFirstArrow =
            new SPanel(kVerticalFirstArrowPicture, fDx, 0.0f, 10.0f, fArrow, kVerticalArrowColor, kPartSpriteKind);
        m_pSecondArrow = new SPanel(kVerticalSecondArrowPicture, fDx, m_fHeight - fArrow + 7.0f, 10.0f, fArrow,
                                    kVerticalArrowColor, kPartSpriteKind);
        m_pThumb = new SPanel(kVerticalThumbPicture, fDx + 1.0f, 0.0f, 8.0f, fArrow, 0xFFFFFFFF, kPartSpriteKind);
        m_pTrack = new SPanel(kVerticalTrackPicture, fDx, 0.0f, 10.0f, fHeight, 0xFFFFFFFF, kPartSpriteKind);
        // The travel arithmetic takes the width argument as the thumb size here; a horizontal bar
        // keeps the default kScrollArrowSize.
        m_fThumbSize = fWidth;
        m_pTrack->m_Sprite.m_nKind = kPartSpriteKind;
        // Length left between the arrows, fraction dropped: a height of 200 with arrows of 17
        // gives 166.
        m_nTrackLength = static_cast<int32_t>(m_fHeight - 2.0f * fArrow);
    } else {
        m_pFirstArrow = new SPanel(-2, 0.0f, 0.0f, fArrow, m_fHeight, kHorizontalArrowColor, kPartSpriteKind);
        m_pSecondArrow =
            new SPanel(-2, m_fWidth - fArrow, 0.0f, fArrow, m_fHeight, kHorizontalArrowColor, kPartSpriteKind);
        m_pThumb = new SPanel(-2, 0.0f, 0.0f, kScrollArrowSize, kScrollArrowSize, 0, kPartSpriteKind);
        m_pTrack = new SPanel(-2, 0.0f, 0.0f, m_fWidth, fHeight, kHorizontalTrackColor, kPartSpriteKind);
        m_pTrack->m_Sprite.m_nFrame = 0;
        m_nTrackLength = static_cast<int32_t>(m_fWidth - 2.0f * fArrow);
    }
    // Each new child goes first, so the track (added last) draws below the thumb and the arrows.
    SPanel* apParts[] = {m_pFirstArrow, m_pSecondArrow, m_pThumb, m_pTrack};
    // The index becomes the control id, so the order of apParts must match the kScrollPart
    // constants.
    for (int32_t i = 0; i < 4; ++i) {
        apParts[i]->SetControlId(i);
        AddChild(apParts[i]);
    }
    Refresh();
}

SScrollBar::~SScrollBar() = default;

void SScrollBar::SetValue(int32_t nPosition) {
    m_nPosition = nPosition;
    Refresh();
}

int32_t SScrollBar::GetValue() {
    return m_nPosition;
}

// Lowering the maximum can pull the position down with it: position 60 becomes 40 when the maximum
// drops to 40, and raising the maximum later does not bring 60 back.
void SScrollBar::SetMaximum(int32_t nMaximum) {
    m_nMaximum = nMaximum;
    Refresh();
}

int32_t SScrollBar::GetMaximum() {
    return m_nMaximum;
}

// At position 0 nothing changes, yet Refresh still reports 0 while the maximum is above 0.
void SScrollBar::ScrollUp() {
    m_nPosition = ScrollUpPosition(m_nPosition);
    Refresh();
}

void SScrollBar::ScrollDown() {
    m_nPosition = ScrollDownPosition(m_nPosition, m_nMaximum);
    Refresh();
}

void SScrollBar::Refresh() {
    m_nPosition = ClampScrollPosition(m_nPosition, m_nMaximum);
    // The position has already been limited by now, so an empty range leaves it at the maximum,
    // while the thumb stays where it was.
    if (m_nMaximum <= 0) {
        return;
    }
    m_nThumbOffset = ComputeThumbOffset(m_nTrackLength, m_fThumbSize, m_nPosition, m_nMaximum);
    if (m_pThumb != nullptr) {
        if (m_bHorizontal == 0) {
            // Only the scrolling axis changes; passing the thumb's own x back keeps its inset and
            // any left-side shift. The offset counts from the end of the first arrow, so an offset
            // of 37 puts the thumb at 37 + 17 = 54.
            m_pThumb->SetPosition(m_pThumb->m_fX, static_cast<float>(m_nThumbOffset) + m_fArrowSize);
        } else {
            m_pThumb->SetPosition(static_cast<float>(m_nThumbOffset) + m_fArrowSize, 0.0f);
        }
    }
    ReportEvent(m_nPosition);
}

void SScrollBar::SetSize(float fWidth, float fHeight) {
    SControl::SetSize(fWidth, fHeight);
    if (m_bHorizontal != 0) {
        return;
    }
    if (m_pSecondArrow != nullptr) {
        m_pSecondArrow->SetPosition(m_pSecondArrow->m_fX, fHeight - m_fArrowSize);
    }
    // Must precede Refresh, which places the thumb from this length.
    m_nTrackLength = static_cast<int32_t>(fHeight - 2.0f * m_fArrowSize);
    Refresh();
}

int SScrollBar::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0) {
        return 0;
    }
    // The parts are placed relative to the bar, so the arrow tests need bar-relative coordinates:
    // pointer x 305 on a bar at 300 becomes 5. The drag test below uses the unshifted pointer.
    const int32_t nLocalX = static_cast<int32_t>(static_cast<float>(nX) - m_fX);
    const int32_t nLocalY = static_cast<int32_t>(static_cast<float>(nY) - m_fY);
    // Arrows act on release, one step per click, and holding the button does not repeat.
    if (uMessage == kMouseLeftUp) {
        if (m_pFirstArrow != nullptr && m_pFirstArrow->ContainsPoint(nLocalX, nLocalY) != 0) {
            ScrollUp();
        }
        if (m_pSecondArrow != nullptr && m_pSecondArrow->ContainsPoint(nLocalX, nLocalY) != 0) {
            ScrollDown();
        }
    }
    if (m_bHovered != 0) {
        DebugPrintLayout(5);
    }
    if (uMessage != kMouseMove || (uButtons & kMouseFlagLeftHeld) == 0) {
        return 0;
    }
    if (IsPointInRect(nX, nY, m_fX + m_fWidth - kScrollDragBandWidth, m_fY + m_fArrowSize, kScrollDragBandWidth,
                      m_fHeight - 2.0f * m_fArrowSize) == 0) {
        return 0;
    }
    ScrollDrag drag;
    const float fPointer = static_cast<float>(m_bHorizontal != 0 ? nX : nY);
    const float fStart = m_bHorizontal != 0 ? m_fX : m_fY;
    // With the bar at 100, track 166, thumb 16 and maximum 100, a pointer at 193 gives offset 193
    // - 117 = 76 and position 76 x 100 / 150 = 50 after truncation.
    if (!ComputeScrollDrag(fPointer, fStart, m_nTrackLength, m_fThumbSize, m_nMaximum, &drag)) {
        return 0;
    }
    m_nThumbOffset = drag.m_nThumbOffset;
    m_nPosition = drag.m_nPosition;
    if (m_nPosition > 0 && m_nPosition < m_nMaximum) {
        // Recomputes the offset from the whole position, so the thumb snaps: the offset 76 above
        // becomes 150 x 50 / 100 = 75.
        Refresh();
    }
    return 0;
}

int32_t SScrollBar::OnControlEvent(int32_t, int32_t) {
    return 1;
}
