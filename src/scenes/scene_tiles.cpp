// KXScene's terrain tiles: the per-frame edge test, the neighbour loader, the loader of a tile by its
// coordinates and the rebuild of the cell-height grid for the loaded pair.
#include "scenes/scene_tiles.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"

namespace {

// The scene grid is indexed [row][column], with columns running along X and rows along Z. It
// places tiles at multiples of this side, so a tile's cells start at index 0 or at kTileSide on
// either axis.
constexpr int kTileSide = kTerrainCellsPerSide;
// One tile's heights while the grid is rebuilt (program-wide: only the main thread loads tiles).
int8_t g_aTileScratch[kTileSide][kTileSide];

// The last neighbour load refused because its file names another tile: the scene, the current tile and the
// direction. Kept until that scene's tile set changes, so the edge band does not reread the file every frame.
struct RefusedNeighbour {
    // Null while nothing is refused. It is compared as an address and not followed, so it may
    // outlive the scene it names.
    const void* pScene = nullptr;
    int32_t nTileX = 0;
    int32_t nTileY = 0;
    int32_t nDirection = -1;
};
RefusedNeighbour g_RefusedNeighbour;

// Clears the record only if it belongs to the given scene, so loading tiles in one scene does not
// wipe a refusal noted for another.
void ForgetRefusedNeighbour(const void* pScene) {
    if (g_RefusedNeighbour.pScene == pScene) {
        g_RefusedNeighbour = RefusedNeighbour{};
    }
}

// A null ground matches no tile, which lets callers pass an empty slot or a missing link without
// testing it first.
bool IsTile(const KXGround* pGround, int32_t nTileX, int32_t nTileY) {
    return pGround != nullptr && pGround->m_nTileX == nTileX && pGround->m_nTileY == nTileY;
}

// A direction outside the four sides gives null, the same answer as a side with no neighbour.
KXGround* LinkOf(KXGround* pGround, int32_t nDirection) {
    switch (nDirection) {
    case kSideWest:
        return pGround->m_pWest;
    case kSideEast:
        return pGround->m_pEast;
    case kSideSouth:
        return pGround->m_pSouth;
    case kSideNorth:
        return pGround->m_pNorth;
    default:
        return nullptr;
    }
}

} // namespace

// The wide band depends on two different things: the tile under the position for the 27-30 by
// 21-24 block, and the tile passed in for (17, 10). At x = 3500, z = 2700 the shifts give 3500 >>
// 7 = 27 and 2700 >> 7 = 21, so the wide width applies whatever tile is current.
float TileEdgeWidth(float fX, float fZ, int32_t nTileX, int32_t nTileY) {
    const int32_t nUnderX = TruncToInt(fX) >> 7;
    const int32_t nUnderZ = TruncToInt(fZ) >> 7;
    const bool bArena = nUnderX >= 27 && nUnderX <= 30 && nUnderZ >= 21 && nUnderZ <= 24;
    return bArena || (nTileX == 17 && nTileY == 10) ? kTileWideEdgeWidth : kTileEdgeWidth;
}

namespace {

// The frame update's edge tests against the own character: near an edge whose neighbour is missing it is
// loaded; past an edge into a loaded neighbour that one becomes current, unless only loads are wanted.
void StreamNearEdges(KXScene& rScene, bool bSwitch) {
    if (rScene.m_pMyHuman == nullptr || rScene.m_pCurrentGround == nullptr) {
        return;
    }
    const float fX = rScene.m_pMyHuman->m_fX;
    const float fZ = rScene.m_pMyHuman->m_fZ;
    KXGround* pStart = rScene.m_pCurrentGround;
    // Both offsets are taken against the tile current before any switch: a character crossing a corner
    // is measured once.
    const float dx = fX - pStart->m_fOriginX;
    const float dz = fZ - pStart->m_fOriginZ;
    // One width serves both axes and stays fixed for the call, even if the X pass switches tiles.
    const float w = TileEdgeWidth(fX, fZ, pStart->m_nTileX, pStart->m_nTileY);
    const float fSide = float(kTerrainTileUnits);

    // Sorts an offset d along one axis into four bands of width w. From 0 up to w, or within w
    // below the far side, a missing neighbour is loaded; just outside either edge, a linked
    // neighbour becomes current. Farther out than w, neither happens. Both links are read from the
    // tile current at the time of the call, not from pStart.
    auto StreamAxis = [&](float d, int32_t nLow, int32_t nHigh) {
        KXGround* pLow = LinkOf(rScene.m_pCurrentGround, nLow);
        KXGround* pHigh = LinkOf(rScene.m_pCurrentGround, nHigh);
        if (d >= 0.0f && d < w && pLow == nullptr) {
            rScene.LoadFieldTileMap(nLow);
        } else if (d > -w && d < 0.0f && pLow != nullptr) {
            if (bSwitch) {
                rScene.SwitchToLinkedTile(pLow);
            }
        } else if (d > fSide - w && d < fSide && pHigh == nullptr) {
            rScene.LoadFieldTileMap(nHigh);
        } else if (d >= fSide && d < fSide + w && pHigh != nullptr) {
            if (bSwitch) {
                rScene.SwitchToLinkedTile(pHigh);
            }
        }
    };
    // X goes first, and its result shapes the Z pass: after a switch to the west tile, the Z pass
    // looks at that tile's south and north links while dz is still measured from the starting
    // tile.
    StreamAxis(dx, kSideWest, kSideEast);
    StreamAxis(dz, kSideSouth, kSideNorth);
}

} // namespace

// Both coordinates are padded to two digits: prefix "Env\\", tile (7, 12) and extension "trn" give
// Env\Field0712.trn. Output longer than the buffer is cut and still terminated.
void FormatTileFileName(char* szOut, size_t uSize, const char* szPrefix, int32_t nTileX, int32_t nTileY,
                        const char* szExtension) {
    std::snprintf(szOut, uSize, "%sField%02d%02d.%s", szPrefix, nTileX, nTileY, szExtension);
}

// Controls and the camera path keep running after a data error; clearing the picks and streaming
// tiles do not. A scene that is not the current one does none of this, and the result is 1 on
// every path.
int KXScene::FrameUpdate(uint32_t uTime) {
    if (!IsCurrentScene()) {
        return 1;
    }
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->FrameUpdate(uTime);
    }
    if (m_nCameraPathMode >= 0) {
        PlayCameraPath();
    }
    if (m_bCriticalDataError == 1) {
        return 1;
    }
    // Both picks are dropped before streaming, so neither is carried over from the previous frame
    // while tiles are replaced.
    m_pPickedHuman = nullptr;
    m_pPickedGroundItem = nullptr;
    StreamFieldTiles();
    return 1;
}

void KXScene::StreamFieldTiles() {
    StreamNearEdges(*this, true);
}

// Loads missing neighbours but leaves the current tile as it is, even when the character already
// stands past an edge.
void LoadFieldTilesNearEdges(KXScene& rScene) {
    StreamNearEdges(rScene, false);
}

// Loads nothing and leaves the height grid alone, since the grid already covers both tiles of the
// pair. The slot index steps along with the pointer, so pGround must be non-null and be the tile
// held in the next slot; otherwise the next load would replace the wrong one.
void KXScene::SwitchToLinkedTile(KXGround* pGround) {
    m_pCurrentGround = pGround;
    m_nCurrentSlot = (m_nCurrentSlot + 1) % kSceneTileSlots;
    pGround->BuildMiniMap();
}

// Does nothing here. It is called with the terrain file name once the grid and its base copy are
// complete.
void KXScene::OnFieldTileLoaded(const char*) {}

// Does nothing here. LoadFieldTile calls it when the wanted tile is current, including when no
// load was needed, but not after a failed load.
void KXScene::OnFieldTileSettled() {}

// Loads the neighbour on one side into the slot that is not current and lays both tiles out afresh
// in the grid. Returns 1 when terrain and objects are both in place, and 0 when the load is
// refused or fails. The current tile stays current; moving onto the new one is left to
// SwitchToLinkedTile.
int KXScene::LoadFieldTileMap(int32_t nDirection) {
    std::memset(g_aTileScratch, 0, sizeof(g_aTileScratch));
    KXGround* pCurrent = m_pCurrentGround;
    if (pCurrent == nullptr) {
        return 0;
    }
    int32_t nTargetX = 0;
    int32_t nTargetY = 0;
    if (nDirection >= kSideWest && nDirection <= kSideNorth) {
        // The range test above must come first, because nDirection indexes m_aOpenSides here. A
        // side that is already linked or not marked open is turned down before any file is read.
        if (LinkOf(pCurrent, nDirection) != nullptr || pCurrent->m_aOpenSides[nDirection] != 1) {
            return 0;
        }
        const RefusedNeighbour& r = g_RefusedNeighbour;
        if (r.pScene == this && r.nDirection == nDirection && r.nTileX == pCurrent->m_nTileX &&
            r.nTileY == pCurrent->m_nTileY) {
            return 0;
        }
        // West and east change X, south and north change Y: from tile (10, 5), west asks for (9,
        // 5) and north for (10, 6).
        nTargetX = pCurrent->m_nTileX + (nDirection == kSideWest ? -1 : nDirection == kSideEast ? 1 : 0);
        nTargetY = pCurrent->m_nTileY + (nDirection == kSideSouth ? -1 : nDirection == kSideNorth ? 1 : 0);
    }
    char szTrn[64];
    char szDat[64];
    FormatTileFileName(szTrn, sizeof(szTrn), "Env\\", nTargetX, nTargetY, "trn");
    FormatTileFileName(szDat, sizeof(szDat), "Env\\", nTargetX, nTargetY, "dat");

    // Keep the current tile's rows from wherever the grid holds them now.
    const int32_t t = (m_nCurrentSlot + 1) % kSceneTileSlots;
    const KXGround* pOther = m_apGroundSlots[t];
    const int32_t cx = pCurrent->m_nTileX;
    const int32_t cy = pCurrent->m_nTileY;
    // The other tile's place tells where the current one lies. Alone, or with the other to the
    // east or north, it starts at [0][0]. With current (10, 5) and other (9, 5), it lies in the
    // columns from kTileSide on; with other (10, 4), in the rows from kTileSide on.
    if (pOther == nullptr || IsTile(pOther, cx + 1, cy) || IsTile(pOther, cx, cy + 1)) {
        for (int r = 0; r < kTileSide; ++r) {
            std::memcpy(g_aTileScratch[r], &m_aCellHeights[r][0], kTileSide);
        }
    } else if (IsTile(pOther, cx - 1, cy)) {
        for (int r = 0; r < kTileSide; ++r) {
            std::memcpy(g_aTileScratch[r], &m_aCellHeights[r][kTileSide], kTileSide);
        }
    } else if (IsTile(pOther, cx, cy - 1)) {
        for (int r = 0; r < kTileSide; ++r) {
            std::memcpy(g_aTileScratch[r], &m_aCellHeights[kTileSide + r][0], kTileSide);
        }
    }

    // The terrain is read into a separate object before any slot is touched, so a failed read
    // leaves the loaded pair, its links and the grid unchanged.
    auto* pNew = new KXGround();
    if (pNew->LoadTerrain(szTrn) == 0) {
        delete pNew;
        return 0;
    }
    // A file that names another tile could never link: the other slot keeps what it holds, and the
    // answer stands until the tile set changes.
    if (nDirection >= kSideWest && nDirection <= kSideNorth && !IsTile(pNew, nTargetX, nTargetY)) {
        WriteLogLine("Tile file %s holds tile (%d, %d): not linked\r\n", szTrn, int(pNew->m_nTileX),
                     int(pNew->m_nTileY));
        delete pNew;
        g_RefusedNeighbour = RefusedNeighbour{this, cx, cy, nDirection};
        return 0;
    }
    ForgetRefusedNeighbour(this);
    // Slot t is not the current slot, so this frees the tile being left behind and not the one the
    // character is on. Deleting an empty slot's null pointer does nothing.
    delete m_apGroundSlots[t];
    delete m_apObjectSlots[t];
    m_apObjectSlots[t] = nullptr;
    m_apGroundSlots[t] = pNew;
    m_pTileGroup->AddChild(pNew);
    // The edge tests read these links to tell a loaded neighbour from a missing one.
    pCurrent->LinkNeighbour(pNew);

    auto* pContainer = new KXObjectContainer(pNew);
    m_apObjectSlots[t] = pContainer;
    if (pContainer->LoadObjectList(szDat) == 0) {
        delete pContainer;
        m_apObjectSlots[t] = nullptr;
        WriteLogLine("DataFile Not Found : %s\r\n", szDat);
        // The fault is reported only while the flag is still clear, so a run of failures produces
        // one report. Once the flag is set, FrameUpdate returns before streaming and LoadFieldTile
        // does nothing.
        if (m_bCriticalDataError == 0) {
            ReportClientFault(kFaultNeighbourObjects, 0, 0, 0, 0);
        }
        m_bCriticalDataError = 1;
        return 0;
    }
    KXObjectContainer* pCurrentContainer = m_apObjectSlots[m_nCurrentSlot];
    if (pCurrentContainer != nullptr && pCurrentContainer->GetParent() != nullptr) {
        if (nDirection == kSideNorth) {
            pCurrentContainer->InsertBefore(pContainer);
        } else {
            pCurrentContainer->InsertAfter(pContainer);
        }
    } else {
        // Without a container to order against, the new one still belongs to the tile group.
        m_pTileGroup->AddChild(pContainer);
    }
    // Done after the old tile is deleted and the new objects are loaded, so that what counts as
    // unused is judged against the new pair.
    if (g_pTextureManager != nullptr) {
        g_pTextureManager->FreeUnusedTextures();
    }

    // The origin belongs to whichever tile ends up at cell [0][0]. Loading west or south puts the
    // new tile there and shifts the current one up by kTileSide, so the origin moves to the new
    // tile. Loading east or north leaves the current tile at the start. The shift is why its
    // heights were saved in the scratch array first.
    const KXGround* pOrigin = pCurrent;
    for (int r = 0; r < kTileSide; ++r) {
        const int8_t* pNewRow = pNew->m_aCellHeights[r];
        switch (nDirection) {
        case kSideWest:
            std::memcpy(&m_aCellHeights[r][0], pNewRow, kTileSide);
            std::memcpy(&m_aCellHeights[r][kTileSide], g_aTileScratch[r], kTileSide);
            pOrigin = pNew;
            break;
        case kSideEast:
            std::memcpy(&m_aCellHeights[r][kTileSide], pNewRow, kTileSide);
            std::memcpy(&m_aCellHeights[r][0], g_aTileScratch[r], kTileSide);
            break;
        case kSideSouth:
            std::memcpy(&m_aCellHeights[r][0], pNewRow, kTileSide);
            std::memcpy(&m_aCellHeights[kTileSide + r][0], g_aTileScratch[r], kTileSide);
            pOrigin = pNew;
            break;
        case kSideNorth:
            std::memcpy(&m_aCellHeights[kTileSide + r][0], pNewRow, kTileSide);
            std::memcpy(&m_aCellHeights[r][0], g_aTileScratch[r], kTileSide);
            break;
        default:
            break;
        }
    }
    // These must change together with the grid contents, as they give the world position of cell
    // [0][0]. The Y value holds the world Z.
    g_nCellGridOriginX = TruncToInt(pOrigin->m_fOriginX);
    g_nCellGridOriginY = TruncToInt(pOrigin->m_fOriginZ);
    FinishTileLoad(szTrn);
    return 1;
}

// Blocked cells are marked before the base copy is taken, so the base heights include those marks.
// The hook runs after both and therefore sees a finished grid.
void KXScene::FinishTileLoad(const char* szTrn) {
    MarkBlockedCells(&m_aCellHeights[0][0], kSceneGridSize);
    std::memcpy(m_aBaseCellHeights, m_aCellHeights, sizeof(m_aBaseCellHeights));
    OnFieldTileLoaded(szTrn);
    if (m_pCurrentGround != nullptr) {
        m_pCurrentGround->BuildMiniMap();
    }
    m_bMapLoaded = 0;
    m_nTileLoadTime = GetGameTimeNow();
}

// Makes the tile at the given coordinates current by the cheapest route. With (10, 5) current and
// (11, 5) linked, asking for (11, 5) switches, asking for (12, 5) loads from file, and asking for
// (10, 5) changes no tile.
void KXScene::LoadFieldTile(int32_t nTileX, int32_t nTileY) {
    if (m_bCriticalDataError != 0 || m_pCurrentGround == nullptr) {
        return;
    }
    m_bMapOverlay = 0;
    ResetMapOverlayControl();
    KXGround* pCurrent = m_pCurrentGround;
    KXGround* pLinked = nullptr;
    // If several links are set, the last one in the order west, east, south, north is used.
    for (KXGround* pLink : {pCurrent->m_pWest, pCurrent->m_pEast, pCurrent->m_pSouth, pCurrent->m_pNorth}) {
        if (pLink != nullptr) {
            pLinked = pLink;
        }
    }
    // Linked tiles share a row or a column, so testing X and Y separately is enough. For (10, 5)
    // and (11, 5), Y must be 5 and X must be 10 or 11, which leaves exactly those two tiles.
    const bool bLoad = pLinked == nullptr ? !IsTile(pCurrent, nTileX, nTileY)
                                          : (nTileX != pCurrent->m_nTileX && nTileX != pLinked->m_nTileX) ||
                                                (nTileY != pCurrent->m_nTileY && nTileY != pLinked->m_nTileY);
    if (bLoad) {
        if (!LoadTileIntoFirstSlot(nTileX, nTileY)) {
            return;
        }
    } else if (IsTile(pLinked, nTileX, nTileY)) {
        SwitchToLinkedTile(pLinked);
    }
    OnFieldTileSettled();
}

// Replaces all loaded tiles with one. If the terrain cannot be read, the old tiles stay; if only
// the object list fails, the new tile is already current, but the result is still false and the
// data error is set.
bool KXScene::LoadTileIntoFirstSlot(int32_t nTileX, int32_t nTileY) {
    char szTrn[64];
    char szDat[64];
    FormatTileFileName(szTrn, sizeof(szTrn), "env\\", nTileX, nTileY, "trn");
    FormatTileFileName(szDat, sizeof(szDat), "env\\", nTileX, nTileY, "dat");

    auto* pNew = new KXGround();
    if (pNew->LoadTerrain(szTrn) == 0) {
        delete pNew;
        if (m_bCriticalDataError == 0) {
            ReportClientFault(kFaultTileTerrain, 0, 0, 0, 0);
        }
        m_bCriticalDataError = 1;
        return false;
    }
    // The current pointer moves to the new ground before the loop below deletes the old one.
    m_pCurrentGround = pNew;
    ForgetRefusedNeighbour(this);
    for (int s = 0; s < kSceneTileSlots; ++s) {
        // The container goes before its ground, because it was constructed on that ground.
        delete m_apObjectSlots[s];
        m_apObjectSlots[s] = nullptr;
        delete m_apGroundSlots[s];
        m_apGroundSlots[s] = nullptr;
    }
    // The origin is worked out from the requested coordinates here, while the neighbour and start
    // loads take it from the loaded ground.
    g_nCellGridOriginX = kTerrainTileUnits * nTileX;
    g_nCellGridOriginY = kTerrainTileUnits * nTileY;
    m_nCurrentSlot = 0;
    m_apGroundSlots[0] = pNew;

    auto* pContainer = new KXObjectContainer(pNew);
    m_apObjectSlots[0] = pContainer;
    if (pContainer->LoadObjectList(szDat) == 0) {
        WriteLogLine("DataFile Not Found : %s\r\n", szDat);
        if (m_bCriticalDataError == 0) {
            ReportClientFault(kFaultTileObjects, 0, 0, 0, 0);
        }
        m_bCriticalDataError = 1;
        // The tile stays current for the queries: it and its (empty) container go into the tile group so
        // that the scene deletes both.
        m_pTileGroup->AddChild(pContainer);
        m_pTileGroup->AddChild(pNew);
        return false;
    }
    // A lone tile goes to the low corner of the grid, which is where LoadFieldTileMap looks for it
    // when the other slot is empty.
    for (int r = 0; r < kTileSide; ++r) {
        std::memcpy(&m_aCellHeights[r][0], pNew->m_aCellHeights[r], kTileSide);
    }
    pNew->BuildMiniMap();
    m_pTileGroup->AddChild(pContainer);
    m_pTileGroup->AddChild(pNew);
    MarkBlockedCells(&m_aCellHeights[0][0], kSceneGridSize);
    std::memcpy(m_aBaseCellHeights, m_aCellHeights, sizeof(m_aBaseCellHeights));
    OnFieldTileLoaded(szTrn);
    m_bMapLoaded = 0;
    m_nTileLoadTime = GetGameTimeNow();
    return true;
}

// Returns 0 on success, otherwise a combination of the kStartTile bits. Both halves run even if
// the terrain fails, so one call can report both failures. The loaded hook is skipped on any
// failure, but the load time is still set.
int32_t KXScene::LoadStartTile(const char* szTrnName, const char* szDatName) {
    int32_t nFailed = BeginStartTile(szTrnName);
    if (FinishStartTile(szDatName) != 0) {
        WriteLogLine("DataFile Not Found : %s\r\n", szDatName);
        nFailed |= kStartTileNoObjects;
    }
    if (nFailed == 0) {
        OnFieldTileLoaded(szTrnName);
    }
    m_bMapLoaded = 0;
    m_nTileLoadTime = GetGameTimeNow();
    return nFailed;
}

// First half of the start load: empties the slots and sets up slot 0 with the ground and its
// container. The ground is not in the tile group yet and the grid is not filled; FinishStartTile
// does both. On a terrain failure the ground is kept and made current anyway, so later code has a
// tile to work with.
int32_t KXScene::BeginStartTile(const char* szTrnName) {
    int32_t nFailed = 0;
    ForgetRefusedNeighbour(this);
    for (int s = 0; s < kSceneTileSlots; ++s) {
        delete m_apObjectSlots[s];
        m_apObjectSlots[s] = nullptr;
        delete m_apGroundSlots[s];
        m_apGroundSlots[s] = nullptr;
    }
    auto* pGround = new KXGround();
    m_apGroundSlots[0] = pGround;
    m_nCurrentSlot = 0;
    if (pGround->LoadTerrain(szTrnName) == 0) {
        nFailed |= kStartTileNoTerrain;
    }
    m_pCurrentGround = pGround;
    pGround->BuildMiniMap();
    auto* pContainer = new KXObjectContainer(pGround);
    m_apObjectSlots[0] = pContainer;
    m_pTileGroup->AddChild(pContainer);
    return nFailed;
}

// Second half, to be run once after BeginStartTile, since it adds the ground to the tile group. A
// failed object list is reported in the result, but the grid is still filled and the ground still
// handed over.
int32_t KXScene::FinishStartTile(const char* szDatName) {
    KXGround* pGround = m_apGroundSlots[0];
    KXObjectContainer* pContainer = m_apObjectSlots[0];
    if (pGround == nullptr || pContainer == nullptr) {
        return kStartTileNoObjects;
    }
    const int32_t nFailed = pContainer->LoadObjectList(szDatName) == 0 ? kStartTileNoObjects : 0;
    // The object list may raise cells, so the grid takes the heights after it.
    for (int r = 0; r < kTileSide; ++r) {
        std::memcpy(&m_aCellHeights[r][0], pGround->m_aCellHeights[r], kTileSide);
    }
    g_nCellGridOriginX = TruncToInt(pGround->m_fOriginX);
    g_nCellGridOriginY = TruncToInt(pGround->m_fOriginZ);
    MarkBlockedCells(&m_aCellHeights[0][0], kSceneGridSize);
    std::memcpy(m_aBaseCellHeights, m_aCellHeights, sizeof(m_aBaseCellHeights));
    m_pTileGroup->AddChild(pGround);
    return nFailed;
}

// Takes the character's position rather than an edge crossing, so it also serves for moves beyond
// the edge bands. The fraction is cut off: 10.7 tile sides along X and 5.2 along Z ask for tile
// (10, 5).
void KXScene::LoadPlayerTile() {
    if (m_bCriticalDataError != 0 || m_pMyHuman == nullptr || m_pCurrentGround == nullptr) {
        return;
    }
    LoadFieldTile(TruncToInt(m_pMyHuman->m_fX / float(kTerrainTileUnits)),
                  TruncToInt(m_pMyHuman->m_fZ / float(kTerrainTileUnits)));
}

// Does nothing here. LoadFieldTile calls it just after clearing m_bMapOverlay, before any tile
// changes.
void KXScene::ResetMapOverlayControl() {}
