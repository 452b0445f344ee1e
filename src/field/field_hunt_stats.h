// Hunting statistics: the character's and the panel's counts of kills, experience, gold and items,
// MSG_LootNotice 4035 and its system-list lines, the "loot" chat command, and the panel 62240 above the
// system list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

class KXFieldScene;

constexpr uint16_t kMsgLootNotice = 4035;
constexpr size_t kLootNoticeSize = 28;
constexpr int32_t kHuntStatsWindowId = 62240;
constexpr int kHuntStatsRows = 8;

struct HuntStats {
    char m_szOwnerName[16] = {};
    uint32_t m_dwStartTick = 0;
    int32_t m_nKills = 0;
    int64_t m_nExp = 0;
    int64_t m_nGold = 0;
    int64_t m_nItems = 0;
    int64_t m_nLost = 0;
    std::map<int32_t, int64_t> m_Tally;
    uint8_t m_byLootLinesOff = 0;
    // The panel's statistics only: 1 while they count.
    uint8_t m_byActive = 0;

    // Everything back to zero but the loot-lines choice and the active byte.
    void Reset();
};

extern HuntStats g_HuntStatsCharacter;
extern HuntStats g_HuntStatsPanel;

// Digits with a comma before every group of three from the right and a leading '-' for negative values;
// at most uSize - 1 characters and the terminator.
void FormatGroupedAmount(char* szOut, size_t uSize, int64_t nValue);
// The hourly rate of the value once more than 59999 ms have passed, else "-".
void FormatPerHour(char* szOut, size_t uSize, int64_t nValue, uint32_t uElapsedMs);
// Restarts the character statistics when they have not started or belong to another character.
void EnsureHuntStatsOwner();
// Counts kills and (when above 0) experience; returns the panel's kill count (0 while it is inactive).
int32_t HuntStatsAddKill(int32_t nKills, int64_t nExp);
// 1 when the chat text is the "loot" command (its result lines are in the system list), else 0.
int32_t OnLootCommand(KXFieldScene* pScene, const char* szText);
float DesignToRenderX(float v);
float DesignToRenderY(float v);
// Pixel width of the text in the render device's text surface's own font (0 without one). The one
// MeasureTextWidth (social/text_font.h) measures in a cached face with a margin and a floor.
int32_t MeasureLabelTextWidth(const char* szText);
