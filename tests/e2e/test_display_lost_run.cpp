// The real qel in the field on an X server of the test's own, against the test server's login road: the X
// server goes away under it. The client sends the field's leave message (942) as a close would, logs the
// lost display and ends with an error code within seconds, without a crash report.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/x_server.h"

namespace {

using e2e::ClientProcess;

using DisplayLostRun = e2e::LoginRoadRun;

TEST_F(DisplayLostRun, InTheFieldTheClientLeavesTheGameAndEndsWithAnError) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    e2e::XServer x(m_folder.Path());
    ASSERT_TRUE(x.IsRunning());
    ASSERT_TRUE(StartServer()) << e2e::ReadFile(m_folder.Path() + "/server.err");
    // SDL's D-Bus connection keeps a small allocation to the end of the process: not ours to free.
    std::ofstream(m_folder.Path() + "/lsan.supp") << "leak:libdbus-1.so\n";
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(e2e::kIntoTheFieldSteps, {},
                    {{"SDL_VIDEODRIVER", ""},
                     {"WAYLAND_DISPLAY", ""},
                     {"DISPLAY", x.Display()},
                     {"LSAN_OPTIONS", "suppressions=" + m_folder.Path() + "/lsan.supp"}});
    const std::string strLogPath = m_strGame + "/clientlogs.log";
    ASSERT_TRUE(e2e::WaitForText(strLogPath, ">> Init Field Scene::End", 180000)) << LogTail() << pClient->Stderr();
    // A few frames in the field.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(pClient->IsRunning()) << pClient->Stderr();
    ASSERT_EQ(Road().find("message 942"), std::string::npos) << "no leave before the display goes";
    const auto tLost = std::chrono::steady_clock::now();
    ASSERT_TRUE(x.Kill());

    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(20000, &nExit)) << "the client runs on without its display\n" << LogTail();
    // The leave message's flush and the launcher's threads are bounded: the end follows within seconds.
    const auto elapsed = std::chrono::steady_clock::now() - tLost;
    EXPECT_LT(elapsed, std::chrono::seconds(4))
        << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
    EXPECT_NE(nExit, 0) << pClient->Stderr();
    EXPECT_NE(pClient->Stderr().find("was lost; the program ends"), std::string::npos) << pClient->Stderr();
    EXPECT_LT(nExit, 128) << "an exit, not a signal: " << pClient->Stderr();
    EXPECT_TRUE(e2e::WaitForText(m_folder.Path() + "/server.out", "message 942", 5000)) << Road();
    const std::vector<std::string> vLines = e2e::LogLines(e2e::ReadFile(strLogPath));
    const auto itLost =
        std::find(vLines.begin(), vLines.end(), "Display lost (DISPLAY=" + x.Display() + "): the program ends");
    ASSERT_NE(itLost, vLines.end()) << LogTail();
    EXPECT_NE(std::find(itLost, vLines.end(), "Leave game requested"), vLines.end()) << LogTail();
    EXPECT_FALSE(std::filesystem::exists(m_strGame + "/QEL_crash.txt")) << e2e::ReadFile(m_strGame + "/QEL_crash.txt");
    EXPECT_FALSE(e2e::HasSanitizerReport(pClient->Stderr())) << pClient->Stderr();
}

} // namespace
