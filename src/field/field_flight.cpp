// The flight travel: rising for 2.8 s, flying from waypoint to waypoint with a smooth speed curve and a
// bobbing height, descending for 2.8 s and landing; the server hears of the start and the end.
#include "field/field_flight.h"

#include <cmath>
#include <cstdlib>

#include "characters/kx_human.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "effects/effect_particle.h"
#include "field/field_mount_display.h"
#include "field/field_scene.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "world/kx_ground.h"

// Carries the player's character along a fixed route as a state machine advanced by repeated
// update calls. The start saves the motion and the ride slot's item code, targets the first
// waypoint and reports to the server; the flying step moves the character and picks further
// waypoints; landing restores what was saved and reports the end. The states share one time stamp,
// restarted at each change, and in flight it also times the bobbing. Table entries left unfilled
// are 0, 0 and mark a route's end.
const FlightWaypoint FlightRouteTable[kFlightRouteCount][kFlightWaypoints] = {
    {{2112, 2051}},
    {{2372, 2099}},
    {{2485, 2097}, {2485, 1712}, {2220, 1714}},
    {{2356, 2112}, {2365, 2279}},
    {{2485, 2097}, {2485, 1712}, {2220, 1712}, {2220, 1593}, {1982, 1593}, {1982, 1734}, {1826, 1771}},
};

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kClimbFrameTime = 15;
constexpr float kMaxRise = 0.3f;
constexpr float kBobTop = 14.0f;
constexpr float kBobBottom = 8.0f;
constexpr float kWaypointReach = 0.5f;
constexpr float kCruiseDistance = 70.0f;
constexpr float kTopSpeed = 0.7f;
constexpr float kLowSpeed = 0.2f;
constexpr int kRideSlot = 14;
// Route indices the end report accepts as they are.
constexpr int32_t kLastReportedRoute = 10;
// What the terrain answers off its tile.
constexpr float kNoGround = -500.0f;

struct HudPlace {
    int32_t nMode;
    float fX;
    float fY;
};
constexpr HudPlace kHudPlaces[] = {{1, 715, 1}, {2, 805, 75}, {3, 835, 95}, {4, 985, 1}, {5, 1305, 111}};

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
}

// Points into the object manager's own-character record, so landing can write the saved ride back
// through it. Callers must handle null, the answer when there is no manager.
int16_t* OwnRideSlot() {
    return g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter.m_aEquipment[kRideSlot].m_nItemCode
                                       : nullptr;
}

void SendFlightReport(int32_t nRoute, int32_t nPhase) {
    MsgFieldRequest2777 msg = BuildFieldRequest2777(OwnClientId(), nRoute, nPhase);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

void SetMountFrameTime(KXHuman& rHuman, int32_t nFrameTime) {
    if (rHuman.m_pMountModel != nullptr) {
        rHuman.m_pMountModel->m_nFrameTime = nFrameTime;
    }
}

// The step toward one coordinate of the waypoint: the speed's sign, 0 once within reach.
float StepToward(float fFrom, float fTo, float fSpeed) {
    const float d = fFrom >= fTo ? -fSpeed : fSpeed;
    // Reach is judged as if the full step had been taken: from 100 toward 101 at speed 0.6 the
    // rest is 0.4, so the axis counts as arrived. The window is 1.0 wide in all, so speeds below
    // that can't jump over it.
    return std::fabs(fTo - (fFrom + d)) <= kWaypointReach ? 0.0f : d;
}

} // namespace

float KXFieldScene::GroundHeightUnder(const KXHuman& rHuman) const {
    const float fHeight = m_pCurrentGround != nullptr ? m_pCurrentGround->GetHeight(rHuman.m_fX, rHuman.m_fZ) : 0.0f;
    // Off the loaded terrain the character's own ground height stands.
    return fHeight > kNoGround ? fHeight : rHuman.m_fTargetHeight;
}

MsgFieldRequest2777 BuildFieldRequest2777(uint16_t wClientId, int32_t nRoute, int32_t nPhase) {
    MsgFieldRequest2777 msg{};
    msg.m_header.m_wSize = sizeof(MsgFieldRequest2777);
    msg.m_header.m_wType = MSG_FieldRequest2777;
    msg.m_header.m_wId = wClientId;
    msg.m_nRoute = nRoute;
    msg.m_nPhase = nPhase;
    return msg;
}

int32_t& KXFieldScene::FlyingFlag() {
    return g_FieldMountDisplay.m_bFlying;
}

void KXFieldScene::PlaceFlightHudControls() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControl* pHud = m_pControlContainer->FindControl(kFlightHudControlId);
    // A display mode that is not in the table leaves the controls where they are.
    for (const HudPlace& r : kHudPlaces) {
        if (r.nMode != g_nDisplayMode) {
            continue;
        }
        if (r.nMode == 5) {
            if (m_pFlightModeFiveA != nullptr) {
                m_pFlightModeFiveA->SetPosition(2.0f * g_fUIScaleX, -1.0f * g_fUIScaleY);
            }
            if (m_pFlightModeFiveB != nullptr) {
                m_pFlightModeFiveB->SetPosition(65.0f * g_fUIScaleX, 490.0f * g_fUIScaleY);
            }
        }
        if (pHud != nullptr) {
            // Table places are for a scale of 1: mode 2 at 1.5 both ways lands on 1207.5, 112.5.
            pHud->SetPosition(r.fX * g_fUIScaleX, r.fY * g_fUIScaleY);
        }
    }
}

void KXFieldScene::AddFlightBurst() {
    if (m_pEffectGroup == nullptr || m_pMyHuman == nullptr) {
        return;
    }
    ParticleBurstDesc d;
    d.x = m_pMyHuman->m_fX;
    // Taken from the character at the moment of the call, as both takeoff and landing use this
    // burst; it starts one unit above the character.
    d.height = m_pMyHuman->m_fHeight + 1.0f;
    d.z = m_pMyHuman->m_fZ;
    d.kind = 1;
    d.count = 10;
    d.sizeStep = 3.0f;
    d.colour = 0;
    d.randomColour = 1;
    d.texture = 56;
    d.spread = 1.0f;
    d.additive = 1;
    d.lifetime = 1000;
    m_pEffectGroup->AddChild(new KXEffectParticle(d));
}

void KXFieldScene::StartFlightTravel(int route) {
    // The route list offers routes 0..4 only; anything else would read past the table.
    if (route < 0 || route >= kFlightRouteCount) {
        WriteLogLine("Flight route %d refused: the table has %d routes\r\n", route, kFlightRouteCount);
        return;
    }
    if (m_pMyHuman == nullptr) {
        return;
    }
    KXHuman& rMe = *m_pMyHuman;
    const uint32_t now = GetGameTimeNow();
    m_nFlightState = kFlightRising;
    m_bFlying = 1;
    m_bTravelInProgress = 1;
    m_nFlightSavedMotion = rMe.m_nMotion;
    const int16_t* pRide = OwnRideSlot();
    // 0 stands for nothing to restore, and landing then removes the mount instead.
    m_nFlightSavedRide = pRide != nullptr ? *pRide : 0;
    rMe.RefreshPartMeshes();
    m_nFlightStateTime = now;
    m_fFlightOffsetX = 0.0f;
    m_fFlightOffsetZ = 0.0f;
    m_bFlightBobDown = 0;
    AddFlightBurst();
    // The first waypoint is already a target: the character flies to it from wherever it stands.
    m_fFlightTargetX = float(FlightRouteTable[route][0].nX);
    m_fFlightTargetY = float(FlightRouteTable[route][0].nY);
    SendFlightReport(route, kFlightPhaseStart);
    m_nFlightRoute = route;
    m_nFlightWaypoint = 0;
    m_fFlightSpeed = kFlightStartSpeed;
}

void KXFieldScene::EndFlightTravel() {
    if (m_pMyHuman == nullptr) {
        return;
    }
    KXHuman& rMe = *m_pMyHuman;
    // The position has carried the offset all along the flight.
    m_nFlightState = kFlightEnded;
    m_bFlying = 0;
    m_bTravelInProgress = 0;
    // A positive code is a ride worn at takeoff. It goes back into the slot, and the saved copy
    // becomes -1 so that it can't be restored a second time.
    if (m_nFlightSavedRide > 0) {
        if (int16_t* pRide = OwnRideSlot()) {
            *pRide = static_cast<int16_t>(m_nFlightSavedRide);
        }
        m_nFlightSavedRide = -1;
        rMe.RefreshPartMeshes();
    } else {
        // With no ride to return to, the mount model is deleted. The pointer must be cleared with
        // it, because SetMountFrameTime tests it before use.
        delete rMe.m_pMountModel;
        rMe.m_pMountModel = nullptr;
        rMe.m_bMounted = 0;
        rMe.m_bMountedPrev = 0;
    }
    RebuildPlayerModel();
    m_nFlightStateTime = 0;
    rMe.SetMotion(m_nFlightSavedMotion, 1);
    AddFlightBurst();
    // A route outside 0..10 is reported as 0, so the server still hears of the end.
    if (m_nFlightRoute < 0 || m_nFlightRoute > kLastReportedRoute) {
        m_nFlightRoute = 0;
    }
    SendFlightReport(m_nFlightRoute, kFlightPhaseEnd);
}

// Needs a character: UpdateFlightTravel tests for one before it calls this.
void KXFieldScene::StepFlight(uint32_t now) {
    KXHuman& rMe = *m_pMyHuman;
    // Bobbing between heights 8 and 14, the phase turning every second or so.
    const int32_t r = CoreRand() % 300;
    // A phase lasts at least 1000 ms and at most 1299; r is drawn anew at each step, so the turn
    // varies.
    if (now >= m_nFlightStateTime + uint32_t(r) + 1000) {
        m_nFlightStateTime = now;
        m_bFlightBobDown = m_bFlightBobDown != 0 ? 0 : 1;
    }
    // The change per step grows through the phase: 1000 ms in, with r = 80, it is about 0.052 +
    // 0.010 = 0.062.
    const float b = std::sin(float(now - m_nFlightStateTime) / 10000.0f * kPi / 6.0f) + float(r) / 8000.0f;
    // At 14 or more the rising phase drops into the lowering branch, which makes 14 a ceiling; the
    // falling phase rests once it is at 8 or below.
    if (m_bFlightBobDown == 0 && rMe.m_fHeight < kBobTop) {
        rMe.m_fHeight += b;
    } else if (rMe.m_fHeight > kBobBottom) {
        rMe.m_fHeight -= b;
    }

    const float wx = m_fFlightTargetX;
    const float wy = m_fFlightTargetY;
    float dx = StepToward(rMe.m_fX, wx, m_fFlightSpeed);
    float dz = StepToward(rMe.m_fZ, wy, m_fFlightSpeed);
    // When both axes move, each takes half, so the two together cover one speed: 0.6 becomes 0.3
    // and 0.3. The exact comparison works because StepToward returns either the speed itself,
    // signed, or 0.
    if (std::fabs(dx) == m_fFlightSpeed && std::fabs(dz) == m_fFlightSpeed) {
        dx /= 2.0f;
        dz /= 2.0f;
    }
    const int nRoute = m_nFlightRoute >= 0 && m_nFlightRoute < kFlightRouteCount ? m_nFlightRoute : 0;
    if (dx == 0.0f && dz == 0.0f) {
        const bool bWasLast = m_nFlightWaypoint >= kFlightWaypoints - 1;
        if (!bWasLast) {
            ++m_nFlightWaypoint;
        }
        const FlightWaypoint* pNext = bWasLast ? nullptr : &FlightRouteTable[nRoute][m_nFlightWaypoint];
        // A route ends at the table's last slot or at a 0, 0 entry. Route 0 has one waypoint, so
        // reaching it moves the index to 1, finds 0, 0 and starts the descent.
        if (pNext == nullptr || (pNext->nX == 0 && pNext->nY == 0)) {
            m_nFlightState = kFlightDescending;
        } else {
            m_fFlightTargetX = float(pNext->nX);
            m_fFlightTargetY = float(pNext->nY);
        }
        // The descent counts its time from here; if another waypoint follows, only the bobbing
        // phase restarts. The character does not move in this step.
        m_nFlightStateTime = now;
        return;
    }
    rMe.m_fX += dx;
    rMe.m_fZ += dz;
    m_fFlightOffsetX += dx;
    m_fFlightOffsetZ += dz;
    // The sum of both axis distances, taken after the move, not the straight line.
    const float d = std::fabs(wx - rMe.m_fX) + std::fabs(wy - rMe.m_fZ);
    const int nAfter = m_nFlightWaypoint + 1 < kFlightWaypoints ? m_nFlightWaypoint + 1 : kFlightWaypoints - 1;
    const FlightWaypoint& rAfter = FlightRouteTable[nRoute][nAfter];
    const bool bMoreToCome = nAfter != m_nFlightWaypoint && (rAfter.nX != 0 || rAfter.nY != 0);
    // Braking is kept for the last waypoint, once it is less than 70 away; with another one to
    // come the speed keeps building.
    if (d >= kCruiseDistance || bMoreToCome) {
        if (m_fFlightSpeed <= kTopSpeed) {
            // Growth is in proportion to the speed, about 1.6 % a step (0.5 gains 0.0079), so a
            // speed of 0 would never pick up.
            m_fFlightSpeed += std::sin(m_fFlightSpeed * 0.005f * kPi);
        }
    } else if (m_fFlightSpeed >= kLowSpeed) {
        // Braking takes about 0.7 % a step and stops below 0.2, which leaves enough speed to
        // arrive.
        m_fFlightSpeed -= std::sin(m_fFlightSpeed * 0.0023f * kPi);
    }
    // Faster flight shortens the mount's frame time: it is 15 below speed 0.5 and 14 from there up
    // to the top speed.
    SetMountFrameTime(rMe, kClimbFrameTime - static_cast<int32_t>(m_fFlightSpeed * 2.0f));
    // The quarter turn is added to the direction angle: flying along +X gives pi / 2, along +Z
    // gives pi.
    rMe.m_fYaw = std::atan2(wy - rMe.m_fZ, wx - rMe.m_fX) + kPi / 2.0f;
}

void KXFieldScene::UpdateFlightTravel(uint32_t now) {
    // Runs before the idle test, so the controls follow the display mode outside a flight as well.
    PlaceFlightHudControls();
    if (m_nFlightState == kFlightIdle || m_pMyHuman == nullptr) {
        return;
    }
    KXHuman& rMe = *m_pMyHuman;
    switch (m_nFlightState) {
    case kFlightStartRouteZero:
        StartFlightTravel(0);
        break;
    case kFlightRising:
        if (now <= m_nFlightStateTime + kFlightClimbMs) {
            // The rise per call starts at 0 and reaches about 0.098 after 2.8 s.
            float fRise = std::sin(float(now - m_nFlightStateTime) / 15000.0f * kPi / 6.0f);
            fRise = fRise < 0.0f ? 0.0f : (fRise > kMaxRise ? kMaxRise : fRise);
            SetMountFrameTime(rMe, kClimbFrameTime);
            rMe.m_fHeight += fRise;
        } else {
            m_nFlightState = kFlightFlying;
            m_nFlightStateTime = now;
        }
        break;
    case kFlightFlying:
        StepFlight(now);
        break;
    case kFlightDescending:
        if (now <= m_nFlightStateTime + kFlightClimbMs) {
            const float fFall = std::sin(float(now - m_nFlightStateTime) / 15000.0f * kPi / 6.0f);
            SetMountFrameTime(rMe, kClimbFrameTime);
            // A step that would bring the height to 0 or lower is left out.
            if (rMe.m_fHeight - fFall > 0.0f) {
                rMe.m_fHeight -= fFall;
            }
        } else {
            // The descent itself does not look at the terrain, so the character is put on the
            // ground height here.
            rMe.m_fHeight = GroundHeightUnder(rMe);
            m_nFlightState = kFlightLanding;
            m_nFlightStateTime = now;
        }
        break;
    // Landing runs on the update after touchdown and leaves the ended state, for which later calls
    // do nothing here.
    case kFlightLanding:
        EndFlightTravel();
        break;
    default:
        break;
    }
}
