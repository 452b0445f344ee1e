// The sample server's Guild Panel scenarios played against the client's own requests: what the rules
// send goes through the field scene's dispatcher, exactly as many bytes as each record has.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guild_fixture.h"
#include "social/guild_messages.h"
#include "testserver/scenario.h"

namespace {

using namespace guildtest;
using Bytes = std::vector<uint8_t>;

// A test acts through the scene's own entry points such as OnGuildKey, and AnswerAll then plays
// the server: it matches the requests against the loaded rules and feeds the resulting records
// back into the scene. Load has to come first, since without rules nothing is answered.
class GuildScenarioTest : public GuildTest {
protected:
    // The assertion leaves this method alone and not the calling test, which goes on with a
    // recorded failure.
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnId;
    }
    // Runs the rules that take the message and delivers what they send; the records delivered.
    std::vector<Bytes> Answer(const Bytes& vMessage) {
        // The records are built in full before the first one is delivered, so nothing the scene
        // does on receipt can change what this message's rules produce.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // There is no break after a match: each rule that fits adds its records, in file
            // order. Hello rules are passed over because no request triggers them.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send ||
                    s.eKind == testserver::ScenarioStep::Kind::Oversize) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep gives one record per size, zero-filled except for its type, to show
                    // how the handler copes with lengths it does not expect.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                    }
                }
            }
        }
        for (const Bytes& v : vRecords) {
            // A block of exactly v.size() bytes, where a vector may keep spare capacity, lets a
            // memory checker notice a handler that reads past the end of the record.
            auto* p = new uint8_t[v.size()];
            std::copy(v.begin(), v.end(), p);
            // The length field is set here for every record, so a sweep record of 100 bytes also
            // states 100.
            SetMsgU16(p, 0, uint16_t(v.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, p), 1);
            delete[] p;
        }
        return vRecords;
    }
    // Every request the client sent since the last call, answered in order.
    void AnswerAll() {
        // Requests the client sends while these are being answered wait for the next call, so an
        // exchange of two rounds needs two calls.
        for (const Bytes& v : Sent()) {
            Answer(v);
        }
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(GuildScenarioTest, TheLeaderOpensThePanelOnThirteenSortedMembersAndTheLevels) {
    Load("guild_panel.txt");
    m_pField->OnGuildKey('L', 0);
    AnswerAll();
    ASSERT_TRUE(Shown());
    // All thirteen members are in vShown although the page text says 1 / 2, so the list holds more
    // than the rows of the visible page.
    ASSERT_EQ(g_GuildPanelState.members.vShown.size(), 13u);
    EXPECT_STREQ(g_GuildPanelState.members.vShown[0].m_szName, "Aldric");
    EXPECT_STREQ(m_pField->m_pGuildTitle->GetText(), "Guild Panel - Lanterns");
    EXPECT_STREQ(m_pField->m_pGuildMembersLine->GetText(), "Members: 13 / 50   Online: 9");
    EXPECT_STREQ(g_GuildPanelState.pLevelLine->GetText(), "Guild level 3 Rank 3   Experience 45,000 / 60,000");
    EXPECT_STREQ(m_pField->m_pGuildPageText->GetText(), "Page 1 / 2");
    EXPECT_EQ(g_GuildPanelState.apTabs[3]->IsVisible(), 1) << "the leader may upload an emblem";
    // This click needs a round of answers of its own before the two applications can be checked.
    m_pField->OnGuildControl(62301);
    AnswerAll();
    EXPECT_EQ(g_GuildPanelState.applications.vShown.size(), 2u);
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "Oddny");
}

TEST_F(GuildScenarioTest, TheGuildlessCharacterLandsOnTheGuildListInTwoPages) {
    Load("guild_browse.txt");
    m_pField->OnGuildKey('L', 0);
    AnswerAll(); // 3926 and 4040 answer the open request; the client then asks for the list
    AnswerAll();
    EXPECT_EQ(g_GuildPanelState.nBrowseMode, 2);
    ASSERT_EQ(g_GuildPanelState.guilds.vShown.size(), 5u);
    EXPECT_STREQ(m_pField->m_apGuildRowCells[0][0]->GetText(), "Ravens") << "the applied guild comes first";
    EXPECT_STREQ(m_pField->m_apGuildInfoLines[1]->GetText(), "Applied: 1 / 5 (dropped after 7 days)");
    // Foxes, open and not applied to, is in the last row: apply with a note.
    int32_t nRow = -1;
    // The row is looked up by its displayed name because the control id depends on it: row 4 would
    // be 61314. The assertion after the loop keeps a missing name from turning into id 61309.
    for (int r = 0; r < 5; ++r) {
        if (std::strcmp(m_pField->m_apGuildRowCells[r][0]->GetText(), "Foxes") == 0) {
            nRow = r;
        }
    }
    ASSERT_GE(nRow, 0);
    // The click alone does not finish the application; the note's text follows it, and the count
    // goes from 1 to 2 once the server has answered.
    m_pField->OnGuildControl(61310 + nRow);
    m_pField->OnGuildTextInput("Hello");
    AnswerAll();
    EXPECT_EQ(g_GuildPanelState.nAppliedCount, 2);
}

TEST_F(GuildScenarioTest, HostileAnswersLeaveTheShownListsAsTheyWere) {
    Load("guild_hostile.txt");
    m_pField->OnGuildKey('L', 0);
    AnswerAll();
    EXPECT_TRUE(Shown());
    // Answer expects OnPacketEvent to return 1 for these records as well, so a refused record
    // still counts as handled and shows up only in the log and in the lists left empty.
    EXPECT_TRUE(g_GuildPanelState.members.vShown.empty());
    EXPECT_TRUE(g_GuildPanelState.guilds.vShown.empty());
    EXPECT_FALSE(HasGuildLevelInfo());
    const std::string strLog = Log();
    EXPECT_NE(strLog.find("Short message 3926: 100 bytes, needs 220"), std::string::npos);
    EXPECT_NE(strLog.find("40 entries claimed"), std::string::npos);
    EXPECT_NE(strLog.find("page 1 after page 1 dropped"), std::string::npos);
}

} // namespace
