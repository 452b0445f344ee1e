// The sample item icons: sixteen small pictures (a coloured tile with a dark rim and a light mark), the
// UI texture entry that holds them and the icon set rows that point every sample icon number at one.
#include "sampledata/sample_grids.h"
#include "sampledata/sample_scenes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "sampledata/sample_items.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_render.h"

namespace sampledata {

namespace {

// The icon set is read as a 10 x 10 grid of 100-pixel cells.
constexpr uint32_t kSide = 1000;
constexpr uint32_t kCell = 100;
constexpr uint32_t kPerRow = 10;
constexpr const char* kIconPicture = "UI\\itemicons_grid.qet";
constexpr uint32_t kPalette[kGridIconCells] = {0xFFD04040, 0xFF40A040, 0xFF4060D0, 0xFFD0B040, 0xFFA040C0, 0xFF40B0B0,
                                               0xFFE08030, 0xFF808080, 0xFF905030, 0xFF60D060, 0xFF3090F0, 0xFFF0E070,
                                               0xFFE070B0, 0xFF70E0E0, 0xFFC0C0C0, 0xFF506070};

} // namespace

std::vector<uint32_t> BuildGridIconTexels() {
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t k = (y / kCell) * kPerRow + x / kCell;
            const uint32_t cx = x % kCell;
            const uint32_t cy = y % kCell;
            uint32_t c = kPalette[k % kGridIconCells];
            if (cx < 6 || cy < 6 || cx >= kCell - 6 || cy >= kCell - 6) {
                c = 0xFF202020; // rim
            } else if (cx + 8 >= cy && cy + 8 >= cx) {
                c = 0xFFF8F8F8; // the mark: a light diagonal
            }
            v[y * kSide + x] = c;
        }
    }
    return v;
}

std::string BuildGridTextureSetListText(int nLastIcon) {
    std::string strText = BuildTextureSetListText();
    // The renderer's own list ends with a three-row icon set; it is replaced by one row per icon number.
    const size_t uAt = strText.find("icon_grid\r\n");
    if (uAt != std::string::npos) {
        // The block ends where the next set's name line starts (rows start with a digit).
        size_t uEnd = strText.find("\r\n", uAt);
        for (int i = 0; i < 2 && uEnd != std::string::npos; ++i) {
            uEnd = strText.find("\r\n", uEnd + 2);
        }
        while (uEnd != std::string::npos && uEnd + 2 < strText.size() && std::isdigit(uint8_t(strText[uEnd + 2]))) {
            uEnd = strText.find("\r\n", uEnd + 2);
        }
        strText.erase(uAt, uEnd == std::string::npos ? std::string::npos : uEnd + 2 - uAt);
    }
    const int nRows = std::max(nLastIcon, kGridIconCells);
    strText += "icon_grid\r\nSetIndex: 526\r\nItemCount: " + std::to_string(nRows) + "\r\n";
    // The reader places row i in cell i % 100 itself; the row names the picture.
    for (int i = 0; i < nRows; ++i) {
        strText += std::to_string(kGridIconTexture) + ",0,0,100,100,0,0\r\n";
    }
    return strText;
}

bool WriteGridFiles(const std::filesystem::path& folder) {
    // The same list the render writer makes (the scenes' pictures included), with the icon picture added.
    std::vector<SampleTextureEntry> vEntries = SampleUITextures();
    vEntries.insert(vEntries.end(), SampleSceneUITextures().begin(), SampleSceneUITextures().end());
    // 'N': kept at full size whatever the texture detail, as the icon cells are addressed in texels.
    vEntries.push_back({kGridIconTexture, kIconPicture, 'N'});
    int nLastIcon = 0;
    for (const SampleItem& rItem : SampleItems()) {
        nLastIcon = std::max(nLastIcon, rItem.m_nCode + 100);
    }
    nLastIcon = std::max(nLastIcon, int(kSampleLanternIcon));
    return WriteFileBytes(GameFilePath(folder, kIconPicture), MakeQet(BuildTga32(kSide, kSide, BuildGridIconTexels()))) &&
           WriteFileBytes(GameFilePath(folder, "UI\\UITextureListN.bin"), BuildTextureListFile(vEntries, 1000)) &&
           WriteFileText(GameFilePath(folder, "UI\\UITextureSetList.txt"), BuildGridTextureSetListText(nLastIcon) + BuildSceneTextureSets());
}

} // namespace sampledata
