// Sample data of the mesh, particle, dust, spark and swing-trail effects: their effect textures (8, 10,
// 11 to 18, 59, 60, 119, 120, 128, 150, 151, 201, 221), the aura ring meshes 10, 19 and 20, the rocks 40
// to 43, a glowing decoration mesh, and silent sounds 13, 14 and 178.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace sampledata {

constexpr int kSampleDecorationMesh = 300;
constexpr int kSampleRockMesh = 40;
// The picture of the ring and decoration meshes: solid white, so a draw shows its vertex colour.
constexpr int kSampleMeshPicture = 59;

const std::vector<SampleTextureEntry>& SampleEffectMeshTextures();
const std::vector<SampleStaticMesh>& SampleEffectMeshes();
Bytes BuildEffectMesh(int nNumber);
// Sound list lines (index, file, buffers) of the silent effect sounds.
std::string BuildEffectMeshSoundLines();
// Writes the pictures, the meshes and the silent waves, and adds the sounds to "sound\soundlist.txt"
// (the texture list and the mesh list take the entries from the functions above).
bool WriteEffectMeshSampleFiles(const std::filesystem::path& folder);

} // namespace sampledata
