// The SIGTERM handler only writes to an eventfd (async-signal-safe); a wait source of the queue turns it
// into WM_CLOSE on the main thread.
#include "platform/win/close_signal.h"

#include "platform/win/queue_wait.h"

#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace plat {
namespace {

int g_nSignalFd = -1;

void OnTerminate(int) {
    const uint64_t uOne = 1;
    if (g_nSignalFd >= 0) {
        ssize_t nWritten = write(g_nSignalFd, &uOne, sizeof(uOne));
        (void)nWritten;
    }
}

class CloseSignalSource final : public QueueWaitSource {
public:
    explicit CloseSignalSource(HWND hWnd) : m_hWnd(hWnd) {}
    void Pump() override {
        uint64_t uCount = 0;
        if (g_nSignalFd >= 0 && read(g_nSignalFd, &uCount, sizeof(uCount)) == sizeof(uCount) && uCount > 0) {
            m_bPending = true;
        }
        Deliver();
    }
    void SetWindow(HWND hWnd) {
        m_hWnd = hWnd;
        Deliver();
    }
    void AppendWaitFds(std::vector<QueueWaitFd>& vFds) override {
        if (g_nSignalFd >= 0) {
            vFds.push_back(QueueWaitFd{g_nSignalFd, POLLIN});
        }
    }

private:
    // A request that came before the window existed waits for it.
    void Deliver() {
        if (m_bPending && m_hWnd != nullptr) {
            m_bPending = false;
            PostMessage(m_hWnd, WM_CLOSE, 0, 0);
        }
    }
    HWND m_hWnd;
    bool m_bPending = false;
};

CloseSignalSource* g_pSource = nullptr;

} // namespace

bool InstallCloseSignal(HWND hWnd) {
    RemoveCloseSignal();
    g_nSignalFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (g_nSignalFd < 0) {
        return false;
    }
    g_pSource = new CloseSignalSource(hWnd);
    AddQueueWaitSource(g_pSource);
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0;
}

void SetCloseSignalWindow(HWND hWnd) {
    if (g_pSource != nullptr) {
        g_pSource->SetWindow(hWnd);
    }
}

void RemoveCloseSignal() {
    if (g_pSource == nullptr) {
        return;
    }
    signal(SIGTERM, SIG_DFL);
    RemoveQueueWaitSource(g_pSource);
    delete g_pSource;
    g_pSource = nullptr;
    close(g_nSignalFd);
    g_nSignalFd = -1;
}

} // namespace plat
