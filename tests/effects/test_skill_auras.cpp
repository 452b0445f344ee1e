// The meteor storm, the shield and portal auras and the slow slash trail.
#include <cmath>

#include "characters/kx_human.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "effects/skill_fire.h"
#include "effects/skill_slow_slash.h"
#include "effects/test_skill_classes_fixture.h"
#include "world/kx_object.h"

namespace {

using qeltest::kSkillClockStart;
using qeltest::SkillClassTest;

constexpr float kPi = 3.14159265f;

SkillFlight Flight(Vector3 vFrom, Vector3 vTo, int32_t nKind, TreeNode* pOwner = nullptr) {
    return SkillFlight{vFrom, vTo, nKind, pOwner};
}

// Tells puffs from flames, as both are KXEffectBillBoard pieces and differ in their texture
// number.
size_t CountTexture(const std::vector<KXEffectBillBoard*>& v, int32_t nTexture) {
    size_t u = 0;
    for (const KXEffectBillBoard* p : v) {
        u += p->m_nTexture == nTexture ? 1 : 0;
    }
    return u;
}

// ---- meteor storm ----

struct MeteorCase {
    int32_t nKind;
    Vector3 vFrom, vTo;
    uint32_t uDuration;
};

class MeteorDurations : public SkillClassTest, public testing::WithParamInterface<MeteorCase> {};

// The duration is the whole units of distance times a rate per kind, kept between 1 and 5000 ms.
// sqrt(43) = 6.56 counts as 6: kinds 0, 2 and 4 take 100 ms a unit (600), kind 3 takes 50 (300)
// and kind 1 takes 30 (180). Half a unit counts as 0 and is raised to 1, 60 units would need 6000
// and are cut to 5000, and kind 10 gets 1 ms whatever the distance.
TEST_P(MeteorDurations, FollowTheKindsTimePerUnit) {
    const MeteorCase& c = GetParam();
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight(c.vFrom, c.vTo, c.nKind)));
    EXPECT_EQ(pStorm->m_dwDuration, c.uDuration);
    // Sound 160 belongs to kinds 0 and 4; the other kinds in the table must not play it.
    EXPECT_EQ(Played(160), c.nKind == 0 || c.nKind == 4);
}

// From (0, 0, 0) to (10, 0, 10) the storm starts at (13, 5, 7), sqrt(43) away.
const MeteorCase kMeteors[] = {
    {0, {0, 0, 0}, {10, 0, 10}, 600},
    {1, {0, 0, 0}, {10, 0, 10}, 180},
    {3, {0, 0, 0}, {10, 0, 10}, 300},
    {4, {0, 0, 0}, {10, 0, 10}, 600},
    {2, {0, 0, 0}, {10, 0, 10}, 600},
    {0, {1, 0, 0}, {1.5f, 0, 0}, 1},
    {0, {0, 1, 0}, {60, 1, 0}, 5000},
    {10, {0, 0, 0}, {10, 0, 10}, 1},
    // Far beyond any map: still the limit.
    {1, {0, 1, 0}, {2e6f, 1, 0}, 5000},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, MeteorDurations, testing::ValuesIn(kMeteors));

TEST_F(SkillClassTest, MeteorFromTheOriginComesDownFromAboveTheTarget) {
    // A start at exactly (0, 0, 0) is replaced by a point offset from the target by (3, 5, -3).
    // Other tests use a non-zero y to keep the start they pass.
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 0, 0}, {10, 0, 10}, 0)));
    EXPECT_FLOAT_EQ(pStorm->m_vFrom.x, 13.0f);
    EXPECT_FLOAT_EQ(pStorm->m_vFrom.y, 5.0f);
    EXPECT_FLOAT_EQ(pStorm->m_vFrom.z, 7.0f);
    EXPECT_FLOAT_EQ(pStorm->m_vPosition.y, 5.0f);
    EXPECT_NEAR(pStorm->m_fDistance, std::sqrt(43.0f), 1e-5f);
}

TEST_F(SkillClassTest, DelayedMeteorWaitsInertThenFliesItsFullTime) {
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 5, 0}, {0, 0, 0}, 0)));
    // Moving the start time into the future is how a storm is delayed. At(t) counts from
    // kSkillClockStart, so the flight now begins at 600.
    pStorm->m_dwStartTime += 600;
    for (uint32_t t = 0; t < 600; t += 100) {
        At(t);
        // While waiting, the update still returns 1 and the storm stays alive, but neither
        // progress nor trail advances. An unsigned elapsed time would wrap here and end it at
        // once.
        EXPECT_EQ(pStorm->FrameUpdate(0), 1);
    }
    EXPECT_FLOAT_EQ(pStorm->m_fProgress, 0.0f);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    // The path is 5 units, so 500 ms: 499 / 500 = 0.998 is the last step in flight and 500 ends
    // it.
    At(600 + 499);
    RunFrame();
    EXPECT_NEAR(pStorm->m_fProgress, 0.998f, 1e-4f);
    EXPECT_GT(Count<KXEffectBillBoard>(), 0u);
    At(600 + 500);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMeteorStorm>(), 0u);
}

struct ArcCase {
    float fViewer;
    // Progress after the first update, made in the millisecond of creation, and the time after
    // which the storm is gone.
    float fFirstProgress;
    uint32_t uLife;
};

class CannonArcs : public SkillClassTest, public testing::WithParamInterface<ArcCase> {};

TEST_P(CannonArcs, ShowOnlyTheLastFifthNearThePlayer) {
    const ArcCase& c = GetParam();
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 1, 0}, {40, 1, 0}, 2)));
    // Set by hand before the first update, which is where the storm decides whether to skip ahead.
    // At distance 10 it starts at 0.8 and lives for the remaining fifth, 4000 x 0.2 = 800 ms; at
    // 40 it flies the whole way.
    pStorm->m_fViewerDistance = c.fViewer;
    EXPECT_EQ(pStorm->m_dwDuration, 4000u);
    At(0);
    pStorm->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pStorm->m_fProgress, c.fFirstProgress);
    // The arc's height: sin(p pi) x 40 x 0.2 above the straight line.
    EXPECT_NEAR(pStorm->m_vPosition.y, 1.0f + std::sin(c.fFirstProgress * kPi) * 8.0f, 1e-4f);
    // One millisecond before its end the storm must still be in the tree, which pins the limit
    // exactly.
    At(c.uLife - 1);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMeteorStorm>(), 1u);
    At(c.uLife);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMeteorStorm>(), 0u);
}

const ArcCase kArcs[] = {{10.0f, 0.8f, 800}, {40.0f, 0.0f, 4000}};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, CannonArcs, testing::ValuesIn(kArcs));

TEST_F(SkillClassTest, KindTenInTheSameMillisecondLaysWhitePuffsAndEnds) {
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 0, 0}, {1, 0, 1}, 10)));
    // Kind 10 lasts 1 ms, and a single update both lays its four puffs and marks it dead.
    EXPECT_EQ(pStorm->FrameUpdate(0), 1);
    EXPECT_TRUE(pStorm->IsDead());
    const auto vPuffs = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(vPuffs.size(), 4u);
    for (const KXEffectBillBoard* p : vPuffs) {
        EXPECT_EQ(PackArgb(p->m_nAlpha, p->m_nRed, p->m_nGreen, p->m_nBlue), 0xFFFFFFFFu);
    }
}

TEST_F(SkillClassTest, KindTenInALaterMillisecondEndsWithoutPuffs) {
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 0, 0}, {1, 0, 1}, 10)));
    At(1);
    // The update marks the storm dead and lays nothing. The impact pieces only appear with the
    // RunFrame below, so the count in between must be zero.
    EXPECT_EQ(pStorm->FrameUpdate(0), 1);
    EXPECT_TRUE(pStorm->IsDead());
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    RunFrame();
    // The impact: a big flash, a large glow and a 4-cell shade.
    const auto vFlash = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(vFlash.size(), 1u);
    EXPECT_EQ(vFlash[0]->m_nTexture, 33);
    EXPECT_FLOAT_EQ(vFlash[0]->m_vSize.y, -1.5f);
    const auto vGlows = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vGlows.size(), 1u);
    EXPECT_FLOAT_EQ(vGlows[0]->m_vSize.x, 1.0f);
    ASSERT_EQ(Count<KXShade>(), 1u);
    EXPECT_EQ(Pieces<KXShade>()[0]->m_nCells, 4);
    EXPECT_TRUE(Played(152));
}

// The time of the last trail is common to all storms, so one storm's puffs hold back the next
// one's. At 100 the first lays 4 and the second, with no time passed, just 1.
TEST_F(SkillClassTest, StormsShareOneTrailTime) {
    auto* pFirst = Add(new KXSkillMeteorStorm(Flight({0, 10, 0}, {0, 0, 0}, 3)));
    auto* pSecond = Add(new KXSkillMeteorStorm(Flight({5, 10, 0}, {5, 0, 0}, 3)));
    At(100);
    pFirst->FrameUpdate(0);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 4u);
    pSecond->FrameUpdate(0);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 5u);
    At(125);
    pFirst->FrameUpdate(0);
    // 25 ms after the last trail the first storm adds 2 puffs.
    EXPECT_EQ(Count<KXEffectBillBoard>(), 7u);
    At(144);
    pSecond->FrameUpdate(0);
    // The second storm was last updated 44 ms ago, but the first laid its trail 19 ms ago. It adds
    // only 1 puff, as the shared time counts and not its own.
    EXPECT_EQ(Count<KXEffectBillBoard>(), 8u);
    At(174);
    pSecond->FrameUpdate(0);
    // Now 30 ms have passed since the last trail, and 4 puffs are laid at once.
    EXPECT_EQ(Count<KXEffectBillBoard>(), 12u);
}

TEST_F(SkillClassTest, FireBallsLayAFlameWithEveryPuff) {
    // The scripted random number fixes the choices that would otherwise vary, such as the flame
    // colour checked below.
    qeltest::g_vScriptedRand = {3};
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 10, 0}, {0, 0, 0}, 0)));
    At(100);
    pStorm->FrameUpdate(0);
    const auto v = Pieces<KXEffectBillBoard>();
    // Four puffs and four flames; the flames are the pieces with texture 59.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(CountTexture(v, 59), 4u);
    // The fourth flame is drawn with alpha blending in a pale yellow.
    EXPECT_EQ(v[7]->m_nTexture, 59);
    EXPECT_EQ(v[7]->m_nBlendMode, 2);
    EXPECT_EQ(PackArgb(v[7]->m_nAlpha, v[7]->m_nRed, v[7]->m_nGreen, v[7]->m_nBlue), 0xFFFFFF28u);
    EXPECT_EQ(v[0]->m_nTexture, 0);
    EXPECT_FLOAT_EQ(v[0]->m_vSize.x, 0.7f);
    EXPECT_EQ(v[0]->m_nRed, 0xFF);
    EXPECT_EQ(v[0]->m_nGreen, 0x77);
}

TEST_F(SkillClassTest, CannonBallLeavesARainOfFiveFireExplosions) {
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 1, 0}, {20, 1, 20}, 2)));
    // At distance 50 the flight is not shortened. The path of 28.28 units takes 2800 ms, so 5000
    // is well past the landing.
    pStorm->m_fViewerDistance = 50.0f;
    At(5000);
    RunFrame();
    const auto vExplosions = Pieces<KXSkillExplosion2>();
    ASSERT_EQ(vExplosions.size(), 5u);
    // One explosion on the target and four at the corners of a square reaching 3 units to each
    // side. The order matters, because the interval below is checked by index.
    const float kDx[5] = {0, -3, -3, 3, 3};
    const float kDz[5] = {0, -3, 3, -3, 3};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(vExplosions[i]->m_vPosition.x, 20.0f + kDx[i]) << i;
        EXPECT_FLOAT_EQ(vExplosions[i]->m_vPosition.z, 20.0f + kDz[i]) << i;
        EXPECT_FLOAT_EQ(vExplosions[i]->m_fSpread, 3.0f);
        // Only the second explosion has the long interval of 2120; the other four use 210.
        EXPECT_EQ(vExplosions[i]->m_dwInterval, i == 1 ? 2120u : 210u) << i;
    }
    const auto vBursts = Pieces<KXEffectParticle>();
    ASSERT_EQ(vBursts.size(), 5u);
    EXPECT_EQ(vBursts[0]->m_nKind, 4);
    size_t uLights = 0;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        // The lights share texture 59 with the flames, so the lifetime of 2500 is needed to tell
        // them apart.
        uLights += p->m_nTexture == 59 && p->m_nLifeTime == 2500 ? 1 : 0;
    }
    EXPECT_EQ(uLights, 5u);
    EXPECT_TRUE(Played(309));
    EXPECT_EQ(Count<KXShade>(), 5u); // the explosions' own shades; the storm lays none
}

TEST_F(SkillClassTest, MeteorWithoutItsMeshStillLandsOnTime) {
    // No mesh is offered in this test. Flight time, sounds and landing must not depend on it; only
    // Draw reports 0.
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 10, 0}, {0, 0, 0}, 1)));
    EXPECT_EQ(pStorm->m_dwDuration, 300u);
    At(150);
    RunFrame(true);
    EXPECT_FLOAT_EQ(pStorm->m_fProgress, 0.5f);
    // Sound 161 is heard in flight and 154 once the storm has landed.
    EXPECT_TRUE(Played(161));
    EXPECT_EQ(pStorm->Draw(), 0);
    At(300);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMeteorStorm>(), 0u);
    EXPECT_TRUE(Played(154));
}

TEST_F(SkillClassTest, KindOneMeteorIsDrawnLargerAndLeavesTheMeshAtTwo) {
    qeltest::RecordingMesh* pMesh = OfferMesh(708);
    auto* pStorm = Add(new KXSkillMeteorStorm(Flight({0, 10, 0}, {0, 0, 0}, 1)));
    At(100);
    pStorm->FrameUpdate(0);
    EXPECT_EQ(pMesh->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 19);
    EXPECT_EQ(pStorm->Draw(), 1);
    ASSERT_EQ(pMesh->m_vDraws.size(), 1u);
    // The factor 1.7 applies to this one draw. Afterwards the mesh's own scales read 2, so a later
    // user does not inherit the meteor's size.
    EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fScaleXZ, 1.7f);
    EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fPitch, kPi / 4.0f);
    EXPECT_FLOAT_EQ(pMesh->m_fScaleXZ, 2.0f);
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 2.0f);
}

// ---- shields ----

class ShieldTest : public SkillClassTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the owner's position (4, 2, 6) is the reference for
        // the coordinates expected below.
        SkillClassTest::SetUp();
        m_owner.m_nTypeCode = 3;
        m_owner.m_afPosition[0] = 4.0f;
        m_owner.m_afPosition[1] = 2.0f;
        m_owner.m_afPosition[2] = 6.0f;
    }
    // Returns a shield whose one-second flash starts at clock 10000, so the 10500 used by the
    // tests is its midpoint.
    KXSkillMagicShield* Restarted(int32_t nKind) {
        auto* pShield = Add(new KXSkillMagicShield(&m_owner, nKind));
        SetClock(10000);
        pShield->Restart(0);
        return pShield;
    }
    KXHuman m_owner;
};

TEST_F(ShieldTest, IsDrawnFromFiftyMsUntilTheSecondIsOver) {
    qeltest::RecordingMesh* pRings = OfferMesh(704);
    qeltest::RecordingMesh* pRings2 = OfferMesh(705);
    auto* pShield = Add(new KXSkillMagicShield(&m_owner, 2));
    // A new shield is idle. Updating and drawing it before the first Restart is allowed and leaves
    // no draw behind.
    EXPECT_EQ(pShield->m_bActive, 0);
    EXPECT_EQ(pShield->FrameUpdate(0), 1);
    pShield->Draw();
    EXPECT_TRUE(pRings->m_vDraws.empty());
    SetClock(10000);
    // The flash is timed from the clock, not from this argument: the steps below count from 10000
    // although 12345 is passed.
    pShield->Restart(12345);
    struct Step {
        uint32_t uAt;
        bool bDrawn;
    };
    // The flash is visible from 50 to 1000 ms, both ends included; 40 and 1001 lie just outside.
    const Step kSteps[] = {{10040, false}, {10050, true}, {10500, true}, {11000, true}, {11001, false}};
    for (const Step& s : kSteps) {
        SetClock(s.uAt);
        pShield->FrameUpdate(0);
        // The mesh keeps its draws from earlier steps, so each step compares the count before and
        // after.
        const size_t uBefore = pRings->m_vDraws.size();
        pShield->Draw();
        EXPECT_EQ(pRings->m_vDraws.size() > uBefore, s.bDrawn) << s.uAt;
        if (s.uAt == 10500) {
            // Full brightness, alpha 0, turned by pi; five passes of both meshes.
            EXPECT_EQ(pRings->Color(), 0x00FFFFFFu);
            EXPECT_EQ(pRings2->Color(), 0x00FFFFFFu);
            // The spin makes one full turn over the second, so half the time gives pi.
            EXPECT_NEAR(pShield->m_fSpin, kPi, 1e-5f);
            EXPECT_EQ(pRings->m_vDraws.size() - uBefore, 5u);
            EXPECT_EQ(pRings->m_vDraws.back().nTexture, 99);
            // Kind 2 sits 0.3 below its owner; the last pass is 0.2 lower and 1.5 wide.
            EXPECT_NEAR(pRings->m_vDraws.back().y, 2.0f - 0.3f - 0.2f, 1e-5f);
            EXPECT_FLOAT_EQ(pRings->m_vDraws.back().fScaleXZ, 1.5f);
            EXPECT_NEAR(pRings->m_vDraws.back().fYaw, -kPi / 2.0f - kPi, 1e-5f);
            EXPECT_FLOAT_EQ(pRings->m_vDraws.back().x, 4.0f);
        }
    }
    // The first update past the second clears the flag. The shield itself stays alive, unlike the
    // other effects here, which are removed when they end.
    EXPECT_EQ(pShield->m_bActive, 0);
    // It stays for the next restart.
    EXPECT_FALSE(pShield->IsDead());
}

TEST_F(ShieldTest, KindFourPaintsAlphaTooAtHalfStrength) {
    qeltest::RecordingMesh* pShell = OfferMesh(501);
    OfferMesh(502);
    auto* pShield = Restarted(4);
    pShield->m_fSizeFactor = 2.0f;
    pShield->m_fHeightOffset = -0.2f;
    SetClock(10500);
    pShield->FrameUpdate(0);
    // Half strength at the peak is 255 / 2 = 127, or 0x7F, in all four channels. The ring shield
    // above leaves alpha at 0.
    EXPECT_EQ(pShell->Color(), 0x7F7F7F7Fu);
    pShield->Draw();
    ASSERT_EQ(pShell->m_vDraws.size(), 1u);
    // The size factor of 2 doubles both the scale (1.3 x 2) and the height above the owner (0.4 x
    // 2). In x the shell sits 0.5 before the owner's 4.
    EXPECT_FLOAT_EQ(pShell->m_vDraws[0].fScaleXZ, 2.6f);
    EXPECT_FLOAT_EQ(pShell->m_vDraws[0].x, 3.5f);
    EXPECT_NEAR(pShell->m_vDraws[0].y, 2.0f + 0.4f * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(pShell->m_vDraws[0].fPitch, -kPi / 6.0f);
    EXPECT_EQ(pShell->m_vDraws[0].nTexture, 202);
    // Fog is back on the device's switch.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_FOGENABLE], m_pDevice->m_nFogEnable);
}

TEST_F(ShieldTest, KindThreeRisesWithThePulse) {
    auto* pShield = Restarted(3);
    SetClock(10500);
    pShield->FrameUpdate(0);
    // The owner stands at height 2; in the middle of the flash the shield is 1 above that.
    EXPECT_FLOAT_EQ(pShield->m_vPosition.y, 3.0f);
}

TEST_F(ShieldTest, UnderReducedEffectsIsNotDrawnButRunsItsFlash) {
    qeltest::RecordingMesh* pRings = OfferMesh(704);
    OfferMesh(705);
    g_bReducedEffects = 1;
    auto* pShield = Restarted(3);
    SetClock(10500);
    pShield->FrameUpdate(0);
    // Draw reports 1 although nothing reaches the mesh, while a shield with missing meshes reports
    // 0.
    EXPECT_EQ(pShield->Draw(), 1);
    EXPECT_TRUE(pRings->m_vDraws.empty());
    SetClock(11001);
    pShield->FrameUpdate(0);
    // The flash has to end even when it is never shown, or m_bActive would stay set.
    EXPECT_EQ(pShield->m_bActive, 0);
}

TEST_F(ShieldTest, WithoutItsMeshesTheFlashStillEndsByTheClock) {
    auto* pShield = Restarted(2);
    SetClock(10500);
    // A missing mesh does not fail the update; it still returns 1, and only Draw returns 0.
    EXPECT_EQ(pShield->FrameUpdate(0), 1);
    EXPECT_EQ(pShield->Draw(), 0);
    SetClock(11001);
    pShield->FrameUpdate(0);
    EXPECT_EQ(pShield->m_bActive, 0);
}

TEST_F(ShieldTest, RidingOwnersGiveTheMountedPositionAndWiderRings) {
    qeltest::RecordingMesh* pRings = OfferMesh(704);
    OfferMesh(705);
    m_owner.m_bMounted = 1;
    // Differs from m_afPosition only in height, 3.5 against 2, so the check on y shows which of
    // the two was used.
    m_owner.m_vMountedPosition = Vector3{4.0f, 3.5f, 6.0f};
    auto* pShield = Restarted(0);
    SetClock(10500);
    pShield->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pShield->m_vPosition.y, 3.5f);
    pShield->Draw();
    ASSERT_EQ(pRings->m_vDraws.size(), 5u);
    EXPECT_FLOAT_EQ(pRings->m_vDraws[0].fScaleXZ, 1.5f);
    // The width changes between passes: the first of the five is 1.5 wide, the third twice that.
    EXPECT_FLOAT_EQ(pRings->m_vDraws[2].fScaleXZ, 3.0f);
    // Kinds 0 and 1 have no texture of their own.
    EXPECT_EQ(pRings->m_vDraws[0].nTexture, 0);
}

// ---- portals ----

struct PortalCase {
    int32_t nKind;
    uint32_t uAt;
    // Expected mesh colour, mesh width and glow colour at uAt ms after the portal opens.
    uint32_t dwMesh;
    float fWidth;
    uint32_t dwGlow;
};

class Portals : public SkillClassTest, public testing::WithParamInterface<PortalCase> {};

TEST_P(Portals, PaintTheirColourAndWidenByKind) {
    const PortalCase& c = GetParam();
    qeltest::RecordingMesh* pMesh = OfferMesh(703);
    auto* pPortal = Add(new KXSkillTownPortal(1.0f, 2.0f, 3.0f, c.nKind));
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{159});
    // Progress is the elapsed time over one second, so uAt = 250 gives p = 0.25.
    At(c.uAt);
    pPortal->FrameUpdate(0);
    EXPECT_EQ(pMesh->Color(), c.dwMesh);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 58);
    EXPECT_NEAR(pMesh->m_fScaleXZ, c.fWidth, 1e-5f);
    const auto vGlows = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vGlows.size(), 1u);
    EXPECT_EQ(PackArgb(vGlows[0]->m_nAlpha, vGlows[0]->m_nRed, vGlows[0]->m_nGreen, vGlows[0]->m_nBlue), c.dwGlow);
    EXPECT_EQ(vGlows[0]->m_nTexture, 94);
    const float p = float(c.uAt) / 1000.0f;
    // A glow starts at the portal's height plus twice the progress: at 500 ms it is 2 + 2 x 0.5 =
    // 3.
    EXPECT_NEAR(vGlows[0]->m_vPosition.y, 2.0f + 2.0f * p, 1e-5f);
    EXPECT_NEAR(pPortal->m_fHeightScale, p * kPi, 1e-5f);
    // The row at time 0 checks colours and widths only, as its height scale is still 0.
    if (p >= 0.05f) {
        pPortal->Draw();
        ASSERT_EQ(pMesh->m_vDraws.size(), 1u);
        EXPECT_NEAR(pMesh->m_vDraws[0].fScaleY, p * kPi, 1e-5f);
        EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fRoll, kPi / 2.0f);
    }
}

// Brightness follows sin(p pi): at 250 ms that is 0.7071 x 255 = 180, or 0xB4, and at 0 it is
// black. Kinds 2 and 3 paint mesh and glow in the same tint, while kinds 0 and 1 keep the glow
// white. Kind 0 widens with the same sine, 0.5 + 0.5 x 0.7071; kind 1 grows from 0.2 to 0.55 at
// half time.
const PortalCase kPortals[] = {
    {2, 500, 0x000055FF, 1.0f, 0x000055FF},
    {3, 500, 0x00FF5500, 1.0f, 0x00FF5500},
    {1, 0, 0x00000000, 0.2f, 0xFFFFFFFF},
    {1, 500, 0x00FFFFFF, 0.55f, 0xFFFFFFFF},
    {0, 250, 0x00B4B4B4, 0.5f + 0.5f * 0.70710677f, 0xFFFFFFFF},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, Portals, testing::ValuesIn(kPortals));

TEST_F(SkillClassTest, PortalLaysAboutTenRisingGlowsAndEnds) {
    Add(new KXSkillTownPortal(0, 0, 0, 1));
    std::vector<float> vHeights;
    for (uint32_t t = 0; t <= 1000; t += 20) {
        At(t);
        RunFrame();
        for (KXEffectBillBoard2* p : Pieces<KXEffectBillBoard2>()) {
            // A glow can be seen in more than one frame, so only a height above the last one
            // counts as new.
            if (vHeights.empty() || p->m_vPosition.y > vHeights.back()) {
                vHeights.push_back(p->m_vPosition.y);
            }
        }
    }
    EXPECT_EQ(Count<KXSkillTownPortal>(), 1u);
    // At 0, 120, 240 ... 960, each higher than the last.
    ASSERT_EQ(vHeights.size(), 9u);
    EXPECT_NEAR(vHeights.back(), 2.0f * 0.96f, 1e-5f);
    // The portal is still there at exactly 1000 ms and goes at 1001.
    At(1001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillTownPortal>(), 0u);
}

// The clock is the server's and can stand anywhere in 32 bits: the first glow rises at once and the next
// after more than 100 ms, across 2^31 and the wrap alike.
class PortalClocks : public SkillClassTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(PortalClocks, TheFirstGlowRisesAtOnce) {
    SetClock(GetParam());
    Add(new KXSkillTownPortal(0, 0, 0, 1));
    RunFrame(true);
    EXPECT_EQ(Pieces<KXEffectBillBoard2>().size(), 1u);
    // Exactly 100 ms is not yet enough for the second glow; 150 is. The sum may wrap past 2^32,
    // which unsigned arithmetic allows.
    SetClock(GetParam() + 100);
    RunFrame(true);
    EXPECT_EQ(Pieces<KXEffectBillBoard2>().size(), 1u);
    SetClock(GetParam() + 150);
    RunFrame(true);
    EXPECT_EQ(Pieces<KXEffectBillBoard2>().size(), 2u);
}

// At clock 0, a last-glow time that also began at 0 would hold back the first glow. From
// 0xFFFFFFFF - 50, adding 100 wraps to 49, so only a difference taken modulo 2^32 gives the right
// gap.
INSTANTIATE_TEST_SUITE_P(Clocks, PortalClocks,
                         testing::Values(0u, 0x7FFFFFFFu, 0x80000000u, 0x80000000u + 1000u, 0xFFFFFFFFu - 999u,
                                         0xFFFFFFFFu - 50u));

TEST_F(SkillClassTest, PortalWithAClockSetBackLastsUntilItsStartPlusASecond) {
    auto* pPortal = Add(new KXSkillTownPortal(0, 0, 0, 0));
    // The elapsed time has to be taken as signed: -3000 / 1000 = -3. Read as unsigned it would be
    // far past the second and end the portal at once.
    SetClock(kSkillClockStart - 3000);
    RunFrame(true);
    EXPECT_FLOAT_EQ(pPortal->m_fProgress, -3.0f);
    EXPECT_EQ(pPortal->Draw(), 1);
    At(1000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillTownPortal>(), 1u);
    At(1001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillTownPortal>(), 0u);
}

// ---- slow slash ----

TEST_F(SkillClassTest, SlowSlashDropsASparkleEveryHalfSecondAlongItsWay) {
    // Fixes the random offset, so the sparkles sit exactly 0.1 beyond the path.
    qeltest::g_vScriptedRand = {0};
    auto* pSlash = Add(new KXSkillSlowSlash(Flight({0, 0, 0}, {10, 0, 0}, 0)));
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{167});
    // Sparkles need more than 500 ms between them. With steps of 10 ms they fall at 0, 510 and
    // 1020, three by 1100.
    RunUntil(1100, 10);
    const auto v = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(v.size(), 3u);
    // r = 0: the sparkle sits 0.1 further in x.
    EXPECT_NEAR(v[0]->m_vPosition.x, 0.1f, 1e-5f);
    // The slash covers its way in the first half of its 2000 ms: 0.255 x 2 x 10 = 5.1. After that
    // it rests at the end point, as the third sparkle shows.
    EXPECT_NEAR(v[1]->m_vPosition.x, 5.1f + 0.1f, 1e-4f); // at 510 ms: p = 0.255
    EXPECT_NEAR(v[2]->m_vPosition.x, 10.1f, 1e-4f);       // at 1020 ms: the end point
    EXPECT_EQ(v[0]->m_nTexture, 2);
    EXPECT_EQ(v[0]->m_nLifeTime, 2000);
    EXPECT_FLOAT_EQ(v[0]->m_vSize.x, 0.05f);
    EXPECT_FLOAT_EQ(v[0]->m_fMoveX, 0.2f);
    EXPECT_FLOAT_EQ(v[0]->m_fMoveY, 1.5f);
    EXPECT_EQ(v[0]->m_nMotion, 1);
    EXPECT_EQ(PackArgb(v[0]->m_nAlpha, v[0]->m_nRed, v[0]->m_nGreen, v[0]->m_nBlue), 0xAAAAAA00u);
    // The slash lives for 2000 ms in all, twice the time it needs to reach the end.
    At(2001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillSlowSlash>(), 0u);
    (void)pSlash;
}

TEST_F(SkillClassTest, SlowSlashFollowsItsOwnerUntilTheLinkIsCleared) {
    KXObject owner;
    owner.m_afPosition[0] = 3.0f;
    owner.m_afPosition[2] = 7.0f;
    auto* pSlash = Add(new KXSkillSlowSlash(Flight({0, 0, 0}, {10, 0, 0}, 1, &owner)));
    At(0);
    pSlash->FrameUpdate(0);
    // While the link is set the owner's position wins over the flight path, which would still be
    // at x = 0.
    EXPECT_FLOAT_EQ(pSlash->m_vPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(pSlash->m_vPosition.z, 7.0f);
    // Once the link is gone the slash returns to its path, and its place there comes from the
    // clock, not from where the owner stood: at 600 ms 0.3 x 2 x 10 = 6.
    pSlash->m_pLink = nullptr;
    At(600);
    pSlash->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pSlash->m_vPosition.x, 6.0f);
    EXPECT_FLOAT_EQ(pSlash->m_vPosition.z, 0.0f);
}

TEST_F(SkillClassTest, SlowSlashNeverFollowsInTheServerSelectScene) {
    UseScene(kSceneKindSelectServer);
    KXObject owner;
    owner.m_afPosition[0] = 3.0f;
    // An owner is passed, but in this scene the link stays null and the slash begins at its own
    // start, x = 1, instead of the owner's 3.
    auto* pSlash = Add(new KXSkillSlowSlash(Flight({1, 0, 0}, {10, 0, 0}, 2, &owner)));
    At(0);
    pSlash->FrameUpdate(0);
    EXPECT_EQ(pSlash->m_pLink, nullptr);
    EXPECT_FLOAT_EQ(pSlash->m_vPosition.x, 1.0f);
}

TEST_F(SkillClassTest, SlowSlashUnderReducedEffectsLaysNothingButKeepsItsTime) {
    g_bReducedEffects = 1;
    auto* pSlash = Add(new KXSkillSlowSlash(Flight({0, 0, 0}, {10, 0, 0}, 2)));
    At(300);
    pSlash->FrameUpdate(0);
    // The spawn time moves on as if a sparkle had been laid, so the rhythm is the same with
    // reduced effects on or off.
    EXPECT_EQ(pSlash->m_dwLastSpawnTime, kSkillClockStart + 300);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
}

} // namespace
