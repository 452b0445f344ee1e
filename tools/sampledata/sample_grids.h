// The item icons of the sample items: a 1000 x 1000 picture of 10 x 10 icons of our own (100-pixel
// cells, sixteen colours), its UI texture entry (5) and the icon set 526 with one row per icon number
// the sample items use.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int kGridIconTexture = 5;
constexpr int kGridIconCells = 16;

// ARGB texels, rows top-down: cell k at (100 x (k % 10), 100 x (k / 10)), coloured by k % 16.
std::vector<uint32_t> BuildGridIconTexels();
// The texture set list with set 526 ("icon_grid") covering every icon number up to nLastIcon.
std::string BuildGridTextureSetListText(int nLastIcon);
// Writes the icon picture and replaces the UI texture list and the texture set list the renderer's
// sample files wrote (call it after WriteRenderFiles).
bool WriteGridFiles(const std::filesystem::path& folder);

} // namespace sampledata
