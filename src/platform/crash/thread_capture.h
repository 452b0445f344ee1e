// The other threads of a crashing process, for its minidump: a helper child attaches to each of
// them with ptrace, which stops them where they are and reads their registers, and keeps them stopped
// while the faulting thread writes their stacks from its own memory. A thread cannot read another
// thread's registers itself, and a process cannot trace its own threads; its child can, once the
// process names it as its tracer (Yama's ptrace_scope 1 asks for that).
// Everything here is safe in a signal handler: system calls, static or freshly mapped memory.
#pragma once
#include <cstdint>

#include <sys/user.h>

namespace plat {

struct CapturedThread {
    int nThreadId;
    user_regs_struct regs;
    user_fpregs_struct fpregs;
};

class ThreadCapture {
public:
    static constexpr int kMaxThreads = 256;

    // Stops every thread of the process but nFaultingThread and reads their registers; waits at most
    // dwTimeoutMs for the helper. False (and no threads) when the helper cannot start or attach, as
    // when the process may not be traced; the threads it did stop count even when others failed.
    bool Begin(int nFaultingThread, uint32_t dwTimeoutMs);
    int Count() const;
    const CapturedThread& At(int n) const;
    // Lets the threads run on and reaps the helper (killed after the time Begin was given).
    void End();

    // What the helper fills in: a mapping shared with it.
    struct Shared;

private:
    Shared* m_pShared = nullptr;
    int m_nPid = -1;
    int m_nToChild = -1;
    int m_nFromChild = -1;
    uint32_t m_dwTimeoutMs = 0;
};

} // namespace plat
