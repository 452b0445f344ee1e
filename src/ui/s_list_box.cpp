// SListBox: rows, top index, scroll bar and input line, selection by release, fading; SListBoxItem.
#include "ui/s_list_box.h"

#include "core/object_manager.h"
#include "fieldtools/chat_link_join.h"
#include "rules/client_log.h"
#include "core/scene_interface.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_scroll_bar.h"

namespace {

// Keeps the rows in an owned array whose first m_nItemCount slots are in use, and draws the part
// of it that starts at the top index. The scroll bar and the input line are children that report
// back through OnControlEvent, where scrolling moves the top index and Enter turns the typed text
// into a new row. Mouse releases are turned into a row index and passed to the listener. Adding,
// removing and clearing rows also keep the scroll bar's maximum equal to the row count.
constexpr uint32_t kMouseRightUp = 517;
constexpr int32_t kInputLineMaxLength = 79;
constexpr int32_t kInputEventEnterWithChar = 8;

} // namespace

SListBoxItem::SListBoxItem(const char* szText, uint32_t dwTextColor, float fX, float fY, float fWidth, float fHeight,
                           uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle, int32_t nAlignment)
    : SText(-1, szText, dwTextColor, fX, fY, fWidth, fHeight, byBackground, dwBackgroundColor, nStyle, nAlignment) {
    m_nKind = kControlKindListBoxItem;
}

SListBoxItem::~SListBoxItem() = default;

void SListBoxItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                          int32_t nExtra) {
    // The style is set before the base class draws, so a change of highlight shows in the same
    // frame. Rows with their own style keep whatever background and style they were given.
    if (m_bOwnStyle == 0) {
        if (nExtra != 0) {
            m_byBackground = 1;
            SetTextStyle(2);
        } else {
            m_byBackground = 0;
            SetTextStyle(1);
        }
    }
    SText::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

SListBox::SListBox(int32_t nPicture, int32_t nCapacity, int32_t nVisibleRows, float fX, float fY, float fWidth,
                   float fHeight, uint32_t dwColor, int32_t nSpriteKind, int32_t bTakesMouse, uint8_t byScrollBarSide,
                   uint8_t byInputLine)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, dwColor, nSpriteKind), m_byScrollBarSide(byScrollBarSide),
      m_byInputLine(byInputLine), m_nCapacity(nCapacity > kListBoxMaxItems ? kListBoxMaxItems : nCapacity),
      m_nVisibleRows(nVisibleRows) {
    m_bTakesMouse = bTakesMouse;
    m_nKind = kControlKindListBox;
    // Together with the upper clamp in the initializer this keeps the capacity within 0 to
    // kListBoxMaxItems, the size of the row array.
    if (m_nCapacity < 0) {
        m_nCapacity = 0;
    }
    // Rows are laid out by height / visible rows: a list showing no rows would divide by zero.
    if (m_nVisibleRows < 1) {
        WriteLogLine("List box with %d visible rows shows 1\r\n", nVisibleRows);
        m_nVisibleRows = 1;
    }
    if (byScrollBarSide == kListScrollBarLeft || byScrollBarSide == kListScrollBarRight) {
        const bool bLeft = byScrollBarSide == kListScrollBarLeft;
        // A left bar starts at 0 and a right bar 10 units before the right edge, so a list 200
        // wide has it at 190.
        m_pScrollBar = new SScrollBar(0, 0, bLeft ? 0.0f : fWidth - 10.0f, 0.0f, 12.0f, fHeight - 1.0f, 0,
                                      static_cast<int32_t>(0xffaaaaaa), 0, bLeft ? 1 : 0);
        m_pScrollBar->SetVisible(1);
        m_pScrollBar->SetControlId(kListPartScrollBar);
        m_pScrollBar->SetEventListener(this);
        AddChild(m_pScrollBar);
    }
    if (byInputLine == 1) {
        AddInputLine();
    }
    m_nItemCount = 0;
    m_fLayoutWidth = m_fWidth;
    m_fLayoutHeight = m_fHeight;
    m_dwFadeTime = 0;
}

SListBox::~SListBox() {
    // Runs before the base destructor, so the scroll bar that ClearItems updates is still a valid
    // child.
    ClearItems();
}

void SListBox::AddInputLine() {
    // A second call would otherwise replace the pointer and leave two input lines as children.
    if (m_pInputLine != nullptr) {
        return;
    }
    m_byInputLine = 1;
    m_nInputRow = 0;
    m_pInputLine = new SEditableText(-2, "", kInputLineMaxLength, 0, 0xffffffff, 0.0f, 0.0f, m_fWidth, 16.0f, 0, 0, 1,
                                     kTextAlignLeft);
    m_pInputLine->SetVisible(1);
    m_pInputLine->SetControlId(kListPartInputLine);
    m_pInputLine->SetEventListener(this);
    AddChild(m_pInputLine);
}

int32_t SListBox::AddItem(SListBoxItem* pRow) {
    if (pRow == nullptr) {
        return 1;
    }
    // A non-zero result means the join has dealt with the row, so it must not be stored as well.
    if (JoinChatLinkLines(this, pRow) != 0) {
        return 1;
    }
    // The input line takes one slot of the capacity: a list of 100 with an input line stores 99
    // rows before it starts dropping old ones.
    if (m_nItemCount < m_nCapacity - m_byInputLine) {
        m_apItems[m_nItemCount] = pRow;
        if (m_dwFadeTime != 0) {
            pRow->m_dwTimeStamp = GetUITickCount();
        }
        ++m_nItemCount;
        if (m_byScrollBarSide != kListNoScrollBar && m_pScrollBar != nullptr) {
            m_pScrollBar->SetMaximum(m_nItemCount);
            if (m_nItemCount >= m_nVisibleRows) {
                // Scrolls to the end. With 12 rows and 10 visible the top becomes 2, or 3 with an
                // input line, which leaves the last visible row free for typing.
                const int32_t nTop = m_byInputLine + m_nItemCount - m_nVisibleRows;
                SetTopIndex(nTop);
                m_pScrollBar->SetMaximum(m_nItemCount);
                m_pScrollBar->SetValue(nTop);
            }
        }
        return 1;
    }
    // A list that can hold no row at all keeps nothing.
    if (m_nItemCount <= 0) {
        delete pRow;
        return 1;
    }
    // The list is full: the oldest row is deleted and the others move down one slot, so the count
    // and the scroll bar's maximum stay as they are.
    delete m_apItems[0];
    for (int32_t i = 1; i < m_nItemCount; ++i) {
        m_apItems[i - 1] = m_apItems[i];
    }
    m_apItems[m_nItemCount - 1] = pRow;
    if (m_dwFadeTime != 0) {
        pRow->m_dwTimeStamp = GetUITickCount();
        pRow->m_aLineSprites[0].m_nVisible = 1;
    }
    return 1;
}

int32_t SListBox::RemoveItemAt(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= m_nItemCount) {
        return 0;
    }
    delete m_apItems[nIndex];
    for (int32_t i = nIndex + 1; i < m_nItemCount; ++i) {
        m_apItems[i - 1] = m_apItems[i];
    }
    --m_nItemCount;
    // After the shift the last row would be held by two slots. Clearing the vacated one avoids a
    // second delete: removing row 1 of 5 moves rows 2 to 4 into 1 to 3 and empties slot 4.
    m_apItems[m_nItemCount] = nullptr;
    if (m_byScrollBarSide != kListNoScrollBar && m_pScrollBar != nullptr) {
        m_pScrollBar->SetMaximum(m_nItemCount);
    }
    return 1;
}

int32_t SListBox::RemoveItem(SListBoxItem* pRow) {
    // Compares pointers only, so a row the list does not hold is never dereferenced and gives 0.
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        if (m_apItems[i] == pRow) {
            return RemoveItemAt(i);
        }
    }
    return 0;
}

void SListBox::ClearItems() {
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        delete m_apItems[i];
        m_apItems[i] = nullptr;
    }
    m_nItemCount = 0;
    if (m_byScrollBarSide != kListNoScrollBar && m_pScrollBar != nullptr) {
        m_pScrollBar->SetMaximum(0);
    }
}

SListBoxItem* SListBox::GetItem(int32_t nIndex) {
    return nIndex >= 0 && nIndex < m_nItemCount ? m_apItems[nIndex] : nullptr;
}

void SListBox::SetTopIndex(int32_t nIndex) {
    const int32_t nLast = m_nItemCount - m_nVisibleRows;
    // With 20 rows and 8 visible, 12 is kept while 13 or 50 both become 13. That extra step leaves
    // one blank row at the bottom, where the input line fits. With 5 rows the limit is negative
    // and the result is 0.
    m_nTopIndex = nIndex <= nLast ? nIndex : nLast + 1;
    if (m_nTopIndex < 0) {
        m_nTopIndex = 0;
    }
}

float SListBox::RowHeight() const {
    return m_fHeight / static_cast<float>(m_nVisibleRows);
}

void SListBox::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) {
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    // Can be zero or less when the top index is at or past the end, in which case no row is drawn.
    int32_t nShown = m_nItemCount - m_nTopIndex;
    if (nShown > m_nVisibleRows) {
        nShown = m_nVisibleRows;
    }
    for (int32_t i = 0; i < nShown; ++i) {
        SListBoxItem* pRow = m_apItems[m_nTopIndex + i];
        if (pRow == nullptr) {
            continue;
        }
        // Only bit 0 of m_bTakesMouse allows a highlight, so a list that takes no mouse input
        // still keeps its selected index but never shows it.
        const int32_t bHighlighted = m_nTopIndex + i == m_nSelectedIndex ? (m_bTakesMouse & 1) : 0;
        pRow->Render(pLists, fParentX + m_fX, fParentY + m_fY + static_cast<float>(i) * RowHeight(), nListIndex,
                     bHighlighted);
    }
    if (m_dwFadeTime != 0) {
        const uint32_t dwNow = GetUITickCount();
        // Checks every row, including those scrolled out of view. A row stamped at 10000 with a
        // fade time of 5000 is hidden from 15001 on; it stays in the list and still counts for
        // scrolling and selection.
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            if (m_apItems[i] != nullptr && m_apItems[i]->m_dwTimeStamp + m_dwFadeTime < dwNow) {
                m_apItems[i]->m_aLineSprites[0].m_nVisible = 0;
            }
        }
    }
    if (m_pInputLine != nullptr) {
        const int32_t nRow = m_nInputRow - m_nTopIndex;
        m_pInputLine->SetPosition(0.0f, static_cast<float>(nRow) * RowHeight());
        // The upper bound is inclusive because the input line sits just below the last row: with
        // rows 0 to 2 shown, it belongs in row 3.
        m_pInputLine->SetVisible(nRow >= 0 && nRow <= nShown ? 1 : 0);
    }
}

void SListBox::SelectAt(int32_t nY, int32_t bRightButton) {
    // With the list at 100, rows 20 high and a release at 130, the quotient 1.5 is cut to row 1;
    // with top index 4 that selects row 5.
    const int32_t nRow = static_cast<int32_t>((static_cast<float>(nY) - m_fY) / RowHeight());
    // A release below the last row leaves the old selection in place and reports nothing.
    if (m_nTopIndex + nRow >= m_nItemCount) {
        return;
    }
    m_nSelectedIndex = m_nTopIndex + nRow;
    if (m_pListener != nullptr) {
        // Stored before the event goes out, so the listener can read which button was used while
        // it handles the index.
        m_bRightButton = bRightButton;
        ReportEvent(m_nSelectedIndex);
    }
}

int SListBox::OnMouseEvent(uint32_t uMessage, uint32_t, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0 && m_pInputLine == nullptr) {
        return 0;
    }
    // Leaves out the band of the scroll bar, so using the bar does not select the row beside it.
    const float fWidth = m_byScrollBarSide != kListNoScrollBar ? m_fLayoutWidth - kListScrollBandWidth : m_fLayoutWidth;
    if (IsPointInRect(nX, nY, m_fX, m_fY, fWidth, m_fLayoutHeight) == 0) {
        return 0;
    }
    DebugPrintLayout(6);
    if (uMessage == kMouseLeftUp && m_pInputLine != nullptr && g_pCurrentScene != nullptr) {
        if (SControlContainer* pContainer = g_pCurrentScene->GetControlContainer()) {
            pContainer->SetFocus(m_pInputLine);
        }
    }
    // The press is claimed without any action, since selection waits for the release.
    if (uMessage == kMouseLeftDown || uMessage == kMouseRightDown) {
        return 1;
    }
    if (uMessage == kMouseLeftUp || uMessage == kMouseRightUp) {
        SelectAt(nY, uMessage == kMouseRightUp ? 1 : 0);
        // The release counts as handled only if m_bTakesMouse is exactly 1. A list that is here
        // just for its input line still selects, but lets the event go on.
        return m_bTakesMouse == 1 ? 1 : 0;
    }
    return 0;
}

int32_t SListBox::OnControlEvent(int32_t nControlId, int32_t nValue) {
    if (nControlId == kListPartScrollBar) {
        SetTopIndex(nValue);
        return 1;
    }
    if (nControlId != kListPartInputLine) {
        return 0;
    }
    if (m_pInputLine == nullptr) {
        return 1;
    }
    if (nValue == kEditEventEnter || nValue == kInputEventEnterWithChar) {
        // Once the input row reaches the last slot, Enter does nothing and the typed text stays in
        // the line.
        if (m_nInputRow < m_nCapacity - 1) {
            AddItem(new SListBoxItem(m_pInputLine->GetText(), 0xffffffff, 0.0f, 0.0f, 300.0f, 16.0f, 0, 0x77777777, 1,
                                     kTextAlignLeft));
            m_pInputLine->SetInputText("");
            ++m_nInputRow;
            if (nValue == kInputEventEnterWithChar) {
                // The character the line had refused is sent again once the line is empty, so it
                // becomes the first one of the new line.
                m_pInputLine->OnCharEvent(m_pInputLine->m_byRefusedChar, 0);
            }
        }
    } else if (nValue == kEditEventPageUp) {
        if (m_pScrollBar != nullptr) {
            m_pScrollBar->ScrollUp();
        }
    } else if (nValue == kEditEventPageDown) {
        if (m_pScrollBar != nullptr) {
            m_pScrollBar->ScrollDown();
        }
    } else if (nValue == kEditEventBackspaceOnEmpty) {
        // Steps back to the previous row for editing: from input row 3, the text of row 2 returns
        // to the line and that row is removed. The text has to be taken before RemoveItem deletes
        // its owner.
        if (m_nInputRow >= 1) {
            --m_nInputRow;
            if (SListBoxItem* pRow = GetItem(m_nInputRow)) {
                m_pInputLine->SetInputText(pRow->GetText());
                RemoveItem(pRow);
            }
        }
    }
    return 1;
}

void SListBox::SetSize(float fWidth, float fHeight) {
    SControl::SetSize(fWidth, fHeight);
    // OnMouseEvent tests against these two fields, so they must follow each resize or clicks would
    // use the old rectangle.
    m_fLayoutWidth = fWidth;
    m_fLayoutHeight = fHeight;
    if (m_pScrollBar != nullptr) {
        m_pScrollBar->SetSize(m_fWidth, fHeight - 1.0f);
    }
}
