// SwapLauncherFiles in a temporary folder: which copy goes where, a read-only target, and a failed copy
// that leaves both files for the next try.
#include "scenes/launcher_swap.h"

#include "platform/base/file_copy.h"
#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>

namespace {

using qeltest::ScopedGameFolder;
using Files = std::map<std::string, std::string>;

// Reads the folder into a map from file name to bytes. The map sorts by name, so two snapshots
// compare equal whatever order the directory lists its files in, and an extra or missing file
// counts as a difference. Names keep the letter case they have on disk.
Files FolderContents(const std::string& strFolder) {
    Files files;
    for (const auto& rEntry : std::filesystem::directory_iterator(strFolder)) {
        files[rEntry.path().filename().string()] = ScopedGameFolder::Read(rEntry.path().string());
    }
    return files;
}

struct SwapCase {
    const char* szName;
    Files before;
    // Names from the before list that are made read-only once they have been written.
    std::vector<std::string> vReadOnly;
    Files after;
};

class LauncherSwap : public testing::TestWithParam<SwapCase> {};

// QELLauncher.exe decides which copy moves. If it is there, TMPTQELLauncher.exe replaces
// TQELLauncher.exe; if not, TMPQELLauncher.exe becomes QELLauncher.exe. The other waiting copy
// stays, and a copy that was used disappears under its old name.
const SwapCase kSwaps[] = {
    {.szName = "launcher_present_first_copy_is_not_its_own",
     .before = {{"QELLauncher.exe", "running"}, {"TMPQELLauncher.exe", "new"}},
     .vReadOnly = {},
     .after = {{"QELLauncher.exe", "running"}, {"TMPQELLauncher.exe", "new"}}},
    {.szName = "launcher_present_read_only_second_replaced",
     .before = {{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", "old second"}, {"TMPTQELLauncher.exe", "new"}},
     .vReadOnly = {"TQELLauncher.exe"},
     .after = {{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", "new"}}},
    {.szName = "launcher_present_second_made",
     .before = {{"QELLauncher.exe", "running"}, {"TMPTQELLauncher.exe", "new"}},
     .vReadOnly = {},
     .after = {{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", "new"}}},
    {.szName = "no_launcher_first_copy_put_in_place",
     .before = {{"TMPQELLauncher.exe", "new"}},
     .vReadOnly = {},
     .after = {{"QELLauncher.exe", "new"}}},
    {.szName = "no_launcher_second_copy_waits",
     .before = {{"TMPTQELLauncher.exe", "new"}},
     .vReadOnly = {},
     .after = {{"TMPTQELLauncher.exe", "new"}}},
    {.szName = "nothing_waiting",
     .before = {{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", "second"}},
     .vReadOnly = {"TQELLauncher.exe"},
     .after = {{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", "second"}}},
    {.szName = "letter_case_of_the_disk",
     .before = {{"qellauncher.EXE", "running"}, {"tmptqellauncher.exe", "new"}},
     .vReadOnly = {},
     .after = {{"qellauncher.EXE", "running"}, {"TQELLauncher.exe", "new"}}},
};

TEST_P(LauncherSwap, PutsTheWaitingCopyInPlace) {
    // The folder object comes first because the files below are written under relative names,
    // which must resolve inside the temporary folder.
    ScopedGameFolder folder;
    for (const auto& [strName, strBytes] : GetParam().before) {
        ScopedGameFolder::Write(strName, strBytes);
    }
    for (const std::string& strName : GetParam().vReadOnly) {
        ASSERT_TRUE(plat::SetFileAttributesA(strName.c_str(), plat::FILE_ATTRIBUTE_READONLY));
    }
    SwapLauncherFiles();
    EXPECT_EQ(FolderContents(folder.Path()), GetParam().after);
    // Calling again changes nothing.
    SwapLauncherFiles();
    EXPECT_EQ(FolderContents(folder.Path()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(LauncherSwap, LauncherSwap, testing::ValuesIn(kSwaps),
                         [](const testing::TestParamInfo<SwapCase>& rInfo) { return rInfo.param.szName; });

// A file-size limit makes the copy's writes fail part way, even for the root user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t uBytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write return an error, which is the failure the test wants.
        m_pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = uBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler. In the reverse order a write in between could
    // still end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_pfnPrevious);
    }

private:
    rlimit m_previous{};
    void (*m_pfnPrevious)(int) = nullptr;
};

TEST(LauncherSwapFailure, AFailedCopyLeavesBothFilesAndTheNextCallRetries) {
    ScopedGameFolder folder;
    // 64 KiB is sixteen times the 4096-byte limit, so the copy breaks off after it has begun. The
    // file itself is written before the limit applies.
    const std::string strNew(64 * 1024, 'N');
    ScopedGameFolder::Write("QELLauncher.exe", "running");
    ScopedGameFolder::Write("TQELLauncher.exe", "old second");
    ScopedGameFolder::Write("TMPTQELLauncher.exe", strNew);
    ASSERT_TRUE(plat::SetFileAttributesA("TQELLauncher.exe", plat::FILE_ATTRIBUTE_READONLY));
    const Files before = FolderContents(folder.Path());
    {
        // The block ends the limit before the folder is checked and before the second call, which
        // needs to write the full size.
        FileSizeLimit limit(4096);
        SwapLauncherFiles();
    }
    // The whole folder must match, so the old second launcher keeps its bytes, the waiting copy is
    // still there, and no partial file is left beside them.
    EXPECT_EQ(FolderContents(folder.Path()), before);

    SwapLauncherFiles();
    EXPECT_EQ(FolderContents(folder.Path()), (Files{{"QELLauncher.exe", "running"}, {"TQELLauncher.exe", strNew}}));
}

} // namespace
