// The horse race and the roulette table: their messages as the server sends them, the pictures under
// "UI\HorseRace\" and "UI\Roulette\" drawn by our own code, and their numbered texts (w17-horse).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleHorseRace {
    int32_t nResultCode = 0;
    int32_t nOpen = 1;
    int32_t nPhase = 1;
    int32_t nRaceNumber = 41;
    int32_t nMsLeft = 30000;
    int32_t nDuration = 20000;
    int32_t nMsRun = 0;
    int32_t nTakeout = 50;
    int32_t nMinBettors = 2;
    std::array<int32_t, 3> anEnabled{1, 1, 0};
    std::array<int32_t, 3> anMinBet{100, 10, 0};
    std::array<int32_t, 3> anMaxBet{50000, 5000, 0};
    std::array<int32_t, 6> anChance{300, 220, 160, 140, 110, 70};
    // Gold pools; the other currencies' pools are 0.
    std::array<int32_t, 6> anGoldPool{2500, 2000, 1500, 1500, 1500, 1000};
    std::array<int32_t, 6> anGoldStake{0, 0, 0, 0, 0, 0};
    std::array<int32_t, 3> anBettors{5, 0, 0};
    std::array<int32_t, 6> anFinishOrder{2, 0, 4, 1, 5, 3};
    uint32_t dwSeed = 0x2F6A91C3u;
    std::array<int32_t, 3> anRefunded{0, 0, 0};
    std::array<int32_t, 3> anPayout{0, 0, 0};
    std::array<int32_t, 10> anLastWinners{0, 3, 2, -1, -1, -1, -1, -1, -1, -1};
    int32_t nRoundsLeft = -1;
};

struct SampleRouletteTable {
    std::array<int32_t, 3> anEnabled{1, 1, 0};
    std::array<int32_t, 3> anMinPerSpot{100, 10, 0};
    std::array<int32_t, 3> anMaxPerRound{20000, 2000, 0};
    // Outside, dozens, numbers: 1:1, 2:1, 35:1.
    std::array<int32_t, 3> anPays{200, 300, 3600};
    std::array<int32_t, 3> anReturns{973, 973, 973};
    int32_t nRoundsLeft = -1;
};

struct SampleRouletteRound {
    int32_t nCode = 0;
    int32_t nCurrency = 0;
    int32_t nNumber = 17;
    int32_t nStake = 300;
    int32_t nPaid = 3600;
    int32_t nNet = 3300;
    int32_t nRoundsLeft = -1;
};

// Whole messages 3962 (360 bytes), 3944 (76) and 3946 (44).
Bytes BuildHorseRaceStateMessage(const SampleHorseRace& r);
Bytes BuildRouletteStateMessage(const SampleRouletteTable& r);
Bytes BuildRouletteResultMessage(const SampleRouletteRound& r);

// The pictures: horse h (0..5) in frame f (0..3), 54 x 36, the ball (12 x 12) and the chip (14 x 14) as
// 32-bit Targa files with a transparent ground; the wheel (200 x 200) as a PNG file.
Bytes BuildHorsePicture(int32_t h, int32_t f);
Bytes BuildRouletteWheelPicture();
Bytes BuildRouletteBallPicture();
Bytes BuildRouletteChipPicture();

// Writes the pictures and adds the two tables' texts to "UI\strdef.txt" where no other writer did.
bool WriteHorseRouletteFiles(const std::filesystem::path& folder);

} // namespace sampledata
