// The client log: banner, entry layout, the 1023-byte cut, closing and restarting.
#include "rules/client_log.h"

#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using qeltest::ScopedGameFolder;

// Checks the bytes the client log puts on disk, with the clock held at a fixed time. The fixture
// installs PinnedTime as the time source; a test opens the log, writes through the log functions
// and compares the file read back, often with this banner taken off. The log is process-wide state
// in g_nLogFile, where -1 means closed, so TearDown closes it for the next test. The last test
// runs the built client as a separate process instead.
const std::string kBanner = "------------------------------------------\r\n"
                            ">>> Logging system turn on.\r\n"
                            ">> mark \r\n";

// PinnedTime gets just the pointer to fill in, so its time has to sit in a global.
plat::SystemTime g_pinnedTime{};
void PinnedTime(plat::SystemTime* pTime) {
    *pTime = g_pinnedTime;
}

class ClientLog : public testing::Test {
protected:
    void SetUp() override {
        // The third field is the weekday and the fourth the day: 2024, 3, 4, 7 is Thursday 7
        // March, stamped as 03/07.
        g_pinnedTime = plat::SystemTime{2024, 3, 4, 7, 9, 5, 1, 0};
        m_pOldSource = plat::SetLocalTimeSource(PinnedTime);
    }
    void TearDown() override {
        CloseClientLog();
        plat::SetLocalTimeSource(m_pOldSource);
    }
    static std::string Log() { return ScopedGameFolder::Read("clientlogs.log"); }
    // The log has to hold the banner already: substr throws when the text is shorter, and gives an
    // empty string when nothing follows the banner.
    static std::string AfterBanner() { return Log().substr(kBanner.size()); }

    ScopedGameFolder m_folder;
    plat::LocalTimeSource m_pOldSource = nullptr;
};

TEST_F(ClientLog, OpenWritesTheThreeBannerLines) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    EXPECT_GE(g_nLogFile, 0);
    // Every entry is on disk at once, before the log is closed.
    EXPECT_EQ(Log(), kBanner);
}

struct LayoutCase {
    plat::SystemTime time;
    const char* szExpected;
};

class ClientLogLayout : public ClientLog, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ClientLogLayout, EntryIsMonthDayTimeThenText) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    g_pinnedTime = GetParam().time;
    WriteLogLine("Load %s %d\r\n", "ItemList.bin", 42);
    EXPECT_EQ(AfterBanner(), GetParam().szExpected);
}

// Weekday and day differ in every row, so a stamp that mixed them up would show. The last row
// checks the zero padding.
const LayoutCase kLayouts[] = {
    {{2024, 3, 4, 7, 9, 5, 1, 0}, "03/07 09:05:01 - Load ItemList.bin 42\r\n"},
    {{1999, 12, 5, 31, 23, 59, 59, 999}, "12/31 23:59:59 - Load ItemList.bin 42\r\n"},
    {{2030, 1, 2, 1, 0, 0, 0, 0}, "01/01 00:00:00 - Load ItemList.bin 42\r\n"},
};

INSTANTIATE_TEST_SUITE_P(ClientLog, ClientLogLayout, testing::ValuesIn(kLayouts));

struct CutCase {
    const char* szName;
    bool bStamped;      // WriteLogLine rather than WriteLogRaw
    size_t uTextLength; // bytes of 'x' in the caller's text
    size_t uWritten;    // bytes of the entry in the file
};

class ClientLogCut : public ClientLog, public testing::WithParamInterface<CutCase> {};

TEST_P(ClientLogCut, EntryIsCutAt1023Bytes) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    const CutCase& c = GetParam();
    std::string strText(c.uTextLength, 'x');
    int nResult = c.bStamped ? WriteLogLine("%s", strText.c_str()) : WriteLogRaw("%s", strText.c_str());
    std::string strEntry = AfterBanner();
    ASSERT_EQ(strEntry.size(), c.uWritten);
    // The result counts the bytes that reached the file, not the length asked for: 5000 bytes of
    // text give 1023.
    EXPECT_EQ(nResult, static_cast<int>(c.uWritten));
    std::string strPrefix = c.bStamped ? "03/07 09:05:01 - " : "";
    EXPECT_EQ(strEntry, (strPrefix + strText).substr(0, c.uWritten));
}

// The stamp "03/07 09:05:01 - " takes 17 of the 1023 bytes. A text of 1006 fills the entry
// exactly, one of 1007 loses its last byte, and one of 3 gives 20.
const CutCase kCuts[] = {
    {"raw_1023_whole", false, 1023, 1023},
    {"raw_1024_loses_last_byte", false, 1024, 1023},
    {"raw_5000", false, 5000, 1023},
    {"stamped_fits_exactly", true, 1023 - 17, 1023},
    {"stamped_prefix_counts", true, 1023 - 16, 1023},
    {"stamped_text_over_1023", true, 2000, 1023},
    {"stamped_short", true, 3, 20},
};

INSTANTIATE_TEST_SUITE_P(ClientLog, ClientLogCut, testing::ValuesIn(kCuts),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.szName; });

TEST_F(ClientLog, ErrorCodeIsLowercaseHexWithoutLeadingZeros) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    LogErrorCode(0x8876086Cu);
    LogErrorCode(0);
    LogErrorCode(0x1A);
    EXPECT_EQ(AfterBanner(), "03/07 09:05:01 - Error : 0x8876086c\r\n"
                             "03/07 09:05:01 - Error : 0x0\r\n"
                             "03/07 09:05:01 - Error : 0x1a\r\n");
}

TEST_F(ClientLog, TextWithoutLineEndRunsOnAndNothingIsTranslated) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    // No line end is added, so the raw text that follows lands on the same line, and its lone line
    // feed is kept without a carriage return.
    WriteLogLine("a");
    WriteLogRaw("b\n");
    EXPECT_EQ(AfterBanner(), "03/07 09:05:01 - ab\n");
}

TEST_F(ClientLog, AfterCloseWritesAreDroppedAndCloseTwiceIsHarmless) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    WriteLogLine("kept\r\n");
    CloseClientLog();
    EXPECT_EQ(g_nLogFile, -1);
    WriteLogLine("lost\r\n");
    WriteLogRaw("lost\r\n");
    LogErrorCode(1);
    // The handle is -1 by now, and TearDown closes once more, so closing a closed log has to do
    // nothing.
    CloseClientLog();
    EXPECT_EQ(AfterBanner(), "03/07 09:05:01 - kept\r\n");
}

TEST_F(ClientLog, RestartDeletesThePreviousLog) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    WriteLogLine("first run\r\n");
    CloseClientLog();
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    EXPECT_EQ(Log(), kBanner);
}

TEST_F(ClientLog, LogThatCannotBeCreatedStaysClosed) {
    std::filesystem::create_directory("clientlogs.log");
    EXPECT_EQ(OpenClientLog("clientlogs.log"), 0);
    EXPECT_EQ(g_nLogFile, -1);
    WriteLogLine("dropped\r\n");
    // Removing the previous log must not take the directory with it, though it is empty.
    EXPECT_TRUE(std::filesystem::is_directory("clientlogs.log"));
}

// The real client started in an empty game folder writes its log there.
TEST(ClientLogBinary, QelStartedInAnEmptyFolderWritesTheBanner) {
    ScopedGameFolder folder;
    std::filesystem::copy_file(QEL_BINARY_DIR "/qel", "qel");
    ScopedGameFolder::Write("clientlogs.log", "old run\r\n");
    // The client has to exit with status 0 even though it finds no data. Its own output is kept to
    // explain a failure.
    ASSERT_EQ(std::system("./qel -nolauncher > qel.out 2>&1"), 0) << ScopedGameFolder::Read("qel.out");
    // The previous log is gone and the new one begins with the banner; an empty folder has no data,
    // so start-up then stops with its own line.
    const std::string strLog = ScopedGameFolder::Read("clientlogs.log");
    EXPECT_EQ(strLog.substr(0, kBanner.size()), kBanner) << strLog;
    EXPECT_EQ(strLog.find("old run"), std::string::npos);
}

} // namespace
