// OnReceiveTitlePlates and OnReceiveTitleTable.
#include "social/title_messages.h"

#include <cstring>

#include "core/message_check.h"

uint8_t g_abyTitlePlates[kTitlePlatesMinSize] = {};
uint8_t g_abyTitleTable[kTitleTableMinSize] = {};
int32_t g_bTitlePlatesReceived = 0;
int32_t g_bTitleTableReceived = 0;

void OnReceiveTitlePlates(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTitlePlatesMinSize)) {
        return;
    }
    std::memcpy(g_abyTitlePlates, pMessage, sizeof(g_abyTitlePlates));
    g_bTitlePlatesReceived = 1;
}

void OnReceiveTitleTable(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTitleTableMinSize)) {
        return;
    }
    std::memcpy(g_abyTitleTable, pMessage, sizeof(g_abyTitleTable));
    g_bTitleTableReceived = 1;
}
