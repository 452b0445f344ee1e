// SEditableText: the one-line CP936 text input (caret, password mask, clipboard), its reports to the
// listener, and in the field scene the chat-mode rules and the text-settled notices of search boxes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/s_text.h"

constexpr int kEditTextCapacity = 256;
// The longest input, in bytes.
constexpr int32_t kEditMaxLength = 255;
// A text is reported once it stayed unchanged this long (tick-count ms).
constexpr uint32_t kTextSettleMs = 500;

class SEditableText : public SText {
public:
    // The maximum length is kept within 0..255; the text is copied, never written.
    SEditableText(int32_t nPicture, const char* szText, int32_t nMaxLength, int32_t bPassword, uint32_t dwTextColor,
                  float fX, float fY, float fWidth, float fHeight, uint8_t byBackground, uint32_t dwBackgroundColor,
                  int32_t nStyle, int32_t nAlignment);
    ~SEditableText() override;

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    int OnKeyDownEvent(int32_t nKey) override;
    int OnKeyUpEvent(int32_t nKey) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    void Refresh() override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // The input, not the display text.
    const char* GetText() override;

    virtual void SetInputText(const char* szText);

    // Ctrl+C / Ctrl+X and Ctrl+V / Shift+Insert of the window procedure: 0 when the box is not enabled and
    // focused, else 1 (also when nothing was copied or pasted).
    int32_t CopyToClipboard(int32_t bCut);
    int32_t PasteFromClipboard();

    // The input length in bytes.
    int32_t GetInputLength() const;

    char m_szInput[kEditTextCapacity] = {};
    uint8_t m_byRefusedChar = 0;
    int32_t m_nMaxLength = 0;
    int32_t m_nBlink = 0;
    int32_t m_bPassword = 0;
    char m_szSettled[kEditTextCapacity] = {};
    int32_t m_nCaret = 0;
    int32_t m_nDrawnCaret = -1;
    uint8_t m_byPendingLead = 0;

protected:
    bool IsEditable() const { return m_bEnabled != 0 && m_bFocused != 0; }
    // Inserts bytes at the caret (the caller checked the room) and moves the caret past them.
    void InsertAtCaret(const char* pBytes, int32_t nCount);
    // Removes nCount bytes from nAt on.
    void RemoveBytes(int32_t nAt, int32_t nCount);
    void ClampCaret();
    // The chat-mode rules for a typed character and after a Backspace (field scene only).
    void ApplyChatModeForChar(uint8_t byChar);
    // bOnEmpty: the Backspace met an empty input; else it left the input as it is now.
    void ApplyChatModeAfterBackspace(bool bOnEmpty);
    // The field scene's Backspace hooks of the shop box and the party-list search box.
    void RunBackspaceHooks();
    // The text-settled notices of the field scene's search boxes.
    void RunSettleNotices();
    // Once the display text stayed the same for kTextSettleMs, true once; false until it changes again.
    bool IsTextSettled();
    void UpdateCaretDrawing();
};

// Which box awaits its text-settled notice: one box in the whole program.
struct TextSettleState {
    SEditableText* m_pBox = nullptr; // not owned
    char m_szText[kEditTextCapacity] = {};
    uint32_t m_dwTime = 0;
};
extern TextSettleState g_TextSettle;

// The tick count of the text-settled notice (GetTickCount); tests replace it. Null restores timeGetTime.
using UITickSource = uint32_t (*)();
// test seam: tests put their own in place
UITickSource SetUITickSource(UITickSource pfnSource);
uint32_t GetUITickCount();

// Clipboard text as the paste keeps it: CR, LF and Tab become one space after a taken character (not after
// another space), other control characters, DEL and '%' are dropped, trailing spaces removed.
std::string FilterPastedText(const std::string& strCp936);
