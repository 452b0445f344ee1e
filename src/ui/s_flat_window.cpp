// SFlatWindow pieces and their placement; the inert SReelPanel.
#include "ui/s_flat_window.h"

#include "rules/screen_projection.h"
#include "ui/s_button.h"

// Builds a window frame from a filled panel and six flat pieces that the window owns and places
// anew at each Render. The pieces are not children of the panel: Render passes them the window's
// own parent offset and list. SReelPanel shares only the base class; its overrides are empty, so
// it keeps its place and size but shows nothing.
SFlatWindow::SFlatWindow(float fX, float fY, float fWidth, float fHeight, float fTitleHeight, uint32_t dwFillColor)
    : SPanel(-2, fX, fY, fWidth, fHeight, dwFillColor, 4), m_fTitleHeight(fTitleHeight), m_dwFillColor(dwFillColor),
      m_pTopEdge(MakeFlatPiece()), m_pBottomEdge(MakeFlatPiece()), m_pLeftEdge(MakeFlatPiece()),
      m_pRightEdge(MakeFlatPiece()), m_pTitleFill(MakeFlatPiece()), m_pTitleLine(MakeFlatPiece()) {}

SFlatWindow::~SFlatWindow() = default;

void SFlatWindow::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) {
    m_Sprite.m_nPicture = -2;
    m_Sprite.m_dwColor = m_dwFillColor;
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    const float fEx = FlatEdgeWidth();
    const float fEy = FlatEdgeHeight();
    // The title height stays in design units and is scaled here: 24 at a design height of 600 and
    // a render height of 1200 gives 48.
    const float fBar = m_fTitleHeight > 0.0f ? GetRenderHeight() * m_fTitleHeight / g_fDesignHeight : 0.0f;
    auto draw = [&](SPanel* pPiece, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor) {
        DrawFlatPiece(pPiece, pLists, fParentX, fParentY, nListIndex, nExtra, fX, fY, fWidth, fHeight, dwColor);
    };
    if (fBar > 0.0f) {
        draw(m_pTitleFill.get(), m_fX + fEx, m_fY + fEy, m_fWidth - 2.0f * fEx, fBar - fEy, kFlatWindowTitleFillColor);
        draw(m_pTitleLine.get(), m_fX + fEx, m_fY + fBar, m_fWidth - 2.0f * fEx, fEy, kFlatWindowTitleLineColor);
    }
    draw(m_pTopEdge.get(), m_fX, m_fY, m_fWidth, fEy, kFlatWindowEdgeColor);
    // The bottom and right edges are pulled in by their own thickness, so the frame stays within
    // the window's bounds.
    draw(m_pBottomEdge.get(), m_fX, m_fY + m_fHeight - fEy, m_fWidth, fEy, kFlatWindowEdgeColor);
    draw(m_pLeftEdge.get(), m_fX, m_fY, fEx, m_fHeight, kFlatWindowEdgeColor);
    draw(m_pRightEdge.get(), m_fX + m_fWidth - fEx, m_fY, fEx, m_fHeight, kFlatWindowEdgeColor);
}

SReelPanel::SReelPanel(int32_t, float fX, float fY, int32_t, int32_t, int32_t)
    : SPanel(-2, fX, fY, kReelPanelWidth, kReelPanelHeight, 0x01010101, 4) {}

SReelPanel::~SReelPanel() = default;

void SReelPanel::SetVisible(int32_t) {}

void SReelPanel::Render(SpriteRenderList*, float, float, int32_t, int32_t) {}

void SReelPanel::StartSpin(int32_t, int32_t, int32_t, int32_t, int32_t) {}
