// The field scene's exit countdown that the server runs: the window close asks for it (4034), the
// server's 4033 starts, ends or cancels it, and the frame shows the seconds left and holds the own
// character still. The window procedure's close protocol calls ToggleExitCountdown and reads the
// closing flag.
#pragma once
#include <cstdint>

constexpr uint16_t MSG_ExitCountdown = 4033;
constexpr uint16_t MSG_ExitRequest = 4034;
constexpr uint16_t MSG_LogoutRequest = 533;
constexpr uint16_t kExitCountdownSize = 24;
constexpr uint16_t kExitRequestSize = 16;
constexpr uint16_t kLogoutRequestSize = 12;
// An unanswered start request closes the game after this; a countdown the server never ends stops this
// long after its end.
constexpr uint32_t kExitWaitMs = 3000;
constexpr uint32_t kExitOverrunMs = 5000;
constexpr uint32_t kExitNoticeMs = 2000;

struct ExitCountdownState {
    int32_t m_nEnabled = 0;      // above 0 once the server enabled the countdown (event 9)
    int32_t m_nClosing = 0;      // 1 once the client itself posted the window close
    int32_t m_nKind = 0;         // text kind of the running countdown, 0 none
    uint32_t m_uEndTime = 0;     // game clock
    int32_t m_nShownSeconds = -1;
    uint32_t m_uWaitStart = 0;   // game clock of the start request still unanswered, 0 none
};
extern ExitCountdownState g_ExitCountdown;

// The names the window procedure and the move and attack requests know the state by (one value each).
extern int32_t& g_nExitConfirmed;         // the closing flag
extern int32_t& g_bExitCountdownEnabled;  // enabled
extern int32_t& g_bExitCountdownRunning;  // the running countdown's kind
// Set once the countdown has ended and the client closes: the exit button then closes the window at once.
extern int32_t& g_bExitAllowed;

// The window close while the field scene is current: 0 when the countdown is not enabled or the client
// is closing (the close takes the normal way); else it cancels a countdown of kind 1 or asks for a new
// one (once while a request waits), and 1.
int ToggleExitCountdown();
// The exit control: 0 when not enabled; else cancels a countdown of kind 2 or sends the logout
// request, and 1.
int32_t RequestLogoutOrCancel();
// Escape: 0 when no countdown runs; else asks the server to cancel it, and 1.
int32_t CancelExitCountdown();
bool IsExitCountdownActive();
// MSG_ExitRequest with 1 (start) or 0 (cancel), straight on the game socket, when a current scene with
// an own character and the socket exist.
void SendExitCountdown(int32_t nStart);
// The countdown's text entry by kind (a format with one number; may be empty).
const char* GetExitCountdownText(int32_t nKind);

// The enter-world data: enabled and closing back to 0.
void ResetExitCountdownState();
