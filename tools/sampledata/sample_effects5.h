// The sample files of the skinned copies, ghosts, small effects and ambient creatures: small skinned
// models of kinds 20, 24, 32, 62, 69, 70 and 86 (skeleton, six motions, parts with their variants and
// pictures) with their "AniSound4.txt" blocks, the effect textures these effects draw that no other
// writer makes, and silent waves for the sounds they play.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_models.h"

namespace sampledata {

struct SampleCopyModel {
    int nKind;
    const char* szBase;   // the skeleton's name as "Mesh\BoneAni4.txt" lists it
    int nParts;           // parts 1..nParts, each one skin mesh
    int nMeshVariants;    // mesh numbers 01..n of every part
    int nPictureVariants; // picture numbers 01..n of every part (at least nMeshVariants)
};
const std::vector<SampleCopyModel>& SampleCopyModels();
constexpr int kSampleCopyMotionCount = 6;
// The first model texture table entry of the copies' pictures; one entry per picture, in model order.
constexpr int kSampleCopyFirstPicture = 2950;

// The bones of a copy model (parents before children, ids from 1).
std::vector<SampleBone> SampleCopyBones(int nKind);
// Motion m (0..5) of a copy model: 4 + m key frames.
Bytes BuildCopyMotion(int nKind, int nMotion);
// Part p (1..n) of a copy model, mesh variant v (1..n); empty for a part or variant the model lacks.
Bytes BuildCopyPart(int nKind, int nPart, int nVariant);

// The motion the "AniSound4.txt" block of a copy model gives an action: 0, 2, 3, 4, 14 and 24 answer
// motions 0..5 in that order, every other action motion 0.
int SampleCopyActionMotion(int nAction);
// The block of one model kind: "name kind", then 56 rows of motion, frame time and sound.
std::string BuildCopyAnimationSoundBlock(int nKind);

// The effect textures written here (numbers no earlier writer lists) and their texels (16 x 16 ARGB).
const std::vector<int>& SampleEffects5Textures();
std::vector<uint32_t> SampleEffects5Texels(int nTexture);
// The sounds given a silent wave here.
const std::vector<int>& SampleEffects5Sounds();

// Writes everything and patches the bone list, the motion index table, "AniSound4.txt", the model and
// effect texture lists and the sound list that the earlier writers made. Runs after them.
bool WriteEffects5Files(const std::filesystem::path& folder);

} // namespace sampledata
