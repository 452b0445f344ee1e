// The guild-emblem request that characters and ground items keep for the panel beside their label, and
// StartGuildEmblemDownload, which gives the panel the emblem slot of the guild once its picture is there.
#pragma once
#include <cstdint>

class SceneInterface;
class SPanel;

constexpr int kEmblemFileNameSize = 128;
// The panel kind of the ground items' emblem panels.
constexpr int16_t kEmblemPanelGroundItem = 1;

struct GuildEmblemRequest {
    SPanel* m_pPanel = nullptr; // not owned
    int32_t m_nGroupIndex = 0;
    int32_t m_nGroup = 0;
    int32_t m_nGuildIndex = -1; // -1: no guild
    char m_szFileName[kEmblemFileNameSize] = {};
    int32_t m_nSlot = 0;
    uint8_t m_bRequested = 0;
    uint16_t m_wBusy = 0;
    int16_t m_nPanelKind = 0;
};

// The key of an emblem slot: (group << 16) + guild index.
inline int32_t GuildEmblemKey(const GuildEmblemRequest& rRequest) {
    return (rRequest.m_nGroup << 16) + rRequest.m_nGuildIndex;
}

// Takes the request (busy word 1); when one of the 64 emblem slots holds the guild's picture, the request
// and its panel get that slot and the busy word is 0 again. Downloading a missing emblem is not done here:
// the request then keeps slot -1 and the panel shows none.
void StartGuildEmblemDownload(SceneInterface* pScene, GuildEmblemRequest& rRequest);
