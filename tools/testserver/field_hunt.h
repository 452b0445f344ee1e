// The test server's part of the automatic hunting: the summon interval it sends once the field is entered
// (MSG_FieldTimer3809), and the record of the attack requests (871 of 168 bytes, 925 of 72, 926 of 80)
// and the item uses (883 of 36 bytes) the hunting sends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgFieldTimer3809 = 3809;
// Sent as 3: the client waits 3 x 700 ms before a summon is cast again.
constexpr uint32_t kSampleSummonInterval = 3;

std::vector<uint8_t> BuildFieldTimer3809(uint32_t uValue, uint32_t dwServerClock);

class HuntRoad {
public:
    // The lines of one whole plain client message ("attack 925 skill 4 from 7 targets 1500", "use item
    // 883 bag slot 3 on slot 14", "FAULT ..."); none for the other messages. The first field message
    // after the enter-world also queues the 3809.
    std::vector<std::string> Handle(const std::vector<uint8_t>& vMessage);
    // The answers queued since the last call.
    std::vector<std::vector<uint8_t>> TakeAnswers();
    int32_t GetAttackCount() const { return m_nAttacks; }

private:
    bool m_bTimerSent = false;
    int32_t m_nAttacks = 0;
    std::vector<std::vector<uint8_t>> m_vAnswers;
};

class TestServer;
// The server's hook: the message handed to the road, its answers sent and its lines printed ("road: ...").
void HandleHuntRoad(TestServer& rServer, HuntRoad& rRoad, const std::vector<uint8_t>& vMessage);

} // namespace testserver
