// The sample server's skill effect scenarios played against the Effects page on a field scene: the start
// rule's state opens the page, the client's own put-in (sent for real) is answered with result 1, and the
// hostile scenario's short state and wild values leave safe state.
#include <string>
#include <vector>

#include "progression/scenario_play.h"
#include "progression/skill_fx_fixture.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SkillFxScenarioTest : public progressiontest::ScenarioPlay<skillfxtest::SkillFxTest> {
protected:
    void Load(const char* szFile) {
        // The server answers a put-in by its first rule alone.
        m_bFirstRuleOnly = true;
        ScenarioPlay::Load(szFile, 0x0107);
    }
};

TEST_F(SkillFxScenarioTest, StartOpensTheEffectsPageAndPutInIsAnswered) {
    Load("skill_fx.txt");
    EXPECT_EQ(FieldStart(), 1u);
    ASSERT_TRUE(W().m_bBuilt);
    EXPECT_EQ(W().m_nPage, 1);
    EXPECT_TRUE(Shown(m_pSkill));
    EXPECT_EQ(GetSkillFxSelectionBits(), (1u << 6) | (2u << 8));
    ClickCell(1);
    EXPECT_EQ(Line(2), "Put in: 5,000 gold + Effect Dust x2");
    ASSERT_TRUE(Enabled(W().m_pPutIn));
    PressLater(62202);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(W().m_nShownResult, 1);
    EXPECT_EQ(Line(3), "Put in. The effect is shown when you use this skill.");
    EXPECT_EQ(Line(1), "In: Orb B");
    EXPECT_TRUE(IsSkillFxActiveForSkill(1));
    EXPECT_EQ(W().m_nPage, 1);
}

TEST_F(SkillFxScenarioTest, TheStartStateSatisfiesItsOwnExpectation) {
    Load("skill_fx.txt");
    FieldStart();
    ClickCell(0);
    PressLater(62203);
    const std::vector<Bytes> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    bool bChecked = false;
    for (const testserver::ScenarioRule& r : m_scenario.vRules) {
        for (const testserver::ScenarioStep& s : r.vSteps) {
            if (s.eKind == testserver::ScenarioStep::Kind::Expect && s.wType == MSG_SkillEffectRequest) {
                EXPECT_TRUE(testserver::MeetsExpectation(s, m_vars, vSent[0], vSent[0]));
                bChecked = true;
            }
        }
    }
    EXPECT_TRUE(bChecked);
}

TEST_F(SkillFxScenarioTest, HostileStatesLeaveThePageClosedAndSafe) {
    Load("skill_fx_hostile.txt");
    EXPECT_GT(FieldStart(), 2u);
    EXPECT_EQ(W().m_nPage, 0);
    EXPECT_FALSE(Shown(m_pSkill));
    EXPECT_TRUE(g_SkillFxState.m_bReceived);
    EXPECT_FALSE(IsSkillFxAtNpc());
    // Class bits beyond the low two are not read: 0x7ffffff5 shows class 1.
    EXPECT_TRUE(IsSkillFxActiveForSkill(24));
    EXPECT_FALSE(IsSkillFxActiveForSkill(0));
    EXPECT_EQ(GetSkillFxSelectionBits(), (3u << 6) | (7u << 8));
    Frame();
    m_pSkill->SetVisible(1);
    Press(62201);
    Press(62205);
    EXPECT_EQ(W().m_anPendingStone[1], 1); // element stones 6 and 7 do not exist: 1 is the first owned other
    EXPECT_EQ(W().m_apSlotInnerDots[1]->m_Sprite.m_dwColor, 0xff6a5030u);
}

} // namespace
