// The signal handlers: one fault at a time, described as an exception record, offered to the
// first-chance filter, then to the handler we replaced, then to the unhandled filter.
#include "platform/crash/fault.h"

#include "platform/crash/minidump.h"
#include "platform/crash/proc_maps.h"
#include "platform/crash/safe_text.h"
#include "platform/crash/stack_walk.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace plat {
namespace {

// A fatal signal enters OnFatalSignal, which takes ownership for its thread, fills the shared
// g_record and offers it to the filters and the previous handler. InstallFaultHandlers sets up
// everything the handler relies on, namely the filters, the prepared helpers and an alternate
// stack, before it registers the handler. The record and the shared memory map belong to whichever
// thread holds g_nOwnerThread. Alternate stacks are per thread, so other threads get theirs from
// PrepareThreadForFaults.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kMainAltStackSize = 1024 * 1024;
constexpr size_t kThreadAltStackSize = 256 * 1024;

std::atomic<FaultFilter> g_pfnFirstChance{nullptr};
std::atomic<FaultFilter> g_pfnUnhandled{nullptr};
// Indexed like kSignals. An entry stays zero, which reads as the default action, until
// installation stores the action it replaced.
struct sigaction g_aPrevious[kSignalCount];
// The kernel thread id of the thread handling a fault, or 0 when none is; thread ids are never 0.
std::atomic<int> g_nOwnerThread{0};

alignas(16) char g_aMainAltStack[kMainAltStackSize];
// Kept static and reused for every fault, so a filter may use the reference it gets only during
// its call.
FaultRecord g_record;

int SignalIndex(int nSignal) {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == nSignal) {
            return i;
        }
    }
    return -1;
}

int CurrentThreadId() {
    return static_cast<int>(syscall(SYS_gettid));
}

void FillRecord(int nSignal, siginfo_t* pInfo, void* pContext) {
    FaultRecord& r = g_record;
    r = FaultRecord{};
    r.nSignal = nSignal;
    // Without signal info or context the fields stay 0, and the later steps still run with those
    // values.
    r.nSignalCode = pInfo != nullptr ? pInfo->si_code : 0;
    r.uFaultAddress = pInfo != nullptr ? reinterpret_cast<uint64_t>(pInfo->si_addr) : 0;
    r.nThreadId = CurrentThreadId();
    r.pContext = pContext;
    uint64_t uErrorCode = 0;
#if defined(__x86_64__)
    if (pContext != nullptr) {
        const auto* pUc = static_cast<const ucontext_t*>(pContext);
        r.uExceptionAddress = static_cast<uint64_t>(pUc->uc_mcontext.gregs[REG_RIP]);
        r.uStackPointer = static_cast<uint64_t>(pUc->uc_mcontext.gregs[REG_RSP]);
        uErrorCode = static_cast<uint64_t>(pUc->uc_mcontext.gregs[REG_ERR]);
    }
#endif
    // The map is read afresh for this fault, before the exception code is chosen, because telling
    // a stack overflow from a plain access violation depends on it. If the read fails, the fault
    // is reported as an access violation with an empty module path.
    ProcMaps& rMaps = SharedFaultMaps();
    bool bMaps = rMaps.Read();
    bool bOverflow = nSignal == SIGSEGV && bMaps && IsStackGuardFault(rMaps, r.uFaultAddress, r.uStackPointer);
    r.dwExceptionCode = MapSignalToExceptionCode(nSignal, r.nSignalCode, bOverflow);
    if (r.dwExceptionCode == kEXCEPTION_ACCESS_VIOLATION) {
        // Page-fault error code: bit 1 a write, bit 4 an instruction fetch.
        r.auParameters[0] = (uErrorCode & 0x10) != 0  ? kAccessExecute
                            : (uErrorCode & 0x2) != 0 ? kAccessWrite
                                                      : kAccessRead;
        r.auParameters[1] = r.uFaultAddress;
        r.dwParameterCount = 2;
    }
    if (bMaps) {
        int n = rMaps.Find(r.uExceptionAddress);
        if (n >= 0) {
            rMaps.CopyPath(n, r.szModulePath, sizeof(r.szModulePath));
        }
    }
}

// The signal is normally blocked while its handler runs, so raise leaves it pending, and the
// process dies when the handler returns and the mask is restored. The default action must be in
// place first, or the raised signal would come back to OnFatalSignal.
void EndBySignal(int nSignal) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(nSignal, &dfl, nullptr);
    raise(nSignal);
    // A fault re-raises itself when the handler returns; a sent signal is pending until then.
}

bool IsRealHandler(const struct sigaction& rAction) {
    // SA_SIGINFO tells which of the two handler fields is in use; they may share storage. An
    // ignored signal counts as having no handler, so the unhandled filter still gets its turn.
    if ((rAction.sa_flags & SA_SIGINFO) != 0) {
        return rAction.sa_sigaction != nullptr;
    }
    return rAction.sa_handler != SIG_DFL && rAction.sa_handler != SIG_IGN;
}

void OnFatalSignal(int nSignal, siginfo_t* pInfo, void* pContext) {
    int nSelf = CurrentThreadId();
    int nExpected = 0;
    while (!g_nOwnerThread.compare_exchange_strong(nExpected, nSelf)) {
        // The handler's mask blocks all five signals, but abort() unblocks SIGABRT, so an abort
        // during reporting can enter here again on the same thread. Waiting would then never end.
        if (nExpected == nSelf) {
            // A second fault inside our own handling: give up on reporting.
            EndBySignal(nSignal);
            return;
        }
        // A failed exchange stores the owner's id in nExpected. Without this reset the next round
        // would compare against that id and take ownership away from the thread still reporting.
        nExpected = 0;
        timespec tPause{0, 10 * 1000 * 1000};
        nanosleep(&tPause, nullptr);
    }
    FillRecord(nSignal, pInfo, pContext);
    FaultFilter pfnFirst = g_pfnFirstChance.load();
    FaultAction eAction = pfnFirst != nullptr ? pfnFirst(g_record) : FaultAction::ContinueSearch;
    if (eAction == FaultAction::ContinueSearch) {
        int nIndex = SignalIndex(nSignal);
        if (nIndex >= 0 && IsRealHandler(g_aPrevious[nIndex])) {
            struct sigaction previous = g_aPrevious[nIndex];
            // Ownership is given up before the call because the earlier handler may not return,
            // for instance by jumping out. From here on g_record may be refilled by another
            // thread, so only pInfo and pContext are passed on.
            g_nOwnerThread = 0;
            if ((previous.sa_flags & SA_SIGINFO) != 0) {
                previous.sa_sigaction(nSignal, pInfo, pContext);
            } else {
                previous.sa_handler(nSignal);
            }
            // No default action is forced here: the earlier handler decides. If it returns without
            // curing a real fault, the instruction faults again.
            return;
        }
        FaultFilter pfnUnhandled = g_pfnUnhandled.load();
        if (pfnUnhandled != nullptr) {
            // The answer is ignored, as the process ends either way. Ownership is kept on this
            // path, so waiting threads do not start a second report.
            pfnUnhandled(g_record);
        }
    }
    EndBySignal(nSignal);
}

bool SetAltStack(void* pStack, size_t uSize) {
    stack_t ss{};
    ss.ss_sp = pStack;
    ss.ss_size = uSize;
    ss.ss_flags = 0;
    return sigaltstack(&ss, nullptr) == 0;
}

struct ThreadAltStack {
    void* pStack = nullptr;
    ~ThreadAltStack() {
        if (pStack != nullptr) {
            stack_t ss{};
            // The kernel must stop using the stack before its memory is unmapped, or a later
            // signal on this thread would run on an unmapped address.
            ss.ss_flags = SS_DISABLE;
            sigaltstack(&ss, nullptr);
            munmap(pStack, kThreadAltStackSize);
        }
    }
};

} // namespace

uint32_t MapSignalToExceptionCode(int nSignal, int nSignalCode, bool bStackOverflow) {
    switch (nSignal) {
    case SIGSEGV:
        return bStackOverflow ? kEXCEPTION_STACK_OVERFLOW : kEXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return nSignalCode == BUS_ADRALN ? kEXCEPTION_DATATYPE_MISALIGNMENT : kEXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return nSignalCode == ILL_PRVOPC ? kEXCEPTION_PRIV_INSTRUCTION : kEXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (nSignalCode) {
        case FPE_INTDIV:
            return kEXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF:
            return kEXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV:
            return kEXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF:
            return kEXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND:
            return kEXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES:
            return kEXCEPTION_FLT_INEXACT_RESULT;
        // Also takes codes without a case of their own, including those of a SIGFPE sent by
        // another process.
        default:
            return kEXCEPTION_FLT_INVALID_OPERATION;
        }
    case SIGABRT:
        return kSTATUS_FATAL_APP_EXIT;
    default:
        return 0;
    }
}

// Returns a pointer into the record, so it lives as long as the record. "/usr/lib/libfoo.so" gives
// "libfoo.so", a path without a slash is returned whole, and an empty path gives an empty string.
const char* FaultModuleFileName(const FaultRecord& rRecord) {
    const char* szName = rRecord.szModulePath;
    for (const char* p = rRecord.szModulePath; *p != '\0'; ++p) {
        if (*p == '/') {
            szName = p + 1;
        }
    }
    return szName;
}

bool InstallFaultHandlers(FaultFilter pfnFirstChance, FaultFilter pfnUnhandled) {
    g_pfnFirstChance = pfnFirstChance;
    g_pfnUnhandled = pfnUnhandled;
    CaptureLocalTimeOffset();
    PrepareStackWalk();
    PrepareMinidump();
    // sigaltstack works on the calling thread alone, and this one buffer can serve only one
    // thread.
    bool bOk = SetAltStack(g_aMainAltStack, sizeof(g_aMainAltStack));
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        // SA_ONSTACK lets the handler run after a stack overflow, when the normal stack has no
        // room for its frame.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int nSignal : kSignals) {
            sigaddset(&action.sa_mask, nSignal);
        }
        struct sigaction previous {};
        if (sigaction(kSignals[i], &action, &previous) != 0) {
            // A failure is remembered but the remaining signals are still installed, so false can
            // mean partly installed.
            bOk = false;
            continue;
        }
        // Installing twice must not make us our own predecessor.
        if (!((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction == OnFatalSignal)) {
            g_aPrevious[i] = previous;
        }
    }
    return bOk;
}

bool PrepareThreadForFaults() {
    // One per thread, with a destructor that runs at thread exit. Called on the installing thread,
    // this replaces the larger static stack set there.
    thread_local ThreadAltStack s_stack;
    if (s_stack.pStack != nullptr) {
        return true;
    }
    void* p = mmap(nullptr, kThreadAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return false;
    }
    if (!SetAltStack(p, kThreadAltStackSize)) {
        munmap(p, kThreadAltStackSize);
        return false;
    }
    // Stored only once the kernel has accepted the stack, so the destructor never releases a
    // mapping that was already dropped above.
    s_stack.pStack = p;
    return true;
}

} // namespace plat
