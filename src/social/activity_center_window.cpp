// The Activity Center's hooks on the field scene: building, the per-frame timers, opening with F9 or a
// launcher, the tab choice, the clicks routed to operations and the three answers of the server.
#include <algorithm>

#include "casino/gamble_ranking.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldinput/field_close_top_window.h"
#include "fieldinput/field_hud_values.h"
#include "rules/client_log.h"
#include "social/activity_center_kit.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"

namespace {
constexpr int32_t kF9 = 120;
constexpr int32_t kGuildPanelRootId = 61300;
// These three pace the state request made while the window is closed: 1 s after the first update,
// then 60 s apart once a state has arrived, or 5 s apart while none has.
constexpr uint32_t kAutomaticFirstMs = 1000;
constexpr uint32_t kAutomaticOfferedMs = 60000;
constexpr uint32_t kAutomaticRetryMs = 5000;
constexpr uint32_t kPeriodicMs = 30000;
constexpr uint32_t kExpiryDelayMs = 1200;
constexpr uint32_t kAfterActionMs = 900;
constexpr uint32_t kTitleThrottleMs = 2100;
constexpr uint32_t kTitlesRetryMs = 2500;
constexpr uint32_t kTitlesStaleMs = 10000;
constexpr uint32_t kFlagsOverrideMs = 2500;

// The signed difference keeps the test right when the millisecond clock wraps: with uDue
// 0xFFFFFFF0 and uNow 5 the difference is 21, so the time counts as reached. Due times must lie
// less than 2^31 ms, about 24 days, away.
bool Reached(uint32_t uNow, uint32_t uDue) {
    return static_cast<int32_t>(uNow - uDue) >= 0;
}

// A null container, an unknown id and a hidden control all give null, so callers need a single
// test.
SControl* FindVisible(SControlContainer* pContainer, int32_t nId) {
    SControl* p = pContainer != nullptr ? pContainer->FindControl(nId) : nullptr;
    return p != nullptr && p->IsVisible() != 0 ? p : nullptr;
}

// Numbers the hovered control so that the update can notice a change: the button's index, 48 plus
// the tab's index, 55 for the close button, -1 for none.
int32_t HoverNow() {
    const ActivityPools& p = g_ActivityPools;
    for (int i = 0; i < p.nButtonsUsed; ++i) {
        if (p.apButtons[i] != nullptr && p.apButtons[i]->IsVisible() != 0 && p.apButtons[i]->IsHovered() != 0) {
            return i;
        }
    }
    for (int i = 0; i < kActivityTabCount; ++i) {
        if (p.apTabs[i] != nullptr && p.apTabs[i]->IsHovered() != 0) {
            return 48 + i;
        }
    }
    return p.pClose != nullptr && p.pClose->IsHovered() != 0 ? 55 : -1;
}

void RedrawWhenShown() {
    if (IsActivityWindowShown()) {
        RefreshActivityCenterWindow();
    }
}
} // namespace

// Runs for a tab click and for each opening, so stale data is asked for again in both cases before
// the page is redrawn.
void SelectActivityCenterTab(int32_t nTab) {
    ActivityCenterState& s = g_ActivityCenterState;
    const uint32_t uNow = GetUIGameTime();
    s.m_nCurrentTab = nTab;
    // Titles are asked for again when none came yet or the last answer is over 10 s old, and on
    // the page last received so that the player stays on it.
    if (nTab == 3 && (s.m_bTitlesReceived == 0 || uNow - s.m_uTitlesTime > kTitlesStaleMs)) {
        RequestActivityTitlesPage(s.m_bTitlesReceived != 0 ? ActivityTitlesInt(activity_titles::kPage) : 0);
    } else if (nTab == 5) {
        // Lists 3 and 2 feed the two halves of the Notices page; list 1 feeds the Commands page.
        InvalidateActivityList(3);
        InvalidateActivityList(2);
    } else if (nTab == 7) {
        InvalidateActivityList(1);
    }
    ProcessActivityListPaging(uNow);
    RefreshActivityCenterWindow();
}

void KXFieldScene::BuildActivityCenterWindow() {
    // The state is global and outlives a scene, so it is reset before this scene's controls are
    // built.
    ResetActivityCenterState();
    BuildActivityCenterControls(m_pControlContainer.get());
}

bool KXFieldScene::IsActivityCenterWindowOpen() {
    return IsActivityWindowShown();
}

// Hides the panel and leaves the state alone, so the next opening returns to the same tab.
void KXFieldScene::CloseActivityCenterWindow() {
    if (g_ActivityPools.panel) {
        g_ActivityPools.panel->SetVisible(0);
    }
}

// Everything up to the visibility test also runs while the window is closed; the timers after it
// need an open window. uNow must come from the clock of GetUIGameTime, because the click handlers
// stamp their times with that.
void KXFieldScene::UpdateActivityCenterWindow(uint32_t uNow) {
    ActivityCenterState& s = g_ActivityCenterState;
    ActivityPools& p = g_ActivityPools;
    PumpActivityRequests(uNow);
    SControl* pRanking = nullptr;
    // The ranking button counts only while its menu panel is visible too.
    if (FindVisible(m_pControlContainer.get(), kActivityHudMenuPanelId) != nullptr) {
        pRanking = FindVisible(m_pControlContainer.get(), kActivityHudRankingButtonId);
    }
    if ((s.m_bAutomaticStopped == 0 || (pRanking != nullptr && s.m_bStateReceived != 0)) && p.launcher) {
        // Zero means not scheduled yet, so the first pass just arms the timer.
        if (s.m_uNextAutomaticRequest == 0) {
            s.m_uNextAutomaticRequest = uNow + kAutomaticFirstMs;
        } else if (Reached(uNow, s.m_uNextAutomaticRequest) && !IsActivityWindowShown()) {
            s.m_uNextAutomaticRequest = uNow + (s.m_bStateReceived != 0 ? kAutomaticOfferedMs : kAutomaticRetryMs);
            ++s.m_nAutomaticTries;
            // Without any state the third try stops the timer: requests go out about 1 s and 6 s
            // after the first update, and at 11 s it gives up. Once a state has arrived the count
            // no longer matters.
            if (s.m_nAutomaticTries <= 2 || s.m_bStateReceived != 0) {
                QueueActivityRequest(1, 0, 0);
            } else {
                s.m_bAutomaticStopped = 1;
            }
        }
    }
    PlaceActivityCenterLauncher(pRanking);
    if (!IsActivityWindowShown()) {
        return;
    }
    if (uNow - s.m_uLastPeriodicRequest > kPeriodicMs) {
        s.m_uLastPeriodicRequest = uNow;
        QueueActivityRequest(1, 0, 0);
    }
    // m_bExpiryHandled lets one expired countdown arm one request; without it the due time would
    // move forward every frame and not be reached.
    if (s.m_bCountdownExpired != 0 && s.m_bExpiryHandled == 0) {
        s.m_bExpiryHandled = 1;
        s.m_uDelayedStateRequest = uNow + kExpiryDelayMs;
    }
    if (s.m_uDelayedStateRequest != 0 && Reached(uNow, s.m_uDelayedStateRequest)) {
        s.m_uDelayedStateRequest = 0;
        QueueActivityRequest(1, 0, 0);
    }
    // Sends the title choice held back by the click handler once 2100 ms have passed since the
    // last send, then asks for the titles 900 ms later to show what the server accepted.
    if (s.m_bTitleChoiceDeferred != 0 && uNow - s.m_uLastTitleSend >= kTitleThrottleMs) {
        s.m_bTitleChoiceDeferred = 0;
        s.m_uLastTitleSend = uNow;
        QueueActivityRequest(s.m_DeferredRequest.m_nOp, s.m_DeferredRequest.m_nArg, s.m_DeferredRequest.m_nArg2);
        s.m_uDelayedTitlesRequest = uNow + kAfterActionMs;
    }
    if (s.m_uDelayedTitlesRequest != 0 && Reached(uNow, s.m_uDelayedTitlesRequest)) {
        s.m_uDelayedTitlesRequest = 0;
        RequestActivityTitlesPage(s.m_bTitlesReceived != 0 ? ActivityTitlesInt(activity_titles::kPage) : 0);
    }
    // Repeats an unanswered titles request for the page that was asked, at most until the try
    // count reaches 3. The second time test covers a clock that has wrapped below the stamp; a
    // zero stamp means nothing is pending, hence StampNotZero.
    if (s.m_uTitlesRetryTime != 0 && s.m_nCurrentTab == 3 &&
        (uNow > s.m_uTitlesRetryTime + kTitlesRetryMs || uNow < s.m_uTitlesRetryTime)) {
        if (s.m_nTitlesTries >= 3) {
            s.m_uTitlesRetryTime = 0;
        } else {
            ++s.m_nTitlesTries;
            s.m_uTitlesRetryTime = StampNotZero(uNow);
            QueueActivityRequest(8, 0, s.m_nTitlesPageAsked);
        }
    }
    ProcessActivityListPaging(uNow);
    const int32_t nHover = HoverNow();
    // A redraw lays out the whole page, so it happens on a hover change or once a second for the
    // countdowns, not every frame.
    if (nHover != s.m_nHoverIndex || uNow / 1000 != s.m_uLastDrawnSecond) {
        s.m_nHoverIndex = nHover;
        s.m_uLastDrawnSecond = uNow / 1000;
        RefreshActivityCenterWindow();
    }
}

// Returns true when the key was used. F9 is left to a focused text field, and does nothing before
// the panel is built.
bool KXFieldScene::OnActivityCenterKey(int32_t nKey) {
    ActivityCenterState& s = g_ActivityCenterState;
    SPanel* pPanel = g_ActivityPools.panel.Get();
    if (nKey != kF9 || pPanel == nullptr) {
        return false;
    }
    if (m_pControlContainer != nullptr) {
        auto* pEdit = dynamic_cast<SEditableText*>(m_pControlContainer->m_pFocus);
        if (pEdit != nullptr && pEdit->IsFocused() != 0) {
            return false;
        }
    }
    if (pPanel->IsVisible() != 0) {
        CloseActivityCenterWindow();
        return true;
    }
    // Centres the panel but keeps its top left corner on the screen: if it is 60 wider than the
    // view, -30 becomes 0.
    pPanel->SetPosition(std::max((GetRenderWidth() - pPanel->m_fWidth) / 2.0f, 0.0f),
                        std::max((GetRenderHeight() - pPanel->m_fHeight) / 2.0f, 0.0f));
    pPanel->SetVisible(1);
    const uint32_t uNow = GetUIGameTime();
    s.m_uLastPeriodicRequest = uNow;
    // A delayed request left from before the window closed is dropped, as a fresh one is queued
    // below.
    s.m_uDelayedStateRequest = 0;
    s.m_nHoverIndex = -1;
    QueueActivityRequest(1, 0, 0);
    InvalidateActivityList(1);
    InvalidateActivityList(3);
    InvalidateActivityList(2);
    // Comes after the lists are invalidated and the panel is visible, so paging sees the stale
    // lists and the redraw has a shown window.
    SelectActivityCenterTab(s.m_nCurrentTab);
    return true;
}

int32_t KXFieldScene::OnActivityCenterControl(int32_t nId) {
    ActivityCenterState& s = g_ActivityCenterState;
    ActivityPools& p = g_ActivityPools;
    if (!p.panel) {
        return 1;
    }
    if (nId == kActivityCloseId) {
        CloseActivityCenterWindow();
        return 1;
    }
    if (nId >= kActivityFirstTabId && nId < kActivityFirstTabId + kActivityTabCount) {
        // The tab number is the distance from the close button's id, so the spacing of these ids
        // must be kept.
        SelectActivityCenterTab(nId - kActivityCloseId);
        return 1;
    }
    if (nId == kActivityLauncherId || nId == kActivityPictureLauncherId) {
        OnActivityCenterKey(kF9);
        return 1;
    }
    const int32_t nIndex = nId - kActivityFirstButtonId;
    // A click on a pool button that is hidden by now is ignored, as its request may belong to an
    // earlier page.
    if (nIndex < 0 || nIndex >= kActivityButtonPool || p.apButtons[nIndex] == nullptr ||
        p.apButtons[nIndex]->IsVisible() == 0) {
        return 1;
    }
    // Copied, because a redraw further down can assign new requests to the pool.
    const ActivityRequest r = p.aButtonRequests[nIndex];
    WriteLogLine("ActivityCenter: click button %d op %d arg %d arg2 %d\n", nIndex, r.m_nOp, r.m_nArg, r.m_nArg2);
    const uint32_t uNow = GetUIGameTime();
    switch (r.m_nOp) {
    case 6:
        // A positive argument is a title id, 0 shows no title, and -1 names none, so the shown id
        // stays as it is until the server answers.
        if (r.m_nArg > 0) {
            s.m_nLastTitleUsed = r.m_nArg;
        }
        if (r.m_nArg >= 0) {
            // Written into the received message at once, so the redraw shows the choice without
            // waiting.
            SetMsgU32(s.m_abTitles, activity_titles::kShown, static_cast<uint32_t>(r.m_nArg));
        }
        // Only the newest choice is kept. Clicks at 0, 500 and 1000 ms after a pause send the
        // first at once and the third at about 2100 ms; the second is overwritten.
        if (s.m_uLastTitleSend != 0 && uNow - s.m_uLastTitleSend < kTitleThrottleMs) {
            s.m_bTitleChoiceDeferred = 1;
            s.m_DeferredRequest = r;
        } else {
            s.m_bTitleChoiceDeferred = 0;
            s.m_uLastTitleSend = uNow;
            QueueActivityRequest(r.m_nOp, r.m_nArg, r.m_nArg2);
            s.m_uDelayedTitlesRequest = uNow + kAfterActionMs;
        }
        RefreshActivityCenterWindow();
        break;
    case 8:
        RequestActivityTitlesPage(r.m_nArg2);
        break;
    case 100:
        CloseActivityCenterWindow();
        OpenAuctionWindowNormal();
        break;
    case 101:
        CloseActivityCenterWindow();
        if (FindVisible(m_pControlContainer.get(), kGuildPanelRootId) == nullptr) {
            SendGuildPanelRequest(0, nullptr, nullptr);
        }
        break;
    case 102:
        CloseActivityCenterWindow();
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
        break;
    case 103:
        CloseActivityCenterWindow();
        if (m_pRankingPanel == nullptr || m_pRankingPanel->IsVisible() == 0) {
            OnControlEvent(kActivityHudRankingButtonId, 0);
        }
        break;
    case 104:
        CloseActivityCenterWindow();
        // The daily key toggles: an open daily window stays open.
        if (FindVisible(m_pControlContainer.get(), closetop::kDailyWindowId) == nullptr) {
            OnDailyKey('d', 0);
        }
        break;
    case 105:
    case 106: {
        const int32_t nStep = r.m_nOp == 105 ? -1 : 1;
        // Ops 105 and 106 step whichever page number the current tab shows; the page drawing gets
        // a pointer to the same field.
        int32_t& nPage = s.m_nCurrentTab == 7     ? s.m_nCommandPage
                         : s.m_nNoticeSubTab == 0 ? s.m_nCityTaxPage
                                                  : s.m_nVersionNotesPage;
        nPage += nStep;
        RefreshActivityCenterWindow();
        break;
    }
    case 107:
        s.m_nCommandCategory = r.m_nArg;
        // Another category has its own number of entries, so the list starts at its first page.
        s.m_nCommandPage = 0;
        RefreshActivityCenterWindow();
        break;
    case 108:
        s.m_nNoticeSubTab = r.m_nArg;
        RefreshActivityCenterWindow();
        break;
    case 109:
        CloseActivityCenterWindow();
        OpenFriendsWindow();
        break;
    case 110:
        CloseActivityCenterWindow();
        OpenAuctionWindow();
        break;
    case 111:
        CloseActivityCenterWindow();
        OpenPartyBoardWindow();
        break;
    default:
        QueueActivityRequest(r.m_nOp, r.m_nArg, r.m_nArg2);
        // The range test keeps the shift defined. A nonzero second argument sets the bit, zero
        // clears it: flags 5 with argument 1 set become 7.
        if (r.m_nOp == 5 && r.m_nArg >= 0 && r.m_nArg <= 31) {
            uint32_t uFlags = ActivityStateFlags();
            const uint32_t uBit = 1u << r.m_nArg;
            uFlags = r.m_nArg2 != 0 ? (uFlags | uBit) : (uFlags & ~uBit);
            SetMsgU32(s.m_abState, activity_state::kFlags, uFlags);
            // The override lasts 2500 ms, longer than the 900 ms until the follow-up state request
            // below.
            s.m_uFlagsOverrideUntil = uNow + kFlagsOverrideMs;
            s.m_uFlagsOverride = uFlags;
            RefreshActivityCenterWindow();
        }
        if (r.m_nOp == 9) {
            // Flushed here instead of waiting for the next frame's pump, before the window closes.
            FlushActivityRequests();
            CloseActivityCenterWindow();
        } else if (r.m_nOp != 7) {
            s.m_uDelayedStateRequest = uNow + kAfterActionMs;
        }
        break;
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveActivityCenterState(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    TakeActivityCenterState(pMessage, GetUIGameTime());
    // The ranking button is not looked up here; the next update places the launcher again with it.
    PlaceActivityCenterLauncher(nullptr);
    RedrawWhenShown();
    return 1;
}

int32_t KXFieldScene::OnReceiveActivityCenterTitles(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    TakeActivityCenterTitles(pMessage, GetUIGameTime());
    RedrawWhenShown();
    return 1;
}

int32_t KXFieldScene::OnReceiveActivityCenterListPage(const uint8_t* pMessage) {
    // A redraw follows only when the list code reports that the page was taken.
    if (pMessage != nullptr && TakeActivityListPage(pMessage, GetUIGameTime())) {
        RedrawWhenShown();
    }
    return 1;
}
