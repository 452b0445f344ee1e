// Process start over posix_spawn: the argument vector goes to the program as it is, no shell reads it.
#include "platform/win/process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

int StartProcess(const ProcessStart& rStart) {
    if (rStart.strProgram.empty()) {
        return -1;
    }
    std::vector<char*> vArgv;
    vArgv.push_back(const_cast<char*>(rStart.strProgram.c_str()));
    for (const std::string& str : rStart.vArgs) {
        vArgv.push_back(const_cast<char*>(str.c_str()));
    }
    vArgv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    bool bOk = true;
    if (rStart.bHidden) {
        bOk = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    }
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
    int nError = bOk ? posix_spawn(&nPid, rStart.strProgram.c_str(), &actions, &attr, vArgv.data(), environ) : EINVAL;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return nError == 0 ? static_cast<int>(nPid) : -1;
}

bool WaitProcess(int nPid, uint32_t dwTimeoutMs, int* pnExitCode) {
    if (nPid <= 0) {
        return false;
    }
    timespec tStart{};
    clock_gettime(CLOCK_MONOTONIC, &tStart);
    for (;;) {
        int nStatus = 0;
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
        while (*p != '\0' && (bQuoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                size_t uSlashes = 0;
                while (*p == '\\') {
                    ++uSlashes;
                    ++p;
                }
                if (*p == '"') {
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
