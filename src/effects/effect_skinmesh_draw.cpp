// KXEffectSkinMesh: drawing the copy in its four looks (normal, additive glow, additive tinted glow,
// blended with the destination) with the rider placed on its mount; and the ghost recipe of the
// character copies.
#include <algorithm>
#include <new>

#include "characters/kx_human.h"
#include "core/reduced_effects.h"
#include "effects/effect_skinmesh.h"
#include "effects/skill_effect.h"
#include "models/skinned_model.h"
#include "render/render_device.h"

using namespace plat;

namespace {

// Renders one skinned copy and builds ready-made ghosts of a character. Draw fills a material from
// the copy's current colour, sets the blend states for its mode, gives the material to both models
// and renders the mount before the rider. MakeCharacterGhost fills in kinds and parts, has the
// models built from them, then places them and picks their motions; SpawnCharacterGhost adds
// timing and hands the ghost to the effect group. The two state helpers do nothing while there is
// no render device.
void SetState(D3DRENDERSTATETYPE eState, uint32_t uValue) {
    if (RenderDevice* p = g_pRenderDevice) {
        p->SetRenderState(eState, int32_t(uValue));
    }
}

void SetStageZeroAlphaOp(uint32_t uOp) {
    if (RenderDevice* p = g_pRenderDevice) {
        p->SetTextureStageState(0, D3DTSS_ALPHAOP, int32_t(uOp));
    }
}

} // namespace

int KXEffectSkinMesh::Draw() {
    // With reduced effects on, only kinds 3 to 6 are still drawn; kind 2 or 7 leaves here before
    // any render state is touched.
    if (g_bReducedEffects == 1 && (m_nKind < 3 || m_nKind > 6)) {
        return 1;
    }
    if (m_pModel == nullptr || UpdateVisibility() != 1) {
        return 1;
    }
    // Working on a copy keeps the material fields that are not set below, such as ambient and
    // power, at the model's own values.
    D3DMATERIAL9 mat = m_pModel->m_Material;
    mat.Diffuse = D3DCOLORVALUE{m_vColor.r, m_vColor.g, m_vColor.b, m_vColor.a};
    mat.Specular.r = mat.Specular.g = mat.Specular.b = 1.0f;

    SetState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    SetState(D3DRS_ALPHATESTENABLE, FALSE);
    switch (m_nDrawMode) {
    case 1:
    case 2:
        SetStageZeroAlphaOp(D3DTOP_SELECTARG1);
        SetState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        SetState(D3DRS_ZWRITEENABLE, FALSE);
        if (m_nDrawMode == 1) {
            mat.Emissive.r = mat.Emissive.g = mat.Emissive.b = 0.3f;
        } else {
            // This glow follows the current colour, so a diffuse red of 0.5 gives 0.345 and a fade
            // dims it too; mode 1 keeps a constant grey 0.3.
            mat.Emissive = D3DCOLORVALUE{0.69f * mat.Diffuse.r, 0.69f * mat.Diffuse.g, 0.69f * mat.Diffuse.b,
                                         0.69f * mat.Diffuse.a};
        }
        break;
    case 0:
        SetState(D3DRS_FOGENABLE, TRUE);
        SetStageZeroAlphaOp(D3DTOP_SELECTARG1);
        SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        SetState(D3DRS_ZWRITEENABLE, TRUE);
        mat.Emissive.r = mat.Emissive.g = mat.Emissive.b = 0.0f;
        break;
    default:
        // Any other mode, negative ones included, multiplies the screen colour by itself before
        // adding the copy: a background of 0.5 contributes 0.25.
        SetState(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR);
        SetState(D3DRS_ZWRITEENABLE, FALSE);
        mat.Emissive.r = mat.Emissive.g = mat.Emissive.b = 0.0f;
        break;
    }
    m_pModel->SetMaterial(mat);
    if (m_pRiderModel != nullptr) {
        m_pRiderModel->SetMaterial(mat);
    }
    m_pModel->Render(0.0f, 1.0f, 0.0f);
    if (m_pRiderModel != nullptr) {
        // The attach matrix is read after the mount's Render call, so any change that call makes
        // to it reaches the rider.
        m_pRiderModel->m_matBase = m_pModel->m_matAttach;
        // In the rider's fixed orientation this sits it 0.2 forward and 0.37 down at scale 1 on the mount.
        m_pRiderModel->Render(-0.37f * m_fRiderScale, 1.0f / m_fRiderScale, 0.2f * m_fRiderScale);
    }
    SetState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    SetState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    SetState(D3DRS_ALPHATESTENABLE, TRUE);
    SetState(D3DRS_ZWRITEENABLE, TRUE);
    return 1;
}

KXEffectSkinMesh* MakeCharacterGhost(const KXHuman& rCharacter, float fLift) {
    auto* pGhost = new (std::nothrow) KXEffectSkinMesh(rCharacter.m_nModelType, Vector3{}, Vector3{}, 0, nullptr);
    if (pGhost == nullptr) {
        return nullptr;
    }
    if (rCharacter.m_bMounted != 0) {
        // The constructor received the character's own kind; a rider's ghost needs the mount as
        // its main model, so the character's kind and parts move to the rider fields.
        pGhost->m_nModelType = rCharacter.m_nMountModelType;
        std::copy(std::begin(rCharacter.m_asMountPart), std::end(rCharacter.m_asMountPart), pGhost->m_aParts);
        pGhost->m_nRiderModelKind = rCharacter.m_nModelType;
        std::copy(std::begin(rCharacter.m_asPart), std::end(rCharacter.m_asPart), pGhost->m_aRiderParts);
    } else {
        std::copy(std::begin(rCharacter.m_asPart), std::end(rCharacter.m_asPart), pGhost->m_aParts);
    }
    pGhost->m_vColorFrom.r = pGhost->m_vColorFrom.g = pGhost->m_vColorFrom.b = 0.5f;
    const int32_t nStyle = rCharacter.m_nModelClass == 4 || rCharacter.m_nModelClass == 8 ? 1 : 0;
    // Kinds and parts must be filled in before this call, and the position and motions set after
    // it, when the models exist.
    pGhost->BuildModels(nStyle);
    pGhost->m_nFadeMode = 1;
    pGhost->SetPosition(rCharacter.m_fX, rCharacter.m_fHeight + fLift, rCharacter.m_fZ);
    if (pGhost->m_pModel != nullptr) {
        pGhost->m_pModel->SetMotion(GetActionMotion(pGhost->m_nModelType, 0));
    }
    if (pGhost->m_pRiderModel != nullptr) {
        pGhost->m_pRiderModel->SetMotion(GetActionMotion(rCharacter.m_nModelType, 24));
    }
    pGhost->m_fBaseAngle = rCharacter.m_fYaw;
    pGhost->m_nDrawMode = 1;
    return pGhost;
}

KXEffectSkinMesh* SpawnCharacterGhost(const KXHuman& rCharacter, float fLift, uint32_t dwDuration, int32_t nMotion) {
    KXEffectSkinMesh* pGhost = MakeCharacterGhost(rCharacter, fLift);
    if (pGhost == nullptr) {
        return nullptr;
    }
    pGhost->m_dwDuration = dwDuration;
    pGhost->m_nMotion = nMotion;
    return AddToEffectGroup(pGhost) ? pGhost : nullptr;
}
