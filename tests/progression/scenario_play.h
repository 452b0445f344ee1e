// The sample server's scenarios played against a field scene fixture: the rules a message triggers run at
// once and each record they send goes into the scene's dispatcher exactly as long as it is.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "testserver/scenario.h"

namespace progressiontest {

// Base: a fixture with a field scene in m_pField and the requests the client sent in Sent().
template <class Base> class ScenarioPlay : public Base {
protected:
    using Bytes = std::vector<uint8_t>;

    void Load(const char* szFile, uint16_t wOwnId) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_scenario, strError))
            << strError;
        m_vars.wOwnId = wOwnId;
    }
    // Runs the rules the message triggers (only the first with bFirstRuleOnly, as a one-answer server does)
    // and delivers what they send; the number of records.
    size_t Answer(const Bytes& vMessage) {
        size_t n = 0;
        for (const testserver::ScenarioRule& r : m_scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    DeliverExact(v);
                    ++n;
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        DeliverExact(v);
                        ++n;
                    }
                }
            }
            if (m_bFirstRuleOnly) {
                break;
            }
        }
        return n;
    }
    void DeliverExact(const Bytes& v) {
        auto p = std::make_unique<uint8_t[]>(v.size());
        std::copy(v.begin(), v.end(), p.get());
        SetMsgU16(p.get(), 0, uint16_t(v.size()));
        EXPECT_EQ(this->m_pField->OnPacketEvent(0, p.get()), 1);
    }
    // The field start message (1953) the scenarios open with.
    size_t FieldStart() {
        Bytes v(16, 0);
        SetMsgU16(v.data(), 0, 16);
        SetMsgType(v.data(), 1953);
        return Answer(v);
    }
    // The client's requests since the last call, answered by the scenario.
    size_t AnswerSent() {
        size_t n = 0;
        for (const Bytes& v : this->Sent()) {
            n += Answer(v);
        }
        return n;
    }

    testserver::Scenario m_scenario;
    testserver::ScenarioVariables m_vars;
    bool m_bFirstRuleOnly = false;
};

} // namespace progressiontest
