// The Activity Center's controls made once per field scene, their place among the scene's windows, and the
// HUD launcher placed every frame (docked beside the HUD ranking button when that exists).
#include <algorithm>
#include <cstring>

#include "render/ui_font.h"
#include "rules/string_table.h"
#include "social/activity_center_kit.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {
// Creates the Activity Center's window, its pools of reusable children, two launchers, a badge and
// a hover caption, and records them in g_ActivityPools. BuildActivityCenterControls first forgets
// the old controls, then makes the new ones hidden and orders them among the container's windows.
// PlaceActivityCenterLauncher later picks one launcher, places it with its badge and caption, and
// hides the rest. The bDocked flag set while building tells it whether the picture launcher's
// coordinates are relative to the HUD ranking button's panel or to the screen.
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kRectSpriteKind = 4;

// The container, not the panel, is the listener, so events of buttons inside the window go to the
// same object as those of the launchers. The panel takes the button as its child.
SButton* NewPlainButton(SPanel* pPanel, SControlContainer* pContainer, int32_t nId, float fX, float fY, float fW,
                        float fH) {
    auto* pButton = new SButton(kPlainPicture, fX, fY, fW, fH, 0, 1, nullptr);
    pButton->SetControlId(nId);
    pButton->SetEventListener(pContainer);
    pPanel->AddChild(pButton);
    return pButton;
}

// Texts are laid over the buttons they label, so they are made not to take the mouse.
SText* NewPoolText(SPanel* pPanel, const char* szText, uint32_t dwColour, float fX, float fY, float fW) {
    auto* pText = new SText(kPlainPicture, szText, dwColour, fX, fY, fW, 16, 0, 0x77777777, 1, kTextAlignLeft);
    pText->m_bTakesMouse = 0;
    pPanel->AddChild(pText);
    return pText;
}

ActivityPanel* NewBadge(SControlContainer* pContainer) {
    auto* pBadge = new ActivityPanel(813, 0, 0, 12, 12, 0xFFFFFFFF, kRectSpriteKind);
    pBadge->m_bTakesMouse = 0;
    pBadge->SetVisible(0);
    pContainer->AddControl(pBadge);
    return pBadge;
}

// Caption estimate in render pixels for a text of this many bytes.
float CaptionWidth(size_t uBytes) {
    // With a font height of 12, a five-byte caption gives 5 * (6 + 1) + 8 = 43. Bytes are counted,
    // so a two-byte character counts as two.
    return static_cast<float>(uBytes) * (static_cast<float>(g_nUIFontHeight) * 0.5f + 1.0f) + 8.0f;
}

void Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
}
} // namespace

// Drops the pointers to the pool children without deleting them, and clears what was remembered
// about their contents.
void ForgetActivityCenterControls() {
    ActivityPools& p = g_ActivityPools;
    p.panel.Reset();
    p.launcher.Reset();
    p.pictureLauncher.Reset();
    p.badge.Reset();
    p.dockedBadge.Reset();
    p.caption.Reset();
    p.pTitle = nullptr;
    p.pClose = nullptr;
    std::fill(std::begin(p.apTabs), std::end(p.apTabs), nullptr);
    std::fill(std::begin(p.apTexts), std::end(p.apTexts), nullptr);
    std::fill(std::begin(p.apButtons), std::end(p.apButtons), nullptr);
    std::fill(std::begin(p.apRects), std::end(p.apRects), nullptr);
    // The cache must go with the controls: PlaceActivityText skips SetText when the cache matches,
    // so an old entry would leave a newly made, empty text blank. szLastCaption is cleared below
    // for the same reason.
    std::fill(std::begin(p.aTextCache), std::end(p.aTextCache), ActivityTextCache{});
    std::fill(std::begin(p.aButtonRequests), std::end(p.aButtonRequests), ActivityRequest{});
    std::fill(std::begin(p.anLastSignature), std::end(p.anLastSignature), 0);
    p.szLastCaption[0] = 0;
    p.bDocked = 0;
    ResetActivityPools();
}

// Forgetting comes before the null test, so a call without a container leaves the pools empty, and
// the drawing functions then skip the missing items.
void BuildActivityCenterControls(SControlContainer* pContainer) {
    ActivityPools& p = g_ActivityPools;
    ForgetActivityCenterControls();
    if (pContainer == nullptr) {
        return;
    }
    auto* pPanel = new ActivityPanel(kPlainPicture, 0, 0, kActivityWindowWidth, kActivityWindowHeight, 0xFF1E1A16,
                                     kRectSpriteKind);
    pPanel->SetControlId(kActivityWindowId);
    MakePanelFixed(pPanel);
    pPanel->SetVisible(0);
    pContainer->AddControl(pPanel);
    RegisterTopWindow(pPanel);
    p.panel.Set(pPanel);
    // Each child goes to the head of the list, which draws first: made in this order, the rectangles lie
    // lowest (the one used first above the later ones), then the buttons, the tabs, the texts, the title.
    p.pTitle = NewPoolText(pPanel, GetStringById(2700, "Activity Center"), 0xFFF0C878, 10, 8, 300);
    for (int i = 0; i < kActivityTextPool; ++i) {
        p.apTexts[i] = NewPoolText(pPanel, "", 0xFFF2EEE6, 0, 0, 100);
        p.apTexts[i]->SetVisible(0);
    }
    p.pClose = NewPlainButton(pPanel, pContainer, kActivityCloseId, 624, 5, 28, 22);
    for (int i = 0; i < kActivityTabCount; ++i) {
        p.apTabs[i] = NewPlainButton(pPanel, pContainer, kActivityFirstTabId + i, 10.0f + 91.0f * float(i), 36, 86, 24);
    }
    for (int i = 0; i < kActivityButtonPool; ++i) {
        // Button i gets the id kActivityFirstButtonId + i, and PlaceActivityButton stores its
        // request at the same index i. Position and size here are only placeholders until a redraw
        // uses the button.
        p.apButtons[i] = NewPlainButton(pPanel, pContainer, kActivityFirstButtonId + i, 0, 0, 80, 22);
        p.apButtons[i]->SetVisible(0);
    }
    for (int i = 0; i < kActivityRectPool; ++i) {
        auto* pRect = new SPanel(kPlainPicture, 0, 0, 10, 10, 0x28FFFFFF, kRectSpriteKind);
        pRect->m_bTakesMouse = 0;
        pRect->SetVisible(0);
        pPanel->AddChild(pRect);
        p.apRects[i] = pRect;
    }

    // Both launchers are always made; PlaceActivityCenterLauncher decides which one shows. The
    // flat one carries a caption, the picture one serves beside the HUD ranking button.
    auto* pLauncher = new ActivityFlatButton(0, 0, 40, 30, GetStringById(2825, "Event"), 0);
    pLauncher->SetControlId(kActivityLauncherId);
    pLauncher->SetEventListener(pContainer);
    MakePanelFixed(pLauncher);
    pLauncher->SetVisible(0);
    pContainer->AddControl(pLauncher);
    p.launcher.Set(pLauncher);
    auto* pPicture = new ActivityButton(812, 0, 0, 30, 30, 0xFFFFFFFF, 1, nullptr);
    pPicture->SetControlId(kActivityPictureLauncherId);
    pPicture->SetEventListener(pContainer);
    MakePanelFixed(pPicture);
    pPicture->SetVisible(0);
    pContainer->AddControl(pPicture);
    p.pictureLauncher.Set(pPicture);
    ActivityPanel* pBadge = NewBadge(pContainer);
    p.badge.Set(pBadge);
    auto* pCaption = new ActivityText(kPlainPicture, "", 0xFFF2EEE6, 0, 0, 200, 16, 0, 0x77777777, 1, kTextAlignLeft);
    pCaption->m_bTakesMouse = 0;
    pCaption->SetOverlay(1);
    pCaption->SetVisible(0);
    pContainer->AddControl(pCaption);
    p.caption.Set(pCaption);

    // Each move goes directly behind its reference, so the later launcher move pushes the window
    // back. The resulting order is shop, launcher, picture, badge, caption, Activity Center
    // window.
    if (SControl* pShop = pContainer->FindControl(kActivityShopWindowId)) {
        MoveNodeAfter(pPanel, pShop);
        MoveNodeAfter(pLauncher, pShop);
        MoveNodeAfter(pPicture, pLauncher);
        MoveNodeAfter(pBadge, pPicture);
        MoveNodeAfter(pCaption, pBadge);
    }
    SControl* pRanking = pContainer->FindControl(kActivityHudRankingButtonId);
    // Docking needs a ranking button that sits inside a panel of its own. Directly under the root
    // there is no panel to share, and the picture launcher stays among the container's windows.
    if (pRanking != nullptr && pRanking->GetParent() != nullptr &&
        pRanking->GetParent() != pContainer->m_pRootControl) {
        // The docked picture gets a second badge in the same panel; p.badge stays with the
        // container for use with the flat launcher.
        ActivityPanel* pDocked = NewBadge(pContainer);
        p.dockedBadge.Set(pDocked);
        // The badge moves behind the flat launcher before the picture is unlinked, so the badge is
        // no longer placed relative to a control that leaves this list.
        if (pPicture->GetNextSibling() == pBadge) {
            MoveNodeAfter(pBadge, pLauncher);
        }
        // Into the ranking button's own panel, so the picture launcher moves with it.
        pPicture->Unlink();
        pRanking->InsertAfter(pPicture);
        pDocked->Unlink();
        pPicture->InsertAfter(pDocked);
        // From here on the picture launcher and its badge have coordinates relative to the ranking
        // button's panel, and placement must subtract the ancestor offset.
        p.bDocked = 1;
    }
}

// Works out the launcher's place in screen coordinates first, clamps it there, and converts to
// panel coordinates only when docked. pHudRanking may be null; the launcher then goes to the top
// right and shows only while the state allows it.
void PlaceActivityCenterLauncher(SControl* pHudRanking) {
    ActivityPools& p = g_ActivityPools;
    const ActivityCenterState& s = g_ActivityCenterState;
    if (!p.launcher) {
        return;
    }
    const bool bShown = pHudRanking != nullptr ||
                        (s.m_bStateReceived != 0 && s.m_bAutomaticStopped == 0 && (ActivityStateFlags() >> 31) != 0);
    // The flat launcher also steps in when a ranking button exists but the picture launcher is
    // gone.
    SButton* pUsed = pHudRanking != nullptr && p.pictureLauncher ? static_cast<SButton*>(p.pictureLauncher.Get())
                                                                 : static_cast<SButton*>(p.launcher.Get());
    const bool bDocked = pUsed == p.pictureLauncher.Get() && p.bDocked != 0;
    SPanel* pBadge = bDocked ? p.dockedBadge.Get() : p.badge.Get();
    for (SControl* pOther : {static_cast<SControl*>(p.launcher.Get()), static_cast<SControl*>(p.pictureLauncher.Get()),
                             static_cast<SControl*>(p.badge.Get()), static_cast<SControl*>(p.dockedBadge.Get())}) {
        if (pOther != pUsed && pOther != pBadge) {
            Hide(pOther);
        }
    }
    if (!bShown) {
        Hide(pUsed);
        Hide(pBadge);
        Hide(p.caption.Get());
        return;
    }
    const float fRenderWidth = GetRenderWidth();
    float fSide = std::max(ActivityScaleX(40), 32.0f);
    float fHeight = 0.75f * fSide;
    // At a scale of 1 the side is 40 and the height 30, and the left edge lies 137 + 2 + 40 + 4 =
    // 183 from the right of the screen.
    float fX = fRenderWidth - ActivityScaleX(137) - 2 - fSide - 4;
    float fY = 36;
    float fOx = 0, fOy = 0;
    if (pHudRanking != nullptr) {
        const Vector2 offset = GetAncestorOffset(pHudRanking);
        fOx = offset.x;
        fOy = offset.y;
        // The launcher starts at the ranking button's right edge. A button at x 10, 30 wide, in a
        // panel at 500 gives 540; docked, SetPosition later gets 540 - 500 = 40.
        fX = pHudRanking->m_fX + fOx + pHudRanking->m_fWidth;
        fY = pHudRanking->m_fY + fOy;
        fSide = pHudRanking->m_fWidth;
        fHeight = pHudRanking->m_fHeight;
        if (pUsed == p.launcher.Get()) {
            fSide = std::max(fSide, CaptionWidth(std::strlen(GetStringById(2825, "Event"))));
        }
    }
    // The inner max keeps the upper bound at 0 or more when the launcher is wider than the screen,
    // since std::clamp requires its bounds in order.
    fX = std::clamp(fX, 0.0f, std::max(fRenderWidth - fSide, 0.0f));
    const bool bWasHidden = pUsed->IsVisible() == 0;
    pUsed->SetSize(fSide, fHeight);
    pUsed->SetPosition(bDocked ? fX - fOx : fX, bDocked ? fY - fOy : fY);
    // A hover flag left from before the launcher was hidden would bring up the caption at once.
    if (bWasHidden) {
        pUsed->m_bHovered = 0;
    }
    pUsed->SetVisible(1);
    const bool bReward = s.m_bStateReceived != 0 && HasActivityRewardToCollect();
    if (pBadge != nullptr) {
        // The 12-wide badge starts 10 before the launcher's right edge and 4 above its top, so it
        // sticks out by 2 on the right.
        pBadge->SetPosition(fX + fSide - 10 - (bDocked ? fOx : 0), fY - 4 - (bDocked ? fOy : 0));
        pBadge->SetVisible(bReward ? 1 : 0);
    }
    SText* pCaption = p.caption.Get();
    if (pCaption == nullptr) {
        return;
    }
    if (pUsed->IsHovered() != 0 && !IsActivityWindowShown()) {
        const char* sz = bReward ? GetStringById(2827, "Activity Center (F9) - rewards to collect")
                                 : GetStringById(2826, "Activity Center (F9)");
        if (std::strcmp(sz, p.szLastCaption) != 0) {
            CopyTextLimited(p.szLastCaption, sz, sizeof(p.szLastCaption) - 1);
            pCaption->SetText(p.szLastCaption, 0);
        }
        const float fWidth = CaptionWidth(std::strlen(p.szLastCaption));
        float fCx = fX + fSide - 10;
        // A caption 200 wide wanted at 700 on an 800-wide screen moves to 600. The max comes last,
        // so a caption wider than the screen starts at 0 and loses its right end.
        fCx = std::max(std::min(fCx, fRenderWidth - fWidth), 0.0f);
        pCaption->SetSize(fWidth, pCaption->m_fHeight);
        pCaption->SetPosition(fCx, fY);
        pCaption->SetOverlay(1);
        pCaption->SetVisible(1);
    } else {
        pCaption->SetVisible(0);
    }
}
