// The look of each skill: the effects a fired skill record makes, one case per skill number. Every object
// goes to the current scene's effect group and ends by itself; the character keeps no handle.
#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_skillfx.h"
#include "characters/kx_human_skillfx_cases.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_small.h"
#include "effects/effect_swswing.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "effects/skill_blade.h"
#include "effects/skill_burst.h"
#include "effects/skill_fire.h"
#include "effects/skill_flight.h"
#include "effects/skill_judgement.h"
#include "effects/skill_slow_slash.h"
#include "effects/skill_spchange.h"
#include "effects/skill_timed.h"
#include "models/skinned_model.h"

namespace {

constexpr float kPi = 3.14159265358979f;

void Sound(int32_t nSound) {
    PlaySoundById(nSound, 0, 0);
}

// The ground under a point: the scene's cell height.
Vector3 GroundUnder(const Vector3& v) {
    // Cell heights are scaled by 0.1 to world units, so a cell height of 25 becomes 2.5. Without a
    // current scene the ground is taken as 0.
    const float fHeight = g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(v.x, v.z)) * 0.1f : 0.0f;
    return Vector3{v.x, fHeight, v.z};
}

// nSkillClass selects the effect class through the constants below, and nKind is handed on as that
// class's own variant. Any number other than 0, 1 or 2 makes a slow slash.
void MakeFlight(int32_t nSkillClass, const Vector3& vFrom, const Vector3& vTo, int32_t nKind, TreeNode* pOwner) {
    const SkillFlight flight{vFrom, vTo, nKind, pOwner};
    switch (nSkillClass) {
    case 0:
        MakeSceneEffect<KXSkillDoubleSwing>(flight);
        break;
    case 1:
        MakeSceneEffect<KXSkillMagicArrow>(flight);
        break;
    case 2:
        MakeSceneEffect<KXSkillIceSpear>(flight);
        break;
    default:
        MakeSceneEffect<KXSkillSlowSlash>(flight);
        break;
    }
}
constexpr int32_t kDoubleSwing = 0;
constexpr int32_t kMagicArrow = 1;
constexpr int32_t kIceSpear = 2;
constexpr int32_t kSlowSlash = 3;

// A copy of the target that stands still and fades (skills 20 and 31).
void TargetStandingCopy(const KXHuman& rTarget, uint32_t uLifeTime, int32_t nMode) {
    // The descriptor keeps its default build value of -1, so BuildHumanClone picks the value from
    // the target's model class.
    HumanCloneDesc desc;
    desc.fScale = rTarget.m_fScale;
    KXEffectSkinMesh* pClone = BuildHumanClone(rTarget, desc);
    if (pClone == nullptr) {
        return;
    }
    pClone->m_vColorFrom = SkinMeshColor{0.5f, 0.5f, 0.5f, 0.0f};
    pClone->m_nFadeMode = 1;
    pClone->m_dwDuration = uLifeTime;
    pClone->SetPosition(rTarget.m_fX, rTarget.m_fHeight + 0.1f, rTarget.m_fZ);
    pClone->m_fBaseAngle = rTarget.m_fYaw;
    pClone->m_nDrawMode = 1;
    pClone->m_nMotion = nMode;
    if (pClone->m_pModel != nullptr) {
        // For a riding target the clone's main body is the mount, so the type is read from the
        // clone, while the rider's motion is looked up by the target's own model type. Both
        // lookups are floored at 0 in case they give a negative motion.
        const int32_t nBodyType = pClone->m_nModelType;
        pClone->m_pModel->SetMotion(std::max(GetActionMotion(nBodyType, 0), 0));
        if (pClone->m_pRiderModel != nullptr) {
            pClone->m_pRiderModel->SetMotion(std::max(GetActionMotion(rTarget.m_nModelType, 24), 0));
        }
    }
    // Added last, after position, colour and motion are set.
    AddEffectNode(pClone);
}

// A small copy of a model type with two equal parts (skills 48, 49 and 50).
KXEffectSkinMesh* PartCopy(int32_t nModelType, const Vector3& vStart, const Vector3& vEnd, int32_t nValue,
                           KXObject* pOwner, int16_t sMesh, int16_t sTexture, float fScale) {
    auto* pCopy = new (std::nothrow) KXEffectSkinMesh(nModelType, vStart, vEnd, nValue, pOwner);
    if (pCopy == nullptr) {
        return nullptr;
    }
    // The same mesh and texture pair fills both parts, and it has to be in place before
    // BuildModels. The copy is returned outside the scene: the caller sets angle, draw mode and
    // motion, then adds it.
    pCopy->m_aParts[0] = sMesh;
    pCopy->m_aParts[1] = sTexture;
    pCopy->m_aParts[2] = sMesh;
    pCopy->m_aParts[3] = sTexture;
    pCopy->m_fScale = fScale;
    pCopy->BuildModels(0);
    pCopy->m_vColorFrom = SkinMeshColor{1.0f, 1.0f, 1.0f, 0.0f};
    pCopy->m_nFadeMode = 1;
    return pCopy;
}

// The model is used without a check, so callers must test m_pModel first. Either trail may be
// missing and is then skipped. pfnSet is a plain function pointer, so only lambdas without
// captures can be passed.
void SetTrails(KXHuman& rHuman, bool bFirst, bool bSecond, void (*pfnSet)(KXEffectSWSwing&)) {
    KXEffectSWSwing* const* apTrails = rHuman.m_pModel->m_apTrails;
    if (bFirst && apTrails[0] != nullptr) {
        pfnSet(*apTrails[0]);
    }
    if (bSecond && apTrails[1] != nullptr) {
        pfnSet(*apTrails[1]);
    }
}

// The caster's copies of skills 88 and 89.
void CasterCopies(KXHuman& h, KXHuman* pTarget, uint32_t uNow, bool bDash) {
    // With bDash the target's position is read, so pTarget must not be null; without it pTarget is
    // never touched and may be null.
    for (int i = 0; i < 5; ++i) {
        HumanCloneDesc desc;
        if (bDash) {
            desc.vStart = Vector3{h.m_fX, h.m_fHeight, h.m_fZ};
            desc.vEnd = Vector3{pTarget->m_fX, pTarget->m_fHeight, pTarget->m_fZ};
        }
        // A riding caster's copies are built with value 0, while one on foot still follows the
        // class rule of BuildHumanClone.
        desc.nRidingBuildValue = 0;
        desc.fScale = h.m_fScale;
        KXEffectSkinMesh* pClone = BuildHumanClone(h, desc);
        if (pClone == nullptr) {
            continue;
        }
        float fX = h.m_fX;
        float fZ = h.m_fZ;
        // The standing copies of a rider are placed at the mount model's own x and z rather than
        // at the character's.
        if (!bDash && IsRidingModel(h)) {
            fX = h.m_pMountModel->m_vPosition.x;
            fZ = h.m_pMountModel->m_vPosition.z;
        }
        pClone->SetPosition(fX, h.m_fHeight + 0.1f, fZ);
        pClone->m_vColorFrom = bDash ? SkinMeshColor{0.5f, 0.3f, 0.2f, 0.0f} : SkinMeshColor{0.3f, 0.3f, 0.3f, 0.0f};
        pClone->m_nFadeMode = 1;
        // Dash copies all start at uNow and last 100, 300, 500, 700 and 900. The others start 100
        // apart and last 400 to 600, so the fifth begins at uNow + 400 and ends at uNow + 1000.
        pClone->m_dwStartTime = bDash ? uNow : uNow + 100u * uint32_t(i);
        pClone->m_dwDuration = bDash ? 100u + 200u * uint32_t(i) : 400u + 50u * uint32_t(i);
        pClone->m_fBaseAngle = h.m_fYaw;
        pClone->m_fYaw = h.m_fYaw;
        pClone->m_nDrawMode = 1;
        // -1 keeps the motion the mount shows now, and 3 looks up that action for the mount type.
        // On foot the argument has no effect.
        CopyCurrentMotion(*pClone, h, bDash ? -1 : 3);
        pClone->m_nMotion = bDash ? 6 : 0;
        AddEffectNode(pClone);
    }
    if (bDash) {
        Sound(160);
    }
}

} // namespace

// The billboard is already in the scene when it is returned, and callers adjust angle, link or
// lifetime afterwards. The result is null without memory or without an effect group, so it must be
// checked before use.
KXEffectBillBoard* MakeSkillBillBoard(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ,
                                      float fGrowth, int32_t nFrames, int32_t nFrameTime, uint32_t dwColour,
                                      const Vector3& vAt, int32_t nAlphaMode) {
    auto* p = new (std::nothrow)
        KXEffectBillBoard(nTexture, nLifeTime, fSizeX, fSizeY, fSizeZ, fGrowth, nFrames, nFrameTime);
    if (p == nullptr) {
        return nullptr;
    }
    p->SetColor(dwColour);
    p->m_nBlendMode = 1;
    p->m_nColorMode = nAlphaMode;
    p->m_vPosition = vAt;
    // The downcast is valid because AddEffectNode returns either the same pointer it was given or
    // null.
    return static_cast<KXEffectBillBoard*>(AddEffectNode(p));
}

void ShakeCameraIfFollowing(const KXHuman& rHuman, int32_t nStrength) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    // Comparing addresses limits the shake to the character the camera is focused on; skills of
    // other characters leave the view still.
    if (pCamera != nullptr && pCamera->m_pFocusNode == &rHuman) {
        pCamera->StartMotion(nStrength);
    }
}

// Draws the effects of one skill number and leaves keeping or resetting the record to
// FireSkillEffect. When called from there, a non-zero skill comes with a target, but cases that
// dereference it still test for null.
void RunSkillCase(KXHuman& h, int32_t nSkill, KXHuman* pTarget, uint32_t uNow) {
    // S lies one unit above the caster's feet, so cases that need foot level subtract 1 again.
    const Vector3 S{h.m_fX, h.m_fHeight + 1.0f, h.m_fZ};
    // T is a copy, so cases may raise it without changing the record's point.
    Vector3 T = h.m_vSkillFxPoint;
    const float H = HumanHeadHeight(h);
    switch (nSkill) {
    case 16:
        // Exact float equality: the slash is made only when caster and target stand on the very
        // same point. Start and end are then both S.
        if (pTarget != nullptr && h.m_fX == pTarget->m_fX && h.m_fZ == pTarget->m_fZ) {
            MakeFlight(kSlowSlash, S, S, 0, pTarget);
        }
        break;
    case 3:
        MakeSceneEffect<KXSkillHaste>(GroundUnder(T), 3);
        break;
    case 13:
    case 15: {
        // Built by hand rather than through MakeSceneEffect, because that adds the node at once
        // and the fields below are to be set first.
        auto* pMesh = new (std::nothrow) KXEffectMesh(2838, 0xff999999, h.m_fYaw, 4);
        if (pMesh == nullptr) {
            break;
        }
        pMesh->m_nTexture = 413;
        pMesh->m_nLifeTime = 500;
        pMesh->m_nPeriod = 500;
        pMesh->m_fScaleX = 2.5f;
        pMesh->m_fScaleY = 2.5f;
        pMesh->m_nBlendMode = 1;
        pMesh->m_bPulse = 0;
        // Both branches aim at half the head height, but a rider is measured from the model point
        // and lowered by 0.3, while a walker is measured from the feet and raised by 0.3. With H =
        // 2 that is 0.7 above the model point or 1.3 above the feet.
        if (IsRidingModel(h)) {
            pMesh->m_vPosition = Vector3{h.m_vecModelPoint.x, H / 2.0f + h.m_vecModelPoint.y - 0.3f, h.m_vecModelPoint.z};
        } else {
            pMesh->m_vPosition = Vector3{h.m_fX, H / 2.0f + h.m_fHeight + 0.3f, h.m_fZ};
        }
        AddEffectNode(pMesh);
        break;
    }
    case 8:
    case 10:
    case 18:
        // These skills make no effect object, only the camera shake and a sound.
        ShakeCameraIfFollowing(h, 2);
        Sound(160);
        break;
    case 11: {
        // r is 0 to 4 and varies the second billboard's size and angle together: r = 0 gives width
        // 2.6 at angle 0, r = 4 gives width 3.8 at 4/3 pi.
        const float r = float(CoreRand() % 5);
        const Vector3 P{S.x, S.y + 0.2f, S.z};
        MakeSkillBillBoard(56, 700, 1.6f, 1.6f, 1.6f, 0.002f, 1, 80, 0xff990000, P, 1);
        if (auto* p = MakeSkillBillBoard(60, 1200, 2.6f + 0.3f * r, 2.3f + 0.3f * r, 2.6f + 0.3f * r, 0.0005f, 1, 80,
                                         0xff994444, P, 1)) {
            p->m_fAngle = kPi * r / 3.0f;
        }
        Sound(168);
        break;
    }
    case 9:
        MakeSceneEffect<KXSkillSpeedUp>(S.x, S.y, S.z, 0);
        break;
    case 2:
    case 12:
    case 28:
        // Raises the end point by one unit to match S, which already lies one above the caster's
        // feet.
        T.y += 1.0f;
        MakeFlight(kDoubleSwing, S, T, nSkill == 2 ? 0 : (nSkill == 12 ? 1 : 2), nullptr);
        break;
    case 17:
        if (h.m_pModel != nullptr) {
            // When neither weapon is flagged as shown, both trails light up; otherwise only the
            // trails of the shown ones do. A left flag of 1 with a right flag of 0 sets trail 0
            // alone.
            const bool bNeither = h.m_bLeftWeaponShown != 1 && h.m_bRightWeaponShown != 1;
            SetTrails(h, bNeither || h.m_bLeftWeaponShown == 1, bNeither || h.m_bRightWeaponShown == 1,
                      [](KXEffectSWSwing& t) { t.m_bTipGlow = 1; });
            Sound(155);
        }
        break;
    case 19:
        // SetTrails needs the model, and the blade and the sound depend on the same check, so a
        // caster without a model shows nothing.
        if (h.m_pModel != nullptr) {
            SetTrails(h, true, true, [](KXEffectSWSwing& t) { t.m_nGlowMode = 4; });
            MakeSceneEffect<KXSkillFreezeBlade>(T, 0, 0, 0);
            Sound(160);
        }
        break;
    case 20:
        if (pTarget != nullptr) {
            TargetStandingCopy(*pTarget, 3000, 1);
            Sound(153);
        }
        break;
    case 22:
        MakeSceneEffect<KXSkillBash>(Vector3{T.x, T.y + 1.0f, T.z}, 1);
        break;
    case 23:
        for (int i = 0; i < 4; ++i) {
            // Places four blades on the corners of a square around T: i = 0 to 3 gives the offsets
            // (-1, -1), (1, -1), (-1, 1) and (1, 1).
            const Vector3 P{T.x + float(2 * (i % 2) - 1), T.y, T.z + float(2 * (i / 2) - 1)};
            MakeSceneEffect<KXSkillFreezeBlade>(P, 1, 0, 0);
        }
        break;
    case 24:
        T.y += 1.0f;
        MakeFlight(kMagicArrow, S, T, 0, nullptr);
        break;
    case 25:
        MakeSceneEffect<KXSkillCure>(T, 0);
        break;
    case 27:
    case 29:
        MakeSceneEffect<KXSkillHeal>(T, 0, nullptr);
        break;
    case 31:
        if (pTarget != nullptr) {
            // The target's effect is dropped to the scene's ground height, whereas the caster's
            // stays at S, one unit above the feet.
            MakeSceneEffect<KXSkillHaste>(GroundUnder(T), 4);
            MakeSceneEffect<KXSkillHaste>(S, 4);
            TargetStandingCopy(*pTarget, 1500, 9);
        }
        break;
    case 32:
        MakeSceneEffect<KXSkillFire>(T, 0, pTarget, 0xffffffffu, 0x22331100u);
        break;
    case 34:
        T.y += 1.0f;
        MakeFlight(kIceSpear, S, T, 0, nullptr);
        break;
    case 37: {
        const float k = h.m_bMounted == 1 ? 1.3f : 1.0f;
        const Vector3 P{h.m_fX + 0.5f, h.m_fHeight + 1.8f, h.m_fZ + 0.5f};
        // The start angle follows the clock and completes a turn every 1000 units of uNow: a
        // remainder of 250 gives pi / 2.
        const float fTurn = 2.0f * kPi * float(uNow % 1000u) / 1000.0f;
        for (int i = 0; i < 2; ++i) {
            const float r = float(CoreRand() % 5);
            // On foot s runs from 1.0 to 1.8 in steps of 0.2, and a mount scales it by 1.3. The
            // second pass shrinks only the unlinked billboard, by 0.4, so its smallest size is
            // 0.6.
            const float s = (0.2f * r + 1.0f) * k;
            const float s2 = s - 0.4f * float(i);
            if (auto* p = MakeSkillBillBoard(109, 0, s2, s2, s2, 0.0f, 8, 80, 0xffffdd00, P, 0)) {
                p->SetLifeTime(2000);
                p->m_fAngle = fTurn + float(i);
            }
            if (auto* p = MakeSkillBillBoard(109, 500, s, s, s, 0.0f, 8, 80, 0xffffdd00, P, 1)) {
                p->SetLifeTime(2000);
                p->m_fAngle = fTurn;
                // Only this billboard of each pair is linked to the caster.
                p->m_pLink = &h;
            }
        }
        Sound(105);
        break;
    }
    case 38: {
        const Vector3 S1{S.x, S.y + 1.0f, S.z};
        // T is raised twice on purpose of height alone: the arrow ends one unit above the record's
        // point and the swing, made after the second step, two units above it.
        T.y += 1.0f;
        MakeFlight(kMagicArrow, S1, T, h.m_nModelClass == 38 ? 2 : 1, nullptr);
        T.y += 1.0f;
        MakeFlight(kDoubleSwing, S1, T, 4, nullptr);
        break;
    }
    case 40:
    case 21: {
        static constexpr uint32_t kVariantColours[4] = {0xff33ff66, 0xff66ffaa, 0xff113388, 0xffff8800};
        const int32_t v = h.m_sSkillFxVariant;
        // Variants 1 to 3 pick their own colour; 0 and any value out of range use entry 0, which
        // also keeps the index inside the table.
        const uint32_t dwColour = v >= 1 && v <= 3 ? kVariantColours[v] : kVariantColours[0];
        MakeSceneEffect<KXSkillPoison>(T.x, T.y, T.z, dwColour, 10, 1, 0);
        break;
    }
    case 41:
    case 43:
    case 54:
        // Skill 41 uses kind 0, skill 43 kind 1 and skill 54 kind 3, the same kind as skill 3.
        MakeSceneEffect<KXSkillHaste>(GroundUnder(T), nSkill == 41 ? 0 : (nSkill == 43 ? 1 : 3));
        break;
    case 42:
        MakeSceneEffect<KXSkillTownPortal>(S.x, S.y - 1.0f, S.z, 0);
        break;
    case 44: {
        static constexpr uint32_t kColours[3] = {0xff550088, 0xff555500, 0xff005500};
        const Vector3 P{S.x, S.y + 1.3f, S.z};
        for (int i = 0; i < 3; ++i) {
            // The three coloured layers shrink slightly, 0.40, 0.39 and 0.38. Each gets a second
            // billboard with r from 5 to 9, so its size lies between 0.45 and 0.49.
            const float s = 0.4f - 0.01f * float(i);
            MakeSkillBillBoard(56, 800, s, s, s, 0.002f, 1, 80, kColours[i], P, 1);
            const float r = float(CoreRand() % 5 + 5);
            const float s2 = 0.4f + 0.01f * r;
            if (auto* p = MakeSkillBillBoard(60, 500, s2, s2, s2, 0.0005f, 1, 80, 0xff333355, P, 1)) {
                p->m_fAngle = kPi * r / 3.0f;
            }
        }
        Sound(159);
        break;
    }
    case 46: {
        struct Burst {
            int32_t nKind;
            int32_t nTexture;
            float fStep;
            uint32_t dwColour;
        };
        // Each row is one burst of 15 particles, 60 in all. The two colours each pair a texture
        // 122 burst of step 1.0 with a texture 56 burst of step 0.3.
        static constexpr Burst kBursts[4] = {
            {3, 122, 1.0f, 0xffff3300}, {1, 56, 0.3f, 0xffff3300}, {2, 122, 1.0f, 0xff0033ff}, {2, 56, 0.3f, 0xff0033ff}};
        for (const Burst& b : kBursts) {
            ParticleBurstDesc d;
            d.x = S.x;
            d.height = S.y;
            d.z = S.z;
            d.kind = b.nKind;
            d.count = 15;
            d.sizeStep = b.fStep;
            d.colour = b.dwColour;
            d.texture = b.nTexture;
            d.spread = 1.0f;
            d.additive = 1;
            d.lifetime = 1000;
            MakeSceneEffect<KXEffectParticle>(d);
        }
        if (auto* pShade = new (std::nothrow) KXShade(2, 7, 1.0f)) {
            pShade->m_nBlendMode = 1;
            pShade->SetColor(0xffaa3300);
            // The shade is placed by x and z only, unlike the bursts, which also take the height
            // of S.
            pShade->SetPosition(h.m_fX, h.m_fZ);
            pShade->m_nLifeTime = 1500;
            AddEffectNode(pShade);
        }
        Sound(36);
        break;
    }
    case 48:
    case 49: {
        // Taking 1 off S.y brings the start back to the caster's feet.
        const Vector3 S1{S.x, S.y - 1.0f, S.z};
        MakeSceneEffect<KXSkillJudgement>(S1, 3, 0.1f);
        const bool b48 = nSkill == 48;
        // Skill 48 passes value 0 with mesh 4, texture 1 and scale 0.4; skill 49 passes value 1
        // with mesh 2, texture 0 and scale 0.2.
        if (KXEffectSkinMesh* p = PartCopy(20, S1, T, nSkill - 48, pTarget, b48 ? 4 : 2, b48 ? 1 : 0, b48 ? 0.4f : 0.2f)) {
            p->m_nDrawMode = b48 ? 1 : 0;
            p->m_fBaseAngle = h.m_fYaw;
            p->m_nMotion = 2;
            AddEffectNode(p);
        }
        break;
    }
    case 50: {
        Vector3 P{S.x - 0.5f, S.y - 1.0f, S.z + 0.5f};
        for (int i = 0; i < 3; ++i) {
            // P is carried from one pass to the next, so the steps add up: 0, then 0.6, then a
            // further 1.2. The copies stand at x offsets of -0.5, 0.1 and 1.3 from S, with z
            // mirrored at 0.5, -0.1 and -1.3.
            P.x += 0.6f * float(i);
            P.z -= 0.6f * float(i);
            if (KXEffectSkinMesh* p = PartCopy(32, P, T, 2, pTarget, 0, 0, 2.0f)) {
                p->m_nDrawMode = 1;
                p->m_fBaseAngle = h.m_fYaw;
                p->m_nMotion = 4;
                AddEffectNode(p);
            }
        }
        break;
    }
    case 51: {
        const Vector3 P{h.m_fX, h.m_fHeight, h.m_fZ};
        // Start and end are both the caster's feet, so the slash is made in place; the target is
        // passed as its owner.
        MakeFlight(kSlowSlash, P, P, 1, pTarget);
        Sound(157);
        break;
    }
    case 53:
        for (int n = 0; n < 5; ++n) {
            // r is 10 to 19 and stretches the height three times as much as the width: with n = 0
            // and r = 10 the billboard is 1.6 wide and 3.6 high. Later ones are larger and live
            // longer, from 1200 up to 2000.
            const float r = float(CoreRand() % 10 + 10);
            const float fn = float(n);
            // The remainder minus 5 is -5 to 4, so the sideways shift runs from -0.10 to 0.08.
            const float fDx = 0.02f * float(CoreRand() % 10 - 5);
            const float fDz = 0.02f * float(CoreRand() % 10 - 5);
            const Vector3 P{h.m_fX + fDx, h.m_fHeight, h.m_fZ + fDz};
            if (auto* p = MakeSkillBillBoard(0, 1200 + 200 * n, 0.6f + 0.1f * r + 0.3f * fn,
                                             0.6f + 0.3f * r + 0.3f * fn, 0.6f + 0.1f * r + 0.3f * fn, 0.0001f, 1, 80,
                                             0xffffffff, P, 1)) {
                // The base is set to the same jittered point as the position, so the two start out
                // equal.
                p->m_vBase = P;
                p->m_bLiftHalfHeight = 0;
                p->m_nMotion = 1;
            }
        }
        break;
    case 72:
    case 80:
        if (pTarget != nullptr) {
            // p is 0 for skill 72 and 1 for skill 80, and it shifts the shade number from 2 to 3,
            // the texture from 56 to 60 and the growth from 0.001 to 0.006.
            const int32_t p = nSkill == 80 ? 1 : 0;
            const uint32_t dwColour = p == 0 ? 0xffffaa55 : 0xffff0000;
            ShakeCameraIfFollowing(h, 1);
            if (auto* pShade = new (std::nothrow) KXShade(2 + p, 7, 1.0f)) {
                pShade->SetColor(dwColour);
                pShade->m_nBlendMode = 1;
                pShade->SetPosition(pTarget->m_fX, pTarget->m_fZ);
                pShade->m_nLifeTime = 800;
                AddEffectNode(pShade);
            }
            const Vector3 P{pTarget->m_fX, pTarget->m_fHeight + 1.0f, pTarget->m_fZ};
            // The first billboard is white at size 1.0, the second takes the skill's colour at
            // 1.2.
            for (int c = 0; c < 2; ++c) {
                const float s = 1.0f + 0.2f * float(c);
                MakeSkillBillBoard(56 + 4 * p, 700, s, s, s, 0.001f + 0.005f * float(p), 1, 80,
                                   c == 0 ? 0xffffffff : dwColour, P, 1);
            }
            Sound(p == 0 ? 160 : 171);
        }
        break;
    case 75:
        for (int i = 0; i < 5; ++i) {
            const float fi = float(i);
            // Each layer is larger, higher and longer lived than the one before: the first is 1.0
            // wide, 0.5 below S and lasts 500, the fifth is 3.8 wide, 0.7 above S and lasts 1300.
            MakeSkillBillBoard(56, 500 + 200 * i, 1.0f + 0.7f * fi, 1.0f + 0.5f * fi, 1.0f + 0.7f * fi, 0.0f, 1, 80,
                               0xff55aaff, Vector3{S.x, S.y + 0.3f * fi - 0.5f, S.z}, 1);
        }
        Sound(174);
        break;
    case 76: {
        static constexpr uint32_t kColours[5] = {0xff99bbff, 0xff00ffaa, 0xffffaa00, 0xff880088, 0xffcc8888};
        for (int i = 0; i < 5; ++i) {
            auto* pMesh = new (std::nothrow) KXEffectMesh(12, kColours[i], 0.0f, 1);
            if (pMesh == nullptr) {
                // A failed allocation skips just this colour; the remaining meshes are still
                // tried.
                continue;
            }
            pMesh->m_nTexture = 0;
            // The five meshes share one place and differ only in colour and lifetime, so they
            // vanish one after another, from 1300 to 1500.
            pMesh->m_nLifeTime = 1300u + 50u * uint32_t(i);
            pMesh->m_fScaleX = 1.0f;
            pMesh->m_fScaleY = 1.0f;
            pMesh->m_vPosition = Vector3{h.m_vecModelPoint.x, h.m_vecModelPoint.y + 1.1f, h.m_vecModelPoint.z};
            AddEffectNode(pMesh);
        }
        break;
    }
    case 77:
        for (int i = 0; i < 5; ++i) {
            const float fi = float(i);
            // The pairs climb from 0.2 to 1.0 above the feet in steps of 0.2, each lasting 100
            // longer than the one below it.
            const Vector3 P{h.m_fX, h.m_fHeight + 0.2f + 0.2f * fi, h.m_fZ};
            MakeSkillBillBoard(101, 500 + 100 * i, 0.12f - 0.01f * fi, 0.2f - 0.01f * fi, 0.2f - 0.01f * fi, 0.002f, 8,
                               80, 0xff5500ff, P, 1);
            const float r = float(CoreRand() % 5);
            const float s = 0.1f + 0.01f * r;
            if (auto* p = MakeSkillBillBoard(101, 500 + 100 * i, s, s, s, 0.0005f, 8, 80, 0xffffffff, P, 1)) {
                p->m_fAngle = kPi * r / 3.0f;
            }
        }
        break;
    case 81:
        for (int i = 0; i < 6; ++i) {
            // Six layers at one spot with equal width: the heights grow from 1.0 to 2.0 and the
            // lifetimes from 800 to 1050.
            MakeSkillBillBoard(56, 800 + 50 * i, 2.0f, 1.0f + 0.2f * float(i), 2.0f, 0.0f, 1, 80, 0xffffffff,
                               Vector3{S.x, S.y + 0.2f, S.z}, 1);
        }
        break;
    case 85:
        MakeSceneEffect<KXEffectLevelUp>(h.m_fX, h.m_fHeight, h.m_fZ, 1);
        Sound(37);
        break;
    case 87:
        MakeSceneEffect<KXSkillSpChange>(h.m_fX, h.m_fHeight, h.m_fZ, 0, &h);
        break;
    case 88:
        // The dash reads the target's position, hence the check on pTarget. The caster's model is
        // required as well.
        if (h.m_pModel != nullptr && pTarget != nullptr) {
            CasterCopies(h, pTarget, uNow, true);
        }
        break;
    case 89:
        // No target check is needed, because this path of CasterCopies does not read pTarget.
        CasterCopies(h, pTarget, uNow, false);
        break;
    case 90:
        Sound(169);
        // A second shot of this record plays the sound once more, then the record ends like the other
        // two-shot skills.
        h.m_nSkillFxShots += 1;
        // The delay counts from the record's time, not from uNow. With the double shot flag set, a
        // record at 5000 fires again once uNow passes 5500; without the flag the reset that
        // follows clears this time.
        h.m_dwSkillFxTime += 500;
        break;
    case 79:
        if (pTarget != nullptr) {
            RunSkillVolley(h, pTarget, uNow);
        }
        break;
    case 151:
    case 152:
    case 153:
    case 104:
    case 105:
        // FireSkillEffect lets these numbers through by IsShotSkill, since they lie above its 0 to
        // 95 range; the two lists have to agree for a shot to be drawn.
        RunSkillShot(h, nSkill, pTarget, uNow);
        break;
    default:
        // Skill 0, which FireSkillEffect uses for a missing or distant target, ends here without
        // drawing anything.
        break;
    }
}
