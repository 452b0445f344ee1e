// GameSocket: the game connection. Frames, scrambles and queues outgoing messages and cuts the received
// stream back into whole, unscrambled messages. MeasureConnectTime: the connect-time probe.
#pragma once
#include "core/msg_header.h"
#include "platform/net/socket.h"
#include "platform/win/message_queue.h"

#include <cstdint>
#include <memory>

constexpr int kSocketBufferSize = 0x20000;
constexpr int kKeySequenceLength = 16;
// ScrambleIntoQueue's "no key index given": a random one is picked.
constexpr int kNoKeyIndex = -1;

// The window messages the two sockets report their events with.
constexpr uint32_t kMainSocketMessage = plat::WM_USER + 100;
constexpr uint32_t kSecondSocketMessage = plat::WM_USER + 1;

// GameSocket::ReadMessage error codes.
constexpr int kReadMessageOk = 0;
constexpr int kReadMessageBadCheck = 1;
constexpr int kReadMessageBadSize = 2;

class GameSocket {
public:
    GameSocket();
    // Frees the buffers; the socket is not closed here.
    ~GameSocket();
    GameSocket(const GameSocket&) = delete;
    GameSocket& operator=(const GameSocket&) = delete;

    bool StartupWinsock();
    // Host: dotted IPv4 text. Socket events are posted to g_hwnd as uWindowMessage. The connected handle, or 0.
    plat::SOCKET Connect(const char* szHost, int nPort, uint32_t dwLocalAddress, uint32_t uWindowMessage);
    int Close();
    // 1 when read (also 0 bytes, or nothing because a read would block), 0 on a socket error,
    // -1 when the receive buffer has no free space.
    int Receive();
    // The next whole message, unscrambled in place, or null. Valid until the next Receive.
    uint8_t* ReadMessage(int* pnError, int* pnDetail);
    // Fills size, key index, check byte and time stamp in the caller's buffer and sends.
    bool SendMessage(uint8_t* pMessage, int nSize);
    int QueueMessage(uint8_t* pMessage, int nSize);
    int ScrambleIntoQueue(uint8_t* pMessage, int nSize, int nKeyIndex = kNoKeyIndex);
    bool FlushSendQueue();
    void CompactReceiveBuffer();
    void CompactSendQueue();

    // The login reply's 16 key bytes: the next 16 messages take their key indexes from them.
    void SetOutgoingKeySequence(const uint8_t* pKeys);

    plat::SOCKET GetSocketHandle() const { return m_hSocket; }
    int GetQueueLength() const { return m_nQueueLength; }   // test seam
    int GetSendPosition() const { return m_nSendPosition; } // test seam
    int GetReceiveFill() const { return m_nReceiveFill; }   // test seam
    int GetReadPosition() const { return m_nReadPosition; } // test seam

private:
    plat::SOCKET m_hSocket = 0;
    std::unique_ptr<uint8_t[]> m_pSendQueue;
    std::unique_ptr<uint8_t[]> m_pReceiveBuffer;
    int m_nQueueLength = 0;
    int m_nReceiveFill = 0;
    int m_nReadPosition = 0;
    int m_nSendPosition = 0;
    uint8_t m_abyKeySequence[kKeySequenceLength] = {};
    int m_nKeyCounter = 0;
};

extern GameSocket* g_pMainSocket;
extern GameSocket* g_pSecondSocket;
// The game window that socket events are posted to.
extern plat::HWND g_hwnd;
// Fallback local ports are 5000 + this after each failed bind; never reset.
extern int32_t g_nBindPortStep;
// Time stamp of the last message queued by any sender.
extern uint32_t g_nLastSendTime;

// Connect time in whole milliseconds, or -1.
int MeasureConnectTime(const char* szHost, int nPort);
