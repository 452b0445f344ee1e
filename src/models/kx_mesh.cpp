// KXMesh's base, the installed mesh lookup and the tilt entries of the ridden model kinds.
#include "models/kx_mesh.h"

namespace {

MeshLookup g_pfnMeshLookup = nullptr;

// The tilt values of these kinds come with the model tables; until then no kind is a steep-ride kind.
const AttachmentTilt g_aAttachmentTilts[] = {
    {88, 0}, {89, 0}, {90, 0}, {91, 0}, {92, 0}, {93, 0}, {94, 0}, {95, 0}, {96, 0}, {97, 0},
};

} // namespace

KXMesh::KXMesh() = default;

KXMesh::~KXMesh() {
    plat::SafeRelease(m_pVertexBuffer);
}

int32_t KXMesh::RenderOnScreen(int32_t, int32_t, float, float, uint32_t, int32_t, int32_t, int32_t) {
    return 0;
}

MeshLookup SetMeshLookup(MeshLookup pfnLookup) {
    const MeshLookup pfnPrevious = g_pfnMeshLookup;
    g_pfnMeshLookup = pfnLookup;
    return pfnPrevious;
}

KXMesh* GetManagedMesh(int32_t nMesh, int32_t nMode, uint32_t uKeepTime) {
    return g_pfnMeshLookup != nullptr ? g_pfnMeshLookup(nMesh, nMode, uKeepTime) : nullptr;
}

const AttachmentTilt* FindAttachmentTilt(int32_t nModelKind) {
    for (const AttachmentTilt& rTilt : g_aAttachmentTilts) {
        if (rTilt.m_nModelKind == nModelKind) {
            return &rTilt;
        }
    }
    return nullptr;
}
