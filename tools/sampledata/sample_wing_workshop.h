// The wing workshop's sample data: wing, fine-look and skin items, the workshop's texts, and its server
// messages (4006 wing state, 4030 skin data) for the tests, the fuzz seeds and the test server (w15-wing).
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// 7002 and 7003 come from the wing and preview writers; this writer adds the rest.
constexpr int kSampleWorkshopWing = 7001;
constexpr int kSampleFineLookA = 7061;
constexpr int kSampleFineLookB = 7062;
constexpr int kSampleWingSkinA = 7481;
constexpr int kSampleWingSkinB = 7482;
constexpr int kSampleRefineStone = 7480;
// The kind codes of the sample attribute kinds (effect codes).
constexpr int kSampleWingKindPower = 2;
constexpr int kSampleWingKindGuard = 45;

struct SampleWingState {
    int32_t nOpenPage = 1;
    int32_t nEcho = 0x5157;
    int32_t nResult = 0;
    int32_t nInfoFlag = 1;
    int32_t nGrade = 1;
    int32_t nWing = kSampleWorkshopWing;
    int32_t nRefineLevel = 3;
    int32_t nRefineLimit = 10;
    int32_t nFailureBonus = 120;
    int32_t nSuccessRate = 755;
    int32_t nRefineGold = 1234567;
    int32_t nKindCount = 2;
    int32_t nAbilityCount = 3;
    int32_t nDrawMode = 0;
    int32_t nDrawnLook = 0;
    // The looks listed; their count is written as given (a hostile count may exceed the list).
    std::vector<int32_t> vLooks = {kSampleWorkshopWing, 7002, 7003, kSampleFineLookA, kSampleFineLookB};
    int32_t nLookCount = -1; // -1: the list's size
};

// A 4006 of 1156 bytes: the wing with two kinds (one in slot 0 with 4 points), three ability lines.
Bytes BuildWingStateMessage(const SampleWingState& state);
// A 4030 of 320 bytes with the given skins; the Attributes page enabled unless bAttributesOff.
Bytes BuildWingLooksMessage(const std::vector<int32_t>& vSkins, int32_t nWornSkin, bool bAttributesOff = false);

// Item rows and texts.
bool WriteWingWorkshopFiles(const std::filesystem::path& folder);

} // namespace sampledata
