// The guild emblem HTTP responder of the test server.
#include "testserver/emblem_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sampledata/sample_guild_emblem.h"

namespace testserver {

// Serves one fixed picture over loopback HTTP from a single background thread. Start opens the
// listening socket and launches Serve, which takes one client at a time, reads its request,
// answers with BuildResponse and closes the connection. Stop raises the shared flag, joins the
// thread and then closes the listener. The destructor goes through Stop because destroying a
// joinable std::thread would terminate the process.
EmblemHttpResponder::~EmblemHttpResponder() {
    Stop();
}

std::string EmblemHttpResponder::BuildResponse(const std::string& strRequestLine, bool* pbEmblem) {
    // The trailing space ends the path, so the same name with "?x" behind it gets the 404.
    const std::string strWanted = std::string("GET /guild/") + sampledata::kSampleEmblemFileName + " ";
    const bool bEmblem = strRequestLine.compare(0, strWanted.size(), strWanted) == 0;
    if (pbEmblem != nullptr) {
        *pbEmblem = bEmblem;
    }
    if (bEmblem) {
        const sampledata::Bytes v = sampledata::BuildSampleGuildEmblem();
        return "HTTP/1.1 200 OK\r\nContent-Type: image/bmp\r\nContent-Length: " + std::to_string(v.size()) +
               "\r\nConnection: close\r\n\r\n" + std::string(v.begin(), v.end());
    }
    const std::string strBody = "<html><body>404 no such emblem</body></html>";
    return "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(strBody.size()) +
           "\r\nConnection: close\r\n\r\n" + strBody;
}

bool EmblemHttpResponder::Start(uint16_t wPort) {
    m_nListenFd = socket(AF_INET, SOCK_STREAM, 0);
    if (m_nListenFd < 0) {
        return false;
    }
    int nOne = 1;
    setsockopt(m_nListenFd, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(wPort);
    socklen_t nLen = sizeof(addr);
    // getsockname reads the bound address back; with wPort 0 this is how m_wPort learns the port
    // the system picked.
    if (bind(m_nListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(m_nListenFd, 8) != 0 ||
        getsockname(m_nListenFd, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0) {
        close(m_nListenFd);
        m_nListenFd = -1;
        return false;
    }
    m_wPort = ntohs(addr.sin_port);
    // Has to be cleared before the thread starts: after an earlier Stop it is still true and Serve
    // would return at once.
    m_bStop = false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void EmblemHttpResponder::Stop() {
    m_bStop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Closed after the join, since Serve still polls this descriptor until it ends.
    if (m_nListenFd >= 0) {
        close(m_nListenFd);
        m_nListenFd = -1;
    }
}

void EmblemHttpResponder::Serve() {
    while (!m_bStop) {
        pollfd listenPoll{m_nListenFd, POLLIN, 0};
        // The 50 ms timeout lets an idle loop notice m_bStop soon.
        if (poll(&listenPoll, 1, 50) <= 0) {
            continue;
        }
        const int nClient = accept(m_nListenFd, nullptr, nullptr);
        if (nClient < 0) {
            continue;
        }
        // The request line is all that matters; headers are read up to their blank line (or 2 s).
        std::string strRequest;
        char aBuffer[1024];
        // Only idle polls are counted: 40 of 50 ms make the 2 s.
        for (int nWaits = 0;
             nWaits < 40 && strRequest.find("\r\n\r\n") == std::string::npos && strRequest.size() < 8192;) {
            pollfd clientPoll{nClient, POLLIN, 0};
            if (poll(&clientPoll, 1, 50) <= 0) {
                ++nWaits;
                continue;
            }
            const ssize_t n = recv(nClient, aBuffer, sizeof(aBuffer), 0);
            if (n <= 0) {
                break;
            }
            strRequest.append(aBuffer, size_t(n));
        }
        bool bEmblem = false;
        // Without a line end, find gives npos and the whole text is taken; an empty request gets
        // the 404.
        const std::string strResponse = BuildResponse(strRequest.substr(0, strRequest.find("\r\n")), &bEmblem);
        (bEmblem ? m_nEmblems : m_nErrors)++;
        size_t uSent = 0;
        while (uSent < strResponse.size()) {
            // send may take only part of the data, so the loop goes on from uSent. MSG_NOSIGNAL
            // makes a closed peer an error result instead of a SIGPIPE.
            const ssize_t n = send(nClient, strResponse.data() + uSent, strResponse.size() - uSent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            uSent += size_t(n);
        }
        close(nClient);
    }
}

} // namespace testserver
