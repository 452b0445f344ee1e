// JBlur: the blur object the application creates last at start-up. It holds a matrix and three small
// vertex arrays that nothing fills or draws; the game's full-screen blur is the bloom of post-processing.
#pragma once
#include <cstdint>

#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"

struct BlurVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(BlurVertex) == 20);

class JBlur {
public:
    JBlur();
    virtual ~JBlur();
    // Always 1.
    int32_t Init();

    plat::D3DXMATRIX m_matTransform;
    BlurVertex m_aVertices[4] = {};
    ScreenVertex m_aScreenA[4] = {};
    ScreenVertex m_aScreenB[4] = {};
};
