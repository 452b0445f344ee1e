// A small file server on 127.0.0.1 for download tests: serves bodies by (decoded) path and can
// misbehave on purpose (stall, cut the body short, leave the length out, answer with an error).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Serves registered bodies over HTTP from one background thread, one connection at a time. The
// constructor opens the port and starts Run, which accepts a client, lets Serve read one request
// and answer it by the file's mode, then closes the connection. Tests register files with Put and
// read the request log through Targets and Count; m_mutex guards both, as they are shared with the
// thread. While a stalled answer is held open, further clients wait in the listen queue.
class FileHttpServer {
public:
    enum class Mode {
        Normal,
        NoLength, // no Content-Length: the body ends when the connection closes
        Stall,    // headers and half the body, then silence until the client gives up
        Truncate, // the full length announced, half the body sent, then the connection closes
        Redirect, // 302 to the body text as location
    };

    FileHttpServer() {
        m_nListen = socket(AF_INET, SOCK_STREAM, 0);
        int nOne = 1;
        setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
        // The port stays zero, so the system picks a free one; getsockname then reads back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t nLen = sizeof(addr);
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &nLen);
        m_nPort = ntohs(addr.sin_port);
        // Listening starts before the constructor returns, so a client may connect at once, even
        // if the thread has not reached its first accept.
        listen(m_nListen, 16);
        m_thread = std::thread([this] { Run(); });
    }
    ~FileHttpServer() {
        // The order matters: the flag ends the loops, join waits for the thread, and only then is
        // the socket it polls closed.
        m_bStop = true;
        m_thread.join();
        close(m_nListen);
    }
    FileHttpServer(const FileHttpServer&) = delete;
    FileHttpServer& operator=(const FileHttpServer&) = delete;

    int Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_nPort) + "/"; }

    // strPath is the decoded path without the leading '/', e.g. "data/a b.bin".
    void Put(const std::string& strPath, const std::string& strBody, Mode eMode = Mode::Normal) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The key gets the leading slash that request paths have, so Put("a.bin") answers
        // "/a.bin". An existing entry is replaced, which lets a test change a file between two
        // requests.
        m_mFiles["/" + strPath] = File{strBody, eMode};
    }
    void Remove(const std::string& strPath) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mFiles.erase("/" + strPath);
    }
    // The raw request targets, query included, in arrival order.
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vTargets;
    }
    // How many requests asked for this decoded path (any query).
    int Count(const std::string& strPath) {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string& str : m_vDecoded) {
            // Requests answered with 404 count too, since Serve logs the path before it looks for
            // the file.
            n += str == "/" + strPath;
        }
        return n;
    }
    void ClearLog() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vTargets.clear();
        m_vDecoded.clear();
    }

private:
    struct File {
        std::string strBody;
        Mode eMode = Mode::Normal;
    };

    static int Hex(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        // -1 marks a character that is no hex digit; Decode then leaves the percent sign as it
        // stands.
        return -1;
    }
    static std::string Decode(const std::string& strTarget) {
        std::string strOut;
        for (size_t i = 0; i < strTarget.size() && strTarget[i] != '?'; ++i) {
            // The size test makes sure both digits exist. "a%20b?x=1" becomes "a b", while a
            // cut-off "%4" is kept literally.
            if (strTarget[i] == '%' && i + 2 < strTarget.size() && Hex(strTarget[i + 1]) >= 0 &&
                Hex(strTarget[i + 2]) >= 0) {
                strOut += static_cast<char>(Hex(strTarget[i + 1]) * 16 + Hex(strTarget[i + 2]));
                i += 2;
            } else {
                strOut += strTarget[i];
            }
        }
        return strOut;
    }
    static void Send(int nFd, const std::string& str) {
        size_t uDone = 0;
        while (uDone < str.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return; otherwise SIGPIPE could end the whole test
            // process.
            ssize_t n = send(nFd, str.data() + uDone, str.size() - uDone, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            uDone += static_cast<size_t>(n);
        }
    }
    // Until the client hangs up or the server stops.
    void WaitForHangUp(int nFd) {
        while (!m_bStop) {
            pollfd pfd{nFd, POLLIN, 0};
            // The 20 ms limit lets the loop notice m_bStop even when the client stays silent.
            // Bytes that still arrive are read and dropped; recv returns 0 once the client has
            // closed.
            if (poll(&pfd, 1, 20) > 0) {
                char c;
                if (recv(nFd, &c, 1, 0) <= 0) {
                    return;
                }
            }
        }
    }

    void Serve(int nFd) {
        std::string strRequest;
        char aBuffer[2048];
        // Bounds the wait for a client that never finishes its headers, as it would keep the only
        // thread busy.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The headers may arrive in pieces, so the whole text gathered so far is searched for the
        // blank line.
        while (strRequest.find("\r\n\r\n") == std::string::npos && !m_bStop &&
               std::chrono::steady_clock::now() < tEnd) {
            pollfd pfd{nFd, POLLIN, 0};
            if (poll(&pfd, 1, 20) <= 0) {
                continue;
            }
            ssize_t n = recv(nFd, aBuffer, sizeof(aBuffer), 0);
            if (n <= 0) {
                return;
            }
            strRequest.append(aBuffer, static_cast<size_t>(n));
        }
        // The target lies between the first two spaces. In "GET /a.bin?x=1 HTTP/1.1" they are at 3
        // and 14, giving the 10 characters "/a.bin?x=1". The method is not looked at, and without
        // two spaces the connection closes unanswered.
        size_t uStart = strRequest.find(' ');
        size_t uEnd = uStart == std::string::npos ? uStart : strRequest.find(' ', uStart + 1);
        if (uEnd == std::string::npos) {
            return;
        }
        std::string strTarget = strRequest.substr(uStart + 1, uEnd - uStart - 1);
        std::string strPath = Decode(strTarget);
        File file;
        bool bFound = false;
        {
            // The lock covers only the log and the lookup. The file is copied out, so a slow or
            // stalled send does not block Put or Targets, and a Remove meanwhile cannot disturb
            // the answer.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_vTargets.push_back(strTarget);
            m_vDecoded.push_back(strPath);
            auto it = m_mFiles.find(strPath);
            if (it != m_mFiles.end()) {
                file = it->second;
                bFound = true;
            }
        }
        if (!bFound) {
            Send(nFd, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            return;
        }
        const std::string& strBody = file.strBody;
        std::string strLength = "Content-Length: " + std::to_string(strBody.size()) + "\r\n";
        switch (file.eMode) {
        case Mode::Normal:
            Send(nFd, "HTTP/1.1 200 OK\r\n" + strLength + "Connection: close\r\n\r\n" + strBody);
            break;
        case Mode::NoLength:
            Send(nFd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + strBody);
            break;
        case Mode::Stall:
            // A 10-byte body is announced as 10 but only 5 bytes follow; an odd size rounds down,
            // so 5 gives 2.
            Send(nFd, "HTTP/1.1 200 OK\r\n" + strLength + "Connection: close\r\n\r\n" +
                          strBody.substr(0, strBody.size() / 2));
            WaitForHangUp(nFd);
            break;
        case Mode::Truncate:
            // Sends the same bytes as Stall but returns at once, so the client sees the connection
            // end early instead of going quiet.
            Send(nFd, "HTTP/1.1 200 OK\r\n" + strLength + "Connection: close\r\n\r\n" +
                          strBody.substr(0, strBody.size() / 2));
            break;
        case Mode::Redirect:
            Send(nFd,
                 "HTTP/1.1 302 Found\r\nLocation: " + strBody + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        }
    }

    void Run() {
        while (!m_bStop) {
            pollfd pfd{m_nListen, POLLIN, 0};
            // Waiting in short steps rather than in accept keeps the destructor's join from
            // hanging when no client comes.
            if (poll(&pfd, 1, 20) <= 0) {
                continue;
            }
            int nFd = accept(m_nListen, nullptr, nullptr);
            if (nFd < 0) {
                continue;
            }
            Serve(nFd);
            // Ends the sending side after the answer; for NoLength this is what tells the client
            // the body is complete.
            shutdown(nFd, SHUT_WR);
            close(nFd);
        }
    }

    int m_nListen = -1;
    int m_nPort = 0;
    // Atomic because the destructor sets it while the server thread reads it without the mutex.
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::map<std::string, File> m_mFiles;
    // Filled and cleared together with m_vDecoded, so the same index in both means the same
    // request.
    std::vector<std::string> m_vTargets;
    std::vector<std::string> m_vDecoded;
    std::thread m_thread;
};
