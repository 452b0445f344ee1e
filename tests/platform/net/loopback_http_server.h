// A tiny HTTP server on 127.0.0.1 for tests: one thread, one connection at a time, scripted replies.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Answers HTTP requests on a loopback port from a background thread, so a test can script the
// exact reply its client gets. The constructor binds and listens before it starts the thread, so
// the address can be used as soon as the object exists. Run takes one connection at a time,
// gathers bytes up to the empty line that ends the head, records them, calls the handler and
// closes the connection. The record is shared with the test's thread under a mutex.
class LoopbackHttpServer {
public:
    // Called with the connection and the request head; writes whatever reply the test wants.
    using Handler = std::function<void(int nFd, const std::string& strRequest)>;

    explicit LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)) {
        m_nListen = socket(AF_INET, SOCK_STREAM, 0);
        int nOne = 1;
        setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t nLen = sizeof(addr);
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &nLen);
        m_nPort = ntohs(addr.sin_port);
        listen(m_nListen, 8);
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        m_bStop = true;
        // The join waits for a running handler, so one that sleeps delays the destructor. The
        // socket is closed after it because Run polls it until then.
        m_thread.join();
        close(m_nListen);
    }

    int Port() const { return m_nPort; }
    std::string Url(const std::string& strPath) const {
        return "http://127.0.0.1:" + std::to_string(m_nPort) + strPath;
    }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vRequests;
    }

    static void Send(int nFd, const std::string& str) {
        size_t uDone = 0;
        while (uDone < str.size()) {
            // MSG_NOSIGNAL turns a write to a client that has hung up into an error; the default
            // SIGPIPE would end the test process.
            ssize_t n = send(nFd, str.data() + uDone, str.size() - uDone, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            uDone += static_cast<size_t>(n);
        }
    }
    static std::string Reply(const std::string& strStatus, const std::string& strBody,
                             const std::string& strExtraHeaders = "") {
        return "HTTP/1.1 " + strStatus + "\r\nContent-Length: " + std::to_string(strBody.size()) +
               "\r\nConnection: close\r\n" + strExtraHeaders + "\r\n" + strBody;
    }
    // Waits until the server is asked to stop (a connection that never answers).
    bool Stopping() const { return m_bStop; }

private:
    void Run() {
        while (!m_bStop) {
            pollfd pfd{m_nListen, POLLIN, 0};
            // The 20 ms limit bounds how late a stop is noticed while no client connects.
            if (poll(&pfd, 1, 20) <= 0) {
                continue;
            }
            int nFd = accept(m_nListen, nullptr, nullptr);
            if (nFd < 0) {
                continue;
            }
            std::string strRequest;
            char aBuffer[1024];
            while (strRequest.find("\r\n\r\n") == std::string::npos && !m_bStop) {
                pollfd cfd{nFd, POLLIN, 0};
                if (poll(&cfd, 1, 20) <= 0) {
                    continue;
                }
                ssize_t n = recv(nFd, aBuffer, sizeof(aBuffer), 0);
                if (n <= 0) {
                    break;
                }
                strRequest.append(aBuffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the handler replies, so a client that has its answer finds its
                // request in Requests().
                m_vRequests.push_back(strRequest);
            }
            m_handler(nFd, strRequest);
            close(nFd);
        }
    }

    Handler m_handler;
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_vRequests;
    std::thread m_thread;
};
