// The test server's record of the drop (626) and combine (960, 934) requests.
#include "testserver/field_window_requests.h"

#include <gtest/gtest.h>

#include "core/msg_header.h"

namespace {

// Sends one request per table row through RecordWindowRequest and checks the single line it
// returns. A known type of the right size gives a prefix and a hex dump of the whole message, a
// wrong size gives a fault text, and another type or a buffer shorter than the header fields gives
// an empty line.
struct WindowRequestCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
    const char* szPrefix; // the line starts with it
    bool bHexFollows;
};

class WindowRequestRecord : public testing::TestWithParam<WindowRequestCase> {};

TEST_P(WindowRequestRecord, GivesTheLineOfTheRequest) {
    const WindowRequestCase& c = GetParam();
    std::vector<uint8_t> v(c.uSize, 0);
    // Type and id fill bytes +4 to +7, so the 6-byte case must skip these writes.
    if (c.uSize >= 8) {
        SetMsgType(v.data(), c.wType);
        SetMsgId(v.data(), 321);
    }
    const std::string strLine = testserver::RecordWindowRequest(v);
    if (!c.bHexFollows) {
        EXPECT_EQ(strLine, c.szPrefix);
        return;
    }
    ASSERT_EQ(strLine.rfind(c.szPrefix, 0), 0u) << strLine;
    const std::string strHex = strLine.substr(std::string(c.szPrefix).size());
    EXPECT_EQ(strHex.size(), 2 * c.uSize);
    // Type and id little-endian at +4 and +6.
    EXPECT_EQ(strHex.substr(8, 8), (c.wType == 626 ? "7202" : c.wType == 960 ? "c003" : "a603") + std::string("4101"));
}

const WindowRequestCase kCases[] = {
    {"drop", 626, 32, "626 drop ", true},
    {"three_slot_combine", 960, 88, "960 combine ", true},
    {"eight_slot_combine", 934, 88, "934 combine ", true},
    {"drop_of_another_size", 626, 36, "FAULT 626 of 36 bytes, not 32", false},
    {"combine_cut_short", 960, 84, "FAULT 960 of 84 bytes, not 88", false},
    {"other_type", 876, 32, "", false},
    {"shorter_than_a_header", 626, 6, "", false},
};
INSTANTIATE_TEST_SUITE_P(Table, WindowRequestRecord, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
