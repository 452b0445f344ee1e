// The test server's field road: region reports of the right size, id and region are recorded; the others
// are protocol faults; other messages are not its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testserver/field_road.h"

namespace {

// The region is written only when bytes 12 to 15 exist, so the 14-byte case carries none and is
// judged by its size alone. As only the low size byte is set, sizes must stay under 256.
std::vector<uint8_t> Message(uint16_t wType, uint16_t wId, size_t uSize, int32_t nRegion) {
    std::vector<uint8_t> v(uSize, 0);
    v[0] = uint8_t(uSize);
    v[4] = uint8_t(wType);
    v[5] = uint8_t(wType >> 8);
    v[6] = uint8_t(wId);
    v[7] = uint8_t(wId >> 8);
    if (uSize >= 16) {
        std::memcpy(v.data() + 12, &nRegion, 4);
    }
    return v;
}

struct RoadCase {
    const char* szName;
    uint16_t wType;
    uint16_t wId;
    size_t uSize;
    int32_t nRegion;
    std::vector<std::string> vLines;
    // Kept apart from the lines because a report can give a fault and still be recorded, as the
    // wrong id does.
    std::vector<int32_t> vRegions;
};

// The refused values sit on both sides of what is accepted: -1 and 5 around regions 0 to 4, 14 and
// 20 around 16 bytes. Id 8 only adds a FAULT line, and region 2 is still stored. An 8-byte record
// is ignored without a fault.
const RoadCase kRoadCases[] = {
    {"Region0", 657, 7, 16, 0, {"region report 0"}, {0}},
    {"Region4", 657, 7, 16, 4, {"region report 4"}, {4}},
    {"Region5IsNeverSent", 657, 7, 16, 5, {"FAULT region report with region 5, not 0 to 4"}, {}},
    {"NegativeRegion", 657, 7, 16, -1, {"FAULT region report with region -1, not 0 to 4"}, {}},
    {"Short", 657, 7, 14, 0, {"FAULT region report of 14 bytes, not 16"}, {}},
    {"Long", 657, 7, 20, 1, {"FAULT region report of 20 bytes, not 16"}, {}},
    {"WrongId", 657, 8, 16, 2, {"FAULT region report with id 8, not 7", "region report 2"}, {2}},
    {"AnotherType", 876, 7, 52, 0, {}, {}},
    {"TooShortForAHeader", 657, 7, 8, 0, {}, {}},
};

class FieldRoadCases : public testing::TestWithParam<RoadCase> {};

TEST_P(FieldRoadCases, LinesAndRegions) {
    const RoadCase& c = GetParam();
    // A new road for each case, so the stored regions can come only from the one message handled
    // here.
    testserver::FieldRoad road(7);
    EXPECT_EQ(road.Handle(Message(c.wType, c.wId, c.uSize, c.nRegion)), c.vLines);
    EXPECT_EQ(road.GetRegions(), c.vRegions);
}

INSTANTIATE_TEST_SUITE_P(Field, FieldRoadCases, testing::ValuesIn(kRoadCases),
                         [](const testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.szName); });

} // namespace
