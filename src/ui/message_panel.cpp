// SMessagePanel: text, shown time and duration on the game clock.
#include "ui/message_panel.h"

#include "core/game_clock.h"

namespace {

uint32_t GameClockNow() {
    // Falls back to the local game time while no timer manager exists.
    return g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : g_nGameTime;
}

} // namespace

SMessagePanel::SMessagePanel(const char* szText, float fX, float fY, float fWidth, float fHeight, uint32_t dwDuration)
    : SPanel(-45, fX, fY, fWidth, fHeight, 0xaaffffff, 4), m_dwDuration(dwDuration) {
    m_nKind = 9;
    m_nControlId = 5638;
    m_pTextLine = new SText(szText, 30, 1, fWidth - 52, fHeight - 2);
    // Only the first text becomes a child; the second is kept outside the child list and is
    // released by its unique_ptr.
    m_pSecondLine = std::make_unique<SText>("", 50, 24, fWidth - 52, 14);
    AddChild(m_pTextLine);
    m_dwShownTime = GameClockNow();
}

SMessagePanel::~SMessagePanel() = default;

void SMessagePanel::Show(int nVisible, int nWithSound) {
    (void)nWithSound;
    SetVisible(nVisible);
}

void SMessagePanel::ShowMessage(const char* szText, uint32_t dwDuration) {
    m_dwDuration = dwDuration;
    // Restarting the shown time makes the new duration count from this message. Visibility is left
    // alone, so Show has to be called separately.
    m_dwShownTime = GameClockNow();
    m_pTextLine->SetText(szText, 0);
}
