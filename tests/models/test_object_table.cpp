// "object.bin": the sample table round trip, and the damaged, short and missing files with their boxes.
#include <gtest/gtest.h>

#include <filesystem>

#include "models_fixture.h"
#include "packs/interop_constants.h"

namespace {

using qeltest::ModelTest;
using sampledata::Bytes;

// Writes a game file, has ReadObjectTable load it into the global g_aObjectFootprints, then
// compares the result code, the table and the recorded message boxes. SetUp keeps two images:
// m_vPlain as the table must look in memory, and m_vFile as it lies on disk, scrambled, with a
// four-byte sum after the 524288 table bytes. The damage tests change a copy of m_vFile. ReadWith
// clears the boxes just before reading, so a count of boxes speaks for that one read.
class ObjectTableTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        m_vPlain = sampledata::SampleObjectFootprints();
        m_vFile = sampledata::BuildObjectTableFile(m_vPlain);
    }
    int32_t ReadWith(const Bytes& v) {
        qeltest::ScopedGameFolder::Write("object.bin", v);
        m_vBoxes.clear();
        return m_pManager->ReadObjectTable();
    }
    bool TableIsPlain() const {
        return std::memcmp(g_aObjectFootprints, m_vPlain.data(), m_vPlain.size()) == 0;
    }
    Bytes m_vPlain;
    Bytes m_vFile;
};

TEST_F(ObjectTableTest, TheSampleTableReadsBack) {
    ASSERT_EQ(m_vFile.size(), 524292u);
    EXPECT_EQ(ReadWith(m_vFile), 1);
    EXPECT_TRUE(m_vBoxes.empty());
    EXPECT_TRUE(TableIsPlain());
    // Fixed cells pin down the record, row and column order; TableIsPlain compares with the same
    // sample data the file was made from.
    EXPECT_EQ(g_aObjectFootprints[1][7][7], 10);
    EXPECT_EQ(g_aObjectFootprints[1][5][7], 0);
    EXPECT_EQ(g_aObjectFootprints[2][15][0], 5);
    EXPECT_NE(std::memcmp(m_vFile.data(), m_vPlain.data(), 4096), 0) << "stored scrambled";
}

TEST_F(ObjectTableTest, BytesAfterTheSumAreIgnored) {
    Bytes v = m_vFile;
    // The sum is taken at offset 524288, not from the end of the file, which now holds 0xEE.
    v.insert(v.end(), 100, 0xEE);
    EXPECT_EQ(ReadWith(v), 1);
    EXPECT_TRUE(TableIsPlain());
}

struct DamageCase {
    const char* szName;
    size_t uSize;       // the file cut to this size (0: whole)
    size_t uFlipAt;     // a byte changed (SIZE_MAX: none)
    bool bSwapRows;     // two equal-sum bytes of different rows swapped
};

class ObjectTableDamageTest : public ObjectTableTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ObjectTableDamageTest, FailsWithTheChecksumBox) {
    const DamageCase& c = GetParam();
    Bytes v = m_vFile;
    if (c.uSize != 0) {
        v.resize(c.uSize);
    }
    if (c.uFlipAt != SIZE_MAX) {
        v[c.uFlipAt] ^= 0x01;
    }
    if (c.bSwapRows) {
        // Byte 49 (row 3, column 1) changes places with byte 146 (row 9, column 2). A plain sum of
        // the bytes would stay the same; the weight by row makes it differ. Equal bytes would
        // leave the file undamaged, hence the assert.
        std::swap(v[16 * 3 + 1], v[16 * 9 + 2]);
        ASSERT_NE(v[16 * 3 + 1], v[16 * 9 + 2]);
    }
    EXPECT_EQ(ReadWith(v), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Object.bin File Crashed");
    EXPECT_EQ(m_vBoxes[0].strCaption, "CheckSum Error");
}

// Offset 524288 is the first byte of the sum; a size of 524291 leaves three of its four bytes.
const DamageCase kDamageCases[] = {
    {"StoredSumChanged", 0, 524288, false},
    {"TableByteChanged", 0, 1000, false},
    {"BytesOfTwoRowsSwapped", 0, SIZE_MAX, true},
    {"SumCutShort", 524291, SIZE_MAX, false},
    {"NoSum", 524288, SIZE_MAX, false},
    {"HalfATable", 262144, SIZE_MAX, false},
};

INSTANTIATE_TEST_SUITE_P(Files, ObjectTableDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.szName; });

// An empty file adds up to 0 and its missing sum would read as 0: damaged all the same.
TEST_F(ObjectTableTest, AnEmptyFileIsDamaged) {
    EXPECT_EQ(ReadWith(Bytes{}), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strCaption, "CheckSum Error");
}

TEST_F(ObjectTableTest, AMismatchStillUnscramblesTheTable) {
    Bytes v = m_vFile;
    v[524288] ^= 0xFF;
    // A result of 0 does not mean an untouched table: the global is filled even when the sum is
    // wrong.
    EXPECT_EQ(ReadWith(v), 0);
    EXPECT_TRUE(TableIsPlain());
}

TEST_F(ObjectTableTest, AMissingFileShowsItsBox) {
    std::filesystem::remove("object.bin");
    m_vBoxes.clear();
    EXPECT_EQ(m_pManager->ReadObjectTable(), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Can't read object.bin");
    EXPECT_EQ(m_vBoxes[0].strCaption, "ERROR");
}

// Every byte position counts with its record and its row: the same value in another place sums differently.
TEST(ObjectTableKey, TheCheckWeightDependsOnRecordAndRow) {
    EXPECT_NE(interop::ObjectTableCheckTerm(7, 0, 0), interop::ObjectTableCheckTerm(7, 1, 0));
    EXPECT_NE(interop::ObjectTableCheckTerm(7, 0, 0), interop::ObjectTableCheckTerm(7, 0, 1));
    EXPECT_EQ(interop::ObjectTableCheckTerm(0, 5, 5), 0u);
    // 169 and 170 lie on either side of the key's wrap. 524287 is the last table byte and uses key
    // byte 7, since 524287 = 3084 * 170 + 7.
    for (uint32_t p : {0u, 169u, 170u, 524287u}) {
        for (int b : {0, 1, 0x7F, 0xFF}) {
            const uint8_t by = uint8_t(b);
            EXPECT_EQ(interop::UnscrambleObjectTableByte(interop::ScrambleObjectTableByte(by, p), p), by);
        }
    }
    EXPECT_EQ(interop::ObjectTableKeyByte(0), interop::ObjectTableKeyByte(170)) << "the key repeats every 170";
}

} // namespace
