// The two textures the texture manager makes in memory: the composed interface texture (rectangles of
// interface pictures copied into one slot, the minimap) and the tiling grey noise of the ground detail.
// Free functions over the manager, standing for TextureManager::CopyTextureRect and
// TextureManager::GetNoiseTexture.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

class TextureManager;

// Copies a w x h rectangle of interface picture src (at sx, sy) into interface slot dst (at dx, dy) of the
// large dynamic texture size; at 256 the piece is halved (every second texel of every second row). The
// slot is (re)made in the source's format. False, with nothing locked or held, on any failure; a piece
// that would read outside the source picture, or whose texel size is not the one the colour depth
// implies, is refused with a log line.
bool CopyTextureRect(TextureManager& rManager, int32_t nDst, int32_t nSrc, int32_t nDstX, int32_t nDstY, int32_t nSrcX,
                     int32_t nSrcY, int32_t nWidth, int32_t nHeight);

// The 256 x 256 ground detail noise with its mipmaps, made on first request (a borrowed reference); null
// when it cannot be made (tried again on the next request).
plat::IDirect3DTexture9* GetNoiseTexture(TextureManager& rManager);

// A value 0..1 for an integer lattice point, repeating with the period.
float NoiseHash(int32_t nX, int32_t nY, int32_t nPeriod);
// The hash smoothly interpolated between the four lattice points around (x, y).
float SmoothNoise(float fX, float fY, int32_t nPeriod);
// The grey level of the noise at a texel, before the texel is packed (0..255).
int32_t NoiseTexelLevel(int32_t nColumn, int32_t nRow, float fAmplitude);
