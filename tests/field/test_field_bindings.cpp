// The field scene's control bindings on the sample field layout: the start states by id, the positions the
// scene works out, the texts it sets, and the references of the reconnect panel.
#include <cmath>
#include <limits>

#include "field/field_reconnect_fields.h"
#include "field_bindings_support.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_field_start.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_reconnect_internal.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldBindingTest;
using fieldtest::kBindRenderH;
using fieldtest::kBindRenderW;
using fieldtest::kBindScaleX;
using fieldtest::kBindScaleY;

// NaN marks a position that a case leaves unchecked. Zero can't serve, because it is a real
// expectation: control 65610 must end at 0, 0. NaN compares unequal even to itself, so test for it
// with std::isnan and not with ==.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

// -1: not checked.
struct StateCase {
    // The one field without a default. A case has to name a control that exists in the sample
    // layout, or the test stops before it checks any state.
    int32_t nId;
    int nVisible = -1;
    int nTakesMouse = -1;
    // Setting this also demands that the control is an SButton: the test casts to that type and
    // fails if the cast gives null.
    int nSelected = -1;
    // Compared with m_nGridKind, so any value from 0 up also demands an SGridControl.
    int nKind = -1;
    // The expected m_bShowEmptyCells of a grid. It shares the SGridControl cast with nKind, and
    // either of the two is enough to require a grid.
    int nCellPictures = -1;
    // This field alone decides whether the position is checked, and then both coordinates are
    // compared. A case that sets fX must therefore set fY too: left at NaN, fY would equal nothing
    // and the case would fail. A case that sets only fY has it ignored.
    float fX = kAny;
    float fY = kAny;
    // An index into the container's m_apModalControls, which must hold this very control. It is
    // separate from nModal, the flag on the control itself.
    int nModalSlot = -1;
    int nModal = -1;
    // Setting this demands an SPanel, as the flag is read from that type.
    int nDraggable = -1;
};

// GoogleTest finds this overload through the namespace of StateCase, so the two must stay in the
// same one. A failure then names the control id where it would otherwise dump the bytes of the
// struct.
void PrintTo(const StateCase& c, std::ostream* pOut) {
    *pOut << "control " << c.nId;
}

// One row for each control, naming just the fields that matter for it; designated initializers
// must keep the order of the struct's fields. Most positions are design units times the scale of
// the axis: with the vertical factor 1.5, the 50 of control 15715 becomes 75 render pixels and a
// 35 becomes 52.5. Control 65669 is the exception, with 300, 300 expected unscaled.
const StateCase kStateCases[] = {
    {.nId = 646, .nVisible = 0},
    {.nId = 653, .nKind = 9},
    {.nId = 662, .nKind = 9},
    {.nId = 78062, .nVisible = 0},
    {.nId = 177551, .nVisible = 0},
    {.nId = 277551, .nVisible = 0},
    {.nId = 12880, .nVisible = 0},
    {.nId = 15715, .nVisible = 0, .fX = 150 * kBindScaleX, .fY = 50 * kBindScaleY},
    {.nId = 65677, .nSelected = 1},
    {.nId = 65680, .nSelected = 1},
    {.nId = 65673, .nSelected = 0},
    {.nId = 65676, .nSelected = 0},
    {.nId = 131074, .nSelected = 0},
    {.nId = 131073, .nVisible = 0, .nSelected = 1},
    {.nId = 66817, .nVisible = 0},
    {.nId = 65648, .nVisible = 0},
    {.nId = 771, .nVisible = 0},
    {.nId = 65566, .nTakesMouse = 0},
    {.nId = 625, .nTakesMouse = 0},
    {.nId = 65671, .nVisible = 1},
    {.nId = 574, .nVisible = 0},
    {.nId = 65768, .nVisible = 0},
    {.nId = 65771, .nVisible = 0},
    {.nId = 255705, .nVisible = 0},
    {.nId = 90113, .nVisible = 0},
    {.nId = 90128, .nVisible = 0},
    {.nId = 65944, .nVisible = 1},
    {.nId = 65610, .nVisible = 0, .fX = 0, .fY = 0},
    {.nId = 65788, .nVisible = 0},
    {.nId = 589832, .nVisible = 0, .fX = 514 * kBindScaleX, .fY = 0},
    {.nId = 65565, .nTakesMouse = 0},
    {.nId = 6432, .nVisible = 0, .fX = 287 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65857, .nVisible = 0, .fX = 287 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65861, .nKind = 12},
    {.nId = 65868, .nKind = 12},
    {.nId = 6436, .nKind = 14},
    {.nId = 6438, .nKind = 14},
    {.nId = 6185, .nVisible = 0},
    {.nId = 6208, .nKind = 1, .nCellPictures = 0},
    {.nId = 6400, .nVisible = 0},
    {.nId = 258, .nVisible = 0, .nTakesMouse = 0},
    {.nId = 65879, .nVisible = 0, .nModalSlot = 1, .nModal = 1},
    {.nId = 640, .nVisible = 0, .nModalSlot = 2, .nModal = 1},
    {.nId = 65885, .nVisible = 0, .nModalSlot = 3, .nModal = 1},
    {.nId = 65696, .nVisible = 0, .fX = 60 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65770, .nTakesMouse = 0},
    {.nId = 65692, .nVisible = 0, .fX = 287 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65695, .nTakesMouse = 0},
    {.nId = 65686, .nVisible = 0, .fX = 287 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65691, .nTakesMouse = 0},
    {.nId = 576, .nVisible = 0, .fX = 287 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 577, .nTakesMouse = 0},
    {.nId = 2048, .nVisible = 0, .nTakesMouse = 1, .nDraggable = 1},
    {.nId = 65602, .nVisible = 0, .fX = 60 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 65609, .nTakesMouse = 0},
    {.nId = 65567, .nVisible = 0, .fX = 514 * kBindScaleX, .fY = 35 * kBindScaleY},
    {.nId = 1910, .nTakesMouse = 0},
    {.nId = 1912, .nTakesMouse = 0},
    {.nId = 65600, .nTakesMouse = 0},
    {.nId = 65601, .nTakesMouse = 0},
    {.nId = 77965, .nVisible = 0},
    {.nId = 82342, .nVisible = 0},
    {.nId = 82345, .nKind = 32},
    {.nId = 65636, .nVisible = 0},
    {.nId = 880, .nVisible = 0, .nTakesMouse = 0},
    {.nId = 65669, .fX = 300, .fY = 300},
    {.nId = 65668, .nVisible = 0},
    {.nId = 8192, .nKind = 9},
    {.nId = 8201, .nKind = 9},
    {.nId = 8448, .nKind = 6},
    {.nId = 8457, .nKind = 6},
    {.nId = 67328, .nVisible = 1, .nKind = 2, .nCellPictures = 1},
    {.nId = 67329, .nVisible = 0, .nKind = 2, .nCellPictures = 1},
    {.nId = 67331, .nVisible = 0, .nKind = 2, .nCellPictures = 1},
    {.nId = 67072, .nVisible = 1, .nCellPictures = 1},
    {.nId = 67075, .nVisible = 0, .nCellPictures = 1},
    {.nId = 67080, .nKind = 23},
    {.nId = 65547, .nKind = 8},
    {.nId = 65607, .nKind = 4, .nCellPictures = 0},
    {.nId = 65694, .nKind = 1, .nCellPictures = 1},
    {.nId = 65644, .nKind = 5},
    {.nId = 65645, .nVisible = 0, .nKind = 5},
    {.nId = 66560, .nKind = 18},
    {.nId = 66564, .nKind = 22},
    {.nId = 3000012, .nKind = 5},
    {.nId = 3000044, .nKind = 5},
    {.nId = 291, .nTakesMouse = 0},
    {.nId = 296, .nSelected = 0},
    {.nId = 9000, .nVisible = 0},
    {.nId = 148700, .nVisible = 0},
    {.nId = 17600, .nVisible = 0},
    {.nId = 15760, .nVisible = 0},
    {.nId = 67658, .nVisible = 0},
    {.nId = 3000080, .nVisible = 0},
    {.nId = 90520, .nVisible = 0},
    {.nId = 90631, .nVisible = 0},
    {.nId = 20002, .nVisible = 0},
    {.nId = 20023, .nVisible = 0},
    {.nId = 200012, .nVisible = 1},
    {.nId = 90624, .nVisible = 0},
    {.nId = 12288, .nVisible = 0},
    {.nId = 1054276, .nVisible = 0},
    {.nId = 1054277, .nVisible = 0},
    {.nId = 1054278, .nVisible = 0},
};

// WithParamInterface is added beside the fixture, which lets FieldBindingTest itself stay free of
// a parameter and serve the plain TEST_F cases below.
class FieldBindingStates : public FieldBindingTest, public testing::WithParamInterface<StateCase> {};

// Runs once for each row of kStateCases, on a new fixture every time. It hides a few controls,
// binds every group, and then compares only the fields the row has set.
TEST_P(FieldBindingStates, TheStartGivesTheControlItsState) {
    LoadSampleLayout();
    // The start's own steps make these visible; the binding must not depend on it, so begin from shown.
    for (int32_t nId : {67328, 67072, 200012, 65671, 65944}) {
        ASSERT_NE(Find(nId), nullptr) << nId;
        Find(nId)->SetVisible(0);
    }
    // All groups are bound, not just the one that touches the control, so the row describes the
    // state left after the whole sequence. If two groups change the same control, the later one
    // decides the outcome.
    BindAll();
    const StateCase& c = GetParam();
    SControl* p = Find(c.nId);
    ASSERT_NE(p, nullptr);
    if (c.nVisible >= 0) {
        EXPECT_EQ(p->m_bVisible, c.nVisible);
    }
    if (c.nTakesMouse >= 0) {
        EXPECT_EQ(p->m_bTakesMouse, c.nTakesMouse);
    }
    if (c.nSelected >= 0) {
        // The cast doubles as a check of the control's type: a control of another type gives null,
        // and the assertion ends the case before the pointer is used.
        auto* pButton = dynamic_cast<SButton*>(p);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->m_bSelected, c.nSelected);
    }
    if (c.nKind >= 0 || c.nCellPictures >= 0) {
        auto* pGrid = dynamic_cast<SGridControl*>(p);
        ASSERT_NE(pGrid, nullptr);
        if (c.nKind >= 0) {
            EXPECT_EQ(pGrid->m_nGridKind, c.nKind);
        }
        if (c.nCellPictures >= 0) {
            EXPECT_EQ(pGrid->m_bShowEmptyCells, c.nCellPictures);
        }
    }
    if (!std::isnan(c.fX)) {
        EXPECT_FLOAT_EQ(p->m_fX, c.fX);
        EXPECT_FLOAT_EQ(p->m_fY, c.fY);
    }
    if (c.nModalSlot >= 0) {
        // Compares addresses: the slot has to refer to the same object that the search by id
        // returned.
        EXPECT_EQ(m_pScene->m_pControlContainer->m_apModalControls[c.nModalSlot], p);
    }
    if (c.nModal >= 0) {
        EXPECT_EQ(p->m_bModal, c.nModal);
    }
    if (c.nDraggable >= 0) {
        auto* pPanel = dynamic_cast<SPanel*>(p);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->m_bDraggable, c.nDraggable);
    }
}

// No name generator is given, so the cases are numbered by their place in the table. Inserting a
// row shifts the numbers of those after it; the id printed by PrintTo is the steady way to
// recognise a case.
INSTANTIATE_TEST_SUITE_P(ById, FieldBindingStates, testing::ValuesIn(kStateCases));

// Positions the scene works out from the render size and the control's own size (render pixels).
TEST_F(FieldBindingTest, CentredWindowsTakeTheRenderSizeAndTheirOwnSize) {
    LoadSampleLayout();
    BindAll();
    // The parked sample windows are 320 x 240 design units, built one to one on this device.
    for (int32_t nId : {6185, 65879, 640, 2048, 12288, 65885, 880}) {
        // The expected positions below are worked out from 320 x 240, so a different size stops
        // the test here and doesn't show up as a row of wrong coordinates.
        ASSERT_FLOAT_EQ(Find(nId)->m_fWidth, 320.0f) << nId;
        ASSERT_FLOAT_EQ(Find(nId)->m_fHeight, 240.0f) << nId;
    }
    struct Expected {
        int32_t nId;
        float fX;
        float fY;
    };
    // Half the render size is 512 x 384. Window 2048 counts 40 extra units of width: 512 - (320 +
    // 40) / 2 = 332. Window 65885 goes up by its full height, 384 - 240 = 144. Window 880 ignores
    // its height and goes up by a scaled constant, 384 - 200 * 1.5 = 84.
    const Expected aCases[] = {
        {6185, 352.0f, 264.0f},                                                  // 512 - 160, 384 - 120
        {65879, 352.0f, 264.0f}, {640, 352.0f, 264.0f}, {65885, 352.0f, 144.0f}, // y = H/2 - h
        {2048, 332.0f, 264.0f},                                                  // x = W/2 - (w + 40)/2
        {12288, 352.0f, 264.0f}, {880, 352.0f, 84.0f}, // y = H/2 - 200 * the vertical factor 1.5
    };
    for (const Expected& e : aCases) {
        EXPECT_FLOAT_EQ(Find(e.nId)->m_fX, e.fX) << e.nId;
        EXPECT_FLOAT_EQ(Find(e.nId)->m_fY, e.fY) << e.nId;
    }
    // The whole-screen panel is sized to the render size.
    EXPECT_FLOAT_EQ(Find(65566)->m_fWidth, kBindRenderW);
    EXPECT_FLOAT_EQ(Find(65566)->m_fHeight, kBindRenderH);
}

TEST_F(FieldBindingTest, TheChannelWindowIsCentredOnIntegerHalves) {
    // An odd render size shows the integer halves: 1023 div 2 = 511, 767 div 2 = 383.
    MakeDevice(1023, 767);
    // The device is replaced before the layout is loaded and bound, so that the binding works with
    // the odd size.
    LoadSampleLayout();
    m_pScene->BindControlGroup('U');
    SControl* p = Find(12288);
    // Only the render size is halved as an integer; the control's own half stays a float. A float
    // half of 1023 would be 511.5, and the half pixel of difference is enough to fail this
    // comparison.
    EXPECT_FLOAT_EQ(p->m_fX, 511.0f - p->m_fWidth / 2.0f);
    EXPECT_FLOAT_EQ(p->m_fY, 383.0f - p->m_fHeight / 2.0f);
    EXPECT_EQ(p->m_bVisible, 0);
}

TEST_F(FieldBindingTest, ThePartyWindowAndItsButtonSitAtTheLeftEdge) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('S');
    SControl* pWindow = Find(475136);
    EXPECT_FLOAT_EQ(pWindow->m_fX, 0.0f);
    EXPECT_FLOAT_EQ(pWindow->m_fY, 135.0f);
    SControl* pButton = Find(5742);
    EXPECT_FLOAT_EQ(pButton->m_fX, 0.0f);
    // The button's place depends on the height of the window: it sits 165 pixels plus that height
    // above the bottom edge of the screen. A change to the window's height in the layout therefore
    // moves the button as well.
    EXPECT_FLOAT_EQ(pButton->m_fY, kBindRenderH - pWindow->m_fHeight - 165.0f);
    EXPECT_EQ(m_pScene->m_pPartyWindowButton, pButton);
    EXPECT_EQ(m_pScene->m_pPartyWindow, pWindow);
}

TEST_F(FieldBindingTest, TheTextsOfTheStartStates) {
    LoadSampleLayout();
    // Set before BindAll, because the binding reads both percentages while it fills the texts. One
    // is set and one is left at 0, which counts as unset, so both paths are covered. The default
    // is also written back to g_MacroCc and not merely displayed.
    g_MacroCc.m_nSecondPercent = 45;
    g_MacroCc.m_nFirstPercent = 0;
    BindAll();
    for (int32_t nId : {177554, 177555}) {
        EXPECT_STREQ(dynamic_cast<SText*>(Find(nId))->GetText(), "") << nId;
    }
    for (int32_t nId : {619, 603}) {
        auto* pText = dynamic_cast<SText*>(Find(nId));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->m_byNumberMode, kNumberModeColoured) << nId;
    }
    EXPECT_STREQ(dynamic_cast<SButton*>(Find(78049))->m_Sprite.m_szText, "Skill Effects");
    EXPECT_STREQ(dynamic_cast<SText*>(Find(77966))->GetText(), "Cash Shop");
    // An unset reconnect value takes its default of 30; a set one is shown as it is.
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 30);
    // Binding writes the bare number. The percent sign appears only once ShowMacroCcControls has
    // rewritten the text, as the reconnect panel test expects.
    EXPECT_STREQ(dynamic_cast<SText*>(Find(66823))->GetText(), "30");
    EXPECT_STREQ(dynamic_cast<SText*>(Find(66824))->GetText(), "45");
    for (int32_t nId : {8963, 8973, 8974}) {
        EXPECT_EQ(dynamic_cast<SEditableText*>(Find(nId))->m_nMaxLength, 3) << nId;
    }
}

TEST_F(FieldBindingTest, TheNumberTextsShowTheirZeroInNumberMode) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('J');
    // Number mode 2 spreads the number over the lines; line 1 keeps the text as the number rules leave it.
    auto* pText = dynamic_cast<SText*>(Find(619));
    ASSERT_NE(pText, nullptr);
    // Searches for the digit and doesn't compare the whole string, so anything the number rules
    // put around the zero is accepted.
    EXPECT_NE(std::string(pText->GetText()).find('0'), std::string::npos);
}

TEST_F(FieldBindingTest, TheChatModeButtonCaptionComesFromTheSideEditBox) {
    // A layout of just two controls, so the edit box's text is the only "Party" that the button's
    // caption could come from.
    sampledata::ControlFileWriter w;
    w.Button(90114, 0, -1, 0, 0, 40, 20, 0xFFFFFFFF, 1, -1);
    w.EditBox(90129, 0, -1, 0, 30, 80, 16, 0xFFFFFFFF, 0, 0, 0, 0, 32, 0, "Party");
    LoadLayout(w.GetBytes());
    m_pScene->BindControlGroup('G');
    EXPECT_STREQ(dynamic_cast<SButton*>(Find(90114))->m_Sprite.m_szText, "Party");
}

TEST_F(FieldBindingTest, TheOption921ButtonShowsTheOppositeOfTheOption) {
    for (int32_t nOption : {0, 1}) {
        LoadSampleLayout();
        // The binding reads the option when it sets the button, so the value has to be in place
        // first. Option 0 must give a selected button and option 1 an unselected one.
        m_pScene->m_nOption921 = nOption;
        m_pScene->BindControlGroup('C');
        EXPECT_EQ(m_pScene->m_pOption921Button->m_bSelected, nOption == 0 ? 1 : 0) << nOption;
    }
}

TEST_F(FieldBindingTest, TheChatListsShowAndHideTheirScrollBars) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('C');
    ASSERT_NE(m_pScene->m_pChatList, nullptr);
    ASSERT_NE(m_pScene->m_pNoticeList, nullptr);
    // The lists and their scroll bars are asserted first because the checks below go through both
    // pointers.
    ASSERT_NE(m_pScene->m_pChatList->m_pScrollBar, nullptr);
    ASSERT_NE(m_pScene->m_pNoticeList->m_pScrollBar, nullptr);
    EXPECT_EQ(m_pScene->m_pChatList->m_pScrollBar->m_bVisible, 1);
    EXPECT_EQ(m_pScene->m_pNoticeList->m_pScrollBar->m_bVisible, 0);
}

TEST_F(FieldBindingTest, TheHoverButtonLinksItsHoverText) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('D', 1);
    // The scene's member calls this control a button, but its type is SPanel, and the hover link
    // is a field of that type.
    auto* pPanel = dynamic_cast<SPanel*>(Find(65768));
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_pHoverControl, Find(65771));
    EXPECT_EQ(m_pScene->m_pHoverButton65768, pPanel);
}

TEST_F(FieldBindingTest, TheQuestTrackerIsKeptInTheProgramWideValues) {
    LoadSampleLayout();
    auto* pPanel = dynamic_cast<SPanel*>(Find(277551));
    ASSERT_NE(pPanel, nullptr);
    // Read before the binding, as the stored base has to be the y that the layout gave the panel.
    const float fY = pPanel->m_fY;
    m_pScene->BindControlGroup('B');
    EXPECT_EQ(g_pQuestTrackerPanel, pPanel);
    EXPECT_EQ(g_pQuestTrackerList, Find(177565));
    EXPECT_FLOAT_EQ(g_fQuestTrackerBaseY, fY);
    EXPECT_EQ(pPanel->m_Sprite.m_dwColor, 0x80FFFFFFu);
    EXPECT_EQ(pPanel->m_bVisible, 0);
}

TEST_F(FieldBindingTest, TheGaugesTakeTheirPictureRectangles) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('Q');
    m_pScene->BindControlGroup('R');
    struct Gauge {
        SProgressBar* pBar;
        PictureRect rect;
        float fFillWidth;
        float fFillHeight;
    };
    const Gauge aGauges[] = {{m_pScene->m_pHpGauge, {189, 33, 75, 33}, 0.0f, 0.0f},
                             {m_pScene->m_pMpGauge, {103, 33, 75, 90}, 0.0f, 90.0f}};
    for (const Gauge& g : aGauges) {
        ASSERT_NE(g.pBar, nullptr);
        EXPECT_EQ(g.pBar->m_SavedRect.m_nX, g.rect.m_nX);
        EXPECT_EQ(g.pBar->m_SavedRect.m_nY, g.rect.m_nY);
        EXPECT_EQ(g.pBar->m_SavedRect.m_nWidth, g.rect.m_nWidth);
        EXPECT_EQ(g.pBar->m_SavedRect.m_nHeight, g.rect.m_nHeight);
        // The fill size can't be derived from the rectangle in the same way for both gauges: the
        // MP gauge expects a fill height of 90, the last number of its rectangle, while the HP
        // gauge expects 0 although its rectangle ends in 33.
        EXPECT_FLOAT_EQ(g.pBar->m_fBarWidth, g.fFillWidth);
        EXPECT_FLOAT_EQ(g.pBar->m_fBarHeight, g.fFillHeight);
    }
}

TEST_F(FieldBindingTest, TheCurrentBagAndStoragePagesAreTheFirstPages) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('R');
    // The current page is a second reference to entry 0 of the page array, not a grid of its own;
    // the loop below checks that entry against the same id.
    EXPECT_EQ(m_pScene->m_pCurrentBagGrid, Find(67072));
    EXPECT_EQ(m_pScene->m_pCurrentCargoGrid, Find(67328));
    for (int i = 0; i < kFieldBagPages; ++i) {
        EXPECT_EQ(m_pScene->m_apBagGrids[i], Find(67072 + i)) << i;
        EXPECT_EQ(m_pScene->m_apCargoGrids[i], Find(67328 + i)) << i;
    }
    // Equipment grids by slot, in the order the layout names them.
    const std::pair<int32_t, int> aSlots[] = {{65555, 1},  {65556, 7},  {65557, 6},    {65550, 8},
                                              {65546, 14}, {65547, 15}, {1048976, 16}, {1048978, 18}};
    // Slots don't follow the ids: 65555 goes to slot 1 and 65556 to slot 7, while the lower 65546
    // goes to 14. That is why the pairs are spelled out and not computed like the pages above.
    for (auto [nId, nSlot] : aSlots) {
        EXPECT_EQ(m_pScene->m_apEquipmentGrids[nSlot], Find(nId)) << nSlot;
    }
    // The wing grid is the scene's own; the layout has none.
    EXPECT_EQ(m_pScene->m_apEquipmentGrids[19], nullptr);
}

TEST_F(FieldBindingTest, TheCombineDescriptionComesFromItsFile) {
    // The files must be on disk before group K is bound, since the list is filled from them during
    // the binding. A failed write ends the test here, not later as a wrong item count.
    ASSERT_TRUE(sampledata::WriteFieldStartFiles(std::filesystem::path(m_folder.Path())));
    LoadSampleLayout();
    m_pScene->BindControlGroup('K');
    m_pScene->BindControlGroup('K', 1);
    ASSERT_NE(m_pScene->m_pThreeSlotCombineText, nullptr);
    EXPECT_EQ(m_pScene->m_pThreeSlotCombineText->GetItemCount(), 3);
}

TEST_F(FieldBindingTest, TheReconnectPanelReachesTheScenesOwnReferences) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('E', 1);
    m_pScene->BindControlGroup('O');
    m_pScene->BindControlGroup('P', 1);
    // The result is a live view of the scene and not a copy: what is written through it shows up
    // in the scene's own members, as the recovery target below demonstrates.
    FieldReconnectFields* pFields = EditFieldReconnectFields(m_pScene);
    ASSERT_NE(pFields, nullptr);
    // Both accessors must lead to the same object, so a reader sees whatever an editor has
    // changed.
    EXPECT_EQ(pFields, FindFieldReconnectFields(m_pScene));
    EXPECT_EQ(pFields->m_pCcModeButton, Find(66818));
    EXPECT_EQ(pFields->m_pCcOptionButton, Find(66821));
    EXPECT_EQ(pFields->m_pFirstPercentText, Find(66823));
    EXPECT_EQ(pFields->m_pSecondPercentText, Find(66824));
    EXPECT_EQ(m_pScene->m_pReconnectPanelButton, Find(66818));
    // The recovery target is the hunt anchor cell.
    pFields->m_nRecoveryTargetX = 300;
    pFields->m_nRecoveryTargetY = 400;
    EXPECT_EQ(m_pScene->m_nHuntAnchorX, 300);
    EXPECT_EQ(m_pScene->m_nHuntAnchorY, 400);
    // The panel writes the percentages into the scene's texts.
    g_MacroCc.m_nFirstPercent = 20;
    g_MacroCc.m_nSecondPercent = 70;
    // The texts don't follow g_MacroCc by themselves. After a change of the percentages this call
    // is what brings 20 and 70 to the screen, now with the percent sign.
    ShowMacroCcControls(m_pScene);
    EXPECT_STREQ(dynamic_cast<SText*>(Find(66823))->GetText(), "20%");
    EXPECT_STREQ(dynamic_cast<SText*>(Find(66824))->GetText(), "70%");
}

// Both accessors accept a null scene and answer with null, so a caller may pass one but has to
// check the result before using it.
TEST_F(FieldBindingTest, ANullSceneHasNoReconnectReferences) {
    EXPECT_EQ(FindFieldReconnectFields(nullptr), nullptr);
    EXPECT_EQ(EditFieldReconnectFields(nullptr), nullptr);
}

} // namespace
