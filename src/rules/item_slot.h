// The 8-byte item slot: its effect pairs, the refinement carried in them and the bag paging.
#pragma once
#include <cstddef>
#include <cstdint>

struct ItemEffectPair {
    uint8_t m_byCode; // 0: free
    uint8_t m_byValue;
};

// Same layout in memory, in messages and in stored records. For pets and mounts the six effect bytes are
// the animal's PetBits.
struct ItemSlot {
    int16_t m_nItemCode; // 1..9999 names an item; 0 and any other value are empty
    ItemEffectPair m_aEffects[3];
};
static_assert(sizeof(ItemSlot) == 8);
static_assert(offsetof(ItemSlot, m_aEffects) == 2);

constexpr int kItemEffectPairs = 3;

// Effect codes with a meaning for the rules.
enum : int {
    kEffectLevel = 1,
    kEffectSlotMask = 17,
    kEffectClassMask = 18,
    kEffectHandRule = 21,
    kEffectRefine = 43,
    kEffectAmountBlocker = 59,
    kEffectAmount = 61,
    kEffectClassStage = 112,
};

int FindItemEffectValue(const ItemSlot& rSlot, int nCode);
void SetItemEffect(ItemSlot& rSlot, int nCode, int nValue);
void RemoveItemEffect(ItemSlot& rSlot, int nCode);
int GetItemAmount(const ItemSlot& rSlot);
void SetItemAmount(ItemSlot& rSlot, int nAmount);
bool HasFreeOrRefineSlot(const ItemSlot& rSlot);
// The six effect bytes (the PetBits of a pet or mount item).
uint8_t* GetPetData(ItemSlot& rSlot);
const uint8_t* GetPetData(const ItemSlot& rSlot);

bool IsRefineEffectCode(int nCode);
int GetItemRefineCode(const ItemSlot& rSlot);
int GetItemRefineValue(const ItemSlot& rSlot);
int GetItemRefineLevel(const ItemSlot& rSlot);
int GetItemRefineTier(const ItemSlot& rSlot);
int GetHighRefineVariant(const ItemSlot& rSlot);

constexpr int kInventorySlots = 120;
constexpr int kBagPageSlots = 30;
constexpr int kBagPageColumns = 5;

int GetBagSlotPage(int nSlotIndex);
int GetBagSlotColumn(int nSlotIndex);
int GetBagSlotRow(int nSlotIndex);
// pInventory: the 120 inventory slots of a character record, the two bag-extension slots following them.
bool IsBagPageLocked(const ItemSlot* pInventory, int nPage);
