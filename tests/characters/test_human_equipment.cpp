// A character's status flags from its affects and its weapon meshes and stance, on a character of the field
// scene with a body model whose two weapon trails take the weapon settings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "characters/test_human_equipment_fixture.h"
#include "effects/effect_spark.h"
#include "world/kx_creatures.h"

namespace humantest {
namespace {

using AffectFlagsTest = EquipmentTest;

// Counts direct children only, by following the sibling links; effects nested deeper do not show.
// The skill fire test compares such counts before and after a spawn.
int CountChildren(const TreeNode* pNode) {
    int n = 0;
    for (TreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++n;
    }
    return n;
}

// Every status flag the affects set, by name.
struct FlagRef {
    // The name is what AffectCase::vSet refers to, so the two must be spelled alike.
    const char* szName;
    // A pointer to member lets one loop set and check the flags on any character. It fits only
    // uint8_t members, which is why m_bAffect5, the wide flag, is handled separately.
    uint8_t KXHuman::*p;
};
// A flag left out of this table would be neither preset nor checked, so a new byte flag needs an
// entry here to be covered.
const FlagRef kFlags[] = {
    {"1", &KXHuman::m_bAffect1},        {"2", &KXHuman::m_bAffect2},
    {"3", &KXHuman::m_bAffect3},        {"4", &KXHuman::m_bAffect4},
    {"6", &KXHuman::m_bAffect6},        {"7", &KXHuman::m_bAffect7},
    {"8", &KXHuman::m_bAffect8},        {"9", &KXHuman::m_bAffect9},
    {"10", &KXHuman::m_bAffect10},      {"11", &KXHuman::m_bAffect11},
    {"13", &KXHuman::m_bAffect13},      {"15", &KXHuman::m_bAffect15},
    {"17", &KXHuman::m_bAffect17},      {"18", &KXHuman::m_bAffect18},
    {"19", &KXHuman::m_bAffect19},      {"20", &KXHuman::m_bAffect20},
    {"21", &KXHuman::m_bAffect21},      {"22", &KXHuman::m_bAffect22},
    {"23", &KXHuman::m_bAffect23},      {"24", &KXHuman::m_bAffect24},
    {"25", &KXHuman::m_bAffect25},      {"26", &KXHuman::m_bAffect26},
    {"27", &KXHuman::m_bAffect27},      {"invisible", &KXHuman::m_bInvisible},
    {"29", &KXHuman::m_bAffect29},      {"30", &KXHuman::m_bAffect30},
    {"31", &KXHuman::m_bAffect31},      {"32", &KXHuman::m_bAffect32},
    {"37", &KXHuman::m_bAffect37},      {"39", &KXHuman::m_bAffect39},
    {"move", &KXHuman::m_bMoveBlocked}, {"attack", &KXHuman::m_bAttackBlocked},
};

struct AffectCase {
    const char* szName;
    int nType;
    // Copied to the timer with the same index as the affect. The two rows of type 8 show that its
    // lowest bit counts: 1 sets the flag, 2 does not.
    uint16_t wTimerFlags;
    std::vector<const char*> vSet; // the byte flags set
    bool bAffect5;
};

// Type 40 sets both block flags and the wide flag, 45 the two block flags alone and 44 only the
// one for moves. The rows with an empty list and false still check something: the flags set
// beforehand must have been cleared.
const AffectCase kAffectCases[] = {
    {"Type1", 1, 0, {"1"}, false},
    {"Type5IsTheWideFlag", 5, 0, {}, true},
    {"Type8WithTimerBit", 8, 1, {"8"}, false},
    {"Type8WithoutTimerBit", 8, 2, {}, false},
    {"Type9", 9, 0, {"9"}, false},
    {"Type12SetsNothing", 12, 0, {}, false},
    {"Type14SetsNothing", 14, 0, {}, false},
    {"Type19", 19, 0, {"19"}, false},
    {"Type27", 27, 0, {"27"}, false},
    {"Type28Invisible", 28, 0, {"invisible"}, false},
    {"Type29ThroughItsSetter", 29, 0, {"29"}, false},
    {"Type32", 32, 0, {"32"}, false},
    {"Type36SetsNothing", 36, 0, {}, false},
    {"Type37", 37, 0, {"37"}, false},
    {"Type39", 39, 0, {"39"}, false},
    {"Type40BlocksAll", 40, 0, {"move", "attack"}, true},
    {"Type43SetsNothing", 43, 0, {}, false},
    {"Type44BlocksMoves", 44, 0, {"move"}, false},
    {"Type45BlocksMovesAndAttacks", 45, 0, {"move", "attack"}, false},
    {"Type46IsSkipped", 46, 0, {}, false},
};

class AffectFlagCaseTest : public EquipmentTest, public ::testing::WithParamInterface<AffectCase> {};

TEST_P(AffectFlagCaseTest, SetsTheFlagsOfTheType) {
    const AffectCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    GiveBody(*p);
    // Every flag set from an earlier update: the update clears them (m_bAffect8 stays as it was).
    for (const FlagRef& f : kFlags) {
        p->*f.p = 1;
    }
    // Flag 8 is the exception to the clearing. If it kept the 1 from the loop above, each row that
    // does not list it would fail.
    p->m_bAffect8 = 0;
    p->m_bAffect5 = 1;
    // The type sits in the high byte: type 40 gives 40 * 256 + 7 = 10247. The 7 in the low byte
    // must not influence the flags.
    p->m_asAffect[3] = uint16_t(c.nType << 8 | 7);
    p->m_aAffectTime[3].m_wFlags = c.wTimerFlags;
    // The timer of another index does not count.
    p->m_aAffectTime[2].m_wFlags = 1;
    // For type 8 with timer flags 2, timer 2 still has its lowest bit set, so looking at the wrong
    // index would set the flag and fail that row.
    p->UpdateAffectFlags();
    for (const FlagRef& f : kFlags) {
        bool bExpected = false;
        for (const char* sz : c.vSet) {
            // Compared by content, since equal string literals need not share an address.
            bExpected = bExpected || std::strcmp(sz, f.szName) == 0;
        }
        EXPECT_EQ(p->*f.p, bExpected ? 1 : 0) << "flag " << f.szName;
    }
    EXPECT_EQ(p->m_bAffect5, c.bAffect5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, AffectFlagCaseTest, ::testing::ValuesIn(kAffectCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AffectFlagsTest, NoAffectsClearTheWeaponSwitches) {
    KXHuman* p = AddHuman(2000);
    SkinnedModel* pBody = GiveBody(*p);
    for (KXEffectSWSwing* pTrail : pBody->m_apTrails) {
        // Each switch starts on and the glow mode at 4, so the zeros expected below can only come
        // from the update.
        pTrail->m_bTipGlow = pTrail->m_bMotes = pTrail->m_bEmbers = 1;
        pTrail->m_bHandGlow = 1;
        pTrail->m_nGlowMode = 4;
    }
    p->UpdateAffectFlags();
    for (KXEffectSWSwing* pTrail : pBody->m_apTrails) {
        EXPECT_EQ(pTrail->m_bTipGlow, 0);
        EXPECT_EQ(pTrail->m_bMotes, 0);
        EXPECT_EQ(pTrail->m_bEmbers, 0);
        EXPECT_EQ(pTrail->m_bHandGlow, 0);
        EXPECT_EQ(pTrail->m_nGlowMode, 0);
    }
}

TEST_F(AffectFlagsTest, AffectsReachTheWeaponTrails) {
    KXHuman* p = AddHuman(2000);
    SkinnedModel* pBody = GiveBody(*p);
    // Four affects in four slots at once, each with its type in the high byte and 0 below it, so
    // the update has to combine slots and not stop at the first.
    p->m_asAffect[0] = 21 << 8;
    p->m_asAffect[1] = 13 << 8;
    p->m_asAffect[2] = 27 << 8;
    p->m_asAffect[3] = 9 << 8;
    // A weapon in the right hand only. Trail 0 belongs to the right hand and trail 1 to the left,
    // the reverse of the argument order of SetWeaponMeshes.
    p->m_sRightWeaponCode = 100;
    p->m_sLeftWeaponCode = 0;
    p->UpdateAffectFlags();
    for (KXEffectSWSwing* pTrail : pBody->m_apTrails) {
        EXPECT_EQ(pTrail->m_bMotes, 1);
        EXPECT_EQ(pTrail->m_bEmbers, 1);
        EXPECT_EQ(pTrail->m_bHandGlow, 1);
    }
    // The glow needs a weapon in the hand, and the right hand's switch honours the glow-off flag.
    EXPECT_EQ(pBody->m_apTrails[0]->m_bTipGlow, 1);
    EXPECT_EQ(pBody->m_apTrails[1]->m_bTipGlow, 0);
    // Both hands now hold a weapon, so the dark right trail is due to the flag alone, and the lit
    // left trail shows that the flag does not reach that hand.
    p->m_bWeaponGlowOff = 1;
    p->m_sLeftWeaponCode = 200;
    p->UpdateAffectFlags();
    EXPECT_EQ(pBody->m_apTrails[0]->m_bTipGlow, 0);
    EXPECT_EQ(pBody->m_apTrails[1]->m_bTipGlow, 1);
}

TEST_F(AffectFlagsTest, WithoutABodyNothingChanges) {
    // GiveBody is not called here. Flag 3 staying 1 and flag 1 staying 0 show that the update
    // neither clears nor sets anything without a body.
    KXHuman* p = AddHuman(2000);
    p->m_bAffect3 = 1;
    p->m_asAffect[0] = 1 << 8;
    p->UpdateAffectFlags();
    EXPECT_EQ(p->m_bAffect3, 1);
    EXPECT_EQ(p->m_bAffect1, 0);
}

TEST_F(AffectFlagsTest, BodiesThatSetTheAfterimageFlagKeepIt) {
    struct Case {
        int nClass;
        int nPart0Mesh;
        int nKept;
    };
    // No affect is given, so a flag that is still 1 was kept by the body itself. Class 34 keeps it
    // with part 0 at 0, while class 21 keeps it with mesh 10 but not with 9.
    for (const Case& c : {Case{34, 0, 1}, Case{21, 10, 1}, Case{21, 9, 0}, Case{1, 0, 0}}) {
        KXHuman* p = AddHuman(2000);
        GiveBody(*p);
        p->m_nModelClass = c.nClass;
        p->m_asPart[0] = int16_t(c.nPart0Mesh);
        p->m_bAffect26 = 1;
        p->UpdateAffectFlags();
        EXPECT_EQ(p->m_bAffect26, c.nKept) << c.nClass << " " << c.nPart0Mesh;
    }
}

using WeaponMeshTest = EquipmentTest;

TEST_F(WeaponMeshTest, MissingMeshIsLoggedWithALineEndAndKeepsWhatWasSet) {
    KXHuman* p = AddHuman(2000);
    GiveBody(*p);
    SetWeapon(100, 700, 1, 64);
    SetWeapon(101, 701, 2, 128);
    // The left weapon's mesh 700 is added and the right one's 701 is not, so the check fails on
    // one hand only, yet the log line names both codes.
    AddMesh(700, 1.0f);
    AddMesh(0, 0.0f);
    p->SetWeaponMeshes(100, 101);
    EXPECT_EQ(CountInLog("NULL Mesh Check Weapon : L = 100 R = 101\r\n"), 1u) << Log();
    // Codes and classes are stored before the mesh check, so they keep their new values although
    // the call ended early.
    EXPECT_EQ(p->m_sLeftWeaponCode, 100);
    EXPECT_EQ(p->m_sRightWeaponCode, 101);
    EXPECT_EQ(p->m_nLeftWeaponClass, 1);
    EXPECT_EQ(p->m_nRightWeaponClass, 2);
}

TEST_F(WeaponMeshTest, CodesOutsideTheTableCountAsNoWeapon) {
    KXHuman* p = AddHuman(2000);
    GiveBody(*p);
    AddMesh(0, 0.5f);
    // One code too high and one negative: both are stored as 0, and nothing is logged because mesh
    // 0 is present.
    p->SetWeaponMeshes(10000, -5);
    EXPECT_EQ(p->m_sLeftWeaponCode, 0);
    EXPECT_EQ(p->m_sRightWeaponCode, 0);
    EXPECT_EQ(CountInLog("NULL Mesh"), 0u) << Log();
}

TEST_F(WeaponMeshTest, AWeaponWithoutMeshNumberEndsSilently) {
    KXHuman* p = AddHuman(2000);
    GiveBody(*p);
    // The mesh number -1 ends the call after the class is stored but before the glow length is,
    // without the log line a missing mesh gives.
    SetWeapon(100, -1, 1, 64);
    AddMesh(0, 0.5f);
    // A marker value: it survives only if the call ends before the glow length is written.
    p->m_fLeftWeaponGlow = 7.0f;
    p->SetWeaponMeshes(100, 0);
    EXPECT_EQ(p->m_nLeftWeaponClass, 1);
    EXPECT_FLOAT_EQ(p->m_fLeftWeaponGlow, 7.0f);
    EXPECT_EQ(CountInLog("NULL Mesh"), 0u) << Log();
}

TEST_F(WeaponMeshTest, GlowLengthsAndGlowBytesReachTheTrails) {
    KXHuman* p = AddHuman(2000);
    SkinnedModel* pBody = GiveBody(*p);
    SetWeapon(100, 700, 1, 64, 6);  // left: glow kind 6
    SetWeapon(101, 701, 2, 128, 5); // right: glow kind 5
    AddMesh(700, 1.5f);
    AddMesh(701, 2.0f);
    p->m_acPartRefine[6] = 3; // right hand's part
    p->m_acPartRefine[7] = 9; // left hand's part
    p->SetWeaponMeshes(100, 101);
    EXPECT_FLOAT_EQ(p->m_fRightWeaponGlow, 2.0f);
    EXPECT_FLOAT_EQ(p->m_fLeftWeaponGlow, 1.5f);
    // The character keeps the full mesh length, while the trail gets 0.1 less: 2.0 becomes 1.9 on
    // the right and 1.5 becomes 1.4 on the left.
    EXPECT_FLOAT_EQ(pBody->m_apTrails[0]->m_fSparkleLength, 1.9f);
    EXPECT_FLOAT_EQ(pBody->m_apTrails[1]->m_fSparkleLength, 1.4f);
    // The grade packs the glow kind above the refinement in steps of 16: 5 * 16 + 3 = 83 for the
    // right hand and 6 * 16 + 9 = 105 for the left.
    EXPECT_EQ(pBody->m_apTrails[0]->m_nGrade, 5 * 16 + 3);
    EXPECT_EQ(pBody->m_apTrails[1]->m_nGrade, 6 * 16 + 9);
}

// The class and hands values describe the weapons 100 and 101 in the weapon table; the codes say
// which of them are actually held, with 0 for an empty hand.
struct BodyStanceCase {
    const char* szName;
    int nModelClass;
    int nModelType;
    int bMounted;
    int nLeftClass, nLeftHands, nRightClass, nRightHands;
    int nLeftCode, nRightCode;
    int nStance;
    int bLeftShown, bRightShown;
    int nLeftHandFlag;
    int nMotion; // before the call; -1: a motion the stance restarts (not checked here)
};

// The hands value is 64 for a left-hand weapon, 128 for a right-hand one and 192, their sum, for
// two-hand items. A pair of those gives stance 4 on foot and 2 while riding. The class 41 weapon
// shows both hands although the right code is 0, and it is the one row that turns the left hand.
const BodyStanceCase kBodyStanceCases[] = {
    {"ThinBodyShowsWhatItHolds", 26, 5, 0, 1, 64, 2, 128, 100, 0, 0, 1, 0, 0, 20},
    {"ThinBodyBothHands", 33, 5, 0, 1, 64, 2, 128, 100, 101, 0, 1, 1, 0, 20},
    {"TwoHandItemsBothHands", 1, 0, 0, 1, 192, 1, 192, 100, 101, 4, 1, 1, 0, -1},
    {"TwoHandItemsRiding", 1, 0, 1, 1, 192, 1, 192, 100, 101, 2, 1, 1, 0, -1},
    {"TwoHandedWeaponTurnsTheLeftHand", 1, 0, 0, 41, 192, 0, 0, 100, 0, 0, 1, 1, 1, -1},
    {"BusyMotionIsKept", 1, 0, 0, 1, 64, 0, 0, 100, 0, 1, 1, 0, 0, 14},
};

class BodyStanceTest : public EquipmentTest, public ::testing::WithParamInterface<BodyStanceCase> {};

TEST_P(BodyStanceTest, ChoosesStanceAndShownHands) {
    const BodyStanceCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    SkinnedModel* pBody = GiveBody(*p, c.nModelType);
    p->m_nModelClass = c.nModelClass;
    p->m_nModelType = c.nModelType;
    p->m_bMounted = uint8_t(c.bMounted);
    // 9 is none of the stances the table expects, so a call that failed to choose one would be
    // noticed.
    p->m_nMotionSet = 9;
    // Rows with -1 start from motion 3, below the limit of 14, where the stance may restart the
    // motion; the others use 20 or 14 and must keep it.
    p->m_nMotion = c.nMotion >= 0 ? c.nMotion : 3;
    SetWeapon(100, 700, c.nLeftClass, c.nLeftHands);
    SetWeapon(101, 701, c.nRightClass, c.nRightHands);
    // Mesh 0 is there for the rows with an empty hand, so that those do not end early as a missing
    // mesh would.
    AddMesh(0, 0.0f);
    AddMesh(700, 1.0f);
    AddMesh(701, 1.0f);
    p->SetWeaponMeshes(c.nLeftCode, c.nRightCode);
    EXPECT_EQ(p->m_nMotionSet, c.nStance);
    EXPECT_EQ(p->m_bLeftWeaponShown, c.bLeftShown);
    EXPECT_EQ(p->m_bRightWeaponShown, c.bRightShown);
    EXPECT_EQ(pBody->m_abReverseGrip[1], c.nLeftHandFlag);
    if (c.nMotion >= 0) {
        EXPECT_EQ(p->m_nMotion, c.nMotion); // the stand motion restarts only below motion 14
    }
    // On these two body classes the trails and the left glow length are a fixed 0.029, even though
    // the weapon meshes were added with length 1.0.
    if (c.nModelClass == 26 || c.nModelClass == 33) {
        for (KXEffectSWSwing* pTrail : pBody->m_apTrails) {
            EXPECT_FLOAT_EQ(pTrail->m_fBladeLength, 0.029f);
            EXPECT_FLOAT_EQ(pTrail->m_fSparkleLength, 0.029f);
        }
        EXPECT_FLOAT_EQ(p->m_fLeftWeaponGlow, 0.029f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyStanceTest, ::testing::ValuesIn(kBodyStanceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

using SkillFireTest = EquipmentTest;

TEST_F(SkillFireTest, FireForTheFireBodiesAndSparksForAll) {
    KXHuman* pTarget = AddHuman(3000);
    pTarget->m_fX = 5.0f;
    KXHuman* p = AddHuman(2000);
    p->m_fX = 1.0f;
    p->m_fHeight = 2.0f;
    p->m_fZ = 3.0f;
    TreeNode* pGroup = m_pField->GetEffectGroup();
    const int nBefore = CountChildren(pGroup);
    // A body that is no fire body makes no fire, but the anchor point is set.
    p->SpawnSkillFire(pTarget, 0);
    EXPECT_EQ(CountChildren(pGroup), nBefore);
    // The anchor lies 1.5 above the character's height: 2.0 + 1.5 = 3.5. It is set even though
    // this body makes no fire.
    EXPECT_FLOAT_EQ(p->m_aAnchors[0].y, 3.5f);
    p->m_nModelClass = 35;
    p->SpawnSkillFire(pTarget, 0);
    ASSERT_NE(p->m_apFirePart[0], nullptr);
    EXPECT_NE(dynamic_cast<KXFireEffect*>(p->m_apFirePart[0]), nullptr);
    // The fire is a child of the field's effect group as well as being entered in the character's
    // slot, so it shows up in the child count.
    EXPECT_EQ(p->m_apFirePart[0]->GetParent(), pGroup);
    const int nWithFire = CountChildren(pGroup);
    p->SpawnSkillFire(pTarget, 1);
    KXEffectSpark* pSpark = nullptr;
    // The loop does not stop at the first match, so pSpark ends as the last spark in the group.
    for (TreeNode* n = pGroup->GetFirstChild(); n != nullptr; n = n->GetNextSibling()) {
        if (auto* ps = dynamic_cast<KXEffectSpark*>(n)) {
            pSpark = ps;
        }
    }
    ASSERT_NE(pSpark, nullptr);
    EXPECT_GT(CountChildren(pGroup), nWithFire);
    EXPECT_FLOAT_EQ(pSpark->m_fJitter, 0.5f);
    EXPECT_EQ(pSpark->m_dwBeamColor, 0xffff3300u);
    // A removed character makes nothing.
    p->m_dwRemoveTime = 1;
    const int nAfter = CountChildren(pGroup);
    p->SpawnSkillFire(pTarget, 1);
    EXPECT_EQ(CountChildren(pGroup), nAfter);
    // The mark is taken back so that the fixture's teardown finds an ordinary character.
    p->m_dwRemoveTime = 0;
}

} // namespace
} // namespace humantest
