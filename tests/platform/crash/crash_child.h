// Runs a scenario in a forked child with the fatal signals at their defaults (no test-runner or
// sanitizer handlers), so the crash handlers under test are the only ones.
#pragma once
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

struct ChildEnd {
    bool bExited = false;
    int nExitCode = -1;
    int nSignal = 0;
};

template <typename F> ChildEnd RunInForkedChild(F fn) {
    fflush(nullptr);
    pid_t nPid = fork();
    if (nPid == 0) {
        for (int nSignal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            signal(nSignal, SIG_DFL);
        }
        fn();
        _exit(0);
    }
    ChildEnd end;
    int nStatus = 0;
    if (nPid > 0 && waitpid(nPid, &nStatus, 0) == nPid) {
        end.bExited = WIFEXITED(nStatus);
        end.nExitCode = end.bExited ? WEXITSTATUS(nStatus) : -1;
        end.nSignal = WIFSIGNALED(nStatus) ? WTERMSIG(nStatus) : 0;
    }
    return end;
}
