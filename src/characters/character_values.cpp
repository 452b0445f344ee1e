// The doll item index.
#include "characters/character_values.h"

// Maps two adjoining code ranges to doll indexes: 7825 gives 5, 7873 gives 43. Other codes leave
// both outputs untouched.
bool DollItemIndex(int nItemCode, int* pnIndex, bool* pbSecondSet) {
    if (nItemCode >= 7820 && nItemCode <= 7869) {
        *pnIndex = nItemCode - 7820;
        *pbSecondSet = false;
        return true;
    }
    if (nItemCode >= 7870 && nItemCode <= 7879) {
        *pnIndex = nItemCode - 7870 + 40;
        *pbSecondSet = true;
        return true;
    }
    return false;
}
