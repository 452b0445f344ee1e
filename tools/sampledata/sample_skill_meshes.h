// Sample data of the skill effect classes: a static mesh at every number the flights, blades, meteor
// storms, shields and portals draw (the judgement column's mesh 10 and effect texture 2 come from other
// writers), the stone picture "mesh\stone01.qes" in the model texture list, the effect textures they
// name, and silent entries for their sounds. The records go into the lists the other writers made.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// The mesh numbers given a mesh, the effect texture numbers given a picture, the sounds given entries.
const std::vector<int>& SampleSkillMeshNumbers();
const std::vector<int>& SampleSkillEffectTextures();
const std::vector<int>& SampleSkillClassSounds();
// The model texture index of "mesh\stone01.qes".
constexpr int kSampleStoneTexture = 140;
// The colour of every texel of a sample skill effect texture.
uint32_t SampleSkillTextureColor(int nTexture);

bool WriteSkillMeshFiles(const std::filesystem::path& folder);

} // namespace sampledata
