// Progress-bar arithmetic.
#include "ui/progress_bar_maths.h"

namespace {

// A factor of 0 (no render size yet) leaves lengths as they are instead of dividing by zero.
float SafeFactor(float fFactor) {
    return fFactor > 0.0f ? fFactor : 1.0f;
}

int32_t TruncateToTexels(float fValue) {
    if (fValue < 0.0f) {
        return static_cast<int32_t>(fValue);
    }
    // Large values are capped first, because converting a float beyond the int32_t range is
    // undefined.
    return fValue > 1.0e9f ? 1000000000 : static_cast<int32_t>(fValue);
}

} // namespace

ProgressValues NormaliseProgress(int32_t nValue, int32_t nMaximum) {
    ProgressValues values;
    // The order matters: a value of 5 with a maximum of 0 becomes 1 of 1.
    values.m_nMaximum = nMaximum < 1 ? 1 : nMaximum;
    values.m_nValue = nValue < 0 ? 0 : nValue;
    if (values.m_nValue > values.m_nMaximum) {
        values.m_nValue = values.m_nMaximum;
    }
    return values;
}

float ComputeProgressLength(int32_t nValue, int32_t nMaximum, float fFullLength) {
    // Guards the division for callers that pass values not yet normalised.
    if (nMaximum < 1) {
        return 0.0f;
    }
    return static_cast<float>(nValue) * fFullLength / static_cast<float>(nMaximum);
}

PictureRect ComputeVerticalCrop(const PictureRect& rSaved, float fHeight, float fBarHeight, float fVerticalFactor) {
    float fFactor = SafeFactor(fVerticalFactor);
    PictureRect crop = rSaved;
    crop.m_nHeight = TruncateToTexels(fBarHeight / fFactor);
    // Moves the top edge down by the unfilled part: height 100, bar 25, factor 0.5 and saved y 10
    // give y = 75 / 0.5 + 10 = 160, with a crop height of 50.
    crop.m_nY = TruncateToTexels((fHeight - fBarHeight) / fFactor + static_cast<float>(rSaved.m_nY));
    return crop;
}

PictureRect ComputeHorizontalCrop(const PictureRect& rSaved, float fBarWidth, float fHorizontalFactor) {
    PictureRect crop = rSaved;
    // The left edge stays put; a bar of 30 at factor 1.5 shows 20 texels.
    crop.m_nWidth = TruncateToTexels(fBarWidth / SafeFactor(fHorizontalFactor));
    return crop;
}
