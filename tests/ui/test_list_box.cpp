// List box: adding past capacity, removing, the top index and its scroll bar, selection by left and right
// releases, fading of old rows, the drawn rows and highlight, and the input line; the row kinds.
#include <string>
#include <utility>
#include <vector>

#include "rules/string_table.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_scroll_bar.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

using Events = std::vector<std::pair<int32_t, int32_t>>;

// Records each report with the list's right-button flag as it stood at that moment.
class SelectionListener : public IEventListener {
public:
    // The flag has to be copied during the call, because the next release overwrites it; without a
    // list the entry is -1, so both vectors stay the same length.
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        m_vRightFlags.push_back(m_pList != nullptr ? m_pList->m_bRightButton : -1);
        return 1;
    }
    SListBox* m_pList = nullptr;
    Events m_vEvents;
    std::vector<int32_t> m_vRightFlags;
};

// The row comes from new and is meant to be handed to a list through AddItem. A test that keeps a
// row out of every list has to delete it itself.
SListBoxItem* Row(const char* szText) {
    return new SListBoxItem(szText, 0xffffffff, 0, 0, 300, 16, 0, 0x77777777, 1, 0);
}

class ListBox : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
    }
    // A list at (100, 50), 200 x 100 (rows of height 100 / visible rows).
    SListBox* Add(int32_t nCapacity, int32_t nVisible, uint8_t bySide = 0, uint8_t byInput = 0) {
        auto* p = new SListBox(-1, nCapacity, nVisible, 100, 50, 200, 100, 0xff000000, 4, 1, bySide, byInput);
        Container().AddControl(p);
        p->SetControlId(4400);
        // One listener serves every list of a test. Its m_pList follows the list added last, so
        // with two lists the recorded flags belong to the second one, while the events of both
        // share one vector.
        m_listener.m_pList = p;
        p->SetEventListener(&m_listener);
        return p;
    }
    static std::vector<std::string> Texts(SListBox* p) {
        std::vector<std::string> v;
        for (int32_t i = 0; i < p->GetItemCount(); ++i) {
            v.emplace_back(p->GetItem(i)->GetText());
        }
        return v;
    }
    using Texts_t = std::vector<std::string>;

    SelectionListener m_listener;
};

TEST_F(ListBox, BuildsItsScrollBarOnTheChosenSide) {
    SListBox* pLeft = Add(10, 4, kListScrollBarLeft);
    ASSERT_NE(pLeft->m_pScrollBar, nullptr);
    // Positions are relative to the list: the left bar starts at 0 and the right one at 190, 10
    // short of the list's width of 200. The height is the list's 100 less 1.
    EXPECT_FLOAT_EQ(pLeft->m_pScrollBar->m_fX, 0.0f);
    EXPECT_FLOAT_EQ(pLeft->m_pScrollBar->m_fHeight, 99.0f);
    EXPECT_FLOAT_EQ(pLeft->m_pScrollBar->m_pFirstArrow->m_fX, -5.0f);
    EXPECT_EQ(pLeft->m_pScrollBar->GetControlId(), kListPartScrollBar);
    EXPECT_EQ(pLeft->m_pScrollBar->GetParent(), pLeft);
    SListBox* pRight = Add(10, 4, kListScrollBarRight);
    EXPECT_FLOAT_EQ(pRight->m_pScrollBar->m_fX, 190.0f);
    EXPECT_FLOAT_EQ(pRight->m_pScrollBar->m_pFirstArrow->m_fX, 0.0f);
    EXPECT_EQ(Add(10, 4)->m_pScrollBar, nullptr);
}

TEST_F(ListBox, CapacityIsAtMostAThousand) {
    // Both limits apply in the constructor: a capacity of 2000 is cut to 1000, and zero visible
    // rows become 1, which keeps the row height (list height / visible rows) defined.
    EXPECT_EQ(Add(2000, 4)->m_nCapacity, 1000);
    EXPECT_EQ(Add(0, 0)->m_nVisibleRows, 1);
}

TEST_F(ListBox, FullListDropsItsOldestRowAndKeepsItsTopIndex) {
    SListBox* pScrolled = Add(3, 2, kListScrollBarRight);
    SListBox* pPlain = Add(3, 2);
    // With a capacity of three, adding "D" pushes "A" out. The list with a scroll bar follows its
    // end, so its top index becomes 3 - 2 = 1; the plain list stays at 0. The bar's maximum is the
    // row count, which stays 3.
    for (const char* sz : {"A", "B", "C", "D"}) {
        pScrolled->AddItem(Row(sz));
        pPlain->AddItem(Row(sz));
    }
    EXPECT_EQ(Texts(pScrolled), (Texts_t{"B", "C", "D"}));
    EXPECT_EQ(pScrolled->m_nTopIndex, 1);
    EXPECT_EQ(pScrolled->m_pScrollBar->GetValue(), 1);
    EXPECT_EQ(pScrolled->m_pScrollBar->GetMaximum(), 3);
    EXPECT_EQ(Texts(pPlain), (Texts_t{"B", "C", "D"}));
    EXPECT_EQ(pPlain->m_nTopIndex, 0);
}

TEST_F(ListBox, GrowingListWithAScrollBarKeepsItsLastRowInView) {
    SListBox* p = Add(100, 3, kListScrollBarLeft);
    for (int i = 0; i < 10; ++i) {
        p->AddItem(Row("x"));
    }
    // Each added row moves the view to the end: 10 rows less 3 visible ones puts the top index at
    // 7, and the bar's value moves along with it.
    EXPECT_EQ(p->m_nTopIndex, 7);
    EXPECT_EQ(p->m_pScrollBar->GetValue(), 7);
    // Scroll-bar reports move the top index.
    p->m_pScrollBar->SetValue(2);
    EXPECT_EQ(p->m_nTopIndex, 2);
}

TEST_F(ListBox, TopIndexLeavesOneEmptyRowAtTheEnd) {
    SListBox* p = Add(10, 3);
    for (int i = 0; i < 5; ++i) {
        p->AddItem(Row("x"));
    }
    // The highest top index is rows - visible + 1, here 5 - 3 + 1 = 3, so 4 and 99 both end at 3
    // and -4 is raised to 0.
    const struct {
        int32_t nIndex;
        int32_t nTop;
    } aCases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {99, 3}, {-4, 0}};
    for (const auto& c : aCases) {
        p->SetTopIndex(c.nIndex);
        EXPECT_EQ(p->m_nTopIndex, c.nTop) << c.nIndex;
    }
    SListBox* pShort = Add(10, 3);
    pShort->AddItem(Row("x"));
    // With one row and three visible the limit would be 1 - 3 + 1 = -1, so it is held at 0 and the
    // request for 5 has no effect.
    pShort->SetTopIndex(5);
    EXPECT_EQ(pShort->m_nTopIndex, 0);
}

TEST_F(ListBox, RemovingRowsKeepsTopAndSelection) {
    SListBox* p = Add(10, 3, kListScrollBarRight);
    SListBoxItem* apRows[4];
    const char* aszTexts[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        apRows[i] = Row(aszTexts[i]);
        p->AddItem(apRows[i]);
    }
    // Removal does not adjust the selected index. It is 3 here and stays 3 with two rows left and
    // even after ClearItems, so a caller has to expect GetItem(GetSelectedIndex()) to be null.
    p->m_nSelectedIndex = 3;
    EXPECT_EQ(p->RemoveItem(apRows[1]), 1);
    EXPECT_EQ(Texts(p), (Texts_t{"A", "C", "D"}));
    EXPECT_EQ(p->m_pScrollBar->GetMaximum(), 3);
    // A row that is not in the list is refused with 0 and remains the caller's, which is why a
    // unique_ptr may hold it across the call.
    std::unique_ptr<SListBoxItem> pStranger(Row("Z"));
    EXPECT_EQ(p->RemoveItem(pStranger.get()), 0);
    // Three rows are left, so index 3 is one past the end and 2 is the last that can be removed.
    EXPECT_EQ(p->RemoveItemAt(3), 0);
    EXPECT_EQ(p->RemoveItemAt(-1), 0);
    EXPECT_EQ(p->RemoveItemAt(2), 1);
    EXPECT_EQ(Texts(p), (Texts_t{"A", "C"}));
    EXPECT_EQ(p->GetItem(2), nullptr);
    EXPECT_EQ(p->GetSelectedIndex(), 3);
    p->ClearItems();
    EXPECT_EQ(p->GetItemCount(), 0);
    EXPECT_EQ(p->m_pScrollBar->GetMaximum(), 0);
    EXPECT_EQ(p->GetSelectedIndex(), 3);
}

TEST_F(ListBox, GetItemOutsideTheRowsIsNull) {
    SListBox* p = Add(10, 3);
    p->AddItem(Row("A"));
    EXPECT_EQ(p->GetItem(-1), nullptr);
    EXPECT_EQ(p->GetItem(1), nullptr);
    EXPECT_STREQ(p->GetItem(0)->GetText(), "A");
}

TEST_F(ListBox, ListThatHoldsNoRowsDeletesWhatItIsGiven) {
    SListBox* p = Add(0, 3);
    // AddItem returns 1 even though nothing is stored, so its result does not tell whether the row
    // was kept. The row pointer must not be used after such a call.
    EXPECT_EQ(p->AddItem(Row("A")), 1);
    EXPECT_EQ(p->GetItemCount(), 0);
}

TEST_F(ListBox, ReleasesSelectTheRowUnderThePointer) {
    SListBox* p = Add(10, 4);
    for (const char* sz : {"A", "B", "C", "D", "E", "F"}) {
        p->AddItem(Row(sz));
    }
    // The row index is the top index plus (y - 50) / 25 in whole rows. At y = 52 that is 1 + 0 =
    // 1.
    p->SetTopIndex(1);
    // Rows are 25 pixels high; 2 pixels below the top is the top row.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 150, 52), 1);
    EXPECT_EQ(p->GetSelectedIndex(), 1);
    // From top index 3, y = 126 gives 3 + 3 = 6, but the last of six rows is 5: the release is
    // consumed, the selection stays at 1 and nothing is reported. At y = 100 the result is 3 + 2 =
    // 5, which selects and reports.
    p->SetTopIndex(3);
    // The fourth visible row lies past the last item.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 150, 126), 1);
    EXPECT_EQ(p->GetSelectedIndex(), 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 150, 100), 1);
    EXPECT_EQ(p->GetSelectedIndex(), 5);
    EXPECT_EQ(m_listener.m_vEvents, (Events{{4400, 1}, {4400, 5}}));
    // Presses are swallowed; anything outside is not.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 150, 60), 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseRightDown, 0, 150, 60), 1);
    // The list covers x from 100 and y up to, but not including, 150, so x = 99 and y = 150 both
    // fall outside. A move inside the list is passed on as well.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 99, 60), 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 150, 150), 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 0, 150, 60), 0);
}

TEST_F(ListBox, RightReleaseSetsTheRightButtonFlagBeforeTheReport) {
    SListBox* p = Add(10, 4);
    p->AddItem(Row("A"));
    p->AddItem(Row("B"));
    // The release at y = 80 lies 30 pixels down, in the second row of 25, and so selects index 1.
    EXPECT_EQ(p->OnMouseEvent(517, 0, 150, 80), 1);
    EXPECT_EQ(p->m_bRightButton, 1);
    p->OnMouseEvent(kMouseLeftUp, 0, 150, 55);
    EXPECT_EQ(p->m_bRightButton, 0);
    EXPECT_EQ(m_listener.m_vEvents, (Events{{4400, 1}, {4400, 0}}));
    // The listener reads the flag while the report is running, so 1 followed by 0 shows that each
    // release updates it before reporting. A handler can rely on it to tell the two buttons apart.
    EXPECT_EQ(m_listener.m_vRightFlags, (std::vector<int32_t>{1, 0}));
}

TEST_F(ListBox, ListThatTakesNoMouseSelectsButDoesNotConsume) {
    // The last argument gives this list an input line. With m_bTakesMouse at 0, that list still
    // selects the row but returns 0, so the event can travel on; a list without an input line
    // ignores the release altogether and keeps -1.
    SListBox* p = Add(10, 4, 0, 1);
    p->AddItem(Row("A"));
    p->m_bTakesMouse = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 150, 55), 0);
    EXPECT_EQ(p->GetSelectedIndex(), 0);
    SListBox* pInert = Add(10, 4);
    pInert->AddItem(Row("A"));
    pInert->m_bTakesMouse = 0;
    EXPECT_EQ(pInert->OnMouseEvent(kMouseLeftUp, 0, 150, 55), 0);
    EXPECT_EQ(pInert->GetSelectedIndex(), -1);
}

TEST_F(ListBox, ScrollBarBandTakesNoSelectionOnEitherSide) {
    for (uint8_t bySide : {kListScrollBarLeft, kListScrollBarRight}) {
        SListBox* p = Add(10, 4, bySide);
        p->AddItem(Row("A"));
        // The refused band lies at the right edge for both bar positions: x = 287, 187 pixels into
        // the list, is refused and returns 0, while x = 285 selects. Both values are tested with
        // the bar on either side.
        EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 287, 55), 0) << int(bySide);
        EXPECT_EQ(p->GetSelectedIndex(), -1) << int(bySide);
        EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 285, 55), 1) << int(bySide);
        EXPECT_EQ(p->GetSelectedIndex(), 0) << int(bySide);
    }
    SListBox* pPlain = Add(10, 4);
    pPlain->AddItem(Row("A"));
    // Without a scroll bar there is no such band, and x = 299, the last column before the edge at
    // 300, still counts.
    EXPECT_EQ(pPlain->OnMouseEvent(kMouseLeftUp, 0, 299, 55), 1);
}

TEST_F(ListBox, OldRowsStopDrawingTheirTextAfterTheFadeTime) {
    SListBox* p = Add(10, 4);
    // The fade time has to be set before rows are added, because a row gets its time stamp in
    // AddItem, and only if the list has a fade time.
    p->m_dwFadeTime = 8000;
    uitest::g_uTestTicks = 50000;
    p->AddItem(Row("old"));
    uitest::g_uTestTicks = 50001;
    p->AddItem(Row("new"));
    // The first row is 58001 - 50000 = 8001 old and disappears; the second is exactly 8000 old and
    // still shows. A row is hidden once its age exceeds the fade time, which happens for the
    // second one a tick later. Frame() is what applies the change.
    uitest::g_uTestTicks = 58001;
    Frame();
    EXPECT_EQ(p->GetItem(0)->m_aLineSprites[0].m_nVisible, 0);
    EXPECT_EQ(p->GetItem(1)->m_aLineSprites[0].m_nVisible, 1);
    uitest::g_uTestTicks = 58002;
    Frame();
    EXPECT_EQ(p->GetItem(1)->m_aLineSprites[0].m_nVisible, 0);
    // Without a fade time rows are never stamped.
    SListBox* pKeep = Add(10, 4);
    pKeep->AddItem(Row("kept"));
    EXPECT_EQ(pKeep->GetItem(0)->m_dwTimeStamp, 0u);
}

TEST_F(ListBox, FullFadingListShowsTheNewRowAgain) {
    SListBox* p = Add(1, 4);
    p->m_dwFadeTime = 100;
    SListBoxItem* pRow = Row("again");
    // The row arrives hidden, as if it had already faded. Adding it to the full list replaces
    // "first", makes its text visible again and stamps it with the current tick, so its fade
    // starts from zero.
    pRow->m_aLineSprites[0].m_nVisible = 0;
    p->AddItem(Row("first"));
    uitest::g_uTestTicks = 2000000;
    p->AddItem(pRow);
    EXPECT_EQ(p->GetItem(0), pRow);
    EXPECT_EQ(pRow->m_aLineSprites[0].m_nVisible, 1);
    EXPECT_EQ(pRow->m_dwTimeStamp, 2000000u);
}

TEST_F(ListBox, DrawsTheVisibleRowsOneUnderTheOtherWithTheHighlight) {
    SListBox* p = Add(10, 4);
    for (const char* sz : {"A", "B", "C", "D", "E", "F"}) {
        p->AddItem(Row(sz));
    }
    p->SetTopIndex(1);
    // Writing the field selects a row without a mouse event or a report. The style and background
    // that mark it are set only when the list draws, so the checks below have to come after
    // Frame().
    p->m_nSelectedIndex = 2;
    const auto v = Frame();
    for (int32_t i = 0; i < p->GetItemCount(); ++i) {
        SListBoxItem* pRow = p->GetItem(i);
        const auto vLine = Of(v, &pRow->m_aLineSprites[0]);
        // Top index 1 and four visible rows show the indices 1 to 4; rows 0 and 5 must not reach
        // the draw queue. Row 3, for example, has its text at 50 + 25 * 2 + 2 = 102.
        const bool bShown = i >= 1 && i <= 4;
        ASSERT_EQ(vLine.size(), bShown ? 1u : 0u) << i;
        if (bShown) {
            EXPECT_FLOAT_EQ(vLine[0].fY, 50.0f + 25.0f * float(i - 1) + 2.0f) << i;
        }
        EXPECT_EQ(pRow->m_nStyle, i == 2 ? 2 : 1) << i;
        EXPECT_EQ(pRow->m_byBackground, i == 2 ? 1 : 0) << i;
    }
    EXPECT_EQ(Of(v, &p->GetItem(2)->m_BackgroundSprite).size(), 1u);
}

TEST_F(ListBox, RowsWithTheirOwnStyleKeepIt) {
    SListBox* p = Add(10, 4);
    SListBoxItem* pRow = Row("own");
    // With this flag set, drawing the list leaves the row's style and background alone even when
    // the row is selected. Without it the style would change from 0 to 2.
    pRow->m_bOwnStyle = 1;
    pRow->m_nStyle = 0;
    p->AddItem(pRow);
    p->m_nSelectedIndex = 0;
    Frame();
    EXPECT_EQ(pRow->m_nStyle, 0);
    EXPECT_EQ(pRow->m_byBackground, 0);
}

TEST_F(ListBox, InputLineTypesRowsAndTakesThemBack) {
    SListBox* p = Add(10, 4, kListScrollBarRight, 1);
    SEditableText* pInput = p->m_pInputLine;
    ASSERT_NE(pInput, nullptr);
    EXPECT_EQ(pInput->GetControlId(), kListPartInputLine);
    EXPECT_EQ(pInput->GetParent(), p);
    EXPECT_EQ(pInput->m_nMaxLength, 79);
    // A second call keeps the existing input line instead of building another, so pointers to it
    // stay valid.
    p->AddInputLine();
    EXPECT_EQ(p->m_pInputLine, pInput);
    pInput->SetInputText("hello");
    // Enter turns the typed text into a row, empties the line and moves m_nInputRow on by one, so
    // the line stands below the rows typed so far.
    EXPECT_EQ(p->OnControlEvent(kListPartInputLine, kEditEventEnter), 1);
    EXPECT_EQ(Texts(p), (Texts_t{"hello"}));
    EXPECT_STREQ(pInput->GetText(), "");
    EXPECT_EQ(p->m_nInputRow, 1);
    pInput->SetInputText("world");
    p->OnControlEvent(kListPartInputLine, kEditEventEnter);
    EXPECT_EQ(p->m_nInputRow, 2);
    // Backspace on an empty line undoes the last Enter: the row leaves the list, its text returns
    // to the line and m_nInputRow drops by one.
    EXPECT_EQ(p->OnControlEvent(kListPartInputLine, kEditEventBackspaceOnEmpty), 1);
    EXPECT_EQ(p->m_nInputRow, 1);
    EXPECT_STREQ(pInput->GetText(), "world");
    EXPECT_EQ(Texts(p), (Texts_t{"hello"}));
    p->OnControlEvent(kListPartInputLine, kEditEventBackspaceOnEmpty);
    // The call before this one took "hello" back and left the list empty. This one finds no row
    // above, so m_nInputRow stays at 0 and the text is unchanged.
    p->OnControlEvent(kListPartInputLine, kEditEventBackspaceOnEmpty);
    EXPECT_EQ(p->m_nInputRow, 0);
    EXPECT_STREQ(pInput->GetText(), "hello");
    EXPECT_EQ(p->GetItemCount(), 0);
    // A report from an id that is not one of the list's parts is left to others.
    EXPECT_EQ(p->OnControlEvent(99, 0), 0);
}

TEST_F(ListBox, InputLineCarriesTheRefusedCharacterToTheNewRow) {
    SListBox* p = Add(10, 4, 0, 1);
    SEditableText* pInput = p->m_pInputLine;
    pInput->SetInputText("abc");
    // The refused character has to be in place before the report. The list stores "abc" as a row
    // and starts the next line with 'z', so a character typed into a full line is not lost.
    pInput->m_byRefusedChar = 'z';
    pInput->m_bFocused = 1;
    p->OnControlEvent(kListPartInputLine, 8);
    EXPECT_EQ(Texts(p), (Texts_t{"abc"}));
    EXPECT_STREQ(pInput->GetText(), "z");
}

TEST_F(ListBox, InputLineStopsBeforeTheLastRow) {
    SListBox* p = Add(2, 4, 0, 1);
    p->m_pInputLine->SetInputText("one");
    p->OnControlEvent(kListPartInputLine, kEditEventEnter);
    p->m_pInputLine->SetInputText("two");
    // After "one" the input line stands on row 1, the last of a capacity of two. This Enter
    // therefore adds nothing and leaves "two" in the line, so no typed row is pushed out.
    p->OnControlEvent(kListPartInputLine, kEditEventEnter);
    EXPECT_EQ(Texts(p), (Texts_t{"one"}));
    EXPECT_EQ(p->m_nInputRow, 1);
    EXPECT_STREQ(p->m_pInputLine->GetText(), "two");
}

TEST_F(ListBox, PageKeysOfTheInputLineScroll) {
    SListBox* p = Add(100, 3, kListScrollBarRight, 1);
    for (int i = 0; i < 20; ++i) {
        p->AddItem(Row("x"));
    }
    // With 20 rows and three visible, the list has scrolled to its end by now. A page key moves
    // the top index by five rows, whatever the number of visible ones.
    const int32_t nTop = p->m_nTopIndex;
    p->OnControlEvent(kListPartInputLine, kEditEventPageUp);
    EXPECT_EQ(p->m_nTopIndex, nTop - 5);
    p->OnControlEvent(kListPartInputLine, kEditEventPageDown);
    EXPECT_EQ(p->m_nTopIndex, nTop);
    SListBox* pNoBar = Add(10, 3, 0, 1);
    // A list without a scroll bar has nothing to move but still consumes the page key.
    EXPECT_EQ(pNoBar->OnControlEvent(kListPartInputLine, kEditEventPageUp), 1);
}

TEST_F(ListBox, InputLineFollowsItsRowAndTakesTheFocusOnARelease) {
    SListBox* p = Add(10, 4, 0, 1);
    p->m_pInputLine->SetInputText("a");
    p->OnControlEvent(kListPartInputLine, kEditEventEnter);
    Frame();
    // The line's y is (m_nInputRow - top index) * row height, here (1 - 0) * 25, relative to the
    // list. It is updated when the list draws.
    EXPECT_FLOAT_EQ(p->m_pInputLine->m_fY, 25.0f);
    EXPECT_EQ(p->m_pInputLine->IsVisible(), 1);
    p->SetTopIndex(1);
    // SetTopIndex would hold the index at 0 for a single row, so the test writes the field
    // directly. With top index 2 the input row 1 is scrolled out above, and the next frame hides
    // the line.
    p->m_nTopIndex = 2;
    Frame();
    EXPECT_EQ(p->m_pInputLine->IsVisible(), 0);
    // No row lies under the pointer and the line is hidden, yet the release still gives the line
    // the focus.
    p->OnMouseEvent(kMouseLeftUp, 0, 150, 60);
    EXPECT_EQ(Container().m_pFocus, p->m_pInputLine);
}

TEST_F(ListBox, ResizingMovesTheMouseAreaAndTheScrollBar) {
    SListBox* p = Add(10, 4, kListScrollBarRight);
    p->SetSize(400, 200);
    EXPECT_FLOAT_EQ(p->m_fLayoutWidth, 400.0f);
    EXPECT_FLOAT_EQ(p->m_pScrollBar->m_fHeight, 199.0f);
    p->AddItem(Row("A"));
    // x = 480 lies beyond the old right edge (300) but inside the new one (500), so this release
    // is taken only if the mouse area has grown with the list.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 480, 60), 1);
}

TEST(ListBoxRowText, IsCutAtTheFirstCaretOutsideADoubleByteCharacter) {
    const struct {
        const char* szText;
        const char* szExpected;
    } aCases[] = {
        {"Leader^12", "Leader"},
        {"no caret", "no caret"},
        {"^front", ""},
        {"\xb0^x^y", "\xb0^x"}, // the first '^' is the second byte of a double-byte character
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(CutRowTextAtCaret(c.szText), c.szExpected) << c.szText;
    }
    // The result holds at most 63 bytes even when the text has no caret at all.
    EXPECT_EQ(CutRowTextAtCaret(std::string(80, 'a').c_str()).size(), 63u);
}

// Rows are built and checked by themselves here, without a list; the device and scene are set up
// before any row exists.
class ListBoxRows : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
    }
};

TEST_F(ListBoxRows, BoardColumnsTakeTheirColourFromTheRowText) {
    // Table text 176 has to be set before the rows are built, because they choose their colours in
    // the constructor. That is also why it can be emptied before the checks without changing them.
    SetStringTableEntry(176, "Notice");
    SListBoxBoardItem plain("k", "Notice", "a", "b", "c", "d", 0x11223344, 1);
    SListBoxBoardItem numbered("k", "7 days", "a", "b", "c", "d", 0x11223344, 0);
    SListBoxBoardItem other("key text", "Guild", "a", "b", "c", "d", 0x11223344, 0);
    SetStringTableEntry(176, "");
    EXPECT_EQ(plain.m_apColumns[0]->m_aLineSprites[0].m_dwColor, 0xffffffffu);
    EXPECT_EQ(plain.m_apColumns[0]->m_nAlignment, 1);
    EXPECT_EQ(numbered.m_apColumns[3]->m_aLineSprites[0].m_dwColor, 0xffffffffu);
    EXPECT_EQ(numbered.m_apColumns[0]->m_nAlignment, 0);
    EXPECT_EQ(other.m_apColumns[1]->m_aLineSprites[0].m_dwColor, 0xffaaffaau);
    EXPECT_EQ(other.m_apColumns[1]->m_BackgroundSprite.m_dwColor, 0x11223344u);
    EXPECT_STREQ(other.m_szKey, "key text");
    // Moving the row moves its columns with it: column 2 keeps its offset of 385 and lands at 10 +
    // 385 = 395.
    other.SetPosition(10, 20);
    EXPECT_FLOAT_EQ(other.m_apColumns[2]->m_fX, 395.0f);
    EXPECT_FLOAT_EQ(other.m_apColumns[2]->m_fY, 20.0f);
    EXPECT_FLOAT_EQ(other.m_fX, 10.0f);
}

TEST_F(ListBoxRows, PartyRowShowsItsPositionAndBlinks) {
    SListBoxPartyItem row("Ana^leader", 0xffffffff, 0, 0, 110, 24, 1, 2, 4, 30, 60);
    EXPECT_STREQ(row.GetText(), "Ana");
    // The position is given from zero and shown from one, so 4 appears as "5".
    EXPECT_STREQ(row.m_pNumber->GetText(), "5");
    EXPECT_EQ(row.m_pBar->GetValue(), 30);
    EXPECT_EQ(row.m_pBar->GetMaximum(), 60);
    row.m_nBlinkState = 1;
    // The blink follows the game clock, not the number of draws: the two times lie 500 apart and
    // fall in opposite phases, red and then the row's own white.
    g_nGameTime = 10700;
    row.Render(Container().m_aRenderLists, 0, 0, 3, 0);
    EXPECT_EQ(row.m_aLineSprites[0].m_dwColor, 0xffff0000u);
    g_nGameTime = 11200;
    row.Render(Container().m_aRenderLists, 0, 0, 3, 0);
    EXPECT_EQ(row.m_aLineSprites[0].m_dwColor, 0xffffffffu);
    // The row lives on the stack, so what it queued is taken out of the render lists before it
    // goes out of scope.
    uitest::TakeQueued(Container().m_aRenderLists);
}

TEST_F(ListBoxRows, ServerRowColoursItsLoadBarByState) {
    const struct {
        int32_t nState;
        uint32_t dwBar;
        uint32_t dwPanel;
    } aCases[] = {{-2, 0xff00ff99, 0xff222222}, {-1, 0x2fff0000, 0xff222222}, {3, 0xffffffff, 0xffffffff}};
    for (const auto& c : aCases) {
        SListBoxServerItem row(c.nState, "Server", 0xffffffff, 0, 0, 300, 20, 150, 1, 0, 0);
        EXPECT_EQ(row.m_pLoadBar->m_BarSprite.m_dwColor, c.dwBar) << c.nState;
        EXPECT_EQ(row.m_pLoadBar->m_Sprite.m_dwColor, c.dwPanel) << c.nState;
        EXPECT_EQ(row.m_pLoadBar->GetMaximum(), 600);
        EXPECT_FLOAT_EQ(row.m_pLoadBar->m_fX, 242.0f);
        EXPECT_FLOAT_EQ(row.m_pLoadBar->m_fBarWidth, 5.0f);
        ASSERT_NE(row.m_pFirstIcon, nullptr);
        EXPECT_EQ(row.m_pFirstIcon->m_Sprite.m_nPicture, 151);
        // The second icon does not exist in any of these cases; code that uses the pointer has to
        // allow for null.
        EXPECT_EQ(row.m_pSecondIcon, nullptr);
    }
}

TEST_F(ListBoxRows, RankingRowBadgesTagsAndNumbers) {
    SListBoxRankingItem row("1st^x", 0xffffffff, 0, 0, 999, 24, 7, 12, 2, 4, 0, -1, "AVeryLongPlayerNameHere");
    EXPECT_STREQ(row.GetText(), "1st");
    // The width passed in, 999, is ignored in favour of a fixed 370.
    EXPECT_FLOAT_EQ(row.m_fWidth, 370.0f);
    // The two numbers go blank at different values: the first one at 0, the second at -1. A 0 for
    // the second is shown as "0", as the cases below check.
    EXPECT_STREQ(row.m_pFirstNumber->GetText(), "12");
    EXPECT_STREQ(row.m_pSecondNumber->GetText(), "");
    EXPECT_STREQ(row.m_pLetterTag->GetText(), "SC");
    // The name is cut to its first 15 characters.
    EXPECT_STREQ(row.m_pName->GetText(), "AVeryLongPlayer");
    EXPECT_EQ(row.m_pFirstBadge->m_Sprite.m_nPicture, 167);
    EXPECT_EQ(row.m_pFirstBadge->m_Sprite.m_nFrame, 2);
    EXPECT_EQ(row.m_pSecondBadge->m_Sprite.m_nFrame, 5);
    const struct {
        int32_t nFirstKind;
        int32_t nSecondKind;
        int32_t nFirstPicture;
        int32_t nFirstFrame;
        int32_t nSecondPicture;
        int32_t nSecondFrame;
    } aCases[] = {{0, 0, 167, 3, 167, 4}, {3, 8, 167, 0, 167, 6}, {-1, -1, -2, 0, -2, 0}, {9, 2, -1, 0, -1, 0}};
    for (const auto& c : aCases) {
        SListBoxRankingItem badge("r", 0xffffffff, 0, 0, 0, 24, c.nSecondKind, 0, c.nFirstKind, 9, 0, 0, "n");
        EXPECT_EQ(badge.m_pFirstBadge->m_Sprite.m_nPicture, c.nFirstPicture) << c.nFirstKind;
        EXPECT_EQ(badge.m_pFirstBadge->m_Sprite.m_nFrame, c.nFirstFrame) << c.nFirstKind;
        EXPECT_EQ(badge.m_pSecondBadge->m_Sprite.m_nPicture, c.nSecondPicture) << c.nSecondKind;
        EXPECT_EQ(badge.m_pSecondBadge->m_Sprite.m_nFrame, c.nSecondFrame) << c.nSecondKind;
        EXPECT_STREQ(badge.m_pFirstNumber->GetText(), "");
        EXPECT_STREQ(badge.m_pSecondNumber->GetText(), "0");
        EXPECT_STREQ(badge.m_pLetterTag->GetText(), "");
    }
}

} // namespace
