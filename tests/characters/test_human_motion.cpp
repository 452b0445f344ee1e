// Character motion: the motion a request plays after the remaps, the motion number chosen from the
// animation tables (stances, player variants, riding rows), the frame times of body and mount at chosen
// speeds and sizes, the weapon trails of an attack and the motion stamp at the game clock.
#include <gtest/gtest.h>

#include "effects/effect_swswing.h"
#include "test_human_motion_fixture.h"

namespace {

using namespace qeltest;

// Marks an expected value that a row leaves unchecked. -1 would not do, because it is a real value
// here: a model that has not been given a motion holds it.
constexpr int kAny = -1000;

// A row names the inputs that differ from these defaults and the results it checks. The rows use
// designated initializers, which must follow the order of declaration, so moving a field can stop
// them from compiling.
struct MotionCase {
    const char* szName;
    int32_t nType;      // skeleton and motion set
    int32_t nClass = 1; // body
    int32_t nMotionType = 1;
    int32_t nMode = 1;
    // For types 0 and 1 the tens digit picks the player variant: face 1 gives 0, 11 and 17 give 1,
    // 21 gives 2 and 39 gives 3. Faces 12 and 41 have no variant and take the plain player time,
    // as does type 2 with face 11.
    int16_t nFace = 0;
    // Selects one motion within a slot: standing, slot 1, in stance 2 plays number 3 x 1 + 2 = 5.
    int32_t nStance = 0;
    float fSpeed = 2.0f;
    float fScale = 1.0f;
    // Goes to part 0 and, for two creature types, decides whether walk and run are exchanged. Type
    // 21 asked to walk runs with mesh 2 but walks with mesh 1. Type 20 asked to run walks with
    // mesh 1, unless the helmet mesh is 2.
    int16_t nFaceMesh = 0;
    int16_t nHelmetMesh = 0;
    uint8_t bParty = 0;
    uint8_t bStatus1 = 0;
    // Goes to m_nMotionLoop. A count of 2 or 3 gives an attack the frame time 45, or 51 with
    // status 1, and wins over the quick attack's 31. Standing clears the count, while an attack
    // keeps it.
    int32_t nSkillMotions = 0;
    int32_t bQuick = 0;
    int32_t nLeftClass = 0;
    int32_t nMountType = -1; // riding when 0 or more
    float fMountScale = 1.0f;
    uint16_t wMountMesh = 0;
    // Expected.
    int32_t nMotion = kAny;
    // The number on the body model, as opposed to the character's own motion above. A riding
    // player uses slot 28 + motion, so walking (2) plays slot 30, number 90 in stance 0. Type 3
    // takes the slot itself as the number, 29 for standing.
    int32_t nBodyMotion = kAny;
    int32_t nFrame = kAny;
    int32_t nMountMotion = kAny;
    // The mount's time grows with its size and is cut to a whole number: in rider_walk the body
    // takes 15 and the mount's scale is 1.5, so 22.5 becomes 22.
    int32_t nMountFrame = kAny;
    int32_t nSkillMotionsAfter = kAny;
    int32_t nModeAfter = kAny; // the mode given unless said
};

class MotionChoice : public HumanMotionTest, public testing::WithParamInterface<MotionCase> {};

// All inputs, the mount included, are set before SetMotion, because that one call picks the
// motions and frame times of both body and mount. Mode and start stamp are checked just in the
// rows that name nMotion.
TEST_P(MotionChoice, PlaysTheChosenMotionAtItsFrameTime) {
    const MotionCase& c = GetParam();
    KXHuman* p = MakeHuman(c.nType, c.nClass);
    p->m_sFaceCode = c.nFace;
    p->m_nMotionSet = c.nStance;
    p->m_fMoveSpeed = c.fSpeed;
    p->m_fScale = c.fScale;
    p->m_asPart[0] = c.nFaceMesh;
    p->m_asPart[2] = c.nHelmetMesh;
    p->m_bPartyMember = c.bParty;
    p->m_bAffect1 = c.bStatus1;
    p->m_nMotionLoop = c.nSkillMotions;
    p->m_bQuickAttack = c.bQuick;
    p->m_nLeftWeaponClass = c.nLeftClass;
    if (c.nMountType >= 0) {
        Mount(p, c.nMountType, c.fMountScale);
        p->m_pMountModel->m_aParts[0].m_wMesh = c.wMountMesh;
    }
    // Differs from the fixture's starting time of 1000, so the stamp checked below can come from
    // this call alone.
    SetClock(4321);
    p->SetMotion(c.nMotionType, c.nMode);

    if (c.nMotion != kAny) {
        EXPECT_EQ(p->m_nMotion, c.nMotion);
        EXPECT_EQ(p->m_nVisibleState, c.nModeAfter != kAny ? c.nModeAfter : c.nMode);
        EXPECT_EQ(p->m_dwMotionStart, 4321u);
    }
    if (c.nBodyMotion != kAny) {
        EXPECT_EQ(p->m_pModel->m_nMotion, c.nBodyMotion);
    }
    if (c.nFrame != kAny) {
        EXPECT_EQ(p->m_pModel->m_nFrameTime, c.nFrame);
    }
    if (c.nMountMotion != kAny) {
        EXPECT_EQ(p->m_pMountModel->m_nMotion, c.nMountMotion);
    }
    if (c.nMountFrame != kAny) {
        EXPECT_EQ(p->m_pMountModel->m_nFrameTime, c.nMountFrame);
    }
    if (c.nSkillMotionsAfter != kAny) {
        EXPECT_EQ(p->m_nMotionLoop, c.nSkillMotionsAfter);
    }
}

// Player rows name slots (motion number 3 x slot + stance); creature rows name motion 100 + row.
const MotionCase kMotionCases[] = {
    {.szName = "player_stand",
     .nType = 0,
     .nMotionType = 1,
     .nMotion = 1,
     .nBodyMotion = StanceMotion(1, 0),
     .nFrame = PlayerFrame(1)},
    {.szName = "player_stand_in_stance_2",
     .nType = 0,
     .nMotionType = 1,
     .nStance = 2,
     .nBodyMotion = StanceMotion(1, 2)},
    {.szName = "player_walk_at_2",
     .nType = 0,
     .nMotionType = 2,
     .fSpeed = 2.0f,
     .nMotion = 2,
     .nBodyMotion = StanceMotion(2, 0),
     .nFrame = 15},
    {.szName = "player_walk_at_3_5_halves_the_truncated_time",
     .nType = 1,
     .nMotionType = 2,
     .fSpeed = 3.5f,
     .nFrame = 12},
    {.szName = "type_2_walks_slower", .nType = 2, .nClass = 2, .nMotionType = 2, .fSpeed = 2.0f, .nFrame = 17},
    {.szName = "player_run_scaled", .nType = 0, .nMotionType = 3, .fSpeed = 3.0f, .fScale = 1.5f, .nFrame = 18},
    {.szName = "player_run_at_3_5", .nType = 0, .nMotionType = 3, .fSpeed = 3.5f, .nFrame = 11},
    {.szName = "variant_1_from_face_11",
     .nType = 0,
     .nMotionType = 2,
     .nFace = 11,
     .nBodyMotion = StanceMotion(VariantSlot(2, 1), 0),
     .nFrame = 15},
    {.szName = "variant_1_from_face_17",
     .nType = 1,
     .nMotionType = 0,
     .nFace = 17,
     .nBodyMotion = StanceMotion(VariantSlot(0, 1), 0),
     .nFrame = VariantFrame(0, 1)},
    {.szName = "variant_2_from_face_21",
     .nType = 0,
     .nMotionType = 0,
     .nFace = 21,
     .nBodyMotion = StanceMotion(VariantSlot(0, 2), 0),
     .nFrame = VariantFrame(0, 2)},
    {.szName = "variant_3_from_face_39",
     .nType = 0,
     .nMotionType = 0,
     .nFace = 39,
     .nBodyMotion = StanceMotion(VariantSlot(0, 3), 0),
     .nFrame = VariantFrame(0, 3)},
    {.szName = "face_1_is_variant_0",
     .nType = 0,
     .nMotionType = 0,
     .nFace = 1,
     .nBodyMotion = StanceMotion(VariantSlot(0, 0), 0),
     .nFrame = VariantFrame(0, 0)},
    {.szName = "face_41_has_no_variant",
     .nType = 0,
     .nMotionType = 0,
     .nFace = 41,
     .nBodyMotion = StanceMotion(0, 0),
     .nFrame = PlayerFrame(0)},
    {.szName = "face_12_has_no_variant", .nType = 0, .nMotionType = 0, .nFace = 12, .nFrame = PlayerFrame(0)},
    {.szName = "type_2_has_no_variant_table", .nType = 2, .nMotionType = 0, .nFace = 11, .nFrame = PlayerFrame(0)},
    {.szName = "attack",
     .nType = 0,
     .nMotionType = 4,
     .nSkillMotions = 0,
     .nMotion = 4,
     .nBodyMotion = StanceMotion(4, 0),
     .nFrame = PlayerFrame(4),
     .nSkillMotionsAfter = 0},
    {.szName = "attack_of_two_motion_skill_with_status_1",
     .nType = 0,
     .nMotionType = 4,
     .bStatus1 = 1,
     .nSkillMotions = 2,
     .nFrame = 51,
     .nSkillMotionsAfter = 2},
    {.szName = "attack_of_two_motion_skill", .nType = 0, .nMotionType = 4, .nSkillMotions = 2, .nFrame = 45},
    {.szName = "quick_attack", .nType = 0, .nMotionType = 4, .bQuick = 1, .nFrame = 31},
    {.szName = "quick_attack_weapon_101", .nType = 0, .nMotionType = 4, .bQuick = 1, .nLeftClass = 101, .nFrame = 27},
    {.szName = "skill_count_wins_over_quick",
     .nType = 0,
     .nMotionType = 5,
     .nSkillMotions = 3,
     .bQuick = 1,
     .nFrame = 45},
    {.szName = "stand_clears_the_skill_count",
     .nType = 0,
     .nMotionType = 1,
     .nSkillMotions = 3,
     .nSkillMotionsAfter = 0},
    {.szName = "type_2_stance_4_cast", .nType = 2, .nMotionType = 14, .nStance = 4, .nFrame = 102},
    {.szName = "class_34_cast_stands", .nType = 0, .nClass = 34, .nMotionType = 14, .nMotion = 1},
    {.szName = "class_38_cast_stands",
     .nType = 10,
     .nClass = 38,
     .nMotionType = 14,
     .nMotion = 1,
     .nBodyMotion = CreatureMotion(1)},
    {.szName = "type_3_skill_23_casts",
     .nType = 3,
     .nMotionType = 23,
     .nMotion = 14,
     .nBodyMotion = StanceMotion(14, 0)},
    {.szName = "type_25_skill_19_casts",
     .nType = 25,
     .nMotionType = 19,
     .nMotion = 14,
     .nBodyMotion = CreatureMotion(14)},
    {.szName = "type_8_motion_23_attacks_once",
     .nType = 8,
     .nMotionType = 23,
     .nMode = 1,
     .nMotion = 4,
     .nModeAfter = 0},
    {.szName = "type_31_motion_5_plays_row_8",
     .nType = 31,
     .nMotionType = 5,
     .nMotion = 8,
     .nBodyMotion = CreatureMotion(8),
     .nFrame = CreatureFrame(8)},
    {.szName = "type_21_walk_runs",
     .nType = 21,
     .nMotionType = 2,
     .nFaceMesh = 2,
     .nMotion = 3,
     .nBodyMotion = CreatureMotion(3),
     .nFrame = CreatureFrame(3)},
    {.szName = "type_21_face_mesh_1_walks", .nType = 21, .nMotionType = 2, .nFaceMesh = 1, .nMotion = 2},
    {.szName = "type_24_party_member_runs", .nType = 24, .nMotionType = 2, .bParty = 1, .nMotion = 3},
    {.szName = "type_20_run_walks",
     .nType = 20,
     .nMotionType = 3,
     .nFaceMesh = 1,
     .nMotion = 2,
     .nBodyMotion = CreatureMotion(2)},
    {.szName = "type_20_helmet_2_runs", .nType = 20, .nMotionType = 3, .nFaceMesh = 1, .nHelmetMesh = 2, .nMotion = 3},
    {.szName = "creature_first_run_takes_the_table_time",
     .nType = 10,
     .nMotionType = 3,
     .nMotion = 3,
     .nBodyMotion = CreatureMotion(3),
     .nFrame = CreatureFrame(3)},
    {.szName = "rider_walk",
     .nType = 0,
     .nMotionType = 2,
     .fSpeed = 2.0f,
     .nMountType = 60,
     .fMountScale = 1.5f,
     .nMotion = 2,
     .nBodyMotion = StanceMotion(30, 0),
     .nFrame = 15,
     .nMountMotion = CreatureMotion(2),
     .nMountFrame = 22},
    {.szName = "rider_attack_mount_stands",
     .nType = 0,
     .nMotionType = 4,
     .nMountType = 60,
     .nMotion = 4,
     .nBodyMotion = StanceMotion(32, 0),
     .nFrame = PlayerFrame(4),
     .nMountMotion = CreatureMotion(1),
     .nMountFrame = CreatureFrame(4)},
    {.szName = "rider_run",
     .nType = 0,
     .nMotionType = 3,
     .fSpeed = 3.0f,
     .nMountType = 60,
     .nMountMotion = CreatureMotion(3),
     .nMountFrame = 12},
    {.szName = "rider_run_on_type_20_mesh_7",
     .nType = 0,
     .nMotionType = 3,
     .nMountType = 20,
     .wMountMesh = 7,
     .nMountMotion = CreatureMotion(2),
     .nMountFrame = 20},
    {.szName = "rider_run_on_type_48", .nType = 0, .nMotionType = 3, .nMountType = 48, .nMountFrame = 3},
    {.szName = "rider_run_on_type_50", .nType = 0, .nMotionType = 3, .nMountType = 50, .nMountFrame = 6},
    {.szName = "type_3_rider_takes_the_slot_as_number",
     .nType = 3,
     .nMotionType = 1,
     .nMountType = 60,
     .nBodyMotion = 29},
    {.szName = "creature_rider_walk",
     .nType = 10,
     .nMotionType = 2,
     .nMountType = 60,
     .nMotion = 2,
     .nBodyMotion = CreatureMotion(30),
     .nFrame = CreatureFrame(2),
     .nMountMotion = CreatureMotion(2),
     .nMountFrame = CreatureFrame(2)},
};

INSTANTIATE_TEST_SUITE_P(Cases, MotionChoice, testing::ValuesIn(kMotionCases),
                         [](const testing::TestParamInfo<MotionCase>& i) { return std::string(i.param.szName); });

class OutOfRange : public HumanMotionTest, public testing::WithParamInterface<int32_t> {};

TEST_P(OutOfRange, DoesNothing) {
    KXHuman* p = MakeHuman(0, 1);
    // 7 and 5 are markers that must survive the call. The body model's -1 at the end shows that no
    // motion was chosen for it either, so the request is turned away before anything is written.
    p->m_nMotion = 7;
    p->m_dwMotionStart = 5;
    p->SetMotion(GetParam(), 1);
    EXPECT_EQ(p->m_nMotion, 7);
    EXPECT_EQ(p->m_dwMotionStart, 5u);
    EXPECT_EQ(p->m_pModel->m_nMotion, -1);
}

INSTANTIATE_TEST_SUITE_P(Motions, OutOfRange, testing::Values(-1, 28, 1000));

TEST_F(HumanMotionTest, ARemovedCharacterOrOneWithoutBodyKeepsItsMotion) {
    KXHuman* p = MakeHuman(0, 1);
    p->m_nMotion = 7;
    // A non-zero remove time means the character is on its way out, and SetMotion then leaves it
    // alone.
    p->m_dwRemoveTime = 10;
    p->SetMotion(1, 1);
    EXPECT_EQ(p->m_nMotion, 7);
    // Cleared so that the missing body is the one reason left for the second call to do nothing.
    // The pointer has to be nulled after the delete, since a stale one would pass for a body and
    // be used.
    p->m_dwRemoveTime = 0;
    delete p->m_pModel;
    p->m_pModel = nullptr;
    p->SetMotion(1, 1);
    EXPECT_EQ(p->m_nMotion, 7);
}

TEST_F(HumanMotionTest, InASafeZoneWithoutAStanceStandingIsTheIdleMotion) {
    KXHuman* p = MakeHuman(0, 1);
    p->m_fX = 10.0f;
    p->m_fZ = 10.0f;
    // Position (10, 10) falls in row 2, column 2 of the attribute map. There a stand request
    // becomes motion 0 while the stance is 0; with stance 1 it stays motion 1 and plays number 3 x
    // 1 + 1 = 4.
    g_aAttributeMap[2 * kAttributeMapSide + 2] = kAttributeSafeZone;
    p->SetMotion(1, 1);
    EXPECT_EQ(p->m_nMotion, 0);
    EXPECT_EQ(p->m_pModel->m_nMotion, StanceMotion(0, 0));
    p->m_nMotionSet = 1;
    p->SetMotion(1, 1);
    EXPECT_EQ(p->m_nMotion, 1);
    EXPECT_EQ(p->m_pModel->m_nMotion, StanceMotion(1, 1));
}

TEST_F(HumanMotionTest, RepeatingARunKeepsTheSpeedBasedFrameTime) {
    KXHuman* p = MakeHuman(10, 60);
    p->m_fMoveSpeed = 2.0f;
    p->SetMotion(3, 1);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, CreatureFrame(3));
    // The clock moves on so that a restart would show as a stamp of 2000. The first call changes
    // the motion and takes the table's time; the repeat works the time out from the speed instead.
    SetClock(2000);
    p->SetMotion(3, 1);
    // trunc(30 - 3 x 2) / 2; the motion did not start again, so its stamp stays.
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 12);
    EXPECT_EQ(p->m_nMotion, 3);
    EXPECT_EQ(p->m_dwMotionStart, 1000u);
}

TEST_F(HumanMotionTest, AStandThatChangesNothingOnSlotZeroOnlyNamesTheMotion) {
    KXHuman* p = MakeHuman(0, 1);
    // Points standing at slot 0, which the body already plays, so there is nothing to start.
    // SetMotion then records motion 1 and stops: the visible state keeps its marker 7 instead of
    // taking the mode 1.
    g_aMotionTable[0][1].m_nAnimation = 0;
    p->m_pModel->m_nMotion = StanceMotion(0, 0);
    p->m_nVisibleState = 7;
    p->SetMotion(1, 1);
    EXPECT_EQ(p->m_nMotion, 1);
    EXPECT_EQ(p->m_nVisibleState, 7);
}

TEST_F(HumanMotionTest, AnAttackStartsTheShownTrailsAtTheirLengths) {
    KXHuman* p = MakeHuman(0, 1);
    auto* pRight = new KXEffectSWSwing();
    auto* pLeft = new KXEffectSWSwing();
    p->m_pModel->m_apTrails[0] = pRight;
    p->m_pModel->m_apTrails[1] = pLeft;
    // These two values set the blade lengths. Riding stretches them by 1.2, so 1.0 becomes 1.2 and
    // 0.5 becomes 0.6.
    p->m_fRightWeaponGlow = 1.0f;
    p->m_fLeftWeaponGlow = 0.5f;
    p->m_bRightWeaponShown = 1;
    p->m_bLeftWeaponShown = 1;
    Mount(p, 60, 1.0f);
    SetClock(7000);
    p->SetMotion(4, 0);
    EXPECT_FLOAT_EQ(pRight->m_fBladeLength, 1.2f);
    EXPECT_FLOAT_EQ(pLeft->m_fBladeLength, 0.6f);
    EXPECT_EQ(pRight->m_nSwingStart, 7000u);
    EXPECT_EQ(pLeft->m_nSwingStart, 7000u);

    // Weapon kind 41 gives the left trail the right hand's length; a hidden hand's trail is left alone.
    p->m_bMounted = 0;
    p->m_nLeftWeaponClass = 41;
    // On foot the factor of 1.2 is gone, so the left trail gets the right hand's plain 1.0, even
    // with the right hand hidden. The right trail's start stays at 7000, which shows that it was
    // not started again at 8000.
    p->m_bRightWeaponShown = 0;
    SetClock(8000);
    p->SetMotion(5, 0);
    EXPECT_FLOAT_EQ(pLeft->m_fBladeLength, 1.0f);
    EXPECT_EQ(pLeft->m_nSwingStart, 8000u);
    EXPECT_EQ(pRight->m_nSwingStart, 7000u);
}

TEST_F(HumanMotionTest, WalkingAndRunningClearTheTrailSparkles) {
    KXHuman* p = MakeHuman(0, 1);
    auto* pTrail = new KXEffectSWSwing();
    p->m_pModel->m_apTrails[0] = pTrail;
    // Both flags are set anew in each pass, because the pass before has cleared them. The attack
    // after the loop must leave the sparkle alone.
    for (int t : {2, 3}) {
        pTrail->m_bSparkle = 1;
        pTrail->m_bTipGlow = 1;
        p->SetMotion(t, 1);
        EXPECT_EQ(pTrail->m_bSparkle, 0) << t;
        EXPECT_EQ(pTrail->m_bTipGlow, 0) << t;
    }
    pTrail->m_bSparkle = 1;
    p->SetMotion(4, 0);
    EXPECT_EQ(pTrail->m_bSparkle, 1);
}

TEST_F(HumanMotionTest, TheCloakFollowsTheMotion) {
    KXHuman* p = MakeHuman(0, 1);
    p->m_cTeam = 1;
    p->m_pCloakModel = new SkinnedModel(nullptr, nullptr, 85, 0, nullptr, 0, 0, 0);
    // Starting from -1, even the first step has to set the cloak's motion. On foot it is 2 for
    // running and 1 for standing, walking and attacking; riding gives 3.
    p->m_pCloakModel->m_nMotion = -1;
    const struct {
        int nMotion;
        int nCloak;
    } kSteps[] = {{1, 1}, {3, 2}, {2, 1}, {4, 1}};
    // The order of the steps counts: the walk after the run checks that the cloak goes back from 2
    // to 1.
    for (const auto& s : kSteps) {
        p->SetMotion(s.nMotion, 1);
        EXPECT_EQ(p->m_pCloakModel->m_nMotion, s.nCloak) << s.nMotion;
    }
    Mount(p, 60, 1.0f);
    p->SetMotion(0, 1);
    EXPECT_EQ(p->m_pCloakModel->m_nMotion, 3);
}

TEST_F(HumanMotionTest, TheSkillTimingFlagStampsTheEffectStart) {
    KXHuman* p = MakeHuman(0, 1);
    // The first attack runs without the flag and leaves the effect start at 0, although the clock
    // reads 3000. With the flag set, the next one takes the game clock.
    SetClock(3000);
    p->SetMotion(4, 0);
    EXPECT_EQ(p->m_dwEffectStart, 0u);
    p->m_bSkillFxTiming = 1;
    SetClock(3500);
    p->SetMotion(5, 0);
    EXPECT_EQ(p->m_dwEffectStart, 3500u);
}

} // namespace

namespace {

using namespace qeltest;

// The same guard as in SetMotion: once the remove time is non-zero the stance is frozen, so 3
// stays and 5 is ignored.
TEST_F(HumanMotionTest, TheStanceIsSetUnlessRemoved) {
    KXHuman* p = MakeHuman(0, 1);
    p->SetMotionSet(3);
    EXPECT_EQ(p->m_nMotionSet, 3);
    p->m_dwRemoveTime = 9;
    p->SetMotionSet(5);
    EXPECT_EQ(p->m_nMotionSet, 3);
}

} // namespace
