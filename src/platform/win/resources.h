// The program's own resources (icon, cursors, bitmaps, accelerator table, sounds), compiled into the
// binary from res/, found by type and numeric id or name as FindResource does; and the pictures in
// them: BMP decoding, bitmaps, cursors and the owner-draw copy of a bitmap into an item's rectangle.
#pragma once
#include "platform/gfx/win32_basics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct ResourceEntry {
    const char* szType; // "ICON", "CURSOR", "BITMAP", "ACCELERATORS", "WAVE", "WAV"
    int nId;            // numeric id, 0 for a named resource
    const char* szName; // name of a named resource ('/' or '\' between folders), "" otherwise
    const uint8_t* pData;
    size_t uSize;
};

// The table generated from res/resources.txt.
const ResourceEntry* GetProgramResources(size_t* puCount);

// By id (szName null) or by name (letter case and the kind of slash ignored); type without letter case.
// The bytes stay valid for the whole run. False when there is no such resource.
bool FindResourceData(const char* szType, int nId, const char* szName, const uint8_t** ppData, size_t* puSize);
// Extra resources registered at run time (tests); they are searched before the compiled ones.
void AddResourceData(const char* szType, int nId, const char* szName, std::vector<uint8_t> vData);
void ClearAddedResources();

// A decoded picture: 32-bit ARGB pixels, top row first.
struct BitmapPixels {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint32_t> vArgb;
};
// Uncompressed BMP files of 24 or 32 bits (BITMAPINFOHEADER or later); 32-bit pictures keep their alpha
// unless it is zero everywhere. False for anything else or a truncated file.
bool DecodeBmp(const uint8_t* pData, size_t uSize, BitmapPixels* pOut);

// LoadBitmap: a bitmap resource by id; null when missing. DeleteBitmap frees it.
struct ResourceBitmap;
using HRSRCBITMAP = ResourceBitmap*;
HRSRCBITMAP LoadBitmapResource(int nId);
bool DeleteBitmapResource(HRSRCBITMAP hBitmap);
const BitmapPixels* GetBitmapPixels(HRSRCBITMAP hBitmap);

// A drawing target for owner-drawn items: 32-bit pixels with a row pitch in pixels.
struct PixelCanvas {
    uint32_t* pPixels = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nPitch = 0;
};

// WM_DRAWITEM's record (lParam); hDC is the item's canvas (a PixelCanvas here).
struct DRAWITEMSTRUCT {
    uint32_t CtlType;
    uint32_t CtlID;
    uint32_t itemID;
    uint32_t itemAction;
    uint32_t itemState;
    HWND hwndItem;
    void* hDC;
    RECT rcItem;
    uintptr_t itemData;
};

// StretchBlt of the source rectangle of a bitmap into the destination rectangle of a canvas (nearest
// pixel; clipped to the canvas). False when there is nothing to draw.
bool StretchBitmapToCanvas(PixelCanvas* pCanvas, const RECT& rcDest, HRSRCBITMAP hBitmap, int nSrcX, int nSrcY,
                           int nSrcWidth, int nSrcHeight);

// Cursors: the arrow cursor (LoadCursor with no resource) or a cursor resource; SetCursor shows one (null
// hides the pointer) and returns the previous one.
struct CursorObject;
using HCURSOR = CursorObject*;
constexpr int IDC_ARROW = 32512;
HCURSOR LoadCursorResource(int nId);
// Frees a loaded cursor; the pointer falls back to the arrow when it was the one shown.
bool DestroyCursor(HCURSOR hCursor);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

} // namespace plat
