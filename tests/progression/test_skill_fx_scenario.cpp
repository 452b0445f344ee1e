// The sample server's skill effect scenarios played against the Effects page on a field scene: the start
// rule's state opens the page, the client's own put-in (sent for real) is answered with result 1, and the
// hostile scenario's short state and wild values leave safe state.
#include <string>
#include <vector>

#include "progression/skill_fx_fixture.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SkillFxScenarioTest : public skillfxtest::SkillFxTest {
protected:
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_scenario, strError))
            << strError;
        m_vars.wOwnId = 0x0107;
    }
    // Runs the first rule the message triggers (as the server does) and delivers what it sends.
    size_t Answer(const Bytes& vMessage) {
        size_t n = 0;
        for (const testserver::ScenarioRule& r : m_scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    DeliverExact(v);
                    ++n;
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        DeliverExact(v);
                        ++n;
                    }
                }
            }
            break;
        }
        return n;
    }
    void DeliverExact(const Bytes& v) {
        auto p = std::make_unique<uint8_t[]>(v.size());
        std::copy(v.begin(), v.end(), p.get());
        SetMsgU16(p.get(), 0, uint16_t(v.size()));
        EXPECT_EQ(m_pField->OnPacketEvent(0, p.get()), 1);
    }
    size_t FieldStart() {
        Bytes v(16, 0);
        SetMsgU16(v.data(), 0, 16);
        SetMsgType(v.data(), 1953);
        return Answer(v);
    }
    size_t AnswerSent() {
        size_t n = 0;
        for (const Bytes& v : Sent()) {
            n += Answer(v);
        }
        return n;
    }

    testserver::Scenario m_scenario;
    testserver::ScenarioVariables m_vars;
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
