// The skill window's Effects page's sample data: skill items 5000 + n with icons, skill effect items and stones,
// the page's texts, and its 4024 message for the tests, the fuzz seeds and the test server (w16-skillfx).
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int32_t kSampleSkillFxFirstItem = 7201;
constexpr int32_t kSampleSkillFxFirstStone = 7290;
constexpr int32_t kSampleSkillFxFeeItem = 7298;
constexpr int32_t kSampleSkillIconFirst = 40;

struct SampleSkillFxState {
    int32_t nFeatureOn = 1;
    int32_t nOpenPage = 1;
    int32_t nVisit = 0x2411;
    int32_t nResult = 0;
    int32_t nClass = 0;
    uint32_t dwInMask = 0x5;   // cells 0 and 2
    uint32_t dwBagMask = 0x12; // cells 1 and 4
    int32_t nPutGold = 5000;
    int32_t nPutItem = kSampleSkillFxFeeItem;
    int32_t nPutCount = 2;
    int32_t nTakeGold = 0;
    int32_t nTakeItem = 0;
    int32_t nTakeCount = 0;
    uint32_t dwCurrentStones = 1 | (2u << 2);   // slash 1, element 2
    uint32_t dwOwnedStones = 0x5 | (0x3u << 3); // slash 1 and 3, element 1 and 2
    int32_t nSlotsOpen = 1;
};

// A 4024 of 92 bytes.
Bytes BuildSkillFxStateMessage(const SampleSkillFxState& state);

// Skill items 5000..5095 named and with icons, effect items 7201..7282, the stones and the fee item, and texts.
bool WriteSkillFxFiles(const std::filesystem::path& folder);

} // namespace sampledata
