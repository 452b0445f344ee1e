// The preview slots' drawing records and the wheel zoom of the drop-list and inspection previews.
#include "trade/preview_drawing.h"

#include "platform/base/clock.h"

namespace {

// One record per slot, indexed by the enum's value. The draw functions write it and the wheel
// handlers read it, so a wheel event is tested against the rectangle of the latest draw.
PreviewSlotView g_aSlotViews[kPreviewSlotCount];

void StampSlot(PreviewSlot eSlot, float fX, float fY, float fWidth, float fHeight) {
    PreviewSlotView& rView = g_aSlotViews[static_cast<int>(eSlot)];
    rView.m_dwLastDrawn = plat::timeGetTime();
    rView.m_bDrawn = true;
    rView.m_afRect[0] = fX;
    rView.m_afRect[1] = fY;
    rView.m_afRect[2] = fWidth;
    rView.m_afRect[3] = fHeight;
}

bool ZoomWhenUnderCursor(PreviewSlot eSlot, float fCursorX, float fCursorY, int32_t nWheel) {
    PreviewSlotView& rView = g_aSlotViews[static_cast<int>(eSlot)];
    // The unsigned difference stays right when the millisecond clock wraps. The drawn flag rejects
    // a zeroed record, whose time of 0 would look recent just after the clock starts.
    if (!rView.m_bDrawn || plat::timeGetTime() - rView.m_dwLastDrawn >= kPreviewShownMs) {
        return false;
    }
    const float* pfRect = rView.m_afRect;
    // The right and bottom edges are exclusive: x 10 with width 100 accepts 10 up to but not
    // including 110.
    if (fCursorX < pfRect[0] || fCursorY < pfRect[1] || fCursorX >= pfRect[0] + pfRect[2] ||
        fCursorY >= pfRect[1] + pfRect[3]) {
        return false;
    }
    // One step per call whatever the wheel's size: 240 adds 1 and -120 takes 1. Zero leaves the
    // count alone, yet the call still returns true.
    rView.m_nZoomSteps += nWheel > 0 ? 1 : (nWheel < 0 ? -1 : 0);
    return true;
}

} // namespace

void DrawShopPreview(float fX, int32_t nY, float fWidth, float fHeight) {
    StampSlot(PreviewSlot::Shop, fX, static_cast<float>(nY), fWidth, fHeight);
}

void DrawDropListPreview(float fX, float fY, float fWidth, float fHeight) {
    StampSlot(PreviewSlot::DropList, fX, fY, fWidth, fHeight);
}

void DrawInspectPreview(float fX, float fY, float fWidth, float fHeight) {
    StampSlot(PreviewSlot::Inspect, fX, fY, fWidth, fHeight);
}

bool OnDropListPreviewWheel(float fCursorX, float fCursorY, int32_t nWheel) {
    return ZoomWhenUnderCursor(PreviewSlot::DropList, fCursorX, fCursorY, nWheel);
}

bool OnInspectPreviewWheel(float fCursorX, float fCursorY, int32_t nWheel) {
    return ZoomWhenUnderCursor(PreviewSlot::Inspect, fCursorX, fCursorY, nWheel);
}

PreviewSlotView* GetPreviewSlotView(PreviewSlot eSlot) {
    const int nSlot = static_cast<int>(eSlot);
    return nSlot >= 0 && nSlot < kPreviewSlotCount ? &g_aSlotViews[nSlot] : nullptr;
}
