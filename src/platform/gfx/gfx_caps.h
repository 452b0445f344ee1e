// The one caps and format table shared by every back end: default facts, D3DCAPS9 built from facts,
// and the format checks of the Direct3D object.
#pragma once
#include <cstdint>

#include "platform/gfx/gfx_backend.h"

namespace plat {

// The facts the layer reports unless a back end or a test says otherwise: shader model 2.0, hardware
// transform and lighting, 4 blend matrices, 4096-texel textures, anisotropy 16, the formats below.
GfxCapsFacts DefaultCapsFacts();

// The capability record of one device type.
D3DCAPS9 BuildDeviceCaps(const GfxCapsFacts& facts, UINT uAdapter, D3DDEVTYPE eDevType);

// Format properties.
bool IsDisplayFormat(D3DFORMAT eFormat); // X8R8G8B8, X1R5G5B5, R5G6B5, A2R10G10B10
bool IsDepthFormat(D3DFORMAT eFormat);
bool IsCompressedFormat(D3DFORMAT eFormat); // DXT1..5
bool IsKnownImageFormat(D3DFORMAT eFormat); // a colour, depth or compressed format the layer stores
// Back buffer formats a display format accepts (the same channel layout, with or without alpha).
bool BackBufferMatchesDisplay(D3DFORMAT eDisplay, D3DFORMAT eBackBuffer, bool bWindowed);

// Answers of the Direct3D object's checks, from one device type's facts.
HRESULT CheckFormatAgainstFacts(const GfxCapsFacts& facts, DWORD dwUsage, D3DRESOURCETYPE eRType,
                                D3DFORMAT eCheckFormat);
HRESULT CheckMultiSampleAgainstFacts(const GfxCapsFacts& facts, D3DFORMAT eSurfaceFormat, D3DMULTISAMPLE_TYPE eType,
                                     DWORD* pQualityLevels);

} // namespace plat
