// The lost display's last steps in the started application: on the main thread in the field the leave
// message goes out with one short bounded flush of a socket that takes few bytes at a time; off the main
// thread only the log line is written and the game's state is not touched.
#include "core/display_lost.h"

#include "core/shell/window_proc_fixture.h"
#include "rules/client_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qeltest {
namespace {

std::string g_strLostLog;

class DisplayLostSteps : public WindowProcTest {
protected:
    void SetUp() override {
        WindowProcTest::SetUp();
        g_pObjectManager->m_nOwnClientId = 0x12345;
        EnterField();
        g_strLostLog.clear();
        SetClientLogLineSink([](const char* pText, size_t uLength) { g_strLostLog.append(pText, uLength); });
    }
    void TearDown() override {
        SetClientLogLineSink(nullptr);
        WindowProcTest::TearDown();
    }
    // The time OnDisplayLost took.
    std::chrono::milliseconds Lose(bool bOnMainThread) {
        const auto tStart = std::chrono::steady_clock::now();
        OnDisplayLost(bOnMainThread);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart);
    }
};

TEST_F(DisplayLostSteps, OnTheMainThreadTheLeaveMessageIsFlushedOutAFewBytesAtATime) {
    m_pSockets->m_nSendLimit = 3;
    const std::chrono::milliseconds elapsed = Lose(true);
    ASSERT_EQ(m_pSockets->m_vSent.size(), 16u) << "the whole 942 left the queue";
    std::vector<uint8_t> vMessage = m_pSockets->m_vSent;
    UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), vMessage.size(), GetMsgKeyIndex(vMessage.data()));
    EXPECT_EQ(GetMsgType(vMessage.data()), MSG_LeaveGame);
    EXPECT_EQ(g_pMainSocket->GetQueueLength(), 0);
    EXPECT_LT(elapsed.count(), 500);
    EXPECT_NE(g_strLostLog.find("Display lost ("), std::string::npos) << g_strLostLog;
    EXPECT_NE(g_strLostLog.find("Leave game requested"), std::string::npos) << g_strLostLog;
    EXPECT_LT(g_strLostLog.find("Display lost ("), g_strLostLog.find("Leave game requested"));
}

TEST_F(DisplayLostSteps, ASocketThatTakesNothingHoldsTheEndForHalfASecondAtMost) {
    m_pSockets->m_nSendLimit = 0;
    const std::chrono::milliseconds elapsed = Lose(true);
    EXPECT_TRUE(m_pSockets->m_vSent.empty());
    EXPECT_GE(elapsed.count(), 450) << "the flush is given its time";
    EXPECT_LT(elapsed.count(), 800);
    EXPECT_NE(g_strLostLog.find("Leave game requested"), std::string::npos) << g_strLostLog;
}

TEST_F(DisplayLostSteps, OffTheMainThreadOnlyTheLossIsLogged) {
    const std::chrono::milliseconds elapsed = Lose(false);
    EXPECT_TRUE(m_pSockets->m_vSent.empty()) << "no leave message from another thread";
    EXPECT_EQ(g_nLeaveRequestTime, 0u);
    EXPECT_LT(elapsed.count(), 100);
    EXPECT_EQ(g_strLostLog.rfind("Display lost (", 0), 0u) << g_strLostLog;
    EXPECT_EQ(g_strLostLog.find("Leave game requested"), std::string::npos) << g_strLostLog;
}

} // namespace
} // namespace qeltest
