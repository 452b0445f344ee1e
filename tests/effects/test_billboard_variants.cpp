// The billboard variants: the flat ground quad's progress, size cycle, spin and culled draw; its mode 4
// under reduced effects; the beam's ends and its shrink; the screen quad's design-unit placement, growth,
// drift and a lifetime of 0.
#include <cmath>
#include <cstring>
#include <numbers>

#include "effects/effect_billboard2.h"
#include "effects/effect_fixture.h"

namespace {

using qeltest::EffectTest;
using namespace plat;

// Checks the flat quad, the beam and the screen quad, which share the billboard's pattern of
// update then draw but differ in what time does to them. Most tests set the clock, call
// FrameUpdate and read the matrix or corners; the lifetime tests call RunFrame, so that an ended
// effect also leaves the effect group. Draws are read from the backend's log. The ends differ by a
// millisecond: a screen quad is over at exactly its lifetime, a flat quad or beam only once it has
// passed.
constexpr float kPi = std::numbers::pi_v<float>;

// With no lifetime and no additive blending the progress is a fixed 0.3 whatever the clock reads.
// The growth of 0.002 is not applied either: the height stays 1.
TEST_F(EffectTest, FlatQuadWithoutLifetimeKeepsItsSize) {
    KXEffectBillBoard2 quad(93, 0, 2.0f, 1.0f, 2.0f, 0.002f, 0);
    for (uint32_t uClock : {1000u, 1250u, 9999u}) {
        SetClock(uClock);
        quad.FrameUpdate(1);
        EXPECT_FLOAT_EQ(quad.m_fProgress, 0.3f);
        // Yaw pi / 4 and the size: the first row is (cos, 0, -sin) x 2.
        EXPECT_NEAR(quad.m_matWorld._11, 2.0f * std::cos(kPi / 4.0f), 1e-5f);
        EXPECT_NEAR(quad.m_matWorld._22, 1.0f, 1e-6f);
    }
}

struct CycleCase {
    uint32_t uClock;
    uint32_t uPhaseWord;
    float fX;
    // The clock, phase and place are summed and taken modulo 1000 ms: 250 + 3 x 300 = 1150 gives
    // 0.15, and x = 2.7 counts as 2, giving 0.252.
    float fProgress;
};

TEST_F(EffectTest, AdditiveFlatQuadPulsesInSizeEverySecond) {
    const CycleCase kCycle[] = {
        {250, 0, 0.0f, 0.25f},  {750, 0, 0.0f, 0.75f},
        {1250, 0, 0.0f, 0.25f}, {250, 3, 0.0f, 0.15f}, // 300 ms per phase step
        {250, 0, 2.7f, 0.252f},                        // the truncated place joins in
    };
    for (const CycleCase& c : kCycle) {
        qeltest::g_uPhaseWord = c.uPhaseWord;
        KXEffectBillBoard2 quad(93, 0, 1.0f, 1.0f, 1.0f, 0.002f, 0);
        // Additive blending is what turns the cycle on; without it a quad with no lifetime stays
        // at progress 0.3.
        quad.m_nBlendMode = 1;
        quad.m_vPosition = Vector3{c.fX, 0.0f, 0.0f};
        SetClock(c.uClock);
        quad.FrameUpdate(1);
        EXPECT_NEAR(quad.m_fProgress, c.fProgress, 1e-6f) << c.uClock;
        // The cycle grows the quad by at most 500 ms worth of growth: at progress 0.25 the size is
        // 1 + 0.25 x 500 x 0.002 = 1.25.
        const float fSize = 1.0f + c.fProgress * 500.0f * 0.002f;
        EXPECT_NEAR(quad.m_matWorld._22, fSize, 1e-5f) << c.uClock;
    }
}

// The last argument is the time of a full turn, 2000 ms, so 500 ms gives a quarter turn. At 1001
// ms the quad is marked dead, yet the same update still sets the spin.
TEST_F(EffectTest, FlatQuadSpinsAndEndsAfterFinishingTheUpdate) {
    auto* pQuad = new KXEffectBillBoard2(93, 1000, 1.0f, 1.0f, 1.0f, 0.0f, 2000);
    Effects()->AddChild(pQuad);
    SetClock(4000);
    pQuad->FrameUpdate(1);
    SetClock(4500);
    pQuad->FrameUpdate(1);
    EXPECT_NEAR(pQuad->m_fSpin, kPi / 2.0f, 1e-5f);
    SetClock(5001);
    // Cleared so that the check below can only pass on a spin written by the final update.
    pQuad->m_fSpin = 0.0f;
    pQuad->FrameUpdate(1);
    EXPECT_TRUE(pQuad->IsDead());
    // The update still ran to its end.
    EXPECT_NEAR(pQuad->m_fSpin, (1001.0f / 2000.0f) * 2.0f * kPi, 1e-4f);
}

// A timed flat quad lives its lifetime from its first update wherever that falls on the clock, the
// clock's wrap included; a clock stepped back behind the start (a time sync) holds it at its full life.
struct FlatLifeCase {
    const char* szName;
    uint32_t uStart;
};

class FlatQuadLife : public EffectTest, public testing::WithParamInterface<FlatLifeCase> {
protected:
    static constexpr int32_t kLife = 3000;
    // Size added per millisecond of life: 1 + 1500 x 0.001 = 2.5 at half life, 4 at full.
    static constexpr float kGrowth = 0.001f;
    // The quad's size along y: the world matrix's second row (no pitch or roll).
    static float SizeY(const KXEffectBillBoard2& r) { return r.m_matWorld._22; }
};

// RunFrame lets the group drop the quad when it ends, so the test asks the group for its first
// child and reads the quad only after that check has found it there.
TEST_P(FlatQuadLife, LivesItsLifetimeAcrossTheClocksWrap) {
    const uint32_t uStart = GetParam().uStart;
    auto* pQuad = new KXEffectBillBoard2(93, kLife, 1.0f, 1.0f, 1.0f, kGrowth, 0);
    Effects()->AddChild(pQuad);
    SetClock(uStart);
    RunFrame();
    SetClock(uStart + 1500u);
    RunFrame();
    ASSERT_EQ(Effects()->GetFirstChild(), pQuad);
    EXPECT_FLOAT_EQ(pQuad->m_fProgress, 0.5f);
    EXPECT_NEAR(SizeY(*pQuad), 1.0f + 1500.0f * kGrowth, 1e-4f);
    SetClock(uStart + uint32_t(kLife));
    RunFrame();
    ASSERT_EQ(Effects()->GetFirstChild(), pQuad) << "alive at exactly its lifetime";
    SetClock(uStart + uint32_t(kLife) + 1u);
    RunFrame();
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr) << "ended once its lifetime has passed";
}

// The step back is 85 ms, which as an unsigned difference would be 4294967211 ms and a huge size.
// Instead the quad counts as fully aged, progress 1 and size 4, but is not ended.
TEST_P(FlatQuadLife, AClockSteppedBackBehindTheStartHoldsTheQuadAtItsFullLife) {
    const uint32_t uStart = GetParam().uStart;
    auto* pQuad = new KXEffectBillBoard2(93, kLife, 1.0f, 1.0f, 1.0f, kGrowth, 0);
    Effects()->AddChild(pQuad);
    SetClock(uStart);
    RunFrame();
    SetClock(uStart - 85u);
    RunFrame();
    ASSERT_EQ(Effects()->GetFirstChild(), pQuad);
    EXPECT_FLOAT_EQ(pQuad->m_fProgress, 1.0f);
    EXPECT_NEAR(SizeY(*pQuad), 1.0f + float(kLife) * kGrowth, 1e-4f) << "no size from a wrapped difference";
    // The start was not moved by the step back, so the quad still ends at its first start plus
    // 3001 ms.
    SetClock(uStart + uint32_t(kLife) + 1u);
    RunFrame();
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FlatQuadLife,
                         testing::Values(FlatLifeCase{"NearTheWrap", 0xFFFFFC18u},
                                         FlatLifeCase{"Across2To31", 0x7FFFFA00u}, FlatLifeCase{"At2To31", 0x80000000u},
                                         FlatLifeCase{"Early", 1000u}),
                         [](const testing::TestParamInfo<FlatLifeCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

struct FlatDrawCase {
    const char* szName;
    int32_t nColorMode;
    int32_t bReduced;
    int32_t nBlendMode;
    // Whether a draw call is recorded; Draw itself answers 1 in every case.
    bool bDrawn;
};

const FlatDrawCase kFlatDraws[] = {
    {"mode3", 3, 0, 0, true},
    {"mode3_reduced", 3, 1, 0, false},
    {"mode4_reduced", 4, 1, 0, true},
    {"additive_mode4", 4, 0, 1, true},
};

class FlatDrawTest : public EffectTest, public testing::WithParamInterface<FlatDrawCase> {};

// Reduced effects drop colour mode 3 but keep mode 4. The flag is set after the update, so it is
// Draw that obeys it.
TEST_P(FlatDrawTest, OneSidedQuad) {
    const FlatDrawCase& c = GetParam();
    KXEffectBillBoard2 quad(93, 0, 1.0f, 1.0f, 1.0f, 0.0f, 0);
    quad.m_nColorMode = c.nColorMode;
    quad.m_nBlendMode = c.nBlendMode;
    SetClock(1000);
    quad.FrameUpdate(1);
    g_bReducedEffects = c.bReduced;
    Backend()->ClearLog();
    EXPECT_EQ(quad.Draw(), 1);
    ASSERT_EQ(Backend()->Draws().size(), c.bDrawn ? 1u : 0u);
    if (!c.bDrawn) {
        return;
    }
    const NullDrawRecord& r = Backend()->Draws().back();
    // Clockwise faces are culled, so the quad shows from one side only, where the plain billboard
    // draws with no culling. The default is put back afterwards.
    EXPECT_EQ(r.aRender[D3DRS_CULLMODE], uint32_t(D3DCULL_CW));
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(c.nBlendMode == 1 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA));
    if (c.nBlendMode == 0) {
        EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_MODULATE));
    }
    EXPECT_EQ(r.call.eType, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
}

INSTANTIATE_TEST_SUITE_P(Modes, FlatDrawTest, testing::ValuesIn(kFlatDraws),
                         [](const auto& info) { return std::string(info.param.szName); });

// The lifetime counts from clock 0, when the beam was built, not from the first update at 250.
// After the shrink start the far end moves in linearly: at 750 the remaining share is (1000 - 750)
// / (1000 - 500) = 0.5, so x = 5. At 1000 it has reached the start but the beam still lives.
TEST_F(EffectTest, BeamKeepsItsLengthUntilTheShrinkStartAndEndsAtItsStart) {
    SetClock(0);
    auto* pBeam = new KXEffectBillBoard3(0, 1, 0, 10, 1, 0, 56, 0xFFFFFFFF, 1000, 1.0f, 0.5f);
    Effects()->AddChild(pBeam);
    // The width of 1 is split about the line from start to end, which lies at height 1: corner 0
    // is at 0.5 and corner 2 at 1.5.
    EXPECT_EQ(pBeam->m_aVertices[0].m_vPosition, (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(pBeam->m_aVertices[2].m_vPosition, (Vector3{10, 1.5f, 0}));
    EXPECT_EQ(pBeam->m_aVertices2[1].m_vPosition, (Vector3{9.5f, 1, 0}));
    pBeam->SetShrinkStart(500);
    const struct {
        uint32_t uClock;
        float fEndX;
    } kSteps[] = {{250, 10.0f}, {500, 10.0f}, {750, 5.0f}, {1000, 0.0f}};
    for (const auto& s : kSteps) {
        SetClock(s.uClock);
        pBeam->FrameUpdate(1);
        EXPECT_NEAR(pBeam->m_aVertices[1].m_vPosition.x, s.fEndX, 1e-4f) << s.uClock;
        EXPECT_NEAR(pBeam->m_aVertices[1].m_vPosition.y, 0.5f, 1e-5f) << s.uClock;
        EXPECT_FALSE(pBeam->IsDead());
    }
    // The position is the first corner, not the middle of the beam's start.
    EXPECT_EQ(pBeam->m_vPosition, pBeam->m_aVertices[0].m_vPosition);
    SetClock(1001);
    pBeam->FrameUpdate(1);
    EXPECT_TRUE(pBeam->IsDead());
    EXPECT_EQ(pBeam->m_bInView, 0);
}

TEST_F(EffectTest, BeamDrawsBothQuadsButNotUnderReducedEffects) {
    KXEffectBillBoard3 beam(0, 1, 0, 10, 1, 0, 56, 0x80FFFFFF, 0, 1.0f, 0.5f);
    beam.m_bFade = 1;
    SetClock(250);
    // Alpha 0x80 is 128, and 128 x 0.7071 = 90.5 is cut to 90.
    beam.FrameUpdate(1);
    // Endless: progress is the clock's second, so the fade reads sin(0.25 pi).
    EXPECT_EQ(beam.m_aVertices[0].m_dwColor >> 24, 90u);
    Backend()->ClearLog();
    EXPECT_EQ(beam.Draw(), 1);
    ASSERT_EQ(Backend()->Draws().size(), 2u);
    D3DXMATRIX matIdentity;
    D3DXMatrixIdentity(&matIdentity);
    // The beam's corners are already in world space, so it must be drawn with the identity; a
    // transform left by an earlier effect would move it.
    EXPECT_EQ(std::memcmp(&Backend()->Draws()[0].matWorld, &matIdentity, sizeof(D3DMATRIX)), 0);
    g_bReducedEffects = 1;
    Backend()->ClearLog();
    EXPECT_EQ(beam.Draw(), 1);
    EXPECT_EQ(Backend()->Draws().size(), 0u);
}

// The UI scale is global, so it is saved and put back around each test; otherwise 1.25 would carry
// over into the tests that follow.
class ScreenQuadTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_fOldX = g_fUIScaleX;
        m_fOldY = g_fUIScaleY;
        // A render size of 1280 x 960 over the 1024 x 768 design.
        g_fUIScaleX = 1.25f;
        g_fUIScaleY = 1.25f;
    }
    void TearDown() override {
        g_fUIScaleX = m_fOldX;
        g_fUIScaleY = m_fOldY;
        EffectTest::TearDown();
    }
    float m_fOldX = 1.0f;
    float m_fOldY = 1.0f;
};

// The constructor takes half extents, and everything given in design units is multiplied by 1.25:
// 512 becomes 640, and a drift of 8 becomes 10. Position and size are in pixels by the time the
// corners are built.
TEST_F(ScreenQuadTest, PlacedInDesignUnitsGrowingAndDrifting) {
    KXEffectBillBoard4 quad(56, 1000, 10.0f, 8.0f, 1.0f, 1, 80);
    quad.SetScreenPosition(512, 384);
    EXPECT_EQ(quad.m_ptScreen[0], 640);
    EXPECT_EQ(quad.m_ptScreen[1], 480);
    quad.SetDrift(8.0f, -4.0f);
    SetClock(2000);
    // Fixes the start at 2000, so the update at 2500 is at progress 0.5.
    quad.FrameUpdate(1);
    SetClock(2500);
    quad.FrameUpdate(1);
    // Half extents 12.5 x 10 pixels at full growth, half of it at progress 0.5; drift (10, -5) x 0.5.
    EXPECT_NEAR(quad.m_aVertices[0].x, 640.0f - 6.25f + 5.0f, 1e-4f);
    EXPECT_NEAR(quad.m_aVertices[1].x, 640.0f + 6.25f + 5.0f, 1e-4f);
    EXPECT_NEAR(quad.m_aVertices[0].y, 480.0f - 5.0f - 2.5f, 1e-4f);
    EXPECT_NEAR(quad.m_aVertices[2].y, 480.0f + 5.0f - 2.5f, 1e-4f);
    EXPECT_EQ(quad.m_aVertices[3].z, 0.01f);
    EXPECT_EQ(quad.m_aVertices[3].rhw, 1.0f);
    Backend()->ClearLog();
    EXPECT_EQ(quad.Draw(), 1);
    ASSERT_EQ(Backend()->Draws().size(), 1u);
    // Already transformed positions with a colour and one coordinate pair: 0x004 + 0x040 + 0x100,
    // and 16 + 4 + 8 = 28 bytes a vertex.
    EXPECT_EQ(Backend()->Draws().back().dwFVF, 0x144u);
    EXPECT_EQ(Backend()->Draws().back().call.uUpStride, 28u);
    SetClock(3000);
    quad.FrameUpdate(1);
    EXPECT_TRUE(quad.IsDead());
}

// At exactly 3000 ms the group has already dropped the quad, where a flat quad would live one
// millisecond more. The starts again lie before the 32-bit wrap, below 2^31 and on it.
TEST_F(ScreenQuadTest, ATimedScreenQuadLivesItsWholeLifetimeAcrossTheClocksWrap) {
    for (uint32_t uStart : {0xFFFFFC18u, 0x7FFFFA00u, 0x80000000u}) {
        auto* pQuad = new KXEffectBillBoard4(56, 3000, 10.0f, 8.0f, 1.0f, 1, 80);
        Effects()->AddChild(pQuad);
        SetClock(uStart);
        RunFrame();
        SetClock(uStart + 1500u);
        RunFrame();
        ASSERT_EQ(Effects()->GetFirstChild(), pQuad) << uStart;
        EXPECT_FLOAT_EQ(pQuad->m_fProgress, 0.5f) << uStart;
        SetClock(uStart + 3000u);
        RunFrame();
        EXPECT_EQ(Effects()->GetFirstChild(), nullptr) << uStart;
    }
}

// Size follows progress, and with no lifetime progress stays 0, so all four corners meet at the
// centre, 100 x 1.25 = 125, and cover no area. The quad does not end by itself either.
TEST_F(ScreenQuadTest, LifetimeZeroKeepsProgressZeroAndDrawsNothingVisible) {
    KXEffectBillBoard4 quad(56, 0, 10.0f, 8.0f, 1.0f, 1, 80);
    quad.m_nColorMode = 0;
    quad.SetScreenPosition(100, 100);
    SetClock(2000);
    quad.FrameUpdate(1);
    SetClock(9000);
    quad.FrameUpdate(1);
    EXPECT_EQ(quad.m_fProgress, 0.0f);
    for (const ScreenVertex& rVertex : quad.m_aVertices) {
        EXPECT_EQ(rVertex.x, 125.0f);
        EXPECT_EQ(rVertex.y, 125.0f);
    }
    EXPECT_FALSE(quad.IsDead());
}

} // namespace
