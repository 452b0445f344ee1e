// The input method context as the game asks it (IMM32's shape): the result string of a finished
// composition. The stand-in holds a pending result that the input back end, or a test, sets.
#pragma once
#include <cstdint>

#include "platform/win/message_queue.h"

namespace plat {

struct InputContextTag;
using HIMC = InputContextTag*;

constexpr uint32_t GCS_COMPSTR = 0x0008;
constexpr uint32_t GCS_RESULTSTR = 0x0800;
constexpr int32_t IMM_ERROR_NODATA = -1;
constexpr int32_t IMM_ERROR_GENERAL = -2;

// Null when input methods are switched off for the program.
HIMC ImmGetContext(HWND hWnd);
bool ImmReleaseContext(HWND hWnd, HIMC hContext);
// With dwBufferBytes 0: the string's length in bytes (UTF-16 units x 2). Otherwise copies at most
// dwBufferBytes bytes (whole UTF-16 units) and returns the bytes copied. Only GCS_RESULTSTR holds text.
int32_t ImmGetCompositionStringW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes);

// Stand-in controls: the result of the last finished composition (UTF-8; null clears it), and whether
// windows have an input context at all.
void SetImeResultStringUtf8(const char* szUtf8);
void SetImeContextEnabled(bool bEnabled);

} // namespace plat
