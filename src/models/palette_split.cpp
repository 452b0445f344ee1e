// The palette split of skin meshes (subsets of at most 26 bones and 65536 vertices, triangles in file
// order) and the palette draw with its bone constants (registers 9 + 3 x slot onward).
#include <cstring>
#include <vector>

#include "models/model_device.h"
#include "models/skin_mesh.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"

using namespace plat;

namespace {

// Rebuilds a skin mesh into runs of triangles that fit the bone slots, then draws those runs.
// SplitSkinMeshPalette feeds triangles to a PaletteSplitter, which copies vertices, rewrites their
// bone bytes to slots and records the subsets; the results go into the mesh's buffers. DrawPalette
// later loads a subset's bones through SetBoneConstants and issues one draw call for it. Both
// halves depend on the same numbering: the slot stored in a vertex must be the one whose registers
// hold that bone's matrix.
constexpr uint32_t kMaxSubsetVertices = 65536;
constexpr uint32_t kFirstBoneRegister = 9;
constexpr uint32_t kRegistersPerBone = 3;

// The working state of one split: the subset being filled and the tables that say which bones and
// vertices it holds already (entries touched are remembered, so opening a subset costs what it used).
class PaletteSplitter {
public:
    // pVertices is kept, not copied, so it must outlive the splitter. uVertexSize must not be
    // zero, because NewVertexCount divides by it.
    PaletteSplitter(uint32_t uPaletteCount, uint32_t uVertexSize, uint32_t uIndexOffset, const uint8_t* pVertices,
                    uint32_t uVertexCount)
        : m_uPaletteCount(uPaletteCount), m_uVertexSize(uVertexSize), m_uIndexOffset(uIndexOffset),
          m_pVertices(pVertices), m_uVertexCount(uVertexCount), m_vRemap(uVertexCount, -1) {
        for (int16_t& r : m_aSlot) {
            r = -1;
        }
        OpenSubset();
    }

    bool AddTriangle(const uint32_t* pCorners) {
        if (!GatherTriangle(pCorners)) {
            return false;
        }
        // Tested before anything is added, so a triangle is never divided between subsets. With 24
        // slots in use, a triangle that brings 3 new bones would need 27 and starts a new subset.
        if (m_current.m_nBoneCount + m_vNewBones.size() > kSubsetBoneSlots ||
            (NewVertexCount() - m_uBaseVertex) + m_vNewVertices.size() > kMaxSubsetVertices) {
            CloseSubset();
            OpenSubset();
            // The first gathering was relative to the closed subset; in the empty one all the
            // triangle's bones and vertices are new. At most 12 bones and 3 vertices fit without
            // another test, and the corners have already passed the range check.
            GatherTriangle(pCorners);
        }
        // Slots are given out before the vertices are appended, since AppendVertex writes these
        // slot numbers into the copies.
        for (uint8_t byBone : m_vNewBones) {
            m_aSlot[byBone] = int16_t(m_current.m_nBoneCount);
            m_current.m_aBones[m_current.m_nBoneCount++] = byBone;
        }
        for (int c = 0; c < 3; ++c) {
            const uint32_t v = pCorners[c];
            if (m_vRemap[v] < 0) {
                m_vRemap[v] = int32_t(NewVertexCount());
                m_vTouched.push_back(v);
                AppendVertex(v);
            }
            // m_vRemap counts from the start of the whole new buffer, the index from the subset's
            // base: entry 1005 with base 1000 gives 5. A full subset of 65536 vertices thus
            // reaches 65535, the largest 16-bit index.
            const uint32_t uLocal = uint32_t(m_vRemap[v]) - m_uBaseVertex;
            if (uLocal > 65535) {
                return false;
            }
            m_vIndices.push_back(uint16_t(uLocal));
        }
        ++m_current.m_nPrimitiveCount;
        return true;
    }

    // Also needed once after the last triangle, or the final subset would be missing from the
    // list. A subset without triangles is not recorded.
    void CloseSubset() {
        if (m_current.m_nPrimitiveCount == 0) {
            return;
        }
        m_current.m_nBaseVertex = m_uBaseVertex;
        m_current.m_nVertexCount = NewVertexCount() - m_uBaseVertex;
        m_vSubsets.push_back(m_current);
    }

    uint32_t NewVertexCount() const { return uint32_t(m_vNewBytes.size() / m_uVertexSize); }
    std::vector<uint8_t> m_vNewBytes;
    std::vector<uint16_t> m_vIndices;
    std::vector<PaletteSubset> m_vSubsets;

private:
    void OpenSubset() {
        m_current = PaletteSubset{};
        m_current.m_nStartIndex = uint32_t(m_vIndices.size());
        m_uBaseVertex = NewVertexCount();
        // Forgetting the vertices makes a later subset copy a shared vertex again. It needs its
        // own copy because the bone bytes hold slot numbers that are valid in one subset only.
        for (uint32_t v : m_vTouched) {
            m_vRemap[v] = -1;
        }
        m_vTouched.clear();
        for (uint8_t by : m_vSlotTouched) {
            m_aSlot[by] = -1;
        }
        m_vSlotTouched.clear();
    }

    // The bones (below the palette count) and vertices of the triangle that the subset lacks, each once.
    bool GatherTriangle(const uint32_t* pCorners) {
        m_vNewBones.clear();
        m_vNewVertices.clear();
        for (int c = 0; c < 3; ++c) {
            const uint32_t v = pCorners[c];
            if (v >= m_uVertexCount) {
                return false;
            }
            // All four bone bytes count, whatever their weights, so a bone with zero weight can
            // still take a slot.
            const uint8_t* pBones = m_pVertices + size_t(v) * m_uVertexSize + m_uIndexOffset;
            for (int b = 0; b < 4; ++b) {
                const uint8_t byBone = pBones[b];
                if (byBone < m_uPaletteCount && m_aSlot[byBone] < 0 && !Contains(m_vNewBones, byBone)) {
                    m_vNewBones.push_back(byBone);
                }
            }
            if (m_vRemap[v] < 0 && !Contains(m_vNewVertices, v)) {
                m_vNewVertices.push_back(v);
            }
        }
        // Noted here, before AddTriangle assigns the slots. If the triangle does not fit,
        // OpenSubset clears the list and the second gathering notes them again.
        for (uint8_t byBone : m_vNewBones) {
            m_vSlotTouched.push_back(byBone);
        }
        return true;
    }

    void AppendVertex(uint32_t v) {
        const uint8_t* pIn = m_pVertices + size_t(v) * m_uVertexSize;
        const size_t uAt = m_vNewBytes.size();
        m_vNewBytes.insert(m_vNewBytes.end(), pIn, pIn + m_uVertexSize);
        uint8_t* pBones = m_vNewBytes.data() + uAt + m_uIndexOffset;
        // Replaces palette indices by slots in the copy; the source stays as it was. If bone 40
        // holds slot 3, byte 40 becomes 3. An index at or past the palette count becomes slot 0.
        for (int b = 0; b < 4; ++b) {
            const uint8_t byBone = pBones[b];
            pBones[b] = (byBone < m_uPaletteCount && m_aSlot[byBone] >= 0) ? uint8_t(m_aSlot[byBone]) : 0;
        }
    }

    template <class T, class U> static bool Contains(const std::vector<T>& v, U x) {
        for (const T& e : v) {
            if (e == x) {
                return true;
            }
        }
        return false;
    }

    uint32_t m_uPaletteCount;
    uint32_t m_uVertexSize;
    uint32_t m_uIndexOffset;
    const uint8_t* m_pVertices;
    uint32_t m_uVertexCount;
    // New vertex number by source vertex, -1 while the current subset lacks it.
    std::vector<int32_t> m_vRemap;
    std::vector<uint32_t> m_vTouched;
    // Slot by palette index, -1 while the current subset lacks the bone; 256 entries cover every
    // value of a bone byte.
    int16_t m_aSlot[256];
    std::vector<uint8_t> m_vSlotTouched;
    std::vector<uint8_t> m_vNewBones;
    std::vector<uint32_t> m_vNewVertices;
    PaletteSubset m_current;
    uint32_t m_uBaseVertex = 0;
};

} // namespace

bool SplitSkinMeshPalette(KXMesh& rMesh, uint32_t uPaletteCount, uint32_t uInfluences, const uint8_t* pVertices,
                          const uint32_t* pIndices, uint32_t uVertexCount, uint32_t uIndexCount) {
    const uint32_t dwPosition = rMesh.m_dwFVF & D3DFVF_POSITION_MASK;
    if ((rMesh.m_dwFVF & D3DFVF_LASTBETA_UBYTE4) == 0 || dwPosition < D3DFVF_XYZB1 || dwPosition > D3DFVF_XYZB5 ||
        uInfluences < 1 || uInfluences > 4) {
        return false;
    }
    // The position codes rise by 2 from D3DFVF_XYZRHW (4), so D3DFVF_XYZB4 (12) gives 4 betas. The
    // last beta holds the four bone bytes, after 12 bytes of position and 3 floats: 4 x 4 + 8 =
    // 24.
    const uint32_t uBetas = (dwPosition - D3DFVF_XYZRHW) / 2;
    const uint32_t uIndexOffset = 4 * uBetas + 8;
    const uint32_t uVertexSize = rMesh.m_dwVertexSize;
    if (uVertexSize < uIndexOffset + 4) {
        return false;
    }
    PaletteSplitter splitter(uPaletteCount, uVertexSize, uIndexOffset, pVertices, uVertexCount);
    // The 64-bit counter keeps t + 2 from wrapping. One or two indices left over at the end are
    // dropped: 8 indices make 2 triangles.
    for (uint64_t t = 0; t + 2 < uIndexCount; t += 3) {
        if (!splitter.AddTriangle(pIndices + t)) {
            return false;
        }
    }
    splitter.CloseSubset();
    const uint32_t uNewVertices = splitter.NewVertexCount();
    const uint64_t uVertexBytes = uint64_t(uNewVertices) * uVertexSize;
    if (uNewVertices == 0 || uVertexBytes > 2147483647u) {
        return false;
    }
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return false;
    }
    void* pLocked = nullptr;
    if (FAILED(pDevice->CreateVertexBuffer(UINT(uVertexBytes), 0, rMesh.m_dwFVF, D3DPOOL_MANAGED,
                                           &rMesh.m_pVertexBuffer, nullptr)) ||
        FAILED(rMesh.m_pVertexBuffer->Lock(0, 0, &pLocked, 0))) {
        return false;
    }
    std::memcpy(pLocked, splitter.m_vNewBytes.data(), size_t(uVertexBytes));
    rMesh.m_pVertexBuffer->Unlock();
    const size_t uIndexBytes = splitter.m_vIndices.size() * sizeof(uint16_t);
    if (uIndexBytes == 0 || uIndexBytes > 0xFFFFFFFFu ||
        FAILED(pDevice->CreateIndexBuffer(UINT(uIndexBytes), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &rMesh.m_pIndexBuffer, nullptr)) ||
        FAILED(rMesh.m_pIndexBuffer->Lock(0, 0, &pLocked, 0))) {
        return false;
    }
    std::memcpy(pLocked, splitter.m_vIndices.data(), uIndexBytes);
    rMesh.m_pIndexBuffer->Unlock();
    // Count and subsets are set only after both buffers are filled, so a failed split leaves these
    // two fields unchanged.
    rMesh.m_uVertexCount = uNewVertices;
    rMesh.m_vecSubsets = std::move(splitter.m_vSubsets);
    return true;
}

void CMesh::SetBoneConstants(uint32_t nSlot, uint32_t nPalette, const D3DMATRIX* pPre, const D3DMATRIX* pPost) {
    Device9* pDevice = ModelDevice();
    RenderDevice* pRender = ModelRenderDevice();
    if (pDevice == nullptr || pRender == nullptr || nPalette >= m_nPaletteCount || nPalette >= kMaxPaletteBones ||
        m_apBoneMatrices[nPalette] == nullptr || m_pPaletteMatrices == nullptr) {
        return;
    }
    // D3DX multiplies row vectors, so the leftmost matrix acts first: palette matrix, pPre, bone
    // matrix, pPost, then the view. Changing the order changes the pose.
    D3DXMATRIX M(m_pPaletteMatrices[nPalette]);
    if (pPre != nullptr) {
        M = M * D3DXMATRIX(*pPre);
    }
    M = M * D3DXMATRIX(*m_apBoneMatrices[nPalette]);
    if (pPost != nullptr) {
        M = M * D3DXMATRIX(*pPost);
    }
    const D3DXMATRIX WorldView = M * pRender->m_matView;
    D3DXMATRIX T;
    // After transposing, the first three rows are the columns that yield x, y and z, and only
    // those are sent. Slot 2 fills registers 15 to 17.
    D3DXMatrixTranspose(&T, &WorldView);
    pDevice->SetVertexShaderConstantF(kFirstBoneRegister + kRegistersPerBone * nSlot, &T._11, kRegistersPerBone);
}

// Sets constants and draws, nothing else: vertex and index buffers, vertex format and shader must
// be set on the device beforehand.
int32_t CMesh::DrawPalette(const D3DMATRIX* pPre, const D3DMATRIX* pPost) {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr || m_pBuffers == nullptr) {
        return 0;
    }
    const std::vector<PaletteSubset>& vSubsets = m_pBuffers->m_vecSubsets;
    // An unsplit mesh still has palette indices in its vertices, so slot and palette index are the
    // same here.
    if (vSubsets.empty()) {
        for (uint32_t p = 0; p < m_nPaletteCount; ++p) {
            SetBoneConstants(p, p, pPre, pPost);
        }
        return SUCCEEDED(pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, m_pBuffers->m_uVertexCount, 0,
                                                       m_nTriangleCount))
                   ? 1
                   : 0;
    }
    for (const PaletteSubset& rSubset : vSubsets) {
        for (uint32_t k = 0; k < rSubset.m_nBoneCount; ++k) {
            SetBoneConstants(k, rSubset.m_aBones[k], pPre, pPost);
        }
        // The device adds the base vertex to the 16-bit indices, which lets them reach vertices
        // beyond 65535 in the shared buffer. A failed call ends the loop, with earlier subsets
        // already drawn.
        if (FAILED(pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, INT(rSubset.m_nBaseVertex), 0,
                                                 rSubset.m_nVertexCount, rSubset.m_nStartIndex,
                                                 rSubset.m_nPrimitiveCount))) {
            return 0;
        }
    }
    return 1;
}
