// Escape in the field: the close order of the scene's windows, one row per window, asked from the first.
#pragma once
#include <cstdint>
#include <span>

class KXFieldScene;

// A row: its test answers non-zero when its window is open; the action closes it and gives the result
// that CloseTopWindow returns (it receives the test's answer).
struct CloseTopWindowStep {
    int32_t (*pfnTest)(KXFieldScene& rScene);
    int32_t (*pfnAction)(KXFieldScene& rScene, int32_t nTest);
    const char* szName;
};
// test seam: lets tests check the steps' order
std::span<const CloseTopWindowStep> GetCloseTopWindowSteps();

// The ids the order names.
namespace closetop {
constexpr int32_t kWindow640 = 640;
constexpr int32_t kInspectPanelId = 148700;
constexpr int32_t kPointShopCategoryId = 77965;
constexpr int32_t kPointShopCategoryCloseId = 78187;
constexpr int32_t kPointShopSecondPageId = 82342;
constexpr int32_t kItemRollCloseId = 82448;
constexpr int32_t kWindow78062 = 78062;
constexpr int32_t kWindow78062CloseId = 78092;
constexpr int32_t kDailyWindowId = 15715;
constexpr int32_t kQuestNoticeWindowId = 177551;
constexpr int32_t kQuestWindowId = 1054256;
constexpr int32_t kQuestHudButtonId = 65793;
constexpr int32_t kPlayerShopPriceBoxId = 565885;
constexpr int32_t kPlayerShopWindowId = 6000011;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kInventoryCloseId = 65562;
constexpr int32_t kWindow3000080 = 3000080;
constexpr int32_t kCodePanelId = 15760;
constexpr int32_t kControl20002 = 20002;
constexpr int32_t kTableWindowId = 17600;
constexpr int32_t kWindow255705 = 255705;
constexpr int32_t kTooltipPanelId = 258;
constexpr int32_t kPickerPanelId = 8705;
constexpr int32_t kWindow8961 = 8961;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kSkillWindowCloseId = 65568;
constexpr int32_t kDropListFilterId = 9000;
constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kCharacterWindowCloseId = 65769;
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kPartyWindowId = 475136;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kFieldObjectPanelId = 6400;
constexpr int32_t kNameEntryWindowId = 65885;
constexpr int32_t kNoticeWindowId = 669;
constexpr int32_t kHelpWindowId = 864;
constexpr int32_t kHelpHudButtonId = 65795;
constexpr int32_t kWindow12288 = 12288;
constexpr int32_t kTeleportWindowId = 12544;
constexpr int32_t kSystemMenuPanelId = 65879;
constexpr int32_t kCloseSound = 51;
} // namespace closetop
