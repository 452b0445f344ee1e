// SText: one line of text drawn through a text label, placed by an alignment rule, optionally on a
// background; number modes group digit strings (1,234,567), mode 2 colouring each group.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/sprite_desc.h"
#include "ui/s_control.h"
#include "world/kx_font2.h"

constexpr int kTextLineCount = 4;
// The longest text a line keeps, in bytes.
constexpr int kTextMaxLength = 255;

constexpr int32_t kTextAlignLeft = 0;
constexpr int32_t kTextAlignCentre = 1;
constexpr int32_t kTextAlignRight = 2;
constexpr int32_t kTextAlignNarrowLeft = 3;
constexpr int32_t kTextAlignIndented = 4;

constexpr uint8_t kNumberModeNone = 0;
constexpr uint8_t kNumberModeGrouped = 1;
constexpr uint8_t kNumberModeColoured = 2;

class SText : public SControl {
public:
    // x, y, width, height in design units; the text is copied, never written.
    SText(int32_t nPicture, const char* szText, uint32_t dwTextColor, float fX, float fY, float fWidth, float fHeight,
          uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle, int32_t nAlignment);
    ~SText() override;

    // Never consumes; keeps the hovered flag.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    // Works on a copy of the text: the caller's text is never written.
    virtual void SetText(const char* szText, int32_t nSlashedZero);
    virtual void SetTextColor(uint32_t dwColor);
    // Line 1's text (the edit box answers with its input).
    virtual const char* GetText();
    virtual void SetTextStyle(int32_t nStyle);

    // The same, and the caller's buffer (uCapacity bytes) receives the text as shown (underscores turned into
    // spaces, digits grouped) when that fits; otherwise the buffer is left as it was.
    void SetText(char* pBuffer, size_t uCapacity, int32_t nSlashedZero);

    KXFont2 m_aLabels[kTextLineCount];         // owned, one per line sprite
    SpriteDesc m_aLineSprites[kTextLineCount]; // line 1 carries the text; 2 to 4 only in number mode 2
    int32_t m_nAlignment = 0;
    int32_t m_nStyle = 0;
    uint8_t m_byBackground = 0;
    uint8_t m_byNumberMode = kNumberModeNone;
    SpriteDesc m_BackgroundSprite;

protected:
    // The text as shown after the number rules; strWork holds the caller's text and receives the result.
    void ApplyText(std::string& strWork, bool bGiven, int32_t nSlashedZero);
    // Line 1's text and its label.
    void SetLineText(int nLine, const char* szText, uint32_t dwColor, int32_t nSlashedZero);
    // The pixel width of a line's text on the render device's text surface (0 without one).
    int MeasureLine(int nLine) const;
};

// Number modes: a text of digits and spaces that reads as a non-zero number becomes its digits grouped in
// threes with commas, after as many spaces as it held. False (text unchanged) for any other text and when
// the grouped text would be longer than kTextMaxLength bytes.
bool GroupNumberText(std::string& strText);
// The three groups of a grouped number spread over four lines of the text's length (spaces elsewhere).
void SplitNumberGroups(const char* szText, char aszLines[kTextLineCount][kTextMaxLength + 1]);
