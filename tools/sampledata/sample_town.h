// The sample map's town around the start: its attribute cells (a safe zone over the town rectangle with an
// indoor cell), the silent ambient and weather sounds the field plays there, and music tracks 1 to 12.
#pragma once
#include <filesystem>

namespace sampledata {

// The town rectangle in world units (left, top inclusive; right, bottom exclusive) and its indoor cell.
constexpr int kSampleTownLeft = 1036;
constexpr int kSampleTownTop = 1700;
constexpr int kSampleTownRight = 1088;
constexpr int kSampleTownBottom = 1774;
constexpr int kSampleTownIndoorX = 1076;
constexpr int kSampleTownIndoorY = 1760;
// The portal cell of the town (row 4 of the portal table), kept walkable.
constexpr int kSampleTownPortalX = 1044;
constexpr int kSampleTownPortalY = 1724;
constexpr int kSampleMusicTracks = 13; // 0 .. 12

// Patches the attribute map, adds the silent sounds the list lacks and the music lines and files; runs
// after the attribute map, the sound list and the music list are written.
bool WriteSampleTownFiles(const std::filesystem::path& folder);

} // namespace sampledata
