// The test server's record of the flight reports (2777: route at +12, phase at +16, 20 bytes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgFieldRequest2777 = 2777;

// "2777 flight route R phase P id N" for a 20-byte 2777, a "FAULT" line for one of another size, "" for any
// other message.
std::string RecordFlightReport(const std::vector<uint8_t>& vMessage);

} // namespace testserver
