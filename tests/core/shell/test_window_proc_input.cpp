// The window procedure's input: the Pause key and the power-save filter, keys with Ctrl shortcuts,
// characters, the system keys, mouse scaling, the input-method result, candidates and language label,
// activation, commands and accelerators.
#include "core/music_player.h"
#include "core/shell/window_proc_fixture.h"
#include "platform/input/input_feed.h"
#include "platform/win/accelerator.h"
#include "platform/win/window_ex.h"
#include "scenes/scene.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"

namespace {

using qeltest::g_uAppTestTicks;
using qeltest::WindowProcTest;

// Points at the running fixture's m_vCommands. The scene is made by a plain factory function that
// cannot be handed the vector, so this global carries it. SetUp sets it before the scene switch
// and TearDown clears it before the application goes, so a command arriving outside that span is
// dropped by the null test in OnCommand.
std::vector<int32_t>* g_pvCommands = nullptr;

// A scene that records the commands it gets.
class CommandScene : public KXScene {
public:
    // The factory ignores the scene code it is given, so the id is fixed here to match the code
    // that SetUp switches to.
    CommandScene() { m_nSceneId = kSceneKindSelectChar; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
    int OnCommand(int32_t nCommandId) override {
        if (g_pvCommands != nullptr) {
            g_pvCommands->push_back(nCommandId);
        }
        return 1;
    }
};

SceneInterface* MakeCommandScene(int32_t) {
    return new CommandScene();
}

// Extends the started application with a scene that records commands. Key, character and mouse
// events land in m_vEvents through the recording node, commands land in m_vCommands, and most
// tests check both what arrived and what did not.
class WindowInput : public WindowProcTest {
protected:
    void SetUp() override {
        WindowProcTest::SetUp();
        g_pvCommands = &m_vCommands;
        // The factory has to be in place before SwitchScene, which is what makes the new scene.
        // The former factory is kept so that TearDown can put it back for later tests.
        m_pOldFactory = SetSceneFactory(MakeCommandScene);
        g_pObjectManager->SwitchScene(kSceneCodeSelectChar);
        // The cast also yields null when there is no current scene, so this one check covers a
        // failed switch and a scene made by another factory.
        ASSERT_NE(dynamic_cast<CommandScene*>(g_pCurrentScene), nullptr);
        // The recorder added by the base set-up hangs under the scene that has just been replaced.
        // Without a second one in the new scene m_vEvents would stay empty and the checks for
        // absent events would prove nothing.
        AddRecorder();
    }
    void TearDown() override {
        // The factory, the lock, the layout name and the input-method description are global state
        // that outlives the fixture. They are reset here and not in the tests, so a test that
        // stops at a failed assertion leaves nothing behind for the next one.
        SetSceneFactory(m_pOldFactory);
        g_pvCommands = nullptr;
        g_nChatLineLock = 0;
        plat::SetKeyboardLayoutName(nullptr);
        plat::SetInputMethodDescription(nullptr);
        WindowProcTest::TearDown();
    }
    SText* AddText() {
        auto* pText = new SText(0, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
        g_pCurrentScene->GetControlContainer()->AddControl(pText);
        return pText;
    }
    // Calls the window procedure directly, so no accelerator runs and no WM_CHAR is generated from
    // the key. A repeat differs from a first press in the fourth argument, the flag that the key
    // was already down; the releases in the tests pass true for both last arguments, as Windows
    // does.
    void KeyDown(int nKey, bool bRepeat = false) {
        Send(plat::WM_KEYDOWN, static_cast<plat::WPARAM>(nKey), plat::MakeKeyLParam(0, false, false, bRepeat, false));
    }

    // Command ids in the order of arrival. The tests compare the whole vector, so a duplicate or a
    // swapped order fails as well.
    std::vector<int32_t> m_vCommands;
    SceneFactory m_pOldFactory = nullptr;
};

// The state goes 0, 1 on the press, 1 on the repeat, 1 on the release and 0 on the next press. The
// release must not toggle, or one press and release would cancel itself out. VK_PAUSE is 19, hence
// the event name keydown19.
TEST_F(WindowInput, PauseTogglesPowerSaveOncePerPress) {
    KeyDown(plat::VK_PAUSE);
    EXPECT_EQ(m_pApp->m_nPowerSave, 1);
    EXPECT_EQ(m_pApp->m_nWaitMouseRelease, 1);
    KeyDown(plat::VK_PAUSE, true);
    EXPECT_EQ(m_pApp->m_nPowerSave, 1) << "auto-repeat does not toggle";
    Send(plat::WM_KEYUP, plat::VK_PAUSE, plat::MakeKeyLParam(0, false, false, true, true));
    EXPECT_EQ(m_pApp->m_nPowerSave, 1);
    KeyDown(plat::VK_PAUSE);
    EXPECT_EQ(m_pApp->m_nPowerSave, 0);
    EXPECT_EQ(CountEvents("keydown19"), 0u) << "Pause never reaches the scenes once start-up is complete";
}

// The mesh manager's existence is what decides whether Pause is taken as the power-save switch.
// With it gone the same key press leaves m_nPowerSave at 0 and reaches the recorder.
TEST_F(WindowInput, PauseBeforeTheMeshManagerExistsIsAnOrdinaryKey) {
    m_pApp->m_pRenderDevice->m_pMeshManager.reset();
    KeyDown(plat::VK_PAUSE);
    EXPECT_EQ(m_pApp->m_nPowerSave, 0);
    EXPECT_EQ(CountEvents("keydown19"), 1u);
}

class PowerSaveFilter : public WindowInput, public testing::WithParamInterface<uint32_t> {};

// Sends one message twice, first with power save on and then with it off. The second half keeps
// the first honest: a message that gave no event in either state would pass the empty check
// without testing the filter.
TEST_P(PowerSaveFilter, SwallowsWhatOtherwiseReachesTheScenes) {
    // The same two parameters serve all the messages of the table. 'A' is both a key code and a
    // character, and the position (10, 10) read as key data is 0x000A000A, whose already-down bit
    // is clear, so WM_KEYDOWN counts as a first press.
    const plat::WPARAM wParam = 'A';
    const plat::LPARAM lParam = plat::MAKELPARAM(10, 10);
    m_pApp->m_nPowerSave = 1;
    EXPECT_EQ(Send(GetParam(), wParam, lParam), 0);
    EXPECT_TRUE(m_vEvents.empty());
    m_pApp->m_nPowerSave = 0;
    Send(GetParam(), wParam, lParam);
    EXPECT_EQ(m_vEvents.size(), 1u) << "the same message reaches a node out of power save";
}

// A message added here must produce exactly one recorder event with the shared parameters when
// power save is off, or the second half of the test fails.
INSTANTIATE_TEST_SUITE_P(Table, PowerSaveFilter,
                         testing::Values(plat::WM_MOUSEMOVE, plat::WM_LBUTTONUP, plat::WM_RBUTTONUP, plat::WM_KEYDOWN,
                                         plat::WM_CHAR));

struct ShortcutCase {
    int nKey;
    int32_t nCommand;
};

class CtrlShortcut : public WindowInput, public testing::WithParamInterface<ShortcutCase> {};

// Ctrl is held by setting the key state alone; no message for the Ctrl key itself is sent. The
// vector comparison demands one command and no more, and the event count shows that the key is not
// delivered a second time as an ordinary key.
TEST_P(CtrlShortcut, BecomesASceneCommandInsteadOfAKey) {
    plat::SetKeyDown(plat::VK_CONTROL, true);
    KeyDown(GetParam().nKey);
    EXPECT_EQ(m_vCommands, (std::vector<int32_t>{GetParam().nCommand}));
    EXPECT_EQ(CountEvents("keydown" + std::to_string(GetParam().nKey)), 0u);
}

// The main-row and keypad keys are separate virtual keys, so minus and plus appear twice with the
// same command. The three VK_OEM keys at the end have a command of their own each.
INSTANTIATE_TEST_SUITE_P(Table, CtrlShortcut,
                         testing::Values(ShortcutCase{plat::VK_OEM_MINUS, 40048},
                                         ShortcutCase{plat::VK_SUBTRACT, 40048}, ShortcutCase{plat::VK_OEM_PLUS, 40047},
                                         ShortcutCase{plat::VK_ADD, 40047}, ShortcutCase{plat::VK_OEM_4, 40027},
                                         ShortcutCase{plat::VK_OEM_6, 40028}, ShortcutCase{plat::VK_OEM_7, 40029}));

// The translator's Ctrl state is checked after a key message has passed through. Letting go of
// Ctrl sends nothing here, and it is the release of 'A' that brings m_nCtrlHeld back to 0.
TEST_F(WindowInput, OtherCtrlKeysReachTheTranslatorWithTheCtrlState) {
    plat::SetKeyDown(plat::VK_CONTROL, true);
    KeyDown('A');
    EXPECT_EQ(CountEvents("keydown65"), 1u);
    EXPECT_EQ(g_pEventTranslator->m_nCtrlHeld, 1);
    EXPECT_TRUE(m_vCommands.empty());
    plat::SetKeyDown(plat::VK_CONTROL, false);
    Send(plat::WM_KEYUP, 'A', plat::MakeKeyLParam(0, false, false, true, true));
    EXPECT_EQ(CountEvents("keyup65"), 1u);
    EXPECT_EQ(g_pEventTranslator->m_nCtrlHeld, 0);
}

// Character 17 is what Ctrl+Q yields, Q being the 17th letter. It is a control code and not text,
// so it must not arrive at the scenes as typed input.
TEST_F(WindowInput, CharactersReachTheScenesUnlessCtrlIsHeld) {
    Send(plat::WM_CHAR, 'q', 1);
    EXPECT_EQ(CountEvents("char113"), 1u);
    plat::SetKeyDown(plat::VK_CONTROL, true);
    Send(plat::WM_CHAR, 17, 1);
    EXPECT_EQ(CountEvents("char17"), 0u);
}

// With the lock at 0 the state follows Alt to 1 and back to 0. With the lock at 1 a further press
// leaves it at 0, yet F10, which Windows also delivers as a system key, still arrives as the
// ordinary key 121 on both press and release.
TEST_F(WindowInput, AltStateFollowsTheSystemKeysUnlessTheChatLineIsLocked) {
    Send(plat::WM_SYSKEYDOWN, plat::VK_MENU, plat::MakeKeyLParam(0, false, true, false, false));
    EXPECT_EQ(g_pEventTranslator->m_nAltHeld, 1);
    Send(plat::WM_SYSKEYUP, plat::VK_MENU, plat::MakeKeyLParam(0, false, false, true, true));
    EXPECT_EQ(g_pEventTranslator->m_nAltHeld, 0);
    g_nChatLineLock = 1;
    Send(plat::WM_SYSKEYDOWN, plat::VK_MENU, plat::MakeKeyLParam(0, false, true, false, false));
    EXPECT_EQ(g_pEventTranslator->m_nAltHeld, 0);
    Send(plat::WM_SYSKEYDOWN, plat::VK_F10, plat::MakeKeyLParam(0, false, false, false, false));
    EXPECT_EQ(CountEvents("keydown121"), 1u);
    Send(plat::WM_SYSKEYUP, plat::VK_F10, plat::MakeKeyLParam(0, false, false, true, true));
    EXPECT_EQ(CountEvents("keyup121"), 1u);
}

// SC_KEYMENU is what Windows sends when Alt or F10 asks for the menu. It is answered with 0 and
// turned into a press of VK_LMENU, whose code is 164.
TEST_F(WindowInput, TheKeyboardNeverOpensTheSystemMenu) {
    EXPECT_EQ(Send(plat::WM_SYSCOMMAND, plat::SC_KEYMENU, 0), 0);
    EXPECT_EQ(CountEvents("keydown164"), 1u);
}

TEST_F(WindowInput, AltAloneReachesTheGameAsTheLeftAltKey) {
    // Through the queue: the release of a lone Alt asks for the system menu, which becomes VK_LMENU.
    plat::PostMessage(m_hWnd, plat::WM_SYSKEYDOWN, plat::VK_MENU, plat::MakeKeyLParam(0, false, true, false, false));
    plat::PostMessage(m_hWnd, plat::WM_SYSKEYUP, plat::VK_MENU, plat::MakeKeyLParam(0, false, false, true, true));
    Pump();
    // One event for the press and the release together: a count of 2 would mean that the game sees
    // a lone Alt twice.
    EXPECT_EQ(CountEvents("keydown164"), 1u);
}

// The position is multiplied by render size over client size. Halving the client area to 512 x 384
// gives a factor of 2 on both axes, so (100, 50) becomes (200, 100). The 512 in the event name is
// the message number of WM_MOUSEMOVE, not the width; 517 is WM_RBUTTONUP.
TEST_F(WindowInput, MousePositionsAreScaledFromTheClientAreaToTheRenderSize) {
    ASSERT_TRUE(plat::SetClientSize(m_hWnd, 512, 384));
    Send(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(100, 50));
    ASSERT_NE(g_pCursor, nullptr);
    EXPECT_FLOAT_EQ(g_pCursor->m_fX, 200.0f);
    EXPECT_FLOAT_EQ(g_pCursor->m_fY, 100.0f);
    EXPECT_EQ(CountEvents("mouse512"), 1u);
    // The halves of lParam are signed 16-bit values: a point left of the window stays negative.
    Send(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(-5, 10));
    // -5 times 2. Taken as unsigned the half would be 65531 and the cursor would jump to 131062.
    EXPECT_FLOAT_EQ(g_pCursor->m_fX, -10.0f);
    Send(plat::WM_RBUTTONUP, 0, plat::MAKELPARAM(1, 1));
    EXPECT_EQ(CountEvents("mouse517"), 1u);
}

TEST_F(WindowInput, SetCursorIsAnsweredWithoutTheSystem) {
    EXPECT_EQ(Send(plat::WM_SETCURSOR, 0, 0), 0);
}

TEST_F(WindowInput, TheResultStringReachesTheScenesByteByByte) {
    // A composition committed through the input feed: two characters, two CP936 bytes each.
    plat::FeedTextEditing(m_hWnd, "zhongwen", 8);
    plat::FeedTextInput(m_hWnd, "\xE4\xB8\xAD\xE6\x96\x87");
    Pump();
    // The feed takes UTF-8 and the scenes get CP936: the first character is the bytes 214 and 208,
    // the second 206 and 196. The composition text typed before the commit adds no event of its
    // own, as the total of 4 shows.
    EXPECT_EQ(CountEvents("char214"), 1u);
    EXPECT_EQ(CountEvents("char208"), 1u);
    EXPECT_EQ(CountEvents("char206"), 1u);
    EXPECT_EQ(CountEvents("char196"), 1u);
    EXPECT_EQ(m_vEvents.size(), 4u) << "each byte once, no WM_CHAR besides";
    // The third character would add two more bytes and make the count 6. It stays at 4 after the
    // queue is empty, so the result is dropped and not held back.
    plat::SetKeyDown(plat::VK_CONTROL, true);
    plat::FeedTextEditing(m_hWnd, "a", 1);
    plat::FeedTextInput(m_hWnd, "\xE5\xAD\x97");
    Pump();
    EXPECT_EQ(m_vEvents.size(), 4u) << "nothing while Ctrl is held";
}

TEST_F(WindowInput, CandidatesAreShownWithTheScenesTexts) {
    // The scene's ten info lines show the candidates.
    struct {
        // Copies the pointer to the scene's own array, so the checks below read the live texts
        // after each message.
        SText** m_apCandidateTexts;
    } fields{GetCurrentKXScene()->m_apInfoLines};
    auto* pFields = &fields;
    plat::FeedImeCandidates(m_hWnd, {"\xE4\xB8\xAD", "\xE6\x96\x87", "abc"}, 1);
    Send(plat::WM_IME_NOTIFY, plat::IMN_OPENCANDIDATE, 1);
    EXPECT_STREQ(pFields->m_apCandidateTexts[0]->GetText(), "1. \xD6\xD0");
    EXPECT_STREQ(pFields->m_apCandidateTexts[2]->GetText(), "3. abc");
    EXPECT_EQ(pFields->m_apCandidateTexts[0]->IsVisible(), 1);
    EXPECT_EQ(pFields->m_apCandidateTexts[3]->IsVisible(), 0);
    Send(plat::WM_IME_NOTIFY, plat::IMN_CLOSECANDIDATE, 1);
    EXPECT_EQ(pFields->m_apCandidateTexts[0]->IsVisible(), 0);
}

TEST_F(WindowInput, CandidatesWithoutSceneTextsShowNothing) {
    plat::FeedImeCandidates(m_hWnd, {"x"}, 0);
    Send(plat::WM_IME_NOTIFY, plat::IMN_OPENCANDIDATE, 1);
    SUCCEED();
}

TEST_F(WindowInput, InputLanguageLabelShowsThePlainLayoutOrTheInputMethod) {
    struct {
        SText* m_pLanguageLabel;
        SText* m_pImeNameLabel;
    } fields{GetCurrentKXScene()->m_pImeModeText, GetCurrentKXScene()->m_pImeDescText};
    auto* pFields = &fields;
    Send(plat::WM_INPUTLANGCHANGE);
    EXPECT_STREQ(pFields->m_pLanguageLabel->GetText(), "EN");
    EXPECT_EQ(pFields->m_pImeNameLabel->IsVisible(), 0);
    // The leading E marks an input-method layout and 0804 is the language id of Simplified
    // Chinese, hence the label "Ch" below. The name, the description and the native mode are all
    // set before the message, because the labels are read after that one notification.
    plat::SetKeyboardLayoutName("E0200804");
    plat::SetInputMethodDescription("Pinyin");
    // The scene's hidden message boxes left the input method alphanumeric; a native one shows its name.
    g_pEventTranslator->SetImeNative();
    Send(plat::WM_INPUTLANGCHANGE);
    EXPECT_STREQ(pFields->m_pLanguageLabel->GetText(), "Ch");
    EXPECT_STREQ(pFields->m_pImeNameLabel->GetText(), "Pinyin");
    EXPECT_EQ(pFields->m_pImeNameLabel->IsVisible(), 1);
}

class WindowActivation : public WindowInput {
protected:
    // Keeps the base set-up from writing the quiet configuration, so that a music player exists.
    // The base asks from SetUp and not from a constructor, where the call would not reach this
    // override.
    bool WantsAudio() const override { return true; }
};

// Losing the focus silences the player's output but must leave m_nVolume usable, since that is the
// level the output returns to on activation.
TEST_F(WindowActivation, ActivationMutesAndRestoresTheMusic) {
    ASSERT_NE(m_pApp->m_pMusicPlayer, nullptr);
    Send(plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    EXPECT_EQ(m_pApp->m_pMusicPlayer->GetVolume(0), kMusicSilent);
    EXPECT_EQ(m_pApp->m_nWindowActive, 0);
    Send(plat::WM_ACTIVATE, plat::WA_ACTIVE, 0);
    EXPECT_EQ(m_pApp->m_pMusicPlayer->GetVolume(0), m_pApp->m_pMusicPlayer->m_nVolume);
    EXPECT_EQ(m_pApp->m_nWindowActive, 1);
    EXPECT_EQ(g_pEventTranslator->m_nAltHeld, 0);
}

// In full screen the same message takes another path: the application stays active, the music
// plays on and the window is left maximised.
TEST_F(WindowActivation, FullScreenDeactivationOnlyShowsTheWindowMaximised) {
    m_pApp->m_nFullscreen = 1;
    Send(plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    EXPECT_EQ(m_pApp->m_nWindowActive, 1);
    EXPECT_NE(m_pApp->m_pMusicPlayer->GetVolume(0), kMusicSilent);
    EXPECT_TRUE(plat::IsZoomed(m_hWnd));
}

TEST_F(WindowInput, CommandsGoToTheSceneExceptId999) {
    // The low word is the id and the high word is the notification code, 1 for an accelerator. The
    // scene must get 40086 and not the whole value 105622.
    Send(plat::WM_COMMAND, plat::MAKEWPARAM(40086, 1), 0);
    Send(plat::WM_COMMAND, 999, 0);
    EXPECT_EQ(m_vCommands, (std::vector<int32_t>{40086}));
}

// Copy, paste and cut go to another window that has the focus, and the scene gets the command as well.
TEST_F(WindowInput, ClipboardCommandsReachTheFocusedWindowAndTheScene) {
    plat::HWND hOther = plat::CreateWindowExW(0, u"STATIC", u"", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 10, 10,
                                              m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    plat::SetFocus(hOther);
    ASSERT_EQ(plat::GetFocus(), hOther);
    // Creating the child and moving the focus may queue messages of their own. They are cleared so
    // that the first PeekMessage below finds the clipboard message.
    plat::ResetMessageQueue();
    struct Case {
        int nId;
        uint32_t uPosted;
    };
    for (const Case& c : {Case{40086, plat::WM_COPY}, Case{40100, plat::WM_PASTE}, Case{40102, plat::WM_CUT}}) {
        Send(plat::WM_COMMAND, static_cast<plat::WPARAM>(c.nId), 0);
        plat::MSG msg{};
        // No window filter is given, so a message posted to the wrong window is still found and
        // then fails the hwnd check. PM_REMOVE leaves the queue empty for the next case.
        ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) << c.nId;
        EXPECT_EQ(msg.hwnd, hOther);
        EXPECT_EQ(msg.message, c.uPosted);
    }
    // Other commands post nothing.
    Send(plat::WM_COMMAND, 40085, 0);
    plat::MSG msg{};
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(m_vCommands, (std::vector<int32_t>{40086, 40100, 40102, 40085}));
    // The focus goes back before the child is destroyed, which sets up the last part, where the
    // focused window is the game's own.
    plat::SetFocus(m_hWnd);
    plat::DestroyWindow(hOther);
    // With the game window focused nothing is posted.
    m_vCommands.clear();
    Send(plat::WM_COMMAND, 40086, 0);
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(m_vCommands, (std::vector<int32_t>{40086}));
}

TEST_F(WindowInput, AcceleratorTable109TurnsAltLettersIntoCommands) {
    plat::HACCEL hAccel = plat::LoadAccelerators(kAcceleratorTableId);
    ASSERT_NE(hAccel, nullptr);
    plat::MSG msg{m_hWnd, plat::WM_SYSKEYDOWN, 'I', plat::MakeKeyLParam(0, false, true, false, false), 0};
    EXPECT_TRUE(plat::TranslateAccelerator(m_hWnd, hAccel, &msg));
    msg = plat::MSG{m_hWnd, plat::WM_KEYDOWN, 'I', plat::MakeKeyLParam(0, false, false, false, false), 0};
    EXPECT_FALSE(plat::TranslateAccelerator(m_hWnd, hAccel, &msg)) << "the plain letter stays a key";
    plat::DestroyAcceleratorTable(hAccel);
    EXPECT_EQ(m_vCommands, (std::vector<int32_t>{40085}));
}

} // namespace
