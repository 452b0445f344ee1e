// Reconnect panel against a fake socket, the game clock and test scenes: the restoration steps and their
// messages (531, 2805, 820 and the party page request), the buttons and notices, the ping, the settings
// texts, keeping and restoring the CC macro, the one-frame drawing and the layout by display mode.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/fake_socket_backend.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "field/field_reconnect_fields.h"
#include "fieldinput/party_list_request.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "support/plain_scene.h"
#include "support/sent_record.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/ui_messages.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

// The probe is a plain function without a context argument, so its answer and what it was called
// with travel through these globals. SetUp resets the result and the call count; host and port
// keep the values of the last call.
int g_nProbeResult = 0;
int g_nProbeCalls = 0;
std::string g_strProbeHost;
int g_nProbePort = 0;

int FakeProbe(const char* szHost, int nPort) {
    ++g_nProbeCalls;
    // A null host is recorded as an empty string, because assigning a null pointer to std::string
    // is undefined.
    g_strProbeHost = szHost != nullptr ? szHost : "";
    g_nProbePort = nPort;
    return g_nProbeResult;
}

// Runs the panel against process-wide state: the reconnect settings, the CC macro, the step, the
// main socket, the last-send records and the connect-time probe. SetUp saves each before replacing
// it and TearDown puts it back, so a test may change them freely. Globals outside that set have to
// be reset by the test that touches them.
class ReconnectPanel : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        m_savedState = g_AutoReconnect;
        m_savedMacro = g_MacroCc;
        m_nSavedStep = g_nReconnectStep;
        m_pSavedSocket = g_pMainSocket;
        m_nSavedLastSend = g_nLastSendTime;
        m_wSavedLastType = g_nLastSentType;
        g_AutoReconnect = AutoReconnectState{};
        g_MacroCc = MacroCcSettings{};
        g_nReconnectStep = 0;
        // Has to exist before the next lines, which write the own name and client id through
        // g_pObjectManager.
        m_pManager = std::make_unique<ObjectManager>();
        std::strcpy(g_pObjectManager->m_OwnCharacter.m_szName, "Hero");
        g_pObjectManager->m_nOwnClientId = 42;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear(); // the hello
        g_pMainSocket = &m_socket;
        g_nProbeResult = 0;
        g_nProbeCalls = 0;
        m_pfnOldProbe = SetConnectTimeProbe(FakeProbe);
        // Saved positions take element 0 as X and element 2 as Y with the fraction dropped, so
        // this character stands at 1234, 567. Element 1 does not take part.
        m_human.m_afPosition[0] = 1234.9f;
        m_human.m_afPosition[1] = 3.0f;
        m_human.m_afPosition[2] = 567.2f;
    }
    void TearDown() override {
        // The scene with its panel is destroyed while the object manager, the socket and the fake
        // probe are still in place.
        m_pScene.reset();
        m_pManager.reset();
        m_socket.Close();
        SetConnectTimeProbe(m_pfnOldProbe);
        g_pMainSocket = m_pSavedSocket;
        g_nLastSendTime = m_nSavedLastSend;
        g_nLastSentType = m_wSavedLastType;
        g_AutoReconnect = m_savedState;
        g_MacroCc = m_savedMacro;
        g_nReconnectStep = m_nSavedStep;
        UiTest::TearDown();
    }

    // The current scene of the kind with its reconnect panel; the field scene gets the own character.
    SReconnectPanel& Enter(int32_t nKind, bool bOwnCharacter = true) {
        // Builds the scene first, because the panel goes into that scene's container. The own
        // character is attached before the panel is constructed. Loops call this once per case and
        // must use the newly returned reference, not one from the previous scene.
        MakeScene(nKind);
        if (nKind == kSceneKindField && bOwnCharacter) {
            m_pScene->m_pMyHuman = &m_human;
        }
        m_pPanel = new SReconnectPanel("", 0, 0, 500, 150);
        Container().AddControl(m_pPanel);
        return *m_pPanel;
    }
    // The field scene's CC-macro controls.
    FieldReconnectFields& AddCcControls() {
        // Needs a scene from Enter. Pictures 10 and 11 differ from those the panel assigns, so a
        // test can tell an untouched button from a refreshed one.
        FieldReconnectFields* pFields = EditFieldReconnectFields(m_pScene.get());
        pFields->m_pCcModeButton = new SButton(10, 0, 0, 30, 30, 0xffffffff, 0, "mode");
        pFields->m_pFirstPercentText = new SText(-1, "", 0xffffffff, 0, 0, 40, 12, 0, 0, 1, 0);
        pFields->m_pSecondPercentText = new SText(-1, "", 0xffffffff, 0, 0, 40, 12, 0, 0, 1, 0);
        pFields->m_pCcOptionButton = new SButton(11, 0, 0, 30, 30, 0xffffffff, 0, nullptr);
        for (SControl* p :
             {static_cast<SControl*>(pFields->m_pCcModeButton), static_cast<SControl*>(pFields->m_pFirstPercentText),
              static_cast<SControl*>(pFields->m_pSecondPercentText),
              static_cast<SControl*>(pFields->m_pCcOptionButton)}) {
            Container().AddControl(p);
        }
        return *pFields;
    }
    // Every whole message sent since the last call, unscrambled (each with a matching check byte).
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> vOut;
        const std::vector<uint8_t>& v = m_backend.m_vSent;
        size_t i = 0;
        while (i + kMsgHeaderSize <= v.size()) {
            // The first two bytes hold the message's whole size. A size below the header length is
            // rejected, as a size of 0 would never advance the loop, and one beyond the buffer
            // would read past its end.
            const uint16_t wSize = GetMsgU16(v.data() + i, 0);
            if (wSize < kMsgHeaderSize || i + wSize > v.size()) {
                ADD_FAILURE() << "broken frame at " << i;
                break;
            }
            std::vector<uint8_t> vMessage(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i + wSize));
            // Copied before unscrambling, which works in place on the message. Byte 2 goes into
            // the call as the key argument and the returned check must equal byte 3.
            const uint8_t byCheck = vMessage[3];
            EXPECT_EQ(UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]), byCheck);
            vOut.push_back(vMessage);
            i += wSize;
        }
        // Emptied so that the next call returns only newer messages.
        m_backend.m_vSent.clear();
        return vOut;
    }
    std::string Notice() { return m_pScene->m_pMessagePanel->m_pTextLine->GetText(); }
    // Stays 0 until the panel has carried out an action, which lets tests prove that an event was
    // ignored.
    uint32_t LastActionTime() { return m_pScene->GetReconnectNoticeTime(); }

    FakeSocketBackend m_backend;
    GameSocket m_socket;
    std::unique_ptr<ObjectManager> m_pManager;
    KXHuman m_human;
    SReconnectPanel* m_pPanel = nullptr;

private:
    AutoReconnectState m_savedState;
    MacroCcSettings m_savedMacro;
    int32_t m_nSavedStep = 0;
    GameSocket* m_pSavedSocket = nullptr;
    uint32_t m_nSavedLastSend = 0;
    uint16_t m_wSavedLastType = 0;
    ConnectTimeProbe m_pfnOldProbe = nullptr;
};

// The toggle button's listener is the panel itself, so its clicks arrive in OnControlEvent. The
// texts already show the state of empty settings, because the constructor fills them without a
// separate Refresh.
TEST_F(ReconnectPanel, BuildsItsPartsAndStartsHidden) {
    SReconnectPanel& r = Enter(kSceneKindSelectServer);
    EXPECT_EQ(r.m_nKind, kControlKindMessagePanel);
    EXPECT_EQ(r.GetControlId(), kReconnectPanelId);
    EXPECT_EQ(r.IsVisible(), 0);
    EXPECT_EQ(r.m_pDialogPanel->GetControlId(), kReconnectDialogId);
    EXPECT_EQ(r.m_pToggleButton->GetControlId(), kReconnectToggleId);
    EXPECT_EQ(r.m_pToggleButton->m_pListener, &r);
    EXPECT_EQ(r.GetFirstChild(), r.m_pDialogPanel);
    EXPECT_STREQ(r.m_pSavePartyButton->m_Sprite.m_szText, "Salvar Grupo");
    EXPECT_STREQ(r.m_pStatusLabel->GetText(), "Estatus da conexao:");
    EXPECT_STREQ(r.m_pStatusText->GetText(), "Desativado");
    EXPECT_EQ(r.m_pStatusText->m_aLineSprites[0].m_dwColor, 0xffff0000u);
    EXPECT_STREQ(r.m_pPasswordText->GetText(), "??????");
    EXPECT_STREQ(r.m_pLeaderText->GetText(), "Not saved");
    EXPECT_STREQ(r.m_pSaveStatusText->GetText(), "Nao salvo");
    EXPECT_STREQ(r.m_pPositionText->GetText(), "Nao salvo");
}

TEST_F(ReconnectPanel, RefreshShowsTheSavedSettings) {
    // The settings are written before Enter, as the panel reads them while it is being built.
    g_AutoReconnect.m_bEnabled = 1;
    g_AutoReconnect.m_byNumericPasswordLength = 4;
    std::strcpy(g_AutoReconnect.m_szLeaderName, "Chief");
    g_AutoReconnect.m_nSavedX = 100;
    g_AutoReconnect.m_nSavedY = 4095;
    SReconnectPanel& r = Enter(kSceneKindSelectServer);
    EXPECT_STREQ(r.m_pStatusText->GetText(), "Ativado");
    EXPECT_EQ(r.m_pStatusText->m_aLineSprites[0].m_dwColor, 0xff00ff00u);
    // Six stars appear for a password of length 4, so the text tells that one is stored but not
    // how long it is.
    EXPECT_STREQ(r.m_pPasswordText->GetText(), "******");
    EXPECT_STREQ(r.m_pLeaderText->GetText(), "Lider:Chief");
    EXPECT_STREQ(r.m_pPositionText->GetText(), "X: 100 - Y:4095");
    // 4095 is the last Y that counts as a saved position. A changed setting shows only after
    // Refresh.
    g_AutoReconnect.m_nSavedY = 4096;
    r.Refresh(0);
    EXPECT_STREQ(r.m_pPositionText->GetText(), "Nao salvo");
}

// With no saved macro, Refresh does not keep the current 70 but sets both percentages to 30. Mode
// 0 and option 0 show as pictures 458 and 463.
TEST_F(ReconnectPanel, RefreshInTheFieldWithNothingSavedResetsThePercentages) {
    Enter(kSceneKindField);
    FieldReconnectFields& rControls = AddCcControls();
    g_MacroCc.m_nFirstPercent = 70;
    m_pPanel->Refresh(0);
    EXPECT_STREQ(m_pPanel->m_pSaveStatusText->GetText(), "Nao salvo");
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 30);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 30);
    EXPECT_STREQ(rControls.m_pFirstPercentText->GetText(), "30%");
    EXPECT_STREQ(rControls.m_pSecondPercentText->GetText(), "30%");
    EXPECT_EQ(rControls.m_pCcModeButton->m_Sprite.m_nPicture, 458);
    EXPECT_EQ(rControls.m_pCcOptionButton->m_Sprite.m_nPicture, 463);
}

// Refresh copies the saved macro into g_MacroCc and then updates the controls. Mode 7 has no
// picture of its own: the value is still taken over, but the button keeps the picture it had.
TEST_F(ReconnectPanel, RefreshInTheFieldShowsTheSavedMacro) {
    const struct {
        int32_t nMode;
        int32_t nPicture;
    } aCases[] = {{0, 458}, {1, 455}, {2, 456}, {3, 459}, {7, 10}};
    Enter(kSceneKindField);
    FieldReconnectFields& rControls = AddCcControls();
    for (const auto& c : aCases) {
        // Without this reset the last row could not tell an untouched button from one still
        // showing the previous mode.
        rControls.m_pCcModeButton->SetPicture(10);
        // The saved order is first percentage, second percentage, mode, option. Option 2 shows as
        // picture 465.
        int32_t anSaved[4] = {40, 55, c.nMode, 2};
        std::memcpy(g_AutoReconnect.m_anSavedMacro, anSaved, sizeof(anSaved));
        m_pPanel->Refresh(0);
        EXPECT_EQ(rControls.m_pCcModeButton->m_Sprite.m_nPicture, c.nPicture) << c.nMode;
        EXPECT_EQ(g_MacroCc.m_nMode, c.nMode);
        EXPECT_EQ(g_MacroCc.m_nFirstPercent, 40);
        EXPECT_STREQ(rControls.m_pSecondPercentText->GetText(), "55%");
        EXPECT_EQ(rControls.m_pCcOptionButton->m_Sprite.m_nPicture, 465);
        EXPECT_STREQ(m_pPanel->m_pSaveStatusText->GetText(), "Salvo");
    }
}

struct PingCase {
    int nConnectMs;
    const char* szText;
    uint32_t dwColor;
};

// The division by 4 drops the remainder, so 99 ms gives 24 and is still in the best band while 100
// ms gives 25 and is in the next. A probe result of -1 means that the connection failed.
TEST_F(ReconnectPanel, PingIsAQuarterOfTheConnectTimeWithAQualityWord) {
    SReconnectPanel& r = Enter(kSceneKindField);
    const PingCase aCases[] = {
        {-1, "Falha na conexao", 0xffff0000}, {99, "excelente (24 ms)", 0xff00ff00}, {100, "otima (25 ms)", 0xff0000ff},
        {199, "otima (49 ms)", 0xff0000ff},   {200, "boa (50 ms)", 0xff00ffff},      {299, "boa (74 ms)", 0xff00ffff},
        {300, "ruim (75 ms)", 0xffff0000},    {4000, "ruim (1000 ms)", 0xffff0000},
    };
    uint32_t uTime = 10000;
    for (const PingCase& c : aCases) {
        // A full second per row, because MeasurePing does nothing when called sooner.
        uTime += 1000;
        g_nGameTime = uTime;
        g_nProbeResult = c.nConnectMs;
        r.MeasurePing();
        EXPECT_STREQ(r.m_pPingText->GetText(), c.szText) << c.nConnectMs;
        EXPECT_EQ(r.m_pPingText->m_aLineSprites[0].m_dwColor, c.dwColor) << c.nConnectMs;
    }
    // Without an application there is no address; the port is the default one.
    EXPECT_EQ(g_strProbeHost, "");
    EXPECT_EQ(g_nProbePort, 8281);
}

TEST_F(ReconnectPanel, PingMeasuresTheApplicationsGameServer) {
    // Declared first and therefore destroyed last, after the application is gone and the client
    // log has been closed.
    qeltest::ScopedGameFolder folder;
    auto pApp = std::make_unique<NewApp>();
    std::strcpy(pApp->m_szServerHost, "10.0.0.7");
    SReconnectPanel& r = Enter(kSceneKindField);
    g_nProbeResult = 40;
    g_nGameTime = 50000;
    r.MeasurePing();
    EXPECT_EQ(g_strProbeHost, "10.0.0.7");
    // The application has no port set yet, so the default is used; a port set later is picked up
    // by the next measurement.
    EXPECT_EQ(g_nProbePort, 8281);
    pApp->m_nServerPort = 9000;
    g_nGameTime = 51000;
    r.MeasurePing();
    EXPECT_EQ(g_nProbePort, 9000);
    EXPECT_STREQ(r.m_pPingText->GetText(), "excelente (10 ms)");
    m_pScene.reset();
    pApp.reset();
    CloseClientLog();
}

// The limit is measured from the last probe: 5999 - 5000 = 999 ms is too soon, 6000 - 5000 = 1000
// ms is enough.
TEST_F(ReconnectPanel, PingIsMeasuredAtMostOnceASecond) {
    SReconnectPanel& r = Enter(kSceneKindField);
    g_nProbeResult = 40;
    g_nGameTime = 5000;
    r.MeasurePing();
    g_nGameTime = 5999;
    r.MeasurePing();
    EXPECT_EQ(g_nProbeCalls, 1);
    g_nGameTime = 6000;
    r.MeasurePing();
    EXPECT_EQ(g_nProbeCalls, 2);
    // A shown panel measures before every event but the save-CC button.
    g_nGameTime = 8000;
    r.SetVisible(1);
    r.OnControlEvent(kReconnectSaveCcId, 0);
    EXPECT_EQ(g_nProbeCalls, 2);
    r.OnControlEvent(kReconnectSavePasswordId, 0);
    EXPECT_EQ(g_nProbeCalls, 3);
}

// Both coordinates must be set: X is still 0 here, so Y 300 alone does not count. The step then
// drops the recovery, stores the present position 1234, 567, ends the sequence with step -1 and
// hides the panel. No request goes out.
TEST_F(ReconnectPanel, PositionStepWithoutASavedPositionCancelsTheRecovery) {
    SReconnectPanel& r = Enter(kSceneKindField);
    g_AutoReconnect.m_bPositionRecovery = 1;
    g_AutoReconnect.m_nSavedY = 300;
    r.SetVisible(1);
    g_nGameTime = 123456;
    EXPECT_EQ(r.OnControlEvent(kReconnectStepPosition, 0), 0);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 0);
    EXPECT_EQ(g_AutoReconnect.m_nSavedX, 1234);
    EXPECT_EQ(g_AutoReconnect.m_nSavedY, 567);
    EXPECT_EQ(g_nReconnectStep, -1);
    EXPECT_EQ(r.IsVisible(), 0);
    EXPECT_EQ(Notice(), "Posicao nao salva! Recuperacao de posicao cancelada.");
    EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
    EXPECT_EQ(m_pScene->m_pMessagePanel->m_dwDuration, 2000u);
    EXPECT_EQ(LastActionTime(), 123456u);
    EXPECT_TRUE(Sent().empty());
}

// With both coordinates set the step sends one request with the saved position, not the
// character's present one. The size of 20 is a 12-byte header and two 4-byte coordinates; the
// header carries the own client id, 42.
TEST_F(ReconnectPanel, PositionStepWithASavedPositionAsksForIt) {
    SReconnectPanel& r = Enter(kSceneKindField);
    g_AutoReconnect.m_nSavedX = 100;
    g_AutoReconnect.m_nSavedY = 200;
    r.OnControlEvent(kReconnectStepPosition, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    MsgPositionRecoveryRequest msg;
    ASSERT_TRUE(qeltest::ReadSentRecord(vSent[0].data(), MSG_PositionRecoveryRequest, msg));
    EXPECT_EQ(vSent[0].size(), 20u);
    EXPECT_EQ(msg.m_nX, 100);
    EXPECT_EQ(msg.m_nY, 200);
    EXPECT_EQ(msg.m_header.m_wId, 42);
    EXPECT_EQ(g_nReconnectStep, 0);
}

// Two ways to lack a character in the field: a field scene with none attached, and the character
// selection, where Enter attaches none whatever bOwn says. Neither may save, send, move the step
// or count as an action.
TEST_F(ReconnectPanel, PositionStepsNeedTheOwnCharacterInTheField) {
    const struct {
        int32_t nKind;
        bool bOwn;
    } aCases[] = {{kSceneKindField, false}, {kSceneKindSelectChar, true}};
    for (const auto& c : aCases) {
        SReconnectPanel& r = Enter(c.nKind, c.bOwn);
        r.OnControlEvent(kReconnectStepPosition, 0);
        r.OnControlEvent(kReconnectStepSavePosition, 0);
        EXPECT_EQ(g_AutoReconnect.m_nSavedX, 0) << c.nKind;
        EXPECT_EQ(g_nReconnectStep, 0) << c.nKind;
        EXPECT_TRUE(Sent().empty()) << c.nKind;
        EXPECT_EQ(LastActionTime(), 0u) << c.nKind;
    }
}

TEST_F(ReconnectPanel, SavePositionStepSavesThePresentPosition) {
    SReconnectPanel& r = Enter(kSceneKindField);
    // The fraction is cut toward zero, so -7.8 is saved as -7; rounding down would give -8.
    m_human.m_afPosition[0] = -7.8f;
    r.OnControlEvent(kReconnectStepSavePosition, 0);
    EXPECT_EQ(g_AutoReconnect.m_nSavedX, -7);
    EXPECT_EQ(g_AutoReconnect.m_nSavedY, 567);
    EXPECT_EQ(Notice(), "Posicao salva!");
    EXPECT_EQ(m_pScene->m_pMessagePanel->m_dwDuration, 1000u);
}

// The stored name Bob is replaced by the own name, the recovery flag is cleared and the panel
// hidden. This test sets no party password, unlike the one that joins another leader's party. Two
// messages follow in a fixed order: the partypass command, then the party page request.
TEST_F(ReconnectPanel, PartyStepWithoutALeaderTakesTheOwnNameAndAsksForThePassword) {
    SReconnectPanel& r = Enter(kSceneKindField);
    g_AutoReconnect.m_bPartyRecovery = 1;
    std::strcpy(g_AutoReconnect.m_szLeaderName, "Bob");
    // The page request carries this number behind its 12-byte header. The fixture does not save
    // this global, so the test sets it back to 0 itself.
    g_nListaGrupoCurrentPage = 3;
    r.SetVisible(1);
    r.OnControlEvent(kReconnectStepParty, 0);
    g_nListaGrupoCurrentPage = 0;
    EXPECT_STREQ(g_AutoReconnect.m_szLeaderName, "Hero");
    EXPECT_STREQ(r.m_pLeaderText->GetText(), "Lider:Hero");
    EXPECT_EQ(g_AutoReconnect.m_bPartyRecovery, 0);
    EXPECT_EQ(r.IsVisible(), 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 2u);
    MsgChatCommand chat;
    ASSERT_TRUE(qeltest::ReadSentRecord(vSent[0].data(), MSG_ChatCommand, chat));
    EXPECT_EQ(vSent[0].size(), 288u);
    EXPECT_STREQ(chat.m_szCommand, "partypass");
    EXPECT_STREQ(chat.m_szText, "");
    EXPECT_STREQ(chat.m_szText2, "");
    EXPECT_EQ(GetMsgType(vSent[1].data()), MSG_ListaGrupo);
    EXPECT_EQ(vSent[1].size(), 16u);
    EXPECT_EQ(GetMsgU32(vSent[1].data(), 12), 3u);
    // The page request goes out second but leaves the last-sent type at the chat command.
    EXPECT_EQ(g_nLastSentType, MSG_ChatCommand);
}

// The recovery flag is not set here, so the own name as leader is enough to lead to the partypass
// command.
TEST_F(ReconnectPanel, PartyStepWithTheOwnNameAsksForThePasswordToo) {
    SReconnectPanel& r = Enter(kSceneKindField);
    std::strcpy(g_AutoReconnect.m_szLeaderName, "Hero");
    r.OnControlEvent(kReconnectStepParty, 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 2u);
    // The command text begins right behind the 12-byte header.
    EXPECT_STREQ(reinterpret_cast<const char*>(vSent[0].data() + 12), "partypass");
}

TEST_F(ReconnectPanel, PartyStepWithAnotherLeaderJoinsTheirParty) {
    SReconnectPanel& r = Enter(kSceneKindField);
    std::strcpy(g_AutoReconnect.m_szLeaderName, "Someone");
    // Six bytes, so the terminating zero is copied along with the five digits.
    std::memcpy(g_AutoReconnect.m_szPartyPassword, "12345", 6);
    r.OnControlEvent(kReconnectStepParty, 0);
    const auto vSent = Sent();
    // Joining sends just the mgetin command with leader and password; no page request follows as
    // it does for the own party.
    ASSERT_EQ(vSent.size(), 1u);
    MsgChatCommand chat;
    ASSERT_TRUE(qeltest::ReadSentRecord(vSent[0].data(), MSG_ChatCommand, chat));
    EXPECT_STREQ(chat.m_szCommand, "mgetin");
    EXPECT_STREQ(chat.m_szText, "Someone");
    EXPECT_STREQ(chat.m_szText2, "12345");
    EXPECT_EQ(chat.m_header.m_wId, 42);
    EXPECT_STREQ(g_AutoReconnect.m_szLeaderName, "Someone");
}

// Called directly, without the panel, so the scene check has to sit in the sending function
// itself. Both command kinds are refused.
TEST_F(ReconnectPanel, PartyRecoveryCommandIsForTheFieldOnly) {
    Enter(kSceneKindSelectChar);
    SendPartyRecoveryCommand(1);
    SendPartyRecoveryCommand(2);
    EXPECT_TRUE(Sent().empty());
}

// A slot can be entered when the scene shows a character in it and the character list has a name
// for it. The step then selects it, hides the three entry controls and sends the slot number. The
// header id is 0 here, not the own client id of 42.
TEST_F(ReconnectPanel, SelectCharacterStepEntersTheSavedSlot) {
    SReconnectPanel& r = Enter(kSceneKindSelectChar);
    TreeNode slotCharacter;
    SPanel* apControls[3];
    uitest::TestScene* pFields = m_pScene.get();
    pFields->m_apSlotCharacters[2] = &slotCharacter;
    for (int i = 0; i < 3; ++i) {
        apControls[i] = new SPanel(-1, 0, 0, 10, 10, 0, 4);
        Container().AddControl(apControls[i]);
        pFields->m_apEntryControls[i] = apControls[i];
    }
    // Names start at byte 16 of the list and take 16 bytes each, so slot 2 begins at 16 + 32 = 48.
    std::strcpy(reinterpret_cast<char*>(&g_pObjectManager->m_abyCharacterList[16 + 16 * 2]), "Alt");
    g_AutoReconnect.m_nCharacterSlot = 2;
    EXPECT_EQ(r.OnControlEvent(kReconnectStepSelectCharacter, 0), 1);
    EXPECT_EQ(g_pObjectManager->m_bySelectedCharacter, 2);
    for (SPanel* p : apControls) {
        EXPECT_EQ(p->IsVisible(), 0);
    }
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(vSent[0].size(), 32u);
    MsgSelectCharacter msg;
    ASSERT_TRUE(qeltest::ReadSentRecord(vSent[0].data(), MSG_SelectCharacter, msg));
    EXPECT_EQ(msg.m_nSlot, 2);
    EXPECT_EQ(msg.m_header.m_wId, 0);
    // slotCharacter is a local and ends before TearDown destroys the scene, so the scene must not
    // keep its address.
    pFields->m_apSlotCharacters[2] = nullptr;
}

// Covers a slot out of range, one shown but unnamed, and one neither shown nor named. The event
// still returns 1 in each case, so the return value says that the step was handled, not that a
// character was chosen.
TEST_F(ReconnectPanel, SelectCharacterStepSendsNothingForAnEmptyOrUnknownSlot) {
    SetStringTableEntry(14, "No character in that slot");
    SReconnectPanel& r = Enter(kSceneKindSelectChar);
    TreeNode slotCharacter;
    m_pScene->m_apSlotCharacters[1] = &slotCharacter;
    g_AutoReconnect.m_nCharacterSlot = 4;
    EXPECT_EQ(r.OnControlEvent(kReconnectStepSelectCharacter, 0), 1);
    EXPECT_EQ(Notice(), "No character in that slot");
    EXPECT_EQ(m_pScene->m_pMessagePanel->m_dwDuration, 2000u);
    // Clears the entry again so that the text does not reach other tests through the shared table.
    SetStringTableEntry(14, "");
    g_AutoReconnect.m_nCharacterSlot = 1; // shown, but the character list has no name there
    EXPECT_EQ(r.OnControlEvent(kReconnectStepSelectCharacter, 0), 1);
    g_AutoReconnect.m_nCharacterSlot = 0; // named nowhere and not shown
    EXPECT_EQ(r.OnControlEvent(kReconnectStepSelectCharacter, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_pObjectManager->m_bySelectedCharacter, kNoSelectedCharacter);
    m_pScene->m_apSlotCharacters[1] = nullptr;
}

// Here the return value is 0, in contrast to the selection scene, where the step is taken even for
// an empty slot.
TEST_F(ReconnectPanel, SelectCharacterStepOutsideTheSelectSceneIsNotTaken) {
    SReconnectPanel& r = Enter(kSceneKindField);
    EXPECT_EQ(r.OnControlEvent(kReconnectStepSelectCharacter, 0), 0);
    EXPECT_TRUE(Sent().empty());
}

// Switching on sets the flag and its two copies, clears the inverse copy, stores the own name as
// leader and starts the steps at 1. Switching off reverses the flags but leaves the current step
// alone, which the 5 set in between makes visible.
TEST_F(ReconnectPanel, AutoReconnectSwitchStartsTheRestoration) {
    SReconnectPanel& r = Enter(kSceneKindSelectServer);
    g_nGameTime = 777;
    EXPECT_EQ(r.OnControlEvent(kReconnectToggleId, 0), 0);
    EXPECT_EQ(g_AutoReconnect.m_bEnabled, 1);
    EXPECT_EQ(g_AutoReconnect.m_bDisabledCopy, 0);
    EXPECT_EQ(g_AutoReconnect.m_abEnabledCopies[0], 1);
    EXPECT_EQ(g_AutoReconnect.m_abEnabledCopies[1], 1);
    EXPECT_STREQ(g_AutoReconnect.m_szLeaderName, "Hero");
    EXPECT_EQ(g_nReconnectStep, 1);
    EXPECT_EQ(Notice(), "Auto reconexao ativada!");
    EXPECT_STREQ(r.m_pStatusText->GetText(), "Ativado");
    EXPECT_EQ(LastActionTime(), 777u);
    g_nReconnectStep = 5;
    r.OnControlEvent(kReconnectToggleId, 0);
    EXPECT_EQ(g_AutoReconnect.m_bEnabled, 0);
    EXPECT_EQ(g_AutoReconnect.m_bDisabledCopy, 1);
    EXPECT_EQ(g_AutoReconnect.m_abEnabledCopies[0], 0);
    EXPECT_EQ(g_nReconnectStep, 5);
    EXPECT_EQ(Notice(), "Auto reconexao desativada!");
    EXPECT_STREQ(r.m_pStatusText->GetText(), "Desativado");
}

// The 19-letter name loses its last four letters, which keeps the stored copy terminated within 16
// bytes.
TEST_F(ReconnectPanel, OwnNameIsCutToFifteenBytes) {
    SReconnectPanel& r = Enter(kSceneKindSelectServer);
    std::strcpy(g_pObjectManager->m_OwnCharacter.m_szName, "ABCDEFGHIJKLMNOPQRS");
    r.OnControlEvent(kReconnectToggleId, 0);
    EXPECT_STREQ(g_AutoReconnect.m_szLeaderName, "ABCDEFGHIJKLMNO");
}

// This button only flips the flag, so unlike the CC and position buttons it needs no field scene.
TEST_F(ReconnectPanel, SavePartyTogglesThePartyRecoveryInAnyScene) {
    SReconnectPanel& r = Enter(kSceneKindSelectChar);
    r.OnControlEvent(kReconnectSavePartyId, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPartyRecovery, 1);
    EXPECT_EQ(Notice(), "Auto recuperacao de grupo enviada.");
    r.OnControlEvent(kReconnectSavePartyId, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPartyRecovery, 0);
    EXPECT_EQ(Notice(), "Auto recuperacao de grupo desativado.");
}

// Neither button may change a setting here: mode 2 does not reach the saved macro and the position
// recovery stays off.
TEST_F(ReconnectPanel, SaveButtonsOutsideTheFieldAreRefused) {
    SReconnectPanel& r = Enter(kSceneKindSelectChar);
    g_MacroCc.m_nMode = 2;
    for (int32_t nId : {kReconnectSaveCcId, kReconnectSavePositionId}) {
        // Clears the notice, or the second id would pass on the text left by the first.
        m_pScene->m_pMessagePanel->ShowMessage("", 0);
        r.OnControlEvent(nId, 0);
        EXPECT_EQ(Notice(), "Acao nao permitida") << nId;
    }
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[2], 0);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 0);
}

TEST_F(ReconnectPanel, SaveCcInTheFieldKeepsTheCurrentMacro) {
    SReconnectPanel& r = Enter(kSceneKindField);
    // The two layouts differ: the live settings go mode, first, second, option, while the saved
    // array goes first, second, mode, option. So 2, 45, 60, 1 is stored as 45, 60, 2, 1.
    g_MacroCc = MacroCcSettings{2, 45, 60, 1};
    r.OnControlEvent(kReconnectSaveCcId, 0);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[0], 45);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[1], 60);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[2], 2);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[3], 1);
    EXPECT_EQ(Notice(), "Macro CC gravado com sucesso.");
    EXPECT_STREQ(r.m_pSaveStatusText->GetText(), "Salvo");
}

// Only the press that switches recovery on records the position. The second press leaves X at 1234
// although the character has moved to 10.
TEST_F(ReconnectPanel, SavePositionInTheFieldTogglesAndShowsThePosition) {
    SReconnectPanel& r = Enter(kSceneKindField);
    r.OnControlEvent(kReconnectSavePositionId, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 1);
    EXPECT_EQ(Notice(), "Auto recuperacao de posicao ativado.");
    EXPECT_STREQ(r.m_pPositionText->GetText(), "X: 1234 - Y:567");
    m_human.m_afPosition[0] = 10.0f;
    r.OnControlEvent(kReconnectSavePositionId, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 0);
    EXPECT_EQ(g_AutoReconnect.m_nSavedX, 1234);
    EXPECT_EQ(Notice(), "Auto recuperacao de posicao desativado.");
}

// The exit, save-password and unknown ids all return 0 and leave settings, action time and socket
// untouched, so a 0 alone does not tell whether an id was recognised.
TEST_F(ReconnectPanel, ExitHidesAndOtherIdsDoNothing) {
    SReconnectPanel& r = Enter(kSceneKindField);
    r.SetVisible(1);
    EXPECT_EQ(r.OnControlEvent(kReconnectExitId, 0), 0);
    EXPECT_EQ(r.IsVisible(), 0);
    EXPECT_EQ(r.OnControlEvent(kReconnectSavePasswordId, 0), 0);
    EXPECT_EQ(r.OnControlEvent(12345, 0), 0);
    EXPECT_EQ(g_AutoReconnect.m_bEnabled, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPartyRecovery, 0);
    EXPECT_EQ(g_AutoReconnect.m_bPositionRecovery, 0);
    EXPECT_EQ(g_AutoReconnect.m_nSavedX, 0);
    EXPECT_EQ(LastActionTime(), 0u);
    EXPECT_TRUE(Sent().empty());
}

// The panel has to check the current scene and its message panel before changing anything, since
// every action ends in a notice. The toggle must therefore leave the setting off in both cases.
TEST_F(ReconnectPanel, WithoutASceneOrMessagePanelNothingHappens) {
    SReconnectPanel& r = Enter(kSceneKindField);
    SMessagePanel* pPanel = m_pScene->m_pMessagePanel;
    m_pScene->m_pMessagePanel = nullptr;
    EXPECT_EQ(r.OnControlEvent(kReconnectToggleId, 0), 0);
    m_pScene->m_pMessagePanel = pPanel;
    SceneInterface* pScene = g_pCurrentScene;
    g_pCurrentScene = nullptr;
    EXPECT_EQ(r.OnControlEvent(kReconnectToggleId, 0), 0);
    // Put back before the test ends, as the fixture's teardown still has the real scene to
    // destroy.
    g_pCurrentScene = pScene;
    EXPECT_EQ(g_AutoReconnect.m_bEnabled, 0);
}

// KeepSettings(0) copies the live macro into the saved one, but only while auto reconnect is on;
// KeepSettings(1) copies it back and hands the saved position to the field as the recovery target.
TEST_F(ReconnectPanel, KeepSettingsSavesAndRestoresTheMacro) {
    Enter(kSceneKindField);
    FieldReconnectFields& rControls = AddCcControls();
    g_MacroCc = MacroCcSettings{1, 20, 35, 2};
    m_pPanel->KeepSettings(0);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[0], 0); // only while auto reconnect is on
    g_AutoReconnect.m_bEnabled = 1;
    m_pPanel->KeepSettings(0);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[0], 20);
    EXPECT_EQ(g_AutoReconnect.m_anSavedMacro[2], 1);
    // Different live values, so a restored field can be told from one left alone. The second
    // percentage stays at 50 because its saved value is cleared on the next line.
    g_MacroCc = MacroCcSettings{0, 50, 50, 0};
    g_AutoReconnect.m_anSavedMacro[1] = 0; // a value of 0 is not put back
    g_AutoReconnect.m_nSavedX = 300;
    g_AutoReconnect.m_nSavedY = 400;
    m_pPanel->KeepSettings(1);
    EXPECT_EQ(g_MacroCc.m_nMode, 1);
    EXPECT_EQ(g_MacroCc.m_nFirstPercent, 20);
    EXPECT_EQ(g_MacroCc.m_nSecondPercent, 50);
    EXPECT_EQ(g_MacroCc.m_nOption, 2);
    EXPECT_EQ(rControls.m_pCcOptionButton->m_Sprite.m_nPicture, 465);
    EXPECT_EQ(rControls.m_nRecoveryTargetX, 300);
    EXPECT_EQ(rControls.m_nRecoveryTargetY, 400);
}

// With a saved mode of 0 the option still returns to g_MacroCc, but the step that updates the
// field does not run: the button keeps picture 11 and the recovery target stays 0 although a
// position is saved.
TEST_F(ReconnectPanel, KeptModeZeroAppliesNothingToTheField) {
    Enter(kSceneKindField);
    FieldReconnectFields& rControls = AddCcControls();
    g_AutoReconnect.m_bEnabled = 1;
    int32_t anSaved[4] = {20, 35, 0, 2};
    std::memcpy(g_AutoReconnect.m_anSavedMacro, anSaved, sizeof(anSaved));
    g_AutoReconnect.m_nSavedX = 300;
    g_AutoReconnect.m_nSavedY = 400;
    rControls.m_pCcOptionButton->SetPicture(11);
    m_pPanel->KeepSettings(1);
    EXPECT_EQ(g_MacroCc.m_nOption, 2);
    EXPECT_EQ(rControls.m_pCcOptionButton->m_Sprite.m_nPicture, 11);
    EXPECT_EQ(rControls.m_nRecoveryTargetX, 0);
}

// Drawing hides the panel again, so it shows for a single frame unless something calls
// SetVisible(1) before the next one. The game time of the drawn frame is kept in
// m_dwFirstRenderTime.
TEST_F(ReconnectPanel, ShownPanelIsDrawnForOneFrame) {
    SReconnectPanel& r = Enter(kSceneKindField);
    g_nGameTime = 4321;
    EXPECT_TRUE(Of(Frame(), &r.m_pDialogPanel->m_Sprite).empty());
    r.SetVisible(1);
    EXPECT_EQ(Of(Frame(), &r.m_pDialogPanel->m_Sprite).size(), 1u);
    EXPECT_EQ(r.IsVisible(), 0);
    EXPECT_EQ(r.m_dwFirstRenderTime, 4321u);
    EXPECT_TRUE(Of(Frame(), &r.m_pDialogPanel->m_Sprite).empty());
}

// Expected places after one shown frame.
struct LayoutCase {
    int32_t nMode;
    float fPartyX;
    float fPartyY;
    float fSpareY; // -100 when the mode leaves it
    float fPanelY;
};

// Mode 1 alone moves the spare text and mode 3 alone shifts the whole panel, by -105. Mode 5 has
// no layout, so its row holds the places the parts were built with.
TEST_F(ReconnectPanel, PartsAreLaidOutByDisplayMode) {
    const LayoutCase aCases[] = {
        {1, 220, 100, -250, 0}, {2, 320, 120, -100, 0}, {3, 480, 150, -100, -105},
        {4, 500, 120, -100, 0}, {5, 0, 0, -100, 0},
    };
    for (const LayoutCase& c : aCases) {
        // Set before the panel is built and drawn. Each row gets its own scene and panel, so no
        // position carries over from the previous mode.
        g_nDisplayMode = c.nMode;
        SReconnectPanel& r = Enter(kSceneKindField);
        r.SetVisible(1);
        Frame();
        EXPECT_FLOAT_EQ(r.m_pSavePartyButton->m_fX, c.fPartyX) << c.nMode;
        EXPECT_FLOAT_EQ(r.m_pSavePartyButton->m_fY, c.fPartyY) << c.nMode;
        EXPECT_FLOAT_EQ(r.m_pSpareText->m_fY, c.fSpareY) << c.nMode;
        EXPECT_FLOAT_EQ(r.m_fY, c.fPanelY) << c.nMode;
    }
}

// Each pair of rows sits on both sides of a limit: 24 and 25, 49 and 50, 74 and 75. The text id
// rises by one per band from 1770 and stops at 1773, however long the ping.
TEST(PingQuality, BandsOfTwentyFiveMilliseconds) {
    const struct {
        int nPing;
        int nTextId;
    } aCases[] = {{0, 1770}, {24, 1770}, {25, 1771}, {49, 1771}, {50, 1772}, {74, 1772}, {75, 1773}, {9999, 1773}};
    for (const auto& c : aCases) {
        EXPECT_EQ(ClassifyPing(c.nPing).m_nTextId, c.nTextId) << c.nPing;
    }
}

} // namespace
