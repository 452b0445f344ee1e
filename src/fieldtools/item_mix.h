// CItemMix and CMission: the item-mix and mission windows embedded in the field scene. Each keeps its
// request whose header the reset writes; the windows' recipes and pages join them later.
#pragma once
#include <cstdint>

#include "core/msg_header.h"

class SControlContainer;
class SGridControl;
class SMessagePanel;

constexpr uint16_t kItemMixRequestType = 960;

class CItemMix {
public:
    CItemMix();
    ~CItemMix();
    // Writes the request header (type 960, the player's id).
    void Reset(uint16_t wPlayerId);
    // The field start's hooks: the recipe data, then the window (panel 81921) in the controls.
    void Load();
    void Build(SControlContainer* pControls, int32_t nOwnClientId);
    // The recipe list of a crafter (its look code) on a field tile; kept until the recipes are built.
    void ShowRecipeList(int32_t nLookCode, int32_t nTileX, int32_t nTileY);
    // The confirm box's OK for the mix (the message panel, the four bag grids, the scene's mix slot).
    int32_t OnConfirm(SMessagePanel* pPanel, SGridControl* const* apBagGrids, int32_t nMixSlot);

    MsgHeader m_Request{};
    int32_t m_nRecipeLookCode = -1;
    int32_t m_nRecipeTileX = -1;
    int32_t m_nRecipeTileY = -1;
};

class CMission {
public:
    CMission();
    ~CMission();
    void Reset(uint16_t wPlayerId);
    // The field start's hook: the mission window (panel 86017) in the controls.
    void Build(SControlContainer* pControls, int32_t nOwnClientId);
    // The confirm box's OK for the mission (the message panel, the bag grids, the own evolution tier and
    // two scene values).
    int32_t OnConfirm(SMessagePanel* pPanel, SGridControl* const* apBagGrids, int32_t nTier, int32_t nFirst,
                      int32_t nSecond);

    MsgHeader m_Request{};
};
