// SReconnectPanel's step events and buttons: the character entry, the position and party recovery, the CC
// macro and the auto-reconnect switch; SendPartyRecoveryCommand.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "field/field_reconnect_fields.h"
#include "field/three_state_button.h"
#include "fieldinput/party_list_request.h"
#include "rules/string_table.h"
#include "core/scene_interface.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_internal.h"
#include "ui/s_reconnect_panel.h"
#include "ui/ui_messages.h"

namespace {

// Carries out the restoration steps the scenes send and the panel's button presses, both arriving
// as control ids in OnControlEvent. Each case checks the scene it needs, changes g_AutoReconnect
// and then shows a notice, sends a message or both. The buttons for party and position only switch
// a recovery flag; the matching step events do the sending and clear that flag, so each recovery
// is requested once per switch-on. The helpers for the field scene bring its CC controls and
// recovery target in line with the settings. Most messages go straight to the main socket and are
// dropped when there is none.
constexpr uint32_t kNoticeMs = 2000;
constexpr uint32_t kShortNoticeMs = 1000;
// The names in the character list are 16 bytes apart starting at byte 16, so slot 2 has its name
// at 16 + 16 * 2 = 48.
constexpr int kCharacterListNameOffset = 16;
constexpr int kCharacterListNameBytes = 16;
constexpr int kLeaderNameMinLength = 4;

// Keeps the low 16 bits of the id; 0 stands for "no object manager".
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
}

// The own name from the account's character record ("" without an object manager), cut to 15 bytes.
void CopyOwnName(char* pField, size_t uCapacity) {
    const char* szName = "";
    // One byte longer than the record's name and filled with zeros, so a name that uses its whole
    // field still ends in a terminator.
    char szOwn[sizeof(CharacterRecord::m_szName) + 1] = {};
    if (g_pObjectManager != nullptr) {
        std::memcpy(szOwn, g_pObjectManager->m_OwnCharacter.m_szName, sizeof(CharacterRecord::m_szName));
        szName = szOwn;
    }
    CopyFixedText(pField, uCapacity, szName, kPartyLeaderNameMax);
}

int16_t TruncateToInt16(float fValue) {
    // Written as a negation so that NaN, which fails every comparison, is caught here too. Without
    // the two range checks the cast below would be undefined for values that do not fit. In range
    // the fraction is dropped: 2051.9 becomes 2051.
    if (!(fValue > -32768.0f)) {
        return -32768;
    }
    if (fValue >= 32767.0f) {
        return 32767;
    }
    return static_cast<int16_t>(fValue);
}

// The record's own bytes are sent, so T must be a flat message structure without pointers. Without
// a main socket the record is dropped and the caller is not told.
template <typename T> void SendDirect(T& rRecord) {
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&rRecord), static_cast<int>(sizeof(T)));
    }
}

void StampActionTime(SceneInterface* pScene, uint32_t dwNow) {
    if (pScene != nullptr) {
        pScene->SetReconnectNoticeTime(dwNow);
    }
}

} // namespace

void ShowReconnectNotice(SceneInterface* pScene, const char* szText, uint32_t dwDurationMs) {
    if (pScene == nullptr || pScene->GetMessagePanel() == nullptr) {
        return;
    }
    pScene->GetMessagePanel()->ShowMessage(szText, dwDurationMs);
    pScene->GetMessagePanel()->Show(1, 1);
}

// Also corrects g_MacroCc itself, not just what is displayed, so a later save stores the corrected
// percentages. Each control may be missing and is then skipped.
void ShowMacroCcControls(SceneInterface* pScene) {
    struct ModeLook {
        int32_t m_nPicture;
        int m_nUIString;
    };
    // Indexed by the CC mode: mode 2 takes picture 456 and string 227. A mode outside 0..3 leaves
    // the button's picture and hover text unchanged.
    static const ModeLook s_aLooks[] = {{458, 229}, {455, 226}, {456, 227}, {459, 230}};
    const FieldReconnectFields* pFields = FindFieldReconnectFields(pScene);
    SButton* pModeButton = pFields != nullptr ? pFields->m_pCcModeButton : nullptr;
    if (pModeButton != nullptr && g_MacroCc.m_nMode >= 0 && g_MacroCc.m_nMode <= 3) {
        const ModeLook& rLook = s_aLooks[g_MacroCc.m_nMode];
        pModeButton->SetPicture(rLook.m_nPicture);
        if (pModeButton->m_pHoverText != nullptr) {
            pModeButton->m_pHoverText->SetText(g_aUIStrings[rLook.m_nUIString], 0);
        }
    }
    // Done before the return for missing fields, so the percentages are corrected even when the
    // scene has no controls to show them.
    if (g_MacroCc.m_nFirstPercent < 1) {
        g_MacroCc.m_nFirstPercent = 30;
    }
    if (g_MacroCc.m_nSecondPercent < 1) {
        g_MacroCc.m_nSecondPercent = 30;
    }
    if (pFields == nullptr) {
        return;
    }
    char szText[32];
    if (pFields->m_pFirstPercentText != nullptr) {
        std::snprintf(szText, sizeof(szText), "%d%%", g_MacroCc.m_nFirstPercent);
        pFields->m_pFirstPercentText->SetText(szText, 0);
    }
    if (pFields->m_pSecondPercentText != nullptr) {
        std::snprintf(szText, sizeof(szText), "%d%%", g_MacroCc.m_nSecondPercent);
        pFields->m_pSecondPercentText->SetText(szText, 0);
    }
    SetThreeStateButton(pFields->m_pCcOptionButton, g_MacroCc.m_nOption);
}

// Works on g_MacroCc, so the saved values must have been copied there first, as KeepSettings does
// before calling it.
void ApplyKeptMacroToField(SceneInterface* pScene) {
    if (pScene == nullptr || pScene->GetSceneId() != kSceneKindField) {
        return;
    }
    const FieldReconnectFields* pFound = FindFieldReconnectFields(pScene);
    if (pFound == nullptr || pFound->m_pCcOptionButton == nullptr) {
        return;
    }
    // The editable fields are fetched only after the read-only lookup has shown that the scene has
    // its option button.
    FieldReconnectFields* pFields = EditFieldReconnectFields(pScene);
    SetThreeStateButton(pFields->m_pCcOptionButton, g_MacroCc.m_nOption);
    // Both coordinates must be nonzero; a saved (2100, 0) leaves the scene's previous target
    // untouched rather than replacing half of it.
    if (g_AutoReconnect.m_nSavedX != 0 && g_AutoReconnect.m_nSavedY != 0) {
        pFields->m_nRecoveryTargetX = g_AutoReconnect.m_nSavedX;
        pFields->m_nRecoveryTargetY = g_AutoReconnect.m_nSavedY;
    }
}

// Outside the field scene nothing is sent, and a mode other than 1 or 2 sends nothing either.
void SendPartyRecoveryCommand(int32_t nMode) {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return;
    }
    std::printf("\n mode %d", nMode);
    if (nMode == 1) {
        MsgChatCommand msg = EncodeChatCommand(OwnClientId(), "partypass", nullptr, nullptr);
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
        RequestListaGrupoPage();
    } else if (nMode == 2) {
        // Each buffer has one zero byte more than its field, so a leader name of 16 bytes or a
        // password of 6 is still terminated when it is encoded.
        char szLeader[sizeof(g_AutoReconnect.m_szLeaderName) + 1] = {};
        char szPassword[sizeof(g_AutoReconnect.m_szPartyPassword) + 1] = {};
        std::memcpy(szLeader, g_AutoReconnect.m_szLeaderName, sizeof(g_AutoReconnect.m_szLeaderName));
        std::memcpy(szPassword, g_AutoReconnect.m_szPartyPassword, sizeof(g_AutoReconnect.m_szPartyPassword));
        MsgChatCommand msg = EncodeChatCommand(OwnClientId(), "mgetin", szLeader, szPassword);
        SendDirect(msg);
    }
}

// Without an own character the previously saved position is kept. The caller gets no result and
// cannot tell the two cases apart.
void SReconnectPanel::SaveOwnPosition() {
    KXHuman* pOwn = GetCurrentOwnCharacter();
    if (pOwn == nullptr) {
        return;
    }
    // The ground position is (x, z) of the world position.
    g_AutoReconnect.m_nSavedX = TruncateToInt16(pOwn->m_afPosition[0]);
    g_AutoReconnect.m_nSavedY = TruncateToInt16(pOwn->m_afPosition[2]);
}

// Checks everything before changing anything. Only a slot out of range gives a notice; a missing
// scene, character, object manager or name ends the step silently.
void SReconnectPanel::SelectCharacterStep() {
    const int32_t nSlot = g_AutoReconnect.m_nCharacterSlot;
    if (nSlot < 0 || nSlot >= kSelectSceneSlots) {
        ShowReconnectNotice(g_pCurrentScene, GetStringById(14, ""), kNoticeMs);
        return;
    }
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSlotCharacter(nSlot) == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    // A first byte of 0 means an empty name, and such a slot is not entered even if the scene has
    // a character for it.
    const size_t uNameOffset = static_cast<size_t>(kCharacterListNameOffset + kCharacterListNameBytes * nSlot);
    if (g_pObjectManager->m_abyCharacterList[uNameOffset] == 0) {
        return;
    }
    // Hidden only after the last check, so a step that was turned down leaves the entry controls
    // usable.
    for (int i = 0; i < kSelectSceneEntryControls; ++i) {
        if (SControl* pControl = g_pCurrentScene->GetSlotEntryControl(i)) {
            pControl->SetVisible(0);
        }
    }
    g_pObjectManager->m_bySelectedCharacter = static_cast<uint8_t>(nSlot);
    MsgSelectCharacter msg = EncodeSelectCharacter(nSlot);
    SendDirect(msg);
}

// Needs a current scene with a message panel, otherwise every event is ignored. It returns 1 only
// for the character step in the character selection scene, even when SelectCharacterStep stopped
// early, so 1 does not mean that a request was sent. All other cases return 0.
int32_t SReconnectPanel::OnControlEvent(int32_t nControlId, int32_t) {
    SceneInterface* pScene = g_pCurrentScene;
    if (pScene == nullptr || pScene->GetMessagePanel() == nullptr) {
        return 0;
    }
    const bool bInField = pScene->GetSceneId() == kSceneKindField && pScene->GetOwnCharacter() != nullptr;
    const uint32_t dwNow = GetUIGameTime();
    // Render clears the visible flag, so a ping is taken here only if the panel was made visible
    // again since its last draw.
    if (nControlId != 0 && m_bVisible != 0 && nControlId != kReconnectSaveCcId) {
        MeasurePing();
    }
    AutoReconnectState& rState = g_AutoReconnect;
    switch (nControlId) {
    case kReconnectStepSelectCharacter:
        if (pScene->GetSceneId() != kSceneKindSelectChar) {
            return 0;
        }
        SelectCharacterStep();
        return 1;
    case kReconnectSavePartyId:
        StampActionTime(pScene, dwNow);
        // Only the flag changes here; the party request itself goes out with kReconnectStepParty.
        rState.m_bPartyRecovery = rState.m_bPartyRecovery != 0 ? 0 : 1;
        ShowReconnectNotice(pScene,
                            rState.m_bPartyRecovery != 0 ? GetStringById(1763, "Auto recuperacao de grupo enviada.")
                                                         : GetStringById(1764, "Auto recuperacao de grupo desativado."),
                            kNoticeMs);
        return 0;
    case kReconnectStepPosition:
        if (!bInField) {
            return 0;
        }
        StampActionTime(pScene, dwNow);
        // Cleared before the outcome is known, so the recovery is not repeated whether it is sent
        // or cancelled.
        rState.m_bPositionRecovery = 0;
        // With a saved (0, 2000) there is nothing to return to: the present position is stored
        // instead, the step becomes -1 and no request is sent.
        if (rState.m_nSavedX < 1 || rState.m_nSavedY < 1) {
            SaveOwnPosition();
            ShowReconnectNotice(pScene, GetStringById(1762, "Posicao nao salva! Recuperacao de posicao cancelada."),
                                kNoticeMs);
            g_nReconnectStep = -1;
            Hide(0);
        } else {
            MsgPositionRecoveryRequest msg =
                EncodePositionRecoveryRequest(OwnClientId(), rState.m_nSavedX, rState.m_nSavedY);
            SendDirect(msg);
        }
        return 0;
    case kReconnectStepSavePosition:
        if (!bInField) {
            return 0;
        }
        StampActionTime(pScene, dwNow);
        SaveOwnPosition();
        ShowReconnectNotice(pScene, GetStringById(1761, "Posicao salva!"), kShortNoticeMs);
        return 0;
    case kReconnectStepParty: {
        if (!bInField) {
            return 0;
        }
        StampActionTime(pScene, dwNow);
        char szOwn[sizeof(rState.m_szLeaderName)];
        CopyOwnName(szOwn, sizeof(szOwn));
        // Terminated before strlen and strcmp, which would otherwise read past a name that fills
        // all 16 bytes.
        rState.m_szLeaderName[sizeof(rState.m_szLeaderName) - 1] = '\0';
        // A name under 4 characters counts as no leader: "Ana" (3) is replaced by the own name and
        // mode 1 is sent. Longer names are compared with the own name; an equal one means this
        // character leads and sends mode 1, a different one sends mode 2 to join.
        if (std::strlen(rState.m_szLeaderName) < static_cast<size_t>(kLeaderNameMinLength)) {
            std::memcpy(rState.m_szLeaderName, szOwn, sizeof(szOwn));
            SendPartyRecoveryCommand(1);
        } else {
            SendPartyRecoveryCommand(std::strcmp(rState.m_szLeaderName, szOwn) == 0 ? 1 : 2);
        }
        UpdateLeaderText();
        // The request is made once; the flag must be switched on again for another.
        rState.m_bPartyRecovery = 0;
        Hide(0);
        return 0;
    }
    case kReconnectSaveCcId:
        if (!bInField) {
            ShowReconnectNotice(pScene, GetStringById(1765, "Acao nao permitida"), kNoticeMs);
            return 0;
        }
        // Same order as in KeepSettings, but saved even while auto reconnect is off.
        rState.m_anSavedMacro[0] = g_MacroCc.m_nFirstPercent;
        rState.m_anSavedMacro[1] = g_MacroCc.m_nSecondPercent;
        rState.m_anSavedMacro[2] = g_MacroCc.m_nMode;
        rState.m_anSavedMacro[3] = g_MacroCc.m_nOption;
        ShowReconnectNotice(pScene, GetStringById(1766, "Macro CC gravado com sucesso."), kNoticeMs);
        SetSaveStatus(GetStringById(1755, "Salvo"));
        return 0;
    case kReconnectSavePositionId:
        if (!bInField) {
            ShowReconnectNotice(pScene, GetStringById(1765, "Acao nao permitida"), kNoticeMs);
            return 0;
        }
        StampActionTime(pScene, dwNow);
        // Switching on stores the present position at once. Switching off keeps the stored
        // coordinates, so the text below goes on showing them.
        rState.m_bPositionRecovery = rState.m_bPositionRecovery != 0 ? 0 : 1;
        if (rState.m_bPositionRecovery != 0) {
            SaveOwnPosition();
            ShowReconnectNotice(pScene, GetStringById(1767, "Auto recuperacao de posicao ativado."), kNoticeMs);
        } else {
            ShowReconnectNotice(pScene, GetStringById(1768, "Auto recuperacao de posicao desativado."), kNoticeMs);
        }
        {
            char szText[64];
            std::snprintf(szText, sizeof(szText), "X: %d - Y:%d", rState.m_nSavedX, rState.m_nSavedY);
            m_pPositionText->SetText(szText, 0);
        }
        return 0;
    case kReconnectExitId:
        Hide(0);
        return 0;
    case kReconnectToggleId:
        StampActionTime(pScene, dwNow);
        rState.m_bEnabled = rState.m_bEnabled != 0 ? 0 : 1;
        // The copies must follow the switch: after switching on, this one is 0 and the two enabled
        // copies are 1; after switching off, the reverse.
        rState.m_bDisabledCopy = rState.m_bEnabled != 0 ? 0 : 1;
        rState.m_abEnabledCopies[0] = rState.m_bEnabled;
        rState.m_abEnabledCopies[1] = rState.m_bEnabled;
        if (rState.m_bEnabled != 0) {
            // Switching on makes the own character the leader, replacing any saved name, so a
            // party step that finds it unchanged uses mode 1. Switching off leaves both the name
            // and the restoration step as they are.
            CopyOwnName(rState.m_szLeaderName, sizeof(rState.m_szLeaderName));
            g_nReconnectStep = 1;
            ShowReconnectNotice(pScene, GetStringById(1759, "Auto reconexao ativada!"), kNoticeMs);
        } else {
            ShowReconnectNotice(pScene, GetStringById(1760, "Auto reconexao desativada!"), kNoticeMs);
        }
        UpdateStatusText();
        return 0;
    default:
        return 0;
    }
}
