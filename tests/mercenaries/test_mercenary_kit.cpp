// The companion window's drawing kit on a bare window panel with a fake measurer of 6 pixels a byte: the
// pool and queue limits, fitting with dots, wrapping, the label cache, the layering of the panels, the
// commands of the pooled controls, the id maps and the small formats.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mercenaries/mercenary_kit.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/ui_test_support.h"

namespace {

// The text is ignored and the byte count alone decides the width, so a pixel limit divided by 6
// gives the bytes that fit: 90 pixels hold 15 bytes. A two-byte character measures 12.
int32_t SixPixelsAByte(const char*, int32_t nByteCount) {
    return 6 * nByteCount;
}

// The kit is one global, g_MercenaryKit, so the fixture resets it before and after a test, and the
// tests read its pools and queues directly. At 1024 by 768 a design unit is one pixel, which lets
// expected positions be written unscaled; tests of another size call MakeDevice and Build again.
class MercenaryKitTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        Build();
        // The measurer outlives a rebuild of the kit: the fit tests call Build a second time and
        // still depend on the one set here.
        SetMercenaryTextMeasurer(&SixPixelsAByte);
    }
    void TearDown() override {
        SetMercenaryTextMeasurer(nullptr);
        // The kit holds pointers to controls in the window's tree, so it lets go of them while the
        // window still exists.
        ResetMercenaryKit();
        m_pWindow.reset();
        UiTest::TearDown();
    }
    // May run more than once in a test: the reset drops the kit's old pointers before the
    // assignment destroys the earlier window. The window has to be attached before any drawing,
    // because without one the Add calls place nothing.
    void Build() {
        ResetMercenaryKit();
        m_pWindow = std::make_unique<MercenaryWindowPanel>(700.0f, 570.0f, 30.0f, 0xFF1E1A16);
        AttachMercenaryKit(m_pWindow.get());
        BuildMercenaryLabelPool(m_pWindow.get());
        BuildMercenaryButtonPool(m_pWindow.get(), nullptr);
        BuildMercenaryClickAreaPool(m_pWindow.get(), nullptr);
        BuildMercenaryPanelPool(m_pWindow.get());
    }
    // Controls are handed out from the front of the pool in call order, so Label(i) is the label
    // placed by call i of the last frame, counted from 0. The index is not checked and must stay
    // below kMercenaryLabelPool.
    static SText* Label(int i) { return g_MercenaryKit.m_apLabels[i]; }
    static std::string LabelText(int i) { return Label(i)->GetText(); }
    // Pool controls left over from an earlier frame stay in the array and are merely hidden, so
    // visibility is what tells a used control from a spare one.
    static int VisibleCount(SControl* const* apPool, int nCount) {
        int n = 0;
        for (int i = 0; i < nCount; ++i) {
            n += apPool[i]->IsVisible() != 0 ? 1 : 0;
        }
        return n;
    }
    // Position among the window's children in the drawing walk: a later child is drawn over an earlier one.
    int ChildIndex(const TreeNode* pNode) const {
        int i = 0;
        for (const TreeNode* p = m_pWindow->GetFirstChild(); p != nullptr; p = p->GetNextSibling(), ++i) {
            if (p == pNode) {
                return i;
            }
        }
        // A node that is not a direct child of the window gives -1; deeper levels of the tree are
        // not searched.
        return -1;
    }
    // One redraw around the drawing.
    template <typename F> void Frame(F draw) {
        // The order matters: the counts start over, the drawing takes controls and queues
        // rectangles, the flush takes panels for those rectangles, and only then is it known which
        // controls stayed unused. Hiding before the flush would not know about the panels it is
        // going to take.
        BeginMercenaryUiFrame();
        draw();
        FlushQueuedRects();
        HideUnusedPoolControls();
    }

    std::unique_ptr<MercenaryWindowPanel> m_pWindow;
};

TEST_F(MercenaryKitTest, The241stLabelChangesNothingAndAShorterRedrawLeavesNothingBehind) {
    Frame([] {
        // One call more than the pool of 240 holds. The text and y both carry the index, so if the
        // extra call reused the last control, label 239 would read "L240" at y 240.
        for (int i = 0; i < kMercenaryLabelPool + 1; ++i) {
            AddLabel(0, float(i), 100, ("L" + std::to_string(i)).c_str(), 0xFFE0E0E0, 0, 95);
        }
    });
    EXPECT_EQ(g_MercenaryKit.m_nLabelsUsed, kMercenaryLabelPool);
    EXPECT_EQ(VisibleCount(reinterpret_cast<SControl* const*>(g_MercenaryKit.m_apLabels), kMercenaryLabelPool),
              kMercenaryLabelPool);
    EXPECT_EQ(LabelText(239), "L239");
    EXPECT_FLOAT_EQ(Label(239)->m_fY, 239.0f);

    // Three labels after a full pool: the other 237 must be hidden again, or the earlier frame's
    // texts would show through.
    Frame([] {
        for (int i = 0; i < 3; ++i) {
            AddLabel(0, 0, 100, "again", 0xFFE0E0E0, 0, 95);
        }
        // This is only queued here; the one visible panel counted below comes from the flush
        // inside Frame.
        AddRect(0, 0, 5, 5, 0xFF000000);
        AddClickArea(0, 0, 5, 5, 2, 0, 0);
    });
    EXPECT_EQ(VisibleCount(reinterpret_cast<SControl* const*>(g_MercenaryKit.m_apLabels), kMercenaryLabelPool), 3);
    EXPECT_EQ(VisibleCount(reinterpret_cast<SControl* const*>(g_MercenaryKit.m_apPanels), kMercenaryPanelPool), 1);
    EXPECT_EQ(VisibleCount(reinterpret_cast<SControl* const*>(g_MercenaryKit.m_apClickAreas), kMercenaryClickAreaPool),
              1);
}

TEST_F(MercenaryKitTest, The621stRectangleIsIgnoredAndABackBoxNeedsTwoFreeEntries) {
    BeginMercenaryUiFrame();
    for (int i = 0; i < kMercenaryRectQueue + 1; ++i) {
        // The x is the index, so the last accepted entry has x 619 and the dropped one would have
        // had 620.
        AddRect(float(i), 0, 1, 1, 0xFF000000 + uint32_t(i));
    }
    EXPECT_EQ(g_MercenaryKit.m_nFrontRects, kMercenaryRectQueue);
    EXPECT_EQ(g_MercenaryKit.m_aFrontRects[kMercenaryRectQueue - 1].m_fX, float(kMercenaryRectQueue - 1));

    // The count is set by hand to leave one free entry. A framed box takes a fill and a border,
    // and with room for one of them neither is queued, so no half box appears.
    g_MercenaryKit.m_nBackRects = kMercenaryRectQueue - 1;
    AddBackFramedRect(0, 0, 10, 10, 0xFF111111, 0xFF222222);
    EXPECT_EQ(g_MercenaryKit.m_nBackRects, kMercenaryRectQueue - 1);
    // With two entries free, the fill goes to 618 and the border to 619. The fill is inset by one
    // unit on each side, so x 0 and width 10 become x 1 and width 8.
    g_MercenaryKit.m_nBackRects = kMercenaryRectQueue - 2;
    AddBackFramedRect(0, 0, 10, 10, 0xFF111111, 0xFF222222);
    ASSERT_EQ(g_MercenaryKit.m_nBackRects, kMercenaryRectQueue);
    const QueuedRect& rFill = g_MercenaryKit.m_aBackRects[kMercenaryRectQueue - 2];
    EXPECT_EQ(rFill.m_fX, 1.0f);
    EXPECT_EQ(rFill.m_fWidth, 8.0f);
    EXPECT_EQ(rFill.m_dwColour, 0xFF111111u);
    EXPECT_EQ(g_MercenaryKit.m_aBackRects[kMercenaryRectQueue - 1].m_dwColour, 0xFF222222u);

    // Both queues together hold more than the 620 panels: the flush places the first 620 and drops the rest.
    g_MercenaryKit.m_nBackRects = 0;
    FlushQueuedRects();
    HideUnusedPoolControls();
    EXPECT_EQ(g_MercenaryKit.m_nPanelsUsed, kMercenaryPanelPool);
    // The flush itself empties the queue; no new frame has begun at this point.
    EXPECT_EQ(g_MercenaryKit.m_nFrontRects, 0);
}

// One row of the fitting table. The width is in design units of a 1024-wide layout and the render
// width sets the scale; szName becomes the test's name suffix, so it must be unique and made of
// letters, digits or underscores.
struct FitCase {
    const char* szName;
    uint32_t uRenderWidth;
    int32_t nAlignment;
    float fWidth;
    std::string strText;
    std::string strShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class MercenaryFitTest : public MercenaryKitTest, public testing::WithParamInterface<FitCase> {};

// Left: the width less the 8-unit margin and 2 pixels; centred: less 2 pixels; a doubled render width
// doubles the room.
const FitCase kFitCases[] = {
    {.szName = "LeftLosesTheMargin",
     .uRenderWidth = 1024,
     .nAlignment = 0,
     .fWidth = 100,
     .strText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     .strShown = "ABCDEFGHIJKLM.."},
    {.szName = "CentredKeepsTheMargin",
     .uRenderWidth = 1024,
     .nAlignment = 1,
     .fWidth = 100,
     .strText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     .strShown = "ABCDEFGHIJKLMN.."},
    {.szName = "RightKeepsTheMargin",
     .uRenderWidth = 1024,
     .nAlignment = 2,
     .fWidth = 100,
     .strText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     .strShown = "ABCDEFGHIJKLMN.."},
    {.szName = "ScaledToTheRenderWidth",
     .uRenderWidth = 2048,
     .nAlignment = 0,
     .fWidth = 100,
     .strText = std::string(40, 'x'),
     .strShown = std::string(28, 'x') + ".."},
    {.szName = "AFittingTextStaysWhole",
     .uRenderWidth = 1024,
     .nAlignment = 0,
     .fWidth = 100,
     .strText = "ABCDEFGHIJKLMNO",
     .strShown = "ABCDEFGHIJKLMNO"},
    {.szName = "NoRoomLeavesTheFirstCharacter",
     .uRenderWidth = 1024,
     .nAlignment = 1,
     .fWidth = 14,
     .strText = "WXYZ",
     .strShown = "W"},
    {.szName = "TwoByteCharactersStayWhole",
     .uRenderWidth = 1024,
     .nAlignment = 1,
     .fWidth = 52,
     .strText = "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5",
     .strShown = "\xB0\xA1\xB0\xA2\xB0\xA3.."},
};

// Left at 100 units leaves 100 - 8 - 2 = 90 pixels, which is 15 bytes: 13 letters and two dots.
// Centred leaves 98, which is 16 bytes: 14 letters and the dots. In 50 pixels, three two-byte
// characters and the dots take 48, and a fourth would need 60. In 12 pixels not even one letter
// fits beside the dots, so the first letter stands alone.
TEST_P(MercenaryFitTest, AFittedLabelShowsTheLongestPrefixWithDots) {
    const FitCase& c = GetParam();
    // SetUp has already built a kit for 1024, so both the device and the kit are made again for
    // the case's width.
    MakeDevice(c.uRenderWidth, 768);
    Build();
    Frame([&] { AddFittedLabel(10, 20, c.fWidth, c.strText, 0xFFF2EEE6, c.nAlignment, 95); });
    EXPECT_EQ(LabelText(0), c.strShown);
    EXPECT_EQ(Label(0)->m_nAlignment, c.nAlignment);
    // The control itself is placed in render pixels: 100 units at a render width of 2048 are 200.
    EXPECT_FLOAT_EQ(Label(0)->m_fWidth, c.fWidth * float(c.uRenderWidth) / 1024.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MercenaryFitTest, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& i) { return std::string(i.param.szName); });

// Both labels get the same text of 156 pixels for 90 pixels of room. The second is added without
// fitting and must come out uncut, which fails if the request to fit outlives the first label.
TEST_F(MercenaryKitTest, TheFitFlagServesOneLabelOnly) {
    Frame([] {
        AddFittedLabel(0, 0, 100, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0xFFF2EEE6, 0, 95);
        AddLabel(0, 20, 100, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0xFFF2EEE6, 0, 95);
    });
    EXPECT_EQ(LabelText(0), "ABCDEFGHIJKLM..");
    EXPECT_EQ(LabelText(1), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The 120 letters measure 720 pixels, so they must be cut. Candidate cuts run from position 0 to
// 94, which makes 94 letters the longest prefix even though 114 letters and the dots would take
// 696.
TEST_F(MercenaryKitTest, FittingLooksOnlyAtTheFirst95Characters) {
    char szText[160];
    std::memset(szText, 'a', 120);
    szText[120] = '\0';
    // 114 characters and the dots would fit 700 pixels; only the first 95 positions are candidates.
    FitTextWithDots(szText, sizeof(szText), 700);
    EXPECT_EQ(std::string(szText), std::string(94, 'a') + "..");
}

TEST_F(MercenaryKitTest, FittingLeavesShortWidthsEmptyTextsAndOneCharacterAlone) {
    char szText[16] = "ABCDEF";
    // At 7 pixels the text is returned untouched rather than cut to one letter, although it
    // measures 36.
    FitTextWithDots(szText, sizeof(szText), 7);
    EXPECT_STREQ(szText, "ABCDEF");
    char szOne[16] = "\xB0\xA1";
    // The single two-byte character measures 12 pixels, more than the 8 given, but there is no
    // shorter whole-character prefix to show.
    FitTextWithDots(szOne, sizeof(szOne), 8);
    EXPECT_STREQ(szOne, "\xB0\xA1");
    char szEmpty[4] = "";
    FitTextWithDots(szEmpty, sizeof(szEmpty), 100);
    EXPECT_STREQ(szEmpty, "");
    // Dots that would not fit the caller's buffer are not written past it.
    char szFull[6] = "ABCDE";
    // "AB.." measures exactly 24 pixels: a text as wide as the limit counts as fitting. The full
    // five letters need 30.
    FitTextWithDots(szFull, sizeof(szFull), 24);
    EXPECT_STREQ(szFull, "AB..");
}

// With no measurer a width is 0, so any text seems to fit and nothing is cut, here 26 letters in
// 20 units.
TEST_F(MercenaryKitTest, WithoutAMeasurerTextsMeasureNothingAndStayWhole) {
    SetMercenaryTextMeasurer(nullptr);
    EXPECT_EQ(MeasureUiTextWidth("ABCDEF", 6), 0);
    Frame([] { AddFittedLabel(0, 0, 20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0xFFF2EEE6, 0, 95); });
    EXPECT_EQ(LabelText(0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The limit counts bytes. With a limit of 2, "A" and a two-byte character would end at byte 3, so
// the whole character is dropped. A limit of 200 is itself held to 95.
TEST_F(MercenaryKitTest, LabelsKeepWholeCharactersWithinTheirLimitAnd95Bytes) {
    Frame([] {
        AddLabel(0, 0, 100, "A\xB0\xA1", 0xFFF2EEE6, 0, 2);
        AddLabel(0, 0, 100, std::string(120, 'b'), 0xFFF2EEE6, 0, 200);
        AddLabel(0, 0, 100, nullptr, 0xFFF2EEE6, 0, 20);
    });
    EXPECT_EQ(LabelText(0), "A");
    EXPECT_EQ(LabelText(1), std::string(95, 'b'));
    EXPECT_EQ(LabelText(2), "");
}

// One row of the wrapping table. A line ends at whichever comes first, the pixel width or
// nBytesPerLine; nLineLimit caps the number of labels, and vLines lists the text expected in each
// of them.
struct WrapCase {
    const char* szName;
    const char* szText;
    int32_t nBytesPerLine;
    int32_t nLineLimit;
    std::vector<std::string> vLines;
};

void PrintTo(const WrapCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class MercenaryWrapTest : public MercenaryKitTest, public testing::WithParamInterface<WrapCase> {};

// Width 100 design units on 1024: 100 - 8 - 2 = 90 pixels, 15 bytes a line.
const WrapCase kWrapCases[] = {
    {.szName = "NoSpacesBreakAtTheWidth",
     .szText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     .nBytesPerLine = 40,
     .nLineLimit = 3,
     .vLines = {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZ"}},
    {.szName = "ASpaceInTheSecondHalfEndsTheLine",
     .szText = "AAAAAAAAAA BBBBBBBBBB",
     .nBytesPerLine = 40,
     .nLineLimit = 3,
     .vLines = {"AAAAAAAAAA", "BBBBBBBBBB"}},
    {.szName = "ASpaceInTheFirstHalfDoesNot",
     .szText = "AAA BBBBBBBBBBBBBBBBBBBB",
     .nBytesPerLine = 40,
     .nLineLimit = 3,
     .vLines = {"AAA BBBBBBBBBBB", "BBBBBBBBB"}},
    {.szName = "SpacesAfterABreakAreSkipped",
     .szText = "AAAAAAAAAAAA    BBB",
     .nBytesPerLine = 40,
     .nLineLimit = 3,
     .vLines = {"AAAAAAAAAAAA  ", "BBB"}},
    {.szName = "TheByteLimitBreaksFirst",
     .szText = "ABCDEFGHIJKL",
     .nBytesPerLine = 5,
     .nLineLimit = 3,
     .vLines = {"ABCDE", "FGHIJ", "KL"}},
    {.szName = "TheLineLimitDropsTheRest",
     .szText = "ABCDEFGHIJKL",
     .nBytesPerLine = 5,
     .nLineLimit = 2,
     .vLines = {"ABCDE", "FGHIJ"}},
    {.szName = "ATwoByteCharacterDoesNotPassTheLimit",
     .szText = "AB\xB0\xA1\xB0\xA2",
     .nBytesPerLine = 3,
     .nLineLimit = 4,
     .vLines = {"AB", "\xB0\xA1", "\xB0\xA2"}},
    {.szName = "ALastSpaceDoesNotBreakTheEnd",
     .szText = "AAAAAAAAA BB",
     .nBytesPerLine = 40,
     .nLineLimit = 3,
     .vLines = {"AAAAAAAAA BB"}},
};

// A line breaks at its last space if that lies in the second half. Of 15 bytes, a space at index
// 10 ends the line, while one at index 3 is passed over and the line is cut at the width. In the
// case with four spaces the break falls on index 14, so two spaces stay on the line and the rest
// are skipped. A remainder that fits whole, 12 bytes or 72 pixels, is not broken at all.
TEST_P(MercenaryWrapTest, LinesFollowTheWidthTheLimitsAndTheSpaces) {
    const WrapCase& c = GetParam();
    Frame([&] { AddWrappedText(20, 100, 100, c.szText, 0xFFBFB5A5, c.nBytesPerLine, c.nLineLimit, 18); });
    // An assertion, because the loop below reads as many labels as there are expected lines.
    ASSERT_EQ(g_MercenaryKit.m_nLabelsUsed, int(c.vLines.size()));
    for (size_t i = 0; i < c.vLines.size(); ++i) {
        EXPECT_EQ(LabelText(int(i)), c.vLines[i]) << i;
        // The last argument, 18, is the line step, so a third line lies at y 136.
        EXPECT_FLOAT_EQ(Label(int(i))->m_fY, 100.0f + 18.0f * float(i));
        EXPECT_EQ(Label(int(i))->m_nAlignment, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MercenaryWrapTest, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.szName); });

TEST_F(MercenaryKitTest, ALabelIsSetAgainOnlyWhenItsTextColourOrAlignmentChanges) {
    Frame([] { AddLabel(0, 0, 100, "Hello", 0xFFF2EEE6, 0, 95); });
    ASSERT_EQ(LabelText(0), "Hello");
    // Written behind the cache's back: an unchanged redraw leaves it, any change sets the label again.
    Label(0)->SetText("stale", 0);
    // The position is applied in each redraw, outside the cache: the label moves to x 5 while its
    // text stays untouched.
    Frame([] { AddLabel(5, 6, 100, "Hello", 0xFFF2EEE6, 0, 95); });
    EXPECT_EQ(LabelText(0), "stale");
    EXPECT_FLOAT_EQ(Label(0)->m_fX, 5.0f);
    // The text is the same and the colour alone differs, which is enough to write the label again.
    Frame([] { AddLabel(0, 0, 100, "Hello", 0xFFF0C878, 0, 95); });
    EXPECT_EQ(LabelText(0), "Hello");
    Label(0)->SetText("stale", 0);
    Frame([] { AddLabel(0, 0, 100, "Hello", 0xFFF0C878, 2, 95); });
    EXPECT_EQ(LabelText(0), "Hello");
    EXPECT_EQ(Label(0)->m_nAlignment, 2);
}

// The two long texts first differ at byte 100, past the 90 that are kept and compared, so the
// second call counts as unchanged and "stale" survives. A new colour with the same text does write
// again.
TEST_F(MercenaryKitTest, SetLabelTextIfChangedComparesNinetyBytesAndTheColour) {
    SText* pText = Label(0);
    LabelCacheEntry cache;
    const std::string strLong(100, 'q');
    SetLabelTextIfChanged(pText, &cache, strLong.c_str(), 0xFF8CD46A);
    EXPECT_EQ(std::string(pText->GetText()), std::string(90, 'q'));
    pText->SetText("stale", 0);
    SetLabelTextIfChanged(pText, &cache, (strLong + "more").c_str(), 0xFF8CD46A);
    EXPECT_STREQ(pText->GetText(), "stale");
    SetLabelTextIfChanged(pText, &cache, strLong.c_str(), 0xFFFF8A7A);
    EXPECT_EQ(std::string(pText->GetText()), std::string(90, 'q'));
    // A null label is accepted and the call does nothing visible.
    SetLabelTextIfChanged(nullptr, &cache, "x", 0);
}

// Panels are taken from the pool in order, and a lower index lies higher. The icon takes 0 and 1
// at once; the flush then gives 2 to 4 to the front queue and 5 and 6 to the back queue. This is
// why a shade comes before its icon and a fill before its border: the first of a pair covers the
// second.
TEST_F(MercenaryKitTest, ThePanelPlacedFirstLiesOnTopAndThePanelsBeneathEverythingElse) {
    Frame([] {
        AddRect(0, 0, 50, 50, 0xFF000001);                       // front queue
        AddBackFramedRect(0, 0, 60, 60, 0xFF000002, 0xFF000003); // back queue
        AddIcon(5, 5, 20, 12, true);                             // shade, then icon, now
        AddFramedRect(10, 10, 20, 20, 0xFF000004, 0xFF000005);   // fill, then border
        AddLabel(0, 0, 100, "over", 0xFFF2EEE6, 0, 95);
        AddClickArea(0, 0, 10, 10, 1, 0, 0);
        AddActionButton(0, 0, 80, 24, "Go", 2, 0, 0, true, false);
    });
    const MercenaryKit& k = g_MercenaryKit;
    ASSERT_EQ(k.m_nPanelsUsed, 7);
    SPanel* pShade = k.m_apPanels[0];
    SPanel* pIcon = k.m_apPanels[1];
    SPanel* pRect = k.m_apPanels[2];
    SPanel* pFill = k.m_apPanels[3];
    SPanel* pBorder = k.m_apPanels[4];
    SPanel* pBackFill = k.m_apPanels[5];
    SPanel* pBackBorder = k.m_apPanels[6];
    EXPECT_EQ(pShade->m_Sprite.m_dwColor, kMercenaryIconShade);
    EXPECT_EQ(pIcon->m_Sprite.m_nPicture, kMercenaryIconPicture);
    // Icon numbers passed to AddIcon count from 1 and sprite frames from 0, so 12 becomes frame
    // 11.
    EXPECT_EQ(pIcon->m_Sprite.m_nFrame, 11);
    EXPECT_EQ(pIcon->m_Sprite.m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(pRect->m_Sprite.m_dwColor, 0xFF000001u);
    EXPECT_EQ(pFill->m_Sprite.m_dwColor, 0xFF000004u);
    EXPECT_EQ(pBorder->m_Sprite.m_dwColor, 0xFF000005u);
    EXPECT_EQ(pBackFill->m_Sprite.m_dwColor, 0xFF000002u);
    EXPECT_EQ(pBackBorder->m_Sprite.m_dwColor, 0xFF000003u);
    // Drawn in child order: each one above all that come earlier.
    const std::vector<const TreeNode*> vBottomToTop = {pBackBorder, pBackFill, pBorder, pFill, pRect, pIcon, pShade};
    // Comparing neighbours is enough: if each lies below the next, the whole chain is in order.
    for (size_t i = 1; i < vBottomToTop.size(); ++i) {
        EXPECT_LT(ChildIndex(vBottomToTop[i - 1]), ChildIndex(vBottomToTop[i])) << i;
    }
    // Panel 0 is the topmost panel, so a control above it is above all the panels.
    const int nTopPanel = ChildIndex(k.m_apPanels[0]);
    EXPECT_GT(ChildIndex(k.m_apLabels[0]), nTopPanel);
    EXPECT_GT(ChildIndex(k.m_apButtons[0]), nTopPanel);
    EXPECT_GT(ChildIndex(k.m_apClickAreas[0]), nTopPanel);
}

// At 2048 by 768 x is scaled by 2 and y by 1. A height of 40 units is 40 pixels, so the width must
// be 20 units to come out as 40 pixels too. The last argument asks for a shade; without it one
// panel is used.
TEST_F(MercenaryKitTest, IconsAreSquareInRenderPixelsAndPlacedScaled) {
    MakeDevice(2048, 768);
    Build();
    EXPECT_FLOAT_EQ(GetSquareIconWidth(40), 20.0f);
    Frame([] { AddIcon(10, 20, 40, 3015, false); });
    SPanel* pIcon = g_MercenaryKit.m_apPanels[0];
    EXPECT_EQ(g_MercenaryKit.m_nPanelsUsed, 1);
    EXPECT_FLOAT_EQ(pIcon->m_fX, 20.0f);
    EXPECT_FLOAT_EQ(pIcon->m_fY, 20.0f);
    EXPECT_FLOAT_EQ(pIcon->m_fWidth, 40.0f);
    EXPECT_FLOAT_EQ(pIcon->m_fHeight, 40.0f);
    EXPECT_EQ(pIcon->m_Sprite.m_nFrame, 3014);
}

TEST_F(MercenaryKitTest, OutlinesAreFourOneUnitEdgesAndBarsCutTheirRatio) {
    // Frame is not used here because its flush would empty the queue before it can be read.
    BeginMercenaryUiFrame();
    AddRectOutline(10, 20, 30, 40, 0xFFB08A4A);
    ASSERT_EQ(g_MercenaryKit.m_nFrontRects, 4);
    const QueuedRect* r = g_MercenaryKit.m_aFrontRects;
    EXPECT_EQ((std::vector<float>{r[0].m_fX, r[0].m_fY, r[0].m_fWidth, r[0].m_fHeight}),
              (std::vector<float>{10, 20, 30, 1}));
    EXPECT_EQ((std::vector<float>{r[1].m_fX, r[1].m_fY, r[1].m_fWidth, r[1].m_fHeight}),
              (std::vector<float>{10, 59, 30, 1}));
    // The far edges lie inside the box: the bottom one at 20 + 40 - 1 = 59, the right one at 10 +
    // 30 - 1 = 39.
    EXPECT_EQ((std::vector<float>{r[2].m_fX, r[2].m_fY, r[2].m_fWidth, r[2].m_fHeight}),
              (std::vector<float>{10, 20, 1, 40}));
    EXPECT_EQ((std::vector<float>{r[3].m_fX, r[3].m_fY, r[3].m_fWidth, r[3].m_fHeight}),
              (std::vector<float>{39, 20, 1, 40}));

    BeginMercenaryUiFrame();
    // A ratio of 1.7 is held to 1, so the fill is 100 wide and not 170. The fill is queued before
    // the background and so lies on top of it. At ratio 0 no fill is queued, which makes three
    // entries for two bars.
    AddProgressBar(0, 0, 100, 6, 1.7f, 0xFF5E9A3C);
    AddProgressBar(0, 10, 100, 6, 0.0f, 0xFF5E9A3C);
    ASSERT_EQ(g_MercenaryKit.m_nFrontRects, 3);
    EXPECT_EQ(r[0].m_fWidth, 100.0f);
    EXPECT_EQ(r[0].m_dwColour, 0xFF5E9A3Cu);
    EXPECT_EQ(r[1].m_dwColour, kMercenaryBarBackground);
    EXPECT_EQ(r[2].m_dwColour, kMercenaryBarBackground);
}

// Control ids map straight to pool places: buttons start at 63000 and click areas at 63064, which
// leaves 64 ids for buttons and 40 for click areas, up to 63103.
TEST_F(MercenaryKitTest, PooledControlsCarryTheirCommandsAndDisabledButtonsCarryNone) {
    Frame([] {
        AddActionButton(10, 10, 80, 24, "Send out", 2, 3, 0, true, true);
        AddActionButton(10, 40, 80, 24, "Recall", 3, 3, 0, false, false);
        AddClickArea(5, 5, 30, 30, 19, 7, 1);
        AddActionButton(0, 0, 80, 24, std::string(45, 'c').c_str(), 2, 0, 0, true, false);
    });
    const MercenaryCommand* p = GetMercenaryCommand(63000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((std::vector<int32_t>{p->m_nKind, p->m_nValue, p->m_nValue2}), (std::vector<int32_t>{2, 3, 0}));
    // A disabled button still takes its place in the pool, but its command has kind 0, so a click
    // on it carries no action.
    EXPECT_EQ(GetMercenaryCommand(63001)->m_nKind, 0);
    EXPECT_EQ(g_MercenaryKit.m_apButtons[1]->m_bEnabled, 0);
    EXPECT_EQ(g_MercenaryKit.m_apButtons[0]->m_bSelected, 1);
    p = GetMercenaryCommand(63064);
    EXPECT_EQ((std::vector<int32_t>{p->m_nKind, p->m_nValue, p->m_nValue2}), (std::vector<int32_t>{19, 7, 1}));
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_apClickAreas[0]->m_fWidth, 30.0f);
    EXPECT_EQ(g_MercenaryKit.m_apClickAreas[0]->IsVisible(), 1);
    EXPECT_EQ(GetMercenaryCommand(62999), nullptr);
    EXPECT_EQ(GetMercenaryCommand(63104), nullptr);
    // An id inside the range has a command entry even if nothing was placed there in this frame;
    // null is returned just for ids outside it.
    EXPECT_NE(GetMercenaryCommand(63103), nullptr);
    EXPECT_NE(GetMercenaryCommand(63063), nullptr);
}

// The reset detaches the window and empties the pools. The calls must then return before they
// touch a pool, and the use counts have to stay at 0.
TEST_F(MercenaryKitTest, WithoutAWindowNothingIsPlaced) {
    ResetMercenaryKit();
    BeginMercenaryUiFrame();
    AddLabel(0, 0, 10, "x", 0, 0, 95);
    AddColourPanel(0, 0, 1, 1, 0);
    AddClickArea(0, 0, 1, 1, 1, 0, 0);
    AddActionButton(0, 0, 1, 1, "x", 1, 0, 0, true, false);
    HideUnusedPoolControls();
    EXPECT_EQ(g_MercenaryKit.m_nLabelsUsed + g_MercenaryKit.m_nPanelsUsed + g_MercenaryKit.m_nClickAreasUsed +
                  g_MercenaryKit.m_nButtonsUsed,
              0);
}

// Edges that merely touch do not overlap. The hover rectangle spans 100 to 150, so a box starting
// at 150 or ending at 100 misses it, while one from 90 to 101 overlaps by one unit. With no
// rectangle set, even a huge box gives false.
TEST_F(MercenaryKitTest, HoverRectanglesOverlapOnlyWithRoomBetweenTheirEdges) {
    EXPECT_FALSE(IsOverHoverRect(0, 0, 1000, 1000));
    SetMercenaryHoverRect(100, 100, 50, 50);
    EXPECT_TRUE(IsOverHoverRect(140, 140, 20, 20));
    EXPECT_FALSE(IsOverHoverRect(150, 100, 10, 10));
    EXPECT_FALSE(IsOverHoverRect(100, 90, 10, 10));
    EXPECT_TRUE(IsOverHoverRect(90, 90, 11, 11));
    ClearMercenaryHoverRect();
    EXPECT_FALSE(IsOverHoverRect(140, 140, 20, 20));
}

// Across, (1024 - 700) / 2 = 162; down, 198 free units times 0.35 give 69.3.
TEST_F(MercenaryKitTest, TheWindowIsCentredAcrossAndAtAThirdOfTheFreeHeight) {
    CenterMercenaryWindow();
    EXPECT_FLOAT_EQ(m_pWindow->m_fX, 162.0f);
    EXPECT_FLOAT_EQ(m_pWindow->m_fY, (768.0f - 570.0f) * 0.35f);
}

// The function is part of the row, so one table can check several mappings that share a signature.
struct IdCase {
    int32_t (*pfn)(int32_t);
    int32_t nIn;
    int32_t nOut;
};

// The id ranges have gaps. Tabs 0 to 6 are consecutive, but 62959 after them is the first plate,
// so tab 7 sits at 63110. Gear slot 3 skips 63114 and 63115, which map back to -1. An index past
// the last tab or plate gives the last id.
TEST(MercenaryKitIds, TabsGearGridsAndPlatesMapBothWays) {
    const IdCase aCases[] = {
        {GetMercenaryTabControlId, 0, 62952},      {GetMercenaryTabControlId, 6, 62958},
        {GetMercenaryTabControlId, 7, 63110},      {GetMercenaryTabControlId, 9, 63110},
        {GetMercenaryTabFromControlId, 62952, 0},  {GetMercenaryTabFromControlId, 62958, 6},
        {GetMercenaryTabFromControlId, 63110, 7},  {GetMercenaryTabFromControlId, 62959, -1},
        {GetMercenaryTabFromControlId, 62951, -1}, {GetGearGridControlId, 0, 63111},
        {GetGearGridControlId, 2, 63113},          {GetGearGridControlId, 3, 63116},
        {GetGearSlotFromControlId, 63111, 0},      {GetGearSlotFromControlId, 63113, 2},
        {GetGearSlotFromControlId, 63116, 3},      {GetGearSlotFromControlId, 63114, -1},
        {GetGearSlotFromControlId, 63115, -1},     {GetMercenaryPlateControlId, 0, 62959},
        {GetMercenaryPlateControlId, 1, 62998},    {GetMercenaryPlateControlId, 2, 62999},
        {GetMercenaryPlateControlId, 5, 62999},
    };
    for (const IdCase& c : aCases) {
        EXPECT_EQ(c.pfn(c.nIn), c.nOut) << c.nIn;
    }
}

// The cut obeys both the buffer and the byte limit: 8 bytes hold 7 letters and the terminator even
// with a limit of 40. With a limit of 3, a pair after "AB" would end at byte 4 and is left out.
TEST(MercenaryKitText, CutsKeepWholeCharactersAndFormatsFallBackToTheirDefaults) {
    char sz[8];
    CutTextAtCharacter(sz, sizeof(sz), "ABCDEFGHIJ", 40);
    EXPECT_STREQ(sz, "ABCDEFG");
    CutTextAtCharacter(sz, sizeof(sz), "AB\xB0\xA1", 3);
    EXPECT_STREQ(sz, "AB");
    CutTextAtCharacter(sz, sizeof(sz), nullptr, 3);
    EXPECT_STREQ(sz, "");
    // A lead byte at the end of the text is one byte, not half of a pair.
    CutTextAtCharacter(sz, sizeof(sz), "A\xB0", 5);
    EXPECT_STREQ(sz, "A\xB0");

    EXPECT_EQ(FormatHundredthsPercent(5), "0.05%");
    EXPECT_EQ(FormatHundredthsPercent(1234), "12.34%");
    EXPECT_EQ(FormatTenths(7), "0.7");
    EXPECT_EQ(FormatTenths(125), "12.5");
    EXPECT_EQ(FormatGroupedAmount(-1234567), "-1,234,567");
    EXPECT_EQ(FormatGroupedAmount(999), "999");
    EXPECT_EQ(FormatMercenaryText("Coins: %d!", "Coins: %d", 5), "Coins: 5!");
    // The first format is used if its conversions match the default's. Here %s would read the
    // number 5 as a pointer, so the default is taken instead.
    EXPECT_EQ(FormatMercenaryText("Coins: %s", "Coins: %d", 5), "Coins: 5");
    EXPECT_EQ(FormatMercenaryText(nullptr, "Coins: %d", 6), "Coins: 6");
    // The result is limited to 255 bytes, so the 300 letters are cut.
    EXPECT_EQ(FormatMercenaryText("%s", "%s", std::string(300, 'z').c_str()).size(), 255u);
}

} // namespace
