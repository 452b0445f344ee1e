// The scene's terrain tile streaming: the edge widths, the tile file names and the sky selector the field
// scene's tile settling resets.
#pragma once
#include <cstddef>
#include <cstdint>

class KXScene;

// Units from a tile edge at which the neighbour is streamed in (wider in the arena tiles and tile (17, 10)).
constexpr float kTileEdgeWidth = 14.0f;
constexpr float kTileWideEdgeWidth = 20.0f;
// The fault codes of failed tile loads.
constexpr int32_t kFaultTileTerrain = 10;
constexpr int32_t kFaultTileObjects = 11;
constexpr int32_t kFaultNeighbourObjects = 12;
// What KXScene::LoadStartTile could not load (bits of its result).
constexpr int32_t kStartTileNoTerrain = 1;
constexpr int32_t kStartTileNoObjects = 2;

// The edge width for a character at world (x, z) on the tile (nTileX, nTileY).
float TileEdgeWidth(float fX, float fZ, int32_t nTileX, int32_t nTileY);
// "Env\Field%02d%02d.trn" / ".dat" (the prefix as given) into the buffer.
void FormatTileFileName(char* szOut, size_t uSize, const char* szPrefix, int32_t nTileX, int32_t nTileY,
                        const char* szExtension);
// The base update's edge loads alone, for a caller in the middle of a frame: the neighbour the own character
// stands near is loaded, the current tile stays and nothing else of the update runs.
void LoadFieldTilesNearEdges(KXScene& rScene);
