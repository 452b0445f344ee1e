// Small character rules and tables that several character parts and the pet windows share: the costume and
// wing-motion tables, the pet aptitude total, the level colour of a monster, the label style, whether a
// monster is a fight target and whether a mount hugs the ground.
#pragma once
#include <cstdint>

struct ItemSlot;
class KXHuman;

struct CostumeEntry {
    int16_t m_nFirstValue;
    int16_t m_nLookCode;
    int16_t m_nItemCode;
    int16_t m_nFx3DEffect;
};
struct WingMotionEntry {
    int16_t m_nItemCode;
    int16_t m_nMotion;
};

constexpr int kCostumeEntries = 13;
constexpr int kWingMotionEntries = 6;
extern const CostumeEntry g_aCostumeTable[kCostumeEntries];
extern const WingMotionEntry g_aWingMotionTable[kWingMotionEntries];

// The row whose item code matches, or null.
const CostumeEntry* FindCostumeEntry(int32_t nItemCode);
// The row whose first value matches, or null.
const WingMotionEntry* FindWingMotionEntry(int32_t nItemCode);
// Twice the sum of the five aptitudes in percent (each 60 + 3 x its 5-bit code): 600 to 1530.
int32_t PetAptitudeTotal(const ItemSlot& rPet);
// The colour of a monster's level against the own character's: grey 20 or more below, red 10 or more above,
// else white (also without an own character).
uint32_t GetLevelColour(int32_t nLevel);
// The settings' label style value minus 1, or 2 when it is 0.
int32_t GetLabelStyle();
// A non-player (id 1000 on) that is no peaceful NPC and keeps no shop.
bool IsFightTarget(const KXHuman& rHuman);
// The model type's attachment tilt entry exists and carries the ground-hug flag.
bool HasGroundHugFlag(int32_t nModelType);
// A doll item (DollItemIndex) whose index modulo 10 is 4 or 8.
bool IsDollAuraItem(int32_t nItemCode);
