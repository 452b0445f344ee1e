// The sample map's object list ("env\Field%02d%02d.dat" of the first sample tile) with houses, lights, a
// sea, trees, leaves, a ship and a few creatures, and what they need: the static meshes of the sea, the
// trees and the ship, the skinned leaf and tree models, and the water picture. Also the record builder that
// tests, fuzz seeds and benchmarks use for their own lists.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// One map object record; the sizes are written only for the long types.
struct SampleObjectRecord {
    uint32_t dwType = 0;
    float fX = 0.0f; // within the tile
    float fZ = 0.0f;
    float fHeight = 0.0f;
    float fYaw = 0.0f;
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;
    float fSize1 = 0.0f;
    float fSize2 = 0.0f;
};

// 36 bytes for types 501..506, 511..518 and 520..599, else 28.
size_t SampleObjectRecordSize(uint32_t dwType);
void AppendObjectRecord(Bytes& rOut, const SampleObjectRecord& r);
Bytes BuildObjectListFile(const std::vector<SampleObjectRecord>& vRecords);

// The records of the sample tile's list and its file name ("env\Field1716.dat").
const std::vector<SampleObjectRecord>& SampleObjectListRecords();
std::string SampleObjectListName();

// Static meshes of the sample list that no other topic writes: the sea's visibility proxy, the trees'
// and the ship's.
constexpr int kSampleSeaMesh = 2;
constexpr int kSampleTreeType = 331;
constexpr int kSampleShipType = 487;
constexpr int kSampleLeafType = 311;
// The sea of the sample list: integers 40 (first) and 48 (second), so 24 x 20 cells.
constexpr float kSampleSeaX = 96.0f;
constexpr float kSampleSeaZ = 100.0f;

// Adds the model type lines of the leaf and the trees to "Mesh\BoneAni4.txt" and their motion numbers to
// "Mesh\ValidIndex.bin", and writes the list, the meshes and the pictures; runs after the model, render
// and world object writers.
bool WriteWorldListFiles(const std::filesystem::path& folder);

} // namespace sampledata
