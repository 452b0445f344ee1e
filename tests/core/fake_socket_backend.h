// An in-memory socket back end for the core tests: records binds and sent bytes, serves scripted receives,
// and can fail binds or make sends and receives would-block.
#pragma once
#include "platform/net/socket.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

// Constructing the object installs it as the process-wide socket back end and destroying it puts
// the earlier one back, so nested fakes must go in reverse order of creation. A test sets the
// failure switches and queues chunks, runs the code, then reads what was recorded. Failing calls
// return the Winsock error value and leave the reason for LastError; successful calls do not clear
// it. Handles are ignored, so all sockets share one receive queue and one record of sent bytes.
class FakeSocketBackend : public plat::SocketBackend {
public:
    FakeSocketBackend() { m_pPrevious = plat::SetSocketBackend(this); }
    ~FakeSocketBackend() override { plat::SetSocketBackend(m_pPrevious == this ? nullptr : m_pPrevious); }

    // Each entry is one recv's worth of bytes; an empty deque makes recv would-block.
    void QueueReceive(std::vector<uint8_t> vChunk) { m_dqReceive.push_back(std::move(vChunk)); }

    int Startup(uint16_t) override { return 0; }
    int LastError() override { return m_nLastError; }
    plat::SOCKET Socket(int, int, int) override {
        if (m_bFailSocket) {
            m_nLastError = plat::WSAEMFILE;
            return plat::INVALID_SOCKET;
        }
        return ++m_uNextHandle;
    }
    int Bind(plat::SOCKET, const plat::SocketAddressIn& rAddress) override {
        // Recorded before the outcome is decided, so failed attempts are listed too.
        m_vBindPorts.push_back(rAddress.wPort);
        // Port 0 obeys its own switch and leaves the counter alone. Each fixed-port bind uses up
        // one failure: with m_nFailPortBinds at 2, the first two fail and the third succeeds.
        bool bFail = rAddress.wPort == 0 ? m_bFailAnyPortBind : m_nFailPortBinds-- > 0;
        if (bFail) {
            m_nLastError = plat::WSAEADDRINUSE;
            return plat::SOCKET_ERROR;
        }
        return 0;
    }
    int Connect(plat::SOCKET, const plat::SocketAddressIn& rAddress) override {
        m_connectAddress = rAddress;
        if (m_bFailConnect) {
            m_nLastError = plat::WSAECONNREFUSED;
            return plat::SOCKET_ERROR;
        }
        return 0;
    }
    int Listen(plat::SOCKET, int) override { return 0; }
    plat::SOCKET Accept(plat::SOCKET, plat::SocketAddressIn*) override { return plat::INVALID_SOCKET; }
    int GetSockName(plat::SOCKET, plat::SocketAddressIn*) override { return 0; }
    int Send(plat::SOCKET, const void* pData, int nLength, int) override {
        ++m_nSendCalls;
        if (m_nSendLimit == 0) {
            m_nLastError = plat::WSAEWOULDBLOCK;
            return plat::SOCKET_ERROR;
        }
        // A limit of 3 on a 10-byte send takes 3 bytes, leaving the caller to send the other 7.
        int nTaken = m_nSendLimit < 0 ? nLength : std::min(nLength, m_nSendLimit);
        const auto* p = static_cast<const uint8_t*>(pData);
        m_vSent.insert(m_vSent.end(), p, p + nTaken);
        return nTaken;
    }
    int Recv(plat::SOCKET, void* pBuffer, int nLength, int) override {
        // The scripted error comes before queued data, which stays in the queue until the error is
        // set back to 0.
        if (m_nRecvError != 0) {
            m_nLastError = m_nRecvError;
            return plat::SOCKET_ERROR;
        }
        if (m_dqReceive.empty()) {
            m_nLastError = plat::WSAEWOULDBLOCK;
            return plat::SOCKET_ERROR;
        }
        std::vector<uint8_t>& rChunk = m_dqReceive.front();
        // One call never joins two chunks, but a large chunk is split: 10 bytes read through a
        // 4-byte buffer arrive as 4, 4 and 2. An empty chunk returns 0, which a socket reader
        // takes as the peer having closed.
        int nTaken = std::min<int>(nLength, static_cast<int>(rChunk.size()));
        std::memcpy(pBuffer, rChunk.data(), static_cast<size_t>(nTaken));
        rChunk.erase(rChunk.begin(), rChunk.begin() + nTaken);
        if (rChunk.empty()) {
            m_dqReceive.pop_front();
        }
        return nTaken;
    }
    int Close(plat::SOCKET) override {
        ++m_nCloseCalls;
        return 0;
    }
    int AsyncSelect(plat::SOCKET, plat::HWND, uint32_t uMsg, long lEvents) override {
        m_uSelectMessage = uMsg;
        m_lSelectEvents = lEvents;
        return 0;
    }

    bool m_bFailSocket = false;
    bool m_bFailAnyPortBind = false;
    int m_nFailPortBinds = 0; // how many binds to a fixed port fail
    bool m_bFailConnect = false;
    int m_nSendLimit = -1; // bytes one send takes; -1 all, 0 would-block
    int m_nRecvError = 0;  // a WSA error every recv reports
    int m_nLastError = 0;
    int m_nSendCalls = 0;
    int m_nCloseCalls = 0;
    std::vector<uint16_t> m_vBindPorts;
    std::vector<uint8_t> m_vSent;
    plat::SocketAddressIn m_connectAddress;
    uint32_t m_uSelectMessage = 0;
    long m_lSelectEvents = 0;

private:
    plat::SocketBackend* m_pPrevious = nullptr;
    plat::SOCKET m_uNextHandle = 100;
    std::deque<std::vector<uint8_t>> m_dqReceive;
};
