// The automatic hunting on the real field start (sample data, InitializeScene, the frame update): the HUD's
// hunting controls drive it, its buff pass casts through the right-click skill use, a pending countdown
// pauses it, and the settings kept over a lost connection switch it back on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_status_msgs.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/hunt_mode_globals.h"
#include "field_started_fixture.h"
#include "fieldinput/hunt_recovery.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/scenes_test_support.h"
#include "social/quick_menu.h"
#include "support/plain_scene.h"

namespace {

constexpr int32_t kBuffSkill = 3; // a class-0 buff of the hunting's buff list
constexpr int32_t kHuntStateButtonId = 65802;
constexpr int32_t kPotionPercentButtonId = 66819;
constexpr int32_t kPatrolButtonId = 66821;
constexpr int32_t kSystemMenuLogoutId = 65881;
constexpr uint32_t kStartTime = 100000;

class HuntOnTheFieldStart : public fieldroad::FieldRoadTest {
protected:
    HuntOnTheFieldStart() : FieldRoadTest(kStartTime) {}
    void SetUp() override {
        FieldRoadTest::SetUp();
        Record().m_nClass = 0;
        Record().m_dwLearnedMask = 1u << kBuffSkill;
        StartField();
        ASSERT_NE(m_pScene->m_pMyHuman, nullptr);
        // A buff on oneself: no range, 5 s cooldown, 15 mana, friendly, one target.
        SkillDef& d = g_aSkillDefs[kBuffSkill];
        d = SkillDef{};
        d.m_nKind = 1;
        d.m_nCooldown = 5;
        d.m_nManaCostBase = 15;
        d.m_nUseCount = 1;
        m_pManager->m_abySkillBar[0] = uint8_t(kBuffSkill);
    }
    void Press(int32_t nId) { m_pScene->OnControlEvent(nId, 0); }
    // One frame at the given time (the clock is past the start's own timers).
    void FrameAt(uint32_t uNow) {
        SetClock(uNow);
        m_pScene->FrameUpdate(0);
    }
    // The skill numbers of the attack requests sent since the last call.
    std::vector<int32_t> CastSkills() {
        std::vector<int32_t> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            const uint16_t wType = GetMsgU16(m.data(), 4);
            if ((wType == 871 || wType == 925 || wType == 926) && m.size() >= 58) {
                v.push_back(GetMsgU16(m.data(), 56));
            }
        }
        return v;
    }
};

TEST_F(HuntOnTheFieldStart, TheHuntingControlsAreTheValuesTheHuntingReads) {
    EXPECT_EQ(g_nAutoHuntMode, 0) << "the field starts with the hunting off";
    for (int32_t nMode : {1, 2, 3, 0}) {
        Press(kHuntStateButtonId);
        EXPECT_EQ(g_nAutoHuntMode, nMode);
    }
    const int32_t nPercent = g_nPotionPercent;
    Press(kPotionPercentButtonId);
    EXPECT_EQ(g_nPotionPercent, nPercent >= 90 ? 0 : nPercent + 10);
    Press(kPatrolButtonId);
    EXPECT_EQ(g_nPatrolMode, 1);
    const KXHuman& me = *m_pScene->m_pMyHuman;
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, int32_t(me.m_fX)) << "patrol mode 1 centres on the player";
    EXPECT_EQ(m_pScene->m_nPatrolCenterY, int32_t(me.m_fZ));
    Press(kPatrolButtonId);
    EXPECT_EQ(g_nPatrolMode, 2);
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, 0);
}

TEST_F(HuntOnTheFieldStart, TheSupportModeCastsTheBuffOfTheSkillBar) {
    for (int i = 0; i < 3; ++i) {
        Press(kHuntStateButtonId);
    }
    ASSERT_EQ(g_nAutoHuntMode, 3);
    FrameAt(kStartTime + 10000);
    EXPECT_EQ(CastSkills(), std::vector<int32_t>{kBuffSkill});
}

TEST_F(HuntOnTheFieldStart, ALogoutCountdownPausesTheHunting) {
    for (int i = 0; i < 3; ++i) {
        Press(kHuntStateButtonId);
    }
    Press(kSystemMenuLogoutId);
    ASSERT_NE(m_pScene->m_adwPendingActionTime[0], 0u) << "the logout countdown is the first request stamp";
    FrameAt(kStartTime + 1000);
    EXPECT_TRUE(CastSkills().empty());
    EXPECT_NE(m_pScene->m_nHuntPauseTime, 0u);
}

TEST_F(HuntOnTheFieldStart, TheHuntingKeptOverALostConnectionComesBack) {
    Press(kHuntStateButtonId);
    ASSERT_EQ(m_pScene->m_bAutoHunt, 1) << "the start switches the auto hunt on once";
    m_pScene->SaveReconnectState();
    EXPECT_EQ(g_bMacroRestorePending, 1);
    EXPECT_EQ(g_bMacroResumePending, 1);
    g_MacroCc.m_nMode = 0;
    m_pScene->ToggleAutoHunt();
    ASSERT_EQ(m_pScene->m_bAutoHunt, 0);
    FrameAt(kStartTime + 1000);
    EXPECT_EQ(g_nAutoHuntMode, 1) << "the kept mode is back";
    EXPECT_EQ(m_pScene->m_bAutoHunt, 1) << "and the hunting switched on again";
    EXPECT_EQ(g_bMacroRestorePending, 0);
    EXPECT_EQ(g_bMacroResumePending, 0);
}

// The status messages keep the refine level of equipment slot 4 that the hunting's casts shorten their
// cooldowns by: the start gives them the scene's routine.
TEST_F(HuntOnTheFieldStart, TheStatusMessagesRefreshTheCooldownRefineLevelOfTheScene) {
    ASSERT_NE(g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel, nullptr);
    m_pScene->m_nCooldownLevel = 99;
    g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel();
    EXPECT_EQ(m_pScene->m_nCooldownLevel, GetItemRefineLevel(m_pManager->m_OwnCharacter.m_aEquipment[4]));
}

// The connection lost in the field with the hunting on: the reconnect (the server and character select in
// between are plain scenes here) starts a new field that keeps the hunting mode, shows the auto-reconnect
// bar again and counts as reconnected; without auto reconnect the new field starts with the hunting off.
SceneInterface* PlainSceneFor(int32_t nCode) {
    return new PlainScene(nCode);
}
struct LostConnectionCase {
    const char* szName;
    uint8_t bAutoReconnect;
    int32_t nModeAfter;
    int32_t nOutcome;
};
class HuntOverALostConnection : public HuntOnTheFieldStart, public testing::WithParamInterface<LostConnectionCase> {
protected:
    void SetUp() override {
        m_pfnOldFactory = SetSceneFactory(PlainSceneFor);
        HuntOnTheFieldStart::SetUp();
    }
    void TearDown() override {
        HuntOnTheFieldStart::TearDown();
        SetSceneFactory(m_pfnOldFactory);
    }
    SceneFactory m_pfnOldFactory = nullptr;
};
TEST_P(HuntOverALostConnection, TheNewFieldKeepsTheHuntingModeOnlyForAReconnect) {
    const LostConnectionCase& c = GetParam();
    g_bAutoReconnect = c.bAutoReconnect;
    Press(kHuntStateButtonId);
    Press(kHuntStateButtonId);
    ASSERT_EQ(g_nAutoHuntMode, 2);
    // Well past the quick-drop window of the field's entry.
    FrameAt(kStartTime + 200000);
    EXPECT_EQ(m_pScene->OnPacketEvent(0, nullptr), 1);
    EXPECT_EQ(g_bReconnecting, c.bAutoReconnect) << "a reconnect runs only with auto reconnect on";
    ASSERT_NE(g_pCurrentScene, static_cast<SceneInterface*>(m_pScene)) << "the field was left";
    KXFieldScene& r = StartField();
    EXPECT_EQ(g_nAutoHuntMode, c.nModeAfter);
    EXPECT_EQ(g_bReconnecting, 0) << "the start ends the reconnect";
    EXPECT_EQ(g_nReconnectOutcome, c.nOutcome);
    ASSERT_NE(r.m_pHudButtonBar, nullptr);
    EXPECT_EQ(r.m_pHudButtonBar->IsVisible(), c.nModeAfter != 0 ? 1 : 0) << "the kept mode shows its bar";
    EXPECT_EQ(g_nReconnectGraceEnd, c.bAutoReconnect != 0 ? GetGameTimeNow() + 30000u : 0u);
}
const LostConnectionCase kLostConnectionCases[] = {
    {.szName = "AutoReconnect", .bAutoReconnect = 1, .nModeAfter = 2, .nOutcome = 1},
    {.szName = "NoAutoReconnect", .bAutoReconnect = 0, .nModeAfter = 0, .nOutcome = -1},
};
INSTANTIATE_TEST_SUITE_P(Switch, HuntOverALostConnection, testing::ValuesIn(kLostConnectionCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
