// Socket notifications: every whole message of a read is dispatched in order, a message with a wrong
// check byte is dropped without losing the ones behind it, a lost connection is reported exactly once,
// and the game clock is nudged towards the server's at most once per 10 s.
#include "core/shell/window_proc_fixture.h"
#include "platform/net/socket.h"

namespace {

using qeltest::g_uAppTestTicks;
using qeltest::WindowProcTest;

// Drives the window procedure with hand-made notifications in the form of WSAAsyncSelect: the
// socket handle in wParam, the event in the low word of lParam and an error code in the high word.
// The in-memory back end supplies the bytes that a read then fetches.
class SocketNotification : public WindowProcTest {
protected:
    // The handle is read at the moment of the call. After a close it is 0, so a test that needs
    // the old handle has to save it beforehand.
    void Notify(plat::LPARAM lParam) { Send(kMainSocketMessage, g_pMainSocket->GetSocketHandle(), lParam); }
    void NotifyRead() { Notify(plat::FD_READ); }
    // Lays messages end to end without separators, as TCP delivers them, so the reader has to find
    // the borders from the size fields.
    static std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& vParts) {
        std::vector<uint8_t> v;
        for (const auto& r : vParts) {
            v.insert(v.end(), r.begin(), r.end());
        }
        return v;
    }
    // Keeps the events that start with "node:packet" and cuts the five characters of "node:", so
    // "node:packet601" becomes "packet601". Other events in the recorder do not disturb the
    // comparisons.
    std::vector<std::string> PacketEvents() const {
        std::vector<std::string> v;
        for (const std::string& str : m_vEvents) {
            if (str.rfind("node:packet", 0) == 0) {
                v.push_back(str.substr(5));
            }
        }
        return v;
    }
};

TEST_F(SocketNotification, ReadDispatchesEveryWholeMessageInOrderAndKeepsAPartialOne) {
    std::vector<uint8_t> vThird = WireMessage(603, 40);
    std::vector<uint8_t> vStream = Join({WireMessage(601, 16), WireMessage(602, 24), vThird});
    // The stream is 16 + 24 + 40 = 80 bytes and is cut at 70. The first read ends with 30 bytes of
    // message 603, which must be kept until the last 10 arrive.
    const size_t uCut = vStream.size() - 10;
    m_pSockets->QueueReceive(std::vector<uint8_t>(vStream.begin(), vStream.begin() + static_cast<long>(uCut)));
    NotifyRead();
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet601", "packet602"}));
    m_pSockets->QueueReceive(std::vector<uint8_t>(vStream.begin() + static_cast<long>(uCut), vStream.end()));
    NotifyRead();
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet601", "packet602", "packet603"}));
}

TEST_F(SocketNotification, AMessageWithAWrongCheckByteIsDroppedAndTheRestIsStillRead) {
    std::vector<uint8_t> vBad = WireMessage(702, 20);
    // XOR with a non-zero value is bound to change the byte. The size field in bytes 0 and 1 is
    // untouched, so the reader can still step over the 20 bytes and find message 703.
    vBad[3] ^= 0x5A;
    m_pSockets->QueueReceive(Join({WireMessage(701, 16), vBad, WireMessage(703, 16)}));
    NotifyRead();
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet701", "packet703"}));
    EXPECT_EQ(CountInLog("Dropped a received message with a wrong check byte (20 bytes)\r\n"), 1u) << ReadLog();
    EXPECT_NE(g_pMainSocket->GetSocketHandle(), 0u) << "a bad message does not end the connection";
}

TEST_F(SocketNotification, ABadSizeFieldDropsTheReceivedData) {
    std::vector<uint8_t> vBad = WireMessage(800, 16);
    // Writes the size 4, low byte first. Without a usable size the start of the next message is
    // unknown, so 802 is lost with the bad one, while 801, which came before it, is still
    // dispatched.
    vBad[0] = 4;
    vBad[1] = 0;
    m_pSockets->QueueReceive(Join({WireMessage(801, 16), vBad, WireMessage(802, 16)}));
    NotifyRead();
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet801"}));
    EXPECT_EQ(CountInLog("Received a message with the size 4"), 1u) << ReadLog();
}

TEST_F(SocketNotification, CloseReportsTheLostConnectionOnce) {
    // Saved first because the close sets the stored handle to 0, and the late notices below must
    // carry the old one. The lost connection shows up as packet 0.
    const plat::SOCKET hSocket = g_pMainSocket->GetSocketHandle();
    Notify(plat::WSAMAKESELECTREPLY(plat::FD_CLOSE, 0));
    EXPECT_EQ(g_pMainSocket->GetSocketHandle(), 0u);
    EXPECT_EQ(m_pSockets->m_nCloseCalls, 1);
    // A notice that was already queued for the closed socket reports nothing more.
    Send(kMainSocketMessage, hSocket, plat::WSAMAKESELECTREPLY(plat::FD_CLOSE, 0));
    Send(kMainSocketMessage, hSocket, plat::FD_READ);
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet0"}));
}

// The event is a read, but the error in the high word makes it end the connection just as a close
// does.
TEST_F(SocketNotification, AReadWithAnErrorCodeEndsTheConnection) {
    Notify(plat::WSAMAKESELECTREPLY(plat::FD_READ, plat::WSAECONNRESET));
    EXPECT_EQ(g_pMainSocket->GetSocketHandle(), 0u);
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet0"}));
}

TEST_F(SocketNotification, AFailedReceiveClosesAndReportsTheLostConnectionOnce) {
    // Here the notification carries no error; it is the receive call itself that fails.
    m_pSockets->m_nRecvError = plat::WSAECONNRESET;
    NotifyRead();
    EXPECT_EQ(g_pMainSocket->GetSocketHandle(), 0u);
    EXPECT_EQ(PacketEvents(), (std::vector<std::string>{"packet0"}));
    // The server's close that follows the failed read belongs to the closed connection.
    Send(kMainSocketMessage, 0, plat::WSAMAKESELECTREPLY(plat::FD_CLOSE, 0));
    EXPECT_EQ(PacketEvents().size(), 1u);
}

// A whole message is waiting, so the empty result comes from the handle that does not match and
// not from a lack of data.
TEST_F(SocketNotification, NoticeOfAnotherSocketHandleIsIgnored) {
    m_pSockets->QueueReceive(WireMessage(901, 16));
    Send(kMainSocketMessage, g_pMainSocket->GetSocketHandle() + 77, plat::FD_READ);
    EXPECT_TRUE(PacketEvents().empty());
}

struct ClockCase {
    const char* szName;
    bool bMapReady;
    std::vector<int32_t> vStampsAhead; // one message each, all in one read
    int32_t nExpectedShift;
};

class ClockSync : public SocketNotification, public testing::WithParamInterface<ClockCase> {};

// The ticks stand still during the read, so any difference from 50000 is the sum of the nudges.
// For {600, 600} the first stamp moves the clock to 50085; the second is still 515 ahead, over the
// limit of 500, and the 10 s rule alone stops it.
TEST_P(ClockSync, NudgesTheGameClockAtMostOncePer10Seconds) {
    GetCurrentKXScene()->m_bMapLoaded = GetParam().bMapReady ? 1 : 0;
    g_uAppTestTicks = 100000;
    m_pApp->m_pTimerManager->SetServerTime(50000);
    std::vector<std::vector<uint8_t>> vParts;
    for (int32_t nAhead : GetParam().vStampsAhead) {
        vParts.push_back(WireMessage(610, 16, static_cast<uint32_t>(50000 + nAhead)));
    }
    m_pSockets->QueueReceive(Join(vParts));
    NotifyRead();
    EXPECT_EQ(static_cast<int32_t>(m_pApp->m_pTimerManager->GetServerTime()) - 50000, GetParam().nExpectedShift);
    // The clock rule must not affect delivery: all the messages are dispatched, whether or not
    // they moved the clock.
    EXPECT_EQ(PacketEvents().size(), GetParam().vStampsAhead.size());
}

// Both sides of the limit are covered: a difference of 500 does nothing and 501 moves the clock by
// 85 towards the stamp, whatever the size of the gap. Without a loaded map even 900 has no effect.
INSTANTIATE_TEST_SUITE_P(Table, ClockSync,
                         testing::Values(ClockCase{"AheadBy600TwiceNudgesOnce", true, {600, 600}, 85},
                                         ClockCase{"Exactly500AheadDoesNotNudge", true, {500}, 0},
                                         ClockCase{"BehindBy501NudgesBack", true, {-501}, -85},
                                         ClockCase{"WithoutTheMapReadyNothing", false, {900}, 0}),
                         [](const testing::TestParamInfo<ClockCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

// The clock goes 50000, 50085 after the first stamp, 59085 after 9 s with no nudge, then 60185
// after another 1.1 s and 60270 with the second nudge. The later stamps are far ahead, so the
// waiting time is what decides.
TEST_F(SocketNotification, TheNextNudgeWaits10SecondsOfGameTime) {
    GetCurrentKXScene()->m_bMapLoaded = 1;
    g_uAppTestTicks = 100000;
    m_pApp->m_pTimerManager->SetServerTime(50000);
    m_pSockets->QueueReceive(WireMessage(610, 16, 51000));
    NotifyRead();
    const uint32_t uAfterFirst = m_pApp->m_pTimerManager->GetServerTime();
    EXPECT_EQ(uAfterFirst, 50085u);
    g_uAppTestTicks += 9000;
    m_pSockets->QueueReceive(WireMessage(610, 16, 70000));
    NotifyRead();
    EXPECT_EQ(m_pApp->m_pTimerManager->GetServerTime(), uAfterFirst + 9000) << "within 10 s: no nudge";
    g_uAppTestTicks += 1100;
    m_pSockets->QueueReceive(WireMessage(610, 16, 80000));
    NotifyRead();
    EXPECT_EQ(m_pApp->m_pTimerManager->GetServerTime(), uAfterFirst + 10100 + 85);
}

// A lag spike arrives as one burst of messages all stamped well away from the game clock.
struct BurstCase {
    const char* szName;
    uint32_t uClock;
    int32_t nStampOffset; // of every message from the game clock at its burst
    int32_t nStep;        // the one step each period allows
};

class ClockBurst : public SocketNotification, public testing::WithParamInterface<BurstCase> {
protected:
    static constexpr int kBurstSize = 20;
    uint32_t Clock() { return m_pApp->m_pTimerManager->GetServerTime(); }
    void ReadBurst() {
        // Unsigned arithmetic wraps modulo 2^32, so the cast of -2000 subtracts 2000, and a stamp
        // may lie on the other side of the wrap from the clock.
        const uint32_t uStamp = Clock() + static_cast<uint32_t>(GetParam().nStampOffset);
        std::vector<std::vector<uint8_t>> vParts;
        for (int i = 0; i < kBurstSize; ++i) {
            vParts.push_back(WireMessage(611, 16, uStamp));
        }
        m_pSockets->QueueReceive(Join(vParts));
        NotifyRead();
    }
};

// 0xFFFFFC18 is 1000 below the wrap, so a stamp 2000 ahead is the number 1000 and a plain
// comparison would call it far behind. At 0x80000000 a stamp 2000 behind has the other sign bit,
// which catches a signed comparison. The signed difference is right in both cases.
TEST_P(ClockBurst, StepsTheClockOncePerPeriodAcrossTheWrap) {
    const BurstCase& c = GetParam();
    GetCurrentKXScene()->m_bMapLoaded = 1;
    g_uAppTestTicks = 100000;
    m_pApp->m_pTimerManager->SetServerTime(c.uClock);
    const uint32_t uStep = static_cast<uint32_t>(c.nStep);

    ReadBurst();
    // After one step the rest of the burst is still 1915 away from the clock, well over the limit,
    // so the remaining 19 messages must be held off by the period and not by the distance.
    EXPECT_EQ(Clock(), c.uClock + uStep) << "one step for the whole burst";
    EXPECT_EQ(PacketEvents().size(), size_t(kBurstSize));

    g_uAppTestTicks += 9000;
    ReadBurst();
    EXPECT_EQ(Clock(), c.uClock + uStep + 9000u) << "no step within 10 s of the last";

    // 10.1 s after the stepped clock: one more step, here past the clock's wrap for the clocks near 2^32.
    g_uAppTestTicks += 1100;
    ReadBurst();
    EXPECT_EQ(Clock(), c.uClock + uStep + 10100u + uStep);
    EXPECT_EQ(PacketEvents().size(), size_t(3 * kBurstSize));
}

INSTANTIATE_TEST_SUITE_P(Table, ClockBurst,
                         testing::Values(BurstCase{"BehindAt2To31", 0x80000000u, -2000, -85},
                                         BurstCase{"BehindNearTheWrap", 0xFFFFFC18u, -2000, -85},
                                         BurstCase{"AheadNearTheWrap", 0xFFFFFC18u, 2000, 85},
                                         BurstCase{"AheadAt2To31", 0x80000000u, 2000, 85}),
                         [](const testing::TestParamInfo<BurstCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

// Calls the handler directly because the case is a null socket pointer, which a message with a
// handle cannot express.
TEST_F(SocketNotification, WithoutTheSocketObjectNothingHappens) {
    m_pApp->OnSocketNotification(nullptr, 0, plat::FD_READ);
    EXPECT_TRUE(PacketEvents().empty());
}

} // namespace
