// Process start over posix_spawn: the argument vector goes to the program as it is, no shell reads it.
#include "platform/win/process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts child processes, collects their output and exit codes, and splits command lines into
// arguments. A start gathers the argument pointers, an optional pipe, the child's descriptor
// actions and its signal settings, then hands them to posix_spawn together with this process's
// environment. When a pipe was asked for, the caller reads it to the end, closes it and then calls
// WaitProcess, which also reaps the child. SplitCommandLine shares no state with the rest.
extern char** environ;

namespace plat {

namespace {
// Takes the array by reference so that each closed entry becomes -1 and cannot be closed twice.
void CloseBoth(int (&an)[2]) {
    for (int& n : an) {
        if (n >= 0) {
            close(n);
            n = -1;
        }
    }
}
} // namespace

int StartProcess(const ProcessStart& rStart) {
    if (rStart.strProgram.empty()) {
        return -1;
    }
    std::vector<char*> vArgv;
    // The pointers refer to the strings inside rStart, which must stay unchanged until the spawn
    // call returns. The program path goes in as argument 0.
    vArgv.push_back(const_cast<char*>(rStart.strProgram.c_str()));
    for (const std::string& str : rStart.vArgs) {
        vArgv.push_back(const_cast<char*>(str.c_str()));
    }
    vArgv.push_back(nullptr);

    if (rStart.pnOutputPipe != nullptr) {
        *rStart.pnOutputPipe = -1;
    }
    // The value -1 means "no pipe" in the later checks. O_CLOEXEC keeps both ends out of other
    // programs this process starts meanwhile.
    int anPipe[2] = {-1, -1};
    if (rStart.pnOutputPipe != nullptr && pipe2(anPipe, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        CloseBoth(anPipe);
        return -1;
    }
    bool bOk = true;
    if (rStart.bHidden) {
        // Actions run in the child in the order they were added. With both bHidden and a pipe,
        // descriptor 1 is first opened on /dev/null and then replaced by the pipe, so output is
        // still captured.
        bOk = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    }
    // dup2 clears close-on-exec on the copy, so only descriptor 1 of the child holds the write end.
    if (bOk && anPipe[1] >= 0) {
        bOk = posix_spawn_file_actions_adddup2(&actions, anPipe[1], 1) == 0;
    }
    // Must follow the dup2 action, since it closes the pipe's original write end in the child
    // along with the rest.
    bOk = bOk && posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    if (bOk && !rStart.strWorkingFolder.empty()) {
        bOk = posix_spawn_file_actions_addchdir_np(&actions, rStart.strWorkingFolder.c_str()) == 0;
    }
    // The child starts with default signal handling, whatever this process installed or blocked.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t setDefault;
    sigset_t setEmpty;
    sigfillset(&setDefault);
    sigemptyset(&setEmpty);
    posix_spawnattr_setsigdefault(&attr, &setDefault);
    posix_spawnattr_setsigmask(&attr, &setEmpty);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t nPid = -1;
    // EINVAL stands for an action that could not be added, so that case shares the cleanup and the
    // -1 result below.
    int nError = bOk ? posix_spawn(&nPid, rStart.strProgram.c_str(), &actions, &attr, vArgv.data(), environ) : EINVAL;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write end, otherwise a reader of the pipe would never see its end.
    if (anPipe[1] >= 0) {
        close(anPipe[1]);
    }
    if (nError != 0) {
        if (anPipe[0] >= 0) {
            close(anPipe[0]);
        }
        return -1;
    }
    if (rStart.pnOutputPipe != nullptr) {
        *rStart.pnOutputPipe = anPipe[0];
    }
    return static_cast<int>(nPid);
}

std::string ReadAllFrom(int nFd, size_t uMaximum) {
    std::string str;
    if (nFd < 0) {
        return str;
    }
    char ab[4096];
    for (;;) {
        const ssize_t n = read(nFd, ab, sizeof(ab));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        // Reading goes on after the limit is reached, so the child does not block on a full pipe.
        // With a limit of 5000 and two reads of 4096, the second one appends 904 bytes.
        const size_t uRoom = uMaximum > str.size() ? uMaximum - str.size() : 0;
        str.append(ab, size_t(n) < uRoom ? size_t(n) : uRoom);
    }
    return str;
}

bool WaitProcess(int nPid, uint32_t dwTimeoutMs, int* pnExitCode) {
    if (nPid <= 0) {
        return false;
    }
    timespec tStart{};
    clock_gettime(CLOCK_MONOTONIC, &tStart);
    for (;;) {
        int nStatus = 0;
        // Without a time limit waitpid blocks; with one it returns 0 while the child runs and the
        // loop polls about every 5 ms. A limit of 0 checks once. After a timeout the child is not
        // reaped, so a later call can still collect it.
        pid_t nDone = waitpid(nPid, &nStatus, dwTimeoutMs == UINT32_MAX ? 0 : WNOHANG);
        if (nDone == nPid) {
            if (pnExitCode != nullptr) {
                *pnExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
            }
            return true;
        }
        if (nDone < 0 && errno != EINTR) {
            return false;
        }
        timespec tNow{};
        clock_gettime(CLOCK_MONOTONIC, &tNow);
        // A negative nanosecond difference corrects the seconds: from 10.9 s to 12.1 s gives 2000
        // - 800 = 1200 ms.
        int64_t nElapsed = (tNow.tv_sec - tStart.tv_sec) * 1000 + (tNow.tv_nsec - tStart.tv_nsec) / 1000000;
        if (dwTimeoutMs != UINT32_MAX && nElapsed >= dwTimeoutMs) {
            return false;
        }
        timespec tPause{0, 5 * 1000 * 1000};
        nanosleep(&tPause, nullptr);
    }
}

std::vector<std::string> SplitCommandLine(const char* szCommandLine) {
    std::vector<std::string> vArgs;
    if (szCommandLine == nullptr) {
        return vArgs;
    }
    const char* p = szCommandLine;
    for (;;) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        std::string strArg;
        bool bQuoted = false;
        // Quotes may open and close within one argument, so "a b"c becomes the single argument a
        // bc. An unclosed quote runs to the end of the line, and an empty pair of quotes gives an
        // empty argument.
        while (*p != '\0' && (bQuoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                size_t uSlashes = 0;
                while (*p == '\\') {
                    ++uSlashes;
                    ++p;
                }
                if (*p == '"') {
                    // Three backslashes and a quote give one backslash and a literal quote. Two
                    // give one backslash and leave the quote unread, so the next turn treats it as
                    // a toggle.
                    strArg.append(uSlashes / 2, '\\');
                    if (uSlashes % 2 == 1) {
                        strArg += '"';
                        ++p;
                    }
                } else {
                    strArg.append(uSlashes, '\\');
                }
            } else if (*p == '"') {
                if (bQuoted && p[1] == '"') {
                    strArg += '"';
                    p += 2;
                } else {
                    bQuoted = !bQuoted;
                    ++p;
                }
            } else {
                strArg += *p++;
            }
        }
        vArgs.push_back(std::move(strArg));
    }
    return vArgs;
}

} // namespace plat
