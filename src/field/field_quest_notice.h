// The quest notice (MSG_QuestNotice 839) and quest texts (MSG_QuestText 53040): the quest window's name,
// its list and the HUD tracker list, the two reward rows and the two amounts in the user's digit grouping.
#pragma once
#include <cstddef>
#include <cstdint>
#include <locale>
#include <string>

constexpr uint16_t kMsgQuestNotice = 839;
constexpr size_t kQuestNoticeSize = 352;
constexpr uint16_t kMsgQuestText = 53040;
constexpr size_t kQuestTextSize = 524;
constexpr size_t kQuestTextBytes = 256;

constexpr int32_t kQuestNameTextId = 177553;
constexpr int32_t kQuestWindowListId = 177564;
constexpr int32_t kQuestTrackerListId = 177565;
constexpr int32_t kQuestRewardGridIds[2] = {177558, 177559};

// The last notice's first 352 bytes (byte 12: accepted) and the two texts of the last MSG_QuestText.
extern uint8_t g_QuestNoticeCopy[kQuestNoticeSize];
extern char g_szQuestAcceptText[kQuestTextBytes];
extern char g_szQuestFinishText[kQuestTextBytes];

// The user's locale ("" names it); the classic locale when the environment names one that is not installed.
std::locale GetUserLocale();
// The locale the amounts are grouped with: the user's unless a test set another. Null goes back to the user's.
// test seam: lets tests fix the grouping locale
void SetQuestAmountLocale(const std::locale* pLocale);
// The value written by a stream imbued with the locale.
std::string FormatLocaleAmount(int64_t nValue, const std::locale& rLocale);
