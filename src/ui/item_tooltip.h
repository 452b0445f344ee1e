// The item tooltip of the field scene: its controls (frame 258, title 772, fourteen lines), the frame
// sizing, the last written line, the hovered-item cache and the number formatting of its price line.
#pragma once
#include <cstdint>
#include <string>

class SControl;
class SControlContainer;
class SText;

constexpr int kTooltipLineCount = 14;
constexpr int kTooltipPriceLine = 13;
constexpr int32_t kTooltipPanelId = 258;
constexpr int32_t kTooltipTitleId = 772;
constexpr int32_t kTooltipLineIds[kTooltipLineCount] = {773, 774, 775, 776, 777, 784, 794,
                                                        795, 796, 797, 798, 799, 800, 801};

constexpr uint32_t kTipWhite = 0xFFFFFFFF;
constexpr uint32_t kTipRed = 0xFFFF0000;
constexpr uint32_t kTipPaleYellow = 0xFFFFFFAA;
constexpr uint32_t kTipPaleBlue = 0xFFAAAAFF;
constexpr uint32_t kTipPaleGreen = 0xFFAAFFAA;
constexpr uint32_t kTipPalePink = 0xFFFFBBFF;
constexpr uint32_t kTipPaleCyan = 0xFFAAFFFF;
constexpr uint32_t kTipLavender = 0xFF88AAFF;
constexpr uint32_t kTipYellow = 0xFFFFFF00;
constexpr uint32_t kTipGrey = 0xFF909090;

// The field scene's tooltip controls (m_pTooltipPanel, m_pTooltipTitle, m_apTooltipLines); null when the
// scene's layout lacks them.
struct ItemTooltipControls {
    SControl* m_pTooltipPanel = nullptr;
    SText* m_pTooltipTitle = nullptr;
    SText* m_apTooltipLines[kTooltipLineCount] = {};
};
extern ItemTooltipControls g_ItemTooltip;

// Finds the controls by id in the container, clears the panel's takes-mouse flag and hides it; returns the
// panel (the scene's m_pTooltipPanel).
SControl* BindItemTooltipControls(SControlContainer& rContainer);
// KXFieldScene::GetLastTooltipLine: the highest line 13..0 with a text, else 0.
int32_t GetLastTooltipLine();
// KXFieldScene::FitTooltipFrame: the panel ends 25 pixels below its last line with a text.
void FitTooltipFrame();

// The item code the tooltip was built for last (-1 none).
extern int32_t g_nHoveredItemCode;

// 1234567 -> "1,234,567".
std::string FormatWithThousandsCommas(int64_t nValue);
