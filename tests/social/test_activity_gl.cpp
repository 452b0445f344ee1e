// The Activity Center drawn by the GL back end (Mesa, offscreen) at the design size, so design units are
// pixels: the Events tab with a mission to collect and three events, and the Sign-in tab with two days
// signed. Opaque rectangles give their colours unblended, so the frame's pixels are checked by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "fieldinput/field_hud_values.h"
#include "render/ui_font.h"
#include "sampledata/sample_activity_messages.h"
#include "social/activity_center_kit.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The window is centred: ((1024 - 660) / 2, (768 - 460) / 2).
constexpr uint32_t kX0 = 182;
constexpr uint32_t kY0 = 154;

class ActivityGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_nSavedCasinoOff = g_bFieldFlag4029;
        g_bFieldFlag4029 = 0;
        // The server time line is local time.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        ForgetActivityCenterControls();
        ResetActivityCenterState();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_bFieldFlag4029 = m_nSavedCasinoOff;
        g_pTimerManager = m_pSavedTimer;
        unsetenv("TZ");
        tzset();
        FieldGlTest::TearDown();
    }
    KXFieldScene& Open() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        KXFieldScene& r = *m_pScene;
        if (r.m_pControlContainer->m_pCursor != nullptr) {
            r.m_pControlContainer->m_pCursor->SetVisible(0);
        }
        r.BuildActivityCenterWindow();
        EXPECT_TRUE(r.OnActivityCenterKey(120));
        sampledata::Bytes v = sampledata::BuildActivityStateMessage();
        r.OnReceiveActivityCenterState(v.data());
        return r;
    }
    // Pixels every tab shares: the outer frame, the title bar, the lines and the window's own fill.
    void ExpectFrame(const gltest::Picture& p) {
        EXPECT_TRUE(Near(p.At(kX0 + 300, kY0), 0xFF7A5E36, 2)) << std::hex << p.At(kX0 + 300, kY0);
        EXPECT_TRUE(Near(p.At(kX0, kY0 + 200), 0xFF7A5E36, 2)) << std::hex << p.At(kX0, kY0 + 200);
        EXPECT_TRUE(Near(p.At(kX0 + 400, kY0 + 15), 0xFF28221B, 2)) << std::hex << p.At(kX0 + 400, kY0 + 15);
        EXPECT_TRUE(Near(p.At(kX0 + 400, kY0 + 30), 0xFF4A3B28, 2)) << std::hex << p.At(kX0 + 400, kY0 + 30);
        EXPECT_TRUE(Near(p.At(kX0 + 655, kY0 + 60), 0xFF3A322A, 2)) << std::hex << p.At(kX0 + 655, kY0 + 60);
        // The current tab's box: border 0xFFB08A4A at its top edge, fill 0xFF3A2F20 inside (left of its text).
        EXPECT_TRUE(Near(p.At(kX0 + 50, kY0 + 36), 0xFFB08A4A, 2)) << std::hex << p.At(kX0 + 50, kY0 + 36);
        EXPECT_TRUE(Near(p.At(kX0 + 12, kY0 + 48), 0xFF3A2F20, 2)) << std::hex << p.At(kX0 + 12, kY0 + 48);
        // A tab at rest: fill 0xFF29231D.
        EXPECT_TRUE(Near(p.At(kX0 + 103, kY0 + 48), 0xFF29231D, 2)) << std::hex << p.At(kX0 + 103, kY0 + 48);
        EXPECT_TRUE(Near(p.At(kX0 + 655, kY0 + 440), 0xFF1E1A16, 2)) << std::hex << p.At(kX0 + 655, kY0 + 440);
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    int32_t m_nSavedCasinoOff = 0;
};

TEST_F(ActivityGl, EventsTab) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    Open();
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    ExpectFrame(picture);
    // The mission box (14, 66) is 632 wide, its fill 0xFF25201A inside a 0xFF3A322A border; the mission is in
    // progress (3 of 10): the bar at (234, 66 + 4 + 2 L + 4), 300 x 10, with L = font size + 6, is 30 % filled
    // (to x 324).
    const uint32_t L = uint32_t(g_nUIFontHeight + 6);
    const uint32_t yBar = kY0 + 74 + 2 * L + 5;
    EXPECT_TRUE(Near(picture.At(kX0 + 14, kY0 + 100), 0xFF3A322A, 2)) << std::hex << picture.At(kX0 + 14, kY0 + 100);
    EXPECT_TRUE(Near(picture.At(kX0 + 640, kY0 + 100), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 640, kY0 + 100);
    EXPECT_TRUE(Near(picture.At(kX0 + 240, yBar), 0xFF5E9A3C, 2)) << std::hex << picture.At(kX0 + 240, yBar);
    EXPECT_TRUE(Near(picture.At(kX0 + 322, yBar), 0xFF5E9A3C, 2)) << std::hex << picture.At(kX0 + 322, yBar);
    EXPECT_TRUE(Near(picture.At(kX0 + 326, yBar), 0xFF2E2822, 2)) << std::hex << picture.At(kX0 + 326, yBar);
    EXPECT_TRUE(Near(picture.At(kX0 + 500, yBar), 0xFF2E2822, 2)) << std::hex << picture.At(kX0 + 500, yBar);
    EXPECT_TRUE(gltest::MatchesExpected("../social/activity_events", picture, 24, 200));
}

TEST_F(ActivityGl, SignInTab) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Open();
    r.OnActivityCenterControl(kActivityFirstTabId + 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The day boxes start at (14, 66 + L + 2), 40 wide, 2 L + 4 high, 44 apart: Sunday and Monday signed
    // (0xFF2E4426), Tuesday today (0xFF4A3E1C), the rest 0xFF25201A; checked at their bottom rows, below
    // the texts.
    const uint32_t L = uint32_t(g_nUIFontHeight + 6);
    const uint32_t yBox = kY0 + 66 + L + 2 + 2 * L + 2;
    EXPECT_TRUE(Near(picture.At(kX0 + 14 + 2, yBox), 0xFF2E4426, 2)) << std::hex << picture.At(kX0 + 16, yBox);
    EXPECT_TRUE(Near(picture.At(kX0 + 58 + 2, yBox), 0xFF2E4426, 2)) << std::hex << picture.At(kX0 + 60, yBox);
    EXPECT_TRUE(Near(picture.At(kX0 + 102 + 2, yBox), 0xFF4A3E1C, 2)) << std::hex << picture.At(kX0 + 104, yBox);
    EXPECT_TRUE(Near(picture.At(kX0 + 146 + 2, yBox), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 148, yBox);
    // Between two boxes the window's own fill shows.
    EXPECT_TRUE(Near(picture.At(kX0 + 56, yBox), 0xFF1E1A16, 2)) << std::hex << picture.At(kX0 + 56, yBox);
    EXPECT_TRUE(gltest::MatchesExpected("../social/activity_signin", picture, 24, 200));
}

} // namespace
