// Process start with argument vectors: arguments arrive unchanged (no shell reads them), the
// working folder, exit codes, time-outs, inherited descriptors; and the command-line split rules.
#include "platform/win/process.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

// Starts real programs with StartProcess, collects them with WaitProcess, and checks the splitting
// of a command line against a table. RunShell joins start and wait for the shell scripts, which
// report through their exit code or through a file in the fixture's temporary folder that ReadAll
// reads back byte for byte. The split tests start no process.
std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/qel_process_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
    }
    void TearDown() override { std::filesystem::remove_all(m_strDir); }

    int RunShell(const std::string& strScript, std::vector<std::string> vExtra = {}, const std::string& strDir = "") {
        plat::ProcessStart start;
        start.strProgram = "/bin/sh";
        // The extra "sh" becomes $0 of the script, so vExtra starts at $1 and "$@" holds exactly
        // those arguments.
        start.vArgs = {"-c", strScript, "sh"};
        start.vArgs.insert(start.vArgs.end(), vExtra.begin(), vExtra.end());
        start.strWorkingFolder = strDir;
        start.bHidden = true;
        int nPid = plat::StartProcess(start);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns an int.
        EXPECT_GT(nPid, 0);
        int nCode = -1;
        EXPECT_TRUE(plat::WaitProcess(nPid, 10000, &nCode));
        return nCode;
    }

    std::string m_strDir;
};

TEST_F(ProcessTest, ArgumentsArriveUnchangedInTheWorkingFolder) {
    // Each entry would change if a shell read it again or if text were converted: a space, a
    // variable, a command separator, quotes, an empty argument, and two bytes that are not valid
    // UTF-8.
    std::vector<std::string> vArgs = {"a b", "$HOME", "x; rm -rf y", "'q'\"", "", "\xb2\xe2"};
    EXPECT_EQ(RunShell("pwd > out.txt; for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> out.txt; done", vArgs, m_strDir),
              0);
    std::string strExpected = std::filesystem::canonical(m_strDir).string() + "\n";
    for (const std::string& str : vArgs) {
        strExpected += "[" + str + "]\n";
    }
    EXPECT_EQ(ReadAll(m_strDir + "/out.txt"), strExpected);
}

TEST_F(ProcessTest, ExitCodesAndSignals) {
    EXPECT_EQ(RunShell("exit 7"), 7);
    // Death by a signal is reported as 128 plus its number, here 137, as shells do.
    EXPECT_EQ(RunShell("kill -9 $$"), 128 + 9);
}

TEST_F(ProcessTest, StartFailures) {
    std::string strPlain = m_strDir + "/plain.txt";
    std::ofstream(strPlain) << "not a program";
    // A missing file, a file without the execute bit and an empty name must all fail in
    // StartProcess itself, not later as a child's exit code.
    for (const std::string& str : {m_strDir + "/missing", strPlain, std::string()}) {
        plat::ProcessStart start;
        start.strProgram = str;
        EXPECT_EQ(plat::StartProcess(start), -1) << str;
    }
    plat::ProcessStart start;
    start.strProgram = "/bin/true";
    start.strWorkingFolder = m_strDir + "/no-such-folder";
    EXPECT_EQ(plat::StartProcess(start), -1);
}

TEST_F(ProcessTest, WaitTimesOut) {
    plat::ProcessStart start;
    start.strProgram = "/bin/sleep";
    start.vArgs = {"5"};
    int nPid = plat::StartProcess(start);
    ASSERT_GT(nPid, 0);
    int nCode = 0;
    EXPECT_FALSE(plat::WaitProcess(nPid, 100, &nCode));
    // The time-out leaves the child running and still to be collected, so the test kills it and
    // waits again.
    kill(nPid, SIGKILL);
    EXPECT_TRUE(plat::WaitProcess(nPid, 5000, &nCode));
    EXPECT_EQ(nCode, 128 + SIGKILL);
}

TEST_F(ProcessTest, DescriptorsAreNotInherited) {
    int nFd = open((m_strDir + "/held").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(nFd, 0);
    // dup2 clears close-on-exec on the copy, so descriptor 57 would reach the child unless
    // StartProcess keeps it out. The fixed number lets the script look for it by name.
    ASSERT_EQ(dup2(nFd, 57), 57);
    EXPECT_EQ(RunShell("test -e /proc/self/fd/57 && exit 1; exit 0"), 0);
    close(57);
    close(nFd);
}

struct SplitCase {
    const char* szLine;
    std::vector<std::string> vArgs;
};

// Backslashes are special only before a quote: a\\b stays as it is, a\"b gives a literal quote,
// and in "a\\" the pair shrinks to one backslash while the quote closes. A doubled quote inside
// quotes gives one quote, and a lone "" is an empty argument.
const SplitCase kSplitCases[] = {
    {"", {}},
    {"  \t ", {}},
    {"a b\tc", {"a", "b", "c"}},
    {"\"a b\" c", {"a b", "c"}},
    {"a\"b c\"d", {"ab cd"}},
    {"\"\"", {""}},
    {"a\\\\b", {"a\\\\b"}},
    {"a\\\"b", {"a\"b"}},
    {"\"a\\\\\" b", {"a\\", "b"}},
    {"\"a\"\"b\"", {"a\"b"}},
    {"-lang:en -noupdate", {"-lang:en", "-noupdate"}},
    {"\"unclosed arg", {"unclosed arg"}},
};

void PrintTo(const SplitCase& c, std::ostream* pOut) {
    *pOut << '[' << c.szLine << ']';
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FollowsTheWindowsRules) {
    EXPECT_EQ(plat::SplitCommandLine(GetParam().szLine), GetParam().vArgs) << GetParam().szLine;
}

INSTANTIATE_TEST_SUITE_P(Table, SplitTest, ::testing::ValuesIn(kSplitCases));

} // namespace
