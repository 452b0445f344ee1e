// The auction's browse page drawn by the GL back end (Mesa, offscreen): three listings, the price column
// selected for "price high to low".
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

// Draws the browse page offscreen from a real field scene and checks three pixels before comparing
// the whole picture with a stored one. SetUp fixes the clock and names three items, the test
// builds the window and passes a filled list page straight to its handler, and TearDown restores
// the item table and the timer manager.
class AuctionBrowseGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 50000;
        // Keeps the raw bytes of definitions 101 to 103; the buffer's size sets how many are saved
        // and restored.
        std::memcpy(m_aSavedDefs, &g_aItemDefs[101], sizeof(m_aSavedDefs));
        std::strcpy(GetItemDef(101).m_szName, "Bronze Blade");
        std::strcpy(GetItemDef(102).m_szName, "Steel Buckler");
        std::strcpy(GetItemDef(103).m_szName, "Swift Mount");
    }
    void TearDown() override {
        // The global must let go of the scene before the scene is destroyed.
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_AuctionWindowControls.Reset();
        g_pTimerManager = m_pSavedTimer;
        std::memcpy(&g_aItemDefs[101], m_aSavedDefs, sizeof(m_aSavedDefs));
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    uint8_t m_aSavedDefs[3 * sizeof(ItemDef)] = {};
};

TEST_F(AuctionBrowseGl, BrowsePageWithRowsAndTheSelectedPriceColumn) {
    ASSERT_TRUE(OpenDevice(800, 600));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
        m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
    }
    KXFieldScene& r = *m_pScene;
    r.BuildAuctionWindow();
    // Set before the window opens, so that it opens with the price column already selected.
    g_AuctionWindowState.m_nSortOrder = 3;
    r.OpenAuctionWindowNormal();

    MsgAuctionList page{};
    page.m_nKind = kAuctionBrowse;
    page.m_nRows = 3;
    page.m_nPageCount = 2;
    page.m_nMostListings = 10;
    page.m_nOwnListings = 1;
    page.m_anBalance[0] = 1234567;
    const char* aszSellers[3] = {"Ayla", "Bram", "Cato"};
    for (int j = 0; j < 3; ++j) {
        AuctionListing& row = page.m_aRows[j];
        row.m_nListingId = 70 + j;
        row.m_Item.m_nItemCode = int16_t(101 + j);
        row.m_nCurrency = j;
        row.m_nPrice = 1500 * (j + 1);
        // Only the middle row has a buy-now price, so rows with and without one are both drawn.
        row.m_nBuyNowPrice = j == 1 ? 9000 : 0;
        row.m_nBids = j;
        // One, two and three seconds past the full hours: 3601, 7202 and 10803.
        row.m_nSecondsLeft = 3601 * (j + 1);
        // Only the last row has flags: bit 1, and the value 2 in the top four bits.
        row.m_dwFlags = j == 2 ? (1u << 1) | (2u << 28) : 0;
        // Each name has exactly four letters; the zeroed page supplies the terminator, and a name
        // of another length would need another count.
        std::memcpy(row.m_szSellerName, aszSellers[j], 4);
    }
    OnAuctionListReply(r, page);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at (0, 0), design units are pixels. Row 0's background at (80, 118), 474 x 32, row 1's
    // 34 lower; a point left of the list grid shows each plain fill.
    EXPECT_TRUE(Near(picture.At(81, 118 + 30), 0xFF25201A, 2)) << std::hex << picture.At(81, 148);
    // Row 1 starts at 118 + 34 = 152, so the point is at y 182; the missing row 3 would start at
    // 118 + 3 * 34 = 220.
    EXPECT_TRUE(Near(picture.At(81, 152 + 30), 0xFF2A241D, 2)) << std::hex << picture.At(81, 182);
    // Row 3 has no listing: the window's own fill shows there.
    EXPECT_TRUE(Near(picture.At(81, 220 + 30), 0xFF1E1A16, 2)) << std::hex << picture.At(81, 250);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/auction_browse_page", picture, 24, 200));
}

} // namespace
