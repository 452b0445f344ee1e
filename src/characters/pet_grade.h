// The overall grade 0..4 of a pet or mount from its aptitude total.
#pragma once
#include <cstdint>

struct ItemSlot;

// The grade of an aptitude total (600..1530): below 920 0, below 1000 1, below 1100 2, below 1250 3, else 4.
int32_t PetGradeOfTotal(int32_t nTotal);
int32_t PetOverallGrade(const ItemSlot& rPet);
