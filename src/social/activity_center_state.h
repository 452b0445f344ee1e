// The Activity Center's state record, its four messages and the request queue, pacing, timed requests and
// paged list downloads that run on the game clock (milliseconds, unsigned differences).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint16_t MSG_ActivityCenterRequest = 3990;
constexpr uint16_t MSG_ActivityCenterState = 3991;
constexpr uint16_t MSG_ActivityCenterTitles = 3992;
constexpr uint16_t MSG_ActivityCenterListPage = 3993;
constexpr int kActivityRequestBytes = 24;
constexpr int kActivityStateBytes = 604;
constexpr int kActivityTitlesBytes = 1436;
constexpr int kActivityListPageBytes = 1516;

// Offsets in the kept state message.
namespace activity_state {
constexpr size_t kServerTime = 12, kChannel = 16, kFlags = 20, kMissionStatus = 24, kMissionCountdown = 28,
                 kMissionProgress = 32, kMissionGoal = 36, kMissionName = 40, kToday = 72, kWeekCountdown = 76,
                 kSignInBits = 80, kTaskPass = 84, kNewbieCountdown = 88, kNewbieHp = 92, kNewbieExp = 96,
                 kAbyssarState = 100, kAbyssarCountdown = 104, kOnline = 108, kGuildName = 120, kGuildLeader = 136,
                 kGuildOnline = 152, kGuildMembers = 156, kGuildNotice = 160, kMailItems = 256, kMailCash = 260,
                 kBids = 264, kOutbid = 268, kCasinoRounds = 272, kGambleRank = 304, kNetHigh = 308, kNetLow = 312,
                 kLevelRank = 316, kPowerRank = 320, kEvents = 324;
constexpr size_t kEventBytes = 28;
constexpr int kEventCount = 10;
} // namespace activity_state

// Offsets in the kept titles message.
namespace activity_titles {
constexpr size_t kShown = 12, kTotal = 16, kPage = 20, kCount = 24, kEntries = 28, kEntryBytes = 88;
constexpr size_t kEntryId = 0, kEntryOwned = 4, kEntryName = 8, kEntryHow = 40;
constexpr int kPerPage = 16;
} // namespace activity_titles

constexpr int kActivityListEntriesPerPage = 12;
constexpr int kActivityListCount = 4; // lists 1..3 used, 0 never

#pragma pack(push, 1)
struct ActivityListEntry {
    int32_t m_nCategory;
    char m_szHeading[24];
    char m_szText[96];
};
#pragma pack(pop)
static_assert(sizeof(ActivityListEntry) == 124);

struct ActivityRequest {
    int32_t m_nOp = 0;
    int32_t m_nArg = 0;
    int32_t m_nArg2 = 0;
    bool operator==(const ActivityRequest&) const = default;
};

struct ActivityListState {
    std::vector<ActivityListEntry> m_vComplete;
    std::vector<ActivityListEntry> m_vCollecting;
    int32_t m_nNextPage = 0;
    int32_t m_nPageTries = 0;
    uint8_t m_bLoaded = 0;
    uint8_t m_bPending = 0;
    uint32_t m_uLastPageRequest = 0;
    uint32_t m_uLoadedTime = 0;
};

struct ActivityCenterState {
    uint8_t m_bStateReceived = 0;
    uint8_t m_abState[kActivityStateBytes] = {};
    uint32_t m_uStateTime = 0;
    int32_t m_nCurrentTab = 1;
    uint32_t m_uLastSendTime = 0;
    uint32_t m_uLastPeriodicRequest = 0;
    uint32_t m_uLastDrawnSecond = 0;
    uint32_t m_uDelayedStateRequest = 0;
    uint32_t m_uDelayedTitlesRequest = 0;
    uint8_t m_bCountdownExpired = 0;
    uint8_t m_bExpiryHandled = 0;
    std::vector<ActivityRequest> m_vQueue;
    uint8_t m_bTitlesReceived = 0;
    uint8_t m_abTitles[kActivityTitlesBytes] = {};
    uint32_t m_uTitlesTime = 0;
    uint32_t m_uTitlesRetryTime = 0;
    int32_t m_nTitlesPageAsked = 0;
    int32_t m_nTitlesTries = 0;
    int32_t m_nLastTitleUsed = 0;
    uint32_t m_uLastTitleSend = 0;
    uint8_t m_bTitleChoiceDeferred = 0;
    ActivityRequest m_DeferredRequest;
    int32_t m_nHoverIndex = -1;
    uint32_t m_uFlagsOverrideUntil = 0;
    uint32_t m_uFlagsOverride = 0;
    uint8_t m_bFastPacing = 1;
    ActivityListState m_aLists[kActivityListCount];
    int32_t m_nNoticeSubTab = 0;
    int32_t m_nCommandCategory = -1;
    int32_t m_nCommandPage = 0;
    int32_t m_nCityTaxPage = 0;
    int32_t m_nVersionNotesPage = 0;
    uint32_t m_uNextAutomaticRequest = 0;
    int32_t m_nAutomaticTries = 0;
    uint8_t m_bAutomaticStopped = 0;
};
extern ActivityCenterState g_ActivityCenterState;

constexpr int kActivityQueueCap = 8;
constexpr uint32_t kActivityFastPaceMs = 120;
constexpr uint32_t kActivitySlowPaceMs = 350;

void ResetActivityCenterState();

// Kept state fields by offset (0 / empty before a state arrived: the record is zero).
int32_t ActivityStateInt(size_t uOffset);
uint32_t ActivityStateFlags();
// A text field of the kept state or titles, ended inside its field.
void ActivityFieldText(const uint8_t* pField, size_t uFieldBytes, char* szOut, size_t uOutBytes);
int32_t ActivityTitlesInt(size_t uOffset);

void QueueActivityRequest(int32_t nOp, int32_t nArg, int32_t nArg2);
void PumpActivityRequests(uint32_t uNow);
void SendActivityCenterRequest(const ActivityRequest& request);
// Operation 9's flush: every queued request at once, in order, without pacing.
void FlushActivityRequests();

int32_t GetActivityRemainingSeconds(int32_t nCountdown);
bool HasActivityRewardToCollect();

void InvalidateActivityList(int32_t nList);
void ProcessActivityListPaging(uint32_t uNow);
void RequestActivityTitlesPage(int32_t nPage);

// The receive work on the state; true when the window should be redrawn (the caller knows whether it is shown).
void TakeActivityCenterState(const uint8_t* pMessage, uint32_t uNow);
void TakeActivityCenterTitles(const uint8_t* pMessage, uint32_t uNow);
// True when the list became complete.
bool TakeActivityListPage(const uint8_t* pMessage, uint32_t uNow);
