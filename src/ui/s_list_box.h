// SListBox: a scrolling window onto up to 1000 text rows (SListBoxItem and its row kinds) with an optional
// scroll bar, an optional input line, row selection by a left or right release and fading of old rows.
#pragma once
#include <cstdint>

#include "ui/s_panel.h"
#include "ui/s_text.h"

class SEditableText;
class SScrollBar;

constexpr int32_t kListBoxMaxItems = 1000;
// Scroll-bar sides.
constexpr uint8_t kListNoScrollBar = 0;
constexpr uint8_t kListScrollBarLeft = 1;
constexpr uint8_t kListScrollBarRight = 2;
// Ids of the list's own parts (their events come back to the list).
constexpr int32_t kListPartScrollBar = 1;
constexpr int32_t kListPartInputLine = 2;
// The rightmost band of a list with a scroll bar that takes no selection.
constexpr float kListScrollBandWidth = 14.0f;

// A plain text row; base of every row kind.
class SListBoxItem : public SText {
public:
    // x, y, width, height in design units (picture -1 for the text).
    SListBoxItem(const char* szText, uint32_t dwTextColor, float fX, float fY, float fWidth, float fHeight,
                 uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle, int32_t nAlignment);
    ~SListBoxItem() override;

    // Unless the row keeps its own style, a highlighted row (nExtra 1) shows its background in style 2 and
    // any other row hides it in style 1.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    int32_t m_bOwnStyle = 0;
    // System milliseconds (GetUITickCount) when the list took the row (0 until stamped).
    uint32_t m_dwTimeStamp = 0;
};

class SListBox : public SPanel, public IEventListener {
public:
    // x, y, width, height in design units.
    SListBox(int32_t nPicture, int32_t nCapacity, int32_t nVisibleRows, float fX, float fY, float fWidth, float fHeight,
             uint32_t dwColor, int32_t nSpriteKind, int32_t bTakesMouse, uint8_t byScrollBarSide, uint8_t byInputLine);
    // Deletes every row.
    ~SListBox() override;

    // Takes ownership of the row; always 1. A full list drops its oldest row.
    int32_t AddItem(SListBoxItem* pRow);
    // 1 when the row was held and is deleted.
    int32_t RemoveItem(SListBoxItem* pRow);
    int32_t RemoveItemAt(int32_t nIndex);
    void ClearItems();
    // Null outside 0..item count - 1.
    SListBoxItem* GetItem(int32_t nIndex);
    int32_t GetSelectedIndex() const { return m_nSelectedIndex; }
    int32_t GetItemCount() const { return m_nItemCount; }
    // The index when it is at most item count - visible rows, else that difference + 1; never below 0.
    void SetTopIndex(int32_t nIndex);
    // Creates the input line once.
    void AddInputLine();

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    void SetSize(float fWidth, float fHeight) override;
    // Events of the scroll bar (id 1) and the input line (id 2).
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    uint8_t m_byScrollBarSide = kListNoScrollBar;
    uint8_t m_byInputLine = 0;
    int16_t m_nInputRow = 0;
    int32_t m_bRightButton = 0;
    int32_t m_nCapacity = 0;
    int32_t m_nVisibleRows = 1;
    int32_t m_nTopIndex = 0;
    int32_t m_nSelectedIndex = -1;
    float m_fLayoutWidth = 0.0f;
    float m_fLayoutHeight = 0.0f;
    SEditableText* m_pInputLine = nullptr; // child
    SScrollBar* m_pScrollBar = nullptr;    // child
    int32_t m_nItemCount = 0;
    SListBoxItem* m_apItems[kListBoxMaxItems] = {}; // owned
    // 0 off; otherwise a row older than this (ms) stops drawing its text.
    uint32_t m_dwFadeTime = 0;

private:
    // The height of one visible row in render pixels.
    float RowHeight() const;
    void SelectAt(int32_t nY, int32_t bRightButton);
};
