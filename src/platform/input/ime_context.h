// The input method context as the game asks it (IMM32's shape): contexts and their association with a
// window, open status, conversion mode, the composition string and cursor, the result string of a
// finished composition and the candidate list. The contexts are filled by the text feed (input_feed.h).
//
// Every window has the shared default context until another is associated with it. A new context is
// open, in native conversion, with no composition. Strings are UTF-16 as in the W functions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/message_queue.h"

namespace plat {

struct InputContextTag;
using HIMC = InputContextTag*;

constexpr uint32_t GCS_COMPSTR = 0x0008;
constexpr uint32_t GCS_CURSORPOS = 0x0080;
constexpr uint32_t GCS_RESULTSTR = 0x0800;
constexpr int32_t IMM_ERROR_NODATA = -1;
constexpr int32_t IMM_ERROR_GENERAL = -2;

// Conversion status bits: 0 is alphanumeric input.
constexpr uint32_t IME_CMODE_ALPHANUMERIC = 0x0000;
constexpr uint32_t IME_CMODE_NATIVE = 0x0001;
constexpr uint32_t IME_CMODE_KATAKANA = 0x0002;
constexpr uint32_t IME_SMODE_NONE = 0x0000;

// WM_IME_NOTIFY commands about candidate windows.
constexpr uint32_t IMN_CLOSECANDIDATE = 0x0004;
constexpr uint32_t IMN_OPENCANDIDATE = 0x0005;
constexpr uint32_t IMN_CHANGECANDIDATE = 0x0003;

// The layout ImmGetCandidateListW writes: this header, dwCount offsets (from the start of the list),
// then the NUL-terminated UTF-16 candidates.
struct CANDIDATELIST {
    uint32_t dwSize;
    uint32_t dwStyle;
    uint32_t dwCount;
    uint32_t dwSelection;
    uint32_t dwPageStart;
    uint32_t dwPageSize;
    uint32_t dwOffset[1];
};
static_assert(sizeof(CANDIDATELIST) == 28);
constexpr uint32_t IME_CAND_READ = 0x0001;

// Null when input methods are switched off for the program.
HIMC ImmGetContext(HWND hWnd);
bool ImmReleaseContext(HWND hWnd, HIMC hContext);
HIMC ImmCreateContext();
// The default context cannot be destroyed; a destroyed context is no longer any window's.
bool ImmDestroyContext(HIMC hContext);
// Associates the context (null: none) with the window and returns the one it had.
HIMC ImmAssociateContext(HWND hWnd, HIMC hContext);

bool ImmGetOpenStatus(HIMC hContext);
bool ImmSetOpenStatus(HIMC hContext, bool bOpen);
bool ImmGetConversionStatus(HIMC hContext, uint32_t* pdwConversion, uint32_t* pdwSentence);
bool ImmSetConversionStatus(HIMC hContext, uint32_t dwConversion, uint32_t dwSentence);

// GCS_COMPSTR and GCS_RESULTSTR: with dwBufferBytes 0 the string's length in bytes (UTF-16 units x 2),
// otherwise copies at most dwBufferBytes bytes (whole units) and returns the bytes copied.
// GCS_CURSORPOS: the cursor in UTF-16 units of the composition string. Other indexes give 0.
// The result string is that of the oldest queued composition result (input_feed.h explains the queue).
int32_t ImmGetCompositionStringW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes);
// Candidate list dwIndex (only 0 exists): with dwBufferBytes 0 the bytes needed, else the bytes written
// (0 when the buffer is too small). 0 when the platform gave no candidates.
uint32_t ImmGetCandidateListW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes);

// Stand-in controls for tests: the result of the last finished composition (UTF-8; null clears it) as the
// only queued result of the default context, and whether windows have an input context at all.
void SetImeResultStringUtf8(const char* szUtf8);
void SetImeContextEnabled(bool bEnabled);
// Every context back to its start state, associations dropped, input methods on (tests).
void ResetImeContexts();

// The state of one context as the feed keeps it (tests and the feed).
struct ImeContextState {
    bool bOpen = true;
    uint32_t dwConversion = IME_CMODE_NATIVE;
    uint32_t dwSentence = IME_SMODE_NONE;
    std::u16string strComposition;
    uint32_t uCursor = 0;
    std::vector<std::u16string> vCandidates;
    uint32_t uSelection = 0;
};
// A copy of the context's state; false for an unknown context.
bool GetImeContextState(HIMC hContext, ImeContextState* pState);

} // namespace plat
