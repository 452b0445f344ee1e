// The settings and graphics dialogs as the user meets them, on the headless back end: each dialog is
// driven from inside its own modal loop by a scripted helper window. Rows come from the settings and
// Config.bin, presets set their controls without raising notifications, Save writes the user settings
// file byte for byte, Cancel writes nothing, a failed write keeps the dialog open, and a quit message
// ends both loops.
#include "launcher_test_support.h"

#include "launcher/launcher_settings_dialog.h"
#include "launcher/launcher_texts.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>

namespace {

using launchertest::LauncherWorld;

// Lies in the range Windows leaves to applications, so it cannot be confused with a system message
// that reaches the driver's window.
constexpr uint32_t kStepMessage = plat::WM_APP + 100;

// Runs one scripted step each time its message is dispatched, from whatever loop runs then.
class Driver {
public:
    // The window procedure is static and finds its object through this pointer, so one driver can
    // be at work at a time.
    Driver() { s_pDriver = this; }
    ~Driver() {
        // The pointer is cleared after the window is gone. Proc tests it for null, so a step
        // message that came later would go to the default handling instead of a dead object.
        plat::DestroyWindow(m_hWnd);
        s_pDriver = nullptr;
    }
    // Queues a step without a condition: the empty fnReady makes Proc run it the first time its
    // message arrives. Steps run in the order they were added, so all of them have to be queued
    // before Go puts its closing guard behind them.
    void Then(std::function<void(plat::HWND hDialog)> fnStep) {
        m_dqSteps.push_back(Step{nullptr, std::move(fnStep)});
        ++m_nLeft;
    }
    // A step that waits (letting the loop run) until the condition holds.
    void ThenWhen(std::function<bool()> fnReady, std::function<void(plat::HWND hDialog)> fnStep) {
        // The condition is asked again on each turn of the loop and may therefore keep a count of
        // its own, as the guard in Go does.
        m_dqSteps.push_back(Step{std::move(fnReady), std::move(fnStep)});
        ++m_nLeft;
    }
    // Posts the first step; the dialog's loop dispatches it once the dialog is open. A last step closes
    // whatever a failed step left open, so a broken test fails instead of waiting for ever.
    bool Go() {
        // The window is made here and not in the constructor, because the driver is a member of
        // the fixture and is built before SetUp runs.
        if (!Open()) {
            return false;
        }
        // ThenWhen counts the guard as a step too. The number is remembered and put back below, so
        // that Finished speaks of the test's own steps.
        const int nLeft = m_nLeft;
        // It waits some turns of the loop first: a last step's effect (a quit) may still be queued.
        auto pTurns = std::make_shared<int>(0);
        // False for the first twenty calls and true on the twenty-first. The counter is shared
        // because the lambda outlives this function and std::function may copy it; every copy has
        // to count on the same number.
        ThenWhen([pTurns] { return ++*pTurns > 20; },
                 [](plat::HWND) {
                     // Two rounds, because a graphics dialog can stand on top of the settings
                     // dialog. The open dialog is looked up anew each time, so the second round
                     // finds the one below.
                     for (int i = 0; i < 2; ++i) {
                         if (plat::HWND hOpen = GetOpenLauncherDialog()) {
                             ADD_FAILURE() << "a dialog was left open";
                             plat::DestroyWindow(hOpen);
                         }
                     }
                 });
        m_nLeft = nLeft;
        // Just the first message is posted here. After that Proc posts the next one itself for as
        // long as steps remain.
        return plat::PostMessageW(m_hWnd, kStepMessage, 0, 0);
    }
    // Every step of the test ran (the closing guard may still wait).
    bool Finished() const { return m_nLeft == 0; }

private:
    // Made once the test has allowed headless windows.
    bool Open() {
        // Every driver registers the same class name, so the result of the registration is not
        // looked at; what decides is whether the window below could be made.
        plat::WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Proc;
        windowClass.lpszClassName = u"QELTestDriver";
        plat::RegisterClassExW(&windowClass);
        // A popup without the visible style and without an owner: it exists to receive messages
        // and is independent of the dialogs that open and close meanwhile.
        m_hWnd = plat::CreateWindowExW(0, u"QELTestDriver", u"driver", plat::WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                       nullptr, nullptr);
        return m_hWnd != nullptr;
    }
    // An empty fnReady means the step may run at once.
    struct Step {
        std::function<bool()> fnReady;
        std::function<void(plat::HWND)> fnRun;
    };
    // Called by whichever loop is running, which is how a test gets to act inside a modal dialog.
    // Messages other than the step message, and step messages with nothing left to run, get the
    // default handling.
    static plat::LRESULT Proc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
        if (uMsg == kStepMessage && s_pDriver != nullptr && !s_pDriver->m_dqSteps.empty()) {
            // The step stays at the front while its condition fails. Posting the message again and
            // returning lets the loop handle other messages, such as the update result, between
            // two tries.
            if (s_pDriver->m_dqSteps.front().fnReady && !s_pDriver->m_dqSteps.front().fnReady()) {
                // Keeps the retry from spinning at full speed and leaves time to the worker
                // thread.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                plat::PostMessageW(hWnd, kStepMessage, 0, 0);
                return 0;
            }
            // Taken out of the queue before it runs. The step may open a nested dialog whose loop
            // enters this function again; were the step still at the front, it would run a second
            // time.
            auto fnStep = std::move(s_pDriver->m_dqSteps.front().fnRun);
            s_pDriver->m_dqSteps.pop_front();
            // The guard is not counted, so without the lower bound it would bring the number to -1
            // and Finished would turn false. The count drops before the step's body runs, so
            // inside the last step Finished is already true.
            s_pDriver->m_nLeft = std::max(s_pDriver->m_nLeft - 1, 0);
            // Posted first: a step may open a nested dialog whose own loop runs the next one.
            if (!s_pDriver->m_dqSteps.empty()) {
                plat::PostMessageW(hWnd, kStepMessage, 0, 0);
            }
            // The dialog is looked up when the step runs, not when it was queued. A step after the
            // graphics dialog has closed gets the settings dialog, and one with no dialog open
            // gets null.
            fnStep(GetOpenLauncherDialog());
            return 0;
        }
        return plat::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    inline static Driver* s_pDriver = nullptr;
    plat::HWND m_hWnd = nullptr;
    std::deque<Step> m_dqSteps;
    int m_nLeft = 0;
};

// The selected row counted from 0, or -1 when the list has no selection.
int Sel(plat::HWND hDialog, int nId) {
    return static_cast<int>(plat::SendDlgItemMessageW(hDialog, nId, plat::CB_GETCURSEL, 0, 0));
}
int Pos(plat::HWND hDialog, int nId) {
    return static_cast<int>(plat::SendDlgItemMessageW(hDialog, nId, plat::TBM_GETPOS, 0, 0));
}
// Compares with the checked state instead of testing for non-zero, so an indeterminate box would
// not count as ticked.
bool Ticked(plat::HWND hDialog, int nId) {
    return plat::SendDlgItemMessageW(hDialog, nId, plat::BM_GETCHECK, 0, 0) ==
           static_cast<plat::LRESULT>(plat::BST_CHECKED);
}
std::u16string Text(plat::HWND hDialog, int nId) {
    return plat::GetWindowTextString(plat::GetDlgItem(hDialog, nId));
}
// Sends the dialog the notification a click would cause, without touching the button itself, so a
// tick box does not change by this alone. SendMessageW returns after the dialog has handled it;
// when the press opens another dialog, that is after the other one has closed.
void Press(plat::HWND hDialog, int nId) {
    plat::SendMessageW(hDialog, plat::WM_COMMAND, plat::MAKEWPARAM(nId, plat::BN_CLICKED),
                       reinterpret_cast<plat::LPARAM>(plat::GetDlgItem(hDialog, nId)));
}
// The user picks an item: the selection changes and the list tells its dialog.
void Choose(plat::HWND hDialog, int nId, int nItem) {
    // CB_SETCURSEL raises no notification, so the change has to be announced by hand. The
    // selection comes first because the dialog reads the list when it is told.
    plat::SendDlgItemMessageW(hDialog, nId, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(nItem), 0);
    plat::SendMessageW(hDialog, plat::WM_COMMAND, plat::MAKEWPARAM(nId, plat::CBN_SELCHANGE),
                       reinterpret_cast<plat::LPARAM>(plat::GetDlgItem(hDialog, nId)));
}
// The user drags a slider.
void Slide(plat::HWND hDialog, int nId, int nPosition) {
    // Setting a slider by message does not tell its parent either. The position is set before the
    // scroll message goes out, so the label and the slider agree whichever of the two the dialog
    // reads.
    plat::SendDlgItemMessageW(hDialog, nId, plat::TBM_SETPOS, 1, nPosition);
    plat::SendMessageW(hDialog, plat::WM_HSCROLL, plat::MAKEWPARAM(plat::TB_THUMBPOSITION, nPosition),
                       reinterpret_cast<plat::LPARAM>(plat::GetDlgItem(hDialog, nId)));
}
void Tick(plat::HWND hDialog, int nId, bool bTicked) {
    // The state is set first, since Press just delivers the click and leaves the box as it is.
    plat::SendDlgItemMessageW(hDialog, nId, plat::BM_SETCHECK, bTicked ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    Press(hDialog, nId);
}

// The driver is a member, so it is destroyed after TearDown has closed the launcher and joined its
// threads.
class LauncherDialogTest : public LauncherWorld {
protected:
    // Builds the file as two zero bytes followed by 16-bit words, so word n starts at byte 2 + 2n.
    // Word 0 with the value 4 is stored as 04 00.
    void WriteConfigBin(const std::vector<int16_t>& vWords) {
        std::string str(2, '\0');
        for (int16_t n : vWords) {
            // Low byte first. Each half is masked, so a negative word works too: -1 gives FF FF.
            str += static_cast<char>(n & 0xFF);
            str += static_cast<char>((n >> 8) & 0xFF);
        }
        qeltest::ScopedGameFolder::Write("Config.bin", str);
    }
    static std::string SettingsFile() { return qeltest::ScopedGameFolder::Read(kUserSettingsFileName); }
    Driver m_driver;
};

TEST_F(LauncherDialogTest, SettingsRowsShowTheSettingsAndTheConfigFallbacks) {
    // Config.bin words: resolution 4, sound 33, music 44, brightness 55, window mode 0.
    WriteConfigBin({4, 0, 33, 44, 0, 55, 0, 0, 0, 0, 0, 0, 0, 0});
    ClientSettings& rSettings = GetSettings();
    // Set to 0 on purpose while Config.bin says 44: the dialog has to show "Off", because a volume
    // of 0 is a choice and not a missing value.
    rSettings.m_nMusicVolume = 0;
    rSettings.m_nHUDStyle = 2;
    std::snprintf(rSettings.m_szFont, 64, "tahoma");
    rSettings.m_nFontWeight = 400;
    rSettings.m_nFontSize = 16;
    g_nSelectedLanguage = 0;
    // Queued now and run later inside the dialog's own loop, since ShowLauncherSettingsDialog does
    // not return before the dialog has ended.
    m_driver.Then([](plat::HWND h) {
        // An ASSERT in a step leaves just the lambda. The test goes on, and the guard from Go
        // closes whatever is still open.
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(plat::GetWindowTextString(h), u"Game settings");
        EXPECT_EQ(Sel(h, kSetLanguage), 0);
        EXPECT_EQ(Sel(h, kSetResolution), 1) << "Config.bin's code 4 is 1366 x 768";
        EXPECT_FALSE(Ticked(h, kSetWindow)) << "Config.bin's window mode 0";
        EXPECT_EQ(Sel(h, kSetInterface), 1);
        EXPECT_EQ(Pos(h, kSetMusic), 0);
        EXPECT_EQ(Text(h, kSetMusicLabel), u"Off");
        EXPECT_EQ(Pos(h, kSetSound), 33);
        EXPECT_EQ(Text(h, kSetSoundLabel), u"33");
        EXPECT_EQ(Pos(h, kSetBrightness), 55);
        EXPECT_EQ(Sel(h, kSetQuality), 1);
        EXPECT_EQ(Sel(h, kSetFontSize), 5);
        EXPECT_EQ(Sel(h, kSetFont), 5);
        EXPECT_FALSE(Ticked(h, kSetBold));
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetParent(h))) << "the owner is disabled meanwhile";
        Press(h, kSetCancel);
    });
    OpenReady();
    // Go has to come after OpenReady, which pumps messages while it waits: a step message posted
    // earlier would be dispatched there, with no dialog open.
    ASSERT_TRUE(m_driver.Go());
    // Blocks until a step ends the dialog. The result says whether something was saved, so Cancel
    // gives false.
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    EXPECT_TRUE(m_driver.Finished());
    EXPECT_TRUE(plat::IsWindowEnabled(Window()));
    EXPECT_FALSE(std::filesystem::exists(kUserSettingsFileName)) << "Cancel writes nothing";
}

TEST_F(LauncherDialogTest, SliderLabelsFollowTheSliders) {
    m_driver.Then([](plat::HWND h) {
        // Brightness keeps its number at 0 while sound turns to "Off", this time through the
        // dialog's own scroll handling and not through the label function alone.
        Slide(h, kSetBrightness, 0);
        EXPECT_EQ(Text(h, kSetBrightnessLabel), u"0");
        Slide(h, kSetSound, 0);
        EXPECT_EQ(Text(h, kSetSoundLabel), u"Off");
        Slide(h, kSetMusic, 71);
        EXPECT_EQ(Text(h, kSetMusicLabel), u"71");
        // The window's close box counts as Cancel, hence the false below.
        plat::SendMessageW(h, plat::WM_CLOSE, 0, 0);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
}

TEST_F(LauncherDialogTest, SaveWritesTheElevenKeysAndTheLauncherReloads) {
    // An older file with a byte order mark, a key in lower case with spaces, and a commented
    // Window line. The first key has to be replaced where it stands, and the commented one must
    // not be taken for a setting.
    qeltest::ScopedGameFolder::Write(kUserSettingsFileName,
                                     "\xEF\xBB\xBF# my notes\r\nresolution = 1\r\n;Window=0\r\n");
    m_driver.Then([](plat::HWND h) {
        // Moves every control, so that no line of the expected file depends on a default. Language
        // row 2 is zh-CN, resolution row 2 is code 6, and font row 2 is Microsoft YaHei.
        Choose(h, kSetLanguage, 2);
        Choose(h, kSetResolution, 2);
        Tick(h, kSetWindow, false);
        Choose(h, kSetInterface, 0);
        Slide(h, kSetMusic, 20);
        Slide(h, kSetSound, 0);
        Slide(h, kSetBrightness, 64);
        Choose(h, kSetQuality, 0);
        Choose(h, kSetFontSize, 0);
        Choose(h, kSetFont, 2);
        Tick(h, kSetBold, true);
        Press(h, kSetSave);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_TRUE(ShowLauncherSettingsDialog(Window()));
    // Resolution keeps its place as the second line. The other ten keys follow the old lines in
    // the order of the entries, and the commented Window line stays beside the new real one.
    EXPECT_EQ(SettingsFile(), "# my notes\r\n"
                              "Resolution=6\r\n"
                              ";Window=0\r\n"
                              "Language=zh-CN\r\n"
                              "Window=0\r\n"
                              "; 介面樣式：1=經典  2=新樣式（v139）\r\nHUDStyle=1\r\n"
                              "; 背景音樂 0~100（0=關閉）\r\nMusicVolume=20\r\n"
                              "; 音效 0~100（0=關閉）\r\nSoundVolume=0\r\n"
                              "; 亮度 0~100\r\nBrightness=64\r\n"
                              "; 畫質：0=低 1=中 2=高\r\nQuality=0\r\n"
                              "FontSize=\r\n"
                              "Font=Microsoft YaHei\r\n"
                              "FontWeight=700\r\n");
}

TEST_F(LauncherDialogTest, TheSettingsButtonReloadsAfterASave) {
    m_driver.Then([](plat::HWND h) {
        Choose(h, kSetLanguage, 2);
        Press(h, kSetSave);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    // The whole dialog runs inside this click: the messages are sent and not posted, so the call
    // returns once the dialog has ended and the checks below can follow directly.
    Click(Centre(State().aButtons[kLauncherSettingsButton]));
    EXPECT_TRUE(m_driver.Finished());
    // The step changed a list in the dialog and not this variable, so 2 can arrive here just by
    // way of the saved file. TearDown puts the earlier language back.
    EXPECT_EQ(g_nSelectedLanguage, 2) << "the saved language is read again";
    EXPECT_TRUE(plat::IsWindowEnabled(Window()));
}

TEST_F(LauncherDialogTest, AFailedSaveWarnsAndKeepsTheDialogOpen) {
    // A folder with the file's name makes the save fail without depending on the rights of the
    // user who runs the test.
    std::filesystem::create_directory(kUserSettingsFileName);
    // Two steps, because the second has to see the state after Save has been handled in full,
    // including its warning.
    m_driver.Then([](plat::HWND h) { Press(h, kSetSave); });
    m_driver.Then([](plat::HWND h) {
        ASSERT_NE(h, nullptr) << "still open";
        EXPECT_TRUE(plat::IsWindow(h));
        Press(h, plat::IDCANCEL);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    // The headless back end prints message boxes to standard output, so the capture has to start
    // before the dialog's loop and end after it.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    const std::string strBox = testing::internal::GetCapturedStdout();
    EXPECT_NE(strBox.find("Cannot save the settings file."), std::string::npos) << strBox;
    EXPECT_TRUE(m_driver.Finished());
}

TEST_F(LauncherDialogTest, NoCountdownStartsWhileTheDialogIsOpen) {
    // Would start a countdown of 5 when the update result arrives with no dialog open.
    GetSettings().m_nLauncherAutoStart = 5;
    // Set before the launcher opens, because the worker starts with it. OpenReady cannot be used
    // here: it waits for the very result that is held back until the first step.
    m_script.bHoldUntilReleased = true;
    ASSERT_TRUE(OpenLauncherWindow());
    // Releases the worker from inside the dialog's loop, so its result cannot arrive before the
    // dialog is open.
    m_driver.Then([this](plat::HWND) { m_script.bReleased = true; });
    // The result arrives while the dialog's loop runs.
    m_driver.ThenWhen([this] { return State().bReady; }, [](plat::HWND h) { Press(h, kSetCancel); });
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    EXPECT_TRUE(State().bReady);
    // The result was taken in, as bReady shows, but the countdown stayed at 0 in spite of the
    // setting of 5.
    EXPECT_EQ(State().nCountdown, 0);
}

TEST_F(LauncherDialogTest, AQuitEndsTheDialogAndTheLoopAroundIt) {
    // The step closes nothing itself: the dialog has to end because its loop meets the quit. The
    // guard's waiting turns exist for this case, as the quit may still be queued when the next
    // step message is handled.
    m_driver.Then([](plat::HWND) { plat::PostQuitMessage(0); });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    EXPECT_EQ(GetOpenLauncherDialog(), nullptr);
    EXPECT_TRUE(plat::IsWindowEnabled(Window()));
    plat::MSG msg{};
    // Asks for the quit message alone, so other queued messages do not matter. The dialog's loop
    // had already taken the quit once; without posting it again the launcher's loop would run on.
    EXPECT_TRUE(plat::PeekMessageW(&msg, nullptr, plat::WM_QUIT, plat::WM_QUIT, plat::PM_REMOVE))
        << "the quit is posted again for the launcher's loop";
}

// ---- the graphics dialog ----

TEST_F(LauncherDialogTest, GraphicsRowsShowTheSettings) {
    // The values mix listed, unlisted and unset ones. Antialias 8 is row 3 and anisotropic 4 is
    // row 2; saturation 12 stands at position 62 and reads "+12"; wing motion 1 is off; and mob
    // level 0 is unset and shows row 2.
    ClientSettings& s = GetSettings();
    s.m_nAntialias = 8;
    s.m_nFXAA = 1;
    s.m_nAnisotropic = 4;
    s.m_nBloom = 2;
    s.m_nTerrainDetail = 1;
    s.m_nSharpen = 0;
    s.m_nPostBrightness = 0;
    s.m_nContrast = -50;
    s.m_nSaturation = 12;
    s.m_nBackgroundFPS = 45;
    s.m_nMaxFPS = 75;
    s.m_nWingMotion = 1;
    s.m_nMobLevel = 0;
    // This press does not return until the graphics dialog has closed. The next step runs in that
    // dialog's loop, which works because Proc posts its message before running this one.
    m_driver.Then([](plat::HWND h) { Press(h, kSetGraphics); });
    m_driver.Then([](plat::HWND h) {
        ASSERT_NE(GetOpenGraphicsDialog(), nullptr);
        EXPECT_EQ(plat::GetWindowTextString(h), u"Graphics");
        EXPECT_EQ(Sel(h, kGfxPreset), 0);
        EXPECT_EQ(Sel(h, kGfxAntialias), 3);
        EXPECT_TRUE(Ticked(h, kGfxFxaa));
        EXPECT_EQ(Sel(h, kGfxAnisotropic), 2);
        EXPECT_EQ(Sel(h, kGfxBloom), 2);
        EXPECT_EQ(Sel(h, kGfxTerrain), 1);
        EXPECT_EQ(Text(h, kGfxSharpenLabel), u"Off");
        EXPECT_EQ(Text(h, kGfxPostBrightnessLabel), u"+0");
        EXPECT_EQ(Pos(h, kGfxContrast), 0);
        EXPECT_EQ(Text(h, kGfxContrastLabel), u"-50");
        EXPECT_EQ(Text(h, kGfxSaturationLabel), u"+12");
        EXPECT_EQ(Sel(h, kGfxBackgroundFps), 0) << "45 shows 20";
        EXPECT_EQ(Sel(h, kGfxMaxFps), 0) << "75 shows Match the screen";
        EXPECT_FALSE(Ticked(h, kGfxWingMotion));
        EXPECT_EQ(Sel(h, kGfxMobLevel), 2);
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetParent(h))) << "the settings dialog is disabled";
        Press(h, kGfxCancel);
    });
    // Back in the settings dialog's loop: h is the settings dialog again, and it must have been
    // enabled, or the user could not go on with it.
    m_driver.Then([](plat::HWND h) {
        EXPECT_EQ(GetOpenGraphicsDialog(), nullptr);
        EXPECT_TRUE(plat::IsWindowEnabled(h));
        Press(h, kSetCancel);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    EXPECT_TRUE(m_driver.Finished());
}

TEST_F(LauncherDialogTest, PresetsSetTheirControlsAndManualChangesGoBackToCustom) {
    m_driver.Then([](plat::HWND h) { Press(h, kSetGraphics); });
    m_driver.Then([](plat::HWND h) {
        // One notification for the preset list, after which the dialog sets the other controls
        // itself. If those changes were announced like a user's, each would switch the preset back
        // to custom, and row 3 would not survive.
        Choose(h, kGfxPreset, 3);
        EXPECT_EQ(Sel(h, kGfxPreset), 3) << "setting the controls raised no notification";
        EXPECT_EQ(Sel(h, kGfxAntialias), 2);
        EXPECT_TRUE(Ticked(h, kGfxFxaa));
        EXPECT_EQ(Sel(h, kGfxAnisotropic), 4);
        EXPECT_EQ(Sel(h, kGfxBloom), 1);
        EXPECT_EQ(Sel(h, kGfxTerrain), 1);
        EXPECT_EQ(Pos(h, kGfxSharpen), 20);
        EXPECT_EQ(Text(h, kGfxSharpenLabel), u"20");
        // Position 70 reads as 70 - 50 = +20. Contrast is not among the six preset controls, so
        // the preset stays.
        Slide(h, kGfxContrast, 70);
        EXPECT_EQ(Sel(h, kGfxPreset), 3) << "contrast is no part of the presets";
        EXPECT_EQ(Text(h, kGfxContrastLabel), u"+20");
        // Sharpen is one of the six, so leaving the preset's 20 turns the list back to custom. The
        // FXAA box and the bloom list are tried the same way below, each after a preset has been
        // chosen again.
        Slide(h, kGfxSharpen, 35);
        EXPECT_EQ(Sel(h, kGfxPreset), 0);
        Choose(h, kGfxPreset, 1);
        EXPECT_FALSE(Ticked(h, kGfxFxaa));
        EXPECT_EQ(Text(h, kGfxSharpenLabel), u"Off");
        Tick(h, kGfxFxaa, true);
        EXPECT_EQ(Sel(h, kGfxPreset), 0);
        Choose(h, kGfxPreset, 2);
        Choose(h, kGfxMaxFps, 3);
        EXPECT_EQ(Sel(h, kGfxPreset), 2) << "the frame rate lists are no part of the presets";
        Choose(h, kGfxBloom, 2);
        EXPECT_EQ(Sel(h, kGfxPreset), 0);
        Press(h, kGfxCancel);
    });
    m_driver.Then([](plat::HWND h) { Press(h, kSetCancel); });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    EXPECT_FALSE(std::filesystem::exists(kUserSettingsFileName));
}

TEST_F(LauncherDialogTest, GraphicsSaveThenSettingsCancelStillReloads) {
    // Memory and file agree here although the numbers differ: 1 in memory is the file's 0, and
    // both mean off. The dialog therefore opens with the box clear, and ticking it is a real
    // change.
    GetSettings().m_nWingMotion = 1;
    qeltest::ScopedGameFolder::Write(kUserSettingsFileName, "WingMotion=0\r\n");
    m_driver.Then([](plat::HWND h) { Press(h, kSetGraphics); });
    m_driver.Then([](plat::HWND h) {
        // The preset gives the first six keys their values. Of the lists chosen afterwards,
        // background row 2 writes 60, frame limit row 4 writes 144, and mob level row 1 writes 1.
        Choose(h, kGfxPreset, 3);
        Tick(h, kGfxWingMotion, true);
        Choose(h, kGfxBackgroundFps, 2);
        Choose(h, kGfxMaxFps, 4);
        Choose(h, kGfxMobLevel, 1);
        Press(h, kGfxSave);
    });
    m_driver.Then([](plat::HWND h) {
        EXPECT_EQ(GetOpenGraphicsDialog(), nullptr);
        Press(h, kSetCancel);
    });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    // Cancel in the settings dialog does not take back what the graphics dialog has written. The
    // result has to be true all the same, or the launcher would keep its old settings while the
    // file holds new ones.
    EXPECT_TRUE(ShowLauncherSettingsDialog(Window())) << "the graphics dialog saved";
    // WingMotion keeps its first line and gets no comment because it was there before; the new
    // keys are added below it, each with its own.
    EXPECT_EQ(SettingsFile(), "WingMotion=1\r\n"
                              "; 抗鋸齒 MSAA：0=關 2/4/8=倍數（v340）\r\nAntialias=4\r\n"
                              "; 邊緣平滑 FXAA：1=開 0=關（v340）\r\nFXAA=1\r\n"
                              "; 貼圖過濾：0=關 2/4/8/16（v340）\r\nAnisotropic=16\r\n"
                              "; 光暈：0=關 1=弱 2=強（v340）\r\nBloom=1\r\n"
                              "; 地面細紋：0=關 1=弱 2=強（v340）\r\nTerrainDetail=1\r\n"
                              "; 銳化 0~100（v340）\r\nSharpen=20\r\n"
                              "; 畫面亮度 -50~50，0=不變（v340）\r\nPostBrightness=0\r\n"
                              "; 對比 -50~50，0=不變（v340）\r\nContrast=0\r\n"
                              "; 飽和度 -50~50，0=不變（v340）\r\nSaturation=0\r\n"
                              "; 高解析螢幕清晰模式：1=開 0=關（v340）\r\nHiDPI=0\r\n"
                              "; 背景視窗 FPS 10~144（v407）\r\nBackgroundFPS=60\r\n"
                              "; FPS 上限 30~240，0=跟螢幕同步（v407）\r\nMaxFPS=144\r\n"
                              "; 怪物等級：0=不顯示 1=只在目標血條 2=目標血條與名稱（v415）\r\nMobLevel=1\r\n");
}

TEST_F(LauncherDialogTest, EscapeClosesTheGraphicsDialogWithoutSaving) {
    m_driver.Then([](plat::HWND h) { Press(h, kSetGraphics); });
    // IDCANCEL is what Escape sends in a dialog. Each press reaches the dialog open at that
    // moment, so the first closes the graphics dialog and the second the settings dialog.
    m_driver.Then([](plat::HWND h) { Press(h, plat::IDCANCEL); });
    m_driver.Then([](plat::HWND h) { Press(h, plat::IDCANCEL); });
    OpenReady();
    ASSERT_TRUE(m_driver.Go());
    EXPECT_FALSE(ShowLauncherSettingsDialog(Window()));
    // Shows that both presses ran as steps of the test; a dialog left open would have been closed
    // by the guard and reported as a failure.
    EXPECT_TRUE(m_driver.Finished());
    EXPECT_FALSE(std::filesystem::exists(kUserSettingsFileName));
}

} // namespace
