// The sample placed objects: static meshes of a few houses of several kinds (a house with its roof, a
// glass building with its overlay, a flame fountain with its turning rings, a windmill with its sails),
// the ground item meshes (the fallback sack among them), their pictures in the model texture list and the
// effect pictures of the item glow and the house bursts. The map's object list that places them comes
// with the map object list; tests place them themselves.
#pragma once
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_models.h"

namespace sampledata {

// Static mesh numbers (= map object types) of the sample houses.
constexpr int kSampleRoofHouse = 251;  // kind 0, roof 252
constexpr int kSampleGlassHouse = 195; // kind 2, overlay 196
constexpr int kSampleFountain = 607;   // kind 4, rings 608, core 609
constexpr int kSampleWindmill = 474;   // kind 1, sails 475
// The sack every item without its own mesh is drawn with.
constexpr int kSampleItemSack = 981;

// Every mesh this topic writes, with its list path and file.
const std::vector<SampleStaticMesh>& SampleWorldObjectMeshes();
// The mesh description of a number above (empty for other numbers).
StaticMeshDesc BuildWorldObjectMeshDesc(int nNumber);
// The model and effect texture entries this topic adds to the lists.
const std::vector<SampleTextureEntry>& SampleWorldObjectPictures();
const std::vector<SampleTextureEntry>& SampleWorldObjectEffectPictures();
// The "Mesh\MeshList.txt" lines of the meshes above.
std::string BuildWorldObjectMeshListText();

// Writes the meshes and pictures and adds their entries to the mesh list and the texture lists that the
// model and render writers made before (so it runs after them).
bool WriteWorldObjectFiles(const std::filesystem::path& folder);

} // namespace sampledata
