// The test server's point-shop and code panel road: the page request (2803) answered with the sample
// balance (945) and page (2801); the code panel opened once with code "0427" (5269, mode 1) on the first
// keep-alive or region report of the field, and closed (mode 2) once the client's answer arrived; the buy
// orders (3843) and the answers (5269) recorded, wrong sizes as "FAULT" lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class PointShopRoad {
public:
    // The messages to send for one whole plain client message (none for messages not the road's).
    std::vector<std::vector<uint8_t>> Handle(const std::vector<uint8_t>& vMessage);
    // The recorded lines since the last call.
    std::vector<std::string> TakeLines();
    bool IsCodeShown() const { return m_bCodeSent && !m_bCodeClosed; }

private:
    bool m_bCodeSent = false;
    bool m_bCodeClosed = false;
    std::vector<std::string> m_vLines;
};

class TestServer;
// The executable's hook: one road for the run; its answers sent, its lines printed as "road: ...".
void RunPointShopRoad(const std::vector<uint8_t>& vMessage, TestServer& rServer);

} // namespace testserver
