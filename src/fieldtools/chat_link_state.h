// The item-link module's state that the chat rows and the link preview read: the field scene, the snapshot
// ring, the fetch queue and the link pressed last while its snapshot was missing; the per-frame step.
#pragma once
#include <cstdint>
#include <deque>

#include "rules/item_slot.h"

class KXFieldScene;

// The current scene when it is the field scene, else null.
KXFieldScene* GetFieldScene();

struct LinkSnapshot {
    int32_t linkId = 0;
    ItemSlot item{};
    int32_t kind = 0;
    int32_t value = 0;
};

constexpr int kLinkSnapshotCount = 64;
constexpr size_t kLinkFetchQueueMax = 32;

struct ChatLinkState {
    LinkSnapshot snapshots[kLinkSnapshotCount] = {};
    int32_t nextSnapshot = 0;
    std::deque<int32_t> fetchQueue;
    std::deque<int32_t> expiredIds;
    uint32_t lastFetchTime = 0;
    int32_t lastClickedLink = 0;
    uint32_t lastClickTime = 0;
};
ChatLinkState& GetChatLinkState();

// The first entry of the id (an empty entry has id 0, which no link has), or null.
const LinkSnapshot* FindLinkSnapshot(int32_t nLinkId);
// Stores or refreshes a snapshot in the ring and recolours the live chat rows' labels of the link.
void StoreLinkSnapshot(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue);
// Asks for a background fetch unless the snapshot is cached, queued or expired, or the queue is full.
void QueueLinkSnapshotFetch(int32_t nLinkId);
// Once per frame from the field scene's timed commands.
void UpdateChatLinks();
