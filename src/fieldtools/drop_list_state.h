// The drop list window's data: its regions with their lookups, the monster, index and filter records, the
// window's state, and the requests it sends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/item_slot.h"

class KXFieldScene;
class SControl;
class SControlContainer;
class SGridControl;

// Control ids of the window (from the field scene's layout unless created by the window).
constexpr int32_t kDropListOpenerId = 73729;
constexpr int32_t kDropListRootId = 478471;
constexpr int32_t kDropListMobListId = 478472;
constexpr int32_t kDropListGridId = 478473;
constexpr int32_t kDropListFiltersTabId = 478477;
constexpr int32_t kDropListActionButtonId = 478480;
constexpr int32_t kDropListDropsTabId = 478481;
constexpr int32_t kDropListTitleId = 478483;
constexpr int32_t kDropListFirstPageId = 478484;
constexpr int32_t kDropListNextPageId = 478485;
constexpr int32_t kDropListCloseId = 478486;
constexpr int32_t kDropListMobNameTextId = 478487;
constexpr int32_t kDropListNumber72TextId = 478489;
constexpr int32_t kDropListNumber68TextId = 478490;
constexpr int32_t kDropListSearchBoxId = 478491;
constexpr int32_t kDropListSearchSideId = 478492;
constexpr int32_t kDropListHiddenId = 5578481;
constexpr int32_t kDropListMobHeaderId = 5578482;
constexpr int32_t kDropListDropHeaderId = 5578483;
constexpr int32_t kDropListRotateLeftId = 578501;
constexpr int32_t kDropListRotateRightId = 578502;
constexpr int32_t kDropListZoomOutId = 578507;
constexpr int32_t kDropListZoomInId = 578508;
constexpr int32_t kDropListClearFilterId = 79003;
constexpr int32_t kDropFilterWindowId = 9000;
constexpr int32_t kDropFilterGridId = 9002;
constexpr int32_t kDropFilterHintId = 9003;
constexpr int32_t kDropFilterCloseId = 9004;
constexpr int32_t kDropListInertId = 90006;
constexpr int32_t kDropListGridKind = 33;

// The fixed regions 1..11 and their buttons 578481..578491.
constexpr int32_t kDropListFixedRegions = 11;
constexpr int32_t kDropListFixedButtonBase = 578480;
constexpr int32_t kDropListExtraRegions = 12;

// One region: its button, index, caption and title (numbered texts with their defaults).
struct DropListRegion {
    int32_t nControlId;
    int32_t nRegionIndex;
    int32_t nCaptionTextId;
    const char* szCaption;
    int32_t nTitleTextId;
    const char* szTitle;
};
// The fixed regions by index - 1, then the extra regions in their table order.
extern const DropListRegion g_aDropListFixedRegions[kDropListFixedRegions];
extern const DropListRegion g_aDropListRegions[kDropListExtraRegions];

const DropListRegion* FindDropListRegion(int32_t nControlId);
int32_t GetDropListRegionIndex(int32_t nControlId);
// The caption and title texts; "" for an unknown button or index.
const char* GetDropListRegionName(int32_t nControlId);
const char* GetDropListRegionTitle(int32_t nRegionIndex);
// True for a fixed region button (578481..578491) or an extra region button.
bool IsDropListRegionButton(int32_t nControlId);

// One monster of the drop index.
struct DropIndexEntry {
    char name[17];
    uint16_t level;
    std::vector<uint16_t> vItems;
};
using DropIndex = std::map<int32_t, std::vector<DropIndexEntry>>;

// A monster of the shown region, exactly as received.
constexpr size_t kDropListMobBytes = 588;
constexpr size_t kDropListModelKeyBytes = 64;
constexpr int32_t kDropListMobDrops = 64;
constexpr int32_t kDropListMaxMobs = 50;
#pragma pack(push, 1)
struct DropListMob {
    uint8_t m_abyModelKey[kDropListModelKeyBytes];
    uint8_t m_abyUnread[4];
    int32_t m_nNumber68;
    int32_t m_nNumber72;
    ItemSlot m_aDrops[kDropListMobDrops];
};
#pragma pack(pop)
static_assert(sizeof(DropListMob) == kDropListMobBytes);

// The player's drop filter: the image of the last MSG_DropListData, at the message's offsets.
constexpr int32_t kDropFilterSlots = 24;
constexpr size_t kDropFilterBytes = 216;
#pragma pack(push, 1)
struct DropFilterRecord {
    uint8_t m_abyHead[12];
    int32_t m_nValue12;
    uint8_t m_byOn;
    uint8_t m_byZero17;
    ItemSlot m_aItems[kDropFilterSlots];
    uint8_t m_abyZero210[2];
    int32_t m_nValue212;
};
#pragma pack(pop)
static_assert(sizeof(DropFilterRecord) == kDropFilterBytes);
static_assert(offsetof(DropFilterRecord, m_aItems) == 18);
static_assert(offsetof(DropFilterRecord, m_nValue212) == 212);

// The window's state; zero at start unless said otherwise.
extern int32_t g_nDropListMode; // 0 not built, 1 drop mode, 2 filter mode
extern int32_t g_nDropListRegion;
extern std::vector<DropListMob> g_aDropListMobs;
extern DropIndex g_DropIndex;
extern DropIndex g_PendingDropIndex;
extern std::set<int32_t> g_DropIndexPages;
extern bool g_bDropIndexLoaded;
extern uint32_t g_dwDropIndexLoadTime;
extern uint32_t g_dwDropIndexRequestTime;
extern std::string g_strDropListSearch;
extern DropFilterRecord g_DropFilter;
extern uint8_t g_aDropListModelKey[kDropListModelKeyBytes];
extern char g_szDropListShownMob[16];
extern int32_t g_nDropListLastSlot;
extern uint32_t g_dwDropListToggleTime;
extern uint32_t g_dwDropListControlTime;
// Whether the "Drop List" tab named the eleventh fixed region with text 1801 (the opening names it 1800);
// the region labels keep that name.
extern bool g_bDropListSecondRuneTrail;
// The drop grid (control 478473), set by the build.
extern SGridControl* g_pDropListGrid;
// The item codes offered in the add and remove confirm boxes are g_nDropFilterAddCode and
// g_nDropFilterRemoveCode of field/field_item_state.h (the confirm routing reads them there).

// Every piece of the state back to its start value (a new field scene, tests).
// test seam: tests go back to the program's start state
void ResetDropListState();

// The scene's control container and a control of it; null when missing.
SControlContainer* DropListContainer(KXFieldScene& rScene);
SControl* FindDropListControl(KXFieldScene& rScene, int32_t nControlId);

// MSG_DropListRequest (2568, 20 bytes) with the two values, unpaced on the main socket; the keyboard
// focus is cleared first.
void RequestDropListMobs(int32_t nRegion, int32_t nSecond);
// The same without touching the focus (the opening's and the first refresh's forms).
void SendDropListRequest(int32_t nRegion, int32_t nSecond);
// MSG_DropListData (20589, 216 bytes) through SendGameMessage: kinds 0 empty, 1 add, 2 switch, 7 remove.
void SendDropListData(int32_t nKind, uint8_t byOn, uint16_t wItemCode);
