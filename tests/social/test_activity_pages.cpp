// The Activity Center's pages as the texts and buttons a redraw places: the events squeeze, the sign-in
// and overview columns (sign-in bit 8, a net result of -1, hidden mailbox values, the casino off, the
// server time in a fixed time zone), the shortcuts, the titles pager at the ends of its range, and the
// 48-button pool.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "fieldinput/field_hud_values.h"
#include "render/ui_font.h"
#include "social/activity_fixture.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace activitytest {
namespace {

// Checks the Activity Center by what a redraw leaves in the global pools g_ActivityPools. Tests
// patch a state or titles message at fixed offsets with Put, hand it over, pick a page with Tab
// and then look for texts with HasText and for enabled buttons with ButtonIndexOf, which takes the
// three numbers of a button's op and gives a negative index when there is none. The window is
// already open when a test body starts. The casino flag is a process-wide global that page drawing
// reads, so the fixture saves it before opening and puts it back afterwards.
class ActivityPagesTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        m_nSavedCasinoOff = g_bFieldFlag4029;
        Open();
        Ops();
    }
    void TearDown() override {
        g_bFieldFlag4029 = m_nSavedCasinoOff;
        ActivityTest::TearDown();
    }
    // Tabs are counted from 1: Tab(1) sends kActivityFirstTabId itself and Tab(4) that id plus 3.
    // The call goes through the scene's control handler, and the tests also rely on it to redraw
    // the page that is already shown.
    void Tab(int32_t nTab) { m_pScene->OnActivityCenterControl(kActivityFirstTabId + nTab - 1); }
    int32_t m_nSavedCasinoOff = 0;
};

TEST_F(ActivityPagesTest, BeforeAnyStateTheEventsTabWaits) {
    EXPECT_TRUE(HasText("Waiting for the server..."));
}

TEST_F(ActivityPagesTest, EventRowsSkipUnknownKindsAndHiddenStatesAndShowTheirActions) {
    // The columns are kind, state, countdown, two numbers, fee and one more value, and what the
    // two numbers mean depends on the kind. For kind 10 the row {5, 7, 0, 42} reads as damage rank
    // 7 and 42% boss HP, while for kind 2 the row {3, 8, 1500} reads as 3 of 8 players and a fee
    // of 1,500.
    std::vector<uint8_t> v = StateMessage();
    const int32_t aRows[][7] = {{0, 1, 10, 1, 1, 0, 0},   {11, 1, 10, 1, 1, 0, 0}, {3, 5, 10, 1, 1, 0, 0},
                                {10, 1, 30, 5, 7, 0, 42}, {6, 4, -1, 0, 0, 0, 0},  {2, 2, -1, 3, 8, 1500, 0}};
    for (size_t i = 0; i < std::size(aRows); ++i) {
        for (size_t f = 0; f < 7; ++f) {
            // An event record is seven 32-bit fields, so 28 bytes: the fee of row 5 lands at 5 *
            // 28 + 5 * 4 = 160 bytes past kEvents.
            Put(v, activity_state::kEvents + i * 28 + f * 4, aRows[i][f]);
        }
    }
    Receive(v);
    EXPECT_TRUE(HasText("Boss HP 42%   Your damage rank: #7"));
    EXPECT_GE(ButtonIndexOf({2, 10, 0}), 0) << "an open world boss is a Go button";
    EXPECT_TRUE(HasText("Go"));
    EXPECT_GE(ButtonIndexOf({2, 6, 0}), 0) << "sparring in progress can be left";
    EXPECT_TRUE(HasText("Leave"));
    EXPECT_TRUE(HasText("Registered")) << "a registered event without countdown";
    EXPECT_TRUE(HasText("Players 3 / 8   Fee 1,500 gold"));
    // A disabled button still draws its caption but takes no pool entry, so its op cannot be
    // found. The same check therefore covers a greyed button here and a row that is absent
    // altogether on the next line.
    EXPECT_LT(ButtonIndexOf({2, 2, 0}), 0) << "registered is disabled";
    EXPECT_LT(ButtonIndexOf({2, 3, 0}), 0) << "state 5 takes no row";
    EXPECT_TRUE(HasText("Events - channel 2"));
}

TEST_F(ActivityPagesTest, TenDetailedEventsOnALargeLineAreSqueezedTo70Percent) {
    g_nUIFontHeight = 24; // L = 30
    std::vector<uint8_t> v = StateMessage();
    for (size_t i = 0; i < 10; ++i) {
        // Kinds run from 1 to 9 and the tenth row repeats kind 1, so a repeated kind must get a
        // row of its own. The 4 written at offset 12 gives the rows the detail line that makes
        // them tall.
        Put(v, activity_state::kEvents + i * 28, int32_t(i % 9) + 1);
        Put(v, activity_state::kEvents + i * 28 + 4, 1);
        Put(v, activity_state::kEvents + i * 28 + 12, 4);
    }
    Receive(v);
    // Rows are 24 k + (L - 4) k high plus 1; the line under the last row tells the squeeze.
    const float L = 30, y0 = 66 + 2 * L + 14 + 8 + L + 2, k = 0.7f;
    // With L = 30 a row is 24 * 0.7 + 26 * 0.7 + 1 = 36 units high, where k = 1 would give 51. y0
    // is 180, so the line under the tenth row is expected at 180 + 9 * 36 + 35 - 1 = 538 before
    // scaling.
    const float fRow = 24 * k + (L - 4) * k + 1;
    bool bFound = false;
    for (int i = 0; i < g_ActivityPools.nRectsUsed; ++i) {
        const SPanel* p = g_ActivityPools.apRects[i];
        if (std::abs(p->m_fY - ActivityScaleY(y0 + 9 * fRow + 24 * k + (L - 4) * k - 1)) < 0.01f) {
            bFound = true;
        }
    }
    // The font height is a global, so it is set back before the result is checked.
    g_nUIFontHeight = 20;
    EXPECT_TRUE(bFound);
}

TEST_F(ActivityPagesTest, SignInHiddenByBit8StartsWithTheTaskPassAndShowsTheOverview) {
    // The server time is printed in the local zone, so 1700000000 gives the expected text only in
    // UTC. tzset makes the C library take up the changed variable, and is called again at the end
    // once the variable is removed.
    setenv("TZ", "UTC", 1);
    tzset();
    std::vector<uint8_t> v = StateMessage();
    Put(v, activity_state::kSignInBits, 0x100);
    Put(v, activity_state::kServerTime, 1700000000);
    Put(v, activity_state::kMailItems, -1);
    Put(v, activity_state::kGambleRank, 4);
    // The net result is one 64-bit number sent in two halves. Both must be all ones to give -1; a
    // low half read without its sign or without the high half would print a large positive number.
    Put(v, activity_state::kNetHigh, -1);
    Put(v, activity_state::kNetLow, -1);
    Put(v, activity_state::kLevelRank, 0);
    Put(v, activity_state::kPowerRank, 9);
    PutText(v, activity_state::kGuildName, "0123456789ABCDEF"); // fills its field
    PutText(v, activity_state::kGuildLeader, "Lead");
    Receive(v);
    g_bFieldFlag4029 = 0;
    Tab(2);
    EXPECT_FALSE(HasText("Daily sign-in"));
    // rfind with position 0 matches only at the start of the text, so this is a "starts with"
    // test. Index 9 holds the first text of the page only as long as the frame places exactly nine
    // before it.
    EXPECT_EQ(std::string(g_ActivityPools.aTextCache[9].m_szText).rfind("Task pass", 0), 0u)
        << "the first text after the frame's nine is the task pass line";
    EXPECT_TRUE(HasText("Server time: 2023-11-14 22:13:20"));
    EXPECT_TRUE(HasText("Gambling rank: #4  Net -1"));
    EXPECT_TRUE(HasText("Level: Not ranked  Power: #9"));
    EXPECT_TRUE(HasText("0123456789ABCDEF   Online 0 / 0")) << "a full name ends inside its field";
    EXPECT_FALSE(HasText("Your bids: 0   Outbid: 0")) << "mailbox -1 hides the auction";
    EXPECT_GE(ButtonIndexOf({102, 0, 0}), 0);
    g_bFieldFlag4029 = 1;
    // Changing the flag alone redraws nothing; choosing the same tab again builds the page anew
    // with the casino off.
    Tab(2);
    EXPECT_LT(ButtonIndexOf({102, 0, 0}), 0) << "the casino off hides the ranking button";
    EXPECT_FALSE(HasText("Casino - rounds left today"));
    unsetenv("TZ");
    tzset();
}

TEST_F(ActivityPagesTest, TodaySignedShowsClaimedAndDisabled) {
    std::vector<uint8_t> v = StateMessage();
    Put(v, activity_state::kToday, 3);
    Put(v, activity_state::kSignInBits, 1 << 3);
    Receive(v);
    Tab(2);
    EXPECT_TRUE(HasText("Claimed today"));
    EXPECT_TRUE(HasText("Done"));
    EXPECT_LT(ButtonIndexOf({4, 0, 0}), 0);
    // Bit 3 stays set while today moves to 9, a day the week does not have. The claim must then
    // not count as done, and Receive redraws the open tab without another Tab call.
    Put(v, activity_state::kToday, 9);
    Receive(v);
    EXPECT_GE(ButtonIndexOf({4, 0, 0}), 0) << "today outside the week keeps the claim enabled";
}

TEST_F(ActivityPagesTest, ShortcutsNeverOfferTheSquareAndDropTheCasinoWhenOff) {
    Receive(StateMessage());
    g_bFieldFlag4029 = 1;
    Tab(4);
    EXPECT_LT(ButtonIndexOf({9, 1, 0}), 0);
    EXPECT_LT(ButtonIndexOf({9, 2, 0}), 0);
    const int i = ButtonIndexOf({9, 3, 0});
    // This has to be a fatal check because i indexes the button array next. An x of 18 shows that
    // the third shortcut moves into the first place, leaving no gap for the two that are missing.
    ASSERT_GE(i, 0);
    EXPECT_FLOAT_EQ(g_ActivityPools.apButtons[i]->m_fX, ActivityScaleX(18));
}

// The guild and daily shortcuts close the center and open their window only when it is not shown already:
// the guild panel's request, the daily window's chat command (the daily key would toggle it shut).
TEST_F(ActivityPagesTest, TheGuildAndDailyShortcutsOpenOnlyAWindowThatIsNotShown) {
    auto sentTypes = [&] {
        std::vector<uint16_t> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            v.push_back(GetMsgType(m.data()));
        }
        return v;
    };
    // The scene may have built either window already; the shortcut asks the first of that id.
    auto window = [&](int32_t nId) {
        SControl* p = m_pScene->m_pControlContainer->FindControl(nId);
        if (p == nullptr) {
            p = new SPanel(-1, 0, 0, 10, 10, 0xFF808080, 4);
            p->SetControlId(nId);
            m_pScene->m_pControlContainer->AddControl(p);
        }
        return p;
    };
    SControl* pGuild = window(61300);
    SControl* pDaily = window(15715);
    struct Case {
        Op shortcut;
        SControl* pWindow;
        uint16_t wSent;
    };
    uint32_t uNow = 100000;
    for (const Case& c : {Case{{101, 0, 0}, pGuild, 3925}, Case{{104, 0, 0}, pDaily, 820}}) {
        for (const int32_t nShown : {1, 0}) {
            // Both windows are hidden first, so that only the one under test can be on screen and
            // a window opened by an earlier pass does not carry over.
            pGuild->SetVisible(0);
            pDaily->SetVisible(0);
            c.pWindow->SetVisible(nShown);
            Update(uNow += 1000);
            Open();
            Receive(StateMessage());
            Tab(4);
            // Called only to take away the messages that opening, the state and the tab change
            // have queued, so that the count below holds nothing but what the click sends.
            Sent();
            Click(c.shortcut);
            EXPECT_FALSE(m_pScene->IsActivityCenterWindowOpen()) << c.shortcut.nOp;
            const std::vector<uint16_t> v = sentTypes();
            EXPECT_EQ(std::count(v.begin(), v.end(), c.wSent), nShown != 0 ? 0 : 1)
                << c.shortcut.nOp << " shown " << nShown;
            if (c.pWindow == pDaily) {
                EXPECT_EQ(pDaily->IsVisible(), 1) << "an open daily window stays open; a hidden one is opened";
            }
        }
    }
}

TEST_F(ActivityPagesTest, APageOfMoreThan48ButtonsUsesThe48AndLeavesTheRest) {
    Receive(StateMessage());
    Tab(3);
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int i = 0; i < 16; ++i) {
        v.push_back({i + 1, 1});
    }
    std::vector<uint8_t> m = Message(MSG_ActivityCenterTitles, kActivityTitlesBytes);
    Put(m, 16, 16);
    Put(m, 24, 16);
    for (size_t i = 0; i < 16; ++i) {
        Put(m, 28 + i * 88, int32_t(i) + 1);
        Put(m, 28 + i * 88 + 4, 1);
    }
    Receive(m);
    // Frame tabs are not pooled; here 1 + 16 enabled buttons.
    EXPECT_EQ(g_ActivityPools.nButtonsUsed, 17);
    // With 17 entries in use, 31 of these 60 calls still fit and the other 29 must be ignored
    // without writing past the pool.
    for (int i = 0; i < 60; ++i) {
        PlaceActivityButton(0, 0, 10, 10, "b", 1, i, 0, true, false, 0);
    }
    EXPECT_EQ(g_ActivityPools.nButtonsUsed, 48);
    const int nTexts = g_ActivityPools.nTextsUsed;
    PlaceActivityButton(0, 0, 10, 10, "off", 1, 0, 0, false, false, 0);
    // A disabled button needs a text but no pool entry, so it still draws when the button pool is
    // full. The min allows for a text pool that has already reached its own limit of 110.
    EXPECT_EQ(g_ActivityPools.nTextsUsed, std::min(nTexts + 1, 110)) << "a disabled button still draws";
}

// The titles page and count are the server's: the pager's number, its neighbours and the page count stay
// sound at the ends of their type.
TEST_F(ActivityPagesTest, TheTitlesPagerTakesAnyPageAndCountTheServerSends) {
    struct Case {
        int32_t nPage, nTotal;
        const char* szText;
        bool bPrevious, bNext;
    };
    // The page is sent counted from 0 and 16 titles fill a page, so 17 titles make 2 pages,
    // INT32_MAX titles make 134217728, and a negative total still makes 1. Page INT32_MAX cannot
    // be shown plus one, so the number stops at 2147483647. Previous needs a page above 0 and next
    // a page before the last, which is why page -1 offers only next.
    const Case aCases[] = {
        {INT32_MIN, 17, "Page -2147483647 / 2", false, true},
        {INT32_MAX, 17, "Page 2147483647 / 2", true, false},
        {-1, 17, "Page 0 / 2", false, true},
        {1, 17, "Page 2 / 2", true, false},
        {0, INT32_MAX, "Page 1 / 134217728", false, true},
        {INT32_MAX, INT32_MAX, "Page 2147483647 / 134217728", true, false},
        {0, INT32_MIN, "Page 1 / 1", false, false},
    };
    Receive(StateMessage());
    Tab(3);
    for (const Case& c : aCases) {
        std::vector<uint8_t> m = Message(MSG_ActivityCenterTitles, kActivityTitlesBytes);
        Put(m, activity_titles::kTotal, c.nTotal);
        Put(m, activity_titles::kPage, c.nPage);
        m_pManager->DispatchPacket(MSG_ActivityCenterTitles, m.data());
        EXPECT_TRUE(HasText(c.szText)) << c.szText;
        // Widened to 64 bits because INT32_MIN - 1 and INT32_MAX + 1 would overflow. Narrowed
        // again they wrap to the opposite end, and the search shows that no button carries such a
        // wrapped page.
        const int64_t nPage = c.nPage;
        EXPECT_EQ(ButtonIndexOf({8, 0, int32_t(nPage - 1)}) >= 0, c.bPrevious) << c.szText;
        EXPECT_EQ(ButtonIndexOf({8, 0, int32_t(nPage + 1)}) >= 0, c.bNext) << c.szText;
    }
}

} // namespace
} // namespace activitytest
