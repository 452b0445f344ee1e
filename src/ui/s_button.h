// Buttons: SButton (a picture button with five looks, caption, hover text, click sound and click report),
// SFlatButton (a two-tone flat frame with a centred caption) and SButtonBox (an invisible grouping control).
#pragma once
#include <cstdint>
#include <memory>

#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

// Looks: the sprite frame of each state.
constexpr int32_t kButtonFrameNormal = 0;
constexpr int32_t kButtonFrameHovered = 1;
constexpr int32_t kButtonFramePressed = 2;
constexpr int32_t kButtonFrameSelected = 3;
constexpr int32_t kButtonFrameDisabled = 4;
// A click closer than this to the previous click of the same button is swallowed (game-clock ms).
constexpr uint32_t kButtonClickIntervalMs = 500;
constexpr int32_t kButtonClickSound = 53;

class SButton : public SPanel {
public:
    // x, y, width, height in design units. The caption is copied (underscores shown as spaces); a caption of
    // one space counts as none.
    SButton(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor, int32_t bClickSound,
            const char* szCaption);
    ~SButton() override;

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Refresh() override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    // Caption and hover text.
    virtual void SetText(const char* szText);
    virtual void SetSelected(int32_t nSelected);

    int32_t m_bHoverReport = 0;
    int32_t m_bSelected = 0;
    uint8_t m_byKeepHover = 0;
    uint8_t m_byBlink = 0;
    std::unique_ptr<SText> m_pHoverText;
    int32_t m_bPressed = 0;
    int32_t m_bGrey = 0;
    uint32_t m_dwBaseColor = 0;
    int32_t m_bClickSound = 0;
    uint32_t m_dwLastClickTime = 0;
    // The caption drawn on plain buttons (pictures -1 and -2); the sprite's label points at it.
    std::unique_ptr<KXFont2> m_pCaptionLabel;
};

class SFlatButton : public SButton {
public:
    // Style 1 is the dark style, any other value the light one.
    SFlatButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nStyle);
    ~SFlatButton() override;

    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    void SetText(const char* szText) override;

    std::unique_ptr<SPanel> m_pOuterPiece;
    std::unique_ptr<SPanel> m_pInnerPiece;
    std::unique_ptr<SText> m_pCaption;
    uint32_t m_dwLastCaptionColor = 0;
    int32_t m_nStyle = 0;
};

// Groups buttons under one parent; it never reports.
class SButtonBox : public SControl {
public:
    SButtonBox(float fX, float fY, float fWidth, float fHeight, int32_t nIgnored1 = 0, int32_t nIgnored2 = 0,
               int32_t nIgnored3 = 0, int32_t nIgnored4 = 0, int32_t nIgnored5 = 0, int32_t nIgnored6 = 0,
               int32_t nIgnored7 = 0);
    ~SButtonBox() override;
    void SetEventListener(IEventListener* pListener) override;
};

// A 1 x 1 plain piece of a flat frame that takes no mouse input.
SPanel* MakeFlatPiece();
// Places, colours and renders a piece; nothing for a null piece or a size not above 0.
void DrawFlatPiece(SPanel* pPiece, SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                   int32_t nExtra, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor);
// The thickness of one frame line in render pixels (at least 1).
float FlatEdgeWidth();
float FlatEdgeHeight();
