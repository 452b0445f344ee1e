// The sample map's tiles and object lists.
#include "sampledata/sample_map.h"

#include <cstdio>
#include <system_error>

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
        {kSampleTileX, kSampleTileY},     {kSampleTileX - 1, kSampleTileY},     {kSampleTileX + 1, kSampleTileY},
        {kSampleTileX - 1, kSampleTileY - 1}, {kSampleTileX + 1, kSampleTileY + 1},
    };
    return s_v;
}

Bytes BuildSampleMapTerrain(int nTileX, int nTileY) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "sample field %02d%02d", nTileX, nTileY);
    return BuildTerrainFile(szName, nTileX, nTileY, [nTileX, nTileY](int i, int j) {
        SampleTerrainVertex s;
        s.cHeight = int8_t(kSampleFlatHeight + (i + j) / 16);
        s.byBaseTexture = uint8_t((nTileX + nTileY) % 4);
        s.byBaseOrient = uint8_t((i * 3 + j) % 8);
        s.dwColor = 0x607050 + uint32_t(i) * 0x010000 + uint32_t(j);
        return s;
    });
}

Bytes BuildSampleMapObjectList(int nTileX, int nTileY) {
    // Placed from the tile coordinates so that every tile looks a little different.
    const float fShift = float((nTileX * 7 + nTileY * 3) % 20);
    const std::vector<SampleObjectRecord> vRecords = {
        SampleObjectRecord{kMapTreeType, 30.0f + fShift, 40.0f, 1.0f},
        SampleObjectRecord{kMapTreeType + 1, 70.0f, 60.0f + fShift, 1.0f, 0.8f},
        SampleObjectRecord{kMapTreeType, 96.0f - fShift, 90.0f, 1.0f, 2.1f},
        SampleObjectRecord{kMapLeafType, 50.0f, 80.0f - fShift, 1.0f},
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
