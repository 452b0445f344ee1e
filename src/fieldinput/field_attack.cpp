// HandleAttackMessage: the frame of the attack messages in the order it runs (look-ups, the skill rewrites,
// the attacker's glow, targets and mana, the caster's motion, turn, looks and cast record), then the hit
// results and the own status.
#include "fieldinput/field_attack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "characters/kx_human.h"
#include "characters/kx_human_attack.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_status_msgs.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/message_check.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "effects/effect_swswing.h"
#include "effects/fx3d_spawn.h"
#include "effects/fx3d_tables.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack_effects.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/field_sky_prompts.h"
#include "models/skinned_model.h"
#include "progression/skill_fx_choice.h"
#include "rules/skill_rules.h"
#include "ui/s_control_container.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

using namespace attackmsg;

namespace {

constexpr int32_t kManaBarId = 1170;
constexpr int32_t kManaTextId = 65616;
constexpr size_t kRecordMana = 120;
constexpr int kMaxAttackTargets = 13;

// The signed read matters: 0xFFFF becomes -1, which the nSkill >= 0 range checks below then
// refuse.
int16_t Skill(const uint8_t* p) {
    return static_cast<int16_t>(GetMsgU16(p, kSkill));
}
// Writes into the working copy, so later calls of Skill, here and in the effect tables, see the
// rewritten number.
void SetSkill(uint8_t* p, int32_t nSkill) {
    SetMsgU16(p, kSkill, static_cast<uint16_t>(static_cast<int16_t>(nSkill)));
}
// Record k starts at byte 60 + 8 * k, so record 2 has its id at byte 76 and its signed result at
// byte 80. k must stay below the record count of the message type.
uint16_t TargetId(const uint8_t* p, int k) {
    return GetMsgU16(p, kTargets + kTargetStride * size_t(k));
}

// The weapon glow of an attacker's model: 5 for the glowing bodies, else by the weapon kind.
int32_t GlowStyleOf(const KXHuman& rAttacker) {
    if (rAttacker.m_nModelClass == 3 || rAttacker.m_nModelClass == 8 || rAttacker.m_nModelType == 40) {
        return 5;
    }
    switch (rAttacker.m_nRightWeaponClass) {
    case 101:
        return 2;
    case 41:
        return 3;
    case 103:
        return 4;
    default:
        return 1;
    }
}

// The models' yaw is a quarter turn ahead of the plain direction: a point straight along +Z gives
// pi / 2, one along +X gives pi.
float AngleToward(const KXHuman& rFrom, float fX, float fZ) {
    return std::atan2(fX - rFrom.m_fX, fZ - rFrom.m_fZ) + std::numbers::pi_v<float> / 2.0f;
}

bool IsSubKindZeroGiant(const KXHuman* p) {
    return p != nullptr && p->m_nModelType == 56 && p->m_asPart[0] == 0;
}

// Ids that find no character are skipped, so the array is packed and its index is not the record
// number. The caller's array must hold kMaxAttackTargets entries.
int CollectTargets(const AttackState& s, KXHuman** apTargets) {
    int nCount = 0;
    for (int k = 0; k < s.nTargets && nCount < kMaxAttackTargets; ++k) {
        if (KXHuman* p = FindHumanByServerId(TargetId(s.pMsg, k))) {
            apTargets[nCount++] = p;
        }
    }
    return nCount;
}

// Asks the server for a character this client does not know: the own client id goes into the
// header, the wanted id as 32 bits at byte 12.
void SendRequestObject(int32_t nAttackerId) {
    uint8_t aRequest[kRequestObjectSize] = {};
    SetMsgU16(aRequest, 0, kRequestObjectSize);
    SetMsgType(aRequest, MSG_RequestObject);
    SetMsgId(aRequest, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(aRequest, 12, static_cast<uint32_t>(nAttackerId));
    SendGameMessage(aRequest, kRequestObjectSize);
}

// Shows the mana in the bar and the text; a control that is missing or of another type is left out
// without affecting the other.
void SetOwnManaControls(KXFieldScene& rScene, int32_t nMana) {
    SControlContainer* pControls = rScene.m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    if (auto* pBar = dynamic_cast<SProgressBar*>(pControls->FindControl(kManaBarId))) {
        pBar->SetValue(nMana);
    }
    if (auto* pText = dynamic_cast<SText*>(pControls->FindControl(kManaTextId))) {
        char szText[16];
        std::snprintf(szText, sizeof(szText), "%d", nMana);
        pText->SetText(szText, 0);
    }
}

// Steps 5 to 11: everything that needs the attacker.
// True when the caster-side effects end the handler.
bool RunAttackerSteps(AttackState& s, int32_t nDefinition, bool bEcho) {
    // The caller has already checked that the attacker exists. The skill read below is the one
    // left by the rewrites in HandleAttackMessage.
    KXHuman& a = *s.pAttacker;
    uint8_t* p = s.pMsg;
    const uint32_t uNow = GetGameTimeNow();
    const uint8_t byFlags = p[kFlags];
    const uint8_t byMotion = p[kMotion];
    const int32_t nSkill = Skill(p);
    const uint8_t bySkillLow = uint8_t(nSkill & 0xff);

    if ((byFlags & kFlagGlow) != 0 && a.m_pModel != nullptr) {
        const int32_t nStyle = GlowStyleOf(a);
        for (KXEffectSWSwing* pTrail : a.m_pModel->m_apTrails) {
            if (pTrail != nullptr) {
                pTrail->m_nGlowMode = nStyle;
                pTrail->m_nSwingStart = StampNotZero(uNow);
            }
        }
    }
    if (a.m_nModelType == 32 && byMotion == 4 && s.pFirstTarget != nullptr && s.pFirstTarget == s.pOwn) {
        a.m_nAttackStamp = uNow;
    }
    // Each id is stored on the attacker, zeros included, but the flash and wing sparks need a
    // positive signed result and a non-zero id.
    for (int k = 0; k < s.nTargets; ++k) {
        const uint16_t wId = TargetId(p, k);
        a.m_asTargetId[k] = static_cast<int16_t>(wId);
        const auto nResult = static_cast<int32_t>(GetMsgU32(p, kTargets + kTargetStride * size_t(k) + 4));
        if (nResult > 0 && wId != 0) {
            a.StartHitFlash();
            a.ScheduleWingSparks();
        }
    }
    s.pScene->SetWeaponTrailStyle(&a, bySkillLow);
    // Kept in the shared state for the hit result steps, which run after this method.
    s.fSourceX = a.m_fX;
    s.fSourceZ = a.m_fZ;
    if (a.m_nModelClass == 20 && a.m_asPart[2] == 0) {
        s.nHitKind = 1;
    }

    // Mana is taken over for skills 0 to 103 only. For the own character the score, the character
    // record and the on-screen controls are written together, so that the three keep showing the
    // same number.
    if (s.bResultsSide && nSkill >= 0 && nSkill <= 103) {
        const auto nMana = static_cast<int32_t>(GetMsgU32(p, kAttackerMana));
        a.m_Score.m_nMp = nMana;
        if (s.bOwnAttacker) {
            WriteRecordBytes(GetOwnCharacterRecord(), kRecordMana, &nMana, sizeof(nMana));
            SetOwnManaControls(*s.pScene, nMana);
        }
    }

    // An own attack goes past this point only as an echo or with motion 254. With echo 0 and
    // motion 4, for example, the method stops here and the handler goes on to the hit results
    // without starting the motion again.
    const bool bCasterSide = !s.bOwnAttacker || bEcho || byMotion == 254;
    if (!bCasterSide) {
        return false;
    }
    if (nSkill == 4) {
        a.m_bCharging = 1;
        a.m_nChargeStart = uNow;
    }
    const float fPointX = float(GetMsgU16(p, kPointX));
    const float fPointZ = float(GetMsgU16(p, kPointZ));
    // The present facing is the default; it remains for motion 254 and for a target that is the
    // attacker itself.
    float fAngle = a.m_fYaw;
    if (s.pFirstTarget != nullptr) {
        if (byMotion != 254) {
            // With a face code above 50 only the low byte is passed, so skill -1 arrives as 255
            // instead of -1.
            const int16_t sPassed = a.m_sFaceCode > 50 ? int16_t(bySkillLow) : int16_t(nSkill);
            a.StartAttackMotion(byMotion, s.pFirstTarget, sPassed);
            if (s.pFirstTarget != &a) {
                fAngle = AngleToward(a, s.pFirstTarget->m_fX, s.pFirstTarget->m_fZ);
            }
        }
    } else {
        // Without a known first target the motion is aimed at the cast point carried by the
        // message.
        AttackPointRecord record;
        record.m_nMotion = byMotion;
        record.m_fX = fPointX;
        record.m_fZ = fPointZ;
        record.m_cSkill = static_cast<int8_t>(bySkillLow);
        a.StartAttackMotionAt(record);
    }
    // Skill 98 faces the cast point even when a first target was found, so this must follow the
    // target's angle above.
    if (nSkill == 98) {
        fAngle = AngleToward(a, fPointX, fPointZ);
    }
    if ((byFlags & kFlagDouble) != 0) {
        a.m_bComboFlag = 1;
    }
    if (a.m_nModelType != 44) {
        a.StartTurn(fAngle);
        KXHuman* t = s.pFirstTarget;
        // The first target is turned half a circle against the attacker so that the two face each
        // other. The own character is left out, so a hit does not change the player's facing.
        if (t != nullptr && t != &a && t != s.pOwn && !IsSubKindZeroGiant(t) && nSkill != 27) {
            t->StartTurn(fAngle + std::numbers::pi_v<float>);
        }
    }

    const uint16_t wEffectWord = GetMsgU16(p, kEffectWord);
    KXHuman* apTargets[kMaxAttackTargets] = {};
    // A definition below 0 means that no table-defined effect was chosen; the item effect and the
    // blow effect below are both limited to that case.
    if (nDefinition < 0 && nSkill >= 0 && nSkill <= 95) {
        const int nCount = CollectTargets(s, apTargets);
        // The effect is forced by bit 0x2000 of the effect word or, for an own attack, by the own
        // active selection for this skill.
        const bool bForce = (wEffectWord & 0x2000) != 0 || (s.bOwnAttacker && IsSkillFxActiveForSkill(nSkill));
        SpawnItemFx3D(nSkill, &a, apTargets, nCount, fPointX, fPointZ, bForce);
    }
    if (nDefinition < 0 && IsPhysicalFxAttackSkill(int16_t(nSkill)) && TargetId(p, 0) != 0) {
        uint32_t uBits = 0;
        if (s.bOwnAttacker) {
            // Own attacks read the local selection, others the effect word, unless its bit 0x4000
            // is set: the word then does not hold selection bits.
            uBits = GetSkillFxSelectionBits();
        } else if ((wEffectWord & 0x4000) == 0) {
            uBits = wEffectWord;
        }
        // Bits 6 and 7 hold the slash, bits 8 to 10 the element. The word 0x0140 gives slash 1 and
        // element 1; with both at 0 nothing is spawned.
        const int32_t nSlash = int32_t((uBits >> 6) & 3u);
        const int32_t nElement = int32_t((uBits >> 8) & 7u);
        if (nSlash != 0 || nElement != 0) {
            const bool bRanged = nSkill > 150 || (a.m_nRightWeaponClass >= 101 && a.m_nRightWeaponClass <= 103);
            // Every struck target shows the blow, not only the first record's.
            for (int k = 0; k < s.nTargets; ++k) {
                const uint16_t wId = TargetId(p, k);
                const auto nResult = static_cast<int32_t>(GetMsgU32(p, kTargets + kTargetStride * size_t(k) + 4));
                if (wId != 0 && nResult > 0) {
                    SpawnPhysHitFx(&a, FindHumanByServerId(wId), nSlash, nElement, int8_t(byMotion), bRanged);
                }
            }
        }
    }
    const bool bCastSkill = (nSkill >= 0 && nSkill <= 105) || nSkill == 111 || (nSkill >= 151 && nSkill <= 155);
    // Fills in the attacker's cast record, which holds the skill, variant, target, aim point and
    // due time. Attacks with a table-defined effect take the other branch and leave this record as
    // it was.
    if (nDefinition < 0 && bCastSkill) {
        a.m_sSkillFxSkill = int16_t(nSkill);
        a.m_bSkillFxFresh = 1;
        a.m_sSkillFxVariant = byMotion == 254 ? 1 : int16_t(p[kProjectile]);
        if (KXHuman* t = s.pFirstTarget) {
            a.m_nSkillFxTargetId = t->m_nValue;
            if (IsSubKindZeroGiant(t)) {
                // For this body the aim lies halfway between the two: an attacker at x 10 and a
                // target at x 20 give x 15.
                a.m_vSkillFxPoint = Vector3{(a.m_fX + t->m_fX) * 0.5f, t->m_fHeight, (a.m_fZ + t->m_fZ) * 0.5f};
            } else {
                a.m_vSkillFxPoint = Vector3{t->m_fX, t->m_fHeight, t->m_fZ};
            }
        } else {
            // Target id -1 marks a cast at a point. The cell height is in tenths, so a cell value
            // of 25 becomes a ground height of 2.5.
            a.m_nSkillFxTargetId = -1;
            const float fGround = float(s.pScene->GetCellHeight(fPointX, fPointZ)) * 0.1f;
            a.m_vSkillFxPoint = Vector3{fPointX, fGround, fPointZ};
        }
        // These skills become due 200 after the current game time, the other recorded ones 500
        // after it.
        const bool bQuick = (nSkill >= 151 && nSkill <= 153) || nSkill == 104 || nSkill == 105;
        a.m_dwSkillFxTime = uNow + (bQuick ? 200u : 500u);
    } else if (nDefinition >= 0) {
        const int nCount = CollectTargets(s, apTargets);
        SpawnSkillFx3D(nDefinition, &a, apTargets, nCount, fPointX, fPointZ);
    }
    return PlayCasterSkillEffects(s.pScene, p, &a, s.pFirstTarget);
}

} // namespace

// The sizes are the 60 bytes before the records plus 8 per record: 60 + 13 * 8 = 164, 60 + 8 = 68
// and 60 + 2 * 8 = 76. They must change together with AttackTargetCount, since the record loops
// rely on it.
size_t AttackMessageMinimum(uint16_t wType) {
    switch (wType) {
    case MSG_AttackMulti:
        return 164;
    case MSG_AttackSingle:
        return 68;
    case MSG_AttackArea:
        return 76;
    default:
        return 0;
    }
}

int AttackTargetCount(uint16_t wType) {
    switch (wType) {
    case MSG_AttackMulti:
        return 13;
    case MSG_AttackSingle:
        return 1;
    case MSG_AttackArea:
        return 2;
    default:
        return 0;
    }
}

// Returns 1 for a null, foreign or too short message before anything is changed. Otherwise it
// resolves the characters, rewrites the skill, runs the attacker's steps, shows the results and
// finishes with the own status.
int32_t HandleAttackMessage(KXFieldScene& rScene, const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    const uint16_t wType = GetMsgType(pMessage);
    const size_t uMinimum = AttackMessageMinimum(wType);
    if (uMinimum == 0 || !CheckMessageSize(pMessage, uMinimum)) {
        return 1;
    }
    // The skill rewrites change the copy only; bytes past the received size read as 0 (925's bonus field).
    uint8_t aCopy[kAttackCopySize] = {};
    // The smaller of the two sizes bounds the copy: a longer message is cut at 168 bytes, a
    // shorter one leaves zeros behind it.
    std::memcpy(aCopy, pMessage, std::min<size_t>(GetMsgSize(pMessage), kAttackCopySize));

    AttackState s;
    s.pScene = &rScene;
    s.pMsg = aCopy;
    s.wType = wType;
    s.nTargets = AttackTargetCount(wType);
    s.pOwn = rScene.m_pMyHuman;
    s.pAttacker = FindHumanByServerId(GetMsgU16(aCopy, kAttackerId));
    s.pFirstTarget = FindHumanByServerId(TargetId(aCopy, 0));
    // The null check comes first, so that an unknown attacker does not count as own while there is
    // no own character either.
    s.bOwnAttacker = s.pAttacker != nullptr && s.pAttacker == s.pOwn;
    const bool bEcho = aCopy[kEcho] != 0;
    // False only for an own attack whose echo byte is set.
    s.bResultsSide = !s.bOwnAttacker || !bEcho;

    // Cleared for each accepted message. Skill 104 runs as 39 from here on, and this flag is what
    // lets the ground effects tell the two apart.
    rScene.m_bAttackSkill104 = 0;
    if (Skill(aCopy) == 104) {
        SetSkill(aCopy, 39);
        rScene.m_bAttackSkill104 = 1;
    }
    const int32_t nSkillRead = Skill(aCopy);
    // A special skill uses its number as read for the definition. Otherwise an effect word of the
    // form 0x40xx with a low byte under 128 picks one from 200 up: 0x4005 gives 205, while 0x4085
    // gives none.
    const int nSpecial = GetSpecialSkillIndex(nSkillRead);
    int32_t nDefinition = -1;
    if (nSpecial < 0) {
        const uint16_t wWord = GetMsgU16(aCopy, kEffectWord);
        if ((wWord >> 8) == 0x40 && (wWord & 0xff) < 128) {
            nDefinition = int32_t(wWord & 0xff) + 200;
        }
    } else {
        nDefinition = nSkillRead;
    }
    // A definition without effects falls back to -1, which turns the ordinary item and blow
    // effects back on.
    if (nDefinition >= 0 && !HasSkillFx(nDefinition)) {
        nDefinition = -1;
    }
    // Comes after the definition is chosen, because the index replaces the number that the
    // definition is taken from.
    if (nSpecial >= 0) {
        SetSkill(aCopy, nSpecial);
    }

    // With an unknown attacker the attacker's steps are skipped, but the results below still run.
    // The character is requested only if the own character is among the targets or the rewritten
    // skill is above 63.
    if (s.pAttacker == nullptr) {
        bool bOwnTarget = false;
        for (int k = 0; k < s.nTargets && s.pOwn != nullptr; ++k) {
            bOwnTarget = bOwnTarget || FindHumanByServerId(TargetId(aCopy, k)) == s.pOwn;
        }
        if (bOwnTarget || Skill(aCopy) > 63) {
            SendRequestObject(GetMsgU16(aCopy, kAttackerId));
        }
    } else if (RunAttackerSteps(s, nDefinition, bEcho)) {
        return 1;
    }

    const int32_t nSkill = Skill(aCopy);
    // The range check protects the table access; a skill outside the table gets kind -1 and is
    // handled by target.
    const int32_t nTargetKind = nSkill >= 0 && nSkill < kSkillDefCount ? GetSkillDef(nSkill).m_nTargetKind : -1;
    if (nTargetKind >= 3 && nTargetKind <= 6) {
        if (s.bResultsSide) {
            const int32_t nResult = ShowAreaHitResults(s);
            if (nResult != kAttackGoOn) {
                return nResult;
            }
        }
        // Unlike the caster's side, motion 254 makes no exception here: an own attack without echo
        // gets its results but no ground effects.
        if (!s.bOwnAttacker || bEcho) {
            if (PlayGroundSkillEffects(s.pScene, aCopy, s.pAttacker, s.pFirstTarget, rScene.m_bAttackSkill104 != 0)) {
                return 1;
            }
        }
    } else {
        const int32_t nResult = ShowTargetHitResults(s);
        if (nResult != kAttackGoOn) {
            return nResult;
        }
    }
    return FinishOwnStatus(s);
}

// Without a current field scene the message is dropped with result 1. The scene id is tested
// before the cast.
int32_t HandleAttackMessage(const uint8_t* pMessage) {
    KXFieldScene* pScene = g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField
                               ? dynamic_cast<KXFieldScene*>(g_pCurrentScene)
                               : nullptr;
    if (pScene == nullptr) {
        return 1;
    }
    return HandleAttackMessage(*pScene, pMessage);
}
