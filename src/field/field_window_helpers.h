// The field scene's window helpers that are not scene members: the drop request of the carried item
// (MSG_FieldRequest626), the hand weapons' attack value and the item code of an appearance slot.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_FieldRequest626 = 626;

#pragma pack(push, 1)
struct MsgFieldRequest626 {
    MsgHeader m_header;
    int32_t m_nSourceKind; // 1 bag, 2 cargo
    int32_t m_nSlot;       // page base slot + column + 5 x row
    int32_t m_nZero;
    int16_t m_sX; // the player's world position, truncated
    int16_t m_sY;
    uint8_t m_abyTail[4];
};
#pragma pack(pop)
static_assert(sizeof(MsgFieldRequest626) == 32);
static_assert(offsetof(MsgFieldRequest626, m_nSourceKind) == 12);
static_assert(offsetof(MsgFieldRequest626, m_nSlot) == 16);
static_assert(offsetof(MsgFieldRequest626, m_sX) == 24);

// The ids the helpers find.
constexpr int32_t kThreeSlotMaterialGridFirst = 6436; // .. 6438
constexpr int kThreeSlotMaterialGrids = 3;
constexpr int32_t kEightSlotMaterialGridFirst = 65861; // .. 65868
constexpr int kEightSlotMaterialGrids = 8;
constexpr int32_t kBagExtensionTabIds[2] = {67078, 67079}; // the tabs of bag pages 2 and 3
constexpr int32_t kListButtonWindowId = 8705;
constexpr int32_t kListButtonFirstId = 8706; // .. 8805
constexpr int kListButtons = 100;
constexpr int32_t kListColumnWindowId = 17600;
constexpr int kListColumns = 7;
constexpr int kListColumnRows = 10;
constexpr int32_t kListColumnFirstIds[kListColumns] = {176100, 176501, 176201, 170601, 17301, 170801, 177301};
// A bag item lent to a crafting window carries this mark (its sprite colour); a free one -1.
constexpr uint32_t kHeldBagItemMark = 0xFFFF0000; // -0x10000
constexpr uint32_t kFreeBagItemMark = 0xFFFFFFFF; // -1
constexpr uint32_t kDropRequestIntervalMs = 1000;
constexpr int32_t kMissingMaterialText = 274;
constexpr uint32_t kMissingMaterialNoticeMs = 2000;
constexpr uint32_t kBagExtensionLabelColour = 0xFFFFFF00;

// Set by the crafting NPC click: 1 while the eight-slot combine needs all six first materials (the NPCs of
// face 54 on tile (25, 13) and face 68 on tile (19, 15)); the id of the last clicked NPC (1000 or more).
extern int32_t g_bCombineNpcFlag;
extern int32_t g_nLastClickedNpcId;

// The attack value of the own character's two hand weapons (equipment slots 6 and 7).
int32_t ComputeWeaponAttack();
// The item code of an appearance slot: the code word's low 12 bits with bits 0..1 of the extra byte as
// bits 12..13, or the low 12 bits alone when that is above 9999.
int32_t DecodeAppearanceItemCode(uint16_t wCodeWord, uint8_t byExtra);
