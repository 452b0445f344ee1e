// The hit results of an attack message: hit points of each target, the floating numbers over it, the
// shield flash, the party rows' bars, the pending hit reaction, and the own mana and status at the end.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_status_msgs.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/reduced_effects.h"
#include "effects/effect_mesh.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack.h"
#include "fieldinput/field_gain_texts.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"
#include "rules/screen_projection.h"
#include "rules/skill_rules.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_progress_bar.h"
#include "world/kx_font3.h"

using namespace attackmsg;

namespace {

// A limit that discards instead of clipping: in ShowTargetHitResults a result of 1000000 stands,
// while 1000001 counts as 0. ShowAreaHitResults does not apply it.
constexpr int32_t kDamageCap = 1000000;
// Exactly 20 cells still passes; a target at 21 ends ShowTargetHitResults.
constexpr int32_t kRangeCells = 20;
constexpr uint32_t kNumberColour = 0xFFFFFFFF;
constexpr uint32_t kHealColour = 0xFF5555FF;
constexpr size_t kRecordHp = 116;

// Hit-reaction delays (ms) by hit kind and motion column.
constexpr int32_t kHitDelays[6][6] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1000, 1000, 1000},       {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0}, {700, 700, 700, 1000, 1000, 1000}, {1000, 1000, 1000, 1000, 1000, 1000},
};

// One decoded target record. The character pointer is null when the id finds nobody, so both
// passes test it before they call helpers that dereference it, such as HiddenNumber and ApplyHeal.
struct Target {
    int k = 0;
    uint16_t wId = 0;
    int32_t nResult = 0;
    KXHuman* p = nullptr;
};

// Each record is kTargetStride bytes: the id is in its first two bytes and the signed result in
// the four bytes from offset 4. The index is not checked here, so the caller must keep it below
// s.nTargets.
Target TargetAt(const AttackState& s, int k) {
    Target t;
    t.k = k;
    t.wId = GetMsgU16(s.pMsg, kTargets + kTargetStride * size_t(k));
    t.nResult = static_cast<int32_t>(GetMsgU32(s.pMsg, kTargets + kTargetStride * size_t(k) + 4));
    t.p = FindHumanByServerId(t.wId);
    return t;
}

// The signed 16-bit cast matters: 0xFFFF becomes -1 and then fails the range tests in FormulaKind
// and IsHeal.
int32_t Skill(const AttackState& s) {
    return static_cast<int16_t>(GetMsgU16(s.pMsg, kSkill));
}
int32_t AttackerId(const AttackState& s) {
    return GetMsgU16(s.pMsg, kAttackerId);
}
// Without an own character this gives -1, which no id from the message can equal, because those
// are read as unsigned 16-bit values. Comparisons with AttackerId or a target id then simply fail.
int32_t OwnId(const AttackState& s) {
    return s.pOwn != nullptr ? s.pOwn->m_nValue : -1;
}
bool Echo0(const AttackState& s) {
    return s.pMsg[kEcho] == 0;
}
// A stored multiplier of 0 counts as 1, so the divisions by this value cannot divide by zero.
int32_t Multiplier(const KXHuman& h) {
    return h.m_byHpMultiplier != 0 ? h.m_byHpMultiplier : 1;
}
bool IsGiant(const KXHuman& h) {
    return h.m_nModelType == 56 && h.m_asPart[0] == 0;
}
// Tests the range before the table look-up; a skill outside it gives -1, which matches none of the
// kinds compared here.
int32_t FormulaKind(int32_t nSkill) {
    return nSkill >= 0 && nSkill < kSkillDefCount ? GetSkillDef(nSkill).m_nKind : -1;
}
// Results from -5 to -1 are codes and not amounts, so even a skill of kind 6 does not treat them
// as a heal. With such a skill -200 is a heal, -3 is a miss, and -2 falls through to the damage
// branch, where it takes nothing and shows no number.
bool IsHeal(int32_t nSkill, int32_t nResult) {
    return nSkill >= 0 && nSkill <= 103 && FormulaKind(nSkill) == 6 && !(nResult >= -5 && nResult <= -1);
}
bool IsMiss(int32_t nResult) {
    return nResult == -3 || nResult == -4;
}
// The low half comes first in the message. Both halves are widened to 64 bits before the shift,
// since shifting a 32-bit value by 32 is undefined.
int64_t ExperienceOf(const AttackState& s) {
    const uint64_t uLow = GetMsgU32(s.pMsg, kExperience);
    const uint64_t uHigh = GetMsgU32(s.pMsg, kExperience + 4);
    return static_cast<int64_t>(uLow | (uHigh << 32));
}
float UiScale() {
    return g_fUIScaleY;
}

// With reduced effects on, only texts of hits dealt or received by the own character remain. The
// null tests keep a missing attacker or target from matching a missing own character.
bool ShowRule(const AttackState& s, const KXHuman* pTarget) {
    return g_bReducedEffects == 0 || (s.pAttacker != nullptr && s.pAttacker == s.pOwn) ||
           (pTarget != nullptr && pTarget == s.pOwn);
}

// In blocks of 128 units this is columns 17 to 19 (2176 / 128 = 17, 2559 / 128 = 19) from row 30
// on (3840 / 128). The coordinates are truncated to whole units first.
bool InHiddenArena(const KXHuman& h) {
    const int32_t x = int32_t(h.m_fX);
    const int32_t z = int32_t(h.m_fZ);
    return x >= 2176 && x <= 2559 && z >= 3840;
}

// Decides whether a damage number is shown as "?". It stays readable between the own character and
// an id of 1000 or more, in either direction; other pairs in the arena are masked. The target must
// not be null.
bool HiddenNumber(const AttackState& s, const Target& t) {
    if (!InHiddenArena(*t.p)) {
        return false;
    }
    const int32_t x = int32_t(t.p->m_fX);
    const int32_t z = int32_t(t.p->m_fZ);
    // Block 18, 30 (x 2304 to 2431, z 3840 to 3967) lies inside the arena but shows its numbers.
    // HiddenHeal has no such exception.
    if (x / 128 == 18 && z / 128 == 30) {
        return false;
    }
    const bool bOwnHitsMonster = AttackerId(s) == OwnId(s) && t.wId >= 1000;
    const bool bMonsterHitsOwn = t.wId == OwnId(s) && AttackerId(s) >= 1000;
    return !bOwnHitsMonster && !bMonsterHitsOwn;
}

bool HiddenHeal(const AttackState& s, const Target& t) {
    if (!InHiddenArena(*t.p)) {
        return false;
    }
    const bool bOwnHealsObject = AttackerId(s) == OwnId(s) && t.wId >= 1000;
    const bool bObjectHealsOwn = t.wId == OwnId(s) && AttackerId(s) >= 1000;
    return !bOwnHealsObject && !bObjectHealsOwn;
}

// Compares addresses, so only the own character's object reaches the own record. The whole score
// block is written, which is why callers run this after changing hit points or mana; otherwise the
// record would keep the old values.
void CopyOwnScore(const AttackState& s, const KXHuman& h) {
    if (&h == s.pOwn) {
        WriteRecordBytes(GetOwnCharacterRecord(), kRecordStatusBlock, &h.m_Score, sizeof(h.m_Score));
    }
}

// In 64 bits: results and stored HP come from outside and may lie at either end of the 32-bit range.
int32_t ClampToInt32(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Expects a damage of 0 or more; both callers test that, as a negative one would add hit points.
// With the big counter the damage is subtracted first and divided afterwards, so small hits add
// up: at multiplier 10, 1000 minus 5 leaves 995 and a score of 99. Without it the damage is
// divided first, and 5 / 10 takes nothing.
void LoseHp(KXHuman& h, int32_t nDamage) {
    if (h.m_nBigHpMax != 0) {
        h.m_nBigHp = ClampToInt32(std::max<int64_t>(0, int64_t(h.m_nBigHp) - nDamage));
        h.m_Score.m_nHp = h.m_nBigHp / Multiplier(h);
    } else {
        h.m_Score.m_nHp = ClampToInt32(std::max<int64_t>(0, int64_t(h.m_Score.m_nHp) - nDamage / Multiplier(h)));
    }
}

// For a giant the number goes midway between target and attacker, one unit below the target's
// height: x 100 and 110 give 105. Other targets, and a giant without an attacker, use the point
// one unit above. When this returns false the callers show neither number nor shield flash, but
// the hit points are already taken.
bool ProjectDamagePoint(const AttackState& s, const KXHuman& h, int* pnX, int* pnY) {
    if (IsGiant(h) && s.pAttacker != nullptr) {
        return WorldToScreen((h.m_fX + s.pAttacker->m_fX) * 0.5f, h.m_fHeight - 1.0f,
                             (h.m_fZ + s.pAttacker->m_fZ) * 0.5f, pnX, pnY) != 0;
    }
    return WorldToScreen(h.m_fX, h.m_fHeight + 1.0f, h.m_fZ, pnX, pnY) != 0;
}

bool ProjectTop(const KXHuman& h, int* pnX, int* pnY) {
    return WorldToScreen(h.m_fX, h.m_fHeight + 1.0f, h.m_fZ, pnX, pnY) != 0;
}

// Takes over the text in either case: it is hung in the scene's text group, or deleted when there
// is none. Callers must not use the pointer afterwards.
void AddText(const AttackState& s, KXFont3* pText) {
    if (s.pScene->m_pTextGroup != nullptr) {
        s.pScene->m_pTextGroup->AddChild(pText);
    } else {
        delete pText;
    }
}

// A damage number with the tweaks of giant targets and the burst of critical numbers.
void AddNumber(const AttackState& s, const KXHuman& h, const char* szText, int32_t nX, int32_t nY, int32_t nDelay,
               int16_t nDrift, uint32_t uLife, int32_t bLate, int32_t nStyle) {
    // Only hits by others on a giant are shrunk; the own character's numbers keep full size. Style
    // 5 becomes 6 before the text is built, so a shrunk number also skips the SetHitStyle call
    // below.
    const bool bShrink = IsGiant(h) && !s.bOwnAttacker;
    if (bShrink && nStyle == 5) {
        nStyle = 6;
    }
    auto* pText = new KXFont3(szText, nX, nY, kNumberColour, 1.0f, nDelay, nDrift, uLife, bLate, nStyle);
    if (bShrink) {
        pText->m_Label.m_fScale = 0.5f;
        pText->m_fGlyphScale = 0.5f;
    }
    if (nStyle == 5) {
        pText->SetHitStyle(s.bOwnAttacker ? 1 : 0);
    }
    AddText(s, pText);
}

void AddMiss(const AttackState& s, const KXHuman& h) {
    int nX = 0;
    int nY = 0;
    if (ProjectTop(h, &nX, &nY) && ShowRule(s, &h)) {
        AddText(s,
                new KXFont3("miss", nX, nY + int(80.0f * UiScale()), kNumberColour, 2.0f, s.nHitDelay, 1, 1500, 0, 4));
    }
}

// Shown for 500 ms around the middle of the body, and only while m_bShieldAffect is exactly 1 and
// the scene has an effect group.
void ShieldFlash(const AttackState& s, const KXHuman& h) {
    TreeNode* pGroup = s.pScene->GetEffectGroup();
    if (h.m_bShieldAffect != 1 || pGroup == nullptr) {
        return;
    }
    const float H = ModelSizeTable[h.m_nModelType & 0xff][1] * h.m_fScale;
    auto* pMesh = new KXEffectMesh(2838, 0xFF999999, h.m_fYaw, 4);
    pMesh->m_nTexture = 413;
    pMesh->m_nLifeTime = 500;
    pMesh->m_nPeriod = 500;
    pMesh->m_fScaleX = 2.5f;
    pMesh->m_fScaleY = 2.5f;
    pMesh->m_nBlendMode = 1;
    pMesh->m_bPulse = 0;
    // A mounted character is measured from its model point, others from their own position and
    // height. For a body height of 2 the mesh sits 0.7 above the former or 1.3 above the latter.
    if (h.m_bMounted != 0) {
        pMesh->m_vPosition = Vector3{h.m_vecModelPoint.x, h.m_vecModelPoint.y + H / 2.0f - 0.3f, h.m_vecModelPoint.z};
    } else {
        pMesh->m_vPosition = Vector3{h.m_fX, h.m_fHeight + H / 2.0f + 0.3f, h.m_fZ};
    }
    pGroup->AddChild(pMesh);
}

// A heal: hit points (server form), the number and the gain texts of the own healer.
void ApplyHeal(const AttackState& s, const Target& t, int nHits, bool bTargetRule) {
    KXHuman& h = *t.p;
    const int32_t nHeal = t.nResult;
    // Hit points move only when the echo byte is 0; the number and the gain texts below appear
    // either way.
    if (Echo0(s)) {
        if (bTargetRule && h.m_nBigHpMax != 0) {
            // A heal's result is negative, so subtracting it adds: 500 with a result of -200
            // becomes 700, limited to the big maximum. The inner max keeps the bounds ordered,
            // because std::clamp is undefined when the lower one is greater.
            h.m_nBigHp =
                ClampToInt32(std::clamp<int64_t>(int64_t(h.m_nBigHp) - nHeal, 0, std::max<int64_t>(0, h.m_nBigHpMax)));
            h.m_Score.m_nHp = h.m_nBigHp / Multiplier(h);
        } else {
            h.m_Score.m_nHp =
                ClampToInt32(std::max<int64_t>(0, int64_t(h.m_Score.m_nHp) - int64_t(nHeal) / Multiplier(h)));
            // The area pass comes without bTargetRule and is not capped here; SettleTarget brings
            // the value down to the maximum right after.
            if (bTargetRule) {
                h.m_Score.m_nHp = std::min(h.m_Score.m_nHp, h.m_Score.m_nMaxHp);
            }
        }
        CopyOwnScore(s, h);
    }
    int nX = 0;
    int nY = 0;
    if (ProjectTop(h, &nX, &nY)) {
        char szText[24];
        if (HiddenHeal(s, t)) {
            std::snprintf(szText, sizeof(szText), "?");
        } else {
            // A double hit halves the shown amount but still gives one text: -300 shows "+ 150",
            // while the hit points moved by the full 300. Negating in 64 bits keeps the lowest
            // 32-bit value from overflowing.
            std::snprintf(szText, sizeof(szText), "+ %lld", static_cast<long long>(-int64_t(nHeal) / nHits));
        }
        if (ShowRule(s, &h)) {
            AddText(
                s, new KXFont3(szText, nX, nY + int(80.0f * UiScale()), kHealColour, 2.0f, s.nHitDelay, 1, 1500, 0, 2));
        }
    }
    if (AttackerId(s) == OwnId(s)) {
        ShowGainTexts(s.pScene, ExperienceOf(s), static_cast<int32_t>(GetMsgU32(s.pMsg, kCp)));
    }
}

// After a target: HP kept in range, the own record, the name plate.
void SettleTarget(const AttackState& s, KXHuman& h) {
    // Runs after the result is applied, so that an uncapped area heal is cut to the maximum and
    // the own record receives the corrected value. The name plate is redrawn even for an echo.
    if (Echo0(s)) {
        h.m_Score.m_nHp = std::clamp(h.m_Score.m_nHp, 0, std::max(0, h.m_Score.m_nMaxHp));
        if (h.m_Score.m_nHp > h.m_Score.m_nMaxHp) {
            h.m_Score.m_nHp = h.m_Score.m_nMaxHp;
        }
        CopyOwnScore(s, h);
    }
    h.DrawNamePlate(0);
}

// Called after SettleTarget, so the bar gets hit points that are already in range. Rows of another
// type are skipped by the cast, and the search stops at the first row whose owner value matches,
// even if that row has no bar.
void UpdatePartyRow(const AttackState& s, const KXHuman& h) {
    SListBox* pList = s.pScene->m_pPartyList;
    if (pList == nullptr) {
        return;
    }
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        auto* pRow = dynamic_cast<SListBoxPartyItem*>(pList->GetItem(i));
        if (pRow != nullptr && pRow->m_nOwnerValue1 == h.m_nValue) {
            if (pRow->m_pBar != nullptr) {
                pRow->m_pBar->SetMaximum(h.m_Score.m_nMaxHp);
                pRow->m_pBar->SetValue(h.m_Score.m_nHp);
            }
            return;
        }
    }
}

} // namespace

// Walks the targets of an area attack, applying each result once and then drawing one or two
// numbers for it. Returns kAttackGoOn when the handler may continue, or 1 when a damage number is
// due but there is no attacker.
int32_t ShowAreaHitResults(AttackState& s) {
    const int nHits = (s.pMsg[kFlags] & kFlagDouble) != 0 ? 2 : 1;
    const bool bCritical = (s.pMsg[kFlags] & kFlagCritical) != 0;
    const int32_t nSkill = Skill(s);
    const bool bCharacterSkill = IsCharacterSkill(nSkill);
    const float fs = UiScale();
    for (int k = 0; k < s.nTargets; ++k) {
        const Target t = TargetAt(s, k);
        if (t.p == nullptr) {
            continue;
        }
        KXHuman& h = *t.p;
        if (IsMiss(t.nResult)) {
            AddMiss(s, h);
        } else if (IsHeal(nSkill, t.nResult)) {
            ApplyHeal(s, t, nHits, false);
        } else {
            const int32_t nDamage = t.nResult;
            // A negative result that is neither a miss nor a heal takes nothing (it would heal the target).
            if (Echo0(s) && nDamage >= 0) {
                LoseHp(h, nDamage);
                CopyOwnScore(s, h);
            }
            h.m_sLastAttackerId = static_cast<int16_t>(AttackerId(s));
            int nX = 0;
            int nY = 0;
            if (ProjectDamagePoint(s, h, &nX, &nY)) {
                if (s.pAttacker == nullptr) {
                    return 1;
                }
                for (int hit = 0; hit < nHits; ++hit) {
                    // Only the display is split; LoseHp has already taken the whole damage. 101 as
                    // a double hit shows 50 twice, and a damage of 1 gives 0 and no number.
                    const int32_t nAmount = nDamage / nHits;
                    if (nAmount <= 0) {
                        continue;
                    }
                    char szText[24];
                    if (HiddenNumber(s, t)) {
                        std::snprintf(szText, sizeof(szText), "?");
                    } else {
                        std::snprintf(szText, sizeof(szText), "%d", nAmount);
                    }
                    // The delay lives in the shared state and accumulates: starting from 0 with
                    // single hits, targets 0 to 3 get 0, 100, 300 and 600 ms. It grows even when
                    // ShowRule then suppresses the number, and whatever reads s.nHitDelay later
                    // sees the sum.
                    if (nSkill == 79) {
                        s.nHitDelay += 100 * k;
                    }
                    if (ShowRule(s, &h)) {
                        // Numbers of successive targets are fanned out so that they do not cover
                        // each other. At UI scale 1 target 2 is moved 20 to the left, at nY + 70
                        // for a critical hit and nY + 40 for a plain one.
                        const int32_t x = nX - 10 * k;
                        if (bCritical) {
                            const int32_t y =
                                int(80.0f * fs) + int(float(nY) - 10.0f * fs - 40.0f * float(k) * fs + 80.0f * fs);
                            AddNumber(s, h, szText, x, y, s.nHitDelay, 1, 1200, 0, bCharacterSkill ? 8 : 5);
                        } else {
                            const int32_t y = int(80.0f * fs) + int(float(nY) - 20.0f * float(k) * fs);
                            const int32_t nStyle = &h == s.pOwn ? 4 : (bCharacterSkill ? 7 : 3);
                            AddNumber(s, h, szText, x, y, s.nHitDelay, 1, 1200, 0, nStyle);
                        }
                        ShieldFlash(s, h);
                    } else {
                        // Reduced effects drop the number but not the flash.
                        ShieldFlash(s, h);
                    }
                }
            }
        }
        SettleTarget(s, h);
    }
    return kAttackGoOn;
}

// The pass for attacks with individual target records. Unlike the area pass it checks the distance
// to the own character, applies the damage cap, handles bonus damage and the own mana, updates the
// party rows and schedules the hit reaction. Returns 0 for a target out of range, 1 to stop, or
// kAttackGoOn.
int32_t ShowTargetHitResults(AttackState& s) {
    uint8_t* p = s.pMsg;
    const uint8_t byFlags = p[kFlags];
    const int nHits = (byFlags & kFlagDouble) != 0 ? 2 : 1;
    const bool bCritical = (byFlags & kFlagCritical) != 0;
    const bool bBonus = (byFlags & kFlagBonus) != 0;
    const int32_t nSkill = Skill(s);
    const bool bCharacterSkill = IsCharacterSkill(nSkill);
    const float fs = UiScale();
    const uint16_t wPointX = GetMsgU16(p, kPointX);
    const uint16_t wPointZ = GetMsgU16(p, kPointZ);
    // At these three target points the numbers are suppressed, while hit points and shield flash
    // work as usual.
    const bool bQuietPoint = (wPointX == 1129 && wPointZ == 1707) || (wPointX == 1116 && wPointZ == 1707) ||
                             (wPointX == 1094 && wPointZ == 1690);
    const uint32_t uNow = GetGameTimeNow();
    uint16_t wPreviousId = 0;
    for (int k = 0; k < s.nTargets; ++k) {
        const Target t = TargetAt(s, k);
        // Only the record directly before counts: ids A, A mark the second as repeated, A, B, A
        // mark none. The id is remembered before the null test, so an unknown target also takes
        // part in the comparison.
        const bool bRepeated = k > 0 && t.wId == wPreviousId;
        wPreviousId = t.wId;
        if (t.p == nullptr) {
            continue;
        }
        KXHuman& h = *t.p;
        if (s.pOwn != nullptr) {
            const int nDistance = GetGridDistance(int(s.pOwn->m_fX), int(s.pOwn->m_fZ), int(h.m_fX), int(h.m_fZ));
            if (nDistance > kRangeCells) {
                // There is no debugger output on this platform: the line goes to the client log.
                WriteLogLine(">>> damage font error distance : %d\n", nDistance);
                // Ends the whole pass, not just this target; records handled earlier keep their
                // results.
                return 0;
            }
        }
        if (s.bResultsSide) {
            if (IsMiss(t.nResult)) {
                AddMiss(s, h);
            } else if (IsHeal(nSkill, t.nResult)) {
                ApplyHeal(s, t, nHits, true);
            } else {
                const int32_t nDamage = t.nResult > kDamageCap ? 0 : t.nResult;
                if (Echo0(s) && nDamage >= 0) {
                    LoseHp(h, nDamage);
                }
                if (&h == s.pOwn) {
                    // When the own character is hit by an id above 1000, the mana field is an
                    // amount to take off the tracked mana. For the own character's attacks
                    // FinishOwnStatus reads the same field as the new value.
                    if (AttackerId(s) > 1000) {
                        const auto nMana = static_cast<int32_t>(GetMsgU32(p, kMana));
                        int32_t& rTracked = g_HumanStatusLinks.m_nOwnTrackedMp;
                        if (nMana > 0) {
                            rTracked = ClampToInt32(int64_t(rTracked) - nMana);
                        }
                        h.m_Score.m_nMp = rTracked;
                    }
                    CopyOwnScore(s, h);
                }
                h.m_sLastAttackerId = static_cast<int16_t>(AttackerId(s));
                int nX = 0;
                int nY = 0;
                if (ProjectDamagePoint(s, h, &nX, &nY)) {
                    if (s.pAttacker == nullptr) {
                        return 1;
                    }
                    for (int hit = 0; hit < nHits; ++hit) {
                        const int32_t nBonusPart = bBonus ? static_cast<int32_t>(GetMsgU32(p, kBonus)) : 0;
                        // The bonus is taken out before the split and shown beside the first
                        // number only. Damage 300 with bonus 60 as a double hit gives (300 - 60) /
                        // 2 = 120, so the texts are "120 + 60" and "120", which add up to 300.
                        int64_t nAmount = (int64_t(nDamage) - nBonusPart) / nHits;
                        if (nAmount > kDamageCap) {
                            nAmount = 0;
                        }
                        if (nAmount <= 0) {
                            continue;
                        }
                        char szText[40];
                        if (HiddenNumber(s, t)) {
                            std::snprintf(szText, sizeof(szText), "?");
                        } else if (bBonus && hit == 0) {
                            if (nBonusPart > 0) {
                                std::snprintf(szText, sizeof(szText), "%d + %d", int32_t(nAmount), nBonusPart);
                            } else {
                                szText[0] = '\0';
                            }
                        } else {
                            std::snprintf(szText, sizeof(szText), "%d", int32_t(nAmount));
                        }
                        if (bQuietPoint || !ShowRule(s, &h)) {
                            ShieldFlash(s, h);
                            continue;
                        }
                        int32_t nRememberedCrit = 0;
                        if (s.pOwn != nullptr) {
                            nRememberedCrit = s.pOwn->m_bHeavyHit;
                            s.pOwn->m_bHeavyHit = bCritical ? 1 : 0;
                        }
                        const bool bOwnTarget = &h == s.pOwn;
                        const int32_t nPlainStyle = bOwnTarget ? 4 : (bCharacterSkill ? 7 : 3);
                        int32_t x = 0;
                        int32_t y = 0;
                        int16_t nDrift = 1;
                        uint32_t uLife = 0;
                        int32_t nStyle = nPlainStyle;
                        const float fh = float(hit);
                        // A second record for the same target is shifted sideways so that it stays
                        // readable beside the first. At UI scale 1 its plain numbers start at nX +
                        // 20, nY + 60, against nX, nY + 30 for a first record.
                        if (bRepeated) {
                            x = nX + 20 - 10 * hit;
                            if (bCritical) {
                                nStyle = bCharacterSkill ? 8 : 5;
                                y = int(80.0f * fs) + int(float(nY) - 10.0f * fs + 40.0f * fh * fs);
                                nDrift = 9;
                                uLife = 1800;
                            } else {
                                y = int(80.0f * fs) + int(float(nY) - 20.0f * fs + 20.0f * fh * fs);
                                uLife = 1200;
                            }
                        } else {
                            x = nX;
                            if (bCritical) {
                                nStyle = bCharacterSkill ? 8 : 5;
                                y = int(80.0f * fs) + int(float(nY) - 20.0f * fs + 40.0f * fh * fs);
                                nDrift = 9;
                                uLife = 2100u + 1000u * uint32_t(hit);
                            } else {
                                y = int(40.0f * fs) + int(float(nY) - 10.0f * fs + 30.0f * fh * fs);
                                uLife = 1000u + 1000u * uint32_t(hit);
                            }
                        }
                        // Only the own character's attacks leave the critical state in
                        // m_bHeavyHit; for others the remembered value is put back before the
                        // number is built.
                        if (!s.bOwnAttacker && s.pOwn != nullptr) {
                            s.pOwn->m_bHeavyHit = nRememberedCrit;
                        }
                        AddNumber(s, h, szText, x, y, s.nHitDelay, nDrift, uLife, hit, nStyle);
                        ShieldFlash(s, h);
                    }
                }
            }
            SettleTarget(s, h);
            UpdatePartyRow(s, h);
        }
        // Skills of kind 8, except 29, stop after the first target found. Its results are already
        // shown, but no hit reaction is scheduled.
        if (nSkill >= 0 && nSkill <= 103 && nSkill != 29 && FormulaKind(nSkill) == 8) {
            return 1;
        }
        if (s.pAttacker != nullptr && s.pAttacker->m_nModelClass == 11) {
            s.nHitKind = 4;
        }
        if (p[kMotion] > 9) {
            p[kMotion] = 9;
        }
        // Comes after the model class test so that skill 151 wins: kind 5 replaces kind 4. The
        // kind stays in the shared state for the following targets.
        if (nSkill == 151) {
            s.nHitKind = 5;
        }
        if (s.bResultsSide) {
            // Motions 4 to 9 select columns 0 to 5, and lower ones use column 0. With kind 4,
            // motion 5 gives 700 ms and motion 7 gives 1000 ms. Both indexes are clamped to the
            // table.
            const int nColumn = std::min(std::max(int(p[kMotion]) - 4, 0), 5);
            const int nKind = std::clamp(s.nHitKind, 0, 5);
            h.m_dwDelayedHitTime = uNow + uint32_t(kHitDelays[nKind][nColumn]);
            // The pending reaction keeps the result in score units and the source position cut to
            // whole numbers; misses and heals are stored as well.
            h.m_anDelayedHit[0] = t.nResult / Multiplier(h);
            h.m_anDelayedHit[1] = int32_t(s.fSourceX);
            h.m_anDelayedHit[2] = int32_t(s.fSourceZ);
        }
    }
    return kAttackGoOn;
}

// Closes the message for the own character and returns 1 on every path. The status panel is
// refreshed only if the own character attacked (flag 0) or is the first target (flag 16); an echo
// changes nothing.
int32_t FinishOwnStatus(AttackState& s) {
    if (!Echo0(s)) {
        return 1;
    }
    KXHuman* pOwn = s.pOwn;
    int32_t& rTracked = g_HumanStatusLinks.m_nOwnTrackedMp;
    int32_t nFlag = 0;
    if (s.bOwnAttacker) {
        rTracked = static_cast<int32_t>(GetMsgU32(s.pMsg, kMana));
    } else {
        // The explicit null test is needed because a missing first target would otherwise equal a
        // missing own character.
        if (s.pFirstTarget == nullptr || s.pFirstTarget != pOwn) {
            return 1;
        }
        nFlag = 16;
    }
    if (pOwn != nullptr) {
        // Compared as unsigned values, as the record keeps them.
        const auto uMana = uint32_t(pOwn->m_Score.m_nMp);
        const auto uMax = uint32_t(pOwn->m_Score.m_nMaxMp);
        // Raise first, then limit, so the maximum has the last word: tracked 50 with mana 80 and
        // maximum 70 goes to 80 and ends at 70.
        if (uint32_t(rTracked) < uMana) {
            rTracked = int32_t(uMana);
        }
        if (uint32_t(rTracked) > uMax) {
            rTracked = int32_t(uMax);
        }
    }
    s.pScene->RefreshStatusPanel(nFlag);
    return 1;
}
