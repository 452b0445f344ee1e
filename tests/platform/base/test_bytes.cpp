// The byte reader and writer: little-endian layout, and no access outside the buffer.
#include "platform/base/bytes.h"

#include <gtest/gtest.h>

namespace {

// Checks ByteReader and ByteWriter on small buffers whose bytes are known. The reader tests cover
// field order, a read that is too long and lengths near the largest size; the writer tests send
// values through a growing buffer back into the reader, and fill fixed buffers past their end.
TEST(ByteReader, ReadsLittleEndianFieldsInOrder) {
    // In field order: 01, then 34 12, then 78 56 34 12, then FE FF FF FF for -2, then 00 00 80 3F
    // for 1.0. These 15 bytes are used up exactly.
    const uint8_t aData[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F};
    plat::ByteReader reader(aData, sizeof(aData));
    uint8_t by = 0;
    uint16_t w = 0;
    uint32_t dw = 0;
    int32_t n = 0;
    float f = 0;
    ASSERT_TRUE(reader.ReadU8(by) && reader.ReadU16(w) && reader.ReadU32(dw) && reader.ReadI32(n) && reader.ReadF32(f));
    EXPECT_EQ(by, 0x01);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(dw, 0x12345678u);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(reader.Ok());
}

TEST(ByteReader, ShortReadFailsLeavesOutputAndStaysFailed) {
    const uint8_t aData[] = {0xAA, 0xBB, 0xCC};
    plat::ByteReader reader(aData, sizeof(aData));
    uint32_t dw = 7;
    // Four bytes are wanted and three are there: nothing is consumed and dw keeps its 7.
    EXPECT_FALSE(reader.ReadU32(dw));
    EXPECT_EQ(dw, 7u);
    EXPECT_EQ(reader.Position(), 0u);
    uint8_t by = 0;
    // Failure is sticky, so a record read field by field is checked once at its end.
    EXPECT_FALSE(reader.ReadU8(by));
    EXPECT_FALSE(reader.Ok());
}

TEST(ByteReader, HugeCountsDoNotWrapAround) {
    const uint8_t aData[4] = {};
    plat::ByteReader reader(aData, sizeof(aData));
    // From position 2, adding SIZE_MAX would wrap round to 1, which looks like a place inside the
    // buffer.
    ASSERT_TRUE(reader.Skip(2));
    volatile size_t uHuge = SIZE_MAX; // as a length from a file would arrive
    std::vector<uint8_t> v;
    EXPECT_FALSE(reader.ReadBytes(v, uHuge));
    // A new reader is needed, because the first has failed for good.
    plat::ByteReader other(aData, sizeof(aData));
    EXPECT_FALSE(other.Skip(uHuge - 1));
    EXPECT_FALSE(other.Seek(5));
}

TEST(ByteWriter, RoundTripsThroughTheReader) {
    plat::ByteWriter writer;
    writer.WriteU16(0xBEEF);
    writer.WriteI64(-5);
    writer.WriteFixedString("abc", 6);
    writer.WriteF32(-2.5f);
    std::vector<uint8_t> v = writer.Take();
    ASSERT_EQ(v.size(), 2u + 8u + 6u + 4u);
    EXPECT_EQ(v[0], 0xEF);
    EXPECT_EQ(v[1], 0xBE);
    plat::ByteReader reader(v);
    uint16_t w = 0;
    int64_t n = 0;
    std::string str;
    float f = 0;
    ASSERT_TRUE(reader.ReadU16(w) && reader.ReadI64(n) && reader.ReadString(str, 6) && reader.ReadF32(f));
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(n, -5);
    // The field is filled up with zeros, and ReadString returns its full width, zeros included.
    EXPECT_EQ(str, std::string("abc\0\0\0", 6));
    EXPECT_EQ(f, -2.5f);
}

TEST(ByteWriter, FixedBufferRefusesWhatDoesNotFit) {
    uint8_t aBuf[6] = {0, 0, 0, 0, 0, 0x55};
    // The writer is told of 5 bytes; the sixth is a guard. After the four-byte write one byte is
    // free, and the two-byte write is refused whole instead of filling it.
    plat::ByteWriter writer(aBuf, 5);
    EXPECT_TRUE(writer.WriteU32(0x01020304));
    EXPECT_FALSE(writer.WriteU16(0xFFFF));
    EXPECT_FALSE(writer.Ok());
    EXPECT_EQ(writer.Size(), 4u);
    EXPECT_EQ(aBuf[4], 0);
    EXPECT_EQ(aBuf[5], 0x55);
    // A fixed-width text is cut to its field.
    uint8_t aName[4];
    plat::ByteWriter name(aName, sizeof(aName));
    EXPECT_TRUE(name.WriteFixedString("abcdef", 4));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(aName), 4), "abcd");
}

} // namespace
