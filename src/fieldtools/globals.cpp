// Program-wide globals of the field tools.
#include "fieldtools/premium_texts.h"

PremiumItemText g_aPremiumBoxTexts[kPremiumTextEntries];
PremiumItemText g_aPremiumKeyTexts[kPremiumTextEntries];
PremiumItemText g_aPremiumChestTexts[kPremiumTextEntries];
