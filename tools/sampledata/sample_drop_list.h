// The drop list sample: its window's layout controls in "UI\FieldScene2.bin" (the opener on the HUD, the
// root with its list, grids, texts, search box and buttons, the filter window), the monster name
// translations "UI\MobName.txt" and the texts the window shows.
#pragma once
#include <filesystem>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// Before the bindings' parked controls, which would take the filter window's id otherwise.
void AddDropListControls(ControlFileWriter& w);
// The monster names and texts (after the writers that make the text tables).
bool WriteDropListFiles(const std::filesystem::path& folder);

} // namespace sampledata
