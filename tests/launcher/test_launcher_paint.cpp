// The launcher's painting on an image surface with pinned fonts: one golden picture of the whole window
// (gradient background, title, notice, status, progress, buttons), pixels worked out by hand from the
// colours and rectangles, the button states, the progress bar's smallest fill, and the background
// picture loaded from the language pack and scaled.
#include "launcher_test_support.h"

#include "launcher/launcher_texts.h"
#include "platform/gfx/image_codec.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_launcher.h"

#include <cmath>
#include <cstring>

namespace {

using plat::Gdiplus::Bitmap;
using plat::Gdiplus::Color;
using plat::Gdiplus::Graphics;

// The two literals are joined at compile time, so the build has to define QEL_SOURCE_DIR as a
// quoted string.
const std::string kGoldenFolder = QEL_SOURCE_DIR "/tests/fixtures/launcher/";

// Channels are ints, so the expected values can be computed and compared without wrapping as bytes
// would.
struct Rgb {
    int r;
    int g;
    int b;
};

class LauncherPaintTest : public testing::Test {
protected:
    void SetUp() override {
        // The selected language is a global shared with other tests. It is saved here and put back
        // in TearDown, which gtest also runs after a failed assertion.
        m_nSavedLanguage = g_nSelectedLanguage;
        g_nSelectedLanguage = 0;
        m_state = LauncherState{};
        m_state.strTitle = u"Q.E.L";
        m_state.strStatus = u"Downloading 2 / 5 : Mesh\\a.msh";
        // Progress counts in thousandths: 400 fills 216 of the track's 540 pixels, so x = 100 lies
        // in the fill and x = 500 in the empty part.
        m_state.nProgress = 400;
        m_state.bReady = true;
        m_state.strLinkText = u"Website";
        m_state.strLinkAddress = u"https://example.org/";
        // Runs after the link is set, because the layout differs with and without a link. A test
        // that changes the state afterwards keeps these rectangles.
        LayoutLauncher(m_state);
    }
    void TearDown() override { g_nSelectedLanguage = m_nSavedLanguage; }
    // Paints the state into a picture of its size and returns its pixels (straight ARGB).
    std::vector<uint32_t> Paint() {
        Bitmap picture(m_state.nWidth, m_state.nHeight, plat::Gdiplus::PixelFormat32bppARGB);
        {
            // The inner block destroys the Graphics before the pixels are read, so its drawing is
            // finished by then.
            Graphics graphics(&picture);
            PaintLauncherInto(m_state, graphics);
        }
        std::vector<uint32_t> vPixels;
        // Rows go from top to bottom and pixels from left to right; At() and the golden comparison
        // index by this order.
        for (int y = 0; y < m_state.nHeight; ++y) {
            for (int x = 0; x < m_state.nWidth; ++x) {
                Color colour;
                picture.GetPixel(x, y, &colour);
                vPixels.push_back(colour.GetValue());
            }
        }
        return vPixels;
    }
    // Drops the alpha and expects x and y inside the window.
    Rgb At(const std::vector<uint32_t>& vPixels, int x, int y) const {
        const uint32_t dw = vPixels[static_cast<size_t>(y) * m_state.nWidth + x];
        return Rgb{static_cast<int>((dw >> 16) & 0xFF), static_cast<int>((dw >> 8) & 0xFF),
                   static_cast<int>(dw & 0xFF)};
    }
    // The default tolerance of 2 takes up rounding in blending and gradients. Channels are checked
    // one by one, so the message tells which one is off.
    void ExpectNear(const std::vector<uint32_t>& vPixels, int x, int y, Rgb expected, int nTolerance = 2) const {
        const Rgb got = At(vPixels, x, y);
        EXPECT_NEAR(got.r, expected.r, nTolerance) << "red at " << x << "," << y;
        EXPECT_NEAR(got.g, expected.g, nTolerance) << "green at " << x << "," << y;
        EXPECT_NEAR(got.b, expected.b, nTolerance) << "blue at " << x << "," << y;
    }
    // The background gradient's colour at the centre of row y of a 450-pixel window.
    static Rgb Gradient(int y, double dOver = 1.0) {
        // The half samples the middle of the row. dOver is the share of the background that shows
        // through a black layer: alpha 170 leaves 85 / 255, a third, so row 421 goes from about
        // (14, 13, 17) to (5, 4, 6).
        const double t = (y + 0.5) / 450.0;
        return Rgb{static_cast<int>(std::lround((38 - 26 * t) * dOver)),
                   static_cast<int>(std::lround((34 - 22 * t) * dOver)),
                   static_cast<int>(std::lround((30 - 14 * t) * dOver))};
    }

    LauncherState m_state;
    int m_nSavedLanguage = 1;
};

TEST_F(LauncherPaintTest, TheWindowMatchesItsGoldenPicture) {
    m_state.strNotice = u"Server maintenance on Tuesday from 06:00 to 08:00.\n"
                        u"維護期間無法登入遊戲。\n"
                        u"New: the casino opens its doors in every town; visit the dealer near the fountain.";
    m_state.nHover = kLauncherSettingsButton;
    const std::vector<uint32_t> vPixels = Paint();
    const std::string strGolden = kGoldenFolder + "launcher_main.png";
    // In update mode the picture is written without its alpha and GTEST_SKIP leaves the test, so
    // neither the comparison nor the hand-worked pixels below are checked in that run.
    if (launchertest::g_bUpdateExpected) {
        std::vector<uint32_t> vRgb(vPixels.size());
        for (size_t i = 0; i < vPixels.size(); ++i) {
            vRgb[i] = vPixels[i] & 0xFFFFFF;
        }
        ASSERT_TRUE(sampledata::WriteFileBytes(strGolden, sampledata::BuildPng24(800, 450, vRgb)));
        GTEST_SKIP() << "wrote " << strGolden;
    }
    const std::string strBytes = qeltest::ScopedGameFolder::Read(strGolden);
    ASSERT_FALSE(strBytes.empty()) << "no golden picture " << strGolden << " (run with --update-expected)";
    plat::DecodedImage golden;
    ASSERT_EQ(plat::DecodeImage(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size(), false, golden),
              plat::S_OK);
    // The size must match before the loop, which uses one index for both pictures; another width
    // would shift the rows and a smaller picture would be read past its end.
    ASSERT_EQ(golden.vLevels[0].uWidth, 800u);
    ASSERT_EQ(golden.vLevels[0].uHeight, 450u);
    // Text edges may move by a shade between library versions; shapes and colours may not.
    size_t uOff = 0;
    for (size_t i = 0; i < vPixels.size(); ++i) {
        const uint32_t a = vPixels[i];
        const uint32_t b = golden.vLevels[0].vTexels[i];
        int nWorst = 0;
        for (int nShift : {0, 8, 16}) {
            // A pixel is judged by its worst channel, so a strong shift in one colour is not
            // averaged away by the other two. The shifts leave out the alpha.
            nWorst = std::max(
                nWorst, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
        }
        uOff += nWorst > 24 ? 1 : 0;
    }
    // 800 x 450 is 360000 pixels, so the test fails from 1800 differing pixels on.
    EXPECT_LT(uOff, vPixels.size() / 200) << uOff << " pixels differ from " << strGolden;

    // Worked out by hand: the gradient from (38, 34, 30) to (12, 12, 16) ...
    ExpectNear(vPixels, 5, 5, Gradient(5));
    ExpectNear(vPixels, 5, 445, Gradient(445));
    // ... under the notice panel's (160, 0, 0, 0) ...
    ExpectNear(vPixels, 25, 60, Gradient(60, 95.0 / 255));
    // ... the empty progress track's (170, 0, 0, 0) ...
    ExpectNear(vPixels, 500, 421, Gradient(421, 85.0 / 255));
    // ... its fill, 40% of 540 pixels, lit from AdjustColor(accent, +60) to AdjustColor(accent, -10) ...
    ExpectNear(vPixels, 100, 421, Rgb{199, 147, 67});
    // ... and the Start button's gradient from AdjustColor(accent, +25) to AdjustColor(accent, -25).
    ExpectNear(vPixels, 600, 404, Rgb{176, 124, 44});
    // The hovered Settings button is 30 lighter: (206, 154, 74) at its middle row.
    ExpectNear(vPixels, 590, 349, Rgb{206, 154, 74});
}

// nHover and nPressed are button indices: 0 is Start and -1 is none.
struct ButtonStateCase {
    const char* szName;
    bool bReady;
    int nHover;
    int nPressed;
    Rgb colour; // the Start button's middle row, left of its caption
};

// Adds the parameter to the plain fixture by WithParamInterface, so LauncherPaintTest itself stays
// usable with TEST_F.
class LauncherButtonStateTest : public LauncherPaintTest, public testing::WithParamInterface<ButtonStateCase> {};

TEST_P(LauncherButtonStateTest, StartButtonShading) {
    m_state.bReady = GetParam().bReady;
    m_state.nHover = GetParam().nHover;
    m_state.nPressed = GetParam().nPressed;
    // Start spans y from 378 to 430, so row 404 is 51% down its gradient: red runs from 201 to 151
    // and gives 176.
    ExpectNear(Paint(), 600, 404, GetParam().colour);
}

// Pressing shifts both gradient ends by -30, and each end is clamped before blending. Blue
// therefore runs from 39 to 0 (44 - 25 - 30 is below zero) and is 19 at this row, not 14 as a
// plain 44 - 30 would give.
const ButtonStateCase kButtonStateCases[] = {
    {"enabled", true, -1, -1, {176, 124, 44}},
    {"hover", true, 0, -1, {206, 154, 74}},
    {"pressed_wins_over_hover", true, 0, 0, {146, 94, 19}},
    // (200, 90, 90, 90) at 200/255 over the background; no hover or pressed shading when disabled.
    {"disabled", false, -1, -1, {73, 73, 74}},
    {"disabled_hover_and_pressed", false, 0, 0, {73, 73, 74}},
};

INSTANTIATE_TEST_SUITE_P(States, LauncherButtonStateTest, testing::ValuesIn(kButtonStateCases),
                         [](const testing::TestParamInfo<ButtonStateCase>& info) { return info.param.szName; });

struct ProgressCase {
    const char* szName;
    int nProgress;
    bool bFilled;
};

class LauncherProgressTest : public LauncherPaintTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(LauncherProgressTest, AFillBelowTwelvePixelsIsNotDrawn) {
    m_state.nProgress = GetParam().nProgress;
    const std::vector<uint32_t> vPixels = Paint();
    // x = 26 is near the left end, inside even the smallest fill that is drawn. The filled and
    // empty colours are so far apart that the wider tolerance of 4 cannot confuse them.
    ExpectNear(vPixels, 26, 421, GetParam().bFilled ? Rgb{199, 147, 67} : Gradient(421, 85.0 / 255), 4);
}

// The width is nProgress * 540 / 1000, so the limit of 12 pixels falls between 22 and 23.
const ProgressCase kProgressCases[] = {
    {"nothing", 0, false},
    {"ten_is_5_4_pixels", 10, false},
    {"twenty_two_is_11_88_pixels", 22, false},
    {"twenty_three_is_12_42_pixels", 23, true},
    {"full", 1000, true},
};

INSTANTIATE_TEST_SUITE_P(Values, LauncherProgressTest, testing::ValuesIn(kProgressCases),
                         [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.szName; });

TEST_F(LauncherPaintTest, TheHoveredCloseButtonIsRed) {
    m_state.nHover = kLauncherCloseButton;
    // (200, 200, 40, 40) over the gradient, away from the cross.
    const Rgb bg = Gradient(37);
    const double a = 200.0 / 255;
    // The point is 3 pixels inside the button's lower left corner. The gradient there is (36, 32,
    // 29), which under alpha 200 gives about (165, 38, 38).
    ExpectNear(Paint(), 763, 37,
               Rgb{static_cast<int>(std::lround(200 * a + bg.r * (1 - a))),
                   static_cast<int>(std::lround(40 * a + bg.g * (1 - a))),
                   static_cast<int>(std::lround(40 * a + bg.b * (1 - a)))});
}

TEST_F(LauncherPaintTest, ANoticeInATinyAreaIsNotDrawnAndHasNoHitArea) {
    m_state.strNotice = u"Hidden";
    // Set directly, after SetUp has done the layout, so nothing overwrites it before painting.
    m_state.rcNoticeArea = {20, 56, 140, 116}; // 120 wide, 60 high: both too small
    auto Empty = [](const plat::RECT& rc) { return rc.left >= rc.right || rc.top >= rc.bottom; };
    // Called for its side effect: painting writes rcNoticeHit back into the state, so the hit area
    // follows a changed notice area only after the next paint.
    Paint();
    EXPECT_TRUE(Empty(m_state.rcNoticeHit));
    // One pixel more each way, 121 x 61, is enough. Both sides change together, so the two limits
    // are not tested apart.
    m_state.rcNoticeArea = {20, 56, 141, 117};
    Paint();
    EXPECT_FALSE(Empty(m_state.rcNoticeHit));
}

// A game folder of its own, English, default settings and no pack index.
class LauncherFilesTest : public testing::Test {
protected:
    void SetUp() override {
        m_nSavedLanguage = g_nSelectedLanguage;
        g_nSelectedLanguage = 0;
        // Settings and pack index are process-wide, so they are cleared before and after a test to
        // keep one folder's data out of the next.
        GetSettings() = ClientSettings{};
        DropPackIndex();
    }
    void TearDown() override {
        GetSettings() = ClientSettings{};
        DropPackIndex();
        g_nSelectedLanguage = m_nSavedLanguage;
    }
    // As a member it is created before SetUp and destroyed after TearDown, so the folder exists
    // during both.
    qeltest::ScopedGameFolder m_folder;
    int m_nSavedLanguage = 1;
};

class LauncherBackgroundTest : public LauncherFilesTest {};

TEST_F(LauncherBackgroundTest, ThePackPictureIsLoadedAndScaledToTheWindow) {
    ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    // The index and settings are dropped after the sample files are written, so that nothing
    // remembered from before stands in for them. The language is set last, whatever the earlier
    // calls left in it.
    DropPackIndex();
    ResetSettings();
    g_nSelectedLanguage = 0;
    LauncherState state;
    LoadLauncherBackground(state);
    ASSERT_TRUE(state.pBackground);
    EXPECT_EQ(state.pBackground->GetWidth(), static_cast<plat::UINT>(sampledata::kLauncherPictureWidth));
    EXPECT_EQ(state.strTitle, u"Q.E.L - Sample Realm");
    // The sample's accent (44, 124, 176) differs from the (176, 124, 44) painted in the tests
    // above, so a colour that was not loaded would show.
    EXPECT_EQ(state.dwAccentColour, 0xFF2C7CB0u);
    EXPECT_EQ(state.dwTextColour, 0xFFF2EEE6u);
}

TEST_F(LauncherBackgroundTest, ABrokenPictureFallsBackToTheNextNameOrNone) {
    // The text under the .jpg name cannot be decoded, so the width of 4 below proves that the PNG
    // was taken.
    qeltest::ScopedGameFolder::Write("Lang/en/Launcher/background.jpg", "not a picture");
    const std::vector<uint32_t> vRgb(4 * 3, 0x336699);
    qeltest::ScopedGameFolder::Write("Lang/en/Launcher/background.png", sampledata::BuildPng24(4, 3, vRgb));
    g_nSelectedLanguage = 0;
    LauncherState state;
    LoadLauncherBackground(state);
    ASSERT_TRUE(state.pBackground);
    EXPECT_EQ(state.pBackground->GetWidth(), 4u);
    std::filesystem::remove("Lang/en/Launcher/background.png");
    // Loads into the same state on purpose: with just the broken file left, the picture from the
    // first load must be cleared and not kept.
    LoadLauncherBackground(state);
    EXPECT_FALSE(state.pBackground);
}

// The two titles are bytes in different encodings, UTF-8 for the launcher title and code page 936
// for the window title, and both end up as UTF-16.
struct TitleCase {
    const char* szName;
    const char* szLauncherTitle;
    const char* szWindowTitle; // code page 936
    std::u16string strTitle;
};

class LauncherTitleTest : public LauncherFilesTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(LauncherTitleTest, TitleFromTheLauncherKeyElseTheWindowTitle) {
    // The sizes 256 and 128 must not exceed the two fields; a longer title is cut and still
    // terminated. The "%s" keeps a percent sign in a title from being read as a format.
    std::snprintf(GetSettings().m_szLauncherTitle, 256, "%s", GetParam().szLauncherTitle);
    std::snprintf(GetSettings().m_szWindowTitle, 128, "%s", GetParam().szWindowTitle);
    LauncherState state;
    LoadLauncherBackground(state);
    EXPECT_EQ(state.strTitle, GetParam().strTitle);
}

// The first row sets both titles to show that the launcher title wins. In the byte strings a hex
// escape runs on over any hex digits that follow, so a letter from A to F right after one would
// become part of it.
const TitleCase kTitleCases[] = {
    {"launcher_title_utf8", "\xE5\x95\x9F\xE5\x8B\x95 QEL", "Other", u"啟動 QEL"},
    {"window_title_cp936", "", "\xB2\xE2\xCA\xD4", u"测试"},
    {"neither", "", "", u"Q.E.L"},
};

INSTANTIATE_TEST_SUITE_P(Titles, LauncherTitleTest, testing::ValuesIn(kTitleCases),
                         [](const testing::TestParamInfo<TitleCase>& info) { return info.param.szName; });

} // namespace
