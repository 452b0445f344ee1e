// StartGuildEmblemDownload over the texture manager's emblem slots.
#include "field/guild_emblem.h"

#include "render/texture_manager.h"
#include "ui/s_panel.h"

void StartGuildEmblemDownload(SceneInterface* pScene, GuildEmblemRequest& rRequest) {
    if (pScene == nullptr || rRequest.m_nGuildIndex < 0) {
        return;
    }
    rRequest.m_wBusy = 1;
    rRequest.m_nSlot = -1;
    const int32_t nKey = GuildEmblemKey(rRequest);
    if (g_pTextureManager != nullptr) {
        for (int32_t nSlot = 0; nSlot < kGuildMarkSlotCount; ++nSlot) {
            const GuildMarkSlot& rMark = g_pTextureManager->m_aGuildMarks[nSlot];
            if (rMark.m_nKey == nKey && rMark.m_pTexture != nullptr) {
                rRequest.m_nSlot = nSlot;
                break;
            }
        }
    }
    if (rRequest.m_pPanel != nullptr) {
        rRequest.m_pPanel->m_Sprite.m_nGuildMark = rRequest.m_nSlot;
    }
    rRequest.m_wBusy = 0;
}
