// The requests of the grid's press and right-press actions and of the item tooltip: purchase (889), shop
// list (635), next shop page (1000), bag extension (740), cast notice (942), amount (3799), party-slot
// tooltip (717); the skill attack forms (871, 925, 926) are built as one 168-byte buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "ui/grid_messages.h" // 740 is the drop's confirm request too

constexpr uint16_t MSG_GridRequest889 = 889;
constexpr uint16_t MSG_NpcShopRequest = 635;
constexpr uint16_t MSG_ItemList1000 = 1000;
constexpr uint16_t MSG_AmountRequest3799 = 3799;
constexpr uint16_t MSG_TooltipRequest = 717;
constexpr uint16_t MSG_SpecialPurchase974 = 974;
constexpr int kSkillAttackBytes = 168;

#pragma pack(push, 1)
struct MsgGridRequest889 {
    MsgHeader m_header;
    uint16_t m_wSellerId;
    uint16_t m_wShopSlot;
    uint16_t m_wBagSlot;
    uint8_t m_abyZero[6];
};
struct MsgNpcShopRequest {
    MsgHeader m_header;
    uint16_t m_wMerchantId;
    uint8_t m_abyZero[26];
};
struct MsgItemList1000 {
    MsgHeader m_header;
    uint32_t m_dwMerchantId;
    uint8_t m_abyZero[160];
};
// 942 (MSG_LeaveGame) and 3799 carry one 32-bit value.
struct MsgValue16 {
    MsgHeader m_header;
    int32_t m_nValue;
};
struct MsgTooltipRequest {
    MsgHeader m_header;
    int32_t m_nKey;
};
#pragma pack(pop)
static_assert(sizeof(MsgGridRequest889) == 24);
static_assert(sizeof(MsgNpcShopRequest) == 40);
static_assert(sizeof(MsgItemList1000) == 176);
static_assert(sizeof(MsgValue16) == 16);
static_assert(sizeof(MsgTooltipRequest) == 16);

// A zeroed request of that type and size with the id in its header.
template <typename T> T MakeGridRequest(uint16_t wType, uint16_t wId) {
    T msg{};
    msg.m_header.m_wSize = uint16_t(sizeof(T));
    msg.m_header.m_wType = wType;
    msg.m_header.m_wId = wId;
    return msg;
}
