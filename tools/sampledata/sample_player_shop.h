// The player shop sample: its window, price box and neighbouring layout controls in "UI\FieldScene2.bin"
// and the texts its labels, toggle and tooltips show.
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// Where the sample layout puts the shop window (design units).
constexpr int32_t kSamplePlayerShopX = 40;
constexpr int32_t kSamplePlayerShopY = 60;
constexpr int32_t kSamplePlayerShopWidth = 560;
constexpr int32_t kSamplePlayerShopHeight = 400;

// The shop window with its title, tabs, page buttons and label, sale grid, frames, toggle, search box and
// balances; the price box; and the controls the shown shop hides (812, 813, 65798, 90400..90463, the HUD
// controls) that no earlier writer laid out; after the bindings' parked controls.
void AddPlayerShopControls(ControlFileWriter& w);
// The texts (after the writers that make the text table).
bool WritePlayerShopFiles(const std::filesystem::path& folder);

} // namespace sampledata
