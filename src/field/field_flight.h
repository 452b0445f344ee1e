// The flight travel: the fixed air routes, the flight report to the server (MSG_FieldRequest2777) and the
// values the per-frame flight step works with.
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr int kFlightRouteCount = 5;
constexpr int kFlightWaypoints = 10;
// The HUD control the flight step keeps placed for the display mode.
constexpr int32_t kFlightHudControlId = 366554;
// Rising and descending each take this long (ms).
constexpr uint32_t kFlightClimbMs = 2800;
constexpr float kFlightStartSpeed = 0.2f;

// Flight states (0 and -1 are idle).
constexpr int32_t kFlightIdle = 0;
constexpr int32_t kFlightEnded = -1;
constexpr int32_t kFlightStartRouteZero = 1;
constexpr int32_t kFlightRising = 2;
constexpr int32_t kFlightFlying = 3;
constexpr int32_t kFlightDescending = 4;
constexpr int32_t kFlightLanding = 5;

struct FlightWaypoint {
    int32_t nX;
    int32_t nY;
};
// Each route's waypoints in world cells; a (0, 0) ends a route.
extern const FlightWaypoint FlightRouteTable[kFlightRouteCount][kFlightWaypoints];

constexpr uint16_t MSG_FieldRequest2777 = 2777;
constexpr int32_t kFlightPhaseStart = 1;
constexpr int32_t kFlightPhaseEnd = 2;
#pragma pack(push, 1)
struct MsgFieldRequest2777 {
    MsgHeader m_header;
    int32_t m_nRoute;
    int32_t m_nPhase;
};
#pragma pack(pop)
static_assert(sizeof(MsgFieldRequest2777) == 20);

// The bytes of a flight report (type 2777, the own id, the route at +12, the phase at +16).
MsgFieldRequest2777 BuildFieldRequest2777(uint16_t wClientId, int32_t nRoute, int32_t nPhase);
