// Character placement: the body and mount models set forward by half the model width along the facing,
// their angles, characters stood on the cells of a height grid, the turn start, the move speed from the
// score and the field-cell test.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/kx_human_motion.h"
#include "test_human_motion_fixture.h"

namespace {

using namespace qeltest;

constexpr float kPi = 3.1415927f;

// The defaults describe an unscaled character of class 1 on foot at yaw 0, so a row names just
// what differs. nMountType uses -1 for "no mount" because 0 is itself a type.
struct PlaceCase {
    const char* szName;
    int32_t nType;
    int32_t nClass = 1;
    float fScale = 1.0f;
    float fYaw = 0.0f;
    int32_t nMountType = -1;
    // Expected offset of the model that stands on the ground (the mount while riding).
    float fDx = 0.0f;
    float fDz = 0.0f;
};

class Placement : public HumanMotionTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, SetsTheModelForwardByHalfItsWidth) {
    const PlaceCase& c = GetParam();
    KXHuman* p = MakeHuman(c.nType, c.nClass);
    // The scale has to be set before the position is applied, since it multiplies the offset: type
    // 7 is 1.0 wide, so at scale 2 half the width is 1.0, and yaw kPi turns that into -1.0 along
    // x.
    p->m_fScale = c.fScale;
    if (c.nMountType >= 0) {
        Mount(p, c.nMountType, 1.0f);
    }
    // The yaw goes in before the position because the offset follows the facing. The rows fit x +
    // half * cos(yaw) and z - half * sin(yaw): at kPi / 2 a half width of 0.2 ends up as -0.2 on
    // z.
    p->ApplyAngle(0.0f, c.fYaw, 0.0f);
    p->ApplyPosition(10.0f, 2.5f, 20.0f);
    // The character's own coordinates stay exactly as passed in; the forward shift shows up in the
    // model position alone.
    EXPECT_FLOAT_EQ(p->m_fX, 10.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 2.5f);
    EXPECT_FLOAT_EQ(p->m_fZ, 20.0f);
    const SkinnedModel* pGround = c.nMountType >= 0 ? p->m_pMountModel : p->m_pModel;
    // A tolerance is used because the sine and cosine of a float kPi are not exactly 0 or 1, and
    // at coordinates near 20 neighbouring floats are already about 2e-6 apart.
    EXPECT_NEAR(pGround->m_vPosition.x, 10.0f + c.fDx, 1e-5f);
    EXPECT_NEAR(pGround->m_vPosition.y, 2.5f, 1e-5f);
    EXPECT_NEAR(pGround->m_vPosition.z, 20.0f + c.fDz, 1e-5f);
    if (c.nMountType >= 0) {
        // The rider sits at the mount's origin.
        EXPECT_FLOAT_EQ(p->m_pModel->m_vPosition.x, 0.0f);
        EXPECT_FLOAT_EQ(p->m_pModel->m_vPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(p->m_pModel->m_vPosition.z, 0.0f);
    }
}

// Widths of the size table: type 0 0.4, type 7 1.0, type 31 1.8, type 60 and above 0.
const PlaceCase kPlaceCases[] = {
    {.szName = "facing_east", .nType = 0, .fDx = 0.2f},
    {.szName = "facing_north_moves_against_z", .nType = 0, .fYaw = kPi / 2.0f, .fDz = -0.2f},
    {.szName = "scaled", .nType = 7, .fScale = 2.0f, .fYaw = kPi, .fDx = -1.0f},
    {.szName = "class_44_stands_half_a_unit_aside", .nType = 44, .nClass = 44, .fDx = 0.2f + 0.5f},
    {.szName = "zero_width_type", .nType = 60},
    {.szName = "rider_uses_the_mount_width", .nType = 0, .fYaw = 0.0f, .nMountType = 31, .fDx = 0.9f},
    {.szName = "class_44_rider_has_no_extra_offset", .nType = 0, .nClass = 44, .nMountType = 7, .fDx = 0.5f},
};

// szName becomes part of the test name, so it must be unique and hold nothing but letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Placement, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.szName); });

// The same call is made twice on one character, before and after mounting, to show which model
// receives the angles.
TEST_F(HumanMotionTest, AnglesGoToTheBodyOnFootAndToTheMountWhileRiding) {
    KXHuman* p = MakeHuman(0, 1);
    p->ApplyAngle(0.1f, 1.0f, 0.2f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 1.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vAngles.x, 0.1f);
    // The model's yaw has the opposite sign to the character's: m_fYaw is 1, the body gets -1.
    EXPECT_FLOAT_EQ(p->m_pModel->m_vAngles.y, -1.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vAngles.z, 0.2f);
    Mount(p, 60, 1.0f);
    p->ApplyAngle(0.1f, 1.0f, 0.2f);
    // The mount gets the negated yaw plus a full turn, 2 * kPi - 1 or about 5.283, which is the
    // same heading as -1 but a different number to compare with.
    EXPECT_FLOAT_EQ(p->m_pMountModel->m_vAngles.y, 2.0f * kPi - 1.0f);
    EXPECT_FLOAT_EQ(p->m_pMountModel->m_vAngles.x, 0.1f);
    // The 0.1 and -1 written on foot must be gone by now. The rider hangs on the mount, so angles
    // left on the body would be added to the mount's.
    EXPECT_FLOAT_EQ(p->m_pModel->m_vAngles.x, 0.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vAngles.y, 0.0f);
}

TEST_F(HumanMotionTest, ARemovedCharacterIsNotMoved) {
    KXHuman* p = MakeHuman(0, 1);
    // Any nonzero remove time will do. The four calls below then have to leave the zeros of a
    // newly made character, which is why every value they pass for x, z or yaw is nonzero where a
    // check reads it.
    p->m_dwRemoveTime = 5;
    p->ApplyPosition(10.0f, 1.0f, 10.0f);
    p->ApplyAngle(0.0f, 1.0f, 0.0f);
    p->SetPosition(10.0f, 1.0f, 10.0f);
    p->StartTurn(2.0f);
    EXPECT_FLOAT_EQ(p->m_fX, 0.0f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 0.0f);
    EXPECT_FLOAT_EQ(p->m_fTargetYaw, 0.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vPosition.x, 0.0f);
}

// A scene whose cell-height grid is a ramp: the cell (x, z) is x + z tenths high, 127 blocked at (5, 5).
class RampScene : public EffectTestScene {
public:
    RampScene() : EffectTestScene(kSceneKindField) {}
    int32_t GetCellHeight(float fX, float fZ) const override {
        // The cast drops the fraction, so a cell centre such as 3.5 gives cell 3.
        const int nX = static_cast<int>(fX);
        const int nZ = static_cast<int>(fZ);
        // Cell (3, 7) returns 10, while (5, 5) returns 127 in place of the 10 its sum would give.
        return nX == 5 && nZ == 5 ? 127 : nX + nZ;
    }
};

struct CellCase {
    int nCellX;
    int nCellZ;
};

class CellPlacement : public HumanMotionTest, public testing::WithParamInterface<CellCase> {};

TEST_P(CellPlacement, StandsOnTheCellCentreAtItsHeight) {
    const CellCase& c = GetParam();
    // The fixture's scene is dropped before the ramp replaces it. m_pScene and g_pCurrentScene
    // must both point to the new scene, and the character is made only after that, so nothing here
    // works with the old one.
    DropScene();
    auto* pScene = new RampScene();
    m_pScene = pScene;
    g_pCurrentScene = pScene;
    KXHuman* p = MakeHuman(0, 1);
    const float fX = float(c.nCellX) + 0.5f;
    const float fZ = float(c.nCellZ) + 0.5f;
    // Heights are tenths of a unit: (3, 7) gives 1.0, the blocked (5, 5) gives 12.7, and (200, 31)
    // gives 23.1, a raw 231 that fits because the return type is int32_t.
    const float fHeight = float(pScene->GetCellHeight(fX, fZ)) * 0.1f;
    p->SetPosition(fX, fHeight, fZ);
    EXPECT_FLOAT_EQ(p->m_fHeight, fHeight);
    EXPECT_FLOAT_EQ(p->m_fTargetHeight, fHeight);
    // The cell is the position without its fraction, so 200.5 becomes 200. The last sent target is
    // set to the same cell.
    EXPECT_EQ(p->m_Cell.m_nX, c.nCellX);
    EXPECT_EQ(p->m_Cell.m_nZ, c.nCellZ);
    EXPECT_EQ(p->m_LastSentTarget.m_nX, c.nCellX);
    EXPECT_EQ(p->m_LastSentTarget.m_nZ, c.nCellZ);
    // Placing a character also ends its walk: the segment starts and ends on the new spot, its
    // vector is zero and every route point is overwritten, so no old waypoint can pull the
    // character away.
    EXPECT_FLOAT_EQ(p->m_vSegmentStart.m_fX, fX);
    EXPECT_FLOAT_EQ(p->m_vSegmentTarget.m_fZ, fZ);
    EXPECT_FLOAT_EQ(p->m_vSegmentVector.m_fX, 0.0f);
    EXPECT_FLOAT_EQ(p->m_vSegmentVector.m_fZ, 0.0f);
    for (const auto& rPoint : p->m_avRoute) {
        EXPECT_FLOAT_EQ(rPoint.m_fX, fX);
        EXPECT_FLOAT_EQ(rPoint.m_fZ, fZ);
    }
    // Type 0 is 0.4 wide and the yaw is still 0, hence the 0.2 along x.
    EXPECT_NEAR(p->m_pModel->m_vPosition.x, fX + 0.2f, 1e-5f);
    EXPECT_NEAR(p->m_pModel->m_vPosition.y, fHeight, 1e-5f);
}

// The cells are the origin, an ordinary one, the blocked one and one far out; the blocked cell
// shows that SetPosition places a character there without refusing.
INSTANTIATE_TEST_SUITE_P(Cells, CellPlacement,
                         testing::Values(CellCase{0, 0}, CellCase{3, 7}, CellCase{5, 5}, CellCase{200, 31}));

TEST_F(HumanMotionTest, SetAngleEndsAnyTurnAndTurnsClass44Around) {
    KXHuman* p = MakeHuman(0, 1);
    // A different target is planted first, as if a turn were under way, so that the check on
    // m_fTargetYaw proves SetAngle overwrote it.
    p->m_fTargetYaw = 3.0f;
    p->SetAngle(0.0f, 1.25f, 0.0f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 1.25f);
    EXPECT_FLOAT_EQ(p->m_fTargetYaw, 1.25f);
    EXPECT_FLOAT_EQ(p->m_fTurnFromYaw, 1.25f);
    KXHuman* pTurned = MakeHuman(44, 44);
    pTurned->SetAngle(0.0f, 1.25f, 0.0f);
    // Class 44 ignores the requested 1.25 and takes kPi as both its yaw and its target.
    EXPECT_FLOAT_EQ(pTurned->m_fYaw, kPi);
    EXPECT_FLOAT_EQ(pTurned->m_fTargetYaw, kPi);
}

// Unlike SetAngle, StartTurn sets the target to 2.0 and records the present yaw of 0.5 as the
// start, leaving the two apart for the turn to cover. Class 44 gets kPi as its target here as
// well.
TEST_F(HumanMotionTest, StartTurnKeepsTheCurrentYawAsItsStart) {
    KXHuman* p = MakeHuman(0, 1);
    p->ApplyAngle(0.0f, 0.5f, 0.0f);
    p->StartTurn(2.0f);
    EXPECT_FLOAT_EQ(p->m_fTargetYaw, 2.0f);
    EXPECT_FLOAT_EQ(p->m_fTurnFromYaw, 0.5f);
    KXHuman* pTurned = MakeHuman(44, 44);
    pTurned->StartTurn(2.0f);
    EXPECT_FLOAT_EQ(pTurned->m_fTargetYaw, kPi);
}

// fSpeed is the result after decoding: 0xF3 has the low bits 3 and gives 3.0, while 0x08 has bit 3
// set and gives 7.0.
struct SpeedCase {
    uint8_t byCode;
    float fSpeed;
};

class MoveSpeed : public HumanMotionTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeed, ComesFromTheScoreAndReachesTheOwnMoves) {
    const SpeedCase& c = GetParam();
    KXHuman* pOther = MakeHuman(0, 1);
    KXHuman* pOwn = MakeHuman(0, 1);
    m_pScene->m_pMyHuman = pOwn;
    // -1 cannot come from any of the codes, so it shows whether g_nOwnMoveSpeed was written. The
    // other character is updated first and must leave it alone; the own one must replace it.
    g_nOwnMoveSpeed = -1;
    pOther->m_Score.m_bySpeed = c.byCode;
    pOther->UpdateMoveSpeed(0);
    EXPECT_FLOAT_EQ(pOther->m_fMoveSpeed, c.fSpeed);
    EXPECT_EQ(g_nOwnMoveSpeed, -1);
    pOwn->m_Score.m_bySpeed = c.byCode;
    pOwn->UpdateMoveSpeed(0);
    EXPECT_EQ(g_nOwnMoveSpeed, static_cast<int32_t>(c.fSpeed));
    // The scene lets go of the own character before the fixture tears down.
    m_pScene->m_pMyHuman = nullptr;
}

// Low four bits: 0 counts as 1, codes with bit 3 set as 7; the high bits are not speed.
INSTANTIATE_TEST_SUITE_P(Codes, MoveSpeed,
                         testing::Values(SpeedCase{0x00, 1.0f}, SpeedCase{0x01, 1.0f}, SpeedCase{0x04, 4.0f},
                                         SpeedCase{0x07, 7.0f}, SpeedCase{0x08, 7.0f}, SpeedCase{0x0F, 7.0f},
                                         SpeedCase{0xF3, 3.0f}));

// fX and fZ are in units of which 128 make one cell: 130 / 128 is 1.02 and 257 / 128 is 2.01,
// which is cell (1, 2).
struct FieldCellCase {
    float fX, fZ;
    int32_t nCellX, nCellZ;
    bool bInside;
};

class FieldCell : public testing::TestWithParam<FieldCellCase> {};

// Truncation goes toward zero, so -1 / 128 is about -0.008 and still counts as cell 0, where
// rounding down would give -1. The edges are 127.9, still cell 0, and 128.0, already cell 1.
TEST_P(FieldCell, TruncatesTheTileCoordinates) {
    const FieldCellCase& c = GetParam();
    EXPECT_EQ(IsInFieldCell(c.fX, c.fZ, c.nCellX, c.nCellZ), c.bInside);
    // The free function and the member must agree. IsOnTile works on its arguments, so a character
    // built without a scene is enough.
    KXHuman h(nullptr);
    EXPECT_EQ(h.IsOnTile(c.fX, c.fZ, c.nCellX, c.nCellZ), c.bInside);
}

INSTANTIATE_TEST_SUITE_P(Points, FieldCell,
                         testing::Values(FieldCellCase{130.0f, 257.0f, 1, 2, true},
                                         FieldCellCase{127.9f, 257.0f, 1, 2, false},
                                         FieldCellCase{128.0f, 256.0f, 1, 2, true},
                                         FieldCellCase{-1.0f, 0.0f, 0, 0, true},
                                         FieldCellCase{255.99f, 383.99f, 1, 2, true}));

} // namespace
