// The sample server's drop list scenarios played against the window's own requests: each request the
// window sends picks the rules, and what they send (the sweeps of short sizes included) goes through the
// field scene's dispatcher with exactly as many bytes as the record has.
#include "fieldtools/drop_list_fixture.h"

#include "fieldtools/drop_list_search.h"
#include "testserver/scenario.h"

namespace {

using droptest::Bytes;
using droptest::DropListTest;

class DropListScenario : public DropListTest {
protected:
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = droptest::kOwnClient;
        Build();
    }
    // Answers every message the window sent since the last call; the records delivered.
    size_t AnswerSent() {
        size_t n = 0;
        for (const Bytes& vMessage : Sent()) {
            for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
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
                    for (const Bytes& v : vRecords) {
                        Deliver(v);
                        ++n;
                    }
                }
            }
        }
        return n;
    }
    void Deliver(const Bytes& v) {
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        SetMsgU16(p, 0, uint16_t(v.size()));
        EXPECT_EQ(m_pField->OnPacketEvent(0, p), 1);
        delete[] p;
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(DropListScenario, TheOpeningListARegionTheIndexAndEveryFilterEdit) {
    Load("drop_list.txt");
    ASSERT_EQ(Event(kDropListOpenerId), 1);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Lv.12 Grey Wolf", "Cave Bat"}));
    EXPECT_EQ(Cells(m_pGrid), (std::vector<int32_t>{1001, 1101, 1201}));
    EXPECT_EQ(TextOf(kDropListNumber68TextId), " 340");
    ASSERT_EQ(Event(578482), 1);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(Rows().size(), 3u);
    // The search asks for the index; its two pages commit it.
    OnDropListSearchChanged("golem");
    EXPECT_EQ(AnswerSent(), 2u);
    EXPECT_TRUE(g_bDropIndexLoaded);
    EXPECT_EQ(CountDropListMatches(3), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Stone Golem"});
    EXPECT_EQ(Caption(578483), "FROSTEL (1)");
    // Add, switch, remove, empty: each answer replaces the shown filter.
    g_nDropFilterAddCode = 1101;
    EXPECT_EQ(m_pField->OnClick(20589), 1);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(Cells(m_pFilterGrid), std::vector<int32_t>{1101});
    EXPECT_EQ(g_DropFilter.m_byOn, 1);
    Event(kDropListFiltersTabId);
    Event(kDropListActionButtonId);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(g_DropFilter.m_byOn, 0) << "the switch asked for off";
    EXPECT_EQ(Caption(kDropListActionButtonId), "Filter: OFF");
    EXPECT_EQ(Cells(m_pFilterGrid), std::vector<int32_t>{1001});
    g_nDropFilterRemoveCode = 1001;
    EXPECT_EQ(m_pField->OnClick(20590), 1);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_TRUE(Cells(m_pFilterGrid).empty());
    Event(kDropListClearFilterId);
    EXPECT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(g_DropFilter.m_byOn, 0);
}

TEST_F(DropListScenario, TheHostileServerIsSurvivedWithWhatItsMessagesHold) {
    Load("drop_list_hostile.txt");
    ASSERT_EQ(Event(kDropListOpenerId), 1);
    EXPECT_GE(AnswerSent(), 3u);
    // The sweep's short forms come after the three records and are dropped by the dispatcher.
    EXPECT_EQ(g_aDropListMobs.size(), 3u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Grey Wolf", "Cave Bat", "Stone Golem"}));
    EXPECT_NE(Log().find("drop list: 50 monster records announced, 3 present"), std::string::npos) << Log();
    OnDropListSearchChanged("wolf");
    EXPECT_GE(AnswerSent(), 4u);
    EXPECT_TRUE(g_bDropIndexLoaded) << "a page of one commits";
    ASSERT_EQ(g_DropIndex.count(2), 1u);
    EXPECT_TRUE(g_DropIndex[2].empty()) << "its entry runs past the end";
    EXPECT_EQ(g_DropFilter.m_byOn, 0);
}

} // namespace
