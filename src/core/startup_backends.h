// The one choice of the platform's back ends at start-up. Headless (QEL_HEADLESS=1): windows without a
// display, message boxes printed and answered with their default button, the null graphics back end
// and SDL's dummy audio driver, so tests run the real program. Otherwise SDL windows and message boxes
// and the system's audio; without a display the start falls back to headless with one line on stderr.
#pragma once

// Whether the environment asks for a headless start (QEL_HEADLESS is "1").
bool IsHeadlessStartRequested();
// Message boxes first: everything after the start may need one.
void ChooseMessageBoxBackend(bool bHeadless);
// Windows, graphics and audio; returns whether the start runs headless after all.
bool ChooseDisplayBackends(bool bHeadless);
