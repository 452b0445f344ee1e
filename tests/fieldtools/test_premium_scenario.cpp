// The test server's premium box scenarios played against the client: what their rules send goes through
// the field scene's packet handler, exactly as many bytes as each record has, and what the client sends
// back must meet the rules' expectations.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_send.h"
#include "fieldtools/scroll_macro.h"
#include "item_roll_fixture.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testserver::ScenarioStep;

class PremiumScenario : public rolltest::ItemRollTest {
protected:
    void SetUp() override {
        ItemRollTest::SetUp();
        g_pObjectManager->m_nOwnClientId = 4321;
        m_vars.wOwnId = 4321;
        g_nLastSentType = 0;
    }
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
    }
    // The steps of the rule that takes the message, in order.
    std::vector<const ScenarioStep*> StepsFor(const Bytes& vTrigger) {
        std::vector<const ScenarioStep*> v;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (!r.bHello && r.wType == GetMsgType(vTrigger.data()) &&
                testserver::MeetsFields(r.vFields, m_vars, vTrigger, vTrigger)) {
                for (const ScenarioStep& s : r.vSteps) {
                    v.push_back(&s);
                }
            }
        }
        return v;
    }
    // Plays the steps: records are delivered, sweeps in each of their sizes, and every expectation must be met
    // by one message the client sent since the step before it.
    void Play(const Bytes& vTrigger) {
        for (const ScenarioStep* p : StepsFor(vTrigger)) {
            if (p->eKind == ScenarioStep::Kind::Send) {
                Bytes v;
                ASSERT_TRUE(testserver::BuildScenarioRecord(*p, m_vars, vTrigger, v)) << "line " << p->nLine;
                Deliver(v);
            } else if (p->eKind == ScenarioStep::Kind::Sweep) {
                for (size_t uSize : testserver::SweepSizes(*p)) {
                    Bytes v(uSize, 0);
                    SetMsgType(v.data(), p->wType);
                    for (const testserver::ScenarioField& f : p->vFields) {
                        Bytes vField;
                        if (f.uOffset + f.uWidth <= uSize && testserver::ResolveField(f, m_vars, vTrigger, vField)) {
                            std::memcpy(v.data() + f.uOffset, vField.data(), vField.size());
                        }
                    }
                    Deliver(v);
                }
            } else if (p->eKind == ScenarioStep::Kind::Expect) {
                bool bMet = false;
                for (const Bytes& v : Sent()) {
                    bMet = bMet || testserver::MeetsExpectation(*p, m_vars, vTrigger, v);
                }
                EXPECT_TRUE(bMet) << "line " << p->nLine;
                ++m_nExpectations;
            }
        }
    }
    void Deliver(const Bytes& v) {
        // Exactly the record's bytes: a receiver reading past a short form is caught by the sanitizer.
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        SetMsgU16(p, 0, uint16_t(v.size()));
        m_pField->OnPacketEvent(0, p);
        delete[] p;
    }
    static Bytes ClientMessage(uint16_t wType, size_t uSize) { return scenetest::MakeMessage(wType, 4321, uSize); }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    int m_nExpectations = 0;
};

TEST_F(PremiumScenario, TheBoxOpensRollsAndTheMacroWalksAndUsesTheScroll) {
    Load("premium_box.txt");
    Play(ClientMessage(1953, 16));
    EXPECT_EQ(m_nExpectations, 2);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "Good Luck Box II");
    EXPECT_EQ(TextOf(kItemRollLuckTextId), "( 45 / 100 )");
    EXPECT_EQ(GridItem(kItemRollPrizeGridFirst + 10).m_nItemCode, 412);

    EXPECT_EQ(m_pField->OnControlEvent(kItemRollButtonId, 0), 1);
    const std::vector<Bytes> vRequest = Sent();
    ASSERT_EQ(vRequest.size(), 1u);
    EXPECT_EQ(vRequest[0].size(), 12u);
    // The rule's 3846 answer, then its 3847 expectation once the reel has run, and the numbered notice that
    // waits for that 3847 (the end-to-end run's last shot waits for the notice).
    std::vector<const ScenarioStep*> vSteps = StepsFor(vRequest[0]);
    ASSERT_EQ(vSteps.size(), 4u);
    EXPECT_EQ(vSteps[2]->eKind, ScenarioStep::Kind::Await);
    EXPECT_EQ(vSteps[2]->wType, 3847);
    EXPECT_EQ(vSteps[3]->eKind, ScenarioStep::Kind::Send);
    EXPECT_EQ(vSteps[3]->wType, 261);
    Bytes vResult;
    ASSERT_TRUE(testserver::BuildScenarioRecord(*vSteps[0], m_vars, vRequest[0], vResult));
    Deliver(vResult);
    EXPECT_EQ(State().m_bRolling, 1);
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "[Super Drop] Good Luck Box II");
    rolltest::g_dwNow += 8001;
    Window().Update();
    bool bMet = false;
    for (const Bytes& v : Sent()) {
        bMet = bMet || testserver::MeetsExpectation(*vSteps[1], m_vars, vRequest[0], v);
    }
    EXPECT_TRUE(bMet);
    EXPECT_EQ(GridItem(kItemRollResultGridId).m_nItemCode, 1001);
}

TEST_F(PremiumScenario, EveryHostileFormIsRefusedOrSurvived) {
    Load("premium_box_hostile.txt");
    Play(ClientMessage(1953, 16));
    // Each short form is logged; the tier-100 box and the winner 20 are ignored, the tier-99 box opens and the
    // roll with an unknown tier runs with an empty name.
    const std::string strLog = Log();
    for (const char* sz :
         {"Short message 3845: 12 bytes", "Short message 3845: 103 bytes", "Short message 3846: 12 bytes",
          "Short message 3846: 217 bytes", "MSG_FieldValues1877: 12 bytes", "MSG_FieldValues1877: 27 bytes"}) {
        const size_t uAt = strLog.find(sz);
        EXPECT_NE(uAt, std::string::npos) << sz << "\n" << strLog;
        EXPECT_EQ(strLog.find(sz, uAt + 1), std::string::npos) << sz;
    }
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(State().m_bRolling, 1);
    EXPECT_EQ(State().m_nWinner, 19);
    EXPECT_EQ(TextOf(kItemRollBoxNameId), "");
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        EXPECT_GE(State().m_anGradeFrames[i], 0);
        EXPECT_LE(State().m_anGradeFrames[i], 4);
    }
    EXPECT_TRUE(Sent().empty());
}

} // namespace
