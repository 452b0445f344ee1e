// The party member list's clicks: confirming an invitation, the member's confirm box, and the cast of the
// selected skill on a member with its local echo.
#include <cstring>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/party_list_request.h"
#include "fieldinput/player_menu_rules.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

namespace {

// Turns a click on a party list row into a request, a question or a cast. OnPartyMemberRow picks
// the branch from the row's pending-invite flag, the list's cast mode and the Ctrl key, and hands
// casts to CastOnPartyMember. The cast passes a chain of refusals, from slot and cooldown through
// mana and spacing to reach and map cell, and sends nothing until it is through them. It then
// sends the attack message, feeds an altered copy to the scene's own packet handler and stamps the
// two times that later casts are measured against.
constexpr int32_t kMemberConfirmCode = 50001;
constexpr int32_t kManaShortageText = 30;
constexpr int32_t kOwnRowRefusalText = 40;
constexpr uint32_t kOwnRowNoticeMs = 1000;
constexpr uint32_t kCastSpacingMs = 1000;
constexpr int32_t kSelfOnlySkill = 42;
constexpr uint8_t kPvpCellBit = 0x40;
constexpr int kSkillBarEntries = 20;

// Id 0 counts as nobody, and an object that is not a KXHuman also comes back as null, so one null
// test is enough for callers.
KXHuman* CharacterById(int32_t nId) {
    if (g_pObjectManager == nullptr || nId == 0) {
        return nullptr;
    }
    return dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(nId));
}

void PutU16(uint8_t* p, size_t uAt, uint16_t w) {
    std::memcpy(p + uAt, &w, sizeof(w));
}
void PutI32(uint8_t* p, size_t uAt, int32_t n) {
    std::memcpy(p + uAt, &n, sizeof(n));
}

} // namespace

int32_t KXFieldScene::OnPartyMemberRow(int32_t nRow) {
    SListBoxPartyItem* pRow = nullptr;
    if (m_pPartyList != nullptr && nRow >= 0 && nRow < m_pPartyList->GetItemCount()) {
        pRow = dynamic_cast<SListBoxPartyItem*>(m_pPartyList->GetItem(nRow));
    }
    // Runs before the row test, so a click that hits no member row still makes this call.
    RequestListaGrupoPage();
    if (pRow == nullptr) {
        return 1;
    }
    const int32_t nMemberId = pRow->m_nOwnerValue1;
    if (pRow->m_bPendingInvite != 0 && m_nPartyListCastMode == 0) {
        MsgFieldRequest939 msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_FieldRequest939;
        msg.m_header.m_wId = uint16_t(m_pMyHuman != nullptr ? m_pMyHuman->m_nValue : 0);
        msg.m_wMemberId = uint16_t(nMemberId);
        CopyFixedText(msg.m_szName, sizeof(msg.m_szName), pRow->GetText(), int(sizeof(msg.m_szName)) - 1);
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
        // The member flag is set at once, without waiting for an answer; CastOnPartyMember refuses
        // targets whose flag is 0.
        if (KXHuman* pMember = CharacterById(nMemberId)) {
            pMember->m_bPartyMember = 1;
        }
        return 1;
    }
    const bool bCtrl = g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld != 0;
    if (bCtrl && pRow->m_bSelectable != 0 && m_nPartyListCastMode == 0 && nMemberId >= 0 && nMemberId <= 999) {
        if (m_pConfirmBox != nullptr) {
            // Code 50001 is the same for every row, so the member's id has to travel separately in
            // m_nRequestArgument.
            m_pConfirmBox->Ask(pRow->GetText(), kMemberConfirmCode, nullptr);
            m_pConfirmBox->m_nRequestArgument = nMemberId;
            m_pConfirmBox->SetVisible(1);
        }
        return 1;
    }
    if (m_nPartyListCastMode == 1) {
        CastOnPartyMember(nMemberId);
    }
    return 1;
}

int32_t KXFieldScene::CastOnPartyMember(int32_t nMemberId) {
    if (g_pObjectManager == nullptr || m_pMyHuman == nullptr) {
        return 0;
    }
    ObjectManager& rManager = *g_pObjectManager;
    const int32_t nSlot = rManager.m_bySkillBarSlot;
    if (nSlot < 0 || nSlot >= kSkillBarEntries) {
        return 0;
    }
    const int32_t s = ShiftedSkillNumber(rManager.m_abySkillBar[nSlot]);
    // s indexes m_adwSkillUsedAt further down, so this range test has to come first.
    if (s < 0 || s >= kSkillCastSlots) {
        return 0;
    }
    const SkillDef& def = GetSkillDef(s);
    const uint32_t now = GetGameTimeNow();
    const int32_t nCooldown = GetPartyCastCooldown(def.m_nCooldown, m_nCooldownLevel, m_pMyHuman->m_bAffect8 == 1);
    // Cooldowns count seconds and the clock milliseconds: a cooldown of 5 on a skill last used at
    // 20000 ends at 25000.
    if (!(now >= m_adwSkillUsedAt[s] + uint32_t(nCooldown) * 1000u)) {
        return 0;
    }
    const CharacterRecord& r = rManager.m_OwnCharacter;
    int32_t nMastery = m_pMyHuman->m_Score.m_nLevel;
    if (s < 96) {
        // Each class owns 24 skills in three trees of 8: for class 1, skill 37 gives (37 - 24) / 8
        // = 1, while skill 60 gives 4 and so mastery 0. From skill 96 on, the level is used
        // instead.
        const int32_t nTree = (s - r.m_nClass * 24) / 8;
        nMastery = nTree >= 0 && nTree < 3 ? r.m_awMastery[nTree] : 0;
    }
    if (GetSkillManaCost(s, r.m_byManaReduction, nMastery) > r.m_nMp) {
        fieldhunt::AddShortageLine(*this, kManaShortageText);
        return 0;
    }
    if (!(now >= m_dwLastSkillRequest + kCastSpacingMs)) {
        return 0;
    }
    const int32_t nOwnId = m_pMyHuman->m_nValue;
    if (s == kSelfOnlySkill && nMemberId == nOwnId) {
        ShowNotice(GetStringById(kOwnRowRefusalText, ""), kOwnRowNoticeMs);
        return 0;
    }
    if (!IsPartyCastSkill(s)) {
        return 0;
    }
    const fieldhunt::Cell own = fieldhunt::CellOf(*m_pMyHuman);
    // A nonzero m_nMoveCellX makes the move cell the start of the cast instead of the cell the
    // player stands on.
    const fieldhunt::Cell from = m_nMoveCellX != 0 ? fieldhunt::Cell{m_nMoveCellX, m_nMoveCellY} : own;
    const int32_t nBonus = fieldhunt::ReachBonus(r);
    // Skill 42 skips the lookup, reach, line and cell tests, so its target need not be among the
    // loaded objects.
    if (s != kSelfOnlySkill) {
        KXHuman* pMember = CharacterById(nMemberId);
        if (pMember == nullptr || pMember->m_bPartyMember == 0) {
            return 0;
        }
        const fieldhunt::Cell at = fieldhunt::CellOf(*pMember);
        // m_nLinkedIndex acts as the reach here: with 6 and a bonus of 1, distance 7 passes and 8
        // is refused.
        if (GetGridDistance(from.x, from.y, at.x, at.y) > def.m_nLinkedIndex + nBonus ||
            !fieldhunt::IsWalkableLine(*this, from, at)) {
            return 0;
        }
        // Compares the standing cell, not the move cell; casting out of a marked cell onto an
        // unmarked one is allowed.
        if ((GetMapAttribute(at.x, at.y) & kPvpCellBit) != 0 && (GetMapAttribute(own.x, own.y) & kPvpCellBit) == 0) {
            return 0;
        }
    }
    uint8_t aby[sizeof(MsgAttackMulti)] = {};
    PutU16(aby, 0, uint16_t(sizeof(aby)));
    PutU16(aby, 4, MSG_AttackMulti);
    PutU16(aby, 6, uint16_t(nOwnId));
    PutU16(aby, 34, uint16_t(from.x));
    PutU16(aby, 36, uint16_t(from.y));
    PutU16(aby, 38, uint16_t(from.x));
    PutU16(aby, 40, uint16_t(from.y));
    PutU16(aby, 42, uint16_t(nOwnId));
    aby[46] = 255;
    aby[49] = 0;
    PutI32(aby, 52, -1);
    PutU16(aby, 56, uint16_t(s));
    PutU16(aby, 60, uint16_t(nMemberId));
    PutI32(aby, 64, -1);
    uint8_t abyCopy[sizeof(aby)];
    std::memcpy(abyCopy, aby, sizeof(aby));
    SendGameMessage(aby, int(sizeof(aby)));
    // These changes go into the copy alone, so the server never receives the local flags.
    PutU16(abyCopy, 6, uint16_t(m_nValue));
    abyCopy[kAttackLocalFlag] = 1;
    if (nBonus == 1) {
        abyCopy[kAttackLocalBits] |= 0x08;
    }
    OnPacketEvent(MSG_AttackMulti, abyCopy);
    // Stamped only after a cast went out; a refused click costs neither cooldown nor spacing.
    m_dwLastSkillRequest = now;
    m_adwSkillUsedAt[s] = now;
    return 1;
}
