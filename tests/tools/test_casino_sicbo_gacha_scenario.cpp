// The Sic Bo and prize machine scenario of the test server played against the client's own windows: the
// client's real bet and play messages pick the rules, and the records those rules send (short and
// wrong-size forms included) go through the field scene's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/casino_table_fixture.h"
#include "casino/gacha_state.h"
#include "casino/sic_bo.h"
#include "testserver/scenario.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

namespace {

using casinotest::Bytes;

// Plays a scripted server inside the test process against the Sic Bo and prize machine windows.
// Request() clicks a control, takes the one message the client sends and passes it to Answer(),
// which runs the steps of the matching rules through Run() and Deliver() into the scene's
// dispatcher. Short delays are not waited for, so those records have arrived when Request()
// returns; steps of a second or more stay in m_vLater until the test calls Later(). Animations
// advance only through Frames(), so a result that is revealed over time must be read after it.
class SicBoGachaScenario : public casinotest::CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_sicbo_gacha.txt", m_Scenario, strError))
            << strError;
        m_vars.wOwnId = 0x0102;
        Scene().BuildSicBoWindow();
        Scene().BuildGachaWindow();
        Bytes vLanguage(16, 0);
        SetMsgU16(vLanguage.data(), 0, 16);
        SetMsgU16(vLanguage.data(), 4, 1953);
        ASSERT_EQ(Answer(vLanguage), 1);
    }
    // Runs the rules that take the message (steps a second or more later wait for Later()); the number of
    // rules that did.
    int Answer(const Bytes& vMessage) {
        int nTaken = 0;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, {}, vMessage)) {
                continue;
            }
            ++nTaken;
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // The delay only sorts steps into two groups: 999 ms runs at once, 1000 ms waits
                // for Later(), however far the clock has moved.
                if (s.uDelayMs >= 1000) {
                    // Keeps a pointer into m_Scenario, which must not be reloaded while steps
                    // wait, and a copy of the trigger, which the record is built from later.
                    m_vLater.emplace_back(&s, vMessage);
                } else {
                    Run(s, vMessage);
                }
            }
        }
        return nTaken;
    }
    void Later() {
        // Taking the list out first leaves m_vLater empty, so a step that ran is not run again by
        // the next call.
        auto v = std::move(m_vLater);
        for (const auto& [pStep, vTrigger] : v) {
            Run(*pStep, vTrigger);
        }
    }
    void Run(const testserver::ScenarioStep& s, const Bytes& vTrigger) {
        if (s.eKind == testserver::ScenarioStep::Kind::Send) {
            Bytes v;
            EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vTrigger, v)) << "line " << s.nLine;
            Deliver(v);
        } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
            for (size_t uSize : testserver::SweepSizes(s)) {
                Bytes v(uSize, 0);
                SetMsgU16(v.data(), 0, uint16_t(uSize));
                SetMsgU16(v.data(), 4, s.wType);
                Deliver(v);
                ++m_nShortForms;
            }
        }
    }
    void Deliver(const Bytes& v) {
        // Exactly the record's bytes: a handler reading past a short form is caught by the sanitizer.
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        SetMsgU16(p, 0, uint16_t(v.size()));
        Scene().OnPacketEvent(0, p);
        delete[] p;
    }
    int Request(bool bGacha, int32_t nControl) {
        if (bGacha) {
            Scene().OnGachaControl(nControl);
        } else {
            Scene().OnSicBoControl(nControl);
        }
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // -1 cannot be mistaken for a rule count, while 0 means a request was sent and no rule
        // took it.
        return v.empty() ? -1 : Answer(v[0]);
    }
    void Frames(uint32_t uFrom, uint32_t uTo) {
        // The frame at uTo runs only if the span is a multiple of 20, as in the calls below: 6100
        // ms gives 306 frames with both ends included.
        for (uint32_t t = uFrom; t <= uTo; t += 20) {
            SetClock(t);
            Scene().UpdateSicBoWindow(t);
            Scene().UpdateGachaWindow(t);
        }
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::vector<std::pair<const testserver::ScenarioStep*, Bytes>> m_vLater;
    int m_nShortForms = 0;
};

TEST_F(SicBoGachaScenario, TheFieldStartOpensTheTableAndTheMachineAfterTheirWrongSizes) {
    // 3941 and 3943: the header and one byte short; 4026, 4028 and 4043: the header and one byte either way.
    EXPECT_EQ(m_nShortForms, 2 + 2 + 3 + 3 + 3);
    EXPECT_EQ(Scene().m_pSicBoWindow->IsVisible(), 1);
    EXPECT_STREQ(Scene().m_SicBoWindowState.betText->GetText(), "Bet: 100   (min 100, max 50000)");
    EXPECT_TRUE(Scene().IsGachaWindowOpen());
    EXPECT_STREQ(Scene().m_Gacha.title->GetText(), "Gacha Machine - Lucky Capsules");
    EXPECT_EQ(Scene().m_Gacha.lastResult, 0);
}

struct RollCase {
    const char* szName;
    int32_t nAmount;
    int32_t nButton; // the bet
    // Tells apart the two cases with blank texts: short_forms is taken by one rule whose records
    // are dropped, no_answer by none.
    int nRules;
    const char* szDice;
    const char* szResult;
};

class SicBoScenarioRoll : public SicBoGachaScenario, public ::testing::WithParamInterface<RollCase> {};

// The amount is written straight into the state after the bet is picked, since the script chooses
// its rule by it. The frames cover 6100 ms because a roll without a usable answer must also have
// ended by then. In triple_3_won the net of 36,000 is 180 times the 200 staked, and the 36,200
// paid includes that stake.
TEST_P(SicBoScenarioRoll, TheAmountPicksTheAnswer) {
    const RollCase& c = GetParam();
    SetClock(600000);
    Scene().OnSicBoControl(kSicBoBetFirstId + c.nButton);
    Scene().m_SicBoWindowState.betAmount = c.nAmount;
    EXPECT_EQ(Request(false, kSicBoRollId), c.nRules);
    Frames(600000, 606100);
    EXPECT_FALSE(Scene().m_SicBoWindowState.rolling);
    EXPECT_STREQ(Scene().m_SicBoWindowState.diceText->GetText(), c.szDice);
    EXPECT_STREQ(Scene().m_SicBoWindowState.resultText->GetText(), c.szResult);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, SicBoScenarioRoll,
    ::testing::Values(RollCase{"big_loses_to_a_triple", 100, 2, 1, "Dice 6 6 6   total 18", "No win (-100)"},
                      RollCase{"triple_3_won", 200, 11, 1, "Dice 3 3 3   total 9", "Paid 36,200 (net +36,000)"},
                      RollCase{"code_4", 300, 2, 1, "", "Not enough funds"}, RollCase{"short_forms", 400, 2, 1, "", ""},
                      RollCase{"no_answer", 500, 2, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SicBoGachaScenario, ASingleThenAMultiPlayThenTheClawMachineRefuses) {
    GachaWindowState& s = Scene().m_Gacha;
    SetClock(700000);
    EXPECT_EQ(Request(true, kGachaPlayId), 1);
    Frames(700000, 704000);
    ASSERT_TRUE(s.resultShown);
    EXPECT_EQ(s.singleResult.m_item.m_nItemCode, 4802);
    EXPECT_TRUE(s.bars[0]->IsVisible());

    SetClock(710000);
    EXPECT_EQ(Request(true, kGachaMultiPlayId), 1);
    Frames(710000, 714000);
    ASSERT_TRUE(s.resultShown);
    EXPECT_STREQ(s.resultLine->GetText(), "You got 12 prizes!");
    EXPECT_STREQ(s.statusLine->GetText(), "Pity prize!");
    // The switch to the other machine is a delayed step of the multi play's rule. It is released
    // only now because it clears the result that the lines above still had to read.
    Later();
    EXPECT_STREQ(s.title->GetText(), "Claw Machine - Claw Corner");
    EXPECT_FALSE(s.resultShown) << "another machine clears the result";

    SetClock(720000);
    EXPECT_EQ(Request(true, kGachaMultiPlayId), 1);
    // No frames are needed for a refusal: its record was delivered inside Request() and sets the
    // status line directly.
    EXPECT_STREQ(s.statusLine->GetText(), "Free 4 slots in your bag first.");
    SetClock(721000);
    EXPECT_EQ(Request(true, kGachaPlayId), 1);
    EXPECT_STREQ(s.statusLine->GetText(), "Not enough tickets.");
    EXPECT_EQ(s.playNarrow->m_bEnabled, 0);
}

} // namespace
