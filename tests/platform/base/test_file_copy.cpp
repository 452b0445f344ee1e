// CopyFileA, the whole-file rewrite and the read-only flag: what is copied or written, what refuses, and that a
// refused or failed write changes nothing.
#include "platform/base/file_copy.h"

#include "platform/base/file.h"
#include "platform/base/scoped_game_folder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qeltest::ScopedGameFolder;

// Checks file copying, file attributes and whole-file replacement on real files in a temporary
// folder. CopyFileA goes through tables of targets and refusals and then through tests of
// permissions, times, letter case and a failing write. ReplaceFileWhole is called through the
// helper Replace, which also checks that result and reason text agree. Most tests compare contents
// afterwards, and many compare the whole folder listing through Names, so that a stray temporary
// file shows. Limits, signal handling and the umask belong to the process, so a test that changes
// them must put them back.
static_assert(plat::FILE_ATTRIBUTE_READONLY == 0x1 && plat::FILE_ATTRIBUTE_DIRECTORY == 0x10);
static_assert(plat::FILE_ATTRIBUTE_NORMAL == 0x80 && plat::INVALID_FILE_ATTRIBUTES == 0xFFFFFFFFu);

// The names in the folder, to see that no temporary copy is left behind.
std::vector<std::string> Names(const std::string& strFolder) {
    std::vector<std::string> vNames;
    for (const auto& rEntry : std::filesystem::directory_iterator(strFolder)) {
        vNames.push_back(rEntry.path().filename().string());
    }
    // A directory iterator has no fixed order. Sorting goes by byte value, so Settings.ini comes
    // before list.txt in the expected lists.
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}

void MakeReadOnly(const char* szPath) {
    // ASSERT_TRUE leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    ASSERT_TRUE(plat::SetFileAttributesA(szPath, plat::FILE_ATTRIBUTE_READONLY));
}

// One row gives the state of the target before the call, the flag passed, and whether the copy
// must happen. In the rows that expect no copy the target exists and must keep its old contents.
struct CopyCase {
    const char* szName;
    bool bTargetExists;
    bool bTargetReadOnly;
    bool bFailIfExists;
    bool bExpectCopied;
};

class CopyOntoTarget : public testing::TestWithParam<CopyCase> {};

const CopyCase kCopyCases[] = {
    {.szName = "new_target",
     .bTargetExists = false,
     .bTargetReadOnly = false,
     .bFailIfExists = false,
     .bExpectCopied = true},
    {.szName = "new_target_fail_if_exists",
     .bTargetExists = false,
     .bTargetReadOnly = false,
     .bFailIfExists = true,
     .bExpectCopied = true},
    {.szName = "overwrite",
     .bTargetExists = true,
     .bTargetReadOnly = false,
     .bFailIfExists = false,
     .bExpectCopied = true},
    {.szName = "existing_refused",
     .bTargetExists = true,
     .bTargetReadOnly = false,
     .bFailIfExists = true,
     .bExpectCopied = false},
    {.szName = "read_only_refused",
     .bTargetExists = true,
     .bTargetReadOnly = true,
     .bFailIfExists = false,
     .bExpectCopied = false},
};

TEST_P(CopyOntoTarget, CopiesOrLeavesTheTargetAsItWas) {
    const CopyCase& rCase = GetParam();
    ScopedGameFolder folder;
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 5 + 1 + 5 = 11. A copy that treated the data as text would lose the second half.
    ScopedGameFolder::Write("new.bin", std::string("fresh\0bytes", 11));
    if (rCase.bTargetExists) {
        // Longer than the new contents, so that a copy which overwrote without cutting the file
        // would leave a visible tail.
        ScopedGameFolder::Write("target.bin", "old target, longer than the new one");
        if (rCase.bTargetReadOnly) {
            MakeReadOnly("target.bin");
        }
    }
    EXPECT_EQ(plat::CopyFileA("new.bin", "target.bin", rCase.bFailIfExists), rCase.bExpectCopied);
    EXPECT_EQ(ScopedGameFolder::Read("new.bin"), std::string("fresh\0bytes", 11));
    if (rCase.bExpectCopied) {
        EXPECT_EQ(ScopedGameFolder::Read("target.bin"), std::string("fresh\0bytes", 11));
    } else if (rCase.bTargetExists) {
        EXPECT_EQ(ScopedGameFolder::Read("target.bin"), "old target, longer than the new one");
    }
    std::vector<std::string> vExpected = {"new.bin"};
    // The target is listed when it was there before or has just been made. Anything further in the
    // folder, such as a temporary copy, makes the comparison fail.
    if (rCase.bExpectCopied || rCase.bTargetExists) {
        vExpected.push_back("target.bin");
    }
    EXPECT_EQ(Names(folder.Path()), vExpected);
}

INSTANTIATE_TEST_SUITE_P(FileCopy, CopyOntoTarget, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& rInfo) { return rInfo.param.szName; });

TEST(FileCopy, ClearingTheReadOnlyFlagLetsTheCopyReplaceTheTarget) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("new.bin", "new");
    ScopedGameFolder::Write("target.bin", "old");
    MakeReadOnly("target.bin");
    // Compared for equality, not by a bit test: a read-only file reports this flag and nothing
    // else.
    EXPECT_EQ(plat::GetFileAttributesA("target.bin"), plat::FILE_ATTRIBUTE_READONLY);
    ASSERT_FALSE(plat::CopyFileA("new.bin", "target.bin", false));
    ASSERT_TRUE(plat::SetFileAttributesA("target.bin", plat::FILE_ATTRIBUTE_NORMAL));
    // NORMAL is the value of a file with no other flag, and setting it is how the read-only flag
    // is cleared.
    EXPECT_EQ(plat::GetFileAttributesA("target.bin"), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(plat::CopyFileA("new.bin", "target.bin", false));
    EXPECT_EQ(ScopedGameFolder::Read("target.bin"), "new");
}

TEST(FileCopy, TheCopyKeepsTheSourcesPermissionsAndWriteTime) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("tool.exe", "MZ");
    ASSERT_EQ(chmod("tool.exe", 0555), 0);
    // The first entry is the access time, the second the write time. The 500 nanoseconds show
    // whether the part below a second survives the copy.
    const timespec aTimes[2] = {{1000000000, 0}, {1234567890, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, "tool.exe", aTimes, 0), 0);
    ASSERT_TRUE(plat::CopyFileA("tool.exe", "copy.exe", false));
    struct stat st {};
    ASSERT_EQ(stat("copy.exe", &st), 0);
    // The mask drops the file type, which shares st_mode with the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0555u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
    // The source had no write bit, so the copy shows up as read-only too.
    EXPECT_EQ(plat::GetFileAttributesA("copy.exe"), plat::FILE_ATTRIBUTE_READONLY);
}

TEST(FileCopy, GamePathsResolveWithoutLetterCase) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Data/Source.BIN", "abc");
    // DATA must match the existing folder Data, while the new file keeps the spelling given in the
    // call.
    EXPECT_TRUE(plat::CopyFileA("data\\source.bin", "DATA\\Copy.bin", false));
    EXPECT_EQ(ScopedGameFolder::Read("Data/Copy.bin"), "abc");
}

// A pair of paths that must not be copied; szTo may be null.
struct RefusalCase {
    const char* szName;
    const char* szFrom;
    const char* szTo;
};

class CopyRefusal : public testing::TestWithParam<RefusalCase> {};

// In onto_itself the two names differ in letter case but lead to one file, so comparing the
// strings would not notice it; opening that file as an emptied target would destroy the source.
const RefusalCase kRefusals[] = {
    {.szName = "missing_source", .szFrom = "missing.bin", .szTo = "out.bin"},
    {.szName = "source_is_folder", .szFrom = "folder", .szTo = "out.bin"},
    {.szName = "target_is_folder", .szFrom = "file.bin", .szTo = "folder"},
    {.szName = "target_folder_missing", .szFrom = "file.bin", .szTo = "nowhere/out.bin"},
    {.szName = "onto_itself", .szFrom = "file.bin", .szTo = "FILE.BIN"},
    {.szName = "empty_source", .szFrom = "", .szTo = "out.bin"},
    {.szName = "null_target", .szFrom = "file.bin", .szTo = nullptr},
};

TEST_P(CopyRefusal, FailsAndLeavesTheFolderAsItWas) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("file.bin", "keep");
    std::filesystem::create_directory("folder");
    const std::vector<std::string> vBefore = Names(folder.Path());
    // The flag is false, so an existing target is no reason to refuse here; the refusal has to
    // come from the paths themselves.
    EXPECT_FALSE(plat::CopyFileA(GetParam().szFrom, GetParam().szTo, false));
    EXPECT_EQ(Names(folder.Path()), vBefore);
    EXPECT_EQ(ScopedGameFolder::Read("file.bin"), "keep");
    // A folder as target does not mean a file inside that folder.
    EXPECT_TRUE(std::filesystem::is_empty("folder"));
}

INSTANTIATE_TEST_SUITE_P(FileCopy, CopyRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& rInfo) { return rInfo.param.szName; });

TEST(FileCopy, AWriteFailurePartWayLeavesTheTargetWholeAndNoTemporaryFile) {
    ScopedGameFolder folder;
    // 256 KB against a limit of 8 KB, so the copy gets some of its writes done before one fails.
    ScopedGameFolder::Write("big.bin", std::string(256 * 1024, 'b'));
    ScopedGameFolder::Write("target.bin", "old");
    // A file-size limit fails the copy's writes after the first 8 KB, even for the root user.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // Lowers the soft limit and leaves the hard one, since a process without privileges may raise
    // the soft limit again but not the hard one.
    limit.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool bCopied = plat::CopyFileA("big.bin", "target.bin", false);
    // Put back before the checks, so that neither their file access nor output sent to a file runs
    // under the limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, pfnPrevious);
    EXPECT_FALSE(bCopied);
    EXPECT_EQ(ScopedGameFolder::Read("target.bin"), "old");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"big.bin", "target.bin"}));
}

// A file-size limit fails writes past its first bytes, even for the root user; SIGXFSZ is ignored so the
// write returns an error instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t uBytes) {
        // The old limit and the old handler are stored before anything changes, since the
        // destructor writes both back.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = uBytes;
        // A constructor cannot return a result, so it is kept for IsSet; a test must ask, or it
        // may run without a limit and prove nothing.
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes first: with the handler restored earlier, a write in between could still
        // end the program.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_pfnPrevious);
    }
    // A copy would put the limit and the handler back a second time, possibly in the middle of
    // another test.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_previous{};
    void (*m_pfnPrevious)(int) = nullptr;
    bool m_bSet = false;
};

// Calls ReplaceFileWhole and checks its contract on the way: the reason is empty exactly when the
// call succeeds. That check does not stop the test, so the caller still gets the result. The
// reason is handed on when pstrReason is not null.
bool Replace(const std::string& strPath, std::string_view strBytes, bool bText = false,
             std::string* pstrReason = nullptr) {
    std::string strReason;
    const bool bOk = plat::ReplaceFileWhole(strPath, strBytes, bText, strReason);
    EXPECT_EQ(bOk, strReason.empty()) << strReason;
    if (pstrReason != nullptr) {
        *pstrReason = strReason;
    }
    return bOk;
}

TEST(ReplaceFileWhole, WritesTheBytesAndKeepsTheOldFilesPermissions) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Settings.ini", "old=1\r\n");
    // Unlike the usual 0644 of a new file, so that permissions taken from the old file can be told
    // from default ones.
    ASSERT_EQ(chmod("Settings.ini", 0640), 0);
    ASSERT_TRUE(Replace("Settings.ini", "new=2\r\nmore=3\r\n"));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "new=2\r\nmore=3\r\n");
    struct stat st {};
    ASSERT_EQ(stat("Settings.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A new file, in text mode: each LF goes out as CR LF; its permissions follow the umask.
    const mode_t uMask = umask(027);
    const bool bNew = Replace("list.txt", "a\nb\n", true);
    // Restored before the assertion, which would otherwise leave the test with the changed mask
    // still in force.
    umask(uMask);
    ASSERT_TRUE(bNew);
    EXPECT_EQ(ScopedGameFolder::Read("list.txt"), "a\r\nb\r\n");
    ASSERT_EQ(stat("list.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Settings.ini", "list.txt"}));
    std::string strReason;
    // An empty path is refused, and with a reason.
    EXPECT_FALSE(Replace("", "x", false, &strReason));
    EXPECT_FALSE(strReason.empty());
}

TEST(ReplaceFileWhole, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    ScopedGameFolder folder;
    const std::string strOld = "Resolution=3\r\nWindow=1\r\n";
    ScopedGameFolder::Write("Settings.ini", strOld);
    bool bWritten = true;
    std::string strReason;
    {
        // The inner block ends the limit before the checks; the destructor also runs when the
        // assertion below leaves the test early.
        FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.IsSet());
        // 64 KB against a limit of 8 KB, so the write starts well and fails on the way.
        bWritten = Replace("Settings.ini", std::string(64 * 1024, 'x'), false, &strReason);
    }
    EXPECT_FALSE(bWritten);
    // The whole text is compared, so the wording in front of the system's message is part of what
    // callers may rely on.
    EXPECT_EQ(strReason, std::string("cannot write: ") + std::strerror(EFBIG));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), strOld);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Settings.ini"}) << "no temporary is left";
}

// The read-only flag is the owner's write bit: the rewrite refuses such a file whoever runs it (the root user
// may write any file, so access(2) would let it through).
TEST(ReplaceFileWhole, AReadOnlyFileIsRefusedAndKept) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Settings.ini", "old=1\r\n");
    // 0066 lets group and others write but not the owner, and counts as read-only all the same;
    // with 0000 nobody may write.
    for (const mode_t uMode : {mode_t(0444), mode_t(0066), mode_t(0000)}) {
        ASSERT_EQ(chmod("Settings.ini", uMode), 0);
        std::string strReason;
        EXPECT_FALSE(Replace("Settings.ini", "new=2\r\n", false, &strReason)) << std::oct << uMode;
        EXPECT_EQ(strReason, "the file is read-only");
        // Gives the owner read access again, without which an ordinary user could not check the
        // contents after 0066 or 0000.
        ASSERT_EQ(chmod("Settings.ini", 0644), 0);
        EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "old=1\r\n");
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Settings.ini"});
    }
    // Cleared through the file attributes, the flag lets the write through.
    MakeReadOnly("Settings.ini");
    // Asserted, so that the success further down is known to come from clearing the flag.
    ASSERT_FALSE(Replace("Settings.ini", "new=2\r\n"));
    ASSERT_TRUE(plat::SetFileAttributesA("Settings.ini", plat::FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(Replace("Settings.ini", "new=2\r\n"));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "new=2\r\n");
    // Something that is no plain file is never replaced.
    std::filesystem::create_directory("Folder.ini");
    EXPECT_FALSE(Replace("Folder.ini", "x"));
    EXPECT_TRUE(std::filesystem::is_directory("Folder.ini"));
}

// A linked settings file stays a link: the file it leads to gets the bytes, through a temporary in that
// file's folder (a rename cannot cross file systems), and a chain of links is followed to its end.
TEST(ReplaceFileWhole, ALinkedFileIsWrittenWhereTheLinkLeads) {
    ScopedGameFolder folder;
    std::filesystem::create_directories("shared/deep");
    ScopedGameFolder::Write("shared/deep/real.ini", "old=1\r\n");
    ASSERT_EQ(chmod("shared/deep/real.ini", 0600), 0);
    // A relative link counts from the folder it lies in: deep/real.ini inside shared leads to
    // shared/deep/real.ini, not to a folder deep beside Settings.ini. Code that follows the chain
    // has to join each step to the right folder.
    ASSERT_EQ(symlink("deep/real.ini", "shared/middle.ini"), 0);
    ASSERT_EQ(symlink("shared/middle.ini", "Settings.ini"), 0);
    ASSERT_TRUE(Replace("Settings.ini", "new=2\r\n"));
    EXPECT_TRUE(std::filesystem::is_symlink("Settings.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink("shared/middle.ini"));
    EXPECT_EQ(ScopedGameFolder::Read("shared/deep/real.ini"), "new=2\r\n");
    struct stat st {};
    // The permissions come from the file at the end of the chain.
    ASSERT_EQ(stat("shared/deep/real.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The temporary belongs in this folder, so this is where a leftover would be; the listing
    // below checks the folder of the link as well.
    EXPECT_EQ(Names(folder.Path() + "/shared/deep"), std::vector<std::string>{"real.ini"});
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Settings.ini", "shared"}));
    // A link to a read-only file refuses as the file would; a link to nothing makes the file it names.
    ASSERT_EQ(chmod("shared/deep/real.ini", 0400), 0);
    EXPECT_FALSE(Replace("Settings.ini", "newer=3\r\n"));
    EXPECT_EQ(ScopedGameFolder::Read("shared/deep/real.ini"), "new=2\r\n");
    ASSERT_EQ(symlink("shared/made.ini", "Dangling.ini"), 0);
    ASSERT_TRUE(Replace("Dangling.ini", "made=1\r\n"));
    EXPECT_TRUE(std::filesystem::is_symlink("Dangling.ini"));
    EXPECT_EQ(ScopedGameFolder::Read("shared/made.ini"), "made=1\r\n");
    // A loop of links is no file.
    ASSERT_EQ(symlink("LoopB.ini", "LoopA.ini"), 0);
    ASSERT_EQ(symlink("LoopA.ini", "LoopB.ini"), 0);
    std::string strReason;
    EXPECT_FALSE(Replace("LoopA.ini", "x", false, &strReason));
    // Searched for inside the reason, so the words around the system's message are left open.
    EXPECT_NE(strReason.find(std::strerror(ELOOP)), std::string::npos) << strReason;
}

// Leftovers of a crashed write under the old fixed name neither block the write nor are written through.
TEST(ReplaceFileWhole, LeftoverTemporariesNeitherBlockNorLeadAstray) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Settings.ini", "old=1\r\n");
    ScopedGameFolder::Write("Settings.ini.new", "left over");
    // Write-protected, so that an ordinary user reusing this name for the temporary would fail to
    // open it.
    ASSERT_EQ(chmod("Settings.ini.new", 0444), 0);
    ASSERT_TRUE(Replace("Settings.ini", "new=2\r\n"));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "new=2\r\n");
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini.new"), "left over");
    std::filesystem::remove("Settings.ini.new");
    ScopedGameFolder::Write("elsewhere.txt", "keep me");
    // Now the same name is a link: a temporary opened under it would send the new settings into
    // elsewhere.txt.
    ASSERT_EQ(symlink("elsewhere.txt", "Settings.ini.new"), 0);
    ASSERT_TRUE(Replace("Settings.ini", "newer=3\r\n"));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "newer=3\r\n");
    EXPECT_EQ(ScopedGameFolder::Read("elsewhere.txt"), "keep me");
    // The old leftover is still there, neither used nor tidied away, and the temporaries of the
    // two writes are gone.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Settings.ini", "Settings.ini.new", "elsewhere.txt"}));
}

// Run by the next test under strace: one rewrite of a file in a fresh folder.
TEST(ReplaceFileWhole, DISABLED_OneRewriteToTrace) {
    // The DISABLED_ prefix keeps this out of ordinary runs; the tracing test asks for it by name,
    // so renaming it means changing the filter there.
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Settings.ini", "old=1\r\n");
    EXPECT_TRUE(Replace("Settings.ini", "new=2\r\n"));
}

// After the rename the folder is flushed: a power cut cannot bring the old file back. Seen from the system
// calls, as nothing else shows it.
TEST(ReplaceFileWhole, TheFolderIsFlushedAfterTheRename) {
    if (access("/usr/bin/strace", X_OK) != 0) {
        GTEST_SKIP() << "strace is needed";
    }
    ScopedGameFolder folder;
    // The trace goes into this test's folder, while the traced program makes a folder of its own
    // for the rewrite.
    const std::string strTrace = folder.Path() + "/trace.txt";
    // The leak check does not work under ptrace; the child runs its one test whatever shard this run is.
    const std::string strCommand =
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE ASAN_OPTIONS=detect_leaks=0 "
        "/usr/bin/strace -f -qq -e trace=openat,rename,renameat,renameat2,fsync -o " +
        strTrace + " /proc/" + std::to_string(getpid()) +
        "/exe --gtest_also_run_disabled_tests"
        " --gtest_filter=ReplaceFileWhole.DISABLED_OneRewriteToTrace >/dev/null 2>&1";
    // The command starts this same test program again through /proc. The process id is written out
    // because /proc/self would mean whichever process opens it, not this one.
    const int nStatus = std::system(strCommand.c_str());
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
        // No tracing allowed here (a container without ptrace, say): nothing to see.
        const std::string strTraced = ScopedGameFolder::Read("trace.txt");
        // A trace without any rename means that tracing did not work, which is no fault of the
        // rewrite, so the test is skipped. With a rename in it the rewrite did run, and the bad
        // status counts as a failure.
        if (strTraced.find("rename") == std::string::npos) {
            GTEST_SKIP() << "strace cannot trace here: " << strTraced.substr(0, 200);
        }
        FAIL() << "the traced run failed";
    }
    std::istringstream trace(ScopedGameFolder::Read("trace.txt"));
    bool bRenamed = false;
    std::string strFolderFd;
    bool bFlushed = false;
    // Walks through the calls in order and accepts three steps, each after the one before: the
    // successful rename of the temporary, the opening of the current folder, and an fsync on the
    // descriptor that opening returned. An fsync before the rename does not count, since it could
    // not make the rename last.
    for (std::string strLine; std::getline(trace, strLine);) {
        // The temporary's name begins with Settings.ini.new_ and this check relies on it; the = 0
        // leaves out renames that failed.
        if (strLine.find("rename") != std::string::npos && strLine.find("Settings.ini.new_") != std::string::npos &&
            strLine.find("= 0") != std::string::npos) {
            bRenamed = true;
        } else if (bRenamed && strLine.find("openat(") != std::string::npos &&
                   strLine.find("O_DIRECTORY") != std::string::npos && strLine.find("\".\"") != std::string::npos) {
            // Takes the result behind the last equals sign: a line ending in ") = 5" gives 5, and
            // the next step looks for fsync(5). A failed open gives -1 with an error text, which
            // matches no fsync.
            strFolderFd = strLine.substr(strLine.rfind("= ") + 2);
        } else if (bRenamed && !strFolderFd.empty() &&
                   strLine.find("fsync(" + strFolderFd + ")") != std::string::npos) {
            bFlushed = true;
        }
    }
    EXPECT_TRUE(bRenamed) << ScopedGameFolder::Read("trace.txt");
    EXPECT_TRUE(bFlushed) << "no fsync of the folder after the rename\n" << ScopedGameFolder::Read("trace.txt");
}

TEST(FileAttributes, MissingPathsAndFolders) {
    ScopedGameFolder folder;
    std::filesystem::create_directory("Sub");
    EXPECT_EQ(plat::GetFileAttributesA("missing"), plat::INVALID_FILE_ATTRIBUTES);
    // A null path gives the same answer as a missing file.
    EXPECT_EQ(plat::GetFileAttributesA(nullptr), plat::INVALID_FILE_ATTRIBUTES);
    // A folder reports the directory flag alone, without NORMAL, and is found under a different
    // letter case.
    EXPECT_EQ(plat::GetFileAttributesA("sub"), plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(plat::SetFileAttributesA("missing", plat::FILE_ATTRIBUTE_NORMAL));
}

} // namespace
