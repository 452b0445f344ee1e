// SDL events to the input feed: the window layer's event pump passes every event here after its own
// handling (input_feed.h has the routing contract). The pump starts SDL text input once and never stops
// it, and frees the text of SDL_TEXTEDITING_EXT events itself after this call.
#pragma once
#include "platform/win/message_queue.h"

union SDL_Event;

namespace plat {

// True when the event meant something to the mouse or the text input: pointer motion, wheel, buttons,
// window focus, composition and committed text, and the keys that type a control character.
bool FeedSdlInputEvent(HWND hWnd, const SDL_Event& rEvent);

} // namespace plat
