// The drop list's look: the one-time layout, its own button and panel classes, the region buttons of
// each mode with their search counts, and the model preview panel with its turn and zoom buttons.
#include <cstdio>

#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "packs/settings.h"
#include "rules/string_table.h"
#include "trade/droplist_preview.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// The window's width in drop mode, in layout units; filter mode uses the narrow width instead.
// LayoutDropListWindow sets it together with the two scales, which turn layout units into screen
// units.
float g_fDropListWidth = kDropListNarrowWidth;
float g_fDropListScaleX = 1.0f;
float g_fDropListScaleY = 1.0f;
// These three stay null until the layout has run, the last one also when there is no filter
// window. PlaceDropListControl skips a null control, so they can be passed to it at any time.
SFlatWindow* g_pDropListBackground = nullptr;
SFlatButton* g_pDropListCloseButton = nullptr;
SFlatWindow* g_pDropFilterBackground = nullptr;

namespace {

constexpr uint32_t kHeaderColor = 0xFFF0C878;
constexpr uint32_t kFrameLine = 0xFF3A322A;
constexpr uint32_t kFrameFill = 0xFF25201A;
constexpr uint32_t kBackgroundColor = 0xFF1E1A16;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kPreviewPicture = -31101;
constexpr int32_t kFlatSpriteKind = 4;
// In layout units; scaled by the x scale before it is added to the list's width.
constexpr float kMobListWidening = 44.0f;

// A flat button of the window; a drop-mode-only one neither draws nor reacts in filter mode.
struct DlBtn : SFlatButton {
    DlBtn(const char* szCaption, int32_t nStyle, int32_t bDropModeOnly)
        : SFlatButton(0, 0, 10, 10, szCaption, nStyle), m_bDropModeOnly(uint8_t(bDropModeOnly != 0)) {}
    ~DlBtn() override = default;
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override {
        // Returning 0 leaves the event unhandled, so a button that isn't drawn can't be clicked by
        // accident.
        if (m_bDropModeOnly != 0 && g_nDropListMode != 1) {
            return 0;
        }
        return SButton::OnMouseEvent(uMessage, uButtons, nX, nY);
    }
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override {
        if (m_bDropModeOnly == 0 || g_nDropListMode == 1) {
            SFlatButton::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
        }
    }
    uint8_t m_bDropModeOnly = 0;
};

// A turn or zoom button: there only while a monster model is shown.
struct DlRotBtn : DlBtn {
    explicit DlRotBtn(const char* szCaption) : DlBtn(szCaption, 0, 1) {}
    ~DlRotBtn() override = default;
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override {
        return IsDropListRotateEnabled() ? SButton::OnMouseEvent(uMessage, uButtons, nX, nY) : 0;
    }
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override {
        if (IsDropListRotateEnabled()) {
            SFlatButton::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
        }
    }
};

// The panel the selected monster's preview is drawn into; each draw offers the model key to the preview.
struct DlModelImage : SPanel {
    DlModelImage() : SPanel(kPlainPicture, 0, 0, 1, 1, 0xFFFFFFFF, kFlatSpriteKind) {
        m_bTakesMouse = 0;
        SPanel::SetPicture(kPreviewPicture);
    }
    ~DlModelImage() override = default;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override {
        // The mode is tested first, so in filter mode the key isn't offered to the preview at all.
        // When the preview has nothing to show for the key, the panel isn't drawn either.
        if (g_nDropListMode == 1 && ShowDropListPreviewModel(g_aDropListModelKey)) {
            SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
        }
    }
};

// A plain rectangle of the preview's frame, drawn in drop mode only.
struct DlModelRect : SPanel {
    explicit DlModelRect(uint32_t dwColor) : SPanel(kPlainPicture, 0, 0, 1, 1, dwColor, kFlatSpriteKind) {
        m_bTakesMouse = 0;
    }
    ~DlModelRect() override = default;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override {
        if (g_nDropListMode == 1) {
            SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
        }
    }
};

// Null when the container is null, the id is unknown or the control is of another class, so one
// test by the caller covers all three.
template <typename T> T* Find(SControlContainer* pContainer, int32_t nId) {
    return pContainer != nullptr ? dynamic_cast<T*>(pContainer->FindControl(nId)) : nullptr;
}

// Gives a new control its id and sends its events to the container, while it hangs in the tree
// below pParent, which may be a different control.
void Adopt(SControl* pControl, int32_t nId, SControlContainer* pContainer, SControl* pParent) {
    pControl->SetControlId(nId);
    pControl->SetEventListener(pContainer);
    pParent->AddChild(pControl);
}

// Moves the root left until its right edge is on the screen, never to a negative x.
void FitRootToScreen(SControl* pRoot) {
    // The largest x at which the window still fits. With a screen 1024 wide and a window of 798, d
    // is 226: a window at x 300 moves to 226, one at 100 stays. A window wider than the screen
    // gives a negative d and isn't moved.
    const float d = GetRenderWidth() - pRoot->m_fWidth;
    if (d >= 0.0f && d < pRoot->m_fX) {
        pRoot->SetPosition(d, pRoot->m_fY);
    }
}

void SetTextAt(SControlContainer* pContainer, int32_t nId, const char* szText, uint32_t dwColor, float fX, float fY) {
    if (auto* pText = Find<SText>(pContainer, nId)) {
        // A null text keeps the wording the control has and changes only its colour and place.
        if (szText != nullptr) {
            pText->SetText(szText, 0);
        }
        pText->SetTextColor(dwColor);
        // Width 0 keeps the control's size.
        PlaceDropListControl(pText, fX, fY, 0, 0);
    }
}

// The buttons shown in drop mode, in their order: the fixed regions but 9 and 10, then the extra regions.
int32_t DropModeRegionButtons(int32_t (&anIds)[kDropListFixedRegions + kDropListExtraRegions]) {
    int32_t n = 0;
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        if (r.nRegionIndex != 9 && r.nRegionIndex != 10) {
            anIds[n++] = r.nControlId;
        }
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        anIds[n++] = r.nControlId;
    }
    return n;
}

// The labels keep the eleventh region's second name that the "Drop List" tab gave it.
const char* ShownRegionName(int32_t nControlId) {
    const DropListRegion& rLast = g_aDropListFixedRegions[kDropListFixedRegions - 1];
    if (nControlId == rLast.nControlId && g_bDropListSecondRuneTrail) {
        return GetStringById(1801, "RUNE_TRAIL_2");
    }
    return GetDropListRegionName(nControlId);
}

} // namespace

bool IsDropListModelOn() {
    // The setting's field holds 0 while "DropListModel" switches the preview on.
    return GetSettings().m_nDropListModel == 0;
}

bool IsDropListRotateEnabled() {
    // Needs both drop mode and an active preview, so the turn and zoom buttons vanish as soon as
    // either ends.
    return g_nDropListMode == 1 && IsDropListPreviewActive();
}

// Takes layout units: at an x scale of 1.5, x 112 becomes 168. A width of 0 or less leaves the
// size alone, whatever the height says. Null is accepted because callers pass the result of a
// lookup or a replacement straight in.
void PlaceDropListControl(SControl* pControl, float fX, float fY, float fWidth, float fHeight) {
    if (pControl == nullptr) {
        return;
    }
    pControl->SetPosition(fX * g_fDropListScaleX, fY * g_fDropListScaleY);
    if (fWidth > 0.0f) {
        pControl->SetSize(fWidth * g_fDropListScaleX, fHeight * g_fDropListScaleY);
    }
}

// Makes a plain coloured rectangle that takes no mouse input, so it can lie behind or around
// controls without catching their clicks.
SPanel* AddDropListPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor) {
    auto* pPanel = new SPanel(kPlainPicture, 0, 0, 1, 1, dwColor, kFlatSpriteKind);
    pPanel->m_bTakesMouse = 0;
    PlaceDropListControl(pPanel, fX, fY, fWidth, fHeight);
    pParent->AddChild(pPanel);
    return pPanel;
}

void AddDropListFrame(SControl* pParent, float fX, float fY, float fWidth, float fHeight) {
    // The fill is one unit smaller on each side and goes in before the line panel. The window
    // relies on earlier children lying in front of later ones; in the other order the line panel
    // would cover the fill and no thin border would remain.
    AddDropListPanel(pParent, fX + 1, fY + 1, fWidth - 2, fHeight - 2, kFrameFill);
    AddDropListPanel(pParent, fX, fY, fWidth, fHeight, kFrameLine);
}

// Swaps a control for a flat button with the same id and parent. Place and size are not carried
// over: the new button starts at 0, 0 with size 10 x 10, so the caller or ArrangeDropListRegions
// has to place it. Null when the id isn't found or its control has no parent. A null caption takes
// over the old one.
SFlatButton* ReplaceWithDropListButton(SControlContainer* pContainer, int32_t nControlId, int32_t nStyle,
                                       int32_t bDropModeOnly, const char* szCaption) {
    SControl* pOld = pContainer != nullptr ? pContainer->FindControl(nControlId) : nullptr;
    if (pOld == nullptr || pOld->GetParent() == nullptr) {
        return nullptr;
    }
    if (szCaption == nullptr) {
        // A flat button keeps its caption in its text, a layout button in its sprite's text.
        auto* pOldFlat = dynamic_cast<SFlatButton*>(pOld);
        auto* pOldButton = dynamic_cast<SButton*>(pOld);
        if (pOldFlat != nullptr && pOldFlat->m_pCaption != nullptr) {
            szCaption = pOldFlat->m_pCaption->GetText();
        } else {
            szCaption = pOldButton != nullptr ? pOldButton->m_Sprite.m_szText : "";
        }
    }
    // The caption may still point into the old control, so the new button is built before the old
    // one is marked dead.
    auto* pButton = new DlBtn(szCaption, nStyle, bDropModeOnly);
    pButton->SetControlId(nControlId);
    pButton->SetEventListener(pContainer);
    pOld->GetParent()->AddChild(pButton);
    // Hidden as well as marked dead, so the old control isn't seen next to its replacement.
    pOld->SetVisible(0);
    pOld->MarkDeadWithFirstChildren();
    return pButton;
}

// Turns the built window into the flat one: scales first, then the root, the existing controls,
// the new ones and last the backgrounds. The order matters throughout, because the scales are read
// from the root's size before it changes and the order of the children decides what lies in front.
void LayoutDropListWindow(KXFieldScene& rScene) {
    SControl* pRoot = rScene.m_pDropListWindow;
    SControlContainer* pContainer = DropListContainer(rScene);
    // The close button is created further down, so finding it means the layout has been done. A
    // second run would take its scales from the enlarged root and add every new control twice.
    if (pRoot == nullptr || pContainer == nullptr || pContainer->FindControl(kDropListCloseId) != nullptr) {
        return;
    }
    if (pRoot->m_fWidth > 0.0f && pRoot->m_fHeight > 0.0f) {
        // The root still has its built size here, which counts as 530 x 480 units. A root of 795 x
        // 720 gives 1.5 on both axes, and the narrow width of 574 units then becomes 861. A root
        // without a size keeps the scales as they are.
        g_fDropListScaleX = pRoot->m_fWidth / 530.0f;
        g_fDropListScaleY = pRoot->m_fHeight / 480.0f;
    }
    const bool bPreview = IsDropListModelOn();
    g_fDropListWidth = bPreview ? kDropListPreviewWidth : kDropListNarrowWidth;

    if (auto* pPanel = dynamic_cast<SPanel*>(pRoot)) {
        // The root's own picture gives way to the flat background added near the end.
        pPanel->SetPicture(kPlainPicture);
        pPanel->m_Sprite.m_dwColor = 0;
    }
    // The position is divided by the scale because PlaceDropListControl multiplies it again, so
    // the root stays where it is and only its size changes.
    PlaceDropListControl(pRoot, pRoot->m_fX / g_fDropListScaleX, pRoot->m_fY / g_fDropListScaleY, g_fDropListWidth,
                         kDropListHeight);
    FitRootToScreen(pRoot);

    if (auto* pTitle = Find<SText>(pContainer, kDropListTitleId)) {
        pTitle->m_nAlignment = 0;
    }
    SetTextAt(pContainer, kDropListTitleId, GetStringById(2083, "Drop List"), kHeaderColor, 10, 8);
    if (SControl* p = pContainer->FindControl(kDropListHiddenId)) {
        p->SetVisible(0);
    }
    SetTextAt(pContainer, kDropListMobHeaderId, nullptr, kHeaderColor, 112, 66);
    SetTextAt(pContainer, kDropListDropHeaderId, nullptr, kHeaderColor, 266, 66);

    // The frames are added after the controls they surround, which puts them behind those
    // controls.
    AddDropListFrame(pRoot, 10, 64, 98, 22);
    PlaceDropListControl(pContainer->FindControl(kDropListSearchBoxId), 14, 67, 74, 16);
    PlaceDropListControl(pContainer->FindControl(kDropListSearchSideId), 88, 66, 18, 18);
    AddDropListFrame(pRoot, 110, 86, 146, 380);
    AddDropListFrame(pRoot, 258, 86, 306, 306);
    PlaceDropListControl(pContainer->FindControl(kDropListGridId), 260, 88, 0, 0);
    if (auto* pList = Find<SListBox>(pContainer, kDropListMobListId)) {
        PlaceDropListControl(pList, 112, 88, 0, 0);
        // The list and its frame both start near x 110; the extra width is added to the list's
        // present size, and the scroll bar moves by the same distance to keep its place at the
        // right edge.
        const float fMore = kMobListWidening * g_fDropListScaleX;
        pList->SetSize(pList->m_fWidth + fMore, pList->m_fLayoutHeight);
        if (pList->m_pScrollBar != nullptr) {
            pList->m_pScrollBar->SetPosition(pList->m_pScrollBar->m_fX + fMore, pList->m_pScrollBar->m_fY);
        }
    }
    AddDropListPanel(pRoot, 10, 60, 554, 1, kFrameLine);

    // These controls exist only while the setting is on. They sit at x 570 to 790, in the strip
    // that the preview width of 798 adds to the narrow 574.
    if (bPreview) {
        struct RotRow {
            const char* szCaption;
            int32_t nId;
            float fX;
        };
        static constexpr RotRow kRot[] = {{"<", kDropListRotateLeftId, 576},
                                          {">", kDropListRotateRightId, 756},
                                          {"-", kDropListZoomOutId, 649},
                                          {"+", kDropListZoomInId, 683}};
        // The buttons at y 482 lie over the picture, which reaches down to 508, so they have to be
        // added before it to stay in front.
        for (const RotRow& r : kRot) {
            auto* pButton = new DlRotBtn(r.szCaption);
            Adopt(pButton, r.nId, pContainer, pRoot);
            PlaceDropListControl(pButton, r.fX, 482, 28, 22);
        }
        auto* pImage = new DlModelImage();
        pRoot->AddChild(pImage);
        // Picture, fill and line are nested one unit apart, at x 572, 571 and 570 with widths 216,
        // 218 and 220, and are added from the front to the back.
        PlaceDropListControl(pImage, 572, 88, 216, 420);
        auto* pInner = new DlModelRect(kFrameFill);
        pRoot->AddChild(pInner);
        PlaceDropListControl(pInner, 571, 87, 218, 422);
        auto* pOuter = new DlModelRect(kFrameLine);
        pRoot->AddChild(pOuter);
        PlaceDropListControl(pOuter, 570, 86, 220, 424);
    }

    // Besides closing the window, its id marks the layout as done for the test at the top and for
    // ArrangeDropListRegions.
    auto* pClose = new DlBtn("X", 0, 0);
    Adopt(pClose, kDropListCloseId, pContainer, pRoot);
    PlaceDropListControl(pClose, g_fDropListWidth - 36, 5, 28, 22);
    g_pDropListCloseButton = pClose;

    struct ReplaceRow {
        int32_t nId;
        int32_t nStyle;
        int32_t nTextId;
        const char* szDefault;
        float fX, fY;
    };
    // The row without a default text passes a null caption, so that button keeps the wording of
    // the control it replaces.
    static constexpr ReplaceRow kReplaced[] = {{kDropListDropsTabId, 1, 2083, "Drop List", 10, 34},
                                               {kDropListFiltersTabId, 1, 2084, "Filters", 114, 34},
                                               {kDropListActionButtonId, 0, 0, nullptr, 112, 488},
                                               {kDropListClearFilterId, 0, 2085, "Clear Filter", 464, 488}};
    for (const ReplaceRow& r : kReplaced) {
        const char* szCaption = r.szDefault != nullptr ? GetStringById(r.nTextId, r.szDefault) : nullptr;
        PlaceDropListControl(ReplaceWithDropListButton(pContainer, r.nId, r.nStyle, 0, szCaption), r.fX, r.fY, 100, 22);
    }
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        // No place is given here: ArrangeDropListRegions at the end sets place, size and
        // visibility of the region buttons in both tables.
        ReplaceWithDropListButton(pContainer, r.nControlId, 0, 0, nullptr);
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        // The extra regions get new buttons instead of replacements, so id, listener and parent
        // are set by Adopt.
        auto* pButton = new DlBtn(GetStringById(r.nCaptionTextId, r.szCaption), 0, 1);
        Adopt(pButton, r.nControlId, pContainer, pRoot);
    }

    // Covers the whole window and therefore has to be the last child, behind everything added so
    // far.
    auto* pBackground = new SFlatWindow(0, 0, 10, 10, 30, kBackgroundColor);
    pBackground->m_bTakesMouse = 0;
    pRoot->AddChild(pBackground);
    PlaceDropListControl(pBackground, 0, 0, g_fDropListWidth, kDropListHeight);
    g_pDropListBackground = pBackground;
    MakePanelFixed(dynamic_cast<SPanel*>(pRoot));

    if (SControl* pFilter = pContainer->FindControl(kDropFilterWindowId)) {
        if (auto* pPanel = dynamic_cast<SPanel*>(pFilter)) {
            pPanel->SetPicture(kPlainPicture);
            pPanel->m_Sprite.m_dwColor = 0;
        }
        if (auto* pHint = Find<SText>(pContainer, kDropFilterHintId)) {
            pHint->SetTextColor(kHeaderColor);
        }
        // The filter window gets its own background the same way; PlaceDropListFilterWindow
        // resizes it whenever the filter window is placed.
        auto* pFilterBackground = new SFlatWindow(0, 0, 10, 10, 0, kBackgroundColor);
        pFilterBackground->m_bTakesMouse = 0;
        pFilter->AddChild(pFilterBackground);
        g_pDropFilterBackground = pFilterBackground;
        MakePanelFixed(dynamic_cast<SPanel*>(pFilter));
        RegisterTopWindow(pFilter);
    }
    RegisterTopWindow(pRoot);
    // Has to come last: it returns without effect until the close button exists, and it sizes the
    // background through the pointer set above. Mode 1 is the drop mode.
    ArrangeDropListRegions(pContainer, 1);
}

void RefreshDropListRegionLabels(SControlContainer* pContainer) {
    auto label = [pContainer](int32_t nId) {
        // An id without a flat button is skipped, so a missing region does no harm.
        auto* pButton = Find<SFlatButton>(pContainer, nId);
        if (pButton == nullptr) {
            return;
        }
        // With matches the count follows the name, as in "Name (3)"; below 1 the name stands
        // alone. A caption over 95 bytes is cut.
        const int32_t n = CountDropListMatches(GetDropListRegionIndex(nId));
        char szCaption[96];
        if (n >= 1) {
            std::snprintf(szCaption, sizeof(szCaption), "%s (%d)", ShownRegionName(nId), n);
        } else {
            std::snprintf(szCaption, sizeof(szCaption), "%s", ShownRegionName(nId));
        }
        pButton->SetText(szCaption);
    };
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        label(r.nControlId);
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        label(r.nControlId);
    }
}

// Sets the window up for drop mode (1) or filter mode (2) by the mode passed in, not by
// g_nDropListMode. It can be called again after each search or change of mode, since it hides all
// region buttons before it shows the ones it wants.
void ArrangeDropListRegions(SControlContainer* pContainer, int32_t nMode) {
    if (pContainer == nullptr || pContainer->FindControl(kDropListCloseId) == nullptr) {
        return;
    }
    int32_t anAll[kDropListFixedRegions + kDropListExtraRegions] = {};
    // Filter mode collects no ids, so every region button stays hidden there.
    const int32_t nAll = nMode == 1 ? DropModeRegionButtons(anAll) : 0;
    int32_t anShown[kDropListFixedRegions + kDropListExtraRegions] = {};
    int32_t nShown = 0;
    for (int32_t i = 0; i < nAll; ++i) {
        // Regions without a match drop out before the rows are numbered, so the remaining buttons
        // move up without gaps.
        if (!HasNoDropListMatches(anAll[i])) {
            anShown[nShown++] = anAll[i];
        }
    }
    if (nMode == 1) {
        RefreshDropListRegionLabels(pContainer);
    }
    for (const DropListRegion& r : g_aDropListFixedRegions) {
        if (SControl* p = pContainer->FindControl(r.nControlId)) {
            p->SetVisible(0);
        }
    }
    for (const DropListRegion& r : g_aDropListRegions) {
        if (SControl* p = pContainer->FindControl(r.nControlId)) {
            p->SetVisible(0);
        }
    }
    for (int32_t i = 0; i < nShown; ++i) {
        if (SControl* p = pContainer->FindControl(anShown[i])) {
            // Rows are 19 units apart and 17 high, which leaves a gap of 2: the first is at y 92,
            // the fourth at 92 + 3 x 19 = 149.
            PlaceDropListControl(p, 10, 92.0f + 19.0f * float(i), 96, 17);
            p->SetVisible(1);
        }
    }
    const float w = nMode == 1 ? g_fDropListWidth : kDropListNarrowWidth;
    if (nMode == 2) {
        // Leaving drop mode forgets the chosen monster's model; SetDropListModelKey gets a new one
        // when a row is shown again.
        SetDropListModelKey(nullptr);
    }
    if (SControl* pRoot = pContainer->FindControl(kDropListRootId)) {
        pRoot->SetSize(w * g_fDropListScaleX, kDropListHeight * g_fDropListScaleY);
        // Needed on the way back to drop mode, where the window can grow from 574 to 798 units and
        // pass the right edge of the screen.
        FitRootToScreen(pRoot);
    }
    PlaceDropListControl(g_pDropListBackground, 0, 0, w, kDropListHeight);
    // The close button keeps 36 units from the right edge, so it has to move with the width: x 538
    // in the narrow window, 762 in the wide one.
    PlaceDropListControl(g_pDropListCloseButton, w - 36, 5, 28, 22);
    if (auto* pTab = Find<SButton>(pContainer, kDropListDropsTabId)) {
        pTab->SetSelected(nMode == 1 ? 1 : 0);
    }
    if (auto* pTab = Find<SButton>(pContainer, kDropListFiltersTabId)) {
        pTab->SetSelected(nMode == 2 ? 1 : 0);
    }
}
