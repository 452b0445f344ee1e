// The skeleton definitions of the 256 model types with their key-frame matrices, the loaded matrix
// bytes per type and the motion index table of model types 0..5, as "Mesh\BoneAni4.txt" and the bone and
// animation files fill them; and the loader's pieces that tests and the fuzz targets reach.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/vector3.h"
#include "platform/gfx/d3d9_types.h"

constexpr int kSkeletonDefCount = 256;
constexpr uint32_t kMaxMotionsPerType = 186;
constexpr uint32_t kMaxKeyFrames = 100000;
constexpr uint32_t kMaxBonesPerFrame = 1000;
constexpr int kMaxBoneAniEntries = 1024;
constexpr size_t kSkeletonNameSize = 128;

constexpr int kMotionSlotTypes = 6;
constexpr int kMotionSlotGroups = 60;
constexpr int kMotionSlotVariants = 56;

// One record of a bone file, as stored.
struct BoneRecord {
    int32_t m_nParentId; // -1: no parent bone
    uint32_t m_uBoneId;
};
static_assert(sizeof(BoneRecord) == 8);

struct SkeletonDef {
    char m_szName[kSkeletonNameSize] = {};
    uint32_t m_nBoneCount = 0;
    int32_t m_nPartCount = 0;
    std::unique_ptr<BoneRecord[]> m_pBoneRecords;
    uint32_t m_nMotionCount = 0;
    uint32_t m_aFrameCounts[kMaxMotionsPerType] = {};
    uint32_t m_nBonesPerFrame = 0;
    // Motion after motion, key frame after key frame, bone id after bone id.
    std::unique_ptr<plat::D3DMATRIX[]> m_pMatrices;
    // Model types 0 and 1: the rotation of each matrix, same order.
    std::unique_ptr<Quaternion[]> m_pRotations;

    // Frees the buffers and zeroes every field.
    void Clear();
};

extern SkeletonDef g_aSkeletonDefs[kSkeletonDefCount];
// Bytes of matrices loaded per model type (matrix count x 64): the bound of every matrix index.
extern uint32_t g_aAnimationBytes[kSkeletonDefCount];
// [model type][group][variant]: the motion index of the file that fills the entry.
extern int16_t g_aMotionSlots[kMotionSlotTypes][kMotionSlotGroups][kMotionSlotVariants];

// Frees the buffers of all 256 definitions (application shut-down).
void FreeSkeletonDefBuffers();

// Enters motion nMotion, loaded from animation file number uFileNumber, into the motion slots of model
// type nType (0..5; other types have no slots) and applies the type's fills. False, with the
// "Invalid animation index" line, when the file number names no slot of the type.
bool EnterMotionSlot(int nType, uint32_t uFileNumber, int16_t nMotion);

// One entry of "Mesh\BoneAni4.txt" as read, before it is checked.
struct BoneAniEntry {
    int32_t nType = 0;
    int32_t nMotionCount = 0;
    int32_t nPartCount = 0;
    std::string strName;
};
// The entries of the list text, at most 1024; an entry whose numbers do not read is logged and skipped.
std::vector<BoneAniEntry> ParseBoneAniList(std::string_view strText);

// Where the loader reads bone and animation files: the game files (language pack, language folder,
// plain path); tests and the fuzz targets give files from memory.
class SkeletonFileSource {
public:
    virtual ~SkeletonFileSource() = default;
    // The whole file; false when it cannot be opened.
    virtual bool ReadAll(const char* szPath, std::vector<uint8_t>& vOut) = 0;
    // Up to uCount leading bytes and the file's length; false when it cannot be opened.
    virtual bool ReadHead(const char* szPath, void* pBuffer, size_t uCount, size_t* pDelivered,
                          uint64_t* pLength) = 0;
};
SkeletonFileSource& GameSkeletonFiles();

// Loads definition nType from its bone file and the animation files numbered by aValidIndexRow (186
// entries, each file number minus one), filling g_aAnimationBytes and, for types 0..5, the motion slots.
// The entry must have been checked (type 0..255, motions 0..186, parts 0 or more).
void LoadSkeletonDef(int nType, uint32_t uMotionCount, int32_t nPartCount, const char* szName,
                     const uint32_t* aValidIndexRow, SkeletonFileSource& rFiles);
