// The program's message queue: a locked deque woken through an eventfd, timers and wait sources.
#include "platform/win/message_queue.h"

#include "platform/base/clock.h"
#include "platform/win/queue_wait.h"
#include "platform/win/window_extra.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Merges posted messages, timer ticks and events from wait sources into one stream for the
// retrieving calls. Each retrieval first pumps, which lets sources post and turns due timers into
// WM_TIMER, then takes the first match from the deque, routes it, and offers a paint message only
// when no queued one was delivered. With nothing to return, the blocking calls sleep in poll until
// a descriptor or a deadline ends the wait, then pump again. One mutex guards the shared lists,
// and a write to the eventfd wakes the sleeper.
struct QueueTimer {
    HWND hWnd;
    uintptr_t uId;
    uint32_t uInterval;
    uint32_t uDue;
    bool bPending; // a WM_TIMER of this timer waits in the queue
};

class MessageQueue {
public:
    MessageQueue() { m_nWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
    ~MessageQueue() {
        if (m_nWakeFd >= 0) {
            close(m_nWakeFd);
        }
    }

    bool Post(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_dqMessages.push_back(MSG{hWnd, uMsg, wParam, lParam, timeGetTime()});
        }
        // The eventfd counter keeps this signal, so a post that lands between a caller's last look
        // at the queue and its poll still ends that poll at once.
        Wake();
        return true;
    }

    // Collects socket readiness and due timers; runs the sources without holding the lock, since they post.
    void Pump() {
        std::vector<QueueWaitSource*> vSources;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            vSources = m_vSources;
        }
        for (QueueWaitSource* pSource : vSources) {
            pSource->Pump();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        uint32_t uNow = timeGetTime();
        for (QueueTimer& rTimer : m_vTimers) {
            // The signed difference stays right when the millisecond clock wraps: due 0xFFFFFFF0
            // and now 0x10 differ by 32, so the timer is due. A timer has at most one tick queued
            // by this check, so a slow reader is not flooded.
            if (!rTimer.bPending && static_cast<int32_t>(uNow - rTimer.uDue) >= 0) {
                m_dqMessages.push_back(MSG{rTimer.hWnd, WM_TIMER, rTimer.uId, 0, uNow});
                rTimer.bPending = true;
                // Counted from now and not from the old due time, so missed ticks are dropped:
                // with interval 100 and due 1000, a pump at 1350 queues one tick and sets 1450.
                rTimer.uDue = uNow + rTimer.uInterval;
            }
        }
    }

    bool Take(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax, bool bRemove) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_dqMessages.begin(); it != m_dqMessages.end(); ++it) {
            if (!Matches(*it, hWnd, uMin, uMax)) {
                continue;
            }
            *pMsg = *it;
            if (bRemove) {
                // Taking the tick lets its timer fire again; a mere peek leaves it pending.
                if (it->message == WM_TIMER) {
                    for (QueueTimer& rTimer : m_vTimers) {
                        if (rTimer.hWnd == it->hwnd && rTimer.uId == it->wParam) {
                            rTimer.bPending = false;
                        }
                    }
                }
                m_dqMessages.erase(it);
            }
            return true;
        }
        return false;
    }

    bool HasMessages() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_dqMessages.empty();
    }

    // Sleeps until a post, a source's descriptor, the next timer or the time-out, whichever comes first.
    void Wait(uint32_t uTimeoutMs) {
        std::vector<QueueWaitFd> vFds;
        std::vector<QueueWaitSource*> vSources;
        uint32_t uTimeout = uTimeoutMs;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            vSources = m_vSources;
            uint32_t uNow = timeGetTime();
            for (const QueueTimer& rTimer : m_vTimers) {
                // A pending timer cannot queue another tick, and counting its deadline would make
                // the wait return at once, over and over.
                if (rTimer.bPending) {
                    continue;
                }
                int32_t nLeft = static_cast<int32_t>(rTimer.uDue - uNow);
                uTimeout = std::min<uint32_t>(uTimeout, nLeft > 0 ? static_cast<uint32_t>(nLeft) : 0);
            }
        }
        // Called without the lock, as in Pump, on a copy of the list, so a source may call back
        // into the queue.
        for (QueueWaitSource* pSource : vSources) {
            pSource->AppendWaitFds(vFds);
        }
        std::vector<pollfd> vPoll;
        vPoll.push_back(pollfd{m_nWakeFd, POLLIN, 0});
        for (const QueueWaitFd& rFd : vFds) {
            vPoll.push_back(pollfd{rFd.nFd, rFd.nEvents, 0});
        }
        // poll takes -1 for no limit. Other values are capped at the largest int; a wait cut short
        // that way is harmless, since the callers loop.
        int nTimeout = uTimeout == INFINITE ? -1 : static_cast<int>(std::min<uint32_t>(uTimeout, 0x7FFFFFFF));
        int nReady = poll(vPoll.data(), vPoll.size(), nTimeout);
        // The wake descriptor was added first, hence index 0. Reading resets its counter; left
        // unread, it would keep every later poll from sleeping.
        if (nReady > 0 && (vPoll[0].revents & POLLIN) != 0) {
            uint64_t uCount = 0;
            while (read(m_nWakeFd, &uCount, sizeof(uCount)) > 0) {
            }
        }
    }

    uintptr_t SetTimer(HWND hWnd, uintptr_t uId, uint32_t uElapse) {
        // An interval of 0 is raised to 1 ms so that the next due time always moves forward.
        uint32_t uInterval = std::max<uint32_t>(uElapse, 1);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Without a window the caller's id is ignored and a fresh one is made, the first being
            // 0x7F01; the caller needs the returned value to kill the timer.
            if (hWnd == nullptr) {
                uId = ++m_uNextTimerId;
            }
            uint32_t uDue = timeGetTime() + uInterval;
            auto it = std::find_if(m_vTimers.begin(), m_vTimers.end(),
                                   [&](const QueueTimer& r) { return r.hWnd == hWnd && r.uId == uId; });
            // Setting an existing timer again restarts its interval but leaves bPending as it is,
            // because a tick already queued stays queued.
            if (it != m_vTimers.end()) {
                it->uInterval = uInterval;
                it->uDue = uDue;
            } else {
                m_vTimers.push_back(QueueTimer{hWnd, uId, uInterval, uDue, false});
            }
        }
        // A thread asleep in poll worked out its time-out without this timer and has to compute it
        // again.
        Wake();
        return uId != 0 ? uId : 1;
    }

    bool KillTimer(HWND hWnd, uintptr_t uId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_vTimers.begin(), m_vTimers.end(),
                               [&](const QueueTimer& r) { return r.hWnd == hWnd && r.uId == uId; });
        if (it == m_vTimers.end()) {
            return false;
        }
        // Removes only the timer; a WM_TIMER already queued can still be retrieved afterwards.
        m_vTimers.erase(it);
        return true;
    }

    void KillWindowTimers(HWND hWnd) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vTimers.erase(
            std::remove_if(m_vTimers.begin(), m_vTimers.end(), [&](const QueueTimer& r) { return r.hWnd == hWnd; }),
            m_vTimers.end());
    }

    void AddSource(QueueWaitSource* pSource) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Duplicates are refused, so a source is pumped once per round and a single removal is
        // enough. The pointer is not owned.
        if (std::find(m_vSources.begin(), m_vSources.end(), pSource) == m_vSources.end()) {
            m_vSources.push_back(pSource);
        }
    }

    void RemoveSource(QueueWaitSource* pSource) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vSources.erase(std::remove(m_vSources.begin(), m_vSources.end(), pSource), m_vSources.end());
    }

    // Registered sources and the id counter survive; only messages and timers go.
    void Reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dqMessages.clear();
        m_vTimers.clear();
    }

private:
    static bool Matches(const MSG& rMsg, HWND hWnd, uint32_t uMin, uint32_t uMax) {
        if (hWnd != nullptr && rMsg.hwnd != hWnd) {
            return false;
        }
        // A range of 0 to 0 means no filter, not message 0 alone.
        if (uMin == 0 && uMax == 0) {
            return true;
        }
        return rMsg.message >= uMin && rMsg.message <= uMax;
    }

    void Wake() {
        uint64_t uOne = 1;
        if (m_nWakeFd >= 0) {
            ssize_t nWritten = write(m_nWakeFd, &uOne, sizeof(uOne));
            (void)nWritten; // a full counter already means "awake"
        }
    }

    // Guards the deque, the timers, the source list and the timer id counter. It is not recursive,
    // so sources must be run with it released.
    std::mutex m_mutex;
    std::deque<MSG> m_dqMessages;
    std::vector<QueueTimer> m_vTimers;
    std::vector<QueueWaitSource*> m_vSources;
    uintptr_t m_uNextTimerId = 0x7F00;
    int m_nWakeFd = -1;
};

// Never destroyed: wait sources and posting threads may outlive static destruction.
MessageQueue& GetQueue() {
    static MessageQueue* s_pQueue = new MessageQueue();
    return *s_pQueue;
}

} // namespace

bool PostMessage(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return GetQueue().Post(hWnd, uMsg, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
    // The exit code travels in wParam. The message queues at the back like any other, so those
    // posted earlier come first.
    GetQueue().Post(nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0);
}

namespace {

// WM_PAINT is asked for here and not found in the deque, so the message range has to be applied
// separately.
bool PaintPasses(HWND hWnd, uint32_t uMin, uint32_t uMax, MSG* pMsg, bool bRemove) {
    if (!((uMin == 0 && uMax == 0) || (WM_PAINT >= uMin && WM_PAINT <= uMax))) {
        return false;
    }
    return NextPaintMessage(pMsg, hWnd, bRemove);
}

// A message taken from the queue, routed (input goes to the window it belongs to now); then, when
// nothing is queued, a window's WM_PAINT, as the system makes it.
bool TakeRouted(MessageQueue& rQueue, MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax, bool bRemove) {
    // A removed message that routing rejects is dropped and the next match is tried. When only
    // peeking, the message is returned unrouted, since it stays queued and is routed on removal.
    while (rQueue.Take(pMsg, hWnd, uMin, uMax, bRemove)) {
        if (!bRemove || RouteRetrievedMessage(pMsg)) {
            return true;
        }
    }
    return PaintPasses(hWnd, uMin, uMax, pMsg, bRemove);
}

} // namespace

bool PeekMessage(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax, uint32_t uRemove) {
    if (pMsg == nullptr) {
        return false;
    }
    MessageQueue& rQueue = GetQueue();
    rQueue.Pump();
    return TakeRouted(rQueue, pMsg, hWnd, uMin, uMax, (uRemove & PM_REMOVE) != 0);
}

int GetMessage(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax) {
    if (pMsg == nullptr) {
        return -1;
    }
    MessageQueue& rQueue = GetQueue();
    for (;;) {
        rQueue.Pump();
        if (TakeRouted(rQueue, pMsg, hWnd, uMin, uMax, true)) {
            // Zero ends the usual message loop; the message itself is still filled in, so the exit
            // code can be read from wParam.
            return pMsg->message == WM_QUIT ? 0 : 1;
        }
        rQueue.Wait(INFINITE);
    }
}

uintptr_t SetTimer(HWND hWnd, uintptr_t uId, uint32_t uElapse) {
    return GetQueue().SetTimer(hWnd, uId, uElapse);
}

bool KillTimer(HWND hWnd, uintptr_t uId) {
    return GetQueue().KillTimer(hWnd, uId);
}

void KillWindowTimers(HWND hWnd) {
    GetQueue().KillWindowTimers(hWnd);
}

uint32_t MsgWaitForMultipleObjects(uint32_t nCount, const void* pHandles, bool bWaitAll, uint32_t dwMilliseconds,
                                   uint32_t dwWakeMask) {
    (void)pHandles;
    (void)bWaitAll;
    (void)dwWakeMask;
    // Only waiting for messages alone is served; any handle count other than 0 fails at once.
    if (nCount != 0) {
        return WAIT_FAILED;
    }
    MessageQueue& rQueue = GetQueue();
    uint32_t uStart = timeGetTime();
    for (;;) {
        rQueue.Pump();
        MSG paint{};
        // Any queued message counts, whatever the wake mask says. The paint check does not remove,
        // so the later retrieval still gets that message.
        if (rQueue.HasMessages() || NextPaintMessage(&paint, nullptr, false)) {
            return WAIT_OBJECT_0;
        }
        // Tested after the pump and the look at the queue, so a time-out of 0 still reports
        // messages that are ready.
        uint32_t uElapsed = timeGetTime() - uStart;
        if (dwMilliseconds != INFINITE && uElapsed >= dwMilliseconds) {
            return WAIT_TIMEOUT;
        }
        // Wait may end early without a message, so each round sleeps only for the rest: 100 ms
        // asked and 30 gone leaves 70. The check above rules out an underflow.
        rQueue.Wait(dwMilliseconds == INFINITE ? INFINITE : dwMilliseconds - uElapsed);
    }
}

void ResetMessageQueue() {
    GetQueue().Reset();
}

void AddQueueWaitSource(QueueWaitSource* pSource) {
    GetQueue().AddSource(pSource);
}

void RemoveQueueWaitSource(QueueWaitSource* pSource) {
    GetQueue().RemoveSource(pSource);
}

} // namespace plat
