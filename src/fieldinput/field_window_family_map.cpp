// The map window's three states (hidden, small corner map, large centred map), the trade window with what
// its closing gives back, and the teleport list window.
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_minimap.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"
#include "world/kx_ground.h"

using namespace windowfamily;

namespace {

constexpr int32_t kMapCornerLabelId = 12841;
constexpr int32_t kMapServerTextId = 6136;
constexpr int32_t kMapLargeButtonId = 5715;
constexpr int32_t kMapSmallButtonId = 5714;
constexpr int32_t kMapHudButtonId = 296;
constexpr float kSmallMapScale = 0.6f;
constexpr float kLargeMapScale = 1.5f;

constexpr int32_t kTradeOwnGoldTextId = 619;
constexpr int32_t kTradeAcceptButtonId = 65790;
constexpr int32_t kTradeRefuseButtonId = 65791;
constexpr int32_t kTradePartnerOfferFirst = 8448; // .. 8462
constexpr uint16_t MSG_ObjectRequest900 = 900;
constexpr uint32_t kOfferedMark = 0xffff0000;
constexpr uint32_t kFreeMark = 0xffffffff;
constexpr int kBagRows = 6;
constexpr int kBagColumns = 5;

constexpr int32_t kTeleportTitleId = 12549;
constexpr int32_t kTeleportCaptionFirst = 12550; // .. 12552
constexpr int32_t kTeleportCaptionTextFirst = 382;
constexpr int32_t kTeleportTitleText = 310;
constexpr int32_t kTeleportTitlePages = 6;
constexpr int32_t kTeleportPageEntries = 10;

float S(float f) {
    return ScaleToScreenWidth(f);
}

void Place(KXFieldScene& rScene, int32_t nId, float fX, float fY) {
    if (SControl* p = Find(rScene, nId)) {
        p->SetPosition(fX, fY);
    }
}

// The first steps of both shown states.
void HideMapButtons(KXFieldScene& rScene) {
    SetShown(rScene, kMapCornerLabelId, 0);
    SetShown(rScene, kMapServerTextId, 0);
    SetShown(rScene, kMapLargeButtonId, 1);
    SetShown(rScene, kMapSmallButtonId, 0);
}

void ResetTradeBuffer() {
    if (g_pObjectManager != nullptr) {
        ResetTradeState(g_pObjectManager->m_TradeStateMsg);
    }
}

uint8_t* TradeBytes() {
    return reinterpret_cast<uint8_t*>(&g_pObjectManager->m_TradeStateMsg);
}

void DropOfferItem(SGridControl* pGrid) {
    if (pGrid == nullptr) {
        return;
    }
    SGridControlItem* pItem = pGrid->TakeItemAt(0, 0);
    if (pItem == nullptr) {
        return;
    }
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->EndDrag();
    }
    delete pItem;
}

} // namespace

void KXFieldScene::ToggleWorldMap() {
    SControl* pMap = Find(*this, kMapWindowId);
    if (pMap == nullptr) {
        return;
    }
    g_nTooltipItemCode = -1;
    // The map pins are hidden here once the scene builds them.
    const float fWidth = GetRenderWidth();
    const float fHeight = GetRenderHeight();
    if (pMap->IsVisible() != 0 && g_fMinimapScale < 1.0f) {
        HideMapButtons(*this);
        g_fMinimapScale = kLargeMapScale;
        const float s = S(400.0f);
        pMap->SetSize(s, s);
        pMap->SetPosition(fWidth / 2.0f - s / 2.0f, fHeight / 2.0f - s / 2.0f - 15.0f);
        Place(*this, kFieldCompassId, s / 2.0f, s / 2.0f);
        Place(*this, kFieldCoordTextId, 10.0f, 0.0f);
        Place(*this, kMapSmallButtonId, s - 134.0f, s + 5.0f);
        Place(*this, kMapLargeButtonId, s - 40.0f, 0.0f);
        Place(*this, kMapServerTextId, s - 274.0f, s);
        SetButtonSelected(*this, kMapSmallButtonId, 1);
        SetButtonSelected(*this, kMapLargeButtonId, 0);
    } else if (pMap->IsVisible() != 0) {
        HideMapButtons(*this);
        pMap->SetPosition(fWidth - pMap->m_fWidth, 0.0f);
        pMap->SetVisible(0);
    } else {
        g_fMinimapScale = kSmallMapScale;
        SetShown(*this, kMapCornerLabelId, 1);
        SetShown(*this, kMapLargeButtonId, 0);
        SetShown(*this, kMapSmallButtonId, 1);
        Place(*this, kMapSmallButtonId, S(118.0f), -S(18.0f));
        pMap->SetSize(S(137.0f), S(137.0f));
        pMap->SetPosition(fWidth - pMap->m_fWidth - 2.0f, 33.0f);
        SetShown(*this, kMapServerTextId, 1);
        Place(*this, kMapServerTextId, 0.0f, S(130.0f));
        pMap->SetVisible(1);
        Place(*this, kFieldCompassId, S(68.0f), S(68.0f));
        Place(*this, kFieldCoordTextId, S(13.0f), S(120.0f));
        Place(*this, kMapLargeButtonId, S(119.0f), S(142.0f));
        SetButtonSelected(*this, kMapLargeButtonId, 1);
    }
    const int32_t nShown = pMap->IsVisible() != 0 ? 1 : 0;
    if (nShown != 0 && m_pCurrentGround != nullptr) {
        m_pCurrentGround->RestoreDeviceObjects();
    }
    SetButtonSelected(*this, kMapHudButtonId, nShown);
    SetShown(*this, kFieldCoordTextId, nShown);
    PlayWindowSound();
}

void KXFieldScene::ShowTradeWindow(int32_t nShow) {
    auto* pOwnGold = dynamic_cast<SText*>(Find(*this, kTradeOwnGoldTextId));
    auto* pPartnerGold = dynamic_cast<SText*>(Find(*this, kTradePartnerGoldId));
    if (Find(*this, kTradeAcceptButtonId) == nullptr || Find(*this, kTradeRefuseButtonId) == nullptr ||
        pOwnGold == nullptr || pPartnerGold == nullptr) {
        return;
    }
    g_nTooltipItemCode = -1;
    pOwnGold->m_byNumberMode = kNumberModeGrouped;
    pPartnerGold->m_byNumberMode = kNumberModeGrouped;
    const bool bWasOpen = nShow == 0 && IsShown(*this, windowfamily::kTradeWindowId);
    if (nShow != 0) {
        GiveBackCarried();
        SetShown(*this, kFieldObjectPanelId, 0);
        SetShown(*this, kSystemMenuPanelId, 0);
        SetShown(*this, kCharacterWindowId, 0);
        SetShown(*this, kCargoWindowId, 0);
        SetShown(*this, windowfamily::kTradeWindowId, 1);
        SetShown(*this, kInventoryWindowId, 1);
        SetShown(*this, kSkillWindowId, 0);
        SetShown(*this, kSkillSellerPanelId, 0);
        SetShown(*this, kNpcShopWindowId, 0);
        SetShown(*this, kHellStoreWindowId, 0);
        SetButtonSelected(*this, kTradeRefuseButtonId, 0);
        SetButtonSelected(*this, kTradeAcceptButtonId, 0);
        if (IsShown(*this, kSkillWindowId)) {
            SetShown(*this, kSkillWindowId, 0);
        }
    } else {
        for (SGridControl* pBag : m_apBagGrids) {
            if (pBag == nullptr) {
                continue;
            }
            for (int r = 0; r < kBagRows; ++r) {
                for (int c = 0; c < kBagColumns; ++c) {
                    SGridControlItem* pItem = pBag->PickItemAt(c, r);
                    if (pItem != nullptr && pItem->m_Sprite.m_dwColor == kOfferedMark) {
                        pItem->m_Sprite.m_dwColor = kFreeMark;
                    }
                }
            }
        }
        pOwnGold->SetText("         0", 0);
        pPartnerGold->SetText("         0", 0);
        SetShown(*this, windowfamily::kTradeWindowId, 0);
        SetShown(*this, kInventoryWindowId, 0);
        SetShown(*this, kTextEntryPanelId, 0);
    }
    PlayWindowSound();
    if (g_pObjectManager == nullptr) {
        return;
    }
    if (nShow == 0 && GetMsgU16(TradeBytes(), kTradePartnerOffset) != 0) {
        SetMsgU16(TradeBytes(), kTradePartnerOffset, 0);
        TradeBytes()[kTradeConfirmedOffset] = 0;
        m_dwTradeEndTime = GetGameTimeNow();
        if (bWasOpen) {
            MsgHeader msg{};
            msg.m_wSize = sizeof(msg);
            msg.m_wType = MSG_ObjectRequest900;
            msg.m_wId = uint16_t(g_pObjectManager->m_nOwnClientId);
            SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
        }
    }
    if (nShow == 0) {
        ResetTradeBuffer();
    }
    if (nShow != 0) {
        SetBagGridKinds(*this, kGridKindTrade);
        SetEquipmentGridKind(0);
        TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
        rTrade.m_header.m_wType = MSG_TradeState;
        rTrade.m_header.m_wId = uint16_t(m_pMyHuman != nullptr ? m_pMyHuman->m_nValue : 0);
        return;
    }
    SetBagGridKinds(*this, kGridKindNormal);
    SetEquipmentGridKind(1);
    ResetTradeBuffer();
    for (int32_t i = 0; i < kTradeOfferItems; ++i) {
        DropOfferItem(dynamic_cast<SGridControl*>(Find(*this, kTradeOfferGridFirst + i)));
        DropOfferItem(dynamic_cast<SGridControl*>(Find(*this, kTradePartnerOfferFirst + i)));
    }
    SetButtonSelected(*this, kTradePartnerTickId, 0);
    SetButtonSelected(*this, kTradeOwnTickId, 0);
    m_dwTradeEndTime = GetGameTimeNow();
    if (IsShown(*this, kInventoryWindowId)) {
        ToggleInventory();
    }
}

void KXFieldScene::ShowTeleportListWindow(int32_t nShow, int32_t nPage) {
    SControl* pWindow = Find(*this, kTeleportListWindowId);
    if (pWindow == nullptr) {
        return;
    }
    ClearTeleportListValue();
    if (m_bQuestSubjectListShown != 0) {
        LoadQuestSubjects(0);
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (auto* pText = dynamic_cast<SText*>(Find(*this, kTeleportCaptionFirst + i))) {
            pText->SetText(GetStringById(kTeleportCaptionTextFirst + i, ""), 0);
        }
    }
    pWindow->SetVisible(nShow != 0 ? 1 : 0);
    if (nShow == 0) {
        std::memset(m_aTeleportSelection, 0, sizeof(m_aTeleportSelection));
        return;
    }
    const int32_t nFirst = nPage * kTeleportPageEntries;
    LoadPortalPositions(nFirst, nFirst + kTeleportPageEntries - 1);
    if (IsShown(*this, kSkillWindowId)) {
        ShowSkillWindow(0);
    }
    if (IsShown(*this, kCharacterWindowId)) {
        ToggleCharacterWindow();
    }
    if (IsShown(*this, kCargoWindowId)) {
        ShowCargoWindow(0);
    }
    if (IsShown(*this, kNpcShopWindowId)) {
        ShowCargoWindow(0);
    }
    if (IsShown(*this, kInventoryWindowId)) {
        ToggleInventory();
    }
    if (IsShown(*this, kNpcShopWindowId)) {
        ShowNpcShopWindow(0);
    }
    if (SControl* pSkill = Find(*this, kSkillWindowId)) {
        pSkill->m_bVisible = 0;
    }
    LoadPortalPositions(nFirst, nFirst + kTeleportPageEntries - 1);
    if (auto* pTitle = dynamic_cast<SText*>(Find(*this, kTeleportTitleId))) {
        const int32_t nText = nPage >= 0 && nPage < kTeleportTitlePages ? kTeleportTitleText + nPage : kTeleportTitleText;
        pTitle->SetText(GetStringById(nText, ""), 0);
        pTitle->SetTextColor(0xffffffff);
    }
}
