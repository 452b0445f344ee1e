// The field frame's recovery sequence while auto-reconnect is on, the death return request, the loaded-map
// flag and the keep-alive ping, with the game clock on a fake tick source and the sent messages read back
// from the recording socket.
#include "field_frame_support.h"
#include "scenes/login_state.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/ui_messages.h"

namespace {

using fieldtest::FieldFrameTest;

// Saves and restores g_MacroCc around each test, because the restore tests overwrite this global.
class FieldRecovery : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_SavedMacro = g_MacroCc;
        // -1 is the idle value of the counter. A test that wants it running sets a step itself or
        // lets a death start it.
        g_nReconnectStep = -1;
    }
    void TearDown() override {
        g_MacroCc = m_SavedMacro;
        FieldFrameTest::TearDown();
    }
    // Both values are needed: the dead flag alone does nothing while the death time is 0, which
    // stands for none.
    void Die(uint32_t uAt) {
        m_pOwn->m_bDead = 1;
        m_pScene->m_nDeathTime = uAt;
    }
    // A bare 12-byte header of the type with the own client id.
    static void ExpectHeaderOnly(const std::vector<uint8_t>& m, uint16_t wType, uint32_t uTime) {
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the reads
        // below inside the buffer.
        ASSERT_EQ(m.size(), 12u);
        EXPECT_EQ(GetMsgU16(m.data(), 0), 12);
        EXPECT_EQ(GetMsgType(m.data()), wType);
        EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
        EXPECT_EQ(GetMsgU32(m.data(), 8), uTime) << "stamped with the game time by the send path";
    }
    MacroCcSettings m_SavedMacro;
};

// Follows one death through the whole sequence: the request more than 5000 ms after it, the
// counter from 1 to 200 with the notice, and the position recovery 50 frames after that.
TEST_F(FieldRecovery, ADeathWithRecoveryAfterDeathRestartsTheCounterAndTheNoticeComes199FramesLater) {
    g_bAutoReconnect = 1;
    g_bRecoverAfterDeath = 1;
    // Not used until the end of the test, where the recovery request must carry these two numbers.
    g_AutoReconnect.m_nSavedX = 300;
    g_AutoReconnect.m_nSavedY = 400;
    Die(10000);
    SetNow(15000);
    Frame();
    EXPECT_TRUE(Sent().empty()) << "5000 ms is not yet above 5000";
    // 15001 - 10000 = 5001, the first value above the limit.
    SetNow(15001);
    Frame();
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ExpectHeaderOnly(vSent[0], MSG_FieldRequest649, 15001);
    // The counter was at -1 and starts at 1 in the frame that sends. Clearing the death time keeps
    // the next frame from sending again.
    EXPECT_EQ(g_nReconnectStep, 1);
    EXPECT_EQ(m_pScene->m_nDeathTime, 0u);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 1);
    EXPECT_EQ(g_AutoReconnect.m_bPartyRecovery, 1);

    // Hides the panel, so that its being visible at step 200 can only come from the notice.
    m_pScene->m_pMessagePanel->Show(0, 0);
    // 198 frames take the counter from 1 to 199, one short of the notice.
    for (int nFrame = 1; nFrame < 199; ++nFrame) {
        Frame();
    }
    EXPECT_EQ(g_nReconnectStep, 199);
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 0);
    Frame();
    EXPECT_EQ(g_nReconnectStep, 200);
    EXPECT_STREQ(m_pScene->m_pMessagePanel->m_pTextLine->GetText(), "Recuperando posicao...");
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    EXPECT_TRUE(Sent().empty()) << "the death return went once";

    // 50 frames later the reconnect panel starts the position recovery with the saved position.
    for (int nFrame = 0; nFrame < 49; ++nFrame) {
        Frame();
    }
    EXPECT_TRUE(Sent().empty());
    Frame();
    const std::vector<std::vector<uint8_t>> vRecovery = Sent();
    ASSERT_EQ(vRecovery.size(), 1u);
    EXPECT_EQ(GetMsgType(vRecovery[0].data()), MSG_PositionRecoveryRequest);
    // The saved position follows the 12-byte header, X at offset 12 and Y at 16.
    EXPECT_EQ(GetMsgU32(vRecovery[0].data(), 12), 300u);
    EXPECT_EQ(GetMsgU32(vRecovery[0].data(), 16), 400u);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 0) << "the panel took it";
}

TEST_F(FieldRecovery, TheNoticeUsesTheTextTable) {
    SetText(1834, "Voltando...");
    g_bAutoReconnect = 1;
    // One frame takes the counter from 199 to 200, the step that shows the notice, without playing
    // the frames before it.
    g_nReconnectStep = 199;
    Frame();
    EXPECT_STREQ(m_pScene->m_pMessagePanel->m_pTextLine->GetText(), "Voltando...");
}

// One row of the condition table. Apart from the rows that send, each changes one condition of
// "all_hold", so a failure points at that condition.
struct ShortcutCase {
    const char* szName;
    bool bRecoverAfterDeath;
    bool bDead;
    uint32_t uDeathTime; // 0 none
    float fX, fZ;
    bool bSent;
};

class FieldDeathShortcut : public FieldRecovery, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(FieldDeathShortcut, SendsOnlyWhenEveryConditionHolds) {
    const ShortcutCase& c = GetParam();
    g_bAutoReconnect = 1;
    g_bRecoverAfterDeath = c.bRecoverAfterDeath ? 1 : 0;
    // Any running step tells the outcomes apart: a sent request restarts the counter at 1,
    // otherwise the frame counts on to 41.
    g_nReconnectStep = 40;
    m_pOwn->m_bDead = c.bDead ? 1 : 0;
    m_pOwn->m_fX = c.fX;
    m_pOwn->m_fZ = c.fZ;
    m_pScene->m_nDeathTime = c.uDeathTime;
    // Against 20000, a death at 14999 is 5001 ms old and passes, while one at 15000 is exactly
    // 5000 ms old and does not.
    SetNow(20000);
    Frame();
    const size_t uSent = Sent().size();
    EXPECT_EQ(uSent, c.bSent ? 1u : 0u);
    EXPECT_EQ(g_nReconnectStep, c.bSent ? 1 : 41);
    // A refused request leaves the death time alone, so the death can still be reported once the
    // conditions hold.
    EXPECT_EQ(m_pScene->m_nDeathTime, c.bSent ? 0u : c.uDeathTime);
}

// Tiles are 128 units wide. 200 / 128 and 128 / 128 both give tile 1, which blocks the request in
// either direction, while 127.9 gives tile 0 and 256 gives tile 2, and both of those send.
const ShortcutCase kShortcutCases[] = {
    {"all_hold", true, true, 14999, 500.0f, 700.0f, true},
    {"option_off", false, true, 14999, 500.0f, 700.0f, false},
    {"alive", true, false, 14999, 500.0f, 700.0f, false},
    {"no_death_time", true, true, 0, 500.0f, 700.0f, false},
    {"exactly_5000", true, true, 15000, 500.0f, 700.0f, false},
    {"tile_column_1", true, true, 14999, 200.0f, 700.0f, false},
    {"tile_row_1", true, true, 14999, 500.0f, 128.0f, false},
    {"tile_column_0", true, true, 14999, 127.9f, 700.0f, true},
    {"tile_2_2", true, true, 14999, 256.0f, 256.0f, true},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldDeathShortcut, testing::ValuesIn(kShortcutCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// With auto-reconnect off the limit is 180000 ms instead of 5000, the recover option does not
// shorten it, and the counter neither advances nor restarts.
TEST_F(FieldRecovery, WithAutoReconnectOffTheCounterIsFrozenAndADeathIsReportedOnceAfterThreeMinutes) {
    g_bAutoReconnect = 0;
    g_bRecoverAfterDeath = 1;
    g_nReconnectStep = 5;
    Die(1000);
    SetNow(181000);
    Frame();
    EXPECT_TRUE(Sent().empty()) << "180000 ms is not above 180000";
    EXPECT_EQ(g_nDeathReturnState, 7);
    SetNow(181001);
    Frame();
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ExpectHeaderOnly(vSent[0], MSG_FieldRequest649, 181001);
    EXPECT_EQ(g_nDeathReturnState, 0);
    EXPECT_EQ(m_pScene->m_nDeathTime, 0u);
    // 400000 is 218999 ms after the send at 181001. That is long enough for a second report if the
    // death time had survived, and too short for a keep-alive ping.
    SetNow(400000);
    Frame();
    EXPECT_TRUE(Sent().empty()) << "not repeated";
    EXPECT_EQ(g_nReconnectStep, 5);
}

TEST_F(FieldRecovery, ADeathOnTheFirstTileColumnIsNeverReported) {
    Die(1000);
    // 140 / 128 gives tile 1, the column that blocks the request. The death is held back, not
    // forgotten: its time is still 1000 at the end.
    m_pOwn->m_fX = 140.0f;
    // Both times lie well past the three minutes after the death at 1000, so the column is the
    // only thing in the way.
    for (uint32_t uNow : {200000u, 900000u}) {
        g_nLastSendTime = uNow; // no keep-alive in the way
        SetNow(uNow);
        Frame();
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pScene->m_nDeathTime, 1000u);
}

// A frame advances only a running counter: -1 stays -1, while 1 becomes 11 after ten frames.
TEST_F(FieldRecovery, TheCounterCountsFramesFromOneAndStaysIdleAtMinusOne) {
    g_bAutoReconnect = 1;
    Frame();
    EXPECT_EQ(g_nReconnectStep, -1);
    g_nReconnectStep = 1;
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(g_nReconnectStep, 11);
}

// The copy a lost connection kept (the field state message's road) comes back once the player stands in
// the field again: the settings first, then the hunting switched back on.
TEST_F(FieldRecovery, TheKeptHuntingComesBackAndTheHuntingResumes) {
    g_bAutoReconnect = 1;
    g_MacroCc = MacroCcSettings{2, 60, 70, 1};
    m_pScene->m_bAutoHunt = 1;
    // Keeps the settings and the hunting switch and raises the two pending flags that the frame
    // looks at later.
    m_pScene->SaveReconnectState();
    EXPECT_EQ(g_bMacroRestorePending, 1);
    EXPECT_EQ(g_bMacroResumePending, 1);
    // The live values are wiped so that finding them again proves they came from the kept copy.
    g_MacroCc = MacroCcSettings{};
    m_pScene->m_bAutoHunt = 0;
    g_nReconnectStep = 300;
    Frame();
    EXPECT_EQ(g_bMacroRestorePending, 0);
    EXPECT_EQ(g_bMacroResumePending, 0);
    EXPECT_EQ(g_MacroCc.m_nMode, 2);
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 60);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 70);
    EXPECT_EQ(m_pScene->m_bAutoHunt, 1) << "the hunting is resumed";
}

TEST_F(FieldRecovery, PastFrame1500TheRestoreOnlyClearsThePendingFlags) {
    g_bAutoReconnect = 1;
    g_MacroCc = MacroCcSettings{2, 60, 70, 1};
    m_pScene->m_bAutoHunt = 1;
    m_pScene->SaveReconnectState();
    g_MacroCc = MacroCcSettings{};
    m_pScene->m_bAutoHunt = 0;
    // The same setup as the test before, with the counter at 1500 instead of 300. The flags must
    // still be cleared, or the old copy would stay pending, but the settings and the hunting keep
    // their wiped values.
    g_nReconnectStep = 1500;
    Frame();
    EXPECT_EQ(g_bMacroRestorePending, 0);
    EXPECT_EQ(g_bMacroResumePending, 0);
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, MacroCcSettings{}.m_nFirstPercent);
    EXPECT_EQ(m_pScene->m_bAutoHunt, 0);
}

// A clock value and the flag expected after one frame at that time.
struct MapFlagCase {
    uint32_t uNow;
    int32_t bLoaded;
};

class FieldMapLoaded : public FieldFrameTest, public testing::WithParamInterface<MapFlagCase> {};

// The limit is strict: with a load time of 10000, the flag is still 0 at 13000 and is set at
// 13001.
TEST_P(FieldMapLoaded, SetOnTheFirstFrameAfterTheLoadTimePlus3000) {
    m_pScene->m_bMapLoaded = 0;
    m_pScene->m_nTileLoadTime = 10000;
    SetNow(GetParam().uNow);
    Frame();
    EXPECT_EQ(m_pScene->m_bMapLoaded, GetParam().bLoaded);
}

INSTANTIATE_TEST_SUITE_P(Times, FieldMapLoaded,
                         testing::Values(MapFlagCase{10000, 0}, MapFlagCase{12999, 0}, MapFlagCase{13000, 0},
                                         MapFlagCase{13001, 1}, MapFlagCase{500000, 1}));

// A plain TEST_F on the parameterised fixture, so it must not call GetParam. Only 1 ms has passed
// since the load time, and the frame must not take the flag back.
TEST_F(FieldMapLoaded, ASetFlagStaysSetUntilTheNextLoad) {
    m_pScene->m_bMapLoaded = 1;
    m_pScene->m_nTileLoadTime = 10000;
    SetNow(10001);
    Frame();
    EXPECT_EQ(m_pScene->m_bMapLoaded, 1);
}

// Adds nothing to its base but gives the ping tests a suite name of their own.
class FieldKeepAlive : public FieldRecovery {};

TEST_F(FieldKeepAlive, APingGoesOnlyAfterMoreThan250SecondsWithoutASendAndRestampsTheSendTime) {
    g_nLastSendTime = 1000;
    SetNow(251000);
    Frame();
    EXPECT_TRUE(Sent().empty()) << "250000 ms exactly";
    SetNow(251001);
    Frame();
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ExpectHeaderOnly(vSent[0], MSG_Ping, 251001);
    EXPECT_EQ(g_nLastSendTime, 251001u);
    // The ping counted as a send: 300000 - 251001 = 48999 ms, so the wait started over.
    SetNow(300000);
    Frame();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FieldKeepAlive, AnyOtherMessageSentPutsThePingOff) {
    g_nLastSendTime = 0;
    SetNow(200000);
    Frame();
    MsgHeader header{};
    // A type other than the ping, sent straight through the socket, to show that the restamping
    // belongs to the send path and not to the ping code.
    header.m_wType = 999;
    g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&header), 12);
    // Reading the record empties it, so the checks below see only what the later frames send.
    Sent();
    SetNow(450000);
    Frame();
    EXPECT_TRUE(Sent().empty());
    // 450001 - 200000 = 250001. Counted from the 0 set at the start, the ping would already have
    // gone at 450000.
    SetNow(450001);
    Frame();
    EXPECT_EQ(SentTypes(), (std::vector<uint16_t>{MSG_Ping}));
}

} // namespace
