// Skin mesh fixtures for the tests: vertices of the four-bone layout with chosen blend indices, and a
// parsed file read into a fresh entry of the mesh manager.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "models/models_services.h"
#include "sampledata/sample_models.h"

namespace qeltest {

// 48-byte vertices: position, three weights, four index bytes, normal, one texture pair.
struct SkinVertices {
    std::vector<uint8_t> vBytes;
    void Add(float x, float y, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
        const float aHead[6] = {x, y, 0.0f, 1.0f, 0.0f, 0.0f};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(aHead);
        vBytes.insert(vBytes.end(), p, p + sizeof(aHead));
        vBytes.insert(vBytes.end(), {b0, b1, b2, b3});
        const float aTail[5] = {0.0f, 0.0f, -1.0f, x, y};
        p = reinterpret_cast<const uint8_t*>(aTail);
        vBytes.insert(vBytes.end(), p, p + sizeof(aTail));
    }
    uint32_t Count() const { return uint32_t(vBytes.size() / sampledata::kSampleStripVertexSize); }
    // The four index bytes of vertex v.
    static const uint8_t* Bones(const std::vector<uint8_t>& v, uint32_t uVertex) {
        return v.data() + size_t(uVertex) * sampledata::kSampleStripVertexSize + 24;
    }
};

// A mesh object of the four-bone layout, ready for a split.
inline void PrepareSplitMesh(KXMesh& rMesh) {
    rMesh.m_dwFVF = sampledata::kSampleStripFVF;
    rMesh.m_dwVertexSize = sampledata::kSampleStripVertexSize;
}

// Reads the bytes into a newly taken entry (as CMesh::Load does after opening the file).
inline int32_t ReadIntoNewEntry(MeshManager& rManager, CMesh& rMesh, const char* szName, const uint8_t* pData,
                                size_t uSize) {
    const int32_t nEntry = rManager.FindFreeSkinMeshEntry();
    if (nEntry < 0) {
        return -1;
    }
    SkinMeshEntry& rEntry = rManager.m_aSkinMeshes[nEntry];
    rEntry.m_pBuffers = std::make_unique<KXMesh>();
    std::snprintf(rEntry.m_szMeshName, sizeof(rEntry.m_szMeshName), "%s", szName);
    rMesh.m_nEntryIndex = nEntry;
    rMesh.m_pBuffers = rEntry.m_pBuffers.get();
    return rMesh.ReadSkinMeshFile(szName, pData, uSize);
}

} // namespace qeltest
