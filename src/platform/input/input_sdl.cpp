// SDL events to the input feed: relative pointer counts, wheel notches (SDL gives 1 per notch; the feed
// makes 120 of it, keeping the sign), buttons in DirectInput's order, focus, text editing and text input.
#include "platform/input/input_sdl.h"

#include <SDL.h>

#include "platform/input/input_feed.h"

namespace plat {
namespace {

bool FeedButton(const SDL_MouseButtonEvent& rButton) {
    MouseButton eButton;
    switch (rButton.button) {
    case SDL_BUTTON_LEFT:
        eButton = MouseButton::Left;
        break;
    case SDL_BUTTON_RIGHT:
        eButton = MouseButton::Right;
        break;
    case SDL_BUTTON_MIDDLE:
        eButton = MouseButton::Middle;
        break;
    case SDL_BUTTON_X1:
        eButton = MouseButton::Side1;
        break;
    case SDL_BUTTON_X2:
        eButton = MouseButton::Side2;
        break;
    default:
        return false;
    }
    FeedMouseButton(eButton, rButton.state == SDL_PRESSED);
    return true;
}

// The control character a key types, or 0; Alt turns keys into system characters, which type nothing.
char ControlCharOfKey(const SDL_Keysym& rKey) {
    if ((rKey.mod & KMOD_ALT) != 0) {
        return 0;
    }
    switch (rKey.sym) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

} // namespace

bool FeedSdlInputEvent(HWND hWnd, const SDL_Event& rEvent) {
    switch (rEvent.type) {
    case SDL_MOUSEMOTION:
        FeedMouseMotion(rEvent.motion.xrel, rEvent.motion.yrel);
        return true;
    case SDL_MOUSEWHEEL: {
        const int32_t nNotches = rEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -rEvent.wheel.y : rEvent.wheel.y;
        if (nNotches != 0) {
            FeedMouseWheel(nNotches);
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return FeedButton(rEvent.button);
    case SDL_WINDOWEVENT:
        if (rEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            FeedWindowFocus(hWnd, true);
            return true;
        }
        if (rEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            FeedWindowFocus(hWnd, false);
            return true;
        }
        return false;
    case SDL_KEYDOWN: {
        const char cControl = ControlCharOfKey(rEvent.key.keysym);
        return cControl != 0 && FeedControlKey(hWnd, cControl);
    }
    case SDL_TEXTEDITING:
        FeedTextEditing(hWnd, rEvent.edit.text, rEvent.edit.start);
        return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    case SDL_TEXTEDITING_EXT:
        FeedTextEditing(hWnd, rEvent.editExt.text, rEvent.editExt.start);
        return true;
#endif
    case SDL_TEXTINPUT:
        FeedTextInput(hWnd, rEvent.text.text);
        return true;
    default:
        return false;
    }
}

} // namespace plat
