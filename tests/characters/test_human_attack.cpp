// Attack motions, the own attack requests (automatic and clicked) and the pick-up request, byte for byte
// with their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "test_human_request_fixture.h"
#include "ui/s_grid_control.h"
#include "world/kx_item.h"

namespace requesttest {
namespace {

constexpr int16_t kWeaponCode = 1200;

// The setup is a state in which an attack goes out: the target stands one cell away, the weapon
// range is 1 and no walk is under way. The tests below change a condition or two from there, so a
// change to this state can alter what many of them prove.
class AttackTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        m_pOwn = AddOwn();
        // The last sent walk target equals the own cell, which counts as having arrived. A
        // different cell here makes a clicked attack walk instead of strike.
        m_pOwn->m_LastSentTarget = {1100, 2100};
        m_pOwn->m_nMotion = 0;
        m_pTarget = AddHuman(2001, 1101, 2100);
        m_pField->m_bAutoAttack = 1;
        SetWeapon(103, 875, 1);
    }
    // The right-hand weapon: item class, mesh and the range it gives (effect 27).
    void SetWeapon(int16_t nClass, int16_t nMesh, int16_t nRange) {
        ItemDef& rDef = g_aItemDefs[kWeaponCode];
        // Clearing the whole definition first keeps values of an earlier weapon from leaking into
        // this one.
        rDef = ItemDef{};
        rDef.m_nMeshNumber = nMesh;
        // Effect 21 carries the item class and effect 27 the range. GetAttackWeapon derives the
        // kind from the class, and the form from the mesh within that class.
        rDef.m_aEffects[0] = {21, nClass};
        rDef.m_aEffects[1] = {27, nRange};
        GetOwnCharacterRecord().m_aEquipment[6] = ItemSlot{kWeaponCode, {}};
    }
    // The attack request expected against the target, with the counter and chances it must carry.
    std::vector<uint8_t> ExpectedAttack(uint16_t wType, size_t uSize, uint8_t byRotor, uint16_t wCounter,
                                        uint8_t byChances, int16_t sKind, uint8_t byForm, uint16_t wTargetId,
                                        uint16_t wTargetX, uint16_t wTargetZ, uint16_t wSecondId = 0) {
        std::vector<uint8_t> v(uSize, 0);
        uint8_t* m = v.data();
        SetMsgU16(m, 4, wType);
        SetMsgU16(m, 6, 7);
        SetMsgU16(m, 34, 1100);
        SetMsgU16(m, 36, 2100);
        SetMsgU16(m, 38, wTargetX);
        SetMsgU16(m, 40, wTargetZ);
        SetMsgU16(m, 42, 7);
        SetMsgU16(m, 44, wCounter);
        m[46] = byRotor;
        m[48] = byChances;
        m[49] = byForm;
        SetMsgU32(m, 52, 0xFFFFFFFFu);
        SetMsgU16(m, 56, uint16_t(sKind));
        SetMsgU16(m, 60, wTargetId);
        SetMsgU32(m, 64, uint32_t(-2));
        // The second target takes bytes 68 to 75, so a size passed with a second id must be at
        // least 76.
        if (wSecondId != 0) {
            SetMsgU16(m, 68, wSecondId);
            SetMsgU32(m, 72, uint32_t(-2));
        }
        return v;
    }
    // The chance flags RollAttackChances gives for the own record from a counter.
    static uint8_t ChancesFrom(uint16_t wCounter) {
        uint8_t by = 0;
        RollAttackChances(GetOwnCharacterRecord(), &wCounter, &by);
        return by;
    }

    RecordingHuman* m_pOwn = nullptr;
    RecordingHuman* m_pTarget = nullptr;
};

// --- weapon kind and form ---

struct WeaponCase {
    int16_t nClass;
    int16_t nMesh;
    int16_t sKind;
    uint8_t byForm;
};
class WeaponTest : public AttackTest, public testing::WithParamInterface<WeaponCase> {};
TEST_P(WeaponTest, KindAndForm) {
    const WeaponCase& c = GetParam();
    // Replaces the weapon that SetUp equipped. The range plays no part in kind and form.
    SetWeapon(c.nClass, c.nMesh, 1);
    const AttackWeapon w = GetAttackWeapon(GetOwnCharacterRecord());
    EXPECT_EQ(w.m_sKind, c.sKind) << c.nClass << " " << c.nMesh;
    EXPECT_EQ(w.m_byForm, c.byForm) << c.nClass << " " << c.nMesh;
}
// Classes 101 to 103 give the class plus 50, class 104 gives itself and an unlisted class gives
// -1. A mesh counts only within its class: 879 is form 1 in class 104 but form 0 in class 42, and
// mesh 5 in class 103 falls back to form 0.
INSTANTIATE_TEST_SUITE_P(
    Classes, WeaponTest,
    testing::Values(WeaponCase{101, 5, 151, 0}, WeaponCase{102, 871, 152, 0}, WeaponCase{102, 872, 152, 1},
                    WeaponCase{103, 873, 153, 0}, WeaponCase{103, 877, 153, 4}, WeaponCase{103, 892, 153, 5},
                    WeaponCase{103, 909, 153, 8}, WeaponCase{103, 37, 153, 9}, WeaponCase{103, 2814, 153, 11},
                    WeaponCase{103, 5, 153, 0}, WeaponCase{104, 878, 104, 0}, WeaponCase{104, 879, 104, 1},
                    WeaponCase{42, 879, -1, 0}));

// --- the automatic attack ---

TEST_F(AttackTest, InReachSendsTheSingleAttackAndReplaysIt) {
    // A known counter makes the chance flags repeatable: the expected message is built from the
    // same 41, although the attack has moved the global counter on by then.
    g_nAttackCounter = 41;
    m_pOwn->AttackTarget(m_pTarget);
    const auto vExpected = ExpectedAttack(MSG_AttackSingle, kAttackSingleSize, 4, 41, ChancesFrom(41), 153, 2,
                                          2001, 1101, 2100);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ASSERT_EQ(vSent[0].size(), size_t(kAttackSingleSize));
    EXPECT_EQ(Body(vSent[0]), Body(vExpected));
    EXPECT_NE(g_nAttackCounter, 41);
    EXPECT_EQ(m_pField->m_pAttackTarget, m_pTarget);
    EXPECT_EQ(m_pField->m_dwLastAttackTime, g_nGameTime);
    ASSERT_EQ(m_pField->m_vHanded.size(), 1u);
    EXPECT_EQ(m_pField->m_vHanded[0].nType, MSG_AttackSingle);
    // The replay record starts with the bytes as sent and is padded with zeroes to the record
    // size, which therefore must not be smaller than the single request.
    std::vector<uint8_t> vReplay(kAttackRecordSize, 0);
    std::copy(vExpected.begin(), vExpected.end(), vReplay.begin());
    // Byte 47 is zero in the request and set to 1 only in the copy handed to the field.
    vReplay[47] = 1;
    EXPECT_EQ(Body(m_pField->m_vHanded[0].vBytes), Body(vReplay));
}

TEST_F(AttackTest, RotatingValueStepsPerRequest) {
    // The value in byte 46 runs 4, 5, 6 and then starts again at 4, so the fourth request proves
    // the wrap.
    for (uint8_t byExpected : {4, 5, 6, 4}) {
        // One past the pace of 1000, or the next automatic attack would be refused and nothing
        // sent.
        g_nGameTime += 1001;
        m_pOwn->AttackTarget(m_pTarget);
        const auto vSent = Sent();
        // A count of one in each round relies on Sent() handing back just what was sent since the
        // previous call.
        ASSERT_EQ(vSent.size(), 1u);
        EXPECT_EQ(vSent[0][46], byExpected);
    }
}

TEST_F(AttackTest, AttackerCellIsTheLastMoveTargetWhenSet) {
    // A set move target replaces the own cell 1100, 2100 in the request, although the character
    // has not moved.
    m_pField->m_LastMoveTarget = {1102, 2101};
    m_pOwn->AttackTarget(m_pTarget);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 34), 1102);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 36), 2101);
}

TEST_F(AttackTest, RangeSkillAddsOneAndMarksTheReplay) {
    GetOwnCharacterRecord().m_dwLearnedMask = 1u << 29;
    PlaceOn(*m_pTarget, 1102, 2100); // distance 2, range 1 + 1
    m_pOwn->AttackTarget(m_pTarget);
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_EQ(m_pField->m_vHanded.size(), 1u);
    // Bit 8 of byte 48 marks the use of the range skill. The clicked attack below strikes from the
    // same distance but leaves this bit clear.
    EXPECT_EQ(m_pField->m_vHanded[0].vBytes[48] & 8, 8);
}

struct ClassCase {
    const char* szName;
    uint32_t dwLearned;
    bool bSecondBehind;
    uint16_t wType;
    size_t uSize;
};
// Runs the automatic attack for class 3 and checks that message type, message size and second
// target agree with the learned skills.
class ClassThreeTest : public AttackTest, public testing::WithParamInterface<ClassCase> {};
TEST_P(ClassThreeTest, TypeAndSecondTarget) {
    const ClassCase& c = GetParam();
    GetOwnCharacterRecord().m_nClass = 3;
    GetOwnCharacterRecord().m_dwLearnedMask = c.dwLearned;
    if (c.bSecondBehind) {
        AddHuman(2002, 1102, 2100); // one step beyond the target, a monster
    }
    m_pOwn->AttackTarget(m_pTarget);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u) << c.szName;
    EXPECT_EQ(GetMsgType(vSent[0].data()), c.wType) << c.szName;
    EXPECT_EQ(vSent[0].size(), c.uSize) << c.szName;
    // A second target needs both the skill of bit 6 and somebody behind the target. In
    // neither_skill somebody stands there, but the bit is missing, so the id stays 0.
    const bool bSecond = c.bSecondBehind && (c.dwLearned & (1u << 6)) != 0;
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 68), bSecond ? 2002 : 0) << c.szName;
    // With no second target this field is 0, not -2, as in area_skill, where the request has the
    // area type but names one target.
    if (c.uSize == size_t(kAttackAreaSize)) {
        EXPECT_EQ(GetMsgU32(vSent[0].data(), 72), bSecond ? uint32_t(-2) : 0u) << c.szName;
    }
    ASSERT_EQ(m_pField->m_vHanded.size(), 1u);
    EXPECT_EQ(m_pField->m_vHanded[0].nType, c.wType);
}
// Bit 21 gives the area request even without a second target. Bit 6 gives it only when a second
// target is found and otherwise falls back to the single request.
const ClassCase kClassCases[] = {
    {"neither_skill", 0, true, MSG_AttackSingle, kAttackSingleSize},
    {"area_skill", 1u << 21, false, MSG_AttackArea, kAttackAreaSize},
    {"pierce_with_second", 1u << 6, true, MSG_AttackArea, kAttackAreaSize},
    {"pierce_without_second", 1u << 6, false, MSG_AttackSingle, kAttackSingleSize},
};
INSTANTIATE_TEST_SUITE_P(Classes, ClassThreeTest, testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// One reason for the automatic attack to do nothing. The arrangement is a plain function pointer,
// so the lambdas in the table must not capture anything.
struct AutoRefusal {
    const char* szName;
    void (*pfnArrange)(AttackTest&);
};
// The arranging lambdas are not members of the fixture, so they cannot reach its protected
// pointers. These public accessors open them up.
class AutoRefusalTest : public AttackTest, public testing::WithParamInterface<AutoRefusal> {
public:
    RecordingHuman& Own() { return *m_pOwn; }
    RecordingHuman& Target() { return *m_pTarget; }
    RecordingField& Field() { return *m_pField; }
};
// The downcast holds because the test body passes itself, an AutoRefusalTest. The macro is
// variadic because a comma inside braces would otherwise split the argument, and the void cast
// keeps rows that never use f free of warnings.
#define ARRANGE(...) [](AttackTest& t) { auto& f = static_cast<AutoRefusalTest&>(t); (void)f; __VA_ARGS__; }
// The pace row uses exactly 1000, which is still refused. One attribute entry covers 4 by 4 cells,
// so cell 1100, 2100 lies in column 275 of row 525. The out_of_reach rows put the target three
// cells away with range 1, where a walk would follow if the second condition did not forbid it.
const AutoRefusal kAutoRefusals[] = {
    {"removed", ARRANGE(f.Own().m_dwRemoveTime = 1)},
    {"peaceful_npc", ARRANGE(f.Target().m_Score.m_byFlags = 3)},
    {"special_merchant_code_same_team", ARRANGE(f.Own().m_Score.m_byFlags = 15; f.Own().m_cTeam = 2)},
    {"attack_blocked", ARRANGE(f.Own().m_bAttackBlocked = 1)},
    {"hidden_target", ARRANGE(f.Target().m_nModelClass = 66; f.Target().m_bInvisible = 1)},
    {"own_in_safe_zone",
     ARRANGE(g_aAttributeMap[(2100 / 4) * kAttributeMapSide + 1100 / 4] = kAttributeSafeZone)},
    {"forbidden_square", ARRANGE(PlaceOn(f.Own(), 2366, 3930); PlaceOn(f.Target(), 2367, 3930))},
    {"pending_action_first", ARRANGE(f.Field().m_adwPendingActionTime[0] = 1)},
    {"pending_action_fourth", ARRANGE(f.Field().m_adwPendingActionTime[3] = 1)},
    {"leave_requested", ARRANGE(g_dwLeaveRequestTime = 1)},
    {"exit_countdown", ARRANGE(g_bExitCountdownRunning = 1)},
    {"paced", ARRANGE(f.Field().m_dwLastAttackTime = g_nGameTime - 1000)},
    {"other_guild_outside_war", ARRANGE(f.Target().m_sGroupSign = 12)},
    {"same_team_in_war", ARRANGE(g_nWarTiles = 1; f.Own().m_cTeam = 1; f.Target().m_cTeam = 1)},
    {"out_of_reach_with_shift",
     ARRANGE(PlaceOn(f.Target(), 1103, 2100); plat::SetKeyDown(plat::VK_SHIFT, true))},
    {"out_of_reach_without_auto_attack",
     ARRANGE(PlaceOn(f.Target(), 1103, 2100); f.Field().m_bAutoAttack = 0)},
    {"out_of_reach_while_blocked", ARRANGE(PlaceOn(f.Target(), 1103, 2100); f.Own().m_bMoveBlocked = 1)},
    {"out_of_reach_in_another_motion", ARRANGE(PlaceOn(f.Target(), 1103, 2100); f.Own().m_nMotion = 4)},
};
#undef ARRANGE
TEST_P(AutoRefusalTest, NothingIsSentOrWalked) {
    // The safe zone row writes into the global attribute map, so the map is copied before the
    // arrangement and put back at the end. Without that, later tests would find the own character
    // in a safe zone.
    std::vector<uint8_t> vSavedAttributes(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
    GetParam().pfnArrange(*this);
    m_pOwn->AttackTarget(m_pTarget);
    // An empty list also rules out a move request, so a refusal must not turn into a walk.
    EXPECT_TRUE(Sent().empty()) << GetParam().szName;
    EXPECT_TRUE(m_pField->m_vHanded.empty()) << GetParam().szName;
    EXPECT_TRUE(m_pOwn->m_vReplayed.empty()) << GetParam().szName;
    // This is reached even when a check above failed, because EXPECT does not leave the function.
    // An ASSERT there would skip the restore.
    std::copy(vSavedAttributes.begin(), vSavedAttributes.end(), g_aAttributeMap);
}
INSTANTIATE_TEST_SUITE_P(Refusals, AutoRefusalTest, testing::ValuesIn(kAutoRefusals),
                         [](const auto& info) { return std::string(info.param.szName); });

// The first value past the pace: 1000 is refused in the table above, 1001 goes out.
TEST_F(AttackTest, JustPastThePaceIsSent) {
    m_pField->m_dwLastAttackTime = g_nGameTime - 1001;
    m_pOwn->AttackTarget(m_pTarget);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AttackTest, AtTheRangeAttacksOneFurtherWalks) {
    SetWeapon(103, 875, 2);
    PlaceOn(*m_pTarget, 1102, 2100);
    m_pOwn->AttackTarget(m_pTarget);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(m_pOwn->m_vReplayed.empty());

    // Moves the clock past the pace, so the second call ends in a walk because of distance and not
    // in a refusal.
    g_nGameTime += 2000;
    PlaceOn(*m_pTarget, 1103, 2100);
    m_pOwn->m_LastSentTarget = {0, 0};
    m_pOwn->AttackTarget(m_pTarget);
    // No attack; the walk goes to the first cell from which the range covers the target.
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_Move);
    // With the target on 1103 and a range of 2 the walk stops at 1103 - 2 = 1101, not beside the
    // target.
    EXPECT_EQ(m_pField->m_MoveTargetCell, (FieldCell{1101, 2100}));
    ASSERT_EQ(m_pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(GetMsgU16(m_pOwn->m_vReplayed[0].vBytes.data(), 48), 1101);
}

// Model class 56 with part 0 adds twelve cells to the weapon range of 1, so a target 13 cells away
// on 1113 is just within reach.
TEST_F(AttackTest, GiantBodyIsReachedFromTwelveCellsFurther) {
    m_pTarget->m_nModelClass = 56;
    m_pTarget->m_asPart[0] = 0;
    PlaceOn(*m_pTarget, 1113, 2100);
    m_pOwn->AttackTarget(m_pTarget);
    EXPECT_EQ(Sent().size(), 1u);
}

// --- the clicked attack ---

TEST_F(AttackTest, ClickedInReachSendsAndReplaysAsSingle) {
    GetOwnCharacterRecord().m_nClass = 3;
    // Bit 29 stretches the range from 1 to 2 and so lets the target on 1102 be struck. Bit 21
    // turns the request into the area type.
    GetOwnCharacterRecord().m_dwLearnedMask = (1u << 21) | (1u << 29);
    PlaceOn(*m_pTarget, 1102, 2100);
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_AttackArea);
    EXPECT_EQ(vSent[0][46], 4);
    ASSERT_EQ(m_pField->m_vHanded.size(), 1u);
    // The type handed over and the type inside the bytes differ on purpose: the field replays a
    // clicked attack as a single one, while the record keeps the area type that was sent.
    EXPECT_EQ(m_pField->m_vHanded[0].nType, MSG_AttackSingle);
    EXPECT_EQ(GetMsgType(m_pField->m_vHanded[0].vBytes.data()), MSG_AttackArea); // the bytes as sent
    EXPECT_EQ(m_pField->m_vHanded[0].vBytes[48] & 4, 4);
    EXPECT_EQ(m_pField->m_vHanded[0].vBytes[48] & 8, 0);
    EXPECT_EQ(m_pField->m_dwLastAttackTime, g_nGameTime);
}

// The clicked attack accepts exactly 1000 and refuses 999, whereas the automatic attack still
// refuses 1000. The two limits must not be merged.
TEST_F(AttackTest, ClickedAtExactlyThePaceIsSent) {
    m_pField->m_dwLastAttackTime = g_nGameTime - 1000;
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 1);
    EXPECT_EQ(Sent().size(), 1u);
}

// The result is 0 for a refusal, 1 for an attack sent and 2 when the click turns into a walk.
struct ClickedCase {
    const char* szName;
    void (*pfnArrange)(AttackTest&);
    int32_t bAllowWalk;
    int32_t nResult;
    bool bWalks; // a walk replayed (an adjacent target's walk cell is the own cell: nothing to replay)
};
class ClickedTest : public AttackTest, public testing::WithParamInterface<ClickedCase> {
public:
    RecordingHuman& Own() { return *m_pOwn; }
    RecordingHuman& Target() { return *m_pTarget; }
    RecordingField& Field() { return *m_pField; }
};
#define ARRANGE(...) [](AttackTest& t) { auto& f = static_cast<ClickedTest&>(t); (void)f; __VA_ARGS__; }
// The target on 1104 is walked to, but one on 1116, 16 cells away, is refused outright even with
// walking allowed. A hidden target next to the character answers 2 without a replayed walk, and
// with affect flag 1 set on the own character it can be struck.
const ClickedCase kClickedCases[] = {
    {"attack_lock", ARRANGE(f.Own().m_dwAttackLockTime = g_nGameTime - 100), 1, 0, false},
    {"team_mates", ARRANGE(f.Own().m_cTeam = 1; f.Target().m_cTeam = 1), 1, 0, false},
    {"gate_look", ARRANGE(f.Target().m_nModelClass = 44; f.Target().m_sFaceCode = 219), 1, 0, false},
    {"dead_target", ARRANGE(f.Target().m_bDead = 1), 1, 0, false},
    {"untargetable", ARRANGE(f.Target().m_bUntargetable = 1), 1, 0, false},
    {"player_target", ARRANGE(f.Target().m_nValue = 12), 1, 0, false},
    {"peaceful_npc", ARRANGE(f.Target().m_Score.m_byFlags = 5), 1, 0, false},
    {"hostile_flag", ARRANGE(f.Target().m_bHostile = 1), 1, 0, false},
    {"paced", ARRANGE(f.Field().m_dwLastAttackTime = g_nGameTime - 999), 1, 0, false},
    {"too_far", ARRANGE(PlaceOn(f.Target(), 1116, 2100)), 1, 0, false},
    {"hidden_target_walks", ARRANGE(f.Target().m_nModelClass = 66; f.Target().m_bInvisible = 1), 1, 2, false},
    {"hidden_target_seen", ARRANGE(f.Target().m_nModelClass = 66; f.Target().m_bInvisible = 1;
                                   f.Own().m_abAffect8Flags[1] = 1),
     1, 1, false},
    {"still_walking_walks", ARRANGE(f.Own().m_LastSentTarget = {1090, 2090}), 1, 2, false},
    {"out_of_reach_walks", ARRANGE(PlaceOn(f.Target(), 1104, 2100)), 1, 2, true},
    {"out_of_reach_no_walk", ARRANGE(PlaceOn(f.Target(), 1104, 2100)), 0, 0, false},
    {"out_of_reach_shift", ARRANGE(PlaceOn(f.Target(), 1104, 2100); plat::SetKeyDown(plat::VK_SHIFT, true)), 1, 0,
     false},
};
#undef ARRANGE
TEST_P(ClickedTest, Result) {
    const ClickedCase& c = GetParam();
    c.pfnArrange(*this);
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, c.bAllowWalk), c.nResult) << c.szName;
    const auto vSent = Sent();
    if (c.nResult == 1) {
        ASSERT_EQ(vSent.size(), 1u);
        EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_AttackSingle);
    } else {
        // A result of 2 may have sent a move request, so the list need not be empty. It just must
        // not hold a single attack.
        for (const auto& v : vSent) {
            EXPECT_NE(GetMsgType(v.data()), MSG_AttackSingle) << c.szName;
        }
        EXPECT_TRUE(m_pField->m_vHanded.empty()) << c.szName;
    }
    EXPECT_EQ(!m_pOwn->m_vReplayed.empty(), c.bWalks) << c.szName;
}
INSTANTIATE_TEST_SUITE_P(Cases, ClickedTest, testing::ValuesIn(kClickedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AttackTest, AttackLockIsClearedAfterTwoSeconds) {
    // A lock 100 old refuses the click in the table above. At 2001 the click is still refused, but
    // it clears the lock, so the next one succeeds.
    m_pOwn->m_dwAttackLockTime = g_nGameTime - 2001;
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 0);
    EXPECT_EQ(m_pOwn->m_dwAttackLockTime, 0u);
    // The clock has not moved between the calls, so this also shows that a refused click does not
    // start the attack pace.
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 1);
}

TEST_F(AttackTest, ClickedOutsideTheFieldSwitchesAutomaticTargetingOff) {
    m_pField->m_nSceneId = kSceneKindSelectServer;
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 0);
    // Outside the field scene the click does more than refuse: it also resets the global targeting
    // mode.
    EXPECT_EQ(g_nAutoAttackMode, 0);
}

TEST_F(AttackTest, ClickedWalkWithoutRangeEndsBesideTheTarget) {
    SetWeapon(103, 875, 0); // the walk's cell is the target's own cell
    PlaceOn(*m_pTarget, 1104, 2100);
    EXPECT_EQ(m_pOwn->AttackClickedTarget(m_pTarget, 1), 2);
    // The move request pulls the end back off the cell where the target's route ends.
    ASSERT_EQ(m_pOwn->m_vReplayed.size(), 1u);
    EXPECT_EQ(GetMsgU16(m_pOwn->m_vReplayed[0].vBytes.data(), 48), 1103);
    // The field remembers the shortened end as well, not the cell 1104 on which the target stands.
    EXPECT_EQ(m_pField->m_MoveTargetCell, (FieldCell{1103, 2100}));
}

TEST_F(AttackTest, TargetNoLongerKnownEndsQuietly) {
    m_pTarget->m_nValue = 2001;
    auto* pLoose = new RecordingHuman(m_pField); // not in the scene
    // The character stands in reach and its pointer is valid, so the id 2999, which the scene does
    // not hold, is what stops the attack.
    pLoose->m_nValue = 2999;
    PlaceOn(*pLoose, 1101, 2100);
    m_pOwn->AttackTarget(pLoose);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pField->m_vHanded.empty());
    // The scene never received this character, so the test frees it itself.
    delete pLoose;
}

// --- attack motions ---

TEST_F(AttackTest, SkillSequenceIsQueuedFromTheSkillBytes) {
    // The motion sequence is read from bytes 48 to 51 of the skill definition, which the test
    // writes directly.
    auto* pBytes = reinterpret_cast<uint8_t*>(&g_aSkillDefs[12]);
    const SkillDef saved = g_aSkillDefs[12];
    pBytes[48] = 5, pBytes[49] = 6, pBytes[50] = 0, pBytes[51] = 9;
    ModelSizeTable[0][0] = 3.0f, ModelSizeTable[0][1] = 4.0f;
    m_pTarget->m_fScale = 1.0f;
    m_pOwn->m_nModelType = 0;
    m_pOwn->StartAttackMotion(2, m_pTarget, 12);
    // Each queue entry is the skill byte minus one: 5 and 6 become 4 and 5, and 0 becomes -1. The
    // fourth entry ends as -1 although its byte is 9.
    EXPECT_EQ(m_pOwn->m_anMotionQueue[0], 4);
    EXPECT_EQ(m_pOwn->m_anMotionQueue[1], 5);
    EXPECT_EQ(m_pOwn->m_anMotionQueue[2], -1);
    EXPECT_EQ(m_pOwn->m_anMotionQueue[3], -1);
    EXPECT_EQ(m_pOwn->m_nMotionLoop, 3); // entries above zero, the overwritten fourth one counted
    EXPECT_EQ(m_pOwn->m_bMotionPending, 1);
    EXPECT_EQ(m_pOwn->m_nMotionStep, 0);
    EXPECT_EQ(m_pOwn->m_nMotionNext, -1);
    // The 5 is the diagonal of the model size 3 by 4.
    EXPECT_FLOAT_EQ(m_pOwn->m_fAttackReach, 1.5f); // 5 x 0.3
    // The target lies one cell along x and none along z, so the angle is a quarter turn plus a
    // quarter turn, which makes pi.
    EXPECT_FLOAT_EQ(m_pOwn->m_fTargetYaw, std::atan2(1.0f, 0.0f) + float(M_PI) / 2.0f);
    // The look-at point lies four fifths of the way to the target: 220.1 + 881.2 = 1101.3.
    EXPECT_FLOAT_EQ(m_pOwn->m_vLookAt.m_fX, 1100.5f * 0.2f + 1101.5f * 0.8f);
    // The skill table is global, so the changed definition must be put back for the tests that
    // follow.
    g_aSkillDefs[12] = saved;
}

TEST_F(AttackTest, PlainMotionAndReachCap) {
    ModelSizeTable[0][0] = 30.0f, ModelSizeTable[0][1] = 40.0f;
    m_pTarget->m_nModelClass = 56; // giant body: focus nearer the attacker
    m_pTarget->m_asPart[0] = 0;
    m_pOwn->StartAttackMotion(3, m_pTarget, 150);
    // A size of 30 by 40 has a diagonal of 50, and 50 x 0.3 = 15 is cut to the cap of 2.
    EXPECT_FLOAT_EQ(m_pOwn->m_fAttackReach, 2.0f);
    EXPECT_EQ(m_pOwn->m_nMotionNext, -1);
    EXPECT_EQ(m_pOwn->m_bMotionPending, 0);
    // For a giant body the weights are 0.6 and 0.4, which gives 1100.9 instead of 1101.3.
    EXPECT_FLOAT_EQ(m_pOwn->m_vLookAt.m_fX, 1100.5f * 0.6f + 1101.5f * 0.4f);
}

// The skill is a signed byte. 100 has a sequence, while the negative -3 must lead to the plain
// motion and not index the skill table.
struct PointCase {
    int8_t cSkill;
    bool bSequence;
};
class AttackPointTest : public AttackTest, public testing::WithParamInterface<PointCase> {};
TEST_P(AttackPointTest, SkillByteChoosesSequenceOrMotion) {
    const PointCase& c = GetParam();
    const SkillDef saved = g_aSkillDefs[100];
    reinterpret_cast<uint8_t*>(&g_aSkillDefs[100])[48] = 8;
    AttackPointRecord r;
    r.m_nMotion = 3;
    r.m_fX = 1110.5f;
    r.m_fZ = 2100.5f;
    r.m_cSkill = c.cSkill;
    // A marker value: unlike StartAttackMotion, the attack on a point leaves the loop count alone
    // on both paths.
    m_pOwn->m_nMotionLoop = 9;
    m_pOwn->StartAttackMotionAt(r);
    EXPECT_FLOAT_EQ(m_pOwn->m_fAttackReach, 0.5f);
    EXPECT_EQ(m_pOwn->m_bMotionPending, c.bSequence ? 1 : 0);
    EXPECT_EQ(m_pOwn->m_nMotionLoop, 9);
    if (c.bSequence) {
        EXPECT_EQ(m_pOwn->m_anMotionQueue[0], 7);
        // The sequence path does not set the look-at point, so it keeps its initial 0. The plain
        // path gives 220.1 + 888.4 = 1108.5.
        EXPECT_FLOAT_EQ(m_pOwn->m_vLookAt.m_fX, 0.0f);
    } else {
        EXPECT_FLOAT_EQ(m_pOwn->m_vLookAt.m_fX, 1100.5f * 0.2f + 1110.5f * 0.8f);
    }
    g_aSkillDefs[100] = saved;
}
INSTANTIATE_TEST_SUITE_P(Bytes, AttackPointTest, testing::Values(PointCase{100, true}, PointCase{-3, false}));

// --- the pick-up request ---

class PickUpTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        // Six rows of five cells, each 35 wide and high, which makes 175 by 210.
        m_pBag = std::make_unique<SGridControl>(-1, 6, 5, 0.0f, 0.0f, 175.0f, 210.0f, 0);
        m_pField->m_pCurrentBagGrid = m_pBag.get();
        m_pItem = new KXItem();
        m_pItem->m_nValue = 4321;
        // The item lies in the middle of a cell, and the request carries the whole cell numbers
        // 1101 and 2101.
        m_pItem->m_fX = 1101.5f;
        m_pItem->m_fZ = 2101.5f;
        m_pItem->m_Item = ItemSlot{500, {}};
    }
    void TearDown() override {
        // The field holds a plain pointer to the grid, so it is cleared before the grid is freed
        // and before the base fixture is torn down.
        m_pField->m_pCurrentBagGrid = nullptr;
        m_pBag.reset();
        // Picking up only sends a request, so the item still belongs to the test.
        delete m_pItem;
        AttackTest::TearDown();
    }
    std::vector<uint8_t> ExpectedPickUp(int32_t nCell) {
        std::vector<uint8_t> v(kPickUpRequestSize, 0);
        SetMsgU16(v.data(), 4, MSG_HumanRequest624);
        SetMsgU16(v.data(), 6, 7);
        SetMsgU32(v.data(), 12, 1);
        // A negative cell travels as its 32-bit two's complement, so -6 is sent as 0xFFFFFFFA.
        SetMsgU32(v.data(), 16, uint32_t(nCell));
        SetMsgU16(v.data(), 20, 4321);
        SetMsgU16(v.data(), 22, 1101);
        SetMsgU16(v.data(), 24, 2101);
        return v;
    }
    std::unique_ptr<SGridControl> m_pBag;
    KXItem* m_pItem = nullptr;
};

TEST_F(PickUpTest, AdjacentItemIsRequestedByteForByte) {
    m_pOwn->PickUpGroundItem(m_pItem);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Body(vSent[0]), Body(ExpectedPickUp(0)));
    EXPECT_EQ(m_pField->m_pPickUpItem, nullptr);
    EXPECT_EQ(m_pField->m_dwLastPickUpTime, g_nGameTime);
    // A pick-up starts the attack pace too, so an automatic attack cannot follow at once.
    EXPECT_EQ(m_pField->m_dwLastAttackTime, g_nGameTime);
}

struct PickCase {
    const char* szName;
    int16_t nCode;
    int32_t nSizeCode;  // effect 33, -1 none
    int32_t nEffect38;  // -1 none
    int nBagRows;       // rows of the bag
    int32_t nCell;      // the cell sent, or kNoSend
};
// Outside the cells of the 30-cell bag and different from -6, so it cannot be mistaken for a cell
// that is really sent.
constexpr int32_t kNoSend = 1000;
class PickCaseTest : public PickUpTest, public testing::WithParamInterface<PickCase> {};
TEST_P(PickCaseTest, SentOrRefused) {
    const PickCase& c = GetParam();
    m_pBag = std::make_unique<SGridControl>(-1, c.nBagRows, 5, 0.0f, 0.0f, 175.0f, 35.0f * float(c.nBagRows), 0);
    // The assignment above destroyed the grid from SetUp, so the field must be pointed at the new
    // one before the pick-up reads it.
    m_pField->m_pCurrentBagGrid = m_pBag.get();
    m_pItem->m_Item = ItemSlot{c.nCode, {}};
    // Counts the slots used, so effect 38 takes the first slot when effect 33 is absent.
    int nPair = 0;
    if (c.nSizeCode >= 0) {
        m_pItem->m_Item.m_aEffects[nPair++] = {33, uint8_t(c.nSizeCode)};
    }
    if (c.nEffect38 >= 0) {
        m_pItem->m_Item.m_aEffects[nPair++] = {38, uint8_t(c.nEffect38)};
    }
    m_pOwn->PickUpGroundItem(m_pItem);
    const auto vSent = Sent();
    if (c.nCell == kNoSend) {
        EXPECT_TRUE(vSent.empty()) << c.szName;
        // After a refusal the item stays remembered, whereas a sent request clears it.
        EXPECT_EQ(m_pField->m_pPickUpItem, m_pItem) << c.szName;
        return;
    }
    ASSERT_EQ(vSent.size(), 1u) << c.szName;
    EXPECT_EQ(Body(vSent[0]), Body(ExpectedPickUp(c.nCell))) << c.szName;
}
// The same item with size code 3 fits a bag of six rows but not one of three. Effect 38 with value
// 2 still gets it sent, with cell -6, while value 1 does not. Code 1736 is the last refused before
// 1737, and 1727 depends on the level, tested next.
const PickCase kPickCases[] = {
    {"plain", 500, -1, -1, 6, 0},
    {"tall_item_fits", 500, 3, -1, 6, 0},
    {"bag_full", 500, 3, -1, 3, kNoSend},
    {"bag_full_stacking_item", 500, 3, 2, 3, -6},
    {"bag_full_other_effect_38", 500, 3, 1, 3, kNoSend},
    {"refused_773", 773, -1, -1, 6, kNoSend},
    {"refused_746", 746, -1, -1, 6, kNoSend},
    {"refused_359", 359, -1, -1, 6, kNoSend},
    {"refused_1733", 1733, -1, -1, 6, kNoSend},
    {"refused_1736", 1736, -1, -1, 6, kNoSend},
    {"allowed_1737", 1737, -1, -1, 6, 0},
    {"level_bound_1727", 1727, -1, -1, 6, kNoSend},
};
INSTANTIATE_TEST_SUITE_P(Items, PickCaseTest, testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PickUpTest, LevelBoundItemAtLevelThousand) {
    m_pItem->m_Item = ItemSlot{1727, {}};
    m_pOwn->m_Score.m_nLevel = 1000;
    m_pOwn->PickUpGroundItem(m_pItem);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PickUpTest, PacedByTheLastPickUp) {
    m_pField->m_dwLastPickUpTime = g_nGameTime - 1000;
    m_pOwn->PickUpGroundItem(m_pItem);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_pPickUpItem, m_pItem);
    // One more takes the distance from 1000 to 1001, so the limit is exclusive as in the automatic
    // attack.
    g_nGameTime += 1;
    m_pOwn->PickUpGroundItem(m_pItem);
    EXPECT_EQ(Sent().size(), 1u);
}

struct WalkCase {
    const char* szName;
    int32_t nMotion;
    bool bShift;
    bool bWalks;
};
class PickWalkTest : public PickUpTest, public testing::WithParamInterface<WalkCase> {};
TEST_P(PickWalkTest, FarItemWalksThere) {
    const WalkCase& c = GetParam();
    // Moves the item five cells away in x alone, so the walk must end on 1105, 2101, the item's
    // own cell.
    m_pItem->m_fX = 1105.5f;
    m_pOwn->m_nMotion = c.nMotion;
    plat::SetKeyDown(plat::VK_SHIFT, c.bShift);
    m_pOwn->PickUpGroundItem(m_pItem);
    const auto vSent = Sent();
    for (const auto& v : vSent) {
        EXPECT_NE(GetMsgType(v.data()), MSG_HumanRequest624);
    }
    EXPECT_EQ(!m_pOwn->m_vReplayed.empty(), c.bWalks) << c.szName;
    if (c.bWalks) {
        EXPECT_EQ(m_pField->m_MoveTargetCell, (FieldCell{1105, 2101}));
        EXPECT_EQ(GetMsgU16(m_pOwn->m_vReplayed[0].vBytes.data(), 48), 1105);
    }
}
// Motions 0 and 1 allow the walk, while motion 4 or a held shift key prevents it.
INSTANTIATE_TEST_SUITE_P(Walks, PickWalkTest,
                         testing::Values(WalkCase{"standing", 0, false, true}, WalkCase{"walking", 1, false, true},
                                         WalkCase{"shift", 0, true, false}, WalkCase{"attacking", 4, false, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PickUpTest, StillWalkingDoesNotPickUp) {
    // The item is adjacent, so the unfinished walk is what holds the request back.
    m_pOwn->m_LastSentTarget = {1099, 2100};
    m_pOwn->PickUpGroundItem(m_pItem);
    for (const auto& v : Sent()) {
        EXPECT_NE(GetMsgType(v.data()), MSG_HumanRequest624);
    }
}

TEST_F(PickUpTest, OutsideTheFieldNothingHappens) {
    m_pField->m_nSceneId = kSceneKindSelectServer;
    m_pOwn->PickUpGroundItem(m_pItem);
    EXPECT_TRUE(Sent().empty());
    // Unlike a refusal by pace, a call in another scene does not even remember the item.
    EXPECT_EQ(m_pField->m_pPickUpItem, nullptr);
}

} // namespace
} // namespace requesttest
