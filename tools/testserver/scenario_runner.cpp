// The scenario's steps in time and its expectations.
#include "testserver/scenario_runner.h"

#include "core/msg_header.h"
#include "testserver/login_road.h"
#include "testserver/select_road.h"

#include <algorithm>
#include <cstring>

namespace testserver {

namespace {

// Bounds the memory of a long run. Messages past this count still trigger rules and meet open
// steps, but an expect or await reached later cannot find them by looking back.
constexpr size_t kMaxKeptMessages = 20000;

std::string At(const ScenarioStep& rStep) {
    return " (line " + std::to_string(rStep.nLine) + ")";
}

} // namespace

// m_vFired is sized from the member m_scenario, since the parameter has been moved from by then.
// Pending, Expectation and Awaiting keep pointers into m_scenario's rules and steps, so those
// vectors must not change after construction.
ScenarioRunner::ScenarioRunner(Scenario scenario, ScenarioVariables vars, SendFn send, CloseFn close, LineSink sink)
    : m_scenario(std::move(scenario)), m_send(std::move(send)), m_close(std::move(close)), m_sink(std::move(sink)),
      m_vars(vars), m_vFired(m_scenario.vRules.size(), false) {
    // Started in the body, when all members the loop uses are ready.
    m_thread = std::thread([this] { TimerLoop(); });
}

ScenarioRunner::~ScenarioRunner() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the timer cannot test the flag, miss the notify and then sleep
        // on. Steps still pending are not run.
        m_bStop = true;
    }
    m_cv.notify_all();
    m_thread.join();
}

void ScenarioRunner::SetPort2(uint16_t wPort) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vars.wPort2 = wPort;
}

ScenarioVariables ScenarioRunner::Vars() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vars;
}

// Must be called without the mutex, which it takes itself. The sink runs after the lock is
// released, so it may call GetLines, and it can be called from the server's threads as well as the
// timer's.
void ScenarioRunner::Report(const std::string& strLine) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vLines.push_back(strLine);
    }
    m_cv.notify_all();
    if (m_sink) {
        m_sink(strLine);
    }
}

std::vector<std::string> ScenarioRunner::GetLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vLines;
}

// Searches all lines reported so far for the text as a substring, so a line from before the call
// counts at once. False when the time runs out.
bool ScenarioRunner::WaitForLine(const std::string& strText, int nTimeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [&] {
        return std::any_of(m_vLines.begin(), m_vLines.end(),
                           [&](const std::string& str) { return str.find(strText) != std::string::npos; });
    });
}

void ScenarioRunner::OnHello(int nInstance) {
    // A hello has no bytes, so a copy in one of its rule's steps cannot be resolved.
    Trigger(nInstance, true, 0, {});
}

void ScenarioRunner::OnMessage(int nInstance, const std::vector<uint8_t>& vMessage) {
    // The type is read from the header, so anything shorter is dropped before it is kept or
    // matched.
    if (vMessage.size() < static_cast<size_t>(kMsgHeaderSize)) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const ScenarioVariables vars = Vars();
    std::vector<std::string> vMet;
    std::vector<const ScenarioStep*> vNow;
    std::vector<std::vector<uint8_t>> vNowTriggers;
    {
        // Keeping the message and matching it happen under one lock. An expect or await looks back
        // and registers under the same lock, so a message is either found in the list or matched
        // here, and cannot slip between the two.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_vReceived.size() < kMaxKeptMessages) {
            m_vReceived.push_back(Received{nInstance, now, vMessage});
        }
        // One message may meet several awaits, and expectations as well. ReleaseAwait adds to vNow
        // and m_vPending but not to m_vAwaiting, so the iterator stays valid.
        for (auto it = m_vAwaiting.begin(); it != m_vAwaiting.end();) {
            const ScenarioStep& rAwait = it->pRule->vSteps[it->uStep];
            if (rAwait.nInstance == nInstance && MeetsExpectation(rAwait, vars, it->vTrigger, vMessage)) {
                vMet.push_back("await " + std::to_string(rAwait.wType) + " met" + At(rAwait));
                // Moved out before the erase, because the rule, index and trigger are still needed
                // to release the later steps.
                const Awaiting awaiting = std::move(*it);
                it = m_vAwaiting.erase(it);
                const size_t uBefore = vNow.size();
                ReleaseAwait(*awaiting.pRule, awaiting.uStep, awaiting.vTrigger, now, vNow);
                // Keeps vNowTriggers parallel to vNow, as each await has its own trigger. If vNow
                // held 2 steps and this release adds 3, three copies of this trigger are appended,
                // at indexes 2 to 4.
                vNowTriggers.insert(vNowTriggers.end(), vNow.size() - uBefore, awaiting.vTrigger);
            } else {
                ++it;
            }
        }
        for (auto it = m_vExpectations.begin(); it != m_vExpectations.end();) {
            if (it->pStep->nInstance == nInstance && MeetsExpectation(*it->pStep, vars, it->vTrigger, vMessage)) {
                vMet.push_back("expect " + std::to_string(it->pStep->wType) + " met" + At(*it->pStep));
                it = m_vExpectations.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The release may have queued a step due before the time the timer sleeps to, so it must look
    // again.
    m_cv.notify_all();
    for (const std::string& strLine : vMet) {
        Report(strLine);
    }
    for (size_t i = 0; i < vNow.size(); ++i) {
        RunStep(*vNow[i], vNowTriggers[i], now);
    }
    // Rules are tried last, so the immediate steps this message released run before those it
    // triggers.
    Trigger(nInstance, false, GetMsgType(vMessage.data()), vMessage);
}

// Step delays count from the trigger, so after an await the await's own delay is taken off. With
// an await at 100 ms and a later step at 350 ms, that step is due 250 ms after base. Immediate
// steps keep their file order in vNow; the caller runs them after releasing the mutex.
void ScenarioRunner::QueueSteps(const ScenarioRule& rRule, size_t uFrom, uint32_t uBaseDelayMs,
                                const std::vector<uint8_t>& vTrigger, Clock::time_point base,
                                std::vector<const ScenarioStep*>& vNow) {
    for (size_t i = uFrom; i < rRule.vSteps.size(); ++i) {
        const ScenarioStep& rStep = rRule.vSteps[i];
        // The comparison comes first because the subtraction is unsigned and would wrap.
        const uint32_t uDelayMs = rStep.uDelayMs > uBaseDelayMs ? rStep.uDelayMs - uBaseDelayMs : 0;
        if (uDelayMs == 0) {
            vNow.push_back(&rStep);
        } else {
            // Base is kept as the triggered time too: it is the earliest moment from which an
            // expect or await looks back.
            m_vPending.push_back(Pending{base + std::chrono::milliseconds(uDelayMs), &rStep, vTrigger, base});
        }
        // What follows an await stays unqueued until ReleaseAwait, so a rule never has steps
        // waiting beyond its open await.
        if (rStep.eKind == ScenarioStep::Kind::Await) {
            return;
        }
    }
}

void ScenarioRunner::ReleaseAwait(const ScenarioRule& rRule, size_t uStep, const std::vector<uint8_t>& vTrigger,
                                  Clock::time_point at, std::vector<const ScenarioStep*>& vNow) {
    // An await that is the rule's last step queues nothing.
    QueueSteps(rRule, uStep + 1, rRule.vSteps[uStep].uDelayMs, vTrigger, at, vNow);
}

// All matching rules fire, in file order, not just the first. A hello is matched by instance
// alone, without type or fields.
void ScenarioRunner::Trigger(int nInstance, bool bHello, uint16_t wType, const std::vector<uint8_t>& vTrigger) {
    const Clock::time_point now = Clock::now();
    std::vector<const ScenarioStep*> vNow;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < m_scenario.vRules.size(); ++i) {
            const ScenarioRule& rRule = m_scenario.vRules[i];
            if (rRule.nInstance != nInstance || rRule.bHello != bHello || (!bHello && rRule.wType != wType) ||
                (rRule.bOnce && m_vFired[i])) {
                continue;
            }
            // The mutex is held, so m_vars is read directly; Vars() would lock it again and hang.
            // The message is its own trigger here, so a copy compares two places in it:
            // u16@12=copy@6 holds when bytes 12-13 equal bytes 6-7.
            if (!bHello && !MeetsFields(rRule.vFields, m_vars, vTrigger, vTrigger)) {
                continue;
            }
            // Marked under the same lock as the test above, so two threads cannot both fire a
            // "once" rule.
            m_vFired[i] = true;
            QueueSteps(rRule, 0, 0, vTrigger, now, vNow);
        }
    }
    m_cv.notify_all();
    for (const ScenarioStep* pStep : vNow) {
        RunStep(*pStep, vTrigger, now);
    }
}

// Call without the mutex, since Vars and Report lock it. The sending kinds fill vRecords for the
// loop at the end, while Expect, Await and Close finish in their own case. Variables are read when
// the step runs, not when it was queued.
void ScenarioRunner::RunStep(const ScenarioStep& rStep, const std::vector<uint8_t>& vTrigger,
                             Clock::time_point triggered) {
    const ScenarioVariables vars = Vars();
    std::vector<std::vector<uint8_t>> vRecords;
    switch (rStep.eKind) {
    case ScenarioStep::Kind::Send:
    case ScenarioStep::Kind::Oversize: {
        std::vector<uint8_t> vRecord;
        // Only this step is lost; the callers go on with the rule's other steps.
        if (!BuildScenarioRecord(rStep, vars, vTrigger, vRecord)) {
            Report("FAULT the triggering message is too short for the copies of " + std::to_string(rStep.wType) +
                   At(rStep));
            return;
        }
        vRecords.push_back(std::move(vRecord));
        break;
    }
    case ScenarioStep::Kind::Hex:
        vRecords.push_back(rStep.vHex);
        break;
    case ScenarioStep::Kind::Sweep:
        for (size_t uSize : SweepSizes(rStep)) {
            std::vector<uint8_t> vRecord(uSize, 0);
            SetMsgType(vRecord.data(), rStep.wType);
            SetMsgId(vRecord.data(), vars.wOwnId);
            for (const ScenarioField& rField : rStep.vFields) {
                std::vector<uint8_t> vBytes;
                // Unlike in Send, a field that does not fit or cannot be copied is left out
                // without a line. For the form =20 the sizes are 12, 19 and 21, and u32@16 needs
                // 20 bytes, so only the last record gets it. Fields are written after the own id,
                // so one at the id's offset replaces it.
                if (rField.uOffset + rField.uWidth <= uSize && ResolveField(rField, vars, vTrigger, vBytes)) {
                    std::memcpy(vRecord.data() + rField.uOffset, vBytes.data(), vBytes.size());
                }
            }
            vRecords.push_back(std::move(vRecord));
        }
        break;
    case ScenarioStep::Kind::Expect: {
        std::string strMet;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // What came since the trigger counts: the client may have answered before this step was reached.
            for (const Received& rReceived : m_vReceived) {
                if (rReceived.nInstance == rStep.nInstance && rReceived.at >= triggered &&
                    MeetsExpectation(rStep, vars, vTrigger, rReceived.vBytes)) {
                    strMet = "expect " + std::to_string(rStep.wType) + " met" + At(rStep);
                    break;
                }
            }
            if (strMet.empty()) {
                // The window starts when the step is reached, not at the trigger.
                const Clock::time_point now = Clock::now();
                m_vExpectations.push_back(
                    Expectation{&rStep, vTrigger, now, now + std::chrono::milliseconds(rStep.uWindowMs)});
            }
        }
        m_cv.notify_all();
        if (!strMet.empty()) {
            Report(strMet);
        }
        return;
    }
    case ScenarioStep::Kind::Await: {
        std::string strMet;
        std::vector<const ScenarioStep*> vNow;
        const Clock::time_point now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const ScenarioRule* pRule = nullptr;
            size_t uStep = 0;
            for (const ScenarioRule& rRule : m_scenario.vRules) {
                // The rule and index are recovered from the step's address, so rStep must be the
                // element inside m_scenario and not a copy of it.
                if (!rRule.vSteps.empty() && &rStep >= &rRule.vSteps.front() && &rStep <= &rRule.vSteps.back()) {
                    pRule = &rRule;
                    uStep = static_cast<size_t>(&rStep - &rRule.vSteps.front());
                }
            }
            if (pRule == nullptr) {
                return;
            }
            for (const Received& rReceived : m_vReceived) {
                if (rReceived.nInstance == rStep.nInstance && rReceived.at >= triggered &&
                    MeetsExpectation(rStep, vars, vTrigger, rReceived.vBytes)) {
                    strMet = "await " + std::to_string(rStep.wType) + " met" + At(rStep);
                    break;
                }
            }
            if (strMet.empty()) {
                m_vAwaiting.push_back(
                    Awaiting{pRule, uStep, vTrigger, now, now + std::chrono::milliseconds(rStep.uWindowMs)});
            } else {
                ReleaseAwait(*pRule, uStep, vTrigger, now, vNow);
            }
        }
        // Wakes the timer to take in the new deadline or the steps just queued.
        m_cv.notify_all();
        if (!strMet.empty()) {
            Report(strMet);
        }
        // This recurses, with the mutex free again. vNow ends at the next await, so the depth is
        // bounded by the awaits in the rule.
        for (const ScenarioStep* pStep : vNow) {
            RunStep(*pStep, vTrigger, now);
        }
        return;
    }
    case ScenarioStep::Kind::LoginReply: {
        LoginRoadOptions options;
        options.vCharacterBlock = BuildSampleCharacterList();
        options.vStorageBlock = BuildSampleStorageBlock();
        uint8_t abyKeys[16] = {};
        vRecords.push_back(BuildLoginReply(options, abyKeys));
        break;
    }
    case ScenarioStep::Kind::EnterWorld: {
        SelectRoadOptions options;
        options.wStartCellX = vars.wCellX;
        options.wStartCellY = vars.wCellY;
        // For this kind uSize carries the character slot, not a record size.
        vRecords.push_back(SelectRoad(options).BuildEnterWorld(static_cast<int>(rStep.uSize)));
        break;
    }
    case ScenarioStep::Kind::Close:
        // Called without the mutex, as the server's threads may be calling into the runner. The
        // line is reported whether or not a client was connected.
        m_close(rStep.nInstance);
        Report("closed the connection" + At(rStep));
        return;
    }
    for (std::vector<uint8_t>& vRecord : vRecords) {
        // Size and type are read first because the record is moved into the send call. After a
        // failed send the remaining records of a sweep are still tried.
        const size_t uSize = vRecord.size();
        const uint16_t wType = GetMsgType(vRecord.data());
        if (m_send(rStep.nInstance, std::move(vRecord))) {
            Report("sent " + std::to_string(wType) + " of " + std::to_string(uSize) + " bytes" + At(rStep));
        } else {
            Report("FAULT no client to send " + std::to_string(wType) + " to" + At(rStep));
        }
    }
}

// Holds the mutex except while it sleeps or runs steps. Each pass takes out what is due or expired
// and works out the next time to wake, at most 200 ms ahead; a step due in 50 ms shortens the
// sleep to that. An early wake only costs another pass.
void ScenarioRunner::TimerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStop) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::milliseconds(200);
        std::vector<Pending> vDue;
        for (auto it = m_vPending.begin(); it != m_vPending.end();) {
            if (it->due <= now) {
                vDue.push_back(std::move(*it));
                it = m_vPending.erase(it);
            } else {
                next = std::min(next, it->due);
                ++it;
            }
        }
        std::vector<std::string> vMissed;
        for (auto it = m_vExpectations.begin(); it != m_vExpectations.end();) {
            if (it->deadline <= now) {
                vMissed.push_back("FAULT expect " + std::to_string(it->pStep->wType) + " within " +
                                  std::to_string(it->pStep->uWindowMs) + " ms not met" + At(*it->pStep));
                it = m_vExpectations.erase(it);
            } else {
                next = std::min(next, it->deadline);
                ++it;
            }
        }
        for (auto it = m_vAwaiting.begin(); it != m_vAwaiting.end();) {
            const ScenarioStep& rAwait = it->pRule->vSteps[it->uStep];
            if (it->deadline <= now) {
                vMissed.push_back("FAULT await " + std::to_string(rAwait.wType) + " within " +
                                  std::to_string(rAwait.uWindowMs) + " ms not met; the rule's later steps are dropped" +
                                  At(rAwait));
                // Erasing the entry is what drops the rest of the rule, because its later steps
                // were never queued.
                it = m_vAwaiting.erase(it);
            } else {
                next = std::min(next, it->deadline);
                ++it;
            }
        }
        if (!vDue.empty() || !vMissed.empty()) {
            // RunStep and Report take the mutex themselves. The due steps were moved out of
            // m_vPending, so other threads may change that list meanwhile.
            lock.unlock();
            // m_vPending is in the order of queueing, not of time: a step queued first but due at
            // 500 ms must run after one due at 300 ms when a single pass finds both. The stable
            // sort keeps file order for steps of a rule due at the same moment.
            std::stable_sort(vDue.begin(), vDue.end(),
                             [](const Pending& a, const Pending& b) { return a.due < b.due; });
            for (const Pending& rPending : vDue) {
                RunStep(*rPending.pStep, rPending.vTrigger, rPending.triggered);
            }
            for (const std::string& strLine : vMissed) {
                Report(strLine);
            }
            lock.lock();
            // Running the steps took time and may have queued others, so the lists are scanned
            // again before sleeping.
            continue;
        }
        m_cv.wait_until(lock, next);
    }
}

// Returns just the lines for steps still open now. Those that timed out earlier were already
// reported and are found through GetLines.
std::vector<std::string> ScenarioRunner::Finish() {
    std::vector<std::string> vLines;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Expectation& rExpectation : m_vExpectations) {
            vLines.push_back("FAULT expect " + std::to_string(rExpectation.pStep->wType) + " not met at the end" +
                             At(*rExpectation.pStep));
        }
        for (const Awaiting& rAwaiting : m_vAwaiting) {
            const ScenarioStep& rAwait = rAwaiting.pRule->vSteps[rAwaiting.uStep];
            vLines.push_back("FAULT await " + std::to_string(rAwait.wType) + " not met at the end" + At(rAwait));
        }
        m_vExpectations.clear();
        m_vAwaiting.clear();
        // Steps not yet due are discarded without a line.
        m_vPending.clear();
    }
    for (const std::string& strLine : vLines) {
        Report(strLine);
    }
    return vLines;
}

} // namespace testserver
