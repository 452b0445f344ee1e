// KXSelectServerScene: construction, the start of the scene, the frame (fades, channel refresh, the
// automatic login loop), the keys and the control events other than the lists and the login button.
#include "scenes/select_server_scene.h"

#include <cstring>

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_auto_reconnect.h"
#include "packs/scrambled_text.h"
#include "packs/settings.h"
#include "platform/win/message_queue.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "scenes/channel_list.h"
#include "scenes/launcher_swap.h"
#include "scenes/login_state.h"
#include "scenes/server_status.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"

namespace {

constexpr uint32_t kTitleFadeMs = 12000;
constexpr uint32_t kViewFadeMs = 1000;
constexpr uint32_t kLoginEnableDelayMs = 6000;
constexpr uint32_t kAutoLoginGiveUpMs = 1200000;
constexpr uint32_t kNoticeMs = 4000;
constexpr uint32_t kLongNoticeMs = 80000;
constexpr uint32_t kDefaultReconnectPeriodMs = 5000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kClearWhite = 0x00FFFFFF;
constexpr uint32_t kFadingButtonColour = 0x01010101;
constexpr int32_t kStepServer = 1;
constexpr int32_t kStepChannel = 100;
constexpr int32_t kStepLogin = 200;
constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;

void SetColour(SControl* pControl, uint32_t dwColour) {
    if (pControl == nullptr) {
        return;
    }
    if (SpriteDesc* pSprite = pControl->GetSpriteDesc()) {
        pSprite->m_dwColor = dwColour;
    }
}

float ScaleX() {
    return g_fUIScaleX != 0.0f ? g_fUIScaleX : 1.0f;
}

float ScaleY() {
    return g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
}

uint32_t FadeAlpha(float fT) {
    const float fClamped = fT < 0.0f ? 0.0f : (fT > 1.0f ? 1.0f : fT);
    return static_cast<uint32_t>(fClamped * 255.0f);
}

} // namespace

KXSelectServerScene::KXSelectServerScene() {
    m_nSceneId = kSceneKindSelectServer;
    m_nCameraPathStart = 0;
    m_nViewStateTime = 0;
    m_nLoginSendTime = 0;
    m_nDemoStep = 0;
    m_nBackgroundKind = ChooseLoginBackground();
    if (g_pApp != nullptr && g_pApp->m_pMusicPlayer != nullptr) {
        g_pApp->m_pMusicPlayer->Stop();
        std::memset(m_aCellHeights, 0, sizeof(m_aCellHeights));
        g_pApp->m_pMusicPlayer->PlayTrack(0);
    }
    g_nFieldMusicTrack = 0;
    g_nSecondPasswordState = 0;
    g_nLastFaceCode = 0;
    m_nLastLoginPress = 0;
}

KXSelectServerScene::~KXSelectServerScene() = default;

void KXSelectServerScene::LookUpControls() {
    SControlContainer& rContainer = *m_pControlContainer;
    m_pLoginPanel = rContainer.FindControl(kLoginPanelId);
    m_apLoginButtons[0] = rContainer.FindControl(kLoginButtonId);
    m_apLoginButtons[1] = rContainer.FindControl(kReconnectSetupButtonId);
    m_apLoginButtons[2] = rContainer.FindControl(kBackButtonId);
    m_pAccountInput = dynamic_cast<SEditableText*>(rContainer.FindControl(kAccountInputId));
    m_pPasswordInput = dynamic_cast<SEditableText*>(rContainer.FindControl(kPasswordInputId));
    m_apTitlePictures[0] = rContainer.FindControl(kTitlePictureIds[0]);
    m_apTitlePictures[1] = rContainer.FindControl(kTitlePictureIds[1]);
    m_pServerPanel = rContainer.FindControl(kServerPanelId);
    m_pServerList = dynamic_cast<SListBox*>(rContainer.FindControl(kServerListId));
    m_pChannelList = dynamic_cast<SListBox*>(rContainer.FindControl(kChannelListId));
}

void KXSelectServerScene::PlaceControls() {
    SControlContainer& rContainer = *m_pControlContainer;
    const float fW = GetRenderWidth();
    const float fH = GetRenderHeight();
    if (SControl* p = rContainer.FindControl(kLoginPanelPartIds[0])) {
        p->SetPosition(p->m_fX, p->m_fY + 5.0f * ScaleY());
    }
    if (SControl* p = rContainer.FindControl(kSelectLabelIds[0])) {
        p->SetPosition(p->m_fX, p->m_fY + 5.0f * ScaleY());
    }
    if (SControl* p = rContainer.FindControl(kSelectLabelIds[1])) {
        p->SetPosition(p->m_fX + 13.0f * ScaleX(), p->m_fY);
    }
    if (SControl* p = rContainer.FindControl(kBottomBarId)) {
        p->SetPosition(p->m_fX, fH - p->m_fHeight - 15.0f * ScaleY());
    }
    if (m_pLoginPanel != nullptr) {
        m_pLoginPanel->SetPosition((fW - m_pLoginPanel->m_fWidth) * 0.5f, (fH - m_pLoginPanel->m_fHeight) * 0.5f);
    }
    if (SControl* p = rContainer.FindControl(kCentrePictureId)) {
        p->SetPosition((fW - p->m_fWidth) * 0.5f, (fH - p->m_fHeight) * 0.5f);
    }
    if (SControl* p = rContainer.FindControl(kFullScreenPictureId)) {
        p->SetPosition(0.0f, 0.0f);
        p->SetSize(fW, fH);
        p->SetVisible(m_nBackgroundKind == 4 ? 1 : 0);
    }
    if (fW == 1600.0f) {
        for (SControl* p : m_apTitlePictures) {
            if (p != nullptr) {
                p->SetPosition(400.0f * ScaleX(), 10.0f * ScaleY());
                p->SetSize(256.0f * ScaleX(), 256.0f * ScaleY());
            }
        }
    } else {
        const float fOffset = fW == 1024.0f ? 20.0f : 0.0f;
        if (m_apTitlePictures[0] != nullptr) {
            m_apTitlePictures[0]->SetPosition(fW / 2.0f - m_apTitlePictures[0]->m_fWidth, 10.0f * ScaleY() + fOffset);
        }
        if (m_apTitlePictures[1] != nullptr) {
            m_apTitlePictures[1]->SetPosition(fW / 2.0f, 10.0f * ScaleY() + fOffset);
        }
    }
    for (SControl* p : m_apTitlePictures) {
        if (p != nullptr) {
            p->SetVisible(1);
        }
    }
}

int KXSelectServerScene::InitializeScene() {
    LoadControlFile("UI\\SelServerScene2.txt");
    const uint32_t uNow = GetGameTimeNow();
    if (g_pCursor != nullptr) {
        g_pCursor->SetVisible(0);
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_dwFogColor = 0;
    }
    m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
    if (g_bAutoReconnect != 0) {
        g_nReconnectStepTime = 0;
    }
    if (m_pControlContainer == nullptr) {
        m_pControlContainer = std::make_unique<SControlContainer>(this);
    }
    LookUpControls();
    PlaceControls();

    if (g_pObjectManager != nullptr) {
        ObjectManager& rManager = *g_pObjectManager;
        rManager.m_bySelectedCharacter = 0;
        std::memset(rManager.m_abyCharacterList, 0, sizeof(rManager.m_abyCharacterList));
        std::memset(rManager.m_aStorage, 0, sizeof(rManager.m_aStorage));
        std::memset(&rManager.m_OwnCharacter, 0, sizeof(rManager.m_OwnCharacter));
        std::memset(rManager.m_OwnCharacter.m_abySkillBar, kEmptySkillBarSlot,
                    sizeof(rManager.m_OwnCharacter.m_abySkillBar));
        if (rManager.m_nSessionFlag == 1) {
            rManager.m_nSessionFlag = 0;
            AskQuestion(132, "", 0);
        }
    }
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->Close();
    }
    FetchAllServerStatus();
    FetchChannelList();
    if (m_pChannelList != nullptr) {
        m_pChannelList->SetVisible(0);
    }
    m_nViewState = kViewServerList;
    for (SControl* pButton : m_apLoginButtons) {
        if (pButton != nullptr) {
            pButton->SetVisible(0);
            SetColour(pButton, 0);
        }
    }
    if (SControl* p = m_pControlContainer->FindControl(kStartVisibleId)) {
        p->SetVisible(1);
    }

    if (g_bAutoReconnect != 0) {
        g_nReconnectStep = kStepServer;
        FillServerList();
        if (m_pReconnectPanel != nullptr) {
            m_pReconnectPanel->SetVisible(0);
        }
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->m_anServerChoice[0] = g_nReconnectServer > 1 ? g_nReconnectServer : 1;
            g_pObjectManager->m_anServerChoice[1] = g_nReconnectChannel > 1 ? g_nReconnectChannel : 1;
        }
        if (m_pServerPanel != nullptr) {
            m_pServerPanel->SetVisible(0);
        }
        for (SControl* pButton : m_apLoginButtons) {
            if (pButton != nullptr) {
                pButton->SetVisible(1);
            }
        }
        if (m_pAccountInput != nullptr) {
            m_pAccountInput->SetInputText(g_szSavedAccount);
        }
        if (m_pPasswordInput != nullptr) {
            char szPassword[kLoginPasswordSize] = {};
            g_SavedPassword.Get(szPassword, sizeof(szPassword));
            m_pPasswordInput->SetInputText(szPassword);
            WipeSecret(szPassword, sizeof(szPassword));
        }
        if (m_pLoginPanel != nullptr) {
            m_pLoginPanel->SetVisible(1);
            SetColour(m_pLoginPanel, kClearWhite);
        }
        if (m_pAccountInput != nullptr) {
            m_pControlContainer->SetFocus(m_pAccountInput);
        }
        m_nViewState = kViewLogin;
        m_nViewStateTime = uNow;
    } else {
        if (m_pLoginPanel != nullptr) {
            m_pLoginPanel->SetVisible(0);
            SetColour(m_pLoginPanel, 0);
        }
        FillServerList();
    }
    // The reconnect settings the panel shows. The kept numeric password is only measured, never copied.
    g_AutoReconnect.m_bSettingsStatus = 1;
    const size_t uNumericLength =
        strnlen(g_AutoReconnect.m_szNumericPassword, sizeof(g_AutoReconnect.m_szNumericPassword));
    if (uNumericLength >= 1 && uNumericLength <= 14) {
        g_AutoReconnect.m_bNumericPasswordSaved = 1;
    }
    if (BuildLoginBackground() == 0) {
        return 0;
    }
    SwapLauncherFiles();
    return 1;
}

int KXSelectServerScene::FrameUpdate(uint32_t uTime) {
    KXScene::FrameUpdate(uTime);
    if (!IsCurrentScene()) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    // A mesh manager whose lists failed to load is kept, but it is not ready.
    if (g_pCursor != nullptr && g_pRenderDevice != nullptr && g_pRenderDevice->m_nMeshManagerReady != 0) {
        g_pCursor->SetVisible(1);
    }
    switch (m_nViewState) {
    case kViewServerList:
        FadeTitleControls(m_nCameraPathStart, uNow, kTitleFadeMs, 0);
        break;
    case kViewLogin:
        FadeLoginControls(m_nViewStateTime, uNow, kViewFadeMs, 0);
        break;
    case kViewBackToList:
        FadeTitleControls(m_nViewStateTime, uNow, kViewFadeMs, 0);
        break;
    default:
        break;
    }
    RunDemoSteps(uNow);
    RefreshChannelList();
    if (g_bAutoReconnect != 0) {
        RunAutomaticLogin(uNow);
    }
    if (m_nCameraPathStart != 0 && uNow - m_nCameraPathStart > kLoginEnableDelayMs) {
        if (m_apLoginButtons[0] != nullptr) {
            m_apLoginButtons[0]->SetEnabled(1);
        }
        if (m_pPasswordInput != nullptr) {
            m_pPasswordInput->SetEnabled(1);
        }
    }
    return 1;
}

void KXSelectServerScene::RunAutomaticLogin(uint32_t uNow) {
    if (g_nReconnectStartTime != 0 && uNow - g_nReconnectStartTime > kAutoLoginGiveUpMs) {
        g_bAutoReconnect = 0;
        g_nReconnectStartTime = 0;
        g_nReconnectStep = -1;
        g_bReconnecting = 0;
        ShowNotice(GetStringById(1901, "Algum errado com seu login. Auto reconexao desativada!"), kLongNoticeMs);
        return;
    }
    if (m_nReconnectNoticeTime == 0) {
        ShowNotice(GetStringById(1895, "Nova tentativa de reconexao."), 1000);
        m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
    }
    if (m_pLoginPanel == nullptr || m_pLoginPanel->IsVisible() == 0) {
        return;
    }
    const int32_t nSetting = GetSettings().m_nReconnectSec;
    const uint32_t uPeriod = nSetting > 0 ? static_cast<uint32_t>(nSetting) * 1000u : kDefaultReconnectPeriodMs;
    if (g_nReconnectStep < kStepServer || g_nReconnectStep > kStepLogin || g_nReconnectStepTime == 0) {
        g_nReconnectStep = kStepServer;
        g_nReconnectStepTime = uNow != 0 ? uNow : 1;
    }
    const uint32_t uElapsed = uNow - g_nReconnectStepTime;
    if (g_nReconnectStep < kStepChannel && uElapsed >= uPeriod * 2 / 5) {
        g_nReconnectStep = kStepChannel;
        OnControlEvent(kServerListId, 0);
        ShowNotice(GetStringById(1902, "Recuperando conexao..."), 5000);
    } else if (g_nReconnectStep == kStepChannel && uElapsed >= uPeriod * 7 / 10) {
        g_nReconnectStep = kStepLogin;
        OnControlEvent(kChannelRowEventId, 0);
        ShowNotice(GetStringById(1896, "Aguarde..."), 5000);
    } else if (g_nReconnectStep == kStepLogin && uElapsed >= uPeriod) {
        g_nReconnectStep = kStepServer;
        g_nReconnectStepTime = uNow != 0 ? uNow : 1;
        if (g_nReconnectServer > 0 && g_nReconnectChannel > 0 && g_pObjectManager != nullptr) {
            g_pObjectManager->m_anServerChoice[0] = g_nReconnectServer;
            g_pObjectManager->m_anServerChoice[1] = g_nReconnectChannel;
        }
        g_bAutoLoginAttempt = 1;
        OnControlEvent(kLoginButtonId, 0);
    }
}

void KXSelectServerScene::FadeLoginControls(uint32_t uStart, uint32_t uNow, uint32_t uDuration, int32_t nDirection) {
    if (uStart == 0) {
        const uint32_t dwColour = nDirection == 1 ? kOpaqueWhite : 0;
        for (SControl* pButton : m_apLoginButtons) {
            SetColour(pButton, dwColour);
        }
        SetColour(m_pLoginPanel, dwColour);
        return;
    }
    const uint32_t uElapsed = uNow - uStart;
    if (uDuration == 0 || uElapsed >= uDuration) {
        return;
    }
    float fT = static_cast<float>(uElapsed) / static_cast<float>(uDuration);
    if (nDirection == 1) {
        fT = 1.0f - fT;
    }
    for (SControl* pButton : m_apLoginButtons) {
        SetColour(pButton, kFadingButtonColour);
    }
    SetColour(m_pLoginPanel, (FadeAlpha(fT) << 24) | kClearWhite);
}

void KXSelectServerScene::FadeTitleControls(uint32_t uStart, uint32_t uNow, uint32_t uDuration, int32_t nDirection) {
    if (uStart == 0) {
        const uint32_t dwColour = nDirection == 1 ? kOpaqueWhite : 0;
        SetColour(m_apTitlePictures[0], dwColour);
        SetColour(m_apTitlePictures[1], dwColour);
        return;
    }
    const uint32_t uElapsed = uNow - uStart;
    if (uDuration != 0 && uElapsed < uDuration) {
        float fT = static_cast<float>(uElapsed) / static_cast<float>(uDuration);
        if (nDirection == 1) {
            fT = 1.0f - fT;
        }
        const bool bNoFade = g_pApp != nullptr && g_pApp->m_nServerSelectValue == 0;
        uint32_t uAlpha = bNoFade ? 255u : FadeAlpha(fT);
        uAlpha = uAlpha * 2 > 255u ? 255u : uAlpha * 2;
        const uint32_t dwColour = (uAlpha << 24) + kClearWhite;
        SetColour(m_pServerPanel, dwColour);
        SetColour(m_apTitlePictures[0], dwColour);
        SetColour(m_apTitlePictures[1], dwColour);
        return;
    }
    const uint32_t dwFinal = nDirection == 0 ? kOpaqueWhite : 0;
    SetColour(m_apTitlePictures[0], dwFinal);
    SetColour(m_apTitlePictures[1], dwFinal);
}

void KXSelectServerScene::ShowLoginPanel(uint32_t uNow) {
    if (m_pServerPanel != nullptr) {
        m_pServerPanel->SetVisible(0);
    }
    for (SControl* pButton : m_apLoginButtons) {
        if (pButton != nullptr) {
            pButton->SetVisible(1);
        }
    }
    if (m_pLoginPanel != nullptr) {
        m_pLoginPanel->SetVisible(1);
    }
    if (m_pAccountInput != nullptr && m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(m_pAccountInput);
    }
    m_nViewState = kViewLogin;
    m_nViewStateTime = uNow;
}

void KXSelectServerScene::EnableLoginControls() {
    if (m_apLoginButtons[0] != nullptr) {
        m_apLoginButtons[0]->SetEnabled(1);
    }
    if (m_pPasswordInput != nullptr) {
        m_pPasswordInput->SetEnabled(1);
    }
}

void KXSelectServerScene::AskQuestion(int32_t nTextId, const char* szDefault, int32_t nRequestCode) {
    if (m_pConfirmBox == nullptr) {
        return;
    }
    m_pConfirmBox->Ask(GetStringById(nTextId, szDefault), nRequestCode, nullptr);
    m_pConfirmBox->SetVisible(1);
}

int KXSelectServerScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->OnControlEvent(nControlId, nValue);
    }
    const uint32_t uNow = GetGameTimeNow();
    switch (nControlId) {
    case kServerListId:
        OnServerRowClicked(nValue);
        return 1;
    case kChannelRowEventId:
    case kChannelListId:
        return OnChannelRowClicked(nValue);
    case kMessageBoxControlId:
        if (m_pConfirmBox == nullptr) {
            return 1;
        }
        if (nValue != kMessageBoxAnswerOk) {
            m_pConfirmBox->SetVisible(0);
        } else if (m_pConfirmBox->GetRequestCode() == kRegisterQuestionCode) {
            m_pConfirmBox->SetVisible(0);
            g_bRegisterOnLogin = 1;
            OnControlEvent(kLoginButtonId, 0);
        } else if (m_pConfirmBox->GetRequestCode() == kBackButtonId) {
            if (m_nViewState == kViewLogin) {
                if (m_pServerPanel != nullptr) {
                    m_pServerPanel->SetVisible(1);
                }
                for (SControl* pButton : m_apLoginButtons) {
                    if (pButton != nullptr) {
                        pButton->SetVisible(0);
                    }
                }
                if (m_pLoginPanel != nullptr) {
                    m_pLoginPanel->SetVisible(0);
                }
                if (m_pControlContainer != nullptr) {
                    m_pControlContainer->SetFocus(nullptr);
                }
                m_nViewState = kViewBackToList;
                m_nViewStateTime = uNow;
            } else if (g_pApp != nullptr) {
                plat::PostMessage(g_pApp->m_hWnd, plat::WM_CLOSE, 0, 0);
            }
        }
        return 1;
    case kBackButtonId:
        AskQuestion(11, "", kBackButtonId);
        return 1;
    case kQuitQuestionId:
        AskQuestion(22, "", kBackButtonId);
        return 1;
    case kLoginButtonId:
        return OnLoginPressed();
    case kReconnectSetupButtonId:
        return OnReconnectSetupPressed();
    default:
        return 1;
    }
}

int KXSelectServerScene::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    if (!IsCurrentScene() || m_pControlContainer == nullptr) {
        return KXScene::OnCharEvent(nChar, uFlags);
    }
    SControlContainer& rContainer = *m_pControlContainer;
    switch (nChar & 0xFF) {
    case kKeyTab:
        if (m_pAccountInput != nullptr && m_pPasswordInput != nullptr) {
            rContainer.SetFocus(rContainer.m_pFocus == m_pAccountInput ? static_cast<SControl*>(m_pPasswordInput)
                                                                       : static_cast<SControl*>(m_pAccountInput));
        }
        break;
    case kKeyEnter:
        if (m_pPasswordInput != nullptr && rContainer.m_pFocus == m_pPasswordInput && m_apLoginButtons[0] != nullptr &&
            m_apLoginButtons[0]->m_bEnabled != 0) {
            OnControlEvent(kLoginButtonId, 0);
        }
        break;
    case kKeyEscape:
        if (m_pReconnectPanel != nullptr && m_pReconnectPanel->IsVisible() != 0) {
            rContainer.SetFocus(nullptr);
            m_pReconnectPanel->SetVisible(0);
        } else {
            const bool bListView = m_nViewState == kViewServerList || m_nViewState == kViewBackToList;
            AskQuestion(bListView ? 22 : 2, "", kBackButtonId);
        }
        break;
    case 'J':
    case 'j':
        if (m_pReconnectPanel != nullptr && m_pReconnectPanel->IsVisible() != 0) {
            if (rContainer.m_pFocus != nullptr &&
                (rContainer.m_pFocus == m_pAccountInput || rContainer.m_pFocus == m_pPasswordInput)) {
                rContainer.SetFocus(m_pReconnectPanel);
            }
            if (std::strlen(g_szSavedAccount) < 4) {
                ShowNotice(GetStringById(1900, "Digite login e senha e clique em 'Reconexao' "), kNoticeMs);
                return 0;
            }
            m_pReconnectPanel->SetVisible(0);
        }
        break;
    default:
        break;
    }
    return KXScene::OnCharEvent(nChar, uFlags);
}
