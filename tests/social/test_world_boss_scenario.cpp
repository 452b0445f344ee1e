// The sample server's world boss fight played against the client's own requests: each record is delivered
// through the field scene's dispatcher at its step's delay after the trigger, with frames in between.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testserver/scenario.h"
#include "world_boss_fixture.h"

namespace {

using namespace bosstest;
using Bytes = std::vector<uint8_t>;

// The fixture plays a parsed scenario against the field scene. Queue turns a client message into
// records with a due time, and RunUntil moves the game clock, feeds Queue from what the client
// sent and delivers what is due. Both work on m_vars, m_vFired and m_vQueue, so SetUp has to load
// the scenario before the first frame runs.
class WorldBossScenario : public WorldBossTest {
protected:
    void SetUp() override {
        WorldBossTest::SetUp();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/world_boss.txt", m_Scenario, strError))
            << strError;
        // The cell matches the character's position of 1200.5, 1300.5 below; the test later
        // expects the same pair in the appearance text.
        m_vars.wOwnId = socialtest::kOwnId;
        m_vars.wCellX = 1200;
        m_vars.wCellY = 1300;
        m_pOwn = AddCharacter(socialtest::kOwnId, 1200.5f, 1300.5f);
        m_pField->m_pMyHuman = m_pOwn;
    }
    void TearDown() override {
        // Cleared before the base teardown, so the scene no longer points at the character while
        // the base cleans up.
        m_pField->m_pMyHuman = nullptr;
        WorldBossTest::TearDown();
    }
    struct Timed {
        uint32_t uAt;
        Bytes v;
    };
    // The records of the rules that take the message, with the game time each is due.
    void Queue(const Bytes& vMessage) {
        for (testserver::ScenarioRule& r : m_Scenario.vRules) {
            // A rule is skipped if it is a greeting rule, waits for another message type, has used
            // up its single firing or finds other field values.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) || (r.bOnce && m_vFired.count(r.nLine) != 0) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            // Noted for repeating rules too, but the check above reads it just for those marked
            // bOnce. The key is the rule's line in the scenario file.
            m_vFired.insert(r.nLine);
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    // The due time is absolute: a step with a delay of 300 queued at game time
                    // 5000 is due at 5300.
                    m_vQueue.push_back({g_nGameTime + s.uDelayMs, v});
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep queues one zero-filled record per size, with nothing but the type
                    // set, and they share one due time.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        m_vQueue.push_back({g_nGameTime + s.uDelayMs, v});
                    }
                }
            }
        }
    }
    // Runs frames of 100 ms up to the time, answering the client's requests and delivering due records.
    void RunUntil(uint32_t uAt) {
        // The clock moves in whole frames, so a target between two frames is overshot: from 0, a
        // target of 250 stops at 300. A target already reached runs nothing.
        while (g_nGameTime < uAt) {
            g_nGameTime += 100;
            m_pField->UpdateWorldBossMusic(g_nGameTime, 0);
            m_pField->UpdateWorldBossWindow(g_nGameTime);
            // Requests are answered before the delivery loop, so a step without delay arrives in
            // the frame that asked for it.
            for (const Bytes& v : Sent()) {
                Queue(v);
            }
            // Records due in one frame go out in queue order, not by due time. The index stays put
            // after an erase because the next record has moved into its place.
            for (size_t i = 0; i < m_vQueue.size();) {
                if (m_vQueue[i].uAt > g_nGameTime) {
                    ++i;
                    continue;
                }
                Bytes v = m_vQueue[i].v;
                m_vQueue.erase(m_vQueue.begin() + long(i));
                // The length field is written from the real size, so a swept record also announces
                // its true length.
                SetMsgU16(v.data(), 0, uint16_t(v.size()));
                const Bytes vBefore = v;
                m_pField->OnPacketEvent(0, v.data());
                // The handler must leave the message buffer as it received it.
                EXPECT_EQ(v, vBefore);
            }
        }
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::set<int> m_vFired;
    std::vector<Timed> m_vQueue;
    KXHuman* m_pOwn = nullptr;
};

TEST_F(WorldBossScenario, TheClientFollowsTheFightFromItsFirstRequest) {
    const uint32_t t0 = g_nGameTime;
    RunUntil(t0 + 3100);
    // The first request at 3000 ms brought the boss's appearance; "View ranking" opens the window, whose
    // detail request brings the reward list.
    WorldBossWindowState& st = St();
    EXPECT_FALSE(Visible(st.window));
    EXPECT_EQ(st.announcementMode, 1);
    EXPECT_EQ(TextOf(st.annAppearance), "Appeared at (1200, 1300)!");
    m_pField->OnWorldBossControl(62601);
    RunUntil(t0 + 3200);
    ASSERT_TRUE(Visible(st.window));
    EXPECT_EQ(TextOf(st.statusTexts[0]), "Ember Drake");
    EXPECT_EQ(TextOf(st.statusTexts[1]), "HP 64.0%");
    EXPECT_EQ(TextOf(st.cells[2][1]), "Gareth");
    EXPECT_EQ(TextOf(st.ownTexts[0]), "You: not ranked");
    ASSERT_TRUE(g_WorldBossRewardList.received);
    EXPECT_EQ(g_WorldBossRewardList.groups.size(), 4u);
    // The events 300 ms later: a burst beside the own character, the banner and the own character's lift.
    RunUntil(t0 + 3400);
    ASSERT_EQ(g_vSpawns.size(), 1u);
    EXPECT_EQ(g_vSpawns[0].nCode, 250);
    EXPECT_FLOAT_EQ(g_vSpawns[0].x, 1203.5f);
    EXPECT_TRUE(Visible(st.banner));
    EXPECT_EQ(TextOf(st.bannerText), "The Ember Drake rises!");
    EXPECT_EQ(ColourOf(st.bannerText), 0xFFFFC040u);
    RunUntil(t0 + 4200);
    EXPECT_FLOAT_EQ(GetWorldBossLift(socialtest::kOwnId), 4.0f) << "the top of a 4-unit lift";
    RunUntil(t0 + 5400);
    EXPECT_EQ(GetWorldBossLift(socialtest::kOwnId), 0.0f);
    ASSERT_EQ(g_vSpawns.size(), 2u);
    EXPECT_EQ(g_vSpawns[1].nCode, 251);
    EXPECT_FLOAT_EQ(g_vSpawns[1].x, 1200.5f);
    RunUntil(t0 + 5900);
    EXPECT_EQ(st.announcementMode, 2) << "the progress announcement";
    EXPECT_EQ(TextOf(st.annHp), "32%");
    EXPECT_EQ(TextOf(st.annOwnRank), "Rank 2  1,900,000");
    EXPECT_EQ(TextOf(st.ownTexts[0]), "You: rank 2");
    // The own character is at rank 2, so its row has index 1 and takes the own-row colour.
    EXPECT_EQ(ColourOf(st.cells[1][1]), 0xFF5CE1FFu);
    RunUntil(t0 + 6400);
    EXPECT_FALSE(Visible(st.banner));
    RunUntil(t0 + 8400);
    EXPECT_EQ(TextOf(st.statusTexts[4]), "Defeated");
    EXPECT_EQ(TextOf(st.statusTexts[2]), "Final result");
    EXPECT_EQ(st.announcementMode, 0);
    RunUntil(t0 + 10900);
    EXPECT_EQ(TextOf(st.noBossText), "No world boss right now.");
    RunUntil(t0 + 13400);
    EXPECT_EQ(TextOf(st.statusTexts[4]), "Left (not defeated)");
    EXPECT_EQ(TextOf(st.statusTexts[0]), "Frost Wyrm");
    // State 5 is the one behind "Left (not defeated)"; a swept record that had been accepted would
    // have replaced it with its zeros.
    EXPECT_EQ(WorldBossField(wbrank::kState), 5) << "the wrong sizes after it changed nothing";
    EXPECT_EQ(g_WorldBossRewardList.groups.size(), 4u);
}

} // namespace
