// The equipment test and the requirement flags of the tooltip.
#include <cstring>

#include <gtest/gtest.h>

#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules_fixture.h"

namespace {

using qeltest::DefineItem;
using qeltest::MakeSlot;

// Effect 18 carries a class mask, and 0xF sets bits 0 to 3. The stage table below shows how a
// stage picks its bit: stage 1 tests bit 0, stage 11 bit 1 and stage 21 bit 2, so the sword's 0x3
// admits the first two and refuses the third.
constexpr int kAnyClasses = 0xF;

// The record starts exactly on the sword's limits, level 10 and stat 20, so lowering either by one
// flips the answer. Tests change the record or its equipment and ask again.
class EquipRules : public qeltest::RulesTables {
protected:
    void SetUp() override {
        RulesTables::SetUp();
        // A one-hand sword for classes 0 and 1: level 10, requirement 22 of 20.
        auto& sword = DefineItem(1001, 41, 192, {{18, 0x3}});
        // DefineItem hands back a reference, and the requirements are written through it into the
        // definition itself. Dropping the & would change a local copy, and the requirement tests
        // would lose their subject.
        sword.m_nLevelRequirement = 10;
        sword.m_anStatRequirement[0] = 20;
        // The third argument is the slot mask, where bit n admits equipment slot n: 64 is slot 6,
        // 128 is slot 7 and 192 is both. The head item's 2 is slot 1, and the 8 of item 1301 is
        // slot 3.
        DefineItem(1002, 46, 64, {{18, kAnyClasses}}); // two-hand class
        DefineItem(1003, 41, 64, {{18, kAnyClasses}});
        DefineItem(1004, 43, 128, {{18, kAnyClasses}});
        DefineItem(1201, 15, 2, {{18, kAnyClasses}}); // head slot item
        DefineItem(747, 15, 2, {{18, kAnyClasses}});
        DefineItem(1301, 9, 8, {{18, kAnyClasses}}); // class ending in 9: advanced only
        // These three differ in effect 112 alone, so differing answers among them come from that
        // value.
        DefineItem(1401, 41, 192, {{18, kAnyClasses}, {112, 1}});
        DefineItem(1402, 41, 192, {{18, kAnyClasses}, {112, 2}});
        DefineItem(1403, 41, 192, {{18, kAnyClasses}, {112, 3}});
        auto& req = DefineItem(1501, 41, 192, {{18, kAnyClasses}});
        req.m_nLevelRequirement = 5;
        // Four different stat requirements let the flag test tell which stat feeds which byte.
        req.m_anStatRequirement[0] = 1;
        req.m_anStatRequirement[1] = 2;
        req.m_anStatRequirement[2] = 3;
        req.m_anStatRequirement[3] = 4;
        m_record.m_nLevel = 10;
        m_record.m_anStat[0] = 20;
    }
    // The stat block is taken from the record on every call, so a change to m_record counts at the
    // next check. The record's own equipment is passed along for the hand pairing.
    int Can(const ItemSlot& slot, int nEquipSlot, int nFace, int nListFace = 0, int nFlag = 0) {
        return CanEquipItem(slot, GetEquipStatBlock(m_record), nEquipSlot, nFace, m_record.m_aEquipment, nListFace,
                            nFlag);
    }
    CharacterRecord m_record{};
};

TEST_F(EquipRules, LevelAndStatRequirements) {
    EXPECT_EQ(Can(MakeSlot(1001), 6, 1), 1);
    m_record.m_nLevel = 9;
    EXPECT_EQ(Can(MakeSlot(1001), 6, 1), 0);
    m_record.m_nLevel = 10;
    m_record.m_anStat[0] = 19;
    EXPECT_EQ(Can(MakeSlot(1001), 6, 1), 0);
    // The slot's own pairs raise the requirement.
    m_record.m_anStat[0] = 20;
    // Pair code 1 adds to the level requirement: 10 + 1 = 11, which the level 10 record misses
    // although its stat of 20 is enough.
    EXPECT_EQ(Can(MakeSlot(1001, {{1, 1}}), 6, 1), 0);
    // Stages 5 and above skip the requirement checks.
    m_record.m_nLevel = 1;
    m_record.m_anStat[0] = 0;
    EXPECT_EQ(Can(MakeSlot(1001), 6, 5), 1);
    EXPECT_EQ(Can(MakeSlot(1001), 6, 4), 0);
}

TEST_F(EquipRules, SlotMaskAndRefusedSlots) {
    EXPECT_EQ(Can(MakeSlot(1003), 6, 1), 1);
    EXPECT_EQ(Can(MakeSlot(1003), 7, 1), 0);
    EXPECT_EQ(Can(MakeSlot(1201), 6, 1), 0);
    EXPECT_EQ(Can(MakeSlot(1201), -1, 1), 1); // no slot: no mask test
    EXPECT_EQ(Can(MakeSlot(1003), 15, 1), 0);
    EXPECT_EQ(Can(MakeSlot(1003), 40, 1), 0);
    // Item codes 0 and 10000 are refused even with slot -1, where no mask is tested, so the code
    // itself is the reason.
    EXPECT_EQ(Can(MakeSlot(0), -1, 1), 0);
    EXPECT_EQ(Can(MakeSlot(10000), -1, 1), 0);
    EXPECT_EQ(CanEquipItem(MakeSlot(1003), nullptr, 6, 1, nullptr, 0, 0), 0);
}

TEST_F(EquipRules, HandPairingWithAMask64Item) {
    // Equipment is written straight into the record without a check, which is how an item of mask
    // 64 can lie in slot 7 here.
    m_record.m_aEquipment[7] = MakeSlot(1003); // mask 64, class 41
    EXPECT_EQ(Can(MakeSlot(1001), 6, 1), 0);
    m_record.m_aEquipment[7] = MakeSlot(1004); // mask 128
    // A mask-64 item normally blocks the other hand. The exception needs class 46 on the mask-64
    // side and mask 128 on the other, so 1002 passes beside 1004 while 1003, class 41, does not.
    EXPECT_EQ(Can(MakeSlot(1002), 6, 1), 1);   // this one class 46, the other mask 128
    EXPECT_EQ(Can(MakeSlot(1003), 6, 1), 0);
    m_record.m_aEquipment[6] = MakeSlot(1002); // class 46 in the other hand
    DefineItem(1005, 41, 128, {{18, kAnyClasses}});
    // The exception also holds the other way round: the item being checked has mask 128 and the
    // class 46 item is already worn in slot 6.
    EXPECT_EQ(Can(MakeSlot(1005), 7, 1), 1);
    // Without a mask-64 item on either side nothing is refused.
    m_record.m_aEquipment[6] = MakeSlot(1001);
    EXPECT_EQ(Can(MakeSlot(1004), 7, 1), 1);
    // The pairing is skipped for a check without a slot.
    m_record.m_aEquipment[7] = MakeSlot(1003);
    EXPECT_EQ(Can(MakeSlot(1001), -1, 1), 1);
}

// One call of Can with its expected answer. nListFace matters for the special faces such as 22, 23
// and 32, and nFlag for items whose effect 112 is 3.
struct StageCase {
    int nItemCode;
    int nEquipSlot;
    int nFace;
    int nListFace;
    int nFlag;
    int nExpected;
};

class EquipStages : public EquipRules, public testing::WithParamInterface<StageCase> {};

TEST_P(EquipStages, ClassAndStageRules) {
    const StageCase& c = GetParam();
    // Level 400 and stat 500 clear the sword's 10 and 20 by far, which leaves the class and stage
    // rules to decide.
    m_record.m_nLevel = 400;
    m_record.m_anStat[0] = 500;
    EXPECT_EQ(Can(MakeSlot(c.nItemCode), c.nEquipSlot, c.nFace, c.nListFace, c.nFlag), c.nExpected);
}

// In the last rows face 22 is judged by the list face: 21 leads to class bit 2, absent from 0x3,
// so the answer is 0, while 1 leads to bit 0 and gives 1. Face 23 with list face 16 counts as
// advanced and passes.
const StageCase kStageCases[] = {
    {1001, 6, 1, 0, 0, 1},   {1001, 6, 11, 0, 0, 1}, {1001, 6, 21, 0, 0, 0},  // class mask bits 0 and 1
    {1001, 6, 26, 0, 0, 1},                                                   // advanced: hand items pass
    {1201, 1, 1, 0, 0, 1},   {1201, 1, 16, 0, 0, 0}, {747, 1, 16, 0, 0, 1},   // head slot of advanced stages
    {1301, 3, 1, 0, 0, 0},   {1301, 3, 16, 0, 0, 1},                          // class 9
    {1401, 6, 1, 0, 0, 0},   {1401, 6, 16, 0, 0, 1},                          // 112 = 1
    {1402, 6, 16, 0, 0, 0},  {1402, 6, 1, 0, 0, 1},                           // 112 = 2
    {1403, 6, 16, 0, 0, 0},  {1403, 6, 16, 0, 1, 1}, {1403, 6, 1, 0, 1, 0},   // 112 = 3
    {1001, 6, 22, 21, 0, 0}, {1001, 6, 22, 1, 0, 1}, {1001, 6, 32, 21, 0, 0}, // special faces use the list's
    {1001, 6, 23, 16, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(EquipRules, EquipStages, testing::ValuesIn(kStageCases));

struct HandRuleCase {
    int nRule;  // effect 21
    int nLevel; // the character's level against a requirement of 10
    int nExpected;
};

class EquipHandRule : public EquipRules, public testing::WithParamInterface<HandRuleCase> {};

TEST_P(EquipHandRule, SecondHandRaisesTheRequirements) {
    m_record.m_nLevel = static_cast<int16_t>(GetParam().nLevel);
    // Even 150 percent of the sword's stat requirement is 30, so with 100 the level alone decides.
    m_record.m_anStat[0] = 100;
    const ItemSlot slot = MakeSlot(1001, {{21, GetParam().nRule}});
    EXPECT_EQ(Can(slot, 7, 1), GetParam().nExpected);
    // Only the second hand applies it.
    EXPECT_EQ(Can(slot, 6, 1), GetParam().nLevel >= 10 ? 1 : 0);
}

// Requirement 10 at 130 percent is 13, so level 12 fails and 13 passes; at 150 percent it is 15.
// Last digit 0 leaves it unchanged as well, as rules 0 and 60 show.
const HandRuleCase kHandRules[] = {
    {2, 12, 0},  {2, 13, 1},  {9, 13, 1},  // tens 0: 130 percent
    {62, 14, 0}, {62, 15, 1},              // tens 6: 150 percent
    {1, 10, 1},  {61, 10, 1}, {12, 10, 1}, // last digit 1, or other tens: unchanged
    {0, 10, 1},  {60, 10, 1},
};
INSTANTIATE_TEST_SUITE_P(EquipRules, EquipHandRule, testing::ValuesIn(kHandRules));

class RequirementFlags : public EquipRules {
protected:
    // The buffer is filled with 0xCC first, so a byte the call fails to write stands out instead
    // of passing as 0. Each call overwrites the flags of the one before.
    int Flags(const ItemSlot& slot, int nEquipSlot, int nFace, int nListFace = 0) {
        std::memset(m_abyFlags, 0xCC, sizeof(m_abyFlags));
        return GetEquipRequirementFlags(m_abyFlags, slot, GetEquipStatBlock(m_record), nEquipSlot, nFace,
                                        m_record.m_aEquipment, nListFace);
    }
    uint8_t m_abyFlags[6] = {};
};

TEST_F(RequirementFlags, BytesFollowLevelThen22_24_23_25) {
    m_record.m_nLevel = 5;
    m_record.m_anStat[0] = 0; // 22
    m_record.m_anStat[1] = 0; // 23
    m_record.m_anStat[2] = 3; // 24
    m_record.m_anStat[3] = 0; // 25
    ASSERT_EQ(Flags(MakeSlot(1501), 6, 1), 1);
    // Byte 0 is wearable and byte 1 the level, 5 of 5. Then come stat 0 with 0 of 1, stat 2 with 3
    // of 3, stat 1 with 0 of 2 and stat 3 with 0 of 4. Stats 1 and 2 are swapped against their
    // order in the record.
    const uint8_t abyExpected[6] = {1, 1, 0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(m_abyFlags, abyExpected, 6), 0);
    m_record.m_anStat[1] = 2;
    m_record.m_anStat[3] = 4;
    ASSERT_EQ(Flags(MakeSlot(1501), 6, 1), 1);
    EXPECT_EQ(m_abyFlags[4], 1);
    EXPECT_EQ(m_abyFlags[5], 1);
}

TEST_F(RequirementFlags, AStageFiveCharacterStillSeesItsUnmetRequirements) {
    m_record.m_nLevel = 1;
    m_record.m_anStat[0] = 0;
    // Equipping succeeds at stage 5 while bytes 1 and 2 still report the missed level and stat, so
    // the flags must not be read as the equip answer.
    EXPECT_EQ(Can(MakeSlot(1001), 6, 5), 1);
    ASSERT_EQ(Flags(MakeSlot(1001), 6, 5), 1);
    EXPECT_EQ(m_abyFlags[0], 1);
    EXPECT_EQ(m_abyFlags[1], 0);
    EXPECT_EQ(m_abyFlags[2], 0);
}

TEST_F(RequirementFlags, RefusalsClearEverything) {
    EXPECT_EQ(Flags(MakeSlot(1003), 7, 1), 0);
    EXPECT_EQ(Flags(MakeSlot(0), 6, 1), 0);
    EXPECT_EQ(Flags(MakeSlot(1003), 15, 1), 0);
    EXPECT_EQ(Flags(MakeSlot(1201), 1, 16), 0);
    // The buffer holds the result of the last call, so the loop checks that this refusal wrote
    // zeros over all six 0xCC bytes.
    for (uint8_t by : m_abyFlags) {
        EXPECT_EQ(by, 0);
    }
    // The head slot keeps only item 747 for advanced stages here.
    DefineItem(3500, 15, 2, {{18, kAnyClasses}});
    EXPECT_EQ(Flags(MakeSlot(3500), 1, 16), 0);
    EXPECT_EQ(Flags(MakeSlot(747), 1, 16), 1);
    // Called directly because Flags always supplies a buffer; a null one gives 0.
    EXPECT_EQ(GetEquipRequirementFlags(nullptr, MakeSlot(1001), GetEquipStatBlock(m_record), 6, 1, nullptr, 0), 0);
}

TEST_F(RequirementFlags, PetBlockPositions19And20NeedStageSix) {
    // Counted in blocks of 30 from 2300, these codes are positions 19 and 20 of three blocks: 2349
    // - 2330 = 19. Code 2318, position 18, passes at stage 5 already.
    for (int nCode : {2319, 2320, 2349, 2350, 2379, 2380}) {
        DefineItem(nCode, 0, 16384, {{18, kAnyClasses}});
        EXPECT_EQ(Flags(MakeSlot(nCode), -1, 5), 0) << nCode;
        EXPECT_EQ(Flags(MakeSlot(nCode), -1, 6), 1) << nCode;
    }
    DefineItem(2318, 0, 16384, {{18, kAnyClasses}});
    EXPECT_EQ(Flags(MakeSlot(2318), -1, 5), 1);
}

TEST_F(RequirementFlags, WearableByteFollowsTheClassRules) {
    // A return of 1 with byte 0 clear means the flags were filled in but the item can't be worn,
    // unlike a return of 0, which is a refusal.
    ASSERT_EQ(Flags(MakeSlot(1001), 6, 21), 1); // class 2 not in the class mask
    EXPECT_EQ(m_abyFlags[0], 0);
    ASSERT_EQ(Flags(MakeSlot(1401), 6, 1), 1); // 112 = 1 needs an advanced stage
    EXPECT_EQ(m_abyFlags[0], 0);
    // Can refuses item 1403 at stage 1 even with the flag set, yet byte 0 stays 1 here.
    ASSERT_EQ(Flags(MakeSlot(1403), 6, 1), 1); // 112 = 3 is not judged here
    EXPECT_EQ(m_abyFlags[0], 1);
    ASSERT_EQ(Flags(MakeSlot(1301), 3, 1), 1);
    EXPECT_EQ(m_abyFlags[0], 0);
    // Slot-mask-2 items need a character code ending in 1 up to code 31.
    ASSERT_EQ(Flags(MakeSlot(1201), 1, 10), 1);
    EXPECT_EQ(m_abyFlags[0], 0);
    ASSERT_EQ(Flags(MakeSlot(1201), 1, 11), 1);
    EXPECT_EQ(m_abyFlags[0], 1);
}

} // namespace
