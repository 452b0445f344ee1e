// The HUD ids of the field scene: the window and HUD bar buttons, the ids taken without effect and those left
// to other groups, the confirm ids and the message box's answer, the ranking and table requests, the chat
// window's background steps, size button and mode button.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/core_messages.h"
#include "core/game_send.h"
#include "field/field_skill_cast.h"
#include "fieldinput/field_hud_buttons.h"
#include "fieldinput/field_window_family.h"
#include "hud_buttons_fixture.h"
#include "rules/string_table.h"
#include "social/cape_ranking_sexy.h"
#include "ui/s_message_box.h"

namespace {

using hudtest::HudButtonTest;
using namespace windowfamily;

// One press of nId and the shown state of nWindow around it. The two ids are separate because the
// pressed id is usually a button or command and not the window itself. Rows that check no button
// leave the last two fields at their defaults.
struct WindowCase {
    const char* szName;
    int32_t nId;
    int32_t nWindow;
    int32_t bShownBefore;
    int32_t bShownAfter;
    int32_t nButton = 0; // whose pressed state the case checks (0 none)
    int32_t bPressedAfter = 0;
};

// A toggling id has one row from each starting state, so a handler that could only open would fail
// the closing row. The system menu is different: 65796 shows it and 65883 closes it. Where nId
// equals nButton, the pressed button is itself the one whose state must end in step with the
// window.
constexpr WindowCase kWindowCases[] = {
    {.szName = "InventoryOpens", .nId = 65562, .nWindow = kInventoryWindowId, .bShownBefore = 0, .bShownAfter = 1,
     .nButton = 65791, .bPressedAfter = 1},
    {.szName = "InventoryCloses", .nId = 65562, .nWindow = kInventoryWindowId, .bShownBefore = 1, .bShownAfter = 0,
     .nButton = 65791, .bPressedAfter = 0},
    {.szName = "InventoryButtonFlipsThenOpens", .nId = 65791, .nWindow = kInventoryWindowId, .bShownBefore = 0,
     .bShownAfter = 1, .nButton = 65791, .bPressedAfter = 1},
    {.szName = "CharacterOpens", .nId = 65769, .nWindow = kCharacterWindowId, .bShownBefore = 0, .bShownAfter = 1,
     .nButton = 65790, .bPressedAfter = 1},
    {.szName = "CharacterCloses", .nId = 65769, .nWindow = kCharacterWindowId, .bShownBefore = 1, .bShownAfter = 0,
     .nButton = 65790, .bPressedAfter = 0},
    {.szName = "CharacterButtonFlipsThenOpens", .nId = 65790, .nWindow = kCharacterWindowId, .bShownBefore = 0,
     .bShownAfter = 1, .nButton = 65790, .bPressedAfter = 1},
    {.szName = "SkillWindowHides", .nId = 65568, .nWindow = kSkillWindowId, .bShownBefore = 1, .bShownAfter = 0},
    {.szName = "SystemMenuShows", .nId = 65796, .nWindow = kSystemMenuId, .bShownBefore = 0, .bShownAfter = 1},
    {.szName = "SystemMenuCloses", .nId = 65883, .nWindow = kSystemMenuId, .bShownBefore = 1, .bShownAfter = 0},
    {.szName = "NoticeHides", .nId = 671, .nWindow = 669, .bShownBefore = 1, .bShownAfter = 0},
    {.szName = "TableHides", .nId = 6016, .nWindow = 17600, .bShownBefore = 1, .bShownAfter = 0},
    {.szName = "AffectPanelOpens", .nId = 65787, .nWindow = 65788, .bShownBefore = 0, .bShownAfter = 1,
     .nButton = 65787, .bPressedAfter = 1},
    {.szName = "AffectPanelCloses", .nId = 65787, .nWindow = 65788, .bShownBefore = 1, .bShownAfter = 0,
     .nButton = 65787, .bPressedAfter = 0},
    {.szName = "InspectHides", .nId = 148735, .nWindow = 148700, .bShownBefore = 1, .bShownAfter = 0},
};

class HudWindowTest : public HudButtonTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(HudWindowTest, ShowsOrHidesItsWindow) {
    const WindowCase& c = GetParam();
    Window(c.nWindow, c.bShownBefore);
    // A row with nButton 0 makes no button, and the null pointer then skips the pressed check
    // below.
    SButton* pButton = c.nButton != 0 ? Button(c.nButton) : nullptr;
    // Starting at -1 means the 0 expected below can only have been written by the handler.
    int32_t nResult = -1;
    ASSERT_TRUE(Press(c.nId, 0, &nResult));
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(Shown(c.nWindow), c.bShownAfter != 0);
    if (pButton != nullptr) {
        EXPECT_EQ(pButton->m_bPressed, c.bPressedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, HudWindowTest, testing::ValuesIn(kWindowCases),
                         [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.szName); });

// The parameter is the id of a window that, while shown, keeps button 65790 from opening the
// character window.
class CharacterButtonBlockTest : public HudButtonTest, public testing::WithParamInterface<int32_t> {};

TEST_P(CharacterButtonBlockTest, NothingWhileABlockingWindowShows) {
    Window(kCharacterWindowId, 0);
    Window(GetParam(), 1);
    SButton* pButton = Button(65790);
    // A blocked press still counts as taken. Only its effect is held back.
    ASSERT_TRUE(Press(65790));
    EXPECT_FALSE(Shown(kCharacterWindowId));
    // The refused press must not leave the button down, or it would disagree with the window that
    // stayed hidden.
    EXPECT_EQ(pButton->m_bPressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Blockers, CharacterButtonBlockTest, testing::Values(646, kNpcShopWindowId, kTradeWindowId));

// Presses the inventory id twice, which opens the window and then closes it again. The focus is
// cleared beforehand, so the null after the first press shows that the press did not move it, and
// the chat input after the second can only come from the handler.
TEST_F(HudButtonTest, ChatInputRegainsTheFocusOnlyWhileTheChatStaysOpen) {
    Window(kInventoryWindowId, 0);
    m_pField->m_pControlContainer->SetFocus(nullptr);
    Press(65562);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
    g_bChatAlwaysOpen = 1;
    Press(65562);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pChatInput);
}

// An id and whether the HUD handler should claim it, which is the value Press returns.
struct TakenCase {
    int32_t nId;
    bool bTaken;
};

// Several refused ids sit right beside taken ones, so a handler that tested a range would fail.
// For example 8964 and 8966 are taken but 8965 is not, and 475568 and 475572 lie just outside
// 475569 and 475571.
constexpr TakenCase kTakenCases[] = {
    // Taken without effect.
    {20004, true}, {20015, true}, {20023, true}, {200012, true}, {475569, true}, {475571, true},
    {657156, true}, {657158, true}, {8602194, true}, {1047, true}, {8964, true}, {8966, true}, {8978, true},
    // Other groups' ids and the gaps between the HUD's own.
    {297, false}, {299, false}, {309, false}, {65671, false}, {65563, false}, {8965, false}, {475568, false},
    {475572, false}, {657159, false}, {67075, false}, {67080, false}, {67336, false}, {65645, false},
    {65648, false}, {66822, false}, {0, false}, {-1, false},
};

class HudTakenTest : public HudButtonTest, public testing::WithParamInterface<TakenCase> {};

TEST_P(HudTakenTest, TakesOnlyItsOwnIds) {
    // An id that is not taken must leave the caller's result as it was, so the start value is one
    // that cannot be confused with the 0 of a taken id.
    int32_t nResult = -12345;
    EXPECT_EQ(Press(GetParam().nId, 0, &nResult), GetParam().bTaken);
    EXPECT_EQ(nResult, GetParam().bTaken ? 0 : -12345);
    // Holds for both kinds of row: neither a taken id nor a refused one may put a message on the
    // wire here.
    EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Ids, HudTakenTest, testing::ValuesIn(kTakenCases),
                         [](const testing::TestParamInfo<TakenCase>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign is spelled out: -1 becomes "minus1" and 20004 stays "20004".
                             return (i.param.nId < 0 ? std::string("minus") : std::string()) +
                                    std::to_string(i.param.nId < 0 ? -i.param.nId : i.param.nId);
                         });

class ConfirmIdTest : public HudButtonTest, public testing::WithParamInterface<int32_t> {};

// The pressed id has to come back as the box's request code, because the later answer carries no
// id of its own and is told apart by that code.
TEST_P(ConfirmIdTest, AsksTheConfirmBoxWithTheIdAsRequestCode) {
    SetStringTableEntry(319, "Tem certeza?");
    // The box is hidden first, so its being visible afterwards is the work of the press.
    m_pField->m_pConfirmBox->SetVisible(0);
    ASSERT_TRUE(Press(GetParam()));
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_pConfirmBox->GetRequestCode(), GetParam());
    // The string table is global and outlives the fixture, so the entry is emptied for the tests
    // that follow.
    SetStringTableEntry(319, "");
}

INSTANTIATE_TEST_SUITE_P(Ids, ConfirmIdTest, testing::Values(6434, 65859, 81923, 86019));

// The answer arrives as id 4617 with the chosen button as the second argument. The code given to
// Ask, 7311, must reach m_nLastConfirmCode, which is preset to -1 so that an earlier value cannot
// pass for it.
TEST_F(HudButtonTest, MessageBoxOkGoesToTheConfirmRoutineWithTheBoxsRequestCode) {
    ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
    m_pField->m_pConfirmBox->Ask("?", 7311, nullptr);
    m_pField->m_nLastConfirmCode = -1;
    int32_t nResult = -1;
    ASSERT_TRUE(Press(4617, kMessageBoxAnswerOk, &nResult));
    EXPECT_EQ(m_pField->m_nLastConfirmCode, 7311);
    EXPECT_EQ(nResult, 1) << "the confirm routine always takes the answer";
}

// Cancel acts on the grid only while the player shop window is shown. The first half shows the
// window and expects grid kind 29, the second hides it and expects the kind to stay as it was.
TEST_F(HudButtonTest, MessageBoxCancelPutsTheShownPlayerShopGridBackToSale) {
    Window(kPlayerShopWindowId, 1);
    m_pField->m_pPlayerShopGrid = FieldGrid(6000012, 0);
    g_bChatAlwaysOpen = 1;
    m_pField->m_nLastConfirmCode = -1;
    ASSERT_TRUE(Press(4617, kMessageBoxAnswerCancel));
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->m_nGridKind, 29);
    // Unlike OK, cancel does not go through the confirm routine, so the preset -1 survives.
    EXPECT_EQ(m_pField->m_nLastConfirmCode, -1);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pChatInput);

    SetShown(*m_pField, kPlayerShopWindowId, 0);
    // The first press left 29 here. Without this reset the second half could not tell an untouched
    // grid from one set again.
    m_pField->m_pPlayerShopGrid->m_nGridKind = 0;
    Press(4617, kMessageBoxAnswerCancel);
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->m_nGridKind, 0);
}

TEST_F(HudButtonTest, InspectCloseAlsoHidesTheTooltipAndClearsTheFocus) {
    Window(148700, 1);
    SControl* pTooltip = Window(258, 1);
    m_pField->m_pTooltipPanel = pTooltip;
    // Focus is put on a real control first, since a null focus at the end would otherwise prove
    // nothing.
    m_pField->m_pControlContainer->SetFocus(m_pChatInput);
    ASSERT_TRUE(Press(148735));
    EXPECT_EQ(pTooltip->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
    // The pointer was set by hand, so it is dropped again before the fixture tears the field down.
    m_pField->m_pTooltipPanel = nullptr;
}

TEST_F(HudButtonTest, SystemMenuButtonEndsTheCursorDrag) {
    // The carried panel lives on the stack and ends with the test, so the cursor must have let go
    // of it by then. The press is what clears the pointer.
    SPanel carried(-1, 0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 0);
    m_Cursor.m_pCarried = &carried;
    ASSERT_TRUE(Press(65796));
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
}

// Two presses show a real flip, 0 to 1 and back to 0, where a handler that only set the flag would
// fail the second check.
TEST_F(HudButtonTest, PartyJoinFlagFlips) {
    m_pField->m_bPartyJoinPending = 0;
    Press(7602194);
    EXPECT_EQ(m_pField->m_bPartyJoinPending, 1);
    Press(7602194);
    EXPECT_EQ(m_pField->m_bPartyJoinPending, 0);
}

// The parts of a 16-byte request that differ between the tests; ExpectRequest checks the size
// itself.
struct Request {
    uint16_t wType;
    uint16_t wId;
    uint32_t dwValue;
};

// Size, type, own id and the value at +12 (the queue time at +8 is the socket's).
void ExpectRequest(const std::vector<uint8_t>& vSent, const Request& want) {
    // Must come first and must be an ASSERT: it leaves the helper on a wrong size, so the reads up
    // to byte 15 stay inside the vector.
    ASSERT_EQ(vSent.size(), 16u);
    EXPECT_EQ(GetMsgU16(vSent.data(), 0), 16);
    EXPECT_EQ(GetMsgU16(vSent.data(), 4), want.wType);
    EXPECT_EQ(GetMsgU16(vSent.data(), 6), want.wId);
    EXPECT_EQ(GetMsgU32(vSent.data(), 12), want.dwValue);
}

// The first press shows the panel, hides window 77965 and drops the focus; the second hides the
// panel again. Window 77965 is made visible before each press, so its state afterwards tells the
// two directions apart.
TEST_F(HudButtonTest, RankingButtonSendsItsRequestDirectlyAndFlipsThePanel) {
    auto* pRanking = new CapeRankingSexy("", 0.0f, 0.0f, 0.0f, 0.0f);
    pRanking->m_nControlId = 657800;
    m_pField->m_pControlContainer->AddControl(pRanking);
    pRanking->SetVisible(0);
    m_pField->m_pRankingPanel = pRanking;
    Window(77965, 1);
    Window(82342, 0);
    m_pField->m_pControlContainer->SetFocus(m_pChatInput);
    // Cleared so that the check below can tell the two ways of sending apart: a request through
    // the paced sender would leave its type here.
    g_nLastSentType = 0;

    ASSERT_TRUE(Press(657897));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ExpectRequest(v[0], {MSG_RankingRequest, 0x0305, 1});
    EXPECT_EQ(g_nLastSentType, 0) << "not through the paced sender";
    EXPECT_EQ(pRanking->IsVisible(), 1);
    EXPECT_FALSE(Shown(77965));
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);

    // Hiding leaves the side windows alone.
    SetShown(*m_pField, 77965, 1);
    Press(657897);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(pRanking->IsVisible(), 0);
    EXPECT_TRUE(Shown(77965));
    m_pField->m_pRankingPanel = nullptr;
}

// The request does not depend on the panel, but hiding the side windows does: with no panel to
// show, 77965 stays visible.
TEST_F(HudButtonTest, RankingButtonWithoutThePanelOnlySends) {
    m_pField->m_pRankingPanel = nullptr;
    Window(77965, 1);
    ASSERT_TRUE(Press(657897));
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(Shown(77965));
}

// The id is taken either way, but the request goes out only once window 17600 exists. Being hidden
// is enough, as the second half shows.
TEST_F(HudButtonTest, TableRequestNeedsTheTableWindow) {
    ASSERT_TRUE(Press(17604));
    EXPECT_TRUE(Sent().empty());
    Window(17600, 0);
    Press(17604);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ExpectRequest(v[0], {MSG_FieldRequest37146, 0x0305, 0});
}

TEST_F(HudButtonTest, ChatBackgroundStepsThroughFiveDarknessesAndBack) {
    auto* pBackground = dynamic_cast<SPanel*>(Window(kChatBackgroundPanelId, 1));
    g_nChatBackgroundStep = 0;
    // The top byte is the alpha over black. From step 0 the presses go to steps 1, 2, 3, 4, 0 and
    // 1, so the sixth colour repeats the first and the step ends at 1.
    const uint32_t adwWant[] = {0x66000000, 0x88000000, 0xAA000000, 0xFF000000, 0x00000000, 0x66000000};
    for (uint32_t dwWant : adwWant) {
        ASSERT_TRUE(Press(65687));
        EXPECT_EQ(pBackground->m_Sprite.m_dwColor, dwWant);
    }
    EXPECT_EQ(g_nChatBackgroundStep, 1);
    // A step from outside the range starts over.
    g_nChatBackgroundStep = 9;
    Press(65687);
    // Step 9 falls back to 0 and takes that step's colour, fully transparent. It is not first
    // counted up or wrapped.
    EXPECT_EQ(g_nChatBackgroundStep, 0);
    EXPECT_EQ(pBackground->m_Sprite.m_dwColor, 0x00000000u);
    g_nChatBackgroundStep = 0;
}

// The button does not walk through the sizes as the key does: steps 0, 1 and 2 all go to 3, and
// only 3 goes to 0.
TEST_F(HudButtonTest, ChatListButtonTogglesBetweenHiddenAndSmallest) {
    const int32_t anFrom[] = {0, 1, 2, 3};
    // The chat size key steps on from the value the button leaves: 2 becomes 3 (hidden), 3 becomes 0.
    const int32_t anWant[] = {3, 3, 3, 0};
    for (size_t i = 0; i < 4; ++i) {
        // Each start value is set by hand, so no round depends on what the previous press left.
        m_pField->m_nChatSizeStep = anFrom[i];
        ASSERT_TRUE(Press(5696));
        EXPECT_EQ(m_pField->m_nChatSizeStep, anWant[i]) << "from " << anFrom[i];
    }
    EXPECT_TRUE(Press(65686));
}

// Only 65677 is pressed, yet 65673 must follow it both ways. The chat line is entry 452 followed
// by 446 when switched on or 447 when switched off, so the first press gives "Modo: " plus
// "ligado".
TEST_F(HudButtonTest, ChatModeButtonFlipsBothAndSaysSo) {
    SetStringTableEntry(452, "Modo: ");
    SetStringTableEntry(446, "ligado");
    SetStringTableEntry(447, "desligado");
    SButton* pMode = Button(65677);
    SButton* pPartner = Button(65673);
    ASSERT_TRUE(Press(65677));
    EXPECT_EQ(pMode->m_bPressed, 1);
    EXPECT_EQ(pPartner->m_bPressed, 1);
    EXPECT_EQ(LastChatLine(), "Modo: ligado");
    // The stored line carries the dimmed form of the colour, so the expectation passes through the
    // same dimming.
    EXPECT_EQ(LastChatColour(), DimmedColour(0xFFCCAAFF));
    Press(65677);
    EXPECT_EQ(pMode->m_bPressed, 0);
    EXPECT_EQ(pPartner->m_bPressed, 0);
    EXPECT_EQ(LastChatLine(), "Modo: desligado");
    for (int nId : {452, 446, 447}) {
        SetStringTableEntry(nId, "");
    }
}

} // namespace

namespace {

// The buttons that hand over to an operation of the window family or the small operations: the state the
// operation leaves is what the case reads.
struct HandOverCase {
    const char* szName;
    int32_t nId;
    // Puts the starting state in place before the press. A plain function pointer accepts only
    // lambdas without captures, so everything a row needs comes through the scene or a global.
    void (*pfnArrange)(KXFieldScene& rScene);
    bool (*pfnDone)(KXFieldScene& rScene);
};

// The last two rows drive one option from two ids and in both directions. They arrange the global
// g_bAttackAllMode but read the scene's m_nOption921, which must end as the opposite: 0 gives 1,
// and 1 gives 0.
const HandOverCase kHandOverCases[] = {
    {"Option307", 307, [](KXFieldScene& r) { r.m_bOption307 = 0; }, [](KXFieldScene& r) { return r.m_bOption307 == 1; }},
    {"CameraMode", 308, [](KXFieldScene& r) { r.m_nCameraMode = 0; },
     [](KXFieldScene& r) { return r.m_nCameraMode == 1; }},
    {"AutoHunt", 312, [](KXFieldScene& r) { r.m_bAutoHunt = 0; }, [](KXFieldScene& r) { return r.m_bAutoHunt == 1; }},
    {"Option921", 306, [](KXFieldScene&) { g_bAttackAllMode = 0; },
     [](KXFieldScene& r) { return r.m_nOption921 == 1; }},
    {"Option921FromTheChatBar", 65785, [](KXFieldScene&) { g_bAttackAllMode = 1; },
     [](KXFieldScene& r) { return r.m_nOption921 == 0; }},
};

class HudHandOverTest : public HudButtonTest, public testing::WithParamInterface<HandOverCase> {};

TEST_P(HudHandOverTest, TheOperationRuns) {
    // Some rows write this global, which outlives the fixture, so its value is kept here and put
    // back at the end.
    const int32_t bSavedAttackAll = g_bAttackAllMode;
    GetParam().pfnArrange(*m_pField);
    int32_t nResult = -1;
    ASSERT_TRUE(Press(GetParam().nId, 0, &nResult));
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(GetParam().pfnDone(*m_pField));
    g_bAttackAllMode = bSavedAttackAll;
}

INSTANTIATE_TEST_SUITE_P(Ids, HudHandOverTest, testing::ValuesIn(kHandOverCases),
                         [](const testing::TestParamInfo<HandOverCase>& i) { return std::string(i.param.szName); });

// The test sets no field pointer to the edit control; the control's id, 15765, is what ties it to
// the confirm button 15766. Only the message type is checked, not the bytes that follow.
TEST_F(HudButtonTest, CodePanelConfirmSendsTheTypedCode) {
    auto* pEdit = new SEditableText(-1, "", 16, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    pEdit->m_nControlId = 15765;
    m_pField->m_pControlContainer->AddControl(pEdit);
    ASSERT_TRUE(Press(15766));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 5269);
}

} // namespace
