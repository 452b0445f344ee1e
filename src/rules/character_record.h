// The own character's 1328-byte record, copied whole from the enter-world message.
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/item_slot.h"

constexpr int kEquipmentSlots = 20;
constexpr int kMaxCharacterLevel = 400;

struct CharacterRecord {
    char m_szName[20];
    int8_t m_nClass; // 0..3
    uint8_t m_abyUnknown21[11];
    int64_t m_nShownAmount; // shown by the status panel
    int16_t m_nPositionX;   // world cell
    int16_t m_nPositionY;
    uint8_t m_abyUnknown44[48];
    int16_t m_nLevel; // clamped to 0..400 by the rules; start of the equipment stat block
    uint8_t m_abyUnknown94[6];
    int32_t m_nSkill79Value; // the value of skill 79 for class 3
    uint8_t m_byUnknown104;
    uint8_t m_byAttackChance1; // high four bits: the first attack chance
    uint8_t m_abyUnknown106[2];
    int32_t m_nMaxHp;
    int32_t m_nMaxMp;
    int32_t m_nHp;
    int32_t m_nMp;
    int16_t m_anStat[4]; // met by requirement effects 22, 23, 24, 25
    uint16_t m_wMasteryShown;
    uint16_t m_awMastery[3]; // per skill tree (skill number mod 24 / 8)
    ItemSlot m_aEquipment[kEquipmentSlots];
    ItemSlot m_aInventory[kInventorySlots];
    ItemSlot m_aBagExtension[2]; // item 3467 opens bag pages 2 and 3
    uint8_t m_abyUnknown1276[16];
    uint32_t m_dwLearnedMask;  // bit n: class skill n mod 24; bits 24..31: skills 96..103
    uint32_t m_dwLearnedMask2; // bit (n - 200) mod 12: second-series skills of the own class
    uint8_t m_abyUnknown1300[6];
    uint8_t m_byAttackChance2; // times 4: the second attack chance
    uint8_t m_byManaReduction; // percent
    uint8_t m_abySkillBar[4];
    uint8_t m_abyUnknown1312[2];
    uint16_t m_wSkillPowerBonus;
    uint8_t m_abyUnknown1316[12];
};
static_assert(sizeof(CharacterRecord) == 1328);
static_assert(offsetof(CharacterRecord, m_nClass) == 20);
static_assert(offsetof(CharacterRecord, m_nShownAmount) == 32);
static_assert(offsetof(CharacterRecord, m_nPositionX) == 40);
static_assert(offsetof(CharacterRecord, m_nLevel) == 92);
static_assert(offsetof(CharacterRecord, m_nSkill79Value) == 100);
static_assert(offsetof(CharacterRecord, m_byAttackChance1) == 105);
static_assert(offsetof(CharacterRecord, m_nMaxHp) == 108);
static_assert(offsetof(CharacterRecord, m_anStat) == 124);
static_assert(offsetof(CharacterRecord, m_awMastery) == 134);
static_assert(offsetof(CharacterRecord, m_aEquipment) == 140);
static_assert(offsetof(CharacterRecord, m_aInventory) == 300);
static_assert(offsetof(CharacterRecord, m_aBagExtension) == 1260);
static_assert(offsetof(CharacterRecord, m_dwLearnedMask) == 1292);
static_assert(offsetof(CharacterRecord, m_dwLearnedMask2) == 1296);
static_assert(offsetof(CharacterRecord, m_byAttackChance2) == 1306);
static_assert(offsetof(CharacterRecord, m_byManaReduction) == 1307);
static_assert(offsetof(CharacterRecord, m_abySkillBar) == 1308);
static_assert(offsetof(CharacterRecord, m_wSkillPowerBonus) == 1314);

// The equipment test reads the level and the four stats as one block of 16-bit words from the level field:
// word 0 the level, words 16..19 the stats of requirements 22..25.
constexpr int kStatBlockWords = (offsetof(CharacterRecord, m_anStat) - offsetof(CharacterRecord, m_nLevel)) / 2 + 4;
constexpr int kStatBlockFirstStat = 16;
static_assert(kStatBlockWords == 20);
inline const int16_t* GetEquipStatBlock(const CharacterRecord& rRecord) {
    return &rRecord.m_nLevel;
}

// The character code of a face item: class x 10 + stage; stages 6 and above are the advanced ones.
inline bool IsAdvancedStage(int nCharacterCode) {
    return nCharacterCode % 10 >= 6;
}
