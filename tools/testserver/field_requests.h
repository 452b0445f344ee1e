// The test server's record of the field's bare requests: the death return (649) and the keep-alive ping
// (928), each a 12-byte header with the client's id.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgFieldRequest649 = 649;
constexpr uint16_t kMsgPing = 928;

// A line for a 649 or a 12-byte 928 ("649 death return id N", "928 keep-alive id N"); a 649 of another size
// is a "FAULT" line; any other message (a 928 of another size is the ping measurement's) gives "".
std::string RecordFieldRequest(const std::vector<uint8_t>& vMessage);

} // namespace testserver
