// The launcher's geometry with its worked numbers: the window size from a picture and the work area,
// the button and notice rectangles, the hit test, centring, and colour shading.
#include "launcher/launcher_layout.h"

#include <gtest/gtest.h>

namespace {

// Found by the tests here because they share this unnamed namespace. Inside EXPECT_EQ the
// comparison would be looked up in plat and not here, so rectangles are compared with == under
// EXPECT_TRUE.
bool operator==(const plat::RECT& a, const plat::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// rcWork holds left, top, right and bottom edges, not a width and height. szName becomes part of
// the gtest name, so it must be unique in its table and made of letters, digits and underscores.
struct FitCase {
    const char* szName;
    int nPictureWidth;
    int nPictureHeight;
    plat::RECT rcWork;
    int nWidth;
    int nHeight;
};

class FitLauncherTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitLauncherTest, SizeFollowsThePictureWithinTheWorkArea) {
    const FitCase& c = GetParam();
    // The rows fix these steps: 90% of the work area is usable (1366 x 728 gives 1229 x 655,
    // rounded down), a larger picture shrinks in proportion, first to the width and then to the
    // height, and the minimum of 480 x 300 comes last. That order lets the minimum win over the
    // screen: 400 x 300 leaves 360 x 270, yet the result is 480 x 300. A picture of size zero
    // gives 800 x 450.
    const LauncherSize size = FitLauncherSize(c.nPictureWidth, c.nPictureHeight, c.rcWork);
    EXPECT_EQ(size.nWidth, c.nWidth);
    EXPECT_EQ(size.nHeight, c.nHeight);
}

const FitCase kFitCases[] = {
    {.szName = "no_picture",
     .nPictureWidth = 0,
     .nPictureHeight = 0,
     .rcWork = {0, 0, 1920, 1040},
     .nWidth = 800,
     .nHeight = 450},
    // usable 1229 x 655: 1920 x 1080 -> 1229 x 691 -> 1164 x 655
    {.szName = "full_hd_on_a_small_screen",
     .nPictureWidth = 1920,
     .nPictureHeight = 1080,
     .rcWork = {0, 0, 1366, 728},
     .nWidth = 1164,
     .nHeight = 655},
    {.szName = "small_picture_raised",
     .nPictureWidth = 300,
     .nPictureHeight = 200,
     .rcWork = {0, 0, 1920, 1040},
     .nWidth = 480,
     .nHeight = 300},
    {.szName = "fits_as_it_is",
     .nPictureWidth = 1000,
     .nPictureHeight = 560,
     .rcWork = {0, 0, 1920, 1040},
     .nWidth = 1000,
     .nHeight = 560},
    // 600 x 1200 -> 450 x 900, then the width is raised to its minimum alone.
    {.szName = "only_too_tall",
     .nPictureWidth = 600,
     .nPictureHeight = 1200,
     .rcWork = {0, 0, 1920, 1000},
     .nWidth = 480,
     .nHeight = 900},
    {.szName = "work_area_off_the_origin",
     .nPictureWidth = 1920,
     .nPictureHeight = 1080,
     .rcWork = {100, 40, 1466, 768},
     .nWidth = 1164,
     .nHeight = 655},
    // Each minimum on its own: a wide strip keeps its width and is stretched in height.
    {.szName = "wide_strip",
     .nPictureWidth = 1200,
     .nPictureHeight = 100,
     .rcWork = {0, 0, 1920, 1040},
     .nWidth = 1200,
     .nHeight = 300},
    {.szName = "tiny_work_area",
     .nPictureWidth = 800,
     .nPictureHeight = 450,
     .rcWork = {0, 0, 400, 300},
     .nWidth = 480,
     .nHeight = 300},
    // A broken work area keeps the picture's size rather than dividing by nothing.
    {.szName = "empty_work_area",
     .nPictureWidth = 1024,
     .nPictureHeight = 576,
     .rcWork = {0, 0, 0, 0},
     .nWidth = 1024,
     .nHeight = 576},
};

// The lambda names a case by its szName, so a failure is reported under a name such as no_picture
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, FitLauncherTest, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.szName; });

struct CentreCase {
    const char* szName;
    plat::RECT rcWork;
    int nX;
    int nY;
};

class CentreLauncherTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreLauncherTest, CentredWithIntegerHalves) {
    // Half of the leftover space is added to the work area's own left and top edge. With the
    // taskbar at the left, x = 64 + (1302 - 800) / 2 = 315; an odd leftover rounds down, so (1001
    // - 800) / 2 gives 100.
    const plat::POINT pt = CentreInWorkArea(800, 450, GetParam().rcWork);
    EXPECT_EQ(pt.x, GetParam().nX);
    EXPECT_EQ(pt.y, GetParam().nY);
}

const CentreCase kCentreCases[] = {
    {.szName = "full_screen", .rcWork = {0, 0, 1920, 1080}, .nX = 560, .nY = 315},
    {.szName = "taskbar_at_the_top", .rcWork = {0, 40, 1920, 1080}, .nX = 560, .nY = 335},
    {.szName = "taskbar_at_the_left", .rcWork = {64, 0, 1366, 768}, .nX = 315, .nY = 159},
    {.szName = "odd_leftover", .rcWork = {0, 0, 1001, 451}, .nX = 100, .nY = 0},
    {.szName = "second_monitor", .rcWork = {1920, 0, 3200, 1024}, .nX = 2160, .nY = 287},
};

INSTANTIATE_TEST_SUITE_P(Cases, CentreLauncherTest, testing::ValuesIn(kCentreCases),
                         [](const testing::TestParamInfo<CentreCase>& info) { return info.param.szName; });

// The buttons stack upwards from 20 pixels above the bottom: Start is 52 high, Settings and the
// link 38, with gaps of 10. Their width is 28% of 800 = 224, limited to 200. The extra parentheses
// around each RECT keep the commas in its braces from splitting the macro's arguments.
TEST(LauncherLayout, WorkedExampleAt800By450) {
    const LauncherLayout layout = ComputeLauncherLayout(800, 450, true);
    EXPECT_TRUE(layout.aButtons[kLauncherCloseButton] == (plat::RECT{760, 10, 790, 40}));
    EXPECT_TRUE(layout.aButtons[kLauncherMinimiseButton] == (plat::RECT{726, 10, 756, 40}));
    EXPECT_TRUE(layout.aButtons[kLauncherStartButton] == (plat::RECT{580, 378, 780, 430}));
    EXPECT_TRUE(layout.aButtons[kLauncherSettingsButton] == (plat::RECT{580, 330, 780, 368}));
    EXPECT_TRUE(layout.aButtons[kLauncherLinkButton] == (plat::RECT{580, 282, 780, 320}));
    EXPECT_TRUE(layout.rcNoticeArea == (plat::RECT{20, 56, 420, 378}));
}

TEST(LauncherLayout, WithoutALinkThereIsNoLinkButton) {
    const LauncherLayout layout = ComputeLauncherLayout(800, 450, false);
    EXPECT_TRUE(layout.aButtons[kLauncherLinkButton] == (plat::RECT{0, 0, 0, 0}));
    // The point (600, 300) lies where the link button would be at this size, so -1 shows that the
    // zero rectangle catches no click.
    EXPECT_EQ(HitTestButtons(layout.aButtons, 600, 300), -1);
}

struct ButtonWidthCase {
    const char* szName;
    int nWidth;
    int nButtonWidth;
    int nNoticeRight;
};

class ButtonWidthTest : public testing::TestWithParam<ButtonWidthCase> {};

TEST_P(ButtonWidthTest, ButtonWidthIsLimitedAndTheNoticeLeavesRoom) {
    const ButtonWidthCase& c = GetParam();
    // The height stays at 300 since the values checked here depend on the width. The button takes
    // 28% of it, held between 140 and 200, and the notice ends at the smaller of the space left
    // beside the buttons and half the window (at least 260) plus the 20 pixel margin.
    const LauncherLayout layout = ComputeLauncherLayout(c.nWidth, 300, true);
    const plat::RECT& rcStart = layout.aButtons[kLauncherStartButton];
    EXPECT_EQ(rcStart.right - rcStart.left, c.nButtonWidth);
    // The right edge is fixed 20 pixels inside the window, so a wider button grows to the left.
    EXPECT_EQ(rcStart.right, c.nWidth - 20);
    EXPECT_EQ(layout.rcNoticeArea.right, c.nNoticeRight);
}

const ButtonWidthCase kButtonWidthCases[] = {
    // 480 * 28 / 100 = 134 -> 140; notice: min(480 - 40 - 140, max(240, 260) + 20) = 280
    {.szName = "minimum", .nWidth = 480, .nButtonWidth = 140, .nNoticeRight = 280},
    // 600 * 28 / 100 = 168; min(392, 320) = 320
    {.szName = "between", .nWidth = 600, .nButtonWidth = 168, .nNoticeRight = 320},
    // 1164 -> 200; min(924, 602) = 602
    {.szName = "maximum", .nWidth = 1164, .nButtonWidth = 200, .nNoticeRight = 602},
    // 500 -> 140; min(320, 280) = 280
    {.szName = "narrow", .nWidth = 500, .nButtonWidth = 140, .nNoticeRight = 280},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonWidthTest, testing::ValuesIn(kButtonWidthCases),
                         [](const testing::TestParamInfo<ButtonWidthCase>& info) { return info.param.szName; });

// nButton is the index into aButtons, written as a plain number: 0 Start, 1 Settings, 2 link, 3
// close, 4 minimise, and -1 for no button. Reordering the button constants means changing this
// table too.
struct HitCase {
    const char* szName;
    int nX;
    int nY;
    int nButton;
};

class LauncherHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(LauncherHitTest, FindsTheButtonUnderThePoint) {
    // The points are aimed at the rectangles of the worked 800 x 450 example, so a change to those
    // margins or sizes moves the expected hits as well.
    const LauncherLayout layout = ComputeLauncherLayout(800, 450, true);
    EXPECT_EQ(HitTestButtons(layout.aButtons, GetParam().nX, GetParam().nY), GetParam().nButton);
}

// Left and top edges belong to a button, right and bottom edges do not. The link covers y from 282
// to 319, so its row 319 still hits, while Start's x = 780 misses.
const HitCase kHitCases[] = {
    {.szName = "start_top_left_corner", .nX = 580, .nY = 378, .nButton = 0},
    {.szName = "start_right_edge_is_outside", .nX = 780, .nY = 400, .nButton = -1},
    {.szName = "start_bottom_edge_is_outside", .nX = 600, .nY = 430, .nButton = -1},
    {.szName = "settings", .nX = 700, .nY = 350, .nButton = 1},
    {.szName = "gap_between_settings_and_start", .nX = 700, .nY = 372, .nButton = -1},
    {.szName = "link", .nX = 581, .nY = 319, .nButton = 2},
    {.szName = "close", .nX = 789, .nY = 10, .nButton = 3},
    {.szName = "minimise", .nX = 726, .nY = 39, .nButton = 4},
    {.szName = "between_the_window_buttons", .nX = 758, .nY = 20, .nButton = -1},
    {.szName = "notice_area_is_no_button", .nX = 100, .nY = 100, .nButton = -1},
    {.szName = "outside_the_window", .nX = -5, .nY = 900, .nButton = -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, LauncherHitTest, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) { return info.param.szName; });

struct ColourCase {
    const char* szName;
    uint32_t dwColour;
    int nDelta;
    uint8_t byAlpha;
    uint32_t dwExpected;
};

class AdjustColorTest : public testing::TestWithParam<ColourCase> {};

// The delta is added to red, green and blue and clamped to 0..255, while the alpha is replaced by
// byAlpha and not shifted. For accent_plus_60: 0xB0 + 60 = 236 = 0xEC, 0x7C + 60 = 184 = 0xB8,
// 0x2C + 60 = 104 = 0x68. In clamped_high 240 + 30 stops at 255 instead of carrying into the next
// channel.
TEST_P(AdjustColorTest, ShiftsEachChannelWithinItsRange) {
    EXPECT_EQ(AdjustColor(GetParam().dwColour, GetParam().nDelta, GetParam().byAlpha), GetParam().dwExpected);
}

const ColourCase kColourCases[] = {
    // The accent colour (255, 176, 124, 44) lit for the progress bar's top.
    {.szName = "accent_plus_60", .dwColour = 0xFFB07C2C, .nDelta = 60, .byAlpha = 255, .dwExpected = 0xFFECB868},
    {.szName = "accent_minus_10", .dwColour = 0xFFB07C2C, .nDelta = -10, .byAlpha = 255, .dwExpected = 0xFFA67222},
    {.szName = "clamped_high", .dwColour = 0xFFF0F0F0, .nDelta = 30, .byAlpha = 220, .dwExpected = 0xDCFFFFFF},
    {.szName = "clamped_low", .dwColour = 0xC8101010, .nDelta = -25, .byAlpha = 200, .dwExpected = 0xC8000000},
    {.szName = "alpha_replaced", .dwColour = 0x00123456, .nDelta = 0, .byAlpha = 0x80, .dwExpected = 0x80123456},
};

INSTANTIATE_TEST_SUITE_P(Cases, AdjustColorTest, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.szName; });

} // namespace
