// The weapon stance by body and weapons, and the high bits of item codes.
#include <initializer_list>

#include "characters/kx_human_equipment.h"
#include "rules/pet_bits.h"

// Unpacks the two-bit extensions of item codes and picks a body's weapon stance number with the
// flags that show its left and right weapon. ChooseWeaponStance is the entry: it asks
// ChooseByModelClass first, and a body decided there returns early. The others go by model type,
// with mounted bodies of types 0 and 1 sharing ChooseRiding. The choosers write through one
// StanceWriter that refers to the caller's WeaponStance, so a field no branch sets keeps the value
// it came in with.
int GetItemCodeHighBits(const uint8_t acItemCodeHigh[4], int nSlot) {
    int nPair = -1;
    if (nSlot >= 0 && nSlot <= 7) {
        nPair = nSlot;
    } else if (nSlot == 15) {
        nPair = 8;
    } else if (nSlot == 14) {
        nPair = 9;
    } else if (nSlot == 18) {
        nPair = 10;
    } else if (nSlot == 19) {
        nPair = 11;
    }
    // An unmapped slot and a null array both give 0, the same answer as a pair whose bits are
    // clear, so a caller cannot tell these apart.
    if (nPair < 0 || acItemCodeHigh == nullptr) {
        return 0;
    }
    // Four pairs share a byte, lowest bits first. Slot 14 is pair 9, so byte 2 is shifted right by
    // 2 and masked, giving 0 to 3.
    return (acItemCodeHigh[nPair / 4] >> ((nPair % 4) * 2)) & 3;
}

int GetPetBitsHigh(const uint8_t* pEffectBytes) {
    return pEffectBytes != nullptr ? int(GetPetBits(pEffectBytes, 42, 6)) : 0;
}

namespace {

bool In(int n, std::initializer_list<int> list) {
    for (int v : list) {
        if (v == n) {
            return true;
        }
    }
    return false;
}

// Sets the stance and, where asked, the shown flags.
struct StanceWriter {
    // Held by reference, so the writer must not outlive the WeaponStance it was built on.
    WeaponStance& r;
    // Leaves both shown flags as they were; a branch that uses Set alone neither shows nor hides a
    // weapon.
    void Set(int nStance) { r.m_nStance = nStance; }
    void Left(int nStance) {
        r.m_nStance = nStance;
        r.m_bLeftShown = 1;
    }
    void Both(int nStance) {
        r.m_nStance = nStance;
        r.m_bLeftShown = 1;
        r.m_bRightShown = 1;
    }
    void BothShown() {
        r.m_bLeftShown = 1;
        r.m_bRightShown = 1;
    }
};

// The bodies whose stance follows their model class; false for the others.
bool ChooseByModelClass(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass;
    // Returning true ends ChooseWeaponStance before its shared tail, so these bodies leave with
    // m_bRestartMotion false.
    switch (in.m_nModelClass) {
    case 36:
        if (In(L, {1, 61, 31})) {
            w.Left(11);
        } else if (L == 11) {
            w.Left(15);
        } else if (L == 13) {
            w.Left(12);
        } else if (In(L, {21, 22, 23})) {
            w.Left(13);
        } else if (In(L, {3, 63})) {
            w.Left(14);
        } else {
            // Only the left weapon is marked shown; the stance stays at the caller's value.
            w.r.m_bLeftShown = 1;
        }
        return true;
    case 37:
        w.Left(11);
        return true;
    case 60:
        // The left hand flag has to be raised here, because the early return skips the shared line
        // that raises it for class 41.
        if (L == 41 && in.m_nRightMask == 0) {
            w.Set(0);
            w.r.m_bRightShown = 1;
            w.r.m_nLeftHandFlag = 1;
        } else if (L == 11 && in.m_nRightMask == 128) {
            w.Set(1);
            w.r.m_bRightShown = 1;
        } else if (L == 11 && in.m_nRightMask == 192) {
            w.Both(4);
        } else {
            w.Both(0);
        }
        return true;
    case 61:
        w.Left(1);
        return true;
    case 62:
        if (In(L, {1, 11, 61, 2, 12, 62, 31})) {
            w.Both(1);
        } else {
            w.Set(0);
        }
        return true;
    default:
        return false;
    }
}

// The order of the tests decides: with both masks at 192, left class 1 gets stance 4 before its
// own list is reached. A listed class that meets none of its inner tests writes nothing.
void ChooseType0Standing(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass, R = in.m_nRightClass, lm = in.m_nLeftMask, rm = in.m_nRightMask;
    if (L == 0 && rm == 128) {
        w.Set(2);
    } else if (lm == 192 && rm == 192) {
        w.Both(4);
    } else if (In(L, {1, 11, 61, 31})) {
        if (R == 0 || rm == 128) {
            w.Left(1);
        } else if (rm == 192) {
            w.Both(4);
        }
    } else if (In(L, {2, 12, 62})) {
        if (rm == 128) {
            w.Left(3);
        } else if (R == 0) {
            w.Left(5);
        } else if (rm == 192) {
            w.Both(4);
        }
    } else if (In(L, {3, 63})) {
        w.Left(6);
    } else if (In(L, {13, 21, 22, 23, 102, 103, 104})) {
        if (lm == 64) {
            // Class 13 gives 7, 21 to 23 give 8, 104 gives 9, and 102 and 103 give 10.
            w.Left(L == 13 ? 7 : L == 104 ? 9 : (L == 102 || L == 103) ? 10 : 8);
        }
    } else if (L == 101) {
        w.Left(3);
    } else if (In(L, {32, 33})) {
        w.Left(5);
    } else {
        w.Set(0);
    }
    // Stands after the chain so that class 41 shows both weapons whichever stance it got, 0 from
    // the fallback or 4 from the two masks.
    if (L == 41) {
        w.BothShown();
    }
}

void ChooseRiding(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass, R = in.m_nRightClass, lm = in.m_nLeftMask, rm = in.m_nRightMask;
    if (L == 0 && rm == 128) {
        w.Set(3);
    } else if (lm == 192 && rm == 192) {
        w.Both(2);
    } else if (In(L, {1, 11, 61, 2, 12, 62, 31})) {
        w.Set(1);
        // The stance is 1 either way; with any other right hand the left flag is not touched.
        if (R == 0 || rm == 128) {
            w.r.m_bLeftShown = 1;
        }
    } else if (In(L, {21, 22, 23, 13, 3, 63, 32, 33})) {
        if (lm == 64) {
            w.Left(4);
        }
    } else if (L == 101) {
        w.Left(5);
    } else if (In(L, {102, 103})) {
        if (lm == 64) {
            w.Left(1);
        }
    } else {
        w.Set(0);
        if (L == 41) {
            w.BothShown();
        }
    }
    if (in.m_nModelType == 0 && L == 41) {
        w.BothShown();
    }
}

void ChooseType1Standing(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass, R = in.m_nRightClass, lm = in.m_nLeftMask, rm = in.m_nRightMask;
    if (L == 0 && rm == 128) {
        w.Set(2);
    } else if (lm == 192 && rm == 192) {
        w.Both(4);
    } else if (In(L, {3, 63})) {
        w.Left(10);
    } else if (In(L, {1, 11, 61, 2, 12, 62, 31})) {
        // Right mask 128 has a stance of its own for this type: left class 1 gives 3 here, where
        // type 0 gives 1.
        if (R == 0) {
            w.Left(1);
        } else if (rm == 128) {
            w.Left(3);
        } else if (rm == 192) {
            w.Both(4);
        }
    } else if (In(L, {21, 22, 23})) {
        w.Left(5);
    } else if (In(L, {102, 103})) {
        if (lm == 64) {
            w.Left(3);
        }
    } else if (L == 13) {
        w.Left(7);
    } else if (In(L, {32, 33})) {
        if (lm == 64) {
            w.Left(9);
        }
    } else if (L == 101) {
        if (lm == 64) {
            w.Left(6);
        }
    } else {
        w.Set(0);
        if (L == 41) {
            w.BothShown();
        }
    }
}

void ChooseType2(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass;
    const int nLeftIfMask = in.m_nLeftMask != 0 ? 1 : 0;
    if (L == 101) {
        w.Set(1);
        // Cleared by hand, since Set would let an earlier call's flag stand.
        w.r.m_bLeftShown = 0;
    } else if (in.m_bMounted) {
        if (In(L, {1, 11, 12, 13, 31, 32, 33})) {
            w.Left(5);
        } else {
            w.Set(0);
            w.r.m_bLeftShown = nLeftIfMask;
        }
    } else if (L == 12) {
        // Tested before the right mask, so class 12 keeps stance 2 with mask 128, where class 13
        // gets 5.
        w.Left(2);
    } else if (in.m_nRightMask == 128 || L == 1 || L == 11) {
        w.Left(5);
    } else if (In(L, {11, 12, 13, 21})) {
        w.Left(3);
    } else if (In(L, {31, 32, 33})) {
        w.Left(4);
    } else {
        w.Set(0);
        w.r.m_bLeftShown = nLeftIfMask;
    }
}

void ChooseType4(const WeaponStanceInput& in, StanceWriter& w) {
    const int L = in.m_nLeftClass;
    if (In(L, {1, 11, 61})) {
        w.Left(1);
    } else if (In(L, {21, 22, 23, 13})) {
        w.Left(2);
    } else if (In(L, {102, 103})) {
        w.Set(3);
        w.r.m_bLeftShown = 0;
    } else {
        w.Set(0);
        w.r.m_bLeftShown = in.m_nLeftMask != 0 ? 1 : 0;
    }
}

} // namespace

void ChooseWeaponStance(const WeaponStanceInput& rIn, WeaponStance& rStance) {
    StanceWriter w{rStance};
    rStance.m_bRestartMotion = false;
    if (ChooseByModelClass(rIn, w)) {
        return;
    }
    const int t = rIn.m_nModelType;
    if ((t == 0 || t == 1) && rIn.m_bMounted) {
        ChooseRiding(rIn, w);
    } else if (t == 0) {
        ChooseType0Standing(rIn, w);
    } else if (t == 1) {
        ChooseType1Standing(rIn, w);
    } else if (t == 2) {
        ChooseType2(rIn, w);
    } else if (t == 3) {
        // On foot, a mesh other than 0 or 1 keeps the stance it came in with.
        if (rIn.m_bMounted || rIn.m_nPart0Mesh == 0) {
            w.Set(0);
        } else if (rIn.m_nPart0Mesh == 1) {
            w.Set(1);
        }
    } else if (t == 4) {
        ChooseType4(rIn, w);
    }
    rStance.m_nLeftHandFlag = rIn.m_nLeftClass == 41 || t == 11 ? 1 : 0;
    // Type 10 has no chooser above, so its stance and flags are set whole here, and the item codes
    // rather than the classes decide what is shown.
    if (t == 10) {
        rStance.m_nRightHandFlag = 1;
        rStance.m_nStance = 0;
        rStance.m_bRightShown = rIn.m_nRightCode != 0 ? 1 : 0;
        rStance.m_bLeftShown = rIn.m_nLeftCode != 0 ? 1 : 0;
    }
    rStance.m_bRestartMotion = true;
}
