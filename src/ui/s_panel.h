// SPanel: a control that draws one picture or plain colour rectangle, can be dragged by its title band,
// shows a hover control while the pointer is over it and swallows the mouse events that land on it.
#pragma once
#include <cstdint>

#include "render/sprite_desc.h"
#include "ui/s_control.h"

// The title band a draggable panel is dragged by, in render pixels (not scaled).
constexpr float kPanelTitleBandHeight = 24.0f;

class SPanel : public SControl {
public:
    // x, y, width, height in design units; colour packed ARGB; sprite kind as the renderer knows it.
    SPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor, int32_t nSpriteKind);
    ~SPanel() override;

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // Hiding also ends the panel's mouse capture.
    void SetVisible(int32_t nVisible) override;

    virtual void SetPicture(int32_t nPicture);
    SpriteDesc* GetSpriteDesc() override;

    // Clears the mouse capture of every container that this panel holds.
    void ReleaseCapture();

    SpriteDesc m_Sprite;                 // owned record
    SControl* m_pHoverControl = nullptr; // not owned
    int32_t m_nDragAnchorX = 0;
    int32_t m_nDragAnchorY = 0;
    int32_t m_bDraggable = 0;
    int32_t m_bDragging = 0;
};

// Takes mouse input but cannot be dragged (window panels).
void MakePanelFixed(SPanel* pPanel);

// The screen tests of a record at its position and size: wholly left of or above the screen, or starting
// right of or below it.
bool IsSpriteOffScreen(const SpriteDesc& rSprite);
