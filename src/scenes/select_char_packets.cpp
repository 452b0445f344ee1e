// KXSelectCharScene: the replies the scene takes (character lists, entering the world, the errors, slot
// messages, the delete reply) through a table of (type, smallest size, handler), the delete requests of
// its three roads, and the encoders of the scene's requests.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "effects/skill_judgement.h"
#include "field/exit_countdown.h"
#include "packs/scrambled_text.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/select_char_messages.h"
#include "scenes/select_char_scene.h"
#include "scenes/sky_state.h"
#include "ui/message_panel.h"
#include "ui/s_editable_text.h"
#include "ui/ui_messages.h"

namespace {

constexpr uint32_t kNoticeMs = 2000;
constexpr uint32_t kDeleteNoticeMs = 3500;
constexpr uint32_t kVersionNoticeMs = 4000;
// OnEnterWorld reads here only after its check against kEnterWorldMinSize.
constexpr size_t kEnterWorldSkyStateOffset = 1352;
constexpr uint16_t MSG_WrongPassword = 3875;
constexpr uint16_t MSG_SecondPassword = 4062;
constexpr uint16_t MSG_SecondPasswordReset = 4063;
// Length limits in bytes for the name typed to confirm a delete, both inclusive.
constexpr size_t kDeleteNameMin = 4;
constexpr size_t kDeleteNameMax = 12;

struct SelectCharMessage {
    uint16_t wType;
    size_t uMinSize;
};

// Every type the scene reads past its header, with the bytes its handler reads.
constexpr SelectCharMessage kMessageSizes[] = {
    {MSG_CharacterListA, kCharacterListMessageMinSize},
    {MSG_CharacterListB, kCharacterListMessageMinSize},
    {MSG_EnterWorld, kEnterWorldMinSize},
    {MSG_CharacterSlotPosition, sizeof(MsgCharacterSlot)},
    {MSG_CharacterSlotEffect, sizeof(MsgCharacterSlot)},
    {MSG_CharacterDelete, sizeof(MsgCharacterDeleteReply)},
};

// True when two neighbouring bytes are A1 A1, the full-width blank of the double-byte code pages.
// Testing p[1] as well keeps the scan from reading past the terminator.
bool HasDoubleBlank(const char* szText) {
    for (const char* p = szText; p[0] != '\0' && p[1] != '\0'; ++p) {
        if (static_cast<uint8_t>(p[0]) == 0xA1 && static_cast<uint8_t>(p[1]) == 0xA1) {
            return true;
        }
    }
    return false;
}

// Sends the record's bytes as they lie in memory, so T has to be one of the packed message
// structs. The reference is not const because the socket completes the header in place. Without a
// socket the message is dropped silently.
template <typename T> void Send(T& rMessage) {
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&rMessage), static_cast<int>(sizeof(rMessage)));
    }
}

} // namespace

// Gives 0 for a type that is not in the table, which OnPacketEvent takes as "no size check": 4010
// gives 20, 281 gives 0. A new handler that reads past the header needs a row in kMessageSizes.
size_t GetSelectCharMessageMinSize(uint16_t wType) {
    for (const SelectCharMessage& r : kMessageSizes) {
        if (r.wType == wType) {
            return r.uMinSize;
        }
    }
    return 0;
}

// The braces zero the whole record, so m_nZero, the header id and the bytes behind both texts go
// out as 0. The limit of 15 leaves the last byte of each 16-byte field for the terminator.
MsgCharacterDelete EncodeCharacterDelete(int32_t nSlot, const char* szName, const char* szConfirm) {
    MsgCharacterDelete msg{};
    msg.m_header.m_wType = MSG_CharacterDelete;
    msg.m_nSlot = nSlot;
    CopyFixedText(msg.m_szName, sizeof(msg.m_szName), szName, kCharRequestTextMax);
    CopyFixedText(msg.m_szConfirm, sizeof(msg.m_szConfirm), szConfirm, kCharRequestTextMax);
    return msg;
}

// The returned record holds the password as typed, so the caller has to wipe its copy after
// sending.
MsgCharacterRequest529 EncodeCharacterRequest529(int32_t nSlot, const char* szName, const char* szPassword) {
    MsgCharacterRequest529 msg{};
    msg.m_header.m_wType = MSG_CharacterRequest529;
    msg.m_nSlot = nSlot;
    CopyFixedText(msg.m_szName, sizeof(msg.m_szName), szName, kCharRequestTextMax);
    CopyFixedText(msg.m_szPassword, sizeof(msg.m_szPassword), szPassword, kCharRequestTextMax);
    return msg;
}

// RequestCreate may pass up to 31 bytes of filtered name; the copy keeps at most 15 of them.
MsgCharacterRequest527 EncodeCharacterRequest527(int32_t nSlot, const char* szName, int32_t nClass) {
    MsgCharacterRequest527 msg{};
    msg.m_header.m_wType = MSG_CharacterRequest527;
    msg.m_nSlot = nSlot;
    CopyFixedText(msg.m_szName, sizeof(msg.m_szName), szName, kCharRequestTextMax);
    msg.m_nClass = nClass;
    return msg;
}

// Returns 1 when the message has been dealt with, also when it was dropped as too short, and 0
// when the type is unknown here or this scene is not the current one.
int KXSelectCharScene::OnPacketEvent(int32_t nType, const uint8_t* pMessage) {
    // The scene base goes first and can take a message even when this scene is not current; what
    // it takes does not reach the switch below.
    if (KXScene::OnPacketEvent(nType, pMessage) == 1) {
        return 1;
    }
    if (pMessage == nullptr || !IsCurrentScene()) {
        return 0;
    }
    const uint16_t wType = GetMsgType(pMessage);
    const size_t uMinSize = GetSelectCharMessageMinSize(wType);
    // The one size check for the table's types: OnSlotEffect and OnDeleteReply read their fields
    // without checking again. Enter-world is let through because OnEnterWorld does its own check
    // and tells the player about the mismatch instead of dropping the message.
    if (uMinSize != 0 && wType != MSG_EnterWorld && !CheckMessageSize(pMessage, uMinSize)) {
        // A delete reply cut short still ends the wait, or the list buttons would stay disabled for good.
        if (wType == MSG_CharacterDelete && m_bDeletePending != 0) {
            m_bDeletePending = 0;
            ShowTextNotice(204, kNoticeMs);
        }
        return 1;
    }
    switch (wType) {
    case MSG_CharacterListA:
    case MSG_CharacterListB:
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->Show(0, 0);
        }
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->StoreCharacterList(pMessage);
        }
        // List B also runs the put-back control's event, as if it had been used, before the slots
        // are refreshed.
        if (wType == MSG_CharacterListB) {
            OnControlEvent(kSelCharPutBackId, 0);
            RefreshSlots(2);
        } else {
            RefreshSlots(1);
        }
        // List A shows the list view again, its camera path from the start: scripted runs wait for this line
        // and then for that path's end before they pick a character.
        WriteLogLine("Character list received\r\n");
        return 1;
    case MSG_EnterWorld:
        OnEnterWorld(pMessage);
        return 1;
    case MSG_CharacterError281:
        ShowTextNotice(21, kNoticeMs);
        return 1;
    case MSG_CharacterError282:
        ShowTextNotice(19, kNoticeMs);
        return 1;
    case MSG_CharacterError283:
        ShowTextNotice(20, kNoticeMs);
        return 1;
    // Taken without any effect, so that it counts as handled.
    case MSG_CharacterSlotPosition:
        return 1;
    case MSG_CharacterSlotEffect:
        OnSlotEffect(pMessage);
        return 1;
    // The type alone is the signal; nothing past the header is read, which is why it has no row in
    // the size table.
    case MSG_CharacterFlag1961:
        g_bSlotDeleteMode = 1;
        return 1;
    case MSG_WrongPassword:
    case MSG_SecondPassword:
    case MSG_SecondPasswordReset:
        OnPasswordPacket(nType, pMessage);
        return 1;
    case MSG_CharacterDelete:
        OnDeleteReply(pMessage);
        return 1;
    default:
        return 0;
    }
}

// Stores the world data and leaves for the field scene. The steps depend on each other: the store
// fills the own character, the skill bar is derived from it, and the scene switch comes last.
void KXSelectCharScene::OnEnterWorld(const uint8_t* pMessage) {
    const size_t uSize = GetMsgSize(pMessage);
    if (uSize < kEnterWorldMinSize) {
        WriteLogLine("0x114 too short (%d < %d): server / client version mismatch\r\n", static_cast<int>(uSize),
                     static_cast<int>(kEnterWorldMinSize));
        ShowTextNotice(1036, kVersionNoticeMs);
        return;
    }
    // Reset only once the size is accepted; a message that is too short leaves the countdown, the
    // clock and the stored data untouched.
    g_bExitCountdownRunning = 0;
    if (g_pTimerManager != nullptr) {
        g_pTimerManager->SetServerTime(GetMsgTime(pMessage));
    }
    if (g_pObjectManager == nullptr) {
        return;
    }
    ObjectManager& rManager = *g_pObjectManager;
    rManager.StoreEnterWorld(pMessage);
    // Slots 0..3 come from the record; the store shifted 4..19 already.
    for (int i = 0; i < 4; ++i) {
        uint8_t bySkill = rManager.m_OwnCharacter.m_abySkillBar[i];
        // Numbers below 24 are relative to the class and get its block of 24 added: skill 5 of
        // class 2 becomes 5 + 48 = 53. Numbers from 24 up are taken as they are.
        if (bySkill < 24) {
            bySkill = static_cast<uint8_t>(bySkill + 24 * rManager.m_OwnCharacter.m_nClass);
        }
        rManager.m_abySkillBar[i] = bySkill;
    }
    // Read as 16 bits and sign-extended, so FFFF becomes -1.
    g_nSkyState = static_cast<int16_t>(GetMsgU16(pMessage, kEnterWorldSkyStateOffset));
    rManager.SwitchScene(kSceneCodeField);
}

// Plays an effect at the spot of a slot. The slot follows the 12-byte header; a value above the
// signed range turns negative and fails the check. Without an effect group no effect is created.
void KXSelectCharScene::OnSlotEffect(const uint8_t* pMessage) {
    const int32_t nSlot = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    if (nSlot < 0 || nSlot >= kSelectSceneSlots || m_pEffectGroup == nullptr) {
        return;
    }
    const float fOriginX = m_afSlotEffectOrigin[0];
    const float fOriginZ = m_afSlotEffectOrigin[1];
    Vector3 vAt{};
    // The slots form two rows at a right angle. Slots 0 and 1 keep the origin's x and lie 2.8 and
    // 1.4 before it in z; slots 2 and 3 keep its z and lie 1.4 and 2.8 before it in x.
    if (nSlot < 2) {
        vAt = Vector3{fOriginX, 0.0f, fOriginZ - 2.8f + 1.4f * static_cast<float>(nSlot)};
    } else {
        vAt = Vector3{fOriginX - 1.4f * static_cast<float>(nSlot - 1), 0.0f, fOriginZ};
    }
    m_pEffectGroup->AddChild(new KXSkillJudgement(vAt, 1, 0.1f));
}

// Sends the slot's own name along with the confirmation text. The slot is not checked here, so the
// caller does that first, as OnDeleteNameConfirmed does. The wait begins even without a socket; a
// reply ends it, be it complete or cut short.
void KXSelectCharScene::SendDelete(int32_t nSlot, const char* szConfirm) {
    MsgCharacterDelete msg = EncodeCharacterDelete(nSlot, SlotName(nSlot), szConfirm);
    Send(msg);
    m_bDeletePending = 1;
    m_nDeleteRequestTime = GetGameTimeNow();
}

// Sends the delete password for the selected character, then clears the input and closes the panel
// whether or not a request went out.
void KXSelectCharScene::OnDeletePasswordConfirmed() {
    // The cast to a signed byte turns 255 into -1, so it fails the range check like a missing
    // manager.
    const int32_t nSlot =
        g_pObjectManager != nullptr ? static_cast<int8_t>(g_pObjectManager->m_bySelectedCharacter) : -1;
    auto* pInput = dynamic_cast<SEditableText*>(Find(kSelCharPasswordInputId));
    if (nSlot >= 0 && nSlot < kSelectSceneSlots) {
        MsgCharacterRequest529 msg =
            EncodeCharacterRequest529(nSlot, SlotName(nSlot), pInput != nullptr ? pInput->GetText() : "");
        Send(msg);
        // The socket call is done with the record by now, so the local copy of the password can
        // go.
        WipeSecret(&msg, sizeof(msg));
    }
    if (pInput != nullptr) {
        // The whole buffer is overwritten before the text is set to empty, since an empty text
        // alone need not touch the bytes after its terminator.
        WipeSecret(pInput->m_szInput, sizeof(pInput->m_szInput));
        pInput->SetInputText("");
    }
    SetShown(kSelCharPasswordPanelId, 0);
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
}

// Closes the panel first, so a refused name leaves only the notice on screen. The typed text stays
// in its control on every path, because OnDeleteReply takes the name for its notice from there.
void KXSelectCharScene::OnDeleteNameConfirmed() {
    SetShown(kSelCharDeleteNamePanelId, 0);
    auto* pInput = dynamic_cast<SEditableText*>(Find(kSelCharDeleteNameInputId));
    const char* szTyped = pInput != nullptr && pInput->GetText() != nullptr ? pInput->GetText() : "";
    const size_t uLength = std::strlen(szTyped);
    if (uLength < kDeleteNameMin) {
        ShowTextNotice(15, kNoticeMs);
        return;
    }
    if (uLength > kDeleteNameMax) {
        ShowTextNotice(16, kNoticeMs);
        return;
    }
    const char* szFiltered = FilterText(szTyped);
    // The filter must leave the name exactly as typed; RequestCreate, by contrast, sends the
    // filtered text. The null test has to stand before strcmp, which must not be given a null
    // pointer.
    if (!IsValidCharacterName(szTyped) || szFiltered == nullptr || std::strcmp(szFiltered, szTyped) != 0 ||
        HasDoubleBlank(szTyped)) {
        ShowTextNotice(17, kNoticeMs);
        return;
    }
    const int32_t nSlot =
        g_pObjectManager != nullptr ? static_cast<int8_t>(g_pObjectManager->m_bySelectedCharacter) : -1;
    // With no character selected nothing is sent and no notice appears.
    if (nSlot < 0 || nSlot >= kSelectSceneSlots) {
        return;
    }
    SendDelete(nSlot, szTyped);
}

// Applies the server's answer to a delete. OnPacketEvent has already made sure that the whole
// 20-byte record is there, and it is copied out so that the message buffer needs no particular
// alignment.
void KXSelectCharScene::OnDeleteReply(const uint8_t* pMessage) {
    MsgCharacterDeleteReply reply{};
    std::memcpy(&reply, pMessage, sizeof(reply));
    // Comes before the slot check, so an answer with a slot out of range still ends the wait.
    m_bDeletePending = 0;
    const int32_t nSlot = reply.m_nSlot;
    if (nSlot < 0 || nSlot >= kSelectSceneSlots) {
        return;
    }
    switch (reply.m_nResult) {
    case 0: {
        auto* pInput = dynamic_cast<SEditableText*>(Find(kSelCharDeleteNameInputId));
        const char* szTyped = pInput != nullptr && pInput->GetText() != nullptr ? pInput->GetText() : "";
        char szName[kCharListNameBytes + 1] = {};
        // The typed name is preferred and then cleared for the next delete. The fallback reads the
        // slot's character, so it has to run before that character is marked dead and its entry
        // set to null below. A text that is not empty implies that pInput is not null.
        if (szTyped[0] != '\0') {
            std::snprintf(szName, sizeof(szName), "%s", szTyped);
            pInput->SetInputText("");
        } else if (m_apSlotHumans[nSlot] != nullptr) {
            std::snprintf(szName, sizeof(szName), "%s", m_apSlotHumans[nSlot]->m_szName);
        }
        char szNotice[256];
        FormatStringById(szNotice, sizeof(szNotice), 201, "%s", szName);
        ShowNotice(szNotice, kDeleteNoticeMs);
        // Looks for the character marked as selected, which need not be the one in the reply's
        // slot. The camera moves away from it; with none selected the list view is restarted
        // instead.
        int32_t nSelected = -1;
        for (int32_t s = 0; s < kSelectSceneSlots && nSelected < 0; ++s) {
            if (m_apSlotHumans[s] != nullptr && m_apSlotHumans[s]->m_bSelected != 0) {
                nSelected = s;
            }
        }
        if (nSelected >= 0) {
            // Needs the entry in m_apSlotHumans, because MoveCameraToCharacter returns early on
            // null; hence the move comes before the entry is cleared.
            MoveCameraToCharacter(nSelected, 0, 1);
            m_apSlotHumans[nSelected]->m_bSelected = 0;
        } else {
            SetViewMode(kViewModeList);
        }
        SetShown(kSelCharInfoPanelId, 0);
        SetShown(kSelCharDeleteId, 0);
        SetShown(kSelCharSideButtonIds[0], 1);
        SetEnabledById(kSelCharNewId, 1);
        if (g_pObjectManager != nullptr) {
            // Empties the slot in the stored list, one array at a time, as the block keeps each
            // value for all slots together. For slot 2 the name starts at 16 + 32 = 48, the score
            // at 80 + 96 = 176 and the items at 272 + 320 = 592.
            uint8_t* pBlock = g_pObjectManager->m_abyCharacterList;
            const auto s = static_cast<size_t>(nSlot);
            std::memset(pBlock + kCharListMapXOffset + 2 * s, 0, 2);
            std::memset(pBlock + kCharListMapYOffset + 2 * s, 0, 2);
            std::memset(pBlock + kCharListGuildOffset + 2 * s, 0, 2);
            std::memset(pBlock + kCharListValueOffset + 4 * s, 0, 4);
            std::memset(pBlock + kCharListBigValueOffset + 8 * s, 0, 8);
            std::memset(pBlock + kCharListNameOffset + kCharListNameBytes * s, 0, kCharListNameBytes);
            std::memset(pBlock + kCharListScoreOffset + kCharListScoreBytes * s, 0, kCharListScoreBytes);
            std::memset(pBlock + kCharListItemsOffset + kCharListItemBytes * kCharListItemsPerSlot * s, 0,
                        kCharListItemBytes * kCharListItemsPerSlot);
            if (m_apSlotHumans[nSlot] != nullptr) {
                // Drops the pick first, so m_pPickedHuman does not go on pointing to a character
                // that is being removed.
                if (m_pPickedHuman == m_apSlotHumans[nSlot]) {
                    m_pPickedHuman = nullptr;
                }
                g_pObjectManager->MarkDead(m_apSlotHumans[nSlot]);
            }
            g_pObjectManager->m_bySelectedCharacter = kNoSelectedCharacter;
        }
        // Done even without an object manager, so the slot counts as empty for the camera moves
        // and the selection search.
        m_apSlotHumans[nSlot] = nullptr;
        return;
    }
    // Result 1 asks for the character's name: the panel opens with the focus in its input, whose
    // text OnDeleteNameConfirmed checks and sends in a new delete request.
    case 1:
        ShowTextNotice(202, kDeleteNoticeMs);
        SetShown(kSelCharDeleteNamePanelId, 1);
        if (m_pControlContainer != nullptr) {
            m_pControlContainer->SetFocus(Find(kSelCharDeleteNameInputId));
        }
        return;
    case 2:
        ShowTextNotice(203, kNoticeMs);
        return;
    case 3:
        ShowTextNotice(205, kNoticeMs);
        return;
    case 4:
        ShowTextNotice(1131, kNoticeMs);
        return;
    // Unknown results show the same notice as a reply that was cut short. Like results 1 to 3,
    // they leave the slot and its character as they are.
    default:
        ShowTextNotice(204, kNoticeMs);
        return;
    }
}
