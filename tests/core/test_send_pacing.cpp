// Send pacing: moves within the move interval and attacks within 1000 ms of the previous paced message are
// dropped; direct sends restart the waiting time; the comparisons hold across the clock's wrap.
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core_test_support.h"
#include "fake_socket_backend.h"
#include "fieldinput/move_pacing.h"
#include "packs/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

// Runs tables of timed messages through the paced and the direct send path and checks which of
// them reach the fake socket backend. Each case sets the pacing globals, then each step moves the
// game clock, sends one message and compares the growth of the backend's sent data with the
// expected result. Pacing depends on two globals, the last sent type and the last send time, so
// the steps of a case build on each other and their order matters. The fixture resets both before
// each case and restores the settings it changed.
constexpr uint16_t kPing = 1000;
constexpr uint16_t kChat = 1200;

struct PacingStep {
    uint32_t uTime;
    uint16_t wType;
    bool bDirect; // sent with GameSocket::SendMessage, never paced
    bool bSent;
};

struct PacingCase {
    const char* szName;
    // From the cases: 0 gives an interval of 1000 ms, and 500 gives 500 + 20 = 520 ms.
    int32_t nPacingValue;
    // Nonzero makes moves use 1000 ms whatever nPacingValue says.
    int nMoveSendFix;
    std::vector<PacingStep> vSteps;
};

// Lets GoogleTest print a failing case by name instead of as raw bytes. It has to stay in the
// namespace of PacingCase to be found.
std::ostream& operator<<(std::ostream& rOut, const PacingCase& rCase) {
    return rOut << rCase.szName;
}

class SendPacingTest : public CoreGlobalsTest, public ::testing::WithParamInterface<PacingCase> {
protected:
    void SetUp() override {
        CoreGlobalsTest::SetUp();
        // Both values are global and outlive the test, so they are saved before a case overwrites
        // them.
        m_nOldPacing = g_nMovePacingValue;
        m_nOldFix = GetSettings().m_nMoveSendFix;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, plat::WM_USER + 100), 0u);
        g_pMainSocket = &m_socket;
        // The case that starts at time 0 has no time elapsed since this reset, so its first move
        // gets through only because the last type is not a move.
        g_nLastSentType = 0;
        g_nLastSendTime = 0;
    }
    void TearDown() override {
        g_nMovePacingValue = m_nOldPacing;
        GetSettings().m_nMoveSendFix = m_nOldFix;
        CoreGlobalsTest::TearDown();
    }

    // Declared before the socket, so it is constructed first and destroyed last.
    FakeSocketBackend m_backend;
    GameSocket m_socket;
    int32_t m_nOldPacing = 0;
    int m_nOldFix = 0;
};

TEST_P(SendPacingTest, DropsWhatTheTableSays) {
    const PacingCase& rCase = GetParam();
    g_nMovePacingValue = rCase.nPacingValue;
    GetSettings().m_nMoveSendFix = rCase.nMoveSendFix;
    for (size_t i = 0; i < rCase.vSteps.size(); ++i) {
        const PacingStep& rStep = rCase.vSteps[i];
        g_nGameTime = rStep.uTime;
        uint16_t wTypeBefore = g_nLastSentType;
        uint32_t uSendTimeBefore = g_nLastSendTime;
        size_t uBytesBefore = m_backend.m_vSent.size();
        std::vector<uint8_t> vMessage = MakePlainMessage(rStep.wType, 16);
        if (rStep.bDirect) {
            m_socket.SendMessage(vMessage.data(), 16);
        } else {
            SendGameMessage(vMessage.data(), 16);
        }
        bool bSent = m_backend.m_vSent.size() > uBytesBefore;
        EXPECT_EQ(bSent, rStep.bSent) << "step " << i << " type " << rStep.wType << " at " << rStep.uTime;
        if (!bSent) {
            // A dropped message changes neither value, so the next one is measured from the same send.
            EXPECT_EQ(g_nLastSentType, wTypeBefore);
            EXPECT_EQ(g_nLastSendTime, uSendTimeBefore);
        } else if (!rStep.bDirect) {
            // Direct sends are left out here because they restart the time without replacing the
            // type. In DirectSendRestartsTheWait the ping at 1800 makes the move at 2100 only 300
            // ms late, so it is dropped, and it is still treated as a repeated move.
            EXPECT_EQ(g_nLastSentType, rStep.wType);
            EXPECT_EQ(g_nLastSendTime, rStep.uTime);
        }
    }
}

// 256 ms before the 32-bit clock wraps: adding 1000 gives 744, yet the unsigned difference is
// still 1000.
constexpr uint32_t kNearWrap = 0xFFFFFF00u;

// The two limits differ at the edge. A move exactly 1000 ms after the last send is dropped and
// goes out at 1001, while an attack goes out at exactly 1000. The wrap case shows the latter: from
// 0xFFFFFFF0 to 0x3D8 is 16 + 984 = 1000 ms. A clock that steps back from 5000 to 4915 must not
// turn into a huge unsigned difference, so that move is dropped.
INSTANTIATE_TEST_SUITE_P(
    Pacing, SendPacingTest,
    ::testing::Values(
        PacingCase{"MoveRepeatsAtMostOncePerSecond",
                   0,
                   0,
                   {{1000, MSG_Move, false, true},
                    {1000, MSG_Move, false, false},
                    {1999, MSG_Move, false, false},
                    {2000, MSG_Move, false, false},
                    {2001, MSG_Move, false, true}}},
        PacingCase{"ServerPacingPlusTwenty",
                   500,
                   0,
                   {{1000, MSG_Move, false, true}, {1520, MSG_Move, false, false}, {1521, MSG_Move, false, true}}},
        PacingCase{"PacingOutOfRangeMeansOneSecond",
                   980,
                   0,
                   {{1000, MSG_Move, false, true}, {1999, MSG_Move, false, false}, {2001, MSG_Move, false, true}}},
        PacingCase{"MoveSendFixIgnoresTheServerPacing",
                   500,
                   1,
                   {{1000, MSG_Move, false, true}, {1999, MSG_Move, false, false}, {2001, MSG_Move, false, true}}},
        PacingCase{"AttacksCountAsOneKind",
                   0,
                   0,
                   {{1000, MSG_AttackMulti, false, true},
                    {1999, MSG_AttackSingle, false, false},
                    {2000, MSG_AttackSingle, false, true},
                    {2500, MSG_AttackArea, false, false}}},
        PacingCase{"MoveRightAfterAnAttackIsSent",
                   0,
                   0,
                   {{1000, MSG_AttackArea, false, true},
                    {1000, MSG_Move, false, true},
                    {1001, MSG_AttackSingle, false, true}}},
        PacingCase{"DirectSendRestartsTheWait",
                   0,
                   0,
                   {{1000, MSG_Move, false, true},
                    {1800, kPing, true, true},
                    {2100, MSG_Move, false, false},
                    {2801, MSG_Move, false, true}}},
        PacingCase{"DroppedMoveDoesNotRestartTheWait",
                   0,
                   0,
                   {{0, MSG_Move, false, true}, {500, MSG_Move, false, false}, {1001, MSG_Move, false, true}}},
        PacingCase{"OtherTypeInBetweenResetsTheRule",
                   0,
                   0,
                   {{1000, MSG_Move, false, true}, {1010, kChat, false, true}, {1020, MSG_Move, false, true}}},
        PacingCase{"MoveAcrossTheClockWrap",
                   0,
                   0,
                   {{kNearWrap, MSG_Move, false, true},
                    {kNearWrap + 16, MSG_Move, false, false},
                    {kNearWrap + 1000, MSG_Move, false, false},
                    {kNearWrap + 1001, MSG_Move, false, true}}},
        PacingCase{"AttackAcrossTheClockWrap",
                   0,
                   0,
                   {{0xFFFFFFF0u, MSG_AttackSingle, false, true},
                    {0x100u, MSG_AttackSingle, false, false},
                    {0x3D8u, MSG_AttackMulti, false, true}}},
        PacingCase{"ClockNudgedBackCountsAsNoTimePassed",
                   0,
                   0,
                   {{5000, MSG_Move, false, true}, {4915, MSG_Move, false, false}, {6001, MSG_Move, false, true}}}),
    [](const ::testing::TestParamInfo<PacingCase>& rInfo) { return rInfo.param.szName; });

TEST_F(CoreGlobalsTest, SendGameMessageIgnoresNull) {
    // 5 is a marker that shows the null call returned without recording a send.
    g_nLastSentType = 5;
    SendGameMessage(nullptr, 16);
    EXPECT_EQ(g_nLastSentType, 5);
}

} // namespace
