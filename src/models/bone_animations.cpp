// Loading the skeleton definitions: "Mesh\BoneAni4.txt", "Mesh\ValidIndex.bin", the bone files and the
// animation files of every listed model type (two passes: headers to size one block, then the matrices).
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

#include "models/list_text_reader.h"
#include "models/mesh_manager.h"
#include "models/skeleton_defs.h"
#include "packs/game_file.h"
#include "packs/server_address.h"
#include "platform/base/file.h"
#include "platform/gfx/d3dx9_math.h"
#include "rules/client_log.h"

// Builds a skeleton definition for each listed model type: bone records from its .bon file and the
// matrices of all its motions in one block. LoadBoneAnimations clears the old data, parses the
// list, checks the entries and hands each valid one to LoadSkeletonDef, which reads the files
// through a SkeletonFileSource. Results go to the shared arrays g_aSkeletonDefs and
// g_aAnimationBytes and, for the lower types, to the motion slots. A bad file or list entry is
// passed over and loading goes on with the next.
static_assert(std::endian::native == std::endian::little, "matrices are copied from the files as stored");

namespace {

constexpr size_t kBoneAniNameChars = 255;
// Two 32-bit counts, frames and then bones per frame; the matrices follow directly.
constexpr size_t kAnimationHeaderBytes = 8;
// Sixteen floats of 4 bytes. The 64-bit type keeps the size products below from wrapping.
constexpr uint64_t kMatrixBytes = 64;
constexpr size_t kFilePathSize = 160;

class GameFileSource final : public SkeletonFileSource {
public:
    // Returns false only when the file cannot be opened. An empty file or a read that stops early
    // still gives true with fewer bytes, so callers have to check the size.
    bool ReadAll(const char* szPath, std::vector<uint8_t>& vOut) override {
        vOut.clear();
        const int nFd = OpenGameFileFd(szPath, plat::kO_RDONLY | plat::kO_BINARY, 0);
        if (nFd < 0) {
            return false;
        }
        const int64_t nLength = plat::SeekFd(nFd, 0, plat::kSeekEnd);
        // The length was found by moving to the end; without going back, the read would start
        // there and deliver nothing.
        plat::SeekFd(nFd, 0, plat::kSeekSet);
        if (nLength > 0) {
            vOut.resize(static_cast<size_t>(nLength));
            size_t uDone = 0;
            while (uDone < vOut.size()) {
                // At most 1 GiB at a time, because the count read comes back as an int.
                const size_t uWant = std::min<size_t>(vOut.size() - uDone, 1u << 30);
                const int nRead = plat::ReadFd(nFd, vOut.data() + uDone, static_cast<unsigned>(uWant));
                if (nRead <= 0) {
                    break;
                }
                uDone += static_cast<size_t>(nRead);
            }
            // Cuts off the zero bytes that resize added for data that never arrived.
            vOut.resize(uDone);
        }
        plat::CloseFd(nFd);
        return true;
    }

    // Gives the first bytes and the full file length, so that a header can be checked against the
    // size without loading the matrices. Fewer bytes than asked is no failure; pDelivered tells.
    bool ReadHead(const char* szPath, void* pBuffer, size_t uCount, size_t* pDelivered, uint64_t* pLength) override {
        *pDelivered = 0;
        *pLength = 0;
        const int nFd = OpenGameFileFd(szPath, plat::kO_RDONLY | plat::kO_BINARY, 0);
        if (nFd < 0) {
            return false;
        }
        const int64_t nLength = plat::SeekFd(nFd, 0, plat::kSeekEnd);
        plat::SeekFd(nFd, 0, plat::kSeekSet);
        *pLength = nLength > 0 ? static_cast<uint64_t>(nLength) : 0;
        const int nRead = plat::ReadFd(nFd, pBuffer, static_cast<unsigned>(uCount));
        *pDelivered = nRead > 0 ? static_cast<size_t>(nRead) : 0;
        plat::CloseFd(nFd);
        return true;
    }
};

uint32_t ReadU32At(const uint8_t* p) {
    uint32_t u = 0;
    // Copying avoids reading a 32-bit value through a pointer that may not be aligned for it.
    std::memcpy(&u, p, sizeof(u));
    return u;
}

// szOut must hold kFilePathSize characters. A name "abc" with number 7 gives "abc0007.ani".
void FormatAnimationPath(char* szOut, const char* szName, uint32_t uFileNumber) {
    std::snprintf(szOut, kFilePathSize, "%s%04u.ani", szName, uFileNumber);
}

// Matrices of one file, or none when its header says more than the limits allow.
bool HeaderWithinLimits(uint32_t uFrames, uint32_t uBones) {
    return uFrames <= kMaxKeyFrames && uBones <= kMaxBonesPerFrame;
}

} // namespace

SkeletonFileSource& GameSkeletonFiles() {
    // Created on the first call and kept until the program ends, so the reference stays valid.
    static GameFileSource s_source;
    return s_source;
}

std::vector<BoneAniEntry> ParseBoneAniList(std::string_view strText) {
    std::vector<BoneAniEntry> vEntries;
    ListTextReader reader(strText);
    // Counts attempts, not entries: an unreadable line uses up one of the kMaxBoneAniEntries as
    // well.
    for (int nRead = 0; nRead < kMaxBoneAniEntries && !reader.AtEnd(); ++nRead) {
        BoneAniEntry entry;
        // The fields are read in this order and the first failure stops the rest; skipping the
        // line then lets the next entry start fresh.
        if (!reader.ReadInt(entry.nType) || !reader.ReadInt(entry.nMotionCount) || !reader.ReadInt(entry.nPartCount) ||
            !reader.ReadWord(entry.strName, kBoneAniNameChars)) {
            WriteLogLine("BoneAni list: unreadable entry near \"%s\"\r\n", reader.PeekWord().c_str());
            reader.SkipLine();
            continue;
        }
        vEntries.push_back(std::move(entry));
    }
    return vEntries;
}

// nType must be a valid index and aValidIndexRow must hold uMotionCount entries; neither is
// checked here, the caller does it. Early returns leave a definition with its name and counts but
// without motions.
void LoadSkeletonDef(int nType, uint32_t uMotionCount, int32_t nPartCount, const char* szName,
                     const uint32_t* aValidIndexRow, SkeletonFileSource& rFiles) {
    SkeletonDef& rDef = g_aSkeletonDefs[nType];
    rDef.Clear();
    // A type listed twice must not keep the first entry's bound over matrices that are gone.
    g_aAnimationBytes[nType] = 0;
    rDef.m_nMotionCount = uMotionCount;
    rDef.m_nPartCount = nPartCount;
    std::snprintf(rDef.m_szName, sizeof(rDef.m_szName), "%s", szName);

    char szPath[kFilePathSize];
    std::snprintf(szPath, sizeof(szPath), "%s.bon", rDef.m_szName);
    std::vector<uint8_t> vBytes;
    if (!rFiles.ReadAll(szPath, vBytes) || vBytes.empty()) {
        WriteLogLine("Cannot read %s\r\n", szPath);
        return;
    }
    // The division drops an incomplete record at the end of the file.
    const size_t uBones = vBytes.size() / sizeof(BoneRecord);
    // At least one record is allocated, so a null pointer here means only that memory ran out.
    rDef.m_pBoneRecords.reset(new (std::nothrow) BoneRecord[uBones > 0 ? uBones : 1]);
    if (!rDef.m_pBoneRecords) {
        return;
    }
    if (uBones > 0) {
        std::memcpy(rDef.m_pBoneRecords.get(), vBytes.data(), uBones * sizeof(BoneRecord));
    }
    rDef.m_nBoneCount = static_cast<uint32_t>(uBones);

    // Sizing pass: headers only. A file shorter than its header announces is left out of the total; the
    // loading pass reports it.
    uint64_t uTotal = 0;
    for (uint32_t k = 0; k < uMotionCount; ++k) {
        // The table counts from 0 and the files from 1: entry 0 stands for file 0001.
        const uint32_t uFileNumber = aValidIndexRow[k] + 1;
        FormatAnimationPath(szPath, rDef.m_szName, uFileNumber);
        uint8_t aHeader[kAnimationHeaderBytes];
        size_t uDelivered = 0;
        uint64_t uLength = 0;
        if (!rFiles.ReadHead(szPath, aHeader, sizeof(aHeader), &uDelivered, &uLength) ||
            uDelivered < kAnimationHeaderBytes) {
            continue;
        }
        const uint32_t uFrames = ReadU32At(aHeader);
        const uint32_t uBonesPerFrame = ReadU32At(aHeader + 4);
        if (!HeaderWithinLimits(uFrames, uBonesPerFrame)) {
            WriteLogLine("Corrupt animation file %s\r\n", szPath);
            continue;
        }
        const uint64_t uMatrices = uint64_t(uFrames) * uBonesPerFrame;
        // A header of 10 frames and 20 bones announces 200 matrices, so the file must have at
        // least 8 + 200 x 64 = 12808 bytes.
        if (kAnimationHeaderBytes + uMatrices * kMatrixBytes > uLength) {
            continue;
        }
        rDef.m_nBonesPerFrame = uBonesPerFrame;
        uTotal += uMatrices;
    }

    const uint64_t uAllocated = uTotal > 0 ? uTotal : 1;
    // The byte count is later stored in 32 bits, which allows 67108863 matrices at most.
    if (uAllocated * kMatrixBytes > 0xFFFFFFFFull) {
        WriteLogLine("Out of memory for animation %d\r\n", nType);
        return;
    }
    rDef.m_pMatrices.reset(new (std::nothrow) plat::D3DMATRIX[uAllocated]);
    // Types 0 and 1 also keep each matrix's rotation as a quaternion, under the same index as the
    // matrix.
    const bool bRotations = nType == 0 || nType == 1;
    if (bRotations) {
        rDef.m_pRotations.reset(new (std::nothrow) Quaternion[uAllocated]);
    }
    // Both blocks or neither: matrices without their rotations would leave types 0 and 1 half
    // loaded.
    if (!rDef.m_pMatrices || (bRotations && !rDef.m_pRotations)) {
        rDef.m_pMatrices.reset();
        rDef.m_pRotations.reset();
        WriteLogLine("Out of memory for animation %d\r\n", nType);
        return;
    }

    // Loading pass: motion k is the k-th file that loads.
    uint32_t uLoaded = 0;
    uint64_t uOffset = 0;
    for (uint32_t k = 0; k < uMotionCount && uLoaded < uMotionCount; ++k) {
        const uint32_t uFileNumber = aValidIndexRow[k] + 1;
        FormatAnimationPath(szPath, rDef.m_szName, uFileNumber);
        // A file that cannot be opened takes no motion number: if the second of three is missing,
        // the third becomes motion 1.
        if (!rFiles.ReadAll(szPath, vBytes)) {
            continue;
        }
        uint32_t uFrames = 0;
        uint32_t uBonesPerFrame = 0;
        uint64_t uMatrices = 0;
        // The second test keeps uLoaded inside m_aFrameCounts.
        bool bGood = vBytes.size() >= kAnimationHeaderBytes && uLoaded < kMaxMotionsPerType;
        if (bGood) {
            uFrames = ReadU32At(vBytes.data());
            uBonesPerFrame = ReadU32At(vBytes.data() + 4);
            uMatrices = uint64_t(uFrames) * uBonesPerFrame;
            // The header is checked again because this is a new read of the file. The test against
            // uTotal keeps the copy inside the block sized by the first pass.
            bGood = HeaderWithinLimits(uFrames, uBonesPerFrame) && uOffset + uMatrices <= uTotal &&
                    kAnimationHeaderBytes + uMatrices * kMatrixBytes <= vBytes.size();
        }
        if (!bGood) {
            WriteLogLine("Corrupt animation file %s\r\n", szPath);
            continue;
        }
        rDef.m_nBonesPerFrame = uBonesPerFrame;
        rDef.m_aFrameCounts[uLoaded] = uFrames;
        // Motions lie back to back: after a first one of 200 matrices, the next starts at index
        // 200.
        plat::D3DMATRIX* pMatrices = rDef.m_pMatrices.get() + uOffset;
        // A file with no frames or no bones copies nothing but still takes a motion number.
        if (uMatrices > 0) {
            std::memcpy(pMatrices, vBytes.data() + kAnimationHeaderBytes, uMatrices * kMatrixBytes);
        }
        if (bRotations) {
            for (uint64_t i = 0; i < uMatrices; ++i) {
                plat::D3DXQUATERNION q;
                const plat::D3DXMATRIX m(pMatrices[i]);
                plat::D3DXQuaternionRotationMatrix(&q, &m);
                rDef.m_pRotations[uOffset + i] = Quaternion{q.x, q.y, q.z, q.w};
            }
        }
        uOffset += uMatrices;
        // Links the number in the file name to the position the motion really got, which differ
        // once a file was skipped.
        if (nType < kMotionSlotTypes) {
            EnterMotionSlot(nType, uFileNumber, static_cast<int16_t>(uLoaded));
        }
        ++uLoaded;
    }
    // Counts what was loaded, not what was allocated, so it is the bound for valid matrices.
    g_aAnimationBytes[nType] = static_cast<uint32_t>(uOffset * kMatrixBytes);
}

// Returns 0 only when the list itself cannot be read; bad entries or missing model files still
// give 1.
int32_t MeshManager::LoadBoneAnimations() {
    StartMeshFileWarmup();
    for (SkeletonDef& rDef : g_aSkeletonDefs) {
        // Cleared before the list is opened, so a failed read leaves no definitions from an
        // earlier load.
        rDef.Clear();
    }
    std::memset(g_aAnimationBytes, 0, sizeof(g_aAnimationBytes));

    std::vector<uint8_t> vList;
    if (!ReadGameFileWhole("Mesh\\BoneAni4.txt", "rt", vList)) {
        return 0;
    }
    std::vector<uint8_t> vValidIndex;
    // A missing table is not an error: m_aValidIndex then keeps what it held. A longer file is
    // accepted and only its first part used.
    if (ReadGameFileWhole("Mesh\\ValidIndex.bin", "rb", vValidIndex)) {
        if (vValidIndex.size() >= sizeof(m_aValidIndex)) {
            std::memcpy(m_aValidIndex, vValidIndex.data(), sizeof(m_aValidIndex));
        } else {
            // Part of a table would number some motions from the file and the rest from 0001.
            WriteLogLine("Mesh\\ValidIndex.bin: %u bytes, %u expected; every motion reads file 0001\r\n",
                         static_cast<unsigned>(vValidIndex.size()), static_cast<unsigned>(sizeof(m_aValidIndex)));
            std::memset(m_aValidIndex, 0, sizeof(m_aValidIndex));
        }
    }

    // Only a view into vList, which must stay alive while the list is parsed.
    const std::string_view strText(reinterpret_cast<const char*>(vList.data()), vList.size());
    for (const BoneAniEntry& rEntry : ParseBoneAniList(strText)) {
        // These tests carry the unchecked indexing in LoadSkeletonDef, and negative counts must go
        // before the cast to unsigned. Zero motions is allowed and loads the bones alone.
        if (rEntry.nType < 0 || rEntry.nType >= kSkeletonDefCount || rEntry.nMotionCount < 0 ||
            rEntry.nMotionCount > int32_t(kMaxMotionsPerType) || rEntry.nPartCount < 0) {
            WriteLogLine("BoneAni list: invalid entry %d %d %d %s\r\n", rEntry.nType, rEntry.nMotionCount,
                         rEntry.nPartCount, rEntry.strName.c_str());
            continue;
        }
        LoadSkeletonDef(rEntry.nType, uint32_t(rEntry.nMotionCount), rEntry.nPartCount, rEntry.strName.c_str(),
                        m_aValidIndex[rEntry.nType], GameSkeletonFiles());
    }
    return 1;
}
