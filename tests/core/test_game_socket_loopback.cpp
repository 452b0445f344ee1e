// GameSocket against the scripted test server over 127.0.0.1: the hello, framed messages both ways with
// the shared profile, scripted replies, a burst of messages, the server's close, and the connect probe.
#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "core_test_support.h"
#include "platform/net/socket.h"
#include "platform/win/message_queue.h"
#include "testserver/test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// Runs GameSocket over real TCP against a scripted server inside the test program. Socket notices
// arrive through the message queue; PumpUntil takes them from there, and each plain read notice
// leads through Receive and ReadMessage to copies in m_vReceived, while other socket notices are
// noted in m_vEvents and close the socket. ConnectClient starts the server, connects and waits for
// the hello, so a greeting must be scripted before it. Both ends begin with the default protocol
// profile, and the server keeps the one it was constructed with.
constexpr uint32_t kSocketMessage = kMainSocketMessage;

struct ClientMessage {
    uint16_t wType;
    std::vector<uint8_t> vBytes;
};

class LoopbackTest : public CoreGlobalsTest {
protected:
    void SetUp() override {
        CoreGlobalsTest::SetUp();
        SetProtocolProfile(GetDefaultProtocolProfile());
        plat::ResetMessageQueue();
        m_pOldHwnd = g_hwnd;
        // A made-up window handle: the tests have no window, but the notices carry g_hwnd and
        // PumpUntil checks it.
        g_hwnd = reinterpret_cast<plat::HWND>(static_cast<uintptr_t>(0x4711));
        m_pServer = std::make_unique<testserver::TestServer>(GetDefaultProtocolProfile());
    }
    void TearDown() override {
        // The client closes before the server goes away, and the queue is emptied after both, so
        // that no late notice reaches the next test.
        m_socket.Close();
        m_pServer.reset();
        g_hwnd = m_pOldHwnd;
        plat::ResetMessageQueue();
        CoreGlobalsTest::TearDown();
    }

    // The window procedure's part: socket notices are read until no whole message is left.
    bool PumpUntil(const std::function<bool()>& fnDone, int nTimeoutMs = 5000) {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        // The condition is tested before the deadline, so a result that arrives in the last round
        // still counts. The wait is cut at 50 ms, which keeps both tests running even when no
        // notice comes.
        while (!fnDone()) {
            if (std::chrono::steady_clock::now() > tEnd) {
                return false;
            }
            plat::MsgWaitForMultipleObjects(0, nullptr, false, 50, plat::QS_ALLINPUT);
            plat::MSG msg;
            while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
                if (msg.message != kSocketMessage) {
                    continue;
                }
                EXPECT_EQ(msg.hwnd, g_hwnd);
                // lParam holds the event in its low word and an error in its high word. Comparing
                // all of it sends a read notice with an error down the closing path too.
                if (msg.lParam != plat::FD_READ) {
                    m_vEvents.push_back(plat::WSAGETSELECTEVENT(msg.lParam));
                    m_socket.Close();
                    continue;
                }
                // Only 0 closes. A full buffer gives -1 and goes on to ReadMessage, which is what
                // makes room again.
                if (m_socket.Receive() == 0) {
                    m_socket.Close();
                    continue;
                }
                int nError = 0;
                while (uint8_t* pMessage = m_socket.ReadMessage(&nError, nullptr)) {
                    EXPECT_EQ(nError, 0);
                    if (nError != 0) {
                        break;
                    }
                    m_vReceived.push_back(
                        {GetMsgType(pMessage), std::vector<uint8_t>(pMessage, pMessage + GetMsgSize(pMessage))});
                }
            }
        }
        return true;
    }

    void ConnectClient() {
        // Port 0 lets the system choose a free port, so the client must ask GetPort after the
        // start.
        ASSERT_TRUE(m_pServer->Start(0));
        ASSERT_NE(m_socket.Connect("127.0.0.1", m_pServer->GetPort(), 0, kSocketMessage), 0u);
        ASSERT_TRUE(m_pServer->WaitForHello(5000));
    }

    std::unique_ptr<testserver::TestServer> m_pServer;
    GameSocket m_socket;
    std::vector<ClientMessage> m_vReceived;
    std::vector<uint16_t> m_vEvents;
    plat::HWND m_pOldHwnd = nullptr;
};

TEST_F(LoopbackTest, ExchangesFramedMessagesBothWays) {
    const uint8_t abyWelcome[8] = {'w', 'e', 'l', 'c', 'o', 'm', 'e', 0};
    // Type 0 marks the reply sent on connecting, without a message to trigger it. It is added
    // before ConnectClient so that it is in place when the hello arrives.
    m_pServer->AddReply(0, testserver::MakeRecord(4001, 0, abyWelcome, sizeof(abyWelcome), 777));
    const uint8_t abyAnswer[4] = {9, 8, 7, 6};
    m_pServer->AddReply(5001, testserver::MakeRecord(5002, 33, abyAnswer, sizeof(abyAnswer)));
    ConnectClient();
    EXPECT_TRUE(m_pServer->IsHelloOk());
    EXPECT_EQ(m_pServer->GetHello(), GetDefaultProtocolProfile().m_dwHello);

    // The server's greeting arrives whole and unscrambled.
    ASSERT_TRUE(PumpUntil([&] { return !m_vReceived.empty(); }));
    EXPECT_EQ(m_vReceived[0].wType, 4001);
    EXPECT_EQ(GetMsgTime(m_vReceived[0].vBytes.data()), 777u);
    EXPECT_STREQ(reinterpret_cast<const char*>(m_vReceived[0].vBytes.data() + 12), "welcome");

    // The client's message reaches the server with a good check byte, and its scripted answer comes back.
    g_nGameTime = 123456;
    std::vector<uint8_t> vRequest = MakePlainMessage(5001, 40, 1);
    ASSERT_TRUE(m_socket.SendMessage(vRequest.data(), 40));
    ASSERT_TRUE(m_pServer->WaitForMessages(1, 5000));
    std::vector<testserver::ReceivedMessage> vAtServer = m_pServer->GetReceived();
    ASSERT_EQ(vAtServer.size(), 1u);
    EXPECT_TRUE(vAtServer[0].bCheckOk);
    EXPECT_EQ(GetMsgTime(vAtServer[0].vBytes.data()), 123456u);
    // SendMessage stamped the header of vRequest and left its body plain, so it still shows what
    // the server must see after unscrambling. Offset 4 leaves out size, key and check byte.
    EXPECT_TRUE(std::equal(vRequest.begin() + 4, vRequest.end(), vAtServer[0].vBytes.begin() + 4));
    ASSERT_TRUE(PumpUntil([&] { return m_vReceived.size() == 2; }));
    EXPECT_EQ(m_vReceived[1].wType, 5002);
    EXPECT_EQ(GetMsgId(m_vReceived[1].vBytes.data()), 33);
    EXPECT_EQ(m_vReceived[1].vBytes[12], 9);
    EXPECT_EQ(m_pServer->GetFrameErrors(), 0);
}

TEST_F(LoopbackTest, LoginKeySequenceReachesTheServer) {
    ConnectClient();
    uint8_t abyKeys[16];
    // The first byte, 0x81, must not be 0, since that would mean no sequence; the last is 0x81 +
    // 45 = 0xAE, so no byte wraps.
    for (int i = 0; i < 16; ++i) {
        abyKeys[i] = static_cast<uint8_t>(0x81 + 3 * i);
    }
    m_socket.SetOutgoingKeySequence(abyKeys);
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> vMessage = MakePlainMessage(static_cast<uint16_t>(6000 + i), 24);
        ASSERT_TRUE(m_socket.SendMessage(vMessage.data(), 24));
    }
    ASSERT_TRUE(m_pServer->WaitForMessages(3, 5000));
    std::vector<testserver::ReceivedMessage> vAtServer = m_pServer->GetReceived();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(vAtServer[i].bCheckOk);
        // The test does not give the server the sequence: each header carries its key index, the
        // sequence byte XORed with the profile's mask.
        EXPECT_EQ(GetMsgKeyIndex(vAtServer[i].vBytes.data()), abyKeys[i] ^ GetDefaultProtocolProfile().m_byKeyMask);
    }
}

TEST_F(LoopbackTest, BurstOfMessagesArrivesInOrderAndServerCloseIsReported) {
    ConnectClient();
    // Sizes run from 12 to 311 bytes and start again at i = 300, 54600 bytes in total. Message 0
    // has an empty body and is the header alone.
    constexpr int kCount = 400;
    for (int i = 0; i < kCount; ++i) {
        std::vector<uint8_t> vBody(static_cast<size_t>(i % 300), static_cast<uint8_t>(i));
        ASSERT_TRUE(m_pServer->Send(testserver::MakeRecord(static_cast<uint16_t>(i), 0, vBody.data(), vBody.size())));
    }
    ASSERT_TRUE(PumpUntil([&] { return m_vReceived.size() == kCount; }));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(m_vReceived[i].wType, i);
        ASSERT_EQ(m_vReceived[i].vBytes.size(), static_cast<size_t>(12 + i % 300));
    }
    m_pServer->CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return !m_vEvents.empty(); }));
    EXPECT_EQ(m_vEvents[0], plat::FD_CLOSE);
    EXPECT_EQ(m_socket.GetSocketHandle(), 0u);
}

TEST_F(LoopbackTest, BadFramesFromTheClientAreCountedByTheServer) {
    ConnectClient();
    std::vector<uint8_t> vMessage = MakePlainMessage(7000, 20);
    ASSERT_TRUE(m_socket.SendMessage(vMessage.data(), 20));
    ASSERT_TRUE(m_pServer->WaitForMessages(1, 5000));
    EXPECT_EQ(m_pServer->GetFrameErrors(), 0);
    // A client with another table: the server sees a wrong check byte.
    ProtocolProfile other = GetDefaultProtocolProfile();
    // Only the client's active profile changes. The server unscrambles with its own, so the check
    // bytes disagree; the message is still kept in the received list, with bCheckOk false.
    other.m_aDerive[0] = {true, 9};
    SetProtocolProfile(other);
    ASSERT_TRUE(m_socket.SendMessage(vMessage.data(), 20));
    ASSERT_TRUE(m_pServer->WaitForMessages(2, 5000));
    EXPECT_FALSE(m_pServer->GetReceived()[1].bCheckOk);
    EXPECT_EQ(m_pServer->GetFrameErrors(), 1);
}

TEST_F(LoopbackTest, SharedRecordStructsTravelAsTheyAre) {
    ConnectClient();
    MsgItemSlotUpdate update{};
    update.m_header.m_wType = MSG_ItemSlotUpdate;
    update.m_wPlace = kItemPlaceStorage;
    update.m_nSlot = 12;
    update.m_slot.m_nItemCode = 2468;
    ASSERT_TRUE(m_pServer->Send(testserver::MakeRecordFrom(update)));
    ASSERT_TRUE(PumpUntil([&] { return !m_vReceived.empty(); }));
    MsgItemSlotUpdate received{};
    ASSERT_TRUE(ReadMessageRecord(m_vReceived[0].vBytes.data(), received));
    EXPECT_EQ(received.m_nSlot, 12);
    EXPECT_EQ(received.m_slot.m_nItemCode, 2468);
}

TEST_F(LoopbackTest, MeasureConnectTime) {
    ASSERT_TRUE(m_pServer->Start(0));
    int nMs = MeasureConnectTime("127.0.0.1", m_pServer->GetPort());
    EXPECT_GE(nMs, 0);
    EXPECT_LT(nMs, 2000);
    // Noted before Stop, so that the second probe has a port where the server no longer listens.
    // The failed connect gives -1, as does a host name in place of a dotted address.
    uint16_t wClosedPort = m_pServer->GetPort();
    m_pServer->Stop();
    EXPECT_EQ(MeasureConnectTime("127.0.0.1", wClosedPort), -1);
    EXPECT_EQ(MeasureConnectTime("localhost", 80), -1);
}

} // namespace
