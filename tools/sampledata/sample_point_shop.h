// Sample data of the hunting panel, the older point-shop list panel and the code confirmation panel: their
// field layout controls, the pictures 463..465, 527, 528, 548 and 549 (picture 139 is the hit glyph set of
// the seven-segment digits), text 2065 and UI strings 232 and 233, and the server messages 945, 2801 and
// 5269 as the test server sends them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

class ControlFileWriter;

// The sample panels' pictures (one solid colour each) and where the layout puts the windows.
struct SamplePanelPicture {
    int m_nPicture;
    uint32_t m_dwColour;
};
const std::vector<SamplePanelPicture>& SamplePointShopPictures();
constexpr int kSamplePointShopTexture = 961;
inline constexpr const char* kSamplePointShopPicture = "UI\\qel_point_shop.qet";
constexpr const char* kSampleHuntCaption0 = "Manual";
constexpr const char* kSampleHuntCaption1 = "Guard";
constexpr const char* kSampleHuntCaption2 = "Patrol";
// The layout has no hidden flag: the windows stand off screen until the scene shows them where it wants.
constexpr int32_t kSampleHiddenX = -4000;

// One item of a sample page (cell index, item code, price).
struct SamplePointShopItem {
    int m_nCell;
    int16_t m_nItemCode;
    uint16_t m_wPrice;
};
const std::vector<SamplePointShopItem>& SamplePointShopPage();
constexpr int32_t kSamplePointBalance = 12500;
inline constexpr const char* kSampleCode = "0427";

// The server's messages.
Bytes BuildPointBalanceMessage(int32_t nBalance);
Bytes BuildPointShopPageMessage(uint16_t wPage, uint16_t wHideFlag, const std::vector<SamplePointShopItem>& vItems);
Bytes BuildFieldFeature5269Message(int32_t nValue, int32_t nMode, const char* szCode);

// The panels' controls in "UI\FieldScene2.bin".
void AddPointShopControls(ControlFileWriter& w);
// The pictures, the set list rows, text 2065 (UI\strdef.txt) and UI strings 232 and 233; after the scenes'
// writer (it patches their lists).
bool WritePointShopFiles(const std::filesystem::path& folder);

} // namespace sampledata
