// The mouse run's scenario: its rules for the one-cell step (870) and the dash (872) take exactly the
// client's bytes from the start cell and nothing else, the run's step is expected, and the shop and attack
// requests are answered.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "fieldinput/field_mouse.h"
#include "testserver/scenario.h"

namespace {

// Loads the mouse scenario from the source tree and checks its rules directly, with no server or
// socket running. The fixture stores the own id and the start cell as scenario variables, and the
// helpers build step and dash messages as raw bytes. Each message is then matched against the
// field conditions of the first rule for its type. The last test reads the steps of the start rule
// instead of matching a message.
constexpr uint16_t kCellX = 2100;
constexpr uint16_t kCellY = 2050;

class MouseClicksScenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mouse_clicks.txt", m_scenario, strError))
            << strError;
        // These values go to MeetsFields with each message. The id must stay equal to the 7 that
        // Step and Dash write.
        m_vars.wOwnId = 7;
        m_vars.wCellX = kCellX;
        m_vars.wCellY = kCellY;
    }
    // Returns the first rule of that type in scenario order, or null. The pointer refers into
    // m_scenario.vRules and holds only while that vector is unchanged.
    const testserver::ScenarioRule* Rule(uint16_t wType) const {
        for (const testserver::ScenarioRule& r : m_scenario.vRules) {
            if (r.wType == wType) {
                return &r;
            }
        }
        return nullptr;
    }
    // A missing rule also gives false, so a refusal means something only beside an accepted
    // message of the same type. Both message tests therefore begin with one that must match.
    bool Meets(uint16_t wType, const std::vector<uint8_t>& v) const {
        const testserver::ScenarioRule* p = Rule(wType);
        return p != nullptr && testserver::MeetsFields(p->vFields, m_vars, {}, v);
    }
    // Uses the client's own step builder, so a change in the bytes the client sends reaches these
    // checks too.
    static std::vector<uint8_t> Step(FieldCell start, FieldCell to) {
        const MsgMoveRequest m = BuildMoveStep(7, start, to, 3.0f);
        std::vector<uint8_t> v(sizeof(m));
        std::memcpy(v.data(), &m, sizeof(m));
        return v;
    }
    // The dash as the skill use sends it: move kind 6 and a route the server plans itself.
    static std::vector<uint8_t> Dash(uint16_t wFromX, uint16_t wFromY, uint32_t uKind) {
        // Starting from zeros leaves the route bytes between the move kind at 16 and the target
        // cell at 48 empty. The target lies five cells along x, so a dash from 2100,2050 ends at
        // 2105,2050.
        std::vector<uint8_t> v(52, 0);
        SetMsgU16(v.data(), 0, 52);
        SetMsgType(v.data(), 872);
        SetMsgId(v.data(), 7);
        SetMsgU16(v.data(), 12, wFromX);
        SetMsgU16(v.data(), 14, wFromY);
        SetMsgU32(v.data(), 16, uKind);
        SetMsgU16(v.data(), 48, static_cast<uint16_t>(wFromX + 5));
        SetMsgU16(v.data(), 50, wFromY);
        return v;
    }
    testserver::Scenario m_scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(MouseClicksScenario, TheStepRuleTakesTheClientsStepFromTheStartCellOnly) {
    EXPECT_TRUE(Meets(870, Step(FieldCell{kCellX, kCellY}, FieldCell{kCellX + 1, kCellY - 1})));
    // This is also a one-cell step, but it starts at 2101,2050 instead of 2100,2050.
    EXPECT_FALSE(Meets(870, Step(FieldCell{kCellX + 1, kCellY}, FieldCell{kCellX + 2, kCellY})));
    std::vector<uint8_t> vKind1 = Step(FieldCell{kCellX, kCellY}, FieldCell{kCellX + 1, kCellY});
    // Only the move kind at offset 16 differs from a step built by the client, so the refusal
    // comes from that field.
    SetMsgU32(vKind1.data(), 16, 1);
    EXPECT_FALSE(Meets(870, vKind1)) << "a step of another move kind";
    std::vector<uint8_t> vRoute = Step(FieldCell{kCellX, kCellY}, FieldCell{kCellX + 1, kCellY});
    // One digit at offset 24 is enough to make the route non-empty.
    vRoute[24] = '6';
    EXPECT_FALSE(Meets(870, vRoute)) << "a step with route digits";
}

TEST_F(MouseClicksScenario, TheDashRuleTakesMoveKindSixFromTheStartCell) {
    EXPECT_TRUE(Meets(872, Dash(kCellX, kCellY, 6)));
    EXPECT_FALSE(Meets(872, Dash(kCellX, kCellY, 0)));
    // The kind is right and the start is one cell off in y, which shows that the rule checks both
    // coordinates.
    EXPECT_FALSE(Meets(872, Dash(kCellX, kCellY + 1, 6)));
}

TEST_F(MouseClicksScenario, TheRunsRequestsAreExpectedAndAnswered) {
    const testserver::ScenarioRule* pStart = Rule(1953);
    ASSERT_NE(pStart, nullptr);
    std::vector<uint16_t> vExpected;
    for (const testserver::ScenarioStep& s : pStart->vSteps) {
        // Steps of other kinds are skipped. The types are gathered in order, so the comparison
        // below also fails on an extra expectation.
        if (s.eKind == testserver::ScenarioStep::Kind::Expect) {
            vExpected.push_back(s.wType);
            EXPECT_EQ(s.nWantedSize, 52) << s.wType;
        }
    }
    EXPECT_EQ(vExpected, (std::vector<uint16_t>{870}));
    // Only the presence of a rule for each type is checked here, not what it sends back.
    for (uint16_t w : {uint16_t(635), uint16_t(925), uint16_t(926), uint16_t(871)}) {
        EXPECT_NE(Rule(w), nullptr) << w;
    }
}

} // namespace
