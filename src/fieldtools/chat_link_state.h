// The chat item links' state and services: the labels in the chat input, the snapshot ring of linked
// items, the background fetches, the link request and reply, the label texts and the companion titles.
// Free functions; they reach the field scene through GetFieldScene.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fieldtools/chat_link_code.h"
#include "rules/item_slot.h"

class KXFieldScene;
class SEditableText;

constexpr int32_t kChatLinkMaxLabels = 2;
constexpr size_t kChatLinkLabelBytes = 72;
constexpr int32_t kLinkSnapshotSlots = 64;
constexpr size_t kLinkFetchQueueMax = 32;
constexpr size_t kLinkExpiredMax = 257;
constexpr uint32_t kLinkFetchIntervalMs = 250;
constexpr uint32_t kLinkCreateIntervalMs = 500;
constexpr uint32_t kLinkReleaseSwallowMs = 300;
constexpr uint32_t kLinkClickedForgetMs = 5000;
// The encoded line a chat message may carry; the chat input never grows to this.
constexpr size_t kChatLinkLineMax = 95;
constexpr size_t kChatLinkInputMax = 256;

// Texts (GetStringById with the default).
constexpr int kLinkExpiredText = 2230;
constexpr int kLinkLimitText = 2231;
constexpr int kLinkLineTooLongText = 2232;
constexpr int kLinkRefusedText = 2233;
constexpr int kLinkNoRoomText = 2234;
constexpr int kCompanionLinkRefusedText = 4692;

struct LinkSnapshot {
    int32_t nLinkId = 0; // 0: an empty entry
    ItemSlot item{};
    int32_t nKind = 0;  // 3 doll, 4 mercenary, else 0
    int32_t nValue = 0; // kinds 3 and 4 only
};

struct ChatLinkLabel {
    char label[kChatLinkLabelBytes] = {};
    int32_t nLinkId = 0;
};

// The module's state: one instance, zero at start, for the program's life. (The held-back chat row, the
// preview and the press cache belong to the rows and the preview.)
struct ChatLinkState {
    uint8_t linksEnabled = 0;
    ChatLinkLabel labels[kChatLinkMaxLabels];
    int32_t labelCount = 0;
    uint32_t lastCreateTime = 0;
    uint8_t gridPressConsumed = 0;
    uint32_t lastReleaseSwallowTime = 0;
    LinkSnapshot snapshots[kLinkSnapshotSlots];
    int32_t nextSnapshot = 0;
    int32_t fetchQueue[kLinkFetchQueueMax] = {};
    size_t fetchCount = 0;
    int32_t expiredIds[kLinkExpiredMax] = {};
    size_t expiredCount = 0;
    uint32_t lastFetchTime = 0;
    int32_t lastClickedLink = 0;
    uint32_t lastClickTime = 0;
};

// Read access for the rows, the preview and tests.
const ChatLinkState& GetChatLinkState();
// Back to the start state (tests; the game never calls it).
// test seam: tests go back to the program's start state
void ResetChatLinkState();
// The link last clicked while its snapshot was missing (the preview sets it; 0 forgets it).
void SetLastClickedLink(int32_t nLinkId, uint32_t uTime);

// The current scene when it is the field scene (scene id 30000), else null.
KXFieldScene* GetFieldScene();
// The text in the field scene's message panel for 2 s, shown with its sound.
void ShowChatLinkNotice(const char* szText);
// Fills and sends MSG_ItemLinkRequest; after a fetch (mode 2) lastFetchTime becomes now.
void RequestLinkSnapshot(int32_t nMode, int32_t nKind, int32_t nSlotOrValue, int32_t nLinkId);
// A MSG_ItemLinkReply of any size: one that is not exactly 40 bytes is logged and dropped; 1.
int32_t OnItemLinkReplyMessage(const uint8_t* pMessage);

// Puts the label of a new link at the chat input's caret.
void InsertChatLinkLabel(int32_t nLinkId, int32_t nItemCode);
// Keeps only the labels still found in the text.
void PruneChatLinkLabels(const char* szText);

// Label texts, "[" name "]"; the result is cut to the buffer.
void MakeItemLinkLabel(int32_t nItemCode, char* szOut, size_t uSize);
void MakeChatLinkLabel(int32_t nLinkId, int32_t nItemCode, char* szOut, size_t uSize);

void StoreLinkSnapshot(int32_t nLinkId, const ItemSlot& rItem, int32_t nKind, int32_t nValue);
const LinkSnapshot* FindLinkSnapshot(int32_t nLinkId);
// Asks for a background fetch of a link seen in a chat row.
void QueueLinkSnapshotFetch(int32_t nLinkId);
// Moves (or adds) the link to the front of the fetch queue: a pressed label's snapshot is asked first.
void FetchLinkSnapshotFirst(int32_t nLinkId);
// Once per frame from the field scene's timed commands.
void UpdateChatLinks();

// The companion index of a pseudo item code (-1 for any other code) and its flags.
int32_t GetDollLinkIndex(int32_t nItemCode, bool* pbSecondSet, bool* pbMercenary);
const char* GetDollLinkTitle(int32_t nIndex, bool bSecondSet, bool bMercenary);
uint32_t GetDollLinkTitleColor(int32_t nIndex, bool bSecondSet, bool bMercenary);
