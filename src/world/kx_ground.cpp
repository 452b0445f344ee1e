// KXGround: the UV-set file, the terrain file, normals, the walk grid with its blocked edges, and the
// neighbour links.
#include "world/kx_ground.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/camera.h"
#include "packs/game_file.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"

namespace {

// The index of the last vertex in a row or column, not a count.
constexpr int kLast = kTerrainVertsPerSide - 1;

// Reads the whole stream; terrain and UV files are small.
std::vector<uint8_t> ReadAll(FILE* pFile, size_t uLimit) {
    // The buffer is shrunk to the bytes really read, so callers recognise a short file by its
    // size. Bytes beyond uLimit are not read.
    std::vector<uint8_t> v(uLimit);
    const size_t uRead = std::fread(v.data(), 1, uLimit, pFile);
    v.resize(uRead);
    return v;
}

// Put together byte by byte, lowest first, so neither the alignment of p nor the machine's byte
// order matters.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float ReadF32(const uint8_t* p) {
    const uint32_t u = ReadU32(p);
    float f;
    std::memcpy(&f, &u, sizeof(f));
    return f;
}

// A missing file leaves the pending flag set, so the next ground constructed tries again. A short
// file clears it, and the whole sets it holds are used.
void LoadUvSetFile() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "cdata.bin", "rb") != 0 || pFile == nullptr) {
        WriteLogLine("DataFile NotFound");
        KXScene* pScene = GetCurrentKXScene();
        // The flag limits the fault report to one per scene, however many grounds fail to load the
        // file.
        if (pScene != nullptr && pScene->m_bCriticalDataError == 0) {
            pScene->ReportClientFault(4, 0, 0, 0, 0);
            pScene->m_bCriticalDataError = 1;
        }
        return;
    }
    const std::vector<uint8_t> v = ReadAll(pFile, kTerrainUvFileBytes);
    std::fclose(pFile);
    if (v.size() < kTerrainUvFileBytes) {
        WriteLogLine("cdata.bin is %u bytes, not %u: the sets after the last whole one stay empty", unsigned(v.size()),
                     unsigned(kTerrainUvFileBytes));
    }
    // Division drops a partial set at the end: with 32 bytes to a set, 100 bytes give 3 sets.
    const size_t uSets = v.size() / sizeof(TerrainUvSet);
    for (size_t n = 0; n < uSets; ++n) {
        for (int k = 0; k < 8; ++k) {
            // The eight floats are four u, v pairs: k = 5 goes to corner 2, v. File sets are
            // stored after the fixed ones, whose entries stay untouched.
            g_aTerrainUvSets[kTerrainFixedUvSets + n].m_afUV[k / 2][k % 2] = ReadF32(&v[n * 32 + size_t(k) * 4]);
        }
    }
    g_bTerrainUvFilePending = 0;
}

} // namespace

KXGround::KXGround() : TreeNode(0) {
    for (TerrainQuadVertex& rVertex : m_aQuad) {
        rVertex.dwColor = 0xFFFFFF;
    }
    for (TerrainSimpleVertex& rVertex : m_aSimpleQuad) {
        rVertex.dwColor = 0xFFFFFF;
    }
    // The sets are global and shared by all tiles, so once a load succeeds later grounds skip it.
    // If it fails, the constructor ends before the tile position is set.
    if (g_bTerrainUvFilePending != 0) {
        LoadUvSetFile();
        if (g_bTerrainUvFilePending != 0) {
            return;
        }
    }
    SetTilePosition(0, 0);
}

KXGround::~KXGround() = default;

bool KXGround::Holds(float fX, float fZ) const {
    // The low edges belong to the tile and the high edges do not, so a point on the border of two
    // adjoining tiles is held by one of them.
    return fX >= m_fOriginX && fX < m_fOriginX + float(kTerrainTileUnits) && fZ >= m_fOriginZ &&
           fZ < m_fOriginZ + float(kTerrainTileUnits);
}

// Reads a length byte, the name, two tile bytes and then the vertex records. It returns 0 only if
// the file cannot be opened; a cut file is logged, loaded as far as it goes and answered with 1.
int32_t KXGround::LoadTerrain(const char* szPath) {
    FILE* pFile = nullptr;
    if (szPath == nullptr || OpenGameFileS(&pFile, szPath, "rb") != 0 || pFile == nullptr) {
        WriteLogLine("Contact Support MAPERROR: %s\r\n", szPath != nullptr ? szPath : "");
        return 0;
    }
    constexpr size_t kMaxBytes = 1 + 255 + 2 + kTerrainVertexCount * kTerrainVertexBytes;
    const std::vector<uint8_t> v = ReadAll(pFile, kMaxBytes);
    std::fclose(pFile);
    // Each field is read in turn; a file that ends early leaves what follows as it was.
    const size_t uNameLength = v.empty() ? 0 : v[0];
    const size_t uNameRead = v.empty() ? 0 : std::min(uNameLength, v.size() - 1);
    // The stored name is cut to fit with its terminator, but the offsets below use the full length
    // from the file, so a long name does not shift the fields after it.
    const size_t uKept = std::min<size_t>(uNameRead, kTerrainNameBytes - 1);
    if (uKept > 0) {
        std::memcpy(m_szName, &v[1], uKept);
    }
    m_szName[uKept] = '\0';
    // With a name of 5 bytes the tile numbers are at offsets 6 and 7 and the vertices start at 8.
    const size_t uHeader = 1 + uNameLength + 2;
    if (v.size() < uHeader) {
        WriteLogLine("Terrain file %s is cut inside its header (%u bytes); the tile keeps what it had", szPath,
                     unsigned(v.size()));
    }
    const int32_t nTileX = v.size() > 1 + uNameLength ? int32_t(v[1 + uNameLength]) : m_nTileX;
    const int32_t nTileY = v.size() > 2 + uNameLength ? int32_t(v[2 + uNameLength]) : m_nTileY;
    SetTilePosition(nTileX, nTileY);
    // Must come before BlockClosedEdges, which reads the open sides.
    SetOpenSides(nTileX, nTileY);

    // A short name leaves room in the read for bytes past the last record; they are not vertices.
    const size_t uRecords =
        v.size() < uHeader ? 0 : std::min((v.size() - uHeader) / kTerrainVertexBytes, size_t(kTerrainVertexCount));
    if (uRecords < size_t(kTerrainVertexCount) && v.size() >= uHeader) {
        WriteLogLine("Terrain file %s holds %u of %d vertices; the rest keep their values", szPath, unsigned(uRecords),
                     kTerrainVertexCount);
    }
    if (v.size() > uHeader + size_t(kTerrainVertexCount) * kTerrainVertexBytes) {
        WriteLogLine("Terrain file %s goes on after its last vertex; the rest is ignored", szPath);
    }
    for (size_t n = 0; n < uRecords; ++n) {
        const uint8_t* p = &v[uHeader + n * kTerrainVertexBytes];
        TerrainVertex& rVertex = m_aVertices[n];
        // The height is signed: a byte of 0xFF is -1.
        rVertex.m_cHeight = static_cast<int8_t>(p[0]);
        rVertex.m_byBaseTexture = p[1];
        rVertex.m_byBaseOrient = p[2];
        rVertex.m_bySecondTexture = p[3];
        rVertex.m_bySecondPlace = p[4];
        std::memcpy(rVertex.m_abyUnused, p + 5, 3);
        rVertex.m_dwColor = ReadU32(p + 8);
    }
    // Normals and walk grid are derived from the heights just read. BlockClosedEdges must follow
    // BuildWalkGrid, which writes every cell and would erase the blocked ones.
    ComputeAllNormals();
    FillMaterial();
    BuildWalkGrid();
    BlockClosedEdges();
    return 1;
}

// Averages the normals of the four triangles between the vertex and its west, north, east and
// south neighbours. Row 0, column 0 and indices outside the grid get the straight up vector. The
// average is not scaled back to length 1.
Vector3* KXGround::ComputeNormal(Vector3* pOut, int32_t i, int32_t j) const {
    *pOut = Vector3{0.0f, 1.0f, 0.0f};
    if (!(i > 0 && i < kTerrainVertsPerSide && j > 0 && j < kTerrainVertsPerSide)) {
        return pOut;
    }
    // The neighbours beyond the last row and column are clamped to it: the grid has no vertex 64.
    const int32_t nEast = std::min(i + 1, kLast);
    const int32_t nNorth = std::min(j + 1, kLast);
    auto H = [&](int32_t a, int32_t b) { return float(Vertex(a, b).m_cHeight); };
    const plat::D3DXVECTOR3 c{0.0f, H(i, j), 0.0f};
    const plat::D3DXVECTOR3 w{-1.0f, H(i - 1, j), 0.0f};
    const plat::D3DXVECTOR3 n{0.0f, H(i, nNorth), 1.0f};
    const plat::D3DXVECTOR3 e{1.0f, H(nEast, j), 0.0f};
    const plat::D3DXVECTOR3 s{0.0f, H(i, j - 1), -1.0f};
    const plat::D3DXVECTOR3 vSum =
        TriangleNormal(c, w, n) + TriangleNormal(c, n, e) + TriangleNormal(c, e, s) + TriangleNormal(c, s, w);
    *pOut = Vector3{vSum.x / 4.0f, vSum.y / 4.0f, vSum.z / 4.0f};
    return pOut;
}

// Computes the inner vertices and copies the border from its inner neighbour. Columns go first, so
// that the row pass finds finished ends: the corner at 0, 0 ends up with the normal of vertex 1,
// 1.
void KXGround::ComputeAllNormals() {
    for (int32_t j = 1; j < kLast; ++j) {
        for (int32_t i = 1; i < kLast; ++i) {
            ComputeNormal(&m_aNormals[j * kTerrainVertsPerSide + i], i, j);
        }
    }
    for (int32_t j = 0; j < kTerrainVertsPerSide; ++j) {
        m_aNormals[j * kTerrainVertsPerSide] = m_aNormals[j * kTerrainVertsPerSide + 1];
        m_aNormals[j * kTerrainVertsPerSide + kLast] = m_aNormals[j * kTerrainVertsPerSide + kLast - 1];
    }
    for (int32_t i = 0; i < kTerrainVertsPerSide; ++i) {
        m_aNormals[i] = m_aNormals[kTerrainVertsPerSide + i];
        m_aNormals[kLast * kTerrainVertsPerSide + i] = m_aNormals[(kLast - 1) * kTerrainVertsPerSide + i];
    }
}

void KXGround::FillMaterial() {
    m_Material = plat::D3DMATERIAL9{};
    m_Material.Diffuse = plat::D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    m_Material.Specular = m_Material.Diffuse;
    const float fEmissive = g_pRenderDevice != nullptr && g_pRenderDevice->m_bSimpleRendering == 1 ? 0.2f : 0.3f;
    m_Material.Emissive = plat::D3DCOLORVALUE{fEmissive, fEmissive, fEmissive, 0.0f};
}

// Each vertex gives 2 by 2 cells, so 64 vertices a side become 128 cells. A cell is the mean of
// its nearest corner and the average of all four: corners 0, 0, 0 and 8 average 2 and give cells
// 1, 1, 1 and 5.
void KXGround::BuildWalkGrid() {
    // The bounds are 62, not 63: the last two vertex columns and rows use their own heights.
    for (int32_t j = 0; j < kTerrainVertsPerSide; ++j) {
        for (int32_t i = 0; i < kTerrainVertsPerSide; ++i) {
            const int32_t nI2 = i < kLast - 1 ? i + 1 : i;
            const int32_t nJ2 = j < kLast - 1 ? j + 1 : j;
            const float a = Vertex(i, j).m_cHeight;
            const float b = Vertex(nI2, j).m_cHeight;
            const float c = Vertex(i, nJ2).m_cHeight;
            const float d = Vertex(nI2, nJ2).m_cHeight;
            const float fAvg = (a + b + c + d) / 4.0f;
            // The cast loses nothing, since a mean of int8_t heights stays within their range.
            m_aCellHeights[2 * j][2 * i] = static_cast<int8_t>(TruncToInt((a + fAvg) / 2.0f));
            m_aCellHeights[2 * j][2 * i + 1] = static_cast<int8_t>(TruncToInt((b + fAvg) / 2.0f));
            m_aCellHeights[2 * j + 1][2 * i] = static_cast<int8_t>(TruncToInt((c + fAvg) / 2.0f));
            m_aCellHeights[2 * j + 1][2 * i + 1] = static_cast<int8_t>(TruncToInt((d + fAvg) / 2.0f));
        }
    }
}

void KXGround::BlockClosedEdges() {
    // Rows run south to north and columns west to east; both bounds are inclusive.
    auto Block = [&](int32_t nRow0, int32_t nRow1, int32_t nCol0, int32_t nCol1) {
        for (int32_t r = nRow0; r <= nRow1; ++r) {
            for (int32_t c = nCol0; c <= nCol1; ++c) {
                m_aCellHeights[r][c] = kBlockedCell;
            }
        }
    };
    const int8_t* s = m_aOpenSides;
    // A closed side blocks a strip along its full length, here columns 0 to 14.
    if (s[kSideWest] == 0) {
        Block(0, 127, 0, 14);
    }
    if (s[kSideEast] == 0) {
        Block(0, 127, 114, 127);
    }
    if (s[kSideSouth] == 0) {
        Block(0, 14, 0, 127);
    }
    if (s[kSideNorth] == 0) {
        Block(114, 127, 0, 127);
    }
    // Where two adjoining sides are both open, neither strip above covers the corner between them,
    // so it is blocked separately.
    if (s[kSideWest] == 1 && s[kSideNorth] == 1) {
        Block(113, 127, 0, 15);
    }
    if (s[kSideWest] == 1 && s[kSideSouth] == 1) {
        Block(0, 15, 0, 15);
    }
    if (s[kSideEast] == 1 && s[kSideNorth] == 1) {
        Block(113, 127, 113, 127);
    }
    if (s[kSideEast] == 1 && s[kSideSouth] == 1) {
        Block(0, 15, 113, 127);
    }
}

// Links the two tiles both ways and makes their shared edge match. The x numbers are tested first
// and y is not compared with them, so the caller must pass a real neighbour. Both tiles must be
// loaded before, or the copied edge would be overwritten by the load.
int32_t KXGround::LinkNeighbour(KXGround* pOther) {
    if (pOther == nullptr) {
        return 0;
    }
    // This tile's old links are dropped even if no case below matches; a null pOther returns
    // earlier and keeps them.
    m_pWest = m_pEast = m_pSouth = m_pNorth = nullptr;
    auto CopyVertex = [](KXGround* pTo, int32_t nToI, int32_t nToJ, const KXGround* pFrom, int32_t nFromI,
                         int32_t nFromJ) {
        // Height, colour and normal are what must agree for a seamless edge; the texture fields
        // stay each tile's own.
        pTo->Vertex(nToI, nToJ).m_cHeight = pFrom->Vertex(nFromI, nFromJ).m_cHeight;
        pTo->Vertex(nToI, nToJ).m_dwColor = pFrom->Vertex(nFromI, nFromJ).m_dwColor;
        pTo->m_aNormals[nToJ * kTerrainVertsPerSide + nToI] = pFrom->m_aNormals[nFromJ * kTerrainVertsPerSide + nFromI];
    };
    if (pOther->m_nTileX == m_nTileX + 1) {
        m_pEast = pOther;
        pOther->m_pWest = this;
        for (int32_t j = 0; j < kTerrainVertsPerSide; ++j) {
            // The tile with the higher number receives: its edge 0 takes the values of the other's
            // last edge. So pOther is written here and in the north case, this tile in the west
            // and south cases.
            CopyVertex(pOther, 0, j, this, kLast, j);
        }
        return 1;
    }
    if (pOther->m_nTileX == m_nTileX - 1) {
        m_pWest = pOther;
        pOther->m_pEast = this;
        for (int32_t j = 0; j < kTerrainVertsPerSide; ++j) {
            CopyVertex(this, 0, j, pOther, kLast, j);
        }
        return 1;
    }
    if (pOther->m_nTileY == m_nTileY + 1) {
        m_pNorth = pOther;
        pOther->m_pSouth = this;
        for (int32_t i = 0; i < kTerrainVertsPerSide; ++i) {
            CopyVertex(pOther, i, 0, this, i, kLast);
        }
        return 1;
    }
    if (pOther->m_nTileY == m_nTileY - 1) {
        m_pSouth = pOther;
        pOther->m_pNorth = this;
        for (int32_t i = 0; i < kTerrainVertsPerSide; ++i) {
            CopyVertex(this, i, 0, pOther, i, kLast);
        }
        return 1;
    }
    return 0;
}
