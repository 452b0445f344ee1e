// Sample data of the model previews: skill-effect pictures and the items the shop try-on shows.
#include "sampledata/sample_previews.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_wings.h"

namespace sampledata {
namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCellWidth = 224;
constexpr int kCellHeight = 168;
// Digits of 3 x 5 blocks, one bit per block, rows top-down (bit 2 the left column).
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
constexpr int kBlock = 12;

void DrawDigit(plat::ArgbImage& image, int nDigit, int nLeft, int nTop) {
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Bit 2 is the left column, hence the shift by 2 - c. The second row of digit 1 is 6,
            // binary 110, which fills the left and middle blocks.
            if (((kDigits[nDigit][r] >> (2 - c)) & 1) == 0) {
                continue;
            }
            for (int y = 0; y < kBlock; ++y) {
                for (int x = 0; x < kBlock; ++x) {
                    // There is no clipping: the caller has to keep the whole digit, 36 x 60
                    // texels, inside the image.
                    const size_t i = size_t(nTop + r * kBlock + y) * image.uWidth + size_t(nLeft + c * kBlock + x);
                    image.vTexels[i] = 0xFFFFFFFFu;
                }
            }
        }
    }
}

bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        // Added records are filled with the XOR byte and so decode to zeros.
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    // Gives a decoded copy, so changes reach the table only through writeDef.
    auto readDef = [&](int nCode) {
        ItemDef def;
        std::memcpy(&def, v.data() + sizeof(ItemDef) * size_t(nCode), sizeof(def));
        auto* p = reinterpret_cast<uint8_t*>(&def);
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        return def;
    };
    // Takes the record by value: the encoding in place then works on a copy and the caller's
    // record stays readable.
    auto writeDef = [&](int nCode, ItemDef def) {
        auto* p = reinterpret_cast<uint8_t*>(&def);
        for (size_t i = 0; i < sizeof(def); ++i) {
            p[i] ^= interop::kDataFileXorByte;
        }
        std::memcpy(v.data() + sizeof(ItemDef) * size_t(nCode), &def, sizeof(def));
    };
    // The try-on wing: the sample wing's look, worn in the wing slot (bit 19).
    ItemDef wing = readDef(kSampleWingItem);
    // The record began as a copy of kSampleWingItem, so the writer of that item must have run
    // before; here only the name and the slot change.
    std::strncpy(wing.m_szName, "Preview Wings", kItemNameSize - 1);
    // Adds the wing slot to those the copied item already had, where the costume below sets its
    // one slot outright.
    wing.m_nSlotMask |= 1 << 19;
    writeDef(kSamplePreviewWingItem, wing);

    ItemDef costume{};
    std::strncpy(costume.m_szName, "Preview Costume", kItemNameSize - 1);
    costume.m_nSlotMask = 1 << 12;
    costume.m_nPrice = 800;
    writeDef(kSamplePreviewCostumeItem, costume);

    ItemDef skill{};
    std::strncpy(skill.m_szName, "Skill Look Stone", kItemNameSize - 1);
    skill.m_nPrice = 600;
    writeDef(kSampleSkillFxItem, skill);

    ItemDef card{};
    std::strncpy(card.m_szName, "Mercenary Card", kItemNameSize - 1);
    card.m_nPrice = 900;
    writeDef(kSampleMercenaryCard, card);
    // The card's model is a player body (class 1) of the sample models.
    ItemDef model{};
    std::strncpy(model.m_szName, "Mercenary Body", kItemNameSize - 1);
    // The remaining fields stay zero, so this one effect is all that sets the body's class.
    model.m_aEffects[0] = ItemDefEffect{int16_t(kEffectClassMask), 1};
    writeDef(kSampleMercenaryModel, model);
    return WriteFileBytes(path, v);
}

} // namespace

// Red follows the column and blue the row, so each of the 42 cells has its own colour. Cell 10 is
// column 3, row 1: red 40 + 90 = 130, blue 40 + 36 = 76. The highest value is 220 in both, so
// neither spills into the next channel.
uint32_t SkillFxCellColour(int nCell) {
    const uint32_t r = uint32_t(40 + (nCell % kColumns) * 30);
    const uint32_t b = uint32_t(40 + (nCell / kColumns) * 36);
    return 0xFF000000u | (r << 16) | (0x30u << 8) | b;
}

plat::ArgbImage BuildSkillFxSheet() {
    plat::ArgbImage image;
    image.uWidth = kColumns * kCellWidth;
    image.uHeight = kRows * kCellHeight;
    // 7 x 224 by 6 x 168 gives a sheet of 1568 x 1008. The cells cover it without gaps, so each
    // texel gets a colour in the loop.
    image.vTexels.resize(size_t(image.uWidth) * image.uHeight);
    for (int nCell = 0; nCell < kColumns * kRows; ++nCell) {
        const int nLeft = (nCell % kColumns) * kCellWidth;
        const int nTop = (nCell / kColumns) * kCellHeight;
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                image.vTexels[size_t(nTop + y) * image.uWidth + size_t(nLeft + x)] = SkillFxCellColour(nCell);
            }
        }
        // The number in the cell's upper left, two digits.
        DrawDigit(image, nCell / 10, nLeft + 16, nTop + 16);
        // The second digit starts 4 blocks on: 3 for the first digit and 1 as a gap. Both end 100
        // texels from the cell's left edge, well inside its 224.
        DrawDigit(image, nCell % 10, nLeft + 16 + 4 * kBlock, nTop + 16);
    }
    return image;
}

bool WritePreviewFiles(const std::filesystem::path& folder) {
    const std::string strManifest = "0 " + std::to_string(kSampleSkillFxLook0Ms) + "\n1 " +
                                    std::to_string(kSampleSkillFxLook1Ms) + "\n";
    const Bytes vSheet = plat::EncodeJpeg(BuildSkillFxSheet(), 92);
    // An empty result from the encoder stops everything before the first file is written. After
    // that each step runs only if the one before worked, with the item table last.
    return !vSheet.empty() && WriteFileText(GameFilePath(folder, "UI\\SkillFxPrev\\manifest.txt"), strManifest) &&
           WriteFileBytes(GameFilePath(folder, "UI\\SkillFxPrev\\skill_00.jpg"), vSheet) &&
           PatchItems(folder / "ItemList.bin");
}

} // namespace sampledata
