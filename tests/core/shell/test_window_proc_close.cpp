// The close protocol: the field scene offers a close to the exit countdown, sends the leave message on the
// first close and ignores closes for 3000 ms of game time; elsewhere, or after that, the program shuts
// down in order and the loop gets WM_QUIT with 0.
#include "core/shell/window_proc_fixture.h"

#include <string>

#include "rules/client_log.h"

namespace {

using qeltest::g_uAppTestTicks;
using qeltest::WindowProcTest;

// Checks at its deletion (the object manager's, the first of the shut-down) that the managers deleted
// after it still exist.
class ShutdownOrderProbe : public TreeNode {
public:
    explicit ShutdownOrderProbe(std::vector<std::string>* pvSeen) : m_pvSeen(pvSeen) {}
    ~ShutdownOrderProbe() override {
        m_pvSeen->push_back(std::string("timer:") + (g_pTimerManager != nullptr ? "alive" : "gone"));
        m_pvSeen->push_back(std::string("render:") + (g_pRenderDevice != nullptr ? "alive" : "gone"));
        m_pvSeen->push_back(std::string("socket:") + (g_pMainSocket != nullptr ? "alive" : "gone"));
        m_pvSeen->push_back(std::string("log:") + (g_nLogFile >= 0 ? "open" : "closed"));
    }

private:
    std::vector<std::string>* m_pvSeen;
};

class CloseProtocol : public WindowProcTest {
protected:
    // The leave messages sent so far, unscrambled.
    std::vector<std::vector<uint8_t>> SentMessages() const {
        std::vector<std::vector<uint8_t>> v;
        const std::vector<uint8_t>& rSent = m_pSockets->m_vSent;
        for (size_t u = 0; u + kMsgHeaderSize <= rSent.size();) {
            const uint16_t wSize = GetMsgSize(rSent.data() + u);
            if (wSize < kMsgHeaderSize || u + wSize > rSent.size()) {
                break;
            }
            std::vector<uint8_t> vMessage(rSent.begin() + static_cast<long>(u),
                                          rSent.begin() + static_cast<long>(u + wSize));
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, GetMsgKeyIndex(vMessage.data()));
            v.push_back(vMessage);
            u += wSize;
        }
        return v;
    }
    bool ShutDown() const { return g_pObjectManager == nullptr && g_bWindowClosing == 1; }
};

TEST_F(CloseProtocol, OutsideTheFieldTheFirstCloseShutsDownAtOnce) {
    std::vector<std::string> vSeen;
    g_pCurrentScene->AddChild(new ShutdownOrderProbe(&vSeen));
    EXPECT_EQ(Send(plat::WM_CLOSE), 0);
    EXPECT_TRUE(ShutDown());
    EXPECT_TRUE(m_pSockets->m_vSent.empty()) << "no leave message outside the field";
    // The object manager goes first; the clock, the render device and the socket after it; the log last.
    EXPECT_EQ(vSeen, (std::vector<std::string>{"timer:alive", "render:alive", "socket:alive", "log:open"}));
    EXPECT_EQ(g_pTimerManager, nullptr);
    EXPECT_EQ(g_pRenderDevice, nullptr);
    EXPECT_EQ(g_pSoundManager, nullptr);
    EXPECT_EQ(g_pMainSocket, nullptr);
    EXPECT_EQ(g_pEventTranslator, nullptr);
    EXPECT_EQ(m_pApp->m_pMusicPlayer, nullptr);
    EXPECT_EQ(g_nLogFile, -1);
    EXPECT_FALSE(plat::IsWindow(m_hWnd));
    Pump();
    EXPECT_TRUE(m_bQuit);
    EXPECT_EQ(m_nQuitCode, 0);
}

std::string g_strCloseLog;

TEST_F(CloseProtocol, InTheFieldTheFirstCloseSendsTheLeaveMessageAndTheNextWaits3000Ms) {
    // The own id is known before the field starts (the field start gives it to the own character).
    g_pObjectManager->m_nOwnClientId = 0x12345;
    EnterField();
    g_uAppTestTicks = 50000;
    m_pApp->m_pTimerManager->SetServerTime(20000);
    g_strCloseLog.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strCloseLog.append(pText, uLength); });
    EXPECT_EQ(Send(plat::WM_CLOSE), 0);
    // The line the end-to-end runs time their second close from.
    EXPECT_EQ(g_strCloseLog, "Leave game requested\r\n");
    EXPECT_FALSE(ShutDown());
    EXPECT_EQ(g_nLeaveRequestTime, 20000u);
    std::vector<std::vector<uint8_t>> vSent = SentMessages();
    ASSERT_EQ(vSent.size(), 1u);
    ASSERT_EQ(vSent[0].size(), 16u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_LeaveGame);
    EXPECT_EQ(GetMsgId(vSent[0].data()), 0x2345) << "the low 16 bits of the own id";
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 0u);

    // A close 1 ms and 2999 ms after the request is ignored; the one at 3000 ms shuts down.
    for (uint32_t uAfter : {1u, 2999u}) {
        g_uAppTestTicks = 50000 + uAfter;
        EXPECT_EQ(Send(plat::WM_CLOSE), 0);
        EXPECT_FALSE(ShutDown()) << uAfter;
    }
    EXPECT_EQ(SentMessages().size(), 1u) << "942 is sent once";
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(g_strCloseLog, "Leave game requested\r\n") << "the ignored closes write nothing";
    g_uAppTestTicks = 53000;
    Send(plat::WM_CLOSE);
    EXPECT_TRUE(ShutDown());
    EXPECT_EQ(g_nLeaveRequestTime, 0u);
}

TEST_F(CloseProtocol, TheExitCountdownIsOfferedTheCloseFirst) {
    EnterField();
    g_bExitCountdownEnabled = 1;
    Send(plat::WM_CLOSE);
    EXPECT_NE(g_ExitCountdown.m_uWaitStart, 0u) << "the close asked the server for the countdown";
    EXPECT_EQ(g_nLeaveRequestTime, 0u) << "no leave message";
    const uint32_t uWait = g_ExitCountdown.m_uWaitStart;
    Send(plat::WM_CLOSE);
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, uWait) << "the second close during the wait asks nothing more";
    EXPECT_FALSE(ShutDown());
}

TEST_F(CloseProtocol, AConfirmedExitSkipsTheLeaveMessage) {
    EnterField();
    g_bExitCountdownEnabled = 1;
    g_nExitConfirmed = 1;
    Send(plat::WM_CLOSE);
    EXPECT_TRUE(ShutDown());
    EXPECT_TRUE(m_pSockets->m_vSent.empty());
    EXPECT_EQ(g_bExitCountdownRunning, 0) << "the countdown is not asked";
}

TEST_F(CloseProtocol, WithoutAConnectionTheFieldCloseStillWaits) {
    EnterField();
    m_pApp->m_pTimerManager->SetServerTime(5000);
    g_pMainSocket->Close();
    Send(plat::WM_CLOSE);
    EXPECT_FALSE(ShutDown());
    EXPECT_NE(g_nLeaveRequestTime, 0u);
}

} // namespace
