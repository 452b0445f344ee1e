// The item-mix window's confirmation: its failures (412, 413, 414), the crafters' category rules with
// request slots that hold no bag item, and the 88-byte request.
#include <cstring>
#include <string>
#include <vector>

#include "fieldtools/item_mix_fixture.h"
#include "rules/item_defs.h"

namespace {

using mixtest::Item;
using mixtest::ItemMixTest;

// Runs the window's confirmation and turns its outcome into one string, so a test states its
// expectation in a single comparison. SetUp gives the refusal texts distinct contents, which lets
// the notice on the panel tell which check refused. The tests prepare recipes, groups and bag
// items, pick a recipe, which gathers its materials into the request, and then confirm with an
// amount of gold. CategoryRule reuses all of this for the crafters' table below.
class MixConfirm : public ItemMixTest {
protected:
    void SetUp() override {
        ItemMixTest::SetUp();
        // The definitions are a global table that the category cases overwrite, so the whole table
        // is copied here and put back in TearDown; otherwise one case's classes and names would
        // leak into later tests.
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        for (int nText : {262, 273, 274, 275, 276, 359, 412, 413, 414}) {
            SetText(nText, ("text " + std::to_string(nText)).c_str());
        }
    }
    void TearDown() override {
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        ItemMixTest::TearDown();
    }
    // "" when nothing was refused and the request went out; the refusal's text otherwise.
    std::string Confirm(int32_t nGold) {
        // Hides a notice left by an earlier confirmation in the same test; without this the check
        // that a sent request shows nothing would fail after a refusal.
        m_pPanel->Show(0, 0);
        // Reading the sent packets also empties the list, so this throws away whatever went out
        // before and the count below covers this confirmation alone.
        Sent();
        const int32_t nSent = Mix().OnConfirm(m_pPanel, Bags(), nGold);
        const size_t uSent = Sent().size();
        // The return value and the traffic must agree: non-zero goes with exactly one packet, zero
        // with none.
        EXPECT_EQ(uSent, nSent != 0 ? 1u : 0u);
        if (nSent != 0) {
            EXPECT_EQ(m_pPanel->IsVisible(), 0) << "a sent request shows nothing";
            return "";
        }
        EXPECT_EQ(m_pPanel->IsVisible(), 1);
        EXPECT_EQ(m_pPanel->m_dwDuration, 2000u);
        return Notice();
    }
    std::vector<ItemDef> m_vSavedDefs;
};

// The list is shown but no recipe is picked. Confirm() cannot be used here, because it expects a
// visible notice whenever the result is 0, and this case is silent.
TEST_F(MixConfirm, WithoutASelectionNothingHappens) {
    Recipe(1, 7, 0, 0, 1234);
    Mix().ShowRecipeList(7, 0, 0);
    Sent();
    EXPECT_EQ(Mix().OnConfirm(m_pPanel, Bags(), 1000), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
}

TEST_F(MixConfirm, ARecipeWithoutMaterialsShows412) {
    Recipe(1, 7, 0, 0, 1234);
    Pick(7, 0, 0, 1234);
    EXPECT_EQ(Confirm(1000), "text 412");
}

TEST_F(MixConfirm, ASingleGroupMaterialShortOfItsCountShows413) {
    // Kind 1 makes the material a group, here group 5, which needs 3 of item 13; kind 0 would name
    // an item code directly. Two in the bag give 413, the third lets the request go.
    Material(Recipe(1, 7, 0, 0, 1234), 0, 1, 5);
    Group(5, 3, 13);
    Bag(0, Item(13), 0, 0);
    Bag(0, Item(13), 1, 0);
    Pick(7, 0, 0, 1234);
    EXPECT_EQ(Confirm(1000), "text 413");
    Bag(0, Item(13), 2, 0);
    // The bag is gathered while picking, so the recipe is picked again to bring the item just
    // added into the request.
    Pick(7, 0, 0, 1234);
    EXPECT_EQ(Confirm(1000), "");
}

TEST_F(MixConfirm, AMaterialWithoutItsItemShows412ExceptForCrafter54) {
    MixRecipe& r = Recipe(1, 7, 0, 0, 1234);
    Material(r, 0, 0, 12);
    Material(r, 1, 0, 14);
    // Only item 12 is in the bag, so the second material, 14, finds nothing. The item stays there
    // for crafter 54 below, whose request therefore has its first slot filled and its second
    // empty.
    Bag(0, Item(12), 0, 0);
    Pick(7, 0, 0, 1234);
    EXPECT_EQ(Confirm(1000), "text 412");
    // Crafter 54 on another tile has no category rule either: it sends with the slot empty.
    MixRecipe& r54 = Recipe(2, 54, 1, 1, 1235);
    Material(r54, 0, 0, 12);
    Material(r54, 1, 0, 14);
    Pick(54, 1, 1, 1235);
    EXPECT_EQ(Confirm(1000), "");
}

TEST_F(MixConfirm, ThePriceAboveTheCarriedGoldShows414) {
    Material(Recipe(1, 7, 0, 0, 1234, 5000), 0, 0, 12);
    Bag(0, Item(12), 0, 0);
    Pick(7, 0, 0, 1234);
    EXPECT_EQ(Confirm(4999), "text 414");
    // Negative gold has to count as less than the price. Compared as unsigned, -1 would become
    // 4294967295 and pass.
    EXPECT_EQ(Confirm(-1), "text 414");
    // Gold equal to the price is enough. The recipe is not picked again, so this also shows that a
    // refusal leaves the selection and the gathered materials in place.
    EXPECT_EQ(Confirm(5000), "");
}

// The layout is a 12-byte header, eight item slots of 8 bytes from offset 12, eight bag-slot bytes
// from 76 and the NPC id from 84: 12 + 64 + 8 + 4 = 88.
TEST_F(MixConfirm, TheRequestByteForByte) {
    MixRecipe& r = Recipe(3, 7, 0, 0, 1234, 10);
    r.m_wMessageType = 0x0FFA;
    Material(r, 0, 0, 12);
    // A group spreads over consecutive request slots, one per item: the tool takes slot 0 and the
    // two items of group 5 take slots 1 and 2, the one on page 0 before the one on page 3.
    Material(r, 1, 1, 5);
    Group(5, 2, 13);
    // The bag-slot byte is page x 30 + row x 5 + column, with the column passed before the row.
    Bag(1, Item(12), 2, 3);                                 // slot 30 + 15 + 2 = 47
    Bag(0, Item(13), 4, 5);                                 // slot 29
    Bag(3, Item(13, {{1, 2}, {3, 4}, {0x81, 0xFE}}), 0, 0); // slot 90
    // Four different bytes make the byte order visible: the id ends the packet as 4, 3, 2, 1,
    // lowest byte first.
    g_nLastClickedNpcId = 0x01020304;
    Pick(7, 0, 0, 1234);
    Sent();
    ASSERT_EQ(Mix().OnConfirm(m_pPanel, Bags(), 10), 1);
    const std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint8_t> vExpected(88, 0);
    // Starts with the size, 88, and has the message type 0x0FFA at offset 4 as FA 0F. Bytes 2 and
    // 3 stay zero because the received ones are blanked before comparing.
    const uint8_t abyHeader[] = {88, 0, 0, 0, 0xFA, 0x0F, 0xE1, 0x10};
    std::memcpy(vExpected.data(), abyHeader, sizeof(abyHeader));
    // A slot is the item code in two bytes, low byte first, then three pairs of effect code and
    // value. The values 0x81 and 0xFE show that bytes above 127 arrive unchanged.
    const uint8_t abySlots[] = {12, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 13, 0, 1, 2, 3, 4, 0x81, 0xFE};
    std::memcpy(vExpected.data() + 12, abySlots, sizeof(abySlots));
    // 255 marks a request slot without a bag item. Three slots are used, so five such bytes follow
    // before the NPC id.
    const uint8_t abyBagSlots[] = {47, 29, 90, 255, 255, 255, 255, 255, 4, 3, 2, 1};
    std::memcpy(vExpected.data() + 76, abyBagSlots, sizeof(abyBagSlots));
    std::vector<uint8_t> vGot = v[0];
    // These bytes differ from one send to the next, so they are zeroed to let the remaining ones
    // be compared as a whole.
    vGot[2] = vGot[3] = 0;                             // the sender's scramble key and check
    std::fill(vGot.begin() + 8, vGot.begin() + 12, 0); // its time stamp
    EXPECT_EQ(vGot, vExpected);
    // The window keeps its state: a second confirmation sends the same request.
    ASSERT_EQ(Mix().OnConfirm(m_pPanel, Bags(), 10), 1);
    std::vector<uint8_t> vAgain = Sent().at(0);
    vAgain[2] = vAgain[3] = 0;
    std::fill(vAgain.begin() + 8, vAgain.begin() + 12, 0);
    EXPECT_EQ(vAgain, vExpected);
}

// ---- the crafters' category rules ----

struct Def {
    int16_t nCode = 0;
    // The cases treat the last decimal digit as the class: 19 and 29 both count as class 9, 16 as
    // class 6.
    int16_t nClass = 0;
    // One bit for each equipment slot: 4 is bit 2 and lies within slots 0 to 5, 64 is bit 6 and
    // lies outside.
    int32_t nSlotMask = 0;
    const char* szName = "";
    // Zero here or in the next field means that the effect is not written at all, not that it is
    // written with value 0.
    int16_t nEffect18 = 0;
    int16_t nAbility112 = 0;
};

struct RuleCase {
    const char* szName;
    // The category key: a is the crafter, b and c its tile. The same crafter can have a rule on
    // one tile and none on another.
    int32_t a, b, c;
    std::vector<ItemSlot> vItems; // the materials, each a by-item one, gathered from the bag
    std::vector<Def> vDefs;
    std::string strExpected; // "" sent
    // Bag-slot bytes written over the gathered request before confirming (index, byte).
    std::vector<std::pair<int, uint8_t>> vOverwrite = {};
};

class CategoryRule : public MixConfirm, public testing::WithParamInterface<RuleCase> {};

// Writes the case's definitions, builds a recipe from its items, picks it, applies the overwrites
// and confirms, so the rule is reached through the same path as in the window.
TEST_P(CategoryRule, DecidesTheRequest) {
    const RuleCase& c = GetParam();
    for (const Def& d : c.vDefs) {
        ItemDef& r = g_aItemDefs[d.nCode];
        // Cleared first, so that a field the case leaves out is zero and not a remnant of the
        // previous definition.
        r = ItemDef{};
        r.m_nItemClass = d.nClass;
        r.m_nSlotMask = d.nSlotMask;
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", d.szName);
        // Effects are packed from the front: with only ability 112 set it lands in entry 0, with
        // both set it lands in entry 1.
        int e = 0;
        if (d.nEffect18 != 0) {
            r.m_aEffects[e++] = {18, d.nEffect18};
        }
        if (d.nAbility112 != 0) {
            r.m_aEffects[e++] = {112, d.nAbility112};
        }
    }
    MixRecipe& r = Recipe(1, c.a, c.b, c.c, 1234);
    for (size_t j = 0; j < c.vItems.size(); ++j) {
        Material(r, int(j), 0, c.vItems[j].m_nItemCode);
        // Item j goes on page j at column 1, row 1, giving bag slots 6, 36 and 66. One page per
        // item keeps them apart, which limits a case to four items.
        Bag(int32_t(j), c.vItems[j], 1, 1);
    }
    Pick(c.a, c.b, c.c, 1234);
    for (const auto& [nIndex, by] : c.vOverwrite) {
        // Must follow Pick, which fills these bytes. The item code in the request slot is left as
        // gathered, so only the bag-slot byte says that the item is gone.
        Mix().m_Request.m_abyBagSlot[nIndex] = by;
    }
    // No gold is needed, as these recipes are made without a price; a refusal therefore cannot
    // come from the gold check.
    EXPECT_EQ(Confirm(0), c.strExpected);
}

ItemSlot Refined(int16_t nCode, uint8_t byValue) {
    return Item(nCode, {{43, byValue}});
}
constexpr uint8_t kRefine9 = 9;
// The stored byte is not the level itself here: 15 is held as 250 and 14 as 246, while 9 is plain
// 9. The pair 15 and 14 tests both sides of the second item's limit.
constexpr uint8_t kRefine15 = 250;
constexpr uint8_t kRefine14 = 246;

// The text tells which rule refused. Crafters 54 and 67 answer 274 throughout; 55 uses 274 for S,
// 359 for stage three and 262 for names; 56 uses 273 for the first item's class, 275 for the
// second's and 276 when masks or effect 18 do not fit. For example, masks 4 and 8 with classes 19
// and 17 give 276. For crafter 67, 1902 goes with 2551 but not with 2491, and 1235 needs 1222 and
// the stone 542.
const RuleCase kRules[] = {
    // Crafter 54 on (19, 13): the first item, when there is one, outside S; the second one present.
    {"Crafter54Passes", 54, 19, 13, {Item(3000), Item(3001)}, {}, ""},
    {"Crafter54FirstInS", 54, 19, 13, {Item(1901), Item(3001)}, {}, "text 274"},
    {"Crafter54WithoutAFirstItem", 54, 19, 13, {Item(3000), Item(3001)}, {}, "", {{0, 255}}},
    {"Crafter54WithoutASecondItem", 54, 19, 13, {Item(3000), Item(3001)}, {}, "text 274", {{1, 255}}},
    // A byte outside the 120 bag slots holds no item (and reaches no grid beyond the four pages).
    {"Crafter54ABagSlotBeyondThePages", 54, 19, 13, {Item(3000), Item(3001)}, {}, "", {{0, 200}}},
    {"Crafter54SecondBeyondThePages", 54, 19, 13, {Item(3000), Item(3001)}, {}, "text 274", {{1, 120}}},
    // Crafter 55: no S, no stage 3, the same names.
    {"Crafter55Passes",
     55,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .szName = "Ring"}, {.nCode = 3001, .szName = "Ring"}},
     ""},
    {"Crafter55OtherNames",
     55,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .szName = "Ring"}, {.nCode = 3001, .szName = "Band"}},
     "text 262"},
    {"Crafter55SecondInS", 55, 1, 1, {Item(3000), Item(1234)}, {}, "text 274"},
    {"Crafter55StageThree",
     55,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .szName = "Ring"}, {.nCode = 3001, .szName = "Ring", .nAbility112 = 3}},
     "text 359"},
    {"Crafter55SecondBeyondThePages",
     55,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .szName = "Ring"}, {.nCode = 3001, .szName = "Ring"}},
     "text 262",
     {{1, 130}}},
    // Crafter 56: a class-9 first item on slots 0..5, a fitting second one of the same effect 18 and mask.
    {"Crafter56Passes",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4, .nEffect18 = 2},
      {.nCode = 3001, .nClass = 16, .nSlotMask = 4, .nEffect18 = 2}},
     ""},
    {"Crafter56FirstNotClass9",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 18, .nSlotMask = 4}, {.nCode = 3001, .nClass = 17, .nSlotMask = 4}},
     "text 273"},
    {"Crafter56FirstOffSlots0To5",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 64}, {.nCode = 3001, .nClass = 17, .nSlotMask = 64}},
     "text 276"},
    {"Crafter56SecondClass9",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4}, {.nCode = 3001, .nClass = 29, .nSlotMask = 4}},
     "text 275"},
    {"Crafter56SecondClass6WithEffect18One",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4, .nEffect18 = 1},
      {.nCode = 3001, .nClass = 16, .nSlotMask = 4, .nEffect18 = 1}},
     "text 275"},
    {"Crafter56SecondClass0",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4}, {.nCode = 3001, .nClass = 0, .nSlotMask = 4}},
     "text 275"},
    {"Crafter56OtherEffect18",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4, .nEffect18 = 2},
      {.nCode = 3001, .nClass = 17, .nSlotMask = 4, .nEffect18 = 3}},
     "text 276"},
    {"Crafter56OtherSlotMask",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4}, {.nCode = 3001, .nClass = 17, .nSlotMask = 8}},
     "text 276"},
    {"Crafter56WithoutAFirstItem",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4}, {.nCode = 3001, .nClass = 17, .nSlotMask = 4}},
     "text 273",
     {{0, 250}}},
    {"Crafter56WithoutASecondItem",
     56,
     1,
     1,
     {Item(3000), Item(3001)},
     {{.nCode = 3000, .nClass = 19, .nSlotMask = 4}, {.nCode = 3001, .nClass = 17, .nSlotMask = 4}},
     "text 275",
     {{1, 250}}},
    // Crafter 67 on (25, 13): free first items, or a refined S item with its partner and the third stone.
    {"Crafter67FreeFirstItem", 67, 25, 13, {Item(5120)}, {}, ""},
    {"Crafter67S1901", 67, 25, 13, {Refined(1901, kRefine9), Refined(2492, kRefine15), Item(772)}, {}, ""},
    {"Crafter67S1902TakesTheSecondRange",
     67,
     25,
     13,
     {Refined(1902, kRefine9), Refined(2551, kRefine15), Item(772)},
     {},
     ""},
    {"Crafter67S1902RefusesTheFirstRange",
     67,
     25,
     13,
     {Refined(1902, kRefine9), Refined(2491, kRefine15), Item(772)},
     {},
     "text 274"},
    {"Crafter67S1910", 67, 25, 13, {Refined(1910, kRefine9), Refined(2938, kRefine15), Item(772)}, {}, ""},
    {"Crafter67S1235OneToOne", 67, 25, 13, {Refined(1235, kRefine9), Refined(1222, kRefine15), Item(542)}, {}, ""},
    {"Crafter67S1235WrongPartner",
     67,
     25,
     13,
     {Refined(1235, kRefine9), Refined(1221, kRefine15), Item(542)},
     {},
     "text 274"},
    {"Crafter67S1235WrongStone",
     67,
     25,
     13,
     {Refined(1235, kRefine9), Refined(1222, kRefine15), Item(772)},
     {},
     "text 274"},
    {"Crafter67S1714", 67, 25, 13, {Refined(1714, kRefine9), Refined(1711, kRefine15), Item(772)}, {}, ""},
    {"Crafter67FirstRefine8", 67, 25, 13, {Refined(1901, 8), Refined(2492, kRefine15), Item(772)}, {}, "text 274"},
    {"Crafter67SecondRefine14",
     67,
     25,
     13,
     {Refined(1901, kRefine9), Refined(2492, kRefine14), Item(772)},
     {},
     "text 274"},
    {"Crafter67OtherFirstItem", 67, 25, 13, {Item(3000), Item(3001), Item(772)}, {}, "text 274"},
    {"Crafter67WithoutAThirdItem",
     67,
     25,
     13,
     {Refined(1901, kRefine9), Refined(2492, kRefine15), Item(772)},
     {},
     "text 274",
     {{2, 200}}},
    // The same crafter on another tile has no rule.
    {"Crafter67ElsewhereHasNoRule", 67, 13, 13, {Item(3000), Item(3001)}, {}, ""},
};
// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CategoryRule, testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
