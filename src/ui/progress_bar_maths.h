// The arithmetic of the progress bar: the value kept against the maximum, the filled length and the part
// of the bar picture that a cropping bar shows. Pure functions shared by the control and its tests.
#pragma once
#include <cstdint>

// Directions: 1 horizontal, 2 horizontal with picture cropping, anything else vertical (filling upward)
// with picture cropping.
constexpr int32_t kProgressHorizontal = 1;
constexpr int32_t kProgressHorizontalCropped = 2;

struct ProgressValues {
    int32_t m_nValue = 0;
    int32_t m_nMaximum = 1;
};
// The maximum is raised to at least 1 first, then the value is kept in 0..maximum.
ProgressValues NormaliseProgress(int32_t nValue, int32_t nMaximum);
// value x full length / maximum (the values already normalised).
float ComputeProgressLength(int32_t nValue, int32_t nMaximum, float fFullLength);

// A source rectangle of a texture-set entry, in texels.
struct PictureRect {
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};
// The bar picture is laid out in design units, one texel per unit. Vertical bars show the bottom part:
// height trunc(bar height / vertical factor) from y trunc((height - bar height) / vertical factor + saved y).
PictureRect ComputeVerticalCrop(const PictureRect& rSaved, float fHeight, float fBarHeight, float fVerticalFactor);
// Direction 2 shows the left part: width trunc(bar width / horizontal factor).
PictureRect ComputeHorizontalCrop(const PictureRect& rSaved, float fBarWidth, float fHorizontalFactor);
