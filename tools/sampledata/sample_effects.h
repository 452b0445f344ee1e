// Sample effect textures: 7 (the shade's soft disc), 33 to 41 (nine animation frames), 56 (a glow) and 93
// (the server-select scene's ground quad), added to the effect texture list.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_render.h"

namespace sampledata {

const std::vector<SampleTextureEntry>& SampleEffectTextureAdditions();
// The texels (ARGB, row by row) of a sample effect texture; empty for another number.
std::vector<uint32_t> SampleEffectTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight);
// Writes the pictures and the effect texture list with the renderer's entries and these.
bool WriteEffectSampleFiles(const std::filesystem::path& folder);

} // namespace sampledata
