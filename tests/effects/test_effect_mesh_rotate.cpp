// KXEffectMeshRotate: the backward orbit with its unsigned phase, owners, the glows and their end, the
// billboards each kind sheds, the ends of kinds 2 and 3, the reduced-effects switch, a view lost for good,
// the glowing mesh's colour factor and the lit mode's material.
#include <cmath>
#include <numbers>

#include "effect_mesh_fixture.h"
#include "effects/effect_mesh.h"
#include "models/kx_mesh.h"

namespace {

using qeltest::g_uPhaseWord;
using qeltest::g_vScriptedRand;
using qeltest::MeshEffectTest;
using namespace plat;

constexpr float kPi = std::numbers::pi_v<float>;

class MeshRotateTest : public MeshEffectTest {
protected:
    // The centre (5, 1, 7) has three different coordinates, so an exchanged axis shows in the
    // orbit. With an owner the centre stays stored but unused until the link is cleared.
    KXEffectMeshRotate* Add(int32_t nKind, TreeNode* pOwner = nullptr, int32_t bGlow = 0, int32_t bFixed = 0) {
        auto* p = new KXEffectMeshRotate(5.0f, 1.0f, 7.0f, nKind, pOwner, bGlow, bFixed);
        p->m_nMesh = sampledata::kSampleDecorationMesh;
        Effects()->AddChild(p);
        return p;
    }
};

TEST_F(MeshRotateTest, TheOrbitRunsBackwardFromAStartInTheFuture) {
    // The scripted word counts in steps of 100 ms: 3 puts the start at 10000 + 300.
    g_uPhaseWord = 3; // the start lies 300 ms ahead
    SetClock(10000);
    KXEffectMeshRotate* p = Add(0);
    ASSERT_EQ(p->m_nStartTime, 10300u);
    // The turn is (start - clock) mod 1000 / 1000 in unsigned arithmetic, so it falls as time
    // passes. At 10050 it is 250 / 1000 = 0.25. At 10304 the difference -4 wraps to 4294967292,
    // whose remainder is 292. Signed arithmetic would give -0.004 there and place the mesh
    // elsewhere on the circle.
    const struct {
        uint32_t uClock;
        float t;
    } kSteps[] = {
        {10050, 0.25f},
        {10100, 0.2f},
        {10299, 0.001f},
        // now past the start: the difference wraps, and 2^32 mod 1000 = 296
        {10300, 0.0f},
        {10304, 0.292f},
    };
    for (const auto& s : kSteps) {
        SetClock(s.uClock);
        ASSERT_EQ(p->FrameUpdate(s.uClock), 1);
        const float c = 2.0f * kPi * s.t;
        EXPECT_NEAR(p->m_vPosition.x, 5.0f + std::cos(c), 1e-4f) << s.uClock;
        EXPECT_NEAR(p->m_vPosition.z, 7.0f + std::sin(c), 1e-4f) << s.uClock;
        EXPECT_FLOAT_EQ(p->m_vPosition.y, 1.0f);
        // The yaw runs at twice the orbit's angle, so the mesh spins two full times in one orbit.
        EXPECT_NEAR(p->m_fYaw, 2.0f * c, 1e-4f) << s.uClock;
    }
}

TEST_F(MeshRotateTest, KindTwoStartsNowAndKindOneTurnsEveryTwoSeconds) {
    // A word of 7 would move the start by 700 ms. Kind 0 shows that shift (500 + 700 = 1200),
    // while kind 2 ignores it and starts at the clock.
    g_uPhaseWord = 7;
    SetClock(500);
    EXPECT_EQ(Add(2)->m_nStartTime, 500u);
    EXPECT_EQ(Add(1)->m_nPeriod, 2000u);
    EXPECT_EQ(Add(0)->m_nStartTime, 1200u);
}

TEST_F(MeshRotateTest, OwnersCarryTheOrbitAndAFixedMeshSitsOnThem) {
    KXHuman human;
    human.m_afPosition[0] = 20.0f;
    human.m_afPosition[1] = 3.0f;
    human.m_afPosition[2] = 30.0f;
    human.m_fYaw = 0.7f;
    SetClock(1000);
    KXEffectMeshRotate* pOrbit = Add(0, &human);
    KXEffectMeshRotate* pFixed = Add(1, &human, 0, 1);
    // Both starts are fixed by hand, which removes the shift from the phase word and makes the two
    // turns predictable.
    pOrbit->m_nStartTime = pFixed->m_nStartTime = 1000;
    SetClock(750); // t = 0.25 for the orbit, 0.125 for kind 1
    // The argument is 0 while the clock says 750, yet the expected positions follow the clock. A
    // quarter turn has cosine 0 and sine 1, so the orbit stands at the owner's x, 20, and one unit
    // beyond its z, at 31.
    pOrbit->FrameUpdate(0);
    pFixed->FrameUpdate(0);
    EXPECT_NEAR(pOrbit->m_vPosition.x, 20.0f, 1e-4f);
    EXPECT_NEAR(pOrbit->m_vPosition.z, 31.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pOrbit->m_vPosition.y, 4.0f) << "one unit over the owner";
    EXPECT_EQ(pFixed->m_vPosition, (Vector3{20.0f, 3.0f, 30.0f}));
    EXPECT_FLOAT_EQ(pFixed->m_fYaw, 0.7f) << "kind 1 takes the owner's yaw";
    // The owner goes: the orbit falls back to its own centre.
    pOrbit->m_pLink = nullptr;
    pOrbit->FrameUpdate(0);
    // The same quarter turn around the stored centre (5, 1, 7) gives x 5 and z 8. The height is
    // the centre's own 1, without the extra unit that is added over an owner.
    EXPECT_NEAR(pOrbit->m_vPosition.x, 5.0f, 1e-4f);
    EXPECT_NEAR(pOrbit->m_vPosition.z, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pOrbit->m_vPosition.y, 1.0f);
    // The human is a local variable and ends with this function, while the effect lives on in the
    // tree, so the link must not outlast it.
    pFixed->m_pLink = nullptr;
}

struct GlowCase {
    int32_t nKind;
    // Whether a glow is made at all. Each case asks for one, but kinds 2 and 3 must ignore the
    // request.
    bool bGlow;
    int32_t nTexture;
    int32_t nFrameCount;
    uint32_t dwColor;
    int32_t nColorMode;
    float fLift;
};

class MeshRotateGlow : public MeshRotateTest, public testing::WithParamInterface<GlowCase> {};

TEST_P(MeshRotateGlow, TheGlowTravelsWithTheMeshAndEndsWithIt) {
    const GlowCase& c = GetParam();
    KXEffectMeshRotate* p = Add(c.nKind, nullptr, 1);
    p->m_nDuration = 100000;
    if (!c.bGlow) {
        EXPECT_EQ(p->m_pBillBoard, nullptr);
        return;
    }
    KXEffectBillBoard* pGlow = p->m_pBillBoard;
    ASSERT_NE(pGlow, nullptr);
    EXPECT_EQ(pGlow->m_nTexture, c.nTexture);
    EXPECT_EQ(pGlow->m_nFrameCount, c.nFrameCount);
    EXPECT_EQ(pGlow->m_nLifeTime, 0);
    EXPECT_EQ(pGlow->m_nBlendMode, 1);
    EXPECT_EQ(pGlow->m_nColorMode, c.nColorMode);
    EXPECT_EQ(PackArgb(pGlow->m_nAlpha, pGlow->m_nRed, pGlow->m_nGreen, pGlow->m_nBlue), c.dwColor);
    // The glow is a sibling of the mesh and not its child, so it does not go when the mesh's
    // subtree goes. The mesh has to mark it dead in its destructor.
    EXPECT_EQ(pGlow->GetParent(), Effects());
    p->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pGlow->m_vPosition.x, p->m_vPosition.x);
    EXPECT_FLOAT_EQ(pGlow->m_vPosition.y, p->m_vPosition.y + c.fLift);
    delete p; // as the deletion of dead nodes does
    // The glow may still be read here because it has only been marked; the deletion round on the
    // next line frees it.
    EXPECT_TRUE(pGlow->IsDead()) << "marked dead with the mesh";
    m_pManager->DeleteDeadNodes();
    EXPECT_TRUE(EffectsOf<Tracked<KXEffectBillBoard>>().empty()) << "kind 1 also sheds billboards; the glow is gone";
}

// Where bGlow is false the rest of the row is unused, since the test returns after checking the
// pointer.
INSTANTIATE_TEST_SUITE_P(Table, MeshRotateGlow,
                         testing::Values(GlowCase{0, true, 11, 8, 0xFF440000, 0, 0.2f},
                                         GlowCase{1, true, 56, 1, 0xFF55AAFF, 2, 0.0f},
                                         GlowCase{2, false, 0, 0, 0, 0, 0.0f}, GlowCase{3, false, 0, 0, 0, 0, 0.0f}));

TEST_F(MeshRotateTest, ADeletedGlowIsNotFollowed) {
    KXEffectMeshRotate* p = Add(0, nullptr, 1);
    // The mesh does not own the memory of its glow, so the glow can go first. The stored pointer
    // must then be null, or the next update would write a position into freed memory.
    delete p->m_pBillBoard; // as a scene teardown that reaches the glow first
    p->FrameUpdate(0);
    EXPECT_EQ(p->m_pBillBoard, nullptr);
    DropScene(); // the mesh's destructor finds no glow to end
}

struct ShedCase {
    int32_t nKind;
    int32_t nRand;
    int32_t nLifeTime;
    float fX, fY; // sizes (z is x)
    float fGrowth;
    int32_t nMotion;
    float fMoveY, fMoveX;
    uint32_t dwColor;
    float fDrop; // how far the effect itself sinks
};

class MeshRotateShed : public MeshRotateTest, public testing::WithParamInterface<ShedCase> {};

// The start and the duration are set by hand because a duration of 0 would end kinds 2 and 3 on
// their first update, and a shifted start would change their progress.
TEST_P(MeshRotateShed, EachFrameShedsOneBillboardOfTheKind) {
    const ShedCase& c = GetParam();
    g_vScriptedRand = {c.nRand};
    SetClock(1000);
    KXEffectMeshRotate* p = Add(c.nKind);
    p->m_nStartTime = 1000;
    p->m_nDuration = 10000;
    SetClock(1100);
    RunFrame();
    std::vector<KXEffectBillBoard*> v = EffectsOf<KXEffectBillBoard>();
    ASSERT_EQ(v.size(), 1u);
    const KXEffectBillBoard* b = v[0];
    EXPECT_EQ(b->m_nTexture, 0);
    EXPECT_EQ(b->m_nLifeTime, c.nLifeTime);
    EXPECT_NEAR(b->m_vSize.x, c.fX, 1e-5f);
    EXPECT_NEAR(b->m_vSize.y, c.fY, 1e-5f);
    EXPECT_NEAR(b->m_vSize.z, c.fX, 1e-5f);
    EXPECT_FLOAT_EQ(b->m_vGrowth.x, c.fGrowth);
    EXPECT_EQ(b->m_nMotion, c.nMotion);
    EXPECT_FLOAT_EQ(b->m_fMoveY, c.fMoveY);
    EXPECT_FLOAT_EQ(b->m_fMoveX, c.fMoveX);
    EXPECT_EQ(b->m_nBlendMode, 1);
    EXPECT_EQ(PackArgb(b->m_nAlpha, b->m_nRed, b->m_nGreen, b->m_nBlue), c.dwColor);
    // The billboard starts from the position the effect has after this frame's movement, which
    // matters for kind 3, since it has already sunk by 0.8.
    EXPECT_EQ(b->m_vBase, p->m_vPosition);
    EXPECT_FLOAT_EQ(p->m_vPosition.y, 1.0f - c.fDrop);
    SetClock(1200);
    RunFrame();
    // The shortest life in the table is 800 ms, so the billboard shed at 1100 is still there at
    // 1200 and the count shows one more for one more frame.
    EXPECT_EQ(EffectsOf<KXEffectBillBoard>().size(), 2u);
}

// The scripted number picks the size. For kind 1 the number 13 counts as 3 steps, which gives x
// 0.17 and y 0.32. The number 27 gives 12 x 0.2 = 2.4 for kind 2 and 10 x 0.2 = 2.0 for kind 3.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshRotateShed,
    testing::Values(ShedCase{1, 13, 800, 3 * 0.05f + 0.02f, 3 * 0.1f + 0.02f, 0.0005f, 1, 0.0f, 1.0f, 0xFF6688AA, 0},
                    ShedCase{2, 27, 900, 12 * 0.2f, 12 * 0.2f, 0.0005f, 3, 2.0f, 1.0f, 0xFF6677CC, 0},
                    ShedCase{3, 27, 1500, 10 * 0.2f, 10 * 0.2f, 0.00001f, 3, 5.0f, 1.0f, 0xFFFF0000, 0.8f}));

TEST_F(MeshRotateTest, KindZeroShedsNothing) {
    Add(0);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectBillBoard>().empty());
}

// Progress of exactly 1 does not end the effect: with 400 ms from 1000 it survives clock 1400 and
// goes at 1401. The query asks for the mesh type, so billboards shed on the way do not disturb the
// count.
TEST_F(MeshRotateTest, KindsTwoAndThreeEndWhenProgressPassesOne) {
    SetClock(1000);
    KXEffectMeshRotate* p2 = Add(2);
    p2->m_nDuration = 400;
    KXEffectMeshRotate* p3 = Add(3); // duration 0: ends on its first update
    p3->m_nStartTime = 1000;
    SetClock(1001);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectMeshRotate>().size(), 1u);
    SetClock(1400);
    RunFrame();
    ASSERT_EQ(EffectsOf<KXEffectMeshRotate>().size(), 1u);
    SetClock(1401);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectMeshRotate>().empty());
}

TEST_F(MeshRotateTest, ReducedEffectsFreezeAndHideButKeepIt) {
    SetClock(1000);
    KXEffectMeshRotate* p = Add(2);
    p->m_nDuration = 10;
    // At clock 5000 the 10 ms are long over, so only the switch keeps the effect alive. Its update
    // is skipped, which also leaves the position at its initial zero and sheds nothing. Once the
    // switch is off, the very next frame ends it.
    g_bReducedEffects = 1;
    SetClock(5000);
    ClearDraws();
    RunFrame(true);
    ASSERT_EQ(EffectsOf<KXEffectMeshRotate>().size(), 1u);
    EXPECT_EQ(p->m_vPosition, Vector3{}) << "not moved";
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(EffectsOf<KXEffectBillBoard>().empty());
    g_bReducedEffects = 0;
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectMeshRotate>().empty());
}

TEST_F(MeshRotateTest, AViewLostInTheFieldSceneIsLostForGood) {
    KXEffectMeshRotate* p = Add(0);
    p->m_bEnabled = 0;
    EXPECT_EQ(p->FrameUpdate(0), 1);
    EXPECT_EQ(p->m_bInView, 0);
    p->m_bEnabled = 1;
    // The update now returns 0 before it tests the view again, so setting the enabled flag back
    // has no effect. The first call still answered 1 because the flag in m_bInView was lost during
    // that call.
    EXPECT_EQ(p->FrameUpdate(0), 0);
    EXPECT_EQ(p->m_bInView, 0);
    ClearDraws();
    EXPECT_EQ(p->Draw(), 0);
    EXPECT_TRUE(Draws().empty());
}

// For kind 0 the white is multiplied by sin(pi x scale) in all four channels: scale 0.25 gives
// 0.7071 x 255 = 180.3, cut to B4, and scale 1 gives 0. Kind 1 stays white at the same scale of
// 0.25.
TEST_F(MeshRotateTest, TheGlowingMeshIsPaintedBySineOfItsScale) {
    const struct {
        int32_t nKind;
        float fScale;
        uint32_t dwColor;
    } kCases[] = {{0, 0.5f, 0xFFFFFFFF}, {0, 0.25f, 0xB4B4B4B4}, {1, 0.25f, 0xFFFFFFFF}, {0, 1.0f, 0x00000000}};
    for (const auto& c : kCases) {
        KXEffectMeshRotate* p = Add(c.nKind);
        p->m_nBlendMode = 1;
        p->m_fScale = c.fScale;
        ClearDraws();
        ASSERT_EQ(p->Draw(), 1);
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_EQ(FirstColor(Mesh(sampledata::kSampleDecorationMesh)), c.dwColor) << c.nKind << " " << c.fScale;
        EXPECT_EQ(Draws()[0].aRender[D3DRS_DESTBLEND], DWORD(D3DBLEND_ONE));
        EXPECT_FLOAT_EQ(Mesh(sampledata::kSampleDecorationMesh)->m_fScaleXZ, c.fScale);
    }
}

TEST_F(MeshRotateTest, ThePulsingScaleFollowsTheTurn) {
    SetClock(1000);
    KXEffectMeshRotate* p = Add(0);
    p->m_nStartTime = 1000;
    p->m_bPulseScale = 1;
    SetClock(750); // t = 0.25: sin(pi / 2) x 0.1 + 0.7
    p->FrameUpdate(0);
    EXPECT_NEAR(p->m_fScale, 0.8f, 1e-5f);
}

TEST_F(MeshRotateTest, TheLitModeMixesGroundAndLightColours) {
    // Over white ground each channel comes out as 0.2 + 0.3 x light: 0.5 gives 0.35, 0.4 gives
    // 0.32 and 0.2 gives 0.26. The three light channels differ so that a mixed-up channel is
    // noticed.
    m_pDevice->m_LightColor0 = D3DCOLORVALUE{0.5f, 0.4f, 0.2f, 1.0f};
    m_pDevice->m_nFogEnable = 1;
    KXEffectMeshRotate* p = Add(0);
    p->m_nBlendMode = 0;
    ClearDraws();
    ASSERT_EQ(p->Draw(), 1);
    ASSERT_EQ(Draws().size(), 1u);
    const NullDrawRecord& d = Draws()[0];
    // No tile holds the point: the ground colour is white.
    for (const D3DCOLORVALUE& c : {d.material.Diffuse, d.material.Ambient, d.material.Emissive}) {
        EXPECT_NEAR(c.r, 0.35f, 1e-6f);
        EXPECT_NEAR(c.g, 0.32f, 1e-6f);
        EXPECT_NEAR(c.b, 0.26f, 1e-6f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
    EXPECT_FLOAT_EQ(d.material.Specular.r, 1.0f);
    EXPECT_FLOAT_EQ(d.material.Specular.a, 0.0f);
    EXPECT_EQ(d.aRender[D3DRS_LIGHTING], 1u);
    EXPECT_EQ(d.aRender[D3DRS_FOGENABLE], 1u);
    EXPECT_EQ(d.aRender[D3DRS_DESTBLEND], DWORD(D3DBLEND_INVSRCALPHA));
}

TEST_F(MeshRotateTest, AMissingMeshDrawsNothing) {
    KXEffectMeshRotate* p = Add(0);
    p->m_nMesh = 77;
    ClearDraws();
    EXPECT_EQ(p->Draw(), 0);
    // Blend mode 0 takes the lit path, so the missing mesh has to be caught there as well as in
    // the mode the effect starts with.
    p->m_nBlendMode = 0;
    EXPECT_EQ(p->Draw(), 0);
    EXPECT_TRUE(Draws().empty());
}

} // namespace
