// The auction house's spine: the ten windows built once, the normal and system-mailbox openings, closing,
// the per-frame delayed requests, the shared text-entry prompt and the chat notice that leads here.
#include "trade/auction_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/kx_human_chat_msgs.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/item_slot.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "trade/auction_amounts.h"
#include "trade/auction_price_history.h"
#include "trade/auction_request.h"
#include "trade/auction_sell.h"
#include "trade/auction_window_state.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

AuctionWindowControls g_AuctionWindowControls;

// Defined with the main window's drawing.
void BuildAuctionMainControls(KXFieldScene& rScene, AuctionWindow* pMain, AuctionWindow* pClassList);
void BuildAuctionContentsControls(KXFieldScene& rScene, AuctionWindow* pContents);

namespace {

constexpr int32_t kTextEntryPromptId = 65888;
constexpr int32_t kTextEntryEditId = 65889;
constexpr int32_t kTextEntryRaisedId = 574;
constexpr int32_t kChatSideId = 90113;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kHudFirstId = 65672;
constexpr float kAuctionTitleHeight = 30.0f;
// Chat records: the text at 28 (128 bytes), the kind at 284.
constexpr size_t kChatRecordText = 28;
constexpr size_t kChatRecordKind = 284;

bool IsAuctionInputCode(int32_t nCode) {
    return (nCode >= 7000 && nCode <= 7003) || (nCode >= 7010 && nCode <= 7015);
}

void Hide(const NodeRef<AuctionWindow>& rWindow) {
    if (AuctionWindow* p = rWindow.Get()) {
        p->SetVisible(0);
    }
}

SGridControlItem* GetAuctionBagItem(KXFieldScene& rScene, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= kFieldBagPages * 30) {
        return nullptr;
    }
    SGridControl* pGrid = rScene.m_apBagGrids[GetBagSlotPage(nSlot)];
    return pGrid != nullptr ? pGrid->PickItemAt(GetBagSlotColumn(nSlot), GetBagSlotRow(nSlot)) : nullptr;
}

} // namespace

AuctionWindow::AuctionWindow(float fWidth, float fHeight)
    : SFlatWindow(0, 0, fWidth, fHeight, kAuctionTitleHeight, kAuctionWindowColour) {}
AuctionWindow::~AuctionWindow() = default;

void AuctionWindowControls::Reset() {
    for (NodeRef<AuctionWindow>* p :
         {&main, &sell, &contents, &classList, &post, &itemPick, &sellToRequest, &priceHistory, &offer, &offers}) {
        p->Reset();
    }
    static_cast<AuctionWindowControlsFields&>(*this) = AuctionWindowControlsFields{};
}

bool IsAuctionWindowShown(const NodeRef<AuctionWindow>& rWindow) {
    return rWindow.Get() != nullptr && rWindow->IsVisible() != 0;
}

void MoveNodeAfter(TreeNode* pControl, TreeNode* pAnchor) {
    if (pControl == nullptr || pAnchor == nullptr || pControl == pAnchor || pAnchor->GetParent() == nullptr) {
        return;
    }
    if (pControl->GetParent() != nullptr) {
        pControl->Unlink();
    }
    pAnchor->InsertAfter(pControl);
}

SFlatButton* NewAuctionButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                              float fH, const char* szText) {
    auto* pButton = new SFlatButton(fX, fY, fW, fH, szText, 0);
    pButton->SetControlId(nId);
    pButton->SetEventListener(pListener);
    pParent->AddChild(pButton);
    return pButton;
}

SText* NewAuctionText(SControl* pParent, float fX, float fY, float fW, uint32_t dwColour, int32_t nAlignment) {
    auto* pText = new SText(-2, "", dwColour, fX, fY, fW, 16, 0, 0x77777777, 1, nAlignment);
    pText->m_bTakesMouse = 0;
    pParent->AddChild(pText);
    return pText;
}

SButton* NewAuctionField(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                         SText** pLabel, SPanel** pBack) {
    SText* pText = NewAuctionText(pParent, fX + 4, fY + 3, fW - 8, kAuctionPlainColour, kTextAlignLeft);
    auto* pButton = new SButton(-2, fX, fY, fW, 22, 0x00000000, 1, " ");
    pButton->SetControlId(nId);
    pButton->SetEventListener(pListener);
    pParent->AddChild(pButton);
    auto* pPanel = new SPanel(-2, fX, fY, fW, 22, 0xFF120F0C, 4);
    pPanel->m_bTakesMouse = 0;
    pParent->AddChild(pPanel);
    if (pLabel != nullptr) {
        *pLabel = pText;
    }
    if (pBack != nullptr) {
        *pBack = pPanel;
    }
    return pButton;
}

AuctionWindow* NewAuctionSubWindow(KXFieldScene& rScene, float fW, float fH, int32_t nId) {
    if (rScene.m_pControlContainer == nullptr) {
        return nullptr;
    }
    auto* pWindow = new AuctionWindow(fW, fH);
    pWindow->SetControlId(nId);
    MakePanelFixed(pWindow);
    rScene.m_pControlContainer->AddControl(pWindow);
    pWindow->SetVisible(0);
    return pWindow;
}

void SetAuctionText(SText* pText, const char* szText, uint32_t dwColour) {
    if (pText == nullptr) {
        return;
    }
    if (dwColour != 0) {
        pText->SetTextColor(dwColour);
    }
    pText->SetText(szText != nullptr ? szText : "", 0);
}

void SetAuctionButtonText(SButton* pButton, const char* szText) {
    if (pButton != nullptr) {
        pButton->SetText(szText != nullptr ? szText : "");
    }
}

void ClampAuctionWindowOnScreen(SControl* pWindow) {
    if (pWindow == nullptr) {
        return;
    }
    const float fWidth = ScaleAuctionX(kAuctionMainWidth);
    const float fHeight = ScaleAuctionY(kAuctionMainHeight);
    const float fX = std::max(0.0f, std::min(pWindow->m_fX, GetRenderWidth() - fWidth));
    const float fY = std::max(0.0f, std::min(pWindow->m_fY, GetRenderHeight() - fHeight));
    pWindow->SetPosition(fX, fY);
}

void KXFieldScene::BuildAuctionWindow() {
    ResetAuctionWindowState();
    AuctionWindowControls& c = g_AuctionWindowControls;
    c.Reset();
    if (m_pControlContainer == nullptr) {
        return;
    }
    // The main and sell windows move with the mouse; the others stay where they are put.
    auto* pSell = new AuctionWindow(320, 272);
    pSell->SetControlId(kAuctionSellWindowId);
    pSell->SetVisible(0);
    m_pControlContainer->AddControl(pSell);
    c.sell.Set(pSell);
    AuctionWindow* pContents = NewAuctionSubWindow(*this, 200, 120, kAuctionContentsId);
    c.contents.Set(pContents);
    BuildAuctionContentsControls(*this, pContents);
    auto* pMain = new AuctionWindow(kAuctionMainWidth, kAuctionMainHeight);
    pMain->SetControlId(kAuctionMainId);
    pMain->SetVisible(0);
    m_pControlContainer->AddControl(pMain);
    c.main.Set(pMain);
    AuctionWindow* pClassList = NewAuctionSubWindow(*this, 110, 158, 0);
    c.classList.Set(pClassList);
    BuildAuctionMainControls(*this, pMain, pClassList);
    c.post.Set(NewAuctionSubWindow(*this, 300, 254, kAuctionPostWindowId));
    c.itemPick.Set(NewAuctionSubWindow(*this, 230, 318, kAuctionItemPickWindowId));
    c.sellToRequest.Set(NewAuctionSubWindow(*this, 300, 236, kAuctionSellToRequestWindowId));
    c.priceHistory.Set(NewAuctionSubWindow(*this, 340, 300, kAuctionPriceHistoryWindowId));
    c.offer.Set(NewAuctionSubWindow(*this, 300, 236, kAuctionOfferWindowId));
    c.offers.Set(NewAuctionSubWindow(*this, 360, 300, kAuctionOffersWindowId));
    BuildAuctionSellControls(*this, pSell);
    BuildAuctionRequestControls(*this);
    BuildAuctionPriceHistoryControls(*this);

    AuctionWindow* apChain[] = {pMain,
                                c.sell.Get(),
                                pContents,
                                pClassList,
                                c.post.Get(),
                                c.itemPick.Get(),
                                c.sellToRequest.Get(),
                                c.priceHistory.Get(),
                                c.offer.Get(),
                                c.offers.Get()};
    if (SControl* pShop = m_pControlContainer->FindControl(kAuctionPlayerShopWindowId)) {
        c.pShopButton = NewAuctionButton(pShop, m_pControlContainer.get(), kAuctionShopButtonId, 14, 6, 90, 22,
                                         GetStringById(2540, "Auction"));
        TreeNode* pAnchor = pShop;
        for (AuctionWindow* p : apChain) {
            MoveNodeAfter(p, pAnchor);
            pAnchor = p;
        }
        c.pLastWindow = c.offers.Get();
    }
    // Hit tests meet the later windows first.
    for (int i = int(std::size(apChain)) - 1; i >= 0; --i) {
        RegisterTopWindow(apChain[i]);
    }
}

void KXFieldScene::OpenAuctionWindowNormal() {
    AuctionWindowState& st = g_AuctionWindowState;
    AuctionWindow* pMain = g_AuctionWindowControls.main.Get();
    if (pMain == nullptr) {
        return;
    }
    if (st.m_bMailboxMode != 0) {
        st.m_bMailboxMode = 0;
        st.m_nListKind = kAuctionBrowse;
    }
    SControl* pShop = windowfamily::Find(*this, kAuctionPlayerShopWindowId);
    if (pShop != nullptr) {
        pMain->SetPosition(pShop->m_fX, pShop->m_fY);
    }
    ClampAuctionWindowOnScreen(pMain);
    if (pShop != nullptr && pShop->IsVisible() != 0) {
        ShowPlayerShop(0, 0);
    }
    SetAuctionHudVisible(0);
    st.m_bNormalMode = 1;
    st.m_bLastListValid = 0;
    pMain->SetVisible(1);
    if (!windowfamily::IsShown(*this, kInventoryWindowId)) {
        ToggleInventory();
        st.m_bOpenedInventory = 1;
    }
    ShowAuctionPage();
    SendAuctionRequest(st.m_nListKind);
}

void KXFieldScene::OpenAuctionWindow() {
    AuctionWindowState& st = g_AuctionWindowState;
    AuctionWindow* pMain = g_AuctionWindowControls.main.Get();
    if (pMain == nullptr) {
        return;
    }
    CloseAuctionWindow();
    if (windowfamily::IsShown(*this, kAuctionPlayerShopWindowId)) {
        ShowPlayerShop(0, 0);
    }
    st.m_bMailboxMode = 1;
    st.m_nListKind = kAuctionCollectionBox;
    st.m_nPage = 0;
    st.m_bLastListValid = 0;
    pMain->SetPosition(GetRenderWidth() * 0.5f - 280.0f, GetRenderHeight() * 0.12f);
    SetAuctionHudVisible(0);
    pMain->SetVisible(1);
    if (!windowfamily::IsShown(*this, kInventoryWindowId)) {
        ToggleInventory();
        st.m_bOpenedInventory = 1;
    }
    ShowAuctionPage();
    SendAuctionRequest(kAuctionCollectionBox);
}

void KXFieldScene::CloseAuctionWindow() {
    AuctionWindowState& st = g_AuctionWindowState;
    AuctionWindowControls& c = g_AuctionWindowControls;
    AuctionWindow* pMain = c.main.Get();
    const bool bWasVisible = pMain != nullptr && pMain->IsVisible() != 0;
    if (pMain != nullptr) {
        pMain->SetVisible(0);
    }
    if (st.m_bMailboxMode != 0) {
        st.m_bMailboxMode = 0;
        st.m_nListKind = kAuctionBrowse;
    }
    for (const NodeRef<AuctionWindow>* p : {&c.sell, &c.contents, &c.classList, &c.post, &c.itemPick, &c.sellToRequest,
                                            &c.priceHistory, &c.offer, &c.offers}) {
        Hide(*p);
    }
    st.m_nPickCount = 0;
    RefreshAuctionBagTints(1);
    if (IsAuctionInputCode(m_nPendingInputCode) && windowfamily::IsShown(*this, windowfamily::kTextEntryPanelId)) {
        windowfamily::SetShown(*this, windowfamily::kTextEntryPanelId, 0);
        if (m_pControlContainer != nullptr) {
            m_pControlContainer->SetFocus(nullptr);
        }
    }
    if (bWasVisible) {
        SetAuctionHudVisible(1);
    }
    if (st.m_bOpenedInventory != 0) {
        st.m_bOpenedInventory = 0;
        if (bWasVisible && windowfamily::IsShown(*this, kInventoryWindowId)) {
            ToggleInventory();
        }
    }
}

int32_t KXFieldScene::ToggleAuctionFromShopKey() {
    AuctionWindow* pMain = g_AuctionWindowControls.main.Get();
    if (pMain == nullptr) {
        return 0;
    }
    if (pMain->IsVisible() != 0) {
        CloseAuctionWindow();
        return 1;
    }
    if (g_AuctionWindowState.m_bNormalMode == 0 || windowfamily::IsShown(*this, kAuctionPlayerShopWindowId)) {
        return 0;
    }
    OpenAuctionWindowNormal();
    return 1;
}

void KXFieldScene::SetAuctionHudVisible(int32_t nValue) {
    if (windowfamily::Find(*this, kHudFirstId) == nullptr) {
        return;
    }
    constexpr int32_t kHudIds[] = {65667, 65672, 65673, 65674, 65675,  65676,  65677, 65678,
                                   65679, 65680, 65943, 65944, 131072, 131073, 131074};
    for (int32_t nId : kHudIds) {
        if (SControl* p = windowfamily::Find(*this, nId)) {
            p->m_bVisible = nValue;
        }
    }
}

void KXFieldScene::AskAuctionText(int32_t nInputCode, const char* szPrompt, int32_t nLimit, const char* szInitial) {
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pPrompt = dynamic_cast<SText*>(m_pControlContainer->FindControl(kTextEntryPromptId));
    auto* pEdit = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kTextEntryEditId));
    SControl* pBox = m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId);
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    m_nPendingInputCode = nInputCode;
    pPrompt->SetText(szPrompt != nullptr ? szPrompt : "", 0);
    pEdit->SetInputText("");
    pEdit->SetInputText(szInitial != nullptr ? szInitial : "");
    pEdit->m_nMaxLength = nLimit;
    m_pControlContainer->SetFocus(pEdit);
    // The box must be drawn over the auction's windows and met before them by the mouse.
    const AuctionWindowControls& c = g_AuctionWindowControls;
    TreeNode* pAnchor = c.pLastWindow != nullptr  ? static_cast<TreeNode*>(c.pLastWindow)
                        : c.sell.Get() != nullptr ? static_cast<TreeNode*>(c.sell.Get())
                                                  : static_cast<TreeNode*>(c.main.Get());
    SControl* pRaised = m_pControlContainer->FindControl(kTextEntryRaisedId);
    MoveNodeAfter(pRaised, pAnchor);
    if (pRaised != nullptr && pBox->GetParent() == pRaised->GetParent()) {
        MoveNodeAfter(pBox, pRaised);
    }
    pBox->SetVisible(1);
    if (pRaised != nullptr) {
        pRaised->SetVisible(1);
    }
    if (SControl* pSide = m_pControlContainer->FindControl(kChatSideId)) {
        pSide->SetVisible(0);
    }
}

void KXFieldScene::UpdateAuctionWindow(uint32_t now) {
    AuctionWindowState& st = g_AuctionWindowState;
    const AuctionWindowControls& c = g_AuctionWindowControls;
    if (st.m_nPickCount > 0 && IsAuctionWindowShown(c.sell)) {
        RefreshAuctionBagTints(0);
    }
    // Unsigned differences: a due time just across the clock's wrap still comes.
    if (st.m_nHistoryPendingItem > 0 && int32_t(now - st.m_dwHistoryDue) >= 0 && st.m_nDelayedKind == 0) {
        const int32_t nItem = st.m_nHistoryPendingItem;
        st.m_nHistoryPendingItem = 0;
        SendAuctionBoardRequest(kAuctionPriceHistory, nItem, 0, 0, 0, 0, nullptr);
        return;
    }
    if (st.m_dwOffersRefreshDue != 0 && int32_t(now - st.m_dwOffersRefreshDue) >= 0 && st.m_nDelayedKind == 0) {
        st.m_dwOffersRefreshDue = 0;
        if ((IsAuctionWindowShown(c.offers) || st.m_bOffersRefreshForced != 0) && st.m_LastOffers.m_nRequestId > 0) {
            SendAuctionBoardRequest(kAuctionGearOffers, st.m_LastOffers.m_nRequestId, 0, 0, 0, 0, nullptr);
        }
        st.m_bOffersRefreshForced = 0;
        return;
    }
    if (st.m_nDelayedKind != 0 && int32_t(now - st.m_dwDelayedDue) >= 0) {
        const int32_t nKind = st.m_nDelayedKind;
        st.m_nDelayedKind = 0;
        if (IsAuctionWindowShown(c.main)) {
            SendAuctionRequest(nKind);
        }
    }
}

void KXFieldScene::RefreshAuctionBagTints(int32_t bClearOnly) {
    AuctionWindowState& st = g_AuctionWindowState;
    for (int32_t& nEntry : st.m_anTintSlots) {
        if (nEntry > 0) {
            if (SGridControlItem* pItem = GetAuctionBagItem(*this, nEntry - 1)) {
                pItem->m_Sprite.m_dwColor = 0xFFFFFFFF;
            }
        }
        nEntry = 0;
    }
    if (bClearOnly != 0 || !IsAuctionWindowShown(g_AuctionWindowControls.sell)) {
        return;
    }
    const int32_t nCount = std::clamp(st.m_nPickCount, 0, kAuctionMostListingItems);
    for (int32_t i = 0; i < nCount; ++i) {
        if (SGridControlItem* pItem = GetAuctionBagItem(*this, st.m_anPickSlots[i])) {
            pItem->m_Sprite.m_dwColor = 0xFF606060;
            st.m_anTintSlots[i] = st.m_anPickSlots[i] + 1;
        }
    }
}

void KXFieldScene::NoteAuctionNotice(const uint8_t* pChatRecord) {
    if (pChatRecord == nullptr) {
        return;
    }
    int16_t nKind = 0;
    std::memcpy(&nKind, pChatRecord + kChatRecordKind, sizeof(nKind));
    if (nKind != kChatKindAuctionNotice) {
        return;
    }
    AuctionWindowControls& c = g_AuctionWindowControls;
    const char* szText = reinterpret_cast<const char*>(pChatRecord + kChatRecordText);
    const size_t uLength = strnlen(szText, sizeof(c.szNoticeText) - 1);
    std::memcpy(c.szNoticeText, szText, uLength);
    c.szNoticeText[uLength] = '\0';
    c.bNoticePending = 1;
}

bool KXFieldScene::IsAuctionNoticePending() const {
    return g_AuctionWindowControls.bNoticePending != 0;
}

bool KXFieldScene::OpenAuctionFromNotice() {
    if (g_AuctionWindowControls.bNoticePending == 0 || !g_AuctionWindowControls.main) {
        return false;
    }
    OpenAuctionWindow();
    return true;
}

void KXFieldScene::DropAuctionNotice() {
    AuctionWindowControls& c = g_AuctionWindowControls;
    if (c.bNoticePending == 0) {
        return;
    }
    c.bNoticePending = 0;
    auto* pList = dynamic_cast<SListBox*>(windowfamily::Find(*this, kNoticeListId));
    if (pList == nullptr || pList->GetItemCount() == 0) {
        return;
    }
    SListBoxItem* pNewest = pList->GetItem(pList->GetItemCount() - 1);
    const char* szNewest = pNewest != nullptr ? pNewest->GetText() : nullptr;
    if (szNewest != nullptr && std::strcmp(szNewest, c.szNoticeText) == 0) {
        windowfamily::SetShown(*this, kAuctionNoticeButtonId, 0);
    }
}
