// The sample server's Enchanter and loadouts scenarios played against the windows on a field scene: the
// start rule's messages open them, the client's own requests (sent for real) pick the rules that answer,
// and the hostile scenarios' counts and wrong sizes leave safe state.
#include <string>
#include <vector>

#include "progression/enchant_fixture.h"
#include "progression/loadout_state.h"
#include "progression/scenario_play.h"
#include "testserver/scenario.h"

namespace {

using namespace enchanttest;

// Plays a scenario file against the real windows in a loop: FieldStart delivers the opening
// messages, a click or button makes the client send a request, and AnswerSent lets the scenario
// reply to it. Both return a count that the tests compare, so a rule that fails to match shows up
// at that step. The checks then read the enchant and loadout state, which the replies have
// changed.
class EnchantScenarioTest : public progressiontest::ScenarioPlay<EnchantTest> {
protected:
    // The base comes first because it provides m_pField. The last call drops what the setup sent,
    // so the first AnswerSent sees only the test's own requests.
    void SetUp() override {
        EnchantTest::SetUp();
        m_pField->BuildLoadoutWindow();
        Sent();
    }
    void TearDown() override {
        // The loadout state is reached through a global getter and would otherwise carry over into
        // the next test.
        ResetLoadoutWindow();
        EnchantTest::TearDown();
    }
    // This hides the base's Load, so the call must name the base; 0x0107 is the client id passed
    // for each scenario.
    void Load(const char* szFile) { ScenarioPlay::Load(szFile, 0x0107); }
};

TEST_F(EnchantScenarioTest, BagClickGetsTheOddsAndTheConfirmedEnchantItsOutcome) {
    Load("enchant.txt");
    EXPECT_EQ(FieldStart(), 1u);
    ASSERT_TRUE(m_pField->IsEnchantWindowOpen());
    EXPECT_TRUE(Shown(S().m_pHint));
    EXPECT_TRUE(S().m_vOdds.empty());

    PutInBag(1, 2, 1, kWeapon);
    ASSERT_TRUE(m_pField->OnEnchantGridClick(kEnchantFirstBagGrid + 1, m_apBag[1], 2, 1));
    EXPECT_EQ(AnswerSent(), 1u);
    // Page 1, column 2, row 1 of the bag: 30 + 2 + 1 x 5 = 37.
    EXPECT_EQ(EnchantInfoField(kEnchantSlot), 37);
    EXPECT_EQ(EnchantInfoField(kEnchantItemCode), kWeapon);
    EXPECT_EQ(GetEnchantOutcomeCount(), 160);
    EXPECT_EQ(S().m_vOdds.size(), 15u);
    EXPECT_NEAR(S().m_dTwoChance + S().m_dOneChance + S().m_dNoneChance, 1.0, 1e-9);
    // Sixteen outcomes of 6250 millionths come to 0.1.
    EXPECT_NEAR(S().m_dNoneChance, 16 * 6250 / 1e6, 1e-9);
    EXPECT_EQ(TextOf(S().m_pItemName), "Test Sword +5");
    EXPECT_TRUE(CanEnchantNow());

    // The button only asks; the request goes out with the confirm below.
    m_pField->OnEnchantControl(62528);
    ASSERT_EQ(m_pField->GetConfirmBox()->m_nRequestCode, kEnchantConfirmCode);
    m_pField->OnEnchantConfirm();
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_TRUE(S().m_bOutcomeView);
    EXPECT_EQ(TextOf(S().m_apCells[1][2]), "Attack speed +2");
    EXPECT_EQ(TextOf(S().m_apBalls[0]), "Ball 1  0/1");
    EXPECT_FALSE(CanEnchantNow());
}

// The window does open, but with an outcome count of 0 there are no odds and the enchant stays
// barred.
TEST_F(EnchantScenarioTest, HostileEnchanterLeavesSafeState) {
    Load("enchant_hostile.txt");
    EXPECT_EQ(FieldStart(), 1u + 3u + 3u);
    ASSERT_TRUE(m_pField->IsEnchantWindowOpen());
    EXPECT_EQ(EnchantInfoField(kEnchantOutcomeCount), 0);
    EXPECT_TRUE(S().m_vOdds.empty());
    EXPECT_FALSE(CanEnchantNow());
    EXPECT_FALSE(S().m_bOutcomeView);
    EXPECT_EQ(EnchantInfoField(kEnchantInteraction), 0x4712);
}

TEST_F(EnchantScenarioTest, SideButtonOpensTheListAndPutOnReportsTheMissingSlot) {
    Load("loadouts.txt");
    EXPECT_EQ(FieldStart(), 1u);
    LoadoutState& l = GetLoadoutState();
    ASSERT_TRUE(Shown(l.SideButton()));
    m_pField->OnLoadoutControl(kLoadoutSideButtonId);
    EXPECT_EQ(AnswerSent(), 1u);
    ASSERT_TRUE(m_pField->IsLoadoutWindowOpen());
    EXPECT_TRUE(IsLoadoutSetSaved(0));
    EXPECT_EQ(GetLoadoutSet(0).m_aSlots[0].m_nItemCode, 1001);
    EXPECT_EQ(l.m_apCells[0]->m_nItemCount, 1);
    m_pField->OnLoadoutControl(62655);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(l.m_nFailedSlot, 5);
    // Slots count from 1 and the frames from 0, so failed slot 5 lights frame 4.
    EXPECT_TRUE(Shown(l.m_apRedFrames[4]));
    EXPECT_EQ(TextOf(l.m_apLines[0]), "Slot 5: the item is gone. Nothing was change");
}

TEST_F(EnchantScenarioTest, HostileLoadoutsLeaveTheWindowClosed) {
    Load("loadouts_hostile.txt");
    EXPECT_EQ(FieldStart(), 2u + 3u + 3u);
    EXPECT_FALSE(m_pField->IsLoadoutWindowOpen());
    EXPECT_EQ(GetLoadoutState().m_bListValid, 0);
    // The switch's wrong sizes did not turn the feature off.
    EXPECT_EQ(GetLoadoutState().m_bSwitch, 1);
    EXPECT_TRUE(Shown(GetLoadoutState().SideButton()));
}

} // namespace
