// The sample ambient monster: a face item of model class 16 (model type 20) whose body part 0 is mesh 6,
// the body that sparks green from its anchor points; its skeleton, motion and part mesh.
#pragma once
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

// The face code the creation message gives the monster.
constexpr int kSampleAmbientMonsterFace = 3701;
constexpr int kSampleAmbientMonsterClass = 16;
constexpr int kSampleAmbientMonsterType = 20;
// Body part 0's mesh number (the part file "mo200107.msh").
constexpr int kSampleAmbientMonsterMesh = 6;

bool WriteAmbientMonsterFiles(const std::filesystem::path& folder);

} // namespace sampledata
