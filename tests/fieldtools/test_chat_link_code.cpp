// The item-link code in chat text: what reads as a link and what does not, and the written form.
#include <gtest/gtest.h>

#include <string>

#include "fieldtools/chat_link_code.h"

namespace {

// Checks the reader and the writer of the item-link code against fixed strings. A code is 12
// bytes: an escape byte, a capital L, six uppercase hex digits for the link id and four for the
// item code. The table feeds the reader accepted and refused texts, and the single tests cover
// short input, the written bytes and the companion bit.
struct CodeCase {
    const char* szName;
    std::string strText;
    bool bValid;
    int32_t nLinkId = 0;
    int32_t nItemCode = 0;
};

// A std::string rather than a literal, so that + joins it with the literals in the table.
const std::string kEsc(1, '\x1b');

void PrintTo(const CodeCase& c, std::ostream* pOs) {
    *pOs << c.szName;
}

class ChatLinkCodeRead : public testing::TestWithParam<CodeCase> {};

TEST_P(ChatLinkCodeRead, ReadsOnlyUppercaseCodesWithAnIdAndAnItemCode) {
    const CodeCase& c = GetParam();
    // No accepted code can give -7, so the value shows whether the reader wrote to the output.
    int32_t nLinkId = -7;
    int32_t nItemCode = -7;
    EXPECT_EQ(ReadChatLinkCode(c.strText.data(), c.strText.size(), &nLinkId, &nItemCode), c.bValid);
    if (c.bValid) {
        EXPECT_EQ(nLinkId, c.nLinkId);
        EXPECT_EQ(nItemCode, c.nItemCode);
    } else {
        EXPECT_EQ(nLinkId, -7) << "a refused code leaves the outputs alone";
    }
}

// In the plain case 00002A is 42 and 01F5 is 501. Item codes run from 1 to 9999: 270F is the last
// one accepted, while 2710, which is 10000, is refused. Bytes after the twelfth are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, ChatLinkCodeRead,
                         testing::Values(CodeCase{"plain", kEsc + "L00002A01F5", true, 42, 501},
                                         CodeCase{"longest", kEsc + "LFFFFFF270F", true, 0xFFFFFF, 9999},
                                         CodeCase{"companion", kEsc + "L2000011E14", true, 0x200001, 7700},
                                         CodeCase{"text after it", kEsc + "L00002A01F5 and more", true, 42, 501},
                                         CodeCase{"lowercase id", kEsc + "L00002a01F5", false},
                                         CodeCase{"lowercase item", kEsc + "L00002A01f5", false},
                                         CodeCase{"item 0", kEsc + "L00002A0000", false},
                                         CodeCase{"item 10000", kEsc + "L00002A2710", false},
                                         CodeCase{"id 0", kEsc + "L00000001F5", false},
                                         CodeCase{"eleven bytes", kEsc + "L00002A01F", false},
                                         CodeCase{"not L", kEsc + "l00002A01F5", false},
                                         CodeCase{"no escape", "LL00002A01F5", false},
                                         CodeCase{"sign in digits", kEsc + "L-0002A01F5", false},
                                         CodeCase{"blank in digits", kEsc + "L00 02A01F5", false}),
                         [](const testing::TestParamInfo<CodeCase>& i) {
                             std::string s = i.param.szName;
                             // gtest allows only letters, digits and underscores in test names, so
                             // "item 0" becomes "item_0".
                             for (char& c : s) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return s;
                         });

TEST(ChatLinkCode, ANullTextOrTooFewBytesIsNoCodeEvenWhenTheBytesAfterLookRight) {
    const std::string s = kEsc + "L00002A01F5";
    EXPECT_FALSE(ReadChatLinkCode(nullptr, 12, nullptr, nullptr));
    // The twelfth byte is there in memory, but the given length decides. The outputs may be null,
    // as the accepted call below shows.
    EXPECT_FALSE(ReadChatLinkCode(s.data(), 11, nullptr, nullptr));
    EXPECT_TRUE(ReadChatLinkCode(s.data(), 12, nullptr, nullptr));
}

TEST(ChatLinkCode, WritesTheLow24BitsOfTheIdAndTheItemCodeAs16Bits) {
    char ac[kChatLinkCodeBytes + 1] = {};
    // A mark just behind the code, which would be overwritten if the writer added a terminator.
    ac[kChatLinkCodeBytes] = '#';
    // The top byte 7F is dropped, which leaves 00002A. In the next call -1 becomes FFFF as 16
    // bits.
    WriteChatLinkCode(ac, 0x7F00002A, 501);
    EXPECT_EQ(std::string(ac, kChatLinkCodeBytes), kEsc + "L00002A01F5");
    EXPECT_EQ(ac[kChatLinkCodeBytes], '#') << "no terminator is written";
    WriteChatLinkCode(ac, 0x123456, -1);
    EXPECT_EQ(std::string(ac, kChatLinkCodeBytes), kEsc + "L123456FFFF");
    int32_t nLinkId = 0;
    int32_t nItemCode = 0;
    WriteChatLinkCode(ac, 0xABCDEF, 9999);
    ASSERT_TRUE(ReadChatLinkCode(ac, kChatLinkCodeBytes, &nLinkId, &nItemCode));
    EXPECT_EQ(nLinkId, 0xABCDEF);
    EXPECT_EQ(nItemCode, 9999);
}

TEST(ChatLinkCode, Bit21MarksACompanionLink) {
    EXPECT_TRUE(IsCompanionLinkId(0x200000));
    // Bit 21 is 0x200000, and the bits below it do not matter. 0x1FFFFF has all the lower bits but
    // not this one, and 0x400000 is bit 22.
    EXPECT_TRUE(IsCompanionLinkId(0x2FFFFF));
    EXPECT_FALSE(IsCompanionLinkId(0x1FFFFF));
    EXPECT_FALSE(IsCompanionLinkId(0x400000));
}

} // namespace
