// The single-instance lock: an exclusive lock on a file of the game folder, held while the program
// runs. The system drops it when the holder ends, however it ends, so a crash never blocks a restart.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on the file (a game path; created when missing), waiting at most dwWaitMs for
    // another holder to let it go. False when another process keeps it, or the file cannot be opened.
    bool Acquire(const char* szGamePath, uint32_t dwWaitMs);
    void Release();
    bool IsHeld() const { return m_nFd >= 0; }

private:
    int m_nFd = -1;
};

} // namespace plat
