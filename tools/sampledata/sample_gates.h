// The sample gates and the field cannon: static meshes of a two-leaf gate, a sinking and a rising panel,
// a glow panel and the cannon 1607, and the silent gate and shot sounds.
#pragma once
#include <filesystem>
#include <vector>

#include "sampledata/sample_models.h"

namespace sampledata {

constexpr int kSampleGateLeaf = 121;
constexpr int kSampleGateSinking = 150;
constexpr int kSampleGateRising = 141;
constexpr int kSampleGateGlow = 990;
constexpr int kSampleCannon = 1607;

const std::vector<SampleStaticMesh>& SampleGateMeshes();
StaticMeshDesc BuildGateMeshDesc(int nNumber);

// Writes the meshes and adds them to the mesh list and the sounds to the sound list (after the model,
// world-object and application writers).
bool WriteGateFiles(const std::filesystem::path& folder);

} // namespace sampledata
