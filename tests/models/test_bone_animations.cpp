// Loading the skeleton definitions: the list's entries good and bad, the two passes over the animation
// files with their limits, short and missing files, the animation file numbers, and the sample humanoid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models_fixture.h"

namespace {

using qeltest::MemoryFiles;
using qeltest::ModelTest;
using sampledata::Bytes;

// Feeds skeleton lists, bone files and animation files to the loader and checks what ends up in
// g_aSkeletonDefs, g_aAnimationBytes and g_aMotionSlots. Input takes one of two routes: files
// written into the game folder and read by MeshManager::LoadBoneAnimations, or byte vectors in a
// MemoryFiles source that LoadType hands to LoadSkeletonDef. Animation builds identity matrices
// whose _41 carries a mark for the file, so a test can tell which file a matrix in the packed
// block came from. The tables are global and the fixture clears them around each test, but several
// loads inside one test run on top of each other, which some tests rely on.
Bytes Animation(uint32_t uFrames, uint32_t uBones, float fMark = 1.0f) {
    std::vector<sampledata::SampleMatrix> v(size_t(uFrames) * uBones, sampledata::IdentityMatrix());
    for (size_t i = 0; i < v.size(); ++i) {
        v[i].m[12] = fMark;
        v[i].m[13] = float(i);
    }
    return sampledata::BuildAnimationFile(uFrames, uBones, v);
}

// Base for tests that load one model type from memory. It puts a two-record bone file under m\q,
// so a test has to add only its animation files, or replace m\q.bon when the bones are the
// subject.
class BoneAnimationTest : public ModelTest {
protected:
    // ModelTest::SetUp has to run first: it writes the sample files into the game folder and
    // clears the skeleton tables. The manager is made here because the tests reach it through
    // m_pManager without calling MakeModels themselves.
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        m_files.m_mapFiles["m\\q.bon"] = sampledata::BuildBoneFile({{-1, 1, 0, 0, 0}, {1, 2, 0, 1, 0}});
    }
    // Loads model type nType from the memory files, motion k from file number aNumbers[k].
    void LoadType(int nType, const std::vector<uint32_t>& vNumbers, int32_t nParts = 0) {
        // The loader takes file numbers less one, so file 101 is passed as 100 and read as
        // m\q0101.ani. Unfilled entries stay 0, which would mean file 0001, but the motion count
        // passed along stops the loader before them. The array has kMaxMotionsPerType entries, so
        // vNumbers must not be longer, and its numbers start at 1 because the subtraction is
        // unsigned.
        uint32_t aRow[kMaxMotionsPerType] = {};
        for (size_t k = 0; k < vNumbers.size(); ++k) {
            aRow[k] = vNumbers[k] - 1;
        }
        LoadSkeletonDef(nType, uint32_t(vNumbers.size()), nParts, "m\\q", aRow, m_files);
    }
    MemoryFiles m_files;
};

// ---- "Mesh\BoneAni4.txt" ----

struct ListCase {
    // Becomes the test's name through the generator below, so it must be unique in the table and
    // made of letters, digits and underscores.
    const char* szName;
    std::string strText;
    const char* szLogLine; // expected in the log, or null
    int nType;             // the definition to look at, or -1
    uint32_t uMotions;
    int32_t nParts;
    std::string strDefName;
};

// Derives from ModelTest and not from BoneAnimationTest because the list is read from the game
// folder; the memory files would play no part.
class BoneAniListTest : public ModelTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(BoneAniListTest, ChecksEveryEntry) {
    const ListCase& c = GetParam();
    MeshManager* pManager = MakeModels();
    qeltest::ScopedGameFolder::Write("Mesh/BoneAni4.txt", c.strText);
    // The result is 1 in all rows: a bad entry is logged and passed over, and does not fail the
    // load.
    EXPECT_EQ(pManager->LoadBoneAnimations(), 1);
    if (c.szLogLine != nullptr) {
        EXPECT_EQ(CountInLog(c.szLogLine), 1u) << Log();
    }
    // For a rejected entry the row still names the type, with counts of 0 and an empty name, to
    // show that nothing of the entry was stored.
    if (c.nType >= 0) {
        const SkeletonDef& rDef = g_aSkeletonDefs[c.nType];
        EXPECT_EQ(rDef.m_nMotionCount, c.uMotions);
        EXPECT_EQ(rDef.m_nPartCount, c.nParts);
        EXPECT_EQ(std::string(rDef.m_szName), c.strDefName);
    }
}

// An entry is type, motion count, part count and name. Types run to 255 and motion counts to 186;
// 187 is rejected. An unreadable entry costs the rest of its line, so "x 1 1 a" is dropped and the
// 9 on the next line starts a new entry. Good expects a log line because no x7.bon exists, yet its
// counts and name are kept. A number too large for 32 bits is held at 2147483647 and then fails
// the range check.
const ListCase kListCases[] = {
    {"Good", "7 3 2 mesh\\x7\r\n", "Cannot read mesh\\x7.bon\r\n", 7, 3, 2, "mesh\\x7"},
    {"TypeAbove255", "256 1 1 a\r\n", "BoneAni list: invalid entry 256 1 1 a\r\n", -1, 0, 0, ""},
    {"NegativeType", "-1 1 1 a\r\n", "BoneAni list: invalid entry -1 1 1 a\r\n", -1, 0, 0, ""},
    {"MotionCount186", "9 186 0 b\r\n", nullptr, 9, 186, 0, "b"},
    {"MotionCount187", "9 187 0 b\r\n", "BoneAni list: invalid entry 9 187 0 b\r\n", 9, 0, 0, ""},
    {"NegativePartCount", "9 1 -1 b\r\n", "BoneAni list: invalid entry 9 1 -1 b\r\n", 9, 0, 0, ""},
    {"LineEndsAreWhiteSpace", "9\r\n2\n\t3   name\r\n", nullptr, 9, 2, 3, "name"},
    {"UnreadableEntrySkipsItsLine", "x 1 1 a\r\n9 1 4 b\r\n", "BoneAni list: unreadable entry near \"x\"\r\n", 9, 1, 4,
     "b"},
    {"NumberWithLetters", "9 1x 1 a\r\n12 1 1 c\r\n", "BoneAni list: unreadable entry near \"1x\"\r\n", 12, 1, 1, "c"},
    {"NameMissingAtTheEnd", "9 1 1", "BoneAni list: unreadable entry near \"\"\r\n", 9, 0, 0, ""},
    {"LongNameKeeps127", "9 1 1 " + std::string(200, 'n'), nullptr, 9, 1, 1, std::string(127, 'n')},
    {"LaterEntryReplaces", "7 3 2 a\r\n7 1 0 b\r\n", nullptr, 7, 1, 0, "b"},
    {"HugeNumberSaturates", "99999999999 1 1 a\r\n", "BoneAni list: invalid entry 2147483647 1 1 a\r\n", -1, 0, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Entries, BoneAniListTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.szName; });

TEST_F(BoneAnimationTest, AtMost1024EntriesAreRead) {
    std::string strText;
    for (int i = 0; i < 1100; ++i) {
        // The remainder keeps each type within 0 to 255, so the entry limit alone can shorten the
        // result. Entry 1023, the last one kept, has type 255.
        strText += std::to_string(i % 256) + " 0 0 n" + std::to_string(i) + "\r\n";
    }
    const std::vector<BoneAniEntry> v = ParseBoneAniList(strText);
    ASSERT_EQ(v.size(), 1024u);
    EXPECT_EQ(v.back().strName, "n1023");
}

TEST_F(BoneAnimationTest, AnEmptyListLeavesEveryDefinitionEmpty) {
    qeltest::ScopedGameFolder::Write("Mesh/BoneAni4.txt", std::string());
    // A leftover count stands in for an earlier load. The list names no type at all, so the count
    // can return to 0 only if the load clears every definition before it reads entries.
    g_aSkeletonDefs[3].m_nMotionCount = 5;
    EXPECT_EQ(m_pManager->LoadBoneAnimations(), 1);
    for (const SkeletonDef& rDef : g_aSkeletonDefs) {
        EXPECT_EQ(rDef.m_nMotionCount, 0u);
        EXPECT_FALSE(rDef.m_pMatrices);
    }
}

// A missing list is a failure, unlike the empty list above, which loads with result 1. Both calls
// fail here, yet the log line is expected once, so only one of them writes it.
TEST_F(BoneAnimationTest, WithoutTheListTheLoadFails) {
    std::filesystem::remove("Mesh/BoneAni4.txt");
    EXPECT_EQ(m_pManager->LoadBoneAnimations(), 0);
    EXPECT_EQ(m_pManager->LoadMeshList(), 0);
    EXPECT_EQ(CountInLog("Initialize Bone Animation Failed\r\n"), 1u);
}

// ---- The sample humanoid and creature, through the game files ----

TEST_F(BoneAnimationTest, TheSampleModelsLoadWithoutALogLine) {
    // Making the device and manager may already have logged something, so the log is compared with
    // its earlier text and not with an empty string.
    const std::string strBefore = Log();
    ASSERT_EQ(m_pManager->LoadMeshList(), 1);
    EXPECT_EQ(Log(), strBefore);
    const SkeletonDef& rHuman = g_aSkeletonDefs[0];
    EXPECT_STREQ(rHuman.m_szName, "mesh\\ch01");
    EXPECT_EQ(rHuman.m_nBoneCount, 34u);
    EXPECT_EQ(rHuman.m_nPartCount, 8);
    // The matrices per frame come from the animation header and need not equal the number of bone
    // records: here 35 against 34. The byte count follows the 35: 18 frames x 35 matrices x 64
    // bytes = 40320.
    EXPECT_EQ(rHuman.m_nBonesPerFrame, 35u);
    EXPECT_EQ(rHuman.m_aFrameCounts[0], 4u);
    EXPECT_EQ(rHuman.m_aFrameCounts[1], 8u);
    EXPECT_EQ(rHuman.m_aFrameCounts[2], 6u);
    EXPECT_EQ(g_aAnimationBytes[0], (4u + 8u + 6u) * 35u * 64u);
    ASSERT_TRUE(rHuman.m_pRotations);
    // Stand, walk and attack are files 0101..0103: group 0, variants 0..2.
    EXPECT_EQ(g_aMotionSlots[0][0][0], 0);
    EXPECT_EQ(g_aMotionSlots[0][0][1], 1);
    EXPECT_EQ(g_aMotionSlots[0][0][2], 2);
    // Bones 19 and 25 carry the hands; anchors 6, 7, 8, 29 and 34 are among the frames.
    std::vector<uint32_t> vIds;
    for (uint32_t i = 0; i < rHuman.m_nBoneCount; ++i) {
        vIds.push_back(rHuman.m_pBoneRecords[i].m_uBoneId);
    }
    for (uint32_t uId : {6u, 7u, 8u, 19u, 25u, 29u, 34u}) {
        EXPECT_NE(std::find(vIds.begin(), vIds.end(), uId), vIds.end()) << uId;
    }
    EXPECT_EQ(g_aHandFrameIds[0][0], 19);
    EXPECT_EQ(g_aHandFrameIds[0][1], 25);
    const SkeletonDef& rCreature = g_aSkeletonDefs[60];
    EXPECT_EQ(rCreature.m_nBoneCount, 3u);
    EXPECT_EQ(rCreature.m_aFrameCounts[0], 4u);
    EXPECT_FALSE(rCreature.m_pRotations) << "only types 0 and 1 keep rotations";
}

TEST_F(BoneAnimationTest, WithoutValidIndexEveryMotionReadsFileOne) {
    // Without this table the stored file numbers are all 0, and 0 means file 0001. Both motions of
    // type 3 therefore load q0001.ani, and its matrices are stored twice: 2 motions x 5 frames x 2
    // bones x 64 bytes = 1280.
    std::filesystem::remove("Mesh/ValidIndex.bin");
    qeltest::ScopedGameFolder::Write("Mesh/BoneAni4.txt", std::string("3 2 0 mesh\\q\r\n"));
    qeltest::ScopedGameFolder::Write("Mesh/q.bon", sampledata::BuildBoneFile({{-1, 1, 0, 0, 0}}));
    qeltest::ScopedGameFolder::Write("Mesh/q0001.ani", Animation(5, 2));
    EXPECT_EQ(m_pManager->LoadBoneAnimations(), 1);
    EXPECT_EQ(g_aSkeletonDefs[3].m_aFrameCounts[0], 5u);
    EXPECT_EQ(g_aSkeletonDefs[3].m_aFrameCounts[1], 5u);
    EXPECT_EQ(g_aAnimationBytes[3], 2u * 5u * 2u * 64u);
}

TEST_F(BoneAnimationTest, ValidIndexNumbersTheFilesAndAShortOneIsNotUsed) {
    qeltest::ScopedGameFolder::Write("Mesh/BoneAni4.txt", std::string("3 1 0 mesh\\q\r\n"));
    qeltest::ScopedGameFolder::Write("Mesh/q.bon", sampledata::BuildBoneFile({{-1, 1, 0, 0, 0}}));
    qeltest::ScopedGameFolder::Write("Mesh/q0001.ani", Animation(1, 1));
    qeltest::ScopedGameFolder::Write("Mesh/q0205.ani", Animation(3, 1));
    // One 32-bit number for each of 186 motions of 256 types, 190464 bytes in all. Motion 0 of
    // type 3 sits at index 3 x 186 = 558; its value 204 selects file 0205, whose digits 02 and 05,
    // each less one, give group 1 and variant 4.
    std::vector<uint32_t> vTable(256 * 186, 0);
    vTable[3 * 186] = 204;
    Bytes vFile;
    for (uint32_t u : vTable) {
        // Written byte by byte, lowest first, so the file has the same layout whatever the byte
        // order of the machine running the test.
        for (int i = 0; i < 4; ++i) {
            vFile.push_back(uint8_t(u >> (8 * i)));
        }
    }
    qeltest::ScopedGameFolder::Write("Mesh/ValidIndex.bin", vFile);
    EXPECT_EQ(m_pManager->LoadBoneAnimations(), 1);
    EXPECT_EQ(m_pManager->m_aValidIndex[3][0], 204u);
    EXPECT_EQ(g_aSkeletonDefs[3].m_aFrameCounts[0], 3u) << "file 0205";
    EXPECT_EQ(g_aMotionSlots[3][1][4], 0) << "group 1, variant 4";

    // Cutting the last number leaves the one for type 3 intact in the file, yet it must read back
    // as 0: a table of the wrong length is dropped as a whole. The same manager loads again, so
    // the 204 from the first load must go too.
    vFile.resize(vFile.size() - 4);
    qeltest::ScopedGameFolder::Write("Mesh/ValidIndex.bin", vFile);
    EXPECT_EQ(m_pManager->LoadBoneAnimations(), 1);
    EXPECT_EQ(m_pManager->m_aValidIndex[3][0], 0u);
    EXPECT_EQ(g_aSkeletonDefs[3].m_aFrameCounts[0], 1u) << "file 0001";
    EXPECT_EQ(CountInLog("Mesh\\ValidIndex.bin: 190460 bytes, 190464 expected"), 1u) << Log();
}

// ---- The two passes over the animation files ----

TEST_F(BoneAnimationTest, AMissingFileTakesNoPosition) {
    // File 103 is left out. The others have 1, 2, 4 and 5 frames of two bones and carry their own
    // number in _41, so both the frame counts and the matrices show which file landed where.
    for (uint32_t n : {101u, 102u, 104u, 105u}) {
        m_files.m_mapFiles["m\\q0" + std::to_string(n) + ".ani"] = Animation(n - 100, 2, float(n));
    }
    LoadType(2, {101, 102, 103, 104, 105});
    const SkeletonDef& rDef = g_aSkeletonDefs[2];
    EXPECT_EQ(rDef.m_nMotionCount, 5u);
    // The files that exist close up: 104 becomes motion 2 and 105 motion 3, leaving motion 4 with
    // 0 frames. The motion count above stays at the 5 requested, so it does not tell how many
    // motions loaded.
    const uint32_t aExpected[5] = {1, 2, 4, 5, 0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(rDef.m_aFrameCounts[k], aExpected[k]) << k;
    }
    // The fourth file's first matrix follows the first three files' matrices.
    EXPECT_EQ(rDef.m_pMatrices[(1 + 2) * 2]._41, 104.0f);
    EXPECT_EQ(rDef.m_pMatrices[(1 + 2 + 4) * 2]._41, 105.0f);
    EXPECT_EQ(g_aAnimationBytes[2], (1u + 2u + 4u + 5u) * 2u * 64u);
    // Motion indices in the slots: file 104 is motion 2, and for type 2 its variant 3 also fills variant 4.
    EXPECT_EQ(g_aMotionSlots[2][0][3], 2);
    EXPECT_EQ(g_aMotionSlots[2][0][4], 3) << "file 105 itself lands on variant 4 after the fill";
    EXPECT_EQ(CountInLog("Corrupt"), 0u) << "a missing file is no corrupt one";
}

// One header of an animation file. The limits themselves, 100000 frames and 1000 bones, are still
// accepted; one more of either is not.
struct LimitCase {
    const char* szName;
    uint32_t uFrames;
    uint32_t uBones;
    bool bLoads;
};

class AnimationLimitTest : public BoneAnimationTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AnimationLimitTest, HeadersBeyondTheLimitsAreReportedInBothPasses) {
    const LimitCase& c = GetParam();
    m_files.m_mapFiles["m\\q0101.ani"] = c.bLoads ? Animation(c.uFrames, c.uBones) : Animation(0, 0);
    if (!c.bLoads) {
        // The header alone: the limits are checked before any size.
        Bytes& v = m_files.m_mapFiles["m\\q0101.ani"];
        for (int i = 0; i < 4; ++i) {
            v[size_t(i)] = uint8_t(c.uFrames >> (8 * i));
            v[size_t(4 + i)] = uint8_t(c.uBones >> (8 * i));
        }
    }
    // A valid second file shows that loading goes on after a rejected one: it becomes motion 0
    // then, and motion 1 otherwise.
    m_files.m_mapFiles["m\\q0102.ani"] = Animation(2, 1);
    LoadType(5, {101, 102});
    const SkeletonDef& rDef = g_aSkeletonDefs[5];
    if (c.bLoads) {
        EXPECT_EQ(rDef.m_aFrameCounts[0], c.uFrames);
        EXPECT_EQ(rDef.m_aFrameCounts[1], 2u);
        EXPECT_EQ(CountInLog("Corrupt animation file"), 0u);
    } else {
        EXPECT_EQ(rDef.m_aFrameCounts[0], 2u) << "the next file takes its place";
        // Two lines, one from each pass, because both passes check the header. A file that is
        // merely cut short has a valid header and is reported once, as the test of short files
        // below expects.
        EXPECT_EQ(CountInLog("Corrupt animation file m\\q0101.ani\r\n"), 2u) << Log();
    }
}

// BothHuge guards against multiplying before checking: in 32 bits 0xFFFFFFFF times itself wraps to
// 1, which would look like a tiny file.
const LimitCase kLimitCases[] = {
    {"FramesAtTheLimit", 100000, 1, true},
    {"BonesAtTheLimit", 1, 1000, true},
    {"OneFrameTooMany", 100001, 1, false},
    {"OneBoneTooMany", 1, 1001, false},
    {"BothHuge", 0xFFFFFFFF, 0xFFFFFFFF, false},
};

INSTANTIATE_TEST_SUITE_P(Limits, AnimationLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.szName; });

TEST_F(BoneAnimationTest, AShortFileIsRejectedOnceInTheLoadingPassAndTakesNoPosition) {
    m_files.m_mapFiles["m\\q0101.ani"] = Animation(1, 3, 1.0f);
    Bytes vShort = Animation(2, 3, 2.0f);
    // The header still promises 2 x 3 matrices, or 384 bytes, and a single byte is missing. The
    // fault shows only when the size is compared with the header.
    vShort.resize(vShort.size() - 1);
    m_files.m_mapFiles["m\\q0102.ani"] = vShort;
    m_files.m_mapFiles["m\\q0103.ani"] = Bytes{1, 0, 0}; // not even a header
    m_files.m_mapFiles["m\\q0104.ani"] = Animation(1, 3, 4.0f);
    LoadType(4, {101, 102, 103, 104});
    const SkeletonDef& rDef = g_aSkeletonDefs[4];
    EXPECT_EQ(rDef.m_aFrameCounts[0], 1u);
    EXPECT_EQ(rDef.m_aFrameCounts[1], 1u);
    EXPECT_EQ(rDef.m_aFrameCounts[2], 0u);
    // With three bones and one frame, file 0101 fills matrices 0 to 2, so index 3 is the first
    // matrix of file 0104. Neither rejected file leaves a gap between them.
    EXPECT_EQ(rDef.m_pMatrices[3]._41, 4.0f);
    EXPECT_EQ(g_aAnimationBytes[4], 2u * 3u * 64u) << "the block holds only what loaded";
    EXPECT_EQ(CountInLog("Corrupt animation file m\\q0102.ani\r\n"), 1u) << Log();
    EXPECT_EQ(CountInLog("Corrupt animation file m\\q0103.ani\r\n"), 1u) << Log();
    EXPECT_EQ(g_aMotionSlots[4][0][3], 1) << "file 104 is motion 1";
}

// Zero frames is a valid length, so the file keeps its place as motion 0 and the next file is
// motion 1. This differs from a missing or corrupt file, whose place is taken by the next one. It
// adds no bytes: only 2 x 4 x 64 = 512 are counted.
TEST_F(BoneAnimationTest, AFileOfZeroKeyFramesIsAMotion) {
    m_files.m_mapFiles["m\\q0101.ani"] = Animation(0, 4);
    m_files.m_mapFiles["m\\q0102.ani"] = Animation(2, 4);
    LoadType(6, {101, 102});
    EXPECT_EQ(g_aSkeletonDefs[6].m_aFrameCounts[0], 0u);
    EXPECT_EQ(g_aSkeletonDefs[6].m_aFrameCounts[1], 2u);
    EXPECT_EQ(g_aSkeletonDefs[6].m_nBonesPerFrame, 4u);
    EXPECT_EQ(g_aAnimationBytes[6], 2u * 4u * 64u);
}

TEST_F(BoneAnimationTest, BoneRecordsAreTheFileInEightByteRecords) {
    Bytes v = sampledata::BuildBoneFile({{-1, 1, 0, 0, 0}, {1, 5, 0, 0, 0}});
    v.insert(v.end(), {9, 9, 9, 9});
    m_files.m_mapFiles["m\\q.bon"] = v;
    // No motions are requested, so everything checked below comes from the bone file alone.
    LoadType(8, {});
    const SkeletonDef& rDef = g_aSkeletonDefs[8];
    ASSERT_EQ(rDef.m_nBoneCount, 2u) << "20 bytes: two records, the tail ignored";
    EXPECT_EQ(rDef.m_pBoneRecords[0].m_nParentId, -1);
    EXPECT_EQ(rDef.m_pBoneRecords[1].m_nParentId, 1);
    EXPECT_EQ(rDef.m_pBoneRecords[1].m_uBoneId, 5u);
    ASSERT_TRUE(rDef.m_pMatrices) << "a block of one matrix even without motions";
}

TEST_F(BoneAnimationTest, AnEmptyOrMissingBoneFileLeavesNameAndCounts) {
    // A bone file that is present but empty is treated like one that cannot be read and gets the
    // same log line. The name and part count are still set, so they say nothing about whether the
    // bones loaded.
    m_files.m_mapFiles["m\\q.bon"] = Bytes{};
    m_files.m_mapFiles["m\\q0101.ani"] = Animation(1, 1);
    LoadType(8, {101}, 3);
    EXPECT_EQ(CountInLog("Cannot read m\\q.bon\r\n"), 1u);
    EXPECT_STREQ(g_aSkeletonDefs[8].m_szName, "m\\q");
    EXPECT_EQ(g_aSkeletonDefs[8].m_nPartCount, 3);
    EXPECT_FALSE(g_aSkeletonDefs[8].m_pMatrices);
    EXPECT_EQ(m_files.m_mapReads["m\\q0101.ani"], 0) << "no animation is read without bones";
}

TEST_F(BoneAnimationTest, ASecondEntryReplacesTheFirstEntirely) {
    m_files.m_mapFiles["m\\q0101.ani"] = Animation(3, 2);
    LoadType(7, {101});
    // Makes sure the first load really filled the tables; otherwise the zeros expected after the
    // second load would prove nothing.
    ASSERT_EQ(g_aAnimationBytes[7], 3u * 2u * 64u);
    m_files.m_mapFiles["m\\q.bon"] = Bytes{};
    LoadType(7, {101});
    EXPECT_EQ(g_aSkeletonDefs[7].m_nBoneCount, 0u);
    EXPECT_FALSE(g_aSkeletonDefs[7].m_pMatrices);
    EXPECT_EQ(g_aAnimationBytes[7], 0u) << "no bound over matrices that are gone";
    EXPECT_EQ(g_aSkeletonDefs[7].m_aFrameCounts[0], 0u);
}

TEST_F(BoneAnimationTest, PlayerTypesKeepTheRotationOfEveryMatrix) {
    // A quaternion holds half the angle, so a turn of 0.5 about z gives z = sin 0.25 and w = cos
    // 0.25. The signs are dropped because a quaternion and its negative are the same rotation. The
    // translation is there to show that it does not leak into the result.
    const sampledata::SampleMatrix r = sampledata::Multiply(sampledata::RotationZMatrix(0.5f),
                                                            sampledata::TranslationMatrix(1, 2, 3));
    m_files.m_mapFiles["m\\q0101.ani"] = sampledata::BuildAnimationFile(1, 2, {sampledata::IdentityMatrix(), r});
    for (int nType : {0, 1, 2}) {
        LoadType(nType, {101});
        const SkeletonDef& rDef = g_aSkeletonDefs[nType];
        if (nType == 2) {
            EXPECT_FALSE(rDef.m_pRotations);
            continue;
        }
        ASSERT_TRUE(rDef.m_pRotations);
        EXPECT_NEAR(rDef.m_pRotations[0].w, 1.0f, 1e-6f);
        EXPECT_NEAR(std::fabs(rDef.m_pRotations[1].z), std::sin(0.25f), 1e-5f);
        EXPECT_NEAR(std::fabs(rDef.m_pRotations[1].w), std::cos(0.25f), 1e-5f);
        EXPECT_NEAR(rDef.m_pRotations[1].x, 0.0f, 1e-6f);
    }
}

// Every length of a sample animation and bone file: a cut file loads nothing of itself and harms nothing.
TEST_F(BoneAnimationTest, EveryTruncationOfTheSampleFilesIsHandled) {
    const Bytes vAnimation = sampledata::BuildHumanAnimation(0);
    const Bytes vBones = sampledata::BuildBoneFile(sampledata::SampleHumanBones());
    std::vector<size_t> vLengths;
    // Tries each length through the header and the first matrix (8 + 64 = 72 bytes), then goes on
    // in steps of 61. Since 61 shares no factor with 64, the later cuts fall at changing offsets
    // within a matrix.
    for (size_t n = 0; n < vAnimation.size(); n += (n < 72 ? 1 : 61)) {
        vLengths.push_back(n);
    }
    vLengths.push_back(vAnimation.size() - 1);
    vLengths.push_back(vAnimation.size());
    for (size_t n : vLengths) {
        m_files.m_mapFiles["m\\q0101.ani"] = Bytes(vAnimation.begin(), vAnimation.begin() + long(n));
        // Type 0 is loaded again for each length without clearing the tables in between, so this
        // also checks that no load leaves anything of the one before.
        LoadType(0, {101});
        const bool bWhole = n == vAnimation.size();
        EXPECT_EQ(g_aSkeletonDefs[0].m_aFrameCounts[0], bWhole ? 4u : 0u) << n;
        EXPECT_EQ(g_aAnimationBytes[0], bWhole ? 4u * 35u * 64u : 0u) << n;
    }
    for (size_t n = 0; n <= vBones.size(); ++n) {
        m_files.m_mapFiles["m\\q.bon"] = Bytes(vBones.begin(), vBones.begin() + long(n));
        LoadType(0, {});
        // Only whole records of 8 bytes count: lengths 0 to 7 give no bones, and 15 bytes give
        // one.
        EXPECT_EQ(g_aSkeletonDefs[0].m_nBoneCount, n / 8) << n;
    }
}

} // namespace
