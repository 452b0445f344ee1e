// The casino's formatters over their edge cases.
#include "casino/casino_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Checks the casino's text helpers, each of which writes into a buffer and size given by the
// caller. Most tests are tables of an input and the exact text expected, chosen at the limits:
// extreme integers, short buffers, indices out of range and patterns that do not suit their
// arguments. The record time also depends on the process's time zone, so its fixture fixes the
// zone and puts the old one back.
struct GroupedCase {
    int64_t nValue;
    size_t uSize;
    const char* szExpected;
};

class GroupedNumber : public ::testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedNumber, GroupsThreeDigitsFromTheRight) {
    char sz[64] = "untouched";
    // The size passed may be smaller than the array, which lets a case test truncation without
    // needing another buffer.
    FormatGroupedNumber(sz, GetParam().uSize, GetParam().nValue);
    EXPECT_STREQ(sz, GetParam().szExpected);
}

// INT64_MIN has no positive counterpart in 64 bits, so its digits cannot come from a simple
// negation. With 4 bytes, "1,234,567" keeps three characters, the comma counting as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupedNumber,
    ::testing::Values(GroupedCase{.nValue = 0, .uSize = 64, .szExpected = "0"},
                      GroupedCase{.nValue = 999, .uSize = 64, .szExpected = "999"},
                      GroupedCase{.nValue = 1000, .uSize = 64, .szExpected = "1,000"},
                      GroupedCase{.nValue = -1234567, .uSize = 64, .szExpected = "-1,234,567"},
                      GroupedCase{.nValue = 1234567890123LL, .uSize = 64, .szExpected = "1,234,567,890,123"},
                      GroupedCase{.nValue = INT64_MAX, .uSize = 64, .szExpected = "9,223,372,036,854,775,807"},
                      GroupedCase{.nValue = INT64_MIN, .uSize = 64, .szExpected = "-9,223,372,036,854,775,808"},
                      // A small buffer keeps the start of the text, terminated.
                      GroupedCase{.nValue = 1234567, .uSize = 4, .szExpected = "1,2"}));

struct OddsCase {
    int32_t nValue;
    const char* szExpected;
};

class CasinoOdds : public ::testing::TestWithParam<OddsCase> {};

TEST_P(CasinoOdds, ShowsTheWinPerUnit) {
    char sz[32];
    FormatCasinoOdds(sz, sizeof(sz), GetParam().nValue);
    EXPECT_STREQ(sz, GetParam().szExpected);
}

// The value is the whole return in hundredths with the stake included, so 100 is taken off first:
// 3600 gives 35:1 and 195 gives 0.95:1. Trailing zeros are dropped, as in 110 giving 0.1:1. Zero
// and negative values mean no bet is offered.
INSTANTIATE_TEST_SUITE_P(Cases, CasinoOdds,
                         ::testing::Values(OddsCase{200, "1:1"}, OddsCase{3600, "35:1"}, OddsCase{250, "1.5:1"},
                                           OddsCase{195, "0.95:1"}, OddsCase{110, "0.1:1"}, OddsCase{220, "1.2:1"},
                                           OddsCase{0, "not offered"}, OddsCase{-5, "not offered"}));

TEST(CasinoOddsValue, ShowsHundredthsWithTwoDigits) {
    char sz[16];
    // No stake is taken off here and both decimals stay, so 1505 is 15.05 and 50 is 0.50.
    FormatCasinoOddsValue(sz, sizeof(sz), 1505);
    EXPECT_STREQ(sz, "15.05");
    FormatCasinoOddsValue(sz, sizeof(sz), 50);
    EXPECT_STREQ(sz, "0.50");
}

struct PayoutCase {
    const char* szPattern;
    int64_t nPaid;
    int64_t nNet;
    const char* szExpected;
};

class CasinoPayout : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(CasinoPayout, FillsThePatternWithGroupedAmounts) {
    char sz[96];
    FormatCasinoPayout(sz, sizeof(sz), GetParam().szPattern, GetParam().nPaid, GetParam().nNet);
    EXPECT_STREQ(sz, GetParam().szExpected);
}

// The pattern is used only if its placeholders suit two texts; both "%d" and a third "%s" fall
// back to the default wording. The net carries a plus sign when positive and none at zero, while
// the amount paid is never signed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CasinoPayout,
    ::testing::Values(PayoutCase{"Paid %s (net %s)", 1500, 500, "Paid 1,500 (net +500)"},
                      PayoutCase{"Paid %s (net %s)", 0, -20, "Paid 0 (net -20)"},
                      PayoutCase{"Paid %s (net %s)", 100, 0, "Paid 100 (net 0)"},
                      PayoutCase{"Paid %s (net %s)", 0, INT64_MIN, "Paid 0 (net -9,223,372,036,854,775,808)"},
                      // A data text that asks for numbers would read the texts as numbers: the default holds.
                      PayoutCase{"Paid %d (net %d)", 1500, 500, "Paid 1,500 (net +500)"},
                      PayoutCase{"%s %s %s", 1, 1, "Paid 1 (net +1)"},
                      PayoutCase{"%s won, %s", 2000, 1000, "2,000 won, +1,000"}));

struct ListCase {
    const char* szList;
    int32_t n;
    size_t uSize;
    const char* szExpected;
};

class ListItem : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListItem, TakesTheNthItem) {
    char sz[32] = "untouched";
    GetListItem(GetParam().szList, GetParam().n, sz, GetParam().uSize);
    EXPECT_STREQ(sz, GetParam().szExpected);
}

// A negative index takes the first item, while one past the end gives an empty text. Empty items
// keep their place, so item 1 of "a||c" is empty and not "c". A size of 5 leaves four characters
// of "longer item".
INSTANTIATE_TEST_SUITE_P(Cases, ListItem,
                         ::testing::Values(ListCase{"a|b|c", 1, 32, "b"}, ListCase{"a|b|c", 2, 32, "c"},
                                           ListCase{"a|b|c", 3, 32, ""}, ListCase{"whole", 0, 32, "whole"},
                                           ListCase{"a|b", -3, 32, "a"}, ListCase{"a||c", 1, 32, ""},
                                           ListCase{"first|longer item", 1, 5, "long"}));

TEST(CasinoGameName, ReadsTheHistoryOrder) {
    char sz[32] = "untouched";
    GetCasinoGameName(0, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Sic Bo");
    GetCasinoGameName(7, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Tui Tong Zi");
    // One past the last game must overwrite the earlier name, not leave "Tui Tong Zi" in the
    // buffer.
    GetCasinoGameName(8, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
}

TEST(CurrencyName, NamesTheThreeCurrenciesOnly) {
    char sz[16] = "untouched";
    GetCurrencyName(0, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Gold");
    GetCurrencyName(2, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Honor");
    GetCurrencyName(3, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    GetCurrencyName(-1, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
}

// Local time in a zone without summer time (UTC+8), whatever the machine's own.
class RecordTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* szOld = std::getenv("TZ");
        m_bHadZone = szOld != nullptr;
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        m_strOldZone = szOld != nullptr ? szOld : "";
        // POSIX zone offsets count westwards, so "CST-8" is eight hours ahead of UTC. The C
        // library picks up the change at tzset.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        if (m_bHadZone) {
            setenv("TZ", m_strOldZone.c_str(), 1);
        } else {
            // Restoring an empty text would not do: TZ set to nothing differs from TZ not set at
            // all.
            unsetenv("TZ");
        }
        tzset();
    }
    bool m_bHadZone = false;
    std::string m_strOldZone;
};

// The date depends on the calendar day, not on 24 hours having passed: 15 hours and 1 minute back
// is 00:29 today, yet 16 hours back is yesterday and gets its date. The year counts too, so the
// same day a year ago is dated although the text names no year.
TEST_F(RecordTime, ShowsTheDateOnlyForOtherDays) {
    // 2026-12-20 15:30 local is 07:30 UTC.
    const int64_t nNow = 1797751800;
    struct Case {
        uint32_t uTime;
        const char* szExpected;
    };
    const Case aCases[] = {
        {uint32_t(nNow - 3600 * 5), "10:30"},            // earlier today
        {uint32_t(nNow - 3600 * 15 - 60), "00:29"},      // today's first hour
        {uint32_t(nNow - 3600 * 16), "12/19 23:30"},     // just before midnight, yesterday
        {uint32_t(nNow - 86400LL * 365), "12/20 15:30"}, // the same day last year
    };
    for (const Case& c : aCases) {
        char sz[24];
        FormatRecordTimeAt(c.uTime, nNow, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.szExpected) << c.uTime;
    }
}

} // namespace
