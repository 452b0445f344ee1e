// Files with the Windows run time's flags and text mode, temporary files and folder listings.
#include "platform/base/file.h"

#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using qeltest::ScopedGameFolder;

// Flags and permissions keep their Windows numbers: data and settings files may carry them.
static_assert(plat::kO_RDONLY == 0 && plat::kO_WRONLY == 1 && plat::kO_RDWR == 2 && plat::kO_APPEND == 8);
static_assert(plat::kO_RANDOM == 0x10 && plat::kO_CREAT == 0x100 && plat::kO_TRUNC == 0x200 && plat::kO_EXCL == 0x400);
static_assert(plat::kO_TEXT == 0x4000 && plat::kO_BINARY == 0x8000);
static_assert(plat::kS_IREAD == 0x100 && plat::kS_IWRITE == 0x80);

// strRaw is what lies on the disk, strText what a text-mode read must return for it.
struct TextCase {
    const char* szName;
    std::string strRaw;
    std::string strText;
};

class TextMode : public testing::TestWithParam<TextCase> {};

// A CR goes away when an LF follows directly. In cr_cr_lf the first CR is followed by another CR
// and stays, so a CR LF pair is left in the text.
const TextCase kTextCases[] = {
    {"crlf", "a\r\nb\r\n", "a\nb\n"},
    {"lone_cr_stays", "a\rb\r", "a\rb\r"},
    {"cr_cr_lf", "a\r\r\nb", "a\r\nb"},
    {"lf_only", "a\nb", "a\nb"},
    {"empty", "", ""},
};

// Reads one file through streams and through descriptors, in text and in binary mode. Both routes
// must give the same text, and binary must give the raw bytes.
TEST_P(TextMode, StreamsAndDescriptorsDropTheCrOfCrLf) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("t.txt", GetParam().strRaw);
    for (const char* szMode : {"r", "rt"}) {
        // The upper-case name must find t.txt.
        FILE* pFile = plat::OpenStream("T.TXT", szMode);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(qeltest::ReadAll(pFile), GetParam().strText) << szMode;
        fclose(pFile);
    }
    FILE* pBinary = plat::OpenStream("t.txt", "rb");
    ASSERT_NE(pBinary, nullptr);
    EXPECT_EQ(qeltest::ReadAll(pBinary), GetParam().strRaw);
    fclose(pBinary);

    int nFd = plat::OpenFd("t.txt", plat::kO_RDONLY | plat::kO_TEXT, 0);
    ASSERT_GE(nFd, 0);
    EXPECT_EQ(qeltest::ReadAllFd(nFd), GetParam().strText);
    plat::CloseFd(nFd);
    nFd = plat::OpenFd("t.txt", plat::kO_RDONLY | plat::kO_BINARY, 0);
    ASSERT_GE(nFd, 0);
    EXPECT_EQ(qeltest::ReadAllFd(nFd), GetParam().strRaw);
    plat::CloseFd(nFd);
}

INSTANTIATE_TEST_SUITE_P(File, TextMode, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.szName; });

TEST(File, CrLfSplitAcrossReadsStillBecomesOneLf) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("t.txt", "ab\r\ncd\rX");
    int nFd = plat::OpenFd("t.txt", plat::kO_RDONLY, 0); // text is the default mode
    ASSERT_GE(nFd, 0);
    std::string strOut;
    char c = 0;
    // Single-byte reads give a and b; the third meets the CR and has to look one byte ahead to
    // return the LF. A reader that looked at one buffer at a time would hand out the CR here.
    for (int i = 0; i < 3 && plat::ReadFd(nFd, &c, 1) == 1; ++i) {
        strOut += c;
    }
    char aRest[16];
    // A read may return fewer bytes than asked for, so the test wants at least one and lets
    // ReadAllFd fetch the rest. The CR before X has no LF after it and must come through.
    int n = plat::ReadFd(nFd, aRest, 4);
    ASSERT_GT(n, 0);
    strOut.append(aRest, static_cast<size_t>(n));
    strOut += qeltest::ReadAllFd(nFd);
    EXPECT_EQ(strOut, "ab\ncd\rX");
    plat::CloseFd(nFd);
}

TEST(File, TextWritesTurnLfIntoCrLfAndAppendKeepsWhatWasThere) {
    ScopedGameFolder folder;
    FILE* pFile = plat::OpenStream("out.txt", "w");
    ASSERT_NE(pFile, nullptr);
    fputs("one\ntwo\n", pFile);
    fclose(pFile);
    // Binary append: the LF of the third line goes out as it is, behind the CR LF lines written in
    // text mode.
    pFile = plat::OpenStream("OUT.TXT", "ab");
    ASSERT_NE(pFile, nullptr);
    fputs("3\n", pFile);
    fclose(pFile);
    EXPECT_EQ(ScopedGameFolder::Read("out.txt"), "one\r\ntwo\r\n3\n");

    int nFd = plat::OpenFd("fd.txt", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_TEXT, plat::kS_IWRITE);
    ASSERT_GE(nFd, 0);
    // The result counts the caller's bytes: 2 are reported although 3 reach the disk.
    EXPECT_EQ(plat::WriteFd(nFd, "x\n", 2), 2);
    EXPECT_EQ(plat::CommitFd(nFd), 0);
    plat::CloseFd(nFd);
    EXPECT_EQ(ScopedGameFolder::Read("fd.txt"), "x\r\n");
}

TEST(File, OpenFlagsMapToTheirMeaning) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("f.bin", "abc");
    // With kO_EXCL an existing file is an error, not something to open.
    EXPECT_EQ(plat::OpenFd("f.bin", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_EXCL, plat::kS_IWRITE), -1);
    int nFd = plat::OpenFd("F.BIN", plat::kO_WRONLY | plat::kO_APPEND | plat::kO_BINARY | plat::kO_RANDOM, 0);
    ASSERT_GE(nFd, 0);
    EXPECT_EQ(plat::WriteFd(nFd, "\n", 1), 1);
    plat::CloseFd(nFd);
    EXPECT_EQ(ScopedGameFolder::Read("f.bin"), "abc\n");
    // Opening with kO_TRUNC alone empties the file; nothing is written before the size is checked.
    nFd = plat::OpenFd("f.bin", plat::kO_RDWR | plat::kO_TRUNC | plat::kO_BINARY, 0);
    ASSERT_GE(nFd, 0);
    plat::CloseFd(nFd);
    EXPECT_EQ(plat::GetFileSize("f.bin"), 0);
    // A file created without write permission cannot be opened for writing afterwards (unless root).
    nFd = plat::OpenFd("ro.bin", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_BINARY, plat::kS_IREAD);
    ASSERT_GE(nFd, 0);
    plat::CloseFd(nFd);
    // Looks at the mode instead of trying to open the file, since root could open it anyway. The
    // mask 0222 picks the write bits of owner, group and others.
    struct stat st {};
    ASSERT_EQ(stat("ro.bin", &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST(File, MissingFilesAndFoldersDoNotOpen) {
    ScopedGameFolder folder;
    std::filesystem::create_directory("dir");
    // Cleared first, so that the value checked below comes from this call.
    errno = 0;
    EXPECT_EQ(plat::OpenStream("missing.txt", "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // POSIX lets a folder be opened for reading, so the refusal has to come from an explicit
    // check.
    EXPECT_EQ(plat::OpenStream("dir", "rb"), nullptr);
    EXPECT_EQ(plat::OpenFd("dir", plat::kO_RDONLY, 0), -1);
    EXPECT_EQ(plat::OpenStream("x.txt", "q"), nullptr);
    EXPECT_EQ(plat::OpenStream("", "r"), nullptr);
}

TEST(File, TemporaryFileVanishesWhenClosed) {
    ScopedGameFolder folder;
    // Sends the temporary file into the test's own folder, where its disappearance can be seen.
    setenv("TMPDIR", folder.Path().c_str(), 1);
    EXPECT_EQ(plat::GetTempFolder(), folder.Path() + "/");
    int nFd = plat::CreateTempFd("qel");
    unsetenv("TMPDIR");
    ASSERT_GE(nFd, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())); // deleted already, alive through the descriptor
    ASSERT_EQ(plat::WriteFd(nFd, "a\r\nb", 4), 4);
    ASSERT_EQ(plat::SeekFd(nFd, 0, plat::kSeekSet), 0);
    // The call returns the mode that was set before. The file began in binary mode, so the four
    // bytes were stored unchanged; read as text, the same bytes lose their CR.
    EXPECT_EQ(plat::SetFdMode(nFd, plat::kO_TEXT), plat::kO_BINARY);
    FILE* pFile = plat::FdOpenStream(nFd, "r");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(qeltest::ReadAll(pFile), "a\nb");
    fclose(pFile);
}

TEST(File, QueriesAndFolderListing) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Tmp/qel_pak_1.tmp", "12345");
    ScopedGameFolder::Write("Tmp/QEL_PAK_2.TMP", "");
    ScopedGameFolder::Write("Tmp/qel_lang_1.tmp", "");
    // A folder whose name fits the pattern, to show that listings include folders and mark them.
    std::filesystem::create_directories("Tmp/qel_pak_dir.tmp");

    EXPECT_TRUE(plat::FileExists("tmp\\QEL_PAK_1.TMP"));
    EXPECT_TRUE(plat::IsDirectory("TMP"));
    EXPECT_EQ(plat::GetFileSize("tmp\\qel_pak_1.tmp"), 5);
    EXPECT_EQ(plat::GetFileSize("tmp\\none"), -1);
    int64_t nTime = 0;
    EXPECT_TRUE(plat::GetLastWriteTime("tmp\\qel_pak_1.tmp", nTime));
    // The time is in nanoseconds since 1970; a value in seconds or milliseconds would fall far
    // short. The cast comes first so that the product is computed in 64 bits.
    EXPECT_GT(nTime, int64_t{1600000000} * 1000000000);
    EXPECT_FALSE(plat::GetLastWriteTime("tmp\\none", nTime));

    std::vector<plat::FindData> vFound;
    ASSERT_TRUE(plat::FindFiles("TMP\\qel_pak_*.tmp", vFound));
    ASSERT_EQ(vFound.size(), 3u);
    // The results are ordered by byte value: Q comes before q, and then 1 before d.
    EXPECT_EQ(vFound[0].strName, "QEL_PAK_2.TMP");
    EXPECT_EQ(vFound[1].strName, "qel_pak_1.tmp");
    EXPECT_EQ(vFound[1].uSize, 5u);
    EXPECT_TRUE(vFound[2].bDirectory);
    // vFound still holds the three earlier results, so a size of 4 also shows that the call
    // replaces the contents instead of adding to them.
    ASSERT_TRUE(plat::FindFiles("tmp\\*", vFound));
    EXPECT_EQ(vFound.size(), 4u); // never "." or ".."
    EXPECT_FALSE(plat::FindFiles("nowhere\\*", vFound));

    EXPECT_TRUE(plat::MakeDirectory("Lang"));
    EXPECT_TRUE(plat::MakeDirectory("LANG")); // an existing folder is fine, in any case
    EXPECT_FALSE(plat::MakeDirectory("no\\such\\parent"));
    EXPECT_FALSE(plat::DeleteFile("Lang")); // folders are not files
    EXPECT_EQ(plat::GetCurrentDirectory(), folder.Path());
}

TEST(File, ExecutableFolderIsCutAtTheLastSlash) {
    std::string strFolder = plat::GetExecutableFolder();
    ASSERT_FALSE(strFolder.empty());
    EXPECT_NE(strFolder.back(), '/');
    // The name of the test program is fixed here, so renaming its build target breaks this check.
    EXPECT_EQ(plat::GetExecutablePath(), strFolder + "/qel_platform_base_tests");
    EXPECT_TRUE(std::filesystem::exists(strFolder + "/qel_platform_base_tests"));
}

} // namespace
