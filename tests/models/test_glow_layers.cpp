// Glow layers and skin mesh drawing on the null back end: the glow picture and the stage recipe per glow
// kind and level, the glow weapon pass over its 40-byte vertices, and the constants of the skinning path.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/game_clock.h"
#include "models_fixture.h"
#include "world/kx_object.h"

namespace {

using namespace plat;

// The effect table gets a picture at every index the glow layers use, so each index is its own texture.
class GlowTest : public qeltest::ModelTest {
protected:
    // The texture list goes into the folder before MakeModels makes the device and its texture
    // manager. Indices 150 to 469 cover the pictures expected in the tables below, which run from
    // 155 to 456. The scene is opened here so that the tests can draw at once.
    void SetUp() override {
        ModelTest::SetUp();
        std::vector<sampledata::SampleTextureEntry> v;
        for (int i = 150; i < 470; ++i) {
            v.push_back({i, "Effect\\spark.qet", 'A'});
        }
        ASSERT_TRUE(
            sampledata::WriteFileBytes(std::filesystem::path(m_folder.Path()) / "Effect" / "EffectTextureList.bin",
                                       sampledata::BuildTextureListFile(v, 512)));
        MakeModels();
        m_pModel = std::make_unique<SkinnedModel>(nullptr, nullptr, 20, 0, nullptr, 0, 0, 0);
        ASSERT_EQ(Device()->BeginScene(), S_OK);
    }
    // Runs in the reverse order of SetUp: the scene ends and the model goes while the manager and
    // the device still exist, since ModelTest::TearDown takes those away.
    void TearDown() override {
        Device()->EndScene();
        m_pModel.reset();
        ModelTest::TearDown();
    }
    // Textures are compared by pointer: the same index gives the same texture, so a match with the
    // device's cache identifies the picture that was bound.
    IDirect3DBaseTexture9* Glow(int n) const { return m_pDevice->m_pTextureManager->GetEffectTexture(n, 10000); }
    int32_t Stage(int s, int state) const { return m_pDevice->m_anTextureStageCache[s][state]; }
    std::unique_ptr<SkinnedModel> m_pModel;
};

// One call of SetUpGlowLayer: the mesh and device state before it, then the picture, the stage
// operations and the level expected after it. The level is among the results because the call may
// lower it.
struct GlowCase {
    const char* szName;
    int16_t K, L;
    bool bC, bSimple, bAltSet, bAltActive;
    int nPicture;
    int32_t nOp0, nOp1; // -1: not set by the layer
    int32_t nAlphaOp0;  // -1: not set
    int16_t nLevelAfter;
};

class GlowLayers : public GlowTest, public testing::WithParamInterface<GlowCase> {};

TEST_P(GlowLayers, PictureAndRecipe) {
    const GlowCase& c = GetParam();
    m_pDevice->m_nMatroxAdapter = c.bSimple ? 1 : 0;
    m_pModel->m_bAltGlowActive = c.bAltActive ? 1 : 0;
    CMesh mesh(m_pModel.get());
    mesh.m_nTextureIndex = 104;
    mesh.m_nGlowKind = c.K;
    mesh.m_nGlowLevel = c.L;
    mesh.m_bAltGlowSet = c.bAltSet ? 1 : 0;
    // A value that no expected operation has. It is written to both stages beforehand, so a state
    // the layer leaves alone still reads 0x5A5A, and -1 in the table can be checked as "not
    // touched".
    const int32_t kUnset = 0x5A5A;
    for (int s = 0; s < 2; ++s) {
        for (int state : {D3DTSS_COLOROP, D3DTSS_ALPHAOP}) {
            m_pDevice->SetTextureStageState(s, state, kUnset);
        }
    }
    mesh.SetUpGlowLayer(c.bC);
    // Without this check a missing picture would compare equal to an empty texture slot, and the
    // next line would pass with nothing bound.
    ASSERT_NE(Glow(c.nPicture), nullptr);
    EXPECT_EQ(m_pDevice->m_apTextureCache[1], Glow(c.nPicture));
    EXPECT_EQ(Stage(1, D3DTSS_TEXCOORDINDEX), 1);
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), c.nOp0 < 0 ? kUnset : c.nOp0);
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), c.nOp1 < 0 ? kUnset : c.nOp1);
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAOP), c.nAlphaOp0 < 0 ? kUnset : c.nAlphaOp0);
    EXPECT_EQ(mesh.m_nGlowLevel, c.nLevelAfter);
}

constexpr int32_t MOD = D3DTOP_MODULATE, MOD2 = D3DTOP_MODULATE2X, ADD = D3DTOP_ADD, SMOOTH = D3DTOP_ADDSMOOTH,
                  MAAC = D3DTOP_MODULATEALPHA_ADDCOLOR, SEL1 = D3DTOP_SELECTARG1;
// Rows for the same kind differ in one or two inputs, to show what each changes. Kind 7 at level
// 15 is lowered to 12 and uses picture 258; the weapon test below gets 250 at level 4, which is
// 246 plus the level in both cases. Kind 3 keeps level 13, with picture 456, or 246 when bSimple
// is set. Rows with bC set and bSimple clear leave the alpha operation of stage 0 untouched.
const GlowCase kGlowCases[] = {
    {"k4", 4, 3, false, false, false, false, 182, MOD2, MOD, SEL1, 3},
    {"k4_simple", 4, 3, true, true, false, false, 182, MOD, MOD, SEL1, 3},
    {"k4_c_no_alpha_recipe", 4, 3, true, false, false, false, 182, MOD2, MOD, -1, 3},
    {"k5", 5, 2, false, false, false, false, 155, MOD, SMOOTH, SEL1, 2},
    {"k7_level_15_clamps", 7, 15, false, false, false, false, 258, MOD, SMOOTH, SEL1, 12},
    {"k8_c_added_glow", 8, 1, true, false, false, false, 261, MOD, MAAC, -1, 1},
    {"k6_simple", 6, 1, true, true, false, false, 167, MOD, ADD, SEL1, 1},
    {"k9_low_level", 9, 6, false, false, false, false, 159, MOD, SMOOTH, SEL1, 6},
    {"k12_high_level", 12, 7, false, false, false, false, 447, MOD2, SMOOTH, SEL1, 7},
    {"k10_c", 10, 7, true, false, false, false, 173, MOD2, MAAC, -1, 7},
    {"k3_level_13", 3, 13, false, false, false, false, 456, MOD2, SMOOTH, SEL1, 13},
    {"k3_level_13_simple", 3, 13, false, true, false, false, 246, MOD, ADD, -1, 13},
    {"k0_alt_set", 0, 8, false, false, true, false, 448, MOD2, SMOOTH, SEL1, 8},
    {"k0_alt_set_active", 0, 8, false, false, true, true, 448, MOD, SMOOTH, SEL1, 8},
    {"k0_low", 0, 6, false, false, false, false, 239, MOD, SMOOTH, SEL1, 6},
    {"k0_c", 0, 9, true, false, false, false, 242, MOD2, MAAC, -1, 9},
};
INSTANTIATE_TEST_SUITE_P(Table, GlowLayers, testing::ValuesIn(kGlowCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SpecialCase {
    int16_t K, L;
    int nPicture;
};

class SpecialGlow : public GlowTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialGlow, PictureFromTheKindsBase) {
    CMesh mesh(m_pModel.get());
    mesh.m_nTextureIndex = 104;
    mesh.m_nGlowKind = GetParam().K;
    mesh.m_nGlowLevel = GetParam().L;
    mesh.SetUpGlowLayer(false);
    EXPECT_EQ(m_pDevice->m_apTextureCache[1], Glow(GetParam().nPicture));
}

// Four rows fit 274 + 13 x (kind - 116) + level: kind 117 at level 12 gives 274 + 13 + 12 = 299,
// and kind 120 at level 15 gives 338 once the level is held at 12. Kind 124 does not follow this
// and has its own base: the formula would give 379, the table expects 425.
const SpecialCase kSpecialCases[] = {{116, 1, 275}, {117, 12, 299}, {124, 1, 425}, {125, 1, 392}, {120, 15, 338}};
INSTANTIATE_TEST_SUITE_P(Table, SpecialGlow, testing::ValuesIn(kSpecialCases));

TEST_F(GlowTest, SpecialKindDotProductRecipeInOrder) {
    CMesh mesh(m_pModel.get());
    mesh.m_nTextureIndex = 104;
    mesh.m_nGlowKind = 118;
    mesh.m_nGlowLevel = 2;
    // Resetting the caches makes the recorded calls independent of states left over from SetUp.
    // The log is cleared afterwards so that it starts with the layer's own calls.
    m_pDevice->ResetStateCaches();
    Backend()->ClearLog();
    mesh.SetUpGlowLayer(false);
    std::vector<std::array<uint32_t, 3>> vStages;
    for (const NullLogEntry& e : Backend()->Log()) {
        if (e.eEvent == NullEvent::Call && e.call.eCall == GfxCall::SetTextureStageState) {
            vStages.push_back({e.call.a, e.call.b, e.call.c});
        }
    }
    // The order matters as well as the values. Stage 1 is first given texture pair 1, as for the
    // other kinds, and then pair 0, so the last write must be the 0. Stage 0 takes the dot product
    // of the base texture and the texture factor, and stage 1 multiplies the result by the glow
    // picture.
    const std::vector<std::array<uint32_t, 3>> vExpected = {
        {1, D3DTSS_TEXCOORDINDEX, 1},           {0, D3DTSS_TEXCOORDINDEX, 0},
        {1, D3DTSS_TEXCOORDINDEX, 0},           {0, D3DTSS_COLOROP, D3DTOP_DOTPRODUCT3},
        {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},   {0, D3DTSS_COLORARG2, D3DTA_TFACTOR},
        {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
        {1, D3DTSS_COLOROP, D3DTOP_MODULATE},   {1, D3DTSS_COLORARG1, D3DTA_CURRENT},
        {1, D3DTSS_COLORARG2, D3DTA_TEXTURE},   {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
    };
    EXPECT_EQ(vStages, vExpected);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_TEXTUREFACTOR], int32_t(0xFFFF8C78u));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ALPHATESTENABLE], 0);
    EXPECT_EQ(m_pDevice->m_apTextureCache[1], Glow(302));
}

TEST_F(GlowTest, SpecialKindWithoutPictureSwitchesToAddSignedForGood) {
    CMesh mesh(m_pModel.get());
    // An index of -1 means no base texture. The layer answers by setting m_bNoBaseTexture on the
    // mesh, and from then on the flag decides, not the index: the second call has a valid index
    // and still gets ADDSIGNED.
    mesh.m_nTextureIndex = -1;
    mesh.m_nGlowKind = 116;
    mesh.m_nGlowLevel = 1;
    mesh.SetUpGlowLayer(false);
    EXPECT_EQ(mesh.m_bNoBaseTexture, 1);
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), D3DTOP_ADDSIGNED);
    mesh.m_nTextureIndex = 104;
    mesh.SetUpGlowLayer(false);
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), D3DTOP_ADDSIGNED) << "the flag stays set";
}

TEST_F(GlowTest, MaterialConstantsOfTheSpecialKindsAndTheFog) {
    m_pDevice->m_fFogStartBase = 50.0f;
    m_pDevice->m_fFogEndBase = 150.0f;
    m_pModel->m_Material.Ambient = D3DCOLORVALUE{0.4f, 0.4f, 0.4f, 1.0f};
    m_pModel->m_Material.Power = 7.0f;
    // The phase is the time within ten seconds as a fraction: 23456 leaves 3456 of 10000, or
    // 0.3456 in register 0.
    g_nGameTime = 23456;
    CMesh mesh(m_pModel.get());
    mesh.m_nGlowKind = 120;
    mesh.m_nGlowLevel = 3;
    mesh.SetMaterialConstants();
    float c[9][4] = {};
    ASSERT_EQ(Device()->GetVertexShaderConstantF(0, &c[0][0], 9), S_OK);
    EXPECT_FLOAT_EQ(c[0][1], 7.0f);
    EXPECT_NEAR(c[0][2], 0.3456f, 1e-5f);
    EXPECT_FLOAT_EQ(c[0][3], 765.01f);
    EXPECT_FLOAT_EQ(c[6][1], 150.0f);
    // The inverse of the fog's depth, 1 / (150 - 50). Once the two distances are equal, further
    // down, the divisor is held at 0.01 and the result is 100 instead of a division by zero.
    EXPECT_FLOAT_EQ(c[6][2], 0.01f);
    // Ambient x 0.25 plus the emissive raised to 0.55; the diffuse lowered to 0.1, alpha 0.89.
    EXPECT_FLOAT_EQ(c[7][0], 0.1f + 0.55f);
    EXPECT_FLOAT_EQ(c[7][3], 1.0f + 0.89f);
    // These are the lowered diffuse values by themselves. Register 7 above already contains the
    // same alpha: its w is the unscaled ambient alpha 1.0 plus 0.89.
    EXPECT_FLOAT_EQ(c[8][0], 0.1f);
    EXPECT_FLOAT_EQ(c[8][3], 0.89f);
    EXPECT_FLOAT_EQ(m_pModel->m_Material.Diffuse.r, 1.0f) << "only the copy changes";
    // Type 61 sees farther; equal distances give 1 / 0.01.
    SkinnedModel far(nullptr, nullptr, 61, 0, nullptr, 0, 0, 0);
    CMesh farMesh(&far);
    farMesh.SetMaterialConstants();
    ASSERT_EQ(Device()->GetVertexShaderConstantF(6, &c[6][0], 1), S_OK);
    EXPECT_FLOAT_EQ(c[6][1], 210.0f);
    m_pDevice->m_fFogStartBase = 150.0f;
    // The registers are worked out when this is called, so changing the fog distance has no effect
    // until then. The call also replaces what the type 61 mesh wrote, whose end distance was 210
    // instead of 150.
    mesh.SetMaterialConstants();
    ASSERT_EQ(Device()->GetVertexShaderConstantF(6, &c[6][0], 1), S_OK);
    EXPECT_FLOAT_EQ(c[6][2], 100.0f);
}

// ---- The glow weapon pass ----

class GlowWeapon : public GlowTest {
protected:
    // A hand anchor of a type-0 model holding weapon w (its mesh loaded into the manager by number).
    void Hold(int32_t w, const sampledata::StaticMeshDesc& meshDesc) {
        const auto vBytes = sampledata::BuildStaticMeshFile(meshDesc);
        KXMesh* pMesh = new KXMesh();
        // The name only labels the mesh; its data comes from the bytes. A failed ASSERT leaves
        // Hold but not the test that called it, which is why some callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(pMesh->LoadFromBytes("Mesh\\glow.kxm", vBytes.data(), vBytes.size()), 1) << Log();
        m_pManager->m_aStaticMeshes[w].m_pMesh.reset(pMesh);
        m_pHuman = std::make_unique<SkinnedModel>(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
        m_pHuman->m_pOwnerObject = &m_owner;
        // Part 6 is where a hand anchor with parent frame 19 finds its weapon number. The number
        // is also the index of the mesh in the manager, so the two must agree for anything to be
        // drawn.
        m_pHuman->m_aParts[6].m_wMesh = uint16_t(w);
    }
    // Declared before m_pHuman, which points to it, so that it is destroyed after the model.
    KXObject m_owner;
    std::unique_ptr<SkinnedModel> m_pHuman;
};

TEST_F(GlowWeapon, SecondPairFollowsTheFirstPlusThePhase) {
    sampledata::StaticMeshDesc meshDesc; // format 274: loaded widened to 530 with 40-byte vertices
    sampledata::AddBox(meshDesc, -0.1f, 0, -0.1f, 0.1f, 1, 0.1f, "sword01");
    ASSERT_NO_FATAL_FAILURE(Hold(2890, meshDesc));
    CMesh anchor(m_pHuman.get());
    anchor.m_nParentFrameId = 19;
    anchor.m_nGlowKind = 7;
    anchor.m_nGlowLevel = 4;
    g_nGameTime = 12500;
    Backend()->ClearLog();
    ASSERT_EQ(anchor.Render(1), 1) << Log();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].aStage[1][D3DTSS_COLOROP], DWORD(D3DTOP_ADDSMOOTH));
    EXPECT_EQ(Draws()[0].aStage[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(Draws()[0].dwFVF, kFvfScrollingMesh);
    EXPECT_EQ(m_pDevice->m_apTextureCache[1], Glow(250));
    KXMesh* pMesh = m_pManager->m_aStaticMeshes[2890].m_pMesh.get();
    void* pData = nullptr;
    ASSERT_EQ(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, D3DLOCK_READONLY), S_OK);
    const float* pf = static_cast<const float*>(pData);
    for (uint32_t v = 0; v < pMesh->m_uVertexCount; ++v) {
        // A vertex is ten floats, with the first texture pair at 6 and 7 and the second at 8 and
        // 9. The shift is the phase of the game time: 12500 leaves 2500 of 10000, which is 0.25.
        EXPECT_NEAR(pf[v * 10 + 8], pf[v * 10 + 6] + 0.25f, 1e-5f) << v;
        EXPECT_NEAR(pf[v * 10 + 9], pf[v * 10 + 7] + 0.25f, 1e-5f) << v;
    }
    pMesh->m_pVertexBuffer->Unlock();
    // Ten seconds later the pairs line up again.
    g_nGameTime = 22500;
    ASSERT_EQ(anchor.Render(1), 1);
}

TEST_F(GlowWeapon, MeshesOfAnotherLayoutGetNoPass) {
    sampledata::StaticMeshDesc meshDesc;
    // Vertices of 24 bytes instead of the 40 the pass works on. The call still returns 1, so the
    // log line is the only sign that the glow was left out.
    meshDesc.dwFVF = kFvfColoredMesh;
    meshDesc.dwVertexSize = 24;
    sampledata::AddBox(meshDesc, -0.1f, 0, -0.1f, 0.1f, 1, 0.1f, "sword01");
    ASSERT_NO_FATAL_FAILURE(Hold(2912, meshDesc));
    CMesh anchor(m_pHuman.get());
    anchor.m_nParentFrameId = 19;
    Backend()->ClearLog();
    EXPECT_EQ(anchor.Render(1), 1);
    EXPECT_EQ(Draws().size(), 0u);
    EXPECT_GE(CountInLog("has no glow pass"), 1u) << Log();
}

TEST_F(GlowWeapon, WeaponNumberLimitsOfTheHandAnchor) {
    // Numbers 13 to 3047 are drawn. Number 12 has a mesh loaded under it as well, so its zero
    // draws come from the limit and not from a missing mesh.
    const struct {
        int32_t w;
        size_t uDraws;
    } aCases[] = {{12, 0}, {13, 2}, {3047, 2}, {3048, 0}, {0, 0}};
    for (const auto& c : aCases) {
        if (c.w > 0 && c.w < 3048) {
            Hold(c.w, sampledata::SampleSwordDesc());
        } else {
            // Numbers 0 and 3048 are not used as an index into the manager's meshes. The sword is
            // loaded under 100, and only the number in the part is then changed to the one being
            // tested.
            Hold(100, sampledata::SampleSwordDesc());
            m_pHuman->m_aParts[6].m_wMesh = uint16_t(c.w);
        }
        // Made anew in each round because Hold replaces m_pHuman, and an anchor from the round
        // before would point to the old model.
        CMesh anchor(m_pHuman.get());
        anchor.m_nParentFrameId = 19;
        Backend()->ClearLog();
        EXPECT_EQ(anchor.Render(0), 1) << c.w;
        EXPECT_EQ(Draws().size(), c.uDraws) << c.w;
    }
}

} // namespace
