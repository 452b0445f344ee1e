// MeshManager: the one owner of the mesh data: the 3048 static meshes by number (loaded on first use,
// purged after their keep time), the 1024 shared skin-mesh entries and the animation file numbers; it
// loads the bone animations, "Mesh\MeshList.txt" and "object.bin" once at start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "models/kx_mesh.h"
#include "models/skeleton_defs.h"
#include "platform/gfx/d3d9_types.h"

constexpr int kStaticMeshCount = 3048;
constexpr int kSkinMeshEntryCount = 1024;
constexpr size_t kMeshNameSize = 64; // 63 characters and the terminator
constexpr uint32_t kPurgeIntervalMs = 1200;

struct StaticMeshEntry {
    char m_szMeshName[kMeshNameSize] = {}; // empty: the list names no file for this number
    std::unique_ptr<KXMesh> m_pMesh;       // null while not loaded
};

// One skin mesh file's shared data; free while m_pBuffers is null.
struct SkinMeshEntry {
    char m_szMeshName[kMeshNameSize] = {};
    std::unique_ptr<KXMesh> m_pBuffers;
    std::unique_ptr<plat::D3DMATRIX[]> m_pPaletteMatrices;
    std::unique_ptr<uint32_t[]> m_pBoneIds;
    uint32_t m_nParentFrameId = 0;
    uint32_t m_nInfluences = 0;
    uint32_t m_nPaletteCount = 0;

    // Frees everything and clears the name: the entry is free again.
    void Release();
};

class MeshManager {
public:
    // Clears the tables and the motion slots and becomes g_pMeshManager.
    MeshManager();
    // Releases every mesh and clears g_pMeshManager.
    virtual ~MeshManager();
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;

    // Skeletons and bone animations (g_aSkeletonDefs); 0 only when "Mesh\BoneAni4.txt" can't be opened.
    virtual int32_t LoadBoneAnimations();
    // Called once after the lists loaded; nothing to do (0).
    virtual int32_t OnListsLoaded();

    // Bone animations, "Mesh\MeshList.txt" and "object.bin"; 0 when a step fails (the rest is not loaded).
    int32_t LoadMeshList();
    // Reads the entries of the static mesh list's text into the table.
    void ReadMeshListText(std::string_view strText);
    // "object.bin" into g_aObjectFootprints; 0 (after its message box) when missing, short or damaged.
    int32_t ReadObjectTable();

    // The static mesh of that number, loaded on first use (a missing or corrupt file gives a mesh that
    // draws nothing); null outside 0..3047. Good for this draw only: a purge or a reset may delete it.
    KXMesh* GetMesh(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime);
    // Creates and loads an entry's mesh; 0 when it already had one.
    int32_t LoadMeshEntry(int32_t nMesh, int32_t bEffectTextures);
    // At most every 1200 ms: deletes the static meshes not asked for within their keep time.
    void PurgeUnused();
    // Deletes every static mesh (names stay) and empties every skin-mesh entry.
    void ReleaseAll();

    // The used skin-mesh entry of that name (byte for byte), or -1.
    int32_t FindSkinMeshEntry(const char* szName) const;
    // The lowest free skin-mesh entry, or -1.
    int32_t FindFreeSkinMeshEntry() const;

    uint32_t m_dwLastPurgeTime = 0;
    StaticMeshEntry m_aStaticMeshes[kStaticMeshCount];
    SkinMeshEntry m_aSkinMeshes[kSkinMeshEntryCount];
    // Row t, entry k: the animation file number of motion k of model type t, minus one.
    uint32_t m_aValidIndex[kSkeletonDefCount][kMaxMotionsPerType] = {};
};

extern MeshManager* g_pMeshManager;

// MeshManager::GetMesh as the renderer reaches it; a test may install its own lookup (null restores the
// mesh manager). Returns the previous lookup.
using MeshLookup = KXMesh* (*)(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime);
// test seam: tests put their own in place
MeshLookup SetMeshLookup(MeshLookup pfnLookup);
// A borrowed mesh, or null (also while no mesh manager exists).
KXMesh* GetManagedMesh(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime);

constexpr uint32_t MinutesToMilliseconds(uint32_t uMinutes) {
    return uMinutes * 60000u;
}

// Releases the normal-map shaders, declaration and textures (device objects invalidated, shut-down).
void ReleaseBumpMapResources();
