// Sample data of the NPC shop and the HUD values: the counter texts (230, 1837) and sample server
// messages of the shop lists, the price page, the closing and sold messages and the value messages.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// The sample merchant's wares (bag items of the item writer) and the skill seller's first books.
constexpr int16_t kSampleShopWares[] = {400, 401, 405, 2330, 2350};
constexpr int16_t kSampleSkillBooks[] = {5000, 5001, 5002, 5027, 5003};

// Texts 230 and 1837 into "UI\strdef.bin" where the entries are still empty.
bool WriteShopListFiles(const std::filesystem::path& folder);

struct SampleShopMessage {
    std::string strName;
    Bytes vBytes;
};
// One well-formed message of each type: 380 (wares and skill books), 464, 6095, 1000, 406, 412, 935,
// 923, 4032, 4056, 4029, 1712, 4002, 4004, 3523, 43761, 50801, 940, 944, 955, 975, 976, 929, 1009,
// 16321, 450, 8498, 936 (16, 20, 24 bytes), 395 (rain, snow), 931, 932, 1877 and 1649.
std::vector<SampleShopMessage> BuildShopListMessages();

} // namespace sampledata
