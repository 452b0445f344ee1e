// MeshManager: the static and skinned mesh cache (the part the render device creates, empties and
// deletes), and the release of the normal-map resources.
#pragma once
#include <cstdint>

class MeshManager {
public:
    // Clears its tables and becomes g_pMeshManager.
    MeshManager();
    virtual ~MeshManager();
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;

    // Bone animations, "Mesh\MeshList.txt" and "object.bin"; 0 on failure.
    int32_t LoadMeshList();
    // Deletes every cached mesh (device objects invalidated).
    void ReleaseAll();
    // At most every 1200 ms deletes meshes whose keep time ran out.
    void PurgeUnused();
};

extern MeshManager* g_pMeshManager;

// Releases the normal-map shaders, declaration and textures (device objects invalidated, shut-down).
void ReleaseBumpMapResources();
