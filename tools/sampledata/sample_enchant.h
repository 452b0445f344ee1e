// The enchant window's and the equipment loadouts' server messages (4057 enchant info, 4061 enchant outcome,
// 4072 loadout list, 4073 loadout switch) for the tests, the fuzz seeds and the benchmarks (w16-enchant).
#pragma once
#include <cstdint>
#include <vector>

#include "rules/item_slot.h"
#include "sampledata/sample_data.h"

namespace sampledata {

// One outcome entry of 4057: two effects (code, value) and the chance in millionths.
struct SampleEnchantEntry {
    uint8_t byCode1 = 0;
    uint8_t byCode2 = 0;
    uint8_t byValue1 = 0;
    uint8_t byValue2 = 0;
    uint32_t dwChance = 0;
};

struct SampleEnchantInfo {
    int32_t nOpen = 1;
    int32_t nInteraction = 0x4711;
    int32_t nResult = 0;
    int32_t nSlot = 7;
    int32_t nItem = 1203;
    int32_t nRefine = 5;
    int32_t anCodes[3] = {2, 0, 0};
    int32_t anValues[3] = {4, 0, 0};
    int32_t anBalls[7] = {1, 1, 1, 1, 1, 1, 1};
    int32_t nCount = -1; // -1: the number of entries; any other value is written as given
    int32_t nLimit = 9;
    int32_t nKept = 3;
    std::vector<SampleEnchantEntry> vEntries = {{2, 0, 3, 0, 500000}, {26, 0, 1, 0, 500000}};
};

struct SampleEnchantOutcome {
    int32_t nStatus = 1;
    int32_t nRefineBefore = 5;
    int32_t nRefineAfter = 5;
    int32_t anCodesBefore[3] = {2, 0, 0};
    int32_t anValuesBefore[3] = {4, 0, 0};
    int32_t anCodesAfter[3] = {26, 0, 0};
    int32_t anValuesAfter[3] = {2, 0, 0};
    int32_t anBallsLeft[7] = {0, 2, 3, 4, 5, 6, 7};
};

// n outcome entries over the sample attributes, their chances summing to 1,000,000 (every tenth entry
// carries no effect, every other one a second effect).
std::vector<SampleEnchantEntry> MakeSampleEnchantEntries(int n);

// A 4057 of 1392 bytes (at most 160 entries are written).
Bytes BuildEnchantInfoMessage(const SampleEnchantInfo& info);
// A 4061 of 116 bytes.
Bytes BuildEnchantOutcomeMessage(const SampleEnchantOutcome& outcome);

struct SampleLoadoutSet {
    uint16_t wState = 0; // 1 saved
    ItemSlot aSlots[14] = {};
};

struct SampleLoadoutList {
    int32_t nCode = 0;
    int32_t nArgument = 0;
    int32_t nOpen = 1;
    SampleLoadoutSet aSets[3] = {};
};

// A 4072 of 368 bytes.
Bytes BuildLoadoutListMessage(const SampleLoadoutList& list);
// A 4073 of 16 bytes with the flag at +12.
Bytes BuildLoadoutSwitchMessage(int32_t nFlag);

} // namespace sampledata
