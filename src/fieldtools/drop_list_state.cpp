// The drop list's region tables and lookups, its state, and the requests it sends.
#include "fieldtools/drop_list_state.h"

#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"

// Holds the region tables, the drop list's shared state and the functions that send its requests.
// Lookups turn a button id or region index into a table row, first by arithmetic for the fixed
// regions and then by a scan of the extra ones. This first table must stay in order: row i holds
// region i + 1 and button 578481 + i. The requests only send; the lists and the filter record
// change when the answers are received.
const DropListRegion g_aDropListFixedRegions[kDropListFixedRegions] = {
    {578481, 1, 1790, "SOLMAR", 1816, "Solmar Mobs"},
    {578482, 2, 1791, "DUNMERE", 1817, "Dunmere Mobs"},
    {578483, 3, 1792, "FROSTEL", 1818, "Frostel Mobs"},
    {578484, 4, 1793, "MOORVIK", 1819, "Moorvik Mobs"},
    {578485, 5, 1794, "DESERTO", 1820, "Deserto Mobs"},
    {578486, 6, 1795, "SUBMUNDO", 1821, "Submundo Mobs"},
    {578487, 7, 1796, "DUNGEON", 1822, "Dungeon Mobs"},
    {578488, 8, 1797, "ABYSSAR", 1823, "Abyssar Mobs"},
    {578489, 9, 1798, "LAN", 1824, "LAN Mobs"},
    {578490, 10, 1799, "DUEL_CARDS", 1825, "Duel cards Mobs"},
    {578491, 11, 1800, "RUNE_TRAIL", 1826, "Rune Trail Mobs"},
};

// Ids and indexes have gaps here (578500 is followed by 578503, region 14 by 21), so rows are
// found by scanning. The row order is also the order in which a search tries these regions.
const DropListRegion g_aDropListRegions[kDropListExtraRegions] = {
    {578492, 12, 2080, "Nearby", 2081, "Nearby Mobs"},
    {578493, 13, 2221, "Training I", 2224, "Training Maps I Mobs"},
    {578494, 14, 2222, "Training II", 2225, "Training Maps II Mobs"},
    {578496, 21, 2056, "Emerald Wood", 2056, "Emerald Wood"},
    {578497, 22, 2057, "Windbell", 2057, "Windbell"},
    {578498, 23, 2058, "Fallen Fort", 2058, "Fallen Fort"},
    {578499, 24, 2059, "Star Tower", 2059, "Star Tower"},
    {578500, 25, 2082, "Bosses", 2082, "Bosses"},
    {578503, 26, 2038, "Mistmire", 2038, "Mistmire"},
    {578504, 27, 2039, "Stele Wastes", 2039, "Stele Wastes"},
    {578505, 28, 2040, "Frost Altar", 2040, "Frost Altar"},
    {578506, 29, 2041, "Dragon Throne", 2041, "Dragon Throne"},
};

namespace {

// Button 578485 gives 578485 - 578480 = 5, which is row 4, region 5. Ids outside 1..11 after the
// subtraction give null.
const DropListRegion* FixedRegion(int32_t nControlId) {
    const int32_t nIndex = nControlId - kDropListFixedButtonBase;
    return nIndex >= 1 && nIndex <= kDropListFixedRegions ? &g_aDropListFixedRegions[nIndex - 1] : nullptr;
}

} // namespace

// Looks through the extra regions alone; a fixed button gives null, so callers try FixedRegion
// first.
const DropListRegion* FindDropListRegion(int32_t nControlId) {
    for (const DropListRegion& r : g_aDropListRegions) {
        if (r.nControlId == nControlId) {
            return &r;
        }
    }
    return nullptr;
}

// Returns 0 for a button of neither table, which no region uses, since indexes start at 1.
int32_t GetDropListRegionIndex(int32_t nControlId) {
    if (const DropListRegion* p = FixedRegion(nControlId)) {
        return p->nRegionIndex;
    }
    const DropListRegion* p = FindDropListRegion(nControlId);
    return p != nullptr ? p->nRegionIndex : 0;
}

// Button 578491 gives text 1800 here even while the "Drop List" tab has captioned it with 1801.
const char* GetDropListRegionName(int32_t nControlId) {
    if (const DropListRegion* p = FixedRegion(nControlId)) {
        return GetStringById(p->nCaptionTextId, p->szCaption);
    }
    const DropListRegion* p = FindDropListRegion(nControlId);
    return p != nullptr ? GetStringById(p->nCaptionTextId, p->szCaption) : "";
}

// Takes a region index, not a button id as the two lookups above do.
const char* GetDropListRegionTitle(int32_t nRegionIndex) {
    if (nRegionIndex >= 1 && nRegionIndex <= kDropListFixedRegions) {
        const DropListRegion& r = g_aDropListFixedRegions[nRegionIndex - 1];
        return GetStringById(r.nTitleTextId, r.szTitle);
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        if (r.nRegionIndex == nRegionIndex) {
            return GetStringById(r.nTitleTextId, r.szTitle);
        }
    }
    return "";
}

bool IsDropListRegionButton(int32_t nControlId) {
    return FixedRegion(nControlId) != nullptr || FindDropListRegion(nControlId) != nullptr;
}

int32_t g_nDropListMode = 0;
// Stays 0 until a region is chosen by button or by search; the refresh button then sends its own
// default region.
int32_t g_nDropListRegion = 0;
std::vector<DropListMob> g_aDropListMobs;
DropIndex g_DropIndex;
DropIndex g_PendingDropIndex;
// Page numbers received so far for the pending index; their count is compared with the announced
// page count.
std::set<int32_t> g_DropIndexPages;
bool g_bDropIndexLoaded = false;
uint32_t g_dwDropIndexLoadTime = 0;
uint32_t g_dwDropIndexRequestTime = 0;
std::string g_strDropListSearch;
DropFilterRecord g_DropFilter = {};
uint8_t g_aDropListModelKey[kDropListModelKeyBytes] = {};
char g_szDropListShownMob[16] = {};
int32_t g_nDropListLastSlot = 0;
// Guards the opener alone, so that a double press does not open and close the window; the time
// below guards the other buttons.
uint32_t g_dwDropListToggleTime = 0;
uint32_t g_dwDropListControlTime = 0;
bool g_bDropListSecondRuneTrail = false;
// Not owned: the window build finds it in the scene's container, and the reset just forgets it.
SGridControl* g_pDropListGrid = nullptr;

// A new state variable must be reset here too. Clearing the request time lets the next search ask
// for the index at once, and clearing the grid pointer keeps it from outliving its scene.
void ResetDropListState() {
    g_nDropListMode = 0;
    g_nDropListRegion = 0;
    g_aDropListMobs.clear();
    g_DropIndex.clear();
    g_PendingDropIndex.clear();
    g_DropIndexPages.clear();
    g_bDropIndexLoaded = false;
    g_dwDropIndexLoadTime = 0;
    g_dwDropIndexRequestTime = 0;
    g_strDropListSearch.clear();
    g_DropFilter = DropFilterRecord{};
    std::memset(g_aDropListModelKey, 0, sizeof(g_aDropListModelKey));
    std::memset(g_szDropListShownMob, 0, sizeof(g_szDropListShownMob));
    g_nDropListLastSlot = 0;
    g_dwDropListToggleTime = 0;
    g_dwDropListControlTime = 0;
    g_bDropListSecondRuneTrail = false;
    g_pDropListGrid = nullptr;
}

// The scene keeps ownership; the pointer is lent.
SControlContainer* DropListContainer(KXFieldScene& rScene) {
    return rScene.m_pControlContainer.get();
}

// Null covers both a missing container and a missing control. A dynamic_cast of null is null
// again, so callers need a single check after casting.
SControl* FindDropListControl(KXFieldScene& rScene, int32_t nControlId) {
    SControlContainer* pContainer = DropListContainer(rScene);
    return pContainer != nullptr ? pContainer->FindControl(nControlId) : nullptr;
}

namespace {

constexpr uint16_t kMsgDropListRequest = 2568;
constexpr uint16_t kMsgDropListData = 20589;
constexpr int kDropListRequestBytes = 20;

KXFieldScene* CurrentField() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

// The values go to offsets 12 and 16 of a zeroed 20-byte message. Without an own character the id
// stays 0, and without a main socket nothing is sent.
void SendDropListRequest(int32_t nRegion, int32_t nSecond) {
    uint8_t aby[kDropListRequestBytes] = {};
    SetMsgU16(aby, 0, kDropListRequestBytes);
    SetMsgType(aby, kMsgDropListRequest);
    KXFieldScene* pField = CurrentField();
    if (pField != nullptr && pField->m_pMyHuman != nullptr) {
        SetMsgId(aby, uint16_t(pField->m_pMyHuman->m_nValue));
    }
    SetMsgU32(aby, 12, uint32_t(nRegion));
    SetMsgU32(aby, 16, uint32_t(nSecond));
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(aby, kDropListRequestBytes);
    }
}

// A missing field or container skips the focus step, but the request is still sent.
void RequestDropListMobs(int32_t nRegion, int32_t nSecond) {
    if (KXFieldScene* pField = CurrentField(); pField != nullptr && DropListContainer(*pField) != nullptr) {
        DropListContainer(*pField)->SetFocus(nullptr);
    }
    SendDropListRequest(nRegion, nSecond);
}

// The message has the layout of DropFilterRecord, and the item code goes where its first slot
// starts, at 18. The remaining slots are sent as zeros. g_DropFilter is not changed here; it
// follows when a message of this type comes in.
void SendDropListData(int32_t nKind, uint8_t byOn, uint16_t wItemCode) {
    uint8_t aby[kDropFilterBytes] = {};
    SetMsgU16(aby, 0, uint16_t(kDropFilterBytes));
    SetMsgType(aby, kMsgDropListData);
    SetMsgId(aby, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(aby, 12, uint32_t(nKind));
    aby[16] = byOn;
    SetMsgU16(aby, 18, wItemCode);
    SendGameMessage(aby, int(kDropFilterBytes));
}
