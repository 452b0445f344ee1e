// KXSelectCharScene: construction, the start of the scene (set, sky, controls, slot characters, class
// previews, music), the frame (button throttles, keep-alive, data error), the control events, the keys and
// the mouse gate.
#include "scenes/select_char_scene.h"

#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_auto_reconnect.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/scenes_messages.h"
#include "scenes/select_char_messages.h"
#include "scenes/sky_state.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"
#include "world/sky.h"

namespace {

constexpr float kSelectFarClip = 70.0f;
constexpr uint32_t kSetFogColour = 0x444433;
constexpr int32_t kCellGridOrigin = 2048;
constexpr int32_t kSetSkyType = 3;
constexpr int32_t kTerrainFaultCode = 13;
constexpr uint32_t kEnterThrottleMs = 2000;
constexpr uint32_t kEnterReenableMs = 3000;
constexpr uint32_t kCreateReenableMs = 2000;
constexpr uint32_t kKeepAliveMs = 250000;
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyInsert = 45;
constexpr int32_t kKeypadFirstId = 66433;
constexpr int32_t kKeypadLastId = 66446;
constexpr int32_t kSecondPasswordModalSlot = 1;
constexpr const char* kSetTerrain = "env\\character.trn";
constexpr const char* kSetObjects = "env\\character.dat";

float ScaleX() {
    return g_fUIScaleX != 0.0f ? g_fUIScaleX : 1.0f;
}

float ScaleY() {
    return g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
}

void CentreOnRenderArea(SControl* pControl, float fOffsetX) {
    if (pControl != nullptr) {
        pControl->SetPosition((GetRenderWidth() - pControl->m_fWidth) * 0.5f + fOffsetX,
                              (GetRenderHeight() - pControl->m_fHeight) * 0.5f);
    }
}

void SendHeaderOnly(uint16_t wType) {
    if (g_pMainSocket == nullptr) {
        return;
    }
    MsgHeader header{};
    header.m_wType = wType;
    g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&header), static_cast<int>(sizeof(header)));
}

} // namespace

KXSelectCharScene::KXSelectCharScene() {
    g_fFarClipDistance = kSelectFarClip;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_bySelectedCharacter = kNoSelectedCharacter;
        // The allied guild belongs to the character that leaves: the next one starts without one.
        g_pObjectManager->m_nAllyGuildWord = 0;
    }
    m_nSceneId = kSceneKindSelectChar;
    m_nViewMode = kViewModeList;
}

KXSelectCharScene::~KXSelectCharScene() {
    if (g_pObjectManager != nullptr && g_pObjectManager->m_pPreviewModel != nullptr) {
        for (KXHuman* pPreview : m_apClassHumans) {
            if (pPreview != nullptr && g_pObjectManager->m_pPreviewModel == pPreview) {
                g_pObjectManager->m_pPreviewModel = nullptr;
            }
        }
    }
}

SControl* KXSelectCharScene::Find(int32_t nControlId) const {
    return m_pControlContainer != nullptr ? m_pControlContainer->FindControl(nControlId) : nullptr;
}

void KXSelectCharScene::SetShown(int32_t nControlId, int32_t bShown) const {
    if (SControl* p = Find(nControlId)) {
        p->SetVisible(bShown);
    }
}

void KXSelectCharScene::SetEnabledById(int32_t nControlId, int32_t bEnabled) const {
    if (SControl* p = Find(nControlId)) {
        p->SetEnabled(bEnabled);
    }
}

bool KXSelectCharScene::IsShown(int32_t nControlId) const {
    SControl* p = Find(nControlId);
    return p != nullptr && p->IsVisible() != 0;
}

void KXSelectCharScene::SetTextById(int32_t nControlId, const char* szText) const {
    if (auto* p = dynamic_cast<SText*>(Find(nControlId))) {
        p->SetText(szText, 0);
    }
}

const char* KXSelectCharScene::SlotName(int32_t nSlot) {
    if (g_pObjectManager == nullptr || nSlot < 0 || nSlot >= kSelectSceneSlots) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(g_pObjectManager->m_abyCharacterList + kCharListNameOffset +
                                         kCharListNameBytes * static_cast<size_t>(nSlot));
}

void KXSelectCharScene::ShowTextNotice(int32_t nTextId, uint32_t uMs) {
    ShowNotice(GetStringById(nTextId, ""), uMs);
}

TreeNode* KXSelectCharScene::GetSlotCharacter(int32_t nSlot) const {
    if (nSlot < 0 || nSlot >= kSelectSceneSlots) {
        return nullptr;
    }
    return m_apSlotHumans[nSlot] != nullptr ? m_apSlotHumans[nSlot] : m_apSlotCharacters[nSlot];
}

SControl* KXSelectCharScene::GetSlotEntryControl(int32_t nIndex) const {
    return nIndex >= 0 && nIndex < kSelectSceneEntryControls ? m_apEntryControls[nIndex] : nullptr;
}

int KXSelectCharScene::InitializeScene() {
    LoadControlFile("UI\\SelCharScene2.txt");
    if (m_pControlContainer == nullptr) {
        m_pControlContainer = std::make_unique<SControlContainer>(this);
    }
    const uint32_t uNow = GetGameTimeNow();
    if (g_bAutoReconnect != 0) {
        g_nReconnectStep = 1;
        if (m_pReconnectPanel != nullptr) {
            m_pReconnectPanel->Refresh(0);
        }
        m_nReconnectNoticeTime = static_cast<int32_t>(uNow);
        g_nSecondPasswordState = 0;
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_dwFogColor = kSetFogColour;
    }
    if (g_pObjectManager != nullptr && g_pObjectManager->GetCamera() != nullptr) {
        g_pObjectManager->GetCamera()->m_nFollowMode = 0;
    }
    g_nCellGridOriginX = kCellGridOrigin;
    g_nCellGridOriginY = kCellGridOrigin;

    auto* pGround = new KXGround();
    m_apGroundSlots[0] = pGround;
    if (pGround->LoadTerrain(kSetTerrain) == 0) {
        if (m_bCriticalDataError == 0) {
            ReportClientFault(kTerrainFaultCode, 0, 0, 0, 0);
        }
        m_bCriticalDataError = 1;
    }
    m_pCurrentGround = pGround;
    pGround->BuildMiniMap();

    auto* pObjects = new KXObjectContainer(pGround);
    m_apObjectSlots[0] = pObjects;
    m_pTileGroup->AddChild(pObjects);
    // The ground goes under the tile group before the list can fail, so the scene deletes it either way.
    m_pTileGroup->AddChild(pGround);
    if (pObjects->LoadObjectList(kSetObjects) == 0) {
        WriteLogLine("DataFile Not Found\r\n");
        plat::MessageBoxA(g_pApp != nullptr ? g_pApp->m_hWnd : nullptr, "DataFile Not Found.", "File Lost",
                          plat::kMB_OK);
        plat::PostMessage(g_pApp != nullptr ? g_pApp->m_hWnd : nullptr, plat::WM_CLOSE, 0, 0);
        return 0;
    }
    m_pSky = new KXSky();
    AddChild(m_pSky);
    m_pSky->SetSkyType(kSetSkyType);

    m_apEntryControls[0] = Find(kSelCharEnterId);
    m_apEntryControls[1] = Find(kSelCharPutBackId);
    m_apEntryControls[2] = Find(kSelCharDeleteId);
    for (int32_t nId : {kSelCharPassThroughId, kSelCharCreatePassThroughIds[0], kSelCharCreatePassThroughIds[1]}) {
        if (SControl* p = Find(nId)) {
            p->m_bTakesMouse = 0;
        }
    }
    for (int32_t nId : {kSelCharKeypadPanelId, kSelCharDeleteNamePanelId, kSelCharDeleteId, kSelCharCentredPanelId}) {
        SetShown(nId, 0);
    }
    CentreOnRenderArea(Find(kSelCharKeypadPanelId), 0.0f);
    CentreOnRenderArea(Find(kSelCharCentredPanelId), 0.0f);
    if (SControl* pPanel = Find(kSelCharPasswordPanelId)) {
        CentreOnRenderArea(pPanel, -10.0f);
        pPanel->SetVisible(0);
        pPanel->m_bModal = 1;
        m_pControlContainer->m_apModalControls[kSecondPasswordModalSlot] = pPanel;
    }
    if (auto* pInput = dynamic_cast<SEditableText*>(Find(kSelCharPasswordInputId))) {
        pInput->m_bPassword = 1;
    }
    SetShown(kSelCharKeypadPanelId, g_nSecondPasswordState == 0 ? 1 : 0);
    ShuffleKeypad();
    if (SControl* p = Find(kSelCharLoweredTextId)) {
        p->SetPosition(p->m_fX, p->m_fY + 5.0f);
    }
    if (SControl* p = Find(kSelCharSideAnchorId)) {
        p->ClearX();
        p->AlignToBottomEdge();
        p->SetPosition(p->m_fX + 30.0f * ScaleX(), p->m_fY - 30.0f * ScaleY());
    }
    if (auto* p = dynamic_cast<SText*>(Find(kSelCharValueTextId))) {
        p->m_byNumberMode = kNumberModeGrouped;
    }
    if (auto* p = dynamic_cast<SText*>(Find(kSelCharBigValueTextId))) {
        p->m_byNumberMode = kNumberModeGrouped;
    }
    if (auto* p = dynamic_cast<SText*>(Find(kSelCharBackCodeTextId))) {
        p->m_byNumberMode = kNumberModeGrouped;
    }

    SetViewMode(kViewModeList);
    RefreshSlots(0);

    m_pItemGroup = new TreeNode(0);
    AddChild(m_pItemGroup);
    BuildClassPreviews();

    if (g_nFieldMusicTrack != 0) {
        if (g_pApp != nullptr && g_pApp->m_pMusicPlayer != nullptr) {
            delete g_pApp->m_pMusicPlayer;
            const int32_t nVolume = g_pApp->m_nMusicVolume * 30 - 3000;
            g_pApp->m_pMusicPlayer = new MusicPlayer(1, nVolume);
            g_pApp->m_pMusicPlayer->SetVolume(0, nVolume);
            g_pApp->m_pMusicPlayer->PlayTrack(0);
        }
        g_nFieldMusicTrack = 0;
    }
    return 1;
}

int KXSelectCharScene::FrameUpdate(uint32_t uTime) {
    KXScene::FrameUpdate(uTime);
    UpdateTitleLabels();
    if (!IsCurrentScene()) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    SControl* pEnter = Find(kSelCharEnterId);
    if (uNow - m_nEnterRequestTime > kEnterReenableMs && pEnter != nullptr && pEnter->m_bEnabled == 0) {
        for (int32_t nId : {kSelCharEnterId, kSelCharPutBackId, kSelCharDeleteId}) {
            SetEnabledById(nId, 1);
        }
    }
    SControl* pCreate = Find(kSelCharCreateButtonId);
    if (uNow - m_nCreateRequestTime > kCreateReenableMs && pCreate != nullptr && pCreate->m_bEnabled == 0) {
        pCreate->SetEnabled(1);
    }
    if (m_bDeletePending != 0) {
        for (int32_t nId : {kSelCharCreateButtonId, kSelCharEnterId, kSelCharPutBackId, kSelCharDeleteId}) {
            SetEnabledById(nId, 0);
        }
    }
    if (uNow - g_nLastSendTime > kKeepAliveMs) {
        SendHeaderOnly(MSG_Ping);
    }
    if (m_bCriticalDataError != 0 && m_pMessagePanel != nullptr) {
        m_pMessagePanel->ShowMessage("Critical Data Error In Client", 0);
        m_pMessagePanel->Show(1, 0);
    }
    if (g_bAutoReconnect != 0) {
        RunAutomaticReentry(uNow);
    }
    return 1;
}

int KXSelectCharScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    const uint32_t uNow = GetGameTimeNow();
    if (nControlId == kSelCharLeaveId) {
        if (m_nViewMode == kViewModeList) {
            if (m_pConfirmBox != nullptr) {
                m_pConfirmBox->Ask(GetStringById(11, ""), kSelCharQuitQuestion, nullptr);
                m_pConfirmBox->SetVisible(1);
            }
        } else {
            SetViewMode(kViewModeList);
        }
        return 1;
    }
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->OnControlEvent(nControlId, nValue);
    }
    const bool bBoxOk = nControlId == kMessageBoxControlId && nValue == kMessageBoxAnswerOk && m_pConfirmBox != nullptr;
    if (bBoxOk && m_pConfirmBox->GetRequestCode() == kSelCharQuitQuestion) {
        g_bAutoReconnect = 0;
        g_bReconnecting = 0;
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kSceneCodeSelectServer);
        }
        return 1;
    }
    if (OnPasswordControl(nControlId, nValue) != 0) {
        return 1;
    }
    if ((nControlId >= kKeypadFirstId && nControlId <= kKeypadLastId) || g_nSecondPasswordState == 0) {
        return 1;
    }
    switch (nControlId) {
    case kSelCharImeToggleId: {
        SControl* pFocus = m_pControlContainer != nullptr ? m_pControlContainer->m_pFocus : nullptr;
        if (dynamic_cast<SEditableText*>(pFocus) != nullptr && pFocus->IsVisible() != 0 &&
            g_pEventTranslator != nullptr) {
            if (g_pEventTranslator->IsImeNativeMode()) {
                g_pEventTranslator->SetImeAlphanumeric();
            } else {
                g_pEventTranslator->SetImeNative();
            }
        }
        return 1;
    }
    case kSelCharEnterId: {
        if (uNow - m_nEnterRequestTime <= kEnterThrottleMs) {
            break;
        }
        const int32_t nSlot =
            g_pObjectManager != nullptr ? static_cast<int8_t>(g_pObjectManager->m_bySelectedCharacter) : -1;
        if (nSlot < 0 || nSlot >= kSelectSceneSlots) {
            ShowTextNotice(14, kNoticeMs);
        } else if (m_apSlotHumans[nSlot] != nullptr && SlotName(nSlot)[0] != '\0') {
            MsgSelectCharacter msg = EncodeSelectCharacter(nSlot);
            msg.m_header.m_wId = 0;
            if (g_pMainSocket != nullptr) {
                g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
            }
            m_nEnterRequestTime = uNow;
            for (int32_t nId : {kSelCharEnterId, kSelCharPutBackId, kSelCharDeleteId}) {
                SetEnabledById(nId, 0);
            }
        }
        return 1;
    }
    case kSelCharCreateButtonId:
        RequestCreate();
        return 1;
    case kSelCharDeleteId:
        if (m_pConfirmBox != nullptr) {
            m_pConfirmBox->Ask(GetStringById(18, ""), kSelCharDeleteId, nullptr);
            m_pConfirmBox->SetVisible(1);
        }
        return 1;
    case kSelCharNewId:
        SetViewMode(kViewModeCreate);
        return 1;
    case kSelCharPutBackId: {
        int32_t nSelected = -1;
        for (int32_t s = 0; s < kSelectSceneSlots && nSelected < 0; ++s) {
            if (m_apSlotHumans[s] != nullptr && m_apSlotHumans[s]->m_bSelected != 0) {
                nSelected = s;
            }
        }
        if (nSelected < 0) {
            SetViewMode(kViewModeList);
        } else {
            MoveCameraToCharacter(nSelected, 0, 1);
            m_apSlotHumans[nSelected]->m_bSelected = 0;
            SetShown(kSelCharInfoPanelId, 0);
        }
        if (IsShown(kSelCharDeleteId)) {
            SetShown(kSelCharDeleteId, 0);
        }
        return 1;
    }
    case kSelCharLeaveClassId:
        LeaveClassPreview();
        return 1;
    case kSelCharDeleteNameOkId:
        OnDeleteNameConfirmed();
        return 1;
    case kSelCharDeleteNameCancelId:
        SetShown(kSelCharDeleteNamePanelId, 0);
        m_bDeletePending = 0;
        return 1;
    case kSelCharPasswordOkId:
        OnDeletePasswordConfirmed();
        return 1;
    case kSelCharPasswordCancelId:
        SetShown(kSelCharPasswordPanelId, 0);
        if (m_pControlContainer != nullptr) {
            m_pControlContainer->SetFocus(nullptr);
        }
        return 1;
    case kMessageBoxControlId: {
        if (m_pConfirmBox == nullptr) {
            return 1;
        }
        if (nValue == 1) {
            m_pConfirmBox->SetVisible(0);
            return 1;
        }
        if (nValue != kMessageBoxAnswerOk) {
            return 1;
        }
        const int32_t nSlot =
            g_pObjectManager != nullptr ? static_cast<int8_t>(g_pObjectManager->m_bySelectedCharacter) : -1;
        switch (m_pConfirmBox->GetRequestCode()) {
        case kSelCharDeleteId:
            if (nSlot >= 0 && nSlot < kSelectSceneSlots) {
                SetShown(kSelCharPasswordPanelId, 1);
                if (m_pControlContainer != nullptr) {
                    m_pControlContainer->SetFocus(Find(kSelCharPasswordInputId));
                }
            }
            break;
        case kSelCharSlotDeleteQuestion:
            if (nSlot >= 0 && nSlot < kSelectSceneSlots) {
                SendDelete(nSlot, SlotName(nSlot));
                ShowTextNotice(206, 0);
            }
            break;
        case 0:
            m_pConfirmBox->SetVisible(0);
            break;
        default:
            break;
        }
        return 1;
    }
    default:
        break;
    }
    return 0;
}

int KXSelectCharScene::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    const int32_t nCode = nChar & 0xFF;
    if (nCode == kKeyEnter) {
        if (m_pControlContainer != nullptr && m_pControlContainer->m_pFocus != nullptr &&
            m_pControlContainer->m_pFocus == Find(kSelCharNameInputId)) {
            OnControlEvent(kSelCharCreateButtonId, 0);
        }
        return KXScene::OnCharEvent(nChar, uFlags);
    }
    if (nCode == kKeyEscape) {
        if (IsShown(kSelCharInfoPanelId)) {
            OnControlEvent(kSelCharPutBackId, 0);
        } else if (IsShown(kSelCharClassPanelId)) {
            OnControlEvent(kSelCharLeaveClassId, 0);
        } else {
            OnControlEvent(kSelCharLeaveId, 0);
        }
        return 1;
    }
    return KXScene::OnCharEvent(nChar, uFlags);
}

int KXSelectCharScene::OnKeyDownEvent(int32_t nKey) {
    if (KXScene::OnKeyDownEvent(nKey) == 0 && nKey == kKeyInsert && g_pMainSocket != nullptr) {
        const int32_t nOwnId = g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0;
        MsgChatCommand msg = EncodeChatCommand(static_cast<uint16_t>(nOwnId), "time", nullptr, nullptr);
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
    }
    return 1;
}

int KXSelectCharScene::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (KXScene::OnMouseEvent(uMessage, uButtons, nX, nY) == 1) {
        return 1;
    }
    const bool bBoxShown = (m_pNoticeBox != nullptr && m_pNoticeBox->IsVisible() != 0) ||
                           (m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() != 0);
    if (bBoxShown || IsShown(kSelCharPasswordPanelId) || m_bCriticalDataError != 0 ||
        IsShown(kSelCharDeleteNamePanelId)) {
        return 1;
    }
    if (g_nSecondPasswordState == 0) {
        OnPasswordMouse(uMessage, uButtons, nX, nY);
        return 1;
    }
    if (uMessage != plat::WM_LBUTTONUP || nX <= 0 || nY <= 0 || static_cast<float>(nX) >= GetRenderWidth() ||
        static_cast<float>(nY) >= GetRenderHeight()) {
        return 0;
    }
    return m_nViewMode == kViewModeList ? PickSlotCharacter() : PickClassPreview();
}
