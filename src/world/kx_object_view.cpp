// KXObject's operations that look at the camera and the screen: the visibility decision, the projected-box
// screen test, the default draw with the occlusion fade, the occlusion test and the footprint stamp.
#include <algorithm>
#include <cmath>

#include "core/camera.h"
#include "core/object_manager.h"
#include "models/mesh_manager.h"
#include "models/object_table.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/kx_object.h"
#include "world/sky.h"
#include "world/terrain_zone.h"

using namespace plat;

namespace {

// Decides whether an object can be seen, draws its mesh and fades it while it stands between the
// camera and the camera's focus object. Draw asks UpdateVisibility first, which falls back on
// IsOnScreen when distance and direction alone don't settle the matter, and the answer stays in
// m_bInView. IsOccluding then feeds m_nOcclusion and m_fFadeAlpha, which live on the object so
// that a fade runs over many draws. StampFootprint works apart from drawing: it writes the
// object's turned shape into the height cells of a ground tile.
constexpr float kPi = 3.14159265358979f;

// Cuts toward zero like a plain cast, but saturates where the cast would be undefined. 2147483520
// is the last float below 2^31, so 3e9 gives INT32_MAX. NaN fails both comparisons, enters the
// branch through the negation and gives INT32_MIN.
int32_t Trunc(float f) {
    if (!(f > -2147483520.0f && f < 2147483520.0f)) {
        return f > 0.0f ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

KXCamera* Camera() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
}

D3DXVECTOR3 EyeOf(const KXCamera& rCamera) {
    return {rCamera.m_afEye[0], rCamera.m_afEye[1], rCamera.m_afEye[2]};
}

D3DXVECTOR3 LookDirOf(const KXCamera& rCamera) {
    return {rCamera.m_afDirection[0], rCamera.m_afDirection[1], rCamera.m_afDirection[2]};
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Gives -1 with no current scene, so the comparisons with scene kinds below need no null check of
// their own.
int32_t SceneId() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() : -1;
}

// The occlusion test runs only in these field tiles, where tall buildings stand beside the roads.
bool IsOcclusionTile(int32_t nTileX, int32_t nTileZ) {
    return (nTileX == 31 && nTileZ == 31) || (nTileX >= 17 && nTileX <= 19 && nTileZ >= 30) || nTileX == 13 ||
           (nTileX == 14 && nTileZ == 28);
}

// Draw gives these types a second texture stage that adds the sky's texture as a reflection.
bool IsReflectiveType(int32_t nType) {
    return nType == 1934 || nType == 1976 || nType == 1977;
}

// Whether the picture of the mesh's first range carries alpha ('N' in the model list: it does not).
bool FirstRangeHasAlpha(const KXMesh& rMesh) {
    // No texture manager, no attribute range or an index outside the model table all count as
    // opaque, and the index is checked before it reaches m_aModelEntries.
    if (g_pTextureManager == nullptr || rMesh.m_dwAttributeCount == 0) {
        return false;
    }
    const int32_t nTexture = rMesh.m_aTextureIndex[0];
    if (nTexture < 0 || nTexture >= TextureManager::Count(TextureTable::Model)) {
        return false;
    }
    return g_pTextureManager->m_aModelEntries[nTexture].m_cFormat != 'N';
}

} // namespace

// The object keeps no mesh pointer: the callers here ask again each time and treat null as nothing
// to test or draw.
KXMesh* KXObject::GetTypeMesh() const {
    return GetManagedMesh(m_nType, 0, kObjectMeshKeepMs);
}

// The bits of k choose the side: bit 0 for x, bit 1 for z, bit 2 for height. Corner 5 is therefore
// max x, min y and max z of the mesh. IsOccluding's triangle table depends on this order. Only the
// position is added; yaw and scale take no part.
void KXObject::GetBoxCorners(const KXMesh& rMesh, Vector3 aCorners[8]) const {
    // The mesh's own y axis runs against the world z axis, its z axis along the height.
    for (int k = 0; k < 8; ++k) {
        aCorners[k].x = m_fX + ((k & 1) != 0 ? rMesh.m_fMaxX : rMesh.m_fMinX);
        aCorners[k].z = m_fZ - ((k & 2) != 0 ? rMesh.m_fMaxY : rMesh.m_fMinY);
        aCorners[k].y = m_fHeight + ((k & 4) != 0 ? rMesh.m_fMaxZ : rMesh.m_fMinZ);
    }
}

int32_t KXObject::UpdateVisibility() {
    // Cleared first, so that each early return of 0 below also leaves the stored flag at 0.
    m_bInView = 0;
    // On the character selection scene these types count as visible before the mesh and camera are
    // even looked up.
    if (SceneId() == kSceneKindSelectChar && (m_nType == 1562 || m_nType == 3 || m_nType == 506)) {
        m_bInView = 1;
        return 1;
    }
    const KXMesh* pMesh = GetTypeMesh();
    KXCamera* pCamera = Camera();
    if (pMesh == nullptr || pCamera == nullptr) {
        return 0;
    }
    const D3DXVECTOR3 d = D3DXVECTOR3{m_fX, m_fHeight, m_fZ} - EyeOf(*pCamera);
    // An eye within the mesh radius sees the object whatever the direction. This has to come
    // before the look test: with the centre 10 units behind the eye, a radius of 12 still counts
    // as visible, while a radius of 4 goes on and is rejected.
    if (pMesh->m_fRadius >= std::sqrt(Dot(d, d))) {
        m_bInView = 1;
        return 1;
    }
    // A dot product of zero or less puts the centre beside or behind the eye, so the costlier
    // projection is skipped.
    if (Dot(d, LookDirOf(*pCamera)) <= 0.0f) {
        return 0;
    }
    m_bInView = IsOnScreen();
    return m_bInView;
}

// Works in three stages: a ground distance check against the fog, a search for one projected point
// inside the viewport, and last an overlap test of the projected rectangle. The first point found
// inside ends the search.
int32_t KXObject::IsOnScreen() {
    const KXMesh* pMesh = GetTypeMesh();
    KXCamera* pCamera = Camera();
    const RenderDevice* pRender = g_pRenderDevice;
    if (pMesh == nullptr || pCamera == nullptr || pRender == nullptr) {
        return 0;
    }
    const D3DXVECTOR3 vEye = EyeOf(*pCamera);
    const float fFogEnd = pRender->m_fFogEndBase;
    const float fGroundX = m_fX - vEye.x;
    const float fGroundZ = m_fZ - vEye.z;
    // Height is left out here. With the fog ending at 100 and a radius of 5, an object more than
    // 105 away on the ground is dropped.
    if (std::sqrt(fGroundX * fGroundX + fGroundZ * fGroundZ) > fFogEnd + pMesh->m_fRadius) {
        return 0;
    }

    D3DXVECTOR3 aPoints[9];
    aPoints[0] = {m_fX, m_fHeight, m_fZ};
    // Type 3 gets a box centred on its position, sized from the radius and scales; the other types
    // use the mesh's real bounds. Point 0 is the object's position in both cases.
    if (m_nType == 3) {
        const float h = pMesh->m_fRadius * pMesh->m_fScaleXZ * m_fScale;
        const float v = pMesh->m_fRadius * pMesh->m_fScaleY * m_fScale;
        for (int k = 0; k < 8; ++k) {
            aPoints[k + 1] = {m_fX + ((k & 1) != 0 ? h : -h), m_fHeight + ((k & 4) != 0 ? v : -v),
                              m_fZ + ((k & 2) != 0 ? h : -h)};
        }
    } else {
        Vector3 aCorners[8];
        GetBoxCorners(*pMesh, aCorners);
        for (int k = 0; k < 8; ++k) {
            aPoints[k + 1] = {aCorners[k].x, aCorners[k].y, aCorners[k].z};
        }
    }

    D3DXMATRIX matWorld;
    // The nine points are already in world space, so the world matrix has to be the identity or
    // they would be moved twice.
    D3DXMatrixIdentity(&matWorld);
    const float fWidth = float(pRender->m_Viewport.Width);
    const float fHeight = float(pRender->m_Viewport.Height);
    D3DXVECTOR3 aScreen[9];
    bool bCentreBeforeFar = false;
    for (int i = 0; i < 9; ++i) {
        const D3DXVECTOR3 d = aPoints[i] - vEye;
        // This is the full distance including height, with 3 units of slack beyond the fog end,
        // and it is checked for each point separately.
        if (std::sqrt(Dot(d, d)) >= fFogEnd + 3.0f) {
            continue;
        }
        D3DXVec3Project(&aScreen[i], &aPoints[i], &pRender->m_Viewport, &pRender->m_matProjection, &pRender->m_matView,
                        &matWorld);
        const int32_t sx = Trunc(aScreen[i].x);
        const int32_t sy = Trunc(aScreen[i].y);
        // A depth below 1 lies before the far plane, and the small negative limit leaves room for
        // rounding at the near one. Pixel 0 doesn't count as inside, because both coordinates must
        // be above zero.
        if (aScreen[i].z >= -0.01f && aScreen[i].z < 1.0f && sx > 0 && float(sx) < fWidth && sy > 0 &&
            float(sy) < fHeight) {
            return 1;
        }
        // Only point 0 can set this flag. Without it the rectangle test is never reached, so an
        // object whose centre is past the far plane needs a corner on screen to pass.
        if (i == 0 && aScreen[i].z < 1.0f) {
            bCentreBeforeFar = true;
        }
    }
    if (!bCentreBeforeFar) {
        return 0;
    }
    // No point inside: the screen rectangle of the nine points may still cover the view.
    int32_t nLeft = Trunc(aScreen[0].x), nRight = nLeft;
    int32_t nTop = Trunc(aScreen[0].y), nBottom = nTop;
    for (int i = 1; i < 9; ++i) {
        const int32_t sx = Trunc(aScreen[i].x);
        const int32_t sy = Trunc(aScreen[i].y);
        nLeft = sx < nLeft ? sx : nLeft;
        nRight = sx > nRight ? sx : nRight;
        nTop = sy < nTop ? sy : nTop;
        nBottom = sy > nBottom ? sy : nBottom;
    }
    // Cutting the rectangle to the viewport leaves a positive width and height only if the two
    // overlap. On an 800 by 600 view, x from -50 to 900 and y from -20 to 700 become 0..800 and
    // 0..600, which passes although no point lies inside.
    const int32_t nClipRight = std::min<int32_t>(nRight, int32_t(pRender->m_Viewport.Width));
    const int32_t nClipBottom = std::min<int32_t>(nBottom, int32_t(pRender->m_Viewport.Height));
    const int32_t nClipLeft = std::max<int32_t>(nLeft, 0);
    const int32_t nClipTop = std::max<int32_t>(nTop, 0);
    return (nClipLeft < nClipRight && nClipTop < nClipBottom) ? 1 : 0;
}

// Returns 0 when the object is outside the active cells or its mesh is missing, and 1 otherwise,
// even if nothing was drawn because it is hidden or out of view.
int KXObject::Draw() {
    const int32_t nSceneId = SceneId();
    if (IsInActiveCells() == 0 && !(m_nType == 1562 && nSceneId == kSceneKindSelectChar)) {
        return 0;
    }
    if (m_nType == -1 || m_bHidden == 1) {
        return 1;
    }
    if (UpdateVisibility() == 0) {
        return 1;
    }
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr || pRender->m_pDevice == nullptr) {
        return 1;
    }
    Device9* pDevice = pRender->m_pDevice;

    D3DMATERIAL9 material{};
    // These three zones use a fixed grey material; elsewhere the colour follows the ground under
    // the object.
    if (g_nTerrainZone == 0 || g_nTerrainZone == 3 || g_nTerrainZone == 4) {
        material.Diffuse = {0.7f, 0.7f, 0.7f, 1.0f};
        material.Specular = {0.7f, 0.7f, 0.7f, 1.0f};
        material.Emissive = {0.3f, 0.3f, 0.3f, 1.0f};
    } else {
        const KXScene* pScene = GetCurrentKXScene();
        D3DXCOLOR c = pScene != nullptr ? pScene->GetGroundColor(m_fX, m_fZ) : D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
        const D3DCOLORVALUE& rLight = pRender->m_LightColor0;
        const D3DCOLORVALUE& rAmbient = pRender->m_LightColor1;
        // Half ground, half light: ground 0.6 and light 1.0 give 0.8. With an ambient of 0.5 the
        // emissive part below is then 0.15 + 0.32 = 0.47.
        c.r = 0.5f * c.r + 0.5f * rLight.r;
        c.g = 0.5f * c.g + 0.5f * rLight.g;
        c.b = 0.5f * c.b + 0.5f * rLight.b;
        material.Diffuse = {c.r, c.g, c.b, 1.0f};
        material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
        material.Emissive = {0.3f * rAmbient.r + 0.4f * c.r, 0.3f * rAmbient.g + 0.4f * c.g,
                             0.3f * rAmbient.b + 0.4f * c.b, 1.0f};
    }
    pRender->SetRenderState(D3DRS_FOGENABLE, pRender->m_nFogEnable);

    int32_t nOcc = 0;
    // A tile is 128 units wide, so the shift by 7 turns x = 3968..4095 into tile 31. The scene,
    // flag and tile checks come first and spare other objects the ray test.
    if (nSceneId == kSceneKindField && m_bOcclusionTest == 1 && IsOcclusionTile(Trunc(m_fX) >> 7, Trunc(m_fZ) >> 7)) {
        nOcc = IsOccluding();
        // A zero result isn't stored: m_nOcclusion keeps its old value, so the object can fade
        // back in after it has stopped blocking the view.
        if (nOcc != 0) {
            m_nOcclusion = nOcc;
        }
    }
    const bool b32 = pRender->m_uColorDepth == 32;
    // The fade moves per draw, not per elapsed time. While blocking, alpha falls from 1.0 by 0.02
    // a draw to about 0.74 and then settles at 0.7. Once clear, it climbs by 0.05 a draw, and from
    // 0.95 it snaps to 1.0 and ends the occlusion.
    if (m_nOcclusion != 0) {
        if (nOcc == 0) {
            if (m_fFadeAlpha >= 0.95f) {
                m_fFadeAlpha = 1.0f;
                m_nOcclusion = 0;
            } else {
                m_fFadeAlpha += 0.05f;
            }
        } else if (m_fFadeAlpha <= 0.75f) {
            m_fFadeAlpha = 0.7f;
        } else {
            m_fFadeAlpha -= 0.02f;
        }
        // Replaces the zone's diffuse colour. Its alpha carries the fade, and the stage 0 settings
        // below multiply it with the texture's alpha.
        material.Diffuse = {0.69f, 0.69f, 0.69f, m_fFadeAlpha};
        pRender->SetRenderState(D3DRS_ALPHAREF, b32 ? 0xDD : 0x0D);
        pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }
    // Keeps the alpha full while no fade runs, so that the next one starts from opaque.
    if (m_nOcclusion == 0) {
        m_fFadeAlpha = 1.0f;
    }

    KXMesh* pMesh = GetTypeMesh();
    if (pMesh == nullptr) {
        return 0;
    }
    pRender->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    // Skipped during a fade, since it would undo the blending switched on above.
    if (m_nOcclusion == 0) {
        pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    }
    // Types 156 to 185 take the alpha path whatever their texture's format says. The block runs
    // after the fade setup, so its alpha reference replaces the one set there.
    if (FirstRangeHasAlpha(*pMesh) || (m_nType >= 156 && m_nType <= 185)) {
        pRender->SetRenderState(D3DRS_ALPHAREF, b32 ? 0xAA : 0xFF);
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    } else {
        // Clears what an earlier draw may have left in stage 1, so an opaque mesh is drawn with
        // stage 0 alone.
        pRender->SetTexture(1, nullptr);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    // Must come after the fade block, which may still change the diffuse colour and its alpha.
    pDevice->SetMaterial(&material);

    const bool bReflective = IsReflectiveType(m_nType);
    // Has to follow the branch above, which turns stage 1 off. The texture coordinates are
    // generated from the reflection vector in camera space, so the reflection shifts as the camera
    // moves.
    if (bReflective) {
        const KXSky* pSky = g_pCurrentScene != nullptr ? g_pCurrentScene->GetSky() : nullptr;
        IDirect3DTexture9* pTexture = (pSky != nullptr && g_pTextureManager != nullptr)
                                          ? g_pTextureManager->GetEffectTexture(pSky->m_nTargetTexture, 5000)
                                          : nullptr;
        pRender->SetTexture(1, pTexture);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
        pRender->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pRender->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, int32_t(D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR));
        pRender->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    }
    pMesh->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 0, 0);
    // A transform flag left on would also alter the stage 1 coordinates of meshes drawn later.
    if (bReflective) {
        pRender->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        pRender->SetTexture(1, nullptr);
    }
    // Ends the blending and takes the diffuse alpha out of stage 0, so the next object doesn't
    // inherit this fade.
    if (m_nOcclusion != 0) {
        pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        if (nOcc == 2) {
            pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        }
    }
    // Puts back the plain coordinate set 1 in place of the generated reflection coordinates, for
    // reflective and ordinary types alike.
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    return 1;
}

// Casts a ray from the eye along the look direction at the object's box. Returns 0 for not
// blocking, 1 for a hit, and 2 for a hit while the eye itself is over a cell higher than 125.
int32_t KXObject::IsOccluding() {
    const KXMesh* pMesh = GetTypeMesh();
    const KXScene* pScene = GetCurrentKXScene();
    KXCamera* pCamera = Camera();
    if (pMesh == nullptr || pScene == nullptr || pCamera == nullptr) {
        return 0;
    }
    // Only an object standing on a cell of at least 126 is considered.
    if (pScene->GetCellHeight(m_fX, m_fZ) < 126) {
        return 0;
    }
    // The cast gives null both for no focus and for a focus node that isn't a KXObject; either way
    // there is nothing to block.
    const auto* pFocus = dynamic_cast<const KXObject*>(pCamera->m_pFocusNode);
    if (pFocus == nullptr) {
        return 0;
    }
    const D3DXVECTOR3 vLook = LookDirOf(*pCamera);
    const D3DXVECTOR3 vToObject{m_fX - pFocus->m_fX, m_fHeight - pFocus->m_fHeight, m_fZ - pFocus->m_fZ};
    // Drops objects beyond the focus. Looking along +z at a focus on z = 100, an object at 110
    // gives +10 and returns 0, while one at 90 gives -10 and goes on to the ray test.
    if (Dot(vToObject, vLook) > 0.0f) {
        return 0;
    }
    Vector3 aCorners[8];
    GetBoxCorners(*pMesh, aCorners);
    D3DXVECTOR3 c[9];
    for (int k = 0; k < 8; ++k) {
        // Shifted by one because the triangle table counts corners from 1; c[0] is not used by it.
        c[k + 1] = {aCorners[k].x, aCorners[k].y, aCorners[k].z};
    }
    // The four upright faces of the box, two triangles each.
    static constexpr int kTriangles[8][3] = {{1, 2, 5}, {5, 6, 1}, {2, 4, 6}, {6, 8, 4},
                                             {3, 4, 7}, {7, 8, 4}, {1, 3, 5}, {5, 7, 3}};
    const D3DXVECTOR3 vEye = EyeOf(*pCamera);
    bool bHit = false;
    // One hit is enough, so the nearest face isn't looked for. Top and bottom are absent from the
    // table.
    for (const auto& t : kTriangles) {
        float u = 0.0f, v = 0.0f, fDist = 0.0f;
        if (D3DXIntersectTri(&c[t[0]], &c[t[1]], &c[t[2]], &vEye, &vLook, &u, &v, &fDist) != 0) {
            bHit = true;
            break;
        }
    }
    if (!bHit) {
        return 0;
    }
    return pScene->GetCellHeight(vEye.x, vEye.z) > 125 ? 2 : 1;
}

// fX and fZ are cell coordinates within the tile. Returns 0 without a tile or a valid shape index
// in m_nParam2, and otherwise 1, even if no cell was raised.
int32_t KXObject::StampFootprint(KXGround* pTile, float fX, float fZ) {
    if (pTile == nullptr || m_nParam2 < 0 || m_nParam2 >= kObjectFootprintCount) {
        return 0;
    }
    const auto& rShape = g_aObjectFootprints[m_nParam2];
    int8_t aTurned[16][16] = {};
    const float a = kPi + m_fYaw;
    const float fCos = std::cos(a);
    const float fSin = std::sin(a);
    // Runs over the target cells and looks back into the shape, so turning leaves no holes between
    // copied cells. At yaw 0 the angle is pi: cell [0][0] has offsets of -7, which turn into +7
    // and read rShape[14][14].
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const float dx = float(j) + 0.5f - 7.5f;
            const float dz = float(i) + 0.5f - 7.5f;
            const float u = fCos * dx - fSin * dz;
            const float w = fSin * dx + fCos * dz;
            const int32_t su = Trunc(u + 7.5f);
            const int32_t sw = Trunc(w + 7.5f);
            if (su >= 0 && su < 16 && sw >= 0 && sw < 16) {
                aTurned[i][j] = static_cast<int8_t>(rShape[sw][su]);
            }
        }
    }
    // Points far off the tile stamp nothing; the clamp keeps the sums below from overflowing.
    const int32_t nOriginX = std::clamp(Trunc(fX), -64, 192) - 7;
    const int32_t nOriginZ = std::clamp(Trunc(fZ), -64, 192) - 7;
    // The origin lies 7 cells before the position, so x = 10 covers columns 3 to 18. Cells past
    // the tile's edge are skipped, not carried to the neighbour.
    for (int k = 0; k < 16; ++k) {
        for (int l = 0; l < 16; ++l) {
            const int32_t nRow = k + nOriginZ;
            const int32_t nColumn = l + nOriginX;
            const int32_t f = aTurned[k][l];
            if (nRow < 0 || nRow >= kTerrainCellsPerSide || nColumn < 0 || nColumn >= kTerrainCellsPerSide || f == 0) {
                continue;
            }
            // A cell counts tenths of a height unit and each shape step adds three. Height 2.0
            // with f = 2 gives 20 + 6 = 26, then 27 for a positive height. 64 bits keep the extra
            // 1 from overflowing when Trunc has saturated.
            int64_t m = Trunc(m_fHeight / 0.1f + 3.0f * float(f));
            if (m_fHeight > 0.0f) {
                m += 1;
            }
            // Clamped both ways: a sunken object must not wrap into a high byte and raise the grid.
            m = std::clamp<int64_t>(m, -128, 127);
            int8_t& rCell = pTile->m_aCellHeights[nRow][nColumn];
            // Cells are only ever raised: overlapping objects leave the higher value, and stamping
            // the same object twice changes nothing more.
            if (static_cast<int8_t>(m) > rCell) {
                rCell = static_cast<int8_t>(m);
            }
        }
    }
    return 1;
}
