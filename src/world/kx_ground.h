// KXGround: one map tile's terrain: the 64 x 64 vertex grid read from "Env\Field%02d%02d.trn", its
// normals, the 128 x 128 walk grid with the blocked edges, the neighbour links, and every height, colour,
// ground-kind, sea and pick question about the tile. The terrain UV-set table and g_nTerrainZone live here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector2.h"
#include "models/vector3.h"
#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/d3dx9_math.h"

class KXSea;

constexpr int kTerrainVertsPerSide = 64;
constexpr int kTerrainVertexCount = kTerrainVertsPerSide * kTerrainVertsPerSide;
constexpr int kTerrainCellsPerSide = 128;
constexpr int kTerrainNameBytes = 128;
constexpr int kTerrainSeaSlots = 10;
constexpr int kTerrainTileUnits = 128;
constexpr int8_t kBlockedCell = 127;
constexpr int kTerrainFixedUvSets = 40;
constexpr int kTerrainFileUvSets = 256;
constexpr int kTerrainUvSetCount = kTerrainFixedUvSets + kTerrainFileUvSets;
constexpr size_t kTerrainUvFileBytes = 8192;
constexpr size_t kTerrainVertexBytes = 12;

// Sides of m_aOpenSides.
enum TerrainSide { kSideWest = 0, kSideEast = 1, kSideSouth = 2, kSideNorth = 3 };

// One vertex record of the terrain file, kept as read.
struct TerrainVertex {
    int8_t m_cHeight;          // world height = value x 0.1
    uint8_t m_byBaseTexture;   // environment texture - 10
    uint8_t m_byBaseOrient;    // UV-set entry of the base layer
    uint8_t m_bySecondTexture; // environment texture - 256
    uint8_t m_bySecondPlace;   // UV-set entry - 8 of the second layer
    uint8_t m_abyUnused[3];
    uint32_t m_dwColor; // 0x00RRGGBB
};
static_assert(sizeof(TerrainVertex) == kTerrainVertexBytes);

// Texture coordinates (u, v) of the four corners of a drawn cell.
struct TerrainUvSet {
    float m_afUV[4][2];
};
static_assert(sizeof(TerrainUvSet) == 32);

// Work vertices of the draw pass.
struct TerrainQuadVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t dwColor;
    float u1, v1, u2, v2;
};
static_assert(sizeof(TerrainQuadVertex) == 44);
struct TerrainSimpleVertex {
    float x, y, z;
    uint32_t dwColor;
    float u, v;
};
static_assert(sizeof(TerrainSimpleVertex) == 24);

extern TerrainUvSet g_aTerrainUvSets[kTerrainUvSetCount];
// 1 until "cdata.bin" has been read once in this run.
extern int32_t g_bTerrainUvFilePending;

class KXGround : public TreeNode {
public:
    // Reads "cdata.bin" while it is still pending; a missing file is logged and reported once per scene.
    KXGround();
    ~KXGround() override;

    // 1 when the file was read, even in part; 0 when it cannot be opened.
    int32_t LoadTerrain(const char* szPath);
    void SetTilePosition(int32_t nTileX, int32_t nTileY);
    void SetOpenSides(int32_t nTileX, int32_t nTileY);
    Vector3* ComputeNormal(Vector3* pOut, int32_t i, int32_t j) const;
    float GetHeight(float fX, float fZ) const;
    plat::D3DXCOLOR* GetColor(plat::D3DXCOLOR* pOut, float fX, float fZ) const;
    void SetVertexColor(float fX, float fZ, uint32_t dwColor);
    int32_t GetGroundKind(float fX, float fZ) const;
    float GetSeaSurface(float fX, float fZ, float* pfOut) const;
    int32_t GetWaterHeight(float fX, float fZ, float fY, float* pfOut) const;
    Vector3* PickPoint(Vector3* pOut);
    int32_t LinkNeighbour(KXGround* pOther);

    // Whether the tile's square holds the world point.
    bool Holds(float fX, float fZ) const;

    // The clock and the minimap window; the cells in front of the camera; the minimap mosaic of the tile
    // and its eight neighbours, rebuilt after a device reset (kx_ground_draw*.cpp).
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    int32_t BuildMiniMap();
    // The rising bubbles, floating embers and fires of one corner of a lava cell.
    void SpawnLavaEffects(int32_t nColumn, int32_t nRow);
    // The point remembered by PickPoint across calls (for the whole program).
    static Vector3& RememberedPickPoint();

    char m_szName[kTerrainNameBytes] = {};
    uint32_t m_nLastLavaEffect = 0;
    uint32_t m_nNow = 0;
    KXGround* m_pWest = nullptr;
    KXGround* m_pEast = nullptr;
    KXGround* m_pSouth = nullptr;
    KXGround* m_pNorth = nullptr;
    int32_t m_nZone = 0;
    TerrainVertex m_aVertices[kTerrainVertexCount] = {};
    int8_t m_aCellHeights[kTerrainCellsPerSide][kTerrainCellsPerSide] = {};
    int8_t m_aLeafCells[kTerrainCellsPerSide][kTerrainCellsPerSide] = {};
    Vector3 m_aNormals[kTerrainVertexCount] = {};
    plat::D3DMATERIAL9 m_Material{};
    TerrainQuadVertex m_aQuad[4] = {};
    TerrainSimpleVertex m_aSimpleQuad[4] = {};
    int32_t m_nTileX = 0;
    int32_t m_nTileY = 0;
    float m_fOriginX = 0.0f;
    float m_fOriginZ = 0.0f;
    int8_t m_aOpenSides[4] = {};
    KXSea* m_apSea[kTerrainSeaSlots] = {};
    int32_t m_nSeaCount = 0;
    float m_fQuakeAmplitude = 2.0f;
    Vector2 m_vQuakeCentre{};
    uint32_t m_nQuakeStart = 0;

    // Vertex (column i, row j).
    const TerrainVertex& Vertex(int32_t i, int32_t j) const { return m_aVertices[j * kTerrainVertsPerSide + i]; }
    TerrainVertex& Vertex(int32_t i, int32_t j) { return m_aVertices[j * kTerrainVertsPerSide + i]; }

private:
    void ComputeAllNormals();
    void BuildWalkGrid();
    void BlockClosedEdges();
    void FillMaterial();
};

// Writes the 40 fixed entries of the UV-set table (done at load; tests call it again).
void FillFixedTerrainUvSets();
// The side values (W, E, S, N) of a tile from the fixed world table; false for a tile not in it.
bool FindTerrainOpenSides(int32_t nTileX, int32_t nTileY, int8_t aSides[4]);
// The zone of a tile position (0 to 5).
int32_t TerrainZoneOf(int32_t nTileX, int32_t nTileY);
