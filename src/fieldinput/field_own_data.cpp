// The field scene's handlers of the own character's and the account's data: the login reply of a
// reconnect, the enter-world data, the return to character selection, storage gold and the skill bar.
// Every handler reads a copy of the message, never the received bytes.
#include "fieldinput/field_own_data.h"

#include <array>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "scenes/sky_state.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/s_progress_bar.h"

namespace {

// Applies server messages that replace or adjust the own character's and the account's data in
// g_pObjectManager, then refreshes controls or switches the scene. The login reply and the
// enter-world data are first copied into a local buffer of their minimum size, while the shorter
// handlers read the message in place after its size check. Enter-world fills the record that the
// return to selection, the gold moves and the skill-bar update work on, so it has to come before
// them. A handler returns 1 whether it applied the message or dropped it.
constexpr int32_t kEnterWorldShortText = 1036;
constexpr uint32_t kEnterWorldShortMs = 4000;
constexpr int32_t kHudBarIds[] = {65621, 65623, 65625, 65626};
// The character record holds the first 4 bytes of the bar; the rest comes from a separate field of
// the enter-world message.
constexpr int kRecordSkillBarBytes = 4;

void HideMessagePanel(SMessagePanel* pPanel) {
    if (pPanel != nullptr) {
        pPanel->Show(0, 1);
    }
}

void SetGameClock(const uint8_t* pMessage) {
    if (g_pTimerManager != nullptr) {
        g_pTimerManager->SetServerTime(GetMsgTime(pMessage));
    }
}

// Needs a message already checked against kStorageGoldMinSize: the amount fills bytes 12 to 15 of
// those 16. The unsigned value is taken as signed, so 0xFFFFFFFF reads as -1.
int32_t ReadAmount(const uint8_t* pMessage) {
    return static_cast<int32_t>(GetMsgU32(pMessage, kStorageGoldAmountOffset));
}

} // namespace

uint8_t MakeSkillBarByteAbsolute(uint8_t byValue, int32_t nClass, bool bSecondRange) {
    // Class 1 turns 105 into 1 x 12 + 105 = 117, while class 0 maps the range onto itself.
    if (bSecondRange && byValue >= 105 && byValue <= 116) {
        return static_cast<uint8_t>(nClass * 12 + byValue);
    }
    // Class 2 turns byte 5 into 2 x 24 + 5 = 53.
    if (byValue < 24) {
        return static_cast<uint8_t>(nClass * 24 + byValue);
    }
    return byValue;
}

int32_t KXFieldScene::OnReceiveLoginReply(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kLoginReplyMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    // The fixed size keeps the copy within the length just checked; the extra bytes of a longer
    // reply are ignored.
    std::array<uint8_t, kLoginReplyMinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    HideMessagePanel(m_pMessagePanel);
    SetGameClock(aCopy.data());
    // Character list, storage, storage gold and the cleared per-login area.
    g_pObjectManager->StoreLoginReply(aCopy.data());
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SetOutgoingKeySequence(aCopy.data() + kLoginReplyKeysOffset);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveEnterWorld(const uint8_t* pMessage) {
    // Null is handled first because GetMsgSize below has to read the message.
    if (pMessage == nullptr) {
        CheckMessageSize(pMessage, kEnterWorldMinSize);
        return 1;
    }
    const int nSize = GetMsgSize(pMessage);
    // A short message is reported before g_pObjectManager is looked at, so the mismatch notice
    // appears even without a manager, and no character data has changed yet.
    if (nSize < int(kEnterWorldMinSize)) {
        WriteLogLine("0x114 too short (%d < %d): server / client version mismatch\r\n", nSize, int(kEnterWorldMinSize));
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->ShowMessage(
                GetStringById(kEnterWorldShortText, "The server and the client versions do not match."),
                kEnterWorldShortMs);
            m_pMessagePanel->Show(1, 1);
        }
        return 1;
    }
    if (g_pObjectManager == nullptr) {
        return 1;
    }
    std::array<uint8_t, kEnterWorldMinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    const uint8_t* p = aCopy.data();
    HideMessagePanel(m_pMessagePanel);
    SetGameClock(p);

    ObjectManager& rManager = *g_pObjectManager;
    // The 16-bit id is widened with its sign, so 0xFFFF becomes -1.
    rManager.m_nOwnClientId = static_cast<int16_t>(GetMsgU16(p, kEnterWorldClientIdOffset));
    // This copy must come before the position and skill-bar steps: they overwrite or read parts of
    // the record, and a later copy would undo the position.
    std::memcpy(&rManager.m_OwnCharacter, p + kEnterWorldRecordOffset, sizeof(CharacterRecord));
    rManager.m_nEnterWorldValue = static_cast<int32_t>(GetMsgU32(p, kEnterWorldValueOffset));
    // The message carries the position in fields of its own, and these win over the one inside the
    // record.
    rManager.m_OwnCharacter.m_nPositionX = static_cast<int16_t>(GetMsgU16(p, kEnterWorldPositionXOffset));
    rManager.m_OwnCharacter.m_nPositionY = static_cast<int16_t>(GetMsgU16(p, kEnterWorldPositionYOffset));

    std::memcpy(rManager.m_abySkillBar, rManager.m_OwnCharacter.m_abySkillBar, kRecordSkillBarBytes);
    std::memcpy(rManager.m_abySkillBar + kRecordSkillBarBytes, p + kEnterWorldSkillBarOffset,
                kSkillBarSlots - kRecordSkillBarBytes);
    // Converts the manager's bar after both parts are in place; the bytes inside the record stay
    // as received. With false, values 105 to 116 are left alone, unlike in
    // OnReceiveSkillBarUpdate.
    for (uint8_t& rby : rManager.m_abySkillBar) {
        rby = MakeSkillBarByteAbsolute(rby, rManager.m_OwnCharacter.m_nClass, false);
    }
    g_nSkyState = static_cast<int16_t>(GetMsgU16(p, kEnterWorldSkyStateOffset));

    if (m_pControlContainer != nullptr) {
        // An id that is missing or belongs to another kind of control is skipped.
        for (int32_t nId : kHudBarIds) {
            if (auto* pBar = dynamic_cast<SProgressBar*>(m_pControlContainer->FindControl(nId))) {
                pBar->Refresh();
            }
        }
    }
    // A new field scene starts from the new data.
    rManager.SwitchScene(kSceneCodeFieldAgain);
    return 1;
}

// Writes the character's current look and equipment back into the character list before switching,
// because that list otherwise still holds what the login reply stored.
int32_t KXFieldScene::OnReceiveBackToCharacterSelect(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kBackToCharacterSelectMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    ObjectManager& rManager = *g_pObjectManager;
    // The own id was widened with its sign; the header carries its 16 bits.
    if (GetMsgId(pMessage) != static_cast<uint16_t>(rManager.m_nOwnClientId)) {
        return 1;
    }
    const uint8_t bySlot = rManager.m_bySelectedCharacter;
    // A slot out of range skips the write-back but not the scene switch.
    if (bySlot < kCharacterSlotRecords) {
        if (m_pMyHuman != nullptr) {
            static_assert(sizeof(m_pMyHuman->m_Score) == kCharListLookBytes);
            // Slot 1's look goes to 80 + 48 x 1 = 128. Four blocks of 48 end at 272, exactly where
            // the equipment group begins.
            std::memcpy(rManager.m_abyCharacterList + kCharListLookOffset + kCharListLookBytes * bySlot,
                        &m_pMyHuman->m_Score, kCharListLookBytes);
        }
        static_assert(sizeof(rManager.m_OwnCharacter.m_aEquipment) == kCharListEquipmentBytes);
        static_assert(kCharListEquipmentOffset + kCharListEquipmentBytes * kCharacterSlotRecords <=
                      sizeof(rManager.m_abyCharacterList));
        // Slot 2's equipment starts at 272 + 160 x 2 = 592. Its source is the record, so it is
        // written even when m_pMyHuman is null.
        std::memcpy(rManager.m_abyCharacterList + kCharListEquipmentOffset + kCharListEquipmentBytes * bySlot,
                    rManager.m_OwnCharacter.m_aEquipment, kCharListEquipmentBytes);
    }
    rManager.SwitchScene(kSceneCodeSelectChar);
    return 1;
}

int32_t KXFieldScene::OnReceiveStorageGold(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kStorageGoldMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    // This message carries the new total and replaces the value; the withdraw and deposit messages
    // carry a difference.
    g_pObjectManager->m_nLoginValue = ReadAmount(pMessage);
    RefreshStatusPanel(0);
    return 1;
}

// The server's amounts are applied as they come: either side may become negative if the server says so.
// The sums wrap as the 32-bit fields do.
int32_t KXFieldScene::OnReceiveStorageGoldWithdraw(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kStorageGoldMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    // Unsigned arithmetic is used because signed overflow would be undefined. With 1000 stored,
    // 200 carried and an amount of 300, the result is 700 stored and 500 carried.
    const uint32_t uAmount = static_cast<uint32_t>(ReadAmount(pMessage));
    ObjectManager& r = *g_pObjectManager;
    r.m_nLoginValue = static_cast<int32_t>(static_cast<uint32_t>(r.m_nLoginValue) - uAmount);
    SetRecordGold(r.m_OwnCharacter,
                  static_cast<int32_t>(static_cast<uint32_t>(GetRecordGold(r.m_OwnCharacter)) + uAmount));
    RefreshStatusPanel(0);
    return 1;
}

int32_t KXFieldScene::OnReceiveStorageGoldDeposit(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kStorageGoldMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    // Mirrors the withdrawal: 1000 stored, 200 carried and an amount of 300 give 1300 stored and
    // -100 carried, with no clamp at zero.
    const uint32_t uAmount = static_cast<uint32_t>(ReadAmount(pMessage));
    ObjectManager& r = *g_pObjectManager;
    r.m_nLoginValue = static_cast<int32_t>(static_cast<uint32_t>(r.m_nLoginValue) + uAmount);
    SetRecordGold(r.m_OwnCharacter,
                  static_cast<int32_t>(static_cast<uint32_t>(GetRecordGold(r.m_OwnCharacter)) - uAmount));
    RefreshStatusPanel(0);
    return 1;
}

int32_t KXFieldScene::OnReceiveSkillBarUpdate(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kSkillBarUpdateMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    ObjectManager& r = *g_pObjectManager;
    // The bar holds class-relative bytes until the loop below has run, so RefreshSkillBars must
    // stay after it.
    std::memcpy(r.m_abySkillBar, pMessage + kSkillBarUpdateOffset, kSkillBarSlots);
    for (uint8_t& rby : r.m_abySkillBar) {
        rby = MakeSkillBarByteAbsolute(rby, r.m_OwnCharacter.m_nClass, true);
    }
    RefreshSkillBars();
    return 1;
}
