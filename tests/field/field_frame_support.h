// The field frame tests' fixture: a constructed field scene made current with an own character, the game
// clock on a fake tick source (game time = the ticks), the scene tests' recording socket, a trace of the
// frame's steps, and the program-wide switches the frame reads put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "field/field_frame.h"
#include "field/field_ping.h"
#include "field/field_recovery.h"
#include "field/field_scene.h"
#include "fieldinput/hunt_recovery.h"
#include "platform/base/clock.h"
#include "rules/skill_rules.h"
#include "scenes/scenes_messages.h"
#include "scenes/scenes_test_support.h"

namespace fieldtest {

inline uint32_t g_uFieldTicks = 0;
inline uint32_t FieldTicks() {
    return g_uFieldTicks;
}
inline int64_t FieldWallClock() {
    return int64_t(g_uFieldTicks / 1000);
}
// The latency ping's clock stands still in the frame tests, so no tagged ping is due unless a test asks.
constexpr uint32_t kFramePingClock = 5000;
inline uint32_t FramePingClock() {
    return kFramePingClock;
}

// What the trace saw, and the step after which it ends the frame (-1 never).
struct FrameTrace {
    std::vector<int32_t> vSteps;
    int32_t nEndAt = -1;
};
inline FrameTrace* g_pFrameTrace = nullptr;
inline int32_t RecordFrameStep(KXFieldScene&, int32_t nStep) {
    g_pFrameTrace->vSteps.push_back(nStep);
    return nStep == g_pFrameTrace->nEndAt ? 1 : 0;
}

// The frame's parts in their order: steps 1..4, hooks 1..10, the casino banner, hooks 11..26, steps 7..45.
inline std::vector<int32_t> FullFrameOrder() {
    std::vector<int32_t> v{1, 2, 3, 4};
    for (int32_t n = 1; n <= 10; ++n) {
        v.push_back(kFrameHookStepBase + n);
    }
    v.push_back(kFrameStepCasinoBanner);
    for (int32_t n = 11; n <= 26; ++n) {
        v.push_back(kFrameHookStepBase + n);
    }
    for (int32_t n = 7; n <= kFrameLastStep; ++n) {
        v.push_back(n);
    }
    return v;
}

class FieldFrameTest : public scenetest::SceneTest {
protected:
    static constexpr int32_t kOwnClientId = 321;

    void SetUp() override {
        SceneTest::SetUp();
        g_uFieldTicks = 0;
        m_pTimer = std::make_unique<TimerManager>(FieldTicks, FieldWallClock);
        m_pTimer->SetServerTime(0);
        m_uSavedLastSend = g_nLastSendTime;
        m_nSavedLastType = g_nLastSentType;
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSavedSkills);
        g_nLastSendTime = 0;
        g_bRebuildPlayerModel = 0;
        g_bRecoverAfterDeath = 0;
        g_nDeathReturnState = 7;
        g_bMacroRestorePending = 0;
        g_bMacroResumePending = 0;
        g_pObjectManager->m_nOwnClientId = kOwnClientId;
        m_pScene = &Enter(std::make_unique<KXFieldScene>());
        m_pOwn = std::make_unique<KXHuman>();
        // Inside the map grid, off the first column and row of tiles.
        m_pOwn->m_fX = 500.0f;
        m_pOwn->m_fZ = 700.0f;
        m_pScene->m_pMyHuman = m_pOwn.get();
        // Nothing is due unless a test makes it so.
        m_pScene->m_bMapLoaded = 1;
        m_pfnSavedPingClock = plat::SetTimeGetTimeSource(FramePingClock);
        g_PingState = PingState{};
        g_PingState.m_uLastSend = kFramePingClock;
        Sent();
    }
    void TearDown() override {
        plat::SetTimeGetTimeSource(m_pfnSavedPingClock);
        g_PingState = PingState{};
        m_pScene->m_pMyHuman = nullptr;
        LeaveScene();
        m_pOwn.reset();
        m_pTimer.reset();
        g_pFrameTrace = nullptr;
        g_nLastSendTime = m_uSavedLastSend;
        g_nLastSentType = m_nSavedLastType;
        std::copy(std::begin(m_aSavedSkills), std::end(m_aSavedSkills), g_aSkillDefs);
        g_bRebuildPlayerModel = 0;
        g_bRecoverAfterDeath = 0;
        g_nDeathReturnState = 0;
        g_bMacroRestorePending = 0;
        g_bMacroResumePending = 0;
        SceneTest::TearDown();
    }

    // The game time of the next frame.
    static void SetNow(uint32_t uNow) { g_uFieldTicks = uNow; }
    int Frame() { return m_pScene->FrameUpdate(0); }
    // One frame with the trace on; the parts it saw.
    std::vector<int32_t> TracedFrame(int32_t nEndAt = -1) {
        m_Trace = FrameTrace{};
        m_Trace.nEndAt = nEndAt;
        g_pFrameTrace = &m_Trace;
        m_pScene->m_pfnFrameStepTrace = RecordFrameStep;
        EXPECT_EQ(Frame(), 1) << "every frame returns 1";
        m_pScene->m_pfnFrameStepTrace = nullptr;
        g_pFrameTrace = nullptr;
        return m_Trace.vSteps;
    }
    // The types of the messages sent since the last call.
    std::vector<uint16_t> SentTypes() {
        std::vector<uint16_t> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            v.push_back(GetMsgType(m.data()));
        }
        return v;
    }

    std::unique_ptr<TimerManager> m_pTimer;
    KXFieldScene* m_pScene = nullptr;
    std::unique_ptr<KXHuman> m_pOwn;
    FrameTrace m_Trace;

private:
    plat::MsClockSource m_pfnSavedPingClock = nullptr;
    uint32_t m_uSavedLastSend = 0;
    uint16_t m_nSavedLastType = 0;
    SkillDef m_aSavedSkills[kSkillDefCount] = {};
};

} // namespace fieldtest
