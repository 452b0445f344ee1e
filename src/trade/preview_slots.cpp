// Least forms of the slot table and the slot services the previews call, until the slots' render pass
// lands: a released model is deleted, nothing else is held.
#include "trade/preview_slots.h"

#include "effects/fx3d_spawn.h"
#include "packs/settings.h"
#include "trade/preview_human.h"

PreviewSlot g_aPreviewSlots[kPreviewSlotCount];

bool IsPreviewAllowed() {
    // The setting's field holds 1 when "ShopPreview" is set to 0.
    return GetSettings().m_nShopPreview == 0;
}

bool IsFramedPreviewSlot(PreviewSlotId eSlot) {
    return eSlot != PreviewSlotId::ShopSlot;
}

void ReleasePreviewModel(PreviewSlotId eSlot) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    if (rSlot.m_pModel == nullptr) {
        return;
    }
    if (eSlot == PreviewSlotId::ShopSlot) {
        ClosePreviewFx3D();
    }
    DetachPreviewEffects(rSlot.m_pModel);
    rSlot.m_pModel->HideLabels();
    delete rSlot.m_pModel;
    rSlot.m_pModel = nullptr;
}
