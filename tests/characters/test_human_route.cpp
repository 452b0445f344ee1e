// Route digits into route points, re-anchoring a route, the pass-through model types and the own move
// request byte for byte with its refusals.
#include <gtest/gtest.h>

#include <string>

#include "test_human_request_fixture.h"

namespace requesttest {
namespace {

// --- route digits ---

struct ExpandCase {
    const char* szName;
    std::string sDigits;
    // Keypad digits, one per step: 6 raises x, 8 raises z, and the corner keys change both.
    int32_t nCount;
    int nIndex;   // a point to check
    float fX, fZ; // its expected position
};

class ExpandRouteTest : public RequestTest, public testing::WithParamInterface<ExpandCase> {};

// Point 0 is the centre of the start cell, so digit i, counted from 0, leads to point i + 1. The
// count starts at -1 to show that the call writes it. The repeat check compares x only, which also
// holds for the overlong case, where the last two points still differ in z.
TEST_P(ExpandRouteTest, PointsFollowTheKeypad) {
    const ExpandCase& c = GetParam();
    KXHuman* p = AddHuman(1500, 1100, 2100);
    HumanPoint2 av[kHumanRoutePoints];
    int32_t nCount = -1;
    p->ExpandRoute(1100, 2100, c.sDigits.c_str(), av, &nCount);
    EXPECT_EQ(nCount, c.nCount);
    EXPECT_FLOAT_EQ(av[0].m_fX, 1100.5f);
    EXPECT_FLOAT_EQ(av[0].m_fZ, 2100.5f);
    EXPECT_FLOAT_EQ(av[c.nIndex].m_fX, c.fX) << c.szName;
    EXPECT_FLOAT_EQ(av[c.nIndex].m_fZ, c.fZ) << c.szName;
    // The points after the last step repeat the end point.
    EXPECT_FLOAT_EQ(av[47].m_fX, av[46].m_fX);
}

const ExpandCase kExpandCases[] = {
    {"empty", "", 2, 47, 1100.5f, 2100.5f},
    {"east_twice", "66", 4, 2, 1102.5f, 2100.5f},
    {"east_end_repeats", "66", 4, 30, 1102.5f, 2100.5f},
    {"digit1", "1", 3, 1, 1099.5f, 2099.5f},
    {"digit2", "2", 3, 1, 1100.5f, 2099.5f},
    {"digit3", "3", 3, 1, 1101.5f, 2099.5f},
    {"digit4", "4", 3, 1, 1099.5f, 2100.5f},
    {"digit7", "7", 3, 1, 1099.5f, 2101.5f},
    {"digit8", "8", 3, 1, 1100.5f, 2101.5f},
    {"digit9", "9", 3, 1, 1101.5f, 2101.5f},
    {"five_and_junk_are_no_step", "5x6", 5, 3, 1101.5f, 2100.5f},
    {"mixed", "9963", 6, 4, 1104.5f, 2101.5f},
    // A string longer than a route holds: the count stays within the 48 points and only 47 steps are read.
    {"overlong", std::string(60, '8'), 47, 47, 1100.5f, 2147.5f},
};
INSTANTIATE_TEST_SUITE_P(Digits, ExpandRouteTest, testing::ValuesIn(kExpandCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A set removal time makes the call return before it writes anything: the count keeps its -1 and
// the points keep the zeros they were initialised with.
TEST_F(RequestTest, ExpandRouteOfARemovedCharacterLeavesThePoints) {
    KXHuman* p = AddHuman(1500, 1100, 2100);
    p->m_dwRemoveTime = 1;
    HumanPoint2 av[kHumanRoutePoints] = {};
    int32_t nCount = -1;
    p->ExpandRoute(1100, 2100, "66", av, &nCount);
    EXPECT_EQ(nCount, -1);
    EXPECT_FLOAT_EQ(av[0].m_fX, 0.0f);
}

// --- rebasing ---

struct RebaseCase {
    const char* szName;
    int32_t nCellX, nCellZ;
    bool bResult;
    // Also the index in the new route at which the old join point must reappear; not used when the
    // rebase is refused.
    int nSteps; // steps of the joining walk when rebased
};

class RebaseRouteTest : public RequestTest, public testing::WithParamInterface<RebaseCase> {};

TEST_P(RebaseRouteTest, JoinsTheLatestReachablePoint) {
    const RebaseCase& c = GetParam();
    KXHuman* p = AddHuman(1500, 1100, 2100);
    HumanPoint2 avOld[kHumanRoutePoints];
    // The route runs over x 1100.5 to 1104.5 and then repeats its end, so point 3 at 1103.5 is the
    // last one with a different successor. The count is not wanted here, and a null pointer is
    // accepted for it.
    p->ExpandRoute(1100, 2100, "6666", avOld, nullptr);
    HumanPoint2 av[kHumanRoutePoints];
    // RebaseRoute rewrites the array it is given, so it gets a copy and the old points remain for
    // comparison.
    std::copy(avOld, avOld + kHumanRoutePoints, av);
    ASSERT_EQ(p->RebaseRoute(c.nCellX, c.nCellZ, av), c.bResult) << c.szName;
    // A refused rebase must leave the route as it was, since the character keeps walking on it.
    if (!c.bResult) {
        for (int i = 0; i < kHumanRoutePoints; ++i) {
            EXPECT_FLOAT_EQ(av[i].m_fX, avOld[i].m_fX);
            EXPECT_FLOAT_EQ(av[i].m_fZ, avOld[i].m_fZ);
        }
        return;
    }
    // The walk starts on the cell, then the old route goes on from its join point (point 3, the last one
    // that differs from its successor).
    EXPECT_FLOAT_EQ(av[0].m_fX, float(c.nCellX) + 0.5f);
    EXPECT_FLOAT_EQ(av[0].m_fZ, float(c.nCellZ) + 0.5f);
    for (int k = c.nSteps; k < kHumanRoutePoints; ++k) {
        // The clamp is needed when the walk is shorter than the 3 points it replaces: with 2
        // steps, k = 47 would ask for old point 48, one past the end, and the route repeats its
        // last point instead.
        const int nOld = std::min(3 + k - c.nSteps, kHumanRoutePoints - 1);
        EXPECT_FLOAT_EQ(av[k].m_fX, avOld[nOld].m_fX) << k;
        EXPECT_FLOAT_EQ(av[k].m_fZ, avOld[nOld].m_fZ) << k;
    }
}

// From (1100, 2102) to the join cell (1103, 2100) takes 3 steps, two of them also closing the gap
// in z. From (1101, 2100) it takes 2. Cell 1130 is 27 cells away, more than a walk of 12 steps can
// cover.
const RebaseCase kRebaseCases[] = {
    {"two_rows_above", 1100, 2102, true, 3},
    {"on_the_join_row", 1101, 2100, true, 2},
    {"beyond_a_twelve_step_walk", 1130, 2100, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Cells, RebaseRouteTest, testing::ValuesIn(kRebaseCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// With no digits all the points are equal, so none differs from its successor and there is no
// point to join, even from a neighbouring cell.
TEST_F(RequestTest, RebaseOfAStandingRouteFails) {
    KXHuman* p = AddHuman(1500, 1100, 2100);
    HumanPoint2 av[kHumanRoutePoints];
    p->ExpandRoute(1100, 2100, "", av, nullptr);
    EXPECT_FALSE(p->RebaseRoute(1101, 2101, av));
}

// --- pass-through model types ---

struct KindCase {
    int32_t nModelType;
    uint8_t byFlag;
};
class PassThroughTest : public testing::TestWithParam<KindCase> {};
TEST_P(PassThroughTest, Flag) {
    EXPECT_EQ(IsPassThroughKind(GetParam().nModelType), GetParam().byFlag) << GetParam().nModelType;
}
// The flag is set for 237 to 246 and for 249 to 255. The values on both sides of each range are
// listed, because 247 and 248 form a gap in between, and 256 and -1 must not wrap into a range.
INSTANTIATE_TEST_SUITE_P(Types, PassThroughTest,
                         testing::Values(KindCase{0, 0}, KindCase{15, 0}, KindCase{99, 0}, KindCase{200, 0},
                                         KindCase{236, 0}, KindCase{237, 1}, KindCase{246, 1}, KindCase{247, 0},
                                         KindCase{248, 0}, KindCase{249, 1}, KindCase{255, 1}, KindCase{256, 0},
                                         KindCase{-1, 0}));

// --- the own move request ---

TEST_F(RequestTest, PlainRequestIsSentAndReplayedByteForByte) {
    // The reference case for the tests below: cells are level, no timer is running, and the speed
    // 3 comes from ResetGlobals. Body leaves out the header fields that the sender fills in
    // itself, so the sent and the replayed message can be compared with the same expected bytes.
    RecordingHuman* pOwn = AddOwn();
    pOwn->RequestMove(1103, 2100, 0, 0);
    const auto vExpected = MoveBytes(MSG_Move, 7, 1100, 2100, 3, "666", 1103, 2100);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ASSERT_EQ(vSent[0].size(), size_t(kMoveMessageSize));
    EXPECT_EQ(Body(vSent[0]), Body(vExpected));
    ASSERT_EQ(pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(pOwn->m_vReplayed[0].nType, MSG_Move);
    EXPECT_EQ(Body(pOwn->m_vReplayed[0].vBytes), Body(vExpected));
    // These notes feed later requests: the last target refuses a repeat, and the request time
    // drives the pacing.
    EXPECT_EQ(pOwn->m_LastSentTarget.m_nX, 1103);
    EXPECT_EQ(pOwn->m_dwLastMoveRequest, g_nGameTime);
    EXPECT_STREQ(pOwn->m_szRouteDigits, "666");
    EXPECT_EQ(g_nLastMoveType, MSG_Move);
    EXPECT_EQ(m_pField->m_LastMoveStart, (FieldCell{1100, 2100}));
    EXPECT_EQ(m_pField->m_LastMoveTarget, (FieldCell{1103, 2100}));
    EXPECT_EQ(m_pField->m_MoveTargetCell, (FieldCell{1103, 2100}));
}

// The target is 30 cells east, but a plan holds at most 12 steps. The message must name the cell
// really reached, 1100 + 12 = 1112, and not the one asked for.
TEST_F(RequestTest, AFarTargetIsPulledBackToTwelveSteps) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->RequestMove(1130, 2100, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(MoveBytes(MSG_Move, 7, 1100, 2100, 3, "666666666666", 1112, 2100)));
}

TEST_F(RequestTest, StartCellIsThePointUnderWay) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->ExpandRoute(1100, 2100, "66", pOwn->m_avRoute, nullptr);
    // Between point 1 (1101.5) and point 2 (1102.5) at 0.6 the nearer point is 2, so the new route
    // starts on cell 1102. From there the target is straight ahead in z, hence "888" with no step
    // in x.
    pOwn->m_nRouteStep = 1;
    pOwn->m_fStepFraction = 0.6f; // past half way: the next point
    pOwn->RequestMove(1102, 2103, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(MoveBytes(MSG_Move, 7, 1102, 2100, 3, "888", 1102, 2103)));
}

// Every refusal: nothing sent, nothing replayed.
struct RefusalCase {
    const char* szName;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in through the two parameters.
    void (*pfnArrange)(RequestTest&, RecordingHuman&);
};

// Opens the protected field and height setter of RequestTest to the table's lambdas. They receive
// a RequestTest& and cast it down, which is valid only because MoveRefusalTest alone runs them.
class MoveRefusalTest : public RequestTest, public testing::WithParamInterface<RefusalCase> {
public:
    RecordingField* Field() { return m_pField; }
    void Height(int32_t x, int32_t z, int8_t h) { SetCellHeight(x, z, h); }
};

// The request is the same one that PlainRequestIsSentAndReplayedByteForByte sees sent, so a
// refusal here can only come from the arrangement.
TEST_P(MoveRefusalTest, NothingHappens) {
    RecordingHuman* pOwn = AddOwn();
    GetParam().pfnArrange(*this, *pOwn);
    pOwn->RequestMove(1103, 2100, 0, 0);
    EXPECT_TRUE(Sent().empty()) << GetParam().szName;
    EXPECT_TRUE(pOwn->m_vReplayed.empty()) << GetParam().szName;
    EXPECT_TRUE(m_pField->m_vHanded.empty());
}

// The times sit at the edge of their windows. A leave request blocks for 6000 ms: 5999 is refused
// here and 6000 passes in WindowsEndAfterSixSeconds. The plain pacing refuses at exactly 1000 ms
// and lets go at 1001.
const RefusalCase kMoveRefusals[] = {
    {"removed", [](RequestTest&, RecordingHuman& r) { r.m_dwRemoveTime = 5; }},
    {"same_as_last_sent",
     [](RequestTest&, RecordingHuman& r) {
         r.m_LastSentTarget = {1103, 2100};
     }},
    {"leave_requested", [](RequestTest&, RecordingHuman&) { g_dwLeaveRequestTime = g_nGameTime - 5999; }},
    {"pending_reconnect",
     [](RequestTest& t, RecordingHuman&) {
         static_cast<MoveRefusalTest&>(t).Field()->m_adwPendingActionTime[1] = g_nGameTime - 100;
     }},
    {"pending_delayed_action",
     [](RequestTest& t, RecordingHuman&) {
         static_cast<MoveRefusalTest&>(t).Field()->m_adwPendingActionTime[3] = g_nGameTime - 5000;
     }},
    {"exit_countdown", [](RequestTest&, RecordingHuman&) { g_bExitCountdownRunning = 1; }},
    {"within_interval", [](RequestTest&, RecordingHuman& r) { r.m_dwLastMoveRequest = g_nGameTime - 1000; }},
    {"fast_within_half_second",
     [](RequestTest&, RecordingHuman& r) {
         // A faster character has a shorter interval, yet at speed 4 a wait of 500 ms is still too
         // short.
         r.m_fMoveSpeed = 4.0f;
         r.m_dwLastMoveRequest = g_nGameTime - 500;
     }},
    {"height_step_from_last_target",
     [](RequestTest& t, RecordingHuman& r) {
         r.m_LastSentTarget = {1090, 2090};
         // One more than the allowed height difference of 30 from the level ground at 0. The step
         // is measured from the last sent target, although the character does not stand there.
         static_cast<MoveRefusalTest&>(t).Height(1090, 2090, -31);
     }},
    {"no_step_possible",
     [](RequestTest& t, RecordingHuman&) {
         // Closes the eight neighbours but not the character's own cell, so the plan is left
         // without a first step.
         for (int dz = -1; dz <= 1; ++dz) {
             for (int dx = -1; dx <= 1; ++dx) {
                 if (dx != 0 || dz != 0) {
                     static_cast<MoveRefusalTest&>(t).Height(1100 + dx, 2100 + dz, kClosedCellHeight);
                 }
             }
         }
     }},
    {"walking_there_already",
     [](RequestTest&, RecordingHuman& r) {
         // Only the cell is changed; the route points stay on (1100, 2100). Being on the target
         // cell is enough for a refusal.
         r.m_Cell = {1103, 2100};
     }},
};
INSTANTIATE_TEST_SUITE_P(Refusals, MoveRefusalTest, testing::ValuesIn(kMoveRefusals),
                         [](const auto& info) { return std::string(info.param.szName); });

// Both windows have just run out, 6000 ms for the leave request and 6001 ms for the pending
// action, so neither may hold the move back.
TEST_F(RequestTest, WindowsEndAfterSixSeconds) {
    RecordingHuman* pOwn = AddOwn();
    g_dwLeaveRequestTime = g_nGameTime - 6000;
    m_pField->m_adwPendingActionTime[0] = g_nGameTime - 6001;
    pOwn->RequestMove(1103, 2100, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
}

// At speed 6 a wait of 101 ms is enough, while speed 4 is still refused at 500 ms.
TEST_F(RequestTest, FastCharacterMayAskAgainAfterItsShorterInterval) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->m_fMoveSpeed = 6.0f;
    pOwn->m_dwLastMoveRequest = g_nGameTime - 101;
    pOwn->RequestMove(1103, 2100, 0, 0);
    // Through the request's own pacing, but still within the send interval: replayed, not sent.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pOwn->m_vReplayed.size(), 1u);
}

TEST_F(RequestTest, HeightStepFromTheStartPlansShorter) {
    RecordingHuman* pOwn = AddOwn();
    // A slope eastward, 6 tenths a cell: walkable, but twelve or six cells out lie more than 30 higher.
    for (int z = 2090; z <= 2110; ++z) {
        for (int x = 1100; x <= 1115; ++x) {
            SetCellHeight(x, z, int8_t(6 * (x - 1100)));
        }
    }
    pOwn->RequestMove(1130, 2100, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(MoveBytes(MSG_Move, 7, 1100, 2100, 3, "666", 1103, 2100)));
}

// Kind 0 is refused outright after the same 1000 ms. Kind 1 still moves the character on screen as
// a step, but sends nothing.
TEST_F(RequestTest, KindOneWithinTheIntervalIsReplayedAsAStep) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->m_dwLastMoveRequest = g_nGameTime - 1000;
    pOwn->RequestMove(1103, 2100, 0, 1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(Body(pOwn->m_vReplayed[0].vBytes), Body(MoveBytes(MSG_MoveStep, 7, 1100, 2100, 3, "666", 1103, 2100)));
    EXPECT_EQ(pOwn->m_cLastMoveKind, 1);
}

// One millisecond more than in the test above is enough to have the step sent as well.
TEST_F(RequestTest, KindOneIsSentAsAStepOnceTheIntervalPassed) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->m_dwLastMoveRequest = g_nGameTime - 1001;
    pOwn->RequestMove(1103, 2100, 0, 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(MoveBytes(MSG_MoveStep, 7, 1100, 2100, 3, "666", 1103, 2100)));
    EXPECT_EQ(g_nLastMoveType, MSG_MoveStep);
}

TEST_F(RequestTest, SecondKindOneToAnotherTargetIsDroppedWhole) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->RequestMove(1103, 2100, 0, 1);
    ASSERT_EQ(pOwn->m_vReplayed.size(), 1u);
    // Moves the clock well past the send interval, so the second request is dropped for its kind
    // and new target and not by the pacing. Sent is read only at the end and therefore counts the
    // messages of both requests.
    g_nGameTime += 2000;
    pOwn->RequestMove(1100, 2104, 0, 1);
    EXPECT_EQ(pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(RequestTest, KindTwoIsReplayedButNeverSent) {
    RecordingHuman* pOwn = AddOwn();
    pOwn->RequestMove(1103, 2100, 0, 2);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(GetMsgType(pOwn->m_vReplayed[0].vBytes.data()), MSG_MoveStep);
    // The last sent target stays unset because nothing was sent; otherwise a later real request
    // for the same cell would be refused as a repeat.
    EXPECT_EQ(pOwn->m_LastSentTarget.m_nX, 0);
    EXPECT_EQ(pOwn->m_LastSentTarget.m_nZ, 0);
}

TEST_F(RequestTest, AnotherCharacterIsReplayedWithItsOwnSpeed) {
    RecordingHuman* pOwn = AddOwn();
    (void)pOwn;
    RecordingHuman* pOther = AddHuman(2001, 1100, 2110);
    // The speed goes into the message as a whole number, so 5.7 becomes 5. The own character's
    // global speed of 3 must not be used here.
    pOther->m_fMoveSpeed = 5.7f;
    pOther->RequestMove(1103, 2110, 0, 0);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(pOther->m_vReplayed.size(), 1u);
    EXPECT_EQ(Body(pOther->m_vReplayed[0].vBytes), Body(MoveBytes(MSG_Move, 2001, 1100, 2110, 5, "666", 1103, 2110)));
}

struct TakenCase {
    const char* szName;
    std::vector<int32_t> vTakenX; // cells (x, 2100) where another character's route ends
    int32_t nOtherModelType;
    const char* szDigits;
    // The start column 1100 means that no free cell was left and the request is refused.
    int32_t nFinalX;
};

class TakenEndTest : public RequestTest, public testing::WithParamInterface<TakenCase> {};

TEST_P(TakenEndTest, EndIsPulledBackToAFreeCell) {
    const TakenCase& c = GetParam();
    RecordingHuman* pOwn = AddOwn();
    int32_t nId = 3000;
    for (int32_t x : c.vTakenX) {
        RecordingHuman* pOther = AddHuman(nId++, x, 2100);
        // The type is set after AddHuman has already noted the route end, so the request has to
        // check it when it plans, not when the end was noted.
        pOther->m_nModelType = c.nOtherModelType;
    }
    pOwn->RequestMove(1103, 2100, 0, 0);
    const auto vSent = Sent();
    if (c.nFinalX == 1100) {
        EXPECT_TRUE(vSent.empty());
        EXPECT_TRUE(pOwn->m_vReplayed.empty());
        return;
    }
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(MoveBytes(MSG_Move, 7, 1100, 2100, 3, c.szDigits, uint16_t(c.nFinalX), 2100)));
    EXPECT_EQ(m_pField->m_MoveTargetCell, (FieldCell{c.nFinalX, 2100}));
}

// The end moves back along the plan one cell at a time until it meets a free one: with 1103 and
// 1102 taken it stops at 1101. Only the end has to be free, so a taken 1102 on the way to 1103
// changes nothing, and with 1103 and 1101 taken the walk back already ends on 1102. Types 240 and
// 236 differ by the pass-through flag: the first is ignored, the second holds its cell.
const TakenCase kTakenCases[] = {
    {"free", {}, 0, "666", 1103},
    {"end_taken", {1103}, 0, "66", 1102},
    {"two_taken", {1103, 1102}, 0, "6", 1101},
    {"all_taken", {1103, 1102, 1101}, 0, "", 1100},
    {"pass_through_kind_ignored", {1103}, 240, "666", 1103},
    {"listed_kind_without_flag_counts", {1103}, 236, "66", 1102},
    {"a_taken_middle_cell_leaves_the_end", {1102}, 0, "666", 1103},
    {"an_end_beside_the_plan_is_no_obstacle", {1104, 1099}, 0, "666", 1103},
    {"a_gap_stops_the_walk_back", {1103, 1101}, 0, "66", 1102},
};
INSTANTIATE_TEST_SUITE_P(Ends, TakenEndTest, testing::ValuesIn(kTakenCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// AddHuman creates a RecordingHuman, so the other character is built by hand here to show that an
// end also counts for the base class. Offset 48 of the message is the target x.
TEST_F(RequestTest, ACharacterOfThePlainKindHoldsItsEndToo) {
    RecordingHuman* pOwn = AddOwn();
    auto* pOther = new KXHuman(m_pField);
    pOther->m_nValue = 3000;
    m_pField->m_pObjectGroup->AddChild(pOther);
    PlaceOn(*pOther, 1103, 2100);
    pOwn->RequestMove(1103, 2100, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 48), 1102);
}

TEST_F(RequestTest, DeadCharacterDoesNotHoldItsEnd) {
    RecordingHuman* pOwn = AddOwn();
    RecordingHuman* pOther = AddHuman(3000, 1103, 2100);
    // Set after the route end was noted, so the end is still on record and has to be skipped
    // because its owner is dead.
    pOther->m_bDead = 1;
    pOwn->RequestMove(1103, 2100, 0, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 48), 1103);
}

TEST_F(RequestTest, StandingOnTheTargetSendsAStopForKindOne) {
    RecordingHuman* pOwn = AddOwn();
    // Blocked all round: the plan ends where the character stands.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dz != 0) {
                SetCellHeight(1100 + dx, 2100 + dz, kClosedCellHeight);
            }
        }
    }
    // Even for kind 1 the stop goes out as MSG_Move, with no digits and with start and target on
    // the same cell. It is handed to the field scene instead of being replayed on the character,
    // and it counts as a request: target, kind and time are all recorded.
    pOwn->RequestMove(1100, 2100, 0, 1);
    const auto vStop = MoveBytes(MSG_Move, 7, 1100, 2100, 3, "", 1100, 2100);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(vStop));
    ASSERT_EQ(m_pField->m_vHanded.size(), 1u);
    EXPECT_EQ(m_pField->m_vHanded[0].nType, MSG_Move);
    EXPECT_EQ(Body(m_pField->m_vHanded[0].vBytes), Body(vStop));
    EXPECT_TRUE(pOwn->m_vReplayed.empty());
    EXPECT_EQ(pOwn->m_LastSentTarget.m_nX, 1100);
    EXPECT_EQ(pOwn->m_LastSentTarget.m_nZ, 2100);
    EXPECT_EQ(pOwn->m_cLastMoveKind, 1);
    EXPECT_EQ(pOwn->m_dwLastMoveRequest, g_nGameTime);
}

TEST_F(RequestTest, StandingOnTheTargetDoesNothingForKindZero) {
    RecordingHuman* pOwn = AddOwn();
    // Another cell than the target, so the silence cannot come from the check for a repeated
    // target.
    pOwn->m_LastSentTarget = {1090, 2090};
    pOwn->RequestMove(1100, 2100, 0, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pField->m_vHanded.empty());
}

} // namespace
} // namespace requesttest
