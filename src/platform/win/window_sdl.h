// The SDL side of the window layer, for other platform parts: the SDL window behind a window handle
// (the OpenGL back end draws into it) and the translation of SDL events into window messages.
#pragma once
#include "platform/win/message_queue.h"

#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace plat {

// Null for unknown windows and while the SDL back end is not the chosen one.
SDL_Window* GetSdlWindow(HWND hWnd);

// Posts the window messages of one SDL event to the window it belongs to, with the Win32 encodings
// (virtual keys, key lParam bits, mouse key flags and client coordinates, activation and size), then
// hands it to the input feed. What the SDL back end's pump does with every event.
void PostSdlEventMessages(const SDL_Event& rEvent);

// The virtual key of an SDL key (letters and digits by the layout's symbol, the rest by position);
// 0 for keys Windows has no code for. *pbExtended tells the keys that set the extended-key bit.
int SdlKeyToVirtualKey(int32_t nSdlKeycode, int nSdlScancode, bool* pbExtended);

} // namespace plat
