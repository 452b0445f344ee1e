// The self-update: a small test program listed under its own name is downloaded, replaces itself
// (the old one kept as ".old", the file never missing) and the new version starts with the
// arguments and "-noupdate"; a new version that cannot start is used next time; and the script
// fallback moves the new file over the program once it may and starts it.
#include "updater_fixture.h"

#include "packs/updater_internal.h"
#include "platform/base/path.h"

#include <chrono>
#include <thread>

namespace {

using updtest::Contains;
using updtest::UpdaterTest;

// The "new version": a script that notes how it was started.
const std::string kNewVersion = "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > restarted.txt\n";

bool WaitForFile(const std::string& strPath, int nMs) {
    for (int i = 0; i < nMs / 20; ++i) {
        if (std::filesystem::exists(strPath) && std::filesystem::file_size(strPath) > 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class SelfUpdateTest : public UpdaterTest {
protected:
    // Runs the probe as "QEL" in the game folder; its exit code.
    int RunProbe() {
        plat::ProcessStart start;
        start.strProgram = m_strGame + "/QEL";
        start.vArgs = {"-url=" + m_server.BaseUrl(), "-key=" + s_pKey->Public(), "-lang:en"};
        start.strWorkingFolder = m_strGame;
        start.bHidden = true;
        int nPid = plat::StartProcess(start);
        int nCode = -1;
        EXPECT_TRUE(plat::WaitProcess(nPid, 20000, &nCode));
        return nCode;
    }
    void InstallProbe() {
        std::filesystem::copy_file(QEL_SELFUPDATE_PROBE, m_strGame + "/QEL");
        m_strProbe = Read(m_strGame + "/QEL");
    }
    std::string m_strProbe;
};

TEST_F(SelfUpdateTest, ReplacesItselfAndRestartsWithNoUpdate) {
    InstallProbe();
    Publish({{"qel", kNewVersion}, {"data.txt", "data"}});
    EXPECT_EQ(RunProbe(), kUpdateMustExit) << Log();
    ASSERT_TRUE(WaitForFile("restarted.txt", 10000)) << Log();
    EXPECT_EQ(Read("restarted.txt"),
              "[-url=" + m_server.BaseUrl() + "]\n[-key=" + s_pKey->Public() + "]\n[-lang:en]\n[-noupdate]\n");
    EXPECT_EQ(Read("QEL"), kNewVersion);
    EXPECT_EQ(Read("QEL.old"), m_strProbe);
    EXPECT_FALSE(Exists("QEL.upd"));
    EXPECT_EQ(Read("data.txt"), "data");
    auto perms = std::filesystem::status("QEL").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    EXPECT_TRUE(Contains(Log(), "QEL was updated: the new version starts right away (renamed, v141).")) << Log();
}

TEST_F(SelfUpdateTest, NewVersionThatCannotStartIsUsedNextTime) {
    InstallProbe();
    Publish({{"QEL", "not a program"}});
    EXPECT_EQ(RunProbe(), kUpdateFilesReplaced) << Log();
    EXPECT_EQ(Read("QEL"), "not a program");
    EXPECT_EQ(Read("QEL.old"), m_strProbe);
    EXPECT_TRUE(Contains(Log(), "  cannot start the new QEL: it will be used next time")) << Log();
}

TEST_F(SelfUpdateTest, ScriptMovesTheNewVersionInAndStartsIt) {
    Write("prog", "old program");
    Write("prog.upd", kNewVersion);
    std::filesystem::permissions("prog.upd", std::filesystem::perms(0755));
    ASSERT_TRUE(StartSelfUpdateScript(m_strGame + "/prog.upd", m_strGame + "/prog", {"a b", "-noupdate"}, m_strGame,
                                      m_strGame));
    ASSERT_TRUE(WaitForFile("restarted.txt", 15000));
    EXPECT_EQ(Read("restarted.txt"), "[a b]\n[-noupdate]\n");
    EXPECT_EQ(Read("prog"), kNewVersion);
    EXPECT_FALSE(Exists("prog.upd"));
    // The script removes itself.
    for (int i = 0; i < 100 && Exists("qel_selfupdate.sh"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(Exists("qel_selfupdate.sh"));
}

} // namespace
