// Sample data of the model previews: the skill-effect picture manifest with two looks and the sheet of
// look 0 (7 x 6 numbered cells of 224 x 168), a wing and a costume the shop can try on, the skill-effect
// item of look 0 and the mercenary card 7703 with the model its card shows.
#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/gfx/image_codec.h"

namespace sampledata {

constexpr int kSamplePreviewWingItem = 7003;
constexpr int kSamplePreviewCostumeItem = 4151;
constexpr int kSampleSkillFxItem = 7201;
constexpr int kSampleMercenaryCard = 7703;
// The model of card 7703 while the alternative models are off.
constexpr int kSampleMercenaryModel = 7823;
constexpr uint32_t kSampleSkillFxLook0Ms = 3000;
constexpr uint32_t kSampleSkillFxLook1Ms = 2400;

// The colour of a sheet cell's background (the cell number is drawn on it in white).
uint32_t SkillFxCellColour(int nCell);
// The 1568 x 1008 sheet of look 0.
plat::ArgbImage BuildSkillFxSheet();

// Writes the manifest and "UI/SkillFxPrev/skill_00.jpg" and patches the item list. Runs after the item
// and wing writers.
bool WritePreviewFiles(const std::filesystem::path& folder);

} // namespace sampledata
