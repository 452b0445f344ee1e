// Shared helpers of the core tests: a protocol profile whose differences are easy to work out by hand,
// message builders, and a fixture that saves and restores the core's globals.
#pragma once
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Pair k = (start position k, amount k); derivations +1 +2 -0 -1: the difference at offset i and position p
// is p, 2p, -p and -(p >> 1) for i mod 4 = 0, 1, 2, 3.
inline ProtocolProfile MakeHandProfile() {
    ProtocolProfile profile;
    profile.m_dwHello = 0x11223344;
    profile.m_byKeyMask = 0x5A;
    profile.m_aDerive[0] = {true, 1};
    profile.m_aDerive[1] = {true, 2};
    profile.m_aDerive[2] = {false, 0};
    profile.m_aDerive[3] = {false, 1};
    for (int k = 0; k < 256; ++k) {
        profile.m_aPacketScrambleTable[2 * k] = static_cast<uint8_t>(k);
        profile.m_aPacketScrambleTable[2 * k + 1] = static_cast<uint8_t>(k);
    }
    profile.Prepare();
    return profile;
}

// The hand profile's difference at message offset i for a message scrambled from position p0.
inline uint8_t HandDifference(size_t i, uint8_t byStart) {
    uint8_t p = static_cast<uint8_t>(byStart + (i - 4));
    switch (i % 4) {
    case 0:
        return p;
    case 1:
        return static_cast<uint8_t>(2 * p);
    case 2:
        return static_cast<uint8_t>(-p);
    default:
        return static_cast<uint8_t>(-(p >> 1));
    }
}

// A plain message: header with size, type and id, body bytes 12.. counting up from a seed.
inline std::vector<uint8_t> MakePlainMessage(uint16_t wType, size_t uSize, uint8_t bySeed = 0) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), 7);
    for (size_t i = kMsgHeaderSize; i < uSize; ++i) {
        v[i] = static_cast<uint8_t>(bySeed + i);
    }
    return v;
}

class CoreGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_uGameTime = g_nGameTime;
        m_uLastSendTime = g_nLastSendTime;
        m_wLastSentType = g_nLastSentType;
        m_nBindPortStep = g_nBindPortStep;
        m_pMainSocket = g_pMainSocket;
        m_profile = GetProtocolProfile();
        SetProtocolProfile(MakeHandProfile());
    }
    void TearDown() override {
        g_nGameTime = m_uGameTime;
        g_nLastSendTime = m_uLastSendTime;
        g_nLastSentType = m_wLastSentType;
        g_nBindPortStep = m_nBindPortStep;
        g_pMainSocket = m_pMainSocket;
        SetProtocolProfile(m_profile);
    }

private:
    uint32_t m_uGameTime = 0;
    uint32_t m_uLastSendTime = 0;
    uint16_t m_wLastSentType = 0;
    int32_t m_nBindPortStep = 0;
    GameSocket* m_pMainSocket = nullptr;
    ProtocolProfile m_profile;
};
