// The scenario's instances wired to its runner.
#include "testserver/scenario_host.h"

namespace testserver {

namespace {

// The new instance takes the main one's profile, so both treat a client alike in whatever the
// profile sets. A null result means the scenario has no second instance, and the other methods
// test for that.
std::unique_ptr<TestServer> MakeSecond(const Scenario& rScenario, const TestServer& rMain) {
    if (!rScenario.bSecondInstance) {
        return nullptr;
    }
    return std::make_unique<TestServer>(rMain.GetProfile());
}

} // namespace

// The members are built in their declared order: MakeSecond must read the scenario before the
// runner's initializer moves it away.
ScenarioHost::ScenarioHost(TestServer& rMain, Scenario scenario, ScenarioVariables vars, bool bHookMain,
                           ScenarioRunner::LineSink sink)
    : m_rMain(rMain), m_pSecond(MakeSecond(scenario, rMain)),
      m_runner(
          std::move(scenario), vars,
          [this](int nInstance, std::vector<uint8_t> vRecord) {
              // Instance 2 without a second server gives false here, which the runner reports as a
              // FAULT line.
              TestServer* pTarget = nInstance == 2 ? m_pSecond.get() : &m_rMain;
              return pTarget != nullptr && pTarget->Send(std::move(vRecord));
          },
          [this](int nInstance) {
              TestServer* pTarget = nInstance == 2 ? m_pSecond.get() : &m_rMain;
              if (pTarget != nullptr) {
                  pTarget->CloseClient();
              }
          },
          std::move(sink)) {
    if (m_pSecond != nullptr) {
        m_pSecond->SetHelloHook([this](int, uint32_t, bool bOk) {
            // A failed hello triggers no rule.
            if (bOk) {
                m_runner.OnHello(2);
            }
        });
        m_pSecond->SetMessageHook([this](const ReceivedMessage& rMessage) { m_runner.OnMessage(2, rMessage.vBytes); });
    }
    if (bHookMain) {
        m_rMain.SetHelloHook([this](int, uint32_t, bool bOk) {
            if (bOk) {
                m_runner.OnHello(1);
            }
        });
        m_rMain.SetMessageHook([this](const ReceivedMessage& rMessage) { m_runner.OnMessage(1, rMessage.vBytes); });
    }
}

ScenarioHost::~ScenarioHost() {
    // The runner is declared last and so is destroyed first, while the second server object still
    // exists for the runner's own thread to call.
    StopSecond();
}

bool ScenarioHost::StartSecond() {
    if (m_pSecond == nullptr) {
        return true;
    }
    if (!m_pSecond->Start(0)) {
        return false;
    }
    // The port is known only once Start has succeeded. Steps that run earlier see the wPort2 given
    // to the constructor.
    m_runner.SetPort2(m_pSecond->GetPort());
    return true;
}

void ScenarioHost::StopSecond() {
    if (m_pSecond != nullptr) {
        m_pSecond->Stop();
    }
}

uint16_t ScenarioHost::GetSecondPort() const {
    return m_pSecond != nullptr ? m_pSecond->GetPort() : 0;
}

} // namespace testserver
