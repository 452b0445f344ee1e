// Item slots: effect pairs, refinement levels and tiers, bag paging and the item table access.
#include <cstring>

#include <gtest/gtest.h>

#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules_fixture.h"

namespace {

using qeltest::MakeSlot;
using qeltest::Pair;

// Two pairs carry code 61, so the result depends on the scan order: the first one gives 7, not 3
// and not the sum 10. A code that no pair carries gives 0, which a caller cannot tell from a
// stored value of 0. The amount comes from effect 61 by the same rule.
TEST(ItemEffects, FindTakesTheFirstPairWithTheCode) {
    const ItemSlot slot = MakeSlot(1001, {{4, 9}, {61, 7}, {61, 3}});
    EXPECT_EQ(FindItemEffectValue(slot, 61), 7);
    EXPECT_EQ(FindItemEffectValue(slot, 5), 0);
    EXPECT_EQ(GetItemAmount(slot), 7);
}

// The free pair sits before the carrier here. A single pass that took the first pair fitting
// either way would write 61 into pair 0 and leave two carriers, so the whole slot has to be
// searched for the code before a free pair is considered.
TEST(ItemEffects, SetOverwritesTheCarrierBeforeUsingAFreePair) {
    ItemSlot slot = MakeSlot(1001, {{0, 0}, {4, 9}, {61, 3}});
    SetItemEffect(slot, 61, 20);
    EXPECT_EQ(slot.m_aEffects[2].m_byValue, 20);
    EXPECT_EQ(slot.m_aEffects[0].m_byCode, 0);

    // No pair carries 5, so the first pair with code 0 takes it.
    SetItemEffect(slot, 5, 8);
    EXPECT_EQ(slot.m_aEffects[0].m_byCode, 5);
    EXPECT_EQ(slot.m_aEffects[0].m_byValue, 8);
}

TEST(ItemEffects, SetOnAFullSlotChangesNothing) {
    ItemSlot slot = MakeSlot(1001, {{1, 1}, {2, 2}, {3, 3}});
    const ItemSlot before = slot;
    SetItemEffect(slot, 9, 9);
    // The byte comparison covers the item code as well as the pairs, so a stray write anywhere in
    // the slot shows. The call itself gives the caller no sign that the effect was dropped.
    EXPECT_EQ(std::memcmp(&slot, &before, sizeof(slot)), 0);
}

// Both carriers are cleared, code and value alike, and the remaining pairs do not move up: code 4
// stays in pair 1.
TEST(ItemEffects, RemoveClearsEveryPairWithTheCode) {
    ItemSlot slot = MakeSlot(1001, {{59, 1}, {4, 2}, {59, 3}});
    RemoveItemEffect(slot, 59);
    EXPECT_EQ(slot.m_aEffects[0].m_byCode, 0);
    EXPECT_EQ(slot.m_aEffects[0].m_byValue, 0);
    EXPECT_EQ(slot.m_aEffects[1].m_byCode, 4);
    EXPECT_EQ(slot.m_aEffects[2].m_byCode, 0);
}

struct AmountCase {
    int nItemCode;
    bool bReceivesAmount; // the slot is full with 59 and two other codes
};

class SetItemAmountCases : public testing::TestWithParam<AmountCase> {};

// The slot has neither a free pair nor one with 61, so the amount only fits if effect 59 gives up
// its pair. For the other items the amount is dropped silently and 59 keeps its value 1.
TEST_P(SetItemAmountCases, SomeItemsDropEffect59ForTheAmount) {
    ItemSlot slot = MakeSlot(GetParam().nItemCode, {{59, 1}, {4, 2}, {5, 3}});
    // 300 does not fit the one-byte value; the low byte 44 is what gets stored.
    SetItemAmount(slot, 300);
    if (GetParam().bReceivesAmount) {
        EXPECT_EQ(GetItemAmount(slot), 300 & 0xFF);
        EXPECT_EQ(FindItemEffectValue(slot, 59), 0);
    } else {
        EXPECT_EQ(GetItemAmount(slot), 0);
        EXPECT_EQ(FindItemEffectValue(slot, 59), 1);
    }
}

// 2418 and 2419, and 413 and 414, sit on both sides of a limit, so a range that is off by one
// fails here.
const AmountCase kAmountCases[] = {
    {412, true},   {413, true},  {419, true},   {420, true},
    {2390, true},  {2400, true}, {2418, true},  {7582, true}, // extra mount, form 2
    {7581, false},                                            // form 1
    {7580, false},                                            // the mount itself
    {2419, false}, {414, false}, {1001, false},
};
INSTANTIATE_TEST_SUITE_P(ItemEffects, SetItemAmountCases, testing::ValuesIn(kAmountCases));

// The outer pairs are occupied by plain codes, so the middle pair alone decides the first four
// results.
TEST(ItemEffects, FreeOrRefineSlot) {
    EXPECT_TRUE(HasFreeOrRefineSlot(MakeSlot(1, {{1, 1}, {0, 0}, {3, 3}})));
    EXPECT_TRUE(HasFreeOrRefineSlot(MakeSlot(1, {{1, 1}, {43, 5}, {3, 3}})));
    EXPECT_TRUE(HasFreeOrRefineSlot(MakeSlot(1, {{1, 1}, {116, 5}, {3, 3}})));
    EXPECT_TRUE(HasFreeOrRefineSlot(MakeSlot(1, {{1, 1}, {125, 5}, {3, 3}})));
    // 115 does not count here although IsRefineEffectCode accepts it, so the two checks cannot
    // stand in for each other.
    EXPECT_FALSE(HasFreeOrRefineSlot(MakeSlot(1, {{1, 1}, {115, 5}, {126, 3}})));
}

struct RefineCase {
    int nItemCode;
    ItemSlot slot;
    int nLevel;
    int nTier;
    int nCode;
    int nValue;
    int nVariant;
};

class RefineCases : public testing::TestWithParam<RefineCase> {};

TEST_P(RefineCases, LevelTierCodeValueAndVariant) {
    const RefineCase& c = GetParam();
    EXPECT_EQ(GetItemRefineLevel(c.slot), c.nLevel);
    EXPECT_EQ(GetItemRefineTier(c.slot), c.nTier);
    EXPECT_EQ(GetItemRefineCode(c.slot), c.nCode);
    EXPECT_EQ(GetItemRefineValue(c.slot), c.nValue);
    EXPECT_EQ(GetHighRefineVariant(c.slot), c.nVariant);
}

// Value 57 splits into level 57 % 10 = 7 and tier 57 / 10 = 5. From 230 on, a level spans four
// values: 255 is 25 above, so the level is 10 + 25 / 4 = 16 and the variant 5 + 25 % 4 = 6.
const RefineCase kRefineCases[] = {
    {1001, MakeSlot(1001, {{43, 57}}), 7, 5, 43, 57, 0},
    {1001, MakeSlot(1001, {{43, 9}}), 9, 0, 43, 9, 0},
    {1001, MakeSlot(1001, {{43, 230}}), 10, 0, 43, 230, 5},
    {1001, MakeSlot(1001, {{43, 233}}), 10, 0, 43, 233, 8},
    {1001, MakeSlot(1001, {{43, 234}}), 11, 0, 43, 234, 5},
    {1001, MakeSlot(1001, {{43, 250}}), 15, 0, 43, 250, 5},
    {1001, MakeSlot(1001, {{43, 255}}), 16, 0, 43, 255, 6},
    {1001, MakeSlot(1001, {{43, 215}}), 5, 0, 43, 215, 0},
    {1001, MakeSlot(1001, {{43, 210}}), 0, 21, 43, 210, 0},
    // Code 43 wins the level even in a later pair; the value is the first refine-coded pair's.
    {1001, MakeSlot(1001, {{118, 99}, {4, 4}, {43, 31}}), 1, 9, 43, 99, 0},
    // 126 counts for the level and the code but not for the value.
    {1001, MakeSlot(1001, {{126, 45}}), 5, 0, 126, 0, 0},
    {1001, MakeSlot(1001, {{115, 232}}), 10, 0, 115, 232, 7},
    {1001, MakeSlot(1001), 0, 0, 0, 0, 0},
    // These three keep the raw value as their level.
    {786, MakeSlot(786, {{43, 15}}), 15, 1, 43, 15, 2},
    {1937, MakeSlot(1937, {{43, 7}}), 7, 0, 43, 7, 0},
    // Items without refinement.
    {2300, MakeSlot(2300, {{43, 57}}), 0, 0, 43, 57, 0},
    {2389, MakeSlot(2389, {{43, 57}}), 0, 0, 43, 57, 0},
    {3200, MakeSlot(3200, {{43, 57}}), 0, 0, 43, 57, 0},
    {3299, MakeSlot(3299, {{43, 57}}), 0, 0, 43, 57, 0},
    {3985, MakeSlot(3985, {{43, 57}}), 0, 0, 43, 57, 0},
    {7580, MakeSlot(7580, {{43, 57}}), 0, 0, 43, 57, 0},
    // Form-1 extra mount items have no table entry and refine normally.
    {7581, MakeSlot(7581, {{43, 57}}), 7, 5, 43, 57, 0},
    {2390, MakeSlot(2390, {{43, 57}}), 7, 5, 43, 57, 0},
};
INSTANTIATE_TEST_SUITE_P(ItemRefine, RefineCases, testing::ValuesIn(kRefineCases));

// Pins both ends of the range 115 to 125 beside the single code 43. Code 0 marks a free pair and
// must not count.
TEST(ItemRefine, RefineEffectCodes) {
    EXPECT_TRUE(IsRefineEffectCode(43));
    EXPECT_TRUE(IsRefineEffectCode(115));
    EXPECT_TRUE(IsRefineEffectCode(125));
    EXPECT_FALSE(IsRefineEffectCode(126));
    EXPECT_FALSE(IsRefineEffectCode(114));
    EXPECT_FALSE(IsRefineEffectCode(0));
}

struct BagCase {
    int nIndex;
    int nPage;
    int nColumn;
    int nRow;
};

class BagPaging : public testing::TestWithParam<BagCase> {};

TEST_P(BagPaging, PageColumnRow) {
    EXPECT_EQ(GetBagSlotPage(GetParam().nIndex), GetParam().nPage);
    EXPECT_EQ(GetBagSlotColumn(GetParam().nIndex), GetParam().nColumn);
    EXPECT_EQ(GetBagSlotRow(GetParam().nIndex), GetParam().nRow);
}

// A page holds 30 slots in rows of five. Index 37 is page 37 / 30 = 1 with 7 left over, which
// gives column 7 % 5 = 2 and row 7 / 5 = 1.
const BagCase kBagCases[] = {
    {0, 0, 0, 0}, {4, 0, 4, 0}, {5, 0, 0, 1}, {29, 0, 4, 5}, {30, 1, 0, 0}, {37, 1, 2, 1}, {119, 3, 4, 5},
};
INSTANTIATE_TEST_SUITE_P(ItemSlots, BagPaging, testing::ValuesIn(kBagCases));

TEST(ItemSlots, BagPagesTwoAndThreeOpenWithTheirExtension) {
    CharacterRecord record{};
    // The lock check gets only this pointer, yet it reacts to changes in m_aBagExtension. The
    // pointer therefore has to lead into a complete CharacterRecord, not to a detached copy of the
    // inventory.
    const ItemSlot* pInventory = record.m_aInventory;
    EXPECT_FALSE(IsBagPageLocked(pInventory, 0));
    EXPECT_FALSE(IsBagPageLocked(pInventory, 1));
    EXPECT_TRUE(IsBagPageLocked(pInventory, 2));
    EXPECT_TRUE(IsBagPageLocked(pInventory, 3));

    record.m_aBagExtension[0].m_nItemCode = kBagExtensionItem;
    EXPECT_FALSE(IsBagPageLocked(pInventory, 2));
    EXPECT_TRUE(IsBagPageLocked(pInventory, 3));

    record.m_aBagExtension[1].m_nItemCode = kBagExtensionItem;
    // Any other item code in the extension slot closes page 2 again, while page 3 depends on its
    // own slot alone.
    record.m_aBagExtension[0].m_nItemCode = 3468;
    EXPECT_TRUE(IsBagPageLocked(pInventory, 2));
    EXPECT_FALSE(IsBagPageLocked(pInventory, 3));
    // A page number past the last page reads as open, so this answer does not prove that the page
    // exists.
    EXPECT_FALSE(IsBagPageLocked(pInventory, 4));
}

class ItemTable : public qeltest::RulesTables {};

TEST_F(ItemTable, GetItemDefForcesTheNameEndAndNeverFails) {
    // Fills the name without leaving a terminator. The length 63 can only come from GetItemDef
    // writing a zero into the last byte.
    std::memset(g_aItemDefs[5].m_szName, 'A', kItemNameSize);
    EXPECT_EQ(std::strlen(GetItemDef(5).m_szName), 63u);
    // Comparing addresses shows that the table record itself is returned, not a copy.
    EXPECT_EQ(&GetItemDef(0), &g_aItemDefs[0]);
    EXPECT_EQ(&GetItemDef(9999), &g_aItemDefs[9999]);

    for (int nCode : {10000, -1, 32767, -32768}) {
        ItemDef& rEmpty = GetItemDef(nCode);
        EXPECT_STREQ(rEmpty.m_szName, "") << nCode;
        // A caller that wrote into the shared record does not leak its name to the next caller.
        std::strcpy(rEmpty.m_szName, "scribble");
    }
    // Checks the call after the loop's last scribble, which no pass of the loop looks at.
    EXPECT_STREQ(GetItemDef(10000).m_szName, "");
}

} // namespace
