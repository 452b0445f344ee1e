// The sample server's companion scenarios played against the client: what the rules send after entering
// and in answer to the client's own tactic and rename requests goes through the field's dispatcher with
// exactly as many bytes as each record has.
#include <algorithm>

#include "mercenaries/doll_list.h"
#include "mercenary_test_support.h"
#include "testserver/scenario.h"

namespace {

using merctest::Bytes;

class MercenaryScenarioTest : public merctest::MercenaryTest {
protected:
    // A failed ASSERT in a helper leaves just the helper, not the test that called it. The own id
    // is set only after a successful read, and the rules' conditions and records are worked out
    // with it.
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnClientId;
    }
    // Runs the rules that take the message and delivers what they send; the number of records delivered.
    size_t Answer(const Bytes& vMessage) {
        // The records are built in full before the first is delivered, so the client's handling of
        // one cannot influence which rules match or what the later records hold.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // Hello rules do not wait for a message, so they are passed over here; the others must
            // match both the message type and their field conditions.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send ||
                    s.eKind == testserver::ScenarioStep::Kind::Oversize) {
                    // The request is handed to the builder along with the step, which lets a reply
                    // repeat values the client sent, such as the tactic.
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep gives one record for each of its sizes, all zeros apart from the
                    // type, to try the receiver's size check.
                    for (const size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                    }
                }
            }
        }
        for (const Bytes& v : vRecords) {
            // Exactly the record's bytes: a receiver reading past a short form is caught by the sanitizer.
            auto* p = new uint8_t[v.size()];
            std::copy(v.begin(), v.end(), p);
            // The size field is set from the real length, so the receiver is told exactly what the
            // buffer holds, for the short and long forms too.
            SetMsgU16(p, 0, uint16_t(v.size()));
            // A record of the wrong size must return 1 as well: it is refused but still consumed.
            EXPECT_EQ(m_pScene->OnPacketEvent(0, p), 1);
            delete[] p;
        }
        return vRecords.size();
    }
    // The message is not sent by the client code; a zeroed one of the right type is enough to set
    // off the rules for entering.
    size_t Entered() {
        Bytes v(16, 0);
        SetMsgType(v.data(), 1953);
        return Answer(v);
    }
    // This returns a value, so it cannot use ASSERT; the empty check keeps a missing request from
    // being indexed after the EXPECT has failed.
    size_t AnswerSent() {
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? 0 : Answer(v[0]);
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(MercenaryScenarioTest, AfterEnteringThePartsAndTheRulesArrive) {
    Load("mercenaries.txt");
    EXPECT_EQ(Entered(), 2u);
    EXPECT_TRUE(g_MercenaryFlags.m_bMercenaryPart);
    EXPECT_TRUE(g_MercenaryFlags.m_bDollPart);
    EXPECT_FALSE(IsMercenaryAltModelSet());
    EXPECT_TRUE(IsMercenaryFeatureOn());
    EXPECT_TRUE(g_MercenarySettings.m_bReceived);
    EXPECT_EQ(g_MercenarySettings.m_nOptionBits, 0x1939);
    EXPECT_EQ(g_MercenarySettings.m_nCoinCap, 99999);
    EXPECT_EQ(g_MercenarySettings.m_nRenamePrice, 300);
    EXPECT_TRUE(AreGoldServicesOpen());
}

TEST_F(MercenaryScenarioTest, ATacticRequestIsAnsweredWithTheState) {
    Load("mercenaries.txt");
    Entered();
    // Mercenary 0 is asked to take tactic 2, and the 2 must come back in entry 0 of the state that
    // answers it.
    SendMercenaryAction(kMercenaryActionTactic, 0, 2);
    EXPECT_EQ(AnswerSent(), 1u);
    ASSERT_TRUE(g_MercenaryState.m_bReceived);
    EXPECT_EQ(g_MercenaryState.m_Message.m_nResultCode, 1);
    EXPECT_EQ(GetMercenaryState()->m_aEntries[0].m_byTactic, 2) << "the tactic asked for";
    EXPECT_TRUE(IsMercenaryHired(0));
    EXPECT_TRUE(IsMercenaryHired(2));
    EXPECT_FALSE(IsMercenaryHired(1));
    EXPECT_TRUE(IsMercenaryOut(0));
    EXPECT_EQ(GetMercenaryDisplayName(2), "Aurora");
    EXPECT_EQ(GetContractText(0), "Rented, 3 d 0 h left");
    EXPECT_EQ(GetContractText(2), "Permanent");
    EXPECT_EQ(GetDollCount(0), 2);
    EXPECT_EQ(GetDollCount(140), 1);
    EXPECT_EQ(GetShinyPercent(), 150);
    EXPECT_EQ(GetBuyOutPrice(0), 5000);
}

TEST_F(MercenaryScenarioTest, ARenameIsAnsweredWithTheState) {
    Load("mercenaries.txt");
    SendMercenaryName(2, "Aurora");
    EXPECT_EQ(g_nMercenaryLastAction, 18);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(GetMercenaryState()->m_nCoins, 120);
    EXPECT_EQ(GetMercenaryShortName(2), "Aurora");
}

TEST_F(MercenaryScenarioTest, HostileFormsAreRefusedOrSurvived) {
    Load("mercenaries_hostile.txt");
    // The log can already hold such lines, so the count is taken as a difference. The text stops
    // after \"40\" to match every message number from 4000 to 4099.
    const size_t uRefusedBefore = Count(Log(), "Wrong size message 40");
    EXPECT_GT(Entered(), 10u);
    // 4079 at 12; 4084 at 2215 and 2217; the sweeps' 12, N - 1 and N + 1 of five messages.
    EXPECT_EQ(Count(Log(), "Wrong size message 40") - uRefusedBefore, 3u + 15u);
    // One of the two is the scenario's own short list and the other is the sweep's N - 1, as the
    // exact size is 2216.
    EXPECT_EQ(Count(Log(), "Wrong size message 4084: 2215 bytes"), 2u);
    EXPECT_FALSE(g_MercenaryFlags.m_bMercenaryPart) << "no 4079 of 16 bytes came";
    // The last list is all 'A': kept, and read safely.
    ASSERT_TRUE(g_MercenaryState.m_bReceived);
    // 'A' is 0x41, so a four-byte field reads 0x41414141 and a two-byte count 0x4141. The names
    // have no terminator of their own and must stop at twelve characters.
    EXPECT_EQ(g_MercenaryState.m_Message.m_nResultCode, 0x41414141);
    EXPECT_EQ(GetMercenaryDisplayName(0), "AAAAAAAAAAAA");
    EXPECT_EQ(GetMercenaryDisplayName(5), "AAAAAAAAAAAA");
    EXPECT_EQ(GetDollCount(149), 0x4141);
    EXPECT_EQ(GetValuedLookIndex(GetMercenaryState()->m_aValuedDolls[59]), -1);
    EXPECT_EQ(GetMercenaryResultText(g_MercenaryState.m_Message.m_nResultCode, 0), "That cannot be done.");
    g_MercenarySynthesis = MercenarySynthesisSlots{};
    // A filled slot gives the validation something to look up in the hostile list.
    g_MercenarySynthesis.m_anSlots[0] = 5;
    ValidateSynthesisSlots();
    int32_t an[kDollListCapacity];
    // Every doll has a count above zero here, so the list must fill the array to its capacity and
    // go no further.
    EXPECT_EQ(BuildDollList(DollListFilters{}, an), kDollListCapacity);
    EXPECT_GE(GetFallenSecondsLeft(0), 0);
}

} // namespace
