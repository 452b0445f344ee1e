// The mercenary operations that are plain formulas over the stores: deploy slots, fallen time, gold services,
// buy-out price and the gear action lock.
#include "mercenaries/mercenary_seams.h"

#include <algorithm>
#include <cstdint>

#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_state.h"

namespace {

constexpr uint32_t kGearLockMs = 3000;
bool s_bGearBusy = false;
uint32_t s_dwGearBusySince = 0;

} // namespace

int32_t FindMercenaryDeploySlot(int32_t nMercenary) {
    const MercenaryListMessage& r = g_MercenaryState.m_Message;
    for (int k = 0; k < kMercenaryOutSlots; ++k) {
        if (r.m_aOutSlots[k].m_nInUse != 0 && r.m_aOutSlots[k].m_nMercenary == nMercenary) {
            return k;
        }
    }
    return -1;
}

int32_t GetFallenSecondsLeft(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return 0;
    }
    const uint32_t dwUntil = uint32_t(GetMercenaryState()->m_aEntries[nMercenary].m_nFallenUntil);
    const uint32_t dwNow = GetServerSeconds();
    // Compared unsigned, a negative time from the server is far ahead; its seconds stay a positive count.
    return dwNow < dwUntil ? int32_t(std::min<uint32_t>(dwUntil - dwNow, INT32_MAX)) : 0;
}

bool AreGoldServicesOpen() {
    return g_MercenarySettings.m_bReceived && (g_MercenarySettings.m_nOptionBits & kMercenaryOptionGoldServices) != 0;
}

int64_t GetBuyOutPrice(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return 0;
    }
    const int32_t nRule = g_MercenarySettings.m_anBuyOutRule[nMercenary < 3 ? 0 : 1];
    if (nRule >= 0) {
        return nRule;
    }
    int64_t nLevel = GetMercenaryState()->m_aEntries[nMercenary].m_wLevel;
    if (nLevel == 0) {
        nLevel = GetMercenaryLevelCap();
    }
    nLevel = std::max<int64_t>(nLevel, 1);
    return std::min<int64_t>(-int64_t(nRule) * nLevel, 2000000000);
}

void SetGearActionBusy() {
    s_bGearBusy = true;
    s_dwGearBusySince = GetGameClockMs();
    RequestMercenaryRedraw();
}

bool IsGearActionBusy() {
    return s_bGearBusy && GetGameClockMs() - s_dwGearBusySince < kGearLockMs;
}

void ReleaseGearActionBusy() {
    s_bGearBusy = false;
}
