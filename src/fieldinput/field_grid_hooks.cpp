// The item grids' window hooks as the field scene answers them (the grids may not include the scene).
#include <cstring>

#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "fieldtools/chat_link_alt_click.h"
#include "fieldinput/field_status_panel.h"
#include "fieldinput/field_window_family.h"
#include "field/field_slot_move.h"
#include "progression/progression_grid_clicks.h"
#include "rules/item_slot.h"
#include "ui/grid_hooks.h"
#include "ui/s_editable_text.h"
#include "ui/item_tooltip.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

// Fills the global hook tables through which item grids, item actions and character messages reach
// the field scene. Most entries are small lambdas that look up the current scene at the moment of
// the call, forward to it or read one of its fields, and fall back to a neutral result when the
// field scene is not current. No entry keeps a scene pointer, so the tables need no update when
// the scene changes. The shared text entry, the confirm box and the delayed item use also store
// state in the scene that later steps work from.
constexpr int32_t kTextEntryPromptId = 65888;
constexpr int32_t kTextEntryFieldId = 65889;
constexpr int32_t kTextEntryPanelId = 65885;
constexpr int32_t kSecondSkillBarId = 65645;
constexpr int32_t kTooltipBlockingWindowId = 3000080;
constexpr int32_t kListWindowId = 8705;
constexpr float kChatLineWidth = 280.0f;
constexpr float kChatLineHeight = 16.0f;

// The cast yields null both when there is no current scene and when another kind of scene is
// running, so one null check in each hook covers both cases.
KXFieldScene* Field() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// Taking the array by reference makes the compiler accept only arrays of exactly kFieldBagPages
// grids, which keeps the range check true for bag and cargo alike. A page of -1 or kFieldBagPages
// gives null, as does an empty entry.
SGridControl* PageOf(SGridControl* const (&apGrids)[kFieldBagPages], int32_t nPage) {
    return nPage >= 0 && nPage < kFieldBagPages ? apGrids[nPage] : nullptr;
}

} // namespace

// The lambdas capture nothing; whatever they need must come from their arguments or from globals
// at call time. Hooks called before this has run find whatever the tables held until then.
void InstallFieldGridHooks() {
    // The characters' item and trade messages open the scene's windows through their own table.
    HumanFieldWindowHooks& w = g_HumanFieldWindowHooks;
    // These five get the scene from their caller, so they need neither the lookup nor a null
    // check.
    w.pfnShowTradeWindow = [](KXFieldScene& r, int32_t bShow) { r.ShowTradeWindow(bShow); };
    w.pfnToggleInventory = [](KXFieldScene& r) { r.ToggleInventory(); };
    w.pfnRefreshBagExtensionTabs = [](KXFieldScene& r) { r.RefreshBagExtensionTabs(); };
    w.pfnGetHellStoreNpc = [](KXFieldScene& r) { return r.m_nHellStoreValueA; };
    w.pfnShowHellStoreWindow = [](KXFieldScene& r, int32_t bShow) { r.ShowHellStoreWindow(bShow); };
    InstallStatusMessageLinks();
    // The item actions reach the scene's item use and naming prompt through their own table.
    FieldItemHooks& f = g_FieldItemHooks;
    InstallStatusPanelHook();
    // Zero is returned without a field scene, so a caller cannot tell that case from a handler
    // that itself returned zero.
    f.OnControlEvent = [](int32_t nControlId, int32_t nValue) {
        KXFieldScene* p = Field();
        return p != nullptr ? p->OnControlEvent(nControlId, nValue) : 0;
    };
    f.ShowCargoWindow = [](int32_t bShow) {
        if (KXFieldScene* p = Field()) {
            p->ShowCargoWindow(bShow);
        }
    };
    f.IsNpcShopWindowShown = [] {
        KXFieldScene* p = Field();
        return p != nullptr && windowfamily::IsShown(*p, windowfamily::kNpcShopWindowId);
    };
    f.ShowNpcShopWindow = [](int32_t bShow) {
        if (KXFieldScene* p = Field()) {
            p->ShowNpcShopWindow(bShow);
        }
    };
    // The portal scroll opens the shared list window on the page of its destinations.
    f.ShowPortalListWindow = [](int32_t bShow, int32_t nIndex) {
        if (KXFieldScene* p = Field()) {
            p->ShowTeleportListWindow(bShow, nIndex);
        }
    };
    // A cast from the skill list is shown at once by handing its local copy to the scene's message road.
    f.OnPacketEvent = [](int32_t nType, const uint8_t* pMessage) {
        KXFieldScene* p = Field();
        return p != nullptr ? p->OnPacketEvent(nType, pMessage) : 0;
    };
    // A null text becomes an empty line, and without a chat list no item is created at all.
    f.AddChatLine = [](const char* szText, uint32_t dwColor) {
        KXFieldScene* p = Field();
        if (p != nullptr && p->m_pChatList != nullptr) {
            p->m_pChatList->AddItem(new SListBoxItem(szText != nullptr ? szText : "", dwColor, 0.0f, 0.0f,
                                                     kChatLineWidth, kChatLineHeight, 0, 0x77777777, 1, 0));
        }
    };
    f.ShowListWindow = [] {
        KXFieldScene* p = Field();
        if (p == nullptr || p->m_pControlContainer == nullptr) {
            return;
        }
        if (SControl* pWindow = p->m_pControlContainer->FindControl(kListWindowId)) {
            pWindow->SetVisible(1);
        }
        // The buttons are refreshed even if the window was not found; empty entries in the array
        // are skipped.
        for (SButton* pButton : p->m_apPickerButtons) {
            if (pButton != nullptr) {
                pButton->Refresh();
            }
        }
    };
    // The scroll's cast runs as the return item's: the walk pauses, the countdown holds its use request.
    f.StartDeferredItemUse = [](const uint8_t* pUseRequest, uint32_t uNow) {
        KXFieldScene* p = Field();
        if (p == nullptr || pUseRequest == nullptr) {
            return;
        }
        p->m_dwPortalRequestTime = uNow;
        // This stamp goes through StampNotZero while the portal request time keeps the raw clock
        // value, so the two can differ.
        p->m_nDeferredUseItemTime = StampNotZero(uNow);
        p->m_bDeferredUseItem = 1;
        // The size comes from the scene's buffer, not from the caller: pUseRequest must point to
        // at least that many readable bytes. The request is copied, so the caller may reuse its
        // own buffer afterwards.
        std::memcpy(p->m_DeferredUseItemMsg, pUseRequest, sizeof(p->m_DeferredUseItemMsg));
    };
    f.ClearAttackTarget = [] {
        if (KXFieldScene* p = Field()) {
            p->m_pAttackTarget = nullptr;
        }
    };
    f.UseItem = [](SGridControlItem* pItem, int32_t nUse, int32_t nCode, int32_t nColumn, int32_t nRow) {
        if (KXFieldScene* p = Field()) {
            p->UseItem(pItem, nUse, nCode, nColumn, nRow);
        }
    };
    f.UseItemStack = [](SGridControlItem* pItem, int32_t nUse, int32_t nCode, int32_t nColumn, int32_t nRow) {
        if (KXFieldScene* p = Field()) {
            p->UseItemStack(pItem, nUse, nCode, nColumn, nRow);
        }
    };
    // Leads to the scene's pet naming prompt, unlike the grid table's hook of nearly the same
    // name, which fills the shared text entry.
    f.PromptItemText = [](SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
        if (KXFieldScene* p = Field()) {
            p->PromptPetRename(pItem, nColumn, nRow);
        }
    };
    InstallItemMixGridHooks();
    GridWindowHooks& h = g_GridWindowHooks;
    h.pfnOnSkillFxGridClick = OnSkillFxGridClick;
    // The panel is checked separately because the scene can exist without it.
    h.pfnSlotMoveOnGridEvent = [](int32_t nControlId, int32_t bInside, int32_t nItemIndex) {
        KXFieldScene* p = Field();
        if (p != nullptr && p->m_pSlotMovePanel != nullptr) {
            p->m_pSlotMovePanel->OnGridEvent(nControlId, bInside, nItemIndex);
        }
    };
    h.pfnFitTooltipFrame = FitTooltipFrame;
    h.pfnRefreshSkillBars = [] {
        if (KXFieldScene* p = Field()) {
            p->RefreshSkillBars();
        }
    };
    h.pfnIsSecondSkillBarShown = [] {
        KXFieldScene* p = Field();
        return p != nullptr && windowfamily::IsShown(*p, kSecondSkillBarId);
    };
    // Any focused control counts, not just a text field.
    h.pfnHasFieldFocus = [] {
        const KXFieldScene* p = Field();
        return p != nullptr && p->m_pControlContainer != nullptr && p->m_pControlContainer->m_pFocus != nullptr;
    };
    h.pfnIsTooltipBlockingWindowShown = [] {
        KXFieldScene* p = Field();
        return p != nullptr && windowfamily::IsShown(*p, kTooltipBlockingWindowId);
    };
    // A quick move forgets the character under the pointer.
    h.pfnClearPickedCharacter = [] {
        if (KXFieldScene* p = Field()) {
            p->m_pPickedHuman = nullptr;
        }
    };
    h.pfnOnChatLinkGridClick = OnChatLinkGridClick;
    // A click on a skill-bar cell chooses the slot as its digit key does.
    h.pfnOnSkillBarKey = [](int32_t nChar, int32_t nEvent) {
        if (KXFieldScene* p = Field()) {
            p->OnSkillBarKey(nChar, nEvent);
        }
    };
    // This and the following click hooks return the scene handler's own answer; false also stands
    // for no field scene.
    h.pfnOnPointShopGridClick = [](int32_t nId) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnPointShopGridClick(nId);
    };
    h.pfnOnWingWorkshopGridClick = [](int32_t nId, int32_t nColumn, int32_t nRow) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnWingWorkshopGridClick(nId, nColumn, nRow);
    };
    h.pfnOnMercenaryGearGridClick = [](int32_t nId) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnMercenaryGearGridClick(nId);
    };
    h.pfnOnAuctionListGridClick = [](int32_t nId, int32_t nColumn, int32_t nRow) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnAuctionListGridClick(nId, nColumn, nRow);
    };
    h.pfnOnAuctionGridClick = [](int32_t nId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnAuctionGridClick(nId, pGrid, nColumn, nRow);
    };
    h.pfnOnEnchantGridClick = [](int32_t nId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnEnchantGridClick(nId, pGrid, nColumn, nRow);
    };
    h.pfnOnMercenaryBagGridClick = [](int32_t nId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
        KXFieldScene* p = Field();
        return p != nullptr && p->OnMercenaryBagGridClick(nId, pGrid, nColumn, nRow);
    };
    // Reads the scene's own window pointer instead of searching by control id, so a cargo window
    // not yet created counts as not shown.
    h.pfnIsCargoWindowShown = [] {
        const KXFieldScene* p = Field();
        return p != nullptr && p->m_pCargoWindow != nullptr && p->m_pCargoWindow->IsVisible() != 0;
    };
    h.pfnIsCurrentBagPageLocked = [] {
        const KXFieldScene* p = Field();
        // Without a scene, a current grid or the object manager the page counts as unlocked.
        if (p == nullptr || p->m_pCurrentBagGrid == nullptr || g_pObjectManager == nullptr) {
            return false;
        }
        // The page number is the distance of the grid's control id from the first bag grid's, so
        // the bag grids must keep consecutive ids in page order: the id kBagPageGridFirst + 2
        // means page 2.
        return IsBagPageLocked(g_pObjectManager->m_OwnCharacter.m_aInventory,
                               p->m_pCurrentBagGrid->m_nControlId - kBagPageGridFirst);
    };
    h.pfnIsPagedShop = [] {
        const KXFieldScene* p = Field();
        return p != nullptr && p->m_bPagedShop != 0;
    };
    h.pfnAskConfirm = [](const char* szText, int32_t nRequestCode, const char* szSecondLine) {
        KXFieldScene* p = Field();
        if (p != nullptr && p->m_pConfirmBox != nullptr) {
            // The question and its request code are set before the box is made visible, so it does
            // not appear with the previous question.
            p->m_pConfirmBox->Ask(szText, nRequestCode, szSecondLine);
            p->m_pConfirmBox->SetVisible(1);
        }
    };
    h.pfnRedispatchMouse = [](uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
        if (KXFieldScene* p = Field(); p != nullptr) {
            p->OnMouseEvent(uMessage, uButtons, nX, nY);
        }
    };
    // Hands out the address of the scene's field so that the caller can both read and set the
    // time. The pointer is valid only while that scene lives; fetch it anew for each use and check
    // it for null. The trade offer time below works the same way.
    h.pfnLastItemUseTime = []() -> uint32_t* {
        KXFieldScene* p = Field();
        return p != nullptr ? &p->m_nLastItemUseTime : nullptr;
    };
    h.pfnTradeOfferTime = []() -> uint32_t* {
        KXFieldScene* p = Field();
        return p != nullptr ? &p->m_nTradeOfferTime : nullptr;
    };
    h.pfnShowNotice = [](const char* szText, uint32_t uMs) {
        if (KXFieldScene* p = Field(); p != nullptr) {
            p->ShowNotice(szText, uMs);
        }
    };
    // Null can mean no field scene or simply no current grid; callers need to handle both alike.
    h.pfnGetCurrentBagGrid = []() -> SGridControl* {
        KXFieldScene* p = Field();
        return p != nullptr ? p->m_pCurrentBagGrid : nullptr;
    };
    h.pfnGetBagGrid = [](int32_t nPage) -> SGridControl* {
        KXFieldScene* p = Field();
        return p != nullptr ? PageOf(p->m_apBagGrids, nPage) : nullptr;
    };
    h.pfnGetCurrentCargoGrid = []() -> SGridControl* {
        KXFieldScene* p = Field();
        return p != nullptr ? p->m_pCurrentCargoGrid : nullptr;
    };
    h.pfnGetCargoGrid = [](int32_t nPage) -> SGridControl* {
        KXFieldScene* p = Field();
        return p != nullptr ? PageOf(p->m_apCargoGrids, nPage) : nullptr;
    };
    h.pfnGetQuickUseGrid = [](int32_t nIndex) -> SGridControl* {
        KXFieldScene* p = Field();
        // The quick-use grids have their own count, so the range is checked here and not by
        // PageOf, which is tied to the bag page count.
        return p != nullptr && nIndex >= 0 && nIndex < kFieldQuickUseGrids ? p->m_apQuickUseGrids[nIndex] : nullptr;
    };
    // Changes the code alone; the value word set by an earlier prompt stays as it was.
    h.pfnSetPendingInputCode = [](int32_t nCode) {
        if (KXFieldScene* p = Field(); p != nullptr) {
            p->m_nPendingInputCode = nCode;
        }
    };
    // The shared text entry of the split prompt: code and value word, the prompt, the field emptied and
    // focused, the panel shown.
    h.pfnPromptItemText = [](int32_t nInputCode, int32_t nValue, const char* szPrompt) {
        KXFieldScene* p = Field();
        if (p == nullptr || p->m_pControlContainer == nullptr) {
            return;
        }
        // Code and value belong together: the code tells what the entered text is for, the value
        // carries the caller's extra word. Both are stored before any control is looked up, so
        // they change even if a control is absent, and a second prompt replaces the first one's
        // pair.
        p->m_nPendingInputCode = nInputCode;
        p->m_nPendingInputValue = nValue;
        SControlContainer& rControls = *p->m_pControlContainer;
        // A control of another type under this id is treated like an absent one, and the remaining
        // steps still run.
        if (auto* pPrompt = dynamic_cast<SText*>(rControls.FindControl(kTextEntryPromptId)); pPrompt != nullptr) {
            pPrompt->SetText(szPrompt != nullptr ? szPrompt : "", 0);
        }
        if (auto* pField = dynamic_cast<SEditableText*>(rControls.FindControl(kTextEntryFieldId)); pField != nullptr) {
            rControls.SetFocus(pField);
            // Clears what was typed for an earlier prompt, which would otherwise stand as the
            // answer to this one.
            pField->SetInputText("");
        }
        // Comes last, so the panel appears with its new prompt and an empty field.
        if (SControl* pPanel = rControls.FindControl(kTextEntryPanelId); pPanel != nullptr) {
            pPanel->SetVisible(1);
        }
    };
}
