// The drop list window: which monsters live in which region and what they drop, searched across all
// regions, and the player's drop filter. The field scene reaches it through the hooks listed here; the
// routines that act on the scene's window take the scene as their first argument.
#pragma once
#include <cstdint>

#include "fieldtools/drop_list_state.h"

class KXFieldScene;
class SControl;
class SControlContainer;
class SPanel;
class SFlatButton;
class SFlatWindow;

// The spine; KXFieldScene::BuildDropListWindow builds the window at the field start.
// The default control routine's offer: 1 when the window took the id.
int32_t OnDropListControl(int32_t nControlId, int32_t nValue);
// Message 3253: 1 when the message is of that type (consumed without effect), else 0.
int32_t OnReceiveIgnored3253(const uint8_t* pMessage);
// Handlers of 2568 (at least 16 bytes) and 20589 (at least 216 bytes) behind the dispatcher's checks.
int32_t ReceiveDropListMobs(KXFieldScene& rScene, const uint8_t* pMessage);
int32_t ReceiveDropListFilter(KXFieldScene& rScene, const uint8_t* pMessage);

// Layout and the region buttons.
extern float g_fDropListWidth;
extern float g_fDropListScaleX;
extern float g_fDropListScaleY;
extern SFlatWindow* g_pDropListBackground;
extern SFlatButton* g_pDropListCloseButton;
extern SFlatWindow* g_pDropFilterBackground;
constexpr float kDropListNarrowWidth = 574.0f;
constexpr float kDropListPreviewWidth = 798.0f;
constexpr float kDropListHeight = 520.0f;

void LayoutDropListWindow(KXFieldScene& rScene);
void ArrangeDropListRegions(SControlContainer* pContainer, int32_t nMode);
void RefreshDropListRegionLabels(SControlContainer* pContainer);
void PlaceDropListControl(SControl* pControl, float fX, float fY, float fWidth, float fHeight);
SPanel* AddDropListPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor);
void AddDropListFrame(SControl* pParent, float fX, float fY, float fWidth, float fHeight);
SFlatButton* ReplaceWithDropListButton(SControlContainer* pContainer, int32_t nControlId, int32_t nStyle,
                                       int32_t bDropModeOnly, const char* szCaption);
bool IsDropListRotateEnabled();
// True when the "DropListModel" setting switches the model preview on.
bool IsDropListModelOn();

// The mob list and the drop pages.
constexpr int32_t kDropListPageItems = 60;
constexpr int32_t kDropListGridColumns = 8;
void RebuildDropListMobList(KXFieldScene& rScene);
void ShowDropListDrops(KXFieldScene& rScene, int32_t nPage);
void SelectDropListMob(KXFieldScene& rScene, int32_t nRow);
// The display name ("Lv.25 Name" or the translated name); valid until the next call.
const char* GetDropListMobName(const DropListMob& rRecord);
bool IsDropListMobNamed(const DropListMob& rRecord, const char* szText);
// The record's name bytes up to its first zero within the first 20 bytes.
void CopyDropListMobName(const DropListMob& rRecord, char (&szOut)[21]);
void SetDropListModelKey(const DropListMob* pRecord);

// The search.
std::string LowerDropListText(const char* szText);
bool DropListTextContains(const char* szText);
const char* GetDropIndexEntryName(const DropIndexEntry& rEntry);
bool DropIndexEntryMatches(const DropIndexEntry& rEntry);
bool DropListMobMatches(const DropListMob& rRecord);
int32_t CountDropListMatches(int32_t nRegionIndex);
bool HasNoDropListMatches(int32_t nControlId);
void RequestDropIndex();
void ResetDropListSearch(KXFieldScene& rScene);
void ApplyDropListSearch(KXFieldScene& rScene);
// Keeps one checked index page and commits the index once every page of the count is in (the 4093
// receiver's steps after its checks); true when it committed.
bool StoreDropIndexPage(int32_t nRegion, int32_t nPage, int32_t nPageCount, std::vector<DropIndexEntry> vEntries);

// The drop filter.
void RefreshDropListFilterGrid(KXFieldScene& rScene);
void PlaceDropListFilterWindow(SControl* pWindow, SControl* pRoot, float fX, float fY, float fWidth, float fHeight);
void RefreshDropListFilterButton(SControl* pButton);
// Button 478480 in filter mode.
void SwitchDropListFilter(KXFieldScene& rScene);
