// The test server's record of the own move reports: 52-byte moves of the client id are recorded with their
// cells, speed and whether they carry a route; the others are protocol faults; other types are not its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testserver/field_move_road.h"

namespace {

// The defaults describe a well-formed report without a route, so a case names only what differs.
// Designated initializers must follow the order of these members; moving one breaks the table.
struct MoveCase {
    const char* szName;
    uint16_t wType = 876;
    uint16_t wId = 7;
    size_t uSize = 52;
    // Goes to byte 24, where the route digits begin; a zero there means no route.
    char cRoute = 0;
    // Goes to byte 47, the last one before the target cell, which must be zero in a correct
    // report.
    uint8_t byAfterRoute = 0;
    std::vector<std::string> vLines;
    size_t uRecorded;
};

// Only the low byte of the size is written, which is enough for sizes under 256.
std::vector<uint8_t> Message(const MoveCase& c) {
    std::vector<uint8_t> v(c.uSize, 0);
    v[0] = uint8_t(c.uSize);
    v[4] = uint8_t(c.wType);
    v[5] = uint8_t(c.wType >> 8);
    v[6] = uint8_t(c.wId);
    v[7] = uint8_t(c.wId >> 8);
    // The body reaches byte 51, so shorter records get a header only. The 8-byte case just has
    // room for the id in bytes 6 and 7.
    if (c.uSize >= 52) {
        const int16_t sX = 1040;
        const int16_t sY = -3;
        const int32_t nSpeed = 2;
        std::memcpy(v.data() + 12, &sX, 2);
        std::memcpy(v.data() + 14, &sY, 2);
        std::memcpy(v.data() + 20, &nSpeed, 4);
        v[24] = uint8_t(c.cRoute);
        v[47] = c.byAfterRoute;
        // The target is written low byte first: 0x15 and 0x04 make 0x0415, which is 1045, and 0xbc
        // and 0x06 make 0x06bc, which is 1724.
        v[48] = 0x15; // 1045
        v[49] = 0x04;
        v[50] = 0xbc; // 1724
        v[51] = 0x06;
    }
    return v;
}

// The faults fall into two groups. A wrong size gives one FAULT line and records nothing, while a
// wrong id or a stray byte after the route gives the FAULT line and the move is still recorded. An
// 8-byte record gives no line at all, even with the right type.
const MoveCase kMoveCases[] = {
    {.szName = "Report", .vLines = {"move report 1040,-3 -> 1045,1724 speed 2"}, .uRecorded = 1},
    {.szName = "Routed", .cRoute = '6', .vLines = {"move routed 1040,-3 -> 1045,1724 speed 2"}, .uRecorded = 1},
    {.szName = "Short", .uSize = 48, .vLines = {"FAULT move report of 48 bytes, not 52"}, .uRecorded = 0},
    {.szName = "Long", .uSize = 56, .vLines = {"FAULT move report of 56 bytes, not 52"}, .uRecorded = 0},
    {.szName = "WrongId",
     .wId = 8,
     .vLines = {"FAULT move report with id 8, not 7", "move report 1040,-3 -> 1045,1724 speed 2"},
     .uRecorded = 1},
    {.szName = "ByteAfterTheRoute",
     .byAfterRoute = 1,
     .vLines = {"FAULT move report with a byte after the route digits", "move report 1040,-3 -> 1045,1724 speed 2"},
     .uRecorded = 1},
    {.szName = "AnotherType", .wType = 657, .uSize = 16, .vLines = {}, .uRecorded = 0},
    {.szName = "TooShortForAHeader", .uSize = 8, .vLines = {}, .uRecorded = 0},
};

class FieldMoveRoadCases : public testing::TestWithParam<MoveCase> {};

TEST_P(FieldMoveRoadCases, LinesAndMoves) {
    const MoveCase& c = GetParam();
    testserver::FieldMoveRoad road(7);
    EXPECT_EQ(road.Handle(Message(c)), c.vLines);
    // Must be an ASSERT, as the code below reads the first move and an empty list would have none.
    ASSERT_EQ(road.GetMoves().size(), c.uRecorded);
    if (c.uRecorded == 1) {
        const testserver::MoveReport& r = road.GetMoves()[0];
        EXPECT_EQ(r.sStartX, 1040);
        EXPECT_EQ(r.sStartY, -3);
        EXPECT_EQ(r.wTargetX, 1045);
        EXPECT_EQ(r.wTargetY, 1724);
        EXPECT_EQ(r.nSpeed, 2);
        EXPECT_EQ(r.bRouted, c.cRoute != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Field, FieldMoveRoadCases, testing::ValuesIn(kMoveCases),
                         [](const testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.szName); });

} // namespace
