// The companion window's item icons 3015..3155 (dolls, portraits, shop goods, skills, quests, tactics and
// valued looks): two pictures of 10 x 10 generated icons and the rows of icon set 526 that point at them;
// and the window's numbered texts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int kMercenaryIconFirst = 3015;
constexpr int kMercenaryIconLast = 3155;
// Icon rows 3000..3099 and 3100..3199 of set 526 live in these two interface textures.
constexpr int kMercenaryIconTextureA = 970;
constexpr int kMercenaryIconTextureB = 971;

// The ARGB colour that fills the inside of icon n (its rim is dark, its mark light).
uint32_t MercenaryIconColour(int nIcon);
// The 1000 x 1000 texels of the picture holding icon rows nFirstRow .. nFirstRow + 99 (row r in cell r % 100).
std::vector<uint32_t> BuildMercenaryIconTexels(int nFirstRow);
// The texture set list with set 526 grown to reach icon 3155; the other sets as they stand.
std::string ExtendIconSetText(const std::string& strSetList);
// Writes both pictures, their texture list entries, the grown set 526 (after WriteGridFiles) and the
// window's dismiss and buy-out questions.
bool WriteMercenaryIconFiles(const std::filesystem::path& folder);

} // namespace sampledata
