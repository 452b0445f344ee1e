// The field's auto reconnect toggle: button 62090 in the auto-reconnect panel, its on and off looks with a
// hover text, the click that sends MSG_AutoReconnectState (2463) and the server's MSG_AutoReconnectAllowed
// (4007) that makes the feature available or not.
#pragma once
#include <cstdint>

#include "core/core_messages.h"
#include "core/node_ref.h"
#include "ui/s_button.h"
#include "ui/s_reconnect_panel.h"

class KXFieldScene;

constexpr uint16_t MSG_AutoReconnectAllowed = 4007;
constexpr uint16_t kAutoReconnectStateSize = 16;

constexpr int32_t kAutoReconnectPanelId = 66817;
constexpr int32_t kAutoReconnectReferenceId = 66821;
constexpr int32_t kAutoReconnectSpacingId = 66820;
constexpr int32_t kAutoReconnectButtonId = 62090;
// Extra pictures of the on and off looks.
constexpr int32_t kAutoReconnectOnPicture = 324;
constexpr int32_t kAutoReconnectOffPicture = 325;
constexpr uint32_t kAutoReconnectOnColour = 0xFF5E8E3A;
constexpr uint32_t kAutoReconnectOffColour = 0xFF4A4540;
// A saved login counts as complete with an account name and a password of at least this many characters.
constexpr int kSavedLoginMinPassword = 4;

// A button of its own kind (the toggle), checked from the outside through references.
class RbButton : public SButton, public RefTarget {
public:
    using SButton::SButton;
    ~RbButton() override;
};

// The player's last choice, the server's refusal and the running reconnect.
extern uint8_t g_bAutoReconnectWanted;
extern uint8_t g_bAutoReconnectDisallowed;
extern int32_t g_bReconnecting;
// Auto reconnect switched on: one value with the reconnect panel's switch (g_bAutoReconnect).
inline uint8_t& g_bAutoReconnectOn = g_AutoReconnect.m_bEnabled;

// The auto-reconnect panel's settings (state 0..3 and two values) and the four values its save button keeps,
// in the order first value, second value, state, button state: the reconnect panel's own.
inline MacroCcSettings& g_ReconnectSettings = g_MacroCc;
inline int32_t (&g_ReconnectKeepArea)[4] = g_AutoReconnect.m_anSavedMacro;
constexpr int kKeepAreaFirst = 0;
constexpr int kKeepAreaSecond = 1;
constexpr int kKeepAreaState = 2;
constexpr int kKeepAreaButton = 3;

// The button (none until built) and the state last shown (-1 at build).
struct AutoReconnectButtonState {
    NodeRef<RbButton> m_pButton;
    int32_t m_nShownState = -1;
};
extern AutoReconnectButtonState g_AutoReconnectButton;

// The control routing offers every control event here first: 0 when it is not the button (or none
// exists), else 1.
int32_t ToggleAutoReconnect(KXFieldScene& rScene, int32_t nControlId);
// Both colour words of a button (its own and its sprite's).
void SetButtonColor(SButton* pButton, uint32_t dwColor);
// Whether the login saved at the server select is complete (reads only the account's emptiness and the
// password's length).
bool IsSavedLoginComplete();
