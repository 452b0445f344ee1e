// The wing workshop's Refine and Attributes pages: their lines, colours and button rules, the kind names
// and the effect names.
#include "progression/wing_fixture.h"

namespace {

using sampledata::SampleWingState;
using wingtest::WingTest;

constexpr uint32_t kFailure = 0xffff8a7a;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kLightHint = 0xffbfb5a5;
constexpr uint32_t kGold = 0xfff0c878;

// The sample state used as it stands is the baseline for the next tests: refine level 3 of 10,
// three stones needed and five owned, a worn wing and a success rate above zero. Together these
// keep the refine button enabled, and the tests below each take one of them away.
TEST_F(WingTest, RefinePageShowsOddsGoldAndAbilities) {
    DeliverState(SampleWingState{});
    const auto& L = W().m_apRefineLines;
    EXPECT_EQ(TextOf(L[0]), "Refine +3 / limit +10");
    EXPECT_EQ(TextOf(L[1]), "Success rate 75.5% (failure bonus +12%)");
    EXPECT_EQ(TextOf(L[2]), "Material: Wing Stone x3 (you have 5)");
    EXPECT_TRUE(HasColour(L[2], 0xffe0e0e0));
    EXPECT_EQ(TextOf(L[3]), "Gold: 1,234,567");
    EXPECT_EQ(TextOf(L[4]), "Refine bonus 12%  (next 15%)");
    EXPECT_EQ(TextOf(L[5]), "Abilities of the wing");
    // Ability 0 is the kept kind "Power", ability 1 effect 18 with no text, ability 2 effect 3.
    EXPECT_EQ(TextOf(W().m_apAbilityLines[0]), "Power  +10");
    EXPECT_EQ(TextOf(W().m_apAbilityLines[1]), "EF18  +20");
    EXPECT_EQ(TextOf(W().m_apAbilityLines[2]), "EF3  +30");
    EXPECT_TRUE(Shown(W().m_apAbilityLines[2]));
    EXPECT_FALSE(Shown(W().m_apAbilityLines[3]));
    EXPECT_TRUE(Enabled(W().m_pRefineButton));
    EXPECT_FALSE(Shown(W().m_pAttributesHeading));
}

TEST_F(WingTest, ShortMaterialIsShownAsAWarning) {
    sampledata::Bytes v = sampledata::BuildWingStateMessage(SampleWingState{});
    // Only the owned count is patched in the finished message, so the need for 3 stones stays and
    // 2 owned falls short of it. With 5 owned the same line has the plain colour.
    SetMsgU32(v.data(), kWingRefineMaterialOwned, 2);
    Deliver(v);
    EXPECT_EQ(TextOf(W().m_apRefineLines[2]), "Material: Wing Stone x3 (you have 2)");
    EXPECT_TRUE(HasColour(W().m_apRefineLines[2], kFailure));
}

// Level 9 is still below the limit of 10, so it is the zero rate alone that selects this text and
// disables the button.
TEST_F(WingTest, ZeroSuccessRateReadsAsTheLimitReached) {
    SampleWingState s;
    s.nRefineLevel = 9;
    s.nRefineLimit = 10;
    s.nSuccessRate = 0;
    DeliverState(s);
    const auto& L = W().m_apRefineLines;
    EXPECT_EQ(TextOf(L[1]), "The refine limit is reached.");
    EXPECT_TRUE(HasColour(L[1], kSuccess));
    // The material and gold lines have nothing to say once no refine is possible, so their texts
    // are emptied.
    EXPECT_EQ(TextOf(L[2]), "");
    EXPECT_EQ(TextOf(L[3]), "");
    // With no next level the "next" figure repeats the current 12%, where the sample's usual state
    // gives 15%.
    EXPECT_EQ(TextOf(L[4]), "Refine bonus 12%  (next 12%)");
    EXPECT_FALSE(Enabled(W().m_pRefineButton));
}

TEST_F(WingTest, RefineNeedsAWornWing) {
    SampleWingState s;
    s.nWing = 0;
    DeliverState(s);
    EXPECT_FALSE(Enabled(W().m_pRefineButton));
    EXPECT_EQ(TextOf(W().m_pWingLine), "There is no wing in the wing slot.");
    EXPECT_TRUE(HasColour(W().m_pWingLine, kHint));
    // The wing grid must be emptied along with the text, or a wing taken off would still be drawn.
    EXPECT_EQ(W().m_pWingGrid->m_nItemCount, 0);
}

// A data text is used as a format only if its conversions fit the arguments. "%s" in place of the
// rate's numbers would make a printf-style call read a number as a pointer, so text 2958 is
// refused. Text 2957 has the two "%d" its line needs, so the translation is used with 3 and 10.
TEST_F(WingTest, DataTextWithOtherConversionsFallsBackToTheDefault) {
    SetText(2958, "Rate %s");
    SetText(2957, "Stufe +%d von +%d");
    DeliverState(SampleWingState{});
    EXPECT_EQ(TextOf(W().m_apRefineLines[0]), "Stufe +3 von +10");
    EXPECT_EQ(TextOf(W().m_apRefineLines[1]), "Success rate 75.5% (failure bonus +12%)");
}

// The slash in "Hero / Ascendant" belongs to the name and must not split it. The same state is
// sent again with only the grade changed, so each delivery has to redraw the line.
TEST_F(WingTest, GradeNamesArePartsOfOneText) {
    SampleWingState s;
    for (const auto& [nGrade, szName] :
         {std::pair{0, "Novice"}, std::pair{1, "Hero / Ascendant"}, std::pair{2, "Sub ascendant"}}) {
        s.nGrade = nGrade;
        DeliverState(s);
        EXPECT_EQ(TextOf(W().m_pGradeLine), szName);
    }
}

// The state of the Attributes tests: three kinds (codes 2, 45, 62), slots as given.
sampledata::Bytes AttributeState(std::initializer_list<std::pair<int32_t, int32_t>> slots, int32_t nKinds = 3) {
    SampleWingState s;
    // Page 2 makes the message open the window on Attributes.
    s.nOpenPage = 2;
    s.nKindCount = nKinds;
    sampledata::Bytes v = sampledata::BuildWingStateMessage(s);
    // All three slots are zeroed first, otherwise a short list would leave the sample's own slots
    // behind it.
    for (size_t i = 0; i < 3; ++i) {
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, 0);
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, 0);
    }
    size_t i = 0;
    // Slots fill from the first one in list order. Nothing here checks the length, so pass three
    // at most: a fourth pair would be written past the slot arrays.
    for (const auto& [nCode, nPoints] : slots) {
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, uint32_t(nCode));
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, uint32_t(nPoints));
        ++i;
    }
    return v;
}

TEST_F(WingTest, AttributeSlotLinesShowPointsCapAndBonus) {
    Deliver(AttributeState({{2, 4}, {45, 8}}));
    EXPECT_EQ(TextOf(W().m_pAttributesHeading), "Attributes (up to 3 kinds)");
    EXPECT_EQ(TextOf(W().m_pClearCost), "Clear: Wing Stone x1 (you have 5)");
    // The bonus is points times the kind's value per point: 4 x 3 = 12 for Power, 8 x 5 = 40 for
    // Guard. Guard stands at its cap of 8, which turns its line to the success colour.
    EXPECT_EQ(TextOf(W().m_apSlotLines[0]), "1. Power 4 / 10  (+12)");
    EXPECT_TRUE(HasColour(W().m_apSlotLines[0], 0xfff2eee6));
    EXPECT_EQ(TextOf(W().m_apSlotLines[1]), "2. Guard 8 / 8  (+40)");
    EXPECT_TRUE(HasColour(W().m_apSlotLines[1], kSuccess));
    EXPECT_EQ(TextOf(W().m_apSlotLines[2]), "3. (empty)");
    EXPECT_TRUE(HasColour(W().m_apSlotLines[2], kHint));
    // Clear is offered for a filled slot only, so the empty third slot has no button.
    EXPECT_TRUE(Shown(W().m_apClearButtons[1]));
    EXPECT_FALSE(Shown(W().m_apClearButtons[2]));
    EXPECT_TRUE(Shown(W().m_apKindNames[2]));
    EXPECT_FALSE(Shown(W().m_apKindNames[3]));
    EXPECT_EQ(TextOf(W().m_apKindNames[0]), "Power");
    // Gold does not mean that a point can be added: kind 62 has a point to spend and a free slot
    // here, yet its name keeps the plain colour.
    EXPECT_TRUE(HasColour(W().m_apKindNames[0], kGold));
    EXPECT_TRUE(HasColour(W().m_apKindNames[2], 0xfff2eee6));
    // "have" counts the points left to spend, not those in the slot. Guard has none, which dims
    // its values, while Power with 6 gets the lighter shade.
    EXPECT_EQ(TextOf(W().m_apKindValues[1]), "+5/pt cap 8 have 0");
    EXPECT_TRUE(HasColour(W().m_apKindValues[1], kHint));
    EXPECT_TRUE(HasColour(W().m_apKindValues[0], kLightHint));
}

// Code 77 is in a slot but not among the three kinds sent. The points are shown as received, while
// the name falls back to the number, and cap and bonus to zero.
TEST_F(WingTest, SlotWithoutAKindRecordShowsCapZero) {
    Deliver(AttributeState({{77, 3}}));
    EXPECT_EQ(TextOf(W().m_apSlotLines[0]), "1. EF77 3 / 0  (+0)");
}

struct PlusCase {
    const char* szName;
    // At most three entries; the test sends the slots not listed as empty.
    std::vector<std::pair<int32_t, int32_t>> vSlots;
    bool abEnabled[3]; // kinds 2 (cap 10, 6 to spend), 45 (cap 8, 0 to spend), 62 (cap 5, 1 to spend)
};

class WingPlusOneTest : public WingTest, public testing::WithParamInterface<PlusCase> {};

// A button needs a point to spend, a kind below its cap, and either a slot already holding that
// kind or a free one. Kind 45 has no points to spend, so it is disabled in all the cases.
TEST_P(WingPlusOneTest, EnabledByPointsCapAndFreeSlots) {
    const PlusCase& c = GetParam();
    SampleWingState s;
    s.nOpenPage = 2;
    s.nKindCount = 3;
    sampledata::Bytes v = sampledata::BuildWingStateMessage(s);
    for (size_t i = 0; i < 3; ++i) {
        // The length is tested before the list is indexed, so a case with fewer than three slots
        // does not read past its end.
        const bool b = i < c.vSlots.size();
        SetMsgU32(v.data(), kWingSlotKinds + 4 * i, b ? uint32_t(c.vSlots[i].first) : 0);
        SetMsgU32(v.data(), kWingSlotPoints + 4 * i, b ? uint32_t(c.vSlots[i].second) : 0);
    }
    Deliver(v);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Enabled(W().m_apKindButtons[k]), c.abEnabled[k]) << "kind " << k;
    }
}

// In "ThreeSlotsUsed" code 99 has no kind record but still occupies its slot, which leaves no room
// for kind 62. The case names become test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, WingPlusOneTest,
    testing::Values(PlusCase{"NoSlots", {}, {true, false, true}},
                    PlusCase{"KindBelowItsCap", {{2, 9}}, {true, false, true}},
                    PlusCase{"KindAtItsCap", {{2, 10}}, {false, false, true}},
                    // Three slots used: only a kind already in a slot and below its cap.
                    PlusCase{"ThreeSlotsUsed", {{2, 4}, {45, 1}, {99, 1}}, {true, false, false}},
                    PlusCase{"ThreeSlotsWithTheThirdKind", {{2, 10}, {45, 1}, {62, 2}}, {false, false, true}}),
    [](const testing::TestParamInfo<PlusCase>& i) { return std::string(i.param.szName); });

// Thirteen is one more than the kinds array holds, so the count is kept as zero. The slot line
// then loses the record of kind 2 as well: name "EF2", cap 0, bonus 0.
TEST_F(WingTest, ThirteenKindsShowNoRows) {
    Deliver(AttributeState({{2, 1}}, 13));
    for (SText* p : W().m_apKindNames) {
        EXPECT_FALSE(Shown(p));
    }
    EXPECT_EQ(TextOf(W().m_apSlotLines[0]), "1. EF2 1 / 0  (+0)");
}

// A kind name of the full 16 bytes with no terminator, its last character a double-byte one cut by the limit.
TEST_F(WingTest, KindNameIsCutWholeAtSixteenBytesAndEffectNameAtFifteen) {
    sampledata::Bytes v = AttributeState({{2, 1}});
    const char kName[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', '\xC4', '\xE3'};
    // The first kind's name field starts 20 bytes into its record and is filled to its last byte,
    // so a reader that looks for a terminator would run on into the following data.
    std::memcpy(v.data() + kWingKinds + 20, kName, 16);
    Deliver(v);
    EXPECT_EQ(TextOf(W().m_apKindNames[0]), "ABCDEFGHIJKLMN\xC4\xE3");
    // The effect name keeps 15 bytes at most: the double-byte character at 14..15 goes whole.
    EXPECT_STREQ(GetWingEffectName(2), "ABCDEFGHIJKLMN");
    const char kOdd[16] = {'A', '\xC4', '\xE3', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', '\xC4'};
    std::memcpy(v.data() + kWingKinds + 20, kOdd, 16);
    Deliver(v);
    // A lead byte in the last place with nothing after it stays a single byte.
    EXPECT_EQ(TextOf(W().m_apKindNames[0]), std::string(kOdd, 16));
    // Bytes 0..14 end with the single-byte 'M', so the cut at 15 splits nothing and only the lone
    // lead byte is lost.
    EXPECT_STREQ(GetWingEffectName(2), std::string(kOdd, 15).c_str());
}

struct EffectCase {
    int32_t nCode;
    int32_t nTextId; // 0: none set
    const char* szName;
};

class WingEffectNameTest : public WingTest, public testing::WithParamInterface<EffectCase> {};

// The name comes from the kept kinds first, then from the tooltip text, then from the number. Code
// 2 has a tooltip text as well in its case, and "Power" still wins.
TEST_P(WingEffectNameTest, KindThenTooltipTextThenNumber) {
    const EffectCase& c = GetParam();
    if (c.nTextId != 0) {
        SetText(c.nTextId, "Tooltip Name");
    }
    DeliverState(SampleWingState{}); // kinds 2 "Power" and 45 "Guard"
    EXPECT_STREQ(GetWingEffectName(c.nCode), c.szName);
}

// Codes 3 and 53 share tooltip text 80. Code 3 also runs without a text and must then give "EF3",
// so a text set by one case must not survive into another.
INSTANTIATE_TEST_SUITE_P(Order, WingEffectNameTest,
                         testing::Values(EffectCase{2, 79, "Power"}, EffectCase{45, 0, "Guard"},
                                         EffectCase{3, 80, "Tooltip Name"}, EffectCase{83, 171, "Tooltip Name"},
                                         EffectCase{53, 80, "Tooltip Name"}, EffectCase{40, 174, "Tooltip Name"},
                                         EffectCase{3, 0, "EF3"}, EffectCase{6, 0, "EF6"}, EffectCase{-4, 0, "EF-4"}),
                         [](const testing::TestParamInfo<EffectCase>& i) {
                             // Test names cannot hold a minus sign, so -4 becomes 1000 + 4,
                             // "Code1004". The suffix keeps the two cases of code 3 apart.
                             return "Code" + std::to_string(i.param.nCode < 0 ? 1000 - i.param.nCode : i.param.nCode) +
                                    (i.param.nTextId != 0 ? "WithText" : "");
                         });

} // namespace
