// Escape in the field: one window closes per press in the fixed order, the chat link preview first, a
// second page back to its category, close buttons pressed through the routing exactly as a click presses
// them, and with nothing open the system menu shows and hides in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/human_fx_recorder.h"
#include "core/game_clock.h"
#include "field/field_point_shop_list.h"
#include "field/field_request_state.h"
#include "field_window_fixture.h"
#include "fieldinput/field_close_top_window.h"
#include "fieldinput/field_control_routing.h"
#include "fieldtools/chat_link_preview.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/item_slot.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using namespace closetop;

// SetUp builds both windows from kLayoutWindows and then also stores them in m_pPartyListWindow
// and m_pDropListWindow, so these two numbers have to stay in that table.
constexpr int32_t kPartyListWindowId = 19930;
constexpr int32_t kDropListWindowId = 478471;
// Control() tests for the two negative numbers before it calls Find, so they have to differ from
// each other and from the ids in kLayoutWindows.
constexpr int32_t kMessagePanel = -1; // the scene base's notice panel, which has no layout id of its own
constexpr int32_t kConfirmBox = -2;   // the scene base's confirm box

// Every window of the order that a layout gives by id.
constexpr int32_t kLayoutWindows[] = {
    kWindow640,        kInspectPanelId,      kPointShopCategoryId, kPointShopSecondPageId, kWindow78062,
    kDailyWindowId,    kQuestNoticeWindowId, kQuestWindowId,       kPlayerShopPriceBoxId,  kPlayerShopWindowId,
    kWindow3000080,    kCodePanelId,         kControl20002,        kTableWindowId,         kWindow255705,
    kTooltipPanelId,   kPickerPanelId,       kWindow8961,          kInventoryWindowId,     kSkillWindowId,
    kDropListFilterId, kCharacterWindowId,   kTradeWindowId,       kPartyWindowId,         kNpcShopWindowId,
    kCargoWindowId,    kFieldObjectPanelId,  kNameEntryWindowId,   kNoticeWindowId,        kHelpWindowId,
    kWindow12288,      kTeleportWindowId,    kSystemMenuPanelId,   kPartyListWindowId,     kDropListWindowId,
};

// Filled by RecordRoute and read by the tests. It is global because the route probe is a plain
// function without a context argument. An entry joins handler and control id, such as
// "OnHudLockControl:78092", so comparing two lists checks handlers, ids and their order at once.
std::vector<std::string> g_vRoutes;
void RecordRoute(const char* szHandler, int32_t nControlId) {
    g_vRoutes.push_back(std::string(szHandler) + ":" + std::to_string(nControlId));
}

// Builds a field in which the windows of the order exist but are hidden; each test then opens the
// few it needs and presses Escape by calling CloseTopWindow. Globals changed here are saved in
// SetUp and put back in TearDown, so the tests do not depend on the order in which they run.
class CloseTopWindowTest : public windowtest::WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_uSavedTime = g_nGameTime;
        // With the leave time at 0 the gap is 100000 ms, far beyond the 6000 ms in which the
        // routing drops events, so presses go through unless a test sets a later leave time.
        g_nGameTime = 100000;
        m_uSavedLeave = g_dwLeaveRequestTime;
        g_dwLeaveRequestTime = 0;
        // The preview is reached through free functions and not through the field, so one left
        // open by an earlier test would use up the first press here.
        HideChatLinkPreview();
        for (int32_t nId : kLayoutWindows) {
            Window(nId);
        }
        // Find can return these two only after the loop above has built them, so the pointers are
        // set here and not earlier.
        m_pField->m_pPartyListWindow = Find(kPartyListWindowId);
        m_pField->m_pDropListWindow = Find(kDropListWindowId);
        // The player shop shows and hides only with its sale grid; its build binds both.
        auto* pSaleGrid = new SGridControl(-1, 8, 1, 0.0f, 0.0f, 200.0f, 272.0f, 0);
        // The grid needs its id and its place in the container before BuildPlayerShopPanel runs;
        // in the other order that call would find no grid to bind and the player shop cases could
        // not close the shop.
        pSaleGrid->m_nControlId = 6200011;
        m_pField->m_pControlContainer->AddControl(pSaleGrid);
        m_pField->BuildPlayerShopPanel();
        // The quest and help windows have a HUD button that stays pressed while they show. The
        // step cases set m_bPressed on it and check that closing the window releases it.
        Button(kQuestHudButtonId);
        Button(kHelpHudButtonId);
        // The trade window closes only with its buttons and gold texts.
        Button(65790);
        Button(65791);
        Text(619);
        Text(603);
        // A failed ASSERT leaves SetUp at this point. gtest then skips the test body but still
        // runs TearDown, where m_pfnSavedProbe is still null.
        ASSERT_NE(m_pField->m_pMessagePanel, nullptr);
        ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
        // Both base panels have to start hidden, or they would appear in the OpenWindows()
        // comparisons and take presses meant for other windows.
        m_pField->m_pMessagePanel->Show(0, 0);
        m_pField->m_pConfirmBox->SetVisible(0);
        // The list is emptied and the recorder installed as the last steps, so nothing that
        // building the windows may route is mistaken for the effect of a press.
        g_vRoutes.clear();
        m_pfnSavedProbe = SetControlRouteProbe(RecordRoute);
    }
    void TearDown() override {
        // The recorder goes first so that the clean-up below cannot write to g_vRoutes; the base's
        // TearDown comes last, the reverse of SetUp.
        SetControlRouteProbe(m_pfnSavedProbe);
        HideChatLinkPreview();
        g_dwLeaveRequestTime = m_uSavedLeave;
        g_nGameTime = m_uSavedTime;
        g_pTimerManager = m_pSavedTimer;
        WindowFamilyTest::TearDown();
    }
    void Text(int32_t nId) {
        auto* p = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 50.0f, 12.0f, 0, 0, 0, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
    }
    // A null result fails the test in Open and counts as closed in IsOpen, so a mistyped id shows
    // up when the window is opened, not as a window that seems to have closed.
    SControl* Control(int32_t nId) {
        if (nId == kMessagePanel) {
            return m_pField->m_pMessagePanel;
        }
        if (nId == kConfirmBox) {
            return m_pField->m_pConfirmBox;
        }
        return Find(nId);
    }
    // Visibility is set on the control itself, not through the button or handler that opens the
    // window in play. Anything else that goes with an open window, such as a pressed HUD button,
    // has to be set by the test.
    void Open(int32_t nId) {
        SControl* p = Control(nId);
        ASSERT_NE(p, nullptr) << nId;
        p->SetVisible(1);
    }
    bool IsOpen(int32_t nId) {
        SControl* p = Control(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    // Every shown window of the fixture (the message panel and confirm box by their stand-in numbers).
    std::vector<int32_t> OpenWindows() {
        // The result follows kLayoutWindows and then the two negative numbers, not the order of
        // closing, so an expected list with several windows has to be written in that sequence.
        std::vector<int32_t> v;
        for (int32_t nId : kLayoutWindows) {
            if (IsOpen(nId)) {
                v.push_back(nId);
            }
        }
        for (int32_t nId : {kMessagePanel, kConfirmBox}) {
            if (IsOpen(nId)) {
                v.push_back(nId);
            }
        }
        return v;
    }
    // Reads the message type from bytes 4 and 5, low byte first: 0x34 and 0x03 give 0x0334, which
    // is 820. The press test calls this twice and compares the results, so it counts on each call
    // reporting just what was sent since the one before.
    std::vector<uint16_t> SentTypes() {
        std::vector<uint16_t> v;
        for (const auto& rMsg : Sent()) {
            v.push_back(uint16_t(rMsg[4] | (rMsg[5] << 8)));
        }
        return v;
    }

private:
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
    uint32_t m_uSavedLeave = 0;
    ControlRouteProbe m_pfnSavedProbe = nullptr;
};

// One press: the windows open before it, and those of them (or others) it leaves open. The confirm box (step 45) stands
// open behind every window that comes before it, so each case also shows that only one window went.
struct StepCase {
    // Becomes the last part of the gtest name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* szName;
    std::vector<int32_t> vOpen;
    std::vector<int32_t> vLeftOpen;
    // 0 means that no HUD button is checked; otherwise this is the id of a button that has to be
    // released by the press.
    int32_t nUnpressedButton = 0;
};

class CloseTopWindowSteps : public CloseTopWindowTest, public testing::WithParamInterface<StepCase> {};

TEST_P(CloseTopWindowSteps, ClosesOnlyTheFirstOpenWindow) {
    const StepCase& c = GetParam();
    for (int32_t nId : c.vOpen) {
        Open(nId);
    }
    if (c.nUnpressedButton != 0) {
        // Starting from 1 gives the check at the end its meaning: the 0 found there can only come
        // from the press.
        static_cast<SButton*>(Find(c.nUnpressedButton))->m_bPressed = 1;
    }
    EXPECT_NE(m_pField->CloseTopWindow(), 0);
    for (int32_t nId : c.vOpen) {
        const bool bLeft = std::find(c.vLeftOpen.begin(), c.vLeftOpen.end(), nId) != c.vLeftOpen.end();
        EXPECT_EQ(IsOpen(nId), bLeft) << nId;
    }
    // The loop above looks only at windows that were open before. This one also covers a window
    // that the press itself brings up, as when the second page closes and its category appears.
    for (int32_t nId : c.vLeftOpen) {
        EXPECT_TRUE(IsOpen(nId)) << nId;
    }
    if (c.nUnpressedButton != 0) {
        EXPECT_EQ(static_cast<SButton*>(Find(c.nUnpressedButton))->m_bPressed, 0);
    }
}

// Most rows open a window together with one that comes later in the order. In "window_640" the
// press closes kWindow640 and leaves kInspectPanelId and the confirm box. The sequence inside
// vOpen has no effect, since opening just sets visibility: "player_shop_before_inventory" names
// the inventory first, yet the shop's step is the one that runs.
const StepCase kStepCases[] = {
    {"window_640", {kWindow640, kInspectPanelId, kConfirmBox}, {kInspectPanelId, kConfirmBox}},
    {"inspect_panel", {kInspectPanelId, kPartyListWindowId, kConfirmBox}, {kPartyListWindowId, kConfirmBox}},
    {"party_list", {kPartyListWindowId, kPointShopCategoryId, kConfirmBox}, {kPointShopCategoryId, kConfirmBox}},
    {"point_shop_category", {kPointShopCategoryId, kConfirmBox}, {kConfirmBox}},
    {"second_page_back_to_category", {kPointShopSecondPageId, kConfirmBox}, {kPointShopCategoryId, kConfirmBox}},
    {"window_78062", {kWindow78062, kDailyWindowId, kConfirmBox}, {kDailyWindowId, kConfirmBox}},
    {"daily", {kDailyWindowId, kQuestNoticeWindowId, kConfirmBox}, {kQuestNoticeWindowId, kConfirmBox}},
    {"quest_notice", {kQuestNoticeWindowId, kMessagePanel, kConfirmBox}, {kMessagePanel, kConfirmBox}},
    {"message_panel", {kMessagePanel, kQuestWindowId, kConfirmBox}, {kQuestWindowId, kConfirmBox}},
    {"quest_window", {kQuestWindowId, kConfirmBox}, {kConfirmBox}, kQuestHudButtonId},
    {"price_box", {kPlayerShopPriceBoxId, kPlayerShopWindowId, kConfirmBox}, {kPlayerShopWindowId, kConfirmBox}},
    // Hiding the shop takes the inventory beside it too.
    {"player_shop_before_inventory", {kInventoryWindowId, kPlayerShopWindowId, kConfirmBox}, {kConfirmBox}},
    {"player_shop", {kPlayerShopWindowId, kWindow3000080, kConfirmBox}, {kWindow3000080, kConfirmBox}},
    {"window_3000080", {kWindow3000080, kCodePanelId, kConfirmBox}, {kCodePanelId, kConfirmBox}},
    {"code_panel", {kCodePanelId, kControl20002, kConfirmBox}, {kControl20002, kConfirmBox}},
    {"control_20002", {kControl20002, kTableWindowId, kConfirmBox}, {kTableWindowId, kConfirmBox}},
    {"table_window", {kTableWindowId, kWindow255705, kConfirmBox}, {kWindow255705, kConfirmBox}},
    {"window_255705_with_tooltip", {kWindow255705, kTooltipPanelId, kConfirmBox}, {kConfirmBox}},
    {"picker", {kPickerPanelId, kWindow8961, kConfirmBox}, {kWindow8961, kConfirmBox}},
    {"window_8961", {kWindow8961, kInventoryWindowId, kConfirmBox}, {kInventoryWindowId, kConfirmBox}},
    {"inventory_before_skills", {kInventoryWindowId, kSkillWindowId, kConfirmBox}, {kSkillWindowId, kConfirmBox}},
    {"skills_before_drop_list", {kSkillWindowId, kDropListWindowId, kConfirmBox}, {kDropListWindowId, kConfirmBox}},
    {"drop_list_with_filter",
     {kDropListWindowId, kDropListFilterId, kCharacterWindowId, kConfirmBox},
     {kCharacterWindowId, kConfirmBox}},
    {"character_before_trade", {kCharacterWindowId, kTradeWindowId, kConfirmBox}, {kTradeWindowId, kConfirmBox}},
    {"trade", {kTradeWindowId, kPartyWindowId, kConfirmBox}, {kPartyWindowId, kConfirmBox}},
    {"party", {kPartyWindowId, kNpcShopWindowId, kConfirmBox}, {kNpcShopWindowId, kConfirmBox}},
    {"npc_shop", {kNpcShopWindowId, kFieldObjectPanelId, kConfirmBox}, {kFieldObjectPanelId, kConfirmBox}},
    {"cargo", {kCargoWindowId, kNameEntryWindowId, kConfirmBox}, {kNameEntryWindowId, kConfirmBox}},
    {"field_object_panel", {kFieldObjectPanelId, kNameEntryWindowId, kConfirmBox}, {kNameEntryWindowId, kConfirmBox}},
    {"name_entry", {kNameEntryWindowId, kNoticeWindowId, kConfirmBox}, {kNoticeWindowId, kConfirmBox}},
    {"notice", {kNoticeWindowId, kHelpWindowId, kConfirmBox}, {kHelpWindowId, kConfirmBox}},
    {"help", {kHelpWindowId, kWindow12288, kConfirmBox}, {kWindow12288, kConfirmBox}, kHelpHudButtonId},
    {"window_12288", {kWindow12288, kTeleportWindowId, kConfirmBox}, {kTeleportWindowId, kConfirmBox}},
    {"teleport_list", {kTeleportWindowId, kConfirmBox}, {kConfirmBox}},
    {"confirm_box_before_the_system_menu", {kConfirmBox, kSystemMenuPanelId}, {kSystemMenuPanelId}},
    {"system_menu_hides", {kSystemMenuPanelId}, {}},
};
// The first row runs as Order/CloseTopWindowSteps.ClosesOnlyTheFirstOpenWindow/window_640, so a
// failure names its row directly.
INSTANTIATE_TEST_SUITE_P(Order, CloseTopWindowSteps, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& i) { return std::string(i.param.szName); });

// Sound 51 goes with the two windows whose HUD buttons stay pressed while they show; the plain hides are
// silent.
struct SoundCase {
    const char* szName;
    int32_t nWindowId;
    // The complete list of sounds expected from one press; an empty list demands silence.
    std::vector<int32_t> vSounds;
};

class CloseTopWindowSounds : public CloseTopWindowTest, public testing::WithParamInterface<SoundCase> {
protected:
    void SetUp() override {
        CloseTopWindowTest::SetUp();
        ASSERT_TRUE(m_sounds.Start());
    }
    void TearDown() override {
        m_sounds.Stop();
        CloseTopWindowTest::TearDown();
    }
    // Declared before the recorder, so it is constructed first and destroyed last, and the folder
    // exists for as long as the recorder does.
    qeltest::ScopedGameFolder m_folder;
    humanfx::SoundRecorder m_sounds;
};

TEST_P(CloseTopWindowSounds, PlaysTheCloseSoundOnlyWhereTheOrderSaysSo) {
    const SoundCase& c = GetParam();
    Open(c.nWindowId);
    // Takes and drops whatever has been recorded so far, so the comparison below sees just the
    // sounds of the press.
    m_sounds.Take();
    m_pField->CloseTopWindow();
    EXPECT_FALSE(IsOpen(c.nWindowId));
    EXPECT_EQ(m_sounds.Take(), c.vSounds);
}

const SoundCase kSoundCases[] = {
    {"quest_window", kQuestWindowId, {kCloseSound}},
    {"help_window", kHelpWindowId, {kCloseSound}},
    {"window_640", kWindow640, {}},
    {"notice", kNoticeWindowId, {}},
    {"system_menu", kSystemMenuPanelId, {}},
};
INSTANTIATE_TEST_SUITE_P(Sounds, CloseTopWindowSounds, testing::ValuesIn(kSoundCases),
                         [](const testing::TestParamInfo<SoundCase>& i) { return std::string(i.param.szName); });

TEST_F(CloseTopWindowTest, ThePreviewClosesBeforeTheInventoryAndUsesUpTheKey) {
    OpenChatLinkPreview(7, ItemSlot{});
    Open(kInventoryWindowId);
    // A result of 1 tells the caller that the key was used. The inventory stays open because
    // closing the preview ends the press; it takes a second press to reach the inventory.
    EXPECT_EQ(m_pField->CloseTopWindow(), 1);
    EXPECT_TRUE(IsOpen(kInventoryWindowId));
    EXPECT_TRUE(g_vRoutes.empty()) << "nothing was pressed";
    m_pField->CloseTopWindow();
    EXPECT_FALSE(IsOpen(kInventoryWindowId));
    // CloseChatLinkPreview serves as a question here: 0 means it found no open preview to close.
    EXPECT_EQ(CloseChatLinkPreview(), 0) << "the first press closed the preview";
}

TEST_F(CloseTopWindowTest, TheSecondPageGoesBackToItsCategoryThenTheCategoryClosesByItsButton) {
    Open(kPointShopSecondPageId);
    m_pField->CloseTopWindow();
    EXPECT_EQ(OpenWindows(), std::vector<int32_t>{kPointShopCategoryId});
    // This check also separates the two presses: with nothing sent by the first, the request found
    // at the end belongs to the category's close button.
    EXPECT_TRUE(SentTypes().empty()) << "going back to the category asks the server nothing";
    m_pField->CloseTopWindow();
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{MSG_PointShopPageRequest}) << "as its close button's click";
}

TEST_F(CloseTopWindowTest, InventoryThenCharacterWindowThenTheSystemMenu) {
    Open(kInventoryWindowId);
    Open(kCharacterWindowId);
    m_pField->CloseTopWindow();
    EXPECT_EQ(OpenWindows(), std::vector<int32_t>{kCharacterWindowId});
    m_pField->CloseTopWindow();
    EXPECT_TRUE(OpenWindows().empty());
    // With both windows gone this press falls through to the end of the order, where the system
    // menu is shown instead of something being closed.
    m_pField->CloseTopWindow();
    EXPECT_EQ(OpenWindows(), std::vector<int32_t>{kSystemMenuPanelId});
}

TEST_F(CloseTopWindowTest, WithNothingOpenTheSystemMenuShowsAndHidesInTurn) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pField->CloseTopWindow(), 1);
        // Presses 0 and 2 show the menu, presses 1 and 3 hide it. The return value is 1 in both
        // directions, so it cannot be used to tell whether a window was closed.
        EXPECT_EQ(IsOpen(kSystemMenuPanelId), i % 2 == 0) << "press " << i;
    }
    EXPECT_TRUE(g_vRoutes.empty());
}

TEST_F(CloseTopWindowTest, WithoutASystemMenuNothingHappensAndNothingIsClosed) {
    // With its id changed to 1 the menu is no longer found under its own id, as in a layout
    // without one. The press then returns 0, the result for a key that did nothing.
    Find(kSystemMenuPanelId)->m_nControlId = 1;
    EXPECT_EQ(m_pField->CloseTopWindow(), 0);
    EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(CloseTopWindowTest, TheNoticeWindowGivesUpTheKeyboardFocus) {
    Open(kNoticeWindowId);
    // Focus is put on the window that is about to close; if closing left it there, typed keys
    // would still go to a hidden control.
    m_pField->m_pControlContainer->SetFocus(Find(kNoticeWindowId));
    m_pField->CloseTopWindow();
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
}

TEST_F(CloseTopWindowTest, TheDropListKeepsTheKeyboardFocus) {
    Open(kDropListWindowId);
    // Focus sits on a different, hidden window here, so the check shows that closing the drop list
    // does not clear the focus as a side effect.
    SControl* pFocus = Find(kWindow640);
    m_pField->m_pControlContainer->SetFocus(pFocus);
    m_pField->CloseTopWindow();
    EXPECT_FALSE(IsOpen(kDropListWindowId));
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, pFocus);
}

TEST_F(CloseTopWindowTest, TheFeatureWindowsThatAreNotBuiltAreSteppedOver) {
    // Only the order's first row and the ten feature rows come before window 148700.
    Open(kInspectPanelId);
    m_pField->CloseTopWindow();
    EXPECT_FALSE(IsOpen(kInspectPanelId));
    // Pins the length of the order and two of its positions. Adding, removing or moving a step
    // before index 10 fails here, so such a change has to update these numbers on purpose.
    const auto vSteps = GetCloseTopWindowSteps();
    ASSERT_EQ(vSteps.size(), 47u);
    EXPECT_STREQ(vSteps[0].szName, "chat link preview");
    EXPECT_STREQ(vSteps[10].szName, "panel 148700");
}

// The close buttons of the order: Escape presses each through the routing, so the routing hears exactly
// what it hears for a click on it, and the same requests leave.
struct PressCase {
    const char* szName;
    int32_t nWindowId;
    int32_t nCloseId;
};

class CloseTopWindowPresses : public CloseTopWindowTest, public testing::WithParamInterface<PressCase> {};

// Runs the same close twice in one field, first as a click through OnControlEvent and then as
// Escape, and compares routes, sent message types and remaining windows. The expected values come
// from the click, so the test stays valid when the handler behind the button changes.
TEST_P(CloseTopWindowPresses, EscapeDoesWhatAClickOnTheCloseButtonDoes) {
    const PressCase& c = GetParam();
    Open(c.nWindowId);
    m_pField->OnControlEvent(c.nCloseId, 0);
    const std::vector<std::string> vClickRoutes = g_vRoutes;
    const std::vector<uint16_t> vClickSent = SentTypes();
    const std::vector<int32_t> vClickLeft = OpenWindows();
    // Without this, a click that reached no handler would leave an empty list, and an Escape that
    // did nothing would match it.
    ASSERT_FALSE(vClickRoutes.empty());

    // The click has closed the window, so it is opened again to give both runs the same starting
    // point.
    Open(c.nWindowId);
    g_vRoutes.clear();
    // The routing prints a line for the press, which is kept out of the test log. Each capture has
    // to be ended by GetCapturedStdout, because gtest allows just one capture of a stream at a
    // time.
    testing::internal::CaptureStdout();
    EXPECT_NE(m_pField->CloseTopWindow(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_vRoutes, vClickRoutes);
    EXPECT_EQ(SentTypes(), vClickSent);
    EXPECT_EQ(OpenWindows(), vClickLeft);
    EXPECT_FALSE(IsOpen(c.nWindowId));
}

const PressCase kPressCases[] = {
    {"point_shop_category", kPointShopCategoryId, kPointShopCategoryCloseId},
    {"inventory", kInventoryWindowId, kInventoryCloseId},
    {"skill_window", kSkillWindowId, kSkillWindowCloseId},
    {"character_window", kCharacterWindowId, kCharacterWindowCloseId},
};
INSTANTIATE_TEST_SUITE_P(CloseButtons, CloseTopWindowPresses, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.szName); });

TEST_F(CloseTopWindowTest, Window78062IsHiddenThenItsButtonIsPressed) {
    Open(kWindow78062);
    testing::internal::CaptureStdout();
    m_pField->CloseTopWindow();
    // The line holds the control id and the event number, so the press arrived as event 0 on
    // button 78092, the same event number the click in the press test uses.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Handle: 78092 - 0\n");
    EXPECT_FALSE(IsOpen(kWindow78062));
    // Guards the next line, as back() on an empty vector is undefined.
    ASSERT_FALSE(g_vRoutes.empty());
    EXPECT_EQ(g_vRoutes.back(), "OnHudLockControl:78092");
}

TEST_F(CloseTopWindowTest, WhileInputIsLockedTheCloseButtonIsNotPressed) {
    // The routing drops every event within 6000 ms of the leave request; Escape's press is one of them.
    g_dwLeaveRequestTime = g_nGameTime - 100;
    Open(kInventoryWindowId);
    testing::internal::CaptureStdout();
    m_pField->CloseTopWindow();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(IsOpen(kInventoryWindowId));
    g_dwLeaveRequestTime = 0;
}

} // namespace
