// The companion window's keys and clicks from outside its controls: F12, the name entry box, the gear
// slot grids and the bag grids while a gear slot is chosen.
#include <cstring>

#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "rules/item_slot.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Turns keys, typed text and clicks into changes of the companion window's state and into action
// requests. The name box and the text handler are tied together by a pending input code: opening
// the box sets it, and the handler takes the next text only while it is set. Gear goes on in two
// clicks: one on an empty gear slot stores the choice in the window state, and one on a filled bag
// cell sends that slot with the bag position. A handler returns false for input that is not its
// own, and true once it has claimed it, even if nothing could be done.
constexpr int32_t kTextEntryPromptId = 65888;
constexpr int32_t kTextEntryEditId = 65889;
constexpr int32_t kTextEntryRaisedId = 574;
constexpr int32_t kTextEntrySideId = 90113;
constexpr int32_t kBadNameText = 4689;
// One byte below the buffer size, which leaves room for the terminating zero.
constexpr int32_t kNameBytes = kMercenaryNewNameBytes - 1;

bool IsPartOn() {
    return g_MercenaryFlags.m_bMercenaryPart || g_MercenaryFlags.m_bDollPart;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The current container's own cursor comes first; the global one stands in when there is no
// container or it has no cursor.
bool CursorCarries() {
    SControlContainer* pContainer = GetCurrentContainer();
    const SCursor* pCursor =
        pContainer != nullptr && pContainer->m_pCursor != nullptr ? pContainer->m_pCursor : g_pCursor;
    return pCursor != nullptr && pCursor->m_pCarried != nullptr;
}

const ItemSlot& WornItem(int32_t m, int32_t nSlot) {
    return GetMercenaryState()->m_aGear[m][nSlot];
}

} // namespace

bool KXFieldScene::OnMercenaryKey(int32_t nKey) {
    if (nKey != kMercenaryKeyF12 || !IsMercenaryWindowBuilt() || !IsPartOn()) {
        return false;
    }
    const SControl* pFocus = m_pControlContainer != nullptr ? m_pControlContainer->m_pFocus : nullptr;
    // F12 is left alone while a text field has the focus, so typing never toggles the window.
    if (pFocus != nullptr && pFocus->m_nKind == kControlKindEditableText) {
        return false;
    }
    if (IsMercenaryWindowShown()) {
        CloseMercenaryWindow();
    } else {
        // Opening is only requested here, and nothing is shown yet; closing is done at once.
        SendMercenaryAction(kMercenaryActionOpen, 0, 0);
    }
    return true;
}

void OpenMercenaryNameInput(const char* szPrompt, int32_t nMaxLength) {
    KXFieldScene* pScene = g_MercenaryWindowControls.m_pScene;
    MercenaryWindowPanel* pWindow = g_MercenaryWindowControls.m_Window.Get();
    if (pScene == nullptr || pWindow == nullptr || pScene->m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rContainer = *pScene->m_pControlContainer;
    auto* pPrompt = dynamic_cast<SText*>(rContainer.FindControl(kTextEntryPromptId));
    auto* pEdit = dynamic_cast<SEditableText*>(rContainer.FindControl(kTextEntryEditId));
    SControl* pBox = rContainer.FindControl(windowfamily::kTextEntryPanelId);
    // All three controls must be found before anything changes, so a missing one leaves the
    // pending code and the focus as they were.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    // Marks the next entered text as a mercenary name; OnMercenaryTextInput passes on text that
    // arrives under another code.
    pScene->m_nPendingInputCode = kMercenaryNameInputCode;
    pPrompt->SetText(szPrompt != nullptr ? szPrompt : "", 0);
    pEdit->SetInputText("");
    pEdit->m_nMaxLength = nMaxLength;
    rContainer.SetFocus(pEdit);
    // The box goes over the companion window, for drawing and for the mouse alike.
    SControl* pRaised = rContainer.FindControl(kTextEntryRaisedId);
    // Nodes are reordered only among siblings. The raised control goes after the window and the
    // box after the raised control, so the order must be kept.
    if (pRaised != nullptr && pRaised->GetParent() == pWindow->GetParent()) {
        MoveNodeAfter(pRaised, pWindow);
    }
    if (pRaised != nullptr && pBox->GetParent() == pRaised->GetParent()) {
        MoveNodeAfter(pBox, pRaised);
    }
    pBox->SetVisible(1);
    if (pRaised != nullptr) {
        pRaised->SetVisible(1);
    }
    if (SControl* pSide = rContainer.FindControl(kTextEntrySideId)) {
        pSide->SetVisible(0);
    }
}

bool KXFieldScene::OnMercenaryTextInput(const char* szText) {
    if (m_nPendingInputCode != kMercenaryNameInputCode) {
        return false;
    }
    // Cleared before the other checks, so every later return leaves the request used up and a
    // second text is not taken for the same name.
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    windowfamily::SetShown(*this, windowfamily::kTextEntryPanelId, 0);
    if (!IsMercenaryWindowShown() || szText == nullptr) {
        return true;
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    char szName[kMercenaryNewNameBytes];
    CutTextAtCharacter(szName, sizeof(szName), szText, kNameBytes);
    char* pStart = szName;
    // The loop ends at the terminator, which is not a blank, so an entry of blanks alone becomes
    // an empty name.
    while (IsBlank(*pStart)) {
        ++pStart;
    }
    size_t uLength = std::strlen(pStart);
    while (uLength > 0 && IsBlank(pStart[uLength - 1])) {
        --uLength;
    }
    pStart[uLength] = '\0';
    // A longer entry is refused whole: the name it would be cut to is not what the player typed.
    if (std::strlen(szText) <= size_t(kNameBytes) && IsValidMercenaryName(pStart)) {
        std::memmove(w.m_szNewName, pStart, uLength + 1);
        w.m_nOverlayMode = 4;
        w.m_bRedraw = true;
    } else {
        ShowMercenaryNotice(GetListedText(kBadNameText), kMercenaryFailureColour);
    }
    return true;
}

bool KXFieldScene::OnMercenaryGearGridClick(int32_t nGridId) {
    const int32_t nSlot = GetGearSlotFromControlId(nGridId);
    if (nSlot < 0) {
        return false;
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    const int32_t m = w.m_nSelectedMercenary;
    // The click belongs to a gear grid, so it is consumed even when no request may be sent.
    if (!IsMercenaryWindowShown() || !g_MercenaryState.m_bReceived || !IsMercenaryHired(m) || IsGearActionBusy()) {
        return true;
    }
    // A filled slot sends its request straight away and drops any pending choice; an empty slot is
    // only chosen, and a second click on it takes the choice back.
    if (WornItem(m, nSlot).m_nItemCode >= 1) {
        w.m_nChosenGearSlot = -1;
        SendMercenaryAction(33, m, nSlot);
        SetGearActionBusy();
    } else if (w.m_nChosenGearSlot == nSlot) {
        w.m_nChosenGearSlot = -1;
    } else {
        w.m_nChosenGearSlot = nSlot;
        // The bag is opened for the second click, but only if hidden, since the call is a toggle
        // and would otherwise close it.
        if (m_pInventoryWindow != nullptr && m_pInventoryWindow->IsVisible() == 0) {
            ToggleInventory();
        }
    }
    w.m_bRedraw = true;
    return true;
}

bool KXFieldScene::OnMercenaryBagGridClick(int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    MercenaryWindowState& w = g_MercenaryWindow;
    // Without a chosen gear slot, or with an item on the cursor, the bag click is not claimed.
    if (w.m_nChosenGearSlot < 0 || !IsMercenaryWindowShown() || nGridId < kMercenaryFirstBagGridId ||
        nGridId >= kMercenaryFirstBagGridId + kFieldBagPages || pGrid == nullptr || CursorCarries()) {
        return false;
    }
    SGridControlItem* pCell = pGrid->PickItemAt(nColumn, nRow);
    const ItemSlot* pItem = pCell != nullptr ? pCell->GetItem() : nullptr;
    if (pItem == nullptr || pItem->m_nItemCode <= 0) {
        return false;
    }
    const int32_t m = w.m_nSelectedMercenary;
    if (!IsMercenaryHired(m) || IsGearActionBusy()) {
        return true;
    }
    // Flattens page, row and column into one bag index, at 30 cells a page and 5 a row: column 2,
    // row 1 of the third page gives 60 + 5 + 2 = 67.
    const int32_t nPosition = (nGridId - kMercenaryFirstBagGridId) * 30 + nRow * 5 + nColumn;
    const int32_t anValues[4] = {nPosition, 0, 0, 0};
    SendMercenaryAction(32, m, w.m_nChosenGearSlot, anValues);
    // The choice is spent with the request, so the next bag click is no longer claimed here.
    w.m_nChosenGearSlot = -1;
    SetGearActionBusy();
    return true;
}
