// What the field input offers the automatic hunting: the quarter-pi angle test, the summon recast
// interval of MSG_FieldTimer3809 and the cast-while-acting switch.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_FieldTimer3809 = 3809;
constexpr size_t kFieldTimer3809Bytes = 16;

// True when the two angles (radians, within one turn of each other) differ by at most pi / 4.
bool IsAngleWithinQuarterPi(float fA, float fB);

// The minimum interval before a summon skill is cast again (0 at start), kept with the hunting state.
extern int32_t g_nSummonRecastMs;
inline int32_t& g_nAutoActionDelay = g_nSummonRecastMs;

// MSG_FieldTimer3809: the value at +12, used unchanged below 2, else times 700. A message shorter than
// 16 bytes is ignored with a log line. Always 1 (consumed).
int OnReceiveFieldTimer3809(const uint8_t* pMessage);
