// The lenient UTF-8 <-> UTF-16 conversions: every valid text makes the round trip, and each kind of
// damage is replaced by U+FFFD without eating the characters around it.
#include "platform/base/utf16.h"

#include <gtest/gtest.h>

namespace {

// The texts are string objects, not pointers, so that a case can carry its length and hold a NUL
// in the middle.
struct Utf8Case {
    const char* szName;
    std::string strUtf8;
    std::u16string strUtf16;
};

class Utf8ToUtf16Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, DecodesOrReplaces) {
    EXPECT_EQ(plat::Utf8ToUtf16Lenient(GetParam().strUtf8), GetParam().strUtf16);
}

// An ill-formed sequence yields one U+FFFD as a whole, not one per byte: F4 90 80 80, which would
// be 0x110000, gives a single mark. A cut sequence ends before the first byte that cannot continue
// it, so E9 81 A keeps its A. Some literals are split because a hex escape takes every hex digit
// that follows: "\x80b" would be read as one escape.
const Utf8Case kUtf8Cases[] = {
    {.szName = "empty", .strUtf8 = "", .strUtf16 = u""},
    {.szName = "ascii", .strUtf8 = "Start", .strUtf16 = u"Start"},
    {.szName = "two_and_three_bytes", .strUtf8 = "\xC3\xA9\xE9\x81\x8A", .strUtf16 = u"\u00E9\u904A"},
    {.szName = "four_bytes_become_a_pair", .strUtf8 = "\xF0\x9F\x98\x80", .strUtf16 = u"\xD83D\xDE00"},
    {.szName = "lone_continuation",
     .strUtf8 = "a\x80"
                "b",
     .strUtf16 = u"a\uFFFDb"},
    {.szName = "cut_sequence_keeps_next_char",
     .strUtf8 = "\xE9\x81"
                "A",
     .strUtf16 = u"\uFFFDA"},
    {.szName = "cut_at_the_end", .strUtf8 = "x\xE9", .strUtf16 = u"x\uFFFD"},
    {.szName = "overlong_slash", .strUtf8 = "\xC0\xAF", .strUtf16 = u"\uFFFD"},
    {.szName = "encoded_surrogate", .strUtf8 = "\xED\xA0\x80", .strUtf16 = u"\uFFFD"},
    {.szName = "above_the_last_plane", .strUtf8 = "\xF4\x90\x80\x80", .strUtf16 = u"\uFFFD"},
    {.szName = "invalid_lead",
     .strUtf8 = "\xFF"
                "z",
     .strUtf16 = u"\uFFFDz"},
    {.szName = "embedded_nul_kept", .strUtf8 = std::string("a\0b", 3), .strUtf16 = std::u16string(u"a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToUtf16Test, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.szName; });

struct Utf16Case {
    const char* szName;
    std::u16string strUtf16;
    std::string strUtf8;
};

class Utf16ToUtf8Test : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, EncodesOrReplaces) {
    EXPECT_EQ(plat::Utf16ToUtf8Lenient(GetParam().strUtf16), GetParam().strUtf8);
}

// EF BF BD is U+FFFD in UTF-8. A high surrogate consumes the next unit only if that is a low one,
// so the x after a lone high survives. In the reversed pair neither half finds its partner, which
// gives two marks.
const Utf16Case kUtf16Cases[] = {
    {.szName = "empty", .strUtf16 = u"", .strUtf8 = ""},
    {.szName = "all_lengths",
     .strUtf16 = u"a\u00E9\u904A\xD83D\xDE00",
     .strUtf8 = "a\xC3\xA9\xE9\x81\x8A\xF0\x9F\x98\x80"},
    {.szName = "lone_high_surrogate", .strUtf16 = u"\xD83Dx", .strUtf8 = "\xEF\xBF\xBDx"},
    {.szName = "lone_low_surrogate", .strUtf16 = u"x\xDE00", .strUtf8 = "x\xEF\xBF\xBD"},
    {.szName = "high_surrogate_at_the_end", .strUtf16 = u"\xD83D", .strUtf8 = "\xEF\xBF\xBD"},
    {.szName = "reversed_pair", .strUtf16 = u"\xDE00\xD83D", .strUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf16ToUtf8Test, testing::ValuesIn(kUtf16Cases),
                         [](const testing::TestParamInfo<Utf16Case>& info) { return info.param.szName; });

TEST(Utf16RoundTrip, EveryValidCharacterSurvivesBothWays) {
    std::u16string strAll;
    // Takes each code point up to 0x800, which covers the one-byte and two-byte forms, and then
    // every 97th one. It starts at 1, as NUL has its own case in the table above.
    for (char32_t c = 1; c <= 0x10FFFF; c += (c < 0x800 ? 1 : 97)) {
        // Surrogates are not characters. Alone they would come back as U+FFFD and break the
        // comparison.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        // Builds the pair by hand, independently of the converters. For 0x10FFFF the offset is
        // 0xFFFFF: its top ten bits give DBFF and its low ten bits give DFFF.
        if (c >= 0x10000) {
            strAll.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            strAll.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            strAll.push_back(static_cast<char16_t>(c));
        }
    }
    // Converting everything as one string also checks that neighbouring characters do not disturb
    // each other.
    EXPECT_EQ(plat::Utf8ToUtf16Lenient(plat::Utf16ToUtf8Lenient(strAll)), strAll);
}

} // namespace
