// The world boss window: the boss status with its damage ranking (MSG_WorldBossRanking 4009), the reward
// list by rank (MSG_WorldBossRewards 4083), the boss events (MSG_WorldBossEvent 4008: ground effects, a
// banner, timed lifts of characters), the announcement panel and the boss music.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/msg_header.h"

class KXFieldScene;
class SButton;
class SControl;
class SPanel;
class SText;
class MusicPlayer;

constexpr uint16_t MSG_WorldBossEvent = 4008;
constexpr uint16_t MSG_WorldBossRanking = 4009;
constexpr uint16_t MSG_WorldBossRewards = 4083;

constexpr size_t kWorldBossRankingSize = 1228;
constexpr size_t kWorldBossRequestSize = 16;
constexpr size_t kWorldBossRewardsSize = 2336;
constexpr size_t kWorldBossEventSize = 104;

// Offsets of the server's 4009.
namespace wbrank {
constexpr size_t kFlags = 12, kState = 16, kName = 20, kHp = 36, kSecondsLeft = 40, kPlayers = 44, kRowCount = 48,
                 kRows = 52, kRowSize = 56, kOwnRank = 1172, kOwnDamage = 1176, kOwnShare = 1180, kOwnReward = 1184,
                 kBossKey = 1216, kBossX = 1220, kBossY = 1224;
// Inside a ranking row.
constexpr size_t kRowName = 0, kRowDamage = 16, kRowShare = 20, kRowReward = 24;
} // namespace wbrank

// Offsets of 4083 and of its 48-byte entries.
namespace wbreward {
constexpr size_t kCount = 12, kLastHitName = 16, kEntries = 32, kEntrySize = 48;
constexpr size_t kFirst = 0, kLast = 4, kKind = 8, kItem = 12, kAmount = 16, kChance = 20, kDescription = 24;
} // namespace wbreward

// Offsets of 4008.
namespace wbevent {
constexpr size_t kKind = 12, kA = 16, kB = 20, kC = 24, kTime = 28, kEffect = 32, kColour = 36, kText = 40;
} // namespace wbevent

constexpr int32_t kWorldBossRows = 20;
constexpr int32_t kWorldBossRewardEntries = 48;
constexpr int32_t kWorldBossRewardLabels = 64;
constexpr int32_t kWorldBossRewardGroupPanels = 10;
constexpr int32_t kWorldBossTooltipLines = 18;
constexpr int32_t kWorldBossLiftSlots = 32;

struct WorldBossStatus {
    uint8_t message[kWorldBossRankingSize] = {};
    bool received = false;
    uint32_t lastRequestAt = 0;
    uint32_t receivedAt = 0;
    uint32_t builtAt = 0;
    bool firstRequestSent = false;
};

struct WorldBossWindowState {
    SControl* window = nullptr;
    SText* title = nullptr;
    SText* statusTexts[5] = {}; // name, HP, time, players, state
    SPanel* hpFill = nullptr;
    SText* noBossText = nullptr;
    SText* headers[5] = {};
    SText* cells[kWorldBossRows][5] = {};
    SPanel* rowBackgrounds[kWorldBossRows] = {};
    SText* ownTexts[4] = {};
    SPanel* ownBackground = nullptr;
    SText* footer = nullptr;
    SButton* tabs[2] = {};
    int32_t currentTab = 0;
    uint32_t detailRequestAt = 0;
    int32_t hoveredRow = -2;
    float lastMouseX = 0, lastMouseY = 0;
    SText* labels[kWorldBossRewardLabels] = {};
    int32_t labelCount = 0;
    SPanel* groupBackgrounds[kWorldBossRewardGroupPanels] = {};
    SText* yourRankTag = nullptr;
    SPanel* tooltipBack = nullptr;
    SPanel* tooltipFrame = nullptr;
    SText* tooltipLines[kWorldBossTooltipLines] = {};
    SControl* announcement = nullptr;
    SText* annName = nullptr;
    SText* annAppearance = nullptr;
    SText* annHp = nullptr;
    SText* annOwnRank = nullptr;
    SText* annTime = nullptr;
    SPanel* annHpFill = nullptr;
    SPanel* annHpTrack = nullptr;
    int32_t announcementMode = 0;
    int32_t currentBossKey = 0;
    int32_t dismissedBossKey = -1;
    uint32_t appearanceHideAt = 0;
    uint32_t announcementRefreshedAt = 0;
    uint32_t rankingRefreshedAt = 0;
    SControl* banner = nullptr;
    SText* bannerText = nullptr;
    uint32_t bannerHideAt = 0;
};

struct WorldBossRewardGroup {
    int32_t first = 0;
    int32_t last = 0;
    std::vector<int32_t> entries;
};

struct WorldBossRewardList {
    uint8_t message[kWorldBossRewardsSize] = {};
    bool received = false;
    std::vector<WorldBossRewardGroup> groups;
};

struct RewardTextLines {
    int64_t sums[3] = {};
    std::vector<std::string> sure;
    std::vector<std::string> chance;
};

struct WorldBossLiftSlot {
    int32_t objectId = 0;
    uint32_t start = 0;
    int32_t duration = 0;
    float height = 0;
    bool done = true;
    int32_t effectCode = 251;
};

struct WorldBossMusicState {
    int32_t fileState = -1;
    bool playing = false;
    MusicPlayer* player = nullptr; // only compared, never used
};

extern WorldBossStatus g_WorldBossStatus;
extern WorldBossWindowState g_WorldBossWindowState;
extern WorldBossRewardList g_WorldBossRewardList;
extern WorldBossLiftSlot g_aWorldBossLiftSlots[kWorldBossLiftSlots];
extern WorldBossMusicState g_WorldBossMusicState;

constexpr const char* kWorldBossTrack = "music\\worldboss\\worldboss.mp3";

// Shared helpers of the window's parts.
void GetTextPiece(const char* szText, int32_t nIndex, char* szOut, size_t uOutSize);
float ScaleDesignX(float fValue);
float ScaleDesignY(float fValue);
void SetWorldBossText(SText* pControl, const char* szText, uint32_t dwColour);
SText* AddWorldBossText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment);
SPanel* AddWorldBossPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
float GetWorldBossRowHeight();
// Shows or hides a control that may be missing.
void ShowWorldBossControl(SControl* p, bool bShow);

// The kept 4009's fields by offset.
int32_t WorldBossField(size_t uOffset);
bool IsWorldBossWindowVisible();
void SendWorldBossRankingRequest();
void SendWorldBossDetailRequest();
void RefreshWorldBossRanking();
void PlaceWorldBossWindow();
void CloseWorldBossWindow();
void SetWorldBossAnnouncementMode(int32_t nMode);
void RefreshWorldBossAnnouncement();
// Seconds left of the kept 4009, counted down from its receipt; never below 0.
int32_t WorldBossSecondsLeft(uint32_t now);

// Rewards.
void BuildWorldBossRewardGroups();
const WorldBossRewardGroup* FindRewardGroupForRank(int32_t nRank);
const WorldBossRewardGroup* GetLastHitRewardGroup();
bool IsLastHitPlayer(const char* szName);
void GetRewardGroupLabel(const WorldBossRewardGroup& rGroup, char* szOut, size_t uOutSize);
RewardTextLines BuildRewardTextLines(const std::vector<int32_t>& vEntries);
std::string FormatChancePercent(int32_t nChance);
std::vector<std::string> WrapRewardLines(const std::vector<std::string>& vTexts, float fMaxWidth);
float MeasureRewardText(const char* szText);
void PlaceRewardLabel(float fX, float fY, const char* szText, uint32_t dwColour);
std::string BuildCompactRewardLine(int32_t nRank, bool bLastHitter, float fMaxWidth);
std::string FormatCompactAmount(int64_t nAmount);
void LayoutWorldBossRewardsTab(bool bShow);
std::string GetRewardCellText(int32_t nRank, const char* szName, const char* pReward32, float fMaxWidth);
void ShowWorldBossRewardTooltip(int32_t nRow, float fMouseX, float fMouseY);
void UpdateWorldBossRowHover();
// The measurer of the window's reward and banner texts (MeasureTextWidth unless a test puts another in
// place); returns the old one.
using WorldBossMeasureFn = float (*)(const char* szText, int32_t nFace, int32_t nHeight);
// test seam: tests put their own in place
WorldBossMeasureFn SetWorldBossMeasurer(WorldBossMeasureFn pfn);
float MeasureWorldBossText(const char* szText, int32_t nFace, int32_t nHeight);

// Events and music.
float GetWorldBossLiftCurve(float t);
float GetWorldBossLift(int32_t nObjectId);
int32_t FitBannerTextHeight(const char* szText, int32_t nStartHeight);
void BuildWorldBossBanner(KXFieldScene& rScene);
void UpdateWorldBossBanner(uint32_t now);
void UpdateWorldBossLiftSlots(uint32_t now);
// Where the events place their Fx3D effects (SpawnFx3DAt unless a test records them).
using WorldBossSpawnFn = void (*)(int nCode, float x, float z, float fScale, uint32_t uLifetime);
extern WorldBossSpawnFn g_pfnWorldBossSpawn;
// Frees every lift slot and forgets the music state (a new run; tests).
// test seam: tests go back to the program's start state
void ResetWorldBossEvents();
