// The terrain draw pass: the window of cells in front of the camera, the coarser grid in the distance,
// the edge strips, two texture layers, the lava and water of the enclosed zones, the quake wave, the
// simple path, the screen test and the detail texture addressed by camera-space position.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/camera.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "packs/settings.h"
#include "render/generated_textures.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/float_rules.h"
#include "world/kx_ground.h"

using namespace plat;

namespace {

// Vertices run from 0 to 63, but a tile is 64 drawn cells wide, so the cells of row or column 63
// have no vertex beyond them and are stretched flat from the last one.
constexpr int32_t kLast = kTerrainVertsPerSide - 1;
constexpr uint32_t kEnvKeepMs = 5000;
// The flag order must match the field order of TerrainQuadVertex: position 12 bytes, normal 12,
// colour 4, two coordinate pairs 16, together 44. The simple format below adds up to 24 in the
// same way and has no normal.
constexpr uint32_t kQuadFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2;
constexpr uint32_t kSimpleFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Decides whether texture stage 1 carries the vertex's second texture. Zones 1 and 2 use that
// stage for lava and water instead, and the remaining zone draws only the base layer.
bool HasSecondLayer(int32_t nZone) {
    return nZone == 0 || nZone == 3 || nZone == 4;
}

// The corners of one cell: grid position, vertex and its layer coordinates.
struct CellCorners {
    // Corner order is (x0, z0), (x0, z1), (x1, z0), (x1, z1), which is the order a two-triangle
    // strip needs and the order of the entries in TerrainUvSet as Draw reads them.
    float afX[4];
    float afZ[4];
    int32_t anVertex[4]; // vertex column + 64 x row
};

CellCorners MakeCorners(int32_t nCol, int32_t nRow, int32_t nStepX, int32_t nStepZ) {
    // Only the vertex indices are clamped, so reads stay inside the 64 x 64 grid: column 61 with
    // step 2 reads 61 and 63, column 63 reads 63 twice.
    const int32_t nCol2 = std::min(nCol + nStepX, kLast);
    const int32_t nRow2 = std::min(nRow + nStepZ, kLast);
    auto V = [](int32_t i, int32_t j) { return j * kTerrainVertsPerSide + i; };
    CellCorners c{};
    const float x0 = float(nCol), x1 = float(nCol + nStepX);
    const float z0 = float(nRow), z1 = float(nRow + nStepZ);
    c.afX[0] = x0, c.afX[1] = x0, c.afX[2] = x1, c.afX[3] = x1;
    c.afZ[0] = z0, c.afZ[1] = z1, c.afZ[2] = z0, c.afZ[3] = z1;
    // Inner cells take four different vertices, while the branches below repeat vertices of the
    // last row or column, which makes the strip level across the edge.
    if (nCol < kLast && nRow < kLast) {
        c.anVertex[0] = V(nCol, nRow), c.anVertex[1] = V(nCol, nRow2);
        c.anVertex[2] = V(nCol2, nRow), c.anVertex[3] = V(nCol2, nRow2);
    } else if (nRow < kLast) {
        // A flat strip to the tile's east edge.
        c.anVertex[0] = c.anVertex[2] = V(kLast, nRow);
        c.anVertex[1] = c.anVertex[3] = V(kLast, nRow2);
    } else if (nCol < kLast) {
        // The flat strip along the north edge: both z corners share the vertex of row 63, so the
        // height changes only along x.
        c.anVertex[0] = c.anVertex[1] = V(nCol, kLast);
        c.anVertex[2] = c.anVertex[3] = V(nCol2, kLast);
    } else {
        for (int k = 0; k < 4; ++k) {
            c.anVertex[k] = V(kLast, kLast);
        }
        // The corner cell always spans 63 to 64, overriding the step; with step 2 the positions
        // computed above would end at 65.
        c.afX[0] = c.afX[1] = 63.0f, c.afX[2] = c.afX[3] = 64.0f;
        c.afZ[0] = c.afZ[2] = 63.0f, c.afZ[1] = c.afZ[3] = 64.0f;
    }
    return c;
}

// Whether a corner in world space lies in front of the camera within the margin around the viewport.
bool CornerOnScreen(const RenderDevice& rDevice, float fX, float fY, float fZ) {
    const D3DXVECTOR3 vWorld(fX, fY, fZ);
    D3DXVECTOR3 vView;
    D3DXVECTOR3 vProjected;
    D3DXVec3TransformCoord(&vView, &vWorld, &rDevice.m_matView);
    D3DXVec3TransformCoord(&vProjected, &vView, &rDevice.m_matProjection);
    // After the divide by w, depth from 0 up to 1 lies between the near and far planes. Written as
    // a negated test, it also rejects a NaN depth.
    if (!(vProjected.z >= 0.0f && vProjected.z < 1.0f)) {
        return false;
    }
    const D3DVIEWPORT9& v = rDevice.m_Viewport;
    // Maps clip space -1..1 to viewport pixels, with y flipped because screen rows grow downward.
    // With X = 0 and Width = 800, a projected x of 0 lands on pixel 400.
    const float fSx = float(v.X) + (vProjected.x + 1.0f) * 0.5f * float(v.Width);
    const float fSy = float(v.Y) + (1.0f - vProjected.y) * 0.5f * float(v.Height);
    // The margin grows with the interface scale and keeps cells whose nearest corner is slightly
    // outside the viewport.
    const float fMx = 50.0f * g_fUIScaleX;
    const float fMy = 50.0f * g_fUIScaleY;
    return fSx > float(v.X) - fMx && fSx < float(v.X) + float(v.Width) + fMx && fSy > float(v.Y) - fMy &&
           fSy < float(v.Y) + float(v.Height) + fMy;
}

// Stands in for device lighting on the simple path, where D3DRS_LIGHTING is off. A colour byte of
// 128 under a light of 1.0 gives (0.15 + 0.28) x 256 = 110. The alpha byte of the result stays 0.
uint32_t SimpleColor(uint32_t dwColor, const D3DCOLORVALUE& rLight) {
    auto Channel = [](uint32_t dw, int nShift, float fLight) {
        const float c = float((dw >> nShift) & 0xFF) / 256.0f;
        const int32_t n = TruncToInt((0.3f * c + 0.28f * fLight) * 256.0f);
        // Without the clamp a strong light could push the value past 255 and spill into the
        // neighbouring colour channel after the shift.
        return uint32_t(std::clamp(n, 0, 255)) << nShift;
    };
    return Channel(dwColor, 16, rLight.r) | Channel(dwColor, 8, rLight.g) | Channel(dwColor, 0, rLight.b);
}

// The half-size of the drawn window.
int32_t WindowHalfSize(const KXCamera& rCamera, int32_t nZone, float fLookX, float fLookZ) {
    const float fPitch = rCamera.m_fPitch;
    // The size starts from the camera distance, but a flat view in the listed zones replaces it
    // with 13, since such a view reaches further than the distance suggests.
    int32_t p = TruncToInt(rCamera.m_fDistance + 1.0f);
    if ((nZone == 0 || nZone == 2 || nZone == 3 || nZone == 4) && fPitch > -0.7f) {
        p = 13;
    }
    // The floor of 6 keeps a close camera from shrinking the window too far: distance 2 gives 3,
    // raised to 6, then 8. A flat outdoor view gives 13 + 2 = 15.
    p = std::max(p, 6) + 2;
    // Shifting by 7 divides by the 128 units of a tile. The tiles 27 to 30 by 21 to 24 get a
    // larger extension: at pitch -0.5 a base of 15 becomes 25 there and 18 elsewhere.
    const int32_t nTileX = TruncToInt(fLookX) >> 7;
    const int32_t nTileZ = TruncToInt(fLookZ) >> 7;
    if (nTileX >= 27 && nTileX <= 30 && nTileZ >= 21 && nTileZ <= 24) {
        if (fPitch > -0.6f) {
            p += 10;
        } else if (fPitch > -0.66f) {
            p += 4;
        } else if (fPitch > -0.68f) {
            p += 3;
        }
    } else if (fPitch > -0.6f) {
        p += 3;
    }
    return p;
}

// The step of a column or row: 0 when the cell is skipped, 2 in the coarse distance, else 1.
int32_t DistanceStep(int32_t nIndex, int32_t nCamera) {
    const int32_t d = std::abs(nIndex - nCamera);
    // The limit depends on the camera's parity so that the first coarse index above the camera is
    // odd. With the camera at 20, index 36 is single, 37 covers 37 and 38, and 38 is skipped; with
    // the camera at 21, the coarse part starts at 39. Comparing with != 0 also handles negative
    // odd camera cells.
    const bool bFar = (nCamera % 2 != 0) ? d > 17 : d > 16;
    if (!bFar) {
        return 1;
    }
    return nIndex % 2 != 0 ? 2 : 0;
}

} // namespace

// Walks a square window of cells ahead of the camera, fills m_aQuad for each one from the vertices
// and normals, adapts it to lava, water or a quake, and draws it straight from that member array,
// so each cell overwrites the last. It relies on FrameUpdate having stored m_nNow. Stage and
// render states changed per cell are put back before the next cell or at the end. Every path
// returns 1.
int KXGround::Draw() {
    RenderDevice* pDevice = g_pRenderDevice;
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pDevice == nullptr || pDevice->m_pDevice == nullptr || pCamera == nullptr) {
        return 1;
    }
    // These early exits come before the first device call, so a tile that draws nothing leaves the
    // device state as it was.
    if (pCamera->m_fPitch > 0.4f ||
        (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectChar)) {
        return 1;
    }
    IDirect3DDevice9* pD3D = pDevice->m_pDevice;
    const uint32_t uNow = m_nNow;
    const int32_t nZone = m_nZone;
    const bool bSimple = pDevice->m_bSimpleRendering == 1;
    const bool bSecond = HasSecondLayer(nZone);
    const bool bEnclosed = nZone == 1 || nZone == 2;

    D3DXMATRIX matScale, matMove, matTemp, matWorld;
    // Quads are built in grid columns, rows and raw height bytes, and this matrix converts them:
    // column 10 with height 30 becomes origin + 20 and 3.0 world units.
    D3DXMatrixScaling(&matScale, 2.0f, 0.1f, 2.0f);
    D3DXMatrixTranslation(&matMove, m_fOriginX, 0.0f, m_fOriginZ);
    // D3DX multiplies row vectors from the left, so the scale applies before the move. In the
    // opposite order the tile origin would be scaled too.
    D3DXMatrixMultiply(&matTemp, &pDevice->m_matWorld, &matScale);
    D3DXMatrixMultiply(&matWorld, &matTemp, &matMove);
    pD3D->SetTransform(D3DTS_WORLD, &matWorld);

    // The camera's look-at point is its focus point.
    const float fLookX = pCamera->m_afFocusPoint[0];
    // The focus point holds only x and z, so index 1 is z here.
    const float fLookZ = pCamera->m_afFocusPoint[1];
    // The camera's cell, two world units each: 51.7 units from the origin gives 51, then 25. It
    // can be negative or above 63 when the camera stands over another tile, and the loops below
    // allow for that.
    const int32_t cx = TruncToInt(fLookX - m_fOriginX) / 2;
    const int32_t cz = TruncToInt(fLookZ - m_fOriginZ) / 2;

    pDevice->SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    pDevice->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    pDevice->SetRenderState(D3DRS_COLORVERTEX, 1);
    pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Simple vertices have no normals and SimpleColor already mixes in the light, so device
    // lighting is switched off for the pass and on again at the end.
    if (bSimple) {
        pDevice->SetRenderState(D3DRS_LIGHTING, 0);
    } else {
        // Set once for the whole pass. In zones with a second layer no cell changes this
        // operation, while in zones 1 and 2 each cell sets its own.
        pDevice->SetTextureStageState(1, D3DTSS_COLOROP, bSecond ? D3DTOP_MODULATE : D3DTOP_DISABLE);
        pDevice->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    }
    pD3D->SetMaterial(&m_Material);

    IDirect3DTexture9* pDetail = nullptr;
    // A null pDetail switches off the extra detail draw of every cell, whether because of the
    // simple path, the setting or a missing texture manager.
    if (!bSimple && GetSettings().m_nTerrainDetail != 0 && g_pTextureManager != nullptr) {
        pDetail = GetNoiseTexture(*g_pTextureManager);
    }
    if (pDetail != nullptr) {
        // Camera space back to the world, then (x, z) as (u, v): one repeat per world unit.
        D3DXMATRIX matInverse;
        D3DXMatrixInverse(&matInverse, nullptr, &pDevice->m_matView);
        D3DXMATRIX matPick{};
        // With row vectors, _11 passes world x to u and _32 passes world z to v; y has no entry
        // and drops out. A world point (5, y, 7) gets (5, 7), so the pattern stays fixed to the
        // ground while the camera moves.
        matPick._11 = 1.0f;
        matPick._32 = 1.0f;
        matPick._44 = 1.0f;
        D3DXMATRIX matTexture;
        D3DXMatrixMultiply(&matTexture, &matInverse, &matPick);
        // Both stages get the matrix because the detail texture sits on stage 1 or 2 depending on
        // the cell.
        pD3D->SetTransform(D3DTS_TEXTURE1, &matTexture);
        pD3D->SetTransform(D3DTS_TEXTURE2, &matTexture);
    }

    const int32_t p = WindowHalfSize(*pCamera, nZone, fLookX, fLookZ);
    // Finds the point p cells ahead along the yaw; the window is centred halfway to it. With cx =
    // 30, p = 16 and yaw 0, fx is 46 and mx is 38, so columns 22 to 53 are visited: 8 behind the
    // camera and 23 ahead.
    const int32_t fx = cx + TruncToInt(float(p) * std::cos(pCamera->m_fYaw));
    const int32_t fz = cz + TruncToInt(float(p) * std::sin(pCamera->m_fYaw));
    const int32_t mx = (fx + cx) / 2;
    const int32_t mz = (fz + cz) / 2;
    // Runs from 0 up to 1 every ten seconds. One full texture repeat per cycle means the jump back
    // to 0 does not show on a wrapped texture.
    const float fScroll = float(uNow % 10000u) / 10000.0f;
    // A start time of 0 means no quake; otherwise the wave lasts 2000 ms.
    const bool bQuake = m_nQuakeStart != 0 && uNow < m_nQuakeStart + 2000u;
    // The strength fades linearly to 0: with the default amplitude 2 it is -8 at the start and -4
    // after 1000 ms, in height steps of 0.1. The 64-bit casts keep the subtraction signed; in
    // uint32_t the negative result would wrap to a huge number.
    const float fQuake =
        bQuake ? 4.0f * m_fQuakeAmplitude * float(int64_t(uNow) - int64_t(m_nQuakeStart) - 2000) / 2000.0f : 0.0f;

    for (int32_t nRow = mz - p; nRow < mz + p; ++nRow) {
        // The window may reach past the tile, so rows outside it are skipped rather than clamped,
        // which would draw the edge row repeatedly.
        if (nRow < 0 || nRow > kLast) {
            continue;
        }
        const int32_t nStepZ = DistanceStep(nRow, cz);
        if (nStepZ == 0) {
            continue;
        }
        for (int32_t nCol = mx - p; nCol < mx + p; ++nCol) {
            if (nCol < 0 || nCol > kLast) {
                continue;
            }
            const int32_t nStepX = DistanceStep(nCol, cx);
            if (nStepX == 0) {
                continue;
            }
            const TerrainVertex& rCell = Vertex(nCol, nRow);
            // Undoes the offsets of the file format. Both UV indices stay inside the 296 entries:
            // a base byte reaches 255 at most and a second-layer byte 255 + 8 = 263.
            int32_t t = int32_t(rCell.m_byBaseTexture) + 10;
            const TerrainUvSet& rFirst = g_aTerrainUvSets[rCell.m_byBaseOrient];
            const TerrainUvSet& rSecondUv = g_aTerrainUvSets[rCell.m_bySecondPlace + 8];
            const CellCorners c = MakeCorners(nCol, nRow, nStepX, nStepZ);
            for (int k = 0; k < 4; ++k) {
                const TerrainVertex& rV = m_aVertices[c.anVertex[k]];
                const Vector3& rN = m_aNormals[c.anVertex[k]];
                TerrainQuadVertex& q = m_aQuad[k];
                q.x = c.afX[k];
                q.y = float(rV.m_cHeight);
                q.z = c.afZ[k];
                q.nx = rN.x, q.ny = rN.y, q.nz = rN.z;
                q.dwColor = rV.m_dwColor;
                q.u1 = rFirst.m_afUV[k][0];
                q.v1 = rFirst.m_afUV[k][1];
                q.u2 = bSecond ? rSecondUv.m_afUV[k][0] : 0.0f;
                q.v2 = bSecond ? rSecondUv.m_afUV[k][1] : 0.0f;
            }
            IDirect3DTexture9* pStage1 = nullptr;
            bool bStage1Texture = bSecond;
            // The previous cell may have left any operation on stage 1, so on the full path every
            // branch here sets it again.
            if (bEnclosed) {
                if (t == 170 || t == 171) {
                    for (TerrainQuadVertex& q : m_aQuad) {
                        q.u1 += fScroll;
                    }
                    if (!bSimple) {
                        pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
                    }
                    // The four calls pass the same cell, and each makes its own random roll,
                    // giving four chances per frame. This happens before the screen test, so cells
                    // outside the view can spawn effects too.
                    for (int k = 0; k < 4; ++k) {
                        SpawnLavaEffects(nCol, nRow);
                    }
                } else if (t == 38 || t == 39) {
                    // Ignores the stored UV set and lays one texture repeat over the cell in
                    // corner order, with v following z, so the scroll moves along z.
                    static const float kFlow[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
                    for (int k = 0; k < 4; ++k) {
                        m_aQuad[k].u2 = kFlow[k][0];
                        m_aQuad[k].v2 = kFlow[k][1] + fScroll;
                    }
                    if (!bSimple) {
                        pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
                        pStage1 =
                            g_pTextureManager != nullptr ? g_pTextureManager->GetEnvTexture(344, kEnvKeepMs) : nullptr;
                        bStage1Texture = true;
                        // The base texture is swapped only on the full path, where stage 1 is
                        // added: 38 becomes 130 and 39 becomes 131.
                        t += 92;
                    }
                } else if (t >= 62 && t <= 65) {
                    for (TerrainQuadVertex& q : m_aQuad) {
                        q.u2 = q.u1;
                        q.v2 = q.v1;
                    }
                    if (!bSimple) {
                        pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
                        // The stage 1 texture must be fetched before t is replaced: 63 fetches 349
                        // and then becomes 131, while 64 fetches 350 and becomes 130.
                        pStage1 = g_pTextureManager != nullptr ? g_pTextureManager->GetEnvTexture(t + 286, kEnvKeepMs)
                                                               : nullptr;
                        bStage1Texture = true;
                        t = 130 + t % 2;
                    }
                } else if (!bSimple) {
                    pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
                }
            }
            if (bQuake) {
                const float fPhase = float(uNow) / 300.0f;
                for (TerrainQuadVertex& q : m_aQuad) {
                    // The centre is compared with grid positions, so it is in columns and rows of
                    // this tile. Only the work vertices move; the stored heights and the normals
                    // stay as they are.
                    q.y += std::cos((m_vQuakeCentre.x - q.x) * (m_vQuakeCentre.y - q.z) / 10.0f + fPhase) * fQuake;
                }
            }

            if (bSimple) {
                // The simple path ends here for the cell: base layer only, with no second layer,
                // screen test or detail draw.
                for (int k = 0; k < 4; ++k) {
                    const TerrainQuadVertex& q = m_aQuad[k];
                    m_aSimpleQuad[k] =
                        TerrainSimpleVertex{q.x, q.y, q.z, SimpleColor(q.dwColor, pDevice->m_LightColor0), q.u1, q.v1};
                }
                pDevice->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEnvTexture(t, kEnvKeepMs)
                                                                    : nullptr);
                pD3D->SetFVF(kSimpleFVF);
                pD3D->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_aSimpleQuad, sizeof(TerrainSimpleVertex));
                continue;
            }

            pDevice->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEnvTexture(t, kEnvKeepMs)
                                                                : nullptr);
            if (bSecond) {
                pStage1 = g_pTextureManager != nullptr
                              ? g_pTextureManager->GetEnvTexture(int32_t(rCell.m_bySecondTexture) + 256, kEnvKeepMs)
                              : nullptr;
            }
            if (bStage1Texture) {
                pDevice->SetTexture(1, pStage1);
            }
            bool bVisible = false;
            // One corner on screen is enough. The conversion repeats by hand the scale and move of
            // the world matrix above, so the factors 2 and 0.1 must change in both places.
            for (int k = 0; k < 4 && !bVisible; ++k) {
                const TerrainQuadVertex& q = m_aQuad[k];
                bVisible = CornerOnScreen(*pDevice, 2.0f * q.x + m_fOriginX, q.y * 0.1f, 2.0f * q.z + m_fOriginZ);
            }
            if (!bVisible) {
                continue;
            }
            pD3D->SetFVF(kQuadFVF);
            pD3D->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_aQuad, sizeof(TerrainQuadVertex));
            if (pDetail == nullptr) {
                continue;
            }
            // The detail goes on the first free stage: 1 when the cell has no second texture, as
            // on lava, otherwise 2, as on water or in the two-layer zones.
            const bool bStage1Off = pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP] == int32_t(D3DTOP_DISABLE);
            const int32_t s = bStage1Off ? 1 : 2;
            IDirect3DBaseTexture9* pPrevious = pDevice->m_apTextureCache[1];
            pDevice->SetTexture(s, pDetail);
            // Doubling the product makes mid-grey neutral, so the noise can both darken and
            // brighten the ground.
            pDevice->SetTextureStageState(s, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
            pDevice->SetTextureStageState(s, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            pDevice->SetTextureStageState(s, D3DTSS_COLORARG2, D3DTA_CURRENT);
            pDevice->SetTextureStageState(s, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            pDevice->SetTextureStageState(s, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
            // The vertex has no coordinates for this texture. The device generates them from the
            // camera-space position, and the two-component transform below turns them into world x
            // and z.
            pDevice->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, int32_t(D3DTSS_TCI_CAMERASPACEPOSITION) | s);
            pDevice->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
            pDevice->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
            pDevice->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
            const int32_t nAniso = pDevice->m_nAnisotropy;
            pDevice->SetSamplerState(s, D3DSAMP_MAGFILTER, nAniso > 1 ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR);
            pDevice->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
            pDevice->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
            if (nAniso > 1) {
                pDevice->SetSamplerState(s, D3DSAMP_MAXANISOTROPY, nAniso);
            }
            // Draws the same quad a second time with the detail stage added. Its depth equals that
            // of the first draw, so with the depth test on, equal depth has to pass for it to
            // show.
            pD3D->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_aQuad, sizeof(TerrainQuadVertex));
            // Generated coordinates and the transform must be undone before the next cell, or a
            // second layer on stage 1 would be mapped by world position instead of by u2 and v2.
            pDevice->SetTextureStageState(s, D3DTSS_COLOROP, D3DTOP_DISABLE);
            pDevice->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s);
            pDevice->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
            // Stage 1 is shared with the second layer and the water, so its alpha argument, mip
            // filter and texture are put back; stage 2 is simply emptied.
            if (s == 1) {
                pDevice->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
                pDevice->SetSamplerState(1, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
                pDevice->SetTexture(1, pPrevious);
            } else {
                pDevice->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
                pDevice->SetTexture(2, nullptr);
            }
        }
    }

    // The timer restarts after the loop, not inside SpawnLavaEffects, so that every lava cell of
    // this frame is tested against the same old time.
    if (uNow - m_nLastLavaEffect > 2000u) {
        m_nLastLavaEffect = uNow;
    }
    if (bSimple) {
        pDevice->SetRenderState(D3DRS_LIGHTING, 1);
    }
    pDevice->SetRenderState(D3DRS_COLORVERTEX, 0);
    pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pDevice->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    return 1;
}
