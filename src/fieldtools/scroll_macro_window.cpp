// The scroll macro window: its build, the A key's toggle, the four buttons and the refresh.
#include "fieldtools/scroll_macro_window.h"

#include <cstdio>
#include <cstring>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Builds and drives a three-row window in which at most one scroll family is switched on at a
// time. BuildScrollMacroWindow makes a hidden window, and ToggleScrollMacroWindow shows or hides
// it. OnScrollMacroControl changes the flags g_abScrollMacroOn and g_bScrollMacroRunning, and
// RefreshScrollMacroWindow copies flags and item counts into the texts and buttons. Row k is the
// same family in every array here, so ScrollMacroItems, the flags, the count texts, the buttons
// and the control ids must keep one order. The build has to come first: without a window, the
// toggle and the refresh return at once.
NodeRef<ScrollMacroWindow> g_pScrollMacroWindow;
SText* g_apScrollMacroCountText[kScrollMacroFamilies] = {};
SFlatButton* g_apScrollMacroButton[kScrollMacroFamilies] = {};
uint8_t g_bScrollMacroWindowPlaced = 0;

namespace {

constexpr int32_t kDisplayOnlyGridKind = 55;
constexpr uint32_t kNeededMessageMs = 5000;

// The window takes the text as its child, so the returned pointer is only borrowed and must not be
// deleted by the caller.
SText* AddText(SControl& rWindow, const char* szText, uint32_t dwColor, float fX, float fY, float fW, float fH) {
    auto* pText = new SText(-2, szText, dwColor, fX, fY, fW, fH, 0, 0x77777777, 1, 0);
    rWindow.AddChild(pText);
    return pText;
}

// The listener is the control container, not the window. The id is what tells the buttons apart
// later, as OnScrollMacroControl works out the row from it. A new button therefore needs an id
// inside the range IsScrollMacroControl accepts, now 255721 to 255724.
SFlatButton* AddButton(SControl& rWindow, SControlContainer& rControls, int32_t nId, float fX, float fY, float fW,
                       float fH, const char* szCaption) {
    auto* pButton = new SFlatButton(fX, fY, fW, fH, szCaption, 0);
    pButton->SetControlId(nId);
    pButton->SetEventListener(&rControls);
    rWindow.AddChild(pButton);
    return pButton;
}

// Hides the window together with the layout control, if the container has one. The on/off flags
// are left alone, so closing the window does not switch a family off.
void HideWithLayoutControl(KXFieldScene& rScene) {
    if (ScrollMacroWindow* pWindow = g_pScrollMacroWindow.Get()) {
        pWindow->SetVisible(0);
    }
    if (rScene.m_pControlContainer != nullptr) {
        if (SControl* p = rScene.m_pControlContainer->FindControl(kScrollMacroLayoutControlId)) {
            p->SetVisible(0);
        }
    }
}

// Looks at one equipment slot only, so the item lying elsewhere does not count. Without an object
// manager the answer is false.
bool HasNeededItem() {
    return g_pObjectManager != nullptr &&
           g_pObjectManager->m_OwnCharacter.m_aEquipment[kScrollMacroNeededSlot].m_nItemCode == kScrollMacroNeededItem;
}

} // namespace

ScrollMacroWindow::ScrollMacroWindow()
    : SFlatWindow(0.0f, 0.0f, kScrollMacroWindowWidth, kScrollMacroWindowHeight, 30.0f, 0xFF1E1A16) {}
// This body runs before the base class destructors, while the child list can still be walked.
// Clearing by pointer match keeps RefreshScrollMacroWindow from writing to texts and buttons that
// are gone.
ScrollMacroWindow::~ScrollMacroWindow() {
    // The counts and buttons are this window's children: they go with it (a newer window's stay).
    for (const TreeNode* p = GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        for (int k = 0; k < kScrollMacroFamilies; ++k) {
            if (p == g_apScrollMacroCountText[k]) {
                g_apScrollMacroCountText[k] = nullptr;
            }
            if (p == g_apScrollMacroButton[k]) {
                g_apScrollMacroButton[k] = nullptr;
            }
        }
    }
}

void KXFieldScene::BuildScrollMacroWindow() {
    if (ScrollMacroWindow* pOld = g_pScrollMacroWindow.Get()) {
        pOld->SetVisible(0);
    }
    // The reference is dropped before the container check, so a build that stops there leaves no
    // window and the toggle then does nothing.
    g_pScrollMacroWindow.Reset();
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    auto* pWindow = new ScrollMacroWindow();
    AddText(*pWindow, GetStringById(1702, "Macro de Pergaminho Elemental"), 0xFFF0C878, 10, 8, 240, 18);
    AddButton(*pWindow, *pControls, kScrollMacroCloseId, 264, 5, 28, 22, "X");
    AddText(*pWindow, GetStringById(1701, "Selecione um pergaminho"), 0xFFA89F92, 14, 40, 272, 16);
    for (int k = 0; k < kScrollMacroFamilies; ++k) {
        // Rows start at 66 and lie 30 apart: 66, 96 and 126 for k = 0, 1 and 2. The stripes below
        // use the same numbers, so change both together.
        const float fY = 66.0f + 30.0f * float(k);
        auto* pGrid = new SGridControl(-1, 1, 1, 14, fY + 1, 26, 26, 0);
        pGrid->m_nGridKind = kDisplayOnlyGridKind;
        ItemSlot icon{};
        icon.m_nItemCode = int16_t(ScrollMacroItems[k]);
        // The icon is resized only if the grid took the item; 26 matches the grid's own width and
        // height, multiplied by the render scale.
        if (pGrid->AddItem(&icon, 0, 0) == 1) {
            if (SGridControlItem* pItem = pGrid->PickItemAt(0, 0)) {
                pItem->m_fWidth = 26.0f * g_fRenderScaleX;
                pItem->m_fHeight = 26.0f * g_fRenderScaleY;
            }
        }
        pWindow->AddChild(pGrid);
        AddText(*pWindow, GetItemDef(ScrollMacroItems[k]).m_szName, 0xFFF2EEE6, 48, fY + 6, 130, 16);
        g_apScrollMacroCountText[k] = AddText(*pWindow, "x0", 0xFFE0E0E0, 180, fY + 6, 40, 16);
        g_apScrollMacroButton[k] =
            AddButton(*pWindow, *pControls, kScrollMacroFirstButtonId + k, 222, fY + 2, 64, 24, "OFF");
    }
    for (int j = 0; j < kScrollMacroFamilies; ++j) {
        auto* pStripe = new SPanel(-1, 10, 66.0f + 30.0f * float(j), 280, 28, j % 2 == 0 ? 0xFF25201A : 0xFF2A241D,
                                   kSpriteKindStretched);
        // A stripe spans x 10 to 290 and so lies over the same area as the row's button at 222 to
        // 286. It must not take the mouse, or it could catch clicks meant for the button.
        pStripe->m_bTakesMouse = 0;
        pWindow->AddChild(pStripe);
    }
    MakePanelFixed(pWindow);
    RegisterTopWindow(pWindow);
    pControls->AddControl(pWindow);
    // Centred across and a fifth of the way down: with a render width of 1024 and a window width
    // of 300, x is 512 - 150 = 362.
    pWindow->SetPosition(GetRenderWidth() * 0.5f - pWindow->m_fWidth * 0.5f, GetRenderHeight() / 5.0f);
    pWindow->SetVisible(0);
    g_pScrollMacroWindow.Set(pWindow);
    // The flag belongs to the new window, so it starts at 0 again. If the player shop window does
    // not exist yet, the flag stays 0 and ToggleScrollMacroWindow does the placing when it next
    // shows the window.
    g_bScrollMacroWindowPlaced = 0;
    if (m_pPlayerShopWindow != nullptr) {
        PlaceNodeAfter(pWindow, m_pPlayerShopWindow);
        g_bScrollMacroWindowPlaced = 1;
    }
}

void KXFieldScene::ToggleScrollMacroWindow() {
    ScrollMacroWindow* pWindow = g_pScrollMacroWindow.Get();
    if (pWindow == nullptr) {
        return;
    }
    if (pWindow->IsVisible() != 0) {
        HideWithLayoutControl(*this);
        return;
    }
    if (g_bScrollMacroWindowPlaced == 0 && m_pPlayerShopWindow != nullptr) {
        PlaceNodeAfter(pWindow, m_pPlayerShopWindow);
        g_bScrollMacroWindowPlaced = 1;
    }
    // The build leaves "x0" and "OFF" in the rows, so each showing needs the refresh to bring in
    // the current counts and flags.
    pWindow->SetVisible(1);
    RefreshScrollMacroWindow();
}

int32_t KXFieldScene::OnScrollMacroControl(int32_t nControlId) {
    if (nControlId == kScrollMacroCloseId) {
        HideWithLayoutControl(*this);
        return 0;
    }
    // Ids 255721, 255722 and 255723 give rows 0, 1 and 2; anything else is ignored before k is
    // used as an index.
    const int32_t k = nControlId - kScrollMacroFirstButtonId;
    if (k < 0 || k >= kScrollMacroFamilies) {
        return 0;
    }
    // This test comes before any flag is touched, so a press without the needed item only shows
    // the message.
    if (!HasNeededItem()) {
        char szText[128];
        FormatDataText(szText, sizeof(szText), GetStringById(1937, "Necessario %s"), "Necessario %s",
                       GetItemDef(kScrollMacroNeededItem).m_szName);
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->ShowMessage(szText, kNeededMessageMs);
            m_pMessagePanel->Show(1, 0);
        }
        return 0;
    }
    // The new state is read before the memset wipes it. With row 0 on, a press on row 2 gives s =
    // 1 and flags 0, 0, 1; a second press on row 2 gives s = 0, all flags 0 and the running flag
    // 0.
    const uint8_t s = g_abScrollMacroOn[k] != 0 ? 0 : 1;
    std::memset(g_abScrollMacroOn, 0, sizeof(g_abScrollMacroOn));
    g_abScrollMacroOn[k] = s;
    g_bScrollMacroRunning = s;
    if (s != 0) {
        g_nScrollMacroNextStep = 0;
    }
    RefreshScrollMacroWindow();
    return 0;
}

void RefreshScrollMacroWindow() {
    if (!g_pScrollMacroWindow) {
        return;
    }
    for (int k = 0; k < kScrollMacroFamilies; ++k) {
        // Each pointer is tested because the window's destructor sets them to null one by one.
        if (SText* pCount = g_apScrollMacroCountText[k]) {
            // The longest 32-bit number has 11 characters, so with the "x" and the ending zero 13
            // of the 24 bytes are used.
            char szCount[24];
            std::snprintf(szCount, sizeof(szCount), "x%d", int(CountItemAmount(ScrollMacroItems[k])));
            pCount->SetText(szCount, 0);
        }
        if (SFlatButton* pButton = g_apScrollMacroButton[k]) {
            pButton->SetText(g_abScrollMacroOn[k] != 0 ? "ON" : GetStringById(1700, "OFF"));
            pButton->SetSelected(g_abScrollMacroOn[k] != 0 ? 1 : 0);
        }
    }
}
