// The desktop's display: whether the run asked for a video driver of its own, which display the program
// looked for, and what happens when the display goes away under the running program.
#pragma once
#include <string>

namespace plat {

// The exit code of a program that found no display or lost the one it had.
constexpr int kNoDisplayExitCode = 1;

// Whether the environment asks for a run without a window on the desktop: SDL_VIDEODRIVER is "offscreen" or
// "dummy" (SDL's own drivers that show nothing). A run that asked for a desktop driver ("x11", "wayland") or
// for none needs a display, and a start without one is a fault.
bool IsWindowlessDriverRequested();
// The display the program looks for, for a message: "DISPLAY=:0" or "DISPLAY not set", followed by
// WAYLAND_DISPLAY and SDL_VIDEODRIVER when they are set ("DISPLAY not set, WAYLAND_DISPLAY=wayland-0").
std::string DescribeDisplay();

// Called once, on the thread that found the display gone, before the process ends with kNoDisplayExitCode
// (no exit handlers, no static destructors run after it); it may not draw, show or wait for a window.
// bOnMainThread: that thread is the one that installed the handler; on any other the handler may only log.
// SIGPIPE is ignored from then on; the line on stderr comes after the handler. Null: none.
using DisplayLostHandler = void (*)(bool bOnMainThread);
// Installed from the main thread, which it records.
void SetDisplayLostHandler(DisplayLostHandler pfnHandler);

// The window back end's part: after the video driver started, the program takes over the display's
// fatal errors from the X library, whose own handler exits from inside whatever call met the loss.
// Nothing for drivers other than X11.
void GuardDisplayConnection(const char* szVideoDriver);

} // namespace plat
