// The own affects sent after the enter-world message.
#include "testserver/field_affects.h"

#include <cstring>

#include "core/msg_header.h"
#include "testserver/select_road.h"
#include "testserver/test_server.h"

namespace testserver {

namespace {

// Builds the two messages that follow an enter-world answer and appends them to the answer list.
// WithOwnAffects takes the client id and clock from the enter-world message and hands them to both
// builders, which fill fixed offsets in zeroed records. The same two affects appear in both
// messages, as 8-byte entries in one and packed words in the other.
constexpr size_t kEnterWorldClientIdOffset = 1350;
constexpr size_t kEnterWorldStatusOffset = 16 + 92;
constexpr size_t kStatusBytes = 48;
constexpr size_t kStatusAt = 12;
constexpr size_t kPackedAffectsAt = 62;
constexpr size_t kGroupSignAt = 126;

void PutU16(std::vector<uint8_t>& v, size_t uOffset, uint16_t w) {
    v[uOffset] = uint8_t(w);
    v[uOffset + 1] = uint8_t(w >> 8);
}

void PutEntry(std::vector<uint8_t>& v, int i, int8_t nType, uint16_t wFlags, int32_t nTime) {
    // An entry holds its type at +0, flags at +2 and time at +4; entry 1 starts at 12 + 8 = 20.
    const size_t uAt = kMsgHeaderSize + size_t(i) * 8;
    v[uAt] = uint8_t(nType);
    PutU16(v, uAt + 2, wFlags);
    SetMsgU32(v.data(), uAt + 4, uint32_t(nTime));
}

} // namespace

std::vector<uint8_t> BuildOwnAffectTimes(uint16_t wClientId, uint32_t dwServerClock) {
    std::vector<uint8_t> v = MakeRecord(kMsgOwnAffectTimes, wClientId, nullptr, 0, dwServerClock);
    // Must come before PutEntry, which writes without a bounds check. The size is 12 + 32 * 8 =
    // 268, and unused entries stay zero.
    v.resize(kOwnAffectTimesBytes, 0);
    PutEntry(v, 0, kTimedAffectType, 0, kTimedAffectUnits);
    PutEntry(v, 1, kDatedAffectType, 0, kDatedAffectValue);
    return v;
}

std::vector<uint8_t> BuildOwnStatus(uint16_t wClientId, uint32_t dwServerClock,
                                    const std::vector<uint8_t>& vEnterWorld) {
    std::vector<uint8_t> v = MakeRecord(kMsgObjectStatus, wClientId, nullptr, 0, dwServerClock);
    v.resize(kObjectStatusBytes, 0);
    // A shorter message leaves the status block zero.
    if (vEnterWorld.size() >= kEnterWorldStatusOffset + kStatusBytes) {
        std::memcpy(v.data() + kStatusAt, vEnterWorld.data() + kEnterWorldStatusOffset, kStatusBytes);
    }
    // Type in the high byte, the time left in 8-second units in the low one (a dated affect: the most).
    PutU16(v, kPackedAffectsAt, uint16_t(kTimedAffectType << 8 | kTimedAffectUnits));
    // Gives 0x09FF, next to 0x220D for the timed affect (34 and 13).
    PutU16(v, kPackedAffectsAt + 2, uint16_t(kDatedAffectType << 8 | 0xFF));
    PutU16(v, kGroupSignAt, kOwnGroupSign);
    return v;
}

std::vector<std::vector<uint8_t>> WithOwnAffects(std::vector<std::vector<uint8_t>> vAnswers) {
    if (vAnswers.empty() || vAnswers.front().size() < kEnterWorldBytes ||
        GetMsgType(vAnswers.front().data()) != kMsgEnterWorld) {
        return vAnswers;
    }
    const std::vector<uint8_t>& vEnter = vAnswers.front();
    const uint16_t wClientId = uint16_t(vEnter[kEnterWorldClientIdOffset] | vEnter[kEnterWorldClientIdOffset + 1] << 8);
    const uint32_t dwClock = GetMsgU32(vEnter.data(), 8);
    // Built before the first push_back: vEnter refers into vAnswers, and growing the vector may
    // leave that reference dangling.
    std::vector<uint8_t> vStatus = BuildOwnStatus(wClientId, dwClock, vEnter);
    vAnswers.push_back(BuildOwnAffectTimes(wClientId, dwClock));
    vAnswers.push_back(std::move(vStatus));
    return vAnswers;
}

} // namespace testserver
