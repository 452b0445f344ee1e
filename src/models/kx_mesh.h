// KXMesh and the mesh lookup as the interface drawing uses them (the part the renderer calls: drawing a
// static mesh at a screen point, its vertex buffer and first texture), the keep-time helper and the
// fixed tilt entries of the ridden models.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

class KXMesh {
public:
    KXMesh();
    virtual ~KXMesh();
    KXMesh(const KXMesh&) = delete;
    KXMesh& operator=(const KXMesh&) = delete;

    // Draws the static mesh as an interface object at the screen point with the render device's viewport
    // size and world matrix; only red, green and blue of the colour are used. Nothing is drawn until the
    // mesh subsystem loads meshes (0).
    virtual int32_t RenderOnScreen(int32_t nX, int32_t nY, float fAngle, float fScale, uint32_t dwColor, int32_t nFrame,
                                   int32_t nPicture, int32_t nOverlayCode);

    // 24-byte vertices: position, colour, texture coordinates. Owned.
    plat::IDirect3DVertexBuffer9* m_pVertexBuffer = nullptr;
    uint32_t m_uVertexCount = 0;
    // The texture number of the mesh's first attribute range.
    int32_t m_nFirstTexture = 0;
};

struct MeshVertex {
    float x, y, z;
    uint32_t dwColor;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 24);

// MeshManager::GetMesh (mesh number, mode 0 or 1, keep time in ms) as the renderer reaches it: the mesh
// manager installs its lookup; without one no mesh exists. Returns the previous lookup.
using MeshLookup = KXMesh* (*)(int32_t nMesh, int32_t nMode, uint32_t uKeepTime);
MeshLookup SetMeshLookup(MeshLookup pfnLookup);
// A borrowed mesh, or null.
KXMesh* GetManagedMesh(int32_t nMesh, int32_t nMode, uint32_t uKeepTime);

constexpr uint32_t MinutesToMilliseconds(uint32_t uMinutes) {
    return uMinutes * 60000u;
}

// The fixed tilt entry of a ridden model kind (88 to 97); the camera's mounted pitch cap tests the flag.
struct AttachmentTilt {
    int32_t m_nModelKind;
    int32_t m_nFlag; // non-zero: a steep-ride kind
};
// The first entry whose kind matches, or null for other kinds.
const AttachmentTilt* FindAttachmentTilt(int32_t nModelKind);
