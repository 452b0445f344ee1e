// Builders of the chat, status, affect and value messages a character handles, shared by their tests and
// the fuzz target's seeds.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "test_human_dispatch_builders.h"

namespace humanmsg {

// Builds the raw bytes of one message per function: Message supplies the header and size, and the
// builder then writes the fields at fixed byte offsets. These offsets and sizes have to match what
// the handlers read, so a layout change must be made in both places. Text is cut to its field but
// not terminated: 128 bytes fill 16 to 143 of a 144-byte message.
inline std::vector<uint8_t> Say(uint16_t wId, const std::string& strText) {
    std::vector<uint8_t> v = Message(819, wId, 144);
    std::memcpy(v.data() + 16, strText.data(), std::min<size_t>(strText.size(), 128));
    return v;
}

// The sender takes 12 to 27 and the text 28 to 155; longer strings are cut so that neither runs
// into the next field. The kind stands far behind them at 284.
inline std::vector<uint8_t> Command(uint16_t wId, const std::string& strSender, const std::string& strText,
                                    int16_t nKind = 0) {
    std::vector<uint8_t> v = Message(820, wId, 288);
    std::memcpy(v.data() + 12, strSender.data(), std::min<size_t>(strSender.size(), 16));
    std::memcpy(v.data() + 28, strText.data(), std::min<size_t>(strText.size(), 128));
    SetMsgU16(v.data(), 284, static_cast<uint16_t>(nKind));
    return v;
}

struct StatusArgs {
    HumanScore score{};
    uint8_t by60 = 0;
    uint8_t by61 = 0;
    uint16_t awAffects[kHumanAffects] = {};
    uint16_t wGroupSign = 0;
    int32_t n130 = 0;
    int32_t n136 = 0;
    int32_t n140 = 0;
    uint16_t w144 = 0;
    uint8_t byClassChange = 0;
};

// The score is copied first and must end before byte 60, or the single fields would overwrite it.
// The affect words have room for 32 entries between 62 and 126.
inline std::vector<uint8_t> Status(uint16_t wId, const StatusArgs& a) {
    std::vector<uint8_t> v = Message(822, wId, 149);
    std::memcpy(v.data() + 12, &a.score, sizeof(a.score));
    v[60] = a.by60;
    v[61] = a.by61;
    for (int i = 0; i < kHumanAffects; ++i) {
        SetMsgU16(v.data(), 62 + 2 * size_t(i), a.awAffects[i]);
    }
    SetMsgU16(v.data(), 126, a.wGroupSign);
    SetMsgU32(v.data(), 130, uint32_t(a.n130));
    SetMsgU32(v.data(), 136, uint32_t(a.n136));
    SetMsgU32(v.data(), 140, uint32_t(a.n140));
    SetMsgU16(v.data(), 144, a.w144);
    v[148] = a.byClassChange;
    return v;
}

inline std::vector<uint8_t> OwnAffects(uint16_t wId, const HumanAffectTimer (&aTimers)[kHumanAffects]) {
    std::vector<uint8_t> v = Message(953, wId, 268);
    std::memcpy(v.data() + 12, aTimers, sizeof(aTimers));
    return v;
}

// A message of the type whose int32 values stand at 12, 16, ... (385, 394, 403, 463, 823, 943).
inline std::vector<uint8_t> Values(uint16_t wType, uint16_t wId, size_t uSize, std::initializer_list<int32_t> values) {
    std::vector<uint8_t> v = Message(wType, wId, uSize);
    size_t uAt = 12;
    for (int32_t n : values) {
        // Values that no longer fit are skipped: an 18-byte message takes one value at 12, since
        // 16 + 4 is past its end.
        if (uAt + 4 <= v.size()) {
            SetMsgU32(v.data(), uAt, uint32_t(n));
        }
        uAt += 4;
    }
    return v;
}

struct ProgressArgs {
    int32_t nProgress = 0;
    int64_t nShown = 0;
    uint32_t dwLearned = 0;
    uint32_t dwLearned2 = 0;
    uint16_t awWords[3] = {};
    int32_t nGold = 0;
};

// The 64-bit amount fills 16 to 23, and bytes 38 and 39 between the words and the gold stay
// unwritten.
inline std::vector<uint8_t> Progress(uint16_t wId, const ProgressArgs& a) {
    std::vector<uint8_t> v = Message(823, wId, 44);
    SetMsgU32(v.data(), 12, uint32_t(a.nProgress));
    std::memcpy(v.data() + 16, &a.nShown, 8);
    SetMsgU32(v.data(), 24, a.dwLearned);
    SetMsgU32(v.data(), 28, a.dwLearned2);
    for (int i = 0; i < 3; ++i) {
        SetMsgU16(v.data(), 32 + 2 * size_t(i), a.awWords[i]);
    }
    SetMsgU32(v.data(), 40, uint32_t(a.nGold));
    return v;
}

} // namespace humanmsg
