// The wing workshop's server messages, its per-frame checks and look-draw animation, and its grid clicks.
#include <cmath>

#include "field/field_scene.h"
#include "progression/wing_state.h"
#include "rules/small_rules.h"
#include "ui/s_control.h"
#include "ui/s_flat_window.h"

namespace {

// Takes in the wing messages, runs the timed checks and turns grid clicks into selections. A wing
// state is stored first, then its result may start the look draw, and then its page number may
// open the window; a redraw comes last so that it sees all of this. The draw itself advances from
// the frame update, one step each time its timer is due. All of it works on the shared workshop
// state, which the window code draws from.
constexpr int32_t kLookGridId = 62108;
constexpr int32_t kSkinGridId = 62114;

// Starts the animation that walks the selection to the drawn look, when the list holds it.
void StartDraw(int32_t nPreviousWing) {
    WingWorkshopState& s = g_WingWorkshop;
    const int32_t nDrawn = WingStateField(kWingDrawnLook);
    const int32_t n = WingLookCount();
    int32_t j = -1;
    for (int32_t i = 0; i < n; ++i) {
        if (WingLook(i) == nDrawn) {
            // The loop runs on after a match, so with duplicates the last position is the target.
            j = i;
        }
    }
    // The drawn look isn't in the list, so there is nothing to walk to; the result text set by the
    // caller stays.
    if (j < 0) {
        return;
    }
    const int32_t nStart = s.m_nSelectedLook >= 0 ? s.m_nSelectedLook : 0;
    s.m_nDrawStart = nStart;
    // Full rounds plus the distance to the target, so the walk ends exactly on it. With 10 looks,
    // start 3 and target 7 it is 20 + 4 = 24 steps, and (3 + 24) % 10 = 7. Lists above 24 looks
    // make one round instead of two.
    s.m_nDrawSteps = (n <= 24 ? 2 * n : n) + ((j - nStart + n) % n + n) % n;
    s.m_nDrawStep = 0;
    s.m_nDrawTarget = j;
    // The window shows this wing while the draw runs, though the kept state already holds the new
    // one.
    s.m_nWingBeforeDraw = nPreviousWing;
    s.m_nDrawnLook = nDrawn;
    s.m_nPreviewLook = 0;
    s.m_bDrawing = true;
    s.m_dwNextDrawStepTime = 0;
    // Hides the success text until StepDraw sets result 5 at the end.
    s.m_nShownResult = 0;
    s.m_nSelectedLook = nStart;
    s.m_nPage = 3;
}

void StepDraw(uint32_t dwNow) {
    WingWorkshopState& s = g_WingWorkshop;
    const int32_t n = WingLookCount();
    // The end is handled one call after the last step, so the final position stays up for its own
    // wait before the result appears.
    if (n <= 0 || s.m_nDrawStep >= s.m_nDrawSteps) {
        s.m_bDrawing = false;
        s.m_nSelectedLook = s.m_nDrawTarget;
        s.m_nPreviewLook = s.m_nDrawnLook;
        s.m_nShownResult = 5;
        if (IsWingWindowShown()) {
            RefreshWingWorkshopWindow();
        }
        return;
    }
    ++s.m_nDrawStep;
    // Counted from the start position, not from the current selection, so a selection reset in
    // between doesn't shift the end.
    s.m_nSelectedLook = (s.m_nDrawStart + s.m_nDrawStep) % n;
    const float t = float(s.m_nDrawStep) / float(s.m_nDrawSteps);
    // The wait grows with the square of the progress. With 24 steps the base is about 41.7 ms: the
    // first wait is 42 ms and the last 291 ms, about seven times the base.
    const float fWait = (6.0f * t * t + 1.0f) * (1000.0f / float(s.m_nDrawSteps));
    s.m_dwNextDrawStepTime = dwNow + uint32_t(std::trunc(fWait));
    if (s.m_dwNextDrawStepTime == 0) {
        s.m_dwNextDrawStepTime = 1; // 0 means "due now"
    }
    if (IsWingWindowShown() && s.m_nPage == 3) {
        // Moving the frame is enough while the walk stays on the drawn page; crossing to another
        // page needs the grid filled again.
        if (GetWingCurrentLookPage() == s.m_nDrawnLookPage) {
            UpdateLookSelectionFrame();
        } else {
            RefreshWingWorkshopWindow();
        }
    }
}

} // namespace

int32_t GetWingCurrentLookPage() {
    const WingWorkshopState& s = g_WingWorkshop;
    const int32_t nPage = s.m_nSelectedLook >= 0 ? s.m_nSelectedLook / kWingLooksPerPage : s.m_nLookPage;
    // Rounds up: 128 looks make 4 pages, and look 85 lies on page 2. An empty list has 0 pages and
    // gives page 0.
    const int32_t nPages = (WingLookCount() + kWingLooksPerPage - 1) / kWingLooksPerPage;
    return nPage < 0 || nPage >= nPages ? 0 : nPage;
}

int32_t KXFieldScene::OnReceiveWingState(const uint8_t* pMessage) {
    WingWorkshopState& s = g_WingWorkshop;
    // Without a window the message is dropped, not stored.
    if (s.Window() == nullptr || pMessage == nullptr) {
        return 1;
    }
    const int32_t nPreviousWing = StoreWingState(pMessage);
    const int32_t nResult = WingStateField(kWingResult);
    // A state without a result leaves the earlier result text in place.
    if (nResult != 0) {
        s.m_nShownResult = nResult;
    }
    if (nResult == 5 && WingStateField(kWingDrawMode) == 1 && WingStateField(kWingDrawnLook) > 0) {
        StartDraw(nPreviousWing);
    }
    const int32_t nOpenPage = WingStateField(kWingOpenPage);
    // Pages 1 to 3 can be opened by the server; other values update the data and leave the page
    // alone.
    if (nOpenPage >= 1 && nOpenPage <= 3) {
        s.m_nPage = nOpenPage;
        s.m_nShownResult = 0;
        s.m_nPendingClearSlot = -1;
        s.m_nSelectedLook = -1;
        s.m_nLookPage = 0;
        s.m_nPreviewLook = 0;
        // A running draw still needs its drawn look, which StepDraw hands to the preview when it
        // ends.
        if (!s.m_bDrawing) {
            s.m_nDrawnLook = 0;
        }
        const float fWidth = 600.0f * GetRenderWidth() / g_fDesignWidth;
        s.Window()->SetPosition(GetRenderWidth() / 2.0f - fWidth / 2.0f, 0.12f * GetRenderHeight());
        s.Window()->SetVisible(1);
    }
    if (IsWingWindowShown()) {
        RefreshWingWorkshopWindow();
    }
    return 1;
}

// Stored whether or not the window exists, and without a redraw. On the skins page, a new list
// that covers other bag items shows up through the changed bag signature.
int32_t KXFieldScene::OnReceiveWingLooks(const uint8_t* pMessage) {
    if (pMessage != nullptr) {
        StoreWingLooks(pMessage);
    }
    return 1;
}

void KXFieldScene::UpdateWingWorkshopWindow(uint32_t dwNow) {
    WingWorkshopState& s = g_WingWorkshop;
    if (s.Window() != nullptr && s.m_nPage == 4 && IsWingWindowShown() &&
        IsWingTimeDue(dwNow, s.m_dwNextBagCheckTime)) {
        s.m_dwNextBagCheckTime = dwNow + kWingBagCheckMs;
        // Redraws when skins were gained, lost or moved in the bag; other items don't enter the
        // signature.
        if (ComputeWingBagSignature() != s.m_dwBagSignature) {
            RefreshWingWorkshopWindow();
        }
    }
    if (s.m_bPreviewActive && IsWingTimeDue(dwNow, s.m_dwNextPreviewCheckTime)) {
        s.m_dwNextPreviewCheckTime = dwNow + kWingPreviewCheckMs;
        // A hidden window just updates the preview. A visible one whose preview has gone is
        // refreshed in full, and that refresh ends with the same preview update.
        if (!IsWingWindowShown()) {
            UpdateWingPreview();
        } else if (g_WingPreview.pfnIsTryOnPreviewShown == nullptr || g_WingPreview.pfnIsTryOnPreviewShown() == 0) {
            RefreshWingWorkshopWindow();
        }
    }
    // Needs the window to exist but not to be visible, so a draw runs to its end behind a closed
    // window.
    if (s.m_bDrawing && s.Window() != nullptr && IsWingTimeDue(dwNow, s.m_dwNextDrawStepTime)) {
        StepDraw(dwNow);
    }
}

bool KXFieldScene::OnWingWorkshopGridClick(int32_t nGrid, int32_t nColumn, int32_t nRow) {
    WingWorkshopState& s = g_WingWorkshop;
    if (nGrid == kSkinGridId) {
        if (!IsWingWindowShown() || s.m_nPage != 4) {
            return false;
        }
        // The grid has 16 columns: column 3 of row 1 is shown skin 19, which is then mapped to its
        // bag slot.
        const int32_t i = nColumn + 16 * nRow;
        if (nColumn >= 0 && nRow >= 0 && i < s.m_nShownSkinCount) {
            s.m_nSelectedSkinSlot = s.m_anShownSkinSlots[i];
            s.m_nShownResult = 0;
            RefreshWingWorkshopWindow();
        }
        return true;
    }
    if (nGrid == kLookGridId) {
        if (!IsWingWindowShown() || s.m_nPage != 3) {
            return false;
        }
        // The click counts as handled but changes nothing, so it can't disturb the running draw.
        if (WingStateField(kWingDrawMode) == 1 && s.m_bDrawing) {
            return true;
        }
        // On page 1, row 2 and column 5 give 40 + 20 + 5 = look 65.
        const int32_t i = kWingLooksPerPage * GetWingCurrentLookPage() + 10 * nRow + nColumn;
        if (nColumn >= 0 && nRow >= 0 && nColumn < 10 && i < WingLookCount()) {
            s.m_nSelectedLook = i;
            s.m_nPreviewLook = WingLook(i);
            s.m_nShownResult = 0;
            RefreshWingWorkshopWindow();
        }
        return true;
    }
    return false;
}
