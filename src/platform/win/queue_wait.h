// How other platform parts (sockets, the window back end) take part in the queue's pumps and waits.
#pragma once
#include <vector>

namespace plat {

struct QueueWaitFd {
    int nFd;
    short nEvents; // poll(2) events
};

class QueueWaitSource {
public:
    virtual ~QueueWaitSource() = default;
    // Posts what became ready since the last pump; called on the main thread by every pump and wait.
    virtual void Pump() = 0;
    // Descriptors whose readiness must end a wait of the queue.
    virtual void AppendWaitFds(std::vector<QueueWaitFd>& vFds) = 0;
};

// Sources stay registered until removed; the queue never owns them.
void AddQueueWaitSource(QueueWaitSource* pSource);
void RemoveQueueWaitSource(QueueWaitSource* pSource);

} // namespace plat
