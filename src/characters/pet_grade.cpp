// The pet overall grade.
#include "characters/pet_grade.h"

#include "characters/kx_human_tables.h"
#include "rules/pet_bits.h"

// Grades a total with each bound belonging to the higher grade, so 919 gives 0 and 920 gives 1,
// and extracts a mount's effect code from its packed bits.
int32_t PetGradeOfTotal(int32_t nTotal) {
    if (nTotal < 920) {
        return 0;
    }
    if (nTotal < 1000) {
        return 1;
    }
    if (nTotal < 1100) {
        return 2;
    }
    if (nTotal < 1250) {
        return 3;
    }
    return 4;
}

int32_t PetOverallGrade(const ItemSlot& rPet) {
    return PetGradeOfTotal(PetAptitudeTotal(rPet));
}

int32_t GetPetMountEffect(PetBits bits) {
    return static_cast<int32_t>((bits.m_uValue >> 42) & 0x3F);
}
