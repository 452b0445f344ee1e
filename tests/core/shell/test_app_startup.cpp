// The start: the command line's options, NewApp::Create on the sample data, and the order of
// NewApp::InitSystems when one of its steps fails.
#include "core/entry_point.h"
#include "core/music_player.h"
#include "core/shell/app_fixture.h"
#include "packs/language.h"
#include "rules/string_table.h"
#include "sampledata/sample_app.h"

#include <cstring>
#include <filesystem>

namespace {

using qeltest::AppTest;
using qeltest::ScopedGameFolder;

// These tests cover the way from the command line to a running application. The option parser is
// tested on bare strings, the constructor on its early log lines and window title, and
// NewApp::Create on sample data from which a test removes or replaces one file. Failing systems
// are produced by swapping a start-up step for one that fails, or by taking away something it
// needs. Such changes must be made before StartApp, and the result is then read from the return
// value, the log, the boxes and the pointers that were or were not set.
struct CommandLineCase {
    const char* szFull; // as the process got it: the program's path first
    bool bBuildPacks;
    bool bNoLauncher;
    bool bNoUpdate;
    int32_t nFullscreen;
};

// The command line text is held for the whole program, so it is emptied after each case.
class CommandLine : public testing::TestWithParam<CommandLineCase> {
protected:
    void TearDown() override { SetCommandLineText(""); }
};

// Two steps are tested together: GetCommandLineArguments drops the program's path, and
// ParseStartupOptions searches what is left.
TEST_P(CommandLine, OptionsAreReadFromTheArgumentsOnly) {
    const CommandLineCase& r = GetParam();
    SetCommandLineText(r.szFull);
    const StartupOptions options = ParseStartupOptions(GetCommandLineArguments());
    EXPECT_EQ(options.bBuildPacks, r.bBuildPacks);
    EXPECT_EQ(options.bNoLauncher, r.bNoLauncher);
    EXPECT_EQ(options.bNoUpdate, r.bNoUpdate);
    EXPECT_EQ(options.nFullscreen, r.nFullscreen);
}

// For "qel /w" the arguments are exactly "/w", which gives 0, windowed. "qel /W" differs in case
// and "qel /w/w" in length, so both stay at 1. A quoted path ends at its closing quote, not at the
// first blank, so the -noupdate inside the quoted folder name is not seen while the -nolauncher
// after it is.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    testing::Values(CommandLineCase{"qel", false, false, false, 1}, CommandLineCase{"qel /w", false, false, false, 0},
                    // Only exactly "/w" is windowed: another option after it keeps full screen.
                    CommandLineCase{"qel /w -nolauncher", false, true, false, 1},
                    CommandLineCase{"qel /W", false, false, false, 1},
                    CommandLineCase{"qel /w/w", false, false, false, 1},
                    // "-pack" is found anywhere in the arguments, also inside another word, and wins over the rest.
                    CommandLineCase{"qel -nolauncher -pack /w", true, true, false, 1},
                    CommandLineCase{"qel x-packy", true, false, false, 1},
                    CommandLineCase{"qel -lang:en -noupdate", false, false, true, 1},
                    // The program's own path never holds an option, quoted or not.
                    CommandLineCase{"/games/x-pack-nolauncher-noupdate/qel", false, false, false, 1},
                    CommandLineCase{"/games/x-pack/qel /w", false, false, false, 0},
                    CommandLineCase{"\"/my games/-pack -noupdate/qel\" -nolauncher", false, true, false, 1},
                    CommandLineCase{"\"/my games/-pack/qel\" /w", false, false, false, 0},
                    CommandLineCase{"/w/qel", false, false, false, 1},
                    CommandLineCase{"\"/w\"", false, false, false, 1},
                    CommandLineCase{nullptr, false, false, false, 1}));

// Blanks are not trimmed by the parser: " /w" and "/w " are both full screen. A null string means
// no options.
TEST(CommandLineArguments, OnlyAnArgumentStringOfExactlySlashWIsWindowed) {
    EXPECT_EQ(ParseStartupOptions("/w").nFullscreen, 0);
    EXPECT_EQ(ParseStartupOptions(" /w").nFullscreen, 1);
    EXPECT_EQ(ParseStartupOptions("/w ").nFullscreen, 1);
    EXPECT_EQ(ParseStartupOptions(nullptr).nFullscreen, 1);
}

// The text table is loaded before the log opens; its outcome still reaches the log, once.
struct StrdefLogCase {
    // The name becomes part of the test's name, so it may hold letters, digits and underscores but
    // no blanks.
    const char* szName;
    std::string strFile; // "" for no file
    const char* szLine;
};

// Uses the full sample data, so the text table exists until the test removes it.
class StrdefLog : public AppTest, public testing::WithParamInterface<StrdefLogCase> {};

TEST_P(StrdefLog, OutcomeIsInTheLogAfterTheBanner) {
    const StrdefLogCase& c = GetParam();
    std::filesystem::remove("UI/strdef.bin");
    if (!c.strFile.empty()) {
        ScopedGameFolder::Write("UI/strdef.bin", c.strFile);
    }
    // Constructing the application is enough to load the table and open the log; Create is not
    // called.
    NewApp app;
    const std::string strLog = ReadLog();
    const size_t uBanner = strLog.find(">> mark \r\n");
    const size_t uLine = strLog.find(c.szLine);
    ASSERT_NE(uLine, std::string::npos) << strLog;
    // If the banner were missing, uBanner would be npos, the largest size_t, and this check would
    // fail as well.
    EXPECT_GT(uLine, uBanner);
    // Counts the bare file name, so a second message with other wording would be noticed too.
    EXPECT_EQ(CountInLog("strdef.bin"), 1u) << strLog;
}

// The five bytes of "short" fail on length. The third file has room for the text and four more
// bytes, so it passes the length check and fails on the check value instead.
INSTANTIATE_TEST_SUITE_P(Files, StrdefLog,
                         testing::Values(StrdefLogCase{"Missing", "", " - UI\\strdef.bin not found\r\n"},
                                         StrdefLogCase{"Short", "short",
                                                       " - UI\\strdef.bin check failed (short file)\r\n"},
                                         StrdefLogCase{"BadCheckValue", std::string(kStrdefBinTextBytes + 4, 'x'),
                                                       " - UI\\strdef.bin check failed (check value)\r\n"}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The setting holds 100 characters and its own terminator. The application's copy stops at 63, and
// strlen shows that the cut copy is still terminated.
TEST_F(AppTest, SettingsWindowTitleIsCutTo63Bytes) {
    std::memset(GetSettings().m_szWindowTitle, 'T', 100);
    GetSettings().m_szWindowTitle[100] = '\0';
    NewApp app;
    EXPECT_EQ(std::strlen(app.m_szWindowTitle), 63u);
}

TEST_F(AppTest, WithoutConfigBinTheBuiltInDisplayRecordApplies) {
    // SetUp has already written the sample file, so it has to be removed for the built-in record
    // to apply.
    std::filesystem::remove("Config.bin");
    NewApp* pApp = StartApp();
    ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
    EXPECT_EQ(pApp->m_uRenderWidth, 1024u);
    EXPECT_EQ(pApp->m_uRenderHeight, 768u);
    EXPECT_EQ(pApp->m_nFullscreen, 0);
    EXPECT_EQ(pApp->m_pSoundManager, nullptr) << "sound volume 0 makes no sound manager";
    EXPECT_EQ(pApp->m_pMusicPlayer, nullptr);
    EXPECT_EQ(g_nBrightness, 57);
    EXPECT_EQ(g_nSystemCursorMode, 2);
    EXPECT_NE(pApp->m_ahCursors[0], nullptr);
    EXPECT_NE(pApp->m_ahCursors[1], nullptr);
    EXPECT_EQ(plat::GetCursor(), pApp->m_ahCursors[0]) << "the first cursor is set at once";
}

// Unlike the tables below, this file is optional: the start succeeds and the size stays as it was
// before the file was looked for.
TEST_F(AppTest, WithoutTheResolutionFileTheRenderSizeStays800x600) {
    std::filesystem::remove("Conf/Resolution.bin");
    NewApp* pApp = StartApp();
    ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
    EXPECT_EQ(pApp->m_uRenderWidth, 800u);
    EXPECT_EQ(pApp->m_uRenderHeight, 600u);
}

// The tables are loaded before the systems are started, so the render device is still null after
// the failure.
TEST_F(AppTest, MissingGameTablesEndTheStartWithTheirBoxAndCloseTheLog) {
    std::filesystem::remove("SkillData.bin");
    StartApp();
    EXPECT_EQ(m_nCreateResult, 0);
    EXPECT_TRUE(HasBox("Initialize Data Failed"));
    // The log is closed by the failed start itself, not by TearDown; ReadLog opens the file by
    // name and can still read it.
    EXPECT_EQ(g_nLogFile, -1);
    EXPECT_NE(ReadLog().find("\nInitialize Data Failed\r\n"), std::string::npos) << "written raw, no time stamp";
    EXPECT_EQ(m_pApp->m_pRenderDevice, nullptr);
}

TEST_F(AppTest, MissingItemHelpEndsTheStart) {
    std::filesystem::remove("itemhelp.dat");
    StartApp();
    EXPECT_EQ(m_nCreateResult, 0);
    EXPECT_TRUE(HasBox("Can't open itemhelp.dat"));
    EXPECT_EQ(m_pApp->m_pRenderDevice, nullptr) << "the systems are never started";
}

// Two copies are laid out, one beside the program and one in the current folder. Each is a script
// that would leave a file named started if it were run, so the last check covers both.
TEST_F(AppTest, CompanionProgramIsDeletedByItsFullPathAndNeverStarted) {
    const std::string strInFolder = plat::GetExecutableFolder() + "/Change.exe";
    qeltest::ScopedGameFolder::Write(strInFolder, "#!/bin/sh\ntouch started\n");
    // The copy in the program's folder is made executable, so that a missing started file does not
    // merely come from a lack of permission.
    std::filesystem::permissions(strInFolder, std::filesystem::perms::owner_all);
    qeltest::ScopedGameFolder::Write("Change.exe", "#!/bin/sh\ntouch started\n");
    StartApp();
    ASSERT_EQ(m_nCreateResult, 1);
    EXPECT_FALSE(std::filesystem::exists(strInFolder));
    EXPECT_TRUE(std::filesystem::exists("Change.exe")) << "a file of the current folder is not the program's";
    EXPECT_FALSE(std::filesystem::exists("started"));
}

// A step of NewApp::InitSystems that fails, and what has been made by then.
struct FailingStep {
    const char* szName;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they work on
    // the global start-up steps, which TearDown resets.
    void (*pfnBreak)();
    const char* szLogLine;
    bool bTranslatorMade;
    bool bTimerMade;
    bool bObjectManagerMade;
};

class InitSystemsOrder : public AppTest, public testing::WithParamInterface<FailingStep> {};

// Together the rows fix the order: render device, sound, event translator, input and IME, then
// timer and object manager, then the socket. What was made before the failing step remains in the
// application until it is destroyed.
TEST_P(InitSystemsOrder, StopsAtTheFailingStepWithItsLogLine) {
    // Has to come before StartApp, which calls the replaced step.
    GetParam().pfnBreak();
    NewApp* pApp = StartApp();
    EXPECT_EQ(m_nCreateResult, 0);
    EXPECT_EQ(CountInLog(GetParam().szLogLine), 1u) << ReadLog();
    EXPECT_TRUE(m_vBoxes.empty()) << "only the render device failure shows a box";
    EXPECT_NE(pApp->m_pRenderDevice, nullptr);
    EXPECT_NE(pApp->m_pSoundManager, nullptr) << "sound comes before input";
    EXPECT_EQ(pApp->m_pEventTranslator != nullptr, GetParam().bTranslatorMade);
    EXPECT_EQ(pApp->m_pTimerManager != nullptr, GetParam().bTimerMade);
    EXPECT_EQ(pApp->m_pObjectManager != nullptr, GetParam().bObjectManagerMade);
    // The second socket is absent in every row, the socket failure included, and the application
    // never becomes active.
    EXPECT_EQ(g_pSecondSocket, nullptr);
    EXPECT_EQ(pApp->m_nActive, 0);
}

// Input and IME fail when the translator exists but the timer does not. The socket step comes
// after all three objects, so its row expects each of them.
INSTANTIATE_TEST_SUITE_P(
    Steps, InitSystemsOrder,
    testing::Values(FailingStep{"Input",
                                [] {
                                    GetAppStartupSteps().pfnInitDirectInput = [](EventTranslator*, plat::HWND) {
                                        return false;
                                    };
                                },
                                "Initialize Interface Failed", true, false, false},
                    FailingStep{"Ime", [] { GetAppStartupSteps().pfnInitIme = [](EventTranslator*) { return 0; }; },
                                "Initialize IME Failed", true, false, false},
                    FailingStep{"Socket",
                                [] { GetAppStartupSteps().pfnStartupWinsock = [](GameSocket*) { return false; }; },
                                "Initialize Socket Failed", true, true, true}),
    [](const testing::TestParamInfo<FailingStep>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(AppTest, FailingRenderDeviceShowsItsBoxBeforeAnyOtherSystem) {
    // The render device needs this shader file, so removing it makes the first of the systems
    // fail.
    std::filesystem::remove("Shader/skinmesh1.bin");
    NewApp* pApp = StartApp();
    EXPECT_EQ(m_nCreateResult, 0);
    ASSERT_TRUE(HasBox("Initialize Render Failed."));
    EXPECT_EQ(m_vBoxes.back().strCaption, "Error");
    EXPECT_NE(ReadLog().find("Initialize Render Failed\r\n"), std::string::npos);
    // Null pointers here show that the start stopped at once and did not go on to sound or input.
    EXPECT_EQ(pApp->m_pSoundManager, nullptr);
    EXPECT_EQ(pApp->m_pEventTranslator, nullptr);
    EXPECT_EQ(pApp->m_nActive, 0);
}

// Sound is the exception among the systems: its failure is logged once, but Create returns 1 and
// the application becomes active. Without a manager PlaySoundById returns 0, so callers need no
// check of their own.
TEST_F(AppTest, FailingSoundOnlyLeavesTheGameSilent) {
    plat::SetAudioDeviceAvailable(false);
    NewApp* pApp = StartApp();
    EXPECT_EQ(m_nCreateResult, 1) << ReadLog();
    EXPECT_EQ(CountInLog("Initialize Sound Failed\r\n"), 1u);
    EXPECT_EQ(pApp->m_pSoundManager, nullptr);
    EXPECT_EQ(g_pSoundManager, nullptr);
    EXPECT_EQ(PlaySoundById(1, 0, 0), 0);
    EXPECT_NE(pApp->m_pObjectManager, nullptr);
    EXPECT_EQ(pApp->m_nActive, 1);
}

TEST_F(AppTest, FullScreenStartSwitchesTheWindowToFullScreen) {
    // Word 8 is the window mode: 0 is full screen.
    sampledata::SampleDisplayWords words = sampledata::SampleDisplayRecord();
    words.anWords[8] = 0;
    ASSERT_TRUE(sampledata::WriteFileBytes("Config.bin", sampledata::BuildConfigBin(words)));
    // The argument asks for a window, yet the start is full screen: the word in Config.bin decides
    // over the 0 passed here.
    NewApp* pApp = StartApp(0);
    ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
    EXPECT_EQ(pApp->m_nFullscreen, 1);
    EXPECT_TRUE(plat::IsWindowFullscreen(pApp->GetWindowHandle()));
    // A full-screen window has the popup style; the mask leaves any other style bits out of the
    // comparison.
    EXPECT_EQ(pApp->m_dwWindowStyle & plat::WS_POPUP, plat::WS_POPUP);
}

} // namespace
