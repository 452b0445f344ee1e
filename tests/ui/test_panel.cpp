// Panels: what they queue and where they are culled, title-band dragging held inside the window with one
// capture at a time, the hover control and the events they consume.
#include "ui/s_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

// Fixture with a 1024 by 768 device and one scene. The base SetUp runs first, then the device is
// made, then the scene. The drag limits and cull edges in the tests are worked out from these two
// sizes.
class Panel : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
    }
    // The fixed last constructor argument, 4, comes back as nKind in the queued record.
    SPanel* Add(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor) {
        auto* p = new SPanel(nPicture, fX, fY, fWidth, fHeight, dwColor, 4);
        Container().AddControl(p);
        return p;
    }
};

struct CullCase {
    const char* szName;
    int32_t nPicture;
    uint32_t dwColor;
    float fX;
    float fY;
    bool bQueued;
};

// Panels are 100 by 100, so the right edge is fX + 100: -101 gives -1 and is culled, while -100
// gives 0 and still counts as on screen. The far side is just as lenient, with 1024 queued and
// 1025 not. Zero alpha drops a panel without a picture (-1) but not one with picture 5.
TEST_F(Panel, QueuesUnlessTransparentOrOffScreen) {
    const CullCase aCases[] = {
        {"plain colour without alpha", -1, 0x00FFFFFF, 10, 10, false},
        {"half-transparent black rectangle", -1, 0x80000000, 10, 10, true},
        {"a picture whatever its alpha", 5, 0x00FFFFFF, 10, 10, true},
        {"right edge at -1", 5, 0xFFFFFFFF, -101, 10, false},
        {"right edge at 0", 5, 0xFFFFFFFF, -100, 10, true},
        {"bottom edge at -1", 5, 0xFFFFFFFF, 10, -101, false},
        {"left edge exactly at the render width", 5, 0xFFFFFFFF, 1024, 10, true},
        {"left edge past the render width", 5, 0xFFFFFFFF, 1025, 10, false},
        {"top edge past the render height", 5, 0xFFFFFFFF, 10, 769, false},
    };
    for (const CullCase& c : aCases) {
        SPanel* p = Add(c.nPicture, c.fX, c.fY, 100, 100, c.dwColor);
        // Filtering by the sprite's address keeps records of panels from other rows out of the
        // count.
        const auto vQueued = Of(Frame(), &p->m_Sprite);
        ASSERT_EQ(vQueued.size(), c.bQueued ? 1u : 0u) << c.szName;
        if (c.bQueued) {
            EXPECT_FLOAT_EQ(vQueued[0].fX, c.fX) << c.szName;
            EXPECT_FLOAT_EQ(vQueued[0].fWidth, 100.0f) << c.szName;
            EXPECT_EQ(vQueued[0].dwColor, c.dwColor) << c.szName;
            EXPECT_EQ(vQueued[0].nKind, 4) << c.szName;
        }
        p->m_byDead = 1;
    }
}

// A child's position is relative to its parent: 100 + 10 gives 110 and 50 + 20 gives 70.
TEST_F(Panel, ChildrenDrawAtTheirParentsScreenPosition) {
    SPanel* pWindow = Add(5, 100, 50, 300, 200, 0xFFFFFFFF);
    auto* pChild = new SPanel(6, 10, 20, 30, 30, 0xFFFFFFFF, 4);
    pWindow->AddChild(pChild);
    const auto v = Frame();
    const auto vChild = Of(v, &pChild->m_Sprite);
    ASSERT_EQ(vChild.size(), 1u);
    EXPECT_FLOAT_EQ(vChild[0].fX, 110.0f);
    EXPECT_FLOAT_EQ(vChild[0].fY, 70.0f);
    EXPECT_GT(vChild[0].nList, Of(v, &pWindow->m_Sprite)[0].nList) << "children draw above their parent";
}

// The pointer targets lie far beyond the window, so each result is the clamp itself: 1024 - 200 =
// 824 on the right, 0 at the left and top, 768 - 100 = 668 at the bottom.
TEST_F(Panel, DraggingStopsAtTheWindowEdges) {
    SPanel* p = Add(5, 400, 300, 200, 100, 0xFFFFFFFF);
    p->m_bDraggable = 1;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 410, 305), 1);
    EXPECT_EQ(Container().m_pDraggedPanel, p);
    EXPECT_EQ(p->m_bDragging, 1);
    p->OnMouseEvent(kMouseMove, 1, 2000, 305);
    EXPECT_FLOAT_EQ(p->m_fX, 1024.0f - 200.0f) << "right edge at the window width";
    p->OnMouseEvent(kMouseMove, 1, -3000, -3000);
    EXPECT_FLOAT_EQ(p->m_fX, 0.0f);
    EXPECT_FLOAT_EQ(p->m_fY, 0.0f);
    p->OnMouseEvent(kMouseMove, 1, 5000, 5000);
    EXPECT_FLOAT_EQ(p->m_fY, 768.0f - 100.0f);
    p->OnMouseEvent(kMouseLeftUp, 0, 900, 700);
    EXPECT_EQ(Container().m_pDraggedPanel, nullptr);
    EXPECT_EQ(p->m_bDragging, 0);
    // Read after the release, so only the later move is judged.
    const float fX = p->m_fX;
    p->OnMouseEvent(kMouseMove, 0, 10, 10);
    EXPECT_FLOAT_EQ(p->m_fX, fX) << "no drag after the release";
}

// Both panels have their top at y 0, so the band covers y 0 to 23. The container's m_pDraggedPanel
// is the single capture they compete for, and it must be free before another panel can start a
// drag.
TEST_F(Panel, OnlyTheTitleBandStartsADragAndOnlyOnePanelDrags) {
    SPanel* pFirst = Add(5, 0, 0, 200, 200, 0xFFFFFFFF);
    SPanel* pSecond = Add(5, 300, 0, 200, 200, 0xFFFFFFFF);
    pFirst->m_bDraggable = 1;
    pSecond->m_bDraggable = 1;
    pFirst->OnMouseEvent(kMouseLeftDown, 1, 10, 24);
    EXPECT_EQ(pFirst->m_bDragging, 0) << "y 24 is below the 24-pixel band";
    pFirst->OnMouseEvent(kMouseLeftDown, 1, 10, 23);
    EXPECT_EQ(pFirst->m_bDragging, 1);
    pSecond->OnMouseEvent(kMouseLeftDown, 1, 310, 5);
    EXPECT_EQ(pSecond->m_bDragging, 0) << "another panel holds the capture";
    EXPECT_EQ(Container().m_pDraggedPanel, pFirst);
    // Hiding the dragged panel ends the capture (its own dragging flag stays).
    pFirst->SetVisible(0);
    EXPECT_EQ(Container().m_pDraggedPanel, nullptr);
    pSecond->OnMouseEvent(kMouseLeftDown, 1, 310, 5);
    EXPECT_EQ(Container().m_pDraggedPanel, pSecond);
    // The destructor has to clear the capture, or the container would keep a pointer to freed
    // memory.
    delete pSecond;
    EXPECT_EQ(Container().m_pDraggedPanel, nullptr) << "a deleted panel lets go of the capture";
    MakePanelFixed(pFirst);
    EXPECT_EQ(pFirst->m_bDraggable, 0);
    EXPECT_EQ(pFirst->m_bTakesMouse, 1);
}

TEST_F(Panel, ConsumesEventsOverItAndShowsItsHoverControl) {
    SPanel* p = Add(5, 100, 100, 100, 100, 0xFFFFFFFF);
    SControl hover(0, 0, 10, 10);
    hover.m_bVisible = 0;
    p->m_pHoverControl = &hover;
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 1, 150, 150), 1);
    EXPECT_EQ(hover.m_bVisible, 0) << "a move with the left button held shows nothing";
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 0, 150, 150), 1);
    EXPECT_EQ(hover.m_bVisible, 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 0, 50, 50), 0);
    EXPECT_EQ(hover.m_bVisible, 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseRightDown, 0, 150, 150), 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDoubleClick, 0, 150, 150), 0) << "only modal panels take double-clicks";
    p->m_bModal = 1;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDoubleClick, 0, 150, 150), 1);
    // With either of these ids the panel lets a click through even though the point lies inside
    // it.
    for (int32_t nId : {65943, 65947}) {
        p->m_nControlId = nId;
        EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 150, 150), 0) << nId;
    }
    p->m_nControlId = 0;
    p->m_bTakesMouse = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 150, 150), 0);
    // hover is a local and dies before TearDown removes the scene, so the panel must let go of its
    // address here.
    p->m_pHoverControl = nullptr;
}

} // namespace
