// The qel_sampledata program: its options (help, unknown ones) never become a game folder, and the world
// it writes carries the user settings file of a fresh installation, which the client reads as 60 frames a
// second, while a folder that already has the player's settings keeps them byte for byte.
#include "e2e/client_process.h"
#include "packs/settings.h"
#include "sampledata/sample_user_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using e2e::ClientProcess;

// Runs the built generator as a separate process and judges it by its exit code, its two output
// streams and what it leaves on disk. RunGenerator starts it in a temporary folder and gathers the
// results into a ProgramRun, and FolderEntries shows whether anything else appeared there. The
// settings tests go a step further: ClientMaxFps loads the resulting file with the client's own
// reader inside this process. That reader works on process-wide state, so the working directory
// and the settings are put back afterwards.
const std::string kGenerator = std::string(QEL_BINARY_DIR) + "/tools/sampledata/qel_sampledata";
constexpr int kRunTimeoutMs = 300000;

struct ProgramRun {
    // Starts at a value that no case expects (they want 0 or 2), so an exit code that was never
    // stored cannot pass for a good run.
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

ProgramRun RunGenerator(const e2e::TempFolder& rFolder, const std::vector<std::string>& vArgs) {
    ClientProcess program(kGenerator, vArgs, rFolder.Path(), std::map<std::string, std::string>{}, rFolder.Path(),
                          "generator");
    ProgramRun run;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has a result to return.
    EXPECT_TRUE(program.Wait(kRunTimeoutMs, &run.nExit)) << "the generator did not end";
    run.strOut = program.Stdout();
    run.strErr = program.Stderr();
    return run;
}

// What lies in the folder besides the program's own output files.
std::vector<std::string> FolderEntries(const std::string& strFolder) {
    std::vector<std::string> v;
    // The iterator does not descend, but a directory is itself an entry, so a game folder made
    // under an option's name would be seen.
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        const std::string strName = entry.path().filename().string();
        if (strName != "generator.out" && strName != "generator.err") {
            v.push_back(strName);
        }
    }
    return v;
}

struct OptionCase {
    const char* szName;
    std::vector<std::string> vArgs;
    int nExit;
    const char* szOut; // "" : stdout stays empty
    const char* szErr;
};

class SampleDataOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(SampleDataOptions, AnswersWithoutWritingAFolder) {
    const OptionCase& c = GetParam();
    e2e::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const ProgramRun run = RunGenerator(folder, c.vArgs);
    EXPECT_EQ(run.nExit, c.nExit) << run.strErr;
    if (c.szOut[0] == '\0') {
        EXPECT_EQ(run.strOut, "");
    } else {
        EXPECT_NE(run.strOut.find(c.szOut), std::string::npos) << run.strOut;
    }
    EXPECT_NE(run.strErr.find(c.szErr), std::string::npos) << run.strErr;
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(FolderEntries(folder.Path()).empty()) << FolderEntries(folder.Path()).front();
}

// Help that was asked for ends with 0 and prints its usage on stdout; a wrong call ends with 2 and
// prints it on stderr. The UnknownOption text spans a line break, which also fixes the order: the
// complaint first, the usage right after it.
INSTANTIATE_TEST_SUITE_P(
    Options, SampleDataOptions,
    testing::Values(OptionCase{"LongHelp", {"--help"}, 0, "usage: qel_sampledata <game folder>", ""},
                    OptionCase{"ShortHelp", {"-h"}, 0, "usage: qel_sampledata <game folder>", ""},
                    OptionCase{"UnknownOption", {"--bogus"}, 2, "", "unknown option --bogus\nusage: qel_sampledata"},
                    OptionCase{"SingleDash", {"-"}, 2, "", "usage: qel_sampledata"},
                    OptionCase{"EmptyName", {""}, 2, "", "usage: qel_sampledata"},
                    OptionCase{"NoFolder", {}, 2, "", "usage: qel_sampledata"},
                    OptionCase{"TwoFolders", {"a", "b"}, 2, "", "usage: qel_sampledata"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.szName); });

// The MaxFPS the client takes from the folder's user settings file, read the way the game reads it.
int ClientMaxFps(const std::string& strFolder) {
    char szBefore[4096] = {};
    EXPECT_NE(getcwd(szBefore, sizeof(szBefore)), nullptr);
    // A copy, taken before the reset; the reset keeps a value from an earlier read from passing
    // for one found in this file.
    const ClientSettings saved = GetSettings();
    GetSettings() = ClientSettings{};
    EXPECT_EQ(chdir(strFolder.c_str()), 0);
    // The reader takes no path, so the folder has to be the working directory at this point.
    ReadUserSettingsFile();
    const int nMaxFps = GetSettings().m_nMaxFPS;
    EXPECT_EQ(chdir(szBefore), 0);
    GetSettings() = saved;
    return nMaxFps;
}

TEST(SampleDataSettings, AFreshWorldPacesTheClientAtSixtyFrames) {
    e2e::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // A folder below the temporary one, so the generator's captured output does not mix with the
    // game files.
    const std::string strGame = folder.Path() + "/game";
    const ProgramRun run = RunGenerator(folder, {strGame});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    const std::string strFile = e2e::ReadFile(strGame + "/" + kUserSettingsFileName);
    EXPECT_EQ(strFile, sampledata::BuildFreshUserSettingsText());
    // The line breaks on both sides pin a whole line; a value such as 600 would not match.
    EXPECT_NE(strFile.find("\r\nMaxFPS=60\r\n"), std::string::npos) << strFile;
    EXPECT_EQ(ClientMaxFps(strGame), 60);
}

// A player's file, whatever it says, is the one the client reads after the generator ran again.
struct KeptCase {
    const char* szName;
    const char* szFile;
    int nMaxFps;
};

class SampleDataKeepsSettings : public testing::TestWithParam<KeptCase> {};

TEST_P(SampleDataKeepsSettings, TheGeneratorLeavesThePlayersFile) {
    const KeptCase& c = GetParam();
    e2e::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strGame = folder.Path() + "/game";
    std::filesystem::create_directories(strGame);
    const std::string strPath = strGame + "/" + kUserSettingsFileName;
    // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
    // statement, so the file is complete before the generator starts.
    std::ofstream(strPath, std::ios::binary) << c.szFile;
    const ProgramRun run = RunGenerator(folder, {strGame});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(e2e::ReadFile(strPath), c.szFile);
    EXPECT_EQ(ClientMaxFps(strGame), c.nMaxFps);
}

// A file without a MaxFPS line must read as 0, not 60: the generator may not add its own default
// to a file that already exists, even an empty one. The first case also starts with a UTF-8 byte
// order mark, which has to survive and must not hinder the reading.
INSTANTIATE_TEST_SUITE_P(Kept, SampleDataKeepsSettings,
                         testing::Values(KeptCase{"ExplicitZeroStaysUnpaced", "\xEF\xBB\xBFLanguage=en\r\nMaxFPS=0\r\n",
                                                  0},
                                         KeptCase{"ChosenRate", "MaxFPS=144\r\n", 144},
                                         KeptCase{"OtherKeysOnly", "Language=en\r\n", 0}, KeptCase{"EmptyFile", "", 0}),
                         [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.szName); });

} // namespace
