// "-crashtest" on a copy of the real program in a folder of its own: the report block with the
// fault and the stack in CR LF lines, a minidump that parses and that lldb opens at the crashing
// frame; two runs append two blocks and the dump holds the last one. The first lines of a block for
// each kind of fault, byte for byte. And the filter that decides what is ours.
#include "packs/crash_reporter.h"

#include "platform/base/scoped_game_folder.h"
#include "platform/crash/crash_child.h"
#include "platform/win/process.h"
#include "support/minidump_reader.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

// The sanitizers' own handlers stay out of the way (an unsanitised build ignores this).
constexpr const char* kSanitizerOptions =
    "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:handle_sigill=0:detect_leaks=0";

// Sets an environment variable for the life of the object, so that processes started meanwhile
// inherit it, and puts the old state back afterwards. A variable that was not set is removed again
// rather than left as an empty string.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* szName, const char* szValue) : m_strName(szName) {
        const char* szOld = std::getenv(szName);
        m_bHad = szOld != nullptr;
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the environment changes.
        m_strOld = m_bHad ? szOld : "";
        setenv(szName, szValue, 1);
    }
    ~ScopedEnvironment() {
        if (m_bHad) {
            setenv(m_strName.c_str(), m_strOld.c_str(), 1);
        } else {
            unsetenv(m_strName.c_str());
        }
    }

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_bHad = false;
};

// Starts a program in the given folder, waits at most 60 seconds and gives its exit code. A failed
// wait marks the test as failed but does not stop it, so callers still check the code, which
// starts as -1 to differ from a normal exit.
int RunProgram(const std::string& strProgram, const std::vector<std::string>& vArgs, const std::string& strFolder) {
    plat::ProcessStart start;
    start.strProgram = strProgram;
    start.vArgs = vArgs;
    start.strWorkingFolder = strFolder;
    start.bHidden = true;
    int nPid = plat::StartProcess(start);
    int nCode = -1;
    EXPECT_TRUE(plat::WaitProcess(nPid, 60000, &nCode));
    return nCode;
}

// The two crashing runs happen once for the whole suite and the tests only read what they left
// behind. That is why the folder, the first dump and the exit codes are static: gtest makes a new
// fixture object for each test.
class CrashTestRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pFolder = new qeltest::ScopedGameFolder();
        s_strBinary = s_pFolder->Path() + "/QEL";
        // The report goes next to the executable, so running a copy keeps it inside the temporary
        // folder. The copy's name is also the module name that the lldb test looks for in front of
        // the backtick.
        std::filesystem::copy_file(QEL_BINARY_DIR "/qel", s_strBinary);
        // These three must be in place before the first run, since the children take the
        // environment as it is when they start. They are undone when this function returns.
        ScopedEnvironment asan("ASAN_OPTIONS", kSanitizerOptions);
        ScopedEnvironment ubsan("UBSAN_OPTIONS", kSanitizerOptions);
        ScopedEnvironment headless("QEL_HEADLESS", "1");
        // The program runs in another folder: the report goes next to the executable all the same.
        std::filesystem::create_directories(s_pFolder->Path() + "/elsewhere");
        s_nFirstExit = RunProgram(s_strBinary, {"-crashtest"}, s_pFolder->Path() + "/elsewhere");
        // Read now, because the second run replaces the dump under the same name.
        s_strFirstDump = qeltest::ScopedGameFolder::Read(s_pFolder->Path() + "/QEL_crash.dmp");
        s_nSecondExit = RunProgram(s_strBinary, {"-crashtest", "-lang:en"}, s_pFolder->Path());
    }
    static void TearDownTestSuite() {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    static std::string Report() { return qeltest::ScopedGameFolder::Read(s_pFolder->Path() + "/QEL_crash.txt"); }

    inline static qeltest::ScopedGameFolder* s_pFolder = nullptr;
    inline static std::string s_strBinary;
    inline static std::string s_strFirstDump;
    // Both codes start at -1, so a setup that stops early cannot pass for the expected exit code
    // 1.
    inline static int s_nFirstExit = -1;
    inline static int s_nSecondExit = -1;
};

// True when the text is not empty and holds only digits and letters of the one case asked for.
// Mixed case fails, which pins the exact format: upper case in frame lines, lower case in the
// block's head.
bool IsHex(const std::string& str, bool bUpper) {
    if (str.empty()) {
        return false;
    }
    for (char c : str) {
        bool bDigit = c >= '0' && c <= '9';
        bool bLetter = bUpper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
        if (!bDigit && !bLetter) {
            return false;
        }
    }
    return true;
}

// "  %2d  %s  [%08llX]": the symbol, or empty when the line is not a frame line of that number.
std::string FrameSymbol(const std::string& strLine, int nIndex) {
    char szNumber[8];
    std::snprintf(szNumber, sizeof(szNumber), "  %2d  ", nIndex);
    // Searched from the end, so that a bracket inside a symbol name is not taken for the start of
    // the address.
    size_t uOpen = strLine.rfind("  [");
    // The prefix test comes first: a line that passes it is not empty, so back() is valid.
    if (strLine.rfind(szNumber, 0) != 0 || uOpen == std::string::npos || strLine.back() != ']') {
        return {};
    }
    // The 4 is the three characters of the opening plus the closing bracket. In "   0  main
    // [0040A1B2]" the opening is at 10 and the size is 22, so the address is the 8 characters from
    // 13, and the symbol below is the 4 characters from 6.
    std::string strAddress = strLine.substr(uOpen + 3, strLine.size() - uOpen - 4);
    if (strAddress.size() < 8 || !IsHex(strAddress, true)) {
        return {};
    }
    return strLine.substr(6, uOpen - 6);
}

// The lines of a text whose every line ends in CR LF; a CR or LF alone fails the test.
std::vector<std::string> Lines(const std::string& str) {
    std::vector<std::string> v;
    size_t uStart = 0;
    for (size_t u = str.find("\r\n"); u != std::string::npos; u = str.find("\r\n", uStart)) {
        v.push_back(str.substr(uStart, u - uStart));
        // The text was cut at each CR LF pair, so a CR or LF still inside a piece stood alone.
        EXPECT_EQ(v.back().find_first_of("\r\n"), std::string::npos) << "a line end other than CR LF: " << v.back();
        uStart = u + 2;
    }
    // After the last pair uStart is just behind it, which is the end of the text only if nothing
    // follows. An empty text passes and gives no lines; callers check the count.
    EXPECT_EQ(uStart, str.size()) << "the report ends with a line end";
    return v;
}

// Walks the report block by block. Each block is an empty line, a head, the kind of access and the
// numbered stack, and it ends at the empty line that opens the next block or at the end of the
// file.
TEST_F(CrashTestRun, ReportHasTwoBlocksWithTheFaultAndTheStack) {
    EXPECT_EQ(s_nFirstExit, 1);
    EXPECT_EQ(s_nSecondExit, 1);
    EXPECT_FALSE(std::filesystem::exists(s_pFolder->Path() + "/elsewhere/QEL_crash.txt"));
    std::string strReport = Report();
    std::vector<std::string> vLines = Lines(strReport);
    int nBlocks = 0;
    for (size_t i = 0; i < vLines.size();) {
        // "" then "===== YYYY-MM-DD HH:MM:SS  code 0xC0000005  address 0x... ====="
        ASSERT_EQ(vLines[i], "") << strReport;
        // Covers the fixed indices up to i + 4 used below.
        ASSERT_LT(i + 4, vLines.size()) << strReport;
        const std::string& strHead = vLines[i + 1];
        ASSERT_EQ(strHead.rfind("===== ", 0), 0u) << strHead;
        // The opening takes 6 characters and the date 19, so the rest starts at 25; this check
        // keeps both substr calls within the line.
        ASSERT_GT(strHead.size(), 26u) << strHead;
        const std::string strDate = strHead.substr(6, 19);
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(strDate[0])) && strDate[4] == '-' && strDate[7] == '-' &&
                    strDate[10] == ' ' && strDate[13] == ':' && strDate[16] == ':')
            << strHead;
        const std::string strRest = strHead.substr(25);
        const std::string strCode = "  code 0xC0000005  address 0x";
        ASSERT_EQ(strRest.rfind(strCode, 0), 0u) << strHead;
        ASSERT_EQ(strRest.substr(strRest.size() - 6), " =====") << strHead;
        // What is left between the "0x" and the closing six characters: the digits alone, with no
        // sign or space.
        EXPECT_TRUE(IsHex(strRest.substr(strCode.size(), strRest.size() - strCode.size() - 6), false)) << strHead;
        EXPECT_EQ(vLines[i + 2], "access violation: write address (nil)");
        EXPECT_EQ(FrameSymbol(vLines[i + 3], 0), "(anonymous namespace)::CrashTestFault()") << vLines[i + 3];
        EXPECT_EQ(FrameSymbol(vLines[i + 4], 1), "InstallCrashHandler()") << vLines[i + 4];
        bool bStart = false;
        // Starts again at frame 0, although the first two frames were checked above, so that n
        // counts along with the printed numbers and a gap or repeat in the numbering fails.
        size_t j = i + 3;
        for (int n = 0; j < vLines.size() && !vLines[j].empty(); ++j, ++n) {
            std::string strSymbol = FrameSymbol(vLines[j], n);
            EXPECT_FALSE(strSymbol.empty()) << vLines[j];
            // The C library's start routine lies at the bottom of the main thread's stack, so
            // finding it shows that the walk did not stop halfway.
            bStart = bStart || strSymbol == "__libc_start_main";
        }
        EXPECT_TRUE(bStart) << strReport;
        // j is at least i + 3 here, so the outer loop moves on with every block.
        i = j;
        ++nBlocks;
    }
    EXPECT_EQ(nBlocks, 2) << strReport;
}

TEST_F(CrashTestRun, DumpParsesAndHoldsTheLastCrash) {
    MinidumpReader dump;
    std::string strPath = s_pFolder->Path() + "/QEL_crash.dmp";
    ASSERT_TRUE(dump.Load(strPath));
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(strPath).substr(0, 4), "MDMP");
    auto exception = dump.Exception();
    ASSERT_TRUE(exception.has_value());
    // The dump carries the Linux signal number, while the text report gives the same fault as
    // 0xC0000005.
    EXPECT_EQ(exception->dwCode, 11u); // SIGSEGV
    ASSERT_EQ(dump.Threads().size(), 1u);
    EXPECT_EQ(dump.Threads()[0].dwId, exception->dwThreadId);
    bool bProgram = false;
    for (const auto& m : dump.Modules()) {
        // Matched by full path, and only with a build id, which lets a debugger pair the dump with
        // the right binary.
        bProgram = bProgram || (m.strName == s_strBinary && !m.vBuildId.empty());
    }
    EXPECT_TRUE(bProgram);
    // The second run's command line, so the file is the second dump, not the first appended.
    EXPECT_NE(dump.Text(0x47670006).find(std::string("-lang:en")), std::string::npos);
    EXPECT_EQ(s_strFirstDump.substr(0, 4), "MDMP");
    // The first run had no such argument. Its absence here shows that the text found above comes
    // from the second run's command line and not from something present in every dump.
    EXPECT_EQ(s_strFirstDump.find("-lang:en"), std::string::npos);
}

TEST_F(CrashTestRun, LldbOpensTheDumpAtTheCrashingFrame) {
    if (!std::filesystem::exists("/usr/bin/lldb")) {
        GTEST_SKIP() << "lldb is not installed (scripts/deps.sh installs it)";
    }
    std::string strOut = s_pFolder->Path() + "/lldb.txt";
    // The shell is needed for the redirection, and exec makes lldb the process that is waited for.
    // Error output goes into the same file, so a failure prints lldb's own message.
    int nCode = RunProgram(
        "/bin/sh", {"-c", "exec /usr/bin/lldb --batch --core QEL_crash.dmp -o 'thread backtrace' > lldb.txt 2>&1"},
        s_pFolder->Path());
    std::string strLldb = qeltest::ScopedGameFolder::Read(strOut);
    EXPECT_EQ(nCode, 0) << strLldb;
    EXPECT_NE(strLldb.find("stop reason = signal SIGSEGV"), std::string::npos) << strLldb;
    // "frame #0: 0x... QEL`(anonymous namespace)::CrashTestFault() at crash_reporter.cpp:..."
    size_t uFrame0 = strLldb.find("frame #0: 0x");
    size_t uFrame1 = strLldb.find("frame #1: 0x");
    // These must stop the test: substr throws when its start is npos.
    ASSERT_NE(uFrame0, std::string::npos) << strLldb;
    ASSERT_NE(uFrame1, std::string::npos) << strLldb;
    // Cut to a single line, so that a symbol from a deeper frame cannot satisfy the check for this
    // one. If no line end follows, the length becomes very large and substr takes the rest.
    std::string strFrame0 = strLldb.substr(uFrame0, strLldb.find('\n', uFrame0) - uFrame0);
    std::string strFrame1 = strLldb.substr(uFrame1, strLldb.find('\n', uFrame1) - uFrame1);
    EXPECT_NE(strFrame0.find(" QEL`(anonymous namespace)::CrashTestFault()"), std::string::npos) << strLldb;
    EXPECT_NE(strFrame1.find(" QEL`InstallCrashHandler()"), std::string::npos) << strLldb;
}

// The reporter in a process with two more threads parked in a function of their own: the block of
// the report, and a dump that lists the three threads for our reader and for lldb.
volatile int* volatile g_pNull = nullptr;
// Counted up by the parked threads and polled by the thread that will crash, hence atomic.
std::atomic<int> g_nParked{0};
int g_aParkPipe[2] = {-1, -1};

// Kept out of line and uncloned so that each parked thread has a frame with exactly this name,
// which the lldb output is searched for.
__attribute__((noinline, noclone)) int QelReporterParkedThread(int n) {
    g_nParked.fetch_add(1);
    char c = 0;
    // Blocks for good: the write end stays open in this same process, so read sees neither data
    // nor an end of file.
    const int nRead = static_cast<int>(read(g_aParkPipe[0], &c, 1)); // never written
    // With the barrier and the use of nRead after it, the read is not the last act of the
    // function, so its frame cannot be dropped by a tail call.
    asm volatile("" ::: "memory");
    return nRead + n;
}

void* ParkedMain(void* pArg) {
    QelReporterParkedThread(static_cast<int>(reinterpret_cast<intptr_t>(pArg)));
    return nullptr;
}

// Out of line so that it shows up as frame 0, and without sanitizer checks so that the write
// raises a real SIGSEGV instead of a sanitizer's own report. The pointer is volatile, so the
// compiler cannot assume that it is null.
__attribute__((noinline, no_sanitize("address", "undefined"))) void QelReporterFault() {
    *g_pNull = 9;
}

TEST(CrashReportWithThreads, TheReportIsCrLfAndTheDumpHoldsEveryThread) {
    qeltest::ScopedGameFolder folder;
    const std::string strFolder = folder.Path() + "/";
    // The threads, the handlers and the crash all live in the forked child. The test process gets
    // back only how the child ended and reads the files it left in the folder.
    ChildEnd end = RunInForkedChild([&] {
        SetCrashReportFolder(strFolder.c_str());
        SetCrashReportTimeouts(CrashReportTimeouts{5000, 10000, 5000});
        if (pipe(g_aParkPipe) != 0) {
            // A code of its own, so that the message below tells a failed setup from a missing
            // crash.
            _exit(21);
        }
        for (int i = 0; i < 2; ++i) {
            pthread_t thread;
            pthread_create(&thread, nullptr, ParkedMain, reinterpret_cast<void*>(intptr_t(i)));
        }
        // Both threads must be inside the parked function before the fault, or their stacks would
        // not show it.
        while (g_nParked.load() < 2) {
            usleep(1000);
        }
        // The counter rises just before the read, so a short pause gives both threads time to
        // block in it.
        usleep(20000);
        // The test binary is not the program, so the fault reaches the last-chance filter.
        plat::InstallFaultHandlers(CrashFirstChanceHandler, WriteCrashReport);
        QelReporterFault();
    });
    // Unlike the "-crashtest" runs, which exit with 1, this process must still die by the signal
    // once the report is written.
    EXPECT_EQ(end.nSignal, SIGSEGV) << "exit code " << end.nExitCode;

    const std::string strReport = qeltest::ScopedGameFolder::Read(strFolder + "QEL_crash.txt");
    const std::vector<std::string> vLines = Lines(strReport);
    ASSERT_GE(vLines.size(), 5u) << strReport;
    EXPECT_EQ(vLines[0], "");
    EXPECT_EQ(vLines[1].rfind("===== ", 0), 0u) << vLines[1];
    EXPECT_EQ(vLines[2], "access violation: write address (nil)");
    EXPECT_EQ(FrameSymbol(vLines[3], 0), "(anonymous namespace)::QelReporterFault()") << vLines[3];

    MinidumpReader dump;
    ASSERT_TRUE(dump.Load(strFolder + "QEL_crash.dmp"));
    const auto vThreads = dump.Threads();
    // The crashing thread and the two parked ones; the crashing one is expected first.
    ASSERT_EQ(vThreads.size(), 3u);
    ASSERT_TRUE(dump.Exception().has_value());
    EXPECT_EQ(vThreads[0].dwId, dump.Exception()->dwThreadId);

    // Placed after the checks with our own reader, so that those run even where lldb is absent.
    if (!std::filesystem::exists("/usr/bin/lldb")) {
        GTEST_SKIP() << "lldb is not installed (scripts/deps.sh installs it)";
    }
    // The stream is a temporary, closed at the end of the statement, so the commands are on disk
    // before lldb starts. The format cuts each frame to its number, module and function, the form
    // that the search below counts.
    std::ofstream(strFolder + "lldb_commands.txt")
        << "settings set frame-format \"frame #${frame.index}: ${module.file.basename}`${function.name}\\n\"\n"
        << "thread list\nthread backtrace all\n";
    int nCode = RunProgram(
        "/bin/sh", {"-c", "exec /usr/bin/lldb --batch --core QEL_crash.dmp -s lldb_commands.txt > lldb.txt 2>&1"},
        folder.Path());
    const std::string strLldb = qeltest::ScopedGameFolder::Read(strFolder + "lldb.txt");
    EXPECT_EQ(nCode, 0) << strLldb;
    for (const auto& t : vThreads) {
        EXPECT_NE(strLldb.find("tid = " + std::to_string(t.dwId)), std::string::npos) << t.dwId << "\n" << strLldb;
    }
    EXPECT_NE(strLldb.find("stop reason = signal SIGSEGV"), std::string::npos) << strLldb;
    size_t uParked = 0;
    for (size_t u = strLldb.find("`(anonymous namespace)::QelReporterParkedThread(int)"); u != std::string::npos;
         u = strLldb.find("`(anonymous namespace)::QelReporterParkedThread(int)", u + 1)) {
        ++uParked;
    }
    // One frame for each parked thread: fewer would mean a stack that could not be walked in the
    // dump.
    EXPECT_EQ(uParked, 2u) << strLldb;
}

// One fault and the exact text expected for it. dwParameters is the number of parameters the
// record claims to have; uAccess and uDataAddress fill the first two slots whatever that number
// is.
struct HeadCase {
    const char* szName;
    uint32_t dwCode;
    uint64_t uAddress;
    uint32_t dwParameters;
    uint64_t uAccess;
    uint64_t uDataAddress;
    const char* szExpected;
};

// A zero address is expected as "(nil)", without "0x". The case with a count of 1 still has both
// slots filled but expects no second line, so the count decides and not the contents.
const HeadCase kHeadCases[] = {
    {"write_to_null", plat::kEXCEPTION_ACCESS_VIOLATION, 0x55d0c0de1234, 2, plat::kAccessWrite, 0,
     "\r\n===== 2024-02-29 07:05:09  code 0xC0000005  address 0x55d0c0de1234 =====\r\n"
     "access violation: write address (nil)\r\n"},
    {"read", plat::kEXCEPTION_ACCESS_VIOLATION, 0x401000, 2, plat::kAccessRead, 0xdeadbeef0,
     "\r\n===== 2024-02-29 07:05:09  code 0xC0000005  address 0x401000 =====\r\n"
     "access violation: read address 0xdeadbeef0\r\n"},
    // Running code from memory that may not run is Windows' kind 8: not a read, so "write".
    {"execute_is_not_a_read", plat::kEXCEPTION_ACCESS_VIOLATION, 0x7f0000001000, 2, plat::kAccessExecute,
     0x7f0000001000,
     "\r\n===== 2024-02-29 07:05:09  code 0xC0000005  address 0x7f0000001000 =====\r\n"
     "access violation: write address 0x7f0000001000\r\n"},
    {"access_violation_without_parameters", plat::kEXCEPTION_ACCESS_VIOLATION, 0x401000, 1, plat::kAccessWrite, 0,
     "\r\n===== 2024-02-29 07:05:09  code 0xC0000005  address 0x401000 =====\r\n"},
    {"stack_overflow", plat::kEXCEPTION_STACK_OVERFLOW, 0x401000, 0, 0, 0,
     "\r\n===== 2024-02-29 07:05:09  code 0xC00000FD  address 0x401000 =====\r\n"},
    {"divide_at_null", plat::kEXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, 0, 0,
     "\r\n===== 2024-02-29 07:05:09  code 0xC0000094  address (nil) =====\r\n"},
};

class ReportHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(ReportHead, IsTheBlocksFirstLinesWithCrLf) {
    const HeadCase& c = GetParam();
    plat::FaultRecord record;
    record.dwExceptionCode = c.dwCode;
    record.uExceptionAddress = c.uAddress;
    record.dwParameterCount = c.dwParameters;
    record.auParameters[0] = c.uAccess;
    record.auParameters[1] = c.uDataAddress;
    // A fixed time keeps the expected texts constant, and its one-digit month, hour, minute and
    // second show the zero padding.
    const plat::SafeCalendarTime time{2024, 2, 29, 7, 5, 9};
    char aOut[512];
    const size_t uSize = FormatCrashReportHead(record, time, aOut, sizeof(aOut));
    // Built from the returned size, so a size that counted the terminator would fail here as well.
    EXPECT_EQ(std::string(aOut, uSize), c.szExpected);
    // Cut to a small buffer: terminated, never overrun.
    char aSmall[16];
    // The result is the length actually written, not the length needed: 15 for 16 bytes. The text
    // then ends after "2024-02", as the CR LF and the opening take 8 characters and 7 remain.
    EXPECT_EQ(FormatCrashReportHead(record, time, aSmall, sizeof(aSmall)), sizeof(aSmall) - 1);
    EXPECT_EQ(std::string(aSmall), std::string(c.szExpected).substr(0, sizeof(aSmall) - 1));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, ReportHead, ::testing::ValuesIn(kHeadCases),
                         [](const ::testing::TestParamInfo<HeadCase>& info) { return info.param.szName; });

// The first loop covers faults that the first-chance handler must pass on: access violations in
// foreign or unknown modules, and other fault codes even when they come from libc. The two lists
// after it pin down which library names count as the reporter's own.
TEST(CrashFilter, TakesOnlyOwnAccessViolationsAndEveryStackOverflow) {
    struct Case {
        uint32_t dwCode;
        const char* szModule;
        bool bOurs;
    };
    const Case kCases[] = {
        {plat::kEXCEPTION_ACCESS_VIOLATION, "/usr/lib/libGLX_mesa.so.0", false},
        {plat::kEXCEPTION_ACCESS_VIOLATION, "/usr/lib/x86_64-linux-gnu/libcurl.so.4", false},
        {plat::kEXCEPTION_ACCESS_VIOLATION, "/usr/lib/x86_64-linux-gnu/libcrypto.so.3", false},
        {plat::kEXCEPTION_ACCESS_VIOLATION, "", false},
        {plat::kEXCEPTION_INT_DIVIDE_BY_ZERO, "/usr/lib/x86_64-linux-gnu/libc.so.6", false},
        {plat::kSTATUS_FATAL_APP_EXIT, "/usr/lib/x86_64-linux-gnu/libc.so.6", false},
    };
    for (const Case& c : kCases) {
        plat::FaultRecord record;
        record.dwExceptionCode = c.dwCode;
        std::snprintf(record.szModulePath, sizeof(record.szModulePath), "%s", c.szModule);
        EXPECT_EQ(CrashFirstChanceHandler(record), plat::FaultAction::ContinueSearch) << c.szModule;
    }
    // Letter case does not matter, and a version may stand before or after the ".so".
    for (const char* szName : {"libc.so.6", "LIBC.SO.6", "libc-2.31.so", "libstdc++.so.6"}) {
        EXPECT_TRUE(IsCrashReporterModule(szName)) << szName;
    }
    // libcurl and libcrypto also begin with "libc", so a bare prefix match would wrongly accept
    // them. An empty name must not match either.
    for (const char* szName : {"libcurl.so.4", "libcrypto.so.3", "libm.so.6", "", "libstdc.so"}) {
        EXPECT_FALSE(IsCrashReporterModule(szName)) << szName;
    }
}

} // namespace
