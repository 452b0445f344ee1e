// Hit display, death, removal, label hiding and mouse hover of characters, in a field scene with the
// fake clock and scripted rand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/kx_human_frame.h"
#include "core/camera.h"
#include "field/field_scene.h"
#include "test_human_motion_fixture.h"

namespace qeltest {
namespace {

using plat::D3DXVECTOR3;

// The pick ray source is a plain function without state of its own, so the scripted ray lives
// here. Ray() sets it and nothing resets it between tests, so a test that calls HitTest() sets its
// own ray first.
D3DXVECTOR3 g_vRayOrigin;
D3DXVECTOR3 g_vRayDirection;
void ScriptedRay(D3DXVECTOR3* pOrigin, D3DXVECTOR3* pDirection) {
    *pOrigin = g_vRayOrigin;
    *pDirection = g_vRayDirection;
}

// Counts direct children, not deeper descendants. Callers compare counts taken before and after a
// call, so whatever the group held already does not matter.
size_t CountChildren(TreeNode* pGroup) {
    size_t n = 0;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++n;
    }
    return n;
}

// Swaps the base fixture's scene for a KXFieldScene that this class creates and deletes itself.
// Because the scene and the pick ray source are reached through globals, TearDown() puts both back
// before the base class finishes.
class HumanHitsTest : public HumanMotionTest {
protected:
    void SetUp() override {
        HumanMotionTest::SetUp();
        DropScene();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        // The previous source is kept so that TearDown() can restore it; otherwise the scripted
        // ray would stay in force for later tests.
        m_pfnOldRay = SetPickRaySource(ScriptedRay);
        // Row 10 goes with the 10 that At() passes to MakeHuman(). The first number is the reach
        // to each side of the centre, so 0.5 gives a box one unit across; the second is the full
        // height.
        ModelSizeTable[10][0] = 0.5f;
        ModelSizeTable[10][1] = 2.0f;
    }
    void TearDown() override {
        SetPickRaySource(m_pfnOldRay);
        // Characters made by At() hold a raw pointer to the field, so they are let go while it
        // still exists. For the same reason in reverse, tests that set m_pMyHuman clear it before
        // they end.
        m_vHumans.clear();
        g_pCurrentScene = nullptr;
        delete m_pField;
        m_pField = nullptr;
        HumanMotionTest::TearDown();
    }
    // A standing creature of the field scene at (x, 0, z).
    KXHuman* At(int32_t nId, float fX, float fZ) {
        KXHuman* p = MakeHuman(10, 1);
        p->m_pScene = m_pField;
        p->m_nValue = nId;
        p->m_fX = fX;
        p->m_fZ = fZ;
        // With 100 of 100 HP, a damage number in the flinch tables can be read directly as a
        // percentage.
        p->m_Score.m_nHp = 100;
        p->m_Score.m_nMaxHp = 100;
        return p;
    }
    static void Ray(D3DXVECTOR3 o, D3DXVECTOR3 d) {
        g_vRayOrigin = o;
        g_vRayDirection = d;
    }

    KXFieldScene* m_pField = nullptr;
    PickRaySource m_pfnOldRay = nullptr;
};

// One hit on a character that is not the player's own. nRand is the single scripted random value,
// bFlinch means the motion becomes 10, and bFlash means exactly one child is added to the scene's
// effect group.
struct FlinchCase {
    const char* szName;
    int32_t nDamage;
    int32_t nHp;
    int32_t nModelClass;
    int32_t nRand;
    bool bFlinch;
    bool bFlash;
};

class FlinchTest : public HumanHitsTest, public testing::WithParamInterface<FlinchCase> {};

TEST_P(FlinchTest, AHeavyHitFlinchesAndFlashes) {
    const FlinchCase& c = GetParam();
    KXHuman* p = At(1200, 3.0f, 3.0f);
    p->m_nModelClass = c.nModelClass;
    p->m_Score.m_nHp = c.nHp;
    g_vScriptedRand = {c.nRand};
    const size_t uEffects = CountChildren(m_pField->m_pEffectGroup);
    p->ShowHpChange(c.nDamage, 0, 0);
    EXPECT_EQ(p->m_nMotion == 10, c.bFlinch);
    EXPECT_EQ(CountChildren(m_pField->m_pEffectGroup) - uEffects, c.bFlash ? 1u : 0u);
}

// Flinch and flash have separate limits. Of 100 HP, 21 damage flinches but 20, exactly a fifth,
// does not; 20 still flashes while 10 does not. Class 66 needs a much heavier blow: 50 leaves it
// standing and 90 makes it flinch. With no HP left a hit of 50 flashes without a flinch.
INSTANTIATE_TEST_SUITE_P(
    Hits, FlinchTest,
    testing::Values(FlinchCase{"above_a_fifth", 21, 100, 1, 1, true, true},
                    FlinchCase{"exactly_a_fifth", 20, 100, 1, 1, false, true},
                    FlinchCase{"a_tenth_no_flash", 10, 100, 1, 1, false, false},
                    FlinchCase{"zero_damage_never", 0, 100, 1, 0, false, false},
                    FlinchCase{"tough_class_below_its_threshold", 50, 100, 66, 0, false, true},
                    FlinchCase{"tough_class_above_its_threshold", 90, 100, 66, 1, true, true},
                    FlinchCase{"no_hp_no_flinch", 50, 0, 1, 0, false, true}),
    [](const testing::TestParamInfo<FlinchCase>& i) { return std::string(i.param.szName); });

// One hit of 50 on the player's own character. The motion starts at clock 1000, so uNow minus 1000
// is the time the motion has been running when the hit lands.
struct OwnFlinchCase {
    const char* szName;
    int32_t nMotion;
    int32_t nRand;
    uint32_t uNow;
    bool bFlinch;
};

class OwnFlinchTest : public HumanHitsTest, public testing::WithParamInterface<OwnFlinchCase> {};

TEST_P(OwnFlinchTest, TheOwnCharacterFlinchesRarelyInAnAttackAndNotRightAfterAMotionStart) {
    const OwnFlinchCase& c = GetParam();
    KXHuman* p = At(7, 3.0f, 3.0f);
    // Being the scene's m_pMyHuman is what puts the character under the own-character rules.
    m_pField->m_pMyHuman = p;
    SetClock(1000);
    p->SetMotion(c.nMotion, 0);
    ASSERT_EQ(p->m_nMotion, c.nMotion);
    SetClock(c.uNow);
    // Scripted after SetMotion(), so the value is still unused when the hit draws its random
    // number.
    g_vScriptedRand = {c.nRand};
    p->ShowHpChange(50, 0, 0);
    EXPECT_EQ(p->m_nMotion == 10, c.bFlinch);
    m_pField->m_pMyHuman = nullptr;
}

// While attacking (motion 7) a roll of 3 gives no flinch and a roll of 5 does. The same 5 fails at
// clock 1600, exactly 600 ms after the motion began, and works at 2000. Standing (motion 1)
// flinches even with the roll of 3 that fails in an attack.
INSTANTIATE_TEST_SUITE_P(
    Own, OwnFlinchTest,
    testing::Values(OwnFlinchCase{"attacking_unlucky", 7, 3, 2000, false},
                    OwnFlinchCase{"attacking_one_in_five", 7, 5, 2000, true},
                    OwnFlinchCase{"within_600_ms", 7, 5, 1600, false},
                    OwnFlinchCase{"standing", 1, 3, 2000, true}),
    [](const testing::TestParamInfo<OwnFlinchCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanHitsTest, AnotherCharactersBarsShowItsHpOrItsLargeHp) {
    KXHuman* p = At(1200, 3.0f, 3.0f);
    p->m_Score.m_nHp = 40;
    p->m_Score.m_nMp = 9;
    // The maximum is raised first so that the bar has room for the 700000 shown later.
    p->m_pHpBar->SetMaximum(1000000);
    p->m_pMpBar->SetMaximum(1000000);
    p->ShowHpChange(0, 0, 0);
    EXPECT_EQ(p->m_pHpBar->m_nValue, 40);
    EXPECT_EQ(p->m_pMpBar->m_nValue, 9);
    // A non-zero large maximum switches the HP bar from m_Score.m_nHp to m_nBigHp, so the same
    // call now shows 700000 instead of 40.
    p->m_nBigHpMax = 1000000;
    p->m_nBigHp = 700000;
    p->ShowHpChange(0, 0, 0);
    EXPECT_EQ(p->m_pHpBar->m_nValue, 700000);
    // A non-zero remove time marks the character as removed. The HP of -5 must come through
    // untouched, which shows that the call leaves before it works on the score.
    p->m_dwRemoveTime = 1;
    p->m_Score.m_nHp = -5;
    p->ShowHpChange(0, 0, 0);
    EXPECT_EQ(p->m_Score.m_nHp, -5) << "a removed character ignores the call";
}

TEST_F(HumanHitsTest, DeathStopsOnTheSpotAndDropsTheStatusVisuals) {
    KXHuman* p = At(7, 3.0f, 3.0f);
    for (int i = 0; i < kHumanRoutePoints; ++i) {
        // Each point's x is its index plus 0.5, so a value found later tells which step it was
        // copied from.
        p->m_avRoute[i] = {float(i) + 0.5f, 3.5f};
    }
    p->m_nRouteStep = 4;
    // Step 4 plus 0.6 is nearer to step 5. Death therefore copies point 5 (x 5.5) over the points
    // after it, up to the last, while point 4 keeps its 4.5. A fraction this side of one half is
    // what picks the later step.
    p->m_fStepFraction = 0.6f;
    p->m_bAffect20 = p->m_bAffect10 = p->m_bAffect1 = 1;
    p->m_bAffect4 = p->m_bInvisible = p->m_bMoveBlocked = 1;
    p->m_bAffect29 = 1;
    p->m_bHostile = 1;
    p->m_fHeight = 2.0f;
    m_pField->m_pMyHuman = p;
    m_pField->m_pAttackTarget = At(1300, 9.0f, 9.0f);
    SetClock(4444);
    p->Die();
    EXPECT_EQ(p->m_nMotion, kDeathMotion);
    EXPECT_EQ(p->m_avRoute[5].m_fX, 5.5f);
    EXPECT_EQ(p->m_avRoute[47].m_fX, 5.5f) << "route points after the nearer step take it";
    EXPECT_EQ(p->m_avRoute[4].m_fX, 4.5f);
    // The flags are summed, so the total is 0 only if each one was cleared; in the next check 3
    // means that all three are still set.
    EXPECT_EQ(p->m_bAffect20 + p->m_bAffect10 + p->m_bAffect1 + p->m_bAffect29, 0);
    EXPECT_EQ(p->m_bAffect4 + p->m_bInvisible + p->m_bMoveBlocked, 3) << "these keep their values";
    EXPECT_EQ(p->m_bDead, 1);
    EXPECT_EQ(p->m_bHostile, 0);
    // The first anchor ends 1.5 above the character's height of 2.0.
    EXPECT_FLOAT_EQ(p->m_aAnchors[0].y, 3.5f);
    EXPECT_EQ(m_pField->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pField->m_nDeathTime, 4444u);
    m_pField->m_pMyHuman = nullptr;
}

TEST_F(HumanHitsTest, DyingAgainChangesNothingButTheTargetAndTheBossBar) {
    KXHuman* p = At(7, 3.0f, 3.0f);
    // Model class 56 with mesh 0 in part 0 makes this a giant body, the kind of character the
    // scene's boss link is meant for here.
    p->m_nModelClass = 56;
    p->m_asPart[0] = 0;
    m_pField->m_pMyHuman = p;
    m_pField->m_pGiantBoss = p;
    // The character is already dead, so Die() must skip the motion, flag and death time work. The
    // values set below would show any of it being repeated, while the attack target and boss link
    // are still cleared.
    p->m_bDead = 1;
    p->m_nMotion = 12;
    p->m_bHostile = 1;
    p->m_bAffect20 = 1;
    m_pField->m_pAttackTarget = At(1300, 9.0f, 9.0f);
    SetClock(5000);
    p->Die();
    EXPECT_EQ(m_pField->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pField->m_pGiantBoss, nullptr);
    EXPECT_EQ(p->m_nMotion, 12);
    EXPECT_EQ(p->m_bHostile, 1);
    EXPECT_EQ(p->m_bAffect20, 1);
    EXPECT_EQ(m_pField->m_nDeathTime, 0u);
    m_pField->m_pMyHuman = nullptr;
}

TEST_F(HumanHitsTest, RemovalClearsEveryReferenceAndEffect) {
    KXHuman* pOwn = At(7, 0.0f, 0.0f);
    KXHuman* p = At(1200, 3.0f, 3.0f);
    // This character is linked to the removed one by id, not by pointer: its last attacker is
    // 1200, and slot 3 of the other's target list holds 1500. It is added to the object group so
    // that Remove() can find it there and reset the attacker id to 0.
    auto* pVictim = new KXHuman(m_pField);
    pVictim->m_nValue = 1500;
    pVictim->m_sLastAttackerId = 1200;
    m_pField->m_pObjectGroup->AddChild(pVictim);
    p->m_asTargetId[3] = 1500;
    m_pField->m_pMyHuman = pOwn;
    m_pField->m_pAttackTarget = p;
    m_pField->m_pMenuTarget = p;
    m_pField->m_pPickedHuman = p;
    pOwn->m_pPendingAttackTarget.Set(p);
    pOwn->m_pPendingClickTarget.Set(p);
    m_pManager->GetCamera()->SetFocus(p);
    auto* pAura = new TreeNode();
    m_pField->m_pEffectGroup->AddChild(pAura);
    // Remove() must both empty this slot and mark the effect dead. The effect itself belongs to
    // the effect group, so it can still be inspected after the call.
    p->m_apAuraB[2] = pAura;
    auto* pSpare = new TreeNode();
    m_pField->m_pEffectGroup->AddChild(pSpare);
    p->m_pSpareEffectA = pSpare;
    // Shown first, so that finding them hidden afterwards proves that Remove() did it.
    p->m_pNameLabel->SetVisible(1);
    p->m_pHpBar->SetVisible(1);
    p->m_bPartyMember = 1;

    SetClock(7000);
    p->Remove();
    EXPECT_EQ(p->m_dwRemoveTime, 7000u);
    EXPECT_EQ(p->m_sRemoved, 1);
    EXPECT_EQ(m_pField->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_EQ(m_pField->m_pPickedHuman, nullptr);
    EXPECT_EQ(m_pField->m_pMyHuman, pOwn);
    EXPECT_FALSE(pOwn->m_pPendingAttackTarget);
    EXPECT_FALSE(pOwn->m_pPendingClickTarget);
    EXPECT_EQ(m_pManager->GetCamera()->GetFocus(), nullptr);
    EXPECT_EQ(pVictim->m_sLastAttackerId, 0);
    EXPECT_EQ(p->m_apAuraB[2], nullptr);
    EXPECT_TRUE(pAura->IsDead());
    EXPECT_EQ(p->m_pSpareEffectA, pSpare) << "the spare effect A is left";
    EXPECT_FALSE(pSpare->IsDead());
    EXPECT_EQ(p->m_pNameLabel->IsVisible(), 0);
    EXPECT_EQ(p->m_pHpBar->IsVisible(), 0);
    // The id becomes -1, so a lookup by 1200 no longer matches this character.
    EXPECT_EQ(p->m_nValue, -1);
    EXPECT_EQ(p->m_bPartyMember, 0);

    // A second removal at a later clock must not move the remove time from 7000 to 9000.
    SetClock(9000);
    p->Remove();
    EXPECT_EQ(p->m_dwRemoveTime, 7000u) << "removed once";
    // Remove() leaves this pointer set, so the test drops it by hand; the effect stays with the
    // effect group.
    p->m_pSpareEffectA = nullptr;
    m_pField->m_pMyHuman = nullptr;
}

TEST_F(HumanHitsTest, RemovingTheOwnCharacterClearsTheScenesLink) {
    KXHuman* pOwn = At(7, 0.0f, 0.0f);
    m_pField->m_pMyHuman = pOwn;
    pOwn->Remove();
    EXPECT_EQ(m_pField->m_pMyHuman, nullptr);
}

TEST_F(HumanHitsTest, HideLabelsHidesEveryLabelAndBar) {
    KXHuman* p = At(1200, 3.0f, 3.0f);
    std::vector<SControl*> v = {p->m_pHpBar.Get(),       p->m_pMpBar.Get(),         p->m_pExtraBar.Get(),
                                p->m_pNameLabel.Get(),   p->m_pGuildLabel.Get(),    p->m_pShopSignText.Get(),
                                p->m_pShopSignPanel.Get(), p->m_pChatBubble.Get(),  p->m_pTargetBar.Get(),
                                p->m_pTargetBarName.Get(), p->m_pFragLabel.Get(),   p->m_GroupSignPanelRef.Get()};
    // Each control must exist and be visible beforehand, or the check after HideLabels() would
    // pass without proving anything.
    for (SControl* pControl : v) {
        ASSERT_NE(pControl, nullptr);
        pControl->SetVisible(1);
    }
    p->HideLabels();
    for (SControl* pControl : v) {
        EXPECT_EQ(pControl->IsVisible(), 0);
    }
}

// One ray against one character. sLeftMesh goes into part 14, and an nMountType of -1 means no
// mount; otherwise it is also the size table row for the mount.
struct RayCase {
    const char* szName;
    int32_t nModelClass;
    int16_t sLeftMesh;
    int32_t nMountType;
    D3DXVECTOR3 vOrigin;
    D3DXVECTOR3 vDirection;
    bool bHit;
};

class RayTest : public HumanHitsTest, public testing::WithParamInterface<RayCase> {};

// A body of width 0.5 and height 2 at (10, 0, 10): its box is 9.5..10.5 in x and z, 0..2 high.
TEST_P(RayTest, ThePickRayMeetsTheHoverShape) {
    const RayCase& c = GetParam();
    // The mount's row reaches 2.0 to each side, four times the rider's 0.5, so the mounted case
    // can tell which of the two sizes was used.
    ModelSizeTable[46][0] = 2.0f;
    ModelSizeTable[46][1] = 2.0f;
    KXHuman* p = At(1200, 10.0f, 10.0f);
    p->m_nModelClass = c.nModelClass;
    p->m_asPart[14] = c.sLeftMesh;
    if (c.nMountType >= 0) {
        Mount(p, c.nMountType, 1.0f);
    }
    EXPECT_EQ(HumanRayHit(*p, c.vOrigin, c.vDirection), c.bHit);
}

const D3DXVECTOR3 kDown{0.0f, -1.0f, 0.0f};
const D3DXVECTOR3 kEast{1.0f, 0.0f, 0.0f};
const D3DXVECTOR3 kNorth{0.0f, 0.0f, 1.0f};

// Each miss is paired with a near hit. x 10.6 lies past the 10.5 edge, and 10.7 meets a giant body
// but not an ordinary one. Mesh 2888 reaches 3 to each side, so 12.5 is inside and 13.5 outside;
// mesh 2889 reaches 4 and takes 13.5 in. On the mount the box runs to 12, so 11.5 hits.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    testing::Values(RayCase{"down_through_the_middle", 1, 0, -1, {10.0f, 5.0f, 10.0f}, kDown, true},
                    RayCase{"down_beside_the_box", 1, 0, -1, {10.6f, 5.0f, 10.0f}, kDown, false},
                    RayCase{"level_into_the_side", 1, 0, -1, {0.0f, 1.0f, 10.0f}, kEast, true},
                    RayCase{"level_over_the_head", 1, 0, -1, {0.0f, 2.5f, 10.0f}, kEast, false},
                    RayCase{"level_beside", 1, 0, -1, {0.0f, 1.0f, 10.6f}, kEast, false},
                    RayCase{"giant_body_is_wider", 56, 0, -1, {10.7f, 1.0f, 0.0f}, kNorth, true},
                    RayCase{"ordinary_body_not_that_wide", 1, 0, -1, {10.7f, 1.0f, 0.0f}, kNorth, false},
                    RayCase{"ground_mesh_2888_square_of_3", 1, 2888, -1, {12.5f, 5.0f, 12.5f}, kDown, true},
                    RayCase{"ground_mesh_2888_outside", 1, 2888, -1, {13.5f, 5.0f, 12.5f}, kDown, false},
                    RayCase{"ground_mesh_2889_square_of_4", 1, 2889, -1, {13.5f, 5.0f, 12.5f}, kDown, true},
                    RayCase{"mounted_takes_the_mounts_size", 1, 0, 46, {11.5f, 5.0f, 10.0f}, kDown, true}),
    [](const testing::TestParamInfo<RayCase>& i) { return std::string(i.param.szName); });

// The camera eye is at the origin; the ray runs level along x at height 1 through characters on z = 0.
TEST_F(HumanHitsTest, TheCharacterNearerTheEyeIsHovered) {
    Ray({0.0f, 1.0f, 0.0f}, kEast);
    KXHuman* pFar = At(1300, 8.0f, 0.0f);
    KXHuman* pNear = At(1400, 5.0f, 0.0f);
    // The first character hit takes the hover unopposed. Each later HitTest() competes with the
    // one in m_pPickedHuman, and the loser's m_bHovered is cleared.
    EXPECT_EQ(pFar->HitTest(), 1);
    EXPECT_EQ(m_pField->m_pPickedHuman, pFar);
    EXPECT_EQ(pNear->HitTest(), 1);
    EXPECT_EQ(m_pField->m_pPickedHuman, pNear);
    EXPECT_EQ(pFar->m_bHovered, 0);
    // Testing the far one again shows that distance decides, not the order of the calls.
    pFar->HitTest();
    EXPECT_EQ(m_pField->m_pPickedHuman, pNear) << "the nearer one stays";
}

// The plain distance rule would keep the monster at 5 over the player at 8. Here the hostile flag
// on the one already picked lets the farther character, with id 50, take over.
TEST_F(HumanHitsTest, APlayerBehindAHostileMonsterTakesTheHover) {
    Ray({0.0f, 1.0f, 0.0f}, kEast);
    KXHuman* pMonster = At(1300, 5.0f, 0.0f);
    pMonster->m_bHostile = 1;
    KXHuman* pPlayer = At(50, 8.0f, 0.0f);
    pMonster->HitTest();
    ASSERT_EQ(m_pField->m_pPickedHuman, pMonster);
    EXPECT_EQ(pPlayer->HitTest(), 1);
    EXPECT_EQ(m_pField->m_pPickedHuman, pPlayer);
    EXPECT_EQ(pMonster->m_bHovered, 0);
}

TEST_F(HumanHitsTest, ACharacterRightAtTheEyeIsNeverHovered) {
    Ray({0.0f, 1.0f, 0.0f}, kEast);
    KXHuman* pFar = At(1300, 8.0f, 0.0f);
    pFar->HitTest();
    // Its box spans x 0.5 to 1.5, so the ray does pass through it. It is refused for being one
    // unit from the eye, and the earlier pick stays.
    KXHuman* pClose = At(1400, 1.0f, 0.0f);
    EXPECT_EQ(pClose->HitTest(), 0);
    EXPECT_EQ(pClose->m_bHovered, 0);
    EXPECT_EQ(m_pField->m_pPickedHuman, pFar);
}

// nResult is expected both as the return value of HitTest() and as m_bHovered afterwards.
struct HoverableCase {
    const char* szName;
    uint8_t bDead;
    uint8_t bUntargetable;
    uint8_t bInvisible;
    uint8_t bOwnSeesInvisible;
    int32_t nSceneId;
    int32_t nResult;
};

class HoverableTest : public HumanHitsTest, public testing::WithParamInterface<HoverableCase> {};

TEST_P(HoverableTest, OnlyVisibleLivingCharactersAreHovered) {
    const HoverableCase& c = GetParam();
    Ray({0.0f, 1.0f, 0.0f}, kEast);
    m_pField->m_nSceneId = c.nSceneId;
    // Placed far from the ray so that the player's own character serves just as the viewer, whose
    // second affect-8 flag decides whether an invisible character can be hovered.
    KXHuman* pOwn = At(7, 50.0f, 50.0f);
    pOwn->m_abAffect8Flags[1] = c.bOwnSeesInvisible;
    m_pField->m_pMyHuman = pOwn;
    KXHuman* p = At(1300, 5.0f, 0.0f);
    p->m_bDead = c.bDead;
    p->m_bUntargetable = c.bUntargetable;
    p->m_bInvisible = c.bInvisible;
    // Already being the picked one keeps the distance contest out of the result, leaving the flags
    // and the scene kind to decide.
    m_pField->m_pPickedHuman = p;
    EXPECT_EQ(p->HitTest(), c.nResult);
    EXPECT_EQ(p->m_bHovered, c.nResult);
    m_pField->m_pMyHuman = nullptr;
    m_pField->m_nSceneId = kSceneKindField;
}

INSTANTIATE_TEST_SUITE_P(
    Hoverable, HoverableTest,
    testing::Values(HoverableCase{"living", 0, 0, 0, 0, kSceneKindField, 1},
                    HoverableCase{"dead", 1, 0, 0, 0, kSceneKindField, 0},
                    HoverableCase{"untargetable", 0, 1, 0, 0, kSceneKindField, 0},
                    HoverableCase{"invisible", 0, 0, 1, 0, kSceneKindField, 0},
                    HoverableCase{"invisible_seen", 0, 0, 1, 1, kSceneKindField, 1},
                    HoverableCase{"server_select_scene", 0, 0, 0, 0, kSceneKindSelectServer, 0}),
    [](const testing::TestParamInfo<HoverableCase>& i) { return std::string(i.param.szName); });

// Both conditions are needed: changing the mesh alone or the class alone ends it. The first check
// relies on part 0 being 0 for a character fresh from At().
TEST_F(HumanHitsTest, TheGiantBodyIsModelClass56WithPart0Mesh0) {
    KXHuman* p = At(1300, 5.0f, 0.0f);
    p->m_nModelClass = 56;
    EXPECT_TRUE(p->IsGiantBody());
    p->m_asPart[0] = 1;
    EXPECT_FALSE(p->IsGiantBody());
    p->m_asPart[0] = 0;
    p->m_nModelClass = 57;
    EXPECT_FALSE(p->IsGiantBody());
}

} // namespace
} // namespace qeltest
