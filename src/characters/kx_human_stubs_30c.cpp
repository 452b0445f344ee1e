// Stand-in until the mount code is merged: its definition replaces this weak one at link time.
#include "characters/aptitude_circle_code.h"

[[gnu::weak]] int32_t PetAptitudeGrade(int32_t nPercent) {
    if (nPercent < 85) {
        return 0;
    }
    if (nPercent < 100) {
        return 1;
    }
    if (nPercent < 120) {
        return 2;
    }
    return nPercent < 140 ? 3 : 4;
}
