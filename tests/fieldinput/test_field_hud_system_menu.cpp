// The auto-reconnect and auto-hunt panel's buttons (their wraps, pictures and lines, the kept values) and
// the system menu's exit, logout and channel list buttons with the bytes they send.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_messages.h"
#include "core/game_send.h"
#include "field/exit_countdown.h"
#include "field/field_auto_reconnect.h"
#include "field/field_request_state.h"
#include "field/field_rules.h"
#include "field/field_start.h"
#include "fieldinput/field_hud_buttons.h"
#include "fieldinput/field_status_panel.h"
#include "hud_buttons_fixture.h"
#include "platform/win/message_queue.h"
#include "rules/string_table.h"
#include "scenes/channel_list.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"

namespace {

// Tests on this fixture press a control by id, then read the effect in globals, the field's
// members, the chat list or the messages from Sent. Those globals outlive a test, so SetUp copies
// them after the base has built its field and TearDown puts them back before the base takes it
// down. A test that changes another global has to restore it itself.
class HudPanelTest : public hudtest::HudButtonTest {
protected:
    void SetUp() override {
        HudButtonTest::SetUp();
        m_SavedSettings = g_MacroCc;
        // The size comes from the fixture's own array, four int32_t or 16 bytes, and TearDown
        // copies back the same amount. Both arrays must keep the same length.
        std::memcpy(m_anSavedKeep, g_AutoReconnect.m_anSavedMacro, sizeof(m_anSavedKeep));
        m_bSavedOn = g_bAutoReconnectOn;
        m_SavedExit = g_ExitCountdown;
        m_dwSavedLeave = g_dwLeaveRequestTime;
        m_nSavedX = g_nReconnectSavedX;
        m_nSavedY = g_nReconnectSavedY;
        // Cleared only after the copies above are taken. A leave time left over from an earlier
        // test would make the first exit click look like a second one, which sends nothing.
        g_ExitCountdown = ExitCountdownState{};
        g_dwLeaveRequestTime = 0;
        g_MacroCc = MacroCcSettings{};
        // Emptied here and again in TearDown, so a WM_CLOSE posted by one test cannot satisfy
        // WindowCloseQueued in another.
        plat::ResetMessageQueue();
    }
    void TearDown() override {
        plat::ResetMessageQueue();
        g_nReconnectSavedX = m_nSavedX;
        g_nReconnectSavedY = m_nSavedY;
        g_dwLeaveRequestTime = m_dwSavedLeave;
        g_ExitCountdown = m_SavedExit;
        g_bAutoReconnectOn = m_bSavedOn;
        std::memcpy(g_AutoReconnect.m_anSavedMacro, m_anSavedKeep, sizeof(m_anSavedKeep));
        g_MacroCc = m_SavedSettings;
        HudButtonTest::TearDown();
    }
    // WM_CLOSE as both ends of the filter leaves other messages in the queue. PM_REMOVE takes the
    // message out, so one posted close answers true once; with none queued the call returns at
    // once instead of waiting.
    bool WindowCloseQueued() {
        plat::MSG msg{};
        return plat::PeekMessage(&msg, nullptr, plat::WM_CLOSE, plat::WM_CLOSE, plat::PM_REMOVE);
    }

private:
    MacroCcSettings m_SavedSettings{};
    int32_t m_anSavedKeep[4] = {};
    uint8_t m_bSavedOn = 0;
    ExitCountdownState m_SavedExit{};
    uint32_t m_dwSavedLeave = 0;
    int16_t m_nSavedX = 0;
    int16_t m_nSavedY = 0;
};

// The function pointer lets one test body serve all the cycles. szName becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct WrapCase {
    const char* szName;
    int32_t (*pfnNext)(int32_t);
    int32_t nFrom;
    int32_t nTo;
};

// States run 0..3 and button states 0..2. The two percentages step by ten but wrap differently:
// the first goes from 90 to 30, although 0 still steps to 10, while the second goes from 90 to 0.
// Out-of-range input such as 7, 95 or -1 lands on 0.
constexpr WrapCase kWrapCases[] = {
    {"StateUp", NextReconnectState, 2, 3},
    {"StateWraps", NextReconnectState, 3, 0},
    {"StateFromOutside", NextReconnectState, 7, 0},
    {"FirstUp", NextFirstReconnectValue, 30, 40},
    {"FirstAfterNinetyIsThirty", NextFirstReconnectValue, 90, 30},
    {"FirstFromZero", NextFirstReconnectValue, 0, 10},
    {"SecondUp", NextSecondReconnectValue, 80, 90},
    {"SecondAfterNinetyIsZero", NextSecondReconnectValue, 90, 0},
    {"SecondAboveNinety", NextSecondReconnectValue, 95, 0},
    {"ButtonUp", NextReconnectButtonState, 1, 2},
    {"ButtonWraps", NextReconnectButtonState, 2, 0},
    {"ButtonFromOutside", NextReconnectButtonState, -1, 0},
};

class ReconnectWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(ReconnectWrapTest, Next) {
    EXPECT_EQ(GetParam().pfnNext(GetParam().nFrom), GetParam().nTo);
}

INSTANTIATE_TEST_SUITE_P(Cycles, ReconnectWrapTest, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.szName); });

TEST_F(HudPanelTest, StateButtonShowsPictureAndCaptionOfEachState) {
    auto* pButton = new SButton(-1, 0.0f, 0.0f, 20.0f, 20.0f, 0xFFFFFFFF, 0, "Modo");
    pButton->m_nControlId = 66818;
    m_pField->m_pControlContainer->AddControl(pButton);
    // Both arrays are indexed by press, not by state: press i leads to state (i + 1) % 4, so state
    // 1 has picture 455 and state 0, reached last, has 458. States 3 and 0 are out of numeric
    // order, so the picture cannot be computed as a base plus the state.
    const int32_t anPictures[] = {455, 456, 459, 458};
    const int anStrings[] = {226, 227, 230, 229};
    // Each entry gets its own number as text, so a caption taken from the wrong entry fails the
    // comparison below.
    for (int n : anStrings) {
        std::snprintf(g_aUIStrings[n], kUIStringEntrySize, "estado %d", n);
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Press(66818));
        EXPECT_EQ(g_MacroCc.m_nMode, (i + 1) % 4);
        EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[2], (i + 1) % 4) << "the keep area's state follows";
        EXPECT_EQ(pButton->m_Sprite.m_nPicture, anPictures[i]);
        ASSERT_NE(pButton->m_pCaptionLabel, nullptr);
        EXPECT_EQ(std::string(pButton->m_pCaptionLabel->GetText()), "estado " + std::to_string(anStrings[i]));
    }
    for (int n : anStrings) {
        g_aUIStrings[n][0] = '\0';
    }
}

// Both values start at 80 to reach their different wraps in two presses: the second goes 80, 90, 0
// and the first 80, 90, 30. Entries 477 and 478 belong to the first value, 479 and 480 to the
// second; the lower of each pair is the line for zero and takes no number.
TEST_F(HudPanelTest, ValueButtonsStepWrapSayAndShowTheirPercent) {
    SetStringTableEntry(477, "montaria desligada");
    SetStringTableEntry(478, "montaria %d");
    SetStringTableEntry(479, "pocao desligada");
    SetStringTableEntry(480, "pocao %d");
    SText* pSecond = Label(66823);
    SText* pFirst = Label(66824);
    g_MacroCc.m_nSecondPercent = 80;
    g_MacroCc.m_nFirstPercent = 80;

    Press(66819);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 90);
    EXPECT_EQ(LastChatLine(), "pocao 90");
    EXPECT_EQ(LastChatColour(), DimmedColour(0xFFFFAAAA));
    EXPECT_STREQ(pSecond->GetText(), "90%");
    Press(66819);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 0);
    EXPECT_EQ(LastChatLine(), "pocao desligada");
    EXPECT_STREQ(pSecond->GetText(), "0%");

    Press(66820);
    Press(66820);
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 30);
    EXPECT_EQ(LastChatLine(), "montaria 30");
    EXPECT_STREQ(pFirst->GetText(), "30%");
    // One line per press. The count also covers the first press of 66820, whose line is not read
    // on its own.
    EXPECT_EQ(m_pChatList->GetItemCount(), 4);
    for (int n = 477; n <= 480; ++n) {
        SetStringTableEntry(n, "");
    }
}

// The table text serves as a format for an integer, and %s would treat that integer as a pointer.
// The line is then built from the default instead: 10 steps to 20 and reads "20%".
TEST_F(HudPanelTest, ValueLineWithAForeignFormatFallsBackToItsDefault) {
    SetStringTableEntry(480, "pocao %s");
    g_MacroCc.m_nSecondPercent = 10;
    Press(66819);
    EXPECT_EQ(LastChatLine(), "20%");
    SetStringTableEntry(480, "");
}

struct PatrolCase {
    int32_t nId;
    int32_t nFrom;
    int32_t nTo;
    int32_t nAnchorX;
    int32_t nAnchorY;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class PatrolButtonTest : public HudPanelTest, public testing::WithParamInterface<PatrolCase> {};

TEST_P(PatrolButtonTest, StateAndAnchor) {
    const PatrolCase& c = GetParam();
    // Both ids act on this button's picture, so it is created even when 65804 is the one pressed.
    SButton* pButton = Button(66821);
    g_nReconnectButtonState = c.nFrom;
    // 7 and 8 match none of the expected anchors, so a press that leaves the anchor alone fails in
    // every case.
    m_pField->m_nHuntAnchorX = 7;
    m_pField->m_nHuntAnchorY = 8;
    ASSERT_TRUE(Press(c.nId));
    EXPECT_EQ(g_nReconnectButtonState, c.nTo);
    EXPECT_EQ(g_MacroCc.m_nOption, c.nTo) << "one value with the reconnect panel's option";
    // The pictures follow the state directly: 463 for state 0, 464 for 1 and 465 for 2.
    EXPECT_EQ(pButton->m_Sprite.m_nPicture, 463 + c.nTo);
    EXPECT_EQ(m_pField->m_nHuntAnchorX, c.nAnchorX);
    EXPECT_EQ(m_pField->m_nHuntAnchorY, c.nAnchorY);
}

// Entering state 1 sets the anchor to 517, 300, the same position the logout tests find saved;
// entering 2 or 0 clears it. Id 65804 goes from 0 to 1 and from 2 to 0 just as 66821 would.
INSTANTIATE_TEST_SUITE_P(Buttons, PatrolButtonTest,
                         testing::Values(PatrolCase{66821, 0, 1, 517, 300}, PatrolCase{66821, 1, 2, 0, 0},
                                         PatrolCase{65804, 2, 0, 0, 0}, PatrolCase{65804, 0, 1, 517, 300}));

TEST_F(HudPanelTest, HuntStateShowsItsControlsOnlyWhenOn) {
    Window(65803, 0);
    Window(66821, 0);
    g_MacroCc.m_nMode = 0;
    // Indexed by press: states 1, 2 and 3 show both controls, and the fourth press returns to
    // state 0 and hides them. They start hidden, so the first press has to show them.
    const bool abShown[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Press(65802));
        EXPECT_EQ(g_MacroCc.m_nMode, (i + 1) % 4);
        EXPECT_EQ(Shown(65803), abShown[i]);
        EXPECT_EQ(Shown(66821), abShown[i]);
    }
}

TEST_F(HudPanelTest, HuntModeCyclesItsPicture) {
    Button(65803);
    m_pField->m_nHuntMode = 0;
    // In order of presses, so these belong to modes 1, 2, 3 and 0. Mode 2 has a lower picture
    // number than mode 1, hence a table rather than a sum.
    const int32_t anPictures[] = {461, 460, 466, 462};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Press(65803));
        EXPECT_EQ(m_pField->m_nHuntMode, (i + 1) % 4);
        EXPECT_EQ(m_pField->m_nHuntButtonState, m_pField->m_nHuntMode);
        EXPECT_EQ(Picture(65803), anPictures[i]);
    }
}

TEST_F(HudPanelTest, KeepButtonCopiesTheFourValuesOnlyWithAutoReconnectOn) {
    g_MacroCc = MacroCcSettings{.m_nMode = 2, .m_nFirstPercent = 50, .m_nSecondPercent = 70, .m_nOption = 1};
    // Zeroed first, so a copy made while auto-reconnect is off would show up as 50 in the first
    // slot.
    std::memset(g_AutoReconnect.m_anSavedMacro, 0, sizeof(g_AutoReconnect.m_anSavedMacro));
    g_bAutoReconnectOn = 0;
    Press(267552);
    EXPECT_EQ(g_ReconnectKeepArea[0], 0);
    EXPECT_EQ(m_pField->m_pMessagePanel->IsVisible(), 0);

    g_bAutoReconnectOn = 1;
    ASSERT_TRUE(Press(267552));
    // The keep area has its own order: first percentage, second percentage, mode, option. The
    // settings above start with the mode, so copying the struct as a block would put 2 in slot 0.
    const int32_t anWant[] = {50, 70, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[i], anWant[i]) << i;
    }
    EXPECT_EQ(m_pField->m_pMessagePanel->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_pMessagePanel->m_dwDuration, 2000u);
}

TEST_F(HudPanelTest, PanelToggleShowsWithALineAndHidesWithAReset) {
    // The second percentage fills the first placeholder, so 60 comes before 40 in the line. Each
    // %% prints one percent sign.
    SetStringTableEntry(476, "pocao %d%% montaria %d%%");
    SControl* pPanel = Window(66817, 0);
    g_MacroCc.m_nFirstPercent = 40;
    g_MacroCc.m_nSecondPercent = 60;
    ASSERT_TRUE(Press(66570));
    EXPECT_EQ(pPanel->IsVisible(), 1);
    EXPECT_EQ(LastChatLine(), "pocao 60% montaria 40%");
    EXPECT_EQ(LastChatColour(), DimmedColour(0xFFFFAAAA));

    g_MacroCc.m_nMode = 2;
    // A nonzero mark in the kept state, so that the reset on hiding can be seen.
    g_AutoReconnect.m_anSavedMacro[2] = 5;
    ASSERT_TRUE(Press(66570));
    EXPECT_EQ(pPanel->IsVisible(), 0);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[2], 0) << "the reset clears the kept values";
    // Still the one line from showing the panel; hiding it adds none.
    EXPECT_EQ(m_pChatList->GetItemCount(), 1);
    SetStringTableEntry(476, "");
}

// The system menu.

TEST_F(HudPanelTest, ExitSendsTheLeaveOnceAndStampsTheTime) {
    g_nGameTime = 123456;
    // The paced sender records the type it sends here, so a value still at 0 afterwards shows the
    // leave did not pass through it.
    g_nLastSentType = 0;
    ASSERT_TRUE(Press(kSystemMenuExitId));
    // Sent hands over what was sent since its last call, so a later empty result means nothing new
    // went out.
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 0), 16);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), MSG_LeaveGame);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0305);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(g_nLastSentType, 0) << "straight on the socket";
    EXPECT_EQ(g_dwLeaveRequestTime, 123456u);

    // A second click before the server answers sends nothing.
    g_nGameTime = 124000;
    Press(kSystemMenuExitId);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_dwLeaveRequestTime, 123456u);
    EXPECT_FALSE(WindowCloseQueued());
}

// A leave time of 0 means no request is pending. At clock 0 the stamp is therefore stored as 1, or
// the second click would send again.
TEST_F(HudPanelTest, ExitAtClockZeroStillCountsAsSent) {
    g_nGameTime = 0;
    Press(kSystemMenuExitId);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(g_dwLeaveRequestTime, 1u);
    Press(kSystemMenuExitId);
    EXPECT_TRUE(Sent().empty());
}

// Only a request goes out, with 1 in its last field. The leave time stays 0 because the leave
// itself has not been sent.
TEST_F(HudPanelTest, ExitWithTheCountdownEnabledAsksForTheCountdown) {
    g_ExitCountdown.m_nEnabled = 1;
    ASSERT_TRUE(Press(kSystemMenuExitId));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), MSG_ExitRequest);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(g_dwLeaveRequestTime, 0u);
}

// The permission is tested ahead of the countdown: even with the countdown enabled, the click
// posts WM_CLOSE and sends nothing.
TEST_F(HudPanelTest, ExitOnceAllowedClosesTheWindow) {
    g_ExitCountdown.m_nEnabled = 1;
    g_bExitAllowed = 1;
    ASSERT_TRUE(Press(kSystemMenuExitId));
    EXPECT_TRUE(WindowCloseQueued());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_dwLeaveRequestTime, 0u);
}

TEST_F(HudPanelTest, ExitFlipsTheStatusDetailFirst) {
    const int32_t bBefore = g_bStatusDetail;
    m_Human.m_bMounted = 1;
    m_Human.m_nMountModelType = 31;
    g_ExitCountdown.m_nEnabled = 1;
    Press(kSystemMenuExitId);
    EXPECT_NE(g_bStatusDetail, bBefore);
    // The fixture's SetUp keeps no copy of this flag, so the test puts it back.
    g_bStatusDetail = bBefore;
}

TEST_F(HudPanelTest, LogoutKeepsThePositionAndSendsTheLeavePaced) {
    g_nGameTime = 70000;
    // The conversion to an integer cuts toward zero: -3.7 is saved as -3, where rounding down
    // would give -4.
    m_Human.m_fX = -3.7f;
    g_nLastSentType = 0;
    ASSERT_TRUE(Press(kSystemMenuLogoutId));
    EXPECT_EQ(g_nReconnectSavedX, -3);
    EXPECT_EQ(g_nReconnectSavedY, 300);
    EXPECT_EQ(m_pField->m_nLogoutTime, 70000u);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), MSG_LeaveGame);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0305);
    EXPECT_EQ(g_nLastSentType, MSG_LeaveGame) << "through the paced sender";
    // Logout keeps its time in the field's m_nLogoutTime and leaves the exit button's stamp alone.
    EXPECT_EQ(g_dwLeaveRequestTime, 0u);
}

TEST_F(HudPanelTest, LogoutWithTheCountdownEnabledSendsTheLogoutRequestInstead) {
    g_ExitCountdown.m_nEnabled = 1;
    m_pField->m_nLogoutTime = 0;
    ASSERT_TRUE(Press(kSystemMenuLogoutId));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), MSG_LogoutRequest);
    EXPECT_EQ(m_pField->m_nLogoutTime, 0u);
    // The position is saved on this path too, although no leave is sent and the logout time stays
    // 0.
    EXPECT_EQ(g_nReconnectSavedX, 517);
}

TEST_F(HudPanelTest, ChannelListIsAskedOnceWithItsTime) {
    g_nGameTime = 0;
    m_pField->m_nChannelListTime = 0;
    ASSERT_TRUE(Press(kSystemMenuChannelsId));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), MSG_FieldRequest1984);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0305);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(m_pField->m_nChannelListTime, 1u) << "a request at clock 0 stores 1";
    // However far the clock moves on, the stored time alone holds back a second request.
    g_nGameTime = 900000;
    Press(kSystemMenuChannelsId);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HudPanelTest, ChannelListWaitsWhileARequestIsBusy) {
    m_pField->m_nChannelListTime = 0;
    {
        // The inner block releases the lock before the press. std::shared_mutex is not recursive,
        // so this thread must not still own it if the button's code locks it.
        std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
        g_bChannelListBusy = true;
    }
    Press(kSystemMenuChannelsId);
    EXPECT_TRUE(Sent().empty());
    // No time is stored for a refused press, so the list can still be asked for once the busy flag
    // clears.
    EXPECT_EQ(m_pField->m_nChannelListTime, 0u);
    std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
    g_bChannelListBusy = false;
}

} // namespace
