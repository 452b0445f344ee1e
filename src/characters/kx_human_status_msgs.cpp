// The status record of a character (822): bars of the party list, the window caption, the quest note of a
// level-up, the group sign, scale and move speed, the affects and the return from invisibility; and the own
// character's affect timers (953) with the hourly "day" query.
#include "characters/kx_human_status_msgs.h"

#include "characters/kx_human_chat_msgs.h"

#include <cstdio>
#include <cstring>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_item_state.h"
#include "field/guild_emblem.h"
#include "models/skinned_model.h"
#include "packs/language.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/model_kinds.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "scenes/select_char_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/ui_messages.h"

// Applies two server messages to a character. OnReceiveStatus copies the score out of the message
// and, in a field scene, passes it on to the party list, the guild sign, the scale, the affects
// and the meshes; for the own character it also updates the caption, the quest note and the
// character record. OnReceiveOwnAffects stores the affect timers and may send a chat query. Both
// stamp affect times in g_HumanStatusLinks, which let the status handler tell a plain countdown
// from a real change.
HumanStatusLinks g_HumanStatusLinks;

namespace {

constexpr int kCaptionText = 1854;
constexpr const char* kCaptionDefault = "Jogando com [%s : Nv %d]";
constexpr int kQuestNoteText = 307;
constexpr const char* kQuestNoteDefault = "A new quest awaits you.";
constexpr int32_t kGrowthModelClass = 40;
constexpr size_t kPartLookBytes = 32;

// Gives null when there is no scene or another kind of scene is current, which both message
// handlers use as their test for being in the field.
KXScene* FieldScene() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXScene*>(g_pCurrentScene);
}

// A missing scene, container or control all end in null, so callers need a single test on the
// result.
SControl* SceneControl(KXScene* pScene, int32_t nId) {
    return pScene != nullptr && pScene->m_pControlContainer != nullptr ? pScene->m_pControlContainer->FindControl(nId)
                                                                       : nullptr;
}

bool IsOwn(const KXHuman* pHuman) {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == pHuman;
}

void RefreshStatusPanel(int32_t nFlag) {
    if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(nFlag);
    }
}

// The party list entry of the character: level text and bar (the HP cut to the maximum first).
void RefreshPartyEntry(KXScene* pScene, int32_t nId, HumanScore& rScore) {
    auto* pList = dynamic_cast<SListBox*>(SceneControl(pScene, kPartyListId));
    if (pList == nullptr) {
        return;
    }
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        auto* pEntry = dynamic_cast<SListBoxPartyItem*>(pList->GetItem(i));
        if (pEntry == nullptr || pEntry->m_nOwnerValue1 != nId) {
            continue;
        }
        if (pEntry->m_pNumber != nullptr) {
            char szLevel[16];
            // Levels are stored from zero and shown from one: a stored 0 appears as "1".
            std::snprintf(szLevel, sizeof(szLevel), "%d", int(rScore.m_nLevel) + 1);
            pEntry->m_pNumber->SetText(szLevel, 0);
        }
        // The score is the caller's own copy, so the cut HP also reaches m_Score and the character
        // record. A character without a list entry keeps the HP as received.
        if (rScore.m_nHp > rScore.m_nMaxHp) {
            rScore.m_nHp = rScore.m_nMaxHp;
        }
        if (pEntry->m_pBar != nullptr) {
            pEntry->m_pBar->SetMaximum(rScore.m_nMaxHp);
            pEntry->m_pBar->SetValue(rScore.m_nHp);
        }
        return;
    }
}

void SetCaption(const CharacterRecord& rRecord) {
    char szName[sizeof(rRecord.m_szName)];
    // The name may fill its whole field without a terminator, so it is copied and the last byte
    // forced to zero before it is used as a string.
    std::memcpy(szName, rRecord.m_szName, sizeof(szName));
    szName[sizeof(szName) - 1] = '\0';
    if (szName[0] == '\0' || g_pApp == nullptr) {
        return;
    }
    char szCaption[kWindowTitleSize];
    FormatStringById(szCaption, sizeof(szCaption), kCaptionText, kCaptionDefault, szName, int(rRecord.m_nLevel) + 1);
    // Status records come repeatedly, so the window text is only set when the caption differs. The
    // copy below takes the full buffer, so m_szWindowTitle has to hold at least kWindowTitleSize
    // bytes.
    if (std::strcmp(szCaption, g_pApp->m_szWindowTitle) != 0) {
        std::memcpy(g_pApp->m_szWindowTitle, szCaption, sizeof(szCaption));
        SetWindowTextCp936(g_pApp->GetWindowHandle(), szCaption);
    }
}

// The shown level counts from one and the table from zero, so level 1 reads entry 0. A level
// outside the table gives 0, which the caller takes as no note.
char QuestCodeOf(int32_t nShownLevel) {
    return nShownLevel >= 1 && nShownLevel <= kQuestLevels ? g_HumanStatusLinks.m_acQuestLevelCode[nShownLevel - 1] : 0;
}

// The byte j of the 32 per-part look bytes: refine, glow, then the extra bytes.
uint8_t& PartLookByte(KXHuman& rHuman, size_t j) {
    // Three arrays are addressed as one run: index kHumanParts + 2, for example, is glow byte 2.
    // The caller keeps j below kPartLookBytes.
    if (j < kHumanParts) {
        return rHuman.m_acPartRefine[j];
    }
    if (j < 2 * kHumanParts) {
        return rHuman.m_acPartGlow[j - kHumanParts];
    }
    return rHuman.m_acPartExtra[j - 2 * kHumanParts];
}

} // namespace

// A write that would pass the end of the record is dropped whole; nothing is written in part.
void WriteRecordBytes(CharacterRecord& rRecord, size_t uOffset, const void* pBytes, size_t uCount) {
    if (uOffset + uCount <= sizeof(CharacterRecord)) {
        std::memcpy(reinterpret_cast<uint8_t*>(&rRecord) + uOffset, pBytes, uCount);
    }
}

// An out-of-range read leaves the destination untouched, so callers set a default first, as
// OnReceiveStatus does with byKind.
void ReadRecordBytes(const CharacterRecord& rRecord, size_t uOffset, void* pBytes, size_t uCount) {
    if (uOffset + uCount <= sizeof(CharacterRecord)) {
        std::memcpy(pBytes, reinterpret_cast<const uint8_t*>(&rRecord) + uOffset, uCount);
    }
}

// The low byte counts units of eight seconds, the high byte must match exactly. With a stored 10
// and 20 seconds elapsed, (80 - 4 - 20) >> 3 gives 7, so a received 7 is the expected countdown
// and a received 10 is a change. Once the time has run out the unsigned subtraction wraps to a
// huge number that no byte can equal, and the entry counts as changed.
bool IsAffectEntryChanged(uint16_t wStored, uint16_t wReceived, uint32_t uElapsedSeconds) {
    const uint32_t uLeft = (uint32_t(wStored & 0xFF) * 8u - 4u - uElapsedSeconds) >> 3;
    return uLeft != uint32_t(wReceived & 0xFF) || (wStored >> 8) != (wReceived >> 8);
}

// Stages 6 to 9 want a received level of at least kQuestStageLevel, lower stages one below it.
bool IsQuestNoteStage(int32_t nStage, int32_t nReceivedLevel) {
    return nStage >= 6 ? nReceivedLevel >= kQuestStageLevel : nReceivedLevel < kQuestStageLevel;
}

int KXHuman::OnReceiveStatus(const uint8_t* pMessage) {
    KXScene* pField = FieldScene();
    if (pField != nullptr && g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs != nullptr) {
        g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs();
    }
    HumanScore received{};
    // Copied as bytes because the message pointer promises no alignment for HumanScore.
    std::memcpy(&received, pMessage + kStatusRecordOffset, sizeof(received));
    // The flag bit counts only for ids below kFirstNonPlayerId; for all others the result is 0.
    m_bUntargetable = m_nValue < kFirstNonPlayerId && (received.m_byFlags & 1) != 0 ? 1 : 0;
    const auto nValue136 = static_cast<int32_t>(GetMsgU32(pMessage, kStatusValue136));
    // For a non-player the value 1 sets both the current and the maximum big HP to the full
    // amount.
    if (m_nValue >= kFirstNonPlayerId && nValue136 == 1) {
        m_nBigHp = m_nBigHpFull;
        m_nBigHpMax = m_nBigHpFull;
    }
    // What stands above takes effect in any scene; from here on a field scene is needed, and
    // without one m_Score keeps its old content.
    if (pField == nullptr) {
        return 1;
    }
    const bool bOwn = IsOwn(this);
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    // This has to come before the score is stored, because it may cut the received HP.
    RefreshPartyEntry(pField, m_nValue, received);
    m_Score = received;

    if (bOwn) {
        SetCaption(rRecord);
        const int32_t nStage = g_nSelectedFaceCode % 10;
        // The record still holds the old level here. Going from stored 9 to 10, shown as 10 and
        // 11, gives 9 + 2 = 11, the new shown level.
        const int32_t nShown = int32_t(rRecord.m_nLevel) + 2;
        const char cCode = QuestCodeOf(nShown);
        // The rise is found by comparing the old record with the message, so this test must run
        // before WriteRecordBytes puts the received score into the record.
        if (rRecord.m_nLevel < received.m_nLevel && GetEvolutionTier() == 2 && cCode != 0 &&
            IsQuestNoteStage(nStage, received.m_nLevel)) {
            if (SControl* pNote = SceneControl(pField, kQuestNotePanelId)) {
                pNote->SetVisible(1);
            }
            uint32_t dwColour = kQuestNoteColour;
            char szText[256] = {};
            if (cCode == kQuestCodeMessage) {
                dwColour = pField->GetQuestMessage(szText, sizeof(szText), "UI\\QuestMessage.txt", nShown,
                                                   rRecord.m_aEquipment[0].m_nItemCode % 10);
            } else {
                std::snprintf(szText, sizeof(szText), "%s", GetStringById(kQuestNoteText, kQuestNoteDefault));
            }
            // The colour also serves as a verdict: kQuestLineUnsuited suppresses both the message
            // and the row in the quest list.
            if (dwColour != kQuestLineUnsuited) {
                if (pField->m_pMessagePanel != nullptr) {
                    pField->m_pMessagePanel->ShowMessage(szText, kQuestNoteShowMs);
                }
                if (auto* pQuests = dynamic_cast<SListBox*>(SceneControl(pField, kQuestListId))) {
                    pQuests->AddItem(new SListBoxItem(szText, dwColour, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
                }
            }
        }
        WriteRecordBytes(rRecord, kRecordStatusBlock, &received, sizeof(received));
        uint8_t byKind = 0;
        ReadRecordBytes(rRecord, kRecordGroupSignKind, &byKind, 1);
        m_sGroupSignKind = byKind;
        WriteRecordBytes(rRecord, kRecordValue1314, pMessage + kStatusOwnValue144, 2);
    }

    const uint16_t wSign = GetMsgU16(pMessage, kStatusGroupSignOffset);
    m_sGroupSign = static_cast<int16_t>(wSign);
    if (wSign != 0) {
        GuildEmblemRequest& rRequest = m_GroupSignLabel;
        // The panel may have gone with the scene's controls.
        rRequest.m_pPanel = m_GroupSignPanelRef.Get();
        rRequest.m_bHidden = 0;
        // The sign packs two numbers: 0x3025 is group 3 in the top four bits and guild index
        // 0x025, or 37, in the lower twelve.
        rRequest.m_nGuildIndex = wSign & 0x0FFF;
        rRequest.m_nGroupIndex = GroupIndex3to8(m_sGroupSignKind);
        rRequest.m_nGroup = (wSign >> 12) & 0xF;
        rRequest.m_nPanelKind = m_sGroupSignKind;
        // The request is filled in either case, but the download only starts while no shop sign is
        // visible.
        const SText* pShopSign = m_pShopSignText.Get();
        if (pShopSign == nullptr || pShopSign->IsVisible() == 0) {
            StartGuildEmblemDownload(pField, rRequest);
        }
    } else if (SPanel* pPanel = m_GroupSignPanelRef.Get()) {
        pPanel->SetVisible(0);
    }

    SetAnimationSpeed(float(m_Score.m_nSize));
    if (m_nModelClass == kGrowthModelClass) {
        // The growth value adds 0.3 percent per point, so 100 multiplies the scale by 1.3.
        m_fScale *= 1.0f + 0.003f * float(uint16_t(m_Score.m_nValue46));
    }

    const uint32_t uNow = GetGameTimeNow();
    for (int i = 0; i < kHumanAffects; ++i) {
        const uint16_t wReceived = GetMsgU16(pMessage, kStatusAffectsOffset + 2 * size_t(i));
        // Other characters simply take the received entry; only the own character has time stamps
        // to compare against.
        if (!bOwn) {
            m_asAffect[i] = wReceived;
            continue;
        }
        const uint32_t uElapsed = (uNow - g_HumanStatusLinks.m_adwAffectStamp[i]) / 1000u;
        // An entry that merely counted down keeps its old value and stamp, because the comparison
        // works from the moment of the last real change. Storing the value without a new stamp
        // would subtract the elapsed time twice.
        if (IsAffectEntryChanged(m_asAffect[i], wReceived, uElapsed)) {
            m_asAffect[i] = wReceived;
            g_HumanStatusLinks.m_adwAffectStamp[i] = uNow;
        }
    }
    if (bOwn) {
        WriteRecordBytes(rRecord, kRecordValue1306, pMessage + kStatusOwnValue60, 1);
        WriteRecordBytes(rRecord, kRecordValue1307, pMessage + kStatusOwnManaReduction, 1);
    }

    // Must be saved before UpdateAffectFlags runs, since the two blocks at the end compare it with
    // the new state.
    const uint8_t bWasInvisible = m_bInvisible;
    UpdateAffectFlags();
    DrawNamePlate(0);
    if (m_bDirectMove == 0) {
        UpdateMoveSpeed();
    }

    if (bOwn) {
        WriteRecordBytes(rRecord, kRecordValue1318, pMessage + kStatusOwnValue130, 4);
        if (g_pObjectManager != nullptr && g_pObjectManager->m_bySelectedCharacter < kCharacterSlotRecords) {
            const size_t uSlot = g_pObjectManager->m_bySelectedCharacter;
            // The list holds two sign bytes per character slot; the test above keeps the selected
            // slot within the list.
            std::memcpy(g_pObjectManager->m_abyCharacterList + kCharListGuildOffset + 2 * uSlot, &wSign, 2);
        }
        if (wSign == 0 && g_pObjectManager != nullptr) {
            g_pObjectManager->m_wOwnGroupSign = 0xFFFF;
        }
        // The block is written again after the single values, so where the ranges overlap the
        // received block has the last word.
        WriteRecordBytes(rRecord, kRecordStatusBlock, &received, sizeof(received));
        if (m_bMounted != 0) {
            const int32_t nMount = GetItemAbility(rRecord.m_aEquipment[kMountEquipmentSlot], kMountAbilityEffect);
            if (SProgressBar* pExtra = m_pExtraBar.Get()) {
                pExtra->SetValue(nMount);
            }
            if (auto* pBar = dynamic_cast<SProgressBar*>(SceneControl(pField, kMountBarId))) {
                pBar->SetValue(nMount);
            }
            if (auto* pText = dynamic_cast<SText*>(SceneControl(pField, kMountValueTextId))) {
                char szValue[16];
                // A negative ability is shown as 0 in the text, while the bars receive the value
                // unchanged.
                std::snprintf(szValue, sizeof(szValue), "%d", nMount < 0 ? 0 : int(nMount));
                pText->SetText(szValue, 0);
            }
        }
        if (g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel != nullptr) {
            g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel();
        }
        g_HumanStatusLinks.m_wOwnAbsorbValue = GetMsgU16(pMessage, kStatusValue136);
        g_HumanStatusLinks.m_nOwnTrackedMp = static_cast<int32_t>(GetMsgU32(pMessage, kStatusTrackedMp));
        RefreshStatusPanel(0);
    }

    if (m_bMounted != 0 && bWasInvisible != m_bInvisible) {
        // The angles are taken before RefreshPartMeshes and set again afterwards, so the mount
        // faces the same way after the refresh. The mount model is tested anew because it may be
        // absent before or after.
        const Vector3 vAngles = m_pMountModel != nullptr ? m_pMountModel->m_vAngles : Vector3{};
        if (m_bInvisible != 0) {
            std::memset(m_acMountPartGlow, 0, sizeof(m_acMountPartGlow));
        } else {
            for (size_t j = 0; j < sizeof(m_acMountPartGlow); j += 4) {
                m_acMountPartGlow[j] = m_acMountPartGlowPrev[j];
            }
        }
        RefreshPartMeshes();
        if (m_pMountModel != nullptr) {
            m_pMountModel->SetAngles(vAngles);
        }
    }
    m_cClassChangeKind = pMessage[kStatusClassChangeKind];

    if (bWasInvisible != 0 && m_bInvisible == 0) {
        for (size_t j = 0; j < kPartLookBytes; j += 4) {
            PartLookByte(*this, j) = m_acPartPrev[j];
        }
        InitObject();
        // InitObject has just run, so the own character's weapon meshes are set again from
        // equipment slots 6 and 7 of its record, and its yaw is applied once more.
        if (bOwn) {
            SetWeaponMeshes(rRecord.m_aEquipment[6].m_nItemCode, rRecord.m_aEquipment[7].m_nItemCode);
            SetAngle(0.0f, m_fYaw, 0.0f);
        }
    }
    return 1;
}

int KXHuman::OnReceiveOwnAffects(const uint8_t* pMessage) {
    if (FieldScene() == nullptr || !IsOwn(this)) {
        return 1;
    }
    // The flags are cleared first because the loop only ever sets them: the result combines all
    // timers of type kAffectTypeFlags8, and a flag that no timer carries ends up 0.
    m_bAffect8 = 0;
    std::memset(m_abAffect8Flags, 0, sizeof(m_abAffect8Flags));
    const uint32_t uNow = GetGameTimeNow();
    for (int i = 0; i < kHumanAffects; ++i) {
        HumanAffectTimer timer{};
        std::memcpy(&timer, pMessage + kOwnAffectsOffset + sizeof(HumanAffectTimer) * size_t(i), sizeof(timer));
        m_aAffectTime[i] = timer;
        g_HumanStatusLinks.m_adwAffectStamp[i] = uNow;
        if (timer.m_nType == kAffectTypeFlags8) {
            if ((timer.m_wFlags & 1) != 0) {
                m_bAffect8 = 1;
            }
            for (int b = 0; b < 4; ++b) {
                // Bit 0 sets the main flag and bits 1 to 4 set flags 0 to 3. With the value 11
                // (binary 1011), m_bAffect8 and flags 0 and 2 are set.
                if ((timer.m_wFlags & (2u << b)) != 0) {
                    m_abAffect8Flags[b] = 1;
                }
            }
        }
    }
    HumanStatusLinks& rLinks = g_HumanStatusLinks;
    // While both day values are zero, each of these messages sends a query. After that a query is
    // repeated only when more than kDayQueryRepeatMs has passed since the last one, and a stamp of
    // 0 means none was sent.
    if ((rLinks.m_anDayInfo[0] == 0 && rLinks.m_anDayInfo[1] == 0) ||
        (rLinks.m_dwLastDayQuery != 0 && uNow - rLinks.m_dwLastDayQuery > kDayQueryRepeatMs)) {
        rLinks.m_dwLastDayQuery = uNow;
        const uint16_t wClientId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
        MsgChatCommand query = EncodeChatCommand(wClientId, "day", nullptr, nullptr);
        SendGameMessage(reinterpret_cast<uint8_t*>(&query), int(sizeof(query)));
    }
    RefreshStatusPanel(1);
    return 1;
}
