// Code page 936 conversions: known characters, the default character, malformed input.
#include "platform/base/cp936.h"

#include <gtest/gtest.h>

namespace {

struct Cp936Case {
    const char* szName;
    std::string strCp936;
    std::string strUtf8;
};

class Cp936RoundTrip : public testing::TestWithParam<Cp936Case> {};

TEST_P(Cp936RoundTrip, ConvertsBothWays) {
    const Cp936Case& c = GetParam();
    EXPECT_EQ(plat::Cp936ToUtf8(c.strCp936), c.strUtf8);
    EXPECT_EQ(plat::Utf8ToCp936(c.strUtf8), c.strCp936);
}

const Cp936Case kRoundTrips[] = {
    {"ascii", "UI\\strdef.bin", "UI\\strdef.bin"},
    {"empty", "", ""},
    {"chinese", "\xB2\xE2\xCA\xD4", "\xE6\xB5\x8B\xE8\xAF\x95"},      // 测试
    {"settings_name", "\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.ini", // 使用者設定.ini
     "\xE4\xBD\xBF\xE7\x94\xA8\xE8\x80\x85\xE8\xA8\xAD\xE5\xAE\x9A.ini"},
    {"trail_byte_is_backslash", "\x95\x5C", "\xE6\x98\x9E"}, // 昞: trail byte 0x5C
    {"euro_sign", "\x80", "\xE2\x82\xAC"},
};

INSTANTIATE_TEST_SUITE_P(Cp936, Cp936RoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<Cp936Case>& info) { return info.param.szName; });

TEST(Cp936, UnmappableAndMalformedBecomeTheDefaultCharacter) {
    EXPECT_EQ(plat::Utf8ToCp936("a\xF0\x9F\x98\x80"
                                "b"),
              "a?b"); // an emoji is outside the code page
    EXPECT_EQ(plat::Utf8ToCp936("a\xFF"
                                "b"),
              "a?b");                                // not UTF-8
    EXPECT_EQ(plat::Utf8ToCp936("a\xE6\xB5"), "a?"); // cut short
    EXPECT_EQ(plat::Cp936ToUtf8("a\xFF"
                                "b"),
              "a?b");                            // not a lead byte
    EXPECT_EQ(plat::Cp936ToUtf8("a\xB2"), "a?"); // a lead byte at the end
}

TEST(Cp936, WideForms) {
    std::string strTest = "\xB2\xE2\xCA\xD4!";
    EXPECT_EQ(plat::Cp936ToUtf16(strTest), u"\u6D4B\u8BD5!");
    EXPECT_EQ(plat::Cp936ToUtf32(strTest), U"\u6D4B\u8BD5!");
    EXPECT_EQ(plat::Utf16ToCp936(u"\u6D4B\u8BD5!"), strTest);
    EXPECT_EQ(plat::Utf32ToCp936(U"\u6D4B\u8BD5!"), strTest);
    // A lone surrogate and a code point outside Unicode cannot be encoded.
    EXPECT_EQ(plat::Utf16ToCp936(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
    EXPECT_EQ(plat::Utf32ToCp936(std::u32string(U"a") + char32_t(0x110000)), "a?");
    EXPECT_EQ(plat::Utf16ToCp936(u"\U0001F600"), "?");
}

} // namespace
