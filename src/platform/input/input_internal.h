// Shared inside the input stand-ins: the context record, the locked access the text feed uses, the
// resets of each part and the UTF-8 decoding of fed text.
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/utf16.h"
#include "platform/input/ime_context.h"

namespace plat {

struct InputContextTag {
    ImeContextState state;
    // Finished compositions not yet read past; the front one is what GCS_RESULTSTR reads.
    std::deque<std::u16string> dqResults;
    bool bFrontFetched = false;
};

// Held while the feed changes a context.
std::recursive_mutex& ImeMutex();
// The window's context for the feed (null when input methods are off); call with ImeMutex held.
InputContextTag* FeedContextOf(HWND hWnd);
// Appends a finished composition; the oldest unread ones go when too many wait.
void QueueImeResult(InputContextTag* pContext, std::u16string strResult);

void ResetMouseFeed();
void ResetImeContexts();
// The UTF-16 units taken by the first nChars characters of the text (all of it when it has fewer).
size_t Utf16UnitsOfChars(std::u16string_view str, size_t nChars);

} // namespace plat
