// KXLight: a coloured point light placed by a map object list. While it is in view it keeps its device
// light set and enabled (or disabled when switched off); when placed it tints five terrain vertices with
// its colour. The tile's object container keeps and updates it; it is no child in the scene graph.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector2.h"
#include "platform/gfx/d3d9_types.h"

// The next device light index of a placed light: each scene constructor starts it at 2 (lights 0 and 1
// are the sky's), the object list loader gives it to each new light.
extern int32_t g_nNextLightIndex;

class KXLight : public TreeNode {
public:
    // The colour is (r, g, b, a); the current scene and the index decide the range.
    KXLight(float fRed, float fGreen, float fBlue, float fAlpha, int32_t bEnabled);
    // Switches its device light off.
    ~KXLight() override;

    // Keeps the device light while visible; returns 1.
    int FrameUpdate(uint32_t uTime) override;
    // Places the light and tints the terrain on a diagonal from (x - 1, z - 3) to (x + 3, z + 1).
    virtual void SetPosition(float fX, float fY, float fZ);
    // The view-area test in the field scene; every light counts as visible elsewhere.
    virtual int32_t UpdateVisibility();

    int32_t m_bEnabled = 1;
    int32_t m_bVisible = 1;
    int32_t m_nLightIndex = 2;
    plat::D3DLIGHT9 m_Light{};
    Vector2 m_vGroundPos{};
};

// Whether a ground point lies in the light view area of an eye at (ex, ez) with the camera pitch and
// distance (a 45-degree rectangle in front of the eye toward growing x + z).
bool IsInLightViewArea(float fPx, float fPz, float fEyeX, float fEyeZ, float fPitch, float fDistance);
