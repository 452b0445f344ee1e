// Input method context stand-in: one pending result string for the whole program.
#include "platform/input/ime_context.h"

#include <cstring>
#include <mutex>
#include <string>

namespace plat {

struct InputContextTag {};

namespace {
std::mutex g_imeMutex;
std::u16string g_strResult;
bool g_bEnabled = true;
InputContextTag g_context;
} // namespace

HIMC ImmGetContext(HWND hWnd) {
    std::lock_guard<std::mutex> lock(g_imeMutex);
    return g_bEnabled ? &g_context : nullptr;
}

bool ImmReleaseContext(HWND hWnd, HIMC hContext) {
    return hContext != nullptr;
}

int32_t ImmGetCompositionStringW(HIMC hContext, uint32_t dwIndex, void* pBuffer, uint32_t dwBufferBytes) {
    if (hContext == nullptr) {
        return IMM_ERROR_GENERAL;
    }
    std::lock_guard<std::mutex> lock(g_imeMutex);
    if (dwIndex != GCS_RESULTSTR) {
        return 0;
    }
    uint32_t dwBytes = static_cast<uint32_t>(g_strResult.size() * sizeof(char16_t));
    if (dwBufferBytes == 0 || pBuffer == nullptr) {
        return static_cast<int32_t>(dwBytes);
    }
    uint32_t dwCopy = dwBytes < dwBufferBytes ? dwBytes : (dwBufferBytes & ~1u);
    std::memcpy(pBuffer, g_strResult.data(), dwCopy);
    return static_cast<int32_t>(dwCopy);
}

void SetImeResultStringUtf8(const char* szUtf8) {
    std::u16string strResult;
    if (szUtf8 != nullptr) {
        // Through UTF-32 so that characters outside the basic plane become surrogate pairs.
        std::u32string str32;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(szUtf8);
        while (*p != 0) {
            char32_t c = 0xFFFD;
            int nExtra = 0;
            if (*p < 0x80) {
                c = *p;
            } else if ((*p & 0xE0) == 0xC0) {
                c = *p & 0x1F;
                nExtra = 1;
            } else if ((*p & 0xF0) == 0xE0) {
                c = *p & 0x0F;
                nExtra = 2;
            } else if ((*p & 0xF8) == 0xF0) {
                c = *p & 0x07;
                nExtra = 3;
            }
            ++p;
            for (int i = 0; i < nExtra; ++i) {
                if ((*p & 0xC0) != 0x80) {
                    c = 0xFFFD;
                    break;
                }
                c = (c << 6) | (*p++ & 0x3F);
            }
            str32.push_back(c);
        }
        for (char32_t c : str32) {
            if (c >= 0x10000) {
                c -= 0x10000;
                strResult.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
                strResult.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            } else {
                strResult.push_back(static_cast<char16_t>(c));
            }
        }
    }
    std::lock_guard<std::mutex> lock(g_imeMutex);
    g_strResult = strResult;
}

void SetImeContextEnabled(bool bEnabled) {
    std::lock_guard<std::mutex> lock(g_imeMutex);
    g_bEnabled = bEnabled;
}

} // namespace plat
