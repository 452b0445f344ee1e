// The real qel on the sample data, without "-nolauncher": the launcher window comes first and starts the
// game by itself after the sample's short countdown; the game window appears and the launcher closes
// as it shows. A close request while the launcher shows ends the program cleanly before the game starts.
#include "e2e/client_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using e2e::ClientProcess;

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

// -noreset: a server left without clients, as between two polls before the client connects, resets and
// drops with its old clients one that connected meanwhile, whose window then never shows.
class XServer {
public:
    explicit XServer(const std::string& strFolder)
        : m_xvfb("/usr/bin/Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 strFolder, {}, strFolder, "xvfb_launcher"),
          m_strFolder(strFolder) {
        // Xvfb picks a free display and writes its number to its stdout, so runs side by side never share one.
        const std::string strOut = strFolder + "/xvfb_launcher.out";
        if (m_xvfb.IsRunning() && e2e::WaitForText(strOut, "\n", 60000)) {
            const std::string strNumber = e2e::ReadFile(strOut);
            if (!strNumber.empty() && strNumber[0] >= '0' && strNumber[0] <= '9') {
                m_strDisplay = ":" + std::to_string(std::atoi(strNumber.c_str()));
            }
        }
    }
    ~XServer() {
        m_xvfb.Signal(SIGTERM);
        int nExit = -1;
        m_xvfb.Wait(10000, &nExit);
    }
    bool IsRunning() { return !m_strDisplay.empty() && m_xvfb.IsRunning(); }
    const std::string& Display() const { return m_strDisplay; }
    // A window destroyed while xwininfo walks the tree ends it with an X error and a partial listing, so
    // only a query that ran to its end counts; a failed one is asked again.
    std::optional<std::string> QueryOnce(const std::vector<std::string>& vArgs) {
        std::vector<std::string> vAll = vArgs;
        vAll.insert(vAll.end(), {"-display", m_strDisplay});
        ClientProcess query("/usr/bin/xwininfo", vAll, m_strFolder, {}, m_strFolder, "xwininfo");
        int nExit = -1;
        if (!query.Wait(10000, &nExit) || nExit != 0) {
            return std::nullopt;
        }
        return query.Stdout();
    }
    std::string Query(const std::vector<std::string>& vArgs, int nTries = 20) {
        for (int nTry = 0; nTry < nTries; ++nTry) {
            if (std::optional<std::string> strOut = QueryOnce(vArgs)) {
                return *strOut;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    std::string Tree() { return Query({"-root", "-tree"}); }
    // xwininfo also fails on a name no window has yet, so a few tries only.
    bool IsViewable(const std::string& strName) {
        return Query({"-name", strName}, 3).find("Map State: IsViewable") != std::string::npos;
    }
    // Gone only by a whole listing of the tree, never by a failed one.
    bool IsGone(const std::string& strQuotedTitle) {
        const std::optional<std::string> strTree = QueryOnce({"-root", "-tree"});
        return strTree && strTree->find("0x") != std::string::npos &&
               strTree->find(strQuotedTitle) == std::string::npos;
    }

private:
    std::string m_strDisplay;
    ClientProcess m_xvfb;
    std::string m_strFolder;
};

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

} // namespace
