// Move routes of at most 23 steps over the scene's cell-height grid, and the straight-line tests of a
// move target.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "rules/map_attribute.h"

namespace {

struct HeightGrid {
    const int8_t* m_pCells;
    int m_nWidth;
    int m_nHeight;
    int m_nOriginX;
    int m_nOriginY;

    static HeightGrid Current(const int8_t* pCells) {
        return {pCells, std::clamp(g_nCellGridWidth, 1, kCellGridSide), std::clamp(g_nCellGridHeight, 1, kCellGridSide),
                g_nCellGridOriginX, g_nCellGridOriginY};
    }
    bool Contains(int64_t nX, int64_t nY) const {
        const int64_t nDx = nX - m_nOriginX;
        const int64_t nDy = nY - m_nOriginY;
        return nDx >= 0 && nDx < m_nWidth && nDy >= 0 && nDy < m_nHeight;
    }
    bool IsInner(int64_t nX, int64_t nY) const {
        const int64_t nDx = nX - m_nOriginX;
        const int64_t nDy = nY - m_nOriginY;
        return nDx >= 1 && nDx <= m_nWidth - 2 && nDy >= 1 && nDy <= m_nHeight - 2;
    }
    // Only for cells inside the grid.
    int At(int64_t nX, int64_t nY) const { return m_pCells[(nY - m_nOriginY) * m_nWidth + (nX - m_nOriginX)]; }
};

// The eight neighbours of the current cell and whether each is passable from its height.
struct Neighbours {
    bool N, S, E, W, NE, NW, SE, SW;
};

Neighbours ReadNeighbours(const HeightGrid& rGrid, int nX, int nY, int nTolerance) {
    const int h = rGrid.At(nX, nY);
    auto P = [&](int dx, int dy) {
        const int v = rGrid.At(nX + dx, nY + dy);
        return h - nTolerance < v && v < h + nTolerance;
    };
    return {P(0, -1), P(0, 1), P(1, 0), P(-1, 0), P(1, -1), P(-1, -1), P(1, 1), P(-1, 1)};
}

// What a step needs: a straight neighbour, or a diagonal one with one of its two straight sides.
enum class Need : uint8_t { S, N, E, W, ToNE, ToNW, ToSE, ToSW };

bool Holds(const Neighbours& n, Need eNeed) {
    switch (eNeed) {
    case Need::S:
        return n.S;
    case Need::N:
        return n.N;
    case Need::E:
        return n.E;
    case Need::W:
        return n.W;
    case Need::ToNE:
        return n.NE && (n.N || n.E);
    case Need::ToNW:
        return n.NW && (n.N || n.W);
    case Need::ToSE:
        return n.SE && (n.S || n.E);
    case Need::ToSW:
        return n.SW && (n.S || n.W);
    }
    return false;
}

// A rule applies when the target lies in its direction (signs of tx - x and ty - y) and its need holds.
struct StepRule {
    int8_t m_nSignX;
    int8_t m_nSignY;
    Need m_eNeed;
    char m_cStep;
};

// Tried in order: straight and diagonal moves first, then the straight fallbacks of a diagonal target.
constexpr StepRule kStepRules[] = {
    {0, 1, Need::S, '8'},    {0, -1, Need::N, '2'},    {1, -1, Need::ToNE, '3'}, {1, 0, Need::E, '6'},
    {1, 1, Need::ToSE, '9'}, {-1, 1, Need::ToSW, '7'}, {-1, 0, Need::W, '4'},    {-1, -1, Need::ToNW, '1'},
    {1, -1, Need::E, '6'},   {1, -1, Need::N, '2'},    {1, 1, Need::E, '6'},     {1, 1, Need::S, '8'},
    {-1, 1, Need::W, '4'},   {-1, 1, Need::S, '8'},    {-1, -1, Need::W, '4'},   {-1, -1, Need::N, '2'},
};

// Detours around an obstacle on a straight line, two choices per direction, in this order of cases.
constexpr StepRule kDetourRules[] = {
    {0, 1, Need::ToSE, '9'},  {0, 1, Need::ToSW, '7'},  {0, -1, Need::ToNE, '3'}, {0, -1, Need::ToNW, '1'},
    {-1, 0, Need::ToSW, '7'}, {-1, 0, Need::ToNW, '1'}, {1, 0, Need::ToSE, '9'},  {1, 0, Need::ToNE, '3'},
};

// The sign of a - b; a target from a file or the server can lie anywhere, so no difference is formed.
int SignOfDifference(int a, int b) {
    return (a > b) - (a < b);
}

// The next step toward the target as a keypad digit, or 0 to stop.
char ChooseStep(const Neighbours& n, int nX, int nY, int nTx, int nTy) {
    const int nSignX = SignOfDifference(nTx, nX);
    const int nSignY = SignOfDifference(nTy, nY);
    for (const StepRule& rRule : kStepRules) {
        if (rRule.m_nSignX == nSignX && rRule.m_nSignY == nSignY && Holds(n, rRule.m_eNeed)) {
            return rRule.m_cStep;
        }
    }
    // Next to the target there is no detour worth taking.
    if (nTx == nX + 1 || nTx == nX - 1 || nTy == nY + 1 || nTy == nY - 1) {
        return 0;
    }
    for (const StepRule& rRule : kDetourRules) {
        if (rRule.m_nSignX == nSignX && rRule.m_nSignY == nSignY && Holds(n, rRule.m_eNeed)) {
            return rRule.m_cStep;
        }
    }
    return 0;
}

void MoveByStep(char cStep, int& rX, int& rY) {
    static constexpr int kDx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr int kDy[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    const int nDigit = cStep - '0';
    rX += kDx[nDigit];
    rY += kDy[nDigit];
}

// The cells of the straight line from the start to the target along its major axis, with the minor
// coordinate interpolated in thousandths. The visitor gets (index, x, y) and returns false to stop.
template <typename Visit> void WalkLine(int64_t nX, int64_t nY, int64_t nTx, int64_t nTy, bool bSkipEnds, Visit visit) {
    const int64_t nDx = std::llabs(nTx - nX);
    const int64_t nDy = std::llabs(nTy - nY);
    const bool bAlongX = nDy < nDx;
    const int64_t nFrom = bAlongX ? nX : nY;
    const int64_t nTo = bAlongX ? nTx : nTy;
    const int64_t nStep = nTo >= nFrom ? 1 : -1;
    const int64_t nSlope = bAlongX ? (nTy - nY) * 1000 / (nTx - nX) : (nTx - nX) * 1000 / (nTy - nY);
    int nIndex = 0;
    for (int64_t nMajor = nFrom + (bSkipEnds ? nStep : 0);; nMajor += nStep) {
        if (bSkipEnds && nMajor == nTo) {
            return;
        }
        int64_t nCellX = nMajor;
        int64_t nCellY = nMajor;
        if (nMajor == nFrom) {
            nCellX = nX;
            nCellY = nY;
        } else if (bAlongX) {
            nCellY = (nY * 1000 - nX * nSlope + nMajor * nSlope) / 1000;
        } else {
            nCellX = (nX * 1000 - nY * nSlope + nMajor * nSlope) / 1000;
        }
        if (!visit(nIndex++, nCellX, nCellY)) {
            return;
        }
        if (nMajor == nTo) {
            return;
        }
    }
}

bool LineTestApplies(int nX, int nY, const int* pnTx, const int* pnTy, const int8_t* pGrid) {
    if (pnTx == nullptr || pnTy == nullptr || pGrid == nullptr) {
        return false;
    }
    if (nX == *pnTx && nY == *pnTy) {
        return false;
    }
    return nX != 0 && nY != 0 && *pnTx != 0 && *pnTy != 0;
}

} // namespace

int BuildMoveRoute(int nX, int nY, int* pnTargetX, int* pnTargetY, char* szRoute, int nMaxSteps, const int8_t* pGrid,
                   int nTolerance) {
    if (szRoute != nullptr) {
        std::memset(szRoute, 0, kRouteBufferSize);
    }
    if (pnTargetX == nullptr || pnTargetY == nullptr || szRoute == nullptr || pGrid == nullptr) {
        return 0;
    }
    const HeightGrid grid = HeightGrid::Current(pGrid);
    const int nTx = *pnTargetX;
    const int nTy = *pnTargetY;
    int nCx = nX;
    int nCy = nY;
    for (int i = 0; i < nMaxSteps && i < kMaxRouteSteps; ++i) {
        if (!grid.IsInner(nCx, nCy) || (nCx == nTx && nCy == nTy)) {
            break;
        }
        const char cStep = ChooseStep(ReadNeighbours(grid, nCx, nCy, nTolerance), nCx, nCy, nTx, nTy);
        if (cStep == 0) {
            break;
        }
        szRoute[i] = cStep;
        MoveByStep(cStep, nCx, nCy);
    }
    if (nCx == nX && nCy == nY) {
        return 0;
    }
    *pnTargetX = nCx;
    *pnTargetY = nCy;
    return 1;
}

void CheckDirectPath(int nX, int nY, int* pnTargetX, int* pnTargetY, const int8_t* pGrid, int nTolerance) {
    if (!LineTestApplies(nX, nY, pnTargetX, pnTargetY, pGrid)) {
        return;
    }
    const HeightGrid grid = HeightGrid::Current(pGrid);
    bool bClear = false;
    int nHeight = 0;
    WalkLine(nX, nY, *pnTargetX, *pnTargetY, false, [&](int nIndex, int64_t nCellX, int64_t nCellY) {
        if (!grid.Contains(nCellX, nCellY)) {
            bClear = true;
            return false;
        }
        const int v = grid.At(nCellX, nCellY);
        if (nIndex > 0 && (v > nHeight + nTolerance || v < nHeight - nTolerance)) {
            bClear = true;
            return false;
        }
        nHeight = v;
        return true;
    });
    if (bClear) {
        *pnTargetX = 0;
        *pnTargetY = 0;
    }
}

void ClampMoveTarget(int nX, int nY, int* pnTargetX, int* pnTargetY, const int8_t* pGrid, int nTolerance) {
    if (!LineTestApplies(nX, nY, pnTargetX, pnTargetY, pGrid)) {
        return;
    }
    const int nDistance = GetGridDistance(nX, nY, *pnTargetX, *pnTargetY);
    if (nDistance < 1) {
        return;
    }
    if (nDistance >= 31) {
        *pnTargetX = 0;
        *pnTargetY = 0;
        return;
    }
    const HeightGrid grid = HeightGrid::Current(pGrid);
    enum { kKeep, kClear, kMove } eResult = kKeep;
    int64_t nNewX = 0;
    int64_t nNewY = 0;
    int nHeight = 0;
    WalkLine(nX, nY, *pnTargetX, *pnTargetY, true, [&](int nIndex, int64_t nCellX, int64_t nCellY) {
        // A line that leaves the grid cannot be judged: treat it like a closed cell.
        if (!grid.Contains(nCellX, nCellY)) {
            eResult = kClear;
            return false;
        }
        const int v = grid.At(nCellX, nCellY);
        if (v == kClosedCellHeight) {
            eResult = kClear;
            return false;
        }
        if (nIndex > 0 && (v > nHeight + nTolerance || v < nHeight - nTolerance)) {
            eResult = kMove;
            nNewX = nCellX;
            nNewY = nCellY;
            return false;
        }
        nHeight = v;
        return true;
    });
    if (eResult == kClear) {
        *pnTargetX = 0;
        *pnTargetY = 0;
    } else if (eResult == kMove) {
        *pnTargetX = static_cast<int>(nNewX);
        *pnTargetY = static_cast<int>(nNewY);
    }
}
