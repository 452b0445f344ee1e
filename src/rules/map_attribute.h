// The world's map attribute grid and the current scene's cell-height grid: attribute lookups, closed
// cells, gate footprints, regions, grid distances and the move route and straight-line tests.
#pragma once
#include <cstdint>

constexpr int kAttributeMapSide = 1024;
constexpr int kAttributeCellUnits = 4;
constexpr int kCellGridSide = 256;
constexpr int kCellGridCells = kCellGridSide * kCellGridSide;
constexpr int kRouteBufferSize = 24;
constexpr int kMaxRouteSteps = 23;

// Attribute bits.
constexpr uint8_t kAttributeSafeZone = 0x01;
constexpr uint8_t kAttributeNoWalk = 0x02; // turned into closed height-grid cells
constexpr uint8_t kAttributeIndoors = 0x08;
constexpr uint8_t kAttributePvp = 0x40;
constexpr uint8_t kAttributeBlocked = 0x80;

// Height-grid values that no ground height reaches.
constexpr int8_t kClosedCellHeight = 127;
constexpr int8_t kGateCellHeight = 126;

extern uint8_t g_aAttributeMap[kAttributeMapSide * kAttributeMapSide];
extern int g_nCellGridWidth;
extern int g_nCellGridHeight;
extern int g_nCellGridOriginX;
extern int g_nCellGridOriginY;

struct MapRegion {
    uint32_t m_dwX1;
    uint32_t m_dwY1;
    uint32_t m_dwX2;
    uint32_t m_dwY2;
};
extern const MapRegion g_aMapRegions[4];

// World positions below 0 read 0.
uint8_t GetMapAttribute(int nX, int nY);
// Bit 7 of the attribute; a position outside the world is reported as a fatal character-data error and gives 0.
int IsMapCellBlocked(int nX, int nY);
void MarkBlockedCells(int8_t* pGrid, int nSize);
int GetRegionIndex(int nX, int nY);
int GetGridDistance(int nX, int nY, int nTargetX, int nTargetY);
int StampGateFootprint(int nKind, int nX, int nY, int8_t* pGrid, int nDirection, int nValue);

// pGrid: a scene's kCellGridCells heights, row-major. szRoute: kRouteBufferSize bytes.
int BuildMoveRoute(int nX, int nY, int* pnTargetX, int* pnTargetY, char* szRoute, int nMaxSteps, const int8_t* pGrid,
                   int nTolerance);
void CheckDirectPath(int nX, int nY, int* pnTargetX, int* pnTargetY, const int8_t* pGrid, int nTolerance);
void ClampMoveTarget(int nX, int nY, int* pnTargetX, int* pnTargetY, const int8_t* pGrid, int nTolerance);

// The handler of a position outside the world; the default writes the log line, shows the message box
// over the main window and asks it to close. Tests replace it.
using WrongPositionHandler = void (*)(int nX, int nY);
// test seam: tests put their own in place
WrongPositionHandler SetWrongPositionHandler(WrongPositionHandler pHandler);
