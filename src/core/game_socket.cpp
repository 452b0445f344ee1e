// GameSocket: connect with bind fallback and hello, scrambling into the send queue, flushing, receiving
// and reading whole messages; MeasureConnectTime.
#include "core/game_socket.h"

#include "core/game_clock.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "platform/win/message_box.h"
#include "rules/client_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Carries framed messages over one TCP connection, with a linear buffer for each direction.
// Outgoing messages get their header, are scrambled into the send queue and flushed as far as the
// socket takes them; the rest waits for a later flush. Incoming bytes are appended by Receive and
// cut into messages by ReadMessage, which is called until it returns null. In both buffers one
// offset marks the end of the data and another how much is already used, and compaction moves the
// remainder to the front.
constexpr int kBindPortBase = 5000;
constexpr int kBindPortIncrement = 10;

// Port 0 lets the system choose. If that fails, two fixed ports are tried; the step is global and
// keeps growing, so from 0 the first call tries 5010 and 5020 and the next failing one goes on
// with 5030.
bool BindWithFallback(plat::SOCKET s, uint32_t dwLocalAddress) {
    if (plat::bind(s, plat::SocketAddressIn{dwLocalAddress, 0}) == 0) {
        return true;
    }
    for (int nRetry = 0; nRetry < 2; ++nRetry) {
        g_nBindPortStep += kBindPortIncrement;
        uint16_t wPort = static_cast<uint16_t>(g_nBindPortStep + kBindPortBase);
        if (plat::bind(s, plat::SocketAddressIn{dwLocalAddress, wPort}) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

GameSocket::GameSocket()
    : m_pSendQueue(new uint8_t[kSocketBufferSize]()), m_pReceiveBuffer(new uint8_t[kSocketBufferSize]()) {}

GameSocket::~GameSocket() = default;

bool GameSocket::StartupWinsock() {
    return plat::WSAStartup(0x0101) == 0;
}

// Returns the socket, or 0 on failure. m_hSocket is set only after every step has succeeded, and
// each failure after creation closes the local socket first.
plat::SOCKET GameSocket::Connect(const char* szHost, int nPort, uint32_t dwLocalAddress, uint32_t uWindowMessage) {
    m_nQueueLength = 0;
    m_nSendPosition = 0;
    m_nReceiveFill = 0;
    m_nReadPosition = 0;
    if (m_hSocket != 0) {
        Close();
    }
    plat::SOCKET s = plat::socket(plat::kAF_INET, plat::kSOCK_STREAM, 0);
    if (s == plat::INVALID_SOCKET) {
        plat::MessageBoxA(g_hwnd, "Initialize socket fai", "ERROR", plat::kMB_OK);
        return 0;
    }
    if (!BindWithFallback(s, dwLocalAddress)) {
        plat::MessageBoxA(g_hwnd, "Binding fail", "ERROR", plat::kMB_OK);
        plat::closesocket(s);
        return 0;
    }
    uint32_t dwAddress = 0;
    if (!plat::ParseIpv4Address(szHost, &dwAddress) ||
        plat::connect(s, plat::SocketAddressIn{dwAddress, static_cast<uint16_t>(nPort)}) != 0) {
        plat::closesocket(s);
        m_hSocket = 0;
        return 0;
    }
    // WSAAsyncSelect makes the socket non-blocking. Coming after connect, it lets connect wait for
    // its result; from here on, send and recv can report would-block.
    if (plat::WSAAsyncSelect(s, g_hwnd, uWindowMessage, plat::FD_READ | plat::FD_CLOSE) != 0) {
        plat::closesocket(s);
        m_hSocket = 0;
        return 0;
    }
    m_hSocket = s;
    uint8_t abyHello[4];
    SetMsgU32(abyHello, 0, GetProtocolProfile().m_dwHello);
    // The hello goes out directly, without header, scrambling or queue, and so precedes every
    // queued message.
    plat::send(s, abyHello, sizeof(abyHello), 0);
    return s;
}

int GameSocket::Close() {
    m_nQueueLength = 0;
    m_nReceiveFill = 0;
    m_nReadPosition = 0;
    m_nSendPosition = 0;
    if (m_hSocket != 0) {
        plat::closesocket(m_hSocket);
    }
    m_hSocket = 0;
    return 1;
}

// Returns 1 when bytes were read or none were waiting, 0 on a socket error and -1 when the buffer
// is full even after compaction, in which case messages have to be read out first.
int GameSocket::Receive() {
    if (m_nReadPosition > 0) {
        CompactReceiveBuffer();
    }
    int nFree = kSocketBufferSize - m_nReceiveFill;
    if (nFree <= 0) {
        return -1;
    }
    int nRead = plat::recv(m_hSocket, m_pReceiveBuffer.get() + m_nReceiveFill, nFree, 0);
    if (nRead == plat::SOCKET_ERROR) {
        // A non-blocking socket with nothing to read is not an error: nothing was read.
        return plat::WSAGetLastError() == plat::WSAEWOULDBLOCK ? 1 : 0;
    }
    m_nReceiveFill += nRead;
    return 1;
}

// The returned pointer lies inside the receive buffer and holds only until the next Receive, which
// may move or overwrite the bytes. Null with kReadMessageOk means that no whole message is there
// yet. With 30 bytes waiting and a first message of 20, the first call returns it; the second sees
// 10, less than a header, and returns null until more arrives.
uint8_t* GameSocket::ReadMessage(int* pnError, int* pnDetail) {
    int nIgnoredError = 0;
    int nIgnoredDetail = 0;
    int& rnError = pnError != nullptr ? *pnError : nIgnoredError;
    int& rnDetail = pnDetail != nullptr ? *pnDetail : nIgnoredDetail;
    rnError = kReadMessageOk;
    if (m_nReadPosition >= m_nReceiveFill) {
        m_nReceiveFill = 0;
        m_nReadPosition = 0;
        return nullptr;
    }
    int nUnread = m_nReceiveFill - m_nReadPosition;
    if (nUnread < kMsgHeaderSize) {
        return nullptr;
    }
    uint8_t* pMessage = m_pReceiveBuffer.get() + m_nReadPosition;
    int nSize = GetMsgSize(pMessage);
    uint8_t byKeyIndex = GetMsgKeyIndex(pMessage);
    uint8_t byCheck = GetMsgCheck(pMessage);
    // With an impossible size the start of the next message is unknown, so everything buffered is
    // dropped.
    if (nSize < kMsgHeaderSize) {
        m_nReceiveFill = 0;
        m_nReadPosition = 0;
        rnError = kReadMessageBadSize;
        rnDetail = nSize;
        return nullptr;
    }
    if (nSize > nUnread) {
        return nullptr;
    }
    // The message counts as read before its check is compared, so one with a bad check is still
    // returned, with the error set, and the next call moves on.
    m_nReadPosition += nSize;
    if (m_nReadPosition >= m_nReceiveFill) {
        m_nReadPosition = 0;
        m_nReceiveFill = 0;
    }
    uint8_t byExpected = UnscrambleMessageBytes(GetProtocolProfile(), pMessage, static_cast<size_t>(nSize), byKeyIndex);
    if (byExpected != byCheck) {
        rnError = kReadMessageBadCheck;
        rnDetail = nSize;
    }
    return pMessage;
}

// The result describes the queue after the flush, not whether this message was accepted.
bool GameSocket::SendMessage(uint8_t* pMessage, int nSize) {
    QueueMessage(pMessage, nSize);
    return FlushSendQueue();
}

int GameSocket::QueueMessage(uint8_t* pMessage, int nSize) {
    // A nonzero first byte switches the key sequence on. Each message uses up one key; when they
    // run out, kNoKeyIndex is passed instead.
    if (m_abyKeySequence[0] != 0 && m_nKeyCounter < kKeySequenceLength) {
        uint8_t byKey = m_abyKeySequence[m_nKeyCounter++];
        return ScrambleIntoQueue(pMessage, nSize, byKey ^ GetProtocolProfile().m_byKeyMask);
    }
    return ScrambleIntoQueue(pMessage, nSize, kNoKeyIndex);
}

int GameSocket::ScrambleIntoQueue(uint8_t* pMessage, int nSize, int nKeyIndex) {
    if (m_hSocket == 0) {
        return 0;
    }
    // The size field is 16 bits and the header 12 bytes: anything else cannot be framed.
    if (pMessage == nullptr || nSize < kMsgHeaderSize || nSize > 0xFFFF) {
        WriteLogLine("Message of %d bytes not sent\r\n", nSize);
        return 0;
    }
    // The queue never fills completely: a message that would reach kSocketBufferSize is refused
    // whole.
    if (m_nQueueLength + nSize >= kSocketBufferSize) {
        return 0;
    }
    uint8_t byKeyIndex = static_cast<uint8_t>(nKeyIndex < 0 ? std::rand() % 256 : nKeyIndex);
    // The header is written into the caller's buffer, which therefore has to be writable.
    SetMsgU16(pMessage, 0, static_cast<uint16_t>(nSize));
    pMessage[2] = byKeyIndex;
    pMessage[3] = 0;
    SetMsgU32(pMessage, 8, g_nGameTime);
    // Shares the message's own time stamp; SendGameMessage measures its intervals from it.
    g_nLastSendTime = g_nGameTime;
    uint8_t* pQueued = m_pSendQueue.get() + m_nQueueLength;
    pMessage[3] = ScrambleMessageBytes(GetProtocolProfile(), pMessage, pQueued, static_cast<size_t>(nSize), byKeyIndex);
    // The prefix is copied unscrambled because the receiver needs size, key index and check before
    // it can unscramble the rest.
    std::memcpy(pQueued, pMessage, kMsgPlainPrefix);
    m_nQueueLength += nSize;
    FlushSendQueue();
    return 1;
}

bool GameSocket::FlushSendQueue() {
    if (m_hSocket == 0) {
        m_nQueueLength = 0;
        m_nSendPosition = 0;
        return false;
    }
    // If 60 of 100 queued bytes were sent, the 40 left move to the front here, giving position 0
    // and length 40.
    if (m_nSendPosition > 0) {
        CompactSendQueue();
    }
    if (m_nQueueLength > kSocketBufferSize || m_nQueueLength < 0) {
        m_nQueueLength = 0;
        m_nSendPosition = 0;
        return false;
    }
    if (m_nSendPosition > m_nQueueLength || m_nSendPosition >= kSocketBufferSize || m_nSendPosition < 0) {
        m_nQueueLength = 0;
        m_nSendPosition = 0;
    }
    bool bFailed = false;
    int nUnsent = m_nQueueLength - m_nSendPosition;
    if (nUnsent > 0) {
        int nSent = plat::send(m_hSocket, m_pSendQueue.get() + m_nSendPosition, nUnsent, 0);
        if (nSent == plat::SOCKET_ERROR) {
            // Would-block or a real error: the bytes stay queued for the next flush.
            plat::WSAGetLastError();
            bFailed = true;
        } else {
            m_nSendPosition += nSent;
        }
    }
    if (m_nSendPosition >= m_nQueueLength && !bFailed) {
        m_nQueueLength = 0;
        m_nSendPosition = 0;
        return true;
    }
    // A partial or blocked send still counts as success while the queue has room.
    return m_nQueueLength < kSocketBufferSize;
}

void GameSocket::CompactReceiveBuffer() {
    int nRest = m_nReceiveFill - m_nReadPosition;
    if (nRest > 0 && nRest <= kSocketBufferSize) {
        // Source and target can overlap, which memmove allows and memcpy does not.
        std::memmove(m_pReceiveBuffer.get(), m_pReceiveBuffer.get() + m_nReadPosition, static_cast<size_t>(nRest));
        m_nReadPosition = 0;
        m_nReceiveFill = nRest;
    } else if (nRest <= 0) {
        m_nReadPosition = 0;
        m_nReceiveFill = 0;
    }
}

void GameSocket::CompactSendQueue() {
    int nRest = m_nQueueLength - m_nSendPosition;
    if (nRest > 0 && nRest <= kSocketBufferSize) {
        std::memmove(m_pSendQueue.get(), m_pSendQueue.get() + m_nSendPosition, static_cast<size_t>(nRest));
        m_nSendPosition = 0;
        m_nQueueLength = nRest;
    }
}

// Null keeps the stored keys and only starts again at the first one.
void GameSocket::SetOutgoingKeySequence(const uint8_t* pKeys) {
    if (pKeys != nullptr) {
        std::memcpy(m_abyKeySequence, pKeys, kKeySequenceLength);
    }
    m_nKeyCounter = 0;
}

// Uses a socket of its own and blocks until connect ends. Returns whole milliseconds, cut off
// (0.0427 s gives 42), or -1 on failure.
int MeasureConnectTime(const char* szHost, int nPort) {
    plat::SOCKET s = plat::socket(plat::kAF_INET, plat::kSOCK_STREAM, plat::kIPPROTO_TCP);
    if (s == plat::INVALID_SOCKET) {
        std::fprintf(stderr, "Erro ao criar o socket TCP: %d\n", plat::WSAGetLastError());
        return -1;
    }
    uint32_t dwAddress = 0;
    bool bParsed = plat::ParseIpv4Address(szHost, &dwAddress);
    auto tStart = std::chrono::steady_clock::now();
    int nResult =
        bParsed ? plat::connect(s, plat::SocketAddressIn{dwAddress, static_cast<uint16_t>(nPort)}) : plat::SOCKET_ERROR;
    auto tEnd = std::chrono::steady_clock::now();
    if (nResult != 0) {
        // The error code is read before closesocket, which could replace it. An address that did
        // not parse never reached connect, so a fixed code is printed for it.
        std::fprintf(stdout, "Erro ao conectar ao servidor: %d\n", bParsed ? plat::WSAGetLastError() : plat::WSAEINVAL);
        plat::closesocket(s);
        return -1;
    }
    plat::closesocket(s);
    double dSeconds = std::chrono::duration<double>(tEnd - tStart).count();
    return static_cast<int>(dSeconds * 1000.0);
}
