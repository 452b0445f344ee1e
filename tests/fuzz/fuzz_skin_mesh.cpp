// The skin mesh reader on arbitrary bytes: a file either loads with its buffers (and, when split, subsets
// inside them) or leaves a failed entry without buffers.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_models_support.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    MeshManager& rManager = qelfuzz::ModelFuzzWorld::Get().Manager();
    rManager.ReleaseAll();
    SkinMeshEntry& rEntry = rManager.m_aSkinMeshes[0];
    rEntry.m_pBuffers = std::make_unique<KXMesh>();
    std::snprintf(rEntry.m_szMeshName, sizeof(rEntry.m_szMeshName), "mesh\\fuzz.msh");
    CMesh mesh(nullptr);
    mesh.m_nEntryIndex = 0;
    mesh.m_pBuffers = rEntry.m_pBuffers.get();
    const int32_t nLoaded = mesh.ReadSkinMeshFile("mesh\\fuzz.msh", pData, uSize);
    const KXMesh& rBuffers = *rEntry.m_pBuffers;
    if (nLoaded == 1) {
        if (rBuffers.m_pVertexBuffer == nullptr || rBuffers.m_pIndexBuffer == nullptr || rBuffers.m_bLoadFailed != 0) {
            __builtin_trap();
        }
        for (const PaletteSubset& s : rBuffers.m_vecSubsets) {
            if (s.m_nBoneCount > kSubsetBoneSlots ||
                uint64_t(s.m_nBaseVertex) + s.m_nVertexCount > rBuffers.m_uVertexCount ||
                (uint64_t(s.m_nStartIndex) + 3ull * s.m_nPrimitiveCount) * 2 > rBuffers.m_pIndexBuffer->Size()) {
                __builtin_trap();
            }
        }
    } else if (rBuffers.m_pVertexBuffer != nullptr || rBuffers.m_bLoadFailed != 1) {
        __builtin_trap();
    }
    // A second part of the same name shares the entry, whatever became of it.
    CMesh shared(nullptr);
    if (shared.Load("mesh\\fuzz.msh") != nLoaded) {
        __builtin_trap();
    }
    rManager.ReleaseAll();
    return 0;
}

// The humanoid's six parts (16- and 32-bit indices) and strips over palettes that are split.
QEL_FUZZ_SEEDS(sink) {
    for (int nPart = 1; nPart <= 6; ++nPart) {
        sink.Add("part" + std::to_string(nPart) + ".msh", sampledata::BuildHumanPart(nPart));
    }
    sink.Add("strip40_16.msh", sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(40, 60, false)));
    sink.Add("strip60_32.msh", sampledata::BuildSkinMeshFile(sampledata::BuildSkinStrip(60, 90, true)));
}
