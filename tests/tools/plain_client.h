// A plain game client for the test server's tests: a blocking socket on 127.0.0.1 that sends the hello
// and framed messages with chosen key indexes, and reads framed messages back unscrambled.
#pragma once
#include "core/message_framing.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace qeltest {

class PlainClient {
public:
    explicit PlainClient(const ProtocolProfile& rProfile) : m_profile(rProfile) { m_profile.Prepare(); }
    ~PlainClient() { Close(); }
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;

    bool Connect(uint16_t wPort) {
        Close();
        m_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(wPort);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_nFd >= 0 && ::connect(m_nFd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
    }
    void Close() {
        if (m_nFd >= 0) {
            ::close(m_nFd);
            m_nFd = -1;
        }
        m_vIncoming.clear();
    }
    bool SendHello(uint32_t dwHello) {
        uint8_t aby[4];
        SetMsgU32(aby, 0, dwHello);
        return SendRaw(aby, sizeof(aby));
    }
    bool SendHello() { return SendHello(m_profile.m_dwHello); }
    // Frames a plain message (its size field is set from the vector) with the key index and sends it.
    bool Send(std::vector<uint8_t> vMessage, uint8_t byKeyIndex = 7) {
        FrameMessageInPlace(m_profile, vMessage.data(), static_cast<uint16_t>(vMessage.size()), byKeyIndex);
        return SendRaw(vMessage.data(), vMessage.size());
    }
    // The next whole message, unscrambled; nothing after the time or when the server closed.
    std::optional<std::vector<uint8_t>> Receive(int nTimeoutMs = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        for (;;) {
            if (m_vIncoming.size() >= 2) {
                const size_t uSize = GetMsgSize(m_vIncoming.data());
                if (uSize >= static_cast<size_t>(kMsgHeaderSize) && m_vIncoming.size() >= uSize) {
                    std::vector<uint8_t> vMessage(m_vIncoming.begin(), m_vIncoming.begin() + uSize);
                    m_vIncoming.erase(m_vIncoming.begin(), m_vIncoming.begin() + uSize);
                    UnscrambleMessageBytes(m_profile, vMessage.data(), uSize, GetMsgKeyIndex(vMessage.data()));
                    return vMessage;
                }
            }
            const int nLeft = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count());
            if (nLeft <= 0 || !ReadSome(nLeft)) {
                return std::nullopt;
            }
        }
    }
    // True when the server closed the connection within the time (nothing more arrives).
    bool WaitForClose(int nTimeoutMs = 3000) {
        pollfd p{m_nFd, POLLIN, 0};
        if (::poll(&p, 1, nTimeoutMs) <= 0) {
            return false;
        }
        uint8_t aby[256];
        return ::recv(m_nFd, aby, sizeof(aby), 0) == 0;
    }

private:
    bool SendRaw(const uint8_t* p, size_t uSize) {
        size_t uDone = 0;
        while (uDone < uSize) {
            ssize_t n = ::send(m_nFd, p + uDone, uSize - uDone, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            uDone += static_cast<size_t>(n);
        }
        return true;
    }
    bool ReadSome(int nTimeoutMs) {
        pollfd p{m_nFd, POLLIN, 0};
        if (::poll(&p, 1, nTimeoutMs) <= 0) {
            return false;
        }
        uint8_t aby[4096];
        ssize_t n = ::recv(m_nFd, aby, sizeof(aby), 0);
        if (n <= 0) {
            return false;
        }
        m_vIncoming.insert(m_vIncoming.end(), aby, aby + n);
        return true;
    }

    ProtocolProfile m_profile;
    int m_nFd = -1;
    std::vector<uint8_t> m_vIncoming;
};

} // namespace qeltest
