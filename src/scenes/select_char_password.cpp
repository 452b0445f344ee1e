// The second password's keypad and the automatic re-entry of the character-select scene.
#include "scenes/select_char_password.h"

#include <sys/random.h>

#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "platform/win/message_queue.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/select_char_scene.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

ScrambledText g_SecondPasswordStore;
int16_t& g_nReconnectSlot = g_AutoReconnect.m_nCharacterSlot;

namespace {

constexpr uint32_t kReclickDelayMs = 500;
constexpr uint32_t kAutoAnswerWaitMs = 10000;
constexpr int32_t kStepNotice = 1;
constexpr int32_t kStepEnter = 100;
constexpr int32_t kStepWait = 150;
constexpr int32_t kStepRestart = 200;
constexpr size_t kNoticeCopyBytes = 56;

uint32_t SystemSeed() {
    uint32_t uSeed = 0;
    if (getrandom(&uSeed, sizeof(uSeed), 0) != static_cast<ssize_t>(sizeof(uSeed))) {
        // Without the system source the order only has to differ between shows.
        uSeed = GetGameTimeNow() * 2654435761u;
    }
    return uSeed;
}

KeypadSeedSource g_pSeedSource = SystemSeed;

const char* UIString(int nIndex) {
    return g_aUIStrings[nIndex];
}

// The notice panel shows its text from a buffer of 56 bytes.
void ShowCutNotice(KXScene& rScene, const char* szText, uint32_t uDurationMs) {
    char szCopy[kNoticeCopyBytes] = {};
    std::snprintf(szCopy, sizeof(szCopy), "%s", szText != nullptr ? szText : "");
    rScene.ShowNotice(szCopy, uDurationMs);
}

void Wipe(char (&szText)[kKeypadInputBytes]) {
    WipeSecret(szText, sizeof(szText));
}

} // namespace

MsgSecondPasswordRequest BuildSecondPasswordRequest(const char* szPassword, bool bNewPassword) {
    MsgSecondPasswordRequest msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_SecondPassword;
    msg.m_header.m_wId = 0;
    if (szPassword != nullptr) {
        const size_t uLength = strnlen(szPassword, sizeof(msg.m_szPassword));
        std::memcpy(msg.m_szPassword, szPassword, uLength);
    }
    msg.m_bNewPassword = bNewPassword ? 1 : 0;
    return msg;
}

void ShuffleKeypadDigits(uint32_t uSeed, uint8_t (&abyDigits)[kKeypadDigits]) {
    uint8_t abyPool[kKeypadDigits] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    uint32_t uState = uSeed;
    for (int i = 0; i < kKeypadDigits; ++i) {
        uState = uState * 214013u + 2531011u;
        const int nLeft = kKeypadDigits - i;
        const int k = static_cast<int>((uState >> 16) & 0x7FFF) % nLeft;
        abyDigits[i] = abyPool[k];
        for (int j = k; j + 1 < nLeft; ++j) {
            abyPool[j] = abyPool[j + 1];
        }
    }
}

KeypadSeedSource SetKeypadSeedSource(KeypadSeedSource pSource) {
    KeypadSeedSource pOld = g_pSeedSource;
    g_pSeedSource = pSource != nullptr ? pSource : SystemSeed;
    return pOld;
}

uint32_t NextKeypadSeed() {
    return g_pSeedSource();
}

namespace {

SControl* KeypadControl(KXSelectCharScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

void SetKeypadText(KXSelectCharScene& rScene, const char* szText) {
    if (SText* pText = dynamic_cast<SText*>(KeypadControl(rScene, kKeypadTextId))) {
        pText->SetText(szText, 0);
    }
}

void ShowControl(KXSelectCharScene& rScene, int32_t nId, int32_t nVisible) {
    if (SControl* p = KeypadControl(rScene, nId)) {
        p->SetVisible(nVisible);
    }
}

bool KeypadVisible(KXSelectCharScene& rScene) {
    SControl* p = KeypadControl(rScene, kKeypadPanelId);
    return p != nullptr && p->IsVisible() != 0;
}

void SendPassword(const char* szPassword, bool bNewPassword) {
    MsgSecondPasswordRequest msg = BuildSecondPasswordRequest(szPassword, bNewPassword);
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
    }
    WipeSecret(&msg, sizeof(msg));
}

// Shows the keypad with a new order and the first prompt; whatever was typed for a change is forgotten.
void AskAgain(KXSelectCharScene& rScene) {
    WipeSecret(rScene.m_szPendingPassword, sizeof(rScene.m_szPendingPassword));
    WipeSecret(rScene.m_szFirstNewPassword, sizeof(rScene.m_szFirstNewPassword));
    ShowControl(rScene, kKeypadPanelId, 1);
    g_nSecondPasswordState = kPasswordNotEntered;
    rScene.ShuffleKeypad();
    SetKeypadText(rScene, UIString(236));
}

} // namespace

void KXSelectCharScene::ShuffleKeypad() {
    ShuffleKeypadDigits(NextKeypadSeed(), m_abyKeypadDigits);
    for (int i = 0; i < kKeypadDigits; ++i) {
        if (SButton* pButton = dynamic_cast<SButton*>(KeypadControl(*this, kKeypadFirstDigitId + i))) {
            char szCaption[4];
            std::snprintf(szCaption, sizeof(szCaption), "%u", static_cast<unsigned>(m_abyKeypadDigits[i]));
            pButton->SetText(szCaption);
        }
    }
    Wipe(m_szKeypadInput);
}

void KXSelectCharScene::OnKeypadDigit(int32_t nButton) {
    if (nButton < 0 || nButton >= kKeypadDigits) {
        return;
    }
    const size_t uLength = strnlen(m_szKeypadInput, sizeof(m_szKeypadInput));
    if (uLength >= static_cast<size_t>(kKeypadInputMax)) {
        return;
    }
    m_szKeypadInput[uLength] = static_cast<char>('0' + m_abyKeypadDigits[nButton] % 10);
    m_szKeypadInput[uLength + 1] = '\0';
    char szStars[kKeypadInputBytes] = {};
    std::memset(szStars, '*', uLength + 1);
    SetKeypadText(*this, szStars);
}

int KXSelectCharScene::OnPasswordControl(int32_t nControlId, int32_t) {
    if (nControlId >= kKeypadFirstDigitId && nControlId < kKeypadFirstDigitId + kKeypadDigits) {
        OnKeypadDigit(nControlId - kKeypadFirstDigitId);
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    const bool bEnough = strnlen(m_szKeypadInput, sizeof(m_szKeypadInput)) >= static_cast<size_t>(kSecondPasswordMin);
    if (nControlId == kKeypadConfirmId) {
        if (g_nSecondPasswordState != kPasswordNotEntered || !bEnough) {
            return 1;
        }
        g_SecondPasswordStore.Set(m_szKeypadInput);
        if (m_pReconnectPanel != nullptr && m_pReconnectPanel->m_pPasswordText != nullptr) {
            m_pReconnectPanel->m_pPasswordText->SetText("******", 0);
        }
        SendPassword(m_szKeypadInput, false);
        Wipe(m_szKeypadInput);
        ShowControl(*this, kKeypadPanelId, 0);
        m_uPasswordSendTime = uNow;
        g_nSecondPasswordState = kPasswordSent;
        return 1;
    }
    if (nControlId == kKeypadCloseId) {
        ShowControl(*this, kKeypadPanelId, 0);
    } else if (nControlId == kKeypadChangeId) {
        if (!bEnough) {
            return 1;
        }
        switch (g_nSecondPasswordState) {
        case kPasswordNotEntered:
            SendPassword(m_szKeypadInput, false);
            // Kept until the server accepts the old password: it becomes the stored one then.
            std::memcpy(m_szPendingPassword, m_szKeypadInput, sizeof(m_szPendingPassword));
            Wipe(m_szKeypadInput);
            ShowControl(*this, kKeypadPanelId, 0);
            m_uPasswordSendTime = uNow;
            g_nSecondPasswordState = kPasswordChangeRequested;
            break;
        case kPasswordEnterNew:
            std::memcpy(m_szFirstNewPassword, m_szKeypadInput, sizeof(m_szFirstNewPassword));
            SetKeypadText(*this, UIString(239));
            Wipe(m_szKeypadInput);
            g_nSecondPasswordState = kPasswordRepeatNew;
            break;
        case kPasswordRepeatNew:
            if (std::strncmp(m_szKeypadInput, m_szFirstNewPassword, sizeof(m_szKeypadInput)) == 0) {
                SendPassword(m_szKeypadInput, true);
                ShowControl(*this, kKeypadPanelId, 0);
                m_uPasswordSendTime = uNow;
            } else {
                // The player starts the new password again.
                SetKeypadText(*this, UIString(238));
                g_nSecondPasswordState = kPasswordEnterNew;
            }
            Wipe(m_szKeypadInput);
            Wipe(m_szFirstNewPassword);
            break;
        default:
            break;
        }
        return 1;
    }
    if (g_nSecondPasswordState == kPasswordNotEntered) {
        ShowControl(*this, kKeypadTextId, 1);
        ShuffleKeypad();
        SetKeypadText(*this, UIString(236));
        return 1;
    }
    return 0;
}

int KXSelectCharScene::OnPasswordMouse(uint32_t uMessage, uint32_t, int32_t, int32_t) {
    if (g_nSecondPasswordState != kPasswordNotEntered) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (!KeypadVisible(*this) && uMessage == plat::WM_LBUTTONDOWN && uNow >= m_uPasswordSendTime + kReclickDelayMs) {
        ShowControl(*this, kKeypadPanelId, 1);
        ShuffleKeypad();
        SetKeypadText(*this, UIString(236));
    }
    return 1;
}

int KXSelectCharScene::OnPasswordPacket(int32_t nType, const uint8_t* pMessage) {
    if (nType != MSG_SecondPassword && nType != MSG_SecondPasswordReset && nType != MSG_WrongPassword) {
        return 0;
    }
    if (!CheckMessageSize(pMessage, kMsgHeaderSize)) {
        return 1;
    }
    switch (nType) {
    case MSG_SecondPassword:
        if (g_nSecondPasswordState == kPasswordSent) {
            g_nSecondPasswordState = kPasswordAccepted;
        } else if (g_nSecondPasswordState == kPasswordChangeRequested) {
            g_SecondPasswordStore.Set(m_szPendingPassword);
            Wipe(m_szPendingPassword);
            Wipe(m_szKeypadInput);
            Wipe(m_szFirstNewPassword);
            SetKeypadText(*this, "");
            SetKeypadText(*this, UIString(238));
            g_nSecondPasswordState = kPasswordEnterNew;
            ShuffleKeypad();
            ShowControl(*this, kKeypadPanelId, 1);
        }
        return 1;
    case MSG_SecondPasswordReset:
        AskAgain(*this);
        return 1;
    default:
        if (g_bAutoReconnect != 0) {
            g_SecondPasswordStore.Clear();
            g_nReconnectStep = kStepNotice;
            ShowNotice(GetStringById(1894, "Senha incorreta!"), 5000);
            AskAgain(*this);
            m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(GetGameTimeNow()));
        }
        return 1;
    }
}

void KXSelectCharScene::RunAutomaticReentry(uint32_t uNow) {
    if (g_bAutoReconnect != 1) {
        return;
    }
    const bool bStored = g_SecondPasswordStore.GetLength() >= kSecondPasswordMin;
    bool bWaiting = false;
    if (bStored) {
        if (g_nSecondPasswordState == kPasswordNotEntered) {
            char szPassword[ScrambledText::kCapacity] = {};
            g_SecondPasswordStore.Get(szPassword, sizeof(szPassword));
            SendPassword(szPassword, false);
            WipeSecret(szPassword, sizeof(szPassword));
            m_uPasswordSendTime = uNow;
            g_nSecondPasswordState = kPasswordSent;
        } else if (g_nSecondPasswordState == kPasswordSent) {
            bWaiting = true;
            if (uNow - m_uPasswordSendTime > kAutoAnswerWaitMs) {
                g_nSecondPasswordState = kPasswordNotEntered;
            }
        }
        ShowControl(*this, kKeypadPanelId, 0);
    }
    if (g_nReconnectStep != -1 && !bWaiting) {
        ++g_nReconnectStep;
    }
    if (!bStored) {
        if (m_pMessagePanel != nullptr && m_pMessagePanel->IsVisible() == 0) {
            ShowCutNotice(*this, GetStringById(1957, "Qual e sua Senha(2)?"), 5000);
            m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
        }
        return;
    }
    if (bWaiting) {
        return;
    }
    switch (g_nReconnectStep) {
    case kStepNotice:
        ShowNotice(GetStringById(1895, "Nova tentativa de reconexao."), 1000);
        m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
        break;
    case kStepEnter:
        if (g_nReconnectSlot == -1) {
            ShowCutNotice(*this, GetStringById(1956, "Qual personagem sera gravado?"), 5000);
            m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
        } else {
            OnControlEvent(kReconnectStepSelectCharacter, 0);
        }
        break;
    case kStepWait:
        ShowNotice(GetStringById(1896, "Aguarde..."), 1000);
        break;
    case kStepRestart:
        g_nReconnectStep = kStepNotice;
        OnControlEvent(kKeypadConfirmId, 0);
        break;
    default:
        break;
    }
}
