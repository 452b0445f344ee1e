// The fixed field objects: a table of up to 100 ground items, gates and cannons that belong to fixed
// places of the world; the field scene places each once when the player comes near it.
#pragma once
#include <cstdint>

#include "rules/item_slot.h"

constexpr int kFieldObjectCount = 100;
constexpr int32_t kFieldObjectFirstId = 15001;
// Entries below this index are placed from 32 cells away, the others from 19.
constexpr int kFieldObjectNearSplit = 53;
constexpr int kFieldObjectRecordBytes = 32;

#pragma pack(push, 1)
struct FieldObjectEntry {
    uint16_t m_wCellX;
    uint16_t m_wCellY;
    uint16_t m_wItemCode;
    uint8_t m_byDirection; // quarter turns 0..3
    uint8_t m_byUnused;
};
#pragma pack(pop)
static_assert(sizeof(FieldObjectEntry) == 8);

// Zero when the program starts; nothing in the game fills it.
extern FieldObjectEntry FieldObjectTable[kFieldObjectCount];

// The ground-item record of an entry, laid out as the server's ground-item message body: cell x at 12,
// cell y at 14, object id 15001 + index at 16, the ItemSlot at 18, direction at 26, gate state 2 at 27
// and 16 at 28; the rest 0.
struct FieldObjectRecord {
    uint8_t m_aby[kFieldObjectRecordBytes];
};
FieldObjectRecord BuildFieldObjectRecord(int nIndex, const FieldObjectEntry& rEntry);
// The ItemSlot at offset 18 of a record.
ItemSlot FieldObjectRecordItem(const FieldObjectRecord& rRecord);
