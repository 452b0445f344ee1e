// The server-select scene on its sample layout: the server and channel rows, the group each row connects to
// at several server counts, the login request's and the reconnect state's bytes, the login reply applied,
// each refusal, the checks of the login and reconnect-setup buttons, the keys, the fades and the automatic
// login loop on a scripted clock.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_messages.h"
#include "core/new_app.h"
#include "fieldinput/machine_adapter_id.h"
#include "platform/net/adapters.h"
#include "render/render_device.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_demo.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_select_char.h"
#include "sampledata/sample_terrain.h"
#include "scenes/scenes_messages.h"
#include "scenes/select_char_scene.h"
#include "scenes/select_server_scene.h"
#include "scenes_test_support.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_reconnect_panel.h"

namespace {

using scenetest::MakeMessage;
using scenetest::NoticeText;
using scenetest::SceneTest;

// Runs the server-select scene on sample files, a scripted adapter list and a network backend that
// records what is sent. The tests set up the globals the scene reads, call Start, then feed it
// control, character and packet events by hand and read back the notice, the panels, the globals
// and the messages from Sent. Sent hands out a message once, so a second call shows what came
// after the first. A login follows a fixed order of events: server row, channel row, typed account
// and password, login button. Time moves when a test changes g_nGameTime, which makes the press
// limit and the automatic login repeatable.
std::vector<plat::NetworkAdapter> g_vAdapters;

// Copies the list at the time of the call, so a test can change g_vAdapters between two requests
// and the next one sees the new adapters.
bool ScriptedAdapters(std::vector<plat::NetworkAdapter>& vOut) {
    vOut = g_vAdapters;
    return true;
}

// Builds an adapter that qualifies for the machine id when the address is not zero. The loopback
// test starts from this one and changes its type, description and address to get one that does
// not.
plat::NetworkAdapter Ethernet(const char* szName, std::vector<uint8_t> vAddress) {
    plat::NetworkAdapter adapter;
    adapter.strName = szName;
    adapter.strDescription = "Ethernet adapter";
    adapter.uType = plat::MIB_IF_TYPE_ETHERNET;
    adapter.uIndex = 2;
    adapter.vAddress = std::move(vAddress);
    adapter.strIpAddress = "10.1.2.3";
    return adapter;
}

// A server list of groups 0..n-1 (group g's status text in entry 0, channel c at "10.0.<g>.<c>:<7000 + 10g + c>")
// and sn.bin lines 1..n named "S<g>".
void SetServers(int nCount, int nChannels = 3) {
    // All three tables are cleared first, because SetUp has already filled in three servers; a
    // later SetServers(1) would otherwise leave groups 1 and 2 behind.
    std::memset(g_aServerList, 0, sizeof(g_aServerList));
    std::memset(g_anServerGroupNumbers, 0, sizeof(g_anServerGroupNumbers));
    std::memset(g_aszServerGroupNames, 0, sizeof(g_aszServerGroupNames));
    for (int g = 0; g < nCount; ++g) {
        std::snprintf(g_aServerList[g][0], sizeof(g_aServerList[g][0]), "Group %d", g);
        for (int c = 1; c <= nChannels; ++c) {
            std::snprintf(g_aServerList[g][c], sizeof(g_aServerList[g][c]), "10.0.%d.%d:%d", g, c, 7000 + 10 * g + c);
        }
        // Server numbers count from 1 while groups count from 0, so group 1 is server 2. Lines
        // past nCount keep number 0 and an empty name.
        g_anServerGroupNumbers[g] = g + 1;
        std::snprintf(g_aszServerGroupNames[g], sizeof(g_aszServerGroupNames[g]), "S%d", g);
    }
}

// The parameterized fixtures below derive from this one and add nothing but their parameter, so
// its SetUp and TearDown run around each of their cases too.
class SelectServer : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        qeltest::ScopedGameFolder::Write("UI/SelServerScene2.bin", sampledata::BuildSelectServerControls());
        // The background of every kind, so the scene builds whichever it chooses.
        ASSERT_TRUE(sampledata::WriteDemoFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteSelectCharFiles(m_folder.Path())); // the set of background 1
        qeltest::ScopedGameFolder::Write("cdata.bin", sampledata::BuildTerrainUvFile());
        // These six bytes are what the login request test expects as the machine id at +100.
        g_vAdapters = {Ethernet("eth0", {0x02, 0x11, 0x22, 0x33, 0x44, 0x55})};
        // The previous source is kept so that TearDown can put it back; the scripted one has to be
        // in place before a request is built.
        m_pfnOldSource = plat::SetAdapterListSource(ScriptedAdapters);
        // The scene builds its rows while it initializes, so a test that wants another number of
        // servers calls SetServers again before Start.
        SetServers(3);
        // Each notice gets wording of its own, so comparing NoticeText tells which check or
        // refusal spoke.
        SetText(3, "too short");
        SetText(4, "too long");
        SetText(5, "password too short");
        SetText(7, "connecting");
        SetText(8, "no server");
        SetText(12, "refused");
        SetText(24, "choose a channel");
        SetText(25, "channel full");
    }
    void TearDown() override {
        // The scene goes first, so the adapter source and the server tables do not change under a
        // scene that still uses them.
        LeaveScene();
        plat::SetAdapterListSource(m_pfnOldSource);
        std::memset(g_aServerList, 0, sizeof(g_aServerList));
        std::memset(g_anServerGroupNumbers, 0, sizeof(g_anServerGroupNumbers));
        std::memset(g_aszServerGroupNames, 0, sizeof(g_aszServerGroupNames));
        SceneTest::TearDown();
    }
    // Enters and initializes the scene, then drops what that sent, so Sent reports what the test
    // itself caused. The result is checked with EXPECT because ASSERT returns without a value and
    // cannot be used in a function that returns a reference.
    KXSelectServerScene& Start() {
        KXSelectServerScene& rScene = Enter(std::make_unique<KXSelectServerScene>());
        EXPECT_EQ(rScene.InitializeScene(), 1);
        m_backend.m_vSent.clear();
        return rScene;
    }
    // Gives the row texts from top to bottom; a null list gives an empty vector, which then fails
    // the comparison instead of crashing.
    static std::vector<std::string> Rows(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; pList != nullptr && i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    // Typed past the layout's own limits, so the scene's checks meet every length.
    static void Type(KXSelectServerScene& rScene, const char* szAccount, const char* szPassword) {
        rScene.m_pAccountInput->m_nMaxLength = 64;
        rScene.m_pPasswordInput->m_nMaxLength = 64;
        rScene.m_pAccountInput->SetInputText(szAccount);
        rScene.m_pPasswordInput->SetInputText(szPassword);
    }
    // Server row r, then channel row c, then the login button.
    void LogIn(KXSelectServerScene& rScene, int nServerRow, int nChannelRow) {
        rScene.OnControlEvent(kServerListId, nServerRow);
        // No click passes through the list here, so its selected row is set by hand before the
        // event that reports it.
        rScene.m_pChannelList->m_nSelectedIndex = nChannelRow;
        rScene.OnControlEvent(kChannelListId, nChannelRow);
        Type(rScene, "sampleuser", "qelpass1");
        rScene.OnControlEvent(kLoginButtonId, 0);
    }
    std::string ConnectedTo() {
        uint32_t dwAddress = m_backend.m_connectAddress.dwAddress;
        for (int g = 0; g < 3; ++g) {
            for (int c = 1; c <= 3; ++c) {
                char szHost[32];
                std::snprintf(szHost, sizeof(szHost), "10.0.%d.%d", g, c);
                uint32_t dw = 0;
                plat::ParseIpv4Address(szHost, &dw);
                if (dw == dwAddress) {
                    return std::string(szHost) + ":" + std::to_string(m_backend.m_connectAddress.wPort);
                }
            }
        }
        return "?";
    }

    plat::AdapterListSource m_pfnOldSource = nullptr;
};

TEST_F(SelectServer, InitializeBuildsTheServerRowsAndHidesTheLogin) {
    KXSelectServerScene& rScene = Start();
    ASSERT_NE(rScene.m_pServerList, nullptr);
    EXPECT_EQ(Rows(rScene.m_pServerList), (std::vector<std::string>{"S2", "S1", "S0"})) << "highest line first";
    EXPECT_EQ(rScene.m_pServerPanel->IsVisible(), 1);
    EXPECT_EQ(rScene.m_pChannelList->IsVisible(), 0);
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 0);
    // The login buttons are hidden one by one as well as the panel, so hiding the panel alone
    // would not pass.
    for (SControl* pButton : rScene.m_apLoginButtons) {
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->IsVisible(), 0);
    }
    EXPECT_EQ(rScene.m_nViewState, kViewServerList);
    // The server panel is centred and moved 75 down: (1024 - 300) / 2, (768 - 300) / 2 + 75.
    EXPECT_FLOAT_EQ(rScene.m_pServerPanel->m_fX, 362.0f);
    EXPECT_FLOAT_EQ(rScene.m_pServerPanel->m_fY, 309.0f);
    // The title halves meet in the middle, 30 units down at 1024.
    EXPECT_FLOAT_EQ(rScene.m_apTitlePictures[0]->m_fX, 256.0f);
    EXPECT_FLOAT_EQ(rScene.m_apTitlePictures[1]->m_fX, 512.0f);
    EXPECT_FLOAT_EQ(rScene.m_apTitlePictures[1]->m_fY, 30.0f);
    // The start also resets the own character, whose first skill bar slot then holds the empty
    // marker.
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_abySkillBar[0], kEmptySkillBarSlot);
}

TEST_F(SelectServer, AServerRowListsItsChannelsAndAChannelRowOpensTheLogin) {
    KXSelectServerScene& rScene = Start();
    // The rows read S2, S1, S0, so row 1 is group 1.
    rScene.OnControlEvent(kServerListId, 1); // "S1"
    EXPECT_EQ(Rows(rScene.m_pChannelList), (std::vector<std::string>{"S1-1", "S1-2", "S1-3"}));
    EXPECT_EQ(rScene.m_pChannelList->IsVisible(), 1);
    EXPECT_EQ(g_aChannelRowMap[11], 1);
    // Rows count from 0 and channels from 1: row 0 stands for channel 1 and row 2 for channel 3.
    EXPECT_EQ(g_aChannelRowMap[0], 1);
    EXPECT_EQ(g_aChannelRowMap[2], 3);
    rScene.m_pChannelList->m_nSelectedIndex = 1;
    EXPECT_EQ(rScene.OnControlEvent(kChannelListId, 1), 1);
    EXPECT_EQ(m_pManager->m_anServerChoice[0], 2) << "the server number of group 1";
    // This is the channel number: row 1 is channel 2. That it equals the server number above is
    // chance, as that one comes from group 1 plus 1.
    EXPECT_EQ(m_pManager->m_anServerChoice[1], 2);
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 1);
    EXPECT_EQ(rScene.m_pServerPanel->IsVisible(), 0);
    EXPECT_EQ(rScene.m_nViewState, kViewLogin);
    // The account field has the focus as soon as the login opens, so the player can type without a
    // click.
    EXPECT_EQ(rScene.m_pControlContainer->m_pFocus, rScene.m_pAccountInput);
}

// With two servers or more the highest-numbered one is the combined server, whose channels stand for the
// other servers; the rows below it are the servers themselves.
struct MappingCase {
    int nServers;
    // Counted from the top of the server list, where the highest-numbered server stands.
    int nRow;
    int nChannelRow;
    const char* szAddress;
};

class ServerRowMapping : public SelectServer, public testing::WithParamInterface<MappingCase> {};

TEST_P(ServerRowMapping, EachRowConnectsToItsOwnGroupsAddress) {
    // Replaces the three servers of SetUp, and must come before Start, which builds the rows.
    SetServers(GetParam().nServers);
    KXSelectServerScene& rScene = Start();
    LogIn(rScene, GetParam().nRow, GetParam().nChannelRow);
    EXPECT_EQ(ConnectedTo(), GetParam().szAddress);
    // The list runs from the highest number down, so row r of n is server n - r: with three
    // servers, row 1 is server 2 and row 2 is server 1.
    EXPECT_EQ(m_pManager->m_nCurrentServer, GetParam().nServers - GetParam().nRow);
}

INSTANTIATE_TEST_SUITE_P(Counts, ServerRowMapping,
                         testing::Values(MappingCase{1, 0, 0, "10.0.0.1:7001"}, MappingCase{2, 1, 2, "10.0.0.3:7003"},
                                         MappingCase{3, 1, 0, "10.0.1.1:7011"}, MappingCase{3, 1, 2, "10.0.1.3:7013"},
                                         MappingCase{3, 2, 1, "10.0.0.2:7002"}, MappingCase{3, 2, 2, "10.0.0.3:7003"}));

TEST_F(SelectServer, ANamedServerWithoutAGroupHasNoRowAndTheRowsKeepTheirGroups) {
    SetServers(2);
    // SetServers(2) left group 2 without addresses, so this name has no group behind it.
    g_anServerGroupNumbers[2] = 3; // sn.bin names a third server the list does not hold
    std::snprintf(g_aszServerGroupNames[2], sizeof(g_aszServerGroupNames[2]), "Ghost");
    KXSelectServerScene& rScene = Start();
    // The name is dropped before rows are numbered. If "Ghost" took row 0, the others would move
    // down by one and row 1 would be S1 instead of S0.
    EXPECT_EQ(Rows(rScene.m_pServerList), (std::vector<std::string>{"S1", "S0"}));
    LogIn(rScene, 1, 0);
    EXPECT_EQ(ConnectedTo(), "10.0.0.1:7001") << "row 1 is S0";
}

TEST_F(SelectServer, TheLoginRequestAndTheReconnectStateBytes) {
    KXSelectServerScene& rScene = Start();
    // A value with two different bytes, so swapped bytes in the second message's header would
    // show. The login request itself carries id 0.
    m_pManager->m_nOwnClientId = 0x0102;
    g_bAutoReconnect = 0;
    rScene.OnControlEvent(kServerListId, 2);
    rScene.m_pChannelList->m_nSelectedIndex = 0;
    rScene.OnControlEvent(kChannelListId, 0);
    Type(rScene, "sampleuser", "qelpass1");
    rScene.OnControlEvent(kLoginButtonId, 0);
    const auto vSent = Sent();
    // One press sends two messages in this order: the login request, then the state of the
    // automatic reconnection.
    ASSERT_EQ(vSent.size(), 2u);
    const std::vector<uint8_t>& v = vSent[0];
    ASSERT_EQ(v.size(), 120u);
    EXPECT_EQ(GetMsgType(v.data()), MSG_LoginRequest);
    EXPECT_EQ(GetMsgId(v.data()), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 12), "qelpass1");
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 24), "sampleuser");
    // Everything between the account field and the value at +92 must be zero, so no stray memory
    // goes out with the request.
    for (size_t i = 40; i < 92; ++i) {
        ASSERT_EQ(v[i], 0) << i;
    }
    EXPECT_EQ(GetMsgU32(v.data(), 92), 760u);
    // The kind of request: 1 is a plain login, 2 one that also registers the account.
    EXPECT_EQ(GetMsgU32(v.data(), 96), 1u);
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + 100, v.begin() + 106),
              (std::vector<uint8_t>{0x02, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // The adapter address fills six bytes, and the rest of the message up to its end at 120 stays
    // zero.
    for (size_t i = 106; i < 120; ++i) {
        ASSERT_EQ(v[i], 0) << i;
    }
    const std::vector<uint8_t>& vState = vSent[1];
    ASSERT_EQ(vState.size(), 16u);
    EXPECT_EQ(GetMsgType(vState.data()), MSG_AutoReconnectState);
    EXPECT_EQ(GetMsgId(vState.data()), 0x0102);
    // Carries g_bAutoReconnect, which was set to 0 above.
    EXPECT_EQ(GetMsgU32(vState.data(), 12), 0u);
    // The account and the password are kept at the press, so a later automatic login can repeat
    // them.
    EXPECT_STREQ(g_szSavedAccount, "sampleuser");
    char szSaved[16] = {};
    g_SavedPassword.Get(szSaved, sizeof(szSaved));
    EXPECT_STREQ(szSaved, "qelpass1");
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 0) << "disabled while the login is pending";
    EXPECT_EQ(rScene.m_pPasswordInput->m_bEnabled, 0);
    EXPECT_EQ(NoticeText(rScene), "connecting");
    // The host is kept in the application object too, and is compared when there is one.
    EXPECT_STREQ(g_pApp == nullptr ? "10.0.0.1" : g_pApp->m_szServerHost, "10.0.0.1");
}

TEST_F(SelectServer, LongNamesAreCutInTheRequest) {
    // Twenty account characters are cut to 15 and sixteen password characters to 11, which leaves
    // the last byte of the 16 and 12 byte fields for the terminator. The last argument, true,
    // gives kind 2.
    const MsgLoginRequest request = BuildLoginRequest("abcdefghijklmnopqrst", "0123456789abcdef", true);
    // strnlen stops at the field's size, so a lost terminator would give a longer string and a
    // failed comparison, not a read past the field.
    EXPECT_EQ(std::string(request.m_szAccount, strnlen(request.m_szAccount, 16)), "abcdefghijklmno");
    EXPECT_EQ(request.m_szAccount[15], '\0');
    EXPECT_EQ(std::string(request.m_szPassword, strnlen(request.m_szPassword, 12)), "0123456789a");
    EXPECT_EQ(request.m_dwKind, 2u);
}

TEST_F(SelectServer, WithoutAQualifyingAdapterTheFirstAdaptersNameIsReadAsHexGroups) {
    plat::NetworkAdapter loop = Ethernet("{12345678-9ABC-DEF0-1122-334455667788}", {0, 0, 0, 0, 0, 0});
    loop.uType = plat::MIB_IF_TYPE_LOOPBACK;
    loop.strDescription = "Loopback";
    g_vAdapters = {loop};
    const MsgLoginRequest request = BuildLoginRequest("user", "pass", false);
    // Each group is a four-byte number stored low byte first and placed one byte after the
    // previous one, so it overwrites three of that one's bytes. Of the first three groups only the
    // low bytes 0x78, 0xF0 and 0x44 survive; the last group stays whole as 88 77 66 55.
    const auto* p = reinterpret_cast<const uint8_t*>(&request);
    // Groups 0x12345678, 0x9ABCDEF0, 0x11223344, 0x55667788 written at +100, +101, +102 and +103.
    EXPECT_EQ(p[100], 0x78);
    EXPECT_EQ(p[101], 0xF0);
    EXPECT_EQ(p[102], 0x44);
    EXPECT_EQ((std::vector<uint8_t>(p + 103, p + 107)), (std::vector<uint8_t>{0x88, 0x77, 0x66, 0x55}));
    // The last group ends at +106, so the byte after it is still zero.
    EXPECT_EQ(p[107], 0);
    // With no adapter at all there is no name to read either, and the first six bytes of the id
    // stay zero.
    g_vAdapters = {};
    const MsgLoginRequest none = BuildLoginRequest("user", "pass", false);
    EXPECT_EQ(std::vector<uint8_t>(none.m_abyMachineId, none.m_abyMachineId + 6), std::vector<uint8_t>(6, 0));
}

struct CheckCase {
    const char* szName;
    const char* szAccount;
    const char* szPassword;
    // Null means the login passes the checks and is sent.
    const char* szNotice;
};

class LoginChecks : public SelectServer, public testing::WithParamInterface<CheckCase> {};

TEST_P(LoginChecks, TheLengthsAreCheckedBeforeAnythingIsSent) {
    KXSelectServerScene& rScene = Start();
    rScene.OnControlEvent(kServerListId, 2);
    rScene.m_pChannelList->m_nSelectedIndex = 0;
    rScene.OnControlEvent(kChannelListId, 0);
    Type(rScene, GetParam().szAccount, GetParam().szPassword);
    rScene.OnControlEvent(kLoginButtonId, 0);
    if (GetParam().szNotice == nullptr) {
        EXPECT_EQ(Sent().size(), 2u);
    } else {
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(NoticeText(rScene), GetParam().szNotice);
        // A refused length leaves the button enabled, so the player can correct the text and press
        // again.
        EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 1);
    }
}

// The cases sit on both sides of the limits: an account of 12 passes and one of 13 does not, a
// password of 4 passes and one of 3 does not. The last case also shows that an account of 4 is
// long enough, since the notice is about the password.
INSTANTIATE_TEST_SUITE_P(Lengths, LoginChecks,
                         testing::Values(CheckCase{"TwelveAndFour", "abcdefghijkl", "abcd", nullptr},
                                         CheckCase{"ThreeCharacterAccount", "abc", "abcd", "too short"},
                                         CheckCase{"ThirteenCharacterAccount", "abcdefghijklm", "abcd", "too long"},
                                         CheckCase{"ThreeCharacterPassword", "abcd", "abc", "password too short"}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SelectServer, APressWithin1500MsOfTheLastIsIgnoredAndAFailedConnectionReEnablesTheButton) {
    KXSelectServerScene& rScene = Start();
    LogIn(rScene, 2, 0);
    EXPECT_EQ(Sent().size(), 2u);
    // 1499 ms after the first press is still too early; the 1 ms added below makes it 1500, which
    // is accepted. The events go straight to the scene, so it is the time and not the disabled
    // button that stops the press.
    g_nGameTime += 1499;
    rScene.OnControlEvent(kLoginButtonId, 0);
    EXPECT_TRUE(Sent().empty());
    g_nGameTime += 1;
    // Set after the first login, which needed a working connection; from here on connecting fails.
    m_backend.m_bFailConnect = true;
    rScene.OnControlEvent(kLoginButtonId, 0);
    // Neither the request nor the reconnect state goes out when there is no connection.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(NoticeText(rScene), "no server");
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 1);
    EXPECT_EQ(rScene.m_nReconnectNoticeTime, 0);
}

TEST_F(SelectServer, EnterInThePasswordLogsInOnlyWhileTheButtonIsEnabled) {
    KXSelectServerScene& rScene = Start();
    rScene.OnControlEvent(kServerListId, 2);
    rScene.m_pChannelList->m_nSelectedIndex = 0;
    rScene.OnControlEvent(kChannelListId, 0);
    Type(rScene, "sampleuser", "qelpass1");
    // Character codes: 9 is Tab and 13 is Enter.
    rScene.OnCharEvent(9, 0);
    EXPECT_EQ(rScene.m_pControlContainer->m_pFocus, rScene.m_pPasswordInput) << "Tab moves to the password";
    rScene.m_apLoginButtons[0]->SetEnabled(0);
    rScene.OnCharEvent(13, 0);
    EXPECT_TRUE(Sent().empty());
    rScene.m_apLoginButtons[0]->SetEnabled(1);
    // The clock has not moved since the ignored Enter, so that one did not start the 1500 ms wait;
    // otherwise this press would be dropped as well.
    rScene.OnCharEvent(13, 0);
    EXPECT_EQ(Sent().size(), 2u);
    // A second Tab goes back to the account, so the key moves round the two fields.
    rScene.OnCharEvent(9, 0);
    EXPECT_EQ(rScene.m_pControlContainer->m_pFocus, rScene.m_pAccountInput);
}

TEST_F(SelectServer, TheLoginReplyFillsTheAccountAndSwitchesToCharacterSelect) {
    // The character-select scene starts on its set.
    ASSERT_TRUE(sampledata::WriteSelectCharFiles(m_folder.Path()));
    KXSelectServerScene& rScene = Start();
    // The login's connection (the scene closed the socket at its start).
    ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
    std::vector<uint8_t> v = MakeMessage(MSG_LoginReply, 0, 2348);
    SetMsgU32(v.data(), 8, 987654);
    // Sixteen different bytes from 0xA0 to 0xAF form the sequence; the last check of this test
    // depends on its first byte.
    for (int i = 0; i < 16; ++i) {
        v[12 + i] = static_cast<uint8_t>(0xA0 + i);
    }
    // The character list begins at +32 of the reply and the first name at +16 of the list, so the
    // name is looked for at +16 of the manager's copy below.
    std::memcpy(v.data() + 32 + 16, "Hero", 4);
    SetMsgU16(v.data(), 1000, 4321); // storage slot 0's item code
    // The last four bytes of the message: 2344 + 4 = 2348, the size the reply needs.
    SetMsgU32(v.data(), 2344, 55555);
    // A mark that must be gone afterwards, which shows that the login clears the field scene's
    // block.
    m_pManager->m_abyFieldSceneBlock[100] = 7;
    rScene.m_pMessagePanel->Show(1, 0);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_LoginReply, v.data()), 1);
    EXPECT_EQ(rScene.m_pMessagePanel->IsVisible(), 0);
    EXPECT_EQ(std::memcmp(m_pManager->m_abyCharacterList + 16, "Hero", 4), 0);
    EXPECT_EQ(m_pManager->m_aStorage[0].m_nItemCode, 4321);
    EXPECT_EQ(m_pManager->m_nLoginValue, 55555) << "the storage gold";
    EXPECT_EQ(m_pManager->m_abyFieldSceneBlock[100], 0);
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), kSceneCodeSelectChar);
    EXPECT_NE(dynamic_cast<KXSelectCharScene*>(g_pCurrentScene), nullptr);
    // The next message takes its key index from the reply's sequence.
    m_backend.m_vSent.clear();
    uint8_t abyPing[16] = {};
    SetMsgType(abyPing, 928);
    // The message's own content does not matter; it is sent to see which key byte the socket picks
    // next.
    m_socket.SendMessage(abyPing, sizeof(abyPing));
    ASSERT_GE(m_backend.m_vSent.size(), 3u);
    // Read from the raw bytes. The byte at +2 is the sequence's first value, 0xA0, combined by
    // exclusive or with the profile's mask.
    EXPECT_EQ(m_backend.m_vSent[2], static_cast<uint8_t>(0xA0 ^ GetProtocolProfile().m_byKeyMask));
}

TEST_F(SelectServer, AShortLoginReplyIsIgnored) {
    KXSelectServerScene& rScene = Start();
    std::vector<uint8_t> v = MakeMessage(MSG_LoginReply, 0, 2348);
    // The size field alone is made too small while the buffer keeps its 2348 bytes, so the test is
    // of the check on the field.
    SetMsgU16(v.data(), 0, 2347);
    rScene.m_pMessagePanel->Show(1, 0);
    // A short reply is still reported as taken; that it was ignored shows in the scene and the
    // notice that stay.
    EXPECT_EQ(rScene.OnPacketEvent(MSG_LoginReply, v.data()), 1);
    EXPECT_EQ(g_pCurrentScene, &rScene);
    EXPECT_EQ(rScene.m_pMessagePanel->IsVisible(), 1) << "the connecting notice stays";
    EXPECT_NE(Log().find("Short message 266: 2347 bytes, needs 2348"), std::string::npos);
}

TEST_F(SelectServer, TheRefusals) {
    SetText(1990, "register?");
    SetText(1991, "registration failed");
    KXSelectServerScene& rScene = Start();
    // Puts the controls in the state of a pending login, with the panel hidden as well, so each
    // refusal has something to undo.
    auto Disable = [&]() {
        rScene.m_apLoginButtons[0]->SetEnabled(0);
        rScene.m_pPasswordInput->SetEnabled(0);
        rScene.m_pLoginPanel->SetVisible(0);
    };
    Disable();
    EXPECT_EQ(rScene.OnPacketEvent(MSG_LoginRefused284, MakeMessage(MSG_LoginRefused284, 0, 12).data()), 1);
    EXPECT_EQ(NoticeText(rScene), "refused");
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 1);
    EXPECT_EQ(rScene.m_pPasswordInput->m_bEnabled, 0) << "only the button";
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 1);

    Disable();
    rScene.OnPacketEvent(MSG_AccountNotFound, MakeMessage(MSG_AccountNotFound, 0, 12).data());
    EXPECT_EQ(rScene.m_pConfirmBox->IsVisible(), 1);
    // The box serves several questions, and this code tells the scene later which one was
    // answered.
    EXPECT_EQ(rScene.m_pConfirmBox->GetRequestCode(), kRegisterQuestionCode);
    EXPECT_STREQ(rScene.m_pConfirmBox->m_pFirstLine->GetText(), "register?");
    // Here the password field comes back too, unlike after the first refusal.
    EXPECT_EQ(rScene.m_pPasswordInput->m_bEnabled, 1);

    Disable();
    rScene.OnPacketEvent(MSG_RegisterFailed, MakeMessage(MSG_RegisterFailed, 0, 12).data());
    EXPECT_EQ(NoticeText(rScene), "registration failed");
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 5000u);
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 1);

    // A header-only refusal shorter than its header is logged and changes nothing.
    Disable();
    EXPECT_EQ(rScene.OnPacketEvent(MSG_LoginRefused285, MakeMessage(MSG_LoginRefused285, 0, 11).data()), 1);
    // The button is still as Disable left it, so the short message did not reach the refusal's
    // handling.
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 0);

    // The value takes four bytes at +12, so 15 bytes are one too few and 16 are enough. Both calls
    // return 0, so the return value does not tell them apart; the stored value does.
    EXPECT_EQ(rScene.OnPacketEvent(MSG_ServerValue2778, MakeMessage(MSG_ServerValue2778, 0, 15).data()), 0);
    std::vector<uint8_t> v2778 = MakeMessage(MSG_ServerValue2778, 0, 16);
    SetMsgU32(v2778.data(), 12, 31337);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_ServerValue2778, v2778.data()), 0);
    EXPECT_EQ(m_pManager->m_nServerValue2778, 31337);
}

TEST_F(SelectServer, TheRegistrationAnswerResendsTheRequestWithKindTwoAndCancelOnlyHides) {
    KXSelectServerScene& rScene = Start();
    LogIn(rScene, 2, 0);
    // Drops the two messages of the first login, so the check after Cancel sees only what Cancel
    // sends.
    Sent();
    rScene.OnPacketEvent(MSG_AccountNotFound, MakeMessage(MSG_AccountNotFound, 0, 12).data());
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerCancel);
    EXPECT_EQ(rScene.m_pConfirmBox->IsVisible(), 0);
    EXPECT_TRUE(Sent().empty());
    rScene.OnPacketEvent(MSG_AccountNotFound, MakeMessage(MSG_AccountNotFound, 0, 12).data());
    // More than the 1500 ms between two presses, without which the repeated request would be
    // ignored.
    g_nGameTime += 2000;
    // OK sets the register flag and goes through the login again with the account and password
    // still in their fields.
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 2u);
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 96), 2u);
    EXPECT_EQ(g_bRegisterOnLogin, 0) << "cleared once the request is built";
    g_nGameTime += 2000;
    rScene.OnControlEvent(kLoginButtonId, 0);
    // The flag lasted for one request, so the next press is a plain login of kind 1 again.
    EXPECT_EQ(GetMsgU32(Sent()[0].data(), 96), 1u);
}

TEST_F(SelectServer, BusyEndsTheAutomaticReconnectionAndForgetsThePassword) {
    SetText(1901, "reconnection off");
    KXSelectServerScene& rScene = Start();
    // The state of an automatic login in progress: a kept password, the switch on, an attempt
    // marked, and step 200, where the channel is chosen and the login comes next.
    g_SavedPassword.Set("qelpass1");
    g_bAutoReconnect = 1;
    g_bAutoLoginAttempt = 1;
    g_nReconnectStep = 200;
    rScene.OnPacketEvent(MSG_LoginBusy, MakeMessage(MSG_LoginBusy, 0, 12).data());
    EXPECT_EQ(g_bAutoReconnect, 0);
    // -1 means the automatic login loop is stopped.
    EXPECT_EQ(g_nReconnectStep, -1);
    EXPECT_EQ(g_bAutoLoginAttempt, 0);
    EXPECT_EQ(NoticeText(rScene), "reconnection off");
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 80000u);
    EXPECT_EQ(g_SavedPassword.GetLength(), 0);
    // A manual login that meets the busy server shows nothing.
    rScene.m_pMessagePanel->ShowMessage("before", 0);
    // The first reply turned both the switch and the attempt mark off, so this one counts as an
    // answer to a manual login and leaves the notice alone.
    rScene.OnPacketEvent(MSG_LoginBusy, MakeMessage(MSG_LoginBusy, 0, 12).data());
    EXPECT_EQ(NoticeText(rScene), "before");
}

TEST_F(SelectServer, AChannelClickWithoutARowOrOnAFullChannelIsRefused) {
    KXSelectServerScene& rScene = Start();
    rScene.OnControlEvent(kChannelListId, 0);
    EXPECT_EQ(NoticeText(rScene), "choose a channel") << "no server chosen yet";
    rScene.OnControlEvent(kServerListId, 2);
    // The server has three channels, rows 0 to 2, so row 7 is outside the list.
    rScene.OnControlEvent(kChannelListId, 7);
    EXPECT_EQ(NoticeText(rScene), "choose a channel") << "no such row";
    auto* pRow = dynamic_cast<SListBoxServerItem*>(rScene.m_pChannelList->GetItem(0));
    ASSERT_NE(pRow, nullptr);
    // The count is set on the row itself, since the scene reads it from there when the channel is
    // clicked.
    pRow->m_nUserCount = 600;
    rScene.m_pChannelList->m_nSelectedIndex = 0;
    rScene.OnControlEvent(kChannelListId, 0);
    EXPECT_EQ(NoticeText(rScene), "channel full");
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 0);
}

TEST_F(SelectServer, TheBackQuestionReturnsToTheListOrQuits) {
    SetText(11, "back?");
    SetText(22, "quit?");
    KXSelectServerScene& rScene = Start();
    // 27 is Escape. In the server list there is nothing to go back to, so it asks about quitting.
    rScene.OnCharEvent(27, 0);
    EXPECT_STREQ(rScene.m_pConfirmBox->m_pFirstLine->GetText(), "quit?") << "Escape in the server list";
    rScene.OnControlEvent(kServerListId, 2);
    rScene.m_pChannelList->m_nSelectedIndex = 0;
    rScene.OnControlEvent(kChannelListId, 0);
    rScene.OnControlEvent(kBackButtonId, 0);
    EXPECT_STREQ(rScene.m_pConfirmBox->m_pFirstLine->GetText(), "back?");
    // The same OK answer serves both questions; the question asked last decides between going back
    // to the list here and closing the window below.
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    EXPECT_EQ(rScene.m_nViewState, kViewBackToList);
    EXPECT_EQ(rScene.m_pServerPanel->IsVisible(), 1);
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 0);
    plat::MSG msg{};
    // Going back must not close anything. The empty queue also makes sure that the close message
    // found below comes from the quit answer.
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    // The quit answer closes the application's window.
    CloseClientLog();
    NewApp app;
    rScene.OnControlEvent(kQuitQuestionId, 0);
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_CLOSE);
}

TEST_F(SelectServer, EscapeWhileTheReconnectPanelShowsOnlyHidesIt) {
    KXSelectServerScene& rScene = Start();
    // An open reconnect panel takes the key for itself, so the quit question does not appear
    // behind it.
    rScene.m_pReconnectPanel->SetVisible(1);
    rScene.OnCharEvent(27, 0);
    EXPECT_EQ(rScene.m_pReconnectPanel->IsVisible(), 0);
    EXPECT_EQ(rScene.m_pConfirmBox->IsVisible(), 0);
}

TEST_F(SelectServer, TheReconnectSetupChecksAndKeepsTheAccount) {
    SetText(1897, "which login?");
    KXSelectServerScene& rScene = Start();
    // An empty account has a notice of its own, different from the one for an account that is too
    // short.
    Type(rScene, "", "qelpass1");
    EXPECT_EQ(rScene.OnControlEvent(kReconnectSetupButtonId, 0), 0);
    EXPECT_EQ(NoticeText(rScene), "which login?");
    Type(rScene, "abc", "qelpass1");
    EXPECT_EQ(rScene.OnControlEvent(kReconnectSetupButtonId, 0), 0);
    EXPECT_EQ(NoticeText(rScene), "too short");
    Type(rScene, "sampleuser", "qelpass1");
    EXPECT_EQ(rScene.OnControlEvent(kReconnectSetupButtonId, 0), 1);
    // The account is kept after it passed the checks; the two refused calls above returned 0.
    EXPECT_STREQ(g_szSavedAccount, "sampleuser");
    EXPECT_EQ(g_bAutoReconnect, 1) << "the reconnect panel's switch went on";
}

TEST_F(SelectServer, TheTitleFadesInOverTwelveSecondsWithAlphaDoubled) {
    KXSelectServerScene& rScene = Start();
    // The fade is measured from the start of the camera path, so the test takes its times from
    // there.
    const uint32_t uStart = rScene.m_nCameraPathStart;
    rScene.FadeTitleControls(uStart, uStart + 3000, 12000, 0);
    // t = 0.25: trunc(63.75) = 63, doubled 126.
    EXPECT_EQ(rScene.m_apTitlePictures[0]->GetSpriteDesc()->m_dwColor, 0x7EFFFFFFu);
    EXPECT_EQ(rScene.m_pServerPanel->GetSpriteDesc()->m_dwColor, 0x7EFFFFFFu);
    // t = 0.75: trunc(191.25) = 191, doubled 382, which would overflow the alpha byte without the
    // cap.
    rScene.FadeTitleControls(uStart, uStart + 9000, 12000, 0);
    EXPECT_EQ(rScene.m_apTitlePictures[1]->GetSpriteDesc()->m_dwColor, 0xFFFFFFFFu) << "capped at 255";
    rScene.FadeTitleControls(uStart, uStart + 12000, 12000, 1);
    EXPECT_EQ(rScene.m_apTitlePictures[0]->GetSpriteDesc()->m_dwColor, 0u) << "direction 1 ends invisible";
    rScene.FadeTitleControls(0, uStart, 12000, 1);
    EXPECT_EQ(rScene.m_apTitlePictures[0]->GetSpriteDesc()->m_dwColor, 0xFFFFFFFFu);
    // The login's alpha is not doubled: at t = 0.5, trunc(127.5) = 127, which is 0x7F.
    rScene.FadeLoginControls(uStart, uStart + 500, 1000, 0);
    EXPECT_EQ(rScene.m_pLoginPanel->GetSpriteDesc()->m_dwColor, 0x7FFFFFFFu);
    // This button does not follow the panel's formula: at the same moment all four bytes of its
    // colour are 1.
    EXPECT_EQ(rScene.m_apLoginButtons[2]->GetSpriteDesc()->m_dwColor, 0x01010101u);
}

// The cursor comes back once the device's mesh manager reports its lists loaded: a manager whose list
// failed to load is kept by the device, but it is not ready.
class SelectServerCursor : public SelectServer, public testing::WithParamInterface<bool> {};

TEST_P(SelectServerCursor, ShowsOnlyWhenTheMeshListsLoaded) {
    const bool bListPresent = GetParam();
    // The whole sample set is written and then the one file is taken out, so the mesh list is the
    // one thing that differs between the two runs.
    ASSERT_TRUE(sampledata::WriteSampleData("."));
    if (!bListPresent) {
        std::filesystem::remove("Mesh/MeshList.txt");
    }
    KXSelectServerScene& rScene = Start();
    // The game's cursor, hidden as the start leaves it (a cursor makes itself the current one).
    SCursor cursor(-1, 0.0f, 0.0f, 10.0f, 10.0f);
    cursor.SetVisible(0);
    EXPECT_EQ(m_pDevice->InitMeshManager(), bListPresent ? 1 : 0);
    // The manager exists in both runs, so a test for null could not tell them apart; the scene has
    // to ask whether its lists are loaded.
    ASSERT_TRUE(m_pDevice->m_pMeshManager);
    rScene.FrameUpdate(rScene.m_nCameraPathStart + 16);
    EXPECT_EQ(cursor.IsVisible(), bListPresent ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(MeshList, SelectServerCursor, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Loaded" : "Missing"; });

// The start marks the reconnect settings and whether a numeric password of 1..14 characters is kept;
// any other length leaves the saved flag as it was.
struct NumericPasswordCase {
    const char* szName;
    size_t uLength; // characters of the kept password; 16 fills the field without an end
    uint8_t bSavedBefore;
    uint8_t bSavedAfter;
};
// 1 and 14 are the ends of the accepted range, 15 and 16 lie just above it. NoneKeepsTheFlag shows
// that the start may set the flag but does not clear it.
const NumericPasswordCase kNumericPasswordCases[] = {
    {"None", 0, 0, 0},      {"NoneKeepsTheFlag", 0, 1, 1}, {"One", 1, 0, 1},
    {"Fourteen", 14, 0, 1}, {"Fifteen", 15, 0, 0},         {"FullFieldWithoutAnEnd", 16, 0, 0},
};
class SelectServerNumericPassword : public SelectServer, public testing::WithParamInterface<NumericPasswordCase> {};

TEST_P(SelectServerNumericPassword, TheStartMarksTheSettings) {
    const NumericPasswordCase& c = GetParam();
    g_AutoReconnect = AutoReconnectState{};
    // The state was zeroed just before, so the digits end in a zero byte up to 15 characters; with
    // 16 there is none, and the scene must not read on past the field.
    std::memset(g_AutoReconnect.m_szNumericPassword, '7', c.uLength);
    g_AutoReconnect.m_bNumericPasswordSaved = c.bSavedBefore;
    Start();
    // The settings are marked whatever the password's length is.
    EXPECT_EQ(g_AutoReconnect.m_bSettingsStatus, 1);
    EXPECT_EQ(g_AutoReconnect.m_bNumericPasswordSaved, c.bSavedAfter);
    EXPECT_EQ(Log().find("7777"), std::string::npos) << "the password is never written out";
    // The state is a global, so the digits and the flags are cleared for the tests that follow.
    g_AutoReconnect = AutoReconnectState{};
}
INSTANTIATE_TEST_SUITE_P(Lengths, SelectServerNumericPassword, testing::ValuesIn(kNumericPasswordCases),
                         [](const testing::TestParamInfo<NumericPasswordCase>& i) { return i.param.szName; });

// The automatic login loop with ReconnectSec 10: the server after 4 s, the channel after 7 s, the login
// after 10 s.
TEST_F(SelectServer, TheAutomaticLoginReplaysTheChoicesOnItsTimer) {
    // The settings, the kept choices and the password all have to be in place before Start, which
    // decides there to open the login and fill its fields.
    GetSettings().m_nReconnectSec = 10;
    g_bAutoReconnect = 1;
    g_nReconnectServer = 2;
    g_nReconnectChannel = 3;
    std::snprintf(g_szSavedAccount, sizeof(g_szSavedAccount), "sampleuser");
    g_SavedPassword.Set("qelpass1");
    KXSelectServerScene& rScene = Start();
    EXPECT_EQ(rScene.m_nViewState, kViewLogin);
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 1);
    EXPECT_STREQ(rScene.m_pAccountInput->GetText(), "sampleuser");
    EXPECT_STREQ(rScene.m_pPasswordInput->GetText(), "qelpass1");
    EXPECT_EQ(m_pManager->m_anServerChoice[0], 2);
    // Taken after the start, so the times in the table count from the moment the loop begins.
    const uint32_t uStart = g_nGameTime;
    struct Step {
        uint32_t uAt;
        int32_t nStep;
        // The step expected after the frame: 1 while waiting for the server, 100 once it is
        // chosen, 200 once the channel is.
        size_t uSent;
    };
    // Each change is tested on the last millisecond before it and on the millisecond itself. At
    // 10000 the login sends its two messages and the step goes back to 1 for the next round.
    const Step aSteps[] = {{0, 1, 0},      {3999, 1, 0},   {4000, 100, 0}, {6999, 100, 0},
                           {7000, 200, 0}, {9999, 200, 0}, {10000, 1, 2}};
    for (const Step& r : aSteps) {
        // The loop runs on the game clock, not on the argument of FrameUpdate, which stays 0.
        g_nGameTime = uStart + r.uAt;
        rScene.FrameUpdate(0);
        EXPECT_EQ(g_nReconnectStep, r.nStep) << r.uAt;
        EXPECT_EQ(Sent().size(), r.uSent) << r.uAt;
    }
    EXPECT_EQ(g_bAutoLoginAttempt, 1);
    EXPECT_EQ(ConnectedTo(), "10.0.1.3:7013") << "the remembered server and channel";
}

TEST_F(SelectServer, AnAutomaticReconnectionOlderThanTwentyMinutesGivesUp) {
    SetText(1901, "reconnection off");
    g_bAutoReconnect = 1;
    KXSelectServerScene& rScene = Start();
    // Twenty minutes are 1200000 ms, so this start lies one millisecond beyond the limit. It is
    // set after Start so that the scene's own start does not replace it.
    g_nReconnectStartTime = g_nGameTime - 1200001;
    rScene.FrameUpdate(0);
    EXPECT_EQ(g_bAutoReconnect, 0);
    EXPECT_EQ(g_nReconnectStep, -1);
    EXPECT_EQ(NoticeText(rScene), "reconnection off");
}

TEST_F(SelectServer, AServerTextShowsTheLoginPanelAndReEnablesTheLogin) {
    KXSelectServerScene& rScene = Start();
    // Disabled as during a pending login, so the check below sees the text enable it again.
    rScene.m_apLoginButtons[0]->SetEnabled(0);
    std::vector<uint8_t> v = MakeMessage(MSG_ServerText, 0, 140);
    std::memcpy(v.data() + 12, "hello", 5);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_ServerText, v.data()), 1);
    EXPECT_EQ(rScene.m_pLoginPanel->IsVisible(), 1);
    EXPECT_EQ(rScene.m_apLoginButtons[0]->m_bEnabled, 1);
    EXPECT_EQ(rScene.OnPacketEvent(0, nullptr), 0) << "the lost connection is reported, not taken";
}

} // namespace

namespace {

// The login replies that carry nothing but their header: every size below the header is logged and changes
// nothing; the header itself acts.
struct HeaderOnlyCase {
    // Becomes the last part of the test's name; the type is what is sent and what the log line
    // must name.
    const char* szName;
    uint16_t wType;
};

class HeaderOnlyReplies : public SelectServer, public testing::WithParamInterface<HeaderOnlyCase> {};

TEST_P(HeaderOnlyReplies, EveryShortSizeIsIgnored) {
    SetText(1991, "registration failed");
    // Runs from 0 to 12 inclusive, so the last round is the complete header and must act. A new
    // scene in each round keeps one reply's effect out of the next.
    for (uint16_t wSize = 0; wSize <= kMsgHeaderSize; ++wSize) {
        KXSelectServerScene& rScene = Start();
        // Gives the reply something to change: the switch can go off, the button can come on and
        // the question box can open.
        g_bAutoReconnect = 1;
        g_SavedPassword.Set("qelpass1");
        rScene.m_apLoginButtons[0]->SetEnabled(0);
        rScene.m_pMessagePanel->ShowMessage("before", 0);
        std::vector<uint8_t> v = MakeMessage(GetParam().wType, 0, kMsgHeaderSize);
        // The buffer always holds a whole header and only the size field is lowered, so the reply
        // is judged by that field.
        SetMsgU16(v.data(), 0, wSize);
        EXPECT_EQ(rScene.OnPacketEvent(GetParam().wType, v.data()), 1) << wSize;
        // The five types act in different ways, so any one of these three traces counts as having
        // acted.
        const bool bActed = rScene.m_apLoginButtons[0]->m_bEnabled == 1 || g_bAutoReconnect == 0 ||
                            rScene.m_pConfirmBox->IsVisible() == 1;
        EXPECT_EQ(bActed, wSize == kMsgHeaderSize) << "size " << wSize;
        // Off again before the next Start, which would otherwise open the login for an automatic
        // reconnection, and off for the tests after this one.
        g_bAutoReconnect = 0;
    }
    // 11 is the largest size that is still short, so its line shows that the limit lies exactly at
    // the 12 byte header.
    EXPECT_NE(Log().find("Short message " + std::to_string(GetParam().wType) + ": 11 bytes, needs 12"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, HeaderOnlyReplies,
                         testing::Values(HeaderOnlyCase{"Refused284", MSG_LoginRefused284},
                                         HeaderOnlyCase{"Refused285", MSG_LoginRefused285},
                                         HeaderOnlyCase{"AccountNotFound", MSG_AccountNotFound},
                                         HeaderOnlyCase{"RegisterFailed", MSG_RegisterFailed},
                                         HeaderOnlyCase{"Busy", MSG_LoginBusy}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

} // namespace
