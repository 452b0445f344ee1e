// Check box: its two looks, the flip on a left press inside the box with one report per flip, and what
// it leaves to the panel.
#include "ui/s_check_box.h"
#include "ui/s_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

class CheckBox : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
        m_pWindow = new SPanel(-1, 0, 0, 300, 200, 0xff101010, 4);
        Container().AddControl(m_pWindow);
        m_pBox = new SCheckBox(12, 20, 30, 16, 16, 0xff80c0ff);
        m_pBox->SetControlId(777);
        m_pBox->SetEventListener(&Container());
        m_pWindow->AddChild(m_pBox);
    }
    // A mouse event as the container delivers it to the box (the window is at the origin).
    int Press(int32_t nX, int32_t nY) { return m_pBox->OnMouseEvent(kMouseLeftDown, 1, nX, nY); }

    SPanel* m_pWindow = nullptr;
    SCheckBox* m_pBox = nullptr;
};

TEST_F(CheckBox, StartsUncheckedInItsOwnColour) {
    EXPECT_EQ(m_pBox->m_nKind, kControlKindCheckBox);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
    EXPECT_EQ(m_pBox->m_Sprite.m_nFrame, 0);
    EXPECT_EQ(m_pBox->m_Sprite.m_dwColor, 0xff80c0ffu);
    EXPECT_EQ(m_pBox->m_Sprite.m_nPicture, 12);
}

TEST_F(CheckBox, EachPressFlipsTheLookAndReports) {
    EXPECT_EQ(Press(25, 35), 1);
    EXPECT_EQ(m_pBox->m_bChecked, 1);
    EXPECT_EQ(m_pBox->m_bFocused, 1);
    EXPECT_EQ(m_pBox->m_Sprite.m_nFrame, 1);
    EXPECT_EQ(m_pBox->m_Sprite.m_dwColor, 0xff000000u);
    EXPECT_EQ(Press(20, 30), 1); // the top-left corner is inside
    EXPECT_EQ(m_pBox->m_bChecked, 0);
    EXPECT_EQ(m_pBox->m_Sprite.m_nFrame, 0);
    EXPECT_EQ(m_pBox->m_Sprite.m_dwColor, 0xff80c0ffu);
    using Events = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(m_pScene->m_vEvents, (Events{{777, 0}, {777, 0}}));
}

TEST_F(CheckBox, PressElsewhereChangesNothingAndReportsNothing) {
    EXPECT_EQ(Press(36, 30), 0); // the right edge is outside
    EXPECT_EQ(Press(100, 100), 0);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
    EXPECT_EQ(m_pBox->m_bBoxHovered, 0);
    EXPECT_TRUE(m_pScene->m_vEvents.empty());
    // Through the container, a press on the window beside the box reaches the box too and leaves it alone.
    Container().OnMouseEvent(kMouseLeftDown, 1, 150, 150);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
    EXPECT_TRUE(m_pScene->m_vEvents.empty());
}

TEST_F(CheckBox, MovesOnlyTrackTheHover) {
    EXPECT_EQ(m_pBox->OnMouseEvent(kMouseMove, 1, 25, 35), 0);
    EXPECT_EQ(m_pBox->m_bBoxHovered, 1);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
    EXPECT_EQ(m_pBox->OnMouseEvent(kMouseMove, 0, 5, 5), 0);
    EXPECT_EQ(m_pBox->m_bBoxHovered, 0);
}

TEST_F(CheckBox, OtherMessagesGoToThePanel) {
    // A right press over the box is swallowed by the panel part; a release is not a flip.
    EXPECT_EQ(m_pBox->OnMouseEvent(kMouseRightDown, 0, 25, 35), 1);
    EXPECT_EQ(m_pBox->OnMouseEvent(kMouseLeftUp, 0, 25, 35), 1);
    EXPECT_EQ(m_pBox->OnMouseEvent(kMouseLeftUp, 0, 100, 100), 0);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
}

TEST_F(CheckBox, WithoutAListenerItStillFlips) {
    m_pBox->SetEventListener(nullptr);
    EXPECT_EQ(Press(25, 35), 1);
    EXPECT_EQ(m_pBox->m_bChecked, 1);
    EXPECT_TRUE(m_pScene->m_vEvents.empty());
}

TEST_F(CheckBox, IgnoresTheMouseWhenItTakesNone) {
    m_pBox->m_bTakesMouse = 0;
    EXPECT_EQ(Press(25, 35), 0);
    EXPECT_EQ(m_pBox->m_bChecked, 0);
}

TEST_F(CheckBox, QueuesItsLook) {
    Press(25, 35);
    const auto v = uitest::Of(Frame(), &m_pBox->m_Sprite);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nFrame, 1);
    EXPECT_FLOAT_EQ(v[0].fX, 20.0f);
    EXPECT_FLOAT_EQ(v[0].fY, 30.0f);
}

} // namespace
