// A scenario run on the test server: the runner wired to the main instance and, when the scenario asks for
// one, to a second listening instance of its own.
#pragma once
#include "testserver/scenario_runner.h"
#include "testserver/test_server.h"

#include <memory>

namespace testserver {

class ScenarioHost {
public:
    // bHookMain: the host takes the main instance's hello and message hooks (no login road); else the road
    // passes the messages on with OnMainMessage. Call before the main instance starts.
    ScenarioHost(TestServer& rMain, Scenario scenario, ScenarioVariables vars, bool bHookMain,
                 ScenarioRunner::LineSink sink = nullptr);
    // Stops the second instance before the runner goes (its thread calls in).
    ~ScenarioHost();
    ScenarioHost(const ScenarioHost&) = delete;
    ScenarioHost& operator=(const ScenarioHost&) = delete;

    // Starts the second instance when there is one; false when it cannot listen.
    bool StartSecond();
    void StopSecond();
    // 0 without a second instance.
    uint16_t GetSecondPort() const;
    void OnMainMessage(const std::vector<uint8_t>& vMessage) { m_runner.OnMessage(1, vMessage); }
    ScenarioRunner& Runner() { return m_runner; }
    TestServer* Second() { return m_pSecond.get(); }

private:
    TestServer& m_rMain;
    std::unique_ptr<TestServer> m_pSecond;
    ScenarioRunner m_runner;
};

} // namespace testserver
