// The 48-bit animal state of egg, pet and mount items, the pet kind and extra mount tables, and the
// pet answers of the item abilities.
#pragma once
#include <cstddef>
#include <cstdint>

struct ItemSlot;

constexpr int kPetBitsBytes = 6;
constexpr int kPetKindCount = 30;
constexpr int kExtraMountCount = 15;
constexpr int kFirstExtraMountItem = 7580;
constexpr int kLastExtraMountItem = 7624;

// One extra mount (item code 7580 + 3k).
struct ExtraMountEntry {
    int16_t m_nItemCode;
    int16_t m_nModelItem;        // the regular mount whose model it uses
    int16_t m_anAptitudeBase[4]; // base values of aptitudes 0..3
    int16_t m_nWord12;           // 6 in every entry
    int16_t m_nWord14;
    int32_t m_nAppearance;
    int32_t m_nBaseHp; // aptitude 4
};
static_assert(sizeof(ExtraMountEntry) == 24);
static_assert(offsetof(ExtraMountEntry, m_nAppearance) == 16);
static_assert(offsetof(ExtraMountEntry, m_nBaseHp) == 20);

extern const ExtraMountEntry g_aExtraMounts[kExtraMountCount];

// Server-set switches of the pet breeding rules.
extern int g_bPetAptitudeRule;
extern int g_nPetAptitudeCoefficient;
extern int g_bPetBaseStatBoost;
extern int g_bPetRarityRule;
int* GetPetRarityRuleFlag();

// PetBits: the six effect bytes read as one little-endian 48-bit number.
struct PetBits {
    uint64_t m_uValue;
};
PetBits MakePetBits(const uint8_t* pBytes);

uint64_t ReadPetBits(const uint8_t* pBytes);
uint32_t GetPetBits(const uint8_t* pBytes, int nBit, int nWidth);
bool IsPetDataEmpty(const uint8_t* pBytes);

int GetEggFedCount(const uint8_t* pBytes);
int GetEggFeedsNeeded(const uint8_t* pBytes);
int GetEggStepsToFeed(const uint8_t* pBytes);
int GetPetAptitudeCode(const uint8_t* pBytes, int nAptitude);
int GetPetLevel(const uint8_t* pBytes);
int GetPetHpShare(const uint8_t* pBytes);
int GetPetAwakenCount(const uint8_t* pBytes);

int AptitudeCodeToPercent(int nCode);
int GetPetAptitudePercent(const uint8_t* pBytes, int nAptitude);

int GetPetStageOfItem(int nItemCode);
int GetPetStage(const ItemSlot& rSlot);
int GetPetKindIndex(int nItemCode);
bool IsExtraMountItem(int nItemCode);

const ExtraMountEntry* FindExtraMountEntry(int nItemCode, int nForm);
const ExtraMountEntry* GetExtraMountEntry(int nItemCode);
const ExtraMountEntry* GetExtraMountEntryForm2(int nItemCode);

int GetPetRarity(int nKind);
int GetPetTableStat(int nKind, int nAptitude, bool bBoosted);
int GetPetBaseStat(const ItemSlot& rSlot, int nAptitude);
int32_t GetAptitudeFactor(const uint8_t* pBytes, int nAptitude, int nCoefficient, int nAwakenings);
int32_t GetPetAptitudeFactor(const ItemSlot& rSlot, int nAptitude);
int32_t GetPetMaxHp(const ItemSlot& rSlot);
int64_t ScaleBy31(int64_t nA, int64_t nB);

// True with the value when the effect code has a pet meaning for the item.
bool GetPetItemAbility(const ItemSlot& rSlot, int nCode, int32_t& rOut);
