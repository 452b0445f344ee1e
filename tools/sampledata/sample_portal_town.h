// The town's portal: the portal cell of the portal table's row 4 (1044..1047, 1724..1727), the destination
// marker's two ring meshes (316, 317) and the portal prompt's texts (125, 160, 207, 208, 258).
#pragma once
#include <filesystem>

namespace sampledata {

constexpr int kSampleMarkerRingMesh = 316;
constexpr int kSampleMarkerRing2Mesh = 317;
// The destination name of row 4 and the question it fills.
constexpr const char* kSampleTownGateName = "Town Gate";
constexpr const char* kSamplePortalQuestion = "Do you want to go to %s?";

// Marks the portal cell (safe ground with the portal bit), writes the marker meshes into the mesh list and
// sets the texts still empty in "UI\strdef.bin"; runs after the attribute map, mesh list and texts exist.
bool WritePortalTownFiles(const std::filesystem::path& folder);

} // namespace sampledata
