// The test server's record of the field window helpers' requests: the drop of the carried item (626,
// 32 bytes) and the two combine requests (960 three slots, 934 eight slots, 88 bytes each), as hex.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgDropCarriedItem = 626;
constexpr uint16_t kMsgThreeSlotCombine = 960;
constexpr uint16_t kMsgEightSlotCombine = 934;

// "626 drop <hex>", "960 combine <hex>" or "934 combine <hex>" (the whole message); a "FAULT" line for one
// of these types of another size; "" for any other message.
std::string RecordWindowRequest(const std::vector<uint8_t>& vMessage);

} // namespace testserver
