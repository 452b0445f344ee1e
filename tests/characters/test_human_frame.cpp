// The character frame update: walking routes on a height grid at the character's speed, turning, sliding,
// the ground height of gliding kinds, the motion choice on the way and on arrival, removal and corpse
// time-outs, and the calls into the work of other topics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/kx_human_frame.h"
#include "characters/kx_human_route_ends.h"
#include "effects/effect_particle.h"
#include "rules/map_attribute.h"
#include "test_human_motion_fixture.h"
#include "world/kx_ground.h"

namespace qeltest {
namespace {

// Runs KXHuman::FrameUpdate at chosen clock times and checks the position, yaw, height, motion and
// removal state that result. HumanFrameTest adds a ground and a zero grid origin to the motion
// fixture; Walker builds a character whose route starts at 1000 ms, and Frame moves the clock and
// runs one update. A test therefore prepares a walker, overwrites the fields it cares about, then
// steps through time, and the overwriting has to come after Walker because that sets the defaults.
// The parameter suites build on the same fixture, while RecordingHuman replaces overridable hooks
// with counters to show which of them a frame reaches.
constexpr float kPi = 3.14159265358979f;

// Counts the calls into the hooks other topics fill.
class RecordingHuman : public KXHuman {
public:
    RecordingHuman() : KXHuman(nullptr) {}
    void ApplyPendingSceneState(uint32_t) override { ++nPending; }
    void UpdateFrameEffects(uint32_t) override { ++nFrameEffects; }
    void UpdateMinimapDot() override { ++nMinimap; }
    void UpdateLandingAndSound(uint32_t) override { ++nLanding; }
    int32_t UpdateGroundEffects(uint32_t) override {
        ++nGround;
        // An arbitrary ground kind that the frame must pass on to UpdateMotionEffects, where the
        // test looks for it again.
        return 7;
    }
    void SpawnSkillEffects(uint32_t) override {
        ++nSkill;
        // Keeps the position at the moment of the call, which shows whether the character had
        // already been moved when the skill effects were spawned.
        fSkillX = m_fX;
    }
    void UpdateMotionEffects(int32_t nKind) override { nMotionEffectsKind = nKind; }
    void UpdateModelLighting() override { ++nLighting; }
    void UpdateBackPhysics(uint32_t) override { ++nBack; }
    // Shares its counter with UpdateBackPhysics, so a frame that runs both hooks once counts 2.
    void UpdateBackGlow(uint32_t) override { ++nBack; }
    int nPending = 0, nFrameEffects = 0, nMinimap = 0, nLanding = 0, nGround = 0, nSkill = 0, nLighting = 0, nBack = 0;
    // Stays at -1 until the hook is called, so a missing call cannot be mistaken for a ground
    // kind.
    int32_t nMotionEffectsKind = -1;
    float fSkillX = 0.0f;
};

// Adds what walking needs to the motion fixture. The grid origin and the frame counts are globals,
// so they are saved in SetUp and put back in TearDown; otherwise changes would leak into later
// tests.
class HumanFrameTest : public HumanMotionTest {
protected:
    void SetUp() override {
        HumanMotionTest::SetUp();
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        // With the origin at zero, a cell index is the whole part of a world coordinate: the point
        // 10.5 lies in cell 10.
        g_nCellGridOriginX = 0;
        g_nCellGridOriginY = 0;
        m_pGround = std::make_unique<KXGround>();
        // The scene gets a plain pointer while m_pGround keeps the ownership, so TearDown has to
        // unlink it before the ground is freed.
        m_pScene->m_pCurrentGround = m_pGround.get();
        for (int i = 0; i < 4; ++i) {
            // CreatureMotion turns a motion type into an index of the frame count table. Saving
            // and restoring must both go through it to reach the same four entries.
            m_aSavedFrames[i] = g_aSkeletonDefs[10].m_aFrameCounts[CreatureMotion(10 + i)];
        }
    }
    void TearDown() override {
        // The scene lets go of the ground first, the base fixture is torn down next and the ground
        // is freed last, so nothing in between can follow a pointer to a freed ground.
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        for (int i = 0; i < 4; ++i) {
            g_aSkeletonDefs[10].m_aFrameCounts[CreatureMotion(10 + i)] = m_aSavedFrames[i];
        }
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        HumanMotionTest::TearDown();
        m_pGround.reset();
    }
    // A walker of model type 10 with HP, speed 2 (500 ms a step), its route from point 0 over the cells
    // given, starting at 1000 ms.
    KXHuman* Walker(std::initializer_list<HumanPoint2> route, float fSpeed = 2.0f) {
        KXHuman* p = MakeHuman(10, 1);
        Ready(p, route, fSpeed);
        return p;
    }
    // Puts a character at the start of a route without running a frame. The list must hold at
    // least one point, because the tail is filled from the last one, and no more than
    // kHumanRoutePoints. It is separate from Walker so that other model types and RecordingHuman
    // can use it too.
    static void Ready(KXHuman* p, std::initializer_list<HumanPoint2> route, float fSpeed) {
        // Ids below 1000 get a death time when their die motion ends, and 1200 does not. Tests
        // that need a player corpse change the id to 5.
        p->m_nValue = 1200;
        p->m_Score.m_nHp = 100;
        p->m_Score.m_nMaxHp = 100;
        p->m_fMoveSpeed = fSpeed;
        int i = 0;
        for (const HumanPoint2& r : route) {
            p->m_avRoute[i++] = r;
        }
        // The rest of the array repeats the last point. A frame takes a differing tail for points
        // added later and lengthens the route, so leftovers here would make the character walk on.
        for (int k = i; k < kHumanRoutePoints; ++k) {
            p->m_avRoute[k] = p->m_avRoute[i - 1];
        }
        // Called once the whole array is written, so that it sees the finished route.
        NoteRouteEnd(*p);
        // The length counts steps, not points: four points give 3 and a single point gives 0.
        p->m_nRouteLength = i - 1;
        p->m_dwRouteStart = 1000;
        p->m_fX = p->m_avRoute[0].m_fX;
        p->m_fZ = p->m_avRoute[0].m_fZ;
    }
    void Frame(KXHuman* p, uint32_t uNow) {
        // The global clock and the argument get the same time, so code that reads either one
        // agrees. Only this one update runs; a jump from 1000 to 9000 does not simulate the frames
        // between.
        SetClock(uNow);
        EXPECT_EQ(p->FrameUpdate(uNow), 1);
    }
    // The grid is indexed by z first, then x. Heights are stored in tenths, so 10 means a ground
    // height of 1.0.
    void SetCellHeight(int x, int z, int8_t n) { m_pScene->m_aCellHeights[z][x] = n; }
    // Motion 10..13 of model type 10 lasting (frames - 2) x 4 x its frame time.
    void SetMotionFrames(int nMotionType, uint32_t uFrames) {
        // Writes the shared skeleton table. Only types 10 to 13 are restored in TearDown, so other
        // types must not be passed.
        g_aSkeletonDefs[10].m_aFrameCounts[CreatureMotion(nMotionType)] = uFrames;
    }

    std::unique_ptr<KXGround> m_pGround;
    uint32_t m_aSavedFrames[4] = {};
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
};

// Expected state after a single frame at uNow on the shared four-point route.
struct RouteCase {
    const char* szName;
    float fSpeed;
    uint32_t uNow;
    float fX;
    float fZ;
    int32_t nStep;
    int32_t bMoving;
    int32_t nMotion;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class RouteWalkTest : public HumanFrameTest, public testing::WithParamInterface<RouteCase> {};

// Three cells east, then one north: (10.5,10.5) (11.5,10.5) (12.5,10.5) (12.5,11.5).
TEST_P(RouteWalkTest, TheCharacterIsWhereTheClockPutsItOnItsRoute) {
    const RouteCase& c = GetParam();
    // The step is the elapsed time divided by the step time, and the remainder places the
    // character between two points. At speed 2 a step takes 500 ms, so at 2250 ms it has done 1250
    // / 500 = 2.5 steps: step 2, half way from z 10.5 to 11.5, which is 11.0. Speed 4 halves the
    // step time and changes the motion from 2 to 3.
    KXHuman* p = Walker({{10.5f, 10.5f}, {11.5f, 10.5f}, {12.5f, 10.5f}, {12.5f, 11.5f}}, c.fSpeed);
    Frame(p, c.uNow);
    EXPECT_NEAR(p->m_fX, c.fX, 1e-4f);
    EXPECT_NEAR(p->m_fZ, c.fZ, 1e-4f);
    EXPECT_EQ(p->m_nRouteStep, c.nStep);
    EXPECT_EQ(p->m_bMoving, c.bMoving);
    EXPECT_EQ(p->m_nMotion, c.nMotion);
}

// The arrived row expects motion -1 because its only frame comes after the walk is over.
// RunningOntoTheLastPoint first runs a frame on the way and gets the standing motion 1 on arrival.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteWalkTest,
    testing::Values(RouteCase{"start", 2.0f, 1000, 10.5f, 10.5f, 0, 1, 2},
                    RouteCase{"halfway_first_step", 2.0f, 1250, 11.0f, 10.5f, 0, 1, 2},
                    RouteCase{"second_point", 2.0f, 1500, 11.5f, 10.5f, 1, 1, 2},
                    RouteCase{"turning_north", 2.0f, 2250, 12.5f, 11.0f, 2, 1, 2},
                    RouteCase{"faster_runs", 4.0f, 1125, 11.0f, 10.5f, 0, 1, 3},
                    RouteCase{"arrived_stands_on_last_point", 2.0f, 9000, 12.5f, 11.5f, 3, 0, -1},
                    RouteCase{"speed_zero_takes_a_second_a_step", 0.0f, 1500, 11.0f, 10.5f, 0, 1, 2}),
    [](const testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.szName); });

// A single point makes a route without steps. Four seconds after the start the character must
// still be there and not count as moving.
TEST_F(HumanFrameTest, ARouteOfLengthZeroKeepsTheCharacterOnItsPoint) {
    KXHuman* p = Walker({{20.5f, 30.5f}});
    Frame(p, 5000);
    EXPECT_FLOAT_EQ(p->m_fX, 20.5f);
    EXPECT_FLOAT_EQ(p->m_fZ, 30.5f);
    EXPECT_EQ(p->m_bMoving, 0);
    EXPECT_EQ(p->m_nRouteLength, 0);
}

TEST_F(HumanFrameTest, RunningOntoTheLastPointStandsOnceAndFillsTheRouteBySpeed) {
    struct Case {
        float fSpeed;
        bool bAllPoints;
    };
    // The two speeds lie on either side of a limit. At 10.0 arrival leaves the first route point
    // at 1.5; at 10.5 every point checked holds the last one, 2.5.
    for (const Case c : {Case{10.0f, false}, Case{10.5f, true}}) {
        KXHuman* p = Walker({{1.5f, 1.5f}, {2.5f, 1.5f}}, c.fSpeed);
        // One millisecond into the step the character is still running, which the standing motion
        // on arrival depends on.
        Frame(p, 1001);
        ASSERT_EQ(p->m_nMotion, 3) << c.fSpeed;
        Frame(p, 3000);
        EXPECT_EQ(p->m_nMotion, 1) << c.fSpeed;
        EXPECT_EQ(p->m_avRoute[0].m_fX, c.bAllPoints ? 2.5f : 1.5f) << c.fSpeed;
        EXPECT_EQ(p->m_avRoute[47].m_fX, 2.5f);
        // A second frame after arrival must keep this start time; restarting the standing motion
        // every frame would hold it at its beginning.
        const uint32_t uStart = p->m_dwMotionStart;
        Frame(p, 3100);
        EXPECT_EQ(p->m_dwMotionStart, uStart) << "stands only once";
    }
}

TEST_F(HumanFrameTest, ARouteWhoseTailWasWrittenLaterGrowsOnePointAFrame) {
    KXHuman* p = Walker({{1.5f, 1.5f}, {2.5f, 1.5f}, {3.5f, 1.5f}, {4.5f, 1.5f}});
    // Points 2 and 3 stay in the array while the length says only one step, as if they had been
    // written after the route was set. Each frame sees that the tail differs and adds one step,
    // from 1 to 2 to 3. All three frames fall within the first step, so the growth does not depend
    // on the character getting there.
    p->m_nRouteLength = 1;
    Frame(p, 1000);
    EXPECT_EQ(p->m_nRouteLength, 2);
    Frame(p, 1010);
    EXPECT_EQ(p->m_nRouteLength, 3);
    Frame(p, 1020);
    EXPECT_EQ(p->m_nRouteLength, 3) << "the tail repeats the last point from here on";
}

// Yaw before the turn, offset to the next point, and the two yaws between which the turn must run.
struct SegmentCase {
    const char* szName;
    float fYaw;
    float dx;
    float dz;
    float fTarget;
    float fFrom;
};

class SegmentTest : public HumanFrameTest, public testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, TheTurnTakesTheShortWayRound) {
    // East is yaw pi, north pi / 2, west 0 and south -pi / 2. Both ends of the turn may be shifted
    // by a full circle so that they lie at most pi apart. From yaw -0.5 to north, the start
    // becomes 2 pi - 0.5 = 5.78; north at 1.57 would be 4.21 away, so the target moves up to 7.85
    // and the turn is only 2.07.
    const SegmentCase& c = GetParam();
    KXHuman* p = MakeHuman(10, 1);
    p->m_fX = 5.5f;
    p->m_fZ = 5.5f;
    p->m_fYaw = c.fYaw;
    SetClock(4321);
    p->BeginRouteSegment({5.5f + c.dx, 5.5f + c.dz});
    EXPECT_NEAR(p->m_fTargetYaw, c.fTarget, 1e-4f);
    EXPECT_NEAR(p->m_fTurnFromYaw, c.fFrom, 1e-4f);
    EXPECT_EQ(p->m_dwTurnStart, 4321u);
    // The segment vector is relative to the character, while the segment target is a world
    // position.
    EXPECT_FLOAT_EQ(p->m_vSegmentVector.m_fX, c.dx);
    EXPECT_FLOAT_EQ(p->m_vSegmentTarget.m_fZ, 5.5f + c.dz);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentTest,
    testing::Values(SegmentCase{"east", 0.0f, 1.0f, 0.0f, kPi, 0.0f},
                    SegmentCase{"south_the_short_way", 0.0f, 0.0f, -1.0f, -kPi / 2.0f, 0.0f},
                    SegmentCase{"negative_yaw_brought_up", -0.5f, 0.0f, 1.0f, kPi / 2.0f + 2.0f * kPi,
                                2.0f * kPi - 0.5f},
                    SegmentCase{"yaw_past_a_turn_brought_down", 7.0f, -1.0f, 0.0f, 0.0f, 7.0f - 2.0f * kPi}),
    [](const testing::TestParamInfo<SegmentCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanFrameTest, ASegmentToTheSpotOrOfARemovedCharacterChangesNothing) {
    KXHuman* p = MakeHuman(10, 1);
    p->m_fX = 5.5f;
    p->m_fZ = 5.5f;
    // A value that neither call could compute, so any write to the target yaw would show. The
    // first call has no direction to turn to.
    p->m_fTargetYaw = 0.25f;
    p->BeginRouteSegment({5.5f, 5.5f});
    EXPECT_FLOAT_EQ(p->m_fTargetYaw, 0.25f);
    // A non-zero remove time marks the character as removed. Without it, the next call, heading
    // east, would set the target yaw to pi.
    p->m_dwRemoveTime = 5;
    p->BeginRouteSegment({9.5f, 5.5f});
    EXPECT_FLOAT_EQ(p->m_fTargetYaw, 0.25f);
}

TEST_F(HumanFrameTest, TheYawTurnsOverTwoHundredMillisecondsAndOnlyBeyondOneDegree) {
    KXHuman* p = Walker({{1.5f, 1.5f}, {2.5f, 1.5f}, {3.5f, 1.5f}});
    // The route leads east, so the first frame starts a turn from 0 to pi. At 1100 ms half of the
    // 200 ms has passed, giving pi / 2, and at 1300 ms the turn is complete.
    p->m_fYaw = 0.0f;
    SetClock(1000);
    Frame(p, 1000);
    EXPECT_NEAR(p->m_fTargetYaw, kPi, 1e-5f);
    Frame(p, 1100);
    EXPECT_NEAR(p->m_fYaw, kPi / 2.0f, 1e-4f);
    Frame(p, 1300);
    EXPECT_NEAR(p->m_fYaw, kPi, 1e-4f);
    // 0.01 radians is about 0.57 degrees, which is under the limit. The frame at 1350 ms is still
    // in the first 500 ms step, so no new segment starts a turn.
    p->m_fYaw = kPi - 0.01f;
    Frame(p, 1350);
    EXPECT_FLOAT_EQ(p->m_fYaw, kPi - 0.01f) << "within one degree the yaw is left alone";
}

TEST_F(HumanFrameTest, ASlideCrossesFromItsCellToTheTargetInTwoSeconds) {
    KXHuman* p = Walker({{10.5f, 10.5f}});
    p->m_bSliding = 1;
    p->m_SlideFrom = {10, 10};
    // The slide runs from the centre of m_SlideFrom to the centre of m_Cell and is timed from the
    // route start at 1000 ms. At 2000 ms it is half done: x is midway between 10.5 and 14.5, z
    // between 10.5 and 12.5, and the height between 1.0 and 3.0.
    p->m_Cell = {14, 12};
    SetCellHeight(10, 10, 10);
    SetCellHeight(14, 12, 30);
    Frame(p, 2000);
    EXPECT_NEAR(p->m_fX, 12.5f, 1e-4f);
    EXPECT_NEAR(p->m_fZ, 11.5f, 1e-4f);
    EXPECT_NEAR(p->m_fHeight, 2.0f, 1e-4f);
    EXPECT_EQ(p->m_bSliding, 1);
    Frame(p, 3100);
    // The fraction is not capped at 1: 2100 / 2000 = 1.05, and 10.5 + 4 x 1.05 = 14.7, slightly
    // past the target at 14.5.
    EXPECT_NEAR(p->m_fX, 14.7f, 1e-4f) << "the frame that ends the slide still uses its fraction";
    EXPECT_EQ(p->m_bSliding, 0);
}

// A negative mount type means no mount. The start height stands for where the previous frame left
// the character.
struct HeightCase {
    const char* szName;
    int32_t nModelType;
    int32_t nMountType;
    float fStartHeight;
    float fHeight;
};

class HeightTest : public HumanFrameTest, public testing::WithParamInterface<HeightCase> {};

// Half way from a cell of height 1.0 to one of 3.0: the ground is 2.0 under the character.
TEST_P(HeightTest, WalkersStandOnTheGroundAndGlidersApproachIt) {
    const HeightCase& c = GetParam();
    KXHuman* p = MakeHuman(c.nModelType, 1);
    Ready(p, {{10.5f, 10.5f}, {11.5f, 10.5f}, {12.5f, 10.5f}}, 2.0f);
    if (c.nMountType >= 0) {
        Mount(p, c.nMountType, 1.0f);
    }
    SetCellHeight(10, 10, 10);
    SetCellHeight(11, 10, 30);
    // Set after Ready and just before the frame, because a glider's new height depends on its old
    // one. It covers a tenth of the gap per frame, so 0.0 becomes 0.2 and 1.0 becomes 1.1 under a
    // target of 2.0. At 1.95 the gap is small enough to land on 2.0 at once. A walker ignores the
    // old height.
    p->m_fHeight = c.fStartHeight;
    Frame(p, 1250);
    EXPECT_NEAR(p->m_fTargetHeight, 2.0f, 1e-4f);
    EXPECT_NEAR(p->m_fHeight, c.fHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HeightTest,
    testing::Values(HeightCase{"walker", 10, -1, 0.0f, 2.0f}, HeightCase{"glider_type_40", 40, -1, 0.0f, 0.2f},
                    HeightCase{"glider_close_enough_lands", 40, -1, 1.95f, 2.0f},
                    HeightCase{"mount_type_46_glides", 10, 46, 1.0f, 1.1f},
                    HeightCase{"type_5_with_part_0_mesh_0_glides", 5, -1, 0.0f, 0.2f}),
    [](const testing::TestParamInfo<HeightCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanFrameTest, TheCharacterSelectSceneHasTwoFloorHeights) {
    UseScene(kSceneKindSelectChar);
    // UseScene changes the scene, so the ground set in SetUp has to be linked again.
    m_pScene->m_pCurrentGround = m_pGround.get();
    for (const auto& [fZ, fHeight] : {std::pair{2060.5f, 4.09f}, std::pair{100.5f, 0.1f}}) {
        KXHuman* p = Walker({{10.5f, fZ}});
        Frame(p, 1000);
        EXPECT_NEAR(p->m_fHeight, fHeight, 1e-5f) << fZ;
    }
}

TEST_F(HumanFrameTest, ASpeedAboveOneThousandStepsASecondLeavesTheCharacterWhereItIs) {
    auto* p = new RecordingHuman();
    m_vHumans.emplace_back(p);
    p->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    // At 1500 steps a second a step lasts less than one millisecond, and the frame stops before it
    // places the character or reaches the skill and ground hooks.
    Ready(p, {{3.5f, 3.5f}, {9.5f, 3.5f}}, 1500.0f);
    // Moved off the route, which starts at 3.5, so that any placement by the frame would be
    // noticed.
    p->m_fX = 1.0f;
    Frame(p, 1001);
    EXPECT_FLOAT_EQ(p->m_fX, 1.0f);
    EXPECT_EQ(p->nSkill, 0);
    EXPECT_EQ(p->nGround, 0);
}

TEST_F(HumanFrameTest, TheFrameCallsTheOtherTopicsWork) {
    auto* p = new RecordingHuman();
    m_vHumans.emplace_back(p);
    p->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    p->m_pModel->m_nMotion = -1;
    p->m_pCloakModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    Ready(p, {{3.5f, 3.5f}, {4.5f, 3.5f}}, 2.0f);
    p->m_bInView = 1;
    // 250 ms into a 500 ms step puts the character half way from 3.5 to 4.5, which is the 4.0 the
    // skill hook must see.
    Frame(p, 1250);
    EXPECT_EQ(p->nFrameEffects, 1);
    EXPECT_EQ(p->nMinimap, 1);
    EXPECT_EQ(p->nLanding, 1);
    EXPECT_EQ(p->nSkill, 1);
    EXPECT_FLOAT_EQ(p->fSkillX, 4.0f) << "after the position is set";
    EXPECT_EQ(p->nGround, 1);
    EXPECT_EQ(p->nMotionEffectsKind, 7) << "the ground kind of the ground step";
    EXPECT_EQ(p->nLighting, 1);
    EXPECT_EQ(p->nBack, 2);
    EXPECT_EQ(p->nPending, 0) << "only for the own character of the field scene";
}

TEST_F(HumanFrameTest, ARemovedCharacterIsMarkedDeadNoSoonerThanTenSecondsLater) {
    KXHuman* p = Walker({{3.5f, 3.5f}});
    SetClock(2000);
    p->Remove();
    ASSERT_EQ(p->m_dwRemoveTime, 2000u);
    // Exactly ten seconds after the removal is still too early; the limit must be exceeded, so
    // 12001 is the first time that marks it dead. The remove time is then cleared.
    Frame(p, 12000);
    EXPECT_FALSE(p->IsDead());
    Frame(p, 12001);
    EXPECT_TRUE(p->IsDead());
    EXPECT_EQ(p->m_dwRemoveTime, 0u);
}

// uAfter is counted in milliseconds from the death time. sPart0 separates the long-lasting body of
// class 56 from its other meshes.
struct CorpseCase {
    const char* szName;
    int32_t nModelClass;
    int16_t sPart0;
    int32_t nLifeState;
    uint32_t uAfter;
    bool bRemoved;
};

class CorpseTest : public HumanFrameTest, public testing::WithParamInterface<CorpseCase> {};

TEST_P(CorpseTest, ACorpseIsRemovedAfterItsTime) {
    const CorpseCase& c = GetParam();
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_nModelClass = c.nModelClass;
    p->m_asPart[0] = c.sPart0;
    p->m_nLifeState = c.nLifeState;
    // Life state and death time are written directly, so the time-out is tested without playing a
    // die motion.
    p->m_dwDeathTime = 5000;
    Frame(p, 5000 + c.uAfter);
    EXPECT_EQ(p->IsRemoved(), c.bRemoved);
}

// Pairs of rows sit on the two sides of each limit: 10000 stays and 10001 goes. Class 56 with part
// 0 mesh 0 lasts 600000 ms, but with mesh 3 it follows the ordinary time. Life state 4 is never
// removed by this timer within the 20 seconds tried.
INSTANTIATE_TEST_SUITE_P(
    Corpses, CorpseTest,
    testing::Values(CorpseCase{"ten_seconds_not_yet", 1, 0, 1, 10000, false},
                    CorpseCase{"past_ten_seconds", 1, 0, 1, 10001, true},
                    CorpseCase{"life_state_2", 1, 0, 2, 10001, true},
                    CorpseCase{"life_state_4_stays", 1, 0, 4, 20000, false},
                    CorpseCase{"giant_body_stays_ten_minutes", 56, 0, 1, 10001, false},
                    CorpseCase{"giant_body_after_ten_minutes", 56, 0, 1, 600001, true},
                    CorpseCase{"class_56_other_mesh_is_short", 56, 3, 1, 10001, true}),
    [](const testing::TestParamInfo<CorpseCase>& i) { return std::string(i.param.szName); });

// The height expected over ground at 0; a negative value is how far the body has sunk.
struct SinkCase {
    const char* szName;
    int32_t nModelClass;
    float fHeight;
};

class SinkTest : public HumanFrameTest, public testing::WithParamInterface<SinkCase> {};

// Half way through the corpse time, a body of height 2 at scale 1.
TEST_P(SinkTest, ACorpseSinksByItsHeightOverTenSeconds) {
    const SinkCase& c = GetParam();
    ModelSizeTable[10][1] = 2.0f;
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_nModelClass = c.nModelClass;
    p->m_nLifeState = 1;
    p->m_bDead = 1;
    p->m_dwDeathTime = 5000;
    // 5000 of 10000 ms have passed, so an ordinary body sinks by 0.5 x 2.0 = 1.0. Class 44 sinks
    // by four times its height, 0.5 x 8.0 = 4.0, and class 68 does not sink.
    Frame(p, 10000);
    EXPECT_NEAR(p->m_fHeight, c.fHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sinking, SinkTest,
                         testing::Values(SinkCase{"ordinary", 1, -1.0f}, SinkCase{"class_44_four_heights", 44, -4.0f},
                                         SinkCase{"class_68_stays", 68, 0.0f}),
                         [](const testing::TestParamInfo<SinkCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanFrameTest, ACharacterTheServerMarkedGoneLeavesWhenIdleOrOutOfView) {
    KXHuman* pIdle = Walker({{3.5f, 3.5f}});
    // Life state 0 is the mark for gone. With no route left to walk, the character is removed in
    // the next frame even though it is in view.
    pIdle->m_nLifeState = 0;
    pIdle->m_bInView = 1;
    Frame(pIdle, 1000);
    EXPECT_TRUE(pIdle->IsRemoved());

    KXHuman* pWalking = Walker({{3.5f, 3.5f}, {4.5f, 3.5f}, {5.5f, 3.5f}});
    pWalking->m_nLifeState = 0;
    pWalking->m_bInView = 1;
    Frame(pWalking, 1000);
    EXPECT_FALSE(pWalking->IsRemoved()) << "walking on";
    // Out of view there is no walk worth finishing, so the character goes at once although its
    // route still has steps. The label is switched on first to show that the removal hides it.
    pWalking->m_bInView = 0;
    pWalking->m_pNameLabel->SetVisible(1);
    Frame(pWalking, 1100);
    EXPECT_TRUE(pWalking->IsRemoved());
    EXPECT_EQ(pWalking->m_pNameLabel->IsVisible(), 0);
}

TEST_F(HumanFrameTest, AStoredHitIsShownTwoHundredMillisecondsLater) {
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_dwDelayedHitTime = 1000;
    p->m_anDelayedHit[0] = 5;
    // A negative HP serves as a probe: showing the hit clamps it to 0, so as long as it reads -3
    // the stored hit is still waiting. At 1200 ms exactly 200 have passed, which is not enough.
    p->m_Score.m_nHp = -3;
    Frame(p, 1200);
    EXPECT_EQ(p->m_dwDelayedHitTime, 1000u);
    EXPECT_EQ(p->m_Score.m_nHp, -3);
    Frame(p, 1201);
    EXPECT_EQ(p->m_dwDelayedHitTime, 0u);
    EXPECT_EQ(p->m_anDelayedHit[0], 0);
    EXPECT_EQ(p->m_Score.m_nHp, 0) << "the hit display clamps HP";
}

TEST_F(HumanFrameTest, TheChatBubbleEndsAfterItsDuration) {
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_bInView = 1;
    p->m_dwChatStart = 1000;
    p->m_dwChatDuration = 500;
    Frame(p, 1400);
    EXPECT_EQ(p->m_pChatBubble->IsVisible(), 1);
    EXPECT_EQ(p->m_pNameLabel->IsVisible(), 1);
    Frame(p, 1501);
    EXPECT_EQ(p->m_pChatBubble->IsVisible(), 0);
    EXPECT_EQ(p->m_dwChatStart, 0u);
    // Ending the bubble also puts the duration back to 3000, so the 500 set here does not carry
    // over to the next message.
    EXPECT_EQ(p->m_dwChatDuration, 3000u);
}

TEST_F(HumanFrameTest, TheHitFlashFallsBackAfterOneHundredMilliseconds) {
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_bHitFlash = 1;
    p->m_dwHitFlashTime = 1000;
    // Exactly 100 ms after the flash it is still on; it ends at the first frame beyond that.
    Frame(p, 1100);
    EXPECT_EQ(p->m_bHitFlash, 1);
    Frame(p, 1101);
    EXPECT_EQ(p->m_bHitFlash, 0);
}

TEST_F(HumanFrameTest, TheDieMotionEndsInLyingDeadAndAPlayerCorpseStartsItsTime) {
    // Twelve frames of die motion: (12 - 2) x 4 x its frame time.
    SetMotionFrames(11, 12);
    struct Case {
        int32_t nId;
        uint8_t bKeepCorpse;
        int32_t nLifeState;
        uint32_t uDeathTime;
    };
    // A player id without a kept corpse goes from life state 4 to 1, the state whose corpses are
    // removed after ten seconds. A kept corpse gets its death time too but stays in state 4, which
    // that timer leaves alone. Id 1200 gets neither.
    for (const Case c : {Case{5, 0, 1, 0}, Case{5, 1, 4, 0}, Case{1200, 0, 4, 0}}) {
        KXHuman* p = Walker({{3.5f, 3.5f}});
        p->m_nValue = c.nId;
        p->m_bKeepCorpse = c.bKeepCorpse;
        p->m_nLifeState = 4;
        p->m_bInView = 1;
        // The clock is set before SetMotion so that the die motion starts at 1000 and its end can
        // be calculated.
        SetClock(1000);
        p->SetMotion(kDeathMotion, 0);
        ASSERT_EQ(p->m_nMotion, kDeathMotion);
        const uint32_t uLength = 10u * 4u * uint32_t(p->m_pModel->m_nFrameTime);
        // At exactly its full length the die motion still holds; one millisecond later the
        // character changes to motion 12, lying dead.
        Frame(p, 1000 + uLength);
        EXPECT_EQ(p->m_nMotion, kDeathMotion) << c.nId;
        Frame(p, 1001 + uLength);
        EXPECT_EQ(p->m_nMotion, 12) << c.nId;
        EXPECT_EQ(p->m_nLifeState, c.nLifeState) << c.nId;
        EXPECT_EQ(p->m_dwDeathTime != 0, c.nId < 1000) << c.nId;
    }
}

// Class 64 with face 397 vanishes when its die motion ends: it can no longer be targeted and a particle
// burst goes into the effect group; any other face of the class only lies dead.
TEST_F(HumanFrameTest, TheVanishingKindBurstsWhenItsDieMotionEnds) {
    SetMotionFrames(11, 12);
    // Both faces belong to class 64, so only the face code can cause the difference.
    for (const int16_t sFace : {int16_t(396), int16_t(397)}) {
        KXHuman* p = Walker({{3.5f, 3.5f}});
        p->m_nValue = 5;
        p->m_nModelClass = 64;
        p->m_sFaceCode = sFace;
        p->m_bInView = 1;
        SetClock(1000);
        p->SetMotion(kDeathMotion, 0);
        ASSERT_EQ(p->m_nMotion, kDeathMotion);
        // Counts the particle effects among the direct children of the effect group; other kinds
        // of node there are skipped by the cast.
        const auto Bursts = [] {
            int n = 0;
            for (TreeNode* q = g_pCurrentScene->GetEffectGroup()->GetFirstChild(); q != nullptr;
                 q = q->GetNextSibling()) {
                n += dynamic_cast<KXEffectParticle*>(q) != nullptr ? 1 : 0;
            }
            return n;
        };
        // Only the change is compared, because bursts from an earlier pass of the loop may still
        // be in the group.
        const int nBefore = Bursts();
        Frame(p, 1001 + 10u * 4u * uint32_t(p->m_pModel->m_nFrameTime));
        ASSERT_EQ(p->m_nMotion, 12) << sFace;
        EXPECT_EQ(p->m_bUntargetable, sFace == 397 ? 1 : 0) << sFace;
        EXPECT_EQ(Bursts() - nBefore, sFace == 397 ? 1 : 0) << sFace;
    }
}

TEST_F(HumanFrameTest, AQueuedAttackSequencePlaysToItsEndThenStands) {
    // Three frames make the shortest useful motion: (3 - 2) x 4 = 4 frame times, the value held in
    // uFirst below.
    SetMotionFrames(10, 3);
    SetMotionFrames(12, 3);
    KXHuman* p = Walker({{3.5f, 3.5f}});
    p->m_bInView = 1;
    SetClock(1000);
    p->SetMotion(12, 0);
    p->m_bMotionPending = 1;
    // Step 0 is the motion already playing, so the first queue entry has to match the 12 given to
    // SetMotion.
    p->m_nMotionStep = 0;
    p->m_anMotionQueue[0] = 12;
    p->m_anMotionQueue[1] = 10;
    const uint32_t uFirst = 4u * uint32_t(p->m_pModel->m_nFrameTime);
    // Three lengths have passed, enough for both motions, yet one frame moves the queue on by only
    // one entry and starts motion 10.
    Frame(p, 1001 + uFirst * 3);
    EXPECT_EQ(p->m_nMotion, 10);
    EXPECT_EQ(p->m_nMotionStep, 1);
    // Now the second motion is over as well. The queue is emptied, with -1 marking both a free
    // entry and no current step.
    Frame(p, 1002 + uFirst * 20);
    EXPECT_EQ(p->m_bMotionPending, 0);
    EXPECT_EQ(p->m_nMotionStep, -1);
    EXPECT_EQ(p->m_anMotionQueue[0], -1);
    // Either standing motion is accepted here; the test is about leaving the sequence, not about
    // which one follows.
    EXPECT_TRUE(p->m_nMotion == 1 || p->m_nMotion == 0) << p->m_nMotion;
}

} // namespace
} // namespace qeltest
