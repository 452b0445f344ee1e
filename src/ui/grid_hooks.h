// The feature windows' part in the item grid's mouse handling: the hooks that take a grid's press or
// release before the grid's own actions, and what the grids ask of the field scene's windows. The field
// scene fills the table when it builds its windows; an empty entry answers "not mine" (false, 0). The
// grid code reaches the scenes only through this table, so the scene classes change without touching it.
#pragma once
#include <cstdint>

class SGridControl;
class SGridControlItem;

struct GridWindowHooks {
    // Hooks, offered in this order by the mouse hub.
    bool (*pfnOnSkillFxGridClick)(int32_t nControlId, uint32_t uMessage, int32_t bInside) = nullptr;
    int32_t (*pfnOnChatLinkGridClick)(SGridControl* pGrid, uint32_t uMessage, int32_t nColumn, int32_t nRow) = nullptr;
    void (*pfnSlotMoveOnGridEvent)(int32_t nControlId, int32_t bInside, int32_t nItemIndex) = nullptr;
    bool (*pfnOnPointShopGridClick)(int32_t nControlId) = nullptr;
    bool (*pfnOnWingWorkshopGridClick)(int32_t nControlId, int32_t nColumn, int32_t nRow) = nullptr;
    bool (*pfnOnMercenaryGearGridClick)(int32_t nControlId) = nullptr;
    bool (*pfnOnAuctionListGridClick)(int32_t nControlId, int32_t nColumn, int32_t nRow) = nullptr;
    bool (*pfnOnAuctionGridClick)(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) = nullptr;
    bool (*pfnOnEnchantGridClick)(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) = nullptr;
    bool (*pfnOnMercenaryBagGridClick)(int32_t nControlId, SGridControl* pGrid, int32_t nColumn,
                                       int32_t nRow) = nullptr;
    void (*pfnOnSkillBarKey)(int32_t nChar, int32_t nArgument) = nullptr;
    void (*pfnSelectRecipe)(int32_t nItemCode) = nullptr;
    void (*pfnGatherMaterials)() = nullptr;
    // The mission window's twin of the two above: CMission::SelectItem with the code, then the bag grids.
    void (*pfnMissionSelectItem)(int32_t nItemCode) = nullptr;
    void (*pfnFitTooltipFrame)() = nullptr;
    // Window states the routing reads.
    bool (*pfnIsCargoWindowShown)() = nullptr;
    bool (*pfnIsTooltipBlockingWindowShown)() = nullptr; // window 3000080
    bool (*pfnIsCurrentBagPageLocked)() = nullptr;
    bool (*pfnIsSecondSkillBarShown)() = nullptr; // control 65645
    bool (*pfnHasFieldFocus)() = nullptr;         // a control of the field container has the focus
    // The field scene's shared text entry: pending input code and value word, the prompt text, the edit
    // field focused and emptied, the panel shown (the stack-split prompt).
    void (*pfnPromptItemText)(int32_t nInputCode, int32_t nValue, const char* szPrompt) = nullptr;
    // The NPC shop window shows a paged shop list (m_bPagedShop).
    bool (*pfnIsPagedShop)() = nullptr;
    // The scene's confirm box (m_pConfirmBox): SMessageBox::Ask with the request code, then shown.
    void (*pfnAskConfirm)(const char* szText, int32_t nRequestCode, const char* szSecondLine) = nullptr;
    // The current scene's mouse slot, for the second step of a move (the walk reaches the target again).
    void (*pfnRedispatchMouse)(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) = nullptr;
    // The field scene's time of the last item use (m_nLastItemUseTime), shared by every item-use request.
    uint32_t* (*pfnLastItemUseTime)() = nullptr;
    // The scene's message panel: a text shown for a time (ms), with its sound.
    void (*pfnShowNotice)(const char* szText, uint32_t uMs) = nullptr;
    // The field scene's bag and cargo page grids: the current ones (m_pCurrentBagGrid,
    // m_pCurrentCargoGrid) and page n (m_apBagGrids, m_apCargoGrids); null when there is none.
    SGridControl* (*pfnGetCurrentBagGrid)() = nullptr;
    SGridControl* (*pfnGetBagGrid)(int32_t nPage) = nullptr;
    SGridControl* (*pfnGetCurrentCargoGrid)() = nullptr;
    SGridControl* (*pfnGetCargoGrid)(int32_t nPage) = nullptr;
    // Forgets the picked character (m_pPickedCharacter) after a quick move.
    void (*pfnClearPickedCharacter)() = nullptr;
    // KXFieldScene::RefreshSkillBars: both shortcut bars rebuilt from the game state (after the status
    // panel's refresh, on a drop on a bar or a kind-17 grid and on the Delete key).
    void (*pfnRefreshSkillBars)() = nullptr;
    // The field scene's pending text-entry code (m_nPendingInputCode), set by the listing preparation.
    void (*pfnSetPendingInputCode)(int32_t nCode) = nullptr;
    // The field scene's time of the last trade offer (m_nTradeOfferTime).
    uint32_t* (*pfnTradeOfferTime)() = nullptr;
    // Quick-use grid 0..4 (m_apQuickUseGrids); null when there is none.
    SGridControl* (*pfnGetQuickUseGrid)(int32_t nIndex) = nullptr;
    // The mission and item-mix windows take a bag item (CMission::OnItemDropped, CItemMix::OnItemDropped)
    // with the bag page 0..3 of the clicked grid.
    void (*pfnMissionItemDropped)(SGridControlItem* pItem, int32_t nPage) = nullptr;
    void (*pfnItemMixItemDropped)(SGridControlItem* pItem, int32_t nPage) = nullptr;
};

extern GridWindowHooks g_GridWindowHooks;

// The game clock the press throttle reads (GetUIGameTime unless a test sets its own; null restores it).
using GridClock = uint32_t (*)();
// test seam: tests put their own in place
GridClock SetGridClock(GridClock pfnClock);
uint32_t GetGridClock();

// Hides the current scene's item tooltip panel when it is shown (nothing in scenes without one).
void HideCurrentTooltipPanel();
