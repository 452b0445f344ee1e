// The field start's computed layouts: the chat window from the chat size step, and the HUD bar fitted to
// the screen height with its button bar and affect window placed above it.
#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace {

constexpr int32_t kChatWindowId = 65667;
constexpr int32_t kChatFrameId = 65943;
constexpr int32_t kChatInputLineId = 65672;
constexpr int32_t kChatSecondListId = 65944;
constexpr int32_t kChatSideHiddenA = 90113;
constexpr int32_t kChatSideHiddenB = 90128;
constexpr int32_t kChatModeLabelId = 90114;
constexpr int32_t kChatNormalModeId = 90129;
// Design pixels of one chat size step and of the smallest chat window.
constexpr float kChatStepHeight = 140.0f;
constexpr float kChatBaseHeight = 60.0f;
constexpr float kChatGapAboveInput = 4.0f;

constexpr int32_t kHudBarId = 65641;
constexpr int32_t kHudButtonBarId = 66817;
constexpr int32_t kAffectWindowId = 65788;
constexpr int32_t kHudReferenceButtonId = 66818;
constexpr float kHudFitHeightShare = 0.90466666f;
// Shares of the bar's design width (708) at which the two panels above it start, and their height.
constexpr float kButtonBarShare = 0.15819208f;
constexpr float kAffectWindowShare = 0.42937854f;

// Places a control so that its screen position is (fX, fY).
void PlaceOnScreen(SControl* pControl, float fX, float fY) {
    // SetPosition counts from the parent, so the ancestors' offset is taken off first: screen x =
    // 500 under ancestors at 120 becomes 380.
    const Vector2 vOffset = GetAncestorOffset(pControl);
    pControl->SetPosition(fX - vOffset.x, fY - vOffset.y);
}

// Resizes the control but leaves its position alone; FitHudBar places it afterwards. The chain
// starts at the first child, which keeps the control's own siblings out of the scaling.
void ScaleWithChildren(SControl* pControl, float fFactor) {
    pControl->SetSize(pControl->m_fWidth * fFactor, pControl->m_fHeight * fFactor);
    if (auto* pFirst = dynamic_cast<SControl*>(pControl->GetFirstChild())) {
        ScaleControlChain(pFirst, fFactor);
    }
}

} // namespace

// Gives the factor that brings the bar's width to about 0.905 of the screen height. A bar 708 wide
// at a height of 600 gives 542.8 / 708, about 0.767. A width of zero or less yields 0, which the
// range check in FitHudBar rejects.
float KXFieldScene::GetHudFitFactor(float fRenderHeight, float fBarWidth) {
    return fBarWidth > 0.0f ? fRenderHeight * kHudFitHeightShare / fBarWidth : 0.0f;
}

// Sizes the chat window from the size step and keeps it standing on the input line, so a larger
// step grows it upwards. The order matters: the final position needs the new height. Each control
// may be missing, and the steps that depend on it are then left out.
void KXFieldScene::LayoutChatWindow() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pChat = rControls.FindControl(kChatWindowId);
    SControl* pFrame = rControls.FindControl(kChatFrameId);
    SControl* pInput = rControls.FindControl(kChatInputLineId);
    const float fTen = ScaleToScreenWidth(10.0f);
    // Step 2 at a vertical scale of 1 gives 2 * 140 + 60 = 340 pixels.
    const float fHeight = (float(m_nChatSizeStep) * kChatStepHeight + kChatBaseHeight) * g_fRenderScaleY;
    if (pChat != nullptr && pInput != nullptr) {
        // The y set here is replaced further down once the height is known, but the x remains,
        // because the later call passes m_fX back in.
        pChat->SetPosition(fTen, pInput->m_fY - pChat->m_fHeight - fTen);
    }
    if (pChat != nullptr && pFrame != nullptr) {
        // If the input line is missing, this stays the frame's final position; otherwise the frame
        // later moves onto the chat window's corner. Its size is set again below in either case.
        pFrame->SetPosition(fTen, pChat->m_fY - fTen);
        pFrame->SetSize(pChat->m_fWidth + fTen, pChat->m_fHeight + ScaleToScreenWidth(20.0f));
    }
    if (pChat != nullptr) {
        pChat->SetSize(pChat->m_fWidth, fHeight);
        if (pFrame != nullptr) {
            pFrame->SetSize(pChat->m_fWidth + fTen, pChat->m_fHeight);
        }
    }
    // Stays null unless the chat control is a list box that has a scroll bar, which is why it is
    // tested again near the end.
    SScrollBar* pBar = nullptr;
    if (auto* pList = dynamic_cast<SListBox*>(pChat); pList != nullptr && pList->m_pScrollBar != nullptr) {
        pBar = pList->m_pScrollBar;
        pBar->SetSize(1.0f, fHeight);
        if (pBar->m_pTrack != nullptr) {
            pBar->m_pTrack->SetSize(1.0f, fHeight);
            // The width was just reset to 1, so adding ten scaled units gives the same track width
            // on repeated calls instead of widening it each time.
            pBar->m_pTrack->SetSize(pBar->m_pTrack->m_fWidth + fTen, pBar->m_pTrack->m_fHeight);
        }
    }
    if (pChat != nullptr && pInput != nullptr) {
        // Uses the height set above. With the input line at y = 700 and a chat height of 200 the
        // top lands at 496. The gap of 4 is in screen pixels and is not scaled.
        const float fY = pInput->m_fY - pChat->m_fHeight - kChatGapAboveInput;
        pChat->SetPosition(pChat->m_fX, fY);
        if (pFrame != nullptr) {
            pFrame->SetPosition(pChat->m_fX, fY);
        }
    }
    for (int32_t nId : {kChatSideHiddenA, kChatSideHiddenB}) {
        if (SControl* p = rControls.FindControl(nId)) {
            p->SetVisible(0);
        }
    }
    auto* pLabel = dynamic_cast<SButton*>(rControls.FindControl(kChatModeLabelId));
    SControl* pNormal = rControls.FindControl(kChatNormalModeId);
    if (pLabel != nullptr && pNormal != nullptr) {
        // The mode label copies the caption of the normal mode control, which may be a text or a
        // button; for another type the label keeps its caption.
        if (auto* pText = dynamic_cast<SText*>(pNormal)) {
            pLabel->SetText(pText->GetText());
        } else if (auto* pButton = dynamic_cast<SButton*>(pNormal)) {
            pLabel->SetText(pButton->m_Sprite.m_szText);
        }
    }
    if (pBar != nullptr && pBar->m_pTrack != nullptr) {
        pBar->m_pTrack->SetVisible(1);
    }
    if (SControl* pSecond = rControls.FindControl(kChatSecondListId)) {
        pSecond->SetVisible(1);
    }
}

// Works in two stages. The first shrinks the bar and its siblings, but just in display modes 1 and
// 2 and with a suitable factor. The second places the button bar and the affect window above the
// bar whenever it has a height, even if nothing was scaled.
void KXFieldScene::FitHudBar() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pBar = rControls.FindControl(kHudBarId);
    if (pBar == nullptr) {
        return;
    }
    SControl* pButtonBar = rControls.FindControl(kHudButtonBarId);
    SControl* pAffects = rControls.FindControl(kAffectWindowId);
    const float fW = GetRenderWidth();
    const float fH = GetRenderHeight();
    auto* pParent = dynamic_cast<SControl*>(pBar->GetParent());
    if ((g_nDisplayMode == 1 || g_nDisplayMode == 2) && pBar->m_fWidth > 0.0f && pParent != nullptr) {
        const float f = GetHudFitFactor(fH, pBar->m_fWidth);
        // The bar is never enlarged, and a factor of one half or less is refused, including the 0
        // for a bar without width. A bar that already fits the height gives a factor close to 1,
        // so a second call changes next to nothing.
        if (f > 0.5f && f < 1.0f) {
            float fBarX = 0.0f;
            float fBarY = 0.0f;
            float fParentX = 0.0f;
            float fParentY = 0.0f;
            GetAbsolutePosition(pBar, &fBarX, &fBarY);
            GetAbsolutePosition(pParent, &fParentX, &fParentY);
            // The fixed point is the bar's bottom edge at the middle of the screen, so shrinking
            // keeps the bar on its bottom line. It has to be taken before the loop changes the
            // bar.
            const float fCentreY = fBarY + pBar->m_fHeight;
            const ScaleAroundPoint scale{fW * 0.5f, f, fCentreY};
            // The bar is itself one of these children, so pBar's size and position are the scaled
            // ones from here on.
            for (TreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                if (auto* pChild = dynamic_cast<SControl*>(p)) {
                    scale(pChild, fParentX, fParentY);
                }
            }
            SControl* pReference = rControls.FindControl(kHudReferenceButtonId);
            // Aims at a reference button 30 / 708 of the bar's width, measured after the bar was
            // scaled. With a bar of 531 the target is 22.5, so a button 30 wide gives 0.75.
            // Without a usable button the bar's own factor serves.
            const float g = pReference != nullptr && pReference->m_fWidth > 0.0f
                                ? pBar->m_fWidth * 30.0f / 708.0f / pReference->m_fWidth
                                : f;
            for (SControl* p : {pButtonBar, pAffects}) {
                if (p != nullptr) {
                    ScaleWithChildren(p, g);
                }
            }
        }
    }
    if (pBar->m_fHeight > 0.0f) {
        float fBarX = 0.0f;
        float fBarY = 0.0f;
        // Read afresh, since the scaling above may have moved the bar.
        GetAbsolutePosition(pBar, &fBarX, &fBarY);
        // The lift above the bar grows with its height: 27 pixels for a bar 86 high. On a bar 708
        // wide the two panels start 112 and 304 pixels from its left edge.
        const float k = pBar->m_fHeight * 27.0f / 86.0f;
        if (pButtonBar != nullptr) {
            PlaceOnScreen(pButtonBar, fBarX + pBar->m_fWidth * kButtonBarShare, fBarY - k);
        }
        if (pAffects != nullptr) {
            PlaceOnScreen(pAffects, fBarX + pBar->m_fWidth * kAffectWindowShare, fBarY - k);
        }
    }
}
