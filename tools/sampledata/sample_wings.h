// Sample data of a winged character: a wing skeleton of its own (model type 150, "mesh\wing", one motion
// that flaps), its part mesh for look 2 ("mesh\wing0103.msh") with its picture, the wing item that carries
// it, and the two wing files "mesh\WingAdjust.txt" and "mesh\WingGlow.txt".
#pragma once
#include <filesystem>
#include <string>

#include "sampledata/sample_data.h"

namespace sampledata {

// The wing item a sample character wears in equipment slot 13 (its mesh is the wing look).
constexpr int kSampleWingItem = 7002;
constexpr int kSampleWingLook = 2;
constexpr int kSampleWingModelType = 150;
constexpr const char* kSampleWingSkeleton = "mesh\\wing";
// The model texture list entry of the wing's picture.
constexpr int kSampleWingPicture = 3150;
// The picture's two tones (ARGB), a checker of 4 x 4 texels.
constexpr uint32_t kSampleWingToneA = 0xFFE8E0FF;
constexpr uint32_t kSampleWingToneB = 0xFFB0A0F0;

std::string BuildWingAdjustText();
std::string BuildWingGlowText();
Bytes BuildWingPart();

// Writes the wing's files and patches the item list, the bone list, the motion index table and the model
// texture list that the earlier writers made. Runs after them.
bool WriteWingFiles(const std::filesystem::path& folder);

} // namespace sampledata
