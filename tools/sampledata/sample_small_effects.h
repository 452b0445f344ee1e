// Sample data of the small effects: the start glow's mesh 703 and the charge rings 704 and 705, all of
// the coloured-vertex format so the effects can paint them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_models.h"

namespace sampledata {

const std::vector<SampleStaticMesh>& SampleSmallEffectMeshes();
Bytes BuildSmallEffectMesh(int nNumber);
// The mesh list lines of the meshes above.
std::string BuildSmallEffectMeshListLines();
// The silent splash sound of the water drops.
constexpr int kSampleDropSound = 8;
std::string BuildSmallEffectSoundLines();
// Writes the meshes and the silent wave, and adds their lines to "Mesh\MeshList.txt" and
// "sound\soundlist.txt" (once each).
bool WriteSmallEffectFiles(const std::filesystem::path& folder);

} // namespace sampledata
