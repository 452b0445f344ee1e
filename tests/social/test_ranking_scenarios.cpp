// The sample server's ranking and doll ranking scenarios played against the client's own requests: what
// the rules send goes through the field scene's dispatcher as many bytes as each record has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ranking_fixture.h"
#include "testserver/scenario.h"
#include "ui/s_flat_window.h"

namespace {

using namespace socialtest;
using Bytes = std::vector<uint8_t>;

// Plays a scripted server against the client code: a test loads a scenario, triggers an action
// such as the HUD button, and lets AnswerAll turn the client's requests into replies before it
// looks at the widgets. Load comes first, because AnswerAll matches requests against the rules it
// read and fills records from m_vars. Each further click that should be answered needs its own
// AnswerAll, since replies are delivered only there. The ranking panel and the doll ranking window
// are both fed this way.
class RankingScenario : public RankingTest {
protected:
    // The ASSERT ends only this function and not the calling test, as in any gtest helper.
    void Load(const char* szFile) {
        m_Scenario = testserver::Scenario{};
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnId;
    }
    // Every request the client sent since the last call, answered in order; the records delivered.
    size_t AnswerAll() {
        size_t uDelivered = 0;
        for (const Bytes& vMessage : Sent()) {
            for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
                // Hello rules answer no request and are passed over. Nothing stops the loop after
                // a match, so when two rules fit a request both answer, in the order of vRules.
                if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                    !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                    continue;
                }
                for (const testserver::ScenarioStep& s : r.vSteps) {
                    std::vector<Bytes> vRecords;
                    if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                        Bytes v;
                        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a
                        // function that returns a value.
                        EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                        vRecords.push_back(v);
                    } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                        // A sweep delivers one record for each size, all zero apart from the type
                        // and the size.
                        for (size_t uSize : testserver::SweepSizes(s)) {
                            Bytes v(uSize, 0);
                            SetMsgType(v.data(), s.wType);
                            vRecords.push_back(v);
                        }
                    }
                    for (Bytes& v : vRecords) {
                        // The dispatcher gets only a pointer, so these two bytes are what tells it
                        // the record's length. They hold sizes up to 65535.
                        SetMsgU16(v.data(), 0, uint16_t(v.size()));
                        m_pField->OnPacketEvent(0, v.data());
                        ++uDelivered;
                    }
                }
            }
        }
        return uDelivered;
    }
    // Each row adds its name and a comma, so an empty row still leaves a comma and gaps keep their
    // place.
    std::string Names() {
        std::string str;
        for (const RankingRow& row : St().rows) {
            str += TextOf(row.name) + ",";
        }
        return str;
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(RankingScenario, TheHudButtonOpensTheLevelBoardWithTheOwnRow) {
    Load("rankings.txt");
    m_pField->OnControlEvent(657897, 0);
    EXPECT_EQ(AnswerAll(), 1u);
    ASSERT_TRUE(Visible(St().root));
    EXPECT_EQ(TextOf(Row(0).name), "Rank1");
    EXPECT_EQ(TextOf(Row(3).name), "Me");
    EXPECT_EQ(PanelColour(Row(3).accent), 0xFFB08A4Au);
    EXPECT_EQ(PanelColour(Row(0).medal), 0xFF4A3B14u);
    EXPECT_EQ(TextOf(Row(1).value), "398+1");
    EXPECT_EQ(TextOf(Row(0).guild), "Lanterns");
    EXPECT_EQ(TextOf(Row(1).guild), "-");
    EXPECT_EQ(TextOf(St().ownLine), "You: No. 4 / 1200");
    EXPECT_EQ(TextOf(St().pageText), "Page 1 / 3");
    EXPECT_TRUE(Visible(St().filters[0]));
}

// Each click is answered before the next, so the panel holds page 2 when it asks for page 3. The
// last reply has no own line, which clears the one from page 1, and page 3 of 3 disables Next.
TEST_F(RankingScenario, PagingReachesPageThreeWithoutGuildsAndStopsThere) {
    Load("rankings.txt");
    m_pField->OnControlEvent(657897, 0);
    AnswerAll();
    Click(kRankPanelNextId);
    AnswerAll();
    Click(kRankPanelNextId);
    AnswerAll();
    EXPECT_EQ(m_pPanel->page, 3);
    EXPECT_EQ(TextOf(Row(0).position), "21");
    EXPECT_EQ(TextOf(Row(9).name), "Rank30");
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(TextOf(Row(r).guild), "-") << r;
        EXPECT_EQ(PanelColour(Row(r).medal), 0u) << r;
    }
    EXPECT_EQ(TextOf(St().ownLine), "");
    EXPECT_EQ(St().next->m_bEnabled, 0);
    Click(kRankPanelNextId);
    EXPECT_TRUE(Sent().empty());
}

// Changing the board also replaces the own line: place 12 on the kills board, then no place on the
// power board.
TEST_F(RankingScenario, TheKillAndPowerBoardsShowTheirNumbers) {
    Load("rankings.txt");
    m_pField->OnControlEvent(657897, 0);
    AnswerAll();
    Click(kRankPanelFirstBoardId);
    AnswerAll();
    EXPECT_EQ(TextOf(Row(0).value), "4963");
    EXPECT_EQ(TextOf(St().ownLine), "You: No. 12 / 1200");
    Click(kRankPanelFirstBoardId + 1);
    AnswerAll();
    EXPECT_EQ(TextOf(Row(0).value), "89389");
    EXPECT_EQ(TextOf(St().headers[6]), "Power");
    EXPECT_EQ(TextOf(St().ownLine), "You: not on this list");
}

TEST_F(RankingScenario, HostileRepliesEndOnTheGoodPage) {
    Load("rankings_hostile.txt");
    m_pField->OnControlEvent(657897, 0);
    AnswerAll();
    EXPECT_EQ(m_pPanel->page, 1);
    EXPECT_EQ(TextOf(Row(0).name), "Rank1");
    EXPECT_EQ(TextOf(Row(3).name), "Me");
    // A page of -5 is also shown as page 1, so the page check above cannot tell the replies apart;
    // the log proves that the bad one arrived.
    EXPECT_NE(Log().find("ranking reply page -5 out of range"), std::string::npos);
}

// Each drawn reply replaces the rows, so the odd page can be examined only when it is the last
// one. This relies on the file's first rule answering the HUD button and ending with the good
// page.
TEST_F(RankingScenario, HostileRepliesLeaveTheOddRowsEmptyOrWithoutIcons) {
    Load("rankings_hostile.txt");
    // Only the odd page: the scenario's last page is left out.
    m_Scenario.vRules[0].vSteps.pop_back();
    m_pField->OnControlEvent(657897, 0);
    AnswerAll();
    EXPECT_EQ(m_pPanel->classFilter, 0);
    EXPECT_EQ(Names(), "Odd0,Odd1,,,,,,,,,") << "level 401 leaves its row empty";
    EXPECT_EQ(Entry(Row(0).classIcon), -1);
    EXPECT_EQ(Entry(Row(0).evolutionIcon), -1);
    // The cape still shows although the other two icons are hidden: 32 is the entry for evolution
    // 0 and a cape other than 7 or 8.
    EXPECT_EQ(Entry(Row(0).capeIcon), 32);
    EXPECT_EQ(Entry(Row(1).classIcon), -1);
    EXPECT_EQ(Entry(Row(1).capeIcon), 32);
}

// Cells are indexed by row and then column from 0, so place 3 is cells[2] and the last of the
// twenty rows is cells[19].
TEST_F(RankingScenario, TheDollRankingOpensWithTheOwnPlace) {
    Load("rankings.txt");
    ToggleDollRankingWindow();
    AnswerAll();
    const DollRankingWindowState& d = g_DollRankingWindowState;
    ASSERT_TRUE(Visible(d.window));
    EXPECT_EQ(TextOf(d.cells[2][1]), "Me");
    EXPECT_EQ(ColourOf(d.cells[2][1]), 0xFF8CD46Au);
    EXPECT_EQ(TextOf(d.cells[19][1]), "Doll19");
    EXPECT_EQ(TextOf(d.ownLine), "Your place: 3 / 57    Collection 40    Shiny 0    Lines 7");
}

TEST_F(RankingScenario, WrongDollRankingSizesWaitForTheGoodReply) {
    Load("rankings_hostile.txt");
    ToggleDollRankingWindow();
    AnswerAll();
    const DollRankingWindowState& d = g_DollRankingWindowState;
    ASSERT_TRUE(Visible(d.window));
    // The wait ends only when a reply is accepted, so this shows that the good one was still taken
    // after those of the wrong size.
    EXPECT_FALSE(d.awaitingReply);
    EXPECT_EQ(TextOf(d.cells[19][1]), "Doll19") << "a count of 99 fills the twenty rows";
}

} // namespace
