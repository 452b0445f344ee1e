// The test server's record of the client's own move reports (876: 52 bytes, the own client id, start
// cell at +12/+14, walk kind at +16, speed at +20, 23 route digits at +24, destination at +48/+50).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct MoveReport {
    int16_t sStartX;
    int16_t sStartY;
    int32_t nKind;
    int32_t nSpeed;
    bool bRouted; // route digits present (a routed move rather than an arrival)
    uint16_t wTargetX;
    uint16_t wTargetY;
};

class FieldMoveRoad {
public:
    explicit FieldMoveRoad(uint16_t wClientId) : m_wClientId(wClientId) {}

    // Checks one whole plain client message; the lines it gives ("FAULT ..." for a protocol fault of the
    // client), none for messages other than 876.
    std::vector<std::string> Handle(const std::vector<uint8_t>& vMessage);
    const std::vector<MoveReport>& GetMoves() const { return m_vMoves; }

private:
    uint16_t m_wClientId;
    std::vector<MoveReport> m_vMoves;
};

} // namespace testserver
