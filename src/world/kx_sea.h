// KXSea: a placed rectangle of animated water. It builds its own grid mesh, moves the grid's heights and
// texture coordinates every frame to make waves, draws it in one of three looks (by the zone kind and its
// own position) and answers the wave height that the terrain's water queries add to its level.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/win32_basics.h"
#include "world/kx_object.h"

class KXMesh;

// The sea grid's vertex (XYZ | DIFFUSE | TEX2): the colour word is never written by the sea.
struct SeaVertex {
    float x, y, z;
    uint32_t dwColor;
    float u0, v0, u1, v1;
};
static_assert(sizeof(SeaVertex) == 32);

constexpr uint32_t kSeaVertexFvf = 578;
// 16-bit indices: a grid may have at most this many vertices.
constexpr uint64_t kSeaMaxVertices = 65536;
// The horizontal distance from the camera's focus object within which a sea off the screen still counts
// as in view.
constexpr float kSeaNearFocusDistance = 36.0f;

class KXSea : public KXObject {
public:
    KXSea();
    ~KXSea() override;

    // Waves and texture scrolling from the game clock; always 1.
    int FrameUpdate(uint32_t uTime) override;
    // 0 when not in view, else 1 (also without a mesh).
    int Draw() override;
    // 1 when the grid mesh was built; 0 for a refused size or a failed buffer (one log line), and when a
    // mesh already exists.
    int32_t InitObject() override;
    // The base placement, then the rectangle on the ground.
    void SetPosition(float fX, float fHeight, float fZ) override;
    int32_t UpdateVisibility() override;

    // The wave offset at a world point inside the rectangle at the time of the last FrameUpdate; -100
    // outside it.
    float GetWaveHeight(float fX, float fZ) const;
    // Whether the rectangle holds the truncated point (left and top inclusive, right and bottom exclusive).
    bool Holds(float fX, float fZ) const;
    // Terrain tiles 28..29 x 22..23 have their own water.
    bool IsSpecialWater() const;

    int32_t m_nCellsX = 0;
    int32_t m_nCellsZ = 0;
    plat::RECT m_rcArea{};
    uint32_t m_dwTime = 0;
    KXMesh* m_pMesh = nullptr; // owned
    plat::D3DMATERIAL9 m_Material{};
    int32_t m_bAlphaBlend = 1;

private:
    void DeleteMesh();
    // Rewrites the vertices for the time in m_dwTime.
    void MoveWaves(SeaVertex* pVertices) const;
};

// Whether a W x D grid (cells along x and z) fits the sea mesh: at least one cell each way and at most
// kSeaMaxVertices vertices.
bool IsSeaGridSizeAllowed(int32_t nCellsX, int32_t nCellsZ);
