// The checked formatter of data texts: compatible formats are used, others fall back to the default,
// and nothing is written past the buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

struct CompatCase {
    const char* szCandidate;
    const char* szReference;
    bool bCompatible;
};

const CompatCase kCompatCases[] = {
    {"Lv.%d", "Lv.%d", true},
    {"%d級", "Lv.%d", true},
    {"%5d / %-3i %%", "%d %d", true},
    {"%x %u %c", "%d %i %d", true}, // same argument kinds
    {"%hd %hhu", "%d %d", true},
    {"%s has %d", "%s: %d", true},
    {"%.*s", "%.*s", true},
    {"%*d", "%d %d", true},
    {"%5.2f%%", "%g", true},
    {"%lld", "%lld", true},
    {"no conversions", "none either", true},
    {"", "", true},
    {"%d %d", "%d", false}, // more
    {"%d", "%d %d", false}, // fewer
    {"%s", "%d", false},    // kind
    {"%ld", "%d", false},   // width
    {"%d", "%lld", false},
    {"%f", "%d", false},
    {"%n", "%n", false}, // never
    {"%d%n", "%d", false},
    {"%1$d", "%d", false},   // positional
    {"%I64d", "%lld", true}, // the data files' spelling of a 64-bit conversion
    {"%I64d", "%I64d", true},
    {"%5I64d %d", "%lld %d", true},
    {"%I64d", "%d", false},
    {"%I64d", "%ld", false},
    {"%I6d", "%d", false}, // not a length the data files write
    {"%I32d", "%d", false},
    {"%", "", false}, // cut conversion
    {"%y", "", false},
    {"%p", "%p", true},
    {"%ls", "%s", false},
    {"%Lf", "%f", false},
};

TEST(SafeFormat, ConversionListsMustMatch) {
    for (const CompatCase& c : kCompatCases) {
        EXPECT_EQ(IsFormatCompatible(c.szCandidate, c.szReference), c.bCompatible)
            << "'" << c.szCandidate << "' vs '" << c.szReference << "'";
    }
    EXPECT_FALSE(IsFormatCompatible(nullptr, "%d"));
    EXPECT_FALSE(IsFormatCompatible("%d", nullptr));
}

TEST(SafeFormat, FallsBackToTheDefault) {
    struct Case {
        const char* szCandidate;
        const char* szExpected;
    };
    const Case aCases[] = {
        {"%s gold: %d", "Ann gold: 12"}, {"%d gold, %s", "Ann has 12"}, // swapped kinds would read the text as a number
        {"%s has %d%n", "Ann has 12"},   {"%s %s %s", "Ann has 12"},    {"%s", "Ann has 12"}, {nullptr, "Ann has 12"},
    };
    for (const Case& c : aCases) {
        char szOut[64];
        FormatDataText(szOut, sizeof(szOut), c.szCandidate, "%s has %d", "Ann", 12);
        EXPECT_STREQ(szOut, c.szExpected) << (c.szCandidate ? c.szCandidate : "null");
    }
    char szOut[8] = "x";
    EXPECT_EQ(FormatDataText(szOut, sizeof(szOut), "plain", nullptr), 5)
        << "no default: only texts without conversions";
    EXPECT_STREQ(szOut, "plain");
    FormatDataText(szOut, sizeof(szOut), "%d", nullptr);
    EXPECT_STREQ(szOut, "");
}

TEST(SafeFormat, NeverWritesPastTheBuffer) {
    for (size_t uCapacity : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, size_t{16}}) {
        std::vector<char> vBuffer(uCapacity + 8, '#');
        int n =
            FormatDataText(vBuffer.data(), uCapacity, "%s and %d more", "%s and %d more", "a rather long name", 123456);
        for (size_t i = uCapacity; i < vBuffer.size(); ++i) {
            ASSERT_EQ(vBuffer[i], '#') << "capacity " << uCapacity;
        }
        if (uCapacity > 0) {
            EXPECT_EQ(static_cast<size_t>(n), std::strlen(vBuffer.data()));
            EXPECT_LT(std::strlen(vBuffer.data()), uCapacity);
            EXPECT_EQ(std::string("a rather long name and 123456 more").substr(0, uCapacity - 1),
                      std::string(vBuffer.data()));
        } else {
            EXPECT_EQ(n, 0);
        }
    }
    FormatDataText(nullptr, 10, "%d", "%d", 1);
}

TEST(SafeFormat, CutNeverSplitsADoubleByteCharacter) {
    char szOut[4];
    // "a" + two double-byte characters: the cut after 3 bytes would leave half of the second.
    FormatDataText(szOut, sizeof(szOut), "a%s", "a%s", "\xD6\xD0\xCE\xC4");
    EXPECT_STREQ(szOut, "a\xD6\xD0");
    char szTwo[3];
    FormatDataText(szTwo, sizeof(szTwo), "a%s", "a%s", "\xD6\xD0");
    EXPECT_STREQ(szTwo, "a");
}

TEST(SafeFormat, ByTextNumber) {
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    char szOut[32];
    FormatStringById(szOut, sizeof(szOut), 2042, "Lv.%d", 7);
    EXPECT_STREQ(szOut, "Lv.7");
    SetStringTableEntry(2042, "\xB5\xC8\xBC\xB6%d");
    FormatStringById(szOut, sizeof(szOut), 2042, "Lv.%d", 7);
    EXPECT_STREQ(szOut, "\xB5\xC8\xBC\xB6"
                        "7");
    SetStringTableEntry(2042, "Lv.%s");
    FormatStringById(szOut, sizeof(szOut), 2042, "Lv.%d", 7);
    EXPECT_STREQ(szOut, "Lv.7");
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
}

struct I64Case {
    const char* szCandidate;
    const char* szDefault;
    const char* szExpected;
};

// A 64-bit value beyond 32 bits shows whole, whichever spelling the data text uses.
const I64Case kI64Cases[] = {
    {"%I64d", "%lld", "-9000000000"},
    {"%lld", "%lld", "-9000000000"},
    {"[%12I64d]", "%lld", "[ -9000000000]"},
    {"%-12I64d|", "%lld", "-9000000000 |"},
    {"100%% %I64d", "%lld", "100% -9000000000"},
    {"%%I64d %I64d", "%lld", "%I64d -9000000000"}, // an escaped percent is text, the rest a conversion
    {"I64 %I64d", "%lld", "I64 -9000000000"},
    {"%I64d %I64d", "%lld", "-9000000000"}, // one conversion too many: the default
    {"%d", "%lld", "-9000000000"},
};

TEST(SafeFormat, I64ConversionTakesASigned64BitValue) {
    for (const I64Case& c : kI64Cases) {
        char szOut[32];
        FormatDataText(szOut, sizeof(szOut), c.szCandidate, c.szDefault, static_cast<long long>(-9000000000LL));
        EXPECT_STREQ(szOut, c.szExpected) << c.szCandidate;
    }
}

TEST(SafeFormat, CpTextWithI64Percentage) {
    // A 32-bit CP value and a 64-bit percentage, as the status panel formats its CP line.
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    char szOut[64];
    SetStringTableEntry(304, "CP %d (%I64d%%)");
    FormatStringById(szOut, sizeof(szOut), 304, "CP %d (%lld%%)", 1234, static_cast<long long>(5000000000LL));
    EXPECT_STREQ(szOut, "CP 1234 (5000000000%)");
    SetStringTableEntry(304, "CP %I64d (%d%%)"); // kinds swapped: the default
    FormatStringById(szOut, sizeof(szOut), 304, "CP %d (%lld%%)", 1234, static_cast<long long>(81));
    EXPECT_STREQ(szOut, "CP 1234 (81%)");
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
}

} // namespace
