// Scroll bar: the refresh, arrow and drag arithmetic as tables, and the control's thumb placement, reports,
// arrow clicks, drags and resizing.
#include <utility>
#include <vector>

#include "ui/s_scroll_bar.h"
#include "ui/scroll_bar_maths.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

// Keeps each report as a (control id, value) pair in arrival order, so a test can check the exact
// sequence, repeated values included, and also that nothing was reported.
class RecordingListener : public IEventListener {
public:
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        return 1;
    }
    std::vector<std::pair<int32_t, int32_t>> m_vEvents;
};

struct ClampCase {
    int32_t nPosition;
    int32_t nMaximum;
    int32_t nExpected;
};

TEST(ScrollBarMaths, ClampKeepsThePositionInRange) {
    // With a maximum of 0 the only position left is 0, so 4 becomes 0.
    const ClampCase aCases[] = {{-3, 10, 0}, {0, 10, 0}, {7, 10, 7}, {10, 10, 10}, {11, 10, 10}, {4, 0, 0}};
    for (const ClampCase& c : aCases) {
        EXPECT_EQ(ClampScrollPosition(c.nPosition, c.nMaximum), c.nExpected) << c.nPosition << " of " << c.nMaximum;
    }
}

// The free track is nTrack - fThumb, and nExpected is measured from the start of the track,
// without the 17 units that the control adds for the first arrow.
struct ThumbCase {
    int32_t nTrack;
    float fThumb;
    int32_t nPosition;
    int32_t nMaximum;
    int32_t nExpected;
};

TEST(ScrollBarMaths, ThumbOffsetIsTruncatedShareOfTheFreeTrack) {
    const ThumbCase aCases[] = {
        {83, 12.0f, 0, 10, 0},   {83, 12.0f, 5, 10, 35}, // 71 x 5 / 10 = 35.5
        {83, 12.0f, 10, 10, 71}, {100, 17.0f, 1, 3, 27}, // 83 / 3 = 27.67
        {83, 12.0f, 5, 0, 0},                            // no maximum: no thumb move
    };
    for (const ThumbCase& c : aCases) {
        EXPECT_EQ(ComputeThumbOffset(c.nTrack, c.fThumb, c.nPosition, c.nMaximum), c.nExpected)
            << c.nPosition << " of " << c.nMaximum;
    }
}

struct StepCase {
    int32_t nPosition;
    int32_t nMaximum;
    int32_t nUp;
    int32_t nDown;
};

TEST(ScrollBarMaths, ArrowsStepByFiveAndStopAtTheEnds) {
    // Both ends are limited after the step of five: 3 - 5 = -2 gives 0, and 9 + 5 = 14 gives 12.
    // From 7 the step lands exactly on 12.
    const StepCase aCases[] = {
        {0, 12, 0, 5}, {3, 12, 0, 8}, {5, 12, 0, 10}, {6, 12, 1, 11}, {9, 12, 4, 12}, {12, 12, 7, 12}, {7, 12, 2, 12},
    };
    for (const StepCase& c : aCases) {
        EXPECT_EQ(ScrollUpPosition(c.nPosition), c.nUp) << "up from " << c.nPosition;
        EXPECT_EQ(ScrollDownPosition(c.nPosition, c.nMaximum), c.nDown) << "down from " << c.nPosition;
    }
}

// nOffset and nPosition are compared only where bDone is true; in the refused case they are
// placeholders.
struct DragCase {
    float fPointer;
    float fStart;
    int32_t nTrack;
    float fThumb;
    int32_t nMaximum;
    bool bDone;
    int32_t nOffset;
    int32_t nPosition;
};

TEST(ScrollBarMaths, DragGivesTheTruncatedPositionLimitedToTheRange) {
    // The offset is pointer - start - 17, and the position is offset x maximum / (track - thumb),
    // truncated. For 77 with start 40 that is 20, then 200 / 71 = 2.8, so 2. Only the position is
    // limited: the offset stays at 183 or -12 when the pointer is beyond an end. A thumb as long
    // as the track leaves a free track of 0, which cannot be divided by.
    const DragCase aCases[] = {
        {17.0f, 0.0f, 83, 12.0f, 10, true, 0, 0},     // the very top
        {53.0f, 0.0f, 83, 12.0f, 10, true, 36, 5},    // 360 / 71 = 5.07
        {88.0f, 0.0f, 83, 12.0f, 10, true, 71, 10},   // the bottom of the free track
        {200.0f, 0.0f, 83, 12.0f, 10, true, 183, 10}, // past the end is limited
        {5.0f, 0.0f, 83, 12.0f, 10, true, -12, 0},    // above the first arrow is limited
        {77.0f, 40.0f, 83, 12.0f, 10, true, 20, 2},   // relative to the bar's start
        {30.0f, 0.0f, 12, 12.0f, 10, false, 0, 0},    // the thumb fills the track: nothing
    };
    for (const DragCase& c : aCases) {
        ScrollDrag drag;
        // A mismatch here ends the whole test, so the fields of drag are not read after an
        // unexpected result.
        ASSERT_EQ(ComputeScrollDrag(c.fPointer, c.fStart, c.nTrack, c.fThumb, c.nMaximum, &drag), c.bDone)
            << c.fPointer;
        if (c.bDone) {
            EXPECT_EQ(drag.m_nThumbOffset, c.nOffset) << c.fPointer;
            EXPECT_EQ(drag.m_nPosition, c.nPosition) << c.fPointer;
        }
    }
}

class ScrollBar : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
    }
    // A vertical bar 12 x 117 at (0, 0): track 83, thumb 12.
    SScrollBar* MakeVertical(int32_t nPosition, int32_t nMaximum) {
        auto* p = new SScrollBar(nPosition, nMaximum, 0, 0, 12, 117, 0, 0, 0, 0);
        Container().AddControl(p);
        // The listener is attached after construction, so whatever the constructor does to place
        // the thumb is not recorded. The id of 1 is the first half of each pair expected below.
        p->SetEventListener(&m_listener);
        p->SetControlId(1);
        return p;
    }
    // Hands over the recorded pairs and leaves the list empty. A bare call therefore discards what
    // came before, and each later check sees only the reports made since the previous call.
    std::vector<std::pair<int32_t, int32_t>> Reports() { return std::exchange(m_listener.m_vEvents, {}); }
    using Reports_t = std::vector<std::pair<int32_t, int32_t>>;

    // Every bar from MakeVertical holds this object's address, so it has to outlive any call that
    // can make the bar report.
    RecordingListener m_listener;
};

TEST_F(ScrollBar, VerticalPartsAndThumbPlacement) {
    SScrollBar* p = MakeVertical(5, 10);
    EXPECT_EQ(p->m_nKind, kControlKindScrollBar);
    EXPECT_EQ(p->m_nTrackLength, 83);
    EXPECT_FLOAT_EQ(p->m_fThumbSize, 12.0f);
    EXPECT_EQ(p->m_pFirstArrow->m_Sprite.m_nPicture, 423);
    EXPECT_EQ(p->m_pSecondArrow->m_Sprite.m_nPicture, 424);
    EXPECT_FLOAT_EQ(p->m_pSecondArrow->m_fY, 107.0f);
    EXPECT_EQ(p->m_pThumb->m_Sprite.m_nPicture, 425);
    EXPECT_EQ(p->m_pTrack->m_Sprite.m_nPicture, 426);
    // The track is added last, so it comes first and draws below the others.
    EXPECT_EQ(p->GetFirstChild(), p->m_pTrack);
    EXPECT_EQ(p->m_pTrack->GetControlId(), kScrollPartTrack);
    // The thumb's coordinate is its truncated offset plus 17 for the first arrow: 71 x 5 / 10 =
    // 35.5, so 35 + 17 = 52.
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fY, 35.0f + 17.0f);
    p->SetValue(10);
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fY, 71.0f + 17.0f);
    EXPECT_EQ(Reports(), (Reports_t{{1, 10}}));
}

TEST_F(ScrollBar, LeftSideBarSitsFiveUnitsLeft) {
    // The last argument selects the left-side layout. The thumb still stands one unit to the right
    // of the arrow, at -4 against -5.
    auto* p = new SScrollBar(0, 0, 0, 0, 12, 117, 0, 0, 0, 1);
    Container().AddControl(p);
    EXPECT_FLOAT_EQ(p->m_pFirstArrow->m_fX, -5.0f);
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fX, -4.0f);
}

TEST_F(ScrollBar, HorizontalBarMovesItsThumbAlongX) {
    // The seventh argument, 1, makes the bar horizontal. Its length then comes from the width: 134
    // - 2 x 17 = 100 for the track, and the second arrow starts at 134 - 17 = 117.
    auto* p = new SScrollBar(2, 4, 0, 0, 134, 20, 1, 0, 0, 0);
    Container().AddControl(p);
    EXPECT_EQ(p->m_nTrackLength, 100);
    EXPECT_FLOAT_EQ(p->m_fThumbSize, 17.0f);
    EXPECT_FLOAT_EQ(p->m_pSecondArrow->m_fX, 117.0f);
    // trunc((100 - 17) x 2 / 4) = 41
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fX, 41.0f + 17.0f);
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fY, 0.0f);
}

TEST_F(ScrollBar, NoMaximumNeverMovesTheThumbNorReports) {
    // The starting position 7 lies beyond the maximum of 0, and so does the 3 set below; both end
    // as 0.
    SScrollBar* p = MakeVertical(7, 0);
    const float fThumbY = p->m_pThumb->m_fY;
    p->SetValue(3);
    p->ScrollDown();
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fY, fThumbY);
    EXPECT_TRUE(Reports().empty());
    // Raising the maximum refreshes the bar, and that alone sends a report, although the value is
    // still 0.
    p->SetMaximum(10);
    EXPECT_EQ(Reports(), (Reports_t{{1, 0}}));
}

TEST_F(ScrollBar, ArrowStepsReportEvenWithoutAMove) {
    SScrollBar* p = MakeVertical(3, 12);
    Reports();
    p->ScrollUp();
    EXPECT_EQ(p->GetValue(), 0);
    // The bar already stands at 0, yet this second step must send its own report, hence two equal
    // pairs below.
    p->ScrollUp();
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_EQ(Reports(), (Reports_t{{1, 0}, {1, 0}}));
    p->SetValue(9);
    p->ScrollDown();
    EXPECT_EQ(p->GetValue(), 12);
}

TEST_F(ScrollBar, ReleasesOnTheArrowsScroll) {
    SScrollBar* p = MakeVertical(10, 20);
    Reports();
    // A release at y = 5 falls on the first arrow and steps 10 down to 5; the one at y = 110 falls
    // on the second arrow and steps back to 10.
    p->OnMouseEvent(kMouseLeftUp, 0, 5, 5);
    EXPECT_EQ(p->GetValue(), 5);
    p->OnMouseEvent(kMouseLeftUp, 0, 5, 110);
    EXPECT_EQ(p->GetValue(), 10);
    // A press or a release between the arrows does nothing; the bar never consumes.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 5, 5), 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 5, 60), 0);
    EXPECT_EQ(p->GetValue(), 10);
    // With this flag cleared, the same release that scrolled at the start of the test is ignored.
    p->m_bTakesMouse = 0;
    p->OnMouseEvent(kMouseLeftUp, 0, 5, 5);
    EXPECT_EQ(p->GetValue(), 10);
}

TEST_F(ScrollBar, DraggingInsideTheBandMovesAndReports) {
    SScrollBar* p = MakeVertical(0, 10);
    Reports();
    // Without the left button, or outside the band, nothing happens.
    p->OnMouseEvent(kMouseMove, 0, 5, 53);
    // The button is held, but y = 10 is still over the first arrow, outside the band that accepts
    // drags.
    p->OnMouseEvent(kMouseMove, kMouseFlagLeftHeld, 5, 10);
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_TRUE(Reports().empty());
    // The offset is 53 - 17 = 36, and 36 x 10 / 71 = 5.07 gives position 5, reported once.
    p->OnMouseEvent(kMouseMove, kMouseFlagLeftHeld, 5, 53);
    EXPECT_EQ(p->GetValue(), 5);
    EXPECT_EQ(Reports(), (Reports_t{{1, 5}}));
}

TEST_F(ScrollBar, DragToTheTopStoresZeroWithoutAReport) {
    SScrollBar* p = MakeVertical(6, 10);
    Reports();
    // y = 17 is the first point past the arrow, so the offset and the position are both 0. The
    // value is stored at once, but the listener learns of it only at the next Refresh.
    p->OnMouseEvent(kMouseMove, kMouseFlagLeftHeld, 5, 17);
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_TRUE(Reports().empty());
    p->Refresh();
    EXPECT_EQ(Reports(), (Reports_t{{1, 0}}));
}

TEST_F(ScrollBar, ResizingAVerticalBarMovesTheSecondArrowAndTrack) {
    SScrollBar* p = MakeVertical(10, 10);
    Reports();
    // The new track is 200 - 34 = 166 and the free track 166 - 12 = 154. At position 10 of 10 the
    // thumb takes all of it, and the resize sends one report even though the value is unchanged.
    p->SetSize(12, 200);
    EXPECT_FLOAT_EQ(p->m_pSecondArrow->m_fY, 183.0f);
    EXPECT_EQ(p->m_nTrackLength, 166);
    EXPECT_FLOAT_EQ(p->m_pThumb->m_fY, 154.0f + 17.0f);
    EXPECT_EQ(Reports(), (Reports_t{{1, 10}}));
    auto* pHorizontal = new SScrollBar(0, 4, 0, 0, 134, 20, 1, 0, 0, 0);
    Container().AddControl(pHorizontal);
    // Resizing a horizontal bar does not recompute its track: it keeps the 100 derived from the
    // original width of 134.
    pHorizontal->SetSize(300, 20);
    EXPECT_EQ(pHorizontal->m_nTrackLength, 100);
}

TEST_F(ScrollBar, PartsAreScaledAsDesignUnits) {
    // Replaces the 1024 x 768 device from SetUp before the bar is built, giving a scale of 2: the
    // height 117 becomes 234, and the track is 234 - 34 = 200.
    MakeDevice(2048, 1536);
    SScrollBar* p = MakeVertical(0, 10);
    EXPECT_FLOAT_EQ(p->m_fHeight, 234.0f);
    EXPECT_EQ(p->m_nTrackLength, 200);
    EXPECT_FLOAT_EQ(p->m_pFirstArrow->m_fHeight, 34.0f);
}

} // namespace
