// The timed elemental-scroll macro: rooms, the entrance, the scroll chosen, the 3000 ms steps and the use
// request; the window's buttons, counts, toggle and close.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/msg_header.h"
#include "fieldtools/scroll_macro.h"
#include "fieldtools/scroll_macro_window.h"
#include "scroll_macro_fixture.h"
#include "ui/s_control_container.h"

namespace {

using macrotest::ScrollMacroTest;

// Checks the macro first through its plain lookups (room, entrance, scroll choice) and then
// through a scene, where control ids stand for button presses and the sent messages, captions and
// notices are read back. A press sets the global running flag, the per-family flags and the next
// step time. When that time is due, a step finds the place, picks a bag slot and sends the
// request. Steps change the flags but not the window, so captions follow only after a refresh.
struct RoomCase {
    const char* szName;
    int32_t nFamily, nX, nZ, nRoom;
};
class ScrollMacroRooms : public testing::TestWithParam<RoomCase> {};

TEST_P(ScrollMacroRooms, PositionGivesRoom) {
    const RoomCase& c = GetParam();
    EXPECT_EQ(FindScrollMacroRoom(c.nFamily, c.nX, c.nZ), c.nRoom);
}

// Room bounds include both corners: room 0 of family 0 reaches x 1055, so 1056 is already outside.
// A position counts only for the family asked about: (1040, 3545) is room 0 for family 0 but -1
// for families 1 and 3.
const RoomCase kRoomCases[] = {
    {.szName = "Family0Room0LowCorner", .nFamily = 0, .nX = 1040, .nZ = 3545, .nRoom = 0},
    {.szName = "Family0Room0HighCorner", .nFamily = 0, .nX = 1055, .nZ = 3560, .nRoom = 0},
    {.szName = "Family0JustRightOfRoom0", .nFamily = 0, .nX = 1056, .nZ = 3550, .nRoom = -1},
    {.szName = "Family0Room7WideEdge", .nFamily = 0, .nX = 1096, .nZ = 3550, .nRoom = 7},
    {.szName = "Family0Room8", .nFamily = 0, .nX = 1085, .nZ = 3520, .nRoom = 8},
    {.szName = "Family0BetweenRooms", .nFamily = 0, .nX = 1060, .nZ = 3500, .nRoom = -1},
    {.szName = "Family1Room1", .nFamily = 1, .nX = 1170, .nZ = 3655, .nRoom = 1},
    {.szName = "Family1Room8", .nFamily = 1, .nX = 1225, .nZ = 3630, .nRoom = 8},
    {.szName = "Family1OtherFamilysRoom", .nFamily = 1, .nX = 1040, .nZ = 3545, .nRoom = -1},
    {.szName = "Family2Room2StartsAt1300", .nFamily = 2, .nX = 1299, .nZ = 3480, .nRoom = -1},
    {.szName = "Family2Room2", .nFamily = 2, .nX = 1300, .nZ = 3470, .nRoom = 2},
    {.szName = "Family2Room6", .nFamily = 2, .nX = 1365, .nZ = 3565, .nRoom = 6},
    {.szName = "NoFamily", .nFamily = 3, .nX = 1040, .nZ = 3545, .nRoom = -1},
};
// szName becomes part of the test name, so googletest needs it to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScrollMacroRooms, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct EntranceCase {
    int32_t nX, nZ;
    bool bInside;
};
class ScrollMacroEntrance : public testing::TestWithParam<EntranceCase> {};

TEST_P(ScrollMacroEntrance, InclusiveZone) {
    EXPECT_EQ(IsInScrollMacroEntrance(GetParam().nX, GetParam().nZ), GetParam().bInside);
}
// The zone runs from x 1956 to 1975 and z 1766 to 1777. The first two cases are opposite corners,
// and each of the other four steps one unit over a different side.
INSTANTIATE_TEST_SUITE_P(Table, ScrollMacroEntrance,
                         testing::Values(EntranceCase{1956, 1766, true}, EntranceCase{1975, 1777, true},
                                         EntranceCase{1955, 1770, false}, EntranceCase{1976, 1770, false},
                                         EntranceCase{1960, 1765, false}, EntranceCase{1960, 1778, false}));

// The bag as (slot, code) pairs; the slot expected for a room (-1: the entrance).
struct ChoiceCase {
    const char* szName;
    int32_t nFamily;
    int32_t nRoom;
    std::vector<std::pair<int, int16_t>> vBag;
    int32_t nSlot;
};
class ScrollMacroChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ScrollMacroChoice, SlotChosen) {
    const ChoiceCase& c = GetParam();
    CharacterRecord own{};
    // Only the listed slots are filled, in a local record, so the choice is tested without a scene
    // or the global character.
    for (const auto& [nSlot, nCode] : c.vBag) {
        own.m_aInventory[nSlot].m_nItemCode = nCode;
    }
    EXPECT_EQ(ChooseScrollMacroSlot(own, c.nFamily, c.nRoom), c.nSlot);
}

// "Lowest" means the lowest item code, not the lowest slot: for the last room, 3173 in slot 60
// beats 3175 in slot 50. A room's own scroll is its family's first code plus the room number, so
// room 3 of family 0 skips 3176 and gets -1 if nothing else is there. In EntranceNoneLeft, 776 and
// 786 lie just outside family 1's codes, 777 to 785.
const ChoiceCase kChoiceCases[] = {
    // Room 3 of family 0 wants 3173 + 4; the first such slot wins over an earlier other scroll.
    {"NextRoomsScroll", 0, 3, {{5, 3173}, {40, 3177}, {41, 3177}}, 40},
    {"LowestOtherWhenNextMissing", 0, 3, {{90, 3179}, {70, 3175}}, 70},
    {"CurrentRoomsScrollSkipped", 0, 3, {{2, 3176}, {9, 3180}}, 9},
    {"OnlyTheCurrentRoomsScroll", 0, 3, {{2, 3176}}, -1},
    // The last room has no next: the lowest of rooms 0..7.
    {"LastRoomTakesLowest", 0, 8, {{0, 3181}, {50, 3175}, {60, 3173}}, 60},
    {"LastRoomSkipsItsOwn", 0, 8, {{0, 3181}}, -1},
    {"EntranceTakesLowest", 1, -1, {{3, 785}, {7, 777}, {8, 780}}, 7},
    {"EntranceNoneLeft", 1, -1, {{3, 3173}, {4, 786}, {5, 776}}, -1},
    {"OtherFamiliesIgnored", 2, 0, {{1, 3181}, {2, 785}, {3, 3183}}, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, ScrollMacroChoice, testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Builds the whole expected request, with each unnamed byte zero, so a stray write anywhere in the
// 36 bytes also fails the comparison.
std::vector<uint8_t> UseItemBytes(int32_t nSlot, int16_t nX, int16_t nZ) {
    std::vector<uint8_t> v(36, 0);
    SetMsgU16(v.data(), 0, 36);
    SetMsgType(v.data(), 883);
    SetMsgId(v.data(), macrotest::kOwnId);
    SetMsgU32(v.data(), 12, 1);
    SetMsgU32(v.data(), 16, uint32_t(nSlot));
    SetMsgU16(v.data(), 28, uint16_t(nX));
    SetMsgU16(v.data(), 30, uint16_t(nZ));
    return v;
}

// The request with its header's check, key index and time bytes as sent.
std::vector<uint8_t> WithoutTransport(std::vector<uint8_t> v) {
    // These bytes are filled in on sending, while the expected message leaves them zero. Anything
    // under 12 bytes has no complete header to blank and is returned as it is.
    if (v.size() >= 12) {
        v[2] = v[3] = 0;
        std::memset(v.data() + 8, 0, 4);
    }
    return v;
}

TEST_F(ScrollMacroTest, OneStepEvery3000MsWithTheUseRequest) {
    WearNeededItem();
    Bag(37, 3177);
    StandAt(1080, 3480); // family 0, room 3
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    ASSERT_EQ(g_bScrollMacroRunning, 1);

    // The press left the next step time at 0, so the first update acts at once, whatever the clock
    // says. It sets the next step to 53000: 52999 does nothing, and 53000 sends and moves the time
    // on to 56000.
    UpdateScrollMacro(50000);
    // Sent() hands over what was sent since the last call, so each later check sees only new
    // messages.
    auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(WithoutTransport(vSent[0]), UseItemBytes(37, 1080, 3480));

    UpdateScrollMacro(52999);
    EXPECT_TRUE(Sent().empty());
    UpdateScrollMacro(53000);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(g_nScrollMacroNextStep, 56000u);
}

TEST_F(ScrollMacroTest, FieldValue944AboveOneStopsUseInsideARoom) {
    WearNeededItem();
    Bag(0, 3177);
    StandAt(1080, 3480);
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    g_nFieldValue944 = 2;
    // Calling the step directly bypasses the 3000 ms wait, so two steps can run back to back. The
    // value is read at each step: 2 holds the request back, and 1 lets it through without another
    // press.
    RunScrollMacroStep();
    EXPECT_TRUE(Sent().empty());
    g_nFieldValue944 = 1;
    RunScrollMacroStep();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ScrollMacroTest, AwayFromRoomsAndEntranceNothingIsUsed) {
    WearNeededItem();
    Bag(0, 3177);
    StandAt(500, 500);
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    RunScrollMacroStep();
    EXPECT_TRUE(Sent().empty());
    // Being in the wrong place only skips the step. The macro stays on and can act once the
    // character is in a room or at the entrance.
    EXPECT_EQ(g_bScrollMacroRunning, 1);
}

TEST_F(ScrollMacroTest, EntranceWithoutScrollsSwitchesOffButKeepsTheCaption) {
    WearNeededItem();
    StandAt(1960, 1770);
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId + 2);
    ASSERT_EQ(Caption(2), "ON");
    // The step clears the flags without touching the window, so the caption still reads "ON" until
    // RefreshScrollMacroWindow copies the flags into it.
    RunScrollMacroStep();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_bScrollMacroRunning, 0);
    EXPECT_EQ(g_abScrollMacroOn[2], 0);
    EXPECT_EQ(Caption(2), "ON");
    RefreshScrollMacroWindow();
    EXPECT_EQ(Caption(2), "OFF");
}

TEST_F(ScrollMacroTest, ButtonsSwitchOneFamilyAtATime) {
    WearNeededItem();
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId + 1);
    // A non-zero time is planted to show that switching family resets it to 0, which makes the new
    // family's first step due at once instead of waiting out the old interval.
    g_nScrollMacroNextStep = 777;
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    EXPECT_EQ(g_abScrollMacroOn[0], 1);
    EXPECT_EQ(g_abScrollMacroOn[1], 0);
    EXPECT_EQ(g_nScrollMacroNextStep, 0u);
    EXPECT_EQ(Caption(0), "ON");
    EXPECT_EQ(Caption(1), "OFF");
    EXPECT_EQ(g_apScrollMacroButton[0]->m_bSelected, 1);
    // The running family's button switches everything off.
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    EXPECT_EQ(g_bScrollMacroRunning, 0);
    for (int k = 0; k < kScrollMacroFamilies; ++k) {
        EXPECT_EQ(g_abScrollMacroOn[k], 0) << k;
    }
    EXPECT_EQ(g_apScrollMacroButton[0]->m_bSelected, 0);
}

TEST_F(ScrollMacroTest, WithoutTheNeededItemOnlyANotice) {
    Own().m_aInventory[0].m_nItemCode = kScrollMacroNeededItem; // in the bag, not in slot 13
    // The handler also returns 0 for the close button, so only the running flag and the notice
    // tell that the press was refused.
    EXPECT_EQ(m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId), 0);
    EXPECT_EQ(g_bScrollMacroRunning, 0);
    EXPECT_EQ(Notice(), "Necessario Anel Elemental");
    EXPECT_EQ(m_pField->m_pMessagePanel->IsVisible(), 1);
}

TEST_F(ScrollMacroTest, AMismatchedNoticeTextFallsBackToTheDefault) {
    // Text 1937 is used as a format with one string argument. A text asking for %d first does not
    // match that argument, so the default wording is used; a single %s is accepted.
    SetText(1937, "Falta %d de %s");
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    EXPECT_EQ(Notice(), "Necessario Anel Elemental");
    SetText(1937, "Precisa de %s");
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    EXPECT_EQ(Notice(), "Precisa de Anel Elemental");
}

TEST_F(ScrollMacroTest, ARunningMacroKeepsRunningWhenTheItemIsTakenOff) {
    WearNeededItem();
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId);
    // The needed item is checked on a press, not while the macro runs. With it gone, the press for
    // family 1 is refused as a whole and leaves family 0 running.
    Own().m_aEquipment[kScrollMacroNeededSlot] = ItemSlot{};
    m_pField->OnScrollMacroControl(kScrollMacroFirstButtonId + 1);
    EXPECT_EQ(g_abScrollMacroOn[0], 1);
    EXPECT_EQ(g_bScrollMacroRunning, 1);
}

TEST_F(ScrollMacroTest, CountsAreTheFirstScrollsAmountsShownOnToggle) {
    // Amounts of one code are added up over all its slots: 5 + 7 gives "x12", and the 9 of code
    // 3174 stays out. A scroll without an amount effect adds nothing, so family 1 shows "x0"
    // although slot 30 holds one.
    Bag(0, 3173, 5);
    Bag(14, 3173, 7);
    Bag(20, 3174, 9); // not the first scroll of its family
    Bag(30, 777);     // no amount effect
    ScrollMacroWindow* pWindow = g_pScrollMacroWindow.Get();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->IsVisible(), 0);
    // Filling the bag does not update the label; the count is taken when the window is toggled
    // open.
    EXPECT_EQ(Count(0), "x0");
    m_pField->ToggleScrollMacroWindow();
    EXPECT_EQ(pWindow->IsVisible(), 1);
    EXPECT_EQ(Count(0), "x12");
    EXPECT_EQ(Count(1), "x0");
    EXPECT_EQ(CountItemAmount(3174), 9);
    m_pField->ToggleScrollMacroWindow();
    EXPECT_EQ(pWindow->IsVisible(), 0);
}

TEST_F(ScrollMacroTest, CloseHidesTheWindowAndLayoutControl258) {
    auto* pLayout = new SControl(0, 0, 10, 10);
    // The id and the place in the container are what let the close handler find this control,
    // which is not part of the macro window.
    pLayout->SetControlId(kScrollMacroLayoutControlId);
    m_pField->m_pControlContainer->AddControl(pLayout);
    m_pField->ToggleScrollMacroWindow();
    EXPECT_EQ(m_pField->OnScrollMacroControl(kScrollMacroCloseId), 0);
    EXPECT_EQ(g_pScrollMacroWindow->IsVisible(), 0);
    EXPECT_EQ(pLayout->IsVisible(), 0);
}

TEST_F(ScrollMacroTest, TheAKeyAndTheButtonsReachTheWindowThroughTheScene) {
    EXPECT_EQ(m_pField->OnScrollMacroKey('A'), 1);
    EXPECT_EQ(g_pScrollMacroWindow->IsVisible(), 1);
    WearNeededItem();
    // Goes through the scene's general control handler instead of OnScrollMacroControl, so the
    // forwarding of the button ids is tested too.
    EXPECT_EQ(m_pField->OnControlEvent(kScrollMacroFirstButtonId + 1, 0), 0);
    EXPECT_EQ(g_abScrollMacroOn[1], 1);
}

TEST_F(ScrollMacroTest, WindowLayoutAndPlaceAfterThePlayerShopWindow) {
    ScrollMacroWindow* pWindow = g_pScrollMacroWindow.Get();
    ASSERT_NE(pWindow, nullptr);
    // The ratio is compared, not the size, so the check holds at any interface scale. The window
    // is centred: a 300 wide window on an 800 wide screen starts at 400 - 150 = 250.
    EXPECT_FLOAT_EQ(pWindow->m_fWidth / pWindow->m_fHeight, 300.0f / 164.0f);
    EXPECT_FLOAT_EQ(pWindow->m_fX, GetRenderWidth() * 0.5f - pWindow->m_fWidth * 0.5f);
    EXPECT_FLOAT_EQ(pWindow->m_fY, GetRenderHeight() / 5.0f);
    // No player shop window exists yet, so there is nothing to place the macro window after. The
    // flag stays 0 until a toggle finds one.
    EXPECT_EQ(g_bScrollMacroWindowPlaced, 0);

    auto* pShop = new SControl(0, 0, 10, 10);
    m_pField->m_pControlContainer->AddControl(pShop);
    m_pField->m_pPlayerShopWindow = pShop;
    m_pField->ToggleScrollMacroWindow();
    EXPECT_EQ(g_bScrollMacroWindowPlaced, 1);
    EXPECT_EQ(pShop->GetNextSibling(), g_pScrollMacroWindow.Get());
    // A second build hides the first window and places the new one at once.
    m_pField->BuildScrollMacroWindow();
    // pWindow still points to the first window, which was hidden and not deleted, so it can be
    // read here.
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_NE(g_pScrollMacroWindow.Get(), pWindow);
    EXPECT_EQ(pShop->GetNextSibling(), g_pScrollMacroWindow.Get());
    EXPECT_EQ(g_bScrollMacroWindowPlaced, 1);
}

TEST_F(ScrollMacroTest, TheWindowReferenceGoesWithTheScene) {
    ASSERT_TRUE(g_pScrollMacroWindow);
    LeaveScene();
    EXPECT_FALSE(g_pScrollMacroWindow);
    // Refreshing with an empty reference must simply return; the test passes if this call does not
    // crash.
    RefreshScrollMacroWindow();
}

} // namespace
