// Sample data of the point shop window and the top-up page: its texts, the help lines of its catalogue's
// items, and the server's home data (4020), category pages (2801), sale prices (4021), top-up address
// (4014) and top-up switch (4015) as the tests and the test server send them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// One item of a category page: its slot in the category (page x 32 + position), code and normal price.
struct SampleShopSlot {
    int m_nSlot;
    int16_t m_nItemCode;
    int16_t m_nPrice;
};
// The sample catalogue: Consumables (index 1) has three pages; Costumes (index 6) one page with the
// try-on costume and wing; every other category one empty page.
constexpr int kSampleShopConsumables = 1;
constexpr int kSampleShopCostumes = 6;
int SampleShopPageCount(int nCategory);
const std::vector<SampleShopSlot>& SampleShopCategory(int nCategory);
// The sale of the catalogue: Consumables slot 1 at 90 until 12/31 23:59.
constexpr int kSampleShopSaleSlot = 1;
constexpr int32_t kSampleShopSalePrice = 90;
constexpr int32_t kSampleShopSaleEnd = 12312359;

Bytes BuildPointShopHomeMessage(bool bRanking);
Bytes BuildPointShopCategoryPageMessage(int nCategory, int nPage);
Bytes BuildPointShopSaleMessage(int nCategory, int nPage);
Bytes BuildTopUpPageMessage(const std::string& strAddress);
Bytes BuildTopUpResultMessage(int32_t nValue);

class ControlFileWriter;
// The menu's point shop button (control 657888) in "UI\FieldScene2.bin": a small button at the right edge
// of the screen, below the minimap.
constexpr int32_t kSamplePointShopMenuX = 980;
constexpr int32_t kSamplePointShopMenuY = 414;
void AddPointShopMenuControls(ControlFileWriter& w);

// The texts (UI\strdef.txt) and the catalogue's help lines (appended to "itemhelp.dat"); after the
// application files' writer.
bool WritePointShopWindowFiles(const std::filesystem::path& folder);

} // namespace sampledata
