// Progress bar: value and maximum, filled length and picture cropping as tables; the bar record's place
// and size for each direction, and the private texture-set copy that lets bars sharing a picture each show
// their own value.
#include <memory>

#include "render/texture_manager.h"
#include "ui/progress_bar_maths.h"
#include "ui/s_progress_bar.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

struct ValueCase {
    const char* szName;
    int32_t nValue;
    int32_t nMaximum;
    int32_t nExpectedValue;
    int32_t nExpectedMaximum;
};

// The order matters. For 30 of 0 the maximum first becomes 1 and the value is then clamped to 1;
// clamping against the raw maximum first would give 0. The results satisfy 0 <= value <= maximum
// and maximum >= 1, so a later division by the maximum cannot hit zero.
TEST(ProgressBarMaths, MaximumIsRaisedFirstThenTheValueIsClamped) {
    const ValueCase aCases[] = {
        {"inside", 25, 100, 25, 100},
        {"full", 100, 100, 100, 100},
        {"above the maximum", 130, 100, 100, 100},
        {"above a maximum of 0", 30, 0, 1, 1},
        {"above a negative maximum", 30, -4, 1, 1},
        {"zero of zero", 0, 0, 0, 1},
        {"negative value", -5, 10, 0, 10},
    };
    for (const ValueCase& c : aCases) {
        const ProgressValues values = NormaliseProgress(c.nValue, c.nMaximum);
        EXPECT_EQ(values.m_nValue, c.nExpectedValue) << c.szName;
        EXPECT_EQ(values.m_nMaximum, c.nExpectedMaximum) << c.szName;
    }
}

struct LengthCase {
    int32_t nValue;
    int32_t nMaximum;
    float fFull;
    float fExpected;
};

// The expected length is value / maximum * full, for example 1 / 3 * 90 = 30. The maximum is at
// least 1 in each row, as NormaliseProgress leaves it.
TEST(ProgressBarMaths, LengthIsTheValuesShareOfTheFullLength) {
    const LengthCase aCases[] = {{25, 100, 100.0f, 25.0f},
                                 {1, 3, 90.0f, 30.0f},
                                 {0, 7, 50.0f, 0.0f},
                                 {7, 7, 50.0f, 50.0f},
                                 {1, 1, 200.0f, 200.0f}};
    for (const LengthCase& c : aCases) {
        EXPECT_FLOAT_EQ(ComputeProgressLength(c.nValue, c.nMaximum, c.fFull), c.fExpected) << c.nValue;
    }
}

// fHeight and fBar are on-screen lengths and fFactor is the screen scale; nY and nHeight are
// picture pixels, so the crop has to divide by the factor.
struct CropCase {
    const char* szName;
    float fHeight;
    float fBar;
    float fFactor;
    int32_t nY;
    int32_t nHeight;
};

// The crop keeps the lower end of the picture, and fractions are cut off. For the row at 1.5, the
// height is 50 / 1.5 = 33.3, giving 33, and the top is 20 + (150 - 50) / 1.5 = 86.7, giving 86. A
// factor of 0 gives the same result as 1 instead of dividing by zero.
TEST(ProgressBarMaths, VerticalCropShowsTheBottomPart) {
    const PictureRect saved{10, 20, 30, 100};
    const CropCase aCases[] = {
        {"full at design size", 100.0f, 100.0f, 1.0f, 20, 100},
        {"quarter at design size", 100.0f, 25.0f, 1.0f, 95, 25},
        {"empty", 100.0f, 0.0f, 1.0f, 120, 0},
        {"quarter at twice the design size", 200.0f, 50.0f, 2.0f, 95, 25},
        {"a third at 1.5", 150.0f, 50.0f, 1.5f, 86, 33},
        {"no factor yet", 100.0f, 25.0f, 0.0f, 95, 25},
    };
    for (const CropCase& c : aCases) {
        const PictureRect crop = ComputeVerticalCrop(saved, c.fHeight, c.fBar, c.fFactor);
        EXPECT_EQ(crop.m_nY, c.nY) << c.szName;
        EXPECT_EQ(crop.m_nHeight, c.nHeight) << c.szName;
        EXPECT_EQ(crop.m_nX, 10) << c.szName;
        EXPECT_EQ(crop.m_nWidth, 30) << c.szName;
    }
}

// Only the width changes, because the visible part starts at the picture's left edge. 33 / 1.3 =
// 25.4 is cut to 25.
TEST(ProgressBarMaths, HorizontalCropShowsTheLeftPart) {
    const PictureRect saved{10, 20, 80, 8};
    const struct {
        float fBar;
        float fFactor;
        int32_t nWidth;
    } aCases[] = {{80.0f, 1.0f, 80}, {20.0f, 1.0f, 20}, {50.0f, 2.0f, 25}, {33.0f, 1.3f, 25}, {0.0f, 1.0f, 0}};
    for (const auto& c : aCases) {
        const PictureRect crop = ComputeHorizontalCrop(saved, c.fBar, c.fFactor);
        EXPECT_EQ(crop.m_nWidth, c.nWidth) << c.fBar;
        EXPECT_EQ(crop.m_nX, 10);
        EXPECT_EQ(crop.m_nY, 20);
        EXPECT_EQ(crop.m_nHeight, 8);
    }
}

// Adds a texture manager to the scene fixture, since bars with a cropped picture work on entries
// of its texture sets.
class ProgressBar : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
        m_pTextures = TextureManager::Create();
        ASSERT_NE(m_pTextures, nullptr);
    }
    void TearDown() override {
        // The scene goes first: a bar being destroyed restores and releases its texture-set entry,
        // so the manager must still exist then.
        m_pScene.reset();
        m_pTextures.reset();
        UiTest::TearDown();
    }
    // A one-row texture set.
    void MakeSet(int32_t nSet, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight) {
        // The 7 is a recognisable texture number, by which a test can tell that a private copy
        // took over the whole row.
        UITextureSet& rSet = m_pTextures->m_aUITextureSets[nSet];
        rSet.m_nRowCount = 1;
        rSet.m_pRows = std::make_unique<UITextureSetRow[]>(1);
        rSet.m_pRows[0] = UITextureSetRow{7, nX, nY, nWidth, nHeight, 0, 0};
    }
    // Valid only while the set has rows. After a bar has released its slot m_pRows is null, so the
    // tests then look at the set itself.
    const UITextureSetRow& Row(int32_t nSet) { return m_pTextures->m_aUITextureSets[nSet].m_pRows[0]; }
    // nDirection 0 is a vertical bar that crops its picture, 1 a plain horizontal bar without
    // cropping, and 2 a horizontal bar that crops the picture's width.
    SProgressBar* Add(int32_t nPicture, int32_t nValue, int32_t nMaximum, float fX, float fY, float fWidth,
                      float fHeight, int32_t nDirection) {
        auto* p =
            new SProgressBar(nPicture, nValue, nMaximum, fX, fY, fWidth, fHeight, 0xff00ff00, 0xff202020, nDirection);
        Container().AddControl(p);
        return p;
    }

    std::unique_ptr<TextureManager> m_pTextures;
};

// The inset moves the bar from 50, 60 to 52, 62 and takes 2 pixels off both top and bottom, so 20
// becomes 16. The filled length still comes from the full width: 25 of 100 over 100 pixels is 25,
// not a quarter of 96.
TEST_F(ProgressBar, HorizontalBarIsInsetByTwoPixels) {
    SProgressBar* p = Add(-1, 25, 100, 50, 60, 100, 20, 1);
    EXPECT_EQ(p->m_nKind, kControlKindProgressBar);
    EXPECT_EQ(p->m_Sprite.m_nFrame, 1);
    const auto vBar = Of(Frame(), &p->m_BarSprite);
    ASSERT_EQ(vBar.size(), 1u);
    EXPECT_FLOAT_EQ(vBar[0].fX, 52.0f);
    EXPECT_FLOAT_EQ(vBar[0].fY, 62.0f);
    EXPECT_FLOAT_EQ(vBar[0].fWidth, 25.0f);
    EXPECT_FLOAT_EQ(vBar[0].fHeight, 16.0f);
    EXPECT_EQ(vBar[0].nKind, 4);
    EXPECT_EQ(vBar[0].dwColor, 0xff00ff00u);
}

// Both setters normalise again and update the width. Lowering the maximum can therefore change the
// value as well: 3 of 4 becomes 1 of 1 after SetMaximum(0).
TEST_F(ProgressBar, ValueChangesRefreshTheBar) {
    SProgressBar* p = Add(-1, 30, 0, 0, 0, 100, 20, 1);
    EXPECT_EQ(p->GetMaximum(), 1);
    EXPECT_EQ(p->GetValue(), 1);
    EXPECT_FLOAT_EQ(p->m_fBarWidth, 100.0f);
    p->SetMaximum(4);
    p->SetValue(-5);
    EXPECT_EQ(p->GetValue(), 0);
    EXPECT_FLOAT_EQ(p->m_fBarWidth, 0.0f);
    p->SetValue(3);
    EXPECT_FLOAT_EQ(p->m_fBarWidth, 75.0f);
    p->SetMaximum(0);
    EXPECT_EQ(p->GetMaximum(), 1);
    EXPECT_EQ(p->GetValue(), 1);
}

// At brightness 60 the green part falls from 255 to 235 (0xeb), alpha is kept and the zero
// channels stay at 0.
TEST_F(ProgressBar, BrightnessAbove58DarkensTheBarColour) {
    g_nBrightness = 60;
    SProgressBar* p = Add(-1, 1, 1, 0, 0, 10, 10, 1);
    EXPECT_EQ(p->m_BarSprite.m_dwColor, 0xff00eb00u);
}

TEST_F(ProgressBar, VerticalBarGrowsUpwardAndShowsTheBottomOfItsPicture) {
    // Twice the 1024 by 768 size gives a factor of 2. The 100-pixel bar is drawn 200 high with 50
    // filled, starting at 20 + 200 - 50 = 170. In picture pixels that is 50 / 2 = 25 rows from 20
    // + 75 = 95.
    MakeDevice(2048, 1536);
    MakeSet(40, 10, 20, 30, 100);
    SProgressBar* p = Add(40, 25, 100, 10, 10, 30, 100, 0);
    const auto vBar = Of(Frame(), &p->m_BarSprite);
    ASSERT_EQ(vBar.size(), 1u);
    EXPECT_FLOAT_EQ(vBar[0].fX, 20.0f);
    EXPECT_FLOAT_EQ(vBar[0].fY, 20.0f + 200.0f - 50.0f);
    EXPECT_FLOAT_EQ(vBar[0].fWidth, 60.0f);
    EXPECT_FLOAT_EQ(vBar[0].fHeight, 50.0f);
    ASSERT_GE(p->m_nPrivateSet, 0);
    EXPECT_EQ(vBar[0].nPicture, p->m_nPrivateSet);
    EXPECT_EQ(Row(p->m_nPrivateSet).m_nHeight, 25);
    EXPECT_EQ(Row(p->m_nPrivateSet).m_nSrcY, 95);
    EXPECT_EQ(Row(p->m_nPrivateSet).m_nTexture, 7);
    // The shared entry is never cropped.
    EXPECT_EQ(Row(40).m_nHeight, 100);
    EXPECT_EQ(Row(40).m_nSrcY, 20);
}

TEST_F(ProgressBar, DirectionTwoCropsTheWidth) {
    MakeSet(41, 0, 0, 80, 8);
    SProgressBar* p = Add(41, 1, 4, 0, 0, 80, 8, 2);
    const auto vBar = Of(Frame(), &p->m_BarSprite);
    ASSERT_EQ(vBar.size(), 1u);
    EXPECT_FLOAT_EQ(vBar[0].fWidth, 20.0f);
    EXPECT_EQ(Row(p->m_nPrivateSet).m_nWidth, 20);
    EXPECT_EQ(Row(41).m_nWidth, 80);
}

// Cropping edits a texture-set row, so two bars on one row would overwrite each other's height. A
// private set for each bar leaves 10 and 90 side by side and the shared row at 100.
TEST_F(ProgressBar, BarsSharingAPictureEachShowTheirOwnValue) {
    MakeSet(42, 0, 0, 20, 100);
    SProgressBar* pLow = Add(42, 10, 100, 0, 0, 20, 100, 0);
    SProgressBar* pHigh = Add(42, 90, 100, 40, 0, 20, 100, 0);
    ASSERT_NE(pLow->m_nPrivateSet, pHigh->m_nPrivateSet);
    Frame();
    EXPECT_EQ(Row(pLow->m_nPrivateSet).m_nHeight, 10);
    EXPECT_EQ(Row(pHigh->m_nPrivateSet).m_nHeight, 90);
    EXPECT_EQ(Row(42).m_nHeight, 100);
}

// The sign of the picture number has to survive the switch to the copy, so the sprite gets the
// negated slot number. Slots below 3 are not used for copies.
TEST_F(ProgressBar, NegativePictureKeepsItsRouteThroughTheCopy) {
    MakeSet(43, 0, 0, 20, 100);
    SProgressBar* p = Add(-43, 50, 100, 0, 0, 20, 100, 0);
    ASSERT_GE(p->m_nPrivateSet, 3);
    EXPECT_EQ(p->m_BarSprite.m_nPicture, -p->m_nPrivateSet);
}

TEST_F(ProgressBar, DestroyingABarRestoresAndReleasesItsCopy) {
    MakeSet(44, 0, 5, 20, 100);
    SProgressBar* p = Add(44, 50, 100, 0, 0, 20, 100, 0);
    // Kept in a local because the bar is gone by the time the slot is checked for release.
    const int32_t nSlot = p->m_nPrivateSet;
    Frame();
    EXPECT_EQ(Row(nSlot).m_nHeight, 50);
    // Puts back the uncropped row in the copy; the height returns from 50 to 100 and the source y
    // to 5.
    p->RestorePictureEntry();
    EXPECT_EQ(Row(nSlot).m_nHeight, 100);
    EXPECT_EQ(Row(nSlot).m_nSrcY, 5);
    delete p;
    EXPECT_EQ(m_pTextures->m_aUITextureSets[nSlot].m_nRowCount, 0);
    EXPECT_EQ(m_pTextures->m_aUITextureSets[nSlot].m_pRows, nullptr);
}

// A bar that never crops needs no copy and keeps picture 45 itself. For set 46, which has no rows,
// the saved rectangle stays empty and drawing must not create any.
TEST_F(ProgressBar, PlainHorizontalBarsAndMissingPicturesCropNothing) {
    MakeSet(45, 0, 0, 20, 100);
    SProgressBar* pPlain = Add(45, 50, 100, 0, 0, 20, 100, 1);
    EXPECT_EQ(pPlain->m_nPrivateSet, -1);
    EXPECT_EQ(pPlain->m_BarSprite.m_nPicture, 45);
    SProgressBar* pMissing = Add(46, 50, 100, 0, 0, 20, 100, 0);
    EXPECT_EQ(pMissing->m_nPrivateSet, -1);
    EXPECT_EQ(pMissing->m_SavedRect.m_nHeight, 0);
    Frame();
    EXPECT_EQ(Row(45).m_nHeight, 100);
    EXPECT_EQ(m_pTextures->m_aUITextureSets[46].m_nRowCount, 0);
}

// Fallback when no copy can be made: the bar crops the shared row during the frame, so its
// destructor has to put the full height back for other users of the picture.
TEST_F(ProgressBar, WithoutAFreeSlotTheSharedEntryIsCropped) {
    MakeSet(47, 0, 0, 20, 100);
    for (int32_t n = 3; n < kUITextureSetCount; ++n) {
        // Only empty sets are filled, which leaves set 47 with its 100-pixel row.
        if (m_pTextures->m_aUITextureSets[n].m_nRowCount == 0) {
            MakeSet(n, 0, 0, 1, 1);
        }
    }
    SProgressBar* p = Add(47, 30, 100, 0, 0, 20, 100, 0);
    EXPECT_EQ(p->m_nPrivateSet, -1);
    Frame();
    EXPECT_EQ(Row(47).m_nHeight, 30);
    delete p;
    EXPECT_EQ(Row(47).m_nHeight, 100);
}

} // namespace
