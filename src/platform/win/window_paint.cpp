// Surfaces and painting of the windows of window_ex.h: invalid rectangles, WM_PAINT when the queue has
// nothing else, BeginPaint / EndPaint on the window's own 32-bit surface, the class brush, and the
// composed picture of a top-level window and its children handed to the back end.
#include "platform/win/window_paint.h"

#include "platform/win/window_extra.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

// Tracks what has to be repainted in flags and one bounding rectangle per window, and turns that
// into WM_PAINT messages and finished frames. InvalidateRect sets bInvalid on the window and
// bPresentPending on its root; NextPaintMessage hands out WM_PAINT through the queue, while
// UpdateWindow sends it directly. BeginPaint clears the flags and lends a context on the surface,
// and EndPaint presents the root once nothing in its tree waits. PresentWindow composes the
// surfaces of the tree into one frame, so the back end does not see single child windows.
bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that do not meet give an inverted result, not zeros: {0,0,10,10} with {20,0,30,10}
// yields {20,0,10,10}. Callers test it with IsEmpty or loop over it zero times.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Gives the bounding box of both. Empty operands are skipped because their coordinates would still
// count: {0,0,0,0} with {50,50,60,60} would otherwise grow to {0,0,60,60}.
RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The window's surface, made or remade at its client size.
TextBitmap* SurfaceOf(WindowState& rState) {
    // Dereferenced without a check, so a state must come through SurfaceState first.
    WindowExtra& rExtra = *rState.pExtra;
    if (rExtra.pSurface != nullptr && rExtra.pSurface->m_nWidth == rState.nWidth &&
        rExtra.pSurface->m_nHeight == rState.nHeight) {
        return rExtra.pSurface;
    }
    // A size change drops the old pixels instead of copying them over, so the window has to be
    // painted again; NoteSurfaceResized invalidates it for that reason.
    if (rExtra.pSurface != nullptr) {
        DeleteObject(rExtra.pSurface);
        rExtra.pSurface = nullptr;
    }
    // A window without area has no surface. Callers must handle the null.
    if (rState.nWidth <= 0 || rState.nHeight <= 0) {
        return nullptr;
    }
    auto* pBitmap = new TextBitmap();
    pBitmap->m_nWidth = rState.nWidth;
    pBitmap->m_nHeight = rState.nHeight;
    pBitmap->m_bTopDown = true;
    // make_unique zeroes the array, so a new surface is black until painted. The cast makes the
    // product a size_t; 100 x 50 pixels take 20000 bytes.
    pBitmap->m_pPixels = std::make_unique<uint8_t[]>(static_cast<size_t>(rState.nWidth) * rState.nHeight * 4);
    rExtra.pSurface = pBitmap;
    return pBitmap;
}

// A state returned from here has a non-null pExtra, which is why the callers use it unchecked.
WindowState* SurfaceState(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->pExtra != nullptr ? pState : nullptr;
}

// The flag goes on the root because PresentWindow refuses child windows.
void MarkPresentPending(HWND hWnd) {
    if (WindowExtra* pRoot = ExtraOf(RootOf(hWnd))) {
        pRoot->bPresentPending = true;
    }
}

// Whether a window of the tree still waits for a WM_PAINT not handed out yet.
bool WaitsForPaint(HWND hWnd) {
    WindowState* pState = SurfaceState(hWnd);
    // A hidden window ends the search for its whole subtree, so invalid children below it hold
    // nothing up.
    if (pState == nullptr || !pState->bVisible) {
        return false;
    }
    // Once WM_PAINT was handed out, the window no longer counts as waiting, even though bInvalid
    // stays set until BeginPaint.
    if (pState->pExtra->bInvalid && !pState->pExtra->bPaintTaken) {
        return true;
    }
    for (HWND hChild : ChildrenOf(hWnd)) {
        if (WaitsForPaint(hChild)) {
            return true;
        }
    }
    return false;
}

// Walks depth first and tests a parent before its children, so a parent's WM_PAINT comes out ahead
// of theirs. The filter matches one exact window, but the walk still passes through its ancestors
// to reach it.
HWND FirstToPaint(HWND hWnd, HWND hFilter) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr || !pState->bVisible) {
        return nullptr;
    }
    if (pState->pExtra->bInvalid && !pState->pExtra->bPaintTaken && (hFilter == nullptr || hFilter == hWnd)) {
        return hWnd;
    }
    for (HWND hChild : ChildrenOf(hWnd)) {
        if (HWND h = FirstToPaint(hChild, hFilter)) {
            return h;
        }
    }
    return nullptr;
}

std::vector<HWND> SurfaceTopLevels() {
    std::vector<HWND> v;
    ForEachWindow([&](WindowState& r) {
        if (r.pExtra != nullptr && !r.bChild) {
            v.push_back(r.hWnd);
        }
    });
    return v;
}

// Copies the window's surface into the frame at (nX, nY), clipped to rcClip (frame coordinates), then its
// visible children above it.
void Compose(HWND hWnd, std::vector<uint32_t>& vFrame, int nFrameWidth, int nFrameHeight, int nX, int nY,
             const RECT& rcClip) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return;
    }
    // Returning here also leaves out the children of a window without area; they would be clipped
    // away in any case.
    TextBitmap* pSurface = SurfaceOf(*pState);
    if (pSurface == nullptr) {
        return;
    }
    // rcOwn is handed to the children, so they cannot draw outside an ancestor. A child 30 wide at
    // x 90 in a parent 100 wide keeps columns 90 to 99.
    const RECT rcOwn = Intersect(rcClip, RECT{nX, nY, nX + pState->nWidth, nY + pState->nHeight});
    // The second clip keeps every index into vFrame within the frame.
    const RECT rcDraw = Intersect(rcOwn, RECT{0, 0, nFrameWidth, nFrameHeight});
    for (int y = rcDraw.top; y < rcDraw.bottom; ++y) {
        // Frame row minus nY is the surface row. The clip guarantees y >= nY, so the cast to
        // size_t cannot wrap.
        const uint8_t* pRow = pSurface->m_pPixels.get() + (static_cast<size_t>(y - nY) * pSurface->m_nWidth) * 4;
        uint32_t* pOut = vFrame.data() + static_cast<size_t>(y) * nFrameWidth;
        for (int x = rcDraw.left; x < rcDraw.right; ++x) {
            const uint8_t* p = pRow + static_cast<size_t>(x - nX) * 4;
            // Surface bytes lie blue, green, red. The fourth byte is ignored and alpha set to 255:
            // bytes 10 20 30 (hex) become 0xFF302010.
            pOut[x] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    // Children are drawn after their parent and in list order, so a later sibling covers an
    // earlier one. Their positions are relative to the parent, hence the added nX and nY.
    for (HWND hChild : ChildrenOf(hWnd)) {
        WindowState* pChild = FindWindowState(hChild);
        if (pChild != nullptr && pChild->bVisible) {
            Compose(hChild, vFrame, nFrameWidth, nFrameHeight, nX + pChild->nX, nY + pChild->nY, rcOwn);
        }
    }
}

void PaintTree(HWND hWnd) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr || !pState->bVisible) {
        return;
    }
    // bPaintTaken is not looked at here: a window whose WM_PAINT was handed out but not yet
    // painted is painted now as well.
    if (pState->pExtra->bInvalid) {
        SendMessage(hWnd, WM_PAINT, 0, 0);
    }
    for (HWND hChild : ChildrenOf(hWnd)) {
        PaintTree(hChild);
    }
}

} // namespace

bool InvalidateRect(HWND hWnd, const RECT* pRect, bool bErase) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return IsWindow(hWnd);
    }
    const RECT rcClient{0, 0, pState->nWidth, pState->nHeight};
    const RECT rc = pRect != nullptr ? Intersect(*pRect, rcClient) : rcClient;
    // A rectangle wholly outside the client area succeeds without marking anything.
    if (IsEmpty(rc)) {
        return true;
    }
    WindowExtra& rExtra = *pState->pExtra;
    // The stored rectangle counts only while bInvalid is set. {0,0,10,10} followed by
    // {20,20,30,30} becomes {0,0,30,30}, including the area between them.
    rExtra.rcInvalid = Union(rExtra.bInvalid ? rExtra.rcInvalid : RECT{0, 0, 0, 0}, rc);
    rExtra.bInvalid = true;
    // A request to erase sticks: a later call with bErase false does not cancel it.
    rExtra.bErase = rExtra.bErase || bErase;
    // Lets a window be handed another WM_PAINT when it is invalidated again after the last one was
    // taken.
    rExtra.bPaintTaken = false;
    MarkPresentPending(hWnd);
    return true;
}

bool ValidateRect(HWND hWnd, const RECT* pRect) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return IsWindow(hWnd);
    }
    // With {0,0,30,30} invalid, validating {0,0,30,20} changes nothing, since a single rectangle
    // is stored and no part is cut from it.
    WindowExtra& rExtra = *pState->pExtra;
    // Only a rectangle that covers the whole invalid one validates it: the rest of it stays to paint.
    if (pRect == nullptr || Contains(*pRect, rExtra.rcInvalid)) {
        rExtra.bInvalid = false;
        rExtra.bErase = false;
        rExtra.rcInvalid = RECT{0, 0, 0, 0};
    }
    return true;
}

// Reads the state without changing it. The last parameter is ignored, so no WM_ERASEBKGND is sent
// from here.
bool GetUpdateRect(HWND hWnd, RECT* pRect, bool) {
    WindowExtra* pExtra = ExtraOf(hWnd);
    const bool bInvalid = pExtra != nullptr && pExtra->bInvalid;
    if (pRect != nullptr) {
        *pRect = bInvalid ? pExtra->rcInvalid : RECT{0, 0, 0, 0};
    }
    return bInvalid;
}

bool UpdateWindow(HWND hWnd) {
    if (SurfaceState(hWnd) == nullptr) {
        return IsWindow(hWnd);
    }
    PaintTree(hWnd);
    HWND hRoot = RootOf(hWnd);
    // EndPaint may already have presented during PaintTree and cleared the flag; testing it avoids
    // showing the same picture twice.
    if (WindowExtra* pRoot = ExtraOf(hRoot); pRoot != nullptr && pRoot->bPresentPending) {
        PresentWindow(hRoot);
    }
    return true;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pPaint) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr || pPaint == nullptr) {
        return nullptr;
    }
    TextBitmap* pSurface = SurfaceOf(*pState);
    if (pSurface == nullptr) {
        return nullptr;
    }
    WindowExtra& rExtra = *pState->pExtra;
    *pPaint = PAINTSTRUCT{};
    // Painting without an invalid rectangle gets the whole client area.
    pPaint->rcPaint = rExtra.bInvalid ? rExtra.rcInvalid : RECT{0, 0, pState->nWidth, pState->nHeight};
    const bool bErase = rExtra.bErase;
    // The flags are reset before WM_ERASEBKGND is sent, so an InvalidateRect made by that handler
    // survives and leads to another WM_PAINT. bErase was saved above for the same reason.
    rExtra.bInvalid = false;
    rExtra.bErase = false;
    rExtra.bPaintTaken = false;
    rExtra.rcInvalid = RECT{0, 0, 0, 0};
    HDC hDC = CreateCompatibleDC(nullptr);
    // Drawing lands directly in the surface, so EndPaint has nothing to copy back.
    SelectObject(hDC, pSurface);
    pPaint->hdc = hDC;
    pPaint->fErase = FALSE;
    if (bErase) {
        // fErase is TRUE when the handler returned 0, which tells the painter that the background
        // is still to be drawn.
        pPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) == 0 ? TRUE : FALSE;
    }
    MarkPresentPending(hWnd);
    return hDC;
}

bool EndPaint(HWND hWnd, const PAINTSTRUCT* pPaint) {
    if (pPaint == nullptr || pPaint->hdc == nullptr) {
        return false;
    }
    DeleteDC(pPaint->hdc);
    HWND hRoot = RootOf(hWnd);
    // While another window of the tree waits, showing is put off, so several paints end up in one
    // frame.
    if (hRoot != nullptr && !WaitsForPaint(hRoot)) {
        PresentWindow(hRoot);
    }
    return true;
}

// Unlike BeginPaint, leaves the invalid rectangle and the erase request as they are.
HDC GetDC(HWND hWnd) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return nullptr;
    }
    TextBitmap* pSurface = SurfaceOf(*pState);
    if (pSurface == nullptr) {
        return nullptr;
    }
    HDC hDC = CreateCompatibleDC(nullptr);
    SelectObject(hDC, pSurface);
    return hDC;
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    if (hDC == nullptr) {
        return 0;
    }
    DeleteDC(hDC);
    // Presents at once, even if parts of the tree still wait for WM_PAINT.
    if (HWND hRoot = RootOf(hWnd)) {
        PresentWindow(hRoot);
    }
    return 1;
}

// Fills the whole bitmap selected into the context, not just the invalid part. False when the
// window has no background colour index (negative) or the context has no bitmap.
bool EraseWithClassBrush(HWND hWnd, HDC hDC) {
    WindowExtra* pExtra = ExtraOf(hWnd);
    auto* pBitmap = static_cast<TextBitmap*>(GetCurrentObject(hDC, OBJ_BITMAP));
    if (pExtra == nullptr || pExtra->nBackground < 0 || pBitmap == nullptr) {
        return false;
    }
    const COLORREF cr = GetSysColor(pExtra->nBackground);
    // COLORREF keeps blue in its high byte, so 0x00C08040 is stored as C0 80 40 FF, the byte order
    // Compose reads.
    const uint8_t aPixel[4] = {static_cast<uint8_t>(cr >> 16), static_cast<uint8_t>(cr >> 8), static_cast<uint8_t>(cr),
                               255};
    uint8_t* p = pBitmap->m_pPixels.get();
    const size_t uCount = static_cast<size_t>(pBitmap->m_nWidth) * pBitmap->m_nHeight;
    for (size_t i = 0; i < uCount; ++i) {
        std::memcpy(p + i * 4, aPixel, 4);
    }
    return true;
}

bool NeedsPaint(HWND hWnd) {
    return WaitsForPaint(hWnd);
}

bool NextPaintMessage(MSG* pMsg, HWND hFilter, bool bTake) {
    const std::vector<HWND> vTops = SurfaceTopLevels();
    for (HWND hTop : vTops) {
        if (HWND h = FirstToPaint(hTop, hFilter)) {
            // Looking without taking leaves the flag alone, so the next call reports the same
            // window again.
            if (bTake) {
                ExtraOf(h)->bPaintTaken = true;
            }
            *pMsg = MSG{h, WM_PAINT, 0, 0, 0};
            return true;
        }
    }
    // Nothing left to paint: windows painted since their last showing are shown now.
    for (HWND hTop : vTops) {
        WindowExtra* pExtra = ExtraOf(hTop);
        // With a filter, other windows may still wait for their paint, so each root is checked
        // again before it is shown.
        if (pExtra != nullptr && pExtra->bPresentPending && !WaitsForPaint(hTop)) {
            PresentWindow(hTop);
        }
    }
    return false;
}

void PresentWindow(HWND hTopLevel) {
    WindowState* pState = SurfaceState(hTopLevel);
    if (pState == nullptr || pState->bChild) {
        return;
    }
    WindowExtra& rExtra = *pState->pExtra;
    // Returns with bPresentPending still set, so a hidden or minimised window is presented later,
    // when it can be seen.
    if (!pState->bVisible || pState->bMinimised || SurfaceOf(*pState) == nullptr) {
        return;
    }
    const int nWidth = pState->nWidth;
    const int nHeight = pState->nHeight;
    std::vector<uint32_t> vFrame(static_cast<size_t>(nWidth) * nHeight, 0xFF000000u);
    Compose(hTopLevel, vFrame, nWidth, nHeight, 0, 0, RECT{0, 0, nWidth, nHeight});
    // Has to run before the frame is moved into vPresented. The result is not used: the frame is
    // kept and counted even if the back end could not show it.
    GetWindowBackend().PresentSurface(*pState, vFrame.data(), nWidth, nHeight);
    rExtra.vPresented = std::move(vFrame);
    rExtra.nPresentedWidth = nWidth;
    rExtra.nPresentedHeight = nHeight;
    rExtra.bPresentPending = false;
    ++rExtra.nPresentCount;
}

bool ReadWindowPixels(HWND hWnd, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr || pState->bChild || pvArgb == nullptr || pnWidth == nullptr || pnHeight == nullptr) {
        return false;
    }
    if (pState->pExtra->nPresentCount == 0) {
        return false;
    }
    // The back end's own reading comes first; the kept frame serves when it has none.
    if (GetWindowBackend().ReadPresented(*pState, pvArgb, pnWidth, pnHeight)) {
        return true;
    }
    *pvArgb = pState->pExtra->vPresented;
    *pnWidth = pState->pExtra->nPresentedWidth;
    *pnHeight = pState->pExtra->nPresentedHeight;
    return true;
}

int GetWindowPresentCount(HWND hWnd) {
    WindowExtra* pExtra = ExtraOf(hWnd);
    return pExtra != nullptr ? pExtra->nPresentCount : 0;
}

void NoteSurfaceResized(HWND hWnd) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return;
    }
    SurfaceOf(*pState);
    InvalidateRect(hWnd, nullptr, true);
    // InvalidateRect returns early for a child shrunk to no area, yet its root must be composed
    // again without it.
    if (pState->bChild) {
        MarkPresentPending(hWnd);
    }
}

void NoteWindowShownChanged(HWND hWnd) {
    WindowState* pState = SurfaceState(hWnd);
    if (pState == nullptr) {
        return;
    }
    if (pState->bVisible) {
        InvalidateRect(hWnd, nullptr, true);
    } else {
        // A hidden child needs no paint of its own, but the root has to be shown without it.
        MarkPresentPending(hWnd);
    }
}

} // namespace plat
