// The overall grade 0..4 of a pet or mount from its aptitude total, and a mount's effect code.
#pragma once
#include <cstdint>

struct ItemSlot;
struct PetBits;

// The grade of an aptitude total (600..1530): below 920 0, below 1000 1, below 1100 2, below 1250 3, else 4.
int32_t PetGradeOfTotal(int32_t nTotal);
int32_t PetOverallGrade(const ItemSlot& rPet);

// The 6-bit effect code at bit 42 of a mount's PetBits (11 and above show an effect on the rider).
int32_t GetPetMountEffect(PetBits bits);
