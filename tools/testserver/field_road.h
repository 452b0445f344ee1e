// The test server's field road: what the client reports from the field scene, checked and recorded; the
// region report (657: 16 bytes, the own client id, a region 0..4 at +12).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class FieldRoad {
public:
    explicit FieldRoad(uint16_t wClientId) : m_wClientId(wClientId) {}

    // Checks one whole plain client message; the lines it gives ("FAULT ..." for a protocol fault of the
    // client), none for messages that are not the field road's.
    std::vector<std::string> Handle(const std::vector<uint8_t>& vMessage);
    // The regions reported so far, in order.
    const std::vector<int32_t>& GetRegions() const { return m_vRegions; }

private:
    uint16_t m_wClientId;
    std::vector<int32_t> m_vRegions;
};

} // namespace testserver
