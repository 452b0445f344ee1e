// The Tui Tong Zi and slot machine scenario of the test server played against the client's own windows:
// the client's real bet and spin messages pick the rules, and the records those rules send (short forms
// included) go through the field scene's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/casino_table_fixture.h"
#include "testserver/scenario.h"
#include "ui/s_text.h"

namespace {

using casinotest::Bytes;

// Plays a scripted server inside the test process against the Tui Tong Zi and slot machine
// windows. Request() clicks a control, takes the single message the client sends and gives it to
// Answer(), which finds the matching rules and delivers their records through the scene's
// dispatcher before it returns. The parameterized tests write a bet into the window's state first,
// and that amount selects the scripted reply. A deal can be read right after the request, whereas
// a spin needs the clock moved and the window updated before its outcome is shown.
class CasinoScenario : public casinotest::CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_ttz_slot.txt", m_Scenario, strError))
            << strError;
        // Has to be set before the first Answer(), because both the rule matching and the record
        // building read m_vars.
        m_vars.wOwnId = 0x0102;
        Scene().BuildTuiTongZiWindow();
        Scene().BuildSlotMachineWindow();
        // The trigger for the field start: apart from its size and type the message is all zeros.
        // Both windows are built before it is answered, as the records arrive during that call.
        Bytes vLanguage(16, 0);
        SetMsgU16(vLanguage.data(), 0, 16);
        SetMsgU16(vLanguage.data(), 4, 1953);
        ASSERT_EQ(Answer(vLanguage), 1);
    }
    // Runs the rules that take the message; the number of rules that did.
    int Answer(const Bytes& vMessage) {
        int nTaken = 0;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, {}, vMessage)) {
                continue;
            }
            ++nTaken;
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // The step's delay is not looked at here; records go out at once and in script
                // order, so short forms listed before a full record are dropped before it arrives.
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    Deliver(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        // The short forms carry the type and size only: enough for the dispatcher's check.
                        Bytes v(uSize, 0);
                        SetMsgU16(v.data(), 0, uint16_t(uSize));
                        SetMsgU16(v.data(), 4, s.wType);
                        Deliver(v);
                        ++m_nShortForms;
                    }
                }
            }
        }
        return nTaken;
    }
    void Deliver(const Bytes& v) {
        // Exactly the record's bytes: a handler reading past a short form is caught by the sanitizer.
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        // The size word as the server's framing writes it.
        SetMsgU16(p, 0, uint16_t(v.size()));
        Scene().OnPacketEvent(0, p);
        delete[] p;
    }
    // The client's own request after a click, answered by the scenario.
    int Request(int32_t nControl) {
        // Splits the two windows by control number: the deal at 61131 goes to Tui Tong Zi, the
        // spin at 61181 to the slot machine. A new control has to lie on the right side of 61150.
        if (nControl < 61150) {
            Scene().OnTuiTongZiControl(nControl);
        } else {
            Scene().OnSlotMachineControl(nControl);
        }
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // The count check above does not stop the test, so an empty list is caught here; -1
        // matches none of the expected rule counts.
        return v.empty() ? -1 : Answer(v[0]);
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    int m_nShortForms = 0;
};

TEST_F(CasinoScenario, TheFieldStartOpensBothTablesAfterTheirShortForms) {
    EXPECT_EQ(m_nShortForms, 4);
    EXPECT_EQ(Scene().m_pTuiTongZiWindow->IsVisible(), 1);
    EXPECT_EQ(Scene().m_pSlotMachineWindow->IsVisible(), 1);
    EXPECT_STREQ(Scene().m_TuiTongZi.betLabel->GetText(), "Bet: 100   (min 100, max 5000)");
    EXPECT_STREQ(Scene().m_TuiTongZi.feeLabel->GetText(), "Fee: 5% on wins of 7 points or more");
    EXPECT_STREQ(Scene().m_SlotMachine.tableLines[0]->GetText(), "Cherry x3   5x");
    EXPECT_STREQ(Scene().m_SlotMachine.tableLines[7]->GetText(), "Cherry x1   1.2x");
    EXPECT_STREQ(Scene().m_SlotMachine.tableLines[9]->GetText(), "   Spins left today: 20");
}

struct DealCase {
    const char* szName;
    int32_t nBet;
    int nRules;
    const char* szStatus;
    // True where no usable answer arrives: a dropped short form leaves the round waiting just as
    // silence does, while an error code closes it.
    bool bRoundOpen;
};

class CasinoScenarioDeal : public CasinoScenario, public ::testing::WithParamInterface<DealCase> {};

// Each case starts from freshly built windows, so no open round carries over. For the win, 100
// staked would return 200; the 5% fee on the 100 won takes 5, which gives 195 paid and a net of
// 95.
TEST_P(CasinoScenarioDeal, TheBetPicksTheAnswer) {
    const DealCase& c = GetParam();
    SetClock(500000);
    Scene().m_TuiTongZi.bet = c.nBet;
    EXPECT_EQ(Request(61131), c.nRules);
    EXPECT_STREQ(Scene().m_TuiTongZi.statusLabel->GetText(), c.szStatus);
    EXPECT_EQ(Scene().m_TuiTongZi.roundOpen, c.bRoundOpen);
}

INSTANTIATE_TEST_SUITE_P(Bets, CasinoScenarioDeal,
                         ::testing::Values(DealCase{"win", 100, 1, "Paid 195 (net +95, fee 5)", false},
                                           DealCase{"loss", 200, 1, "You lose 200", false},
                                           DealCase{"code_4", 300, 1, "Not enough funds", false},
                                           DealCase{"short_forms", 400, 1, "", true},
                                           DealCase{"no_answer", 500, 0, "", true}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The unnamed namespace is needed here: the horse race and roulette tests define a different
// SpinCase, and two global types of that name in one program would break the one-definition rule.
struct SpinCase {
    const char* szName;
    int32_t nBet;
    int nRules;
    // Seven on all three reels is also what an unanswered spin ends on, so it proves little alone;
    // the result line and the spins left tell a win from silence. The symbol_9 case expects "?"
    // for its first reel.
    std::vector<std::string> vReels;
    const char* szResult;
    const char* szSpinsLeft;
};

class CasinoScenarioSpin : public CasinoScenario, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(CasinoScenarioSpin, TheStakePicksTheAnswer) {
    const SpinCase& c = GetParam();
    SetClock(714000);
    Scene().m_SlotMachine.bet = c.nBet;
    EXPECT_EQ(Request(61181), c.nRules);
    // Past the last stop and the give-up alike.
    SetClock(714000 + 6001);
    // One update with the clock far ahead is enough to finish the spin; no frames in between are
    // needed. The result line is read only after this, whether or not a usable answer came.
    Scene().UpdateSlotMachineWindow(714000 + 6001);
    EXPECT_FALSE(Scene().m_SlotMachine.spinning);
    std::vector<std::string> vReels;
    for (SText* p : Scene().m_SlotMachine.reelTexts) {
        vReels.push_back(p->GetText());
    }
    // Comparing whole lists checks the number of reels as well as their order, and a failure
    // prints all of them together.
    EXPECT_EQ(vReels, c.vReels);
    EXPECT_STREQ(Scene().m_SlotMachine.resultLine->GetText(), c.szResult);
    EXPECT_STREQ(Scene().m_SlotMachine.tableLines[9]->GetText(), c.szSpinsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Stakes, CasinoScenarioSpin,
    ::testing::Values(
        SpinCase{"win", 100, 1, {"Seven", "Seven", "Seven"}, "Paid 2,500 (net +2,400)", "   Spins left today: 19"},
        SpinCase{"loss", 200, 1, {"Cherry", "Lemon", "Bell"}, "No win (-200)", "   Spins left today: 18"},
        SpinCase{"symbol_9", 300, 1, {"?", "Bell", "Seven"}, "No win (-300)", "   Spins left today: 17"},
        SpinCase{"code_8", 400, 1, {"Seven", "Seven", "Seven"}, "No spins left today", "   Spins left today: 0"},
        SpinCase{"short_forms", 500, 1, {"Seven", "Seven", "Seven"}, "", "   Spins left today: 20"},
        SpinCase{"no_answer", 600, 0, {"Seven", "Seven", "Seven"}, "", "   Spins left today: 20"}),
    [](const auto& info) { return std::string(info.param.szName); });

} // namespace
