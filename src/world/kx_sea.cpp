// The sea surface's wave.
#include "world/kx_sea.h"

#include <cmath>
#include <numbers>

#include "core/game_clock.h"
#include "rules/float_rules.h"

bool KXSea::Holds(float fX, float fZ) const {
    return plat::PtInRect(&m_rcArea, plat::POINT{TruncToInt(fX), TruncToInt(fZ)}) != 0;
}

float KXSea::GetWaveOffset(float fX, float fZ) const {
    if (!Holds(fX, fZ)) {
        return -100.0f;
    }
    const double dPi = std::numbers::pi;
    const uint32_t uNow = GetGameTimeNow();
    const double dPhase = (double(fX) - double(m_rcArea.left)) * dPi / 2.0 + double(uNow % 12000u) / 6000.0 * 2.0 * dPi;
    return static_cast<float>(std::sin(dPhase) * 0.1 - 0.1);
}
