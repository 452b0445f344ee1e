// The small effects: the water drops (first update, splash chance and height, the focus object, the
// sound), the level-up burst by kind and under reduced effects, the charge rings sharing their meshes'
// colour, the start glow's kinds, and the inert firework node that hides its children.
#include <algorithm>
#include <cmath>

#include "core/sound_manager.h"
#include "effect_mesh_fixture.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_firework.h"
#include "effects/effect_small.h"
#include "effects/shade.h"
#include "platform/audio/audio_output.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_small_effects.h"
#include "world/kx_sea.h"

using namespace plat;

namespace qeltest {
namespace {

// Shared setup for the tests below. It makes the effects repeatable by feeding their random rolls
// from a script, and gives them sample files, extra meshes and a sound manager on a dummy driver.
// Tests either build an effect on the stack and update it directly, or add it to the effect group
// and run frames.
class SmallEffectTest : public MeshEffectTest {
protected:
    // The sample files are written before the base step runs. This calls EffectTest's version
    // directly, not MeshEffectTest's, so whatever files the small effects need have to be written
    // here. A failed ASSERT leaves this function at once, and the base step is then skipped.
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteEffectSampleFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteSmallEffectFiles(m_folder.Path()));
        EffectTest::MakeEffectDevice();
    }
    // The base SetUp has to run first, because the mesh list lines are added to the m_pMeshes it
    // leaves behind. The dummy driver is selected before the sound manager is initialized, so the
    // sound tests need no real audio hardware.
    void SetUp() override {
        MeshEffectTest::SetUp();
        m_pMeshes->ReadMeshListText(sampledata::BuildSmallEffectMeshListLines());
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    }
    // The camera and the scene are made to let go of objects they don't own before anything is
    // torn down: the focus is the fixture's m_human, and the ground is a local of one test. The
    // scene pointer is checked for null in case setup stopped early. The sounds go before the base
    // TearDown, the reverse of SetUp.
    void TearDown() override {
        m_pManager->GetCamera()->SetFocus(nullptr);
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        m_pSounds.reset();
        MeshEffectTest::TearDown();
    }
    // A sound that can't be found counts as not playing, so a missing sound fails a test that
    // expects one but can't be told apart from silence in a test that expects none.
    bool Playing(int nSound) {
        CSound* p = m_pSounds->GetSound(nSound);
        return p != nullptr && p->IsPlaying();
    }
    // Replaces the scripted random values and starts again at the first. The tests rely on a short
    // list being reused: {4, 4, 9, 1} gives all ten drops the same four rolls. Call it again
    // before any step that needs other rolls.
    void Script(std::vector<int32_t> v) {
        g_vScriptedRand = std::move(v);
        g_uScriptedRandNext = 0;
    }
    // Returns a reference, so a test can set the very cell that the splash height is read from.
    // The row comes from z and the column from x; swapping them would change a different cell.
    int8_t& CellHeight(int x, int z) {
        // The scene clamps a point outside its grid to the grid's edge, as this does.
        return m_pScene->m_aCellHeights[std::clamp(z - g_nCellGridOriginY, 0, kSceneGridSize - 1)]
                                       [std::clamp(x - g_nCellGridOriginX, 0, kSceneGridSize - 1)];
    }
    // A drop spot at (10, 10) whose ten drops all lie on the ground at (11, 10) and fall at 0.24.
    KXDrop* GroundedDrops() {
        // A single zero answers every roll the constructor makes, including the height, so the
        // drops start on the ground and can splash at their first real update. The script stays in
        // force afterwards, so a test that wants other splash rolls must set its own.
        Script({0});
        auto* p = new KXDrop(10.0f, 10.0f);
        Effects()->AddChild(p);
        return p;
    }
    // Other effects use the same billboard class, so splashes are told apart by texture 10. The
    // list holds those in the effect group at the time of the call; take it again after a further
    // update.
    std::vector<KXEffectBillBoard2*> Splashes() const {
        std::vector<KXEffectBillBoard2*> v;
        for (KXEffectBillBoard2* b : EffectsOf<KXEffectBillBoard2>()) {
            if (b->m_nTexture == 10) {
                v.push_back(b);
            }
        }
        return v;
    }

    std::unique_ptr<SoundManager> m_pSounds;
    // Serves as the camera's focus object or as an effect's owner. As a fixture member it outlives
    // the test body, so effects still holding it when the body ends don't point at a destroyed
    // object.
    KXHuman m_human;
};

// ---- Drops ----

TEST_F(SmallEffectTest, TheFirstDropUpdateOnlyRecordsTheTime) {
    // Every drop: r = r' = 4 (at (10, 9)), height 9, speed 0.08.
    Script({4, 4, 9, 1});
    // Built on the stack and not added to the effect group, so only the explicit FrameUpdate calls
    // below move it.
    KXDrop drop(10.0f, 10.0f);
    for (const Vector3& v : drop.m_aDrops) {
        EXPECT_FLOAT_EQ(v.x, 10.0f);
        EXPECT_FLOAT_EQ(v.z, 9.0f);
        EXPECT_FLOAT_EQ(v.y, 9.0f);
    }
    EXPECT_FLOAT_EQ(drop.m_aSpeeds[0], 0.08f);
    EXPECT_EQ(drop.FrameUpdate(500000), 1);
    EXPECT_FLOAT_EQ(drop.m_aDrops[0].y, 9.0f) << "no earlier frame: nothing falls";
    EXPECT_EQ(drop.m_nLastTime, 500000u);
    drop.FrameUpdate(500100);
    for (const Vector3& v : drop.m_aDrops) {
        // The 100 ms step takes 0.08 * 10 * 0.5 = 0.4 off the height, from 9.0 to 8.6, and every
        // drop falls alike because all rolled the same speed.
        EXPECT_NEAR(v.y, 9.0f - 0.08f * 10.0f * 0.5f, 1e-5f);
    }
}

TEST_F(SmallEffectTest, ADropOfSpeedZeroFallsAtPointTwoFour) {
    // The fourth value is the speed roll. Zero doesn't leave a drop hanging in the air: it gives
    // 0.24, three times the 0.08 that a roll of 1 gives.
    Script({0, 0, 5, 0});
    KXDrop drop(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(drop.m_aSpeeds[3], 0.24f);
    EXPECT_FLOAT_EQ(drop.m_aDrops[3].x, 1.0f);
}

TEST_F(SmallEffectTest, ADropOutOfViewDoesNothing) {
    Script({4, 4, 9, 1});
    KXDrop drop(10.0f, 10.0f);
    drop.FrameUpdate(1000);
    // The first update, in view, has recorded 1000. Out of view, the update still returns 1, but
    // neither the heights nor the recorded time change.
    drop.m_bInView = 0;
    EXPECT_EQ(drop.FrameUpdate(2000), 1);
    EXPECT_FLOAT_EQ(drop.m_aDrops[0].y, 9.0f);
    EXPECT_EQ(drop.m_nLastTime, 1000u);
}

// One roll value shared by all ten drops, so either all of them splash or none do. Multiples of
// five splash: 0 and 5 do, while 1, 4 and 12 don't.
struct SplashChanceCase {
    const char* szName;
    int32_t nRoll;
    size_t uSplashes;
};

class DropSplashChance : public SmallEffectTest, public testing::WithParamInterface<SplashChanceCase> {};

TEST_P(DropSplashChance, OneRollInFiveSplashes) {
    KXDrop* p = GroundedDrops();
    // The first update only records the time, so the splash can't come before the second. The
    // script is changed between the two because the constructor needed zeros to put the drops on
    // the ground.
    p->FrameUpdate(1000);
    Script({GetParam().nRoll});
    p->FrameUpdate(1100);
    EXPECT_EQ(Splashes().size(), GetParam().uSplashes);
}

INSTANTIATE_TEST_SUITE_P(Table, DropSplashChance,
                         testing::Values(SplashChanceCase{"Zero", 0, 10}, SplashChanceCase{"Five", 5, 10},
                                         SplashChanceCase{"One", 1, 0}, SplashChanceCase{"Four", 4, 0},
                                         SplashChanceCase{"Twelve", 12, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// nCell is in tenths of a unit, and the splash sits 0.25 above the result: 30 gives 3.0 + 0.25 =
// 3.25. The value 127 marks a blocked cell and counts as height 0, giving 0.25.
struct SplashHeightCase {
    const char* szName;
    int8_t nCell;
    bool bWater;
    float fHeight;
};

class DropSplashHeight : public SmallEffectTest, public testing::WithParamInterface<SplashHeightCase> {};

TEST_P(DropSplashHeight, FromTheCellOrTheWater) {
    const SplashHeightCase& c = GetParam();
    CellHeight(11, 10) = c.nCell;
    KXGround ground;
    // The rectangle from 0 to 20 covers the drops at (11, 10), so the sea's height of 5 applies to
    // them. It wins over the cell's 30: (5 + 0.25) * 0.1 + 0.25 = 0.775.
    KXSea sea{5.0f, RECT{0, 0, 20, 20}};
    if (c.bWater) {
        ground.m_apSea[0] = &sea;
        m_pScene->m_pCurrentGround = &ground;
    }
    KXDrop* p = GroundedDrops();
    p->FrameUpdate(1000);
    Script({0});
    p->FrameUpdate(1100);
    const std::vector<KXEffectBillBoard2*> v = Splashes();
    // Stops the test here if the count is wrong, since v[0] below needs at least one splash.
    ASSERT_EQ(v.size(), 10u);
    const KXEffectBillBoard2* b = v[0];
    EXPECT_NEAR(b->m_vPosition.y, c.fHeight, 1e-5f);
    EXPECT_FLOAT_EQ(b->m_vPosition.x, 11.0f);
    EXPECT_FLOAT_EQ(b->m_vPosition.z, 10.0f);
    EXPECT_EQ(b->m_nLifeTime, 700);
    EXPECT_EQ(b->m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(b->m_fGrowth, 0.0008f);
    EXPECT_FLOAT_EQ(b->m_vSize.x, 0.01f);
    // The scene must drop the pointer before the local ground goes out of scope. If the ASSERT
    // above leaves early, TearDown clears it instead.
    m_pScene->m_pCurrentGround = nullptr;
    CellHeight(11, 10) = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, DropSplashHeight,
                         testing::Values(SplashHeightCase{"Ground", 0, false, 0.25f},
                                         SplashHeightCase{"RaisedCell", 30, false, 3.25f},
                                         SplashHeightCase{"BlockedCell", 127, false, 0.25f},
                                         // the water's 5 replaces the cell and rises by a quarter
                                         SplashHeightCase{"Water", 30, true, 5.25f * 0.1f + 0.25f}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Restarting a drop needs a focus object to take the height from. The first half shows the drops
// stuck at height 0 and splashing again on each update; the second half sets a focus and sees them
// restart.
TEST_F(SmallEffectTest, WithoutAFocusObjectDropsWaitOnTheGroundAndRollAgain) {
    KXDrop* p = GroundedDrops();
    p->FrameUpdate(1000);
    Script({0});
    p->FrameUpdate(1100);
    EXPECT_EQ(Splashes().size(), 10u);
    for (const Vector3& v : p->m_aDrops) {
        EXPECT_FLOAT_EQ(v.y, 0.0f);
    }
    p->FrameUpdate(1200);
    EXPECT_EQ(Splashes().size(), 20u) << "the chance is rolled again every frame";

    m_human.m_afPosition[1] = 2.0f;
    // The focus is far off at x 50, yet the drops restart at (10, 9) around their own spot: only
    // the height, 2 + 10 = 12, comes from the focus object.
    m_human.m_afPosition[0] = 50.0f;
    m_pManager->GetCamera()->SetFocus(&m_human);
    // A restart takes two position rolls after the splash roll, so three values serve one drop and
    // the list then starts over for the next.
    Script({3, 4, 4}); // no splash; r = r' = 4
    p->FrameUpdate(1300);
    EXPECT_EQ(Splashes().size(), 20u);
    for (const Vector3& v : p->m_aDrops) {
        EXPECT_FLOAT_EQ(v.y, 12.0f) << "restarted 10 above the focus object";
        EXPECT_FLOAT_EQ(v.x, 10.0f);
        EXPECT_FLOAT_EQ(v.z, 9.0f);
    }
}

// The distance is measured on the ground plane and must be below 4: a focus at x 14.9 is 3.9 from
// the splash and hears it, while one at 15.0 is exactly 4 away and doesn't.
struct DropSoundCase {
    const char* szName;
    float fFocusX; // the drops splash at x 11, z 10
    bool bSound;
};

class DropSound : public SmallEffectTest, public testing::WithParamInterface<DropSoundCase> {};

TEST_P(DropSound, PlaysWithinFourUnitsOfTheFocus) {
    m_human.m_afPosition[0] = GetParam().fFocusX;
    m_human.m_afPosition[1] = 50.0f; // the height does not count
    m_human.m_afPosition[2] = 10.0f;
    m_pManager->GetCamera()->SetFocus(&m_human);
    // No new script is needed: the zero left by GroundedDrops is also a splash roll that succeeds,
    // so the second update makes the splashes that may sound.
    KXDrop* p = GroundedDrops();
    p->FrameUpdate(1000);
    p->FrameUpdate(1100);
    EXPECT_EQ(Playing(kDropSplashSound), GetParam().bSound);
}

INSTANTIATE_TEST_SUITE_P(Table, DropSound,
                         testing::Values(DropSoundCase{"OnTheSpot", 11.0f, true}, DropSoundCase{"JustWithin", 14.9f, true},
                                         DropSoundCase{"FourAway", 15.0f, false},
                                         DropSoundCase{"Far", 40.0f, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SmallEffectTest, DropsDrawTheirStreaksAdditively) {
    Script({4, 4, 9, 1});
    auto* p = new KXDrop(10.0f, 10.0f);
    Effects()->AddChild(p);
    // Forgets the draws recorded so far, so the count below is the drops' alone: one draw for
    // each.
    ClearDraws();
    EXPECT_EQ(p->Draw(), 1);
    EXPECT_EQ(Draws().size(), size_t(kDropCount));
    plat::DWORD dwDest = 0;
    // Read from the device after Draw, because a blend mode left changed would carry over to
    // whatever is drawn next.
    m_pDevice->m_pDevice->GetRenderState(plat::D3DRS_DESTBLEND, &dwDest);
    EXPECT_EQ(dwDest, plat::DWORD(plat::D3DBLEND_INVSRCALPHA)) << "the destination blend is set back";
}

// ---- Level-up ----

struct LevelUpCase {
    const char* szName;
    int32_t nKind;
    int32_t bReduced;
    size_t uSparks;
    size_t uPillars;
    int32_t nPillarTexture;
    int32_t nInnerTexture;
    uint32_t dwPillarColor;
    uint32_t dwShadeColor;
};

class LevelUp : public SmallEffectTest, public testing::WithParamInterface<LevelUpCase> {};

// No frame is run here: the pieces are counted as soon as the burst is made, so the
// reduced-effects flag has to be set before the constructor. The pieces are siblings in the effect
// group and are found there by class, then by texture.
TEST_P(LevelUp, BuildsItsBurstByKind) {
    const LevelUpCase& c = GetParam();
    g_bReducedEffects = c.bReduced;
    SetClock(10000);
    auto* p = new KXEffectLevelUp(5.0f, 1.0f, 6.0f, c.nKind);
    Effects()->AddChild(p);
    size_t uSparks = 0;
    size_t uPillars = 0;
    for (KXEffectBillBoard* b : EffectsOf<KXEffectBillBoard>()) {
        // Sparks and pillars share a class, and texture 56 tells them apart. Kinds 1 and 2 use 56
        // for their inner ring as well, but that ring is of the other billboard class and isn't
        // counted here.
        if (b->m_nTexture == 56) {
            ++uSparks;
            EXPECT_EQ(b->m_nMotion, 3);
            EXPECT_FLOAT_EQ(b->m_vBase.y, 1.3f);
        } else {
            ++uPillars;
            EXPECT_EQ(b->m_nTexture, c.nPillarTexture);
            EXPECT_EQ(PackArgb(b->m_nAlpha, b->m_nRed, b->m_nGreen, b->m_nBlue), c.dwPillarColor);
            EXPECT_EQ(b->m_bLiftHalfHeight, 1);
            EXPECT_FLOAT_EQ(b->m_vPosition.y, 0.0f);
        }
    }
    EXPECT_EQ(uSparks, c.uSparks);
    EXPECT_EQ(uPillars, c.uPillars);
    const std::vector<KXEffectBillBoard2*> vRings = EffectsOf<KXEffectBillBoard2>();
    ASSERT_EQ(vRings.size(), 2u);
    bool bInner = false;
    for (const KXEffectBillBoard2* r : vRings) {
        // The ring with texture 2 has the same grey for every kind and lies 0.3 above the burst's
        // height of 1. The inner ring lies 0.1 above it and takes the pillars' colour.
        if (r->m_nTexture == 2) {
            EXPECT_NEAR(r->m_vPosition.y, 1.3f, 1e-6f);
            EXPECT_EQ(PackArgb(r->m_nAlpha, r->m_nRed, r->m_nGreen, r->m_nBlue), 0xFF555555u);
        } else {
            bInner = true;
            EXPECT_EQ(r->m_nTexture, c.nInnerTexture);
            EXPECT_NEAR(r->m_vPosition.y, 1.1f, 1e-6f);
            EXPECT_EQ(PackArgb(r->m_nAlpha, r->m_nRed, r->m_nGreen, r->m_nBlue), c.dwPillarColor);
        }
    }
    // Without this, two rings that both had texture 2 would pass the loop with the inner ring's
    // checks never run.
    EXPECT_TRUE(bInner);
    const std::vector<KXShade*> vShades = EffectsOf<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 3000u);
    EXPECT_EQ(vShades[0]->m_nBlendMode, 1);
    EXPECT_EQ(PackArgb(vShades[0]->m_nAlpha, vShades[0]->m_nRed, vShades[0]->m_nGreen, vShades[0]->m_nBlue),
              c.dwShadeColor);
}

// Reduced effects remove the sparks and pillars, while the two rings and the shade stay with their
// usual colours. Kind 0 has no sparks to begin with, so its reduced row loses only the four
// pillars.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUp,
    testing::Values(LevelUpCase{"Kind0", 0, 0, 0, 4, 54, 55, 0xFF558833, 0xFF335511},
                    LevelUpCase{"Kind1", 1, 0, 8, 4, 122, 56, 0xFF666600, 0xFF333300},
                    LevelUpCase{"Kind2", 2, 0, 8, 4, 122, 56, 0xFF665566, 0xFF332833},
                    LevelUpCase{"Kind3LooksAsKind0", 3, 0, 0, 4, 54, 55, 0xFF558833, 0xFF335511},
                    LevelUpCase{"Kind5LooksAsKind2", 5, 0, 8, 4, 122, 56, 0xFF665566, 0xFF332833},
                    LevelUpCase{"ReducedKind0", 0, 1, 0, 0, 54, 55, 0xFF558833, 0xFF335511},
                    LevelUpCase{"ReducedKind2", 2, 1, 0, 0, 122, 56, 0xFF665566, 0xFF332833}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SmallEffectTest, TheLevelUpEndsAfterASecondAndLeavesItsRings) {
    SetClock(10000);
    Effects()->AddChild(new KXEffectLevelUp(5.0f, 1.0f, 6.0f, 1));
    // Exactly 1000 ms after the start the effect is still there; it goes at 1001. Its rings and
    // shade are separate nodes in the group, so they outlive it.
    SetClock(11000);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectLevelUp>().size(), 1u);
    SetClock(11001);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectLevelUp>().empty());
    EXPECT_EQ(EffectsOf<KXEffectBillBoard2>().size(), 2u);
    EXPECT_EQ(EffectsOf<KXShade>().size(), 1u);
}

// ---- Charge ----

TEST_F(SmallEffectTest, TwoChargesInOneFrameShareTheLastColour) {
    SetClock(10000);
    KXEffectCharge red(nullptr, 0, 0xFFFF0000);
    KXEffectCharge blue(nullptr, 0, 0xFF0000FF);
    SetClock(10500); // progress 0.5: full brightness
    red.FrameUpdate(10500);
    blue.FrameUpdate(10500);
    EXPECT_EQ(FirstColor(Mesh(kChargeInnerMesh)), 0x000000FFu);
    EXPECT_EQ(FirstColor(Mesh(kChargeOuterMesh)), 0x000000FFu);
    for (uint32_t dw : VertexColors(Mesh(kChargeOuterMesh))) {
        EXPECT_EQ(dw, 0x000000FFu);
    }
    blue.FrameUpdate(10500);
    red.FrameUpdate(10500);
    EXPECT_EQ(FirstColor(Mesh(kChargeInnerMesh)), 0x00FF0000u) << "whichever writes last colours both";
    EXPECT_EQ(FirstColor(Mesh(kChargeOuterMesh)), 0x00FF0000u);
}

TEST_F(SmallEffectTest, AChargeFadesWithTheSineOfItsProgress) {
    SetClock(10000);
    KXEffectCharge charge(nullptr, 0, 0xFFC86432);
    SetClock(10250);
    charge.FrameUpdate(10250);
    // A quarter of the way through, the factor is about 0.707, so the colour parts 200, 100 and 50
    // become 141, 70 and 35, with the fractions cut off.
    const float f = std::sin(0.25f * 3.14159265f);
    EXPECT_EQ(FirstColor(Mesh(kChargeInnerMesh)),
              PackArgb(0, int32_t(200.0f * f), int32_t(100.0f * f), int32_t(50.0f * f)));
    EXPECT_FLOAT_EQ(charge.m_vPosition.x, 0.0f) << "without an owner it stays at the origin";
    EXPECT_FLOAT_EQ(charge.m_vPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(charge.m_vPosition.z, 0.0f);
}

// The lift is added to the owner's height at half progress: kind 1 has climbed 0.5 by then and
// kind 3 sits 1.0 higher. The period is 1000 ms, after which only kind 2 is still alive.
struct ChargeKindCase {
    const char* szName;
    int32_t nKind;
    int32_t nTexture;
    float fScaleXZ; // with a character owner
    float fLift;    // at progress 0.5
    bool bAliveAfterPeriod;
};

class ChargeKind : public SmallEffectTest, public testing::WithParamInterface<ChargeKindCase> {};

TEST_P(ChargeKind, FollowsItsOwnerAndDrawsByKind) {
    const ChargeKindCase& c = GetParam();
    m_human.m_nType = 3;
    m_human.m_afPosition[0] = 1.0f;
    m_human.m_afPosition[1] = 2.0f;
    m_human.m_afPosition[2] = 3.0f;
    // Kind 2 rolls for a shifted start. A zero keeps the start at 10000, so progress is 0.5 at
    // 10500 for every kind in the table.
    Script({0});
    SetClock(10000);
    auto* p = new KXEffectCharge(&m_human, c.nKind, 0xFFFFFFFF);
    Effects()->AddChild(p);
    SetClock(10500);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_vPosition.x, 1.0f);
    EXPECT_NEAR(p->m_vPosition.y, 2.0f + c.fLift, 1e-5f);
    EXPECT_FLOAT_EQ(p->m_vPosition.z, 3.0f);
    EXPECT_EQ(Mesh(kChargeOuterMesh)->m_aTextureIndex[0], c.nTexture);
    ClearDraws();
    EXPECT_EQ(p->Draw(), 1);
    EXPECT_FALSE(Draws().empty());
    EXPECT_NEAR(Mesh(kChargeInnerMesh)->m_fScaleXZ, c.fScaleXZ, 1e-5f);
    EXPECT_EQ(Mesh(kChargeInnerMesh)->m_aTextureIndex[0], c.nTexture);
    // The flag is read when drawing, so it hides a charge that already exists. It's put back
    // before the next frame.
    g_bReducedEffects = 1;
    ClearDraws();
    p->Draw();
    EXPECT_TRUE(Draws().empty()) << "reduced effects hide the rings";
    g_bReducedEffects = 0;
    SetClock(11001);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectCharge>().size(), c.bAliveAfterPeriod ? 1u : 0u);
    // p may be read only while the node is still in the group; for the other kinds the charge has
    // ended by now.
    if (c.bAliveAfterPeriod) {
        EXPECT_EQ(p->m_nStartTime, 11001u) << "kind 2 loops from now";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChargeKind,
                         testing::Values(ChargeKindCase{"Kind0", 0, 57, 0.8f * 1.8f, 0.0f, false},
                                         ChargeKindCase{"Kind1Climbs", 1, 99, 0.8f * 1.8f, 0.5f, false},
                                         ChargeKindCase{"Kind2Loops", 2, 99, 0.8f * 1.8f, 0.0f, true},
                                         ChargeKindCase{"Kind3Lifts", 3, 99, 1.4f * 1.8f, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The roll of 5 puts the start 1500 ms ahead of now, and 7 becomes the seed. Updating before that
// start gives a progress above 1, not a negative one, so the cycle counts as over and a new one
// begins at 10000.
TEST_F(SmallEffectTest, AChargeOfKindTwoStartingAheadCountsAsAFinishedCycle) {
    Script({5, 7});
    SetClock(10000);
    KXEffectCharge charge(nullptr, 2, 0xFFFFFFFF);
    EXPECT_EQ(charge.m_nStartTime, 10000u + 1500u);
    EXPECT_EQ(charge.m_nSeed, 7);
    charge.FrameUpdate(10000);
    EXPECT_GT(charge.m_fProgress, 1.0f);
    EXPECT_EQ(charge.m_nStartTime, 10000u);
}

// ---- Start ----

struct StartKindCase {
    const char* szName;
    int32_t nKind;
    bool bMountedOwner;
    int32_t nTexture;
    float fScaleXZ, fScaleY; // after the update at 1500 ms
    uint32_t dwGrey;
    bool bAliveAt3001;
};

// Runs each kind to 1500 ms, checks the shared mesh after the update and again after Draw, then
// looks past 3000 ms to see whether the glow has ended.
class StartKind : public SmallEffectTest, public testing::WithParamInterface<StartKindCase> {};

TEST_P(StartKind, ScalesColoursAndTexturesByKind) {
    const StartKindCase& c = GetParam();
    m_human.m_nType = 3;
    m_human.m_bMounted = c.bMountedOwner ? 1 : 0;
    m_human.m_afPosition[0] = 4.0f;
    SetClock(10000);
    // Only the mounted case passes an owner. That glow moves to the owner's x of 4, while the
    // others stay at the x of 1 they were given.
    auto* p = new KXEffectStart(1.0f, 2.0f, 3.0f, c.nKind, c.bMountedOwner ? &m_human : nullptr);
    Effects()->AddChild(p);
    // A life time of 0 means kind 4 doesn't end by itself, which is why its rows expect it to be
    // alive at 3001 ms.
    EXPECT_EQ(p->m_nLifeTime, c.nKind == 4 ? 0u : 3000u);
    const std::vector<KXEffectBillBoard2*> vRings = EffectsOf<KXEffectBillBoard2>();
    ASSERT_EQ(vRings.size(), c.nKind == 0 ? 1u : 0u);
    if (c.nKind == 0) {
        EXPECT_EQ(vRings[0]->m_nTexture, 1);
        EXPECT_EQ(vRings[0]->m_nLifeTime, 2000);
        EXPECT_NEAR(vRings[0]->m_vPosition.y, 2.05f, 1e-6f);
    }
    SetClock(11500);
    RunFrame();
    KXMesh* pMesh = Mesh(kStartEffectMesh);
    ASSERT_NE(pMesh, nullptr);
    // The scales must be read before Draw, which sets the height scale to 1 and would hide values
    // such as kind 1's 0.55.
    EXPECT_NEAR(pMesh->m_fScaleXZ, c.fScaleXZ, 1e-4f);
    EXPECT_NEAR(pMesh->m_fScaleY, c.fScaleY, 1e-4f);
    EXPECT_EQ(FirstColor(pMesh), c.dwGrey);
    EXPECT_FLOAT_EQ(p->m_vPosition.x, c.bMountedOwner ? 4.0f : 1.0f);
    ClearDraws();
    p->Draw();
    EXPECT_FALSE(Draws().empty());
    EXPECT_EQ(pMesh->m_aTextureIndex[0], c.nTexture);
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 1.0f) << "drawn at full height";
    SetClock(13001);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectStart>().size(), c.bAliveAt3001 ? 1u : 0u);
}

// At 1500 ms: progress 0.5 and f = 1, or for kind 4 progress 0.75 and f = sin(0.75 pi).
constexpr float kF4 = 0.70710678f;
// For kind 4 the scale is 0.7071 * 0.3 + 0.7 = 0.912, or 0.7071 * 0.69 + 0.7 = 1.188 when the
// owner is mounted. Its grey is 255 * 0.7071 = 180, which is 0xB4 in each colour part.
INSTANTIATE_TEST_SUITE_P(
    Table, StartKind,
    testing::Values(StartKindCase{"Kind0", 0, false, 51, 1.0f, 1.0f, 0x00FFFFFF, false},
                    StartKindCase{"Kind1", 1, false, 52, 0.55f, 0.55f, 0x00FFFFFF, false},
                    StartKindCase{"Kind2", 2, false, 54, 1.0f, 1.0f, 0x00FFFFFF, false},
                    StartKindCase{"Kind3", 3, false, 20, 1.0f, 1.0f, 0x00FFFFFF, false},
                    StartKindCase{"Kind4", 4, false, 51, kF4 * 0.3f + 0.7f, kF4 * 0.3f + 0.7f, 0x00B4B4B4, true},
                    StartKindCase{"Kind4Mounted", 4, true, 51, kF4 * 0.69f + 0.7f, kF4 * 0.69f + 0.7f, 0x00B4B4B4,
                                  true},
                    StartKindCase{"Kind5", 5, false, 152, 0.8f, 1.4f, 0x00FFFFFF, false},
                    StartKindCase{"Kind7", 7, false, 58, 1.0f, 1.0f, 0x00FFFFFF, false}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SmallEffectTest, StartGlowsDrawNothingEarlyOrUnderReducedEffects) {
    SetClock(10000);
    auto* p = new KXEffectStart(1.0f, 2.0f, 3.0f, 1, nullptr);
    Effects()->AddChild(p);
    SetClock(10100); // progress 0.033
    RunFrame();
    ClearDraws();
    p->Draw();
    EXPECT_TRUE(Draws().empty());
    // Moves progress on to 0.333 before setting the flag, so the second empty draw isn't just a
    // repeat of the early case at 0.033.
    SetClock(11000);
    RunFrame();
    g_bReducedEffects = 1;
    ClearDraws();
    p->Draw();
    EXPECT_TRUE(Draws().empty());
}

// ---- Firework ----

class CountingNode : public TreeNode {
public:
    // Counts the calls it receives and draws nothing itself, so it shows whether the tree walks
    // reach a node without adding to the recorded draws.
    CountingNode() : TreeNode(0) {}
    int FrameUpdate(uint32_t) override {
        ++m_nUpdates;
        return 1;
    }
    int Draw() override {
        ++m_nDraws;
        return 1;
    }
    int m_nUpdates = 0;
    int m_nDraws = 0;
};

TEST_F(SmallEffectTest, TheFireworkShowsNothingHidesItsChildrenAndStays) {
    const float afAt[3] = {1.0f, 2.0f, 3.0f};
    auto* pFirework = new KXEffectFireWork(afAt, 7);
    Effects()->AddChild(pFirework);
    auto* pChild = new CountingNode;
    // One counter goes below the firework and one beside it. The first must stay at zero, and the
    // second shows that frames really ran and that the firework doesn't stop the walk for its
    // siblings.
    pFirework->AddChild(pChild);
    auto* pSibling = new CountingNode;
    Effects()->AddChild(pSibling);
    ClearDraws();
    // The last time is a full minute, so a firework that ended by a timer within that span would
    // be missing from the count at the end. RunFrame(true) draws as well as updates, giving the
    // sibling three of each.
    for (uint32_t t : {1000u, 6000u, 60000u}) {
        SetClock(t);
        RunFrame(true);
    }
    EXPECT_EQ(pChild->m_nUpdates, 0);
    EXPECT_EQ(pChild->m_nDraws, 0);
    EXPECT_EQ(pSibling->m_nUpdates, 3) << "the walks go on past it";
    EXPECT_EQ(pSibling->m_nDraws, 3);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(EffectsOf<KXEffectFireWork>().size(), 1u) << "it stays until the scene ends";
}

} // namespace
} // namespace qeltest
