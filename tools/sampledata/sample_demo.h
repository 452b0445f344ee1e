// The server-select scene's background: the demo character records ("UI\demo.bin" to "UI\demo4.bin"), a
// terrain tile and object list for each background kind (kind 1 stands on the character-select set) and
// the camera paths of kinds 1..4.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// One demo character as written (60 bytes each).
struct SampleDemoCharacter {
    int32_t nFace = 0;
    int32_t nHelmet = 0;
    int32_t nArmour = 0;
    int32_t nBack = 0;
    int32_t nRightHand = 0;
    int32_t nLeftHand = 0;
    uint8_t byRefine = 0;
    int32_t nMount = 0;
    float fX = 0.0f;
    float fZ = 0.0f;
    float fTargetX = 0.0f;
    float fTargetZ = 0.0f;
    int32_t nFacingDegrees = 0;
    int32_t nMoveSpeed = 0;
};

Bytes BuildDemoFile(const std::vector<SampleDemoCharacter>& vCharacters);
// The two sample characters of every record file: a warrior and an archer beside the camera's focus, each
// with a walk target a few units away.
const std::vector<SampleDemoCharacter>& SampleDemoCharacters();
// The background tile: flat ground at the demo characters' height, placed as tile (16, 16) under the
// camera path whatever its file is called.
Bytes BuildDemoTerrainFile(const char* szName);
constexpr int kSampleDemoTileX = 16;
constexpr int kSampleDemoTileY = 16;
constexpr int8_t kSampleDemoGroundHeight = -40; // world height -4.0
// The backgrounds of kinds 2 and 3 stand on the sample map's town tile (8, 13) ("Field0813", written by
// the map): their characters and camera path are the others' moved by this many world units.
constexpr int kSampleTownTileX = 8;
constexpr int kSampleTownTileY = 13;
constexpr float kSampleTownDemoShiftX = float((kSampleTownTileX - kSampleDemoTileX) * 128);
constexpr float kSampleTownDemoShiftZ = float((kSampleTownTileY - kSampleDemoTileY) * 128);
// A camera path (the format of "UI\DemoCamAction*.bin") moved by (dx, dz).
Bytes ShiftDemoCameraPath(const Bytes& vPath, float fDx, float fDz);

bool WriteDemoFiles(const std::filesystem::path& folder);

} // namespace sampledata
