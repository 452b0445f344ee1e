// Map attribute lookups, closed cells and gate footprints in the height grid, regions and grid distances.
#include "rules/map_attribute.h"

#include <algorithm>
#include <cstdlib>

#include "rules/client_log.h"
#include "rules/fatal_report.h"

namespace {

// Works on two grids: the world attribute map, with one byte per block of 4 by 4 positions, and a
// scene's height grid, with one cell per position counted from the grid origin. MarkBlockedCells
// carries no-walk attributes into the height grid, and StampGateFootprint writes gate shapes into
// the same kind of buffer; where both touch a cell, the later call wins. Both use the clamped grid
// width as row stride, so the size and origin globals must be set beforehand. Region and distance
// lookups use neither grid.
WrongPositionHandler g_pWrongPositionHandler = nullptr;

// The clamp to 1..256 keeps the row stride positive and the cell index inside a full-size grid.
int GridWidth() {
    return std::clamp(g_nCellGridWidth, 1, kCellGridSide);
}
int GridHeight() {
    return std::clamp(g_nCellGridHeight, 1, kCellGridSide);
}

// A gate footprint: one row pattern over the cells x - 2 .. x + 3, stamped on the rows named in the mask
// (bit 1 = row y - 2 ... bit 6 = row y + 3).
struct Footprint {
    uint8_t m_byRows;
    const char* m_szPattern;
};
// Sets one bit per row, both ends included: Rows(2, 4) gives 0x1C.
constexpr uint8_t Rows(int nFirst, int nLast) {
    uint8_t by = 0;
    for (int r = nFirst; r <= nLast; ++r) {
        by = static_cast<uint8_t>(by | (1u << r));
    }
    return by;
}
// Indexed by gate kind, then direction. Kind 0 names no rows, so stamping it succeeds without
// changing a cell.
constexpr Footprint kFootprints[10][4] = {
    {{0, "......"}, {0, "......"}, {0, "......"}, {0, "......"}},
    {{Rows(3, 3), ".XXX.."}, {Rows(2, 4), "..X..."}, {Rows(3, 3), ".XXX.."}, {Rows(2, 4), "..X..."}},
    {{Rows(3, 3), "XXXX.."}, {Rows(2, 5), "..X..."}, {Rows(3, 3), ".XXXX."}, {Rows(2, 5), "..X..."}},
    {{Rows(3, 3), "..XX.."}, {Rows(3, 4), "..X..."}, {Rows(3, 3), "..XX.."}, {Rows(3, 4), "..X..."}},
    {{Rows(3, 3), "XXXX.."}, {Rows(2, 5), "..X..."}, {Rows(3, 3), ".XXXX."}, {Rows(2, 5), "..X..."}},
    {{Rows(2, 2) | Rows(6, 6), "XXXXXX"},
     {Rows(1, 6), ".X..X."},
     {Rows(1, 1) | Rows(5, 5), "XXXXXX"},
     {Rows(1, 6), ".X..X."}},
    {{Rows(3, 3), "..X..."}, {Rows(3, 3), "...X.."}, {Rows(4, 4), "...X.."}, {Rows(4, 4), "..X..."}},
    {{Rows(3, 3), "..X..."}, {Rows(3, 3), "..X..."}, {Rows(3, 3), "..X..."}, {Rows(3, 3), "..X..."}},
    {{Rows(2, 5), ".XXXX."}, {Rows(2, 5), ".XXXX."}, {Rows(2, 5), ".XXXX."}, {Rows(2, 5), ".XXXX."}},
    {{Rows(3, 3), "XXXXX."}, {Rows(1, 5), "..X..."}, {Rows(3, 3), "XXXXX."}, {Rows(1, 5), "..X..."}},
};

// Indexed by the absolute row and column differences, 0 to 6 each; the table is symmetric.
// Differences of 3 and 4 give 5.
constexpr uint8_t kGridDistance[7][7] = {
    {0, 1, 2, 3, 4, 5, 6}, {1, 1, 2, 3, 4, 5, 6}, {2, 2, 3, 4, 4, 5, 6}, {3, 3, 4, 4, 5, 5, 6},
    {4, 4, 4, 5, 5, 5, 6}, {5, 5, 5, 5, 5, 6, 6}, {6, 6, 6, 6, 6, 6, 6},
};

// Leaves out the outermost ring of cells, so a grid narrower than 3 has no inner cell. The 64-bit
// differences keep extreme positions from overflowing.
bool IsInnerCell(int nX, int nY) {
    const int64_t nDx = int64_t{nX} - g_nCellGridOriginX;
    const int64_t nDy = int64_t{nY} - g_nCellGridOriginY;
    return nDx >= 1 && nDx <= GridWidth() - 2 && nDy >= 1 && nDy <= GridHeight() - 2;
}

} // namespace

const MapRegion g_aMapRegions[4] = {
    {2052, 2052, 2171, 2163},
    {2072, 2138, 2104, 2158},
    {197, 213, 238, 230},
    {205, 220, 228, 220},
};

uint8_t GetMapAttribute(int nX, int nY) {
    // Positions come from server messages; below 0 there is no cell to read.
    if (nX < 0 || nY < 0) {
        return 0;
    }
    // Positions past the map's far edge wrap round: X 4096 reads column 0 again. IsMapCellBlocked
    // reports such a position instead.
    const int nColumn = nX / kAttributeCellUnits % kAttributeMapSide;
    const int nRow = nY / kAttributeCellUnits % kAttributeMapSide;
    return g_aAttributeMap[nRow * kAttributeMapSide + nColumn];
}

WrongPositionHandler SetWrongPositionHandler(WrongPositionHandler pHandler) {
    WrongPositionHandler pOld = g_pWrongPositionHandler;
    g_pWrongPositionHandler = pHandler;
    return pOld;
}

int IsMapCellBlocked(int nX, int nY) {
    // Negative positions are outside the world even where the division would round them to cell 0.
    const bool bInside = nX >= 0 && nY >= 0 && nX / kAttributeCellUnits < kAttributeMapSide &&
                         nY / kAttributeCellUnits < kAttributeMapSide;
    if (!bInside) {
        WriteLogLine("\nWrong Position [X:%d Y:%d]\n", nX, nY);
        // An installed handler replaces the fatal report, but the log line is written either way.
        // If the call returns, the position counts as not blocked.
        if (g_pWrongPositionHandler != nullptr) {
            g_pWrongPositionHandler(nX, nY);
        } else {
            ReportFatalCharacterData("Wrong Character Information.");
        }
        return 0;
    }
    const uint8_t byAttribute =
        g_aAttributeMap[nY / kAttributeCellUnits * kAttributeMapSide + nX / kAttributeCellUnits];
    return (byAttribute & kAttributeBlocked) != 0 ? 1 : 0;
}

void MarkBlockedCells(int8_t* pGrid, int nSize) {
    if (pGrid == nullptr || nSize <= 0) {
        return;
    }
    // nSize limits how many rows and columns are visited, not the stride, which stays GridWidth()
    // in the index below.
    const int nColumns = std::min(nSize, GridWidth());
    const int nRows = std::min(nSize, GridHeight());
    for (int nRow = 0; nRow < nRows; ++nRow) {
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
            // Cells are only ever closed here; one without the attribute keeps its height, so
            // reopening needs fresh heights in the buffer.
            if (GetMapAttribute(g_nCellGridOriginX + nColumn, g_nCellGridOriginY + nRow) & kAttributeNoWalk) {
                pGrid[nRow * GridWidth() + nColumn] = kClosedCellHeight;
            }
        }
    }
}

// Both corners belong to a region, and 5 means that the position lies in none.
int GetRegionIndex(int nX, int nY) {
    if (nX < 0 || nY < 0) {
        return 5;
    }
    const uint32_t dwX = static_cast<uint32_t>(nX);
    const uint32_t dwY = static_cast<uint32_t>(nY);
    for (int i = 0; i < 4; ++i) {
        const MapRegion& r = g_aMapRegions[i];
        if (dwX >= r.m_dwX1 && dwX <= r.m_dwX2 && dwY >= r.m_dwY1 && dwY <= r.m_dwY2) {
            return i;
        }
    }
    return 5;
}

int GetGridDistance(int nX, int nY, int nTargetX, int nTargetY) {
    const int64_t nDx = std::llabs(int64_t{nTargetX} - nX);
    const int64_t nDy = std::llabs(int64_t{nTargetY} - nY);
    if (nDx <= 6 && nDy <= 6) {
        return kGridDistance[nDy][nDx];
    }
    // Past the table the distance is the longer axis plus one, so differences of 7 and 2 give 8.
    // The cap keeps the 64-bit result within int.
    return static_cast<int>(std::min<int64_t>(std::max(nDx, nDy) + 1, INT32_MAX));
}

// Kind 1 in direction 0 at (100, 100) marks X 99 to 101 on row 100. An unknown kind gives 0
// silently, while a bad direction or missing grid is also logged. The result 1 means that the
// arguments were accepted, not that a cell was written.
int StampGateFootprint(int nKind, int nX, int nY, int8_t* pGrid, int nDirection, int nValue) {
    if (nKind < 0 || nKind > 9) {
        return 0;
    }
    if (nDirection < 0 || nDirection > 3 || pGrid == nullptr) {
        WriteLogLine("Gate footprint kind %d with direction %d not stamped\r\n", nKind, nDirection);
        return 0;
    }
    const Footprint& rPrint = kFootprints[nKind][nDirection];
    for (int nRow = 1; nRow <= 6; ++nRow) {
        const int nCellY = nY - 3 + nRow;
        for (int nColumn = 0; nColumn < 6; ++nColumn) {
            const int nCellX = nX - 2 + nColumn;
            // The first cell outside the inner area ends this row only; the next row is still
            // tried.
            if (!IsInnerCell(nCellX, nCellY)) {
                break;
            }
            if ((rPrint.m_byRows & (1u << nRow)) && rPrint.m_szPattern[nColumn] == 'X') {
                pGrid[(nCellY - g_nCellGridOriginY) * GridWidth() + (nCellX - g_nCellGridOriginX)] =
                    static_cast<int8_t>(nValue);
            }
        }
    }
    return 1;
}
