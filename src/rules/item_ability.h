// Item abilities (an item's value of one effect code, refined and capped), character totals over the
// equipment, the equipment test and the colour of an item's name.
#pragma once
#include <cstdint>

struct ItemSlot;
struct CharacterRecord;

// Set by the field value message 4056 (0..3); added to the range of an own class-2 character that learned
// class skill 15.
extern int32_t g_nClassSkillBonus;

int32_t GetItemAbility(const ItemSlot& rSlot, int nCode);
int32_t GetItemAbilityUnrefined(const ItemSlot& rSlot, int nCode);
int32_t GetItemBaseAbility(const ItemSlot& rSlot, int nCode);
int32_t GetItemSlotAbility(const ItemSlot& rSlot, int nCode);
int32_t SumItemSlotEffect(const ItemSlot& rSlot, int nCode);

int32_t GetBestEquipAbility(const CharacterRecord& rRecord, int nCode);
// bOwnCharacter: the record is the one the object manager holds (range bonus, wing bonus).
int32_t GetCharacterAbilityOf(const CharacterRecord& rRecord, int nCode, bool bOwnCharacter);
int32_t GetCharacterAbility(const CharacterRecord& rRecord, int nCode);

// pStats: the record's stat block (GetEquipStatBlock); pEquipment: its 20 equipment slots.
// nEquipSlot -1 checks without a slot. nFaceCode / nListFaceCode: the worn face item and the face of the
// character list entry (used for the special faces 22..25 and 32).
int CanEquipItem(const ItemSlot& rSlot, const int16_t* pStats, int nEquipSlot, int nFaceCode,
                 const ItemSlot* pEquipment, int nListFaceCode, int nFlag);
int GetEquipRequirementFlags(uint8_t* pbyFlags, const ItemSlot& rSlot, const int16_t* pStats, int nEquipSlot,
                             int nFaceCode, const ItemSlot* pEquipment, int nListFaceCode);

constexpr uint32_t kNameColorGrade1 = 0xFFAAAAFFu;
constexpr uint32_t kNameColorGrade2 = 0xFF99EE99u;
constexpr uint32_t kNameColorGrade3 = 0xFFFFFFAAu;
constexpr uint32_t kNameColorGrade4 = 0xFFFFAA00u;

uint32_t GetItemNameColor(const ItemSlot* pSlot);
uint32_t GetAbilityGradeColor(int nSlotMask, int nCode, int nValue);
int GetNameColorGrade(uint32_t dwColor);
