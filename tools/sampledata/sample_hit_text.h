// Sample data of the floating hit texts and arrows: the glyph sets 137 to 144 with their sixteen rows and
// pictures (seven-segment digits and signs), the static meshes of the projectiles, glow 28 and flash 531,
// the effect textures the arrows name, and silent entries of their sounds. Each list is patched in place
// over what the earlier writers made, filling only records that are still empty.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int kHitGlyphFirstSet = 137;
constexpr int kHitGlyphSetCount = 8;
constexpr int kHitGlyphRows = 16;
// Each glyph takes a cell of this size in its set's picture (16 cells side by side).
constexpr int kHitGlyphCellWidth = 16;
constexpr int kHitGlyphCellHeight = 24;
constexpr int kHitGlyphPictureWidth = 256;
constexpr int kHitGlyphPictureHeight = 32;
// Interface texture of set 137; the other sets follow.
constexpr int kHitGlyphFirstTexture = 880;
// The sounds an arrow plays.
constexpr int kArrowSounds[4] = {24, 26, 133, 134};

// The colour of the lit segments of a set's glyphs (opaque).
uint32_t HitGlyphTint(int nSet);
// The picture of a set's glyphs: ARGB texels row by row, kHitGlyphPictureWidth x kHitGlyphPictureHeight.
std::vector<uint32_t> HitGlyphTexels(int nSet);
// The set list text of the eight glyph sets.
std::string BuildHitGlyphSetText();
// The static mesh numbers the arrows draw, and the file of one of them.
const std::vector<int>& SampleArrowMeshes();
Bytes BuildArrowMesh(int nNumber);
// The effect texture numbers the arrows name that this writer adds.
const std::vector<int>& SampleArrowEffectTextures();

bool WriteHitTextFiles(const std::filesystem::path& folder);

} // namespace sampledata
