// The field services tests' fixture: the field frame fixture (a current field scene with an own character,
// the fake game clock, the recording socket) with the own character's id set, the message queue emptied and
// the program-wide state of the countdown, the ping, the auto reconnect toggle, the sort buttons and the
// dolls put back after each test; helpers that build the server's messages.
#pragma once
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "field/exit_countdown.h"
#include "field/field_attack_picked.h"
#include "field/field_auto_reconnect.h"
#include "field/field_dolls.h"
#include "field/field_ping.h"
#include "field/field_sort_buttons.h"
#include "field_frame_support.h"
#include "platform/base/clock.h"
#include "platform/win/message_queue.h"
#include "sampledata/sample_field_layout.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace fieldtest {

inline uint32_t g_uPingClock = 0;
inline uint32_t PingClock() {
    return g_uPingClock;
}

class FieldServicesTest : public FieldFrameTest {
protected:
    static constexpr int32_t kOwnId = 77;

    void SetUp() override {
        FieldFrameTest::SetUp();
        m_pOwn->m_nValue = kOwnId;
        plat::ResetMessageQueue();
        ResetServices();
        g_uPingClock = 100000;
        m_pfnSavedClock = plat::SetTimeGetTimeSource(PingClock);
        SetNow(50000);
    }
    void TearDown() override {
        plat::SetTimeGetTimeSource(m_pfnSavedClock);
        ResetServices();
        plat::ResetMessageQueue();
        FieldFrameTest::TearDown();
    }
    static void ResetServices() {
        g_ExitCountdown = ExitCountdownState{};
        g_PingState = PingState{};
        g_bAutoReconnectWanted = 0;
        g_bAutoReconnectDisallowed = 0;
        g_bReconnecting = 0;
        g_AutoReconnectButton.m_pButton.Reset();
        g_AutoReconnectButton.m_nShownState = -1;
        g_SortButtons.Clear();
        g_nCashPoints = 0;
        g_nHonorPoints = 0;
        g_OtherDolls.m_nMode = -1;
        g_OtherDolls.m_nLimit = 0;
        g_OtherDolls.m_HiddenIds.clear();
        g_OtherDolls.m_bRebuilt = false;
        g_OtherDolls.m_uLastRebuild = 0;
        g_nAttackCycle = 0;
    }

    // A server message of the given size, the 32-bit values from +12 on.
    static std::vector<uint8_t> Message(uint16_t wType, uint16_t wSize, std::initializer_list<int32_t> lValues) {
        std::vector<uint8_t> v(wSize, 0);
        SetMsgU16(v.data(), 0, wSize);
        SetMsgType(v.data(), wType);
        size_t uOffset = 12;
        for (int32_t n : lValues) {
            if (uOffset + 4 <= v.size()) {
                SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(n));
            }
            uOffset += 4;
        }
        return v;
    }
    // How many window closes were posted (the queue is emptied).
    static int PostedCloses() {
        int n = 0;
        plat::MSG msg{};
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            n += msg.message == plat::WM_CLOSE ? 1 : 0;
        }
        return n;
    }
    // The sample field layout's controls in the scene.
    void LoadSampleLayout() {
        ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
        ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0);
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    std::string PanelText() {
        SMessagePanel* p = m_pScene->m_pMessagePanel;
        return p != nullptr && p->m_pTextLine != nullptr && p->m_pTextLine->GetText() != nullptr
                   ? p->m_pTextLine->GetText()
                   : "<none>";
    }
    bool PanelShown() { return m_pScene->m_pMessagePanel != nullptr && m_pScene->m_pMessagePanel->IsVisible() != 0; }
    void HidePanel() {
        if (m_pScene->m_pMessagePanel != nullptr) {
            m_pScene->m_pMessagePanel->Show(0, 0);
            m_pScene->m_pMessagePanel->ShowMessage("", 0);
        }
    }

private:
    plat::MsClockSource m_pfnSavedClock = nullptr;
};

} // namespace fieldtest
