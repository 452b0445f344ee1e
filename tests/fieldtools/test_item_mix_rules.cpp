// The item-mix material rules: item patterns, the pattern's refine level and the group rules.
#include <vector>

#include <gtest/gtest.h>

#include "fieldtools/item_mix.h"
#include "rules/item_defs.h"
#include "rules/pet_bits.h"

namespace {

// Table-driven tests pin what CItemMix decides about a material: whether an item satisfies a
// pattern, which refine level a pattern asks for, and whether an item passes a group's rule.
// Pattern and Slot build zeroed inputs from short effect lists, and each table row becomes one
// named test. The pattern and refine tests call static functions and share no state. The group
// tests overwrite an entry of the global g_aItemDefs, so they run in a fixture that puts it back.
// A last test covers the bounds of the group lookup.
ItemPattern Pattern(int16_t nCode, std::initializer_list<std::pair<int, int>> lEffects = {}) {
    ItemPattern p{};
    p.m_nItemCode = nCode;
    int i = 0;
    for (const auto& e : lEffects) {
        // Entries land in list order, so the position is part of the input: {{1, 0}, {61, 10}}
        // puts code 61 at index 1. Codes and values pass through uint8_t and must fit 0..255, and
        // the list must not be longer than m_aEffects.
        p.m_aEffects[i++] = {uint8_t(e.first), uint8_t(e.second), {0, 0}};
    }
    return p;
}

// The item side of a comparison. Its effects are just code and value, without the two trailing
// bytes of a pattern effect. Entries left out stay zero, which is how a case describes an item
// that carries no refine or amount.
ItemSlot Slot(int16_t nCode, std::initializer_list<std::pair<int, int>> lEffects = {}) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    int i = 0;
    for (const auto& e : lEffects) {
        s.m_aEffects[i++] = {uint8_t(e.first), uint8_t(e.second)};
    }
    return s;
}

// n is handed on as the third argument of MatchesPattern. With 4 the item code and the third
// effect entry count; with 1 codes 500 and 501 still match and a difference in the third entry
// goes unnoticed.
struct PatternCase {
    const char* szName;
    ItemPattern pattern;
    ItemSlot slot;
    int32_t n;
    int32_t nExpected;
};

class MatchesPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(MatchesPattern, ComparesCodeAndEffects) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(CItemMix::MatchesPattern(c.pattern, c.slot, c.n), c.nExpected);
}

// In RefineEqual the pattern's 15 asks for 15 mod 10 = 5, so an item at level 5 just passes, while
// level 4 fails against 5. The amount 200 fails because the signed byte reads as -56, which
// differs from the item's 200.
const PatternCase kPatterns[] = {
    {"WholeWithEqualCodes", Pattern(500), Slot(500), 4, 1},
    {"WholeWithOtherCode", Pattern(500), Slot(501), 4, 0},
    {"FirstEffectIgnoresTheCode", Pattern(500), Slot(501), 1, 1},
    // Refine 43 asks a minimum: the pattern's last digit (5) against the item's level.
    {"RefineReached", Pattern(500, {{43, 5}}), Slot(500, {{43, 7}}), 4, 1},
    {"RefineEqual", Pattern(500, {{43, 15}}), Slot(500, {{43, 5}}), 4, 1},
    {"RefineShort", Pattern(500, {{43, 5}}), Slot(500, {{43, 4}}), 4, 0},
    {"RefineOnAnItemWithout", Pattern(500, {{43, 1}}), Slot(500), 4, 0},
    // Amount 61 asks the same code and value at the same position.
    {"AmountEqual", Pattern(412, {{61, 10}}), Slot(412, {{61, 10}}), 4, 1},
    {"AmountOther", Pattern(412, {{61, 10}}), Slot(412, {{61, 9}}), 4, 0},
    {"AmountAtAnotherPosition", Pattern(412, {{61, 10}}), Slot(412, {{1, 0}, {61, 10}}), 4, 0},
    {"AmountOfTheThirdEntryWhole", Pattern(412, {{0, 0}, {0, 0}, {61, 2}}), Slot(412, {{0, 0}, {0, 0}, {61, 3}}), 4, 0},
    {"TheThirdEntryIsNotComparedWithOne", Pattern(412, {{0, 0}, {0, 0}, {61, 2}}), Slot(412), 1, 1},
    // The pattern's byte is signed, the item's unsigned: 200 never matches itself.
    {"AmountAbove127NeverMatches", Pattern(412, {{61, 200}}), Slot(412, {{61, 200}}), 4, 0},
    {"OtherCodesAskNothing", Pattern(500, {{18, 3}}), Slot(500, {{18, 4}}), 4, 1},
};
// The lambda turns szName into the test's suffix. googletest needs these names unique within a
// table and made of letters, digits and underscores, so a new row must follow that too.
INSTANTIATE_TEST_SUITE_P(Table, MatchesPattern, testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.szName); });

struct RefineCase {
    const char* szName;
    ItemPattern pattern;
    int32_t nExpected;
};

class PatternRefineLevel : public testing::TestWithParam<RefineCase> {};

TEST_P(PatternRefineLevel, ReadsTheFirstRefineEntry) {
    EXPECT_EQ(CItemMix::GetPatternRefineLevel(GetParam().pattern), GetParam().nExpected);
}

// The value's last digit is the level: 27 gives 7 and 38 gives 8. A 43 entry is preferred even
// when a wide code stands before it, so {115, 4}, {43, 3} gives 3. Items 786 and 1937 skip the
// digit step, and 27 stays 27. The item ranges that give 0 include their ends: 2389 still gives 0,
// 2390 gives 5.
const RefineCase kRefines[] = {
    {"LastDigitOf43", Pattern(500, {{18, 1}, {43, 27}}), 7},
    {"The43WinsOverAWideCode", Pattern(500, {{115, 4}, {43, 3}}), 3},
    {"AWideCodeWithout43", Pattern(500, {{1, 9}, {126, 38}}), 8},
    {"NothingGivesZero", Pattern(500, {{18, 9}}), 0},
    {"Code127IsNotWide", Pattern(500, {{127, 9}}), 0},
    {"Item786KeepsTheWholeValue", Pattern(786, {{43, 27}}), 27},
    {"Item1937KeepsTheWholeValue", Pattern(1937, {{43, 12}}), 12},
    {"Mounts2330To2389", Pattern(2330, {{43, 5}}), 0},
    {"Just2389", Pattern(2389, {{43, 5}}), 0},
    {"Just2390", Pattern(2390, {{43, 5}}), 5},
    {"ExtraMount", Pattern(kFirstExtraMountItem, {{43, 5}}), 0},
    {"ExtraMountSecondForm", Pattern(kFirstExtraMountItem + 1, {{43, 5}}), 5},
    {"Items3200To3299", Pattern(3299, {{43, 5}}), 0},
    {"Items3980To3999", Pattern(3980, {{43, 5}}), 0},
};
INSTANTIATE_TEST_SUITE_P(Table, PatternRefineLevel, testing::ValuesIn(kRefines),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- group rules ----

struct GroupCase {
    const char* szName;
    int32_t nGroup;
    uint32_t auLimits[4]; // effect-112 min and max, slot-mask min and max
    int16_t nItem;
    // From here on the defaults let a row name just the fields it varies. Designated initializers
    // have to follow the declaration order, so moving a field means reordering the rows that use
    // it.
    int16_t nClass = 0;
    int32_t nSlotMask = 0;
    // Zero means that no effect entry is written at all, not an entry with the value 0. The same
    // holds for nEffect18.
    int16_t nAbility112 = 0; // a definition effect of the item
    int16_t nEffect18 = 0;
    int32_t nExpected = 0;
};

// Decides rewrites a definition in the global item table. The fixture keeps a copy of that one
// entry and puts it back after the test, also when an expectation failed; otherwise later tests in
// the same process would read the altered item.
class GroupRule : public testing::TestWithParam<GroupCase> {
protected:
    static constexpr int16_t kFreeItem = 3100;
    void SetUp() override { m_saved = g_aItemDefs[GetParam().nItem]; }
    void TearDown() override { g_aItemDefs[GetParam().nItem] = m_saved; }
    ItemDef m_saved{};
};

TEST_P(GroupRule, Decides) {
    const GroupCase& c = GetParam();
    ItemDef& rDef = g_aItemDefs[c.nItem];
    // Clearing the entry first keeps the item's loaded class, slot mask and effects out of the
    // result, so just the values of the row count.
    rDef = ItemDef{};
    rDef.m_nItemClass = c.nClass;
    rDef.m_nSlotMask = c.nSlotMask;
    // Effects are packed from index 0: a row with nEffect18 alone puts code 18 in the first entry,
    // and one with both values puts it in the second.
    int e = 0;
    if (c.nAbility112 != 0) {
        rDef.m_aEffects[e++] = {112, c.nAbility112};
    }
    if (c.nEffect18 != 0) {
        rDef.m_aEffects[e++] = {18, c.nEffect18};
    }
    auto pMix = std::make_unique<CItemMix>();
    MaterialGroup& rGroup = pMix->m_aGroups[c.nGroup];
    rGroup.m_uAbility112Min = c.auLimits[0];
    rGroup.m_uAbility112Max = c.auLimits[1];
    rGroup.m_uSlotMaskMin = c.auLimits[2];
    rGroup.m_uSlotMaskMax = c.auLimits[3];
    EXPECT_EQ(pMix->FitsGroupRule(c.nGroup, Slot(c.nItem)), c.nExpected);
}

// With all limits zero the group number alone decides. Limits include their maximum: for 2..4 a
// value of 4 passes and 5 fails, and an item without effect 112 fails too. The group 20 names use
// the class's last digit, so 46 is Class6: refused when effect 18 is 1, accepted when it is 2,
// while 47 passes even with 1. The last row shows that limits add to a group's own item list: 1714
// belongs to group 15, yet its 2 misses the asked 3..3.
const GroupCase kGroups[] = {
    {.szName = "NoLimitsAccept", .nGroup = 3, .auLimits = {}, .nItem = 3100, .nExpected = 1},
    {.szName = "Group15InS", .nGroup = 15, .auLimits = {}, .nItem = 1714, .nExpected = 1},
    {.szName = "Group15NotInS", .nGroup = 15, .auLimits = {}, .nItem = 1713, .nExpected = 0},
    {.szName = "Group15Edge1910", .nGroup = 15, .auLimits = {}, .nItem = 1910, .nExpected = 1},
    {.szName = "Group15Edge1911", .nGroup = 15, .auLimits = {}, .nItem = 1911, .nExpected = 0},
    {.szName = "Group16InP", .nGroup = 16, .auLimits = {}, .nItem = 2866, .nExpected = 1},
    {.szName = "Group16NotInP", .nGroup = 16, .auLimits = {}, .nItem = 2867, .nExpected = 0},
    {.szName = "Group16In1711", .nGroup = 16, .auLimits = {}, .nItem = 1711, .nExpected = 1},
    {.szName = "Ability112Within",
     .nGroup = 3,
     .auLimits = {2, 4, 0, 0},
     .nItem = 3100,
     .nAbility112 = 4,
     .nExpected = 1},
    {.szName = "Ability112Above",
     .nGroup = 3,
     .auLimits = {2, 4, 0, 0},
     .nItem = 3100,
     .nAbility112 = 5,
     .nExpected = 0},
    {.szName = "Ability112Missing", .nGroup = 3, .auLimits = {2, 4, 0, 0}, .nItem = 3100, .nExpected = 0},
    {.szName = "SlotMaskWithin",
     .nGroup = 3,
     .auLimits = {0, 0, 1, 63},
     .nItem = 3100,
     .nSlotMask = 63,
     .nExpected = 1},
    {.szName = "SlotMaskAbove", .nGroup = 3, .auLimits = {0, 0, 1, 63}, .nItem = 3100, .nSlotMask = 64, .nExpected = 0},
    // A maximum alone is a range field, yet no check runs: refused.
    {.szName = "AMaximumWithoutMinimumRefuses", .nGroup = 3, .auLimits = {0, 9, 0, 0}, .nItem = 3100, .nExpected = 0},
    {.szName = "Group20ClassZero", .nGroup = 20, .auLimits = {}, .nItem = 3100, .nClass = 0, .nExpected = 0},
    {.szName = "Group20Class6WithEffect18One",
     .nGroup = 20,
     .auLimits = {},
     .nItem = 3100,
     .nClass = 46,
     .nEffect18 = 1,
     .nExpected = 0},
    {.szName = "Group20Class6Otherwise",
     .nGroup = 20,
     .auLimits = {},
     .nItem = 3100,
     .nClass = 46,
     .nEffect18 = 2,
     .nExpected = 1},
    {.szName = "Group20Class5Otherwise", .nGroup = 20, .auLimits = {}, .nItem = 3100, .nClass = 45, .nExpected = 0},
    {.szName = "Group20Class7",
     .nGroup = 20,
     .auLimits = {},
     .nItem = 3100,
     .nClass = 47,
     .nEffect18 = 1,
     .nExpected = 1},
    {.szName = "Group20Class0EndsAccept", .nGroup = 20, .auLimits = {}, .nItem = 3100, .nClass = 40, .nExpected = 1},
    {.szName = "Group15InSButAbility112Short",
     .nGroup = 15,
     .auLimits = {3, 3, 0, 0},
     .nItem = 1714,
     .nAbility112 = 2,
     .nExpected = 0},
};
INSTANTIATE_TEST_SUITE_P(Table, GroupRule, testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.szName); });

// Index 99 is the last real entry and 100 the first outside. Writing a count to 99 first shows
// that the edge reads the table itself, not the empty group. The lookup returns a reference, so
// even a bad index must yield an object with zero count and item code.
TEST(MaterialGroupLookup, AnIndexOutsideTheTableReadsAsAnEmptyGroup) {
    auto pMix = std::make_unique<CItemMix>();
    pMix->m_aGroups[99].m_uNeededCount = 7;
    EXPECT_EQ(pMix->GetMaterialGroup(99).m_uNeededCount, 7u);
    for (int32_t n : {-1, 100, 5000}) {
        const MaterialGroup& r = pMix->GetMaterialGroup(n);
        EXPECT_EQ(r.m_uNeededCount, 0u);
        EXPECT_EQ(r.m_Pattern.m_nItemCode, 0);
    }
}

} // namespace
