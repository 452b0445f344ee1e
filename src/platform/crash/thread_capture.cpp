// The helper child that stops the other threads of a crashing process. The parent and the child
// talk through two pipes: "go" once the parent has named the child its tracer, "ready" once the
// threads are stopped and their registers are in the shared mapping, "done" when the dump is written
// (or the pipe closing, when the parent gives up). A helper that dies or hangs lets its threads go:
// the kernel detaches a dead tracer's tracees.
#include "platform/crash/thread_capture.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat {

struct ThreadCapture::Shared {
    int nCount;
    CapturedThread aThreads[kMaxThreads];
};

namespace {

constexpr char kGo = 'g';
constexpr char kReady = 'r';
constexpr char kDone = 'd';

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// One byte from the pipe; false at its end, on an error or after the time (-1: no limit).
bool ReadByte(int nFd, char* pc, int64_t nTimeoutMs) {
    const int64_t nDeadline = MonotonicMs() + nTimeoutMs;
    for (;;) {
        int nWait = -1;
        if (nTimeoutMs >= 0) {
            const int64_t nLeft = nDeadline - MonotonicMs();
            if (nLeft <= 0) {
                return false;
            }
            nWait = static_cast<int>(nLeft);
        }
        pollfd pfd{nFd, POLLIN, 0};
        const int nReady = poll(&pfd, 1, nWait);
        if (nReady < 0 && errno == EINTR) {
            continue;
        }
        if (nReady <= 0) {
            return false;
        }
        const ssize_t n = read(nFd, pc, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n == 1;
    }
}

void WriteByte(int nFd, char c) {
    while (write(nFd, &c, 1) < 0 && errno == EINTR) {
    }
}

// Decimal text of n into sz (at least 12 bytes); the length.
int FormatDecimal(int n, char* sz) {
    char aDigits[12];
    int nDigits = 0;
    unsigned u = static_cast<unsigned>(n);
    do {
        aDigits[nDigits++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    for (int i = 0; i < nDigits; ++i) {
        sz[i] = aDigits[nDigits - 1 - i];
    }
    sz[nDigits] = '\0';
    return nDigits;
}

struct Attached {
    int nThreadId;
    int nSignal; // a signal the thread was about to take when it stopped: handed back at the detach
};

// The child's side. Only system calls: it is a copy of a process that faulted in a signal handler.
void CaptureInChild(int nParent, int nFaulting, ThreadCapture::Shared* pShared, int nFromParent, int nToParent) {
    static Attached s_aAttached[ThreadCapture::kMaxThreads];
    int nAttached = 0;
    char szTask[48] = "/proc/";
    int nLength = 6 + FormatDecimal(nParent, szTask + 6);
    const char kTail[] = "/task";
    for (size_t i = 0; i < sizeof(kTail); ++i) {
        szTask[nLength + static_cast<int>(i)] = kTail[i];
    }
    const int nDir = open(szTask, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nDir >= 0) {
        alignas(8) static char s_aEntries[16 * 1024];
        for (;;) {
            const long nRead = syscall(SYS_getdents64, nDir, s_aEntries, sizeof(s_aEntries));
            if (nRead <= 0) {
                break;
            }
            for (long uAt = 0; uAt < nRead;) {
                // linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
                unsigned short uRecord = 0;
                __builtin_memcpy(&uRecord, s_aEntries + uAt + 16, sizeof(uRecord));
                const char* szName = s_aEntries + uAt + 19;
                uAt += uRecord;
                int nTid = 0;
                bool bNumber = *szName != '\0';
                for (const char* p = szName; *p != '\0'; ++p) {
                    bNumber = bNumber && *p >= '0' && *p <= '9';
                    nTid = nTid * 10 + (*p - '0');
                }
                if (!bNumber || nTid == nFaulting || nAttached >= ThreadCapture::kMaxThreads) {
                    continue;
                }
                // Seize and interrupt: the thread stops for us alone, without a stop of the whole process.
                if (ptrace(PTRACE_SEIZE, nTid, nullptr, nullptr) != 0) {
                    continue;
                }
                if (ptrace(PTRACE_INTERRUPT, nTid, nullptr, nullptr) != 0) {
                    continue; // gone meanwhile; the kernel lets a dead thread go
                }
                int nStatus = 0;
                pid_t nWaited = -1;
                do {
                    nWaited = waitpid(nTid, &nStatus, __WALL);
                } while (nWaited < 0 && errno == EINTR);
                if (nWaited != nTid || !WIFSTOPPED(nStatus)) {
                    continue;
                }
                Attached& rAttached = s_aAttached[nAttached++];
                rAttached.nThreadId = nTid;
                // A stop for a signal (not our interrupt) keeps that signal for the thread.
                rAttached.nSignal = (nStatus >> 16) == 0 && WSTOPSIG(nStatus) != SIGTRAP ? WSTOPSIG(nStatus) : 0;
                CapturedThread& rThread = pShared->aThreads[pShared->nCount];
                rThread.nThreadId = nTid;
                if (ptrace(PTRACE_GETREGS, nTid, nullptr, &rThread.regs) == 0) {
                    ptrace(PTRACE_GETFPREGS, nTid, nullptr, &rThread.fpregs);
                    ++pShared->nCount;
                }
            }
        }
        close(nDir);
    }
    WriteByte(nToParent, kReady);
    char c = 0;
    ReadByte(nFromParent, &c, -1);
    for (int i = 0; i < nAttached; ++i) {
        ptrace(PTRACE_DETACH, s_aAttached[i].nThreadId, nullptr,
               reinterpret_cast<void*>(static_cast<intptr_t>(s_aAttached[i].nSignal)));
    }
}

void ResetFatalSignals() {
    for (int nSignal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(nSignal, &dfl, nullptr);
    }
}

} // namespace

bool ThreadCapture::Begin(int nFaultingThread, uint32_t dwTimeoutMs) {
    End();
    m_dwTimeoutMs = dwTimeoutMs;
    void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return false;
    }
    m_pShared = static_cast<Shared*>(p);
    m_pShared->nCount = 0;
    int aToChild[2];
    int aFromChild[2];
    if (pipe2(aToChild, O_CLOEXEC) != 0) {
        End();
        return false;
    }
    if (pipe2(aFromChild, O_CLOEXEC) != 0) {
        close(aToChild[0]);
        close(aToChild[1]);
        End();
        return false;
    }
    const int nParent = getpid();
    const pid_t nPid = _Fork();
    if (nPid == 0) {
        ResetFatalSignals();
        close(aToChild[1]);
        close(aFromChild[0]);
        char c = 0;
        if (ReadByte(aToChild[0], &c, -1) && c == kGo) {
            CaptureInChild(nParent, nFaultingThread, m_pShared, aToChild[0], aFromChild[1]);
        }
        _exit(0);
    }
    close(aToChild[0]);
    close(aFromChild[1]);
    m_nToChild = aToChild[1];
    m_nFromChild = aFromChild[0];
    if (nPid < 0) {
        End();
        return false;
    }
    m_nPid = nPid;
    // Under Yama's ptrace_scope 1 only a process's ancestors may trace it, unless it names its tracer;
    // without Yama the call fails and the ordinary same-user rule applies.
    prctl(PR_SET_PTRACER, static_cast<unsigned long>(nPid), 0, 0, 0);
    WriteByte(m_nToChild, kGo);
    char c = 0;
    if (!ReadByte(m_nFromChild, &c, dwTimeoutMs) || c != kReady) {
        End();
        return false;
    }
    return true;
}

int ThreadCapture::Count() const {
    return m_pShared != nullptr ? m_pShared->nCount : 0;
}

const CapturedThread& ThreadCapture::At(int n) const {
    return m_pShared->aThreads[n];
}

void ThreadCapture::End() {
    if (m_nToChild >= 0) {
        WriteByte(m_nToChild, kDone);
        close(m_nToChild);
        m_nToChild = -1;
    }
    if (m_nFromChild >= 0) {
        close(m_nFromChild);
        m_nFromChild = -1;
    }
    if (m_nPid > 0) {
        const int64_t nDeadline = MonotonicMs() + m_dwTimeoutMs;
        int nStatus = 0;
        for (;;) {
            const pid_t nDone = waitpid(m_nPid, &nStatus, WNOHANG);
            if (nDone == m_nPid || (nDone < 0 && errno != EINTR)) {
                break;
            }
            if (MonotonicMs() >= nDeadline) {
                kill(m_nPid, SIGKILL);
                waitpid(m_nPid, &nStatus, 0);
                break;
            }
            timespec tPause{0, 2 * 1000 * 1000};
            nanosleep(&tPause, nullptr);
        }
        m_nPid = -1;
        prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    }
    if (m_pShared != nullptr) {
        munmap(m_pShared, sizeof(Shared));
        m_pShared = nullptr;
    }
}

} // namespace plat
