// The effects of the attack messages chosen by skill number: the caster's table and the ground table.
#include "fieldinput/field_attack_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_skillfx.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_small.h"
#include "effects/effect_spark.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "effects/skill_blade.h"
#include "effects/skill_burst.h"
#include "effects/skill_flight.h"
#include "effects/skill_judgement.h"
#include "effects/skill_meteor.h"
#include "effects/skill_slow_slash.h"
#include "effects/skill_timed.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack_effects_common.h"
#include "fieldinput/field_boss_attacks.h"
#include "models/skinned_model.h"
#include "rules/skill_rules.h"
#include "world/kx_arrow.h"
#include "world/kx_cannon.h"

// Returns a reference, so callers can set the stamp through it as well as read it.
uint32_t& AttackStampOf(KXHuman& rHuman) { return rHuman.m_nAttackStamp; }

namespace attackfx {

// Types other than 871 and 926 count as one record, where AttackTargetCount gives 0 for an unknown
// type.
int RecordCount(const uint8_t* p) {
    switch (GetMsgType(p)) {
    case 871:
        return kMaxRecords;
    case 926:
        return 2;
    default:
        return 1;
    }
}

// Null stands both for an empty record (id 0) and for a character that is not known here, so
// callers have one case to test.
KXHuman* RecordTarget(const uint8_t* p, int k) {
    const uint16_t wId = RecordId(p, k);
    return wId != 0 ? FindHumanByServerId(wId) : nullptr;
}

// The remainder stays below n. For n of 0 or less the result is 0 and no random number is used up.
int32_t Draw(int32_t n) { return n > 0 ? CoreRand() % n : 0; }

// Cell heights are in tenths: a value of 12 gives 1.2. Without a scene the ground is at 0.
float GroundHeight(const KXFieldScene* pScene, float fX, float fZ) {
    return pScene != nullptr ? float(pScene->GetCellHeight(fX, fZ)) * 0.1f : 0.0f;
}

// The message carries whole cells, so half a cell is added to reach the middle: cell 12 becomes
// 12.5. The height is looked up with the whole numbers.
Vector3 PointAtGround(const KXFieldScene* pScene, const uint8_t* p) {
    const float x = float(U16(p, kPointX));
    const float z = float(U16(p, kPointZ));
    return Vector3{x + 0.5f, GroundHeight(pScene, x, z), z + 0.5f};
}

uint32_t Now() { return GetGameTimeNow(); }

bool IsTwinEmitter(const KXHuman* h) { return h != nullptr && h->m_nModelType == 56 && h->m_asPart[0] == 0; }

// Takes over the node. Without an effect group the node is deleted and null returned, so a caller
// must not touch its own pointer afterwards unless the result is non-null.
TreeNode* AddToGroup(KXFieldScene* pScene, TreeNode* pNode) {
    TreeNode* pGroup = pScene != nullptr ? pScene->m_pEffectGroup : nullptr;
    if (pGroup == nullptr) {
        delete pNode;
        return nullptr;
    }
    pGroup->AddChild(pNode);
    return pNode;
}

} // namespace attackfx

using namespace attackfx;

namespace {

constexpr float kPi = 3.14159265f;

// Reads the character without a check; callers test for null first.
Vector3 At(const KXHuman* h, float fLift = 0.0f) { return Vector3{h->m_fX, h->m_fHeight + fLift, h->m_fZ}; }

KXEffectSpark* Spark(KXFieldScene* pScene, const Vector3& s, KXObject* pOwner, const Vector3& e, uint32_t dwColor1,
                     uint32_t dwColor2) {
    return Make<KXEffectSpark>(pScene, s.x, s.y, s.z, pOwner, e.x, e.y, e.z, dwColor1, dwColor2, 1000u, 1.0f, 5, 0.0f);
}

// The result can be null, so callers that adjust the storm afterwards test it first.
KXSkillMeteorStorm* Storm(KXFieldScene* pScene, const Vector3& vFrom, const Vector3& vTo, int32_t nKind) {
    return Make<KXSkillMeteorStorm>(pScene, SkillFlight{vFrom, vTo, nKind, nullptr});
}

void Arrow(KXFieldScene* pScene, const Vector3& vFrom, const Vector3& vTo, int32_t nKind, int32_t nProjectile) {
    ArrowDesc d;
    d.vStart = vFrom;
    d.vEnd = vTo;
    d.nSubKind = nKind;
    d.nType = nProjectile;
    Make<KXArrow>(pScene, d);
}

void Sound(int32_t nSound) { PlaySoundById(nSound, 0, 0); }

// The aim of a cast at a target: the midpoint for the two-emitter body (it stands over its target), else the
// target itself.
Vector3 CastAim(const KXHuman* pAttacker, const KXHuman* pTarget) {
    // Without an attacker there is no midpoint to take, and the target's own position is used.
    if (IsTwinEmitter(pTarget) && pAttacker != nullptr) {
        return Vector3{(pAttacker->m_fX + pTarget->m_fX) * 0.5f, pTarget->m_fHeight,
                       (pAttacker->m_fZ + pTarget->m_fZ) * 0.5f};
    }
    return At(pTarget);
}

// Skill 33 shows a bolt or spark on each target at once. The other skills write a cast record into
// the target itself, due a little later.
void ChainOverTargets(KXFieldScene* pScene, const uint8_t* p, KXHuman* a, int16_t sSkill) {
    const uint8_t byMotion = Motion(p);
    // Motion 254 allows six records, other motions the use count of the skill.
    const int nLimit = byMotion == 254 ? 6 : GetSkillDef(sSkill).m_nUseCount;
    const int nCount = std::min(RecordCount(p), kMaxRecords);
    KXHuman* pOwn = pScene->m_pMyHuman;
    // The limit counts records, not hits: with a limit of 3 and an empty second record, at most
    // two targets are served.
    for (int k = 0; k < nCount && k < nLimit; ++k) {
        KXHuman* t = RecordTarget(p, k);
        if (t == nullptr || t == a) {
            continue;
        }
        if (sSkill == 33) {
            // Another character's echo is not ours to show: the server's form follows.
            if (!(p[kEcho] == 0 || (p[kEcho] == 1 && a == pOwn && a != nullptr))) {
                continue;
            }
            // The motion picks the bolt: 254 gives kind 1, 253 kind 2, others kind 0. Motion 252
            // draws a spark instead.
            const int32_t nBolt = byMotion == 254 ? 1 : byMotion == 253 ? 2 : 0;
            if (byMotion == 252) {
                // The spark starts above the attacker, 5.6 times its scale over its height; with
                // no attacker it starts at height 1 over the middle of the attacker's cell from
                // the message.
                const Vector3 s = a != nullptr ? Vector3{a->m_fX, a->m_fHeight + a->m_fScale * 5.6f, a->m_fZ}
                                               : Vector3{float(U16(p, kAttackerCellX)) + 0.5f, 1.0f,
                                                         float(U16(p, kAttackerCellZ)) + 0.5f};
                Spark(pScene, s, t, At(t), 0xFF5555FF, 0xFF222299);
            } else {
                Make<KXSkillThunderBolt>(pScene, t->m_fX, t->m_fHeight, t->m_fZ, nBolt);
            }
            continue;
        }
        // The hop lands on the target: its own record fires the projectile there.
        t->m_sSkillFxSkill = sSkill;
        // The caster's own record is written with 1 here, the hop's with 0.
        t->m_bSkillFxFresh = 0;
        t->m_sSkillFxVariant = p[kProjectile];
        // The target is entered as its own target. Whatever its cast record held before is
        // overwritten.
        t->m_nSkillFxTargetId = t->m_nValue;
        t->m_vSkillFxPoint = CastAim(a, t);
        // The same delay of 500 that RunAttackerSteps gives its slower skills.
        t->m_dwSkillFxTime = Now() + 500;
    }
}

// The time values run from 1000 to 2350 in steps of 150, and the sizes alternate between 0.2 and
// 0.3.
void TenBillboards(KXFieldScene* pScene, const KXHuman* a) {
    for (int n = 0; n < 10; ++n) {
        const int32_t r = Draw(5);
        const float s = 0.2f + 0.1f * float(n % 2);
        auto* b = Make<KXEffectBillBoard>(pScene, 56, 1000 + 150 * n, s, s, s, 0.0f, 1, 80);
        if (b == nullptr) {
            continue;
        }
        // One draw shifts all three axes alike, so the billboards scatter along a diagonal: a draw
        // of 0 gives -0.3, a draw of 4 gives 0.1.
        const float d = float(r - 3) * 0.1f;
        b->m_fMoveX = float(n % 3) * 0.15f + 1.1f;
        b->m_fMoveY = -2.0f;
        b->m_nBlendMode = 1;
        b->m_nMotion = 3;
        b->m_vBase = Vector3{a->m_fX + 0.5f + d, a->m_fHeight + 2.5f + d, a->m_fZ + 0.5f + d};
        b->SetColor(0xFF4444FF);
    }
}

// Fires one arrow at each target found, then six more at a half circle around the centre of those
// targets.
void ArrowVolley(KXFieldScene* pScene, const uint8_t* p, const KXHuman* a) {
    // Start and end share this height, so the arrows fly level even when a target stands higher or
    // lower.
    const float h = a->m_fHeight + 0.5f;
    const Vector3 s{a->m_fX, h, a->m_fZ};
    float fSumX = 0.0f;
    float fSumZ = 0.0f;
    int nFound = 0;
    for (int k = 0; k < RecordCount(p); ++k) {
        if (KXHuman* t = RecordTarget(p, k)) {
            Arrow(pScene, s, Vector3{t->m_fX, h, t->m_fZ}, 2, 152);
            fSumX += t->m_fX;
            fSumZ += t->m_fZ;
            ++nFound;
        }
    }
    // The centre is the average of the targets found: x 10 and x 14 give 12. With none found it is
    // the middle of the cast cell, which also avoids a division by zero.
    const float cx = nFound > 0 ? fSumX / float(nFound) : float(U16(p, kPointX)) + 0.5f;
    const float cz = nFound > 0 ? fSumZ / float(nFound) : float(U16(p, kPointZ)) + 0.5f;
    // Turns the direction from attacker to centre into an angle between 0 and a full turn, so that
    // the slot number below does not start out negative.
    float fAngle = std::atan2(cx - a->m_fX, a->m_fZ - cz) - kPi / 2.0f;
    if (fAngle < 0.0f) {
        fAngle += 2.0f * kPi;
    } else if (fAngle > 2.0f * kPi) {
        fAngle -= 2.0f * kPi;
    }
    // Twelve slots of 30 degrees each: an angle of 45 degrees falls into slot 1, and the loop then
    // covers slots 10, 11, 0, 1, 2 and 3.
    const int i = int(fAngle * 12.0f / (2.0f * kPi));
    for (int d = i - 3; d <= i + 2; ++d) {
        // A C++ remainder keeps the sign, so 12 is added before the second one: d = -2 becomes
        // slot 10 instead of an index before the array.
        const Vector2& f = pScene->m_avAttackCircle[((d % 12) + 12) % 12];
        Arrow(pScene, s, Vector3{cx + f.x, h, cz + f.y}, 2, 152);
    }
}

// Puts a fading copy of the target above it, three meshes around its feet and a shade on the
// ground. If no copy can be built, the meshes, the shade and the sound still come.
void CopyOfTarget(KXFieldScene* pScene, const KXHuman* t) {
    HumanCloneDesc desc;
    desc.fScale = t->m_fScale;
    desc.nBuildValue = t->m_nModelType == 4 || t->m_nModelType == 8 ? 1 : 0;
    if (KXEffectSkinMesh* pCopy = BuildHumanClone(*t, desc)) {
        // It shrinks to half along its life.
        pCopy->m_vColorFrom = SkinMeshColor{0.5f, 0.5f, 0.5f, 0.0f};
        pCopy->m_nFadeMode = 1;
        pCopy->m_dwDuration = 3000;
        // The copy starts 6 above the target and takes over its facing.
        pCopy->SetPosition(t->m_fX, t->m_fHeight + 6.0f, t->m_fZ);
        pCopy->m_fBaseAngle = t->m_fYaw;
        pCopy->m_nDrawMode = 1;
        pCopy->m_nMotion = 8;
        if (pCopy->m_pModel != nullptr) {
            // A negative motion number is raised to 0 before it reaches the model; the rider's is
            // treated the same way.
            pCopy->m_pModel->SetMotion(std::max(GetActionMotion(pCopy->m_nModelType, 0), 0));
            if (pCopy->m_pRiderModel != nullptr) {
                pCopy->m_pRiderModel->SetMotion(std::max(GetActionMotion(t->m_nModelClass, 24), 0));
            }
        }
        // Comes last because AddToGroup may delete the copy; nothing may use the pointer after
        // this call.
        AddToGroup(pScene, pCopy);
    }
    // The three meshes stand on a diagonal, at -0.2, 0 and 0.2 on both axes.
    for (int j = -1; j <= 1; ++j) {
        auto* m = Make<KXEffectMesh>(pScene, 506, 0xAAAAAAAAu, 0.0f, 0);
        if (m == nullptr) {
            continue;
        }
        m->m_nBlendMode = 1;
        m->m_nLifeTime = 3000;
        m->m_nPeriod = 3000;
        // The mesh effect has no growth of its own: it stands at the start size.
        m->m_fScaleX = 1.5f;
        m->m_fScaleY = 1.5f;
        m->m_vPosition = Vector3{t->m_fX + 0.2f * float(j), t->m_fHeight - 0.5f, t->m_fZ + 0.2f * float(j)};
    }
    if (auto* pShade = Make<KXShade>(pScene, 4, 118, 1.0f)) {
        // The shade is given 8000, so it outlasts the copy and the meshes with their 3000.
        pShade->m_nLifeTime = 8000;
        pShade->SetColor(0xAAAAAAAA);
        pShade->m_nBlendMode = 1;
        pShade->SetPosition(t->m_fX, t->m_fZ);
    }
    Sound(1);
}

// Sends a spark at each target found. Once one has been found, records without a target give stray
// sparks around the latest one.
void TwinEmitterSparks(KXFieldScene* pScene, const uint8_t* p, const KXHuman* a) {
    // Zero doubles as the sign that no target was found yet: while any of the three coordinates is
    // 0, an empty record draws nothing.
    Vector3 b{};
    for (int k = 0; k < RecordCount(p); ++k) {
        // Both numbers are drawn for each record, even when a target makes them unnecessary, so
        // the count of draws depends only on the record count.
        const int32_t r1 = Draw(18);
        const int32_t r2 = Draw(18);
        // Even records start from the first emitter, odd ones from the second.
        const Vector3 e = a->m_avEmitters[k % 2];
        if (KXHuman* t = RecordTarget(p, k)) {
            if (auto* s = Spark(pScene, e, t, At(t, 1.0f), 0xFFFF0000, 0xFF222299)) {
                s->m_fJitter = 0.2f;
            }
            b = At(t, 1.0f);
        } else if (b.x != 0.0f && b.y != 0.0f && b.z != 0.0f) {
            // The draws of 0 to 17 become offsets of -9 to 8: with the last target at x 50, a draw
            // of 17 ends the spark at x 58.
            const Vector3 end{b.x + float(r1 - 9), b.y, b.z + float(r2 - 9)};
            if (auto* s = Spark(pScene, e, nullptr, end, 0xFFFF0000, 0xFF222299)) {
                s->m_fJitter = 0.4f;
            }
        }
    }
}

// The spark of the beam skills 107 and 109, from the attacker's chest (scaled by its body's height).
void BodySpark(KXFieldScene* pScene, const KXHuman* a, KXHuman* t, int32_t nExtraClass, uint32_t c1, uint32_t c2) {
    // The clamp keeps the table index valid; the comparison with nExtraClass below uses the class
    // as it stands.
    const int32_t nClass = std::clamp(a->m_nModelClass, 0, kModelSizeEntries - 1);
    // With a table height of 2 and a scale of 1.5 the spark starts 0.7 * 2 * 1.5 = 2.1 above the
    // attacker's height. The extra class adds its scale once more, giving 3.6.
    float h = a->m_fHeight + 0.7f * ModelSizeTable[nClass][1] * a->m_fScale;
    if (a->m_nModelClass == nExtraClass) {
        h += a->m_fScale;
    }
    Spark(pScene, Vector3{a->m_fX, h, a->m_fZ}, t, At(t, 1.0f), c1, c2);
}

} // namespace

// Runs as the last of the attacker's steps, on the rewritten skill number. True ends the whole
// message before the hit results; that value can come only from PlayBossAreaAttack, as the other
// paths return false.
bool PlayCasterSkillEffects(KXFieldScene* pScene, const uint8_t* p, KXHuman* a, KXHuman* t) {
    if (pScene == nullptr || p == nullptr || a == nullptr) {
        return false;
    }
    const int16_t sSkill = Skill(p);
    const uint8_t byMotion = Motion(p);
    // Tested ahead of the switch, so this body gets the magic arrow in place of the usual effect
    // of skill 108, and nothing at all without a target.
    if (sSkill == 108 && a->m_nModelType == 62 && a->m_asPart[0] == 2) {
        if (t != nullptr) {
            Make<KXSkillMagicArrow>(pScene, SkillFlight{At(a, 2.0f), At(t, 1.0f), 5, nullptr});
        }
        return false;
    }
    switch (sSkill) {
    case 6:
        if (t != nullptr) {
            Spark(pScene, At(a, 1.0f), t, At(t, 1.0f), 0xFF5555FF, 0xFF222299);
        }
        return false;
    case 3:
        Make<KXSkillHolyTouch>(pScene, At(a, 0.5f), 1);
        return false;
    case 5:
        Make<KXEffectStart>(pScene, a->m_fX, a->m_fHeight + 0.5f, a->m_fZ, 2, nullptr);
        Sound(151);
        return false;
    case 45: {
        // Without a target the burst is placed on the ground of the cast cell.
        const Vector3 v = t != nullptr ? At(t, 1.0f) : PointAtGround(pScene, p);
        ParticleBurstDesc d;
        d.x = v.x;
        d.height = v.y;
        d.z = v.z;
        d.kind = 0;
        d.count = 20;
        d.sizeStep = 0.1f;
        d.colour = 0;
        d.randomColour = 1;
        d.texture = 56;
        d.spread = 1.0f;
        d.additive = 1;
        d.lifetime = 1000;
        Make<KXEffectParticle>(pScene, d);
        Sound(158);
        return false;
    }
    case 34:
    case 32:
        // The glow over the attacker's linked object waits for KXHuman::m_pLinkedObject.
        return false;
    case 36: {
        // With motion 254 the glow of skill 34 comes first: it waits for KXHuman::m_pLinkedObject.
        const Vector3 b = t != nullptr ? At(t) : PointAtGround(pScene, p);
        // The storms are spread by remainders: x moves by 0, 0.3 and 0.6 in turn, z by 0.9, 1.2,
        // 0, 0.3, 0.6 and 0.9. No two of the six share both offsets.
        for (int m = 0; m < 6; ++m) {
            Storm(pScene, Vector3{}, Vector3{b.x + float(m % 3) * 0.3f, b.y, b.z + float((m + 3) % 5) * 0.3f}, 1);
        }
        return false;
    }
    case 48:
    case 41:
    case 29:
    case 33:
    case 2:
        ChainOverTargets(pScene, p, a, sSkill);
        return false;
    case 52:
        // Motion 254 plays the effects on the target itself and restarts its first shield if there
        // is one; other motions send a blade out from the attacker.
        if (byMotion == 254) {
            if (t != nullptr) {
                Make<KXSkillSlowSlash>(pScene, SkillFlight{At(a, 1.0f), At(t), 2, t});
                Make<KXEffectLevelUp>(pScene, t->m_fX, t->m_fHeight, t->m_fZ, 2);
                if (t->m_apShield[0] != nullptr) {
                    t->m_apShield[0]->Restart(Now());
                }
                Sound(156);
            }
        } else {
            const Vector3 s = At(a, 1.0f);
            const Vector3 e = t != nullptr ? At(t) : PointAtGround(pScene, p);
            // The way is cut into seven steps and the blade begins one step out: from x 10 to x 24
            // the step is 2 and the start is x 12. Only the horizontal part is handed on as its
            // step.
            const Vector3 step{(e.x - s.x) / 7.0f, (e.y - s.y) / 7.0f, (e.z - s.z) / 7.0f};
            if (auto* b = Make<KXSkillFreezeBlade>(pScene, Vector3{s.x + step.x, s.y + step.y, s.z + step.z}, 2, 0,
                                                   0)) {
                b->m_vStep = Vector2{step.x, step.z};
            }
        }
        return false;
    case 30:
        Make<KXSkillJudgement>(pScene, At(a, 0.5f), 0, 0.1f);
        return false;
    case 23: {
        // With no target the height is a fixed 2, not one taken from the ground.
        const Vector3 v = t != nullptr ? At(t, 0.5f)
                                       : Vector3{float(U16(p, kPointX)) + 0.5f, 2.0f, float(U16(p, kPointZ)) + 0.5f};
        Make<KXSkillJudgement>(pScene, v, 2, 0.1f);
        return false;
    }
    case 55:
        // The first target must be known; without it the other records get no effect either.
        if (t != nullptr) {
            Make<KXSkillJudgement>(pScene, At(t, 0.2f), 3, 0.1f);
            for (int k = 0; k < RecordCount(p); ++k) {
                if (KXHuman* h = RecordTarget(p, k)) {
                    if (auto* e = Make<KXEffectStart>(pScene, h->m_fX, h->m_fHeight + 0.5f, h->m_fZ, 5, h)) {
                        e->m_nLifeTime = 2000;
                    }
                }
            }
        }
        return false;
    case 76:
        Sound(34);
        return false;
    case 77:
        Sound(36);
        return false;
    case 87:
        // Left out while the reduced-effects switch is on.
        if (g_bReducedEffects == 0) {
            TenBillboards(pScene, a);
        }
        return false;
    case 86:
        ArrowVolley(pScene, p, a);
        return false;
    case 99:
        if (t != nullptr) {
            CopyOfTarget(pScene, t);
        }
        return false;
    case 100:
        Sound(156);
        return false;
    case 106:
    case 108:
        // A fire beam for 106, a spark for 108, from the attacker's chest to the target.
        if (t != nullptr) {
            a->SpawnSkillFire(t, sSkill == 108 ? 1 : 0);
        }
        return false;
    case 107:
        if (t != nullptr) {
            // Model class 8 starts the spark one scale higher for skill 107; for skill 109 that is
            // class 42.
            BodySpark(pScene, a, t, 8, 0xFFFFAA00, 0xFF554411);
        }
        return false;
    case 109:
        if (t != nullptr) {
            BodySpark(pScene, a, t, 42, 0xFF550000, 0xAA663311);
        }
        return false;
    case 110:
    case 111:
        // The result is passed on, so the boss attack decides whether the handler goes on to the
        // hit results.
        return PlayBossAreaAttack(pScene, p, a);
    case 113:
    case 114:
    case 115:
    case 116:
        // The two-emitter body leaves the switch instead and gets its sparks below.
        if (!IsTwinEmitter(a)) {
            return PlayBossAreaAttack(pScene, p, a);
        }
        break;
    default:
        break;
    }
    // Reached only by skills without a case above and by the break of 113 to 116, because the
    // other cases return.
    if (IsTwinEmitter(a)) {
        TwinEmitterSparks(pScene, p, a);
    }
    return false;
}

namespace {

// The first mastery of a score record (offset 42).
int32_t FirstMastery(const KXHuman* h) {
    // Copied byte by byte because the value is addressed by offset, not by a member; it depends on
    // the layout of the score record staying as it is.
    uint16_t w = 0;
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(&h->m_Score) + 42, sizeof(w));
    return w;
}

// True when the flash's exclusions end the handler.
bool ScreenFlash(KXFieldScene* pScene, const uint8_t* p, KXHuman* a) {
    // Fades the screen when another character's flash hits the own one. True makes
    // HandleAttackMessage return at once, without the own status step; false lets it go on,
    // whether or not a fade was started.
    KXHuman* o = pScene->m_pMyHuman;
    if (a == nullptr || o == nullptr || o->IsInSafeZone() != 0) {
        return true;
    }
    const int16_t sOwnWord = o->m_sGroupSign;
    const int16_t sWord = a->m_sGroupSign;
    const uint16_t wAlly = g_pObjectManager != nullptr ? g_pObjectManager->m_nAllyGuildWord : 0;
    // Two characters of the same group, or an attacker of the allied guild, end the handler here.
    // A word of 0 means no group, so two characters without one do not match.
    if (sOwnWord != 0 && sWord != 0 && (sOwnWord == sWord || uint16_t(sWord) == wAlly)) {
        return true;
    }
    bool bOwnHit = false;
    for (int k = 0; k < RecordCount(p); ++k) {
        bOwnHit = bOwnHit || (RecordId(p, k) != 0 && RecordTarget(p, k) == o);
    }
    // No fade when the own character is not among the targets, cast the flash itself or is in a
    // party with the caster; the handler still goes on.
    if (!bOwnHit || a == o || a->m_bPartyMember != 0) {
        return false;
    }
    float fDuration = 2000.0f;
    if (o->m_Score.m_nLevel > 0) {
        // Longer for a stronger caster: level 60 against 40 with mastery 50 gives 60 / 40 * 4000 *
        // 50 / 100 = 3000. The level check above prevents a division by zero, and the clamp keeps
        // the result from 2000 to 4000.
        fDuration = float(a->m_Score.m_nLevel) / float(o->m_Score.m_nLevel) * 4000.0f * float(FirstMastery(a)) / 100.0f;
    }
    pScene->m_fFadeDuration = std::clamp(fDuration, 2000.0f, 4000.0f);
    pScene->m_nFadeStartTime = Now();
    return false;
}

// Looks for the cannon at the shooter's position, asks it to fire and starts the shot at its
// muzzle. If none matches, the shot leaves from the given start point.
void CannonShot(KXFieldScene* pScene, const uint8_t* p, const KXHuman* a, const Vector3& w, const Vector3& g) {
    (void)a;
    Vector3 s = w;
    for (int32_t nId = 15001; nId <= 15100 && g_pObjectManager != nullptr; ++nId) {
        auto* c = dynamic_cast<KXCannon*>(g_pObjectManager->FindEffectByValue(nId));
        // The positions are compared exactly, so a cannon counts only when its rest position
        // equals the start point in x and z.
        if (c == nullptr || c->m_Item.m_nItemCode != 746 || c->m_vRestPosition[0] != s.x ||
            c->m_vRestPosition[1] != s.z) {
            continue;
        }
        c->m_bFireRequest = 1;
        // Moves the start forward along the barrel: cosine 1, sine 0 and a muzzle distance of 2
        // shift x by 2 and leave z alone.
        s.x += c->m_fDirCos * c->m_fMuzzleForward;
        s.z -= c->m_fDirSin * c->m_fMuzzleForward;
        break;
    }
    (void)p;
    const Vector3 e{g.x, g.y + 1.0f, g.z};
    if (KXSkillMeteorStorm* pStorm = Storm(pScene, s, e, 2)) {
        if (const KXHuman* o = pScene->m_pMyHuman) {
            // Measured on the ground plane from the own character to the impact; the height
            // difference is left out.
            pStorm->m_fViewerDistance = std::hypot(o->m_fX - e.x, o->m_fZ - e.z);
        }
    }
}

} // namespace

// Unlike the caster's table this one also works without an attacker, taking its start from the
// cast point. True ends the handler: skill 97 returns it always, skill 26 by the exclusions of
// ScreenFlash.
bool PlayGroundSkillEffects(KXFieldScene* pScene, const uint8_t* p, KXHuman* a, KXHuman* t, bool bSkill104) {
    (void)t;
    if (pScene == nullptr || p == nullptr) {
        return false;
    }
    // Used as whole numbers here, without the half cell that PointAtGround adds.
    const float px = float(U16(p, kPointX));
    const float pz = float(U16(p, kPointZ));
    const float fGround = GroundHeight(pScene, px, pz);
    const Vector3 w = a != nullptr ? At(a, 1.0f) : Vector3{px, fGround + 1.0f, pz};
    const Vector3 g{px, fGround, pz};
    switch (Skill(p)) {
    case 0:
        Make<KXSkillHeavensDust>(pScene, g, 0);
        return false;
    case 1:
        Make<KXSkillHolyTouch>(pScene, Vector3{w.x, w.y - 0.5f, w.z}, 0);
        return false;
    case 26:
        Make<KXSkillFlash>(pScene, Vector3{w.x, w.y - 0.5f, w.z}, 0);
        return ScreenFlash(pScene, p, a);
    case 7: {
        // The height comes from the attacker, not from the targets, and is 0.5 without one. Each
        // bolt starts 5 higher and 3 to the side on both axes, then comes down on its target.
        const float h = a != nullptr ? a->m_fHeight + 0.5f : 0.5f;
        for (int k = 0; k < RecordCount(p); ++k) {
            if (KXHuman* r = RecordTarget(p, k)) {
                Arrow(pScene, Vector3{r->m_fX + 3.0f, h + 5.0f, r->m_fZ - 3.0f}, Vector3{r->m_fX, h, r->m_fZ}, 0,
                      kArrowBolt);
            }
        }
        return false;
    }
    case 35:
        Storm(pScene, Vector3{}, Vector3{g.x, g.y + 1.0f, g.z}, 0);
        return false;
    case 39:
        // Skill 104 arrives here as 39 and is known only by this flag. It gets a tighter square,
        // 0.9 from the centre instead of 1.8, and a different storm in the middle.
        if (bSkill104) {
            for (int n = 0; n < 4; ++n) {
                // The remainder picks the side in x and the quotient the side in z, so n from 0 to
                // 3 visits the four corners once each.
                Storm(pScene, Vector3{},
                      Vector3{g.x - 0.9f + 1.8f * float(n % 2), g.y + 2.0f, g.z - 0.9f + 1.8f * float(n / 2)}, 4);
            }
            Storm(pScene, Vector3{}, Vector3{g.x, g.y + 2.3f, g.z}, 10);
        } else {
            for (int n = 0; n < 4; ++n) {
                if (auto* s = Storm(pScene, Vector3{},
                                    Vector3{g.x - 1.8f + 3.6f * float(n % 2), g.y + 1.0f, g.z - 1.8f + 3.6f * float(n / 2)},
                                    4)) {
                    // The corners start 0, 200, 400 and 600 later; the middle storm follows at
                    // 270, between the second and the third.
                    s->m_dwStartTime += 200u * uint32_t(n);
                }
            }
            if (auto* s = Storm(pScene, Vector3{}, Vector3{g.x, g.y + 1.0f, g.z}, 4)) {
                s->m_dwStartTime += 270u;
            }
        }
        return false;
    case 97:
        CannonShot(pScene, p, a, w, g);
        // Ends the handler, so the own status step does not run for this skill.
        return true;
    default:
        return false;
    }
}
