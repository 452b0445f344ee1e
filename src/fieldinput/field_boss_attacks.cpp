// The area attacks of bosses and the push-back of the own character away from the boss of the arena.
#include "fieldinput/field_boss_attacks.h"

#include <algorithm>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "effects/skill_blade.h"
#include "effects/skill_judgement.h"
#include "effects/skill_meteor.h"
#include "effects/skill_timed.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack_effects.h"
#include "fieldinput/field_attack_effects_common.h"
#include "fieldinput/field_status_panel.h"
#include "rules/map_attribute.h"
#include "world/kx_arrow.h"
#include "world/kx_ground.h"

using namespace attackfx;

namespace {

// True only when all three components are non-zero, so a vector still holding its zero start value
// reads as "no position yet". Skills 110 and 111 test their fallback position with it.
bool IsSet(const Vector3& b) {
    return b.x != 0.0f && b.y != 0.0f && b.z != 0.0f;
}

// Starts one storm flying from vFrom to vTo. The result can be null, so a caller that goes on to
// change the storm tests it first.
KXSkillMeteorStorm* Storm(KXFieldScene* pScene, const Vector3& vFrom, const Vector3& vTo, int32_t nKind) {
    return Make<KXSkillMeteorStorm>(pScene, SkillFlight{vFrom, vTo, nKind, nullptr});
}

void ShockGrid(KXFieldScene* pScene, const KXHuman* a) {
    // Six rows by six columns make 36 billboards, two units apart. The offsets run from -6 to +4
    // on both axes, so the grid reaches one step further to the low side of the attacker. A
    // billboard that could not be made leaves a gap, and the loop goes on.
    for (int i = -3; i <= 2; ++i) {
        for (int j = -3; j <= 2; ++j) {
            auto* b = Make<KXEffectBillBoard>(pScene, 193, 4000, 2.0f, 2.0f, 2.0f, 0.001f, 1, 80);
            if (b == nullptr) {
                continue;
            }
            b->m_vPosition = Vector3{a->m_fX + 2.0f * float(i), a->m_fHeight, a->m_fZ + 2.0f * float(j)};
            b->SetColor(0xFF777799);
            // The remainder keeps the sign of i: only the row i = 1 stands on its base.
            b->m_bLiftHalfHeight = i % 2;
        }
    }
}

void GroundShock(KXFieldScene* pScene, const KXHuman* a, uint32_t uNow) {
    // Without a current ground the quake is left out, while the caller's other effects still play.
    if (KXGround* g = pScene->m_pCurrentGround) {
        g->m_nQuakeStart = StampNotZero(uNow);
        g->m_vQuakeCentre = Vector2{a->m_fX, a->m_fZ};
    }
}

void RedShade(KXFieldScene* pScene, const KXHuman* a) {
    if (auto* s = Make<KXShade>(pScene, 70, 118, 1.0f)) {
        s->SetColor(0xAA660000);
        s->m_nBlendMode = 1;
        s->SetPosition(a->m_fX, a->m_fZ);
        s->m_nLifeTime = 3200;
    }
}

// Drops one storm on each record's target, from height 10 to 5 units below the target's own
// height. Records whose character is not found are skipped, with no scattered storm in their place
// as in skill 110.
void FallingStorms(KXFieldScene* pScene, const uint8_t* p) {
    for (int k = 0; k < RecordCount(p); ++k) {
        if (KXHuman* t = RecordTarget(p, k)) {
            Storm(pScene, Vector3{t->m_fX, 10.0f, t->m_fZ}, Vector3{t->m_fX, t->m_fHeight - 5.0f, t->m_fZ}, 3);
        }
    }
}

// Records that find a character drop a storm on it and leave its position in b. Later records
// without a character scatter their storm around that last position, and those that come before
// the first found character show nothing. The push-back runs last because it needs to know whether
// a record hit the own character.
bool Skill110(KXFieldScene* pScene, const uint8_t* p, KXHuman* a, uint32_t uNow) {
    bool bOwnHit = false;
    Vector3 b{};
    for (int k = 0; k < RecordCount(p); ++k) {
        // Both draws are made before the target is looked up, so a record uses up these two
        // whether or not they are needed. Further down, a draw of 4 shifts the storm by 4 - 9 = -5
        // units.
        const int32_t r1 = Draw(18);
        const int32_t r2 = Draw(18);
        KXSkillMeteorStorm* s = nullptr;
        if (KXHuman* t = RecordTarget(p, k)) {
            bOwnHit = bOwnHit || t == pScene->m_pMyHuman;
            const Vector3 v{t->m_fX, t->m_fHeight - 5.0f, t->m_fZ};
            s = Storm(pScene, Vector3{t->m_fX, 1.0f, t->m_fZ}, v, 3);
            b = v;
        } else if (IsSet(b)) {
            const float x = b.x + float(r1 - 9);
            const float z = b.z + float(r2 - 9);
            s = Storm(pScene, Vector3{x, 1.0f, z}, Vector3{x, b.y, z}, 3);
        }
        if (s != nullptr) {
            // A random delay of its own for each storm spreads the storms of one message over time
            // instead of starting them together.
            s->m_dwStartTime += uint32_t(Draw(1000));
        }
    }
    // The stamp limits how often the grid and the quake play. It is set to 1000 ms before now and
    // must be more than 1700 ms old, so if nothing else moves it, a shock at 10000 leaves 9000 and
    // the next one can come from 10701.
    if (AttackStampOf(*a) + 1700u < uNow) {
        AttackStampOf(*a) = uNow - 1000u;
        ShockGrid(pScene, a);
        GroundShock(pScene, a, uNow);
    }
    return PushOwnCharacterBack(pScene, a->m_fX, a->m_fZ, bOwnHit);
}

// Places its blades with the same fallback as skill 110: a found character moves the base position
// b, while a scattered blade leaves it alone, so the scatter does not drift away from the last
// target.
void Skill111(KXFieldScene* pScene, const uint8_t* p, const KXHuman* a) {
    RedShade(pScene, a);
    Vector3 b{};
    for (int k = 0; k < RecordCount(p); ++k) {
        const int32_t r1 = Draw(18);
        const int32_t r2 = Draw(18);
        if (KXHuman* t = RecordTarget(p, k)) {
            b = Vector3{t->m_fX, t->m_fHeight, t->m_fZ};
            Make<KXSkillFreezeBlade>(pScene, b, 8, 1, 0);
        } else if (IsSet(b)) {
            Make<KXSkillFreezeBlade>(pScene, Vector3{b.x + float(r1 - 9), b.y, b.z + float(r2 - 9)}, 8, 1, 0);
        }
    }
}

} // namespace

// The axes are handled separately. With step 5, x = 2360 lies below the band and becomes 2355,
// while x = 2366 lies in the band and stays. The clamp comes after the step: x = 2343 with step 9
// gives 2334 and ends at 2341. A cell inside both bands gets itself as the target.
void PushBackTarget(int nCellX, int nCellZ, int nStep, int* pnTargetX, int* pnTargetZ) {
    const int dx = nCellX < kPushPivotMinX ? -nStep : nCellX > kPushPivotMaxX ? nStep : 0;
    const int dz = nCellZ < kPushPivotMinZ ? -nStep : nCellZ > kPushPivotMaxZ ? nStep : 0;
    *pnTargetX = std::clamp(nCellX + dx, kPushArenaMinX, kPushArenaMaxX);
    *pnTargetZ = std::clamp(nCellZ + dz, kPushArenaMinZ, kPushArenaMaxZ);
}

// Passes through range, timing, state and a random draw, then builds the route, sends the move and
// applies it locally. False covers both a push that did not happen and one that was sent, so the
// result does not tell whether the character moved.
bool PushOwnCharacterBack(KXFieldScene* pScene, float fBossX, float fBossZ, bool bOwnHit) {
    KXHuman* o = pScene != nullptr ? pScene->m_pMyHuman : nullptr;
    if (o == nullptr) {
        return false;
    }
    const uint32_t uNow = Now();
    const int d = GetGridDistance(int(fBossX), int(fBossZ), int(o->m_fX), int(o->m_fZ));
    const uint32_t uInterval = bOwnHit ? 2000u : 1000u;
    // The time test is strict: a request made exactly uInterval ago still blocks the push. Death
    // and motions 11 and 12 block it as well.
    if (d >= 18 || !(o->m_dwLastMoveRequest + uInterval < uNow) || o->m_bDead != 0 || o->m_nMotion == 11 ||
        o->m_nMotion == 12) {
        return false;
    }
    // After a hit a draw has to be below 4 and the push is 5 cells. Without a hit a draw below 8
    // is enough and the push is 9 cells, so a character that was missed is pushed more readily and
    // further.
    const int32_t nChance = bOwnHit ? 4 : 8;
    const int nStep = bOwnHit ? 5 : 9;
    if (Draw(10) >= nChance) {
        return false;
    }
    // The attack target is dropped before the route is known, so it stays dropped even when no
    // route is found.
    pScene->m_pAttackTarget = nullptr;
    // The call is a toggle, so it is made only while the flag is 0. Without the test it would
    // switch the detail off again when it is already on.
    if (g_bStatusDetail == 0) {
        pScene->ToggleStatusDetail();
    }
    // The position's whole parts: the push works on the cell the character stands on.
    const int ox = int(o->m_fX);
    const int oz = int(o->m_fZ);
    int tx = 0;
    int tz = 0;
    PushBackTarget(ox, oz, nStep, &tx, &tz);
    char szRoute[48] = {};
    // The target goes in by pointer, so the message and the walk fields below use tx and tz as
    // this call leaves them. On an empty route nothing is sent and the time of the last move
    // request stays as it was.
    if (BuildMoveRoute(ox, oz, &tx, &tz, szRoute, 12, &pScene->m_aCellHeights[0][0], 8) == 0 || szRoute[0] == 0) {
        return true;
    }
    // The buffer starts zeroed, so bytes that no setter writes go out as 0. The target cell is
    // written twice, at 12 and 14 and again at 48 and 50, where it fills the last four of the 52
    // bytes.
    uint8_t m[kPushMoveBytes] = {};
    SetMsgU16(m, 0, uint16_t(kPushMoveBytes));
    SetMsgType(m, MSG_Move);
    SetMsgId(m, uint16_t(o->m_nValue));
    SetMsgU16(m, 12, uint16_t(int16_t(tx)));
    SetMsgU16(m, 14, uint16_t(int16_t(tz)));
    SetMsgU32(m, 16, 2u);
    SetMsgU16(m, 48, uint16_t(int16_t(tx)));
    SetMsgU16(m, 50, uint16_t(int16_t(tz)));
    g_nLastMoveType = MSG_Move;
    pScene->m_nWalkTargetX = tx;
    pScene->m_nWalkTargetY = tz;
    pScene->m_nMoveCellX = tx;
    pScene->m_nMoveCellY = tz;
    SendGameMessage(m, kPushMoveBytes);
    // This stamp is what the interval test above reads, so a sent push holds back the next one.
    o->m_dwLastMoveRequest = uNow;
    // The own character handles the same move message locally and does not wait for an answer.
    o->OnPacketEvent(MSG_Move, m);
    return false;
}

// Picks the effects by the skill number in the message. Only skill 110 can return true; the other
// skills, unknown numbers and null arguments give false.
bool PlayBossAreaAttack(KXFieldScene* pScene, const uint8_t* p, KXHuman* a) {
    if (pScene == nullptr || p == nullptr || a == nullptr) {
        return false;
    }
    const uint32_t uNow = Now();
    switch (Skill(p)) {
    case 110:
        return Skill110(pScene, p, a, uNow);
    case 111:
        Skill111(pScene, p, a);
        return false;
    case 113:
        a->SetMotion(7, 0);
        RedShade(pScene, a);
        for (int k = 0; k < RecordCount(p); ++k) {
            if (KXHuman* t = RecordTarget(p, k)) {
                const Vector3 v{t->m_fX, t->m_fHeight, t->m_fZ};
                Make<KXSkillFreezeBlade>(pScene, v, 8, 1, 0);
                Make<KXSkillPoison>(pScene, v.x, v.y, v.z, 0xFF33FF66u, 10, 1, 0);
            }
        }
        return false;
    case 114:
        a->SetMotion(7, 0);
        for (int k = 0; k < RecordCount(p); ++k) {
            if (KXHuman* t = RecordTarget(p, k)) {
                Make<KXSkillJudgement>(pScene, Vector3{t->m_fX, 1.0f, t->m_fZ}, 2, 0.1f);
                // The four blades stand on the corners of a square around the target: c = 0 to 3
                // gives the offsets (-1, -1), (1, -1), (-1, 1) and (1, 1) in x and z.
                for (int c = 0; c < 4; ++c) {
                    Make<KXSkillFreezeBlade>(pScene,
                                             Vector3{t->m_fX - 1.0f + 2.0f * float(c % 2), t->m_fHeight - 5.0f,
                                                     t->m_fZ - 1.0f + 2.0f * float(c / 2)},
                                             1, 0, 0);
                }
                // The bolt keeps the default trail colours.
                ArrowDesc d;
                // The bolt comes in from 3 units to the side on both axes and drops 5 units,
                // ending half a unit above the target's height.
                d.vStart = Vector3{t->m_fX + 3.0f, t->m_fHeight + 5.5f, t->m_fZ - 3.0f};
                d.vEnd = Vector3{t->m_fX, t->m_fHeight + 0.5f, t->m_fZ};
                d.nType = kArrowBolt;
                Make<KXArrow>(pScene, d);
            }
        }
        return false;
    case 115:
        // Attackers of model type 73 keep the motion they are in.
        if (a->m_nModelType != 73) {
            a->SetMotion(7, 0);
        }
        FallingStorms(pScene, p);
        // The draw stands first, so it is used up even when the stamp is too recent. Setting the
        // stamp to 2000 ms before now means that more than another 2000 ms must pass before the
        // next shock, if nothing else moves it.
        if (Draw(10) > 5 && AttackStampOf(*a) + 4000u < uNow) {
            AttackStampOf(*a) = uNow - 2000u;
            ShockGrid(pScene, a);
            GroundShock(pScene, a, uNow);
            if (g_pObjectManager != nullptr) {
                if (KXCamera* pCamera = g_pObjectManager->GetCamera()) {
                    pCamera->StartMotion(11);
                }
            }
            PlaySoundById(160, 0, 0);
        }
        return false;
    case 116:
        a->SetMotion(7, 0);
        FallingStorms(pScene, p);
        // Unlike skill 115, the grid appears with each message: no draw or stamp holds it back,
        // and it brings no quake, camera motion or sound.
        ShockGrid(pScene, a);
        return false;
    default:
        return false;
    }
}
