// A scripted input source for end-to-end runs of the real program: timed mouse clicks in design
// coordinates, typed text and keys, read from the file named by the environment variable
// QEL_SCRIPTED_INPUT. Each step reaches the game as a user's input would: mouse moves and clicks as
// WM_MOUSEMOVE / WM_xBUTTONDOWN / WM_xBUTTONUP with client coordinates plus the DirectInput mouse state
// (input_feed.h), keys as WM_KEYDOWN / WM_KEYUP (and WM_CHAR for the control keys), text through
// FeedTextInput (WM_CHAR bytes in code page 936). The steps are posted while the window's queue is pumped.
//
// File format: one step per line; blank lines and lines whose first non-blank character is '#' are
// skipped. A step line is a time, a command and its arguments, separated by blanks:
//   at MS CMD ...      MS milliseconds after the script started (when the program's window was made)
//   +MS CMD ...        MS milliseconds after the previous step line's time
// Commands:
//   click X Y [HOLD]   move to (X, Y), press the left button, release it HOLD ms later (default 100)
//   rclick X Y [HOLD]  the same with the right button
//   move X Y           move the pointer to (X, Y)
//   down X Y / up X Y  press or release the left button at (X, Y)
//   text TEXT          type TEXT (UTF-8): everything after one blank following "text", to the line's end
//   key NAME           press and release a key (WM_CHAR too for tab, enter, escape and backspace)
//   keydown NAME / keyup NAME   press or release a key and keep it so (Shift or Ctrl around other steps)
//   close              ask the window to close (WM_CLOSE)
// A line "design W H" (no time) says which design size X and Y are in (default 1024 768); they are scaled
// to the window's client size when the step runs. Key names: a..z, 0..9, f1..f12, tab, enter, escape,
// backspace, space, up, down, left, right, home, end, pageup, pagedown, insert, delete, shift, ctrl, alt,
// or a virtual-key number (decimal or 0x hex). Example:
//   at 4000 click 512 400      # a server row
//   +1500 click 512 420        # a channel row
//   +2000 text sampleuser
//   +200 key tab
//   +200 text qelpass1
//   +200 key enter
#pragma once
#include "platform/input/input_feed.h"
#include "platform/win/message_queue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr const char* kScriptedInputVariable = "QEL_SCRIPTED_INPUT";
constexpr uint32_t kScriptedClickHoldMs = 100;
// How long a "key" step holds its key.
constexpr uint32_t kScriptedKeyHoldMs = 30;

enum class ScriptedStepKind { Move, ButtonDown, ButtonUp, Text, KeyDown, KeyUp, Close };

struct ScriptedStep {
    uint32_t uAtMs = 0;
    ScriptedStepKind eKind = ScriptedStepKind::Move;
    int nX = 0; // design coordinates
    int nY = 0;
    MouseButton eButton = MouseButton::Left;
    int nKey = 0;        // virtual key
    std::string strText; // UTF-8
};

struct InputScript {
    int nDesignWidth = 1024;
    int nDesignHeight = 768;
    std::vector<ScriptedStep> vSteps; // in time order
};

// False with "line N: reason" when a line is malformed; rOut is then unchanged.
bool ParseInputScript(std::string_view strText, InputScript& rOut, std::string& strError);

// Milliseconds of the script's clock; the script starts at the clock's value when it is started.
using ScriptedInputClock = uint32_t (*)();

// Feeds the steps to the window from now on (null clock: timeGetTime); a running script is replaced.
void StartScriptedInput(HWND hWnd, InputScript script, ScriptedInputClock pClock = nullptr);
// Starts the script of the file QEL_SCRIPTED_INPUT names. True when the variable is not set (nothing
// starts) or the script started; false with the reason when the file cannot be read or parsed.
bool StartScriptedInputFromEnvironment(HWND hWnd, std::string* pstrReport);
void StopScriptedInput();
// Steps not yet performed (0 when no script runs or it has run through).
size_t GetScriptedInputPending();

} // namespace plat
