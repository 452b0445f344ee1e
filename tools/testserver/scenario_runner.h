// Runs a scenario (scenario.h) against the messages of one or two test-server instances: the rules' steps
// at their times, the expectations checked against what the client sent. What happens is reported as lines
// ("sent 868 of 200 bytes (line 12)", "expect 4034 met (line 20)"); a line beginning with "FAULT" is an
// expectation not met or a step that could not be made from its triggering message.
#pragma once
#include "testserver/scenario.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

class ScenarioRunner {
public:
    // Both are called with no lock of the runner held, on the server's thread or the runner's own.
    using SendFn = std::function<bool(int nInstance, std::vector<uint8_t> vRecord)>;
    using CloseFn = std::function<void(int nInstance)>;
    using LineSink = std::function<void(const std::string& strLine)>;

    ScenarioRunner(Scenario scenario, ScenarioVariables vars, SendFn send, CloseFn close, LineSink sink = nullptr);
    // Stops the timer thread; stop the servers first (their threads call in).
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    const Scenario& GetScenario() const { return m_scenario; }
    void SetPort2(uint16_t wPort);
    // A good hello on an instance (1 main, 2 second).
    void OnHello(int nInstance);
    // One whole plain message the client sent to an instance.
    void OnMessage(int nInstance, const std::vector<uint8_t>& vMessage);

    std::vector<std::string> GetLines() const;
    bool WaitForLine(const std::string& strText, int nTimeoutMs) const;
    // The expectations still open, reported as not met (the end of a run).
    std::vector<std::string> Finish();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        const ScenarioStep* pStep;
        std::vector<uint8_t> vTrigger;
        Clock::time_point triggered;
    };
    struct Expectation {
        const ScenarioStep* pStep;
        std::vector<uint8_t> vTrigger;
        Clock::time_point from;
        Clock::time_point deadline;
    };
    // An await step reached and not yet met: the rule's steps after it wait for its message.
    struct Awaiting {
        const ScenarioRule* pRule;
        size_t uStep; // the await's index in the rule
        std::vector<uint8_t> vTrigger;
        Clock::time_point from;
        Clock::time_point deadline;
    };
    struct Received {
        int nInstance;
        Clock::time_point at;
        std::vector<uint8_t> vBytes;
    };

    void Trigger(int nInstance, bool bHello, uint16_t wType, const std::vector<uint8_t>& vTrigger);
    void RunStep(const ScenarioStep& rStep, const std::vector<uint8_t>& vTrigger, Clock::time_point triggered);
    // Queues the rule's steps from uFrom up to its next await (included), their times counted from base less
    // uBaseDelayMs; the ones due now go to vNow. Called with the mutex held.
    void QueueSteps(const ScenarioRule& rRule, size_t uFrom, uint32_t uBaseDelayMs,
                    const std::vector<uint8_t>& vTrigger, Clock::time_point base,
                    std::vector<const ScenarioStep*>& vNow);
    // The await step was met at the time: the steps after it are queued (mutex held).
    void ReleaseAwait(const ScenarioRule& rRule, size_t uStep, const std::vector<uint8_t>& vTrigger,
                      Clock::time_point at, std::vector<const ScenarioStep*>& vNow);
    void TimerLoop();
    void Report(const std::string& strLine);
    ScenarioVariables Vars() const;

    Scenario m_scenario;
    SendFn m_send;
    CloseFn m_close;
    LineSink m_sink;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    ScenarioVariables m_vars;
    std::vector<bool> m_vFired;
    std::vector<Pending> m_vPending;
    std::vector<Expectation> m_vExpectations;
    std::vector<Awaiting> m_vAwaiting;
    std::vector<Received> m_vReceived;
    std::vector<std::string> m_vLines;
    bool m_bStop = false;
    std::thread m_thread;
};

} // namespace testserver
