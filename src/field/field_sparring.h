// The sparring result window (61850, MSG_SparringResult 3988) and the arena test and bot scale that the
// characters' frame update applies to bots in the sparring arena.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kMsgSparringResult = 3988;
constexpr size_t kSparringResultSize = 60;
constexpr int32_t kSparringWindowId = 61850;
constexpr int32_t kSparringTitleId = 61851;
constexpr int32_t kSparringFirstLineId = 61852;
constexpr int kSparringLines = 8;
constexpr float kSparringWindowWidth = 230.0f;
constexpr float kSparringWindowHeight = 172.0f;

// True when 1927 < x <= 2035 and 3977 < z <= 4085.
bool IsInSparringArena(float fX, float fZ);
// The model scale of a bot of that movement speed ("ConScale", "ConScaleMax", "SparBotScale").
float GetSparringBotScale(int16_t nSpeed);
