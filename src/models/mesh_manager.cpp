// MeshManager as far as the render device needs it: nothing is cached yet, so loading the list succeeds
// with no meshes and the releases have nothing to let go.
#include "models/mesh_manager.h"

MeshManager* g_pMeshManager = nullptr;

MeshManager::MeshManager() {
    g_pMeshManager = this;
}

MeshManager::~MeshManager() {
    if (g_pMeshManager == this) {
        g_pMeshManager = nullptr;
    }
}

int32_t MeshManager::LoadMeshList() {
    return 1;
}

void MeshManager::ReleaseAll() {}

void MeshManager::PurgeUnused() {}

void ReleaseBumpMapResources() {}
