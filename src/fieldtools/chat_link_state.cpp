// The chat item links' state: the snapshot ring, the fetch queue and its pump, the expired ids, the link
// request and the reply handling.
#include "fieldtools/chat_link_state_internal.h"

#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

namespace {

constexpr int32_t kFieldSceneId = 30000;
constexpr uint32_t kNoticeMs = 2000;

ChatLinkState g_State;

bool InFetchQueue(int32_t nLinkId) {
    for (size_t i = 0; i < g_State.fetchCount; ++i) {
        if (g_State.fetchQueue[i] == nLinkId) {
            return true;
        }
    }
    return false;
}

bool IsExpired(int32_t nLinkId) {
    for (size_t i = 0; i < g_State.expiredCount; ++i) {
        if (g_State.expiredIds[i] == nLinkId) {
            return true;
        }
    }
    return false;
}

// Needs at least one queued id: with a count of 0 the size of the move would be invalid.
void PopFetchFront() {
    std::memmove(g_State.fetchQueue, g_State.fetchQueue + 1, sizeof(int32_t) * (g_State.fetchCount - 1));
    --g_State.fetchCount;
}

// A not-ready answer is asked again first; a full queue gives up its newest id to make room.
void PushFetchFront(int32_t nLinkId) {
    if (g_State.fetchCount == kLinkFetchQueueMax) {
        --g_State.fetchCount;
    }
    // The ranges overlap, hence memmove: pushing 5 onto 7, 9 gives 5, 7, 9. The entry given up
    // above guarantees the free slot.
    std::memmove(g_State.fetchQueue + 1, g_State.fetchQueue, sizeof(int32_t) * g_State.fetchCount);
    g_State.fetchQueue[0] = nLinkId;
    ++g_State.fetchCount;
}

// When the table is full the oldest id drops out, and a later chat row may then queue that link
// again.
void AddExpired(int32_t nLinkId) {
    if (g_State.expiredCount == kLinkExpiredMax) {
        std::memmove(g_State.expiredIds, g_State.expiredIds + 1, sizeof(int32_t) * (kLinkExpiredMax - 1));
        --g_State.expiredCount;
    }
    g_State.expiredIds[g_State.expiredCount++] = nLinkId;
}

bool IsCompanionKind(int32_t nKind) {
    return nKind == kLinkSourceDoll || nKind == kLinkSourceMercenary;
}

// Kind and value are kept only for the two companion kinds; for the rest both are stored as 0,
// whatever the reply carried.
void StoreReply(const ItemLinkReplyRecord& r) {
    const bool bCompanion = IsCompanionKind(r.m_nKind);
    StoreLinkSnapshot(r.m_nLinkId, r.m_Item, bCompanion ? r.m_nKind : 0, bCompanion ? r.m_nValue : 0);
}

// Any result but 1 turns links off. Either way the work in progress is dropped: the noted click,
// pending text, queued fetches and the open preview. Snapshots and expired ids stay.
void OnStatusReply(const ItemLinkReplyRecord& r) {
    g_State.linksEnabled = r.m_nResult == 1 ? 1 : 0;
    g_State.labelCount = 0;
    g_State.lastClickedLink = 0;
    ForgetPendingChatLinkText();
    g_State.fetchCount = 0;
    ForgetChatLinkPreview();
}

void OnCreateReply(const ItemLinkReplyRecord& r) {
    if (r.m_nResult == 1) {
        // Stored before the label is inserted, so the new link's item is already held when its
        // label comes into use.
        StoreReply(r);
        InsertChatLinkLabel(r.m_nLinkId, r.m_Item.m_nItemCode);
    } else if (r.m_nResult == -2) {
        ShowChatLinkNotice(IsCompanionKind(r.m_nKind)
                               ? GetStringById(kCompanionLinkRefusedText, "Cannot link: you do not have it, it is "
                                                                          "not out, or the companion system is closed.")
                               : GetStringById(kLinkRefusedText, "This item cannot be linked."));
    } else if (r.m_nResult == 0) {
        g_State.linksEnabled = 0;
    }
}

// Background fetches and pressed links share this path; lastClickedLink tells them apart, so only
// a link the player is waiting for opens a preview or shows a notice.
void OnFetchReply(const ItemLinkReplyRecord& r) {
    if (r.m_nResult == 1) {
        StoreReply(r);
        if (g_State.lastClickedLink == r.m_nLinkId) {
            // Cleared so that another reply for the same id does not open the preview a second
            // time.
            g_State.lastClickedLink = 0;
            OpenChatLinkPreview(r.m_nLinkId, r.m_Item);
        }
    } else if (r.m_nResult == -1) {
        // The id left the queue when its request was sent, so it must be put back to be asked
        // again. The noted click stays, and a later answer can still open the preview.
        PushFetchFront(r.m_nLinkId);
    } else if (r.m_nResult == 0 || r.m_nResult == -3) {
        // Both results are final for chat rows, which no longer queue this id; a press on the
        // label does not consult the expired ids and asks again.
        AddExpired(r.m_nLinkId);
        if (g_State.lastClickedLink == r.m_nLinkId) {
            g_State.lastClickedLink = 0;
            ShowChatLinkNotice(GetStringById(kLinkExpiredText, "This item link has expired."));
        }
    }
}

} // namespace

ChatLinkState& MutableChatLinkState() {
    return g_State;
}

const ChatLinkState& GetChatLinkState() {
    return g_State;
}

// Resets only g_State; the preview keeps its own state, which ForgetChatLinkPreview clears.
void ResetChatLinkState() {
    g_State = ChatLinkState{};
}

void SetLastClickedLink(int32_t nLinkId, uint32_t uTime) {
    g_State.lastClickedLink = nLinkId;
    g_State.lastClickTime = uTime;
}

// Null means no scene, another scene or a failed cast, and callers treat the three alike.
KXFieldScene* GetFieldScene() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kFieldSceneId) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// Without a field scene or message panel the notice is dropped, not kept for later.
void ShowChatLinkNotice(const char* szText) {
    KXFieldScene* pScene = GetFieldScene();
    if (pScene == nullptr || pScene->m_pMessagePanel == nullptr) {
        return;
    }
    pScene->m_pMessagePanel->ShowMessage(szText, kNoticeMs);
    pScene->m_pMessagePanel->Show(1, 1);
}

void RequestLinkSnapshot(int32_t nMode, int32_t nKind, int32_t nSlotOrValue, int32_t nLinkId) {
    // The buffer starts zeroed, so bytes that no setter writes go out as 0.
    uint8_t m[sizeof(ItemLinkRequestRecord)] = {};
    SetMsgU16(m, 0, uint16_t(sizeof(m)));
    SetMsgType(m, MSG_ItemLinkRequest);
    SetMsgId(m, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(m, offsetof(ItemLinkRequestRecord, m_nMode), uint32_t(nMode));
    SetMsgU32(m, offsetof(ItemLinkRequestRecord, m_nKind), uint32_t(nKind));
    SetMsgU32(m, offsetof(ItemLinkRequestRecord, m_nSlot), uint32_t(nSlotOrValue));
    SetMsgU32(m, offsetof(ItemLinkRequestRecord, m_nLinkId), uint32_t(nLinkId));
    SendGameMessage(m, int(sizeof(m)));
    // Only fetches restart the interval that UpdateChatLinks waits for; status and create requests
    // do not delay the queue.
    if (nMode == kItemLinkFetch) {
        g_State.lastFetchTime = GetGameTimeNow();
    }
}

// Copies a full record without checking the pointer or size, so a direct caller must guarantee
// both. The copy also removes any need for the message to be aligned.
int32_t OnLinkSnapshot(const uint8_t* pMessage) {
    ItemLinkReplyRecord r;
    std::memcpy(&r, pMessage, sizeof(r));
    switch (r.m_nMode) {
    case kItemLinkStatus:
        OnStatusReply(r);
        break;
    case kItemLinkCreate:
        OnCreateReply(r);
        break;
    case kItemLinkFetch:
        OnFetchReply(r);
        break;
    default:
        break;
    }
    return 1;
}

int32_t OnItemLinkReplyMessage(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    const uint16_t wSize = GetMsgSize(pMessage);
    // The size must match exactly, because OnLinkSnapshot reads a whole record whatever the
    // message says. A dropped message still returns 1.
    if (wSize != sizeof(ItemLinkReplyRecord)) {
        WriteLogLine("Item link reply of %u bytes dropped, needs %u\r\n", unsigned(wSize),
                     unsigned(sizeof(ItemLinkReplyRecord)));
        return 1;
    }
    return OnLinkSnapshot(pMessage);
}

// A known id is updated in place; a new one takes the slot at nextSnapshot, which wraps to 0 after
// the last slot, so a full ring loses its oldest insertion.
void StoreLinkSnapshot(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue) {
    bool bMatched = false;
    for (LinkSnapshot& r : g_State.snapshots) {
        if (r.nLinkId == nLinkId) {
            r.item = rItem;
            r.nKind = nKind;
            r.nValue = nValue;
            bMatched = true;
        }
    }
    if (!bMatched) {
        g_State.snapshots[g_State.nextSnapshot] = {nLinkId, rItem, nKind, nValue};
        g_State.nextSnapshot = (g_State.nextSnapshot + 1) % kLinkSnapshotSlots;
    }
    // Must follow the store, since the rows read their new colour from the ring.
    RefreshChatLinkLineColors(nLinkId);
}

// Id 0 stands for no link and is refused before the search. The pointer leads into the ring, where
// a later store can replace its contents, so it should not be kept.
const LinkSnapshot* FindLinkSnapshot(int32_t nLinkId) {
    if (nLinkId == 0) {
        return nullptr;
    }
    for (const LinkSnapshot& r : g_State.snapshots) {
        if (r.nLinkId == nLinkId) {
            return &r;
        }
    }
    return nullptr;
}

// An id that finds the queue full is dropped without notice; a press on its label can still fetch
// it through FetchLinkSnapshotFirst.
void QueueLinkSnapshotFetch(int32_t nLinkId) {
    if (FindLinkSnapshot(nLinkId) != nullptr || InFetchQueue(nLinkId) || IsExpired(nLinkId)) {
        return;
    }
    if (g_State.fetchCount < kLinkFetchQueueMax) {
        g_State.fetchQueue[g_State.fetchCount++] = nLinkId;
    }
}

// Removes the id before putting it in front, so it is not queued twice: 4, 7, 9 with id 7 becomes
// 7, 4, 9. uKept never passes i, so no unread entry is overwritten.
void FetchLinkSnapshotFirst(int32_t nLinkId) {
    size_t uKept = 0;
    for (size_t i = 0; i < g_State.fetchCount; ++i) {
        if (g_State.fetchQueue[i] != nLinkId) {
            g_State.fetchQueue[uKept++] = g_State.fetchQueue[i];
        }
    }
    g_State.fetchCount = uKept;
    PushFetchFront(nLinkId);
}

// Runs the fetch queue, sending at most one request per call.
void UpdateChatLinks() {
    FlushPendingChatLinkText();
    const uint32_t uNow = GetGameTimeNow();
    // After this a late reply still stores its snapshot and recolours the labels, but no preview
    // opens.
    if (g_State.lastClickedLink != 0 && uNow - g_State.lastClickTime > kLinkClickedForgetMs) {
        g_State.lastClickedLink = 0;
    }
    // An id may get its snapshot while it waits; dropping it here saves a request. Only the front
    // is checked, so later ids are tested as they move up.
    while (g_State.fetchCount > 0 && FindLinkSnapshot(g_State.fetchQueue[0]) != nullptr) {
        PopFetchFront();
    }
    // Without a field scene the ids stay queued until there is one.
    if (g_State.fetchCount > 0 && GetFieldScene() != nullptr && uNow - g_State.lastFetchTime >= kLinkFetchIntervalMs) {
        // The id is read before the pop, which shifts the next id into its place.
        const int32_t nLinkId = g_State.fetchQueue[0];
        PopFetchFront();
        RequestLinkSnapshot(kItemLinkFetch, 0, 0, nLinkId);
    }
    KeepChatLinkPreview();
}
