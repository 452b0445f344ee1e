// The point shop's text rules: item names over two lines (CP936 two-byte characters kept whole), amounts
// with the diamond, sale end times, the bracket number badge and the rounded-up discount.
#include <gtest/gtest.h>

#include <string>

#include "trade/point_shop_texts.h"

namespace {

struct SplitCase {
    const char* szLabel;
    std::string strName;
    int32_t nWidth;
    std::string strLine1;
    std::string strLine2;
};

// "\xB0\xA1" is one two-byte CP936 character.
const SplitCase kSplitCases[] = {
    {.szLabel = "ShortNameStaysOnLineOne", .strName = "Potion", .nWidth = 16, .strLine1 = "Potion", .strLine2 = ""},
    {.szLabel = "BracketGoesToLineTwo",
     .strName = "Healing Pots(x1000)",
     .nWidth = 16,
     .strLine1 = "Healing Pots",
     .strLine2 = "(x1000)"},
    {.szLabel = "LongNameWithoutBracketEndsInDots",
     .strName = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN",
     .nWidth = 16,
     .strLine1 = "abcdefghijklmnop",
     .strLine2 = "qrstuvwxyzABCD.."},
    {.szLabel = "BracketAtStartIsNotASplitPoint",
     .strName = "(abcdefghijklmnopq)",
     .nWidth = 16,
     .strLine1 = "(abcdefghijklmno",
     .strLine2 = "pq)"},
    {.szLabel = "BracketTailTooLongFallsBackToFilling",
     .strName = "ab(cdefghijklmnopqrs)",
     .nWidth = 16,
     .strLine1 = "ab(cdefghijklmno",
     .strLine2 = "pqrs)"},
    {.szLabel = "TwoByteCharactersFillBothLines",
     .strName = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
     .nWidth = 16,
     .strLine1 = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
     .strLine2 = "\xB0\xA1"},
    {.szLabel = "TwoByteCharacterAtTheWidthMovesToLineTwo",
     .strName = "a\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
     .nWidth = 16,
     .strLine1 = "a\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
     .strLine2 = "\xB0\xA1"},
    // Line 2 ends in a two-byte character and then an ASCII byte: dropping characters from its end must
    // take the ASCII byte alone, then the whole two-byte character, never leave its lead byte behind.
    {.szLabel = "DroppingFromLineTwoKeepsCharactersWhole",
     .strName = "abcdefghABCDE\xB0\xA1zmore",
     .nWidth = 8,
     .strLine1 = "abcdefgh",
     .strLine2 = "ABCDE.."},
    {.szLabel = "DroppingATwoByteCharacterAtTheEnd",
     .strName = "abcdefghABCD\xB0\xA1\xB0\xA1more",
     .nWidth = 8,
     .strLine1 = "abcdefgh",
     .strLine2 = "ABCD\xB0\xA1.."},
    {.szLabel = "RunOfHighBytesPairsFromTheStart",
     .strName = "abcdefgh\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0more",
     .nWidth = 8,
     .strLine1 = "abcdefgh",
     .strLine2 = "\xB0\xB0\xB0\xB0\xB0\xB0.."},
    {.szLabel = "LoneLeadByteAtTheEndCountsAsOneByte",
     .strName = "abc\xB0",
     .nWidth = 16,
     .strLine1 = "abc\xB0",
     .strLine2 = ""},
};

class SplitItemNameTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitItemNameTest, SplitsAsExpected) {
    const SplitCase& c = GetParam();
    char szLine1[256];
    char szLine2[256];
    // One size is passed for both lines, so the two buffers must be equally large.
    SplitItemName(c.strName.c_str(), c.nWidth, szLine1, szLine2, sizeof(szLine1));
    EXPECT_EQ(std::string(szLine1), c.strLine1);
    EXPECT_EQ(std::string(szLine2), c.strLine2);
}

// The label becomes part of the test name, so it must be unique and hold only characters that
// googletest accepts in names.
INSTANTIATE_TEST_SUITE_P(Names, SplitItemNameTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.szLabel; });

// The width of 16 is larger than the 8-byte buffers, so the buffer size has to be the limit. Each
// line must still be terminated inside its buffer; the exact text is left open.
TEST(SplitItemName, NeverWritesPastASmallBuffer) {
    char szLine1[8];
    char szLine2[8];
    SplitItemName("abcdefghijklmnopqrstuvwxyz", 16, szLine1, szLine2, sizeof(szLine1));
    EXPECT_LT(std::string(szLine1).size(), sizeof(szLine1));
    EXPECT_LT(std::string(szLine2).size(), sizeof(szLine2));
}

struct AmountCase {
    int64_t nAmount;
    const char* szText;
};
// The two leading bytes are one CP936 character. The sign does not count as a digit when grouping,
// so -100 gets no comma, while 1000 is the smallest positive amount that does.
const AmountCase kAmountCases[] = {
    {1234567, "\xA1\xF4 1,234,567"}, {-1234, "\xA1\xF4 -1,234"}, {0, "\xA1\xF4 0"},
    {999, "\xA1\xF4 999"},           {1000, "\xA1\xF4 1,000"},   {-100, "\xA1\xF4 -100"},
};
class FormatPointAmountTest : public testing::TestWithParam<AmountCase> {};
TEST_P(FormatPointAmountTest, DiamondBlankAndGroupedDigits) {
    char sz[64];
    FormatPointAmount(sz, sizeof(sz), GetParam().nAmount);
    EXPECT_STREQ(sz, GetParam().szText);
}
INSTANTIATE_TEST_SUITE_P(Amounts, FormatPointAmountTest, testing::ValuesIn(kAmountCases));

struct SaleEndCase {
    int32_t nValue;
    const char* szText;
};
// The value packs month, day, hour and minute as decimal pairs: 1010005 is month 1, day 01, 00:05.
// Only the month loses its leading zero. Zero and negative values mean no end and give an empty
// text.
const SaleEndCase kSaleEndCases[] = {
    {12312359, "12/31 23:59"}, {1010005, "1/01 00:05"}, {0, ""}, {-5, ""}, {6150800, "6/15 08:00"},
};
class FormatSaleEndTimeTest : public testing::TestWithParam<SaleEndCase> {};
TEST_P(FormatSaleEndTimeTest, MonthDayHourMinute) {
    // The old content shows that an empty result is really written and not just left over from an
    // untouched buffer.
    char sz[32] = "junk";
    FormatSaleEndTime(sz, sizeof(sz), GetParam().nValue);
    EXPECT_STREQ(sz, GetParam().szText);
}
INSTANTIATE_TEST_SUITE_P(Ends, FormatSaleEndTimeTest, testing::ValuesIn(kSaleEndCases));

struct BracketCase {
    const char* szName;
    const char* szNumber;
};
// Only the last bracket counts: "(5) Potion (x)" gives nothing and does not go back to the 5. The
// content must be all digits, at most nine of them, with a closing bracket.
const BracketCase kBracketCases[] = {
    {"Potion (10)", "10"},          {"Potion (x10)", ""},   {"Potion ()", ""},
    {"A (123456789)", "123456789"}, {"A (1234567890)", ""}, {"Potion (10", ""},
    {"(5) Potion (x)", ""},         {"Potion", ""},         {"Box (3) of (7)", "7"},
};
class GetBracketNumberTest : public testing::TestWithParam<BracketCase> {};
TEST_P(GetBracketNumberTest, NumberInTheLastBracket) {
    char sz[32] = "junk";
    GetBracketNumber(GetParam().szName, sz, sizeof(sz));
    EXPECT_STREQ(sz, GetParam().szNumber) << GetParam().szName;
}
INSTANTIATE_TEST_SUITE_P(Names, GetBracketNumberTest, testing::ValuesIn(kBracketCases));

struct DiscountCase {
    int32_t nPrice;
    int32_t nSale;
    int64_t nDiscount;
};
// The sale price as a percentage of the price is rounded up and then taken from 100: 500 of 999 is
// 50.05, rounded up to 51, so the discount is 49. A price of 0 gives 0 instead of a division. In
// the last case the sale price times 100 no longer fits 32 bits, so the sum needs 64.
const DiscountCase kDiscountCases[] = {
    {1000, 800, 20}, {999, 500, 49}, {100, 150, -50}, {0, 50, 0}, {3, 1, 66}, {2000000000, 1999999999, 0},
};
class DiscountTest : public testing::TestWithParam<DiscountCase> {};
// A sale price above the normal price gives a negative discount, not zero: 150 for 100 is -50.
TEST_P(DiscountTest, RoundsTheSalePercentageUp) {
    EXPECT_EQ(GetPointShopDiscount(GetParam().nPrice, GetParam().nSale), GetParam().nDiscount);
}
INSTANTIATE_TEST_SUITE_P(Prices, DiscountTest, testing::ValuesIn(kDiscountCases));

} // namespace
