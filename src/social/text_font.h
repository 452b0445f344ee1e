// SetTextFont: gives a text control a cached interface font of a face and height.
#pragma once
#include <cstdint>

class SText;

constexpr int32_t kTextFontMinHeight = 8;
constexpr int32_t kTextFontMaxHeight = 40;

// The height SetTextFont uses: 8..40 as given, any other height the interface font's own.
int32_t ResolveTextFontHeight(int32_t nHeight);
// Gives every line of the text the cached font (face 0..7, one face here: the interface font's) of that
// height and lays its text out again; returns the height used (0 without a text control).
int32_t SetTextFont(SText* pText, int32_t nFace, int32_t nHeight);
// The pixel width of the text in the cached font of that height, plus 18; never less than 6 per byte plus
// 18 (also the answer without a render device or text surface).
float MeasureTextWidth(const char* szText, int32_t nFace, int32_t nHeight);
