// KXGround's questions: height, light colour, vertex colour, ground kind, sea surface, water and the
// ground point under the mouse.
#include "world/kx_ground.h"

#include <algorithm>
#include <cmath>

#include "core/camera.h"
#include "core/object_manager.h"
#include "field/field_camera_mode.h"
#include "render/render_device.h"
#include "rules/float_rules.h"
#include "world/kx_object.h"
#include "world/kx_sea.h"

namespace {

constexpr int kLast = kTerrainVertsPerSide - 1;
// Marks "no ground": GetHeight returns it outside the tile, and PickPoint leaves it in y when
// nothing is hit.
constexpr float kNoHeight = -10000.0f;

float HeightAt(const KXGround& rGround, int32_t i, int32_t j) {
    return float(rGround.Vertex(i, j).m_cHeight) * 0.1f;
}

// The four corners of the 2-unit cell (i, j) as GetHeight takes them; the last strip is flat toward the edge.
void CellCorners(const KXGround& rGround, int32_t i, int32_t j, plat::D3DXVECTOR3 aCorner[4], float afBytes[4]) {
    // Corner order differs from the draw pass: bit 0 of k means east and bit 1 means north. Both i
    // and j must be 0 to 63. The raw height bytes are returned as well, for GetHeight's fallback.
    const float fOx = rGround.m_fOriginX;
    const float fOz = rGround.m_fOriginZ;
    int32_t aI[4];
    int32_t aJ[4];
    float aX[4];
    float aZ[4];
    if (i < kLast && j < kLast) {
        const int32_t ai[4] = {i, i + 1, i, i + 1};
        const int32_t aj[4] = {j, j, j + 1, j + 1};
        for (int k = 0; k < 4; ++k) {
            aI[k] = ai[k];
            aJ[k] = aj[k];
            aX[k] = fOx + 2.0f * float(ai[k]);
            aZ[k] = fOz + 2.0f * float(aj[k]);
        }
    } else if (i == kLast) {
        // In the last column both x corners read vertex column 63 and span 126 to 128. Clamping
        // the next row makes the corner cell take all four heights from vertex (63, 63).
        const int32_t nJ2 = std::min(j + 1, kLast);
        const int32_t aj[4] = {j, j, nJ2, nJ2};
        for (int k = 0; k < 4; ++k) {
            aI[k] = kLast;
            aJ[k] = aj[k];
            aX[k] = fOx + ((k & 1) != 0 ? 128.0f : 126.0f);
            aZ[k] = fOz + 2.0f * float(j + (k >= 2 ? 1 : 0));
        }
    } else {
        for (int k = 0; k < 4; ++k) {
            // Here i is below 63, so i + 1 is still a stored column; both z corners read row 63.
            aI[k] = i + (k & 1);
            aJ[k] = kLast;
            aX[k] = fOx + 2.0f * float(i + (k & 1));
            aZ[k] = fOz + (k >= 2 ? 128.0f : 126.0f);
        }
    }
    for (int k = 0; k < 4; ++k) {
        afBytes[k] = float(rGround.Vertex(aI[k], aJ[k]).m_cHeight);
        aCorner[k] = plat::D3DXVECTOR3{aX[k], afBytes[k] * 0.1f, aZ[k]};
    }
}

struct RGB {
    float r, g, b;
};

RGB SplitColor(uint32_t dw) {
    // Dividing by 256 makes a full byte 0.996 rather than 1.
    return RGB{float((dw >> 16) & 0xFF) / 256.0f, float((dw >> 8) & 0xFF) / 256.0f, float(dw & 0xFF) / 256.0f};
}

// Whether one of the points projects into the view within the margin (pixels outside the viewport).
bool AnyOnScreen(const plat::D3DXVECTOR3* apPoints[3], float fMarginX, float fMarginY) {
    if (g_pRenderDevice == nullptr) {
        return false;
    }
    const plat::D3DXMATRIX matViewProj = g_pRenderDevice->m_matView * g_pRenderDevice->m_matProjection;
    const float fWidth = float(g_pRenderDevice->m_Viewport.Width);
    const float fHeight = float(g_pRenderDevice->m_Viewport.Height);
    for (int k = 0; k < 3; ++k) {
        plat::D3DXVECTOR3 v;
        plat::D3DXVec3TransformCoord(&v, apPoints[k], &matViewProj);
        // Skips points outside the near-to-far depth range, and NaN depths as well; another point
        // can still pass.
        if (!(v.z >= 0.0f && v.z < 1.0f)) {
            continue;
        }
        // Pixel positions are relative to the viewport's own corner, which is why its X and Y do
        // not appear.
        const float fSx = (v.x + 1.0f) * fWidth / 2.0f;
        const float fSy = (1.0f - v.y) * fHeight / 2.0f;
        if (fSx > -fMarginX && fSx < fWidth + fMarginX && fSy > -fMarginY && fSy < fHeight + fMarginY) {
            return true;
        }
    }
    return false;
}

} // namespace

// Drops a vertical ray from y = 100 onto the two triangles of the 2-unit cell, split along the
// diagonal from corner 1 to corner 2. Stored heights end at 12.7, so the start is above all
// terrain. Halfway between an edge at 1.0 and one at 2.0 the ray travels 98.5 and the result is
// 1.5.
float KXGround::GetHeight(float fX, float fZ) const {
    const int32_t i = TruncToInt((fX - m_fOriginX) / 2.0f);
    const int32_t j = TruncToInt((fZ - m_fOriginZ) / 2.0f);
    if (i < 0 || i > kLast || j < 0 || j > kLast) {
        return kNoHeight;
    }
    plat::D3DXVECTOR3 p[4];
    float afBytes[4];
    CellCorners(*this, i, j, p, afBytes);
    const plat::D3DXVECTOR3 vOrigin{fX, 100.0f, fZ};
    const plat::D3DXVECTOR3 vDown{0.0f, -1.0f, 0.0f};
    float fU = 0.0f;
    float fV = 0.0f;
    float fDist = 0.0f;
    if (plat::D3DXIntersectTri(&p[0], &p[1], &p[2], &vOrigin, &vDown, &fU, &fV, &fDist) ||
        plat::D3DXIntersectTri(&p[3], &p[2], &p[1], &vOrigin, &vDown, &fU, &fV, &fDist)) {
        return 100.0f - fDist;
    }
    // Reached when the ray misses both triangles. The result is the mean of the corners plus a
    // quarter of a height step: four bytes of 20 give 81 x 0.1 / 4 = 2.025.
    return (1.0f + afBytes[0] + afBytes[1] + afBytes[2] + afBytes[3]) * 0.1f / 4.0f;
}

plat::D3DXCOLOR* KXGround::GetColor(plat::D3DXCOLOR* pOut, float fX, float fZ) const {
    const int32_t i = TruncToInt((fX - m_fOriginX) / 2.0f);
    const int32_t j = TruncToInt((fZ - m_fOriginZ) / 2.0f);
    // Stays zero outside the tile, so the result there is black with alpha 1.
    uint32_t c[4] = {0, 0, 0, 0};
    if (i >= 0 && i < kLast && j >= 0 && j < kLast) {
        c[0] = Vertex(i, j).m_dwColor;
        c[1] = Vertex(i + 1, j).m_dwColor;
        c[2] = Vertex(i, j + 1).m_dwColor;
        c[3] = Vertex(i + 1, j + 1).m_dwColor;
    } else if (i == kLast && j >= 0 && j <= kLast) {
        // In the last row or column the outer corners repeat the edge vertices, as the height
        // lookup does.
        c[0] = c[1] = Vertex(kLast, j).m_dwColor;
        c[2] = c[3] = Vertex(kLast, std::min(j + 1, kLast)).m_dwColor;
    } else if (j == kLast && i >= 0 && i < kLast) {
        c[0] = c[2] = Vertex(i, kLast).m_dwColor;
        c[1] = c[3] = Vertex(i + 1, kLast).m_dwColor;
    }
    const RGB c0 = SplitColor(c[0]);
    const RGB c1 = SplitColor(c[1]);
    const RGB c2 = SplitColor(c[2]);
    const RGB c3 = SplitColor(c[3]);
    const float e = 2.0f * float(i) - (fX - m_fOriginX);
    const float f = 2.0f * float(j) - (fZ - m_fOriginZ);
    auto Mix = [&](float a0, float a1, float a2, float a3) {
        return ((e + f) * a3 + (4.0f - e - f) * a0 + (e + 2.0f - f) * a1 + (2.0f - e + f) * a2) / 12.0f;
    };
    *pOut =
        plat::D3DXCOLOR{Mix(c0.r, c1.r, c2.r, c3.r), Mix(c0.g, c1.g, c2.g, c3.g), Mix(c0.b, c1.b, c2.b, c3.b), 1.0f};
    return pOut;
}

void KXGround::SetVertexColor(float fX, float fZ, uint32_t dwColor) {
    // Picks the cell's lower corner, not the nearest vertex: 5.9 units from the origin becomes 5,
    // then vertex 2. Points outside the tile change nothing.
    const int32_t i = TruncToInt(fX - m_fOriginX) / 2;
    const int32_t j = TruncToInt(fZ - m_fOriginZ) / 2;
    if (i >= 0 && i <= kLast && j >= 0 && j <= kLast) {
        Vertex(i, j).m_dwColor = dwColor;
    }
}

// Works in 1-unit walk cells first and 2-unit vertices second. A leaf cell wins over whatever
// texture lies below it. A point outside the tile and a texture in none of the ranges both give 3.
int32_t KXGround::GetGroundKind(float fX, float fZ) const {
    const int32_t cx = TruncToInt(fX - m_fOriginX);
    const int32_t cz = TruncToInt(fZ - m_fOriginZ);
    if (cx < 0 || cx >= kTerrainCellsPerSide || cz < 0 || cz >= kTerrainCellsPerSide) {
        return 3;
    }
    if (m_aLeafCells[cz][cx] == 1) {
        return 1;
    }
    // The stored byte is the texture number less 10, and the ranges below use the full number:
    // byte 180 is texture 190 and gives 11.
    const int32_t t = int32_t(Vertex(cx / 2, cz / 2).m_byBaseTexture) + 10;
    if ((t >= 14 && t <= 17) || (t >= 38 && t <= 77) || (t >= 86 && t <= 101) || (t >= 130 && t <= 149)) {
        return 0;
    }
    if (t >= 186 && t <= 193) {
        return 11;
    }
    if (t >= 202 && t <= 205) {
        return 8;
    }
    if (t >= 230 && t <= 231) {
        return 9;
    }
    return 3;
}

// Searches all slots, passing over empty ones, and the first sea with a wave height above -100
// decides. Without one the result is -100 and *pfOut is left untouched.
float KXGround::GetSeaSurface(float fX, float fZ, float* pfOut) const {
    for (const KXSea* pSea : m_apSea) {
        if (pSea == nullptr) {
            continue;
        }
        const float fWave = pSea->GetWaveHeight(fX, fZ);
        if (fWave > -100.0f) {
            const float fSurface = fWave + pSea->m_fHeight;
            if (pfOut != nullptr) {
                *pfOut = fSurface;
            }
            return fSurface;
        }
    }
    return -100.0f;
}

// Tests fY against the resting height, without waves. The first sea holding the point settles the
// answer, even if a later one overlaps it. *pfOut is written only when the result is 1.
int32_t KXGround::GetWaterHeight(float fX, float fZ, float fY, float* pfOut) const {
    for (const KXSea* pSea : m_apSea) {
        if (pSea == nullptr || !pSea->Holds(fX, fZ)) {
            continue;
        }
        if (fY >= pSea->m_fHeight) {
            return 0;
        }
        if (pfOut != nullptr) {
            *pfOut = pSea->m_fHeight;
        }
        return 1;
    }
    return 0;
}

Vector3& KXGround::RememberedPickPoint() {
    // One point shared by all tiles; until the first hit its y is the no-ground value.
    static Vector3 s_vPoint{0.0f, kNoHeight, 0.0f};
    return s_vPoint;
}

// Tries the flat walk cells around the focus first, then the sloped terrain cells, and remembers
// each hit. It always returns pOut; with no hit y stays at -10000, unless the camera looks up or
// field camera mode 1 applies, when the remembered point is given.
Vector3* KXGround::PickPoint(Vector3* pOut) {
    *pOut = Vector3{0.0f, kNoHeight, 0.0f};
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (g_pRenderDevice == nullptr || pCamera == nullptr) {
        return pOut;
    }
    plat::D3DXVECTOR3 vOrigin;
    plat::D3DXVECTOR3 vDirection;
    g_pRenderDevice->GetPickRay(&vOrigin, &vDirection);
    plat::D3DXVec3Normalize(&vDirection, &vDirection);

    // The search is centred on the focused object, or on the device's view target when the focus
    // is not a KXObject.
    float fCentreX = g_pRenderDevice->m_vTarget.x;
    float fCentreZ = g_pRenderDevice->m_vTarget.z;
    if (auto* pFocus = dynamic_cast<KXObject*>(pCamera->GetFocus())) {
        fCentreX = pFocus->m_afPosition[0];
        fCentreZ = pFocus->m_afPosition[2];
    }
    const int32_t cx = TruncToInt(fCentreX - m_fOriginX);
    const int32_t cz = TruncToInt(fCentreZ - m_fOriginZ);
    int32_t s = 25;
    // A steep camera sizes the window by its distance: 20 gives 38 cells instead of 25.
    if (std::fabs(pCamera->m_fPitch) > 1.0f) {
        s = TruncToInt(pCamera->m_fDistance * 1.5f + 8.0f);
    }

    float fU = 0.0f;
    float fV = 0.0f;
    float fDist = 0.0f;
    // The window reaches s / 2 behind the centre and s ahead.
    for (int32_t r = cz - s / 2; r < cz + s; ++r) {
        if (r < 0 || r >= kTerrainCellsPerSide) {
            continue;
        }
        for (int32_t c = cx - s / 2; c < cx + s; ++c) {
            if (c < 0 || c >= kTerrainCellsPerSide) {
                continue;
            }
            const int8_t cValue = m_aCellHeights[r][c];
            // A blocked cell is tested as a plane at 40.0, so a ray that starts lower and points
            // down passes it by. A value of 35 gives 3.5.
            const float fH = (cValue == kBlockedCell ? 400.0f : float(cValue)) * 0.1f;
            const float fX = m_fOriginX + float(c);
            const float fZ = m_fOriginZ + float(r);
            const plat::D3DXVECTOR3 a{fX, fH, fZ};
            const plat::D3DXVECTOR3 b{fX, fH, fZ + 1.0f};
            const plat::D3DXVECTOR3 d{fX + 1.0f, fH, fZ};
            const plat::D3DXVECTOR3 e{fX + 1.0f, fH, fZ + 1.0f};
            // D3DXIntersectTri weights the second vertex by U and the third by V. Here b lies
            // along z and d along x, so fV is added to x and fU to z; the other triangle starts at
            // the far corner and subtracts them.
            if (plat::D3DXIntersectTri(&a, &b, &d, &vOrigin, &vDirection, &fU, &fV, &fDist)) {
                *pOut = Vector3{fX + fV, fH, fZ + fU};
                RememberedPickPoint() = *pOut;
                return pOut;
            }
            if (plat::D3DXIntersectTri(&e, &d, &b, &vOrigin, &vDirection, &fU, &fV, &fDist)) {
                *pOut = Vector3{fX + 1.0f - fV, fH, fZ + 1.0f - fU};
                RememberedPickPoint() = *pOut;
                return pOut;
            }
        }
    }
    if (pCamera->m_fPitch > 0.2f || g_nFieldCameraMode == 1) {
        *pOut = RememberedPickPoint();
        return pOut;
    }

    const float fMarginX = 100.0f * g_fUIScaleX;
    const float fMarginY = 100.0f * g_fUIScaleY;
    const int32_t nVx = TruncToInt(float(cx) / 2.0f);
    const int32_t nVz = TruncToInt(float(cz) / 2.0f);
    // Clamping to 63 with an exclusive upper bound keeps c + 1 and r + 1 within the stored
    // vertices.
    const int32_t nR0 = std::clamp(nVz - 12, 0, kLast);
    const int32_t nR1 = std::clamp(nVz + 12, 0, kLast);
    const int32_t nC0 = std::clamp(nVx - 12, 0, kLast);
    const int32_t nC1 = std::clamp(nVx + 12, 0, kLast);
    auto Corner = [&](int32_t i, int32_t j) {
        return plat::D3DXVECTOR3{m_fOriginX + 2.0f * float(i), HeightAt(*this, i, j), m_fOriginZ + 2.0f * float(j)};
    };
    for (int32_t r = nR0; r < nR1; ++r) {
        for (int32_t c = nC0; c < nC1; ++c) {
            const plat::D3DXVECTOR3 D = Corner(c, r);
            const plat::D3DXVECTOR3 F = Corner(c, r + 1);
            const plat::D3DXVECTOR3 G = Corner(c + 1, r);
            const plat::D3DXVECTOR3 H = Corner(c + 1, r + 1);
            // Compared with the walk cell at the terrain cell's lower corner (2c, 2r).
            const float fMean = (D.y + F.y + G.y + H.y) / 4.0f;
            const int8_t cWalk = m_aCellHeights[2 * r][2 * c];
            // Skips cells whose walk height is more than 1.0 away from the terrain. A blocked cell
            // counts as 12.7 here, so ground with a mean of 3.0 is passed over.
            if (std::fabs(fMean - float(cWalk) * 0.1f) > 1.0f) {
                continue;
            }
            if (plat::D3DXIntersectTri(&D, &F, &G, &vOrigin, &vDirection, &fU, &fV, &fDist)) {
                const plat::D3DXVECTOR3* apPoints[3] = {&D, &F, &G};
                // A hit counts only if a corner of its triangle is within 100 scaled pixels of the
                // viewport; otherwise the search goes on.
                if (AnyOnScreen(apPoints, fMarginX, fMarginY)) {
                    *pOut = Vector3{D.x + 2.0f * fV, D.y, D.z + 2.0f * fU};
                    RememberedPickPoint() = *pOut;
                    return pOut;
                }
            }
            if (plat::D3DXIntersectTri(&H, &G, &F, &vOrigin, &vDirection, &fU, &fV, &fDist)) {
                const plat::D3DXVECTOR3* apPoints[3] = {&F, &G, &H};
                if (AnyOnScreen(apPoints, fMarginX, fMarginY)) {
                    *pOut = Vector3{H.x - 2.0f * fV, H.y, H.z - 2.0f * fU};
                    RememberedPickPoint() = *pOut;
                    return pOut;
                }
            }
        }
    }
    return pOut;
}
