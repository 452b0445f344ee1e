// The exit countdown on a fake game clock: the close asks once while it waits, cancels a countdown of
// kind 1 and asks again for another kind; the server's events; the shown seconds; the holds; the client's
// own close after an unanswered request; the logout control and Escape; the bytes of 4034 and 533.
#include <string>

#include "field_services_fixture.h"

namespace {

using fieldtest::FieldServicesTest;

// Fixture shared by the suites below. It gives four text entries known wordings, so a shown line
// can be compared in full; the hint of 2072 ends each counting text. The fake clock stands at
// 50000 until a test moves it, which is where sums such as 50000 + 5000 = 55000 come from.
class ExitCountdown : public FieldServicesTest {
protected:
    void SetUp() override {
        FieldServicesTest::SetUp();
        SetText(223, "Closing in %d s");
        SetText(224, "Exit in %d s");
        SetText(2072, "(Esc cancels)");
        SetText(2071, "Cancelled");
    }
    // Hands one server event straight to the scene's handler and returns its answer; 1 means the
    // message was taken, even if nothing came of it.
    int Event(int32_t nEvent, int32_t nKind = 0, int32_t nSeconds = 0) {
        return m_pScene->OnReceiveExitCountdown(Message(MSG_ExitCountdown, kExitCountdownSize, {nEvent, nKind, nSeconds}).data());
    }
    // Turns the feature on as the server does, with event 9, then reads the sent messages and
    // posted closes once to drop them, so a test counts only what happens afterwards.
    void Enable() {
        ASSERT_EQ(Event(9, 0, 5), 1);
        Sent();
        PostedCloses();
    }
    // The 4034 requests sent since the last call, as their +12 values.
    std::vector<int32_t> ExitRequests() {
        std::vector<int32_t> v;
        // Each message is checked as a 4034 of the right size, so a test that compares the
        // returned list also proves that no other kind of message went out.
        for (const std::vector<uint8_t>& m : Sent()) {
            EXPECT_EQ(GetMsgType(m.data()), MSG_ExitRequest);
            EXPECT_EQ(m.size(), size_t(kExitRequestSize));
            EXPECT_EQ(GetMsgId(m.data()), kOwnId) << "the own character's id";
            // 1 asks the server to start a countdown, 0 asks it to cancel the running one.
            v.push_back(static_cast<int32_t>(GetMsgU32(m.data(), 12)));
        }
        return v;
    }
};

// A result of 0 tells the caller to go on with its normal close or logout; 1 means the countdown
// code has dealt with it.
TEST_F(ExitCountdown, WithoutTheServersSwitchTheCloseTakesTheNormalWay) {
    EXPECT_EQ(ToggleExitCountdown(), 0);
    EXPECT_EQ(RequestLogoutOrCancel(), 0);
    EXPECT_TRUE(Sent().empty());
    Enable();
    // The timeout and event 2 set this flag before they post a close. If the flag did not win over
    // the switch, that posted close would ask the server again instead of ending the game.
    g_nExitConfirmed = 1;
    EXPECT_EQ(ToggleExitCountdown(), 0) << "the client's own close passes";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ExitCountdown, TwoClosesDuringTheWaitSendOneStartRequest) {
    Enable();
    EXPECT_EQ(ToggleExitCountdown(), 1);
    SetNow(51000);
    // The second close is still held back with 1, but it neither sends nor restarts the wait. If
    // it did restart it, repeated closes could put off the client's own close for ever.
    EXPECT_EQ(ToggleExitCountdown(), 1);
    EXPECT_EQ(ExitRequests(), std::vector<int32_t>{1});
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, 50000u) << "the wait runs from the first close";
}

TEST_F(ExitCountdown, AnUnansweredRequestClosesTheGameAfter3000Ms) {
    Enable();
    ToggleExitCountdown();
    SetNow(53000);
    Frame();
    EXPECT_EQ(PostedCloses(), 0) << "3000 ms is not yet more than 3000";
    EXPECT_EQ(g_nExitConfirmed, 0);
    SetNow(53001);
    Frame();
    EXPECT_EQ(PostedCloses(), 1);
    EXPECT_EQ(g_nExitConfirmed, 1) << "the posted close takes the normal way";
    // 0 stands for no wait, so later frames do not post a second close.
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, 0u);
    EXPECT_EQ(ToggleExitCountdown(), 0);
}

TEST_F(ExitCountdown, AStartAnswersTheWaitAndCountsWithItsDefaults) {
    Enable();
    ToggleExitCountdown();
    Sent();
    // Set beforehand so that the check below sees the start event clear it.
    m_pScene->m_bAutoRun = 1;
    EXPECT_EQ(Event(1, 0, 0), 1);
    EXPECT_EQ(g_ExitCountdown.m_nKind, 4) << "kind 0 counts as 4";
    EXPECT_EQ(g_ExitCountdown.m_uEndTime, 55000u) << "0 seconds count as 5";
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, 0u);
    EXPECT_EQ(m_pScene->m_bAutoRun, 0);
    EXPECT_TRUE(IsExitCountdownActive());
    // 10000 ms after the request, far past the 3000 ms limit, and exactly 5000 ms past the end at
    // 55000, so the countdown has not been dropped either.
    SetNow(60000);
    Frame();
    EXPECT_EQ(PostedCloses(), 0) << "an answered request never closes by itself";
}

struct ShownCase {
    const char* szName;
    int32_t nMsFromEnd; // now - end
    const char* szText;
};

class ExitCountdownShown : public ExitCountdown, public ::testing::WithParamInterface<ShownCase> {};

// Four seconds from 50000 put the end at 54000. The time left is rounded up to whole seconds and
// never shown below 1: 2500 ms left give 3, 1 ms gives 1, and so does any time after the end.
TEST_P(ExitCountdownShown, TheSecondsLeftRoundUpAndStayAtOneAfterTheEnd) {
    const ShownCase& c = GetParam();
    Enable();
    Event(1, 3, 4); // kind 3 has entry 2070, left empty here: "%d" stands in
    // Filled in only after the start, yet it appears below: the entry is looked up when the panel
    // is written, not when the countdown begins.
    SetText(2070, "Back in %d");
    SetNow(uint32_t(54000 + c.nMsFromEnd));
    m_pScene->UpdateExitCountdown(uint32_t(54000 + c.nMsFromEnd));
    EXPECT_EQ(PanelText(), c.szText);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(m_pOwn->m_bMoveBlocked, 1);
    EXPECT_EQ(m_pOwn->m_bAttackBlocked, 1);
    EXPECT_EQ(m_pOwn->m_bAffect5, 1);
}

// The last case stops at 5000 ms past the end on purpose. One millisecond more and the countdown
// would be dropped, with no text to compare.
const ShownCase kShownCases[] = {
    {.szName = "FourAtTheStart", .nMsFromEnd = -4000, .szText = "Back in 4 (Esc cancels)"},
    {.szName = "ThreeAt2500BeforeTheEnd", .nMsFromEnd = -2500, .szText = "Back in 3 (Esc cancels)"},
    {.szName = "OneAt1MsBefore", .nMsFromEnd = -1, .szText = "Back in 1 (Esc cancels)"},
    {.szName = "OneAtTheEnd", .nMsFromEnd = 0, .szText = "Back in 1 (Esc cancels)"},
    {.szName = "OneLongAfter", .nMsFromEnd = 5000, .szText = "Back in 1 (Esc cancels)"},
};
INSTANTIATE_TEST_SUITE_P(Seconds, ExitCountdownShown, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The seconds of a start are the server's: the largest count fits the clock's half range, larger ones are
// cut to it, and none overflows in the frames after it, wherever the clock stands.
struct LongCountCase {
    const char* szName;
    uint32_t uNow;
    int32_t nSeconds;
    // The text after the last frame, 1000 ms into the countdown, so one less than the count in
    // use.
    const char* szText;
};

class ExitCountdownLong : public ExitCountdown, public ::testing::WithParamInterface<LongCountCase> {};

TEST_P(ExitCountdownLong, TheFramesAfterAHugeStartCountDown) {
    const LongCountCase& c = GetParam();
    Enable();
    SetNow(c.uNow);
    Event(1, 3, c.nSeconds);
    SetText(2070, "Back in %d");
    // The frame at the start, one just after it and one a full second later; a wrongly wrapped end
    // time would drop the countdown or show a wrong number in one of them.
    for (uint32_t uStep : {0u, 1u, 1000u}) {
        SetNow(c.uNow + uStep);
        Frame();
    }
    EXPECT_EQ(PanelText(), c.szText);
    EXPECT_TRUE(IsExitCountdownActive());
}

// 2147483 s are 2147483000 ms, just under 2^31 = 2147483648; one second more would not fit.
// 0xFFFFFC18 is 1000 below the wrap, so the third frame of that case runs at clock 0. A negative
// count becomes the default 5, which leaves 4 after a second.
const LongCountCase kLongCounts[] = {
    {.szName = "Largest", .uNow = 50000, .nSeconds = 2147483, .szText = "Back in 2147482 (Esc cancels)"},
    {.szName = "LargestPastTheWrap",
     .uNow = 0xFFFFFC18u,
     .nSeconds = 2147483,
     .szText = "Back in 2147482 (Esc cancels)"},
    {.szName = "IntMaxIsCut", .uNow = 0x80000000u, .nSeconds = INT32_MAX, .szText = "Back in 2147482 (Esc cancels)"},
    {.szName = "IntMinIsTheDefault", .uNow = 0x7FFFFFFFu, .nSeconds = INT32_MIN, .szText = "Back in 4 (Esc cancels)"},
};
INSTANTIATE_TEST_SUITE_P(Seconds, ExitCountdownLong, ::testing::ValuesIn(kLongCounts),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ExitCountdown, TheNumberChangesOncePerSecond) {
    Enable();
    Event(1, 9, 3);
    int nShows = 0;
    std::string strLast;
    for (uint32_t t = 50000; t <= 53000; t += 100) {
        // Hidden before every call, so a visible panel means that this very call wrote it. Of the
        // 31 calls only those at 50000, 51000 and 52000 do; at 53000 the number stays 1.
        HidePanel();
        m_pScene->UpdateExitCountdown(t);
        if (PanelShown()) {
            ++nShows;
            strLast = PanelText();
        }
    }
    EXPECT_EQ(nShows, 3) << "3, 2, 1";
    EXPECT_EQ(strLast, "Closing in 1 s (Esc cancels)") << "kind 9 takes entry 223";
}

// Formatting a number with "%s" would read it as a pointer, so an entry of that form is not used.
// The cancel hint is still added.
TEST_F(ExitCountdown, ATextEntryWithAnotherFormatFallsBackToTheNumber) {
    SetText(224, "Exit in %s");
    Enable();
    Event(1, 1, 2);
    m_pScene->UpdateExitCountdown(50000);
    EXPECT_EQ(PanelText(), "2 (Esc cancels)");
}

TEST_F(ExitCountdown, ACountdownTheServerNeverEndsStopsSilently5000MsAfterItsEnd) {
    Enable();
    Event(1, 1, 2); // ends at 52000
    m_pScene->UpdateExitCountdown(57000);
    EXPECT_TRUE(IsExitCountdownActive()) << "5000 ms past is not more than 5000";
    // Clears the text of the previous call, so a notice from the next one could not go unseen.
    HidePanel();
    m_pScene->UpdateExitCountdown(57001);
    EXPECT_FALSE(IsExitCountdownActive());
    EXPECT_FALSE(PanelShown()) << "without the notice";
    EXPECT_EQ(PostedCloses(), 0);
}

TEST_F(ExitCountdown, CloseDuringKindOneCancelsAndDuringAnotherKindAsksAgain) {
    Enable();
    Event(1, 1, 5);
    EXPECT_EQ(ToggleExitCountdown(), 1);
    EXPECT_EQ(ExitRequests(), std::vector<int32_t>{0});
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, 0u) << "a cancel starts no wait";
    // A start replaces the countdown that is still running; no end event is needed in between.
    Event(1, 3, 5);
    // Moved on from 50000 so that the start of the new wait can be told from an old one. The
    // countdown still runs, as it ends at 55000.
    SetNow(52000);
    EXPECT_EQ(ToggleExitCountdown(), 1);
    EXPECT_EQ(ExitRequests(), std::vector<int32_t>{1});
    EXPECT_EQ(g_ExitCountdown.m_uWaitStart, 52000u) << "a new 3000 ms wait";
}

TEST_F(ExitCountdown, TheServersEndEventsStopCloseOrNotify) {
    Enable();
    Event(1, 1, 5);
    HidePanel();
    EXPECT_EQ(Event(0), 1);
    EXPECT_FALSE(IsExitCountdownActive());
    EXPECT_EQ(PanelText(), "Cancelled");
    Event(1, 1, 5);
    HidePanel();
    EXPECT_EQ(Event(3), 1);
    EXPECT_FALSE(IsExitCountdownActive());
    EXPECT_FALSE(PanelShown()) << "event 3 is silent";
    Event(1, 1, 5);
    EXPECT_EQ(Event(2), 1);
    EXPECT_FALSE(IsExitCountdownActive());
    // Set along with the post, so the close passes ToggleExitCountdown with 0.
    EXPECT_EQ(g_nExitConfirmed, 1);
    EXPECT_EQ(PostedCloses(), 1);
    EXPECT_EQ(Event(7), 1) << "an unknown event is taken";
}

TEST_F(ExitCountdown, EventNineEnablesAndStopsARunningCountdownSilently) {
    EXPECT_EQ(Event(9, 0, 0), 1);
    // The switch holds the seconds of the event, not just 1, so 0 has to be replaced or it would
    // read as off.
    EXPECT_EQ(g_bExitCountdownEnabled, 5) << "0 seconds enable with 5";
    EXPECT_EQ(Event(9, 0, 8), 1);
    EXPECT_EQ(g_bExitCountdownEnabled, 8);
    Event(1, 1, 5);
    HidePanel();
    Event(9, 0, 8);
    EXPECT_FALSE(IsExitCountdownActive());
    EXPECT_FALSE(PanelShown());
}

class ExitCountdownSizes : public ExitCountdown, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(ExitCountdownSizes, AMessageOfAnotherSizeIsTakenWithoutActing) {
    // Event 9 is used because it would leave a trace: had the size been accepted, the switch would
    // go from 0 to 5.
    EXPECT_EQ(m_pScene->OnReceiveExitCountdown(Message(MSG_ExitCountdown, GetParam(), {9, 0, 5}).data()), 1);
    EXPECT_EQ(g_bExitCountdownEnabled, 0);
}
INSTANTIATE_TEST_SUITE_P(Sizes, ExitCountdownSizes, ::testing::Values(12, 16, 20, 23, 25, 28, 64));

TEST_F(ExitCountdown, TheExitControlLogsOutOrCancelsAKindTwoCountdown) {
    Enable();
    EXPECT_EQ(RequestLogoutOrCancel(), 1);
    std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), size_t(kLogoutRequestSize));
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_LogoutRequest);
    EXPECT_EQ(GetMsgId(v[0].data()), kOwnClientId) << "the own client id";
    // Kind 2 is the one this control cancels, as the close does with kind 1.
    Event(1, 2, 5);
    EXPECT_EQ(RequestLogoutOrCancel(), 1);
    EXPECT_EQ(ExitRequests(), std::vector<int32_t>{0});
}

TEST_F(ExitCountdown, EscapeCancelsOnlyARunningCountdown) {
    Enable();
    EXPECT_EQ(CancelExitCountdown(), 0);
    EXPECT_TRUE(Sent().empty());
    // Kind 5 shows that Escape is not tied to one kind, unlike the close.
    Event(1, 5, 5);
    EXPECT_EQ(CancelExitCountdown(), 1);
    EXPECT_EQ(ExitRequests(), std::vector<int32_t>{0});
    EXPECT_TRUE(IsExitCountdownActive()) << "it stops when the server answers";
}

TEST_F(ExitCountdown, NoRequestGoesWithoutAnOwnCharacter) {
    Enable();
    m_pScene->m_pMyHuman = nullptr;
    // Still 1: the close is held back although there is no character id to send.
    EXPECT_EQ(ToggleExitCountdown(), 1);
    EXPECT_TRUE(Sent().empty());
    m_pScene->m_pMyHuman = m_pOwn.get();
}

TEST_F(ExitCountdown, WhileCountingTheOwnCharactersMovesAndAttacksAreRefused) {
    KXHuman other;
    other.m_nValue = 1200;
    other.m_fX = 503.0f;
    other.m_fZ = 700.0f;
    Enable();
    Event(1, 1, 5);
    // No frame runs between the start and these calls, so the refusal has to hold from the event
    // itself on.
    m_pOwn->RequestMove(510, 700, 0, 0);
    m_pOwn->AttackTarget(&other);
    EXPECT_TRUE(Sent().empty());
}

struct TextCase {
    int32_t nKind;
    int nEntry;
};
class ExitCountdownTexts : public ExitCountdown, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ExitCountdownTexts, EachKindHasItsEntry) {
    SetText(GetParam().nEntry, "entry %d");
    EXPECT_STREQ(GetExitCountdownText(GetParam().nKind), "entry %d");
}
// Kinds without an entry of their own, here 4, 0 and -1, share 223.
INSTANTIATE_TEST_SUITE_P(Kinds, ExitCountdownTexts,
                         ::testing::Values(TextCase{1, 224}, TextCase{2, 225}, TextCase{3, 2070}, TextCase{5, 222},
                                           TextCase{4, 223}, TextCase{0, 223}, TextCase{-1, 223}));

TEST_F(ExitCountdown, EnteringTheWorldClearsTheSwitchAndTheClosingFlag) {
    Enable();
    g_nExitConfirmed = 1;
    // Both must go: a switch left on would hold back closes before the server sends event 9 again,
    // and a flag left at 1 would let every later close skip the countdown.
    ResetExitCountdownState();
    EXPECT_EQ(g_bExitCountdownEnabled, 0);
    EXPECT_EQ(g_nExitConfirmed, 0);
}

} // namespace
