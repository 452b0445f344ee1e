// The scripted test server's thread: accept, hello, framed reading with the check byte, scripted replies.
#include "testserver/test_server.h"

#include "core/message_framing.h"
#include "core/msg_header.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>

namespace testserver {

// Builds a plain record: a zeroed header with type, id and time filled in, then the body. A null
// pBody with a size leaves that many zero bytes for the caller to fill. Framing comes later, when
// SendFramedLocked queues the record.
std::vector<uint8_t> MakeRecord(uint16_t wType, uint16_t wId, const void* pBody, size_t uBodySize, uint32_t dwTime) {
    std::vector<uint8_t> vRecord(kMsgHeaderSize + uBodySize, 0);
    SetMsgType(vRecord.data(), wType);
    SetMsgId(vRecord.data(), wId);
    SetMsgU32(vRecord.data(), 8, dwTime);
    if (uBodySize != 0 && pBody != nullptr) {
        std::memcpy(vRecord.data() + kMsgHeaderSize, pBody, uBodySize);
    }
    return vRecord;
}

TestServer::TestServer(const ProtocolProfile& rProfile) : m_profile(rProfile) {
    m_profile.Prepare();
    // Must be non-blocking: Serve reads it in a loop until a read fails, and a blocking descriptor
    // would hang the thread there.
    m_nWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TestServer::~TestServer() {
    // The thread polls m_nWakeFd, so it has to end before the descriptor is closed.
    Stop();
    if (m_nWakeFd >= 0) {
        close(m_nWakeFd);
    }
}

bool TestServer::Start(uint16_t wPort) {
    m_nListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nListenFd < 0) {
        return false;
    }
    int nOne = 1;
    setsockopt(m_nListenFd, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(wPort);
    // Only this machine can connect. With wPort 0 the kernel picks a free port, which getsockname
    // then reads back for m_wPort.
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t uLen = sizeof(sa);
    if (::bind(m_nListenFd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || ::listen(m_nListenFd, 4) != 0 ||
        ::getsockname(m_nListenFd, reinterpret_cast<sockaddr*>(&sa), &uLen) != 0) {
        close(m_nListenFd);
        m_nListenFd = -1;
        return false;
    }
    m_wPort = ntohs(sa.sin_port);
    // Cleared before the thread starts, or a start after Stop would end Serve at once. The socket
    // already listens, so a client may connect before the first poll.
    m_bStop = false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void TestServer::Stop() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Stop.
    if (!m_thread.joinable()) {
        return;
    }
    m_bStop = true;
    // Ends a running poll at once, so the join need not wait for its 200 ms limit.
    Wake();
    m_thread.join();
    if (m_nClientFd >= 0) {
        close(m_nClientFd);
        m_nClientFd = -1;
    }
    if (m_nListenFd >= 0) {
        close(m_nListenFd);
        m_nListenFd = -1;
    }
}

void TestServer::AddReply(uint16_t wTriggerType, std::vector<uint8_t> vRecord) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vRules.push_back(Rule{wTriggerType, std::move(vRecord)});
}

bool TestServer::Send(std::vector<uint8_t> vRecord) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nClientFd < 0) {
            return false;
        }
        // Only queues the record; the bytes leave when the server thread next runs FlushOutgoing.
        // True therefore does not mean delivered.
        SendFramedLocked(std::move(vRecord));
    }
    Wake();
    return true;
}

bool TestServer::SendRaw(std::vector<uint8_t> vBytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nClientFd < 0) {
            return false;
        }
        // Queued without framing, so the bytes reach the client exactly as given.
        m_dqOutgoing.push_back(std::move(vBytes));
    }
    Wake();
    return true;
}

void TestServer::CloseClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The close is left to FlushOutgoing, which works through the queue first, so replies
        // queued before this call still go out.
        m_bCloseClient = true;
    }
    Wake();
}

bool TestServer::WaitForHello(int nTimeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cvChanged.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [this] { return m_bHelloSeen; });
}

bool TestServer::WaitForMessages(size_t uCount, int nTimeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts over all connections and includes messages whose check byte failed, since TakeFrames
    // records both.
    return m_cvChanged.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                                [&] { return m_vReceived.size() >= uCount; });
}

std::vector<ReceivedMessage> TestServer::GetReceived() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vReceived;
}

void TestServer::Wake() {
    uint64_t uOne = 1;
    // An eventfd adds up its writes, so several wakes before the next poll merge into one.
    ssize_t nWritten = write(m_nWakeFd, &uOne, sizeof(uOne));
    (void)nWritten;
}

// Frames with a key index of the server's own choosing, as a server does.
void TestServer::SendFramedLocked(std::vector<uint8_t> vRecord) {
    // The length is passed on as 16 bits, hence the upper limit; records outside the range are
    // dropped. The caller must hold m_mutex, which guards the queue.
    if (vRecord.size() < static_cast<size_t>(kMsgHeaderSize) || vRecord.size() > 0xFFFF) {
        return;
    }
    m_uRandom = m_uRandom * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after a short cycle.
    uint8_t byKeyIndex = static_cast<uint8_t>(m_uRandom >> 16);
    FrameMessageInPlace(m_profile, vRecord.data(), static_cast<uint16_t>(vRecord.size()), byKeyIndex);
    m_dqOutgoing.push_back(std::move(vRecord));
}

void TestServer::SendRepliesFor(uint16_t wType) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Rules are not used up: every rule for the type fires each time, in the order added. The
    // record is passed as a copy because framing changes it in place.
    for (const Rule& rRule : m_vRules) {
        if (rRule.wTriggerType == wType) {
            SendFramedLocked(rRule.vRecord);
        }
    }
}

void TestServer::FlushOutgoing() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_dqOutgoing.empty() && m_nClientFd >= 0) {
        std::vector<uint8_t> vBytes = std::move(m_dqOutgoing.front());
        m_dqOutgoing.pop_front();
        int nFd = m_nClientFd;
        // send may block on a slow client, so the lock is released to let other threads queue
        // meanwhile. nFd stays open, as only this thread closes the client while it runs.
        lock.unlock();
        size_t uDone = 0;
        while (uDone < vBytes.size()) {
            // May take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, a client that
            // has gone would raise SIGPIPE and by default end the process.
            ssize_t nSent = ::send(nFd, vBytes.data() + uDone, vBytes.size() - uDone, MSG_NOSIGNAL);
            if (nSent <= 0) {
                break;
            }
            uDone += static_cast<size_t>(nSent);
        }
        lock.lock();
    }
    if (m_bCloseClient && m_nClientFd >= 0) {
        close(m_nClientFd);
        m_nClientFd = -1;
        m_bCloseClient = false;
    }
}

void TestServer::OnClientBytes(const uint8_t* pData, size_t uSize) {
    m_vIncoming.insert(m_vIncoming.end(), pData, pData + uSize);
    if (!m_bHelloSeen) {
        // TCP keeps no message borders, so the 4 hello bytes may arrive in pieces. Bytes after
        // them stay buffered for TakeFrames.
        if (m_vIncoming.size() < 4) {
            return;
        }
        uint32_t dwHello = GetMsgU32(m_vIncoming.data(), 0);
        m_vIncoming.erase(m_vIncoming.begin(), m_vIncoming.begin() + 4);
        m_dwHello = dwHello;
        m_bHelloOk = dwHello == m_profile.m_dwHello;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bHelloSeen = true;
        }
        m_cvChanged.notify_all();
        // Trigger type 0 stands for the hello. A wrong hello only holds back these replies; the
        // connection stays open and its frames are still read.
        if (m_bHelloOk) {
            SendRepliesFor(0);
        }
        if (m_helloHook) {
            m_helloHook(m_nConnections, dwHello, m_bHelloOk);
        }
    }
    TakeFrames();
}

void TestServer::TakeFrames() {
    size_t uPos = 0;
    while (m_vIncoming.size() - uPos >= static_cast<size_t>(kMsgHeaderSize)) {
        uint8_t* pFrame = m_vIncoming.data() + uPos;
        size_t uFrameSize = GetMsgSize(pFrame);
        // With such a size the start of the next frame is unknown, so everything buffered is
        // dropped.
        if (uFrameSize < static_cast<size_t>(kMsgHeaderSize)) {
            ++m_nFrameErrors;
            uPos = m_vIncoming.size();
            break;
        }
        // The frame is incomplete and waits for more bytes. With 50 buffered and frames of 20 and
        // 40, the first is taken, uPos is 20, and the last 30 bytes are kept.
        if (uFrameSize > m_vIncoming.size() - uPos) {
            break;
        }
        ReceivedMessage message;
        message.vBytes.assign(pFrame, pFrame + uFrameSize);
        message.nConnection = m_nConnections;
        // Works on the copy, so m_vIncoming keeps its raw bytes. A wrong check byte is counted,
        // but the message is still recorded and answered.
        uint8_t byExpected =
            UnscrambleMessageBytes(m_profile, message.vBytes.data(), uFrameSize, GetMsgKeyIndex(message.vBytes.data()));
        message.bCheckOk = byExpected == GetMsgCheck(message.vBytes.data());
        if (!message.bCheckOk) {
            ++m_nFrameErrors;
        }
        // Has to be read before the message is moved into m_vReceived.
        uint16_t wType = GetMsgType(message.vBytes.data());
        uPos += uFrameSize;
        // The hook gets its own copy: the recorded message may be read by other threads meanwhile.
        std::optional<ReceivedMessage> forHook;
        if (m_messageHook) {
            forHook = message;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_vReceived.push_back(std::move(message));
        }
        m_cvChanged.notify_all();
        SendRepliesFor(wType);
        if (forHook) {
            // Called without the lock, so the hook may call Send, which takes it. The scripted
            // replies are queued by then, so what the hook sends follows them.
            m_messageHook(*forHook);
        }
    }
    m_vIncoming.erase(m_vIncoming.begin(), m_vIncoming.begin() + static_cast<std::ptrdiff_t>(uPos));
}

// Runs on the server thread and does all socket work; other threads only queue data, set flags and
// wake it. Each pass sends what is queued, then waits for a wake, a connection or client bytes.
// Replies queued while reading go out at the start of the next pass.
void TestServer::Serve() {
    while (!m_bStop) {
        FlushOutgoing();
        pollfd aPoll[3] = {{m_nWakeFd, POLLIN, 0}, {m_nListenFd, POLLIN, 0}, {-1, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With no client this is -1, which poll ignores.
            aPoll[2].fd = m_nClientFd;
        }
        // On a timeout or an interrupted wait the loop starts over, so m_bStop and the queue are
        // looked at again at least every 200 ms.
        if (poll(aPoll, 3, 200) <= 0) {
            continue;
        }
        if ((aPoll[0].revents & POLLIN) != 0) {
            uint64_t uCount = 0;
            while (read(m_nWakeFd, &uCount, sizeof(uCount)) > 0) {
            }
        }
        if ((aPoll[1].revents & POLLIN) != 0) {
            int nFd = ::accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (nFd >= 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_nClientFd >= 0) {
                    close(m_nClientFd);
                }
                // A new connection starts a fresh stream with its own hello.
                m_nClientFd = nFd;
                ++m_nConnections;
                // Leftover input would be misread as the new hello, and old replies would reach
                // the wrong client. m_vReceived is kept; nConnection tells its messages apart.
                m_vIncoming.clear();
                m_bHelloSeen = false;
                m_dqOutgoing.clear();
            }
        }
        if (aPoll[2].fd >= 0 && (aPoll[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            uint8_t abyBuffer[4096];
            ssize_t nRead = ::recv(aPoll[2].fd, abyBuffer, sizeof(abyBuffer), 0);
            if (nRead > 0) {
                OnClientBytes(abyBuffer, static_cast<size_t>(nRead));
            } else {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_nClientFd == aPoll[2].fd) {
                    close(m_nClientFd);
                    m_nClientFd = -1;
                }
            }
        }
    }
}

} // namespace testserver
