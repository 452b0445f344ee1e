// What the pet breeding pages share: the pet read once from its item, the item names and the aptitude rows.
#pragma once
#include <cstdint>

struct ItemSlot;

// Byte limits of a page text and of a hint.
constexpr int kPetTextBytes = 82;
constexpr int kPetHintBytes = 120;

struct PetView {
    const uint8_t* pBits = nullptr;
    int nStage = 0;
    int nKind = -1;
    int nRarity = 0;
    int nLevel = 0;
    int nHpShare = 0;
    int nAwakenings = 0;
};
PetView ViewPet(const ItemSlot& rItem);

// The item table's name of an item code.
const char* ItemName(int nItemCode);

// Five rows of name, bar, percent and grade from (x, y), 26 apart; with caps a cap column too.
void DrawPetAptitudeRows(const ItemSlot& rItem, float fX, float fY, float fWidth, bool bWithCaps);
