// The attack and pick-up requests of the own character: message codes and sizes, the attack aimed at a
// point, the weapon kind and form of the right hand, and the item sizes of the inventory grid.
#pragma once
#include <cstdint>

struct CharacterRecord;

constexpr uint16_t MSG_HumanRequest624 = 624;
constexpr int kAttackSingleSize = 72;
constexpr int kAttackAreaSize = 80;
constexpr int kAttackRecordSize = 168;
constexpr int kPickUpRequestSize = 28;

// An attack aimed at a point: the motion, the point and the skill (negative: none).
struct AttackPointRecord {
    int32_t m_nMotion = 0;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    int8_t m_cSkill = -1;
};

// The weapon kind (-1, 151, 152, 153 or 104) and form of the record's right-hand equipment.
struct AttackWeapon {
    int16_t m_sKind = -1;
    uint8_t m_byForm = 0;
};
AttackWeapon GetAttackWeapon(const CharacterRecord& rRecord);

// The inventory grid size (columns, rows) of an item's effect 33 value; values outside 0..7 count as 0.
void GetPickUpItemSize(int32_t nSizeCode, int32_t* pnColumns, int32_t* pnRows);

// The rotating values of the automatic and the clicked attack (each steps 0, 1, 2 per request).
extern int32_t g_nAutoAttackRotor;
extern int32_t g_nClickedAttackRotor;
