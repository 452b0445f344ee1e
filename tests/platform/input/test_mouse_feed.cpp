// The DirectInput mouse stand-in: counts, wheel steps and buttons as SDL delivers them, and the foreground rule.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/dinput.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_sdl.h"

namespace {

using namespace plat;

// SetUp hands this value to the cooperative level and Feed passes it with each event, so the
// device and the events name the same window. No window is created for it here.
HWND TestWindow() {
    return reinterpret_cast<HWND>(0x5151);
}

// Every test starts with an acquired, nonexclusive foreground mouse on a freshly reset feed.
// Format and cooperative level are set before Acquire, because an acquired device refuses a new
// data format.
class MouseFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputFeed();
        void* pObject = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &pObject, nullptr), DI_OK);
        m_pInput = static_cast<DirectInput8*>(pObject);
        ASSERT_EQ(m_pInput->CreateDevice(GUID_SysMouse, &m_pMouse, nullptr), DI_OK);
        ASSERT_EQ(m_pMouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        ASSERT_EQ(m_pMouse->SetCooperativeLevel(TestWindow(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(m_pMouse->Acquire(), DI_OK);
    }
    // The device goes before the interface that made it. The last reset keeps a held button or a
    // lost focus from reaching the next test, since the feed's state lives outside the fixture.
    void TearDown() override {
        m_pMouse->Release();
        m_pInput->Release();
        ResetInputFeed();
    }
    HRESULT Read(DIMOUSESTATE2& rState) { return m_pMouse->GetDeviceState(sizeof(rState), &rState); }

    static void Feed(const SDL_Event& rEvent) { FeedSdlInputEvent(TestWindow(), rEvent); }
    // Fills the relative counts and leaves the absolute position at 0, so expected values can come
    // from xrel and yrel alone.
    static SDL_Event Motion(int nX, int nY) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = nX;
        event.motion.yrel = nY;
        return event;
    }
    // The direction defaults to normal; a flipped event is expected to give the opposite sign for
    // the same y.
    static SDL_Event Wheel(int nY, uint32_t uDirection = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = nY;
        event.wheel.direction = uDirection;
        return event;
    }
    static SDL_Event Button(uint8_t byButton, bool bDown) {
        SDL_Event event{};
        event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = byButton;
        event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    static SDL_Event Focus(bool bGained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = bGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        return event;
    }

    DirectInput8* m_pInput = nullptr;
    DirectInputDevice8* m_pMouse = nullptr;
};

// 3 + 7 gives 10 and -2 + 5 gives 3, with no acceleration applied. The second read, with nothing
// fed in between, must give zeros.
TEST_F(MouseFeedTest, CountsAddUpUnscaledUntilRead) {
    Feed(Motion(3, -2));
    Feed(Motion(7, 5));
    DIMOUSESTATE2 state{};
    ASSERT_EQ(Read(state), DI_OK);
    EXPECT_EQ(state.lX, 10);
    EXPECT_EQ(state.lY, 3);
    EXPECT_EQ(state.lZ, 0);
    ASSERT_EQ(Read(state), DI_OK);
    EXPECT_EQ(state.lX, 0) << "a read takes the counts";
    EXPECT_EQ(state.lY, 0);
}

struct WheelCase {
    int nNotches;
    uint32_t uDirection;
    LONG lExpected;
};

class WheelSteps : public MouseFeedTest, public ::testing::WithParamInterface<WheelCase> {};

// The count is notches times 120, negated for a flipped wheel: 2 notches flipped give -240. Zero
// notches must leave lZ at 0.
TEST_P(WheelSteps, EachNotchIs120WithItsSign) {
    Feed(Wheel(GetParam().nNotches, GetParam().uDirection));
    DIMOUSESTATE2 state{};
    ASSERT_EQ(Read(state), DI_OK);
    EXPECT_EQ(state.lZ, GetParam().lExpected);
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelSteps,
                         ::testing::Values(WheelCase{1, SDL_MOUSEWHEEL_NORMAL, 120},
                                           WheelCase{-1, SDL_MOUSEWHEEL_NORMAL, -120},
                                           WheelCase{3, SDL_MOUSEWHEEL_NORMAL, 360},
                                           WheelCase{2, SDL_MOUSEWHEEL_FLIPPED, -240},
                                           WheelCase{0, SDL_MOUSEWHEEL_NORMAL, 0}));

// SDL numbers the middle button 2 and the right one 3, while the DirectInput state has right at 1
// and middle at 2, so subtracting one from the SDL number would swap them.
TEST_F(MouseFeedTest, ButtonsInDirectInputOrder) {
    struct {
        uint8_t bySdlButton;
        int nIndex;
    } aCases[] = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}, {SDL_BUTTON_X2, 4}};
    for (const auto& rCase : aCases) {
        Feed(Button(rCase.bySdlButton, true));
        DIMOUSESTATE2 state{};
        ASSERT_EQ(Read(state), DI_OK);
        // The whole array is checked, so a press that also marks a second button fails. Each
        // button is released before the next case for the same reason.
        for (int i = 0; i < kMouseButtonCount; ++i) {
            EXPECT_EQ(state.rgbButtons[i], i == rCase.nIndex ? 0x80 : 0) << "SDL button " << int(rCase.bySdlButton);
        }
        Feed(Button(rCase.bySdlButton, false));
        ASSERT_EQ(Read(state), DI_OK);
        EXPECT_EQ(state.rgbButtons[rCase.nIndex], 0);
    }
}

// The left button is pressed in front and released while another window has the focus. Motion and
// wheel fed in that time are lost, but the button state must be kept up to date, or the button
// would look stuck after the next Acquire.
TEST_F(MouseFeedTest, BackgroundReadsFailAndMotionIsDropped) {
    Feed(Button(SDL_BUTTON_LEFT, true));
    Feed(Motion(5, 5));
    Feed(Focus(false));
    DIMOUSESTATE2 state{};
    EXPECT_EQ(Read(state), DIERR_INPUTLOST) << "the first read after the loss";
    EXPECT_EQ(Read(state), DIERR_NOTACQUIRED);
    EXPECT_EQ(m_pMouse->Acquire(), DIERR_OTHERAPPHASPRIO) << "no acquisition behind another window";
    Feed(Motion(40, 40));
    Feed(Wheel(2));
    Feed(Button(SDL_BUTTON_LEFT, false));

    // Gaining the focus does not acquire the device again; the caller has to do it, and a second
    // Acquire reports DI_NOEFFECT.
    Feed(Focus(true));
    EXPECT_EQ(Read(state), DIERR_NOTACQUIRED) << "back in front, but not acquired yet";
    ASSERT_EQ(m_pMouse->Acquire(), DI_OK);
    EXPECT_EQ(m_pMouse->Acquire(), DI_NOEFFECT);
    Feed(Motion(1, 2));
    ASSERT_EQ(Read(state), DI_OK);
    EXPECT_EQ(state.lX, 1) << "what moved in the background is gone";
    EXPECT_EQ(state.lY, 2);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[0], 0) << "the release in the background was followed";
}

// The fixture's foreground mouse exists beside this one, so the focus loss must be judged per
// device: the background one goes on receiving counts.
TEST_F(MouseFeedTest, BackgroundDevicesKeepReading) {
    DirectInputDevice8* pBackground = nullptr;
    ASSERT_EQ(m_pInput->CreateDevice(GUID_SysMouse, &pBackground, nullptr), DI_OK);
    ASSERT_EQ(pBackground->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(pBackground->SetCooperativeLevel(TestWindow(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(pBackground->Acquire(), DI_OK);
    Feed(Focus(false));
    Feed(Motion(4, 0));
    DIMOUSESTATE2 state{};
    EXPECT_EQ(pBackground->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 4);
    pBackground->Release();
}

TEST_F(MouseFeedTest, RefusesWhatDirectInputRefuses) {
    DIMOUSESTATE2 state{};
    EXPECT_EQ(m_pMouse->GetDeviceState(16, &state), DIERR_INVALIDPARAM) << "only the 20-byte state";
    // SetUp has already acquired the mouse, which is why even the same format is refused here.
    EXPECT_EQ(m_pMouse->SetDataFormat(&c_dfDIMouse2), DIERR_ACQUIRED);
    DirectInputDevice8* pOther = nullptr;
    const GUID guidKeyboard{0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    EXPECT_EQ(m_pInput->CreateDevice(guidKeyboard, &pOther, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(pOther, nullptr);
    void* pObject = nullptr;
    // The version passed is older than 8. The object pointer must stay null on failure, as with
    // the refused device above.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &pObject, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(pObject, nullptr);
}

// Two such motions add up to 4294967294, which would wrap to -2 in 32 bits, and the wheel value
// overflows once multiplied by 120. Both must stop at the largest LONG. The feed functions are
// called directly, past the SDL events.
TEST_F(MouseFeedTest, HugeCountsSaturate) {
    FeedMouseMotion(0x7FFFFFFF, 0);
    FeedMouseMotion(0x7FFFFFFF, 0);
    FeedMouseWheel(0x7FFFFFFF);
    DIMOUSESTATE2 state{};
    ASSERT_EQ(Read(state), DI_OK);
    EXPECT_EQ(state.lX, 0x7FFFFFFF);
    EXPECT_EQ(state.lZ, 0x7FFFFFFF);
}

} // namespace
