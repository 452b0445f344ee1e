// The player's own movement steps: the arrival report's rules and bytes, the routed move when off the
// target, the movement-key walk with its blocked cells, the pick-up walk, the destination marker, the
// automatic attack's guild rule, and the attack target and pick-up item reading as none once deleted.
#include <cmath>
#include <memory>
#include <vector>

#include "characters/kx_human_overhead.h"
#include "characters/kx_human_route_ends.h"
#include "core/camera.h"
#include "core/object_manager.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_refs.h"
#include "field_movement_fixture.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"
#include "world/kx_item.h"

namespace {

using fieldtest::FieldMovementTest;

// Steps the player's own movement, destination marker and automatic attack with hand-set scene
// state and checks what was sent or changed. Each test places the own character, sets a target
// cell or target object and the time, calls one step of the scene, and then reads the outgoing
// messages or the scene's fields. Times are passed in as plain numbers, so intervals can be tested
// to the millisecond. Attack target and pick-up item are checked references that turn null when
// their object is deleted. Tests that use local objects mostly clear these references before they
// end.
constexpr FieldCell kTarget{1040, 1724};

// The defaults describe a character standing on the target cell with nothing reported yet and the
// last report 5000 ms ago. Each row changes just what its rule depends on.
struct ReportCase {
    const char* szName;
    float fX = 1040.5f;
    // Positions lie in the middle of a cell: 1040.5 and 1724.5 belong to cell (1040, 1724).
    float fY = 1724.5f;
    float fSpeed = 3.0f;
    float fProgress = 0.0f;
    uint8_t byRouteFlag = 0;
    uint8_t bDead = 0;
    FieldCell lastSent{};
    // Destination of the previous move. When it is set, the next report names it as the start
    // cell; when it is left empty, the start is the cell the character stands in.
    FieldCell lastMoveTo{};
    int32_t nPacing = 0;
    uint32_t dwLastReport = 0;
    uint32_t dwNow = 5000;
    // A report and a routed move exclude each other: the report is for a character on the target
    // cell, the route for one still away from it.
    bool bReport = false;
    bool bRouted = false;
    FieldCell start = kTarget;
};

// Without pacing the gap must exceed 1000 ms: 4000 to 5000 is held back, 4000 to 5001 reports.
// With a pacing value of 300 the limit is 320 ms: 4680 to 5001 is 321 and reports, 4681 to 5001 is
// 320 and waits. Below speed 5 a step must be 0.9 done before the next move, from speed 5 on 0.8.
const ReportCase kReportCases[] = {
    {.szName = "ArrivalReportsTheTarget", .bReport = true},
    {.szName = "AlreadyReportedSendsNothing", .lastSent = kTarget},
    {.szName = "Speed4At085NeitherReportsNorRoutes", .fX = 1030.5f, .fSpeed = 4.0f, .fProgress = 0.85f},
    {.szName = "Speed4At085OnTargetDoesNotReport", .fSpeed = 4.0f, .fProgress = 0.85f},
    {.szName = "Speed4At090Routes", .fX = 1030.5f, .fSpeed = 4.0f, .fProgress = 0.9f, .bRouted = true},
    {.szName = "Speed5At080Reports",
     .fSpeed = 5.0f,
     .fProgress = 0.8f,
     .lastMoveTo = {1036, 1720},
     .bReport = true,
     .start = {1036, 1720}},
    {.szName = "Speed5At079Waits", .fSpeed = 5.0f, .fProgress = 0.79f},
    {.szName = "WithinTheRepeatIntervalHeldBack", .dwLastReport = 4000, .dwNow = 5000},
    {.szName = "JustPastTheRepeatIntervalReports", .dwLastReport = 4000, .dwNow = 5001, .bReport = true},
    {.szName = "PacingShortensTheInterval", .nPacing = 300, .dwLastReport = 4680, .dwNow = 5001, .bReport = true},
    {.szName = "PacingIntervalHeldBack", .nPacing = 300, .dwLastReport = 4681, .dwNow = 5001},
    {.szName = "RouteFlagSetDoesNothing", .fX = 1030.5f, .byRouteFlag = 1},
    {.szName = "DeadDoesNotReport", .bDead = 1},
    {.szName = "OffTheTargetRoutesTowardIt", .fX = 1030.5f, .bRouted = true},
};

class MoveReport : public FieldMovementTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(MoveReport, FollowsTheArrivalRules) {
    const ReportCase& c = GetParam();
    KXHuman& h = *m_pHuman;
    h.m_fX = c.fX;
    h.m_fZ = c.fY;
    h.m_fMoveSpeed = c.fSpeed;
    h.m_fStepFraction = c.fProgress;
    h.m_cLastMoveKind = c.byRouteFlag;
    h.m_bDead = c.bDead;
    h.m_LastSentTarget = {c.lastSent.m_nX, c.lastSent.m_nZ};
    h.m_dwLastMoveRequest = c.dwLastReport;
    // All route points are put on the character's own position, so no steps remain to be walked.
    // The route end is noted afterwards because it has to reflect these points.
    for (auto& p : h.m_avRoute) {
        p = {c.fX, c.fY};
    }
    NoteRouteEnd(h);
    g_nMovePacingValue = c.nPacing;
    m_pScene->m_LastMoveTarget = c.lastMoveTo;
    m_pScene->m_MoveTargetCell = kTarget;
    // The global clock and the argument get the same time, so it makes no difference which of the
    // two a rule reads.
    g_nGameTime = c.dwNow;

    m_pScene->UpdateOwnMovement(c.dwNow);

    MoveMessages m = SentMoves();
    // This has to be an ASSERT, since the code below takes the first report from the list.
    ASSERT_EQ(m.vReports.size(), c.bReport ? 1u : 0u);
    EXPECT_EQ(m.vRouted.size(), c.bRouted ? 1u : 0u);
    if (!c.bReport) {
        // When nothing was sent, the time of the last request must stay as it was; otherwise a
        // held-back report would push its own interval further away. A routed move is left out of
        // this check.
        if (!c.bRouted) {
            EXPECT_EQ(h.m_dwLastMoveRequest, c.dwLastReport);
        }
        return;
    }
    const std::vector<uint8_t>& v = m.vReports[0];
    // The start cell is read as signed 16-bit values at offsets 12 and 14, the destination as
    // unsigned ones at 48 and 50.
    EXPECT_EQ(I16(v, 12), c.start.m_nX);
    EXPECT_EQ(I16(v, 14), c.start.m_nZ);
    EXPECT_EQ(GetMsgU16(v.data(), 48), kTarget.m_nX);
    EXPECT_EQ(GetMsgU16(v.data(), 50), kTarget.m_nZ);
    EXPECT_EQ(g_nLastMoveType, MSG_Move);
    EXPECT_EQ(m_pScene->m_nLastMoveFromX, c.start.m_nX);
    EXPECT_EQ(m_pScene->m_nLastMoveFromY, c.start.m_nZ);
    EXPECT_EQ(m_pScene->m_nLastMoveToX, kTarget.m_nX);
    EXPECT_EQ(m_pScene->m_nLastMoveToY, kTarget.m_nZ);
    // Remembering the reported cell is what stops the next frame from sending the same arrival
    // again.
    EXPECT_EQ(h.m_LastSentTarget.m_nX, kTarget.m_nX);
    EXPECT_EQ(h.m_LastSentTarget.m_nZ, kTarget.m_nZ);
    EXPECT_EQ(h.m_dwLastMoveRequest, c.dwNow);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldMovementTest, TheReportIsSentOncePerArrival) {
    m_pHuman->m_fX = 1040.5f;
    m_pHuman->m_fZ = 1724.5f;
    m_pScene->m_MoveTargetCell = kTarget;
    g_nGameTime = 5000;
    m_pScene->UpdateOwnMovement(5000);
    EXPECT_EQ(SentMoves().vReports.size(), 1u);
    // All three times are well past the 1000 ms interval, so silence here comes from the cell
    // already reported and not from the repeat limit. SentMoves hands out just what was sent since
    // its last call, which is why empty lists are expected.
    for (uint32_t t : {7000u, 9000u, 20000u}) {
        g_nGameTime = t;
        m_pScene->UpdateOwnMovement(t);
        const MoveMessages m = SentMoves();
        EXPECT_TRUE(m.vReports.empty() && m.vRouted.empty()) << t;
    }
}

TEST(OwnMoveReport, BytesOfTheRecord) {
    g_nOwnMoveSpeed = 6;
    // The values are picked to show sign and byte order. A start of -3 becomes fd ff, and 40000,
    // which does not fit a signed 16-bit number, becomes 40 9c.
    MsgMoveRequest msg = BuildOwnMoveReport(0x0203, FieldCell{-3, 1720}, FieldCell{40000, 1724}, 6);
    uint8_t b[kMoveMessageSize];
    std::memcpy(b, &msg, sizeof(b));
    const uint8_t kExpected[kMoveMessageSize] = {
        52,   0,    0,    0,    0x6c, 0x03, 0x03, 0x02, 0, 0, 0, 0,             // header: size, type 876, id
        0xfd, 0xff, 0xb8, 0x06,                                                 // start x -3, y 1720
        0,    0,    0,    0,    6,    0,    0,    0,                            // walk kind 0, speed
        0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, // no route steps
        0,    0,    0,    0,    0,    0,    0,    0,                            // and the byte after them
        0x40, 0x9c, 0xbc, 0x06,                                                 // destination 40000 (unsigned), 1724
    };
    EXPECT_EQ(std::vector<uint8_t>(b, b + sizeof(b)), std::vector<uint8_t>(kExpected, kExpected + sizeof(kExpected)));
    // Checked when compiling: padding or an added field would change the size and shift the bytes
    // compared above.
    static_assert(sizeof(MsgMoveRequest) == 52);
}

struct ReadyCase {
    float fProgress;
    float fSpeed;
    bool bReady;
};

// A step is ready at progress 0, when none has begun, and again near its end. In between it is
// not: 0.5 at speed 3 waits. Speed 4.9 still needs 0.9, while speed 5.0 is satisfied with 0.8.
TEST(RouteStepReady, ByProgressAndSpeed) {
    for (const ReadyCase& c : {ReadyCase{0.0f, 3.0f, true}, ReadyCase{0.5f, 3.0f, false}, ReadyCase{0.89f, 4.9f, false},
                               ReadyCase{0.9f, 4.9f, true}, ReadyCase{0.79f, 5.0f, false}, ReadyCase{0.8f, 5.0f, true},
                               ReadyCase{0.85f, 4.0f, false}, ReadyCase{1.0f, 7.0f, true}}) {
        EXPECT_EQ(IsRouteStepReady(c.fProgress, c.fSpeed), c.bReady) << c.fProgress << " at " << c.fSpeed;
    }
}

// --- the movement-key walk: ']' switches auto-run on, and the frame's own-movement step walks ---

constexpr uint32_t kKeyNow = 100000;

// ']' typed in the field, as the character chain gets it; the scene's tile counts as loaded (the fixture
// has no tile files, which would leave the data fault set and swallow every key).
bool PressAutoRunKey(KXFieldScene& rScene) {
    // The data fault has to be cleared before the key event is sent. The result tells whether the
    // scene took the key; pressing it a second time switches auto-run off again.
    rScene.m_bDataFault = 0;
    g_nGameTime = kKeyNow;
    return rScene.OnCharEvent(']', 0) == 1;
}

struct KeyWalkCase {
    const char* szName;
    int32_t bKeyWalk = 1;
    int32_t bBack = 0;
    int32_t nHp = 100;
    bool bBlocked = false;
    bool bCarrying = false;
    // The worked target starts here: 1040.5 + 4.5 = 1045.0 is cell 1045, and 1040.5 - 4.5 = 1036.0
    // is cell 1036. From 4093 the same step would reach 4097.5, beyond the world, so the target
    // stays.
    float fX = 1040.5f;
    // False means that the target cell must remain the one the character started on.
    bool bMoves = true;
    FieldCell target{};
};

// Speed 3 looking along +x: 4.5 units ahead (or behind).
const KeyWalkCase kKeyWalkCases[] = {
    {.szName = "WalksAhead", .target = {1045, 1724}},
    {.szName = "WalksBack", .bBack = 1, .target = {1036, 1724}},
    {.szName = "KeyNotHeld", .bKeyWalk = 0, .bMoves = false},
    {.szName = "DeadStays", .nHp = 0, .bMoves = false},
    {.szName = "BlockedCellStays", .bBlocked = true, .bMoves = false},
    {.szName = "CarriedItemStays", .bCarrying = true, .bMoves = false},
    {.szName = "WorldEdgeStays", .fX = 4093.0f, .bMoves = false},
};

class KeyWalk : public FieldMovementTest, public ::testing::WithParamInterface<KeyWalkCase> {};

TEST_P(KeyWalk, MovesTheTargetAlongTheView) {
    const KeyWalkCase& c = GetParam();
    KXCamera* pCamera = m_pManager->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    // The walk follows the camera's direction and not the character's facing, so looking along +x
    // changes the x cell alone.
    pCamera->m_afDirection[0] = 1.0f;
    pCamera->m_afDirection[1] = 0.0f;
    pCamera->m_afDirection[2] = 0.0f;
    m_pHuman->m_fX = c.fX;
    m_pHuman->m_fZ = 1724.5f;
    if (c.bKeyWalk != 0) {
        ASSERT_TRUE(PressAutoRunKey(*m_pScene));
        ASSERT_EQ(m_pScene->m_bAutoRun, 1);
    }
    m_pScene->m_bKeyWalkBack = c.bBack;
    // For the key walk, being dead means no hit points in the manager's own character record. The
    // test does not touch the character's m_bDead flag.
    m_pManager->m_OwnCharacter.m_nHp = c.nHp;
    const FieldCell start{static_cast<int32_t>(c.fX), 1724};
    // The target begins on the character's own cell. A case that must not move can then be
    // recognised by an unchanged target.
    m_pScene->m_MoveTargetCell = start;
    if (c.bBlocked) {
        // The blocked cell is the one the walk would end on, 4.5 units ahead, not the one beside
        // the character.
        Attribute(1045, 1724) = kAttributeBlocked;
    }
    SPanel carried(-1, 0, 0, 10, 10, 0, 4);
    SCursor cursor(0, 0, 0, 10, 10);
    // The global cursor is replaced by a local one for a single step and put back right after it,
    // before any check can fail. A cursor carrying an item keeps the character where it is.
    SCursor* pSavedCursor = g_pCursor;
    g_pCursor = &cursor;
    if (c.bCarrying) {
        cursor.m_pCarried = &carried;
    }
    m_pScene->UpdateOwnMovement(kKeyNow);
    g_pCursor = pSavedCursor;
    // Undoes the link between the two local objects before they are destroyed.
    cursor.m_pCarried = nullptr;
    const FieldCell expected = c.bMoves ? c.target : start;
    // The target was written as a cell and is read back through two separate numbers, so both
    // forms have to stay in agreement.
    EXPECT_EQ(m_pScene->m_nMoveTargetX, expected.m_nX);
    EXPECT_EQ(m_pScene->m_nMoveTargetY, expected.m_nZ);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyWalk, ::testing::ValuesIn(kKeyWalkCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldMovementTest, TheKeyWalkForgetsTheAttackTargetAndTheItem) {
    KXCamera* pCamera = m_pManager->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    pCamera->m_afDirection[0] = 0.0f;
    pCamera->m_afDirection[1] = 0.0f;
    pCamera->m_afDirection[2] = 1.0f;
    m_pHuman->m_fX = 1040.5f;
    m_pHuman->m_fZ = 1724.5f;
    KXHuman other;
    KXItem item;
    // Both goals are set before the key is pressed. Walking by key has to drop them, or the
    // character would be drawn back to the enemy or the item.
    m_pScene->m_pAttackTarget = &other;
    m_pScene->m_pPickUpItem = &item;
    ASSERT_TRUE(PressAutoRunKey(*m_pScene));
    m_pScene->UpdateOwnMovement(kKeyNow);
    EXPECT_EQ(m_pScene->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pScene->m_pPickUpItem, nullptr);
    EXPECT_EQ(m_pScene->m_nMoveTargetX, 1040);
    // Looking along +z the step adds to the second axis: 1724.5 + 4.5 = 1729.0, while x stays in
    // cell 1040.
    EXPECT_EQ(m_pScene->m_nMoveTargetY, 1729);
}

// --- checked references ---

TEST_F(FieldMovementTest, ADeletedTargetOrItemReadsAsNone) {
    auto pOther = std::make_unique<KXHuman>();
    auto pItem = std::make_unique<KXItem>();
    m_pScene->m_pAttackTarget = pOther.get();
    m_pScene->m_pPickUpItem = pItem.get();
    // Proves that the references were really set; without it the null checks after the deletion
    // would pass on references that never pointed anywhere.
    ASSERT_EQ(m_pScene->m_pAttackTarget, pOther.get());
    ASSERT_EQ(m_pScene->m_pPickUpItem, pItem.get());
    pOther.reset();
    pItem.reset();
    EXPECT_EQ(m_pScene->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pScene->m_pPickUpItem, nullptr);
    // The steps that read them do nothing with none.
    m_pScene->m_bAutoAttack = 1;
    // Auto-attack is on and 10000 ms have passed, so the missing target is the one thing that
    // holds the attack back. The attack time therefore stays 0.
    m_pScene->UpdateAutoAttack(10000);
    m_pScene->UpdateOwnMovement(10000);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 0u);
}

TEST_F(FieldMovementTest, AnotherItemDeletedLeavesTheReferenceAlone) {
    auto pItem = std::make_unique<KXItem>();
    auto pOtherItem = std::make_unique<KXItem>();
    m_pScene->m_pPickUpItem = pItem.get();
    // Deleting an object may clear references to that very object only. A reference to a different
    // item of the same type has to survive.
    pOtherItem.reset();
    EXPECT_EQ(m_pScene->m_pPickUpItem, pItem.get());
    m_pScene->m_pPickUpItem = nullptr;
}

// --- the destination marker ---

class MoveMarker : public FieldMovementTest {
protected:
    void SetUp() override {
        FieldMovementTest::SetUp();
        m_pScene->BuildMoveMarker();
        // The marker has three pieces that the tests below use without checking, so the set-up
        // stops if one was not created.
        ASSERT_TRUE(m_pScene->m_pMoveMarkerRing && m_pScene->m_pMoveMarkerRing2 && m_pScene->m_pMoveMarkerGlow);
    }
    // Returns the first ring's flag and checks on the way that the second ring and the glow have
    // the same one, since the three pieces go on and off together.
    int32_t Enabled() const {
        const int32_t a = m_pScene->m_pMoveMarkerRing->m_bEnabled;
        EXPECT_EQ(m_pScene->m_pMoveMarkerRing2->m_bEnabled, a);
        EXPECT_EQ(m_pScene->m_pMoveMarkerGlow->m_bEnabled, a);
        return a;
    }
};

TEST_F(MoveMarker, IsBuiltOnceWithItsMeshesAndColours) {
    TreeNode* pGroup = m_pScene->m_pEffectGroup;
    int nChildren = 0;
    // Children are counted before and after a second build. Equal counts show that the existing
    // pieces are kept and no second set is hung into the effect group.
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++nChildren;
    }
    m_pScene->BuildMoveMarker();
    int nAfter = 0;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++nAfter;
    }
    EXPECT_EQ(nAfter, nChildren);
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing->m_nMesh, 316);
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing->m_dwColor, 0xFF111188u);
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing->m_nBlendMode, 1);
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing2->m_nMesh, 317);
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing2->m_dwColor, 0xFFFF0000u);
    EXPECT_EQ(m_pScene->m_pMoveMarkerGlow->m_nTexture, 232);
    EXPECT_EQ(m_pScene->m_pMoveMarkerGlow->m_nBlendMode, 1);
}

struct MarkerCase {
    const char* szName;
    int32_t nMotion;
    int32_t bKeyWalk = 0;
    bool bAttackLink = false;
    bool bClickLink = false;
    bool bItem = false;
    // Has no default on purpose of the table's clarity: each row states its own result.
    int32_t bEnabled;
};

// The marker shows for motions 2 and 3 and hides for 0 and 4. Even in a showing motion one of four
// things hides it: a key walk, a pending attack, a pending click on a character, or an item to
// pick up.
const MarkerCase kMarkerCases[] = {
    {.szName = "WalkingShows", .nMotion = 2, .bEnabled = 1},
    {.szName = "RunningShows", .nMotion = 3, .bEnabled = 1},
    {.szName = "StandingHides", .nMotion = 0, .bEnabled = 0},
    {.szName = "AttackingHides", .nMotion = 4, .bEnabled = 0},
    {.szName = "KeyWalkHides", .nMotion = 2, .bKeyWalk = 1, .bEnabled = 0},
    {.szName = "AttackLinkHides", .nMotion = 2, .bAttackLink = true, .bEnabled = 0},
    {.szName = "ClickLinkHides", .nMotion = 3, .bClickLink = true, .bEnabled = 0},
    {.szName = "PickUpItemHides", .nMotion = 2, .bItem = true, .bEnabled = 0},
};

class MarkerRule : public MoveMarker, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerRule, EnablesAllThreeOrNone) {
    const MarkerCase& c = GetParam();
    KXHuman other;
    KXItem item;
    m_pHuman->m_nMotion = c.nMotion;
    m_pScene->m_bKeyWalk = c.bKeyWalk;
    if (c.bAttackLink) {
        m_pHuman->m_pPendingAttackTarget.Set(&other);
    }
    if (c.bClickLink) {
        m_pHuman->m_pPendingClickTarget.Set(&other);
    }
    if (c.bItem) {
        m_pScene->m_pPickUpItem = &item;
    }
    m_pScene->UpdateDestinationMarker();
    EXPECT_EQ(Enabled(), c.bEnabled);
    // The links point at local objects, so they are undone before those go out of scope.
    m_pHuman->m_pPendingAttackTarget.Reset();
    m_pHuman->m_pPendingClickTarget.Reset();
    m_pScene->m_pPickUpItem = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerRule, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The marker stays hidden while ']' walks the character, and shows again once it is pressed a second time.
TEST_F(MoveMarker, TheAutoRunKeyHidesTheMarkerWhileItWalks) {
    m_pHuman->m_nMotion = 2;
    ASSERT_TRUE(PressAutoRunKey(*m_pScene));
    m_pScene->UpdateDestinationMarker();
    EXPECT_EQ(Enabled(), 0);
    // The second press switches auto-run off. The motion is still 2, so the marker comes back
    // without any other change.
    ASSERT_TRUE(PressAutoRunKey(*m_pScene));
    m_pScene->UpdateDestinationMarker();
    EXPECT_EQ(Enabled(), 1);
}

TEST_F(MoveMarker, TurnsOncePerSecondAndPulsesTheGlowWhileEnabled) {
    m_pHuman->m_nMotion = 2;
    g_nGameTime = 10000;
    m_pScene->UpdateDestinationMarker(); // enables; the angle is set from the next frame on
    ASSERT_EQ(Enabled(), 1);
    // The angle depends on the time within the second alone: 10250 and 11250 both give 250 * pi /
    // 500 = pi / 2. At 10999 the turn is almost complete, and at the next full second it starts
    // again from 0.
    for (uint32_t t : {10000u, 10125u, 10250u, 10999u, 11250u}) {
        g_nGameTime = t;
        m_pScene->UpdateDestinationMarker();
        const float fAngle = float(t % 1000) * 3.14159265f / 500.0f;
        EXPECT_NEAR(m_pScene->m_pMoveMarkerRing->m_fYaw, fAngle, 1e-4f) << t;
        EXPECT_NEAR(m_pScene->m_pMoveMarkerRing2->m_fYaw, fAngle, 1e-4f) << t;
        // The glow swings between 0.9 and 1.1, twice for each turn of the rings because the angle
        // is doubled.
        const float fScale = 1.0f + 0.1f * std::sin(2.0f * fAngle);
        EXPECT_NEAR(m_pScene->m_pMoveMarkerGlow->m_vSize.x, fScale, 1e-4f) << t;
        EXPECT_NEAR(m_pScene->m_pMoveMarkerGlow->m_vSize.y, fScale, 1e-4f) << t;
        EXPECT_NEAR(m_pScene->m_pMoveMarkerGlow->m_vSize.z, fScale, 1e-4f) << t;
    }
    // At 125 ms a quarter turn: the glow is at its largest.
    g_nGameTime = 20125;
    // 125 ms give an angle of pi / 4; doubled that is pi / 2, whose sine is 1, so the size is 1 +
    // 0.1 = 1.1.
    m_pScene->UpdateDestinationMarker();
    EXPECT_NEAR(m_pScene->m_pMoveMarkerGlow->m_vSize.x, 1.1f, 1e-5f);
}

TEST_F(MoveMarker, DisabledRingsKeepTheirAngle) {
    m_pHuman->m_nMotion = 0;
    // A value the clock would not give: at 400 ms into the second the angle would be about 2.51.
    // Finding 0.25 unchanged shows that hidden rings are not turned.
    m_pScene->m_pMoveMarkerRing->m_fYaw = 0.25f;
    g_nGameTime = 10400;
    m_pScene->UpdateDestinationMarker();
    EXPECT_FLOAT_EQ(m_pScene->m_pMoveMarkerRing->m_fYaw, 0.25f);
}

TEST_F(MoveMarker, AMarkerPieceDeletedStopsTheStep) {
    Tracked<KXEffectMesh>* pRing2 = m_pScene->m_pMoveMarkerRing2;
    // The ring is taken out of the effect tree before it is deleted, so the group keeps no pointer
    // to it. The scene's own reference turns null by itself.
    pRing2->Unlink();
    delete pRing2;
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing2, nullptr);
    m_pHuman->m_nMotion = 2;
    m_pScene->UpdateDestinationMarker();
    // Motion 2 would normally show the marker. With one piece gone the step ends early and does
    // not enable the remaining ones.
    EXPECT_EQ(m_pScene->m_pMoveMarkerRing->m_bEnabled, 0);
}

// --- the automatic attack ---

struct GuildCase {
    const char* szName;
    uint16_t wOwn;
    uint16_t wTarget;
    // The default matches no guild used in these rows, so it stands for having no ally. A guild
    // number of 0 means no guild, and two characters without one are not treated as members of the
    // same guild.
    uint16_t wAlly = 0xFFFF;
    bool bAttacks;
};

const GuildCase kGuildCases[] = {
    {.szName = "NoGuilds", .wOwn = 0, .wTarget = 0, .bAttacks = true},
    {.szName = "OwnWithoutGuild", .wOwn = 0, .wTarget = 12, .bAttacks = true},
    {.szName = "TargetWithoutGuild", .wOwn = 12, .wTarget = 0, .bAttacks = true},
    {.szName = "OtherGuild", .wOwn = 12, .wTarget = 13, .bAttacks = true},
    {.szName = "OwnGuildNeverAttacked", .wOwn = 12, .wTarget = 12, .bAttacks = false},
    {.szName = "AlliedGuildNeverAttacked", .wOwn = 12, .wTarget = 13, .wAlly = 13, .bAttacks = false},
    {.szName = "AllyOfAnotherGuildAttacks", .wOwn = 12, .wTarget = 13, .wAlly = 14, .bAttacks = true},
    {.szName = "AllyRuleNeedsBothGuilds", .wOwn = 0, .wTarget = 13, .wAlly = 13, .bAttacks = true},
};

class AutoAttackGuild : public FieldMovementTest, public ::testing::WithParamInterface<GuildCase> {};

TEST_P(AutoAttackGuild, AttacksOnlyOutsideTheOwnAndAlliedGuild) {
    const GuildCase& c = GetParam();
    KXHuman target;
    target.m_nValue = 1500;
    // The table keeps guild numbers unsigned while the character's field is signed, hence the
    // cast. The bits stay the same.
    target.m_sGroupSign = static_cast<int16_t>(c.wTarget);
    m_pHuman->m_sGroupSign = static_cast<int16_t>(c.wOwn);
    m_pManager->m_nAllyGuildWord = c.wAlly;
    m_pScene->m_bAutoAttack = 1;
    m_pScene->m_pAttackTarget = &target;
    m_pScene->m_nLastAutoAttackTime = 1000;
    m_pScene->UpdateAutoAttack(1201);
    // An attack is recognised by its time stamp: 201 ms after the last one it moves to 1201, while
    // a target spared by the guild rule leaves it at 1000.
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, c.bAttacks ? 1201u : 1000u);
    // The target stays selected either way.
    EXPECT_EQ(m_pScene->m_pAttackTarget, &target);
    // The target is a local variable, so the scene lets go of it before the test ends.
    m_pScene->m_pAttackTarget = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoAttackGuild, ::testing::ValuesIn(kGuildCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldMovementTest, AutoAttackWaitsMoreThan200Ms) {
    KXHuman target;
    m_pScene->m_bAutoAttack = 1;
    m_pScene->m_pAttackTarget = &target;
    m_pScene->m_nLastAutoAttackTime = 1000;
    // Exactly 200 ms is still too early; the gap has to be greater, so 1201 is the first time that
    // attacks.
    m_pScene->UpdateAutoAttack(1200);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 1000u);
    m_pScene->UpdateAutoAttack(1201);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 1201u);
    m_pScene->m_pAttackTarget = nullptr;
}

TEST_F(FieldMovementTest, AutoAttackOffOrDeadTarget) {
    KXHuman target;
    m_pScene->m_pAttackTarget = &target;
    m_pScene->m_bAutoAttack = 0;
    m_pScene->UpdateAutoAttack(5000);
    // With auto-attack off the step leaves the selected target alone. Once it is on, a dead target
    // is dropped without an attack, and the time stamp stays 0.
    EXPECT_EQ(m_pScene->m_pAttackTarget, &target);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 0u);
    m_pScene->m_bAutoAttack = 1;
    target.m_bDead = 1;
    m_pScene->UpdateAutoAttack(5000);
    EXPECT_EQ(m_pScene->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 0u);
}

struct HiddenCase {
    const char* szName;
    int32_t nClass;
    uint8_t bInvisible;
    uint8_t bSees;
    bool bDropped;
};

TEST_F(FieldMovementTest, AnUnseenInvisibleTargetIsDroppedAfterTheAttack) {
    // Three things must come together for a drop: model class 66, an invisible target, and an own
    // character that cannot see it. Each of the other rows changes one of them and keeps the
    // target.
    for (const HiddenCase& c :
         {HiddenCase{"UnseenDropped", 66, 1, 0, true}, HiddenCase{"SeenKept", 66, 1, 1, false},
          HiddenCase{"VisibleKept", 66, 0, 0, false}, HiddenCase{"OtherClassKept", 65, 1, 0, false}}) {
        KXHuman target;
        target.m_nModelClass = c.nClass;
        target.m_bInvisible = c.bInvisible;
        m_pHuman->m_abAffect8Flags[1] = c.bSees;
        m_pScene->m_bAutoAttack = 1;
        m_pScene->m_pAttackTarget = &target;
        // Set back in each round, because the round before left it at 5000 and the next attack at
        // the same time would fall within the 200 ms wait.
        m_pScene->m_nLastAutoAttackTime = 0;
        m_pScene->UpdateAutoAttack(5000);
        EXPECT_EQ(m_pScene->m_pAttackTarget == nullptr, c.bDropped) << c.szName;
        // The attack counts in all four cases, including the dropped one: the target is given up
        // after the attack and not instead of it.
        EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 5000u) << c.szName;
        m_pScene->m_pAttackTarget = nullptr;
    }
}

} // namespace
