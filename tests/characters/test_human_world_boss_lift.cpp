// A world boss lift on a standing character: the model rises by the lift over the ground height each frame
// and comes back down to it, without the lift building up in the smoothed height.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_clock.h"
#include "social/world_boss.h"
#include "test_human_motion_fixture.h"
#include "world/kx_ground.h"

namespace qeltest {
namespace {

class HumanWorldBossLift : public HumanMotionTest {
protected:
    void SetUp() override {
        HumanMotionTest::SetUp();
        ResetWorldBossEvents();
        m_pSavedTimer = g_pTimerManager;
        m_uSavedTime = g_nGameTime;
        g_pTimerManager = nullptr;
        m_pGround = std::make_unique<KXGround>();
        m_pScene->m_pCurrentGround = m_pGround.get();
    }
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        ResetWorldBossEvents();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        HumanMotionTest::TearDown();
        m_pGround.reset();
    }
    // The effect clock of the frame and the game clock the lift reads.
    void Frame(KXHuman* p, uint32_t uNow) {
        SetClock(uNow);
        g_nGameTime = uNow;
        p->FrameUpdate(uNow);
    }
    std::unique_ptr<KXGround> m_pGround;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
};

TEST_F(HumanWorldBossLift, TheModelRisesByTheLiftAndLandsOnTheGround) {
    // Model type 8 glides: its shown height follows the ground smoothly from the last frame's.
    KXHuman* p = MakeHuman(8, 1);
    p->m_nValue = 77;
    p->SetPosition(10.5f, 0.0f, 20.5f);
    WorldBossLiftSlot& s = g_aWorldBossLiftSlots[0];
    s = WorldBossLiftSlot{.objectId = 77, .start = 2000, .duration = 2000, .height = 3.0f, .done = false};
    // Twenty frames at the top of the lift (t = 0.45 is 900 ms in): 3 units up every frame, never more.
    for (int i = 0; i < 20; ++i) {
        Frame(p, 2900);
        ASSERT_NEAR(p->m_pModel->m_vPosition.y, 3.0f, 1e-4f) << i;
    }
    Frame(p, 2450);
    EXPECT_NEAR(p->m_pModel->m_vPosition.y, 2.25f, 1e-4f);
    Frame(p, 4000);
    EXPECT_NEAR(p->m_pModel->m_vPosition.y, 0.0f, 1e-4f) << "back on the ground at the end";
    EXPECT_NEAR(p->m_fHeight, 0.0f, 1e-4f);
}

} // namespace
} // namespace qeltest
