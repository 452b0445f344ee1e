// Small shared rules: name checks, double-byte boundaries, formatting, bits, event hours and the web fetch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/net/loopback_http_server.h"
#include "rules/small_rules.h"

namespace {

// Feeds each rule literal inputs and compares the answers with fixed results, using a table where
// many inputs go through one function. The name and text tests keep no state. The event-hour tests
// write the global schedule, which their fixture puts back afterwards. The fetch tests talk to a
// loopback server over HTTP, so their fixture first keeps those addresses away from any proxy.
TEST(SmallRules, CharacterNames) {
    struct Case {
        const char* szName;
        bool bValid;
    };
    // The rows sit on both sides of the length limits: 4 bytes pass and 3 fail, 15 pass and 16
    // fail. Bytes are counted, not characters, so two double-byte characters make 4. "abc!" is
    // long enough and fails for its last character alone.
    const Case aCases[] = {
        {"ab-1", true},
        {"\xD6\xD0\xCE\xC4", true}, // two double-byte characters
        {"Abcdefghijklmn9", true},  // 15 bytes
        {"abc", false},
        {"abcdefghijklmnop", false}, // 16 bytes
        {"ab_cd", false},
        {"ab cd", false},
        {"abc\xD6", false}, // ends in a lone lead byte
        {"abc!", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(IsValidCharacterName(c.szName), c.bValid) << (c.szName ? c.szName : "null");
    }
}

TEST(SmallRules, NameTexts) {
    // The second argument decides about spaces: the same text passes with true and fails with
    // false.
    EXPECT_TRUE(IsValidNameText("a b", true));
    EXPECT_FALSE(IsValidNameText("a b", false));
    EXPECT_FALSE(IsValidNameText("a_b", false));
    // The literal is split because a \x escape takes every hex digit that follows; joined up, the
    // b would become part of the escape.
    EXPECT_FALSE(IsValidNameText("a\xA1\xA1"
                                 "b",
                                 true));
    EXPECT_FALSE(IsValidNameText("\xB0\xA1\xA1\xA1", true)) << "0xA1 0xA1 anywhere";
    EXPECT_TRUE(IsValidNameText("", false));
    // Looser than IsValidCharacterName: an empty text and a lone lead byte both pass here.
    EXPECT_TRUE(IsValidNameText("\xA1", true));
    EXPECT_TRUE(IsValidNameText("\xB0_", false)) << "the second byte of a double-byte character is no underscore";
    const char* sz = "text";
    // Compares addresses, not contents: the very pointer passed in must come back.
    EXPECT_EQ(FilterText(sz), sz);
}

TEST(SmallRules, UnderscoresAndBoundaries) {
    // An array, because the text is changed in place. The underscores at 1 and 6 become spaces;
    // the one at 4 follows 0xB0 as its second byte and must stay.
    char szText[] = "a_b\xB0_c_";
    UnderscoresToSpaces(szText);
    EXPECT_STREQ(szText, "a b\xB0_c ");
    UnderscoresToSpaces(nullptr);

    const char* sz = "a\xB0\xA1"
                     "b";
    // The bytes are a, B0, A1, b, so characters start at 0, 1 and 3, and 2 lies inside the pair.
    EXPECT_EQ(IsCharBoundary(sz, 0), 1);
    EXPECT_EQ(IsCharBoundary(sz, 1), 1);
    EXPECT_EQ(IsCharBoundary(sz, 2), 0);
    EXPECT_EQ(IsCharBoundary(sz, 3), 1);
    EXPECT_EQ(IsCharBoundary(nullptr, 2), 1);
    // The answers are those of a cut behind the given byte: at 1 it would keep B0 without its
    // partner, at 2 it keeps the whole pair.
    EXPECT_EQ(CanCutTextAt(sz, 1), 0) << "lead byte";
    EXPECT_EQ(CanCutTextAt(sz, 2), 1) << "second byte";
    EXPECT_EQ(CanCutTextAt(sz, 0), 1);
    EXPECT_EQ(CanCutTextAt(sz, 3), 1);
    // A second byte that is itself in the lead range is still a second byte.
    const char* szPairs = "\xB0\xB0\xB0\xB0";
    EXPECT_EQ(CanCutTextAt(szPairs, 1), 1);
    // All four bytes are equal, so only counting pairs from the start tells them apart: 0 and 2
    // lead, 1 and 3 follow.
    EXPECT_EQ(CanCutTextAt(szPairs, 2), 0);
    EXPECT_EQ(IsCharBoundary(szPairs, 3), 0);
}

struct CutCase {
    const char* szText;
    int nPosition;
    int nExpected;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter; hex keeps
// broken double-byte text readable.
void PrintTo(const CutCase& c, std::ostream* pOut) {
    // Where char is signed, 0xB0 widens to 0xFFFFFFB0; the mask brings it back to b0.
    for (const char* p = c.szText; *p != '\0'; ++p) {
        *pOut << "\\x" << std::hex << (static_cast<unsigned>(*p) & 0xFF) << std::dec;
    }
    *pOut << " at " << c.nPosition;
}

class CanCutText : public testing::TestWithParam<CutCase> {};

TEST_P(CanCutText, AtTheEndOfTheText) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CanCutTextAt(c.szText, c.nPosition), c.nExpected) << c.szText << " at " << c.nPosition;
}

INSTANTIATE_TEST_SUITE_P(Table, CanCutText,
                         testing::Values(CutCase{"ab\xB0", 2, 0},       // a lone lead byte last in the text
                                         CutCase{"\xB0", 0, 0},         // the whole text is a lone lead byte
                                         CutCase{"\xB0\xA1\xB0", 2, 0}, // after a whole pair
                                         CutCase{"\xB0\xA1\xB0", 1, 1}, // the second byte of the pair
                                         CutCase{"ab\xB0", 3, 1},       // the terminator
                                         CutCase{"ab\xB0", 9, 1},       // beyond the end
                                         CutCase{"abc", 2, 1}));

TEST(SmallRules, Bits) {
    uint8_t aBits[3] = {};
    // Bit n lives in byte n / 8 at place n % 8: 9 gives byte 1, value 0x02, and 23 gives byte 2,
    // value 0x80. The call with -1 must change nothing, which the whole-byte comparisons would
    // show.
    SetBitInArray(aBits, 0);
    SetBitInArray(aBits, 9);
    SetBitInArray(aBits, 23);
    SetBitInArray(aBits, -1);
    EXPECT_EQ(aBits[0], 0x01);
    EXPECT_EQ(aBits[1], 0x02);
    EXPECT_EQ(aBits[2], 0x80);
}

class EventScheduleTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_bEventScheduleKnown = false;
        g_nEventPeriod = 900;
        g_nEventHourMask = 0;
        g_nEventMinuteOffset = 0;
    }
};

TEST_F(EventScheduleTest, HoursAndSteps) {
    // The mask is still 0 here, yet noon gives 2: while the schedule is not known, the hours do
    // not come from the mask.
    EXPECT_EQ(GetEventHourStateAt(11, 30), 1);
    EXPECT_EQ(GetEventHourStateAt(12, 0), 2);
    EXPECT_EQ(GetEventHourStateAt(23, 59), 2);
    EXPECT_EQ(GetEventHourStateAt(13, 0), -1);
    g_bEventScheduleKnown = true;
    // Bit n stands for hour n, and the offset shifts the clock: 11:30 plus 30 minutes reaches hour
    // 12, while 11:29 only gets to 11:59.
    g_nEventHourMask = 1 << 12;
    g_nEventMinuteOffset = 30;
    EXPECT_EQ(GetEventHourStateAt(11, 30), 1);
    EXPECT_EQ(GetEventHourStateAt(11, 29), -1);
    g_nEventMinuteOffset = -30;
    g_nEventHourMask = 1 << 23;
    EXPECT_EQ(GetEventHourStateAt(0, 10), 1) << "wraps below midnight";

    // 450 * 9 / 900 is 4.5, cut to 4; 10000 would give 100 and is held at 9.
    EXPECT_EQ(ScaleToNineSteps(450), 4);
    EXPECT_EQ(ScaleToNineSteps(10000), 9);
    EXPECT_EQ(ScaleToNineSteps(0), 0);
    EXPECT_EQ(ScaleToNineSteps(-5), 0);
    // A period of 0 must not divide by zero; the result equals that of 900, since 100 * 9 / 900 is
    // 1.
    g_nEventPeriod = 0;
    EXPECT_EQ(ScaleToNineSteps(100), 1);
    g_nEventPeriod = 90;
    EXPECT_EQ(ScaleToNineSteps(2147483647), 9) << "64-bit product";
    EXPECT_GT(GetDayNumber(), 19000);
}

TEST(SmallRules, Hooks) {
    EXPECT_TRUE(CheckSystemFiles());
    EmptyHook();
}

class FetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both spellings are set because HTTP clients differ in which one they read.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    }
};

TEST_F(FetchTest, OneReadIntoTheBuffer) {
    LoopbackHttpServer server([](int nFd, const std::string&) {
        LoopbackHttpServer::Send(nFd, LoopbackHttpServer::Reply("200 OK", "ch1\nch2\n"));
    });
    char szBuffer[64];
    EXPECT_EQ(FetchUrlToBuffer(server.Url("/channels.txt").c_str(), szBuffer, sizeof(szBuffer)), 1);
    EXPECT_STREQ(szBuffer, "ch1\nch2\n");
    EXPECT_NE(server.Requests()[0].find("User-Agent: MS\r\n"), std::string::npos);

    // Five bytes hold four of text and the terminator; a reply cut this way still counts as
    // success.
    char szSmall[5] = "xxxx";
    EXPECT_EQ(FetchUrlToBuffer(server.Url("/").c_str(), szSmall, sizeof(szSmall)), 1);
    EXPECT_STREQ(szSmall, "ch1\n");
    char c = 'x';
    EXPECT_EQ(FetchUrlToBuffer(server.Url("/").c_str(), &c, 1), 1);
    EXPECT_EQ(c, '\0') << "size 1 gives an empty text";
}

TEST_F(FetchTest, FailuresAndArguments) {
    // The old text makes it visible that a failed fetch empties the buffer.
    char szBuffer[16] = "old";
    EXPECT_EQ(FetchUrlToBuffer("http://127.0.0.1:1/", szBuffer, sizeof(szBuffer)), 0);
    EXPECT_STREQ(szBuffer, "");
    EXPECT_EQ(FetchUrlToBuffer("file:///etc/passwd", szBuffer, sizeof(szBuffer)), 0);
    EXPECT_EQ(FetchUrlToBuffer("http://127.0.0.1/", nullptr, 16), 0);
    EXPECT_EQ(FetchUrlToBuffer("http://127.0.0.1/", szBuffer, 0), 0);
}

} // namespace
