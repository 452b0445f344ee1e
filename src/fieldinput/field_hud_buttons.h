// The field scene's HUD bar, window, chat-window, tab, reconnect-panel and system-menu buttons: the ids
// OnHudButtonControl takes, the chat background's darkness steps and the request messages they send.
#pragma once
#include <cstdint>

class KXFieldScene;

// The chat background panel's darkness step 0..4 (its colour word follows it).
extern int16_t g_nChatBackgroundStep;
constexpr int32_t kChatBackgroundPanelId = 65943;
// The colour word of a step; a step outside 0..4 reads as 0 (fully transparent).
uint32_t GetChatBackgroundColour(int32_t nStep);

constexpr uint16_t MSG_RankingRequest = 1320;
constexpr uint16_t MSG_FieldRequest1984 = 1984;
constexpr uint16_t MSG_FieldRequest37146 = 37146;
constexpr uint16_t kHudRequestSize = 16;

// The bag and storage tabs and their grids.
constexpr int32_t kBagTabFirstId = 67076;     // .. 67079
constexpr int32_t kStorageTabFirstId = 67332; // .. 67335
constexpr int32_t kBagTabNormalPicture = 528;
constexpr int32_t kBagTabChosenPicture = 527;
constexpr int32_t kLockedBagTabNormalPicture = 549;
constexpr int32_t kLockedBagTabChosenPicture = 548;
// The normal and chosen pictures of tab nTab (0..3) of the bag (bLocked: its page is locked) or storage.
int32_t GetBagTabPicture(int32_t nTab, bool bChosen, bool bLocked);
int32_t GetStorageTabPicture(int32_t nTab, bool bChosen);

// The auto-reconnect panel's cycles.
int32_t NextReconnectState(int32_t nState);       // 0..3, then 0
int32_t NextFirstReconnectValue(int32_t nValue);  // +10; after 90, 30
int32_t NextSecondReconnectValue(int32_t nValue); // +10; after 90, 0
int32_t NextReconnectButtonState(int32_t nState); // 0..2, then 0

// The system menu's panel and buttons.
constexpr int32_t kSystemMenuId = 65879;
constexpr int32_t kSystemMenuChannelsId = 65880;
constexpr int32_t kSystemMenuLogoutId = 65881;
constexpr int32_t kSystemMenuExitId = 65882;
constexpr int32_t kSystemMenuCloseId = 65883;
