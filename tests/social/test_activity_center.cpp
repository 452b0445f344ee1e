// The Activity Center's spine: the request queue (merge, cap, pacing, teleport flush), the automatic and
// timed requests, the paged list downloads with their retries, the titles retries and the title throttle,
// the local alert override, F9 and the launchers, and the formatters.
#include "social/activity_fixture.h"

#include "rules/client_log.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

namespace activitytest {
namespace {

// The op 1 request leaves at once and starts the pause. The two equal op 2 requests become one
// entry, which leaves room for seven of the ten op 5 requests in a queue of eight.
TEST_F(ActivityTest, QueueMergesEqualRequestsCapsAtEightAndPaces) {
    const uint32_t t = 100000;
    QueueActivityRequest(1, 0, 0);
    EXPECT_EQ(Ops(), (std::vector<Op>{{1, 0, 0}})) << "the first request leaves at once";
    QueueActivityRequest(2, 3, 0);
    QueueActivityRequest(2, 3, 0);
    for (int i = 0; i < 10; ++i) {
        QueueActivityRequest(5, i, 1);
    }
    EXPECT_EQ(g_ActivityCenterState.m_vQueue.size(), 8u) << "merged, then capped";
    EXPECT_TRUE(Ops().empty());
    // After a quick request a slow one waits 350 ms.
    Update(t + 349);
    EXPECT_TRUE(Ops().empty());
    Update(t + 350);
    EXPECT_EQ(Ops(), (std::vector<Op>{{2, 3, 0}}));
    Update(t + 360);
    EXPECT_TRUE(Ops().empty()) << "one request per pump";
    // The pause counts from the last send at t + 350, so the next slow request is due at t + 700.
    // It is the first op 5 request, which shows that the cap kept the oldest ones.
    Update(t + 700);
    EXPECT_EQ(Ops(), (std::vector<Op>{{5, 0, 1}}));
}

// Ops 1 and 7 are both quick: the second may leave 120 ms after the first, so it is held at 100119
// and sent at 100120. A slow op such as 2 would wait 350 ms.
TEST_F(ActivityTest, QuickRequestsFollowQuickOnesAfter120Ms) {
    QueueActivityRequest(1, 0, 0);
    QueueActivityRequest(7, 1, 0);
    // Takes the op 1 request out of the record, so that the checks below see only op 7.
    Ops();
    Update(100119);
    EXPECT_TRUE(Ops().empty());
    Update(100120);
    EXPECT_EQ(Ops(), (std::vector<Op>{{7, 1, 0}}));
    EXPECT_NE(Log().find("ActivityCenter: sent op 7 arg 1 arg2 0\n"), std::string::npos);
}

TEST_F(ActivityTest, TeleportSendsTheWholeQueueInOrderAndCloses) {
    Open();
    Receive(StateMessage());
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 3); // Shortcuts
    Ops();
    QueueActivityRequest(2, 4, 0);
    ASSERT_TRUE(m_pScene->IsActivityCenterWindowOpen());
    // Presses the button that carries op 9. The clock has not moved since the window opened, so
    // the waiting op 2 request can leave only because the teleport ignores the pacing.
    Click({9, 3, 0});
    const std::vector<Op> v = Ops();
    // Opening the window may have queued other requests that go out in the same flush, so only the
    // last two are compared: the op 2 request first, the teleport after it.
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[v.size() - 2], (Op{2, 4, 0}));
    EXPECT_EQ(v.back(), (Op{9, 3, 0}));
    EXPECT_TRUE(g_ActivityCenterState.m_vQueue.empty());
    EXPECT_FALSE(m_pScene->IsActivityCenterWindowOpen());
}

// No state message arrives in this test, so both automatic requests go out: one second and six
// seconds after the first update. The run to 30 s shows that no third follows.
TEST_F(ActivityTest, AutomaticRequestsAtOneAndSixSecondsThenStop) {
    const uint32_t t = 100000;
    Update(t); // arms the first request a second later
    EXPECT_EQ(RunTo(t + 10, t + 990), std::vector<Op>{});
    EXPECT_EQ(RunTo(t + 1000, t + 1000), (std::vector<Op>{{1, 0, 0}}));
    EXPECT_EQ(RunTo(t + 1010, t + 5990), std::vector<Op>{});
    EXPECT_EQ(RunTo(t + 6000, t + 6000), (std::vector<Op>{{1, 0, 0}}));
    EXPECT_EQ(RunTo(t + 6010, t + 30000), std::vector<Op>{});
    EXPECT_EQ(g_ActivityCenterState.m_bAutomaticStopped, 1);
    // Opening still asks.
    Open();
    // Only the first request is compared, because opening also asks for the lists that are not
    // loaded.
    EXPECT_EQ(Ops().front(), (Op{1, 0, 0}));
}

// Only list 1's page requests.
std::vector<Op> ListOneOps(const std::vector<Op>& v) {
    // Lists 2 and 3 are downloaded with op 7 too, so without this filter their requests would mix
    // with those of list 1.
    std::vector<Op> vOut;
    for (const Op& o : v) {
        if (o.nOp == 7 && o.nArg == 1) {
            vOut.push_back(o);
        }
    }
    return vOut;
}

// The pages bring 12, 12 and 6 entries starting at 0, 12 and 24, which makes 30. They collect
// apart from m_vComplete, which is replaced only when the last page is in.
TEST_F(ActivityTest, ThirtyEntriesArriveInThreePagesAndReplaceTheListAtTheEnd) {
    ActivityListState& l = g_ActivityCenterState.m_aLists[1];
    l.m_vComplete.resize(2);
    l.m_bLoaded = 1;
    // At 100000 the list is 99999 ms old, past the 60000 ms after which a list is asked for again,
    // so opening the window starts the download.
    l.m_uLoadedTime = 1; // stale
    Open();
    EXPECT_EQ(ListOneOps(RunTo(100000, 100500)), (std::vector<Op>{{7, 1, 0}}));
    Receive(ListPage(1, 0, 30, 12, 0));
    EXPECT_EQ(l.m_vComplete.size(), 2u) << "the old list stays until the last page";
    EXPECT_EQ(ListOneOps(RunTo(100510, 100790)), std::vector<Op>{});
    EXPECT_EQ(ListOneOps(RunTo(100800, 100800)), (std::vector<Op>{{7, 1, 1}})) << "300 ms after page 0";
    Receive(ListPage(1, 1, 30, 12, 12));
    // Page 1 arrived at 100800, so page 2 is asked for about 300 ms later, within this run; its
    // request is not checked here.
    RunTo(100810, 101200);
    Receive(ListPage(1, 2, 30, 6, 24));
    ASSERT_EQ(l.m_vComplete.size(), 30u);
    // Entry 29 is the sixth of the last page: 24 + 5.
    EXPECT_STREQ(l.m_vComplete[29].m_szHeading, "/cmd29");
    EXPECT_EQ(l.m_bPending, 0);
    EXPECT_EQ(l.m_bLoaded, 1);
    // Shown at once on the Commands tab.
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 6);
    EXPECT_TRUE(HasText("/cmd0"));
    EXPECT_TRUE(HasText("Page 1 / 2"));
}

// Neither page 1 while page 0 is awaited nor a page for list 5 adds an entry. A page with no
// entries then ends the download even though it announces a total of 30, and the list counts as
// loaded and empty.
TEST_F(ActivityTest, AnEmptyPageEndsTheListAndAWrongPageIsIgnored) {
    ActivityListState& l = g_ActivityCenterState.m_aLists[2];
    InvalidateActivityList(2);
    ProcessActivityListPaging(100000);
    Receive(ListPage(2, 1, 30, 12, 0)); // not asked
    Receive(ListPage(5, 0, 30, 12, 0)); // no such list
    EXPECT_TRUE(l.m_vCollecting.empty());
    Receive(ListPage(2, 0, 30, 0, 0));
    EXPECT_EQ(l.m_bLoaded, 1);
    EXPECT_TRUE(l.m_vComplete.empty());
}

// Each page is the next one expected, so it is taken without having been asked for, and a total of
// 100000 never lets the list end by itself. Pages 0 to 40 give 41 * 12 = 492 entries; pages 41 to
// 45 add nothing.
TEST_F(ActivityTest, UnaskedPagesInARunStopAfterPage40AndTheListIsCutThere) {
    ActivityListState& l = g_ActivityCenterState.m_aLists[1];
    InvalidateActivityList(1);
    for (int32_t nPage = 0; nPage <= 45; ++nPage) {
        Receive(ListPage(1, nPage, 100000, 12, nPage * 12));
    }
    EXPECT_EQ(l.m_vCollecting.size(), 41u * 12u);
    // The retry clock stands 300 ms before the next ask; then the cut.
    ProcessActivityListPaging(100300);
    // The cut keeps what was collected and marks the list loaded, so a server that never finishes
    // a list still leaves one to show.
    EXPECT_EQ(l.m_bLoaded, 1);
    EXPECT_EQ(l.m_vComplete.size(), 41u * 12u);
    EXPECT_NE(Log().find("ActivityCenter: list 1 not answered, page 41\n"), std::string::npos);
}

TEST_F(ActivityTest, UnansweredPagesAreAskedThreeTimesThenGivenUpAndLatePagesIgnored) {
    ActivityListState& l = g_ActivityCenterState.m_aLists[3];
    InvalidateActivityList(3);
    std::vector<Op> v;
    for (uint32_t u = 100000; u <= 108000; u += 10) {
        // Paging only queues the request and the pump sends it, so both must run in each step for
        // a retry to be seen.
        ProcessActivityListPaging(u);
        PumpActivityRequests(u);
    }
    v = Ops();
    EXPECT_EQ(v, (std::vector<Op>{{7, 3, 0}, {7, 3, 0}, {7, 3, 0}}));
    // Giving up ends the download yet marks the list as loaded, which holds back further requests
    // until the list is stale.
    EXPECT_EQ(l.m_bPending, 0);
    EXPECT_EQ(l.m_bLoaded, 1);
    EXPECT_NE(Log().find("ActivityCenter: list 3 not answered, page 0\n"), std::string::npos);
    Receive(ListPage(3, 0, 5, 5, 0));
    EXPECT_TRUE(l.m_vComplete.empty()) << "a late page is ignored";
    // Given up 50 s in the past: stale 10 s later.
    SetNow(l.m_uLoadedTime + 59999);
    // Invalidating starts a download only for a stale list: at an age of 59999 ms nothing happens,
    // at 60000 ms the list is pending again.
    InvalidateActivityList(3);
    EXPECT_EQ(l.m_bPending, 0);
    SetNow(l.m_uLoadedTime + 60000);
    InvalidateActivityList(3);
    EXPECT_EQ(l.m_bPending, 1);
}

// No titles message is received here, so the request is repeated until three have gone out. The
// run lasts 12 s, long enough for a fourth and fifth at 2500 ms apart.
TEST_F(ActivityTest, TitlesAreAskedAgainEvery2500MsOnTheTitlesTabThreeSendsInAll) {
    Open();
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 2);
    uint32_t uSends = 0;
    for (uint32_t u = 100000; u <= 112000; u += 10) {
        Update(u);
        for (const Op& o : Ops()) {
            // State and list requests leave in the same run, so only op 8 is counted.
            uSends += o.nOp == 8 ? 1 : 0;
        }
    }
    EXPECT_EQ(uSends, 3u);
    // A retry time of 0 means that no further retry is planned.
    EXPECT_EQ(g_ActivityCenterState.m_uTitlesRetryTime, 0u);
}

// Entries take 88 bytes each from offset 28: entry 1 starts at 116 with its id, has its second
// number at 120 and its name at 124, so id 12 is named "T12". An nTotal of 0 means the number of
// entries.
std::vector<uint8_t> Titles(int32_t nShown, std::vector<std::pair<int32_t, int32_t>> vEntries, int32_t nTotal = 0) {
    std::vector<uint8_t> v = Message(MSG_ActivityCenterTitles, kActivityTitlesBytes);
    Put(v, 12, nShown);
    Put(v, 16, nTotal != 0 ? nTotal : int32_t(vEntries.size()));
    Put(v, 24, int32_t(vEntries.size()));
    for (size_t i = 0; i < vEntries.size(); ++i) {
        Put(v, 28 + i * 88, vEntries[i].first);
        Put(v, 28 + i * 88 + 4, vEntries[i].second);
        PutText(v, 28 + i * 88 + 8, ("T" + std::to_string(vEntries[i].first)).c_str());
    }
    return v;
}

// The first choice is made at 100500 and the second at 100520, so the second has to wait until
// 100500 + 2100 = 102600.
TEST_F(ActivityTest, TwoTitleChoicesWithin2100MsSendTheSecondLaterAndShowItMeanwhile) {
    Open();
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 2);
    Receive(Titles(0, {{11, 1}, {12, 1}}));
    RunTo(100000, 100500);
    Click({6, 11, 0});
    Update(100510);
    Update(100520);
    Click({6, 12, 0});
    EXPECT_EQ(g_ActivityCenterState.m_bTitleChoiceDeferred, 1);
    // The server names 11, its answer to the first choice. Without the deferred choice taking
    // precedence the window would jump back to 11 until the second request is answered.
    Receive(Titles(11, {{11, 1}, {12, 1}}));
    EXPECT_EQ(ActivityTitlesInt(activity_titles::kShown), 12) << "the deferred choice stays shown";
    EXPECT_TRUE(HasText("Current: T12"));
    // Ends one step before the wait is over, so only the first choice may have been sent.
    std::vector<Op> v = RunTo(100530, 102590);
    std::vector<Op> vTitles;
    for (const Op& o : v) {
        if (o.nOp == 6) {
            vTitles.push_back(o);
        }
    }
    EXPECT_EQ(vTitles, (std::vector<Op>{{6, 11, 0}}));
    v = RunTo(102600, 103200);
    EXPECT_EQ(v.front(), (Op{6, 12, 0})) << "2100 ms after the first";
}

// The click sets bit 3 locally before any answer. StateMessage() carries that bit clear: at 2499
// ms the local choice still wins over it, at 2500 ms the received state does.
TEST_F(ActivityTest, MutingShowsAtOnceAndSurvivesAStateWithin2500Ms) {
    Open();
    Receive(StateMessage());
    m_pScene->OnActivityCenterControl(kActivityFirstTabId + 5); // Alerts
    Click({5, 3, 1});
    EXPECT_NE(ActivityStateFlags() & (1u << 3), 0u);
    // Any index from 0 up means a button with these three values is present.
    EXPECT_GE(ButtonIndexOf({5, 3, 0}), 0) << "the switch now unmutes";
    SetNow(100000 + 2499);
    Receive(StateMessage());
    EXPECT_NE(ActivityStateFlags() & (1u << 3), 0u);
    SetNow(100000 + 2500);
    Receive(StateMessage());
    EXPECT_EQ(ActivityStateFlags() & (1u << 3), 0u);
}

// The countdown of 2 s runs out at 102000. The frame at 102010 plans the request for 102010 + 1200
// = 103210, and no second one follows until another state arrives.
TEST_F(ActivityTest, AnExpiredCountdownBringsAStateRequest1200MsLaterOncePerState) {
    // Lists loaded at 90000 are at most 18 s old in this test, well under the 60 s limit, so no
    // list requests mix with the state request that is compared.
    for (int n = 1; n <= 3; ++n) {
        g_ActivityCenterState.m_aLists[n].m_bLoaded = 1;
        g_ActivityCenterState.m_aLists[n].m_uLoadedTime = 90000;
    }
    Open();
    std::vector<uint8_t> v = StateMessage();
    Put(v, activity_state::kMissionCountdown, 2);
    Put(v, activity_state::kMissionStatus, 2);
    Receive(v);
    // Also takes away the requests made by opening the window; the result is dropped on purpose.
    RunTo(100000, 101990);
    // The redraw at 2 s finds the countdown run out; the next frame schedules the request 1200 ms on.
    EXPECT_EQ(RunTo(102000, 103200), std::vector<Op>{});
    EXPECT_EQ(RunTo(103210, 103210), (std::vector<Op>{{1, 0, 0}}));
    EXPECT_EQ(RunTo(103220, 108000), std::vector<Op>{}) << "once per received state";
}

// A false return means the key was not taken. While the edit box has the focus, neither the key
// nor the launcher opens the window.
TEST_F(ActivityTest, F9AndTheLaunchersOpenAndCloseButNotWhileAnEditBoxHasTheFocus) {
    auto* pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 1, 0);
    m_pScene->m_pControlContainer->AddControl(pEdit);
    m_pScene->m_pControlContainer->SetFocus(pEdit);
    pEdit->SetFocused(1);
    EXPECT_FALSE(m_pScene->OnActivityCenterKey(120));
    m_pScene->OnActivityCenterControl(kActivityLauncherId);
    EXPECT_FALSE(m_pScene->IsActivityCenterWindowOpen());
    // Only the box's own focus flag is cleared, and that is enough for the launcher to work again.
    pEdit->SetFocused(0);
    // With nothing blocking, the neighbouring key 121 is still refused, so 120 alone is the
    // window's key.
    EXPECT_FALSE(m_pScene->OnActivityCenterKey(121));
    m_pScene->OnActivityCenterControl(kActivityPictureLauncherId);
    EXPECT_TRUE(m_pScene->IsActivityCenterWindowOpen());
    const SPanel* pPanel = g_ActivityPools.panel.Get();
    EXPECT_FLOAT_EQ(pPanel->m_fX, (GetRenderWidth() - pPanel->m_fWidth) / 2);
    EXPECT_TRUE(m_pScene->OnActivityCenterKey(120));
    EXPECT_FALSE(m_pScene->IsActivityCenterWindowOpen());
}

// All three lists are 13 s old at the end of the run, below the 60 s limit, so only op 1 remains.
TEST_F(ActivityTest, OpeningWithFreshListsSendsOnlyTheStateRequest) {
    for (int n = 1; n <= 3; ++n) {
        g_ActivityCenterState.m_aLists[n].m_bLoaded = 1;
        g_ActivityCenterState.m_aLists[n].m_uLoadedTime = 90000;
    }
    Open();
    EXPECT_EQ(RunTo(100000, 103000), (std::vector<Op>{{1, 0, 0}}));
}

// Before any state arrives the launcher is hidden. The top bit 0x80000000 offers the center, and
// mission status 3 adds the badge; a state without that bit hides the launcher again.
TEST_F(ActivityTest, TheLauncherShowsWhenOfferedWithABadgeForAReward) {
    Update(100000);
    EXPECT_EQ(g_ActivityPools.launcher->IsVisible(), 0);
    std::vector<uint8_t> v = StateMessage(0x80000000u);
    Put(v, activity_state::kMissionStatus, 3);
    Receive(v);
    EXPECT_EQ(g_ActivityPools.launcher->IsVisible(), 1);
    EXPECT_EQ(g_ActivityPools.badge->IsVisible(), 1);
    Receive(StateMessage(0));
    EXPECT_EQ(g_ActivityPools.launcher->IsVisible(), 0) << "not offered";
}

// One number with the text each of the three formatters must give for it.
struct FormatCase {
    int32_t n;
    const char* szCountdown;
    const char* szRank;
    const char* szCount;
};
class ActivityFormatters : public testing::TestWithParam<FormatCase> {};
// 3661 is one hour, one minute and one second. 86399 is the last value without a day part; 90061
// is 86400 + 3661 and gets "1d". Zero is unranked but still a count, so only a negative number
// gives the dash there.
TEST_P(ActivityFormatters, WriteTheirTexts) {
    const FormatCase& c = GetParam();
    char sz[64];
    FormatActivityCountdown(c.n, sz, sizeof(sz));
    EXPECT_STREQ(sz, c.szCountdown);
    FormatRankText(c.n, sz, sizeof(sz));
    EXPECT_STREQ(sz, c.szRank);
    FormatCountOrDash(c.n, sz, sizeof(sz));
    EXPECT_STREQ(sz, c.szCount);
}
INSTANTIATE_TEST_SUITE_P(Values, ActivityFormatters,
                         testing::Values(FormatCase{-1, "-", "Not ranked", "-"},
                                         FormatCase{0, "00:00:00", "Not ranked", "0"},
                                         FormatCase{3661, "01:01:01", "#3661", "3661"},
                                         FormatCase{86399, "23:59:59", "#86399", "86399"},
                                         FormatCase{90061, "1d 01:01:01", "#90061", "90061"}));

} // namespace
} // namespace activitytest

namespace activitytest {
namespace {

// A scene layout with the shop window and the HUD menu panel holding the ranking button.
class ActivityDockingTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Comes before the layout is filled in, so that the build at the end binds its controls
        // anew, with the shop, the menu and the ranking button already in place.
        ForgetActivityCenterControls();
        SControlContainer& c = *m_pScene->m_pControlContainer;
        m_pShop = new SPanel(-2, 0, 0, 50, 50, 0, 4);
        m_pShop->SetControlId(6000011);
        c.AddControl(m_pShop);
        m_pHudMenu = new SPanel(-2, 0, 0, 300, 40, 0, 4);
        m_pHudMenu->SetControlId(kActivityHudMenuPanelId);
        m_pHudMenu->SetPosition(400, 10);
        c.AddControl(m_pHudMenu);
        m_pRanking = new SButton(-2, 0, 0, 30, 30, 0, 0, nullptr);
        m_pRanking->SetControlId(kActivityHudRankingButtonId);
        // Relative to the menu panel, not to the screen: the button becomes the panel's child
        // below.
        m_pRanking->SetPosition(100, 4);
        m_pRanking->SetSize(28, 26);
        m_pHudMenu->AddChild(m_pRanking);
        m_pScene->BuildActivityCenterWindow();
    }
    SPanel* m_pShop = nullptr;
    SPanel* m_pHudMenu = nullptr;
    SButton* m_pRanking = nullptr;
};

// Checks where docking puts the controls in the two parents, then their places and visibility with
// the menu shown, with a reward and with the menu hidden.
TEST_F(ActivityDockingTest, ThePictureLauncherMovesBesideTheRankingButton) {
    const ActivityPools& p = g_ActivityPools;
    ASSERT_EQ(p.bDocked, 1);
    // The container keeps: shop, HUD launcher, badge, caption, window; the HUD panel: ranking, picture
    // launcher, docked badge.
    const TreeNode* aRoot[] = {m_pShop, p.launcher.Get(), p.badge.Get(), p.caption.Get(), p.panel.Get()};
    // Five controls have four links, so the loop stops one before the last and never reads past
    // the array.
    for (size_t i = 0; i + 1 < std::size(aRoot); ++i) {
        EXPECT_EQ(aRoot[i]->GetNextSibling(), aRoot[i + 1]) << i;
    }
    EXPECT_EQ(m_pRanking->GetNextSibling(), p.pictureLauncher.Get());
    EXPECT_EQ(p.pictureLauncher->GetNextSibling(), p.dockedBadge.Get());
    // Shown with the HUD: the picture launcher takes the ranking button's size, at its right, in the
    // panel's own coordinates; the HUD launcher stays hidden.
    Update(100000);
    EXPECT_EQ(p.launcher->IsVisible(), 0);
    ASSERT_EQ(p.pictureLauncher->IsVisible(), 1);
    // The ranking button's x plus its width, 100 + 28. The menu panel's own position of 400 does
    // not enter, since both buttons are its children.
    EXPECT_FLOAT_EQ(p.pictureLauncher->m_fX, 128);
    EXPECT_FLOAT_EQ(p.pictureLauncher->m_fY, 4);
    EXPECT_FLOAT_EQ(p.pictureLauncher->m_fWidth, 28);
    EXPECT_FLOAT_EQ(p.pictureLauncher->m_fHeight, 26);
    // A reward puts the docked badge at the launcher's top right, the other badge hidden.
    std::vector<uint8_t> v = StateMessage(0);
    Put(v, activity_state::kMissionStatus, 3);
    Receive(v);
    Update(100010);
    EXPECT_EQ(p.dockedBadge->IsVisible(), 1);
    EXPECT_EQ(p.badge->IsVisible(), 0);
    EXPECT_FLOAT_EQ(p.dockedBadge->m_fX, 128 + 28 - 10);
    EXPECT_FLOAT_EQ(p.dockedBadge->m_fY, 0);
    // The HUD hidden and the center not offered: nothing shows.
    m_pHudMenu->SetVisible(0);
    Update(100020);
    EXPECT_EQ(p.pictureLauncher->IsVisible(), 0);
    EXPECT_EQ(p.launcher->IsVisible(), 0);
}

} // namespace
} // namespace activitytest
