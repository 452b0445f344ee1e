// The skeleton list and the bone file on arbitrary bytes: the list reads at most 1024 entries and every
// one of them is within its fields' bounds or refused; a bone file gives its size / 8 records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_models_support.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::ModelFuzzWorld::Get();
    const std::string_view strText(reinterpret_cast<const char*>(pData), uSize);
    const std::vector<BoneAniEntry> vEntries = ParseBoneAniList(strText);
    if (vEntries.size() > size_t(kMaxBoneAniEntries)) {
        __builtin_trap();
    }
    for (const BoneAniEntry& r : vEntries) {
        if (r.strName.empty() || r.strName.size() > 255) {
            __builtin_trap();
        }
    }
    qelfuzz::FuzzSkeletonFiles files;
    files.m_mapFiles["f\\b.bon"] = std::vector<uint8_t>(pData, pData + uSize);
    files.m_mapFiles["f\\b0101.ani"] = sampledata::BuildHumanAnimation(0);
    uint32_t aRow[kMaxMotionsPerType] = {100};
    LoadSkeletonDef(9, 1, 8, "f\\b", aRow, files);
    const SkeletonDef& rDef = g_aSkeletonDefs[9];
    if (rDef.m_nBoneCount != uSize / sizeof(BoneRecord) || (uSize >= 8 && !rDef.m_pBoneRecords)) {
        __builtin_trap();
    }
    g_aSkeletonDefs[9].Clear();
    return 0;
}

// The sample list and the two sample bone files.
QEL_FUZZ_SEEDS(sink) {
    sink.AddText("BoneAni4.txt", sampledata::BuildBoneAniListText());
    sink.Add("human.bon", sampledata::BuildBoneFile(sampledata::SampleHumanBones()));
    sink.AddText("bad_entries.txt", "x 1 1 a\r\n256 1 1 b\r\n9 187 0 c\r\n9 1 -1 d\r\n7 3 2 mesh\\x7\r\n");
}
