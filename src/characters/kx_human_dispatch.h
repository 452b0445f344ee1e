// The per-object messages a character handles: their codes and the one table of minimum sizes, each the
// end of the last field the handler reads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "characters/kx_human_route.h"
#include "core/core_messages.h"
#include "core/item_request_buffers.h"
#include "scenes/scenes_messages.h"
#include "ui/ui_messages.h"

constexpr uint16_t MSG_MoveClick = 872;
constexpr uint16_t MSG_PassOn970 = 970;
constexpr uint16_t MSG_RemoveObject = 357;
constexpr uint16_t MSG_ObjectBarsUpdate = 385;
constexpr uint16_t MSG_FullInventoryUpdate = 389;
constexpr uint16_t MSG_ObjectValueGain = 394;
constexpr uint16_t MSG_ObjectState403 = 403;
constexpr uint16_t MSG_ObjectValue463 = 463;
constexpr uint16_t MSG_ChatSay = 819;
constexpr uint16_t MSG_ObjectInfo822 = 822;
constexpr uint16_t MSG_ObjectValue823 = 823;
constexpr uint16_t MSG_ObjectEmote = 874;
constexpr uint16_t MSG_ObjectAppearance = 875;
constexpr uint16_t MSG_ObjectRequest900 = 900;
constexpr uint16_t MSG_ObjectFlag902 = 902;
constexpr uint16_t MSG_TargetRequest = 927;
constexpr uint16_t MSG_ObjectEffect941 = 941;
constexpr uint16_t MSG_ObjectValue943 = 943;
constexpr uint16_t MSG_ObjectTime953 = 953;

// The appearance message carries its high bits only from this size on.
constexpr size_t kAppearanceHighBitsSize = 76;

class KXHuman;

struct HumanMessageRow {
    uint16_t m_wType;
    size_t m_uMinSize;
    int (KXHuman::*m_pfnHandler)(const uint8_t* pMessage);
};

// The 26 types in their order; null for a type the character does not handle.
constexpr int kHumanMessageTypes = 26;
extern const HumanMessageRow g_aHumanMessageRows[kHumanMessageTypes];
const HumanMessageRow* FindHumanMessageRow(uint16_t wType);
