// The Mercenary, Skills, Quests and Shop pages and the aura and gear panels as the labels, buttons and
// grids a redraw leaves, for the cases where the pages decide something.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_pages.h"
#include "mercenaries/mercenary_pages_support.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/item_defs.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"

namespace {

using mercpages::MercenaryPagesTest;
using mercpages::ShownButton;
using mercpages::ShownLabel;

// The first four are text colours that labels are compared with; kBarGreen is the fill of progress
// bars and is looked up among the colour panels.
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kGrey = 0xFFA89F92;
constexpr uint32_t kBarGreen = 0xFF5E9A3C;

// 20 render pixels a byte, so that a short name overruns 164 units and not 454.
int32_t WideMeasurer(const char*, int32_t nByteCount) {
    // Counts bytes and ignores the characters, so the result does not depend on a font.
    // ScaleMercenaryX(1) converts the width to the window's current scale.
    return int32_t(float(nByteCount) * 20.0f * ScaleMercenaryX(1));
}

// Adds lookups that go to the window's kit directly, for positions and widths that ShownLabel and
// ShownButton are not compared by.
class MercenaryPageTest : public MercenaryPagesTest {
protected:
    // The text measurer is shared by the whole program, so it is reset here; otherwise a test that
    // sets WideMeasurer would change the text widths of the tests after it.
    void TearDown() override {
        SetMercenaryTextMeasurer(nullptr);
        MercenaryPagesTest::TearDown();
    }
    // The labels whose text is exactly this one, in drawing order.
    static std::vector<int> LabelIndices(const std::string& str) {
        std::vector<int> v;
        // Stops at the used count, so labels of the kit that the last redraw did not use are not
        // matched.
        for (int i = 0; i < g_MercenaryKit.m_nLabelsUsed; ++i) {
            if (str == g_MercenaryKit.m_apLabels[i]->GetText()) {
                v.push_back(i);
            }
        }
        return v;
    }
    // The widths, in design units, of the shown colour panels of that colour.
    static std::vector<float> PanelWidths(uint32_t dwColour) {
        std::vector<float> v;
        for (int i = 0; i < g_MercenaryKit.m_nPanelsUsed; ++i) {
            const SPanel* p = g_MercenaryKit.m_apPanels[i];
            if (p->m_Sprite.m_dwColor == dwColour) {
                // Dividing by the scale gives back the design units, so tests can compare with the
                // layout's own numbers.
                v.push_back(p->m_fWidth / ScaleMercenaryX(1));
            }
        }
        return v;
    }
};

TEST_F(MercenaryPageTest, TheNameLineIs454WideAnd164WithRenamingAndALongNameIsCut) {
    // Set before the window is shown, because the cut is made while the labels are placed.
    SetMercenaryTextMeasurer(WideMeasurer);
    MercenaryListMessage m = State();
    std::strcpy(m.m_block.m_aszNames[0], "Stonewal");
    Show(m);
    std::vector<int> v = LabelIndices("Stonewal");
    ASSERT_EQ(v.size(), 2u); // the list row and the name line
    // Labels are in drawing order, so the second match is the name line and the first is the list
    // row.
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_apLabels[v[1]]->m_fWidth / ScaleMercenaryX(1), 454.0f);
    Settings(kMercenaryOptionRenaming);
    RedrawMercenaryWindow();
    v = LabelIndices("Stonewal");
    // The full name is left in one label only, the list row, because the name line now holds the
    // shortened text.
    ASSERT_EQ(v.size(), 1u);
    bool bCut = false;
    for (const ShownLabel& r : Labels()) {
        // The size check comes first because size() - 2 would wrap around for a shorter text and
        // compare would throw.
        bCut = bCut || (r.strText.size() > 2 && r.strText.compare(r.strText.size() - 2, 2, "..") == 0 &&
                        r.strText.rfind("Stone", 0) == 0);
    }
    EXPECT_TRUE(bCut);
}

// Mercenary 2 is not hired in State(). The page still names it, but shows dashes for its values,
// draws no experience bar and gives the contract hint in place of the gear hint.
TEST_F(MercenaryPageTest, ANotHiredMercenaryShowsDashesDisabledButtonsAndTheContractHint) {
    Show(State(), 0, 2);
    EXPECT_EQ(Label("Dawn the Holy Caster"), (ShownLabel{"Dawn the Holy Caster", kGold}));
    // Level, contract, experience, HP, attack and defence read "-".
    int nDashes = 0;
    for (const ShownLabel& r : Labels()) {
        nDashes += r.strText == "-" ? 1 : 0;
    }
    EXPECT_EQ(nDashes, 6);
    EXPECT_TRUE(PanelWidths(kBarGreen).empty());
    // The buttons are still drawn, so the test expects to find them and checks that they are
    // disabled.
    for (const char* sz : {"Send out", "Healing potion", "Revive scroll", "EXP potion (S)", "EXP potion (L)",
                           "Link to chat", "Dismiss"}) {
        EXPECT_FALSE(Button(sz).bEnabled) << sz;
    }
    EXPECT_TRUE(HasLabelStartingWith("Needs a contract book"));
    EXPECT_FALSE(HasLabelStartingWith("Click an empty slot"));
}

// One state of mercenary 0 and the buttons expected in the first row. nFallenSeconds is added to
// the test's current time of 1000, so 0 means that it stands.
struct MercenaryPageCase {
    const char* szName;
    int32_t nFallenSeconds; // mercenary 0, rented at level 10
    bool bOut;
    int32_t nOptionBits;
    bool bLockSet;
    std::vector<ShownButton> vFirstRow;
};

// Found by the test framework through the argument's type; a failure then names the case instead
// of dumping its bytes.
void PrintTo(const MercenaryPageCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Send out needs a mercenary that stands and is not out, Recall and the healing potion need one
// that is out, and the revive scroll needs a fallen one. A button that does not apply keeps its
// text but gets kind 0, so it carries no command. Out and fallen can hold at once, and then
// Recall, the healing potion and the revive scroll are all enabled.
const MercenaryPageCase kMercenaryPageCases[] = {
    {"ReadyToSendOut",
     0,
     false,
     0,
     false,
     {{"Send out", 2, 0, 0, true, false},
      {"Healing potion", 0, 0, 0, false, false},
      {"Revive scroll", 0, 0, 0, false, false}}},
    {"OutCanRecallAndHeal",
     0,
     true,
     0,
     false,
     {{"Recall", 3, 0, 0, true, true},
      {"Healing potion", 4, 0, 0, true, false},
      {"Revive scroll", 0, 0, 0, false, false}}},
    {"FallenAndOutStillRecalls",
     90,
     true,
     0,
     false,
     {{"Recall", 3, 0, 0, true, true},
      {"Healing potion", 4, 0, 0, true, false},
      {"Revive scroll", 5, 0, 0, true, false}}},
    {"FallenNotOutCannotBeSentOut",
     90,
     false,
     0,
     false,
     {{"Send out", 0, 0, 0, false, false},
      {"Healing potion", 0, 0, 0, false, false},
      {"Revive scroll", 5, 0, 0, true, false}}},
    {"FallenWithGoldServicesOffersAGoldRevive",
     90,
     false,
     kMercenaryOptionGoldServices,
     false,
     {{"Send out", 0, 0, 0, false, false},
      {"Healing potion", 0, 0, 0, false, false},
      {"Revive scroll", 5, 0, 0, true, false},
      {"Revive 1500 gold", 102, 0, 0, true, false}}},
    {"GoldReviveWaitsForTheLock",
     90,
     false,
     kMercenaryOptionGoldServices,
     true,
     {{"Send out", 0, 0, 0, false, false},
      {"Healing potion", 0, 0, 0, false, false},
      {"Revive scroll", 5, 0, 0, true, false},
      {"Revive 1500 gold", 0, 0, 0, false, false}}},
    {"NoGoldReviveWhileStanding",
     0,
     false,
     kMercenaryOptionGoldServices,
     false,
     {{"Send out", 2, 0, 0, true, false},
      {"Healing potion", 0, 0, 0, false, false},
      {"Revive scroll", 0, 0, 0, false, false}}},
};

class MercenaryPageButtonsTest : public MercenaryPageTest, public testing::WithParamInterface<MercenaryPageCase> {};

TEST_P(MercenaryPageButtonsTest, TheFirstButtonRowFollowsTheState) {
    const MercenaryPageCase& c = GetParam();
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[0].m_nFallenUntil = int32_t(1000 + c.nFallenSeconds);
    if (c.bOut) {
        // Uses the second out slot, so the page has to find the mercenary there and cannot rely on
        // the first slot alone.
        m.m_aOutSlots[1] = MercenaryOutSlot{1, 0, 100, {}};
    }
    Receive(m);
    // The last two numbers are the base price of a gold revive and the price per level: 1000 + 50
    // * 10 gives the 1500 on the button.
    Settings(c.nOptionBits, 0, 1000, 50);
    if (c.bLockSet) {
        // Stands for an action still waiting for its answer. The gold revive then keeps its place
        // and text but is disabled, while the revive scroll stays enabled.
        SetGearActionBusy();
    }
    Show(m);
    std::vector<ShownButton> v = Buttons();
    // The six list rows come first; then the first row.
    ASSERT_GE(v.size(), 6 + c.vFirstRow.size());
    // Skips the list rows and takes as many buttons as the case names, so the order within the row
    // is checked too. The assertion above keeps the range inside the vector.
    EXPECT_EQ(std::vector<ShownButton>(v.begin() + 6, v.begin() + 6 + long(c.vFirstRow.size())), c.vFirstRow);
    // The second row carries the potion size in value and the mercenary in value2.
    EXPECT_EQ(Button("EXP potion (S)"), (ShownButton{"EXP potion (S)", 6, 0, 0, true, false}));
    // The second row is expected to be the same in all cases, so being out, fallen or locked must
    // not disable it.
    EXPECT_EQ(Button("EXP potion (L)"), (ShownButton{"EXP potion (L)", 6, 1, 0, true, false}));
    EXPECT_EQ(Button("Link to chat"), (ShownButton{"Link to chat", 28, 0, 0, true, false}));
}

INSTANTIATE_TEST_SUITE_P(States, MercenaryPageButtonsTest, testing::ValuesIn(kMercenaryPageCases),
                         [](const testing::TestParamInfo<MercenaryPageCase>& r) {
                             // The framework accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so szName must keep to that.
                             return std::string(r.param.szName);
                         });

TEST_F(MercenaryPageTest, ThePotionButtonsOfAnotherMercenaryCarryItInValue2) {
    MercenaryListMessage m = State();
    // In an entry the first number is the contract, 1 for rented and 2 for permanent, the third is
    // the level, and the last is the time until which the mercenary is fallen.
    m.m_block.m_aEntries[4] = MercenaryEntry{1, 0, 7, {0, 0, 0, 0}, 0, 100000, 0};
    Show(m, 0, 4);
    EXPECT_EQ(Button("EXP potion (L)"), (ShownButton{"EXP potion (L)", 6, 1, 4, true, false}));
    // The buttons differ in where they carry the mercenary: Send out has it in value, while the
    // potions use value for the size and value2 for the mercenary.
    EXPECT_EQ(Button("Send out"), (ShownButton{"Send out", 2, 4, 0, true, false}));
}

TEST_F(MercenaryPageTest, TheLevelRowUsesTheServerCapTextOnlyWithItsOption) {
    // The expected cap of 45 counts the stored 49 as level 50.
    m_pManager->m_OwnCharacter.m_nLevel = 49; // cap 50 - 5
    MercenaryListMessage m = State();
    Show(m);
    EXPECT_TRUE(HasLabel("10 / 45 (cap: your level - 5)"));
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4088, 0, kMercenaryUpdate4088Bytes);
    // The option bits stand at byte 20 of the message. The test sends them as the server does, so
    // the handler has to pass them on to the page.
    SetMsgU32(v.data(), 20, kMercenaryOptionServerLevelCap);
    m_pField->OnReceiveMercenaryUpdate4088(v.data());
    RedrawMercenaryWindow();
    EXPECT_TRUE(HasLabelStartingWith("10 / "));
    // The value is cut at 56 bytes.
    EXPECT_TRUE(HasLabel("10 / 45 (limit: your current level, +400 for a ascendant"));
    // The two texts exclude each other: with the option the server's limit is shown in place of
    // the normal cap, not next to it.
    EXPECT_FALSE(HasLabelStartingWith("10 / 45 (cap"));
}

// A quarter of the needed experience fills a quarter of the 454 units, 113.5. Three times the need
// must not draw the bar past its frame, so it stays at 454. Comparing whole vectors also checks
// that there is just one such bar.
TEST_F(MercenaryPageTest, TheExperienceBarIsDrawnFullWhenTheExperienceExceedsTheNeed) {
    MercenaryListMessage m = State();
    const auto dwNeeded = uint32_t(GetMercenaryExpNeeded(0, 10));
    m.m_block.m_aEntries[0].m_dwExp = dwNeeded / 4;
    Show(m);
    EXPECT_EQ(PanelWidths(kBarGreen), std::vector<float>{454.0f / 4});
    m.m_block.m_aEntries[0].m_dwExp = dwNeeded * 3;
    Show(m);
    EXPECT_EQ(PanelWidths(kBarGreen), std::vector<float>{454.0f});
}

// Aura panel.

struct AuraCase {
    const char* szName;
    int32_t nMercenary;
    int32_t nLevel; // 0: not hired
    std::string strTitle;
    std::string strEffect;
};

void PrintTo(const AuraCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The tier rises by one with every full ten levels, starting at tier 1. The defense aura shows it:
// level 10 gives 5.0, level 45 gives 8.0 and level 100 gives 14.0. Levels 9 and 10 check both
// sides of a step, and a mercenary that is not hired counts as tier 1.
const AuraCase kAuraCases[] = {
    {"IronwallAt45", 0, 45, "Aura: Defense Aura", "Defense +8.0%"},
    {"IronwallAt100", 0, 100, "Aura: Defense Aura", "Defense +14.0%"},
    {"HunterAt9IsTierOne", 1, 9, "Aura: Hunter Aura", "Attack +2.8%"},
    {"RegenUsesItsOwnRule", 2, 100, "Aura: Regen Aura", "Restores 2.7% max HP every 5 s"},
    {"RegenNotHiredIsTierOne", 2, 0, "Aura: Regen Aura", "Restores 0.7% max HP every 5 s"},
    {"BannerAt10IsTierTwo", 3, 10, "Aura: Banner Aura", "Attack and defense +3.2% each"},
    {"HawkeyeAt99", 4, 99, "Aura: Hawkeye Aura", "Attack +11.5%"},
    {"LongnightAt100", 5, 100, "Aura: Arcane Aura", "Attack +7.0%, Restores 1.4% max HP every 5 s"},
    {"LongnightNotHired", 5, 0, "Aura: Arcane Aura", "Attack +2.0%, Restores 0.4% max HP every 5 s"},
};

class MercenaryAuraTest : public MercenaryPageTest, public testing::WithParamInterface<AuraCase> {};

// Checks the effect twice, as the text the function returns and as the lines the panel draws,
// since the panel wraps it.
TEST_P(MercenaryAuraTest, TheAuraShowsItsValueAtTheTier) {
    const AuraCase& c = GetParam();
    MercenaryListMessage m = State();
    // A zeroed entry is a mercenary without a contract; the others are permanent.
    m.m_block.m_aEntries[c.nMercenary] =
        c.nLevel > 0 ? MercenaryEntry{2, 0, uint16_t(c.nLevel), {0, 0, 0, 0}, 0, 0, 0} : MercenaryEntry{};
    Receive(m);
    Settings(kMercenaryOptionAuraPanel);
    Show(m, 0, c.nMercenary);
    EXPECT_EQ(GetMercenaryAuraEffectText(c.nMercenary), c.strEffect);
    EXPECT_EQ(Label(c.strTitle), (ShownLabel{c.strTitle, kGold}));
    // The wrapped effect's lines put together give the effect text.
    std::string strShown;
    // Turns true at the title. The green labels that follow it belong to the effect, and the first
    // label of another colour ends it.
    bool bIn = false;
    for (const ShownLabel& r : Labels()) {
        if (r.strText == c.strTitle) {
            bIn = true;
        } else if (bIn && r.dwColour == kGreen) {
            // Wrapping drops the space at a line break, so it is put back between the pieces.
            strShown += (strShown.empty() ? "" : " ") + r.strText;
        } else if (bIn) {
            // Needed because a green label further down the page would otherwise be added to the
            // effect.
            break;
        }
    }
    EXPECT_EQ(strShown, c.strEffect);
    EXPECT_TRUE(HasLabelStartingWith("Applies to you and teammates"));
}

INSTANTIATE_TEST_SUITE_P(Auras, MercenaryAuraTest, testing::ValuesIn(kAuraCases),
                         [](const testing::TestParamInfo<AuraCase>& r) { return std::string(r.param.szName); });

// Checks three states in turn: no settings received, settings with another option, and settings
// with the aura option. The second shows that it is the option that counts and not the arrival of
// settings.
TEST_F(MercenaryPageTest, TheAuraPanelIsEmptyWithoutItsOptionOrBeforeTheSettings) {
    Show(State());
    EXPECT_FALSE(HasLabelStartingWith("Aura: "));
    Settings(kMercenaryOptionGoldServices);
    RedrawMercenaryWindow();
    EXPECT_FALSE(HasLabelStartingWith("Aura: "));
    Settings(kMercenaryOptionAuraPanel);
    RedrawMercenaryWindow();
    EXPECT_TRUE(HasLabel("Aura: Defense Aura"));
}

// The aura value is put in as text, so %s is the right conversion. The text with %d is refused and
// the built-in one is used, while the changed wording with %s is kept and gives "Strike". A wrong
// conversion would otherwise make the formatting read its argument as another type.
TEST_F(MercenaryPageTest, AuraEffectTextsWithAWrongConversionFallBackToTheirDefaults) {
    SetText(4873, "Defense +%d%%");
    SetText(4874, "Strike +%s%%");
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[5] = MercenaryEntry{2, 0, 100, {0, 0, 0, 0}, 0, 0, 0};
    Receive(m);
    EXPECT_EQ(GetMercenaryAuraEffectText(0), "Defense +5.0%");
    EXPECT_EQ(GetMercenaryAuraEffectText(5), "Strike +7.0%, Restores 1.4% max HP every 5 s");
}

// Gear panel.

class MercenaryGearTest : public MercenaryPageTest {
protected:
    static SGridControl* Grid(int32_t s) { return g_MercenaryWindowControls.m_apGearGrids[s]; }
    // Looks for an item whose own origin is the top left cell and returns its code; 0 means that
    // the grid is empty.
    static int32_t GridItemCode(int32_t s) {
        SGridControlItem* p = Grid(s)->PickItemWithOrigin(0, 0);
        return p != nullptr && p->GetItem() != nullptr ? p->GetItem()->m_nItemCode : 0;
    }
    // Fills everything behind the two bytes of the code with one value. Two items with the same
    // code and another byEffect therefore differ only in their effect bytes, which a comparison by
    // code alone would miss.
    static ItemSlot Item(int32_t nCode, uint8_t byEffect) {
        ItemSlot r{};
        r.m_nItemCode = int16_t(nCode);
        std::memset(reinterpret_cast<uint8_t*>(&r) + 2, byEffect, sizeof(r) - 2);
        return r;
    }
};

// A grid is rebuilt only when its item changed, and a change in the effect bytes is enough. The
// test puts an extra item at cell (1, 1) of two grids: a rebuild clears it, and a grid that is
// left alone keeps it.
TEST_F(MercenaryGearTest, AChangedItemRebuildsItsGridInTheSameRedrawAndAnUnchangedOneIsLeft) {
    MercenaryListMessage m = State();
    m.m_block.m_aGear[0][0] = Item(7782, 1);
    m.m_block.m_aGear[0][2] = Item(7780, 1);
    Show(m);
    EXPECT_EQ(GridItemCode(0), 7782);
    EXPECT_EQ(GridItemCode(2), 7780);
    EXPECT_EQ(GridItemCode(1), 0);
    // Grids of a hired mercenary are visible even when their slot is empty.
    for (int32_t s = 0; s < kMercenaryGearSlots; ++s) {
        EXPECT_EQ(Grid(s)->IsVisible(), 1) << s;
    }
    // A mark in the helmet grid shows whether the next redraw cleared it.
    Grid(0)->AddItem(&m.m_block.m_aGear[0][0], 1, 1);
    ASSERT_NE(Grid(0)->PickItemWithOrigin(1, 1), nullptr);
    // Marks the weapon grid as well, so the same redraw shows both results: the helmet's mark
    // stays and the weapon's is gone.
    Grid(2)->AddItem(&m.m_block.m_aGear[0][2], 1, 1);
    // The weapon's effect bytes change, the helmet stays.
    m.m_block.m_aGear[0][2] = Item(7780, 2);
    Show(m);
    EXPECT_NE(Grid(0)->PickItemWithOrigin(1, 1), nullptr);
    EXPECT_EQ(Grid(2)->PickItemWithOrigin(1, 1), nullptr);
    EXPECT_EQ(GridItemCode(2), 7780);
    // Taken off: the grid empties.
    m.m_block.m_aGear[0][2] = ItemSlot{};
    Show(m);
    EXPECT_EQ(GridItemCode(2), 0);
}

TEST_F(MercenaryGearTest, SlotsStandInColumnsWeaponShieldArmorHelmetWithTheWornNames) {
    // GetItemDef gives access to the shared item table, so the entry is copied here and put back
    // after the draw. The labels keep their text, and restoring before the checks means that a
    // failed assertion cannot leave the changed name behind.
    const ItemDef saved = GetItemDef(7783);
    std::strcpy(GetItemDef(7783).m_szName, "Buckler");
    MercenaryListMessage m = State();
    m.m_block.m_aGear[0][3] = Item(7783, 0);
    Show(m);
    GetItemDef(7783) = saved;
    std::vector<std::string> v;
    // Collects the eight labels after the panel's heading, which are four pairs of a slot name and
    // the name of the worn item.
    bool bIn = false;
    for (const ShownLabel& r : Labels()) {
        if (r.strText == "Mercenary gear") {
            bIn = true;
        } else if (bIn && v.size() < 8) {
            v.push_back(r.strText);
        }
    }
    // Drawn in slot order; the columns put Weapon leftmost.
    EXPECT_EQ(v,
              (std::vector<std::string>{"Helmet", "Empty", "Armor", "Empty", "Weapon", "Empty", "Shield", "Buckler"}));
    const std::vector<int> vWeapon = LabelIndices("Weapon");
    const std::vector<int> vHelmet = LabelIndices("Helmet");
    ASSERT_EQ(vWeapon.size(), 1u);
    ASSERT_EQ(vHelmet.size(), 1u);
    // Columns are 114 units apart from 232 on, and the label's x is 44 further in. Weapon in
    // column 0 is at 276 and Helmet in column 3 at 618, so the columns do not follow the slot
    // numbers.
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_apLabels[vWeapon[0]]->m_fX / ScaleMercenaryX(1), 232.0f + 44.0f);
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_apLabels[vHelmet[0]]->m_fX / ScaleMercenaryX(1), 232.0f + 3 * 114.0f + 44.0f);
}

// Slot 1 is the armor. Choosing it changes two things in the next redraw, the colour of its name
// and the hint.
TEST_F(MercenaryGearTest, AChosenSlotTurnsGoldAndTheHintAsksForABagItem) {
    Show(State());
    EXPECT_EQ(Label("Armor"), (ShownLabel{"Armor", kGrey}));
    EXPECT_TRUE(HasLabelStartingWith("Click an empty slot, then an item in your bag."));
    g_MercenaryWindow.m_nChosenGearSlot = 1;
    RedrawMercenaryWindow();
    EXPECT_EQ(Label("Armor"), (ShownLabel{"Armor", kGold}));
    EXPECT_EQ(Label("Now click an item in your bag to wear it"),
              (ShownLabel{"Now click an item in your bag to wear it", kGreen}));
}

// Mercenary 0 is rented and mercenary 1 permanent, and both are looked at under the same settings,
// so the difference comes from the contract.
TEST_F(MercenaryGearTest, APermanentMercenaryCannotBeDismissedNorBoughtOut) {
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[1] = MercenaryEntry{2, 0, 20, {0, 0, 0, 0}, 0, 0, 0};
    Receive(m);
    // A negative buy-out price is taken per level: 1500 for each of the 10 levels gives 15,000
    // gold.
    Settings(kMercenaryOptionGoldServices, -1500);
    Show(m, 0, 0);
    EXPECT_EQ(Button("Dismiss"), (ShownButton{"Dismiss", 100, 0, 0, true, false}));
    EXPECT_EQ(Button("Buy out 15,000 gold"), (ShownButton{"Buy out 15,000 gold", 101, 0, 0, true, false}));
    SetGearActionBusy();
    RedrawMercenaryWindow();
    EXPECT_FALSE(Button("Buy out 15,000 gold").bEnabled);
    // The permanent mercenary keeps a disabled Dismiss button, while the buy-out is not drawn at
    // all. Labels and buttons are separate lists, so both are searched.
    g_MercenaryWindow.m_nSelectedMercenary = 1;
    RedrawMercenaryWindow();
    EXPECT_FALSE(Button("Dismiss").bEnabled);
    EXPECT_FALSE(HasLabelStartingWith("Buy out"));
    for (const ShownButton& r : Buttons()) {
        EXPECT_EQ(r.strText.rfind("Buy out", 0), std::string::npos);
    }
}

// The data still holds an item for mercenary 3, but without a contract it must not show. The grids
// are visible for mercenary 0 first, so the test sees them being hidden and not just never shown.
TEST_F(MercenaryGearTest, ANotHiredMercenaryShowsFourEmptySlotsNoHintAndHiddenGrids) {
    MercenaryListMessage m = State();
    m.m_block.m_aGear[3][0] = Item(7782, 1); // left from an old contract
    Show(m);
    ASSERT_EQ(Grid(0)->IsVisible(), 1);
    g_MercenaryWindow.m_nSelectedMercenary = 3;
    // A slot chosen earlier must have no effect here: the helmet's name stays grey and no hint
    // asks for a bag item.
    g_MercenaryWindow.m_nChosenGearSlot = 0;
    RedrawMercenaryWindow();
    int nEmpty = 0;
    for (const ShownLabel& r : Labels()) {
        nEmpty += r.strText == "Empty" ? 1 : 0;
    }
    EXPECT_EQ(nEmpty, 4);
    EXPECT_EQ(Label("Helmet"), (ShownLabel{"Helmet", kGrey}));
    EXPECT_FALSE(HasLabelStartingWith("Click an empty slot"));
    EXPECT_FALSE(HasLabelStartingWith("Now click an item"));
    for (int32_t s = 0; s < kMercenaryGearSlots; ++s) {
        EXPECT_EQ(Grid(s)->IsVisible(), 0) << s;
        EXPECT_EQ(GridItemCode(s), 0) << s;
    }
}

// Skills page.

TEST_F(MercenaryPageTest, ALevelZeroSkillShowsItsLevelOneTextAndASelectedUnlockButton) {
    MercenaryListMessage m = State(); // Ironwall: skill 0 at level 1, the others at 0; 500 coins
    Show(m, 1, 0);
    // Guardian Shield (skill 2) is active: its cooldown is read at level 1.
    EXPECT_TRUE(HasLabel("cooldown 45 s"));
    EXPECT_TRUE(HasLabel("Not unlocked yet"));
    EXPECT_TRUE(HasLabelStartingWith("Lv.1 after unlocking: "));
    // The skill buttons have kind 7 with the mercenary in value and the skill in value2. Unlocking
    // is drawn as selected, a normal upgrade is not.
    EXPECT_EQ(Button("Unlock 60"), (ShownButton{"Unlock 60", 7, 0, 1, true, true}));
    EXPECT_EQ(Button("Upgrade 120"), (ShownButton{"Upgrade 120", 7, 0, 0, true, false}));
    EXPECT_EQ(Button("Unlock 90"), (ShownButton{"Unlock 90", 7, 0, 2, true, true}));
    EXPECT_EQ(Button("Skill reset ticket"), (ShownButton{"Skill reset ticket", 8, 0, 0, true, false}));
    EXPECT_FALSE(HasLabelStartingWith("* This number"));
}

// Skill 0 at level 5 is finished, so its button has no command and no next level is described.
// Skills 0 and 3 together give the 9 of 20 points, the maximum being four skills of five levels.
TEST_F(MercenaryPageTest, AtLevelFiveTheButtonIsMaxLevelAndTheHighestLevelLineShows) {
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[0].m_abySkillLevels[0] = 5;
    m.m_block.m_aEntries[0].m_abySkillLevels[3] = 4;
    m.m_block.m_nCoins = 550;
    Show(m, 1, 0);
    EXPECT_EQ(Button("Max level"), (ShownButton{"Max level", 0, 0, 0, false, false}));
    EXPECT_EQ(Label("Highest level"), (ShownLabel{"Highest level", kGold}));
    EXPECT_FALSE(HasLabelStartingWith("Next Lv.6"));
    // Skill 3 at level 4 costs 600, 50 more than the coins.
    EXPECT_FALSE(Button("Upgrade 600").bEnabled);
    EXPECT_EQ(Label("50 coins short"), (ShownLabel{"50 coins short", kRed}));
    EXPECT_EQ(Label("9/20 skill points"), (ShownLabel{"9/20 skill points", kGold}));
}

// The 500 coins of State() would pay for the unlock at 60, so the buttons are disabled because of
// the missing contract. For the same reason no line may say that coins are short.
TEST_F(MercenaryPageTest, ANotHiredMercenarysSkillsHaveDisabledButtonsAndNoShortLine) {
    Show(State(), 1, 4);
    EXPECT_FALSE(Button("Unlock 60").bEnabled);
    EXPECT_FALSE(Button("Unlock 60").bSelected);
    EXPECT_FALSE(Button("Skill reset ticket").bEnabled);
    EXPECT_FALSE(HasLabelStartingWith("Lv.0"));
    for (const ShownLabel& r : Labels()) {
        // The amount stands before the words, so the text is searched anywhere in the label and
        // not at its beginning.
        EXPECT_EQ(r.strText.find("coins short"), std::string::npos);
    }
    EXPECT_EQ(Label("Fallstar"), (ShownLabel{"Fallstar", kGrey}));
}

// Mercenary 0 is out and fallen at once, and its card reads Out. Mercenary 1 is only fallen: until
// 1075 with the time at 1000 leaves 75 seconds, shown as 1:15.
TEST_F(MercenaryPageTest, SkillCardsPutOutBeforeFallen) {
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[0].m_nFallenUntil = 1075;
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 0, {}};
    m.m_block.m_aEntries[1] = MercenaryEntry{1, 0, 3, {0, 0, 0, 0}, 0, 100000, 1075};
    Show(m, 1, 0);
    EXPECT_EQ(Label("Lv.10 Out"), (ShownLabel{"Lv.10 Out", kGreen}));
    EXPECT_EQ(Label("Lv.3 Fallen 1:15"), (ShownLabel{"Lv.3 Fallen 1:15", kRed}));
    EXPECT_EQ(Label("No contract"), (ShownLabel{"No contract", kGrey}));
}

// Quests page.

TEST_F(MercenaryPageTest, QuestsUseTheBuiltInTiersUntilTheTableArrives) {
    MercenaryListMessage m = State();
    // A progress of 200 has passed one target and is halfway to the next, (200 - 100) / (300 -
    // 100) = 0.5. The bar gives each tier a third of its width, so it fills 1.5 of 3 thirds, 138
    // of 276 units.
    m.m_block.m_awQuestProgress[0] = 200; // between 100 and 300
    Show(m, 2);
    EXPECT_TRUE(HasLabel("100 kills"));
    EXPECT_TRUE(HasLabel("EXP 2,300"));
    EXPECT_EQ(Button("Claim +4 coins"), (ShownButton{"Claim +4 coins", 9, 0, 0, true, true}));
    EXPECT_TRUE(HasLabel("A full day gives 130 coins + 13,400 EXP; the boss line 210 coins per 3 days."));
    // Quest 0's bar stands at 1.5 of 3 thirds.
    EXPECT_FLOAT_EQ(PanelWidths(kBarGreen)[0], 276.0f * 1.5f / 3.0f);

    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4086, 0, kMercenaryUpdate4086Bytes);
    for (int32_t q = 0; q < 4; ++q) {
        for (int32_t t = 0; t < 3; ++t) {
            // The table starts at byte 28 and has 36 bytes a quest, three tiers of 12 bytes with
            // the target, the coins and the experience. Quest 1, tier index 2 is at 28 + 36 + 24 =
            // 88.
            const int32_t nOffset = 28 + 36 * q + 12 * t;
            SetMsgU32(v.data(), nOffset, uint32_t(50 * (t + 1)));
            SetMsgU32(v.data(), nOffset + 4, uint32_t(t + 1));
            SetMsgU32(v.data(), nOffset + 8, uint32_t(1000 * (t + 1)));
        }
    }
    m_pField->OnReceiveMercenaryUpdate4086(v.data());
    // The progress is not sent again; the same 200 is measured against the new targets 50, 100 and
    // 150. The claim adds up the coins of the three tiers, 1 + 2 + 3 = 6.
    RedrawMercenaryWindow();
    EXPECT_TRUE(HasLabel("50 kills"));
    EXPECT_FALSE(HasLabel("300 kills"));
    // 200 is past all three targets: tiers 1..3 are claimable and the bar is full.
    EXPECT_EQ(Button("Claim +6 coins"), (ShownButton{"Claim +6 coins", 9, 0, 0, true, true}));
    EXPECT_FLOAT_EQ(PanelWidths(kBarGreen)[0], 276.0f);
}

// A hostile 4086: targets and coins at the ends of their type. The sums show the largest number the texts
// hold, and the bar's position is taken wider than the targets.
TEST_F(MercenaryPageTest, AHostileQuestTableShowsBoundedSumsAndABar) {
    MercenaryListMessage m = State();
    m.m_block.m_awQuestProgress[0] = 0;
    m.m_block.m_awQuestProgress[1] = 200;
    Show(m, 2);
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4086, 0, kMercenaryUpdate4086Bytes);
    for (int32_t q = 0; q < 4; ++q) {
        for (int32_t t = 0; t < 3; ++t) {
            const int32_t nOffset = 28 + 36 * q + 12 * t;
            // Quest 0 gets three targets at the bottom of the range, so even a progress of 0
            // passes them. The others go from the smallest to the largest number, a distance that
            // does not fit in 32 signed bits.
            const int32_t nTarget = q == 0 ? INT32_MIN + t : (t == 0 ? INT32_MIN : INT32_MAX);
            SetMsgU32(v.data(), nOffset, uint32_t(nTarget));
            SetMsgU32(v.data(), nOffset + 4, uint32_t(INT32_MAX));
            SetMsgU32(v.data(), nOffset + 8, 1u);
        }
    }
    m_pField->OnReceiveMercenaryUpdate4086(v.data());
    RedrawMercenaryWindow();
    EXPECT_EQ(Button("Claim +2147483647 coins"), (ShownButton{"Claim +2147483647 coins", 9, 0, 0, true, true}));
    // Coin sums of several times INT32_MAX stop at 2147483647 instead of wrapping to a negative
    // number. The 9 EXP are three quests with three tiers of 1; the fourth quest is counted in the
    // boss line.
    EXPECT_TRUE(HasLabel("A full day gives 2147483647 coins + 9 EXP; the boss line 2147483647 coins per 3 days."));
    // Quest 1: past the first target (INT32_MIN), halfway to INT32_MAX.
    EXPECT_NEAR(PanelWidths(kBarGreen)[1], 276.0f * 1.5f / 3.0f, 0.01f);
}

// The claimed count is a raw byte of the message, and 7 is more than the three tiers. It has to
// read as finished and must not be used to look for a further tier.
TEST_F(MercenaryPageTest, AClaimedCountAboveThreeReadsAllClaimed) {
    MercenaryListMessage m = State();
    m.m_block.m_awQuestProgress[1] = 100;
    m.m_block.m_abyQuestClaimed[1] = 1;
    m.m_block.m_abyQuestClaimed[2] = 7;
    Show(m, 2);
    // Quest 1: 100 minutes reach tier 2; tier 1 claimed, tier 2 claimable.
    EXPECT_EQ(Button("Claim +18 coins"), (ShownButton{"Claim +18 coins", 9, 1, 0, true, true}));
    EXPECT_EQ(Button("All claimed"), (ShownButton{"All claimed", 0, 0, 0, false, false}));
    EXPECT_EQ(Button("In progress"), (ShownButton{"In progress", 0, 0, 0, false, false}));
    // The claimed tiers' coins turn green, the claimable one gold.
    EXPECT_EQ(Label("6 coins"), (ShownLabel{"6 coins", kGreen}));
    EXPECT_EQ(Label("18 coins"), (ShownLabel{"18 coins", kGold}));
    EXPECT_EQ(Label("36 coins"), (ShownLabel{"36 coins", kGrey}));
}

// Shop page.

TEST_F(MercenaryPageTest, TheSmallExpPotionIsFullTodayAfterTenAndTheGoldIsGrouped) {
    const uint32_t dwGold = 1234567;
    // Writes the gold at its byte position within the character, so this line depends on the
    // layout of that structure. It has to come before Show, which draws the amount.
    std::memcpy(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter) + 24, &dwGold, sizeof(dwGold));
    MercenaryListMessage m = State();
    // The first counter belongs to the small potion with 10 a day, the second to an item with 3 a
    // day: 10 bought leave 0, shown red, and 1 bought leaves 2, shown green.
    m.m_block.m_abyBoughtToday[0] = 10;
    m.m_block.m_abyBoughtToday[1] = 1;
    m.m_block.m_nCoins = 150;
    Show(m, 3);
    EXPECT_EQ(Label("1,234,567 gold"), (ShownLabel{"1,234,567 gold", kGold}));
    EXPECT_EQ(Label("Left 0/10"), (ShownLabel{"Left 0/10", kRed}));
    EXPECT_EQ(Label("Left 2/3"), (ShownLabel{"Left 2/3", kGreen}));
    // Two lines in all show that items without a daily limit get no "Left" line.
    int nLeftLines = 0;
    for (const ShownLabel& r : Labels()) {
        nLeftLines += r.strText.rfind("Left ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(nLeftLines, 2);
    const std::vector<ShownButton> v = Buttons();
    // The shop's buttons are the last six drawn, five items and the point shop. Buy carries the
    // item's position in value, so the item after the one that is full still has 3. The item that
    // is full and the one that cannot be bought have kind 0.
    std::vector<ShownButton> vShop(v.end() - 6, v.end());
    EXPECT_EQ(vShop, (std::vector<ShownButton>{{"Buy", 10, 0, 0, true, false},
                                               {"Buy", 10, 1, 0, true, false},
                                               {"Full today", 0, 0, 0, false, false},
                                               {"Buy", 10, 3, 0, true, false},
                                               {"Buy", 0, 0, 0, false, false},
                                               {"Open point shop", 25, 0, 0, true, false}}));
    EXPECT_TRUE(HasLabel("30,000 gold"));
    EXPECT_TRUE(HasLabel("200 coins"));
}

} // namespace
