// The Activity Center's request queue and pacing, countdowns, list downloads and titles retries.
#include "social/activity_center_state.h"

#include <algorithm>
#include <cstring>

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "rules/client_log.h"
#include "ui/s_control.h"

// Keeps one global record of what the server last sent and decides when the client asks for more.
// Outgoing operations wait in a short queue without duplicates, which the pump empties one at a
// time at a set pace. Arriving state and titles are copied into the record with their time, and
// countdowns are computed from the state's time. List downloads run as a loop: invalidating marks
// a list pending, the paging step queues one page request, and the matching page advances or
// finishes it. Pump and paging step only progress when called repeatedly with the game clock.
ActivityCenterState g_ActivityCenterState;

namespace {
constexpr uint32_t kListRetryMs = 2000;
constexpr int32_t kListTries = 3;
constexpr int32_t kListLastPage = 40;
// Must stay below kListFreshMs: the 10000 ms difference is how long a given-up list still counts
// as fresh before it may be downloaded again.
constexpr uint32_t kListGiveUpAge = 50000;
constexpr uint32_t kListFreshMs = 60000;
constexpr uint32_t kNextPageAfterMs = 1700; // the retry clock set back, so the next page goes 300 ms later

int32_t ReadInt(const uint8_t* p, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(p, uOffset));
}
bool IsQuickOp(int32_t nOp) {
    return nOp == 1 || nOp == 7 || nOp == 8;
}
} // namespace

void ResetActivityCenterState() {
    g_ActivityCenterState = ActivityCenterState{};
}

int32_t ActivityStateInt(size_t uOffset) {
    return ReadInt(g_ActivityCenterState.m_abState, uOffset);
}
uint32_t ActivityStateFlags() {
    return GetMsgU32(g_ActivityCenterState.m_abState, activity_state::kFlags);
}
int32_t ActivityTitlesInt(size_t uOffset) {
    return ReadInt(g_ActivityCenterState.m_abTitles, uOffset);
}

void ActivityFieldText(const uint8_t* pField, size_t uFieldBytes, char* szOut, size_t uOutBytes) {
    // Also keeps uOutBytes - 1 below from wrapping to a huge length.
    if (uOutBytes == 0) {
        return;
    }
    // Server texts may fill their field without a terminator.
    size_t u = 0;
    while (u < uFieldBytes && pField[u] != 0) {
        ++u;
    }
    u = std::min(u, uOutBytes - 1);
    std::memcpy(szOut, pField, u);
    szOut[u] = 0;
}

void SendActivityCenterRequest(const ActivityRequest& request) {
    ActivityCenterState& s = g_ActivityCenterState;
    uint8_t ab[kActivityRequestBytes] = {};
    SetMsgU16(ab, 0, kActivityRequestBytes);
    SetMsgU16(ab, 4, MSG_ActivityCenterRequest);
    SetMsgU16(ab, 6, g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(ab, 12, static_cast<uint32_t>(request.m_nOp));
    SetMsgU32(ab, 16, static_cast<uint32_t>(request.m_nArg));
    SetMsgU32(ab, 20, static_cast<uint32_t>(request.m_nArg2));
    // Stamped here rather than in the pump, so flushed requests also delay the next paced one.
    s.m_uLastSendTime = GetUIGameTime();
    s.m_bFastPacing = IsQuickOp(request.m_nOp) ? 1 : 0;
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(ab, kActivityRequestBytes);
    }
    WriteLogLine("ActivityCenter: sent op %d arg %d arg2 %d\n", request.m_nOp, request.m_nArg, request.m_nArg2);
}

void PumpActivityRequests(uint32_t uNow) {
    ActivityCenterState& s = g_ActivityCenterState;
    if (s.m_vQueue.empty()) {
        return;
    }
    // The short gap needs quick operations on both sides: op 8 after op 7 waits 120 ms, but op 7
    // after op 3 waits 350 ms.
    const uint32_t uInterval =
        s.m_bFastPacing != 0 && IsQuickOp(s.m_vQueue.front().m_nOp) ? kActivityFastPaceMs : kActivitySlowPaceMs;
    if (uNow - s.m_uLastSendTime < uInterval) {
        return;
    }
    // Copied before the erase, which would invalidate a reference to the front element.
    const ActivityRequest request = s.m_vQueue.front();
    s.m_vQueue.erase(s.m_vQueue.begin());
    SendActivityCenterRequest(request);
}

void QueueActivityRequest(int32_t nOp, int32_t nArg, int32_t nArg2) {
    ActivityCenterState& s = g_ActivityCenterState;
    const ActivityRequest request{nOp, nArg, nArg2};
    // A request equal in all three numbers is already waiting, so it is not added twice. When 8
    // are waiting, a new one is dropped without notice to the caller; list pages recover through
    // their retries.
    if (std::find(s.m_vQueue.begin(), s.m_vQueue.end(), request) != s.m_vQueue.end()) {
        return;
    }
    if (s.m_vQueue.size() < kActivityQueueCap) {
        s.m_vQueue.push_back(request);
    }
    PumpActivityRequests(GetUIGameTime());
}

void FlushActivityRequests() {
    ActivityCenterState& s = g_ActivityCenterState;
    std::vector<ActivityRequest> v;
    v.swap(s.m_vQueue);
    for (const ActivityRequest& r : v) {
        SendActivityCenterRequest(r);
    }
}

// Counts down from the value in the last state message: 90 received 30.5 s ago gives 60. A
// negative value means no countdown and returns -1. Reaching 0 from a positive start also raises
// m_bCountdownExpired, which stays set until the next state arrives; a countdown received as 0
// does not raise it.
int32_t GetActivityRemainingSeconds(int32_t nCountdown) {
    ActivityCenterState& s = g_ActivityCenterState;
    if (nCountdown < 0) {
        return -1;
    }
    const uint32_t uElapsed = (GetUIGameTime() - s.m_uStateTime) / 1000u;
    const int32_t nLeft =
        static_cast<uint32_t>(nCountdown) > uElapsed ? nCountdown - static_cast<int32_t>(uElapsed) : 0;
    if (nCountdown > 0 && nLeft == 0) {
        s.m_bCountdownExpired = 1;
    }
    return nLeft;
}

bool HasActivityRewardToCollect() {
    if (ActivityStateInt(activity_state::kMissionStatus) == 3) {
        return true;
    }
    // Bits 0 to 6 stand for the days, and bit 0x100 rules a reward out whatever the day. With
    // nToday 2, bits 0x03 give true and 0x07 give false.
    const uint32_t uBits = static_cast<uint32_t>(ActivityStateInt(activity_state::kSignInBits));
    const int32_t nToday = ActivityStateInt(activity_state::kToday);
    if ((uBits & 0x100u) != 0 || nToday < 0 || nToday > 6) {
        return false;
    }
    return (uBits & (1u << nToday)) == 0;
}

// Starts a new download unless one is running or the loaded list is under 60 s old. m_vComplete is
// left alone, so the old entries remain until the new list replaces them.
void InvalidateActivityList(int32_t nList) {
    if (nList < 1 || nList >= kActivityListCount) {
        return;
    }
    ActivityListState& l = g_ActivityCenterState.m_aLists[nList];
    if (l.m_bPending != 0) {
        return;
    }
    if (l.m_bLoaded != 0 && GetUIGameTime() - l.m_uLoadedTime < kListFreshMs) {
        return;
    }
    l.m_vCollecting.clear();
    l.m_nNextPage = 0;
    l.m_nPageTries = 0;
    // Zero means no wait, so the next paging step asks for page 0 at once.
    l.m_uLastPageRequest = 0;
    l.m_bPending = 1;
}

void ProcessActivityListPaging(uint32_t uNow) {
    for (int32_t n = 1; n < kActivityListCount; ++n) {
        ActivityListState& l = g_ActivityCenterState.m_aLists[n];
        if (l.m_bPending == 0) {
            continue;
        }
        if (l.m_uLastPageRequest != 0 && uNow - l.m_uLastPageRequest < kListRetryMs) {
            continue;
        }
        // After three unanswered tries the list is closed with whatever pages were collected, so
        // it does not stay pending forever.
        if (l.m_nPageTries >= kListTries || l.m_nNextPage > kListLastPage) {
            WriteLogLine("ActivityCenter: list %d not answered, page %d\n", n, l.m_nNextPage);
            l.m_vComplete = l.m_vCollecting;
            l.m_vCollecting.clear();
            l.m_bLoaded = 1;
            l.m_bPending = 0;
            // Backdated to allow an early new attempt: given up at 200000, it is stamped 150000
            // and stops being fresh at 210000.
            l.m_uLoadedTime = uNow > kListGiveUpAge ? uNow - kListGiveUpAge : 0;
            continue;
        }
        ++l.m_nPageTries;
        l.m_uLastPageRequest = uNow;
        QueueActivityRequest(7, n, l.m_nNextPage);
    }
}

void RequestActivityTitlesPage(int32_t nPage) {
    ActivityCenterState& s = g_ActivityCenterState;
    s.m_nTitlesPageAsked = nPage;
    // Zero marks that no titles answer is awaited, so a running retry clock must not hold it.
    s.m_uTitlesRetryTime = StampNotZero(GetUIGameTime());
    s.m_nTitlesTries = 1;
    QueueActivityRequest(8, 0, nPage);
}

void TakeActivityCenterState(const uint8_t* pMessage, uint32_t uNow) {
    ActivityCenterState& s = g_ActivityCenterState;
    std::memcpy(s.m_abState, pMessage, kActivityStateBytes);
    const uint32_t uReceived = GetMsgU32(pMessage, activity_state::kFlags);
    if (s.m_uFlagsOverrideUntil != 0 && uNow < s.m_uFlagsOverrideUntil) {
        // While the override lasts, the low 31 bits come from the local value and only the top bit
        // from the server: received 0x80000005 with override 3 gives 0x80000003.
        SetMsgU32(s.m_abState, activity_state::kFlags, (uReceived & 0x80000000u) | (s.m_uFlagsOverride & 0x7FFFFFFFu));
    }
    s.m_bStateReceived = 1;
    s.m_nAutomaticTries = 0;
    s.m_bAutomaticStopped = (uReceived & 0x80000000u) == 0 ? 1 : 0;
    s.m_uStateTime = uNow;
    s.m_uDelayedStateRequest = 0;
    s.m_bCountdownExpired = 0;
    s.m_bExpiryHandled = 0;
}

void TakeActivityCenterTitles(const uint8_t* pMessage, uint32_t uNow) {
    ActivityCenterState& s = g_ActivityCenterState;
    std::memcpy(s.m_abTitles, pMessage, kActivityTitlesBytes);
    const int32_t nCount = std::clamp(ReadInt(pMessage, activity_titles::kCount), 0, activity_titles::kPerPage);
    // The clamped count is written back, so code looping over the kept entries stays within the 16
    // that fit the record.
    SetMsgU32(s.m_abTitles, activity_titles::kCount, static_cast<uint32_t>(nCount));
    s.m_bTitlesReceived = 1;
    s.m_uTitlesTime = uNow;
    s.m_uTitlesRetryTime = 0;
    const int32_t nShown = ReadInt(pMessage, activity_titles::kShown);
    if (nShown > 0) {
        s.m_nLastTitleUsed = nShown;
    }
    // A title choice still waiting to be sent stays displayed, instead of jumping back to the
    // server's older one.
    if (s.m_bTitleChoiceDeferred != 0 && s.m_DeferredRequest.m_nArg >= 0) {
        SetMsgU32(s.m_abTitles, activity_titles::kShown, static_cast<uint32_t>(s.m_DeferredRequest.m_nArg));
    }
}

bool TakeActivityListPage(const uint8_t* pMessage, uint32_t uNow) {
    const int32_t nList = ReadInt(pMessage, 12);
    if (nList < 1 || nList >= kActivityListCount) {
        return false;
    }
    ActivityListState& l = g_ActivityCenterState.m_aLists[nList];
    // A page past the last one ever asked for is ignored too, so a server sending unasked pages in a run
    // cannot grow the list beyond 41 pages.
    if (l.m_bPending == 0 || ReadInt(pMessage, 16) != l.m_nNextPage || l.m_nNextPage > kListLastPage) {
        return false;
    }
    const int32_t nTotal = ReadInt(pMessage, 20);
    const int32_t nCount = std::clamp(ReadInt(pMessage, 24), 0, kActivityListEntriesPerPage);
    for (int32_t i = 0; i < nCount; ++i) {
        ActivityListEntry e{};
        std::memcpy(&e, pMessage + 28 + static_cast<size_t>(i) * sizeof(ActivityListEntry), sizeof(e));
        l.m_vCollecting.push_back(e);
    }
    ++l.m_nNextPage;
    l.m_nPageTries = 0;
    // With a total of 30, pages of 12, 12 and 6 finish the list. An empty page also ends it, so a
    // total that is never reached cannot keep the download going.
    if (nCount != 0 && static_cast<int64_t>(l.m_vCollecting.size()) < nTotal) {
        // At 10000 the stamp is 8300, so the 2000 ms wait ends at 10300. The fallback is 1 because
        // 0 would mean no wait.
        l.m_uLastPageRequest = uNow > kNextPageAfterMs ? uNow - kNextPageAfterMs : 1;
        return false;
    }
    l.m_vComplete.swap(l.m_vCollecting);
    l.m_vCollecting.clear();
    l.m_bLoaded = 1;
    l.m_bPending = 0;
    l.m_uLoadedTime = uNow;
    return true;
}
