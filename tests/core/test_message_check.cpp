// The size check in front of every message handler.
#include "core/message_check.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

#pragma pack(push, 1)
// Checks CheckMessageSize and ReadMessageRecord, which compare a message's size field with what a
// handler needs before a record is copied. Message builds buffers whose size field can differ from
// their real length, and the packed record takes exactly 12 header bytes plus two 4-byte values.
struct Record20 {
    MsgHeader m_header;
    uint32_t m_dwA;
    uint32_t m_dwB;
};
#pragma pack(pop)
static_assert(sizeof(Record20) == 20);

std::vector<uint8_t> Message(uint16_t wSizeField, size_t uBytes) {
    std::vector<uint8_t> v(uBytes, 0);
    SetMsgU16(v.data(), 0, wSizeField);
    SetMsgType(v.data(), 4056);
    for (size_t i = 12; i < uBytes; ++i) {
        // Each body byte equals its offset, so m_dwA at offset 12 is read from 0C 0D 0E 0F, which
        // is 0x0F0E0D0C in little-endian order.
        v[i] = static_cast<uint8_t>(i);
    }
    return v;
}

struct SizeCase {
    uint16_t wSizeField;
    size_t uNeeded;
    bool bOk;
};

std::ostream& operator<<(std::ostream& rOut, const SizeCase& rCase) {
    return rOut << "size " << rCase.wSizeField << " needs " << rCase.uNeeded;
}

class MessageCheckTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MessageCheckTest, SizeFieldMustCoverWhatTheHandlerReads) {
    const SizeCase& rCase = GetParam();
    // At least 12 bytes exist even for size fields 0 and 11, so the header can be read.
    std::vector<uint8_t> v = Message(rCase.wSizeField, std::max<size_t>(rCase.wSizeField, 12));
    EXPECT_EQ(CheckMessageSize(v.data(), rCase.uNeeded), rCase.bOk);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MessageCheckTest,
                         ::testing::Values(SizeCase{16, 16, true}, SizeCase{15, 16, false}, SizeCase{40, 16, true},
                                           SizeCase{11, 0, false}, SizeCase{0, 0, false}, SizeCase{12, 12, true},
                                           SizeCase{1632, 1632, true}, SizeCase{1631, 1632, false}));

TEST(MessageCheckTest2, NullMessageFails) {
    EXPECT_FALSE(CheckMessageSize(nullptr, 12));
}

TEST(MessageCheckTest2, RecordCopiedOnlyWhenItFits) {
    std::vector<uint8_t> v = Message(20, 20);
    Record20 record{};
    ASSERT_TRUE(ReadMessageRecord(v.data(), record));
    EXPECT_EQ(record.m_dwA, 0x0F0E0D0Cu);
    // The buffer still has 20 bytes; the field alone, one short, causes the refusal and leaves the
    // record as it was.
    SetMsgU16(v.data(), 0, 19);
    Record20 untouched{};
    untouched.m_dwB = 77;
    EXPECT_FALSE(ReadMessageRecord(v.data(), untouched));
    EXPECT_EQ(untouched.m_dwB, 77u);
}

} // namespace
