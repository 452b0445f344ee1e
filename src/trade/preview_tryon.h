// The shop try-on preview: a wing, costume or skill-effect item on a copy of the player's own character in
// the shop slot, a mercenary card or outfit as the mercenary's model in the mercenary slot.
#pragma once
#include <cstdint>

bool IsWingPreviewItem(int32_t nItem);
bool IsCostumePreviewItem(int32_t nItem);
// 0 < item < 10000 and the bit set in the item's equipment slot mask.
bool ItemFitsEquipSlot(int32_t nItem, int32_t nBit);
// item - 7700 for a card 7700..7709 (7700..7705 with the alternative models), else -1.
int32_t GetMercenaryCardIndex(int32_t nItem);
int32_t GetMercenaryCardIndexFor(int32_t nItem, bool bAltModels);
// 0..5 for an outfit item 436..441 or 7750..7767, else -1.
int32_t GetMercenaryOutfitIndex(int32_t nItem);
bool IsMercenaryPreviewItem(int32_t nItem);
bool IsMercenaryPreviewItemFor(int32_t nItem, bool bAltModels);
// The model code of mercenary n, 0 for none.
int32_t GetMercenaryModelCode(int32_t n);
int32_t GetMercenaryModelCodeFor(int32_t n, bool bAltModels);
int32_t GetAltMercenaryModelCode(int32_t n);
int32_t GetDollModelCode(int32_t n, bool bShiny);
bool IsDollModelAvailable(int32_t n, bool bShiny);
// The size value of a mercenary model code, 0 for other codes.
int32_t GetPreviewModelSize(int32_t nCode);
int32_t GetAltMercenaryModelSize(int32_t nCode);

// The part codes of a mercenary outfit 0..5: parts 0..5, then parts 6, 7 (0 = none), 12 and 15.
struct MercenaryOutfit {
    int16_t m_asBase[6];
    int16_t m_sPart6;
    int16_t m_sPart7;
    int16_t m_sPart12;
    int16_t m_sPart15;
};
const MercenaryOutfit& GetMercenaryOutfit(int32_t nOutfit);

bool IsPreviewableItem(int32_t nItem);
// True when a preview (model or picture) now shows the item; asking again for the shown item costs nothing.
bool ShowShopPreviewItem(int32_t nItem);
bool ShowMercenaryTryOn(int32_t nItem);
// Empties the shop and mercenary slots (a window closes, resets, or has nothing previewable).
void ResetShopPreviewSlots();
// The item the try-on panel shows, 0 for none.
int32_t IsTryOnPreviewShown();
// The panel shows a model (not a picture): the windows show their rotate buttons only then.
bool IsTryOnPreviewModel();
