// CMesh drawing: a skinned part through the skinning vertex shaders (material, light, fog and bone
// constants, an optional normal map), the weapon a hand anchor holds, the hover outline of the character
// under the pointer, and the weapon trails a hand anchor makes.
#include <cmath>
#include <cstring>
#include <new>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "effects/weapon_effects.h"
#include "field/field_scene.h"
#include "models/mesh_manager.h"
#include "models/model_device.h"
#include "models/normal_map.h"
#include "models/skin_mesh.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "scenes/scene.h"
#include "world/kx_object.h"

using namespace plat;

// Draws a skinned part through the vertex shaders, or the weapon mesh held by a hand anchor.
// Render sets texture and alpha states, uploads the material unless told not to, and sends some
// weapon numbers to DrawGlowWeapon and the rest to DrawSkinned. SetMaterialConstants leaves its
// colours in the two globals here, and the normal map path reads them, so after a skipped upload
// they still hold the values of an earlier mesh. DrawSkinned prepares stream, declaration and
// shader for DrawPalette and then returns the device to fixed-function vertex processing.
// AttachWeaponTrails creates the trail objects that the frame's drawing later updates.
float g_vSkinDiffuse[4] = {};
float g_vSkinAmbient[4] = {};

namespace {

// Both are milliseconds: 10 seconds for a texture and 20 minutes for a weapon mesh.
constexpr uint32_t kPictureKeepMs = 10000;
constexpr uint32_t kWeaponKeepMs = 1200000;

// Null when there is no render device or it has no texture manager, so callers must test the
// result.
TextureManager* Textures() {
    RenderDevice* p = ModelRenderDevice();
    return p != nullptr ? p->m_pTextureManager.get() : nullptr;
}

// Render passes true and DrawSkinned false: a hand of type 47 can reach DrawGlowWeapon, but
// otherwise it is drawn as an ordinary skinned part.
bool IsWeaponHandType(int32_t t, bool bWith47) {
    switch (t) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 45:
    case 46:
        return true;
    case 47:
        return bWith47;
    default:
        return false;
    }
}

// The hand (0 or 1) this anchor sits on, or -1.
int HandOf(const CMesh& rMesh, bool bWith47) {
    const SkinnedModel* pModel = rMesh.m_pOwner;
    if (pModel == nullptr || pModel->m_pOwnerObject == nullptr || !IsWeaponHandType(pModel->m_nModelType, bWith47)) {
        return -1;
    }
    const int32_t t = pModel->m_nModelType;
    // The type list has already kept t inside the table. Types 45 to 47 have 0 in both columns, so
    // a mesh on frame 0 counts as hand 0 and hand 1 never comes up for them.
    if (int32_t(rMesh.m_nParentFrameId) == g_aHandFrameIds[t][0]) {
        return 0;
    }
    if (int32_t(rMesh.m_nParentFrameId) == g_aHandFrameIds[t][1]) {
        return 1;
    }
    return -1;
}

// Hand 0 reads part 6 and hand 1 part 7. The value is taken as signed 16-bit, so 0xFFFF becomes
// -1, and zero and negative numbers all mean no weapon.
int32_t WeaponOf(const SkinnedModel& rModel, int nHand) {
    const int32_t w = int16_t(rModel.m_aParts[6 + nHand].m_wMesh);
    return w <= 0 ? -1 : w;
}

} // namespace

// Falls back to 'A' for a missing manager or an index outside either bound, so callers get the
// default alpha handling without an error.
char ModelPictureLetter(int32_t nTextureIndex) {
    TextureManager* pTextures = Textures();
    if (pTextures == nullptr || nTextureIndex < 0 || nTextureIndex >= 3200 || nTextureIndex >= kModelTextureCount) {
        return 'A';
    }
    return pTextures->m_aModelEntries[nTextureIndex].m_cFormat;
}

// A missing texture is no failure: stage 0 is then set to null and drawing goes on. Only a missing
// owner or render device returns 0 here.
int32_t CMesh::Render(int32_t bSkipMaterial) {
    if (m_pOwner == nullptr) {
        return 0;
    }
    RenderDevice* pRender = ModelRenderDevice();
    TextureManager* pTextures = Textures();
    if (pRender == nullptr) {
        return 0;
    }
    IDirect3DTexture9* pPicture = pTextures != nullptr && m_nTextureIndex >= 0
                                      ? pTextures->GetModelTexture(m_nTextureIndex, kPictureKeepMs)
                                      : nullptr;
    const char cLetter = (m_nTextureIndex >= 0 && m_nTextureIndex < 3200) ? ModelPictureLetter(m_nTextureIndex) : 'A';
    pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // The alpha test is switched on for each mesh first, so the exception for 'C' does not carry
    // over to the next one.
    if (cLetter == 'C') {
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }
    pRender->SetTexture(0, pPicture);
    const int32_t t = m_pOwner->m_nModelType;
    if (cLetter == 'C' && t >= 237 && t <= 246) {
        // The source is added in full and the target is weakened by the source alpha: source 0.5
        // with alpha 0.5 over 0.4 gives 0.5 + 0.4 x 0.5 = 0.7.
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    }
    // The highlight passes of the frame drawing skip this, so the shader constants stay as they
    // were last uploaded.
    if (bSkipMaterial == 0) {
        SetMaterialConstants();
    }
    const int nHand = HandOf(*this, true);
    if (nHand >= 0) {
        const int32_t w = WeaponOf(*m_pOwner, nHand);
        // Numbers in the gaps, 2902 to 2905 and 2910 to 2911, match neither test and go on to
        // DrawSkinned like other weapons.
        if ((w >= 2889 && w <= 2901) || (w >= 2906 && w <= 2909)) {
            return DrawGlowWeapon(w, 1);
        }
        if (w >= 2912 && w <= 2923) {
            return DrawGlowWeapon(w, 2);
        }
    }
    return DrawSkinned(cLetter);
}

// A hand anchor draws its weapon as a rigid mesh and returns before any shader is set. The result
// is 1 also when there is nothing to draw; 0 means that a device object, a valid bone count or a
// device call was lacking.
int32_t CMesh::DrawSkinned(char cLetter) {
    RenderDevice* pRender = ModelRenderDevice();
    Device9* pDevice = ModelDevice();
    if (pRender == nullptr || pDevice == nullptr || m_pOwner == nullptr) {
        return 0;
    }
    SkinnedModel& rModel = *m_pOwner;
    const bool bLetterC = cLetter == 'C';
    const int32_t nWeaponFix = GetSettings().m_nLegendWeaponFix;
    // Kinds 4 to 8 get the layer even at level 0 and without the model's glow flag. In the other
    // case texture 1 is cleared, so a layer from an earlier mesh does not show up on this one.
    if ((m_nGlowLevel > 0 && rModel.m_bGlowEnabled == 1) || (m_nGlowKind >= 4 && m_nGlowKind <= 8)) {
        SetUpGlowLayer(bLetterC);
    } else {
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTexture(1, nullptr);
    }
    const int nHand = HandOf(*this, false);
    if (nHand >= 0) {
        const int32_t w = WeaponOf(rModel, nHand);
        if (w >= 13 && w < 3048) {
            if (bLetterC) {
                // Render chose the alpha test by the anchor's own texture. The weapon has its own,
                // so the test goes back on here and the weapon's first texture decides below.
                pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            }
            // Weapon meshes are drawn with the opposite culling direction, and the usual one is
            // restored right after the draw.
            pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
            KXMesh* pWeapon = g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(w, 0, kWeaponKeepMs) : nullptr;
            const int32_t nPicture =
                pWeapon != nullptr && pWeapon->m_dwAttributeCount > 0 ? pWeapon->m_aTextureIndex[0] : -1;
            bool bAlphaOff = false;
            if (nWeaponFix == 0 && nPicture >= 0 && nPicture < 3200 && ModelPictureLetter(nPicture) == 'C') {
                pRender->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
                bAlphaOff = true;
            }
            if (pWeapon != nullptr) {
                pWeapon->DrawSubsets(int8_t(m_nGlowLevel > 0 ? 1 : 0), 0);
            }
            if (bAlphaOff) {
                pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            }
            pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        }
        // Undoes the glow layer before the early return, since the matching code at the end of the
        // function is not reached from here.
        if (m_nGlowLevel > 0 || (nWeaponFix == 0 && m_nGlowKind >= 5 && m_nGlowKind <= 8)) {
            pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
            pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        }
        return 1;
    }
    // A part without geometry counts as drawn, but the glow states set above still have to be
    // taken back.
    if (m_pBuffers == nullptr) {
        if (m_nGlowLevel > 0) {
            if (rModel.m_bGlowBlend == 1) {
                pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            }
            pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
            pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        }
        return 1;
    }
    pRender->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    if (FAILED(pDevice->SetStreamSource(0, m_pBuffers->m_pVertexBuffer, 0, m_pBuffers->m_dwVertexSize)) ||
        FAILED(pDevice->SetIndices(m_pBuffers->m_pIndexBuffer))) {
        return 0;
    }
    if (m_nInfluences < 1 || m_nInfluences > 4) {
        return 0;
    }
    // The shader arrays hold two groups of four: 4 influences give index 3, and 7 for type 61. The
    // range check above keeps the index from 0 to 7.
    const int nShader = int(m_nInfluences) - 1 + (rModel.m_nModelType == 61 ? 4 : 0);
    if (FAILED(pDevice->SetVertexDeclaration(pRender->m_apSkinDeclarations[nShader])) ||
        FAILED(pDevice->SetVertexShader(pRender->m_apSkinVertexShaders[nShader]))) {
        return 0;
    }
    // Each component is about 0.577 in size, which makes the light direction a unit vector.
    const float fInv = 1.0f / std::sqrt(3.0f);
    const float aLight[4] = {-fInv, fInv, fInv, 0.0f};
    pDevice->SetVertexShaderConstantF(1, aLight, 1);
    D3DXMATRIX ViewInv, ViewInvT;
    D3DXMatrixInverse(&ViewInv, nullptr, &pRender->m_matView);
    // Transposed so that registers 92 to 95 each hold one column of the inverse view matrix.
    D3DXMatrixTranspose(&ViewInvT, &ViewInv);
    pDevice->SetVertexShaderConstantF(92, &ViewInvT._11, 4);
    pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const bool bNormalMap = NormalMapUsable(m_pBuffers, m_nTextureIndex, m_nInfluences, rModel.m_nModelType);
    if (bNormalMap) {
        BeginNormalMap(m_nInfluences, m_nTextureIndex, g_vSkinDiffuse, g_vSkinAmbient, m_pBuffers->m_dwVertexSize);
    }
    const int32_t nDrawn = DrawPalette(nullptr, nullptr);
    if (bNormalMap) {
        EndNormalMap();
        // The normal map pass used its own setup, and the outline below calls DrawPalette again,
        // so the plain skinning declaration and shader are put back.
        pDevice->SetVertexDeclaration(pRender->m_apSkinDeclarations[nShader]);
        pDevice->SetVertexShader(pRender->m_apSkinVertexShaders[nShader]);
    }
    if (nDrawn == 0) {
        return 0;
    }
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

    // The hover outline.
    KXFieldScene* pField = g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField
                               ? dynamic_cast<KXFieldScene*>(g_pCurrentScene)
                               : nullptr;
    KXHuman* pHovered = pField != nullptr ? pField->m_pHoveredCharacter : nullptr;
    if (pField != nullptr && pHovered == nullptr) {
        std::memset(pField->m_abyHoverBlock, 0, sizeof(pField->m_abyHoverBlock));
    }
    // Only parts of the hovered character's own model are outlined, and the first bone must be
    // bound because its position is the reference for distance and direction.
    if (pHovered != nullptr && rModel.m_pOwnerObject == pHovered && pHovered->m_byNoOutline != 1 &&
        m_apBoneMatrices[0] != nullptr) {
        D3DXVECTOR3 vCamera(0.0f, 0.0f, 0.0f);
        if (g_pObjectManager != nullptr && g_pObjectManager->GetCamera() != nullptr) {
            const KXCamera* pCamera = g_pObjectManager->GetCamera();
            vCamera = D3DXVECTOR3(pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2]);
        }
        const D3DMATRIX& rBone = *m_apBoneMatrices[0];
        D3DXVECTOR3 d(rBone._41 - vCamera.x, rBone._42 - vCamera.y, rBone._43 - vCamera.z);
        // The enlargement grows with distance so that the rim does not vanish far away: at 500
        // units it is 500 x 0.00002 = 0.01, a scale of 1.01.
        const float fTerm = D3DXVec3Length(&d) * 0.00002f;
        D3DXVECTOR3 n;
        D3DXVec3Normalize(&n, &d);
        const float fScale = fTerm + ((rModel.m_nModelType == 41 && rModel.m_aParts[0].m_wMesh == 0) ? 0.94f : 1.0f);
        D3DXMATRIX S, T;
        D3DXMatrixScaling(&S, fScale, fScale, fScale);
        // The direction runs from the camera to the bone, so the enlarged copy moves 0.1 units
        // away from the viewer, behind the mesh just drawn.
        D3DXMatrixTranslation(&T, 0.1f * n.x, 0.1f * n.y, 0.1f * n.z);
        for (D3DCOLORVALUE* p :
             {&rModel.m_Material.Diffuse, &rModel.m_Material.Specular, &rModel.m_Material.Emissive}) {
            p->r = p->g = p->b = 0.5f;
        }
        std::memcpy(pField->m_abyHoverBlock, pHovered->m_abyHoverBlock, sizeof(pField->m_abyHoverBlock));
        TextureManager* pTextures = Textures();
        pRender->SetRenderState(D3DRS_TEXTUREFACTOR, int32_t(pHovered->m_dwOutlineColor));
        pRender->SetTexture(0, pTextures != nullptr && m_nTextureIndex >= 0
                                   ? pTextures->GetModelTexture(m_nTextureIndex, kPictureKeepMs)
                                   : nullptr);
        pRender->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        pRender->SetRenderState(D3DRS_FOGENABLE, FALSE);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        // The colour is one flat factor while alpha still comes from the texture, so with the
        // alpha test on, cut-out areas stay open in the outline.
        pRender->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        // The scale goes in before the bone's transform and the shift after it, so each bone's
        // part grows in bone space while all of them move the same way.
        if (DrawPalette(&S, &T) == 0) {
            return 0;
        }
        pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        pRender->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        pRender->SetRenderState(D3DRS_FOGENABLE, TRUE);
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    }

    // Later fixed-function drawing would otherwise still run through the skinning shader.
    pDevice->SetVertexShader(nullptr);
    if (m_nGlowLevel > 0) {
        if (rModel.m_bGlowBlend == 1) {
            pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
        pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    }
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pRender->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    return 1;
}

// Works on copies of the owner's colours, so the adjustments for glow kinds do not build up from
// one draw to the next.
void CMesh::SetMaterialConstants() {
    if (m_pOwner == nullptr) {
        return;
    }
    Device9* pDevice = ModelDevice();
    RenderDevice* pRender = ModelRenderDevice();
    if (pDevice == nullptr || pRender == nullptr) {
        return;
    }
    D3DMATERIAL9 mat = m_pOwner->m_Material;
    pDevice->SetMaterial(&mat);
    // Runs from 0 to just under 1 every 10 seconds: 12345 ms gives 0.2345. The remainder is taken
    // on the integer, so precision does not fade as the clock grows.
    const float fPhase = float(GetGameTimeNow() % 10000u) / 10000.0f;
    const float c0[4] = {1.0f, mat.Power, fPhase, 765.01f};
    pDevice->SetVertexShaderConstantF(0, c0, 1);
    D3DCOLORVALUE emissive = mat.Emissive;
    D3DCOLORVALUE diffuse = mat.Diffuse;
    // For these kinds emissive gets a floor and diffuse a ceiling: emissive 0.3 rises to 0.55, 0.7
    // stays, and diffuse 0.8 falls to 0.1.
    if (m_nGlowKind >= 116 && m_nGlowKind <= 125 && m_nGlowLevel > 0) {
        for (float* p : {&emissive.r, &emissive.g, &emissive.b}) {
            *p = *p < 0.55f ? 0.55f : *p;
        }
        emissive.a = 0.89f;
        for (float* p : {&diffuse.r, &diffuse.g, &diffuse.b}) {
            *p = *p > 0.1f ? 0.1f : *p;
        }
        diffuse.a = 0.89f;
    }
    // Only a quarter of the ambient colour counts but all of the emissive: 0.4 and 0.55 give 0.1 +
    // 0.55 = 0.65. The alphas are added unscaled.
    g_vSkinAmbient[0] = mat.Ambient.r * 0.25f + emissive.r;
    g_vSkinAmbient[1] = mat.Ambient.g * 0.25f + emissive.g;
    g_vSkinAmbient[2] = mat.Ambient.b * 0.25f + emissive.b;
    g_vSkinAmbient[3] = mat.Ambient.a + emissive.a;
    g_vSkinDiffuse[0] = diffuse.r;
    g_vSkinDiffuse[1] = diffuse.g;
    g_vSkinDiffuse[2] = diffuse.b;
    g_vSkinDiffuse[3] = diffuse.a;
    pDevice->SetVertexShaderConstantF(8, g_vSkinDiffuse, 1);
    pDevice->SetVertexShaderConstantF(7, g_vSkinAmbient, 1);
    float fEnd = pRender->m_fFogEndBase;
    if (m_pOwner->m_nModelType == 61) {
        fEnd *= 1.4f;
    }
    const float fRange = fEnd - pRender->m_fFogStartBase;
    // Passes the reciprocal of the fog range: start 100 and end 500 give 1 / 400 = 0.0025. Equal
    // start and end use 0.01 as the range to avoid dividing by zero.
    const float c6[4] = {1.0f, fEnd, fRange != 0.0f ? 1.0f / fRange : 1.0f / 0.01f, 0.0f};
    pDevice->SetVertexShaderConstantF(6, c6, 1);
}

// Does something only for a mesh that hangs on a hand frame of types 0 to 18, and returns 1 in
// every case. The model's trail slot for that hand is replaced, not added to.
int32_t CMesh::AttachWeaponTrails() {
    SkinnedModel* pModel = m_pOwner;
    if (pModel == nullptr || pModel->m_pOwnerObject == nullptr) {
        return 1;
    }
    const int32_t t = pModel->m_nModelType;
    for (int h = 0; h < 2; ++h) {
        if (t < 0 || t >= 19 || int32_t(m_nParentFrameId) != g_aHandFrameIds[t][h]) {
            continue;
        }
        KXEffectSWSwing* pTrail = new (std::nothrow) KXEffectSWSwing();
        if (pTrail == nullptr) {
            continue;
        }
        pTrail->m_pModel = pModel;
        if (KXEffectSWSwing* pOld = pModel->m_apTrails[h]) {
            // The links are cut in both directions before the old trail goes. One with a parent is
            // still referenced by it and is only marked dead for the object manager; one without a
            // parent is deleted at once.
            pModel->m_apTrails[h] = nullptr;
            pOld->m_pModel = nullptr;
            if (pOld->GetParent() == nullptr) {
                delete pOld;
            } else if (g_pObjectManager != nullptr) {
                g_pObjectManager->MarkDead(pOld);
            }
        }
        pModel->m_apTrails[h] = pTrail;
        SkeletonFrame* pFrame =
            pModel->m_pRoot != nullptr ? pModel->m_pRoot->FindById(int32_t(m_nParentFrameId)) : nullptr;
        // Records the ids from the hand's parent upwards, including the closing 0. An id without a
        // frame ends the walk too, and the count limit bounds it for a deep tree.
        for (int n = 0; pFrame != nullptr && n < kSwingChainCount; ++n) {
            const int32_t nParent = pFrame->m_nParentId;
            pTrail->m_aChainBones[pTrail->m_nChainLength++] = nParent;
            if (nParent == 0) {
                break;
            }
            pFrame = pModel->m_pRoot->FindById(nParent);
        }
        // Without a scene or effect group the trail stays parentless in the model's slot, and a
        // later call that replaces it deletes it directly.
        if (g_pCurrentScene != nullptr && g_pCurrentScene->GetEffectGroup() != nullptr) {
            g_pCurrentScene->GetEffectGroup()->AddChild(pTrail);
        }
    }
    return 1;
}
