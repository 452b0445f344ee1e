// The walks of the mouse handler: the one-cell step's 870 bytes and its own echo, its refusals and its
// once-only rule; the clicked walk's refusals and the targets it forgets; auto-run's motion rule.
#include <cstring>
#include <functional>
#include <string>

#include "characters/kx_human_frame.h"
#include "characters/kx_human_motion.h"
#include "core/event_translator.h"
#include "field/field_request_state.h"
#include "fieldinput/field_mouse.h"
#include "skill_use_fixture.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace fieldtest {
namespace {

// Calls the scene's three walks directly, without a mouse message: StepTowardPoint,
// WalkToClickedPoint and AutoRunStep. A walk that is accepted shows in the scene's walk target,
// and the one-cell step also in a message of type 870 and in the own character's route. The return
// value often does not tell a walk from a refusal, so the tests look at those fields as well. The
// last own move type and the own move speed are globals, which SetUp sets and TearDown puts back.
// State has to be arranged before the call, as the rules are checked at that moment.
class MouseWalk : public SkillUseTest {
public:
    using HuntTest::Now;
    KXFieldScene& Scene() { return *m_pScene; }
    KXHuman& Me() { return *m_pOwn; }
    // The panel is not made visible explicitly; a new one already counts as shown, which the cargo
    // and shop window rows rely on.
    void Show(int32_t nId) {
        auto* p = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0);
        p->SetControlId(nId);
        m_pScene->m_pControlContainer->AddControl(p);
    }
    // Takes absolute coordinates, whereas Walk and Run take offsets from the middle of the own
    // cell. Walk(4, 3) therefore aims at own cell + 4.5 and + 3.5.
    uint32_t Step(float fX, float fZ) {
        m_pTimer->GetServerTime();
        return m_pScene->StepTowardPoint(fX, fZ);
    }
    int32_t Walk(float fDx, float fDz, float fHeight = 0.0f) {
        m_pTimer->GetServerTime();
        return m_pScene->WalkToClickedPoint(kOwnX + 0.5f + fDx, fHeight, kOwnY + 0.5f + fDz, Now());
    }
    int32_t Run(float fDx, float fDz) {
        m_pTimer->GetServerTime();
        return m_pScene->AutoRunStep(kOwnX + 0.5f + fDx, kOwnY + 0.5f + fDz, Now());
    }

protected:
    void SetUp() override {
        SkillUseTest::SetUp();
        // The route starts at the own cell, as after the character's last reported move.
        Me().m_LastSentTarget = HumanCell{kOwnX, kOwnY};
        Me().m_Cell = HumanCell{kOwnX, kOwnY};
        g_nLastOwnMoveType = 0;
        // Differs from the value 2 that TearDown restores, so the 3.0 expected in the step's
        // message can be traced to this variable.
        g_nOwnMoveSpeed = 3;
        m_pScene->m_dwPortalRequestTime = 0;
        SetNow(300000);
        // Empties the list of sent messages, so that the tests count their own steps and nothing
        // from the set-up.
        Sent();
    }
    void TearDown() override {
        g_nLastOwnMoveType = 0;
        g_nOwnMoveSpeed = 2;
        SkillUseTest::TearDown();
    }
};

// ---- the one-cell step ----

struct StepCase {
    const char* szName;
    float fDx; // the point relative to the own cell's corner
    float fDz;
    int32_t nCellDx;
    int32_t nCellDz;
};
class OneCellStep : public MouseWalk, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OneCellStep, SendsTheStepFromTheRouteCellAndEchoesItToTheOwnCharacter) {
    const StepCase& c = GetParam();
    // The own character stands in the middle of its cell; the step reads the cell's corner.
    EXPECT_EQ(Step(kOwnX + c.fDx, kOwnY + c.fDz), Now());
    const auto v = SentOfType(870);
    ASSERT_EQ(v.size(), 1u);
    const int32_t nDestX = kOwnX + c.nCellDx;
    const int32_t nDestZ = kOwnY + c.nCellDz;
    // Starts from 52 zero bytes and fills in the known fields, so the comparison also proves that
    // the rest of the message is zero.
    std::vector<uint8_t> expected(52, 0);
    SetMsgU16(expected.data(), 0, 52);
    SetMsgType(expected.data(), 870);
    SetMsgId(expected.data(), kOwnId);
    SetMsgU16(expected.data(), 12, kOwnX);
    SetMsgU16(expected.data(), 14, kOwnY);
    const float fSpeed = 3.0f;
    std::memcpy(expected.data() + 20, &fSpeed, 4);
    SetMsgU16(expected.data(), 48, static_cast<uint16_t>(nDestX));
    SetMsgU16(expected.data(), 50, static_cast<uint16_t>(nDestZ));
    EXPECT_EQ(Unstamped(v[0]), expected);
    EXPECT_EQ(Scene().m_nWalkTargetX, nDestX);
    EXPECT_EQ(Scene().m_nWalkTargetY, nDestZ);
    EXPECT_EQ(Scene().m_nMoveFromX, kOwnX);
    EXPECT_EQ(Scene().m_nMoveCellX, nDestX);
    EXPECT_EQ(Scene().m_nMoveCellY, nDestZ);
    // The destination becomes the cell the next step starts from, so successive steps join up
    // without waiting for the character to get there.
    EXPECT_EQ(Me().m_LastSentTarget.m_nX, nDestX);
    EXPECT_EQ(Me().m_LastSentTarget.m_nZ, nDestZ);
    EXPECT_EQ(g_nLastOwnMoveType, 870);
    // The own echo: the character took the step as its route.
    EXPECT_EQ(Me().m_Cell.m_nX, nDestX);
    EXPECT_EQ(Me().m_Cell.m_nZ, nDestZ);
    EXPECT_EQ(Me().m_dwRouteStart, Now());
    EXPECT_EQ(Me().m_fMoveSpeed, 3.0f) << "the echo's speed reads as the own move speed";
    EXPECT_EQ(Me().m_dwLastMoveTime, Now());
}

// The step is the offset from the cell's corner cut towards zero and limited to one cell per axis:
// 7.0 gives 1, -4.0 gives -1 and -0.5 gives 0. Rounding down instead would turn the last row into
// a step west.
const StepCase kSteps[] = {
    {"East", 1.0f, 0.5f, 1, 0},
    {"West", -1.0f, 0.5f, -1, 0},
    {"North", 0.5f, 1.0f, 0, 1},
    {"South", 0.5f, -1.0f, 0, -1},
    {"NorthEast", 3.0f, 7.0f, 1, 1},
    {"SouthWest", -1.0f, -4.0f, -1, -1},
    {"HalfACellWestIsNoStepAlongX", -0.5f, 3.0f, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Directions, OneCellStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MouseWalk, AStepOnTheOwnCellBuildsNoRouteAndSendsNothing) {
    Step(kOwnX + 0.5f, kOwnY + 0.5f);
    EXPECT_TRUE(SentOfType(870).empty());
    EXPECT_EQ(g_nLastOwnMoveType, 0);
    // The time of the last move is taken even though nothing was sent.
    EXPECT_EQ(Me().m_dwLastMoveTime, Now());
}

TEST_F(MouseWalk, OnlyOneStepIsSentUntilAnotherMoveFollows) {
    Step(kOwnX + 3.0f, kOwnY);
    SetNow(Now() + 500);
    Step(kOwnX + 4.0f, kOwnY);
    // Reading the messages also empties the list, so this 1 covers both steps above and the later
    // 1 counts the third step alone.
    EXPECT_EQ(SentOfType(870).size(), 1u);
    // Another move came between (876), and the character stands on the cell it stepped to.
    g_nLastOwnMoveType = 876;
    // Nothing moves the character in this test, so its position is set by hand to the middle of
    // the cell that the first step reached.
    Me().m_fX = kOwnX + 1.5f;
    Step(kOwnX + 5.0f, kOwnY);
    EXPECT_EQ(SentOfType(870).size(), 1u);
}

TEST_F(MouseWalk, APendingMoveRequestHoldsTheStepBackAndIsCleared) {
    Me().m_bMoveRequested = 1;
    Step(kOwnX + 3.0f, kOwnY);
    EXPECT_TRUE(SentOfType(870).empty());
    // The request is used up by the refused step, so it holds back one step and not the following
    // ones.
    EXPECT_EQ(Me().m_bMoveRequested, 0);
    EXPECT_EQ(Me().m_dwLastMoveTime, Now());
}

TEST_F(MouseWalk, AClosedCellAheadStopsTheStep) {
    // The grid is indexed by row (z) first and then column (x), both counted from the grid's
    // origin. The cell raised here is the eastern neighbour, the one this step would enter.
    m_pScene->m_aCellHeights[kOwnY - g_nCellGridOriginY][kOwnX + 1 - g_nCellGridOriginX] = 100;
    Step(kOwnX + 3.0f, kOwnY + 0.5f);
    EXPECT_TRUE(SentOfType(870).empty());
}

TEST_F(MouseWalk, TheStepBytesDecodeAsTheMoveRecord) {
    const MsgMoveRequest m = BuildMoveStep(9, FieldCell{100, 200}, FieldCell{101, 199}, 2.5f);
    uint8_t aby[sizeof(m)];
    std::memcpy(aby, &m, sizeof(m));
    EXPECT_EQ(GetMsgType(aby), 870);
    EXPECT_EQ(GetMsgU16(aby, 0), 52);
    EXPECT_EQ(GetMsgU16(aby, 6), 9);
    EXPECT_EQ(GetMsgU32(aby, 16), 0u);
    float f = 0.0f;
    std::memcpy(&f, aby + 20, 4);
    EXPECT_EQ(f, 2.5f);
    // The bytes between the speed and the destination carry nothing in a one-cell step and must go
    // out as zeros.
    for (size_t i = 24; i < 48; ++i) {
        EXPECT_EQ(aby[i], 0) << i;
    }
    EXPECT_EQ(GetMsgU16(aby, 48), 101);
    EXPECT_EQ(GetMsgU16(aby, 50), 199);
}

// ---- the clicked walk ----

struct WalkCase {
    const char* szName;
    std::function<void(MouseWalk&)> fnArrange;
    float fHeight;
    int32_t nResult;
    bool bWalked;
};
class ClickedWalk : public MouseWalk, public ::testing::WithParamInterface<WalkCase> {};

// Result and walk are separate columns because a refusal can return 1 as well: with a shop window
// shown the click is taken, yet nobody walks and the targets stay.
TEST_P(ClickedWalk, RefusalsLeaveTheTargetsAndTheWalkForgetsThem) {
    const WalkCase& c = GetParam();
    GiveGround();
    KXHuman* pOther = AddCharacter(1300, kOwnX + 2, kOwnY);
    Scene().m_pSelectedTarget = pOther;
    Scene().m_pAutoAttackTarget = pOther;
    // Runs after the targets are set, since two rows copy the selected target into the pending
    // one.
    c.fnArrange(*this);
    EXPECT_EQ(Walk(4.0f, 3.0f, c.fHeight), c.nResult);
    EXPECT_EQ(Scene().m_nWalkTargetX == kOwnX + 4, c.bWalked);
    EXPECT_EQ(Scene().m_pSelectedTarget == nullptr, c.bWalked);
    EXPECT_EQ(Scene().m_pAutoAttackTarget.Get() == nullptr, c.bWalked);
    if (c.bWalked) {
        EXPECT_EQ(Scene().m_nWalkTargetY, kOwnY + 3);
        EXPECT_FALSE(Me().m_pPendingTarget);
    }
}

// The waits are tested on both sides of their limits: 999 and 1000 ms after the return item and
// for the approach, 199 and 200 ms between moves. In each pair the lower value still refuses.
const WalkCase kWalks[] = {
    {"Walks", [](MouseWalk&) {}, 0.0f, 1, true},
    {"AForcedMove", [](MouseWalk& t) { t.Me().m_bForcedMove = 1; }, 0.0f, 0, false},
    {"JustAfterTheReturnItem", [](MouseWalk& t) { t.Scene().m_dwPortalRequestTime = t.Now() - 999; }, 0.0f, 0, false},
    {"ASecondAfterTheReturnItem", [](MouseWalk& t) { t.Scene().m_dwPortalRequestTime = t.Now() - 1000; }, 0.0f, 1,
     true},
    {"TheCargoWindowIsShown", [](MouseWalk& t) { t.Show(65686); }, 0.0f, 1, false},
    {"TheShopWindowIsShown", [](MouseWalk& t) { t.Show(65692); }, 0.0f, 1, false},
    {"WithinTheMoveSpacing", [](MouseWalk& t) { t.Me().m_dwLastMoveTime = t.Now() - 199; }, 0.0f, 0, false},
    {"AfterTheMoveSpacing", [](MouseWalk& t) { t.Me().m_dwLastMoveTime = t.Now() - 200; }, 0.0f, 1, true},
    {"WaitingForTheApproach",
     [](MouseWalk& t) {
         t.Me().m_pPendingTarget.Set(t.Scene().m_pSelectedTarget);
         t.Scene().m_dwApproachStart = t.Now() - 999;
     },
     0.0f, 0, false},
    {"TheApproachWaitIsOver",
     [](MouseWalk& t) {
         t.Me().m_pPendingTarget.Set(t.Scene().m_pSelectedTarget);
         t.Scene().m_dwApproachStart = t.Now() - 1000;
     },
     0.0f, 1, true},
    {"NoGroundData", [](MouseWalk& t) { t.Scene().m_pCurrentGround = nullptr; }, 0.0f, 1, false},
    {"TheRayHitNothing", [](MouseWalk&) {}, -10000.0f, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Walks, ClickedWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MouseWalk, TheAttackMotionLockHoldsOnlyWhileTheLeftButtonIsDown) {
    GiveGround();
    EventTranslator input;
    PlayAttackMotion(Now());
    input.m_nLeftButton = kButtonHeld;
    EXPECT_EQ(Walk(4.0f, 0.0f), 0);
    // Time has not moved and the attack motion is still playing, so letting go of the button is
    // the sole reason why the same walk now succeeds.
    input.m_nLeftButton = 0;
    EXPECT_EQ(Walk(4.0f, 0.0f), 1);
    EXPECT_EQ(Scene().m_nWalkTargetX, kOwnX + 4);
}

// The lock lasts the body's motion length from the motion's start (a clock difference), then a held click
// walks again; outside the attack motions 4..9 nothing locks.
struct MotionLockCase {
    const char* szName;
    int32_t nMotion;
    uint32_t uElapsed;
    bool bLocked;
};
class MouseWalkMotionLock : public MouseWalk, public ::testing::WithParamInterface<MotionLockCase> {};
TEST_P(MouseWalkMotionLock, TheLockHoldsForTheMotionLength) {
    const MotionLockCase& c = GetParam();
    GiveGround();
    EventTranslator input;
    input.m_nLeftButton = kButtonHeld;
    PlayAttackMotion(Now() - c.uElapsed);
    // Must follow PlayAttackMotion, so that the row's motion is the one in force while the start
    // time stays.
    Me().m_nMotion = c.nMotion;
    EXPECT_EQ(Scene().IsAttackMotionLocked(Now()), c.bLocked);
    EXPECT_EQ(Walk(4.0f, 0.0f), c.bLocked ? 0 : 1);
}
// The length itself is already outside the lock: one millisecond less is locked, the full length
// is free. Motions 3 and 10 are the neighbours of the range and stay free even at the start.
const MotionLockCase kMotionLocks[] = {
    {"JustStarted", 5, 0, true},
    {"LastMillisecond", 9, kAttackMotionMs - 1, true},
    {"PlayedOut", 4, kAttackMotionMs, false},
    {"NotAnAttackMotion", 3, 0, false},
    {"PastTheAttackMotions", 10, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Motions, MouseWalkMotionLock, ::testing::ValuesIn(kMotionLocks),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MouseWalk, AWalkToTheOwnPositionAsksNothing) {
    GiveGround();
    EXPECT_EQ(Scene().WalkToClickedPoint(Me().m_fX, 0.0f, Me().m_fZ, Now()), 1);
    // The click still returns 1, so the untouched walk target is the sign that no walk was asked
    // for.
    EXPECT_EQ(Scene().m_nWalkTargetX, 0);
}

// ---- auto-run ----

struct RunCase {
    const char* szName;
    int32_t nMotion;
    uint8_t bRiding;
    bool bGround;
    bool bWalked;
};
class AutoRun : public MouseWalk, public ::testing::WithParamInterface<RunCase> {};

TEST_P(AutoRun, StepsOnlyInWalkingMotionsUnlessRiding) {
    const RunCase& c = GetParam();
    // The fixture starts without ground data, so leaving this call out is all that the last row
    // needs.
    if (c.bGround) {
        GiveGround();
    }
    Me().m_nMotion = c.nMotion;
    Me().m_bRiding = c.bRiding;
    EXPECT_EQ(Run(5.0f, 0.0f), 1) << "auto-run refuses with 1";
    EXPECT_EQ(Scene().m_nWalkTargetX == kOwnX + 5, c.bWalked);
}

// Motions 4 and 24 stop auto-run, while -1, 0, 3 and 14 do not. Riding lifts the rule, as motion 4
// shows with and without it.
const RunCase kRuns[] = {
    {"Standing", 0, 0, true, true},  {"Idle", -1, 0, true, true},          {"Running", 3, 0, true, true},
    {"Motion14", 14, 0, true, true}, {"Attacking", 4, 0, true, false},     {"AttackingWhileRiding", 4, 1, true, true},
    {"Resting", 24, 0, true, false}, {"NoGroundData", 0, 0, false, false},
};
INSTANTIATE_TEST_SUITE_P(Motions, AutoRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MouseWalk, AutoRunHasNoWindowOrSpacingTest) {
    GiveGround();
    Show(65692);
    // Ten milliseconds after a move and with the shop window shown, a clicked walk would be
    // refused on both counts. Auto-run goes on regardless.
    Me().m_dwLastMoveTime = Now() - 10;
    Run(5.0f, 0.0f);
    EXPECT_EQ(Scene().m_nWalkTargetX, kOwnX + 5);
}

TEST_F(MouseWalk, OnArrivalTheSkillIsUsedOnThePendingTarget) {
    DefineSkill(10, 1, 3, 2, 10, 1, 1);
    SelectSkill(10);
    KXHuman* pTarget = AddCharacter(kTargetId, kOwnX + 1, kOwnY);
    m_pTimer->GetServerTime();
    WalkToPendingClickTarget(Me(), pTarget, Now());
    const auto v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), kAttackEntries), kTargetId);
    KXHuman other;
    // Five seconds later, so the first attack being so recent cannot be why nothing is sent. What
    // differs is the character that arrives.
    WalkToPendingClickTarget(other, pTarget, Now() + 5000);
    EXPECT_TRUE(Attacks().empty()) << "only the own character's arrival uses the skill";
}

} // namespace
} // namespace fieldtest
