// The sample map: a row of three terrain tiles, (16, 16), (17, 16) and (18, 16), with one tile beyond
// each open end, (16, 15) and (18, 17), and the town's tiles (7..10, 12..14) around the start cell that the
// test server's enter-world message gives, with an object list for each.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_terrain.h"

namespace sampledata {

// The start cell (x, y as the enter-world message carries them at +12 and +14): the town's safe ground on
// the tile (8, 13), west of the portal cell.
constexpr int kSampleStartCellX = 1040;
constexpr int kSampleStartCellY = 1724;

struct SampleMapTile {
    int nTileX;
    int nTileY;
};
// Every tile of the map, the start tile first.
const std::vector<SampleMapTile>& SampleMapTiles();
// The terrain of a map tile that the terrain writer does not make: flat ground with a gentle slope.
Bytes BuildSampleMapTerrain(int nTileX, int nTileY);
// A few trees and leaves on a map tile other than the start tile (that one has the world list's).
Bytes BuildSampleMapObjectList(int nTileX, int nTileY);
// "env\Field%02d%02d.dat".
std::string SampleMapObjectListName(int nTileX, int nTileY);

// Writes the tiles and lists the other writers lack, gathers every tile file into the one "Env" folder
// (the loaders spell it either way) and adds the town's cells, sounds and music (sample_town.h); runs
// after the terrain, world list, attribute map, sound list and music list writers.
bool WriteSampleMapFiles(const std::filesystem::path& folder);

} // namespace sampledata
