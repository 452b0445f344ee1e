// Reading static mesh files: the vertex format widening, the bounds, the pictures by folder and name, the
// header limits, ranges and indices that leave the buffers, and every truncation of the sample weapon.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "models_fixture.h"

namespace {

using qeltest::ModelTest;
using sampledata::Bytes;
using sampledata::StaticMeshSpec;

class KXMeshLoadTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
    }
    // The file is built in memory, so szPath need not exist on disk; the loader uses it for log
    // lines, for choosing the picture table and as the source of the fallback picture name.
    int32_t LoadSpec(KXMesh& rMesh, const char* szPath, const StaticMeshSpec& rSpec) {
        const Bytes v = sampledata::BuildStaticMeshFile(rSpec);
        return rMesh.LoadFromBytes(szPath, v.data(), v.size());
    }
    // Copies one vertex out of the raw buffer as floats, using the mesh's own stride, so a widened
    // mesh gives 40 / 4 = 10 values. It needs a mesh that has loaded, since m_pVertexBuffer is
    // null after a failure, and uVertex below the vertex count.
    static std::vector<float> VertexFloats(const KXMesh& rMesh, uint32_t uVertex) {
        const std::vector<uint8_t>& v = rMesh.m_pVertexBuffer->Bytes();
        std::vector<float> vOut(rMesh.m_dwVertexSize / 4);
        std::memcpy(vOut.data(), v.data() + size_t(uVertex) * rMesh.m_dwVertexSize, vOut.size() * 4);
        return vOut;
    }
};

TEST_F(KXMeshLoadTest, Format274IsWidenedTo530WithASecondPairEqualToTheFirst) {
    KXMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\sword01.kxm"), 1) << Log();
    EXPECT_EQ(mesh.m_dwFVF, 530u);
    EXPECT_EQ(mesh.m_dwVertexSize, 40u);
    EXPECT_EQ(mesh.m_uVertexCount, 72u);
    EXPECT_EQ(mesh.m_pVertexBuffer->Size(), 72u * 40u);
    // Vertex 3 starts at byte 3 * 32 = 96 in the stored data but at 3 * 40 = 120 in the buffer.
    // Vertex 0 starts at byte 0 in both and would not show a wrong stride.
    const std::vector<float> v = VertexFloats(mesh, 3);
    const StaticMeshSpec spec = sampledata::SampleSwordSpec();
    float aStored[8];
    std::memcpy(aStored, spec.vVertices.data() + 3 * 32, sizeof(aStored));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[size_t(i)], aStored[i]) << "the stored 32 bytes lead the slot";
    }
    // Floats 6 and 7 are the stored texture pair, after three for the position and three for the
    // normal; floats 8 and 9 are the added pair.
    EXPECT_EQ(v[8], v[6]);
    EXPECT_EQ(v[9], v[7]);
    ASSERT_NE(mesh.m_pIndexBuffer, nullptr);
    EXPECT_EQ(mesh.m_uIndexCount, 108u);
}

TEST_F(KXMeshLoadTest, Format322KeepsItsVertices) {
    KXMesh mesh;
    ASSERT_EQ(mesh.Load("Mesh\\\\aalantern.kxm"), 1) << Log();
    EXPECT_EQ(mesh.m_dwFVF, 322u);
    EXPECT_EQ(mesh.m_dwVertexSize, 24u);
    const Bytes vFile = sampledata::BuildSampleStaticMesh(5);
    const std::vector<uint8_t>& vBuffer = mesh.m_pVertexBuffer->Bytes();
    ASSERT_EQ(vBuffer.size() % 24, 0u);
    // The buffer is compared with the tail of the file, which works because the vertices are the
    // last block and the 24-byte format is taken over unchanged. A block written behind them would
    // shift this comparison.
    EXPECT_EQ(std::memcmp(vBuffer.data(), vFile.data() + vFile.size() - vBuffer.size(), vBuffer.size()), 0);
}

TEST_F(KXMeshLoadTest, BoundsCentreAndRadius) {
    KXMesh sword;
    ASSERT_EQ(sword.Load("Mesh\\\\sword01.kxm"), 1);
    EXPECT_FLOAT_EQ(sword.m_fMinX, -0.11f);
    EXPECT_FLOAT_EQ(sword.m_fMaxX, 0.11f);
    EXPECT_FLOAT_EQ(sword.m_fMinY, -0.2f);
    EXPECT_FLOAT_EQ(sword.m_fMaxY, 0.9f);
    EXPECT_FLOAT_EQ(sword.m_fMinZ, -0.03f);
    EXPECT_FLOAT_EQ(sword.m_vCenter.y, 0.35f);
    EXPECT_FLOAT_EQ(sword.m_vCenter.x, 0.0f);
    // The radius is the largest absolute coordinate but at least 1; the sword reaches only 0.9, so
    // it gets 1.
    EXPECT_EQ(sword.m_fRadius, 1.0f) << "everything within -1..1";
    StaticMeshSpec big;
    sampledata::AddBox(big, -3.0f, 0.5f, 1.0f, 2.5f, 2.0f, 1.5f, "sword01");
    KXMesh mesh;
    ASSERT_EQ(LoadSpec(mesh, "Mesh\\\\big.kxm", big), 1);
    // The largest absolute coordinate is the 3 of x = -3, so the radius is neither half the width,
    // 2.75, nor the distance to the far corner. The centre is the middle of the bounds: x = (-3 +
    // 2.5) / 2 = -0.25 and z = (1 + 1.5) / 2 = 1.25.
    EXPECT_FLOAT_EQ(mesh.m_fRadius, 3.0f);
    EXPECT_FLOAT_EQ(mesh.m_vCenter.x, -0.25f);
    EXPECT_FLOAT_EQ(mesh.m_vCenter.z, 1.25f);
}

TEST_F(KXMeshLoadTest, AMeshWithoutVerticesHasNoExtent) {
    KXMesh fresh;
    EXPECT_EQ(fresh.m_fMaxY, 0.0f) << "not FLT_MIN: the grid icons scale by the top of any mesh";
    EXPECT_EQ(fresh.m_fMinY, 0.0f);
    EXPECT_EQ(fresh.m_fRadius, 1.0f);
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01");
    spec.vVertices.resize(31); // under one vertex
    spec.vIndices.clear();
    // With no indices and an empty range, the 31 bytes, which hold 31 / 32 = 0 whole vertices, are
    // what the load stops at.
    spec.vRanges[0] = {0, 0, 0, 0, "sword01"};
    KXMesh mesh;
    EXPECT_EQ(LoadSpec(mesh, "Mesh\\\\small.kxm", spec), 0);
    EXPECT_EQ(mesh.m_pVertexBuffer, nullptr);
    EXPECT_EQ(mesh.m_fMaxY, 0.0f);
    EXPECT_EQ(mesh.m_fRadius, 1.0f);
}

struct HeaderCase {
    const char* szName;
    uint32_t uRanges;
    uint32_t uVertexSize;
    bool bLoads;
};

class KXMeshHeaderTest : public KXMeshLoadTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(KXMeshHeaderTest, AttributeCountAndVertexSizeLimits) {
    const HeaderCase& c = GetParam();
    StaticMeshSpec spec;
    // The builder is given at least 32 bytes per vertex, so a case such as 11 or 0 still gets a
    // well-formed file; the size under test goes into the finished header below.
    spec.dwVertexSize = c.uVertexSize >= 32 ? c.uVertexSize : 32;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01");
    while (spec.vRanges.size() < c.uRanges) {
        spec.vRanges.push_back(spec.vRanges[0]);
    }
    spec.vRanges.resize(c.uRanges);
    Bytes v = sampledata::BuildStaticMeshFile(spec);
    // Bytes 4 to 7 of the header hold the vertex size. Patching them after the build lets the
    // header claim a size that the vertex data does not have.
    std::memcpy(v.data() + 4, &c.uVertexSize, 4);
    KXMesh mesh;
    EXPECT_EQ(mesh.LoadFromBytes("Mesh\\\\h.kxm", v.data(), v.size()), c.bLoads ? 1 : 0) << Log();
    const std::string strLine = "Corrupt mesh file (AttCount=" + std::to_string(c.uRanges) +
                                ", VertexSize=" + std::to_string(c.uVertexSize) + ") : Mesh\\\\h.kxm\r\n";
    EXPECT_EQ(CountInLog(strLine), c.bLoads ? 0u : 1u) << Log();
    if (!c.bLoads) {
        EXPECT_EQ(mesh.m_dwAttributeCount, 0u);
        EXPECT_EQ(mesh.m_pVertexBuffer, nullptr);
    } else {
        EXPECT_EQ(mesh.m_dwAttributeCount, c.uRanges);
        // The limit applies to the stored size, before the second texture pair adds its two
        // floats: 1024 is accepted and gives 1032-byte vertices in the buffer.
        EXPECT_EQ(mesh.m_dwVertexSize, c.uVertexSize + 8);
    }
}

const HeaderCase kHeaderCases[] = {
    {"ThirtyTwoRanges", 32, 32, true},
    {"ThirtyThreeRanges", 33, 32, false},
    {"VertexSize1024", 1, 1024, true},
    {"VertexSize1025", 1, 1025, false},
    {"VertexSizeZero", 1, 0, false},
    // A vertex begins with its three position floats.
    {"VertexSizeUnderAPosition", 1, 11, false},
    {"NoRanges", 0, 32, true},
};

INSTANTIATE_TEST_SUITE_P(Headers, KXMeshHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.szName; });

// szPath decides both the table, by its folder, and the fallback name, while szField is the name
// stored in the range. nExpected is an index into whichever table the folder selects, so 40 is an
// effect entry and 100 a model entry.
struct PictureCase {
    const char* szName;
    const char* szPath;
    const char* szField;
    int32_t nExpected; // -1: the load fails
    const char* szLogLine;
};

class KXMeshPictureTest : public KXMeshLoadTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(KXMeshPictureTest, PicturesComeFromTheFieldOrTheMeshsOwnName) {
    const PictureCase& c = GetParam();
    // Two table entries of our own: an 11-character name and one of the effect table.
    std::snprintf(g_pTextureManager->m_aModelEntries[300].m_szPath, 255, "mesh\\abcdefghijk.qes");
    std::snprintf(g_pTextureManager->m_aEffectEntries[40].m_szPath, 255, "Effect\\fx01ring.qet");
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, c.szField);
    KXMesh mesh;
    EXPECT_EQ(LoadSpec(mesh, c.szPath, spec), c.nExpected >= 0 ? 1 : 0) << Log();
    if (c.nExpected >= 0) {
        EXPECT_EQ(mesh.m_aTextureIndex[0], c.nExpected);
    }
    if (c.szLogLine != nullptr) {
        EXPECT_EQ(CountInLog(c.szLogLine), 1u) << Log();
    }
}

// The lookup drops folder and extension: a\b\grip01 is searched as grip01, sword01.tga as sword01.
// A field name that is not found gives way to the mesh's own, as "nothing" does to shield01. For a
// mesh whose name begins with aa its own name wins: aalantern takes 103 although its field names
// picture 100. The folder is compared whole, so Effects is not Effect, and a failure logs the last
// name tried, mesh\q.qes.
const PictureCase kPictureCases[] = {
    {"FieldNameInTheModelTable", "Mesh\\\\x01.kxm", "sword01.tga", 100, nullptr},
    {"FieldTextAfterItsLastBackslash", "Mesh\\\\x01.kxm", "a\\b\\grip01", 101, nullptr},
    {"ElevenCharactersWithoutTerminator", "Mesh\\\\x01.kxm", "abcdefghijk", 300, nullptr},
    {"OwnNameWhenTheFieldIsNotFound", "Mesh\\\\shield01.kxm", "nothing", 102, nullptr},
    {"OwnNameBeginningWithAa", "Mesh\\\\aalantern.kxm", "sword01", 103, nullptr},
    {"EffectFolderUsesTheEffectTable", "effect\\\\fx01ring.kxm", "fx01ring", 40, nullptr},
    {"EffectFolderWhateverItsCase", "EFFECT\\\\q.kxm", "fx01ring.x", 40, nullptr},
    {"OtherFoldersUseTheModelTable", "Effects\\\\q.kxm", "fx01ring", -1, "Effects\\\\q.kxm , mesh\\q.qes \r\n"},
    {"NeitherNameFound", "Mesh\\\\nope.kxm", "zip", -1, "Mesh\\\\nope.kxm , mesh\\nope.qes \r\n"},
    {"OwnNameOverTheLookupLength", "Mesh\\\\" "abcdefghijklmnopqrstuvwxyz.kxm", "zip", -1,
     "Mesh\\\\abcdefghijklmnopqrstuvwxyz.kxm , abcdefghijklmnopqrstuvw... \r\n"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, KXMeshPictureTest, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.szName; });

TEST_F(KXMeshLoadTest, AMissingFileIsLoggedWithALineEnd) {
    KXMesh mesh;
    EXPECT_EQ(mesh.Load("Mesh\\\\gone.kxm"), 0);
    EXPECT_EQ(CountInLog("ReadingError : Mesh\\\\gone.kxm\r\n"), 1u) << Log();
    EXPECT_EQ(mesh.Load(""), 0);
    EXPECT_EQ(mesh.Load(nullptr), 0);
    EXPECT_EQ(CountInLog("ReadingError"), 1u) << "an empty path is no file";
}

TEST_F(KXMeshLoadTest, ZeroIndexBytesLoadButNeverDraw) {
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01");
    // The range still claims 12 triangles, yet the load succeeds: the face limit is not applied to
    // a mesh with no index data, unlike in OneFaceTooMany below.
    spec.vIndices.clear();
    KXMesh mesh;
    ASSERT_EQ(LoadSpec(mesh, "Mesh\\\\flat.kxm", spec), 1) << Log();
    EXPECT_EQ(mesh.m_pIndexBuffer, nullptr);
    // A draw outside a scene fails, so the scene must be open for the empty draw list to mean that
    // the mesh itself issued nothing.
    ASSERT_EQ(Device()->BeginScene(), plat::D3D_OK);
    EXPECT_EQ(mesh.DrawSubsets(1, 0), 1);
    Device()->EndScene();
    EXPECT_TRUE(Draws().empty());
}

struct RangeCase {
    const char* szName;
    uint32_t uFaceStart, uFaceCount, uVertexStart, uVertexCount;
    uint16_t wBadIndex; // 0: the indices stay good
    const char* szLogLine;
};

class KXMeshRangeTest : public KXMeshLoadTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(KXMeshRangeTest, RangesAndIndicesStayInsideTheBuffers) {
    const RangeCase& c = GetParam();
    StaticMeshSpec spec;
    sampledata::AddBox(spec, 0, 0, 0, 1, 1, 1, "sword01"); // 24 vertices, 12 triangles
    spec.vRanges[0].uFaceStart = c.uFaceStart;
    spec.vRanges[0].uFaceCount = c.uFaceCount;
    spec.vRanges[0].uVertexStart = c.uVertexStart;
    spec.vRanges[0].uVertexCount = c.uVertexCount;
    if (c.wBadIndex != 0) {
        // Index 17 is the last corner of the sixth triangle, inside the list of 36, so a check of
        // only the first or last entries would miss it.
        spec.vIndices[17] = c.wBadIndex;
    }
    KXMesh mesh;
    const bool bLoads = c.szLogLine == nullptr;
    EXPECT_EQ(LoadSpec(mesh, "Mesh\\\\r.kxm", spec), bLoads ? 1 : 0);
    if (!bLoads) {
        EXPECT_EQ(CountInLog(c.szLogLine), 1u) << Log();
        EXPECT_EQ(mesh.m_pVertexBuffer, nullptr);
    }
}

// Start and count must not be checked by a 32-bit sum that wraps: 0xFFFFFFFF + 2 gives 1, below
// the 12 faces, and 0xFFFFFFF0 + 0x20 gives 16, below the 24 vertices. LastTriangleAlone ends
// exactly on both limits, 11 + 1 = 12 and 20 + 4 = 24, and is accepted.
const RangeCase kRangeCases[] = {
    {"WholeBox", 0, 12, 0, 24, 0, nullptr},
    {"LastTriangleAlone", 11, 1, 20, 4, 0, nullptr},
    {"OneFaceTooMany", 0, 13, 0, 24, 0, "Corrupt mesh file (Range=0) : Mesh\\\\r.kxm\r\n"},
    {"FacesWrapAround", 0xFFFFFFFF, 2, 0, 24, 0, "Corrupt mesh file (Range=0) : Mesh\\\\r.kxm\r\n"},
    {"OneVertexTooMany", 0, 12, 1, 24, 0, "Corrupt mesh file (Range=0) : Mesh\\\\r.kxm\r\n"},
    {"VerticesWrapAround", 0, 12, 0xFFFFFFF0, 0x20, 0, "Corrupt mesh file (Range=0) : Mesh\\\\r.kxm\r\n"},
    {"IndexOfTheVertexCount", 0, 12, 0, 24, 24, "Corrupt mesh file (Index=24) : Mesh\\\\r.kxm\r\n"},
    {"IndexFarOut", 0, 12, 0, 24, 65535, "Corrupt mesh file (Index=65535) : Mesh\\\\r.kxm\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Ranges, KXMeshRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.szName; });

// Every length of the sample weapon's file: a cut file fails with a line and leaves no buffers.
TEST_F(KXMeshLoadTest, EveryTruncationOfTheWeaponFails) {
    const Bytes vFile = sampledata::BuildSampleStaticMesh(sampledata::kSampleWeaponMesh);
    for (size_t n = 0; n < vFile.size(); ++n) {
        const size_t uLogBefore = std::filesystem::file_size("clientlogs.log");
        KXMesh mesh;
        ASSERT_EQ(mesh.LoadFromBytes("Mesh\\\\sword01.kxm", vFile.data(), n), 0) << n;
        EXPECT_EQ(mesh.m_pVertexBuffer, nullptr) << n;
        EXPECT_EQ(mesh.m_pIndexBuffer, nullptr) << n;
        std::ifstream log("clientlogs.log", std::ios::binary);
        log.seekg(std::streamoff(uLogBefore));
        const std::string strNew((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // The first line end must also be the last two characters, which allows exactly one line.
        // If nothing was logged, find gives npos while 0 - 2 wraps to npos - 1, so silence fails
        // as well.
        EXPECT_EQ(strNew.find("\r\n"), strNew.size() - 2) << "one line: " << strNew;
    }
    // The uncut bytes load, which shows that the failures above come from the length and not from
    // the data.
    KXMesh whole;
    EXPECT_EQ(whole.LoadFromBytes("Mesh\\\\sword01.kxm", vFile.data(), vFile.size()), 1);
}

} // namespace
