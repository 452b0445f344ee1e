// KXSea: a sea area of a map tile (the part the terrain reads): a surface height and a rectangle in world
// x and z, with the wave offset of its surface.
#pragma once
#include <cstdint>

#include "platform/gfx/win32_basics.h"

class KXSea {
public:
    KXSea() = default;
    KXSea(float fHeight, const plat::RECT& rcArea) : m_fHeight(fHeight), m_rcArea(rcArea) {}

    // sin((x - left) pi/2 + (t mod 12000) / 6000 x 2 pi) x 0.1 - 0.1 inside the rectangle (t the game
    // clock); -100 outside.
    float GetWaveOffset(float fX, float fZ) const;
    // Whether the rectangle holds the truncated point (right and bottom exclusive).
    bool Holds(float fX, float fZ) const;

    float m_fHeight = 0.0f;
    // left/right along x, top/bottom along z.
    plat::RECT m_rcArea{};
};
