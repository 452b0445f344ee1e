// POSIX sockets behind the Winsock shape: loopback connect, send and receive, would-block, no SIGPIPE, the
// async-select notices posted with Winsock's encoding, and GetMessage waking on socket readiness.
#include "platform/net/socket.h"
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Runs the socket layer over real loopback connections and checks results, error codes and posted
// notices. The fixture opens a listener on a port chosen by the system, ConnectPair builds a
// client and an accepted server end from it, and NextNotice pumps the message queue. The notice
// tests register the client end with WSAAsyncSelect, act on one of the two ends, then read the
// event from the low word of lParam and the error from the high word. The three socket members are
// closed at teardown unless they hold INVALID_SOCKET.
constexpr uint32_t kNotice = plat::WM_USER + 100;
plat::HWND Window() {
    return reinterpret_cast<plat::HWND>(static_cast<uintptr_t>(0x77));
}

class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetMessageQueue();
        ASSERT_EQ(plat::WSAStartup(0x0101), 0);
        m_listener = plat::socket(plat::kAF_INET, plat::kSOCK_STREAM, plat::kIPPROTO_TCP);
        ASSERT_NE(m_listener, plat::INVALID_SOCKET);
        // Zero must stay an invalid handle: the bad-handle test passes 0 to recv and expects
        // WSAENOTSOCK.
        ASSERT_NE(m_listener, 0u);
        // Port 0 asks the system for a free port, so parallel runs do not collide. getsockname
        // reads the chosen port back for ConnectPair.
        ASSERT_EQ(plat::bind(m_listener, plat::SocketAddressIn{plat::kINADDR_LOOPBACK, 0}), 0);
        ASSERT_EQ(plat::listen(m_listener, 4), 0);
        plat::SocketAddressIn address;
        ASSERT_EQ(plat::getsockname(m_listener, &address), 0);
        m_wPort = address.wPort;
    }
    void TearDown() override {
        // A test that closes one of these itself must set the member to INVALID_SOCKET, or the
        // same handle is closed twice here.
        for (plat::SOCKET s : {m_client, m_server, m_listener}) {
            if (s != plat::INVALID_SOCKET) {
                plat::closesocket(s);
            }
        }
        plat::ResetMessageQueue();
    }
    // Works on one thread because the system completes the handshake into the listen backlog, so
    // connect returns before accept is called. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    void ConnectPair() {
        m_client = plat::socket(plat::kAF_INET, plat::kSOCK_STREAM, 0);
        ASSERT_EQ(plat::connect(m_client, plat::SocketAddressIn{plat::kINADDR_LOOPBACK, m_wPort}), 0);
        m_server = plat::accept(m_listener, nullptr);
        ASSERT_NE(m_server, plat::INVALID_SOCKET);
    }
    // Pumps until a notice arrives or the time runs out.
    bool NextNotice(plat::MSG* pMsg, int nTimeoutMs = 3000) {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            // The filter is a range of one message, so other messages are left in the queue.
            if (plat::PeekMessage(pMsg, nullptr, kNotice, kNotice, plat::PM_REMOVE)) {
                return true;
            }
            // Waits in slices of 20 ms so that the deadline is checked again even when nothing
            // arrives.
            plat::MsgWaitForMultipleObjects(0, nullptr, false, 20, plat::QS_ALLINPUT);
        }
        return false;
    }

    plat::SOCKET m_listener = plat::INVALID_SOCKET;
    plat::SOCKET m_client = plat::INVALID_SOCKET;
    plat::SOCKET m_server = plat::INVALID_SOCKET;
    uint16_t m_wPort = 0;
};

TEST(SocketAddressTest, DottedQuadsOnly) {
    struct Case {
        const char* szText;
        bool bOk;
        uint32_t dwAddress;
    };
    const Case aCases[] = {{"127.0.0.1", true, 0x7F000001}, {"0.0.0.0", true, 0},
                           {"255.255.255.255", true, ~0u},  {"192.168.1.20", true, 0xC0A80114},
                           {"256.0.0.1", false, 0},         {"1.2.3", false, 0},
                           {"1.2.3.4.5", false, 0},         {"localhost", false, 0},
                           {"1.2.3.4 ", false, 0},          {"", false, 0},
                           {"01.2.3.0004", false, 0},       {nullptr, false, 0}};
    for (const Case& r : aCases) {
        uint32_t dw = 0;
        EXPECT_EQ(plat::ParseIpv4Address(r.szText, &dw), r.bOk) << (r.szText ? r.szText : "(null)");
        if (r.bOk) {
            EXPECT_EQ(dw, r.dwAddress);
        }
    }
}

TEST_F(SocketTest, ConnectSendReceive) {
    ConnectPair();
    EXPECT_EQ(plat::send(m_client, "hello", 5, 0), 5);
    // Zero filled, so the five received bytes are followed by a terminator for the string compare.
    char abyBuffer[16] = {};
    EXPECT_EQ(plat::recv(m_server, abyBuffer, sizeof(abyBuffer), 0), 5);
    EXPECT_STREQ(abyBuffer, "hello");
}

TEST_F(SocketTest, ConnectRefusedAndBadHandlesReportWinsockCodes) {
    // Keeps the port of the listener that is closed next, so the connect goes to a port where
    // nothing listens any more.
    plat::SocketAddressIn address{plat::kINADDR_LOOPBACK, m_wPort};
    plat::closesocket(m_listener);
    m_listener = plat::INVALID_SOCKET;
    plat::SOCKET s = plat::socket(plat::kAF_INET, plat::kSOCK_STREAM, 0);
    EXPECT_EQ(plat::connect(s, address), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAECONNREFUSED);
    plat::closesocket(s);
    char by = 0;
    EXPECT_EQ(plat::recv(0, &by, 1, 0), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAENOTSOCK);
}

TEST_F(SocketTest, AsyncSelectMakesReceivesNonBlockingAndPostsReadNotices) {
    ConnectPair();
    ASSERT_EQ(plat::WSAAsyncSelect(m_client, Window(), kNotice, plat::FD_READ | plat::FD_CLOSE), 0);
    char abyBuffer[64];
    // Nothing has been sent yet. A blocking socket would hang here, so the immediate error shows
    // that WSAAsyncSelect changed the mode.
    EXPECT_EQ(plat::recv(m_client, abyBuffer, sizeof(abyBuffer), 0), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAEWOULDBLOCK);

    plat::send(m_server, "abc", 3, 0);
    plat::MSG msg{};
    ASSERT_TRUE(NextNotice(&msg));
    EXPECT_EQ(msg.hwnd, Window());
    EXPECT_EQ(msg.wParam, m_client);
    // Comparing the whole lParam also checks that the error in the high word is zero.
    EXPECT_EQ(msg.lParam, plat::FD_READ);
    // No further FD_READ until the socket is read again, however often the queue is pumped.
    plat::send(m_server, "def", 3, 0);
    EXPECT_FALSE(NextNotice(&msg, 100));
    // Reading one of the six waiting bytes arms the notice again. Five bytes remain, so a new
    // FD_READ follows at once and the last recv returns 5.
    EXPECT_EQ(plat::recv(m_client, abyBuffer, 1, 0), 1);
    ASSERT_TRUE(NextNotice(&msg));
    EXPECT_EQ(plat::WSAGETSELECTEVENT(msg.lParam), plat::FD_READ);
    EXPECT_EQ(plat::recv(m_client, abyBuffer, sizeof(abyBuffer), 0), 5);
}

TEST_F(SocketTest, PeerCloseIsPostedOnceAfterTheLastData) {
    ConnectPair();
    ASSERT_EQ(plat::WSAAsyncSelect(m_client, Window(), kNotice, plat::FD_READ | plat::FD_CLOSE), 0);
    plat::send(m_server, "bye", 3, 0);
    // Closed straight after the send, so data and end of stream can both be pending when the
    // client is first polled.
    plat::closesocket(m_server);
    m_server = plat::INVALID_SOCKET;
    plat::MSG msg{};
    ASSERT_TRUE(NextNotice(&msg));
    EXPECT_EQ(msg.lParam, plat::FD_READ); // the data first
    char abyBuffer[8];
    EXPECT_EQ(plat::recv(m_client, abyBuffer, sizeof(abyBuffer), 0), 3);
    ASSERT_TRUE(NextNotice(&msg));
    EXPECT_EQ(plat::WSAGETSELECTEVENT(msg.lParam), plat::FD_CLOSE);
    EXPECT_EQ(plat::WSAGETSELECTERROR(msg.lParam), 0);
    // An end of stream stays readable for good, so a poll without a memory of the posted close
    // would report it again here.
    EXPECT_FALSE(NextNotice(&msg, 100));
}

TEST_F(SocketTest, ResetConnectionCarriesItsErrorInTheHighWord) {
    ConnectPair();
    // FD_READ is not asked for, so the first notice to arrive has to be the close.
    ASSERT_EQ(plat::WSAAsyncSelect(m_client, Window(), kNotice, plat::FD_CLOSE), 0);
    plat::send(m_client, "x", 1, 0);
    // Gives the byte time to reach the server end. Without unread data there, the close would be
    // an orderly one with no error.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Closing with unread data makes the peer send a reset.
    plat::closesocket(m_server);
    m_server = plat::INVALID_SOCKET;
    plat::MSG msg{};
    ASSERT_TRUE(NextNotice(&msg));
    EXPECT_EQ(plat::WSAGETSELECTEVENT(msg.lParam), plat::FD_CLOSE);
    EXPECT_EQ(plat::WSAGETSELECTERROR(msg.lParam), plat::WSAECONNRESET);
}

TEST_F(SocketTest, SendToAClosedPeerFailsWithoutSigpipe) {
    ConnectPair();
    plat::closesocket(m_server);
    m_server = plat::INVALID_SOCKET;
    // The first send may still be taken; the later ones fail. The process must not be killed.
    std::signal(SIGPIPE, SIG_DFL);
    int nResult = 0;
    // Up to 20 tries, 5 ms apart, leave about 100 ms for the peer's answer to turn a send into a
    // failure.
    for (int i = 0; i < 20 && nResult != plat::SOCKET_ERROR; ++i) {
        nResult = plat::send(m_client, "data", 4, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(nResult, plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAECONNRESET);
}

TEST_F(SocketTest, GetMessageWakesOnSocketReadiness) {
    ConnectPair();
    ASSERT_EQ(plat::WSAAsyncSelect(m_client, Window(), kNotice, plat::FD_READ | plat::FD_CLOSE), 0);
    plat::SOCKET server = m_server;
    std::thread sender([server] {
        // The delay lets the main thread enter GetMessage first, so the wake-up is tested and not
        // a message found at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        plat::send(server, "z", 1, 0);
    });
    plat::MSG msg{};
    // Blocks with nothing queued; only the socket's data can end it.
    ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, kNotice);
    EXPECT_EQ(msg.lParam, plat::FD_READ);
    sender.join();
}

TEST_F(SocketTest, ClosedSocketPostsNothingMore) {
    ConnectPair();
    ASSERT_EQ(plat::WSAAsyncSelect(m_client, Window(), kNotice, plat::FD_READ | plat::FD_CLOSE), 0);
    // The close has to end the registration too: the peer's later send must not produce a notice
    // for the old handle.
    plat::closesocket(m_client);
    m_client = plat::INVALID_SOCKET;
    plat::send(m_server, "late", 4, 0);
    plat::MSG msg{};
    EXPECT_FALSE(NextNotice(&msg, 100));
}

} // namespace
