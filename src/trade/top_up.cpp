// The top-up page: the Normal Effects and Top-up buttons on the older point-shop panel, the throttled
// request for the page's address, the address opened in the browser, and the server's on/off switch.
#include "trade/top_up.h"

#include <cstring>
#include <strings.h>

#include "core/game_send.h"
#include "core/msg_header.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "platform/base/clock.h"
#include "platform/win/shell_open.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "trade/point_shop_state.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"

namespace {

bool g_bTopUpEnabled = false;
uint32_t g_uLastTopUpRequest = 0;

// The shell's result as ShellExecute gives it: above 32 when the opener started.
int OpenWithShell(const char* szAddress) {
    return plat::ShellOpen(szAddress) > 0 ? 33 : 2;
}

} // namespace

bool IsSafeTopUpAddress(const char* szText) {
    if (szText == nullptr) {
        return false;
    }
    if (strncasecmp(szText, "https://", 8) != 0 && strncasecmp(szText, "http://", 7) != 0) {
        return false;
    }
    for (const char* p = szText; *p != 0; ++p) {
        const auto by = static_cast<uint8_t>(*p);
        // Blanks, tabs and every other control byte, DEL, and the bytes that end or break out of an
        // address on a command line or in a page.
        if (by <= 0x20 || by == 0x7F || by == '"' || by == '<' || by == '>') {
            return false;
        }
    }
    return true;
}

void MoveNodeToEnd(TreeNode* pControl) {
    if (pControl == nullptr || pControl->GetParent() == nullptr) {
        return;
    }
    TreeNode* pLast = pControl;
    while (pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    if (pLast == pControl) {
        return;
    }
    pControl->Unlink();
    pLast->InsertAfter(pControl);
}

bool IsTopUpEnabled() {
    return g_bTopUpEnabled;
}

void ResetTopUpState() {
    g_bTopUpEnabled = false;
    g_uLastTopUpRequest = 0;
}

SFlatButton* FindTopUpButton(SControl* pPanel, int32_t nId) {
    if (pPanel == nullptr) {
        return nullptr;
    }
    for (TreeNode* p = pPanel->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        auto* pButton = dynamic_cast<SFlatButton*>(p);
        if (pButton != nullptr && pButton->GetControlId() == nId && !pButton->IsDead()) {
            return pButton;
        }
    }
    return nullptr;
}

void KXFieldScene::BuildTopUpButtons() {
    // The scene keeps the older point-shop panel (layout control 77965) in this pointer. The buttons are
    // found again among its children, so none outlives its panel.
    SControl* pPanel = m_pHudMenuBar;
    if (pPanel == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    auto* pEffects = new SFlatButton(18, 330, 100, 25, GetStringById(2029, "Normal Effects"), 1);
    pEffects->SetControlId(kTopUpNormalEffectsId);
    pEffects->SetEventListener(pListener);
    pPanel->AddChild(pEffects);
    MoveNodeToEnd(pEffects);

    auto* pTopUp = new SFlatButton(18, 366, 100, 28, GetStringById(2662, "Top-up"), 0);
    pTopUp->SetControlId(kTopUpButtonId);
    pTopUp->SetEventListener(pListener);
    pPanel->AddChild(pTopUp);
    MoveNodeToEnd(pTopUp);
    pTopUp->SetVisible(g_bTopUpEnabled ? 1 : 0);
}

int32_t KXFieldScene::OnTopUpControl(int32_t nId) {
    if (nId == kTopUpNormalEffectsId && FindTopUpButton(m_pHudMenuBar, nId) != nullptr) {
        g_PointShopList.m_wCategory = 8;
        g_PointShopList.m_wPage = 0;
        RequestPointShopCategoryPage();
        return 1;
    }
    if (nId == kTopUpButtonId && FindTopUpButton(m_pHudMenuBar, nId) != nullptr) {
        const uint32_t uNow = plat::GetTickCount();
        // 0 stands for "none sent yet"; the unsigned difference holds across the tick count's wrap.
        if (g_uLastTopUpRequest != 0 && uNow - g_uLastTopUpRequest < kTopUpRequestGapMs) {
            return 1;
        }
        g_uLastTopUpRequest = uNow;
        MsgHeader msg{};
        msg.m_wSize = sizeof(msg);
        msg.m_wType = MSG_TopUpRequest;
        msg.m_wId = static_cast<uint16_t>(m_nValue);
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        return 1;
    }
    return 0;
}

int32_t KXFieldScene::OnReceiveTopUpPage(const uint8_t* pMessage) {
    if (pMessage == nullptr || GetMsgSize(pMessage) != kTopUpPageBytes) {
        return 1;
    }
    char szAddress[kTopUpAddressBytes + 1] = {};
    std::memcpy(szAddress, pMessage + kTopUpAddressAt, kTopUpAddressBytes);
    bool bOpened = false;
    if (IsSafeTopUpAddress(szAddress)) {
        bOpened = OpenWithShell(szAddress) > 32;
    } else {
        WriteLogLine("Top-up page address refused\r\n");
    }
    const char* szNotice =
        bOpened ? GetStringById(2663, "The top-up page is open in your browser. The points arrive by themselves after "
                                      "paying.")
                : GetStringById(2664, "Could not open the top-up page.");
    if (SMessagePanel* pPanel = GetMessagePanel()) {
        pPanel->ShowMessage(szNotice, kTopUpNoticeMs);
        pPanel->Show(1, 1);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveTopUpResult(int32_t nValue) {
    g_bTopUpEnabled = nValue != 0;
    if (SFlatButton* pButton = FindTopUpButton(m_pHudMenuBar, kTopUpButtonId)) {
        pButton->SetVisible(g_bTopUpEnabled ? 1 : 0);
    }
    return 1;
}
