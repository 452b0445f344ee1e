// The skinned copies: the life from the distance, the start delay and the cap, the fades, the movement
// patterns (homing, circling, following the owner, swelling), reduced effects, the follow-ups, the four
// looks with their states and material, the rider on its mount, device loss, the ghost recipe and the
// action lookup; on the sample character's models over the null back end.
#include <cmath>
#include <numbers>

#include "effects/effect_billboard.h"
#include "effects/skill_fire.h"
#include "effects/skill_timed.h"
#include "test_effect_skinmesh_fixture.h"

namespace {

using namespace plat;
using qeltest::SkinMeshTest;

constexpr float kPi = std::numbers::pi_v<float>;

// ---- Life from the distance ----

struct DistanceCase {
    const char* szName;
    Vector3 vStart;
    Vector3 vEnd;
    uint32_t uDuration;
};
// Uses the plain gtest base and not the sample-character fixture, because the constructor is under
// test alone: it works out the duration from the two points and builds no model.
class SkinMeshDuration : public testing::TestWithParam<DistanceCase> {};

TEST_P(SkinMeshDuration, TwoHundredMsPerWholeUnitWithinOneAndFiveThousand) {
    const DistanceCase& c = GetParam();
    KXEffectSkinMesh copy(0, c.vStart, c.vEnd, 0, nullptr);
    // The distance is cut to whole units before the factor of 200 is applied: 2.4 units count as 2
    // and give 400 ms, not 480.
    EXPECT_EQ(copy.m_dwDuration, c.uDuration);
    EXPECT_EQ(copy.m_nType, 331);
    EXPECT_EQ(copy.m_pModel, nullptr) << "the creator builds the models";
    EXPECT_EQ(copy.m_nRiderModelKind, -1);
    EXPECT_EQ(copy.m_dwStartTime, 0u);
}

// The rows pin both ends of the range. A distance below one whole unit gives 1 and not 0, which
// matters because a duration of 0 means an endless copy. 24.9 units count as 24 and give 4800; the
// 15 by 20 diagonal is exactly 25 units and reaches 5000; 30 units would give 6000 and are held at
// 5000.
const DistanceCase kDistanceCases[] = {
    {"TwoPointFourUnits", {0, 0, 0}, {2.4f, 0, 0}, 400},
    {"EqualPoints", {5, 1, 5}, {5, 1, 5}, 1},
    {"UnderOneUnit", {0, 0, 0}, {0, 0.9f, 0}, 1},
    {"ThirtyUnits", {0, 0, 0}, {0, 0, 30}, 5000},
    {"TwentyFiveUnitsAcross", {0, 0, 0}, {15, 0, 20}, 5000},
    {"TwentyFourPointNine", {1, 0, 1}, {1, 24.9f, 1}, 4800},
};
// The case name becomes part of the gtest name, so szName must be unique in its table and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Distances, SkinMeshDuration, testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(SkinMeshActions, MotionFromTheAnimationTableOrMinusOne) {
    // The table is global, so the entry is saved and put back. The check in between is an EXPECT,
    // which does not leave the function, so the restore runs even when it fails.
    MotionEntry saved = g_aMotionTable[86][14];
    g_aMotionTable[86][14].m_nAnimation = 9;
    EXPECT_EQ(GetActionMotion(86, 14), 9);
    g_aMotionTable[86][14] = saved;
    // Both indices are checked on both sides: -1 is below the range, and 256 and 56 are the first
    // values past the end of the model types and the actions.
    EXPECT_EQ(GetActionMotion(-1, 0), -1);
    EXPECT_EQ(GetActionMotion(256, 0), -1);
    EXPECT_EQ(GetActionMotion(0, -1), -1);
    EXPECT_EQ(GetActionMotion(0, 56), -1);
}

// ---- Timing ----

TEST_F(SkinMeshTest, ModelsAreBuiltFromTheSampleCharacter) {
    for (int32_t nKind : qeltest::kCopyKinds) {
        KXEffectSkinMesh* p = MakeCopy(nKind, {0, 0, 0}, {0, 0, 0}, 0, nullptr, 1000, 0);
        ASSERT_NE(p->m_pModel, nullptr);
        EXPECT_GT(MeshCount(p->m_pModel), 0) << "kind " << nKind << Log();
        EXPECT_EQ(p->m_pModel->m_nFrameTime, 80);
    }
}

TEST_F(SkinMeshTest, StartAheadWaitsThenCountsFromItsStart) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {3, 1, 4}, {3, 1, 4}, 0, nullptr, 2000, 1);
    p->m_dwStartTime = 1300;
    RunFrame();
    SetClock(1299);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fHeight, 1.0f);
    EXPECT_EQ(p->m_pModel->m_bPoseReady, 0) << "not animated before its start";
    SetClock(1300 + 500);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fHeight, 1.5f) << "rises one unit a second from its own start";
    EXPECT_EQ(p->m_pModel->m_bPoseReady, 1);
}

// Zero in m_dwStartTime stands for "not started yet". Many tests below lean on this: they run one
// frame at 1000 to fix the start, then move the clock and treat the difference as the elapsed
// time.
TEST_F(SkinMeshTest, AStartOfZeroTakesTheClockAtTheFirstUpdate) {
    SetClock(7000);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 0, nullptr, 500, 0);
    RunFrame();
    EXPECT_EQ(p->m_dwStartTime, 7000u);
}

struct LifeCase {
    const char* szName;
    uint32_t uDuration;
    uint32_t uLastAlive; // elapsed ms at which it is still there
    uint32_t uGone;      // elapsed ms at which it has ended (0: still there at 60 s)
};
// SkinMeshTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class SkinMeshLife : public SkinMeshTest, public testing::WithParamInterface<LifeCase> {};

TEST_P(SkinMeshLife, EndsAfterItsDurationOrTheCap) {
    const LifeCase& c = GetParam();
    SetClock(100);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 0, nullptr, c.uDuration, 0);
    // The start is written directly, so no opening frame is needed. It has to be non-zero, since
    // zero would be replaced by the clock of the first update.
    p->m_dwStartTime = 100;
    SetClock(100 + c.uLastAlive);
    RunFrame();
    ASSERT_TRUE(InEffects(p));
    SetClock(100 + (c.uGone != 0 ? c.uGone : 60000));
    // The copy may be deleted in this frame, so afterwards p serves just as an address to look up
    // and must not be dereferenced.
    RunFrame();
    EXPECT_EQ(InEffects(p), c.uGone == 0);
}

// The end is exclusive: a copy is still there when the elapsed time equals its life and goes one
// millisecond later. The cap of 10000 cuts 20000 down, yet it does not touch a duration of 0,
// which outlives the cap at 10001 and is still there at 60000.
const LifeCase kLifeCases[] = {
    {
        "OwnDuration",
        1500,
        1500,
        1501,
    },
    {"TwentyThousandCutToTenThousand", 20000, 10000, 10001},
    {"TenThousandExactly", 10000, 10000, 10001},
    {"ZeroIsEndless", 0, 10001, 0},
};
INSTANTIATE_TEST_SUITE_P(Lives, SkinMeshLife, testing::ValuesIn(kLifeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- Fades ----

struct FadeCase {
    const char* szName;
    int32_t nFadeMode;
    uint32_t uDuration;
    uint32_t uElapsed;
    float fFrom;
    float fTo;
    float fExpected;
};
class SkinMeshFade : public SkinMeshTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(SkinMeshFade, ColourAtTheProgress) {
    const FadeCase& c = GetParam();
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 0, nullptr, c.uDuration, 0);
    p->m_nFadeMode = c.nFadeMode;
    // Both end colours carry alpha 1 while the copy's own alpha is expected to stay 0, so a fade
    // that also wrote alpha would be caught.
    p->m_vColorFrom = SkinMeshColor{c.fFrom, c.fFrom, c.fFrom, 1.0f};
    p->m_vColorTo = SkinMeshColor{c.fTo, c.fTo, c.fTo, 1.0f};
    RunFrame();
    SetClock(1000 + c.uElapsed);
    RunFrame();
    EXPECT_NEAR(p->m_vColor.r, c.fExpected, 1e-3f);
    EXPECT_NEAR(p->m_vColor.b, c.fExpected, 1e-3f);
    EXPECT_FLOAT_EQ(p->m_vColor.a, 0.0f) << "alpha is never faded";
}

// With p as the elapsed share of the life, mode 1 gives from x cos(p x pi/2): 0.5 x 0.70711 =
// 0.35355 at half-way, whatever the "to" colour. Mode 2 adds to x cos((1 - p) x pi/2), so 0.2 and
// 0.6 give 0.8 x 0.70711, brighter than either end times its weight. The rows expecting 1.0 keep
// the starting colour: other modes, a life only 0.005 old, and a duration of 0, which has no share
// to compute.
const FadeCase kFadeCases[] = {
    {"FadeOutHalfWay", 1, 2000, 1000, 0.5f, 1.0f, 0.35355f},
    {"FadeOutNearTheEnd", 1, 1000, 990, 1.0f, 1.0f, 0.01571f},
    {"CrossFadeHalfWay", 2, 2000, 1000, 0.2f, 0.6f, (0.2f + 0.6f) * 0.70711f},
    {"CrossFadeQuarter", 2, 2000, 500, 1.0f, 0.0f, 0.92388f},
    {"ModeThreeKeepsTheColour", 3, 2000, 1000, 0.2f, 0.2f, 1.0f},
    {"NoFade", 0, 2000, 1000, 0.2f, 0.2f, 1.0f},
    {"TooEarlyInItsLife", 1, 2000, 10, 0.5f, 0.5f, 1.0f},
    {"EndlessNeverFades", 1, 0, 5000, 0.5f, 0.5f, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Fades, SkinMeshFade, testing::ValuesIn(kFadeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- Movement ----

TEST_F(SkinMeshTest, HomingFlightFollowsAMovingOwnerAndPuffs) {
    KXHuman target;
    target.m_fX = 10.0f, target.m_fHeight = 2.0f, target.m_fZ = 0.0f;
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(20, {0, 0, 0}, {10, 2, 0}, 1, &target, 2000, 2);
    RunFrame();
    const struct {
        uint32_t uElapsed;
        float fOwnerX, fOwnerZ;
    } aSteps[] = {{500, 10.0f, 4.0f}, {1000, 12.0f, 8.0f}, {1500, 4.0f, 8.0f}};
    // Counted after the opening frame, so the loop checks the growth per step and does not depend
    // on what that first frame left.
    size_t uPuffs = EffectsOf<KXSkillPoison>().size();
    for (const auto& s : aSteps) {
        target.m_fX = s.fOwnerX;
        target.m_fZ = s.fOwnerZ;
        SetClock(1000 + s.uElapsed);
        RunFrame();
        const float f = float(s.uElapsed) / 2000.0f;
        EXPECT_FLOAT_EQ(p->m_vEnd.x, s.fOwnerX);
        EXPECT_FLOAT_EQ(p->m_vEnd.z, s.fOwnerZ);
        EXPECT_NEAR(p->m_fX, s.fOwnerX * f, 1e-4f);
        EXPECT_NEAR(p->m_fZ, s.fOwnerZ * f, 1e-4f);
        EXPECT_NEAR(p->m_fHeight, 2.0f * f, 1e-4f);
        // The flight starts at the origin, so the owner's coordinates are also the flight
        // direction. The model is turned a further quarter from that heading.
        EXPECT_NEAR(p->m_fYaw, std::atan2(s.fOwnerX, s.fOwnerZ) + kPi / 2, 1e-5f);
        EXPECT_EQ(EffectsOf<KXSkillPoison>().size(), ++uPuffs) << "one puff a frame";
    }
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 4) << "kinds other than 0 step at 4 ms";
    EXPECT_EQ(p->m_pModel->m_nMotion, 2) << "action 3";
}

struct PuffCase {
    const char* szName;
    int32_t nKind;
    uint32_t dwColor;
};
class SkinMeshPuff : public SkinMeshTest, public testing::WithParamInterface<PuffCase> {};

TEST_P(SkinMeshPuff, WobblingFlightPuffsInTheKindsColour) {
    const PuffCase& c = GetParam();
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(32, {0, 0, 0}, {5, 0, 0}, c.nKind, nullptr, 1000, 4);
    // The base angle is added to the running phase, which makes one turn a second, so copies with
    // different base angles wobble out of step.
    p->m_fBaseAngle = kPi / 2;
    RunFrame();
    SetClock(1500);
    RunFrame();
    // Half a second into the second: the phase is pi + pi/2, so the copy sits 0.2 towards -z of the lerp point.
    EXPECT_NEAR(p->m_fX, 2.5f, 1e-4f);
    EXPECT_NEAR(p->m_fZ, -0.2f, 1e-4f);
    const auto vBubbles = EffectsOf<KXEffectBillBoard>();
    ASSERT_EQ(vBubbles.size(), 2u) << "a puff of two bubbles";
    for (const KXEffectBillBoard* b : vBubbles) {
        // The four channels are packed as alpha, red, green, blue from the top byte down, to match
        // the table's hex values.
        EXPECT_EQ(uint32_t(b->m_nAlpha << 24 | b->m_nRed << 16 | b->m_nGreen << 8 | b->m_nBlue), c.dwColor);
    }
}

// Kinds 0 to 2 have their own colours. Values on either side of that range, here 5 and -1, must
// fall back to kind 0's colour and not index past the colours.
const PuffCase kPuffCases[] = {
    {"KindZero", 0, 0xFFFFAA00},
    {"KindOne", 1, 0xFFFF0000},
    {"KindTwo", 2, 0xFFFFAAFF},
    {"KindFiveTakesKindZeros", 5, 0xFFFFAA00},
    {"NegativeKindTakesKindZeros", -1, 0xFFFFAA00},
};
INSTANTIATE_TEST_SUITE_P(Puffs, SkinMeshPuff, testing::ValuesIn(kPuffCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A flight is placed by the elapsed share of its duration, and with a duration of 0 there is no
// such share. The copy must then stay at its start (1, 1) even though its end point is (9, 9).
TEST_F(SkinMeshTest, HomingFlightWithoutDurationStaysPut) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(20, {1, 0, 1}, {9, 0, 9}, 0, nullptr, 0, 2);
    RunFrame();
    SetClock(3000);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fX, 1.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 1.0f);
    EXPECT_TRUE(EffectsOf<KXSkillPoison>().empty()) << "no flight, no puffs";
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 5);
}

// Both copies turn on a circle of radius 1 at one turn a second, starting from their base angle.
// After 250 ms the first is at pi/2 + pi/2, which puts it at (4, 6) beside the owner at (5, 6).
// The second has no owner and circles its own start point, at angle pi/2, which gives (2, 3); its
// end point adds to the height alone.
TEST_F(SkinMeshTest, CirclingAroundTheOwnerAndAroundItsPoints) {
    KXHuman owner;
    owner.m_fX = 5.0f, owner.m_fHeight = 1.0f, owner.m_fZ = 6.0f;
    SetClock(1000);
    KXEffectSkinMesh* pAround = MakeCopy(20, {0, 0, 0}, {0, 0, 0}, 0, &owner, 3000, 3);
    pAround->m_fBaseAngle = kPi / 2;
    KXEffectSkinMesh* pAlone = MakeCopy(20, {2, 1, 2}, {0, 3, 0}, 0, nullptr, 3000, 3);
    RunFrame();
    SetClock(1250); // a quarter turn
    RunFrame();
    EXPECT_NEAR(pAround->m_fX, 5.0f + std::cos(kPi), 1e-4f);
    EXPECT_NEAR(pAround->m_fZ, 6.0f + std::sin(kPi), 1e-4f);
    EXPECT_FLOAT_EQ(pAround->m_fHeight, 1.5f);
    EXPECT_NEAR(pAlone->m_fX, 2.0f + std::cos(kPi / 2), 1e-4f);
    EXPECT_NEAR(pAlone->m_fZ, 2.0f + std::sin(kPi / 2), 1e-4f);
    EXPECT_FLOAT_EQ(pAlone->m_fHeight, 2.0f) << "half-way between its two heights";
    // Two copies over two frames leave two puffs: on the opening frame their progress is still
    // zero and adds none.
    EXPECT_EQ(EffectsOf<KXSkillPoison>().size(), 2u);
}

struct StillCase {
    const char* szName;
    int32_t nMotion;
    uint32_t uDuration;
    uint32_t uElapsed;
    float fHeight;
};
class SkinMeshHeight : public SkinMeshTest, public testing::WithParamInterface<StillCase> {};

TEST_P(SkinMeshHeight, HeightOfTheRisingSinkingAndSettlingPatterns) {
    const StillCase& c = GetParam();
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {1, 6, 1}, {1, 6, 1}, 0, nullptr, c.uDuration, c.nMotion);
    RunFrame();
    SetClock(1000 + c.uElapsed);
    RunFrame();
    EXPECT_NEAR(p->m_fHeight, c.fHeight, 1e-4f);
    EXPECT_FLOAT_EQ(p->m_fX, 1.0f);
}

// Pattern 1 adds 1.5 s x 1 to the height of 6, and pattern 8 takes off 1.5 s x 2. Pattern 9 starts
// 3 units high and comes down evenly: after 500 of 1500 ms two thirds of the 3 are left, so the
// height is 8. Without a duration it rests at its point straight away, as nothing would ever bring
// it down.
const StillCase kHeightCases[] = {
    {"RiseOneUnitASecond", 1, 3000, 1500, 7.5f},
    {"SinkTwoUnitsASecond", 8, 3000, 1500, 3.0f},
    {"SettleFromThreeAbove", 9, 1500, 500, 6.0f + 3.0f * (2.0f / 3.0f)},
    {"SettleWithoutDurationStaysAtItsPoint", 9, 0, 500, 6.0f},
    {"StillPatternTwelve", 12, 3000, 1500, 6.0f},
    {"StillPatternZero", 0, 3000, 1500, 6.0f},
};
INSTANTIATE_TEST_SUITE_P(Heights, SkinMeshHeight, testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The copy stands half-way between the owner's anchors 1 and 2 on the ground, ((2 + 4) / 2, (4 +
// 8) / 2) = (3, 6), but takes its height from anchor 1 alone and its yaw from the owner.
TEST_F(SkinMeshTest, FollowingSwellsAndFadesAtTheEnd) {
    KXHuman owner;
    owner.m_fYaw = 0.7f;
    owner.m_aAnchors[1] = Vector3{2.0f, 1.8f, 4.0f};
    owner.m_aAnchors[2] = Vector3{4.0f, 0.5f, 8.0f};
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(86, {0, 0, 0}, {0, 0, 0}, 3, &owner, 2000, 10);
    p->m_nFadeMode = 2;
    RunFrame();
    SetClock(1000 + 1570); // p = 0.785
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fX, 3.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 6.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 1.8f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 0.7f);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 30);
    // The swell begins at 0.56999 of the life and the scale grows with the share past it: 1 +
    // (0.785 - 0.56999) = 1.215.
    EXPECT_NEAR(p->m_pModel->m_vScale.x, 1.215f, 1e-3f);
    EXPECT_NEAR(p->m_pModel->m_vScale.y, 1.215f, 1e-3f);
    EXPECT_EQ(p->m_pModel->m_nMotion, 1) << "action 2";
    // Two factors multiply here. The cross-fade, with both end colours at 1, gives about 0.331 +
    // 0.944 = 1.275. The swell's own fade runs from 1 at its beginning to 0 at the end of the
    // life; 0.785 is half-way through it, so it gives cos(pi/4) = 0.707. The colour is about
    // 0.901.
    const float fCross = std::cos(0.785f * kPi / 2) + std::cos(0.215f * kPi / 2);
    const float fSwell = std::cos((0.785f - 0.56999f) * kPi / ((1.0f - 0.56999f) * 2.0f));
    EXPECT_NEAR(p->m_vColor.g, fCross * fSwell, 1e-3f);
    // The clock is set back from 2570 to 2000 on purpose, to bring a copy that has already swollen
    // to p = 0.5. The scale must keep its last value, while the colour is worked out afresh
    // without the swell factor: 2 x 0.70711.
    SetClock(1000 + 1000); // before the swell
    RunFrame();
    EXPECT_NEAR(p->m_pModel->m_vScale.x, 1.215f, 1e-3f) << "the scale is only written while swelling";
    EXPECT_NEAR(p->m_vColor.r, 2.0f * std::cos(kPi / 4), 1e-3f);
}

// An endless copy still follows, here to (1 + 3) / 2 = 2, but the swell and the fade depend on
// progress through a life and must not run. The frame time therefore stays at the 80 ms it had
// when the model was built.
TEST_F(SkinMeshTest, FollowingWithoutDurationNeitherSwellsNorFades) {
    KXHuman owner;
    owner.m_aAnchors[1] = Vector3{1.0f, 2.0f, 1.0f};
    owner.m_aAnchors[2] = Vector3{3.0f, 0.0f, 3.0f};
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(86, {0, 0, 0}, {0, 0, 0}, 3, &owner, 0, 10);
    RunFrame();
    SetClock(4000);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fX, 2.0f);
    EXPECT_FLOAT_EQ(p->m_vColor.r, 1.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.x, 1.0f);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 80);
}

// This pattern takes the ground position from anchor 2 as it is, not the half-way point, while the
// height still comes from anchor 1.
TEST_F(SkinMeshTest, FollowingTheOwnersSecondPoint) {
    KXHuman owner;
    owner.m_fYaw = 2.0f;
    owner.m_aAnchors[1] = Vector3{1.0f, 2.5f, 1.0f};
    owner.m_aAnchors[2] = Vector3{3.0f, 0.0f, 5.0f};
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(86, {0, 0, 0}, {0, 0, 0}, 3, &owner, 1000, 11);
    RunFrame();
    SetClock(1500);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fX, 3.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 5.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 2.5f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 2.0f);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 20);
    // Without a root the expression yields 0 and fails against 3, so the check demands both a
    // loaded model and its placement.
    EXPECT_EQ(p->m_pModel->m_pRoot != nullptr ? p->m_pModel->m_vPosition.x : 0.0f, 3.0f) << "the model is placed";
}

TEST_F(SkinMeshTest, CompanionBehindTheOwnersBack) {
    KXHuman owner;
    owner.m_fX = 10.0f, owner.m_fHeight = 1.0f, owner.m_fZ = 10.0f;
    owner.m_fYaw = kPi; // the back point lies along +x
    owner.m_fScale = 0.5f;
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(32, {0, 0, 0}, {0, 0, 0}, 3, &owner, 0, 5);
    RunFrame();
    SetClock(1250); // phase a quarter turn
    RunFrame();
    // The copy bobs on a circle of radius 0.1 around a point 0.3 behind the owner. At a quarter
    // turn the cosine is 0 and the sine 1, so x is 10.3 and z is 10.1.
    EXPECT_NEAR(p->m_fX, 10.3f + 0.1f * std::cos(kPi / 2), 1e-4f);
    EXPECT_NEAR(p->m_fZ, 10.0f + 0.1f, 1e-4f);
    // The 2 units above the owner shrink with the owner's scale: 1 + 2 x 0.5 + 0.05 = 2.05.
    EXPECT_NEAR(p->m_fHeight, 1.0f + 2.0f * 0.5f + 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(p->m_fYaw, kPi);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 5);
    const auto vSparkles = EffectsOf<KXEffectBillBoard>();
    ASSERT_EQ(vSparkles.size(), 2u) << "one sparkle a frame, the first frame too (an endless copy is past 0.01)";
    EXPECT_EQ(vSparkles[0]->m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(vSparkles[0]->m_fMoveY, -0.5f);
    EXPECT_EQ(vSparkles[0]->m_nRed, 0xFF);
    EXPECT_EQ(vSparkles[0]->m_nGreen, 0xAA);
    // rand() answers 0: the sparkle sits 0.1 towards -x and -z of the copy.
    EXPECT_NEAR(vSparkles[0]->m_vBase.x, p->m_fX - 0.1f, 1e-4f);
    EXPECT_NEAR(vSparkles[0]->m_vBase.z, p->m_fZ - 0.1f, 1e-4f);
    EXPECT_NEAR(vSparkles[0]->m_vBase.y, p->m_fHeight, 1e-4f);
}

// The duration is 0, as in the companion test above, so the missing owner alone accounts for the
// lack of movement and sparkles.
TEST_F(SkinMeshTest, CompanionWithoutOwnerStaysWhereItWasPut) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(32, {4, 2, 4}, {4, 2, 4}, 3, nullptr, 0, 7);
    RunFrame();
    SetClock(2000);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fX, 4.0f);
    EXPECT_TRUE(EffectsOf<KXEffectBillBoard>().empty());
}

// ---- Reduced effects ----

struct ReducedCase {
    const char* szName;
    int32_t nKind;
    int32_t nMotion;
    bool bDrawn;
    size_t uSparkles;
};
class SkinMeshReduced : public SkinMeshTest, public testing::WithParamInterface<ReducedCase> {};

TEST_P(SkinMeshReduced, WhatAReducedFrameKeeps) {
    const ReducedCase& c = GetParam();
    KXHuman owner;
    g_bReducedEffects = 1;
    SetClock(1000);
    // A duration of 0 keeps the copy alive through both frames, so a frame without draws cannot
    // come from the copy having ended.
    MakeCopy(32, {0, 0, 0}, {2, 0, 2}, c.nKind, &owner, 0, c.nMotion);
    RunFrame();
    SetClock(1100);
    const size_t uBefore = DrawCount();
    RunFrame(true);
    EXPECT_EQ(DrawCount() > uBefore, c.bDrawn);
    EXPECT_EQ(EffectsOf<KXEffectBillBoard>().size(), c.uSparkles);
}

// With reduced effects kinds 0, 2 and 7 are skipped when drawing, while kinds 3 and 6 still
// appear. Sparkles are dropped in both cases, even for the companion patterns 5 and 7 that are
// drawn.
const ReducedCase kReducedCases[] = {
    {"KindZeroGhostHidden", 0, 0, false, 0},
    {"KindTwoHidden", 2, 0, false, 0},
    {"KindThreeCompanionDrawnNoSparkles", 3, 5, true, 0},
    {"KindSixDrawn", 6, 5, true, 0},
    {"KindSevenHidden", 7, 0, false, 0},
    {"SecondCompanionNoSparkles", 3, 7, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Reduced, SkinMeshReduced, testing::ValuesIn(kReducedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// At 500 of 1000 ms the copy is half-way along its 4 units and has left one sparkle, none from the
// opening frame. Switching to reduced effects stops new ones but leaves the existing sparkle
// alive, hence the count stays 1.
TEST_F(SkinMeshTest, SparklingFlightOnlyWithFullEffects) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {4, 0, 0}, 0, nullptr, 1000, 6);
    RunFrame();
    SetClock(1500);
    RunFrame();
    EXPECT_NEAR(p->m_fX, 2.0f, 1e-4f);
    auto v = EffectsOf<KXEffectBillBoard>();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0]->m_fMoveY, 1.0f);
    EXPECT_EQ(v[0]->m_nGreen, 0x88);
    g_bReducedEffects = 1;
    SetClock(1600);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectBillBoard>().size(), 1u);
}

// ---- Follow-ups ----

struct FollowUpCase {
    const char* szName;
    int32_t nKind;
    int32_t nMotion;
    int nCopies; // circling copies left
    int nFires;
};
class SkinMeshFollowUp : public SkinMeshTest, public testing::WithParamInterface<FollowUpCase> {};

// The follow-up is made by the destructor, so the test deletes the copy outright and needs no
// frame. The destructor also takes the copy out of the scene, which is why the rows with no
// circling copy can expect an empty list.
TEST_P(SkinMeshFollowUp, LeftAtTheEnd) {
    const FollowUpCase& c = GetParam();
    KXHuman target;
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(20, {0, 0, 0}, {6, 1, 8}, c.nKind, &target, 0, c.nMotion);
    // The part and the yaw are marks to trace: the part must arrive unchanged in the follow-up,
    // and the yaw must become its base angle, so the circling starts from the old heading.
    p->m_aParts[0] = 2;
    p->m_fYaw = 0.4f;
    delete p;
    const auto vCopies = EffectsOf<KXEffectSkinMesh>();
    ASSERT_EQ(int(vCopies.size()), c.nCopies);
    EXPECT_EQ(int(EffectsOf<KXSkillFire>().size()), c.nFires);
    if (c.nCopies == 1) {
        const KXEffectSkinMesh* q = vCopies[0];
        EXPECT_EQ(q->m_nModelType, 20);
        EXPECT_EQ(q->m_nKind, 0);
        EXPECT_EQ(q->m_nMotion, 3);
        EXPECT_EQ(q->m_dwDuration, 3000u);
        // The follow-up is put at the end point (6, 8), not where the deleted copy stood: that one
        // never ran a frame and was still at the origin.
        EXPECT_FLOAT_EQ(q->m_vStart.x, 6.0f);
        EXPECT_FLOAT_EQ(q->m_vStart.z, 8.0f);
        EXPECT_EQ(q->m_pLink, &target);
        EXPECT_EQ(q->m_aParts[0], 2);
        EXPECT_FLOAT_EQ(q->m_fBaseAngle, 0.4f);
        ASSERT_NE(q->m_pModel, nullptr);
        EXPECT_FLOAT_EQ(q->m_pModel->m_vScale.x, 0.2f);
    }
}

// Kind 1 leaves a circling copy whatever its pattern. Kind 0 leaves a fire after the homing
// pattern 2 but nothing after pattern 4, and pattern 2 alone is not enough, as kind 2 shows.
const FollowUpCase kFollowUpCases[] = {
    {"KindOneLeavesACirclingCopy", 1, 6, 1, 0}, {"KindOneWhateverItsPattern", 1, 0, 1, 0},
    {"KindZeroHomingLeavesAFire", 0, 2, 0, 1},  {"KindZeroWobblingLeavesNothing", 0, 4, 0, 0},
    {"KindTwoHomingLeavesNothing", 2, 2, 0, 0}, {"CompanionLeavesNothing", 3, 5, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(FollowUps, SkinMeshFollowUp, testing::ValuesIn(kFollowUpCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The follow-up is kind 0 with pattern 3, which matches neither the rule for another copy nor the
// one for a fire, so the chain stops after one link. The first copy ends at 201 ms of its 200; the
// second starts at 1201 and is gone by 4203, past its 3000.
TEST_F(SkinMeshTest, TheCirclingFollowUpEndsWithoutAnotherOne) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(20, {0, 0, 0}, {2, 0, 0}, 1, nullptr, 200, 6);
    RunFrame();
    SetClock(1201);
    RunFrame();
    ASSERT_FALSE(InEffects(p));
    auto v = EffectsOf<KXEffectSkinMesh>();
    ASSERT_EQ(v.size(), 1u);
    RunFrame();
    SetClock(1202 + 3001);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectSkinMesh>().empty());
    EXPECT_TRUE(EffectsOf<KXSkillFire>().empty());
}

TEST_F(SkinMeshTest, NoFollowUpWithoutAScene) {
    auto* p = new KXEffectSkinMesh(20, {0, 0, 0}, {1, 0, 0}, 1, nullptr);
    p->BuildModels(0);
    // The copy was never added to the scene, so it outlives the drop and its destructor runs with
    // no scene to add to. Reaching the end without a crash is the whole test.
    DropScene();
    delete p; // nowhere to put the circling copy: it is not made
    SUCCEED();
}

// ---- Drawing ----

struct DrawModeCase {
    const char* szName;
    int32_t nDrawMode;
    uint32_t dwDestBlend;
    uint32_t dwZWrite;
    bool bSelectArg1;
    float fEmissive; // for the diffuse 0.5
};
class SkinMeshDrawMode : public SkinMeshTest, public testing::WithParamInterface<DrawModeCase> {};

TEST_P(SkinMeshDrawMode, StatesAndMaterial) {
    const DrawModeCase& c = GetParam();
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 3, nullptr, 0, 0);
    p->m_nDrawMode = c.nDrawMode;
    p->m_vColor = SkinMeshColor{0.5f, 0.5f, 0.5f, 0.25f};
    RunFrame();
    // The alpha operation is set to another value first, so that SELECTARG1 in the draw record can
    // come from Draw alone. The look that leaves this state untouched then shows MODULATE.
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    const size_t uBefore = DrawCount();
    ASSERT_EQ(p->Draw(), 1);
    ASSERT_GT(DrawCount(), uBefore) << Log();
    // The record at the old count is the first draw this call made; it keeps the states as they
    // were at that draw, before Draw put back its exit states.
    const NullDrawRecord& r = Backend()->Draws()[uBefore];
    EXPECT_EQ(r.aRender[D3DRS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(r.aRender[D3DRS_SRCBLEND], uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], c.dwDestBlend);
    EXPECT_EQ(r.aRender[D3DRS_ZWRITEENABLE], c.dwZWrite);
    EXPECT_EQ(r.aRender[D3DRS_ALPHAFUNC], uint32_t(D3DCMP_ALWAYS));
    EXPECT_EQ(r.aStage[0][D3DTSS_ALPHAOP] == uint32_t(D3DTOP_SELECTARG1), c.bSelectArg1);
    const D3DMATERIAL9& m = p->m_pModel->m_Material;
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(m.Diffuse.a, 0.25f);
    EXPECT_FLOAT_EQ(m.Specular.g, 1.0f);
    EXPECT_NEAR(m.Emissive.r, c.fEmissive, 1e-5f);
    EXPECT_NEAR(m.Emissive.b, c.fEmissive, 1e-5f);
    // The exit states; the destination blend stays as the look set it.
    DWORD dw = 0;
    // These are read from the device, not the record, as they are what the next thing drawn
    // inherits. Depth writing is back on even after the looks that switch it off, whereas code
    // that follows has to set its own destination blend.
    Device()->GetRenderState(D3DRS_SRCBLEND, &dw);
    EXPECT_EQ(dw, uint32_t(D3DBLEND_ONE));
    Device()->GetRenderState(D3DRS_ALPHAFUNC, &dw);
    EXPECT_EQ(dw, uint32_t(D3DCMP_GREATEREQUAL));
    Device()->GetRenderState(D3DRS_ALPHATESTENABLE, &dw);
    EXPECT_EQ(dw, 1u);
    Device()->GetRenderState(D3DRS_ZWRITEENABLE, &dw);
    EXPECT_EQ(dw, 1u);
    Device()->GetRenderState(D3DRS_DESTBLEND, &dw);
    EXPECT_EQ(dw, c.dwDestBlend);
}

const DrawModeCase kDrawModeCases[] = {
    {"Normal", 0, D3DBLEND_INVSRCALPHA, 1, true, 0.0f},
    {"AdditiveGlow", 1, D3DBLEND_ONE, 0, true, 0.3f},
    {"AdditiveTintedGlow", 2, D3DBLEND_ONE, 0, true, 0.345f},
    {"DestinationColour", 3, D3DBLEND_DESTCOLOR, 0, false, 0.0f},
    {"NegativeIsDestinationColour", -1, D3DBLEND_DESTCOLOR, 0, false, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(DrawModes, SkinMeshDrawMode, testing::ValuesIn(kDrawModeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The bare copy never had its models built. Draw must return 1 in both cases, so the return value
// does not tell whether anything was drawn; the draw count does.
TEST_F(SkinMeshTest, NothingDrawnWithoutAModelOrOutOfView) {
    auto* pBare = new KXEffectSkinMesh(0, {0, 0, 0}, {0, 0, 0}, 3, nullptr);
    Effects()->AddChild(pBare);
    const size_t uBefore = DrawCount();
    EXPECT_EQ(pBare->Draw(), 1);
    EXPECT_EQ(DrawCount(), uBefore);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 3, nullptr, 0, 0);
    // This frame poses the model without drawing, so the old draw count still holds and the camera
    // is what keeps the copy off the screen.
    RunFrame();
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_afEye[0] = 5000.0f; // far outside the view mesh's radius, looking away
    pCamera->m_afDirection[0] = 1.0f;
    pCamera->m_afDirection[1] = pCamera->m_afDirection[2] = 0.0f;
    EXPECT_EQ(p->Draw(), 1);
    EXPECT_EQ(DrawCount(), uBefore);
}

// ---- The rider ----

struct RiderCase {
    const char* szName;
    int32_t nMountKind;
    int16_t nRiderPart0;
    int32_t nMode;
};
class SkinMeshRider : public SkinMeshTest, public testing::WithParamInterface<RiderCase> {};

// For a mounted character the mount becomes the ghost's main model and the character itself the
// second one, each with its own part list. The height argument is added to the character's height:
// 1 + 6 = 7.
TEST_P(SkinMeshRider, TheGhostOfARiderSitsOnItsMount) {
    const RiderCase& c = GetParam();
    KXHuman rider;
    rider.m_nModelType = 0;
    rider.m_bMounted = 1;
    rider.m_nMountModelType = c.nMountKind;
    rider.m_asPart[0] = c.nRiderPart0;
    rider.m_asMountPart[2] = 5;
    rider.m_nModelClass = 4;
    rider.m_fX = 3.0f, rider.m_fHeight = 1.0f, rider.m_fZ = 2.0f;
    rider.m_fYaw = 1.25f;
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCharacterGhost(rider, 6.0f);
    ASSERT_NE(p, nullptr);
    p->m_dwDuration = 3000;
    p->m_nMotion = 8;
    // MakeCharacterGhost hands the copy back unattached, so the duration and the pattern can be
    // set before the caller adds it to the scene.
    Effects()->AddChild(p);
    EXPECT_EQ(p->m_nModelType, c.nMountKind);
    EXPECT_EQ(p->m_nRiderModelKind, 0);
    EXPECT_EQ(p->m_aParts[2], 5);
    EXPECT_EQ(p->m_aRiderParts[0], c.nRiderPart0);
    ASSERT_NE(p->m_pRiderModel, nullptr);
    EXPECT_EQ(p->m_pRiderModel->m_nVariant, 1) << "the style flag goes to the rider's own model";
    EXPECT_EQ(p->m_pModel->m_nVariant, 0);
    EXPECT_EQ(p->m_pRiderModel->m_nOrientationMode, c.nMode);
    EXPECT_EQ(p->m_pModel->m_nOrientationMode, 0);
    EXPECT_EQ(p->m_pModel->m_pOwnerObject, p);
    EXPECT_EQ(p->m_pRiderModel->m_nFrameTime, 80);
    EXPECT_EQ(p->m_pModel->m_nMotion, 0) << "action 0 of the mount";
    EXPECT_EQ(p->m_pRiderModel->m_nMotion, 1) << "action 24 of the rider";
    EXPECT_FLOAT_EQ(p->m_vStart.y, 7.0f);
    EXPECT_FLOAT_EQ(p->m_fBaseAngle, 1.25f);
    EXPECT_EQ(p->m_nDrawMode, 1);
    EXPECT_EQ(p->m_nFadeMode, 1);
    EXPECT_FLOAT_EQ(p->m_vColorFrom.r, 0.5f);

    RunFrame();
    SetClock(1500);
    p->m_fRiderScale = 2.0f;
    const size_t uBefore = DrawCount();
    RunFrame(true);
    EXPECT_GT(DrawCount(), uBefore);
    // The rider's base is a plain copy of the mount's attach matrix, so the mount's pose for this
    // frame has to be worked out before the rider is placed.
    const D3DXMATRIX& rBase = p->m_pRiderModel->m_matBase;
    const float* pBase = &rBase._11;
    const float* pAttach = &p->m_pModel->m_matAttach._11;
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(pBase[i], pAttach[i]) << "the rider hangs on the mount's carry matrix";
    }
    // Scale 2: offset (0.2, -0.37) x 2, scaled by 1/2, so (0.2, -0.37) at scale 1 in the mount's frame.
    D3DXMATRIX T, S;
    // D3DX matrices apply from left to right, so the offset is moved first and then halved: 0.4 x
    // 0.5 = 0.2 and -0.74 x 0.5 = -0.37. With S before T the full 0.4 would remain.
    D3DXMatrixTranslation(&T, 0.4f, -0.74f, 0.0f);
    D3DXMatrixScaling(&S, 0.5f, 0.5f, 0.5f);
    const D3DXMATRIX expected = p->m_pRiderModel->m_matFixed * T * S * rBase;
    const float* pGot = &p->m_pRiderModel->m_pRoot->m_matLocal._11;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(pGot[i], (&expected._11)[i], 1e-4f);
    }
    const D3DMATERIAL9& a = p->m_pModel->m_Material;
    const D3DMATERIAL9& b = p->m_pRiderModel->m_Material;
    // D3DMATERIAL9 holds nothing but floats, with no padding, so comparing the bytes is a valid
    // test for equality.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "the rider wears the mount's material";
}

// The rider's orientation mode depends on the mount: 2 on model type 32 and 3 on model type 20,
// where a rider whose own part 0 is 7 gets 4 instead.
const RiderCase kRiderCases[] = {
    {"OnAMount", 32, 0, 2},
    {"OnKindTwenty", 20, 0, 3},
    {"OnKindTwentyWithPartSeven", 20, 7, 4},
};
INSTANTIATE_TEST_SUITE_P(Riders, SkinMeshRider, testing::ValuesIn(kRiderCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// On foot the character is the main model and there is no rider. SpawnCharacterGhost, unlike
// MakeCharacterGhost, also adds the copy to the scene. No link to the walker is kept, so the ghost
// stays where it was made when the walker moves on.
TEST_F(SkinMeshTest, GhostOfACharacterOnFoot) {
    KXHuman walker;
    walker.m_nModelType = 86;
    walker.m_asPart[4] = 3;
    walker.m_nModelClass = 8;
    walker.m_fX = 1.0f, walker.m_fHeight = 2.0f, walker.m_fZ = 3.0f;
    walker.m_fYaw = 0.5f;
    SetClock(1000);
    KXEffectSkinMesh* p = SpawnCharacterGhost(walker, 0.1f, 1500, 9);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(InEffects(p));
    EXPECT_EQ(p->m_nModelType, 86);
    EXPECT_EQ(p->m_pRiderModel, nullptr);
    EXPECT_EQ(p->m_aParts[4], 3);
    EXPECT_EQ(p->m_pModel->m_nVariant, 1);
    EXPECT_EQ(p->m_pLink, nullptr);
    EXPECT_EQ(p->m_nKind, 0);
    EXPECT_EQ(p->m_dwDuration, 1500u);
    EXPECT_EQ(p->m_nMotion, 9);
    EXPECT_FLOAT_EQ(p->m_fX, 1.0f);
    EXPECT_FLOAT_EQ(p->m_vStart.y, 2.1f);
    RunFrame();
    SetClock(1750); // half its life: settling from 3 above
    RunFrame();
    // At p = 0.5 half of the 3 units are left, so the height is 2.1 + 1.5 = 3.6, and the colour
    // has faded from 0.5 to 0.35355.
    EXPECT_NEAR(p->m_fHeight, 2.1f + 3.0f * (1.0f - 750.0f / 1500.0f), 1e-4f);
    EXPECT_NEAR(p->m_vColor.r, 0.5f * std::cos(0.5f * kPi / 2), 1e-4f);
}

// ---- Device loss ----

TEST_F(SkinMeshTest, DeviceLossReleasesAndRebuildsBothModels) {
    KXHuman rider;
    rider.m_bMounted = 1;
    rider.m_nMountModelType = 32;
    rider.m_nModelType = 86;
    SetClock(1000);
    KXEffectSkinMesh* p = SpawnCharacterGhost(rider, 0.0f, 0, 0);
    ASSERT_NE(p, nullptr);
    // The model pointers and mesh counts are kept to show that a loss empties the models but does
    // not replace them: the same objects must get the same number of meshes back.
    SkinnedModel* pMain = p->m_pModel;
    SkinnedModel* pRider = p->m_pRiderModel;
    const int nMain = MeshCount(pMain);
    const int nRider = MeshCount(pRider);
    ASSERT_GT(nMain, 0);
    ASSERT_GT(nRider, 0);

    p->InvalidateDeviceObjects();
    EXPECT_EQ(MeshCount(pMain), 0);
    EXPECT_EQ(MeshCount(pRider), 0);
    p->RestoreDeviceObjects();
    EXPECT_EQ(MeshCount(pMain), nMain);
    EXPECT_EQ(MeshCount(pRider), nRider);

    // The same through the device: the lost device is reset on a frame and the scene walks restore it.
    Device()->EndScene();
    Backend()->LoseDevice();
    Backend()->AllowReset();
    m_pDevice->m_bDeviceLost = true;
    // The frame that carries out the reset returns 0 and is not drawn. Rendering can go on from
    // the next BeginFrame, which returns 1.
    EXPECT_EQ(m_pDevice->BeginFrame(1), 0);
    EXPECT_EQ(Backend()->ResetCount(), 1u);
    EXPECT_EQ(p->m_pModel, pMain);
    EXPECT_EQ(p->m_pRiderModel, pRider);
    EXPECT_EQ(MeshCount(pMain), nMain);
    EXPECT_EQ(MeshCount(pRider), nRider);
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    RunFrame();
    const size_t uBefore = DrawCount();
    RunFrame(true);
    EXPECT_GT(DrawCount(), uBefore) << "drawn again after the reset";
    m_pDevice->EndFrame(0);
    Device()->BeginScene();
}

// BuildModels was never called here, so the restore has to create the model and not just refill
// it. The rider kind is still the constructor's -1, so no rider model may appear.
TEST_F(SkinMeshTest, RestoreMakesAMissingModel) {
    auto* p = new KXEffectSkinMesh(86, {0, 0, 0}, {0, 0, 0}, 3, nullptr);
    Effects()->AddChild(p);
    p->RestoreDeviceObjects();
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_GT(MeshCount(p->m_pModel), 0);
    EXPECT_EQ(p->m_pRiderModel, nullptr);
}

} // namespace
