// The whole game messages a fake socket back end was sent, unscrambled, for tests that read back what the
// client sent: the hello word of a fresh connection is passed over, a broken frame fails the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/message_framing.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"

namespace qeltest {

// Takes the sent bytes: vSent is empty afterwards.
inline std::vector<std::vector<uint8_t>> TakeSentMessages(std::vector<uint8_t>& vSent) {
    std::vector<std::vector<uint8_t>> vOut;
    size_t i = 0;
    if (vSent.size() >= 4 && GetMsgU32(vSent.data(), 0) == GetProtocolProfile().m_dwHello) {
        i = 4;
    }
    while (i + kMsgHeaderSize <= vSent.size()) {
        const uint16_t wSize = GetMsgU16(vSent.data() + i, 0);
        if (wSize < kMsgHeaderSize || i + wSize > vSent.size()) {
            ADD_FAILURE() << "broken frame at " << i;
            break;
        }
        std::vector<uint8_t> vMessage(vSent.begin() + long(i), vSent.begin() + long(i + wSize));
        UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]);
        vOut.push_back(vMessage);
        i += wSize;
    }
    vSent.clear();
    return vOut;
}

} // namespace qeltest
