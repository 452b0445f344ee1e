// The drop list's message receivers: the index pages (4093), the monsters of a region (2568), the drop
// filter (20589) and the ignored 3253.
#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "platform/base/clock.h"
#include "rules/client_log.h"
#include "ui/s_control.h"
#include "ui/s_grid_control.h"

namespace {

// Takes in the messages that fill the drop list and keeps their contents in the window's shared
// state. Index pages gather in g_PendingDropIndex and replace g_DropIndex in one step once enough
// different pages are in, after which a search typed earlier is applied again. Monster records
// replace g_aDropListMobs and rebuild the monster list. A filter message updates g_DropFilter and
// refreshes the window if it is visible.
constexpr size_t kIndexPageMin = 20;
constexpr size_t kIndexPageMax = 7420;
constexpr size_t kIndexEntryHead = 20;
constexpr size_t kMobRecordsAt = 16;
constexpr uint16_t kMsgIgnored3253 = 3253;

// Reads the field as signed, so 0xFFFF becomes -1: the page checks then reject it, and as an entry
// count it gives no entries.
int16_t ReadI16(const uint8_t* p, size_t uOffset) {
    return static_cast<int16_t>(GetMsgU16(p, uOffset));
}

bool IsFieldCurrent() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

} // namespace

// Returns true when this page completes the index. Page numbers go into a set, so a repeated page
// does not count twice: with a count of 3, pages 0, 2 and 2 leave the size at 2 and the index
// stays pending. A later page for the same region replaces that region's entries.
bool StoreDropIndexPage(int32_t nRegion, int32_t nPage, int32_t nPageCount, std::vector<DropIndexEntry> vEntries) {
    g_PendingDropIndex[nRegion] = std::move(vEntries);
    g_DropIndexPages.insert(nPage);
    if (static_cast<int32_t>(g_DropIndexPages.size()) < nPageCount) {
        return false;
    }
    // Searches keep using the old index up to this move. A moved-from map has no guaranteed
    // contents, hence the clear that follows.
    g_DropIndex = std::move(g_PendingDropIndex);
    g_PendingDropIndex.clear();
    g_DropIndexPages.clear();
    g_bDropIndexLoaded = true;
    g_dwDropIndexLoadTime = plat::GetTickCount();
    return true;
}

int32_t OnReceiveDropList4093(const uint8_t* pMessage) {
    const size_t uSize = GetMsgSize(pMessage);
    // The lower bound makes the fields up to offset 19 readable and keeps uSize - uAt from
    // wrapping below zero.
    if (uSize < kIndexPageMin || uSize > kIndexPageMax) {
        return 1;
    }
    const int32_t nRegion = ReadI16(pMessage, 12);
    const int32_t nPage = ReadI16(pMessage, 14);
    const int32_t nPageCount = ReadI16(pMessage, 16);
    const int32_t nEntries = ReadI16(pMessage, 18);
    if (nPageCount <= 0 || nPage < 0 || nPage >= nPageCount) {
        return 1;
    }
    std::vector<DropIndexEntry> vEntries;
    size_t uAt = kIndexPageMin;
    for (int32_t i = 0; i < nEntries; ++i) {
        // A cut-off entry ends the loop, but the entries before it are kept and the page still
        // counts.
        if (uSize - uAt < kIndexEntryHead) {
            break;
        }
        // Zeroing the entry leaves the 17th name byte at 0, which ends a name that fills all 16
        // copied bytes.
        DropIndexEntry e{};
        std::memcpy(e.name, pMessage + uAt, 16);
        e.level = GetMsgU16(pMessage, uAt + 16);
        const size_t uCodes = GetMsgU16(pMessage, uAt + 18);
        uAt += kIndexEntryHead;
        // An entry with 3 codes takes 20 + 6 = 26 bytes, so after a first entry at 20 the next
        // starts at 46.
        if (uCodes * 2 > uSize - uAt) {
            break;
        }
        e.vItems.reserve(uCodes);
        for (size_t k = 0; k < uCodes; ++k) {
            e.vItems.push_back(GetMsgU16(pMessage, uAt + 2 * k));
        }
        uAt += uCodes * 2;
        vEntries.push_back(std::move(e));
    }
    if (!StoreDropIndexPage(nRegion, nPage, nPageCount, std::move(vEntries))) {
        return 1;
    }
    if (!g_strDropListSearch.empty() && IsFieldCurrent()) {
        if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
            ApplyDropListSearch(*pField);
        }
    }
    return 1;
}

// Empties the old list, model key and grid before reading, so the previous region's monsters do
// not linger. The count is the smaller of the announced one, held to 0..50, and what fits: 1292
// bytes hold (1292 - 16) / 588 = 2 records, even if 3 are announced.
int32_t ReceiveDropListMobs(KXFieldScene& rScene, const uint8_t* pMessage) {
    const size_t uSize = GetMsgSize(pMessage);
    g_aDropListMobs.clear();
    SetDropListModelKey(nullptr);
    if (auto* pGrid = dynamic_cast<SGridControl*>(FindDropListControl(rScene, kDropListGridId))) {
        pGrid->Clear();
    }
    const int32_t nAnnounced = std::clamp(static_cast<int32_t>(GetMsgU32(pMessage, 12)), 0, kDropListMaxMobs);
    const int32_t nPresent = uSize > kMobRecordsAt ? int32_t((uSize - kMobRecordsAt) / kDropListMobBytes) : 0;
    const int32_t nCount = std::min(nAnnounced, nPresent);
    if (nCount < nAnnounced) {
        WriteLogLine("drop list: %d monster records announced, %d present", nAnnounced, nPresent);
    }
    g_aDropListMobs.resize(size_t(nCount));
    for (int32_t i = 0; i < nCount; ++i) {
        std::memcpy(&g_aDropListMobs[size_t(i)], pMessage + kMobRecordsAt + size_t(i) * kDropListMobBytes,
                    kDropListMobBytes);
    }
    RebuildDropListMobList(rScene);
    return 1;
}

int32_t ReceiveDropListFilter(KXFieldScene& rScene, const uint8_t* pMessage) {
    std::memcpy(g_DropFilter.m_aItems, pMessage + 18, sizeof(g_DropFilter.m_aItems));
    g_DropFilter.m_nValue12 = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    g_DropFilter.m_nValue212 = static_cast<int32_t>(GetMsgU32(pMessage, 212));
    g_DropFilter.m_byOn = pMessage[16];
    // The record is kept while the window is hidden too; opening it refreshes the grid. The action
    // button is touched in filter mode alone, because in drop mode it is the refresh button.
    if (rScene.m_pDropListWindow != nullptr && rScene.m_pDropListWindow->IsVisible()) {
        RefreshDropListFilterGrid(rScene);
        if (g_nDropListMode == 2) {
            RefreshDropListFilterButton(FindDropListControl(rScene, kDropListActionButtonId));
        }
    }
    return 1;
}

int32_t OnReceiveIgnored3253(const uint8_t* pMessage) {
    return pMessage != nullptr && GetMsgType(pMessage) == kMsgIgnored3253 ? 1 : 0;
}

// Despite the name, this takes in the monster records that answer a request.
int32_t KXFieldScene::OnReceiveDropListRequest(const uint8_t* pMessage) {
    return ReceiveDropListMobs(*this, pMessage);
}

int32_t KXFieldScene::OnReceiveDropListData(const uint8_t* pMessage) {
    return ReceiveDropListFilter(*this, pMessage);
}
