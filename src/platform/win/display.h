// The desktop's display: whether the run asked for a video driver of its own, which display the program
// looked for, and what happens when the display goes away under the running program.
#pragma once
#include <string>

namespace plat {

// The exit code of a program that found no display or lost the one it had.
constexpr int kNoDisplayExitCode = 1;

// Whether the environment names a video driver itself (SDL_VIDEODRIVER), such as the offscreen one: then
// a run without a desktop was asked for and is no fault.
bool IsVideoDriverRequested();
// The display the program looks for, for a message: "DISPLAY=:0", or "DISPLAY not set".
std::string DescribeDisplay();

// Called once, on the thread that found the display gone, before the process ends with kNoDisplayExitCode
// (no exit handlers, no static destructors run after it); it may not draw, show or wait for a window.
// Null: none.
using DisplayLostHandler = void (*)();
void SetDisplayLostHandler(DisplayLostHandler pfnHandler);

// The window back end's part: after the video driver started, the program takes over the display's
// fatal errors from the X library, whose own handler exits from inside whatever call met the loss.
// Nothing for drivers other than X11.
void GuardDisplayConnection(const char* szVideoDriver);

} // namespace plat
