// The test server's point-shop and code panel road: page requests answered with the balance and the page,
// the code panel opened once and closed after the answer, buy orders and answers recorded, wrong sizes
// reported as faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/msg_header.h"
#include "field/field_code_panel.h"
#include "field/field_point_shop_list.h"
#include "sampledata/sample_point_shop.h"
#include "testserver/point_shop_road.h"

namespace {

// Feeds hand-built messages straight into the point-shop handler and checks both the messages it
// returns and the text lines it records. Message makes a zero-filled buffer with size and type
// set, and each test writes the fields it needs. The handler keeps state between calls, so the
// order of calls matters in the code panel test: the same answer has a different effect before and
// after the panel is opened. Each test starts with a handler of its own.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

TEST(PointShopRoad, APageRequestGetsTheBalanceAndThePage) {
    testserver::PointShopRoad road;
    std::vector<uint8_t> v = Message(MSG_PointShopPageRequest, 16);
    SetMsgU16(v.data(), 12, 3);
    SetMsgU16(v.data(), 14, 2);
    const auto vOut = road.Handle(v);
    ASSERT_EQ(vOut.size(), 2u);
    // The order is part of the check: the balance comes before the page.
    EXPECT_EQ(vOut[0], sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance));
    // The 2 is the page asked for at offset 14. The requested category 3 is checked through the
    // recorded line below.
    EXPECT_EQ(vOut[1], sampledata::BuildPointShopPageMessage(2, 0, sampledata::SamplePointShopPage()));
    EXPECT_EQ(GetMsgSize(vOut[1].data()), kPointShopPageMinSize);
    EXPECT_EQ(road.TakeLines(), (std::vector<std::string>{"2803 page request category 3 page 2"}));
}

TEST(PointShopRoad, TheCodePanelOpensOnceAndClosesAfterTheAnswer) {
    testserver::PointShopRoad road;
    std::vector<uint8_t> vAnswer = Message(MSG_FieldFeature5269, 28);
    SetMsgId(vAnswer.data(), 42);
    SetMsgU32(vAnswer.data(), 16, 1);
    // The four digits fill offsets 20 to 23. Offset 24 keeps the zero from Message, which is the
    // NUL a valid answer needs there.
    std::memcpy(vAnswer.data() + 20, "0427", 4);
    // An answer before any code is recorded, nothing closes.
    EXPECT_TRUE(road.Handle(vAnswer).empty());
    EXPECT_EQ(road.TakeLines(), (std::vector<std::string>{"5269 answer \"0427\" id 42 mode 1"}));

    const auto vOpen = road.Handle(Message(928, 12));
    ASSERT_EQ(vOpen.size(), 1u);
    EXPECT_EQ(vOpen[0], sampledata::BuildFieldFeature5269Message(0, 1, "0427"));
    EXPECT_TRUE(road.IsCodeShown());
    // With the code already shown, this request brings no second panel.
    EXPECT_TRUE(road.Handle(Message(657, 16)).empty());

    const auto vClose = road.Handle(vAnswer);
    ASSERT_EQ(vClose.size(), 1u);
    // The field at offset 16 is 2 in the closing message, while the opening one was built with 1.
    EXPECT_EQ(GetMsgU32(vClose[0].data(), 16), 2u);
    EXPECT_FALSE(road.IsCodeShown());
    // The first answer ended the shown state, so repeating it closes nothing.
    EXPECT_TRUE(road.Handle(vAnswer).empty());
}

TEST(PointShopRoad, ABuyOrderIsRecorded) {
    testserver::PointShopRoad road;
    // The six values all differ, so two fields read from each other's offsets would change the
    // recorded line. Category and page are 32 bits wide, the others 16.
    std::vector<uint8_t> v = Message(MSG_PointShopBuy, 180);
    SetMsgU16(v.data(), 12, 9);
    SetMsgU16(v.data(), 14, 990);
    SetMsgU16(v.data(), 16, 1201);
    SetMsgU16(v.data(), 24, 3);
    SetMsgU32(v.data(), 28, 4);
    SetMsgU32(v.data(), 32, 1);
    EXPECT_TRUE(road.Handle(v).empty());
    EXPECT_EQ(road.TakeLines(),
              (std::vector<std::string>{"3843 buy cell 9 price 990 item 1201 quantity 3 category 4 page 1"}));
}

// One wrong-size message and the exact line it must produce. szName becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct FaultCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
    const char* szLine;
};

class PointShopRoadFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(PointShopRoadFaults, WrongSizesAreFaults) {
    testserver::PointShopRoad road;
    // The body is all zeros, so the NUL at offset 24 is present even in the 32-byte answer and
    // only the size is wrong.
    EXPECT_TRUE(road.Handle(Message(GetParam().wType, GetParam().uSize)).empty());
    EXPECT_EQ(road.TakeLines(), (std::vector<std::string>{GetParam().szLine}));
}

const FaultCase kFaults[] = {
    {"PageRequestOf24", MSG_PointShopPageRequest, 24, "FAULT 2803 of 24 bytes, not 16"},
    {"BuyOf176", MSG_PointShopBuy, 176, "FAULT 3843 of 176 bytes, not 180"},
    {"AnswerOf32", MSG_FieldFeature5269, 32, "FAULT 5269 of 32 bytes, not 28 with a NUL at +24"},
};
INSTANTIATE_TEST_SUITE_P(Sizes, PointShopRoadFaults, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(PointShopRoad, AnAnswerWithoutItsNulIsAFault) {
    testserver::PointShopRoad road;
    std::vector<uint8_t> v = Message(MSG_FieldFeature5269, 28);
    // The fifth character lands on offset 24, where the NUL belongs, while the size of 28 is
    // right. This separates the NUL check from the size check.
    std::memcpy(v.data() + 20, "04270", 5);
    EXPECT_TRUE(road.Handle(v).empty());
    ASSERT_EQ(road.TakeLines().size(), 1u);
}

} // namespace
