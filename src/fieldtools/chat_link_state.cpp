// The least of the item-link module's state: the snapshot ring and the fetch queue are kept, no request is
// sent yet; the per-frame step adds the held-back chat row and keeps the link preview.
#include "fieldtools/chat_link_state.h"

#include <algorithm>

#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_rows.h"

namespace {

constexpr uint32_t kClickedLinkLifeMs = 5000;

ChatLinkState g_ChatLinkState;

} // namespace

KXFieldScene* GetFieldScene() {
    return CurrentFieldScene();
}

ChatLinkState& GetChatLinkState() {
    return g_ChatLinkState;
}

const LinkSnapshot* FindLinkSnapshot(int32_t nLinkId) {
    for (const LinkSnapshot& r : g_ChatLinkState.snapshots) {
        if (r.linkId == nLinkId) {
            return &r;
        }
    }
    return nullptr;
}

void StoreLinkSnapshot(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue) {
    ChatLinkState& s = g_ChatLinkState;
    bool bFound = false;
    for (LinkSnapshot& r : s.snapshots) {
        if (r.linkId == nLinkId) {
            r.item = rItem;
            r.kind = nKind;
            r.value = nValue;
            bFound = true;
        }
    }
    if (!bFound) {
        s.snapshots[s.nextSnapshot] = {nLinkId, rItem, nKind, nValue};
        s.nextSnapshot = (s.nextSnapshot + 1) % kLinkSnapshotCount;
    }
    for (SChatLinkLine* pLine : g_apChatLinkLines) {
        pLine->RefreshLinkColors(nLinkId);
    }
}

void QueueLinkSnapshotFetch(int32_t nLinkId) {
    ChatLinkState& s = g_ChatLinkState;
    if (FindLinkSnapshot(nLinkId) != nullptr ||
        std::find(s.fetchQueue.begin(), s.fetchQueue.end(), nLinkId) != s.fetchQueue.end() ||
        std::find(s.expiredIds.begin(), s.expiredIds.end(), nLinkId) != s.expiredIds.end()) {
        return;
    }
    if (s.fetchQueue.size() < kLinkFetchQueueMax) {
        s.fetchQueue.push_back(nLinkId);
    }
}

void UpdateChatLinks() {
    FlushPendingChatLinkText();
    ChatLinkState& s = g_ChatLinkState;
    if (s.lastClickedLink != 0 && GetGameTimeNow() - s.lastClickTime > kClickedLinkLifeMs) {
        s.lastClickedLink = 0;
    }
    while (!s.fetchQueue.empty() && FindLinkSnapshot(s.fetchQueue.front()) != nullptr) {
        s.fetchQueue.pop_front();
    }
    KeepChatLinkPreview();
}
