// Real faults in forked children: each signal arrives as the exception code and parameters the
// report prints, the filters are asked in order, a foreign module's own handler keeps its fault,
// stack overflows are recognised on the main thread and on others.
#include "platform/crash/fault.h"
#include "platform/crash/safe_text.h"

#include "crash_child.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Where the children's filters write what they saw: "which code param0 param1 module".
char g_szResultPath[256];

// Appends one line per call, so a fault that passes through both filters leaves two lines in the
// order they ran. The text is built in a stack buffer because this runs inside a signal handler,
// where allocation and stdio are not allowed.
void WriteResult(const char* szWhich, const plat::FaultRecord& r) {
    char a[1024];
    plat::SafeText t(a, sizeof(a));
    // The parameter count stands between the address and the module name: a null write in this
    // binary gives "first C0000005 1 (nil) 2 " and then the binary's name.
    t.Str(szWhich).Char(' ').Hex(r.dwExceptionCode, 8).Char(' ').UDec(r.auParameters[0]).Char(' ');
    t.Ptr(r.auParameters[1]).Char(' ').UDec(r.dwParameterCount).Char(' ').Str(plat::FaultModuleFileName(r)).Char('\n');
    int nFd = plat::SafeOpenAppend(g_szResultPath);
    plat::SafeWriteAll(nFd, t.c_str(), t.size());
    plat::SafeClose(nFd);
}

// Exits with code 3, which the tests take as proof that the first filter ended the process and the
// signal's default action did not.
plat::FaultAction TakeFirst(const plat::FaultRecord& r) {
    WriteResult("first", r);
    plat::ExitProcessNow(3);
}
// Records the fault but leaves it undecided, so the search goes on to an earlier handler or to the
// unhandled filter.
plat::FaultAction PassFirst(const plat::FaultRecord& r) {
    WriteResult("first", r);
    return plat::FaultAction::ContinueSearch;
}
// Although it claims the fault, the table test still expects the child to die of the original
// signal afterwards.
plat::FaultAction TakeUnhandled(const plat::FaultRecord& r) {
    WriteResult("unhandled", r);
    return plat::FaultAction::ExecuteHandler;
}

// The outer volatile forces the pointer to be reloaded, so the compiler cannot prove it null and
// drop the access; the inner one keeps the access itself.
volatile int* volatile g_pNull = nullptr;
// Volatile, so that the division is carried out at run time and not folded or rejected as a
// constant.
volatile int g_nZero = 0;
volatile int g_nSink = 0;

// Not inlined, so the fault happens in a function of its own, and not instrumented, so a sanitizer
// build raises the plain signal and no sanitizer report comes first.
__attribute__((noinline, no_sanitize("address", "undefined"))) void WriteNull() {
    *g_pNull = 1;
}
__attribute__((noinline, no_sanitize("address", "undefined"))) int ReadNull() {
    return *g_pNull;
}
__attribute__((noinline, no_sanitize("address", "undefined"))) void DivideByZero() {
    g_nSink = 7 / g_nZero;
}
__attribute__((noinline)) void IllegalInstruction() {
    __builtin_trap();
}
__attribute__((noinline, no_sanitize("address", "undefined"))) void ExecuteData() {
    // Mapped without PROT_EXEC: the page is readable and writable, so only fetching an instruction
    // from it can fault.
    void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    reinterpret_cast<void (*)()>(p)();
}
__attribute__((noinline, no_sanitize("address", "undefined"))) int ReadPastFileEnd() {
    char szPath[] = "/tmp/qel_sigbus_XXXXXX";
    int nFd = mkstemp(szPath);
    // The open descriptor keeps the file alive after its name is gone; the child dies in the read
    // below and could not delete it later.
    unlink(szPath);
    // mmap accepts a length beyond the end of the file. Touching a page wholly past the end raises
    // SIGBUS, not SIGSEGV.
    auto* p = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, nFd, 0));
    return p[0]; // the file is empty: no page behind the mapping
}
volatile bool g_bKeepGoing = true;
__attribute__((noinline, no_sanitize("address", "undefined"))) int Recurse(int n) {
    // Makes each frame at least 512 bytes, so a 256 KiB stack is gone within 512 calls.
    volatile char aFrame[512];
    aFrame[0] = static_cast<char>(n);
    // The addition after the call needs the frame again, so the compiler cannot turn the recursion
    // into a loop that uses no more stack.
    return g_bKeepGoing ? Recurse(n + 1) + aFrame[0] : 0;
}
void* RecurseOnThread(void*) {
    // Must come before the recursion: a handler cannot run on an exhausted stack, and Linux keeps
    // the alternate signal stack per thread, so the main thread's does not serve here.
    plat::PrepareThreadForFaults();
    Recurse(0);
    return nullptr;
}
void OverflowOnThread() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    pthread_create(&thread, &attr, RecurseOnThread, nullptr);
    // Holds the main thread here; otherwise the child could end before the other thread has
    // overflowed.
    pthread_join(thread, nullptr);
}

// The result path is set in the parent before the fork, so the child inherits it. The file is how
// the filters' findings get back, since the child's memory is separate.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/qel_fault_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
        snprintf(g_szResultPath, sizeof(g_szResultPath), "%s/result.txt", m_strDir.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(m_strDir); }
    // Gives an empty string when no filter wrote anything, so a missing file shows up as a failed
    // comparison.
    std::string Result() {
        std::ifstream in(g_szResultPath);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The forked child runs the same executable, so the parent's own name is the module name to
    // expect.
    static std::string OwnName() {
        return std::filesystem::path(std::filesystem::read_symlink("/proc/self/exe")).filename();
    }
    std::string m_strDir;
};

struct FaultCase {
    const char* szName;
    void (*pfnFault)();
    int nSignal;
    const char* szExpected; // what the filters wrote, with %s for the test binary's name
};

// The SIGSEGV rows hold only the first filter's line, and the test derives the second. An abort is
// raised from inside the C library, hence its module name.
const FaultCase kFaultCases[] = {
    {"write-null", [] { WriteNull(); }, SIGSEGV, "first C0000005 1 (nil) 2 %s\n"},
    {"read-null", [] { ReadNull(); }, SIGSEGV, "first C0000005 0 (nil) 2 %s\n"},
    {"divide", [] { DivideByZero(); }, SIGFPE, "first C0000094 0 (nil) 0 %s\nunhandled C0000094 0 (nil) 0 %s\n"},
    {"illegal", [] { IllegalInstruction(); }, SIGILL, "first C000001D 0 (nil) 0 %s\nunhandled C000001D 0 (nil) 0 %s\n"},
    {"abort", [] { abort(); }, SIGABRT, "first 40000015 0 (nil) 0 libc.so.6\nunhandled 40000015 0 (nil) 0 libc.so.6\n"},
    {"bus", [] { ReadPastFileEnd(); }, SIGBUS, "first C0000006 0 (nil) 0 %s\nunhandled C0000006 0 (nil) 0 %s\n"},
};

TEST_F(FaultTest, SignalsBecomeExceptionRecords) {
    for (const FaultCase& c : kFaultCases) {
        // Results are appended, so lines from the previous case would otherwise precede this
        // one's.
        std::filesystem::remove(g_szResultPath);
        ChildEnd end = RunInForkedChild([&] {
            plat::InstallFaultHandlers(PassFirst, TakeUnhandled);
            c.pfnFault();
        });
        // Access violations end in the unhandled filter too; the others die of their signal.
        EXPECT_EQ(end.nSignal, c.nSignal) << c.szName;
        std::string strExpected = c.szExpected;
        // Rows with two lines hold two placeholders, so the search repeats until none is left.
        for (size_t u; (u = strExpected.find("%s")) != std::string::npos;) {
            strExpected.replace(u, 2, OwnName());
        }
        if (c.nSignal == SIGSEGV) {
            std::string strFirst = strExpected;
            // Skips the five letters of "first" and keeps the rest: "first C0000005 1 ..." also
            // becomes "unhandled C0000005 1 ...".
            strExpected += "unhandled" + strFirst.substr(5);
        }
        EXPECT_EQ(Result(), strExpected) << c.szName;
    }
}

TEST_F(FaultTest, FirstChanceEndsTheProcessItself) {
    ChildEnd end = RunInForkedChild([] {
        plat::InstallFaultHandlers(TakeFirst, TakeUnhandled);
        WriteNull();
    });
    EXPECT_TRUE(end.bExited);
    EXPECT_EQ(end.nExitCode, 3);
    EXPECT_EQ(Result(), "first C0000005 1 (nil) 2 " + OwnName() + "\n");
}

TEST_F(FaultTest, ExecutingDataIsAnExecuteAccess) {
    ChildEnd end = RunInForkedChild([] {
        plat::InstallFaultHandlers(TakeFirst, TakeUnhandled);
        ExecuteData();
    });
    EXPECT_EQ(end.nExitCode, 3);
    // The instruction is in an anonymous mapping: no module.
    std::string str = Result();
    // Parameter 8 marks an execute access. The address is wherever mmap put the page, so only its
    // "0x" is compared.
    EXPECT_EQ(str.rfind("first C0000005 8 0x", 0), 0u) << str;
    // Two parameters, then an empty module name before the line end.
    EXPECT_EQ(str.substr(str.size() - 4), " 2 \n") << str;
}

TEST_F(FaultTest, StackOverflowsOnAnyThread) {
    // Each lambda has its own type; the unary plus turns both into plain function pointers, so
    // that one list can hold them.
    for (void (*pfn)() : {+[] { Recurse(0); }, +[] { OverflowOnThread(); }}) {
        std::filesystem::remove(g_szResultPath);
        ChildEnd end = RunInForkedChild([&] {
            plat::InstallFaultHandlers(TakeFirst, TakeUnhandled);
            pfn();
        });
        EXPECT_EQ(end.nExitCode, 3);
        // Fifteen characters cover the word, the eight-digit code and both spaces; the rest
        // depends on where the stack lies.
        EXPECT_EQ(Result().substr(0, 15), "first C00000FD ") << Result();
    }
}

// A module that handles its own faults: its handler was there first and makes the page readable.
void* g_pGuarded = nullptr;
// Returning restarts the faulting read, which now succeeds. The comparison is exact because the
// read is at the first byte of the page.
void ForeignHandler(int, siginfo_t* pInfo, void*) {
    if (pInfo->si_addr == g_pGuarded) {
        mprotect(g_pGuarded, 4096, PROT_READ);
    }
}

__attribute__((noinline, no_sanitize("address", "undefined"))) int ReadGuarded() {
    return *static_cast<volatile int*>(g_pGuarded);
}

TEST_F(FaultTest, ForeignHandlersKeepTheirFaults) {
    ChildEnd end = RunInForkedChild([] {
        g_pGuarded = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        struct sigaction action {};
        action.sa_sigaction = ForeignHandler;
        action.sa_flags = SA_SIGINFO;
        // Installed before the fault handlers, which must find it already in place in order to
        // leave the fault to it.
        sigaction(SIGSEGV, &action, nullptr);
        plat::InstallFaultHandlers(PassFirst, TakeUnhandled);
        // Anonymous pages start out zeroed, so a read that was resumed correctly yields 0 and exit
        // code 0.
        _exit(ReadGuarded() == 0 ? 0 : 1);
    });
    EXPECT_TRUE(end.bExited);
    EXPECT_EQ(end.nExitCode, 0);
    // The first-chance filter saw it and passed it on; the unhandled filter never ran.
    EXPECT_EQ(Result().rfind("first C0000005 0 ", 0), 0u) << Result();
    EXPECT_EQ(Result().find("unhandled"), std::string::npos) << Result();
}

TEST(ExceptionCodes, MapTheSignals) {
    struct Case {
        int nSignal;
        int nCode;
        bool bOverflow;
        uint32_t dwExpected;
    };
    // The first two rows differ only in the overflow flag, which alone turns an access violation
    // into a stack overflow. SIGTERM is no fault and maps to 0.
    const Case kCases[] = {
        {SIGSEGV, SEGV_MAPERR, false, 0xC0000005}, {SIGSEGV, SEGV_MAPERR, true, 0xC00000FD},
        {SIGBUS, BUS_ADRERR, false, 0xC0000006},   {SIGBUS, BUS_ADRALN, false, 0x80000002},
        {SIGILL, ILL_ILLOPN, false, 0xC000001D},   {SIGILL, ILL_PRVOPC, false, 0xC0000096},
        {SIGFPE, FPE_INTDIV, false, 0xC0000094},   {SIGFPE, FPE_INTOVF, false, 0xC0000095},
        {SIGFPE, FPE_FLTDIV, false, 0xC000008E},   {SIGFPE, FPE_FLTINV, false, 0xC0000090},
        {SIGABRT, SI_TKILL, false, 0x40000015},    {SIGTERM, 0, false, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(plat::MapSignalToExceptionCode(c.nSignal, c.nCode, c.bOverflow), c.dwExpected) << c.nSignal;
    }
}

} // namespace
