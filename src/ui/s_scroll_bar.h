// SScrollBar: an integer position between 0 and a maximum, chosen with two arrows and a draggable thumb;
// every refresh while the maximum is above 0 reports the position to the listener.
#pragma once
#include <cstdint>

#include "ui/s_control.h"
#include "ui/s_panel.h"
#include "ui/scroll_bar_maths.h"

// Control ids of the bar's parts.
constexpr int32_t kScrollPartFirstArrow = 0;
constexpr int32_t kScrollPartSecondArrow = 1;
constexpr int32_t kScrollPartThumb = 2;
constexpr int32_t kScrollPartTrack = 3;
// The drag zone: a band this wide along the bar's right edge, between the arrows.
constexpr float kScrollDragBandWidth = 15.0f;

class SScrollBar : public SControl, public IEventListener {
public:
    // x, y, width, height in design units; the two ignored values are kept for the layout records.
    SScrollBar(int32_t nPosition, int32_t nMaximum, float fX, float fY, float fWidth, float fHeight,
               int32_t bHorizontal, int32_t nIgnored1, int32_t nIgnored2, int32_t bLeftSide);
    ~SScrollBar() override;

    virtual void SetValue(int32_t nPosition);
    virtual int32_t GetValue();
    virtual void SetMaximum(int32_t nMaximum);
    virtual int32_t GetMaximum();
    virtual void ScrollUp();
    virtual void ScrollDown();

    // Arrow clicks and thumb drags; always 0 (the bar never consumes).
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    // Clamps the position, moves the thumb and reports the position (nothing while the maximum is not
    // above 0).
    void Refresh() override;
    // Render pixels; a vertical bar moves its second arrow and recomputes its track.
    void SetSize(float fWidth, float fHeight) override;
    // The parts report nothing the bar needs.
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    int32_t m_bHorizontal = 0;
    int32_t m_nPosition = 0;
    int32_t m_nMaximum = 0;
    int32_t m_nThumbOffset = 0;
    int32_t m_nTrackLength = 0;
    float m_fThumbSize = kScrollArrowSize;
    float m_fArrowSize = kScrollArrowSize;
    // Children of the bar (owned through the tree).
    SPanel* m_pFirstArrow = nullptr;
    SPanel* m_pSecondArrow = nullptr;
    SPanel* m_pThumb = nullptr;
    SPanel* m_pTrack = nullptr;
};
