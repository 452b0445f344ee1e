// A fault in a process with two more threads parked in a function of their own: the minidump lists
// all three threads, the faulting one first, each with its own context and the stack its stack
// pointer is in; our reader and lldb both see them. As root, as an ordinary user (whose helper may
// only trace the process because it is its own user's and dumpable), and for a process that may not
// be traced at all, whose dump still holds the faulting thread.
#include "platform/crash/fault.h"
#include "platform/crash/minidump.h"
#include "platform/crash/minidump_format.h"
#include "platform/crash/safe_text.h"
#include "platform/crash/stack_walk.h"

#include "crash_child.h"
#include "support/minidump_reader.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <vector>

namespace {

constexpr int kExtraThreads = 2;
constexpr uid_t kNobody = 65534;

char g_szDumpPath[256];
char g_szIdsPath[256];
std::atomic<int> g_nParked{0};
int g_aParkPipe[2] = {-1, -1};
volatile int* volatile g_pNull = nullptr;

plat::FaultAction DumpAndExit(const plat::FaultRecord& r) {
    plat::WriteMinidump(g_szDumpPath, r, 5000);
    plat::ExitProcessNow(3);
}

// Writes "tid\n" for the calling thread to the ids file.
void NoteThreadId() {
    char a[32];
    plat::SafeText t(a, sizeof(a));
    t.Dec(static_cast<int>(syscall(SYS_gettid))).Char('\n');
    int nFd = plat::SafeOpenAppend(g_szIdsPath);
    plat::SafeWriteAll(nFd, t.c_str(), t.size());
    plat::SafeClose(nFd);
}

__attribute__((noinline, noclone)) int QelTestParkedThread(int n) {
    NoteThreadId();
    g_nParked.fetch_add(1);
    char c = 0;
    // Never written: the thread waits here until the process ends.
    int nRead = static_cast<int>(read(g_aParkPipe[0], &c, 1));
    asm volatile("" ::: "memory");
    return nRead + n;
}

void* ParkedThreadMain(void* pArg) {
    QelTestParkedThread(static_cast<int>(reinterpret_cast<intptr_t>(pArg)));
    return nullptr;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void QelTestFaultWithThreads() {
    *g_pNull = 5;
}

enum class Who { Root, OrdinaryUser, UntraceableUser };

struct ThreadsCase {
    const char* szName;
    Who eWho;
    size_t uThreadsInDump;
};

const ThreadsCase kThreadsCases[] = {
    {"root", Who::Root, 1 + kExtraThreads},
    {"ordinary_user", Who::OrdinaryUser, 1 + kExtraThreads},
    {"process_that_may_not_be_traced", Who::UntraceableUser, 1},
};

std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DumpThreads : public ::testing::TestWithParam<ThreadsCase> {
protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/qel_threads_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
        // The child may run as another user: it writes here all the same.
        chmod(szTemplate, 0777);
        snprintf(g_szDumpPath, sizeof(g_szDumpPath), "%s/threads.dmp", szTemplate);
        snprintf(g_szIdsPath, sizeof(g_szIdsPath), "%s/ids.txt", szTemplate);
    }
    void TearDown() override { std::filesystem::remove_all(m_strDir); }

    // Runs the scenario; the thread ids, the faulting one first.
    std::vector<uint32_t> RunScenario(Who eWho) {
        m_end = RunInForkedChild([eWho] {
            if (eWho != Who::Root) {
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                    _exit(20);
                }
                // Changing the user makes a process undumpable; an ordinary program started by its user
                // is dumpable, and only then may another process of that user trace it.
                prctl(PR_SET_DUMPABLE, eWho == Who::OrdinaryUser ? 1 : 0, 0, 0, 0);
            }
            NoteThreadId();
            if (pipe(g_aParkPipe) != 0) {
                _exit(21);
            }
            plat::InstallFaultHandlers(DumpAndExit, nullptr);
            for (int i = 0; i < kExtraThreads; ++i) {
                pthread_t thread;
                pthread_create(&thread, nullptr, ParkedThreadMain, reinterpret_cast<void*>(intptr_t(i)));
            }
            while (g_nParked.load() < kExtraThreads) {
                usleep(1000);
            }
            usleep(20000); // into their read
            QelTestFaultWithThreads();
        });
        std::vector<uint32_t> v;
        std::istringstream ids(ReadAll(g_szIdsPath));
        for (uint32_t u = 0; ids >> u;) {
            v.push_back(u);
        }
        return v;
    }

    std::string m_strDir;
    ChildEnd m_end;
};

TEST_P(DumpThreads, ListsEveryThreadWithItsContextAndStack) {
    if (getuid() != 0) {
        GTEST_SKIP() << "changing to another user needs root, as CI runs";
    }
    const ThreadsCase& c = GetParam();
    const std::vector<uint32_t> vIds = RunScenario(c.eWho);
    ASSERT_EQ(m_end.nExitCode, 3) << "the child ended by signal " << m_end.nSignal;
    ASSERT_EQ(vIds.size(), size_t(1 + kExtraThreads));

    MinidumpReader dump;
    ASSERT_TRUE(dump.Load(g_szDumpPath));
    const std::vector<MinidumpReader::Thread> vThreads = dump.Threads();
    ASSERT_EQ(vThreads.size(), c.uThreadsInDump);
    auto exception = dump.Exception();
    ASSERT_TRUE(exception.has_value());
    EXPECT_EQ(vThreads[0].dwId, vIds[0]) << "the faulting thread comes first";
    EXPECT_EQ(exception->dwThreadId, vIds[0]);
    std::set<uint32_t> setInDump;
    for (const auto& t : vThreads) {
        setInDump.insert(t.dwId);
    }
    EXPECT_EQ(setInDump.size(), vThreads.size()) << "no thread twice";
    for (const auto& t : vThreads) {
        EXPECT_NE(std::find(vIds.begin(), vIds.end(), t.dwId), vIds.end()) << t.dwId;
    }

    const std::vector<MinidumpReader::Memory> vRanges = dump.MemoryRanges();
    for (size_t i = 0; i < vThreads.size(); ++i) {
        const MinidumpReader::Thread& t = vThreads[i];
        ASSERT_EQ(t.dwContextSize, sizeof(plat::md::ContextAmd64)) << t.dwId;
        plat::md::ContextAmd64 context;
        memcpy(&context, dump.At(t.dwContextRva, sizeof(context)), sizeof(context));
        EXPECT_EQ(context.dwContextFlags & 0xFFFFFF00u, plat::md::kContextAmd64) << t.dwId;
        EXPECT_NE(context.uRip, 0u) << t.dwId;
        EXPECT_LE(t.stack.uStart, context.uRsp) << t.dwId;
        EXPECT_GT(t.stack.uStart + t.stack.dwSize, context.uRsp) << t.dwId;
        const uint8_t* pStack = dump.At(t.stack.dwRva, t.stack.dwSize);
        ASSERT_NE(pStack, nullptr) << t.dwId;
        bool bListed = false;
        for (const auto& m : vRanges) {
            bListed = bListed || (m.uStart == t.stack.uStart && m.dwSize == t.stack.dwSize && m.dwRva == t.stack.dwRva);
        }
        EXPECT_TRUE(bListed) << t.dwId;
        if (i == 0) {
            continue;
        }
        // The parked threads' own stacks: a return address into the function they wait in.
        bool bReturnIntoParked = false;
        for (uint32_t u = 0; u + 8 <= t.stack.dwSize && !bReturnIntoParked; u += 8) {
            uint64_t uWord = 0;
            memcpy(&uWord, pStack + u, 8);
            char szName[256];
            bReturnIntoParked = plat::ResolveSymbolName(uWord, true, szName, sizeof(szName)) &&
                                std::string(szName).rfind("(anonymous namespace)::QelTestParkedThread(int)", 0) == 0;
        }
        EXPECT_TRUE(bReturnIntoParked) << "thread " << t.dwId;
    }

    if (!std::filesystem::exists("/usr/bin/lldb")) {
        GTEST_SKIP() << "lldb is not installed (scripts/deps.sh installs it)";
    }
    // Frames by their function names alone (with arguments, lldb names functions of an anonymous
    // namespace oddly).
    std::ofstream(m_strDir + "/lldb_commands.txt")
        << "settings set frame-format \"frame #${frame.index}: ${module.file.basename}`${function.name}\\n\"\n"
        << "thread list\nthread backtrace all\n";
    const std::string strCommand = "/usr/bin/lldb --batch --core " + std::string(g_szDumpPath) + " -s " + m_strDir +
                                   "/lldb_commands.txt > " + m_strDir + "/lldb.txt 2>&1";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);
    const std::string strLldb = ReadAll(m_strDir + "/lldb.txt");
    for (size_t i = 0; i < vThreads.size(); ++i) {
        EXPECT_NE(strLldb.find("tid = " + std::to_string(vThreads[i].dwId)), std::string::npos)
            << "thread " << vThreads[i].dwId << ":\n"
            << strLldb;
    }
    EXPECT_NE(strLldb.find("QelTestFaultWithThreads"), std::string::npos) << strLldb;
    size_t uParked = 0;
    for (size_t u = strLldb.find("QelTestParkedThread"); u != std::string::npos;
         u = strLldb.find("QelTestParkedThread", u + 1)) {
        ++uParked;
    }
    EXPECT_GE(uParked, c.uThreadsInDump - 1) << strLldb;
}

INSTANTIATE_TEST_SUITE_P(Users, DumpThreads, ::testing::ValuesIn(kThreadsCases),
                         [](const ::testing::TestParamInfo<ThreadsCase>& info) { return info.param.szName; });

} // namespace
