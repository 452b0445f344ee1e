// The test server's hunting road: the 3809 it sends is the one the client reads, and the attack and item
// requests it records, with their sizes checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_hunt_fixture.h"
#include "testserver/field_hunt.h"

namespace fieldtest {
namespace {

// Messages made by the test server's code or by a helper are passed to the receiving side, and the
// result is compared. The server's 3809 goes through the client's own handler, which must take
// over the interval of 2100. In the other direction HuntRoad::Handle turns a request into one text
// line, while its answers queue up until TakeAnswers.
TEST_F(HuntTest, TheServersSummonIntervalIsReadByTheClient) {
    const std::vector<uint8_t> v = testserver::BuildFieldTimer3809(testserver::kSampleSummonInterval, 1234);
    ASSERT_EQ(v.size(), kFieldTimer3809Bytes);
    EXPECT_EQ(OnReceiveFieldTimer3809(v.data()), 1);
    EXPECT_EQ(g_nSummonRecastMs, 2100);
}

TEST(HuntRoad, TheFirstRegionReportQueuesTheIntervalOnce) {
    testserver::HuntRoad road;
    // The same report is handled twice, yet only one 3809 may be waiting in the answers.
    std::vector<uint8_t> vReport = scenetest::MakeMessage(657, 0x55, 16);
    road.Handle(vReport);
    road.Handle(vReport);
    const auto v = road.TakeAnswers();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), testserver::kMsgFieldTimer3809);
}

struct RoadCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
    const char* szLine;
};

class HuntRoadLines : public ::testing::TestWithParam<RoadCase> {};

TEST_P(HuntRoadLines, EachRequestGivesItsLine) {
    const RoadCase& c = GetParam();
    std::vector<uint8_t> m = scenetest::MakeMessage(c.wType, 7, c.uSize);
    // The last field written ends at byte 62, so the 60-byte case must skip this block or it would
    // write past its buffer.
    if (c.uSize >= 72) {
        SetMsgU16(m.data(), 42, 7);
        SetMsgU16(m.data(), 56, 4);
        SetMsgU16(m.data(), 60, 1500);
    }
    // Only the item request of the right size gets its fields; the 40-byte one is reported by its
    // size alone.
    if (c.wType == 883 && c.uSize == 36) {
        SetMsgU32(m.data(), 16, 3);
        SetMsgU32(m.data(), 24, 14);
    }
    testserver::HuntRoad road;
    const std::vector<std::string> v = road.Handle(m);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], c.szLine);
}

// The attack types differ in required size: 72 bytes for 925, 80 for 926 and 168 for 871. A wrong
// size gives a FAULT line naming the actual and the expected size.
const RoadCase kRoadCases[] = {
    {"Single", 925, 72, "attack 925 skill 4 from 7 targets 1500"},
    {"Area", 926, 80, "attack 926 skill 4 from 7 targets 1500"},
    {"Multi", 871, 168, "attack 871 skill 4 from 7 targets 1500"},
    {"ShortSingle", 925, 60, "FAULT attack 925 of 60 bytes, not 72"},
    {"ItemUse", 883, 36, "use item 883 bag slot 3 on slot 14"},
    {"LongItemUse", 883, 40, "FAULT item use of 40 bytes, not 36"},
};
INSTANTIATE_TEST_SUITE_P(Field, HuntRoadLines, ::testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
} // namespace fieldtest
