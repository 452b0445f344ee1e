// The bounded line reader: cut lines, skipped tails, and NUL bytes at the edges of the line buffer.
#include "rules/text_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* szName;
    std::string strStream;
    size_t uCapacity;
    // Each call's text up to its first NUL, with "|cut" when the reader said the line was cut.
    std::vector<std::string> vExpected;
};

std::string Bytes(const char* p, size_t n) {
    return std::string(p, n);
}

class TextLines : public testing::TestWithParam<LineCase> {};

TEST_P(TextLines, LinesAsRead) {
    const LineCase& c = GetParam();
    std::string strStream = c.strStream;
    FILE* pFile = fmemopen(strStream.data(), strStream.size(), "r");
    ASSERT_NE(pFile, nullptr);
    std::vector<char> vLine(c.uCapacity, '#');
    std::vector<std::string> vGot;
    bool bCut = false;
    while (ReadTextLine(pFile, vLine.data(), vLine.size(), &bCut)) {
        ASSERT_LT(vGot.size(), 20u) << "the reader does not come to the end";
        vGot.push_back(std::string(vLine.data()) + (bCut ? "|cut" : ""));
    }
    std::fclose(pFile);
    EXPECT_EQ(vGot, c.vExpected);
    EXPECT_FALSE(bCut) << "the end of the stream is no cut line";
}

// A buffer of 8 holds 7 bytes of a line; positions 0, 5, 6 and 7 are the edges.
const LineCase kLineCases[] = {
    {"PlainLines", "abc\ndef\n", 8, {"abc\n", "def\n"}},
    {"EmptyLines", "\n\nx", 8, {"\n", "\n", "x"}},
    {"LongLineIsCutAndItsTailSkipped", "abcdefghij\nnext\n", 8, {"abcdefg|cut", "next\n"}},
    {"SevenBytesThenTheLineFeedIsNoCut", "abcdefg\nnext\n", 8, {"abcdefg", "next\n"}},
    {"SixBytesAndTheLineFeedFit", "abcdef\nnext\n", 8, {"abcdef\n", "next\n"}},
    {"NulFirstInALongLine", Bytes("\0bcdefghij\nnext\n", 16), 8, {"|cut", "next\n"}},
    {"NulInTheLastSlot", Bytes("abcdef\0tail\nnext\n", 17), 8, {"abcdef|cut", "next\n"}},
    {"NulBeforeTheLastSlot", Bytes("abcde\0gtail\nnext\n", 17), 8, {"abcde|cut", "next\n"}},
    {"NulJustPastTheBuffer", Bytes("abcdefg\0ail\nnext\n", 17), 8, {"abcdefg|cut", "next\n"}},
    {"NulInAShortLine", Bytes("a\0c\nnext\n", 9), 8, {"a", "next\n"}},
    {"NulThenLineFeedInTheLastSlot", Bytes("abcdef\0\nnext\n", 13), 8, {"abcdef", "next\n"}},
    {"LastLineWithoutLineFeed", "abc", 8, {"abc"}},
    {"LongLastLineWithoutLineFeed", "abcdefghij", 8, {"abcdefg|cut"}},
    {"Empty", "", 8, {}},
    {"SmallestBuffer", "ab\n", 2, {"a|cut"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TextLines, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(TextLines, RefusesWhatCannotHoldALine) {
    char szLine[4] = "xyz";
    std::string strStream = "abc\n";
    FILE* pFile = fmemopen(strStream.data(), strStream.size(), "r");
    ASSERT_NE(pFile, nullptr);
    EXPECT_FALSE(ReadTextLine(pFile, szLine, 1));
    EXPECT_FALSE(ReadTextLine(pFile, nullptr, sizeof(szLine)));
    EXPECT_FALSE(ReadTextLine(nullptr, szLine, sizeof(szLine)));
    // Nothing was taken from the stream by the refused calls.
    EXPECT_TRUE(ReadTextLine(pFile, szLine, sizeof(szLine)));
    EXPECT_STREQ(szLine, "abc");
    std::fclose(pFile);
}

} // namespace
