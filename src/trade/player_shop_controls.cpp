// The player shop's controls: the five tabs, opening and closing the own shop, hiding the own listings,
// the search box, the page buttons and the price box's sale types, OK and Cancel.
#include "trade/player_shop_controls.h"

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

namespace {

// Turns the control ids of the player shop into server requests, chat commands and changes of the
// shop's shared state. OnPlayerShopControl is the entry and hands the longer cases to the helpers
// above it. A tab stores its sale type in a global that the page buttons send later, and the price
// box's sale types write to the same global. Closing the own shop and hiding the own listings go
// out as chat commands, and the flags that record those states are not changed here.
constexpr int32_t kTabFirstId = 6000060; // Donate, Gold, gold bars, all listings, own listings
constexpr int32_t kTabAllId = 6000063;
constexpr int32_t kTabOwnId = 6000064;
constexpr int32_t kTitleId = 6810069;
constexpr int32_t kOpenShopId = 6002211;
constexpr int32_t kCloseId = 6000163;
constexpr int32_t kPrevPageId = 6010060;
constexpr int32_t kNextPageId = 6010061;
constexpr int32_t kListingsToggleId = 665811;
constexpr int32_t kSearchButtonId = 6002212;
constexpr int32_t kSearchBoxId = 6002213;
constexpr int32_t kSaleTypeFirstId = 565811; // .. 565813
// Subtracted from a sale type button's id to give the sale type, 1 to 3.
constexpr int32_t kSaleTypeBase = 565810;
constexpr int32_t kPriceOkId = 565886;
constexpr int32_t kPriceCancelId = 565887;
constexpr int32_t kHudShopButtonId = 65794;
constexpr int32_t kKindBrowsing = 29;
constexpr int32_t kChosenPicture = 246;
constexpr int32_t kUnchosenPicture = 280;
constexpr uint32_t kTimedNoticeMs = 10000;

// What choosing a tab sets. With bFirstPage the server page goes back to 1; without it the current
// page number is kept.
struct Tab {
    int32_t nText;
    const char* szTitle;
    int32_t nSaleType;
    bool bFirstPage;
};
// Indexed by control id minus kTabFirstId, so the order must follow the ids: 6000062 gives index
// 2, the gold bars with sale type 3.
const Tab kTabs[5] = {
    {1855, "Negociados por Donate", 1, true},
    {1856, "Negociados por Gold", 2, true},
    {1857, "Negociados por Barras(1b)", 3, false},
    {1858, "Itens em negociacao", 0, true},
    {1859, "Clique sobre o item para retira-lo do leilao", 0, true},
};

// The id is cut to 16 bits for the chat command; without an object manager it is 0.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

bool InSafeZone(KXFieldScene& r) {
    return r.m_pMyHuman != nullptr && r.m_pMyHuman->IsInSafeZone() != 0;
}

void SendShopCommand(const char* szWord) {
    MsgChatCommand msg = EncodeChatCommand(OwnClientId(), szWord, nullptr, nullptr);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void ClearRows(KXFieldScene& r) {
    if (r.m_pPlayerShopPanel != nullptr) {
        for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
            r.m_pPlayerShopPanel->ClearSlot(i);
        }
    }
}

void ClearSaleGrid(KXFieldScene& r) {
    if (r.m_pPlayerShopGrid != nullptr) {
        r.m_pPlayerShopGrid->Clear();
    }
}

// nControlId must lie between kTabFirstId and kTabOwnId, because it indexes kTabs unchecked;
// OnPlayerShopControl tests the range first.
void SelectTab(KXFieldScene& r, int32_t nControlId) {
    const Tab& rTab = kTabs[nControlId - kTabFirstId];
    if (auto* pTitle = dynamic_cast<SText*>(playershop::FindControl(r, kTitleId))) {
        pTitle->SetText(GetStringById(rTab.nText, rTab.szTitle), 0);
    }
    // The old tab's listings go at once, before the requests below are sent, so they do not stand
    // under the new title.
    ClearRows(r);
    ClearSaleGrid(r);
    if (r.m_pPlayerShopGrid != nullptr) {
        // Takes the grid out of the visiting kind that a page from a single other seller may have
        // left.
        r.m_pPlayerShopGrid->m_nGridKind = kKindBrowsing;
    }
    g_nPlayerShopSaleType = rTab.nSaleType;
    if (rTab.bFirstPage) {
        g_nPlayerShopPage = 1;
    }
    // The own listings are asked for with -1 in both calls instead of the tab's sale type, and
    // count as a single page.
    if (nControlId == kTabOwnId) {
        g_nPlayerShopPageCount = 1;
        r.OpenPlayerShop(-1);
        r.SendPlayerShopPrice(-1);
        return;
    }
    r.OpenPlayerShop(0);
    r.SendPlayerShopPrice(rTab.nSaleType);
}

// Both opening and closing need the safe zone; elsewhere the player only gets a notice.
// g_bPlayerShopOpen decides which of the two happens.
void ToggleOwnShop(KXFieldScene& r) {
    if (!InSafeZone(r)) {
        r.ShowNotice(GetStringById(1860, "Somente nas cidades."), kTimedNoticeMs);
        return;
    }
    ClearSaleGrid(r);
    if (g_bPlayerShopOpen != 0) {
        // The server's 14706 reports the shop closed.
        SendShopCommand("closeshop");
        ClearRows(r);
        return;
    }
    r.OpenPlayerShop(-1);
    // Its OK sends the kept table as 919 with the typed shop name in every entry.
    r.PromptPlayerShopText();
}

// Outside the safe zone this does nothing and shows no notice. The refresh draws the label from
// g_bPlayerShopShowMyListings as it stands, since sending the command does not change it.
void ToggleOwnListings(KXFieldScene& r) {
    if (!InSafeZone(r)) {
        return;
    }
    ClearSaleGrid(r);
    SendShopCommand("hideshop");
    r.RefreshPlayerShopPanel();
}

void ChooseSaleType(KXFieldScene& r, int32_t nControlId) {
    static constexpr int32_t kTexts[3] = {1861, 1862, 1863};
    static constexpr const char* kDefaults[3] = {
        "Item agora disponivel para compra com donate (cash)!",
        "Item agora disponivel para compra com ouro!",
        "Item agora disponivel para compra com barras de ouro!",
    };
    // Button 565812 gives sale type 2, so text 1862 is shown, and that button gets picture 246
    // while the other two get 280.
    const int32_t nSaleType = nControlId - kSaleTypeBase;
    g_nPlayerShopSaleType = nSaleType;
    for (int32_t nId = kSaleTypeFirstId; nId < kSaleTypeFirstId + 3; ++nId) {
        if (auto* pButton = dynamic_cast<SPanel*>(playershop::FindControl(r, nId))) {
            pButton->SetPicture(nId == nControlId ? kChosenPicture : kUnchosenPicture);
        }
    }
    const char* szText = GetStringById(kTexts[nSaleType - 1], kDefaults[nSaleType - 1]);
    if (szText != nullptr && szText[0] != '\0') {
        r.ShowNotice(szText, kTimedNoticeMs);
    }
    const int32_t nEntry = g_nPlayerShopSelectedEntry;
    // The selected index may lie outside the table; then the type is kept only in the global and
    // no entry changes.
    if (nEntry >= 0 && nEntry < kPlayerShopEntryCount) {
        r.m_PlayerShopTable.m_aEntries[nEntry].m_nSaleType = nSaleType;
    }
}

} // namespace

namespace playershop {

SControl* FindControl(KXFieldScene& rScene, int32_t nControlId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nControlId) : nullptr;
}

// Only hides the box: the chosen sale type and the selected entry stay as they are.
void HidePriceBox(KXFieldScene& rScene) {
    if (rScene.m_pPlayerShopPriceBox != nullptr) {
        rScene.m_pPlayerShopPriceBox->SetVisible(0);
    }
}

} // namespace playershop

int32_t KXFieldScene::OnPlayerShopControl(int32_t nControlId) {
    // While the window exists but is hidden, only the all-listings tab gets through. A missing
    // window does not stop anything here, so the cases below check their own pointers where they
    // need them.
    if (m_pPlayerShopWindow != nullptr && m_pPlayerShopWindow->IsVisible() == 0 && nControlId != kTabAllId) {
        return 0;
    }
    if (nControlId >= kTabFirstId && nControlId <= kTabOwnId) {
        // Walks all five tabs so that the chosen one is selected and the others are not.
        for (int32_t nId = kTabFirstId; nId <= kTabOwnId; ++nId) {
            if (auto* pTab = dynamic_cast<SButton*>(playershop::FindControl(*this, nId))) {
                pTab->SetSelected(nId == nControlId ? 1 : 0);
            }
        }
        SelectTab(*this, nControlId);
        return 1;
    }
    switch (nControlId) {
    case kSearchButtonId:
        if (m_pControlContainer != nullptr) {
            m_pControlContainer->SetFocus(playershop::FindControl(*this, kSearchBoxId));
        }
        return 1;
    case kSearchBoxId:
        SendPlayerShopText(0, "");
        m_nPlayerShopActionTime = GetGameTimeNow();
        if (m_pControlContainer != nullptr) {
            // Takes the focus off again after the search button put it on the box.
            m_pControlContainer->SetFocus(nullptr);
        }
        return 1;
    case kHudShopButtonId:
        if (m_pPlayerShopWindow == nullptr) {
            return 0;
        }
        OnControlEvent(kTabAllId, 0);
        return 1;
    case kCloseId:
        // The window is closed here, yet the answer is 0, the same as for an id that is not
        // handled.
        ShowPlayerShop(0, 0);
        return 0;
    case kOpenShopId:
        ToggleOwnShop(*this);
        return 1;
    case kListingsToggleId:
        ToggleOwnListings(*this);
        return 1;
    case kSaleTypeFirstId:
    case kSaleTypeFirstId + 1:
    case kSaleTypeFirstId + 2:
        ChooseSaleType(*this, nControlId);
        return 1;
    case kNextPageId:
        PlayerShopNextPage();
        return 1;
    case kPrevPageId:
        PlayerShopPrevPage();
        return 1;
    case kPriceCancelId:
        playershop::HidePriceBox(*this);
        return 1;
    case kPriceOkId:
        playershop::ConfirmPrice(*this);
        return 1;
    default:
        return 0;
    }
}
