// The fixed tables of a character's initialisation.
#include "characters/kx_human_init_rules.h"

#include <algorithm>
#include <initializer_list>

#include "characters/wing_lookup.h"
#include "rules/item_defs.h"

namespace {

// Answers the fixed questions of a character's initialisation from number lists. The functions
// take plain numbers and keep no state; only WingLookOfItem also reads an item and the wing glow
// data. A number that is not listed has a defined answer in each table: false, variant 0, no
// shadow or the current footstep kind.
bool IsOneOf(int32_t n, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

} // namespace

bool HeadTakesFacePart(int32_t nModelType) {
    return IsOneOf(nModelType, {2,  3,  4,  5,  6,  7,  8,  10, 12, 20, 21, 22, 23, 24, 25, 28, 29,
                                30, 31, 33, 36, 39, 40, 43, 45, 46, 47, 53, 54, 55, 56, 57, 58, 59});
}

bool IsBodyFlagClass(int32_t nModelClass) {
    return IsOneOf(nModelClass, {4, 8, 36, 39, 40, 60, 63});
}

bool IsCapedModelType(int32_t nModelType) {
    return IsOneOf(nModelType, {0, 1, 2, 3, 8});
}

int32_t SuitCloakTexture(int32_t nCloakItem) {
    if (IsOneOf(nCloakItem, {546, 3198, 1769, 1770})) {
        return 1;
    }
    if (IsOneOf(nCloakItem, {548, 3199, 572, 573, 574})) {
        return 2;
    }
    return 0;
}

ShadeLook ShadeLookOfModelType(int32_t nModelType, bool bMounted, int32_t nHelmetMesh) {
    const int32_t t = nModelType;
    if (t >= 0 && t <= 5) {
        // Mounting widens the shadow from 3 cells to 5, for types 0 to 5 only.
        return {bMounted ? 5 : 3, 4};
    }
    if (IsOneOf(t, {6, 8, 9, 10, 21, 22, 23, 25, 26, 27, 28, 30, 31, 33, 40, 41, 43}) || (t >= 13 && t <= 19)) {
        return {3, 4};
    }
    if (t == 7 || t == 29) {
        return {4, 4};
    }
    if (IsOneOf(t, {11, 35, 42, 39})) {
        return {6, 4};
    }
    if (IsOneOf(t, {12, 24, 32})) {
        return {2, 4};
    }
    if (t == 20) {
        // Type 20 casts a shadow only while its helmet mesh is 0.
        return nHelmetMesh == 0 ? ShadeLook{6, 4} : ShadeLook{0, 0};
    }
    if (IsOneOf(t, {34, 36, 44})) {
        return {8, 4};
    }
    if (t == 37) {
        return {2, 203};
    }
    if (t == 38) {
        return {5, 4};
    }
    return {0, 0};
}

// Without item effects or glow data the result is glow 9 and spark code 300, which means rate 3
// and colour 0. If an effect code occurs twice, the later one counts.
WingLook WingLookOfItem(const ItemDef& rWing, int32_t nGlowCode) {
    int32_t nGlow = 9;
    int32_t nSpark = 300;
    for (const ItemDefEffect& rEffect : rWing.m_aEffects) {
        if (rEffect.m_nCode == 97) {
            nGlow = rEffect.m_nValue;
        } else if (rEffect.m_nCode == 99) {
            nSpark = rEffect.m_nValue;
        }
    }
    int32_t nFileGlow = 0;
    int32_t nFileSpark = 0;
    if (LoadWingGlow(nGlowCode, &nFileGlow, &nFileSpark)) {
        nGlow = nFileGlow;
        // Only the hundreds come from the loaded data; the last two digits stay the item's. Item
        // code 345 with a loaded 7 becomes 745: rate 7, colour 5.
        nSpark = nFileSpark * 100 + nSpark % 100;
    }
    nGlow = std::clamp(nGlow, 0, 12);
    // Both values are limited before the casts below, as a negative number would turn into a large
    // byte.
    if (nSpark < 0) {
        nSpark = 0;
    }
    // The hundreds digit is the rate and the last digit the colour, so 1234 gives rate 2 and
    // colour 4; the whole code is returned too.
    return WingLook{static_cast<uint8_t>(nGlow), static_cast<uint8_t>((nSpark / 100) % 10),
                    static_cast<uint8_t>(nSpark % 10), nSpark};
}

int32_t FootstepKindOf(int32_t nKind, int32_t nFirstMountMesh, int32_t nCurrent) {
    if (IsOneOf(nKind, {0, 1, 2, 3, 6, 10, 22})) {
        return 1;
    }
    if (IsOneOf(nKind, {4, 7, 21, 25, 28, 29, 30, 31, 38, 39})) {
        return 2;
    }
    // Type 5 is the one kind for which the first mount mesh decides.
    if (nKind == 5) {
        return nFirstMountMesh == 1 ? 1 : 0;
    }
    if (IsOneOf(nKind, {8, 12, 20, 23, 24, 32, 40, 43, 44, 69})) {
        return 0;
    }
    if (nKind == 11 || nKind == 42) {
        return 4;
    }
    if (IsOneOf(nKind, {26, 27, 34, 36})) {
        return 3;
    }
    if (nKind == 35) {
        return 5;
    }
    return nCurrent;
}
