// Input method contexts: creation, association with windows, open status and conversion mode, the
// composition, the queue of finished results and the candidate list.
#include "platform/input/ime_context.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/input/input_internal.h"

namespace plat {

namespace {

// Results the window procedure never read are dropped beyond this many (oldest first).
constexpr size_t kMaxQueuedResults = 256;

// Handles are the addresses of these contexts. The created ones sit behind unique_ptr so that
// growth of vCreated does not move them. In mapAssociations a missing window means the default
// context, while an entry holding null means the window has none.
struct ImeGlobals {
    std::recursive_mutex mutex;
    InputContextTag defaultContext;
    std::vector<std::unique_ptr<InputContextTag>> vCreated;
    std::map<HWND, HIMC> mapAssociations;
    bool bEnabled = true;
};

ImeGlobals& Globals() {
    static ImeGlobals s_globals;
    return s_globals;
}

// Compares addresses only and never looks inside hContext, so callers can test a handle before
// they dereference it.
bool IsKnown(ImeGlobals& rGlobals, HIMC hContext) {
    if (hContext == nullptr) {
        return false;
    }
    if (hContext == &rGlobals.defaultContext) {
        return true;
    }
    return std::any_of(rGlobals.vCreated.begin(), rGlobals.vCreated.end(),
                       [hContext](const std::unique_ptr<InputContextTag>& p) { return p.get() == hContext; });
}

HIMC AssociatedContext(ImeGlobals& rGlobals, HWND hWnd) {
    auto it = rGlobals.mapAssociations.find(hWnd);
    return it != rGlobals.mapAssociations.end() ? it->second : &rGlobals.defaultContext;
}

// Returns a byte count in both modes and writes no terminator. An odd buffer size is rounded down
// to whole units: a three-unit string is 6 bytes, and a buffer of 5 receives 4 of them.
int32_t CopyUnits(const std::u16string& str, void* pBuffer, uint32_t dwBufferBytes) {
    const uint32_t dwBytes = static_cast<uint32_t>(str.size() * sizeof(char16_t));
    if (dwBufferBytes == 0 || pBuffer == nullptr) {
        return static_cast<int32_t>(dwBytes);
    }
    const uint32_t dwCopy = std::min(dwBytes, dwBufferBytes & ~1u);
    std::memcpy(pBuffer, str.data(), dwCopy);
    return static_cast<int32_t>(dwCopy);
}

} // namespace

// Gives code outside this file the lock that guards the contexts. It is recursive, so a holder can
// still call the Imm functions.
std::recursive_mutex& ImeMutex() {
    return Globals().mutex;
}

// Takes no lock, so the caller must hold ImeMutex while calling and while using the pointer. Null
// means either that input methods are off or that the window was associated with no context.
InputContextTag* FeedContextOf(HWND hWnd) {
    ImeGlobals& rGlobals = Globals();
    return rGlobals.bEnabled ? AssociatedContext(rGlobals, hWnd) : nullptr;
}

void QueueImeResult(InputContextTag* pContext, std::u16string strResult) {
    // With 256 results waiting, the oldest goes and the new one joins at the back, so the size
    // stays at 256.
    if (pContext->dqResults.size() >= kMaxQueuedResults) {
        pContext->dqResults.pop_front();
        // The flag describes the front entry, so it must be cleared whenever the front changes;
        // otherwise the next length query would skip a result nobody has read.
        pContext->bFrontFetched = false;
    }
    pContext->dqResults.push_back(std::move(strResult));
}

HIMC ImmGetContext(HWND hWnd) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    return FeedContextOf(hWnd);
}

// ImmGetContext counts no references, so there is nothing to give back; the answer only tells
// whether the handle was non-null.
bool ImmReleaseContext(HWND hWnd, HIMC hContext) {
    return hContext != nullptr;
}

// The list keeps ownership; the handle is good until ImmDestroyContext or ResetImeContexts.
HIMC ImmCreateContext() {
    ImeGlobals& rGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lock(rGlobals.mutex);
    rGlobals.vCreated.push_back(std::make_unique<InputContextTag>());
    return rGlobals.vCreated.back().get();
}

bool ImmDestroyContext(HIMC hContext) {
    ImeGlobals& rGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lock(rGlobals.mutex);
    if (hContext == &rGlobals.defaultContext || !IsKnown(rGlobals, hContext)) {
        return false;
    }
    // Associations go first so that no window keeps a pointer to the freed context. Those windows
    // fall back to the default context, not to none.
    for (auto it = rGlobals.mapAssociations.begin(); it != rGlobals.mapAssociations.end();) {
        it = it->second == hContext ? rGlobals.mapAssociations.erase(it) : std::next(it);
    }
    std::erase_if(rGlobals.vCreated,
                  [hContext](const std::unique_ptr<InputContextTag>& p) { return p.get() == hContext; });
    return true;
}

HIMC ImmAssociateContext(HWND hWnd, HIMC hContext) {
    ImeGlobals& rGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lock(rGlobals.mutex);
    // Null passes because it means "no context". A null return is therefore ambiguous: the handle
    // was unknown, or the window had no context before.
    if (hContext != nullptr && !IsKnown(rGlobals, hContext)) {
        return nullptr;
    }
    const HIMC hPrevious = AssociatedContext(rGlobals, hWnd);
    // The default is stored as a missing entry, which keeps the map to windows that differ from
    // it.
    if (hContext == &rGlobals.defaultContext) {
        rGlobals.mapAssociations.erase(hWnd);
    } else {
        rGlobals.mapAssociations[hWnd] = hContext;
    }
    return hPrevious;
}

bool ImmGetOpenStatus(HIMC hContext) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    // IsKnown must stay on the left, since it keeps an unknown handle from being dereferenced.
    return IsKnown(Globals(), hContext) && hContext->state.bOpen;
}

bool ImmSetOpenStatus(HIMC hContext, bool bOpen) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (!IsKnown(Globals(), hContext)) {
        return false;
    }
    hContext->state.bOpen = bOpen;
    return true;
}

bool ImmGetConversionStatus(HIMC hContext, uint32_t* pdwConversion, uint32_t* pdwSentence) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (!IsKnown(Globals(), hContext)) {
        return false;
    }
    // Either output may be null when the caller wants only the other value.
    if (pdwConversion != nullptr) {
        *pdwConversion = hContext->state.dwConversion;
    }
    if (pdwSentence != nullptr) {
        *pdwSentence = hContext->state.dwSentence;
    }
    return true;
}

bool ImmSetConversionStatus(HIMC hContext, uint32_t dwConversion, uint32_t dwSentence) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (!IsKnown(Globals(), hContext)) {
        return false;
    }
    hContext->state.dwConversion = dwConversion;
    hContext->state.dwSentence = dwSentence;
    return true;
}

int32_t ImmGetCompositionStringW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (!IsKnown(Globals(), hContext)) {
        return IMM_ERROR_GENERAL;
    }
    switch (dwIndex) {
    case GCS_COMPSTR:
        return CopyUnits(hContext->state.strComposition, pBuffer, dwBufferBytes);
    case GCS_CURSORPOS:
        return static_cast<int32_t>(hContext->state.uCursor);
    case GCS_RESULTSTR: {
        const bool bFetch = pBuffer != nullptr && dwBufferBytes != 0;
        // Only a length query moves the queue on, and only if the front was fetched and another
        // result waits. With A and B queued: length of A, fetch A, then the next length query
        // drops A and answers for B. With A alone, it would answer for A again.
        if (!bFetch && hContext->bFrontFetched && hContext->dqResults.size() > 1) {
            hContext->dqResults.pop_front();
            hContext->bFrontFetched = false;
        }
        if (hContext->dqResults.empty()) {
            return 0;
        }
        // Any read with a buffer marks the front as fetched, even when the buffer was too small
        // for the whole string.
        if (bFetch) {
            hContext->bFrontFetched = true;
        }
        return CopyUnits(hContext->dqResults.front(), pBuffer, dwBufferBytes);
    }
    default:
        return 0;
    }
}

uint32_t ImmGetCandidateListW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (!IsKnown(Globals(), hContext) || dwIndex != 0 || hContext->state.vCandidates.empty()) {
        return 0;
    }
    const std::vector<std::u16string>& vCandidates = hContext->state.vCandidates;
    const uint32_t dwCount = static_cast<uint32_t>(vCandidates.size());
    // offsetof is used because the struct already includes one offset: two candidates need 24 + 8
    // = 32 bytes, where sizeof would count the first offset twice.
    const uint32_t dwHeader = offsetof(CANDIDATELIST, dwOffset) + 4 * dwCount;
    uint32_t dwSize = dwHeader;
    for (const std::u16string& str : vCandidates) {
        // One extra unit per string is for its terminator. Candidates of one and two units add 4
        // and 6 bytes to the 32, giving 42.
        dwSize += static_cast<uint32_t>((str.size() + 1) * sizeof(char16_t));
    }
    if (pBuffer == nullptr || dwBufferBytes == 0) {
        return dwSize;
    }
    if (dwBufferBytes < dwSize) {
        return 0;
    }
    // The list is built in a zeroed scratch buffer, which supplies the terminators and makes no
    // demand on the alignment of the caller's buffer.
    std::vector<uint8_t> vBytes(dwSize, 0);
    auto PutWord = [&vBytes](size_t uAt, uint32_t dw) { std::memcpy(vBytes.data() + uAt, &dw, 4); };
    PutWord(offsetof(CANDIDATELIST, dwSize), dwSize);
    PutWord(offsetof(CANDIDATELIST, dwStyle), IME_CAND_READ);
    PutWord(offsetof(CANDIDATELIST, dwCount), dwCount);
    // A selection past the end becomes the last candidate; dwCount - 1 cannot wrap because an
    // empty list returned earlier.
    PutWord(offsetof(CANDIDATELIST, dwSelection), std::min(hContext->state.uSelection, dwCount - 1));
    PutWord(offsetof(CANDIDATELIST, dwPageStart), 0);
    PutWord(offsetof(CANDIDATELIST, dwPageSize), std::min<uint32_t>(dwCount, 10));
    uint32_t dwAt = dwHeader;
    for (uint32_t i = 0; i < dwCount; ++i) {
        // Offsets count from the start of the list: in the 42-byte example the strings begin at 32
        // and 36.
        PutWord(offsetof(CANDIDATELIST, dwOffset) + 4 * i, dwAt);
        std::memcpy(vBytes.data() + dwAt, vCandidates[i].data(), vCandidates[i].size() * sizeof(char16_t));
        dwAt += static_cast<uint32_t>((vCandidates[i].size() + 1) * sizeof(char16_t));
    }
    std::memcpy(pBuffer, vBytes.data(), dwSize);
    return dwSize;
}

void SetImeResultStringUtf8(const char* szUtf8) {
    ImeGlobals& rGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lock(rGlobals.mutex);
    // Clears the queue before adding, so results left from earlier cannot be read ahead of this
    // one. Null or empty text leaves the queue empty.
    rGlobals.defaultContext.dqResults.clear();
    rGlobals.defaultContext.bFrontFetched = false;
    if (szUtf8 != nullptr && *szUtf8 != 0) {
        rGlobals.defaultContext.dqResults.push_back(Utf8ToUtf16Lenient(szUtf8));
    }
}

void SetImeContextEnabled(bool bEnabled) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    // Affects only the lookup by window; handles already obtained keep working.
    Globals().bEnabled = bEnabled;
}

void ResetImeContexts() {
    ImeGlobals& rGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lock(rGlobals.mutex);
    // Assigned in place, so the default context keeps its address and handles to it stay valid,
    // whereas handles from ImmCreateContext end with the clear below.
    rGlobals.defaultContext = InputContextTag{};
    rGlobals.vCreated.clear();
    rGlobals.mapAssociations.clear();
    rGlobals.bEnabled = true;
}

bool GetImeContextState(HIMC hContext, ImeContextState* pState) {
    std::lock_guard<std::recursive_mutex> lock(Globals().mutex);
    if (pState == nullptr || !IsKnown(Globals(), hContext)) {
        return false;
    }
    *pState = hContext->state;
    return true;
}

} // namespace plat
