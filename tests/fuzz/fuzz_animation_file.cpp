// Animation files on arbitrary bytes, in both passes: the matrices loaded never pass the block sized for
// them, and the motion slots of a player type stay within the table.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_models_support.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::ModelFuzzWorld::Get();
    qelfuzz::InputCursor cursor(pData, uSize);
    // The first byte chooses the file numbers, the next two the first file's length in 8-byte units; the
    // rest of the input is the second file.
    const uint8_t bySplit = cursor.TakeByte();
    const size_t uUnits = size_t(cursor.TakeByte()) | size_t(cursor.TakeByte()) << 8;
    const size_t uFirst = uUnits * 8 < cursor.Size() ? uUnits * 8 : cursor.Size();
    qelfuzz::FuzzSkeletonFiles files;
    files.m_mapFiles["f\\a.bon"] = sampledata::BuildBoneFile(sampledata::SampleHumanBones());
    files.m_mapFiles["f\\a0101.ani"] = std::vector<uint8_t>(cursor.Data(), cursor.Data() + uFirst);
    files.m_mapFiles["f\\a0138.ani"] = std::vector<uint8_t>(cursor.Data() + uFirst, cursor.Data() + cursor.Size());
    uint32_t aRow[kMaxMotionsPerType] = {100, (bySplit & 64u) != 0 ? 137u : 100u, 137};
    LoadSkeletonDef(0, 3, 8, "f\\a", aRow, files);
    const SkeletonDef& rDef = g_aSkeletonDefs[0];
    // What loaded came from the files: each is read at most twice (motions 0 and 1 may name the same one).
    if (g_aAnimationBytes[0] % 64 != 0 || (g_aAnimationBytes[0] > 0 && !rDef.m_pMatrices) ||
        g_aAnimationBytes[0] / 64 > 2 * (uSize / 64) + 2) {
        __builtin_trap();
    }
    g_aSkeletonDefs[0].Clear();
    g_aAnimationBytes[0] = 0;
    return 0;
}

// The three motions of the sample humanoid, in pairs.
QEL_FUZZ_SEEDS(sink) {
    for (int nMotion = 0; nMotion < 3; ++nMotion) {
        const std::vector<uint8_t> vOne = sampledata::BuildHumanAnimation(nMotion);
        const std::vector<uint8_t> vNext = sampledata::BuildHumanAnimation((nMotion + 1) % 3);
        std::vector<uint8_t> v;
        v.push_back(uint8_t(nMotion == 1 ? 64 : 0));
        v.push_back(uint8_t((vOne.size() / 8) & 0xFF));
        v.push_back(uint8_t((vOne.size() / 8) >> 8));
        v.insert(v.end(), vOne.begin(), vOne.end());
        v.insert(v.end(), vNext.begin(), vNext.end());
        sink.Add("motions" + std::to_string(nMotion) + ".bin", v);
    }
}
