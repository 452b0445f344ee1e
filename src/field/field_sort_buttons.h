// The item sorting buttons of the inventory (62380) and storage (62381) windows with MSG_SortItems
// (4042 both ways), and the inventory's cash and honour labels with their right-aligned amounts.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect_refs.h"
#include "ui/s_button.h"
#include "ui/s_text.h"

class KXFieldScene;
class SControl;
class TreeNode;

constexpr uint16_t MSG_SortItems = 4042;
constexpr uint16_t kSortItemsSize = 16;
constexpr int32_t kInventorySortButtonId = 62380;
constexpr int32_t kStorageSortButtonId = 62381;
constexpr int32_t kHonorLabelId = 1048981;
constexpr int32_t kCashLabelId = 1048982;
constexpr int32_t kHonorValueTextId = 62382;
constexpr int32_t kCashValueTextId = 62383;
constexpr int32_t kSortInventoryWindowId = 589832;
constexpr int32_t kSortStorageWindowId = 65686;
constexpr int32_t kInventoryGoldTextId = 65689;
constexpr uint32_t kSortGuardMs = 1000;
constexpr uint32_t kSortNoticeMs = 2000;
constexpr uint32_t kCurrencyLabelColour = 0xFFF0C878;
constexpr uint32_t kCurrencyValueColour = 0xFFF2EEE6;

// Cleared when the buttons are built.
struct SortButtonsState {
    NodeRef<Tracked<SFlatButton>> m_pInventoryButton;
    NodeRef<Tracked<SFlatButton>> m_pStorageButton;
    NodeRef<Tracked<SText>> m_pHonorText;
    NodeRef<Tracked<SText>> m_pCashText;
    uint8_t m_bAvailable = 0;
    uint32_t m_uLastRequest = 0; // game clock, 0 none
    float m_fStorageScaleX = 0.0f;
    void Clear();
};
extern SortButtonsState g_SortButtons;

// Amounts of MSG_CurrencyInfo shown by the labels.
extern int32_t g_nCashPoints;
extern int32_t g_nHonorPoints;

// The control routing offers control events here after the auto reconnect toggle: 0 when the id is
// neither button, else 1.
int32_t RequestItemSort(KXFieldScene& rScene, int32_t nControlId);
// The inventory's gold text set (when a text is given) and right-aligned.
void PlaceInventoryGoldText(KXFieldScene& rScene, const char* szText);
// The message panel shows the text for 2000 ms, with its sound.
void ShowSortNotice(KXFieldScene& rScene, const char* szText);
// Makes the control the last child of the parent.
void AppendChildControl(TreeNode* pParent, SControl* pControl);
// The pixel width of a text as the labels draw it (6 a byte without a text surface).
float MeasureLabelText(const char* szText);
// The result texts by code (2 and above).
const char* GetSortResultText(uint32_t uCode);
