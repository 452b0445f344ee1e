// The scripted test server: a TCP server on 127.0.0.1 that speaks the game's framing with a protocol
// profile. It takes the hello, reads and checks framed messages, and answers with scripted byte records.
#pragma once
#include "core/protocol_profile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace testserver {

// A message as the client sent it, unscrambled.
struct ReceivedMessage {
    std::vector<uint8_t> vBytes;
    bool bCheckOk = false;
    int nConnection = 0; // 1 for the first accepted connection, 2 for the next, ...
};

// A plain record: a 12-byte header (type, id and time stamp filled; size, key index and check byte are
// written by the server) followed by the body.
std::vector<uint8_t> MakeRecord(uint16_t wType, uint16_t wId, const void* pBody = nullptr, size_t uBodySize = 0,
                                uint32_t dwTime = 0);
// The bytes of a message record struct (core/core_messages.h and the other subsystems' message headers).
template <typename T> std::vector<uint8_t> MakeRecordFrom(const T& rRecord) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= 12);
    const auto* p = reinterpret_cast<const uint8_t*>(&rRecord);
    return std::vector<uint8_t>(p, p + sizeof(T));
}

class TestServer {
public:
    explicit TestServer(const ProtocolProfile& rProfile);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 (port 0: one the system picks) and serves on a thread of its own.
    bool Start(uint16_t wPort = 0);
    void Stop();
    uint16_t GetPort() const { return m_wPort; }

    // Replies sent whenever a message of the type arrives; type 0 means right after a good hello.
    void AddReply(uint16_t wTriggerType, std::vector<uint8_t> vRecord);
    // Frames and sends a record to the connected client; false when none is connected.
    bool Send(std::vector<uint8_t> vRecord);
    // Sends raw bytes as they are (for malformed streams).
    bool SendRaw(std::vector<uint8_t> vBytes);
    // Closes the client's connection from the server side.
    void CloseClient();

    bool WaitForHello(int nTimeoutMs);
    bool WaitForMessages(size_t uCount, int nTimeoutMs);
    std::vector<ReceivedMessage> GetReceived();
    uint32_t GetHello() const { return m_dwHello; }
    bool IsHelloOk() const { return m_bHelloOk; }
    // Frames the server could not take: a size field below 12, or a wrong check byte.
    int GetFrameErrors() const { return m_nFrameErrors; }
    const ProtocolProfile& GetProfile() const { return m_profile; }

    // Called on the server's thread, with no lock held (so they may Send and CloseClient): after each
    // hello with the connection number and whether the word was right, and after each whole message
    // (after the replies of AddReply). Set them before Start.
    using HelloHook = std::function<void(int nConnection, uint32_t dwHello, bool bOk)>;
    using MessageHook = std::function<void(const ReceivedMessage& rMessage)>;
    void SetHelloHook(HelloHook hook) { m_helloHook = std::move(hook); }
    void SetMessageHook(MessageHook hook) { m_messageHook = std::move(hook); }

private:
    struct Rule {
        uint16_t wTriggerType;
        std::vector<uint8_t> vRecord;
    };

    void Serve();
    void OnClientBytes(const uint8_t* pData, size_t uSize);
    void TakeFrames();
    void SendFramedLocked(std::vector<uint8_t> vRecord);
    void SendRepliesFor(uint16_t wType);
    void FlushOutgoing();
    void Wake();

    ProtocolProfile m_profile;
    int m_nListenFd = -1;
    int m_nClientFd = -1;
    int m_nWakeFd = -1;
    uint16_t m_wPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_cvChanged;
    std::vector<Rule> m_vRules;
    std::deque<std::vector<uint8_t>> m_dqOutgoing; // bytes ready for the wire
    bool m_bCloseClient = false;
    std::vector<uint8_t> m_vIncoming;
    bool m_bHelloSeen = false;
    std::atomic<bool> m_bHelloOk{false};
    std::atomic<uint32_t> m_dwHello{0};
    std::atomic<int> m_nFrameErrors{0};
    std::vector<ReceivedMessage> m_vReceived;
    uint32_t m_uRandom = 0x1234567u;
    int m_nConnections = 0; // accepted so far
    HelloHook m_helloHook;
    MessageHook m_messageHook;
};

} // namespace testserver
