// The sample terrain files.
#include "sampledata/sample_terrain.h"

#include <cstdio>
#include <cstring>

namespace sampledata {

namespace {

// The low byte goes first: 0x00804020 is stored as 20 40 80 00. Shifting makes the order the same
// whatever the host's own byte order is.
void PushU32(Bytes& v, uint32_t u) {
    for (int k = 0; k < 4; ++k) {
        v.push_back(uint8_t(u >> (8 * k)));
    }
}

// Both ends are included and the same range is tested on both axes, so a block is a square on the
// tile's diagonal: 20..23 covers 4 x 4 vertices.
bool InBlock(int i, int j, int nFirst, int nLast) {
    return i >= nFirst && i <= nLast && j >= nFirst && j <= nLast;
}

} // namespace

// A vertex record takes 12 bytes, so the file is 1 + name length + 2 + 49152 bytes; "sample
// meadow" with its 13 letters gives 49168. The name's length and both tile numbers must fit in one
// byte.
Bytes BuildTerrainFile(const std::string& strName, int nTileX, int nTileY, const TerrainVertexFn& fnVertex) {
    Bytes v;
    v.push_back(uint8_t(strName.size()));
    v.insert(v.end(), strName.begin(), strName.end());
    v.push_back(uint8_t(nTileX));
    v.push_back(uint8_t(nTileY));
    // The row is the outer loop, so record (i, j) starts 12 * (64 * j + i) bytes after the header.
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            const SampleTerrainVertex s = fnVertex(i, j);
            v.push_back(uint8_t(s.cHeight));
            v.push_back(s.byBaseTexture);
            v.push_back(s.byBaseOrient);
            v.push_back(s.bySecondTexture);
            v.push_back(s.bySecondPlace);
            // Three zero bytes after the five single-byte fields put the colour at offset 8 of the
            // record.
            v.insert(v.end(), 3, 0);
            PushU32(v, s.dwColor);
        }
    }
    return v;
}

Bytes BuildSampleTerrainTile(int nIndex) {
    if (nIndex == 0) {
        return BuildTerrainFile("sample meadow", kSampleTileX, kSampleTileY, [](int i, int j) {
            SampleTerrainVertex s;
            s.byBaseOrient = uint8_t((i + j) % 8);
            // Light colour varies with the column so that GetColor has something to blend.
            s.dwColor = uint32_t(0x40 + i) << 16 | uint32_t(0x80) << 8 | uint32_t(0x40 + j);
            // The three blocks do not overlap, so the order of these tests does not matter. A
            // vertex outside them keeps the struct's defaults, height 10 and texture 0.
            if (InBlock(i, j, kSamplePlateauFirst, kSamplePlateauLast)) {
                s.cHeight = kSamplePlateauHeight;
            } else if (InBlock(i, j, kSampleLavaColumn, kSampleLavaColumn + 1)) {
                s.byBaseTexture = kSampleLavaTexture;
            } else if (InBlock(i, j, kSampleWaterColumn, kSampleWaterColumn + 1)) {
                s.byBaseTexture = kSampleWaterTexture;
                s.cHeight = 2;
            }
            return s;
        });
    }
    return BuildTerrainFile("sample shore", kSampleTileX + 1, kSampleTileY, [](int i, int j) {
        SampleTerrainVertex s;
        // The ground rises one step every 8 columns, from 10 at column 0 to 17 at column 63.
        s.cHeight = int8_t(kSampleFlatHeight + (i / 8));
        s.byBaseTexture = 4;
        s.dwColor = 0x706050 + uint32_t(j);
        return s;
    });
}

std::string TerrainFileName(int nTileX, int nTileY) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "Env\\Field%02d%02d.trn", nTileX, nTileY);
    return sz;
}

Bytes BuildTerrainUvFile() {
    static const float kTurns[4][8] = {
        {0, 0, 0, 1, 1, 0, 1, 1}, {1, 0, 0, 0, 1, 1, 0, 1}, {1, 1, 1, 0, 0, 1, 0, 0}, {0, 1, 1, 1, 0, 0, 1, 0}};
    Bytes v;
    for (int n = 0; n < 256; ++n) {
        for (float f : kTurns[n % 4]) {
            uint32_t u;
            // The float's bits are copied unchanged, so 1.0 is stored as 00 00 80 3F.
            std::memcpy(&u, &f, sizeof(u));
            PushU32(v, u);
        }
    }
    return v;
}

bool WriteTerrainFiles(const std::filesystem::path& folder) {
    bool bOk = WriteFileBytes(folder / "cdata.bin", BuildTerrainUvFile());
    // The loop number picks both the file name and the tile's contents, so it must agree with the
    // tile numbers BuildSampleTerrainTile puts in the header.
    for (int n = 0; n < 2; ++n) {
        std::string strName = TerrainFileName(kSampleTileX + n, kSampleTileY);
        // The backslash becomes a slash so that "Env" is a folder also where a backslash is an
        // ordinary file name character.
        for (char& c : strName) {
            if (c == '\\') {
                c = '/';
            }
        }
        // After a failed write the remaining files are skipped; those already written stay.
        bOk = bOk && WriteFileBytes(folder / strName, BuildSampleTerrainTile(n));
    }
    return bOk;
}

} // namespace sampledata
