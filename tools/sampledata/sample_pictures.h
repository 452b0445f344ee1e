// Small pictures of our own in the formats the texture loaders read: Targa and DXT1/DXT3 DDS images,
// and their ".qet" and ".qes" file forms.
#pragma once
#include <cstdint>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// An uncompressed 32-bit Targa (top-left origin, 8 alpha bits) with the TGA 2.0 footer; ARGB texels row by row.
Bytes BuildTga32(uint32_t uWidth, uint32_t uHeight, const std::vector<uint32_t>& vArgb);
// A solid-colour 32-bit Targa.
Bytes BuildSolidTga32(uint32_t uWidth, uint32_t uHeight, uint32_t dwArgb);
// ".qet": four ignored bytes, then the Targa without the last 18 bytes of its footer.
Bytes MakeQet(const Bytes& vTga);

// A DXT1 or DXT3 DDS of nLevels levels whose blocks all hold the two colours (RGB565) and indices given.
Bytes BuildDxtDds(uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, bool bDxt3, uint16_t wColor0, uint16_t wColor1,
                  uint32_t dwIndices);
// ".qes": one ignored byte, then the DDS with the magic's first three bytes changed and its code replaced by
// the marker ('2' for DXT1, '3' for DXT3).
Bytes MakeQes(const Bytes& vDds);

} // namespace sampledata
