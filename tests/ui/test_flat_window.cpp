// Flat window: the fill, title bar and four edges at several render sizes; reel panel: fixed size, always
// visible, never drawn and never spinning.
#include <algorithm>

#include "ui/s_flat_window.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::QueuedPicture;
using uitest::UiTest;

struct Rect {
    float fX;
    float fY;
    float fWidth;
    float fHeight;
};

class FlatWindow : public UiTest {
protected:
    void SetUp() override { UiTest::SetUp(); }
    // The device must exist before the scene, and both before the window is built. Position (10,
    // 20) and height 100 are fixed here, so the expected numbers in the tests follow from those
    // values, the render size, and the width and title height passed in.
    SFlatWindow* Build(uint32_t uWidth, uint32_t uHeight, float fWidth, float fTitle) {
        MakeDevice(uWidth, uHeight);
        MakeScene();
        auto* p = new SFlatWindow(10, 20, fWidth, 100, fTitle, 0xff101820);
        Container().AddControl(p);
        return p;
    }
    // Checks that a piece was queued exactly once, with this rectangle and color. The size
    // assertion comes first because the lines below index element 0. A failed ASSERT leaves this
    // helper but not the calling test, so the remaining pieces are still checked, and szName tells
    // which one failed.
    static void ExpectRect(const std::vector<QueuedPicture>& v, const SPanel* pPiece, const Rect& r, uint32_t dwColor,
                           const char* szName) {
        const auto vPiece = Of(v, &pPiece->m_Sprite);
        ASSERT_EQ(vPiece.size(), 1u) << szName;
        EXPECT_FLOAT_EQ(vPiece[0].fX, r.fX) << szName;
        EXPECT_FLOAT_EQ(vPiece[0].fY, r.fY) << szName;
        EXPECT_FLOAT_EQ(vPiece[0].fWidth, r.fWidth) << szName;
        EXPECT_FLOAT_EQ(vPiece[0].fHeight, r.fHeight) << szName;
        EXPECT_EQ(vPiece[0].dwColor, dwColor) << szName;
    }
};

TEST_F(FlatWindow, DesignSizeDrawsOnePixelEdgesAndTheTitleBar) {
    SFlatWindow* p = Build(1024, 768, 200, 24);
    EXPECT_EQ(p->m_nKind, kControlKindPanel);
    const auto v = Frame();
    ExpectRect(v, p, {10, 20, 200, 100}, 0xff101820, "fill");
    // The title fill lies inside the one-pixel edges: x 10 + 1, y 20 + 1, width 200 - 2, height 24
    // - 1. It ends at 21 + 23 = 44, where the title line begins.
    ExpectRect(v, p->m_pTitleFill.get(), {11, 21, 198, 23}, 0xff28221b, "title fill");
    ExpectRect(v, p->m_pTitleLine.get(), {11, 44, 198, 1}, 0xff4a3b28, "title line");
    ExpectRect(v, p->m_pTopEdge.get(), {10, 20, 200, 1}, 0xff7a5e36, "top");
    // The far edges lie within the window's own size rather than outside it: bottom at 20 + 100 -
    // 1 = 119, right at 10 + 200 - 1 = 209.
    ExpectRect(v, p->m_pBottomEdge.get(), {10, 119, 200, 1}, 0xff7a5e36, "bottom");
    ExpectRect(v, p->m_pLeftEdge.get(), {10, 20, 1, 100}, 0xff7a5e36, "left");
    ExpectRect(v, p->m_pRightEdge.get(), {209, 20, 1, 100}, 0xff7a5e36, "right");
    // All in the fill's list, after it, in the order fill, title, edges.
    auto at = [&](const SPanel* pPiece) {
        // Finds a piece's queued picture by the address of its sprite, so two edges with equal
        // size and color are still told apart.
        return std::find_if(v.begin(), v.end(), [&](const QueuedPicture& q) { return q.pRecord == &pPiece->m_Sprite; });
    };
    const int nList = at(p)->nList;
    const SPanel* apOrder[] = {p,
                               p->m_pTitleFill.get(),
                               p->m_pTitleLine.get(),
                               p->m_pTopEdge.get(),
                               p->m_pBottomEdge.get(),
                               p->m_pLeftEdge.get(),
                               p->m_pRightEdge.get()};
    for (size_t i = 0; i < std::size(apOrder); ++i) {
        EXPECT_EQ(at(apOrder[i])->nList, nList) << i;
        if (i > 0) {
            // Iterators into the same vector compare by position, so this checks the queue order
            // itself: a later picture covers an earlier one.
            EXPECT_LT(at(apOrder[i - 1]), at(apOrder[i])) << i;
        }
    }
}

TEST_F(FlatWindow, TwiceTheDesignSizeDrawsTwoPixelEdgesAndADoubleTitle) {
    SFlatWindow* p = Build(2048, 1536, 200, 24);
    const auto v = Frame();
    ExpectRect(v, p, {20, 40, 400, 200}, 0xff101820, "fill");
    // The scale is 2048 / 1024 = 2, so edges are two pixels thick. The title fill starts at 20 + 2
    // and 40 + 2, is 400 - 4 wide and 48 - 2 high, and the line follows at 42 + 46 = 88.
    ExpectRect(v, p->m_pTitleFill.get(), {22, 42, 396, 46}, 0xff28221b, "title fill");
    ExpectRect(v, p->m_pTitleLine.get(), {22, 88, 396, 2}, 0xff4a3b28, "title line");
    ExpectRect(v, p->m_pBottomEdge.get(), {20, 238, 400, 2}, 0xff7a5e36, "bottom");
    ExpectRect(v, p->m_pRightEdge.get(), {418, 40, 2, 200}, 0xff7a5e36, "right");
}

TEST_F(FlatWindow, SmallerRenderSizesKeepOnePixelEdges) {
    // The scale here is 800 / 1024, about 0.78. An edge scaled like the rest would be thinner than
    // one pixel, so the thickness has a lower limit of one.
    SFlatWindow* p = Build(800, 600, 200, 24);
    const auto v = Frame();
    const auto vTop = Of(v, &p->m_pTopEdge->m_Sprite);
    ASSERT_EQ(vTop.size(), 1u);
    EXPECT_FLOAT_EQ(vTop[0].fHeight, 1.0f);
    const auto vLeft = Of(v, &p->m_pLeftEdge->m_Sprite);
    ASSERT_EQ(vLeft.size(), 1u);
    EXPECT_FLOAT_EQ(vLeft[0].fWidth, 1.0f);
    const auto vLine = Of(v, &p->m_pTitleLine->m_Sprite);
    ASSERT_EQ(vLine.size(), 1u);
    // The title line stands one scaled title height below the window's top: 600 * 24 / 768 = 18.75
    // pixels.
    EXPECT_FLOAT_EQ(vLine[0].fY, p->m_fY + 600.0f * 24.0f / 768.0f);
}

TEST_F(FlatWindow, NoTitleHeightDrawsNoTitleBar) {
    // A negative title height must behave like zero. Each round makes its own device, scene and
    // window.
    for (float fTitle : {0.0f, -5.0f}) {
        SFlatWindow* p = Build(1024, 768, 200, fTitle);
        const auto v = Frame();
        EXPECT_TRUE(Of(v, &p->m_pTitleFill->m_Sprite).empty()) << fTitle;
        EXPECT_TRUE(Of(v, &p->m_pTitleLine->m_Sprite).empty()) << fTitle;
        // The top edge is still drawn, which shows that the window was rendered and just its title
        // bar is missing.
        EXPECT_EQ(Of(v, &p->m_pTopEdge->m_Sprite).size(), 1u) << fTitle;
    }
}

TEST_F(FlatWindow, WidthOfOneOverlapsTheSideEdgesAndDrawsNoTitleFill) {
    // With a width of 1, the inside is 1 - 2 = -1 pixels wide, so neither title piece can be
    // drawn. The right edge lands at 10 + 1 - 1 = 10, exactly on the left one.
    SFlatWindow* p = Build(1024, 768, 1, 24);
    const auto v = Frame();
    EXPECT_TRUE(Of(v, &p->m_pTitleFill->m_Sprite).empty());
    EXPECT_TRUE(Of(v, &p->m_pTitleLine->m_Sprite).empty());
    ExpectRect(v, p->m_pLeftEdge.get(), {10, 20, 1, 100}, 0xff7a5e36, "left");
    ExpectRect(v, p->m_pRightEdge.get(), {10, 20, 1, 100}, 0xff7a5e36, "right");
}

TEST_F(FlatWindow, ThePiecesTakeNoMouseAndAreNotChildren) {
    SFlatWindow* p = Build(1024, 768, 200, 24);
    // The pieces are reached through the window's own members, so code that walks the child list
    // does not meet them.
    EXPECT_EQ(p->GetFirstChild(), nullptr);
    EXPECT_EQ(p->m_pTopEdge->m_bTakesMouse, 0);
}

class ReelPanel : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(2048, 1536);
        MakeScene();
    }
};

TEST_F(ReelPanel, FixedSizeAlwaysVisibleNeverDrawnNeverSpinning) {
    auto* p = new SReelPanel(330, 21, 79, 7, 8, 9);
    Container().AddControl(p);
    EXPECT_EQ(p->m_nKind, kControlKindPanel);
    // At twice the design size the position arguments 21 and 79 become 42 and 158.
    EXPECT_FLOAT_EQ(p->m_fX, 42.0f);
    EXPECT_FLOAT_EQ(p->m_fY, 158.0f);
    EXPECT_FLOAT_EQ(p->m_fWidth, 372.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 360.0f);
    EXPECT_EQ(p->m_Sprite.m_dwColor, 0x01010101u);
    // The call to hide the panel has no effect: it still reports itself visible.
    p->SetVisible(0);
    EXPECT_EQ(p->IsVisible(), 1);
    // A nonzero spin value is set first, so the idle state checked below is not merely the result
    // of having nothing to spin.
    p->m_nSpinValue = 5;
    p->StartSpin(1, 0, 0, 0, 3000);
    EXPECT_EQ(p->m_byBusy, 0);
    EXPECT_EQ(p->m_nSpinState, 0);
    EXPECT_FLOAT_EQ(p->m_vSpin.x, 0.0f);
    // Being visible does not mean being drawn: the frame holds no picture for the panel's sprite.
    EXPECT_TRUE(Of(Frame(), &p->m_Sprite).empty());
}

} // namespace
