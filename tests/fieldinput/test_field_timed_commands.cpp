// The timed field commands on a fake clock: the leave countdown's shown seconds and its WM_CLOSE, the
// logout, the withdrawn and the due return portal, the timed skill's three local copies before its
// request, the srv507 command ahead of the kept item use, relocation, the kingdom command, the reconnect
// request, the channel change's scene switch, the confirm box put back, and every countdown across the
// 32-bit clock wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "field/field_auto_reconnect.h"
#include "field_confirm_fixture.h"
#include "fieldinput/field_server_move.h"
#include "fieldinput/field_timed_commands.h"
#include "fieldinput/party_list_request.h"
#include "platform/win/message_queue.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

using confirmtest::Bytes;
using confirmtest::kOwnClient;
using confirmtest::kOwnObject;

// The probe hook takes a lambda without captures, so the signs it reports have to land in a
// variable at namespace scope. SetUp empties it, which keeps one test's signs out of the next
// test's counts.
std::vector<std::string> g_vSigns;

// Keeps the scene codes it is asked to switch to instead of switching.
class SwitchRecorder : public ObjectManager {
public:
    // Recording the code keeps the field scene alive, so a test can run further frames after a
    // switch and compare the whole order of codes.
    void SwitchScene(int32_t nCode) override { m_vCodes.push_back(nCode); }
    std::vector<int32_t> m_vCodes;
};

// Drives RunTimedCommands by hand: a test writes a countdown's start time into the field, runs
// frames at chosen clock values, then looks at the sent messages, the message panel, the probe's
// signs and the window message queue.
class TimedCommandTest : public confirmtest::ConfirmTest {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        // The message queue outlives a single test. A WM_CLOSE left over from an earlier one would
        // make CloseWasPosted answer true for the wrong reason.
        DropQueuedMessages();
        g_vSigns.clear();
        // The setter hands back the probe it replaces, and TearDown installs that one again.
        m_pfnOld = SetTimedCommandProbe([](const char* sz) { g_vSigns.emplace_back(sz); });
    }
    void TearDown() override {
        SetTimedCommandProbe(m_pfnOld);
        DropQueuedMessages();
        ConfirmTest::TearDown();
    }
    static void DropQueuedMessages() {
        plat::MSG msg;
        // The filter range 0 to 0 means no filter, so the loop removes messages of all kinds until
        // the queue is empty.
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
    }
    // Takes the message out as it looks, so a second call answers true only if another WM_CLOSE
    // was posted. Other kinds of message stay queued.
    static bool CloseWasPosted() {
        plat::MSG msg;
        return plat::PeekMessage(&msg, nullptr, plat::WM_CLOSE, plat::WM_CLOSE, plat::PM_REMOVE);
    }
    std::string PanelText() const { return m_pField->m_pMessagePanel->m_pTextLine->GetText(); }
    // Sets the global clock and passes the same value on, so code reading either one sees the same
    // moment. The result is 1 when a command ended the frame, as the leave, the logout, the
    // kingdom command and the scene switches do, and 0 otherwise.
    int32_t Frame(uint32_t now) {
        g_nGameTime = now;
        return m_pField->RunTimedCommands(now);
    }
    size_t Count(const char* szSign) const { return size_t(std::count(g_vSigns.begin(), g_vSigns.end(), szSign)); }

    TimedCommandProbe m_pfnOld = nullptr;
};

// The leave request at T shows 5 from the first frame after T, one less each second, and closes the
// window at the first frame past T + 5000; also where T + 5000 lies past the clock's wrap.
class LeaveCountdownTest : public TimedCommandTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(LeaveCountdownTest, CountsFiveToOneThenPostsWmClose) {
    const uint32_t T = GetParam();
    g_dwLeaveRequestTime = T;
    // Offsets from T with the count expected there. Up to 4001 the count is the time left rounded
    // up to whole seconds: at 1001 there are 3999 ms left, shown as 4. At 5000 the limit is
    // reached but not passed, so the window stays open.
    const struct {
        uint32_t uAt;
        const char* szShown;
    } frames[] = {{1, "5"}, {999, "5"}, {1001, "4"}, {2001, "3"}, {3001, "2"}, {4001, "1"}, {5000, "1"}};
    for (const auto& f : frames) {
        // Auto-run is switched on and the panel blanked before each frame, so a cleared flag or a
        // new text can come from this frame alone.
        m_pField->m_bAutoRun = 1;
        m_pField->m_pMessagePanel->ShowMessage("", 0);
        EXPECT_EQ(Frame(T + f.uAt), 0) << f.uAt;
        EXPECT_FALSE(CloseWasPosted()) << f.uAt;
        if (f.uAt == 999 || f.uAt == 5000) {
            EXPECT_EQ(PanelText(), "") << f.uAt; // the same count is not shown again
            EXPECT_EQ(m_pField->m_bAutoRun, 1);
            continue;
        }
        // Searches for the digit instead of comparing the whole text, because the words around it
        // come from a table or a built-in text that this test does not fix.
        EXPECT_NE(PanelText().find(f.szShown), std::string::npos) << f.uAt << " " << PanelText();
        EXPECT_EQ(m_pField->m_pMessagePanel->m_dwDuration, 2000u);
        EXPECT_EQ(m_pField->m_bAutoRun, 0);
    }
    // The limit is strict: 5000 ms still waits, 5001 ms posts the close and ends the frame.
    EXPECT_EQ(Frame(T + 5001), 1);
    EXPECT_TRUE(CloseWasPosted());
}

// 100000 stays clear of the wrap. 0xFFFFF000 lies 4096 ms before it, so the clock passes zero
// between the frames at 4001 and 5000. From 0xFFFFFFFF the very first frame already runs at clock
// 0. Elapsed time must therefore come from an unsigned difference, not from comparing the clock
// with T + 5000.
INSTANTIATE_TEST_SUITE_P(Starts, LeaveCountdownTest, testing::Values(100000u, 0xFFFFF000u, 0xFFFFFFFFu));

// The count texts are formats from the data: one that takes other arguments than one number is not used.
struct CountTextCase {
    const char* szName;
    // Index into g_aStringTable. 225 makes the test start the logout countdown, another value the
    // kingdom one.
    int nText;
    const char* szEntry;
    const char* szShown; // null: the built-in text with the count
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const CountTextCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class CountTextTest : public TimedCommandTest, public testing::WithParamInterface<CountTextCase> {};

TEST_P(CountTextTest, ShowsTheTableTextOnlyWhenItTakesOneNumber) {
    const CountTextCase& c = GetParam();
    char szSaved[kStringTableEntrySize];
    // The string table is global, so the whole entry is saved as bytes and copied back at the end.
    // The checks in between are EXPECT, which carries on after a failure, so the copy back is
    // still reached.
    std::memcpy(szSaved, g_aStringTable[c.nText], sizeof(szSaved));
    SetStringTableEntry(c.nText, c.szEntry);
    const uint32_t T = 1000000;
    if (c.nText == 225) {
        m_pField->m_nLogoutTime = T;
    } else {
        // The kingdom countdown needs its pending flag besides the start time; the logout above
        // runs on the time alone.
        m_pField->m_nKingdomCommandTime = T;
        m_pField->m_bKingdomCommandPending = 1;
    }
    Frame(T + 1);
    const std::string strShown = PanelText();
    if (c.szShown != nullptr) {
        EXPECT_EQ(strShown, c.szShown);
    } else {
        // The built-in wording is left open. It must hold the count 5, show no percent sign left
        // from a format, and differ from the entry that was turned down.
        EXPECT_NE(strShown.find('5'), std::string::npos) << strShown;
        EXPECT_EQ(strShown.find("%"), std::string::npos) << strShown;
        EXPECT_NE(strShown, c.szEntry);
    }
    std::memcpy(g_aStringTable[c.nText], szSaved, sizeof(szSaved));
    m_pField->m_nLogoutTime = 0;
    m_pField->m_nKingdomCommandTime = 0;
}

// The count is passed as one int. With it, %s would take the number for a pointer, a second %d
// would read an argument that was not passed, and %n would write through it; those three entries
// expect the built-in text.
INSTANTIATE_TEST_SUITE_P(Texts, CountTextTest,
                         testing::Values(CountTextCase{"LogoutNumber", 225, "Sai em %d", "Sai em 5"},
                                         CountTextCase{"LogoutText", 225, "Sai em %s", nullptr},
                                         CountTextCase{"LogoutTwoNumbers", 225, "%d de %d", nullptr},
                                         CountTextCase{"KingdomNumber", 223, "Reino: %d", "Reino: 5"},
                                         CountTextCase{"KingdomWrite", 223, "Reino %n", nullptr}),
                         [](const testing::TestParamInfo<CountTextCase>& i) { return std::string(i.param.szName); });

TEST_F(TimedCommandTest, LogoutIsSentOnceAfterFiveSecondsAndForgetsThePartyPasswords) {
    const uint32_t T = 200000;
    m_pField->m_nLogoutTime = T;
    // Both passwords are filled first, so that the wipe below has something to remove.
    std::snprintf(g_szPartyJoinPassword, sizeof(g_szPartyJoinPassword), "abcde");
    std::snprintf(g_szRecoveryPartyPassword, sizeof(g_szRecoveryPartyPassword), "vwxyz");
    EXPECT_EQ(Frame(T + 5000), 0);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Frame(T + 5001), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], Message(12, 533, kOwnClient));
    EXPECT_EQ(m_pField->m_nLogoutTime, 0u);
    // Checks the whole array, not just its first character: ending the string at index 0 would
    // leave "bcde" behind in the buffer.
    for (char ch : g_szPartyJoinPassword) {
        ASSERT_EQ(ch, 0);
    }
    for (char ch : g_szRecoveryPartyPassword) {
        ASSERT_EQ(ch, 0) << "the party to rejoin after a reconnect";
    }
    // A start time of 0 means that no countdown runs, so a frame a second later must not send the
    // logout again.
    EXPECT_EQ(Frame(T + 6000), 0);
    EXPECT_TRUE(Taken().empty());
}

// A return countdown: due with its flag after 5000 ms; withdrawn (never sent) 6000 ms after its start
// when the flag was cleared; both across the wrap too.
struct PortalCase {
    const char* szName;
    uint32_t uStart;
    // 1 while the return is still wanted, 0 once it was withdrawn; the start time keeps running in
    // both cases.
    uint8_t byFlag;
};

void PrintTo(const PortalCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class ReturnPortalTest : public TimedCommandTest, public testing::WithParamInterface<PortalCase> {};

TEST_P(ReturnPortalTest, SendsWhenFlaggedAndIsDroppedWhenWithdrawn) {
    const PortalCase& c = GetParam();
    m_pField->m_nReturnPortalTime = c.uStart;
    m_pField->m_bReturnPortalPending = c.byFlag;
    // Both values start at 1, so the branches below can tell whether the send cleared them or the
    // withdrawn case left them alone.
    m_pField->m_bTimedSkillPending = 1;
    m_Human.m_bExcludedTarget = 1;
    // Twenty frames, at 1, 251 and so on up to 4751, which is four to a second. A sign given per
    // frame would be counted 20 times, not 5.
    for (uint32_t u = 1; u <= 5000; u += 250) {
        EXPECT_EQ(Frame(c.uStart + u), 0);
    }
    EXPECT_EQ(Count("town portal"), 5u); // one per second
    EXPECT_TRUE(Taken().empty());
    // Unlike the logout, sending the portal request does not end the frame, so 0 is expected with
    // and without the flag.
    EXPECT_EQ(Frame(c.uStart + 5001), 0);
    auto v = Taken();
    if (c.byFlag == 1) {
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0], Message(12, 649, kOwnObject));
        EXPECT_EQ(m_pField->m_bReturnPortalPending, 0);
        EXPECT_EQ(m_pField->m_bTimedSkillPending, 0);
        EXPECT_EQ(m_Human.m_bExcludedTarget, 0) << "back in the target lists after the portal";
    } else {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(m_Human.m_bExcludedTarget, 1);
        EXPECT_EQ(m_pField->m_bTimedSkillPending, 1);
    }
    // The start time outlives the send by a second: it is kept at exactly 6000 ms and cleared at
    // the first frame past that.
    EXPECT_EQ(Frame(c.uStart + 6000), 0);
    EXPECT_EQ(m_pField->m_nReturnPortalTime, c.uStart); // still locking the input
    EXPECT_EQ(Frame(c.uStart + 6001), 0);
    EXPECT_EQ(m_pField->m_nReturnPortalTime, 0u);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Count("town portal"), 5u); // no sign after the countdown
}

// 0xFFFFEC00 is 5120 ms before the wrap, so the request goes out before zero and the start time is
// cleared after it. 0xFFFFFFF0 is 16 ms before, so the second frame is already past it.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnPortalTest,
                         testing::Values(PortalCase{"Due", 300000, 1}, PortalCase{"Withdrawn", 300000, 0},
                                         PortalCase{"DueAcrossWrap", 0xFFFFEC00u, 1},
                                         PortalCase{"WithdrawnAcrossWrap", 0xFFFFFFF0u, 0}),
                         [](const testing::TestParamInfo<PortalCase>& i) { return std::string(i.param.szName); });

TEST_F(TimedCommandTest, TimedSkillShowsItselfThreeTimesThenSendsSkill99) {
    const uint32_t T = 400000;
    m_pField->m_nTimedSkillTime = T;
    m_pField->m_bTimedSkillPending = 1;
    // Fifty frames, ten to a second: a copy made per frame instead of per count would go far
    // beyond three.
    for (uint32_t u = 1; u <= 5000; u += 100) {
        Frame(T + u);
    }
    EXPECT_EQ(Count("skill copy"), 3u); // counts 2, 1 and 0
    // Each copy reaches the scene's attack handler, which asks (873) for the attacker this fixture's
    // object group does not hold; nothing else goes out before the countdown ends.
    size_t uAsked = 0;
    // Taken hands over what was sent since the last call, so the check after 5001 ms starts from
    // an empty list.
    for (const Bytes& m : Taken()) {
        EXPECT_EQ(U16(m, 4), 873);
        EXPECT_EQ(U16(m, 12), kOwnObject);
        ++uAsked;
    }
    EXPECT_EQ(uAsked, 3u);
    Frame(T + 5001);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    // The whole 72 bytes are compared, so a stray value in a field not set here fails too. The
    // last argument of Put is the width in bytes. The pair 517, 300 stands twice, at 34 and at 38.
    Bytes e = Message(72, 925, kOwnObject);
    Put(e, 34, 517, 2);
    Put(e, 36, 300, 2);
    Put(e, 38, 517, 2);
    Put(e, 40, 300, 2);
    Put(e, 42, kOwnObject, 2);
    e[46] = 0xFF;
    Put(e, 52, 0xFFFFFFFFu, 4);
    Put(e, 56, 99, 2);
    Put(e, 60, kOwnObject, 2);
    Put(e, 64, 0xFFFFFFFFu, 4);
    EXPECT_EQ(v[0], e);
    EXPECT_EQ(m_pField->m_bTimedSkillPending, 0);
    Frame(T + 5500);
    EXPECT_EQ(Count("skill copy"), 3u);
}

TEST_F(TimedCommandTest, Srv507GoesFirstAndTheKeptItemUseWaitsForTheNextCountdown) {
    const uint32_t T = 500000;
    Bytes use = Message(36, 883, kOwnClient);
    Put(use, 12, 1, 4);
    Put(use, 16, 47, 4);
    std::memcpy(m_pField->m_DeferredUseItemMsg, use.data(), use.size());
    // A value other than 0 gives the srv507 command the turn when the countdown ends, though the
    // kept item use is due at the same moment.
    m_pField->m_nSrvCommandValue = 1234;
    m_pField->m_nDeferredUseItemTime = T;
    m_pField->m_bDeferredUseItem = 1;
    Frame(T + 2500);
    EXPECT_TRUE(Taken().empty());
    Frame(T + 5001);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    Bytes e = Message(288, 820, kOwnClient);
    std::memcpy(e.data() + 12, "srv507", 6);
    // The value travels as decimal text at byte 28, behind the command's name at byte 12.
    std::memcpy(e.data() + 28, "1234", 4);
    EXPECT_EQ(v[0], e);
    EXPECT_EQ(m_pField->m_nSrvCommandValue, 0);
    EXPECT_EQ(m_pField->m_dwSrvCommandSentAt, T + 5001);
    // The kept item use has to survive this turn byte for byte, since the following countdown
    // sends it.
    EXPECT_EQ(Bytes(m_pField->m_DeferredUseItemMsg, m_pField->m_DeferredUseItemMsg + 36), use);

    // The next countdown sends the kept use, clears it and stamps the item use.
    Frame(T + 6001);
    const uint32_t T2 = T + 7000;
    m_pField->m_nDeferredUseItemTime = T2;
    m_pField->m_bDeferredUseItem = 1;
    g_nLastSendTime = 0;
    Frame(T2 + 5001);
    v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], use);
    EXPECT_EQ(m_pField->m_nLastUseItemTime, T2 + 5001);
    EXPECT_EQ(Bytes(m_pField->m_DeferredUseItemMsg, m_pField->m_DeferredUseItemMsg + 36), Bytes(36, 0));
}

TEST_F(TimedCommandTest, RelocationSendsReloWithTheTextOfItsState) {
    std::snprintf(m_pField->m_szPreparedRelocateText, sizeof(m_pField->m_szPreparedRelocateText), "prepared 5 6");
    // Longer than the message's text field of 128 bytes, so state 2 shows how the text is cut.
    std::string strLong(255, 'x');
    std::snprintf(m_pField->m_szRelocateTarget, sizeof(m_pField->m_szRelocateTarget), "%s", strLong.c_str());
    const struct {
        // 1 sends the prepared text, 2 the relocate target.
        uint8_t byState;
        std::string strText;
    } cases[] = {{1, "prepared 5 6"}, {2, std::string(127, 'x')}};
    uint32_t T = 600000;
    for (const auto& c : cases) {
        m_pField->m_nRelocateTime = T;
        m_pField->m_nRelocateState = c.byState;
        g_nLastSendTime = 0;
        Frame(T + 5001);
        auto v = Taken();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 12)), "relo");
        // Reads all 128 bytes and stops at the first zero. With 127 letters expected, the last
        // byte must be that zero; a field filled to its end would give 128.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 28), 128).c_str(), c.strText);
        // The state is cleared at the send, the start time only past 6000 ms, as with the return
        // portal.
        EXPECT_EQ(m_pField->m_nRelocateState, 0);
        Frame(T + 6001);
        EXPECT_EQ(m_pField->m_nRelocateTime, 0u);
        T += 10000;
    }
}

TEST_F(TimedCommandTest, KingdomCommandShowsItsCountAndEndsTheFrameWhenSent) {
    const uint32_t T = 700000;
    Bytes kept = Message(288, 820, kOwnClient);
    std::memcpy(kept.data() + 12, "kingdom", 7);
    std::memcpy(kept.data() + 28, "war 3", 5);
    // The message is prepared in full beforehand; when the time is up it is expected to go out
    // unchanged and its buffer to be zeroed.
    std::memcpy(m_pField->m_KingdomCommandMessage, kept.data(), kept.size());
    m_pField->m_nKingdomCommandTime = T;
    m_pField->m_bKingdomCommandPending = 1;
    m_pField->m_pMessagePanel->ShowMessage("", 0);
    EXPECT_EQ(Frame(T + 10), 0);
    EXPECT_NE(PanelText().find("5"), std::string::npos);
    EXPECT_EQ(Frame(T + 5001), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], kept);
    EXPECT_EQ(m_pField->m_nKingdomCommandTime, 0u);
    // The send clears the start time and the message but leaves this flag at 1, so the flag alone
    // does not tell a running countdown from a finished one.
    EXPECT_EQ(m_pField->m_bKingdomCommandPending, 1);
    EXPECT_EQ(Bytes(m_pField->m_KingdomCommandMessage, m_pField->m_KingdomCommandMessage + 288), Bytes(288, 0));
}

// First of two stages. The request made at 800000 is sent at 803001, which also becomes the start
// of the leave countdown; that one takes more than 5000 ms again, so the scene would switch from
// 808002 on.
TEST_F(TimedCommandTest, ReconnectRequestLeavesOnceAfterThreeSeconds) {
    const uint32_t T = 800000;
    m_pField->m_dwReconnectRequestTime = T;
    EXPECT_EQ(Frame(T + 3000), 0);
    EXPECT_TRUE(Taken().empty());
    g_nGameTime = T + 3001;
    EXPECT_EQ(Frame(T + 3001), 0);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 942);
    EXPECT_EQ(m_pField->m_dwReconnectRequestTime, 0u);
    EXPECT_EQ(m_pField->m_nReconnectLeaveTime, T + 3001); // the leave countdown has begun
    EXPECT_EQ(Frame(T + 3500), 0);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(TimedCommandTest, SceneSwitchesEndTheFrame) {
    ObjectManager* pSaved = g_pObjectManager;
    SwitchRecorder recorder;
    // The recorder takes the manager's place, so it is given the own client id before the first
    // frame runs.
    recorder.m_nOwnClientId = kOwnClient;
    g_pObjectManager = &recorder;
    const uint32_t T = 900000;
    m_pField->m_nReconnectLeaveTime = T;
    g_bAutoReconnectOn = 1;
    EXPECT_EQ(Frame(T + 5000), 0);
    EXPECT_TRUE(recorder.m_vCodes.empty());
    EXPECT_EQ(Frame(T + 5001), 1);
    EXPECT_EQ(g_bAutoReconnectOn, 0);
    EXPECT_EQ(m_pField->m_nReconnectLeaveTime, 0u);
    EXPECT_EQ(recorder.m_vCodes, std::vector<int32_t>{7});
    // The channel change waits 25000 ms, not 5000, and switches to the same code 7. Two entries in
    // the recorder therefore mean two separate switches.
    m_pField->m_dwChannelChangeTime = T;
    EXPECT_EQ(Frame(T + 25000), 0);
    EXPECT_EQ(Frame(T + 25001), 1);
    EXPECT_EQ(m_pField->m_dwChannelChangeTime, 0u);
    EXPECT_EQ(Frame(T + 25002), 0); // once
    EXPECT_EQ(recorder.m_vCodes, (std::vector<int32_t>{7, 7}));
    // The recorder is a local object: the global pointer must leave it before the test returns.
    g_pObjectManager = pSaved;
}

TEST_F(TimedCommandTest, TheConfirmBoxGoesBackToItsKeptPlaceOnceHidden) {
    SMessageBox& rBox = *m_pField->m_pConfirmBox;
    g_vConfirmBoxPos[0] = 123.0f;
    g_vConfirmBoxPos[1] = 45.0f;
    g_bRestoreConfirmBoxPos = 1;
    rBox.SetVisible(1);
    // Remembers where the box stands while shown. Moving it then would pull the question away from
    // under the player, so the place and the flag must both wait until it is hidden.
    const float fX = rBox.m_fX;
    Frame(1000);
    EXPECT_EQ(rBox.m_fX, fX);
    EXPECT_EQ(g_bRestoreConfirmBoxPos, 1);
    rBox.SetVisible(0);
    Frame(1001);
    EXPECT_EQ(g_bRestoreConfirmBoxPos, 0);
    EXPECT_FLOAT_EQ(rBox.m_fX, 123.0f);
    EXPECT_FLOAT_EQ(rBox.m_fY, 45.0f);
}

} // namespace
