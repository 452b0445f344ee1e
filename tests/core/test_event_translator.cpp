// EventTranslator: synthetic mouse counts and wheel notches through the DirectInput stand-in drive the
// camera's orbit and zoom; polled buttons, background reads, key auto-repeat and timed camera motions.
#include <cmath>
#include <memory>

#include "camera_test_support.h"
#include "core/event_translator.h"
#include "packs/settings.h"
#include "platform/input/input_feed.h"
#include "scene_test_support.h"
#include "trade/preview_camera.h"
#include "trade/preview_human.h"
#include "ui/s_cursor.h"

namespace {

// SweepEndsAtThePlayingView compares the camera with this value by exact equality, so the literal
// has to be the very float the motion ends on.
constexpr float kQuarterPi = 0.7853982f;

// A made-up handle that is never dereferenced here. The same value must go to InitDirectInput and
// to FeedWindowFocus, because focus is fed per window.
plat::HWND GameWindow() {
    return reinterpret_cast<plat::HWND>(0x3131);
}

// Fixture that swaps the render device, scene, timer and settings globals for its own and puts
// them back afterwards. Tests feed input through plat::Feed calls, run a poll or a whole frame,
// then read the camera, the translator or the events recorded by the ButtonScene.
class EventTranslatorTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        plat::ResetInputFeed();
        // The globals are saved before any of them is replaced below, so TearDown can put back
        // what was there before the test.
        m_pSavedDevice = g_pRenderDevice;
        m_pSavedScene = g_pCurrentScene;
        m_pSavedTimer = g_pTimerManager;
        m_uSavedTime = g_nGameTime;
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
        m_savedSettings = GetSettings();
        // Without a timer manager the tests own g_nGameTime. TimerManager::GetServerTime publishes
        // to that same variable and would overwrite the values set by hand.
        g_pTimerManager = nullptr;
        g_nGameTime = 20000;
        g_nMouseInvert = 0;
        m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
        m_pScene = std::make_unique<ButtonScene>(30000);
        m_pScene->m_bCameraInput = 1;
        g_pCurrentScene = m_pScene.get();
        m_pCursor = std::make_unique<SCursor>(0, 400.0f, 300.0f, 32.0f, 32.0f);
        // The centre of the 800 x 600 device, so polled presses count as inside the render area
        // unless a test moves the cursor.
        m_pCursor->SetPositionRaw(400, 300);
        m_pTranslator = std::make_unique<EventTranslator>();
        // If this fails, SetUp returns here with m_pCamera still null. GoogleTest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(m_pTranslator->InitDirectInput(GameWindow()));
        m_pCamera = m_pManager->GetCamera();
        m_pCamera->SetMode(3);
        m_pCamera->SetMode(0);
    }
    void TearDown() override {
        // Teardown runs against the order of construction, and g_pCurrentScene is restored before
        // the scene is destroyed so that it never points at a dead object.
        m_pTranslator.reset();
        m_pCursor.reset();
        g_pCurrentScene = m_pSavedScene;
        m_pScene.reset();
        m_pDevice.reset();
        g_pRenderDevice = m_pSavedDevice;
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        g_nMouseInvert = 0;
        GetSettings() = m_savedSettings;
        plat::ResetInputFeed();
        ObjectManagerTest::TearDown();
    }
    // One frame of the main loop: poll, then the camera.
    void Frame() {
        // Tests look at the camera after a single frame, so the input has to be polled before the
        // camera is updated.
        m_pTranslator->PollMouse();
        m_pTranslator->UpdateCamera();
    }
    // Each recorded event is a pair: the message number first, then the cursor position as an x, y
    // pair.
    size_t CountEvents(uint32_t uMessage) const {
        size_t uCount = 0;
        for (const auto& rEvent : m_pScene->m_vEvents) {
            uCount += rEvent.first == uMessage ? 1 : 0;
        }
        return uCount;
    }

    std::unique_ptr<RenderDevice> m_pDevice;
    std::unique_ptr<ButtonScene> m_pScene;
    std::unique_ptr<SCursor> m_pCursor;
    std::unique_ptr<EventTranslator> m_pTranslator;
    // Borrowed from the object manager, so TearDown does not free it.
    KXCamera* m_pCamera = nullptr;

private:
    RenderDevice* m_pSavedDevice = nullptr;
    SceneInterface* m_pSavedScene = nullptr;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
    ClientSettings m_savedSettings;
};

// One drag and the change it should cause, in radians. Yaw moves 0.0049 per horizontal count and
// pitch -0.002 per vertical count, so (100, 50) gives 0.49 and -0.1. The middle button drags
// alone, the right one needs Alt.
struct OrbitCase {
    const char* szName;
    int32_t nDeltaX, nDeltaY;
    plat::MouseButton eButton;
    bool bAlt;
    int32_t nMode;
    int32_t nCameraInput;
    float fYawChange, fPitchChange;
};

class MouseOrbit : public EventTranslatorTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(MouseOrbit, DeltasTurnAndTiltTheCamera) {
    const OrbitCase& rCase = GetParam();
    m_pCamera->m_nControlMode = rCase.nMode;
    m_pScene->m_bCameraInput = rCase.nCameraInput;
    m_pTranslator->m_nAltHeld = rCase.bAlt ? 1 : 0;
    // The checks use the change from the starting angles. This holds as long as the drag does not
    // carry the yaw across the full-turn wrap.
    const float fYaw = m_pCamera->m_fYaw;
    const float fPitch = m_pCamera->m_fPitch;
    plat::FeedMouseButton(rCase.eButton, true);
    plat::FeedMouseMotion(rCase.nDeltaX, rCase.nDeltaY);
    Frame();
    EXPECT_NEAR(m_pCamera->m_fYaw - fYaw, rCase.fYawChange, 1e-5f);
    EXPECT_NEAR(m_pCamera->m_fPitch - fPitch, rCase.fPitchChange, 1e-5f);
    // Checked in the refused cases too, where neither the angles nor the rest position may move
    // apart.
    EXPECT_EQ(m_pCamera->m_fBaseYaw, m_pCamera->m_fYaw) << "the rest position follows";
    EXPECT_EQ(m_pCamera->m_fBasePitch, m_pCamera->m_fPitch);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, MouseOrbit,
    ::testing::Values(OrbitCase{"middle", 100, 50, plat::MouseButton::Middle, false, 0, 1, 0.49f, -0.1f},
                      OrbitCase{"altRight", -100, -50, plat::MouseButton::Right, true, 0, 1, -0.49f, 0.1f},
                      OrbitCase{"rightAlone", 100, 50, plat::MouseButton::Right, false, 0, 1, 0.0f, 0.0f},
                      OrbitCase{"leftAlone", 100, 50, plat::MouseButton::Left, false, 0, 1, 0.0f, 0.0f},
                      OrbitCase{"zoomOnlyMode", 100, 50, plat::MouseButton::Middle, false, 1, 1, 0.0f, 0.0f},
                      OrbitCase{"noCameraInput", 100, 50, plat::MouseButton::Middle, false, 0, 0, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<OrbitCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(EventTranslatorTest, PitchStopsAtItsLimitsAndMountCaps) {
    // Fed once and never released, so the button stays down for every later frame of this test.
    plat::FeedMouseButton(plat::MouseButton::Middle, true);
    // -2000 counts ask for +4.0 radians, far beyond the upper limit of 0.75.
    plat::FeedMouseMotion(0, -2000);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, 0.75f);
    // 4000 counts ask for -8.0 radians. The lower limit that stops them equals -(pi/4) - 0.2.
    plat::FeedMouseMotion(0, 4000);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -0.9853982f);

    KXHuman human;
    human.m_bMounted = 1;
    // The scene holds a plain pointer to this local, so it is cleared at the end of the test,
    // before the human goes out of scope.
    m_pScene->m_pMyHuman = &human;
    // Upper pitch caps while mounted, all below the 0.75 used on foot. For kind 20 the cap also
    // depends on mount part 0: value 0 gives 0.23, value 3 gives 0.449.
    const struct {
        int32_t nMountKind;
        int16_t nAppearance;
        float fCap;
    } aCases[] = {{5, 0, 0.449f}, {38, 0, 0.22f}, {39, 0, 0.23f}, {40, 0, 0.23f}, {20, 0, 0.23f}, {20, 3, 0.449f}};
    for (const auto& rCase : aCases) {
        human.m_nMountModelType = rCase.nMountKind;
        human.m_asMountPart[0] = rCase.nAppearance;
        // The +4.0 radians overshoot every cap from any pitch the previous case can leave, so each
        // case is independent of the one before.
        plat::FeedMouseMotion(0, -2000);
        Frame();
        EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, rCase.fCap) << "mount kind " << rCase.nMountKind;
    }
    m_pScene->m_pMyHuman = nullptr;
}

TEST_F(EventTranslatorTest, YawWrapsPastAFullTurn) {
    m_pCamera->m_fYaw = 6.28f;
    plat::FeedMouseButton(plat::MouseButton::Middle, true);
    // 10 counts add 0.049: 6.329 is past a full turn and becomes about 0.0458.
    plat::FeedMouseMotion(10, 0);
    Frame();
    EXPECT_NEAR(m_pCamera->m_fYaw, 6.28f + 0.049f - 6.2831855f, 1e-5f);
    // 20 counts back subtract 0.098, which gives about -0.0522. Being below zero it wraps up to
    // about 6.231, so the two full turns cancel out of the expected value.
    plat::FeedMouseMotion(-20, 0);
    Frame();
    EXPECT_NEAR(m_pCamera->m_fYaw, 6.28f + 0.049f - 0.098f, 1e-4f);
}

// One wheel movement from the starting distance of 7. A notch is worth 0.5 and positive notches
// move away, so two notches give 8.0. The larger counts overshoot and stop at a limit: -40 asks
// for -13 and ends at 1.2, or at 2.5 when mounted.
struct ZoomCase {
    const char* szName;
    int32_t nNotches;
    uint8_t byMounted;
    float fDistance;
};

class WheelZoom : public EventTranslatorTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(WheelZoom, NotchesMoveTheDistanceWithinItsLimits) {
    const ZoomCase& rCase = GetParam();
    KXHuman human;
    human.m_bMounted = rCase.byMounted;
    m_pScene->m_pMyHuman = &human;
    // The expected distances in the table are worked out from 7, so a different default would make
    // them meaningless.
    ASSERT_FLOAT_EQ(m_pCamera->m_fDistance, 7.0f);
    plat::FeedMouseWheel(rCase.nNotches);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, rCase.fDistance);
    EXPECT_FLOAT_EQ(m_pCamera->m_fZoomDistance, rCase.fDistance);
    m_pScene->m_pMyHuman = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelZoom,
                         ::testing::Values(ZoomCase{"inOne", -1, 0, 6.5f}, ZoomCase{"outTwo", 2, 0, 8.0f},
                                           ZoomCase{"inToMinimum", -40, 0, 1.2f},
                                           ZoomCase{"inToMountedMinimum", -40, 1, 2.5f},
                                           ZoomCase{"outToMaximum", 100, 0, 20.0f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

// Mode 1 refuses the drag in the MouseOrbit cases yet accepts the wheel here, 7 - 2 x 0.5 = 6.
// Mode 2 refuses the wheel, otherwise the second feed would reach 5.
TEST_F(EventTranslatorTest, ZoomWorksInZoomOnlyModeButNotOtherModes) {
    m_pCamera->m_nControlMode = 1;
    plat::FeedMouseWheel(-2);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 6.0f);
    m_pCamera->m_nControlMode = 2;
    plat::FeedMouseWheel(-2);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 6.0f);
}

TEST_F(EventTranslatorTest, InvertMirrorsTurnAndWheelButNotTilt) {
    g_nMouseInvert = 1;
    plat::FeedMouseButton(plat::MouseButton::Middle, true);
    // The same drag as the "middle" orbit case, so the yaw change flips to -0.49 while the pitch
    // change stays at -0.1.
    plat::FeedMouseMotion(100, 50);
    plat::FeedMouseWheel(1);
    const float fYaw = m_pCamera->m_fYaw;
    const float fPitch = m_pCamera->m_fPitch;
    Frame();
    EXPECT_NEAR(m_pCamera->m_fYaw - fYaw, -0.49f, 1e-5f);
    EXPECT_NEAR(m_pCamera->m_fPitch - fPitch, -0.1f, 1e-5f);
    // One notch outwards would give 7.5; mirrored it gives 6.5.
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 6.5f);
    EXPECT_EQ(m_pTranslator->m_nRawWheel, 120) << "the raw wheel is not mirrored";
}

TEST_F(EventTranslatorTest, AltZoomTurnsVerticalMovementIntoWheel) {
    GetSettings().m_nAltZoom = 1;
    m_pTranslator->m_nAltHeld = 1;
    // No wheel is fed. The 40 counts stand for 120 wheel units, which is one notch, and downward
    // movement zooms out.
    plat::FeedMouseMotion(0, 40);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 7.5f) << "3 x 40 / 240";
    // Alt is still held here, so the setting alone turns the conversion off.
    GetSettings().m_nAltZoom = 0;
    plat::FeedMouseMotion(0, 40);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 7.5f);
}

TEST_F(EventTranslatorTest, HeldLeftButtonRaisesAnEventEveryFrame) {
    // A single press is fed; each poll that finds the button down raises its own event.
    plat::FeedMouseButton(plat::MouseButton::Left, true);
    for (int i = 0; i < 3; ++i) {
        m_pTranslator->PollMouse();
    }
    EXPECT_EQ(CountEvents(kPolledLeftButtonEvent), 3u);
    EXPECT_EQ(CountEvents(514), 0u) << "the release comes from the window, not from the poll";
    // The event carries the cursor position from SetUp, not the mouse counts.
    EXPECT_EQ(m_pScene->m_vEvents[0].second, std::make_pair(400, 300));
    plat::FeedMouseButton(plat::MouseButton::Left, false);
    m_pTranslator->PollMouse();
    EXPECT_EQ(m_pScene->m_vEvents.size(), 3u);
}

TEST_F(EventTranslatorTest, PressesOutsideTheRenderAreaRaiseNothing) {
    plat::FeedMouseButton(plat::MouseButton::Left, true);
    plat::FeedMouseButton(plat::MouseButton::Right, true);
    // Both borders count as outside: x = 0 and x = 800 are refused while y stays inside.
    for (int nX : {0, 800}) {
        m_pCursor->SetPositionRaw(nX, 300);
        m_pTranslator->PollMouse();
    }
    EXPECT_TRUE(m_pScene->m_vEvents.empty());
    // Both buttons are still down from the first feed. x = 750 lies within 100 of the right edge,
    // where the left press is accepted and the right one is not.
    m_pDevice->m_nViewRightMargin = 100;
    m_pCursor->SetPositionRaw(750, 300);
    m_pTranslator->PollMouse();
    EXPECT_EQ(CountEvents(kPolledLeftButtonEvent), 1u);
    EXPECT_EQ(CountEvents(kPolledRightButtonEvent), 0u) << "the right press leaves out the viewport offset";
}

TEST_F(EventTranslatorTest, BackgroundReadsKeepTheLastButtons) {
    plat::FeedMouseButton(plat::MouseButton::Left, true);
    m_pTranslator->PollMouse();
    ASSERT_EQ(CountEvents(kPolledLeftButtonEvent), 1u);
    plat::FeedWindowFocus(GameWindow(), false);
    plat::FeedMouseButton(plat::MouseButton::Middle, true);
    // If this were applied it would turn the camera by 500 x 0.0049 = 2.45 radians.
    plat::FeedMouseMotion(500, 0);
    const float fYaw = m_pCamera->m_fYaw;
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(m_pTranslator->m_nLeftButton, kButtonHeld) << "a failed read changes nothing";
    EXPECT_EQ(CountEvents(kPolledLeftButtonEvent), 1u);
    EXPECT_EQ(m_pCamera->m_fYaw, fYaw);

    // The releases happen while the window is in the background, so the translator learns of them
    // only once reads succeed again.
    plat::FeedMouseButton(plat::MouseButton::Left, false);
    plat::FeedMouseButton(plat::MouseButton::Middle, false);
    plat::FeedWindowFocus(GameWindow(), true);
    // Two frames are needed: the first regains the device, the second is there to read the
    // released buttons.
    Frame(); // acquires again
    Frame();
    EXPECT_EQ(m_pTranslator->m_nLeftButton, 0);
    EXPECT_EQ(CountEvents(kPolledLeftButtonEvent), 1u);
    EXPECT_EQ(m_pCamera->m_fYaw, fYaw) << "the background movement was dropped";
}

TEST_F(EventTranslatorTest, RightReleaseClearsTheConsumedFlag) {
    plat::FeedMouseButton(plat::MouseButton::Right, true);
    m_pTranslator->PollMouse();
    // Set by hand. A poll with the button still down must keep it; the change from down to up
    // clears it.
    m_pTranslator->m_nRightPressConsumed = 1;
    m_pTranslator->PollMouse();
    EXPECT_EQ(m_pTranslator->m_nRightPressConsumed, 1);
    plat::FeedMouseButton(plat::MouseButton::Right, false);
    m_pTranslator->PollMouse();
    EXPECT_EQ(m_pTranslator->m_nRightPressConsumed, 0);
}

TEST_F(EventTranslatorTest, WaitingForReleaseForgetsThePreviousButtons) {
    plat::FeedMouseButton(plat::MouseButton::Right, true);
    m_pTranslator->PollMouse();
    // Returns true while a button is down and false once it is up. The false call also clears the
    // remembered right button.
    EXPECT_TRUE(m_pTranslator->PollMouseButtons());
    plat::FeedMouseButton(plat::MouseButton::Right, false);
    // The flag serves as a probe: a release seen by PollMouse would clear it, as in the test
    // above. With the previous state forgotten, PollMouse finds up after up and leaves it at 1.
    m_pTranslator->m_nRightPressConsumed = 1;
    EXPECT_FALSE(m_pTranslator->PollMouseButtons());
    EXPECT_EQ(m_pTranslator->m_nPrevRightButton, 0);
    m_pTranslator->PollMouse();
    EXPECT_EQ(m_pTranslator->m_nRightPressConsumed, 1) << "no release is raised after the wait";
}

TEST_F(EventTranslatorTest, PreviewUnderTheCursorTakesTheWheel) {
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    // Preview slots are shared beyond this test, so the slot is blanked before use and again at
    // the end.
    rSlot = PreviewSlot{};
    rSlot.m_pModel = new PreviewHuman();
    // The rectangle spans 350 to 450 by 250 to 350 and so contains the cursor at (400, 300). Later
    // the cursor moves to (100, 100), outside it, and the camera gets the wheel again.
    DrawDropListPreview(350.0f, 250.0f, 100.0f, 100.0f);
    plat::FeedMouseWheel(-1);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 7.0f);
    EXPECT_EQ(rSlot.m_nZoomStep, -1);
    m_pCursor->SetPositionRaw(100, 100);
    plat::FeedMouseWheel(-1);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 6.5f);
    // Released before the slot is blanked, since blanking first would lose the slot's pointer to
    // the model.
    ReleasePreviewModel(PreviewSlotId::DropListSlot);
    rSlot = PreviewSlot{};
}

TEST_F(EventTranslatorTest, KeyRepeatsReachTheSceneOnce) {
    for (int i = 0; i < 3; ++i) {
        m_pTranslator->OnKeyDown(65);
    }
    m_pTranslator->OnKeyUp(65);
    m_pTranslator->OnKeyUp(66);
    m_pTranslator->OnKeyDown(-1);
    m_pTranslator->OnKeyDown(256);
    // The scene records a press as the code and a release as its negative. Three presses of 65
    // arrive as one, the release of 66 is dropped because it was never down, and -1 and 256 are
    // outside the accepted range.
    EXPECT_EQ(m_pScene->m_vKeys, (std::vector<int32_t>{65, -65}));
    m_pTranslator->OnKeyDown(65);
    EXPECT_EQ(m_pScene->m_vKeys.size(), 3u) << "a new press after the release";
}

TEST_F(EventTranslatorTest, CharactersAndWindowMouseMessages) {
    m_pTranslator->OnChar(0x1D6, 0);
    m_pTranslator->OnChar(0xD0, 0);
    // Only the low byte is passed on, 0x1D6 becoming 0xD6, and bytes above 0x7F arrive as positive
    // values.
    EXPECT_EQ(m_pScene->m_vChars, (std::vector<int32_t>{0xD6, 0xD0}));
    // Message 512 is a mouse move. It sets the cursor position and key flags and is also forwarded
    // to the scene.
    m_pTranslator->OnMouse(512, 0x10, 123, 45);
    EXPECT_EQ(m_pCursor->m_fX, 123.0f);
    EXPECT_EQ(m_pCursor->m_fY, 45.0f);
    EXPECT_EQ(m_pTranslator->m_uMouseKeyFlags, 0x10u);
    ASSERT_FALSE(m_pScene->m_vEvents.empty());
    EXPECT_EQ(m_pScene->m_vEvents.back().first, 512u);
}

TEST_F(EventTranslatorTest, SweepEndsAtThePlayingView) {
    m_pCamera->StartMotion(kCameraMotionSweep);
    // No time has passed since the start, so this shows the sweep's first position.
    m_pTranslator->UpdateCamera();
    EXPECT_NEAR(m_pCamera->m_fYaw, 3.1415927f, 1e-5f);
    EXPECT_NEAR(m_pCamera->m_fPitch, 0.1f, 1e-5f);
    EXPECT_NEAR(m_pCamera->m_fDistance, 3.5f, 1e-5f);
    // The sweep is already finished at 3000 ms, and later updates must hold the final view
    // exactly.
    for (uint32_t uAfter : {3000u, 3500u, 4900u}) {
        g_nGameTime = 20000 + uAfter;
        m_pTranslator->UpdateCamera();
        EXPECT_EQ(m_pCamera->m_fYaw, kQuarterPi) << uAfter;
        EXPECT_EQ(m_pCamera->m_fPitch, -kQuarterPi) << uAfter;
        EXPECT_EQ(m_pCamera->m_fDistance, m_pCamera->m_fMaxDistance) << uAfter;
        EXPECT_EQ(m_pCamera->m_fZoomDistance, m_pCamera->m_fDistance);
    }
}

TEST_F(EventTranslatorTest, ShakeFadesToTheBaseAtOneSecond) {
    // Needed before the shake starts, because the values read next are what the shake must return
    // to.
    m_pTranslator->UpdateCamera(); // the rest position
    const float fBasePitch = m_pCamera->m_fBasePitch;
    const float fBaseYaw = m_pCamera->m_fBaseYaw;
    m_pCamera->StartMotion(2);
    g_nGameTime += 250;
    m_pTranslator->UpdateCamera();
    // A quarter of the way through, the offset is sin(pi/4) x 0.24 x 0.75, about 0.127. The 0.75
    // is the share of the fade that is left.
    EXPECT_NEAR(m_pCamera->m_fPitch, fBasePitch + std::sin(0.25f * 3.1415927f) * 0.24f * 0.75f, 1e-5f);
    g_nGameTime += 750;
    m_pTranslator->UpdateCamera();
    EXPECT_EQ(m_pCamera->m_fPitch, fBasePitch);
    EXPECT_EQ(m_pCamera->m_fYaw, fBaseYaw);
}

TEST_F(EventTranslatorTest, CameraIsLeftAloneOutsideItsScenes) {
    plat::FeedMouseWheel(-2);
    m_pScene->m_nSceneId = 30002;
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 7.0f);
    m_pScene->m_nSceneId = 30005;
    m_pScene->m_nCameraPathMode = 1;
    plat::FeedMouseWheel(-2);
    Frame();
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 7.0f) << "a scene that took the camera";
    m_pScene->m_nCameraPathMode = -1;
    plat::FeedMouseWheel(-2);
    Frame();
    // From 7 to 6 is the last two notches alone: the wheel fed in the refused frames is dropped,
    // not saved up.
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 6.0f);
}

} // namespace
