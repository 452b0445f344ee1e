// The POSIX socket back end and the async-select stand-in that turns poll(2) readiness into window messages.
#include "platform/net/socket.h"

#include "platform/win/queue_wait.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Last error of the POSIX back end on this thread. A success does not reset it, so it means
// something only right after a failed call.
thread_local int t_nLastError = 0;

// Translates errno into the Winsock code that callers compare against; a value without a
// counterpart becomes WSAEINVAL.
int ToWsaError(int nErrno) {
    switch (nErrno) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
#if EAGAIN != EWOULDBLOCK
    // Where both names have the same value, a second case label would not compile, hence the
    // condition.
    case EWOULDBLOCK:
#endif
    case EAGAIN:
    // A connect started on a non-blocking socket gives EINPROGRESS, where Winsock reports
    // WSAEWOULDBLOCK.
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNABORTED:
        return WSAECONNABORTED;
    // Sending on a connection that is already gone gives EPIPE; callers see it as a reset.
    case EPIPE:
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOMEM:
    case ENOBUFS:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

// Stores the error and returns SOCKET_ERROR, so a method can fail in a single return statement.
int Fail(int nErrno) {
    t_nLastError = ToWsaError(nErrno);
    return SOCKET_ERROR;
}

// Handles are descriptor + 1, so that no valid handle is 0.
bool ToFd(SOCKET s, int* pnFd) {
    // Handle 5 stands for descriptor 4. The range test keeps the cast to int below from changing
    // the value.
    if (s == 0 || s == INVALID_SOCKET || s - 1 > static_cast<SOCKET>(INT_MAX)) {
        t_nLastError = WSAENOTSOCK;
        return false;
    }
    *pnFd = static_cast<int>(s - 1);
    return true;
}

SOCKET ToHandle(int nFd) {
    return static_cast<SOCKET>(nFd) + 1;
}

// Swaps address and port into network byte order; FromSockaddr is the way back.
sockaddr_in ToSockaddr(const SocketAddressIn& rAddress) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(rAddress.wPort);
    sa.sin_addr.s_addr = htonl(rAddress.dwAddress);
    return sa;
}

void FromSockaddr(const sockaddr_in& sa, SocketAddressIn* pAddress) {
    // Callers of accept and getsockname may pass null when they do not want the address.
    if (pAddress != nullptr) {
        pAddress->dwAddress = ntohl(sa.sin_addr.s_addr);
        pAddress->wPort = ntohs(sa.sin_port);
    }
}

int PendingBytes(int nFd) {
    int nPending = 0;
    // A descriptor that cannot be asked counts as having nothing to read.
    if (ioctl(nFd, FIONREAD, &nPending) != 0) {
        return 0;
    }
    return nPending;
}

// One socket's notice request and what has already been posted for it. The registry keeps at most
// one per socket.
struct AsyncWatch {
    SOCKET s;
    int nFd;
    HWND hWnd;
    uint32_t uMsg;
    long lEvents;
    bool bReadArmed;   // FD_READ may be posted; re-armed by every recv, as Winsock does
    bool bClosePosted; // FD_CLOSE goes out once
};

// Watches the sockets given to WSAAsyncSelect and posts their events when the queue is pumped.
class AsyncSelectRegistry final : public QueueWaitSource {
public:
    // Replaces an earlier request for the same socket, so a repeated call starts afresh with
    // reading armed and no close posted. With lEvents 0 the old watch just goes.
    void Set(SOCKET s, int nFd, HWND hWnd, uint32_t uMsg, long lEvents) {
        bool bRegister = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            EraseLocked(s);
            if (lEvents != 0) {
                m_vWatches.push_back(AsyncWatch{s, nFd, hWnd, uMsg, lEvents, true, false});
            }
            if (!m_bRegistered) {
                m_bRegistered = true;
                bRegister = true;
            }
        }
        // Done once, on the first call, and after the lock is released, because the queue's calls
        // into Pump and AppendWaitFds take the same mutex.
        if (bRegister) {
            AddQueueWaitSource(this);
        }
    }

    void Remove(SOCKET s) {
        std::lock_guard<std::mutex> lock(m_mutex);
        EraseLocked(s);
    }

    // Called by Recv, so that data still unread after it is announced again by the next Pump.
    void Rearm(SOCKET s) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (AsyncWatch& rWatch : m_vWatches) {
            if (rWatch.s == s) {
                rWatch.bReadArmed = true;
            }
        }
    }

    // Polls each watched socket and posts at most one message for it per call. If 300 bytes
    // arrive, one FD_READ goes out and the socket is disarmed; after a recv of 100 it is armed
    // again, and the next Pump posts another for the remaining 200.
    void Pump() override {
        std::vector<AsyncWatch> vWatches;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Works on a copy because Update locks m_mutex itself, and locking it twice on one
            // thread would hang.
            vWatches = m_vWatches;
        }
        for (const AsyncWatch& rWatch : vWatches) {
            if (rWatch.bClosePosted) {
                continue;
            }
            pollfd pfd{rWatch.nFd, static_cast<short>(POLLIN | POLLRDHUP), 0};
            // The zero time-out keeps the pump from ever waiting here.
            if (poll(&pfd, 1, 0) <= 0) {
                continue;
            }
            int nPending = PendingBytes(rWatch.nFd);
            if ((pfd.revents & POLLERR) != 0) {
                int nError = 0;
                socklen_t uLen = sizeof(nError);
                getsockopt(rWatch.nFd, SOL_SOCKET, SO_ERROR, &nError, &uLen);
                // Reading SO_ERROR also clears it, so a socket in error without a stored code is
                // reported as reset.
                PostClose(rWatch, static_cast<uint16_t>(ToWsaError(nError != 0 ? nError : ECONNRESET)));
            } else if (nPending > 0) {
                if (rWatch.bReadArmed && (rWatch.lEvents & FD_READ) != 0) {
                    // Disarmed before posting: a recv on another thread that answers the message
                    // at once would otherwise have its re-arming overwritten, and no further
                    // FD_READ would come.
                    Update(rWatch.s, [](AsyncWatch& r) { r.bReadArmed = false; });
                    PostMessage(rWatch.hWnd, rWatch.uMsg, rWatch.s, WSAMAKESELECTREPLY(FD_READ, 0));
                }
            } else if ((pfd.revents & (POLLIN | POLLRDHUP | POLLHUP)) != 0) {
                // Readable with nothing to read: the peer closed. Data still buffered goes first (above).
                PostClose(rWatch, 0);
            }
        }
    }

    // Tells the queue which descriptors should end its wait, following the same flags as Pump.
    // Sockets whose close has been handled are left out, since they stay readable and would wake
    // the queue again and again.
    void AppendWaitFds(std::vector<QueueWaitFd>& vFds) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const AsyncWatch& rWatch : m_vWatches) {
            if (rWatch.bClosePosted) {
                continue;
            }
            // While FD_READ is outstanding POLLIN is not asked for, as the unread bytes would end
            // each wait at once.
            if (rWatch.bReadArmed) {
                vFds.push_back(QueueWaitFd{rWatch.nFd, static_cast<short>(POLLIN | POLLRDHUP)});
            } else if (PendingBytes(rWatch.nFd) == 0) {
                // Unread data waits for the next recv; until then only a close can be posted.
                vFds.push_back(QueueWaitFd{rWatch.nFd, static_cast<short>(POLLRDHUP)});
            }
        }
    }

private:
    void EraseLocked(SOCKET s) {
        m_vWatches.erase(
            std::remove_if(m_vWatches.begin(), m_vWatches.end(), [s](const AsyncWatch& r) { return r.s == s; }),
            m_vWatches.end());
    }

    // Applies fn to the registry's own entry rather than Pump's copy; does nothing if the watch
    // has been removed since.
    template <typename F> void Update(SOCKET s, F fn) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (AsyncWatch& rWatch : m_vWatches) {
            if (rWatch.s == s) {
                fn(rWatch);
            }
        }
    }

    void PostClose(const AsyncWatch& rWatch, uint16_t wError) {
        // Marked even when FD_CLOSE was not asked for, so that a closed socket drops out of
        // polling either way.
        Update(rWatch.s, [](AsyncWatch& r) { r.bClosePosted = true; });
        if ((rWatch.lEvents & FD_CLOSE) != 0) {
            PostMessage(rWatch.hWnd, rWatch.uMsg, rWatch.s, WSAMAKESELECTREPLY(FD_CLOSE, wError));
        }
    }

    // Guards both members below.
    std::mutex m_mutex;
    std::vector<AsyncWatch> m_vWatches;
    bool m_bRegistered = false;
};

// Never destroyed: the queue keeps a pointer to it.
AsyncSelectRegistry& GetRegistry() {
    static AsyncSelectRegistry* s_pRegistry = new AsyncSelectRegistry();
    return *s_pRegistry;
}

class PosixSocketBackend final : public SocketBackend {
public:
    // POSIX sockets need no start-up, so each version asked for is accepted.
    int Startup(uint16_t) override { return 0; }

    int LastError() override { return t_nLastError; }

    SOCKET Socket(int nAf, int nType, int nProtocol) override {
        // Only IPv4 TCP is offered, and protocol 0 means TCP. Whichever argument does not fit, the
        // error is WSAEAFNOSUPPORT.
        if (nAf != kAF_INET || nType != kSOCK_STREAM || (nProtocol != 0 && nProtocol != kIPPROTO_TCP)) {
            t_nLastError = WSAEAFNOSUPPORT;
            return INVALID_SOCKET;
        }
        // The leading :: picks the system call; a plain socket would find the function of this
        // namespace. SOCK_CLOEXEC keeps the descriptor out of programs the process starts.
        int nFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (nFd < 0) {
            Fail(errno);
            return INVALID_SOCKET;
        }
        return ToHandle(nFd);
    }

    int Bind(SOCKET s, const SocketAddressIn& rAddress) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        sockaddr_in sa = ToSockaddr(rAddress);
        return ::bind(nFd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) == 0 ? 0 : Fail(errno);
    }

    int Connect(SOCKET s, const SocketAddressIn& rAddress) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        sockaddr_in sa = ToSockaddr(rAddress);
        // On a non-blocking socket this normally fails with WSAEWOULDBLOCK while the connection is
        // still being made.
        return ::connect(nFd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) == 0 ? 0 : Fail(errno);
    }

    int Listen(SOCKET s, int nBacklog) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        int nOne = 1;
        setsockopt(nFd, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
        return ::listen(nFd, nBacklog) == 0 ? 0 : Fail(errno);
    }

    SOCKET Accept(SOCKET s, SocketAddressIn* pPeer) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return INVALID_SOCKET;
        }
        sockaddr_in sa{};
        socklen_t uLen = sizeof(sa);
        // On Linux the new socket does not take over O_NONBLOCK from the listening one, so it
        // blocks until WSAAsyncSelect is called for it.
        int nNew = ::accept4(nFd, reinterpret_cast<sockaddr*>(&sa), &uLen, SOCK_CLOEXEC);
        if (nNew < 0) {
            Fail(errno);
            return INVALID_SOCKET;
        }
        FromSockaddr(sa, pPeer);
        return ToHandle(nNew);
    }

    // After a bind to port 0 this gives the port the system picked.
    int GetSockName(SOCKET s, SocketAddressIn* pAddress) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        sockaddr_in sa{};
        socklen_t uLen = sizeof(sa);
        if (::getsockname(nFd, reinterpret_cast<sockaddr*>(&sa), &uLen) != 0) {
            return Fail(errno);
        }
        FromSockaddr(sa, pAddress);
        return 0;
    }

    // The flags argument is ignored. The count returned may be less than nLength, in which case
    // the caller has to send the rest.
    int Send(SOCKET s, const void* pData, int nLength, int) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        if (nLength < 0 || (nLength > 0 && pData == nullptr)) {
            return Fail(EFAULT);
        }
        // MSG_NOSIGNAL turns the SIGPIPE of a closed connection into EPIPE, which would otherwise
        // end the process by default.
        ssize_t nSent = ::send(nFd, pData, static_cast<size_t>(nLength), MSG_NOSIGNAL);
        return nSent >= 0 ? static_cast<int>(nSent) : Fail(errno);
    }

    int Recv(SOCKET s, void* pBuffer, int nLength, int) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        if (nLength < 0 || (nLength > 0 && pBuffer == nullptr)) {
            return Fail(EFAULT);
        }
        ssize_t nRead = ::recv(nFd, pBuffer, static_cast<size_t>(nLength), 0);
        // Saved first, because the locking inside Rearm may change errno.
        int nSaved = errno;
        // Re-arms after a failed recv too, so a reader that got WSAEWOULDBLOCK still hears of the
        // next data.
        GetRegistry().Rearm(s);
        return nRead >= 0 ? static_cast<int>(nRead) : Fail(nSaved);
    }

    int Close(SOCKET s) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        // The watch goes before the descriptor is closed: the system may hand the same number to a
        // new socket at once, and the old watch would then report on that one.
        GetRegistry().Remove(s);
        return ::close(nFd) == 0 ? 0 : Fail(errno);
    }

    int AsyncSelect(SOCKET s, HWND hWnd, uint32_t uMsg, long lEvents) override {
        int nFd = -1;
        if (!ToFd(s, &nFd)) {
            return SOCKET_ERROR;
        }
        // The other flags are read first and kept. The socket also stays non-blocking when lEvents
        // is 0 and the notices stop.
        int nFlags = fcntl(nFd, F_GETFL, 0);
        if (nFlags < 0 || fcntl(nFd, F_SETFL, nFlags | O_NONBLOCK) != 0) {
            return Fail(errno);
        }
        GetRegistry().Set(s, nFd, hWnd, uMsg, lEvents);
        return 0;
    }
};

// Null stands for the POSIX back end, so the calls below work before one has been installed.
SocketBackend* g_pSocketBackend = nullptr;

} // namespace

SocketBackend& GetPosixSocketBackend() {
    static PosixSocketBackend s_backend;
    return s_backend;
}

SocketBackend* SetSocketBackend(SocketBackend* pBackend) {
    // The address of the back end in use, so never null; passing it back later restores that one.
    SocketBackend* pOld = &GetSocketBackend();
    g_pSocketBackend = pBackend;
    return pOld;
}

SocketBackend& GetSocketBackend() {
    return g_pSocketBackend != nullptr ? *g_pSocketBackend : GetPosixSocketBackend();
}

// Reads four decimal parts separated by dots and writes the result only when the whole text fits,
// so a failure leaves *pdwAddress untouched.
bool ParseIpv4Address(const char* szText, uint32_t* pdwAddress) {
    if (szText == nullptr || pdwAddress == nullptr) {
        return false;
    }
    uint32_t dwAddress = 0;
    const char* p = szText;
    for (int nPart = 0; nPart < 4; ++nPart) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        uint32_t uValue = 0;
        int nDigits = 0;
        while (*p >= '0' && *p <= '9') {
            uValue = uValue * 10 + static_cast<uint32_t>(*p - '0');
            // Tested at each digit, so uValue cannot overflow. "256" and "0001" are refused, while
            // "010" is read as decimal 10.
            if (++nDigits > 3 || uValue > 255) {
                return false;
            }
            ++p;
        }
        dwAddress = (dwAddress << 8) | uValue;
        if (nPart < 3) {
            if (*p != '.') {
                return false;
            }
            ++p;
        }
    }
    // Refuses anything after the fourth part, such as a port or a blank.
    if (*p != '\0') {
        return false;
    }
    *pdwAddress = dwAddress;
    return true;
}

int WSAStartup(uint16_t wVersionRequested) {
    return GetSocketBackend().Startup(wVersionRequested);
}
// Does not reach the back end: open sockets and their watches stay until closesocket.
int WSACleanup() {
    return 0;
}
// Asks the current back end, so an error has to be read before another one is installed.
int WSAGetLastError() {
    return GetSocketBackend().LastError();
}
SOCKET socket(int nAf, int nType, int nProtocol) {
    return GetSocketBackend().Socket(nAf, nType, nProtocol);
}
int bind(SOCKET s, const SocketAddressIn& rAddress) {
    return GetSocketBackend().Bind(s, rAddress);
}
int connect(SOCKET s, const SocketAddressIn& rAddress) {
    return GetSocketBackend().Connect(s, rAddress);
}
int listen(SOCKET s, int nBacklog) {
    return GetSocketBackend().Listen(s, nBacklog);
}
SOCKET accept(SOCKET s, SocketAddressIn* pPeer) {
    return GetSocketBackend().Accept(s, pPeer);
}
int getsockname(SOCKET s, SocketAddressIn* pAddress) {
    return GetSocketBackend().GetSockName(s, pAddress);
}
int send(SOCKET s, const void* pData, int nLength, int nFlags) {
    return GetSocketBackend().Send(s, pData, nLength, nFlags);
}
int recv(SOCKET s, void* pBuffer, int nLength, int nFlags) {
    return GetSocketBackend().Recv(s, pBuffer, nLength, nFlags);
}
int closesocket(SOCKET s) {
    return GetSocketBackend().Close(s);
}
int WSAAsyncSelect(SOCKET s, HWND hWnd, uint32_t uMsg, long lEvents) {
    return GetSocketBackend().AsyncSelect(s, hWnd, uMsg, lEvents);
}

} // namespace plat
