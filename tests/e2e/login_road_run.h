// The fixture of the runs of the real qel against the test server's login road: a game folder with the
// sample data (the title shows at once, so a screenshot does not depend on when it is taken), the server on
// a port of the system's choice with the sample server list pointing at it, and the client driven by a
// scripted input file under Mesa's offscreen window.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/client_process.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_scenes.h"

namespace e2e {

// The login road's scripted input in pieces (the design points of the sample layouts), each step waiting for
// the window it clicks, so a slow machine only makes the road slower. The ids are the sample layouts' control
// ids: the server list 65542, the channel list 65543, the account input 65871, the keypad 66432 with its first
// digit 66437, the character's information panel 1282, the enter button 4612; scene codes 7 (server select),
// 5 (character select), 0 (the field).
// The server-select scene with its server list shown.
#define QEL_E2E_SERVER_LIST_STEPS                                                                                      \
    "design 1024 768\n"                                                                                                \
    "wait scene 7 60000\n"                                                                                             \
    "wait shown 65542\n"
// The second server row, its first channel and the sample account's login, up to the enter key.
#define QEL_E2E_LOGIN_STEPS                                                                                            \
    "+300 click 430 376\n"                                                                                             \
    "wait shown 65543\n"                                                                                               \
    "+300 click 580 351\n"                                                                                             \
    "wait enabled 65871\n"                                                                                             \
    "+300 click 560 342\n"                                                                                             \
    "+200 text sampleuser\n"                                                                                           \
    "+200 click 560 382\n"                                                                                             \
    "+200 text qelpass1\n"                                                                                             \
    "+200 key enter\n"
// Character select: four keypad buttons and confirm (which digits they show is random; any four do), until
// the confirm closes the keypad and the server has accepted the password (4062) and sent the character list
// with it (which shows the list view again; the client logs it).
#define QEL_E2E_SECOND_PASSWORD_STEPS                                                                                  \
    "wait scene 5 60000\n"                                                                                             \
    "wait enabled 66437\n"                                                                                             \
    "+300 click 427 312\n"                                                                                             \
    "+200 click 483 312\n"                                                                                             \
    "+200 click 539 312\n"                                                                                             \
    "+200 click 595 312\n"                                                                                             \
    "+200 click 437 482\n"                                                                                             \
    "wait hidden 66432\n"                                                                                              \
    "wait message 4062\n"                                                                                              \
    "wait log Character list received\n"
// The first sample character picked and entered, until the field scene has started. The pointer rests over
// the character once the list view's camera path, started again by the list, has ended (the client logs it
// after the list's line; the pick's own move to the character ends under another name), so a frame picks
// it; the pick shows the information panel (1282).
#define QEL_E2E_ENTER_FIELD_STEPS                                                                                      \
    "wait log Camera: the path UI\\SelCamAction ends\n"                                                                \
    "+300 move 652 345\n"                                                                                              \
    "+300 click 652 345\n"                                                                                             \
    "wait shown 1282\n"                                                                                                \
    "wait enabled 4612\n"                                                                                              \
    "+300 click 95 623\n"                                                                                              \
    "wait scene 0 60000\n"                                                                                             \
    "wait log >> Init Field Scene::End\n"

// The scripted input from the title into the field. The field runs append their own steps to it; their
// times count from the field's start.
constexpr const char* kIntoTheFieldSteps =
    QEL_E2E_SERVER_LIST_STEPS QEL_E2E_LOGIN_STEPS QEL_E2E_SECOND_PASSWORD_STEPS QEL_E2E_ENTER_FIELD_STEPS;

class LoginRoadRun : public testing::Test {
protected:
    static constexpr int kStartTimeoutMs = 60000;

    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        m_strGame = m_folder.Path() + "/game";
        std::filesystem::create_directories(m_strGame);
        ASSERT_TRUE(PrepareGameFolder(m_strGame));
        sampledata::SampleDisplayWords words = sampledata::SampleDisplayRecord();
        words.anWords[6] = 0;
        WriteBytes(m_strGame + "/Config.bin", sampledata::BuildConfigBin(words));
    }
    void TearDown() override {
        if (HasFailure()) {
            m_folder.MarkFailed();
        }
        if (m_pServer != nullptr && m_pServer->IsRunning()) {
            m_pServer->Signal(SIGTERM);
            int nExit = -1;
            m_pServer->Wait(10000, &nExit);
        }
    }
    static void WriteBytes(const std::string& strPath, const std::vector<uint8_t>& v) {
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
    }
    // Starts the login road and points the sample server list at it; false when it does not listen.
    // vExtraArgs follow the road's (a scenario file, say). The server serves the guild emblems on a port of
    // its own, which the game folder's GM.ini then names: runs side by side never share one.
    bool StartServer(const std::vector<std::string>& vExtraArgs = {}) {
        std::vector<std::string> vArgs = {
            "--road",        "login", "--port", "0", "--profile", std::string(QEL_SOURCE_DIR) + "/data/protocol.ini",
            "--emblem-port", "0"};
        vArgs.insert(vArgs.end(), vExtraArgs.begin(), vExtraArgs.end());
        m_pServer = std::make_unique<ClientProcess>(std::string(QEL_BINARY_DIR) + "/tools/testserver/qel_testserver",
                                                    vArgs, m_folder.Path(), std::map<std::string, std::string>{},
                                                    m_folder.Path(), "server");
        const std::string strOut = m_folder.Path() + "/server.out";
        const std::string strMark = "listening on 127.0.0.1:";
        if (!WaitForText(strOut, strMark, kStartTimeoutMs)) {
            return false;
        }
        const std::string strText = ReadFile(strOut);
        const size_t uAt = strText.find(strMark);
        const int nPort = uAt == std::string::npos ? 0 : std::atoi(strText.c_str() + uAt + strMark.size());
        if (nPort <= 0) {
            return false;
        }
        WriteBytes(m_strGame + "/serverlist.bin", sampledata::BuildLocalServerList(nPort));
        const std::string strEmblems = "emblems on 127.0.0.1:";
        const size_t uEmblemsAt = strText.find(strEmblems);
        const int nEmblemPort =
            uEmblemsAt == std::string::npos ? 0 : std::atoi(strText.c_str() + uEmblemsAt + strEmblems.size());
        return nEmblemPort > 0 && sampledata::WriteLauncherFiles(m_strGame, nEmblemPort);
    }
    // The client with the steps as its scripted input; the background's sky and snow follow the date.
    // mapExtraEnv adds to (or replaces in) the client's environment.
    std::unique_ptr<ClientProcess> StartClient(const std::string& strSteps, const std::vector<std::string>& vArgs = {},
                                               const std::map<std::string, std::string>& mapExtraEnv = {}) {
        const std::string strFile = m_folder.Path() + "/steps.txt";
        std::ofstream(strFile) << strSteps;
        std::map<std::string, std::string> mapEnv = {{"SDL_VIDEODRIVER", "offscreen"},
                                                     {"SDL_AUDIODRIVER", "dummy"},
                                                     {"QEL_HEADLESS", ""},
                                                     {"QEL_SCRIPTED_INPUT", strFile},
                                                     {"QEL_LOCAL_DATE", "2026-01-02"},
                                                     // Mesa's software rasterizer takes a thread per core
                                                     // otherwise: many clients side by side would crowd out
                                                     // each other's frames.
                                                     {"LP_NUM_THREADS", "2"}};
        for (const auto& [strName, strValue] : mapExtraEnv) {
            mapEnv[strName] = strValue;
        }
        return std::make_unique<ClientProcess>(m_strGame + "/qel", vArgs, m_folder.Path(), mapEnv, m_folder.Path(),
                                               "client");
    }

    // Waits for the client to close by itself and expects a clean end: exit code 0 and no sanitizer report.
    // False when it did not close in time.
    bool FinishRun(ClientProcess& client, int nTimeoutMs) const {
        int nExit = -1;
        if (!client.Wait(nTimeoutMs, &nExit)) {
            ADD_FAILURE() << "the client did not close in " << nTimeoutMs << " ms; its log ends:\n" << LogTail();
            return false;
        }
        const std::string strErr = client.Stderr();
        EXPECT_FALSE(HasSanitizerReport(strErr)) << strErr;
        EXPECT_EQ(nExit, 0) << strErr << "the client log ends:\n" << LogTail();
        return true;
    }
    std::string Road() const { return m_pServer->Stdout(); }
    // The client log's last lines, where a run that hangs shows how far it came.
    std::string LogTail(size_t uLines = 25) const {
        const std::vector<std::string> vLines = LogLines(ReadFile(m_strGame + "/clientlogs.log"));
        std::string strTail;
        for (size_t i = vLines.size() > uLines ? vLines.size() - uLines : 0; i < vLines.size(); ++i) {
            strTail += vLines[i] + "\n";
        }
        return strTail;
    }
    // The road went into the field and met every expectation of its scenario (a missed one is a FAULT).
    static void ExpectFieldRoad(const std::string& strRoad) {
        EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
        EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    }

    TempFolder m_folder;
    std::string m_strGame;
    std::unique_ptr<ClientProcess> m_pServer;
};

} // namespace e2e
