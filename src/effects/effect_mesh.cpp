// The mesh effects: a placed mesh with its animation kinds, its cell and screen tests, and the orbiting mesh
// with its glow and the billboards it sheds.
#include "effects/effect_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/object_manager.h"
#include "core/object_phase.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/render_device.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_object.h"

namespace {

// Places, tests, colours and draws meshes as effects. Both node types look their mesh up again
// when they need it and write colour and scale into that shared mesh just before RenderAt, so
// paint, scale and render have to stay in this order. For the placed mesh, FrameUpdate works out
// phase, age and visibility, and Draw turns the phase into colour, size and yaw. The orbiting mesh
// circles a fixed centre or its owner, pulls a glow along through a checked reference and, for
// some kinds, adds a new billboard to the current effect group on each update.
constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kMeshKeepMs = 180000;
// Byte offsets within a coloured vertex: three position floats fill bytes 0 to 11, the packed
// colour 12 to 15 and the two texture coordinates 16 to 23.
constexpr uint32_t kColorOffset = 12;
constexpr uint32_t kUvOffset = 16;

// Passes a node without a cell key, one whose key is among the first nKeys active cells, and mesh 506 in
// the character-select scene.
bool PassesMeshCellTest(int32_t nId, int32_t nMesh, int nKeys) {
    if (nId == -1) {
        return true;
    }
    if (nMesh == 506 && g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectChar) {
        return true;
    }
    // nKeys must not exceed the length of g_aActiveCellKeys. FrameUpdate asks for 4 keys and Draw
    // for 9, so a node in one of the further cells is still drawn, with the phase and visibility
    // of its last update.
    for (int k = 0; k < nKeys; ++k) {
        if (g_aActiveCellKeys[k] == nId) {
            return true;
        }
    }
    return false;
}

// The vertices of a format-322 mesh as a locked byte range; null when the mesh is of another format.
uint8_t* LockColoredVertices(KXMesh* pMesh, uint32_t* puCount) {
    // The size check guarantees that the colour and both texture coordinates fit into each vertex,
    // which the callers rely on when they write at fixed offsets.
    if (pMesh == nullptr || pMesh->m_pVertexBuffer == nullptr || pMesh->m_dwFVF != kFvfColoredMesh ||
        pMesh->m_dwVertexSize < kUvOffset + 8) {
        return nullptr;
    }
    // The description is read before locking, so the failure paths leave no lock behind. A
    // non-null result means the buffer is locked, and the caller must unlock it.
    plat::D3DVERTEXBUFFER_DESC desc{};
    if (plat::FAILED(pMesh->m_pVertexBuffer->GetDesc(&desc))) {
        return nullptr;
    }
    void* pData = nullptr;
    if (plat::FAILED(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0)) || pData == nullptr) {
        return nullptr;
    }
    *puCount = desc.Size / pMesh->m_dwVertexSize;
    return static_cast<uint8_t*>(pData);
}

// Null for a null link and for a node that isn't a KXObject; the caller treats both as having no
// owner.
KXObject* OwnerObject(TreeNode* pLink) {
    return dynamic_cast<KXObject*>(pLink);
}

Vector3 CameraEye() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? Vector3{pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2]} : Vector3{};
}

// Without a camera this is the zero vector. Its dot product with anything is 0, which the
// visibility test reads as not in front.
Vector3 CameraDirection() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? Vector3{pCamera->m_afDirection[0], pCamera->m_afDirection[1], pCamera->m_afDirection[2]}
                              : Vector3{};
}

// Scales each byte to 0 to 1 and moves alpha from the top byte to the last field: 0xFF804000
// becomes red 0.502, green 0.251, blue 0 and alpha 1.
plat::D3DCOLORVALUE ColorValue(uint32_t dwColor) {
    return plat::D3DCOLORVALUE{float((dwColor >> 16) & 0xFF) / 255.0f, float((dwColor >> 8) & 0xFF) / 255.0f,
                               float(dwColor & 0xFF) / 255.0f, float((dwColor >> 24) & 0xFF) / 255.0f};
}

} // namespace

// An entry without a vertex buffer counts as missing, so a non-null result can be rendered. Look
// the mesh up for each use rather than storing the pointer, because the manager may purge it.
KXMesh* GetEffectMesh(int32_t nMesh, int32_t bEffectTextures) {
    KXMesh* pMesh = GetManagedMesh(nMesh, bEffectTextures, kMeshKeepMs);
    return pMesh != nullptr && pMesh->m_pVertexBuffer != nullptr ? pMesh : nullptr;
}

// Overwrites the colour of every vertex in the shared buffer. The paint stays there for the next
// user of the same mesh, which is why the draw methods repaint immediately before rendering. False
// means nothing was changed.
bool PaintMeshVertices(KXMesh* pMesh, uint32_t dwColor) {
    uint32_t uCount = 0;
    uint8_t* pBytes = LockColoredVertices(pMesh, &uCount);
    if (pBytes == nullptr) {
        return false;
    }
    for (uint32_t v = 0; v < uCount; ++v) {
        std::memcpy(pBytes + size_t(v) * pMesh->m_dwVertexSize + kColorOffset, &dwColor, sizeof(dwColor));
    }
    pMesh->m_pVertexBuffer->Unlock();
    return true;
}

bool ScrollMeshVertices(KXMesh* pMesh, float fDu, float fDv) {
    uint32_t uCount = 0;
    uint8_t* pBytes = LockColoredVertices(pMesh, &uCount);
    if (pBytes == nullptr) {
        return false;
    }
    for (uint32_t v = 0; v < uCount; ++v) {
        float uv[2];
        uint8_t* pUv = pBytes + size_t(v) * pMesh->m_dwVertexSize + kUvOffset;
        std::memcpy(uv, pUv, sizeof(uv));
        uv[0] += fDu;
        uv[1] += fDv;
        std::memcpy(pUv, uv, sizeof(uv));
    }
    pMesh->m_pVertexBuffer->Unlock();
    return true;
}

KXEffectMesh::KXEffectMesh(int32_t nMesh, uint32_t dwColor, float fYaw, int32_t nKind)
    : m_nMesh(nMesh), m_fYaw(fYaw), m_nKind(nKind), m_nStartTime(EffectNow()) {
    m_nBlendMode = 1;
    SetColor(dwColor);
}

// Keeps the packed colour and the four channels in agreement. Draw uses the packed value when
// nothing modulates it and the channels when a factor does, so a change to only one of them would
// show in some kinds and not in others.
void KXEffectMesh::SetColor(uint32_t dwColor) {
    m_dwColor = dwColor;
    m_nAlpha = static_cast<int32_t>((dwColor >> 24) & 0xFF);
    m_nRed = static_cast<int32_t>((dwColor >> 16) & 0xFF);
    m_nGreen = static_cast<int32_t>((dwColor >> 8) & 0xFF);
    m_nBlue = static_cast<int32_t>(dwColor & 0xFF);
}

int KXEffectMesh::FrameUpdate(uint32_t) {
    if (!PassesMeshCellTest(m_nId, m_nMesh, 4)) {
        return 0;
    }
    const uint32_t uNow = EffectNow();
    // If the mesh can't be found, the radius of the last successful lookup stays in force.
    if (KXMesh* pMesh = GetEffectMesh(m_nMesh, 1)) {
        m_fRadius = pMesh->m_fRadius;
    }
    UpdateVisibility();
    // A period of 0 holds the phase rather than dividing by it.
    m_fPhase = m_nPeriod != 0 ? float((uNow - m_nStartTime) % m_nPeriod) / float(m_nPeriod) : 0.0f;
    // A lifetime of 0 means no expiry. Clearing the view flag as well keeps Draw from showing the
    // node once more after it is marked dead.
    if (m_nLifeTime != 0 && uNow - m_nStartTime > m_nLifeTime) {
        m_bInView = 0;
        MarkEffectDead(this);
    }
    return 1;
}

// Tests from cheap to costly: scene, enabled flag, mesh, camera inside the radius, camera facing,
// single points on screen, and finally the rectangle around the points. Outside the field scene
// the node counts as visible even when disabled, since that check comes first.
int KXEffectMesh::UpdateVisibility() {
    m_bInView = 0;
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        m_bInView = 1;
        return 1;
    }
    if (m_bEnabled == 0) {
        return 0;
    }
    KXMesh* pMesh = GetEffectMesh(m_nMesh, 0);
    if (pMesh == nullptr || g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 0;
    }
    const Vector3 vEye = CameraEye();
    const Vector3 d = m_vPosition - vEye;
    // A camera within the mesh radius sees it in any direction. The later tests could reject it,
    // because its origin and corners may all lie behind or beside the view.
    if (pMesh->m_fRadius >= Vector3Length(d)) {
        m_bInView = 1;
        return 1;
    }
    const Vector3 vLook = CameraDirection();
    // An origin level with or behind the eye is dropped here, before projection, which would give
    // misleading screen positions for points behind the camera.
    if (d.x * vLook.x + d.y * vLook.y + d.z * vLook.z <= 0.0f) {
        return 0;
    }
    RenderDevice* pRender = g_pRenderDevice;
    plat::D3DVIEWPORT9 vp{};
    pRender->m_pDevice->GetViewport(&vp);
    const int32_t nWidth = int32_t(vp.Width);
    const int32_t nHeight = int32_t(vp.Height);
    const Vector3& p = m_vPosition;
    const float ax[2] = {pMesh->m_fMinX, pMesh->m_fMaxX};
    const float ay[2] = {pMesh->m_fMinY, pMesh->m_fMaxY};
    const float az[2] = {pMesh->m_fMinZ, pMesh->m_fMaxZ};
    Vector3 aPoints[9] = {p};
    int n = 1;
    for (float fx : ax) {
        for (float fz : az) {
            for (float fy : ay) {
                // The bounds change axes: mesh z becomes world height and mesh y becomes negative
                // world z. With the position at the origin, a corner of x 1, y 2, z 3 lands at (1,
                // 3, -2).
                aPoints[n++] = Vector3{p.x + fx, p.y + fz, p.z - fy};
            }
        }
    }
    bool abProjected[9] = {};
    plat::D3DXVECTOR3 aScreen[9];
    for (int i = 0; i < 9; ++i) {
        // Points at or beyond the fog end are left unprojected. abProjected records this so that
        // the rectangle below doesn't take in their default coordinates.
        if (Vector3Distance(aPoints[i], vEye) >= pRender->m_fFogEndBase) {
            continue;
        }
        const plat::D3DXVECTOR3 v(aPoints[i].x, aPoints[i].y, aPoints[i].z);
        plat::D3DXVec3Project(&aScreen[i], &v, &vp, &pRender->m_matProjection, &pRender->m_matView,
                              &pRender->m_matWorld);
        abProjected[i] = true;
        const int32_t sx = TruncToInt(aScreen[i].x);
        const int32_t sy = TruncToInt(aScreen[i].y);
        // One point strictly inside the viewport is enough. Column 0 and row 0 count as outside.
        if (aScreen[i].z >= -0.01f && aScreen[i].z < 1.0f && sx > 0 && sx < nWidth && sy > 0 && sy < nHeight) {
            m_bInView = 1;
            return 1;
        }
    }
    // The rectangle is seeded with the origin's screen position, so that point must have been
    // projected and lie in front of the far plane.
    if (!abProjected[0] || !(aScreen[0].z < 1.0f)) {
        return 0;
    }
    if (std::fabs(p.x - vEye.x) >= 14.0f || std::fabs(p.z - vEye.z) >= 14.0f) {
        return 0;
    }
    // Covers a near mesh that fills the view while its tested points are off screen. On a 1024 x
    // 768 viewport, points from x -200 to 1300 and y 100 to 600 give an overlapping rectangle, so
    // the mesh is visible.
    plat::RECT rcPoints{TruncToInt(aScreen[0].x), TruncToInt(aScreen[0].y), TruncToInt(aScreen[0].x),
                        TruncToInt(aScreen[0].y)};
    for (int i = 1; i < 9; ++i) {
        if (abProjected[i]) {
            rcPoints.left = std::min<int32_t>(rcPoints.left, TruncToInt(aScreen[i].x));
            rcPoints.top = std::min<int32_t>(rcPoints.top, TruncToInt(aScreen[i].y));
            rcPoints.right = std::max<int32_t>(rcPoints.right, TruncToInt(aScreen[i].x));
            rcPoints.bottom = std::max<int32_t>(rcPoints.bottom, TruncToInt(aScreen[i].y));
        }
    }
    const plat::RECT rcScreen{0, 0, nWidth, nHeight};
    plat::RECT rcOut{};
    m_bInView = plat::IntersectRect(&rcOut, &rcPoints, &rcScreen) ? 1 : 0;
    return m_bInView;
}

// The early returns come before the first state change, so they leave nothing to restore.
// Returning 0 ends the tree walk below this node; 1 lets it go on to the children even when the
// mesh itself is hidden.
int KXEffectMesh::Draw() {
    if (!PassesMeshCellTest(m_nId, m_nMesh, 9)) {
        return 0;
    }
    if (m_bInView != 1) {
        return 1;
    }
    if (m_nMesh >= 520 && m_nMesh <= 530) {
        return 0;
    }
    KXMesh* pMesh = GetEffectMesh(m_nMesh, 1);
    if (pMesh == nullptr || g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_DESTBLEND, m_nBlendMode == 1 ? plat::D3DBLEND_ONE : plat::D3DBLEND_INVSRCALPHA);
    // Mode 3 shows the texture alone with back faces culled. The other modes multiply the texture
    // by the vertex colour and draw both sides; alpha still comes from the texture alone, so a
    // fade works by darkening the colour channels.
    if (m_nBlendMode == 3) {
        p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_SELECTARG1);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
        p->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_SELECTARG1);
        p->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
        p->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_DIFFUSE);
    } else {
        p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_SELECTARG1);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_CURRENT);
        p->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
        p->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_DIFFUSE);
        p->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    }
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);

    if (m_nBlendMode == 3) {
        plat::D3DMATERIAL9 mat{};
        mat.Diffuse = mat.Ambient = mat.Specular = mat.Emissive = ColorValue(m_dwColor);
        p->m_pDevice->SetMaterial(&mat);
    } else {
        uint32_t dwColor = m_dwColor;
        if (m_nKind == 4) {
            // Fades in and out once per period: 0 at phase 0, full at 0.5. At phase 0.25 the
            // factor is 0.707, so a red of 200 becomes 141.
            const float f = std::sin(kPi * m_fPhase);
            dwColor = PackArgb(int32_t(float(m_nAlpha) * f), int32_t(float(m_nRed) * f), int32_t(float(m_nGreen) * f),
                               int32_t(float(m_nBlue) * f));
        } else if (m_bPulse == 1) {
            // The factor swings between 0.6 and 1.0, reaching 1.0 at phase 0.25 and 0.6 at 0.75,
            // so the channels can't exceed their set values.
            const float f = std::sin(2.0f * kPi * m_fPhase) * 0.2f + 0.8f;
            dwColor = PackArgb(int32_t(float(m_nAlpha) * f), int32_t(float(m_nRed) * f), int32_t(float(m_nGreen) * f),
                               int32_t(float(m_nBlue) * f));
        }
        // Meshes of other vertex formats carry no colour where this writes: they are drawn as they are.
        PaintMeshVertices(pMesh, dwColor);
        if (m_nScrollMode == 1) {
            ScrollMeshVertices(pMesh, m_fPhase * 0.001f, 0.0f);
        } else if (m_nScrollMode == 2) {
            ScrollMeshVertices(pMesh, 0.0f, float(EffectNow() % 100u) / 100.0f * 0.1f);
        }
    }

    // The mesh object is shared, so its scale is set for each draw; the kinds below may replace
    // it.
    pMesh->m_fScaleXZ = m_fScaleX;
    pMesh->m_fScaleY = m_fScaleY;
    switch (m_nKind) {
    case 1:
    case 5:
        pMesh->m_aTextureIndex[0] = m_nTexture;
        break;
    case 2:
        // The mesh grows from flat to three times its x scale while making half a turn. Phase 0.5
        // gives 1.5 times the x scale and a yaw of a quarter turn; m_fScaleY is not used.
        pMesh->m_fScaleY = m_fScaleX * m_fPhase * 3.0f;
        m_fYaw = m_fPhase * kPi;
        break;
    case 3:
        m_fYaw = m_fPhase * kPi;
        break;
    case 4: {
        pMesh->m_aTextureIndex[0] = m_nTexture;
        // A quick pop, then slow growth: the factor climbs from 0.5 to 1.5 by phase 0.2, where
        // both formulas meet, and reaches about 2.45 near phase 1.
        const float f = m_fPhase >= 0.2f ? std::sin((m_fPhase - 0.2f) * kPi * 0.5f) + 1.5f : m_fPhase * 5.0f + 0.5f;
        pMesh->m_fScaleXZ = f * m_fScaleX;
        pMesh->m_fScaleY = f * m_fScaleY;
        break;
    }
    default:
        break;
    }
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, m_fYaw, m_fPitch, m_fRoll, 0, 0);

    // Puts back the states that later draws expect, such as lighting, depth writes and alpha
    // testing.
    p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    p->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    return 1;
}

KXEffectMeshRotate::KXEffectMeshRotate(float fX, float fHeight, float fZ, int32_t nKind, TreeNode* pOwner,
                                       int32_t bWithGlow, int32_t bFixed)
    : m_vCenter{fX, fHeight, fZ}, m_nPeriod(nKind == 1 ? 2000u : 1000u), m_bFixed(bFixed), m_nKind(nKind) {
    // For kinds other than 2 the start moves by 100 ms per phase step, which spreads nodes along
    // the orbit: a step of 3 is 0.3 of a 1000 ms turn, or 0.15 of the 2000 ms turn of kind 1.
    m_nStartTime = nKind == 2 ? EffectNow() : EffectNow() + 100u * uint32_t(GetObjectPhase(this, 10));
    m_pLink = pOwner;
    TreeNode* pGroup = CurrentEffectGroup();
    if (bWithGlow == 1 && (nKind == 0 || nKind == 1) && pGroup != nullptr) {
        Tracked<KXEffectBillBoard>* pGlow = nKind == 0
                                                ? new Tracked<KXEffectBillBoard>(11, 0, 0.8f, 1.0f, 0.8f, 0.0f, 8, 80)
                                                : new Tracked<KXEffectBillBoard>(56, 0, 1.5f, 1.5f, 1.5f, 0.0f, 1, 80);
        pGlow->SetColor(nKind == 0 ? 0xFF440000u : 0xFF55AAFFu);
        pGlow->m_nColorMode = nKind == 0 ? 0 : 2;
        pGlow->m_nBlendMode = 1;
        pGlow->m_vPosition = m_vCenter;
        pGroup->AddChild(pGlow);
        // The group owns the glow and may delete it first. m_Glow notices that, while m_pBillBoard
        // is a plain pointer that FrameUpdate refreshes from it before use.
        m_Glow.Set(pGlow);
        m_pBillBoard = pGlow;
    }
    SetColor(0xFFFFFFFF);
}

// Ends the glow together with the mesh by marking it dead, not by deleting it, since it is a child
// of the effect group.
KXEffectMeshRotate::~KXEffectMeshRotate() {
    // The scene may have deleted the glow already; the reference knows.
    if (KXEffectBillBoard* pGlow = m_Glow.Get()) {
        MarkEffectDead(pGlow);
    }
    m_pBillBoard = nullptr;
}

void KXEffectMeshRotate::SetColor(uint32_t dwColor) {
    m_nAlpha = static_cast<int32_t>((dwColor >> 24) & 0xFF);
    m_nRed = static_cast<int32_t>((dwColor >> 16) & 0xFF);
    m_nGreen = static_cast<int32_t>((dwColor >> 8) & 0xFF);
    m_nBlue = static_cast<int32_t>(dwColor & 0xFF);
}

int KXEffectMeshRotate::FrameUpdate(uint32_t) {
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (m_bInView == 0) {
        return 0;
    }
    m_pBillBoard = m_Glow.Get();
    const uint32_t uNow = EffectNow();
    KXEffect::UpdateVisibility();
    // Start minus now makes the phase count down as time passes. With start 1000, now 1250 and
    // period 1000, the difference wraps to 4294967046 and t is 0.046; one millisecond later it is
    // 0.045.
    const float t = m_nPeriod != 0 ? float((m_nStartTime - uNow) % m_nPeriod) / float(m_nPeriod) : 0.0f;
    const float c = 2.0f * kPi * t;
    KXObject* pOwner = OwnerObject(m_pLink);
    if (m_nKind == 1 && pOwner != nullptr) {
        m_fYaw = pOwner->m_fYaw;
        m_fPitch = 0.0f;
    } else {
        m_fYaw = 2.0f * c;
    }
    float fProgress = 0.0f;
    if (m_nKind == 2 || m_nKind == 3) {
        // A duration of 0 yields 2.0, which is above the limit of 1, so the node ends in this same
        // update.
        fProgress = m_nDuration != 0 ? float(uNow - m_nStartTime) / float(m_nDuration) : 2.0f;
    }
    if (pOwner == nullptr) {
        // The orbit has a radius of 1. With an owner it runs one unit above the owner's position;
        // a fixed node sits exactly on the centre or the owner.
        m_vPosition = m_bFixed ? m_vCenter : Vector3{m_vCenter.x + std::cos(c), m_vCenter.y, m_vCenter.z + std::sin(c)};
    } else {
        const float* a = pOwner->m_afPosition;
        m_vPosition =
            m_bFixed ? Vector3{a[0], a[1], a[2]} : Vector3{a[0] + std::cos(c), a[1] + 1.0f, a[2] + std::sin(c)};
    }
    if (m_pBillBoard != nullptr) {
        m_pBillBoard->m_vPosition = m_vPosition;
        if (m_nKind != 1) {
            m_pBillBoard->m_vPosition.y += 0.2f;
        }
    }
    if (m_bPulseScale == 1) {
        m_fScale = std::sin(c) * 0.1f + 0.7f;
    }
    // Checked before the shedding below, so an expired node adds no further billboard.
    if ((m_nKind == 2 || m_nKind == 3) && fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    TreeNode* pGroup = CurrentEffectGroup();
    // One billboard is added per update. The group check comes first because the group is what
    // takes ownership of it.
    if (m_nKind >= 1 && m_nKind <= 3 && pGroup != nullptr) {
        KXEffectBillBoard* pBit = nullptr;
        if (m_nKind == 1) {
            const float r = float(CoreRand() % 5);
            pBit =
                new KXEffectBillBoard(0, 800, r * 0.05f + 0.02f, r * 0.1f + 0.02f, r * 0.05f + 0.02f, 0.0005f, 1, 80);
            pBit->m_nMotion = 1;
            pBit->m_fMoveY = 0.0f;
            pBit->SetColor(0xFF6688AA);
        } else if (m_nKind == 2) {
            const float g = float(CoreRand() % 20 + 5) * 0.2f;
            pBit = new KXEffectBillBoard(0, 900, g, g, g, 0.0005f, 1, 80);
            pBit->m_nMotion = 3;
            pBit->m_fMoveY = 2.0f;
            pBit->SetColor(0xFF6677CC);
        } else {
            const float g = float(CoreRand() % 20 + 3) * 0.2f;
            pBit = new KXEffectBillBoard(0, 1500, g, g, g, 0.00001f, 1, 80);
            pBit->m_nMotion = 3;
            pBit->m_fMoveY = 5.0f;
            pBit->m_fMoveX = 1.0f;
            pBit->SetColor(0xFFFF0000);
            // Lowers the mesh along with the new billboard, which copies this position below. The
            // drop doesn't add up, because the position is recomputed on each update.
            m_vPosition.y -= 0.8f;
        }
        pBit->m_nBlendMode = 1;
        pBit->m_vPosition = m_vPosition;
        pBit->m_vBase = m_vPosition;
        pGroup->AddChild(pBit);
    }
    return 1;
}

int KXEffectMeshRotate::Draw() {
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (m_bInView == 0) {
        return 0;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    KXMesh* pMesh = nullptr;
    if (m_nBlendMode == 1) {
        pMesh = GetEffectMesh(m_nMesh, 1);
        if (pMesh == nullptr) {
            return 0;
        }
        p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
        p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
        p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
        // Brightness follows size for kinds other than 1. Under the pulse, scale 0.6 gives a
        // factor of about 0.95 and 0.8 about 0.59, so the mesh dims as it swells.
        const float f = m_nKind == 1 ? 1.0f : std::sin(kPi * m_fScale);
        PaintMeshVertices(pMesh, PackArgb(int32_t(float(m_nAlpha) * f), int32_t(float(m_nRed) * f),
                                          int32_t(float(m_nGreen) * f), int32_t(float(m_nBlue) * f)));
    } else {
        pMesh = GetEffectMesh(m_nMesh, 0);
        if (pMesh == nullptr) {
            return 0;
        }
        p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
        p->SetRenderState(plat::D3DRS_LIGHTING, 1);
        p->SetRenderState(plat::D3DRS_FOGENABLE, p->m_nFogEnable);
        KXScene* pScene = GetCurrentKXScene();
        const plat::D3DXCOLOR g =
            pScene != nullptr ? pScene->GetGroundColor(m_vPosition.x, m_vPosition.z) : plat::D3DXCOLOR{1, 1, 1, 1};
        const plat::D3DCOLORVALUE& L = p->m_LightColor0;
        // A lit mesh takes 0.2 of the ground colour and 0.3 of the light: with both at 1.0 a
        // channel is 0.5.
        const plat::D3DCOLORVALUE c{0.2f * g.r + 0.3f * L.r, 0.2f * g.g + 0.3f * L.g, 0.2f * g.b + 0.3f * L.b, 1.0f};
        plat::D3DMATERIAL9 mat{};
        mat.Diffuse = mat.Ambient = mat.Emissive = c;
        mat.Specular = plat::D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        mat.Power = 0.0f;
        p->m_pDevice->SetMaterial(&mat);
    }
    pMesh->m_fScaleXZ = m_fScale;
    pMesh->m_fScaleY = m_fScale;
    // The mesh is rendered with a fixed roll of a quarter turn; the pitch applies to kind 1 alone.
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, m_fYaw, m_nKind == 1 ? m_fPitch : 0.0f, kPi / 2.0f, 0,
                    0);
    return 1;
}
