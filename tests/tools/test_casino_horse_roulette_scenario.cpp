// The horse race and roulette scenario of the test server played against the client's own windows: the
// client's real bet messages pick the rules, and the records those rules send (short forms included, each
// at its delay after the trigger) go through the field scene's dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "casino/casino_table_fixture.h"
#include "casino/horse_race.h"
#include "casino/roulette_state.h"
#include "testserver/scenario.h"
#include "ui/s_text.h"

namespace {

using casinotest::Bytes;

// Plays a scripted server inside the test process against the horse race and roulette windows, on
// a clock the tests move themselves. A click makes the client send a request, Request() hands it
// to Answer(), and Answer() matches it against the script's rules and queues their records in
// m_vPending. Nothing reaches the client until RunUntil() moves the clock on, delivers what is due
// and updates both windows. A test therefore clicks first, then runs the clock, then reads the
// texts. kT0 is the game time of the field start, from which the tests count their stops.
constexpr uint32_t kT0 = 500000;

class HorseRouletteScenario : public casinotest::CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        // The race window's state is a global that outlives a single test, so it is cleared here
        // and again in TearDown; otherwise texts or bets of one test could show up in the next.
        ResetHorseRaceWindowState();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) +
                                                     "/tools/testserver/scenarios/casino_horse_roulette.txt",
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = 0x0102;
        Scene().BuildHorseRaceWindow();
        Scene().BuildRouletteWindow();
        Bytes vLanguage(16, 0);
        SetMsgU16(vLanguage.data(), 0, 16);
        SetMsgU16(vLanguage.data(), 4, 1953);
        // The clock must stand at kT0 before Answer(), which stamps the records with g_nGameTime
        // plus their delay. RunUntil(kT0) then runs a single frame, which delivers the records
        // without a delay and leaves later ones queued.
        SetClock(kT0);
        ASSERT_EQ(Answer(vLanguage), 1);
        RunUntil(kT0);
    }
    void TearDown() override {
        ResetHorseRaceWindowState();
        CasinoTableTest::TearDown();
    }
    struct Pending {
        // Absolute game time, counted from the triggering message and not from the step before: a
        // delay of 1000 ms taken at 500000 is stored as 501000.
        uint32_t uAt;
        Bytes v;
    };
    // Queues the records of every rule that takes the message at their delays; the number of rules.
    int Answer(const Bytes& vMessage) {
        int nTaken = 0;
        const uint32_t uNow = g_nGameTime;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, {}, vMessage)) {
                continue;
            }
            ++nTaken;
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    m_vPending.push_back({uNow + s.uDelayMs, v});
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgU16(v.data(), 0, uint16_t(uSize));
                        SetMsgU16(v.data(), 4, s.wType);
                        m_vPending.push_back({uNow + s.uDelayMs, v});
                        ++m_nShortForms;
                    }
                }
            }
        }
        // Records of an earlier request may still be waiting, so the whole queue is sorted again.
        // The sort has to be stable: records due at the same time keep their script order, so
        // short forms listed ahead of a full record also arrive ahead of it.
        std::stable_sort(m_vPending.begin(), m_vPending.end(),
                         [](const Pending& a, const Pending& b) { return a.uAt < b.uAt; });
        return nTaken;
    }
    // Frames every 50 ms up to uUntil, delivering each queued record at its time.
    void RunUntil(uint32_t uUntil) {
        for (uint32_t t = g_nGameTime;; t += 50) {
            // The last frame is cut to uUntil and so lands on it exactly: from 500000 to 500120
            // the frames are at 500000, 500050, 500100 and 500120.
            const uint32_t uNow = std::min(t, uUntil);
            SetClock(uNow);
            // Due records go in before the windows update, so the frame at a record's due time
            // already shows it. Deliver() takes the record by reference, hence the erase only
            // after it returns.
            while (!m_vPending.empty() && m_vPending.front().uAt <= uNow) {
                Deliver(m_vPending.front().v);
                m_vPending.erase(m_vPending.begin());
            }
            Scene().UpdateHorseRaceWindow(uNow);
            Scene().UpdateRouletteWindow(uNow);
            if (uNow == uUntil) {
                return;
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
    // The client's own request after a click, answered by the scenario; the number of rules.
    int Request(bool bHorse, int32_t nControl) {
        if (bHorse) {
            Scene().OnHorseRaceControl(nControl);
        } else {
            Scene().OnRouletteControl(nControl);
        }
        std::vector<Bytes> v = Sent();
        v.erase(
            std::remove_if(v.begin(), v.end(),
                           [](const Bytes& b) { return GetMsgType(b.data()) != 3963 && GetMsgType(b.data()) != 3945; }),
            v.end());
        // Of what the click sent, only types 3963 and 3945 are left here. One message gives the
        // rule count, two give -2. A 0 means either that no rule took the request or that nothing
        // was sent.
        return v.size() == 1 ? Answer(v[0]) : -int(v.size());
    }
    static std::string Horse(SText* p) { return p != nullptr ? p->GetText() : "(none)"; }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::vector<Pending> m_vPending;
    int m_nShortForms = 0;
};

TEST_F(HorseRouletteScenario, TheFieldStartOpensBothTablesAfterTheirShortForms) {
    EXPECT_EQ(m_nShortForms, 6);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 1);
    EXPECT_EQ(Scene().m_pRouletteWindow->IsVisible(), 1);
    const HorseRaceWindowState& h = g_HorseRaceWindowState;
    EXPECT_EQ(Horse(h.statusText), "Race #41   Betting closes in 60 s");
    EXPECT_EQ(Horse(h.rowTexts[0]), "1. Red Hare   win 30.0%   pool 2,500   odds x3.80   mine 0");
    EXPECT_EQ(Horse(h.lastWinnersText), "Last winners: 1 4 3");
    EXPECT_EQ(Horse(Scene().m_RouletteWindowState.infoTexts[3]), "Outside bets pay 1:1, dozens 2:1, numbers 35:1");
}

// The bet is placed at kT0, where SetUp left the clock. The control offset is zero-based, so 2
// backs the row labelled 3. After one second the countdown reads 1 s and not 59, because a newer
// record has replaced the 60 s of the field start. The net of 280 is the 380 paid less the stake
// of 100.
TEST_F(HorseRouletteScenario, ARaceThroughItsThreePhases) {
    const HorseRaceWindowState& h = g_HorseRaceWindowState;
    EXPECT_EQ(Request(true, 61720 + 2), 1);
    RunUntil(kT0 + 1000);
    EXPECT_EQ(Horse(h.statusText), "Race #41   Betting closes in 1 s");
    EXPECT_EQ(Horse(h.rowTexts[2]), "3. Shadow   win 16.0%   pool 1,500   odds x6.33   mine 100");
    RunUntil(kT0 + 5000);
    EXPECT_EQ(Horse(h.statusText), "Race #41   Racing...");
    EXPECT_GT(h.horses[2]->m_fX, h.horses[3]->m_fX) << "the winner ahead of the last";
    RunUntil(kT0 + 10500);
    EXPECT_EQ(Horse(h.statusText), "Race #41 finished   Next race opens in 10 s");
    EXPECT_EQ(Horse(h.resultText), "Winner: 3. Shadow   You got 380 (net 280)");
    EXPECT_EQ(std::string(BannerText()).rfind("WIN +280", 0), 0u) << BannerText();
}

// The row that is backed decides which rule answers. The bet on row 5 has to come last: it gets no
// reply and leaves the window waiting, so the click after it sends nothing.
TEST_F(HorseRouletteScenario, TheErrorRepliesAndTheUnansweredBet) {
    const HorseRaceWindowState& h = g_HorseRaceWindowState;
    EXPECT_EQ(Request(true, 61720 + 0), 1);
    RunUntil(kT0 + 100);
    EXPECT_EQ(Horse(h.resultText), "Not enough funds");
    EXPECT_EQ(Request(true, 61720 + 1), 1);
    RunUntil(kT0 + 200);
    EXPECT_EQ(Horse(h.resultText),
              "Bets are taken at once; the pool less the takeout is shared by the bets on the winner")
        << "an error reply with the open flag shows no error text";
    EXPECT_EQ(Request(true, 61720 + 5), 0);
    EXPECT_EQ(Request(true, 61720 + 4), 0) << "held: nothing sent";
}

struct SpinCase {
    const char* szName;
    int32_t nSpot;
    // 0 leaves the currency as the window has it; another value is the control clicked before the
    // bet.
    int32_t nCurrencyControl;
    const char* szNumber;
    const char* szResult;
};

class HorseRouletteSpin : public HorseRouletteScenario, public testing::WithParamInterface<SpinCase> {};

TEST_P(HorseRouletteSpin, TheBoardPicksTheNumber) {
    const SpinCase& c = GetParam();
    if (c.nCurrencyControl != 0) {
        Scene().OnRouletteControl(c.nCurrencyControl);
    }
    // The spot click below has to find the chip at 100, the stake behind the expected amounts:
    // 3,600 for a number (35:1 plus the stake), 200 for red (1:1 plus the stake).
    Scene().m_RouletteWindowState.chip = 100;
    Scene().OnRouletteControl(61474 + c.nSpot);
    EXPECT_EQ(Request(false, 61470), 1);
    RunUntil(kT0 + 8000);
    const RouletteWindowState& r = Scene().m_RouletteWindowState;
    EXPECT_FALSE(r.spinning);
    EXPECT_EQ(Horse(r.numberText), c.szNumber);
    EXPECT_EQ(Horse(r.resultText), c.szResult);
}

INSTANTIATE_TEST_SUITE_P(Boards, HorseRouletteSpin,
                         testing::Values(SpinCase{"zero", 0, 0, "Number 0 Green", "Paid 3,600 (net +3,500)"},
                                         SpinCase{"red", 37, 0, "Number 32 Red", "Paid 200 (net +100)"},
                                         SpinCase{"loss", 13, 0, "Number 32 Red", "No win (-100)"},
                                         SpinCase{"code_8", 5, 61462, "", "No rounds left today"}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
