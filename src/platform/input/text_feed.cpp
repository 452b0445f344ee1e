// The text part of the feed: compositions, committed text routed as a composition result or as WM_CHAR
// bytes (input_feed.h), control keys and candidate lists.
#include <string>

#include "platform/base/cp936.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_internal.h"

namespace plat {

// Turns a count of characters into a count of UTF-16 units. A high surrogate with a unit after it
// counts as two, anything else as one, and the walk stops at the end of the string, so the result
// never exceeds str.size(). For "a" followed by one surrogate pair, nChars 2 gives 1 + 2 = 3.
size_t Utf16UnitsOfChars(std::u16string_view str, size_t nChars) {
    size_t uUnits = 0;
    for (size_t n = 0; n < nChars && uUnits < str.size(); ++n) {
        const bool bPair = str[uUnits] >= 0xD800 && str[uUnits] <= 0xDBFF && uUnits + 1 < str.size();
        uUnits += bPair ? 2 : 1;
    }
    return uUnits;
}

// Only backspace, tab, enter and escape are posted; for other characters it returns false and
// posts nothing.
bool FeedControlKey(HWND hWnd, char cControl) {
    if (cControl != 8 && cControl != 9 && cControl != 13 && cControl != 27) {
        return false;
    }
    PostMessage(hWnd, WM_CHAR, static_cast<WPARAM>(cControl), 1);
    return true;
}

void FeedTextEditing(HWND hWnd, const char* szUtf8, int32_t nCursorChars) {
    std::lock_guard<std::recursive_mutex> lock(ImeMutex());
    InputContextTag* pContext = FeedContextOf(hWnd);
    if (pContext == nullptr) {
        return;
    }
    ImeContextState& rState = pContext->state;
    const std::u16string strComposition = Utf8ToUtf16Lenient(szUtf8 != nullptr ? szUtf8 : "");
    // A negative cursor means the end of the text: size() in units is at least the number of
    // characters, so the count runs to the end.
    const uint32_t uCursor = static_cast<uint32_t>(
        Utf16UnitsOfChars(strComposition, nCursorChars < 0 ? strComposition.size() : size_t(nCursorChars)));
    const bool bWasShowing = !rState.strComposition.empty();
    // Empty text closes the composition; the end message goes out only if one was open.
    if (strComposition.empty()) {
        if (bWasShowing) {
            rState.strComposition.clear();
            rState.uCursor = 0;
            PostMessage(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
        }
        return;
    }
    if (bWasShowing && strComposition == rState.strComposition && uCursor == rState.uCursor) {
        return;
    }
    if (!bWasShowing) {
        PostMessage(hWnd, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    // The message carries only flags, so the text and cursor are stored in the context before it
    // is posted.
    rState.strComposition = strComposition;
    rState.uCursor = uCursor;
    PostMessage(hWnd, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(GCS_COMPSTR | GCS_CURSORPOS));
}

void FeedTextInput(HWND hWnd, const char* szUtf8) {
    if (szUtf8 == nullptr || *szUtf8 == 0) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(ImeMutex());
    InputContextTag* pContext = FeedContextOf(hWnd);
    if (pContext != nullptr && !pContext->state.strComposition.empty()) {
        // With a composition open, the text becomes its result, queued before the message that
        // announces it.
        QueueImeResult(pContext, Utf8ToUtf16Lenient(szUtf8));
        pContext->state.strComposition.clear();
        pContext->state.uCursor = 0;
        PostMessage(hWnd, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(GCS_RESULTSTR));
        PostMessage(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
        return;
    }
    // A double-byte character goes out as two messages, lead byte first. The cast through unsigned
    // char keeps a byte such as 0xD6 from being sign-extended in WPARAM.
    for (char c : Utf8ToCp936(szUtf8)) {
        PostMessage(hWnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }
}

void FeedImeCandidates(HWND hWnd, const std::vector<std::string>& vUtf8, uint32_t uSelection) {
    std::lock_guard<std::recursive_mutex> lock(ImeMutex());
    InputContextTag* pContext = FeedContextOf(hWnd);
    if (pContext == nullptr) {
        return;
    }
    ImeContextState& rState = pContext->state;
    // Taken before the list is cleared, since it decides between open, change and close below.
    const bool bWasShowing = !rState.vCandidates.empty();
    rState.vCandidates.clear();
    for (const std::string& str : vUtf8) {
        rState.vCandidates.push_back(Utf8ToUtf16Lenient(str));
    }
    rState.uSelection = uSelection;
    if (rState.vCandidates.empty()) {
        if (bWasShowing) {
            PostMessage(hWnd, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
        }
        return;
    }
    PostMessage(hWnd, WM_IME_NOTIFY, bWasShowing ? IMN_CHANGECANDIDATE : IMN_OPENCANDIDATE, 1);
}

void ResetInputFeed() {
    ResetMouseFeed();
    ResetImeContexts();
}

} // namespace plat
