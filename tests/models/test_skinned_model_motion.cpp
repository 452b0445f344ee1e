// Motion and animation of skinned models: SetMotion's refusals, poses at chosen clock values with the
// step mixing, the fade after a motion change (also into motions of one and two key frames), plain posing,
// and the weapon trail paths sampled at the data's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "core/new_app.h"
#include "effects/weapon_effects.h"
#include "models/models_services.h"
#include "models_fixture.h"
#include "world/kx_object.h"

namespace {

using namespace plat;

// A skeleton of B bones (ids 1..B-1 under the root) whose matrix k carries k in its x translation.
void MakeDef(int32_t nType, uint32_t B, const std::vector<uint32_t>& vFrames, uint32_t uLoadedMatrices = 0) {
    SkeletonDef& rDef = g_aSkeletonDefs[nType];
    rDef.Clear();
    std::snprintf(rDef.m_szName, kSkeletonNameSize, "mesh\\zz%02d", nType % 100);
    // The records leave out the root, so B = 2 means one record. m_nBonesPerFrame below does count
    // it: a key frame holds one matrix for the root and one for each bone.
    rDef.m_nBoneCount = B - 1;
    rDef.m_pBoneRecords = std::make_unique<BoneRecord[]>(B);
    for (uint32_t b = 1; b < B; ++b) {
        rDef.m_pBoneRecords[b - 1] = BoneRecord{-1, b};
    }
    rDef.m_nMotionCount = uint32_t(vFrames.size());
    uint32_t uTotal = 0;
    for (size_t k = 0; k < vFrames.size(); ++k) {
        rDef.m_aFrameCounts[k] = vFrames[k];
        uTotal += vFrames[k];
    }
    rDef.m_nBonesPerFrame = B;
    // The motions lie end to end, key frame by key frame, so bone b of key frame f is matrix
    // (first frame + f) x B + b. With motions of 3 and 5 key frames and B = 2, bone 1 at the start
    // of motion 1 is 3 x 2 + 1 = 7, and its x translation reads 7 too. A pose therefore tells
    // which matrices it was mixed from.
    const uint32_t uMatrices = uTotal * B;
    rDef.m_pMatrices = std::make_unique<D3DMATRIX[]>(uMatrices);
    for (uint32_t k = 0; k < uMatrices; ++k) {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, float(k), 0.0f, 0.0f);
        rDef.m_pMatrices[k] = m;
    }
    // A loaded count of 0 stands for all matrices; 64 is the size of one, 16 floats. The array is
    // allocated in full even when fewer count as loaded, so reading past the limit shows as a
    // wrong number in the pose.
    g_aAnimationBytes[nType] = (uLoadedMatrices != 0 ? uLoadedMatrices : uMatrices) * 64;
}

class SkinnedMotion : public testing::Test {
protected:
    // The tests move time by writing g_nGameTime, with no timer manager set. Quality level 2 mixes
    // between key frames, which level 0 does not. A motion set before the clock is touched starts
    // at 1000, so its step is (time - 1000) / 30.
    void SetUp() override {
        qeltest::ClearSkeletonTables();
        m_pOldTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_uOldTime = g_nGameTime;
        m_nOldQuality = g_nQualityLevel;
        g_nQualityLevel = 2;
        g_nGameTime = 1000;
    }
    // These are globals shared with the other tests of the process, so each one goes back to the
    // value it had before SetUp.
    void TearDown() override {
        qeltest::ClearSkeletonTables();
        g_pTimerManager = m_pOldTimer;
        g_nGameTime = m_uOldTime;
        g_nQualityLevel = m_nOldQuality;
    }
    // Bone 1's pose after an update at the given time.
    static float PoseAt(SkinnedModel& m, uint32_t uTime) {
        // The clock stays at uTime after the call, so a SetMotion that follows starts its motion
        // there unless the test sets the time again.
        g_nGameTime = uTime;
        m.UpdateAnimation();
        return m.m_apFrames[1]->m_matLocal._41;
    }
    TimerManager* m_pOldTimer = nullptr;
    uint32_t m_uOldTime = 0;
    int32_t m_nOldQuality = 0;
};

// The key frames of motions 0 and 1 come first, so motion 2 starts at frame 3 + 5 = 8. The model
// of type 300 is not built at all, and SetMotion still has to refuse it.
TEST_F(SkinnedMotion, SetMotionRefusals) {
    MakeDef(2, 2, {3, 5, 4});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    EXPECT_EQ(m.SetMotion(-1), 0);
    EXPECT_EQ(m.SetMotion(186), 0);
    EXPECT_EQ(m.SetMotion(3), 0) << "not below the motion count";
    EXPECT_EQ(m.SetMotion(0), 0) << "already current";
    EXPECT_EQ(m.SetMotion(2), 1);
    EXPECT_EQ(m.m_nMotionFirstFrame, 8);
    // With the clock moved on, a wrongly accepted call would show as a motion start of 5000.
    g_nGameTime = 5000;
    EXPECT_EQ(m.SetMotion(2), 0);
    EXPECT_EQ(m.m_nMotionStart, 1000) << "a refused change does not restart the motion";
    SkinnedModel bad(nullptr, nullptr, 300, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(bad.SetMotion(1), 0);
}

// A step lasts 30 ms and four steps lead from one key frame to the next. At 90 ms, step 3, bone 1
// is at (1 x 7 + 3 x 9) / 4 = 8.5. At 510 ms, step 17, the last key frame at 15 has gone a quarter
// of the way to the first at 7, which gives 13.
struct PoseCase {
    uint32_t uElapsed;
    float fPose; // bone 1's x translation: matrix index 2 x (3 + key) + 1 mixed
};

class SkinnedPoses : public SkinnedMotion, public testing::WithParamInterface<PoseCase> {};

TEST_P(SkinnedPoses, StepMixingOfAFiveFrameMotion) {
    MakeDef(2, 2, {3, 5});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1); // from motion 0: no fade
    EXPECT_FLOAT_EQ(PoseAt(m, 1000 + GetParam().uElapsed), GetParam().fPose);
    EXPECT_EQ(m.m_bPoseReady, 1);
}

const PoseCase kPoseCases[] = {
    {0, 7.0f},   {29, 7.0f},  {30, 7.5f},   {59, 7.5f},   {60, 8.0f},   {90, 8.5f},
    {119, 8.5f}, {120, 9.0f}, {480, 15.0f}, {510, 13.0f}, {540, 11.0f}, {570, 9.0f}, // the last mixes toward the first
    {600, 7.0f}, {630, 7.5f},                                                        // the motion loops every 600 ms
};
INSTANTIATE_TEST_SUITE_P(Table, SkinnedPoses, testing::ValuesIn(kPoseCases));

// The fade starts from the key frame of the last update, not from where the old motion would be
// when SetMotion is called. At 2000 motion 1 would have reached step 33, key frame 3 of its second
// loop, but the base stays at matrix 8, from the update at 1150. It is also the unmixed key frame:
// 9, not the 9.5 shown at that moment.
TEST_F(SkinnedMotion, FadeFromTheShownPoseOverTenSteps) {
    MakeDef(2, 2, {3, 5, 4});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    PoseAt(m, 1150); // step 5: key frame 1 of motion 1 (matrix 8, bone 1 at 9)
    g_nGameTime = 2000;
    ASSERT_EQ(m.SetMotion(2), 1);
    EXPECT_EQ(m.m_nBlendFrom, 1);
    EXPECT_EQ(m.m_nBlendBase, 8);
    // Motion 2 starts at matrix 16: bone 1 of key frame 0 is 17.
    EXPECT_FLOAT_EQ(PoseAt(m, 2000), 9.0f);
    // Step 3 of the ten gives the new motion a weight of 3 and the old pose 7. During the fade the
    // new motion's key frame is used without mixing toward the next one.
    EXPECT_FLOAT_EQ(PoseAt(m, 2090), (3 * 17.0f + 7 * 9.0f) / 10);
    EXPECT_FLOAT_EQ(PoseAt(m, 2290), (9 * 21.0f + 1 * 9.0f) / 10) << "unmixed key frame 2 during the fade";
    EXPECT_NE(m.m_nBlendFrom, 0);
    EXPECT_FLOAT_EQ(PoseAt(m, 2300), 22.0f) << "step 10 ends the fade: key frame 2 half way to 3";
    EXPECT_EQ(m.m_nBlendFrom, 0);
}

TEST_F(SkinnedMotion, HumanFadeInterpolatesTheRotationAndMixesTheTranslation) {
    // Model type 0: rotations of bone 1 are a quarter turn about y in motion 1 and none in motion 2.
    MakeDef(0, 2, {3, 5, 4});
    SkeletonDef& rDef = g_aSkeletonDefs[0];
    // One rotation for each matrix: 3 + 5 + 4 key frames of two bones are 24, and motion 2 starts
    // at 16. MakeDef's matrices are pure translations, so a turn in the resulting pose can only
    // come from these quaternions.
    rDef.m_pRotations = std::make_unique<Quaternion[]>(24);
    const float s = std::sqrt(0.5f);
    for (uint32_t k = 0; k < 24; ++k) {
        rDef.m_pRotations[k] = k < 16 ? Quaternion{0, s, 0, s} : Quaternion{0, 0, 0, 1};
    }
    SkinnedModel m(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    PoseAt(m, 1150);
    g_nGameTime = 2000;
    ASSERT_EQ(m.SetMotion(2), 1);
    // Half way (step 5, key frame 1 of motion 2 at 19): half the quarter turn, the translation half way from 9.
    EXPECT_FLOAT_EQ(PoseAt(m, 2150), 14.0f);
    const D3DXMATRIX& L = m.m_apFrames[1]->m_matLocal;
    EXPECT_NEAR(L._11, std::cos(3.14159265f / 4), 1e-4f);
    EXPECT_NEAR(L._13, -std::sin(3.14159265f / 4), 1e-4f);
    EXPECT_FLOAT_EQ(L._44, 1.0f);
}

// m_nBlendFrom holds the motion faded from, and 0 also means that no fade runs. That is why
// leaving motion 0 shows none, while going back to it does. At 1150, step 5, key frame 1 of motion
// 0 is at 3, so the pose is half of 3 and half of 7.
TEST_F(SkinnedMotion, ChangingBackToMotionZeroFades) {
    MakeDef(2, 2, {3, 5});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    EXPECT_EQ(m.m_nBlendFrom, 0) << "leaving motion 0 shows no fade";
    PoseAt(m, 1000);
    ASSERT_EQ(m.SetMotion(0), 1);
    EXPECT_EQ(m.m_nBlendFrom, 1);
    EXPECT_FLOAT_EQ(PoseAt(m, 1000), 7.0f);
    EXPECT_FLOAT_EQ(PoseAt(m, 1150), (5 * 3.0f + 5 * 7.0f) / 10);
}

// The fade counts steps since the motion began, not steps within the loop. At 1240 the loop is
// back at step 0 with bone 1 at 17, yet the weight is 8 of 10. Counted by the loop, the fade would
// start over every 240 ms and not reach its end.
TEST_F(SkinnedMotion, FadeIntoATwoFrameMotionEndsAfterTenSteps) {
    MakeDef(2, 2, {3, 5, 2});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    PoseAt(m, 1000);
    ASSERT_EQ(m.SetMotion(2), 1); // from key frame 0 of motion 1: bone 1 at 7; motion 2 starts at matrix 16
    // Eight steps make one loop: at 240 ms the loop starts again while the fade still runs.
    EXPECT_FLOAT_EQ(PoseAt(m, 1240), (8 * 17.0f + 2 * 7.0f) / 10);
    EXPECT_FLOAT_EQ(PoseAt(m, 1270), (9 * 17.0f + 1 * 7.0f) / 10);
    EXPECT_FLOAT_EQ(PoseAt(m, 1300), 18.0f) << "step 10 (the loop's step 2): plain mixing of key frames 0 and 1";
    EXPECT_EQ(m.m_nBlendFrom, 0);
    EXPECT_FLOAT_EQ(PoseAt(m, 1480), 17.0f) << "the next loop's first steps show no fade";
}

// With a single key frame there is nothing to mix toward, and the old pose at 7 does not show even
// at 1000, where a fade would have full weight on it.
TEST_F(SkinnedMotion, AOneFrameMotionIsPosedPlainWithoutAFade) {
    MakeDef(2, 2, {3, 5, 1});
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    PoseAt(m, 1000);
    ASSERT_EQ(m.SetMotion(2), 1);
    for (uint32_t t : {1000u, 1030u, 1100u, 1299u, 1400u}) {
        EXPECT_FLOAT_EQ(PoseAt(m, t), 17.0f) << t;
    }
}

// Without mixing a key frame is held for its whole 120 ms: still 7 at 119 ms, where level 2 shows
// 8.5, and 9 from 120 ms on.
TEST_F(SkinnedMotion, QualityZeroCopiesTheKeyFrame) {
    MakeDef(2, 2, {3, 5});
    g_nQualityLevel = 0;
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    EXPECT_FLOAT_EQ(PoseAt(m, 1030), 7.0f);
    EXPECT_FLOAT_EQ(PoseAt(m, 1119), 7.0f);
    EXPECT_FLOAT_EQ(PoseAt(m, 1120), 9.0f);
}

// Motion 0 has two key frames, so none are left to play and the model is not shown. Motion 1 keeps
// 5 - 2 = 3, which loop every 12 steps. Its first key frame is matrix 2 x 2 + 1 = 5; with all five
// playing, step 12 would show key frame 3 at 11.
TEST_F(SkinnedMotion, Type49PlaysTwoFramesFewer) {
    MakeDef(49, 2, {2, 5});
    SkinnedModel m(nullptr, nullptr, 49, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    m.UpdateAnimation();
    EXPECT_EQ(m.m_bPoseReady, 0) << "a motion of two key frames is never posed";
    ASSERT_EQ(m.SetMotion(1), 1);
    EXPECT_FLOAT_EQ(PoseAt(m, 1000 + 12 * 30), 5.0f) << "three key frames loop: step 12 is key frame 0 again";
}

// The offset is added to the time elapsed, so the motion is already 1050 ms along at the moment it
// is set.
TEST_F(SkinnedMotion, TimeOffsetStartsTheMotionLater) {
    MakeDef(60, 2, {3, 5});
    SkinnedModel m(nullptr, nullptr, 60, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.m_nTimeOffset, 1050);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    // 1050 ms are 35 steps: step 15 of the 20-step loop, key frame 3 three quarters of the way.
    EXPECT_FLOAT_EQ(PoseAt(m, 1000), (13.0f + 3 * 15.0f) / 4);
}

TEST_F(SkinnedMotion, MatricesPastTheLoadedOnesStopThePosing) {
    // 8 loaded matrices cover the 3 key frames of motion 0 and the first of motion 1. Mixing needs
    // the next key frame too, so at 1030 the first one is shown unmixed.
    MakeDef(2, 2, {3, 5}, 8);
    SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    ASSERT_EQ(m.SetMotion(1), 1);
    EXPECT_FLOAT_EQ(PoseAt(m, 1000), 7.0f);
    EXPECT_FLOAT_EQ(PoseAt(m, 1030), 7.0f) << "the next key frame (matrices 8 and 9) is not loaded";
    EXPECT_FLOAT_EQ(PoseAt(m, 1120), 7.0f) << "key frame 1 is not loaded: the pose stays";
}

TEST_F(SkinnedMotion, TrailSamplesStayInsideTheBonesAndTheLoadedMatrices) {
    // Model type 0, 26 bones (hands 19 and 25), motion 1 of 50 key frames of which 30 are loaded.
    const uint32_t B = 26;
    MakeDef(0, B, {2, 50}, B * (2 + 30));
    g_aSkeletonDefs[0].m_pRotations = nullptr;
    KXObject owner;
    SkinnedModel m(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    m.m_pOwnerObject = &owner;
    ASSERT_EQ(m.Build(), S_OK);
    // The trail is put into the model before SetMotion, because it is SetMotion that fills the
    // trail's key matrices from the new motion.
    KXEffectSWSwing* pTrail = new KXEffectSWSwing();
    pTrail->m_pModel = &m;
    const int32_t aChain[] = {5, 300, 1, 0};
    std::memcpy(pTrail->m_aChainBones, aChain, sizeof(aChain));
    pTrail->m_nChainLength = 4;
    m.m_apTrails[0] = pTrail;
    ASSERT_EQ(m.SetMotion(1), 1);
    // Only 48 of the motion's 50 key frames are sampled.
    EXPECT_EQ(pTrail->m_nKeyCount, 48);
    for (uint32_t j = 0; j < 48; ++j) {
        // Pure translations add up when multiplied, so a sample is the sum of its bones' matrix
        // numbers. For j = 0 the base is 26 x 2 = 52, giving 71 for the hand, 57 for bone 5 and 53
        // for bone 1, together 181. From j = 30 on the matrices are not loaded and the sample is
        // the identity: no translation, and 1 in _11.
        const float fBase = float(B * (2 + j));
        // The hand, then bones 5 and 1 of the chain (300 names no bone; the last id is left out).
        const float fExpected = j < 30 ? 3 * fBase + 19 + 5 + 1 : 0.0f;
        EXPECT_FLOAT_EQ(pTrail->m_aKeyMatrix[j]._41, fExpected) << j;
    }
    EXPECT_FLOAT_EQ(pTrail->m_aKeyMatrix[47]._11, 1.0f);
}

// One case of how Render places the root. vAngles holds pitch, yaw and roll in x, y and z, while
// the expected angles are listed as yaw, pitch, roll, the order in which D3DX takes them.
struct PlacementCase {
    const char* szName;
    int32_t nType;
    int32_t nMotion;
    bool bOwner;
    int16_t nMirror;
    Vector3 vAngles;
    float fYaw, fPitch, fRoll; // the rotation expected
    float fScaleZ;             // the z scale expected (mirroring)
    float fScale;              // the uniform scale expected
};

class RootPlacement : public SkinnedMotion, public testing::WithParamInterface<PlacementCase> {};

TEST_P(RootPlacement, RotationScaleAndTranslationOfTheRoot) {
    const PlacementCase& c = GetParam();
    MakeDef(c.nType, 2, {3, 5});
    KXObject owner;
    SkinnedModel m(nullptr, nullptr, c.nType, 0, nullptr, c.nMirror, 0, 0);
    ASSERT_EQ(m.Build(), S_OK);
    m.m_pOwnerObject = c.bOwner ? &owner : nullptr;
    // Motion and pose flag are written directly, without SetMotion and UpdateAnimation. The flag
    // is needed because Render returns 0 on a model that has no pose yet.
    m.m_nMotion = c.nMotion;
    m.m_bPoseReady = 1;
    m.SetPosition(1.0f, 2.0f, 3.0f);
    m.SetAngles(c.vAngles);
    ASSERT_EQ(m.Render(0, 0, 0), 1);
    D3DXMATRIX R, S, T;
    D3DXMatrixRotationYawPitchRoll(&R, c.fYaw, c.fPitch, c.fRoll);
    D3DXMatrixScaling(&S, c.fScale, c.fScale, c.fScale * c.fScaleZ);
    D3DXMatrixTranslation(&T, 1.0f, 2.0f, 3.0f);
    // With row vectors the leftmost matrix acts first: turn, then scale, then move. The position
    // is therefore not scaled, not even for type 47 with its factor of 1.5.
    const D3DXMATRIX Expected = R * S * T;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR((&m.m_pRoot->m_matLocal._11)[i], (&Expected._11)[i], 1e-5f) << i;
    }
}

constexpr float kHalfPi = 1.5707963f;
// The ordinary case turns both yaw and pitch back by a quarter turn, types 45 to 57 only the yaw,
// and forward. Type 45 in motion 8 ignores the angles. Mirroring needs both the mirror value and
// an owner; with only the value the z scale stays 1.
const PlacementCase kPlacementCases[] = {
    {"ordinary", 2, 0, false, 0, {0.1f, 0.2f, 0.3f}, 0.2f - kHalfPi, 0.1f - kHalfPi, 0.3f, 1, 1},
    {"types_45_to_57", 50, 0, false, 0, {0.1f, 0.2f, 0.3f}, 0.2f + kHalfPi, 0.1f, 0.3f, 1, 1},
    {"type45_motion8_unrotated", 45, 8, false, 0, {0.1f, 0.2f, 0.3f}, 0, 0, 0, 1, 1},
    {"type45_motion6_rotated", 45, 6, false, 0, {0.1f, 0.2f, 0.3f}, 0.2f + kHalfPi, 0.1f, 0.3f, 1, 1},
    {"type47_scaled", 47, 0, false, 0, {0, 0, 0}, kHalfPi, 0, 0, 1, 1.5f},
    {"mirrored_with_owner", 2, 0, true, 1, {0, 0, 0}, -kHalfPi, -kHalfPi, 0, -1, 1},
    {"no_mirror_without_owner", 2, 0, false, 1, {0, 0, 0}, -kHalfPi, -kHalfPi, 0, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Table, RootPlacement, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// SetFixedOrientation writes m_matFixed at once, so neither Build nor Render is called. In mode 1
// the kind adds a tilt to a pitch of minus a half turn: 0.5 for kind 20, 0.18 for 91 and none for
// 99. In mode 3 the two 0.1 cancel out, which leaves minus a quarter turn less 30 degrees.
TEST_F(SkinnedMotion, FixedOrientationModesAndTilts) {
    const struct {
        int32_t nMode, nKind;
        float fYaw, fPitch;
    } aCases[] = {{1, 20, -kHalfPi, 0.5f - 2 * kHalfPi},
                  {2, 38, -kHalfPi, 0.26f + kHalfPi},
                  {3, 25, kHalfPi, (0.1f - kHalfPi) - (0.1f + 3.14159265f / 6)},
                  {4, 0, kHalfPi, -1.3707963f},
                  {5, 0, -kHalfPi, 1.9707963f},
                  {1, 91, -kHalfPi, 0.18f - 2 * kHalfPi},
                  {1, 99, -kHalfPi, -2 * kHalfPi}};
    for (const auto& c : aCases) {
        SkinnedModel m(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
        m.SetFixedOrientation(c.nMode, c.nKind);
        D3DXMATRIX R;
        D3DXMatrixRotationYawPitchRoll(&R, c.fYaw, c.fPitch, 0.0f);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR((&m.m_matFixed._11)[i], (&R._11)[i], 1e-5f) << c.nMode << " " << c.nKind;
        }
        EXPECT_EQ(m.m_nOrientationMode, c.nMode);
    }
    SkinnedModel other(nullptr, nullptr, 2, 0, nullptr, 0, 0, 0);
    other.SetFixedOrientation(7, 20);
    EXPECT_FLOAT_EQ(other.m_matFixed._11, 0.0f) << "other modes leave the matrix as it was";
}

} // namespace
