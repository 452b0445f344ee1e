// KXFieldScene::CloseTopWindow: Escape closes the first open window of a fixed order, one per press; with
// none open it shows or hides the system menu. Windows over others come first, and a sub-window goes back
// to its parent before the parent closes. Close buttons are pressed through the control routing so that
// Escape does exactly what a click does, requests included.
#include "fieldinput/field_close_top_window.h"

#include "field/field_scene.h"
#include "fieldtools/chat_link_preview.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/ui_sound.h"

using namespace closetop;

namespace {

// Answers null when the container is missing as well as when the id has no control, so the helpers
// built on it need a single null check.
SControl* Find(KXFieldScene& r, int32_t nId) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(nId) : nullptr;
}

// A window that does not exist counts as closed, so its row is passed over and the next one is
// asked.
int32_t IsShown(const SControl* p) {
    return p != nullptr && p->IsVisible() != 0 ? 1 : 0;
}

// The answer is 1 even for a null control, so an action can return it directly as the result of
// the key press.
int32_t Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
    return 1;
}

// Clears the pressed flag alone and sends no control event. The cast gives null for a missing
// control and for one that is not an SButton, and both are ignored.
void Unpress(KXFieldScene& r, int32_t nButtonId) {
    if (auto* pButton = dynamic_cast<SButton*>(Find(r, nButtonId))) {
        pButton->m_bPressed = 0;
    }
}

// The row kinds most windows share: shown by id, hidden, or closed by pressing their close control.
template <int32_t kId> int32_t Shown(KXFieldScene& r) {
    // The id is a template argument because a row holds plain function pointers, which cannot
    // carry an id of their own.
    return IsShown(Find(r, kId));
}
template <int32_t kId> int32_t HideIt(KXFieldScene& r, int32_t) {
    return Hide(Find(r, kId));
}
// The routing answers 0 for most buttons it acts on; a press always closes, so the step answers 1.
template <int32_t kCloseId> int32_t Press(KXFieldScene& r, int32_t) {
    // The routing's own answer is dropped here; returning it would report most presses as if
    // nothing had been closed.
    r.OnControlEvent(kCloseId, 0);
    return 1;
}
// Turns a bool member function of the scene into a row test, again without any state, so one
// template serves every window that has its own open and close methods.
template <bool (KXFieldScene::*kIsOpen)()> int32_t FeatureOpen(KXFieldScene& r) {
    return (r.*kIsOpen)() ? 1 : 0;
}
template <void (KXFieldScene::*kClose)()> int32_t FeatureClose(KXFieldScene& r, int32_t) {
    (r.*kClose)();
    return 1;
}

// Unlike the other tests, this one acts: it calls the closing function itself and answers with its
// result. Calling it just to look would already close the preview.
int32_t PreviewClosed(KXFieldScene&) {
    return CloseChatLinkPreview();
}
// The closing was done by the test, so what remains is to hand its answer on. No other action uses
// nTest.
int32_t PreviewResult(KXFieldScene&, int32_t nClosed) {
    return nClosed;
}

int32_t PartyListShown(KXFieldScene& r) {
    return IsShown(r.m_pPartyListWindow);
}
int32_t HidePartyList(KXFieldScene& r, int32_t) {
    return Hide(r.m_pPartyListWindow);
}

// Leaving the second page takes two presses: this one brings the category window back, and the
// next finds the category row, which stands earlier in the table, and presses its close control.
int32_t BackToCategory(KXFieldScene& r, int32_t) {
    Hide(Find(r, kPointShopSecondPageId));
    if (SControl* pCategory = Find(r, kPointShopCategoryId)) {
        pCategory->SetVisible(1);
    }
    return 1;
}

int32_t ItemRollOpen(KXFieldScene& r) {
    return r.m_ItemRollWindow.IsOpen() ? 1 : 0;
}

// The panel is hidden before its close event is sent, so the handler runs with the panel already
// off the screen.
int32_t HideLockPanel(KXFieldScene& r, int32_t) {
    Hide(Find(r, kWindow78062));
    r.OnControlEvent(kWindow78062CloseId, 0);
    return 1;
}

int32_t MessagePanelShown(KXFieldScene& r) {
    return IsShown(r.m_pMessagePanel);
}
int32_t CloseMessagePanel(KXFieldScene& r, int32_t) {
    // No null check is needed here, because MessagePanelShown answers 0 for a missing panel and
    // the action runs only after its test.
    r.m_pMessagePanel->Show(0, 0);
    return 1;
}

// The window is hidden directly and not through a close button, so the button that opens it must
// be released here and the sound played here; otherwise the button would stay pressed.
int32_t HideQuestWindow(KXFieldScene& r, int32_t) {
    Hide(Find(r, kQuestWindowId));
    Unpress(r, kQuestHudButtonId);
    PlayUISound(kCloseSound);
    return 1;
}

// Stands before the inventory row: with both windows open, one press closes the shop and leaves
// the inventory for a later press.
int32_t InventoryAndPlayerShopShown(KXFieldScene& r) {
    return Shown<kInventoryWindowId>(r) != 0 && Shown<kPlayerShopWindowId>(r) != 0 ? 1 : 0;
}
int32_t HidePlayerShop(KXFieldScene& r, int32_t) {
    r.ShowPlayerShop(0, 0);
    return 1;
}

int32_t HideWindow255705(KXFieldScene& r, int32_t) {
    Hide(Find(r, kWindow255705));
    // This panel has no row of its own, so Escape would leave it on the screen if it were not
    // hidden together with the window.
    Hide(Find(r, kTooltipPanelId));
    return 1;
}

int32_t DropListShown(KXFieldScene& r) {
    return IsShown(r.m_pDropListWindow);
}
// The keyboard focus stays where it was (only the list's opener clears it).
int32_t HideDropList(KXFieldScene& r, int32_t) {
    Hide(r.m_pDropListWindow);
    return Hide(Find(r, kDropListFilterId));
}

int32_t CloseTrade(KXFieldScene& r, int32_t) {
    r.ShowTradeWindow(0);
    return 1;
}
int32_t CloseParty(KXFieldScene& r, int32_t) {
    // A toggle, not a close call, so it depends on the row's test having found the window shown.
    r.TogglePartyWindow();
    return 1;
}
int32_t CloseNpcShop(KXFieldScene& r, int32_t) {
    r.ShowNpcShopWindow(0);
    return 1;
}
int32_t CloseCargo(KXFieldScene& r, int32_t) {
    r.ShowCargoWindow(0);
    return 1;
}
int32_t CloseObjectPanel(KXFieldScene& r, int32_t) {
    r.ShowFieldObjectPanel(0, 0);
    return 1;
}

int32_t HideNotice(KXFieldScene& r, int32_t) {
    Hide(Find(r, kNoticeWindowId));
    // Takes the keyboard focus away from whichever control held it. The container is known to
    // exist, since CloseTopWindow returns early without one.
    r.m_pControlContainer->SetFocus(nullptr);
    return 1;
}

int32_t HideHelp(KXFieldScene& r, int32_t) {
    Hide(Find(r, kHelpWindowId));
    Unpress(r, kHelpHudButtonId);
    PlayUISound(kCloseSound);
    return 1;
}

int32_t ConfirmBoxShown(KXFieldScene& r) {
    return IsShown(r.m_pConfirmBox);
}
// Escape hides the box without calling OnClick, so the question is dropped and no confirm row
// runs.
int32_t HideConfirmBox(KXFieldScene& r, int32_t) {
    return Hide(r.m_pConfirmBox);
}

// The reverse of the usual test: it answers 1 when the panel exists and is hidden. Without a panel
// both system menu rows fail.
int32_t SystemMenuHidden(KXFieldScene& r) {
    SControl* p = Find(r, kSystemMenuPanelId);
    return p != nullptr && p->IsVisible() == 0 ? 1 : 0;
}
int32_t ShowSystemMenu(KXFieldScene& r, int32_t) {
    // Used without a null check because SystemMenuHidden has just found the same panel.
    Find(r, kSystemMenuPanelId)->SetVisible(1);
    return 1;
}

// The order of the rows is the behaviour: the first test that answers non-zero wins. When the
// system menu panel exists, one of the last two rows matches, so a row added after them would not
// be reached.
constexpr CloseTopWindowStep kSteps[] = {
    {&PreviewClosed, &PreviewResult, "chat link preview"},
    {&Shown<kWindow640>, &HideIt<kWindow640>, "window 640"},
    {&FeatureOpen<&KXFieldScene::IsActivityCenterWindowOpen>, &FeatureClose<&KXFieldScene::CloseActivityCenterWindow>,
     "activity center"},
    {&FeatureOpen<&KXFieldScene::IsPetBreedingWindowOpen>, &FeatureClose<&KXFieldScene::ClosePetBreedingWindow>,
     "pet breeding"},
    {&FeatureOpen<&KXFieldScene::IsGachaWindowOpen>, &FeatureClose<&KXFieldScene::CloseGachaWindow>, "gacha"},
    {&FeatureOpen<&KXFieldScene::IsCharacterLookupWindowOpen>, &FeatureClose<&KXFieldScene::CloseCharacterLookupWindow>,
     "character lookup"},
    {&FeatureOpen<&KXFieldScene::IsLoadoutWindowOpen>, &FeatureClose<&KXFieldScene::CloseLoadoutWindow>, "loadout"},
    {&FeatureOpen<&KXFieldScene::IsMercenaryWindowOpen>, &FeatureClose<&KXFieldScene::CloseMercenaryWindow>,
     "mercenary"},
    {&FeatureOpen<&KXFieldScene::IsEnchantWindowOpen>, &FeatureClose<&KXFieldScene::CloseEnchantWindow>, "enchant"},
    {&FeatureOpen<&KXFieldScene::IsPointShopWindowOpen>, &FeatureClose<&KXFieldScene::ClosePointShopWindow>,
     "point shop"},
    {&Shown<kInspectPanelId>, &HideIt<kInspectPanelId>, "panel 148700"},
    {&PartyListShown, &HidePartyList, "party list"},
    {&Shown<kPointShopCategoryId>, &Press<kPointShopCategoryCloseId>, "point shop category"},
    {&Shown<kPointShopSecondPageId>, &BackToCategory, "point shop second page"},
    {&ItemRollOpen, &Press<kItemRollCloseId>, "item roll"},
    {&Shown<kWindow78062>, &HideLockPanel, "window 78062"},
    {&Shown<kDailyWindowId>, &HideIt<kDailyWindowId>, "daily"},
    {&Shown<kQuestNoticeWindowId>, &HideIt<kQuestNoticeWindowId>, "window 177551"},
    {&MessagePanelShown, &CloseMessagePanel, "message panel"},
    {&Shown<kQuestWindowId>, &HideQuestWindow, "window 1054256"},
    {&Shown<kPlayerShopPriceBoxId>, &HideIt<kPlayerShopPriceBoxId>, "player shop price box"},
    {&InventoryAndPlayerShopShown, &HidePlayerShop, "inventory with player shop"},
    {&Shown<kPlayerShopWindowId>, &HidePlayerShop, "player shop"},
    {&Shown<kWindow3000080>, &HideIt<kWindow3000080>, "window 3000080"},
    {&Shown<kCodePanelId>, &HideIt<kCodePanelId>, "window 15760"},
    {&Shown<kControl20002>, &HideIt<kControl20002>, "control 20002"},
    {&Shown<kTableWindowId>, &HideIt<kTableWindowId>, "table window"},
    {&Shown<kWindow255705>, &HideWindow255705, "window 255705"},
    {&Shown<kPickerPanelId>, &HideIt<kPickerPanelId>, "picker"},
    {&Shown<kWindow8961>, &HideIt<kWindow8961>, "window 8961"},
    {&Shown<kInventoryWindowId>, &Press<kInventoryCloseId>, "inventory"},
    {&Shown<kSkillWindowId>, &Press<kSkillWindowCloseId>, "skill window"},
    {&DropListShown, &HideDropList, "drop list"},
    {&Shown<kCharacterWindowId>, &Press<kCharacterWindowCloseId>, "character window"},
    {&Shown<kTradeWindowId>, &CloseTrade, "trade"},
    {&Shown<kPartyWindowId>, &CloseParty, "party"},
    {&Shown<kNpcShopWindowId>, &CloseNpcShop, "NPC shop"},
    {&Shown<kCargoWindowId>, &CloseCargo, "cargo"},
    {&Shown<kFieldObjectPanelId>, &CloseObjectPanel, "field object panel"},
    {&Shown<kNameEntryWindowId>, &HideIt<kNameEntryWindowId>, "name entry"},
    {&Shown<kNoticeWindowId>, &HideNotice, "window 669"},
    {&Shown<kHelpWindowId>, &HideHelp, "window 864"},
    {&Shown<kWindow12288>, &HideIt<kWindow12288>, "window 12288"},
    {&Shown<kTeleportWindowId>, &HideIt<kTeleportWindowId>, "window 12544"},
    {&ConfirmBoxShown, &HideConfirmBox, "confirm box"},
    {&SystemMenuHidden, &ShowSystemMenu, "system menu shown"},
    {&Shown<kSystemMenuPanelId>, &HideIt<kSystemMenuPanelId>, "system menu hidden"},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kSteps) == 47);

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CloseTopWindowStep> GetCloseTopWindowSteps() {
    return kSteps;
}

int32_t KXFieldScene::CloseTopWindow() {
    if (m_pControlContainer == nullptr) {
        return 0;
    }
    for (const CloseTopWindowStep& rStep : kSteps) {
        // The answer is kept because the action receives it, and returning at once limits a press
        // to one row.
        if (const int32_t nTest = rStep.pfnTest(*this); nTest != 0) {
            return rStep.pfnAction(*this, nTest);
        }
    }
    // Reached when no window is open and the system menu panel does not exist either.
    return 0;
}
