// The sample server's wing workshop scenarios played against the workshop on a field scene: the start
// rule's messages open it, the client's own requests (sent for real) pick the rules that answer, and the
// hostile scenario's counts and wrong sizes leave safe state. Each record goes in exactly as long as it is.
#include <string>
#include <vector>

#include "progression/scenario_play.h"
#include "progression/wing_fixture.h"
#include "progression/wing_stat_bonus.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;

class WingScenarioTest : public progressiontest::ScenarioPlay<wingtest::WingTest> {
protected:
    void Load(const char* szFile) { ScenarioPlay::Load(szFile, 0x0105); }
};

TEST_F(WingScenarioTest, StartOpensTheRefinePageAndRefineIsAnswered) {
    Load("wing_workshop.txt");
    EXPECT_EQ(FieldStart(), 2u);
    ASSERT_TRUE(IsWingWindowShown());
    EXPECT_EQ(W().m_nPage, 1);
    EXPECT_EQ(TextOf(W().m_apRefineLines[1]), "Success rate 75.5% (failure bonus +12%)");
    EXPECT_EQ(TextOf(W().m_apRefineLines[3]), "Gold: 1,234,567");
    EXPECT_TRUE(Shown(W().m_apTabs[3]));
    EXPECT_STREQ(GetWingEffectName(45), "Guard");
    EXPECT_EQ(GetWingStatBonus(2), 10 + 4 * 3);

    PressLater(62105);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "Refine succeeded!");
    EXPECT_EQ(TextOf(W().m_apRefineLines[0]), "Refine +4 / limit +10");
    // An echo value the server does not know goes unanswered.
    g_WingMessages.m_abyState[kWingEcho] = 1;
    PressLater(62105);
    EXPECT_EQ(AnswerSent(), 0u);
}

TEST_F(WingScenarioTest, DrawModeChangeIsAnsweredAndAnimatedToTheDrawnLook) {
    Load("wing_workshop_draw.txt");
    EXPECT_EQ(FieldStart(), 1u);
    ASSERT_EQ(W().m_nPage, 3);
    ASSERT_TRUE(Enabled(W().m_pChangeLook));
    PressLater(62106);
    EXPECT_EQ(AnswerSent(), 1u);
    ASSERT_TRUE(W().m_bDrawing);
    EXPECT_EQ(W().m_nDrawSteps, 10 + 4);
    for (int i = 0; i < 40 && W().m_bDrawing; ++i) {
        Frame(500);
    }
    EXPECT_EQ(W().m_nSelectedLook, 4);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "The look of the wing changed.");
    EXPECT_EQ(TextOf(W().m_pLookText), "New look: Dawn Wings");
}

TEST_F(WingScenarioTest, HostileCountsAndSizesLeaveSafeState) {
    Load("wing_workshop_hostile.txt");
    EXPECT_EQ(FieldStart(), 2u + 3u + 3u);
    EXPECT_EQ(WingKindCount(), 0);
    EXPECT_EQ(WingLookCount(), 0);
    EXPECT_EQ(WingAbilityCount(), 0);
    EXPECT_EQ(WingSkinCount(), 0);
    EXPECT_EQ(WingStateField(kWingGrade), 0);
    // The swept short and long forms were dropped: the kept wing is the first message's.
    EXPECT_EQ(WingStateField(kWingItemCode), 7001);
    EXPECT_EQ(W().m_pLookGrid->m_nItemCount, 0);
    EXPECT_EQ(GetWingStatBonus(2), 0);
    EXPECT_NE(Log().find("Wrong size message 4006: 12 bytes"), std::string::npos);
}

} // namespace
