// The real qel on the sample data, without "-nolauncher": the launcher window comes first and starts the
// game by itself after the sample's short countdown; the game window appears and the launcher closes
// as it shows. A close request while the launcher shows ends the program cleanly before the game starts.
#include "e2e/client_process.h"
#include "e2e/x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using e2e::ClientProcess;
using e2e::XServer;

constexpr int kStartTimeoutMs = 60000;
constexpr int kCloseTimeoutMs = 30000;
// The sample's GM.ini starts the game after this many seconds.
constexpr int kSampleCountdownSeconds = 3;
constexpr const char* kLauncherTitle = "\"Q.E.L - Sample Realm\"";
constexpr const char* kGameTitle = "\"Q.E.L\"";

class LauncherRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        m_strGame = m_folder.Path() + "/game";
        std::filesystem::create_directories(m_strGame);
        ASSERT_TRUE(e2e::PrepareGameFolder(m_strGame));
        // English, so that the launcher's title reads the same in every tool.
        std::ofstream(m_strGame + "/使用者設定.ini", std::ios::binary) << "Language=en\r\nMaxFPS=60\r\n";
    }
    std::unique_ptr<ClientProcess> Start(const std::map<std::string, std::string>& mapEnv, const std::string& strName) {
        return std::make_unique<ClientProcess>(m_strGame + "/qel", std::vector<std::string>{}, m_folder.Path(), mapEnv,
                                               m_folder.Path(), strName);
    }
    void CloseAndCheck(ClientProcess& rClient) {
        ASSERT_TRUE(rClient.IsRunning()) << rClient.Stderr();
        ASSERT_TRUE(rClient.Signal(SIGTERM));
        int nExit = -1;
        ASSERT_TRUE(rClient.Wait(kCloseTimeoutMs, &nExit)) << "the client did not close";
        EXPECT_EQ(nExit, 0) << rClient.Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(rClient.Stderr())) << rClient.Stderr();
    }
    std::string LogPath() const { return m_strGame + "/clientlogs.log"; }

    e2e::TempFolder m_folder;
    std::string m_strGame;
};

const std::map<std::string, std::string> kOffscreen = {
    {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"QEL_HEADLESS", ""}};

TEST_F(LauncherRun, OffscreenTheLauncherCountsDownThenTheGameStarts) {
    const auto tStart = std::chrono::steady_clock::now();
    std::unique_ptr<ClientProcess> pClient = Start(kOffscreen, "offscreen");
    ASSERT_TRUE(e2e::WaitForText(LogPath(), "VertexShader", kStartTimeoutMs)) << pClient->Stderr();
    // The game's log begins only once the launcher let it go.
    EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(kSampleCountdownSeconds));
    EXPECT_EQ(pClient->Stderr().find("no display"), std::string::npos) << pClient->Stderr();
    CloseAndCheck(*pClient);
}

TEST_F(LauncherRun, OffscreenACloseRequestWhileTheLauncherShowsEndsTheProgram) {
    std::unique_ptr<ClientProcess> pClient = Start(kOffscreen, "offscreen_close");
    // Well inside the countdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    CloseAndCheck(*pClient);
    EXPECT_FALSE(std::filesystem::exists(LogPath())) << "the game never started: " << e2e::ReadFile(LogPath());
}

TEST_F(LauncherRun, UnderXvfbTheLauncherShowsFirstAndClosesWhenTheGameWindowShows) {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb and xwininfo are needed";
    }
    XServer x(m_folder.Path());
    ASSERT_TRUE(x.IsRunning());
    // SDL's D-Bus connection keeps a small allocation to the end of the process: not ours to free.
    std::ofstream(m_folder.Path() + "/lsan.supp") << "leak:libdbus-1.so\n";
    std::unique_ptr<ClientProcess> pClient = Start({{"DISPLAY", x.Display()},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"QEL_HEADLESS", ""},
                                                    {"SDL_VIDEODRIVER", ""},
                                                    {"LSAN_OPTIONS", "suppressions=" + m_folder.Path() + "/lsan.supp"}},
                                                   "x11");
    bool bLauncherViewable = false;
    bool bGameViewableWithLauncher = false;
    // Polls are timed, not counted: under load each xwininfo call takes its time too.
    const auto tShowBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!bLauncherViewable && pClient->IsRunning() && std::chrono::steady_clock::now() < tShowBy) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        bLauncherViewable = x.Tree().find(kLauncherTitle) != std::string::npos && x.IsViewable("Q.E.L - Sample Realm");
        bGameViewableWithLauncher = bLauncherViewable && x.IsViewable("Q.E.L");
    }
    ASSERT_TRUE(bLauncherViewable) << x.Tree() << pClient->Stderr();
    EXPECT_FALSE(bGameViewableWithLauncher) << "the game window stays hidden while the launcher shows";
    // After the countdown the game loads behind the launcher; the launcher goes once the game window shows.
    bool bLauncherGone = false;
    const auto tGoneBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!bLauncherGone && pClient->IsRunning() && std::chrono::steady_clock::now() < tGoneBy) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bLauncherGone = x.IsGone(kLauncherTitle);
    }
    ASSERT_TRUE(bLauncherGone) << x.Tree() << pClient->Stderr();
    EXPECT_TRUE(x.Tree().find(kGameTitle) != std::string::npos);
    EXPECT_TRUE(x.IsViewable("Q.E.L")) << x.Tree();
    CloseAndCheck(*pClient);
}

TEST_F(LauncherRun, UnderXvfbACloseRequestClosesTheLauncher) {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb and xwininfo are needed";
    }
    // A longer countdown leaves time to look.
    std::filesystem::remove_all(m_strGame + "/Lang");
    XServer x(m_folder.Path());
    ASSERT_TRUE(x.IsRunning());
    std::ofstream(m_folder.Path() + "/lsan.supp") << "leak:libdbus-1.so\n";
    std::unique_ptr<ClientProcess> pClient = Start({{"DISPLAY", x.Display()},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"QEL_HEADLESS", ""},
                                                    {"SDL_VIDEODRIVER", ""},
                                                    {"LSAN_OPTIONS", "suppressions=" + m_folder.Path() + "/lsan.supp"}},
                                                   "x11_close");
    // Without the packs there is no title setting: the launcher is called "Q.E.L" and never starts alone.
    bool bSeen = false;
    const auto tSeenBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!bSeen && pClient->IsRunning() && std::chrono::steady_clock::now() < tSeenBy) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bSeen = x.IsViewable("Q.E.L");
    }
    ASSERT_TRUE(bSeen) << (pClient->IsRunning() ? "the client still runs\n" : "the client has ended\n") << x.Tree()
                       << pClient->Stderr();
    CloseAndCheck(*pClient);
    EXPECT_FALSE(std::filesystem::exists(LogPath())) << "the game never started";
}

// The X server goes away under the running client: while the launcher shows alone, and once the game has
// started behind it. The client logs the lost display and ends within seconds with an error code, with no
// crash report (Xlib's own handler exited from inside the frame, and the launcher's threads, still joinable,
// ended the program in std::terminate).
struct LostDisplayCase {
    const char* szName;
    const char* szLogMark; // the client log holds this before the server goes; "": the launcher window shows
};

class LauncherRunLosingTheDisplay : public LauncherRun, public testing::WithParamInterface<LostDisplayCase> {};

TEST_P(LauncherRunLosingTheDisplay, LogsItAndEndsWithAnErrorWithoutACrashReport) {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb and xwininfo are needed";
    }
    XServer x(m_folder.Path());
    ASSERT_TRUE(x.IsRunning());
    std::ofstream(m_folder.Path() + "/lsan.supp") << "leak:libdbus-1.so\n";
    std::unique_ptr<ClientProcess> pClient = Start({{"DISPLAY", x.Display()},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"QEL_HEADLESS", ""},
                                                    {"SDL_VIDEODRIVER", ""},
                                                    {"LSAN_OPTIONS", "suppressions=" + m_folder.Path() + "/lsan.supp"}},
                                                   "x11_lost");
    const std::string strMark = GetParam().szLogMark;
    if (strMark.empty()) {
        bool bSeen = false;
        const auto tSeenBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        while (!bSeen && pClient->IsRunning() && std::chrono::steady_clock::now() < tSeenBy) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            bSeen = x.IsViewable("Q.E.L - Sample Realm");
        }
        ASSERT_TRUE(bSeen) << x.Tree() << pClient->Stderr();
    } else {
        ASSERT_TRUE(e2e::WaitForText(LogPath(), strMark, kStartTimeoutMs)) << pClient->Stderr();
    }
    ASSERT_TRUE(pClient->IsRunning()) << pClient->Stderr();
    ASSERT_TRUE(x.Kill());
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(20000, &nExit)) << "the client runs on without its display";
    EXPECT_NE(nExit, 0) << pClient->Stderr();
    EXPECT_LT(nExit, 128) << "an exit, not a signal: " << pClient->Stderr();
    const std::vector<std::string> vLines = e2e::LogLines(e2e::ReadFile(LogPath()));
    const std::string strLost = "Display lost (DISPLAY=" + x.Display() + "): the program ends";
    EXPECT_NE(std::find(vLines.begin(), vLines.end(), strLost), vLines.end()) << e2e::ReadFile(LogPath());
    EXPECT_FALSE(std::filesystem::exists(m_strGame + "/QEL_crash.txt")) << e2e::ReadFile(m_strGame + "/QEL_crash.txt");
    EXPECT_EQ(pClient->Stderr().find("terminate"), std::string::npos) << pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(pClient->Stderr())) << pClient->Stderr();
}

INSTANTIATE_TEST_SUITE_P(Moments, LauncherRunLosingTheDisplay,
                         testing::Values(LostDisplayCase{"WhileTheLauncherShows", ""},
                                         LostDisplayCase{"OnceTheGameRuns", "VertexShader"}),
                         [](const testing::TestParamInfo<LostDisplayCase>& info) {
                             return std::string(info.param.szName);
                         });

} // namespace
