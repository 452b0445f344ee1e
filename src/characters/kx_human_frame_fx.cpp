// A character's per-frame effects: the mount, costume and pet auras, the aptitude circle, the persistent
// and monster effects, the minimap dot, the landing impact of two heavy bodies, the sound of one model
// type, the shadow and the marks on the ground (status rings, running dust, footprints, trail sparks).
#include "characters/kx_human_frame_fx.h"

#include <cmath>

#include "characters/aptitude_circle_code.h"
#include "characters/kx_human.h"
#include "characters/kx_human_tables.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/core_services.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_particle.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_spawn.h"
#include "effects/shade.h"
#include "field/minimap_zoom.h"
#include "render/d3d_device.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "scenes/scene.h"
#include "ui/s_panel.h"

// Spawns and places what surrounds a character: auras, the aptitude circle, the minimap dot, the
// landing impact, dust, footprints and sparks. KXHuman's frame update calls UpdateFrameEffects
// before the character moves and UpdateGroundEffects after it, so ground marks lie at the new
// position. Auras, dust, footprints and sparks are paced by time stamps kept on the character. New
// billboards, shades and particles pass through Place, which gives them to a scene group or
// deletes them. The interval and look functions work on their arguments alone.
int32_t g_nWorldState = 0;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kAuraIntervalMs = 900;
constexpr uint32_t kLandingDelayMs = 1000;

bool IsWeakAdapter() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_nSavagaAdapter != 0;
}

float ModelWidth(int32_t nModelType) {
    return nModelType >= 0 && nModelType < kModelSizeEntries ? ModelSizeTable[nModelType][0] : 0.0f;
}

// Shades and decals lie in the ground-effect group (the effect group in scenes without one).
TreeNode* ShadeGroup() {
    auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
    if (pScene != nullptr && pScene->m_pGroundEffectGroup != nullptr) {
        return pScene->m_pGroundEffectGroup;
    }
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// Hangs an effect under a group; without one the effect is not kept.
template <class T> T* Place(TreeNode* pGroup, T* pEffect) {
    // The effect must come from new, and the caller gives it up here. After a null group the
    // pointer passed in is dead, so only the returned one may be used.
    if (pGroup == nullptr) {
        delete pEffect;
        return nullptr;
    }
    pGroup->AddChild(pEffect);
    return pEffect;
}

bool IsFieldScene() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

// The mount of model type 40 (or that body on foot) leaves no rings or dust.
bool IsGlidingBody(const KXHuman& r) {
    return r.m_bMounted != 0 ? r.m_nMountModelType == 40 : r.m_nModelType == 40;
}

} // namespace

namespace {
// A length in ms from a float, truncated; a creeping speed's huge value is held at an hour, a negative
// scale's at 0.
int64_t TruncatedMs(float fMs) {
    // Written as a negated test so that NaN also ends at 0.
    if (!(fMs > 0.0f)) {
        return 0;
    }
    // The limit is tested before the cast, because converting a float too large for int64_t is
    // undefined.
    return fMs < 3600000.0f ? int64_t(fMs) : 3600000;
}
} // namespace

uint32_t GetDustInterval(float fMoveSpeed) {
    // Zero or negative speed counts as 1, giving 1000 ms; speed 4 gives 250 ms.
    const float fSpeed = fMoveSpeed > 0.0f ? fMoveSpeed : 1.0f;
    return uint32_t(TruncatedMs(1000.0f / fSpeed));
}

uint32_t GetFootprintInterval(float fScale, float fMoveSpeed, int32_t nFootstepKind, int32_t nModelType) {
    const float fSpeed = fMoveSpeed > 0.0f ? fMoveSpeed : 1.0f;
    int64_t nInterval = TruncatedMs(1000.0f * fScale / fSpeed);
    // Scale 1 at speed 4 gives 250, which drops to 230; speed 2 gives 500, which is capped at 340.
    // Since 231 to 349 have already become 230, the cap acts from 350 up.
    if (nInterval > 230 && nInterval < 350) {
        nInterval = 230;
    }
    if (nInterval > 340) {
        nInterval = 340;
    }
    if (nFootstepKind == 3) {
        nInterval = 200;
    }
    // Doubling comes last, so it also applies to the fixed interval: kind 3 on model type 11 gives
    // 400 ms.
    if (nModelType == 11 || nModelType == 39) {
        nInterval *= 2;
    }
    return nInterval > 0 ? uint32_t(nInterval) : 0u;
}

FootprintLook GetFootprintLook(int32_t nFootstepKind, bool bMounted, float fScale, int32_t nGroundKind,
                               int32_t nModelType) {
    FootprintLook look{};
    switch (nFootstepKind) {
    case 2:
        look = {195, fScale > 1.3f ? 3 : 2, 0xFFFF8866};
        break;
    case 3:
        look = {196, 3, 0xFFFFAA88};
        break;
    case 4:
        look = {197, 4, 0xFFFF8866};
        break;
    case 5:
        look = {198, 4, 0xFFFF8866};
        break;
    default: {
        const int32_t nTexture = bMounted ? 195 : 194;
        // Only texture 194, the unmounted one, grows to 3 cells above scale 1.5; a mounted
        // character stays at 2.
        look = {nTexture, nTexture == 194 && fScale > 1.5f ? 3 : 2, 0xFFFF8866};
        break;
    }
    }
    // The ground and model type overrides follow the switch, so they win over every footstep kind.
    if (nGroundKind == 9) {
        look.dwColour = 0x990000FF;
    }
    if (nModelType == 39) {
        look.nCells = 4;
    }
    return look;
}

bool IsInDesertTiles(float fX, float fZ) {
    const int32_t nTileX = int32_t(fX) / 128;
    const int32_t nTileZ = int32_t(fZ) / 128;
    // Tiles are 128 units wide, so the area covers X from 3456 up to but not including 3968, and Z
    // from 2688 up to 3200.
    return fX >= 0.0f && fZ >= 0.0f && nTileX >= 27 && nTileX <= 30 && nTileZ >= 21 && nTileZ <= 24;
}

// Without the dead test the gate stays open for a dead character, which is how the mount aura uses
// it.
bool KXHuman::IsEffectsGateOpen(bool bWithDeadTest) const {
    return m_bUntargetable == 0 && m_bInView == 1 && g_bReducedEffects == 0 && (!bWithDeadTest || m_bDead == 0);
}

void KXHuman::UpdateFrameEffects(uint32_t uNow) {
    if (m_sAuraFx != 0 && m_bMounted == 1 && m_pMountModel != nullptr && IsEffectsGateOpen(false) &&
        uNow - m_dwAuraTime > kAuraIntervalMs) {
        // Stamped before the skip test, so a skipped aura also waits its full interval before the
        // next try.
        m_dwAuraTime = uNow;
        if (!IsObjectFx3DSkipped(this)) {
            SpawnSkillFx3D(m_sAuraFx, this, nullptr, 0, m_fX, m_fZ);
        }
    }

    // The attach calls below run every frame and receive the gate's state; they are not skipped
    // when the gate is shut.
    const bool bGate = IsEffectsGateOpen(true);
    const int32_t nCode = GetShownAptitudeCode();
    const bool bHpFlag = AptitudeCodeStage(nCode) == 3 && AptitudeCodeHpFlag(nCode) != 0;
    AttachAptitudeCircle(this, unsigned(nCode), IsAptitudeCircleShown(nCode, bGate), bHpFlag ? 1 : 0, 0.0f, 0.0f);
    AttachPersistFx(this, bGate);
    AttachMonsterFx(this, bGate);
    UpdateMonsterMotionShakes(this);

    if (m_sCostumeItem != 0 && bGate && uNow - m_dwCostumeTime > kAuraIntervalMs) {
        m_dwCostumeTime = uNow;
        if (const CostumeEntry* pEntry = FindCostumeEntry(m_sCostumeItem)) {
            SpawnSkillFx3D(pEntry->m_nFx3DEffect, this, nullptr, 0, m_fX, m_fZ);
        }
    }
}

int32_t KXHuman::GetShownAptitudeCode() const {
    const KXScene* pScene = GetCurrentKXScene();
    if (pScene != nullptr && pScene->GetSceneId() == kSceneKindField && pScene->m_pMyHuman == this) {
        // The own character's code is packed afresh from equipment slot 14 on each call, so it
        // follows a change there at once; other characters use the stored m_nAptitudeCode.
        const ItemSlot& rSlot = GetOwnCharacterRecord().m_aEquipment[14];
        return PackAptitudeCircleCode(MakePetBits(GetPetData(rSlot)), GetPetStage(rSlot), g_bPetAptitudeRule != 0);
    }
    return m_nAptitudeCode;
}

bool KXHuman::IsAptitudeCircleShown(int32_t nCode, bool bGate) const {
    if (nCode == 0 || AptitudeCodeShown(nCode) == 0 || !bGate) {
        return false;
    }
    switch (AptitudeCodeStage(nCode)) {
    case 3:
        // Stage 3 needs the HP flag or a mount, while stage 2 is shown whenever the gate is open.
        return AptitudeCodeHpFlag(nCode) != 0 || m_bMounted == 1;
    case 2:
        return true;
    default:
        return false;
    }
}

void KXHuman::UpdateMinimapDot() {
    SPanel* pDot = m_pMinimapDot.Get();
    if (pDot == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    const auto* pFollowed = dynamic_cast<const KXHuman*>(g_pObjectManager->GetCamera()->m_pFocusNode);
    if (pFollowed == nullptr) {
        return;
    }
    // The centre of the map for this zoom: 0.5 gives 74 + 60 = 134. The followed character itself
    // lands exactly there.
    const float fBase = (g_fMiniMapZoom < 1.0f ? 74.0f : 86.0f) + g_fMiniMapZoom * 120.0f;
    const float dx = pFollowed->m_fX - m_fX;
    const float dz = pFollowed->m_fZ - m_fZ;
    // Turns the world offset by 45 degrees and doubles it. With dx 10 and dz 0 the dot lies 14.14
    // left of the centre on the first axis and 14.14 beyond it on the second.
    pDot->SetPosition((0.707107f * dz - 0.707107f * dx) * 2.0f + fBase,
                      (0.707107f * dx + 0.707107f * dz) * 2.0f + fBase);
}

void KXHuman::UpdateLandingAndSound(uint32_t uNow) {
    // A stamp of 0 means no landing is waiting. It is cleared first, so the impact happens once, a
    // second after the stamp.
    if (m_dwLandingTime != 0 && uNow - m_dwLandingTime > kLandingDelayMs) {
        m_dwLandingTime = 0;
        if (m_nModelClass == 56 || m_nModelClass == 32) {
            if (g_pObjectManager != nullptr) {
                g_pObjectManager->GetCamera()->StartMotion(1);
            }
        }
        if (m_nModelClass == 32) {
            SpawnLandingImpact(uNow);
        }
    }
    // True during the first 100 ms of every five seconds of game time, so several frames in a row
    // can pass.
    if (m_nModelType == 20 && m_asPart[4] == 0 && (uNow % 5000) / 100 == 0) {
        // The model type's idle sound: value 57 of its 168, the first number of row 19.
        PlaySoundIfIdle(g_aMotionTable[20][19].m_nAnimation, 0, 0);
    }
}

void KXHuman::SpawnLandingImpact(uint32_t uNow) {
    // A point 1.5 units ahead of the body. BeginRouteSegment gives a heading along +X the yaw pi,
    // so the cosine is 1 and the point lies at m_fX + 1.5.
    const float px = m_fX + 1.5f * std::cos(m_fYaw - kPi);
    const float pz = m_fZ - 1.5f * std::sin(m_fYaw - kPi);
    float fWater = 0.0f;
    const bool bWater = g_pCurrentScene != nullptr && g_pCurrentScene->GetWaterHeight(px, pz, m_fHeight, &fWater) == 1;
    const int32_t nTexture = bWater ? 151 : 0;
    PlaySoundIfIdle(bWater ? 10 : 142, 0, 0);
    // The ground shade is left only on dry land; over water the texture and the sound differ as
    // well.
    if (!bWater) {
        auto* pShade = new KXShade(2, 117, 1.0f);
        pShade->m_nFadeMode = 0;
        pShade->m_nLifeTime = 5000;
        pShade->SetColor(0xAAAAAAAA);
        pShade->SetPosition(px, pz);
        Place(ShadeGroup(), pShade);
    }
    if (!IsWeakAdapter()) {
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t r = CoreRand();
            const int32_t r2 = CoreRand();
            auto* pDust = new KXEffectBillBoard(nTexture, 2000, 0.8f, 0.8f, 0.8f, 0.001f, 1, 80);
            pDust->m_bLiftHalfHeight = 1;
            // The offset is multiplied by i, so the first puff sits on the impact point and later
            // ones may scatter further.
            pDust->m_vPosition =
                Vector3{px + float(r % 3 - 1) * float(i) * 0.4f, m_fHeight, pz + float(r2 % 3 - 1) * float(i) * 0.4f};
            Place(ShadeGroup(), pDust);
        }
    }
    // Holds back running dust for one dust interval after the impact.
    m_dwDustTime = uNow;
}

int32_t KXHuman::UpdateGroundEffects(uint32_t uNow) {
    KXScene* pScene = GetCurrentKXScene();
    int32_t nKind = pScene != nullptr ? pScene->GetGroundKind(m_fX, m_fZ) : 0;
    // In the field, kinds other than 0 and 8 count only when terrain and character agree in whole
    // units of height. A character well above the terrain therefore gets kind 0.
    if (pScene != nullptr && IsFieldScene() && nKind != 0 && nKind != 8 &&
        int32_t(pScene->GetTerrainHeight(m_fX, m_fZ)) != int32_t(m_fHeight)) {
        nKind = 0;
    }
    if (KXShade* pShade = m_pShade.Get(); pShade != nullptr && m_bUntargetable == 0) {
        pShade->m_bEnabled = nKind == 1 || (m_nCompanionState > 0 && m_bInView == 0) ? 0 : 1;
    }
    // Changed only after the shadow was decided, so kind 11 keeps its shadow while the marks and
    // the returned value treat it as 1.
    if (nKind == 11) {
        nKind = 1;
    }
    LeaveGroundMarks(uNow, nKind);
    return nKind;
}

void KXHuman::LeaveGroundMarks(uint32_t uNow, int32_t nGroundKind) {
    if (m_bInvisible != 0 || (m_nModelClass == 45 && m_bUntargetable != 0)) {
        return;
    }
    const bool bDustAllowed = !(IsFieldScene() && (g_nWorldState == 1 || IsInDesertTiles(m_fX, m_fZ)));
    const float fWidth = ModelWidth(m_nModelType);

    // While this holds, a ring is added every frame and dust is not considered at all. The ring
    // renews the dust stamp, so dust waits one interval after the state ends.
    if (m_bAffect29 == 1 && m_Score.m_nHp >= 1) {
        if (!IsGlidingBody(*this)) {
            auto* pRing = new KXEffectBillBoard(10, 450, 0.1f, 0.1f, 0.1f, 0.0392f * m_fScale * fWidth, 1, 80);
            pRing->m_bLiftHalfHeight = 1;
            pRing->m_nBlendMode = 1;
            pRing->m_vPosition = Vector3{m_fX, m_fHeight - 0.9f, m_fZ};
            pRing->SetColor(0x30101010);
            Place(EffectGroup(), pRing);
            m_dwDustTime = uNow;
        }
    } else if (bDustAllowed) {
        const bool bRunning = !IsWeakAdapter() && m_nMotion == 3 && m_bUntargetable == 0;
        // Classes 20 and 22 raise dust at a walk too, and this test does not look at the adapter.
        const bool bWalkingDusty = (m_nModelClass == 22 || m_nModelClass == 20) && m_nMotion == 2;
        if ((bRunning || bWalkingDusty) && uNow - m_dwDustTime > GetDustInterval(m_fMoveSpeed) &&
            !IsGlidingBody(*this)) {
            auto* pDust = new KXEffectBillBoard(nGroundKind == 8 ? 193 : 0, 2000, 0.5f, 0.5f, 0.5f,
                                                0.0012f * m_fScale * fWidth, 1, 80);
            pDust->m_bLiftHalfHeight = 1;
            pDust->m_nBlendMode = 1;
            pDust->SetColor(0xFFFFFFFF);
            pDust->m_vPosition = Vector3{m_fX, m_fHeight, m_fZ};
            Place(EffectGroup(), pDust);
            m_dwDustTime = uNow;
        }
    }

    if (m_nModelClass != 45 && m_bUntargetable == 0) {
        const uint32_t uInterval = GetFootprintInterval(m_fScale, m_fMoveSpeed, m_nFootstepKind, m_nModelType);
        // Kind 9 takes prints anywhere, kind 8 only inside the desert tiles.
        const bool bPrintGround = nGroundKind == 9 || (nGroundKind == 8 && IsInDesertTiles(m_fX, m_fZ));
        if (uNow - m_dwFootprintTime > uInterval && m_nFootstepKind > 0 && (m_nMotion == 2 || m_nMotion == 3) &&
            bPrintGround) {
            const FootprintLook look =
                GetFootprintLook(m_nFootstepKind, m_bMounted != 0, m_fScale, nGroundKind, m_nModelType);
            auto* pPrint = new KXShade(look.nCells, look.nTexture, 1.0f);
            pPrint->m_nFadeMode = 0;
            pPrint->m_bFadeAlphaOnly = 1;
            pPrint->m_nLifeTime = 3000;
            // Takes off the quarter turn that BeginRouteSegment adds, leaving the bare heading for
            // the texture.
            pPrint->m_fTextureAngle = m_fYaw - kPi / 2.0f;
            pPrint->SetColor(look.dwColour);
            pPrint->SetPosition(m_fX, m_fZ);
            Place(ShadeGroup(), pPrint);
            m_dwFootprintTime = uNow;
        }
    }

    SpawnTrailSparks(uNow);
}

void KXHuman::SpawnTrailSparks(uint32_t uNow) {
    const int16_t sBody = m_asPart[4];
    const int16_t sLegs = m_asPart[6];
    if (m_nModelType != 20 || !(sBody == 2 || (sBody == 4 && sLegs == 1))) {
        return;
    }
    uint32_t uInterval = 1000;
    int32_t nCount = 7;
    uint32_t dwColour = 0xFFFF0000;
    // Body 2 gives 7 sparks every 1000 ms, or 3 every 1200 ms below scale 0.6; body 4 gives 5
    // every 1000 ms, or 3 every 800 ms.
    if (sBody == 2 && m_fScale < 0.6f) {
        uInterval = 1200;
        nCount = 3;
    }
    if (sBody == 4) {
        nCount = 5;
        dwColour = 0xFFFF9900;
        if (m_fScale < 0.6f) {
            uInterval = 800;
            nCount = 3;
        }
    }
    if (uNow - m_dwSparkTime <= uInterval) {
        return;
    }
    // Counting starts at 1, so point 0 gets no spark, and the full count of 7 needs m_avecPoint to
    // hold at least eight entries.
    for (int32_t m = 1; m <= nCount; ++m) {
        const float fSize = 4.0f * m_fScale;
        auto* pSpark = new KXEffectBillBoard(44, 2000, fSize, fSize, fSize, 0.0005f, 1, 80);
        pSpark->SetColor(dwColour);
        pSpark->m_nBlendMode = 1;
        pSpark->m_nMotion = 1;
        pSpark->m_vPosition = m_avecPoint[m];
        pSpark->m_vBase = m_avecPoint[m];
        Place(EffectGroup(), pSpark);
    }
    m_dwSparkTime = uNow;
}

// RunMotionEnd calls this once the death motion of model class 64 with face code 397 has ended,
// right after making the body untargetable.
void KXHuman::SpawnVanishingBurst() {
    ParticleBurstDesc desc;
    desc.x = m_fX;
    desc.height = m_fHeight;
    desc.z = m_fZ;
    desc.kind = 0;
    desc.count = 8;
    desc.sizeStep = 10.0f;
    desc.colour = 0xFFFF3333;
    desc.randomColour = 1;
    desc.texture = 56;
    desc.spread = 1.0f;
    desc.additive = 1;
    desc.lifetime = 1000;
    Place(EffectGroup(), new KXEffectParticle(desc));
}
