// One scenario file played by a real test-server instance to a plain socket client on a free port: the
// scenario tests share the start-up, the greeting, and the two ways of meeting the answers (read back here,
// or handed to a scene's message handler as the game's socket would).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "testserver/scenario.h"
#include "testserver/scenario_host.h"
#include "tools/plain_client.h"

namespace qeltest {

using Bytes = std::vector<uint8_t>;

// A zeroed message of that type and size, as sent by the client with that id.
inline Bytes ScenarioMessage(uint16_t wType, size_t uSize, uint16_t wOwnId) {
    Bytes v(uSize, 0);
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wOwnId);
    return v;
}

// A chat command (820) carrying that word, as the client's command line sends it.
inline Bytes ScenarioChatCommand(const char* szWord, uint16_t wOwnId) {
    Bytes v = ScenarioMessage(820, 288, wOwnId);
    for (size_t u = 0; szWord[u] != 0 && 12 + u < v.size(); ++u) {
        v[12 + u] = static_cast<uint8_t>(szWord[u]);
    }
    return v;
}

class ScenarioSession {
public:
    // Reads tools/testserver/scenarios/<strFile>, starts its server for that own id (standing on the
    // scenario's start cell, else the sample town's) and connects a client that has said hello; a failure
    // names its step.
    testing::AssertionResult Start(const std::string& strFile, uint16_t wOwnId) {
        std::string strError;
        if (!testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + strFile,
                                          m_scenario, strError)) {
            return testing::AssertionFailure() << strFile << ": " << strError;
        }
        const uint16_t wX = m_scenario.bStartCell ? m_scenario.wStartCellX : uint16_t{1040};
        const uint16_t wY = m_scenario.bStartCell ? m_scenario.wStartCellY : uint16_t{1724};
        m_pHost = std::make_unique<testserver::ScenarioHost>(m_server, m_scenario,
                                                             testserver::ScenarioVariables{wOwnId, wX, wY, 0}, true);
        if (!m_server.Start(0)) {
            return testing::AssertionFailure() << "the test server did not start";
        }
        if (!m_client.Connect(m_server.GetPort()) || !m_client.SendHello()) {
            return testing::AssertionFailure() << "the client could not connect";
        }
        if (!m_server.WaitForHello(3000)) {
            return testing::AssertionFailure() << "the server saw no hello";
        }
        return testing::AssertionSuccess();
    }
    // The runner's thread calls into the server: the server stops first.
    void Stop() {
        m_server.Stop();
        m_pHost.reset();
    }

    bool Send(const Bytes& v) { return m_client.Send(v); }
    // Every message, in order; how many.
    size_t Forward(const std::vector<Bytes>& v) {
        for (const Bytes& m : v) {
            EXPECT_TRUE(m_client.Send(m));
        }
        return v.size();
    }
    // The next message from the server; empty when none came in time.
    Bytes Next(int nTimeoutMs = 3000) {
        auto v = m_client.Receive(nTimeoutMs);
        return v.has_value() ? *v : Bytes{};
    }
    // The next message from the server handed to the scene's handler; empty (and not handed on) when none
    // came or it is shorter than a header.
    template <class Scene>
    Bytes PassTo(Scene& rScene, int nTimeoutMs = 3000) {
        Bytes v = Next(nTimeoutMs);
        if (v.size() < kMsgHeaderSize) {
            return {};
        }
        rScene.OnPacketEvent(GetMsgType(v.data()), v.data());
        return v;
    }
    // Its type, 0 when none came.
    static uint16_t TypeOf(const Bytes& v) { return v.size() >= kMsgHeaderSize ? GetMsgType(v.data()) : 0; }

    testserver::Scenario m_scenario;
    testserver::TestServer m_server{GetDefaultProtocolProfile()};
    PlainClient m_client{GetDefaultProtocolProfile()};
    std::unique_ptr<testserver::ScenarioHost> m_pHost;
};

} // namespace qeltest
