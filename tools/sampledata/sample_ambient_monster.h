// The sample ambient monster: a face item of model class 16, whose body (model type 20, the sample copy
// skeleton "mesh\qx20") wears part 0 mesh 6, the body that sparks green from its anchor points.
#pragma once
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

// The face code the creation message gives the monster.
constexpr int kSampleAmbientMonsterFace = 3701;
constexpr int kSampleAmbientMonsterClass = 16;
constexpr int kSampleAmbientMonsterType = 20;
// Body part 0's mesh number (the part file "mesh\qx200107.msh").
constexpr int kSampleAmbientMonsterMesh = 6;
constexpr const char* kSampleAmbientMonsterPartFile = "Mesh\\qx200107.msh";

// Adds the face item to ".\ItemList.bin" and the part mesh; runs after the item and copy-model writers.
bool WriteAmbientMonsterFiles(const std::filesystem::path& folder);

} // namespace sampledata
