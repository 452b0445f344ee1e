// The sorting buttons: their build, the click with its guard, the server's results; the gold text's place.
#include "field/field_sort_buttons.h"

#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "render/render_services.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/cash_honor_labels.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_message_box.h"

// Lets the player have the inventory or storage sorted by the server, and lays out the amounts
// beside the currency labels. BuildSortButtons resets g_SortButtons, creates both buttons hidden
// and keeps references to what it made. A server value of 1 shows the buttons and opens
// RequestItemSort, while 0 closes it again. A click then passes the guards there and goes out as a
// 16-byte message, and a result of 2 or more comes back through OnReceiveSortItems as a notice.
// The build also saves the horizontal scale that PlaceInventoryGoldText uses later.
SortButtonsState g_SortButtons;
int32_t g_nCashPoints = 0;
int32_t g_nHonorPoints = 0;

namespace {

// Falls back to 1 when no design width is set, which also avoids dividing by zero; a 1600 wide
// render over a design width of 800 gives 2.
float RatioX() {
    return g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
}
float RatioY() {
    return g_fDesignHeight > 0.0f ? GetRenderHeight() / g_fDesignHeight : 1.0f;
}

Tracked<SFlatButton>* MakeSortButton(KXFieldScene& rScene, int32_t nId, float fX, float fY, float fW, float fH) {
    auto* p = new Tracked<SFlatButton>(fX, fY, fW, fH, GetStringById(2210, "Sort"), 0);
    p->SetControlId(nId);
    p->SetEventListener(rScene.m_pControlContainer.get());
    p->SetVisible(0);
    return p;
}

Tracked<SText>* MakeValueText(KXFieldScene& rScene, int32_t nId, float fY) {
    auto* p = new Tracked<SText>(-1, " ", kCurrencyValueColour, 40.0f, fY, 31.0f, 15.0f, 0, 0, 1, 3);
    p->SetControlId(nId);
    p->SetEventListener(rScene.m_pControlContainer.get());
    p->m_bTakesMouse = 0;
    return p;
}

void SendSortRequest(int32_t nWhich) {
    uint8_t aby[kSortItemsSize] = {};
    SetMsgU16(aby, 0, kSortItemsSize);
    SetMsgType(aby, MSG_SortItems);
    SetMsgId(aby, static_cast<uint16_t>(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SetMsgU32(aby, 12, static_cast<uint32_t>(nWhich));
    SendGameMessage(aby, kSortItemsSize);
}

void ShowBoth(int32_t nVisible) {
    if (auto* p = g_SortButtons.m_pInventoryButton.Get()) {
        p->SetVisible(nVisible);
    }
    if (auto* p = g_SortButtons.m_pStorageButton.Get()) {
        p->SetVisible(nVisible);
    }
}

} // namespace

// Availability goes back to 0 too, so after a rebuild clicks send nothing until the server reports
// 1 again.
void SortButtonsState::Clear() {
    m_pInventoryButton.Reset();
    m_pStorageButton.Reset();
    m_pHonorText.Reset();
    m_pCashText.Reset();
    m_bAvailable = 0;
    m_uLastRequest = 0;
    m_fStorageScaleX = 0.0f;
}

float MeasureLabelText(const char* szText) {
    if (szText == nullptr) {
        return 0.0f;
    }
    const size_t uLength = std::strlen(szText);
    const RenderDevice* pDevice = g_pRenderDevice;
    plat::SIZE size{};
    // Order matters: the device and its DC are checked before the measuring call uses them. If any
    // test fails, the width is estimated, so "1234" counts as 24 pixels.
    if (uLength != 0 && pDevice != nullptr && pDevice->m_hLabelDC != nullptr &&
        GetTextExtent(pDevice->m_hLabelDC, szText, int(uLength), &size) != 0) {
        return float(size.cx);
    }
    return float(uLength) * 6.0f;
}

void AppendChildControl(TreeNode* pParent, SControl* pControl) {
    if (pParent == nullptr || pControl == nullptr) {
        return;
    }
    TreeNode* pLast = pParent->GetFirstChild();
    if (pLast == nullptr) {
        pParent->AddChild(pControl);
        return;
    }
    while (pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    pLast->InsertAfter(pControl);
}

void ShowSortNotice(KXFieldScene& rScene, const char* szText) {
    if (rScene.m_pMessagePanel == nullptr) {
        return;
    }
    rScene.m_pMessagePanel->ShowMessage(szText, kSortNoticeMs);
    rScene.m_pMessagePanel->Show(1, 1);
}

const char* GetSortResultText(uint32_t uCode) {
    // Codes above 7 land in the default text, as does a negative value, which the caller has
    // turned into a large unsigned one.
    switch (uCode) {
    case 2: return GetStringById(2211, "Items sorted");
    case 3: return GetStringById(2212, "Please wait a moment before sorting again");
    case 4: return GetStringById(2213, "You cannot sort during a trade");
    case 5: return GetStringById(2214, "Close your shop before sorting the storage");
    case 6: return GetStringById(2215, "The storage can only be sorted in town");
    case 7: return GetStringById(2216, "The storage is locked");
    default: return GetStringById(2217, "Sorting is not available right now");
    }
}

void KXFieldScene::BuildSortButtons() {
    // Cleared before the container test, so a build that stops early leaves no references to
    // earlier controls.
    g_SortButtons.Clear();
    if (m_pControlContainer == nullptr) {
        return;
    }
    const float rx = RatioX();
    const float ry = RatioY();
    if (SControl* pInventory = m_pControlContainer->FindControl(kSortInventoryWindowId)) {
        auto* pButton = MakeSortButton(*this, kInventorySortButtonId, 98.0f, 185.0f, 35.0f, 18.0f);
        AppendChildControl(pInventory, pButton);
        g_SortButtons.m_pInventoryButton.Set(pButton);
        struct LabelRow {
            int32_t nId;
            float fTargetY;
            float fOffset;
        };
        // Target less offset gives the design row that the label's present y is divided by: 502.5
        // - 2.5 = 500 and 513.5 - 1.5 = 512. An honour label standing at y 1000 yields a scale of
        // 2 and moves to 1005, so it must still stand where the layout put it.
        constexpr LabelRow kRows[2] = {{kHonorLabelId, 502.5f, 2.5f}, {kCashLabelId, 513.5f, 1.5f}};
        for (int k = 0; k < 2; ++k) {
            SControl* pLabel = m_pControlContainer->FindControl(kRows[k].nId);
            if (pLabel == nullptr) {
                continue;
            }
            const float fDivisor = kRows[k].fTargetY - kRows[k].fOffset;
            const float sy = fDivisor > 0.0f && pLabel->m_fY > 0.0f ? pLabel->m_fY / fDivisor : ry;
            const float sx = pLabel->m_fX > 0.0f ? pLabel->m_fX / 5.0f : rx;
            pLabel->SetPosition(9.0f * sx, kRows[k].fTargetY * sy);
            if (auto* pText = dynamic_cast<SText*>(pLabel)) {
                pText->SetTextColor(kCurrencyLabelColour);
            }
            // The id is counted up from the honour one, so the cash id must stay the next number
            // (62382, 62383).
            auto* pValue = MakeValueText(*this, kHonorValueTextId + k, kRows[k].fTargetY);
            AppendChildControl(pInventory, pValue);
            (k == 0 ? g_SortButtons.m_pHonorText : g_SortButtons.m_pCashText).Set(pValue);
        }
    }
    SControl* pGold = m_pControlContainer->FindControl(kInventoryGoldTextId);
    // The scale comes from the gold text's layout position, 62 / 31 = 2 for instance, and is saved
    // because PlaceInventoryGoldText later changes that x.
    g_SortButtons.m_fStorageScaleX = pGold != nullptr && pGold->m_fX > 0.0f ? pGold->m_fX / 31.0f : rx;
    const float sys = pGold != nullptr && pGold->m_fY > 0.0f ? pGold->m_fY / 397.0f : ry;
    if (SControl* pStorage = m_pControlContainer->FindControl(kSortStorageWindowId)) {
        auto* pButton = MakeSortButton(*this, kStorageSortButtonId, 175.0f, 33.0f, 42.0f, 17.0f);
        pButton->SetPosition(175.0f * g_SortButtons.m_fStorageScaleX, 33.0f * sys);
        AppendChildControl(pStorage, pButton);
        g_SortButtons.m_pStorageButton.Set(pButton);
    }
    RefreshCashHonorLabels();
}

void PlaceInventoryGoldText(KXFieldScene& rScene, const char* szText) {
    auto* pGold = rScene.m_pControlContainer != nullptr
                      ? dynamic_cast<SText*>(rScene.m_pControlContainer->FindControl(kInventoryGoldTextId))
                      : nullptr;
    if (pGold == nullptr) {
        return;
    }
    if (szText != nullptr) {
        pGold->SetText(szText, 0);
    }
    const float rx = RatioX();
    const float s = g_SortButtons.m_fStorageScaleX > 0.0f ? g_SortButtons.m_fStorageScaleX : rx;
    // The right edge lies at 129 and the left limit at 28, both scaled. At scale 1 a 60 pixel text
    // starts at 69, and one of 110 pixels is held at 28 instead of 19, before the final shift by
    // 2.
    float fX = 129.0f * s - MeasureLabelText(pGold->GetText());
    if (fX < 28.0f * s) {
        fX = 28.0f * s;
    }
    pGold->m_nAlignment = 3;
    pGold->SetPosition(fX - 2.0f * rx, pGold->m_fY);
}

int32_t RequestItemSort(KXFieldScene& rScene, int32_t nControlId) {
    if (nControlId != kInventorySortButtonId && nControlId != kStorageSortButtonId) {
        return 0;
    }
    if (g_SortButtons.m_bAvailable == 0) {
        return 1;
    }
    // Refusals return before the time stamp is written, so they do not start the waiting period.
    if (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr) {
        ShowSortNotice(rScene, GetStringById(2220, "Put down the item you are holding first"));
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    // Unsigned subtraction keeps the guard right when the clock wraps: from 0xFFFFFF00 to 0x200 is
    // 768 ms, still under 1000.
    if (g_SortButtons.m_uLastRequest != 0 && uNow - g_SortButtons.m_uLastRequest < kSortGuardMs) {
        return 1;
    }
    // 0 means "none", so a request at game time 0 is kept as 1.
    g_SortButtons.m_uLastRequest = uNow != 0 ? uNow : 1;
    SendSortRequest(nControlId == kInventorySortButtonId ? 0 : 1);
    return 1;
}

int32_t KXFieldScene::OnReceiveSortItems(int32_t nValue) {
    const uint32_t uCode = static_cast<uint32_t>(nValue);
    if (uCode == 0 || uCode == 1) {
        g_SortButtons.m_bAvailable = static_cast<uint8_t>(uCode);
        ShowBoth(static_cast<int32_t>(uCode));
        return 1;
    }
    // Any result ends the waiting period, so the next click is sent without the 1000 ms delay.
    g_SortButtons.m_uLastRequest = 0;
    ShowSortNotice(*this, GetSortResultText(uCode));
    return 1;
}
