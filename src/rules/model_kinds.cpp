// Model kinds by item class, special mount models, mount and armour model indexes, kind factors.
#include "rules/model_kinds.h"

#include <initializer_list>

#include "models/models_services.h"
#include "rules/client_log.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

// Maps item codes and item classes to model kinds, model indexes and related factors.
// ItemClassToModelKind tries a table built at compile time before the two loaded record lists,
// while the mount functions go by fixed code ranges. GetItemModelIndex combines an item's slot
// mask, class mask and mesh number, so the item definitions have to be loaded before it is called.
// Nothing here keeps state between calls, and 0 can be a valid answer as well as the one for no
// match.
constexpr int kDirectClassCount = 77; // classes 0..76

// Model kind of the classes 1..76 that the direct table lists; -1 for the others.
struct DirectKindTable {
    int8_t m_anKind[kDirectClassCount];

    constexpr DirectKindTable() : m_anKind{} {
        for (int8_t& r : m_anKind) {
            // Kind 0 is a real kind, so unlisted classes need -1 to be told apart from it.
            r = -1;
        }
        auto Set = [this](int nKind, std::initializer_list<int> classes) {
            for (int c : classes) {
                m_anKind[c] = static_cast<int8_t>(nKind);
            }
        };
        Set(0, {1, 4, 34, 36, 39, 40, 60, 63});
        Set(1, {2, 8, 37, 38, 61});
        Set(2, {21, 25});
        Set(3, {26});
        Set(4, {30});
        Set(5, {62});
        Set(6, {29});
        Set(7, {32});
        Set(8, {33});
        Set(9, {54});
        Set(10, {55});
        Set(11, {46});
        Set(12, {57});
        Set(13, {75});
        Set(14, {76});
        // Runs of classes map to runs of kinds: class 18 gives 20 + 18 - 16 = 22. The loops below
        // work the same way with other bases.
        for (int c = 16; c <= 20; ++c) {
            Set(20 + c - 16, {c});
        }
        Set(23, {45});
        Set(25, {22});
        Set(26, {23});
        Set(27, {24});
        Set(28, {27});
        Set(29, {28, 35});
        Set(30, {42});
        Set(31, {43});
        Set(32, {31});
        Set(33, {44});
        Set(34, {48});
        Set(35, {47});
        for (int c = 49; c <= 53; ++c) {
            Set(36 + c - 49, {c});
        }
        Set(41, {56});
        Set(42, {58});
        Set(43, {59});
        Set(44, {64});
        for (int c = 66; c <= 69; ++c) {
            Set(45 + c - 66, {c});
        }
        for (int c = 70; c <= 74; ++c) {
            Set(53 + c - 70, {c});
        }
        Set(69, {41});
    }
};
constexpr DirectKindTable kDirectKinds;

struct SpecialMount {
    int16_t m_nItemCode;
    int16_t m_nModel;
    int16_t m_nFirst;
    int16_t m_nSecond;
};
constexpr SpecialMount kSpecialMounts[] = {
    {2962, 319, 0, 0},  {2963, 317, 3, 0},  {2964, 317, 0, 1},  {3998, 319, 2, 0},  {7580, 335, 90, 0},
    {7583, 317, 90, 0}, {7586, 339, 90, 0}, {7589, 334, 90, 0}, {7592, 319, 90, 0},
};

// 0 for class mask 1, then the given values for masks 2, 4 and 8; 0 for any other mask.
int ClassMaskValue(int32_t nClassMask, int nFor2, int nFor4, int nFor8) {
    switch (nClassMask) {
    case 2:
        return nFor2;
    case 4:
        return nFor4;
    case 8:
        return nFor8;
    default:
        return 0;
    }
}

} // namespace

int ItemClassToModelKind(int nClass) {
    if (nClass >= 1 && nClass < kDirectClassCount && kDirectKinds.m_anKind[nClass] >= 0) {
        return kDirectKinds.m_anKind[nClass];
    }
    // Reached only when the direct table has no kind. The first matching record wins, and the ride
    // records come last.
    for (size_t i = 0; i < g_uModelClassRecordCount; ++i) {
        if (g_aModelClassRecords[i].m_nItemClass == nClass) {
            return g_aModelClassRecords[i].m_nModelKind;
        }
    }
    for (size_t i = 0; i < g_uRideModelClassRecordCount; ++i) {
        if (g_aRideModelClassRecords[i].m_nItemClass == nClass) {
            return g_aRideModelClassRecords[i].m_nModelKind;
        }
    }
    // The 0 returned next is also the kind of class 1, so only the log line tells an unknown class
    // apart.
    WriteLogLine("Invalide Item Class %d\n", nClass);
    return 0;
}

int GetSpecialMountModel(int nItemCode, int* pnFirst, int* pnSecond) {
    int nModel = 0;
    int nFirst = 0;
    int nSecond = 0;
    for (const SpecialMount& r : kSpecialMounts) {
        if (r.m_nItemCode == nItemCode) {
            nModel = r.m_nModel;
            nFirst = r.m_nFirst;
            nSecond = r.m_nSecond;
        }
    }
    // Items of the extra mount series share model 339 and leave both additional values at 0.
    if (nModel == 0 && GetExtraMountModelKind(nItemCode) != 0) {
        nModel = 339;
    }
    // The outputs are not written when no model is found, so a caller that reads them regardless
    // must preset them.
    if (nModel == 0) {
        return 0;
    }
    if (pnFirst != nullptr) {
        *pnFirst = nFirst;
    }
    if (pnSecond != nullptr) {
        *pnSecond = nSecond;
    }
    return nModel;
}

// Codes 2382 to 2386 give 22 to 26, so 2389 shares index 22 with 2382. The result 0 belongs to
// 2360 and also to every code without an entry.
int GetMountModelIndex(int nItemCode) {
    if ((nItemCode >= 2360 && nItemCode <= 2379) || (nItemCode >= 2382 && nItemCode <= 2386)) {
        return nItemCode - 2360;
    }
    switch (nItemCode) {
    case 2380:
    case 2388:
        return 21;
    case 2381:
    case 2387:
        return 20;
    case 2389:
        return 22;
    default:
        return 0;
    }
}

int GetExtraMountModelKind(int nItemCode) {
    const int nOffset = nItemCode - 7595;
    // Accepts every third code from 7595 to 7622; 7601 gives 88 + 6 / 3 = 90. The sign test is
    // needed because a negative multiple of 3 would pass the other two.
    if (nOffset >= 0 && nOffset % 3 == 0 && nOffset / 3 <= 9) {
        return 88 + nOffset / 3;
    }
    return 0;
}

int GetItemModelIndex(int nItemCode) {
    if (!IsItemTableIndex(nItemCode)) {
        return 0;
    }
    // The slot carries the code alone, with all effect pairs free, so no refinement or added
    // effect of a particular item enters the masks.
    ItemSlot slot{};
    slot.m_nItemCode = static_cast<int16_t>(nItemCode);
    const int32_t nSlotMask = GetItemAbility(slot, kEffectSlotMask);
    const int32_t nClassMask = GetItemAbility(slot, kEffectClassMask);
    const int nMesh = GetItemDef(nItemCode).m_nMeshNumber;

    const bool bArmourPart = (nMesh >= 40 && nMesh <= 49) || nMesh == 52;
    // 0x3C covers slot bits 2 to 5. At least one being set guarantees that the search for p below
    // ends, with p from 0 to 3.
    if (bArmourPart && (nSlotMask & 0x3C) != 0) {
        if (nMesh == 40) {
            return 0;
        }
        const int v = ClassMaskValue(nClassMask, 2, 1, 3);
        int p = 0;
        while (((nSlotMask >> (2 + p)) & 1) == 0) {
            ++p;
        }
        if (nMesh == 52) {
            // With slot mask 8 (p = 1) and class mask 4 (v = 1), mesh 52 gives 1 + 4 + 2511 =
            // 2516. Mesh 47 gives 1 + 4 + 16 + 1433 = 1454, and mesh 41 gives 1 + 4 * 42 + 1237 =
            // 1406.
            return p + 4 * v + 2511;
        }
        if (nMesh >= 46) {
            return p + 4 * v + 16 * (nMesh - 46) + 1433;
        }
        return p + 4 * (nMesh + v) + 1237;
    }
    // Class masks above 8 use the mesh number unchanged. A combined mask below 8, such as 3, goes
    // on with v = 0.
    if (nClassMask > 8) {
        return nMesh;
    }
    const int v = ClassMaskValue(nClassMask, 200, 20, 220);
    static constexpr int kSlotBase[5] = {1001, 1041, 1081, 1121, 1161}; // slot mask bits 1..5
    // The lowest set bit decides when an item fits several slots. Mesh 10 with slot mask 4 and
    // class mask 2 gives 10 + 200 + 1041 = 1251.
    for (int nBit = 1; nBit <= 5; ++nBit) {
        if ((nSlotMask >> nBit) & 1) {
            return nMesh + v + kSlotBase[nBit - 1];
        }
    }
    return nMesh;
}

float GetModelKindFactor(int nKind, int nSubKind) {
    if (nKind == 28) {
        return 1.45f;
    }
    if (nKind == 25 && nSubKind == 1) {
        return 1.4f;
    }
    if (nKind == 20 && nSubKind == 7) {
        return 0.6f;
    }
    if ((nKind == 20 && nSubKind == 0) || (nKind == 29 && nSubKind == 4)) {
        return 1.3f;
    }
    return 1.0f;
}

// Values 3, 4, 5 give 1, 2, 3 and 6, 7, 8 repeat them; 0 marks a value outside the range.
int GroupIndex3to8(int nValue) {
    return (nValue >= 3 && nValue <= 8) ? nValue % 3 + 1 : 0;
}

// Uses the low four bits of byte 13, so the block must hold at least 14 bytes. The result stays
// within 1 to 7: 0x2C holds 12 and gives 7, and a stored 0 gives 1.
int GetMoveSpeedOfScore(const uint8_t* pScore) {
    if (pScore == nullptr) {
        return 1;
    }
    const int nSpeed = pScore[13] & 0x0F;
    if (nSpeed < 1) {
        return 1;
    }
    return nSpeed > 7 ? 7 : nSpeed;
}
