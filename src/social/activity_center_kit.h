// The Activity Center's drawing kit: pools of texts, buttons and rectangles placed anew at every redraw,
// the frame and tab bar, the paged list and pager, the formatters and the HUD launcher.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/node_ref.h"
#include "social/activity_center_state.h"

#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

class SControlContainer;

// The window's and launchers' controls, held by checked references that clear when the scene frees them.
class ActivityPanel : public SPanel, public RefTarget {
public:
    using SPanel::SPanel;
};
class ActivityButton : public SButton, public RefTarget {
public:
    using SButton::SButton;
};
class ActivityFlatButton : public SFlatButton, public RefTarget {
public:
    using SFlatButton::SFlatButton;
};
class ActivityText : public SText, public RefTarget {
public:
    using SText::SText;
};

constexpr int32_t kActivityWindowId = 61950;
constexpr int32_t kActivityCloseId = 61951;
constexpr int32_t kActivityFirstTabId = 61952;
constexpr int32_t kActivityTabCount = 7;
constexpr int32_t kActivityFirstButtonId = 61960;
constexpr int32_t kActivityLauncherId = 62020;
constexpr int32_t kActivityPictureLauncherId = 62411;
constexpr int32_t kActivityHudRankingButtonId = 657897;
constexpr int32_t kActivityHudMenuPanelId = 65788;
constexpr int32_t kActivityShopWindowId = 6000011;
constexpr int kActivityTextPool = 110;
constexpr int kActivityButtonPool = 48;
constexpr int kActivityRectPool = 160;
constexpr float kActivityWindowWidth = 660.0f;
constexpr float kActivityWindowHeight = 460.0f;

struct ActivityTextCache {
    char m_szText[96] = {};
    uint32_t m_dwColour = 0;
    int32_t m_nAlignment = 0;
};

struct ActivityPools {
    NodeRef<ActivityPanel> panel;
    SText* pTitle = nullptr;
    SButton* pClose = nullptr;
    SButton* apTabs[kActivityTabCount] = {};
    SText* apTexts[kActivityTextPool] = {};
    ActivityTextCache aTextCache[kActivityTextPool];
    SButton* apButtons[kActivityButtonPool] = {};
    ActivityRequest aButtonRequests[kActivityButtonPool];
    SPanel* apRects[kActivityRectPool] = {};
    int nTextsUsed = 0;
    int nButtonsUsed = 0;
    int nRectsUsed = 0;
    int32_t anLastSignature[8] = {};
    NodeRef<ActivityFlatButton> launcher;
    NodeRef<ActivityButton> pictureLauncher;
    NodeRef<ActivityPanel> badge;
    NodeRef<ActivityPanel> dockedBadge;
    NodeRef<ActivityText> caption;
    char szLastCaption[96] = {};
    uint8_t bDocked = 0;
    // Line height L in design units, set at every redraw.
    float fLine = 26.0f;
};
extern ActivityPools g_ActivityPools;

// Builds the window's pooled controls and the launchers in the container (hidden), places them after the
// shop window and docks the picture launcher beside the HUD ranking button when both exist.
void BuildActivityCenterControls(SControlContainer* pContainer);
void ForgetActivityCenterControls();

float ActivityScaleX(float f);
float ActivityScaleY(float f);
float ActivityTextTop(float fY, float fHeight);
void CopyTextLimited(char* szOut, const char* szIn, size_t uLimit);

void ResetActivityPools();
void PlaceActivityText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                       size_t uByteLimit);
void PlaceActivityButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nOp,
                         int32_t nArg, int32_t nArg2, bool bEnabled, bool bHighlighted, int32_t nStyle);
void PlaceActivityToggle(float fX, float fY, bool bOn, int32_t nOp, int32_t nArg, int32_t nArg2);
void FillActivityRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void DrawActivityBox(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
void DrawActivityLine(float fX, float fY, float fWidth);
void DrawActivityBar(float fX, float fY, float fWidth, float fHeight, float fFraction);
void DrawActivityPager(int32_t nPage, int32_t nPages, bool bViaServer);
void DrawActivityPagedList(const std::vector<ActivityListEntry>& vEntries, int32_t* pnPage, float fTop,
                           uint32_t dwHeading, uint32_t dwText);
void ShowActivityStatusText(const char* szText);
void DrawActivityCenterFrame();
void HideUnusedActivityPoolItems();
// Redraws the whole window from the state; nothing without a window.
void RefreshActivityCenterWindow();
// Makes a tab current, asks what it needs and redraws.
void SelectActivityCenterTab(int32_t nTab);
// The HUD launcher, with the HUD ranking button when it was found (null otherwise).
void PlaceActivityCenterLauncher(SControl* pHudRankingButton);

void FormatActivityCountdown(int32_t nSeconds, char* szOut, size_t uSize);
void FormatRankText(int32_t nRank, char* szOut, size_t uSize);
void FormatCountOrDash(int32_t n, char* szOut, size_t uSize);
void FormatAmountString(int64_t nAmount, char* szOut, size_t uSize);
// Item n of a numbered text's '|' list, cut to uLimit bytes.
void ActivityListItem(int32_t nTextId, const char* szDefault, int32_t n, char* szOut, size_t uLimit);
bool IsActivityWindowShown();

// The pages (drawn by the redraw for the current tab).
void DrawActivityEventsPage();
void DrawActivityOverviewPage();
void DrawActivityTitlesPage();
void DrawActivityShortcutsPage();
void DrawActivityNoticesPage();
void DrawActivityAlertsPage();
void DrawActivityCommandsPage();
