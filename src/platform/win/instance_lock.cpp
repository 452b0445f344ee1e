// InstanceLock over flock(2) on a descriptor that child processes do not inherit.
#include "platform/win/instance_lock.h"

#include "platform/base/clock.h"
#include "platform/base/path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

// Holds an exclusive flock on a file for as long as the descriptor in m_nFd stays open. Acquire
// polls with a non-blocking request and succeeds at once if this object already holds the lock;
// Release unlocks, closes and may be called repeatedly.
bool InstanceLock::Acquire(const char* szGamePath, uint32_t dwWaitMs) {
    if (m_nFd >= 0) {
        return true;
    }
    if (szGamePath == nullptr || szGamePath[0] == '\0') {
        return false;
    }
    const std::string strPath = ResolvePath(szGamePath);
    int nFd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (nFd < 0) {
        return false;
    }
    InvalidatePathCache(strPath);
    const uint32_t dwStart = timeGetTime();
    for (;;) {
        if (flock(nFd, LOCK_EX | LOCK_NB) == 0) {
            m_nFd = nFd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        // Checked after an attempt, so a wait of 0 still tries once; the unsigned difference
        // survives a wrap of the clock.
        if (timeGetTime() - dwStart >= dwWaitMs) {
            break;
        }
        Sleep(20);
    }
    close(nFd);
    return false;
}

void InstanceLock::Release() {
    if (m_nFd >= 0) {
        flock(m_nFd, LOCK_UN);
        close(m_nFd);
        m_nFd = -1;
    }
}

} // namespace plat
