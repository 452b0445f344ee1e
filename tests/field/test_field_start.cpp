// The whole field start on the sample data: the build hooks' order, the start tile's files and their
// faults, the own character from the kept record, skill 102's cooldown, the kept notice lines, the three
// start messages and their order, a rebuild, and the start states of bound controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_route.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "effects/effect.h"
#include "field/field_camera_mode.h"
#include "field/field_frame.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field/field_text_tables.h"
#include "field_started_fixture.h"
#include "render/render_device.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/login_state.h"
#include "scenes/scenes_messages.h"
#include "scenes/scenes_test_support.h"
#include "social/quick_menu.h"
#include "ui/s_list_box.h"
#include "ui/s_reconnect_panel.h"
#include "world/sky.h"

namespace {

using fieldroad::kOwnId;
// The tests run KXFieldScene::InitializeScene on the sample data and check what it leaves in the
// scene, the globals, the log and the sent messages. SetUp only creates the scene, so a test first
// edits the kept record, the tile files or the globals and then calls Start, which returns the
// messages of that run alone. Changes made after Start have no part in it; the tests that need a
// second run enter a new scene or call ReinitializeScene. Several inputs and results are globals
// that outlive a scene, so the fixture resets those it touches around each test.
constexpr uint16_t kLanguageType = 1953;
constexpr uint16_t kChatCommandType = 820;
constexpr uint16_t kAutoReconnectType = 2463;

// The probe is a plain function without a context argument, so the trace it writes to has to be
// global. It points at a vector local to the test and must be set before the start runs, because
// RecordHook does not check it.
std::vector<int32_t>* g_pHookTrace = nullptr;
void RecordHook(KXFieldScene&, int32_t nHook) {
    g_pHookTrace->push_back(nHook);
}

// The scene is made before each test; the test runs its start.
class FieldStartRun : public fieldroad::FieldRoadTest {
protected:
    void SetUp() override {
        FieldRoadTest::SetUp();
        // The saved cooldown outlives scenes and tests. Setting it to -1 marks that nothing is
        // saved yet, so the next start takes the table's current value; the old one is put back in
        // TearDown.
        m_nSavedCooldown102 = g_nSavedSkill102Cooldown;
        g_nSavedSkill102Cooldown = -1;
        g_bRebuildPlayerModel = 0;
        EnterField();
    }
    void TearDown() override {
        g_nSavedSkill102Cooldown = m_nSavedCooldown102;
        g_bRebuildPlayerModel = 0;
        // The vector it pointed at died with the test body, so the pointer must not survive into
        // the next test.
        g_pHookTrace = nullptr;
        FieldRoadTest::TearDown();
    }
    static std::string TilePath(const char* szExtension) {
        char sz[64];
        // The shift by 7 divides the cell by 128, the tile's side, and the x tile is printed
        // before the y tile: cell 300, 5000 gives 02 and 39.
        std::snprintf(sz, sizeof(sz), "Env/Field%02d%02d.%s", sampledata::kSampleStartCellX >> 7,
                      sampledata::kSampleStartCellY >> 7, szExtension);
        return sz;
    }
    static void RemoveFile(const std::string& strPath) {
        std::error_code ec;
        // Removing a file that does not exist returns false, so a wrong path fails here and does
        // not let a missing-file test run with the file still in place.
        ASSERT_TRUE(std::filesystem::remove(strPath, ec)) << strPath;
    }
    // The start, with the messages it sent.
    std::vector<std::vector<uint8_t>> Start() {
        // Takes out what entering the scene sent, so the list returned below holds the start's
        // messages only.
        Sent();
        // An EXPECT, because the fatal ASSERT form cannot be used in a function that returns a
        // value.
        EXPECT_EQ(m_pScene->InitializeScene(), 1) << "the start never fails";
        return Sent();
    }
    static std::vector<uint16_t> TypesOf(const std::vector<std::vector<uint8_t>>& v) {
        std::vector<uint16_t> vTypes;
        for (const std::vector<uint8_t>& m : v) {
            // The message type is the 16-bit value at byte 4 of the header; the tests read the
            // header's id at byte 6.
            vTypes.push_back(GetMsgU16(m.data(), 4));
        }
        return vTypes;
    }
    // The fault code closes the fault report's text (", <code>").
    static std::string FaultText(const std::vector<uint8_t>& m) {
        // The text follows the header directly and is read up to its zero byte, so this fits only
        // messages whose body is a terminated string.
        return std::string(reinterpret_cast<const char*>(m.data()) + kMsgHeaderSize);
    }

private:
    int32_t m_nSavedCooldown102 = -1;
};

TEST_F(FieldStartRun, TheFiftyFiveBuildHooksRunOnceEachInTheirOrder) {
    std::vector<int32_t> vHooks;
    g_pHookTrace = &vHooks;
    m_pScene->m_pfnStartHookProbe = RecordHook;
    Start();
    // The hooks are numbered from 1, so the expected trace is 1 to 55. Comparing whole vectors
    // catches a hook that is left out, run twice or swapped with another.
    std::vector<int32_t> vExpected(55);
    for (int32_t i = 0; i < 55; ++i) {
        vExpected[size_t(i)] = i + 1;
    }
    EXPECT_EQ(vHooks, vExpected);
}

TEST_F(FieldStartRun, TheStartOpensTheFieldWithThePlayerPlacedAndLogsItsEnds) {
    Start();
    KXHuman* pOwn = m_pScene->m_pMyHuman;
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->m_nValue, kOwnId);
    // Half a cell is added because the record holds whole cells and the character stands in the
    // middle of its cell.
    EXPECT_FLOAT_EQ(pOwn->m_fX, float(sampledata::kSampleStartCellX) + 0.5f);
    EXPECT_FLOAT_EQ(pOwn->m_fZ, float(sampledata::kSampleStartCellY) + 0.5f);
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 0) << "the sample tile has both files";
    ASSERT_NE(m_pScene->m_pCurrentGround, nullptr);
    // SetUp cleared this flag, so the 1 can only come from entering and starting the scene.
    EXPECT_EQ(g_bRebuildPlayerModel, 1) << "the first frame rebuilds the model";
    const std::string strLog = Log();
    const size_t uStart = strLog.find(">> Init Field Scene::Start\r\n");
    const size_t uEnd = strLog.find(">> Init Field Scene::End\r\n");
    ASSERT_NE(uStart, std::string::npos);
    ASSERT_NE(uEnd, std::string::npos);
    // Both markers have to be present and in this order: an end marker written before the start
    // marker would pass the two checks above.
    EXPECT_LT(uStart, uEnd);
    EXPECT_EQ(strLog.find("DataFile Not Found"), std::string::npos);
}

// The own character stands on its move target from the start: the frame's arrival check neither routes
// it anywhere (toward cell 0, 0 when the target was left unset) nor reports a move.
TEST_F(FieldStartRun, TheOwnCharacterStandsStillOnItsStartCellAfterTheStart) {
    Start();
    KXHuman* pOwn = m_pScene->m_pMyHuman;
    ASSERT_NE(pOwn, nullptr);
    const FieldCell start{sampledata::kSampleStartCellX, sampledata::kSampleStartCellY};
    // The current and the last target must both equal the start cell, as a difference between
    // target and position is what would set the character moving.
    EXPECT_EQ(m_pScene->m_MoveTargetCell.m_nX, start.m_nX);
    EXPECT_EQ(m_pScene->m_MoveTargetCell.m_nZ, start.m_nZ);
    EXPECT_EQ(m_pScene->m_LastMoveTarget.m_nX, start.m_nX);
    EXPECT_EQ(m_pScene->m_LastMoveTarget.m_nZ, start.m_nZ);
    // Runs five updates at 6000 to 10000, one second apart, with the server time set to the same
    // value before each, so that a delayed move would also show up.
    for (uint32_t uStep = 1; uStep <= 5; ++uStep) {
        m_pTimer->SetServerTime(5000 + 1000 * uStep);
        m_pScene->UpdateOwnMovement(5000 + 1000 * uStep);
    }
    // Start has already taken its own messages, so this list covers just the five updates.
    const auto vSent = Sent();
    EXPECT_TRUE(OfType(vSent, MSG_Move).empty());
    EXPECT_TRUE(OfType(vSent, MSG_MoveStep).empty());
    EXPECT_FLOAT_EQ(pOwn->m_fX, float(start.m_nX) + 0.5f);
    EXPECT_FLOAT_EQ(pOwn->m_fZ, float(start.m_nZ) + 0.5f);
}

struct TilePathCase {
    const char* szName;
    int32_t nX;
    int32_t nY;
    const char* szTrn;
    const char* szDat;
};
class StartTilePaths : public testing::TestWithParam<TilePathCase> {};
TEST_P(StartTilePaths, TheCellPicksItsTileByHundredTwentyEights) {
    const TilePathCase& c = GetParam();
    char szTrn[64];
    char szDat[64];
    // One size is passed for both buffers, so the two arrays must stay equally large.
    FormatStartTilePaths(c.nX, c.nY, szTrn, szDat, sizeof(szTrn));
    EXPECT_STREQ(szTrn, c.szTrn);
    EXPECT_STREQ(szDat, c.szDat);
}
// The division by 128 drops the remainder: 255 and 127 still give tiles 1 and 0, while 256 and 128
// give 2 and 1. The paths keep the backslash and the lower-case folder name.
const TilePathCase kTilePathCases[] = {
    {.szName = "Cell300x5000", .nX = 300, .nY = 5000, .szTrn = "env\\Field0239.trn", .szDat = "env\\Field0239.dat"},
    {.szName = "Origin", .nX = 0, .nY = 0, .szTrn = "env\\Field0000.trn", .szDat = "env\\Field0000.dat"},
    {.szName = "LastCellOfTileOne", .nX = 255, .nY = 127, .szTrn = "env\\Field0100.trn", .szDat = "env\\Field0100.dat"},
    {.szName = "FirstCellOfTileTwo",
     .nX = 256,
     .nY = 128,
     .szTrn = "env\\Field0201.trn",
     .szDat = "env\\Field0201.dat"},
};
INSTANTIATE_TEST_SUITE_P(Cells, StartTilePaths, testing::ValuesIn(kTilePathCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldStartRun, AStartAt300By5000ReadsTile0239AndReportsItsMissingFiles) {
    // The start takes the position from the record, so it must be changed before Start.
    Record().m_nPositionX = 300;
    Record().m_nPositionY = 5000;
    const auto vSent = Start();
    EXPECT_STREQ(m_pScene->m_szStartTrnPath, "env\\Field0239.trn");
    EXPECT_STREQ(m_pScene->m_szStartDatPath, "env\\Field0239.dat");
    const auto vFaults = OfType(vSent, MSG_ClientFault);
    // The two files are checked independently: a missing terrain file does not keep the object
    // list from being tried, and its fault 2 is sent before fault 3.
    ASSERT_EQ(vFaults.size(), 2u) << "the sample map has no tile 02/39";
    EXPECT_TRUE(FaultText(vFaults[0]).ends_with(", 2")) << FaultText(vFaults[0]);
    EXPECT_TRUE(FaultText(vFaults[1]).ends_with(", 3")) << FaultText(vFaults[1]);
    ASSERT_NE(m_pScene->m_pMyHuman, nullptr);
    // The character is placed from the record even though the tile has no ground: 300 + 0.5.
    EXPECT_FLOAT_EQ(m_pScene->m_pMyHuman->m_fX, 300.5f);
}

TEST_F(FieldStartRun, AMissingTerrainSendsOneFaultWithCodeTwoAndTheFieldStillOpens) {
    RemoveFile(TilePath("trn"));
    const auto vSent = Start();
    const auto vFaults = OfType(vSent, MSG_ClientFault);
    // The object list is still there, so fault 3 must not appear next to fault 2.
    ASSERT_EQ(vFaults.size(), 1u);
    EXPECT_EQ(GetMsgU16(vFaults[0].data(), 6), kOwnId);
    EXPECT_TRUE(FaultText(vFaults[0]).ends_with(", 2")) << FaultText(vFaults[0]);
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 1);
    ASSERT_NE(m_pScene->m_pMyHuman, nullptr);
    EXPECT_FLOAT_EQ(m_pScene->m_pMyHuman->m_fZ, float(sampledata::kSampleStartCellY) + 0.5f);
    EXPECT_NE(Log().find(">> Init Field Scene::End\r\n"), std::string::npos);
    // A fault is an additional message and must not disturb the closing order of the start.
    EXPECT_EQ(TypesOf(vSent).back(), kLanguageType) << "the language message stays last";
}

TEST_F(FieldStartRun, AMissingObjectListLogsItAndSendsFaultThree) {
    RemoveFile(TilePath("dat"));
    const auto vSent = Start();
    // The terrain is still present, so a single fault is expected. Unlike a missing terrain file,
    // this case is also looked up in the log.
    const auto vFaults = OfType(vSent, MSG_ClientFault);
    ASSERT_EQ(vFaults.size(), 1u);
    EXPECT_TRUE(FaultText(vFaults[0]).ends_with(", 3")) << FaultText(vFaults[0]);
    EXPECT_NE(Log().find("DataFile Not Found\r\n"), std::string::npos);
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 1);
    EXPECT_NE(m_pScene->m_pMyHuman, nullptr);
}

TEST_F(FieldStartRun, ATwelveCharacterNameEndsAtTwelveWhateverBytesTwelveToFifteenHold) {
    auto* pName = reinterpret_cast<uint8_t*>(Record().m_szName);
    // Exactly twelve letters and no terminator: the four bytes behind them hold other values, and
    // a reader that looked for a zero byte would run on into them.
    std::memcpy(pName, "ABCDEFGHIJKL", 12);
    pName[12] = 0x21;
    pName[13] = 0x22;
    pName[14] = 0x34;
    pName[15] = 0x12;
    Start();
    ASSERT_NE(m_pScene->m_pMyHuman, nullptr);
    EXPECT_STREQ(m_pScene->m_pMyHuman->m_szName, "ABCDEFGHIJKL");
    // Bytes 0x34 and 0x12 are read low byte first. The value must be taken before byte 15 is
    // cleared; read afterwards it would be 0x0034.
    EXPECT_EQ(m_pScene->m_pMyHuman->m_sGroupSign, 0x1234) << "the 16-bit value at +14";
    EXPECT_EQ(m_pScene->m_pMyHuman->m_sGroupSignKind, 0x21) << "the byte at +12";
    EXPECT_EQ(pName[12], 0) << "byte 12 is cleared";
    EXPECT_EQ(pName[15], 0) << "byte 15 is cleared (the high byte of the +14 value), as kept records expect";
    // Bytes 13 and 14 must survive, as the next two checks show: the start clears bytes 12 and 15
    // one by one, not the whole tail.
    EXPECT_EQ(pName[13], 0x22);
    EXPECT_EQ(pName[14], 0x34);
}

struct CooldownCase {
    const char* szName;
    bool bEvolved;
    int16_t nLevel;
    bool bEvolvedCooldown;
};
class FieldStartSkill102 : public FieldStartRun, public testing::WithParamInterface<CooldownCase> {};
TEST_P(FieldStartSkill102, TheEvolvedCooldownNeedsTierTwoAndLevel79) {
    const CooldownCase& c = GetParam();
    // Any value other than 1000 would do; it lets the checks tell the table's own cooldown from
    // the evolved one.
    g_aSkillDefs[102].m_nCooldown = 44;
    Record().m_nLevel = c.nLevel;
    // The tier-two state comes from the record and needs both entries: byte 5 of the first
    // equipment entry and bit 30 of the learned mask. The other rows leave the record's values
    // alone.
    if (c.bEvolved) {
        reinterpret_cast<uint8_t*>(&Record().m_aEquipment[0])[5] = 1;
        Record().m_dwLearnedMask = 1u << 30;
    }
    Start();
    // The original is saved in every case, even where the table entry stays as it was.
    EXPECT_EQ(g_nSavedSkill102Cooldown, 44);
    EXPECT_EQ(g_aSkillDefs[102].m_nCooldown, c.bEvolvedCooldown ? 1000 : 44);
}
// Levels 78 and 79 lie on either side of the limit, level 200 is still evolved, and the last row
// shows that the level alone is not enough.
const CooldownCase kCooldownCases[] = {
    {.szName = "TierTwoLevel79", .bEvolved = true, .nLevel = 79, .bEvolvedCooldown = true},
    {.szName = "TierTwoLevel200", .bEvolved = true, .nLevel = 200, .bEvolvedCooldown = true},
    {.szName = "TierTwoLevel78", .bEvolved = true, .nLevel = 78, .bEvolvedCooldown = false},
    {.szName = "TierZeroLevel79", .bEvolved = false, .nLevel = 79, .bEvolvedCooldown = false},
};
INSTANTIATE_TEST_SUITE_P(Levels, FieldStartSkill102, testing::ValuesIn(kCooldownCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldStartRun, TheSavedCooldownComesBackAtLevel78AfterAnEvolvedStart) {
    g_aSkillDefs[102].m_nCooldown = 44;
    reinterpret_cast<uint8_t*>(&Record().m_aEquipment[0])[5] = 1;
    Record().m_dwLearnedMask = 1u << 30;
    Record().m_nLevel = 79;
    Start();
    // Stops here unless the first start really overwrote the table; without that the 44 at the end
    // would prove nothing.
    ASSERT_EQ(g_aSkillDefs[102].m_nCooldown, 1000);
    Record().m_nLevel = 78;
    // A second scene starts while the saved cooldown is kept: SetUp, which resets it to -1, does
    // not run again. A start that saved the table's value once more would keep 1000 and lose the
    // 44.
    m_pScene = &Enter(std::make_unique<KXFieldScene>());
    Start();
    EXPECT_EQ(g_aSkillDefs[102].m_nCooldown, 44) << "the first start's saved value, not the overwritten 1000";
}

// Writes kept line i of the notice block (colour, text).
void KeepNoticeLine(ObjectManager& rManager, int nLine, uint32_t dwColour, const char* szText) {
    uint8_t* pEntry = rManager.m_abyFieldSceneBlock + size_t(nLine) * (4 + kFieldKeptMessageTextBytes);
    std::memcpy(pEntry, &dwColour, 4);
    // No terminator is copied, so the bytes behind the text must already be zero and the text must
    // be shorter than its field.
    std::memcpy(pEntry + 4, szText, std::strlen(szText));
}

TEST_F(FieldStartRun, NineKeptNoticeLinesBeforeTwoEmptyOnesAddNineRowsAndShowTheWindow) {
    for (int i = 0; i < 9; ++i) {
        KeepNoticeLine(*m_pManager, i, 0xFF000000u + uint32_t(i), ("line " + std::to_string(i)).c_str());
    }
    KeepNoticeLine(*m_pManager, 12, 0xFFFFFFFF, "after the gap");
    Start();
    auto* pList = dynamic_cast<SListBox*>(Find(kFieldMessageListId));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetItemCount(), 9);
    EXPECT_STREQ(pList->GetItem(8)->GetText(), "line 8");
    EXPECT_EQ(pList->GetItem(8)->m_aLabels[0].m_dwTextColor, 0xFF000008u);
    ASSERT_NE(Find(kHelpWindowId), nullptr);
    EXPECT_EQ(Find(kHelpWindowId)->IsVisible(), 1);
}

TEST_F(FieldStartRun, AnEmptyLineFollowedByTextIsKeptAsAnEmptyRow) {
    KeepNoticeLine(*m_pManager, 0, 0xFF111111, "first");
    KeepNoticeLine(*m_pManager, 2, 0xFF222222, "third");
    Start();
    auto* pList = dynamic_cast<SListBox*>(Find(kFieldMessageListId));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetItemCount(), 3);
    EXPECT_STREQ(pList->GetItem(1)->GetText(), "");
}

TEST_F(FieldStartRun, NoKeptNoticeLinesAddNothingAndLeaveTheWindowHidden) {
    Start();
    auto* pList = dynamic_cast<SListBox*>(Find(kFieldMessageListId));
    ASSERT_NE(pList, nullptr);
    // The window is shown only when rows were added, so the empty list and the hidden window
    // belong together.
    EXPECT_EQ(pList->GetItemCount(), 0);
    ASSERT_NE(Find(kHelpWindowId), nullptr);
    EXPECT_EQ(Find(kHelpWindowId)->IsVisible(), 0);
}

struct ReconnectCase {
    const char* szName;
    const char* szAccount;
    const char* szPassword;
    uint8_t bDisallowed;
    bool bSwitchedOn;
};
class FieldStartReconnect : public FieldStartRun, public testing::WithParamInterface<ReconnectCase> {};
// Switching on takes three things at once: an account, a password of more than three characters
// and no ban by the disallowed flag. The wanted flag is set in all rows, which shows that it is
// not enough by itself.
TEST_P(FieldStartReconnect, AutoReconnectTurnsOnAgainOnlyWithAKeptLoginAboveThree) {
    const ReconnectCase& c = GetParam();
    g_bAutoReconnectWanted = 1;
    g_bAutoReconnectDisallowed = c.bDisallowed;
    // The login the server select kept.
    std::snprintf(g_szSavedAccount, sizeof(g_szSavedAccount), "%s", c.szAccount);
    g_SavedPassword.Set(c.szPassword);
    const auto vSent = Start();
    const auto vState = OfType(vSent, kAutoReconnectType);
    EXPECT_EQ(g_bAutoReconnect, c.bSwitchedOn ? 1 : 0);
    // The message is sent only when the switch is really turned on; a refused case sends nothing,
    // not a message with the value 0.
    ASSERT_EQ(vState.size(), c.bSwitchedOn ? 1u : 0u);
    if (c.bSwitchedOn) {
        ASSERT_EQ(vState[0].size(), 16u);
        // The value is in the last four bytes of the 16-byte message.
        EXPECT_EQ(GetMsgU32(vState[0].data(), 12), 1u);
        EXPECT_EQ(GetMsgU16(vState[0].data(), 6), kOwnId);
        EXPECT_EQ(g_nReconnectOutcome, -1) << "a fresh start, not a reconnection";
    }
}
// The passwords "abcd" and "abc" have four and three characters and so lie on either side of the
// limit. The other two rows take the passing case and break one condition each.
const ReconnectCase kReconnectCases[] = {
    {.szName = "Counter4", .szAccount = "hero", .szPassword = "abcd", .bDisallowed = 0, .bSwitchedOn = true},
    {.szName = "Counter3", .szAccount = "hero", .szPassword = "abc", .bDisallowed = 0, .bSwitchedOn = false},
    {.szName = "Counter4Disallowed", .szAccount = "hero", .szPassword = "abcd", .bDisallowed = 1, .bSwitchedOn = false},
    {.szName = "NoAccount", .szAccount = "", .szPassword = "abcd", .bDisallowed = 0, .bSwitchedOn = false},
};
INSTANTIATE_TEST_SUITE_P(Counters, FieldStartReconnect, testing::ValuesIn(kReconnectCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldStartRun, AReconnectionStartsItsGraceTimeAndCountsAsReconnected) {
    // Both flags are needed to describe a reconnection: the switch is on and one is under way. A
    // start without them leaves the outcome at -1.
    g_bAutoReconnect = 1;
    g_bReconnecting = 1;
    Start();
    EXPECT_EQ(g_nReconnectOutcome, 1);
    // The grace time is 30000 from the start. The exact comparison works only because the game
    // time does not advance between the start and this line.
    EXPECT_EQ(g_nReconnectGraceEnd, GetGameTimeNow() + 30000u);
    // The start uses up the flag; if it stayed set, the next ordinary start would count as a
    // reconnection.
    EXPECT_EQ(g_bReconnecting, 0);
    EXPECT_EQ(g_nFieldEnterTime, GetGameTimeNow());
}

// The camera mode the start and the key cycle is the one the ground pick reads, and it goes with the scene.
TEST_F(FieldStartRun, TheCameraModeIsTheOneTheGroundPickReads) {
    Start();
    // Equal addresses prove that the scene's member is the global itself and not a copy that could
    // drift away from it.
    EXPECT_EQ(&m_pScene->m_nCameraMode, &g_nFieldCameraMode);
    const int32_t nStarted = g_nFieldCameraMode;
    EXPECT_NE(nStarted, 0) << "the start cycles the mode once";
    m_pScene->CycleCameraMode();
    EXPECT_NE(g_nFieldCameraMode, nStarted);
    // Sets a value other than 0 first, so that the 0 after LeaveScene can only come from the
    // scene's end.
    g_nFieldCameraMode = 1;
    LeaveScene();
    EXPECT_EQ(g_nFieldCameraMode, 0);
    EnterField();
    EXPECT_EQ(m_pScene->m_nCameraMode, 0) << "a new field scene starts in mode 0";
}

struct TabCase {
    const char* szName;
    const char* szOwner;
    const char* szText;
    bool bSent;
};
class FieldStartTab : public FieldStartRun, public testing::WithParamInterface<TabCase> {};
TEST_P(FieldStartTab, TheKeptTabTextGoesOutOnlyForItsOwnerAndNotAsASingleBlank) {
    const TabCase& c = GetParam();
    // The owner is compared with the name of the fixture's character, "Hero"; a text kept for
    // another character must not be sent under this one.
    std::snprintf(g_szTabOwnerName, sizeof(g_szTabOwnerName), "%s", c.szOwner);
    std::snprintf(g_szTabText, sizeof(g_szTabText), "%s", c.szText);
    const auto vTab = OfType(Start(), kChatCommandType);
    ASSERT_EQ(vTab.size(), c.bSent ? 1u : 0u);
    if (c.bSent) {
        ASSERT_EQ(vTab[0].size(), 288u);
        // The command word starts at byte 12 and its text at byte 28, which leaves 16 bytes for
        // the word and 260 for the text in a message of 288.
        EXPECT_STREQ(reinterpret_cast<const char*>(vTab[0].data()) + 12, "tab");
        EXPECT_STREQ(reinterpret_cast<const char*>(vTab[0].data()) + 28, c.szText);
        EXPECT_EQ(GetMsgU16(vTab[0].data(), 6), kOwnId);
    }
}
// Exactly one blank counts as no text. Two blanks are sent, so the rule is not a general test for
// blank text.
const TabCase kTabCases[] = {
    {.szName = "OwnText", .szOwner = "Hero", .szText = "team one", .bSent = true},
    {.szName = "SingleBlank", .szOwner = "Hero", .szText = " ", .bSent = false},
    {.szName = "TwoBlanks", .szOwner = "Hero", .szText = "  ", .bSent = true},
    {.szName = "OtherOwner", .szOwner = "Villain", .szText = "team one", .bSent = false},
};
INSTANTIATE_TEST_SUITE_P(Texts, FieldStartTab, testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldStartRun, TheLongestTabTextKeeps127CharactersAndItsTerminator) {
    std::snprintf(g_szTabOwnerName, sizeof(g_szTabOwnerName), "%s", "Hero");
    // Overwrites every byte including the terminator, so the start must limit the copy itself and
    // cannot rely on the end of the string.
    std::memset(g_szTabText, 'x', sizeof(g_szTabText));
    const auto vTab = OfType(Start(), kChatCommandType);
    ASSERT_EQ(vTab.size(), 1u);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(vTab[0].data()) + 28), 127u);
}

TEST_F(FieldStartRun, TheStartMessagesGoTabThenAutoReconnectThenTheLanguageLast) {
    std::snprintf(g_szTabOwnerName, sizeof(g_szTabOwnerName), "%s", "Hero");
    std::snprintf(g_szTabText, sizeof(g_szTabText), "%s", "t");
    // Sets the switch directly, so no kept login is needed for its message to be sent.
    g_bAutoReconnect = 1;
    const std::vector<uint16_t> vTypes = TypesOf(Start());
    std::vector<uint16_t> vStart;
    // Other messages may lie between these three, so only their relative order is compared. The
    // check on vTypes.back() then uses the unfiltered list to make sure that nothing follows the
    // language.
    std::copy_if(vTypes.begin(), vTypes.end(), std::back_inserter(vStart),
                 [](uint16_t w) { return w == kChatCommandType || w == kAutoReconnectType || w == kLanguageType; });
    EXPECT_EQ(vStart, (std::vector<uint16_t>{kChatCommandType, kAutoReconnectType, kLanguageType}));
    ASSERT_FALSE(vTypes.empty());
    EXPECT_EQ(vTypes.back(), kLanguageType);
}

TEST_F(FieldStartRun, TheLanguageMessageHasHeaderIdZero) {
    const auto vLanguage = OfType(Start(), kLanguageType);
    ASSERT_EQ(vLanguage.size(), 1u);
    ASSERT_EQ(vLanguage[0].size(), 16u);
    // Other start messages carry kOwnId at byte 6; this one leaves the id at 0.
    EXPECT_EQ(GetMsgU16(vLanguage[0].data(), 6), 0);
}

TEST_F(FieldStartRun, ARebuildTwiceStartsAgainEachTime) {
    Start();
    for (int i = 0; i < 2; ++i) {
        // Drops the messages of the run before, so the check on the last type sees the rebuild's
        // messages only.
        Sent();
        EXPECT_EQ(m_pScene->ReinitializeScene(), 1);
        EXPECT_EQ(TypesOf(Sent()).back(), kLanguageType);
        ASSERT_NE(m_pScene->m_pControlContainer, nullptr);
        EXPECT_NE(Find(kFieldChatListId), nullptr) << "the layout is loaded again";
        ASSERT_NE(m_pScene->m_pMyHuman, nullptr);
        EXPECT_FLOAT_EQ(m_pScene->m_pMyHuman->m_fX, float(sampledata::kSampleStartCellX) + 0.5f);
    }
    // One deletion round ends at a dead child of the scene itself; a few frames' rounds take them all.
    for (int i = 0; i < 16; ++i) {
        m_pManager->DeleteDeadNodes();
    }
    // The start and the two rebuilds each made an own character. They hang below the object group,
    // while the sky is a child of the scene itself, so each is counted in its own list.
    int nHumans = 0;
    for (TreeNode* p = m_pScene->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        nHumans += dynamic_cast<KXHuman*>(p) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(nHumans, 1) << "the old own characters are gone";
    int nSkies = 0;
    for (TreeNode* p = m_pScene->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        nSkies += dynamic_cast<KXSky*>(p) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(nSkies, 1);
    // A frame visits what the rebuild left behind, so a stale pointer to a deleted node or control
    // would show here.
    EXPECT_EQ(m_pScene->FrameUpdate(0), 1) << "the rebuilt scene runs a frame";
}

// The quick menu's record points into the scene's controls. A field scene that replaces this one is built
// before this one is deleted: the deletion forgets only what points into its own controls.
TEST_F(FieldStartRun, TheQuickMenuPointsIntoTheLiveSceneOnlyAfterAFieldFollowsAField) {
    Start();
    ASSERT_NE(g_QuickMenu.m_pMenuPanel, nullptr) << "the sample layout has the quick menu";
    auto pNext = std::make_unique<KXFieldScene>();
    // The next scene must be current before it starts. The first one is still alive at this point,
    // so for a while two sets of controls with the same ids exist.
    g_pCurrentScene = pNext.get();
    EXPECT_EQ(pNext->InitializeScene(), 1);
    SControl* pNextPanel = g_QuickMenu.m_pMenuPanel;
    ASSERT_NE(pNextPanel, nullptr);
    // Both scenes have a control with this id, so the pointer is compared with the one in the
    // second scene's container; comparing ids could not tell them apart.
    EXPECT_EQ(pNextPanel, pNext->m_pControlContainer->FindControl(65788));
    LeaveScene(); // the first scene goes while the second is current
    EXPECT_EQ(g_QuickMenu.m_pMenuPanel, pNextPanel) << "the new scene's menu stays";
    // Cleared before the scene is deleted, so the global never points at a destroyed scene.
    g_pCurrentScene = nullptr;
    pNext.reset();
    EXPECT_EQ(g_QuickMenu.m_pMenuPanel, nullptr);
    EXPECT_EQ(g_QuickMenu.m_pBadge, nullptr);
    for (SButton* p : g_QuickMenu.m_apButtons) {
        EXPECT_EQ(p, nullptr);
    }
}

struct StartStateCase {
    const char* szName;
    int32_t nId;
    int32_t bVisible;
};
class FieldStartStates : public FieldStartRun, public testing::WithParamInterface<StartStateCase> {};
TEST_P(FieldStartStates, ABoundControlHasItsStartStateAfterTheWholeStart) {
    const StartStateCase& c = GetParam();
    // The whole start runs for each row, so a state that one build hook sets and a later one
    // changes is judged by its final value.
    Start();
    SControl* p = Find(c.nId);
    ASSERT_NE(p, nullptr) << "the sample layout has " << c.nId;
    EXPECT_EQ(p->IsVisible(), c.bVisible);
}
const StartStateCase kStartStateCases[] = {
    {.szName = "PartyWindowHiddenLast", .nId = 475136, .bVisible = 0},
    {.szName = "NoticeWindow", .nId = 669, .bVisible = 0},
    {.szName = "ListColumnWindow", .nId = 17600, .bVisible = 0},
    {.szName = "ChannelWindow", .nId = 12288, .bVisible = 0},
    {.szName = "EightSlotCombine", .nId = 65857, .bVisible = 0},
    {.szName = "ThreeSlotCombine", .nId = 6432, .bVisible = 0},
    {.szName = "ChatEditBox", .nId = 65671, .bVisible = 1},
    {.szName = "NameLabelPanel", .nId = 65610, .bVisible = 0},
    {.szName = "NoticeListShown", .nId = 65944, .bVisible = 1},
};
INSTANTIATE_TEST_SUITE_P(Controls, FieldStartStates, testing::ValuesIn(kStartStateCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldStartRun, TheNoticeWindowIsCentredAndTheWholeScreenPanelFillsTheScreen) {
    Start();
    SControl* pNotice = Find(669);
    ASSERT_NE(pNotice, nullptr);
    // The same as (1024 - width) / 2: the margins left and right are equal on the 1024 by 768
    // screen used here.
    EXPECT_FLOAT_EQ(pNotice->m_fX, 1024.0f / 2.0f - pNotice->m_fWidth / 2.0f);
    EXPECT_FLOAT_EQ(pNotice->m_fY, 768.0f / 2.0f - pNotice->m_fHeight / 2.0f);
    SControl* pScreen = Find(65566);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_FLOAT_EQ(pScreen->m_fWidth, 1024.0f);
    EXPECT_FLOAT_EQ(pScreen->m_fHeight, 768.0f);
}

TEST_F(FieldStartRun, TheWorldHoldsSunSkyWeatherAndTheGroundMarker) {
    Start();
    EXPECT_NE(m_pScene->m_pSun, nullptr);
    EXPECT_NE(m_pScene->m_pSky, nullptr);
    ASSERT_NE(m_pScene->m_pRain, nullptr);
    ASSERT_NE(m_pScene->m_pSnow, nullptr);
    ASSERT_NE(m_pScene->m_pSnow2, nullptr);
    // The layers move and draw by their in-view flag: all three start hidden, whatever the field flag says.
    for (KXEffect* pLayer : {static_cast<KXEffect*>(m_pScene->m_pRain), static_cast<KXEffect*>(m_pScene->m_pSnow),
                             static_cast<KXEffect*>(m_pScene->m_pSnow2)}) {
        EXPECT_EQ(pLayer->m_bEnabled, 0);
        EXPECT_EQ(pLayer->m_bInView, 0);
    }
    // A weather state shows layers (which ones depend on the place), and their move and draw follow.
    m_pScene->SetSkyState(3);
    int32_t nShown = 0;
    // The casts give the list one element type, so a single loop can go over the different layer
    // pointers.
    for (KXEffect* pLayer : {static_cast<KXEffect*>(m_pScene->m_pRain), static_cast<KXEffect*>(m_pScene->m_pSnow),
                             static_cast<KXEffect*>(m_pScene->m_pSnow2)}) {
        // The two flags must agree for each layer: one that is enabled but not in view would
        // neither move nor draw.
        EXPECT_EQ(pLayer->m_bInView, pLayer->m_bEnabled);
        nShown += pLayer->m_bInView;
    }
    EXPECT_GE(nShown, 1);
    EXPECT_TRUE(m_pScene->m_pMoveMarkerRing);
    EXPECT_TRUE(m_pScene->m_pMoveMarkerGlow);
    // The own character belongs to the object group and not directly to the scene.
    EXPECT_EQ(m_pScene->m_pMyHuman->GetParent(), m_pScene->m_pObjectGroup);
}

} // namespace

namespace {

TEST_F(FieldStartRun, TheSampleDataListsTheStartSoundOnceWithItsWave) {
    const std::string strList = qeltest::ScopedGameFolder::Read("sound/soundlist.txt");
    // The line break before and the tab after the number keep entries such as 1102 or 1020 from
    // matching. The pattern is five characters long, so the file name begins five characters after
    // the match.
    const size_t uAt = strList.find("\n102\t");
    ASSERT_NE(uAt, std::string::npos);
    EXPECT_EQ(strList.find("\n102\t", uAt + 1), std::string::npos) << "listed once";
    const size_t uFile = uAt + 5;
    const std::string strFile = strList.substr(uFile, strList.find('\t', uFile) - uFile);
    std::string strPath = strFile;
    // The list stores backslashes, which are separators only on Windows; the file check needs
    // forward slashes to work elsewhere.
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::exists(strPath)) << strPath;
    // Writes the sample data over the existing set in the current folder. The sound list must be
    // replaced or recognised, not extended, or the entry would then appear twice.
    ASSERT_TRUE(sampledata::WriteSampleData("."));
    const std::string strAgain = qeltest::ScopedGameFolder::Read("sound/soundlist.txt");
    EXPECT_EQ(strAgain.find("\n102\t", strAgain.find("\n102\t") + 1), std::string::npos) << "a second run adds none";
}

} // namespace
