// A scripted input source for end-to-end runs of the real program: timed mouse clicks in design
// coordinates, typed text and keys, read from the file named by the environment variable
// QEL_SCRIPTED_INPUT. Each step reaches the game as a user's input would: mouse moves and clicks as
// WM_MOUSEMOVE / WM_xBUTTONDOWN / WM_xBUTTONUP with client coordinates plus the DirectInput mouse state
// (input_feed.h), keys as WM_KEYDOWN / WM_KEYUP (and WM_CHAR for the control keys), text through
// FeedTextInput (WM_CHAR bytes in code page 936). The steps are posted while the window's queue is pumped.
//
// File format: one step per line; blank lines and lines whose first non-blank character is '#' are
// skipped. A step line is a time, a command and its arguments, separated by blanks:
//   at MS CMD ...      MS milliseconds after the script started (when the program's window was made), or
//                      after the last wait was met when one came before
//   +MS CMD ...        MS milliseconds after the previous step line's time (or the last wait's end)
// Commands:
//   click X Y [HOLD]   move to (X, Y), press the left button, release it HOLD ms later (default 100)
//   rclick X Y [HOLD]  the same with the right button
//   hold X Y HOLD      a long press that the game times itself: move to (X, Y), press the left button and
//                      keep it down until the game has read the mouse (a frame) at HOLD ms or more after the
//                      moment the script first saw it had read the press; so whatever the frame times, the
//                      game holds the press at least HOLD ms by its own clock and a frame falls after that
//   move X Y           move the pointer to (X, Y)
//   down X Y / up X Y  press or release the left button at (X, Y)
//   text TEXT          type TEXT (UTF-8): everything after one blank following "text", to the line's end
//   key NAME           press and release a key (WM_CHAR too for tab, enter, escape and backspace)
//   keydown NAME / keyup NAME   press or release a key and keep it so (Shift or Ctrl around other steps)
//   close              ask the window to close (WM_CLOSE)
// Waits hold the script until the game is in a state, so a step never depends on how fast the machine is.
// A wait line may leave out its time ("wait ..." is "+0 wait ..."); it begins once every earlier step is
// done, and the times of the lines after it count from the moment it was met:
//   wait scene ID [TIMEOUT]     the current scene's code is ID (0 field, 5 character select, 7 server select)
//   wait shown ID [TIMEOUT]     a control with id ID is in the current scene and it and its parents are visible
//   wait enabled ID [TIMEOUT]   the same, and the control is enabled (a click on it is taken)
//   wait hidden ID [TIMEOUT]    no control with id ID is shown (a window closed)
//   wait message TYPE [TIMEOUT] a server message of TYPE was taken since the script started (its state is
//                               there for the next step; a form refused for its size does not count); used
//                               up like a log line, so a second wait for the same TYPE needs a second one
//   wait frames N [TIMEOUT]     the game has read the mouse N times (it does once a frame) since the wait
//                               began: with N 2 a whole frame has drawn what the steps before brought about,
//                               so a screenshot (which saves the last drawn frame) after it shows that
//   wait log TEXT               a client log line holding TEXT (everything after "log ", to the line's end)
//                               was written since the script started; that line and those before it are
//                               used up, so a later log wait looks only at lines written after it
// TIMEOUT is in ms (default kScriptedWaitTimeoutMs; a log wait always has the default). A wait not met in
// time ends the run: "Scripted input: line N (wait ...) not met in T ms" goes to the probe's failure
// function (the game logs it, writes it to stderr and exits with kScriptedWaitFailedExitCode).
// The game answers the waits through the probe it installs (SetScriptedInputProbe); without one a scene or
// control wait is never met. The log reaches the waits through NoteScriptedInputLogLine.
// A button's release also waits until the game has read the mouse since the press, and a press where an
// earlier move put the pointer ("move X Y" then "click X Y") until it has read the mouse twice since the
// pointer came there (each at most 10 s more), so a slow frame never misses a click nor takes it before its
// picking has seen the pointer; the steps after a held one come that much later, keeping their distances
// from it. A program that never reads the mouse gets them at their times.
// A line "design W H" (no time) says which design size X and Y are in (default 1024 768); they are scaled
// to the window's client size when the step runs. Key names: a..z, 0..9, f1..f12, tab, enter, escape,
// backspace, space, up, down, left, right, home, end, pageup, pagedown, insert, delete, shift, ctrl, alt,
// or a virtual-key number (decimal or 0x hex). Example:
//   wait shown 101             # the server list
//   +300 click 512 400         # a server row
//   wait log channel list
//   +300 click 512 420         # a channel row
//   wait enabled 205
//   +200 text sampleuser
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
// How long a wait without its own timeout waits.
constexpr uint32_t kScriptedWaitTimeoutMs = 30000;
// The exit code of a game whose scripted wait was not met.
constexpr int kScriptedWaitFailedExitCode = 3;

enum class ScriptedStepKind {
    Move,
    ButtonDown,
    ButtonUp,
    Text,
    KeyDown,
    KeyUp,
    Close,
    WaitScene,
    WaitShown,
    WaitEnabled,
    WaitHidden,
    WaitLog,
    WaitMessage,
    WaitFrames
};

// True for the wait kinds.
bool IsScriptedWait(ScriptedStepKind eKind);

struct ScriptedStep {
    uint32_t uAtMs = 0;
    ScriptedStepKind eKind = ScriptedStepKind::Move;
    int nX = 0; // design coordinates
    int nY = 0;
    MouseButton eButton = MouseButton::Left;
    int nKey = 0;        // virtual key
    std::string strText; // UTF-8; a log wait's text
    int32_t nId = 0;     // a scene or control wait's id, a message wait's type, a frames wait's count
    uint32_t uTimeoutMs = kScriptedWaitTimeoutMs;
    int nLine = 0;       // the step's line in the file, for the wait's failure line
    std::string strWhat; // the step's command and arguments as written, for the same
    // A "hold" step's release: its hold time, counted from the game's first read of the press (0: none).
    uint32_t uFramedHoldMs = 0;
};

struct InputScript {
    int nDesignWidth = 1024;
    int nDesignHeight = 768;
    // In time order between waits; a step's time counts from the start or from the wait before it.
    std::vector<ScriptedStep> vSteps;
};

// What the game answers the waits with, called on the thread that pumps the window's queue.
struct ScriptedInputProbe {
    int32_t (*pCurrentScene)() = nullptr; // the current scene's code; -1 without one
    // Bit kScriptedControlShown and kScriptedControlEnabled of the control with the id; 0 when it is absent.
    uint32_t (*pControlState)(int32_t nControlId) = nullptr;
    // A wait was not met: the report names its line and step. Null: stderr and exit.
    void (*pWaitFailed)(const char* szReport) = nullptr;
};
constexpr uint32_t kScriptedControlShown = 1;
constexpr uint32_t kScriptedControlEnabled = 2;

// The probe stays in use until it is replaced (null: none).
void SetScriptedInputProbe(const ScriptedInputProbe* pProbe);
// A client log line for the log waits; any thread may call it. Kept only while a script runs.
void NoteScriptedInputLogLine(std::string_view strLine);

// A server message of the type was dispatched (after its handler ran); kept only while a script runs,
// unless RefuseScriptedInputMessage was called during its dispatch (its size refused: nothing was taken).
void NoteScriptedInputMessage(uint16_t wType);
void RefuseScriptedInputMessage();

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
