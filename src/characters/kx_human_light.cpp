// KXHuman's light for the frame, its copy to the mount, back piece and wing, the selected target's highlight,
// the wing's flapping and sparks, the guardian's death show and the restore after a darkening flash.
#include "characters/kx_human_light.h"

#include <cmath>

#include "characters/kx_human.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_dust.h"
#include "effects/effect_refs.h"
#include "effects/skill_judgement.h"
#include "effects/skill_timed.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "fieldinput/display_switches.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"
#include "world/placed_lights.h"
#include "world/sky.h"

namespace {

constexpr float kPi = 3.14159265f;

const uint32_t kWingSparkColours[10] = {0xFFFFEEAA, 0xFFFFFFFF, 0xFFFF4444, 0xFFFF9933, 0xFFFFFF55,
                                        0xFF55FF66, 0xFF55FFFF, 0xFF5588FF, 0xFFB066FF, 0xFFFF77CC};

KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// White stands in while there is no render device. Index 0 picks the first light colour and any
// other index the second.
plat::D3DCOLORVALUE LightColour(int nLight) {
    if (g_pRenderDevice == nullptr) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return nLight == 0 ? g_pRenderDevice->m_LightColor0 : g_pRenderDevice->m_LightColor1;
}

void SetRgb(plat::D3DCOLORVALUE& rOut, float r, float g, float b, float a) {
    rOut = {r, g, b, a};
}

// The wing spark rules leave a character out while it is hidden or stealthed: a player whose score flags
// carry bit 0, or the stealth status.
bool WingSparksHidden(const KXHuman& rHuman) {
    // The id range matters: the flags of an NPC may carry bit 0 too, as part of the 0x0F pattern
    // tested in ChooseTargetHighlight, and that must not hide its sparks.
    const bool bHiddenPlayer = rHuman.m_nValue >= 0 && rHuman.m_nValue < kFirstNonPlayerId &&
                               (rHuman.m_Score.m_byFlags & 1) != 0;
    return bHiddenPlayer || rHuman.m_bInvisible != 0;
}

// Takes over the effect: it goes to the scene's effect group or, when there is no scene or group,
// is deleted at once. Callers must finish setting it up first and not touch it afterwards.
void AddToGroup(TreeNode* pEffect) {
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
    if (pGroup == nullptr) {
        delete pEffect;
        return;
    }
    pGroup->AddChild(pEffect);
}

// A wing spark: texture 0, a size on three axes, growth, a drift upward over its lifetime, the colour.
void AddWingSpark(const Vector3& vAt, int32_t nLifeTime, float fSize, float fGrowth, float fDrift, uint32_t dwColour) {
    auto* p = new KXEffectBillBoard(0, nLifeTime, fSize, fSize, fSize, fGrowth, 1, 80);
    p->m_vPosition = vAt;
    p->m_vBase = vAt;
    p->m_nBlendMode = 1;
    // A drift of 0 leaves the billboard's motion mode as constructed.
    if (fDrift != 0.0f) {
        p->m_nMotion = 1;
        p->m_fMoveY = fDrift;
    }
    p->SetColor(dwColour);
    AddToGroup(p);
}

// The scene values a darkening flash borrowed, kept until the restore gives them back.
struct SavedSceneLight {
    bool bSaved = false;
    // The scene and ground pointers are compared and never followed, so they may outlast the
    // objects they came from.
    KXFieldScene* pScene = nullptr;
    KXGround* pGround = nullptr;
    int32_t nSkyOverride = 0;
    int32_t nSkyState = 0;
    int32_t nZoneKind = 0;
    uint32_t dwLastFlash = 0;
};
SavedSceneLight g_SavedLight;

// The highlight of the selected target, seen from the followed character.
uint32_t ChooseTargetHighlight(const KXHuman& rTarget, const KXHuman* pFollowed) {
    const bool bMerchant = (rTarget.m_Score.m_byFlags & 0x0F) == 0x0F;
    const bool bNpc = rTarget.m_nValue >= kFirstNonPlayerId;
    uint32_t dwColour = kHighlightPlain;
    const uint16_t wGuild = uint16_t(rTarget.m_sGroupSign);
    if ((bNpc && (bMerchant || rTarget.IsPeacefulNpc())) || rTarget.m_szShopTitle[0] != '\0') {
        dwColour = kHighlightFriendly;
    } else if (rTarget.m_bPartyMember != 0) {
        // A sign of 0 means no guild, so two characters without one do not count as guild mates.
        dwColour = kHighlightParty;
    } else if (wGuild != 0 && pFollowed != nullptr && wGuild == uint16_t(pFollowed->m_sGroupSign)) {
        // The hostile case needs the target outside a safe zone and its HP bar in exactly opaque
        // red; the bar's colour is what carries the hostility here. The cast is there because
        // IsInSafeZone is not a const method.
        dwColour = kHighlightGuild;
    } else if (const_cast<KXHuman&>(rTarget).IsInSafeZone() == 0 && rTarget.m_pHpBar &&
               rTarget.m_pHpBar->m_BarSprite.m_dwColor == 0xFFFF0000u) {
        dwColour = kHighlightHostile;
    }
    // Example: the followed character is on team 1 and an NPC with flag pattern 0x0F on team 2,
    // both with cloak models. The rules above made the NPC friendly, and this turns it hostile.
    // Followed teams 0 and 3 are exempt.
    if (bMerchant && pFollowed != nullptr && pFollowed->m_cTeam != 0 && pFollowed->m_cTeam != 3 &&
        pFollowed->m_pCloakModel != nullptr && rTarget.m_pCloakModel != nullptr && pFollowed->m_cTeam != rTarget.m_cTeam) {
        dwColour = kHighlightHostile;
    }
    return dwColour;
}

} // namespace

// The index comes from character data, so a value outside 0..9 falls back to the first colour.
uint32_t WingSparkColour(int32_t nColour) {
    return nColour >= 0 && nColour < 10 ? kWingSparkColours[nColour] : kWingSparkColours[0];
}

// Call this before the flash changes the scene, since the first call takes the snapshot. Further
// flashes in the same scene just move the time forward; saving again would store the darkened
// values as the originals. A different scene replaces the snapshot.
void NoteSceneLightFlash(KXFieldScene* pField, uint32_t uNow) {
    if (pField == nullptr) {
        return;
    }
    if (!g_SavedLight.bSaved || g_SavedLight.pScene != pField) {
        g_SavedLight.bSaved = true;
        g_SavedLight.pScene = pField;
        g_SavedLight.pGround = pField->m_pCurrentGround;
        g_SavedLight.nSkyOverride = pField->m_nSkyOverride;
        g_SavedLight.nSkyState = g_nSkyState;
        g_SavedLight.nZoneKind = g_nMapZoneKind;
    }
    g_SavedLight.dwLastFlash = uNow;
}

// Waits until kFlashRestoreMs have passed since the last flash, then gives the values back. If the
// saved scene is no longer the current one, the snapshot is dropped without writing anything. The
// unsigned subtraction stays right when the clock wraps.
void RestoreSceneLightAfterFlash(uint32_t uNow) {
    if (!g_SavedLight.bSaved) {
        return;
    }
    KXFieldScene* pField = CurrentField();
    const bool bSameScene = pField != nullptr && pField == g_SavedLight.pScene;
    if (bSameScene && uNow - g_SavedLight.dwLastFlash < kFlashRestoreMs) {
        return;
    }
    if (bSameScene) {
        // Each value is put back only while it still holds the flash's own value, so a change made
        // by something else in the meantime survives. The zone kind also requires the same current
        // ground, as another ground may have a zone of its own.
        if (pField->m_nSkyOverride == kFlashSkyOverride) {
            pField->m_nSkyOverride = g_SavedLight.nSkyOverride;
        }
        if (g_nSkyState == kFlashSkyState) {
            g_nSkyState = g_SavedLight.nSkyState;
        }
        if (g_nMapZoneKind == kFlashZoneKind && pField->m_pCurrentGround == g_SavedLight.pGround) {
            g_nMapZoneKind = g_SavedLight.nZoneKind;
        }
    }
    // Clearing the snapshot lets the next flash save fresh values.
    g_SavedLight = SavedSceneLight{};
}

bool HasSavedSceneLight() {
    return g_SavedLight.bSaved;
}

// Drops the snapshot without restoring anything, unlike RestoreSceneLightAfterFlash.
void ForgetSavedSceneLight() {
    g_SavedLight = SavedSceneLight{};
}

// The frame update's light step; the wing's motion and steady sparks follow it for a winged character.
void KXHuman::UpdateModelLighting() {
    if (IsRemoved() || m_pModel == nullptr) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    KXFieldScene* pField = CurrentField();
    // The own character alone drives the restore, and does so before its lighting is computed, so
    // the lighting already sees the restored scene.
    if (pField != nullptr && pField->m_pMyHuman == this) {
        RestoreSceneLightAfterFlash(uNow);
    }
    plat::D3DMATERIAL9& rMat = m_pModel->m_Material;
    bool bCopy = true;
    if (pField == nullptr) {
        const plat::D3DCOLORVALUE l0 = LightColour(0);
        // Selected wins over hovered. A neutral character gets a dimmed light with a floor: a
        // channel of 1.0 gives 0.5, a channel of 0 gives 0.2.
        if (m_bSelected != 0) {
            SetRgb(rMat.Diffuse, 1.0f, 1.0f, 1.0f, rMat.Diffuse.a);
            SetRgb(rMat.Specular, 1.0f, 1.0f, 1.0f, rMat.Specular.a);
            SetRgb(rMat.Emissive, 1.0f, 1.0f, 1.0f, rMat.Emissive.a);
        } else if (m_bHovered != 0) {
            SetRgb(rMat.Diffuse, 1.0f, 1.0f, 1.0f, rMat.Diffuse.a);
            SetRgb(rMat.Specular, 1.0f, 1.0f, 1.0f, rMat.Specular.a);
            SetRgb(rMat.Emissive, 0.3f, 0.5f, 0.0f, rMat.Emissive.a);
        } else {
            const float r = l0.r * 0.3f + 0.2f;
            const float g = l0.g * 0.3f + 0.2f;
            const float b = l0.b * 0.3f + 0.2f;
            SetRgb(rMat.Diffuse, r, g, b, 0.0f);
            SetRgb(rMat.Emissive, r, g, b, 0.0f);
            SetRgb(rMat.Specular, 1.0f, 1.0f, 1.0f, rMat.Specular.a);
        }
    } else {
        bCopy = LightInField(*pField, uNow);
    }
    // The cloak follows only for a character with a team, the mount only while it is ridden.
    if (bCopy) {
        if (m_cTeam > 0 && m_pCloakModel != nullptr) {
            m_pCloakModel->m_Material = rMat;
        }
        if (m_pWingModel != nullptr) {
            m_pWingModel->m_Material = rMat;
        }
        if (m_bMounted != 0 && m_pMountModel != nullptr) {
            m_pMountModel->m_Material = rMat;
        }
    }
    // The wing motion setting stops the flapping, and with it the bursts that UpdateWingMotion
    // fires; the steady sparks do not depend on it.
    if (m_pWingModel != nullptr) {
        if (GetSettings().m_nWingMotion == 0) {
            UpdateWingMotion();
        }
        EmitWingSparks(uNow);
    }
}

// Builds the base colour from the ground or a nearby placed light, then lets the target highlight,
// the giant body or a status override parts of it. Returns whether the caller should copy the
// material to the attached models. The caller must have checked m_pModel.
bool KXHuman::LightInField(KXFieldScene& rField, uint32_t uNow) {
    plat::D3DMATERIAL9& rMat = m_pModel->m_Material;
    const plat::D3DCOLORVALUE l0 = LightColour(0);
    const plat::D3DCOLORVALUE l1 = LightColour(1);
    const plat::D3DXCOLOR ground = rField.GetGroundColor(m_fX, m_fZ);
    float c[3] = {ground.r, ground.g, ground.b};
    const KXSky* pSky = rField.GetSky();
    const int32_t nSky = pSky != nullptr ? pSky->m_nSkyType : 0;
    bool bLit = false;
    // For these three sky types placed lights are ignored, and the ground blend below is used.
    if (nSky != 0 && nSky != 2 && nSky != 12) {
        // Each tile's first near light; a light of the second tile wins over one of the first.
        for (int nSlot = 0; nSlot < 2; ++nSlot) {
            const KXObjectContainer* pContainer = rField.m_apObjectSlots[nSlot];
            if (pContainer == nullptr) {
                continue;
            }
            // The count is also held against the array's size, so an oversized count cannot read
            // past it.
            for (int i = 0; i < pContainer->m_nLightCount && i < kContainerMaxLights; ++i) {
                const KXLight* pLight = pContainer->m_apLights[i];
                if (pLight == nullptr || pLight->m_bEnabled != 1) {
                    continue;
                }
                const float dx = pLight->m_Light.Position.x - m_fX;
                const float dz = pLight->m_Light.Position.z - m_fZ;
                const float d = std::sqrt(dx * dx + dz * dz);
                // Distance is measured on the ground plane, so height plays no part, and the reach
                // is 5 units.
                if (d > 5.0f) {
                    continue;
                }
                // The light fades linearly: at distance 2 its diffuse counts (5 - 2) / 3 = 1.0
                // times, at 5 not at all, leaving 0.2 of the scene light. Very close it exceeds 1,
                // up to 5 / 3.
                c[0] = (5.0f - d) * pLight->m_Light.Diffuse.r / 3.0f + l0.r * 0.2f;
                c[1] = (5.0f - d) * pLight->m_Light.Diffuse.g / 3.0f + l0.g * 0.2f;
                c[2] = (5.0f - d) * pLight->m_Light.Diffuse.b / 3.0f + l0.b * 0.2f;
                bLit = true;
                break;
            }
        }
    }
    // With no placed light in reach, ground and scene light count half each: 0.6 and 1.0 give 0.8.
    if (!bLit) {
        c[0] = c[0] * 0.5f + l0.r * 0.5f;
        c[1] = c[1] * 0.5f + l0.g * 0.5f;
        c[2] = c[2] * 0.5f + l0.b * 0.5f;
    }
    SetRgb(rMat.Diffuse, c[0], c[1], c[2], 1.0f);
    SetRgb(rMat.Specular, 1.0f, 1.0f, 1.0f, 1.0f);
    rMat.Emissive.a = 1.0f;

    KXHuman* pFollowed = rField.m_pMyHuman;
    // The attack target gets its outline colour and leaves here, so it raises no dust and shows no
    // status colour. The own character is excluded.
    if (rField.m_pAttackTarget == this && pFollowed != this) {
        m_dwOutlineColor = ChooseTargetHighlight(*this, pFollowed);
        return true;
    }

    // The gap between dust puffs shrinks with speed: 600 / 3 = 200 ms at speed 3. The speed test
    // has to come before the division.
    if (g_bStatusEffectsOff == 0 && m_bAffect2 != 0 && m_nMotion == 3 && m_fMoveSpeed > 0.0f &&
        uNow - m_dwDustTime > uint32_t(600.0f / m_fMoveSpeed)) {
        auto* pDust = new KXEffectBillBoard2(43, 1000, 0.5f, 0.5f, 0.5f, 0.0005f, 0);
        pDust->m_vPosition = Vector3{m_fX, m_fHeight + 0.2f, m_fZ};
        AddToGroup(pDust);
        m_dwDustTime = uNow;
    }
    // Returning false keeps the caller from spreading this glow to the cloak, wing and mount.
    if (IsGiantBody()) {
        SetRgb(rMat.Emissive, l1.r * 0.4f + 0.3f, l1.g * 0.4f + 0.3f, l1.b * 0.4f + 0.3f, rMat.Emissive.a);
        return false;
    }
    bool bStatus = true;
    // Statuses are exclusive in this order: with several active, the first match sets the colours
    // and the rest are ignored.
    if (m_bAffect32 != 0) {
        const float r = 0.4f * c[0] + 0.2f;
        const float g = 0.4f * c[1];
        const float b = 0.4f * c[2];
        SetRgb(rMat.Diffuse, r, g, b, 1.0f);
        SetRgb(rMat.Specular, r, g, b, 1.0f);
        SetRgb(rMat.Emissive, r, g, b, 1.0f);
    } else if (m_bAffect1 != 0) {
        SetRgb(rMat.Diffuse, 0.0f, 0.4f, 0.9f, 1.0f);
        SetRgb(rMat.Specular, 0.0f, 0.4f, 0.9f, 1.0f);
        SetRgb(rMat.Emissive, 0.0f, 0.4f, 0.9f, 1.0f);
    } else if (m_bAffect20 != 0) {
        SetRgb(rMat.Emissive, 0.0f, 0.3f, 0.0f, 1.0f);
        SetRgb(rMat.Specular, 0.0f, 0.3f, 0.0f, 1.0f);
        SetRgb(rMat.Diffuse, 0.0f, 0.8f, 0.0f, 1.0f);
    } else if (m_bAffect3 != 0) {
        // A pulse of one second. The id shifts the phase by 300 ms per step so that neighbouring
        // ids do not blink together: at time 0, id 0 is at phase 0 and id 1 at 0.3. The sine is
        // mapped to 0..1 and halved, so red and green swing between 0 and 0.5.
        const float p = float((uNow + uint32_t(m_nValue) * 300u) % 1000u) / 1000.0f;
        const float s = std::sin(2.0f * kPi * p) * 0.5f + 0.5f;
        SetRgb(rMat.Diffuse, s / 2.0f, s / 2.0f, 0.0f, 1.0f);
        SetRgb(rMat.Specular, s / 2.0f, s / 2.0f, 0.0f, 1.0f);
        SetRgb(rMat.Emissive, s / 2.0f, s / 2.0f, 0.0f, 1.0f);
    } else {
        bStatus = false;
        if (m_nModelClass == 32 && m_asPart[0] == 2) {
            SetRgb(rMat.Emissive, 0.65f, 0.0f, 0.0f, rMat.Emissive.a);
        } else {
            const float e = c[0] * 0.4f;
            SetRgb(rMat.Emissive, l1.r * 0.3f + e, l1.g * 0.3f + e, l1.b * 0.3f + e, rMat.Emissive.a);
        }
    }
    if (bStatus && m_bMounted != 0 && m_pMountModel != nullptr) {
        m_pMountModel->m_Material = rMat;
    }
    return true;
}

// Plans a burst 220 ms ahead and leaves the firing to UpdateWingMotion. It does nothing when the
// setting disables wing motion, because that method would not run. Requests within 300 ms of the
// last accepted one are dropped.
void KXHuman::ScheduleWingSparks() {
    if (m_pWingModel == nullptr || GetSettings().m_nWingMotion != 0) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (uNow - m_dwWingBurstTime >= 300u) {
        m_dwWingBurstTime = uNow;
        m_dwWingBurstDue = uNow + 220u;
        // 0 means that no burst is due, so a sum that wraps to exactly 0 is moved to 1.
        if (m_dwWingBurstDue == 0) {
            m_dwWingBurstDue = 1;
        }
    }
}

void KXHuman::UpdateWingMotion() {
    if (m_pWingModel == nullptr) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    uint32_t uDt = uNow - m_dwWingFrameTime;
    // After a gap of more than half a second, such as a long pause, the step counts as 0 so that
    // the wing does not jump.
    if (uDt > 500u) {
        uDt = 0;
    }
    m_dwWingFrameTime = uNow;
    const float fDt = float(uDt);

    float fTarget = 0.0f;
    if (m_nMotion >= 3 && m_nMotion <= 9) {
        fTarget = 1.0f;
    } else if (m_nMotion == 23) {
        fTarget = 1.0f;
    } else if (m_nMotion == 2) {
        fTarget = 0.3f;
    }
    // The level moves toward its target exponentially, fast when rising and slowly when falling,
    // at a pace independent of the frame rate. A 16 ms frame covers about 12% of the distance
    // upward but about 2% downward.
    const float fTau = fTarget > m_fWingFlapLevel ? 120.0f : 800.0f;
    m_fWingFlapLevel += (fTarget - m_fWingFlapLevel) * (1.0f - std::exp(-fDt / fTau));

    bool bChanged = false;
    // The two thresholds lie apart so that the wing does not flicker between its motions. Motion 2
    // aims at 0.3, between them: a resting wing stays at rest and a flapping one keeps flapping.
    if (m_pWingModel->m_nMotion == 0 && m_fWingFlapLevel > 0.6f) {
        bChanged = m_pWingModel->SetMotion(1) != 0;
    } else if (m_pWingModel->m_nMotion == 1 && m_fWingFlapLevel < 0.1f) {
        bChanged = m_pWingModel->SetMotion(0) != 0;
    }
    if (bChanged) {
        m_fWingClock = 0.0f;
    }
    // The wing's own clock runs from 1 to 2.5 times real time: at full level a 16 ms frame adds 40
    // ms. It restarts at one hour so that the float stays fine enough for small steps.
    m_fWingClock += fDt * (1.5f * m_fWingFlapLevel + 1.0f);
    if (m_fWingClock > 3600000.0f) {
        m_fWingClock = 0.0f;
    }
    // Chosen so that uNow + offset - m_nMotionStart equals the wing clock: clock 500, start 1000
    // and time 9000 give -7500. The sum is done unsigned because it may wrap.
    m_pWingModel->m_nTimeOffset =
        int32_t(uint32_t(int64_t(m_fWingClock)) + uint32_t(m_pWingModel->m_nMotionStart) - uNow);

    // The signed difference tells whether the due time has passed even across a clock wrap.
    if (m_dwWingBurstDue == 0 || int32_t(uNow - m_dwWingBurstDue) < 0) {
        return;
    }
    // Cleared before the visibility test, so a burst that falls due while the character is hidden
    // is lost, not postponed.
    m_dwWingBurstDue = 0;
    if (m_pModel == nullptr || WingSparksHidden(*this) || g_pCurrentScene == nullptr) {
        return;
    }
    const uint32_t dwColour = WingSparkColour(m_cWingSparkColour);
    const Vector3 vWing = m_pWingModel->m_vPosition;
    {
        const float fSize = 0.9f * m_fScale;
        auto* pFlash = new KXEffectBillBoard(0, 260, fSize, fSize, fSize, 0.002f, 1, 80);
        pFlash->m_vPosition = Vector3{vWing.x, vWing.y + 0.2f * m_fScale, vWing.z};
        pFlash->m_vBase = pFlash->m_vPosition;
        pFlash->m_nBlendMode = 1;
        pFlash->SetColor(dwColour);
        AddToGroup(pFlash);
    }
    // Ten sparks around the wing, scattered by up to 1.2 units sideways and from 0.3 below to 0.9
    // above at scale 1, with lifetimes of 500 to 899 ms. The offsets grow with the character's
    // scale; the spark size does not.
    for (int i = 0; i < 10; ++i) {
        const int32_t nLife = 500 + CoreRand() % 400;
        const float ox = float(CoreRand() % 41 - 20);
        const float oy = float(CoreRand() % 21 - 5);
        const float oz = float(CoreRand() % 41 - 20);
        const float k = 0.06f * m_fScale;
        AddWingSpark(Vector3{vWing.x + ox * k, vWing.y + oy * k, vWing.z + oz * k}, nLife, 0.15f, 0.0008f, 0.04f,
                     dwColour);
    }
}

// The rate must be 1..9; testing for 0 first also protects the division below. Rate 1 emits a pair
// of sparks every 450 ms, rate 9 every 50 ms, and rate 4 every 112 ms because the division drops
// the fraction.
void KXHuman::EmitWingSparks(uint32_t uNow) {
    if (m_pWingModel == nullptr || m_pModel == nullptr || WingSparksHidden(*this) || m_cWingSparkRate == 0 ||
        m_cWingSparkRate > 9) {
        return;
    }
    if (uNow - m_dwWingSparkTime < uint32_t(450 / m_cWingSparkRate)) {
        return;
    }
    m_dwWingSparkTime = uNow;
    const uint32_t dwColour = WingSparkColour(m_cWingSparkColour);
    const Vector3 vWing = m_pWingModel->m_vPosition;
    for (int i = 0; i < 2; ++i) {
        const int32_t nLife = 1200 + CoreRand() % 600;
        const float ox = float(CoreRand() % 21 - 10);
        const float oy = float(CoreRand() % 11 - 2);
        const float oz = float(CoreRand() % 21 - 10);
        const float k = 0.07f * m_fScale;
        AddWingSpark(Vector3{vWing.x + ox * k, vWing.y + oy * k, vWing.z + oz * k}, nLife, 0.08f, 0.0006f, 0.02f,
                     dwColour);
    }
}

// The guardian's death show: glows on the sealed object, lightning, dust and judgement at the guardian.
void KXHuman::PlayGiantDeath() {
    KXFieldScene* pField = CurrentField();
    // The sealed objects are the beacon and its two glows that the object list keeps in the scene; the
    // show centres on the first glow and gives it one strong pulse.
    KXEffectBillBoard* pSealed = pField != nullptr ? pField->m_pBeaconBillboardA.Get() : nullptr;
    // Without the beacon's glow the whole show is skipped, including the quake and the running
    // flag at the end. Past this point pField is known to be non-null.
    if (pSealed == nullptr) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    const float ox = pSealed->m_vPosition.x;
    const float oz = pSealed->m_vPosition.z;
    // The glows use this fixed height; just x and z come from the sealed object.
    const float oy = -4.73f;
    pSealed->m_nPulse = 2;

    // Two glows sit on opposite sides of the centre and the third 0.8 above it.
    const Vector3 avGlow[3] = {{ox - 0.8f, oy, oz - 0.3f}, {ox + 0.8f, oy, oz + 0.3f}, {ox, oy + 0.8f, oz}};
    for (const Vector3& v : avGlow) {
        auto* p = new KXEffectBillBoard(423, 3800, 4.0f, 4.0f, 2.7f, 0.0f, 1, 80);
        p->SetColor(0x88FFFFFF);
        p->m_nColorMode = 3;
        p->m_vPosition = v;
        p->m_vBase = v;
        AddToGroup(p);
    }
    const float x = m_fX;
    const float z = m_fZ;
    const float h = m_fHeight;
    AddToGroup(new KXSkillThunderBolt(x, h + 1.5f, z, 5));
    AddToGroup(new KXEffectDust(x, h + 1.5f, z, 50.0f, 0));
    AddToGroup(new KXEffectDust(x - 0.3f, h + 1.5f, z - 0.3f, 50.0f, 0));
    AddToGroup(new KXEffectDust(x + 0.3f, h + 1.5f, z + 0.3f, 50.0f, 0));
    AddToGroup(new KXSkillJudgement(Vector3{x, h - 0.5f, z}, 5, 0.1f));

    KXHuman* pOwn = pField->m_pMyHuman;
    // The quake runs only if the own character stands on tile (18, 30). It is centred on that
    // character, not on the guardian, and its start is set 100 ms in the past.
    if (pOwn != nullptr && pField->m_pCurrentGround != nullptr && pOwn->IsOnTile(pOwn->m_fX, pOwn->m_fZ, 18, 30)) {
        pField->m_pCurrentGround->m_nQuakeStart = uNow - 100u;
        pField->m_pCurrentGround->m_vQuakeCentre = Vector2{pOwn->m_fX, pOwn->m_fZ};
    }
    pField->m_dwGuardianShowTime = uNow;
    pField->m_bGuardianShowRunning = 1;
}
