// Scroll-bar arithmetic.
#include "ui/scroll_bar_maths.h"

// Converts between scroll positions and thumb pixels without keeping state. The thumb travels over
// track minus thumb: with track 166, thumb 16 and maximum 100, position 25 gives 37.5, cut to 37,
// and offset 37 gives back 24.67, cut to 24, so a round trip can lose a step.
int32_t ClampScrollPosition(int32_t nPosition, int32_t nMaximum) {
    if (nPosition < 0) {
        nPosition = 0;
    }
    if (nPosition > nMaximum) {
        nPosition = nMaximum;
    }
    return nPosition;
}

int32_t ComputeThumbOffset(int32_t nTrackLength, float fThumbSize, int32_t nPosition, int32_t nMaximum) {
    if (nMaximum <= 0) {
        return 0;
    }
    float fRange = static_cast<float>(nTrackLength) - fThumbSize;
    return static_cast<int32_t>(fRange * static_cast<float>(nPosition) / static_cast<float>(nMaximum));
}

int32_t ScrollUpPosition(int32_t nPosition) {
    if (nPosition > kScrollStep) {
        return nPosition - kScrollStep;
    }
    if (nPosition >= 1) {
        return 0;
    }
    return nPosition;
}

int32_t ScrollDownPosition(int32_t nPosition, int32_t nMaximum) {
    // With maximum 12 the steps are 0, 5, 10, 12; the last is shortened to land on the maximum.
    if (nPosition < nMaximum - kScrollStep) {
        return nPosition + kScrollStep;
    }
    if (nPosition < nMaximum) {
        return nMaximum;
    }
    return nPosition;
}

bool ComputeScrollDrag(float fPointer, float fBarStart, int32_t nTrackLength, float fThumbSize, int32_t nMaximum,
                       ScrollDrag* pOut) {
    if (pOut == nullptr) {
        return false;
    }
    // Left unlimited: a pointer before the end of the first arrow gives a negative offset, and
    // only the position is limited.
    int32_t nThumbOffset = static_cast<int32_t>(fPointer - (fBarStart + kScrollArrowSize));
    float fRange = static_cast<float>(nTrackLength) - fThumbSize;
    // Guards the division below, and written this way it also refuses NaN.
    if (!(fRange > 0.0f)) {
        return false;
    }
    float fPosition = static_cast<float>(nThumbOffset) * static_cast<float>(nMaximum) / fRange;
    // Limit before converting so a pointer far outside the bar cannot overflow the conversion.
    if (fPosition < 0.0f) {
        fPosition = 0.0f;
    }
    if (fPosition > static_cast<float>(nMaximum)) {
        fPosition = static_cast<float>(nMaximum);
    }
    int32_t nPosition = static_cast<int32_t>(fPosition);
    // A large maximum can round up as a float: 16777219 becomes 16777220, so the limit is repeated
    // on the integer.
    if (nPosition > nMaximum) {
        nPosition = nMaximum;
    }
    if (nPosition < 0) {
        nPosition = 0;
    }
    pOut->m_nThumbOffset = nThumbOffset;
    pOut->m_nPosition = nPosition;
    return true;
}
