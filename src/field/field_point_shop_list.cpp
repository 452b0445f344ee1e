// The older point-shop list panel: eight category tabs, four pages of 32 item cells, and a buy dialog with a
// quantity of 1..10; its page request and buy order, and the balance and page messages from the server.
#include "field/field_point_shop_list.h"

#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/message_check.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "social/cash_honor_labels.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// Runs the point-shop list from one shared state: a tab or page button changes the category or
// page and asks the server for it, and a page message fills the 32 slots and prices. A click on a
// cell then swaps the panel for the buy dialog, where the quantity is chosen and the order is sent
// from the stored slot and price. Buy and cancel both lead back to the panel. Controls are looked
// up by id at each use, and an absent one is passed over.
PointShopListState g_PointShopList;

namespace {

SControl* Find(SControlContainer* pContainer, int32_t nId) {
    return pContainer != nullptr ? pContainer->FindControl(nId) : nullptr;
}

void SetShown(SControl* p, int32_t bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown);
    }
}

bool IsShown(SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

void ShowText(SControl* p, const char* szText) {
    // A null pointer or a control of another type makes the cast give null, so the call does
    // nothing.
    if (auto* pText = dynamic_cast<SText*>(p)) {
        pText->SetText(szText, 0);
    }
}

void ShowTextInDefaultColour(SControl* p, const char* szText) {
    if (auto* pText = dynamic_cast<SText*>(p)) {
        pText->SetText(szText, 0);
        pText->SetTextColor(kPointShopTextColour);
    }
}

void ShowQuantityAndTotal(SControlContainer* pContainer) {
    PointShopListState& s = g_PointShopList;
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%d", int(s.m_wQuantity));
    ShowTextInDefaultColour(Find(pContainer, kPointShopDialogQuantityId), szText);
    // The total comes from the stored unit price: 250 with a quantity of 3 shows $:750. The
    // largest product, 65535 times 10, fits in 32 bits.
    const int32_t nPrice = s.m_wSelectedCell < kPointShopCells ? s.m_awPrices[s.m_wSelectedCell] : 0;
    std::snprintf(szText, sizeof(szText), "$:%d", nPrice * int32_t(s.m_wQuantity));
    ShowTextInDefaultColour(Find(pContainer, kPointShopDialogTotalId), szText);
}

} // namespace

void KXFieldScene::RequestPointShopCategoryPage() {
    MsgPointShopPageRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_PointShopPageRequest;
    msg.m_header.m_wId = static_cast<uint16_t>(m_nId);
    msg.m_wCategory = g_PointShopList.m_wCategory;
    msg.m_wPage = g_PointShopList.m_wPage;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

int32_t KXFieldScene::OnPointShopListControl(int32_t nControlId) {
    PointShopListState& s = g_PointShopList;
    SControlContainer* pContainer = m_pControlContainer.get();
    if (nControlId >= kPointShopFirstTabId && nControlId < kPointShopFirstTabId + kPointShopCategories) {
        s.m_wCategory = static_cast<uint16_t>(nControlId - kPointShopFirstTabId);
        // A page index kept from another category would open the new one in the middle.
        s.m_wPage = 0;
        RequestPointShopCategoryPage();
        return 1;
    }
    switch (nControlId) {
    case kPointShopPrevPageId:
        if (s.m_wPage < 1) {
            return 1;
        }
        --s.m_wPage;
        RequestPointShopCategoryPage();
        return 1;
    case kPointShopNextPageId:
        // The page number can also come from a server message, so a value above 3 is left alone
        // here. From page 3 the step gives 4, which wraps to 0.
        if (s.m_wPage > kPointShopLastPage) {
            return 1;
        }
        ++s.m_wPage;
        if (s.m_wPage > kPointShopLastPage) {
            s.m_wPage = 0;
        }
        RequestPointShopCategoryPage();
        return 1;
    case kPointShopCloseId:
        RequestPointShopCategoryPage();
        SetShown(Find(pContainer, kPointShopPanelId), 0);
        if (pContainer != nullptr) {
            pContainer->SetFocus(nullptr);
        }
        return 1;
    case kPointShopBuyId: {
        // For the first 1000 ms after the dialog opens an order is refused, so a click that
        // follows the opening too closely does not buy.
        if (GetGameTimeNow() - s.m_dwDialogOpenTime < kPointShopDialogGuardMs) {
            return 0;
        }
        MsgPointShopBuy msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_PointShopBuy;
        msg.m_header.m_wId = static_cast<uint16_t>(m_nId);
        const int nCell = s.m_wSelectedCell < kPointShopCells ? s.m_wSelectedCell : 0;
        msg.m_wCell = s.m_wSelectedCell;
        msg.m_wPrice = s.m_awPrices[nCell];
        msg.m_Item = s.m_aSlots[nCell];
        msg.m_wQuantity = s.m_wQuantity;
        msg.m_nCategory = s.m_wCategory;
        msg.m_nPage = s.m_wPage;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        // Cancel does the closing: it hides the dialog and brings the panel back. Its own time
        // guard has been passed by now, as both measure from the same opening time.
        OnPointShopListControl(kPointShopCancelId);
        return 1;
    }
    case kPointShopCancelId: {
        auto* pBuy = dynamic_cast<SButton*>(Find(pContainer, kPointShopBuyId));
        // A pressed buy button lets cancel through within the first 1000 ms as well; the flag is
        // cleared here so that it counts once.
        const bool bPressed = pBuy != nullptr && pBuy->m_bPressed != 0;
        if (bPressed) {
            pBuy->m_bPressed = 0;
        }
        if (GetGameTimeNow() - s.m_dwDialogOpenTime < kPointShopDialogGuardMs && !bPressed) {
            return 0;
        }
        SetShown(Find(pContainer, kPointShopDialogId), 0);
        SetShown(Find(pContainer, kPointShopPanelId), 1);
        return 1;
    }
    case kPointShopMoreId:
    case kPointShopLessId:
        // The quantity stays within 1 to 10; at either end the press only redraws the texts.
        if (nControlId == kPointShopMoreId && s.m_wQuantity < kPointShopMaxQuantity) {
            ++s.m_wQuantity;
        } else if (nControlId == kPointShopLessId && s.m_wQuantity > 1) {
            --s.m_wQuantity;
        }
        ShowQuantityAndTotal(pContainer);
        return 1;
    case kPointShopMenuEntryId: {
        if (GetSettings().m_nCashShopOld != 1) {
            OpenPointShopWindow();
            return 1;
        }
        SControl* pPanel = Find(pContainer, kPointShopPanelId);
        SControl* pDialog = Find(pContainer, kPointShopDialogId);
        // The menu entry works as a toggle: with the panel or the dialog showing it closes both.
        // The dialog is hidden here since the close branch hides just the panel.
        if (IsShown(pPanel) || IsShown(pDialog)) {
            SetShown(pDialog, 0);
            return OnPointShopListControl(kPointShopCloseId);
        }
        SControl* pTextEntry = Find(pContainer, kFieldTextEntryBoxId);
        if (IsShown(pTextEntry)) {
            pTextEntry->SetVisible(0);
        }
        SetShown(pPanel, 1);
        if (pContainer != nullptr && pPanel != nullptr) {
            pContainer->SetFocus(pPanel);
        }
        // The state outlives the panel, so this asks again for the category and page last in use.
        RequestPointShopCategoryPage();
        return 1;
    }
    default:
        return 0;
    }
}

int32_t KXFieldScene::OnPointShopListCellClick(int32_t nGridKind, int32_t nControlId) {
    if (nGridKind != kPointShopCellGridKind) {
        return 0;
    }
    // Only the page's own cells index its 32 entries.
    if (nControlId < kPointShopFirstCellId || nControlId >= kPointShopFirstCellId + kPointShopCells) {
        return 0;
    }
    SControlContainer* pContainer = m_pControlContainer.get();
    SControl* pPanel = Find(pContainer, kPointShopPanelId);
    // With the panel hidden the click opens nothing; it puts the bag grids back to kind 0 and the
    // equipment grid kind to 1.
    if (!IsShown(pPanel)) {
        for (SGridControl* pGrid : m_apBagGrids) {
            if (pGrid != nullptr) {
                pGrid->m_nGridKind = 0;
            }
        }
        SetEquipmentGridKind(1);
        return 0;
    }
    PointShopListState& s = g_PointShopList;
    SetShown(Find(pContainer, kPointShopCellClickHiddenId), 0);
    SetShown(Find(pContainer, kPointShopDialogId), 1);
    pPanel->SetVisible(0);
    s.m_dwDialogOpenTime = GetGameTimeNow();
    // Grid ids and price text ids run in parallel: control 78005 is cell 4, whose price is text
    // 78105.
    s.m_wSelectedCell = static_cast<uint16_t>(nControlId - kPointShopFirstCellId);
    s.m_wQuantity = 1;
    const ItemSlot& rSlot = s.m_aSlots[s.m_wSelectedCell];
    if (auto* pGrid = dynamic_cast<SGridControl*>(Find(pContainer, kPointShopDialogGridId))) {
        pGrid->Clear();
        if (rSlot.m_nItemCode != 0) {
            pGrid->AddItem(&rSlot, 0, 0);
        }
    }
    ShowText(Find(pContainer, kPointShopDialogNameId), GetItemDef(rSlot.m_nItemCode).m_szName);
    // At quantity 1 the total equals the unit price, so the cell's price text is taken over as it
    // stands.
    if (auto* pPrice = dynamic_cast<SText*>(Find(pContainer, kPointShopFirstPriceTextId + s.m_wSelectedCell))) {
        ShowText(Find(pContainer, kPointShopDialogTotalId), pPrice->GetText());
    }
    ShowText(Find(pContainer, kPointShopDialogQuantityId), "1");
    s.m_wSelectedItemCode = static_cast<uint16_t>(rSlot.m_nItemCode);
    return 0;
}

int32_t KXFieldScene::OnReceivePointShopListMessage(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 0;
    }
    PointShopListState& s = g_PointShopList;
    SControlContainer* pContainer = m_pControlContainer.get();
    const uint16_t wType = GetMsgType(pMessage);
    char szText[32];
    if (wType == MSG_PointBalance) {
        if (!CheckMessageSize(pMessage, kPointBalanceMinSize)) {
            return 1;
        }
        // Stored before the refresh calls below, so that whatever they draw from the shared state
        // is the new balance.
        s.m_nPointBalance = static_cast<int32_t>(GetMsgU32(pMessage, 12));
        std::snprintf(szText, sizeof(szText), "%d", s.m_nPointBalance);
        ShowText(Find(pContainer, kPointShopPointTextId), szText);
        ShowText(Find(pContainer, kPointShopHudPointLabelId), szText);
        RefreshCashHonorLabels();
        RefreshPointShopWindow();
        return 1;
    }
    if (wType != MSG_ShopPage2801) {
        return 0;
    }
    // 1088 bytes reach just past the page number at 1086, the last field read here; a shorter
    // message is consumed unread.
    if (!CheckMessageSize(pMessage, kPointShopPageMinSize)) {
        return 1;
    }
    // The dialog has to close, because the slots and prices it would order from are replaced
    // below.
    SetShown(Find(pContainer, kPointShopDialogId), 0);
    s.m_wPage = GetMsgU16(pMessage, kPointShopPageNumber);
    std::snprintf(szText, sizeof(szText), "%d", int(s.m_wPage) + 1);
    SControl* pPageText = Find(pContainer, kPointShopPageTextId);
    ShowText(pPageText, szText);
    const int32_t bShowPaging = GetMsgU16(pMessage, kPointShopPageHideFlag) != 1 ? 1 : 0;
    SetShown(Find(pContainer, kPointShopPrevPageId), bShowPaging);
    SetShown(Find(pContainer, kPointShopNextPageId), bShowPaging);
    SetShown(pPageText, bShowPaging);
    for (int k = 0; k < kPointShopCells; ++k) {
        // Slots are 8 bytes each: cell 31 is copied from offset 292 and its price read from 626.
        std::memcpy(&s.m_aSlots[k], pMessage + kPointShopPageSlots + sizeof(ItemSlot) * size_t(k), sizeof(ItemSlot));
        s.m_awPrices[k] = GetMsgU16(pMessage, kPointShopPagePrices + 2 * size_t(k));
        if (auto* pGrid = dynamic_cast<SGridControl*>(Find(pContainer, kPointShopFirstCellId + k))) {
            pGrid->Clear();
            // The kind must be set here, as OnPointShopListCellClick ignores clicks from grids of
            // other kinds.
            pGrid->m_nGridKind = kPointShopCellGridKind;
            if (s.m_aSlots[k].m_nItemCode != 0) {
                pGrid->AddItem(&s.m_aSlots[k], 0, 0);
            }
        }
        std::snprintf(szText, sizeof(szText), "$:%d", int(s.m_awPrices[k]));
        ShowTextInDefaultColour(Find(pContainer, kPointShopFirstPriceTextId + k), szText);
    }
    OnReceivePointShopPage(pMessage);
    return 1;
}
