// SEditableText: construction, the input and display texts, typed characters with double-byte pairing,
// the editing keys and the mouse press that takes the focus.
#include "ui/s_editable_text.h"

#include <algorithm>
#include <cstring>

#include "packs/language.h"
#include "platform/base/clock.h"
#include "platform/win/keyboard.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"

namespace {

// Keeps a one-line CP936 input as bytes in m_szInput and mirrors it, masked for passwords, into
// the first line's display text. Characters and editing keys work only while the box is enabled
// and focused; they change the input and the caret, and Refresh then rebuilds the display. Enter,
// Tab, the vertical keys and a Backspace on empty input go to the listener instead. The caret is a
// byte offset that has to stay on a character boundary, so steps and cuts go through NextChar and
// PrevChar.
constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharTab = 9;
constexpr uint8_t kCharEnter = 13;
constexpr uint8_t kCharEscape = 27;
constexpr uint8_t kCharPercent = '%';

UITickSource g_pfnUITickSource = nullptr;

// The byte count of the longest prefix of at most nLimit bytes that ends on a character boundary.
int32_t WholeCharPrefix(const char* szText, int32_t nLimit) {
    int32_t n = 0;
    while (szText[n] != '\0') {
        const int32_t nNext = int32_t(NextChar(szText + n) - szText);
        if (nNext > nLimit) {
            break;
        }
        n = nNext;
    }
    return n;
}

// True when the text's last byte starts a double-byte character whose second byte is missing.
bool EndsWithLoneLeadByte(const char* szText, int32_t nLength) {
    if (nLength <= 0) {
        return false;
    }
    const char* p = szText;
    while (p < szText + nLength - 1) {
        p = NextChar(p);
    }
    return p == szText + nLength - 1 && IsLeadByte(uint8_t(*p));
}

} // namespace

// Returns the previous source, so a caller can put it back afterwards.
UITickSource SetUITickSource(UITickSource pfnSource) {
    UITickSource pfnOld = g_pfnUITickSource;
    g_pfnUITickSource = pfnSource;
    return pfnOld;
}

uint32_t GetUITickCount() {
    return g_pfnUITickSource != nullptr ? g_pfnUITickSource() : plat::timeGetTime();
}

SEditableText::SEditableText(int32_t nPicture, const char* szText, int32_t nMaxLength, int32_t bPassword,
                             uint32_t dwTextColor, float fX, float fY, float fWidth, float fHeight,
                             uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle, int32_t nAlignment)
    : SText(nPicture, nullptr, dwTextColor, fX, fY, fWidth, fHeight, byBackground, dwBackgroundColor, nStyle,
            nAlignment) {
    // The input buffer holds 255 bytes: a larger maximum would let typing and pasting run past it.
    m_nMaxLength = std::clamp(nMaxLength, 0, kEditMaxLength);
    m_bPassword = bPassword;
    m_nKind = kControlKindEditableText;
    if (szText == nullptr) {
        return;
    }
    std::string strText(szText);
    UnderscoresToSpaces(strText.data());
    // A text of one space or one underscore stands for an empty input, which the zeroed buffer
    // already holds.
    if (strText == " ") {
        return;
    }
    const int32_t nCount = WholeCharPrefix(strText.c_str(), m_nMaxLength);
    std::memcpy(m_szInput, strText.c_str(), size_t(nCount));
    m_szInput[nCount] = '\0';
    m_nCaret = nCount;
}

SEditableText::~SEditableText() {
    // The settle state is shared by the whole program and does not own its box, so it must not
    // keep a pointer to a deleted one.
    if (g_TextSettle.m_pBox == this) {
        g_TextSettle.m_pBox = nullptr;
    }
}

int32_t SEditableText::GetInputLength() const {
    return int32_t(strnlen(m_szInput, sizeof(m_szInput)));
}

const char* SEditableText::GetText() {
    return m_szInput;
}

void SEditableText::Refresh() {
    SpriteDesc& rLine = m_aLineSprites[0];
    const int32_t nLength = GetInputLength();
    std::memset(rLine.m_szText, 0, sizeof(rLine.m_szText));
    if (m_bPassword != 0) {
        // One star per byte, so a double-byte character shows two and byte offsets agree between
        // the input and the display.
        std::memset(rLine.m_szText, '*', size_t(nLength));
    } else {
        std::memcpy(rLine.m_szText, m_szInput, size_t(nLength));
    }
    m_aLabels[0].SetText(rLine.m_szText, 0xFFFFFFFF, 0);
    // No caret offset is -1, so the value matches no real position.
    m_nDrawnCaret = -1;
}

// Replaces the whole input and puts the caret at its end; null and empty text both clear it. The
// buffer is zeroed before the copy, so szText must not point into this box's own input, such as
// the result of GetText.
void SEditableText::SetInputText(const char* szText) {
    m_byPendingLead = 0;
    if (szText != nullptr && szText[0] != '\0') {
        const int32_t nCount = WholeCharPrefix(szText, m_nMaxLength);
        std::memset(m_szInput, 0, sizeof(m_szInput));
        std::memcpy(m_szInput, szText, size_t(nCount));
        m_nCaret = nCount;
    } else {
        std::memset(m_szInput, 0, sizeof(m_szInput));
        m_nCaret = 0;
    }
    Refresh();
}

void SEditableText::ClampCaret() {
    m_nCaret = std::clamp(m_nCaret, 0, GetInputLength());
}

void SEditableText::InsertAtCaret(const char* pBytes, int32_t nCount) {
    const int32_t nLength = GetInputLength();
    // The count includes the terminator, and the ranges can overlap, hence memmove. For "abcd"
    // with the caret at 1 and two new bytes, four bytes move from offset 1 to 3 and the caret ends
    // at 3. A caret beyond the length would make the count wrong.
    std::memmove(m_szInput + m_nCaret + nCount, m_szInput + m_nCaret, size_t(nLength - m_nCaret + 1));
    std::memcpy(m_szInput + m_nCaret, pBytes, size_t(nCount));
    m_nCaret += nCount;
}

void SEditableText::RemoveBytes(int32_t nAt, int32_t nCount) {
    const int32_t nLength = GetInputLength();
    // Removing two bytes at 1 from "abcd" moves "d" and the terminator, leaving "ad". The range
    // must lie inside the input, and the caret is left to the caller.
    std::memmove(m_szInput + nAt, m_szInput + nAt + nCount, size_t(nLength - nAt - nCount + 1));
}

int SEditableText::OnCharEvent(int32_t nChar, uint32_t) {
    if (!IsEditable()) {
        return 0;
    }
    const uint8_t byChar = uint8_t(nChar);
    if (byChar == kCharPercent) {
        return 0;
    }
    if (byChar == kCharEscape) {
        // While the chat line is locked, Escape is consumed but neither text nor focus changes.
        if (g_nChatLineLock == 0) {
            SetInputText("");
            m_bFocused = 0;
            // The box's own flag and the container's focus pointer are separate and both have to
            // be cleared.
            if (SControlContainer* pContainer = GetCurrentContainer()) {
                pContainer->SetFocus(nullptr);
            }
        }
        return 1;
    }
    if (byChar == kCharEnter) {
        return ReportEvent(kEditEventEnter);
    }
    if (byChar == kCharTab) {
        return ReportEvent(kEditEventTab);
    }
    const bool bField = IsFieldSceneCurrent();
    if (bField && byChar != kCharBackspace) {
        ApplyChatModeForChar(byChar);
    }
    int32_t nLength = GetInputLength();
    if (byChar == kCharBackspace) {
        if (bField) {
            RunBackspaceHooks();
        }
        if (nLength == 0) {
            if (bField) {
                ApplyChatModeAfterBackspace(true);
            }
            return ReportEvent(kEditEventBackspaceOnEmpty);
        }
        ClampCaret();
        if (m_nCaret == 0) {
            return 1;
        }
        // A double-byte character goes as a whole: with the caret at 3 after one ASCII and one
        // double-byte character, the start is 1 and two bytes are removed.
        const int32_t nStart = int32_t(PrevChar(m_szInput, m_szInput + m_nCaret) - m_szInput);
        RemoveBytes(nStart, m_nCaret - nStart);
        m_nCaret = nStart;
        m_byPendingLead = 0;
        Refresh();
        if (bField) {
            ApplyChatModeAfterBackspace(false);
        }
        return 1;
    }
    // Inside the text a lead byte waits in m_byPendingLead until its second byte arrives; inserted
    // alone it would pair up with the byte after the caret. At the end of the text nothing
    // follows, so the branch below appends each byte at once.
    if (m_nCaret < nLength) {
        char aChar[2] = {char(byChar), 0};
        int32_t nSize = 1;
        if (m_byPendingLead != 0) {
            aChar[0] = char(m_byPendingLead);
            aChar[1] = char(byChar);
            nSize = 2;
            m_byPendingLead = 0;
        } else if (IsLeadByte(byChar)) {
            m_byPendingLead = byChar;
            return 1;
        }
        // A character without room is dropped whole but still consumed: at length 9 of 10, two
        // bytes would make 11.
        if (nLength + nSize > m_nMaxLength || nLength + nSize >= kEditTextCapacity) {
            return 1;
        }
        InsertAtCaret(aChar, nSize);
        Refresh();
        return 1;
    }
    if (nLength < m_nMaxLength && nLength < kEditMaxLength) {
        m_byRefusedChar = 0;
        m_szInput[nLength] = char(byChar);
        m_szInput[nLength + 1] = '\0';
        m_nCaret = nLength + 1;
        Refresh();
        return 1;
    }
    if (nLength == 0) {
        return 1;
    }
    // The lead byte may have taken the last place, leaving no room for its partner. With a maximum
    // of 5 and four ASCII characters, the lead makes 5 and the second byte is refused, so the
    // length returns to 4.
    if (EndsWithLoneLeadByte(m_szInput, nLength)) {
        m_szInput[--nLength] = '\0';
    }
    m_nCaret = nLength;
    Refresh();
    m_byRefusedChar = byChar;
    return 1;
}

int SEditableText::OnKeyDownEvent(int32_t nKey) {
    if (!IsEditable()) {
        return 0;
    }
    switch (nKey) {
    case plat::VK_PRIOR:
        return ReportEvent(kEditEventPageUp);
    case plat::VK_UP:
        return ReportEvent(kEditEventUp);
    case plat::VK_NEXT:
        return ReportEvent(kEditEventPageDown);
    case plat::VK_DOWN:
        return ReportEvent(kEditEventDown);
    default:
        break;
    }
    // The caret is a public field and the input may have become shorter, so it is brought into
    // range before any offset is taken from it.
    ClampCaret();
    const int32_t nLength = GetInputLength();
    switch (nKey) {
    case plat::VK_END:
        m_nCaret = nLength;
        break;
    case plat::VK_HOME:
        m_nCaret = 0;
        break;
    case plat::VK_LEFT:
        m_nCaret = int32_t(PrevChar(m_szInput, m_szInput + m_nCaret) - m_szInput);
        break;
    case plat::VK_RIGHT:
        m_nCaret = std::min(int32_t(NextChar(m_szInput + m_nCaret) - m_szInput), nLength);
        break;
    case plat::VK_DELETE:
        if (m_nCaret < nLength) {
            const int32_t nNext = int32_t(NextChar(m_szInput + m_nCaret) - m_szInput);
            RemoveBytes(m_nCaret, nNext - m_nCaret);
            Refresh();
        }
        break;
    default:
        return 0;
    }
    // The caret may have moved, so a waiting lead byte no longer belongs here. Keys not handled
    // above return earlier and keep it, so a key press between two bytes does not split a pair.
    m_byPendingLead = 0;
    // The caret shows at the next frame.
    m_nBlink = 9;
    return 1;
}

int SEditableText::OnKeyUpEvent(int32_t) {
    return m_bFocused != 0 ? 1 : 0;
}

int SEditableText::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0) {
        return 0;
    }
    if (uMessage != kMouseLeftDown) {
        return SText::OnMouseEvent(uMessage, uButtons, nX, nY);
    }
    // A press outside returns 0 and leaves the focus flag as it was.
    if (IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight) == 0) {
        return 0;
    }
    if (m_bHovered != 0) {
        DebugPrintLayout(3);
    }
    m_bFocused = 1;
    return 1;
}
