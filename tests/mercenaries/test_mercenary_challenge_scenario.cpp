// The sample server's challenge scenario played against the client: what it sends after entering and in
// answer to the open, information, start and leave requests goes through the field's dispatcher with
// exactly as many bytes as each record has (the scenario's delays are not waited for).
#include <algorithm>

#include "mercenary_challenge_support.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;
using challengetest::SentAction;

// Feeds the client with the records a scenario file produces and sends the client's own requests
// back into that scenario, so both sides are tested against each other without a network. A test
// enters, opens the window and issues commands; each request the client sent is matched against
// the scenario's rules, and the resulting records go through the field's packet handler. The order
// matters: entering brings the settings, the answer to the open request brings the mercenary
// state, and only then is the challenge open.
class ChallengeScenarioTest : public challengetest::ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        std::string strError;
        // A fatal failure in SetUp keeps the test body from running, so no test plays an empty
        // scenario.
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_challenge.txt", m_Scenario, strError))
            << strError;
        m_vars.wOwnId = 0x0107;
    }
    // Runs the rules that take the message and delivers what they send; the number of records delivered.
    size_t Answer(const Bytes& vMessage) {
        // All records are built before the first is delivered, so the client's reaction to one
        // cannot affect how the next is built.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                Bytes v;
                EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                vRecords.push_back(v);
            }
        }
        for (const Bytes& v : vRecords) {
            // The copy has exactly the record's size, so a handler that reads past the end leaves
            // the allocation, where a memory checker can see it.
            auto* p = new uint8_t[v.size()];
            std::copy(v.begin(), v.end(), p);
            // The first two bytes of a message hold its size; they are set from the length
            // actually built.
            SetMsgU16(p, 0, uint16_t(v.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, p), 1);
            delete[] p;
        }
        return vRecords.size();
    }
    size_t Entered() {
        Bytes v(16, 0);
        SetMsgType(v.data(), 1953);
        return Answer(v);
    }
    // Answers the one mercenary action the client sent.
    size_t AnswerSent() {
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // With nothing sent the result is 0, so the caller's count fails as well and v[0] is not
        // touched.
        return v.empty() ? 0 : Answer(v[0]);
    }
    void EnterAndOpen() {
        EXPECT_EQ(Entered(), 3u);
        SendMercenaryAction(kMercenaryActionOpen, 0, 0);
        EXPECT_EQ(AnswerSent(), 1u);
        // Tab 7 is the challenge page; its redraw is what picks a mercenary and leads to the
        // information request.
        m_pField->OnMercenaryControl(GetMercenaryTabControlId(7));
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(ChallengeScenarioTest, AfterEnteringTheChallengeIsOpenAndTheHostileUpdateIsIgnored) {
    Entered();
    EXPECT_TRUE(g_MercenaryFlags.m_bMercenaryPart);
    EXPECT_EQ(g_MercenarySettings.m_anChallengeFee[2], 30);
    EXPECT_EQ(g_MercenarySettings.m_anChallengeExp[1], 1500);
    // Fees and rewards have arrived with the settings, but these alone do not open the challenge.
    EXPECT_FALSE(IsChallengeOpen()) << "no state yet";
    EXPECT_FALSE(g_ChallengeState.m_bInRoom);
    EXPECT_FALSE(g_ChallengeState.m_aLevels[2].m_bValid);
    SendMercenaryAction(kMercenaryActionOpen, 0, 0);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_TRUE(IsChallengeOpen());
    EXPECT_TRUE(IsMercenaryWindowShown());
}

TEST_F(ChallengeScenarioTest, TheInformationRequestBringsTheLevelsAndTheConfirmation) {
    EnterAndOpen();
    // The first redraw pre-chooses; the next frame asks.
    Frame(0);
    Frame(0);
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0x01) << "the mercenary that is out";
    // Three level records and one confirmation.
    EXPECT_EQ(AnswerSent(), 4u);
    const ChallengeState& c = g_ChallengeState;
    for (int32_t nLevel = 0; nLevel < 3; ++nLevel) {
        EXPECT_TRUE(c.m_aLevels[nLevel].m_bValid) << nLevel;
        EXPECT_EQ(c.m_aLevels[nLevel].m_nWaves, 3 + nLevel);
    }
    EXPECT_EQ(c.m_aLevels[1].m_nTimeLimitSeconds, 480);
    EXPECT_TRUE(c.m_bInfoReceived);
    // The key holds the mercenary bits below 64 and the level above them: level 1 x 64 + bit 0 =
    // 65.
    EXPECT_EQ(c.m_nAnsweredKey, 64 + 1);
    EXPECT_EQ(c.m_nAnsweredCode, 1);
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "");
}

TEST_F(ChallengeScenarioTest, TheStartRunsTheRoomToTheResult) {
    EnterAndOpen();
    Frame(0);
    Frame(0);
    AnswerSent();
    // Adds mercenary 1 to the one already chosen, 0x01 -> 0x03; the next command changes the level
    // to 0. Both make the earlier answer stale.
    Command(49, 1);
    Command(48, 0);
    // Enough time for the client to ask again about the new choice; the answer has to arrive
    // before the start.
    Frame(250);
    AnswerSent();
    Command(50, 0);
    // The six records run through to the result, since the scenario's waits are skipped.
    EXPECT_EQ(AnswerSent(), 6u);
    const ChallengeState& c = g_ChallengeState;
    EXPECT_FALSE(c.m_bStartPending);
    EXPECT_TRUE(c.m_bResultShown);
    EXPECT_EQ(c.m_Result.m_nLevel, 0);
    EXPECT_EQ(c.m_Result.m_nMercenaryBits, 0x03);
    EXPECT_EQ(c.m_Result.m_nOutcome, 1);
    EXPECT_EQ(c.m_Result.m_nExp, 1500);
    EXPECT_EQ(c.m_Result.m_nFirstClearExp, 700);
    EXPECT_EQ(c.m_Result.m_nCoins, 30);
    // The records change the state only; the windows follow at the next frame.
    Frame(0);
    EXPECT_EQ(Control(kChallengeResultWindowId)->IsVisible(), 1);
    EXPECT_EQ(Control(kChallengeRoomWindowId)->IsVisible(), 0);
}

TEST_F(ChallengeScenarioTest, LeavingEndsTheRoomWithOutcomeFive) {
    EnterAndOpen();
    g_ChallengeState.m_nChosenBits = 0x03;
    Command(50, 0);
    // Drops the start request unanswered, as its answer would run straight to a result.
    Sent();
    Receive(challengetest::Update(kChallengeKindWave));
    // Leaving takes two clicks: the first brings up the question, the second sends the request.
    m_pField->OnMercenaryControl(kChallengeLeaveButtonId);
    m_pField->OnMercenaryControl(kChallengeLeaveConfirmButtonId);
    EXPECT_EQ(AnswerSent(), 2u);
    EXPECT_EQ(g_ChallengeState.m_Result.m_nOutcome, 5);
    EXPECT_EQ(g_nMercenaryLastAction, 0);
}

} // namespace
