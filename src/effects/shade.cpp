// The ground shade's mesh, its terrain heights, fades and drawing.
#include "effects/shade.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "core/game_clock.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/terrain_zone.h"

namespace {

// A grid index of 64 counts as 63.
int32_t GridIndex(int32_t n) {
    return n == kTerrainVertsPerSide ? kTerrainVertsPerSide - 1 : n;
}

bool InGrid(int32_t n) {
    return n >= 0 && n < kTerrainVertsPerSide;
}

// The first grid column (or row) of an n-cell decal centred on v.
int32_t FirstLine(float v, int32_t n) {
    // A point far outside the world (a corrupt list record) lays its decal far outside too; the grid line
    // stays small enough that the vertex and tile sums below cannot overflow.
    constexpr int32_t kFarLine = 1 << 26;
    // Grid lines lie 2 units apart. With n 2 and v 5.5, c0 starts at 1; 1.5 is greater than 0.5,
    // so it becomes 2 and the decal covers 4 to 8. The division rounds toward zero, hence the
    // mirrored test for negative v.
    int32_t c0 = std::clamp(TruncToInt(v / 2.0f), -kFarLine, kFarLine) - n / 2;
    if (v < 0.0f && (float(c0 + 1) * 2.0f - v) > (v - float(c0) * 2.0f)) {
        --c0;
    } else if (v > 0.0f && (v - float(c0 + 1) * 2.0f) > (float(c0 + 2) * 2.0f - v)) {
        ++c0;
    }
    return c0;
}

} // namespace

// The chosen value outlasts the shade. DrawMesh switches the alpha test off for its own triangles,
// then back on without setting the reference again, so it applies to whatever is drawn next.
uint32_t ShadeAlphaRef(int32_t bNvidia, uint32_t uColorDepth) {
    if (bNvidia != 0) {
        return uColorDepth == 32 ? 0xFF000000u : 0xF000u;
    }
    return uColorDepth == 32 ? 221u : 13u;
}

// Builds a square grid of at least 2 cells a side; 4 cells make 25 vertices and 96 indices. The
// index list never changes afterwards, while SetPosition fills in places and texture coordinates.
// A shade without a mesh is a valid state that the other methods check for.
KXShade::KXShade(int32_t nCells, int32_t nTexture, float fScale) : m_nTexture(nTexture), m_fScale(fScale) {
    m_nCells = nCells < 2 ? 2 : nCells;
    const int32_t w = m_nCells + 1;
    m_nVertexCount = w * w;
    m_nIndexCount = 6 * m_nCells * m_nCells;
    // A grid past 16-bit indices cannot be drawn; it stays without a mesh like a failed allocation.
    if (m_nVertexCount <= 65536) {
        m_pVertices.reset(new (std::nothrow) EffectVertex[size_t(m_nVertexCount)]);
        m_pIndices.reset(new (std::nothrow) uint16_t[size_t(m_nIndexCount)]);
    }
    // If either array is missing both are dropped, so testing m_pVertices alone is enough
    // elsewhere.
    if (m_pVertices == nullptr || m_pIndices == nullptr) {
        m_pVertices.reset();
        m_pIndices.reset();
    } else {
        for (int32_t n = 0; n < m_nVertexCount; ++n) {
            m_pVertices[n].m_dwColor = 0xFFFFFFFF;
        }
        // Each cell becomes two triangles sharing a diagonal. With 4 cells a side the first cell
        // gives 0, 5, 1 and 5, 6, 1.
        uint16_t* p = m_pIndices.get();
        for (int32_t j = 0; j < m_nCells; ++j) {
            for (int32_t k = 0; k < m_nCells; ++k) {
                *p++ = uint16_t(k + j * w);
                *p++ = uint16_t(k + (j + 1) * w);
                *p++ = uint16_t(k + 1 + j * w);
                *p++ = uint16_t(k + (j + 1) * w);
                *p++ = uint16_t(k + 1 + (j + 1) * w);
                *p++ = uint16_t(k + 1 + j * w);
            }
        }
    }
    m_bEnabled = 1;
    m_nBlendMode = 0;
    m_nFadeMode = 1;
    // A life time of 0 means the shade neither expires nor fades.
    m_nLifeTime = 0;
    m_nStartTime = g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : 0;
}

KXShade::~KXShade() = default;

// Needs a mesh, which the callers check. It leaves the stored base channels alone, so a fade can
// scale from the full colour each frame.
void KXShade::SetAllColors(uint32_t dwColor) {
    for (int32_t n = 0; n < m_nVertexCount; ++n) {
        m_pVertices[n].m_dwColor = dwColor;
    }
}

void KXShade::SetColor(uint32_t dwArgb) {
    if (m_pVertices == nullptr) {
        return;
    }
    SetAllColors(dwArgb);
    // The channels are kept apart because FrameUpdate multiplies them while fading. 0x80FF4000 is
    // stored as alpha 128, red 255, green 64, blue 0.
    m_nAlpha = int32_t(dwArgb >> 24);
    m_nRed = int32_t((dwArgb >> 16) & 0xFF);
    m_nGreen = int32_t((dwArgb >> 8) & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

// Lays the grid over the terrain around the given centre, in world coordinates. The texture angle
// and blend mode are read here, so a change to either shows in the vertices only after the next
// call. Returns 0 without a mesh.
int KXShade::SetPosition(float fX, float fZ) {
    if (m_pVertices == nullptr) {
        return 0;
    }
    m_vPosition = Vector3{fX, 0.0f, fZ};
    const int32_t n = m_nCells;
    const int32_t c0 = FirstLine(fX, n);
    const int32_t r0 = FirstLine(fZ, n);
    const float a = m_fTextureAngle;
    const float fCos = std::cos(a);
    const float fSin = std::sin(a);
    KXScene* pScene = GetCurrentKXScene();
    const KXGround* pGround = pScene != nullptr ? pScene->m_pCurrentGround : nullptr;
    const bool bSelectGlow = pScene != nullptr && pScene->GetSceneId() == kSceneKindSelectChar && m_nBlendMode == 1;

    // The floor under the decal's centre, from the tile's walk grid.
    int32_t nFloor = 0;
    if (pGround != nullptr) {
        // A tile is 128 units wide. On tile 2 an fX of 300 becomes 44.
        const int32_t cx = TruncToInt(fX - 128.0f * float(pGround->m_nTileX));
        const int32_t cz = TruncToInt(fZ - 128.0f * float(pGround->m_nTileY));
        auto Cell = [&](int32_t x, int32_t z, int32_t* pnOut) {
            if (x < 0 || x >= kTerrainCellsPerSide || z < 0 || z >= kTerrainCellsPerSide) {
                return false;
            }
            *pnOut = pGround->m_aCellHeights[z][x];
            return true;
        };
        // A centre outside the tile leaves nFloor at 0.
        Cell(cx, cz, &nFloor);
        // Heights are in tenths. Beside a high cell the first neighbour lower than 10 takes over:
        // a floor of 30 next to one of 5 counts as 5. If no neighbour is that low, the high floor
        // stays.
        if (nFloor >= 11) {
            const int32_t aOffsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            for (const auto& rOffset : aOffsets) {
                int32_t nNear = 0;
                if (Cell(cx + rOffset[0], cz + rOffset[1], &nNear) && nNear < 10) {
                    nFloor = nNear;
                    break;
                }
            }
        }
    }

    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 0; j <= n; ++j) {
            EffectVertex& rVertex = m_pVertices[j + i * (n + 1)];
            // Vertices sit on the fixed terrain lines, not around the exact centre. The smooth
            // movement comes from the texture coordinates below.
            const float x = float((c0 + j) * 2);
            const float z = float((r0 + i) * 2);
            rVertex.m_vPosition.x = x;
            rVertex.m_vPosition.z = z;
            // Shifts and turns the texture so that its middle falls on the centre. At angle 0 with
            // n 4 and fX 8, the vertex at x 4 gets u -1, the one at 12 gets 0, and the centre is
            // at -0.5.
            const float dx = (fX - x) / float(2 * n);
            const float dz = -(fZ - z) / float(2 * n);
            rVertex.m_fU = -fCos * dx - fSin * dz - 0.5f;
            rVertex.m_fV = fSin * dx - fCos * dz - 0.5f;
            if (pGround == nullptr) {
                if (InGrid(GridIndex(c0 + j)) && InGrid(GridIndex(r0 + i))) {
                    rVertex.m_vPosition.y = 0.05f;
                }
                continue;
            }
            const int32_t gi = GridIndex(c0 + j - 64 * pGround->m_nTileX);
            const int32_t gj = GridIndex(r0 + i - 64 * pGround->m_nTileY);
            float& rfY = rVertex.m_vPosition.y;
            if (InGrid(gi) && InGrid(gj)) {
                const float fGround = float(pGround->Vertex(gi, gj).m_cHeight) * 0.1f;
                // A walkable floor at least 0.3 above the terrain carries the decal. Floor 8 over
                // ground 5 gives 0.85, while floor 7 stays on the ground at 0.55. The bound sits
                // just under 0.3 to absorb float rounding, and the 0.05 lifts the decal off the
                // surface.
                if (float(nFloor) * 0.1f - fGround >= 0.299999f) {
                    rfY = float(nFloor) * 0.1f + 0.05f;
                } else {
                    rfY = fGround + 0.05f;
                }
            } else {
                const KXGround* pNeighbour = pGround->m_pWest != nullptr    ? pGround->m_pWest
                                             : pGround->m_pEast != nullptr  ? pGround->m_pEast
                                             : pGround->m_pSouth != nullptr ? pGround->m_pSouth
                                                                            : pGround->m_pNorth;
                if (pNeighbour != nullptr) {
                    const int32_t ni = GridIndex(c0 + j - 64 * pNeighbour->m_nTileX);
                    const int32_t nj = GridIndex(r0 + i - 64 * pNeighbour->m_nTileY);
                    if (InGrid(ni) && InGrid(nj)) {
                        rfY = float(pNeighbour->Vertex(ni, nj).m_cHeight) * 0.1f + 0.05f;
                    }
                }
            }
            // The additive glow in character selection is raised another 0.1, and a vertex higher
            // than 5 is put at 0.5.
            if (bSelectGlow) {
                rfY = rfY <= 5.0f ? rfY + 0.1f : 0.5f;
            }
        }
    }
    return 1;
}

int KXShade::FrameUpdate(uint32_t) {
    if (m_pVertices == nullptr) {
        return 0;
    }
    const uint32_t uNow = EffectNow();
    // The unsigned difference stays right when the clock wraps. The pass goes on after marking, so
    // colours are still computed for this frame.
    if (m_nLifeTime != 0 && uNow - m_nStartTime > m_nLifeTime) {
        MarkEffectDead(this);
    }
    if (m_nLifeTime != 0) {
        // The age maps to 0..pi. Mode 1 rises from nothing to full at half life and sinks again;
        // other modes start full and only sink. With life 1000 and alpha 200, age 500 gives 200 in
        // mode 1 and 141 otherwise.
        const double t = double(uNow - m_nStartTime) / double(m_nLifeTime) * std::numbers::pi;
        const double f = m_nFadeMode == 1 ? std::fabs(std::sin(t)) : std::fabs(std::cos(t / 2.0));
        const int32_t nAlpha = int32_t(double(m_nAlpha) * f);
        const bool bKeep = m_bFadeAlphaOnly == 1;
        const int32_t nRed = bKeep ? m_nRed : int32_t(double(m_nRed) * f);
        const int32_t nGreen = bKeep ? m_nGreen : int32_t(double(m_nGreen) * f);
        const int32_t nBlue = bKeep ? m_nBlue : int32_t(double(m_nBlue) * f);
        SetAllColors(PackArgb(nAlpha, nRed, nGreen, nBlue));
        // Clears three vertices at the last corner to transparent: with 4 cells these are 24, 23
        // and 19. This has to follow SetAllColors, which would overwrite them.
        if (m_nCells >= 3) {
            const int32_t nLast = m_nVertexCount - 1;
            m_pVertices[nLast].m_dwColor = 0;
            m_pVertices[nLast - 1].m_dwColor = 0;
            m_pVertices[nLast - (m_nCells + 1)].m_dwColor = 0;
        }
    }
    // Timed shades and those with another blend mode keep their own colours. A plain permanent
    // shade is recoloured every frame by the terrain zone, so a colour given through SetColor does
    // not last on it.
    if (m_nLifeTime != 0 || m_nBlendMode != 0) {
        return 1;
    }
    SetAllColors(g_nTerrainZone == 3 ? 0xA0A0A0A0u : 0xFFFFFFFFu);
    return 1;
}

int KXShade::UpdateVisibility() {
    // A disabled shade reports 0, and Draw then skips its mesh.
    if (m_bEnabled == 0) {
        return 0;
    }
    m_fRadius = float(m_nCells) / 2.0f;
    return KXEffect::UpdateVisibility();
}

// Returns 1 even when the shade is not visible; 0 means that reduced effects have switched it off.
int KXShade::Draw() {
    if (g_bReducedEffects == 1) {
        return 0;
    }
    if (UpdateVisibility() == 1) {
        DrawMesh();
    }
    return 1;
}

// Sets its own render states, draws from the arrays in memory, then puts back several of them. The
// destination blend, fog and alpha reference stay as set here, so later drawing must not count on
// their earlier values.
void KXShade::DrawMesh() {
    if (m_pVertices == nullptr || m_pIndices == nullptr || g_pRenderDevice == nullptr ||
        g_pRenderDevice->m_pDevice == nullptr) {
        return;
    }
    RenderDevice* p = g_pRenderDevice;
    plat::D3DXMATRIX matIdentity;
    plat::D3DXMatrixIdentity(&matIdentity);
    // The vertices already hold world coordinates, so the world matrix has to be identity.
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &matIdentity);
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_ALPHAREF, int32_t(ShadeAlphaRef(p->m_nNvidiaAdapter, p->m_uColorDepth)));
    // Mode 1 adds its light to the picture, and fog is off because it would tint what is added.
    // Other modes blend by alpha and follow the device's fog setting.
    if (m_nBlendMode == 1) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
        SetEffectColorOp(plat::D3DTOP_SELECTARG1);
        p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    } else {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
        SetEffectColorOp(plat::D3DTOP_MODULATE);
        p->SetRenderState(plat::D3DRS_FOGVERTEXMODE, plat::D3DFOG_LINEAR);
        p->SetRenderState(plat::D3DRS_FOGENABLE, p->m_nFogEnable);
    }
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    // The decal lies almost on the ground, so it writes no depth that could hide things drawn
    // later at the same height.
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    p->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(m_nTexture, 10000) : nullptr);
    // The counts must match the constructor's grid: 4 cells a side are 32 triangles over 25
    // vertices.
    p->m_pDevice->DrawIndexedPrimitiveUP(plat::D3DPT_TRIANGLELIST, 0, uint32_t(m_nVertexCount),
                                         uint32_t(2 * m_nCells * m_nCells), m_pIndices.get(), plat::D3DFMT_INDEX16,
                                         m_pVertices.get(), sizeof(EffectVertex));
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    SetEffectColorOp(plat::D3DTOP_SELECTARG1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
}
