// The short flash of a character that landed a hit.
#include "characters/kx_human.h"
#include "core/game_clock.h"

namespace {
constexpr uint32_t kHitFlashSpacingMs = 300;
} // namespace

void KXHuman::StartHitFlash() {
    const uint32_t uNow = GetGameTimeNow();
    if (m_dwLastFlash != 0 && uNow - m_dwLastFlash < kHitFlashSpacingMs) {
        return;
    }
    m_dwLastFlash = uNow;
    m_bHitFlash = 1;
    m_dwHitFlashTime = uNow;
}
