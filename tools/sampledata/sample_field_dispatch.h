// Field messages for the dispatcher's fuzz seeds and benchmark: a message of any type and size with a
// fixed, readable body, and a mixed stream of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// wType of uSize bytes (at least the 12-byte header): sender id wId, a small count at +12, a slot byte of
// 3 at +14, a flag byte of 1 at +16, and names made of letters ending in a zero every 32 bytes.
Bytes BuildFieldMessage(uint16_t wType, size_t uSize, uint16_t wId);

// nCount messages cycling through vKinds (type, size), ids 1..999 in turn.
std::vector<Bytes> BuildFieldMessageStream(const std::vector<std::pair<uint16_t, size_t>>& vKinds, int nCount);

} // namespace sampledata
