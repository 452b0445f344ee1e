// The terrain's fixed tables: the 40 fixed UV sets, the side table of the world's tiles and the zones.
#include "world/kx_ground.h"

#include <cstring>

#include "world/terrain_zone.h"

// Supplies the terrain's UV sets, open sides and zone numbers. A static object copies the fixed UV
// rows into the front of the shared array while the program's statics are initialised.
// SetTilePosition derives a tile's world origin and zone and also publishes the zone in
// g_nTerrainZone, which KXHouse reads to choose flame colours and overlay blending. SetOpenSides
// scans the text rows of the side table for the tile.
TerrainUvSet g_aTerrainUvSets[kTerrainUvSetCount];
int32_t g_bTerrainUvFilePending = 1;

namespace {

// Entries 0..7: the whole texture in eight orientations; 8..39: its quarters in eight orientations each.
constexpr float kFixedUvSets[kTerrainFixedUvSets][8] = {
    {0, 0, 0, 1, 1, 0, 1, 1},
    {1, 0, 0, 0, 1, 1, 0, 1},
    {1, 1, 1, 0, 0, 1, 0, 0},
    {0, 1, 1, 1, 0, 0, 1, 0},
    {0, 0, 1, 0, 0, 1, 1, 1},
    {0, 1, 0, 0, 1, 1, 1, 0},
    {1, 1, 0, 1, 1, 0, 0, 0},
    {1, 0, 1, 1, 0, 0, 0, 1},
    {0, 0, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f},
    {1, 0, 0.5f, 0, 1, 0.5f, 0.5f, 0.5f},
    {1, 1, 1, 0.5f, 0.5f, 1, 0.5f, 0.5f},
    {0, 1, 0.5f, 1, 0, 0.5f, 0.5f, 0.5f},
    {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f},
    {0, 1, 0, 0.5f, 0.5f, 1, 0.5f, 0.5f},
    {1, 1, 0.5f, 1, 1, 0.5f, 0.5f, 0.5f},
    {1, 0, 1, 0.5f, 0.5f, 0, 0.5f, 0.5f},
    {0, 0.5f, 0, 1, 0.5f, 0.5f, 0.5f, 1},
    {0.5f, 0, 0, 0, 0.5f, 0.5f, 0, 0.5f},
    {1, 0.5f, 1, 0, 0.5f, 0.5f, 0.5f, 0},
    {0.5f, 1, 1, 1, 0.5f, 0.5f, 1, 0.5f},
    {0.5f, 0, 1, 0, 0.5f, 0.5f, 1, 0.5f},
    {0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0},
    {0.5f, 1, 0, 1, 0.5f, 0.5f, 0, 0.5f},
    {1, 0.5f, 1, 1, 0.5f, 0.5f, 0.5f, 1},
    {0.5f, 0, 0.5f, 0.5f, 1, 0, 1, 0.5f},
    {1, 0.5f, 0.5f, 0.5f, 1, 1, 0.5f, 1},
    {0.5f, 1, 0.5f, 0.5f, 0, 1, 0, 0.5f},
    {0, 0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0},
    {0, 0.5f, 0.5f, 0.5f, 0, 1, 0.5f, 1},
    {0.5f, 1, 0.5f, 0.5f, 1, 1, 1, 0.5f},
    {1, 0.5f, 0.5f, 0.5f, 1, 0, 0.5f, 0},
    {0.5f, 0, 0.5f, 0.5f, 0, 0, 0, 0.5f},
    {0.5f, 0.5f, 0.5f, 1, 1, 0.5f, 1, 1},
    {0.5f, 0.5f, 0, 0.5f, 0.5f, 1, 0, 1},
    {0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0, 0},
    {0.5f, 0.5f, 1, 0.5f, 0.5f, 0, 1, 0},
    {0.5f, 0.5f, 1, 0.5f, 0.5f, 1, 1, 1},
    {0.5f, 0.5f, 0.5f, 0, 1, 0.5f, 1, 0},
    {0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0, 0},
    {0.5f, 0.5f, 0.5f, 1, 0, 0.5f, 0, 1},
};

// Tiles with the same four side values share one row. Rows are searched from the top, so a tile
// listed twice would take the upper row's values.
struct OpenSidesRow {
    int8_t aSides[4]; // west, east, south, north
    const char* szTiles;
};

// The world's tiles with their side values (0 closed, 1 joined, 2 free), as "x,y" pairs.
const OpenSidesRow kOpenSides[] = {
    {{0, 0, 0, 0}, "29,27 28,28 30,28"},
    {{0, 0, 0, 1}, "16,15 19,12 13,12 6,30 29,30 28,21"},
    {{0, 0, 1, 0}, "18,17 10,14 13,14 3,31 28,24"},
    {{0, 0, 1, 1}, "19,14 17,11 17,10 3,30"},
    {{0, 1, 0, 0}, "8,13 1,29 5,31 7,29 9,31 10,29 13,28 16,1 27,31"},
    {{0, 1, 0, 1}, "15,12 17,30 23,30 8,15 27,22"},
    {{0, 1, 1, 0}, "16,16 17,13 17,31 23,31 8,16 27,23"},
    {{0, 1, 1, 1}, "19,15"},
    {{1, 0, 0, 0}, "20,13 5,29 7,31 8,29 11,31 11,29 14,28 19,1 30,22"},
    {{1, 0, 0, 1}, "20,15 18,12 19,30 25,30 9,15"},
    {{1, 0, 1, 0}, "20,16 15,13 19,31 25,31 29,31 9,16"},
    {{1, 1, 0, 0}, "17,16 16,12 14,13 12,13 11,13 9,13 2,29 4,29 10,31 18,31 18,30 17,1 18,1 24,30 24,31 28,31"},
    {{1, 1, 0, 1}, "18,16 10,13 3,29 29,22"},
    {{1, 1, 1, 0}, "19,16 18,13 6,31"},
    {{1, 1, 1, 1}, "19,13 17,12 13,13 28,23 28,22"},
    {{1, 2, 1, 2}, "29,23"},
    {{2, 2, 0, 1}, "17,9"},
    {{2, 2, 2, 2},
     "1,1 6,28 13,31 14,30 15,31 1,31 10,11 9,28 8,27 10,27 8,2 9,1 10,2 17,28 31,31 25,13 26,8 "
     "26,9 26,10 26,11 26,12 27,11"},
};

// Reads "x,y" pairs from a row's text; answers whether the tile is among them.
bool RowHolds(const char* szTiles, int32_t nTileX, int32_t nTileY) {
    // For "16,15" nX grows from 1 to 16, the comma is stepped over and nY becomes 15. The text may
    // hold only digits, commas and spaces: no branch steps past another character, so the loop
    // would not end.
    const char* p = szTiles;
    while (*p != '\0') {
        int32_t nX = 0;
        int32_t nY = 0;
        while (*p >= '0' && *p <= '9') {
            nX = nX * 10 + (*p++ - '0');
        }
        if (*p == ',') {
            ++p;
        }
        while (*p >= '0' && *p <= '9') {
            nY = nY * 10 + (*p++ - '0');
        }
        if (nX == nTileX && nY == nTileY) {
            return true;
        }
        // The space closing the first literal of the all-free row matters here: without it the
        // joined text would read "26,826,9" and both tiles would be lost.
        while (*p == ' ') {
            ++p;
        }
    }
    return false;
}

// Must stay below g_aTerrainUvSets, because statics of one source file are initialised in order of
// definition. Static initialisers in other source files cannot count on the sets being filled.
struct FixedUvSetsAtLoad {
    FixedUvSetsAtLoad() { FillFixedTerrainUvSets(); }
} g_FixedUvSetsAtLoad;

} // namespace

void FillFixedTerrainUvSets() {
    for (int n = 0; n < kTerrainFixedUvSets; ++n) {
        // The size comes from the destination, so m_afUV must not outgrow the eight floats of a
        // source row.
        std::memcpy(g_aTerrainUvSets[n].m_afUV, kFixedUvSets[n], sizeof(g_aTerrainUvSets[n].m_afUV));
    }
}

// Tile 29,23 yields {1, 2, 1, 2}. When no row matches, aSides is left untouched.
bool FindTerrainOpenSides(int32_t nTileX, int32_t nTileY, int8_t aSides[4]) {
    for (const OpenSidesRow& rRow : kOpenSides) {
        if (RowHolds(rRow.szTiles, nTileX, nTileY)) {
            std::memcpy(aSides, rRow.aSides, 4);
            return true;
        }
    }
    return false;
}

int32_t TerrainZoneOf(int32_t nTileX, int32_t nTileY) {
    // The three rectangles do not overlap, so their order is free. Tile 10,12 gives 3 and tile
    // 16,15 falls through to 0; below, 9,28 gives 2 and 16,28 gives 1.
    if (nTileY <= 25) {
        if (nTileX >= 8 && nTileX <= 12 && nTileY >= 11 && nTileY <= 14) {
            return 3;
        }
        if (nTileX >= 2 && nTileX <= 10 && nTileY < 5) {
            return 4;
        }
        if (nTileX >= 26 && nTileX <= 30 && nTileY >= 8 && nTileY <= 12) {
            return 5;
        }
        return 0;
    }
    return nTileX >= 9 && nTileX <= 15 ? 2 : 1;
}

void KXGround::SetTilePosition(int32_t nTileX, int32_t nTileY) {
    m_nTileX = nTileX;
    m_nTileY = nTileY;
    m_fOriginX = float(nTileX * 2 * kTerrainVertsPerSide);
    m_fOriginZ = float(nTileY * 2 * kTerrainVertsPerSide);
    m_nZone = TerrainZoneOf(nTileX, nTileY);
    // One global serves all grounds, so the tile positioned last decides the zone.
    g_nTerrainZone = m_nZone;
}

void KXGround::SetOpenSides(int32_t nTileX, int32_t nTileY) {
    // The result is dropped: an unlisted tile keeps the sides already stored.
    FindTerrainOpenSides(nTileX, nTileY, m_aOpenSides);
}
