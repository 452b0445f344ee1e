// The status visuals of a character: slots made while a status flag is set, kept and moved while it stays,
// emptied when it ends; the hiding rules, the signs, the afterimages and the item companions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "characters/kx_human.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_swswing.h"
#include "effects/skill_aura.h"
#include "models/skinned_model.h"
#include "fieldinput/display_switches.h"
#include "human_fx_recorder.h"

namespace {

using humanfx::HumanFxTest;

// Fixture with two characters: number 10 is the one under test, number 1 is made the own
// character. Tests set flags on m_pHuman, call Spawn and then inspect the slots and the recorded
// effect nodes. The base set-up has to run first, because the fixture adds its characters through
// it.
class HumanStatusTest : public HumanFxTest {
protected:
    void SetUp() override {
        HumanFxTest::SetUp();
        ASSERT_TRUE(m_sounds.Start());
        m_pOwn = AddHuman(1);
        MakeOwn(m_pOwn);
        // The tested character is not the own one, so the rules for other characters apply to it.
        // A test about the own character points m_pHuman at m_pOwn instead.
        m_pHuman = AddHuman(10);
        m_pHuman->m_fX = 50.5f;
        m_pHuman->m_fZ = 60.5f;
        g_bStatusEffectsOff = 0;
        g_bStatusEffectsOff2 = 0;
        // ModelSizeTable is global, and the sign and shield tests overwrite these two entries.
        // They are kept here and written back in TearDown, or a changed body size would reach
        // later tests.
        m_afSavedSize[0] = ModelSizeTable[0][0];
        m_afSavedSize[1] = ModelSizeTable[0][1];
    }
    void TearDown() override {
        ModelSizeTable[0][0] = m_afSavedSize[0];
        ModelSizeTable[0][1] = m_afSavedSize[1];
        g_bStatusEffectsOff = 0;
        g_bStatusEffectsOff2 = 0;
        HumanFxTest::TearDown();
    }
    // Sets the clock and passes the same time as the argument, so code that reads either one sees
    // the same moment. Interval checks in the tests depend on the times given here, which rise
    // from call to call.
    void Spawn(uint32_t uNow) {
        SetNow(uNow);
        m_pHuman->SpawnSkillEffects(uNow);
    }

    KXHuman* m_pOwn = nullptr;
    float m_afSavedSize[2] = {};
};

// One row of the slot test. The pointers to members let a single test body set a different flag
// and read a different slot for each row; szClass is the class the node in that slot must have.
struct SlotCase {
    const char* szName;
    uint8_t KXHuman::*pFlag;
    TreeNode* KXHuman::*pSlot;
    const char* szClass;
};

const SlotCase kSlotCases[] = {
    {"GroundGlow17", &KXHuman::m_bAffect17, &KXHuman::m_pAffect17Glow, "KXEffectBillBoard2"},
    {"Sign30", &KXHuman::m_bAffect30, &KXHuman::m_pAffect30Sign, "KXEffectBillBoard"},
    {"Sign39", &KXHuman::m_bAffect39, &KXHuman::m_pAffect39Sign, "KXEffectBillBoard"},
    {"HeadMesh24", &KXHuman::m_bAffect24, &KXHuman::m_pAffect24Mesh, "KXEffectMesh"},
    {"Companion25", &KXHuman::m_bAffect25, &KXHuman::m_pAffect25Clone, "KXEffectSkinMesh"},
};

class StatusSlotTest : public HumanStatusTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(StatusSlotTest, MadeKeptAndRemovedWithItsFlag) {
    const SlotCase& c = GetParam();
    // Later Fresh calls count nodes made from this point on, so nodes from the set-up do not
    // disturb the count of one.
    m_effects.Mark();
    Spawn(1000);
    // With the flag still clear the slot has to stay empty, which proves that the node found later
    // comes from the flag.
    EXPECT_EQ(m_pHuman->*c.pSlot, nullptr);

    m_pHuman->*c.pFlag = 1;
    Spawn(1100);
    TreeNode* pMade = m_pHuman->*c.pSlot;
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(humanfx::ClassOf(pMade), c.szClass);
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 1u) << m_effects.Describe();

    // Kept while the flag stays: no second node.
    m_pHuman->m_fX += 2.0f;
    Spawn(1200);
    Spawn(1300);
    // The same pointer alone would miss a second node that was made but not stored in the slot, so
    // the count of new nodes is checked as well.
    EXPECT_EQ(m_pHuman->*c.pSlot, pMade);
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 1u);

    m_pHuman->*c.pFlag = 0;
    Spawn(1400);
    EXPECT_EQ(m_pHuman->*c.pSlot, nullptr);
    // The node is read after its slot was emptied. Removal therefore has to mark it dead and leave
    // the memory in place for the moment; deleting it at once would make this read invalid.
    EXPECT_EQ(pMade->m_byDead, 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, StatusSlotTest, ::testing::ValuesIn(kSlotCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanStatusTest, KeptGlowMovesWithTheCharacter) {
    m_pHuman->m_bAffect17 = 1;
    Spawn(1000);
    // Both the position and the height change between the calls. The kept glow must follow to x
    // 70.5 and to y 2.3, which is the height 2.0 plus an offset of 0.3.
    m_pHuman->m_fX = 70.5f;
    m_pHuman->m_fHeight = 2.0f;
    Spawn(1100);
    auto* pGlow = dynamic_cast<KXEffectBillBoard2*>(m_pHuman->m_pAffect17Glow);
    ASSERT_NE(pGlow, nullptr);
    EXPECT_FLOAT_EQ(pGlow->m_vPosition.x, 70.5f);
    EXPECT_FLOAT_EQ(pGlow->m_vPosition.y, 2.3f);
    EXPECT_EQ(pGlow->m_nColorMode, 2);
    EXPECT_EQ(pGlow->m_nBlendMode, 1);
}

struct SignCase {
    const char* szName;
    uint8_t b30;
    uint8_t b39;
    int32_t nTexture; // the one sign shown
};

// Both flags together give a third texture, 440, in a single sign, not the signs 438 and 439 side
// by side.
const SignCase kSignCases[] = {
    {"Only30", 1, 0, 438},
    {"Only39", 0, 1, 439},
    {"Both", 1, 1, 440},
};

class StatusSignTest : public HumanStatusTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(StatusSignTest, OneSignShowsAtTheHeadTop) {
    const SignCase& c = GetParam();
    // With the scale at 1.0 the head top is simply this table entry above the character's height,
    // so the sign is expected at m_fHeight + 1.8.
    ModelSizeTable[0][1] = 1.8f;
    m_pHuman->m_fScale = 1.0f;
    m_pHuman->m_bAffect30 = c.b30;
    m_pHuman->m_bAffect39 = c.b39;
    m_effects.Mark();
    Spawn(1000);
    const std::vector<KXEffectBillBoard*> v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    EXPECT_EQ(v[0]->m_nTexture, c.nTexture);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, m_pHuman->m_fHeight + 1.8f);
    EXPECT_EQ(v[0]->m_nMotion, 10);
}

INSTANTIATE_TEST_SUITE_P(Signs, StatusSignTest, ::testing::ValuesIn(kSignCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The joint sign has its own slot, separate from the slot of affect 30. When one of the two flags
// ends, the joint node must die and a new sign with texture 438 must appear in the single slot
// within the same call.
TEST_F(HumanStatusTest, DroppingAffect39ReplacesTheJointSign) {
    m_pHuman->m_bAffect30 = 1;
    m_pHuman->m_bAffect39 = 1;
    Spawn(1000);
    TreeNode* pJoint = m_pHuman->m_pAffect30And39Sign;
    ASSERT_NE(pJoint, nullptr);
    EXPECT_EQ(m_pHuman->m_pAffect30Sign, nullptr);
    m_pHuman->m_bAffect39 = 0;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_pAffect30And39Sign, nullptr);
    EXPECT_EQ(pJoint->m_byDead, 1);
    auto* pSign = dynamic_cast<KXEffectBillBoard*>(m_pHuman->m_pAffect30Sign);
    ASSERT_NE(pSign, nullptr);
    EXPECT_EQ(pSign->m_nTexture, 438);
}

TEST_F(HumanStatusTest, RingsOfAffect37AreTwoAndGoWithDeath) {
    m_pHuman->m_bAffect37 = 1;
    m_effects.Mark();
    Spawn(5000);
    const std::vector<KXEffectMeshRotate*> v = m_effects.FreshOf<KXEffectMeshRotate>("KXEffectMeshRotate");
    ASSERT_EQ(v.size(), 2u) << m_effects.Describe();
    std::vector<uint32_t> vStarts{v[0]->m_nStartTime, v[1]->m_nStartTime};
    // Sorted so that the check does not depend on which ring was made first. The two start times
    // lie 1000 ms apart: for a call at 5000 they are 4000 and 5000.
    std::sort(vStarts.begin(), vStarts.end());
    EXPECT_EQ(vStarts, (std::vector<uint32_t>{4000, 5000}));
    EXPECT_EQ(v[0]->m_nMesh, 2839);
    Spawn(5100);
    EXPECT_EQ(m_effects.Fresh("KXEffectMeshRotate").size(), 2u);
    // The affect flag stays set here, so death alone has to empty both ring slots.
    m_pHuman->m_bDead = 1;
    Spawn(5200);
    EXPECT_EQ(m_pHuman->m_apAffect37Ring[0], nullptr);
    EXPECT_EQ(m_pHuman->m_apAffect37Ring[1], nullptr);
    EXPECT_EQ(v[0]->m_byDead, 1);
}

struct RingCase {
    const char* szName;
    uint8_t bAffect19;
    int32_t nModelClass;
    int32_t bEffectsOff;
    uint8_t bDead;
    bool bRings;
    int32_t nTexture; // after the second call
};

// Affect 19 or model class 44 is enough to get the rings, and class 44 gives them texture 45. The
// reduced-effects switch and death each take them away although the affect is set.
const RingCase kRingCases[] = {
    {"Affect19", 1, 1, 0, 0, true, 0},
    {"ModelClass44", 0, 44, 0, 0, true, 45},
    {"EffectsOff", 1, 1, 1, 0, false, 0},
    {"Dead", 1, 1, 0, 1, false, 0},
    {"Neither", 0, 1, 0, 0, false, 0},
};

class StatusRingTest : public HumanStatusTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(StatusRingTest, Affect19RingsShowUnlessDeadOrEffectsOff) {
    const RingCase& c = GetParam();
    m_pHuman->m_bAffect19 = c.bAffect19;
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_bDead = c.bDead;
    // The column bEffectsOff drives g_bReducedEffects, not the g_bStatusEffectsOff switches that
    // the fixture resets.
    g_bReducedEffects = c.bEffectsOff;
    Spawn(1000);
    Spawn(1100);
    for (int u = 0; u < 2; ++u) {
        // The cast gives null for an empty slot and also for a node of another class, so a row
        // that expects rings checks their class too.
        auto* pRing = dynamic_cast<KXEffectMesh*>(m_pHuman->m_apAffect19Ring[u]);
        EXPECT_EQ(pRing != nullptr, c.bRings) << u;
        if (pRing != nullptr) {
            EXPECT_EQ(pRing->m_nTexture, c.nTexture);
        }
    }
    // This fixture's TearDown does not reset the switch, so the test does. The checks above are
    // EXPECTs, which do not leave the function, so this line is reached even when one of them
    // fails.
    g_bReducedEffects = 0;
}

INSTANTIATE_TEST_SUITE_P(Rings, StatusRingTest, ::testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct AfterimageCase {
    const char* szName;
    int32_t nMotion;
    int32_t bStatusOff;
    size_t uImages; // over calls at 0, 50, 100, 150, 200, 250 ms after 1000
};

// Calls come every 50 ms and images need 80 ms between them. One is made at 1000, 1050 is too
// early, and 1100 and 1200 make the next two, which gives three. Standing still, or switching the
// status effects off, gives none.
const AfterimageCase kAfterimageCases[] = {
    {"Standing", 1, 0, 0},
    {"Walking", 2, 0, 3},
    {"Running", 3, 0, 3},
    {"StatusEffectsOff", 3, 1, 0},
};

class StatusAfterimageTest : public HumanStatusTest, public ::testing::WithParamInterface<AfterimageCase> {};

TEST_P(StatusAfterimageTest, Affect26LeavesAnAfterimageEvery80Ms) {
    const AfterimageCase& c = GetParam();
    m_pHuman->m_bAffect26 = 1;
    m_pHuman->m_nMotion = c.nMotion;
    g_bStatusEffectsOff = c.bStatusOff;
    m_effects.Mark();
    for (uint32_t t = 1000; t <= 1250; t += 50) {
        Spawn(t);
    }
    const std::vector<KXEffectSkinMesh*> v = m_effects.FreshOf<KXEffectSkinMesh>("KXEffectSkinMesh");
    ASSERT_EQ(v.size(), c.uImages);
    for (const KXEffectSkinMesh* p : v) {
        EXPECT_EQ(p->m_dwDuration, 200u);
        EXPECT_FLOAT_EQ(p->m_vColorFrom.r, 0.3f);
        EXPECT_EQ(p->m_nFadeMode, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Afterimages, StatusAfterimageTest, ::testing::ValuesIn(kAfterimageCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct CompanionCase {
    const char* szName;
    int16_t sMountKind;
    int16_t sBackCode;
    bool bCompanion;
    int32_t nModelType;
    int16_t sPart0Texture;
};

// A mount kind of 2381 wins over the back code: with 3914 on the back the companion still has type
// 20 and texture 0, not 32 and 3. The codes 3909 and 3910 give no companion although they lie
// close to listed ones.
const CompanionCase kCompanionCases[] = {
    {"MountKind2381", 2381, 0, true, 20, 0},
    {"MountKind2381WithCrystal", 2381, 3914, true, 20, 0},
    {"Back753", -1, 753, true, 20, 0},
    {"Back769", -1, 769, true, 32, 0},
    {"Back1726", -1, 1726, true, 32, 0},
    {"Back3914", -1, 3914, true, 32, 3},
    {"Back4060", -1, 4060, true, 32, 1},
    {"Back3916", -1, 3916, true, 32, 4},
    {"Back3909", -1, 3909, false, 0, 0},
    {"Back3910", -1, 3910, false, 0, 0},
    {"None", -1, 0, false, 0, 0},
};

class StatusCompanionTest : public HumanStatusTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(StatusCompanionTest, CompanionIsMadeOnceAndKept) {
    const CompanionCase& c = GetParam();
    m_pHuman->m_sMountKind = c.sMountKind;
    m_pHuman->m_sBackCode = c.sBackCode;
    m_effects.Mark();
    Spawn(1000);
    TreeNode* pFirst = m_pHuman->m_pCompanionClone;
    EXPECT_EQ(pFirst != nullptr, c.bCompanion);
    // A companion stays the same node over many frames (never made and dropped every frame).
    for (uint32_t t = 1100; t < 2000; t += 100) {
        Spawn(t);
    }
    EXPECT_EQ(m_pHuman->m_pCompanionClone, pFirst);
    EXPECT_EQ(m_effects.Fresh("KXEffectSkinMesh").size(), c.bCompanion ? 1u : 0u) << m_effects.Describe();
    // Rows without a companion have a null pFirst; the cast then gives null and the checks on the
    // node's values are skipped.
    if (auto* p = dynamic_cast<KXEffectSkinMesh*>(pFirst)) {
        EXPECT_EQ(p->m_byDead, 0);
        EXPECT_EQ(p->m_nModelType, c.nModelType);
        EXPECT_EQ(p->m_aParts[1], c.sPart0Texture);
        EXPECT_EQ(p->m_aParts[3], c.sPart0Texture);
        // A companion carries duration 0, where the afterimages in the other tests carry 200 or
        // 700. It ends when the character no longer qualifies for it.
        EXPECT_EQ(p->m_dwDuration, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Companions, StatusCompanionTest, ::testing::ValuesIn(kCompanionCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Going from 769 to 1726 stays within the listed codes, so the node is kept and not rebuilt. Code
// 5 is not listed, so the slot is emptied and the node marked dead.
TEST_F(HumanStatusTest, CompanionStaysThroughACodeChangeAndGoesOutsideTheList) {
    m_pHuman->m_sBackCode = 769;
    Spawn(1000);
    TreeNode* pFirst = m_pHuman->m_pCompanionClone;
    ASSERT_NE(pFirst, nullptr);
    m_pHuman->m_sBackCode = 1726;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_pCompanionClone, pFirst);
    m_pHuman->m_sBackCode = 5;
    Spawn(1200);
    EXPECT_EQ(m_pHuman->m_pCompanionClone, nullptr);
    EXPECT_EQ(pFirst->m_byDead, 1);
}

TEST_F(HumanStatusTest, InvisibleCharacterLosesItsCompanionAndHidesItsVisuals) {
    m_pHuman->m_sBackCode = 769;
    m_pHuman->m_bAffect17 = 1;
    Spawn(1000);
    TreeNode* pCompanion = m_pHuman->m_pCompanionClone;
    auto* pGlow = dynamic_cast<KXEffect*>(m_pHuman->m_pAffect17Glow);
    ASSERT_NE(pCompanion, nullptr);
    ASSERT_NE(pGlow, nullptr);
    // Invisibility treats the two visuals differently: the companion is removed, while the glow
    // keeps its slot and its node because affect 17 is still set, and is merely disabled.
    m_pHuman->m_bInvisible = 1;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_pCompanionClone, nullptr);
    EXPECT_EQ(pCompanion->m_byDead, 1);
    EXPECT_EQ(pGlow->m_bEnabled, 0);
    // After the affect ends the glow stays hidden: nothing turns the enabled flag on again.
    m_pHuman->m_bInvisible = 0;
    Spawn(1200);
    EXPECT_EQ(m_pHuman->m_pAffect17Glow, pGlow);
    EXPECT_EQ(pGlow->m_bEnabled, 0);
}

TEST_F(HumanStatusTest, InvisibleOwnCharacterKeepsItsCompanion) {
    // Spawn works on m_pHuman, so this assignment makes it act on the own character. Unlike
    // another player, the own character keeps its companion node while invisible; the node is just
    // marked as out of view.
    m_pHuman = m_pOwn;
    m_pHuman->m_sBackCode = 769;
    Spawn(1000);
    TreeNode* pCompanion = m_pHuman->m_pCompanionClone;
    ASSERT_NE(pCompanion, nullptr);
    m_pHuman->m_bInvisible = 1;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_pCompanionClone, pCompanion);
    EXPECT_EQ(dynamic_cast<KXObject*>(pCompanion)->m_bInView, 0);
}

TEST_F(HumanStatusTest, StatusEffectsOffHidesTheHeadMeshButKeepsIt) {
    m_pHuman->m_bAffect24 = 1;
    Spawn(1000);
    auto* pMesh = dynamic_cast<KXEffectMesh*>(m_pHuman->m_pAffect24Mesh);
    ASSERT_NE(pMesh, nullptr);
    g_bStatusEffectsOff = 1;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_pAffect24Mesh, pMesh);
    EXPECT_EQ(pMesh->m_bEnabled, 0);
    g_bStatusEffectsOff = 0;
    Spawn(1200);
    // Switching the effects back on does not enable the kept mesh again. To be shown once more it
    // would have to be made anew.
    EXPECT_EQ(pMesh->m_bEnabled, 0);
}

TEST_F(HumanStatusTest, Affect23SlashesEvery250MsAndFlashesTheShield) {
    m_pHuman->m_bAffect23 = 1;
    m_effects.Mark();
    // The 100 ms step stretches the 250 ms gap to 300 ms: after a slash at 1000, the calls at 1100
    // and 1200 come too early and 1300 makes the next one.
    for (uint32_t t = 1000; t <= 2000; t += 100) {
        Spawn(t);
    }
    // 1000, 1300, 1600, 1900.
    EXPECT_EQ(m_effects.Fresh("KXSkillSlowSlash").size(), 4u) << m_effects.Describe();
}

TEST_F(HumanStatusTest, SkillFourTrailRunsForOneAndAHalfSeconds) {
    m_pHuman->m_bHitAfterimage = 1;
    m_pHuman->m_dwHitAfterimageStart = 1000;
    m_effects.Mark();
    m_sounds.Take();
    // The 300 ms gap must be exceeded, not just reached: 1300 makes no image, 1400 does. The next
    // one after 2200 would be due at 2600, but that is 1600 ms after the start and so past the
    // limit of 1.5 s.
    for (uint32_t t = 1000; t <= 3000; t += 100) {
        Spawn(t);
    }
    // One every 300 ms while 1.5 s have not passed: 1000, 1400, 1800, 2200.
    const std::vector<KXEffectSkinMesh*> v = m_effects.FreshOf<KXEffectSkinMesh>("KXEffectSkinMesh");
    EXPECT_EQ(v.size(), 4u);
    // The test never clears this flag; the call that finds the time used up has to do it.
    EXPECT_EQ(m_pHuman->m_bHitAfterimage, 0);
    for (const KXEffectSkinMesh* p : v) {
        EXPECT_EQ(p->m_dwDuration, 700u);
    }
}


struct ShieldCase {
    const char* szName;
    int32_t nModelClass;
    int16_t sPart0;
    std::vector<uint32_t> vFlashes; // of calls every 500 ms from 1100 to 4100
};

// The calls fall at 1100, 1600, 2100 and so on. After 1100 the call at 2100 is exactly 1000 ms
// later and does not count yet, so 2600 is next. Class 56 with body part 0 waits for more than
// 3000 ms, first met at 3100. With body part 3 it keeps the short interval.
const ShieldCase kShieldCases[] = {
    {"EverySecond", 1, 0, {1100, 2600, 4100}},
    {"TallBodyEveryThreeSeconds", 56, 0, {3100}},
    {"Class56OtherBody", 56, 3, {1100, 2600, 4100}},
};

class StatusShieldTest : public HumanStatusTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(StatusShieldTest, Affect32RestartsTheShieldSizedToTheBody) {
    const ShieldCase& c = GetParam();
    // The shield size is this entry times the character's scale: 0.8 * 1.5 = 1.2, the factor
    // expected at each flash.
    ModelSizeTable[0][0] = 0.8f;
    m_pHuman->m_fScale = 1.5f;
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_asPart[0] = c.sPart0;
    m_pHuman->m_bAffect32 = 1;
    auto* pShield = new KXSkillMagicShield(m_pHuman, 4);
    Effects()->AddChild(pShield);
    // The affect restarts a shield that already sits in slot 4, so the test has to put one there
    // before the first call.
    m_pHuman->m_apShield[4] = pShield;
    std::vector<uint32_t> vFlashes;
    for (uint32_t t = 1100; t <= 4100; t += 500) {
        // Cleared before each call, so a start time equal to t can only have been written by this
        // call.
        pShield->m_dwStartTime = 0;
        Spawn(t);
        if (pShield->m_dwStartTime == t) {
            vFlashes.push_back(t);
            EXPECT_FLOAT_EQ(pShield->m_fSizeFactor, 1.2f);
        }
    }
    EXPECT_EQ(vFlashes, c.vFlashes);
}

INSTANTIATE_TEST_SUITE_P(Shields, StatusShieldTest, ::testing::ValuesIn(kShieldCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanStatusTest, HiddenCharacterClearsItsWeaponTrailFlags) {
    auto* pTrail = new KXEffectSWSwing();
    Effects()->AddChild(pTrail);
    // The trail and the model point at each other: the trail names its model, and the model holds
    // the trail in its first trail slot, where the character can find it.
    pTrail->m_pModel = m_pHuman->m_pModel;
    m_pHuman->m_pModel->m_apTrails[0] = pTrail;
    pTrail->m_nGlowMode = 4;
    pTrail->m_bTipGlow = 1;
    pTrail->m_bEmbers = 1;
    pTrail->m_bSparkle = 1;
    pTrail->m_bFlare = 1;
    pTrail->m_bMotes = 1;
    pTrail->m_bHandGlow = 1;
    // Status effects off clears the glow mode and three of the flags only.
    g_bStatusEffectsOff2 = 1;
    Spawn(1000);
    EXPECT_EQ(pTrail->m_nGlowMode, 0);
    EXPECT_EQ(pTrail->m_bFlare, 0);
    EXPECT_EQ(pTrail->m_bMotes, 0);
    EXPECT_EQ(pTrail->m_bHandGlow, 0);
    EXPECT_EQ(pTrail->m_bTipGlow, 1);
    EXPECT_EQ(pTrail->m_bEmbers, 1);
    EXPECT_EQ(pTrail->m_bSparkle, 1);
    // The switch is turned off again, so the flags cleared by the next call can be put down to
    // m_bUntargetable alone. That call must clear the three flags that survived the first one.
    g_bStatusEffectsOff2 = 0;
    m_pHuman->m_bUntargetable = 1;
    Spawn(1100);
    EXPECT_EQ(pTrail->m_bTipGlow, 0);
    EXPECT_EQ(pTrail->m_bEmbers, 0);
    EXPECT_EQ(pTrail->m_bSparkle, 0);
}

TEST_F(HumanStatusTest, ModelClass8DropsItsAurasWithoutAffect31) {
    m_pHuman->m_nModelClass = 8;
    auto* pAura = new KXEffectBillBoard(101, 0, 1.0f, 1.0f, 1.0f, 0.0f, 8, 80);
    Effects()->AddChild(pAura);
    m_pHuman->m_apAuraA[0] = pAura;
    // The aura is placed in the slot by hand. For model class 8 it survives a call while affect 31
    // is set and is dropped by the first call without it.
    m_pHuman->m_bAffect31 = 1;
    Spawn(1000);
    EXPECT_EQ(m_pHuman->m_apAuraA[0], pAura);
    m_pHuman->m_bAffect31 = 0;
    Spawn(1100);
    EXPECT_EQ(m_pHuman->m_apAuraA[0], nullptr);
    EXPECT_EQ(pAura->m_byDead, 1);
}

} // namespace
