// The palette split: subsets of at most 26 bones in triangle order, vertex copies per subset with their
// blend indices renumbered, the refused layouts; and the palette draw with its bone constants.
#include <gtest/gtest.h>

#include "models_fixture.h"
#include "platform/gfx/d3dx9_math.h"
#include "skin_test_support.h"

#include <array>

namespace {

using namespace plat;
using qeltest::ModelTest;
using qeltest::SkinVertices;

// Feeds vertex and index lists to SplitSkinMeshPalette and reads back what it leaves in m_mesh:
// the subset list, a new vertex buffer and 16-bit indices. The split works from the layout held in
// m_mesh, so PrepareSplitMesh has to run before Split. The draw tests go one step further: a CMesh
// borrows the buffers of m_mesh, DrawPalette loads bone matrices into vertex shader constants, and
// the recorded draw calls are compared with the subsets. Those tests need an open scene, and they
// bind the buffers before drawing.
class PaletteSplitTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        qeltest::PrepareSplitMesh(m_mesh);
    }
    void TearDown() override {
        // The device that made these buffers belongs to the base fixture, so they go first. After
        // a refused split the vertex buffer is null here.
        SafeRelease(m_mesh.m_pVertexBuffer);
        SafeRelease(m_mesh.m_pIndexBuffer);
        ModelTest::TearDown();
    }
    bool Split(uint32_t uPalette, const SkinVertices& v, const std::vector<uint32_t>& vIndices,
               uint32_t uInfluences = 4) {
        return SplitSkinMeshPalette(m_mesh, uPalette, uInfluences, v.vBytes.data(), vIndices.data(), v.Count(),
                                    uint32_t(vIndices.size()));
    }
    std::vector<uint16_t> Indices() const {
        const std::vector<uint8_t>& b = m_mesh.m_pIndexBuffer->Bytes();
        // The split takes 32-bit indices but stores 16-bit ones, so two bytes make one index.
        std::vector<uint16_t> v(b.size() / 2);
        std::memcpy(v.data(), b.data(), b.size());
        return v;
    }
    KXMesh m_mesh;
};

TEST_F(PaletteSplitTest, OneTriangleOfTwelveBonesIsOneSubset) {
    SkinVertices v;
    v.Add(0, 0, 0, 1, 2, 3);
    v.Add(1, 0, 4, 5, 6, 7);
    v.Add(0, 1, 8, 9, 10, 11);
    ASSERT_TRUE(Split(30, v, {0, 1, 2}));
    ASSERT_EQ(m_mesh.m_vecSubsets.size(), 1u);
    const PaletteSubset& s = m_mesh.m_vecSubsets[0];
    EXPECT_EQ(s.m_nBoneCount, 12u);
    EXPECT_EQ(s.m_nPrimitiveCount, 1u);
    EXPECT_EQ(s.m_nVertexCount, 3u);
    EXPECT_EQ(s.m_nStartIndex, 0u);
    // Bones enter the list in the order the vertices first name them: 0 to 3, 4 to 7, then 8 to
    // 11. That is why slot and bone number are equal here.
    for (uint32_t k = 0; k < 12; ++k) {
        EXPECT_EQ(s.m_aBones[k], k);
    }
    EXPECT_EQ(m_mesh.m_uVertexCount, 3u);
}

// Run A uses bones 0..25, run B bones 26..39 and the first vertex of run A again.
TEST_F(PaletteSplitTest, ATwentySeventhBoneOpensASubsetAtItsTriangle) {
    SkinVertices v;
    std::vector<uint32_t> vIndices;
    for (uint32_t k = 0; k < 27; ++k) {
        // Vertex 26 takes bone 0 again (26 % 26), so nine triangles use exactly the 26 bones a
        // subset can hold.
        const uint8_t b = uint8_t(k % 26);
        v.Add(float(k), 0, b, b, b, b);
        vIndices.push_back(k);
    }
    for (uint32_t j = 0; j < 7; ++j) {
        v.Add(float(j), 1, uint8_t(26 + 2 * j), uint8_t(26 + 2 * j), uint8_t(26 + 2 * j), uint8_t(26 + 2 * j));
        v.Add(float(j), 2, uint8_t(27 + 2 * j), uint8_t(27 + 2 * j), uint8_t(27 + 2 * j), uint8_t(27 + 2 * j));
        // Triangle j joins vertex 0 with the two vertices just added, which are numbered after the
        // 27 of run A. For j = 0 it brings bones 26 and 27 to a subset that is already full.
        vIndices.insert(vIndices.end(), {0, 27 + 2 * j, 28 + 2 * j});
    }
    ASSERT_TRUE(Split(40, v, vIndices));
    ASSERT_EQ(m_mesh.m_vecSubsets.size(), 2u);
    const PaletteSubset& a = m_mesh.m_vecSubsets[0];
    const PaletteSubset& b = m_mesh.m_vecSubsets[1];
    EXPECT_EQ(a.m_nBoneCount, 26u);
    EXPECT_EQ(a.m_nPrimitiveCount, 9u);
    EXPECT_EQ(a.m_nVertexCount, 27u);
    EXPECT_EQ(b.m_nStartIndex, 27u) << "the new subset starts with the triangle that did not fit";
    EXPECT_EQ(b.m_nBaseVertex, 27u);
    EXPECT_EQ(b.m_nPrimitiveCount, 7u);
    // Bone 0 and the fourteen bones 26 to 39.
    EXPECT_EQ(b.m_nBoneCount, 15u);
    EXPECT_EQ(b.m_aBones[0], 0) << "the shared vertex's bone comes first";
    EXPECT_EQ(b.m_aBones[1], 26);
    EXPECT_EQ(b.m_nVertexCount, 15u);
    EXPECT_EQ(m_mesh.m_uVertexCount, 42u) << "vertex 0 is copied into both subsets";
    EXPECT_EQ(m_mesh.m_uIndexCount, 0u) << "the split leaves the count to the loader";
    // Blend indices name slots of their subset; indices count from the subset's base vertex.
    const std::vector<uint8_t>& vNew = m_mesh.m_pVertexBuffer->Bytes();
    EXPECT_EQ(SkinVertices::Bones(vNew, 27)[0], 0) << "vertex 0 again, slot 0 of subset B";
    EXPECT_EQ(SkinVertices::Bones(vNew, 28)[0], 1) << "bone 26 in slot 1";
    EXPECT_EQ(SkinVertices::Bones(vNew, 5)[0], 5);
    const std::vector<uint16_t> vOut = Indices();
    ASSERT_EQ(vOut.size(), vIndices.size());
    // The first two triangles of run B came in as 0, 27, 28 and 0, 29, 30. Counted from base
    // vertex 27 they become 0, 1, 2 and 0, 3, 4.
    EXPECT_EQ(vOut[27], 0);
    EXPECT_EQ(vOut[28], 1);
    EXPECT_EQ(vOut[29], 2);
    EXPECT_EQ(vOut[30], 0) << "the shared copy again";
    EXPECT_EQ(vOut[31], 3);
}

TEST_F(PaletteSplitTest, ATrailingPartialTriangleIsIgnored) {
    SkinVertices v;
    for (int k = 0; k < 6; ++k) {
        v.Add(float(k), 0, 1, 1, 1, 1);
    }
    // Seven indices give 7 / 3 = 2 triangles; the odd one is not copied into the index buffer
    // either.
    ASSERT_TRUE(Split(27, v, {0, 1, 2, 3, 4, 5, 0}));
    ASSERT_EQ(m_mesh.m_vecSubsets.size(), 1u);
    EXPECT_EQ(m_mesh.m_vecSubsets[0].m_nPrimitiveCount, 2u);
    EXPECT_EQ(Indices().size(), 6u);
}

TEST_F(PaletteSplitTest, BlendIndicesBeyondThePaletteBecomeSlotZero) {
    SkinVertices v;
    v.Add(0, 0, 3, 200, 3, 3);
    v.Add(1, 0, 4, 4, 39, 40);
    v.Add(0, 1, 3, 3, 3, 3);
    // The palette has entries 0 to 39. Its bones are met in the order 3, 4, 39 and get slots 0, 1,
    // 2. The others take no slot of their own and fall to slot 0, which is bone 3 here.
    ASSERT_TRUE(Split(40, v, {0, 1, 2}));
    const PaletteSubset& s = m_mesh.m_vecSubsets[0];
    ASSERT_EQ(s.m_nBoneCount, 3u) << "bones 3, 4 and 39; 200 and 40 are not in the palette";
    const std::vector<uint8_t>& vNew = m_mesh.m_pVertexBuffer->Bytes();
    const uint8_t* p0 = SkinVertices::Bones(vNew, 0);
    EXPECT_EQ(p0[0], 0);
    EXPECT_EQ(p0[1], 0) << "200 is written as slot 0";
    const uint8_t* p1 = SkinVertices::Bones(vNew, 1);
    EXPECT_EQ(p1[0], 1);
    EXPECT_EQ(p1[2], 2);
    EXPECT_EQ(p1[3], 0) << "40 is at the palette count";
}

TEST_F(PaletteSplitTest, AStripWalkingALargePaletteStaysWithinTheLimits) {
    const sampledata::SkinMeshSpec spec = sampledata::BuildSkinStrip(60, 5000, true);
    SkinVertices v;
    v.vBytes = spec.vVertices;
    ASSERT_TRUE(Split(60, v, spec.vIndices));
    uint32_t uTriangles = 0;
    uint32_t uExpectedStart = 0;
    // A start must equal three times the number of triangles before it, so the runs have no gap
    // and no overlap. The vertex limit is what a 16-bit index can reach, 0 to 65535.
    for (const PaletteSubset& s : m_mesh.m_vecSubsets) {
        EXPECT_LE(s.m_nBoneCount, 26u);
        EXPECT_LE(s.m_nVertexCount, 65536u);
        EXPECT_EQ(s.m_nStartIndex, uExpectedStart) << "contiguous runs in file order";
        uExpectedStart += 3 * s.m_nPrimitiveCount;
        uTriangles += s.m_nPrimitiveCount;
    }
    // A strip of 5000 vertices has 5000 - 2 triangles.
    EXPECT_EQ(uTriangles, 4998u);
    EXPECT_GT(m_mesh.m_vecSubsets.size(), 2u);
}

struct RefusedCase {
    const char* szName;
    uint32_t dwFVF;
    uint32_t uVertexSize;
    uint32_t uInfluences;
    uint32_t uBadIndex; // 0: the indices stay good
};

class PaletteSplitRefusedTest : public PaletteSplitTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PaletteSplitRefusedTest, ReturnsFalseAndMakesNoBuffers) {
    const RefusedCase& c = GetParam();
    SkinVertices v;
    v.Add(0, 0, 1, 1, 1, 1);
    v.Add(1, 0, 1, 1, 1, 1);
    v.Add(0, 1, 1, 1, 1, 1);
    m_mesh.m_dwFVF = c.dwFVF;
    m_mesh.m_dwVertexSize = c.uVertexSize;
    std::vector<uint32_t> vIndices = {0, 1, 2};
    if (c.uBadIndex != 0) {
        vIndices[1] = c.uBadIndex;
    }
    // The count follows the vertex size of the case, so that the vertices stay inside the bytes
    // given: 144 bytes hold 3 vertices of 48 bytes but 5 of 27. Split would pass the count of the
    // sample layout instead.
    const uint32_t uVertices = uint32_t(v.vBytes.size() / c.uVertexSize);
    EXPECT_FALSE(SplitSkinMeshPalette(m_mesh, 30, c.uInfluences, v.vBytes.data(), vIndices.data(), uVertices, 3));
    EXPECT_EQ(m_mesh.m_pVertexBuffer, nullptr);
    EXPECT_TRUE(m_mesh.m_vecSubsets.empty());
}

// Index 3 is the first beyond vertices 0 to 2. 0xFFFFFFFF would be -1 as a signed number and slip
// under an upper bound.
const RefusedCase kRefusedCases[] = {
    {"NoByteIndices", 0x011C, 48, 4, 0},
    {"NoBlendedPosition", 0x1112, 48, 4, 0},
    {"NoBonesPerVertex", sampledata::kSampleStripFVF, 48, 0, 0},
    {"FiveBonesPerVertex", sampledata::kSampleStripFVF, 48, 5, 0},
    {"VertexTooSmallForTheIndexBytes", sampledata::kSampleStripFVF, 27, 4, 0},
    {"IndexOfTheVertexCount", sampledata::kSampleStripFVF, 48, 4, 3},
    {"IndexFarOut", sampledata::kSampleStripFVF, 48, 4, 0xFFFFFFFF},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PaletteSplitRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.szName; });

TEST_F(PaletteSplitTest, NoTriangleGivesNoMesh) {
    SkinVertices v;
    v.Add(0, 0, 1, 1, 1, 1);
    // Two indices make no whole triangle, so the split fails although the layout is good.
    EXPECT_FALSE(Split(30, v, {0, 0}));
}

// ---- Bone constants and the palette draw ----

class PaletteDrawTest : public PaletteSplitTest {
protected:
    void SetUp() override {
        PaletteSplitTest::SetUp();
        for (uint32_t i = 0; i < 64; ++i) {
            D3DXMATRIX m;
            // Bone i moves by i along x and turns by i hundredths of a radian. The products differ
            // from bone to bone, and a move and a turn do not commute, so a wrong bone or a wrong
            // order of multiplication shows in the constants.
            D3DXMatrixTranslation(&m, float(i), 0, 0);
            m_aOffsets[i] = m;
            D3DXMatrixRotationZ(&m, 0.01f * float(i));
            m_aFrames[i] = m;
        }
        ASSERT_EQ(Device()->BeginScene(), D3D_OK);
    }
    void TearDown() override {
        Device()->EndScene();
        PaletteSplitTest::TearDown();
    }
    // The CMesh gets pointers into the fixture's arrays, not copies. The arrays hold 64 entries,
    // which bounds uPalette, and they outlive the CMesh objects, which are local to the tests.
    void Bind(CMesh& rMesh, uint32_t uPalette) {
        rMesh.m_nPaletteCount = uPalette;
        rMesh.m_pPaletteMatrices = m_aOffsets;
        for (uint32_t i = 0; i < uPalette; ++i) {
            rMesh.m_apBoneMatrices[i] = &m_aFrames[i];
        }
    }
    // The three registers of slot k as the device holds them.
    std::array<float, 12> Slot(uint32_t k) {
        std::array<float, 12> a{};
        // Slot 4, for example, lies in registers 21 to 23.
        Device()->GetVertexShaderConstantF(9 + 3 * k, a.data(), 3);
        return a;
    }
    static std::array<float, 12> Expected(const D3DXMATRIX& m) {
        D3DXMATRIX t;
        D3DXMatrixTranspose(&t, &m);
        std::array<float, 12> a{};
        // After the transpose the translation is the fourth float of a row. Twelve floats take the
        // first three rows; the last is 0, 0, 0, 1 for these matrices and is left out.
        std::memcpy(a.data(), &t._11, sizeof(a));
        return a;
    }
    static void ExpectNear(const std::array<float, 12>& a, const std::array<float, 12>& b) {
        for (int i = 0; i < 12; ++i) {
            EXPECT_NEAR(a[size_t(i)], b[size_t(i)], 1e-5f) << i;
        }
    }
    // Plain matrices, as the palette and the frames hold them; Offset and Frame give them to D3DX.
    D3DMATRIX m_aOffsets[64];
    D3DMATRIX m_aFrames[64];
    D3DXMATRIX Offset(uint32_t i) const { return D3DXMATRIX(m_aOffsets[i]); }
    D3DXMATRIX Frame(uint32_t i) const { return D3DXMATRIX(m_aFrames[i]); }
};

TEST_F(PaletteDrawTest, BoneConstantsAreTheTransposedWorldViewRows) {
    D3DXMatrixTranslation(&m_pDevice->m_matView, 0, 0, 5);
    CMesh mesh(nullptr);
    Bind(mesh, 8);
    D3DXMATRIX pre, post;
    D3DXMatrixScaling(&pre, 2, 2, 2);
    D3DXMatrixRotationY(&post, 0.7f);
    // Slot and palette entry differ (4 and 6), so that a mix-up of the two arguments shows.
    mesh.SetBoneConstants(4, 6);
    ExpectNear(Slot(4), Expected(Offset(6) * Frame(6) * m_pDevice->m_matView));
    // The extra matrices have fixed places: pre between offset and frame, post between frame and
    // view.
    mesh.SetBoneConstants(5, 6, &pre, &post);
    ExpectNear(Slot(5), Expected(Offset(6) * pre * Frame(6) * post * m_pDevice->m_matView));
    // Entries outside the palette, or without a frame, leave the registers alone.
    const std::array<float, 12> before = Slot(6);
    // Entry 8 is the first beyond a palette of 8. Entry 200 would also lie outside the arrays of
    // 64, so the range has to be checked before a matrix is read.
    mesh.SetBoneConstants(6, 8);
    mesh.SetBoneConstants(6, 200);
    mesh.m_apBoneMatrices[3] = nullptr;
    mesh.SetBoneConstants(6, 3);
    EXPECT_EQ(Slot(6), before);
}

TEST_F(PaletteDrawTest, AnUnsplitMeshSetsItsPaletteInOrderAndDrawsOnce) {
    SkinVertices v;
    for (int k = 0; k < 6; ++k) {
        v.Add(float(k), 0, uint8_t(k), 0, 0, 0);
    }
    ASSERT_TRUE(Split(20, v, {0, 1, 2, 3, 4, 5})); // buffers of the right layout; the subsets are dropped
    m_mesh.m_vecSubsets.clear();
    CMesh mesh(nullptr);
    mesh.m_pBuffers = &m_mesh;
    // Without subsets the triangle count comes from the CMesh; the split mesh in the next test
    // leaves it unset and draws by its subsets' counts.
    mesh.m_nTriangleCount = 2;
    Bind(mesh, 20);
    Device()->SetStreamSource(0, m_mesh.m_pVertexBuffer, 0, m_mesh.m_dwVertexSize);
    Device()->SetIndices(m_mesh.m_pIndexBuffer);
    Device()->SetFVF(m_mesh.m_dwFVF);
    EXPECT_EQ(mesh.DrawPalette(nullptr, nullptr), 1);
    for (uint32_t k : {0u, 7u, 19u}) {
        ExpectNear(Slot(k), Expected(Offset(k) * Frame(k) * m_pDevice->m_matView));
    }
    ASSERT_EQ(Draws().size(), 1u);
    const GfxDrawCall& c = Draws()[0].call;
    EXPECT_EQ(c.nBaseVertexIndex, 0);
    EXPECT_EQ(c.uMinVertexIndex, 0u);
    EXPECT_EQ(c.uNumVertices, m_mesh.m_uVertexCount);
    EXPECT_EQ(c.uStartIndex, 0u);
    EXPECT_EQ(c.uPrimitiveCount, 2u);
}

TEST_F(PaletteDrawTest, ASplitMeshDrawsEachSubsetWithItsBones) {
    const sampledata::SkinMeshSpec spec = sampledata::BuildSkinStrip(60, 200, true);
    SkinVertices v;
    v.vBytes = spec.vVertices;
    ASSERT_TRUE(Split(60, v, spec.vIndices));
    ASSERT_GE(m_mesh.m_vecSubsets.size(), 2u);
    CMesh mesh(nullptr);
    mesh.m_pBuffers = &m_mesh;
    Bind(mesh, 60);
    Device()->SetStreamSource(0, m_mesh.m_pVertexBuffer, 0, m_mesh.m_dwVertexSize);
    Device()->SetIndices(m_mesh.m_pIndexBuffer);
    Device()->SetFVF(m_mesh.m_dwFVF);
    EXPECT_EQ(mesh.DrawPalette(nullptr, nullptr), 1);
    ASSERT_EQ(Draws().size(), m_mesh.m_vecSubsets.size());
    for (size_t i = 0; i < Draws().size(); ++i) {
        const PaletteSubset& s = m_mesh.m_vecSubsets[i];
        const GfxDrawCall& c = Draws()[i].call;
        EXPECT_EQ(c.nBaseVertexIndex, int32_t(s.m_nBaseVertex));
        EXPECT_EQ(c.uNumVertices, s.m_nVertexCount);
        EXPECT_EQ(c.uStartIndex, s.m_nStartIndex);
        EXPECT_EQ(c.uPrimitiveCount, s.m_nPrimitiveCount);
    }
    // The last subset's bones are in the registers now.
    const PaletteSubset& rLast = m_mesh.m_vecSubsets.back();
    // Later subsets overwrite the registers of earlier ones, so the last subset is the one that
    // can be checked. Slot 1 holds bone m_aBones[1], where the unsplit mesh puts palette entry 1.
    const uint32_t p = rLast.m_aBones[1];
    ExpectNear(Slot(1), Expected(Offset(p) * Frame(p) * m_pDevice->m_matView));
    // A draw outside a scene fails, which gives DrawPalette its error.
    Device()->EndScene();
    EXPECT_EQ(mesh.DrawPalette(nullptr, nullptr), 0) << "the first failed draw ends it";
    // Opened again so that the EndScene in TearDown has a scene to end.
    ASSERT_EQ(Device()->BeginScene(), D3D_OK);
}

} // namespace
