// The test server's pet scenarios played against the pet breeding window's own requests: what the rules
// send goes through the field scene's dispatcher as many bytes as the record has.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "progression/pet_fixture.h"
#include "sampledata/sample_pet.h"
#include "testserver/scenario.h"

namespace {

using namespace pettest;
using Bytes = std::vector<uint8_t>;

class PetScenario : public PetWindowTest {
protected:
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_scenario, strError))
            << strError;
        m_vars.wOwnId = uint16_t(kOwnId);
    }
    // Runs the rules that take the message and delivers what they send; the number of records delivered.
    int Answer(const Bytes& vMessage) {
        int n = 0;
        for (const testserver::ScenarioRule& r : m_scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                std::vector<Bytes> vRecords;
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                    }
                }
                for (Bytes& v : vRecords) {
                    SetMsgU16(v.data(), 0, uint16_t(v.size()));
                    EXPECT_EQ(Dispatch(v), 1);
                    ++n;
                }
            }
        }
        return n;
    }
    // Answers every request the client sent since the last call.
    int AnswerSent() {
        int n = 0;
        for (const Bytes& v : Sent()) {
            n += Answer(v);
        }
        return n;
    }

    testserver::Scenario m_scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(PetScenario, OpeningIsAnsweredByTheStateAndAnEssenceByItsResult) {
    Load("pet_breeding.txt");
    Wear(sampledata::BuildSamplePetMount());
    Bag(7, kPetEssenceItem, 5);
    g_nPetAptitudeCoefficient = 0;
    m_pField->OnPetBreedingKey(121);
    EXPECT_EQ(AnswerSent(), 1);
    EXPECT_EQ(g_nPetAptitudeCoefficient, 1000);
    EXPECT_EQ(GetPetStateWord(kPetStateRerollGold), 5000);
    EXPECT_EQ(GetPetStateWord(kPetStateStreak), 4);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    // The sample mount is down: its stand-up cost is its level 57 x 20000.
    EXPECT_NE(FindText("Down! Stand it up at the mount merchant (1140k gold)."), nullptr);
    // Stood up, an essence is used and answered.
    ItemSlot mount = sampledata::BuildSamplePetMount();
    GetPetData(mount)[4] |= 31; // HP share: bits 32..36
    Wear(mount);
    Advance(1000);
    Refresh();
    ClickCaption("Use 1");
    EXPECT_EQ(AnswerSent(), 1);
    m_pField->UpdatePetBreedingWindow(g_nGameTime);
    SText* p = FindText("Level 58 (3 of 5 worked)");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ColourOf(p), kPetGreen);
}

TEST_F(PetScenario, HostileSizesAreDroppedAndTheWindowKeepsItsState) {
    Load("pet_hostile.txt");
    Open();
    Dispatch(sampledata::BuildPetStateMessage(1, 900, 0));
    std::vector<uint8_t> vStart = scenetest::MakeMessage(1953, 0, 16);
    EXPECT_EQ(Answer(vStart), 3 + 3 + 3);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(g_nPetAptitudeCoefficient, 900);
    EXPECT_EQ(GetPetStateWord(kPetStateRerollGold), 5000);
    Refresh();
    EXPECT_EQ(FindText("Level 99", true), nullptr);
    EXPECT_NE(Log().find("Wrong size message 4070: 75 bytes, needs exactly 76"), std::string::npos);
    m_pField->OnPetBreedingKey(121);
    m_pField->OnPetBreedingKey(121);
    EXPECT_EQ(AnswerSent(), 1);
    EXPECT_EQ(g_nPetAptitudeCoefficient, 1000);
}

} // namespace
