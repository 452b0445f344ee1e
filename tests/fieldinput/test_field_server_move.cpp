// The server move (kept while connected, replayed on the lost connection, the 120-byte login request with
// the machine identifier, the bad server texts and the failed connect), the channel change steps and the
// channel list, the recovery messages, the field state 658, the leave-game order, and the reconnect
// settings saved and restored across a reconnect. No party password reaches any output.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/new_app.h"
#include "field/field_auto_reconnect.h"
#include "field/field_frame_support.h"
#include "field/field_rules.h"
#include "field/field_start.h"
#include "fieldinput/field_dispatch.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/field_server_move.h"
#include "platform/net/adapters.h"
#include "rules/data_files.h"
#include "scenes/channel_list.h"
#include "ui/s_button.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

using Bytes = std::vector<uint8_t>;

class RecordingManager : public ObjectManager {
public:
    void SwitchScene(int32_t nCode) override { m_vSwitches.push_back(nCode); }
    std::vector<int32_t> m_vSwitches;
};

// Held at file scope because ScriptedAdapters is a plain function without captures; a test changes
// these two to change what it reports.
std::vector<plat::NetworkAdapter> g_vAdapters;
bool g_bAdaptersReadable = true;
bool ScriptedAdapters(std::vector<plat::NetworkAdapter>& vOut) {
    vOut = g_vAdapters;
    return g_bAdaptersReadable;
}

// The description follows from the type and the index is 1 for each adapter, so two of them differ
// only in name, type and address.
plat::NetworkAdapter Adapter(const char* szName, uint32_t uType, std::vector<uint8_t> vAddress) {
    plat::NetworkAdapter a;
    a.strName = szName;
    a.strDescription = uType == plat::MIB_IF_TYPE_LOOPBACK ? "Software Loopback Interface" : "Ethernet Adapter";
    a.uType = uType;
    a.uIndex = 1;
    a.vAddress = std::move(vAddress);
    a.strIpAddress = "10.0.0.9";
    return a;
}

// A fixed time for the channel code, so the age of a mask does not depend on how long a test runs.
uint32_t g_uChannelTicks = 1000;
uint32_t ChannelTicks() {
    return g_uChannelTicks;
}

// Sets a fixed text field without caring for its end (the handler must stop inside the field).
void PutBytes(Bytes& v, size_t uAt, const std::string& str) {
    // No closing zero is written and the length is not checked against the vector, so uAt +
    // str.size() must stay within v.
    std::memcpy(v.data() + uAt, str.data(), str.size());
}

// Base for the move, channel, recovery and restore tests. Servers 1 to 3 of the first group get
// ports 7001 to 7003, so the port of a connect tells which server was chosen.
class ServerMoveTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // The old manager is destroyed before the new one is built. A plain assignment would build
        // first and destroy second, and whatever the old destructor undoes would then hit the new
        // manager.
        m_pManager.reset();
        m_pManager = std::make_unique<RecordingManager>();
        m_pManager->m_nOwnClientId = kOwnClientId;
        // The choice counts from 1 while the list's first index counts from 0: group 1 is
        // g_aServerList[0]. The second value is the server, which does match the list's second
        // index.
        m_pManager->m_anServerChoice[0] = 1;
        m_pManager->m_anServerChoice[1] = 1;
        g_pCurrentScene = m_pScene;
        std::memcpy(m_aSavedList, g_aServerList, sizeof(m_aSavedList));
        std::memcpy(m_aSavedNames, g_aszServerGroupNames, sizeof(m_aSavedNames));
        // Entries left at zero do not count as servers, so the real list cannot add rows or
        // connect targets to a test.
        std::memset(g_aServerList, 0, sizeof(g_aServerList));
        std::memset(g_aszServerGroupNames, 0, sizeof(g_aszServerGroupNames));
        std::snprintf(g_aServerList[0][1], sizeof(g_aServerList[0][1]), "127.0.0.1:7001");
        std::snprintf(g_aServerList[0][2], sizeof(g_aServerList[0][2]), "127.0.0.1:7002");
        std::snprintf(g_aServerList[0][3], sizeof(g_aServerList[0][3]), "127.0.0.1:7003");
        m_SavedMacro = g_MacroCc;
        m_SavedCopy = g_SavedReconnectState;
        g_SavedReconnectState = SavedReconnectState{};
        // The setter returns the source it replaces, which TearDown hands back. With only a
        // loopback adapter by default, the login bytes do not depend on the machine that runs the
        // tests.
        m_pfnSavedAdapters = plat::SetAdapterListSource(ScriptedAdapters);
        g_vAdapters = {Adapter("lo", plat::MIB_IF_TYPE_LOOPBACK, {0, 0, 0, 0, 0, 0})};
        g_bAdaptersReadable = true;
        m_pfnSavedTicks = SetChannelTickSource(ChannelTicks);
        m_uSavedMask = g_nChannelMask;
        m_uSavedMaskTime = g_nChannelMaskTime;
        g_nChannelMask = 0;
        g_nChannelMaskTime = 0;
        // A window close left in the queue by an earlier test would satisfy the leave-game test
        // without any message being posted.
        plat::ResetMessageQueue();
    }
    // Everything saved by SetUp is put back before the base tears down. Auto reconnect is simply
    // switched off, so each test that needs it has to turn it on.
    void TearDown() override {
        g_nChannelMask = m_uSavedMask;
        g_nChannelMaskTime = m_uSavedMaskTime;
        SetChannelTickSource(m_pfnSavedTicks);
        plat::SetAdapterListSource(m_pfnSavedAdapters);
        g_SavedReconnectState = m_SavedCopy;
        g_MacroCc = m_SavedMacro;
        std::memcpy(g_aServerList, m_aSavedList, sizeof(m_aSavedList));
        std::memcpy(g_aszServerGroupNames, m_aSavedNames, sizeof(m_aSavedNames));
        g_bAutoReconnect = 0;
        FieldFrameTest::TearDown();
    }

    // The cast holds only because SetUp put a RecordingManager into m_pManager; a test must not
    // replace it with another kind.
    RecordingManager& Manager() { return static_cast<RecordingManager&>(*m_pManager); }

    // A move for the own character unless another id is given. The texts go in as raw bytes, so a
    // test can fill a field to its last byte and leave it without an end.
    static Bytes Move(const std::string& strServer, uint16_t wId = kOwnClientId,
                      const std::string& strAccount = "mover01") {
        Bytes v = scenetest::MakeMessage(MSG_ServerMove, wId, kServerMoveSize);
        PutBytes(v, kServerMoveAccountOffset, strAccount);
        PutBytes(v, kServerMoveServerOffset, strServer);
        return v;
    }
    int Dispatch(const Bytes& v) { return m_pScene->OnPacketEvent(0, v.data()); }
    // The lost connection as the window procedure reports it: the socket is closed first.
    int LoseConnection() {
        m_socket.Close();
        // Bytes sent before the loss are dropped, so a login found afterwards must have gone out
        // on the new connection.
        m_backend.m_vSent.clear();
        return m_pScene->OnPacketEvent(0, nullptr);
    }
    std::string Notice() { return scenetest::NoticeText(*m_pScene); }
    // The 525 sent on the new connection.
    Bytes SentLogin() {
        const std::vector<Bytes> vSent = Sent();
        for (const Bytes& v : vSent) {
            if (GetMsgType(v.data()) == kServerMoveLoginType) {
                return v;
            }
        }
        // An empty result means that no login was sent, which is what the bad server cases check
        // for.
        return {};
    }
    // The length stops at uBytes, so a field without a closing zero is read to its end and no
    // further.
    static std::string Text(const Bytes& v, size_t uAt, size_t uBytes) {
        return std::string(reinterpret_cast<const char*>(v.data() + uAt),
                           strnlen(reinterpret_cast<const char*>(v.data() + uAt), uBytes));
    }

    char m_aSavedList[kServerGroups][kServerEntriesPerGroup][kServerEntrySize] = {};
    char m_aSavedNames[kServerGroupCount][kServerGroupNameSize] = {};
    MacroCcSettings m_SavedMacro;
    SavedReconnectState m_SavedCopy;
    plat::AdapterListSource m_pfnSavedAdapters = nullptr;
    ChannelTickSource m_pfnSavedTicks = nullptr;
    uint32_t m_uSavedMask = 0;
    uint32_t m_uSavedMaskTime = 0;
};

// ---- the server move -------------------------------------------------------------------------------

TEST_F(ServerMoveTest, AMoveWhileConnectedIsOnlyKept) {
    const Bytes v = Move("*2");
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(m_pScene->m_bServerMovePending, 1);
    // The whole message is compared because LoseConnection passes no packet: this copy is all that
    // the replay has to work from.
    EXPECT_TRUE(std::equal(v.begin(), v.begin() + kServerMoveSize, m_pScene->m_ServerMoveMessage));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 0) << "nothing visible changes";
    EXPECT_EQ(m_pManager->m_anServerChoice[1], 1);
}

TEST_F(ServerMoveTest, AMoveForAnotherIdIsIgnored) {
    // Both routes are tried: first the dispatch while connected, then the handler itself with the
    // socket closed, where a move for the own id would be carried out at once. The message is
    // answered with 1 in both cases, although nothing happens.
    EXPECT_EQ(Dispatch(Move("*2", kOwnClientId + 1)), 1);
    EXPECT_EQ(m_pScene->m_bServerMovePending, 0);
    m_socket.Close();
    EXPECT_EQ(HandleServerMove(Move("*2", kOwnClientId + 1).data()), 1);
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 0);
}

TEST_F(ServerMoveTest, TheLostConnectionReplaysTheMoveAndLogsInOnTheNamedServer) {
    SetText(7, "Connecting...");
    // Auto reconnect is on so that the scene base would start its own reconnect on this loss; the
    // start time of 0 below shows that the move took its place.
    g_bAutoReconnect = 1;
    g_bCharacterFlag1961 = 1;
    ASSERT_EQ(Dispatch(Move("*2")), 1);
    EXPECT_EQ(LoseConnection(), 1);
    EXPECT_EQ(m_pScene->m_bServerMovePending, 0);
    EXPECT_EQ(g_nReconnectStartTime, 0u) << "the scene base's reconnect is skipped";
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    EXPECT_EQ(m_backend.m_connectAddress.wPort, 7002);
    EXPECT_NE(m_socket.GetSocketHandle(), 0u);
    EXPECT_EQ(m_pManager->m_anServerChoice[1], 2);
    EXPECT_EQ(g_bCharacterFlag1961, 0);
    EXPECT_EQ(Notice(), "Connecting...");
    const Bytes vLogin = SentLogin();
    ASSERT_EQ(vLogin.size(), kServerMoveLoginSize);
    // The login goes out with id 0, not with the own client id of the old connection.
    EXPECT_EQ(GetMsgId(vLogin.data()), 0);
    EXPECT_EQ(vLogin[12], 0) << "no password";
    EXPECT_EQ(Text(vLogin, kServerMoveLoginAccountOffset, 16), "mover01");
    EXPECT_EQ(Text(vLogin, kServerMoveLoginServerOffset, 52), "*2");
    EXPECT_EQ(GetMsgU32(vLogin.data(), kServerMoveLoginVersionOffset), 760u);
    EXPECT_EQ(GetMsgU32(vLogin.data(), kServerMoveLoginKindOffset), 1u);
    // Bytes 100 to 107 carry the machine identifier, which has its own cases; the twelve after it
    // up to the end of the message must be zero.
    for (size_t u = 108; u < 120; ++u) {
        EXPECT_EQ(vLogin[u], 0) << u;
    }
}

TEST_F(ServerMoveTest, TheTextsOfTheMoveEndInsideTheirFields) {
    // Both texts fill their fields without a closing zero: 16 letters in 16 bytes, and 2 + 50
    // characters in 52 bytes. The handler keeps room for the end, so 15 letters and 2 + 49
    // characters remain. The number is still read as 3 and leads to port 7003.
    ASSERT_EQ(Dispatch(Move("*3" + std::string(50, 'S'), kOwnClientId, std::string(16, 'A'))), 1);
    ASSERT_EQ(LoseConnection(), 1);
    const Bytes vLogin = SentLogin();
    ASSERT_EQ(vLogin.size(), kServerMoveLoginSize);
    EXPECT_EQ(Text(vLogin, kServerMoveLoginAccountOffset, 16), std::string(15, 'A'));
    EXPECT_EQ(Text(vLogin, kServerMoveLoginServerOffset, 52), "*3" + std::string(49, 'S'));
    EXPECT_EQ(m_backend.m_connectAddress.wPort, 7003);
}

struct BadMoveCase {
    const char* szName;
    std::string strServer;
    bool bFailConnect;
};

class BadServerMove : public ServerMoveTest, public testing::WithParamInterface<BadMoveCase> {};

TEST_P(BadServerMove, ShowsText8AndGoesToTheServerSelectWithoutLoggingIn) {
    SetText(8, "The server cannot be reached.");
    m_backend.m_bFailConnect = GetParam().bFailConnect;
    ASSERT_EQ(Dispatch(Move(GetParam().strServer)), 1);
    // The address is wiped after the move is kept, so a port of 0 after the loss proves that no
    // connect was tried.
    m_backend.m_connectAddress = plat::SocketAddressIn{};
    EXPECT_EQ(LoseConnection(), 1);
    EXPECT_TRUE(SentLogin().empty());
    EXPECT_EQ(Notice(), "The server cannot be reached.");
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    EXPECT_EQ(Manager().m_vSwitches, std::vector<int32_t>{kSceneCodeSelectServer});
    // The row with the failing connect names a listed server, so it does try to connect. Its
    // address and server choice are left out of these two checks.
    if (!GetParam().bFailConnect) {
        EXPECT_EQ(m_backend.m_connectAddress.wPort, 0) << "no connect was tried";
        EXPECT_EQ(m_pManager->m_anServerChoice[1], 1);
    }
}

// The first five rows fail on the text itself, before any connect. Only the last gets as far as
// the socket, and both ways must end with the same notice and the same scene switch.
const BadMoveCase kBadMoves[] = {
    {.szName = "server_11", .strServer = "*11", .bFailConnect = false},
    {.szName = "server_0", .strServer = "*0", .bFailConnect = false},
    {.szName = "no_star", .strServer = "2", .bFailConnect = false},
    {.szName = "empty", .strServer = "", .bFailConnect = false},
    {.szName = "not_a_number", .strServer = "*x", .bFailConnect = false},
    {.szName = "connect_fails", .strServer = "*2", .bFailConnect = true},
};

INSTANTIATE_TEST_SUITE_P(ServerMove, BadServerMove, testing::ValuesIn(kBadMoves),
                         [](const testing::TestParamInfo<BadMoveCase>& r) { return r.param.szName; });

// The text "*11" sends a field scene to the server select, but a scene with id 30002 must stay
// where it is. With the socket closed the handler acts at once and needs no replay. The id is put
// back at the end so that the teardown meets an ordinary field scene.
TEST_F(ServerMoveTest, ASceneOfType30002StaysWhenTheMoveFails) {
    m_pScene->m_nSceneId = 30002;
    m_socket.Close();
    EXPECT_EQ(HandleServerMove(Move("*11").data()), 1);
    EXPECT_TRUE(Manager().m_vSwitches.empty());
    m_pScene->m_nSceneId = kSceneKindField;
}

TEST_F(ServerMoveTest, AShortMoveIsRefusedWithALine) {
    Bytes v = Move("*2");
    // Only the size written in the header is lowered by one; the buffer keeps its full length. The
    // refusal must therefore go by the size that the message states.
    SetMsgU16(v.data(), 0, kServerMoveSize - 1);
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(m_pScene->m_bServerMovePending, 0);
    EXPECT_NE(Log().find("Short message 1322:"), std::string::npos);
}

// ---- the machine identifier of the login request ---------------------------------------------------

struct MachineIdCase {
    const char* szName;
    std::vector<plat::NetworkAdapter> vAdapters;
    bool bReadable;
    std::vector<uint8_t> vExpected; // bytes 100..107
};

class ServerMoveMachineId : public ServerMoveTest, public testing::WithParamInterface<MachineIdCase> {};

// The adapters are set before the move is sent, since the identifier is gathered on the way to the
// login. The vector is sliced only after its size has been asserted.
TEST_P(ServerMoveMachineId, TheLoginRequestCarriesTheIdentifier) {
    g_vAdapters = GetParam().vAdapters;
    g_bAdaptersReadable = GetParam().bReadable;
    ASSERT_EQ(Dispatch(Move("*2")), 1);
    ASSERT_EQ(LoseConnection(), 1);
    const Bytes vLogin = SentLogin();
    ASSERT_EQ(vLogin.size(), kServerMoveLoginSize);
    EXPECT_EQ(Bytes(vLogin.begin() + 100, vLogin.begin() + 108), GetParam().vExpected);
}

// The braced name is read eight hexadecimal digits at a time, across its dashes: 12345678,
// 9ABCDEF0, 11223344 and 55667788, whose low bytes are 78, F0, 44 and 88. The name "eth0" gives
// 0x0e, as reading stops at the t. That adapter is a tunnel, and its own address must not appear.
// Without a readable list, or with an empty one, the eight bytes stay zero and the login is still
// sent.
const MachineIdCase kMachineIds[] = {
    {.szName = "preferred_adapter",
     .vAdapters = {Adapter("lo", plat::MIB_IF_TYPE_LOOPBACK, {0, 0, 0, 0, 0, 0}),
                   Adapter("eth0", plat::MIB_IF_TYPE_ETHERNET, {0x00, 0x1b, 0x21, 0x3c, 0x4d, 0x5e})},
     .bReadable = true,
     .vExpected = {0x00, 0x1b, 0x21, 0x3c, 0x4d, 0x5e, 0, 0}},
    // The fallback: the first adapter's braced GUID as four groups, a low byte each, bytes 4..7 zero.
    {.szName = "guid_name_fallback",
     .vAdapters = {Adapter("{12345678-9ABC-DEF0-1122-334455667788}", plat::MIB_IF_TYPE_LOOPBACK, {0, 0, 0, 0, 0, 0})},
     .bReadable = true,
     .vExpected = {0x78, 0xF0, 0x44, 0x88, 0, 0, 0, 0}},
    // Linux lists the loopback first: "lo" holds no hexadecimal number.
    {.szName = "linux_loopback_name",
     .vAdapters = {Adapter("lo", plat::MIB_IF_TYPE_LOOPBACK, {0, 0, 0, 0, 0, 0})},
     .bReadable = true,
     .vExpected = {0, 0, 0, 0, 0, 0, 0, 0}},
    // A name that begins with hexadecimal letters gives them as the first number.
    {.szName = "linux_name_with_hex_letters",
     .vAdapters = {Adapter("eth0", plat::IF_TYPE_TUNNEL, {0x00, 0x1b, 0x21, 0x3c, 0x4d, 0x5e})},
     .bReadable = true,
     .vExpected = {0x0e, 0, 0, 0, 0, 0, 0, 0}},
    {.szName = "unreadable_list", .vAdapters = {}, .bReadable = false, .vExpected = {0, 0, 0, 0, 0, 0, 0, 0}},
    {.szName = "no_adapters", .vAdapters = {}, .bReadable = true, .vExpected = {0, 0, 0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(ServerMove, ServerMoveMachineId, testing::ValuesIn(kMachineIds),
                         [](const testing::TestParamInfo<MachineIdCase>& r) { return r.param.szName; });

// ---- the channel change and the channel list --------------------------------------------------------

class ChannelChangeTest : public ServerMoveTest {
protected:
    // The window and the list are added to the container under their ids and also stored in the
    // scene's own pointers, which the channel code under test uses. The window starts hidden, so a
    // test sees whether the list opened it.
    void SetUp() override {
        ServerMoveTest::SetUp();
        auto* pWindow = new SPanel(-1, 0, 0, 160, 200, 0xFF000000, 4);
        pWindow->m_nControlId = kFieldChannelWindowId;
        auto* pList = new SListBox(-1, 20, 11, 0, 0, 140, 180, 0, 4, 1, 0, 0);
        pList->m_nControlId = kFieldChannelListId;
        m_pScene->m_pControlContainer->AddControl(pWindow);
        m_pScene->m_pControlContainer->AddControl(pList);
        m_pScene->m_pChannelWindow = pWindow;
        m_pScene->m_pChannelList = pList;
        pWindow->SetVisible(0);
    }
    // The step is a signed number at byte 12; the cast carries -1 over as all bits set.
    int Change(int32_t nStep) {
        Bytes v = scenetest::MakeMessage(MSG_ChannelChange, kOwnClientId, kChannelChangeSize);
        SetMsgU32(v.data(), 12, static_cast<uint32_t>(nStep));
        return Dispatch(v);
    }
    // Only the first m_nChannelListRowCount entries belong to the current list, so nothing beyond
    // them is read.
    std::vector<std::string> Rows() const {
        std::vector<std::string> v;
        for (int32_t i = 0; i < m_pScene->m_nChannelListRowCount; ++i) {
            v.push_back(m_pScene->m_aszChannelListName[i]);
        }
        return v;
    }
    std::vector<int32_t> Numbers() const {
        return std::vector<int32_t>(m_pScene->m_anChannelListNumber,
                                    m_pScene->m_anChannelListNumber + m_pScene->m_nChannelListRowCount);
    }
    // Bit n of the mask stands for channel n. The | 1 keeps the stored time from being 0, which is
    // the value SetUp leaves when there is no mask.
    void SetMask(uint32_t uMask) {
        g_nChannelMask = uMask;
        g_nChannelMaskTime = g_uChannelTicks | 1;
    }
};

TEST_F(ChannelChangeTest, StepZeroStartsTheWaitAndAClockOfZeroStoresOne) {
    SetText(2062, "Changing channel...");
    // The window is shown and the list time set to 77 beforehand, so that the hidden window and
    // the 0 below must come from the step.
    m_pScene->m_pChannelWindow->SetVisible(1);
    m_pScene->m_nChannelListTime = 77;
    SetNow(0);
    EXPECT_EQ(Change(0), 1);
    // 0 in this field means that no wait is running, and the other steps store it to end one. A
    // clock that reads 0 is therefore kept as 1, while 4321 is kept as it is.
    EXPECT_EQ(m_pScene->m_nChannelChangeTime, 1u);
    EXPECT_EQ(m_pScene->m_nChannelListRequestTime, 0u);
    EXPECT_EQ(m_pScene->m_nChannelListTime, 0u) << "one value with the HUD's request";
    EXPECT_EQ(m_pScene->m_pChannelWindow->IsVisible(), 0);
    EXPECT_EQ(Notice(), "Changing channel...");
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    SetNow(4321);
    Change(0);
    EXPECT_EQ(m_pScene->m_nChannelChangeTime, 4321u);
}

TEST_F(ChannelChangeTest, StepOneLeavesForTheReconnectAndOtherStepsEndTheWait) {
    Change(1);
    // Step 1 sends the leave-game message 942 and nothing else.
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{942});
    m_pScene->m_nChannelChangeTime = 500;
    m_pScene->m_pChannelWindow->SetVisible(1);
    // One step past the known ones, one negative and one far out of range must all take the same
    // way: wait ended, window hidden, list time cleared.
    for (int32_t nStep : {3, -1, 1000}) {
        m_pScene->m_nChannelListTime = 5;
        Change(nStep);
        EXPECT_EQ(m_pScene->m_nChannelChangeTime, 0u) << nStep;
        EXPECT_EQ(m_pScene->m_pChannelWindow->IsVisible(), 0) << nStep;
        EXPECT_EQ(m_pScene->m_nChannelListTime, 0u) << nStep;
    }
}

TEST_F(ChannelChangeTest, StepTwoListsTheGroupsChannelsWithTheCurrentOneMarked) {
    SetText(2063, "(current)");
    std::snprintf(g_aszServerGroupNames[0], kServerGroupNameSize, "Aurora");
    // Server 2 is the current one, so its row gets text 2063 after a space. The group has three
    // servers, so the numbers stored beside the rows are 1, 2 and 3.
    m_pManager->m_anServerChoice[1] = 2;
    EXPECT_EQ(Change(2), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Aurora-1", "Aurora-2 (current)", "Aurora-3"}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(m_pScene->m_pChannelList->GetItemCount(), 3);
    EXPECT_EQ(m_pScene->m_pChannelWindow->IsVisible(), 1);
}

TEST_F(ChannelChangeTest, AMaskThatExcludesTheCurrentChannelStillListsIt) {
    m_pManager->m_anServerChoice[1] = 2;
    // Bit 3 allows channel 3 alone. Channel 1 drops out, but channel 2 stays because the player is
    // on it. The group has no name here, so the rows fall back to group number and channel number,
    // as in "1-3".
    SetMask(1u << 3);
    m_pScene->FillChannelList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1-2 (current)", "1-3"}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{2, 3}));
}

TEST_F(ChannelChangeTest, WithoutAGroupNameText68NamesTheRowAndABadText68FallsBack) {
    SetText(68, "Mundo %d canal %d");
    m_pManager->m_anServerChoice[0] = 1;
    // Channel 9 is not in the list, so no row carries the mark and the plain format shows.
    m_pManager->m_anServerChoice[1] = 9;
    m_pScene->FillChannelList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mundo 1 canal 1", "Mundo 1 canal 2", "Mundo 1 canal 3"}));
    // The format needs two whole numbers. With "%s" in its place the group number would be read as
    // an address, so such a text is passed over and the row becomes "1-1".
    SetText(68, "Mundo %s");
    m_pScene->FillChannelList();
    EXPECT_EQ(Rows()[0], "1-1") << "a text whose conversions differ is not used as the format";
}

TEST_F(ChannelChangeTest, TheListTakesAtMostElevenRowsAndEachRowsTextAtMost48Bytes) {
    for (int j = 1; j <= 10; ++j) {
        std::snprintf(g_aServerList[0][j], sizeof(g_aServerList[0][j]), "127.0.0.1:%d", 7000 + j);
    }
    // The name fills its 16 bytes without a closing zero, so reading must stop at the field's end:
    // the first row is 16 letters and "-1". The tenth is the current channel, and its mark of 100
    // letters is cut so that 47 characters and the closing zero fill 48 bytes.
    std::memset(g_aszServerGroupNames[0], 'N', kServerGroupNameSize);
    SetText(2063, std::string(100, 'C').c_str());
    m_pManager->m_anServerChoice[1] = 10;
    m_pScene->FillChannelList();
    ASSERT_EQ(m_pScene->m_nChannelListRowCount, 10);
    EXPECT_EQ(Rows()[0], std::string(16, 'N') + "-1");
    EXPECT_EQ(Rows()[9].size(), 47u);
}

TEST_F(ChannelChangeTest, TheListHidesTheNoticeWindowThatSharesItsPlace) {
    auto* pNotice = new SPanel(-1, 0, 0, 160, 200, 0xFF000000, 4);
    m_pScene->m_pControlContainer->AddControl(pNotice);
    m_pScene->m_pNoticeWindow = pNotice;
    pNotice->SetVisible(1);
    m_pScene->FillChannelList();
    EXPECT_EQ(pNotice->IsVisible(), 0);
    EXPECT_EQ(m_pScene->m_pChannelWindow->IsVisible(), 1);
    // The pointer was set by hand for this test and is taken out again before the scene is torn
    // down.
    m_pScene->m_pNoticeWindow = nullptr;
}

TEST_F(ChannelChangeTest, NothingIsListedWithoutTheWindowOrItsList) {
    // Only the list is taken away. The window is still there, and it must not be opened with
    // nothing in it.
    m_pScene->m_pChannelList = nullptr;
    m_pScene->FillChannelList();
    EXPECT_EQ(m_pScene->m_nChannelListRowCount, 0);
    EXPECT_EQ(m_pScene->m_pChannelWindow->IsVisible(), 0);
}

// ---- the recovery messages ------------------------------------------------------------------------

struct RecoveryCase {
    // A row holds the message type and the state expected after it. A null szNotice means that the
    // notice is not checked.
    uint16_t wType;
    int32_t nRetryState; // after the message
    uint8_t bPositionFailed;
    uint8_t bPartyFailed;
    const char* szNotice; // null: none
};

class RecoveryMessages : public ServerMoveTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryMessages, SetTheStepTimeAndTheRetryStateThenTakeTheDefaultRoute) {
    const RecoveryCase& c = GetParam();
    // The timer's row expects 42 back from g_nReconnectRetryState, so that message must leave the
    // state alone while the others overwrite it.
    g_nReconnectStep = 42;
    g_AutoReconnect.m_bPositionRecovery = 0;
    // The party recovery is marked as running for the two messages that end it, so these rows
    // start from a recovery in progress.
    g_AutoReconnect.m_bPartyRecovery = c.wType == MSG_PartyRecoveryDone || c.wType == MSG_PartyRecoveryEnd ? 1 : 0;
    std::snprintf(g_szRecoveryPartyPassword, sizeof(g_szRecoveryPartyPassword), "91x7q");
    const Bytes v = scenetest::MakeMessage(c.wType, kOwnClientId, kRecoveryHeaderSize);
    SetNow(9000);
    // The same message goes in twice. The first pass, with auto reconnect off, must leave the step
    // time at 0, so the 9000 after the second pass is due to the switch alone.
    EXPECT_EQ(Dispatch(v), 0) << "auto reconnect off: nothing happens";
    EXPECT_EQ(g_nReconnectStepTime, 0u);
    g_bAutoReconnect = 1;
    EXPECT_EQ(Dispatch(v), 0) << "the default route takes none of them";
    EXPECT_EQ(g_nReconnectStepTime, 9000u);
    EXPECT_EQ(g_nReconnectRetryState, c.nRetryState);
    EXPECT_EQ(g_bPositionRecoveryFailed, c.bPositionFailed);
    EXPECT_EQ(g_bPartyRecoveryFailed, c.bPartyFailed);
    if (c.szNotice != nullptr) {
        EXPECT_EQ(Notice(), c.szNotice);
        EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    }
    // Only the two messages that end the party recovery wipe the password. After a failure or a
    // timer it must still be there, as the recovery goes on.
    const bool bEnds = c.wType == MSG_PartyRecoveryDone || c.wType == MSG_PartyRecoveryEnd;
    EXPECT_EQ(std::string(g_szRecoveryPartyPassword), bEnds ? "" : "91x7q") << "wiped when the recovery ends";
}

// The two failure notices are fixed texts: the test sets no entry of the text table for them.
const RecoveryCase kRecoveries[] = {
    {MSG_PositionRecoveryFailed, 200, 1, 0, "Houve uma falha ao recuperar a posicao... tentando novamente"},
    {MSG_PartyRecoveryFailed, 300, 0, 1, "Houve uma falha ao recuperar o grupo... tentando novamente"},
    {MSG_RecoveryTimer, 42, 0, 0, nullptr},
    {MSG_PartyRecoveryDone, 351, 0, 0, nullptr},
    {MSG_PartyRecoveryEnd, -1, 0, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryMessages, testing::ValuesIn(kRecoveries),
                         [](const testing::TestParamInfo<RecoveryCase>& r) {
                             // The rows have no name of their own, so the message number makes the
                             // test names distinct.
                             return "Type" + std::to_string(r.param.wType);
                         });

TEST_F(ServerMoveTest, TheRecoveryTimerAsksTheReconnectPanelToSaveThePosition) {
    g_bAutoReconnect = 1;
    m_pOwn->m_fX = 812.0f;
    m_pOwn->m_fZ = 913.0f;
    g_AutoReconnect.m_nSavedX = 0;
    // The position is saved through the reconnect panel, so the test stops here if the scene has
    // none.
    ASSERT_NE(m_pScene->m_pReconnectPanel, nullptr);
    Dispatch(scenetest::MakeMessage(MSG_RecoveryTimer, kOwnClientId, kRecoveryHeaderSize));
    // The saved x is set to 0 beforehand, so 812 must come from this message. The character's m_fZ
    // becomes the saved y.
    EXPECT_EQ(g_AutoReconnect.m_nSavedX, 812);
    EXPECT_EQ(g_AutoReconnect.m_nSavedY, 913);
}

TEST_F(ServerMoveTest, ThePartyDataEndsBothTextsInsideTheirFieldsAndNeverPrintsThePassword) {
    Bytes v = scenetest::MakeMessage(MSG_PartyRecoveryData, kOwnClientId, kPartyRecoveryDataSize);
    // The password field is bytes 12 to 17. Six letters fill it with no room for an end, so the
    // handler must keep five, "S3CRE". The leader's 16 letters are cut to 15 in the same way.
    PutBytes(v, 12, "S3CRETx");            // runs into the name's first byte
    PutBytes(v, 18, std::string(16, 'L')); // no end inside its 16 bytes
    // The handler prints the leader's name, so the standard output is captured: the name must be
    // in it and the password must not.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Dispatch(v), 1);
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(g_szRecoveryPartyPassword), "S3CRE");
    EXPECT_EQ(std::string(g_szRecoveryLeaderName), std::string(15, 'L'));
    EXPECT_NE(strOut.find("Recebido GrupoLeader " + std::string(15, 'L')), std::string::npos) << strOut;
    // The party failure names the leader too.
    g_bAutoReconnect = 1;
    testing::internal::CaptureStdout();
    Dispatch(scenetest::MakeMessage(MSG_PartyRecoveryFailed, kOwnClientId, kRecoveryHeaderSize));
    const std::string strFailed = testing::internal::GetCapturedStdout();
    EXPECT_NE(strFailed.find(std::string(15, 'L')), std::string::npos);
    // The search is for the five letters that are really kept, since the full text would not be
    // found even if the stored password were printed.
    for (const std::string& strOutput : {strOut, strFailed, Log()}) {
        EXPECT_EQ(strOutput.find("S3CRE"), std::string::npos) << strOutput;
    }
    for (const Bytes& vSent : Sent()) {
        const std::string strSent(vSent.begin(), vSent.end());
        EXPECT_EQ(strSent.find("S3CRE"), std::string::npos);
    }
}

TEST_F(ServerMoveTest, AShortPartyDataChangesNothing) {
    std::snprintf(g_szRecoveryLeaderName, sizeof(g_szRecoveryLeaderName), "Kept");
    // One byte short is enough to refuse the message; a leader's name stored earlier must stay as
    // it was.
    Bytes v = scenetest::MakeMessage(MSG_PartyRecoveryData, kOwnClientId, kPartyRecoveryDataSize - 1);
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(std::string(g_szRecoveryLeaderName), "Kept");
    EXPECT_NE(Log().find("Short message 2459:"), std::string::npos);
}

// ---- the field state 658 and the leave-game order --------------------------------------------------

struct FieldStateCase {
    // nCode is signed, as one row uses -15. An empty vSwitches means that the scene stays.
    int16_t nCode;
    std::vector<int32_t> vSwitches;
    bool bAutoReconnectAfter; // starting with it on
    bool bSaved;
};

class FieldState658 : public ServerMoveTest, public testing::WithParamInterface<FieldStateCase> {};

TEST_P(FieldState658, EndsTheStayInTheFieldByItsCode) {
    const FieldStateCase& c = GetParam();
    SetText(13, "The connection to the server was lost.");
    g_bAutoReconnect = 1;
    // The mode must not be 0, because SaveReconnectState marks a copy as valid only for another
    // mode, and the saved rows check that mark.
    g_MacroCc.m_nMode = 2;
    // The position is cut to whole cells, not rounded: 1234.7 must be saved as 1234 and 567.2 as
    // 567.
    m_pOwn->m_fX = 1234.7f;
    m_pOwn->m_fZ = 567.2f;
    // With 50 points left, code 22 does not kill the character, so that row shows no effect at
    // all.
    m_pOwn->m_Score.m_nHp = 50;
    SetNow(0);
    // Set where the code must clear it (10..19) or leave it (22); clear where the code must start a reconnect.
    g_bReconnecting = c.bSaved ? 0 : 1;
    Bytes v = scenetest::MakeMessage(MSG_FieldState658, kOwnClientId, kFieldState658Size);
    SetMsgU16(v.data(), 16, static_cast<uint16_t>(c.nCode));
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(Manager().m_vSwitches, c.vSwitches);
    EXPECT_EQ(g_bAutoReconnect != 0, c.bAutoReconnectAfter);
    EXPECT_EQ(g_bReconnecting, c.bAutoReconnectAfter ? 1 : 0) << "a reconnect runs while auto reconnect is on";
    // The flag is program-wide, so it is cleared before the remaining checks and does not reach
    // the next case.
    g_bReconnecting = 0;
    EXPECT_EQ(g_SavedReconnectState.m_bValid, c.bSaved ? 1 : 0);
    if (c.bSaved) {
        EXPECT_EQ(g_nReconnectSavedX, 1234);
        EXPECT_EQ(g_nReconnectSavedY, 567);
        EXPECT_EQ(g_nReconnectStartTime, 1u) << "a clock of 0 stores 1";
        EXPECT_EQ(Notice(), "The connection to the server was lost.");
    }
}

// Codes 10 to 19 lead to the character select and switch auto reconnect off; 10 and 19 are the
// ends of that range and 9 and 20 lie just outside it. Those two save the state and go to the
// server select. The row for -15 must do the same, so the code is compared with its sign. Code 22
// neither switches nor saves.
const FieldStateCase kFieldStates[] = {
    {.nCode = 15, .vSwitches = {kSceneCodeSelectChar}, .bAutoReconnectAfter = false, .bSaved = false},
    {.nCode = 10, .vSwitches = {kSceneCodeSelectChar}, .bAutoReconnectAfter = false, .bSaved = false},
    {.nCode = 19, .vSwitches = {kSceneCodeSelectChar}, .bAutoReconnectAfter = false, .bSaved = false},
    {.nCode = 22, .vSwitches = {}, .bAutoReconnectAfter = true, .bSaved = false},
    {.nCode = 9, .vSwitches = {kSceneCodeSelectServer}, .bAutoReconnectAfter = true, .bSaved = true},
    {.nCode = 20, .vSwitches = {kSceneCodeSelectServer}, .bAutoReconnectAfter = true, .bSaved = true},
    {.nCode = -15, .vSwitches = {kSceneCodeSelectServer}, .bAutoReconnectAfter = true, .bSaved = true},
};

INSTANTIATE_TEST_SUITE_P(Codes, FieldState658, testing::ValuesIn(kFieldStates),
                         [](const testing::TestParamInfo<FieldStateCase>& r) {
                             // A test name cannot hold a minus sign, so -15 becomes 1000 + 15,
                             // "Code1015", which also keeps it apart from "Code15".
                             return "Code" + std::to_string(r.param.nCode < 0 ? 1000 - r.param.nCode : r.param.nCode);
                         });

TEST_F(ServerMoveTest, TheSceneKeepsTheLastStateCodeAsASignedByteForTheTrees) {
    struct Case {
        uint16_t wCode;
        int8_t cKept;
    };
    // 7 and 8 choose the tree variants; a code past a byte keeps its low byte.
    for (const Case c : {Case{7, 7}, Case{8, 8}, Case{22, 22}, Case{15, 15}, Case{uint16_t(-15), -15}, Case{0x0107, 7},
                         Case{0x00FF, -1}}) {
        Bytes v = scenetest::MakeMessage(MSG_FieldState658, kOwnClientId, kFieldState658Size);
        SetMsgU16(v.data(), 16, c.wCode);
        // This goes through the manager's dispatch and not straight to the scene, so the code must
        // be kept on the full path of a received message.
        m_pManager->DispatchPacket(GetMsgType(v.data()), v.data());
        // 0x0107 keeps its low byte 7, 0x00FF becomes -1, and -15 sent as 0xFFF1 keeps 0xF1, which
        // is -15 again.
        EXPECT_EQ(m_pScene->m_cFieldStateCode, c.cKept) << c.wCode;
    }
}

TEST_F(ServerMoveTest, Code22KillsTheOwnCharacterOnlyWithoutHpAndWithAPlainLook) {
    struct Case {
        int32_t nHp;
        int16_t nLook;
        bool bDies;
    };
    // The character dies with 0 points or fewer and a look below 1000: 999 still dies, 1000 does
    // not, and a single point left is enough to live.
    for (const Case c : {Case{0, 999, true}, Case{-5, 0, true}, Case{1, 0, false}, Case{0, 1000, false}}) {
        // A new character for each pass starts with a clear dead flag. It ends with the pass, so
        // the scene's pointer goes back to the fixture's character before that.
        KXHuman own;
        own.m_Score.m_nHp = c.nHp;
        own.m_asPart[0] = c.nLook;
        m_pScene->m_pMyHuman = &own;
        Bytes v = scenetest::MakeMessage(MSG_FieldState658, kOwnClientId, kFieldState658Size);
        SetMsgU16(v.data(), 16, 22);
        Dispatch(v);
        EXPECT_EQ(own.m_bDead != 0, c.bDies) << c.nHp << " " << c.nLook;
        m_pScene->m_pMyHuman = m_pOwn.get();
    }
    EXPECT_TRUE(Manager().m_vSwitches.empty());
}

TEST_F(ServerMoveTest, TheServersLeaveGamePostsTheWindowCloseAndLetsTheWalkGoOn) {
    // The result 0 means that the message is not used up, so the code that runs after the scene
    // still gets to see it.
    EXPECT_EQ(Dispatch(scenetest::MakeMessage(942, kOwnClientId, 12)), 0);
    plat::MSG msg{};
    // The range from WM_CLOSE to WM_CLOSE looks for that message alone, whatever else is queued,
    // and takes it out.
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, plat::WM_CLOSE, plat::WM_CLOSE, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_CLOSE);
}

// ---- the reconnect settings saved and restored ------------------------------------------------------

class RestoreTest : public ServerMoveTest {
protected:
    // Distinct settings are saved and then wiped, so a value that reappears must come from the
    // copy. The buttons are made first, hidden and with other pictures. The saved position is
    // written after the save, so that nothing the save does can replace it; the distance tests
    // measure from (500, 700).
    void SetUp() override {
        ServerMoveTest::SetUp();
        m_pMode = AddButton(65803);
        m_pOption = AddButton(66821);
        m_pState = AddButton(66818);
        g_MacroCc = MacroCcSettings{.m_nMode = 2, .m_nFirstPercent = 40, .m_nSecondPercent = 60, .m_nOption = 1};
        m_pScene->m_nHuntMode = 3;
        m_pScene->m_nHuntAnchorX = 510;
        m_pScene->m_nHuntAnchorY = 690;
        m_pScene->m_bAutoHunt = 1;
        m_pManager->m_anServerChoice[0] = 2;
        m_pManager->m_anServerChoice[1] = 4;
        m_pScene->SaveReconnectState();
        // What the new field starts with.
        g_MacroCc = MacroCcSettings{};
        m_pScene->m_nHuntMode = 0;
        m_pScene->m_nHuntAnchorX = 0;
        m_pScene->m_nHuntAnchorY = 0;
        m_pScene->m_bAutoHunt = 0;
        g_nReconnectSavedX = 500;
        g_nReconnectSavedY = 700;
        g_nReconnectStep = 0;
    }
    SButton* AddButton(int32_t nId) {
        auto* p = new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, " ");
        p->m_nControlId = nId;
        p->SetVisible(0);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    // Mode 2 is the sign of a restore, since SetUp puts the live settings back to their defaults
    // after saving.
    bool Restored() const { return g_MacroCc.m_nMode == 2; }

    SButton* m_pMode = nullptr;
    SButton* m_pOption = nullptr;
    SButton* m_pState = nullptr;
};

TEST_F(RestoreTest, TheSavedCopyHoldsEverySettingAndTheServer) {
    const SavedReconnectState& s = g_SavedReconnectState;
    EXPECT_EQ(s.m_bValid, 1);
    EXPECT_EQ(s.m_bAutoHunt, 1);
    EXPECT_EQ((std::vector<int32_t>{s.m_nMode, s.m_nFirstPercent, s.m_nSecondPercent, s.m_nButtonState}),
              (std::vector<int32_t>{2, 40, 60, 1}));
    EXPECT_EQ((std::vector<int32_t>{s.m_nHuntMode, s.m_nHuntAnchorX, s.m_nHuntAnchorY}),
              (std::vector<int32_t>{3, 510, 690}));
    EXPECT_EQ(s.m_nServerGroup, 2);
    EXPECT_EQ(s.m_nChannel, 4);
    EXPECT_EQ(g_nReconnectServer, 2);
    EXPECT_EQ(g_nReconnectChannel, 4);
    // With the mode at 0 a second save must withdraw the valid copy from SetUp; otherwise old
    // settings would come back at the next reconnect.
    g_MacroCc.m_nMode = 0;
    m_pScene->SaveReconnectState();
    EXPECT_EQ(g_SavedReconnectState.m_bValid, 0) << "a state of 0 keeps nothing to restore";
}

TEST_F(RestoreTest, PutsTheSettingsBackNearTheSavedPlaceAndSwitchesTheHuntOn) {
    m_pScene->RestoreReconnectState();
    EXPECT_TRUE(Restored());
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 40);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 60);
    EXPECT_EQ(g_nReconnectButtonState, 1);
    EXPECT_EQ((std::vector<int32_t>{m_pScene->m_nHuntMode, m_pScene->m_nHuntAnchorX, m_pScene->m_nHuntAnchorY}),
              (std::vector<int32_t>{3, 510, 690}));
    // The buttons were added hidden and with picture 0, so both picture and visibility must be set
    // by the restore.
    EXPECT_EQ(m_pMode->m_Sprite.m_nPicture, 466);
    EXPECT_EQ(m_pMode->IsVisible(), 1);
    EXPECT_EQ(m_pOption->m_Sprite.m_nPicture, 464) << "the three-state picture of state 1";
    EXPECT_EQ(m_pOption->IsVisible(), 1);
    EXPECT_EQ(m_pState->m_Sprite.m_nPicture, 456);
    EXPECT_EQ(m_pScene->m_bAutoHunt, 1);
    EXPECT_EQ(g_SavedReconnectState.m_bValid, 0);
    EXPECT_EQ(g_SavedReconnectState.m_bAutoHunt, 0);
    // Once: a later frame changes nothing.
    g_MacroCc.m_nMode = 1;
    m_pScene->RestoreReconnectState();
    EXPECT_EQ(g_MacroCc.m_nMode, 1);
    EXPECT_EQ(m_pScene->m_bAutoHunt, 1);
}

TEST_F(RestoreTest, WaitsUntilTheOwnCharacterIsWithinTwelveCellsAndStandsStill) {
    struct Case {
        float fX, fZ;
        int32_t bMoving;
        bool bRestores;
    };
    // The distance is taken in whole cells and for each axis alone. 513 and 687 are 13 away and
    // too far; 512.9 is cut to 512, and together with 688 it is 12 away on both axes, which still
    // passes. The third row stands on the exact spot but is moving. The row that restores comes
    // last, because a restore uses up the copy.
    const Case aCases[] = {
        {513.0f, 700.0f, 0, false},
        {500.0f, 687.0f, 0, false},
        {500.0f, 700.0f, 1, false},
        {512.9f, 688.0f, 0, true},
    };
    for (const Case& c : aCases) {
        m_pOwn->m_fX = c.fX;
        m_pOwn->m_fZ = c.fZ;
        m_pOwn->m_bMoving = c.bMoving;
        m_pScene->RestoreReconnectState();
        EXPECT_EQ(Restored(), c.bRestores) << c.fX << " " << c.fZ << " moving " << c.bMoving;
    }
}

TEST_F(RestoreTest, WithoutASavedPositionTheDistanceDoesNotMatter) {
    // A saved x of 0 means that no position was kept, so a character 2500 cells away still gets
    // its settings back.
    g_nReconnectSavedX = 0;
    m_pOwn->m_fX = 3000.0f;
    m_pScene->RestoreReconnectState();
    EXPECT_TRUE(Restored());
}

TEST_F(RestoreTest, ARetryStateAbove1500DiscardsTheCopyForGood) {
    g_nReconnectStep = 1600;
    m_pScene->RestoreReconnectState();
    EXPECT_FALSE(Restored());
    EXPECT_EQ(g_SavedReconnectState.m_bValid, 0);
    EXPECT_EQ(g_SavedReconnectState.m_bAutoHunt, 0);
    // The state is back in the allowed range, but the copy was discarded and not merely held back,
    // so nothing may return.
    g_nReconnectStep = 0;
    m_pScene->RestoreReconnectState();
    EXPECT_FALSE(Restored()) << "never restored afterwards";
    EXPECT_EQ(m_pScene->m_bAutoHunt, 0);
    g_nReconnectStep = 1500;
    // Discarding clears the flags and leaves the settings in the copy, so marking it valid again
    // is enough to test the limit itself.
    g_SavedReconnectState.m_bValid = 1;
    m_pScene->RestoreReconnectState();
    EXPECT_TRUE(Restored()) << "1500 itself still restores";
}

TEST_F(RestoreTest, NothingRunsWithoutTheOwnCharacter) {
    m_pScene->m_pMyHuman = nullptr;
    m_pScene->RestoreReconnectState();
    EXPECT_FALSE(Restored());
    // Without a character the copy is neither used nor dropped; it waits for a later call.
    EXPECT_EQ(g_SavedReconnectState.m_bValid, 1);
    // The scene gets its character back before the teardown runs.
    m_pScene->m_pMyHuman = m_pOwn.get();
}

// Nothing calls the restore by hand here: one frame of the scene must do it, with the character
// already near the saved place and standing still.
TEST_F(RestoreTest, TheFrameRestoresOnceTheCharacterIsBack) {
    SetNow(100);
    Frame();
    EXPECT_TRUE(Restored());
}

} // namespace
