// Sample textures of the characters' status visuals: 94 (the ground glow, a soft white ring) and 438, 439 and
// 440 (the signs over the head: a green, a blue and a violet disc), added to the effect texture list.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_render.h"

namespace sampledata {

const std::vector<SampleTextureEntry>& SampleStatusFxTextures();
// The texels (ARGB, row by row) of one of these textures; empty for another number.
std::vector<uint32_t> SampleStatusFxTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight);
// Writes the pictures (the effect texture list names them through WriteEffectSampleFiles).
bool WriteStatusFxTextureFiles(const std::filesystem::path& folder);

} // namespace sampledata
