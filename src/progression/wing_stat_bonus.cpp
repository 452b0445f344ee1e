// The worn wing's readiness, stat bonus and tooltip block, read from the kept wing state whether the wing
// workshop is open or not.
#include "progression/wing_stat_bonus.h"

#include "progression/wing_state.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

// Answers two questions from the kept wing state: how much the wing adds to a given effect code,
// and what stands on a given line of its tooltip block. Both start with IsWingInfoReady and then
// go through the ability lines and the attribute slots, using the same small readers and
// PerPointOf. Nothing in the wing state is changed here.
constexpr uint32_t kTitleColour = 0xfff0c878;
constexpr uint32_t kAbilityColour = 0xffffffff;
constexpr uint32_t kSlotColour = 0xff88aaff;

int32_t AbilityCode(int32_t i) {
    return WingStateField(kWingAbilityCodes + size_t(i) * 4);
}
int32_t AbilityValue(int32_t i) {
    return WingStateField(kWingAbilityValues + size_t(i) * 4);
}
int32_t SlotKind(int32_t i) {
    return WingStateField(kWingSlotKinds + size_t(i) * 4);
}
int32_t SlotPoints(int32_t i) {
    return WingStateField(kWingSlotPoints + size_t(i) * 4);
}

// The value per point of the first kind record with the code; 0 when none has it.
int32_t PerPointOf(int32_t nCode) {
    const int32_t nKinds = WingKindCount();
    for (int32_t k = 0; k < nKinds; ++k) {
        const WingAttributeKind kind = WingKind(k);
        if (kind.m_nCode == nCode) {
            return kind.m_nPerPoint;
        }
    }
    return 0;
}

} // namespace

bool IsWingInfoReady() {
    return g_WingMessages.m_bStateReceived && WingStateField(kWingInfoFlag) != 0;
}

int GetWingStatBonus(int nEffectCode) {
    // Codes of 0 or less are refused because an empty slot has kind 0 and would otherwise match.
    if (!IsWingInfoReady() || WingStateField(kWingItemCode) <= 0 || nEffectCode <= 0) {
        return 0;
    }
    // Sums all matches from both sources: an ability of +10 and a slot with 4 points at 5 each,
    // all with the same code, give 30.
    int32_t nSum = 0;
    const int32_t nLines = WingAbilityCount();
    for (int32_t i = 0; i < nLines; ++i) {
        if (AbilityCode(i) == nEffectCode) {
            nSum = WingWrapAdd(nSum, AbilityValue(i));
        }
    }
    for (int32_t i = 0; i < kWingSlots; ++i) {
        if (SlotKind(i) == nEffectCode) {
            nSum = WingWrapAdd(nSum, WingWrapMultiply(SlotPoints(i), PerPointOf(nEffectCode)));
        }
    }
    return nSum;
}

bool GetWingTooltipLine(int nItemCode, int n, char* szText, size_t uSize, uint32_t* pdwColor) {
    if (szText != nullptr && uSize > 0) {
        szText[0] = '\0';
    }
    if (!IsWingInfoReady() || nItemCode <= 0 || nItemCode != WingStateField(kWingItemCode) || n < 0 ||
        szText == nullptr || uSize == 0) {
        return false;
    }
    uint32_t dwColour = kTitleColour;
    if (n == 0) {
        FormatDataText(szText, uSize, nullptr, "%s", GetStringById(2964, "Abilities of the wing"));
    } else {
        // Written before the line is known to exist, so past the last line the colour has been set
        // although the result is false. The earlier refusals leave it untouched.
        if (pdwColor != nullptr) {
            *pdwColor = kAbilityColour;
        }
        const int32_t m = n - 1;
        const int32_t nLines = WingAbilityCount();
        if (m < nLines) {
            dwColour = kAbilityColour;
            FormatDataText(szText, uSize, nullptr, "%s  +%d", GetWingEffectName(AbilityCode(m)), AbilityValue(m));
        } else {
            int32_t nLeft = m - nLines;
            int32_t nSlot = -1;
            for (int32_t i = 0; i < kWingSlots; ++i) {
                if (SlotKind(i) != 0 && nLeft-- == 0) {
                    nSlot = i;
                    break;
                }
            }
            if (nSlot < 0) {
                return false;
            }
            dwColour = kSlotColour;
            const int32_t nCode = SlotKind(nSlot);
            FormatDataText(szText, uSize, nullptr, "%s  +%d", GetWingEffectName(nCode),
                           WingWrapMultiply(SlotPoints(nSlot), PerPointOf(nCode)));
        }
    }
    if (pdwColor != nullptr) {
        *pdwColor = dwColour;
    }
    return true;
}
