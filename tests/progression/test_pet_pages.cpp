// The pet breeding pages drawn on a field scene: the empty page, the information column of an egg, a young
// pet and a downed mount, the aptitude rows and bars, the essence block, the reading pages, and the
// Reroll, Boost, Inherit and Awaken pages with their costs, chances and enabled buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/pet_fixture.h"
#include "ui/s_panel.h"

namespace {

using namespace pettest;

// Each test puts a pet, bag items and server state in place, opens the window on the field scene
// and reads back the pooled panels, texts and buttons that were drawn. After a change of pet, bag
// or state, the tests refresh or open the window again before they look at it. Clicks are checked
// through the requests the window sent, compared as whole lists, so an extra or missing request
// fails too. Look a pooled panel or text up again after a redraw instead of keeping its pointer,
// since the entry may then serve another purpose.
class PetPages : public PetWindowTest {
protected:
    // The shown pooled panel at a design position (the fixture's render size is the design size).
    SPanel* FindPanel(float fX, float fY, uint32_t dwColour) {
        // The search ends at nPanelsUsed, so pool entries left over from a fuller page do not
        // count.
        PetBreedingControls& c = GetPetBreedingControls();
        for (int i = 0; i < c.nPanelsUsed; ++i) {
            SPanel* p = c.apPanels[i];
            // The colour is part of the key because a bar's fill and its background start at the
            // same point: the egg page has both at (18, 142).
            if (p->m_fX == fX && p->m_fY == fY && p->m_Sprite.m_dwColor == dwColour && p->IsVisible() != 0) {
                return p;
            }
        }
        return nullptr;
    }
    // The same right of the information column.
    SText* FindPageText(const std::string& str) {
        PetBreedingControls& c = GetPetBreedingControls();
        for (int i = 0; i < c.nTextsUsed; ++i) {
            // Texts left of x 230 are skipped. A line such as "Awakened 0 / 3" stands both in the
            // column and on the Awaken page, in different colours, so a search by text alone could
            // return the wrong one.
            if (c.apTexts[i]->m_fX >= 230.0f && str == c.apTexts[i]->GetText()) {
                return c.apTexts[i];
            }
        }
        return nullptr;
    }
    // ASSERT_NE leaves only this helper, which keeps ColourOf from getting a null pointer; the
    // calling test runs on. The macro also requires the function to return void.
    void ExpectText(const std::string& str, uint32_t dwColour) {
        SText* p = FindText(str);
        ASSERT_NE(p, nullptr) << str << "\nshown:\n" << Joined();
        EXPECT_EQ(ColourOf(p), dwColour) << str;
    }
    // Puts one shown text on each line, so that a failed lookup prints what the window had
    // instead.
    std::string Joined() {
        std::string str;
        for (const std::string& s : ShownTexts()) {
            str += s + "\n";
        }
        return str;
    }
    // The mount is worn before the window opens, and the page is chosen last, on the open window.
    // nKind is the offset from the first mount code (19 gives a rarity 5 mount) and nPage counts
    // the tabs from 0, Overview, to 5, Awaken. A test may call this again to swap the mount.
    void ShowMount(const MountSpec& rSpec, int nKind = 0, int nPage = 0) {
        Wear(PetItem(kMountBase + nKind, MountBits(rSpec)));
        Open();
        Advance(1000);
        ChoosePage(nPage);
    }
};

// The hint has 87 characters and breaks at the space after the 44th, the one nearest its middle.
// Its two lines stand 22 apart, at 112 and 134, while an unsplit hint takes a single line at 120.
TEST_F(PetPages, WithoutAPetTheNurtureTabShowsAndTheHintSplitsNearItsMiddle) {
    Open();
    PetBreedingControls& c = GetPetBreedingControls();
    EXPECT_STREQ(c.apTabs[0]->m_Sprite.m_szText, "Nurture");
    EXPECT_EQ(c.apTabs[1]->IsVisible(), 0);
    SText* pFirst = FindText("Put a pet egg, a young pet or an adult mount");
    SText* pSecond = FindText("in the mount slot of the equipment window.");
    ASSERT_NE(pFirst, nullptr) << Joined();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FLOAT_EQ(pFirst->m_fY, 112.0f);
    EXPECT_FLOAT_EQ(pSecond->m_fY, 134.0f);
    EXPECT_EQ(pFirst->m_nAlignment, kTextAlignCentre);
    SText* pThird = FindText("Eggs and pets come from monsters, world bosses and the claw machine.");
    ASSERT_NE(pThird, nullptr);
    EXPECT_FLOAT_EQ(pThird->m_fY, 168.0f);
    EXPECT_EQ(c.nActionsUsed, 0);
    // A short text stays whole; a pet with all-zero bits is no pet.
    SetText(2838, "Wear a pet.");
    // The item code is a valid mount, so only the zero bits can bring the hint back.
    Wear(PetItem(kMountBase, 0));
    Refresh();
    ASSERT_NE(FindText("Wear a pet."), nullptr);
    EXPECT_FLOAT_EQ(FindText("Wear a pet.")->m_fY, 120.0f);
}

// EggBits takes the feedings done, the feedings needed, the steps left and the catalysts. The
// hatch center of 106% is 100 plus the 4 from two catalysts plus 2 for rarity 1.
TEST_F(PetPages, AnEggShowsItsFeedingCatalystsAndHatchCentre) {
    Wear(PetItem(kEggBase + 4, EggBits(3, 5, 0, 2))); // kind 4: rarity 1
    Bag(0, kPetFeedItem, 2);
    Bag(1, kPetAcceleratorItem, 1);
    Open();
    ExpectText("R1   Egg", kPetGrey);
    ExpectText("Fed 3 / 5", kPetWhite);
    ExpectText("Next feeding in 0 steps", kPetGreen);
    ExpectText("Catalysts 2 / 5 (+4%)", kPetBlue);
    ExpectText("Hatch center 106%", kPetWhite);
    ExpectText("Feed x2", kPetWhite);
    ExpectText("Catalyst x0", kPetGrey);
    SPanel* pFill = FindPanel(18, 142, 0xFF5E9A3C);
    ASSERT_NE(pFill, nullptr);
    // Three of five feedings fill 0.6 of the 188 wide bar, which is 112.8.
    EXPECT_NEAR(pFill->m_fWidth, 188.0f * 0.6f, 0.01f);
    EXPECT_NE(FindPanel(18, 142, 0xFF2E2822), nullptr);
    EXPECT_TRUE(IsActionEnabled("Feed"));
    // The bag holds no catalyst, so this button is off although the egg has taken only 2 of 5.
    EXPECT_FALSE(IsActionEnabled("Add catalyst"));
    EXPECT_TRUE(IsActionEnabled("Use accelerator"));
    // Steps left keep the feeding back and turn the line grey.
    Wear(PetItem(kEggBase + 4, EggBits(3, 5, 7, 2)));
    Refresh();
    ExpectText("Next feeding in 7 steps", kPetGrey);
    EXPECT_FALSE(IsActionEnabled("Feed"));
}

// The cap follows the kind's place in the list: kind 0 stops at 25, kind 2 at 45 and kind 9 at
// 100. The pet's own level stays 10 throughout, so only the cap can change the line.
TEST_F(PetPages, YoungPetLevelCapsGoByKindIndex) {
    struct {
        int nKind;
        const char* szLine;
    } const kCases[] = {{2, "Level 10 / 45"}, {9, "Level 10 / 100"}, {0, "Level 10 / 25"}};
    for (const auto& c : kCases) {
        MountSpec s;
        s.nLevel = 10;
        Wear(PetItem(kYoungBase + c.nKind, MountBits(s)));
        Open();
        Refresh();
        ExpectText(c.szLine, kPetWhite);
        ExpectText("HP 100%", kPetWhite);
        EXPECT_GE(FindAction("Let out"), 0);
    }
}

// The young-out flag turns "Let out" into "Call back", so the first must be absent, not merely
// disabled. The countdown of 42 seconds comes from the server state, not from the pet's bits.
TEST_F(PetPages, ADownedYoungPetShowsItsReturnTimeAndCannotBeLetOut) {
    MountSpec s;
    s.nHp = 0;
    Wear(PetItem(kYoungBase + 2, MountBits(s)));
    ReceiveState(kPetFlagYoungOut, {{kPetStateYoungDownSeconds, 42}});
    Open();
    ExpectText("HP 0%", kPetRed);
    ExpectText("Down. Back in 42 s.", kPetRed);
    EXPECT_FALSE(IsActionEnabled("Call back"));
    EXPECT_EQ(FindAction("Let out"), -1);
    ExpectText("Each essence raises a young pet by 1 level for sure.", kPetGrey);
}

// The bag holds essences and 60% potions, so only the zero HP can turn their buttons off. The
// server sends the cost per level: 60 x 20000 is 1200000, shown as 1200k.
TEST_F(PetPages, ADownedMountShowsTheStandUpCostAndDisablesEssencesAndPotions) {
    MountSpec s;
    s.nHp = 0;
    s.nLevel = 60;
    Bag(0, kPetEssenceItem, 5);
    Bag(1, 3316, 2);
    ReceiveState(0, {{kPetStateStandUpGold, 20000}});
    ShowMount(s);
    // The second argument allows a match on the start of the text, which leaves the maximum HP
    // open.
    SText* pHp = FindText("HP 0 / ", true);
    ASSERT_NE(pHp, nullptr);
    EXPECT_EQ(ColourOf(pHp), kPetRed);
    ExpectText("Down! Stand it up at the mount merchant (1200k gold).", kPetRed);
    EXPECT_FALSE(IsActionEnabled("Use 1"));
    EXPECT_FALSE(IsActionEnabled("Use all (max 120)"));
    EXPECT_FALSE(IsActionEnabled("60%  x2"));
    EXPECT_FALSE(IsActionEnabled("30%  x0"));
    // Stood up, the same bag enables them.
    s.nHp = 31;
    Wear(PetItem(kMountBase, MountBits(s)));
    Refresh();
    EXPECT_TRUE(IsActionEnabled("Use 1"));
    EXPECT_TRUE(IsActionEnabled("60%  x2"));
    EXPECT_FALSE(IsActionEnabled("30%  x0"));
    EXPECT_EQ(FindText("Down! ", true), nullptr);
}

// The price per level times the level gives the amount: 60 x 20917 is 1255020 and 60 x 150 is
// 9000. Neither is a multiple of 10000, so both are written out in full.
TEST_F(PetPages, StandUpCostsShowInThousandsOnlyForWholeTenThousands) {
    struct {
        int32_t nPerLevel;
        int nLevel;
        const char* szGold;
    } const kCases[] = {{20000, 60, "1200k"}, {20917, 60, "1255020"}, {150, 60, "9000"}};
    for (const auto& c : kCases) {
        MountSpec s;
        s.nHp = 0;
        s.nLevel = c.nLevel;
        ReceiveState(0, {{kPetStateStandUpGold, c.nPerLevel}});
        ShowMount(s);
        ExpectText(std::string("Down! Stand it up at the mount merchant (") + c.szGold + " gold).", kPetRed);
    }
}

// The potion is in the bag and the mount is up, so the cooldown alone holds the button back. State
// 0 ends it and removes the line as well.
TEST_F(PetPages, PotionCooldownDisablesThePotionsAndSaysHowLong) {
    Bag(3, 3315, 1);
    ReceiveState(0, {{kPetStatePotionCooldown, 12}});
    ShowMount({});
    EXPECT_FALSE(IsActionEnabled("30%  x1"));
    ExpectText("Cooldown 12 s", kPetGrey);
    ReceiveState(0, {{kPetStatePotionCooldown, 0}});
    Refresh();
    EXPECT_TRUE(IsActionEnabled("30%  x1"));
    EXPECT_EQ(FindText("Cooldown", true), nullptr);
    Advance(1000);
    ClickCaption("30%  x1");
    // The second number is the bag slot of the potion, 3, not its item code.
    EXPECT_EQ(Requests(), (std::vector<Request>{{12, 3, 0}}));
}

// A code stands for 60 + 3 x code percent, and the fill is the bar width x (percent - 60) / 93.
// Code 13 is 99%, which gives 196 x 39 / 93, about 82.2. The rows are 26 apart, so y 100, 126 and
// 152 are the first three aptitudes.
TEST_F(PetPages, AptitudeBarsFillFrom60ToFull153) {
    MountSpec s;
    s.anCodes[0] = 0;  // 60 %: no fill
    s.anCodes[1] = 31; // 153 %: full
    s.anCodes[2] = 13; // 99 %
    ShowMount(s, 19);  // rarity 5: cap code 28
    // Without caps on the Overview page the bar is 396 - 200 wide from x 302.
    EXPECT_EQ(FindPanel(302, 100, PetAptitudeColours[0]), nullptr);
    ASSERT_NE(FindPanel(302, 100, 0xFF2E2822), nullptr);
    SPanel* pFull = FindPanel(302, 126, PetAptitudeColours[1]);
    ASSERT_NE(pFull, nullptr);
    EXPECT_FLOAT_EQ(pFull->m_fWidth, 196.0f);
    SPanel* pPart = FindPanel(302, 152, PetAptitudeColours[2]);
    ASSERT_NE(pPart, nullptr);
    EXPECT_NEAR(pPart->m_fWidth, 196.0f * 39.0f / 93.0f, 0.01f);
    ExpectText("60%", kPetWhite);
    ExpectText("Legend", PetGradeColours[4]);
    ExpectText("Poor", PetGradeColours[0]);
    // The Aptitude page narrows the bars for the cap column.
    ChoosePage(1);
    // The page change draws the panels anew, so the bar is looked up again. It loses 70 of its 196
    // to the cap column, and a full aptitude still fills it whole.
    pFull = FindPanel(302, 126, PetAptitudeColours[1]);
    ASSERT_NE(pFull, nullptr);
    EXPECT_FLOAT_EQ(pFull->m_fWidth, 126.0f);
    SText* pCap = FindText("cap 144%");
    ASSERT_NE(pCap, nullptr);
    EXPECT_EQ(pCap->m_nAlignment, kTextAlignRight);
}

TEST_F(PetPages, AptitudePageShowsTheAverageAndTheCoefficient) {
    struct {
        int32_t nCoefficient;
        const char* szFormula;
    } const kCases[] = {{1000, "Ability = base x (1 + (aptitude - 100%) x 1.0)"},
                        {750, "Ability = base x (1 + (aptitude - 100%) x 0.7)"},
                        {1250, "Ability = base x (1 + (aptitude - 100%) x 1.2)"}};
    for (const auto& c : kCases) {
        std::vector<uint8_t> v = StateMessage(1, c.nCoefficient, 0);
        Dispatch(v);
        ShowMount({}, 0, 1);
        ExpectText(c.szFormula, kPetGrey);
        ExpectText("Average 99.0%   Overall Normal", kPetWhite);
    }
    // One aptitude at 102% and four at 99% add up to 498, so the average is 99.6 and the power 498
    // - 500 = -2.
    MountSpec s;
    s.anCodes[0] = 14; // 102 %: the average 99.6
    ShowMount(s, 0, 1);
    ExpectText("Average 99.6%   Overall Normal", kPetWhite);
    ExpectText("Power -2", kPetWhite);
}

// At level 120 a rarity 5 mount has a base chance of 1%, and the streak of 4 adds one point each,
// which makes 5%. This mount shows its essence count under "Great essence".
TEST_F(PetPages, EssenceChanceOfAHighLevelRareMount) {
    MountSpec s;
    s.nLevel = 120;
    Bag(0, kPetHighEssenceItem, 3);
    ReceiveState(0, {{kPetStateStreak, 4}});
    ShowMount(s, 19); // rarity 5
    ExpectText("Success chance 5% (streak bonus +4%)", kPetBlue);
    ExpectText("Great essence x3", kPetWhite);
    ExpectText("R5   Adult mount", kPetGrey);
    ExpectText("Level 120 / 120", kPetWhite);
}

// The waiting codes lie 4 apart in the state, one for each aptitude. Each is coloured against the
// mount's present code: 96% to 99% is a rise and green, 120% to 114% a fall and red.
TEST_F(PetPages, AWaitingRerollShowsTheNewCodesAndOffersKeepOrDrop) {
    MountSpec s;
    s.anCodes[0] = 12; // 96 %
    s.anCodes[1] = 20; // 120 %
    ReceiveState(kPetFlagRerollWaiting,
                 {{kPetStateRerollCodes, 13}, {kPetStateRerollCodes + 4, 18}, {kPetStateRerollCodes + 8, 13}});
    // Ten stones are at hand, so a lack of stones cannot be what turns the five Lock buttons off.
    Bag(0, kPetStoneItem, 10);
    ShowMount(s, 0, 2);
    ExpectText("99%", kPetGreen);
    ExpectText("114%", kPetRed);
    SText* pGrade = FindText("Normal");
    ASSERT_NE(pGrade, nullptr);
    EXPECT_FLOAT_EQ(pGrade->m_fX, 432.0f);
    EXPECT_EQ(ColourOf(pGrade), PetGradeColours[1]);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(IsActionEnabled("Lock", k)) << k;
    }
    EXPECT_EQ(FindAction("Reroll"), -1);
    // Keep sends 1 and Drop sends 0 in the same kind of request. No answer is delivered between
    // the clicks, so the reroll is still waiting when Drop is clicked.
    ClickCaption("Keep");
    Advance(1000);
    ClickCaption("Drop");
    EXPECT_EQ(Requests(), (std::vector<Request>{{4, 1, 0}, {4, 0, 0}}));
}

// The cost is one stone plus one for each lock. Three stones pay for a reroll with up to two
// locks; the third lock raises the cost to 4.
TEST_F(PetPages, RerollNeedsOneStoneMoreThanTheLocks) {
    ReceiveState(0, {{kPetStateRerollGold, 5000}});
    Bag(0, kPetStoneItem, 3);
    ShowMount({}, 0, 2);
    ExpectText("Cost: 1 stones + 5000 gold    (have 3)", kPetWhite);
    // "Lock" is looked up afresh on each pass, and the three clicks must reach three different
    // rows for the cost to come to 4.
    for (int k = 0; k < 3; ++k) {
        Click(FindAction("Lock"));
    }
    ExpectText("Cost: 4 stones + 5000 gold    (have 3)", kPetRed);
    EXPECT_FALSE(IsActionEnabled("Reroll"));
    // The new stone goes into a second slot, so the button turns on only if the slots are added
    // up.
    Bag(1, kPetStoneItem);
    Refresh();
    EXPECT_TRUE(IsActionEnabled("Reroll"));
}

// At or past the cap a row loses both its button and its chances. The cap depends on rarity, so
// the same codes 18 and 26 are refused at rarity 0 (cap 18) and open at rarity 5 (cap 28).
TEST_F(PetPages, BoostShowsTheBandChancesAndStopsAtTheCap) {
    MountSpec s;
    s.anCodes[0] = 17; // 111 %: band 1
    s.anCodes[1] = 18; // 114 %: band 2, and rarity 0's cap
    s.anCodes[2] = 26; // 138 %: past the cap
    Bag(0, kPetBoosterItem, 2);
    ShowMount(s, 0, 3);
    ExpectText("Booster x2", kPetWhite);
    ExpectText("Success 15%  Fall 5%", kPetBlue);
    EXPECT_TRUE(IsActionEnabled("+1", 0));
    EXPECT_FALSE(IsActionEnabled("+1", 1));
    EXPECT_FALSE(IsActionEnabled("+1", 2));
    // The null result shows that 114%, exactly at the cap, gets no chance line of its own.
    EXPECT_EQ(FindText("Success 8%  Fall 6%"), nullptr);
    // A rarity 5 mount's cap is code 28: 114 % shows 8 / 6 and 138 % shows 3 / 2.
    ShowMount(s, 19, 3);
    ExpectText("Success 8%  Fall 6%", kPetBlue);
    ExpectText("Success 3%  Fall 2%", kPetBlue);
    EXPECT_TRUE(IsActionEnabled("+1", 2));
    ClickCaption("+1", 2);
    // The second number is the aptitude's row, counted from 0.
    EXPECT_EQ(Requests(), (std::vector<Request>{{5, 2, 0}}));
    // Without boosters nothing can be boosted.
    Own().m_aInventory[0] = ItemSlot{};
    Refresh();
    ExpectText("Booster x0", kPetGrey);
    EXPECT_FALSE(IsActionEnabled("+1", 0));
}

// Matching needs the same item code and non-zero pet bits. Slots 3, 5, 9, 40, 70 and 90 match, and
// the list stops after the first five in bag order. A mount with an effect takes up a row but
// cannot be picked.
TEST_F(PetPages, InheritListsFiveMatchingMountsAndPreviewsTheResult) {
    MountSpec own;
    own.nInherit = 2;
    for (int& n : own.anCodes) {
        n = 10;
    }
    MountSpec source;
    source.anCodes[0] = 25;
    source.anCodes[1] = 5;
    source.anCodes[2] = 10;
    source.anCodes[3] = 11;
    source.anCodes[4] = 31;
    source.nLevel = 33;
    const int nCode = kMountBase + 4;          // kind 4: rarity 1, cap code 20
    Bag(1, nCode + 1);                         // another kind
    Own().m_aInventory[2] = PetItem(nCode, 0); // no pet data
    MountSpec effect = source;
    effect.nEffect = 12;
    Own().m_aInventory[3] = PetItem(nCode, MountBits(effect));
    for (int j : {5, 9, 40, 70, 90}) {
        Own().m_aInventory[j] = PetItem(nCode, MountBits(source));
    }
    Bag(8, kPetStoneItem, 9);
    ReceiveState(0, {{kPetStateInheritGold, 10000}});
    ShowMount(own, 4, 4);
    // The source's codes 25, 5, 10, 11 and 31 written as percents.
    const std::string strRow = "Lv 33   135/75/90/93/153";
    ExpectText(strRow, kPetRed); // the effect mount comes first
    EXPECT_FALSE(IsActionEnabled("Pick", 0));
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(IsActionEnabled("Pick", i)) << i;
    }
    EXPECT_EQ(FindAction("Pick", 5), -1); // six matching, five listed
    // Two earlier inheritances make it 9 stones and (2 + 2) x 10000 gold. The nine stones in the
    // bag are just enough, so Inherit is off only for want of a pick.
    ExpectText("Cost: 9 stones + 40k gold    (have 9)", kPetWhite);
    EXPECT_FALSE(IsActionEnabled("Inherit"));
    EXPECT_EQ(FindText("Result: ", true), nullptr);
    Advance(1000);
    ClickCaption("Pick", 1);
    // The choice is stored as the bag slot: row 1 is slot 5, because row 0 is the effect mount in
    // slot 3.
    EXPECT_EQ(GetPetBreedingState().m_nInheritSource, 5);
    EXPECT_TRUE(Action(FindAction("Pick", 1))->m_bSelected != 0);
    // Each code rises by half of its distance to the source, cut to a whole step. From 10, a
    // source of 25 gives 17 (111%), 11 gives no rise, and 31 gives 20 (120%), which is also the
    // cap. Lower or equal sources leave 90%.
    ExpectText("Result: 111% / 90% / 90% / 90% / 120%", kPetGreen);
    EXPECT_TRUE(IsActionEnabled("Inherit"));
    ClickCaption("Inherit");
    EXPECT_EQ(Requests(), (std::vector<Request>{{6, 5, 0}}));
    // A failed inheritance keeps the choice; a done one clears it.
    Dispatch(ResultMessage(6, 5));
    EXPECT_EQ(GetPetBreedingState().m_nInheritSource, 5);
    Dispatch(ResultMessage(6, 0));
    EXPECT_EQ(GetPetBreedingState().m_nInheritSource, -1);
}

// Forty stones rule out the cost as the reason. Five inheritances are the limit, and "At the cap"
// says so even with an empty list.
TEST_F(PetPages, InheritWithoutCandidatesOrPastFiveInheritances) {
    MountSpec own;
    own.nInherit = 5;
    Bag(0, kPetStoneItem, 40);
    ShowMount(own, 0, 4);
    ExpectText("No mount of the same kind in the bag.", kPetGrey);
    ExpectText("At the cap", kPetGrey);
    EXPECT_FALSE(IsActionEnabled("Inherit"));
}

// With two awakenings done, the third costs 2 + 1 stones and 3 x 100000 gold at a 5% chance. After
// it the chance, the cost and the failure note all disappear, not just the button.
TEST_F(PetPages, AwakeningsShowChanceAndCostUntilTheThird) {
    MountSpec s;
    s.nLevel = 120;
    s.nAwaken = 2;
    Bag(0, kPetAwakenStoneItem, 3);
    ReceiveState(0, {{kPetStateAwakenGold, 100000}});
    ShowMount(s, 0, 5);
    ExpectText("A level 120 mount can awaken 3 times: +1 aptitude cap step,", kPetGrey);
    ExpectText("+1% to all abilities.", kPetGrey);
    // The information column may carry the same words, so the lookup is limited to the page side.
    ASSERT_NE(FindPageText("Awakened 2 / 3"), nullptr);
    EXPECT_EQ(ColourOf(FindPageText("Awakened 2 / 3")), kPetGold);
    ExpectText("Success 5%", kPetBlue);
    ExpectText("Cost: 3 stones + 300k gold    (have 3)", kPetWhite);
    EXPECT_TRUE(IsActionEnabled("Awaken"));
    ClickCaption("Awaken");
    EXPECT_EQ(Requests(), (std::vector<Request>{{7, 0, 0}}));
    s.nAwaken = 3;
    Wear(PetItem(kMountBase, MountBits(s)));
    Refresh();
    EXPECT_EQ(FindText("Success ", true), nullptr);
    EXPECT_EQ(FindText("Cost: ", true), nullptr);
    EXPECT_EQ(FindText("A failure uses the stones and half of the gold."), nullptr);
    EXPECT_FALSE(IsActionEnabled("Awaken"));
}

// Nine stones are in the bag, so only the level, one short of 120, disables the button. The chance
// for a first awakening, 20%, is shown all the same.
TEST_F(PetPages, ALevel119MountCannotAwaken) {
    MountSpec s;
    s.nLevel = 119;
    Bag(0, kPetAwakenStoneItem, 9);
    ShowMount(s, 0, 5);
    SText* p = FindText("Needs Lv 120");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ColourOf(p), kPetRed);
    EXPECT_FLOAT_EQ(p->m_fX, 390.0f);
    EXPECT_FALSE(IsActionEnabled("Awaken"));
    SText* pAwakened = FindPageText("Awakened 0 / 3");
    ASSERT_NE(pAwakened, nullptr);
    EXPECT_EQ(ColourOf(pAwakened), kPetWhite); // the column's line is grey
    ExpectText("Success 20%", kPetBlue);
}

// Exactly one tab, the one of the current page, is selected. kTabs needs an entry for each of the
// kPetTabCount tabs, or the loop reads past its end.
TEST_F(PetPages, PagesPastFiveDrawTheAwakenPageAndTabsFollowThePage) {
    ShowMount({}, 0, 5);
    PetBreedingControls& c = GetPetBreedingControls();
    const char* const kTabs[] = {"Overview", "Aptitude", "Reroll", "Boost", "Inherit", "Awaken"};
    for (int i = 0; i < kPetTabCount; ++i) {
        EXPECT_STREQ(c.apTabs[i]->m_Sprite.m_szText, kTabs[i]);
        EXPECT_EQ(c.apTabs[i]->m_bSelected, i == 5 ? 1 : 0) << i;
    }
    // The page is written straight into the state because no tab leads to 9. Drawing must still
    // end on a valid page, which is the Awaken page.
    GetPetBreedingState().m_nCurrentPage = 9;
    Refresh();
    EXPECT_GE(FindAction("Awaken"), 0);
}

} // namespace
