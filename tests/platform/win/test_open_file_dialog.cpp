// The pipe option of a started program's standard output, the open-file dialog's back ends (a chooser
// found on the search path, its output read through the pipe; the headless answer), and full paths with
// the inside-a-folder check over links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/win/full_path.h"
#include "platform/win/open_file_dialog.h"
#include "platform/win/process.h"

namespace {

namespace fs = std::filesystem;

// Covers three things: a child's output read back through a pipe, file choosers played by small
// shell scripts, and path checks over real symbolic links. The fixture gives its tests a fresh
// folder under /tmp. FakeChooser puts a script on PATH, and GetOpenFileName finds it, runs it and
// turns its output into a path or a cancel. PATH, the dialog kind and the headless answer are
// process-wide, so TearDown sets them back.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/qel_dialog_XXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        // Resolved here, so that strings built from m_dir match the link-free paths that the code
        // under test returns.
        m_dir = fs::canonical(sz);
    }
    void TearDown() override {
        // Non-empty only after FakeChooser has replaced PATH; the other tests leave the variable
        // alone.
        if (!m_strSavedPath.empty()) {
            setenv("PATH", m_strSavedPath.c_str(), 1);
        }
        plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Desktop);
        plat::SetHeadlessOpenFileResult(nullptr);
        fs::remove_all(m_dir);
    }
    // A fake chooser named zenity in a folder that alone makes the search path.
    void FakeChooser(const std::string& strScript) {
        const fs::path bin = m_dir / "bin";
        fs::create_directories(bin);
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(bin / "zenity") << "#!/bin/sh\n" << strScript << "\n";
        fs::permissions(bin / "zenity", fs::perms::owner_all);
        m_strSavedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // With this one folder as the search path, a chooser installed on the machine is not
        // found. The scripts get by with echo, printf and exit, which the shell has built in.
        setenv("PATH", bin.c_str(), 1);
    }
    fs::path m_dir;
    std::string m_strSavedPath;
};

TEST_F(TempFolder, ThePipeCarriesTheChildsOutputAndOnlyItHoldsTheWriteEnd) {
    plat::ProcessStart start;
    start.strProgram = "/bin/sh";
    start.vArgs = {"-c", "printf 'one\\ntwo'"};
    // -2 is neither a descriptor nor the -1 of a failed start, so a value that was not stored
    // shows up.
    int nPipe = -2;
    start.pnOutputPipe = &nPipe;
    const int nPid = plat::StartProcess(start);
    ASSERT_GT(nPid, 0);
    // 0 to 2 are the standard streams; the pipe must not take one of their numbers.
    ASSERT_GE(nPipe, 3);
    EXPECT_EQ(plat::ReadAllFrom(nPipe, 1000), "one\ntwo") << "the parent's write end is closed, so EOF comes";
    close(nPipe);
    int nExit = -1;
    EXPECT_TRUE(plat::WaitProcess(nPid, 10000, &nExit));
    EXPECT_EQ(nExit, 0);
}

TEST_F(TempFolder, ThePipeKeepsAtMostTheLimitAndAFailedStartStoresMinusOne) {
    plat::ProcessStart start;
    start.strProgram = "/bin/sh";
    start.vArgs = {"-c", "head -c 100000 /dev/zero"};
    int nPipe = -2;
    start.pnOutputPipe = &nPipe;
    const int nPid = plat::StartProcess(start);
    ASSERT_GT(nPid, 0);
    EXPECT_EQ(plat::ReadAllFrom(nPipe, 10).size(), 10u);
    // Closed before the wait: a child writing 100000 bytes can fill the pipe and block, and
    // closing the read end makes such a write fail, so the child ends.
    close(nPipe);
    EXPECT_TRUE(plat::WaitProcess(nPid, 10000, nullptr));
    // The same start is used again, so nPipe still holds the closed descriptor's number until the
    // failed start overwrites it with -1.
    start.strProgram = (m_dir / "missing").string();
    EXPECT_EQ(plat::StartProcess(start), -1);
    EXPECT_EQ(nPipe, -1);
}

plat::OpenFileRequest Request() {
    plat::OpenFileRequest r;
    r.strTitle = "Choose";
    r.strFilterName = "PNG / JPG";
    r.vPatterns = {"*.png", "*.jpg"};
    r.strStartFolder = "/game/GuildEmblem";
    return r;
}

TEST(OpenFileDialogArguments, ZenityAndKdialogGetTheFilterAndStartFolderAsSeparateArguments) {
    // The start folder gains a final slash, which marks it as a folder and not as a file name to
    // preselect. Each element reaches the program as one argument, so the spaces and stars need no
    // quoting.
    EXPECT_EQ(plat::BuildChooserArguments("zenity", Request()),
              (std::vector<std::string>{"--file-selection", "--title=Choose", "--filename=/game/GuildEmblem/",
                                        "--file-filter=PNG / JPG | *.png *.jpg"}));
    EXPECT_EQ(plat::BuildChooserArguments("kdialog", Request()),
              (std::vector<std::string>{"--title", "Choose", "--getopenfilename", "/game/GuildEmblem/",
                                        "PNG / JPG (*.png *.jpg)"}));
    // A program that is not a known chooser gets no arguments at all.
    EXPECT_TRUE(plat::BuildChooserArguments("sh", Request()).empty());
}

struct ChooserCase {
    const char* szName;
    const char* szScript;
    bool bChosen;
    const char* szPath;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const ChooserCase& c, std::ostream* p) {
    *p << c.szName;
}
// TempFolder already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChooserTest : public TempFolder, public ::testing::WithParamInterface<ChooserCase> {};
TEST_P(ChooserTest, Answer) {
    FakeChooser(GetParam().szScript);
    // A sentinel: a cancelled dialog must leave the caller's string as it was.
    std::string strPath = "unchanged";
    EXPECT_EQ(plat::GetOpenFileName(Request(), strPath), GetParam().bChosen);
    EXPECT_EQ(strPath, GetParam().szPath);
}
// A choice needs exit code 0 and exactly one non-empty line. The line end that echo adds is
// dropped and the space inside the path is kept; two lines count as a cancel.
INSTANTIATE_TEST_SUITE_P(Cases, ChooserTest,
                         ::testing::Values(ChooserCase{"Chosen", "echo '/pics/a b.png'", true, "/pics/a b.png"},
                                           ChooserCase{"Cancelled", "exit 1", false, "unchanged"},
                                           ChooserCase{"Empty", "exit 0", false, "unchanged"},
                                           ChooserCase{"TwoLines", "printf '/a\\n/b\\n'", false, "unchanged"}),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(TempFolder, WithoutAChooserTheDialogIsCancelled) {
    // Called for its PATH change only; with the script removed, the search finds an empty folder.
    FakeChooser("exit 0");
    fs::remove(m_dir / "bin" / "zenity");
    std::string strPath;
    EXPECT_FALSE(plat::GetOpenFileName(Request(), strPath));
}

TEST(OpenFileDialogHeadless, AnswersWithTheTestsPathOrCancels) {
    plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Headless);
    std::string strPath;
    EXPECT_FALSE(plat::GetOpenFileName(Request(), strPath));
    plat::SetHeadlessOpenFileResult("/x/y.png");
    EXPECT_TRUE(plat::GetOpenFileName(Request(), strPath));
    EXPECT_EQ(strPath, "/x/y.png");
    // This test runs without the fixture, so it has to put back the shared answer and dialog kind
    // itself.
    plat::SetHeadlessOpenFileResult(nullptr);
    plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Desktop);
}

TEST_F(TempFolder, FullPathsAndTheInsideCheckFollowLinks) {
    const fs::path saved = fs::current_path();
    fs::create_directories(m_dir / "game" / "GuildEmblem");
    fs::create_directories(m_dir / "other");
    std::ofstream(m_dir / "game" / "GuildEmblem" / "in.png") << "x";
    std::ofstream(m_dir / "other" / "out.png") << "x";
    // The link lies inside the folder but its target does not, so comparing names alone would
    // accept it.
    fs::create_symlink(m_dir / "other" / "out.png", m_dir / "game" / "GuildEmblem" / "link.png");
    fs::create_symlink(m_dir / "game", m_dir / "gamelink");
    // Relative paths resolve against the current folder, which belongs to the whole process; it is
    // restored at the end, before TearDown deletes the tree.
    fs::current_path(m_dir / "game");
    EXPECT_EQ(plat::GetFullPath("GuildEmblem"), (m_dir / "game" / "GuildEmblem").string());
    EXPECT_EQ(plat::GetFullPath("/abs/x"), "/abs/x");
    const std::string strGame = (m_dir / "gamelink").string();
    EXPECT_TRUE(plat::IsInsideFolder("GuildEmblem\\in.png", strGame.c_str())) << "the folder's own link is followed";
    EXPECT_TRUE(plat::IsInsideFolder("guildemblem\\IN.png", strGame.c_str())) << "letter case as the game writes it";
    EXPECT_FALSE(plat::IsInsideFolder("GuildEmblem\\link.png", strGame.c_str()));
    // From game/GuildEmblem the two steps up reach the temporary folder, so this names
    // other/out.png, a file that exists but lies outside.
    EXPECT_FALSE(plat::IsInsideFolder("GuildEmblem\\..\\..\\other\\out.png", strGame.c_str()));
    EXPECT_FALSE(plat::IsInsideFolder("GuildEmblem\\missing.png", strGame.c_str()));
    EXPECT_FALSE(plat::IsInsideFolder(strGame.c_str(), strGame.c_str())) << "the folder is not inside itself";
    fs::current_path(saved);
}

} // namespace
