// The few Win32 basics that the Direct3D-shaped declarations need: integer names, HRESULT and its
// common codes, RECT, POINT, window handles, GUID, PALETTEENTRY. Other platform folders include this
// header instead of declaring their own copies, so each name exists once in namespace plat.
#pragma once
#include <cstdint>

namespace plat {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using BOOL = int;
using LONG = int32_t;
using ULONG = uint32_t;
using FLOAT = float;
using HRESULT = int32_t;
using HANDLE = void*;
using LPVOID = void*;
using LPCSTR = const char*;

// The window handle is opaque to the graphics layer; the window layer owns its meaning.
struct HWND__;
using HWND = HWND__*;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

// Some C libraries (libjpeg) define these as macros with the same values.
#if !defined(TRUE) && !defined(FALSE)
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
#endif

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
static_assert(sizeof(RECT) == 16);

struct POINT {
    LONG x;
    LONG y;
};
static_assert(sizeof(POINT) == 8);

// Win32 rectangle rules: left and top inclusive, right and bottom exclusive.
inline BOOL PtInRect(const RECT* pRect, POINT pt) {
    return pRect != nullptr && pt.x >= pRect->left && pt.x < pRect->right && pt.y >= pRect->top &&
                   pt.y < pRect->bottom
               ? 1
               : 0;
}

// The overlap of two rectangles; an empty overlap gives an all-zero rectangle and 0.
inline BOOL IntersectRect(RECT* pOut, const RECT* pA, const RECT* pB) {
    if (pOut == nullptr || pA == nullptr || pB == nullptr) {
        return 0;
    }
    const LONG nLeft = pA->left > pB->left ? pA->left : pB->left;
    const LONG nTop = pA->top > pB->top ? pA->top : pB->top;
    const LONG nRight = pA->right < pB->right ? pA->right : pB->right;
    const LONG nBottom = pA->bottom < pB->bottom ? pA->bottom : pB->bottom;
    if (nLeft >= nRight || nTop >= nBottom) {
        *pOut = RECT{0, 0, 0, 0};
        return 0;
    }
    *pOut = RECT{nLeft, nTop, nRight, nBottom};
    return 1;
}

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    int64_t QuadPart;
};
static_assert(sizeof(LARGE_INTEGER) == 8);

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// Dirty regions of Present; only a null pointer is meaningful to this layer.
struct RGNDATA;

constexpr HRESULT MakeHresult(uint32_t dwValue) {
    return static_cast<HRESULT>(dwValue);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHresult(0x80004003u);
constexpr HRESULT E_FAIL = MakeHresult(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057u);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

constexpr DWORD MAKEFOURCC(char c0, char c1, char c2, char c3) {
    return static_cast<DWORD>(static_cast<BYTE>(c0)) | (static_cast<DWORD>(static_cast<BYTE>(c1)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(c2)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(c3)) << 24);
}

} // namespace plat
