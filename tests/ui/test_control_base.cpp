// The control base: design-to-render scaling, kinds by class, serials, the point test's edges, centring
// by id and the item cell size by display mode.
#include <cmath>
#include <ostream>

#include "ui/s_3d_obj.h"
#include "ui/s_button.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

// Render size, design size, and a rectangle as x, y, width, height before and after scaling.
struct ScalingCase {
    uint32_t uRenderWidth;
    uint32_t uRenderHeight;
    float fDesignWidth;
    float fDesignHeight;
    float afIn[4];
    float afOut[4];
};

// Lets the test framework print a failing parameter as sizes instead of raw bytes. It has to stand
// in the namespace of ScalingCase to be found.
std::ostream& operator<<(std::ostream& rOut, const ScalingCase& c) {
    return rOut << c.uRenderWidth << "x" << c.uRenderHeight << " design " << c.fDesignWidth << "x" << c.fDesignHeight;
}

class Scaling : public UiTest, public testing::WithParamInterface<ScalingCase> {};

// The scaling happens once, in the constructor, so design size and device must be set before the
// control is built. Each value is multiplied by render size / design size on its axis: x 512
// becomes 512 * 1366 / 1024 = 683, while y 100 stays 100 at 768 / 768.
TEST_P(Scaling, DesignUnitsBecomeRenderPixelsOnce) {
    const ScalingCase& c = GetParam();
    g_fDesignWidth = c.fDesignWidth;
    g_fDesignHeight = c.fDesignHeight;
    MakeDevice(c.uRenderWidth, c.uRenderHeight);
    SControl control(c.afIn[0], c.afIn[1], c.afIn[2], c.afIn[3]);
    EXPECT_FLOAT_EQ(control.m_fX, c.afOut[0]);
    EXPECT_FLOAT_EQ(control.m_fY, c.afOut[1]);
    EXPECT_FLOAT_EQ(control.m_fWidth, c.afOut[2]);
    EXPECT_FLOAT_EQ(control.m_fHeight, c.afOut[3]);
    // Later positions are render pixels: no second scaling.
    control.SetPosition(10, 20);
    // A second scaling would show here: at 800 x 600, x would become 10 * 800 / 1024 = 7.8125.
    EXPECT_FLOAT_EQ(control.m_fX, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(RenderSizes, Scaling,
                         testing::Values(ScalingCase{1024, 768, 1024, 768, {512, 100, 100, 50}, {512, 100, 100, 50}},
                                         ScalingCase{
                                             1366, 768, 1024, 768, {512, 100, 100, 50}, {683, 100, 133.3984375f, 50}},
                                         ScalingCase{800, 600, 1024, 768, {1024, 768, 512, 384}, {800, 600, 400, 300}},
                                         // A resolution file's design size replaces 1024 x 768.
                                         ScalingCase{1280, 720, 1280, 720, {640, 360, 10, 10}, {640, 360, 10, 10}}));

// With no device there is no render size to scale to, so the constructor keeps the values as
// given.
TEST_F(UiTest, WithoutRenderDeviceDesignUnitsStay) {
    SControl control(512, 100, 100, 50);
    EXPECT_FLOAT_EQ(control.m_fX, 512.0f);
    EXPECT_FLOAT_EQ(control.m_fWidth, 100.0f);
}

TEST_F(UiTest, EveryFieldStartsAtItsStartValue) {
    SControl control(0, 0, 0, 0);
    EXPECT_EQ(control.m_nOverlay, 0);
    EXPECT_EQ(control.m_bVisible, 1);
    EXPECT_EQ(control.m_bEnabled, 1);
    EXPECT_EQ(control.m_bFocused, 0);
    EXPECT_EQ(control.m_bHovered, 0);
    EXPECT_EQ(control.m_bTakesMouse, 1);
    EXPECT_EQ(control.m_nKind, -1);
    EXPECT_EQ(control.m_nControlId, 0);
    EXPECT_EQ(control.m_pListener, nullptr);
    EXPECT_EQ(control.m_bModal, 0);
    EXPECT_FLOAT_EQ(control.m_fUnitSize, 24.0f);
}

// The kind does not tell all classes apart: the button box shares -1 with the plain control, and
// the flat button shares 2 with the button.
TEST_F(UiTest, KindsByClass) {
    MakeDevice();
    SControl control(0, 0, 1, 1);
    SButtonBox box(0, 0, 1, 1);
    SCursor cursor(0, 0, 0, 32, 32);
    SPanel panel(0, 0, 0, 1, 1, 0xFFFFFFFF, 4);
    SButton button(0, 0, 0, 1, 1, 0xFFFFFFFF, 0, nullptr);
    SFlatButton flat(0, 0, 10, 10, "ok", 1);
    SText text(-1, "t", 0xFFFFFFFF, 0, 0, 10, 10, 0, 0, 0, 0);
    SEditableText edit(-1, nullptr, 10, 0, 0xFFFFFFFF, 0, 0, 10, 10, 0, 0, 0, 0);
    S3DObj view(1, 0, 0, 10, 10);
    const std::pair<SControl*, int32_t> aCases[] = {{&control, -1}, {&box, -1},   {&cursor, 0},
                                                    {&panel, 1},    {&button, 2}, {&flat, 2},
                                                    {&text, 12},    {&edit, 13},  {&view, 15}};
    for (const auto& [pControl, nKind] : aCases) {
        // The serial names the failing control by order of construction. It need not match the
        // row, since parts inside a control take serials too.
        EXPECT_EQ(pControl->m_nKind, nKind) << pControl->m_nSerial;
    }
}

TEST_F(UiTest, SerialsCountEveryControlIncludingParts) {
    SControl first(0, 0, 0, 0);
    // A button with a caption builds its hover text, itself a control.
    SButton button(5, 0, 0, 10, 10, 0xFFFFFFFF, 0, "go");
    SControl after(0, 0, 0, 0);
    EXPECT_EQ(first.m_nSerial, 0);
    // The button takes its number before it builds its hover text, so the part follows its owner:
    // 1, then 2.
    EXPECT_EQ(button.m_nSerial, 1);
    EXPECT_EQ(button.m_pHoverText->m_nSerial, 2);
    EXPECT_EQ(after.m_nSerial, 3);
    // The counter holds the next free serial, one more than the last one given out.
    EXPECT_EQ(g_nControlSerial, 4);
}

struct PointCase {
    int32_t nX;
    int32_t nY;
    int32_t nInside;
};

// The rectangle starts at (10, 20) and is 50 x 30, so it covers x 10 to 59 and y 20 to 49.
// Neighbouring rectangles that share an edge therefore never both contain a point on it.
TEST(PointInRect, LeftAndTopEdgesInsideRightAndBottomOutside) {
    const PointCase aCases[] = {{10, 20, 1}, {9, 20, 0},  {10, 19, 0}, {59, 49, 1},
                                {60, 49, 0}, {59, 50, 0}, {35, 35, 1}, {-5, 30, 0}};
    for (const PointCase& c : aCases) {
        EXPECT_EQ(IsPointInRect(c.nX, c.nY, 10.0f, 20.0f, 50.0f, 30.0f), c.nInside) << c.nX << "," << c.nY;
    }
    // Fractional edges compare as float: 10.5 <= 10 fails, 60.5 > 60 holds.
    EXPECT_EQ(IsPointInRect(10, 25, 10.5f, 20.0f, 50.0f, 30.0f), 0);
    EXPECT_EQ(IsPointInRect(60, 25, 10.5f, 20.0f, 50.0f, 30.0f), 1);
}

TEST_F(UiTest, CenterOnScreenOnlyForItsFiveIds) {
    SControl before(100, 0, 200, 10);
    before.CenterOnScreen(769, 0, 0, 200, 10);
    EXPECT_FLOAT_EQ(before.m_fX, 100.0f) << "nothing happens before the render device exists";
    MakeDevice(1366, 768);
    for (int32_t nId : {769, 4622, 65870, 4617, 5638}) {
        SControl control(0, 0, 200, 10);
        control.CenterOnScreen(nId, 0, 0, 300, 10);
        // Half the render width less half the width passed in: 1366 / 2 - 300 / 2 = 533. The
        // passed 300 is used unscaled, and the control's own width plays no part.
        EXPECT_FLOAT_EQ(control.m_fX, 683.0f - 150.0f) << nId;
    }
    SControl other(10, 0, 200, 10);
    // The constructor has already scaled the 10 to the wider screen, so the test compares with the
    // stored value and not with 10.
    const float fX = other.m_fX;
    other.CenterOnScreen(770, 0, 0, 300, 10);
    EXPECT_FLOAT_EQ(other.m_fX, fX);
}

struct UnitCase {
    int32_t nMode;
    float fUnit;
};

TEST_F(UiTest, UnitSizeByDisplayMode) {
    // Mode 6 (1280 x 720) takes the size of modes 4 and 5; other modes keep what the field held.
    const UnitCase aCases[] = {{1, 24.0f}, {2, 25.5f}, {3, 26.5f}, {4, 26.5f}, {5, 26.5f}, {6, 26.5f}};
    for (const UnitCase& c : aCases) {
        g_nDisplayMode = c.nMode;
        // The constructor reads the display mode, so the mode has to be set before the control is
        // built.
        SControl control(0, 0, 0, 0);
        EXPECT_FLOAT_EQ(control.m_fUnitSize, c.fUnit) << c.nMode;
        EXPECT_FLOAT_EQ(control.GetUnitSize(), c.fUnit) << c.nMode;
    }
    g_nDisplayMode = 2;
    SControl control(0, 0, 0, 0);
    for (int32_t nMode : {0, 7, -1}) {
        g_nDisplayMode = nMode;
        // GetUnitSize looks at the current mode again. For a mode it does not know it keeps the
        // size held so far, here the 25.5 from mode 2.
        EXPECT_FLOAT_EQ(control.GetUnitSize(), 25.5f) << nMode;
    }
    g_nDisplayMode = 0;
    SControl fresh(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(fresh.m_fUnitSize, 24.0f) << "an unknown mode leaves the start value, never garbage";
}

TEST_F(UiTest, LayoutHelpers) {
    MakeDevice(1600, 1200);
    SControl control(0, 0, 1024, 768);
    control.SetXY(400, 300);
    // SetXY stores the values as they are; this call then scales them by 1600 / 800 and 1200 /
    // 600, giving (800, 600).
    control.ScaleFrom800x600();
    EXPECT_FLOAT_EQ(control.m_fX, 800.0f);
    EXPECT_FLOAT_EQ(control.m_fY, 600.0f);
    // This width comes from the constructor: 1024 * 1600 / 1024.
    EXPECT_FLOAT_EQ(control.m_fWidth, 1600.0f) << "the size is not touched";
    control.SetHeight(100);
    // The height must be set first, since y becomes the render height less the control's height:
    // 1200 - 100 = 1100. The 100 counts as render pixels and is not scaled.
    control.AlignToBottomEdge();
    EXPECT_FLOAT_EQ(control.m_fY, 1100.0f);
    EXPECT_EQ(control.GetPosition(), (Vector2{800.0f, 1100.0f}));
    control.ClearX();
    EXPECT_FLOAT_EQ(control.m_fX, 0.0f);
}

} // namespace
