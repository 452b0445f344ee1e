// The description tables of the premium boxes, keys and chests, whose identity is the item's effect 203.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kPremiumTextEntries = 100; // indexed by effect 203; only 0..9 are filled
constexpr int kPremiumTextLines = 10;
constexpr int kPremiumTextSize = 64;

struct PremiumTextLine {
    uint32_t m_dwColor; // ARGB; 0 with an empty text is a blank line
    char m_szText[kPremiumTextSize];
};

struct PremiumItemText {
    char m_szName[kPremiumTextSize];
    int32_t m_nIcon; // 1-based, 0 = none
    PremiumTextLine m_aLines[kPremiumTextLines];
};
static_assert(sizeof(PremiumItemText) == 748);
static_assert(offsetof(PremiumItemText, m_aLines) == 68);

extern PremiumItemText g_aPremiumBoxTexts[kPremiumTextEntries];   // item 5381
extern PremiumItemText g_aPremiumKeyTexts[kPremiumTextEntries];   // item 5382
extern PremiumItemText g_aPremiumChestTexts[kPremiumTextEntries]; // item 5380

// The start-up builders, called in this order right after the game tables (with the text table) load.
bool ClearPremiumChestTexts();
bool BuildPremiumKeyTexts();
bool BuildPremiumBoxTexts();
