// The result banner's text, colour, size, time and blink, over a game window, with a scripted clock.
#include "casino/casino_result_banner.h"

#include <gtest/gtest.h>

#include <memory>

#include "casino/casino_frame_hooks.h"
#include "core/startup_globals.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace {

// Shows results over a 400 x 300 anchor window and reads back the banner's controls and state,
// with every time passed in by the test. A result arrives either directly through
// ShowCasinoResultAt or by QueueCasinoResult and then ShowQueuedCasinoResult;
// UpdateCasinoResultBanner later decides whether it stays and in which colour. All of this goes
// through the global g_CasinoResultBanner, so the fixture builds the banner's controls into a new
// container before each test and resets the global afterwards.
class ResultBanner : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContainer = std::make_unique<SControlContainer>();
        BuildCasinoResultBanner(m_pContainer.get());
        m_pAnchor = new SFlatWindow(100, 50, 400, 300, 0, 0xFF1E1A16);
        m_pContainer->AddControl(m_pAnchor);
    }
    // The global is cleared while its controls still exist, and only then is the container
    // destroyed. A result or queue flag left behind would otherwise carry over into the next test.
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        m_pContainer.reset();
    }
    std::unique_ptr<SControlContainer> m_pContainer;
    // A plain pointer that the fixture never deletes; use it only while the container lives.
    SControl* m_pAnchor = nullptr;
};

TEST_F(ResultBanner, IsBuiltHidden) {
    ASSERT_NE(g_CasinoResultBanner.Window(), nullptr);
    ASSERT_NE(g_CasinoResultBanner.Text(), nullptr);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 0);
    // The banner lies over the game window, so it must let the mouse through to the buttons
    // beneath.
    EXPECT_EQ(g_CasinoResultBanner.Window()->m_bTakesMouse, 0);
}

struct BannerCase {
    int64_t nStake;
    int64_t nNet;
    const char* szText;
    uint32_t dwColour;
    bool bBig;
};

class BannerResult : public ResultBanner, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerResult, ShowsTextColourAndKind) {
    const BannerCase& c = GetParam();
    ShowCasinoResultAt(m_pAnchor, 0, c.nStake, c.nNet, 1000);
    const CasinoResultBanner& b = g_CasinoResultBanner;
    EXPECT_EQ(b.Window()->IsVisible(), 1);
    EXPECT_STREQ(b.Text()->GetText(), c.szText);
    EXPECT_EQ(b.colour, c.dwColour);
    EXPECT_EQ(b.big, c.bBig);
    EXPECT_EQ(b.shownAt, 1000u);
}

// A win is big from ten times the stake: 1,000 on 100 qualifies, 999 does not, and a stake of 0
// never does. Ten times INT64_MAX does not fit in 64 bits, nor does INT64_MIN with its sign
// turned, so both extremes are covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerResult,
    ::testing::Values(BannerCase{100, 1000, "BIG WIN! +1,000 Gold", kCasinoGold, true},
                      BannerCase{100, 999, "WIN +999 Gold", kCasinoGold, false},
                      BannerCase{0, 5000, "WIN +5,000 Gold", kCasinoGold, false},
                      BannerCase{100, 0, "PUSH - stake returned", kCasinoLight, false},
                      BannerCase{100, -100, "LOSE -100 Gold", kCasinoRed, false},
                      // No overflow in the big-win test, nor a lost digit in the amount.
                      BannerCase{INT64_MAX, INT64_MAX, "WIN +9,223,372,036,854,775,807 Gold", kCasinoGold, false},
                      BannerCase{1, INT64_MIN, "LOSE -9,223,372,036,854,775,808 Gold", kCasinoRed, false}));

TEST_F(ResultBanner, IsPlacedOverTheAnchor) {
    ShowCasinoResultAt(m_pAnchor, 1, 10, -5, 0);
    const CasinoResultBanner& b = g_CasinoResultBanner;
    // No render device: design and render sizes agree, so the anchor is 400 x 300 at (100, 50).
    const float W = b.Window()->m_fWidth;
    const float H = b.Window()->m_fHeight;
    // The width may grow with the text but is at least 60% of the anchor's, here 240.
    EXPECT_GE(W, 0.6f * 400.0f);
    EXPECT_FLOAT_EQ(H, 2.0f * 12.0f + 28.0f);
    EXPECT_FLOAT_EQ(b.Window()->m_fX, 100.0f + (400.0f - W) * 0.5f);
    // The banner's middle sits 42% down the anchor: 50 + 126 - 26 gives a top edge of 150 for a
    // height of 52.
    EXPECT_FLOAT_EQ(b.Window()->m_fY, 50.0f + 300.0f * 0.42f - H * 0.5f);
    // Measured inside the banner, not on the screen: (52 - 24) / 2 = 14.
    EXPECT_FLOAT_EQ(b.Text()->m_fY, (H - 24.0f) * 0.5f);
    EXPECT_FLOAT_EQ(b.Text()->m_fHeight, 28.0f);
}

TEST_F(ResultBanner, NestedAnchorCountsItsAncestors) {
    auto* pInner = new SFlatWindow(20, 10, 200, 100, 0, 0xFF1E1A16);
    m_pAnchor->AddChild(pInner);
    ShowCasinoResultAt(pInner, 0, 10, 5, 0);
    const CasinoResultBanner& b = g_CasinoResultBanner;
    // The inner window's 10 is relative to its parent at 50, hence 60; using its own offset alone
    // would put the banner 50 too high.
    EXPECT_FLOAT_EQ(b.Window()->m_fY, 60.0f + 100.0f * 0.42f - b.Window()->m_fHeight * 0.5f);
}

// A result that cannot be shown is still taken off the queue, so it does not pop up late when the
// window is opened again.
TEST_F(ResultBanner, HiddenOrMissingAnchorShowsNothingButConsumesTheQueue) {
    QueueCasinoResult(0, 100, 50);
    m_pAnchor->SetVisible(0);
    ShowQueuedCasinoResult(m_pAnchor);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 0);
    EXPECT_FALSE(g_CasinoResultBanner.queued);
    ShowCasinoResultAt(nullptr, 0, 100, 50, 0);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 0);
}

TEST_F(ResultBanner, QueueKeepsTheNewestResult) {
    QueueCasinoResult(0, 100, 50);
    // The queue has a single slot: this call replaces the +50 Gold result, including its currency.
    QueueCasinoResult(2, 100, -30);
    ShowQueuedCasinoResult(m_pAnchor);
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), "LOSE -30 Honor");
    EXPECT_FALSE(g_CasinoResultBanner.queued);
    // Nothing queued: nothing shown again.
    g_CasinoResultBanner.Window()->SetVisible(0);
    ShowQueuedCasinoResult(m_pAnchor);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 0);
}

struct TimeCase {
    int64_t nNet;
    uint32_t uAfter; // ms after shown
    bool bVisible;
    uint32_t dwColour;
};

class BannerTime : public ResultBanner, public ::testing::WithParamInterface<TimeCase> {};

// The case's colour matters only while the banner is visible, so the hidden cases carry 0.
TEST_P(BannerTime, StaysForItsDurationAndBlinksWhenBig) {
    const TimeCase& c = GetParam();
    const uint32_t uShown = 50000;
    ShowCasinoResultAt(m_pAnchor, 0, 100, c.nNet, uShown);
    UpdateCasinoResultBanner(uShown + c.uAfter);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible() != 0, c.bVisible);
    if (c.bVisible) {
        // Labels hold their colour after dimming by the global brightness, so the expected colour
        // has to go through the same function.
        EXPECT_EQ(g_CasinoResultBanner.Text()->m_aLabels[0].m_dwTextColor, DimLabelColor(c.dwColour, g_nBrightness));
    }
}

// A big win stays 2500 ms and other results 1000 ms, the last millisecond included. Only big wins
// blink, swapping colour every 200 ms: 199 / 200 = 0 is gold, 200 / 200 = 1 is light, 2500 / 200 =
// 12 is gold again. In the last case 50000 + 0xFFFFFFFF wraps to 49999, so the unsigned elapsed
// time is huge and the banner hides.
INSTANTIATE_TEST_SUITE_P(Cases, BannerTime,
                         ::testing::Values(TimeCase{1000, 0, true, kCasinoGold}, TimeCase{1000, 199, true, kCasinoGold},
                                           TimeCase{1000, 200, true, kCasinoLight},
                                           TimeCase{1000, 400, true, kCasinoGold},
                                           TimeCase{1000, 2500, true, kCasinoGold}, TimeCase{1000, 2501, false, 0},
                                           TimeCase{999, 1000, true, kCasinoGold}, TimeCase{999, 1001, false, 0},
                                           TimeCase{-5, 600, true, kCasinoRed},
                                           // A clock before the start (wrapped) hides it.
                                           TimeCase{999, 0xFFFFFFFFu, false, 0}));

TEST_F(ResultBanner, HidingTheGameWindowHidesTheBannerNextFrame) {
    ShowCasinoResultAt(m_pAnchor, 0, 100, 1000, 10);
    // Only 10 ms of the 2500 have passed at the next update, so it is the hidden anchor that ends
    // the banner and not its duration.
    m_pAnchor->SetVisible(0);
    UpdateCasinoResultBanner(20);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 0);
}

TEST_F(ResultBanner, ForgetsItsControlsWhenTheirContainerGoes) {
    ShowCasinoResultAt(m_pAnchor, 0, 100, 1000, 10);
    // Destroying the container must clear the banner's pointers by itself; no Reset is called here
    // before the checks.
    m_pContainer.reset();
    EXPECT_EQ(g_CasinoResultBanner.Window(), nullptr);
    EXPECT_EQ(g_CasinoResultBanner.Text(), nullptr);
    // The next field scene's frame reaches nothing of the last one.
    UpdateCasinoResultBanner(20);
}

TEST(ResultBannerUnbuilt, DoesNothingWithoutItsControls) {
    // This test has no fixture, so it clears the global itself to be sure that no controls are
    // registered.
    g_CasinoResultBanner.Reset();
    SControl anchor(0, 0, 10, 10);
    ShowCasinoResultAt(&anchor, 0, 1, 1, 0);
    UpdateCasinoResultBanner(5);
    EXPECT_EQ(g_CasinoResultBanner.Window(), nullptr);
}

} // namespace
