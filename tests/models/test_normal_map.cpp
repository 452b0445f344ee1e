// Normal maps on the null back end: the lit-sphere texture, finding "_n.dds" files, the decision per part
// with its refusals, the settings switch, and the path made again after a release.
#include <gtest/gtest.h>

#include <cmath>

#include "models/normal_map.h"
#include "models_fixture.h"

namespace {

using namespace plat;

// Calls the normal map functions directly, without drawing: lit-sphere values and vertex layouts
// as plain calculations, the rest against the device that MakeModels sets up. The code under test
// keeps its state in globals, g_nBumpMapState and g_mapNormalMaps, so the fixture releases them
// before and after a test body. A path or map left over from an earlier test would change the
// states and log counts expected here.
class NormalMapTest : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ReleaseBumpMapResources();
    }
    void TearDown() override {
        ReleaseBumpMapResources();
        ModelTest::TearDown();
    }
    // A mesh object that qualifies by its layout: two bones, the tangent of three floats.
    static void TangentMesh(KXMesh& mesh, uint32_t dwVertexSize) {
        mesh.m_bHasTangents = 1;
        mesh.m_dwVertexSize = dwVertexSize;
    }
};

// Texel (64, 64) is the centre. (0, 0) and (18, 18) share one diagonal through it, so both point
// in the same direction.
TEST(LitSphere, TexelValues) {
    EXPECT_NEAR(LitSphereValue(64, 64), 0.3445f, 5e-4f);
    // Outside the unit circle a texel takes the edge's value in its direction.
    EXPECT_NEAR(LitSphereValue(0, 0), LitSphereValue(18, 18), 0.05f);
    EXPECT_LE(LitSphereValue(10, 100), 1.0f);
}

TEST_F(NormalMapTest, LitSphereTextureHoldsTheComputedColours) {
    MakeModels();
    IDirect3DTexture9* pTexture = CreateLitSphereTexture(Device());
    ASSERT_NE(pTexture, nullptr);
    D3DLOCKED_RECT rect{};
    ASSERT_EQ(pTexture->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), S_OK);
    // Pitch counts bytes and may exceed the texels of a row, so row 64 is found in bytes first.
    // The value is copied out because pBits holds just until UnlockRect.
    const uint32_t dw =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rect.pBits) + 64 * rect.Pitch)[64];
    pTexture->UnlockRect(0);
    pTexture->Release();
    EXPECT_EQ(dw, 0xFF515557u) << std::hex << dw; // alpha 255, red 81, green 85, blue 87
}

TEST_F(NormalMapTest, NormalMapOfAPictureIsItsNameWithNDds) {
    MakeModels();
    // 105 is "mesh\ch010201.qet", which has "mesh\ch010201_n.dds" beside it; 104 has none.
    IDirect3DTexture9* pMap = GetNormalMap(105);
    EXPECT_NE(pMap, nullptr) << Log();
    EXPECT_EQ(GetNormalMap(105), pMap);
    EXPECT_EQ(GetNormalMap(104), nullptr);
    EXPECT_EQ(g_mapNormalMaps.count(104), 1u) << "a miss is remembered";
    EXPECT_EQ(GetNormalMap(-1), nullptr);
    EXPECT_EQ(GetNormalMap(3200), nullptr);
}

TEST_F(NormalMapTest, AFileThatDoesNotLoadIsLoggedOnce) {
    qeltest::ScopedGameFolder::Write("Mesh/ch010401_n.dds", std::string("not a dds"));
    MakeModels();
    // The file exists but is no picture. The second call must find the stored failure, or the log
    // line would appear twice.
    EXPECT_EQ(GetNormalMap(107), nullptr);
    EXPECT_EQ(GetNormalMap(107), nullptr);
    EXPECT_EQ(CountInLog("BumpMap: cannot load mesh\\ch010401_n.dds\r\n"), 1u) << Log();
}

TEST_F(NormalMapTest, PathIsMadeOnceAndAgainAfterARelease) {
    MakeModels();
    KXMesh mesh;
    TangentMesh(mesh, 52);
    EXPECT_TRUE(NormalMapUsable(&mesh, 105, 2, 0)) << Log();
    EXPECT_EQ(g_nBumpMapState, 1);
    EXPECT_EQ(CountInLog("BumpMap: normal map path ready (vs_2_0 / ps_2_0)\r\n"), 1u) << Log();
    EXPECT_TRUE(NormalMapUsable(&mesh, 105, 2, 0));
    EXPECT_EQ(CountInLog("BumpMap: normal map path ready"), 1u);
    // The state goes from 1 back to 0, and the next call builds the path again: two log lines for
    // three accepted calls.
    ReleaseBumpMapResources();
    EXPECT_EQ(g_nBumpMapState, 0);
    EXPECT_TRUE(NormalMapUsable(&mesh, 105, 2, 0));
    EXPECT_EQ(CountInLog("BumpMap: normal map path ready"), 2u);
}

TEST_F(NormalMapTest, Refusals) {
    MakeModels();
    KXMesh mesh, plain, shortMesh;
    TangentMesh(mesh, 52);
    TangentMesh(plain, 52);
    plain.m_bHasTangents = 0;
    // With two bones 52 bytes is the smallest size BumpLayoutOf takes, so 48 is refused here
    // although it would do for one bone.
    TangentMesh(shortMesh, 48);
    EXPECT_FALSE(NormalMapUsable(nullptr, 105, 2, 0));
    EXPECT_FALSE(NormalMapUsable(&plain, 105, 2, 0));
    EXPECT_FALSE(NormalMapUsable(&mesh, 105, 5, 0));
    EXPECT_FALSE(NormalMapUsable(&mesh, 105, 0, 0));
    EXPECT_FALSE(NormalMapUsable(&mesh, 105, 2, 61));
    EXPECT_FALSE(NormalMapUsable(&shortMesh, 105, 2, 0)) << "the tangent would be read past the vertex";
    EXPECT_FALSE(NormalMapUsable(&mesh, 104, 2, 0)) << "no file";
    // This changes the device itself, so it comes last: a refusal tested after it would no longer
    // show its own reason.
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    EXPECT_FALSE(NormalMapUsable(&mesh, 105, 2, 0)) << "stage 1 is in use";
}

TEST_F(NormalMapTest, SettingSwitchesThePathOffSilently) {
    MakeModels();
    GetSettings().m_nBumpMap = 1;
    KXMesh mesh;
    TangentMesh(mesh, 52);
    EXPECT_FALSE(NormalMapUsable(&mesh, 105, 2, 0));
    // -1 marks a path that is switched off, unlike 0, which means not made yet.
    EXPECT_EQ(g_nBumpMapState, -1);
    EXPECT_EQ(CountInLog("BumpMap"), 0u);
}

TEST(BumpLayout, DeclarationFollowsTheVertexSize) {
    const struct {
        uint32_t n, size;
        int nLayout;
    } aCases[] = {{1, 52, 0}, {1, 48, 1}, {1, 47, -1}, {2, 56, 0},  {2, 52, 1}, {2, 51, -1},
                  {4, 64, 0}, {4, 60, 1}, {4, 40, -1}, {5, 80, -1}, {0, 80, -1}};
    // Layout 0 needs 4 bytes more than layout 1: two bones give 0 at 56 bytes, 1 at 52 and -1 at
    // 51.
    for (const auto& c : aCases) {
        EXPECT_EQ(BumpLayoutOf(c.n, c.size), c.nLayout) << c.n << " bones, " << c.size << " bytes";
    }
}

} // namespace
