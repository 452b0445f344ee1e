// PlaceTitleLabels: sizes a character's title plate to its title text and stands the plate and the label
// centred over a point, their bottom on a given line.
#pragma once
#include <cstdint>

class SText;
class SPanel;

// The label takes the title's colour; the plate (may be null) the title's glow. Both stand centred on x with
// their bottom at y. The text is read up to its terminator or kTitleLabelTextMax bytes.
constexpr int kTitleLabelTextMax = 30;
void PlaceTitleLabels(SText* pLabel, SPanel* pPlate, const char* szTitle, int32_t nTitleId, int32_t nTitleStyle,
                      int32_t nFontFace, int32_t nFontHeight, float fX, float fY);
// The font height a title label is laid out with: the title's own, or the label font's when it names none.
int32_t TitleFontHeight(int32_t nFontHeight);
