// The worn wing's stat bonus and tooltip block, read from the kept wing state.
#include "progression/wing_fixture.h"
#include "progression/wing_stat_bonus.h"
#include "rules/item_ability.h"

namespace {

using sampledata::SampleWingState;
using wingtest::WingTest;

// Lines 0.. of the block for the item code until the first false.
std::vector<std::pair<std::string, uint32_t>> Block(int nItemCode) {
    std::vector<std::pair<std::string, uint32_t>> v;
    char sz[128];
    uint32_t dw = 0;
    // The limit of 20 ends the loop even if the line function never returned false.
    for (int n = 0; n < 20 && GetWingTooltipLine(nItemCode, n, sz, sizeof(sz), &dw); ++n) {
        v.emplace_back(sz, dw);
    }
    return v;
}

// The sample state: ability lines (2, +10), (18, +20), (3, +30); kinds 2 (+3 per point) and 45 (+5).
sampledata::Bytes BonusState(std::initializer_list<std::pair<int32_t, int32_t>> slots) {
    // Builds a whole state message and then overwrites its slot fields in place. Slots are filled
    // from index 0 in list order, and a pair {0, 0} leaves a gap. The list may hold at most three
    // pairs, as a fourth would be written past the three slots cleared here.
    SampleWingState s;
    s.nOpenPage = 0;
    sampledata::Bytes v = sampledata::BuildWingStateMessage(s);
    for (size_t i = 0; i < 3; ++i) {
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, 0);
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, 0);
    }
    size_t i = 0;
    for (const auto& [nCode, nPoints] : slots) {
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, uint32_t(nCode));
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, uint32_t(nPoints));
        ++i;
    }
    return v;
}

TEST_F(WingTest, NothingIsKnownBeforeTheFirstState) {
    EXPECT_FALSE(IsWingInfoReady());
    EXPECT_EQ(GetWingStatBonus(2), 0);
    EXPECT_TRUE(Block(7001).empty());
}

TEST_F(WingTest, InfoFlagZeroGivesNoBonusAndNoBlock) {
    sampledata::Bytes v = BonusState({{2, 4}});
    // The ability lines and the slot stay in the message, so the flag alone turns a bonus of 22
    // into 0.
    SetMsgU32(v.data(), kWingInfoFlag, 0);
    Deliver(v);
    EXPECT_FALSE(IsWingInfoReady());
    EXPECT_EQ(GetWingStatBonus(2), 0);
    EXPECT_TRUE(Block(7001).empty());
}

TEST_F(WingTest, AbilityLineAndSlotOfTheSameEffectBothCount) {
    Deliver(BonusState({{2, 4}, {45, 2}}));
    ASSERT_TRUE(IsWingInfoReady());
    // Effect 2 has both sources, 10 from its ability line and 4 points of 3 each, which makes 22.
    // Effect 45 has just its slot and 18 just its line. Code 0, the kind stored in the empty slot,
    // gives nothing.
    EXPECT_EQ(GetWingStatBonus(2), 10 + 4 * 3);
    EXPECT_EQ(GetWingStatBonus(45), 2 * 5);
    EXPECT_EQ(GetWingStatBonus(18), 20);
    EXPECT_EQ(GetWingStatBonus(99), 0);
    EXPECT_EQ(GetWingStatBonus(0), 0);
    EXPECT_EQ(GetWingStatBonus(-2), 0);
}

// Points from the server times the value per point wrap as 32-bit numbers instead of overflowing.
TEST_F(WingTest, HugePointsWrapLikeThirtyTwoBitNumbers) {
    Deliver(BonusState({{2, 0x40000000}}));
    // 0x40000000 x 3 is 0xC0000000, and the line's 10 is added to that. The tooltip prints the
    // slot's part alone, -1073741824, after a plus sign that is always written for it.
    EXPECT_EQ(GetWingStatBonus(2), int32_t(0xC0000000u + 10u));
    const auto v = Block(7001);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[4].first, "Power  +-1073741824");
}

// The own character's total takes the wing's bonus in place of the wing item's own effects; another
// character's total never does.
TEST_F(WingTest, OwnAbilityTotalTakesTheBonusInPlaceOfTheWingItem) {
    // The reference points into the shared item table, so the old effect is put back at the end.
    // The checks in between are EXPECTs, which do not return early, so the restoring line is
    // reached.
    ItemDef& rDef = GetItemDef(7001);
    const ItemDefEffect saved = rDef.m_aEffects[0];
    rDef.m_aEffects[0] = ItemDefEffect{2, 5};
    CharacterRecord record{};
    record.m_aEquipment[19].m_nItemCode = 7001;
    // Taken before a wing state arrives, when the worn item's own effect of 5 still counts for the
    // own character too.
    const int32_t nItemOnly = GetCharacterAbilityOf(record, 2, true);
    Deliver(BonusState({{2, 4}}));
    // The result is 10 + 4 x 3 = 22 and not 27, because the item's own 5 is left out once the
    // state supplies the bonus.
    EXPECT_EQ(GetCharacterAbilityOf(record, 2, true), 22);
    EXPECT_EQ(GetCharacterAbilityOf(record, 2, false), nItemOnly);
    EXPECT_EQ(nItemOnly, 5);
    rDef.m_aEffects[0] = saved;
}

TEST_F(WingTest, BonusReadsTheStateWhileTheWindowIsClosed) {
    Deliver(BonusState({{2, 4}}));
    EXPECT_FALSE(IsWingWindowShown());
    EXPECT_EQ(GetWingStatBonus(2), 22);
}

TEST_F(WingTest, NoWornWingGivesNoBonus) {
    sampledata::Bytes v = BonusState({{2, 4}});
    SetMsgU32(v.data(), kWingItemCode, 0);
    Deliver(v);
    EXPECT_EQ(GetWingStatBonus(2), 0);
    // Asking with code 0 equals the worn code in the message, yet it still gives no block.
    EXPECT_TRUE(Block(0).empty());
}

TEST_F(WingTest, SlotWithoutAKindRecordAddsNothingYetHasItsLine) {
    Deliver(BonusState({{77, 5}}));
    // Without a kind record there is no value per point, so 5 points add 0. The line is still
    // written, with the name made from the code.
    EXPECT_EQ(GetWingStatBonus(77), 0);
    const auto v = Block(7001);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[4].first, "EF77  +0");
    EXPECT_EQ(v[4].second, 0xff88aaffu);
}

// The title, three ability lines and two filled slots make six lines. The slots show 2 x 5 = 10
// and 4 x 3 = 12. Power appears twice because the block lists the sources apart, while
// GetWingStatBonus adds them.
TEST_F(WingTest, ThreeAbilityLinesAndTwoSlotsGiveLinesZeroToFive) {
    Deliver(BonusState({{45, 2}, {0, 0}, {2, 4}}));
    const auto v = Block(7001);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].first, "Abilities of the wing");
    EXPECT_EQ(v[0].second, 0xfff0c878u);
    EXPECT_EQ(v[1].first, "Power  +10");
    EXPECT_EQ(v[2].first, "EF18  +20");
    EXPECT_EQ(v[3].first, "EF3  +30");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(v[size_t(i)].second, 0xffffffffu);
    }
    // Slots in slot order, the empty middle slot skipped.
    EXPECT_EQ(v[4].first, "Guard  +10");
    EXPECT_EQ(v[5].first, "Power  +12");
    EXPECT_EQ(v[5].second, 0xff88aaffu);
}

TEST_F(WingTest, AnotherWingCodeHasNoBlock) {
    Deliver(BonusState({{2, 4}}));
    EXPECT_TRUE(Block(7002).empty());
    char sz[8] = "x";
    uint32_t dw = 0;
    EXPECT_FALSE(GetWingTooltipLine(7001, -1, sz, sizeof(sz), &dw));
}

TEST_F(WingTest, EmptyBlockStillHasItsTitleAndLinesAreCutToTheBuffer) {
    sampledata::Bytes v = BonusState({});
    SetMsgU32(v.data(), kWingAbilityCount, 0);
    Deliver(v);
    EXPECT_EQ(Block(7001).size(), 1u);
    // Six bytes hold five characters and the closing zero.
    char sz[6];
    uint32_t dw = 0;
    ASSERT_TRUE(GetWingTooltipLine(7001, 0, sz, sizeof(sz), &dw));
    EXPECT_STREQ(sz, "Abili");
}

} // namespace
