// KXMesh: a static mesh (one vertex buffer, one 16-bit index buffer and up to 32 attribute ranges, each
// drawn with its own picture), read from a static mesh file; it also holds the buffers of a skin mesh.
// It scrolls its texture coordinates and draws placed in the world or at a screen point with a glow layer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "models/palette_subset.h"
#include "models/vector3.h"
#include "platform/gfx/d3d9.h"

constexpr uint32_t kMaxAttributeRanges = 32;
constexpr uint32_t kMaxStaticVertexSize = 1024;
// Position, diffuse colour, one texture coordinate pair: kept as stored.
constexpr uint32_t kFvfColoredMesh = 322;
// Position, normal, two texture coordinate pairs: the widened form of format 274, the one that scrolls.
constexpr uint32_t kFvfScrollingMesh = 530;

// The Direct3D attribute range layout.
struct MeshAttributeRange {
    uint32_t m_uAttribId;
    uint32_t m_uFaceStart;
    uint32_t m_uFaceCount;
    uint32_t m_uVertexStart;
    uint32_t m_uVertexCount;
};
static_assert(sizeof(MeshAttributeRange) == 20);

// A vertex of format 322.
struct MeshVertex {
    float x, y, z;
    uint32_t dwColor;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 24);

// KXMesh::RenderRotated's record.
struct MeshRotatedPlacement {
    float x, y, z;
    float qx, qy, qz, qw;
    int32_t nScrollMode; // the low byte counts
    int32_t nPictureOffset;
};

class KXMesh {
public:
    KXMesh();
    virtual ~KXMesh();
    KXMesh(const KXMesh&) = delete;
    KXMesh& operator=(const KXMesh&) = delete;

    virtual int32_t RenderRotated(const MeshRotatedPlacement& rPlacement);
    virtual int32_t RenderAt(float x, float y, float z, float fYaw, float fPitch, float fRoll, int32_t nScrollMode,
                             int32_t nPictureOffset);
    // Sets the stream, the indices and the format, scrolls, draws every range; 1 also when nothing is drawn.
    virtual int32_t DrawSubsets(int8_t nScrollMode, int32_t nPictureOffset);
    // RenderAt with a white material.
    virtual int32_t RenderBright(float x, float y, float z, float fYaw, float fPitch, float fRoll, float fScrollMode,
                                 int32_t nPictureOffset);
    // Draws the mesh at a screen point for the interface (the render device's deferred draws; the renderer
    // also knows it as RenderOnScreen, whose frame, picture and overlay code are the glow level, picture
    // offset and glow kind). The tint is 0xRRGGBB.
    virtual int32_t RenderAtScreen(int32_t nScreenX, int32_t nScreenY, float fYaw, float fScale, uint32_t dwTint,
                                   int32_t nGlowLevel, int32_t nPictureOffset, int16_t nGlowKind);

    // Reads a static mesh file through the game files; 1 when the mesh was read and its buffers made.
    int32_t Load(const char* szPath);
    // The same from the file's bytes (szPath names the file in log lines and chooses the picture table).
    int32_t LoadFromBytes(const char* szPath, const uint8_t* pData, size_t uSize);
    int32_t DrawAttributeRanges(int32_t nPictureOffset);
    void BindSubsetTexture(int32_t nPicture);
    // Rewrites the second texture coordinate pair (or the first, by mode) of every range's vertices in
    // the locked buffer for game time uTime; false when the buffer does not lock.
    bool ApplyScroll(int8_t nScrollMode, uint32_t uTime);

    int32_t m_bEffectTextures = 0;
    int32_t m_bLoadFailed = 0;
    uint32_t m_dwVertexSize = 0;
    uint32_t m_dwFVF = 0;
    uint32_t m_dwAttributeCount = 0;
    MeshAttributeRange m_aAttributeRanges[kMaxAttributeRanges] = {};
    int32_t m_aTextureIndex[kMaxAttributeRanges] = {};
    plat::IDirect3DVertexBuffer9* m_pVertexBuffer = nullptr; // owned
    plat::IDirect3DIndexBuffer9* m_pIndexBuffer = nullptr;   // owned
    std::vector<PaletteSubset> m_vecSubsets;
    uint32_t m_dwLastUseTime = 0;
    uint32_t m_dwKeepTime = 0;
    float m_fScaleXZ = 1.0f;
    float m_fScaleY = 1.0f;
    Vector3 m_vCenter;
    float m_fRadius = 1.0f;
    // Zero until a load finds a vertex: a mesh without vertices has no extent.
    float m_fMaxX = 0.0f, m_fMinX = 0.0f, m_fMaxY = 0.0f, m_fMinY = 0.0f, m_fMaxZ = 0.0f, m_fMinZ = 0.0f;
    int32_t m_bFirstScrollDraw = 1;
    int32_t m_bHasTangents = 0;
    // Vertices and 16-bit indices in the buffers (skin meshes keep theirs here too).
    uint32_t m_uVertexCount = 0;
    uint32_t m_uIndexCount = 0;

private:
    void ComputeBounds(const uint8_t* pVertices);
};
