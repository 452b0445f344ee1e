// The skill effect pattern (progress in unsigned time, the standard update, frame-rate tables, owner
// following, painting a shared mesh and its draw states) and the timed bursts: poison, speed-up and
// thunderbolt.
#include <algorithm>
#include <cstring>

#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/shade.h"
#include "effects/skill_effect.h"
#include "effects/skill_fixture.h"
#include "effects/skill_timed.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "world/kx_object.h"

namespace {

using qeltest::kSkillClockStart;
using qeltest::SkillTest;
using namespace plat;

// A standard skill with an emission every 100 ms that counts its emissions.
class CountingSkill : public KXSkillEffect {
public:
    CountingSkill() { m_dwDuration = 1000; }
    bool HasEmission() const override { return true; }
    uint32_t EmissionInterval() const override { return 100; }
    bool Emit(uint32_t) override {
        // Counted before the result is known, so m_nEmitted is the number of attempts, failed ones
        // included.
        ++m_nEmitted;
        return m_bEmitSucceeds;
    }
    int32_t m_nEmitted = 0;
    bool m_bEmitSucceeds = true;
};

TEST(SkillProgress, IsTakenInUnsignedTime) {
    EXPECT_FLOAT_EQ(SkillProgress(1500, 1000, 1000), 0.5f);
    // The clock behind the start: the difference wraps to about 2^32, far beyond the end.
    EXPECT_GT(SkillProgress(999, 1000, 1000), 4.0e6f);
    // A start near the wrap still measures the right elapsed time.
    EXPECT_FLOAT_EQ(SkillProgress(100, 0xFFFFFF9Cu, 400), 0.5f);
    // A duration of 0 must not divide zero by zero: at the start the progress is 0, and one
    // millisecond later it is already past the end.
    EXPECT_FLOAT_EQ(SkillProgress(7, 7, 0), 0.0f);
    EXPECT_GT(SkillProgress(8, 7, 0), 1.0f);
}

TEST_F(SkillTest, AClockBehindTheStartEndsTheEffect) {
    auto* pSkill = new CountingSkill();
    Effects()->AddChild(pSkill);
    // One millisecond before the start wraps to 0xFFFFFFFF elapsed, so the effect counts as long
    // over instead of waiting for its start.
    SetClock(kSkillClockStart - 1);
    EXPECT_EQ(pSkill->FrameUpdate(0), 1);
    EXPECT_TRUE(pSkill->IsDead());
    // The end is decided before the emission, so an effect that is over emits nothing more.
    EXPECT_EQ(pSkill->m_nEmitted, 0);
}

TEST_F(SkillTest, AnEffectThatIsNotVisibleNeitherAdvancesNorEnds) {
    auto* pSkill = new CountingSkill();
    Effects()->AddChild(pSkill);
    pSkill->m_bEnabled = 0;
    SetClock(kSkillClockStart + 5000);
    // An update out of view returns 0 and leaves the progress alone, although 5000 ms is far
    // beyond the duration of 1000.
    EXPECT_EQ(pSkill->FrameUpdate(0), 0);
    EXPECT_FALSE(pSkill->IsDead());
    EXPECT_EQ(pSkill->m_nEmitted, 0);
    EXPECT_FLOAT_EQ(pSkill->m_fProgress, 0.0f);
    // Time is not paused while the effect is hidden. Once visible it measures from its original
    // start and ends in the first update.
    pSkill->m_bEnabled = 1;
    EXPECT_EQ(pSkill->FrameUpdate(0), 1);
    EXPECT_TRUE(pSkill->IsDead());
}

TEST_F(SkillTest, StandardUpdateEmitsWhenMoreThanTheIntervalHasPassed) {
    // The skill lives on the stack and is not added to the group, so the test drives FrameUpdate
    // itself and can still read the object after it has died.
    CountingSkill skill;
    struct Step {
        uint32_t uAt;
        int32_t nEmitted;
    };
    // The first emission at once (the last spawn time is 0), then only after more than 100 ms.
    const Step kSteps[] = {{0, 1}, {100, 1}, {101, 2}, {150, 2}, {202, 3}, {1000, 4}};
    // The interval counts from the last emission and not from a fixed grid: after the one at 101,
    // step 150 is 49 ms later and emits nothing, while 202 is 101 ms later and does. At 1000 the
    // progress is exactly 1, which is still alive and still emits.
    for (const Step& s : kSteps) {
        SetClock(kSkillClockStart + s.uAt);
        EXPECT_EQ(skill.FrameUpdate(0), 1);
        EXPECT_EQ(skill.m_nEmitted, s.nEmitted) << s.uAt;
    }
    EXPECT_EQ(skill.m_dwLastSpawnTime, kSkillClockStart + 1000);
    SetClock(kSkillClockStart + 1001);
    skill.FrameUpdate(0);
    // Progress is now above 1, so the skill ends without a fifth emission.
    EXPECT_EQ(skill.m_nEmitted, 4);
    EXPECT_TRUE(skill.IsDead());
}

TEST_F(SkillTest, AFailedEmissionIsTriedAgainNextFrame) {
    CountingSkill skill;
    skill.m_bEmitSucceeds = false;
    SetClock(kSkillClockStart + 10);
    skill.FrameUpdate(0);
    SetClock(kSkillClockStart + 20);
    skill.FrameUpdate(0);
    // Two attempts only 10 ms apart are possible because a failed emission does not store its
    // time. The last spawn time stays 0, and the interval counts as passed in each frame.
    EXPECT_EQ(skill.m_nEmitted, 2);
    EXPECT_EQ(skill.m_dwLastSpawnTime, 0u);
}

// The second expectation is for the table whose fifth value is 25.
struct RateCase {
    float fRate;
    int32_t nExpected;
    int32_t nExpected25;
};

class FrameRates : public SkillTest, public testing::WithParamInterface<RateCase> {};

TEST_P(FrameRates, PickTheRowOfTheMeasuredRate) {
    m_pDevice->m_fFrameRate = GetParam().fRate;
    EXPECT_EQ(PickByFrameRate({6, 5, 3, 1}), GetParam().nExpected);
    // The fifth value moves the boundary between the second and third rows from its default of 20
    // to 25. The other boundaries stay.
    EXPECT_EQ(PickByFrameRate({6, 5, 3, 1, 25.0f}), GetParam().nExpected25);
}

// Rates sit on and just below each boundary, since a rate equal to a boundary belongs to the row
// above it: 9.99 gives 6 and 10 gives 5. Only from 20 up to 25 do the two tables differ.
const RateCase kRates[] = {
    {0.0f, 6, 6},  {9.99f, 6, 6}, {10.0f, 5, 5}, {19.9f, 5, 5}, {20.0f, 3, 5},
    {24.9f, 3, 5}, {25.0f, 3, 3}, {29.9f, 3, 3}, {30.0f, 1, 1}, {144.0f, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(SkillTest, FrameRates, testing::ValuesIn(kRates));

TEST_F(SkillTest, FollowsAnOwnerWithItsShadeUntilReleased) {
    // The skill keeps a plain pointer to the owner, so the owner is declared first and is
    // destroyed last.
    KXObject owner;
    owner.m_afPosition[0] = 12.0f;
    owner.m_afPosition[1] = 3.0f;
    owner.m_afPosition[2] = 7.0f;
    CountingSkill skill;
    auto* pShade = new KXShade(2, 7, 1.0f);
    Effects()->AddChild(pShade);
    // Without a link there is nothing to follow, and the call reports that by returning false.
    EXPECT_FALSE(skill.FollowOwner(pShade));
    skill.m_pLink = &owner;
    ASSERT_TRUE(skill.FollowOwner(pShade));
    EXPECT_FLOAT_EQ(skill.m_vPosition.x, 12.0f);
    EXPECT_FLOAT_EQ(skill.m_vPosition.y, 3.0f);
    EXPECT_FLOAT_EQ(skill.m_vPosition.z, 7.0f);
    EXPECT_FLOAT_EQ(pShade->m_vPosition.x, 12.0f);
    EXPECT_FLOAT_EQ(pShade->m_vPosition.z, 7.0f);
    skill.m_fProgress = 0.5f;
    skill.ReleaseOwnerAfter(0.5f);
    // Release needs a progress above the limit, so exactly 0.5 still keeps the owner.
    EXPECT_EQ(skill.m_pLink, &owner);
    skill.m_fProgress = 0.51f;
    skill.ReleaseOwnerAfter(0.5f);
    EXPECT_EQ(skill.m_pLink, nullptr);
}

// Adds to the skill fixture a recording of device calls and helpers that build a mesh and read its
// vertices back.
class SkillMeshTest : public SkillTest {
protected:
    // The device records its calls from the start.
    plat::ScopedNullRecording m_recording;

    // A mesh of n vertices of the given format and stride, every byte 0xEE.
    std::unique_ptr<KXMesh> MakeMesh(uint32_t uFVF, uint32_t uStride, uint32_t uCount) {
        auto pMesh = std::make_unique<KXMesh>();
        pMesh->m_dwFVF = uFVF;
        pMesh->m_dwVertexSize = uStride;
        pMesh->m_uVertexCount = uCount;
        EXPECT_EQ(m_pDevice->m_pDevice->CreateVertexBuffer(uStride * uCount, 0, uFVF, D3DPOOL_MANAGED,
                                                           &pMesh->m_pVertexBuffer, nullptr),
                  D3D_OK);
        void* p = nullptr;
        pMesh->m_pVertexBuffer->Lock(0, 0, &p, 0);
        // A known filler makes every byte that painting did not write recognisable afterwards.
        std::memset(p, 0xEE, uStride * uCount);
        pMesh->m_pVertexBuffer->Unlock();
        return pMesh;
    }
    static std::vector<uint8_t> Bytes(KXMesh& rMesh) {
        D3DVERTEXBUFFER_DESC desc{};
        rMesh.m_pVertexBuffer->GetDesc(&desc);
        void* p = nullptr;
        rMesh.m_pVertexBuffer->Lock(0, 0, &p, 0);
        // The bytes are copied out before Unlock, after which the locked pointer may no longer be
        // used.
        std::vector<uint8_t> v(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + desc.Size);
        rMesh.m_pVertexBuffer->Unlock();
        return v;
    }
};

TEST_F(SkillMeshTest, PaintsEveryColouredVertexAtItsStride) {
    auto pMesh = MakeMesh(0x142, 24, 5);
    ASSERT_TRUE(PaintSkillMesh(pMesh.get(), 0x11223344, 71));
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 71);
    const std::vector<uint8_t> v = Bytes(*pMesh);
    // The colour fills bytes 12 to 15 of each 24-byte vertex. Bytes 11 and 16 are its direct
    // neighbours, so a write one byte off, or a wrong stride, shows up here.
    for (size_t u = 0; u < 5; ++u) {
        uint32_t dw = 0;
        std::memcpy(&dw, &v[u * 24 + 12], 4);
        EXPECT_EQ(dw, 0x11223344u) << u;
        // The position and the texture coordinates stay.
        EXPECT_EQ(v[u * 24 + 11], 0xEE);
        EXPECT_EQ(v[u * 24 + 16], 0xEE);
    }
}

TEST_F(SkillMeshTest, LeavesAMeshOfAnotherFormatUnpaintedButSetsItsTexture) {
    // Normals after the position: byte 12 is a normal, not a colour.
    auto pMesh = MakeMesh(0x152, 32, 4);
    EXPECT_FALSE(PaintSkillMesh(pMesh.get(), 0x11223344, 9));
    // The texture is set before or regardless of the format check, so a false result means
    // unpainted and not untouched.
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 9);
    for (uint8_t by : Bytes(*pMesh)) {
        ASSERT_EQ(by, 0xEE);
    }
    // A missing mesh is a normal case: it gives false and must not be dereferenced.
    EXPECT_FALSE(PaintSkillMesh(nullptr, 0x11223344, 9));
}

TEST_F(SkillMeshTest, DrawStatesAreAdditiveAndTheRestoreLeavesTheListedStates) {
    RenderDevice* p = m_pDevice.get();
    // Fog is switched on beforehand to show that neither entering nor leaving touches it.
    p->SetRenderState(D3DRS_FOGENABLE, 1);
    EnterSkillMeshStates();
    // This points into the live cache, so the same pointer shows the states after the leave as
    // well.
    const int32_t* s = p->m_anRenderStateCache;
    EXPECT_EQ(s[D3DRS_ALPHABLENDENABLE], 1);
    EXPECT_EQ(s[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
    EXPECT_EQ(s[D3DRS_DESTBLEND], D3DBLEND_ONE);
    EXPECT_EQ(s[D3DRS_ALPHAFUNC], D3DCMP_ALWAYS);
    EXPECT_EQ(s[D3DRS_ALPHATESTENABLE], 0);
    EXPECT_EQ(s[D3DRS_ZWRITEENABLE], 0);
    EXPECT_EQ(s[D3DRS_LIGHTING], 0);
    EXPECT_EQ(s[D3DRS_CULLMODE], D3DCULL_NONE);
    EXPECT_EQ(s[D3DRS_FOGENABLE], 1);
    // Leaving keeps alpha blending enabled and changes the factors to one and inverse source
    // alpha.
    LeaveSkillMeshStates();
    EXPECT_EQ(s[D3DRS_CULLMODE], D3DCULL_CCW);
    EXPECT_EQ(s[D3DRS_LIGHTING], 1);
    EXPECT_EQ(s[D3DRS_SRCBLEND], D3DBLEND_ONE);
    EXPECT_EQ(s[D3DRS_ALPHAFUNC], D3DCMP_GREATEREQUAL);
    EXPECT_EQ(s[D3DRS_ALPHATESTENABLE], 1);
    EXPECT_EQ(s[D3DRS_ZWRITEENABLE], 1);
    EXPECT_EQ(s[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(s[D3DRS_ALPHABLENDENABLE], 1);
    EXPECT_EQ(s[D3DRS_FOGENABLE], 1);
}

TEST_F(SkillTest, WithoutAMeshManagerTheMeshCannotBeHad) {
    EXPECT_EQ(GetSkillMesh(10), nullptr);
}

// A skill that draws mesh 77 itself, as the flying and blade classes do.
class MeshSkill : public KXSkillEffect {
public:
    MeshSkill() { m_dwDuration = 500; }
    // Visibility is tested with the radius of the mesh, so the mesh is asked for here as well as
    // in Draw.
    int UpdateVisibility() override { return UpdateMeshVisibility(77); }
    int Draw() override {
        KXMesh* pMesh = GetSkillMesh(77);
        // Colour and texture are stored in the mesh and not in the skill. They have to be written
        // before each draw, as another user of the same mesh may have left its own.
        PaintSkillMesh(pMesh, 0xFF00FF00, 91);
        // With a missing mesh this reports false, and Draw carries on to its normal return.
        m_bDrew = DrawSkillMesh(pMesh, 0.0f, 0.0f, 1.5707964f, nullptr);
        return 1;
    }
    bool m_bDrew = false;
};

KXMesh* g_pLookupMesh = nullptr;
KXMesh* LookupMesh77(int32_t nMesh, int32_t, uint32_t) {
    // Any number other than 77 counts as missing, so a skill that asked for the wrong mesh would
    // draw nothing.
    return nMesh == 77 ? g_pLookupMesh : nullptr;
}

TEST_F(SkillMeshTest, AMissingMeshSkipsOnlyTheDrawingAndTheEffectEndsOnTime) {
    auto* pSkill = new MeshSkill();
    Effects()->AddChild(pSkill);
    // The last step lands on exactly 500 ms, where the progress is 1.0 and the effect is still
    // alive. It ends in the frame at 501.
    for (uint32_t t = 0; t <= 500; t += 100) {
        SetClock(kSkillClockStart + t);
        RunFrame(true);
        EXPECT_FALSE(pSkill->m_bDrew);
    }
    // Without a mesh the radius is 1.0; with one it is the mesh's own, 2.5 in the next test.
    EXPECT_FLOAT_EQ(pSkill->m_fRadius, 1.0f);
    EXPECT_FLOAT_EQ(pSkill->m_fProgress, 1.0f);
    SetClock(kSkillClockStart + 501);
    RunFrame(true);
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
}

TEST_F(SkillMeshTest, AMeshIsDrawnInTheAdditiveStatesWhichAreRestoredAfter) {
    auto pMesh = MakeMesh(0x142, 24, 3);
    pMesh->m_fRadius = 2.5f;
    g_pLookupMesh = pMesh.get();
    // The lookup has to be in place before FrameUpdate, which already asks for the mesh to get its
    // radius.
    const MeshLookup pfnOld = SetMeshLookup(LookupMesh77);
    MeshSkill skill;
    skill.m_vPosition = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(skill.FrameUpdate(0), 1);
    EXPECT_FLOAT_EQ(skill.m_fRadius, 2.5f);
    // Clearing the log after the update leaves only the calls made by Draw.
    Backend()->ClearLog();
    skill.Draw();
    // The old lookup is put back before the checks, and the global pointer is cleared because the
    // mesh it names dies with this test.
    SetMeshLookup(pfnOld);
    g_pLookupMesh = nullptr;
    EXPECT_TRUE(skill.m_bDrew);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 91);
    // The additive states come before the restore, and the restore ends on the inverse source alpha.
    const auto vCalls = Backend()->RenderStateCalls();
    auto Find = [&](uint32_t uState, uint32_t uValue) {
        // Gives the position of the first matching call, or the size of the list when there is
        // none.
        return std::find(vCalls.begin(), vCalls.end(), std::make_pair(uState, uValue)) - vCalls.begin();
    };
    EXPECT_LT(Find(D3DRS_CULLMODE, D3DCULL_NONE), Find(D3DRS_CULLMODE, D3DCULL_CCW));
    EXPECT_LT(Find(D3DRS_DESTBLEND, D3DBLEND_ONE), Find(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA));
    // An absent call would give the size itself, so this shows that the restore really set the
    // inverse source alpha.
    EXPECT_LT(Find(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), std::ptrdiff_t(vCalls.size()));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 1);
}

// ---- timed bursts ----

TEST_F(SkillTest, PoisonCloudLaysItsBubblesAndEndsAfterThreeSeconds) {
    // Each bubble draws three numbers, so a script of three puts every bubble at the same offsets
    // and size.
    qeltest::g_vScriptedRand = {3, 7, 2};
    auto* pCloud = new KXSkillPoison(10.0f, 2.0f, 20.0f, 0xFF33FF66, 10, 1, 0);
    Effects()->AddChild(pCloud);
    EXPECT_EQ(pCloud->m_dwDuration, 3000u);
    const auto vBubbles = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(vBubbles.size(), 10u);
    for (size_t i = 0; i < vBubbles.size(); ++i) {
        const KXEffectBillBoard* b = vBubbles[i];
        EXPECT_EQ(b->m_nTexture, 0);
        // Lifetimes go up by 400 ms a bubble, from 1500 to 1500 + 400 * 9 = 5100.
        EXPECT_EQ(b->m_nLifeTime, int32_t(1500 + 400 * i));
        EXPECT_EQ(b->m_nBlendMode, 1);
        EXPECT_EQ(b->m_bLiftHalfHeight, 1);
        EXPECT_EQ(b->m_nColorMode, 1);
        EXPECT_FLOAT_EQ(b->m_vGrowth.x, 0.001f);
        EXPECT_EQ(b->m_nRed, 0x33);
    }
    // Rand 3 (size 0.2 + 0.3), then 7 for z (+0.2), then 2 for x (-0.3); the script repeats.
    EXPECT_FLOAT_EQ(vBubbles[0]->m_vSize.x, 0.5f);
    EXPECT_FLOAT_EQ(vBubbles[0]->m_vPosition.z, 20.2f);
    EXPECT_FLOAT_EQ(vBubbles[0]->m_vPosition.x, 9.7f);
    EXPECT_FLOAT_EQ(vBubbles[0]->m_vPosition.y, 2.0f);
    EXPECT_EQ(vBubbles.back()->m_nLifeTime, 5100);
    EXPECT_EQ(PlayedSounds(), std::vector<int32_t>{156});
    // At exactly 3000 ms the progress is 1.0, which is not yet over; one millisecond more ends the
    // cloud.
    SetClock(kSkillClockStart + 3000);
    RunFrame();
    EXPECT_FALSE(pCloud->IsDead());
    SetClock(kSkillClockStart + 3001);
    RunFrame();
    // The cloud is gone; its last bubbles outlive it.
    EXPECT_EQ(Count<KXSkillPoison>(), 0u);
    // The bubbles are separate members of the group. At 3001 ms those from i = 4 on, with 3100 ms
    // or more, still have time left.
    EXPECT_GT(Count<KXEffectBillBoard>(), 0u);
}

TEST_F(SkillTest, PoisonUnderReducedEffectsMakesNoBubblesButSoundsAndEnds) {
    // Set before the cloud is built, so that it finds the flag when it lays its bubbles.
    g_bReducedEffects = 1;
    auto* pCloud = new KXSkillPoison(0.0f, 0.0f, 0.0f, 0xFFFF0000, 10, 1, 0);
    Effects()->AddChild(pCloud);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    EXPECT_TRUE(Played(156));
    SetClock(kSkillClockStart + 3001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillPoison>(), 0u);
}

TEST_F(SkillTest, PoisonWithoutSoundOrBubbles) {
    // After the colour come the number of bubbles and the sound switch, both 0 here.
    Effects()->AddChild(new KXSkillPoison(0.0f, 0.0f, 0.0f, 0xFFFF0000, 0, 0, 0));
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    EXPECT_TRUE(PlayedSounds().empty());
}

// The glow and ring sizes and the sound are what the kind decides; the other values checked are
// the same for both kinds.
struct SpeedUpCase {
    int32_t nKind;
    float fGlow;
    float fRing;
    int32_t nSound;
};

class SpeedUps : public SkillTest, public testing::WithParamInterface<SpeedUpCase> {};

TEST_P(SpeedUps, LayGlowRingAndShadeUnderThePoint) {
    const SpeedUpCase& c = GetParam();
    auto* pBurst = new KXSkillSpeedUp(4.0f, 2.0f, 6.0f, c.nKind);
    Effects()->AddChild(pBurst);
    EXPECT_EQ(pBurst->m_nKind, c.nKind);
    EXPECT_EQ(pBurst->m_dwDuration, 1000u);
    const auto vGlows = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vGlows.size(), 1u);
    EXPECT_EQ(vGlows[0]->m_nTexture, 8);
    EXPECT_FLOAT_EQ(vGlows[0]->m_vSize.x, c.fGlow);
    EXPECT_FLOAT_EQ(vGlows[0]->m_fGrowth, 0.003f);
    // The glow lies 0.6 and the ring 0.5 below the point's height of 2.
    EXPECT_FLOAT_EQ(vGlows[0]->m_vPosition.y, 1.4f);
    const auto vRings = Pieces<KXEffectBillBoard>();
    ASSERT_EQ(vRings.size(), 1u);
    EXPECT_EQ(vRings[0]->m_nTexture, 33);
    EXPECT_FLOAT_EQ(vRings[0]->m_vSize.y, c.fRing);
    EXPECT_EQ(vRings[0]->m_nFrameCount, 9);
    // Nine frames of 111 ms take 999 ms, which just fits the burst's 1000.
    EXPECT_EQ(vRings[0]->m_nFrameTime, 111);
    EXPECT_EQ(vRings[0]->m_nColorMode, 0);
    EXPECT_FLOAT_EQ(vRings[0]->m_vPosition.y, 1.5f);
    const auto vShades = Pieces<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    // The shade is set to last 500 ms longer than the burst that laid it.
    EXPECT_EQ(vShades[0]->m_nLifeTime, 1500u);
    EXPECT_EQ(vShades[0]->m_nRed, 0x70);
    EXPECT_EQ(vShades[0]->m_nBlendMode, 1);
    EXPECT_EQ(PlayedSounds(), std::vector<int32_t>{c.nSound});
    SetClock(kSkillClockStart + 1001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillSpeedUp>(), 0u);
}

const SpeedUpCase kSpeedUps[] = {{0, 0.01f, 1.5f, 166}, {1, 1.51f, 3.0f, 154}};
INSTANTIATE_TEST_SUITE_P(SkillTest, SpeedUps, testing::ValuesIn(kSpeedUps));

// A kind and the row of g_aThunderBoltColors it should use.
struct BoltCase {
    int32_t nKind;
    int32_t nSet;
};

class ThunderBolts : public SkillTest, public testing::WithParamInterface<BoltCase> {};

TEST_P(ThunderBolts, StrikeWithTheColourSetOfTheirKind) {
    const BoltCase& c = GetParam();
    auto* pBolt = new KXSkillThunderBolt(1.0f, 3.0f, 2.0f, c.nKind);
    Effects()->AddChild(pBolt);
    EXPECT_EQ(pBolt->m_nKind, c.nKind);
    EXPECT_EQ(pBolt->m_dwDuration, 2000u);
    // Two bolts of texture 45, then ten bubbles of the cloud.
    std::vector<KXEffectBillBoard*> vBolts;
    for (KXEffectBillBoard* b : Pieces<KXEffectBillBoard>()) {
        // The cloud's bubbles are billboards too, but have texture 0.
        if (b->m_nTexture == 45) {
            vBolts.push_back(b);
        }
    }
    ASSERT_EQ(vBolts.size(), 2u);
    const float kDepths[2] = {1.55f, 0.55f};
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(vBolts[n]->m_nLifeTime, 2000);
        EXPECT_FLOAT_EQ(vBolts[n]->m_vSize.y, 10.0f);
        EXPECT_FLOAT_EQ(vBolts[n]->m_vSize.z, kDepths[n]);
        EXPECT_FLOAT_EQ(vBolts[n]->m_vPosition.y, 2.0f);
        EXPECT_EQ(vBolts[n]->m_nFrameCount, 6);
        EXPECT_EQ(vBolts[n]->m_bLiftHalfHeight, 1);
        // The first two colours of a row belong to the two bolts in order of creation, and the
        // third to the shade.
        EXPECT_EQ(vBolts[n]->m_aVertices[0].m_dwColor, g_aThunderBoltColors[c.nSet][n]);
    }
    // The thunderbolt builds a whole poison cloud as a skill of its own, which adds its ten
    // bubbles to the two bolts and makes twelve.
    const auto vClouds = Pieces<KXSkillPoison>();
    ASSERT_EQ(vClouds.size(), 1u);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 12u);
    const auto vShades = Pieces<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 2000u);
    const uint32_t dwShade = g_aThunderBoltColors[c.nSet][2];
    // The table packs its colours as ARGB, so blue is the lowest byte and green the next.
    EXPECT_EQ(vShades[0]->m_nBlue, int32_t(dwShade & 0xFF));
    EXPECT_EQ(vShades[0]->m_nGreen, int32_t((dwShade >> 8) & 0xFF));
    EXPECT_TRUE(Played(152));
    // Sound 156 comes with the poison cloud, 152 with the bolt itself.
    EXPECT_TRUE(Played(156));
}

// Kinds 0 to 2 have their own row. Others, negative ones included, fall back to row 0 and must not
// index outside the table.
const BoltCase kBolts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}, {-1, 0}};
INSTANTIATE_TEST_SUITE_P(SkillTest, ThunderBolts, testing::ValuesIn(kBolts));

TEST_F(SkillTest, NoSoundManagerPlaysNothingAndCrashesNothing) {
    // The manager is removed before the skill is built, so both the bolt and its inner cloud meet
    // a missing one.
    m_pSounds.reset();
    Effects()->AddChild(new KXSkillThunderBolt(0.0f, 0.0f, 0.0f, 1));
    EXPECT_EQ(Count<KXSkillThunderBolt>(), 1u);
}

TEST_F(SkillTest, WithoutAnEffectGroupThePiecesAreDropped) {
    // With the scene gone there is no group to take the pieces. The skills are therefore built on
    // the stack, and the constructors must still finish, as the duration shows.
    DropScene();
    KXSkillThunderBolt bolt(0.0f, 0.0f, 0.0f, 1);
    KXSkillSpeedUp burst(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(bolt.m_dwDuration, 2000u);
}

} // namespace
