// Sample data of the field's small services: the auto reconnect toggle's, sort buttons', exit countdown's
// and dolls option's numbered texts, and the inventory's cash and honour labels and gold text.
#pragma once
#include <filesystem>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// Design places of the labels as the sample inventory lays them out (the sort build reads its scales
// from them: x 5 and y 500 / 512 give the scale 1).
// The inventory's bag pages (67072..67075, 6 rows of 5 cells of 30 units) at this place inside it, their page
// buttons (67076..67079) beside them.
constexpr int32_t kSampleBagPageGridFirst = 67072;
constexpr int32_t kSampleBagPageX = 10;
constexpr int32_t kSampleBagPageY = 190;
constexpr int32_t kSampleBagCell = 30;
constexpr int32_t kSampleHonorLabelY = 500;
constexpr int32_t kSampleCashLabelY = 512;
constexpr int32_t kSampleCurrencyLabelX = 5;
constexpr int32_t kSampleGoldTextX = 31;
constexpr int32_t kSampleGoldTextY = 397;

void AddFieldServicesControls(ControlFileWriter& w);
// Adds the texts (entries below 2000 into "UI\strdef.bin", the others into "UI\strdef.txt"); runs after
// the scenes' and field texts' writers.
bool WriteFieldServicesFiles(const std::filesystem::path& folder);

} // namespace sampledata
