// The auction window on a field scene: the requests it sends for its tabs, filters, sort columns, rows and
// pages, the 400 ms throttle, the mailbox opening, bids, "Collect all" and closing with the search prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human_chat_msgs.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "scenes/scenes_test_support.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Given to the object manager before the scene is entered; the mailbox test expects it back in the
// header's m_wId of the opening request.
constexpr uint16_t kOwnId = 0x0105;
constexpr int32_t kTextBoxId = 65885;
constexpr int32_t kHudProbeId = 65672;

class AuctionWindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        m_uSavedTime = g_nGameTime;
        // The global timer manager is set aside for the length of a test and put back in TearDown,
        // so later tests find the same pointer.
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        // From this fixed start the tests add to the clock themselves, which makes the steps of
        // 399 and 400 ms exact.
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        for (int32_t nId : {kTextBoxId, 574, 90113, 589832, kHudProbeId, 65944}) {
            auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
            p->SetControlId(nId);
            // The starting visibility matters in both directions: 90113 and the HUD probe must be
            // seen to disappear, while the text box, 574 and 589832 must be seen to appear.
            p->SetVisible(nId == kHudProbeId || nId == 90113 ? 1 : 0);
            pControls->AddControl(p);
        }
        auto* pPrompt = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
        pPrompt->SetControlId(65888);
        pControls->AddControl(pPrompt);
        // Receives the prompt's starting text; the closing test reads "ab" back from it.
        auto* pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        pEdit->SetControlId(65889);
        pControls->AddControl(pEdit);
        m_pField->BuildAuctionWindow();
    }
    void TearDown() override {
        // The scene goes first and the global control pointers are cleared after it, so the next
        // test does not start with pointers into a scene that has been left.
        LeaveScene();
        g_AuctionWindowControls.Reset();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    // The auction requests sent since the last call (both types, in order).
    std::vector<MsgAuctionRequest> Requests() {
        std::vector<MsgAuctionRequest> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            const uint16_t wType = GetMsgType(v.data());
            // The exact size is checked before the copy, so a message of the wrong length shows up
            // as a missing request and not as one with garbage fields. Messages of other types are
            // skipped.
            if ((wType == MSG_AuctionRequest || wType == MSG_AuctionRequestAlt) && v.size() == sizeof(MsgAuctionRequest)) {
                MsgAuctionRequest msg;
                // Copied rather than cast, because a byte buffer is not an object of the message
                // type.
                std::memcpy(&msg, v.data(), sizeof(msg));
                vOut.push_back(msg);
            }
        }
        return vOut;
    }
    // Runs the window's update after moving the clock, which is what lets delayed requests go out.
    // Tests that just want to get past the throttle add to g_nGameTime directly and so trigger no
    // update.
    void Advance(uint32_t uMs) {
        g_nGameTime += uMs;
        m_pField->UpdateAuctionWindow(g_nGameTime);
    }
    // Opens in normal mode, past the throttle, with nothing sent left over.
    void OpenNormal() {
        m_pField->OpenAuctionWindowNormal();
        // Opening sends a request of its own, which would hold back the first click of a test;
        // 1000 ms is well past the 400 ms limit. The call below drains that request and drops it.
        g_nGameTime += 1000;
        Requests();
    }
    // Builds a list reply with nRows filled rows; nRows must fit m_aRows. Listing ids count up
    // from 500, so row 2 is listing 502. Pages count from zero: nPage 1 with nPageCount 2 is the
    // last page.
    static MsgAuctionList Page(int32_t nKind, int32_t nRows, int32_t nPage = 0, int32_t nPageCount = 1) {
        MsgAuctionList page{};
        page.m_header.m_wType = MSG_AuctionList;
        page.m_header.m_wSize = sizeof(page);
        page.m_nKind = nKind;
        page.m_nRows = nRows;
        page.m_nPage = nPage;
        page.m_nPageCount = nPageCount;
        page.m_nBoxEntries = 1;
        for (int j = 0; j < nRows; ++j) {
            AuctionListing& r = page.m_aRows[j];
            r.m_nListingId = 500 + j;
            r.m_nCurrency = 1;
            r.m_Item.m_nItemCode = 20;
            // Differs from the lowest bid on purpose of the checks: a refused bid must quote 100,
            // not 90.
            r.m_nPrice = 90;
            r.m_nLowestBid = 100;
            r.m_nBuyNowPrice = 500;
        }
        return page;
    }
    // The header stays zero because the reply is handed directly to OnAuctionActionReply and is
    // not dispatched by its type. In these tests nResult 0 is success and 5 an error.
    static MsgAuctionReply3970 Result(int32_t nKind, int32_t nResult) {
        MsgAuctionReply3970 reply{};
        reply.m_nKind = nKind;
        reply.m_nResult = nResult;
        return reply;
    }
    SControl* Control(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    // A control that does not exist counts as not shown, so EXPECT_FALSE(Shown(id)) also passes
    // for a mistyped id. Pair it with a check that the control was shown before.
    bool Shown(int32_t nId) {
        SControl* p = Control(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    SMessageBox* Box() { return m_pField->GetConfirmBox(); }

    // Does not own the scene, which was moved into Enter; do not use it after LeaveScene in
    // TearDown.
    KXFieldScene* m_pField = nullptr;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
};

// The clicks fall at 101000, 101399 and 101400. The second sends nothing and the third goes out,
// so exactly 400 ms is enough. It also shows that a refused click does not restart the wait:
// otherwise the third would come just 1 ms into a new one.
TEST_F(AuctionWindowTest, TwoRefreshClicksWithinTheThrottleSendOneRequest) {
    OpenNormal();
    m_pField->OnAuctionControl(kAuctionRefreshId);
    g_nGameTime += 399;
    m_pField->OnAuctionControl(kAuctionRefreshId);
    EXPECT_EQ(Requests().size(), 1u);
    g_nGameTime += 1;
    m_pField->OnAuctionControl(kAuctionRefreshId);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBrowse);
}

TEST_F(AuctionWindowTest, TheSearchFieldAsksDuringTheThrottle) {
    OpenNormal();
    m_pField->OnAuctionControl(kAuctionRefreshId);
    // Pressed in the same millisecond as the refresh. The click opens the prompt regardless, since
    // the throttle holds back requests and not the question to the player.
    m_pField->OnAuctionControl(kAuctionSearchFieldId);
    EXPECT_EQ(m_pField->m_nPendingInputCode, kAuctionInputSearch);
    EXPECT_TRUE(Shown(kTextBoxId));
}

TEST_F(AuctionWindowTest, OpeningTheMailboxOverANormalOpenReopensOnTheBoxWithTheAltRequest) {
    m_pField->OpenAuctionWindowNormal();
    std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_header.m_wType, MSG_AuctionRequest);
    EXPECT_EQ(v[0].m_header.m_wId, kOwnId);
    EXPECT_FALSE(Shown(kHudProbeId));
    EXPECT_TRUE(Shown(589832)); // the auction opened the inventory

    // The clock has not moved since the first opening, so this request has to go out in spite of
    // the throttle. Without that the mailbox would open with no list asked for.
    m_pField->OpenAuctionWindow();
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_header.m_wType, MSG_AuctionRequestAlt);
    EXPECT_EQ(v[0].m_nKind, kAuctionCollectionBox);
    EXPECT_EQ(v[0].m_nPage, 0);
    EXPECT_TRUE(Shown(kAuctionMainId));
    EXPECT_FALSE(Shown(kHudProbeId));
    // The inventory stays open across the switch, and the window still remembers that it opened
    // it: the close further down hides it again.
    EXPECT_TRUE(Shown(589832));
    EXPECT_STREQ(g_AuctionWindowControls.pTitle->GetText(), "System mailbox");
    EXPECT_EQ(g_AuctionWindowControls.apTabs[0]->IsVisible(), 0);

    // Every request of the mode goes out as the alternative type, until the window closes.
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionRefreshId);
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_header.m_wType, MSG_AuctionRequestAlt);
    m_pField->CloseAuctionWindow();
    EXPECT_TRUE(Shown(kHudProbeId));
    EXPECT_FALSE(Shown(589832));
    // Closing drops the mailbox mode and the list kind, so the next normal opening starts on the
    // browse list with the ordinary request type.
    EXPECT_EQ(g_AuctionWindowState.m_bMailboxMode, 0);
    EXPECT_EQ(g_AuctionWindowState.m_nListKind, kAuctionBrowse);
}

// The return value tells whether the key was taken: 1 when it closed or reopened the auction, 0
// when it did nothing. Leaving through the personal shop button ends the key's right to reopen,
// whereas closing with the key itself keeps it.
TEST_F(AuctionWindowTest, ThePlayerShopKeyDoesNotReopenAfterPersonalShop) {
    OpenNormal();
    EXPECT_EQ(m_pField->ToggleAuctionFromShopKey(), 1); // closes
    EXPECT_FALSE(Shown(kAuctionMainId));
    EXPECT_EQ(m_pField->ToggleAuctionFromShopKey(), 1); // reopens
    EXPECT_TRUE(Shown(kAuctionMainId));
    // The reopening has just sent a request, so the clock moves past the throttle before the next
    // control is pressed.
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionPersonalShopId);
    EXPECT_FALSE(Shown(kAuctionMainId));
    EXPECT_EQ(m_pField->ToggleAuctionFromShopKey(), 0);
    EXPECT_FALSE(Shown(kAuctionMainId));
}

struct TabCase {
    int32_t nId;
    int32_t nKind;
};
class AuctionTabTest : public AuctionWindowTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(AuctionTabTest, ATabSendsItsKindOnPageZero) {
    OpenNormal();
    // A leftover page from another list; the request must carry 0, because a page number means
    // nothing in the list of a different tab.
    g_AuctionWindowState.m_nPage = 3;
    m_pField->OnAuctionControl(GetParam().nId);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, GetParam().nKind);
    EXPECT_EQ(v[0].m_nPage, 0);
    EXPECT_EQ(g_AuctionWindowState.m_nListKind, GetParam().nKind);
    for (int i = 0; i < 3; ++i) {
        // Kinds count from 1 and tabs from 0, so kind 2 must select apTabs[1] and leave the other
        // two unselected.
        EXPECT_EQ(g_AuctionWindowControls.apTabs[i]->m_bSelected, i + 1 == GetParam().nKind ? 1 : 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, AuctionTabTest,
                         ::testing::Values(TabCase{61783, 1}, TabCase{61784, 2}, TabCase{61785, 3}));

// A browse control from a starting sort, currency filter and class mask, and what the kind-1 request then
// carries: category, currency filter, sort and class mask.
struct FilterCase {
    const char* szName;
    int32_t nId;
    int32_t nSortBefore;
    int32_t nCurrencyBefore;
    int32_t nCategory;
    int32_t nCurrency;
    int32_t nSort;
    int32_t nClassMask;
};
class AuctionFilterTest : public AuctionWindowTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AuctionFilterTest, TheBrowseRequestCarriesTheFilters) {
    const FilterCase& c = GetParam();
    OpenNormal();
    // The starting point is written into the state and not clicked together, so the one request
    // found below comes from the control under test.
    g_AuctionWindowState.m_nSortOrder = c.nSortBefore;
    g_AuctionWindowState.m_nCurrencyFilter = c.nCurrencyBefore;
    g_AuctionWindowState.m_nPage = 2;
    m_pField->OnAuctionControl(c.nId);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBrowse);
    EXPECT_EQ(v[0].m_nArgA, c.nCategory);
    EXPECT_EQ(v[0].m_nArgB, c.nCurrency);
    EXPECT_EQ(v[0].m_nArgC, c.nSort);
    EXPECT_EQ(v[0].m_nClassMask, c.nClassMask);
    // Changing a filter or sort makes a new list and goes back to page 0, while a refresh asks for
    // the same page 2 again.
    EXPECT_EQ(v[0].m_nPage, c.nId == kAuctionRefreshId ? 2 : 0);
}

// A column picks its first order when another column was sorted and flips when it was sorted
// already: price goes 0 to 2, 2 to 3 and 3 back to 2; per unit goes 2 to 4 and 4 to 5. Time goes 0
// to 1, and 3 to 0. The currency filter steps from -1 (any) to 0 and wraps from 2 to -1. ResetAll
// starts from sort 4 and currency 1 and must clear both.
INSTANTIATE_TEST_SUITE_P(
    Filters, AuctionFilterTest,
    ::testing::Values(FilterCase{"PriceFromEndingSoon", 61839, 0, -1, 0, -1, 2, 0},
                      FilterCase{"PriceAgain", 61839, 2, -1, 0, -1, 3, 0},
                      FilterCase{"PriceFromHigh", 61839, 3, -1, 0, -1, 2, 0},
                      FilterCase{"PerUnit", 61848, 2, -1, 0, -1, 4, 0},
                      FilterCase{"PerUnitAgain", 61848, 4, -1, 0, -1, 5, 0},
                      FilterCase{"TimeFromEndingSoon", 61849, 0, -1, 0, -1, 1, 0},
                      FilterCase{"TimeFromPrice", 61849, 3, -1, 0, -1, 0, 0},
                      FilterCase{"CurrencyAnyToGold", 61793, 0, -1, 0, 0, 0, 0},
                      FilterCase{"CurrencyHonorToAny", 61793, 0, 2, 0, -1, 0, 0},
                      FilterCase{"ClassCS", 61845, 0, -1, 0, -1, 0, 2},
                      FilterCase{"ClassRG", 61847, 0, -1, 0, -1, 0, 8},
                      FilterCase{"SkillBooks", 61792, 0, -1, 6, -1, 0, 0},
                      FilterCase{"Consumables", 61832, 0, -1, 7, -1, 0, 0},
                      FilterCase{"Other", 61833, 0, -1, 5, -1, 0, 0},
                      FilterCase{"Mounts", 61791, 0, -1, 4, -1, 0, 0},
                      FilterCase{"ResetAll", 61835, 4, 1, 0, -1, 0, 0},
                      FilterCase{"RefreshKeepsPage", 61819, 1, 0, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.szName); });

TEST_F(AuctionWindowTest, TheSelectedSortColumnShowsItsArrow) {
    OpenNormal();
    g_AuctionWindowState.m_nSortOrder = 3;
    // Redraws the captions from the state alone, so changing the sort order and calling this is
    // enough; no reply is needed.
    m_pField->ShowAuctionPage();
    EXPECT_STREQ(g_AuctionWindowControls.pPriceColumn->m_Sprite.m_szText, "Price v");
    EXPECT_EQ(g_AuctionWindowControls.pPriceColumn->m_bSelected, 1);
    EXPECT_EQ(g_AuctionWindowControls.pTimeColumn->m_bSelected, 0);
    g_AuctionWindowState.m_nSortOrder = 1;
    m_pField->ShowAuctionPage();
    EXPECT_STREQ(g_AuctionWindowControls.pTimeColumn->m_Sprite.m_szText, "Newest v");
}

TEST_F(AuctionWindowTest, NextOnTheLastPageSendsNothing) {
    OpenNormal();
    // Page 1 of 2 is the last one, as pages count from zero. The refused Next must not use up the
    // throttle either, because Prev follows in the same millisecond and has to be sent.
    OnAuctionListReply(*m_pField, Page(kAuctionBrowse, 2, 1, 2));
    m_pField->OnAuctionControl(kAuctionNextId);
    EXPECT_TRUE(Requests().empty());
    m_pField->OnAuctionControl(kAuctionPrevId);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nPage, 0);
}

// A reply can arrive after the player has moved to another tab. It is matched against the shown
// list kind and dropped on a mismatch, leaving the rows hidden; the matching page of 3 rows then
// shows rows 0 to 2 and not row 3.
TEST_F(AuctionWindowTest, APageOfAnotherKindIsNotShown) {
    OpenNormal();
    OnAuctionListReply(*m_pField, Page(kAuctionMyListings, 3));
    EXPECT_EQ(g_AuctionWindowState.m_bLastListValid, 0);
    EXPECT_EQ(g_AuctionWindowControls.aRows[0].pPanel->IsVisible(), 0);
    OnAuctionListReply(*m_pField, Page(kAuctionBrowse, 3));
    EXPECT_EQ(g_AuctionWindowControls.aRows[2].pPanel->IsVisible(), 1);
    EXPECT_EQ(g_AuctionWindowControls.aRows[3].pPanel->IsVisible(), 0);
}

TEST_F(AuctionWindowTest, AClosedCategoryFallsBackToAllAndAsksAgainAfter400Ms) {
    OpenNormal();
    g_AuctionWindowState.m_nCategory = 2;
    MsgAuctionList page = Page(kAuctionBrowse, 1);
    // The reply itself says that category 2 is closed, so the window moves to category 0 at once
    // but leaves the new request to its update.
    page.m_dwFlags = AuctionCategoryClosedBit(2);
    OnAuctionListReply(*m_pField, page);
    EXPECT_EQ(g_AuctionWindowState.m_nCategory, 0);
    // The wait counts from the reply: OpenNormal has already moved past the throttle of the
    // opening request, yet nothing goes out at 399 ms.
    Advance(399);
    EXPECT_TRUE(Requests().empty());
    Advance(1);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBrowse);
    EXPECT_EQ(v[0].m_nArgA, 0);
}

// A typed bid against a listing whose lowest next bid is 100 and buy-now price 500.
struct BidCase {
    const char* szName;
    const char* szTyped;
    int32_t nConfirmCode; // 0: a notice instead
};
class AuctionBidTest : public AuctionWindowTest, public ::testing::WithParamInterface<BidCase> {};

// Follows a bid through its stages: the row button opens the prompt, the typed text is judged, and
// a box asks for confirmation. The single request found at the end shows that typing alone sends
// nothing.
TEST_P(AuctionBidTest, ATypedBidIsConfirmedOrRefused) {
    OpenNormal();
    OnAuctionListReply(*m_pField, Page(kAuctionBrowse, 1));
    m_pField->OnAuctionControl(kAuctionRowActionFirstId);
    ASSERT_EQ(m_pField->m_nPendingInputCode, kAuctionInputBid);
    // True means the text belonged to the auction, not that the bid was good: a refused bid
    // returns true as well and also clears the pending code.
    EXPECT_TRUE(m_pField->OnAuctionInput(GetParam().szTyped));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    if (GetParam().nConfirmCode == 0) {
        EXPECT_EQ(Box()->IsVisible(), 0);
        EXPECT_STREQ(m_pField->GetMessagePanel()->m_pTextLine->GetText(), "Lowest bid: 100 Cash");
        return;
    }
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), GetParam().nConfirmCode);
    m_pField->OnAuctionConfirm(GetParam().nConfirmCode);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    const bool bBuyNow = GetParam().nConfirmCode == kAuctionConfirmBuyNow;
    EXPECT_EQ(v[0].m_nKind, bBuyNow ? kAuctionBuyNow : kAuctionBid);
    // This 500 is the listing id of row 0, which happens to equal the buy-now price checked in
    // m_nArgD below.
    EXPECT_EQ(v[0].m_nArgA, 500);
    EXPECT_EQ(v[0].m_nArgB, 1);
    // A purchase carries the listing's own price: typing 1,000 still sends 500.
    EXPECT_EQ(v[0].m_nArgD, bBuyNow ? 500 : 100);
}

// The limits are inclusive: 100 is a valid bid and 99 is not, and 500 already turns the bid into a
// purchase. Grouping commas are accepted, so "1,000" reads as 1000. "1e3" and an empty text get
// the same lowest-bid notice as a bid that is too low.
INSTANTIATE_TEST_SUITE_P(Bids, AuctionBidTest,
                         ::testing::Values(BidCase{"EqualToTheLowest", "100", kAuctionConfirmBid},
                                           BidCase{"BelowTheLowest", "99", 0},
                                           BidCase{"ReachesBuyNow", "500", kAuctionConfirmBuyNow},
                                           BidCase{"GroupedOverBuyNow", "1,000", kAuctionConfirmBuyNow},
                                           BidCase{"NotANumber", "1e3", 0}, BidCase{"Empty", "", 0}),
                         [](const ::testing::TestParamInfo<BidCase>& info) { return std::string(info.param.szName); });

TEST_F(AuctionWindowTest, CollectAllKeepsCollectingAndStopsAtTheFirstError) {
    // Set before opening, because a normal opening keeps the list kind and the box page below
    // would otherwise be dropped as another kind.
    g_AuctionWindowState.m_nListKind = kAuctionCollectionBox;
    OpenNormal();
    OnAuctionListReply(*m_pField, Page(kAuctionCollectionBox, 3));
    m_pField->OnAuctionControl(kAuctionActionId);
    std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionCollect);
    // Collect all sends 0 where a row's own button sends its listing id.
    EXPECT_EQ(v[0].m_nArgA, 0);
    // Each success schedules the next collect 400 ms later through the update, so the chain runs
    // on replies and the clock without further clicks.
    for (int nStep = 0; nStep < 2; ++nStep) {
        OnAuctionActionReply(*m_pField, Result(kAuctionCollect, 0));
        Advance(399);
        EXPECT_TRUE(Requests().empty());
        Advance(1);
        v = Requests();
        ASSERT_EQ(v.size(), 1u) << nStep;
        EXPECT_EQ(v[0].m_nKind, kAuctionCollect);
        EXPECT_EQ(v[0].m_nArgA, 0);
    }
    OnAuctionActionReply(*m_pField, Result(kAuctionCollect, 5));
    EXPECT_EQ(g_AuctionWindowState.m_bCollectAll, 0);
    Advance(400);
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionCollectionBox); // the refresh, not another collect
    // With m_bCollectAll cleared, a success leads to a refresh of the box and does not start the
    // chain again.
    OnAuctionActionReply(*m_pField, Result(kAuctionCollect, 0));
    Advance(400);
    v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionCollectionBox);
}

TEST_F(AuctionWindowTest, ARowCollectEndsCollectAllAndSendsItsEntry) {
    g_AuctionWindowState.m_nListKind = kAuctionCollectionBox;
    OpenNormal();
    OnAuctionListReply(*m_pField, Page(kAuctionCollectionBox, 3));
    g_AuctionWindowState.m_bCollectAll = 1;
    // Row buttons have consecutive ids, so + 2 is the third row, listing 500 + 2 = 502. Choosing
    // one entry by hand must stop the chain, or the next reply would go on collecting the rest.
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 2);
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionCollect);
    EXPECT_EQ(v[0].m_nArgA, 502);
    EXPECT_EQ(g_AuctionWindowState.m_bCollectAll, 0);
}

TEST_F(AuctionWindowTest, ClosingHidesTheSearchPromptButNotAnotherWindowsPrompt) {
    OpenNormal();
    m_pField->AskAuctionText(kAuctionInputSearch, "Search", 20, "ab");
    EXPECT_TRUE(Shown(kTextBoxId));
    EXPECT_TRUE(Shown(574));
    EXPECT_FALSE(Shown(90113));
    EXPECT_STREQ(dynamic_cast<SEditableText*>(Control(65889))->GetText(), "ab");
    m_pField->CloseAuctionWindow();
    EXPECT_FALSE(Shown(kTextBoxId));

    Control(589832)->SetVisible(1); // open before the auction, so the auction leaves it open
    OpenNormal();
    // The text box is shared between windows. Closing looks at whose code is pending before it
    // hides the box; hiding it regardless would take away a prompt that the auction did not open.
    m_pField->m_nPendingInputCode = 6; // another window's prompt
    Control(kTextBoxId)->SetVisible(1);
    m_pField->CloseAuctionWindow();
    EXPECT_TRUE(Shown(kTextBoxId));
}

TEST_F(AuctionWindowTest, ATypedSearchTextIsCutAndBrowsedFromPageZero) {
    OpenNormal();
    g_AuctionWindowState.m_nPage = 4;
    m_pField->AskAuctionText(kAuctionInputSearch, "Search", 20, nullptr);
    // The text is passed in directly, so the prompt's limit of 20 does not apply and the request's
    // own limit shows: 30 characters are cut to 23, followed by the terminator that the read below
    // depends on.
    EXPECT_TRUE(m_pField->OnAuctionInput("abcdefghijklmnopqrstuvwxyz0123"));
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nPage, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].m_abyText)), "abcdefghijklmnopqrstuvw");
}

TEST_F(AuctionWindowTest, OnlyAListingOfSeveralItemsAsksForItsItems) {
    OpenNormal();
    MsgAuctionList page = Page(kAuctionBrowse, 2);
    // The item count sits above the low eight bits of the flags: 3 << 8 marks row 1 as a listing
    // of three items, while row 0 keeps 0.
    page.m_aRows[1].m_dwFlags = 3u << 8;
    OnAuctionListReply(*m_pField, page);
    EXPECT_FALSE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 0));
    EXPECT_TRUE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 1));
    // Row 2 lies past the two rows of this page, so the click is refused and no leftover row data
    // is used.
    EXPECT_FALSE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 2));
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionListingItems);
    EXPECT_EQ(v[0].m_nArgA, 501);
}

TEST_F(AuctionWindowTest, AnAuctionNoticeLeadsTheNoticeButtonToTheMailbox) {
    EXPECT_FALSE(m_pField->OpenAuctionFromNotice());
    std::vector<uint8_t> rec(300, 0);
    // Fills bytes 28 to 155. The copy must stop by itself at 127 characters and add the
    // terminator, or the strlen below would run on past the text.
    std::memset(rec.data() + 28, 'x', 128); // no terminator in the text field
    SetMsgU16(rec.data(), 284, 312);
    m_pField->NoteAuctionNotice(rec.data());
    EXPECT_TRUE(m_pField->IsAuctionNoticePending());
    EXPECT_EQ(std::strlen(g_AuctionWindowControls.szNoticeText), 127u);
    EXPECT_TRUE(m_pField->OpenAuctionFromNotice());
    const std::vector<MsgAuctionRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_header.m_wType, MSG_AuctionRequestAlt);
    MsgAuctionList page = Page(kAuctionCollectionBox, 0);
    // A box page that reports no entries ends the pending notice; Page sets 1 by default, which
    // would not show this.
    page.m_nBoxEntries = 0;
    OnAuctionListReply(*m_pField, page);
    EXPECT_FALSE(m_pField->IsAuctionNoticePending());
}

} // namespace
