// The main loop: frame intervals by window state, the window states, frames only while active, the
// window shown on the second frame, the mouse-release wait and the close that ends the loop.
#include "core/shell/app_fixture.h"
#include "core/tree_node.h"
#include "platform/gfx/device_null.h"

namespace {

using qeltest::AppTest;

// These tests drive NewApp's frame loop on the headless window and the null graphics device,
// either frame by frame with RunFrame or to the end with Run. Frame intervals are checked as a
// plain calculation first, without an application. The other tests start a silent application,
// then change the window, the device or the application's flags and observe which frames run and
// what they leave. Tests that need a scene or a visible window must run the start-up frames first.
struct IntervalCase {
    int nState;
    int nMaxFps;
    int nBackgroundFps;
    uint32_t uInterval;
};

// GetFrameInterval is called without an application object, so no sample files are needed. The
// base fixture still serves to put the changed settings back.
class FrameInterval : public AppTest, public testing::WithParamInterface<IntervalCase> {
protected:
    bool WantsSampleData() const override { return false; }
};

TEST_P(FrameInterval, FollowsTheStateAndTheSettingsWithIntegerDivision) {
    GetSettings().m_nMaxFPS = GetParam().nMaxFps;
    GetSettings().m_nBackgroundFPS = GetParam().nBackgroundFps;
    EXPECT_EQ(NewApp::GetFrameInterval(GetParam().nState), GetParam().uInterval);
}

// The interval is 1000 divided by the frame rate, cut to whole milliseconds: 1000 / 60 gives 16
// and 1000 / 144 gives 6. A normal rate of 0 means no waiting, while a background rate of 0 means
// 33 ms. The background row with 0 and 144 shows that the normal limit plays no part there. Power
// save gives 50 ms even with both settings at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameInterval,
    testing::Values(IntervalCase{kWindowStateNormal, 60, 0, 16}, IntervalCase{kWindowStateNormal, 144, 0, 6},
                    IntervalCase{kWindowStateNormal, 0, 0, 0}, IntervalCase{kWindowStateBackground, 60, 0, 33},
                    IntervalCase{kWindowStateBackground, 60, 20, 50}, IntervalCase{kWindowStateBackground, 0, 144, 6},
                    IntervalCase{kWindowStateMinimised, 60, 20, 50}, IntervalCase{kWindowStatePowerSave, 0, 0, 50}));

// Records each frame's view of the program into the test's vector and closes the window after a number of
// frames (the probe itself goes with its scene at the close).
class FrameProbe : public TreeNode {
public:
    // The vector belongs to the test and has to outlive the loop, because the probe is gone by the
    // time its records are read.
    FrameProbe(std::vector<bool>* pvVisible, int nCloseAt) : m_pvVisible(pvVisible), m_nCloseAt(nCloseAt) {}
    int FrameUpdate(uint32_t) override {
        m_pvVisible->push_back(plat::IsWindowVisible(g_pApp->GetWindowHandle()));
        // The close is posted, not carried out here, so the current frame can finish. The equality
        // test posts it once, at the frame numbered m_nCloseAt.
        if (static_cast<int>(m_pvVisible->size()) == m_nCloseAt) {
            plat::PostMessage(g_pApp->GetWindowHandle(), plat::WM_CLOSE, 0, 0);
        }
        return 1;
    }

private:
    std::vector<bool>* m_pvVisible;
    int m_nCloseAt;
};

class MainLoop : public AppTest {
protected:
    // The quiet Config.bin must be written after the base SetUp, which writes the sample one, and
    // before StartApp reads it.
    void SetUp() override {
        AppTest::SetUp();
        WriteQuietConfig();
        ASSERT_NE(StartApp(), nullptr);
        ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
    }
    // Runs frames by hand until the first scene exists and the window is shown.
    void CompleteStartUp() {
        // The first frame makes the scene and the second shows the window; the third runs with
        // both in place.
        for (int i = 0; i < 3; ++i) {
            m_pApp->RunFrame();
        }
        ASSERT_NE(g_pCurrentScene, nullptr);
        ASSERT_TRUE(plat::IsWindowVisible(m_pApp->GetWindowHandle()));
    }
};

TEST_F(MainLoop, RunsFramesUntilTheCloseAndReturnsTheQuitCode) {
    // The first frame makes the mesh manager and the server-select scene; the probe joins that scene.
    m_pApp->RunFrame();
    ASSERT_NE(g_pCurrentScene, nullptr);
    EXPECT_EQ(g_pCurrentScene->GetSceneId(), kSceneKindSelectServer);
    EXPECT_FALSE(plat::IsWindowVisible(m_pApp->GetWindowHandle())) << "hidden through the first frame";
    std::vector<bool> vVisible;
    // The probe joins after frame one, so its first record is made in frame two.
    g_pCurrentScene->AddChild(new FrameProbe(&vVisible, 5));
    // Run handles the posted WM_CLOSE after the fifth record and returns the quit code. By then
    // the object manager and the render device are gone, so the lines below look at globals and
    // not at the application's members.
    const int nExit = m_pApp->Run();
    EXPECT_EQ(nExit, 0);
    ASSERT_EQ(vVisible.size(), 5u) << "no frame after the close";
    EXPECT_FALSE(vVisible[0]) << "the second frame updates before it shows the window";
    EXPECT_TRUE(vVisible[1]);
    EXPECT_EQ(g_pObjectManager, nullptr);
    EXPECT_EQ(g_pRenderDevice, nullptr);
    EXPECT_EQ(g_bWindowClosing, 1);
}

TEST_F(MainLoop, TheWindowIsShownOnTheSecondFrame) {
    m_pApp->RunFrame();
    EXPECT_FALSE(plat::IsWindowVisible(m_pApp->GetWindowHandle()));
    m_pApp->RunFrame();
    EXPECT_TRUE(plat::IsWindowVisible(m_pApp->GetWindowHandle()));
    EXPECT_EQ(plat::GetForegroundWindow(), m_pApp->GetWindowHandle());
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateNormal);
}

// The close is posted before Run because an inactive loop would have nothing else to end it.
// Messages are handled even though frames are not.
TEST_F(MainLoop, WithoutTheActiveFlagNoFrameRuns) {
    m_pApp->m_nActive = 0;
    plat::PostMessage(m_pApp->GetWindowHandle(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(m_pApp->Run(), 0);
    EXPECT_EQ(g_pCurrentScene, nullptr) << "no frame ran, so no scene was ever made";
}

// Pausing the device clears m_nActive in the application, which has the same effect on the loop as
// the test above gets by hand.
TEST_F(MainLoop, ADevicePauseStopsTheFrames) {
    ASSERT_EQ(m_pApp->m_nActive, 1) << "the start is complete";
    m_pApp->m_pRenderDevice->Pause(true);
    EXPECT_EQ(m_pApp->m_nActive, 0);
    plat::PostMessage(m_pApp->GetWindowHandle(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(m_pApp->Run(), 0);
    EXPECT_EQ(g_pCurrentScene, nullptr) << "no frame ran, so no scene was ever made";
}

TEST_F(MainLoop, AModeToggleLeavesTheFramesRunning) {
    // A toggle pauses the device and resumes it once the new mode stands.
    const int32_t nPauses = D3DDevice::GetPauseCount();
    // Two toggles lead to full screen and back, and the flag is checked after each. An unbalanced
    // pause would leave m_nActive at 0 or the count above zero.
    ASSERT_EQ(m_pApp->m_pRenderDevice->ToggleFullscreen(), plat::S_OK);
    EXPECT_EQ(m_pApp->m_nActive, 1) << "the device's own start-up pause ended with the start";
    ASSERT_EQ(m_pApp->m_pRenderDevice->ToggleFullscreen(), plat::S_OK);
    EXPECT_EQ(m_pApp->m_nActive, 1);
    EXPECT_EQ(D3DDevice::GetPauseCount(), nPauses);
    EXPECT_EQ(nPauses, 0);
}

// The state is decided in a fixed order: minimised first, then power save, then whether the window
// is in front. Each step below changes one condition and keeps the rest, so the order of the steps
// matters.
TEST_F(MainLoop, WindowStatesFollowTheWindow) {
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateNormal) << "start-up not complete";
    CompleteStartUp();
    const plat::HWND hWnd = m_pApp->GetWindowHandle();
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateNormal);
    m_pApp->m_nPowerSave = 1;
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStatePowerSave);
    m_pApp->m_nPowerSave = 0;
    plat::SimulateWindowActivation(hWnd, false);
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateBackground) << "windowed behind another window";
    // The flag is set directly, without a mode change, because GetWindowState asks the device
    // whether it is windowed.
    m_pApp->m_pRenderDevice->m_bWindowed = false;
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateMinimised) << "full screen behind another window";
    m_pApp->m_pRenderDevice->m_bWindowed = true;
    plat::SimulateWindowMinimised(hWnd, true);
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateMinimised);
    m_pApp->m_nPowerSave = 1;
    EXPECT_EQ(m_pApp->GetWindowState(), kWindowStateMinimised) << "minimised is tested before power save";
}

TEST_F(MainLoop, MinimisingWaitsForTheButtonsToBeReleased) {
    CompleteStartUp();
    plat::SimulateWindowMinimised(m_pApp->GetWindowHandle(), true);
    // Sets the last frame a second back, so that the frame is due whatever interval the window
    // state gives.
    m_pApp->m_dwLastFrameTick = plat::timeGetTime() - 1000;
    ASSERT_TRUE(m_pApp->RunFrame());
    // The wait is armed during the minimised frame, so that a button still held on return is not
    // taken as a click in the game.
    EXPECT_EQ(m_pApp->m_nWaitMouseRelease, 1);
    plat::SimulateWindowMinimised(m_pApp->GetWindowHandle(), false);
    // No button is held in the polled mouse: the first frame in front ends the wait.
    m_pApp->m_dwLastFrameTick = plat::timeGetTime() - 1000;
    ASSERT_TRUE(m_pApp->RunFrame());
    EXPECT_EQ(m_pApp->m_nWaitMouseRelease, 0);
}

// A limit of 30 gives 1000 / 30 = 33 ms. Straight after a frame RunFrame returns false; with 40 ms
// passed it returns true.
TEST_F(MainLoop, PacedFramesWaitForTheirInterval) {
    CompleteStartUp();
    GetSettings().m_nMaxFPS = 30;
    m_pApp->m_dwLastFrameTick = plat::timeGetTime();
    EXPECT_FALSE(m_pApp->RunFrame()) << "33 ms have not passed: the loop only waits";
    m_pApp->m_dwLastFrameTick = plat::timeGetTime() - 40;
    EXPECT_TRUE(m_pApp->RunFrame());
}

// The two text objects are looked at after one power-save frame. That frame also arms the
// mouse-release wait, as a minimised one does.
TEST_F(MainLoop, PowerSaveFramesDrawTheTwoLines) {
    CompleteStartUp();
    m_pApp->m_nPowerSave = 1;
    m_pApp->m_dwLastFrameTick = plat::timeGetTime() - 1000;
    ASSERT_TRUE(m_pApp->RunFrame());
    ASSERT_TRUE(m_pApp->m_apPowerSaveText[0]);
    EXPECT_STREQ(m_pApp->m_apPowerSaveText[0]->GetText(), "Power save mode - press Pause to return");
    EXPECT_STREQ(m_pApp->m_apPowerSaveText[1]->GetText(), "Auto hunt and the connection keep running");
    EXPECT_EQ(m_pApp->m_nWaitMouseRelease, 1);
}

TEST_F(MainLoop, DeviceStateChangesAreLoggedOncePerChangeAndALostDeviceIsNotDrawn) {
    CompleteStartUp();
    m_pApp->RenderFrame(); // whatever state an earlier test left logged, this one is now the last
    // The null device's own controls stand in for a real loss, and its present count tells whether
    // a frame reached the screen.
    plat::NullBackend* pBackend = plat::GetNullBackend(m_pApp->m_pRenderDevice->m_pDevice);
    ASSERT_NE(pBackend, nullptr);
    const uint32_t uPresents = pBackend->PresentCount();
    pBackend->LoseDevice();
    m_pApp->RenderFrame();
    m_pApp->RenderFrame();
    // Two frames see the lost device but one change is logged. The codes are Direct3D 9 results in
    // hex: 88760868 is D3DERR_DEVICELOST and 88760869, further down, D3DERR_DEVICENOTRESET.
    EXPECT_EQ(CountInLog(" -> 88760868\r\n"), 1u) << ReadLog();
    EXPECT_TRUE(m_pApp->m_pRenderDevice->m_bDeviceLost);
    EXPECT_EQ(pBackend->PresentCount(), uPresents) << "nothing is drawn while the device is lost";
    // Ready for a reset: the frame that resets the device is not drawn, the next one is.
    pBackend->AllowReset();
    m_pApp->RenderFrame();
    EXPECT_EQ(CountInLog("88760868 -> 88760869\r\n"), 1u) << ReadLog();
    EXPECT_EQ(pBackend->PresentCount(), uPresents);
    // The reset was done in the frame before, so this one finds the device working, logs the
    // return to 0 and presents once.
    m_pApp->RenderFrame();
    EXPECT_EQ(CountInLog("88760869 -> 00000000\r\n"), 1u) << ReadLog();
    EXPECT_EQ(pBackend->PresentCount(), uPresents + 1);
    EXPECT_FALSE(m_pApp->m_pRenderDevice->m_bDeviceLost);
}

} // namespace
