// CopyFileA, the whole-file rewrite and the read-only flag: what is copied or written, what refuses, and that a
// refused or failed write changes nothing.
#include "platform/base/file_copy.h"

#include "platform/base/file.h"
#include "platform/base/scoped_game_folder.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using qeltest::ScopedGameFolder;

static_assert(plat::FILE_ATTRIBUTE_READONLY == 0x1 && plat::FILE_ATTRIBUTE_DIRECTORY == 0x10);
static_assert(plat::FILE_ATTRIBUTE_NORMAL == 0x80 && plat::INVALID_FILE_ATTRIBUTES == 0xFFFFFFFFu);

// The names in the folder, to see that no temporary copy is left behind.
std::vector<std::string> Names(const std::string& strFolder) {
    std::vector<std::string> vNames;
    for (const auto& rEntry : std::filesystem::directory_iterator(strFolder)) {
        vNames.push_back(rEntry.path().filename().string());
    }
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}

void MakeReadOnly(const char* szPath) {
    ASSERT_TRUE(plat::SetFileAttributesA(szPath, plat::FILE_ATTRIBUTE_READONLY));
}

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
    ScopedGameFolder::Write("new.bin", std::string("fresh\0bytes", 11));
    if (rCase.bTargetExists) {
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
    EXPECT_EQ(plat::GetFileAttributesA("target.bin"), plat::FILE_ATTRIBUTE_READONLY);
    ASSERT_FALSE(plat::CopyFileA("new.bin", "target.bin", false));
    ASSERT_TRUE(plat::SetFileAttributesA("target.bin", plat::FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(plat::GetFileAttributesA("target.bin"), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(plat::CopyFileA("new.bin", "target.bin", false));
    EXPECT_EQ(ScopedGameFolder::Read("target.bin"), "new");
}

TEST(FileCopy, TheCopyKeepsTheSourcesPermissionsAndWriteTime) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("tool.exe", "MZ");
    ASSERT_EQ(chmod("tool.exe", 0555), 0);
    const timespec aTimes[2] = {{1000000000, 0}, {1234567890, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, "tool.exe", aTimes, 0), 0);
    ASSERT_TRUE(plat::CopyFileA("tool.exe", "copy.exe", false));
    struct stat st {};
    ASSERT_EQ(stat("copy.exe", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0555u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
    EXPECT_EQ(plat::GetFileAttributesA("copy.exe"), plat::FILE_ATTRIBUTE_READONLY);
}

TEST(FileCopy, GamePathsResolveWithoutLetterCase) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Data/Source.BIN", "abc");
    EXPECT_TRUE(plat::CopyFileA("data\\source.bin", "DATA\\Copy.bin", false));
    EXPECT_EQ(ScopedGameFolder::Read("Data/Copy.bin"), "abc");
}

struct RefusalCase {
    const char* szName;
    const char* szFrom;
    const char* szTo;
};

class CopyRefusal : public testing::TestWithParam<RefusalCase> {};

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
    EXPECT_FALSE(plat::CopyFileA(GetParam().szFrom, GetParam().szTo, false));
    EXPECT_EQ(Names(folder.Path()), vBefore);
    EXPECT_EQ(ScopedGameFolder::Read("file.bin"), "keep");
    EXPECT_TRUE(std::filesystem::is_empty("folder"));
}

INSTANTIATE_TEST_SUITE_P(FileCopy, CopyRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& rInfo) { return rInfo.param.szName; });

TEST(FileCopy, AWriteFailurePartWayLeavesTheTargetWholeAndNoTemporaryFile) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("big.bin", std::string(256 * 1024, 'b'));
    ScopedGameFolder::Write("target.bin", "old");
    // A file-size limit fails the copy's writes after the first 8 KB, even for the root user.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    limit.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool bCopied = plat::CopyFileA("big.bin", "target.bin", false);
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
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = uBytes;
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_pfnPrevious);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_previous{};
    void (*m_pfnPrevious)(int) = nullptr;
    bool m_bSet = false;
};

TEST(ReplaceFileWhole, WritesTheBytesAndKeepsTheOldFilesPermissions) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Settings.ini", "old=1\r\n");
    ASSERT_EQ(chmod("Settings.ini", 0640), 0);
    ASSERT_TRUE(plat::ReplaceFileWhole("Settings.ini", "new=2\r\nmore=3\r\n", false));
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), "new=2\r\nmore=3\r\n");
    struct stat st {};
    ASSERT_EQ(stat("Settings.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A new file, in text mode: each LF goes out as CR LF.
    ASSERT_TRUE(plat::ReplaceFileWhole("list.txt", "a\nb\n", true));
    EXPECT_EQ(ScopedGameFolder::Read("list.txt"), "a\r\nb\r\n");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Settings.ini", "list.txt"}));
    EXPECT_FALSE(plat::ReplaceFileWhole("", "x", false));
}

TEST(ReplaceFileWhole, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    ScopedGameFolder folder;
    const std::string strOld = "Resolution=3\r\nWindow=1\r\n";
    ScopedGameFolder::Write("Settings.ini", strOld);
    bool bWritten = true;
    {
        FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.IsSet());
        bWritten = plat::ReplaceFileWhole("Settings.ini", std::string(64 * 1024, 'x'), false);
    }
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ScopedGameFolder::Read("Settings.ini"), strOld);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Settings.ini"}) << "no temporary is left";
}

TEST(FileAttributes, MissingPathsAndFolders) {
    ScopedGameFolder folder;
    std::filesystem::create_directory("Sub");
    EXPECT_EQ(plat::GetFileAttributesA("missing"), plat::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(plat::GetFileAttributesA(nullptr), plat::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(plat::GetFileAttributesA("sub"), plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(plat::SetFileAttributesA("missing", plat::FILE_ATTRIBUTE_NORMAL));
}

} // namespace
