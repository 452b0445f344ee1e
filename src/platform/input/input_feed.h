// What the window layer feeds the input stand-ins (the polled mouse and the input method contexts), and
// how typed text reaches the game's window queue. The SDL adapter (input_sdl.h) turns SDL events into
// these calls; headless tests call them directly, which makes them the scripted back end.
//
// Routing contract, followed by the window layer's event pump and by the game's window procedure:
//
// Mouse. FeedMouseMotion gets the relative counts of every pointer move, FeedMouseWheel signed notches
//   (away from the player positive), FeedMouseButton each press and release. They fill only the polled
//   state of the DirectInput mouse (dinput.h: counts unscaled, 120 per notch). The window layer posts
//   WM_MOUSEMOVE, WM_LBUTTONUP and WM_RBUTTONUP with client coordinates itself.
// Focus. FeedWindowFocus when the window comes to the foreground or leaves it. In the background the
//   mouse reads fail and motion and wheel are dropped; button changes are still followed, so the state
//   is right when the window is back in front.
// Keys. The window layer posts WM_KEYDOWN and WM_KEYUP (virtual keys) itself and makes no WM_CHAR from a
//   key, except through FeedControlKey for the keys that type a control character (Backspace 8, Tab 9,
//   Enter 13, Escape 27): called after the WM_KEYDOWN is posted, auto-repeats included, as the system's
//   key translation would. Printable characters come only from FeedTextInput.
// Text. FeedTextEditing for every change of the input method's composition (UTF-8, cursor in
//   characters), FeedTextInput for every committed text, plain keys and composition results alike (the
//   platform does not tell them apart). Committed text is converted to code page 936 and reaches the
//   queue exactly once:
//   - while a composition is showing (the last editing text was not empty) the text is the composition's
//     result: it is queued as a result string of the window's context, WM_IME_COMPOSITION (lParam
//     GCS_RESULTSTR) and then WM_IME_ENDCOMPOSITION are posted, and no WM_CHAR is made for it;
//   - otherwise every code page 936 byte is posted as one WM_CHAR (lParam 1; a double-byte character as
//     its lead byte, then its trail byte), whatever the conversion mode and open status: alphanumeric
//     mode never stops plain typing (the platform's input method cannot be switched from here).
//   A composition posts WM_IME_STARTCOMPOSITION on its first non-empty text, WM_IME_COMPOSITION (lParam
//   GCS_COMPSTR | GCS_CURSORPOS) on every change, and WM_IME_ENDCOMPOSITION when emptied without a result.
//   Candidates (FeedImeCandidates, when the platform gives them) post WM_IME_NOTIFY with
//   IMN_OPENCANDIDATE, IMN_CHANGECANDIDATE or IMN_CLOSECANDIDATE (lParam 1, list 0).
// Results. The window procedure reads the result of each WM_IME_COMPOSITION that carries GCS_RESULTSTR
//   once, in queue order (ImmGetCompositionStringW with GCS_RESULTSTR: the length, then the string; the
//   game's GetImeResultString does exactly that). Results wait in a queue: the first read with a buffer
//   takes the oldest one, and a later length query moves on to the next when one is waiting, so a second
//   commit before the first message is handled neither overwrites nor repeats it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/message_queue.h"

namespace plat {

// Mouse buttons in DirectInput's order.
enum class MouseButton : int { Left = 0, Right = 1, Middle = 2, Side1 = 3, Side2 = 4 };

void FeedMouseMotion(int32_t nDeltaX, int32_t nDeltaY);
void FeedMouseWheel(int32_t nNotches);
void FeedMouseButton(MouseButton eButton, bool bDown);
// How many times a mouse device's state was read (each frame's poll); 0 until the first read.
uint32_t GetMouseStateReads();
void FeedWindowFocus(HWND hWnd, bool bForeground);
// True while the window last reported being in the foreground (true before any report).
bool IsInputWindowForeground();

// Posts WM_CHAR with the control character; false (nothing posted) for other characters.
bool FeedControlKey(HWND hWnd, char cControl);
void FeedTextEditing(HWND hWnd, const char* szUtf8, int32_t nCursorChars);
void FeedTextInput(HWND hWnd, const char* szUtf8);
// An empty list closes the candidate window.
void FeedImeCandidates(HWND hWnd, const std::vector<std::string>& vUtf8, uint32_t uSelection);

// Back to the start: foreground, no buttons held, nothing pending, contexts reset (tests).
void ResetInputFeed();

} // namespace plat
