// KXSelectServerScene: the server-select scene (scene code 7, id 30004): the server and channel lists, the
// login panel, the login request and its replies, the fades of its view states and the automatic login
// loop of the automatic reconnection.
#pragma once
#include <cstdint>

#include "core/core_messages.h"
#include "scenes/channel_list_and_status.h"
#include "scenes/scene.h"
#include "scenes/select_server_demo.h"

class SEditableText;
class SListBox;
class SListBoxItem;

// Controls of "UI\SelServerScene2.txt" that the scene uses.
constexpr int32_t kServerPanelId = 65537;
constexpr int32_t kChannelRowEventId = 65538;
constexpr int32_t kQuitQuestionId = 65539;
constexpr int32_t kServerListId = 65542;
constexpr int32_t kChannelListId = 65543;
constexpr int32_t kLoginPanelId = 65870;
constexpr int32_t kAccountInputId = 65871;
constexpr int32_t kPasswordInputId = 65872;
constexpr int32_t kLoginButtonId = 65873;
constexpr int32_t kBackButtonId = 65874;
constexpr int32_t kReconnectSetupButtonId = 65875;
constexpr int32_t kLoginPanelPartIds[3] = {65876, 65877, 65878};
constexpr int32_t kTitlePictureIds[2] = {311, 312};
constexpr int32_t kSelectLabelIds[2] = {5635, 5636};
constexpr int32_t kBottomBarId = 769;
constexpr int32_t kCentrePictureId = 517;
constexpr int32_t kFullScreenPictureId = 516;
constexpr int32_t kStartVisibleId = 2131093;
// The confirm box's request codes of this scene.
constexpr int32_t kRegisterQuestionCode = 31274;

constexpr int kServerGroupSlots = 10;

// View states of the scene.
constexpr uint8_t kViewServerList = 0;
constexpr uint8_t kViewLogin = 1;
constexpr uint8_t kViewBackToList = 2;

// The login request for an account (cut to 15 characters) and a password (cut to 11), kind 2 after the
// registration question, with the machine identifier.
MsgLoginRequest BuildLoginRequest(const char* szAccount, const char* szPassword, bool bRegister);
// The machine identifier at +100: the preferred adapter's address, or else the first listed adapter's name
// read as four hexadecimal groups written at +100, +101, +102 and +103 (each 4 bytes, overlapping).
void WriteMachineIdentifier(MsgLoginRequest& rRequest);

class KXSelectServerScene : public KXScene {
public:
    KXSelectServerScene();
    ~KXSelectServerScene() override;

    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    int FrameUpdate(uint32_t uTime) override;
    // 1; the scene goes on without the controls its file lacks.
    int InitializeScene() override;
    // 1, or 0 when a reconnect-setup check fails.
    int OnControlEvent(int32_t nControlId, int32_t nValue) override;

    void FadeLoginControls(uint32_t uStart, uint32_t uNow, uint32_t uDuration, int32_t nDirection);
    void FadeTitleControls(uint32_t uStart, uint32_t uNow, uint32_t uDuration, int32_t nDirection);
    // The server rows from "sn.bin" and the server list.
    void FillServerList();
    // The camera path of the background starts now.
    void StartDemoCamera();

    SControl* m_pLoginPanel = nullptr;
    // 65873 login, 65875 reconnect setup, 65874 back.
    SControl* m_apLoginButtons[3] = {};
    SEditableText* m_pAccountInput = nullptr;
    SEditableText* m_pPasswordInput = nullptr;
    SControl* m_apTitlePictures[2] = {};
    SControl* m_pServerPanel = nullptr;
    SListBox* m_pServerList = nullptr;
    SListBox* m_pChannelList = nullptr;
    uint8_t m_nViewState = kViewServerList;
    uint32_t m_nViewStateTime = 0;
    uint32_t m_nLastLoginPress = 0;
    uint32_t m_nLoginSendTime = 0;
    // The background kind 0..4 (kind 4 shows the full-screen picture).
    int32_t m_nBackgroundKind = 0;
    int32_t m_nDemoStep = 0;
    // The server and channel rows: the combined server, the day channels, the group of each server row
    // and the group the last server-row click chose.
    ChannelListAndServerStatus m_ServerRows;

private:
    void OnServerRowClicked(int32_t nRow);
    int OnChannelRowClicked(int32_t nValue);
    int OnLoginPressed();
    int OnReconnectSetupPressed();
    void RefreshChannelList();
    void RunAutomaticLogin(uint32_t uNow);
    void ShowLoginPanel(uint32_t uNow);
    void EnableLoginControls();
    void AskQuestion(int32_t nTextId, const char* szDefault, int32_t nRequestCode);
    void LookUpControls();
    void PlaceControls();

public:
    // --- login background and demo characters ---
    // The background of InitializeScene: terrain, objects, sun, sky, snow, camera and demo characters; 0
    // when the object list is missing (the window then closes).
    int BuildLoginBackground();
    // The timed steps of the demo characters, once per frame.
    void RunDemoSteps(uint32_t uNow);
    // The old demo characters go and the kind's record file makes the new ones.
    void LoadDemoCharacters();
    // nIndex 0 or more walks that character to its target, a negative index all of them.
    void WalkDemoCharacters(int32_t nIndex);
    // The departure of background 1: characters 0..17 and 26..39 go.
    void RemoveDemoCharacters();
    // The demo characters; each clears itself when its node is deleted.
    NodeRef<KXHuman> m_apDemoHumans[kDemoCharacterSlots];
    DemoRecord m_aDemoRecords[kDemoCharacterSlots] = {};
    int32_t m_aDemoTargets[kDemoCharacterSlots][2] = {};
    int32_t m_bDemoLeft = 0;
    KXSnow* m_pSnow = nullptr;
};
