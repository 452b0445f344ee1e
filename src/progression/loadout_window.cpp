// The equipment loadouts window: its build with the side button on the inventory, its buttons and confirm
// boxes, the set list and feature switch from the server, the redraw with gold and red frames, the
// per-frame check against the worn equipment and the placement beside the inventory.
#include <algorithm>
#include <cstring>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "progression/loadout_state.h"
#include "rules/character_record.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the hidden loadouts window and its side button, then drives them from clicks, server
// messages and a per-frame update. The side button does not open the window itself: it asks for
// the list, and the answer places and shows the window. Handlers change the shared state first and
// then call the refresh, which redraws from that state and stores a snapshot of what it drew. The
// update compares that snapshot with the live state to notice changed equipment, and it ends a
// wait that got no answer. A build has to come first, because most handlers return at once when
// the window reference is empty.
constexpr int32_t kWindowId = 62650;
constexpr int32_t kCloseId = 62651;
constexpr int32_t kFirstSetId = 62652;
constexpr int32_t kPutOnId = 62655;
constexpr int32_t kSaveId = 62656;
constexpr int32_t kClearId = 62657;
constexpr int32_t kFirstCellId = 62659;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr int32_t kGridKindWindowHooks = 55;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr uint32_t kTextBackground = 0x77777777;
constexpr float kWidth = 232;
constexpr float kHeight = 330;

constexpr uint32_t kWindowColour = 0xff1e1a16;
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kRed = 0xffff8a7a;
constexpr uint32_t kGrey = 0xffa89f92;
constexpr uint32_t kHintColour = 0xffbfb5a5;
constexpr uint32_t kCellBack = 0xff17130f;
constexpr uint32_t kSeparator = 0xff3a322a;

// Design-unit place of each equipment slot's cell, slots 1..14.
constexpr float kCellX[kLoadoutSlots] = {98, 98, 98, 55, 140, 55, 140, 13, 183, 13, 183, 13, 183, 13};
constexpr float kCellY[kLoadoutSlots] = {37, 91, 145, 128, 169, 85, 81, 125, 124, 170, 170, 80, 81, 36};

// Turns design units into render pixels. Control positions read or set after the build are
// compared with the render size, so design distances have to be multiplied by this first.
float ScaleX() {
    return GetRenderWidth() / g_fDesignWidth;
}
float ScaleY() {
    return GetRenderHeight() / g_fDesignHeight;
}

SText* MakeText(SControl* pParent, float fX, float fY, float fWidth, const char* szText, uint32_t dwColour) {
    auto* p = new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, 16, 0, kTextBackground, 1, kTextAlignLeft);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SFlatButton* MakeButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fWidth,
                        float fHeight, const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

SPanel* MakePanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour, bool bHidden) {
    auto* p = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
    p->m_bTakesMouse = 0;
    if (bHidden) {
        p->SetVisible(0);
    }
    pParent->AddChild(p);
    return p;
}

void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

void Enable(SControl* p, bool bEnabled) {
    if (p != nullptr) {
        p->SetEnabled(bEnabled ? 1 : 0);
    }
}

// Uses the scene's own inventory pointer when it is set and otherwise searches the control
// container by id. The result can be null, so callers have to check it.
SControl* Inventory(KXFieldScene& rScene) {
    if (rScene.m_pInventoryWindow != nullptr) {
        return rScene.m_pInventoryWindow;
    }
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(kSortInventoryWindowId)
                                                 : nullptr;
}

// For the free placement function, which gets no scene. The cast gives null when the current scene
// is not a field scene, and the placement then uses its default position.
SControl* CurrentInventory() {
    auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
    return pField != nullptr ? Inventory(*pField) : nullptr;
}

bool IsShown(const SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

void ClearMessageLines() {
    ShowLoadoutMessage("", kGrey);
}

// The set number shown is the index plus 1. The code handed to the box comes back to
// OnLoadoutConfirm, which sends the request; nothing is sent here.
void AskConfirm(KXFieldScene& rScene, int32_t nTextId, const char* szDefault, int32_t nCode) {
    char sz[200];
    FormatDataText(sz, sizeof(sz), GetStringById(nTextId, szDefault), szDefault, GetLoadoutState().m_nSelectedSet + 1);
    if (SMessageBox* pBox = rScene.GetConfirmBox()) {
        pBox->Ask(sz, nCode, nullptr);
        pBox->SetVisible(1);
    }
}

} // namespace

void KXFieldScene::BuildLoadoutWindow() {
    // Comes before the container check, so even a build that stops early leaves no control
    // pointers from the last scene in the state. It also turns the feature switch off until the
    // server sends it again.
    ResetLoadoutWindow();
    if (m_pControlContainer == nullptr) {
        return;
    }
    LoadoutState& s = GetLoadoutState();
    IEventListener* pListener = m_pControlContainer.get();
    auto* pRoot = new LoadoutWindow(0, 0, kWidth, kHeight, 30, kWindowColour);
    pRoot->SetControlId(kWindowId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);

    MakeText(pRoot, 10, 8, 160, GetStringById(1958, "Equipment loadouts"), kGold);
    MakeButton(pRoot, pListener, kCloseId, 190, 3, 36, 28, "X", 0);
    for (int32_t i = 0; i < kLoadoutSets; ++i) {
        // The buttons start at x 4, 80 and 156 with ids 62652 to 62654; the click handler gets the
        // set index back by subtracting the first id. Captions stay empty until the first refresh.
        s.m_apSetButtons[i] = MakeButton(pRoot, pListener, kFirstSetId + i, 4.0f + 76.0f * float(i), 36, 72, 24, "", 1);
    }
    s.m_pPutOn = MakeButton(pRoot, pListener, kPutOnId, 4, 250, 72, 24, GetStringById(1961, "Put on"), 0);
    s.m_pSave = MakeButton(pRoot, pListener, kSaveId, 80, 250, 96, 24, GetStringById(1962, "Save worn"), 0);
    s.m_pClear = MakeButton(pRoot, pListener, kClearId, 180, 250, 48, 24, GetStringById(1963, "Clear"), 0);
    s.m_apLines[0] = MakeText(pRoot, 6, 280, 220, "", kGrey);
    s.m_apLines[1] = MakeText(pRoot, 6, 296, 220, "", kGrey);
    MakeText(pRoot, 6, 312, 220, GetStringById(1967, "Gold frame: changes. Wings and cape are not included."),
             kHintColour);
    const float fCell = kGridItemDesignSize;
    for (int32_t j = 0; j < kLoadoutSlots; ++j) {
        auto* pGrid = new SGridControl(-1, 1, 1, kCellX[j] - 4, kCellY[j] + 34, fCell, fCell, 0);
        // Cell ids follow the equipment slot number, so slot 1 gets 62660 and slot 14 gets 62673.
        pGrid->SetControlId(kFirstCellId + j + 1);
        pGrid->m_nGridKind = kGridKindWindowHooks;
        pGrid->m_bShowEmptyCells = 1;
        pGrid->SetEventListener(pListener);
        pRoot->AddChild(pGrid);
        s.m_apCells[j] = pGrid;
        // The frame starts 2 units before the cell and is 4 units larger, so it reaches 2 units
        // past the cell on every side. Red and gold share one rectangle, and the refresh shows at
        // most one of them per slot.
        s.m_apRedFrames[j] = MakePanel(pRoot, kCellX[j] - 6, kCellY[j] + 32, fCell + 4, fCell + 4, kRed, true);
        s.m_apGoldFrames[j] = MakePanel(pRoot, kCellX[j] - 6, kCellY[j] + 32, fCell + 4, fCell + 4, kGold, true);
    }
    for (int32_t j = 0; j < kLoadoutSlots; ++j) {
        MakePanel(pRoot, kCellX[j] - 4, kCellY[j] + 34, fCell, fCell, kCellBack, false);
    }
    MakePanel(pRoot, 0, 62, kWidth, 1, kSeparator, false);
    pRoot->SetVisible(0);
    s.m_Window.Set(pRoot);
    // When the anchor control exists, the window is moved next to it in the node order; otherwise
    // it stays where AddControl put it.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pRoot, pAnchor);
    }
    // Without an inventory there is no side button. Later code gets it through its own reference
    // and accepts null, as the button belongs to the inventory's tree and can vanish before this
    // window does.
    if (SControl* pInventory = Inventory(*this)) {
        auto* pSide = new LoadoutSideButton(-28, 70, 26, 50, GetStringById(1966, "Sets"), 0);
        pSide->SetControlId(kLoadoutSideButtonId);
        pSide->SetEventListener(pListener);
        // Stays hidden until a switch message with a nonzero flag arrives.
        pSide->SetVisible(0);
        AppendChildControl(pInventory, pSide);
        s.m_SideButton.Set(pSide);
    }
}

bool KXFieldScene::IsLoadoutWindowOpen() {
    return IsShown(GetLoadoutState().Window());
}

// Dropping pending here means a request still on its way does not block the buttons after
// reopening. The kept list and the selected set survive, so the window comes back on the same set.
void KXFieldScene::CloseLoadoutWindow() {
    LoadoutState& s = GetLoadoutState();
    Show(s.Window(), false);
    s.m_bPending = 0;
    s.m_nFailedSlot = 0;
}

int32_t KXFieldScene::OnLoadoutControl(int32_t nId) {
    LoadoutState& s = GetLoadoutState();
    if (s.Window() == nullptr) {
        return 1;
    }
    if (nId == kLoadoutSideButtonId) {
        if (IsLoadoutWindowOpen()) {
            CloseLoadoutWindow();
        } else {
            // The window stays closed for now; OnReceiveLoadoutList shows it if the answer has its
            // open field set and brings a valid list.
            SendLoadoutRequest(kLoadoutSendList, 0);
        }
        return 1;
    }
    if (nId == kCloseId) {
        CloseLoadoutWindow();
        return 1;
    }
    // Choosing a set comes before the pending check because it changes nothing on the server and
    // may go on during a wait. The old failure mark and message belong to the earlier choice and
    // are dropped.
    if (nId >= kFirstSetId && nId < kFirstSetId + kLoadoutSets) {
        s.m_nSelectedSet = nId - kFirstSetId;
        s.m_nFailedSlot = 0;
        ClearMessageLines();
        RefreshLoadoutWindow();
        return 1;
    }
    if (s.m_bPending != 0) {
        return 1;
    }
    const bool bSaved = IsLoadoutSetSaved(s.m_nSelectedSet);
    if (nId == kPutOnId) {
        if (bSaved) {
            s.m_nFailedSlot = 0;
            SendLoadoutRequest(kLoadoutPutOn, s.m_nSelectedSet);
            // The refresh right after sending is what greys the buttons, since pending is now 1.
            RefreshLoadoutWindow();
        } else {
            // Answered locally with the same text the server's code 8 would show, without sending
            // a request. A list that is not valid also ends up here.
            ShowLoadoutResult(8, 0);
        }
    } else if (nId == kSaveId) {
        // Saving over a set loses its contents, so it asks first; an empty set is saved at once.
        if (bSaved) {
            AskConfirm(*this, 1964, "Overwrite set %d with the equipment you wear now?", kLoadoutSaveConfirmCode);
        } else {
            SendLoadoutRequest(kLoadoutSave, s.m_nSelectedSet);
            RefreshLoadoutWindow();
        }
    } else if (nId == kClearId && bSaved) {
        AskConfirm(*this, 1965, "Clear set %d?", kLoadoutClearConfirmCode);
    }
    return 1;
}

// The box can be answered long after it was opened, so the window and the pending flag are checked
// again. Pass only the two loadout confirm codes: any value other than the save code is sent as a
// clear.
void KXFieldScene::OnLoadoutConfirm(int32_t nRequestCode) {
    LoadoutState& s = GetLoadoutState();
    if (s.Window() == nullptr || s.m_bPending != 0) {
        return;
    }
    SendLoadoutRequest(nRequestCode == kLoadoutSaveConfirmCode ? kLoadoutSave : kLoadoutClear, s.m_nSelectedSet);
    RefreshLoadoutWindow();
}

// Takes the answer to any request kind. The caller must hand over a full message, as 368 bytes are
// copied from it.
int32_t KXFieldScene::OnReceiveLoadoutList(const uint8_t* pMessage) {
    LoadoutState& s = GetLoadoutState();
    if (s.Window() == nullptr || pMessage == nullptr) {
        return 1;
    }
    const auto nCode = static_cast<int32_t>(GetMsgU32(pMessage, kLoadoutCode));
    const auto nArgument = static_cast<int32_t>(GetMsgU32(pMessage, kLoadoutArgument));
    const bool bOpen = GetMsgU32(pMessage, kLoadoutOpen) != 0;
    s.m_bPending = 0;
    // Codes 13 (loading) and 4 (closed) count as bringing no usable sets. The old bytes are then
    // kept but marked invalid, so every set reads as not saved.
    s.m_bListValid = nCode != 13 && nCode != 4 ? 1 : 0;
    if (s.m_bListValid != 0) {
        std::memcpy(s.m_abyList, pMessage, kLoadoutListSize);
    }
    // In codes 9 and 10 the argument is an equipment slot from 1 to 14. In other codes it means
    // something else, such as seconds or a count, and must not mark a cell red.
    s.m_nFailedSlot = nCode == 9 || nCode == 10 ? nArgument : 0;
    if (nCode == 4) {
        s.m_bSwitch = 0;
        Show(s.SideButton(), false);
        CloseLoadoutWindow();
        return 1;
    }
    // An answer without the open field updates the contents but does not bring back a window the
    // player has closed. Placing comes first so the window appears at its final position.
    if (bOpen && s.m_bListValid != 0) {
        PlaceLoadoutWindow();
        Show(s.Window(), true);
    }
    RefreshLoadoutWindow();
    ShowLoadoutResult(nCode, nArgument);
    return 1;
}

// The flag is the feature switch, not the outcome of a request. Zero hides the side button and
// closes the window.
int32_t KXFieldScene::OnReceiveLoadoutResult(int32_t nFlag) {
    LoadoutState& s = GetLoadoutState();
    s.m_bSwitch = nFlag != 0 ? 1 : 0;
    Show(s.SideButton(), s.m_bSwitch != 0);
    if (s.m_bSwitch == 0) {
        CloseLoadoutWindow();
    }
    return 1;
}

void KXFieldScene::UpdateLoadoutWindow(uint32_t dwNow) {
    LoadoutState& s = GetLoadoutState();
    LoadoutWindow* pWindow = s.Window();
    if (pWindow == nullptr) {
        return;
    }
    SControl* pInventory = Inventory(*this);
    if (LoadoutSideButton* pSide = s.SideButton(); IsShown(pSide) && pInventory != nullptr) {
        // At scale 1 an inventory at x 700 and 200 wide needs 700 + 200 + 30 = 930, which fits a
        // 1024 wide screen, so the button goes to x 202, measured from the inventory's left edge.
        // At x 820 it would need 1050, and the button moves to -28, left of the inventory.
        const bool bRoomRight = GetRenderWidth() >= pInventory->m_fX + pInventory->m_fWidth + 30 * ScaleX();
        pSide->SetPosition(bRoomRight ? pInventory->m_fWidth + 2 * ScaleX() : -28 * ScaleX(), pSide->m_fY);
    }
    if (!IsShown(pWindow)) {
        return;
    }
    // The unsigned difference stays right when the millisecond clock wraps round. An answer that
    // comes after this is still handled normally.
    if (s.m_bPending != 0 && dwNow - s.m_dwRequestTime > kLoadoutPendingMs) {
        s.m_bPending = 0;
        RefreshLoadoutWindow();
    }
    // The comparison covers the whole list and the worn items, so it runs at most once in 400 ms
    // instead of every frame.
    if (dwNow - s.m_dwLastCheckTime > kLoadoutCheckMs) {
        s.m_dwLastCheckTime = dwNow;
        if (HasLoadoutViewChanged()) {
            RefreshLoadoutWindow();
        }
    }
}

void RefreshLoadoutWindow() {
    LoadoutState& s = GetLoadoutState();
    if (s.Window() == nullptr) {
        return;
    }
    const ItemSlot* pWorn = &GetOwnCharacterRecord().m_aEquipment[1];
    LoadoutView& v = s.m_View;
    // The snapshot has to hold everything the drawing below depends on. A new input left out of it
    // would not trigger a redraw from the periodic check.
    v.m_bValid = 1;
    v.m_nSelectedSet = s.m_nSelectedSet;
    v.m_nFailedSlot = s.m_nFailedSlot;
    v.m_bListValid = s.m_bListValid;
    v.m_bPending = s.m_bPending;
    std::memcpy(v.m_abyList, s.m_abyList, kLoadoutListSize);
    std::memcpy(v.m_aWorn, pWorn, sizeof(v.m_aWorn));

    for (int32_t i = 0; i < kLoadoutSets; ++i) {
        SFlatButton* p = s.m_apSetButtons[i];
        if (p == nullptr) {
            continue;
        }
        char sz[64];
        if (IsLoadoutSetSaved(i)) {
            FormatDataText(sz, sizeof(sz), GetStringById(1959, "Set %d"), "Set %d", i + 1);
        } else {
            FormatDataText(sz, sizeof(sz), GetStringById(1960, "Set %d (empty)"), "Set %d (empty)", i + 1);
        }
        p->SetText(sz);
        p->SetSelected(i == s.m_nSelectedSet ? 1 : 0);
    }
    const bool bSaved = IsLoadoutSetSaved(s.m_nSelectedSet);
    const LoadoutSet set = GetLoadoutSet(s.m_nSelectedSet);
    for (int32_t j = 0; j < kLoadoutSlots; ++j) {
        if (SGridControl* pGrid = s.m_apCells[j]) {
            pGrid->Clear();
            if (bSaved && set.m_aSlots[j].m_nItemCode > 0) {
                pGrid->AddItem(&set.m_aSlots[j], 0, 0);
            }
        }
        // Compares whole item records, so the same item code with any other byte changed also
        // counts. An empty saved slot over a worn item gets a gold frame too, although its cell
        // stays empty.
        const bool bDiffers = bSaved && std::memcmp(&set.m_aSlots[j], &pWorn[j], sizeof(ItemSlot)) != 0;
        // Failed slots count from 1, so 5 marks cell 4, and 0 matches no cell. Red wins over gold.
        const bool bFailed = j + 1 == s.m_nFailedSlot;
        Show(s.m_apGoldFrames[j], bDiffers && !bFailed);
        Show(s.m_apRedFrames[j], bFailed);
    }
    Enable(s.m_pPutOn, bSaved && s.m_bPending == 0);
    // Save does not need a saved set, but it needs a valid list; otherwise it could not tell
    // whether it would overwrite one.
    Enable(s.m_pSave, s.m_bPending == 0 && s.m_bListValid != 0);
    Enable(s.m_pClear, bSaved && s.m_bPending == 0);
}

void PlaceLoadoutWindow() {
    LoadoutWindow* pWindow = GetLoadoutState().Window();
    if (pWindow == nullptr) {
        return;
    }
    const float fW = pWindow->m_fWidth;
    float x = 0;
    float y = 40 * ScaleY();
    if (const SControl* pInventory = CurrentInventory()) {
        // The 34 units leave room for the side button, which takes up to 28 beside the inventory.
        // At scale 1 with a width of 232, an inventory at x 700 gives 434; one at x 200 gives -66,
        // so the window goes to the right side instead.
        x = pInventory->m_fX - fW - 34 * ScaleX();
        y = pInventory->m_fY;
        if (x < 0) {
            x = pInventory->m_fX + pInventory->m_fWidth + 34 * ScaleX();
        }
    }
    // The outer max wins, so a window wider than the screen starts at 0 instead of at a negative
    // x.
    x = std::max(0.0f, std::min(x, GetRenderWidth() - fW));
    pWindow->SetPosition(x, y);
}
