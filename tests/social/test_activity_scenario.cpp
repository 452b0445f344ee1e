// The sample server's Activity Center scenario played against the client's own requests: F9 opens the
// window, every request that leaves is answered by the scenario's rules through the field dispatcher
// (exactly the record's bytes), and the frames run on the fake clock until the lists and titles are in.
#include <set>
#include <string>
#include <vector>

#include "fieldinput/field_dispatch.h"
#include "social/activity_fixture.h"
#include "testserver/scenario.h"

namespace activitytest {
namespace {

using Bytes = std::vector<uint8_t>;

class ActivityScenarioTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/activity_center.txt", m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnClientId;
    }
    // The records the rules send for one client message.
    std::vector<Bytes> Answer(const Bytes& vMessage) {
        std::vector<Bytes> vRecords;
        for (testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage) ||
                (r.bOnce && m_vUsed.count(r.nLine))) {
                continue;
            }
            m_vUsed.insert(r.nLine);
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                        ++m_nSwept;
                    }
                }
            }
        }
        return vRecords;
    }
    void Deliver(const Bytes& v) {
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        SetMsgU16(p, 0, uint16_t(v.size()));
        EXPECT_EQ(m_pScene->OnPacketEvent(0, p), 1);
        delete[] p;
    }
    // Frames every 10 ms; each request answered at once.
    void Play(uint32_t uFrom, uint32_t uUntil) {
        for (uint32_t u = uFrom; u <= uUntil; u += 10) {
            Update(u);
            for (const Bytes& m : Sent()) {
                m_vAsked.push_back(m);
                for (const Bytes& r : Answer(m)) {
                    Deliver(r);
                }
            }
        }
    }
    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::set<int> m_vUsed;
    std::vector<Bytes> m_vAsked;
    int m_nSwept = 0;
};

TEST_F(ActivityScenarioTest, F9OpensTheCenterAndTheListsArriveInPages) {
    Open();
    // The opening's own request is answered too.
    for (const Bytes& m : Sent()) {
        for (const Bytes& r : Answer(m)) {
            Deliver(r);
        }
    }
    EXPECT_EQ(m_nSwept, 9) << "three wrong sizes of each of the three messages";
    EXPECT_EQ(g_ActivityCenterState.m_bStateReceived, 1);
    Play(100000, 103000);
    const ActivityCenterState& s = g_ActivityCenterState;
    ASSERT_EQ(s.m_aLists[1].m_vComplete.size(), 30u);
    EXPECT_STREQ(s.m_aLists[1].m_vComplete[29].m_szHeading, "/cmd29");
    EXPECT_EQ(s.m_aLists[2].m_vComplete.size(), 2u);
    EXPECT_EQ(s.m_aLists[3].m_vComplete.size(), 2u);
    EXPECT_TRUE(HasText("Collect reward")) << "mission status 3 on the Events tab";
    EXPECT_TRUE(HasText("Open, ends in 00:09:57"));
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 2);
    Play(103010, 104000);
    EXPECT_TRUE(HasText("Current: Wanderer"));
    EXPECT_TRUE(HasText("Page 1 / 2"));
    EXPECT_EQ(g_ActivityPools.badge->IsVisible(), 1) << "a reward to collect";
    // Hovering the launcher shows its caption only while the window is closed.
    g_ActivityPools.launcher->m_bHovered = 1;
    Update(104010);
    EXPECT_EQ(g_ActivityPools.caption->IsVisible(), 0);
    m_pScene->CloseActivityCenterWindow();
    Update(104020);
    EXPECT_EQ(g_ActivityPools.caption->IsVisible(), 1);
    EXPECT_STREQ(g_ActivityPools.szLastCaption, "Activity Center (F9) - rewards to collect");
}

} // namespace
} // namespace activitytest
