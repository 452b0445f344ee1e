// The sample files of the animated models: costumes of the sample humanoid (a table costume and a
// numbered one), the mount model of type 85 with its fixed mount files, a glow weapon, the glow pictures
// of the effect table and normal maps ("_n.dds") of two body pictures.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace sampledata {

// The glow weapon: a blade of the 40-byte two-pair layout (stored as format 274, widened on load).
constexpr int kSampleGlowWeaponMesh = 2890;
// Costume type 6 (meshes "ch01pp95", picture "ch010195.qet") and numbered costume 1005.
constexpr int kSampleTableCostume = 6;
constexpr int kSampleNumberedCostume = 1005;
constexpr int kSampleMountType = 85;

const std::vector<SampleStaticMesh>& SampleModels2StaticMeshes();
Bytes BuildModels2StaticMesh(int nNumber);
// Model table entries of the costume and mount pictures, and effect table entries of the glow pictures.
const std::vector<SampleTextureEntry>& SampleModels2Pictures();
const std::vector<SampleTextureEntry>& SampleModels2EffectPictures();
// The list line of the mount skeleton.
std::string BuildModels2BoneAniText();
// A normal map: a DDS whose texels tilt the normal in stripes.
Bytes BuildSampleNormalMap(uint32_t uSize);

bool WriteModels2Files(const std::filesystem::path& folder);

} // namespace sampledata
