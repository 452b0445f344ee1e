// The sea: its grid mesh, the per-frame waves of its three looks, its draw and the wave-height query.
#include "world/kx_sea.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "models/kx_mesh.h"
#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "world/terrain_zone.h"

using namespace plat;

namespace {

// Builds a flat grid of two-unit cells, reshapes it on the CPU with each update and draws it with
// up to two texture layers. InitObject turns the placement parameters into cell counts and a mesh;
// SetPosition sizes the ground rectangle from those counts, so it has to come after. FrameUpdate
// stores the game time in m_dwTime and has MoveWaves rewrite the vertex buffer, and GetWaveHeight
// answers from that same stored time. MoveWaves and Draw both pick the look by the sea's own
// position first and the terrain zone second, and must keep agreeing on that order.
constexpr double kPi = std::numbers::pi;
constexpr uint32_t kSeaFirstTexture = 3;
constexpr int32_t kSpecialWaterTexture = 406;

// Folds the two null cases, no render device and no Direct3D device behind it, into one pointer
// for the caller to test.
RenderDevice* Render() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr ? g_pRenderDevice : nullptr;
}

void SetState(RenderDevice& r, D3DRENDERSTATETYPE eState, uint32_t uValue) {
    r.SetRenderState(eState, static_cast<int32_t>(uValue));
}

void SetStage(RenderDevice& r, int32_t nStage, D3DTEXTURESTAGESTATETYPE eState, uint32_t uValue) {
    r.SetTextureStageState(nStage, eState, static_cast<int32_t>(uValue));
}

// Zone kinds 1, 2 and 5 have no open sky: their water is darker and lit.
bool IsClosedZone(int32_t nZone) {
    return nZone == 1 || nZone == 2 || nZone == 5;
}

bool IsOpenZone(int32_t nZone) {
    return nZone == 0 || nZone == 3 || nZone == 4;
}

} // namespace

bool IsSeaGridSizeAllowed(int32_t nCellsX, int32_t nCellsZ) {
    if (nCellsX < 1 || nCellsZ < 1) {
        return false;
    }
    // Vertices outnumber cells by one along each side, so 255 x 255 cells give 256 * 256 = 65536
    // and pass, while 256 x 255 give 65792 and fail. The 64-bit product keeps huge counts from
    // wrapping round to a small, accepted number.
    return (uint64_t(nCellsX) + 1) * (uint64_t(nCellsZ) + 1) <= kSeaMaxVertices;
}

KXSea::KXSea() {
    m_nType = 2;
    m_fYaw = 0.0f;
}

KXSea::~KXSea() {
    DeleteMesh();
}

void KXSea::DeleteMesh() {
    delete m_pMesh;
    m_pMesh = nullptr;
}

int32_t KXSea::InitObject() {
    // The parameters are lengths in world units and a cell is 2 units wide: an m_nParam2 of 40
    // gives 20 cells along x. m_nParam2 is cleared once read, so both parameters have to be set
    // before each call.
    m_nCellsX = m_nParam2 / 2;
    m_nCellsZ = m_nParam1 / 2;
    m_nParam2 = 0;
    if (m_pMesh != nullptr) {
        return 0;
    }
    const int32_t W = m_nCellsX;
    const int32_t D = m_nCellsZ;
    // A grid of no cell, or one whose vertices a 16-bit index cannot reach, gets no mesh.
    if (!IsSeaGridSizeAllowed(W, D)) {
        WriteLogLine("Sea grid %d x %d refused (16-bit indices)\r\n", W, D);
        return 0;
    }
    Device9* pDevice = g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
    const uint32_t uVertices = uint32_t(W + 1) * uint32_t(D + 1);
    const uint32_t uTriangles = 2u * uint32_t(W) * uint32_t(D);
    m_pMesh = new KXMesh();
    m_pMesh->m_dwVertexSize = sizeof(SeaVertex);
    m_pMesh->m_dwFVF = kSeaVertexFvf;
    m_pMesh->m_aTextureIndex[0] = kSeaFirstTexture;
    m_pMesh->m_dwAttributeCount = 1;
    // One range covers the whole grid, so a single subset draws all of it. A 20 x 10 grid has 21 *
    // 11 = 231 vertices and 400 triangles.
    m_pMesh->m_aAttributeRanges[0] = MeshAttributeRange{0, 0, uTriangles, 0, uVertices};
    m_pMesh->m_uVertexCount = uVertices;
    m_pMesh->m_uIndexCount = uTriangles * 3;

    void* pLocked = nullptr;
    // The null device test must stay first, since the later operands call through the pointer.
    // Managed buffers survive a device reset, so the sea needs no restore step of its own.
    if (pDevice == nullptr ||
        FAILED(pDevice->CreateVertexBuffer(uVertices * sizeof(SeaVertex), 0, kSeaVertexFvf, D3DPOOL_MANAGED,
                                           &m_pMesh->m_pVertexBuffer, nullptr)) ||
        m_pMesh->m_pVertexBuffer == nullptr || FAILED(m_pMesh->m_pVertexBuffer->Lock(0, 0, &pLocked, 0))) {
        DeleteMesh();
        WriteLogLine("Can't Create Vertex Buffer in SeaMesh\r\n");
        return 0;
    }
    auto* pVertex = static_cast<SeaVertex*>(pLocked);
    for (int32_t i = 0; i <= D; ++i) {
        for (int32_t j = 0; j <= W; ++j) {
            SeaVertex& v = pVertex[(W + 1) * i + j];
            // Centred also for odd counts: x runs from -W to W in steps of 2.
            v.x = float(2 * j - W);
            v.y = 0.0f;
            v.z = float(2 * i - D);
            // The first layer repeats every 2 cells (4 units) and the second every 12 cells (24
            // units). These are the starting values; MoveWaves overwrites some of them depending
            // on the look, and the others stay as written here.
            v.u0 = float(j) / 2.0f;
            v.v0 = float(i) / 2.0f;
            v.u1 = float(j) / 12.0f;
            v.v1 = float(i) / 12.0f;
        }
    }
    m_pMesh->m_pVertexBuffer->Unlock();

    pLocked = nullptr;
    // Six indices of two bytes make a cell, or 6 bytes per triangle.
    if (FAILED(pDevice->CreateIndexBuffer(uTriangles * 6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &m_pMesh->m_pIndexBuffer, nullptr)) ||
        m_pMesh->m_pIndexBuffer == nullptr || FAILED(m_pMesh->m_pIndexBuffer->Lock(0, 0, &pLocked, 0))) {
        DeleteMesh();
        WriteLogLine("Can't Create Index Buffer in SeaMesh\r\n");
        return 0;
    }
    auto* pIndex = static_cast<uint16_t*>(pLocked);
    for (int32_t l = 0; l < D; ++l) {
        for (int32_t m = 0; m < W; ++m) {
            // The narrowing loses nothing because the size check holds the highest index to 65535.
            // With W = 2 the first cell has a = 0 and b = 3, which gives the triangles 0, 3, 1 and
            // 3, 4, 1.
            const auto a = uint16_t((W + 1) * l + m);
            const auto b = uint16_t((W + 1) * (l + 1) + m);
            const uint16_t aQuad[6] = {a, b, uint16_t(a + 1), b, uint16_t(b + 1), uint16_t(a + 1)};
            std::memcpy(pIndex, aQuad, sizeof(aQuad));
            pIndex += 6;
        }
    }
    m_pMesh->m_pIndexBuffer->Unlock();
    return 1;
}

void KXSea::SetPosition(float fX, float fHeight, float fZ) {
    KXObject::SetPosition(fX, fHeight, fZ);
    // The cell count doubles as the half width, as a cell is 2 units: 20 cells centred on x = 100
    // span 80 to 120. With the counts still 0 the rectangle is empty and Holds is false
    // everywhere.
    m_rcArea.left = TruncToInt(m_fX - float(m_nCellsX));
    m_rcArea.right = TruncToInt(float(m_nCellsX) + m_fX);
    m_rcArea.top = TruncToInt(m_fZ - float(m_nCellsZ));
    m_rcArea.bottom = TruncToInt(float(m_nCellsZ) + m_fZ);
}

bool KXSea::IsSpecialWater() const {
    // A shift by 7 divides by 128, so the special tiles cover x from 3584 to 3839 and z from 2816
    // to 3071. The sea's centre decides, which gives the whole grid one look even where it reaches
    // over a tile border.
    const int32_t nTileX = TruncToInt(m_fX) >> 7;
    const int32_t nTileZ = TruncToInt(m_fZ) >> 7;
    return (nTileX == 28 || nTileX == 29) && (nTileZ == 22 || nTileZ == 23);
}

bool KXSea::Holds(float fX, float fZ) const {
    return PtInRect(&m_rcArea, POINT{TruncToInt(fX), TruncToInt(fZ)}) != 0;
}

float KXSea::GetWaveHeight(float fX, float fZ) const {
    if (!Holds(fX, fZ)) {
        return -100.0f;
    }
    // The wave runs along x alone; z matters just for the rectangle test. Over 12000 ticks the
    // time term grows by 4 pi, two full cycles, so the modulo wraps without a jump. The result
    // lies between -0.2 and 0: at time 0, one unit from the left edge gives sin(pi / 2) and 0,
    // three units give -0.2.
    const double dPhase =
        (double(fX) - double(m_rcArea.left)) * kPi / 2.0 + double(m_dwTime % 12000u) / 6000.0 * 2.0 * kPi;
    return static_cast<float>(std::sin(dPhase) * 0.1 - 0.1);
}

void KXSea::MoveWaves(SeaVertex* pVertices) const {
    const int32_t W = m_nCellsX;
    const int32_t D = m_nCellsZ;
    // Reducing the time first keeps the texture offsets small. Each scroll below moves by exactly
    // one texture repeat per period, so it wraps unseen.
    const double t12 = double(m_dwTime % 12000u);
    const double t18 = double(m_dwTime % 18000u);
    const bool bSpecial = IsSpecialWater();
    const int32_t nZone = g_nTerrainZone;
    for (int32_t i = 0; i <= D; ++i) {
        for (int32_t j = 0; j <= W; ++j) {
            SeaVertex& v = pVertices[(W + 1) * i + j];
            if (bSpecial) {
                v.v0 = float(i / 9.5 + t18 / 18000.0);
                v.u0 = float(j / 9.5);
                v.v1 = float(i / 3.8);
                v.u1 = float(j / 3.8 + t18 / 18000.0);
                // The taller waves here swing between -1.0 and 0.8, and their pattern repeats
                // every 9 columns.
                v.y = float(std::sin(j * kPi / 4.5 + 2.0 * t12 / 6000.0) * 0.9 - 0.1);
                continue;
            }
            // Closed zones scroll the first texture layer and open zones the second. A zone in
            // neither group still gets the height wave but keeps the coordinates from InitObject.
            if (IsClosedZone(nZone)) {
                v.v0 = float(i / 1.2 + t12 / 12000.0);
                v.u0 = float(j / 1.8);
            } else if (IsOpenZone(nZone)) {
                v.v1 = float(i / 3.0 + t12 / 12000.0);
            }
            // Four columns make one wave: at time 0, columns 0 to 3 get heights -0.1, -0.05, -0.1
            // and -0.15. Zone 2 lies 0.05 higher, so its crests just reach 0.
            const double dWave = std::sin(j * kPi / 2.0 + t12 / 6000.0 * 2.0 * kPi) * 0.05;
            v.y = float(nZone == 2 ? dWave - 0.05 : dWave - 0.1);
        }
    }
}

int KXSea::FrameUpdate(uint32_t) {
    // Stored before the mesh checks, so GetWaveHeight keeps moving for a sea that has no mesh.
    m_dwTime = GetGameTimeNow();
    if (m_pMesh == nullptr || m_pMesh->m_pVertexBuffer == nullptr) {
        return 1;
    }
    void* pLocked = nullptr;
    if (FAILED(m_pMesh->m_pVertexBuffer->Lock(0, 0, &pLocked, 0)) || pLocked == nullptr) {
        return 1;
    }
    MoveWaves(static_cast<SeaVertex*>(pLocked));
    m_pMesh->m_pVertexBuffer->Unlock();
    return 1;
}

int32_t KXSea::UpdateVisibility() {
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectServer) {
        return 1;
    }
    // A pass from the base test ends here. Otherwise the sea still counts as in view when its
    // centre is near the focus object: offsets of 20 and 20 give 28.3 and pass, 30 and 20 give
    // 36.06 and fail. No camera, or a focus that is not a KXObject, means not in view.
    if (KXObject::UpdateVisibility() == 1) {
        return 1;
    }
    m_bInView = 0;
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
    if (pFocus != nullptr) {
        const float dx = pFocus->m_fX - m_fX;
        const float dz = pFocus->m_fZ - m_fZ;
        m_bInView = std::sqrt(dx * dx + dz * dz) < kSeaNearFocusDistance ? 1 : 0;
    }
    return m_bInView;
}

int KXSea::Draw() {
    if (UpdateVisibility() == 0) {
        return 0;
    }
    RenderDevice* pRender = Render();
    if (m_pMesh == nullptr || pRender == nullptr) {
        return 1;
    }
    RenderDevice& r = *pRender;
    SetState(r, D3DRS_ALPHABLENDENABLE, m_bAlphaBlend == 1 ? TRUE : FALSE);

    const bool bSpecial = IsSpecialWater();
    const bool bClosed = !bSpecial && IsClosedZone(g_nTerrainZone);
    D3DMATERIAL9& m = m_Material;
    // The specular alpha keeps what the diffuse alpha held before this draw.
    const float fOldDiffuseAlpha = m.Diffuse.a;
    IDirect3DTexture9* pStage1 = nullptr;
    if (bSpecial) {
        // This look blends whatever m_bAlphaBlend says.
        SetState(r, D3DRS_ALPHABLENDENABLE, TRUE);
        m.Diffuse = {0.9f, 0.9f, 0.9f, 0.9f};
        m.Ambient = {0.9f, 0.9f, 0.9f, 0.9f};
        m.Emissive = {0.9f, 0.9f, 0.9f, 0.9f};
        m_pMesh->m_bEffectTextures = 1;
        m_pMesh->m_aTextureIndex[0] = kSpecialWaterTexture;
        if (g_pTextureManager != nullptr) {
            pStage1 = g_pTextureManager->GetEffectTexture(kSpecialWaterTexture, 5000);
        }
    } else if (!bClosed) {
        m.Diffuse = {0.5f, 0.5f, 0.5f, 0.9f};
        m.Ambient = {0.5f, 0.5f, 0.5f, 0.9f};
        m.Emissive = {0.1f, 0.1f, 0.1f, 0.1f};
        m_pMesh->m_bEffectTextures = 0;
        m_pMesh->m_aTextureIndex[0] = 2;
        if (g_pTextureManager != nullptr) {
            pStage1 = g_pTextureManager->GetModelTexture(3, 10000);
        }
    } else {
        m.Diffuse = {0.5f, 0.5f, 0.5f, 0.5f};
        m.Ambient = {0.5f, 0.5f, 0.5f, 0.0f};
        m.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
        m_pMesh->m_bEffectTextures = 0;
        m_pMesh->m_aTextureIndex[0] = 8;
        if (g_pTextureManager != nullptr) {
            pStage1 = g_pTextureManager->GetModelTexture(9, 10000);
        }
    }
    m.Specular = {m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, fOldDiffuseAlpha};
    r.SetTexture(1, pStage1);
    // Stage 1 samples with u1 and v1, which lets the two layers scale and scroll independently.
    SetStage(r, 1, D3DTSS_TEXCOORDINDEX, 1);
    SetState(r, D3DRS_FOGENABLE, FALSE);
    if (bSpecial) {
        // The result is src * (1 - src) + dst * src: a source of 0.8 over 0.5 gives 0.16 + 0.4 =
        // 0.56.
        SetState(r, D3DRS_SRCBLEND, D3DBLEND_INVSRCCOLOR);
        SetState(r, D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
        SetStage(r, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetStage(r, 1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetState(r, D3DRS_CULLMODE, D3DCULL_CCW);
    } else if (!bClosed) {
        SetState(r, D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
        SetState(r, D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
        SetStage(r, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetStage(r, 1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        SetState(r, D3DRS_CULLMODE, D3DCULL_NONE);
    } else {
        SetState(r, D3DRS_LIGHTING, TRUE);
        SetState(r, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        SetState(r, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        SetState(r, D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
        SetState(r, D3DRS_ALPHATESTENABLE, FALSE);
        // Without depth writes, things drawn later below the surface are not cut away by it.
        SetState(r, D3DRS_ZWRITEENABLE, FALSE);
        SetStage(r, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        SetStage(r, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        // With stage 1 off, the colour comes from the first layer alone.
        SetStage(r, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        SetState(r, D3DRS_CULLMODE, D3DCULL_NONE);
    }
    r.m_pDevice->SetMaterial(&m);

    D3DXMATRIX matMove;
    D3DXMatrixTranslation(&matMove, m_fX, m_fHeight, m_fZ);
    // Row vectors apply the left matrix first, so the device's world transform acts before the
    // move to the sea's place.
    const D3DXMATRIX matWorld = r.m_matWorld * matMove;
    r.m_pDevice->SetTransform(D3DTS_WORLD, &matWorld);
    m_pMesh->DrawSubsets(0, 0);

    SetStage(r, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetStage(r, 1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetState(r, D3DRS_CULLMODE, D3DCULL_CCW);
    SetStage(r, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    SetStage(r, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // ONE with INVSRCALPHA is the same resting blend pair that the weather draws leave behind.
    SetState(r, D3DRS_SRCBLEND, D3DBLEND_ONE);
    SetState(r, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return 1;
}
