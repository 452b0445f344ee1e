// The small value messages of a character: bars (385), heal (394), hostile sign (403), and for the own
// character the second amount (463), learned skills and experience (823) and gold (943).
#include "characters/kx_human_value_msgs.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_status_msgs.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/screen_projection.h"
#include "scenes/select_char_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_progress_bar.h"
#include "ui/s_skill_bar_message.h"
#include "ui/s_text.h"
#include "world/kx_font3.h"

namespace {

// Skill numbers run in blocks of 24 per class, with the common skills from 96 on. Subtracting 72
// maps skill 96 to bit 24 of the learned mask, right after the 24 class bits.
constexpr int32_t kClassSkillSpan = 24;
constexpr int32_t kFirstCommonSkill = 96;
constexpr int32_t kCommonSkillBase = 72;

// Null outside the field scene. The scene id is tested before the cast, and the handlers that need
// the field return early on null.
KXFieldScene* FieldScene() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// Without a current scene no character counts as the own one.
bool IsOwn(const KXHuman* pHuman) {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == pHuman;
}

SControl* FieldControl(KXScene* pScene, int32_t nId) {
    return pScene != nullptr && pScene->m_pControlContainer != nullptr ? pScene->m_pControlContainer->FindControl(nId)
                                                                       : nullptr;
}

// A control that is missing or of another kind is passed over, so the handlers can update the
// panel without checking that it is loaded.
void SetBarValue(KXScene* pScene, int32_t nId, int32_t nValue) {
    if (auto* pBar = dynamic_cast<SProgressBar*>(FieldControl(pScene, nId))) {
        pBar->SetValue(nValue);
    }
}

// szFormat must take exactly one int. Longer output is cut to the buffer by snprintf.
void SetNumberText(KXScene* pScene, int32_t nId, const char* szFormat, int32_t nValue) {
    if (auto* pText = dynamic_cast<SText*>(FieldControl(pScene, nId))) {
        char szText[32];
        std::snprintf(szText, sizeof(szText), szFormat, int(nValue));
        pText->SetText(szText, 0);
    }
}

void RefreshStatusPanel() {
    if (FieldScene() != nullptr && g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
}

// Copies the score byte for byte, so the layout of HumanScore must match the record's block at
// kRecordStatusBlock.
void StoreScoreInRecord(const HumanScore& rScore) {
    WriteRecordBytes(GetOwnCharacterRecord(), kRecordStatusBlock, &rScore, sizeof(rScore));
}

} // namespace

// Returns false for 0 and leaves the label untouched. A gain of 250 gives "+ 250" with kind 2; a
// negative amount gets no number text, and its kind and colour depend on whether the character is
// the own one.
bool MakeHealLabel(int32_t nAmount, bool bOwn, HealLabel* pLabel) {
    if (nAmount == 0) {
        return false;
    }
    *pLabel = HealLabel{};
    if (nAmount < 0) {
        pLabel->nKind = bOwn ? 4 : 3;
        pLabel->dwColour = bOwn ? 0xFFFF0000 : 0xFFFFFF00;
    } else {
        std::snprintf(pLabel->szText, sizeof(pLabel->szText), "+ %d", int(nAmount));
        pLabel->nKind = 2;
        pLabel->dwColour = 0xFF5555FF;
    }
    return true;
}

// Empties bar slots in place whose skill bit is missing from dwLearned and tells whether anything
// changed, so the caller can skip sending an unchanged bar.
bool DropUnlearnedSkillSlots(uint8_t* pabyBar, int nSlots, uint32_t dwLearned, int32_t nClass) {
    bool bChanged = false;
    for (int i = 0; i < nSlots; ++i) {
        const int32_t v = pabyBar[i];
        const int32_t n = v >= kFirstCommonSkill ? v - kCommonSkillBase : v - nClass * kClassSkillSpan;
        // The remainder of a negative number is negative in C++, and shifting by it would be
        // undefined. Adding 32 and reducing again keeps the bit in 0 to 31: -19 becomes 13.
        const int32_t nBit = ((n % 32) + 32) % 32;
        if ((dwLearned >> nBit & 1u) == 0 && v < kClassSkillSpan) {
            pabyBar[i] = kEmptySkillBarSlot;
            bChanged = true;
        }
    }
    return bChanged;
}

// Takes the received HP and MP as absolute values. Every character's score and own bars are
// updated; the record and the status panel follow for the own character alone.
int KXHuman::OnReceiveBars(const uint8_t* pMessage) {
    KXFieldScene* pField = FieldScene();
    if (pField == nullptr) {
        return 1;
    }
    int32_t nHp = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    int32_t nMp = static_cast<int32_t>(GetMsgU32(pMessage, 16));
    // Auto-attack lets go of this character as soon as either received value is 0 or less, judged
    // before the caps below.
    if (pField->m_bAutoAttack == 1 && pField->m_pAttackTarget == this && (nHp <= 0 || nMp <= 0)) {
        pField->m_pAttackTarget = nullptr;
    }
    // Only the upper end is capped, against the maxima already held in the score, since this
    // handler reads no maxima from the message.
    if (nHp > m_Score.m_nMaxHp) {
        nHp = m_Score.m_nMaxHp;
    }
    if (nMp > m_Score.m_nMaxMp) {
        nMp = m_Score.m_nMaxMp;
    }
    m_Score.m_nHp = nHp;
    m_Score.m_nMp = nMp;
    if (SProgressBar* pBar = m_pHpBar.Get()) {
        pBar->SetValue(nHp);
    }
    if (SProgressBar* pBar = m_pMpBar.Get()) {
        pBar->SetValue(nMp);
    }
    // In the special state the panel, the record and the tracked values keep what they had,
    // although the score and the bars above have already changed.
    if (IsOwn(this) && pField->m_bOwnSpecialState == 0) {
        g_HumanStatusLinks.m_wOwnAbsorbValue = GetMsgU16(pMessage, 20);
        g_HumanStatusLinks.m_nOwnTrackedMp = static_cast<int32_t>(GetMsgU32(pMessage, 24));
        // Must come after the capped values are in m_Score, because the whole score is copied into
        // the record.
        StoreScoreInRecord(m_Score);
        SetBarValue(pField, kStatusHpBarId, nHp);
        SetBarValue(pField, kStatusMpBarId, nMp);
        const SProgressBar* pExtra = m_pExtraBar.Get();
        if (pExtra != nullptr && FieldControl(pField, kStatusMountBarId) != nullptr &&
            FieldControl(pField, kStatusMountBar2Id) != nullptr) {
            SetBarValue(pField, kStatusMountBarId, pExtra->m_nValue);
        }
        if (auto* pName = dynamic_cast<SText*>(FieldControl(pField, kStatusNameTextId))) {
            char szName[kHumanNameSize];
            std::memcpy(szName, m_szName, sizeof(szName));
            // The copied name may fill the array without an end mark, so the last byte is forced
            // to zero before it is used as text.
            szName[sizeof(szName) - 1] = '\0';
            pName->SetText(szName, 0);
        }
        SetNumberText(pField, kStatusHpTextId, "%d", nHp);
        SetNumberText(pField, kStatusMaxHpTextId, "/ %d", m_Score.m_nMaxHp);
        SetNumberText(pField, kStatusMpTextId, "%d", nMp);
        SetNumberText(pField, kStatusMaxMpTextId, "/ %d", m_Score.m_nMaxMp);
        // On foot, or without the extra bar, both mount numbers show 0; this test also guards the
        // reads through pExtra below.
        const bool bRiding = m_bMounted != 0 && pExtra != nullptr;
        SetNumberText(pField, kStatusMountTextId, "%d", bRiding ? pExtra->m_nValue : 0);
        SetNumberText(pField, kStatusMountMaxTextId, "%d", bRiding ? pExtra->m_nMaximum : 0);
    }
    // Positive HP revives a character that is flagged dead or still lies in the dead motion.
    // Testing both covers the case where just one of them is set.
    if (nHp > 0 && (m_bDead != 0 || m_nMotion == kLyingDeadMotion)) {
        m_bDead = 0;
        SetMotion(kStandUpMotion, 1);
    }
    return 1;
}

int KXHuman::OnReceiveValueGain(const uint8_t* pMessage) {
    KXFieldScene* pField = FieldScene();
    if (pField == nullptr) {
        return 1;
    }
    // The message carries the new HP total, which is stored as it comes; the amount at 16 is used
    // for the floating label and is not added.
    m_Score.m_nHp = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    if (SProgressBar* pBar = m_pHpBar.Get()) {
        pBar->SetValue(m_Score.m_nHp);
    }
    // The cast restores the sign of the 16-bit amount: 65286 is read as -250.
    const auto nAmount = static_cast<int16_t>(GetMsgU16(pMessage, 16));
    const bool bOwn = IsOwn(this);
    int nScreenX = 0;
    int nScreenY = 0;
    HealLabel label;
    // The order matters: projection fills the screen point, then MakeHealLabel fills the label,
    // and the text is created only once a group exists to take it.
    if (WorldToScreen(m_fX, m_fHeight + 1.0f, m_fZ, &nScreenX, &nScreenY) != 0 &&
        MakeHealLabel(nAmount, bOwn, &label) && pField->m_pTextGroup != nullptr) {
        // The offset grows with the interface scale: at 1.5 it adds 120 to the screen y.
        const auto nY = int32_t(float(nScreenY) + 80.0f * g_fUIScaleY);
        pField->m_pTextGroup->AddChild(
            new KXFont3(label.szText, nScreenX, nY, label.dwColour, 2.0f, 500, 1, 1500, 0, label.nKind));
    }
    if (bOwn) {
        StoreScoreInRecord(m_Score);
        SetBarValue(pField, kStatusHpBarId, m_Score.m_nHp);
        SetNumberText(pField, kStatusHpTextId, "%d", m_Score.m_nHp);
    }
    return 1;
}

int KXHuman::OnReceiveHostileFlag(const uint8_t* pMessage) {
    if (static_cast<int32_t>(GetMsgU32(pMessage, 12)) == kHostileFlagValue) {
        if (SMobNameText* pName = m_pNameLabel.Get()) {
            pName->m_BackgroundSprite.m_dwColor = kHostileNameBackground;
            pName->m_byBackground = 1;
        }
        // Set whether or not a name label exists, so the state does not depend on the label.
        m_bHostile = 1;
    } else {
        m_bHostile = 0;
    }
    return 1;
}

int KXHuman::OnReceiveProgress(const uint8_t* pMessage) {
    if (!IsOwn(this) || g_pObjectManager == nullptr) {
        return 1;
    }
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    const uint32_t dwLearned = GetMsgU32(pMessage, 24);
    // The comparison needs the old mask, so it must run before the new one is stored below. An
    // unchanged mask plays no sound and leaves the bar alone.
    if (dwLearned != rRecord.m_dwLearnedMask) {
        PlaySoundById(kSkillLearnedSound, 0, 0);
        uint8_t* pBar = g_pObjectManager->m_abySkillBar;
        // The bar is edited in place in the object manager and sent only if a slot was emptied.
        if (DropUnlearnedSkillSlots(pBar, kSkillBarSlots, dwLearned, rRecord.m_nClass)) {
            MsgSkillBarUpdate msg = BuildSkillBarUpdate(pBar, uint16_t(m_nValue), rRecord.m_nClass);
            SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
        }
    }
    rRecord.m_dwLearnedMask = dwLearned;
    rRecord.m_dwLearnedMask2 = GetMsgU32(pMessage, 28);
    // Copied bytewise because the message gives no alignment promise. The field may take at most 8
    // bytes here, as the learned mask starts at 24.
    std::memcpy(&rRecord.m_nShownAmount, pMessage + 16, sizeof(rRecord.m_nShownAmount));
    WriteRecordBytes(rRecord, 1300, pMessage + 32, 6);
    WriteRecordBytes(rRecord, kRecordGold, pMessage + 40, 4);
    // The index check keeps the write inside the character list. Each character has 4 bytes there,
    // so character 2 is written 8 bytes after the first; the bytes are the same gold stored in the
    // record above.
    if (g_pObjectManager->m_bySelectedCharacter < kCharacterSlotRecords) {
        std::memcpy(g_pObjectManager->m_abyCharacterList + kCharListValueOffset +
                        4 * size_t(g_pObjectManager->m_bySelectedCharacter),
                    pMessage + 40, 4);
    }
    g_HumanStatusLinks.m_nOwnProgressValue = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    // Comes last so that the panel is refreshed with the record and the progress value already
    // stored.
    RefreshStatusPanel();
    return 1;
}

int KXHuman::OnReceiveGold(const uint8_t* pMessage) {
    if (!IsOwn(this)) {
        return 1;
    }
    // The same record field that OnReceiveProgress fills, taken here from offset 12 in place of
    // 40.
    WriteRecordBytes(GetOwnCharacterRecord(), kRecordGold, pMessage + 12, 4);
    RefreshStatusPanel();
    return 1;
}

int KXHuman::OnReceiveAmount(const uint8_t* pMessage) {
    if (!IsOwn(this)) {
        return 1;
    }
    // The second amount is the account's storage gold the status panel shows (the login reply's value).
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_nLoginValue = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    }
    RefreshStatusPanel();
    return 1;
}
