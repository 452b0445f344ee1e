// The companion window (62950): its state, reset by the window build, and the building blocks its pages
// and overlays share (notices, the name input, the collection hit test, the page dispatcher).
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "mercenaries/mercenary_kit.h"

class KXFieldScene;
class SGridControl;
class SText;

constexpr int32_t kMercenaryWindowId = 62950;
constexpr int32_t kMercenaryCloseButtonId = 62951;
constexpr float kMercenaryWindowWidth = 700.0f;
constexpr float kMercenaryWindowHeight = 570.0f;
constexpr int32_t kMercenaryTabCount = 8;
constexpr int32_t kMercenaryNameInputCode = 7220;
constexpr int32_t kMercenaryDismissBoxCode = 63114;
constexpr int32_t kMercenaryBuyOutBoxCode = 63115;
constexpr int32_t kMercenaryKeyF12 = 123;
constexpr uint32_t kMercenaryRedrawIntervalMs = 400;
constexpr uint32_t kMercenaryNoticeMs = 6000;
constexpr uint32_t kMercenaryHoverGraceMs = 150;
constexpr int kMercenaryNoticeBytes = 200;
constexpr int kMercenaryNewNameBytes = 13;
constexpr int32_t kMercenaryFirstBagGridId = 67072;

constexpr uint32_t kMercenaryTitleColour = 0xFFF0C878;
constexpr uint32_t kMercenaryHintColour = 0xFFA89F92;
constexpr uint32_t kMercenarySuccessColour = 0xFF8CD46A;
constexpr uint32_t kMercenaryFailureColour = 0xFFFF8A7A;

// Everything the window keeps between redraws; the initialisers are the values of a fresh build.
struct MercenaryWindowState {
    int32_t m_nPage = 0;        // 0 Mercenary .. 7 Challenge
    int32_t m_nOverlayMode = 0; // 0 none, 1/2 chain synthesis, 3 recycling, 4 rename confirmation
    int32_t m_nSelectedMercenary = 0;
    int32_t m_nChosenGearSlot = -1;
    // Dolls page.
    int32_t m_nChosenDoll = -1;
    int32_t m_nDollListScroll = 0;
    int32_t m_nLineFilter = -1;
    int32_t m_nTierFilter = 0;
    int32_t m_nSortMode = 0;
    bool m_bOwnedOnly = false;
    // Collection page.
    int32_t m_nCollectionPage = 0;
    int32_t m_nHoveredCollectionCell = -1;
    uint32_t m_dwHoverGraceStart = 0;
    bool m_bHoverGraceRunning = false;
    // Valued-doll pages.
    int32_t m_nChosenValuedSlot = -1;
    int32_t m_nChosenStackKind = -1;
    int32_t m_nValuedListPage = 0;
    int32_t m_nStackPage = 0;
    int32_t m_nSynthesisValuedListPage = 0;
    int32_t m_nArmedRecycleValue = 0;
    int32_t m_nValuedMainChoice = -1;
    int32_t m_nLookChoice = -1;
    int32_t m_nAbilityChoice = -1;
    bool m_bMaterialMode = false;
    // Notice line.
    char m_szNotice[kMercenaryNoticeBytes] = {};
    uint32_t m_dwNoticeColour = 0;
    uint32_t m_dwNoticeTime = 0;
    // Redraws.
    bool m_bRedraw = true;
    uint32_t m_dwLastPeriodicRedraw = 0;
    // Overlays.
    int32_t m_nRecycleDoll = 0;
    int32_t m_nRecycleAmount = 1;
    bool m_bTier5Confirmed = false;
    int32_t m_nRenameMercenary = 0;
    char m_szNewName[kMercenaryNewNameBytes] = {};
    // The clock of the last talk and whether there has been one: a clock of 0 or past 2^31 is a time like
    // any other, so the cooldown is an unsigned difference from the talk.
    uint32_t m_dwTalkTime = 0;
    bool m_bTalked = false;
    int32_t m_nPendingDismiss = -1;
    int32_t m_nPendingBuyOut = -1;
};
extern MercenaryWindowState g_MercenaryWindow;

// The built window's controls; the scene is the one that built it.
struct MercenaryWindowControls {
    NodeRef<MercenaryWindowPanel> m_Window;
    KXFieldScene* m_pScene = nullptr;
    SText* m_pTitle = nullptr;
    class SFlatButton* m_apTabs[kMercenaryTabCount] = {};
    SGridControl* m_apGearGrids[4] = {};
    void Reset();
};
extern MercenaryWindowControls g_MercenaryWindowControls;

// The window control; null before the build (the doll ranking window orders itself after it).
SFlatWindow* GetMercenaryWindowPanel();
bool IsMercenaryWindowBuilt();
bool IsMercenaryWindowShown();
// Asks for a redraw at the next frame.
void RequestMercenaryRedraw();
// Text, colour and time of the notice line; it shows for 6000 ms.
void ShowMercenaryNotice(const char* szText, uint32_t dwColour);
// Draws the window's content now (only while it is shown).
void RedrawMercenaryWindow();
// Runs the command of a pooled control (kind, value, value2).
void RunMercenaryCommand(KXFieldScene& rScene, const MercenaryCommand& rCommand);
// The shared text-entry box for a name; the answer comes to OnMercenaryTextInput with code 7220.
void OpenMercenaryNameInput(const char* szPrompt, int32_t nMaxLength);
// The collection cell under a point in window design units (page x 50 + row x 10 + column), else -1.
int32_t HitTestCollectionCell(float fX, float fY);
