// Sample data of the terrain draw pass and the skill effects: the environment textures the sample tiles
// name (and the water and shore replacements), the minimap pictures of the 3 x 3 tiles around each sample
// tile with the stand-in picture 13, and silent sound entries for the skills' sounds. The records go
// into the lists the other writers made, so the order of writers does not matter.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// The environment texture numbers written, and the colour every texel of one has (0 for another number).
const std::vector<int>& SampleTerrainEnvTextures();
uint32_t SampleEnvTextureColor(int nTexture, int nTexelX, int nTexelY);
constexpr int kSampleEnvTextureSide = 16;

// The interface index of a tile's minimap picture ("UI\m%02d%02d.qet"), -1 for a tile without one, and
// the colour of its texels; the stand-in picture is interface picture 13.
int SampleMiniMapIndex(int nTileX, int nTileY);
uint32_t SampleMiniMapColor(int nTileX, int nTileY);
constexpr int kSampleMissingMiniMap = 13;
constexpr uint32_t kSampleMissingMiniMapColor = 0xFF303030;
constexpr int kSampleMiniMapSide = 128;

// The sounds given silent entries.
const std::vector<int>& SampleSkillSounds();

bool WriteTerrainDrawFiles(const std::filesystem::path& folder);

} // namespace sampledata
