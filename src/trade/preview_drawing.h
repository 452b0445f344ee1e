// The model preview slots as the interface drawing and the mouse wheel reach them: drawing a slot into a
// rectangle and zooming a preview under the cursor (the part the renderer and the input call).
#pragma once
#include <cstdint>

enum class PreviewSlot : int { Shop = 0, DropList = 1, Inspect = 2, Wing = 3, SkillEffect = 4 };
constexpr int kPreviewSlotCount = 5;

// A slot counts as shown for this long after it was drawn.
constexpr uint32_t kPreviewShownMs = 500;

// The try-on preview (the wing or skill-effect slot when active, else the shop slot), the drop list's
// and the character inspection's. Each stamps its slot's draw time and rectangle; nothing is drawn while
// the slot has no render target.
void DrawShopPreview(float fX, int32_t nY, float fWidth, float fHeight);
void DrawDropListPreview(float fX, float fY, float fWidth, float fHeight);
void DrawInspectPreview(float fX, float fY, float fWidth, float fHeight);

// One zoom step of the preview when the cursor is over it and it was drawn within kPreviewShownMs;
// true when it took the wheel.
bool OnDropListPreviewWheel(float fCursorX, float fCursorY, int32_t nWheel);
bool OnInspectPreviewWheel(float fCursorX, float fCursorY, int32_t nWheel);

struct PreviewSlotView {
    uint32_t m_dwLastDrawn = 0;
    bool m_bDrawn = false;
    float m_afRect[4] = {}; // x, y, width, height of the last draw
    int32_t m_nZoomSteps = 0;
};
// The slot's drawing record; null outside 0..4.
PreviewSlotView* GetPreviewSlotView(PreviewSlot eSlot);
