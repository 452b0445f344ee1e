// Tui Tong Zi and the slot machine: their messages as the server sends them, the pictures under
// "UI\TuiTongZi\" and "UI\SlotMachine\" drawn by our own code, and their numbered texts (w12-ttzslot).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleTuiTongZiTable {
    std::array<int32_t, 3> anOffered{1, 1, 0};
    std::array<int32_t, 3> anMinBet{100, 10, 0};
    std::array<int32_t, 3> anMaxBet{5000, 500, 0};
    int32_t nFeePercent = 5;
    int32_t nFeeThreshold = 15; // half points
};
struct SampleTuiTongZiRound {
    int32_t nCode = 0;
    int32_t nCurrency = 0;
    int32_t nStake = 1000;
    std::array<int32_t, 2> anPlayerTiles{6, 0};
    std::array<int32_t, 2> anBankerTiles{3, 2};
    int32_t nPlayerPoints = 13; // half points
    int32_t nBankerPoints = 10;
    int32_t nOutcome = 1;
    int32_t nNet = 950;
    int32_t nFee = 50;
};
struct SampleSlotMachineTable {
    std::array<int32_t, 3> anOpen{1, 1, 0};
    std::array<int32_t, 3> anMinBet{100, 10, 0};
    std::array<int32_t, 3> anMaxBet{10000, 1000, 0};
    std::array<int32_t, 8> anPayout{500, 800, 1000, 1500, 2500, 5000, 250, 125};
    int32_t nReturnRate = 965;
    int32_t nSpinsLeft = 20;
};
struct SampleSlotMachineSpin {
    int32_t nCode = 0;
    int32_t nCurrency = 0;
    int32_t nStake = 500;
    std::array<int32_t, 3> anReels{4, 4, 4};
    int32_t nPayout = 12500;
    int32_t nSpinsLeft = 19;
};

// Whole messages 3904 (56 bytes), 3906 (60), 3920 (88) and 3922 (56).
Bytes BuildTuiTongZiStateMessage(const SampleTuiTongZiTable& r);
Bytes BuildTuiTongZiResultMessage(const SampleTuiTongZiRound& r);
Bytes BuildSlotMachineStateMessage(const SampleSlotMachineTable& r);
Bytes BuildSlotMachineResultMessage(const SampleSlotMachineSpin& r);

// The pictures as PNG files: Tui Tong Zi picture 0..11 (bg, tile_0..tile_9, tile_back), slot machine
// entry 0..6 (bg, sym_0..sym_5).
Bytes BuildTuiTongZiPicture(int32_t nPicture);
Bytes BuildSlotMachinePicture(int32_t nIndex);

// Writes the pictures and adds the two tables' texts to "UI\strdef.txt" where no other writer did.
bool WriteTuiTongZiSlotFiles(const std::filesystem::path& folder);

} // namespace sampledata
