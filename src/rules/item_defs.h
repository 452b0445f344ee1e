// The item definition record and the item table indexed by item code.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kItemDefCount = 10000;
constexpr int kItemNameSize = 64;
constexpr int kItemDefEffectCount = 12;

// Item codes that every rule treats apart.
constexpr int kFirstEggItem = 2300;
constexpr int kFirstYoungPetItem = 2330;
constexpr int kFirstMountItem = 2360;
constexpr int kLastMountItem = 2389;
constexpr int kBagExtensionItem = 3467;

inline bool IsValidItemCode(int nCode) {
    return nCode >= 1 && nCode < kItemDefCount;
}
inline bool IsItemTableIndex(int nCode) {
    return nCode >= 0 && nCode < kItemDefCount;
}

struct ItemDefEffect {
    int16_t m_nCode;
    int16_t m_nValue;
};

// Same layout in memory and in ".\ItemList.bin".
struct ItemDef {
    char m_szName[kItemNameSize]; // code-page text; byte 63 is forced to 0
    int16_t m_nMeshNumber;        // model index base
    int16_t m_nTextureNumber;     // appearance and item grid picture
    int16_t m_nUnused68;
    int16_t m_nLevelRequirement;    // effect 1
    int16_t m_anStatRequirement[4]; // effects 22, 23, 24, 25
    ItemDefEffect m_aEffects[kItemDefEffectCount];
    int32_t m_nPrice; // replaced by "ItemPrice.bin"
    int16_t m_nItemClass;
    int16_t m_nUnused134;
    int32_t m_nSlotMask; // bit n: fits equipment slot n
    int16_t m_nUnused140;
    int16_t m_nAppearance; // read by the appearance code, the grid and the tooltip
    uint8_t m_abyUnused144[12];
};
static_assert(sizeof(ItemDef) == 156);
static_assert(offsetof(ItemDef, m_nMeshNumber) == 64);
static_assert(offsetof(ItemDef, m_nLevelRequirement) == 70);
static_assert(offsetof(ItemDef, m_aEffects) == 80);
static_assert(offsetof(ItemDef, m_nPrice) == 128);
static_assert(offsetof(ItemDef, m_nItemClass) == 132);
static_assert(offsetof(ItemDef, m_nSlotMask) == 136);
static_assert(offsetof(ItemDef, m_nAppearance) == 142);

extern ItemDef g_aItemDefs[kItemDefCount];

// The definition of a code in 0..9999 (byte 63 of its name forced to 0); any other code gives a shared
// empty record. Never null.
ItemDef& GetItemDef(int nItemCode);
