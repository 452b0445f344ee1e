// The item-mix window's chosen recipe: its materials, the gathering from the four bag pages, the items
// the player adds by clicking them, and the material texts.
#include <cstring>
#include <vector>

#include "fieldtools/item_mix_fixture.h"

namespace {

using mixtest::Item;
using mixtest::ItemMixTest;

// Follows one recipe of the item-mix window from selection to a filled request. Tests write
// recipes and groups into the window's tables, then keep its order of calls: ShowRecipeList sets
// the category, SelectRecipe loads the materials, and GatherMaterials or OnItemDropped fills them
// from bag items. Three results have to agree: the material counters, the request's bag slots and
// the colour mark that shows a bag item as held. kA, kB and kC are the category key that a recipe
// and the shown list must share.
constexpr int32_t kA = 67, kB = 25, kC = 13;

class MixWindow : public ItemMixTest {
protected:
    // Recipe 1: result 1234, by-item material 12, group 5 (three of item 13), price 500.
    MixRecipe& Standard() {
        // The reference is returned so that a test can still change the recipe, such as its price,
        // before selecting it.
        MixRecipe& r = Recipe(1, kA, kB, kC, 1234, 500);
        // After the recipe come the material's index, its kind and its code. Kind 0 names an item,
        // kind 1 a material group, and kind 2, used further down, another recipe list.
        Material(r, 0, 0, 12);
        Material(r, 1, 1, 5);
        // Group 5 needs three of item 13. The name shown beside the material comes from the text
        // table through this id, not from the item.
        Group(5, 3, 13).m_nNameTextId = 4321;
        SetText(4321, "Iron ore");
        return r;
    }
};

TEST_F(MixWindow, SelectingShowsTheMaterialsAndThePrice) {
    Standard();
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().SelectRecipe(1234);
    EXPECT_EQ(Mix().m_nSelected, 1);
    EXPECT_EQ(Mix().m_aMaterials[0].m_nCode, 12);
    EXPECT_EQ(Mix().m_aMaterials[0].m_bByItem, 1);
    EXPECT_EQ(Mix().m_aMaterials[1].m_nCode, 5);
    EXPECT_EQ(Mix().m_aMaterials[1].m_bByItem, 0);
    EXPECT_EQ(Mix().m_aMaterials[2].m_nCode, 0) << "a code 0 ends the materials";
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst), 12);
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst + 1), 13) << "the group's pattern item";
    EXPECT_EQ(Grid(kItemMixMaterialGridFirst)->m_nGridKind, kItemMixMaterialGridKind);
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst + 2), -1);
    // No item was put in the bags, so the gathering finds nothing and the counters read 0 of 1 and
    // 0 of 3. A count below the need is drawn in 0xFFAA0000; it turns white once the need is met.
    Mix().GatherMaterials(Bags());
    EXPECT_EQ(TextOf(kItemMixPriceTextId), "500");
    EXPECT_EQ(TextOf(kItemMixNameTextFirst + 1), "Iron ore");
    EXPECT_EQ(TextOf(kItemMixCountTextFirst + 1), " 0 / 3");
    EXPECT_EQ(TextOf(kItemMixCountTextFirst), " 0 / 1");
    EXPECT_EQ(Text(kItemMixCountTextFirst + 1)->m_aLineSprites[0].m_dwColor, 0xFFAA0000u);
}

TEST_F(MixWindow, ThePriceHasThousandsCommas) {
    // The price is changed before Pick, since the text is made from the recipe as it stands when
    // it is picked.
    Standard().m_uPrice = 1234567;
    Pick(kA, kB, kC, 1234);
    EXPECT_EQ(TextOf(kItemMixPriceTextId), "1,234,567");
}

TEST_F(MixWindow, CodesOutsideTheRangeSelectNothing) {
    Standard();
    Mix().ShowRecipeList(kA, kB, kC);
    // The list is shown beforehand, so a refusal comes from the code itself and not from a missing
    // category. A refused code leaves -1 as the selection and no materials.
    for (int32_t n : {-1, 13001}) {
        Mix().SelectRecipe(n);
        EXPECT_EQ(Mix().m_nSelected, -1) << n;
        EXPECT_EQ(Mix().m_aMaterials[0].m_nCode, 0) << n;
    }
}

// Recipe 1234 exists, but the shown list differs in the last part of the key. Selection therefore
// has to look at the category as well as the result code.
TEST_F(MixWindow, ARecipeOfAnotherCategoryIsNotSelected) {
    Standard();
    Mix().ShowRecipeList(kA, kB, kC + 1);
    Mix().SelectRecipe(1234);
    EXPECT_EQ(Mix().m_nSelected, -1);
}

TEST_F(MixWindow, GatheringTakesMatchingFreeItemsInBagOrder) {
    Standard();
    // Bag takes page, item, column and row. A page holds 30 slots in rows of five, so a slot
    // number is page * 30 + row * 5 + column: here 30 + 0 + 4 = 34, and for the next one 3 * 5 + 2
    // = 17.
    SGridControlItem* pOre1 = Bag(1, Item(13), 4, 0); // slot 34
    SGridControlItem* pOre2 = Bag(0, Item(13), 2, 3); // slot 17
    SGridControlItem* pOre3 = Bag(3, Item(13), 0, 5); // slot 115
    SGridControlItem* pOre4 = Bag(3, Item(13), 1, 5); // beyond the needed count
    SGridControlItem* pTool = Bag(2, Item(12), 0, 0); // slot 60
    SGridControlItem* pTool2 = Bag(2, Item(12), 1, 0);
    SGridControlItem* pLent = Bag(0, Item(13), 0, 0);
    pLent->m_Sprite.m_dwColor = kHeldBagItemMark; // lent to another window
    Pick(kA, kB, kC, 1234);
    // Cleared first, so the lent item is free again and taken first.
    EXPECT_TRUE(Held(pTool));
    EXPECT_FALSE(Held(pTool2)) << "a by-item material takes one";
    EXPECT_TRUE(Held(pLent));
    EXPECT_TRUE(Held(pOre2));
    EXPECT_TRUE(Held(pOre1));
    EXPECT_FALSE(Held(pOre3));
    EXPECT_FALSE(Held(pOre4));
    const MixRequest& q = Mix().m_Request;
    // The by-item material comes first in the recipe, so its slot 60 leads although it lies on a
    // later page. The ores follow in rising slot order, whatever order they were placed in, and
    // 255 marks an entry without an item.
    const uint8_t abyExpected[8] = {60, 0, 17, 34, 255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(q.m_abyBagSlot, abyExpected, 8), 0);
    EXPECT_EQ(q.m_aSlots[0].m_nItemCode, 12);
    // m_aSlots runs parallel to m_abyBagSlot: entry 3 is the ore taken from slot 34. Code that
    // fills one array must fill the other at the same index.
    EXPECT_EQ(q.m_aSlots[3].m_nItemCode, 13);
    EXPECT_EQ(Mix().m_aMaterials[1].m_uCount, 3u);
    EXPECT_EQ(TextOf(kItemMixCountTextFirst + 1), " 3 / 3");
    EXPECT_EQ(Text(kItemMixCountTextFirst + 1)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(Text(kItemMixNameTextFirst)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
}

TEST_F(MixWindow, GatheringTwiceGivesTheSameRequest) {
    Standard();
    Bag(0, Item(13), 0, 0);
    Bag(1, Item(13), 1, 1);
    Bag(2, Item(12), 2, 2);
    Pick(kA, kB, kC, 1234);
    // Both are copies, taken before the second pass overwrites the window's own state.
    const MixRequest first = Mix().m_Request;
    const MixMaterial material = Mix().m_aMaterials[1];
    // The second pass has to start over. If the marks of the first were kept, its items would look
    // held and be skipped; if the counter were kept, it would go past the need.
    Mix().SelectRecipe(1234);
    Mix().GatherMaterials(Bags());
    EXPECT_EQ(std::memcmp(&first, &Mix().m_Request, sizeof(MixRequest)), 0);
    EXPECT_EQ(Mix().m_aMaterials[1].m_uCount, material.m_uCount);
}

// The request has eight entries, but the group needs ten items. Ten are placed in slots 0 to 9;
// the first eight fill the request, while those in slots 8 and 9 are still marked and counted. The
// counter can therefore exceed the number of entries listed.
TEST_F(MixWindow, MoreTakenThanRequestSlotsAreHeldAndCountedButNotListed) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 1, 5);
    Group(5, 10, 13);
    std::vector<SGridControlItem*> v;
    for (int32_t c = 0; c < 5; ++c) {
        // Items are added column by column, two rows at a time, yet the gathering goes row by row.
        // That is why the last request entry is slot 7, not the eighth item added.
        v.push_back(Bag(0, Item(13), c, 0));
        v.push_back(Bag(0, Item(13), c, 1));
    }
    Pick(kA, kB, kC, 1234);
    EXPECT_EQ(Mix().m_aMaterials[0].m_uCount, 10u);
    for (SGridControlItem* p : v) {
        EXPECT_TRUE(Held(p));
    }
    for (uint8_t by : Mix().m_Request.m_abyBagSlot) {
        EXPECT_NE(by, kMixNoBagSlot);
    }
    EXPECT_EQ(Mix().m_Request.m_abyBagSlot[7], 7) << "row 1, column 2";
}

struct AmountCase {
    const char* szName;
    int32_t nPatternAmount; // 0: the group's pattern asks no amount
    int32_t nItemAmount;    // 0: the item carries no amount
    bool bTaken;
};

// WithParamInterface adds the parameter without a second testing::Test base, so the class can keep
// MixWindow's helpers. ItemDropped is built the same way.
class AmountItems : public MixWindow, public testing::WithParamInterface<AmountCase> {};

// Items 412 and 413 stand for an amount: only a plain one, or the amount the pattern asks, is taken.
TEST_P(AmountItems, AreTakenOnlyForTheirAmount) {
    const AmountCase& c = GetParam();
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 1, 6);
    MaterialGroup& g = Group(6, 1, 413);
    if (c.nPatternAmount != 0) {
        // The amount goes into entry 0 on both sides, because an amount has to stand at the same
        // position in pattern and item to match.
        g.m_Pattern.m_aEffects[0] = {61, uint8_t(c.nPatternAmount), {0, 0}};
    }
    // For 0 the item is built with no effect 61 at all, which differs from an entry holding the
    // amount 0.
    SGridControlItem* p = Bag(0, c.nItemAmount != 0 ? Item(413, {{61, uint8_t(c.nItemAmount)}}) : Item(413), 0, 0);
    Pick(kA, kB, kC, 1234);
    EXPECT_EQ(Held(p), c.bTaken);
}

// An amount of 1 counts as plain: it is taken when the pattern asks nothing, while 5 is not. Once
// the pattern asks 5 the match is exact, so both 4 and a plain item are refused.
const AmountCase kAmounts[] = {
    {"PlainItemForAPlainPattern", 0, 0, true},   {"AmountOneForAPlainPattern", 0, 1, true},
    {"AmountFiveForAPlainPattern", 0, 5, false}, {"AmountFiveAskedFive", 5, 5, true},
    {"AmountFourAskedFive", 5, 4, false},        {"PlainItemAskedFive", 5, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Table, AmountItems, testing::ValuesIn(kAmounts),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MixWindow, AByItemMaterialRefusesAnAmountItemWithAnAmount) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 0, 412);
    // The refused item lies in slot 0, ahead of the good one. A gathering that looked at the code
    // alone would take it and stop, as a by-item material takes one.
    SGridControlItem* pMany = Bag(0, Item(412, {{61, 3}}), 0, 0);
    SGridControlItem* pOne = Bag(0, Item(412, {{61, 1}}), 1, 0);
    Pick(kA, kB, kC, 1234);
    EXPECT_FALSE(Held(pMany));
    EXPECT_TRUE(Held(pOne));
}

TEST_F(MixWindow, ASubRecipeMaterialSwitchesToItsList) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 0, 12);
    // The code of a kind 2 material is the first part of another category key. The two recipes
    // below carry 301 there, so selecting 1234 ends with them in the result grids instead of with
    // 1234's materials.
    Material(r, 1, 2, 301);
    Recipe(2, 301, 0, 0, 1240);
    Recipe(3, 301, 0, 0, 1241);
    // The window is shown first so that the later visibility check means something: the switch
    // closes it, which clears the selection, and has to open it again.
    m_pField->ShowItemMixWindow(1);
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().SelectRecipe(1234);
    EXPECT_EQ(Mix().m_nRecipeLookCode, 301);
    EXPECT_EQ(Mix().m_nRecipeTileX, 0);
    EXPECT_EQ(Shown(kItemMixResultGridFirst), 1240);
    EXPECT_EQ(Shown(kItemMixResultGridFirst + 1), 1241);
    EXPECT_EQ(Mix().m_pPanel->IsVisible(), 1) << "closed and opened again";
    EXPECT_EQ(Mix().m_aMaterials[0].m_nCode, 0) << "the close reset everything";
}

// ---- bag items the player adds ----

struct DropCase {
    const char* szName;
    int32_t nKind;       // the material's kind in the recipe
    int32_t nCode;       // its code
    MaterialGroup group; // written at index nCode when it is below 100
    ItemSlot item;
    int32_t nExpectedSlot; // the material slot that takes it, -1 none
};

// The pattern stays zero, so the ranges alone decide, both ends included. An upper end of 0 makes
// the range a single code: RangeGroup(3333, 0) takes 3333 and refuses 3334. A second pair left at
// zero adds nothing.
MaterialGroup RangeGroup(uint32_t uLow, uint32_t uHigh, uint32_t uLow2 = 0, uint32_t uHigh2 = 0) {
    MaterialGroup g{};
    g.m_uNeededCount = 1;
    g.m_auRanges[0][0] = uLow;
    g.m_auRanges[0][1] = uHigh;
    g.m_auRanges[1][0] = uLow2;
    g.m_auRanges[1][1] = uHigh2;
    return g;
}

// The ranges stay zero, so the pattern decides. A code of 0 with an effect, as in PatternGroup(0,
// 61, 2), names no item but still asks for the amount.
MaterialGroup PatternGroup(int16_t nCode, uint8_t byEffect = 0, uint8_t byValue = 0) {
    MaterialGroup g{};
    g.m_uNeededCount = 1;
    g.m_Pattern.m_nItemCode = nCode;
    g.m_Pattern.m_aEffects[0] = {byEffect, byValue, {0, 0}};
    return g;
}

class ItemDropped : public MixWindow, public testing::WithParamInterface<DropCase> {};

TEST_P(ItemDropped, TheFirstAcceptingMaterialSlotTakesIt) {
    const DropCase& c = GetParam();
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, c.nKind, c.nCode);
    // Codes from 100 up have no group of that index, so writing there would run past the table.
    // The group is set before SelectRecipe, which reads it for the material's icon.
    if (c.nCode < 100) {
        Mix().m_aGroups[c.nCode] = c.group;
    }
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().SelectRecipe(1234);
    // A material slot whose grid shows an icon takes nothing: clear the pattern icon to offer the slot.
    delete Grid(kItemMixMaterialGridFirst)->TakeItemAt(0, 0);
    SGridControlItem* p = Bag(2, c.item, 3, 1);
    Mix().OnItemDropped(p, Bags(), 2);
    // A refused drop must leave no trace: the item stays free, the grid stays empty and the
    // request entry keeps its no-slot value.
    if (c.nExpectedSlot < 0) {
        EXPECT_FALSE(Held(p));
        EXPECT_EQ(Shown(kItemMixMaterialGridFirst), -1);
        EXPECT_EQ(Mix().m_Request.m_abyBagSlot[0], kMixNoBagSlot);
        return;
    }
    EXPECT_TRUE(Held(p));
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst), c.item.m_nItemCode);
    // Page 2, row 1, column 3 gives 60 + 5 + 3 = 68, the same numbering the gathering uses.
    EXPECT_EQ(Mix().m_Request.m_abyBagSlot[0], 2 * 30 + 1 * 5 + 3);
    EXPECT_EQ(Mix().m_Request.m_aSlots[0].m_nItemCode, c.item.m_nItemCode);
    EXPECT_EQ(Mix().m_aMaterials[0].m_uCount, 1u);
}

// Group 27 adds a condition for item 413 alone: inside 400..420 an amount of 9 is refused and 10
// is taken, while 414 passes on the range. In the refine row the item code fits, but level 3 is
// short of the asked 4. A by-item material with code 7 takes item 77 although the group's pattern
// names 600, so there the pattern code just has to be set and is not compared.
const DropCase kDrops[] = {
    {"RangeAccepts", 1, 7, RangeGroup(3000, 3010), Item(3005), 0},
    {"RangeLowEdge", 1, 7, RangeGroup(3000, 3010), Item(3000), 0},
    {"RangeHighEdge", 1, 7, RangeGroup(3000, 3010), Item(3010), 0},
    {"OutsideEveryRange", 1, 7, RangeGroup(3000, 3010), Item(3011), -1},
    {"SecondRange", 1, 7, RangeGroup(3000, 3010, 4000, 4001), Item(4001), 0},
    {"ASingleCodeRange", 1, 7, RangeGroup(3333, 0), Item(3333), 0},
    {"ASingleCodeRangeOther", 1, 7, RangeGroup(3333, 0), Item(3334), -1},
    {"Group27Refuses413WithoutAmountTen", 1, 27, RangeGroup(400, 420), Item(413, {{61, 9}}), -1},
    {"Group27Takes413WithAmountTen", 1, 27, RangeGroup(400, 420), Item(413, {{61, 10}}), 0},
    {"Group27TakesOtherItems", 1, 27, RangeGroup(400, 420), Item(414), 0},
    {"NoPatternNoRangeTakesAnything", 1, 7, mixtest::Needing(2), Item(55), 0},
    {"NoPatternNoRangeButAnAmountAsked", 1, 7, PatternGroup(0, 61, 2), Item(55), -1},
    {"APatternCodeAsksThatItem", 1, 7, PatternGroup(600), Item(600), 0},
    {"APatternCodeRefusesAnother", 1, 7, PatternGroup(600), Item(601), -1},
    {"APatternCodeAndItsRefine", 1, 7, PatternGroup(600, 43, 4), Item(600, {{43, 3}}), -1},
    // A by-item material of a code below 100 reads the group of that index.
    {"AByItemBelow100WithAPatternGroup", 0, 7, PatternGroup(600), Item(77), 0},
    {"AByItemBelow100WithoutPattern", 0, 7, MaterialGroup{}, Item(77), -1},
    {"AByItemOf100OrMore", 0, 150, MaterialGroup{}, Item(150), -1},
};
INSTANTIATE_TEST_SUITE_P(Table, ItemDropped, testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.szName); });

// One item meets each missing condition in turn and is accepted at the end. That last step shows
// that the earlier refusals came from the condition under test and not from the item or the
// recipe.
TEST_F(MixWindow, ADroppedItemNeedsASelectionAFreeItemAndAllFourPages) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 1, 7);
    Mix().m_aGroups[7] = mixtest::Needing(1);
    SGridControlItem* p = Bag(0, Item(55), 0, 0);
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().OnItemDropped(p, Bags(), 0);
    EXPECT_FALSE(Held(p)) << "no recipe selected";
    Mix().SelectRecipe(1234);
    // The first three pages are real and just the last is null, so the call has to look at the
    // whole array and not merely at the page the item came from.
    SGridControl* apThree[4] = {Bags()[0], Bags()[1], Bags()[2], nullptr};
    Mix().OnItemDropped(p, apThree, 0);
    EXPECT_FALSE(Held(p)) << "a bag page missing";
    p->m_Sprite.m_dwColor = kHeldBagItemMark;
    Mix().OnItemDropped(p, Bags(), 0);
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst), -1) << "already held";
    p->m_Sprite.m_dwColor = kFreeBagItemMark;
    Mix().OnItemDropped(p, Bags(), 0);
    EXPECT_TRUE(Held(p));
    // The slot shows it now: a second item finds no free material slot.
    SGridControlItem* p2 = Bag(0, Item(56), 1, 0);
    Mix().OnItemDropped(p2, Bags(), 0);
    EXPECT_FALSE(Held(p2));
}

// An unused material slot has code 0, which is also a real index into m_aGroups. The end mark must
// therefore be tested before the group is asked, or the free slot 1 would take the item.
TEST_F(MixWindow, AMaterialSlotWithoutAMaterialTakesNothing) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 0, 12);                // shows its icon, so slot 0 is taken
    Mix().m_aGroups[0] = MaterialGroup{}; // group 0 would accept anything
    SGridControlItem* p = Bag(0, Item(55), 0, 0);
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().SelectRecipe(1234);
    Mix().OnItemDropped(p, Bags(), 0);
    EXPECT_FALSE(Held(p));
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst + 1), -1);
}

TEST_F(MixWindow, ARangeMaterialCountsOneSoItTurnsWhiteOnlyWhenOneIsNeeded) {
    MixRecipe& r = Recipe(1, kA, kB, kC, 1234);
    Material(r, 0, 1, 7);
    Material(r, 1, 1, 8);
    Mix().m_aGroups[7] = RangeGroup(3000, 3010);
    Mix().m_aGroups[8] = RangeGroup(3000, 3010);
    Mix().m_aGroups[8].m_uNeededCount = 2;
    Mix().ShowRecipeList(kA, kB, kC);
    Mix().SelectRecipe(1234);
    // Neither group has a pattern item, so both grids start empty. The first drop fills slot 0 and
    // its icon blocks that slot, which sends the second item to slot 1 although both groups accept
    // the same codes.
    Mix().OnItemDropped(Bag(0, Item(3001), 0, 0), Bags(), 0);
    Mix().OnItemDropped(Bag(0, Item(3002), 1, 0), Bags(), 0);
    EXPECT_EQ(TextOf(kItemMixCountTextFirst), " 1 / 1");
    EXPECT_EQ(Text(kItemMixCountTextFirst)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(TextOf(kItemMixCountTextFirst + 1), " 1 / 2");
    EXPECT_EQ(Text(kItemMixCountTextFirst + 1)->m_aLineSprites[0].m_dwColor, 0xFFAA0000u);
    // Page 0, row 0, column 1 is bag slot 1, listed at the index of the second material.
    EXPECT_EQ(Mix().m_Request.m_abyBagSlot[1], 1);
}

} // namespace
