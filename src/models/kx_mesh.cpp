// KXMesh: construction and reading a static mesh file (attribute ranges, pictures, 16-bit indices and
// vertices, widened by one texture coordinate pair unless the format is 322), and its bounds.
#include "models/kx_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "models/list_text_reader.h"
#include "models/model_device.h"
#include "platform/base/bytes.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Turns the bytes of a static mesh file into Direct3D buffers and the ranges, picture indices and
// bounds that drawing needs. Load reads the file and passes its bytes to LoadFromBytes, which
// takes them strictly in file order: header, ranges, picture fields, indices, vertices. The
// results are gathered in locals and checked first; the buffers and the other mesh data are taken
// over only once both steps of buffer creation have succeeded. ComputeBounds then reads the
// finished vertices while their buffer is still locked.
constexpr size_t kPictureFieldBytes = 11;
// The longest picture name looked up, without folder and extension.
constexpr size_t kMaxPictureName = 23;
constexpr uint32_t kMinVertexSize = 12; // the position comes first
// Two floats: the added texture coordinate pair.
constexpr uint32_t kWideningBytes = 8;

// Folds only the letters A to Z, so the result does not depend on the locale.
bool EqualsNoCase(const std::string& str, const char* sz) {
    const size_t uLength = std::strlen(sz);
    if (str.size() != uLength) {
        return false;
    }
    for (size_t i = 0; i < uLength; ++i) {
        char a = str[i];
        char b = sz[i];
        a = (a >= 'A' && a <= 'Z') ? char(a - 'A' + 'a') : a;
        b = (b >= 'A' && b <= 'Z') ? char(b - 'A' + 'a') : b;
        if (a != b) {
            return false;
        }
    }
    return true;
}

// Cuts at the first dot, not the last: "a.b.c" gives "a". A name without a dot is kept whole.
std::string UpToDot(const char* sz) {
    const char* pDot = std::strchr(sz, '.');
    return pDot != nullptr ? std::string(sz, pDot) : std::string(sz);
}

// The picture's index in its table, or -1; a name longer than the lookup name is never looked up.
int32_t FindPicture(bool bEffectTable, const std::string& strName, std::string& strTried) {
    // strTried is filled on every path, so the caller has a name to log when nothing is found.
    // With at most 23 characters, the folder and the extension also fit into the 64 bytes below.
    if (strName.size() > kMaxPictureName) {
        strTried = strName.substr(0, kMaxPictureName) + "...";
        return -1;
    }
    char szPath[64];
    std::snprintf(szPath, sizeof(szPath), bEffectTable ? "Effect\\%s.qes" : "mesh\\%s.qes", strName.c_str());
    strTried = szPath;
    if (g_pTextureManager == nullptr) {
        return -1;
    }
    return bEffectTable ? g_pTextureManager->FindEffectTexture(szPath) : g_pTextureManager->FindModelTexture(szPath);
}

// Releases on every early return of a load.
struct PendingBuffers {
    // Hold the new buffers until the mesh takes them over.
    IDirect3DVertexBuffer9* pVertices = nullptr;
    IDirect3DIndexBuffer9* pIndices = nullptr;
    ~PendingBuffers() {
        SafeRelease(pVertices);
        SafeRelease(pIndices);
    }
};

} // namespace

KXMesh::KXMesh() = default;

KXMesh::~KXMesh() {
    SafeRelease(m_pVertexBuffer);
    SafeRelease(m_pIndexBuffer);
}

// An empty path fails silently, an unreadable file with a log line.
int32_t KXMesh::Load(const char* szPath) {
    if (szPath == nullptr || szPath[0] == '\0') {
        return 0;
    }
    std::vector<uint8_t> vBytes;
    if (!ReadGameFileWhole(szPath, "rb", vBytes)) {
        WriteLogLine("ReadingError : %s\r\n", szPath);
        return 0;
    }
    return LoadFromBytes(szPath, vBytes.data(), vBytes.size());
}

// szPath must not be null: besides naming the file in the log, it gives the folder and the name
// used to find pictures. Returns 1 only when the whole mesh has been taken over.
int32_t KXMesh::LoadFromBytes(const char* szPath, const uint8_t* pData, size_t uSize) {
    ByteReader reader(pData, uSize);
    // Returns 0 so that a failed read can log and leave the load in one statement.
    auto Truncated = [&]() {
        WriteLogLine("Corrupt mesh file (short at byte %u) : %s\r\n", static_cast<unsigned>(reader.Position()),
                     szPath);
        return 0;
    };
    uint32_t dwFVF = 0;
    uint32_t dwVertexSize = 0;
    uint32_t dwAttributes = 0;
    if (!reader.ReadU32(dwFVF) || !reader.ReadU32(dwVertexSize) || !reader.ReadU32(dwAttributes)) {
        return Truncated();
    }
    // The range limit is the size of the arrays filled below. The minimum vertex size lets
    // ComputeBounds read a position from each vertex and keeps the division by the vertex size
    // from dividing by zero.
    if (dwAttributes > kMaxAttributeRanges || dwVertexSize < kMinVertexSize || dwVertexSize > kMaxStaticVertexSize) {
        WriteLogLine("Corrupt mesh file (AttCount=%u, VertexSize=%u) : %s\r\n", dwAttributes, dwVertexSize, szPath);
        m_dwAttributeCount = 0;
        return 0;
    }
    MeshAttributeRange aRanges[kMaxAttributeRanges] = {};
    for (uint32_t i = 0; i < dwAttributes; ++i) {
        MeshAttributeRange& r = aRanges[i];
        if (!reader.ReadU32(r.m_uAttribId) || !reader.ReadU32(r.m_uFaceStart) || !reader.ReadU32(r.m_uFaceCount) ||
            !reader.ReadU32(r.m_uVertexStart) || !reader.ReadU32(r.m_uVertexCount)) {
            return Truncated();
        }
    }

    // Folder: before the first backslash; the mesh's own name starts two characters after it.
    const char* pSlash = std::strchr(szPath, '\\');
    const std::string strFolder = pSlash != nullptr ? std::string(szPath, pSlash) : std::string(szPath);
    // The test for a character after the backslash keeps the pointer from passing the end of the
    // string. A path "effect\xaa5.m" gives the folder "effect" and the own name "aa5".
    const char* pOwn = (pSlash != nullptr && pSlash[1] != '\0') ? pSlash + 2 : "";
    const std::string strOwnName = UpToDot(pOwn);
    const bool bEffectTable = EqualsNoCase(strFolder, "effect");
    // Case counts here. Such a mesh uses the picture of its own name for all ranges.
    const bool bOwnPictures = strOwnName.compare(0, 2, "aa") == 0;

    int32_t aTextures[kMaxAttributeRanges] = {};
    for (uint32_t i = 0; i < dwAttributes; ++i) {
        // One byte longer than the field and zeroed, so the text is terminated even when all 11
        // bytes are used.
        char szField[kPictureFieldBytes + 1] = {};
        // Read even when the mesh uses its own name, because the index data follows directly after
        // these fields.
        if (!reader.ReadBytes(szField, kPictureFieldBytes)) {
            return Truncated();
        }
        std::string strPicture = strOwnName;
        if (!bOwnPictures) {
            // Keeps what follows the last backslash, up to the first dot: "a\bc.x" gives "bc". The
            // search starts at the second byte, and without a hit the whole field is the name.
            const char* pLast = std::strrchr(szField + 1, '\\');
            strPicture = UpToDot(pLast != nullptr ? pLast + 1 : szField);
        }
        std::string strTried;
        int32_t nIndex = FindPicture(bEffectTable, strPicture, strTried);
        // Second try with the mesh's own name. It overwrites strTried, so the log line shows this
        // last attempt. If it fails too, the whole load fails.
        if (nIndex < 0) {
            nIndex = FindPicture(bEffectTable, strOwnName, strTried);
        }
        if (nIndex < 0) {
            WriteLogLine("%s , %s \r\n", szPath, strTried.c_str());
            return 0;
        }
        aTextures[i] = nIndex;
    }

    uint32_t dwIndexBytes = 0;
    if (!reader.ReadU32(dwIndexBytes) || reader.Remaining() < dwIndexBytes) {
        return Truncated();
    }
    // Points into the caller's bytes, which must stay valid until this method returns.
    const uint8_t* pIndexBytes = reader.Current();
    reader.Skip(dwIndexBytes);
    uint32_t dwVertexBytes = 0;
    if (!reader.ReadU32(dwVertexBytes) || reader.Remaining() < dwVertexBytes) {
        return Truncated();
    }
    const uint8_t* pVertexBytes = reader.Current();
    // Rounds down: 100 bytes at 32 per vertex are 3 vertices, and the last 4 bytes count for none.
    const uint32_t uVertices = dwVertexBytes / dwVertexSize;
    const uint32_t uIndices = dwIndexBytes / 2;

    // Ranges and indices must stay inside the buffers: the draws and the scrolling trust them.
    for (uint32_t i = 0; i < dwAttributes; ++i) {
        const MeshAttributeRange& r = aRanges[i];
        // Sums are made in 64 bits so that large values cannot wrap around and pass. Start 10 and
        // count 5 need 45 indices. Without index data the face check is left out.
        const bool bFaces = dwIndexBytes == 0 || (uint64_t(r.m_uFaceStart) + r.m_uFaceCount) * 3 <= uIndices;
        if (!bFaces || uint64_t(r.m_uVertexStart) + r.m_uVertexCount > uVertices) {
            WriteLogLine("Corrupt mesh file (Range=%u) : %s\r\n", i, szPath);
            return 0;
        }
    }
    for (uint32_t i = 0; i < uIndices; ++i) {
        // Puts the low byte first and works at any alignment.
        const uint16_t wIndex = uint16_t(pIndexBytes[2 * i] | (pIndexBytes[2 * i + 1] << 8));
        // Indices count from the start of the vertex buffer, since the draws pass a base vertex of
        // 0.
        if (wIndex >= uVertices) {
            WriteLogLine("Corrupt mesh file (Index=%u) : %s\r\n", wIndex, szPath);
            return 0;
        }
    }

    // The device is asked for only after the checks, so a corrupt file is logged even when there
    // is no device.
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return 0;
    }
    PendingBuffers buffers;
    // Without index data no index buffer is made; DrawSubsets then draws nothing.
    if (dwIndexBytes != 0) {
        void* pLocked = nullptr;
        if (FAILED(pDevice->CreateIndexBuffer(dwIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                              &buffers.pIndices, nullptr)) ||
            FAILED(buffers.pIndices->Lock(0, 0, &pLocked, 0))) {
            return 0;
        }
        std::memcpy(pLocked, pIndexBytes, dwIndexBytes);
        buffers.pIndices->Unlock();
    }

    const bool bWiden = dwFVF != kFvfColoredMesh;
    // A vertex format keeps its number of texture coordinate sets from bit 8 up, so adding 256
    // adds one set: 274 becomes 530, and a 32-byte vertex grows to 40.
    const uint32_t dwStoredFVF = bWiden ? dwFVF + 256 : dwFVF;
    const uint32_t dwStride = bWiden ? dwVertexSize + kWideningBytes : dwVertexSize;
    // Calculated in 64 bits so the size test below sees the true value. A size of 0 fails the
    // load, since no buffer can be made from it.
    const uint64_t uBufferBytes = bWiden ? uint64_t(uVertices) * dwStride : dwVertexBytes;
    void* pLocked = nullptr;
    if (uBufferBytes == 0 || uBufferBytes > 0xFFFFFFFFu ||
        FAILED(pDevice->CreateVertexBuffer(static_cast<UINT>(uBufferBytes), D3DUSAGE_WRITEONLY, dwStoredFVF,
                                           D3DPOOL_MANAGED, &buffers.pVertices, nullptr)) ||
        FAILED(buffers.pVertices->Lock(0, 0, &pLocked, 0))) {
        return 0;
    }
    uint8_t* pOut = static_cast<uint8_t*>(pLocked);
    if (!bWiden) {
        std::memcpy(pOut, pVertexBytes, dwVertexBytes);
    } else {
        // Clears the 8 new bytes of each vertex, which the copy leaves untouched. Vertex 3 moves
        // from byte 96 to byte 120 when 32 bytes become 40.
        std::memset(pOut, 0, static_cast<size_t>(uBufferBytes));
        for (uint32_t v = 0; v < uVertices; ++v) {
            std::memcpy(pOut + size_t(v) * dwStride, pVertexBytes + size_t(v) * dwVertexSize, dwVertexSize);
        }
    }
    // The second pair starts as a copy of the first (only where the vertex holds both pairs).
    constexpr uint32_t kFirstPair = 24;
    // Position and normal take 24 bytes, the first pair 8 more.
    constexpr uint32_t kSecondPair = 32;
    if (dwStoredFVF == kFvfScrollingMesh && dwStride >= kSecondPair + 8) {
        for (uint32_t v = 0; v < uVertices; ++v) {
            uint8_t* pVertex = pOut + size_t(v) * dwStride;
            std::memcpy(pVertex + kSecondPair, pVertex + kFirstPair, 8);
        }
    }

    // The format, stride and vertex count must be stored before ComputeBounds, which reads the
    // last two from the members.
    m_dwFVF = dwStoredFVF;
    m_dwVertexSize = dwStride;
    m_dwAttributeCount = dwAttributes;
    std::memcpy(m_aAttributeRanges, aRanges, sizeof(aRanges));
    std::memcpy(m_aTextureIndex, aTextures, sizeof(aTextures));
    m_uVertexCount = uVertices;
    m_uIndexCount = uIndices;
    // Must come before Unlock, because pOut is valid only while the buffer is locked.
    ComputeBounds(pOut);
    buffers.pVertices->Unlock();
    // The old buffers go only now, when their replacements are complete.
    SafeRelease(m_pVertexBuffer);
    SafeRelease(m_pIndexBuffer);
    m_pVertexBuffer = buffers.pVertices;
    m_pIndexBuffer = buffers.pIndices;
    // Ownership has passed to the mesh; cleared so that the destructor of the holder does not
    // release the same buffers.
    buffers.pVertices = nullptr;
    buffers.pIndices = nullptr;
    return 1;
}

// Expects the vertices in the stored stride, position first. Without vertices the earlier bounds
// stay.
void KXMesh::ComputeBounds(const uint8_t* pVertices) {
    if (m_uVertexCount == 0) {
        return;
    }
    auto Position = [&](uint32_t v) {
        float a[3];
        std::memcpy(a, pVertices + size_t(v) * m_dwVertexSize, sizeof(a));
        return Vector3{a[0], a[1], a[2]};
    };
    const Vector3 first = Position(0);
    m_fMinX = m_fMaxX = first.x;
    m_fMinY = m_fMaxY = first.y;
    m_fMinZ = m_fMaxZ = first.z;
    for (uint32_t v = 1; v < m_uVertexCount; ++v) {
        const Vector3 p = Position(v);
        m_fMinX = std::min(m_fMinX, p.x);
        m_fMaxX = std::max(m_fMaxX, p.x);
        m_fMinY = std::min(m_fMinY, p.y);
        m_fMaxY = std::max(m_fMaxY, p.y);
        m_fMinZ = std::min(m_fMinZ, p.z);
        m_fMaxZ = std::max(m_fMaxZ, p.z);
    }
    m_vCenter = Vector3{(m_fMinX + m_fMaxX) * 0.5f, (m_fMinY + m_fMaxY) * 0.5f, (m_fMinZ + m_fMaxZ) * 0.5f};
    // The radius is the largest absolute coordinate, measured from the origin and not from
    // m_vCenter. It can only grow from its present value: a box from -2 to 5 gives 5, while a mesh
    // within 0.3 keeps the initial 1.
    for (float f : {m_fMaxX, m_fMinX, m_fMaxY, m_fMinY, m_fMaxZ, m_fMinZ}) {
        if (std::fabs(f) > m_fRadius) {
            m_fRadius = std::fabs(f);
        }
    }
}
