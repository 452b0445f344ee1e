// Code page 936 text helpers: walking by character, conversions at the UTF-16 boundary, text extents
// and drawing on a text surface, the window title and the input method's result string.
#include <cstring>
#include <string>

#include "packs/language.h"
#include "platform/base/cp936.h"
#include "platform/input/ime_context.h"
#include "platform/win/window_title.h"

namespace {
constexpr int kMaxDrawUnits = 1024;
constexpr int kMaxTitleUnits = 511;
constexpr int kMaxUtf8Units = 511;
constexpr int kMaxImeBytes = 510;

// UTF-16 units a UTF-8 text needs (a malformed byte counts as one unit, as its replacement does).
size_t CountUtf16Units(const char* szUtf8) {
    size_t uUnits = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szUtf8); *p != 0; ++p) {
        if ((*p & 0xC0) != 0x80) {
            uUnits += (*p >= 0xF0 && *p <= 0xF4) ? 2 : 1;
        }
    }
    return uUnits;
}
} // namespace

bool IsLeadByte(uint8_t byValue) {
    return byValue >= 129 && byValue <= 254;
}

const char* NextChar(const char* szPos) {
    if (szPos == nullptr || *szPos == '\0') {
        return szPos;
    }
    if (IsLeadByte(static_cast<uint8_t>(*szPos)) && szPos[1] != '\0') {
        return szPos + 2;
    }
    return szPos + 1;
}

const char* PrevChar(const char* szStart, const char* szPos) {
    if (szStart == nullptr || szPos == nullptr || szPos <= szStart) {
        return szStart;
    }
    const char* pLast = szStart;
    const char* p = szStart;
    for (;;) {
        const char* pNext = NextChar(p);
        if (pNext >= szPos || pNext == p) {
            return p == pNext ? pLast : p;
        }
        pLast = p;
        p = pNext;
    }
}

int Cp936ToWide(const char* szText, int nByteCount, char16_t* pOut, int nCapacity) {
    if (szText == nullptr || nByteCount <= 0 || pOut == nullptr || nCapacity <= 0) {
        return 0;
    }
    std::u16string str = plat::Cp936ToUtf16(std::string_view(szText, static_cast<size_t>(nByteCount)));
    if (str.size() > static_cast<size_t>(nCapacity)) {
        return 0; // does not fit: the conversion fails, as the system's does
    }
    std::memcpy(pOut, str.data(), str.size() * sizeof(char16_t));
    return static_cast<int>(str.size());
}

void Utf8ToCp936(const char* szUtf8, char* szOut, size_t uCapacity) {
    if (szOut == nullptr || uCapacity == 0) {
        return;
    }
    szOut[0] = '\0';
    szOut[uCapacity - 1] = '\0';
    if (szUtf8 == nullptr || CountUtf16Units(szUtf8) > kMaxUtf8Units) {
        return;
    }
    std::string str = plat::Utf8ToCp936(szUtf8);
    if (str.size() > uCapacity - 1) {
        return;
    }
    std::memcpy(szOut, str.data(), str.size());
    szOut[str.size()] = '\0';
}

int GetTextExtent(plat::HDC hDC, const char* szText, int nByteCount, plat::SIZE* pSize) {
    if (hDC == nullptr || pSize == nullptr) {
        return 0;
    }
    char16_t aWide[kMaxDrawUnits];
    int nUnits = Cp936ToWide(szText, nByteCount, aWide, kMaxDrawUnits);
    return plat::GetTextExtentPoint32W(hDC, aWide, nUnits, pSize) ? 1 : 0;
}

int TextOutMultiByte(plat::HDC hDC, int nX, int nY, const char* szText, int nByteCount) {
    char16_t aWide[kMaxDrawUnits];
    int nUnits = Cp936ToWide(szText, nByteCount, aWide, kMaxDrawUnits);
    if (hDC == nullptr || nUnits == 0) {
        return 0; // nothing is drawn for an empty or unconvertible text
    }
    return plat::TextOutW(hDC, nX, nY, aWide, nUnits) ? 1 : 0;
}

void SetWindowTextCp936(plat::HWND hWindow, const char* szText) {
    std::string strTitle;
    if (szText != nullptr) {
        std::u16string strWide = plat::Cp936ToUtf16(szText);
        if (strWide.size() <= kMaxTitleUnits) {
            strTitle = plat::Cp936ToUtf8(szText);
        }
    }
    plat::SetWindowTitleUtf8(hWindow, strTitle.c_str());
}

int GetImeResultString(plat::HWND hWindow, char* pOut, int nCapacity) {
    plat::HIMC hContext = plat::ImmGetContext(hWindow);
    if (hContext == nullptr) {
        return 0;
    }
    int nWritten = 0;
    int32_t nBytes = plat::ImmGetCompositionStringW(hContext, plat::GCS_RESULTSTR, nullptr, 0);
    if (nBytes > 0) {
        if (nBytes > kMaxImeBytes) {
            nBytes = kMaxImeBytes;
        }
        char16_t aWide[kMaxImeBytes / 2 + 1] = {};
        int32_t nGot =
            plat::ImmGetCompositionStringW(hContext, plat::GCS_RESULTSTR, aWide, static_cast<uint32_t>(nBytes));
        if (nGot < 0) {
            nGot = 0;
        }
        std::string str = plat::Utf16ToCp936(std::u16string_view(aWide, static_cast<size_t>(nGot) / 2));
        if (pOut != nullptr && nCapacity > 0 && str.size() <= static_cast<size_t>(nCapacity)) {
            std::memcpy(pOut, str.data(), str.size());
            nWritten = static_cast<int>(str.size());
        }
    }
    plat::ImmReleaseContext(hWindow, hContext);
    return nWritten;
}
