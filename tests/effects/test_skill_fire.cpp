// Fire: the nine flame kinds, the first-hundredth pause, the frame-rate intervals, an owner followed to
// half the life; the fire explosion's rings, its camera region and a ring point off screen; the bash's
// three speed bursts and the explosion it leaves.
#include <cmath>

#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "effects/skill_fire.h"
#include "effects/skill_fixture.h"
#include "effects/skill_timed.h"
#include "world/kx_object.h"

namespace {

using qeltest::kSkillClockStart;
using qeltest::SkillTest;

// One row of expectations for a fire kind, with times in milliseconds. uDuration is the fire's own
// life, while nLifeTime, the sizes, the frame values and fMoveY belong to the flames it emits.
struct FireCase {
    int32_t nKind;
    uint32_t uDuration;
    int32_t nShadeCells; // 0 none
    int32_t nTexture;
    int32_t nLifeTime;
    float fSizeX, fSizeY;
    int32_t nFrames;
    int32_t nFrameTime;
    float fMoveY;
    // The gap must exceed this value, not just meet it: with one frame per millisecond, 100 puts
    // the second flame 101 ms after the first.
    uint32_t uSecondFlameAfter; // 0: a single flame in the life
};

// Kinds 3, 6, 7 and 8 flame once, so their last column is 0. Kinds 7 and 8 also cast no shade.
const FireCase kFires[] = {
    {0, 2400, 4, 33, 500, 0.7f, 0.7f, 9, 11, 3.0f, 100},   {1, 2400, 4, 33, 1000, 1.2f, 1.0f, 9, 111, 4.0f, 300},
    {2, 800, 2, 33, 1000, 0.4f, 0.4f, 9, 111, 4.0f, 180},  {3, 800, 2, 33, 1000, 0.6f, 0.6f, 9, 111, 1.7f, 0},
    {4, 2400, 4, 71, 1000, 0.6f, 0.6f, 8, 111, 1.7f, 100}, {5, 800, 2, 71, 1000, 0.4f, 0.4f, 8, 111, 4.0f, 180},
    {6, 800, 2, 71, 1000, 0.4f, 0.4f, 8, 111, 1.7f, 0},    {7, 1000, 0, 2, 1000, 0.8f, 0.8f, 1, 1, 1.7f, 0},
    {8, 100, 0, 33, 1000, 1.2f, 1.0f, 9, 111, 2.0f, 0},
};

class FireKinds : public SkillTest, public testing::WithParamInterface<FireCase> {};

TEST_P(FireKinds, MakeTheirShadeAndFlames) {
    const FireCase& c = GetParam();
    qeltest::g_vScriptedRand = {13}; // 13 mod 5 = 3: the flame moves 0.03 on x and z
    // The flame colour has red 0x11 and the shade colour has red 0x33, so the two red checks below
    // would catch a swap of the colours.
    KXSkillFire fire(Vector3{5.0f, 1.0f, 6.0f}, c.nKind, nullptr, 0xFF112233, 0x22331100);
    EXPECT_EQ(fire.m_dwDuration, c.uDuration);
    if (c.nShadeCells == 0) {
        EXPECT_EQ(fire.GetShade(), nullptr);
        EXPECT_EQ(Count<KXShade>(), 0u);
    } else {
        ASSERT_NE(fire.GetShade(), nullptr);
        EXPECT_EQ(fire.GetShade()->m_nCells, c.nShadeCells);
        // The shade gets 1000 ms more than the fire, for example 3400 ms for a 2400 ms fire. That
        // covers a flame emitted at the very end, since no flame in the table lives longer than
        // 1000 ms.
        EXPECT_EQ(fire.GetShade()->m_nLifeTime, c.uDuration + 1000);
        EXPECT_EQ(fire.GetShade()->m_nRed, 0x33);
    }
    EXPECT_TRUE(Played(155));

    // Frames every 1 ms: the flames and the spawn times they leave.
    std::vector<uint32_t> vFlameTimes;
    // The last step takes the clock one millisecond past the life, so IsDead can be checked
    // straight after the loop.
    for (uint32_t t = 0; t <= c.uDuration + 1; ++t) {
        SetClock(kSkillClockStart + t);
        // A change of m_dwLastSpawnTime marks a flame. The size check further down ties these
        // changes to real billboards, because under reduced effects the time moves on without one.
        const uint32_t uBefore = fire.m_dwLastSpawnTime;
        fire.FrameUpdate(0);
        if (fire.m_dwLastSpawnTime != uBefore) {
            vFlameTimes.push_back(t);
        }
    }
    EXPECT_TRUE(fire.IsDead());
    ASSERT_FALSE(vFlameTimes.empty());
    // The first flame waits for a hundredth of the life.
    const uint32_t uFirst = (c.uDuration + 99) / 100;
    EXPECT_NEAR(double(vFlameTimes[0]), double(uFirst), 1.0);
    if (c.uSecondFlameAfter == 0) {
        EXPECT_EQ(vFlameTimes.size(), 1u);
    } else {
        ASSERT_GE(vFlameTimes.size(), 2u);
        EXPECT_EQ(vFlameTimes[1] - vFlameTimes[0], c.uSecondFlameAfter + 1);
    }
    // Only the fire was stepped in the loop, so flames whose own 500 or 1000 ms have run out are
    // still in the group to be counted.
    const auto vFlames = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(vFlames.size(), vFlameTimes.size());
    const KXEffectBillBoard* f = vFlames[0];
    EXPECT_EQ(f->m_nTexture, c.nTexture);
    EXPECT_EQ(f->m_nLifeTime, c.nLifeTime);
    EXPECT_FLOAT_EQ(f->m_vSize.x, c.fSizeX);
    EXPECT_FLOAT_EQ(f->m_vSize.y, c.fSizeY);
    EXPECT_EQ(f->m_nFrameCount, c.nFrames);
    EXPECT_EQ(f->m_nFrameTime, c.nFrameTime);
    EXPECT_FLOAT_EQ(f->m_fMoveY, c.fMoveY);
    EXPECT_EQ(f->m_nMotion, 1);
    EXPECT_EQ(f->m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(f->m_vBase.x, 5.03f);
    EXPECT_FLOAT_EQ(f->m_vBase.z, 6.03f);
    EXPECT_FLOAT_EQ(f->m_vBase.y, 1.0f);
    EXPECT_EQ(f->m_nRed, 0x11);
}

INSTANTIATE_TEST_SUITE_P(SkillTest, FireKinds, testing::ValuesIn(kFires));

// A hundredth of kind 3's 800 ms is 8 ms, so the frame at 7 is too early and the one at 9 is late
// enough. The walk over the rest of the life then shows that no second flame follows.
TEST_F(SkillTest, AKindThreeFireMakesOneFlameJustPastEightMilliseconds) {
    KXSkillFire fire(Vector3{}, 3, nullptr, 0xFFFFFFFF, 0x22331100);
    SetClock(kSkillClockStart + 7);
    fire.FrameUpdate(0);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    SetClock(kSkillClockStart + 9);
    fire.FrameUpdate(0);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 1u);
    for (uint32_t t = 10; t <= 800; t += 10) {
        SetClock(kSkillClockStart + t);
        fire.FrameUpdate(0);
    }
    EXPECT_EQ(Count<KXEffectBillBoard>(), 1u);
}

struct IntervalCase {
    float fRate;
    uint32_t uInterval;
};

class FireIntervals : public SkillTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(FireIntervals, GrowAsTheFrameRateFalls) {
    // The device's rate has to be in place before the interval is asked for. The kind stays 0 in
    // each row, so the rate alone moves the result.
    m_pDevice->m_fFrameRate = GetParam().fRate;
    KXSkillFire fire(Vector3{}, 0, nullptr, 0xFFFFFFFF, 0x22331100);
    EXPECT_EQ(fire.EmissionInterval(), GetParam().uInterval);
    std::vector<uint32_t> vTimes;
    // The walk starts at 30 ms, past the 24 ms pause of a 2400 ms fire, so its first frame already
    // flames.
    for (uint32_t t = 30; t < 2400; t += 10) {
        SetClock(kSkillClockStart + t);
        const uint32_t uBefore = fire.m_dwLastSpawnTime;
        fire.FrameUpdate(0);
        if (fire.m_dwLastSpawnTime != uBefore) {
            vTimes.push_back(t);
        }
    }
    // Without two flames the loop below would compare nothing and pass.
    ASSERT_GE(vTimes.size(), 2u);
    for (size_t u = 1; u < vTimes.size(); ++u) {
        // The interval has to be exceeded and frames come 10 ms apart, so an interval of 300 gives
        // gaps of 310.
        EXPECT_EQ(vTimes[u] - vTimes[u - 1], GetParam().uInterval + 10) << u;
    }
}

// At 15 frames per second a kind-0 fire flames every 500 ms instead of every 100 ms.
const IntervalCase kIntervals[] = {{60.0f, 100}, {29.0f, 300}, {15.0f, 500}, {5.0f, 600}};
INSTANTIATE_TEST_SUITE_P(SkillTest, FireIntervals, testing::ValuesIn(kIntervals));

TEST_F(SkillTest, AFireFollowsItsOwnerUntilHalfItsLifeThenStays) {
    KXObject owner;
    owner.m_afPosition[0] = 10.0f;
    owner.m_afPosition[2] = 10.0f;
    KXSkillFire fire(Vector3{10.0f, 0.0f, 10.0f}, 0, &owner, 0xFFFFFFFF, 0x22331100);
    KXShade* pShade = fire.GetShade();
    ASSERT_NE(pShade, nullptr);
    // The owner moves 0.01 on x per millisecond and stands at 22.0 after the last frame. The fire
    // and its shade take over its place only on frames that flame, which is why they are expected
    // further back.
    for (uint32_t t = 30; t <= 1200; t += 30) {
        owner.m_afPosition[0] = 10.0f + float(t) / 100.0f;
        owner.m_afPosition[1] = 2.0f;
        SetClock(kSkillClockStart + t);
        fire.FrameUpdate(0);
    }
    // Flames every 120 ms from 30: the last before half the life, at 1110 ms, followed the owner to x 21.1.
    EXPECT_EQ(fire.m_pLink, &owner);
    EXPECT_FLOAT_EQ(fire.m_vPosition.x, 21.1f);
    EXPECT_FLOAT_EQ(fire.m_vPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(pShade->m_vPosition.x, 21.1f);
    // At 1200 ms, exactly half of 2400, the link was still held; one millisecond more drops it.
    // The last flame is only 91 ms old here, so this frame emits none.
    SetClock(kSkillClockStart + 1201);
    fire.FrameUpdate(0);
    EXPECT_EQ(fire.m_pLink, nullptr);
    owner.m_afPosition[0] = 50.0f;
    // By now 290 ms have passed since the last flame, so a new one appears. Its base shows that
    // the owner's jump to 50 no longer reaches the fire.
    SetClock(kSkillClockStart + 1400);
    fire.FrameUpdate(0);
    EXPECT_FLOAT_EQ(fire.m_vPosition.x, 21.1f);
    EXPECT_FLOAT_EQ(Pieces<KXEffectBillBoard>().back()->m_vBase.x, 21.1f);
}

TEST_F(SkillTest, AFireUnderReducedEffectsKeepsItsClockWithoutFlames) {
    g_bReducedEffects = 1;
    KXSkillFire fire(Vector3{}, 0, nullptr, 0xFFFFFFFF, 0x22331100);
    SetClock(kSkillClockStart + 500);
    EXPECT_EQ(fire.FrameUpdate(0), 1);
    // The spawn time advances as if a flame had been made, although none was. The shade does not
    // depend on the reduced setting and is still there.
    EXPECT_EQ(fire.m_dwLastSpawnTime, kSkillClockStart + 500);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    EXPECT_EQ(Count<KXShade>(), 1u);
    SetClock(kSkillClockStart + 2401);
    fire.FrameUpdate(0);
    EXPECT_TRUE(fire.IsDead());
}

class ExplosionTest : public SkillTest {
protected:
    // The base set-up runs first because the camera is taken from its manager. With parity 1 the
    // explosion is tested by its distance from the look-ahead point, so putting that at 0, 0 lets
    // a ring around the origin be laid.
    void SetUp() override {
        SkillTest::SetUp();
        // The explosions below sit at the camera's view centre.
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_nFacingParity = 1;
        pCamera->m_afLookAhead[0] = 0.0f;
        pCamera->m_afLookAhead[1] = 0.0f;
    }
    // The fires of a ring by direction: their offsets from the centre.
    std::vector<Vector3> FirePoints() const {
        std::vector<Vector3> v;
        for (KXSkillFire* p : Pieces<KXSkillFire>()) {
            v.push_back(p->m_vPosition);
        }
        return v;
    }
};

TEST_F(ExplosionTest, LaysWideningRingsEveryInterval) {
    auto* pExplosion = new KXSkillExplosion2(Vector3{0.0f, 5.0f, 0.0f}, 0, 0.5f, 250, 0xFF445566);
    Effects()->AddChild(pExplosion);
    EXPECT_EQ(pExplosion->m_dwDuration, 800u);
    const auto vShades = Pieces<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 1800u);
    // The shade has a colour of its own: the red of the colour passed in is 0x44, not 0x77.
    EXPECT_EQ(vShades[0]->m_nRed, 0x77);
    EXPECT_TRUE(Played(155));
    struct Ring {
        uint32_t uAt;
        float fRadius;
    };
    // A ring's radius is the spread times the elapsed share of the life: 0.5 x 251 / 800 = 0.157.
    // The first ring has radius 0, so its eight fires share the centre.
    const Ring kRings[] = {{0, 0.0f}, {251, 0.157f}, {502, 0.314f}, {753, 0.471f}};
    size_t uBefore = 0;
    for (const Ring& r : kRings) {
        SetClock(kSkillClockStart + r.uAt);
        pExplosion->FrameUpdate(0);
        const auto vFires = Pieces<KXSkillFire>();
        // Fires of earlier rings stay in the group, so each ring adds eight and index uBefore is
        // direction 0 of the newest one.
        ASSERT_EQ(vFires.size(), uBefore + 8) << r.uAt;
        // Direction 0 is +x, direction 1 the (+x, +z) diagonal; fires stand on the cell grid (height 0).
        EXPECT_NEAR(vFires[uBefore]->m_vPosition.x, r.fRadius, 1e-3f);
        EXPECT_NEAR(vFires[uBefore]->m_vPosition.z, 0.0f, 1e-6f);
        // The diagonal goes the full radius along z, not 0.707 of it, so the ring is a square
        // whose corners lie farther out than its sides.
        EXPECT_NEAR(vFires[uBefore + 1]->m_vPosition.z, r.fRadius, 1e-3f);
        EXPECT_NEAR(vFires[uBefore + 4]->m_vPosition.x, -r.fRadius, 1e-3f);
        EXPECT_FLOAT_EQ(vFires[uBefore]->m_vPosition.y, 0.0f);
        EXPECT_EQ(vFires[uBefore]->m_nKind, 2);
        EXPECT_EQ(vFires[uBefore]->m_dwFlameColor, 0xFF445566u);
        EXPECT_EQ(vFires[uBefore]->m_dwShadeColor, 0x22331100u);
        uBefore = vFires.size();
        // Nothing between rings.
        SetClock(kSkillClockStart + r.uAt + 250);
        // A gap of exactly 250 ms equals the interval and lays nothing. The ring times 251, 502
        // and 753 each come one millisecond past it.
        pExplosion->FrameUpdate(0);
        EXPECT_EQ(Count<KXSkillFire>(), uBefore);
    }
    SetClock(kSkillClockStart + 801);
    pExplosion->FrameUpdate(0);
    EXPECT_TRUE(pExplosion->IsDead());
}

struct ExplosionKindCase {
    int32_t nKind;
    int32_t nFireKind; // -1: no fires
    uint32_t dwFlame;
    uint32_t dwShade;
};

class ExplosionKinds : public ExplosionTest, public testing::WithParamInterface<ExplosionKindCase> {};

TEST_P(ExplosionKinds, ChooseTheirFires) {
    const ExplosionKindCase& c = GetParam();
    KXSkillExplosion2 explosion(Vector3{}, c.nKind, 1.0f, 210, 0x44444444);
    EXPECT_EQ(Pieces<KXShade>()[0]->m_nBlue, c.nKind != 0 ? 0x22 : 0x11);
    explosion.FrameUpdate(0);
    const auto vFires = Pieces<KXSkillFire>();
    if (c.nFireKind < 0) {
        EXPECT_TRUE(vFires.empty());
        return;
    }
    ASSERT_EQ(vFires.size(), 8u);
    for (const KXSkillFire* f : vFires) {
        EXPECT_EQ(f->m_nKind, c.nFireKind);
        EXPECT_EQ(f->m_dwFlameColor, c.dwFlame);
        EXPECT_EQ(f->m_dwShadeColor, c.dwShade);
        // The fires of a ring have no owner to follow, so they stay where they were laid.
        EXPECT_EQ(f->m_pLink, nullptr);
    }
}

// Kind 0 hands its caller's flame colour on to the fires, while kinds 1 and 2 put their own in its
// place, the same for flame and shade. Kind 3 lays nothing, and the test returns before its zeros
// are read.
const ExplosionKindCase kExplosionKinds[] = {
    {0, 2, 0x44444444, 0x22331100},
    {1, 4, 0x00001122, 0x00001122},
    {2, 5, 0x00004488, 0x00004488},
    {3, -1, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(SkillTest, ExplosionKinds, testing::ValuesIn(kExplosionKinds));

// The parity picks the region: with 1 the distance to afCentre decides, with 0 the rectangle
// afRect does. The table leaves the one that is not used at zero.
struct RegionCase {
    const char* szName;
    int32_t nParity;
    float afCentre[2];
    float afRect[4];
    bool bFires;
};

class ExplosionRegions : public ExplosionTest, public testing::WithParamInterface<RegionCase> {};

TEST_P(ExplosionRegions, DecideWhetherTheRingIsLaid) {
    const RegionCase& c = GetParam();
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_nFacingParity = c.nParity;
    pCamera->m_afLookAhead[0] = c.afCentre[0];
    pCamera->m_afLookAhead[1] = c.afCentre[1];
    for (int k = 0; k < 4; ++k) {
        pCamera->m_afViewRect[k] = c.afRect[k];
    }
    KXSkillExplosion2 explosion(Vector3{10.0f, 0.0f, 20.0f}, 0, 1.0f, 210, 0x44444444);
    EXPECT_EQ(explosion.FrameUpdate(0), 1);
    EXPECT_EQ(Count<KXSkillFire>(), c.bFires ? 8u : 0u) << c.szName;
    // The ring time is taken either way.
    EXPECT_EQ(explosion.m_dwLastSpawnTime, kSkillClockStart);
}

// The explosion stands at x 10, z 20. Distance is the sum of both axes: 10 + 7 = 17 is near
// enough, 8 + 10 = 18 is not, though the straight lines measure about 12.2 and 12.8. The
// rectangle's edge counts as outside, so x 10 against a left side of 10 fails.
const RegionCase kRegions[] = {
    {"centre 17 away", 1, {0.0f, 13.0f}, {}, true},
    {"centre 18 away", 1, {2.0f, 10.0f}, {}, false},
    {"inside the rectangle", 0, {}, {5.0f, 15.0f, 11.0f, 25.0f}, true},
    {"on its edge", 0, {}, {10.0f, 15.0f, 11.0f, 25.0f}, false},
    {"beyond it", 0, {}, {0.0f, 0.0f, 9.0f, 9.0f}, false},
};
// The instances are named by index because szName contains spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(SkillTest, ExplosionRegions, testing::ValuesIn(kRegions),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ExplosionTest, ARingPointOffScreenGetsNoFire) {
    // Looking down; the view moves depth by 1.5 and the projection narrows x: the three points on the +z
    // side of a ring of radius 2 project beyond the far plane, the others stay on screen.
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fPitch = -1.0f;
    plat::D3DXMatrixTranslation(&m_pDevice->m_matView, 0.0f, 0.0f, 1.5f);
    plat::D3DXMatrixScaling(&m_pDevice->m_matProjection, 0.1f, 1.0f, 1.0f);
    // The spread is worked back from the ring wanted: times 251 / 800 it gives a radius of exactly
    // 2.
    KXSkillExplosion2 explosion(Vector3{}, 0, 2.0f * 800.0f / 251.0f, 250, 0x44444444);
    SetClock(kSkillClockStart + 251);
    // No frame ran at time 0, so the spawn time is set by hand; 251 ms then exceed the interval
    // and this frame lays a single ring.
    explosion.m_dwLastSpawnTime = kSkillClockStart;
    explosion.FrameUpdate(0);
    const auto vFires = Pieces<KXSkillFire>();
    // Three of the eight points lie at z 2 and are dropped; two at z 0 and three at z -2 remain.
    ASSERT_EQ(vFires.size(), 5u);
    for (const KXSkillFire* f : vFires) {
        EXPECT_LT(f->m_vPosition.z, 0.5f);
    }
}

TEST_F(ExplosionTest, WithoutASceneTheExplosionWaits) {
    KXSkillExplosion2 explosion(Vector3{}, 0, 1.0f, 210, 0x44444444);
    DropScene();
    // 900 ms is past the 800 ms life, yet the explosion is not dead: without a scene the update
    // returns 0 before it judges its age.
    SetClock(kSkillClockStart + 900);
    EXPECT_EQ(explosion.FrameUpdate(0), 0);
    EXPECT_FALSE(explosion.IsDead());
}

TEST_F(ExplosionTest, ABashLaysThreeSpeedBurstsAndLeavesAnExplosion) {
    qeltest::g_vScriptedRand = {4, 2}; // r1 = 1, r2 = 2
    auto* pBash = new KXSkillBash(Vector3{10.0f, 2.0f, 10.0f}, 1);
    Effects()->AddChild(pBash);
    EXPECT_EQ(pBash->m_dwDuration, 700u);
    EXPECT_EQ(pBash->m_nKind, 1);
    // Bursts come at 0, 251 and 502. The frame at 250 only meets the interval, and the one at 700
    // only meets the life, so the bash is still there after it.
    for (uint32_t t : {0u, 100u, 250u, 251u, 400u, 502u, 700u}) {
        SetClock(kSkillClockStart + t);
        RunFrame();
    }
    const auto vBursts = Pieces<KXSkillSpeedUp>();
    ASSERT_EQ(vBursts.size(), 3u);
    const float kProgress[3] = {0.0f, 251.0f / 700.0f, 502.0f / 700.0f};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(vBursts[n]->m_nKind, 1);
        // The burst slides back along both axes as the bash ages. At 251 ms the progress is
        // 0.3586, so x is 10 + (1 - 3.586) x 0.2 = 9.483 and z is 9.683.
        EXPECT_NEAR(vBursts[n]->m_vPosition.x, 10.0f + (1.0f - 10.0f * kProgress[n]) * 0.2f, 1e-4f);
        EXPECT_NEAR(vBursts[n]->m_vPosition.z, 10.0f + (2.0f - 10.0f * kProgress[n]) * 0.2f, 1e-4f);
        EXPECT_FLOAT_EQ(vBursts[n]->m_vPosition.y, 2.0f);
    }
    EXPECT_EQ(Count<KXSkillExplosion2>(), 0u);
    SetClock(kSkillClockStart + 701);
    RunFrame();
    EXPECT_EQ(Count<KXSkillBash>(), 0u);
    const auto vExplosions = Pieces<KXSkillExplosion2>();
    ASSERT_EQ(vExplosions.size(), 1u);
    EXPECT_EQ(vExplosions[0]->m_nKind, 0);
    EXPECT_FLOAT_EQ(vExplosions[0]->m_fSpread, 0.5f);
    EXPECT_EQ(vExplosions[0]->m_dwInterval, 250u);
    EXPECT_EQ(vExplosions[0]->m_dwFlameColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(vExplosions[0]->m_vPosition.x, 10.0f);
    EXPECT_TRUE(Played(154));
}

TEST_F(ExplosionTest, ABashDeletedWithItsSceneLeavesNothing) {
    // The bash is deleted at time 0, long before its 700 ms are over, so it must not leave the
    // explosion that one running its full time does.
    Effects()->AddChild(new KXSkillBash(Vector3{}, 1));
    RunFrame();
    DropScene(); // the address checker watches the group being deleted
    UseScene(kSceneKindField);
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
}

} // namespace
