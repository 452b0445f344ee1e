// The field scene's main windows at the left place and beside it: character window, inventory, cargo,
// NPC shop, skill window and skill seller. Opening one closes those that share its place.
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"

namespace windowfamily {

SControl* Find(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

bool IsShown(KXFieldScene& rScene, int32_t nId) {
    SControl* p = Find(rScene, nId);
    return p != nullptr && p->IsVisible() != 0;
}

void SetShown(KXFieldScene& rScene, int32_t nId, int32_t nShow) {
    if (SControl* p = Find(rScene, nId)) {
        p->SetVisible(nShow != 0 ? 1 : 0);
    }
}

void PlaceAtDesign(SControl* pControl, float fX, float fY) {
    if (pControl == nullptr) {
        return;
    }
    const float fScaleX = GetRenderWidth() / (g_fDesignWidth > 0.0f ? g_fDesignWidth : 1024.0f);
    const float fScaleY = GetRenderHeight() / (g_fDesignHeight > 0.0f ? g_fDesignHeight : 768.0f);
    pControl->SetPosition(fX * fScaleX, fY * fScaleY);
}

void SetBagGridKinds(KXFieldScene& rScene, int32_t nKind) {
    for (SGridControl* pGrid : rScene.m_apBagGrids) {
        if (pGrid != nullptr) {
            pGrid->m_nGridKind = nKind;
        }
    }
}

void GiveBackCarried() {
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
}

void SetViewRightMargin(int32_t nMargin) {
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_nViewRightMargin = nMargin;
    }
}

void PlayWindowSound() {
    if (g_pSoundManager == nullptr) {
        return;
    }
    if (CSound* pSound = g_pSoundManager->GetSound(kWindowSound)) {
        pSound->Play(0, 0, 0, -1, 0);
    }
}

void SetButtonSelected(KXFieldScene& rScene, int32_t nId, int32_t nSelected) {
    if (auto* pButton = dynamic_cast<SButton*>(Find(rScene, nId))) {
        pButton->SetSelected(nSelected);
    }
}

} // namespace windowfamily

using namespace windowfamily;

void KXFieldScene::ShowCargoWindow(int32_t nShow) {
    g_nTooltipItemCode = -1;
    // While the field-object panel is open the request counts as a close.
    if (IsShown(*this, kFieldObjectPanelId)) {
        nShow = 0;
    }
    SControl* pCargo = Find(*this, kCargoWindowId);
    if (pCargo != nullptr) {
        const int32_t nNew = nShow != 0 ? 1 : 0;
        pCargo->SetVisible(nNew);
        // The shop window is set to the cargo window's state first, then to its opposite.
        SetShown(*this, kNpcShopWindowId, nNew);
        SetShown(*this, kNpcShopWindowId, nNew != 0 ? 0 : 1);
        SetShown(*this, kSkillWindowId, nNew != 0 ? 0 : 1);
        SetShown(*this, kInventoryWindowId, nNew);
        if (nNew != 0) {
            PlaceAtDesign(pCargo, kLeftPlaceX, kLeftPlaceY);
            PlaceAtDesign(Find(*this, kInventoryWindowId), kBesidePlaceX, kBesidePlaceY);
        }
        PlayWindowSound();
    }
}

void KXFieldScene::ToggleCharacterWindow() {
    g_nTooltipItemCode = -1;
    if (SControl* p = Find(*this, kCharacterWindowId)) {
        p->SetVisible(p->IsVisible() != 0 ? 0 : 1);
        PlayWindowSound();
    }
}

void KXFieldScene::ToggleInventory() {
    RequestPointShopCategoryPage();
    g_nTooltipItemCode = -1;
    SControl* pInventory = Find(*this, kInventoryWindowId);
    if (IsShown(*this, kFieldObjectPanelId)) {
        // Cleared without the visibility operation, so that the toggle below opens the inventory.
        if (pInventory != nullptr) {
            pInventory->m_bVisible = 0;
        }
        if (SControl* pCharacter = Find(*this, kCharacterWindowId)) {
            pCharacter->m_bVisible = 0;
        }
        ShowFieldObjectPanel(0, 0);
    }
    const int32_t nShow = pInventory != nullptr && pInventory->IsVisible() != 0 ? 0 : 1;
    if (nShow == 0) {
        ResetEightSlotCombine();
        ResetThreeSlotCombine();
        ResetItemMixWindow();
        if (IsShown(*this, kPlayerShopWindowId)) {
            // The player shop panel's SetStoreVisible (0, 0) hides this window and plays no sound.
            SetShown(*this, kPlayerShopWindowId, 0);
        }
        SetShown(*this, kItemMixWindowId, 0);
        ResetMissionWindow();
        SetShown(*this, kMissionWindowId, 0);
        ShowNpcShopWindow(0);
        SetShown(*this, kCargoWindowId, 0);
        SetShown(*this, kEightSlotCombineWindowId, 0);
        SetShown(*this, kThreeSlotCombineWindowId, 0);
        SetShown(*this, kHellStoreWindowId, 0);
        ResetGridMode();
        SetShown(*this, kTextEntryPanelId, 0);
        if (IsShown(*this, kTradeWindowId)) {
            ShowTradeWindow(0);
        }
        GiveBackCarried();
    }
    if (pInventory != nullptr) {
        pInventory->SetVisible(nShow);
    }
    PlayWindowSound();
}

void KXFieldScene::ShowNpcShopWindow(int32_t nShow) {
    g_nTooltipItemCode = -1;
    SControl* pShop = Find(*this, kNpcShopWindowId);
    if (pShop == nullptr) {
        return;
    }
    if (nShow != 0) {
        GiveBackCarried();
        SetShown(*this, kCharacterWindowId, 0);
        SetShown(*this, kCargoWindowId, 0);
        if (IsShown(*this, kTradeWindowId)) {
            ShowTradeWindow(0);
        }
        SetShown(*this, kSkillWindowId, 0);
        pShop->SetVisible(1);
        PlaceAtDesign(pShop, kLeftPlaceX, kLeftPlaceY);
        if (SControl* pInventory = Find(*this, kInventoryWindowId)) {
            pInventory->SetVisible(1);
            PlaceAtDesign(pInventory, kBesidePlaceX, kBesidePlaceY);
        }
        SetBagGridKinds(*this, kGridKindShop);
    } else {
        if (m_nFieldValue43761 != 0) {
            m_nFieldValue43761 = 0;
            SendFieldValue43761(0);
        }
        SetBagGridKinds(*this, kGridKindNormal);
        SetEquipmentGridKind(1);
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->m_bNpcShopActive = 0;
        }
        m_bShopPriceTooltips = 0;
        m_bSpecialShopOpen = 0;
        pShop->SetVisible(0);
        SetShown(*this, kInventoryWindowId, 0);
    }
    PlayWindowSound();
    RefreshStatusPanel(0);
}

void KXFieldScene::ShowSkillWindow(int32_t nShow) {
    g_nTooltipItemCode = -1;
    SControl* pSkill = Find(*this, kSkillWindowId);
    if (pSkill != nullptr) {
        if (nShow != 0) {
            pSkill->SetVisible(1);
            PlaceAtDesign(pSkill, kLeftPlaceX, kLeftPlaceY);
        } else {
            pSkill->SetVisible(0);
            SetShown(*this, kNpcShopWindowId, 0);
            SetShown(*this, kCargoWindowId, 0);
            SetShown(*this, kHellStoreWindowId, 0);
            SetShown(*this, kFieldObjectPanelId, 0);
            SetShown(*this, kSkillSellerPanelId, 0);
            SetShown(*this, kTooltipFrameId, 0);
            GiveBackCarried();
        }
        PlayWindowSound();
    }
    if (IsShown(*this, kCargoWindowId)) {
        SetShown(*this, kCargoWindowId, 0);
    }
}

void KXFieldScene::ShowSkillShopWindow() {
    g_nTooltipItemCode = -1;
    SControl* pSeller = Find(*this, kSkillSellerPanelId);
    SControl* pSkill = Find(*this, kSkillWindowId);
    if (pSeller == nullptr || pSkill == nullptr) {
        return;
    }
    if (pSeller->IsVisible() != 0) {
        pSkill->SetVisible(0);
    } else {
        SetShown(*this, kSystemMenuPanelId, 0);
        SetShown(*this, kCargoWindowId, 0);
        if (IsShown(*this, kTradeWindowId)) {
            ShowTradeWindow(0);
        }
        SetShown(*this, kInventoryWindowId, 0);
        SetShown(*this, kCharacterWindowId, 0);
        SetShown(*this, kNpcShopWindowId, 0);
        pSeller->SetVisible(1);
        pSkill->SetVisible(1);
        SetShown(*this, kHellStoreWindowId, 0);
        SetShown(*this, kFieldObjectPanelId, 0);
        PlaceAtDesign(pSkill, kLeftPlaceX, kLeftPlaceY);
    }
    PlayWindowSound();
}
