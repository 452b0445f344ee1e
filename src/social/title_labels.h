// The title label over a character: its form (plate, title picture or text), its layout above a point and
// its animated colours.
#pragma once
#include <cstdint>

#include "social/title_colour.h"
#include "social/title_plate_panel.h"

class SText;
class SPanel;

struct TitleLabel {
    uint32_t colour = 0; // RGB; the kind sets the alpha
    char text[28] = {};
    int16_t titleIndex = 0;
    uint8_t colourKind = 0;
    uint8_t frameTime = 0; // 10 ms units; 0: no title picture form
    uint8_t fontFace = 0;
    uint8_t fontHeight = 0;
};

// Colours, sizes and places the text control and its backing (may be null) so that the label is centred on
// x with its bottom at y.
void LayoutTitleLabel(SText* pText, SPanel* pBacking, const char* szText, uint32_t dwColour, int32_t nKind,
                      int32_t nFace, int32_t nHeight, float fX, float fY);
inline constexpr auto& PlaceTitleLabels = LayoutTitleLabel;
// Shows exactly one form of the label (a plate wins over a title picture, a picture over the text), or none
// when it is not visible or has no text.
void UpdateTitleLabel(SText* pText, SPanel* pBacking, SPanel* pPicture, const TitleLabel* pLabel, float fX, float fY,
                      bool bVisible);
