// The item-mix sample: a small ".\Mixlist.bin", the item-mix and mission windows' layout controls and the
// texts their checks and confirm box show.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_items.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// The sample categories: the crafter of face 67 on tile (25, 13) with a by-item, a group and a
// sub-recipe material; a sub-recipe list (key a 301); the crafting skill's list (0, 0, 0) with one recipe
// below record 39 and one above.
constexpr int32_t kSampleMixFace = 67;
constexpr int32_t kSampleMixTileX = 25;
constexpr int32_t kSampleMixTileY = 13;
constexpr int32_t kSampleMixSubRecipeKey = 301;
constexpr int16_t kSampleMixResultCode = 1234; // the crafter's first recipe
// Materials are codes a bag grid shows (41 and above); the crafter's category lets a first item 421 pass.
constexpr int16_t kSampleMixByItemCode = 421; // its by-item material
constexpr int32_t kSampleMixGroup = 5;        // its group material: 3 of the sample cap
constexpr int16_t kSampleMixGroupItemCode = kSampleCap;
constexpr uint16_t kSampleMixRequestType = 4090; // the request type of the crafter's recipes
constexpr uint32_t kSampleMixPrice = 12500;

// The whole file (100 recipes of 2,656 bytes, 100 groups of 64 bytes).
std::vector<uint8_t> BuildSampleMixList();
void AddItemMixControls(ControlFileWriter& w);
// The crafter's map tile and the eight around it that the streaming loads (terrain and object lists), so
// the own character can stand beside the crafter; the crafter itself comes with the test server's field
// start (scenario "item_mix.txt"), as the other NPCs do.
bool WriteCrafterTiles(const std::filesystem::path& folder);
// ".\Mixlist.bin", the texts (after the writers that make the text table) and the crafter's tiles.
bool WriteItemMixFiles(const std::filesystem::path& folder);

} // namespace sampledata
