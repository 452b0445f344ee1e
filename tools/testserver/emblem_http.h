// A small HTTP responder for guild emblems on 127.0.0.1: "GET /guild/b01000007.bmp" answers the sample
// guild's emblem picture, any other address a short error page.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace testserver {

class EmblemHttpResponder {
public:
    EmblemHttpResponder() = default;
    ~EmblemHttpResponder();
    EmblemHttpResponder(const EmblemHttpResponder&) = delete;
    EmblemHttpResponder& operator=(const EmblemHttpResponder&) = delete;

    // Listens on 127.0.0.1 (port 0: one the system picks); false when the port cannot be had.
    bool Start(uint16_t wPort);
    void Stop();
    uint16_t GetPort() const { return m_wPort; }
    // How many requests were answered with the emblem and with the error page.
    int GetEmblemsServed() const { return m_nEmblems; }
    int GetErrorsServed() const { return m_nErrors; }

    // The whole response for a request's first line ("GET /path HTTP/1.1").
    static std::string BuildResponse(const std::string& strRequestLine, bool* pbEmblem = nullptr);

private:
    void Serve();

    int m_nListenFd = -1;
    uint16_t m_wPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nEmblems{0};
    std::atomic<int> m_nErrors{0};
};

} // namespace testserver
