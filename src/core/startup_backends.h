// The one choice of the platform's back ends at start-up. Headless (QEL_HEADLESS=1): windows without a
// display, message boxes printed and answered with their default button, the null graphics back end
// and SDL's dummy audio driver, so tests run the real program. Otherwise SDL windows and message boxes
// and the system's audio. Without a display the start ends, unless SDL_VIDEODRIVER asked for SDL's
// windowless "offscreen" or "dummy" driver: then it falls back to headless with one line on stderr.
#pragma once

// Whether the environment asks for a headless start (QEL_HEADLESS is "1").
bool IsHeadlessStartRequested();
// Message boxes first: everything after the start may need one.
void ChooseMessageBoxBackend(bool bHeadless);
// How the start goes on after the back ends were chosen.
enum class DisplayChoice { Desktop, Headless, NoDisplay };
// Windows, graphics and audio. NoDisplay: nothing was chosen, the program ends (ReportNoDisplay).
DisplayChoice ChooseDisplayBackends(bool bHeadless);
// Tells on stderr and in the client log that no display could be opened.
void ReportNoDisplay();
