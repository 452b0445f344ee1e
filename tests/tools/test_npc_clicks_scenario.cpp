// The NPC clicks' scenario: it reads, its five NPCs carry the kinds 1, 3, 2 and 6 in the flags byte and the
// crafter the look 55, and the shop and talk requests each have an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fieldinput/field_create_human.h"
#include "testserver/scenario.h"

namespace {

// Reads the NPC scenario and inspects its rules without starting a server. One pass over the rules
// notes each rule's message type and picks out the character-creation messages among the steps.
// FieldAt looks up a field by its byte offset and gives null when the scenario doesn't set it. The
// gathered kinds, looks and types are compared after the pass, in scenario order.
const testserver::ScenarioField* FieldAt(const testserver::ScenarioStep& s, size_t uOffset) {
    for (const testserver::ScenarioField& f : s.vFields) {
        if (f.uOffset == uOffset) {
            return &f;
        }
    }
    return nullptr;
}

TEST(NpcClicksScenario, TheNpcsAndTheAnswersAreThere) {
    testserver::Scenario scenario;
    std::string strError;
    ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/npc_clicks.txt",
                                             scenario, strError))
        << strError;
    std::vector<int64_t> vKinds;
    std::vector<int64_t> vLooks;
    std::vector<uint16_t> vAnswered;
    for (const testserver::ScenarioRule& r : scenario.vRules) {
        vAnswered.push_back(r.wType);
        for (const testserver::ScenarioStep& s : r.vSteps) {
            if (s.eKind != testserver::ScenarioStep::Kind::Send || s.wType != MSG_CreateHumanFull) {
                continue;
            }
            const auto* pFlags = FieldAt(s, createhuman::kFlags);
            const auto* pLook = FieldAt(s, createhuman::kAppearance);
            const auto* pId = FieldAt(s, createhuman::kId);
            // Each creation message must set all three fields. The check ends the test before a
            // null pointer is read.
            ASSERT_TRUE(pFlags != nullptr && pLook != nullptr && pId != nullptr);
            EXPECT_GE(pId->value.nNumber, 1000) << "an NPC's id";
            // The kind is the low four bits, so higher flag bits don't disturb the comparison;
            // 0x13 would count as kind 3.
            vKinds.push_back(pFlags->value.nNumber & 0x0F);
            vLooks.push_back(pLook->value.nNumber);
        }
    }
    // Reordering the creation messages in the scenario breaks this list. The fifth entry has kind
    // 0, and its look is the one checked next.
    EXPECT_EQ(vKinds, (std::vector<int64_t>{1, 3, 2, 6, 0}));
    EXPECT_EQ(vLooks.back(), 55);
    // Each rule's type was noted, whether or not it creates characters, so this finds the request
    // rules as well.
    for (uint16_t w : {uint16_t(1953), uint16_t(635), uint16_t(654), uint16_t(651)}) {
        EXPECT_NE(std::find(vAnswered.begin(), vAnswered.end(), w), vAnswered.end()) << w;
    }
}

} // namespace
