// CMesh: the hand frame table, and loading a ".msh" skin mesh file into a shared entry: header, palette,
// vertices and 16- or 32-bit indices, split by palette where one draw could not hold it.
#include "models/skin_mesh.h"

#include <cstring>
#include <new>

#include "models/list_text_reader.h"
#include "models/mesh_manager.h"
#include "models/model_device.h"
#include "platform/base/bytes.h"
#include "rules/client_log.h"

using namespace plat;

// Rows 20..255 stay 0 and 0.
const int32_t g_aHandFrameIds[256][2] = {
    {19, 25}, {18, 24}, {15, 21}, {15, 21}, {12, 18}, {22, 28}, {23, 29}, {20, 26}, {24, 30}, {23, 31},
    {32, 17}, {22, 35}, {34, 44}, {34, 44}, {34, 44}, {34, 44}, {34, 44}, {34, 44}, {34, 44}, {34, 44},
};

namespace {

// The top bit of the header's vertex count word: 0x80000400 means 1024 vertices and 32-bit
// indices.
constexpr uint32_t kIndices32Bit = 0x80000000u;

// Position, the weights, four index bytes, normal and one texture pair: 32 + 4 x bones per vertex.
uint64_t SkinningLayoutBytes(uint32_t uInfluences) {
    // Computed in 64 bits because the count comes straight from the file: 0x40000000 influences
    // would wrap to just 32 bytes in 32-bit arithmetic and pass the size check.
    return 32u + 4u * uint64_t(uInfluences);
}

// Exactly two texture coordinate sets, the second of three floats: the vertices carry tangents.
bool FormatCarriesTangents(uint32_t dwFVF) {
    const uint32_t uSets = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // Each set has two size bits, starting at bit 16 for set 0. A format containing 0x00040200
    // therefore has two sets, with three floats in the second, and passes.
    const uint32_t uSet1Size = (dwFVF >> 18) & 3u; // the size bits of set 1; 1 means three floats
    return uSets == 2 && uSet1Size == 1;
}

} // namespace

CMesh::CMesh(SkinnedModel* pOwner) : m_pOwner(pOwner), m_nEntryIndex(-1) {}

// The shared data belongs to the mesh manager's entry.
CMesh::~CMesh() = default;

// A name already in the table is served from its entry, and the mesh only borrows the entry's
// pointers. Otherwise a free entry is taken, named and filled from the file. The bone matrix
// pointers are not part of the sharing; BindMeshBones has to fill them for each mesh.
int32_t CMesh::Load(const char* szName) {
    MeshManager* pManager = g_pMeshManager;
    if (pManager == nullptr || szName == nullptr) {
        return 0;
    }
    m_nEntryIndex = pManager->FindSkinMeshEntry(szName);
    if (m_nEntryIndex >= 0) {
        const SkinMeshEntry& rEntry = pManager->m_aSkinMeshes[m_nEntryIndex];
        m_pBuffers = rEntry.m_pBuffers.get();
        // An entry whose earlier read failed still has its name, so the request ends here without
        // touching the file again.
        if (m_pBuffers == nullptr || m_pBuffers->m_bLoadFailed == 1) {
            return 0;
        }
        m_pPaletteMatrices = rEntry.m_pPaletteMatrices.get();
        m_nParentFrameId = rEntry.m_nParentFrameId;
        m_nInfluences = rEntry.m_nInfluences;
        m_nPaletteCount = rEntry.m_nPaletteCount;
        m_pBoneIds = rEntry.m_pBoneIds.get();
        m_nTriangleCount = m_pBuffers->m_uIndexCount / 3;
        m_bLoaded = 1;
        return 1;
    }
    // A name cut to fit the key would never be found again, and each load would take a new entry.
    if (strnlen(szName, kMeshNameSize) >= kMeshNameSize) {
        WriteLogLine("Skin mesh name over %u characters refused : %.63s...\r\n", unsigned(kMeshNameSize - 1), szName);
        return 0;
    }
    m_nEntryIndex = pManager->FindFreeSkinMeshEntry();
    if (m_nEntryIndex < 0) {
        return 0;
    }
    SkinMeshEntry& rEntry = pManager->m_aSkinMeshes[m_nEntryIndex];
    rEntry.m_pBuffers.reset(new (std::nothrow) KXMesh());
    if (!rEntry.m_pBuffers) {
        return 0;
    }
    m_pBuffers = rEntry.m_pBuffers.get();
    // The length test above guarantees room for the terminator. The name is stored before the file
    // is read, so a failed read is remembered under it.
    std::memcpy(rEntry.m_szMeshName, szName, std::strlen(szName) + 1);

    std::vector<uint8_t> vBytes;
    if (!ReadGameFileWhole(szName, "rb", vBytes)) {
        m_pBuffers->m_bLoadFailed = 1;
        return 0;
    }
    return ReadSkinMeshFile(szName, vBytes.data(), vBytes.size());
}

// The file holds eight header words, the palette matrices, the bone ids, the vertices and then the
// indices, and is read strictly in that order. The numbers it gives are checked against the bytes
// left before they size a read. Returns 1 with m_bLoaded set, or 0 after the entry has been marked
// as failed.
int32_t CMesh::ReadSkinMeshFile(const char* szName, const uint8_t* pData, size_t uSize) {
    MeshManager* pManager = g_pMeshManager;
    if (pManager == nullptr || m_nEntryIndex < 0 || m_nEntryIndex >= kSkinMeshEntryCount || m_pBuffers == nullptr) {
        return 0;
    }
    SkinMeshEntry& rEntry = pManager->m_aSkinMeshes[m_nEntryIndex];
    KXMesh& rMesh = *m_pBuffers;
    ByteReader reader(pData, uSize);
    // Every failure leaves a failed entry without buffers: the name is never read again.
    auto Fail = [&]() {
        // Buffers may or may not exist yet when a check fails; releasing them here lets each later
        // step simply return Fail().
        SafeRelease(rMesh.m_pVertexBuffer);
        SafeRelease(rMesh.m_pIndexBuffer);
        rMesh.m_vecSubsets.clear();
        rMesh.m_bLoadFailed = 1;
        m_bLoaded = 0;
        return 0;
    };
    auto Truncated = [&]() {
        WriteLogLine("Corrupt skin mesh file (short at byte %u) : %s\r\n", unsigned(reader.Position()), szName);
        return Fail();
    };

    uint32_t aWords[8] = {};
    for (uint32_t& rWord : aWords) {
        if (!reader.ReadU32(rWord)) {
            return Truncated();
        }
    }
    m_nParentFrameId = aWords[1];
    rMesh.m_dwFVF = aWords[2];
    rMesh.m_bHasTangents = FormatCarriesTangents(aWords[2]) ? 1 : 0;
    rMesh.m_dwVertexSize = aWords[3];
    m_nInfluences = aWords[4];
    m_nPaletteCount = aWords[5];
    // One word holds two facts, so the flag is tested and then masked off before the rest serves
    // as the vertex count.
    const bool b32BitIndices = (aWords[6] & kIndices32Bit) != 0;
    const uint32_t uVertices = aWords[6] & ~kIndices32Bit;
    const uint32_t uIndices = aWords[7];
    rMesh.m_uVertexCount = uVertices;
    rMesh.m_uIndexCount = uIndices;

    // The palette limit matches the 128 bone pointers in CMesh, and a vertex size of 0 would make
    // the vertex block empty whatever the count.
    if (m_nPaletteCount > kMaxPaletteBones || rMesh.m_dwVertexSize == 0) {
        WriteLogLine("Corrupt skin mesh file (Palette=%u) : %s\r\n", m_nPaletteCount, szName);
        // Cleared after the log line has used it, so a refused count cannot be used later to index
        // the bone pointers.
        m_nPaletteCount = 0;
        return Fail();
    }
    // With 4 influences a vertex needs at least 32 + 16 = 48 bytes; larger vertices are accepted,
    // as they may carry more data such as tangents.
    if (rMesh.m_dwVertexSize < SkinningLayoutBytes(m_nInfluences)) {
        WriteLogLine("Corrupt skin mesh file (VertexSize=%u) : %s\r\n", rMesh.m_dwVertexSize, szName);
        return Fail();
    }
    m_nTriangleCount = uIndices / 3;
    // Copied into the entry because the next Load of this name takes these values from there and
    // does not parse the file.
    rEntry.m_nParentFrameId = m_nParentFrameId;
    rEntry.m_nInfluences = m_nInfluences;
    rEntry.m_nPaletteCount = m_nPaletteCount;

    // A mesh without a palette keeps null ids, which BindMeshBones takes as nothing to bind.
    m_pPaletteMatrices = nullptr;
    m_pBoneIds = nullptr;
    if (m_nPaletteCount > 0) {
        // One bone takes 64 bytes of matrix and 4 of id, so a full palette needs 128 x 68 = 8704
        // bytes. Checking the sum first means that the two reads below cannot run short.
        if (reader.Remaining() < size_t(m_nPaletteCount) * (sizeof(D3DMATRIX) + sizeof(uint32_t))) {
            return Truncated();
        }
        rEntry.m_pPaletteMatrices.reset(new D3DMATRIX[m_nPaletteCount]);
        rEntry.m_pBoneIds.reset(new uint32_t[m_nPaletteCount]);
        reader.ReadBytes(rEntry.m_pPaletteMatrices.get(), size_t(m_nPaletteCount) * sizeof(D3DMATRIX));
        reader.ReadBytes(rEntry.m_pBoneIds.get(), size_t(m_nPaletteCount) * sizeof(uint32_t));
        m_pPaletteMatrices = rEntry.m_pPaletteMatrices.get();
        m_pBoneIds = rEntry.m_pBoneIds.get();
    }

    // The product is formed in 64 bits; in 32 bits a large count could wrap to a small size and
    // pass the check.
    const uint64_t uVertexBytes = uint64_t(uVertices) * rMesh.m_dwVertexSize;
    if (uVertexBytes > reader.Remaining()) {
        return Truncated();
    }
    // Points into the caller's file bytes, which must stay alive until this function returns,
    // since the palette split reads the vertices from here after the vertex buffer is gone.
    const uint8_t* pVertexBytes = reader.Current();
    reader.Skip(static_cast<size_t>(uVertexBytes));
    Device9* pDevice = ModelDevice();
    void* pLocked = nullptr;
    if (pDevice == nullptr || uVertexBytes == 0 || uVertexBytes > 0xFFFFFFFFu ||
        FAILED(pDevice->CreateVertexBuffer(UINT(uVertexBytes), 0, rMesh.m_dwFVF, D3DPOOL_MANAGED,
                                           &rMesh.m_pVertexBuffer, nullptr))) {
        WriteLogLine("Corrupt skin mesh file (VertexCount=%u) : %s\r\n", uVertices, szName);
        return Fail();
    }
    if (SUCCEEDED(rMesh.m_pVertexBuffer->Lock(0, 0, &pLocked, 0))) {
        std::memcpy(pLocked, pVertexBytes, size_t(uVertexBytes));
        rMesh.m_pVertexBuffer->Unlock();
    }

    if (b32BitIndices) {
        // The indices must form whole triangles, stay within the limit and be present in the file
        // before the vector is sized by them.
        const bool bCountOk = uIndices >= 3 && uIndices % 3 == 0 && uIndices <= kMax32BitSkinIndices &&
                              uint64_t(uIndices) * 4 <= reader.Remaining();
        bool bOk = false;
        if (bCountOk) {
            std::vector<uint32_t> vIndices(uIndices);
            reader.ReadBytes(vIndices.data(), size_t(uIndices) * 4);
            // SplitSkinMeshPalette makes new buffers and requires the old ones to be released.
            // This path splits whatever the palette size, as the split produces the 16-bit runs
            // that are drawn.
            SafeRelease(rMesh.m_pVertexBuffer);
            bOk = SplitSkinMeshPalette(rMesh, m_nPaletteCount, m_nInfluences, pVertexBytes, vIndices.data(),
                                       uVertices, uIndices);
        }
        if (!bOk) {
            WriteLogLine("Cannot read 32-bit skin mesh (Vertex=%u Index=%u) : %s\r\n", uVertices, uIndices, szName);
            return Fail();
        }
        m_bLoaded = 1;
        return 1;
    }

    if (uIndices == 0 || uint64_t(uIndices) * 2 > 0xFFFFFFFFu ||
        FAILED(pDevice->CreateIndexBuffer(UINT(uint64_t(uIndices) * 2), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &rMesh.m_pIndexBuffer, nullptr))) {
        WriteLogLine("Corrupt skin mesh file (FaceCount=%u) : %s\r\n", uIndices, szName);
        return Fail();
    }
    // The index buffer already exists at this point; Truncated releases it through Fail.
    if (uint64_t(uIndices) * 2 > reader.Remaining()) {
        return Truncated();
    }
    // Held as 32-bit values because the split takes that form; the index buffer gets them narrowed
    // again, which loses nothing as they were read as 16-bit.
    std::vector<uint32_t> vIndices(uIndices);
    for (uint32_t i = 0; i < uIndices; ++i) {
        uint16_t wIndex = 0;
        reader.ReadU16(wIndex);
        // The unsplit mesh is drawn straight from these indices: each must name a vertex of the file.
        if (wIndex >= uVertices) {
            WriteLogLine("Corrupt skin mesh file (Index=%u) : %s\r\n", unsigned(wIndex), szName);
            return Fail();
        }
        vIndices[i] = wIndex;
    }
    if (SUCCEEDED(rMesh.m_pIndexBuffer->Lock(0, 0, &pLocked, 0))) {
        uint16_t* pOut = static_cast<uint16_t*>(pLocked);
        for (uint32_t i = 0; i < uIndices; ++i) {
            pOut[i] = uint16_t(vIndices[i]);
        }
        rMesh.m_pIndexBuffer->Unlock();
    }
    // A palette of 26 bones is drawn whole, one of 27 is split. Both whole-mesh buffers are
    // released first, and the split works from the file's vertices and the widened indices.
    if (m_nPaletteCount > kUnsplitPaletteBones) {
        SafeRelease(rMesh.m_pVertexBuffer);
        SafeRelease(rMesh.m_pIndexBuffer);
        if (!SplitSkinMeshPalette(rMesh, m_nPaletteCount, m_nInfluences, pVertexBytes, vIndices.data(), uVertices,
                                  uIndices)) {
            WriteLogLine("Cannot split skin mesh palette (Palette=%u) : %s\r\n", m_nPaletteCount, szName);
            return Fail();
        }
    }
    m_bLoaded = 1;
    return 1;
}
