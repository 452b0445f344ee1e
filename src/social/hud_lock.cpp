// The HUD lock window's toggles, send button and HUD button, the server's lock state, and the field
// scene's four fallback routines that end its key, grid, control and message chains.
#include "social/hud_lock.h"

#include <cstdio>
#include <cstring>

#include "core/game_send.h"
#include "core/new_app.h"
#include "field/field_code_panel.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/item_roll_window.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

// The server's last report in g_HudLockState is what counts as locked; nothing the player clicks
// changes it. Clicking a toggle swaps its picture, and those pictures hold the unsent choice until
// Send reads them into a lock request. While something is locked, Send instead submits the code to
// unlock. The server's answer replaces the flags, hides the window and redraws the toggles, so the
// state changes on the reply and not on sending. The public routines also pass input and messages
// to other field panels before handling the lock themselves.
HudLockState g_HudLockState;
int32_t g_nHudLockResolutionType = -1;

namespace {

constexpr int32_t kFieldPageCode = 30000;
constexpr uint32_t kLockedCaptionColour = 0xFFCCBCAA;
constexpr uint32_t kOpenCaptionColour = 0xFF964A35;
constexpr uint32_t kMessageMs = 3000;

// Gives null when there is no current scene or it is of another kind; the public routines then
// report the input as not taken.
KXFieldScene* CurrentFieldScene() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// A missing control or sprite reads as picture 0, which is not the locked picture, so OnSend
// counts such a toggle as not chosen.
int32_t PictureOf(SControl* p) {
    SpriteDesc* pSprite = p != nullptr ? p->GetSpriteDesc() : nullptr;
    return pSprite != nullptr ? pSprite->m_nPicture : 0;
}

void SetPicture(SControl* p, int32_t nPicture) {
    if (SpriteDesc* pSprite = p != nullptr ? p->GetSpriteDesc() : nullptr) {
        pSprite->m_nPicture = nPicture;
    }
}

// Controls that are missing or not text are skipped, since dynamic_cast gives null for both.
void SetColour(SControl* p, uint32_t dwColour) {
    if (auto* pText = dynamic_cast<SText*>(p)) {
        pText->SetTextColor(dwColour);
    }
}

// Looking the box up also switches its masking on, so reach it through here and not through the
// array. Slot 1 holds the code box, slot 0 the HUD button and slots 2 to 4 the window's three
// texts.
SEditableText* CodeBox(KXFieldScene& r) {
    auto* pBox = dynamic_cast<SEditableText*>(r.m_apHudLockControls[1]);
    // What is typed in the box is a secret: it is always masked.
    if (pBox != nullptr) {
        pBox->m_bPassword = 1;
    }
    return pBox;
}

void EmptyCodeBox(KXFieldScene& r) {
    if (SEditableText* pBox = CodeBox(r)) {
        // The whole buffer is zeroed, not just its first byte, so no characters of an earlier code
        // stay behind the terminator.
        std::memset(pBox->m_szInput, 0, sizeof(pBox->m_szInput));
        pBox->SetInputText("");
    }
}

void ShowLockMessage(KXFieldScene& r, int32_t nTextId, const char* szDefault) {
    SMessagePanel* pPanel = r.GetMessagePanel();
    if (pPanel == nullptr) {
        return;
    }
    char sz[256] = {};
    // The text goes in as an argument of "%s", so a percent sign in it is plain text here;
    // anything past 255 bytes is cut.
    std::snprintf(sz, sizeof(sz), "%s", GetStringById(nTextId, szDefault));
    pPanel->ShowMessage(sz, kMessageMs);
    pPanel->Show(1, 1);
}

// Toggles and captions as the server last reported the flags, and the HUD button's picture.
void ShowReportedFlags(KXFieldScene& r) {
    const HudLockState& st = g_HudLockState;
    for (int32_t i = 0; i < kHudLockFunctions; ++i) {
        // Only the value 1 means locked; any other byte from the server shows as open.
        // ReceiveLockState uses the same test for lockedAny, and the two must agree.
        const bool bLocked = st.lockFlags[i] == 1;
        SetPicture(r.m_apHudLockPairFirst[i], bLocked ? kHudLockLockedPicture : kHudLockOpenPicture);
        SetColour(r.m_apHudLockPairSecond[i], bLocked ? kLockedCaptionColour : kOpenCaptionColour);
    }
    SetPicture(r.m_apHudLockControls[0], st.lockedAny ? kHudLockLockedPicture : kHudLockOpenPicture);
}

// Brings the window back to the reported state: the typed code is wiped, the texts are chosen for
// locked or open, and toggle choices not yet sent are lost.
void RefreshLockWindow(KXFieldScene& r) {
    EmptyCodeBox(r);
    // Both rows are indexes into g_aUIStrings, read by text slot: the middle text, t = 1, shows
    // string 527 when locked and 524 when open.
    static constexpr int32_t kLockedTexts[3] = {526, 527, 528};
    static constexpr int32_t kOpenTexts[3] = {281, 524, 525};
    for (int32_t t = 0; t < 3; ++t) {
        if (auto* pText = dynamic_cast<SText*>(r.m_apHudLockControls[2 + t])) {
            const int32_t n = g_HudLockState.lockedAny ? kLockedTexts[t] : kOpenTexts[t];
            pText->SetText(g_aUIStrings[n], 0);
        }
    }
    ShowReportedFlags(r);
}

// Fills the part common to both lock messages. The code field takes exactly eight bytes with no
// terminator, so the caller must have checked the length first.
template <typename T> void StartLockMessage(KXFieldScene& r, T& rMsg, uint16_t wType, const char* szCode) {
    // Zeroing first gives the filler bytes of either message a fixed value; the header and code
    // are then written over it.
    std::memset(&rMsg, 0, sizeof(rMsg));
    rMsg.m_header.m_wSize = uint16_t(sizeof(rMsg));
    rMsg.m_header.m_wType = wType;
    rMsg.m_header.m_wId = uint16_t(r.m_nValue);
    std::memcpy(rMsg.m_acCode, szCode, kHudLockCodeLength);
}

// One button serves both directions: lockedAny decides between an unlock request with the code
// alone and a lock request with the code and the chosen functions.
void OnSend(KXFieldScene& r) {
    SEditableText* pBox = CodeBox(r);
    if (pBox == nullptr) {
        return;
    }
    char szCode[kEditTextCapacity] = {};
    // One byte less than the buffer is copied, so the zero at the end survives and strlen stops
    // inside it even if the box is full.
    std::memcpy(szCode, pBox->m_szInput, sizeof(szCode) - 1);
    const size_t uLength = std::strlen(szCode);
    // An empty box is ignored without a message; any other wrong length is reported to the player.
    if (uLength == 0) {
        return;
    }
    if (uLength != size_t(kHudLockCodeLength)) {
        ShowLockMessage(r, 1871, "Seu codigo deve conter 8 caracteres");
        return;
    }
    if (g_HudLockState.lockedAny) {
        MsgHudLock msg;
        StartLockMessage(r, msg, MSG_HudLock, szCode);
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
        return;
    }
    MsgHudLockSet msg;
    StartLockMessage(r, msg, MSG_HudLockSet, szCode);
    bool bAny = false;
    for (int32_t i = 0; i < kHudLockFunctions; ++i) {
        // The choice is read back from the pictures, as there is no separate record of it: picture
        // 806 gives 1, anything else 0.
        msg.m_abyLock[i] = PictureOf(r.m_apHudLockPairFirst[i]) == kHudLockLockedPicture ? 1 : 0;
        bAny = bAny || msg.m_abyLock[i] != 0;
    }
    // A lock request that names no function is not sent; the player is told to choose one, and the
    // typed code stays in the box.
    if (!bAny) {
        ShowLockMessage(r, 1872, "Selecione ao menos uma funcao a ser bloqueada");
        return;
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    if (r.m_pControlContainer != nullptr) {
        r.m_pControlContainer->SetFocus(nullptr);
    }
}

// A value of 0 opens or closes the window. Other values leave its visibility alone but still
// refresh it, which wipes the typed code and the unsent choices.
void OnHudButton(KXFieldScene& r, int32_t nValue) {
    SControl* pWindow = r.m_pHudLockPanel;
    if (nValue == 0 && pWindow != nullptr && pWindow->IsVisible() != 0) {
        pWindow->SetVisible(0);
        if (r.m_pControlContainer != nullptr) {
            r.m_pControlContainer->SetFocus(nullptr);
        }
        return;
    }
    if (nValue == 0 && pWindow != nullptr) {
        pWindow->SetVisible(1);
    }
    RefreshLockWindow(r);
}

// Reads 8 flag bytes from offset 12, so the message must hold at least 20 bytes;
// OnReceiveHudLockStatus checks that before calling.
void ReceiveLockState(KXFieldScene& r, const uint8_t* pMessage) {
    HudLockState& st = g_HudLockState;
    if (r.m_pHudLockPanel != nullptr) {
        r.m_pHudLockPanel->SetVisible(0);
    }
    std::memcpy(st.lockFlags, pMessage + kHudLockStateFlagsOffset, kHudLockFunctions);
    // Worked out afresh from the new flags, so an answer with no flag at 1 puts the window back
    // into its open state.
    st.lockedAny = false;
    for (uint8_t by : st.lockFlags) {
        st.lockedAny = st.lockedAny || by == 1;
    }
    ShowReportedFlags(r);
    EmptyCodeBox(r);
    std::printf("\n _HudControl.Lock.Status %c", st.lockedAny ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

void ResetHudLockState() {
    g_HudLockState = HudLockState{};
    g_nHudLockResolutionType = -1;
}

int32_t OnHudLockGridClick(int32_t nSceneId, int32_t, int32_t, int32_t, int32_t nGridKind, int32_t nGridId) {
    KXFieldScene* pField = CurrentFieldScene();
    if (pField == nullptr || nSceneId != kFieldPageCode) {
        return 0;
    }
    // Just the grid kind and id are passed on, and results other than 1 count as not taken.
    return pField->OnPointShopListCellClick(nGridKind, nGridId) == 1 ? 1 : 0;
}

bool OnHudLockKey(int32_t nPage, int32_t, int32_t) {
    return nPage == 30000 || nPage == 30001 || nPage == 30004;
}

// The order is that of precedence: the first handler to claim the id ends the chain, so the lock
// window's own ids are reached only if the panels before it declined them.
int32_t OnHudLockControl(int32_t nPageCode, int32_t nControlId, int32_t nValue) {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene == nullptr || nPageCode != kFieldPageCode) {
        return 0;
    }
    if (pScene->OnPointShopListControl(nControlId) == 1) {
        return 1;
    }
    // The press counts as taken whatever the code panel makes of it.
    if (nControlId == kCodePanelConfirmId) {
        pScene->OnCodePanelControl(nControlId);
        return 1;
    }
    if (OnDropListControl(nControlId, nValue) == 1) {
        return 1;
    }
    // The premium box's roll and close buttons.
    if (pScene->m_ItemRollWindow.OnControl(nControlId, nValue)) {
        return 1;
    }
    if (nControlId >= kHudLockFirstToggleId && nControlId < kHudLockFirstToggleId + kHudLockFunctions) {
        // While locked, the toggles show the server's flags and cannot be changed; the player is
        // asked for the code instead.
        if (g_HudLockState.lockedAny) {
            ShowLockMessage(*pScene, 1870, "Digite a senha configurada para desbloquear");
            return 1;
        }
        // The ids from 78083 map onto the eight slots: 78085 is slot 2. The last toggle is 78090,
        // directly below the Send button's 78091.
        const int32_t i = nControlId - kHudLockFirstToggleId;
        const bool bWasChosen = PictureOf(pScene->m_apHudLockPairFirst[i]) == kHudLockLockedPicture;
        SetPicture(pScene->m_apHudLockPairFirst[i], bWasChosen ? kHudLockOpenPicture : kHudLockLockedPicture);
        SetColour(pScene->m_apHudLockPairSecond[i], bWasChosen ? kLockedCaptionColour : kOpenCaptionColour);
        return 1;
    }
    if (nControlId == kHudLockSendId) {
        OnSend(*pScene);
        return 1;
    }
    if (nControlId == kHudLockButtonId) {
        OnHudButton(*pScene, nValue);
        return 1;
    }
    return 0;
}

int32_t OnReceiveHudLockStatus(int32_t nPageCode, const uint8_t* pMessage) {
    // This comes before the scene and page checks, so a changed resolution type is noticed on a
    // message of any kind. The type is stored before the layout is loaded, so one change causes
    // one load.
    if (g_pApp != nullptr && g_pApp->m_Resolution.m_nType != g_nHudLockResolutionType) {
        g_nHudLockResolutionType = g_pApp->m_Resolution.m_nType;
        g_pApp->LoadResolutionLayout(g_nHudLockResolutionType);
    }
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene == nullptr || pMessage == nullptr || nPageCode != kFieldPageCode) {
        return 0;
    }
    if (pScene->OnReceivePointShopListMessage(pMessage) == 1) {
        return 1;
    }
    if (OnReceiveIgnored3253(pMessage) == 1) {
        return 1;
    }
    if (GetMsgType(pMessage) != MSG_HudLock) {
        return 0;
    }
    // A state too short to hold its eight flags is logged and counted as taken, and the flags
    // reported earlier remain in force.
    if (GetMsgSize(pMessage) < kHudLockStateBytes) {
        WriteLogLine("Short HUD lock state: %u bytes, needs %u\r\n", unsigned(GetMsgSize(pMessage)),
                     unsigned(kHudLockStateBytes));
        return 1;
    }
    ReceiveLockState(*pScene, pMessage);
    return 1;
}
