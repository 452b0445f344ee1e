// The sample map's tiles and object lists.
#include "sampledata/sample_map.h"

#include <cstdio>
#include <system_error>

#include "sampledata/sample_demo.h"
#include "sampledata/sample_town.h"
#include "sampledata/sample_world_list.h"

namespace sampledata {

namespace {

constexpr uint32_t kMapTreeType = kSampleTreeType;
constexpr uint32_t kMapLeafType = kSampleLeafType;

bool IsWrittenElsewhere(int nTileX, int nTileY) {
    return nTileY == kSampleTileY && (nTileX == kSampleTileX || nTileX == kSampleTileX + 1);
}

// Moves the files of a second spelling of the tile folder into "Env", so both loaders find them.
bool GatherTileFolder(const std::filesystem::path& folder) {
    const std::filesystem::path lower = folder / "env";
    const std::filesystem::path upper = folder / "Env";
    std::error_code error;
    if (!std::filesystem::is_directory(lower, error) || std::filesystem::equivalent(lower, upper, error)) {
        return true;
    }
    std::filesystem::create_directories(upper, error);
    for (const auto& entry : std::filesystem::directory_iterator(lower, error)) {
        std::filesystem::rename(entry.path(), upper / entry.path().filename(), error);
        if (error) {
            return false;
        }
    }
    std::filesystem::remove(lower, error);
    return !error;
}

} // namespace

const std::vector<SampleMapTile>& SampleMapTiles() {
    static const std::vector<SampleMapTile> s_v = {
        {kSampleTileX, kSampleTileY},
        {kSampleTileX - 1, kSampleTileY},
        {kSampleTileX + 1, kSampleTileY},
        {kSampleTileX - 1, kSampleTileY - 1},
        {kSampleTileX + 1, kSampleTileY + 1},
        // The town's tile (8, 13) with the start, and the tiles around it that the streaming loads.
        {8, 13},
        {7, 13},
        {9, 13},
        {10, 13},
        {7, 12},
        {8, 12},
        {9, 12},
        {10, 12},
        {7, 14},
        {8, 14},
        {9, 14},
        {10, 14},
    };
    return s_v;
}

namespace {

bool IsTownTile(int nTileX, int nTileY) {
    return nTileX >= 7 && nTileX <= 10 && nTileY >= 12 && nTileY <= 14;
}

} // namespace

Bytes BuildSampleMapTerrain(int nTileX, int nTileY) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "sample field %02d%02d", nTileX, nTileY);
    // The town lies flat at the login backgrounds' ground height (two of them stand on it).
    const bool bTown = IsTownTile(nTileX, nTileY);
    return BuildTerrainFile(szName, nTileX, nTileY, [nTileX, nTileY, bTown](int i, int j) {
        SampleTerrainVertex s;
        s.cHeight = bTown ? kSampleDemoGroundHeight : int8_t(kSampleFlatHeight + (i + j) / 16);
        s.byBaseTexture = uint8_t((nTileX + nTileY) % 4);
        s.byBaseOrient = uint8_t((i * 3 + j) % 8);
        s.dwColor = 0x607050 + uint32_t(i) * 0x010000 + uint32_t(j);
        return s;
    });
}

Bytes BuildSampleMapObjectList(int nTileX, int nTileY) {
    // Placed from the tile coordinates so that every tile looks a little different.
    const float fShift = float((nTileX * 7 + nTileY * 3) % 20);
    // On the ground: the flat map at 1.0, the town at the login backgrounds' height.
    const float h = IsTownTile(nTileX, nTileY) ? float(kSampleDemoGroundHeight) / 10.0f : 1.0f;
    const std::vector<SampleObjectRecord> vRecords = {
        SampleObjectRecord{kMapTreeType, 30.0f + fShift, 40.0f, h},
        SampleObjectRecord{kMapTreeType + 1, 70.0f, 60.0f + fShift, h, 0.8f},
        SampleObjectRecord{kMapTreeType, 96.0f - fShift, 90.0f, h, 2.1f},
        SampleObjectRecord{kMapLeafType, 50.0f, 80.0f - fShift, h},
    };
    return BuildObjectListFile(vRecords);
}

std::string SampleMapObjectListName(int nTileX, int nTileY) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "env\\Field%02d%02d.dat", nTileX, nTileY);
    return sz;
}

bool WriteSampleMapFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleMapTile& rTile : SampleMapTiles()) {
        if (IsWrittenElsewhere(rTile.nTileX, rTile.nTileY)) {
            continue;
        }
        bOk = bOk && WriteFileBytes(GameFilePath(folder, TerrainFileName(rTile.nTileX, rTile.nTileY)),
                                    BuildSampleMapTerrain(rTile.nTileX, rTile.nTileY));
    }
    for (const SampleMapTile& rTile : SampleMapTiles()) {
        if (rTile.nTileX == kSampleTileX && rTile.nTileY == kSampleTileY) {
            continue;
        }
        bOk = bOk && WriteFileBytes(GameFilePath(folder, SampleMapObjectListName(rTile.nTileX, rTile.nTileY)),
                                    BuildSampleMapObjectList(rTile.nTileX, rTile.nTileY));
    }
    return bOk && GatherTileFolder(folder) && WriteSampleTownFiles(folder);
}

} // namespace sampledata
