// The preview characters' services the slots call, in their least form until the preview characters,
// try-on, skill-effect, drop-list and inspection code replaces them.
#include <algorithm>

#include "trade/preview_slots.h"

// Holds the three model key buffers and empties preview slots. Each reset hands the slot's model
// to ReleasePreviewModel first, and the two fuller ones then clear the item numbers or keys that
// describe it. The texture, effect and drawing calls do no work here.
uint8_t g_aShownModelKey[kModelKeySize] = {};
uint8_t g_aPendingModelKey[kModelKeySize] = {};
uint8_t g_aFailedModelKey[kModelKeySize] = {};

bool PreloadPreviewTextures(PreviewSlotId) {
    // Reports success without loading anything.
    return true;
}

void DetachPreviewEffects(PreviewHuman*) {}

void DrawSkillFxPictureCell(PreviewSlotId, float, float, float, float) {}

void RunPreviewLookStep(PreviewSlotId, float, float, float, float) {}

void ResetShopPreviewSlots() {
    for (PreviewSlotId eSlot : {PreviewSlotId::MercenarySlot, PreviewSlotId::ShopSlot}) {
        ReleasePreviewModel(eSlot);
        PreviewSlot& rSlot = GetPreviewSlot(eSlot);
        rSlot.m_nItem = 0;
        // Forgetting the failed item lets it be tried again.
        rSlot.m_nFailedItem = 0;
    }
    // Look 0 is a real picture, so -1 marks none.
    GetPreviewSlot(PreviewSlotId::ShopSlot).m_nPicture = -1;
}

void ReleaseDropListPreview() {
    ReleasePreviewModel(PreviewSlotId::DropListSlot);
    ReleasePreviewModel(PreviewSlotId::DropListNextSlot);
    // Only the shown and pending keys are cleared; the failed key stays.
    std::fill(std::begin(g_aShownModelKey), std::end(g_aShownModelKey), uint8_t(0));
    std::fill(std::begin(g_aPendingModelKey), std::end(g_aPendingModelKey), uint8_t(0));
}

void ResetInspectionPreview() {
    ReleasePreviewModel(PreviewSlotId::InspectSlot);
}
