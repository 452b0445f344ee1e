// KXCamera: mode presets, rotation limits, the eye point, the active map cells, timed motions, the view
// target's ground correction (pitch 0 included) and IsPointOnScreen through fixed matrices.
#include <cmath>
#include <memory>
#include <string>

#include "camera_test_support.h"
#include "rules/client_log.h"
#include "scene_test_support.h"
#include "world/kx_object.h"

namespace {

constexpr float kPi = 3.1415927f;

// The expected form of a map cell key: the row, from z, in the high 16 bits and the column, from
// x, in the low 16. Key(9, 10) is 589834.
int32_t Key(int32_t nRow, int32_t nColumn) {
    return nRow * 65536 + nColumn;
}

// Gives each test a new camera and a bare object to follow. Tests write the camera's fields
// directly and then call UpdateView or GetViewTarget, so they start from exact values.
class CameraTest : public CameraGlobalsTest {
protected:
    void SetUp() override {
        CameraGlobalsTest::SetUp();
        m_pCamera = std::make_unique<KXCamera>();
        m_pFocus = std::make_unique<KXObject>();
    }
    // Puts the object and the camera in a known pose. The angles and the distance are written
    // straight into the fields, past the limits that Rotate applies, and the height offset is
    // cleared because a mode preset may have left one that would shift the eye.
    void Place(float fX, float fHeight, float fZ, float fYaw, float fPitch, float fDistance) {
        m_pFocus->m_afPosition[0] = fX;
        m_pFocus->m_afPosition[1] = fHeight;
        m_pFocus->m_afPosition[2] = fZ;
        m_pCamera->SetFocus(m_pFocus.get());
        m_pCamera->m_fYaw = fYaw;
        m_pCamera->m_fPitch = fPitch;
        m_pCamera->m_fDistance = fDistance;
        m_pCamera->m_fHeightOffset = 0.0f;
    }
    std::unique_ptr<KXCamera> m_pCamera;
    std::unique_ptr<KXObject> m_pFocus;
};

// The distance starts at the maximum of 20, but the zoom distance does not follow it: the reset
// writes 5.5 over the value that the preset gave.
TEST_F(CameraTest, StartsInModeOneWithItsPreset) {
    EXPECT_EQ(m_pCamera->m_nControlMode, 1);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -0.77f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 20.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fZoomDistance, 5.5f) << "the reset sets the zoom distance after the preset";
    EXPECT_FLOAT_EQ(m_pCamera->m_fYaw, 0.7853982f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fLookHeight, 3.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fMaxDistance, 20.0f);
}

struct PresetCase {
    int32_t nMode;
    float fPitch, fDistance, fHeightOffset, fYaw;
};

class CameraPresets : public CameraTest, public ::testing::WithParamInterface<PresetCase> {};

// Starts from mode 3, which has no preset, so that the four other modes are real changes and not a
// repeat that would be ignored. The fields are then filled with values unlike those presets, so a
// field that SetMode forgets shows up.
TEST_P(CameraPresets, SetModeAppliesThePreset) {
    const PresetCase& rCase = GetParam();
    m_pCamera->SetMode(3);
    // Differs from the initial maximum of 20 so that the mode 1 row can tell the two apart: its
    // distance of 18 comes from this field and not from a constant.
    m_pCamera->m_fMaxDistance = 18.0f;
    m_pCamera->m_fPitch = 0.1f;
    m_pCamera->m_fDistance = 3.0f;
    m_pCamera->m_fZoomDistance = 3.0f;
    m_pCamera->m_fHeightOffset = 9.0f;
    m_pCamera->m_fYaw = 2.0f;
    m_pCamera->SetMode(rCase.nMode);
    EXPECT_EQ(m_pCamera->m_nControlMode, rCase.nMode);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, rCase.fPitch);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, rCase.fDistance);
    EXPECT_FLOAT_EQ(m_pCamera->m_fZoomDistance, rCase.fDistance);
    EXPECT_FLOAT_EQ(m_pCamera->m_fHeightOffset, rCase.fHeightOffset);
    EXPECT_FLOAT_EQ(m_pCamera->m_fYaw, rCase.fYaw);
}

// The pitches are -pi/10, -pi/3 and -pi/4 for modes 0, 2 and 4, and the yaw is pi/4 for the modes
// with a preset. The row for mode 3 repeats the values written by the test, because nothing is
// applied there.
INSTANTIATE_TEST_SUITE_P(Modes, CameraPresets,
                         ::testing::Values(PresetCase{0, -0.31415927f, 7.0f, 0.0f, 0.7853982f},
                                           PresetCase{1, -0.77f, 18.0f, 0.33f, 0.7853982f},
                                           PresetCase{2, -1.0471976f, 17.0f, 0.5f, 0.7853982f},
                                           PresetCase{4, -0.7853982f, 15.5f, 0.0f, 0.7853982f},
                                           PresetCase{3, 0.1f, 3.0f, 9.0f, 2.0f}));

// The camera already starts in mode 1, so the first call must leave the pitch at -0.2 and not
// return it to -0.77. A caller may therefore repeat a mode without losing what the player has
// adjusted.
TEST_F(CameraTest, SameModeAgainAppliesNothing) {
    m_pCamera->m_fPitch = -0.2f;
    m_pCamera->SetMode(1);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -0.2f);
    m_pCamera->SetMode(0);
    m_pCamera->m_fDistance = 4.0f;
    m_pCamera->SetMode(0);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 4.0f);
}

// Yaw is kept within one turn: 6.4 becomes about 0.117 and -0.2 becomes about 6.083. Pitch is
// clamped, not wrapped, at 0.001 short of pi/2, so both 1.6 and -1.93 end at the limit of their
// sign.
TEST_F(CameraTest, RotateWrapsYawAndStopsPitchShortOfVertical) {
    m_pCamera->m_fYaw = 6.2f;
    m_pCamera->m_fPitch = 1.5f;
    m_pCamera->Rotate(0.2f, 0.1f);
    EXPECT_NEAR(m_pCamera->m_fYaw, 6.4f - 6.2831855f, 1e-5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, 1.5697963f);
    m_pCamera->m_fYaw = 0.1f;
    m_pCamera->Rotate(-0.3f, -3.5f);
    EXPECT_NEAR(m_pCamera->m_fYaw, 6.2831855f - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -1.5697963f);
}

TEST_F(CameraTest, EyeTrailsTheFocusNode) {
    Place(100.0f, 5.0f, 200.0f, 0.0f, -kPi / 4, 10.0f);
    const plat::D3DXVECTOR3 vEye = m_pCamera->UpdateView();
    const float fCos = std::cos(-kPi / 4);
    // The horizontal reach is 1.2 times the distance, 12 here, while the height below uses the
    // plain 10. At yaw 0 the camera looks along +x, so the eye sits at about x 91.5 with z
    // unchanged.
    EXPECT_NEAR(vEye.x, 100.0f - fCos * 12.0f, 1e-4f);
    EXPECT_NEAR(vEye.z, 200.0f, 1e-4f);
    // The 3 is the look height and the 5 is the object's own height; with the fixed 2 taken off,
    // the eye is at about 13.07.
    EXPECT_NEAR(vEye.y, -std::sin(-kPi / 4) * 10.0f + 3.0f + 5.0f - 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[0], 100.0f);
    // The stored focus point holds x and z, so index 1 is the 200 of z and not the height.
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[1], 200.0f);

    m_pCamera->m_nFollowMode = 1;
    // The object moves 400 units away so that the two modes can be told from normal following.
    // Mode 1 returns the old eye unchanged; mode 2 works it out again, but from the stored point
    // at x 100.
    m_pFocus->m_afPosition[0] = 500.0f;
    EXPECT_EQ(m_pCamera->UpdateView(), vEye) << "follow mode 1 freezes the eye";
    m_pCamera->m_nFollowMode = 2;
    const plat::D3DXVECTOR3 vStored = m_pCamera->UpdateView();
    EXPECT_NEAR(vStored.x, vEye.x, 1e-4f) << "follow mode 2 keeps the stored focus point";
}

// The direction is (cos yaw cos pitch, sin pitch, sin yaw cos pitch), so yaw 0 looks along +x, yaw
// pi/2 along +z and a negative pitch looks down. GetDirection also leaves its result in
// m_afDirection, which the last check reads.
TEST_F(CameraTest, DirectionFollowsYawAndPitch) {
    struct {
        float fYaw, fPitch, fX, fY, fZ;
    } aCases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f}, {kPi / 2, 0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, -kPi / 2, 0.0f, -1.0f, 0.0f}};
    for (const auto& rCase : aCases) {
        m_pCamera->m_fYaw = rCase.fYaw;
        m_pCamera->m_fPitch = rCase.fPitch;
        const plat::D3DXVECTOR3 v = m_pCamera->GetDirection();
        EXPECT_NEAR(v.x, rCase.fX, 1e-6f);
        EXPECT_NEAR(v.y, rCase.fY, 1e-6f);
        EXPECT_NEAR(v.z, rCase.fZ, 1e-6f);
        EXPECT_EQ(m_pCamera->m_afDirection[1], v.y);
    }
}

// One view and the nine keys it must give, in order. The order matters because the test compares
// index by index.
struct CellCase {
    const char* szName;
    float fX, fZ, fYaw, fPitch, fDistance;
    int32_t anKeys[9];
};

class ActiveCells : public CameraTest, public ::testing::WithParamInterface<CellCase> {};

// UpdateView writes the keys to a global array. With rows r1 to r3 and columns c1 to c3 the order
// is (r1,c1), (r2,c1), (r1,c2), (r2,c2), (r3,c1), (r3,c2), (r1,c3), (r2,c3), (r3,c3). Normally r3
// and c3 repeat r1 and c1, so four different cells fill the nine places.
TEST_P(ActiveCells, NineKeysAroundTheView) {
    const CellCase& rCase = GetParam();
    Place(rCase.fX, 0.0f, rCase.fZ, rCase.fYaw, rCase.fPitch, rCase.fDistance);
    m_pCamera->UpdateView();
    for (int i = 0; i < kActiveCellKeyCount; ++i) {
        EXPECT_EQ(g_aActiveCellKeys[i], rCase.anKeys[i]) << rCase.szName << " key " << i;
        EXPECT_GE(g_aActiveCellKeys[i], 0) << rCase.szName;
    }
}

// Cells are 32 units wide. For "yaw0" the x edges 316 and 328 give columns 9 and 10, and the z
// edges 312 and 328 give rows 9 and 10. For "mirrored" the centre is 4032, the edges give 125 and
// 126, and mirroring 125 about 126 makes the first row and column 127, so all nine keys differ.
INSTANTIATE_TEST_SUITE_P(
    Views, ActiveCells,
    ::testing::Values(
        // Sector 0: the strip x cx-4 .. cx+0.8r, z cz-0.8r .. cz+0.8r; the centre column is that of cx-4.
        CellCase{
            "yaw0",
            320.0f,
            320.0f,
            0.0f,
            -0.5f,
            10.0f,
            {Key(9, 9), Key(10, 9), Key(9, 10), Key(10, 10), Key(9, 9), Key(9, 10), Key(9, 9), Key(10, 9), Key(9, 9)}},
        // Sector 5: edges A = cx+4 and C = cx-0.8r fall in one column, so the second column is the one before.
        CellCase{"narrow",
                 100.0f,
                 100.0f,
                 2.2f,
                 -0.5f,
                 1.0f,
                 {Key(2, 3), Key(3, 3), Key(2, 2), Key(3, 2), Key(2, 3), Key(2, 2), Key(2, 3), Key(3, 3), Key(2, 3)}},
        // Near the origin the edges clamp to 0.
        CellCase{"origin",
                 1.0f,
                 1.0f,
                 0.0f,
                 -0.5f,
                 10.0f,
                 {Key(0, 0), Key(1, 0), Key(0, 1), Key(1, 1), Key(0, 0), Key(0, 1), Key(0, 0), Key(1, 0), Key(0, 0)}},
        CellCase{"sector2",
                 1000.0f,
                 600.0f,
                 1.0f,
                 -1.0f,
                 12.0f,
                 {Key(18, 31), Key(19, 31), Key(18, 32), Key(19, 32), Key(18, 31), Key(18, 32), Key(18, 31),
                  Key(19, 31), Key(18, 31)}},
        // Map block (31, 31) above pitch -0.6 takes the first row and column mirrored about the second.
        CellCase{"mirrored",
                 31 * 128 + 64.0f,
                 31 * 128 + 64.0f,
                 0.0f,
                 -0.5f,
                 10.0f,
                 {Key(127, 127), Key(126, 127), Key(127, 126), Key(126, 126), Key(125, 127), Key(125, 126),
                  Key(127, 125), Key(126, 125), Key(125, 125)}}),
    [](const ::testing::TestParamInfo<CellCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(CameraTest, FullTurnKeepsThePreviousRectangle) {
    Place(320.0f, 0.0f, 320.0f, 0.7f, -0.5f, 10.0f); // sector 1 writes the rectangle
    m_pCamera->UpdateView();
    const float afRect[4] = {m_pCamera->m_afViewRect[0], m_pCamera->m_afViewRect[1], m_pCamera->m_afViewRect[2],
                             m_pCamera->m_afViewRect[3]};
    // The stored order is x0, z0, x1, z1. The width is 4 plus 0.8 times the distance of 10.
    EXPECT_NEAR(afRect[2] - afRect[0], 4.0f + 8.0f, 1e-3f);
    // A sector is pi/8 wide, so a full turn has sectors 0 to 15 and this yaw falls just past the
    // last one. No sector's rectangle is written then, and moving the focus to 2000 makes it
    // visible that the old one is kept.
    m_pCamera->m_fYaw = 6.2831855f; // exactly a full turn: sector 16
    m_pFocus->m_afPosition[0] = 2000.0f;
    m_pCamera->UpdateView();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pCamera->m_afViewRect[i], afRect[i]);
    }
    // Shifting right by 5 divides by the cell width of 32. The last key is the one made of the
    // third row and column, which here equal the first.
    const int32_t nX0 = int32_t(afRect[0]) >> 5;
    const int32_t nZ0 = int32_t(afRect[1]) >> 5;
    EXPECT_EQ(g_aActiveCellKeys[8], Key(nZ0, nX0)) << "the cells come from the stored rectangle";
}

TEST_F(CameraTest, FacingParityBySector) {
    const struct {
        float fYaw;
        int32_t nParity;
    } aCases[] = {{0.1f, 1}, {0.5f, 0}, {0.9f, 0}, {1.3f, 1}, {1.7f, 1}, {2.1f, 0}, {2.9f, 1}, {6.1f, 1}};
    for (const auto& rCase : aCases) {
        Place(500.0f, 0.0f, 500.0f, rCase.fYaw, -0.5f, 10.0f);
        m_pCamera->UpdateView();
        EXPECT_EQ(m_pCamera->m_nFacingParity, rCase.nParity) << "yaw " << rCase.fYaw;
    }
}

// A shake lasts through 1000 ms and ends at 1001. The yaw is pushed to 1.3 beforehand, and the end
// is compared exactly, so the base angles must be copied back and not reached by undoing offsets,
// which would leave rounding errors.
TEST_F(CameraTest, ShakeEndsExactlyAtTheBasePosition) {
    m_pCamera->m_fBaseYaw = 1.0f;
    m_pCamera->m_fBasePitch = -0.5f;
    g_nGameTime = 10000;
    m_pCamera->StartMotion(2);
    m_pCamera->m_fYaw = 1.3f;
    g_nGameTime = 11000;
    m_pCamera->UpdateView();
    EXPECT_EQ(m_pCamera->m_nMotionKind, 2) << "still running at 1000 ms";
    g_nGameTime = 11001;
    m_pCamera->UpdateView();
    EXPECT_EQ(m_pCamera->m_dwMotionStartTime, 0u);
    EXPECT_EQ(m_pCamera->m_fYaw, 1.0f);
    EXPECT_EQ(m_pCamera->m_fPitch, -0.5f);

    // The sweep starts at 11001, the time at which the shake ended, so a motion can follow another
    // without a pause.
    m_pCamera->StartMotion(kCameraMotionSweep);
    g_nGameTime += 4999;
    m_pCamera->UpdateView();
    EXPECT_EQ(m_pCamera->m_nMotionKind, kCameraMotionSweep) << "the sweep ends after 5000 ms";
}

// The log sink below is a lambda that captures nothing, so the text it collects has to be in a
// global.
std::string g_strCameraLog;

// The end-to-end runs wait for the line of the opening sweep's end: it comes once, when the motion ends,
// and a shake's end writes none.
TEST_F(CameraTest, TheOpeningSweepsEndIsLoggedOnce) {
    g_strCameraLog.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strCameraLog.append(pText, uLength); });
    g_nGameTime = 10000;
    m_pCamera->StartMotion(2);
    g_nGameTime = 11001;
    m_pCamera->UpdateView();
    EXPECT_EQ(m_pCamera->m_dwMotionStartTime, 0u);
    EXPECT_TRUE(g_strCameraLog.empty()) << g_strCameraLog;

    m_pCamera->StartMotion(kCameraMotionSweep);
    g_nGameTime += 5000;
    m_pCamera->UpdateView();
    EXPECT_TRUE(g_strCameraLog.empty()) << "still sweeping at 5000 ms: " << g_strCameraLog;
    g_nGameTime += 1;
    m_pCamera->UpdateView();
    g_nGameTime += 1000;
    m_pCamera->UpdateView();
    // Taken out before the final checks, so that log lines of later tests do not land in this
    // string.
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(m_pCamera->m_nMotionKind, 0);
    EXPECT_EQ(g_strCameraLog, "Camera: the opening sweep ends\r\n");
}

// Adds a current scene with flat ground of adjustable height. The ground belongs to the fixture
// and the scene just points at it. TearDown clears the global scene pointer before the scene is
// destroyed.
class CameraViewTargetTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        m_pScene = std::make_unique<PlainScene>(30000);
        m_pScene->m_pGround = &m_ground;
        g_pCurrentScene = m_pScene.get();
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        CameraTest::TearDown();
    }
    // Far below any eye height used here, so the ground does not disturb a test that leaves it
    // alone.
    FlatGround m_ground{-10000.0f};
    std::unique_ptr<PlainScene> m_pScene;
};

// The target is the eye plus the unit direction, so the step between them has length 1. The ground
// at -50 stays under the eye and the distance must come through unchanged.
TEST_F(CameraViewTargetTest, TargetIsOneUnitAheadOfTheEye) {
    Place(100.0f, 0.0f, 100.0f, 0.5f, -0.6f, 8.0f);
    m_ground.m_fHeight = -50.0f;
    const plat::D3DXVECTOR3 vTarget = m_pCamera->GetViewTarget();
    const plat::D3DXVECTOR3 vEye(m_pCamera->m_afEye[0], m_pCamera->m_afEye[1], m_pCamera->m_afEye[2]);
    const plat::D3DXVECTOR3 vStep = vTarget - vEye;
    EXPECT_NEAR(std::sqrt(vStep.x * vStep.x + vStep.y * vStep.y + vStep.z * vStep.z), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 8.0f);
}

// Looking down, the shortened distance stays in m_fDistance, at its lower limit of 0.5. The
// correction is 0 because nothing is to be given back afterwards.
TEST_F(CameraViewTargetTest, GroundOverTheEyeLookingDownLeavesHalfAUnit) {
    Place(100.0f, 0.0f, 100.0f, 0.5f, -0.6f, 8.0f);
    m_ground.m_fHeight = 100.0f;
    m_pCamera->GetViewTarget();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 0.5f);
    EXPECT_EQ(m_pCamera->m_fDistanceCorrection, 0.0f);
}

TEST_F(CameraViewTargetTest, LookingUpTheDistanceComesBackAfterTheFrame) {
    Place(100.0f, 0.0f, 100.0f, 0.5f, 0.4f, 8.0f);
    // Eye height: -sin(0.4) x 8 + 3 - 2 = -2.115; the ground 1 unit above it.
    m_ground.m_fHeight = -1.1f;
    const plat::D3DXVECTOR3 vTarget = m_pCamera->GetViewTarget();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 8.0f);
    // The eye has to rise by 1.015 plus a clearance of 0.27. When looking up, a shorter distance
    // raises the eye by sin(pitch) per unit, so the pull is 1.285 / 0.389, about 3.3, and the eye
    // is placed with a distance of 4.7. The field itself must read 8 again afterwards.
    const float fPull = (-1.1f - (-std::sin(0.4f) * 8.0f + 1.0f) + 0.27f) / std::sin(0.4f);
    const float fEyeX = 100.0f - std::cos(0.4f) * std::cos(0.5f) * (8.0f - fPull) * 1.2f;
    EXPECT_NEAR(vTarget.x, fEyeX + std::cos(0.5f) * std::cos(0.4f), 1e-3f) << "the target uses the pulled-in eye";
}

// The pull is a division by the sine of the pitch, which is 0 here. The correction has to be
// skipped even with the ground far over the eye, or the target would stop being finite.
TEST_F(CameraViewTargetTest, LevelPitchSkipsTheCorrection) {
    Place(100.0f, 0.0f, 100.0f, 0.5f, 0.0f, 8.0f);
    m_ground.m_fHeight = 50.0f; // far over the eye
    const plat::D3DXVECTOR3 vTarget = m_pCamera->GetViewTarget();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 8.0f);
    EXPECT_TRUE(std::isfinite(vTarget.x) && std::isfinite(vTarget.y) && std::isfinite(vTarget.z));
    EXPECT_EQ(m_pCamera->m_fDistanceCorrection, 0.0f);
}

TEST_F(CameraViewTargetTest, OwnCharacterSetsHeightOffsetAndWaterFlag) {
    KXHuman human;
    m_pScene->m_pMyHuman = &human;
    m_ground.m_bSea = true;
    m_ground.m_fWaterHeight = -5.0f;
    const struct {
        uint8_t byMounted;
        // Kinds 15 and 27 lower the camera on foot, but being mounted comes first: kind 15 gives
        // -0.2 on foot and 1.0 when mounted.
        int32_t nModelKind;
        float fOffset;
    } aCases[] = {{0, 3, 0.4f}, {0, 15, -0.2f}, {0, 27, -0.2f}, {1, 15, 1.0f}};
    for (const auto& rCase : aCases) {
        human.m_bMounted = rCase.byMounted;
        human.m_nModelType = rCase.nModelKind;
        m_pCamera->UpdateView();
        EXPECT_FLOAT_EQ(m_pCamera->m_fHeightOffset, rCase.fOffset) << "kind " << rCase.nModelKind;
    }
    EXPECT_EQ(m_pCamera->m_nWaterFlag, 1);
    // The character is a local of this test and the scene lives until TearDown, so the pointer is
    // cleared before the object goes.
    m_pScene->m_pMyHuman = nullptr;
}

// Without ground the height query returns the marker kNoTerrainHeight. It must not be taken for a
// real height, or the eye would be corrected against it.
TEST_F(CameraViewTargetTest, SceneWithoutTilesHasNoGroundUnderTheEye) {
    m_pScene->m_pGround = nullptr;
    Place(100.0f, 0.0f, 100.0f, 0.5f, -0.6f, 8.0f);
    m_pCamera->GetViewTarget();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 8.0f) << "no loaded tile: nothing pulls the eye in";
    EXPECT_EQ(m_pScene->GetTerrainHeight(100.0f, 100.0f), kNoTerrainHeight);
}

// IsPointOnScreen through identity view and projection: projected x, y are the world x, y.
class PointOnScreenTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        // The global device pointer and the two scales are saved before the device is made and put
        // back after it is destroyed, so nothing its constructor or destructor does to them
        // reaches the next test.
        m_pSavedDevice = g_pRenderDevice;
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
        m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
        // Below -pi/8, so that IsPointOnScreen really projects the point; at a shallower pitch it
        // accepts everything and the table would prove nothing.
        m_pManager->GetCamera()->m_fPitch = -1.0f;
    }
    void TearDown() override {
        m_pDevice.reset();
        g_pRenderDevice = m_pSavedDevice;
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        ObjectManagerTest::TearDown();
    }
    RenderDevice* m_pSavedDevice = nullptr;
    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
    std::unique_ptr<RenderDevice> m_pDevice;
};

struct ScreenCase {
    float fX, fHeight, fZ, fRadius;
    uint32_t uOffsetX;
    bool bOnScreen;
};

class PointOnScreen : public PointOnScreenTest, public ::testing::WithParamInterface<ScreenCase> {};

// On the 800 x 600 device, x maps to (x + 1) / 2 * 800 and y to (1 - y) / 2 * 600, and a point
// counts as visible up to 30 pixels outside. The view margin is taken off the width before the
// mapping.
TEST_P(PointOnScreen, ProjectsWithAThirtyPixelMargin) {
    const ScreenCase& rCase = GetParam();
    m_pDevice->m_nViewRightMargin = rCase.uOffsetX;
    EXPECT_EQ(IsPointOnScreen(rCase.fX, rCase.fHeight, rCase.fZ, rCase.fRadius), rCase.bOnScreen);
}

INSTANTIATE_TEST_SUITE_P(
    FixedMatrices, PointOnScreen,
    ::testing::Values(ScreenCase{0.0f, 0.0f, 0.5f, 0.0f, 0, true},     // the centre
                      ScreenCase{5.0f, 0.0f, 0.5f, 0.0f, 0, false},    // far right
                      ScreenCase{5.0f, 0.0f, 0.5f, 4.5f, 0, true},     // a point moved by the radius shows
                      ScreenCase{-1.07f, 0.0f, 0.5f, 0.0f, 0, true},   // x -28: inside the margin
                      ScreenCase{-1.08f, 0.0f, 0.5f, 0.0f, 0, false},  // x -32
                      ScreenCase{1.07f, 0.0f, 0.5f, 0.0f, 0, true},    // x 828 < 830
                      ScreenCase{1.085f, 0.0f, 0.5f, 0.0f, 0, false},  // x 834
                      ScreenCase{1.085f, 0.0f, 0.5f, 0.0f, 100, true}, // over 700 pixels: x 729 < 730
                      ScreenCase{0.0f, 1.09f, 0.5f, 0.0f, 0, true},    // y -27
                      ScreenCase{0.0f, 0.0f, 1.0f, 0.0f, 0, false},    // depth 1 is beyond the far plane
                      ScreenCase{0.0f, 0.0f, -0.01f, 0.0f, 0, true}, ScreenCase{0.0f, 0.0f, -0.02f, 0.0f, 0, false}));

// The first check, at the fixture's pitch of -1.0, shows that the point would be rejected by
// projection. After the change to -pi/8 the same point passes, and so does one a million units to
// the side.
TEST_F(PointOnScreenTest, ShallowPitchShowsEverything) {
    EXPECT_FALSE(IsPointOnScreen(0.0f, 0.0f, -5.0f, 0.0f)) << "behind the camera";
    m_pManager->GetCamera()->m_fPitch = -0.3926991f;
    EXPECT_TRUE(IsPointOnScreen(0.0f, 0.0f, -5.0f, 0.0f)) << "pitch -pi/8 or above";
    EXPECT_TRUE(IsPointOnScreen(1.0e6f, 0.0f, 0.5f, 0.0f));
}

// The edges (2, 0, 0) and (0, 0, 3) have the cross product (0, -6, 0), which scales to -1 in y;
// swapping the last two corners would turn it upward. Three points on one line give a zero
// product, and the length of 0 must not be divided by.
TEST(ViewHelpers, CrossProductAndUnitNormal) {
    const plat::D3DXVECTOR3 vCross = CrossProduct({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(vCross, plat::D3DXVECTOR3(0, 0, 1));
    const plat::D3DXVECTOR3 vNormal = TriangleNormal({0, 0, 0}, {2, 0, 0}, {0, 0, 3});
    EXPECT_NEAR(vNormal.y, -1.0f, 1e-6f);
    EXPECT_NEAR(vNormal.x * vNormal.x + vNormal.z * vNormal.z, 0.0f, 1e-12f);
    const plat::D3DXVECTOR3 vFlat = TriangleNormal({1, 1, 1}, {2, 2, 2}, {3, 3, 3});
    EXPECT_EQ(vFlat, plat::D3DXVECTOR3(0, 0, 0)) << "a degenerate triangle gives no NaN";
}

} // namespace
