// A character's motion sounds and effects: water ripples and footsteps while walking or running, the
// sounds of motions 10 and 11, and in attack motions the strike and swing sounds, the slashes at the aim
// point, the hit flash on the attacked character and a few kind-specific bursts.
#include "characters/kx_human_motion_fx.h"

#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "models/skinned_model.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"

namespace {

// Turns the character's current motion and its model's key frame into sounds and scene effects.
// UpdateMotionEffects picks one path per call: motions 2 and 3 go to the step effects, 10 and 11
// to a single sound, 4 to 9 to the attack effects, which in turn run the strike sounds and the
// swings of both hands. A key-frame window can be seen by several calls in a row, so time stamps,
// the last hand used and tests for a sound still playing hold back repeats. Both hands take their
// geometry from GetSlashAim and share one swing stamp. Effects are allocated here and handed to
// the scene's effect group through AddEffect.
constexpr float kPi = 3.14159265358979f;
// Takes the place of the glow's decal colour, and colours the sparks and blades, while m_bHeavyHit
// is set; the slash mesh keeps its glow colour.
constexpr uint32_t kHeavyColour = 0x883333;
// A slash is drawn when more than this has passed since the last stamp. With a stamp of 1000, a
// call at 1100 draws nothing and moves the stamp on, while one at 1101 draws. In a run of close
// calls just the first can draw.
constexpr uint32_t kSwingPauseMs = 100;
// After this long the same hand may start its swing sound again although it is still playing.
constexpr uint32_t kSwingSoundRepeatMs = 400;

// Gives 0 without a timer manager, so callers need no test of their own.
uint32_t Now() {
    return g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : 0;
}

// A model type outside the table gives width 0, which also makes the ripple's size product 0,
// instead of a read past the table.
float ModelWidth(int32_t nModelType) {
    return nModelType >= 0 && nModelType < kModelSizeEntries ? ModelSizeTable[nModelType][0] : 0.0f;
}

// Hangs an effect under the current scene's effect group; without one the effect is not kept.
template <class T> T* AddEffect(T* pEffect) {
    // Takes ownership in both cases: the effect is either added to the group or deleted. Callers
    // must therefore set its fields before the call and test the result before using it.
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
    if (pGroup == nullptr) {
        delete pEffect;
        return nullptr;
    }
    pGroup->AddChild(pEffect);
    return pEffect;
}

// Compares addresses only. The step effects use it to keep plain footsteps to the character the
// camera follows.
bool IsFollowedByCamera(const KXHuman* pHuman) {
    return g_pObjectManager != nullptr && g_pObjectManager->GetCamera()->m_pFocusNode == pHuman;
}

// Asks for ability 17 on a slot that is zero except for its code, so nothing else a worn item
// carries can change the answer. Callers test the result against 0 and 128.
int32_t SlotMaskOf(int16_t sCode) {
    ItemSlot slot{};
    slot.m_nItemCode = sCode;
    return GetItemAbility(slot, 17);
}

// A class 1 weapon swings as class 2 when its level requirement is above 90: 90 stays class 1 and
// sounds as 21, 91 becomes class 2 and sounds as 22.
int32_t RaisedSwingClass(int32_t nClass, int16_t sCode) {
    return nClass == 1 && GetItemDef(sCode).m_nLevelRequirement > 90 ? 2 : nClass;
}

// Both ends count, so InKeys(nKey, 6, 7) holds for two key frames.
bool InKeys(int32_t nKey, int32_t nFirst, int32_t nLast) {
    return nKey >= nFirst && nKey <= nLast;
}

// Kind, texture and spread are common to both hands; count, size step, colour and lifetime are
// what the callers vary. Fields not set here keep the defaults of the struct.
ParticleBurstDesc SparkBurst(const Vector3& p, const Vector3& d, int32_t nCount, float fStep, uint32_t dwColour,
                             uint32_t uLife) {
    ParticleBurstDesc desc;
    desc.x = p.x;
    desc.height = p.y;
    desc.z = p.z;
    desc.kind = 5;
    desc.count = nCount;
    desc.sizeStep = fStep;
    desc.colour = dwColour;
    desc.texture = 231;
    desc.spread = 1.0f;
    desc.additive = 1;
    desc.directionX = d.x;
    desc.directionY = d.y;
    desc.directionZ = d.z;
    desc.lifetime = uLife;
    return desc;
}

// A blade billboard of a slash: standing across the swing, turning about the swing direction.
void AddBlade(const Vector3& vAt, const Vector3& d, const Vector3& vSize, float fYaw, float fGrowth, int32_t nMotion,
              uint32_t dwColour) {
    auto* pBlade = new KXEffectBillBoard(230, 300, vSize.x, vSize.y, vSize.z, fGrowth, 1, 80);
    // Camera facing is off so that the spin axis and the angle set below decide how the blade
    // stands.
    pBlade->m_bFaceCamera = 0;
    pBlade->m_vPosition = vAt;
    pBlade->m_vBase = vAt;
    pBlade->m_vSpinAxis = d;
    pBlade->m_fAngle = fYaw;
    pBlade->m_nMotion = nMotion;
    pBlade->m_nBlendMode = 1;
    pBlade->SetColor(dwColour);
    AddEffect(pBlade);
}

// Lies half a unit past the aim point along the swing: a point at x 10, z 20 with direction (1, 0,
// 0) gives x 10.5, z 20. A zero direction leaves it at the point. Returns null when there is no
// effect group.
KXShade* AddSlashDecal(const Vector3& p, const Vector3& d, uint32_t dwColour, uint32_t uLife) {
    auto* pDecal = new KXShade(7, 118, 1.0f);
    pDecal->m_nBlendMode = 1;
    pDecal->m_nLifeTime = uLife;
    pDecal->SetColor(dwColour);
    pDecal->SetPosition(p.x + 0.5f * d.x, p.z + 0.5f * d.z);
    return AddEffect(pDecal);
}

// The hands differ in timing: the first passes 200 for both life and period, the second 150 and
// 500. The result is null when the mesh was not kept, which SwingSecondHand uses to leave out its
// decal.
KXEffectMesh* AddSlashMesh(const Vector3& p, uint32_t dwColour, float fYaw, uint32_t uLife, uint32_t uPeriod,
                           float fScale) {
    auto* pMesh = new KXEffectMesh(531, dwColour, fYaw, 4);
    pMesh->m_nTexture = 229;
    pMesh->m_nLifeTime = uLife;
    pMesh->m_nPeriod = uPeriod;
    pMesh->m_fScaleX = fScale;
    pMesh->m_fScaleY = fScale;
    pMesh->m_vPosition = p;
    pMesh->m_nBlendMode = 1;
    return AddEffect(pMesh);
}

} // namespace

// The step and attack methods read m_pModel without testing it, so the test here must stay ahead
// of them.
void KXHuman::UpdateMotionEffects(int32_t nGroundKind) {
    if (m_dwRemoveTime != 0 || m_pModel == nullptr) {
        return;
    }
    if (KXShade* pShade = m_pShade.Get()) {
        if (m_bUntargetable != 0 || m_bInvisible != 0 || m_nModelClass == 45) {
            // This clears the flag and no branch here sets it again.
            pShade->m_bEnabled = 0;
        }
    }
    const uint32_t uNow = Now();
    // Class 45 in motion 2 or 3 matches none of the later branches either, so it makes no step
    // effects at all.
    if (m_nModelClass != 45 && (m_nMotion == 2 || m_nMotion == 3)) {
        PlayStepEffects(uNow, nGroundKind);
    } else if (m_nMotion == 10 || m_nMotion == 11) {
        const int32_t nKey = m_pModel->m_nKeyFrame;
        // Motion 10 sounds at its start, keys 0 and 1, motion 11 later, at keys 5 and 6.
        if ((m_nMotion == 10 && InKeys(nKey, 0, 1)) || (m_nMotion == 11 && InKeys(nKey, 5, 6))) {
            const MotionSoundColumn eColumn = m_nMotion == 10 ? MotionSoundColumn::Hit : MotionSoundColumn::Die;
            PlaySoundIfIdle(GetMotionSoundId(*this, eColumn, GetMotionSound(m_nModelType, m_nMotion)), 0, 0);
        }
    } else if (m_nMotion >= 4 && m_nMotion <= 9) {
        PlayAttackEffects(uNow);
    }
}

void KXHuman::PlayStepEffects(uint32_t uNow, int32_t nGroundKind) {
    float fWater = 0.0f;
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetWaterHeight(m_fX, m_fZ, m_fHeight, &fWater) == 1) {
        // Water overrides the ground kind given by the caller. The footsteps become 182 + 2 * 4 =
        // 190 and 191, and the four-beat branch below is shut out.
        nGroundKind = 4;
        const uint32_t uInterval = m_nMotion == 3 ? 80 : 120;
        // The unsigned difference stays right when the millisecond counter wraps past its maximum.
        if (uNow - m_dwLastRippleTime > uInterval) {
            auto* pRipple =
                new KXEffectBillBoard2(10, 700, 0.5f, 0.5f, 0.5f, m_fScale * ModelWidth(m_nModelType) * 0.002f, 0);
            pRipple->m_nBlendMode = 1;
            pRipple->m_vPosition = Vector3{m_fX, fWater + 0.25f, m_fZ};
            AddEffect(pRipple);
            m_dwLastRippleTime = uNow;
        }
    }

    int32_t nKey = m_pModel->m_nKeyFrame;
    int32_t nType = m_nModelType;
    int32_t nHelmet = m_asPart[2];
    // On a mount the steps follow the mount's key frames and type, and nHelmet then holds the
    // mount's first part. The motion and the model class tested below remain those of the rider.
    if (m_bMounted != 0 && m_pMountModel != nullptr) {
        nKey = m_pMountModel->m_nKeyFrame;
        nType = m_nMountModelType;
        nHelmet = m_asMountPart[0];
    }
    // The bounds are cell edges of 128 units: x cells 27 to 30 and z cells 21 to 24, upper edges
    // excluded. Inside, kinds 8 and 9 change to 83 and 82, which have rows of their own in the
    // four-beat table.
    if (m_fX >= 3456.0f && m_fX < 3968.0f && m_fZ >= 2688.0f && m_fZ < 3200.0f) {
        if (nGroundKind == 8) {
            nGroundKind = 83;
        } else if (nGroundKind == 9) {
            nGroundKind = 82;
        }
    }
    // Stands after the ripple code, so an untargetable character still leaves ripples but makes no
    // footstep sound.
    if (m_bUntargetable != 0) {
        return;
    }
    const bool bPlayer = IsFollowedByCamera(this);
    // This branch returns even when the key frame lies outside the four windows, so a plain
    // footstep is not mixed in.
    if (nGroundKind != 4 && nType == 31 && bPlayer) {
        if (const int32_t nSound = GetFourBeatFootstep(nGroundKind, nKey); nSound != 0) {
            PlaySoundIfIdle(nSound, 0, 0);
        }
        return;
    }
    int32_t nSound = 0;
    // Each ground kind owns an even and an odd sound, one per foot window: kind 1 gives 184 at
    // keys 0 and 1 and 185 at keys 7 and 8.
    if (InKeys(nKey, 0, 1)) {
        nSound = 182 + 2 * nGroundKind;
    } else if (InKeys(nKey, 7, 8)) {
        nSound = 183 + 2 * nGroundKind;
    } else {
        return;
    }
    if (g_pSoundManager == nullptr) {
        return;
    }
    CSound* pSound = g_pSoundManager->GetSound(nSound);
    // The plain footstep also acts as the gate for the special sounds below: while it is missing
    // or playing, none of them starts.
    if (pSound == nullptr || pSound->IsPlaying()) {
        return;
    }
    // Types 20 and 39 replace the footstep in motion 3 alone and otherwise fall through to the
    // later tests, while type 40 uses its motion 3 entry in both motions. These sounds come from
    // any character; the plain footstep at the end is kept to the followed one.
    if (nType == 20 && (nHelmet == 0 || nHelmet == 2) && m_nMotion == 3) {
        PlaySoundIfIdle(GetMotionSound(20, 3), 0, 0);
    } else if (nType == 39 && m_nMotion == 3) {
        PlaySoundIfIdle(GetMotionSound(39, 3), 0, 0);
    } else if (m_nModelClass == 33) {
        PlaySoundIfIdle(148, 0, 0);
    } else if (nType == 40) {
        PlaySoundIfIdle(GetMotionSound(40, 3), 0, 0);
    } else if (bPlayer) {
        pSound->Play(0, 0, 0, -1, 0);
    }
}

void KXHuman::PlayAttackEffects(uint32_t uNow) {
    const int32_t nKey = m_pModel->m_nKeyFrame;
    if (InKeys(nKey, 6, 7)) {
        // Types 2 and 4 get the strike sound here and their motion sound below; types 0 and 1 get
        // one sound, 363 for class 60 or the strike; the remaining types get the motion sound
        // alone.
        if (m_nModelType == 2 || m_nModelType == 4) {
            PlayStrikeSound(m_nMotion, 0);
        }
        if (m_nModelType == 0 || m_nModelType == 1) {
            if (m_nModelClass == 60) {
                PlaySoundIfIdle(363, 0, 0);
            } else {
                PlayStrikeSound(m_nMotion, 0);
            }
        } else {
            PlaySoundIfIdle(GetMotionSoundId(*this, MotionSoundColumn::Attack, GetMotionSound(m_nModelType, m_nMotion)),
                            0, 0);
        }
    }
    if (InKeys(nKey, 13, 14) && m_nModelType >= 0 && m_nModelType <= 4) {
        PlayStrikeSound(m_nMotion, 1);
    }
    if (m_nModelClass == 68 && (m_nMotion == 5 || m_nMotion == 8) && InKeys(nKey, 8, 10)) {
        // Twelve billboards per call in the window: six steps on two mirrored sides, reaching 1.5
        // units either way in x. i % 2 is 1 or -1 for odd steps and 0 for even ones, so neighbours
        // differ in the lift flag.
        for (int32_t i = -3; i <= 2; ++i) {
            for (const float fSide : {1.0f, -1.0f}) {
                auto* pDust = new KXEffectBillBoard(193, 700, 0.5f, 1.0f, 0.5f, 0.005f, 1, 80);
                pDust->m_bLiftHalfHeight = i % 2;
                pDust->m_vPosition =
                    Vector3{m_fX + fSide * 0.5f * float(i), m_fHeight, m_fZ + fSide * 0.02f * float(i)};
                AddEffect(pDust);
            }
        }
    }
    // Other classes make no swing in motions 7 to 9. The first hand has no key window and runs at
    // each call, relying on the pause and sound tests inside; the second waits for keys 15 and 16.
    if (m_nModelClass == 2 || m_nMotion < 7) {
        SwingFirstHand(uNow);
        if (InKeys(nKey, 15, 16)) {
            SwingSecondHand(uNow);
        }
    }
    if (m_nModelType == 20 && (m_asPart[2] == 0 || m_asPart[2] == 2) && m_nMotion == 5 && nKey % 5 == 0) {
        const Vector3& p = m_avecPoint[0];
        // Compared exactly, so a trail is added for the slightest movement but not stacked on a
        // point that has not moved, as when one key frame is seen by several calls.
        if (p.x != m_vLastTrailPoint.x || p.y != m_vLastTrailPoint.y || p.z != m_vLastTrailPoint.z) {
            auto* pTrail = new KXEffectBillBoard(44, 2000, 0.5f, 0.5f, 0.5f, 0.0005f, 1, 80);
            pTrail->m_nBlendMode = 1;
            pTrail->m_vPosition = p;
            AddEffect(pTrail);
            m_vLastTrailPoint = p;
        }
    }
}

KXHuman::SlashAim KXHuman::GetSlashAim() const {
    SlashAim aim;
    // Raises the aim point with level up to a cap: level 150 adds 0.15 to the 0.9, level 300 and
    // above 0.3.
    const float fLevel = std::min(1.0f, float(m_Score.m_nLevel) / 300.0f);
    aim.vPoint = Vector3{m_vLookAt.m_fX, m_fHeight + 0.9f + 0.3f * fLevel, m_vLookAt.m_fZ};
    const float dx = m_vLookAt.m_fX - m_fX;
    const float dz = m_vLookAt.m_fZ - m_fZ;
    const float fLength = std::sqrt(dx * dx + dz * dz);
    // A character standing exactly on its look-at point has no direction; the zero vector avoids a
    // division by zero and puts offsets along the swing at the point itself.
    aim.vDirection = fLength > 0.0f ? Vector3{dx / fLength, 0.0f, dz / fLength} : Vector3{0.0f, 0.0f, 0.0f};
    aim.fReach = m_fAttackReach;
    return aim;
}

void KXHuman::SwingFirstHand(uint32_t uNow) {
    const int32_t nClass = RaisedSwingClass(m_nLeftWeaponClass, m_sLeftWeaponCode);
    // Played before the distance and class returns, so they drop the slash but not the sound.
    PlaySwingSound(nClass, 0);
    const KXScene* pScene = GetCurrentKXScene();
    const KXHuman* pOwn = pScene != nullptr ? pScene->m_pMyHuman : nullptr;
    // Slashes aimed more than 20 grid units from the own character are left out; without an own
    // character the limit does not apply. This return and the next leave the swing stamp
    // untouched.
    if (pOwn != nullptr && GetGridDistance(int32_t(pOwn->m_fX), int32_t(pOwn->m_fZ), int32_t(m_vLookAt.m_fX),
                                           int32_t(m_vLookAt.m_fZ)) > 20) {
        return;
    }
    if (nClass >= 101 && nClass <= 103) {
        return;
    }
    const SlashAim aim = GetSlashAim();
    const Vector3& p = aim.vPoint;
    const Vector3& d = aim.vDirection;
    const float r = aim.fReach;
    if (m_dwLastSwingTime != 0 && uNow > m_dwLastSwingTime + kSwingPauseMs) {
        const SlashColours colours = GetSlashColours(m_acPartGlow[7]);
        const uint32_t dwDecal = m_bHeavyHit != 0 ? kHeavyColour : colours.dwDecal;
        // Another character's long slash in the field is drawn somewhat smaller: a reach of 2
        // gives scale 3.6 instead of 4.
        const bool bFarOther =
            r > 1.5f && pScene != nullptr && pScene->GetSceneId() == kSceneKindField && pScene->m_pMyHuman != this;
        AddSlashMesh(p, colours.dwMesh, m_fYaw, 200, 200, r * (bFarOther ? 1.8f : 2.0f));
        // Such a character gets neither decal nor sparks, but the mesh and the heavy-hit blades
        // remain.
        const bool bGiantReach = r > 1.5f && m_nModelClass == 56;
        if (!bGiantReach) {
            AddSlashDecal(p, d, dwDecal, 250);
        }
        // Reduced effects drop the hit flash, sparks and blades; the mesh and decal above are
        // still drawn.
        if (g_bReducedEffects == 0) {
            if (KXHuman* pTarget = m_nAttackTargetId != 0 ? FindHumanByServerId(m_nAttackTargetId) : nullptr) {
                pTarget->m_bHitFlash = 1;
                pTarget->m_dwHitFlashTime = uNow;
            }
            const Vector3 vSparks{p.x + 0.3f * d.x, p.y + 0.3f * d.y, p.z + 0.3f * d.z};
            if (!bGiantReach && m_bHeavyHit != 0) {
                const bool bStrong = m_bAffect29 == 1;
                AddEffect(new KXEffectParticle(
                    SparkBurst(vSparks, d, bStrong ? 20 : 10, bStrong ? 1.0f : 0.8f, kHeavyColour, 300)));
            }
            if (m_bHeavyHit != 0) {
                // Short reaches use the larger factor: 1.5 gives size 6, while 2 gives 2.6.
                const float s = r > 1.5f ? r * 1.3f : r * 4.0f;
                const Vector3 vBlade{p.x + 0.5f * d.x, p.y + 0.5f * d.y, p.z + 0.5f * d.z};
                // Two blades a quarter turn from the yaw, 0.05 radians to either side, cross at a
                // narrow angle.
                AddBlade(vBlade, d, Vector3{s, s, s}, m_fYaw + kPi / 2.0f + 0.05f, 0.003f, 15, kHeavyColour);
                AddBlade(vBlade, d, Vector3{s, s, s}, m_fYaw + kPi / 2.0f - 0.05f, 0.005f, 15, kHeavyColour);
            }
        }
    }
    m_dwLastSwingTime = StampNotZero(uNow);
}

void KXHuman::SwingSecondHand(uint32_t uNow) {
    const int32_t m1 = SlotMaskOf(m_sLeftWeaponCode);
    const int32_t m2 = SlotMaskOf(m_sRightWeaponCode);
    // Goes on when the right code's mask is neither 0 nor 128, or when both masks are 0. A right
    // mask of 0 beside a nonzero left one returns, and so does 128.
    if (!((m2 != 0 && m2 != 128) || (m1 == 0 && m2 == 0))) {
        return;
    }
    PlaySwingSound(RaisedSwingClass(m_nRightWeaponClass, m_sRightWeaponCode), 1);
    const SlashAim aim = GetSlashAim();
    const Vector3& p = aim.vPoint;
    const Vector3& d = aim.vDirection;
    const float r = aim.fReach;
    // Both hands share this stamp, so one set by the first hand earlier in the same pass counts
    // here too.
    if (m_dwLastSwingTime != 0 && uNow > m_dwLastSwingTime + kSwingPauseMs) {
        const SlashColours colours = GetSlashColours(m_acPartGlow[7]);
        const uint32_t dwDecal = m_bHeavyHit != 0 ? kHeavyColour : colours.dwDecal;
        if (AddSlashMesh(p, colours.dwMesh, m_fYaw, 150, 500, r * 1.3f) != nullptr) {
            AddSlashDecal(p, d, dwDecal, 500);
        }
        if (g_bReducedEffects == 0) {
            const Vector3 vSparks{p.x + 0.3f * d.x, p.y + 0.3f * d.y, p.z + 0.3f * d.z};
            // Unlike the first hand, this one has sparks without a heavy hit as well: fewer and
            // smaller, but with a longer lifetime.
            AddEffect(new KXEffectParticle(m_bHeavyHit != 0 ? SparkBurst(vSparks, d, 10, 1.3f, kHeavyColour, 300)
                                                            : SparkBurst(vSparks, d, 5, 0.1f, 0xffeeaa, 800)));
            const Vector3 vBlade{p.x + 0.5f * d.x, p.y + 0.5f * d.y, p.z + 0.5f * d.z};
            const Vector3 vSize{r * 4.0f, r * 4.0f, r * 4.5f};
            AddBlade(vBlade, d, vSize, m_fYaw + kPi / 2.0f + 0.05f, 0.005f, 14, dwDecal);
            AddBlade(vBlade, d, vSize, m_fYaw + kPi / 2.0f - 0.05f, 0.005f, 15, dwDecal);
        }
    }
    m_dwLastSwingTime = StampNotZero(uNow);
}

void KXHuman::PlayStrikeSound(int32_t nMotion, int32_t nHand) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const int32_t nSound = GetStrikeSoundId(*this, nMotion, nHand);
    // Leaves before the hand is remembered, so a silent weapon does not change which hand counts
    // as last.
    if (nSound < 0) {
        return;
    }
    // GetStrikeSoundId has a fallback sound even for empty hands, so this test is what keeps them
    // quiet. The left hand is judged by its weapon class, the right by the mask of its item code.
    const bool bArmed = nHand == 0 ? m_nLeftWeaponClass != 0 : [this] {
        const int32_t nMask = SlotMaskOf(m_sRightWeaponCode);
        return nMask != 0 && nMask != 128;
    }();
    if (bArmed && g_pSoundManager != nullptr) {
        if (CSound* pSound = g_pSoundManager->GetSound(nSound);
            pSound != nullptr && (!pSound->IsPlaying() || nHand != m_sLastStrikeHand)) {
            pSound->Play(0, 0, 0, -1, 0);
        }
    }
    m_sLastStrikeHand = int16_t(nHand);
}

void KXHuman::PlaySwingSound(int32_t nWeaponClass, int32_t nHand) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const bool bPlainBody = m_nModelType == 3 || m_nModelClass == 40;
    if (g_pSoundManager == nullptr) {
        // Without a sound manager a plain body still records its hand; other bodies keep the old
        // value.
        if (bPlainBody) {
            m_sLastSwingHand = int16_t(nHand);
        }
        return;
    }
    const int32_t nSound = GetSwingSoundId(*this, nWeaponClass);
    if (nSound != 24) {
        CSound* pSound = g_pSoundManager->GetSound(nSound);
        const uint32_t uNow = Now();
        // Any one of three things starts the sound: it is idle, the hand changed, or more than 400
        // ms passed since it was last started here.
        if (pSound != nullptr && (!pSound->IsPlaying() || nHand != m_sLastSwingHand ||
                                  uNow > m_dwLastSwingSoundTime + kSwingSoundRepeatMs)) {
            pSound->Play(0, 0, 0, -1, 0);
            m_dwLastSwingSoundTime = uNow;
        }
    }
    m_sLastSwingHand = int16_t(nHand);
}
