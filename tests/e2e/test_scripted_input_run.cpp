// The real qel driven by a scripted input file: the steps reach its window (the last one closes it, so
// the client ends by itself, cleanly), and a file it cannot use is reported in the log and ignored.
#include "e2e/client_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using e2e::ClientProcess;

class ScriptedInputRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        m_strGame = m_folder.Path() + "/game";
        std::filesystem::create_directories(m_strGame);
        ASSERT_TRUE(e2e::PrepareGameFolder(m_strGame));
    }
    std::unique_ptr<ClientProcess> Start(const std::string& strSteps) {
        const std::map<std::string, std::string> mapEnv = {
            {"QEL_HEADLESS", "1"}, {"SDL_AUDIODRIVER", "dummy"}, {"QEL_SCRIPTED_INPUT", strSteps}};
        return std::make_unique<ClientProcess>(m_strGame + "/qel", std::vector<std::string>{}, m_folder.Path(), mapEnv,
                                               m_folder.Path(), "scripted");
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }

    e2e::TempFolder m_folder;
    std::string m_strGame;
};

TEST_F(ScriptedInputRun, TheStepsReachTheWindowAndTheLastClosesIt) {
    const std::string strSteps = m_folder.Path() + "/steps.txt";
    std::ofstream(strSteps) << "# move, type, then close the window\n"
                               "at 300 move 10 10\n"
                               "+200 text x\n"
                               "+500 close\n";
    std::unique_ptr<ClientProcess> pClient = Start(strSteps);
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(60000, &nExit)) << "the script's close did not end the client";
    EXPECT_EQ(nExit, 0) << pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(pClient->Stderr())) << pClient->Stderr();
    EXPECT_NE(Log().find("Scripted input: 3 steps from " + strSteps), std::string::npos) << Log();
}

TEST_F(ScriptedInputRun, ABadFileIsReportedAndTheClientRunsWithoutIt) {
    const std::string strSteps = m_folder.Path() + "/bad.txt";
    std::ofstream(strSteps) << "at 100 close\nat 200 fly 1 2\n";
    std::unique_ptr<ClientProcess> pClient = Start(strSteps);
    ASSERT_TRUE(e2e::WaitForText(m_strGame + "/clientlogs.log", "line 2: unknown command fly", 60000))
        << pClient->Stderr();
    ASSERT_TRUE(e2e::WaitForText(m_strGame + "/clientlogs.log", "VertexShader", 60000));
    // Its first step is not played either: the client is still running until asked to close.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(pClient->IsRunning()) << pClient->Stderr();
    ASSERT_TRUE(pClient->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(30000, &nExit));
    EXPECT_EQ(nExit, 0) << pClient->Stderr();
}

} // namespace
