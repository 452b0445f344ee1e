// The text-defined effect node: its clock in the definition's time base, the loop, the show delay, the
// camera shake, removal, reduced effects, the draw calls and the extent.
#include <algorithm>
#include <cmath>

#include "effects/fx3d_fixture.h"

namespace {

using namespace qeltest;

// Runs effect nodes at clock values set by hand and reads back their time, position, removal and
// draw calls. SetUp loads the definitions and stops a test if record 0 is not usable, since most
// tests play that 2000 ms record. Add puts a node into the effect group, where RunFrame updates
// it; the preview and extent tests instead keep a node on the stack and call it directly. Clock,
// camera motion and shake are shared state, so a test sets the clock before the frame that is to
// see it.
class Fx3DNodeTest : public Fx3DTest {
protected:
    void SetUp() override {
        Fx3DTest::SetUp();
        LoadFx3DDefinitions();
        ASSERT_TRUE(g_aFx3Defs[0].m_bUsable);
    }
    // A node of a record in the effect group.
    KXEffectFx3D* Add(int nRecord, uint32_t uPlayTime = 0) {
        // The node gets owner id 0, position (1, 2, 3) and scale 1. The group removes it when it
        // ends, so the tests read the returned pointer only before that frame.
        auto* p = new KXEffectFx3D(nRecord, 0, 1.0f, 2.0f, 3.0f, 1.0f, uPlayTime);
        Effects()->AddChild(p);
        return p;
    }
};

TEST_F(Fx3DNodeTest, ConstructorAndLiveCounters) {
    KXEffectFx3D a(5, 77, 1.0f, 2.0f, 3.0f, 0.5f, 0);
    EXPECT_EQ(a.m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(a.m_vPosition.y, 2.0f);
    EXPECT_EQ(g_nLiveLookFx + g_nLivePhysFx, 0);
    {
        // Records 128 and 255 count as looks and 256 as a physical effect, while record 5 above
        // counts as neither. The inner scope ends before the last checks, so they see the
        // destructors take the counts back.
        KXEffectFx3D b(128, 0, 0, 0, 0, 1.0f, 0);
        KXEffectFx3D c(255, 0, 0, 0, 0, 1.0f, 0);
        KXEffectFx3D d(256, 0, 0, 0, 0, 1.0f, 0);
        EXPECT_EQ(g_nLiveLookFx, 2);
        EXPECT_EQ(g_nLivePhysFx, 1);
    }
    EXPECT_EQ(g_nLiveLookFx, 0);
    EXPECT_EQ(g_nLivePhysFx, 0);
    KXEffectFx3D e(9999, 0, 0, 0, 0, 1.0f, 0);
    EXPECT_TRUE(e.GetDefinition().m_vLayers.empty()) << "an index outside the table reads an empty definition";
}

TEST_F(Fx3DNodeTest, PlayTimeSqueezesTheDefinition) {
    // Record 0 lasts 2000 ms; a play time of 1000 runs it at twice the clock.
    SetClock(1000);
    KXEffectFx3D* p = Add(0, 1000);
    RunFrame();
    EXPECT_EQ(p->m_dwStartTime, 1000u);
    // 250 ms after the start, times 2000 / 1000, gives 500 ms of the definition.
    SetClock(1250);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fTime, 500.0f);
    SetClock(1999);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fTime, 1998.0f);
    // 1000 ms have passed, the whole play time. The end is inclusive, so the node is already gone
    // in this frame and not one later.
    SetClock(2000);
    RunFrame();
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 0u) << "ended after its play time";
}

TEST_F(Fx3DNodeTest, ClockStartsAtTheFirstUpdate) {
    SetClock(10);
    KXEffectFx3D* p = Add(0);
    // The node was added at 10, but the wait until its first frame is not played: 6999 - 5000
    // gives 1999, the last millisecond of the record.
    SetClock(5000);
    RunFrame();
    EXPECT_EQ(p->m_dwStartTime, 5000u);
    EXPECT_FLOAT_EQ(p->m_fTime, 0.0f);
    SetClock(6999);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fTime, 1999.0f);
}

TEST_F(Fx3DNodeTest, LoopWraps) {
    SetClock(1000);
    KXEffectFx3D* p = Add(0);
    p->m_bLoop = true;
    RunFrame();
    // A looping node runs past the record's 2000 ms and wraps at 3000000 ms. Both values are below
    // 2^24, so a float holds them exactly.
    SetClock(1000 + 2999999);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fTime, 2999999.0f);
    SetClock(1000 + 3000000);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_fTime, 0.0f);
    // A looping node does not end by its duration; Finish lets the next frame remove it.
    p->Finish();
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty());
}

TEST_F(Fx3DNodeTest, ShowDelay) {
    SetClock(2000);
    KXEffectFx3D* p = Add(0);
    // Until the show time the node stays out of view with a start time of 0. Its clock then starts
    // at 2300 itself, so the delay takes nothing from the effect.
    p->m_dwShowTime = 2300;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0);
    EXPECT_EQ(p->m_dwStartTime, 0u);
    SetClock(2299);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0);
    SetClock(2300);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);
    EXPECT_EQ(p->m_dwStartTime, 2300u);
    EXPECT_FLOAT_EQ(p->m_fTime, 0.0f);
}

TEST_F(Fx3DNodeTest, PendingShakeFiresOnce) {
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_nMotionKind = 0;
    SetClock(100);
    // Two nodes share one pending shake. At 400 the first to update moves the camera and sets the
    // time to 0, which leaves nothing for the second.
    Add(0);
    Add(0);
    g_dwFx3DShakeTime = 400;
    g_nFx3DShakeLevel = 6;
    RunFrame();
    EXPECT_EQ(pCamera->m_nMotionKind, 0);
    SetClock(400);
    RunFrame();
    EXPECT_EQ(pCamera->m_nMotionKind, 6);
    EXPECT_EQ(g_dwFx3DShakeTime, 0u);
    // Cleared by hand so that a second firing would show at 500.
    pCamera->m_nMotionKind = 0;
    SetClock(500);
    RunFrame();
    EXPECT_EQ(pCamera->m_nMotionKind, 0) << "fired by the first node only";
}

TEST_F(Fx3DNodeTest, SoundsFollowTheDefinitionClock) {
    SetClock(1000);
    Add(1); // sound 5 at 100 ms of a 1200 ms definition
    RunFrame();
    // 99 ms after the start, one short of the sound's time; 1100 reaches it exactly. At 1500 the
    // node still runs, and the sound must not repeat.
    SetClock(1099);
    RunFrame();
    EXPECT_TRUE(g_vFx3DSounds.empty());
    SetClock(1100);
    RunFrame();
    ASSERT_EQ(g_vFx3DSounds.size(), 1u);
    EXPECT_EQ(g_vFx3DSounds[0].nId, 5);
    SetClock(1500);
    RunFrame();
    EXPECT_EQ(g_vFx3DSounds.size(), 1u);
}

TEST_F(Fx3DNodeTest, FollowsItsOwnerAndStaysWhenItGoes) {
    // AddHuman takes x, z and then the height, so the node's y is 1.5 and its z is 20.
    KXHuman* pOwner = AddHuman(42, 10.0f, 20.0f, 1.5f);
    auto* p = new KXEffectFx3D(0, 42, 0, 0, 0, 1.0f, 0);
    Effects()->AddChild(p);
    SetClock(100);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_vPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(p->m_vPosition.y, 1.5f);
    // With the owner gone the node keeps the last position it took over.
    delete pOwner;
    SetClock(200);
    RunFrame();
    EXPECT_FLOAT_EQ(p->m_vPosition.z, 20.0f);
}

TEST_F(Fx3DNodeTest, ReducedEffectsDrawNothingButKeepTheClock) {
    SetClock(100);
    KXEffectFx3D* p = Add(0);
    RunFrame();
    g_bReducedEffects = 1;
    Backend()->ClearLog();
    SetClock(600);
    RunFrame(true);
    EXPECT_TRUE(Backend()->Draws().empty());
    EXPECT_FLOAT_EQ(p->m_fTime, 500.0f);
    SetClock(2100);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty()) << "and its removal";
}

TEST_F(Fx3DNodeTest, DrawOneListPerSlotWithItsStates) {
    SetClock(100);
    Add(0);
    RunFrame();
    // Halfway through the record, when layers of all three slots have something to draw.
    SetClock(1100);
    RunFrame();
    Backend()->ClearLog();
    RunFrame(true);
    const auto& vDraws = Backend()->Draws();
    // Record 0: a ground disc (slot 0 + 7), a sprite (slot 0), a wall (slot 1) and particles (slot 1).
    ASSERT_EQ(vDraws.size(), 3u);
    for (const plat::NullDrawRecord& r : vDraws) {
        EXPECT_EQ(r.aRender[plat::D3DRS_DESTBLEND], uint32_t(plat::D3DBLEND_ONE));
        EXPECT_EQ(r.aRender[plat::D3DRS_ZWRITEENABLE], 0u);
        EXPECT_EQ(r.aRender[plat::D3DRS_CULLMODE], uint32_t(plat::D3DCULL_NONE));
        EXPECT_EQ(r.dwFVF, kEffectVertexFVF);
        // The size is in bytes, so this demands whole triangles.
        EXPECT_EQ(r.vVertices.size() % (3 * sizeof(EffectVertex)), 0u);
    }
    EXPECT_EQ(vDraws[0].aRender[plat::D3DRS_ZENABLE], 1u);
    EXPECT_EQ(vDraws[2].aRender[plat::D3DRS_ZENABLE], 0u) << "ground quads of a skill effect skip the depth test";
    // After the draw the device is back at depth test on, inverse source alpha and
    // counterclockwise culling, as later drawing in the frame relies on these states.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_ZENABLE], 1);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_DESTBLEND], int32_t(plat::D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_CULLMODE], int32_t(plat::D3DCULL_CCW));
}

TEST_F(Fx3DNodeTest, GroundDepthTestNodesKeepTheDepthTest) {
    SetClock(100);
    KXEffectFx3D* p = Add(0);
    p->m_bGroundDepthTest = true;
    RunFrame();
    SetClock(1100);
    RunFrame();
    Backend()->ClearLog();
    RunFrame(true);
    ASSERT_EQ(Backend()->Draws().size(), 3u);
    EXPECT_EQ(Backend()->Draws()[2].aRender[plat::D3DRS_ZENABLE], 1u);
}

TEST_F(Fx3DNodeTest, PreviewFinishesInsteadOfDying) {
    // This node is in no group, so the test calls FrameUpdate itself. At the end it sets
    // m_bFinished and leaves m_byDead at 0, so whoever holds the node decides when it goes.
    KXEffectFx3D node(0, 0, 0, 0, 0, 1.0f, 0);
    node.m_bPreview = true;
    node.m_bInView = 0;
    SetClock(100);
    node.FrameUpdate(0);
    EXPECT_EQ(node.m_bInView, 1);
    SetClock(2100);
    node.FrameUpdate(0);
    EXPECT_TRUE(node.m_bFinished);
    EXPECT_EQ(node.m_byDead, 0);
}

TEST_F(Fx3DNodeTest, SingularAttachmentSkipsTheDraw) {
    KXEffectFx3D* p = Add(0);
    p->m_bLocalSpace = true;
    // A matrix of zeros has no inverse, so a node in local space has no valid transform to draw
    // with.
    p->m_matAttach = plat::D3DXMATRIX{};
    SetClock(100);
    RunFrame();
    Backend()->ClearLog();
    SetClock(1000);
    RunFrame(true);
    EXPECT_TRUE(Backend()->Draws().empty());
}

TEST_F(Fx3DNodeTest, MeasureExtentPercentileAndAlpha70) {
    Fx3Def def;
    def.m_nDuration = 1000;
    Fx3Layer layer;
    layer.m_nKind = kFx3DDisc;
    layer.m_dwColor = 0xFFFFFFFFu;
    for (auto [k, v] : {std::pair{kFxR0, 2.0f}, {kFxFi, 0.0f}, {kFxFo, 0.0f}, {kFxY, 1.0f}}) {
        layer.SetParam(k, v);
    }
    def.m_vLayers.push_back(layer);
    // A wider, higher layer present only in the last of the 41 samples: below the 96th percentile.
    Fx3Layer wide = layer;
    wide.SetParam(kFxR0, 10.0f);
    wide.SetParam(kFxY, 5.0f);
    wide.SetParam(kFxT, 990.0f);
    wide.SetParam(kFxD, 10.0f);
    def.m_vLayers.push_back(wide);
    KXEffectFx3D node(0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    // make_shared copies def, so the later changes to def reach the node only through the second
    // SetDefinition.
    node.SetDefinition(std::make_shared<Fx3Def>(def));
    float fRadius = -1.0f;
    float fHeight = -1.0f;
    node.MeasureExtent(&fRadius, &fHeight);
    // The disc is measured to the corner of its square: sqrt(2 * 2 + 2 * 2) = 2.83. The wide layer
    // would give 14.14 and a height of 5, but one sample of 41 is 2.4 percent and lies in the cut
    // top 4.
    EXPECT_NEAR(fRadius, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(fHeight, 1.0f);
    // Measuring leaves no vertices behind in the node.
    EXPECT_EQ(node.VertexCount(), 0u);
    def.m_vLayers.resize(1);
    // Alpha 69 is just under the 70 that counts, so nothing is measured, and both outputs are
    // written as 0 instead of keeping their earlier values.
    def.m_vLayers[0].m_dwColor = 0x45FFFFFFu; // alpha 69
    node.SetDefinition(std::make_shared<Fx3Def>(def));
    node.MeasureExtent(&fRadius, &fHeight);
    EXPECT_FLOAT_EQ(fRadius, 0.0f);
    EXPECT_FLOAT_EQ(fHeight, 0.0f);
}

} // namespace
