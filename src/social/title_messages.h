// The title data the server sends in every scene: the title plates (3938) and the title table (4047), kept
// as they came for the title windows.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kTitlePlatesMinSize = 240;
constexpr int kTitleTableRecords = 64;
constexpr size_t kTitleRecordBytes = 44;
constexpr size_t kTitleTableOffset = 16;
constexpr size_t kTitleTableMinSize = 2832;

extern uint8_t g_abyTitlePlates[kTitlePlatesMinSize];
extern uint8_t g_abyTitleTable[kTitleTableMinSize];
// 1 once a message of the kind was kept.
extern int32_t g_bTitlePlatesReceived;
extern int32_t g_bTitleTableReceived;

// Keep the message's first bytes; a message shorter than its minimum size is logged and ignored.
void OnReceiveTitlePlates(const uint8_t* pMessage);
void OnReceiveTitleTable(const uint8_t* pMessage);
