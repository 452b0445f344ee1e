// The sample map's town around the start: its attribute cells (a safe zone over the town rectangle with an
// indoor cell), the silent ambient and weather sounds the field plays there, music tracks 1 to 12 and the
// effect pictures of its ambient motes, rain drops and lightning flashes (2, 56, 60, 95, 232, 422).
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

// Patches the attribute map, adds the silent sounds, pictures and music lines and files the lists lack;
// runs after the attribute map, the sound, effect texture and music lists are written.
bool WriteSampleTownFiles(const std::filesystem::path& folder);

} // namespace sampledata
