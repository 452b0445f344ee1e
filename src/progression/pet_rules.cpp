// The pet display rules, names, colours, costs and bag counts.
#include "progression/pet_rules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "characters/kx_human_tables.h"
#include "core/object_manager.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

// Turns pet data, levels and counts into text, colours, percentages and costs, and searches the
// own bag for materials. The formulas work on integers and keep no state. The name getters pick a
// field with GetListField, which ends in CopyPetText, so a name cut to the buffer keeps its
// two-byte characters whole. The bag functions without a bag parameter fetch the inventory from
// g_pObjectManager and pass it to the ones ending in In, where a null bag gives 0 or -1.
const uint32_t PetAptitudeColours[5] = {0xFFE24B4A, 0xFF4A9BEA, 0xFF5CC46A, 0xFFEFC24A, 0xFFB07CE8};
const uint32_t PetGradeColours[5] = {0xFF55D26A, 0xFF6AB4FF, 0xFFF29A2E, 0xFFFF6A5A, 0xFFF5C84A};

namespace {

constexpr int kMountSlot = 14;

// A lead byte of 0x81 or more followed by a non-NUL byte is one two-byte character.
bool IsDoubleByteAt(const char* p) {
    // The cast matters where char is signed, since a lead byte would then compare as negative. The
    // NUL test keeps a step of two from jumping over the terminator.
    return static_cast<unsigned char>(p[0]) >= 0x81 && p[1] != '\0';
}

} // namespace

// Returns the length the whole text would have had, so a result of uSize or more means that it was
// cut.
int FormatPetText(char* szOut, size_t uSize, const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    const int n = std::vsnprintf(szOut, uSize, szFormat, args);
    va_end(args);
    return n;
}

void CopyPetText(char* szOut, size_t uSize, const char* szSource, int nMaxBytes) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szSource == nullptr) {
        return;
    }
    // One byte stays reserved for the NUL, and a negative nMaxBytes counts as 0.
    const size_t uLimit = std::min(uSize - 1, size_t(std::max(0, nMaxBytes)));
    size_t i = 0;
    while (szSource[i] != '\0') {
        const size_t uStep = IsDoubleByteAt(szSource + i) ? 2 : 1;
        // With a limit of 3 and two two-byte characters, the first brings i to 2 and the second
        // would reach 4, so the copy ends at 2 bytes.
        if (i + uStep > uLimit) {
            break;
        }
        i += uStep;
    }
    std::memcpy(szOut, szSource, i);
    szOut[i] = '\0';
}

void GetListField(const char* szText, int n, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szText == nullptr || n < 0) {
        return;
    }
    const char* p = szText;
    for (int nField = 0; nField < n; ++nField) {
        // Stepping by whole characters keeps a second byte that equals '|' from being taken for a
        // separator.
        while (*p != '\0' && *p != '|') {
            p += IsDoubleByteAt(p) ? 2 : 1;
        }
        if (*p == '\0') {
            return;
        }
        ++p;
    }
    size_t uLength = 0;
    while (p[uLength] != '\0' && p[uLength] != '|') {
        uLength += IsDoubleByteAt(p + uLength) ? 2 : 1;
    }
    // CopyPetText stops at a NUL and not at '|', so the field is first cut out into a terminated
    // buffer, which holds up to 255 bytes.
    char szField[256];
    const size_t uCopy = std::min(uLength, sizeof(szField) - 1);
    std::memcpy(szField, p, uCopy);
    szField[uCopy] = '\0';
    CopyPetText(szOut, uSize, szField, int(uSize - 1));
}

void GetPetAptitudeName(int k, char* szOut, size_t uSize) {
    GetListField(k >= 0 && k < 5 ? GetStringById(2836, "Attack|Magic|Evasion|Resist|HP") : "", k, szOut, uSize);
}

void GetPetGradeName(int g, char* szOut, size_t uSize) {
    GetListField(g >= 0 && g < 5 ? GetStringById(2837, "Poor|Normal|Good|Excellent|Legend") : "", g, szOut, uSize);
}

uint32_t GetPetGradeColour(int g) {
    return PetGradeColours[std::clamp(g, 0, 4)];
}

int GetEggCatalystCount(const uint8_t* pBits) {
    return static_cast<int>(GetPetBits(pBits, 15, 3));
}

int GetMountInheritCount(const uint8_t* pBits) {
    return static_cast<int>(GetPetBits(pBits, 39, 3));
}

int GetPetAptitudeCapCode(int nRarity, int nAwakenings) {
    // Each rarity step raises the cap by 2 and each awakening by 1: rarity 2 with one awakening
    // gives 67 / 3 = 22, plus 1 = 23. The limit of 31 is the largest five-bit code.
    return std::min(31, nAwakenings + (6 * nRarity + 55) / 3);
}

int GetPetPower(const ItemSlot& rPet) {
    // A total of 1000 is the zero point and every 2 above it add 1: a total of 1100 gives 50. A
    // lower total gives a negative power.
    return (PetAptitudeTotal(rPet) * 5 - 5000) / 10;
}

int GetHatchCenterPercent(int nRarity, int nCatalysts) {
    return 2 * nCatalysts + 2 * nRarity + 100;
}

int GetYoungPetLevelCap(int nKind) {
    static constexpr int kCaps[7] = {25, 35, 45, 55, 65, 75, 100};
    return kCaps[std::clamp(nKind, 0, 6)];
}

int GetEssenceSuccessChance(int nRarity, int nLevel, int nStreak) {
    static constexpr int kByLevel[12] = {100, 100, 95, 85, 75, 65, 55, 45, 35, 25, 10, 3};
    static constexpr int kByRarity[8] = {100, 100, 80, 80, 70, 60, 50, 50};
    // Rarity 4 at level 75 takes 45 and 70, and 3150 / 100 truncates to 31; a streak of 5 makes it
    // 36. Levels from 110 up share the last entry.
    const int nChance = kByLevel[std::clamp(nLevel / 10, 0, 11)] * kByRarity[std::clamp(nRarity, 0, 7)] / 100;
    // The sum is made in 64 bits so that a huge streak cannot overflow before the limit of 100
    // applies.
    return int(std::min<int64_t>(100, int64_t(nChance) + nStreak));
}

void FormatGoldAmount(int64_t nAmount, char* szOut, size_t uSize) {
    // 250000 passes 25 to the format and reads "250k", while 15000 is written out in full. The
    // INT32_MAX test keeps the cast to int from losing digits.
    if (nAmount >= 10000 && nAmount % 10000 == 0 && nAmount / 10000 <= INT32_MAX) {
        FormatStringById(szOut, uSize, 2896, "%d0k", int(nAmount / 10000));
        return;
    }
    std::snprintf(szOut, uSize, "%lld", static_cast<long long>(nAmount));
}

// The result indexes both kSuccess and kFall, so a new band needs an entry in each. For example,
// 118 falls in band 2, with 8 for success and 6 for a fall.
int GetBoostBand(int nPercent) {
    if (nPercent < 100) {
        return 0;
    }
    if (nPercent < 112) {
        return 1;
    }
    if (nPercent < 124) {
        return 2;
    }
    return nPercent <= 135 ? 3 : 4;
}

int GetBoostSuccessChance(int nPercent) {
    static constexpr int kSuccess[5] = {30, 15, 8, 5, 3};
    return kSuccess[GetBoostBand(nPercent)];
}

int GetBoostFallChance(int nPercent) {
    static constexpr int kFall[5] = {3, 5, 6, 4, 2};
    return kFall[GetBoostBand(nPercent)];
}

int GetAwakenSuccessChance(int nDone) {
    static constexpr int kChance[3] = {20, 10, 5};
    return nDone >= 0 && nDone < 3 ? kChance[nDone] : 0;
}

int GetRerollStoneCost(int nLocked) {
    return nLocked + 1;
}

int GetInheritStoneCost(int nInherited) {
    return 2 * nInherited + 5;
}

int64_t GetInheritGoldCost(int nInherited, int32_t nUnit) {
    // Widening before the multiplication matters: 3 times a unit of 1000000000 no longer fits in
    // 32 bits.
    return int64_t(nInherited + 2) * nUnit;
}

int GetAwakenStoneCost(int nDone) {
    return nDone + 1;
}

int64_t GetAwakenGoldCost(int nDone, int32_t nUnit) {
    return int64_t(nDone + 1) * nUnit;
}

int GetInheritResultCode(int nOwnCode, int nSourceCode, int nCapCode) {
    // Own code 10 and source code 15 give 10 + 5 / 2 = 12. The half is truncated, so a source only
    // one step higher adds nothing.
    return nOwnCode < nSourceCode ? std::min(nCapCode, nOwnCode + (nSourceCode - nOwnCode) / 2) : nOwnCode;
}

const ItemSlot* GetOwnBagSlots() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_aInventory : nullptr;
}

const ItemSlot* GetMountSlotItem() {
    return g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter.m_aEquipment[kMountSlot] : nullptr;
}

int CountBagItemIn(const ItemSlot* pBag, int nItemCode) {
    if (pBag == nullptr) {
        return 0;
    }
    int nCount = 0;
    for (int i = 0; i < kInventorySlots; ++i) {
        if (pBag[i].m_nItemCode == nItemCode) {
            nCount += std::max(1, GetItemAmount(pBag[i]));
        }
    }
    return nCount;
}

int FindBagItemIn(const ItemSlot* pBag, int nItemCode) {
    if (pBag == nullptr) {
        return -1;
    }
    for (int i = 0; i < kInventorySlots; ++i) {
        if (pBag[i].m_nItemCode == nItemCode) {
            return i;
        }
    }
    return -1;
}

int CountBagItem(int nItemCode) {
    return CountBagItemIn(GetOwnBagSlots(), nItemCode);
}

int FindBagItem(int nItemCode) {
    return FindBagItemIn(GetOwnBagSlots(), nItemCode);
}
