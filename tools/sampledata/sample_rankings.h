// The ranking panel's replies (1320 / 1321 / 1328) and the doll ranking reply (4089), for the tests, the
// fuzz seeds and the test server's scenarios, and the two windows' numbered texts (w17-rank).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleRankPanelRow {
    std::string strName;
    int32_t nLevel = 100;
    int32_t nClass = 0;
    int32_t nEvolution = 1;
    int32_t nGuild = 0; // its low 12 bits are the emblem's guild key
    std::string strGuild;
    int32_t nCape = 7;
    int32_t nKills = 0;
    int32_t nPower = 0;
    int32_t nBonus = 0;
};

struct SampleRankPanelReply {
    uint16_t wType = 1320;
    int32_t nPage = 1;
    uint8_t byRefresh = 1;
    int8_t nFilter = 0;
    uint8_t byFlags = 0;
    int32_t nPageCount = 1;
    int32_t nOwnSecond = 0;
    int32_t nOwnPosition = 0;
    std::vector<SampleRankPanelRow> vRows; // at most 10 written
};

// The 1784-byte reply (uBytes of it, the size field saying so).
Bytes BuildRankingReplyMessage(const SampleRankPanelReply& reply, size_t uBytes = 1784);
// Ten rows of the board's page: names "Rank<position>", levels falling from 400, every class, evolution and
// cape, a guild on every other row.
std::vector<SampleRankPanelRow> SampleRankPanelRows(int32_t nPage);

struct SampleDollEntry {
    std::string strName;
    uint8_t byScore = 10;
    uint8_t byShiny = 0;
    uint8_t byLines = 3;
};
// The 444-byte doll ranking reply (uBytes of it); nCount is the entry count field (the entries' number when
// negative).
Bytes BuildDollRankingMessage(uint32_t dwFlags, int32_t nOwnPlace, const std::vector<SampleDollEntry>& vEntries,
                              int32_t nCount = -1, size_t uBytes = 444);

// Texts of the ranking panel (1831, 1879..1893, 2185, 2235..2249, 2530) and of the doll ranking (4770..4779),
// and the class icons' picture set 200.
bool WriteRankingFiles(const std::filesystem::path& folder);

} // namespace sampledata
