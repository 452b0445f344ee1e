// The flight travel: the timelines of routes 0 and 4 (rising, flying the waypoints with the speed curve,
// descending, landing), the start and end reports (2777), an early end, the refused routes, the ride put
// back after landing and the HUD control placed by display mode.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/core_rand.h"
#include "effects/effect_particle.h"
#include "field/field_flight.h"
#include "field/field_mount_display.h"
#include "field_frame_support.h"
#include "render/render_device.h"
#include "testserver/field_flight_record.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldFrameTest;

int32_t g_nRandValue = 0;
// Takes the place of the random source, so that a flight runs the same way each time.
int32_t ScriptedRand() {
    return g_nRandValue;
}

constexpr uint32_t kStart = 100000;
// The expected times depend on this step: a limit of 2800 ms is passed on the 141st frame, at
// 2820.
constexpr uint32_t kFrameMs = 20;

// Fixture for the flight tests. It drives the scene's flight methods with a scripted clock and
// random source, and reads back the reports, the effects and the player's position.
class FieldFlightTest : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // SetRandSource returns the source it replaces, which TearDown puts back. The flying flag
        // and the item code of slot 14 are treated likewise, since the tests change them.
        m_pfnSavedRand = SetRandSource(ScriptedRand);
        g_nRandValue = 150;
        g_FieldMountDisplay.m_bFlying = 0;
        m_sSavedRide = m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode;
        SetNow(kStart);
    }
    void TearDown() override {
        SetRandSource(m_pfnSavedRand);
        g_FieldMountDisplay.m_bFlying = 0;
        m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode = m_sSavedRide;
        FieldFrameTest::TearDown();
    }
    // The flight reports sent since the last call, as the test server records them.
    std::vector<std::string> Reports() {
        std::vector<std::string> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            // The recorder gives an empty string for a message that is no flight report, and those
            // are dropped. A report of the wrong size gives a FAULT text instead, which stays in
            // the list and fails the comparison.
            const std::string s = testserver::RecordFlightReport(m);
            if (!s.empty()) {
                v.push_back(s);
            }
        }
        return v;
    }
    // Walks the direct children of the effect group and counts those that are particle effects, so
    // other kinds of effect do not disturb the number.
    int CountBursts() const {
        int n = 0;
        for (TreeNode* p = m_pScene->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            n += dynamic_cast<KXEffectParticle*>(p) != nullptr ? 1 : 0;
        }
        return n;
    }

    // What a run of frames saw.
    struct Timeline {
        std::vector<std::pair<int32_t, uint32_t>> vStates; // each new state and when
        std::vector<int32_t> vWaypoints;                   // each waypoint index taken
        std::vector<std::pair<float, float>> vReached;     // where the player stood when it changed
        float fTopSpeed = 0.0f;
        float fTopHeight = 0.0f;
        float fHeightAtFlying = 0.0f;
        // Stays 0 if the time limit came before the end of the flight.
        uint32_t uEnd = 0;
    };
    // Starts a route and calls UpdateFlightTravel every 20 ms until the flight has ended or the
    // limit is reached. Nothing else of the frame runs, so each change noted comes from the flight
    // code alone.
    Timeline Fly(int nRoute, uint32_t uLimitMs) {
        Timeline t;
        m_pScene->StartFlightTravel(nRoute);
        // The first entries are noted before any update; the loop compares with the last state
        // noted and so needs one to be there.
        t.vStates.push_back({m_pScene->m_nFlightState, kStart});
        t.vWaypoints.push_back(m_pScene->m_nFlightWaypoint);
        for (uint32_t now = kStart + kFrameMs; now < kStart + uLimitMs; now += kFrameMs) {
            SetNow(now);
            // Read before the update, so that a change can be pinned to this frame.
            const int32_t nWaypoint = m_pScene->m_nFlightWaypoint;
            m_pScene->UpdateFlightTravel(now);
            if (m_pScene->m_nFlightState != t.vStates.back().first) {
                t.vStates.push_back({m_pScene->m_nFlightState, now});
                if (m_pScene->m_nFlightState == kFlightFlying) {
                    t.fHeightAtFlying = m_pOwn->m_fHeight;
                }
            }
            if (m_pScene->m_nFlightWaypoint != nWaypoint) {
                t.vWaypoints.push_back(m_pScene->m_nFlightWaypoint);
                // Taken after the update, so it includes the step made in the frame that moved the
                // index on. The tolerances of the tests allow for that step.
                t.vReached.push_back({m_pOwn->m_fX, m_pOwn->m_fZ});
            }
            t.fTopSpeed = std::max(t.fTopSpeed, m_pScene->m_fFlightSpeed);
            t.fTopHeight = std::max(t.fTopHeight, m_pOwn->m_fHeight);
            if (m_pScene->m_nFlightState == kFlightEnded) {
                t.uEnd = now;
                break;
            }
        }
        return t;
    }

private:
    RandSource m_pfnSavedRand = nullptr;
    int16_t m_sSavedRide = 0;
};

TEST_F(FieldFlightTest, RouteZeroRisesFliesToItsOneWaypointSlowlyDescendsAndLands) {
    // About 16.3 units from the waypoint at (2112, 2051), well inside the 70 units in which the
    // flight only slows down.
    m_pOwn->m_fX = 2100.0f;
    m_pOwn->m_fZ = 2040.0f;
    const Timeline t = Fly(0, 120000);
    // Rising for 2800 ms (the frame after it turns to flying), flying, 2800 ms of descent, landing, ended.
    ASSERT_EQ(t.vStates.size(), 5u);
    EXPECT_EQ(t.vStates[0].first, kFlightRising);
    EXPECT_EQ(t.vStates[1].first, kFlightFlying);
    // At 2800 ms the flight still rises, because the limit must be exceeded; the next frame is at
    // 2820. The descent below is timed the same way.
    EXPECT_EQ(t.vStates[1].second, kStart + 2820);
    EXPECT_EQ(t.vStates[2].first, kFlightDescending);
    EXPECT_EQ(t.vStates[3].first, kFlightLanding);
    EXPECT_EQ(t.vStates[3].second, t.vStates[2].second + 2820);
    EXPECT_EQ(t.vStates[4].first, kFlightEnded);
    // The rise: 140 frames of sin(t / 15000 * pi / 6), under 0.3 each.
    float fRise = 0.0f;
    // The steps grow from about 0.0007 in the first frame to about 0.098 at 2800 ms and add up to
    // roughly 6.9.
    for (uint32_t e = kFrameMs; e <= 2800; e += kFrameMs) {
        fRise += std::sin(float(e) / 15000.0f * 3.14159265f / 6.0f);
    }
    // The sum stops at 2800, so this also shows that the frame at 2820 changes the state without
    // rising any further.
    EXPECT_NEAR(t.fHeightAtFlying, fRise, 1e-3);
    // One waypoint: the index moves past it to the (0, 0) end; the player stands within reach of it.
    EXPECT_EQ(t.vWaypoints, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(t.vReached.size(), 1u);
    // Within reach: a step short of 0.5 from it, the step being the speed (at most 0.2 here).
    EXPECT_NEAR(t.vReached[0].first, 2112.0f, 0.7f + 1e-3);
    EXPECT_NEAR(t.vReached[0].second, 2051.0f, 0.7f + 1e-3);
    // Within 70 units of the only waypoint the speed only ever shrinks from 0.2.
    EXPECT_LE(t.fTopSpeed, 0.2f);
    // The flight does not set the speed back when it ends; what is left is the slowed speed of the
    // approach.
    EXPECT_LT(m_pScene->m_fFlightSpeed, 0.2f);
    EXPECT_EQ(m_pScene->m_bFlying, 0);
    EXPECT_EQ(g_FieldMountDisplay.m_bFlying, 0);
    // The offset sums the steps the position took (float sums at two thousand units drift a little).
    EXPECT_NEAR(m_pScene->m_fFlightOffsetX, m_pOwn->m_fX - 2100.0f, 0.02);
    EXPECT_NEAR(m_pScene->m_fFlightOffsetZ, m_pOwn->m_fZ - 2040.0f, 0.02);
    // Exactly one report for each end of the flight: phase 1 at the start, phase 2 when it is
    // over.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"2777 flight route 0 phase 1 id 321", "2777 flight route 0 phase 2 id 321"}));
    // One burst as it rose, one as it landed.
    EXPECT_EQ(CountBursts(), 2);
}

TEST_F(FieldFlightTest, RouteFourTakesItsSevenWaypointsInOrderAtCruisingSpeed) {
    m_pOwn->m_fX = 2480.0f;
    m_pOwn->m_fZ = 2090.0f;
    // The way is about 1317 units, which at some 0.7 a frame takes around 38 seconds of game time.
    // The limit of 600 seconds only catches a flight that never finishes.
    const Timeline t = Fly(4, 600000);
    ASSERT_NE(t.uEnd, 0u) << "the flight never ended";
    // Eight values for seven waypoints: 7 is the index after the last one, where the descent
    // begins.
    EXPECT_EQ(t.vWaypoints, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    const float aExpected[7][2] = {{2485, 2097}, {2485, 1712}, {2220, 1712}, {2220, 1593},
                                   {1982, 1593}, {1982, 1734}, {1826, 1771}};
    ASSERT_EQ(t.vReached.size(), 7u);
    // Entry i is where the player stood when the index left waypoint i, so the two lists run side
    // by side.
    for (size_t i = 0; i < 7; ++i) {
        // Within 0.5 of it after one more step of at most 0.72.
        EXPECT_NEAR(t.vReached[i].first, aExpected[i][0], 1.22f + 1e-3) << i;
        EXPECT_NEAR(t.vReached[i].second, aExpected[i][1], 1.22f + 1e-3) << i;
    }
    // Accelerated while more waypoints followed: past 0.7, never far past it.
    EXPECT_GT(t.fTopSpeed, 0.7f);
    // The speed may overshoot 0.7 by the last increase but must not go on growing on the long
    // legs.
    EXPECT_LT(t.fTopSpeed, 0.72f);
    // The bobbing keeps the height below 14 plus one step.
    EXPECT_LT(t.fTopHeight, 14.1f);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"2777 flight route 4 phase 1 id 321", "2777 flight route 4 phase 2 id 321"}));
}

TEST_F(FieldFlightTest, TheStartReportIsTwentyBytesWithTheRouteAndPhase) {
    m_pScene->StartFlightTravel(3);
    const std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_FieldRequest2777);
    EXPECT_EQ(GetMsgId(v[0].data()), 321);
    int32_t nRoute = 0;
    int32_t nPhase = 0;
    // The route lies at offset 12 and the phase at 16, four bytes each, which makes the 20 bytes
    // checked above.
    std::memcpy(&nRoute, v[0].data() + 12, 4);
    std::memcpy(&nPhase, v[0].data() + 16, 4);
    EXPECT_EQ(nRoute, 3);
    EXPECT_EQ(nPhase, 1);
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightRising);
    EXPECT_EQ(m_pScene->m_nFlightRoute, 3);
    EXPECT_EQ(m_pScene->m_nFlightWaypoint, 0);
    EXPECT_FLOAT_EQ(m_pScene->m_fFlightSpeed, 0.2f);
    EXPECT_FLOAT_EQ(m_pScene->m_fFlightTargetX, 2356.0f);
    // The second ground coordinate, the one a character keeps in m_fZ, and not a height; heights
    // in flight stay around 14.
    EXPECT_FLOAT_EQ(m_pScene->m_fFlightTargetY, 2112.0f);
    // The start of the current state, from which the 2800 ms of the rise are measured.
    EXPECT_EQ(m_pScene->m_nFlightStateTime, kStart);
    EXPECT_EQ(g_FieldMountDisplay.m_bFlying, 1);
    EXPECT_EQ(CountBursts(), 1);
}

TEST_F(FieldFlightTest, AnEarlyEndReportsPhaseTwoWithTheFlightsRoute) {
    m_pOwn->m_fX = 2300.0f;
    m_pOwn->m_fZ = 2100.0f;
    m_pScene->StartFlightTravel(3);
    // 4000 ms take the flight past its rise and some 59 frames into flying, still short of the
    // first waypoint about 57 units away.
    for (uint32_t now = kStart + kFrameMs; now < kStart + 4000; now += kFrameMs) {
        SetNow(now);
        m_pScene->UpdateFlightTravel(now);
    }
    ASSERT_EQ(m_pScene->m_nFlightState, kFlightFlying);
    const float fX = m_pOwn->m_fX;
    // The move handling ends it at once.
    m_pScene->EndFlightTravel();
    // An early end goes straight to the ended state, without descending or landing, and leaves the
    // player where it is.
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightEnded);
    EXPECT_EQ(m_pScene->m_bFlying, 0);
    EXPECT_EQ(m_pScene->m_nFlightStateTime, 0u);
    EXPECT_FLOAT_EQ(m_pOwn->m_fX, fX);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"2777 flight route 3 phase 1 id 321", "2777 flight route 3 phase 2 id 321"}));
    // Ended: the frame leaves it alone.
    SetNow(kStart + 5000);
    // Reports above has already emptied the sent messages, so a second phase 2 report from this
    // frame would be caught by the last check.
    m_pScene->UpdateFlightTravel(kStart + 5000);
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightEnded);
    EXPECT_TRUE(Sent().empty());
}

// A quest row's travel stops the own character where it stands and flies that row's route; keys and mouse
// wait until the flight has landed.
TEST_F(FieldFlightTest, AQuestRowsTravelFliesItsRouteAndHoldsTheInputUntilTheLanding) {
    m_pOwn->m_fX = 2300.0f;
    m_pOwn->m_fZ = 2100.0f;
    // Set so that the check below can see the travel stop the character.
    m_pOwn->m_bMoving = 1;
    m_pScene->StartQuestTravel(2);
    EXPECT_EQ(m_pOwn->m_bMoving, 0);
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightRising);
    EXPECT_EQ(m_pScene->m_bTravelInProgress, 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"2777 flight route 2 phase 1 id 321"});
    // Ending early stands in for the landing here; it is what releases the input again.
    m_pScene->EndFlightTravel();
    EXPECT_EQ(m_pScene->m_bTravelInProgress, 0);
    // A row without a route starts nothing.
    Sent();
    m_pScene->StartQuestTravel(7);
    EXPECT_EQ(m_pScene->m_bTravelInProgress, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FieldFlightTest, StateOneStartsRouteZeroFromTheFrame) {
    // Setting the state is enough: the next update starts route 0 by itself, report included.
    m_pScene->m_nFlightState = kFlightStartRouteZero;
    m_pScene->UpdateFlightTravel(kStart);
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightRising);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"2777 flight route 0 phase 1 id 321"}));
}

struct RefusedCase {
    const char* szName;
    int nRoute;
};
// Routes 0 to 4 exist, so -1 and 5 are the nearest values on either side of the table.
const RefusedCase kRefused[] = {{"minus_one", -1}, {"five", 5}, {"ten", 10}, {"large", 100000}};

class FieldFlightRefused : public FieldFlightTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FieldFlightRefused, ARouteOutsideTheTableIsRefusedWithALogLine) {
    const RefusedCase& c = GetParam();
    m_pScene->StartFlightTravel(c.nRoute);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightIdle);
    EXPECT_EQ(m_pScene->m_bFlying, 0);
    EXPECT_EQ(CountBursts(), 0);
    EXPECT_NE(Log().find("Flight route " + std::to_string(c.nRoute) + " refused"), std::string::npos) << Log();
    // A refused start must leave no half-begun flight for the next frame to carry on with.
    m_pScene->UpdateFlightTravel(kStart + 20);
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightIdle);
}

INSTANTIATE_TEST_SUITE_P(Routes, FieldFlightRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldFlightTest, TheRideIsPutBackAfterLanding) {
    // Slot 14 holds the ride's item code. The start saves it, and the end writes it back and sets
    // the saved value to -1, meaning that none is kept.
    m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode = 2365;
    m_pScene->StartFlightTravel(1);
    EXPECT_EQ(m_pScene->m_nFlightSavedRide, 2365);
    // Emptied by the test while the flight runs; otherwise the code would still be there at the
    // end and the check would prove nothing.
    m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode = 0;
    m_pScene->EndFlightTravel();
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode, 2365);
    EXPECT_EQ(m_pScene->m_nFlightSavedRide, -1);
}

TEST_F(FieldFlightTest, WithoutARideTheMountModelGoes) {
    m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode = 0;
    m_pScene->StartFlightTravel(2);
    // Set by hand after the start, so that it is the end of the flight that has to clear both
    // flags.
    m_pOwn->m_bMounted = 1;
    m_pOwn->m_bMountedPrev = 1;
    m_pScene->EndFlightTravel();
    EXPECT_EQ(m_pOwn->m_pMountModel, nullptr);
    EXPECT_EQ(m_pOwn->m_bMounted, 0);
    EXPECT_EQ(m_pOwn->m_bMountedPrev, 0);
}

TEST_F(FieldFlightTest, NothingHappensWithoutAPlayer) {
    m_pScene->m_pMyHuman = nullptr;
    m_pScene->StartFlightTravel(0);
    // Forced to flying so that both calls below would have work to do. Each has to return before
    // it touches the state, or the last check fails.
    m_pScene->m_nFlightState = kFlightFlying;
    m_pScene->UpdateFlightTravel(kStart);
    m_pScene->EndFlightTravel();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pScene->m_nFlightState, kFlightFlying);
    m_pScene->m_pMyHuman = m_pOwn.get();
}

// A display mode and the position expected for it, before the UI scale is applied.
struct HudCase {
    int32_t nMode;
    float fX;
    float fY;
};
// Mode 6 is not known, so its row repeats the position the control is created with: it must not
// move.
const HudCase kHudCases[] = {{1, 715, 1}, {2, 805, 75}, {3, 835, 95}, {4, 985, 1}, {5, 1305, 111}, {6, -7, -7}};

class FieldFlightHud : public FieldFlightTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(FieldFlightHud, TheHudControlFollowsTheDisplayMode) {
    const HudCase& c = GetParam();
    // These globals outlive the test, so they are saved here and put back at its end.
    const int32_t nSavedMode = g_nDisplayMode;
    const float fSavedX = g_fUIScaleX;
    const float fSavedY = g_fUIScaleY;
    g_nDisplayMode = c.nMode;
    // Two different factors, so mixed-up axes would show. Mode 1 gives 715 * 1.25 = 893.75 and 1 *
    // 0.5 = 0.5.
    g_fUIScaleX = 1.25f;
    g_fUIScaleY = 0.5f;
    auto* pHud = new SPanel(-1, -7, -7, 10, 10, 0xFFFFFFFF, 4);
    pHud->SetControlId(kFlightHudControlId);
    m_pScene->m_pControlContainer->AddControl(pHud);
    SPanel a(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    SPanel b(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    m_pScene->m_pFlightModeFiveA = &a;
    m_pScene->m_pFlightModeFiveB = &b;
    // Placed even while no flight runs.
    m_pScene->UpdateFlightTravel(kStart);
    const bool bKnown = c.nMode >= 1 && c.nMode <= 5;
    EXPECT_FLOAT_EQ(pHud->m_fX, bKnown ? c.fX * 1.25f : c.fX);
    EXPECT_FLOAT_EQ(pHud->m_fY, bKnown ? c.fY * 0.5f : c.fY);
    // Only mode 5 moves the two extra panels. With the scales taken out, the positions are (2, -1)
    // for the first and (65, 490) for the second.
    EXPECT_FLOAT_EQ(a.m_fX, c.nMode == 5 ? 2.5f : 0.0f);
    EXPECT_FLOAT_EQ(a.m_fY, c.nMode == 5 ? -0.5f : 0.0f);
    EXPECT_FLOAT_EQ(b.m_fX, c.nMode == 5 ? 81.25f : 0.0f);
    EXPECT_FLOAT_EQ(b.m_fY, c.nMode == 5 ? 245.0f : 0.0f);
    // Both panels live on the stack of this test, so the scene must not keep their addresses
    // beyond it.
    m_pScene->m_pFlightModeFiveA = nullptr;
    m_pScene->m_pFlightModeFiveB = nullptr;
    g_nDisplayMode = nSavedMode;
    g_fUIScaleX = fSavedX;
    g_fUIScaleY = fSavedY;
}

INSTANTIATE_TEST_SUITE_P(Modes, FieldFlightHud, ::testing::ValuesIn(kHudCases),
                         [](const auto& info) { return "mode_" + std::to_string(info.param.nMode); });

// Needs no scene: it checks the recorder that Reports relies on, with a message built from id 77,
// route 4 and phase 2.
TEST(FieldFlightRecord, TheTestServerRecordsTwentyByteReportsAndFlagsOthers) {
    MsgFieldRequest2777 msg = BuildFieldRequest2777(77, 4, 2);
    std::vector<uint8_t> v(reinterpret_cast<uint8_t*>(&msg), reinterpret_cast<uint8_t*>(&msg) + sizeof(msg));
    EXPECT_EQ(testserver::RecordFlightReport(v), "2777 flight route 4 phase 2 id 77");
    v.push_back(0);
    EXPECT_EQ(testserver::RecordFlightReport(v), "FAULT 2777 of 21 bytes, not 20");
    // Cut to five bytes it is no longer taken for a flight report and gives the empty string that
    // Reports skips.
    v.resize(5);
    EXPECT_EQ(testserver::RecordFlightReport(v), "");
}

} // namespace
