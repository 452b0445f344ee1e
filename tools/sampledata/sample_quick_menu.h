// The HUD quick menu's sample data: the twelve button pictures 814..825 (30 x 30 each, one texture) and the
// row's origin under the HUD menu panel; the mailbox badge (813) is the Activity Center's (w16-skillfx).
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

constexpr int kQuickMenuFirstPicture = 814;
constexpr const char* kQuickMenuPictureFile = "UI\\quick_menu_icons.qet";
constexpr uint32_t kQuickMenuIconsWidth = 360;
constexpr uint32_t kQuickMenuIconsHeight = 30;
// The origin control's place inside the HUD menu panel, in design units.
constexpr int32_t kQuickMenuOriginX = 8;
constexpr int32_t kQuickMenuOriginY = 0;

// Icon k fills the 30 x 30 cell at (30 k, 0): a dark frame with a coloured face and a light mark.
std::vector<uint32_t> BuildQuickMenuIconTexels();
// The row's origin (44001) under the HUD menu panel (65788), unless the layout has it.
void AddQuickMenuControls(ControlFileWriter& w);
// The skill window's own controls the Effects page hides (those the layout lacks) and its 24 skill cells at the
// page's cell places.
void AddSkillWindowControls(ControlFileWriter& w);
// Writes the texture, its record 814 of "UI\UITextureListN.bin" unless another writer holds it, and sets
// 814..825 of "UI\UITextureSetList.txt" unless the list has them.
bool WriteQuickMenuFiles(const std::filesystem::path& folder);

} // namespace sampledata
