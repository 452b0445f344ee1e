// The pet display rules shared by the pet breeding window, its pages and the item tooltip: names and
// colours of aptitudes and grades, caps, power, chances, costs, the gold text, and the bag counts of the
// own character's materials.
#pragma once
#include <cstddef>
#include <cstdint>

struct ItemSlot;

// Material item codes counted in the bag.
constexpr int kPetFeedItem = 7692;
constexpr int kPetCatalystItem = 7693;
constexpr int kPetAcceleratorItem = 3438;
constexpr int kPetStoneItem = 7694;
constexpr int kPetBoosterItem = 7695;
constexpr int kPetAwakenStoneItem = 7696;
constexpr int kPetEssenceItem = 7697;     // rarity 0..3
constexpr int kPetHighEssenceItem = 7698; // rarity 4 and above
constexpr int kPetPotionItems[3] = {3315, 3316, 3317};
constexpr int kPetPotionPercents[3] = {30, 60, 100};

constexpr int kMountLevelCap = 120;
constexpr int kPetMaxAwakenings = 3;
constexpr int kPetMaxInheritances = 5;
constexpr int kPetMaxLocks = 3;

extern const uint32_t PetAptitudeColours[5];
extern const uint32_t PetGradeColours[5];

// snprintf for the fixed formats whose result may be cut at the buffer's end.
int FormatPetText(char* szOut, size_t uSize, const char* szFormat, ...) __attribute__((format(printf, 3, 4)));

// Field n (from 0) of a text whose fields are separated by '|', never splitting a two-byte character;
// empty past the last field. Writes at most uSize - 1 bytes and the NUL.
void GetListField(const char* szText, int n, char* szOut, size_t uSize);
// Copies at most nMaxBytes of szSource (and never more than uSize - 1) without splitting a two-byte
// character; a null source gives "".
void CopyPetText(char* szOut, size_t uSize, const char* szSource, int nMaxBytes);

// Aptitude k 0..4 (text 2836) and grade g 0..4 (text 2837) names; "" outside the range.
void GetPetAptitudeName(int k, char* szOut, size_t uSize);
void GetPetGradeName(int g, char* szOut, size_t uSize);
// The colour of grade g (clamped into 0..4).
uint32_t GetPetGradeColour(int g);

// Catalysts given to an egg (bits 15..17) and inheritances a mount received (bits 39..41).
int GetEggCatalystCount(const uint8_t* pBits);
int GetMountInheritCount(const uint8_t* pBits);

int GetPetAptitudeCapCode(int nRarity, int nAwakenings);
int GetPetPower(const ItemSlot& rPet);
int GetHatchCenterPercent(int nRarity, int nCatalysts);
int GetYoungPetLevelCap(int nKind);
int GetEssenceSuccessChance(int nRarity, int nLevel, int nStreak);
// "%d", or text 2896 "%d0k" with amount / 10000 for a multiple of 10000 from 10000 up.
void FormatGoldAmount(int64_t nAmount, char* szOut, size_t uSize);

int GetBoostBand(int nPercent);
int GetBoostSuccessChance(int nPercent);
int GetBoostFallChance(int nPercent);
// Success of the next awakening after a done (20, 10, 5; 0 from the third on).
int GetAwakenSuccessChance(int nDone);

int GetRerollStoneCost(int nLocked);
int GetInheritStoneCost(int nInherited);
int64_t GetInheritGoldCost(int nInherited, int32_t nUnit);
int GetAwakenStoneCost(int nDone);
int64_t GetAwakenGoldCost(int nDone, int32_t nUnit);
// The aptitude code an inheritance gives: halfway toward a higher source code, never past the cap.
int GetInheritResultCode(int nOwnCode, int nSourceCode, int nCapCode);

// The own character's mount slot (equipment 14); null without an own character.
const ItemSlot* GetMountSlotItem();
// Over the own character's 120 bag slots: the sum of max(1, amount) of the slots holding the code, and the
// first slot holding it (-1 none).
int CountBagItem(int nItemCode);
int FindBagItem(int nItemCode);
// The same over a given bag of 120 slots.
int CountBagItemIn(const ItemSlot* pBag, int nItemCode);
int FindBagItemIn(const ItemSlot* pBag, int nItemCode);
// The own character's 120 bag slots; null without an own character.
const ItemSlot* GetOwnBagSlots();
