// SEditableText and the clipboard: copy and cut of the input, and paste of filtered clipboard text at the
// caret within the room the box has.
#include <algorithm>
#include <cstring>

#include "core/new_app.h"
#include "packs/language.h"
#include "platform/win/clipboard.h"
#include "ui/s_editable_text.h"

namespace {

// The clipboard text is taken up to this many characters, and up to this many bytes once converted.
constexpr size_t kPasteMaxCharacters = 511;
constexpr size_t kPasteMaxBytes = 1023;

} // namespace

// Walks by character, so double-byte text is never split. "a", CR, LF, "b%c" and two spaces become
// "a bc": CR gives a space, LF adds none, '%' is dropped as it is in typing, and the end is
// trimmed. Ordinary repeated spaces inside the text stay.
std::string FilterPastedText(const std::string& strCp936) {
    std::string strOut;
    size_t uTaken = 0;
    bool bLastWasSpace = false;
    for (const char* p = strCp936.c_str(); *p != '\0' && uTaken < kPasteMaxCharacters;) {
        const char* pNext = NextChar(p);
        const size_t uSize = size_t(pNext - p);
        const uint8_t by = uint8_t(*p);
        if (uSize == 1 && (by == '\r' || by == '\n' || by == '\t')) {
            // Line breaks before the first taken character leave nothing, so pasted text does not
            // gain a leading space from them.
            if (uTaken > 0 && !bLastWasSpace) {
                strOut += ' ';
                ++uTaken;
                bLastWasSpace = true;
            }
        } else if (uSize == 1 && (by < 32 || by == 127 || by == '%')) {
            // dropped
        } else {
            if (strOut.size() + uSize > kPasteMaxBytes) {
                break;
            }
            strOut.append(p, uSize);
            ++uTaken;
            bLastWasSpace = uSize == 1 && by == ' ';
        }
        p = pNext;
    }
    while (!strOut.empty() && strOut.back() == ' ') {
        strOut.pop_back();
    }
    return strOut;
}

int32_t SEditableText::CopyToClipboard(int32_t bCut) {
    if (!IsEditable() || g_pApp == nullptr) {
        return 0;
    }
    // A password is not copied or cut, yet the key counts as handled.
    if (m_bPassword != 0 || m_szInput[0] == '\0') {
        return 1;
    }
    // The input is cleared only after the clipboard took the text, so a failed cut loses nothing.
    if (!plat::SetClipboardTextCp936(std::string(m_szInput))) {
        return 1;
    }
    if (bCut != 0) {
        SetInputText("");
    }
    return 1;
}

int32_t SEditableText::PasteFromClipboard() {
    if (!IsEditable() || g_pApp == nullptr) {
        return 0;
    }
    std::string strClipboard;
    if (!plat::GetClipboardTextCp936(&strClipboard)) {
        return 1;
    }
    const std::string strText = FilterPastedText(strClipboard);
    if (strText.empty()) {
        return 1;
    }
    // InsertAtCaret computes its move size from the caret, which must not lie beyond the input's
    // length.
    ClampCaret();
    const int32_t nLength = GetInputLength();
    // The second term leaves the buffer's last byte for the terminator, whatever the maximum says.
    const int32_t nRoom = std::min(m_nMaxLength - nLength, kEditMaxLength - nLength);
    if (nRoom <= 0) {
        return 1;
    }
    int32_t nCount = 0;
    while (nCount < int32_t(strText.size())) {
        const int32_t nSize = int32_t(NextChar(strText.c_str() + nCount) - strText.c_str()) - nCount;
        // Takes the whole characters that fit: with room for 5 bytes, two ASCII and two
        // double-byte characters end at 2, 4 and 6, so 4 bytes go in.
        if (nCount + nSize > nRoom) {
            break;
        }
        nCount += nSize;
    }
    if (nCount > 0) {
        InsertAtCaret(strText.c_str(), nCount);
    }
    // A lead byte typed before the paste must not pair with a byte typed after it.
    m_byPendingLead = 0;
    m_nBlink = 9;
    Refresh();
    return 1;
}
