// The companion window's drawing kit: labels, rectangles, icons, buttons and click areas placed again by
// every redraw, and the text formats the pages share. (The part of the kit the state's rows and cards use.)
// The companion window's drawing kit: pools of hidden controls built once with the window and placed
// again by every redraw (labels, action buttons, click areas, plain and icon panels), the two rectangle
// queues, text fitting and wrapping, the command tables the pooled buttons carry, and the id maps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Rectangles (design units, ARGB).
void AddRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void AddFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
// Into the back queue, beneath everything of the front queue; nothing unless two entries are free.
void AddBackFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
void AddColourPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class IEventListener;
class SButton;
class SFlatButton;
class SPanel;
class SText;

constexpr int kMercenaryLabelPool = 240;
constexpr int kMercenaryButtonPool = 64;
constexpr int kMercenaryClickAreaPool = 40;
constexpr int kMercenaryPanelPool = 620;
constexpr int kMercenaryRectQueue = 620;
constexpr int32_t kMercenaryFirstButtonId = 63000;
constexpr int32_t kMercenaryFirstClickAreaId = 63064;
constexpr int kMercenaryLabelBytes = 96;
constexpr int kMercenaryWrappedLineBytes = 100;
constexpr int kMercenaryFormatBytes = 256;
constexpr int32_t kMercenaryIconPicture = 526;
constexpr uint32_t kMercenaryIconShade = 0xB4100E0C;
constexpr uint32_t kMercenaryBarBackground = 0xFF2E2822;

// The window panel; the kit and the window hold it through checked references.
class MercenaryWindowPanel : public SFlatWindow, public RefTarget {
public:
    MercenaryWindowPanel(float fWidth, float fHeight, float fTitleHeight, uint32_t dwColour);
    ~MercenaryWindowPanel() override;
};

// What a pooled button or click area runs when clicked; kind 0 does nothing.
struct MercenaryCommand {
    int32_t m_nKind = 0;
    int32_t m_nValue = 0;
    int32_t m_nValue2 = 0;
};

// What a pooled label shows now: its text and colour are set again only when one of the three differs.
struct LabelCacheEntry {
    char m_szText[kMercenaryLabelBytes] = {};
    uint32_t m_dwColour = 0;
    int32_t m_nAlignment = 0;
};

// A rectangle waiting for the flush, in design units.
struct QueuedRect {
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    uint32_t m_dwColour = 0;
};

struct MercenaryKit {
    NodeRef<MercenaryWindowPanel> m_Window;
    // Owned by the window's tree; used only while m_Window is set.
    SText* m_apLabels[kMercenaryLabelPool] = {};
    SFlatButton* m_apButtons[kMercenaryButtonPool] = {};
    SButton* m_apClickAreas[kMercenaryClickAreaPool] = {};
    SPanel* m_apPanels[kMercenaryPanelPool] = {};
    int m_nLabelsUsed = 0;
    int m_nButtonsUsed = 0;
    int m_nClickAreasUsed = 0;
    int m_nPanelsUsed = 0;
    MercenaryCommand m_aButtonCommands[kMercenaryButtonPool];
    MercenaryCommand m_aClickAreaCommands[kMercenaryClickAreaPool];
    LabelCacheEntry m_aLabelCache[kMercenaryLabelPool];
    QueuedRect m_aFrontRects[kMercenaryRectQueue];
    QueuedRect m_aBackRects[kMercenaryRectQueue];
    int m_nFrontRects = 0;
    int m_nBackRects = 0;
    bool m_bFitNextLabel = false;
    bool m_bHoverRect = false;
    QueuedRect m_HoverRect;
};
extern MercenaryKit g_MercenaryKit;

// Forgets every pooled control, the commands, the label caches and the queues.
void ResetMercenaryKit();
// Builds the pools as hidden children of the window, in the window build's order: the panel pool last, so
// that every panel lies beneath the labels and buttons and the first panel a redraw places on top.
void AttachMercenaryKit(MercenaryWindowPanel* pWindow);
void BuildMercenaryPanelPool(MercenaryWindowPanel* pWindow);
void BuildMercenaryLabelPool(MercenaryWindowPanel* pWindow);
void BuildMercenaryButtonPool(MercenaryWindowPanel* pWindow, IEventListener* pListener);
void BuildMercenaryClickAreaPool(MercenaryWindowPanel* pWindow, IEventListener* pListener);

// The command of a pooled control id (63000..63063, 63064..63103), null for other ids.
const MercenaryCommand* GetMercenaryCommand(int32_t nControlId);

// Design units to render pixels (x and widths by the render width, y and heights by the render height).
float ScaleMercenaryX(float fValue);
float ScaleMercenaryY(float fValue);

// The redraw cycle.
void BeginMercenaryUiFrame();
void HideUnusedPoolControls();
void FlushQueuedRects();

// Rectangles (design units, ARGB).
void AddRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void AddFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
void AddRectOutline(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
// Into the back queue, beneath everything of the front queue; nothing unless two entries are free.
void AddBackFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
// The filled part (ratio cut to 1) over the whole bar in the bar background.
void AddProgressBar(float fX, float fY, float fWidth, float fHeight, float fRatio, uint32_t dwColour);
void AddColourPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void AddIconPanel(float fX, float fY, float fWidth, float fHeight, int32_t nIcon);
float GetSquareIconWidth(float fHeight);
void AddIcon(float fX, float fY, float fHeight, int32_t nIcon, bool bShaded);
void AddClickArea(float fX, float fY, float fWidth, float fHeight, int32_t nKind, int32_t nValue, int32_t nValue2);
// A disabled button carries kind 0; the caption is cut to 40 bytes at a character boundary.
void AddActionButton(float fX, float fY, float fWidth, float fHeight, const char* szText, int32_t nKind, int32_t nValue,
                     int32_t nValue2, bool bEnabled, bool bSelected);

// Labels: alignment 0 left with an 8-pixel margin, 1 centred, 2 right; at most min(limit, 95) bytes.
void AddLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit);
void AddLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit);
// The same, shortened with ".." to the label's width.
void AddFittedLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit);
void AddFittedLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit);
// At most nLineLimit lines of at most nBytesPerLine bytes, nLineHeight apart.
void AddWrappedText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nBytesPerLine,
                    int32_t nLineLimit, float fLineHeight);

// "%d.%02d%%" of value / 100 and value % 100.
std::string FormatHundredthsPercent(int32_t nValue);

void CenterMercenaryWindow();
// At most nLineLimit lines of at most nBytesPerLine bytes, nLineHeight apart, broken at the width or at a
// space in the second half of a line.
void AddWrappedText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nBytesPerLine,
                    int32_t nLineLimit, float fLineHeight);

// Shortens the text in place to the longest prefix (among its first 95 characters) that fits nWidth
// render pixels with ".." after it; the first character alone when none fits.
void FitTextWithDots(char* szText, size_t uSize, int32_t nWidth);
// Render pixels of the first nByteCount bytes in the interface font; 0 without a device or font.
int32_t MeasureUiTextWidth(const char* szText, int32_t nByteCount);
// Tests put a measurer of their own in place (null restores the interface font's).
using MercenaryTextMeasurer = int32_t (*)(const char* szText, int32_t nByteCount);
// test seam: tests put their own in place
void SetMercenaryTextMeasurer(MercenaryTextMeasurer pfnMeasurer);

// Copies at most nMaxBytes bytes (and at most uSize - 1) of whole characters and terminates.
void CutTextAtCharacter(char* szOut, size_t uSize, const char* szText, int32_t nMaxBytes);
// A data text used as a format, checked against its default (FormatDataText), into 256 bytes.
std::string FormatMercenaryText(const char* szFormat, const char* szDefault, ...) __attribute__((format(printf, 2, 3)));
std::string FormatHundredthsPercent(int32_t nValue);
std::string FormatTenths(int32_t nValue);
// The signed amount with "," between groups of three digits.
std::string FormatGroupedAmount(int64_t nAmount);
// For the fixed texts of other windows: nothing when the 90-byte copy and the colour equal the cache.
void SetLabelTextIfChanged(SText* pText, LabelCacheEntry* pCache, const char* szText, uint32_t dwColour);

void CenterMercenaryWindow();
void SetMercenaryHoverRect(float fX, float fY, float fWidth, float fHeight);
void ClearMercenaryHoverRect();
bool IsOverHoverRect(float fX, float fY, float fWidth, float fHeight);

// Id maps of the tabs, the gear grids and the plates of the mercenaries that are out.
int32_t GetMercenaryTabControlId(int32_t nTab);
int32_t GetMercenaryTabFromControlId(int32_t nControlId);
int32_t GetGearGridControlId(int32_t nSlot);
int32_t GetGearSlotFromControlId(int32_t nControlId);
int32_t GetMercenaryPlateControlId(int32_t nPlate);
