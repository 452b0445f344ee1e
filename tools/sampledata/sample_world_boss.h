// The world boss sample server messages (4009 status and ranking, 4083 rewards, 4008 events), its texts,
// the boss track and the Fx3D definitions of its events, for the tests, the fuzz seeds, the test server's
// scenario and the sample game folder (w17-boss).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleBossRow {
    std::string strName;
    int32_t nDamage = 0;
    int32_t nShare = 0; // tenths of a percent
    std::string strReward;
};

struct SampleBossStatus {
    int32_t nFlags = 0;
    int32_t nState = 1;
    std::string strName = "Ember Drake";
    int32_t nHp = 640;
    int32_t nSecondsLeft = 900;
    int32_t nPlayers = 24;
    std::vector<SampleBossRow> vRows;
    int32_t nRowCount = -1; // -1: the rows' count
    int32_t nOwnRank = 0;
    int32_t nOwnDamage = 0;
    int32_t nOwnShare = 0;
    std::string strOwnReward;
    int32_t nKey = 1;
    int32_t nX = 1000;
    int32_t nY = 1000;
};

// 4009 (1228 bytes, or uBytes) from the status; texts are cut to their fields.
Bytes BuildWorldBossRankingMessage(const SampleBossStatus& s, size_t uBytes = 1228);
// A fight in progress with n ranked players "Hero01".. and the own player at the rank (0: not ranked).
SampleBossStatus SampleBossFight(int32_t nRows, int32_t nOwnRank, int32_t nFlags = 1);

struct SampleBossReward {
    int32_t nFirst;
    int32_t nLast;
    int32_t nKind; // 1 gold, 2 cash, 3 honor, 4 item, 5 described
    int32_t nItem = 0;
    int32_t nAmount = 0;
    int32_t nChance = 1000; // tenths of a percent; 1000 or more is sure
    std::string strDescription = {};
};

// 4083 (2336 bytes, or uBytes); nCount is the count field (the entries' count when negative).
Bytes BuildWorldBossRewardsMessage(const std::vector<SampleBossReward>& v, const std::string& strLastHit,
                                   int32_t nCount = -1, size_t uBytes = 2336);
// Gold for rank 1, an item for ranks 1..10, a chance of two for rank 11 and below, and a last-hit reward.
std::vector<SampleBossReward> SampleBossRewards();

// 4008 (104 bytes, or uBytes): kind, the three words at 16, 20, 24, the time, the effect code, the colour
// and the banner text.
Bytes BuildWorldBossEventMessage(int32_t nKind, int32_t a, int32_t b, int32_t c, int32_t nTime, int32_t nEffect,
                                 uint32_t dwColour = 0, const std::string& strText = "", size_t uBytes = 104);

// The Fx3D codes of the sample events: the ground burst and the landing of a lift.
constexpr int32_t kSampleBossGroundEffect = 250;
constexpr int32_t kSampleBossLandingEffect = 251;

// Texts 2681..2693, 2867..2870 and 3240..3252, the boss track "music\worldboss\worldboss.mp3" (silent, 2 s)
// and "Effect\worldboss_fx3d.txt".
bool WriteWorldBossFiles(const std::filesystem::path& folder);

} // namespace sampledata
