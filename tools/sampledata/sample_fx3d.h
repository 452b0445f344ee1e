// Sample text-defined effects: the seven atlas textures and a sprite sheet (effect textures 460 to 467), the
// main definition file with every layer kind, two skill overlay files, and the physical, weapon and skill4
// effect tables.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_render.h"

namespace sampledata {

constexpr int kSampleFx3DAtlasFirst = 460;
constexpr int kSampleFx3DSpriteSheet = 467;
// The definition that draws one DISC, SPRITE, CYL and PART layer (the picture test's).
constexpr int kSampleFx3DPictureSkill = 200;
// A skill of the sprite table without a text definition.
constexpr int kSampleSkill4SpriteSkill = 210;

const std::vector<SampleTextureEntry>& SampleFx3DTextureAdditions();
// The texels (ARGB, row by row) of one of the textures above; empty for another number.
std::vector<uint32_t> SampleFx3DTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight);
std::string SampleFx3DMainText();
std::string SampleSkillOverlayText();
std::string SampleSkillOverlayExtraText();
std::string SamplePhysFxText();
std::string SampleWeaponFxText();
std::string SampleSkill4FxText();
// Writes the textures (the effect texture list names them) and the text files.
bool WriteFx3DSampleFiles(const std::filesystem::path& folder);

} // namespace sampledata
