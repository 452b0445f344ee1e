// The channel list and the server status: their text formats, the downloads on worker threads with a
// fake fetch and a fake tick source (the 15 s and 30 s throttles, busy downloads, the 600 s age of a
// mask), the workers joined, and the castle channels.
#include "scenes/channel_list.h"
#include "scenes/server_status.h"

#include "channel_test_support.h"
#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using channeltest::ChannelCacheTest;
using channeltest::Ticks;

// ---- "channels.txt" ----------------------------------------------------------------------------------

struct ChannelTextCase {
    const char* szName;
    const char* szText;
    // Also the expected return value. When it is false the parser must leave the caller's mask
    // alone, so uMask is not compared.
    bool bHeader;
    // Bit n stands for channel n, so "3 1" gives 1u << 3 = 8.
    uint32_t uMask;
};

class ChannelListText : public testing::TestWithParam<ChannelTextCase> {};

// A channel opens only when its second number is 1: "1 0" and "2 2" stay closed. Channel 10 is
// accepted, while 0, -1, 11 and a number that overflows are dropped without ending the parse, so a
// later "4 1" still counts. The header needs only its five letters at the very start, and whatever
// else stands on that first line is skipped.
const ChannelTextCase kChannelTexts[] = {
    {"three_opens_eleven_does_not", "QELCH\n3 1\n11 1\n", true, 1u << 3},
    {"header_only", "QELCH", true, 0},
    {"no_open_channel", "QELCH\n1 0\n2 2\n", true, 0},
    {"ends_and_crlf", "QELCH\r\n1 1\r\n10 1\r\n", true, (1u << 1) | (1u << 10)},
    {"zero_and_negative_channels", "QELCH\n0 1\n-1 1\n4 1\n", true, 1u << 4},
    {"overflowing_number", "QELCH\n99999999999 1\n4 1\n", true, 1u << 4},
    {"number_then_garbage", "QELCH\n5 x\n6 1junk\n", true, 1u << 6},
    {"nothing_before_the_first_break", "QELCH 3 1", true, 0},
    {"header_is_five_characters", "QELCHANNELS\n2 1\n", true, 1u << 2},
    {"lower_case_header", "qelch\n3 1\n", false, 0},
    {"header_not_first", "\nQELCH\n3 1\n", false, 0},
    {"web_error_page", "<html>502 Bad Gateway</html>\n3 1\n", false, 0},
    {"empty", "", false, 0},
};

TEST_P(ChannelListText, OpenChannels) {
    // A marker no parsed text can produce, since it has bit 0 and bits above 10 set. If it
    // survives, the parser wrote nothing.
    uint32_t uMask = 0xDEAD;
    EXPECT_EQ(ParseChannelListText(GetParam().szText, &uMask), GetParam().bHeader);
    EXPECT_EQ(uMask, GetParam().bHeader ? GetParam().uMask : 0xDEADu);
}

// The lambda puts szName into the test's name, so each name must be unique in its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ChannelList, ChannelListText, testing::ValuesIn(kChannelTexts),
                         [](const testing::TestParamInfo<ChannelTextCase>& rInfo) { return rInfo.param.szName; });

// ---- status texts ------------------------------------------------------------------------------------

struct StatusTextCase {
    const char* szName;
    const char* szText;
    int nRead;
    std::vector<int> vNumbers; // the first numbers; the rest must be -1
};

class ServerStatusText : public testing::TestWithParam<StatusTextCase> {};

// In the raw strings the separator is two characters, a backslash and an n, not a line break. With
// real line breaks the parse therefore ends after the first number: "5", a break and "7" give 1
// and {5}. Blanks and signs before a number are accepted, and a number too large for an int
// becomes 2147483647 and still counts as read.
const StatusTextCase kStatusTexts[] = {
    {"twelve_numbers", R"(1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n)", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"thirteenth_is_not_read",
     R"(1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n)",
     12,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"two_numbers", R"(0\n601\n)", 2, {0, 601}},
    {"last_without_separator", R"(5\n7)", 2, {5, 7}},
    {"real_line_breaks_stop_after_the_first", "5\n7\n9\n", 1, {5}},
    {"blanks_and_signs", R"( -3\n  +7\n)", 2, {-3, 7}},
    {"half_a_separator", "5\\", 1, {5}},
    {"not_a_number", R"(x\n5\n)", 0, {}},
    {"empty", "", 0, {}},
    {"overflow_clamps", R"(99999999999\n1\n)", 2, {2147483647, 1}},
};

TEST_P(ServerStatusText, Numbers) {
    // Left uninitialised, so the -1 expected behind the last number read has to be written by the
    // parser itself.
    int anNumbers[kServerStatusNumbers];
    EXPECT_EQ(ParseServerStatusText(GetParam().szText, anNumbers), GetParam().nRead);
    for (int i = 0; i < kServerStatusNumbers; ++i) {
        const int nExpected = i < static_cast<int>(GetParam().vNumbers.size()) ? GetParam().vNumbers[i] : -1;
        EXPECT_EQ(anNumbers[i], nExpected) << "number " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(ServerStatus, ServerStatusText, testing::ValuesIn(kStatusTexts),
                         [](const testing::TestParamInfo<StatusTextCase>& rInfo) { return rInfo.param.szName; });

// A null text counts as an empty one: the result is 0 and the array is still set to -1.
TEST(ServerStatusText, NullReadsNothing) {
    int anNumbers[kServerStatusNumbers];
    EXPECT_EQ(ParseServerStatusText(nullptr, anNumbers), 0);
    EXPECT_EQ(anNumbers[0], -1);
}

// ---- the channel-list download -----------------------------------------------------------------------

class ChannelListDownload : public ChannelCacheTest {
protected:
    // Folds the two results of GetChannelMask into one number: the mask, or -1 when the call
    // reports none. The -7 would show through if the call reported a mask without storing it.
    // Reading can itself start a download, so the tests join the workers before they look at
    // Asked().
    static int Mask() {
        int nMask = -7;
        return GetChannelMask(&nMask) != 0 ? nMask : -1;
    }
};

struct UrlCase {
    const char* szName;
    const char* szBase;
    const char* szUrl; // null: no download
};

// Takes the parameter through WithParamInterface because ChannelCacheTest already brings the
// testing::Test base; TestWithParam would add a second one.
class ChannelListUrl : public ChannelCacheTest, public testing::WithParamInterface<UrlCase> {};

// The scheme is matched without regard to case but passed on as written, and a slash is added only
// when the base does not end in one.
const UrlCase kUrls[] = {
    {"base_without_slash", "http://127.0.0.1/patch", "http://127.0.0.1/patch/channels.txt"},
    {"base_with_slash", "https://127.0.0.1/patch/", "https://127.0.0.1/patch/channels.txt"},
    {"scheme_in_capitals", "HTTP://127.0.0.1", "HTTP://127.0.0.1/channels.txt"},
    {"not_a_web_address", "ftp://127.0.0.1/", nullptr},
    {"empty", "", nullptr},
    {"host_only", "127.0.0.1/patch", nullptr},
};

TEST_P(ChannelListUrl, AddressOfTheDownload) {
    SetUpdateUrl(GetParam().szBase);
    FetchChannelList();
    JoinChannelListWorkers();
    if (GetParam().szUrl == nullptr) {
        EXPECT_TRUE(Asked().empty());
        // A refused address leaves the request time at 0, so it does not start the 15 s wait for a
        // usable one.
        EXPECT_EQ(g_nChannelListRequestTime, 0u);
    } else {
        EXPECT_EQ(Asked(), std::vector<std::string>{GetParam().szUrl});
    }
}

INSTANTIATE_TEST_SUITE_P(ChannelList, ChannelListUrl, testing::ValuesIn(kUrls),
                         [](const testing::TestParamInfo<UrlCase>& rInfo) { return rInfo.param.szName; });

TEST_F(ChannelListDownload, OneDownloadEveryFifteenSeconds) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n2 1\n5 1\n");
    Ticks() = 1000;
    EXPECT_EQ(Mask(), -1); // nothing known yet; the call starts the first download
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);
    // The stamp is the tick with bit 0 set: 1000 | 1 = 1001. The limits below are therefore
    // counted from 1001, not from 1000.
    EXPECT_EQ(g_nChannelListRequestTime, 1001u);
    EXPECT_EQ(g_nChannelMaskTime, 1001u);

    // 15999 - 1001 = 14998 ms, still inside the 15 s, so the read returns the stored mask and asks
    // for nothing.
    Ticks() = 1000 + 14999;
    EXPECT_EQ(Mask(), (1 << 2) | (1 << 5));
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);

    // Exactly 15000 ms after the stamp the next download may start. The read does not wait for it
    // and returns the mask it already has.
    Ticks() = 1001 + 15000;
    EXPECT_EQ(Mask(), (1 << 2) | (1 << 5));
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 2u);
}

// The stamps have bit 0 forced to 1, so a stamp taken at an even tick lies one ahead of the clock until
// the clock moves on: a read in that same millisecond must see a fresh mask and a recent request.
TEST_F(ChannelListDownload, AStampOfThisSameMillisecondIsFresh) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n4 1\n");
    Ticks() = 2000;
    FetchChannelList();
    JoinChannelListWorkers();
    ASSERT_EQ(g_nChannelMaskTime, 2001u);
    EXPECT_EQ(Mask(), 1 << 4);
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);
    // The first argument is the clock, the second the stamp. A plain unsigned 2000 - 2001 would be
    // 4294967295 and make a new stamp look ancient, so a stamp one ahead counts as age 0.
    EXPECT_EQ(ChannelTicksSince(2000, 2001), 0u);
    EXPECT_EQ(ChannelTicksSince(2001, 2001), 0u);
    // Across the wrap the unsigned difference still holds: 15 ms up to zero and 5 more make 20.
    EXPECT_EQ(ChannelTicksSince(5, 0xFFFFFFF1u), 20u);
}

TEST_F(ChannelListDownload, ThrottleHoldsAcrossTheTickCountWrap) {
    SetUpdateUrl("http://127.0.0.1/");
    Ticks() = 0xFFFFFF00u;
    FetchChannelList();
    JoinChannelListWorkers();
    Ticks() = 0x00001000u; // 4 352 ms later: still throttled
    FetchChannelList();
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);
    // The sum wraps to 14745. The stamp was 0xFFFFFF01, so exactly 15000 ms have passed and the
    // second download starts.
    Ticks() = 0xFFFFFF00u + 15001u;
    FetchChannelList();
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 2u);
}

TEST_F(ChannelListDownload, NoSecondDownloadWhileOneRuns) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n1 1\n");
    Hold();
    FetchChannelList();
    // The worker must be inside the held fetch before the clock moves, so that the second call
    // really meets a running download.
    ASSERT_TRUE(channeltest::ChannelCacheTest::WaitForRunning(1));
    // Far beyond the 15 s, so only the busy flag can stop the second download.
    Ticks() += 60000;
    FetchChannelList();
    EXPECT_TRUE(g_bChannelListBusy);
    // Has to come before the join, which would otherwise wait for a worker that is still held.
    Release();
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_FALSE(g_bChannelListBusy);
    EXPECT_EQ(g_nChannelMask, 1u << 1);
}

TEST_F(ChannelListDownload, TextWithoutTheHeaderKeepsTheMask) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n3 1\n");
    FetchChannelList();
    JoinChannelListWorkers();
    const uint32_t uStored = g_nChannelMaskTime;
    ASSERT_EQ(Mask(), 1 << 3);

    SetReply("http://127.0.0.1/channels.txt", "<html>maintenance</html>\n1 1\n");
    // Just past the throttle. Both steps together add about 30 s, well under the 600 s age limit,
    // so the mask read below was kept and not merely unexpired.
    Ticks() += 15001;
    FetchChannelList();
    JoinChannelListWorkers();
    EXPECT_EQ(Mask(), 1 << 3);
    EXPECT_EQ(g_nChannelMaskTime, uStored);

    // A failed download changes nothing either.
    ClearReplies();
    Ticks() += 15001;
    FetchChannelList();
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 3u);
    EXPECT_EQ(Mask(), 1 << 3);
    EXPECT_FALSE(g_bChannelListBusy);
}

TEST_F(ChannelListDownload, AMaskOlderThanTenMinutesOrEmptyCountsAsMissing) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n7 1\n");
    Ticks() = 50000;
    FetchChannelList();
    JoinChannelListWorkers();
    SetReply("http://127.0.0.1/channels.txt", "<html></html>"); // later downloads keep the old mask
    // Age 599999 ms from the stamp 50001: the last millisecond in which the mask is valid. This
    // read also starts a download, whose text has no header and so does not renew the stamp.
    Ticks() = 50001 + 599999;
    EXPECT_EQ(Mask(), 1 << 7);
    JoinChannelListWorkers();
    // At 600000 ms the mask counts as missing, although its value is still stored.
    Ticks() = 50001 + 600000;
    EXPECT_EQ(Mask(), -1);
    JoinChannelListWorkers();

    // A valid list with no open channel is stored and stamped like any other, yet a mask of 0 is
    // reported as no mask.
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n7 0\n");
    Ticks() += 15001;
    FetchChannelList();
    JoinChannelListWorkers();
    EXPECT_EQ(g_nChannelMask, 0u);
    EXPECT_NE(g_nChannelMaskTime, 0u);
    EXPECT_EQ(Mask(), -1);
}

// ---- the server status downloads --------------------------------------------------------------------

class ServerStatusDownload : public ChannelCacheTest {
protected:
    // Reads a group's text the way a caller would, which also asks for a download when one is due.
    // The 'z' filling makes characters the call did not write visible in the result.
    static std::string Text(int nGroup, int nSize = kServerStatusTextSize) {
        std::vector<char> vOut(static_cast<size_t>(std::max(nSize, 1)), 'z');
        GetServerStatusText(nGroup, vOut.data(), nSize);
        return vOut.data();
    }
};

TEST_F(ServerStatusDownload, EachGroupOnceEveryThirtySeconds) {
    // Entry 0 of a group holds its status address.
    SetEntry(0, 0, "http://127.0.0.1/s0");
    SetEntry(1, 0, "https://127.0.0.1/s1");
    SetReply("http://127.0.0.1/s0", R"(0\n100\n)");
    SetReply("https://127.0.0.1/s1", R"(0\n200\n)");
    Ticks() = 7000;
    EXPECT_EQ(Text(0), ""); // nothing yet; the read asks for it
    JoinChannelListWorkers();
    // The same tick again: the text has arrived and the throttle keeps this read from asking
    // twice. Group 1 has its own stamp, so its first read below still starts a download.
    EXPECT_EQ(Text(0), R"(0\n100\n)");
    EXPECT_EQ(Text(1), "");
    JoinChannelListWorkers();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"http://127.0.0.1/s0", "https://127.0.0.1/s1"}));

    // 29999 ms after group 0's stamp 7001, one short of the limit; at 30000 below the third
    // download starts.
    Ticks() = 7001 + 29999;
    Text(0);
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 2u);
    Ticks() = 7001 + 30000;
    Text(0);
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 3u);
}

TEST_F(ServerStatusDownload, OnlyWebAddressesAndGroupsInRange) {
    SetEntry(0, 0, "127.0.0.1:8281");
    SetEntry(1, 0, "file:///etc/passwd");
    FetchAllServerStatus();
    JoinChannelListWorkers();
    EXPECT_TRUE(Asked().empty());
    // Valid groups are 0 to 9, so these are the nearest values outside. A read of such a group
    // must still hand back an empty, terminated text.
    FetchServerStatus(-1);
    FetchServerStatus(10);
    EXPECT_EQ(Text(-1), "");
    EXPECT_EQ(Text(10), "");
    JoinChannelListWorkers();
    EXPECT_TRUE(Asked().empty());
}

TEST_F(ServerStatusDownload, TheAddressIsCutToSixtyThreeCharacters) {
    // Entry 0 filled to its last byte, with no terminator inside the entry.
    const std::string strUrl = "http://127.0.0.1/" + std::string(46, 'a'); // 63 characters
    std::memcpy(g_aServerList[2][0], strUrl.data(), 63);
    // Overwrites the place of the terminator, so the copy has to stop by length. If it ran on, the
    // 'X' or the text of entry 1 would appear in the address asked for.
    g_aServerList[2][0][63] = 'X';
    SetEntry(2, 1, "next entry");
    FetchServerStatus(2);
    JoinChannelListWorkers();
    EXPECT_EQ(Asked(), std::vector<std::string>{strUrl});
}

TEST_F(ServerStatusDownload, AFailedDownloadEmptiesTheTextAndTheReadIsBounded) {
    SetEntry(3, 0, "http://127.0.0.1/s3");
    SetReply("http://127.0.0.1/s3", std::string(2000, '7'));
    FetchServerStatus(3);
    JoinChannelListWorkers();
    // The stored text is cut to 1023 characters plus the terminator. A smaller buffer cuts
    // further: size 5 gives four characters, size 1 only the terminator.
    EXPECT_EQ(Text(3).size(), 1023u);
    EXPECT_EQ(Text(3, 5), "7777");
    EXPECT_EQ(Text(3, 1), "");
    ClearReplies();
    Ticks() += 30001;
    FetchServerStatus(3);
    JoinChannelListWorkers();
    // Unlike the channel mask, which outlives a failed download, a status text is emptied by one.
    EXPECT_EQ(Text(3), "");
    EXPECT_FALSE(g_aServerStatusBusy[3]);
}

TEST_F(ServerStatusDownload, NoSecondDownloadOfAGroupWhileOneRuns) {
    SetEntry(4, 0, "http://127.0.0.1/s4");
    Hold();
    FetchServerStatus(4);
    ASSERT_TRUE(WaitForRunning(1));
    // More than three times the 30 s limit, so only the group's busy flag holds back the second
    // download.
    Ticks() += 100000;
    FetchServerStatus(4);
    EXPECT_TRUE(g_aServerStatusBusy[4]);
    Release();
    JoinChannelListWorkers();
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_FALSE(g_aServerStatusBusy[4]);
}

// Eleven workers at once (the channel list and ten groups) all end before the join returns.
TEST_F(ServerStatusDownload, JoinWaitsForEveryWorker) {
    SetUpdateUrl("http://127.0.0.1/");
    SetReply("http://127.0.0.1/channels.txt", "QELCH\n1 1\n");
    for (int g = 0; g < kServerStatusGroups; ++g) {
        const std::string strUrl = "http://127.0.0.1/s" + std::to_string(g);
        SetEntry(g, 0, strUrl.c_str());
        SetReply(strUrl, std::to_string(g) + R"(\n)");
    }
    // Holding the fetches lets all eleven workers pile up, which shows that no group waits for
    // another.
    Hold();
    FetchAllServerStatus();
    FetchChannelList();
    ASSERT_TRUE(WaitForRunning(11));
    // The release needs its own thread because the join blocks this one. The delay gives the join
    // time to be waiting already when the fetches are let go.
    std::thread releaser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Release();
    });
    JoinChannelListWorkers();
    releaser.join();
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(Asked().size(), 11u);
    EXPECT_FALSE(g_bChannelListBusy);
    for (int g = 0; g < kServerStatusGroups; ++g) {
        EXPECT_FALSE(g_aServerStatusBusy[g]) << g;
        // Each reply carries its group's number, so a worker that stored into another group's slot
        // would be noticed.
        EXPECT_EQ(std::string(g_aServerStatusText[g]), std::to_string(g) + R"(\n)");
        EXPECT_NE(g_aServerStatusTime[g], 0u);
    }
    EXPECT_EQ(g_nChannelMask, 1u << 1);
}

// ---- castle channels ---------------------------------------------------------------------------------

struct CastleRuleCase {
    const char* szName;
    int nChannel;
    // A weekday from 0 to 6 selects the configured rule, which compares it with nWeekDay and then
    // looks up the channel's bit in nMask. -1 selects the weekly rule, which goes by nDayNumber.
    int nCastleDay;
    int32_t nMask;
    int nDayNumber;
    int nWeekDay;
    int nExpected;
};

class CastleRule : public testing::TestWithParam<CastleRuleCase> {};

// Mask 0b1010 has bits 1 and 3, so channels 1 and 3 are on when the weekday matches and channel 2
// is not. Channel 30 is refused although its bit is set in 0x7FFFFFFF; 29 is the last one allowed.
// Under the weekly rule day 8 gives nothing, day 14 turns on both channels 0 and 1, and day 7 only
// channel 1.
const CastleRuleCase kCastleRules[] = {
    {"configured_day_channel_in_mask", 1, 3, 0b1010, 0, 3, 1},
    {"configured_day_other_channel_in_mask", 3, 3, 0b1010, 0, 3, 1},
    {"configured_day_channel_not_in_mask", 2, 3, 0b1010, 0, 3, 0},
    {"configured_other_weekday", 1, 3, 0b1010, 0, 4, 0},
    {"configured_channel_29", 29, 0, 1 << 29, 0, 0, 1},
    {"configured_channel_30_never", 30, 0, -1 & 0x7FFFFFFF, 0, 0, 0},
    {"configured_negative_channel", -1, 0, 0x7FFFFFFF, 0, 0, 0},
    {"weekly_not_the_seventh_day", 0, -1, -1, 8, 0, 0},
    {"weekly_bit_two_set_even_channel", 0, -1, -1, 14, 0, 1},
    {"weekly_bit_two_set_odd_channel", 1, -1, -1, 14, 0, 1},
    {"weekly_bit_two_clear_even_channel", 0, -1, -1, 7, 0, 0},
    {"weekly_bit_two_clear_odd_channel", 1, -1, -1, 7, 0, 1},
};

TEST_P(CastleRule, Today) {
    const CastleRuleCase& r = GetParam();
    EXPECT_EQ(IsCastleChannelOn(r.nChannel, r.nCastleDay, r.nMask, r.nDayNumber, r.nWeekDay), r.nExpected);
}

INSTANTIATE_TEST_SUITE_P(Castle, CastleRule, testing::ValuesIn(kCastleRules),
                         [](const testing::TestParamInfo<CastleRuleCase>& rInfo) { return rInfo.param.szName; });

struct CastleTextCase {
    const char* szName;
    const char* szText;
    bool bOk;
    int32_t nDay;
    int32_t nMask;
};

class CastleText : public testing::TestWithParam<CastleTextCase> {};

// Both lines are required, in either order, and a repeated line replaces the earlier one. The day
// must be at most 6 and the mask not negative. One bad line spoils the whole text: "DAY 2" with
// "CHANNELS -1" gives -1 for both values, not day 2.
const CastleTextCase kCastleTexts[] = {
    {"both", " DAY 3\n CHANNELS 10\n", true, 3, 10},
    {"no_leading_blank_crlf", "DAY 6\r\nCHANNELS 0\r\n", true, 6, 0},
    {"mask_first", "CHANNELS 5\nDAY 0\n", true, 0, 5},
    {"later_line_wins", "DAY 1\nCHANNELS 2\nDAY 2\n", true, 2, 2},
    {"day_seven", "DAY 7\nCHANNELS 1\n", false, -1, -1},
    {"negative_mask", "DAY 2\nCHANNELS -1\n", false, -1, -1},
    {"day_only", "DAY 2\n", false, -1, -1},
    {"lower_case", "day 2\nchannels 3\n", false, -1, -1},
    {"empty", "", false, -1, -1},
};

TEST_P(CastleText, DayAndMask) {
    // Neither 99 may survive: unlike the channel list parser, this one writes its outputs on
    // failure too.
    int32_t nDay = 99;
    int32_t nMask = 99;
    EXPECT_EQ(ParseCastleText(GetParam().szText, &nDay, &nMask), GetParam().bOk);
    EXPECT_EQ(nDay, GetParam().nDay);
    EXPECT_EQ(nMask, GetParam().nMask);
}

INSTANTIATE_TEST_SUITE_P(Castle, CastleText, testing::ValuesIn(kCastleTexts),
                         [](const testing::TestParamInfo<CastleTextCase>& rInfo) { return rInfo.param.szName; });

// The third number is the weekday and the fourth the day of the month: Wednesday (3), 15 May 2024.
void PinnedWednesday(plat::SystemTime* pTime) {
    *pTime = plat::SystemTime{2024, 5, 3, 15, 12, 0, 0, 0};
}

TEST_F(ChannelCacheTest, CastleFileIsReadOnceAndMissingMeansTheWeeklyRule) {
    qeltest::ScopedGameFolder folder;
    // Mask 6 is 0b110, so channels 1 and 2 are castle channels on the pinned Wednesday and channel
    // 3 is not.
    qeltest::ScopedGameFolder::Write("UI/castle.txt", " DAY 3\n CHANNELS 6\n");
    plat::LocalTimeSource pPrevious = plat::SetLocalTimeSource(&PinnedWednesday);
    EXPECT_EQ(IsCastleChannel(1), 1);
    EXPECT_EQ(IsCastleChannel(2), 1);
    EXPECT_EQ(IsCastleChannel(3), 0);
    EXPECT_EQ(g_nCastleDay, 3);
    EXPECT_EQ(g_nCastleChannelMask, 6);
    std::filesystem::remove("UI/castle.txt");
    EXPECT_EQ(IsCastleChannel(1), 1); // read once

    // -2 means the file has not been read yet, so the next call looks for it again. It is gone
    // now, and both values become -1, which selects the weekly rule and keeps later calls from
    // looking again.
    g_nCastleDay = -2;
    IsCastleChannel(1);
    EXPECT_EQ(g_nCastleDay, -1);
    EXPECT_EQ(g_nCastleChannelMask, -1);
    // The time source is shared by the whole program, so the previous one is put back for the
    // tests that follow.
    plat::SetLocalTimeSource(pPrevious);
}

} // namespace
