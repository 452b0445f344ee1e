// The latency ping on a scripted timeGetTime: the sending pace with one ping in flight, the bytes of 928,
// the echoes (tagged, untagged, short, stale), the growing value while an echo is late, the value outside
// the field and the reset of a lost connection.
#include <string>

#include "field/field_frame_values.h"
#include "field_services_fixture.h"
#include "scenes/scenes_messages.h"

namespace {

using fieldtest::FieldServicesTest;
using fieldtest::g_uPingClock;

// Runs the ping sender and the echo handler against a clock the test sets, which stands at 100000
// when a test begins. Sending stores the stamp as pending in g_PingState; a matching echo turns
// the elapsed time into the measured value and clears the stamp. GetPingMs reads both, so the
// tests also write the state directly to reach a given moment. The helpers check and collect what
// was sent, build echoes and move the clock.
class LatencyPing : public FieldServicesTest {
protected:
    // The pings sent since the last call, as their stamps.
    std::vector<uint32_t> Pings() {
        // Checks the layout of each message on the way, so a test that only wants to drop earlier
        // pings still verifies them.
        std::vector<uint32_t> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            EXPECT_EQ(GetMsgType(m.data()), MSG_Ping);
            EXPECT_EQ(m.size(), size_t(kPingSize));
            EXPECT_EQ(GetMsgId(m.data()), kOwnId);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 16), 4), "PING");
            v.push_back(GetMsgU32(m.data(), 12));
        }
        return v;
    }
    static std::vector<uint8_t> Echo(uint32_t uStamp, uint16_t wSize = kPingSize, const char* szTag = "PING") {
        std::vector<uint8_t> v = Message(MSG_Ping, wSize, {static_cast<int32_t>(uStamp)});
        // The tag fills bytes 16 to 19, so it is written only when the message is long enough to
        // hold it.
        if (wSize >= 20) {
            std::memcpy(v.data() + 16, szTag, 4);
        }
        return v;
    }
    void At(uint32_t uMs) { g_uPingClock = uMs; }
};

TEST_F(LatencyPing, APingCarriesItsStampAndTheTag) {
    SendPing();
    EXPECT_EQ(Pings(), std::vector<uint32_t>{100000});
    EXPECT_EQ(g_PingState.m_uPendingStamp, 100000u);
    EXPECT_EQ(g_PingState.m_uLastSend, 100000u);
}

// A pending stamp of 0 means that nothing is in flight, so a ping sent at clock 0 carries 1
// instead; otherwise its echo could never be matched.
TEST_F(LatencyPing, AStampOfZeroIsSentAsOne) {
    At(0);
    // The unsigned difference 0 - 4294960000 is 7296, which is past the 2000 ms pace although the
    // clock reads lower than the last send.
    g_PingState.m_uLastSend = 4294960000u; // 7296 ms before the clock wrapped
    SendPing();
    EXPECT_EQ(Pings(), std::vector<uint32_t>{1});
    EXPECT_EQ(g_PingState.m_uPendingStamp, 1u);
}

TEST_F(LatencyPing, OneInFlightAndTheNextAfter2000MsOrAGiveUpAfter10000) {
    SendPing();
    Pings();
    At(101999);
    SendPing();
    EXPECT_TRUE(Pings().empty()) << "within 2000 ms";
    At(102000);
    // The echo clears the pending stamp; without it the send at 102000 would be held back by the
    // 10000 ms wait.
    ASSERT_EQ(OnReceivePing(Echo(100000).data()), 1);
    SendPing();
    EXPECT_EQ(Pings(), std::vector<uint32_t>{102000}) << "answered: 2000 ms after the last";
    // 9999 ms after the ping of 102000, which got no echo; one millisecond later it is given up
    // and replaced.
    At(111999);
    SendPing();
    EXPECT_TRUE(Pings().empty()) << "the unanswered one waits 10000 ms";
    At(112000);
    SendPing();
    EXPECT_EQ(Pings(), std::vector<uint32_t>{112000});
}

TEST_F(LatencyPing, NothingIsSentWithoutAnOwnCharacter) {
    m_pScene->m_pMyHuman = nullptr;
    SendPing();
    EXPECT_TRUE(Sent().empty());
    // Puts back the pointer to the character that the fixture owns.
    m_pScene->m_pMyHuman = m_pOwn.get();
}

TEST_F(LatencyPing, TheFrameSendsIt) {
    Frame();
    EXPECT_EQ(Pings(), std::vector<uint32_t>{100000});
}

TEST_F(LatencyPing, TheEchoGivesTheLatency) {
    SendPing();
    At(100040);
    EXPECT_EQ(OnReceivePing(Echo(100000).data()), 1);
    EXPECT_EQ(g_PingState.m_nMeasured, 40);
    EXPECT_EQ(g_PingState.m_uPendingStamp, 0u);
    EXPECT_EQ(GetPingMs(), 40);
}

struct EchoCase {
    const char* szName;
    uint16_t wSize;
    const char* szTag;
    uint32_t uStamp;
    int32_t nTaken;
};

class PingEchoes : public LatencyPing, public ::testing::WithParamInterface<EchoCase> {};

// Size and tag decide whether the message is taken at all; a wrong stamp is still taken but
// measures nothing. In each case the real ping stays pending.
TEST_P(PingEchoes, OnlyATaggedTwentyByteEchoWithThePendingStampMeasures) {
    const EchoCase& c = GetParam();
    // 55 differs from the 30 ms that a wrongly accepted echo would store.
    g_PingState.m_nMeasured = 55;
    SendPing();
    At(100030);
    EXPECT_EQ(OnReceivePing(Echo(c.uStamp, c.wSize, c.szTag).data()), c.nTaken);
    EXPECT_EQ(g_PingState.m_nMeasured, 55);
    EXPECT_EQ(g_PingState.m_uPendingStamp, 100000u) << "still waiting";
}

const EchoCase kEchoCases[] = {
    {.szName = "SixteenBytes", .wSize = 16, .szTag = "PING", .uStamp = 100000, .nTaken = 0},
    {.szName = "TwelveBytes", .wSize = 12, .szTag = "PING", .uStamp = 100000, .nTaken = 0},
    {.szName = "TwentyFourBytes", .wSize = 24, .szTag = "PING", .uStamp = 100000, .nTaken = 0},
    {.szName = "Untagged", .wSize = 20, .szTag = "PONG", .uStamp = 100000, .nTaken = 0},
    {.szName = "LowerCaseTag", .wSize = 20, .szTag = "ping", .uStamp = 100000, .nTaken = 0},
    {.szName = "StaleStamp", .wSize = 20, .szTag = "PING", .uStamp = 99000, .nTaken = 1},
    {.szName = "ZeroStamp", .wSize = 20, .szTag = "PING", .uStamp = 0, .nTaken = 1},
};
INSTANTIATE_TEST_SUITE_P(Echoes, PingEchoes, ::testing::ValuesIn(kEchoCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(LatencyPing, AnEchoWithNothingPendingIsTakenAndChangesNothing) {
    g_PingState.m_nMeasured = 12;
    // The echoed 0 equals the empty pending stamp, so comparing stamps alone would accept it and
    // measure 100000 ms.
    EXPECT_EQ(OnReceivePing(Echo(0).data()), 1);
    EXPECT_EQ(g_PingState.m_nMeasured, 12);
}

// From 1000 ms on, the larger of the wait and the last value is shown: a wait of 1500 beats 40,
// but a wait of 2000 does not beat 5000.
TEST_F(LatencyPing, ALateEchoShowsAGrowingValue) {
    g_PingState.m_nMeasured = 40;
    SendPing();
    At(100999);
    EXPECT_EQ(GetPingMs(), 40) << "under 1000 ms of waiting";
    At(101500);
    EXPECT_EQ(GetPingMs(), 1500);
    At(103000);
    EXPECT_EQ(GetPingMs(), 3000);
    OnReceivePing(Echo(100000).data());
    EXPECT_EQ(GetPingMs(), 3000) << "the newly measured latency";
    g_PingState.m_nMeasured = 5000;
    g_PingState.m_uPendingStamp = 103000;
    At(105000);
    EXPECT_EQ(GetPingMs(), 5000) << "a wait shorter than the last value shows the last value";
}

TEST_F(LatencyPing, NoValueBeforeTheFirstEchoOrOutsideTheField) {
    EXPECT_EQ(GetPingMs(), -1);
    g_PingState.m_nMeasured = 40;
    EXPECT_EQ(GetPingMs(), 40);
    m_pScene->m_nSceneId = kSceneKindSelectServer;
    EXPECT_EQ(GetPingMs(), -1) << "the server-select scene shows no ping";
    m_pScene->m_nSceneId = kSceneKindField;
    SceneInterface* pSaved = g_pCurrentScene;
    // Without a current scene the value is -1, even though a measured 40 is stored. The saved
    // pointer goes back afterwards for the code that runs after the test.
    g_pCurrentScene = nullptr;
    EXPECT_EQ(GetPingMs(), -1);
    g_pCurrentScene = pSaved;
}

TEST_F(LatencyPing, ALostConnectionResetsEverything) {
    SendPing();
    g_PingState.m_nMeasured = 40;
    ResetPingState();
    EXPECT_EQ(g_PingState.m_uPendingStamp, 0u);
    EXPECT_EQ(g_PingState.m_uLastSend, 0u);
    // The measured 40 is dropped too, so the display returns to its state before the first echo.
    EXPECT_EQ(GetPingMs(), -1);
}

} // namespace
