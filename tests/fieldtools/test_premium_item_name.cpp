// The shown name and icon of the premium box, key and chest items by effect 203, and of every other item.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fieldtools/premium_item_name.h"
#include "fieldtools/premium_texts.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

// Looks up the shown name and icon for three premium item codes, whose text entry is picked by
// effect 203, and for one ordinary item, 1200. The fixture overwrites the global name and icon
// tables for these codes with recognisable values, so a result tells whether it came from a
// premium entry or from the tables, and TearDown puts the old values back.
constexpr int kCodes[] = {5380, 5381, 5382, 1200};

class PremiumItemName : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            std::memcpy(m_aszSavedNames[i], GetItemDef(kCodes[i]).m_szName, kItemNameSize);
            m_anSavedIcons[i] = g_aItemIcons[kCodes[i]];
            std::snprintf(GetItemDef(kCodes[i]).m_szName, kItemNameSize, "table %d", kCodes[i]);
            // Icons follow the position in kCodes: 5380 gets 500, 5381 gets 501, 5382 gets 502 and
            // 1200 gets 503.
            g_aItemIcons[kCodes[i]] = 500 + i;
        }
        // The chest entries are left empty while keys and boxes are filled, which gives the cases
        // both kinds of entry; this call is expected to return false.
        ASSERT_FALSE(ClearPremiumChestTexts());
        ASSERT_TRUE(BuildPremiumKeyTexts());
        ASSERT_TRUE(BuildPremiumBoxTexts());
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            std::memcpy(GetItemDef(kCodes[i]).m_szName, m_aszSavedNames[i], kItemNameSize);
            g_aItemIcons[kCodes[i]] = m_anSavedIcons[i];
        }
    }
    char m_aszSavedNames[4][kItemNameSize] = {};
    int32_t m_anSavedIcons[4] = {};
};

// With the default of -1 no effect is written at all, which differs from passing 0, where the
// effect is present with value 0.
ItemSlot Slot(int16_t nCode, int nEffect203 = -1) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    if (nEffect203 >= 0) {
        SetItemEffect(s, 203, nEffect203);
    }
    return s;
}

struct NameCase {
    const char* szName;
    ItemSlot slot;
    const char* szShown;
    int32_t nIcon;
};
class PremiumLookups : public PremiumItemName, public testing::WithParamInterface<NameCase> {};

TEST_P(PremiumLookups, NameAndIcon) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(GetPremiumItemName(c.slot), c.szShown);
    EXPECT_EQ(GetPremiumItemIcon(c.slot), c.nIcon);
}

// An icon taken from the table is shown as the stored value minus one, so 5381 with 501 stored
// gives 500. An entry within range decides the icon even when its name is empty: chest 2 gives -1,
// while chest 12 falls back to 500 - 1 = 499.
const NameCase kNameCases[] = {
    {"BoxFour", Slot(5381, 3), "Good Luck Box IV", 1441},
    {"BoxOneHasItsOwnIcon", Slot(5381, 0), "Good Luck Box I", 1440},
    {"BoxNine", Slot(5381, 9), "February Chest", 1438},
    {"BoxOutsideTheFilledEntries", Slot(5381, 10), "table 5381", 500},
    // No effect 203 reads as 0: the first box.
    {"BoxWithoutTheEffectIsEntryZero", Slot(5381), "Good Luck Box I", 1440},
    {"KeyOne", Slot(5382, 0), "Good Luck Key I", 1430},
    {"WonderKey", Slot(5382, 6), "Wonder Chest Key", 946},
    // The chest entries are empty: the table's name, but no icon.
    {"ChestKeepsNoIcon", Slot(5380, 2), "table 5380", -1},
    {"ChestOutsideTheEntries", Slot(5380, 12), "table 5380", 499},
    {"OtherItemWithTheEffect", Slot(1200, 2), "table 1200", 502},
};
INSTANTIATE_TEST_SUITE_P(Table, PremiumLookups, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PremiumItemName, CodesOutsideTheIconTableHaveIconZero) {
    // A code outside the icon table gives plain 0, not the -1 of an empty entry.
    EXPECT_EQ(GetPremiumItemIcon(Slot(-3, 2)), 0);
    EXPECT_EQ(GetPremiumItemIcon(Slot(10000, 2)), 0);
}

TEST_F(PremiumItemName, TheNameBufferIsSharedAndAnUnterminatedNameStaysInItsField) {
    std::memset(g_aPremiumKeyTexts[1].m_szName, 'k', kPremiumTextSize); // no terminator in the field
    const char* pFirst = GetPremiumItemName(Slot(5382, 1));
    // The text has to be checked before the next lookup, because that call overwrites the buffer
    // pFirst points to.
    EXPECT_EQ(std::string(pFirst), std::string(kPremiumTextSize, 'k'));
    const char* pSecond = GetPremiumItemName(Slot(5381, 3));
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_STREQ(pFirst, "Good Luck Box IV");
}

} // namespace
