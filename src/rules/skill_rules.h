// The skill table record and the skill rules: values, mana costs, learned skills, skill items and the
// attack chance roll with its spread table.
#pragma once
#include <cstddef>
#include <cstdint>

struct CharacterRecord;

constexpr int kSkillDefCount = 248;
constexpr int kSpreadTableSize = 1024;

// 24 signed 32-bit words; same layout in memory and in "SkillData.bin".
struct SkillDef {
    int32_t m_nWord0; // tooltip and skill window
    int32_t m_nTargetKind;
    int32_t m_nManaCostBase;
    int32_t m_nCooldown;    // units of 250 ms
    int32_t m_nLinkedIndex; // -1: none
    int32_t m_nKind;        // 0 fixed, 1..5 attack, 6 tree mastery, 11 fixed value
    int32_t m_nBaseValue;
    int32_t m_nWord28;
    int32_t m_nWord32;
    int32_t m_nWord36;
    int32_t m_nBonusValue;
    int32_t m_nWord44;
    int32_t m_nWord48;
    int32_t m_nWord52;
    int32_t m_nWord56;
    int32_t m_nWord60;
    int32_t m_nWord64;
    int32_t m_nWord68;
    int32_t m_nSpecialFlag;
    int32_t m_nUseCount; // at most 12
    int32_t m_nWord80;
    int32_t m_nWord84;
    int32_t m_nNoSkillBar; // 1: cannot be put on a skill bar
    int32_t m_nWord92;
};
static_assert(sizeof(SkillDef) == 96);
static_assert(offsetof(SkillDef, m_nKind) == 20);
static_assert(offsetof(SkillDef, m_nBonusValue) == 40);
static_assert(offsetof(SkillDef, m_nSpecialFlag) == 72);
static_assert(offsetof(SkillDef, m_nNoSkillBar) == 88);

extern SkillDef g_aSkillDefs[kSkillDefCount];
extern int32_t g_aSpreadTable[kSpreadTableSize];
extern uint16_t g_nAttackCounter;

// The skill of a number in 0..247, or a shared empty record.
const SkillDef& GetSkillDef(int nSkill);

int32_t GetSkillValue(int nSkill, const CharacterRecord& rRecord, int nMultiplierMode, int nExtra, int nCharacterCode);
int32_t GetSkillManaCost(int nSkill, int nReductionPercent, int nMastery);

// The learned-skill tests against a given record; CanUseClassSkill and HasLearnedSkill ask them of the own one.
bool CanUseClassSkillOf(const CharacterRecord& rRecord, int nSkill);
bool HasLearnedSkillOf(const CharacterRecord& rRecord, int nSkill);
bool CanUseClassSkill(int nSkill);
bool HasLearnedSkill(int nSkill);

bool IsCharacterSkill(int nSkill);
bool IsSkillItemCode(int nItemCode);
int SkillItemToSkillId(int nItemCode);
bool IsUnbindableSkill(int nItemCode);
int GetSpecialSkillIndex(int nSkill);

void BuildSpreadTable();
// pnCounter: the attack counter carried by the request; pbyOut receives bit 0 and bit 1.
int RollAttackChances(const CharacterRecord& rRecord, uint16_t* pnCounter, uint8_t* pbyOut);
