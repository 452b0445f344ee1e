// A real fault in a forked child walks its stack (named, in call order) and writes a minidump that
// a reader of its own parses: the thread and its context at the fault, stack memory around the
// stack pointer, the modules with the build ids their files carry, and the Linux streams.
#include "platform/crash/fault.h"
#include "platform/crash/minidump.h"
#include "platform/crash/minidump_format.h"
#include "platform/crash/safe_text.h"
#include "platform/crash/stack_walk.h"

#include "crash_child.h"
#include "support/minidump_reader.h"

#include <elf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/syscall.h>

namespace {

// The handler receives only the fault record, so the paths reach it through these globals. They
// are filled before the fork, and the child inherits the contents.
char g_szLinesPath[256];
char g_szDumpPath[256];

// Index 0 is padded to two columns, so a line starts with three spaces, 0 and two spaces.
// WalksTheFaultingStackWithNames compares this layout literally, so both must change together.
void FormatLine(plat::SafeText& rLine, int nIndex, const char* szSymbol, const char*, unsigned long,
                uint64_t uAddress) {
    rLine.Str("  ")
        .Dec(nIndex, 2)
        .Str("  ")
        .Str(szSymbol != nullptr ? szSymbol : "?")
        .Str("  [")
        .Hex(uAddress, 8)
        .Str("]\n");
}

// Runs inside the faulting child. It never returns an action: ExitProcessNow ends the child with
// code 3, which tells the parent that the handler got through both the frame list and the dump.
plat::FaultAction WalkAndDump(const plat::FaultRecord& r) {
    uint64_t aFrames[32];
    int nCount = plat::WalkFaultStack(r, aFrames, 32, 5000);
    int nFd = plat::SafeCreateReplace(g_szLinesPath);
    plat::WriteFrameLines(nFd, aFrames, nCount, FormatLine, 5000);
    plat::SafeClose(nFd);
    plat::WriteMinidump(g_szDumpPath, r);
    plat::ExitProcessNow(3);
}

// Both the pointer and its target are volatile, so the compiler must load the null pointer and
// carry out the store. Otherwise it could treat the write as undefined behaviour and drop it.
volatile int* volatile g_pNull = nullptr;

// Sanitizer checks are off so that the store itself raises SIGSEGV instead of a sanitizer report
// coming first. Without noinline the function could merge into its caller and lose its own frame.
__attribute__((noinline, no_sanitize("address", "undefined"))) void QelTestInnermostFault(int n) {
    *g_pNull = n;
}
__attribute__((noinline)) void QelTestMiddleFrame(int n) {
    QelTestInnermostFault(n + 1);
    asm volatile("" ::: "memory"); // keeps the call from becoming a jump
}
namespace inner {
// The nested namespace gives the name check a deeper qualifier. Called with 20, it passes 40 on,
// and the innermost function tries to store 41.
__attribute__((noinline)) void QelTestOuterFrame(int n) {
    QelTestMiddleFrame(n * 2);
    asm volatile("" ::: "memory");
}
} // namespace inner

// A file that cannot be opened gives an empty string, so missing output shows up as a failed
// comparison in the tests.
std::string ReadAll(const char* szPath) {
    std::ifstream in(szPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The GNU build id from the file's section headers, independent of the writer's memory reading.
std::vector<uint8_t> FileBuildId(const std::string& strPath) {
    std::string str = ReadAll(strPath.c_str());
    std::vector<uint8_t> v;
    // A file too short for an ELF header gives an empty id. DumpParses requires a non-empty id for
    // the test program, so two empty results cannot pass as a match there.
    if (str.size() < sizeof(Elf64_Ehdr)) {
        return v;
    }
    Elf64_Ehdr h;
    memcpy(&h, str.data(), sizeof(h));
    for (int i = 0; i < h.e_shnum; ++i) {
        Elf64_Shdr s;
        memcpy(&s, str.data() + h.e_shoff + i * sizeof(Elf64_Shdr), sizeof(s));
        if (s.sh_type != SHT_NOTE) {
            continue;
        }
        // A note section can hold several notes, so this steps from one to the next while a whole
        // note header still fits.
        for (size_t u = s.sh_offset; u + sizeof(Elf64_Nhdr) <= s.sh_offset + s.sh_size;) {
            Elf64_Nhdr n;
            memcpy(&n, str.data() + u, sizeof(n));
            // Name and descriptor are each padded to a multiple of four. A 4-byte name with a
            // 20-byte id gives a step of 12 + 4 + 20 = 36, while a 5-byte field would take 8.
            size_t uName = (n.n_namesz + 3) & ~3u, uDesc = (n.n_descsz + 3) & ~3u;
            if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4) {
                const char* p = str.data() + u + sizeof(n) + uName;
                // Copies the unpadded length, so padding bytes never become part of the id.
                return std::vector<uint8_t>(p, p + n.n_descsz);
            }
            u += sizeof(n) + uName + uDesc;
        }
    }
    return v;
}

class DumpTest : public ::testing::Test {
protected:
    // One crash serves all tests of the suite. The paths must be set before the fork, and
    // RunInForkedChild waits for the child, so both files are finished when the tests read them.
    // The handlers are installed inside the child, after its signals are reset, which leaves the
    // test runner's own handlers alone.
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char szTemplate[] = "/tmp/qel_dump_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        s_strDir = szTemplate;
        snprintf(g_szLinesPath, sizeof(g_szLinesPath), "%s/frames.txt", s_strDir.c_str());
        snprintf(g_szDumpPath, sizeof(g_szDumpPath), "%s/crash.dmp", s_strDir.c_str());
        s_end = RunInForkedChild([] {
            plat::InstallFaultHandlers(WalkAndDump, nullptr);
            inner::QelTestOuterFrame(20);
        });
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_strDir); }
    static std::string s_strDir;
    static ChildEnd s_end;
};
std::string DumpTest::s_strDir;
ChildEnd DumpTest::s_end;

TEST_F(DumpTest, WalksTheFaultingStackWithNames) {
    // Code 0 would mean that the scenario returned without a fault, and -1 that a signal killed
    // the child.
    EXPECT_EQ(s_end.nExitCode, 3);
    std::string strLines = ReadAll(g_szLinesPath);
    // Names are demangled; the compiler may add a clone suffix to the outer one.
    EXPECT_EQ(strLines.find("   0  (anonymous namespace)::QelTestInnermostFault(int)  ["), 0u) << strLines;
    EXPECT_NE(strLines.find("\n   1  (anonymous namespace)::QelTestMiddleFrame(int)  ["), std::string::npos)
        << strLines;
    EXPECT_NE(strLines.find("\n   2  (anonymous namespace)::inner::QelTestOuterFrame(int)"), std::string::npos)
        << strLines;
}

TEST_F(DumpTest, DumpParses) {
    MinidumpReader dump;
    ASSERT_TRUE(dump.Load(g_szDumpPath));
    for (uint32_t dwType : {3u, 4u, 5u, 6u, 7u, 15u, 0x47670009u, 0x47670004u, 0x47670006u, 0x47670008u}) {
        EXPECT_TRUE(dump.Find(dwType).has_value()) << std::hex << dwType;
    }
    auto vThreads = dump.Threads();
    // A forked child has only the thread that called fork, whatever the test runner had running.
    ASSERT_EQ(vThreads.size(), 1u);
    auto exception = dump.Exception();
    ASSERT_TRUE(exception.has_value());
    EXPECT_EQ(exception->dwThreadId, vThreads[0].dwId);
    // The code field carries the Linux signal number, while the Windows-style exception code and
    // the kind of access travel in the parameters. The address is 0 because the store went through
    // a null pointer.
    EXPECT_EQ(exception->dwCode, static_cast<uint32_t>(SIGSEGV));
    EXPECT_EQ(exception->uAddress, 0u);
    ASSERT_EQ(exception->vParameters.size(), 3u);
    EXPECT_EQ(exception->vParameters[0], plat::kEXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(exception->vParameters[1], plat::kAccessWrite);

    // The size must match before the bytes are copied into the structure.
    ASSERT_EQ(vThreads[0].dwContextSize, sizeof(plat::md::ContextAmd64));
    plat::md::ContextAmd64 context;
    memcpy(&context, dump.At(vThreads[0].dwContextRva, sizeof(context)), sizeof(context));
    EXPECT_EQ(context.dwContextFlags & 0xFFFFFF00u, plat::md::kContextAmd64);
    uint64_t uFunction = reinterpret_cast<uint64_t>(&QelTestInnermostFault);
    // The function is tiny, so an instruction pointer within 256 bytes of its start is taken as
    // inside it.
    EXPECT_GE(context.uRip, uFunction);
    EXPECT_LT(context.uRip, uFunction + 256);
    // The stack starts just below the stack pointer and holds the return address into the caller.
    const MinidumpReader::Memory& stack = vThreads[0].stack;
    EXPECT_LE(stack.uStart, context.uRsp);
    EXPECT_GT(stack.uStart + stack.dwSize, context.uRsp + 64);
    EXPECT_NE(dump.At(stack.dwRva, stack.dwSize), nullptr);
    // The thread's stack must also appear in the general memory list with the same start, size and
    // file offset, so both entries refer to one copy of the bytes.
    bool bStackListed = false;
    for (const auto& m : dump.MemoryRanges()) {
        bStackListed = bStackListed || (m.uStart == stack.uStart && m.dwSize == stack.dwSize && m.dwRva == stack.dwRva);
    }
    EXPECT_TRUE(bStackListed);

    // The child was forked without an exec, so the parent's own executable path is also the
    // child's main module.
    std::string strSelf = std::filesystem::read_symlink("/proc/self/exe");
    bool bSelf = false;
    bool bLibc = false;
    for (const auto& m : dump.Modules()) {
        if (m.strName == strSelf) {
            bSelf = true;
            EXPECT_LE(m.uBase, context.uRip);
            EXPECT_GT(m.uBase + m.dwSize, context.uRip);
            EXPECT_EQ(m.vBuildId, FileBuildId(strSelf));
            EXPECT_FALSE(m.vBuildId.empty());
        }
        // The module name must be a real path, because the id is read again from that file and
        // compared with the one in the dump.
        if (m.strName.find("/libc.so") != std::string::npos) {
            bLibc = true;
            EXPECT_EQ(m.vBuildId, FileBuildId(m.strName));
        }
    }
    EXPECT_TRUE(bSelf);
    EXPECT_TRUE(bLibc);
    std::string strMaps = dump.Text(plat::md::kLinuxMaps);
    EXPECT_NE(strMaps.find(strSelf), std::string::npos);
    EXPECT_NE(dump.Text(plat::md::kLinuxProcStatus).find("Pid:"), std::string::npos);
}

TEST(ResolveSymbolName, NamesOwnAndLibraryFunctions) {
    char sz[256];
    // One byte past the start checks that an address inside a function finds the symbol that
    // encloses it.
    ASSERT_TRUE(plat::ResolveSymbolName(reinterpret_cast<uint64_t>(&QelTestMiddleFrame) + 1, false, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "(anonymous namespace)::QelTestMiddleFrame(int)");
    ASSERT_TRUE(plat::ResolveSymbolName(reinterpret_cast<uint64_t>(&getpid), false, sz, sizeof(sz)));
    // Only part of the name is compared, since a C library may export the same address under an
    // alias such as __getpid.
    EXPECT_NE(std::string(sz).find("getpid"), std::string::npos) << sz;
    EXPECT_FALSE(plat::ResolveSymbolName(16, false, sz, sizeof(sz)));
    // Long names are cut, never overrun.
    char szShort[8];
    ASSERT_TRUE(
        plat::ResolveSymbolName(reinterpret_cast<uint64_t>(&QelTestMiddleFrame), false, szShort, sizeof(szShort)));
    // Eight bytes hold seven characters and the terminating NUL. A cut name still counts as
    // success.
    EXPECT_STREQ(szShort, "(anonym");
}

// Only a callback that returns counts as success; a non-zero exit and an abort both fail. pause()
// waits for a signal, so the last call can end only through the time limit, and the three-second
// bound leaves slack for a busy machine.
TEST(RunInChild, ReportsSuccessFailureAndTimeOut) {
    EXPECT_TRUE(plat::RunInChild([](void*) {}, nullptr, 5000));
    EXPECT_FALSE(plat::RunInChild([](void*) { _exit(4); }, nullptr, 5000));
    EXPECT_FALSE(plat::RunInChild([](void*) { abort(); }, nullptr, 5000));
    auto tStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(plat::RunInChild([](void*) { pause(); }, nullptr, 200));
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(3));
}

} // namespace
