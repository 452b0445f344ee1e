// The ranking record that the ranking messages (1320, 1321, 1328) are copied into whole.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kRankingRecordBytes = 1784;
extern uint8_t g_abRankingRecord[kRankingRecordBytes];
