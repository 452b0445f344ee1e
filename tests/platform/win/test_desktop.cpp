// The desktop services of the window layer: clipboard text across code pages, display modes, opening a
// target with the desktop's program (never through a shell), the single-instance lock and SIGTERM as a
// close request.
#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/clipboard.h"
#include "platform/win/close_signal.h"
#include "platform/win/display_modes.h"
#include "platform/win/instance_lock.h"
#include "platform/win/process.h"
#include "platform/win/shell_open.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace {

using namespace plat;
using qeltest::ScopedGameFolder;

// Runs each test on the headless backend, with a folder object of its own for the files it makes.
class Desktop : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless)); }
    // The backend, mode list, display mode, opener and message queue are shared by the whole
    // process, so each is put back before the next test.
    void TearDown() override {
        ShutdownWindowBackend();
        SetHeadlessDisplayModes(nullptr, 0);
        ChangeDisplaySettings(nullptr, 0);
        SetShellOpenProgram(nullptr);
        ResetMessageQueue();
    }
    ScopedGameFolder m_folder;
};

TEST_F(Desktop, ClipboardTextCrossesBetweenCodePage936AndUtf8) {
    std::string str;
    EXPECT_FALSE(GetClipboardTextCp936(&str)) << "nothing copied yet";
    // The bytes D6 D0 are one double-byte character in code page 936, so the text mixes one-byte
    // and two-byte characters.
    ASSERT_TRUE(SetClipboardTextCp936("a\xD6\xD0"));
    ASSERT_TRUE(GetClipboardTextCp936(&str));
    EXPECT_EQ(str, "a\xD6\xD0");
    EXPECT_FALSE(GetClipboardTextCp936(nullptr));
}

TEST_F(Desktop, DisplayModesAreListedAndOnlyListedModesCanBeChosen) {
    // The values are bits per pixel, width, height, frequency and fields, in that order.
    const DEVMODE aModes[] = {DEVMODE{32, 800, 600, 60, 0}, DEVMODE{32, 1024, 768, 75, 0}};
    SetHeadlessDisplayModes(aModes, 2);
    DEVMODE mode;
    ASSERT_TRUE(EnumDisplaySettings(1, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024u);
    EXPECT_FALSE(EnumDisplaySettings(2, &mode)) << "past the last mode";
    ASSERT_TRUE(EnumDisplaySettings(ENUM_REGISTRY_SETTINGS, &mode));
    // Kept to prove at the end that a null mode brings the desktop's size back.
    const uint32_t uDesktopWidth = mode.dmPelsWidth;
    DEVMODE wanted;
    wanted.dmPelsWidth = 1024;
    wanted.dmPelsHeight = 768;
    wanted.dmBitsPerPel = 32;
    // Only the members named here take part in the choice. The frequency is left out, so the 75
    // read back below comes from the listed mode.
    wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    EXPECT_EQ(ChangeDisplaySettings(&wanted, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_TRUE(EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024u);
    EXPECT_EQ(mode.dmDisplayFrequency, 75u);
    // 1280x768 is not in the list, so the change is refused.
    wanted.dmPelsWidth = 1280;
    EXPECT_EQ(ChangeDisplaySettings(&wanted, 0), DISP_CHANGE_BADMODE);
    EXPECT_EQ(ChangeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_TRUE(EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, uDesktopWidth) << "back to the desktop's mode";
}

TEST_F(Desktop, ShellOpenPassesTheTargetAsOneArgumentToTheOpener) {
    const std::string strOpener = m_folder.Path() + "/opener.sh";
    // The script writes its argument count and then each argument, every one followed by a bar.
    // One intact target gives "1|target|"; splitting this one at its spaces would give a count of
    // 5.
    ScopedGameFolder::Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + m_folder.Path() + "/args\"\n");
    std::filesystem::permissions(strOpener, std::filesystem::perms::owner_all);
    SetShellOpenProgram(strOpener.c_str());
    // Contains a semicolon, a command substitution, spaces and quotes, all of which a shell would
    // act on.
    const char* szTarget = "http://example.invalid/?a=1;touch pwned $(touch pwned2) 'x'";
    int nPid = ShellOpen(szTarget);
    ASSERT_GT(nPid, 0);
    int nExit = -1;
    // The script has to finish before its args file is read.
    ASSERT_TRUE(WaitProcess(nPid, 10000, &nExit));
    EXPECT_EQ(nExit, 0);
    EXPECT_EQ(ScopedGameFolder::Read("args"), std::string("1|") + szTarget + "|");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(Desktop, ShellOpenRefusesEmptyTargetsAndOptions) {
    // An opener that exists shows that the refusals below come from the target itself. A leading
    // dash would be read as an option by the opener.
    SetShellOpenProgram("/bin/true");
    EXPECT_EQ(ShellOpen(""), -1);
    EXPECT_EQ(ShellOpen(nullptr), -1);
    EXPECT_EQ(ShellOpen("--version"), -1);
    // A program that cannot be started is reported by ShellOpen itself, not left to the exit code
    // of a child.
    SetShellOpenProgram("no-such-opener-program");
    EXPECT_EQ(ShellOpen("http://example.invalid/"), -1);
}

TEST_F(Desktop, OnlyOneHolderOfTheInstanceLock) {
    InstanceLock first;
    ASSERT_TRUE(first.Acquire("qel.lock", 0));
    InstanceLock second;
    const uint32_t uStart = timeGetTime();
    EXPECT_FALSE(second.Acquire("QEL.LOCK", 0)) << "the game folder's letter case does not matter";
    // Unsigned subtraction gives the right elapsed time even if the millisecond counter wraps in
    // between.
    EXPECT_LT(timeGetTime() - uStart, 1000u) << "a second start ends at once";
    first.Release();
    EXPECT_TRUE(second.Acquire("qel.lock", 0));
    EXPECT_TRUE(second.IsHeld());
}

TEST_F(Desktop, ARestartedInstanceWaitsForTheEndingOne) {
    // Held by pointer so that the thread can end its life; destroying the lock object must release
    // the lock.
    auto pFirst = std::make_unique<InstanceLock>();
    ASSERT_TRUE(pFirst->Acquire("qel.lock", 0));
    std::thread ending([&] {
        // The delay lets the second Acquire begin while the lock is still held. 5000 is only the
        // upper limit of its wait.
        Sleep(150);
        pFirst.reset();
    });
    InstanceLock restarted;
    EXPECT_TRUE(restarted.Acquire("qel.lock", 5000));
    // The thread refers to pFirst on this stack, so it must end before the test returns.
    ending.join();
}

TEST_F(Desktop, TheLockFailsWhereNoFileCanBeMade) {
    InstanceLock lock;
    EXPECT_FALSE(lock.Acquire("no/such/folder/qel.lock", 0));
    EXPECT_FALSE(lock.Acquire("", 0));
}

TEST_F(Desktop, SigtermBecomesACloseOfTheWindow) {
    // A made-up handle is enough, since the test only compares it with the one in the message.
    HWND hWnd = reinterpret_cast<HWND>(0x7777);
    ASSERT_TRUE(InstallCloseSignal(hWnd));
    raise(SIGTERM);
    MSG msg{};
    // With no handles to wait for, WAIT_OBJECT_0 means that a message arrived.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, false, 2000, QS_ALLINPUT), WAIT_OBJECT_0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, hWnd);
    RemoveCloseSignal();
}

// A close request that comes while the window is still being made waits for the window instead of
// ending the program.
TEST_F(Desktop, SigtermBeforeTheWindowExistsWaitsForIt) {
    ASSERT_TRUE(InstallCloseSignal(nullptr));
    raise(SIGTERM);
    MSG msg{};
    // The result is ignored: the wait only gives a close posted too early 200 ms to show up.
    MsgWaitForMultipleObjects(0, nullptr, false, 200, QS_ALLINPUT);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    HWND hWnd = reinterpret_cast<HWND>(0x7778);
    SetCloseSignalWindow(hWnd);
    // Peeks without waiting, so the held close must be in the queue as soon as the window is
    // named.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, hWnd);
    RemoveCloseSignal();
}

} // namespace
