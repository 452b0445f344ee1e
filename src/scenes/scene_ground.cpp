// The scene's ground queries: the cell-height grid and the questions forwarded to the loaded tile that
// holds a point.
#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "models/vector3.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"

namespace {

// Returned by GetBaseCellHeight for a point outside the grid, where the other cell-height queries
// clamp to the edge.
constexpr int32_t kOutsideBaseGrid = -10000;
constexpr float kPickMissed = -10000.0f;
// Stands in for the own character's height. It lies 1000 above kPickMissed, so a missed pick does
// not pass for a near hit.
constexpr float kNoOwnCharacterHeight = -9000.0f;

} // namespace

// Tries the current tile first, then its four direct neighbours, and returns the first that holds
// the point. Diagonal tiles are not asked. Callers have to handle null, which also comes back when
// no current tile is set.
KXGround* KXScene::FindGroundAt(float fX, float fZ) const {
    KXGround* pGround = m_pCurrentGround;
    if (pGround == nullptr) {
        return nullptr;
    }
    for (KXGround* pTile : {pGround, pGround->m_pWest, pGround->m_pEast, pGround->m_pSouth, pGround->m_pNorth}) {
        if (pTile != nullptr && pTile->Holds(fX, fZ)) {
            return pTile;
        }
    }
    return nullptr;
}

int32_t KXScene::GetCellHeightByCell(int32_t nCellX, int32_t nCellZ) const {
    // Cells from the server can be anywhere in int32: the distance to the grid's origin is taken wide.
    const int64_t cx = std::clamp<int64_t>(int64_t(nCellX) - g_nCellGridOriginX, 0, kSceneGridSize - 1);
    const int64_t cz = std::clamp<int64_t>(int64_t(nCellZ) - g_nCellGridOriginY, 0, kSceneGridSize - 1);
    // The row is z and the column is x. After the clamping a cell outside the grid reads the
    // height of the nearest edge cell.
    return m_aCellHeights[cz][cx];
}

int32_t KXScene::GetCellHeight(float fX, float fZ) const {
    return GetCellHeightByCell(TruncToInt(fX), TruncToInt(fZ));
}

float KXScene::GetTerrainHeight(float fX, float fZ) {
    const KXGround* pGround = FindGroundAt(fX, fZ);
    return pGround != nullptr ? pGround->GetHeight(fX, fZ) : kNoTerrainHeight;
}

plat::D3DXCOLOR KXScene::GetGroundColor(float fX, float fZ) const {
    const KXGround* pGround = FindGroundAt(fX, fZ);
    // White is the answer where no tile holds the point.
    plat::D3DXCOLOR color{1.0f, 1.0f, 1.0f, 1.0f};
    if (pGround != nullptr) {
        pGround->GetColor(&color, fX, fZ);
    }
    return color;
}

int32_t KXScene::GetGroundKind(float fX, float fZ) const {
    const KXGround* pGround = FindGroundAt(fX, fZ);
    return pGround != nullptr ? pGround->GetGroundKind(fX, fZ) : 0;
}

// The return value and *pfOut always agree, and pfOut may be null. Without a tile both are -100,
// which is also the value handed to the tile's query.
float KXScene::GetSeaSurface(float fX, float fZ, float* pfOut) const {
    const KXGround* pGround = FindGroundAt(fX, fZ);
    if (pGround == nullptr) {
        if (pfOut != nullptr) {
            *pfOut = -100.0f;
        }
        return -100.0f;
    }
    float fSurface = -100.0f;
    pGround->GetSeaSurface(fX, fZ, &fSurface);
    if (pfOut != nullptr) {
        *pfOut = fSurface;
    }
    return fSurface;
}

// Without a tile the result is 0 and *pfWaterHeight is not written, so callers should set it
// beforehand.
int32_t KXScene::GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) {
    const KXGround* pGround = FindGroundAt(fX, fZ);
    return pGround != nullptr ? pGround->GetWaterHeight(fX, fZ, fHeight, pfWaterHeight) : 0;
}

int32_t KXScene::GetWaterHeightAtCell(float fX, float fZ, float* pfOut) {
    // Cell heights are stored in tenths: 25 in the grid is passed on as 2.5.
    return GetWaterHeight(fX, fZ, float(GetCellHeight(fX, fZ)) * 0.1f, pfOut);
}

void KXScene::SetGroundVertexColor(float fX, float fZ, uint32_t dwColor) {
    KXGround* pGround = FindGroundAt(fX, fZ);
    if (pGround != nullptr) {
        pGround->SetVertexColor(fX, fZ, dwColor);
    }
}

int32_t KXScene::GetBaseCellHeight(float fX, float fZ) const {
    // The origin is subtracted before truncating, while GetCellHeight truncates the world position
    // first.
    const int32_t cx = TruncToInt(fX - float(g_nCellGridOriginX));
    const int32_t cz = TruncToInt(fZ - float(g_nCellGridOriginY));
    if (cx < 0 || cx >= kSceneGridSize || cz < 0 || cz >= kSceneGridSize) {
        return kOutsideBaseGrid;
    }
    return m_aBaseCellHeights[cz][cx];
}

Vector3 KXScene::PickGroundPoint() {
    Vector3 vResult{0.0f, kPickMissed, 0.0f};
    const float h = m_pMyHuman != nullptr ? m_pMyHuman->m_fHeight : kNoOwnCharacterHeight;
    if (m_pCurrentGround == nullptr) {
        return vResult;
    }
    // Hits are judged by their vertical distance from the own character, not by their distance
    // from the camera.
    auto Near = [h](float fY, float fWithin) { return std::fabs(h - fY) < fWithin; };
    Vector3 p{};
    m_pCurrentGround->PickPoint(&p);
    // A hit of the current tile counts only within 4 units of height; otherwise the result still
    // holds the missed mark.
    if (Near(p.y, 4.0f)) {
        vResult = p;
    }
    // Within 2 units the search ends here. The -5000 bound keeps the missed mark from being taken
    // for a hit.
    if (vResult.y >= -5000.0f && Near(vResult.y, 2.0f)) {
        return vResult;
    }
    // The loop compares its index with kSideWest, so the order of this array must agree with the
    // side numbers.
    KXGround* apLinks[] = {m_pCurrentGround->m_pWest, m_pCurrentGround->m_pEast, m_pCurrentGround->m_pSouth,
                           m_pCurrentGround->m_pNorth};
    for (int k = 0; k < 4; ++k) {
        if (apLinks[k] == nullptr) {
            continue;
        }
        apLinks[k]->PickPoint(&p);
        // A neighbour replaces the result if its height is closer. With the character at 10 and a
        // kept hit at 13, an east hit at 12.5 wins and, being within 4, is returned at once. A
        // west hit at 13.8 also replaces 13, just for being within 4, but the search goes on.
        const bool bCloser = std::fabs(h - p.y) < std::fabs(h - vResult.y);
        if (!(bCloser || (k == kSideWest && Near(p.y, 4.0f)))) {
            continue;
        }
        vResult = p;
        if (p.y > -5000.0f && Near(vResult.y, 2.0f)) {
            return vResult;
        }
        // The west neighbour's near hit may still be beaten by a closer one further on.
        if (k != kSideWest && Near(p.y, 4.0f)) {
            return vResult;
        }
    }
    return vResult;
}
