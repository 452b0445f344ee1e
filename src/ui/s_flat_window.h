// SFlatWindow: the plain window frame of the feature windows (a filled rectangle, a one-line frame and an
// optional title bar, all plain-colour pieces); SReelPanel: the field scene's fixed-size placeholder
// panel that draws nothing and never spins.
#pragma once
#include <cstdint>
#include <memory>

#include "models/vector2.h"
#include "ui/s_panel.h"

constexpr uint32_t kFlatWindowEdgeColor = 0xff7a5e36;
constexpr uint32_t kFlatWindowTitleFillColor = 0xff28221b;
constexpr uint32_t kFlatWindowTitleLineColor = 0xff4a3b28;
constexpr float kReelPanelWidth = 186.0f;
constexpr float kReelPanelHeight = 180.0f;

class SFlatWindow : public SPanel {
public:
    // x, y, width, height and the title height in design units (0 or less: no title bar).
    SFlatWindow(float fX, float fY, float fWidth, float fHeight, float fTitleHeight, uint32_t dwFillColor);
    ~SFlatWindow() override;

    // The fill, then the title bar and the four edges in the same render list.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    float m_fTitleHeight = 0.0f;
    uint32_t m_dwFillColor = 0;
    std::unique_ptr<SPanel> m_pTopEdge;
    std::unique_ptr<SPanel> m_pBottomEdge;
    std::unique_ptr<SPanel> m_pLeftEdge;
    std::unique_ptr<SPanel> m_pRightEdge;
    std::unique_ptr<SPanel> m_pTitleFill;
    std::unique_ptr<SPanel> m_pTitleLine;
};

class SReelPanel : public SPanel {
public:
    // Always 186 x 180 design units at (x, y); the other arguments are ignored.
    SReelPanel(int32_t nIgnored, float fX, float fY, int32_t nIgnored2 = 0, int32_t nIgnored3 = 0,
               int32_t nIgnored4 = 0);
    ~SReelPanel() override;

    // Ignored: the panel stays visible.
    void SetVisible(int32_t nVisible) override;
    // Draws nothing.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // Does nothing: the panel never spins.
    void StartSpin(int32_t nA, int32_t nB, int32_t nC, int32_t nD, int32_t nE);

    uint8_t m_byBusy = 0;
    int32_t m_nSpinState = 0;
    Vector2 m_vSpin;
    // Written by the field scene before it starts a spin.
    int32_t m_nSpinValue = 0;
};
