// The test server's checks of the client's move reports.
#include "testserver/field_move_road.h"

#include <cstdio>
#include <cstring>

namespace testserver {

namespace {

// Decodes the client's move reports into MoveReport records and text lines. Handle ignores other
// types, then rejects a wrong size before reading the fields, so the later offsets need no checks
// of their own. A wrong id or a stray byte adds a FAULT line, but the move is still recorded and
// described.
constexpr uint16_t kMoveType = 876;
constexpr size_t kMoveSize = 52;
constexpr size_t kRouteOffset = 24;
constexpr size_t kRouteDigits = 23;

uint16_t U16(const std::vector<uint8_t>& v, size_t uOffset) {
    // Low byte first: 0x6C, 0x03 gives 876. The caller must have checked that uOffset + 1 is
    // inside the message.
    return static_cast<uint16_t>(v[uOffset] | (v[uOffset + 1] << 8));
}

} // namespace

std::vector<std::string> FieldMoveRoad::Handle(const std::vector<uint8_t>& vMessage) {
    std::vector<std::string> vLines;
    if (vMessage.size() < 12 || U16(vMessage, 4) != kMoveType) {
        return vLines;
    }
    char sz[160];
    if (vMessage.size() != kMoveSize) {
        std::snprintf(sz, sizeof(sz), "FAULT move report of %zu bytes, not 52", vMessage.size());
        vLines.push_back(sz);
        return vLines;
    }
    if (U16(vMessage, 6) != m_wClientId) {
        std::snprintf(sz, sizeof(sz), "FAULT move report with id %u, not %u", unsigned(U16(vMessage, 6)),
                      unsigned(m_wClientId));
        vLines.push_back(sz);
    }
    MoveReport r{};
    std::memcpy(&r.sStartX, vMessage.data() + 12, 2);
    std::memcpy(&r.sStartY, vMessage.data() + 14, 2);
    std::memcpy(&r.nKind, vMessage.data() + 16, 4);
    std::memcpy(&r.nSpeed, vMessage.data() + 20, 4);
    r.bRouted = false;
    for (size_t i = 0; i < kRouteDigits; ++i) {
        // One nonzero byte among the 23 is enough to make the move a routed one.
        r.bRouted = r.bRouted || vMessage[kRouteOffset + i] != 0;
    }
    // This is byte 24 + 23 = 47, the last one before the destination at 48.
    if (vMessage[kRouteOffset + kRouteDigits] != 0) {
        vLines.push_back("FAULT move report with a byte after the route digits");
    }
    r.wTargetX = U16(vMessage, 48);
    r.wTargetY = U16(vMessage, 50);
    m_vMoves.push_back(r);
    std::snprintf(sz, sizeof(sz), "move %s %d,%d -> %u,%u speed %d", r.bRouted ? "routed" : "report", r.sStartX,
                  r.sStartY, unsigned(r.wTargetX), unsigned(r.wTargetY), r.nSpeed);
    vLines.push_back(sz);
    return vLines;
}

} // namespace testserver
