// Stack walks with glibc's backtrace and symbols from the ELF files (dladdr as the fallback),
// each in a child process that reports back through a pipe.
#include "platform/crash/stack_walk.h"

#include "platform/crash/elf_image.h"
#include "platform/crash/fault.h"
#include "platform/crash/proc_maps.h"
#include "platform/crash/safe_text.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat {
namespace {

// Does the parts of a crash report that may hang or fault in forked children and gathers their
// output through a pipe. RunAndCollect forks, reads and enforces the deadline; WalkFaultStack,
// WriteFrameLines and RunInChild hand it their work as a ChildJob. Arguments reach the child in
// fork's copy of memory, while the parent sees only the pipe's bytes and the exit status. When it
// returns false, the first two build a plainer answer in the parent. Their static buffers allow
// one caller at a time.
constexpr int kMaxRawFrames = 128;
constexpr size_t kSymbolCapacity = 256; // 255 characters and the terminator

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The child inherits the process's signal handlers; with the defaults back, a fault in the child
// ends it, and the parent sees a failed job rather than a second run of a handler.
void ResetFatalSignals() {
    for (int nSignal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(nSignal, &dfl, nullptr);
    }
}

struct ChildJob {
    void (*pfnWork)(void* pArg, int nFd) = nullptr;
    void* pArg = nullptr;
};

// Forks; the child runs the job with the pipe's write end and exits 0. The parent gathers up to
// uCapacity bytes until the pipe closes and the child ends, or the time runs out.
bool RunAndCollect(const ChildJob& rJob, char* pOut, size_t uCapacity, size_t* puSize, uint32_t dwTimeoutMs) {
    *puSize = 0;
    int aPipe[2];
    if (pipe2(aPipe, O_CLOEXEC) != 0) {
        return false;
    }
    // _Fork skips the pthread_atfork handlers, which may take locks that the interrupted code
    // holds.
    pid_t nPid = _Fork();
    if (nPid < 0) {
        close(aPipe[0]);
        close(aPipe[1]);
        return false;
    }
    if (nPid == 0) {
        ResetFatalSignals();
        close(aPipe[0]);
        rJob.pfnWork(rJob.pArg, aPipe[1]);
        close(aPipe[1]);
        _exit(0);
    }
    // While the parent held this end open, read would never report the end of the pipe.
    close(aPipe[1]);
    int64_t nDeadline = MonotonicMs() + dwTimeoutMs;
    // Still true after the loop if time ran out or poll failed; the child is then killed if still
    // running, and the result is false.
    bool bOpen = true;
    while (bOpen) {
        int64_t nLeft = nDeadline - MonotonicMs();
        if (nLeft <= 0) {
            break;
        }
        pollfd pfd{aPipe[0], POLLIN, 0};
        int nReady = poll(&pfd, 1, static_cast<int>(nLeft));
        if (nReady < 0 && errno == EINTR) {
            continue;
        }
        if (nReady <= 0) {
            break;
        }
        char aChunk[4096];
        ssize_t n = read(aPipe[0], aChunk, sizeof(aChunk));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            bOpen = false;
            break;
        }
        // Bytes past uCapacity are still read and then dropped, so a talkative child does not
        // block on a full pipe.
        for (ssize_t i = 0; i < n && *puSize < uCapacity; ++i) {
            pOut[(*puSize)++] = aChunk[i];
        }
    }
    close(aPipe[0]);
    int nStatus = 0;
    for (;;) {
        // A closed pipe does not prove that the child has ended, so its exit is polled every 2 ms
        // up to the same deadline.
        pid_t nDone = waitpid(nPid, &nStatus, WNOHANG);
        if (nDone == nPid) {
            break;
        }
        if (nDone < 0 && errno != EINTR) {
            return false;
        }
        if (bOpen || MonotonicMs() >= nDeadline) {
            kill(nPid, SIGKILL);
            waitpid(nPid, &nStatus, 0);
            return false;
        }
        timespec tPause{0, 2 * 1000 * 1000};
        nanosleep(&tPause, nullptr);
    }
    return !bOpen && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

struct WalkArgs {
    uint64_t uInstruction;
};

// The child runs on a copy of the faulting thread's stack, so backtrace passes through the
// handler's frames to the fault. If the faulting address is not among the frames, nothing is
// written and the parent reports that address alone.
void WalkInChild(void* pArg, int nFd) {
    const auto* pArgs = static_cast<const WalkArgs*>(pArg);
    void* apFrames[kMaxRawFrames];
    int nFrames = backtrace(apFrames, kMaxRawFrames);
    // Our own frames and the signal trampoline come first; the walk proper starts at the fault.
    for (int i = 0; i < nFrames; ++i) {
        if (reinterpret_cast<uint64_t>(apFrames[i]) == pArgs->uInstruction) {
            for (int j = i; j < nFrames; ++j) {
                uint64_t u = reinterpret_cast<uint64_t>(apFrames[j]);
                SafeWriteAll(nFd, &u, sizeof(u));
            }
            return;
        }
    }
}

bool IsExecutableAddress(uint64_t uAddress) {
    const ProcMaps& rMaps = SharedFaultMaps();
    int n = rMaps.Find(uAddress);
    return n >= 0 && rMaps.At(n).bExecute;
}

struct LineArgs {
    const uint64_t* pFrames;
    int nCount;
    FrameLineFn pfnLine;
};

void SymboliseInChild(void* pArg, int nFd) {
    const auto* pArgs = static_cast<const LineArgs*>(pArg);
    for (int i = 0; i < pArgs->nCount; ++i) {
        char szSymbol[kSymbolCapacity];
        // Frame 0 is the faulting instruction itself; later frames are return addresses, which may
        // already lie in the next function when the call was the last instruction.
        bool bNamed = ResolveSymbolName(pArgs->pFrames[i], i > 0, szSymbol, sizeof(szSymbol));
        char aLine[kSymbolCapacity + 128];
        SafeText line(aLine, sizeof(aLine));
        pArgs->pfnLine(line, i, bNamed ? szSymbol : nullptr, nullptr, 0, pArgs->pFrames[i]);
        SafeWriteAll(nFd, line.c_str(), line.size());
    }
}

struct FunctionArgs {
    void (*pfn)(void*);
    void* pArg;
};

void RunFunctionInChild(void* pArg, int) {
    const auto* pArgs = static_cast<const FunctionArgs*>(pArg);
    pArgs->pfn(pArgs->pArg);
}

} // namespace

void PrepareStackWalk() {
    void* apFrames[4];
    backtrace(apFrames, 4);
}

int WalkFaultStack(const FaultRecord& rRecord, uint64_t* pFrames, int nMax, uint32_t dwTimeoutMs) {
    if (nMax <= 0) {
        return 0;
    }
    WalkArgs args{rRecord.uExceptionAddress};
    ChildJob job{WalkInChild, &args};
    static char s_aRaw[kMaxRawFrames * sizeof(uint64_t)];
    size_t uSize = 0;
    int nCount = 0;
    if (RunAndCollect(job, s_aRaw, sizeof(s_aRaw), &uSize, dwTimeoutMs)) {
        for (size_t uPos = 0; uPos + sizeof(uint64_t) <= uSize && nCount < nMax; uPos += sizeof(uint64_t)) {
            uint64_t u = 0;
            for (size_t k = 0; k < sizeof(u); ++k) {
                // Rebuilds the address from its lowest byte up: 10 20 40 and five zero bytes (hex)
                // give 0x402010. The unsigned char cast keeps bytes from 0x80 up from being
                // sign-extended over the higher ones.
                u |= static_cast<uint64_t>(static_cast<unsigned char>(s_aRaw[uPos + k])) << (8 * k);
            }
            pFrames[nCount++] = u;
        }
    }
    if (nCount == 0) {
        pFrames[nCount++] = rRecord.uExceptionAddress;
    }
    // A jump to a non-code address leaves the caller's return address on top of the stack.
    if (nCount == 1 && nMax > 1 && !IsExecutableAddress(rRecord.uExceptionAddress)) {
        uint64_t uReturn = 0;
        // The word on the stack is taken only if it points into executable memory; otherwise plain
        // data would be listed as a caller.
        if (SafeReadMemory(rRecord.uStackPointer, &uReturn, sizeof(uReturn)) && IsExecutableAddress(uReturn)) {
            pFrames[nCount++] = uReturn;
        }
    }
    return nCount;
}

bool WriteFrameLines(int nFd, const uint64_t* pFrames, int nCount, FrameLineFn pfnLine, uint32_t dwTimeoutMs) {
    static char s_aLines[64 * 1024];
    size_t uSize = 0;
    LineArgs args{pFrames, nCount, pfnLine};
    ChildJob job{SymboliseInChild, &args};
    if (RunAndCollect(job, s_aLines, sizeof(s_aLines), &uSize, dwTimeoutMs)) {
        // Written only once the child has succeeded, so a partial set of named lines is never
        // followed by the unnamed ones below.
        SafeWriteAll(nFd, s_aLines, uSize);
        return true;
    }
    for (int i = 0; i < nCount; ++i) {
        char aLine[128];
        SafeText line(aLine, sizeof(aLine));
        pfnLine(line, i, nullptr, nullptr, 0, pFrames[i]);
        SafeWriteAll(nFd, line.c_str(), line.size());
    }
    return false;
}

bool ResolveSymbolName(uint64_t uAddress, bool bReturnAddress, char* szOut, size_t uCapacity) {
    if (uCapacity == 0) {
        return false;
    }
    szOut[0] = '\0';
    uint64_t uLookup = bReturnAddress && uAddress > 0 ? uAddress - 1 : uAddress;
    ProcMaps& rMaps = SharedFaultMaps();
    // An address not found may belong to a module loaded since the maps were read, so they are
    // read afresh.
    if (rMaps.Count() == 0 || rMaps.Find(uLookup) < 0) {
        rMaps.Read();
    }
    char szRaw[1024] = {};
    bool bFound = false;
    int n = rMaps.Find(uLookup);
    if (n >= 0) {
        char szPath[kFaultModulePathSize];
        if (rMaps.CopyPath(n, szPath, sizeof(szPath)) > 0 && szPath[0] == '/') {
            // Turns the address into a position in the file: with a mapping at 0x7f0000001000 of
            // file offset 0x1000, address 0x7f0000002345 gives 0x1345 + 0x1000 = 0x2345.
            uint64_t uFileOffset = uLookup - rMaps.At(n).uStart + rMaps.At(n).uOffset;
            bFound = FindElfSymbolAtFileOffset(szPath, uFileOffset, szRaw, sizeof(szRaw));
        }
    }
    if (!bFound) {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(uLookup), &info) != 0 && info.dli_sname != nullptr) {
            SafeStrCopy(szRaw, sizeof(szRaw), info.dli_sname);
            bFound = szRaw[0] != '\0';
        }
    }
    if (!bFound) {
        return false;
    }
    // Stays -1 for names without the _Z prefix, which are copied as they are; __cxa_demangle also
    // accepts bare type codes and would turn a C function named "i" into "int".
    int nStatus = -1;
    char* szDemangled =
        szRaw[0] == '_' && szRaw[1] == 'Z' ? abi::__cxa_demangle(szRaw, nullptr, nullptr, &nStatus) : nullptr;
    SafeStrCopy(szOut, uCapacity, nStatus == 0 && szDemangled != nullptr ? szDemangled : szRaw);
    free(szDemangled);
    return true;
}

// With a capacity of 0 the output is discarded, and the pipe only signals that pfn has returned.
bool RunInChild(void (*pfn)(void* pArg), void* pArg, uint32_t dwTimeoutMs) {
    FunctionArgs args{pfn, pArg};
    ChildJob job{RunFunctionInChild, &args};
    char cIgnored = 0;
    size_t uSize = 0;
    return RunAndCollect(job, &cIgnored, 0, &uSize, dwTimeoutMs);
}

} // namespace plat
