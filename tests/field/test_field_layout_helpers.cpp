// The details page's geometry at its design size and scaled, with both font-size rules; its stripes,
// lines and headers; the colour rectangles; absolute positions; and the scaling of a small control tree.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "packs/translation_text.h"
#include "render/ui_font.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "sampledata/sample_details_page.h"
#include "sampledata/sample_field_layout.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Checks how the character details page is measured and laid out, and the small helpers for
// rectangles, absolute positions and scaling. The measures are tested as a pure function; the
// layout tests build a field scene with a window, a page and row controls, run the layout, then
// look up controls by id and find the pieces the layout made by their missing id. The font height
// and design width are globals which the layout reads, so a test sets them before the call and the
// fixture puts them back. The last tests run the same lookups on the sample files.
constexpr float kNear = 0.01f;

// ---- the measures ----

struct MetricsCase {
    const char* szName;
    float fWidth;
    float fHeight;
    int32_t nFontSize;
    // One factor serves both axes, since each case keeps the proportion of 227 to 398.
    float fScale;
    float fRowStep;
    float fRowHeight;
    float fTextOffset;
};

class DetailsMetrics : public testing::TestWithParam<MetricsCase> {};

// The expected values follow from the page's height and the font. At the design size the two
// sections share 365 - 27 - 8 = 330 pixels, and with nine steps each, one for the header and eight
// for rows, a step is 330 / 18 = 18.33.
TEST_P(DetailsMetrics, FollowTheFontSizeAndThePageSize) {
    const MetricsCase& c = GetParam();
    const DetailsPageMetrics m = ComputeDetailsPageMetrics(c.fWidth, c.fHeight, c.nFontSize);
    EXPECT_NEAR(m.m_fScaleX, c.fScale, kNear);
    EXPECT_NEAR(m.m_fScaleY, c.fScale, kNear);
    EXPECT_NEAR(m.m_fRowStep, c.fRowStep, kNear);
    EXPECT_NEAR(m.m_fRowHeight, c.fRowHeight, kNear);
    EXPECT_NEAR(m.m_fTextOffset, c.fTextOffset, kNear);
    EXPECT_NEAR(m.m_fLeft, 4.0f * c.fScale, kNear);
    EXPECT_NEAR(m.m_fMiddle, 112.0f * c.fScale, kNear);
    EXPECT_NEAR(m.m_fRight, 211.0f * c.fScale, kNear);
    // The second section starts nine row steps and the gap below the first.
    EXPECT_NEAR(m.m_afSectionTop[0], 27.0f * c.fScale, kNear);
    // At the design size this is 27 + 165 + 8 = 200, and nine more steps end at 365.
    EXPECT_NEAR(m.m_afSectionTop[1], 27.0f * c.fScale + 9.0f * c.fRowStep + 8.0f * c.fScale, kNear);
    // Both sections end at the table's bottom.
    EXPECT_NEAR(m.m_afSectionTop[1] + 9.0f * m.m_fRowStep, 365.0f * c.fScale, kNear);
}

// The rows show both font rules. The row height is the font size plus 6 and the text offset 3
// while that fits into a step: 12 gives 18 under 18.33. Otherwise the height is the step and the
// offset 0, as for 20, or for 12 on the half size page, whose step is only 9.17. The font part
// does not grow with the page: at double size the height is still 18.
const MetricsCase kMetrics[] = {
    {"design_size_font_12", 227, 398, 12, 1.0f, 330.0f / 18.0f, 18.0f, 3.0f},
    {"design_size_font_20", 227, 398, 20, 1.0f, 330.0f / 18.0f, 330.0f / 18.0f, 0.0f},
    {"design_size_font_8", 227, 398, 8, 1.0f, 330.0f / 18.0f, 14.0f, 3.0f},
    {"design_size_font_24", 227, 398, 24, 1.0f, 330.0f / 18.0f, 330.0f / 18.0f, 0.0f},
    {"double_size_font_12", 454, 796, 12, 2.0f, 660.0f / 18.0f, 18.0f, 3.0f},
    {"half_size_font_12", 113.5f, 199, 12, 0.5f, 165.0f / 18.0f, 165.0f / 18.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Table, DetailsMetrics, testing::ValuesIn(kMetrics),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- the page laid out ----

class DetailsPage : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_nSavedFont = g_nUIFontHeight;
        m_fSavedDesignWidth = g_fDesignWidth;
        // At 1024 the design scale is 1, so the layout's shift to the left is 8 pixels in the
        // tests that leave this value alone.
        g_fDesignWidth = 1024.0f;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pWindow = Add(new SPanel(-1, 0, 0, 300, 450, 0xFF000000, 4), 65696);
        // The absolute position test and the mouse test below count on this corner.
        m_pWindow->SetPosition(100, 50);
    }
    void TearDown() override {
        g_nUIFontHeight = m_nSavedFont;
        g_fDesignWidth = m_fSavedDesignWidth;
        LeaveScene();
        SceneTest::TearDown();
    }
    // Gives the control its id and hangs it under the parent, or hands it to the scene's container
    // when there is none. The id matters: controls without one are taken for the layout's own by
    // the searches below.
    template <typename T> T* Add(T* p, int32_t nId, SControl* pParent = nullptr) {
        p->SetControlId(nId);
        if (pParent != nullptr) {
            pParent->AddChild(p);
        } else {
            m_pField->m_pControlContainer->AddControl(p);
        }
        return p;
    }
    // The page at (10, 20) of the character window, 227 x 398 render pixels, with its row controls.
    SPanel* AddPage() {
        SPanel* pPage = Add(new SPanel(-1, 0, 0, 10, 10, 0xFF101010, 4), kDetailsPageId, m_pWindow);
        pPage->SetPosition(10, 20);
        pPage->SetSize(227, 398);
        for (int s = 0; s < kDetailsSections; ++s) {
            for (int k = 0; k < kDetailsRows; ++k) {
                Add(new SText(-2, "label", 0xFFFFFFFF, 0, 0, 50, 10, 0, 0, 0, 0), kDetailsLabelFirstIds[s] + k, pPage);
                // The value starts right aligned and green, so that a changed alignment and colour
                // after the layout can only come from the layout.
                auto* pValue = Add(new SText(-2, "1", 0xFF00FF00, 0, 0, 50, 10, 0, 0, 0, kTextAlignRight),
                                   kDetailsValueFirstIds[s] + k, pPage);
                (void)pValue;
            }
        }
        // Nothing here hides these texts; the layout has to do it.
        for (int32_t nId : kDetailsHiddenIds) {
            Add(new SText(-2, "hidden", 0xFFFFFFFF, 0, 0, 50, 10, 0, 0, 0, 0), nId, pPage);
        }
        return pPage;
    }
    SControl* Find(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    // The page's children that the layout made: colour rectangles (kind 4 panels of picture -2) and texts
    // without an id.
    static std::vector<SPanel*> Rects(SControl* pPage) {
        // Only direct children are searched. The row controls made by AddPage have ids and so stay
        // out of the result.
        std::vector<SPanel*> v;
        for (TreeNode* p = pPage->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            auto* pPanel = dynamic_cast<SPanel*>(p);
            if (pPanel != nullptr && pPanel->m_nControlId == 0) {
                v.push_back(pPanel);
            }
        }
        return v;
    }
    // Returns the headers in the order they were made, so index 0 belongs to the first section
    // although the child list starts with the newest.
    static std::vector<SText*> Headers(SControl* pPage) {
        std::vector<SText*> v;
        for (TreeNode* p = pPage->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            auto* pText = dynamic_cast<SText*>(p);
            if (pText != nullptr && pText->m_nControlId == 0) {
                v.insert(v.begin(), pText); // added in order, kept in reverse
            }
        }
        return v;
    }
    // Needs all four values to agree, because several pieces share a corner: the first row's
    // stripe and the line under the header differ only in height. Returns null when nothing fits,
    // so callers assert before reading the colour.
    static SPanel* RectAt(const std::vector<SPanel*>& v, float fX, float fY, float fWidth, float fHeight) {
        for (SPanel* p : v) {
            if (std::abs(p->m_fX - fX) < kNear && std::abs(p->m_fY - fY) < kNear &&
                std::abs(p->m_fWidth - fWidth) < kNear && std::abs(p->m_fHeight - fHeight) < kNear) {
                return p;
            }
        }
        return nullptr;
    }

    // Both pointers belong to the scene entered last. A test that leaves it and enters another
    // must set them again before using Add, AddPage or Find.
    KXFieldScene* m_pField = nullptr;
    SPanel* m_pWindow = nullptr;

private:
    int m_nSavedFont = 0;
    float m_fSavedDesignWidth = 0.0f;
};

struct PageCase {
    const char* szName;
    int32_t nFontSize;
    float fRowHeight;
    float fTextOffset;
};

// The parameter comes through WithParamInterface because the scene fixture already brings the test
// base class; TestWithParam would add a second one.
class DetailsPageRows : public DetailsPage, public testing::WithParamInterface<PageCase> {};

TEST_P(DetailsPageRows, PlacesEveryRowOnItsStep) {
    const PageCase& c = GetParam();
    // The layout reads the global font height, so it has to be set before the call.
    g_nUIFontHeight = c.nFontSize;
    SPanel* pPage = AddPage();
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    // The page moves from (10, 20) to (16, 49) and shrinks from 227 x 398 to 215 x 369. It loses 6
    // pixels on the left and on the right and 29 at the top, while its lower edge stays at 20 +
    // 398 = 49 + 369 = 418.
    EXPECT_NEAR(pPage->m_fX, 16.0f, kNear);
    EXPECT_NEAR(pPage->m_fY, 49.0f, kNear);
    EXPECT_NEAR(pPage->m_fWidth, 215.0f, kNear);
    EXPECT_NEAR(pPage->m_fHeight, 369.0f, kNear);
    const float r = 330.0f / 18.0f;
    const float afTop[2] = {27.0f, 27.0f + 9.0f * r + 8.0f};
    for (int s = 0; s < kDetailsSections; ++s) {
        for (int k = 0; k < kDetailsRows; ++k) {
            // The step k + 1 leaves the section's first step to the header. With font 12 the first
            // row's text lies at 27 + 18.33 + 3 = 48.33, and the last row of the second section at
            // 200 + 146.67 + 3 = 349.67.
            const float y = afTop[s] + float(k + 1) * r + c.fTextOffset;
            SControl* pLabel = Find(kDetailsLabelFirstIds[s] + k);
            EXPECT_NEAR(pLabel->m_fX, 2.0f, kNear) << "4 - 8 + 6";
            EXPECT_NEAR(pLabel->m_fY, y, kNear) << s << " " << k;
            // The width is that of the whole column, 112 - 4 = 108 here and 211 - 112 = 99 for the
            // values; the inset moves only the left edge.
            EXPECT_NEAR(pLabel->m_fWidth, 108.0f, kNear);
            EXPECT_NEAR(pLabel->m_fHeight, c.fRowHeight, kNear);
            auto* pValue = dynamic_cast<SText*>(Find(kDetailsValueFirstIds[s] + k));
            EXPECT_NEAR(pValue->m_fX, 114.0f, kNear) << "112 - 8 + 10";
            EXPECT_NEAR(pValue->m_fY, y, kNear);
            EXPECT_NEAR(pValue->m_fWidth, 99.0f, kNear);
            EXPECT_NEAR(pValue->m_fHeight, c.fRowHeight, kNear);
            EXPECT_EQ(pValue->m_nAlignment, 0);
            EXPECT_EQ(pValue->m_aLineSprites[0].m_dwColor, kDetailsValueColour);
        }
    }
    const std::vector<SText*> vHeaders = Headers(pPage);
    ASSERT_EQ(vHeaders.size(), 2u);
    for (int s = 0; s < kDetailsSections; ++s) {
        EXPECT_NEAR(vHeaders[size_t(s)]->m_fX, 2.0f, kNear);
        EXPECT_NEAR(vHeaders[size_t(s)]->m_fY, afTop[s] + c.fTextOffset, kNear);
        EXPECT_NEAR(vHeaders[size_t(s)]->m_fHeight, c.fRowHeight, kNear);
        EXPECT_EQ(vHeaders[size_t(s)]->m_aLineSprites[0].m_dwColor, kDetailsHeaderTextColour);
        EXPECT_EQ(vHeaders[size_t(s)]->m_bTakesMouse, 0);
    }
    for (int32_t nId : kDetailsHiddenIds) {
        EXPECT_EQ(Find(nId)->IsVisible(), 0) << nId;
    }
}

// One case for each font rule: 12 + 6 fits into the step of 18.33, 20 + 6 does not.
const PageCase kPages[] = {
    {"font_12", 12, 18.0f, 3.0f},
    {"font_20", 20, 330.0f / 18.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Table, DetailsPageRows, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(DetailsPage, DrawsStripesHeadersAndLinesOfBothSections) {
    // With font 12 the header background is 18 high and a stripe 18.33, a difference well above
    // the tolerance, so a search for one cannot return the other.
    g_nUIFontHeight = 12;
    SPanel* pPage = AddPage();
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    const std::vector<SPanel*> v = Rects(pPage);
    // Per section: 8 row lines, the divider, 4 frame lines, the header background, 8 stripes.
    ASSERT_EQ(v.size(), 2u * (8 + 1 + 4 + 1 + 8));
    for (SPanel* p : v) {
        EXPECT_EQ(p->m_Sprite.m_nPicture, -2);
        EXPECT_EQ(p->m_Sprite.m_nKind, kSpriteKindStretched);
        EXPECT_EQ(p->m_bTakesMouse, 0);
    }
    const float r = 330.0f / 18.0f;
    for (int s = 0; s < 2; ++s) {
        const float fTop = s == 0 ? 27.0f : 27.0f + 9.0f * r + 8.0f;
        // Stripes run from 4 to 211, hence the width 207, and start one step below the section's
        // top, under the header.
        SPanel* pRow0 = RectAt(v, 4, fTop + r, 207, r);
        SPanel* pRow1 = RectAt(v, 4, fTop + 2 * r, 207, r);
        ASSERT_NE(pRow0, nullptr);
        ASSERT_NE(pRow1, nullptr);
        EXPECT_EQ(pRow0->m_Sprite.m_dwColor, 0xFF25201A) << "row 0 is an even row";
        EXPECT_EQ(pRow1->m_Sprite.m_dwColor, 0xFF2A241D);
        SPanel* pHeader = RectAt(v, 4, fTop, 207, 18);
        ASSERT_NE(pHeader, nullptr);
        EXPECT_EQ(pHeader->m_Sprite.m_dwColor, kDetailsHeaderBackground);
        SPanel* pUnderHeader = RectAt(v, 4, fTop + r, 207, 1);
        ASSERT_NE(pUnderHeader, nullptr);
        EXPECT_EQ(pUnderHeader->m_Sprite.m_dwColor, kDetailsHeaderLineColour);
        // The last line lies above the eighth row, at 27 + 146.67 = 173.67 in the first section;
        // the section's lower edge belongs to the frame.
        SPanel* pLastLine = RectAt(v, 4, fTop + 8 * r, 207, 1);
        ASSERT_NE(pLastLine, nullptr);
        EXPECT_EQ(pLastLine->m_Sprite.m_dwColor, kDetailsGridLineColour);
        // The divider leaves out the header and spans eight steps, while the frame's side below
        // spans all nine.
        SPanel* pDivider = RectAt(v, 112, fTop + r, 1, 8 * r);
        ASSERT_NE(pDivider, nullptr);
        EXPECT_EQ(pDivider->m_Sprite.m_dwColor, kDetailsGridLineColour);
        SPanel* pLeftFrame = RectAt(v, 4, fTop, 1, 9 * r);
        ASSERT_NE(pLeftFrame, nullptr);
        EXPECT_EQ(pLeftFrame->m_Sprite.m_dwColor, kDetailsFrameColour);
    }
}

TEST_F(DetailsPage, HeadersReadTheirTextsWithTheBuiltInDefaults) {
    AddPage();
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    std::vector<SText*> v = Headers(Find(kDetailsPageId));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[0]->GetText(), "Basic");
    EXPECT_STREQ(v[1]->GetText(), "Combat");

    // A new scene gives a page without the headers of the first run. The pointers in v belong to
    // the scene being left and must not be read until v is filled again.
    LeaveScene();
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    m_pWindow = Add(new SPanel(-1, 0, 0, 300, 450, 0xFF000000, 4), 65696);
    // The texts must be in place before the layout runs, since it copies them into the headers it
    // creates.
    SetText(2940, "Base");
    SetText(2941, "Fight");
    AddPage();
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    v = Headers(Find(kDetailsPageId));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[0]->GetText(), "Base");
    EXPECT_STREQ(v[1]->GetText(), "Fight");
}

// The shift to the left is 8 times the design scale, here 16, while the columns and insets stay as
// they are: the label lands at -6 and the value at 106.
TEST_F(DetailsPage, TheLabelsMoveLeftWithTheDesignScale) {
    g_fDesignWidth = 512.0f; // gx = 2
    AddPage();
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    EXPECT_NEAR(Find(kDetailsLabelFirstIds[0])->m_fX, 4.0f - 16.0f + 6.0f, kNear);
    EXPECT_NEAR(Find(kDetailsValueFirstIds[1])->m_fX, 112.0f - 16.0f + 10.0f, kNear);
}

// A label with a row's id but no page must stay where it was put, and a null container must be
// accepted. The positions are compared exactly because nothing may have touched them.
TEST_F(DetailsPage, WithoutThePageNothingIsAdded) {
    SText* pLabel = Add(new SText(-2, "label", 0xFFFFFFFF, 0, 0, 50, 10, 0, 0, 0, 0), kDetailsLabelFirstIds[0]);
    pLabel->SetPosition(7, 9);
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    LayoutCharacterDetailsPage(nullptr);
    EXPECT_EQ(pLabel->m_fX, 7.0f);
    EXPECT_EQ(pLabel->m_fY, 9.0f);
}

TEST_F(DetailsPage, MissingRowControlsAreSkipped) {
    SPanel* pPage = Add(new SPanel(-1, 0, 0, 10, 10, 0xFF101010, 4), kDetailsPageId, m_pWindow);
    pPage->SetSize(227, 398);
    LayoutCharacterDetailsPage(m_pField->m_pControlContainer.get());
    // The 22 rectangles of each section and its header do not depend on the row controls, so an
    // empty page still gets 44 and 2.
    EXPECT_EQ(Rects(pPage).size(), 44u);
    EXPECT_EQ(Headers(pPage).size(), 2u);
}

// ---- colour rectangles and positions ----

TEST_F(DetailsPage, AColourRectangleTakesNoMouseAndJoinsItsParent) {
    SControl* pRect = AddColourRect(m_pWindow, 3.5f, 4, 50, 2, 0xFF123456);
    ASSERT_NE(pRect, nullptr);
    auto* pPanel = dynamic_cast<SPanel*>(pRect);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pRect->GetParent(), m_pWindow);
    EXPECT_EQ(pRect->m_fX, 3.5f);
    EXPECT_EQ(pRect->m_fY, 4.0f);
    EXPECT_EQ(pRect->m_fWidth, 50.0f);
    EXPECT_EQ(pRect->m_fHeight, 2.0f);
    EXPECT_EQ(pRect->m_bTakesMouse, 0);
    EXPECT_EQ(pPanel->m_Sprite.m_dwColor, 0xFF123456u);
    EXPECT_EQ(pPanel->m_Sprite.m_nKind, kSpriteKindStretched);
    EXPECT_EQ(pPanel->m_Sprite.m_nPicture, -2);
    // With the window at (100, 50) the rectangle covers x from 103.5 to 153.5 and y from 54 to 56.
    // The point lies inside, so the 0 means that the mouse is declined, not missed.
    EXPECT_EQ(pRect->OnMouseEvent(kMouseLeftDown, 1, 110, 55), 0);
    EXPECT_EQ(AddColourRect(nullptr, 0, 0, 1, 1, 0xFFFFFFFF), nullptr);
}

TEST_F(DetailsPage, AbsolutePositionsAddEveryAncestor) {
    // Starting from -1 shows that both values are written, even where a result is 0.
    float fX = -1.0f;
    float fY = -1.0f;
    SPanel root(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    root.SetPosition(30, 40);
    GetAbsolutePosition(&root, &fX, &fY);
    EXPECT_EQ(fX, 30.0f) << "a root is its own position";
    EXPECT_EQ(fY, 40.0f);
    SPanel* pMiddle = Add(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4), 1, m_pWindow);
    pMiddle->SetPosition(5, 6);
    SPanel* pLeaf = Add(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4), 2, pMiddle);
    pLeaf->SetPosition(1.5f, 2.5f);
    // The root control is an ancestor as well, so it is put at zero to keep its own position out
    // of the sums, 106.5 and 58.5.
    m_pField->m_pControlContainer->m_pRootControl->SetPosition(0, 0);
    GetAbsolutePosition(pLeaf, &fX, &fY);
    EXPECT_EQ(fX, 100.0f + 5.0f + 1.5f);
    EXPECT_EQ(fY, 50.0f + 6.0f + 2.5f);
    // Either output may be null. The next call has no control at all and must still write,
    // replacing the 106.5 left in fX by 0.
    GetAbsolutePosition(pLeaf, nullptr, &fY);
    GetAbsolutePosition(nullptr, &fX, &fY);
    EXPECT_EQ(fX, 0.0f);
}

// ---- scaling a control tree ----

// A and its sibling B under the window; A holds C, which holds D; E lies before A.
struct Tree {
    SPanel* pE;
    SPanel* pA;
    SPanel* pB;
    SPanel* pC;
    SPanel* pD;
};

class ScaleTree : public DetailsPage {
protected:
    SPanel* Make(float x, float y, float w, float h) {
        auto* p = new SPanel(-1, 0, 0, 1, 1, 0xFFFFFFFF, 4);
        p->SetPosition(x, y);
        p->SetSize(w, h);
        return p;
    }
    Tree Build() {
        Tree t{};
        // The holder gives the three siblings a list of their own, so a chain that follows
        // siblings cannot run on into other children of the window.
        SPanel* pHolder = Make(0, 0, 500, 500);
        m_pWindow->AddChild(pHolder);
        // AddChild puts the newest first: E, A, B in sibling order.
        t.pB = Make(40, 50, 60, 70);
        pHolder->AddChild(t.pB);
        t.pA = Make(10, 20, 30, 40);
        pHolder->AddChild(t.pA);
        t.pE = Make(1, 2, 3, 4);
        pHolder->AddChild(t.pE);
        t.pC = Make(2, 4, 6, 8);
        t.pA->AddChild(t.pC);
        t.pD = Make(1, 1, 2, 2);
        t.pC->AddChild(t.pD);
        return t;
    }
    static void ExpectRect(const SControl* p, float x, float y, float w, float h) {
        EXPECT_NEAR(p->m_fX, x, kNear);
        EXPECT_NEAR(p->m_fY, y, kNear);
        EXPECT_NEAR(p->m_fWidth, w, kNear);
        EXPECT_NEAR(p->m_fHeight, h, kNear);
    }
};

TEST_F(ScaleTree, TheChainScalesTheControlItsFollowingSiblingsAndAllTheirChildren) {
    Tree t = Build();
    // Position and size are both multiplied. The children are scaled exactly once, C from (2, 4,
    // 6, 8) to (4, 8, 12, 16), and the return value is the last sibling, not the deepest child.
    EXPECT_EQ(ScaleControlChain(t.pA, 2.0f), t.pB) << "the last control handled";
    ExpectRect(t.pA, 20, 40, 60, 80);
    ExpectRect(t.pB, 80, 100, 120, 140);
    ExpectRect(t.pC, 4, 8, 12, 16);
    ExpectRect(t.pD, 2, 2, 4, 4);
    ExpectRect(t.pE, 1, 2, 3, 4); // before the first: untouched
    EXPECT_EQ(ScaleControlChain(nullptr, 2.0f), nullptr);
}

TEST_F(ScaleTree, ScalingAboutAPointMovesTheControlTowardTheCentreAndScalesItsChildren) {
    Tree t = Build();
    // The members are the centre's x, the factor and the centre's y, in that order.
    const ScaleAroundPoint scale{512.0f, 0.5f, 600.0f};
    // The two offsets are added to the control's position before scaling and taken off afterwards,
    // so the result is relative again: x is (210 - 512) * 0.5 + 312 = 161 and y is (520 - 600) *
    // 0.5 + 100 = 60.
    scale(t.pA, 200.0f, 500.0f);
    // x = (200 + 10 - 512) 0.5 + 512 - 200; y = (500 + 20 - 600) 0.5 + 600 - 500.
    ExpectRect(t.pA, 161.0f, 60.0f, 15.0f, 20.0f);
    // Children are already relative to the control, so they are only multiplied by the factor,
    // without the centre or the offsets.
    ExpectRect(t.pC, 1, 2, 3, 4);
    ExpectRect(t.pD, 0.5f, 0.5f, 1, 1);
    ExpectRect(t.pB, 40, 50, 60, 70); // the control's siblings are not its children
    // A factor of 1 keeps everything.
    const ScaleAroundPoint same{512.0f, 1.0f, 600.0f};
    // With factor 1 the centre cancels out: 240 - 512 + 512 - 200 is 40 again.
    same(t.pB, 200.0f, 500.0f);
    ExpectRect(t.pB, 40, 50, 60, 70);
    same(nullptr, 0.0f, 0.0f);
}

} // namespace

// ---- the sample data ----

namespace {

class DetailsSample : public DetailsPage {};

TEST_F(DetailsSample, TheFieldLayoutHoldsThePageWithItsRowsInsideTheCharacterWindow) {
    // The files have to exist before the scene below loads its controls from them.
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    LeaveScene();
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    ASSERT_NE(m_pField->LoadControlFile("UI\\FieldScene2.txt"), 0);
    SControl* pPage = Find(kDetailsPageId);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetParent(), nullptr);
    EXPECT_EQ(dynamic_cast<SControl*>(pPage->GetParent())->m_nControlId, sampledata::kFieldCharacterWindowId);
    // Collects the hidden texts and both columns of each section, the same ids that AddPage
    // creates by hand, so the layout will find its controls in the sample files as well.
    std::vector<int32_t> vIds(std::begin(kDetailsHiddenIds), std::end(kDetailsHiddenIds));
    for (int s = 0; s < kDetailsSections; ++s) {
        for (int k = 0; k < kDetailsRows; ++k) {
            vIds.push_back(kDetailsLabelFirstIds[s] + k);
            vIds.push_back(kDetailsValueFirstIds[s] + k);
        }
    }
    for (int32_t nId : vIds) {
        SControl* p = Find(nId);
        ASSERT_NE(p, nullptr) << nId;
        EXPECT_NE(dynamic_cast<SText*>(p), nullptr) << nId;
        EXPECT_EQ(p->GetParent(), pPage) << nId;
    }
    // Only the proportion is compared, about 0.570, so a page scaled evenly from the design size
    // passes too.
    EXPECT_NEAR(pPage->m_fWidth / pPage->m_fHeight, 227.0f / 398.0f, 0.001f) << "the page's design size";
}

TEST_F(DetailsSample, TheTextsAreWrittenOnceWhateverTheWritesBefore) {
    // The existing entry has no line end, so the writer must add one before its own lines.
    qeltest::ScopedGameFolder::Write("UI/strdef.txt", "12\tTwelve");
    ASSERT_TRUE(sampledata::WriteDetailsPageFiles(m_folder.Path()));
    // The second write must find the ids already there and leave the file as it is; the comparison
    // below would show a doubled line.
    ASSERT_TRUE(sampledata::WriteDetailsPageFiles(m_folder.Path()));
    const std::string str = qeltest::ScopedGameFolder::Read("UI/strdef.txt");
    EXPECT_EQ(str, "12\tTwelve\r\n274\tPlace the required materials first.\r\n2940\tBasic\r\n2941\tCombat\r\n");
    LoadStringDefText();
    EXPECT_STREQ(GetStringById(2940, ""), "Basic");
    EXPECT_STREQ(GetStringById(2941, ""), "Combat");
    EXPECT_STREQ(GetStringById(12, ""), "Twelve");
    // The string table outlives the test, so the loaded entries are emptied for the tests that
    // follow.
    for (int nId : {12, 274, 2940, 2941}) {
        SetStringTableEntry(nId, "");
    }
}

} // namespace
