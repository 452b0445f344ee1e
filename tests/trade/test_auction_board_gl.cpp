// The buy-request board and the price history drawn by the GL back end (Mesa, offscreen): the board with
// four rows of the four kinds, and the seven bars of a week with a day at 1 % and days without sales.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "trade/auction_price_history.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

// Draws two auction windows offscreen from a real field scene and checks a few pixels at
// worked-out positions before comparing the whole picture with a stored one. SetUp fixes the
// clock, takes the timer manager away and names three items; OpenAuction then builds the scene,
// and each test hands a filled reply straight to its handler before drawing. The scene, the window
// state and the item table are reached through globals, so TearDown has to undo the changes in
// order.
class AuctionBoardGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 50000;
        // The end pointer is exclusive: this keeps definitions 101, 102 and 103, before their
        // names are overwritten below.
        m_vSavedDefs.assign(&g_aItemDefs[101], &g_aItemDefs[104]);
        std::strcpy(GetItemDef(101).m_szName, "Bronze Blade");
        std::strcpy(GetItemDef(102).m_szName, "Red Herb");
        std::strcpy(GetItemDef(103).m_szName, "Steel Buckler");
    }
    void TearDown() override {
        // Cleared before the scene is destroyed, so that the global never points at a freed scene.
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_AuctionWindowControls.Reset();
        ResetAuctionWindowState();
        g_pTimerManager = m_pSavedTimer;
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), &g_aItemDefs[101]);
        FieldGlTest::TearDown();
    }
    KXFieldScene& OpenAuction() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        // A visible cursor would be drawn into the picture and disturb the comparison.
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        // The player shop panel the auction's windows are chained after, as in the game's layout.
        auto* pShop = new SPanel(-2, 0, 0, 100, 100, 0xFF000000, 4);
        // The id and the place in the container must be set before BuildAuctionWindow runs;
        // hidden, the panel leaves no trace in the picture.
        pShop->SetControlId(kAuctionPlayerShopWindowId);
        pShop->SetVisible(0);
        m_pScene->m_pControlContainer->AddControl(pShop);
        m_pScene->BuildAuctionWindow();
        m_pScene->OpenAuctionWindowNormal();
        return *m_pScene;
    }
    static MsgAuctionReply3973 Board() {
        MsgAuctionReply3973 page{};
        page.m_nKind = kAuctionBoardAll;
        page.m_nRows = 4;
        page.m_nPageCount = 1;
        page.m_nOwnRequests = 2;
        page.m_nMostRequests = 10;
        // The low three bits offer Gold, Cash and Honor; the gear flag is added to them.
        page.m_dwFlags = 0x7u | kAuctionBoardGearOpen;
        page.m_bCanServe = 1;
        const char* aszBuyers[4] = {"Ayla", "Tester", "Bram", "Cato"};
        const uint32_t adwFlags[4] = {0, kAuctionRequestOwn, kAuctionRequestGear,
                                      kAuctionRequestGear | kAuctionRequestSameComputer};
        for (int j = 0; j < 4; ++j) {
            AuctionBuyRequest& r = page.m_aRows[j];
            r.m_nRequestId = 2001 + j;
            // Gives the codes 102, 102, 101 and 103, all of them among the items named in SetUp.
            r.m_nItemCode = j < 2 ? 102 : 101 + 2 * (j - 2);
            r.m_nCurrency = j % 3;
            r.m_nQuantity = j < 2 ? 20 : 7;
            r.m_nQuantityLeft = j < 2 ? 12 : 1;
            r.m_dwFlags = adwFlags[j];
            r.m_nSecondsLeft = 3600 * (j + 1);
            r.m_nUnitPrice = 150 * (j + 1);
            // Copies no terminator; the page was zeroed when it was created, so the byte after the
            // name is already 0.
            std::memcpy(r.m_szBuyerName, aszBuyers[j], std::strlen(aszBuyers[j]));
        }
        return page;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(AuctionBoardGl, TheBoardPageWithItsRows) {
    ASSERT_TRUE(OpenDevice(800, 600));
    KXFieldScene& r = OpenAuction();
    g_AuctionWindowState.m_bRequestsOpen = 1;
    // Puts a second between opening the window and the tab click, so the two do not fall on the
    // same moment.
    g_nGameTime += 1000;
    r.OnAuctionControl(kAuctionRequestsTabId);
    OnAuctionBoardReply(r, Board());

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at (0, 0), design units are pixels: rows 0 and 1 in their two fills, row 4 is not shown.
    EXPECT_TRUE(Near(picture.At(81, 118 + 30), 0xFF25201A, 2)) << std::hex << picture.At(81, 148);
    // Rows are 34 apart, so row 1 starts at 118 + 34 = 152.
    EXPECT_TRUE(Near(picture.At(81, 152 + 30), 0xFF2A241D, 2)) << std::hex << picture.At(81, 182);
    // Row 4 would start at 118 + 4 * 34 = 254; with four rows on the page the window's own fill
    // must show there.
    EXPECT_TRUE(Near(picture.At(81, 254 + 30), 0xFF1E1A16, 2)) << std::hex << picture.At(81, 284);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/auction_board_page", picture, 24, 200));
}

TEST_F(AuctionBoardGl, ThePriceHistoryBars) {
    ASSERT_TRUE(OpenDevice(800, 600));
    KXFieldScene& r = OpenAuction();
    // The item must be the one in the page below, because a reply for another item is dropped.
    OpenAuctionPriceHistory(r, 102);
    MsgAuctionReply3974 page{};
    page.m_nItemCode = 102;
    // The statistics are indexed by currency, 1 being Cash; the days inside count back from today
    // at 0.
    AuctionPriceStats& cash = page.m_aStats[1];
    // Today 1,000 (100 units), two days ago 10 (1 %: 3 units), four days ago 500 (50 units), the others
    // without sales (2 units).
    cash.m_anDayAverage[0] = 1000;
    cash.m_anDayAverage[2] = 10;
    cash.m_anDayAverage[4] = 500;
    cash.m_nWeekAverage = 503;
    cash.m_nLowest = 10;
    cash.m_nHighest = 1100;
    cash.m_nSales = 5;
    cash.m_nUnitsSold = 8;
    cash.m_nBestRequest = 900;
    OnAuctionPriceHistoryReply(r, page);
    ASSERT_TRUE(IsAuctionWindowShown(g_AuctionWindowControls.priceHistory));

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at (110, 40); bar n's left edge at 110 + 18 + 44 n, its foot at 40 + 256 = 296.
    struct {
        // Counts bars from the left, oldest day first, so bar n shows day 6 - n: bar 4 is two days
        // ago and bar 0 is six days ago.
        int n;
        int nHeight;
    } const bars[] = {{6, 100}, {4, 3}, {2, 50}, {0, 2}};
    for (const auto& b : bars) {
        // The last 17 moves the point from the bar's left edge into its inside; for today's bar x
        // is 110 + 18 + 264 + 17 = 409.
        const int x = 110 + 18 + 44 * b.n + 17;
        // The foot at 296 is exclusive, so 295 is the lowest row of a bar.
        EXPECT_TRUE(Near(picture.At(x, 296 - 1), 0xFFF0C878, 8)) << b.n << std::hex << " " << picture.At(x, 295);
        EXPECT_TRUE(Near(picture.At(x, 296 - b.nHeight), 0xFFF0C878, 8))
            << b.n << std::hex << " " << picture.At(x, 296 - b.nHeight);
        // Two rows above the top, leaving one for a soft edge: today's bar is filled at 196 and
        // must be gone at 194.
        EXPECT_FALSE(Near(picture.At(x, 296 - b.nHeight - 2), 0xFFF0C878, 8)) << "above bar " << b.n;
    }
    EXPECT_TRUE(gltest::MatchesExpected("../trade/auction_price_history", picture, 24, 200));
}

} // namespace
