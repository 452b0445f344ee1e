// The wing sway: the split of the body's turn into twist and capped swing, the rebuilt rotation, the rest
// pose of the attach frame, and the easing of the sway rotation from frame to frame.
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/game_clock.h"
#include "models/skeleton_frame.h"
#include "test_human_draw_fixture.h"

namespace {

using namespace plat;

// Two free functions, SplitWingSwing and OrthonormalizeRotation, are checked on rotations small
// enough to work out by hand. The WingSway fixture then drives ApplyWingSway and GetAttachBindPose
// on a drawn character with a two-bone skeleton. That skeleton lives in the global tables
// g_aSkeletonDefs and g_aAnimationBytes, and found rest poses are cached between calls, so the
// fixture resets the cache around each test. The eased rotation and its time stay in the
// character, so the result of one sway call depends on the clock and on the call before it.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;
constexpr int kSwayClass = 200;

D3DXQUATERNION AxisTurn(const D3DXVECTOR3& vAxis, float fRadians) {
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &vAxis, fRadians);
    return q;
}

// Since q and -q are the same rotation, the absolute value of w folds the angle into 0 to 180
// degrees. The cap at 1 keeps a w that rounding pushed just over 1 from making acos return NaN.
float TurnAngle(const D3DXQUATERNION& q) {
    return 2.0f * std::acos(std::fmin(std::fabs(q.w), 1.0f));
}

void ExpectMatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float fTolerance, const char* szWhat) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.m[r][c], b.m[r][c], fTolerance) << szWhat << " [" << r << "][" << c << "]";
        }
    }
}

struct SplitCase {
    const char* szName;
    D3DXVECTOR3 vAxis;
    float fDegrees;
    float fExpectedDegrees;
};
class WingSwingSplit : public testing::TestWithParam<SplitCase> {};

// A turn about y is twist and is kept whole, even at 150 degrees. A turn about x or z is swing: 40
// becomes 20, while 100 would become 50 and is capped at 35.
TEST_P(WingSwingSplit, KeepsTheTwistAndHalvesTheSwingUpToThirtyFiveDegrees) {
    const SplitCase& c = GetParam();
    const D3DXQUATERNION q = SplitWingSwing(AxisTurn(c.vAxis, c.fDegrees * kDeg));
    EXPECT_NEAR(TurnAngle(q) / kDeg, c.fExpectedDegrees, 1e-2f);
    // A zero turn has a zero vector part and so no axis to compare; only its angle is checked.
    if (c.fExpectedDegrees > 0.0f) {
        // About the same axis, the same way round.
        D3DXVECTOR3 vAxis{q.x, q.y, q.z};
        D3DXVec3Normalize(&vAxis, &vAxis);
        D3DXVECTOR3 vWant = c.vAxis;
        D3DXVec3Normalize(&vWant, &vWant);
        // When w is negative the vector part points the opposite way for the same rotation, so the
        // dot product is negated before it is compared with 1.
        EXPECT_NEAR(D3DXVec3Dot(&vAxis, &vWant) * (q.w < 0.0f ? -1.0f : 1.0f), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, WingSwingSplit,
                         testing::Values(SplitCase{"TwistOf60", {0, 1, 0}, 60.0f, 60.0f},
                                         SplitCase{"TwistOf150", {0, 1, 0}, 150.0f, 150.0f},
                                         SplitCase{"BendOf100", {1, 0, 0}, 100.0f, 35.0f},
                                         SplitCase{"BendOf40", {1, 0, 0}, 40.0f, 20.0f},
                                         SplitCase{"LeanOf70", {0, 0, 1}, 70.0f, 35.0f},
                                         SplitCase{"LeanOf20", {0, 0, -1}, 20.0f, 10.0f},
                                         SplitCase{"NoTurn", {1, 0, 0}, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(WingSwingSplit, ATwistAndABendKeepTheTwistAndHalfTheBend) {
    // A bend of 40 about x, then a twist of 50 about y: the target is the twist after a bend of 20.
    const D3DXQUATERNION bend = AxisTurn({1, 0, 0}, 40.0f * kDeg);
    const D3DXQUATERNION twist = AxisTurn({0, 1, 0}, 50.0f * kDeg);
    D3DXQUATERNION q;
    D3DXQuaternionMultiply(&q, &twist, &bend);
    // The target is built in the same multiplication order with only the bend changed from 40 to
    // 20; swapping the factors would give a different rotation.
    const D3DXQUATERNION half = AxisTurn({1, 0, 0}, 20.0f * kDeg);
    D3DXQUATERNION want;
    D3DXQuaternionMultiply(&want, &twist, &half);
    const D3DXQUATERNION got = SplitWingSwing(q);
    // Two unit quaternions are the same rotation when their dot product is 1 or -1, hence the
    // absolute value.
    EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&got, &want)), 1.0f, 1e-5f);
}

TEST(WingRotationRebuild, GivesAnOrthonormalRotationWithoutTranslation) {
    D3DXMATRIX m(2.0f, 0.0f, 0.0f, 5.0f,  // row 0: x, scaled
                 1.0f, 3.0f, 0.0f, 6.0f,  // row 1: leans toward x
                 0.0f, 0.0f, 9.0f, 7.0f,  // row 2: replaced by the cross product
                 4.0f, 5.0f, 6.0f, 1.0f); // translation
    OrthonormalizeRotation(&m);
    // Row 1 loses its part along x, going from (1, 3, 0) to (0, 3, 0) and then to unit length. The
    // fourth column (5, 6, 7) and the translation (4, 5, 6) must both come back as zeros.
    const D3DXMATRIX want(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    ExpectMatrixNear(m, want, 1e-6f, "rebuilt");
    D3DXMATRIX r;
    D3DXMatrixRotationYawPitchRoll(&r, 0.3f, -0.7f, 1.1f);
    D3DXMATRIX skewed = r;
    // Scaling row 0 alone leaves its direction as it was, so the rebuild must give back r exactly,
    // up to rounding.
    skewed._11 *= 3.0f, skewed._12 *= 3.0f, skewed._13 *= 3.0f;
    OrthonormalizeRotation(&skewed);
    ExpectMatrixNear(skewed, r, 1e-5f, "scaled rotation");
}

// A body model whose frame 1 (its attach frame, child of the root) carries the given turn.
class WingSway : public drawtest::HumanDrawTest {
protected:
    void SetUp() override {
        HumanDrawTest::SetUp();
        ResetAttachBindPoses();
        // TearDown puts this count back, because the table is shared with other tests.
        m_uSavedBytes = g_aAnimationBytes[kSwayClass];
        SkeletonDef& rDef = g_aSkeletonDefs[kSwayClass];
        rDef.m_nBonesPerFrame = 2;
        rDef.m_aFrameCounts[0] = 1;
        rDef.m_pMatrices.reset(new D3DMATRIX[2]);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // With an identity rest pose, the attach matrix a test passes in is itself the whole turn
        // away from rest, so expected angles follow straight from it.
        rDef.m_pMatrices[0] = identity;
        rDef.m_pMatrices[1] = identity;
        // The byte count tells how many matrices are loaded. It has to cover both bones, or the
        // rest pose lookup fails.
        g_aAnimationBytes[kSwayClass] = 2 * sizeof(D3DMATRIX);
    }
    void TearDown() override {
        g_aAnimationBytes[kSwayClass] = m_uSavedBytes;
        ResetAttachBindPoses();
        HumanDrawTest::TearDown();
    }
    KXHuman* MakeSwayingHuman(const D3DXMATRIX& rAttachTurn) {
        KXHuman* p = MakeDrawnHuman(1, kSwayClass);
        SkinnedModel& rBody = *p->m_pModel;
        auto* pRoot = new SkeletonFrame(0);
        auto* pAttach = new SkeletonFrame(1);
        pAttach->m_nParentId = 0;
        pRoot->AddChild(pAttach);
        D3DXMatrixIdentity(&pRoot->m_matCombined);
        // The lookup finds the attach frame by comparing its combined matrix with the body's
        // m_matAttach, so both get the same turn here. The root stays at identity and does not
        // match a turned attach matrix.
        pAttach->m_matCombined = rAttachTurn;
        rBody.m_pRoot = pRoot;
        rBody.m_apFrames[0] = pRoot;
        rBody.m_apFrames[1] = pAttach;
        rBody.m_matAttach = rAttachTurn;
        return p;
    }
    // Starts from identity, so the returned matrix is the sway rotation alone.
    static D3DXMATRIX Sway(KXHuman& h) {
        D3DXMATRIX w;
        D3DXMatrixIdentity(&w);
        h.ApplyWingSway(&w);
        return w;
    }
    uint32_t m_uSavedBytes = 0;
};

TEST_F(WingSway, TheFirstFrameJumpsToTheTarget) {
    D3DXMATRIX bend;
    D3DXMatrixRotationX(&bend, 100.0f * kDeg);
    KXHuman* p = MakeSwayingHuman(bend);
    SetClock(20000);
    D3DXMATRIX want;
    // Half of 100 is 50, over the cap, so the target is 35. A character with no earlier sway takes
    // it at once instead of easing from zero.
    D3DXMatrixRotationX(&want, 35.0f * kDeg);
    ExpectMatrixNear(Sway(*p), want, 1e-4f, "bend of 100");
    EXPECT_EQ(p->m_dwSwayTime, GetGameTimeNow());
}

TEST_F(WingSway, APureTwistTurnsTheWingByTheSameAngle) {
    D3DXMATRIX twist;
    D3DXMatrixRotationY(&twist, 80.0f * kDeg);
    KXHuman* p = MakeSwayingHuman(twist);
    SetClock(20000);
    ExpectMatrixNear(Sway(*p), twist, 1e-4f, "twist of 80");
}

TEST_F(WingSway, EachSixteenMillisecondFrameCoversAboutSixteenPercentOfTheWay) {
    D3DXMATRIX bend;
    // Half of 80 is 40, which the cap brings down to 35.
    D3DXMatrixRotationX(&bend, 80.0f * kDeg); // target 35 degrees
    KXHuman* p = MakeSwayingHuman(bend);
    SetClock(20000);
    Sway(*p);
    // The first call has already cached the rest pose, so changing only the attach matrix moves
    // the target to zero while the held rotation is still 35 degrees.
    p->m_pModel->m_matAttach = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); // back at rest
    float fAngle = 35.0f;
    for (int k = 0; k < 5; ++k) {
        SetClock(20000 + 16 * uint32_t(k + 1));
        Sway(*p);
        // Each frame leaves exp(-16/90), about 0.837, of the remaining angle: 35 falls to about
        // 29.3 after one frame and 14.4 after five.
        fAngle *= std::exp(-16.0f / 90.0f);
        const D3DXQUATERNION q{p->m_qRotation[0], p->m_qRotation[1], p->m_qRotation[2], p->m_qRotation[3]};
        EXPECT_NEAR(TurnAngle(q) / kDeg, fAngle, 0.05f) << "frame " << k;
    }
    EXPECT_NEAR(1.0f - std::exp(-16.0f / 90.0f), 0.163f, 0.001f);
}

TEST_F(WingSway, APauseOfMoreThanHalfASecondJumpsBackToTheTarget) {
    D3DXMATRIX bend;
    D3DXMatrixRotationX(&bend, 80.0f * kDeg);
    KXHuman* p = MakeSwayingHuman(bend);
    SetClock(20000);
    Sway(*p);
    p->m_pModel->m_matAttach = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    SetClock(20500); // 500 ms still eases
    Sway(*p);
    // After 500 ms about 0.0039 of the 35 degrees is left, some 0.14 degrees, which puts about
    // 0.0012 in the x component. A jump would have left zero.
    EXPECT_GT(std::fabs(p->m_qRotation[0]), 1e-4f);
    SetClock(21001); // 501 ms jumps
    D3DXMATRIX rest;
    D3DXMatrixIdentity(&rest);
    ExpectMatrixNear(Sway(*p), rest, 1e-5f, "after the pause");
}

TEST_F(WingSway, DyingAndLyingMotionsLetTheWingRelax) {
    D3DXMATRIX bend;
    D3DXMatrixRotationX(&bend, 100.0f * kDeg);
    // These motions set the target to no turn, and as each character is new, its first call lands
    // there at once.
    for (int nMotion : {11, 12, 13, 24}) {
        KXHuman* p = MakeSwayingHuman(bend);
        p->m_nMotion = nMotion;
        SetClock(20000);
        D3DXMATRIX rest;
        D3DXMatrixIdentity(&rest);
        ExpectMatrixNear(Sway(*p), rest, 1e-6f, "relaxing motion");
    }
    KXHuman* p = MakeSwayingHuman(bend);
    p->m_nMotion = 10;
    // Motion 10 is not in that group, so the bend shows: _23 is the sine of 35 degrees, about
    // 0.57.
    EXPECT_GT(std::fabs(Sway(*p)._23), 0.1f);
}

TEST_F(WingSway, TheRestPoseIsFoundOnceAndAFailureIsNotRetried) {
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, 0.5f);
    KXHuman* p = MakeSwayingHuman(turn);
    // The rest matrix of frame 1, with its translation cleared.
    D3DXMATRIX rest;
    D3DXMatrixRotationX(&rest, 0.25f);
    rest._41 = 9.0f;
    // Matrix 1 belongs to the attach frame, whose id is 1.
    std::memcpy(&g_aSkeletonDefs[kSwayClass].m_pMatrices[1], &rest, sizeof(D3DMATRIX));
    D3DXMATRIX got;
    ASSERT_TRUE(GetAttachBindPose(p->m_pModel, &got));
    rest._41 = 0.0f;
    ExpectMatrixNear(got, rest, 1e-6f, "rest");
    // The answer is kept: another attach matrix still reads the cached rest pose.
    p->m_pModel->m_matAttach._11 = 7.0f;
    ASSERT_TRUE(GetAttachBindPose(p->m_pModel, &got));

    // With the cache emptied, the altered _11 matches no frame and the lookup fails. That failure
    // is cached too, so putting the right matrix back does not help until the next reset.
    ResetAttachBindPoses();
    EXPECT_FALSE(GetAttachBindPose(p->m_pModel, &got)); // no frame carries the attach matrix now
    p->m_pModel->m_matAttach = turn;
    EXPECT_FALSE(GetAttachBindPose(p->m_pModel, &got)); // not retried
    EXPECT_FALSE(GetAttachBindPose(nullptr, &got));
}

TEST_F(WingSway, ASkeletonWithoutRestMatricesHasNoRestPose) {
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, 0.5f);
    KXHuman* p = MakeSwayingHuman(turn);
    g_aAnimationBytes[kSwayClass] = sizeof(D3DMATRIX); // fewer matrices loaded than bones
    D3DXMATRIX got;
    EXPECT_FALSE(GetAttachBindPose(p->m_pModel, &got));
    SetClock(20000);
    D3DXMATRIX rest;
    D3DXMatrixIdentity(&rest);
    // Without a rest pose there is nothing to measure the turn against, and ApplyWingSway leaves
    // the matrix as it was.
    ExpectMatrixNear(Sway(*p), rest, 1e-6f, "no rest pose");
}

} // namespace
