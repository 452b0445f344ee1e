// Sic Bo and the prize machine: their messages as the server sends them, the dice faces under
// "UI\SicBo\", the capsule and claw machines' 36 frames under "UI\Gacha\", the Sic Bo track and the two
// windows' numbered texts (w17-sicbo).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleSicBoTable {
    std::array<int32_t, 3> anEnabled{1, 1, 0};
    std::array<int32_t, 3> anMinBet{100, 10, 0};
    std::array<int32_t, 3> anMaxBet{50000, 5000, 0};
    // Big/small, single on one, two and three dice, specific triple, any triple, totals 4..17.
    std::array<int32_t, 20> anPays{200, 200, 300, 400, 18100, 3100, 6100, 3100, 1900, 1300,
                                   900, 700, 700, 700, 700,   900,  1300, 1900, 3100, 6100};
    std::array<int32_t, 18> anReturns{972, 921, 838, 861, 861, 861, 861, 847, 875,
                                      875, 875, 875, 847, 861, 861, 861, 861, 861};
    int32_t nTripleLoses = 1;
    int32_t nRoundsLeft = 30;
};
struct SampleSicBoRoll {
    int32_t nCode = 0;
    int32_t nCurrency = 0;
    int32_t nStake = 1000;
    std::array<int32_t, 3> anDice{6, 6, 6};
    int32_t nPaid = 0;
    int32_t nNet = -1000;
    int32_t nRoundsLeft = 29;
};

struct SampleGachaPrize {
    int16_t nItem = 0;
    int32_t nAmount = 1;
    int32_t nChance = 0; // hundredths of a percent
    int32_t nRare = 0;
};
struct SampleGachaMachine {
    int32_t nOpen = 1;
    int32_t nShowNow = 1;
    std::array<int32_t, 2> anMachineId{7, 3};
    int32_t nKind = 0;
    int32_t nTicketItem = 4801;
    int32_t nTicketsPerPlay = 1;
    int32_t nTicketsOwned = 12;
    int32_t nGoldPerPlay = 1000;
    int32_t nDailyLimit = 20;
    int32_t nPlaysToday = 0;
    int32_t nPityThreshold = 10;
    int32_t nPityCounter = 3;
    int32_t nPrizeCount = 6;
    int32_t nResultCode = 0;
    int32_t nMultiPlays = 10;
    int32_t nBagSlotsNeeded = 0;
    std::string strName = "Lucky Capsules";
    // The listed prizes; the rest of the 30 entries stay empty.
    std::vector<SampleGachaPrize> vPrizes = {
        {4803, 1, 150, 1}, {1201, 1, 350, 1}, {4802, 1, 1500, 0},
        {412, 5, 3000, 0}, {752, 1, 2000, 0}, {4801, 2, 3000, 0},
    };
};
struct SampleGachaPlay {
    int32_t nResult = 1;
    int32_t nKind = 0;
    int32_t nPrizeIndex = 2;
    int32_t nPity = 0;
    int32_t nPityCounter = 4;
    int32_t nPlaysToday = 1;
    int32_t nTicketsOwned = 11;
    int32_t nBagFull = 0;
    int16_t nItem = 4802;
    int32_t nAmount = 1;
    int32_t nRare = 0;
};
struct SampleGachaMultiPlay {
    int32_t nResult = 1;
    int32_t nKind = 0;
    int32_t nPrizeCount = 12;
    int32_t nPityCounter = 0;
    int32_t nPlaysToday = 10;
    int32_t nTicketsOwned = 2;
    int32_t nBagFull = 0;
    int32_t nBagSlotsNeeded = 0;
    std::array<int32_t, 10> anPityBits{0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    std::vector<SampleGachaPrize> vPrizes = {
        {4802, 1, 0, 0}, {412, 5, 0, 0},  {752, 1, 0, 0}, {4801, 2, 0, 0}, {412, 5, 0, 0},
        {4802, 1, 0, 0}, {4803, 1, 0, 1}, {752, 1, 0, 0}, {412, 5, 0, 0},  {4802, 1, 0, 0},
    };
};

// Whole messages 3941 (208 bytes), 3943 (64), 4026 (716), 4028 (80) and 4043 (340).
Bytes BuildSicBoStateMessage(const SampleSicBoTable& r);
Bytes BuildSicBoResultMessage(const SampleSicBoRoll& r);
Bytes BuildGachaStateMessage(const SampleGachaMachine& r);
Bytes BuildGachaResultMessage(const SampleGachaPlay& r);
Bytes BuildGachaMultiResultMessage(const SampleGachaMultiPlay& r);

// The pictures as PNG files: die face 1..6; machine frame 0..35 of kind 0 (capsules) or 1 (claw).
Bytes BuildSicBoDiePicture(int32_t nFace);
Bytes BuildGachaFramePicture(int32_t nKind, int32_t nFrame);

// Writes the pictures and the Sic Bo track and adds the two windows' texts to "UI\strdef.txt" where no
// other writer did.
bool WriteSicBoGachaFiles(const std::filesystem::path& folder);

} // namespace sampledata
