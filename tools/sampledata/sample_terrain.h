// Sample terrain: two neighbouring tiles joined by the side table, (17, 16) and (18, 16), with a raised
// plateau, lava and water cells, and "cdata.bin" with its 256 UV sets.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "sampledata/sample_data.h"

namespace sampledata {

// One vertex record as the terrain file stores it.
struct SampleTerrainVertex {
    int8_t cHeight = 10;
    uint8_t byBaseTexture = 0;
    uint8_t byBaseOrient = 0;
    uint8_t bySecondTexture = 0;
    uint8_t bySecondPlace = 0;
    uint32_t dwColor = 0x808080;
};

using TerrainVertexFn = std::function<SampleTerrainVertex(int i, int j)>;

// A terrain file: name length, name, tile x, tile y, 64 x 64 records (column i along x, row j along z).
Bytes BuildTerrainFile(const std::string& strName, int nTileX, int nTileY, const TerrainVertexFn& fnVertex);
// The sample tiles; nIndex 0 is (17, 16), 1 is (18, 16).
Bytes BuildSampleTerrainTile(int nIndex);
// "Env\Field%02d%02d.trn" for a tile.
std::string TerrainFileName(int nTileX, int nTileY);
// 256 sets of four (u, v) float pairs: set n turns the whole texture by n mod 4 quarter turns.
Bytes BuildTerrainUvFile();

// The sample tiles' features, for tests that query them.
constexpr int kSampleTileX = 17;
constexpr int kSampleTileY = 16;
constexpr int8_t kSampleFlatHeight = 10;
constexpr int8_t kSamplePlateauHeight = 40;
constexpr int kSamplePlateauFirst = 20; // vertices 20..23 on both axes
constexpr int kSamplePlateauLast = 23;
constexpr int kSampleLavaColumn = 30;       // vertices 30..31 on both axes
constexpr int kSampleWaterColumn = 40;      // vertices 40..41 on both axes
constexpr uint8_t kSampleLavaTexture = 160; // drawn texture 170
constexpr uint8_t kSampleWaterTexture = 28; // drawn texture 38

bool WriteTerrainFiles(const std::filesystem::path& folder);

} // namespace sampledata
