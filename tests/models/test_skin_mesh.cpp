// Skin mesh files: the sample body parts, shared entries by name, the header limits, 16- and 32-bit
// indices with and without a split, refused names, missing files, and every truncation of two samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models_fixture.h"
#include "skin_test_support.h"

namespace {

using qeltest::ModelTest;
using sampledata::Bytes;
using sampledata::SkinMeshDesc;

// Tests feed the loader in two ways: CMesh::Load takes a name and goes through the game folder,
// while Read hands over bytes directly, so damaged files need not be written to disk. Both end in
// an entry of m_pManager.
class SkinMeshTest : public ModelTest {
protected:
    void SetUp() override {
        // The base set-up has to run first; MakeModels builds on it and the tests then use
        // m_pManager.
        ModelTest::SetUp();
        MakeModels();
    }
    // Each call takes a new entry, even for a name used before. The result is 1 for a loaded mesh
    // and 0 for a refused one, and the default name is the one the expected log lines end with.
    int32_t Read(CMesh& rMesh, const Bytes& v, const char* szName = "mesh\\t.msh") {
        return qeltest::ReadIntoNewEntry(*m_pManager, rMesh, szName, v.data(), v.size());
    }
    // Word w of a file's header changed.
    static Bytes WithWord(Bytes v, int nWord, uint32_t dw) {
        // The words changed in these tests are 3 (vertex size), 4 (influences), 5 (palette count)
        // and 7 (index count). Word 7, for example, starts at byte 28.
        std::memcpy(v.data() + 4 * nWord, &dw, 4);
        return v;
    }
};

TEST_F(SkinMeshTest, TheSampleHeadLoadsWholeWithSixteenBitIndices) {
    CMesh head(nullptr);
    ASSERT_EQ(head.Load("mesh\\ch010101.msh"), 1) << Log();
    EXPECT_EQ(head.m_bLoaded, 1);
    EXPECT_EQ(head.m_nParentFrameId, 1u);
    EXPECT_EQ(head.m_nPaletteCount, 2u);
    EXPECT_EQ(head.m_nInfluences, 2u);
    EXPECT_EQ(head.m_nTriangleCount, 24u);
    ASSERT_NE(head.m_pBoneIds, nullptr);
    EXPECT_EQ(head.m_pBoneIds[0], 4u);
    EXPECT_EQ(head.m_pBoneIds[1], 5u);
    ASSERT_NE(head.m_pPaletteMatrices, nullptr);
    // The sample models stand along z (the skinned draw's model space).
    EXPECT_FLOAT_EQ(head.m_pPaletteMatrices[1]._43, -(0.95f + 0.15f + 0.25f + 0.22f + 0.1f)) << "undoes the bind pose";
    // The whole height, 0.95 + 0.15 + 0.25 + 0.22 + 0.1 = 1.67, is taken off along z; a non-zero y
    // would mean the wrong up axis.
    EXPECT_FLOAT_EQ(head.m_pPaletteMatrices[1]._42, 0.0f);
    KXMesh* pBuffers = head.m_pBuffers;
    ASSERT_NE(pBuffers, nullptr);
    // No subsets means that the mesh is drawn in one call from its own indices.
    EXPECT_TRUE(pBuffers->m_vecSubsets.empty());
    EXPECT_NE(pBuffers->m_pVertexBuffer, nullptr);
    EXPECT_NE(pBuffers->m_pIndexBuffer, nullptr);
    EXPECT_EQ(pBuffers->m_uVertexCount, 48u);
    EXPECT_EQ(pBuffers->m_dwFVF, sampledata::kSampleSkinFVF);
    // The first name loaded takes entry 0 and is stored just as it was passed, backslash included.
    EXPECT_EQ(head.m_nEntryIndex, 0);
    EXPECT_STREQ(m_pManager->m_aSkinMeshes[0].m_szMeshName, "mesh\\ch010101.msh");
}

TEST_F(SkinMeshTest, TheSampleBodyWithThirtyTwoBitIndicesIsSplit) {
    CMesh body(nullptr);
    ASSERT_EQ(body.Load("mesh\\ch010201.msh"), 1) << Log();
    KXMesh* pBuffers = body.m_pBuffers;
    // Three bones would fit one draw; it is the 32-bit indices that send this part through the
    // split.
    ASSERT_EQ(pBuffers->m_vecSubsets.size(), 1u);
    EXPECT_EQ(pBuffers->m_vecSubsets[0].m_nBoneCount, 3u);
    EXPECT_EQ(pBuffers->m_vecSubsets[0].m_nPrimitiveCount, 36u);
    EXPECT_EQ(pBuffers->m_uIndexCount, 108u) << "the index count is the file's";
    // 36 triangles give 108 indices, at 2 bytes each 216 bytes instead of the file's 432.
    EXPECT_EQ(pBuffers->m_pIndexBuffer->Size(), 108u * 2u) << "rebuilt with 16-bit indices";
}

TEST_F(SkinMeshTest, EveryBodyPartOfTheHumanoidLoads) {
    for (int nPart = 1; nPart <= 6; ++nPart) {
        CMesh part(nullptr);
        // Adding 100 keeps the number at three digits: part 3 gives "ch0" + "103" + "01", that is
        // ch010301.
        const std::string strName = "mesh\\ch0" + std::to_string(100 + nPart) + "01.msh";
        EXPECT_EQ(part.Load(strName.c_str()), 1) << strName << Log();
    }
    // Each part is destroyed at the end of its round, yet six entries remain taken: an entry
    // outlives the mesh that loaded it.
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 6);
}

TEST_F(SkinMeshTest, TwoPartsOfOneNameShareTheEntry) {
    CMesh first(nullptr);
    ASSERT_EQ(first.Load("mesh\\ch010301.msh"), 1);
    std::filesystem::remove("Mesh/ch010301.msh"); // the second load reads nothing
    CMesh second(nullptr);
    ASSERT_EQ(second.Load("mesh\\ch010301.msh"), 1);
    EXPECT_EQ(second.m_nEntryIndex, first.m_nEntryIndex);
    // The pointers themselves are equal, so the data belongs to the shared entry. A part that
    // freed it on its own would leave the other one with dead pointers.
    EXPECT_EQ(second.m_pBuffers, first.m_pBuffers);
    EXPECT_EQ(second.m_pPaletteMatrices, first.m_pPaletteMatrices);
    EXPECT_EQ(second.m_pBoneIds, first.m_pBoneIds);
    EXPECT_EQ(second.m_nPaletteCount, 4u);
    EXPECT_EQ(second.m_nTriangleCount, first.m_nTriangleCount);
    EXPECT_EQ(second.m_nParentFrameId, first.m_nParentFrameId);
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 1);
}

TEST_F(SkinMeshTest, AMissingFileLeavesAFailedEntryThatIsNotReadAgain) {
    CMesh part(nullptr);
    EXPECT_EQ(part.Load("mesh\\late.msh"), 0);
    // The failed name keeps entry 0, and its buffers object exists just to carry the failure flag.
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\late.msh"), 0);
    EXPECT_EQ(m_pManager->m_aSkinMeshes[0].m_pBuffers->m_bLoadFailed, 1);
    // The file is now present and good, so only the remembered failure can make the second load
    // return 0.
    qeltest::ScopedGameFolder::Write("Mesh/late.msh", sampledata::BuildHumanPart(1));
    CMesh again(nullptr);
    EXPECT_EQ(again.Load("mesh\\late.msh"), 0) << "a name that failed once is never read again";
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 1);
}

TEST_F(SkinMeshTest, ANameTooLongForTheKeyIsRefusedWithoutTakingAnEntry) {
    // 5 + 59 = 64 characters need 65 bytes with the terminator; the longest name accepted, 63,
    // needs 64.
    const std::string strLong = "mesh\\" + std::string(59, 'x'); // 64 characters
    for (int i = 0; i < 3; ++i) {
        CMesh part(nullptr);
        EXPECT_EQ(part.Load(strLong.c_str()), 0);
    }
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 0) << "no entry was taken";
    // A refused name leaves nothing behind to remember it by, so every attempt logs its own line.
    EXPECT_EQ(CountInLog("Skin mesh name over 63 characters refused"), 3u) << Log();
    const std::string strFits = strLong.substr(0, 63);
    CMesh fits(nullptr);
    EXPECT_EQ(fits.Load(strFits.c_str()), 0) << "no such file";
    EXPECT_EQ(m_pManager->FindSkinMeshEntry(strFits.c_str()), 0) << "63 characters are kept whole and found again";
}

// A row patches single header words of a strip that is otherwise good. In the three number columns
// marked so, 0 means "leave as built", so a real zero can't be tested here and has its own tests
// below.
struct HeaderCase {
    const char* szName;
    uint32_t uPalette;
    uint32_t uVertexSize; // 0: the strip's 48
    uint32_t uInfluences; // 0: the strip's 4
    bool b32Bit;
    uint32_t uIndexCount; // 0: the strip's own
    bool bLoads;
    bool bSplit;
    const char* szLogLine;
};

class SkinMeshHeaderTest : public SkinMeshTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(SkinMeshHeaderTest, ChecksTheHeaderAndSplitsWhereOneDrawCannotHoldIt) {
    const HeaderCase& c = GetParam();
    // The strip is built with 128 bones at most; a larger count is written into the header only,
    // so that the limit itself is what refuses the file.
    const uint32_t uPalette = c.uPalette <= 128 ? c.uPalette : 128;
    SkinMeshDesc desc = sampledata::BuildSkinStrip(uPalette, 300, c.b32Bit);
    Bytes v = sampledata::BuildSkinMeshFile(desc);
    v = WithWord(v, 5, c.uPalette);
    if (c.uVertexSize != 0) {
        v = WithWord(v, 3, c.uVertexSize);
    }
    if (c.uInfluences != 0) {
        v = WithWord(v, 4, c.uInfluences);
    }
    if (c.uIndexCount != 0) {
        v = WithWord(v, 7, c.uIndexCount);
    }
    CMesh mesh(nullptr);
    EXPECT_EQ(Read(mesh, v), c.bLoads ? 1 : 0) << Log();
    EXPECT_EQ(mesh.m_bLoaded, c.bLoads ? 1 : 0);
    // Even a refused mesh has its buffers object, with the failure flag set, so it can be looked
    // at on both paths.
    EXPECT_EQ(mesh.m_pBuffers->m_bLoadFailed, c.bLoads ? 0 : 1);
    if (c.bLoads) {
        EXPECT_EQ(!mesh.m_pBuffers->m_vecSubsets.empty(), c.bSplit);
        EXPECT_NE(mesh.m_pBuffers->m_pVertexBuffer, nullptr);
        EXPECT_NE(mesh.m_pBuffers->m_pIndexBuffer, nullptr);
    } else {
        // A refusal must leave nothing half built: neither a vertex buffer nor subsets.
        EXPECT_EQ(mesh.m_pBuffers->m_pVertexBuffer, nullptr);
        EXPECT_TRUE(mesh.m_pBuffers->m_vecSubsets.empty());
    }
    // Rows without a log line check only the outcome, not that the log is silent.
    if (c.szLogLine != nullptr) {
        EXPECT_EQ(CountInLog(c.szLogLine), 1u) << Log();
    }
}

// 26 bones are drawn whole and 27 are split; 128 is the largest palette. 0x40000000 influences
// times 4 bytes is 2^32, which wraps to 0 in 32 bits, so a size check must not multiply that way.
// 32-bit indices must come in threes; 67108866 is divisible by 3 and so is refused for its size.
// The NoIndex rows write 0xFFFFFFFF.
const HeaderCase kHeaderCases[] = {
    {"Palette26DrawnWhole", 26, 0, 0, false, 0, true, false, nullptr},
    {"Palette27Split", 27, 0, 0, false, 0, true, true, nullptr},
    {"Palette128", 128, 0, 0, false, 0, true, true, nullptr},
    {"Palette129", 129, 0, 0, false, 0, false, false, "Corrupt skin mesh file (Palette=129) : mesh\\t.msh\r\n"},
    {"VertexSizeOne", 20, 1, 0, false, 0, false, false, "Corrupt skin mesh file (VertexSize=1) : mesh\\t.msh\r\n"},
    {"VertexTooSmallForItsBones", 20, 47, 0, false, 0, false, false,
     "Corrupt skin mesh file (VertexSize=47) : mesh\\t.msh\r\n"},
    {"FourBonesFitFortyEightBytes", 20, 0, 4, false, 0, true, false, nullptr},
    {"HugeBonesPerVertex", 20, 0, 0x40000000, false, 0, false, false,
     "Corrupt skin mesh file (VertexSize=48) : mesh\\t.msh\r\n"},
    {"ThirtyTwoBitThreeIndices", 10, 0, 0, true, 3, true, true, nullptr},
    {"ThirtyTwoBitNoIndex", 10, 0, 0, true, 0xFFFFFFFF, false, false, nullptr},
    {"ThirtyTwoBitOneIndex", 10, 0, 0, true, 1, false, false,
     "Cannot read 32-bit skin mesh (Vertex=300 Index=1) : mesh\\t.msh\r\n"},
    {"ThirtyTwoBitTwoIndices", 10, 0, 0, true, 2, false, false,
     "Cannot read 32-bit skin mesh (Vertex=300 Index=2) : mesh\\t.msh\r\n"},
    {"ThirtyTwoBitFourIndices", 10, 0, 0, true, 4, false, false,
     "Cannot read 32-bit skin mesh (Vertex=300 Index=4) : mesh\\t.msh\r\n"},
    {"ThirtyTwoBitTooMany", 10, 0, 0, true, 67108866, false, false,
     "Cannot read 32-bit skin mesh (Vertex=300 Index=67108866) : mesh\\t.msh\r\n"},
    {"SixteenBitNoIndex", 10, 0, 0, false, 0xFFFFFFFF, false, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Headers, SkinMeshHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.szName; });

TEST_F(SkinMeshTest, AVertexSizeOfZeroIsThePaletteLine) {
    Bytes v = WithWord(sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(20, 30, false)), 3, 0);
    CMesh mesh(nullptr);
    EXPECT_EQ(Read(mesh, v), 0);
    // The line names the palette although 20 bones are allowed: a zero vertex size is reported
    // together with the palette check, not under VertexSize.
    EXPECT_EQ(CountInLog("Corrupt skin mesh file (Palette=20) : mesh\\t.msh\r\n"), 1u) << Log();
    // The refused header's count is not taken over into the mesh.
    EXPECT_EQ(mesh.m_nPaletteCount, 0u);
}

TEST_F(SkinMeshTest, NoIndicesAreReportedByTheirPath) {
    for (bool b32 : {false, true}) {
        // A strip of 30 vertices has 28 triangles, hence 84 indices.
        Bytes v = WithWord(sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(10, 30, b32)), 7, 0);
        // The index data, 336 or 168 bytes, is cut off as well, so the length agrees with a count
        // of zero and only that count can be the reason for the refusal.
        v.resize(v.size() - (b32 ? 28 * 3 * 4 : 28 * 3 * 2));
        CMesh mesh(nullptr);
        EXPECT_EQ(Read(mesh, v), 0);
    }
    // Both files share one log, so a count of one for each line shows that each path wrote its own
    // message.
    EXPECT_EQ(CountInLog("Corrupt skin mesh file (FaceCount=0) : mesh\\t.msh\r\n"), 1u) << Log();
    EXPECT_EQ(CountInLog("Cannot read 32-bit skin mesh (Vertex=30 Index=0) : mesh\\t.msh\r\n"), 1u) << Log();
}

// A count the file cannot hold is refused before any buffer is made for it.
TEST_F(SkinMeshTest, AHugeIndexCountInASmallFileIsShort) {
    for (bool b32 : {false, true}) {
        // 0x7FFFFFF8 is 2147483640, a multiple of 3, so it is not refused as an incomplete
        // triangle. At 4 bytes each the size passes 2^32 and would wrap in 32 bits.
        const Bytes v = WithWord(sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(10, 30, b32)), 7, 0x7FFFFFF8);
        CMesh mesh(nullptr);
        EXPECT_EQ(Read(mesh, v), 0);
        EXPECT_EQ(mesh.m_pBuffers->m_pIndexBuffer, nullptr);
    }
    EXPECT_EQ(CountInLog("Corrupt skin mesh file (short at byte"), 1u) << Log();
    EXPECT_EQ(CountInLog("Cannot read 32-bit skin mesh (Vertex=30 Index=2147483640)"), 1u) << Log();
}

// The unsplit mesh is drawn straight from its indices: one naming no vertex refuses the file.
TEST_F(SkinMeshTest, AnIndexBeyondTheVerticesIsRefusedOnEveryPath) {
    struct Path {
        uint32_t uPalette;
        bool b32Bit;
        const char* szLine;
    };
    // The three rows are the unsplit path, the split forced by 40 bones, and the 32-bit path. The
    // last one logs the index count, 84, instead of the bad index.
    for (const Path& p : {Path{20, false, "Corrupt skin mesh file (Index=30) : mesh\\t.msh\r\n"},
                          Path{40, false, "Corrupt skin mesh file (Index=30) : mesh\\t.msh\r\n"},
                          Path{20, true, "Cannot read 32-bit skin mesh (Vertex=30 Index=84) : mesh\\t.msh\r\n"}}) {
        SkinMeshDesc desc = sampledata::BuildSkinStrip(p.uPalette, 30, p.b32Bit);
        // The vertices are numbered 0 to 29, so 30 is the smallest index that names none.
        desc.vIndices[40] = 30;
        CMesh mesh(nullptr);
        EXPECT_EQ(Read(mesh, sampledata::BuildSkinMeshFile(desc)), 0);
        // The first two rows expect the same text in one log, so the second finds it twice; hence
        // "at least one".
        EXPECT_GE(CountInLog(p.szLine), 1u) << Log();
    }
}

TEST_F(SkinMeshTest, ASplitThatFailsIsReportedAndLeavesNoSubsets) {
    // 40 bones, 16-bit indices, but a layout without byte indices: the split refuses it.
    SkinMeshDesc desc = sampledata::BuildSkinStrip(40, 30, false);
    // In a Direct3D vertex format this bit says that the last blend value holds four byte-sized
    // indices. Without it there are no bone numbers for the split to rewrite.
    desc.dwFVF &= ~0x1000u;
    CMesh mesh(nullptr);
    EXPECT_EQ(Read(mesh, sampledata::BuildSkinMeshFile(desc)), 0);
    EXPECT_EQ(CountInLog("Cannot split skin mesh palette (Palette=40) : mesh\\t.msh\r\n"), 1u) << Log();
    EXPECT_TRUE(mesh.m_pBuffers->m_vecSubsets.empty());
    EXPECT_EQ(mesh.m_pBuffers->m_bLoadFailed, 1);
}

TEST_F(SkinMeshTest, TwoPairsWithAThreeFloatSecondSetCarryTangents) {
    // Tangents need exactly two texture sets and three floats in set 1; each of the other two rows
    // breaks one of these conditions.
    struct Case {
        uint32_t dwTexBits;
        int nTangents;
    };
    // TEX2 with set 1 of three floats; TEX2 with two floats; TEX3 with set 1 of three floats.
    for (const Case& c : {Case{0x200u | 0x40000u, 1}, Case{0x200u, 0}, Case{0x300u | 0x40000u, 0}}) {
        SkinMeshDesc desc = sampledata::BuildSkinStrip(10, 30, false);
        // The mask 0xF00 clears the number of texture sets before the new one is put in, and
        // 0x40000 gives set 1 three floats.
        desc.dwFVF = (desc.dwFVF & ~0xF00u) | c.dwTexBits;
        desc.dwVertexSize = 48 + 32; // room for what the format names
        Bytes vVertices;
        for (uint32_t i = 0; i < 30; ++i) {
            // The new 80-byte vertices are built one by one, 48 old bytes and then 32 zeros.
            // Padding the end of the whole array instead would shift every vertex after the first.
            vVertices.insert(vVertices.end(), desc.vVertices.begin() + long(i) * 48,
                             desc.vVertices.begin() + long(i + 1) * 48);
            vVertices.insert(vVertices.end(), 32, 0);
        }
        desc.vVertices = vVertices;
        CMesh mesh(nullptr);
        // The result is not checked, because only the tangent flag matters here.
        Read(mesh, sampledata::BuildSkinMeshFile(desc));
        EXPECT_EQ(mesh.m_pBuffers->m_bHasTangents, c.nTangents) << std::hex << desc.dwFVF;
    }
}

// Every length of a 16-bit and a 32-bit sample part: a cut file is never a loaded mesh.
TEST_F(SkinMeshTest, EveryTruncationOfTwoSamplePartsFails) {
    for (int nPart : {1, 2}) {
        const Bytes vFile = sampledata::BuildHumanPart(nPart);
        // The loop runs from the empty file to one that lacks just its last byte.
        for (size_t n = 0; n < vFile.size(); ++n) {
            CMesh mesh(nullptr);
            const Bytes vCut(vFile.begin(), vFile.begin() + long(n));
            ASSERT_EQ(Read(mesh, vCut), 0) << nPart << " " << n;
            EXPECT_EQ(mesh.m_bLoaded, 0);
            EXPECT_EQ(mesh.m_pBuffers->m_bLoadFailed, 1) << n;
            // Each round takes a new entry, so without this the table would go on filling. It
            // comes after the checks because they still read the entry's buffers.
            m_pManager->ReleaseAll();
        }
        // The uncut file must load; otherwise the failures above would prove nothing about the
        // cuts.
        CMesh whole(nullptr);
        EXPECT_EQ(Read(whole, vFile), 1) << nPart;
        m_pManager->ReleaseAll();
    }
}

} // namespace
