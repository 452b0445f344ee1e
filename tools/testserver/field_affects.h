// The own character's affects the test server sends right after the enter-world message: the timers
// (953) of two affects, type 34 with 100 s left and a dated one of span code 5, and the status message
// (822) with their packed words and the status block of the entered character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgOwnAffectTimes = 953;
constexpr uint16_t kMsgObjectStatus = 822;
constexpr size_t kOwnAffectTimesBytes = 268;
constexpr size_t kObjectStatusBytes = 149;
constexpr int kAffectEntries = 32;

// The first affect: type 34, 13 units of 8 s (104 s), which is 100 s left four seconds after it arrived.
constexpr int8_t kTimedAffectType = 34;
constexpr int32_t kTimedAffectUnits = 13;
// The second: type 9 dated with span code 5 (15 days) on the server's day below.
constexpr int8_t kDatedAffectType = 9;
constexpr int32_t kServerYear = 26;
constexpr int32_t kServerDayOfYear = 100;
constexpr int32_t kDatedAffectValue = 5 * 1000000 + kServerYear * 10000 + kServerDayOfYear;
// The group sign of the sample character: guild 7 of group 0.
constexpr uint16_t kOwnGroupSign = 7;

std::vector<uint8_t> BuildOwnAffectTimes(uint16_t wClientId, uint32_t dwServerClock);
// The status block is copied from the enter-world message when it holds one (bytes 92..139 of its record).
std::vector<uint8_t> BuildOwnStatus(uint16_t wClientId, uint32_t dwServerClock,
                                    const std::vector<uint8_t>& vEnterWorld);

// The enter-world answer followed by the two messages above (the enter-world message comes first).
std::vector<std::vector<uint8_t>> WithOwnAffects(std::vector<std::vector<uint8_t>> vAnswers);

} // namespace testserver
