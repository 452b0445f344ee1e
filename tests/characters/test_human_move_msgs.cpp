// The movement messages: walks that take or re-plan routes, slides, and jumps with their effects, the
// teleport cost, the camera's far rows and what the own character's jump changes in the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"
#include "characters/kx_human_dispatch.h"
#include "characters/kx_human_move_msgs.h"
#include "core/camera.h"
#include "effects/effect_fixture.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_small.h"
#include "effects/skill_aura.h"
#include "effects/skill_judgement.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "test_human_dispatch_builders.h"

namespace {

using humanmsg::Move;
using humanmsg::MoveArgs;

// The moves under test work on global tables, so the fixture saves the cell grid origin, the
// attribute map and the teleport skill's entry, and puts them back afterwards. One character hangs
// under the scene's object group, and the tests drive it through its packet handler alone.
class HumanMoveMsgsTest : public qeltest::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        // With the origin at zero, a cell number in a message is also the world position: cell 100
        // has its centre at 100.5.
        g_nCellGridOriginX = 0;
        g_nCellGridOriginY = 0;
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
        m_SavedSkill = g_aSkillDefs[kTeleportSkill];
        m_pHuman = new KXHuman(m_pScene);
        // The id must equal the one Send writes into the message.
        m_pHuman->m_nValue = kId;
        m_pScene->m_pObjectGroup->AddChild(m_pHuman);
        StandAt(100, 100);
        // 7000 is the stamp the tests look for in m_dwRouteStart. It differs from the untouched 0,
        // so a route that was really started can be told from one that was not.
        SetClock(7000);
    }
    // The globals go back before the base fixture ends, so no later test sees a changed skill
    // cost, map or origin.
    void TearDown() override {
        g_aSkillDefs[kTeleportSkill] = m_SavedSkill;
        std::copy(m_vSavedAttributes.begin(), m_vSavedAttributes.end(), g_aAttributeMap);
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        EffectTest::TearDown();
    }
    // The character standing still at the cell: every route point its centre.
    void StandAt(int nX, int nY) {
        // Route, step, fraction and position have to agree. A leftover step or fraction would make
        // the handler take another cell as the current one, and the walk tests turn on that cell.
        std::fill(std::begin(m_pHuman->m_avRoute), std::end(m_pHuman->m_avRoute),
                  HumanPoint2{float(nX) + 0.5f, float(nY) + 0.5f});
        NoteRouteEnd(*m_pHuman);
        m_pHuman->m_nRouteStep = 0;
        m_pHuman->m_fStepFraction = 0.0f;
        m_pHuman->m_fX = float(nX) + 0.5f;
        m_pHuman->m_fZ = float(nY) + 0.5f;
    }
    // Builds the message and hands it to the character as if it had arrived, returning the
    // handler's result. The id is overwritten here, so tests leave it out; other fields they leave
    // out keep the defaults of MoveArgs.
    int Send(MoveArgs a) {
        a.wId = kId;
        std::vector<uint8_t> v = Move(a);
        return m_pHuman->OnPacketEvent(a.wType, v.data());
    }
    // Being the own character is just this scene pointer. Without the call the character counts as
    // somebody else's, and several moves end differently.
    void MakeOwn() { m_pScene->m_pMyHuman = m_pHuman; }
    // Collects the direct children of the effect layer that are a T, in sibling order, which puts
    // the newest first. Types derived from T match as well, and no match gives an empty list.
    template <class T> std::vector<T*> EffectsOf() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* q = dynamic_cast<T*>(p)) {
                v.push_back(q);
            }
        }
        return v;
    }
    static void ExpectPoint(const HumanPoint2& p, float fX, float fZ) {
        EXPECT_FLOAT_EQ(p.m_fX, fX);
        EXPECT_FLOAT_EQ(p.m_fZ, fZ);
    }

    static constexpr uint16_t kId = 42;
    KXHuman* m_pHuman = nullptr;

private:
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
    std::vector<uint8_t> m_vSavedAttributes;
    SkillDef m_SavedSkill{};
};

// Each digit is one step to a neighbouring cell: 6 adds one to x, 8 adds one to z and 9 adds one
// to both. From (100, 100) the text 6698 passes (101, 100), (102, 100) and (103, 101) and ends at
// (103, 102).
TEST_F(HumanMoveMsgsTest, WalkFromTheCurrentCellTakesTheServersDigits) {
    EXPECT_EQ(Send({.nStartX = 100, .nStartY = 100, .nSpeed = 3, .szRoute = "6698", .wDestX = 103, .wDestY = 102}), 1);
    EXPECT_STREQ(m_pHuman->m_szRouteDigits, "6698");
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, 103);
    EXPECT_EQ(m_pHuman->m_Cell.m_nZ, 102);
    EXPECT_EQ(m_pHuman->m_bSliding, 0);
    // The length is the number of digits plus two, here 4 + 2. The points after the last step
    // repeat the destination, which is why point 47 equals point 4.
    EXPECT_EQ(m_pHuman->m_nRouteLength, 6);
    ExpectPoint(m_pHuman->m_avRoute[0], 100.5f, 100.5f);
    ExpectPoint(m_pHuman->m_avRoute[1], 101.5f, 100.5f);
    ExpectPoint(m_pHuman->m_avRoute[3], 103.5f, 101.5f);
    ExpectPoint(m_pHuman->m_avRoute[4], 103.5f, 102.5f);
    ExpectPoint(m_pHuman->m_avRoute[47], 103.5f, 102.5f);
    EXPECT_FLOAT_EQ(m_pHuman->m_fMoveSpeed, 3.0f);
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 7000u);
    EXPECT_EQ(m_pHuman->m_bKeepMotionOnMove, 0);
    EXPECT_EQ(m_pHuman->m_bDirectMove, 0);
}

// The character is 0.75 of the way from point 1 (x 101.5) to point 2 (x 102.5), so its current
// cell is 102. That matches the message's start, and the server's digit is taken as it stands.
// Counting point 1 would leave the start one cell off and bring in a client plan.
TEST_F(HumanMoveMsgsTest, CellUnderWayCountsTheNextPointPastHalfAStep) {
    for (int i = 0; i < kHumanRoutePoints; ++i) {
        m_pHuman->m_avRoute[i] = HumanPoint2{100.5f + float(std::min(i, 3)), 100.5f};
    }
    m_pHuman->m_nRouteStep = 1;
    m_pHuman->m_fStepFraction = 0.75f;
    Send({.nStartX = 102, .nStartY = 100, .szRoute = "8", .wDestX = 102, .wDestY = 101});
    EXPECT_STREQ(m_pHuman->m_szRouteDigits, "8");
    ExpectPoint(m_pHuman->m_avRoute[0], 102.5f, 100.5f);
}

struct WalkStartCase {
    int nStartOffset;      // message start = current cell + (offset, 0)
    float fExpectedFirstX; // route point 0
};

// One cell off: the client plans from where it shows the character; 34 cells off: from the server's start.
const WalkStartCase kWalkStartCases[] = {{1, 100.5f}, {-1, 100.5f}, {34, 134.5f}, {-34, 66.5f}};

class HumanWalkStartTest : public HumanMoveMsgsTest, public ::testing::WithParamInterface<WalkStartCase> {};

// The destination is two cells right of the message's start. For offset 1 the start is 101 and the
// destination 103, yet the route begins at 100.5, where the character is shown. For offset -34 it
// begins at the server's start, 66.5, and ends at 68.5.
TEST_P(HumanWalkStartTest, StartOffTheCurrentCellPlansAClientRoute) {
    const WalkStartCase& c = GetParam();
    const int nStart = 100 + c.nStartOffset;
    const int nDest = nStart + 2;
    Send({.nStartX = int16_t(nStart), .nStartY = 100, .szRoute = "66", .wDestX = uint16_t(nDest), .wDestY = 100});
    ExpectPoint(m_pHuman->m_avRoute[0], c.fExpectedFirstX, 100.5f);
    // The client's plan (at most 12 steps) reaches the destination: the route ends there.
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, nDest);
    ExpectPoint(m_pHuman->m_avRoute[47], float(nDest) + 0.5f, 100.5f);
    EXPECT_LE(std::strlen(m_pHuman->m_szRouteDigits), 12u);
    // From cell 100 the near destinations are three cells or one cell away, so two steps of 6
    // cannot be the plan. In the far cases the plan covers exactly the server's two cells and may
    // equal its digits, so nothing is asked of them.
    if (std::abs(c.nStartOffset) == 1) {
        EXPECT_STRNE(m_pHuman->m_szRouteDigits, "66");
    }
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 7000u);
}

INSTANTIATE_TEST_SUITE_P(Starts, HumanWalkStartTest, ::testing::ValuesIn(kWalkStartCases));

TEST_F(HumanMoveMsgsTest, PlanThatFallsShortForAnotherCharacterStartsAtTheServersStart) {
    // 33 cells off: the client's own plan of 12 steps cannot reach; the server's start can.
    Send({.nStartX = 133, .nStartY = 100, .szRoute = "66", .wDestX = 135, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, 135);
    ExpectPoint(m_pHuman->m_avRoute[47], 135.5f, 100.5f);
}

// The own character does not fall back to the server's start as others do. The destination cell
// keeps its -1 and the route still ends where the character stands, but the start time is stamped
// all the same.
TEST_F(HumanMoveMsgsTest, PlanThatFallsShortForTheOwnCharacterLeavesTheRoute) {
    MakeOwn();
    Send({.nStartX = 133, .nStartY = 100, .szRoute = "66", .wDestX = 135, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, -1);
    ExpectPoint(m_pHuman->m_avRoute[47], 100.5f, 100.5f);
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 7000u);
}

TEST_F(HumanMoveMsgsTest, UnreachableDestinationChangesNothing) {
    // Closing the eight neighbours leaves no first step out of (100, 100). Heights are indexed by
    // z first, then x.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dz != 0) {
                m_pScene->m_aCellHeights[100 + dz][100 + dx] = kClosedCellHeight;
            }
        }
    }
    // 55 is neither the initial 0 nor the clock's 7000, so it shows that the stamp was not written
    // at all.
    m_pHuman->m_dwRouteStart = 55;
    // The start is one cell off on purpose: a start on the current cell would take the server's
    // digits without planning. The message still counts as handled and returns 1.
    EXPECT_EQ(Send({.nStartX = 101, .nStartY = 100, .szRoute = "6", .wDestX = 102, .wDestY = 100}), 1);
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 55u);
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, -1);
    EXPECT_STREQ(m_pHuman->m_szRouteDigits, "");
}

// The field scene's own move targets are checked on the started field (tests/field/test_field_own_moves.cpp).
TEST_F(HumanMoveMsgsTest, EmptyRouteIsADirectMoveThatTheClientPlans) {
    MakeOwn();
    Send({.nStartX = 100, .nStartY = 100, .szRoute = "", .wDestX = 104, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_bDirectMove, 1);
    // Planned by the client, as the start is not taken as it stands.
    ExpectPoint(m_pHuman->m_avRoute[47], 104.5f, 100.5f);
}

struct SpeedCase {
    int32_t nSpeed;
    float fExpected;
};
const SpeedCase kSpeedCases[] = {{0, 1.0f}, {-5, 1.0f}, {1, 1.0f}, {7, 7.0f}};

class HumanWalkSpeedTest : public HumanMoveMsgsTest, public ::testing::WithParamInterface<SpeedCase> {};

// The speed in the message is signed, so 0 and -5 are both raised to 1, while 7 passes unchanged.
TEST_P(HumanWalkSpeedTest, SpeedBelowOneIsOne) {
    Send({.nStartX = 100, .nStartY = 100, .nSpeed = GetParam().nSpeed, .szRoute = "6", .wDestX = 101, .wDestY = 100});
    EXPECT_FLOAT_EQ(m_pHuman->m_fMoveSpeed, GetParam().fExpected);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HumanWalkSpeedTest, ::testing::ValuesIn(kSpeedCases));

// The digits are taken as in a plain walk; the difference is the flag, which a plain walk leaves
// at 0.
TEST_F(HumanMoveMsgsTest, KindTwoKeepsTheMotionAndOtherwiseWalks) {
    Send({.nStartX = 100, .nStartY = 100, .nKind = 2, .szRoute = "66", .wDestX = 102, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_bKeepMotionOnMove, 1);
    EXPECT_STREQ(m_pHuman->m_szRouteDigits, "66");
}

TEST_F(HumanMoveMsgsTest, RouteTextWithoutEndIsCutAt23) {
    const char* szFull = "666666666666666666666669"; // 24 digits, no NUL in the message
    // The 23 sixes lead from x 100 to 123, the destination given here. If the last digit, a 9,
    // were used, the route would end one cell further in both x and z.
    Send({.nStartX = 100, .nStartY = 100, .szRoute = szFull, .wDestX = 123, .wDestY = 100});
    EXPECT_EQ(std::strlen(m_pHuman->m_szRouteDigits), 23u);
    EXPECT_EQ(m_pHuman->m_szRouteDigits[23], '\0');
    EXPECT_EQ(m_pHuman->m_nRouteLength, 25);
    ExpectPoint(m_pHuman->m_avRoute[47], 123.5f, 100.5f);
}

// The order matters. The walk comes first because the slide writes route data too, and the jump
// comes last because it brings the character back to life.
TEST_F(HumanMoveMsgsTest, DeadCharacterIgnoresWalksButSlidesAndJumps) {
    m_pHuman->m_bDead = 1;
    m_pHuman->m_bUntargetable = 1;
    Send({.nStartX = 100, .nStartY = 100, .szRoute = "66", .wDestX = 102, .wDestY = 100});
    EXPECT_STREQ(m_pHuman->m_szRouteDigits, "");
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 0u);
    Send({.nKind = 7, .wDestX = 105, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_bSliding, 1);
    EXPECT_EQ(m_pHuman->m_bDead, 1);
    Send({.nKind = 1, .wDestX = 110, .wDestY = 100});
    EXPECT_EQ(m_pHuman->m_bDead, 0);
    EXPECT_FLOAT_EQ(m_pHuman->m_fX, 110.5f);
}

TEST_F(HumanMoveMsgsTest, SlideGlidesFromWhereItStands) {
    // The position is off the route on purpose. The route says cell (100, 100), so a slide start
    // of z 101 shows that it comes from the position, with its fraction cut off.
    m_pHuman->m_fX = 100.7f;
    m_pHuman->m_fZ = 101.2f;
    EXPECT_EQ(Send({.nKind = 7, .wDestX = 106, .wDestY = 103}), 1);
    EXPECT_EQ(m_pHuman->m_bSliding, 1);
    EXPECT_EQ(m_pHuman->m_SlideFrom.m_nX, 100);
    EXPECT_EQ(m_pHuman->m_SlideFrom.m_nZ, 101);
    EXPECT_EQ(m_pHuman->m_Cell.m_nX, 106);
    EXPECT_EQ(m_pHuman->m_Cell.m_nZ, 103);
    // A slide has no steps between: the whole route is the destination at once, and the starting
    // cell is kept apart in m_SlideFrom.
    for (const HumanPoint2& p : m_pHuman->m_avRoute) {
        ExpectPoint(p, 106.5f, 103.5f);
    }
    EXPECT_EQ(m_pHuman->m_dwRouteStart, 7000u);
    // Only the own character's slide records its target; for another character the field stays 0.
    EXPECT_EQ(m_pHuman->m_LastSentTarget.m_nX, 0);
}

TEST_F(HumanMoveMsgsTest, OwnSlideKeepsItsDestinationAsTheLastSentTarget) {
    MakeOwn();
    Send({.nKind = 7, .wDestX = 106, .wDestY = 103});
    EXPECT_EQ(m_pHuman->m_LastSentTarget.m_nX, 106);
    EXPECT_EQ(m_pHuman->m_LastSentTarget.m_nZ, 103);
}

struct JumpCase {
    const char* szName;
    uint16_t wType;
    int32_t nKind;
    uint8_t bUntargetable;
    uint8_t bHostile;
    int32_t nModelClass;
    int16_t nPart0;
    std::vector<int32_t> vPortalKinds; // newest first
    size_t uStarts;
    size_t uLevelUps;
    size_t uJudgements;
    size_t uAfterImages;
};

// A plain jump leaves three portals, a start effect and a glow. A hostile character gets one
// portal less, kind 5 drops two portals and the start effect, and an untargetable character shows
// nothing. Type 872 leaves only the after image. Class 62 with part 2 sinks in place of one
// portal.
const JumpCase kJumpCases[] = {
    {"Plain", 876, 1, 0, 0, 1, 0, {1, 1, 1}, 1, 1, 0, 0},
    {"OtherKind870", 870, 3, 0, 0, 1, 0, {1, 1, 1}, 1, 1, 0, 0},
    {"Quiet", 876, 5, 0, 0, 1, 0, {1}, 0, 1, 0, 0},
    {"TeleportKindBlue", 876, 6, 0, 0, 1, 0, {1, 2, 2}, 1, 1, 0, 0},
    {"Sinking", 876, 6, 0, 0, 62, 2, {1, 2}, 1, 1, 1, 0},
    {"SinkingNeedsPartTwo", 876, 6, 0, 0, 62, 1, {1, 2, 2}, 1, 1, 0, 0},
    {"Hostile", 876, 1, 0, 1, 1, 0, {1, 1}, 1, 1, 0, 0},
    {"Untargetable", 876, 1, 1, 0, 1, 0, {}, 0, 0, 0, 0},
    {"TeleportSkill", 872, 6, 0, 0, 1, 0, {}, 0, 0, 0, 1},
    {"TeleportSkillUntargetable", 872, 6, 1, 0, 1, 0, {}, 0, 0, 0, 0},
};

class HumanJumpTest : public HumanMoveMsgsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(HumanJumpTest, JumpPlacesTheCharacterWithItsEffects) {
    const JumpCase& c = GetParam();
    m_pHuman->m_bUntargetable = c.bUntargetable;
    m_pHuman->m_bHostile = c.bHostile;
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_asPart[0] = c.nPart0;
    // Both flags are set beforehand so that the checks below prove the jump clears them.
    m_pHuman->m_bDead = 1;
    m_pHuman->m_bOffsetOn = 1;
    m_pScene->m_aCellHeights[120][110] = 30;
    EXPECT_EQ(Send({.wType = c.wType, .nKind = c.nKind, .wDestX = 110, .wDestY = 120}), 1);
    EXPECT_FLOAT_EQ(m_pHuman->m_fX, 110.5f);
    EXPECT_FLOAT_EQ(m_pHuman->m_fZ, 120.5f);
    // Cell heights are in tenths, so 30 puts the character at 3.0. When it sinks, it starts two
    // units lower, at 1.0.
    EXPECT_FLOAT_EQ(m_pHuman->m_fHeight, c.uJudgements != 0 ? 1.0f : 3.0f);
    EXPECT_EQ(m_pHuman->m_bDead, 0);
    EXPECT_EQ(m_pHuman->m_bOffsetOn, 0);
    // A jump records its target for other characters as well, unlike a slide.
    EXPECT_EQ(m_pHuman->m_LastSentTarget.m_nX, 110);
    EXPECT_EQ(m_pHuman->m_LastSentTarget.m_nZ, 120);
    std::vector<int32_t> vKinds;
    for (KXSkillTownPortal* p : EffectsOf<KXSkillTownPortal>()) {
        vKinds.push_back(p->m_nKind);
    }
    EXPECT_EQ(vKinds, c.vPortalKinds);
    EXPECT_EQ(EffectsOf<KXEffectStart>().size(), c.uStarts);
    EXPECT_EQ(EffectsOf<KXEffectLevelUp>().size(), c.uLevelUps);
    EXPECT_EQ(EffectsOf<KXSkillJudgement>().size(), c.uJudgements);
    EXPECT_EQ(EffectsOf<KXEffectSkinMesh>().size(), c.uAfterImages);
}

INSTANTIATE_TEST_SUITE_P(Jumps, HumanJumpTest, ::testing::ValuesIn(kJumpCases),
                         [](const ::testing::TestParamInfo<JumpCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanMoveMsgsTest, JumpEffectsStandWhereTheyShould) {
    // The departure height, 2.0, differs from the arrival height, 3.0, so each portal shows which
    // end of the jump it belongs to. Portals float 0.05 above their ground.
    m_pHuman->m_fHeight = 2.0f;
    m_pScene->m_aCellHeights[120][110] = 30;
    Send({.nKind = 1, .wDestX = 110, .wDestY = 120});
    const std::vector<KXSkillTownPortal*> vPortals = EffectsOf<KXSkillTownPortal>();
    ASSERT_EQ(vPortals.size(), 3u);
    // The departure portal, added first, is the last child.
    EXPECT_FLOAT_EQ(vPortals[2]->m_vPosition.x, 100.5f);
    EXPECT_FLOAT_EQ(vPortals[2]->m_vPosition.y, 2.05f);
    EXPECT_FLOAT_EQ(vPortals[1]->m_vPosition.x, 110.5f);
    EXPECT_FLOAT_EQ(vPortals[1]->m_vPosition.y, 3.05f);
    const std::vector<KXEffectLevelUp*> vGlow = EffectsOf<KXEffectLevelUp>();
    ASSERT_EQ(vGlow.size(), 1u);
    // The glow starts four units below the arrival ground, at -1.0.
    EXPECT_FLOAT_EQ(vGlow[0]->m_vPosition.y, 3.0f - 4.0f);
    const std::vector<KXEffectStart*> vStart = EffectsOf<KXEffectStart>();
    ASSERT_EQ(vStart.size(), 1u);
    EXPECT_EQ(vStart[0]->m_nKind, 0); // model class 1
    EXPECT_FLOAT_EQ(vStart[0]->m_vPosition.z, 120.5f);
}

// The cost comes from the skill table and is taken from the manager's own character: 100 - 15 =
// 85. The after image copies scale and yaw and stays at the departure point, 0.1 above the old
// height of 4.0.
TEST_F(HumanMoveMsgsTest, TeleportSkillJumpCostsManaAndLeavesAnAfterImage) {
    MakeOwn();
    g_aSkillDefs[kTeleportSkill].m_nManaCostBase = 15;
    m_pManager->m_OwnCharacter.m_nMp = 100;
    m_pHuman->m_fYaw = 1.0f;
    m_pHuman->m_fScale = 1.5f;
    m_pHuman->m_fHeight = 4.0f;
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fYaw = 0.75f;
    Send({.wType = 872, .nKind = 6, .wDestX = 110, .wDestY = 120});
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nMp, 85);
    const std::vector<KXEffectSkinMesh*> vImages = EffectsOf<KXEffectSkinMesh>();
    ASSERT_EQ(vImages.size(), 1u);
    EXPECT_EQ(vImages[0]->m_dwDuration, kTeleportAfterImageMs);
    EXPECT_EQ(vImages[0]->m_nFadeMode, 1);
    EXPECT_FLOAT_EQ(vImages[0]->m_fScale, 1.5f);
    EXPECT_FLOAT_EQ(vImages[0]->m_fBaseAngle, 1.0f);
    EXPECT_FLOAT_EQ(vImages[0]->m_fX, 100.5f);
    EXPECT_FLOAT_EQ(vImages[0]->m_fHeight, 4.1f);
    // The teleport keeps the camera's angle across the tile reload.
    EXPECT_FLOAT_EQ(pCamera->m_fYaw, 0.75f);
}

struct FarRowCase {
    int nFromRow;
    int nToRow;
    float fDistance;
    float fMaxDistance;
    float fExpectedDistance;
    float fExpectedMax;
    int32_t bExpectedFar;
};

// Entering and leaving both set the maximum to 20. On leaving, 17 + 4 = 21 is held to 20, while 10
// + 4 = 14 fits. A jump that starts and ends on the same side of the border changes neither value.
const FarRowCase kFarRowCases[] = {
    {25, 26, 30.0f, 40.0f, 20.0f, 20.0f, 1},                                          // entering: cut to 20
    {25, 26, 12.0f, 40.0f, 12.0f, 20.0f, 1}, {26, 25, 17.0f, 40.0f, 20.0f, 20.0f, 0}, // leaving: plus 4, at most 20
    {26, 25, 10.0f, 40.0f, 14.0f, 20.0f, 0}, {26, 27, 30.0f, 40.0f, 30.0f, 40.0f, 1}, // staying far: untouched
    {24, 25, 30.0f, 40.0f, 30.0f, 40.0f, 0},
};

class HumanFarRowTest : public HumanMoveMsgsTest, public ::testing::WithParamInterface<FarRowCase> {};

TEST_P(HumanFarRowTest, CameraDistanceAcrossRow26) {
    const FarRowCase& c = GetParam();
    MakeOwn();
    m_pHuman->m_fX = 50.5f;
    // A row is 128 cells deep, so the added 5, and the 3 in the message, keep both ends inside
    // their rows. Going from row 25 to 26 means z 3205 to 3331.
    m_pHuman->m_fZ = float(c.nFromRow * 128 + 5);
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fDistance = c.fDistance;
    pCamera->m_fMaxDistance = c.fMaxDistance;
    Send({.nKind = 1, .wDestX = 50, .wDestY = uint16_t(c.nToRow * 128 + 3)});
    EXPECT_FLOAT_EQ(pCamera->m_fDistance, c.fExpectedDistance);
    EXPECT_FLOAT_EQ(pCamera->m_fMaxDistance, c.fExpectedMax);
}

INSTANTIATE_TEST_SUITE_P(Rows, HumanFarRowTest, ::testing::ValuesIn(kFarRowCases));

} // namespace
