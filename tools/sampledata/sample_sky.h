// Sample data of the sky, the sun and the weather: the dome (mesh 1, coloured vertices, pictures from the
// effect table), the four sky pictures 67 to 70, the flare squares 206 and 208 to 213, the moon 214 and
// its glow 2 (unless another writer has it), the rain streak 9, and the silent rain and snow sounds 101 and 113.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_models.h"

namespace sampledata {

constexpr int kSampleSkyDomeMesh = 1;
constexpr float kSampleSkyDomeRadius = 100.0f;
// The sky picture of each type, top and horizon colours (ARGB).
constexpr uint32_t kSampleSkyTop[4] = {0xFF1050C0, 0xFF404448, 0xFF602810, 0xFF081020};
constexpr uint32_t kSampleSkyHorizon[4] = {0xFF90C8F0, 0xFF8C9090, 0xFFE08030, 0xFF203048};

// The dome: a half sphere standing along its own z axis, open below a little under the horizon, seen
// from inside. Coloured: format 322 with 24-byte vertices; otherwise format 274 (normal, no colour).
StaticMeshDesc BuildSkyDomeDesc(bool bColoured = true);
// The texels (ARGB, row by row) of a sample sky, flare, moon or rain picture; empty for another number.
std::vector<uint32_t> SampleSkyTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight);
// The effect texture numbers written here.
const std::vector<int>& SampleSkyTextures();
// The mesh list line of the dome.
std::string BuildSkyMeshListLines();
// Writes the pictures, the dome and the silent waves, and adds them to the effect texture list, the mesh
// list and the sound list (after the writers that make those lists).
bool WriteSkyFiles(const std::filesystem::path& folder);

} // namespace sampledata
