// The test server's record of the field's death return (649) and keep-alive ping (928) requests.
#include "testserver/field_requests.h"

#include <gtest/gtest.h>

#include "core/msg_header.h"

namespace {

struct FieldRequestCase {
    const char* szName;
    uint16_t wType;
    uint16_t wId;
    size_t uSize;
    // An empty string means that the request is not recorded.
    const char* szLine;
};

class FieldRequestRecord : public testing::TestWithParam<FieldRequestCase> {};

TEST_P(FieldRequestRecord, GivesTheLineOfTheRequest) {
    const FieldRequestCase& c = GetParam();
    std::vector<uint8_t> v(c.uSize, 0);
    // The type and id take bytes 4 to 7, so writing them into the 6-byte case would run past the
    // buffer. The size field is never set; the size in a FAULT line therefore comes from the
    // vector's length.
    if (c.uSize >= 8) {
        SetMsgType(v.data(), c.wType);
        SetMsgId(v.data(), c.wId);
    }
    EXPECT_EQ(testserver::RecordFieldRequest(v), c.szLine);
}

// A wrong size is treated differently by type: 649 with 16 bytes is a fault, while 928 with 20
// bytes is passed over without a line.
const FieldRequestCase kCases[] = {
    {"death_return", 649, 321, 12, "649 death return id 321"},
    {"death_return_too_long", 649, 321, 16, "FAULT 649 of 16 bytes, not 12"},
    {"keep_alive", 928, 7, 12, "928 keep-alive id 7"},
    {"ping_measurement_is_not_recorded", 928, 7, 20, ""},
    {"other_type", 876, 7, 12, ""},
    {"shorter_than_a_header", 649, 0, 6, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldRequestRecord, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
