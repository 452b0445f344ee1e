// The real qel in a game folder made by the sample data generator: headless it runs its main loop and
// closes cleanly on SIGTERM (exit code 0, the log lines in order, no sanitizer report); a second start
// while it runs ends at once; with an offscreen SDL window and under Xvfb it opens a real window.
#include "e2e/client_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using e2e::ClientProcess;

constexpr int kStartTimeoutMs = 60000;
constexpr int kCloseTimeoutMs = 30000;

class ClientRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        m_strGame = m_folder.Path() + "/game";
        std::filesystem::create_directories(m_strGame);
        ASSERT_TRUE(e2e::PrepareGameFolder(m_strGame));
        // The user settings: paced frames, and the high-DPI line in the log.
        std::ofstream(m_strGame + "/使用者設定.ini", std::ios::binary) << "HiDPI=1\r\nMaxFPS=60\r\n";
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
    std::unique_ptr<ClientProcess> Start(const std::map<std::string, std::string>& mapEnv, const std::string& strName) {
        // Started from another folder: the program makes its own folder the current one.
        return std::make_unique<ClientProcess>(m_strGame + "/qel", std::vector<std::string>{}, m_folder.Path(), mapEnv,
                                               m_folder.Path(), strName);
    }
    // Closes the client as a desktop does and checks that it ended cleanly.
    void CloseAndCheck(ClientProcess& rClient) {
        ASSERT_TRUE(rClient.IsRunning()) << rClient.Stderr();
        ASSERT_TRUE(rClient.Signal(SIGTERM));
        int nExit = -1;
        ASSERT_TRUE(rClient.Wait(kCloseTimeoutMs, &nExit)) << "the client did not close";
        EXPECT_EQ(nExit, 0) << rClient.Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(rClient.Stderr())) << rClient.Stderr();
        EXPECT_EQ(rClient.Stdout().find("[Error]"), std::string::npos) << "no error box: " << rClient.Stdout();
    }

    // An X server of its own: Xvfb picks a free display and writes its number to its stdout (-displayfd),
    // so runs side by side never ask for the same one. Empty when it did not come up. -noreset: a server left
    // without clients between two polls would reset and drop a client that connected meanwhile.
    static std::string StartXvfb(std::unique_ptr<ClientProcess>& rpXvfb, const std::string& strFolder,
                                 const std::string& strName) {
        rpXvfb = std::make_unique<ClientProcess>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            strFolder, std::map<std::string, std::string>{}, strFolder, strName);
        if (!rpXvfb->IsRunning() || !e2e::WaitForText(strFolder + "/" + strName + ".out", "\n", kStartTimeoutMs)) {
            return {};
        }
        const std::string strNumber = e2e::ReadFile(strFolder + "/" + strName + ".out");
        const int nDisplay = std::atoi(strNumber.c_str());
        return strNumber.empty() || strNumber[0] < '0' || strNumber[0] > '9' ? std::string()
                                                                             : ":" + std::to_string(nDisplay);
    }

    e2e::TempFolder m_folder;
    std::string m_strGame;
};

const std::map<std::string, std::string> kHeadless = {{"QEL_HEADLESS", "1"}, {"SDL_AUDIODRIVER", "dummy"}};
const std::string kThirdPartyLeaks = QEL_SOURCE_DIR "/scripts/lsan_third_party.supp";

TEST_F(ClientRun, HeadlessItRunsItsLoopOnTheSampleDataAndClosesCleanly) {
    std::unique_ptr<ClientProcess> pClient = Start(kHeadless, "first");
    ASSERT_TRUE(e2e::WaitForText(m_strGame + "/clientlogs.log", "VertexShader", kStartTimeoutMs)) << pClient->Stderr();
    // Frames run paced at 60 a second meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(pClient->IsRunning()) << pClient->Stderr();

    // A second start in the same folder finds the running client and ends at once, before it touches the log.
    const std::string strLogBefore = Log();
    const auto tStart = std::chrono::steady_clock::now();
    std::unique_ptr<ClientProcess> pSecond = Start(kHeadless, "second");
    int nSecondExit = -1;
    ASSERT_TRUE(pSecond->Wait(20000, &nSecondExit));
    EXPECT_EQ(nSecondExit, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(10));
    EXPECT_EQ(Log(), strLogBefore);
    EXPECT_TRUE(pClient->IsRunning());

    CloseAndCheck(*pClient);
    const std::vector<std::string> vLines = e2e::LogLines(Log());
    const std::vector<std::string> vExpected = {
        "------------------------------------------", ">>> Logging system turn on.", ">> mark ",
        "HiDPI: game window DPI aware (thread)", "VertexShader HW Accel Enabled"};
    ASSERT_GE(vLines.size(), vExpected.size()) << Log();
    for (size_t u = 0; u < vExpected.size(); ++u) {
        EXPECT_EQ(vLines[u], vExpected[u]) << "line " << u << " of\n" << Log();
    }
    EXPECT_EQ(Log().find("Failed"), std::string::npos) << Log();
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/clientlogs.log")) << "the log is the game folder's";
}

TEST_F(ClientRun, AGameFolderNamedLikeAnOptionStartsTheGame) {
    // Pack mode would build packs and end without a log; the path is no option.
    const std::string strGame = m_folder.Path() + "/x-pack -crashtest";
    std::filesystem::create_directories(strGame);
    ASSERT_TRUE(e2e::PrepareGameFolder(strGame));
    ClientProcess client(strGame + "/qel", {}, m_folder.Path(), kHeadless, m_folder.Path(), "folder");
    ASSERT_TRUE(e2e::WaitForText(strGame + "/clientlogs.log", "VertexShader", kStartTimeoutMs)) << client.Stdout();
    EXPECT_EQ(client.Stdout().find(".pak"), std::string::npos) << client.Stdout();
    EXPECT_FALSE(std::filesystem::exists(strGame + "/QEL_crash.txt"));
    CloseAndCheck(client);
}

TEST_F(ClientRun, WithAnOffscreenWindowItStartsAndCloses) {
    std::unique_ptr<ClientProcess> pClient =
        Start({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"QEL_HEADLESS", ""}}, "offscreen");
    ASSERT_TRUE(e2e::WaitForText(m_strGame + "/clientlogs.log", "VertexShader", kStartTimeoutMs)) << pClient->Stderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(pClient->Stderr().find("no display"), std::string::npos) << "a real SDL window, not the headless one";
    EXPECT_EQ(pClient->Stderr().find("OpenGL not available"), std::string::npos) << "frames are drawn with OpenGL";
    CloseAndCheck(*pClient);
}

// Under an X server of its own, the game window appears on the screen with its title.
TEST_F(ClientRun, UnderXvfbTheGameWindowAppears) {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb and xwininfo are needed";
    }
    std::unique_ptr<ClientProcess> pXvfb;
    const std::string strDisplay = StartXvfb(pXvfb, m_folder.Path(), "xvfb");
    ASSERT_FALSE(strDisplay.empty()) << pXvfb->Stderr();
    ClientProcess& xvfb = *pXvfb;
    // SDL's D-Bus connection keeps a small allocation to the end of the process: not ours to free.
    std::unique_ptr<ClientProcess> pClient = Start({{"DISPLAY", strDisplay},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"QEL_HEADLESS", ""},
                                                    {"SDL_VIDEODRIVER", ""},
                                                    {"LSAN_OPTIONS", "suppressions=" + kThirdPartyLeaks}},
                                                   "x11");
    bool bSeen = false;
    std::string strTree;
    // Polls are timed, not counted: under load each xwininfo call takes its time too.
    const auto tSeenBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!bSeen && pClient->IsRunning() && std::chrono::steady_clock::now() < tSeenBy) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ClientProcess query("/usr/bin/xwininfo", {"-root", "-tree", "-display", strDisplay}, m_folder.Path(), {},
                            m_folder.Path(), "xwininfo");
        int nExit = -1;
        query.Wait(10000, &nExit);
        strTree = query.Stdout();
        bSeen = strTree.find("\"Q.E.L\"") != std::string::npos;
    }
    EXPECT_TRUE(bSeen) << strTree << pClient->Stderr();
    CloseAndCheck(*pClient);
    xvfb.Signal(SIGTERM);
    int nExit = -1;
    xvfb.Wait(10000, &nExit);
}

// A display number no X server holds: neither its lock file nor its socket exists. High numbers, far from
// the ones Xvfb -displayfd hands out from 0 up.
std::string UnusedDisplay() {
    for (int n = 470; n < 970; ++n) {
        const std::string strNumber = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X" + strNumber + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + strNumber)) {
            return ":" + strNumber;
        }
    }
    return {};
}

// Over a remote shell DISPLAY names no server: the program says so and ends within seconds with an error,
// instead of running on SDL's offscreen driver where nobody sees it, forever. So does a run that asked for
// X11 or Wayland by SDL_VIDEODRIVER where there is none (only "offscreen" and "dummy" ask for no window),
// and a desktop session that names only a Wayland display that is not there. Started directly and by the
// run script (which passes the exit code on). The refusal adds its line to the end of the last run's log.
struct NoDisplayCase {
    const char* szName;
    bool bScript;
    const char* szVideoDriver;
    bool bX11Display;      // DISPLAY names an X display nobody serves, else it is unset
    const char* szWayland; // WAYLAND_DISPLAY
};

class ClientRunWithoutDisplay : public ClientRun, public testing::WithParamInterface<NoDisplayCase> {};

TEST_P(ClientRunWithoutDisplay, SaysSoAndEndsWithAnError) {
    const NoDisplayCase& c = GetParam();
    const std::string strDisplay = c.bX11Display ? UnusedDisplay() : std::string();
    ASSERT_TRUE(!c.bX11Display || !strDisplay.empty());
    const std::string strGame = c.bScript ? m_folder.Path() + "/run" : m_strGame;
    const std::map<std::string, std::string> mapEnv = {
        {"DISPLAY", strDisplay},   {"WAYLAND_DISPLAY", c.szWayland},     {"SDL_AUDIODRIVER", "dummy"},
        {"QEL_HEADLESS", ""},      {"SDL_VIDEODRIVER", c.szVideoDriver}, {"QEL_BUILD_DIR", QEL_BINARY_DIR},
        {"QEL_GAME_DIR", strGame}, {"QEL_NO_TEST_SERVER", "1"},          {"XDG_RUNTIME_DIR", m_folder.Path()}};
    std::string strDescribed = c.bX11Display ? "DISPLAY=" + strDisplay : std::string("DISPLAY not set");
    if (c.szWayland[0] != '\0') {
        strDescribed += std::string(", WAYLAND_DISPLAY=") + c.szWayland;
    }
    if (c.szVideoDriver[0] != '\0') {
        strDescribed += std::string(", SDL_VIDEODRIVER=") + c.szVideoDriver;
    }
    // The last run's log, which ended with a lost display.
    const std::string strLastRun = "03/01 10:00:00 - Display lost (DISPLAY=:9): the program ends";
    if (!c.bScript) {
        std::ofstream(strGame + "/clientlogs.log", std::ios::binary) << strLastRun << "\r\n";
    }
    std::unique_ptr<ClientProcess> pClient =
        c.bScript
            ? std::make_unique<ClientProcess>("/bin/bash", std::vector<std::string>{QEL_SOURCE_DIR "/scripts/run.sh"},
                                              m_folder.Path(), mapEnv, m_folder.Path(), "script")
            : Start(mapEnv, "nodisplay");
    // The run script writes the sample data set first; the client itself ends within seconds.
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(c.bScript ? 180000 : 20000, &nExit)) << "the client is still running";
    EXPECT_NE(nExit, 0);
    EXPECT_LT(nExit, 128) << "an exit, not a signal: " << pClient->Stderr();
    EXPECT_NE(pClient->Stderr().find("no display could be opened (" + strDescribed + ")"), std::string::npos)
        << pClient->Stderr();
    const std::string strLog = e2e::ReadFile(strGame + "/clientlogs.log");
    const std::vector<std::string> vLines = e2e::LogLines(strLog);
    EXPECT_NE(std::find(vLines.begin(), vLines.end(), "No display could be opened (" + strDescribed + ")"),
              vLines.end())
        << strLog;
    if (!c.bScript) {
        EXPECT_EQ(strLog.rfind(strLastRun + "\r\n", 0), 0u) << "the last run's log is kept\n" << strLog;
    }
    EXPECT_FALSE(std::filesystem::exists(strGame + "/QEL_crash.txt"));
    EXPECT_FALSE(e2e::HasSanitizerReport(pClient->Stderr())) << pClient->Stderr();
}

INSTANTIATE_TEST_SUITE_P(Starts, ClientRunWithoutDisplay,
                         testing::Values(NoDisplayCase{"Client", false, "", true, ""},
                                         NoDisplayCase{"RunScript", true, "", true, ""},
                                         NoDisplayCase{"X11Asked", false, "x11", true, ""},
                                         NoDisplayCase{"WaylandAsked", false, "wayland", false, "qel-no-compositor"},
                                         NoDisplayCase{"OnlyAWaylandDisplay", false, "", false, "qel-no-compositor"}),
                         [](const testing::TestParamInfo<NoDisplayCase>& info) {
                             return std::string(info.param.szName);
                         });

// The run script on the sanitizer build in a real window: the block SDL's D-Bus connection keeps is let
// off by the script's own suppressions, so closing the window ends without a leak report.
TEST_F(ClientRun, RunScriptClosesARealWindowWithoutAThirdPartyLeakReport) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    std::unique_ptr<ClientProcess> pXvfb;
    const std::string strDisplay = StartXvfb(pXvfb, m_folder.Path(), "xvfb-run");
    ASSERT_FALSE(strDisplay.empty()) << pXvfb->Stderr();
    ClientProcess& xvfb = *pXvfb;
    const std::string strGame = m_folder.Path() + "/run";
    ClientProcess script("/bin/bash", {QEL_SOURCE_DIR "/scripts/run.sh"}, m_folder.Path(),
                         {{"DISPLAY", strDisplay},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"QEL_HEADLESS", ""},
                          {"SDL_VIDEODRIVER", ""},
                          {"LSAN_OPTIONS", ""},
                          {"QEL_BUILD_DIR", QEL_BINARY_DIR},
                          {"QEL_GAME_DIR", strGame}},
                         m_folder.Path(), "script");
    ASSERT_TRUE(e2e::WaitForText(strGame + "/clientlogs.log", "VertexShader", kStartTimeoutMs)) << script.Stderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // The script waits for qel (the test server runs beside it): the close goes to qel as the window
    // manager's would.
    const std::string strChildren =
        e2e::ReadFile("/proc/" + std::to_string(script.Pid()) + "/task/" + std::to_string(script.Pid()) + "/children");
    int nClient = 0;
    std::istringstream children(strChildren);
    for (int nPid = 0; children >> nPid;) {
        if (e2e::ReadFile("/proc/" + std::to_string(nPid) + "/comm") == "qel\n") {
            nClient = nPid;
        }
    }
    ASSERT_GT(nClient, 0) << strChildren;
    ASSERT_EQ(kill(nClient, SIGTERM), 0);
    int nExit = -1;
    ASSERT_TRUE(script.Wait(kCloseTimeoutMs, &nExit)) << "the client did not close";
    EXPECT_EQ(nExit, 0) << script.Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(script.Stderr())) << script.Stderr();
    EXPECT_NE(script.Stdout().find("run: client log at"), std::string::npos) << script.Stdout();
    xvfb.Signal(SIGTERM);
    xvfb.Wait(10000, &nExit);
}

} // namespace
