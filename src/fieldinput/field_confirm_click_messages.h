// The requests the confirm box's OK sends (KXFieldScene::OnClick): codes, records and sizes. The 740 and
// 890 records are the item grids' (ui/grid_messages.h); 631, 651, 820, 894, 899, 925, 927 and 942 have
// their codes' homes elsewhere.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_FieldRequest652 = 652;
constexpr uint16_t MSG_FieldRequest655 = 655;
constexpr uint16_t MSG_FieldRequest656 = 656;
constexpr uint16_t MSG_FieldRequest701 = 701;
constexpr uint16_t MSG_FieldRequest724 = 724;
constexpr uint16_t MSG_MissionAccept = 841;
constexpr uint16_t MSG_FieldRequest1984 = 1984;
constexpr uint16_t MSG_FieldRequest3598 = 3598;
constexpr uint16_t MSG_FieldRequest3602 = 3602;
constexpr uint16_t MSG_GuildInviteReply = 1665;
constexpr uint16_t MSG_DropListData = 20589;

#pragma pack(push, 1)
// One 32-bit value (652, 656, 841, 894, 942, 1984).
struct MsgConfirmOneValue {
    MsgHeader m_header;
    int32_t m_nValue;
};
// Two 32-bit values (651, 655, 927, 3598, 3602).
struct MsgConfirmTwoValues {
    MsgHeader m_header;
    int32_t m_nFirst;
    int32_t m_nSecond;
};
// 631 (MSG_FieldRequest631) from the box: a 32-bit kind and the target value's two halves.
struct MsgConfirmRequest631 {
    MsgHeader m_header;
    int32_t m_nKind;
    uint16_t m_wHigh;
    uint16_t m_wLow;
};
// 701: room for an item of that kind at a bag slot.
struct MsgFieldRequest701 {
    MsgHeader m_header;
    uint16_t m_wValue;
    uint16_t m_wKind;
    uint16_t m_wSlot;
    uint8_t m_abyZero[6];
};
// 724: the two kept values of the last hovered ground item.
struct MsgFieldRequest724 {
    MsgHeader m_header;
    int32_t m_nFirst;
    int16_t m_nSecond;
    uint8_t m_abyZero[2];
};
// 20589: the drop list's chosen entry and what to do with it.
struct MsgDropListData {
    MsgHeader m_header;
    int32_t m_nAction;
    uint8_t m_abyZero[2];
    uint16_t m_wEntry;
    uint8_t m_abyRest[196];
};
#pragma pack(pop)
static_assert(sizeof(MsgConfirmOneValue) == 16);
static_assert(sizeof(MsgConfirmTwoValues) == 20);
static_assert(sizeof(MsgConfirmRequest631) == 20);
static_assert(offsetof(MsgConfirmRequest631, m_wLow) == 18);
static_assert(sizeof(MsgFieldRequest701) == 24);
static_assert(offsetof(MsgFieldRequest701, m_wSlot) == 16);
static_assert(sizeof(MsgFieldRequest724) == 20);
static_assert(sizeof(MsgDropListData) == 216);
static_assert(offsetof(MsgDropListData, m_wEntry) == 18);

// The hook rows' calls are reported here (null: none); a test watches them.
using ConfirmClickProbe = void (*)(const char* szHandler, int32_t nRequestCode);
// test seam: lets tests record the handler a request code reached
ConfirmClickProbe SetConfirmClickProbe(ConfirmClickProbe pfnProbe);
