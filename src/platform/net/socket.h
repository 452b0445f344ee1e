// Winsock-shaped TCP sockets over POSIX (IPv4 only), with the WSAAsyncSelect stand-in that posts
// readiness to the window queue. Sends never raise SIGPIPE; sockets turn non-blocking on async select.
#pragma once
#include "platform/win/message_queue.h"

#include <cstdint>

namespace plat {

// A handle is never 0, so 0 can mean "no socket" as it does for the game.
using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;

constexpr int kAF_INET = 2;
constexpr int kSOCK_STREAM = 1;
constexpr int kIPPROTO_TCP = 6;
constexpr uint32_t kINADDR_ANY = 0;
constexpr uint32_t kINADDR_LOOPBACK = 0x7F000001;

// Winsock error codes (WSAGetLastError).
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;

// WSAAsyncSelect events; the posted lParam carries the event in its low word and the error in its high word.
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

constexpr uint16_t WSAGETSELECTEVENT(LPARAM lParam) {
    return static_cast<uint16_t>(lParam & 0xFFFF);
}
constexpr uint16_t WSAGETSELECTERROR(LPARAM lParam) {
    return static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
}
constexpr LPARAM WSAMAKESELECTREPLY(uint16_t wEvent, uint16_t wError) {
    return static_cast<LPARAM>(static_cast<uint32_t>(wEvent) | (static_cast<uint32_t>(wError) << 16));
}

// An IPv4 address and port, both in host byte order.
struct SocketAddressIn {
    uint32_t dwAddress = 0;
    uint16_t wPort = 0;
};

// Dotted-quad text only ("127.0.0.1"); no name lookup. False for anything else.
bool ParseIpv4Address(const char* szText, uint32_t* pdwAddress);

// The calls below go to the current back end (the POSIX one unless a test installed another).
int WSAStartup(uint16_t wVersionRequested);
int WSACleanup();
int WSAGetLastError();
SOCKET socket(int nAf, int nType, int nProtocol);
int bind(SOCKET s, const SocketAddressIn& rAddress);
// Blocking unless the socket is already non-blocking.
int connect(SOCKET s, const SocketAddressIn& rAddress);
int listen(SOCKET s, int nBacklog);
SOCKET accept(SOCKET s, SocketAddressIn* pPeer);
int getsockname(SOCKET s, SocketAddressIn* pAddress);
int send(SOCKET s, const void* pData, int nLength, int nFlags);
int recv(SOCKET s, void* pBuffer, int nLength, int nFlags);
int closesocket(SOCKET s);
// Makes the socket non-blocking and posts uMsg (wParam = socket, lParam = event | error << 16) to the
// window whenever one of lEvents happens, as the queue is pumped. lEvents 0 stops the notices.
int WSAAsyncSelect(SOCKET s, HWND hWnd, uint32_t uMsg, long lEvents);

class SocketBackend {
public:
    virtual ~SocketBackend() = default;
    virtual int Startup(uint16_t wVersionRequested) = 0;
    virtual int LastError() = 0;
    virtual SOCKET Socket(int nAf, int nType, int nProtocol) = 0;
    virtual int Bind(SOCKET s, const SocketAddressIn& rAddress) = 0;
    virtual int Connect(SOCKET s, const SocketAddressIn& rAddress) = 0;
    virtual int Listen(SOCKET s, int nBacklog) = 0;
    virtual SOCKET Accept(SOCKET s, SocketAddressIn* pPeer) = 0;
    virtual int GetSockName(SOCKET s, SocketAddressIn* pAddress) = 0;
    virtual int Send(SOCKET s, const void* pData, int nLength, int nFlags) = 0;
    virtual int Recv(SOCKET s, void* pBuffer, int nLength, int nFlags) = 0;
    virtual int Close(SOCKET s) = 0;
    virtual int AsyncSelect(SOCKET s, HWND hWnd, uint32_t uMsg, long lEvents) = 0;
};

// The POSIX back end (always there).
SocketBackend& GetPosixSocketBackend();
// Installs a back end (null: the POSIX one) and returns the previous one. Chosen at start-up or by a test.
SocketBackend* SetSocketBackend(SocketBackend* pBackend);
SocketBackend& GetSocketBackend();

} // namespace plat
