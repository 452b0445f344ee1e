// A started application whose first scene exists, with a hand-driven game clock, the main socket
// connected through the in-memory socket back end, and a recording node in the current scene.
#pragma once
#include "core/core_test_support.h"
#include "core/fake_socket_backend.h"
#include "core/message_framing.h"
#include "core/scene_test_support.h"
#include "core/shell/app_fixture.h"
#include "sampledata/sample_app.h"

namespace qeltest {

class WindowProcTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (!WantsAudio()) {
            WriteQuietConfig();
        }
        SetProtocolProfile(MakeHandProfile());
        ASSERT_NE(StartApp(), nullptr);
        ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
        for (int i = 0; i < 3; ++i) {
            m_pApp->RunFrame();
        }
        ASSERT_NE(g_pCurrentScene, nullptr);
        UseTestClock();
        m_hWnd = m_pApp->GetWindowHandle();
        m_pSockets = std::make_unique<FakeSocketBackend>();
        ASSERT_NE(g_pMainSocket->Connect("127.0.0.1", 9000, 0, kMainSocketMessage), 0u);
        m_pSockets->m_vSent.clear();
        AddRecorder();
        plat::ResetMessageQueue();
    }
    void TearDown() override {
        m_pApp.reset();
        m_pSockets.reset();
        AppTest::TearDown();
    }

    virtual bool WantsAudio() const { return false; }

    // A recording node under the current scene (a new one after a scene switch).
    void AddRecorder() {
        m_pRecorder = new RecordingNode("node", &m_vEvents);
        g_pCurrentScene->GetObjectGroup()->AddChild(m_pRecorder);
    }
    void EnterField() {
        g_pObjectManager->SwitchScene(kSceneCodeField);
        ASSERT_NE(g_pCurrentScene, nullptr);
        ASSERT_EQ(g_pCurrentScene->GetSceneId(), kSceneKindField);
        // The field start's own messages (its language code, the fault reports of a folder without the
        // start tile) are not what these tests count.
        m_pSockets->m_vSent.clear();
        AddRecorder();
    }

    plat::LRESULT Send(uint32_t uMsg, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0) {
        return m_pApp->WndProc(m_hWnd, uMsg, wParam, lParam);
    }
    // Posted messages are dispatched as the main loop would, accelerators first.
    void Pump() {
        plat::MSG msg{};
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            if (msg.message == plat::WM_QUIT) {
                m_bQuit = true;
                m_nQuitCode = static_cast<int>(msg.wParam);
                continue;
            }
            plat::DispatchMessage(&msg);
        }
    }
    size_t CountEvents(const std::string& strEvent) const {
        size_t u = 0;
        for (const std::string& str : m_vEvents) {
            u += str == "node:" + strEvent ? 1 : 0;
        }
        return u;
    }

    // A plain message framed for the wire with key index 3.
    static std::vector<uint8_t> WireMessage(uint16_t wType, size_t uSize, uint32_t dwTime = 0, uint8_t bySeed = 0) {
        std::vector<uint8_t> v = MakePlainMessage(wType, uSize, bySeed);
        SetMsgU32(v.data(), 8, dwTime);
        FrameMessageInPlace(GetProtocolProfile(), v.data(), static_cast<uint16_t>(uSize), 3);
        return v;
    }

    plat::HWND m_hWnd = nullptr;
    std::unique_ptr<FakeSocketBackend> m_pSockets;
    RecordingNode* m_pRecorder = nullptr;
    std::vector<std::string> m_vEvents;
    bool m_bQuit = false;
    int m_nQuitCode = -1;
};

} // namespace qeltest
