// The drawing kit's pools, rectangle queues, panels, icons, buttons, click areas and id maps.
#include "mercenaries/mercenary_kit.h"

#include <algorithm>

#include "mercenaries/mercenary_rules.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_button.h"
#include "ui/s_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Turns drawing calls in design units into placed controls taken from fixed pools.
// AttachMercenaryKit comes first, then the pools are built, panels last; after that each redraw
// runs BeginMercenaryUiFrame, the Add calls, FlushQueuedRects and HideUnusedPoolControls. The Add
// calls take the next free entry of a pool, so call order decides which control is used and, for
// panels, what lies on top. Rectangles wait in a front and a back queue and become panels at the
// flush. Clicks find their way back through control ids, which map to the command stored at the
// same index.
MercenaryKit g_MercenaryKit;

namespace {

constexpr int32_t kPlainPicture = -2;
constexpr int32_t kPanelSpriteKind = 4;
constexpr uint32_t kPoolPanelColour = 0xFF3A322A;
constexpr int kButtonCaptionBytes = 40;

// The pool pointers may be followed only while this holds, since the window's tree owns the
// controls.
bool KitLive() {
    return g_MercenaryKit.m_Window.Get() != nullptr;
}

void Show(SControl* pControl) {
    if (pControl != nullptr && pControl->IsVisible() == 0) {
        pControl->SetVisible(1);
    }
}

// Hides the pool's tail, from the first entry the redraw did not take; controls already hidden are
// left alone.
template <typename T, int N> void HideFrom(T* (&apPool)[N], int nFirst) {
    for (int i = std::max(nFirst, 0); i < N; ++i) {
        if (apPool[i] != nullptr && apPool[i]->IsVisible() != 0) {
            apPool[i]->SetVisible(0);
        }
    }
}

void Place(SControl* pControl, float fX, float fY, float fWidth, float fHeight) {
    pControl->SetPosition(ScaleMercenaryX(fX), ScaleMercenaryY(fY));
    pControl->SetSize(ScaleMercenaryX(fWidth), ScaleMercenaryY(fHeight));
}

// Null when the window is gone, the pool is spent or the entry was never built, so callers must
// test the result.
SPanel* TakePanel() {
    MercenaryKit& k = g_MercenaryKit;
    if (!KitLive() || k.m_nPanelsUsed >= kMercenaryPanelPool) {
        return nullptr;
    }
    return k.m_apPanels[k.m_nPanelsUsed++];
}

// A full queue drops the rectangle silently, which keeps the write inside the array.
void Queue(QueuedRect* pQueue, int& rCount, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    if (rCount >= kMercenaryRectQueue) {
        return;
    }
    pQueue[rCount++] = QueuedRect{fX, fY, fWidth, fHeight, dwColour};
}

} // namespace

MercenaryWindowPanel::MercenaryWindowPanel(float fWidth, float fHeight, float fTitleHeight, uint32_t dwColour)
    : SFlatWindow(0, 0, fWidth, fHeight, fTitleHeight, dwColour) {}
MercenaryWindowPanel::~MercenaryWindowPanel() = default;

// Deletes nothing: the controls belong to the window's tree, and only the kit's pointers to them
// are dropped.
void ResetMercenaryKit() {
    MercenaryKit& k = g_MercenaryKit;
    k.m_Window.Reset();
    std::fill(std::begin(k.m_apLabels), std::end(k.m_apLabels), nullptr);
    std::fill(std::begin(k.m_apButtons), std::end(k.m_apButtons), nullptr);
    std::fill(std::begin(k.m_apClickAreas), std::end(k.m_apClickAreas), nullptr);
    std::fill(std::begin(k.m_apPanels), std::end(k.m_apPanels), nullptr);
    k.m_nLabelsUsed = k.m_nButtonsUsed = k.m_nClickAreasUsed = k.m_nPanelsUsed = 0;
    std::fill(std::begin(k.m_aButtonCommands), std::end(k.m_aButtonCommands), MercenaryCommand{});
    std::fill(std::begin(k.m_aClickAreaCommands), std::end(k.m_aClickAreaCommands), MercenaryCommand{});
    // A stale entry equal to the next text would make AddLabel skip setting it on a newly built
    // label.
    std::fill(std::begin(k.m_aLabelCache), std::end(k.m_aLabelCache), LabelCacheEntry{});
    k.m_nFrontRects = k.m_nBackRects = 0;
    k.m_bFitNextLabel = false;
    k.m_bHoverRect = false;
}

// Must run before the pools are built, because the reset would wipe the pointers they store.
void AttachMercenaryKit(MercenaryWindowPanel* pWindow) {
    ResetMercenaryKit();
    g_MercenaryKit.m_Window.Set(pWindow);
}

void BuildMercenaryPanelPool(MercenaryWindowPanel* pWindow) {
    if (pWindow == nullptr) {
        return;
    }
    // A child added later comes earlier in the drawing walk: entry 0, added first, is drawn over the others,
    // and the pool, built after the labels and buttons, beneath them.
    for (int i = 0; i < kMercenaryPanelPool; ++i) {
        auto* pPanel = new SPanel(kPlainPicture, 0, 0, 10, 10, kPoolPanelColour, kPanelSpriteKind);
        pPanel->m_bTakesMouse = 0;
        pPanel->SetVisible(0);
        pWindow->AddChild(pPanel);
        g_MercenaryKit.m_apPanels[i] = pPanel;
    }
}

void BuildMercenaryButtonPool(MercenaryWindowPanel* pWindow, IEventListener* pListener) {
    if (pWindow == nullptr) {
        return;
    }
    for (int i = 0; i < kMercenaryButtonPool; ++i) {
        auto* pButton = new SFlatButton(0, 0, 80, 24, "", 0);
        // Ids run on from the base in pool order, so GetMercenaryCommand finds the index by
        // subtraction: 63005 is button 5. The 64 buttons end at 63063, just below the first click
        // area's id.
        pButton->SetControlId(kMercenaryFirstButtonId + i);
        pButton->SetEventListener(pListener);
        pButton->SetVisible(0);
        pWindow->AddChild(pButton);
        g_MercenaryKit.m_apButtons[i] = pButton;
    }
}

void BuildMercenaryClickAreaPool(MercenaryWindowPanel* pWindow, IEventListener* pListener) {
    if (pWindow == nullptr) {
        return;
    }
    for (int i = 0; i < kMercenaryClickAreaPool; ++i) {
        auto* pArea = new SButton(kPlainPicture, 0, 0, 10, 10, 0x00000000, 1, " ");
        pArea->SetControlId(kMercenaryFirstClickAreaId + i);
        pArea->SetEventListener(pListener);
        pArea->SetVisible(0);
        pWindow->AddChild(pArea);
        g_MercenaryKit.m_apClickAreas[i] = pArea;
    }
}

// The result points into the live table, and a later redraw can overwrite that entry; copy the
// command before doing anything that redraws.
const MercenaryCommand* GetMercenaryCommand(int32_t nControlId) {
    const MercenaryKit& k = g_MercenaryKit;
    if (nControlId >= kMercenaryFirstButtonId && nControlId < kMercenaryFirstButtonId + kMercenaryButtonPool) {
        return &k.m_aButtonCommands[nControlId - kMercenaryFirstButtonId];
    }
    if (nControlId >= kMercenaryFirstClickAreaId && nControlId < kMercenaryFirstClickAreaId + kMercenaryClickAreaPool) {
        return &k.m_aClickAreaCommands[nControlId - kMercenaryFirstClickAreaId];
    }
    return nullptr;
}

// With a render width twice the design width, 10 units become 20 pixels. The two axes scale
// separately, so equal units in x and y need not be equal on screen.
float ScaleMercenaryX(float fValue) {
    return fValue * GetRenderWidth() / g_fDesignWidth;
}

float ScaleMercenaryY(float fValue) {
    return fValue * GetRenderHeight() / g_fDesignHeight;
}

// Resets the counts but hides nothing, so a control used again by the coming redraw stays visible
// without being switched off and on.
void BeginMercenaryUiFrame() {
    MercenaryKit& k = g_MercenaryKit;
    k.m_nLabelsUsed = k.m_nButtonsUsed = k.m_nClickAreasUsed = k.m_nPanelsUsed = 0;
    k.m_nFrontRects = k.m_nBackRects = 0;
    k.m_bFitNextLabel = false;
}

// Belongs after the flush, which still takes panels; run earlier, it would hide panels that the
// flush then has to show again.
void HideUnusedPoolControls() {
    MercenaryKit& k = g_MercenaryKit;
    if (!KitLive()) {
        return;
    }
    HideFrom(k.m_apLabels, k.m_nLabelsUsed);
    HideFrom(k.m_apButtons, k.m_nButtonsUsed);
    HideFrom(k.m_apClickAreas, k.m_nClickAreasUsed);
    HideFrom(k.m_apPanels, k.m_nPanelsUsed);
}

// Front entries take the lower panel indices and so lie over the back ones. Icons and colour
// panels placed directly before the flush hold lower indices still and lie over both. When the
// panel pool runs short, the back rectangles are the first to be lost.
void FlushQueuedRects() {
    MercenaryKit& k = g_MercenaryKit;
    for (int i = 0; i < k.m_nFrontRects; ++i) {
        const QueuedRect& r = k.m_aFrontRects[i];
        AddColourPanel(r.m_fX, r.m_fY, r.m_fWidth, r.m_fHeight, r.m_dwColour);
    }
    for (int i = 0; i < k.m_nBackRects; ++i) {
        const QueuedRect& r = k.m_aBackRects[i];
        AddColourPanel(r.m_fX, r.m_fY, r.m_fWidth, r.m_fHeight, r.m_dwColour);
    }
    k.m_nFrontRects = k.m_nBackRects = 0;
}

void AddRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    MercenaryKit& k = g_MercenaryKit;
    Queue(k.m_aFrontRects, k.m_nFrontRects, fX, fY, fWidth, fHeight, dwColour);
}

// The fill is queued first and so lies over the border rectangle, of which a rim one unit wide
// stays visible. A 38 by 38 slot at (232, 474) gets a 36 by 36 fill at (233, 475).
void AddFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder) {
    AddRect(fX + 1, fY + 1, fWidth - 2, fHeight - 2, dwFill);
    AddRect(fX, fY, fWidth, fHeight, dwBorder);
}

void AddRectOutline(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    AddRect(fX, fY, fWidth, 1, dwColour);
    AddRect(fX, fY + fHeight - 1, fWidth, 1, dwColour);
    AddRect(fX, fY, 1, fHeight, dwColour);
    AddRect(fX + fWidth - 1, fY, 1, fHeight, dwColour);
}

void AddBackFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder) {
    MercenaryKit& k = g_MercenaryKit;
    // Both parts or neither: with 619 of the 620 entries taken, a lone fill would otherwise appear
    // without its border.
    if (kMercenaryRectQueue - k.m_nBackRects < 2) {
        return;
    }
    Queue(k.m_aBackRects, k.m_nBackRects, fX + 1, fY + 1, fWidth - 2, fHeight - 2, dwFill);
    Queue(k.m_aBackRects, k.m_nBackRects, fX, fY, fWidth, fHeight, dwBorder);
}

// The filled part goes in first to lie over the background. A ratio of 0.25 on a width of 200
// queues 50 units of colour, then the full 200; zero or less leaves the background alone.
void AddProgressBar(float fX, float fY, float fWidth, float fHeight, float fRatio, uint32_t dwColour) {
    fRatio = std::min(fRatio, 1.0f);
    if (fRatio > 0.0f) {
        AddRect(fX, fY, fWidth * fRatio, fHeight, dwColour);
    }
    AddRect(fX, fY, fWidth, fHeight, kMercenaryBarBackground);
}

// Takes a panel at once, without the queues, so a call made before the flush lands above every
// queued rectangle.
void AddColourPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    SPanel* pPanel = TakePanel();
    if (pPanel == nullptr) {
        return;
    }
    Place(pPanel, fX, fY, fWidth, fHeight);
    // The same panel may have been an icon in the last redraw, so picture, frame and colour are
    // all set again.
    pPanel->SetPicture(kPlainPicture);
    pPanel->m_Sprite.m_nFrame = 0;
    pPanel->m_Sprite.m_dwColor = dwColour;
    Show(pPanel);
}

void AddIconPanel(float fX, float fY, float fWidth, float fHeight, int32_t nIcon) {
    SPanel* pPanel = TakePanel();
    if (pPanel == nullptr) {
        return;
    }
    Place(pPanel, fX, fY, fWidth, fHeight);
    pPanel->SetPicture(kMercenaryIconPicture);
    // Icon numbers start at 1 and frames at 0, so icon 1 is frame 0.
    pPanel->m_Sprite.m_nFrame = nIcon - 1;
    pPanel->m_Sprite.m_dwColor = 0xFFFFFFFF;
    Show(pPanel);
}

// Gives the width in design units that covers as many pixels as the height does. With scales of 2
// in x and 1.5 in y, a height of 40 is 60 pixels, and the result, 30 units, is 60 pixels too.
float GetSquareIconWidth(float fHeight) {
    return fHeight * ScaleMercenaryY(1) / ScaleMercenaryX(1);
}

void AddIcon(float fX, float fY, float fHeight, int32_t nIcon, bool bShaded) {
    const float fWidth = GetSquareIconWidth(fHeight);
    // The shade is placed first so that it lies over the icon.
    if (bShaded) {
        AddColourPanel(fX, fY, fWidth, fHeight, kMercenaryIconShade);
    }
    AddIconPanel(fX, fY, fWidth, fHeight, nIcon);
}

void AddClickArea(float fX, float fY, float fWidth, float fHeight, int32_t nKind, int32_t nValue, int32_t nValue2) {
    MercenaryKit& k = g_MercenaryKit;
    if (!KitLive() || k.m_nClickAreasUsed >= kMercenaryClickAreaPool) {
        return;
    }
    const int i = k.m_nClickAreasUsed++;
    // The command is stored at the index the control's id was made from, which ties a click to
    // this call.
    k.m_aClickAreaCommands[i] = MercenaryCommand{nKind, nValue, nValue2};
    if (SButton* pArea = k.m_apClickAreas[i]) {
        Place(pArea, fX, fY, fWidth, fHeight);
        Show(pArea);
    }
}

void AddActionButton(float fX, float fY, float fWidth, float fHeight, const char* szText, int32_t nKind, int32_t nValue,
                     int32_t nValue2, bool bEnabled, bool bSelected) {
    MercenaryKit& k = g_MercenaryKit;
    if (!KitLive() || k.m_nButtonsUsed >= kMercenaryButtonPool) {
        return;
    }
    const int i = k.m_nButtonsUsed++;
    // A disabled button gets an empty command, so its id leads to kind 0 whatever the button held
    // in an earlier redraw.
    k.m_aButtonCommands[i] = bEnabled ? MercenaryCommand{nKind, nValue, nValue2} : MercenaryCommand{};
    SFlatButton* pButton = k.m_apButtons[i];
    if (pButton == nullptr) {
        return;
    }
    char szCaption[kButtonCaptionBytes + 1];
    CutTextAtCharacter(szCaption, sizeof(szCaption), szText, kButtonCaptionBytes);
    Place(pButton, fX, fY, fWidth, fHeight);
    pButton->SetText(szCaption);
    pButton->SetEnabled(bEnabled ? 1 : 0);
    pButton->SetSelected(bSelected ? 1 : 0);
    Show(pButton);
}

// Centred across, but with 35% of the spare height above: a window 600 high in a render height of
// 1000 starts at 140. A window larger than the screen starts at 0, keeping its top left corner in
// view.
void CenterMercenaryWindow() {
    MercenaryWindowPanel* pWindow = g_MercenaryKit.m_Window.Get();
    if (pWindow == nullptr) {
        return;
    }
    const float fX = std::max(0.0f, (GetRenderWidth() - pWindow->m_fWidth) * 0.5f);
    const float fY = std::max(0.0f, (GetRenderHeight() - pWindow->m_fHeight) * 0.35f);
    pWindow->SetPosition(fX, fY);
}

void SetMercenaryHoverRect(float fX, float fY, float fWidth, float fHeight) {
    g_MercenaryKit.m_bHoverRect = true;
    g_MercenaryKit.m_HoverRect = QueuedRect{fX, fY, fWidth, fHeight, 0};
}

void ClearMercenaryHoverRect() {
    g_MercenaryKit.m_bHoverRect = false;
}

// Touching edges do not count as overlap: a hover rectangle spanning x 0 to 10 misses one that
// starts at 10.
bool IsOverHoverRect(float fX, float fY, float fWidth, float fHeight) {
    const MercenaryKit& k = g_MercenaryKit;
    if (!k.m_bHoverRect) {
        return false;
    }
    const QueuedRect& h = k.m_HoverRect;
    return fX < h.m_fX + h.m_fWidth && h.m_fX < fX + fWidth && fY < h.m_fY + h.m_fHeight && h.m_fY < fY + fHeight;
}

// Tabs 0 to 6 have ids in a row; tab 7 stands apart at 63110, as 62959 belongs to plate 0. Numbers
// out of range also give 63110, so check the tab before calling.
int32_t GetMercenaryTabControlId(int32_t nTab) {
    return nTab >= 0 && nTab <= 6 ? 62952 + nTab : 63110;
}

// The inverse of GetMercenaryTabControlId, with -1 for an id that is no tab.
int32_t GetMercenaryTabFromControlId(int32_t nControlId) {
    if (nControlId >= 62952 && nControlId <= 62958) {
        return nControlId - 62952;
    }
    return nControlId == 63110 ? 7 : -1;
}

// Slot 3 breaks the row with 63116, which also answers for numbers out of range. These ids lie
// above the range IsMercenaryControl accepts.
int32_t GetGearGridControlId(int32_t nSlot) {
    return nSlot >= 0 && nSlot <= 2 ? 63111 + nSlot : 63116;
}

int32_t GetGearSlotFromControlId(int32_t nControlId) {
    if (nControlId >= 63111 && nControlId <= 63113) {
        return nControlId - 63111;
    }
    return nControlId == 63116 ? 3 : -1;
}

int32_t GetMercenaryPlateControlId(int32_t nPlate) {
    if (nPlate == 0) {
        return 62959;
    }
    return nPlate == 1 ? 62998 : 62999;
}

void BuildMercenaryLabelPool(MercenaryWindowPanel* pWindow) {
    if (pWindow == nullptr) {
        return;
    }
    for (int i = 0; i < kMercenaryLabelPool; ++i) {
        // Label i shares its index with cache entry i, so the pool's order must stay fixed while
        // the window lives.
        g_MercenaryKit.m_apLabels[i] = MakeMercenaryPoolLabel(pWindow);
    }
}
