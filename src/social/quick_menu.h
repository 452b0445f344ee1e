// The HUD quick menu: a row of twelve picture buttons over the HUD menu panel, each a shortcut to a window's key
// or a chat command, and the mailbox's badge while an auction notice waits.
#pragma once
#include <cstdint>

class SButton;
class SControl;
class SPanel;

constexpr int32_t kQuickMenuEntryCount = 12;
constexpr int32_t kQuickMenuFirstId = 63170;
constexpr int32_t kQuickMenuBadgePicture = 813;

// The built controls (null when not built) and the scene layout's anchors (not owned).
struct QuickMenuControls {
    SButton* m_apButtons[kQuickMenuEntryCount] = {};
    SPanel* m_pBadge = nullptr;
    SControl* m_pMenuPanel = nullptr; // 65788
    SControl* m_pOrigin = nullptr;    // 44001: the row starts at its position
    SControl* m_pSize = nullptr;      // 65790: each button takes its size
};
extern QuickMenuControls g_QuickMenu;

// 63170..63181.
bool IsQuickMenuControl(int32_t nControlId);
// Entry 6 (mercenaries) only with the mercenary feature, entry 7 (pet breeding) only while the pet system is on.
bool IsQuickMenuEntryShown(int32_t nIndex);
// Sends 820 with the command word at 12 (16 bytes, NUL-terminated) and every other byte 0.
void SendQuickMenuChatCommand(const char* szWord);
// Forgets the built controls (tests, a new field scene).
void ResetQuickMenu();
