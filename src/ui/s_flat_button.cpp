// SFlatButton: a flat two-tone frame with a centred caption whose colours follow the button's state, and
// the flat pieces it is drawn with.
#include <algorithm>

#include "render/ui_font.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_button.h"

namespace {

// Draws a button as two stacked rectangles and a caption, all coloured from the button's state at
// each Render. The outer rectangle covers the whole button and the inner one is inset by one edge,
// so the rim left showing is the frame. MakeFlatPiece, DrawFlatPiece and the edge sizes are shared
// with the flat window, which builds its frame from the same pieces.
constexpr uint32_t kFlatButtonColor = 0x77777777;
constexpr uint32_t kFlatCaptionColor = 0xfff0dca8;
constexpr int32_t kPicturePlainBlend = -2;
constexpr int32_t kDarkStyle = 1;

struct FlatColors {
    uint32_t dwInner;
    uint32_t dwOuter;
    uint32_t dwCaption;
};

// The first matching state wins: disabled, then selected, then hovered. A selected button under
// the pointer therefore keeps its selected colours, and a disabled one ignores the dark style.
FlatColors ChooseFlatColors(const SFlatButton& rButton) {
    const bool bDark = rButton.m_nStyle == kDarkStyle;
    if (rButton.m_bEnabled == 0) {
        return {0xff2a2622, 0xff3e3830, 0xff7e766c};
    }
    if (rButton.m_bSelected != 0) {
        return {bDark ? 0xff3a2f20u : 0xff4a3b24u, 0xffb08a4a, 0xfff0c878};
    }
    if (rButton.m_bHovered != 0) {
        return {0xff453828, bDark ? 0xff4e4234u : 0xff8a6a3au, bDark ? 0xfff2eee6u : 0xfff0dca8u};
    }
    return {bDark ? 0xff29231du : 0xff372d21u, bDark ? 0xff4e4234u : 0xff8a6a3au, bDark ? 0xffc8bba6u : 0xfff0dca8u};
}

} // namespace

// The caller owns the new piece. It takes no mouse input, so it cannot catch presses meant for the
// control it decorates.
SPanel* MakeFlatPiece() {
    auto* pPiece = new SPanel(kPicturePlainBlend, 0.0f, 0.0f, 1.0f, 1.0f, 0xff000000, kSpriteKindStretched);
    pPiece->m_bTakesMouse = 0;
    return pPiece;
}

void DrawFlatPiece(SPanel* pPiece, SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                   int32_t nExtra, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor) {
    // An inset can use up a small control: a width of 3 with edges of 2 gives 3 - 4 = -1, and the
    // piece is skipped.
    if (pPiece == nullptr || fWidth <= 0.0f || fHeight <= 0.0f) {
        return;
    }
    pPiece->m_fX = fX;
    pPiece->m_fY = fY;
    pPiece->m_fWidth = fWidth;
    pPiece->m_fHeight = fHeight;
    pPiece->m_Sprite.m_dwColor = dwColor;
    pPiece->SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

// One design unit in render pixels, but never under one pixel: 1600 over a design width of 800
// gives 2, while 640 over 800 gives 0.8 and is raised to 1.
float FlatEdgeWidth() {
    return std::max(GetRenderWidth() / g_fDesignWidth, 1.0f);
}

float FlatEdgeHeight() {
    return std::max(GetRenderHeight() / g_fDesignHeight, 1.0f);
}

SFlatButton::SFlatButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nStyle)
    : SButton(kPicturePlainBlend, fX, fY, fWidth, fHeight, kFlatButtonColor, 1, szCaption) {
    m_pHoverText.reset();
    m_nStyle = nStyle;
    m_pOuterPiece.reset(MakeFlatPiece());
    m_pInnerPiece.reset(MakeFlatPiece());
    // The caption starts from the text the base class has stored, as SetText also does later, so
    // both hold the same string.
    m_pCaption = std::make_unique<SText>(kPicturePlainBlend, m_Sprite.m_szText, kFlatCaptionColor, 0.0f, 0.0f, fWidth,
                                         16.0f, 0, kFlatButtonColor, 1, 1);
    m_pCaption->m_bTakesMouse = 0;
}

SFlatButton::~SFlatButton() = default;

void SFlatButton::SetText(const char* szText) {
    SButton::SetText(szText);
    if (m_pCaption != nullptr) {
        m_pCaption->SetText(m_Sprite.m_szText, 0);
    }
}

void SFlatButton::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) {
    const FlatColors colors = ChooseFlatColors(*this);
    const float fEdgeX = FlatEdgeWidth();
    const float fEdgeY = FlatEdgeHeight();
    DrawFlatPiece(m_pOuterPiece.get(), pLists, fParentX, fParentY, nListIndex, nExtra, m_fX, m_fY, m_fWidth, m_fHeight,
                  colors.dwOuter);
    DrawFlatPiece(m_pInnerPiece.get(), pLists, fParentX, fParentY, nListIndex, nExtra, m_fX + fEdgeX, m_fY + fEdgeY,
                  m_fWidth - 2.0f * fEdgeX, m_fHeight - 2.0f * fEdgeY, colors.dwInner);
    if (m_pCaption != nullptr && m_Sprite.m_szText[0] != '\0') {
        // The caption is recoloured only when the state's colour differs from the last one
        // applied.
        if (colors.dwCaption != m_dwLastCaptionColor) {
            m_dwLastCaptionColor = colors.dwCaption;
            m_pCaption->SetTextColor(colors.dwCaption);
        }
        m_pCaption->m_fX = m_fX;
        // Centres one line of text: a height of 30 and a font height of 16 put it 7 below the top.
        m_pCaption->m_fY = m_fY + (m_fHeight - float(g_nUIFontHeight)) * 0.5f;
        m_pCaption->m_fWidth = m_fWidth;
        m_pCaption->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }
    m_Sprite.m_nPicture = kPicturePlainBlend;
    m_Sprite.m_nKind = kSpriteKindStretched;
    // Colour 0 has zero alpha, so the base class's own sprite does not cover the pieces already
    // drawn.
    m_Sprite.m_dwColor = 0;
    SButton::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}
