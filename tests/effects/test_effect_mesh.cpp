// KXEffectMesh: the kinds' scales, textures and colours by phase, the pulse, scrolling that accumulates in
// the shared mesh, the cell tests, mesh 506 and meshes 520 to 530, the screen test with fixed matrices, a
// missing mesh, a period of 0, the solid mode's material and meshes of another vertex format.
#include <cmath>
#include <cstring>
#include <numbers>

#include "effect_mesh_fixture.h"
#include "effects/effect_mesh.h"
#include "models/kx_mesh.h"

namespace {

using qeltest::MeshEffectTest;
using namespace plat;

constexpr float kPi = std::numbers::pi_v<float>;
// Four different channel values, so that a swapped or unscaled channel changes the packed word.
constexpr uint32_t kColor = 0xC0806040;

class EffectMeshTest : public MeshEffectTest {
protected:
    // The effect group takes the node into its tree, so a RunFrame that ends the effect also frees
    // it, and the returned pointer must not be read after that. The 0.25 is the starting yaw,
    // which kinds 0, 1, 4 and 5 are expected to keep.
    KXEffectMesh* Add(int32_t nMesh, int32_t nKind, uint32_t dwColor = kColor) {
        auto* p = new KXEffectMesh(nMesh, dwColor, 0.25f, nKind);
        Effects()->AddChild(p);
        return p;
    }
    // One update and one draw at the clock; the number of draws the draw made.
    size_t Frame(KXEffectMesh* p, uint32_t uClock) {
        // Update and draw are called by hand instead of through RunFrame, so no deletion round
        // runs and p stays readable afterwards. The log is cleared between the two steps, which
        // leaves just this effect's draws in the count.
        SetClock(uClock);
        p->FrameUpdate(uClock);
        ClearDraws();
        p->Draw();
        return Draws().size();
    }
};

struct KindCase {
    const char* szName;
    int32_t nKind;
    uint8_t bPulse;
    // The effect is made at clock 1000 and its period is 1000 ms, so 750 here means clock 1750 and
    // phase 0.75.
    uint32_t uPhaseMs; // of 1000
    float fScaleXZ, fScaleY, fYaw;
    int32_t nTexture; // the mesh's first picture after the draw
    uint32_t dwColor; // every vertex
};

class MeshKinds : public EffectMeshTest, public testing::WithParamInterface<KindCase> {};

// The draw writes scales, picture and colours into the mesh, so those expectations read the mesh
// after Frame has drawn once. Phase and yaw are read from the effect itself.
TEST_P(MeshKinds, PhaseGivesScalesTextureAndColour) {
    const KindCase& c = GetParam();
    SetClock(1000);
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, c.nKind);
    // The two scales differ so that an exchange of XZ and Y would show. Texture 120 is given to
    // every case, yet kinds 0, 2 and 3 must leave the mesh's own picture in place.
    p->m_fScaleX = 2.0f;
    p->m_fScaleY = 3.0f;
    p->m_nTexture = 120;
    p->m_bPulse = c.bPulse;
    ASSERT_EQ(Frame(p, 1000 + c.uPhaseMs), 1u) << Log();
    KXMesh* pMesh = Mesh(sampledata::kSampleDecorationMesh);
    EXPECT_NEAR(p->m_fPhase, float(c.uPhaseMs) / 1000.0f, 1e-6f);
    EXPECT_NEAR(pMesh->m_fScaleXZ, c.fScaleXZ, 1e-4f);
    EXPECT_NEAR(pMesh->m_fScaleY, c.fScaleY, 1e-4f);
    EXPECT_NEAR(p->m_fYaw, c.fYaw, 1e-5f);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], c.nTexture);
    for (uint32_t dw : VertexColors(pMesh)) {
        ASSERT_EQ(dw, c.dwColor) << std::hex << dw;
    }
}

// Scaled colours are cut, not rounded: with the pulse at 0.6 the channels C0 80 60 40 (192, 128,
// 96, 64) become 115.2, 76.8, 57.6 and 38.4, stored as 73 4C 39 26. Kind 4 at phase 0.1 has the
// factor 0.1 x 5 + 0.5 = 1, so its scales stay 2 and 3; at 0.2 the factor is 1.5, and at 0.6 it is
// 1.5 + sin(0.2 pi) = 2.0877852. Kinds 2 and 3 replace the starting yaw with half of pi at phase
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshKinds,
    testing::Values(KindCase{"Kind0Plain", 0, 0, 250, 2.0f, 3.0f, 0.25f, sampledata::kSampleMeshPicture, kColor},
                    // sin(2 pi 0.75) x 0.2 + 0.8 = 0.6 on every channel, alpha too
                    KindCase{"Kind0Pulse", 0, 1, 750, 2.0f, 3.0f, 0.25f, sampledata::kSampleMeshPicture, 0x734C3926},
                    KindCase{"Kind1Texture", 1, 0, 500, 2.0f, 3.0f, 0.25f, 120, kColor},
                    KindCase{"Kind2Flattens", 2, 0, 500, 2.0f, 3.0f, kPi * 0.5f, sampledata::kSampleMeshPicture,
                             kColor},
                    KindCase{"Kind3Turns", 3, 0, 500, 2.0f, 3.0f, kPi * 0.5f, sampledata::kSampleMeshPicture, kColor},
                    // below 0.2 the swell is phase x 5 + 0.5; the colour is sin(pi phase) and beats the pulse
                    KindCase{"Kind4Swell", 4, 1, 100, 2.0f, 3.0f, 0.25f, 120, 0x3B271D13},
                    KindCase{"Kind4AtOneAndAHalf", 4, 0, 200, 3.0f, 4.5f, 0.25f, 120, 0x704B3825},
                    KindCase{"Kind4SlowSwell", 4, 0, 600, 2.0f * 2.0877852f, 3.0f * 2.0877852f, 0.25f, 120, 0xB6795B3C},
                    KindCase{"Kind5Texture", 5, 0, 300, 2.0f, 3.0f, 0.25f, 120, kColor}),
    [](const testing::TestParamInfo<KindCase>& rInfo) { return std::string(rInfo.param.szName); });

// The phase is the age modulo the period: the effect is made at 1000, so 1999 gives 0.999, 2000
// gives 1000 mod 1000 = 0, and 2300 gives 0.3.
TEST_F(EffectMeshTest, PhaseWrapsEveryPeriodAndAPeriodOfZeroKeepsPhaseZero) {
    SetClock(1000);
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    const struct {
        uint32_t uClock;
        float fPhase;
    } kSteps[] = {{1999, 0.999f}, {2000, 0.0f}, {2300, 0.3f}};
    for (const auto& s : kSteps) {
        SetClock(s.uClock);
        p->FrameUpdate(s.uClock);
        EXPECT_NEAR(p->m_fPhase, s.fPhase, 1e-6f) << s.uClock;
    }
    // A modulo by this period would be undefined, so the update has to treat 0 as a case of its
    // own. At 2700 the old period would give 0.7 and a phase left alone would still be 0.3, so the
    // expected 0 rules out both.
    p->m_nPeriod = 0;
    SetClock(2700);
    EXPECT_EQ(p->FrameUpdate(2700), 1);
    EXPECT_EQ(p->m_fPhase, 0.0f);
}

TEST_F(EffectMeshTest, ScrollingAccumulatesInTheSharedMesh) {
    KXMesh* pMesh = Mesh(sampledata::kSampleDecorationMesh);
    // Reads the two floats at byte 16 of the first vertex. The result goes through a pointer
    // because ASSERT_EQ may only stand in a function that returns void.
    auto FirstUv = [&](float* pUv) {
        void* pData = nullptr;
        ASSERT_EQ(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0), D3D_OK);
        std::memcpy(pUv, static_cast<uint8_t*>(pData) + 16, 8);
        pMesh->m_pVertexBuffer->Unlock();
    };
    float uv0[2], uv[2];
    // The scroll is written into the vertices that all users of this mesh share, so the checks
    // compare with the coordinates found here and not with fixed values.
    FirstUv(uv0);
    SetClock(1000);
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    p->m_nScrollMode = 1;
    Frame(p, 1500); // phase 0.5: u + 0.0005
    // The clock stands still, so a scroll worked out from the time alone would stay at 0.0005. The
    // expected 0.001 shows that each draw adds its step to what the buffer already holds.
    Frame(p, 1500);
    FirstUv(uv);
    EXPECT_NEAR(uv[0] - uv0[0], 0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(uv[1], uv0[1]);
    p->m_nScrollMode = 2;
    Frame(p, 1550); // (1550 mod 100) / 100 x 0.1 = 0.05 on v
    Frame(p, 1550);
    FirstUv(uv);
    EXPECT_NEAR(uv[1] - uv0[1], 0.1f, 1e-6f);
}

// The update accepts the key in slots 0 to 3 and the draw in slots 0 to 8, so slots 3 and 4 stand
// on either side of the update's limit, and slot 8 is the far end of the draw's range.
TEST_F(EffectMeshTest, CellKeyUpdatesOnTheFirstFourAndDrawsOnAllNine) {
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    p->m_nId = 0x50005;
    const struct {
        int nSlot; // where the key stands among the active cells, -1 none
        int nUpdate, nDraw;
        size_t uDraws;
    } kCases[] = {{-1, 0, 0, 0}, {0, 1, 1, 1}, {3, 1, 1, 1}, {4, 0, 1, 1}, {8, 0, 1, 1}};
    for (const auto& c : kCases) {
        // The active keys are global and the previous case left its key behind, so all of them are
        // reset before one slot is filled.
        for (int32_t& rKey : g_aActiveCellKeys) {
            rKey = -1;
        }
        if (c.nSlot >= 0) {
            g_aActiveCellKeys[c.nSlot] = p->m_nId;
        }
        // The view from the last update that passed stays (the draw uses it).
        p->m_bInView = 1;
        EXPECT_EQ(p->FrameUpdate(0), c.nUpdate) << c.nSlot;
        ClearDraws();
        EXPECT_EQ(p->Draw(), c.nDraw) << c.nSlot;
        EXPECT_EQ(Draws().size(), c.uDraws) << c.nSlot;
    }
}

TEST_F(EffectMeshTest, Mesh506PassesTheCellTestInTheCharacterSelectSceneOnly) {
    for (int32_t nScene : {kSceneKindSelectChar, kSceneKindField}) {
        UseScene(nScene);
        KXEffectMesh* p = Add(506, 0);
        // This key is put in no active slot, so the cell test would refuse the effect in both
        // scenes. The answer 1 in the character select scene can therefore only come from the
        // exception for mesh 506.
        p->m_nId = 0x70007;
        const int nExpected = nScene == kSceneKindSelectChar ? 1 : 0;
        EXPECT_EQ(p->FrameUpdate(0), nExpected) << nScene;
        EXPECT_EQ(p->Draw(), nExpected) << nScene;
    }
}

TEST_F(EffectMeshTest, Meshes520To530AreNeverDrawn) {
    UseScene(kSceneKindSelectServer); // always in view
    const struct {
        int32_t nMesh;
        // The answer of Draw, not the number of draws: 519 and 531 answer 1 but record no draw
        // either, so the answer alone marks the two ends of the closed range 520 to 530.
        int nDraw;
    } kCases[] = {{519, 1}, {520, 0}, {525, 0}, {530, 0}, {531, 1}};
    for (const auto& c : kCases) {
        KXEffectMesh* p = Add(c.nMesh, 0);
        p->FrameUpdate(0);
        ClearDraws();
        EXPECT_EQ(p->Draw(), c.nDraw) << c.nMesh;
        EXPECT_TRUE(Draws().empty()) << c.nMesh;
    }
}

// The lifetime is checked even for an effect that is out of view. Made at 1000 with 500 ms to
// live, it has used exactly 500 at clock 1500 and stays; at 1501 it has used more and goes.
TEST_F(EffectMeshTest, AMissingMeshIsNeverDrawnKeepsItsRadiusAndStillEnds) {
    SetClock(1000);
    KXEffectMesh* p = Add(77, 0); // no file has that number
    p->m_nLifeTime = 500;
    EXPECT_EQ(Frame(p, 1200), 0u);
    EXPECT_EQ(p->m_fRadius, 1.0f);
    EXPECT_EQ(p->m_bInView, 0);
    SetClock(1500);
    // RunFrame is used here because the deletion round is wanted. The effects are then counted by
    // type, since p may no longer be read once the effect has ended.
    RunFrame();
    ASSERT_EQ(EffectsOf<KXEffectMesh>().size(), 1u) << "500 ms have passed, not more";
    SetClock(1501);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectMesh>().empty());
}

TEST_F(EffectMeshTest, SolidModeSetsTheColourAsMaterialAndLeavesTheVerticesAlone) {
    KXMesh* pMesh = Mesh(sampledata::kSampleDecorationMesh);
    const uint32_t dwBefore = FirstColor(pMesh);
    // As fractions of 255, FF is 1, 33 (51) is 0.2, 00 is 0 and the alpha 80 is 128 / 255. All
    // four material colours must carry these values.
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0, 0x80FF3300);
    p->m_nBlendMode = 3;
    ASSERT_EQ(Frame(p, 0), 1u);
    const D3DMATERIAL9& m = Draws()[0].material;
    for (const D3DCOLORVALUE& c : {m.Diffuse, m.Ambient, m.Specular, m.Emissive}) {
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_FLOAT_EQ(c.g, 0.2f);
        EXPECT_FLOAT_EQ(c.b, 0.0f);
        EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    }
    EXPECT_EQ(Draws()[0].aRender[D3DRS_CULLMODE], DWORD(D3DCULL_CCW));
    EXPECT_EQ(Draws()[0].aStage[0][D3DTSS_COLOROP], DWORD(D3DTOP_SELECTARG1));
    // The mesh is shared, so a colour painted into it here would also reach other effects that use
    // it.
    EXPECT_EQ(FirstColor(pMesh), dwBefore);
}

TEST_F(EffectMeshTest, AdditiveDrawStatesAndTheirRestore) {
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    ASSERT_EQ(Frame(p, 0), 1u);
    const NullDrawRecord& d = Draws()[0];
    EXPECT_EQ(d.aRender[D3DRS_DESTBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(d.aRender[D3DRS_CULLMODE], DWORD(D3DCULL_NONE));
    EXPECT_EQ(d.aRender[D3DRS_ZWRITEENABLE], 0u);
    EXPECT_EQ(d.aRender[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(d.aStage[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(d.aStage[0][D3DTSS_ALPHAOP], DWORD(D3DTOP_SELECTARG1));
    // The world is rotation, then scale, then the position.
    EXPECT_FLOAT_EQ(d.matWorld._41, 0.0f);
    // Render states persist on the device, so whatever is drawn next would inherit additive
    // blending, disabled depth writes and disabled culling if the effect did not put these back.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 1);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
}

TEST_F(EffectMeshTest, AMeshOfAnotherVertexFormatIsDrawnUnpainted) {
    // The rocks are of the lit format: nothing of theirs sits where the colour would go.
    KXMesh* pRock = Mesh(sampledata::kSampleRockMesh);
    ASSERT_NE(pRock->m_pVertexBuffer, nullptr) << Log();
    // Without this difference in format the byte comparison below would prove nothing, because
    // painting would then be allowed.
    ASSERT_NE(pRock->m_dwFVF, kFvfColoredMesh);
    D3DVERTEXBUFFER_DESC desc{};
    pRock->m_pVertexBuffer->GetDesc(&desc);
    auto Bytes = [&]() {
        std::vector<uint8_t> v(desc.Size);
        void* pData = nullptr;
        pRock->m_pVertexBuffer->Lock(0, 0, &pData, 0);
        std::memcpy(v.data(), pData, v.size());
        pRock->m_pVertexBuffer->Unlock();
        return v;
    };
    const std::vector<uint8_t> vBefore = Bytes();
    KXEffectMesh* p = Add(sampledata::kSampleRockMesh, 0, 0xFF123456);
    // Pulse, scroll and a new colour are all requested, so that each kind of vertex write would
    // have something to change. At clock 1234 the scroll alone would add 34 / 100 x 0.1 = 0.034 to
    // v.
    p->m_bPulse = 1;
    p->m_nScrollMode = 2;
    EXPECT_EQ(Frame(p, 1234), 1u);
    EXPECT_EQ(Bytes(), vBefore);
}

// ---- The screen test, with the eye at (0, 2, -10) looking north ----

struct ScreenCase {
    const char* szName;
    float x, y, z; // the position
    float fHalfX;  // the mesh's x bounds (its y bounds are 0.1, its z bounds 0 and 1)
    float fRadius;
    int nExpected;
};

class MeshScreenTest : public EffectMeshTest, public testing::WithParamInterface<ScreenCase> {};

// The bounds and the radius are overwritten on the loaded mesh, so the answer depends on the
// table's numbers and not on the sample file.
TEST_P(MeshScreenTest, AnswersByEyeSphereDirectionPointsAndRectangle) {
    const ScreenCase& c = GetParam();
    KXMesh* pMesh = Mesh(sampledata::kSampleDecorationMesh);
    pMesh->m_fMinX = -c.fHalfX;
    pMesh->m_fMaxX = c.fHalfX;
    pMesh->m_fMinY = -0.1f;
    pMesh->m_fMaxY = 0.1f;
    pMesh->m_fMinZ = 0.0f;
    pMesh->m_fMaxZ = 1.0f;
    pMesh->m_fRadius = c.fRadius;
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    p->m_vPosition = Vector3{c.x, c.y, c.z};
    EXPECT_EQ(p->UpdateVisibility(), c.nExpected);
    EXPECT_EQ(p->m_bInView, c.nExpected);
}

// Half a unit behind the eye still counts as seen when the sphere's radius is 1, while 2 units
// behind with radius 0.5 does not. A box 20 wide to each side is accepted at y -3 although its
// points miss the screen, but only while the effect is less than 14 to the side: 13.9 passes and
// 14.0 fails. At y -8 the width no longer helps.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshScreenTest,
    testing::Values(ScreenCase{"Ahead", 0.0f, 2.0f, 0.0f, 0.3f, 0.5f, 1},
                    ScreenCase{"InsideTheSphereBehind", 0.0f, 2.0f, -10.5f, 0.3f, 1.0f, 1},
                    ScreenCase{"Behind", 0.0f, 2.0f, -12.0f, 0.3f, 0.5f, 0},
                    ScreenCase{"BeyondTheViewDistance", 0.0f, 2.0f, 160.0f, 0.3f, 0.5f, 0},
                    // below the screen with every point off it, but the box spans it from side to side
                    ScreenCase{"StraddlesTheScreen", 0.0f, -3.0f, 0.0f, 20.0f, 0.5f, 1},
                    ScreenCase{"StraddlesWithin14", 13.9f, -3.0f, 0.0f, 20.0f, 0.5f, 1},
                    ScreenCase{"Straddles14Away", 14.0f, -3.0f, 0.0f, 20.0f, 0.5f, 0},
                    ScreenCase{"BelowEverything", 0.0f, -8.0f, 0.0f, 20.0f, 0.5f, 0},
                    ScreenCase{"OffToTheSide", -30.0f, 2.0f, 0.0f, 0.3f, 0.5f, 0}),
    [](const testing::TestParamInfo<ScreenCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(EffectMeshTest, OutsideTheFieldSceneAMeshIsAlwaysInViewAndEnabledMattersOnlyInIt) {
    KXEffectMesh* p = Add(sampledata::kSampleDecorationMesh, 0);
    p->m_vPosition = Vector3{0.0f, 2.0f, -50.0f}; // behind the eye
    p->m_bEnabled = 0;
    EXPECT_EQ(p->UpdateVisibility(), 0);
    // The same position behind the eye and the same cleared flag now give 1, so this scene applies
    // neither the screen test nor the flag. A new effect is added for the new scene.
    UseScene(kSceneKindSelectChar);
    p = Add(sampledata::kSampleDecorationMesh, 0);
    p->m_vPosition = Vector3{0.0f, 2.0f, -50.0f};
    p->m_bEnabled = 0;
    EXPECT_EQ(p->UpdateVisibility(), 1);
}

} // namespace
