// The packed aptitude value of a pet or mount item that a character's aptitude circle is drawn from.
#pragma once
#include <cstdint>

#include "rules/pet_bits.h"

// Bits 0..14 the five aptitude grades + 1 (three bits each), 15..17 the overall grade + 1, 18..19 the
// awakenings of a mount, 20 set when the HP share is 0, 21..22 the stage, 23 the rule flag; 0 for a
// stage other than 2 and 3 or empty pet bits.
int32_t PackAptitudeCircleCode(PetBits bits, int32_t nStage, bool bRuleFlag);
// The grade 0..4 of one aptitude in percent (the mounts' code defines it).
int32_t PetAptitudeGrade(int32_t nPercent);

inline int32_t AptitudeCodeHpFlag(int32_t nCode) {
    return (nCode >> 20) & 1;
}
inline int32_t AptitudeCodeStage(int32_t nCode) {
    return (nCode >> 21) & 3;
}
inline int32_t AptitudeCodeShown(int32_t nCode) {
    return (nCode >> 23) & 1;
}
