// KXHuman::Draw: whether the character shows, the blend states its status asks for (left set for the next
// drawer), the body or the mount with its rider, the companion beside it, the back piece, the wing with its
// sway and adjust, and the two statue meshes drawn as static meshes.
#include <cmath>
#include <numbers>

#include "characters/kx_human.h"
#include "characters/kx_human_draw.h"
#include "characters/kx_human_tables.h"
#include "characters/kx_human_wing.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "fieldinput/display_switches.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "world/kx_creatures.h"

using namespace plat;

namespace {

// Draw passes a character through a chain of early exits (removed or dead, hidden from the viewer,
// statue) and then draws its parts in a fixed order. Render states and the body material are
// written first, because the draws that follow depend on them. The body comes next, alone or on
// its mount. The back piece and wing take their place from the body's m_matAttach, and the
// companion starts from the body's position, so all three follow the body's Render. The helpers
// share no state of their own: everything passes through KXHuman, its models and the render
// device.
constexpr float kPi = std::numbers::pi_v<float>;
// Three minutes, 180 * 1000, the same span SetWeaponMeshes passes for weapon meshes.
constexpr uint32_t kStatueKeepMs = 180000;
constexpr float kCompanionJumpSq = 900.0f; // 30 units

// Without a render device this does nothing, so Draw can run through its whole sequence either
// way.
void SetState(int32_t nState, int32_t nValue) {
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->SetRenderState(nState, nValue);
    }
}
void SetStage(int32_t nStage, int32_t nState, int32_t nValue) {
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->SetTextureStageState(nStage, nState, nValue);
    }
}

// The in-view flags of the attached effects; a hidden character also switches off its aura glows.
void SetAttachedInView(KXHuman& h, int32_t bInView) {
    for (KXEffectMeshRotate* p : h.m_apAuraC) {
        if (p != nullptr) {
            p->m_bInView = bInView;
        }
    }
    for (KXEffectBillBoard* p : h.m_apAuraA) {
        if (p != nullptr) {
            p->m_bInView = bInView;
        }
    }
    for (TreeNode* p : h.m_apAffect37Ring) {
        // The ring slots hold plain TreeNode pointers; the cast gives null for an empty slot or
        // another node type, and both are skipped.
        if (auto* pRing = dynamic_cast<KXEffectMeshRotate*>(p)) {
            pRing->m_bInView = bInView;
            // Glows are only switched off here. Coming back into view sets m_bInView again but
            // leaves m_bEnabled as it is.
            if (bInView == 0) {
                if (auto* pGlow = pRing->GetGlow()) {
                    pGlow->m_bEnabled = 0;
                }
            }
        }
    }
    for (KXButterFly* p : h.m_apAuraObject) {
        if (p != nullptr) {
            p->m_bInView = bInView;
        }
    }
}

bool IsHiddenFromViewer(KXHuman& h) {
    // UpdateVisibility stands first so that it runs on every call, even when m_bHidden alone would
    // decide the answer.
    if (h.UpdateVisibility() == 0 || h.m_bHidden != 0) {
        return true;
    }
    if (h.m_bInvisible == 0) {
        return false;
    }
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    // An invisible character is still drawn for the player who owns it, and for a player whose own
    // character has m_abAffect8Flags[1] set. With no own character in the scene it stays hidden.
    return pOwn != &h && (pOwn == nullptr || pOwn->m_abAffect8Flags[1] == 0);
}

// The two statue meshes, drawn as static meshes at their cells' facing; false when the character is not one.
bool DrawStatue(KXHuman& h) {
    const int32_t nMesh = h.m_asPart[14];
    KXMesh* pMesh = GetManagedMesh(nMesh, 0, kStatueKeepMs);
    // A mesh that could not be fetched also gives false, so Draw then goes on with the ordinary
    // body path.
    if (pMesh == nullptr || (nMesh != kStatueMeshLarge && nMesh != kStatueMeshSmall)) {
        return false;
    }
    // The scale is stored in the managed mesh and not passed to the draw call, so it is written
    // before each draw.
    const float fScale = nMesh == kStatueMeshLarge ? 3.0f : 1.0f;
    pMesh->m_fScaleXZ = fScale;
    pMesh->m_fScaleY = fScale;
    // Positions are truncated to whole cells for the lookup: (1224.7, 1975.2) becomes cell (1224,
    // 1975), which faces -5 degrees, about -0.087 radians.
    const float fYaw = StatueYawDegrees(int32_t(h.m_fX), int32_t(h.m_fZ)) * (kPi / 180.0f);
    const SProgressBar* pBar = h.m_pTargetBar.Get();
    if (pBar != nullptr && pBar->IsVisible() != 0) {
        pMesh->RenderBright(h.m_fX, h.m_fHeight, h.m_fZ, fYaw, 0.0f, 0.0f, 0.0f, 0);
    } else {
        pMesh->RenderAt(h.m_fX, h.m_fHeight, h.m_fZ, fYaw, 0.0f, 0.0f, 0, 0);
    }
    // Draw returns straight after a statue and never reaches PlaceOverheadLabels, so the labels
    // are placed here.
    h.PlaceStaticMeshLabels();
    return true;
}

void DrawCompanion(KXHuman& h, SkinnedModel& rBody) {
    SkinnedModel* pCompanion = h.m_pCompanionModel;
    if (pCompanion == nullptr || h.m_bHasCompanion == 0) {
        return;
    }
    // Distance kept from the body, growing with both sizes: with both factors at 1 it is 1.5, and
    // the 0.3 added below puts the companion 1.8 units away.
    const float d = 1.1f * h.m_fScale * h.m_fCompanionScale + 0.4f;
    const float t = h.m_fYaw + kPi / 2.0f;
    const float dx = h.m_vCompanionPos.x - rBody.m_vPosition.x;
    const float dz = h.m_vCompanionPos.z - rBody.m_vPosition.z;
    // The companion is put beside the body only on first showing or when more than 30 units away
    // on the ground plane; height does not count. Otherwise its stored position is used unchanged.
    // At yaw 0, t is a quarter turn, so it lands at the body's x and 1.8 lower in z for the sizes
    // above.
    if (h.m_bCompanionShown == 0 || dx * dx + dz * dz > kCompanionJumpSq) {
        h.m_vCompanionPos = Vector3{rBody.m_vPosition.x + std::cos(t) * (d + 0.3f), rBody.m_vPosition.y,
                                    rBody.m_vPosition.z - std::sin(t) * (d + 0.3f)};
        h.m_fCompanionYaw = h.m_fYaw;
        h.m_bCompanionShown = 1;
    }
    const int32_t k = h.m_nCompanionModelType;
    D3DXMATRIX S, R1, Rx, Ry, T;
    D3DXMatrixScaling(&S, pCompanion->m_vScale.x, pCompanion->m_vScale.y, pCompanion->m_vScale.z);
    // These four model types get a quarter turn about y first. For the others R1 and Rx turn about
    // the same axis and add up to a half turn about x.
    if (k == 25 || k == 28 || k == 29 || k == 39) {
        D3DXMatrixRotationY(&R1, kPi / 2.0f);
    } else {
        D3DXMatrixRotationX(&R1, -kPi / 2.0f);
    }
    D3DXMatrixRotationX(&Rx, -kPi / 2.0f);
    D3DXMatrixRotationY(&Ry, 2.0f * kPi - h.m_fCompanionYaw);
    D3DXMatrixTranslation(&T, h.m_vCompanionPos.x, h.m_vCompanionPos.y, h.m_vCompanionPos.z);
    D3DXMatrixIdentity(&pCompanion->m_matFixed);
    pCompanion->m_nOrientationMode = 1;
    // Row-vector order: scale first, then the two model turns, then the heading, and the
    // translation last so that nothing turns or scales the position.
    pCompanion->m_matBase = S * R1 * Rx * Ry * T;
    pCompanion->Render(0.0f, 1.0f, 0.0f);
}

// The mount is rendered before its m_matAttach is copied as the rider's base; with the order
// swapped the rider would use the matrix as it stood before this draw.
void DrawRiding(KXHuman& h, SkinnedModel& rBody, SkinnedModel& rMount) {
    rMount.Render(0.0f, 1.0f, 0.0f);
    rBody.m_matBase = rMount.m_matAttach;
    const float f = h.m_fMountScale;
    const ModelPlacement p =
        ComputeRiderPlacement(h.m_nMountModelType, f, h.m_asMountPart[0], h.m_asMountPart[2], h.m_nModelClass, h.m_fScale);
    rBody.Render(p.a, p.s, p.c);
    // Dividing by f takes out the mount factor that the placement rule multiplied in: the default
    // rule gives (0.2, -0.37, 0) at any factor. The body's base matrix then carries the point into
    // the world.
    const D3DXVECTOR3 vLocal{p.c / f, p.a / f, 0.0f};
    D3DXVECTOR4 vWorld;
    D3DXVec3Transform(&vWorld, &vLocal, &rBody.m_matBase);
    h.m_vecModelPoint = Vector3{vWorld.x, vWorld.y - 0.4f * h.m_fScale, vWorld.z};
}

void DrawWing(KXHuman& h, SkinnedModel& rBody, const SkinnedModel* pMount) {
    SkinnedModel& rWing = *h.m_pWingModel;
    // While riding, the mount's angles steer the wing, since the rider's placement comes from the
    // mount's matrix and not from its own angles.
    const Vector3& v = pMount != nullptr ? pMount->m_vAngles : rBody.m_vAngles;
    D3DXMATRIX R, S;
    D3DXMatrixRotationYawPitchRoll(&R, v.y - kPi / 2.0f, v.x - kPi / 2.0f, v.z);
    // The negative z factor mirrors the wing along that axis, on top of the body's own scale.
    D3DXMatrixScaling(&S, rBody.m_vScale.x, rBody.m_vScale.y, -rBody.m_vScale.z);
    rWing.m_matBase = R * S;
    // The setting stores 1 when the player switched the wing motion off.
    if (GetSettings().m_nWingMotion == 0) {
        h.ApplyWingSway(&rWing.m_matBase);
    }
    // The translation row is written after the sway, so the wing stays pinned to the body's attach
    // point whatever the sway did to that row.
    rWing.m_matBase._41 = rBody.m_matAttach._41;
    rWing.m_matBase._42 = rBody.m_matAttach._42;
    rWing.m_matBase._43 = rBody.m_matAttach._43;
    const int32_t nType = rWing.m_nModelType;
    // The range check keeps a model type outside the skeleton table from indexing it.
    const char* szSkeleton = nType >= 0 && nType < kSkeletonDefCount ? g_aSkeletonDefs[nType].m_szName : "";
    LoadWingAdjust(szSkeleton, rWing.m_aParts[0].m_wMesh, &rWing.m_matFixed);
    rWing.Render(0.0f, 1.0f, 0.0f);
}

} // namespace

// Returns 0 only when there is nothing to draw from: removed, dead or without a model. A hidden
// character still returns 1.
int KXHuman::Draw() {
    if (IsRemoved() || IsDead() || m_pModel == nullptr) {
        return 0;
    }
    if (IsHiddenFromViewer(*this)) {
        SetAttachedInView(*this, 0);
        HideLabels();
        return 1;
    }
    if (m_nModelClass == 45) {
        return 1;
    }
    if (DrawStatue(*this)) {
        return 1;
    }
    SetAttachedInView(*this, 1);
    SkinnedModel& rBody = *m_pModel;
    // A missing device counts as 32-bit; the choice has no effect then, because SetState does
    // nothing.
    const bool bDepth32 = g_pRenderDevice == nullptr || g_pRenderDevice->m_uColorDepth == 32;
    SetState(D3DRS_ALPHAREF, bDepth32 ? 170 : 255);

    const bool bStealth = m_bInvisible != 0; // step 2 let it through: the viewer sees hidden characters
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    bool bDoll = false;
    if (bStealth && pOwn != this) {
        SetState(D3DRS_ALPHABLENDENABLE, 1);
        SetState(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR);
        rBody.m_bGlowBlend = 0;
    } else if (g_bStatusEffectsOff == 1 && m_bAffect31 != 0) {
        rBody.m_Material.Diffuse = D3DCOLORVALUE{1.0f, 0.69f, 0.0f, 1.0f};
        rBody.m_Material.Specular.r = rBody.m_Material.Specular.g = rBody.m_Material.Specular.b = 1.0f;
        rBody.m_Material.Emissive.r = 1.0f;
        rBody.m_Material.Emissive.g = 0.69f;
        rBody.m_Material.Emissive.b = 0.0f;
    } else {
        SetState(D3DRS_ALPHABLENDENABLE, 0);
        SetStage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        rBody.m_bGlowBlend = 1;
        if (m_nModelType >= 237 && m_nModelType <= 246 && IsDollAuraItem(m_sFaceCode)) {
            SetState(D3DRS_SRCBLEND, D3DBLEND_ONE);
            SetState(D3DRS_ALPHABLENDENABLE, 1);
            bDoll = true;
        }
    }

    if (m_nModelClass == 32 && m_asPart[1] == 2) {
        SetState(D3DRS_ALPHABLENDENABLE, 1);
        SetState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    } else if (m_nModelClass == 59 || bStealth) {
        SetState(D3DRS_ALPHABLENDENABLE, 1);
        SetState(D3DRS_ALPHATESTENABLE, 0);
        SetStage(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        SetStage(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    } else {
        SetState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    }

    // Placed after the affect 31 tint so that the hit flash replaces its emissive colour.
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField && m_bHitFlash == 1) {
        rBody.m_Material.Emissive.r = 0.69f;
        rBody.m_Material.Emissive.g = 0.69f;
        rBody.m_Material.Emissive.b = 0.89f;
    }

    // A mounted character whose mount model is absent is drawn as if on foot.
    SkinnedModel* pMount = m_bMounted != 0 ? m_pMountModel : nullptr;
    if (pMount == nullptr) {
        rBody.Render(0.0f, 1.0f, 0.0f);
        // The doll blend is meant for the body alone, so blending goes off before the companion is
        // drawn.
        if (bDoll) {
            SetState(D3DRS_ALPHABLENDENABLE, 0);
        }
        m_vecModelPoint = rBody.m_vPosition;
        DrawCompanion(*this, rBody);
    } else {
        DrawRiding(*this, rBody, *pMount);
    }

    // Puts the blend states back before the back piece and the wing, which would otherwise inherit
    // those of the body.
    if (m_bAffect31 != 0) {
        SetState(D3DRS_ALPHABLENDENABLE, 0);
        SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        SetStage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }

    if (m_cTeam > 0 && m_pCloakModel != nullptr) {
        m_pCloakModel->m_matBase = rBody.m_matAttach;
        const ModelPlacement p = ComputeBackPiecePlacement(m_sFaceCode, m_nModelType, m_nModelClass, m_asPart[4], m_sCloakItem);
        m_pCloakModel->Render(p.a, p.s, p.c);
    }

    if (m_pWingModel != nullptr) {
        DrawWing(*this, rBody, pMount);
    }

    UpdateAmbientEffects();

    if (m_bInView == 1) {
        PlaceOverheadLabels();
    }
    return 1;
}
