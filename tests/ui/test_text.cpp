// Static texts: the number modes (grouping, the coloured groups, texts that stay), over-long digit
// strings, the caller's buffer, brightness, styles, alignment and the culling by the background.
#include <cstring>
#include <ostream>

#include "packs/language.h"
#include "ui/s_text.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

// Checks what the SText setters leave in its four line sprites and labels, and what a frame then
// queues for drawing. The tests on plain UiTest build a bare SText on the stack and read its
// fields. The TextRender tests put controls into a scene's container, run Frame() and pick out the
// queued pictures by the address of the sprite they came from. The number mode is a plain field
// that SetText reads, so each test sets the mode before the text it applies to.
struct NumberCase {
    uint8_t byMode;
    const char* szIn;
    const char* szShown;
};

// GoogleTest prints a parameter through this operator when a case fails. It sits in the same
// namespace as NumberCase so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& rOut, const NumberCase& c) {
    return rOut << "mode " << int(c.byMode) << " \"" << c.szIn << "\"";
}

// UiTest derives from testing::Test, so the parameter interface is mixed in separately to keep the
// fixture's saving and restoring of globals.
class NumberModes : public UiTest, public testing::WithParamInterface<NumberCase> {};

// The text starts out null because the constructor runs before the mode can be set. Line one's
// label must show the same string as GetText().
TEST_P(NumberModes, DigitStringsAreGrouped) {
    const NumberCase& c = GetParam();
    SText text(-1, nullptr, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    text.m_byNumberMode = c.byMode;
    text.SetText(c.szIn, 0);
    EXPECT_STREQ(text.GetText(), c.szShown);
    EXPECT_STREQ(text.m_aLabels[0].GetText(), c.szShown);
}

// In mode 1 a string of digits and spaces is regrouped, and a space comes out in front: "12 34"
// becomes " 1,234". Any other character, such as the letter in "12a4", the comma in "1,234" or the
// minus in "-5000", leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(Texts, NumberModes,
                         testing::Values(NumberCase{1, "1234567", "1,234,567"}, NumberCase{1, " 1234", " 1,234"},
                                         NumberCase{1, "123", "123"}, NumberCase{1, "1000", "1,000"},
                                         NumberCase{1, "12 34", " 1,234"}, NumberCase{1, "12a4", "12a4"},
                                         NumberCase{1, "0", "0"}, NumberCase{1, "000", "000"}, NumberCase{1, "", ""},
                                         NumberCase{1, "1,234", "1,234"}, NumberCase{1, "-5000", "-5000"},
                                         NumberCase{0, "1234567", "1234567"},
                                         // Underscores turn into spaces first; one space is no text.
                                         NumberCase{0, "a_b", "a b"}, NumberCase{0, " ", ""}));

// The four lines are drawn on top of each other, so each is padded with spaces to the full grouped
// length and shows only its own group. "12,345,678" has 10 characters: line one holds "12" and 8
// spaces, line two has 2 spaces, ",345" and 4 spaces. A comma belongs to the group after it.
TEST_F(UiTest, ColouredGroupsSpreadOverFourLines) {
    SText text(-1, nullptr, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    text.m_byNumberMode = 2;
    text.SetText("12345678", 0);
    const char* aszExpected[] = {"12        ", "  ,345    ", "      ,678", "          "};
    const uint32_t adwColors[] = {0xFFDDFFDD, 0xFF88FF88, 0xFFFFFF66, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(text.m_aLineSprites[i].m_szText, aszExpected[i]) << i;
        EXPECT_STREQ(text.m_aLabels[i].GetText(), aszExpected[i]) << i;
        EXPECT_EQ(text.m_aLabels[i].m_dwTextColor, adwColors[i]) << i;
    }
    // More than three groups: the fourth line takes every group after the third comma.
    text.SetText("1234567890", 0);
    // "1,234,567,890" has 13 characters, so ",890" follows 9 spaces.
    EXPECT_STREQ(text.m_aLineSprites[3].m_szText, "         ,890");
}

TEST_F(UiTest, SameTextTwiceChangesNothingOnlyInModeZero) {
    SText text(-1, "abc", 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    // Changes the label behind the control's back, so that a later SetText shows whether it
    // rewrote the label or returned early.
    text.m_aLabels[0].SetText("changed", 0xFFFFFFFF, 0);
    text.SetText("abc", 0);
    EXPECT_STREQ(text.m_aLabels[0].GetText(), "changed") << "mode 0 leaves the label alone";
    text.m_byNumberMode = 1;
    text.SetText("abc", 0);
    EXPECT_STREQ(text.m_aLabels[0].GetText(), "abc") << "number modes format again";
}

TEST_F(UiTest, OverLongDigitStringsStayInsideEveryBuffer) {
    SText text(-1, nullptr, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    text.m_byNumberMode = 1;
    // Grouped, 192 digits take exactly one line (255 bytes); 193 would need 257, so they stay ungrouped.
    text.SetText(std::string(192, '9').c_str(), 0);
    // 192 digits make 64 groups with 63 commas, and 192 + 63 = 255. With 193 digits there are 64
    // commas, hence 257.
    EXPECT_EQ(std::strlen(text.GetText()), 255u);
    EXPECT_EQ(text.GetText()[0], '9');
    // 192 divides by 3, so the first group is a full one and the first comma stands at index 3.
    EXPECT_EQ(text.GetText()[3], ',');
    text.SetText(std::string(193, '9').c_str(), 0);
    EXPECT_EQ(std::string(text.GetText()), std::string(193, '9'));
    const std::string strLong(600, '7');
    text.SetText(strLong.c_str(), 0);
    EXPECT_EQ(std::string(text.GetText()), std::string(255, '7')) << "left ungrouped and cut to one line";
    text.m_byNumberMode = 2;
    text.SetText(strLong.c_str(), 0);
    // The 600 digits must be cut in each of the four lines, not just in the first.
    for (const SpriteDesc& rLine : text.m_aLineSprites) {
        EXPECT_EQ(std::strlen(rLine.m_szText), 255u);
    }
    // The buffer form writes the caller's buffer only when the result fits it.
    char aSmall[8] = "1234567";
    char aGuard[4] = "XYZ";
    text.m_byNumberMode = 1;
    // Passing a size selects the overload that may write back into the array. The size counts the
    // terminator, so 8 bytes hold at most 7 characters.
    text.SetText(aSmall, sizeof(aSmall), 0);
    EXPECT_STREQ(aSmall, "1234567") << "1,234,567 needs 10 bytes: the buffer is left as it was";
    EXPECT_STREQ(aGuard, "XYZ");
    // The control keeps the grouped text even when the caller's buffer was too small to receive
    // it.
    EXPECT_STREQ(text.GetText(), "1,234,567");
    char aRoomy[16] = "12_345";
    text.m_byNumberMode = 0;
    text.SetText(aRoomy, sizeof(aRoomy), 0);
    EXPECT_STREQ(aRoomy, "12 345");
    text.m_byNumberMode = 1;
    char aDigits[16] = "9876543";
    text.SetText(aDigits, sizeof(aDigits), 0);
    // The 9 characters and the terminator take 10 of the 16 bytes, so this time the result is
    // written back.
    EXPECT_STREQ(aDigits, "9,876,543");
    // The text form never writes the caller's text.
    const std::string strCaller = "1_2";
    text.m_byNumberMode = 0;
    text.SetText(strCaller.c_str(), 0);
    EXPECT_EQ(strCaller, "1_2");
    EXPECT_STREQ(text.GetText(), "1 2");
}

struct BrightnessCase {
    int nBrightness;
    uint32_t dwIn;
    uint32_t dwOut;
};

// Above 58 each colour channel loses (brightness - 40), stopping at the values shown, and alpha is
// kept. At 60 the loss is 20, so 0xFF becomes 0xEB; at 59 it is 19, so 0x13, 0x14, 0x15 become 0,
// 1, 2; at 100 it is 60, so 0x40 becomes 0x04. At 58 nothing changes.
TEST_F(UiTest, TextColourDarkensAboveBrightness58) {
    const BrightnessCase aCases[] = {{60, 0xFFFFFFFF, 0xFFEBEBEB},
                                     {58, 0xFFFFFFFF, 0xFFFFFFFF},
                                     {59, 0x80131415, 0x80000102},
                                     {100, 0x7F405060, 0x7F041424}};
    for (const BrightnessCase& c : aCases) {
        // The brightness has to be set before SetTextColor, which works out the darkened colour at
        // the time of the call. TearDown restores the global.
        g_nBrightness = c.nBrightness;
        SText text(-1, "x", 0xFF000000, 0, 0, 100, 20, 0, 0, 0, 0);
        text.SetTextColor(c.dwIn);
        EXPECT_EQ(text.m_aLineSprites[0].m_dwColor, c.dwOut) << c.nBrightness;
        EXPECT_EQ(text.m_aLabels[0].m_dwTextColor, c.dwOut) << c.nBrightness;
        EXPECT_EQ(text.m_aLineSprites[1].m_dwColor, 0xFF000000u) << "lines 2 to 4 keep their colours";
    }
}

TEST_F(UiTest, StylesSetTheLineKinds) {
    SText text(7, "x", 0xFFFFFFFF, 0, 0, 100, 20, 1, 0x80000000, 0, 0);
    EXPECT_EQ(text.m_aLineSprites[0].m_nKind, 0);
    text.SetTextStyle(1);
    EXPECT_EQ(text.m_aLineSprites[3].m_nKind, 1);
    text.SetTextStyle(2);
    EXPECT_EQ(text.m_aLineSprites[0].m_nKind, 1);
    // The constructor's first argument becomes the picture of line one only; the second line and
    // the background carry -2.
    EXPECT_EQ(text.m_aLineSprites[0].m_nPicture, 7);
    EXPECT_EQ(text.m_aLineSprites[1].m_nPicture, -2);
    EXPECT_EQ(text.m_BackgroundSprite.m_nPicture, -2);
    EXPECT_EQ(text.m_BackgroundSprite.m_nKind, 4);
}

class TextRender : public UiTest {
protected:
    // The base SetUp has to run first: it saves the current scene pointer that MakeScene then
    // replaces.
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
    }
    // The control is created with new and handed to the container; the tests keep the pointer only
    // to inspect it and never delete it. All controls sit at y 100 with height 30.
    SText* Add(const char* szText, int32_t nAlignment, float fX, float fWidth, uint8_t byBackground = 0) {
        auto* p = new SText(-1, szText, 0xFFFFFFFF, fX, 100, fWidth, 30, byBackground, 0x80000000, 0, nAlignment);
        Container().AddControl(p);
        return p;
    }
};

struct AlignCase {
    int32_t nAlignment;
    float fExpectedX;
};

// The control spans x 50 to 250. Alignment 0 starts 8 pixels inside the left edge and alignment 3
// starts 2 inside, while 2 and 4 both start 88 pixels before the right edge. For y, (30 - 16) / 2
// gives the 7.
TEST_F(TextRender, AlignmentPlacesLineOne) {
    // A 10-byte text in a 200-pixel control at x 50, scale 1.
    const AlignCase aCases[] = {{0, 58.0f}, {2, 162.0f}, {3, 52.0f}, {4, 162.0f}};
    for (const AlignCase& c : aCases) {
        SText* p = Add("0123456789", c.nAlignment, 50, 200);
        const auto v = Of(Frame(), &p->m_aLineSprites[0]);
        ASSERT_EQ(v.size(), 1u) << c.nAlignment;
        EXPECT_FLOAT_EQ(v[0].fX, c.fExpectedX) << c.nAlignment;
        // y = parent y + y + (height - 16) / 2 + 2.
        EXPECT_FLOAT_EQ(v[0].fY, 100.0f + 7.0f + 2.0f) << c.nAlignment;
        EXPECT_EQ(v[0].strText, "0123456789");
        p->m_byDead = 1;
    }
    SText* pOther = Add("abc", 9, 50, 200);
    pOther->m_aLineSprites[0].m_fX = 3.0f;
    // at(0) throws if nothing was queued, so an empty result fails the test instead of reading
    // past the vector.
    EXPECT_FLOAT_EQ(Of(Frame(), &pOther->m_aLineSprites[0]).at(0).fX, 3.0f) << "an unknown alignment moves nothing";
}

TEST_F(TextRender, CentredTextUsesTheMeasuredWidth) {
    // The measuring context exists only after this call, and the expected position is measured
    // with it because text widths depend on the font. TearDown deletes the surface.
    m_pDevice->CreateTextSurface();
    ASSERT_NE(m_pDevice->m_hLabelDC, nullptr);
    plat::SIZE size{};
    ASSERT_NE(GetTextExtent(m_pDevice->m_hLabelDC, "Centre", 6, &size), 0);
    SText* p = Add("Centre", 1, 50, 200);
    const auto v = Of(Frame(), &p->m_aLineSprites[0]);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0].fX, 50.0f + (200.0f - float(size.cx)) / 2.0f);
    // A width of zero would satisfy the formula above with x 150 and prove nothing about the
    // measurement.
    EXPECT_GT(size.cx, 0);
}

// "1234567" has only three groups, yet the fourth, blank line is queued too. The shared x is right
// because the padding inside each text moves its group into place.
TEST_F(TextRender, ColouredNumbersQueueFourLinesAtTheirGroups) {
    SText* p = Add(nullptr, 0, 50, 200);
    p->m_byNumberMode = 2;
    p->SetText("1234567", 0);
    const auto v = Frame();
    for (int i = 0; i < 4; ++i) {
        const auto vLine = Of(v, &p->m_aLineSprites[i]);
        ASSERT_EQ(vLine.size(), 1u) << i;
        EXPECT_FLOAT_EQ(vLine[0].fX, 58.0f) << "left alignment puts every line at line 1's x";
    }
}

TEST_F(TextRender, ABackgroundOffScreenHidesTheWholeText) {
    // This control spans x -300 to -100, wholly left of the screen, so neither its background nor
    // its text may be queued.
    SText* pOff = Add("text", 0, -300, 200, 1);
    SText* pOn = Add("text", 0, 10, 200, 1);
    const auto v = Frame();
    EXPECT_TRUE(Of(v, &pOff->m_BackgroundSprite).empty());
    EXPECT_TRUE(Of(v, &pOff->m_aLineSprites[0]).empty());
    const auto vBackground = Of(v, &pOn->m_BackgroundSprite);
    ASSERT_EQ(vBackground.size(), 1u);
    EXPECT_EQ(vBackground[0].dwColor, 0x80000000u);
    EXPECT_EQ(vBackground[0].nKind, 4);
    EXPECT_EQ(Of(v, &pOn->m_aLineSprites[0]).size(), 1u);
    // Without a background, a line off the screen is not queued either.
    SText* pLine = Add("text", 0, 2000, 200);
    EXPECT_TRUE(Of(Frame(), &pLine->m_aLineSprites[0]).empty());
}

TEST_F(TextRender, ATextNeverConsumesTheMouse) {
    SText* p = Add("text", 0, 10, 200);
    // The point lies inside the control (x 10 to 210, y 100 to 130), so the hover flag is set
    // although the result stays 0. The move to (5, 5) is outside and clears it.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 20, 110), 0);
    EXPECT_EQ(p->m_bHovered, 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 0, 5, 5), 0);
    EXPECT_EQ(p->m_bHovered, 0);
}

} // namespace
