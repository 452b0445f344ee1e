// The arithmetic of the scroll bar: clamping, thumb placement, arrow steps and the position a thumb drag
// gives. Pure functions, so the control and its tests share one definition.
#pragma once
#include <cstdint>

// Pixels of one arrow (and of a horizontal bar's thumb).
constexpr float kScrollArrowSize = 17.0f;
// The arrows move the position by this much.
constexpr int32_t kScrollStep = 5;

// A refresh keeps the position in range: below 0 becomes 0, then above the maximum becomes the maximum.
int32_t ClampScrollPosition(int32_t nPosition, int32_t nMaximum);
// Thumb pixels from the end of the first arrow: trunc((track - thumb) x position / maximum); the maximum
// must be above 0.
int32_t ComputeThumbOffset(int32_t nTrackLength, float fThumbSize, int32_t nPosition, int32_t nMaximum);
// The position after the first arrow: above 5 it goes down by 5, from 1 to 5 it becomes 0.
int32_t ScrollUpPosition(int32_t nPosition);
// The position after the second arrow: below maximum - 5 it goes up by 5, else below the maximum it
// becomes the maximum.
int32_t ScrollDownPosition(int32_t nPosition, int32_t nMaximum);

struct ScrollDrag {
    int32_t m_nThumbOffset = 0;
    int32_t m_nPosition = 0;
};
// A drag to fPointer (px or py) on a bar starting at fBarStart (its x or y): thumb offset =
// trunc(pointer - (start + arrow)), position = trunc(offset x maximum / (track - thumb)) limited to
// 0..maximum. False when the track leaves the thumb no room (nothing is to be stored then).
bool ComputeScrollDrag(float fPointer, float fBarStart, int32_t nTrackLength, float fThumbSize, int32_t nMaximum,
                       ScrollDrag* pOut);
