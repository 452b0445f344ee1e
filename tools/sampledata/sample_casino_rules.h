// The casino history (3965) and gambling ranking (3937) replies as the server sends them, and the
// numbered texts of the rules, history and ranking windows (w12-rules).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sampledata {

struct SampleHistoryRound {
    uint32_t uTime = 0;
    int32_t nGame = 0; // history index
    int32_t nCurrency = 0;
    int32_t nBet = 0;
    int32_t nNet = 0;
    std::array<int32_t, 8> aDetails{};
};

struct SampleHistoryRace {
    uint32_t uTime = 0;
    int32_t nPool = 0;
    std::array<int32_t, 3> aPlaced{};
    int32_t nNumber = 0;
    int32_t nPays = 0;
};

struct SampleCasinoHistory {
    int32_t nKind = 0; // 1 races
    int32_t nPage = 0;
    int32_t nTotal = 0;
    std::array<int32_t, 3> aNetToday{};
    std::vector<SampleHistoryRound> vRounds; // at most 10 are written
    std::vector<SampleHistoryRace> vRaces;   // at most 10 are written
    int32_t nRowsOverride = -1;              // the row count as sent, when not -1
};

struct SampleRankingRow {
    std::string strName; // at most 16 bytes are written
    int32_t nRounds = 0;
    int64_t nNet = 0;
};

struct SampleGambleRanking {
    int32_t nClosed = 0;
    int32_t nCurrency = 0;
    int32_t nBoard = 0;
    int32_t nPage = 0;
    int32_t nPageCount = 1;
    int32_t nPeriodKind = 0;
    int32_t nPeriodStart = 0;
    int32_t nPeriodEnd = 0;
    std::vector<SampleRankingRow> vRows; // at most 10 are written
    int32_t nRowsOverride = -1;
    int32_t nOwnPlace = 0;
    int32_t nOwnRounds = 0;
    int64_t nOwnNet = 0;
};

// 684 bytes.
std::vector<uint8_t> BuildCasinoHistoryMessage(const SampleCasinoHistory& history);
// 348 bytes.
std::vector<uint8_t> BuildGamblingRankingMessage(const SampleGambleRanking& ranking);
// Appends the windows' numbered texts to "UI\strdef.txt" (entries another writer has are kept).
bool WriteCasinoRulesFiles(const std::filesystem::path& folder);

} // namespace sampledata
