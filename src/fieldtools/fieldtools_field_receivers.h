// The field tools' message receivers and the elemental-scroll macro's position that the field scene's
// dispatcher keeps for every message.
#pragma once
#include <cstdint>

// g_nScrollMacroX and g_nScrollMacroZ: the own character's position at the last message, for the macro.
#include "fieldtools/scroll_macro.h"

// 1 while the macro window waits for a refresh after the next message.
extern int32_t g_nScrollMacroRefreshPending;

// MSG_ItemLinkReply (4045, 40 bytes): 1.
int32_t OnLinkSnapshot(const uint8_t* pMessage);
// MSG_DropList4093 (its own size check, 20 to 7420 bytes): 1.
int32_t OnReceiveDropList4093(const uint8_t* pMessage);
