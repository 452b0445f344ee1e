// KXEffectParticle: each kind's billboards with scripted random numbers, the random colours, the kind-5
// cone, counts of 0 and lifetimes of 0. KXEffectDust: the cloud and its settling, rocks that land once,
// water against land (texture, ripple, sound), the sound's distance, reduced effects and the material by
// terrain zone.
#include <algorithm>
#include <cmath>

#include "core/sound_manager.h"
#include "effect_mesh_fixture.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_dust.h"
#include "effects/effect_particle.h"
#include "platform/audio/audio_output.h"
#include "world/kx_sea.h"

namespace {

using qeltest::g_vScriptedRand;
using qeltest::MeshEffectTest;
using namespace plat;

class ParticleTest : public MeshEffectTest {
protected:
    // The record's lifetime of 3000 differs from the base lives of 2000 and 1000 expected for the
    // other kinds, so a test can tell which of the two a billboard was given.
    static ParticleBurstDesc Desc(int32_t nKind, int32_t nCount) {
        ParticleBurstDesc d;
        d.x = 10.0f;
        d.height = 2.0f;
        d.z = 20.0f;
        d.kind = nKind;
        d.count = nCount;
        d.sizeStep = 0.2f;
        d.colour = 0xFF102030;
        d.texture = 120;
        d.spread = 2.0f;
        d.additive = 1;
        d.lifetime = 3000;
        return d;
    }
    KXEffectParticle* Burst(const ParticleBurstDesc& d) {
        // The constructor itself puts the billboards into the effect group, before the node is
        // added. That is why the tests can read them straight after this call, without running a
        // frame.
        auto* p = new KXEffectParticle(d);
        Effects()->AddChild(p);
        return p;
    }
    // The billboards in the order they were made.
    std::vector<KXEffectBillBoard*> Billboards() const {
        std::vector<KXEffectBillBoard*> v = EffectsOf<KXEffectBillBoard>();
        // AddChild puts a new node in front of the older ones, so the tree lists the newest
        // billboard first and the list is turned round.
        std::reverse(v.begin(), v.end());
        return v;
    }
};

struct BurstKindCase {
    int32_t nKind;
    // Billboards with an even index take the first motion and those with an odd index the second.
    int32_t nEvenMotion, nOddMotion;
    float fMoveY;
    int32_t nBaseLife;
};

class ParticleKinds : public ParticleTest, public testing::WithParamInterface<BurstKindCase> {};

TEST_P(ParticleKinds, EachBillboardTakesTheKindsMotionSizeLifeAndScatter) {
    const BurstKindCase& c = GetParam();
    // Each billboard draws three numbers and the list repeats, so all four land on the same point:
    // x 10 + 0.6, y 2 - 0.3 and z 20 - 0.6.
    g_vScriptedRand = {4, 0, 2}; // offsets +1, -3, -1 steps
    KXEffectParticle* p = Burst(Desc(c.nKind, 4));
    EXPECT_EQ(p->m_vPosition, (Vector3{10.0f, 2.0f, 20.0f}));
    const std::vector<KXEffectBillBoard*> v = Billboards();
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const KXEffectBillBoard* b = v[size_t(i)];
        EXPECT_EQ(b->m_nTexture, 120);
        // Life, size and speed vary with the index alone. For a base of 2000 the lives are 2000,
        // 2300, 2600 and 2900; the sizes alternate between 0.1 and 0.3; the speeds run 0.1, 0.15,
        // 0.2 and then 0.1 again.
        EXPECT_EQ(b->m_nLifeTime, c.nBaseLife + 300 * i) << i;
        EXPECT_FLOAT_EQ(b->m_vSize.x, float(i % 2) * 0.2f + 0.1f) << i;
        EXPECT_FLOAT_EQ(b->m_vGrowth.y, 0.0f);
        EXPECT_FLOAT_EQ(b->m_fMoveX, float(i % 3) * 0.05f + 0.1f) << i;
        EXPECT_EQ(b->m_nMotion, i % 2 == 0 ? c.nEvenMotion : c.nOddMotion) << i;
        EXPECT_FLOAT_EQ(b->m_fMoveY, c.fMoveY);
        EXPECT_EQ(b->m_nBlendMode, 1);
        EXPECT_EQ(b->m_nColorMode, 1);
        EXPECT_NEAR(b->m_vPosition.x, 10.6f, 1e-5f);
        EXPECT_NEAR(b->m_vPosition.y, 1.7f, 1e-5f);
        EXPECT_NEAR(b->m_vPosition.z, 19.4f, 1e-5f);
        EXPECT_EQ(b->m_vBase, b->m_vPosition);
        EXPECT_EQ(PackArgb(b->m_nAlpha, b->m_nRed, b->m_nGreen, b->m_nBlue), 0xFF102030u);
        EXPECT_EQ(b->GetParent(), Effects()) << "the billboards are not the node's children";
    }
}

// The billboards of these kinds live from 2000 ms, or 1000 for kind 4, although the record says
// 3000; here the record's lifetime belongs to the node.
INSTANTIATE_TEST_SUITE_P(Table, ParticleKinds,
                         testing::Values(BurstKindCase{0, 1, 2, 2.0f, 2000}, BurstKindCase{1, 2, 3, 2.0f, 2000},
                                         BurstKindCase{2, 1, 1, -3.0f, 2000}, BurstKindCase{3, 1, 1, 3.0f, 2000},
                                         BurstKindCase{4, 2, 2, 5.0f, 1000},
                                         // any kind above 5: no motion, the billboards stay scattered
                                         BurstKindCase{7, 0, 0, 2.0f, 2000}));

TEST_F(ParticleTest, AlphaBlendingUnlessAdditiveIsExactlyOne) {
    ParticleBurstDesc d = Desc(0, 1);
    // Any value but 1 has to mean alpha blending, so a plain test for non-zero would fail with
    // this 2.
    d.additive = 2;
    Burst(d);
    EXPECT_EQ(Billboards()[0]->m_nBlendMode, 0);
}

TEST_F(ParticleTest, RandomColoursIgnoreTheRecordsColour) {
    // With random colours a billboard draws four numbers, three for the scatter and then one for
    // the colour. The fourth and eighth numbers, 3 and 13, pick the two different colours expected
    // below.
    g_vScriptedRand = {0, 0, 0, 3, 0, 0, 0, 13};
    ParticleBurstDesc d = Desc(0, 2);
    d.randomColour = 1;
    Burst(d);
    const std::vector<KXEffectBillBoard*> v = Billboards();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(PackArgb(v[0]->m_nAlpha, v[0]->m_nRed, v[0]->m_nGreen, v[0]->m_nBlue), 0xFFAAFFAAu);
    EXPECT_EQ(PackArgb(v[1]->m_nAlpha, v[1]->m_nRed, v[1]->m_nGreen, v[1]->m_nBlue), 0xFFFFAAFFu);
}

// The node made at 1000 with 3000 ms has lived exactly its lifetime at 4000 and stays; the
// comparison is strict, so it goes at 4001.
TEST_F(ParticleTest, CountZeroMakesOnlyTheNodeWhichEndsAfterItsLifetime) {
    SetClock(1000);
    Burst(Desc(0, 0));
    EXPECT_EQ(EffectCount(), 1u);
    SetClock(4000);
    RunFrame();
    EXPECT_EQ(EffectCount(), 1u) << "exactly one lifetime is not more than one";
    SetClock(4001);
    RunFrame();
    EXPECT_EQ(EffectCount(), 0u);
}

TEST_F(ParticleTest, LifetimeZeroKeepsTheNodeAndItsConeBillboards) {
    SetClock(1000);
    ParticleBurstDesc d = Desc(5, 1);
    // For kind 5 the billboards take the record's lifetime unchanged, so 0 reaches both the node
    // and its billboard and means no end for either. The clock is then moved far ahead to show it.
    d.lifetime = 0;
    d.directionY = 1.0f;
    KXEffectParticle* p = Burst(d);
    KXEffectBillBoard* b = Billboards()[0];
    EXPECT_EQ(b->m_nLifeTime, 0);
    SetClock(900000);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(p->IsDead());
    EXPECT_FALSE(b->IsDead());
    EXPECT_EQ(EffectCount(), 2u);
}

struct ConeCase {
    const char* szName;
    float dx, dy, dz;
    // The turn number opens the cone by 0.7 + n / 1000 radians: 0 gives 0.7, 150 gives 0.85 and
    // 299 gives 0.999. The spin number moves the shot around the record's direction, which leaves
    // the angle to it unchanged.
    int32_t nTurnRand, nSpinRand;
    float fHalfAngle; // radians from the record's direction
};

class ParticleCone : public ParticleTest, public testing::WithParamInterface<ConeCase> {};

TEST_P(ParticleCone, KindFiveShootsAlongAConeFromTheCentre) {
    const ConeCase& c = GetParam();
    // The order matters: turn and spin are drawn first, and the three 4s feed the scatter, which
    // this kind draws but ignores.
    g_vScriptedRand = {c.nTurnRand, c.nSpinRand, 4, 4, 4};
    ParticleBurstDesc d = Desc(5, 1);
    d.directionX = c.dx;
    d.directionY = c.dy;
    d.directionZ = c.dz;
    Burst(d);
    const KXEffectBillBoard* b = Billboards()[0];
    EXPECT_EQ(b->m_nMotion, 13);
    EXPECT_EQ(b->m_nColorMode, 4);
    EXPECT_EQ(b->m_nLifeTime, 3000);
    EXPECT_EQ(b->m_vPosition, (Vector3{10.0f, 2.0f, 20.0f})) << "the scatter numbers are drawn but not used";
    const Vector3 v = b->m_vDirection;
    EXPECT_NEAR(Vector3Length(v), 1.0f, 1e-5f);
    // One case has a direction of length 2, so the dot product is divided by the length before it
    // is used as a cosine.
    const float fLen = std::sqrt(c.dx * c.dx + c.dy * c.dy + c.dz * c.dz);
    const float fCos = (v.x * c.dx + v.y * c.dy + v.z * c.dz) / fLen;
    // Rounding can push the cosine of a straight shot slightly above 1, where acos gives NaN,
    // hence the clamp.
    EXPECT_NEAR(std::acos(std::clamp(fCos, -1.0f, 1.0f)), c.fHalfAngle, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleCone,
                         testing::Values(ConeCase{"HorizontalNarrowest", 1.0f, 0.0f, 0.0f, 0, 0, 0.7f},
                                         ConeCase{"HorizontalWidest", 1.0f, 0.0f, 0.0f, 299, 100, 0.999f},
                                         ConeCase{"HorizontalSpunAround", 0.0f, 0.0f, 2.0f, 150, 200, 0.85f},
                                         ConeCase{"VerticalGoesStraight", 0.0f, 1.0f, 0.0f, 299, 100, 0.0f}),
                         [](const testing::TestParamInfo<ConeCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(ParticleTest, TheNodeDrawsNothingAndReportsARadiusOfFive) {
    KXEffectParticle* p = Burst(Desc(0, 0));
    ClearDraws();
    EXPECT_EQ(p->Draw(), 1);
    EXPECT_TRUE(Draws().empty());
    // The radius is not expected to be 5 before this call; the visibility update is what sets it.
    p->UpdateVisibility();
    EXPECT_EQ(p->m_fRadius, 5.0f);
}

// ---- Dust ----

class DustTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // The dummy driver is chosen before the sound manager starts, so the sounds can be checked
        // on a machine without an audio device. The camera's focus is the player whose distance
        // decides whether a landing is heard.
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
        m_human.m_afPosition[0] = 10.0f;
        m_human.m_afPosition[2] = 10.0f;
        m_pManager->GetCamera()->SetFocus(&m_human);
    }
    void TearDown() override {
        // The camera and the scene hold plain pointers to members of this fixture, so both are
        // cleared before the base tears the scene down. The scene may already be gone, hence the
        // null check.
        m_pManager->GetCamera()->SetFocus(nullptr);
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        m_pSounds.reset();
        ParticleTest::TearDown();
    }
    bool Playing(int nSound) {
        // A sound that the manager has no object for counts as not playing.
        CSound* p = m_pSounds->GetSound(nSound);
        return p != nullptr && p->IsPlaying();
    }
    // Water of height 5 over x and z 0 to 20 of a tile at the origin.
    void AddWater() {
        // The area covers the landing points used here, since the rocks come down between (10, 10)
        // and (11.5, 11.5).
        m_sea.m_fHeight = 5.0f, m_sea.m_rcArea = RECT{0, 0, 20, 20};
        m_ground.m_apSea[0] = &m_sea;
        m_pScene->m_pCurrentGround = &m_ground;
    }
    KXEffectDust* Rocks(float x = 10.0f, float z = 10.0f) {
        g_vScriptedRand = {2}; // size base 0.4; rock j lies j x 0.5 off in x and z
        SetClock(1000);
        auto* p = new KXEffectDust(x, 1.0f, z, 1.0f, 1);
        Effects()->AddChild(p);
        return p;
    }
    std::vector<KXEffectBillBoard*> Bursts() const {
        std::vector<KXEffectBillBoard*> v;
        for (KXEffectBillBoard* b : Billboards()) {
            // A landing burst is recognised by its life of 3000 together with colour mode 3, in
            // the order the billboards were made.
            if (b->m_nLifeTime == 3000 && b->m_nColorMode == 3) {
                v.push_back(b);
            }
        }
        return v;
    }

    std::unique_ptr<SoundManager> m_pSounds;
    KXHuman m_human;
    KXGround m_ground;
    KXSea m_sea;
};

TEST_F(DustTest, ACloudFallsAndSettles) {
    g_vScriptedRand = {5}; // size base 1.0, r = 0
    SetClock(1000);
    auto* p = new KXEffectDust(3.0f, 1.0f, 4.0f, 0.5f, 0);
    Effects()->AddChild(p);
    // The node lives 500 ms but its falling billboards live 1000 and more, so they outlast it and
    // are still counted after it has gone.
    EXPECT_EQ(p->m_nLifeTime, 500u);
    std::vector<KXEffectBillBoard*> v = Billboards();
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const KXEffectBillBoard* b = v[size_t(i)];
        EXPECT_EQ(b->m_nTexture, 119);
        EXPECT_EQ(b->m_nLifeTime, 1000 + 100 * i);
        EXPECT_FLOAT_EQ(b->m_vSize.x, 1.0f);
        EXPECT_FLOAT_EQ(b->m_vSize.y, 0.5f);
        EXPECT_FLOAT_EQ(b->m_vGrowth.x, 0.0001f);
        EXPECT_NEAR(b->m_vPosition.x, 2.85f, 1e-5f);
        EXPECT_FLOAT_EQ(b->m_vPosition.y, 7.0f);
        EXPECT_NEAR(b->m_vPosition.z, 4.0f - float(i + 3) * 0.02f, 1e-5f);
        EXPECT_EQ(b->m_nMotion, 1);
        EXPECT_NEAR(b->m_fMoveY, float(i) * 0.1f - 6.0f, 1e-5f);
    }
    SetClock(1500);
    RunFrame();
    ASSERT_FALSE(p->IsDead());
    SetClock(1501);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectDust>().empty());
    v = Billboards();
    // The end of the cloud adds three settling billboards to the four that are still falling. They
    // are the newest, so they stand at indices 4 to 6.
    ASSERT_EQ(v.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        const KXEffectBillBoard* b = v[size_t(4 + i)];
        EXPECT_EQ(b->m_nLifeTime, 3000 + 100 * i);
        EXPECT_EQ(b->m_bLiftHalfHeight, 1);
        EXPECT_FLOAT_EQ(b->m_vPosition.y, 0.6f);
        EXPECT_FLOAT_EQ(b->m_vSize.y, 1.0f) << "the settling size takes the base, not the size";
    }
}

TEST_F(DustTest, RocksFall21UnitsAndEachLandsOnce) {
    KXEffectDust* p = Rocks();
    // The rocks start 6, 11, 16 and 21 units above the dust's height of 1, so they come down one
    // after another.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(p->m_apRockMesh[j] != nullptr, true) << j << Log();
        EXPECT_NEAR(p->m_avRock[j].x, 10.0f + 0.5f * float(j), 1e-5f);
        EXPECT_FLOAT_EQ(p->m_avRock[j].y, 7.0f + 5.0f * float(j));
    }
    EXPECT_FLOAT_EQ(p->m_apRockMesh[0]->m_fScaleXZ, 1.5f);
    EXPECT_FLOAT_EQ(p->m_apRockMesh[0]->m_fScaleY, 2.3f);
    // Rock j lands once progress x 21 passes 6 + 5j: at 771, 1414 and 2057 ms; the last rock reaches the
    // ground only as the life ends.
    const struct {
        uint32_t uClock;
        size_t uBursts;
    } kSteps[] = {{1771, 0}, {1772, 3}, {1900, 3}, {2415, 6}, {3058, 9}, {3700, 9}};
    for (const auto& s : kSteps) {
        SetClock(s.uClock);
        RunFrame();
        EXPECT_EQ(Bursts().size(), s.uBursts) << s.uClock;
    }
    EXPECT_EQ(p->m_abLanded[0], 1);
    // At 3700 progress is exactly 1 and the fall exactly 21, which is not more than the 21 this
    // rock needs, so it has not landed.
    EXPECT_EQ(p->m_abLanded[3], 0);
    EXPECT_FLOAT_EQ(p->m_avRock[0].y, 1.0f) << "a landed rock rests at the dust's height";
    SetClock(3701);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectDust>().empty());
    EXPECT_EQ(Billboards().size(), 9u) << "rocks leave no settling cloud";
}

struct LandingCase {
    const char* szName;
    bool bWater;
    float fFocusX; // the player's x; the rock lands at 10
    int32_t nTexture;
    float fSpacing, fRise, fGrowth;
    int nSound; // the one playing, 0 none
};

class DustLanding : public DustTest, public testing::WithParamInterface<LandingCase> {};

TEST_P(DustLanding, WaterAndLandBurstAndSoundDifferently) {
    const LandingCase& c = GetParam();
    if (c.bWater) {
        AddWater();
    }
    // Only the player's x changes between the cases; z stays 10, the same as for rock 0, so the
    // distance to that rock is simply the difference in x.
    m_human.m_afPosition[0] = c.fFocusX;
    KXEffectDust* p = Rocks();
    // No frame has run since the rocks were made, so both landings happen in this single update.
    // Rock 0 bursts first, which puts the billboards of rock 1 at indices 3 to 5.
    SetClock(2415); // rocks 0 and 1 have landed
    RunFrame();
    ASSERT_EQ(p->m_abLanded[1], 1);
    const std::vector<KXEffectBillBoard*> v = Bursts();
    ASSERT_EQ(v.size(), 6u);
    for (int k = 0; k < 3; ++k) {
        const KXEffectBillBoard* b = v[size_t(3 + k)]; // rock 1 at (10.5, 10.5)
        EXPECT_EQ(b->m_nTexture, c.nTexture);
        EXPECT_NEAR(b->m_vPosition.x, 10.5f + float(k - 1) * c.fSpacing, 1e-5f);
        EXPECT_NEAR(b->m_vPosition.z, 10.5f + float(k - 1) * c.fSpacing, 1e-5f);
        EXPECT_NEAR(b->m_vPosition.y, 1.0f + c.fRise, 1e-5f);
        EXPECT_FLOAT_EQ(b->m_vGrowth.x, c.fGrowth);
        EXPECT_FLOAT_EQ(b->m_vSize.y, 1.8f);
    }
    const std::vector<KXEffectBillBoard2*> vRipples = EffectsOf<KXEffectBillBoard2>();
    // Water adds one ripple for each landed rock, and land adds none.
    EXPECT_EQ(vRipples.size(), c.bWater ? 2u : 0u);
    if (c.bWater) {
        const KXEffectBillBoard2* r = vRipples[0];
        EXPECT_EQ(r->m_nTexture, 150);
        EXPECT_EQ(r->m_nLifeTime, 1000);
        EXPECT_EQ(r->m_nBlendMode, 1);
        EXPECT_EQ(PackArgb(r->m_nAlpha, r->m_nRed, r->m_nGreen, r->m_nBlue), 0xAAAAAAAAu);
        EXPECT_NEAR(r->m_vPosition.y, 0.275f, 1e-5f) << "a cell height of 0 plus a quarter, in tenths, plus 0.25";
    }
    EXPECT_EQ(Playing(kDustLandSound), c.nSound == kDustLandSound);
    EXPECT_EQ(Playing(kDustWaterSound), c.nSound == kDustWaterSound);
}

// The limit for the land sound is strict: rock 0 at a distance of 4.9 is heard, and at exactly 5
// it is not. The burst itself does not depend on the distance, so even the far cases expect all
// six billboards.
INSTANTIATE_TEST_SUITE_P(
    Table, DustLanding,
    testing::Values(LandingCase{"Land", false, 10.0f, 119, 0.15f, 0.0f, 0.0001f, kDustLandSound},
                    LandingCase{"Water", true, 10.0f, 151, 0.1f, 0.2f, 0.0002f, kDustWaterSound},
                    // rock 0 lands 4.9 units from the player, rock 1 about 5.4
                    LandingCase{"LandJustWithinFive", false, 5.1f, 119, 0.15f, 0.0f, 0.0001f, kDustLandSound},
                    LandingCase{"LandFiveAway", false, 5.0f, 119, 0.15f, 0.0f, 0.0001f, 0},
                    LandingCase{"WaterFarAway", true, 40.0f, 151, 0.1f, 0.2f, 0.0002f, 0}),
    [](const testing::TestParamInfo<LandingCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(DustTest, NoPlayerNoSound) {
    // Without a focus there is no position to measure from, so the landing has to skip the sound
    // and still make its burst.
    m_pManager->GetCamera()->SetFocus(nullptr);
    Rocks();
    SetClock(1800);
    RunFrame();
    EXPECT_EQ(Bursts().size(), 3u);
    EXPECT_FALSE(Playing(kDustLandSound));
}

TEST_F(DustTest, ReducedEffectsHideTheRocksButTheyStillBurst) {
    Rocks();
    // The switch stops only the drawing of the rocks. Their update goes on, unlike that of
    // KXEffectMeshRotate, so rock 0 has landed by 1800 and left its three billboards.
    g_bReducedEffects = 1;
    SetClock(1800);
    ClearDraws();
    RunFrame(true);
    EXPECT_EQ(Bursts().size(), 3u);
    // The burst's billboards may be drawn in this frame, so the check looks for the rocks' vertex
    // format instead of expecting an empty log.
    for (const NullDrawRecord& d : Draws()) {
        EXPECT_NE(d.dwFVF, 274u) << "no rock drawn";
    }
}

struct ZoneCase {
    int32_t nZone;
    D3DCOLORVALUE diffuse, specular, emissive;
};

class DustMaterial : public DustTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(DustMaterial, TheRocksAreLitByZone) {
    const ZoneCase& c = GetParam();
    // The light is set for all the cases, but zones 0 and 4 must ignore it and use fixed greys
    // with alpha 0.
    g_nTerrainZone = c.nZone;
    m_pDevice->m_LightColor0 = D3DCOLORVALUE{0.5f, 0.4f, 0.2f, 1.0f};
    KXEffectDust* p = Rocks();
    ClearDraws();
    ASSERT_EQ(p->Draw(), 1);
    ASSERT_EQ(Draws().size(), 4u) << "one range a rock";
    const D3DMATERIAL9& m = Draws()[0].material;
    auto Near = [](const D3DCOLORVALUE& a, const D3DCOLORVALUE& b) {
        EXPECT_NEAR(a.r, b.r, 1e-5f);
        EXPECT_NEAR(a.g, b.g, 1e-5f);
        EXPECT_NEAR(a.b, b.b, 1e-5f);
        EXPECT_NEAR(a.a, b.a, 1e-5f);
    };
    Near(m.Diffuse, c.diffuse);
    Near(m.Specular, c.specular);
    Near(m.Emissive, c.emissive);
    EXPECT_EQ(Draws()[0].aRender[D3DRS_ZWRITEENABLE], 1u);
    EXPECT_EQ(Draws()[0].aStage[1][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    // The rocks write depth while they are drawn, and the state has to be off again once the draw
    // is done.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 0);
}

// In zone 1 the diffuse colour is 0.5 + 0.5 x light over white ground: 0.5 gives 0.75, 0.4 gives
// 0.7 and 0.2 gives 0.6.
INSTANTIATE_TEST_SUITE_P(
    Table, DustMaterial,
    testing::Values(ZoneCase{0, {0.7f, 0.7f, 0.7f, 0.0f}, {0.7f, 0.7f, 0.7f, 0.0f}, {0.3f, 0.3f, 0.3f, 0.0f}},
                    ZoneCase{4, {0.7f, 0.7f, 0.7f, 0.0f}, {0.7f, 0.7f, 0.7f, 0.0f}, {0.3f, 0.3f, 0.3f, 0.0f}},
                    // ground white, light (0.5, 0.4, 0.2), ambient 0.69: every emissive channel takes the red
                    ZoneCase{1, {0.75f, 0.7f, 0.6f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.507f, 0.507f, 0.507f, 1.0f}}));

TEST_F(DustTest, ACellKeyOutsideTheFirstFourStopsUpdateAndDraw) {
    KXEffectDust* p = Rocks();
    p->m_nId = 0x30003;
    EXPECT_EQ(p->FrameUpdate(0), 0);
    EXPECT_EQ(p->Draw(), 0);
    // Slot 2 is one of the first four, so the same effect passes its update again as soon as the
    // key appears there.
    g_aActiveCellKeys[2] = 0x30003;
    EXPECT_EQ(p->FrameUpdate(0), 1);
}

} // namespace
