// The fixture of the confirm box and timed command tests: the window family's field scene with a
// connected main socket, the own character (object id 0x0155, client id 0x0102) on a fixed game clock,
// every grid request going to the socket and the sent messages read back without pings.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_ping.h"
#include "field/field_request_state.h"
#include "field_window_fixture.h"
#include "ui/grid_messages.h"
#include "ui/s_message_box.h"

namespace confirmtest {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kNow = 100000;
constexpr uint16_t kOwnObject = 0x0155;
constexpr uint16_t kOwnClient = 0x0102;

class ConfirmTest : public windowtest::WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        SetGridRequestSink(nullptr);
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_nSavedGameTime = g_nGameTime;
        g_nGameTime = kNow;
        m_Human.m_nValue = kOwnObject;
        m_Human.m_fX = 517.6f;
        m_Human.m_fZ = 300.2f;
        m_pField->m_pMyHuman = &m_Human;
        m_pField->m_pCurrentBagGrid = m_pField->m_apBagGrids[0];
        g_dwLeaveRequestTime = 0;
        // A ping already in flight: none of this test's frames sends one.
        g_PingState.m_uPendingStamp = 1;
        g_PingState.m_uLastSend = 0xFFFFFFFFu;
    }
    void TearDown() override {
        ResetPingState();
        g_dwLeaveRequestTime = 0;
        m_pField->m_pMyHuman = nullptr;
        g_nGameTime = m_nSavedGameTime;
        g_pTimerManager = m_pSavedTimer;
        WindowFamilyTest::TearDown();
    }
    // Asks the box with a code and target value, then confirms through OnClick.
    int32_t Confirm(int32_t nCode, int32_t nValue) {
        m_pField->m_pConfirmBox->Ask("?", nCode, nullptr);
        m_pField->m_pConfirmBox->m_nRequestArgument = nValue;
        return m_pField->OnClick(nCode);
    }
    static uint16_t U16(const Bytes& v, size_t i) { return uint16_t(v[i] | (v[i + 1] << 8)); }
    static uint32_t U32(const Bytes& v, size_t i) { return U16(v, i) | (uint32_t(U16(v, i + 2)) << 16); }
    // The message with the socket's own bytes (key, check byte, time) cleared.
    static Bytes Plain(Bytes v) {
        if (v.size() >= 12) {
            v[2] = v[3] = 0;
            std::memset(v.data() + 8, 0, 4);
        }
        return v;
    }
    // A zeroed message of that size, type and header id.
    static Bytes Message(size_t uSize, uint16_t wType, uint16_t wId) {
        Bytes v(uSize, 0);
        v[0] = uint8_t(uSize);
        v[1] = uint8_t(uSize >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
        v[6] = uint8_t(wId);
        v[7] = uint8_t(wId >> 8);
        return v;
    }
    static void Put(Bytes& v, size_t i, uint32_t u, int nBytes) {
        for (int k = 0; k < nBytes; ++k) {
            v[i + k] = uint8_t(u >> (8 * k));
        }
    }
    // Every message sent since the last call, pings left out, socket bytes cleared.
    std::vector<Bytes> Taken() {
        std::vector<Bytes> v;
        for (Bytes& m : Sent()) {
            if (U16(m, 4) != 928) {
                v.push_back(Plain(m));
            }
        }
        return v;
    }

    KXHuman m_Human;

private:
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_nSavedGameTime = 0;
};

} // namespace confirmtest
