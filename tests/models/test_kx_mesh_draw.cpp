// Drawing static meshes on the null back end: the ranges with their pictures and keep-time floors, the
// texture coordinate scrolling, the placement matrices, the bright material and the screen-point draw with
// its glow layer by kind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "models_fixture.h"
#include "platform/gfx/d3dx9_math.h"

namespace {

using namespace plat;
using qeltest::ModelTest;
using sampledata::Bytes;
using sampledata::StaticMeshSpec;

// A mesh that notes what the device held when its ranges were drawn.
class ProbeMesh : public KXMesh {
public:
    // The Render calls reach this override through the virtual call, after they have set the world
    // matrix and the material. Both are read before the ranges are drawn, because RenderBright
    // puts the old material back and the bright one could not be seen afterwards.
    int32_t DrawSubsets(int8_t nScrollMode, int32_t nPictureOffset) override {
        ++m_nDraws;
        m_nScrollMode = nScrollMode;
        m_nPictureOffset = nPictureOffset;
        ModelDeviceProbe(m_material, m_world);
        return KXMesh::DrawSubsets(nScrollMode, nPictureOffset);
    }
    static void ModelDeviceProbe(D3DMATERIAL9& rMaterial, D3DMATRIX& rWorld) {
        g_pRenderDevice->m_pDevice->GetMaterial(&rMaterial);
        g_pRenderDevice->m_pDevice->GetTransform(D3DTS_WORLD, &rWorld);
    }
    int m_nDraws = 0;
    int m_nScrollMode = -1;
    int m_nPictureOffset = -1;
    D3DMATERIAL9 m_material{};
    D3DMATRIX m_world{};
};

// The scene stays open for the whole test because draws outside one fail. A test that ends it has
// to begin it again before returning, since TearDown ends it once more.
class KXMeshDrawTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        ASSERT_EQ(Device()->BeginScene(), D3D_OK);
    }
    void TearDown() override {
        Device()->EndScene();
        ModelTest::TearDown();
    }
    void Load(KXMesh& rMesh, const StaticMeshSpec& rSpec, const char* szPath = "Mesh\\\\t.kxm") {
        const Bytes v = sampledata::BuildStaticMeshFile(rSpec);
        ASSERT_EQ(rMesh.LoadFromBytes(szPath, v.data(), v.size()), 1) << Log();
    }
    // The two texture pairs of a vertex of a widened mesh: s, t, s', t'.
    static std::array<float, 4> Pairs(const KXMesh& rMesh, uint32_t uVertex) {
        std::array<float, 4> a{};
        // The pairs start at byte 24, after 12 bytes of position and 12 of normal, and take 16.
        // This holds only for the widened 40-byte vertex; with the 24-byte format it would read
        // from the next vertex.
        std::memcpy(a.data(), rMesh.m_pVertexBuffer->Bytes().data() + size_t(uVertex) * rMesh.m_dwVertexSize + 24, 16);
        return a;
    }
    static void ExpectMatrixNear(const D3DMATRIX& a, const D3DMATRIX& b) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR((&a._11)[i], (&b._11)[i], 1e-5f) << "element " << i;
        }
    }
};

TEST_F(KXMeshDrawTest, EachRangeDrawsWithItsPictureAndTheOffset) {
    KXMesh sword;
    ASSERT_EQ(sword.Load("Mesh\\\\sword01.kxm"), 1);
    sword.m_dwKeepTime = 2000;
    EXPECT_EQ(sword.DrawSubsets(0, 1), 1);
    ASSERT_EQ(Draws().size(), 2u);
    const GfxDrawCall& rBlade = Draws()[0].call;
    EXPECT_TRUE(rBlade.bIndexed);
    EXPECT_EQ(rBlade.eType, D3DPT_TRIANGLELIST);
    EXPECT_EQ(rBlade.nBaseVertexIndex, 0);
    EXPECT_EQ(rBlade.uMinVertexIndex, 0u);
    EXPECT_EQ(rBlade.uNumVertices, 24u);
    EXPECT_EQ(rBlade.uStartIndex, 0u);
    EXPECT_EQ(rBlade.uPrimitiveCount, 12u);
    const GfxDrawCall& rGrip = Draws()[1].call;
    EXPECT_EQ(rGrip.uMinVertexIndex, 24u);
    EXPECT_EQ(rGrip.uNumVertices, 48u);
    // A range's start index is three times its first face: the grip begins after the blade's 12
    // triangles, at 12 * 3 = 36, and its 24 triangles end at index 108, the end of the buffer.
    EXPECT_EQ(rGrip.uStartIndex, 36u);
    EXPECT_EQ(rGrip.uPrimitiveCount, 24u);
    EXPECT_EQ(Draws()[0].aRender[D3DRS_FOGVERTEXMODE], uint32_t(D3DFOG_LINEAR));
    EXPECT_EQ(Draws()[0].dwFVF, 530u);
    // Pictures 100 and 101 moved on by the offset: 101 (the grip picture) and 102 (the shield's).
    EXPECT_EQ(m_pDevice->m_apTextureCache[0], g_pTextureManager->m_apModelTextures[102]);
    EXPECT_NE(g_pTextureManager->m_apModelTextures[101], nullptr);
    EXPECT_EQ(g_pTextureManager->m_aModelEntries[101].m_dwKeepTime, 10000u) << "model pictures stay 10 s at least";
    sword.m_bEffectTextures = 1;
    sword.m_dwKeepTime = 20000;
    sword.DrawSubsets(0, -100);
    EXPECT_EQ(g_pTextureManager->m_aEffectEntries[0].m_dwKeepTime, 20000u);
    sword.m_dwKeepTime = 100;
    sword.DrawSubsets(0, -100);
    // The entry takes the keep time of the latest draw, raised to the floor: the 20000 of the draw
    // before does not stay, and 100 becomes 5000.
    EXPECT_EQ(g_pTextureManager->m_aEffectEntries[0].m_dwKeepTime, 5000u) << "effect pictures stay 5 s at least";
}

TEST_F(KXMeshDrawTest, AFailedDrawStopsTheRanges) {
    KXMesh sword;
    ASSERT_EQ(sword.Load("Mesh\\\\sword01.kxm"), 1);
    Device()->EndScene(); // a draw outside a scene fails
    EXPECT_EQ(sword.DrawAttributeRanges(0), 0);
    EXPECT_EQ(sword.DrawSubsets(0, 0), 0);
    ASSERT_EQ(Device()->BeginScene(), D3D_OK);
}

struct ScrollCase {
    const char* szName;
    int8_t nMode;
    uint32_t uTime;
    float ds2, dt2; // second pair minus the first pair after the draw (NAN: first pair moved instead)
    float ds, dt;   // first pair minus its stored value
};

class KXMeshScrollTest : public KXMeshDrawTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(KXMeshScrollTest, ScrollsByTheGameClock) {
    // The phase is the rest of the clock over the period: 6000 ms leaves 2000 of 4000, or 0.5,
    // while 8000 leaves nothing and moves nothing. Mode 7 multiplies it by three, 3 * 0.5 = 1.5;
    // mode 100 has 6000 / 8000 = 0.75 and doubles it, which also gives 1.5.
    const ScrollCase& c = GetParam();
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01");
    KXMesh mesh;
    Load(mesh, spec);
    const std::array<float, 4> before = Pairs(mesh, 2); // u = 1, v = 0
    g_nGameTime = c.uTime;
    EXPECT_EQ(mesh.DrawSubsets(c.nMode, 0), 1);
    const std::array<float, 4> after = Pairs(mesh, 2);
    EXPECT_FLOAT_EQ(after[0] - before[0], c.ds);
    EXPECT_FLOAT_EQ(after[1] - before[1], c.dt);
    // In modes 7 and 100 the first pair moves by -1.5 and the difference is +1.5, so the second
    // pair stays where it was stored. In modes 1 to 5 the first pair stays and the difference is
    // the movement of the second.
    EXPECT_FLOAT_EQ(after[2] - after[0], c.ds2);
    EXPECT_FLOAT_EQ(after[3] - after[1], c.dt2);
    EXPECT_EQ(Draws().size(), 1u);
}

// At 6000 ms the phase is 0.5 of the 4000 ms period and 0.75 of mode 100's 8000 ms.
const ScrollCase kScrollCases[] = {
    {"Mode1BothOfTheSecondPair", 1, 6000, 0.5f, 0.5f, 0, 0},
    {"Mode2", 2, 6000, 0.5f, 0, 0, 0},
    {"Mode3", 3, 6000, 0, 0.5f, 0, 0},
    {"Mode4", 4, 6000, -0.5f, 0, 0, 0},
    {"Mode5", 5, 6000, 0, -0.5f, 0, 0},
    {"Mode7MovesTheFirstPairThreeTimes", 7, 6000, 1.5f, 0, -1.5f, 0},
    {"Mode100SlowerTwice", 100, 6000, 1.5f, 0, -1.5f, 0},
    {"PhaseStartsAgainEachPeriod", 1, 8000, 0, 0, 0, 0},
    {"QuarterPeriod", 2, 1000, 0.25f, 0, 0, 0},
    {"OtherModesChangeNothing", 9, 6000, 0, 0, 0, 0},
    {"ModeZeroChangesNothing", 0, 6000, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, KXMeshScrollTest, ::testing::ValuesIn(kScrollCases),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.szName; });

TEST_F(KXMeshDrawTest, ModesSixAndHundredOneStartFromTheirFirstRange) {
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01");
    sampledata::AddBox(spec, 2, 0, 0, 3, 1, 1, "sword01");
    for (int8_t nMode : {int8_t(6), int8_t(101)}) {
        // m_bFirstScrollDraw belongs to the mesh and is cleared by the first range drawn, so each
        // mode needs a fresh mesh to show that first range.
        KXMesh mesh;
        Load(mesh, spec);
        const std::array<float, 4> b0 = Pairs(mesh, 2);
        const std::array<float, 4> b1 = Pairs(mesh, 24 + 2);
        g_nGameTime = 1000; // p = 0.25
        mesh.DrawSubsets(nMode, 0);
        EXPECT_EQ(mesh.m_bFirstScrollDraw, 0);
        EXPECT_EQ(Pairs(mesh, 2), b0) << "the first range only takes t' = t";
        // A box has 24 vertices, so 24 + 2 is the same corner in the second box. Its coordinates
        // are computed from the second pair, t = t' - p and for mode 101 also s = s' + p, as the
        // flag was cleared earlier in the same draw.
        const std::array<float, 4> a1 = Pairs(mesh, 24 + 2);
        EXPECT_FLOAT_EQ(a1[1], b1[3] - 0.25f) << "the second range already scrolls";
        EXPECT_FLOAT_EQ(a1[0], nMode == 101 ? b1[2] + 0.25f : b1[0]);
        mesh.DrawSubsets(nMode, 0);
        EXPECT_FLOAT_EQ(Pairs(mesh, 2)[1], b0[3] - 0.25f);
    }
}

TEST_F(KXMeshDrawTest, Format322NeverScrolls) {
    KXMesh lantern;
    ASSERT_EQ(lantern.Load("Mesh\\\\aalantern.kxm"), 1);
    // This has to be a copy; a reference would compare the buffer with itself. The 24-byte
    // vertices have no second pair, so mode 1 must leave the bytes alone while both ranges are
    // still drawn.
    const std::vector<uint8_t> vBefore = lantern.m_pVertexBuffer->Bytes();
    g_nGameTime = 1234;
    lantern.DrawSubsets(1, 0);
    EXPECT_EQ(lantern.m_pVertexBuffer->Bytes(), vBefore);
    EXPECT_EQ(Draws().size(), 2u);
}

TEST_F(KXMeshDrawTest, PlacementMatricesMultiplyTheBaseWorldInTheirPlace) {
    ProbeMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1);
    mesh.m_fScaleXZ = 2.0f;
    mesh.m_fScaleY = 3.0f;
    // With an identity base, B * R and R * B would be equal and the place of the base in the
    // product could not be tested. Direct3D uses row vectors, so B * R * S * T applies the base
    // first and the translation last.
    D3DXMatrixRotationX(&m_pDevice->m_matWorld, 0.3f); // a base world that is not the identity
    const D3DXMATRIX B = m_pDevice->m_matWorld;
    D3DXMATRIX R, S, T;
    D3DXMatrixScaling(&S, 2, 3, 2);
    D3DXMatrixTranslation(&T, 1, 2, 3);
    // RenderAt takes a quarter turn, 1.5707964, off the pitch it is given, so the expected matrix
    // must do so too. RenderRotated below has no such correction, and its rotation comes before
    // the base instead of after it.
    D3DXMatrixRotationYawPitchRoll(&R, 0.4f, 0.5f - 1.5707964f, 0.6f);
    EXPECT_EQ(mesh.RenderAt(1, 2, 3, 0.4f, 0.5f, 0.6f, 0x102, 3), 1);
    ExpectMatrixNear(mesh.m_world, B * R * S * T);
    EXPECT_EQ(mesh.m_nScrollMode, 2) << "the low byte of the mode";
    EXPECT_EQ(mesh.m_nPictureOffset, 3);

    D3DXQUATERNION q;
    D3DXQuaternionRotationYawPitchRoll(&q, 0.2f, 0.1f, 0.0f);
    D3DXMATRIX Q;
    D3DXMatrixRotationQuaternion(&Q, &q);
    EXPECT_EQ(mesh.RenderRotated(MeshRotatedPlacement{1, 2, 3, q.x, q.y, q.z, q.w, 0x205, 0}), 1);
    ExpectMatrixNear(mesh.m_world, Q * B * S * T);
    EXPECT_EQ(mesh.m_nScrollMode, 5);
}

TEST_F(KXMeshDrawTest, TheBrightDrawUsesAWhiteMaterialAndPutsTheOldOneBack) {
    ProbeMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1);
    D3DMATERIAL9 old{};
    old.Diffuse = D3DCOLORVALUE{0.1f, 0.2f, 0.3f, 0.4f};
    old.Power = 7.0f;
    Device()->SetMaterial(&old);
    EXPECT_EQ(mesh.RenderBright(0, 0, 0, 0, 0, 0, 6.9f, 0), 1);
    EXPECT_EQ(mesh.m_nScrollMode, 6) << "the float mode is truncated";
    EXPECT_EQ(mesh.m_material.Diffuse.r, 1.0f);
    EXPECT_EQ(mesh.m_material.Diffuse.a, 0.0f);
    EXPECT_EQ(mesh.m_material.Emissive.g, 1.0f);
    EXPECT_EQ(mesh.m_material.Specular.b, 1.0f);
    EXPECT_EQ(mesh.m_material.Ambient.r, 0.0f);
    // Power is compared too, since the whole old material has to return and not just its colours;
    // otherwise later draws would keep parts of the bright one.
    D3DMATERIAL9 now{};
    Device()->GetMaterial(&now);
    EXPECT_EQ(now.Diffuse.g, 0.2f);
    EXPECT_EQ(now.Power, 7.0f);
    // Converting a NaN to an integer is undefined in C++, so mode 0 has to be an explicit choice
    // of the draw and not the result of a cast.
    mesh.RenderBright(0, 0, 0, 0, 0, 0, NAN, 0);
    EXPECT_EQ(mesh.m_nScrollMode, 0);
}

// The screen-point draw at 800 x 600: k = 6.3, x' = x / (800 / 6.3) - 3.15, y' = y / (600 / 4.96) - 2.48.
TEST_F(KXMeshDrawTest, TheScreenPointDrawPlacesAndTintsTheMesh) {
    ProbeMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1);
    EXPECT_EQ(mesh.RenderAtScreen(400, 300, 0.25f, 2.0f, 0xFF804020, 0, 0, 0), 1);
    // The screen centre maps to zero on both axes: 400 / 126.98 - 3.15 = 0 and 300 / 120.97 - 2.48
    // = 0. The two atan2 tilts vanish there, which leaves yaw 0.25 and the quarter turn.
    const float x = 400.0f / (800.0f / 6.3f) - 3.15f;
    const float y = 300.0f / (600.0f / 4.96f) - 2.48f;
    EXPECT_NEAR(x, 0.0f, 1e-5f);
    const float s = 0.52f * 2.0f;
    D3DXMATRIX R, S, T;
    D3DXMatrixRotationYawPitchRoll(&R, std::atan2(x, 50.0f) + 0.25f, std::atan2(y, 50.0f) - 1.5707964f, 0.0f);
    D3DXMatrixScaling(&S, s, s, s);
    // The translation also brings the sword's centre (0, 0.35, 0) to the placed point. The pitch
    // of minus a quarter turn sends mesh y to -z, so the centre, scaled to 0.35 * 1.04 = 0.364,
    // lands at z = -0.364 and needs +0.364 to come back to 0.
    D3DXMatrixTranslation(&T, -x - 0.0f * s, -y - 0.0f * s, 0.35f * s);
    ExpectMatrixNear(mesh.m_world, R * S * T);
    // Channels are divided by 256, not 255, so 0x80 gives exactly 0.5 and 0xFF would stay just
    // below 1. The top byte, 0xFF here, does not reach the diffuse alpha, which is 0.
    EXPECT_FLOAT_EQ(mesh.m_material.Diffuse.r, 128.0f / 256.0f);
    EXPECT_FLOAT_EQ(mesh.m_material.Diffuse.g, 64.0f / 256.0f);
    EXPECT_FLOAT_EQ(mesh.m_material.Specular.b, 32.0f / 256.0f);
    EXPECT_EQ(mesh.m_material.Diffuse.a, 0.0f);
    EXPECT_FLOAT_EQ(mesh.m_material.Emissive.r, 0.3f * 0.5f + 0.1f);
    EXPECT_FLOAT_EQ(mesh.m_material.Emissive.b, 0.3f * 0.5f + 0.1f);
    EXPECT_EQ(mesh.m_nScrollMode, 1);
    EXPECT_EQ(Draws().back().aRender[D3DRS_ALPHATESTENABLE], 0u);
    EXPECT_EQ(Draws().back().aTexture[1], 0u) << "no glow layer";
}

TEST_F(KXMeshDrawTest, NarrowScreensUseTheSmallerFactor) {
    m_pDevice.reset();
    MakeDevice(640, 600);
    m_pManager = std::make_unique<MeshManager>();
    ASSERT_EQ(Device()->BeginScene(), D3D_OK);
    ProbeMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1);
    mesh.RenderAtScreen(0, 300, 0, 1, 0xFFFFFF, 0, 0, 0);
    // 640 / 600 = 1.07 selects the factor 6.26 and puts the left edge at -3.13; 6.3 would give
    // -3.15, far outside the 1e-4 tolerance. Rotation and scaling leave the origin in place and
    // the sword's centre has x = 0, so the transformed origin shows the translation alone.
    const float x = 0.0f - 6.26f / 2.0f;
    D3DXVECTOR3 vOrigin(0, 0, 0);
    D3DXVECTOR3 vOut;
    D3DXVec3TransformCoord(&vOut, &vOrigin, reinterpret_cast<const D3DXMATRIX*>(&mesh.m_world));
    EXPECT_NEAR(vOut.x, -x, 1e-4f) << "640 / 600 is below 1.26";
}

struct GlowCase {
    const char* szName;
    int32_t nLevel;
    int16_t nKind;
    bool bSimple;
    bool bOldNvidia;
    bool bLetterC;
    int32_t nPicture; // effect picture on stage 1, -1: the plain draw
    uint32_t dwOp0, dwOp1;
    uint32_t dwAlphaOp0; // 0: not looked at
};

class KXMeshGlowTest : public KXMeshDrawTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(KXMeshGlowTest, StagesFollowTheGlowKind) {
    const GlowCase& c = GetParam();
    m_pDevice->m_nMatroxAdapter = c.bSimple ? 1 : 0;
    m_pDevice->m_nOldNvidiaAdapter = c.bOldNvidia ? 1 : 0;
    // Every effect entry names a picture, so the glow picture of any level and kind loads.
    for (int i = 2; i < kEffectTextureCount; ++i) {
        std::snprintf(g_pTextureManager->m_aEffectEntries[i].m_szPath, 255, "Effect\\glow.qes");
    }
    KXMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1);
    g_pTextureManager->m_aModelEntries[100].m_cFormat = c.bLetterC ? 'C' : 'N';
    mesh.RenderAtScreen(100, 100, 0, 1, 0xFFFFFF, c.nLevel, 0, c.nKind);
    ASSERT_FALSE(Draws().empty());
    const NullDrawRecord& r = Draws()[0];
    if (c.nPicture < 0) {
        EXPECT_EQ(r.aTexture[1], 0u);
        EXPECT_EQ(r.aRender[D3DRS_ALPHATESTENABLE], 0u);
        return;
    }
    ASSERT_NE(g_pTextureManager->m_apEffectTextures[c.nPicture], nullptr) << "picture " << c.nPicture;
    EXPECT_EQ(g_pTextureManager->m_aEffectEntries[c.nPicture].m_dwKeepTime, 5000u);
    EXPECT_NE(r.aTexture[1], 0u);
    // The glow reads the second texture pair, the one the widening adds, so it can scroll while
    // the mesh's own picture stays still.
    EXPECT_EQ(r.aStage[1][D3DTSS_TEXCOORDINDEX], 1u);
    EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], c.dwOp0);
    EXPECT_EQ(r.aStage[1][D3DTSS_COLOROP], c.dwOp1);
    if (c.dwAlphaOp0 != 0) {
        EXPECT_EQ(r.aStage[0][D3DTSS_ALPHAOP], c.dwAlphaOp0);
    }
    // Afterwards stage 1 is empty and off, stage 0 modulates.
    EXPECT_EQ(m_pDevice->m_apTextureCache[1], nullptr);
    // If stage 1 stayed on, later draws would carry this mesh's glow. The check reads the device's
    // cached states, because the recorded draw holds those from before the reset.
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_MODULATE));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], int32_t(D3DTOP_DISABLE));
}

constexpr uint32_t kMod = D3DTOP_MODULATE, kMod2 = D3DTOP_MODULATE2X, kMod4 = D3DTOP_MODULATE4X, kAdd = D3DTOP_ADD,
                   kSmooth = D3DTOP_ADDSMOOTH, kDot = D3DTOP_DOTPRODUCT3, kAlphaAdd = D3DTOP_MODULATEALPHA_ADDCOLOR,
                   kSelect = D3DTOP_SELECTARG1;

// The picture is a base for the kind plus the level: kind 4 gives 179 + 0 and 179 + 2 = 181, and
// kinds 3 and 116 share 233, giving 235 at level 2 and 241 at level 8. Kind 4 glows even at level
// 0, where kinds 0 and 9 draw plainly. The rows at levels 7 and 8 double the modulation on stage
// 0. bOldNvidia turns the smooth add of kind 3 into a plain one but leaves that of kind 10 alone.
const GlowCase kGlowCases[] = {
    {"LevelZeroKindZeroDrawsPlainly", 0, 0, false, false, false, -1, 0, 0, 0},
    {"LevelZeroKindNineDrawsPlainly", 0, 9, false, false, false, -1, 0, 0, 0},
    {"LevelZeroKindFourGlows", 0, 4, false, false, false, 179, kMod2, kMod, 0},
    {"KindFourSimple", 2, 4, true, false, false, 181, kMod, kMod, 0},
    {"KindFiveSmoothAdd", 1, 5, false, false, false, 154, kMod, kSmooth, 0},
    {"KindEightSimpleAdds", 3, 8, true, false, false, 263, kMod, kAdd, 0},
    {"KindSixAndTenShareABase", 1, 10, false, false, false, 167, kMod, kSmooth, kSelect},
    {"KindElevenBrightFromLevelSeven", 7, 11, false, false, false, 253, kMod2, kSmooth, kSelect},
    {"KindTwelveLetterC", 2, 12, false, false, true, 442, kMod, kAlphaAdd, 0},
    {"KindTwelveLetterCSimple", 2, 12, true, false, true, 442, kMod, kAdd, kSelect},
    {"KindTenOldNvidiaIsNotSimple", 1, 10, false, true, false, 167, kMod, kSmooth, kSelect},
    {"SpecialKindDotProduct", 1, 117, false, false, false, 288, kDot, kMod4, 0},
    {"SpecialKindLastBase", 1, 125, false, false, false, 392, kDot, kMod4, 0},
    {"SpecialKindOldNvidiaAdds", 1, 124, false, true, false, 425, kMod, kAdd, 0},
    {"OtherKindDefaultBase", 2, 3, false, false, false, 235, kMod, kSmooth, kSelect},
    {"OtherKindLetterC", 8, 116, false, false, true, 241, kMod2, kAlphaAdd, 0},
    {"OtherKindOldNvidiaAdds", 2, 3, false, true, false, 235, kMod, kAdd, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KXMeshGlowTest, ::testing::ValuesIn(kGlowCases),
                         [](const ::testing::TestParamInfo<GlowCase>& info) { return info.param.szName; });

} // namespace
