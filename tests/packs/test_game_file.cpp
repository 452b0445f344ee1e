// Game file access: pack entry, then language folder, then plain path; the path rule; the
// UTF-8 signature conversion; letter case and code page 936 names.
#include "packs/game_file.h"

#include "packs/language.h"
#include "packs/pack_image.h"
#include "platform/base/file.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using qelpacktest::MakePack;
using qelpacktest::PackFolderTest;
using qeltest::ScopedGameFolder;

constexpr int kZhTw = 1;

// Takes over the stream and closes it. A failed open gives "<null>", while an empty file gives "",
// so the tests can tell a missing file from one of zero length.
std::string ReadStream(FILE* pFile) {
    if (pFile == nullptr) {
        return "<null>";
    }
    std::string str = qeltest::ReadAll(pFile);
    fclose(pFile);
    return str;
}

// The descriptor counterpart of ReadStream, closing what it is given. The test is for a negative
// number because 0 is a valid descriptor.
std::string ReadFdWhole(int nFd) {
    if (nFd < 0) {
        return "<null>";
    }
    std::string str = qeltest::ReadAllFd(nFd);
    plat::CloseFd(nFd);
    return str;
}

// The three flags say where a copy of the same file is placed. The copies hold different texts
// ("pack", "folder", "plain"), so the text read back names the source that was used.
struct LookupCase {
    const char* szName;
    bool bInPack;
    bool bInFolder;
    bool bPlain;
    const char* szExpected;      // through OpenGameFile and OpenGameFileFd
    const char* szExpectedBytes; // through ReadGameFileBytes, which skips the plain path
};

class LookupOrder : public PackFolderTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupOrder, PackThenLanguageFolderThenPlainPath) {
    const LookupCase& c = GetParam();
    g_nSelectedLanguage = kZhTw;
    if (c.bInPack) {
        // The entry is stored under its normalised name, lower case with backslashes, although the
        // opens below ask for "UI\\strdef.bin".
        WritePack(kZhTw, MakePack({{"ui\\strdef.bin", "pack"}}));
    }
    if (c.bInFolder) {
        ScopedGameFolder::Write("Lang/zh-TW/UI/strdef.bin", "folder");
    }
    if (c.bPlain) {
        ScopedGameFolder::Write("UI/strdef.bin", "plain");
    }
    EXPECT_EQ(ReadStream(OpenGameFile("UI\\strdef.bin", "rb")), c.szExpected);
    FILE* pFile = nullptr;
    int nError = OpenGameFileS(&pFile, "UI\\strdef.bin", "rb");
    // OpenGameFileS returns an errno value, 0 on success. Wrapping szExpected in a std::string
    // compares the text; two char pointers would compare addresses.
    EXPECT_EQ(nError, std::string(c.szExpected) == "<null>" ? ENOENT : 0);
    EXPECT_EQ(ReadStream(pFile), c.szExpected);
    EXPECT_EQ(ReadFdWhole(OpenGameFileFd("UI\\strdef.bin", plat::kO_RDONLY | plat::kO_BINARY, 0)), c.szExpected);
    std::vector<uint8_t> vBytes;
    bool bFound = ReadGameFileBytes("UI\\strdef.bin", vBytes);
    // A false return is mapped to "<null>" here, so the plain_only row, where both opens give
    // "plain", can expect the byte reader to find nothing.
    EXPECT_EQ(bFound ? std::string(vBytes.begin(), vBytes.end()) : "<null>", c.szExpectedBytes);
}

const LookupCase kLookups[] = {
    {"all_three", true, true, true, "pack", "pack"},       {"folder_and_plain", false, true, true, "folder", "folder"},
    {"plain_only", false, false, true, "plain", "<null>"}, {"pack_only", true, false, false, "pack", "pack"},
    {"missing", false, false, false, "<null>", "<null>"},
};

INSTANTIATE_TEST_SUITE_P(GameFile, LookupOrder, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase>& info) { return info.param.szName; });

// A row with szMode goes through OpenGameFile and leaves nFlags unused. A null szMode sends the
// row through OpenGameFileFd with nFlags instead.
struct WriteModeCase {
    const char* szMode;
    int nFlags;
};

class WritingOpen : public PackFolderTest, public testing::WithParamInterface<WriteModeCase> {};

TEST_P(WritingOpen, NeverUsesThePackOrTheLanguageFolder) {
    g_nSelectedLanguage = kZhTw;
    WritePack(kZhTw, MakePack({{"settings.txt", "pack"}}));
    ScopedGameFolder::Write("Lang/zh-TW/settings.txt", "folder");
    ScopedGameFolder::Write("settings.txt", "plain");
    const WriteModeCase& c = GetParam();
    if (c.szMode != nullptr) {
        FILE* pFile = OpenGameFile("settings.txt", c.szMode);
        ASSERT_NE(pFile, nullptr);
        fputs("W", pFile);
        fclose(pFile);
    } else {
        int nFd = OpenGameFileFd("settings.txt", c.nFlags, plat::kS_IREAD | plat::kS_IWRITE);
        ASSERT_GE(nFd, 0);
        // The O_RDONLY | O_TRUNC row cannot write, so the write is skipped. Its truncation alone
        // changes the plain file, which is enough for the check below.
        if ((c.nFlags & plat::kO_ACCMODE) != plat::kO_RDONLY) {
            EXPECT_EQ(plat::WriteFd(nFd, "W", 1), 1);
        }
        plat::CloseFd(nFd);
    }
    // Whatever the mode, the plain file must have changed from "plain": "w" leaves "W", "a" leaves
    // "plainW", "r+" overwrites the first letter and leaves "Wlain", and the truncating read
    // leaves "". Unchanged text would mean that another copy was opened.
    std::string strPlain = ScopedGameFolder::Read("settings.txt");
    EXPECT_NE(strPlain, "plain") << "the plain file was not the one opened";
    EXPECT_EQ(ScopedGameFolder::Read("Lang/zh-TW/settings.txt"), "folder");
}

const WriteModeCase kWriteModes[] = {
    {"w", 0},
    {"wb", 0},
    {"a", 0},
    {"r+", 0},
    {"rb+", 0},
    {nullptr, plat::kO_WRONLY | plat::kO_BINARY},
    {nullptr, plat::kO_RDWR | plat::kO_BINARY},
    {nullptr, plat::kO_WRONLY | plat::kO_APPEND | plat::kO_BINARY},
    {nullptr, plat::kO_RDONLY | plat::kO_TRUNC | plat::kO_BINARY},
};

INSTANTIATE_TEST_SUITE_P(GameFile, WritingOpen, testing::ValuesIn(kWriteModes));

// O_CREAT counts as writing even with read-only access. The pack holds "new.bin", yet the open
// must create an empty file on the plain path, so the read gives "" and not "pack".
TEST_F(PackFolderTest, ReadOnlyFdWithCreateFlagTakesThePlainPath) {
    g_nSelectedLanguage = kZhTw;
    WritePack(kZhTw, MakePack({{"new.bin", "pack"}}));
    int nFd = OpenGameFileFd("new.bin", plat::kO_RDONLY | plat::kO_CREAT | plat::kO_BINARY, plat::kS_IWRITE);
    EXPECT_EQ(ReadFdWhole(nFd), "");
    EXPECT_TRUE(std::filesystem::exists("new.bin"));
}

TEST_F(PackFolderTest, LetterCaseOnDiskDoesNotMatter) {
    g_nSelectedLanguage = kZhTw;
    ScopedGameFolder::Write("ui/strdef.bin", "plain");
    EXPECT_EQ(ReadStream(OpenGameFile("UI\\StrDef.BIN", "rb")), "plain");
    // The language folder itself is in the wrong case here too: "lang/zh-tw" on disk against the
    // code "zh-TW". Both the folder prefix and the name below it have to be matched without regard
    // to case.
    ScopedGameFolder::Write("lang/zh-tw/ui/uistring.txt", "folder");
    EXPECT_EQ(ReadStream(OpenGameFile("UI\\UIString.txt", "rb")), "folder");
    EXPECT_EQ(ReadFdWhole(OpenGameFileFd("Ui\\UISTRING.TXT", plat::kO_RDONLY | plat::kO_BINARY, 0)), "folder");
}

TEST_F(PackFolderTest, Cp936NamesOpenFromDiskAndFromThePack) {
    g_nSelectedLanguage = kZhTw;
    // 使用者設定.ini: the trail byte of 設 is 0x4F, an 'O' that must not be taken for a letter.
    const char* szCp936 = "\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.ini";
    // On disk the name is UTF-8, while callers pass the same five characters in code page 936. The
    // open has to convert the name before it looks for the file.
    ScopedGameFolder::Write("\xE4\xBD\xBF\xE7\x94\xA8\xE8\x80\x85\xE8\xA8\xAD\xE5\xAE\x9A.ini", "plain");
    EXPECT_EQ(ReadStream(OpenGameFile(szCp936, "rb")), "plain");
    // Lower-casing has to walk by character. Done byte by byte it would turn the trail byte 0x4F
    // into 0x6F and so name another character, while the extension .INI must still become .ini.
    EXPECT_EQ(NormalisePackName("UI\\\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.INI"),
              "ui\\\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.ini");
    WritePack(kZhTw, MakePack({{NormalisePackName("UI\\\xD4\x4F.txt"), "pack"}}));
    // The open above has already looked for a pack when there was none, and that result is kept.
    // Without the drop, the pack just written would not be seen.
    DropPackIndex();
    EXPECT_EQ(ReadStream(OpenGameFile("ui/\xD4\x4F.TXT", "rb")), "pack");
    EXPECT_EQ(ReadEntry("ui/\xD4\x6F.txt"), "<none>"); // a different character, not another case
}

TEST_F(PackFolderTest, MissingFileReportsThePlainOpensError) {
    // Starts as a non-null dummy, so the null check below proves that a failed open writes the
    // caller's pointer. The dummy must not be used as a stream.
    FILE* pFile = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(OpenGameFileS(&pFile, "nothing\\here.bin", "rb"), ENOENT);
    EXPECT_EQ(pFile, nullptr);
    EXPECT_EQ(OpenGameFile("nothing\\here.bin", "r"), nullptr);
    EXPECT_EQ(OpenGameFileFd("nothing\\here.bin", plat::kO_RDONLY, 0), -1);
    std::vector<uint8_t> v{1};
    EXPECT_FALSE(ReadGameFileBytes("nothing\\here.bin", v));
}

struct PathRuleCase {
    const char* szPath;
    bool bPackable;
};

class PathRule : public PackFolderTest, public testing::WithParamInterface<PathRuleCase> {};

// The pack holds an entry for the path in every row, even the refused ones. If a refused path
// reads as "pack", the path rule was bypassed; if a packable one does not, the lookup failed.
TEST_P(PathRule, OnlyRelativePathsOutsideLangUseThePackAndFolder) {
    const PathRuleCase& c = GetParam();
    EXPECT_EQ(IsPackablePath(c.szPath), c.bPackable);
    g_nSelectedLanguage = kZhTw;
    WritePack(kZhTw, MakePack({{NormalisePackName(c.szPath), "pack"}}));
    char szFolder[kLanguageFolderPathCapacity];
    // The result can be compared with bPackable because the paths in the table are short. A path
    // that is too long would also give false, for a reason that has nothing to do with the rule.
    EXPECT_EQ(MakeLanguageFolderPath(c.szPath, szFolder, sizeof(szFolder)), c.bPackable);
    std::string strGot = ReadStream(OpenGameFile(c.szPath, "rb"));
    EXPECT_EQ(strGot == "pack", c.bPackable) << c.szPath << " gave " << strGot;
}

// The Lang rule needs the separator: "Lang\\x.bin" is refused in either letter case, but
// "Language\\x.bin" and a bare "Lang" are ordinary names. A leading slash, a leading backslash, a
// drive letter and the empty path are refused as well.
const PathRuleCase kPathRules[] = {
    {"UI\\strdef.bin", true},   {"./UI/strdef.bin", true}, {"Env/x.dat", true}, {"", false},
    {"C:\\game\\x.bin", false}, {"\\x.bin", false},        {"/x.bin", false},   {"Lang\\x.bin", false},
    {"LANG/zh-TW.pak", false},  {"Language\\x.bin", true}, {"Lang", true},
};

INSTANTIATE_TEST_SUITE_P(GameFile, PathRule, testing::ValuesIn(kPathRules));

TEST(GameFileNames, NormalisedNamesAndLanguageFolderPaths) {
    EXPECT_EQ(NormalisePackName("./UI/StrDef.TXT"), "ui\\strdef.txt");
    EXPECT_EQ(NormalisePackName(".\\UI\\StrDef.TXT"), NormalisePackName("ui\\strdef.txt"));
    EXPECT_EQ(NormalisePackName("././a"), ".\\a"); // only one leading "./" is dropped
    // In ASCII the characters [ ] and _ lie between Z and a. They must come through unchanged, so
    // only A to Z may be shifted to lower case.
    EXPECT_EQ(NormalisePackName("A-Z_[]"), "a-z_[]");

    int nOld = g_nSelectedLanguage;
    g_nSelectedLanguage = 2;
    char szOut[kLanguageFolderPathCapacity];
    ASSERT_TRUE(MakeLanguageFolderPath(".\\UI\\a.txt", szOut, sizeof(szOut)));
    // The leading ".\\" is dropped as in a pack name, but the letter case of the rest is kept.
    EXPECT_STREQ(szOut, "Lang\\zh-CN\\UI\\a.txt");
    // 260 characters with the terminator: "Lang\zh-CN\" is 11, so 248 more fit and 249 do not.
    EXPECT_TRUE(MakeLanguageFolderPath(std::string(248, 'a').c_str(), szOut, sizeof(szOut)));
    EXPECT_FALSE(MakeLanguageFolderPath(std::string(249, 'a').c_str(), szOut, sizeof(szOut)));
    // A failed call empties the buffer. Otherwise the 248-character path from the call before
    // would still be in it.
    EXPECT_STREQ(szOut, "");
    g_nSelectedLanguage = nOld;

    // Read-only means an "r" with no "+" anywhere in the mode, so "r+b" with the plus in the
    // middle is a writing mode. An empty mode is not read-only either.
    EXPECT_TRUE(IsReadOnlyOpenMode("r"));
    EXPECT_TRUE(IsReadOnlyOpenMode("rb"));
    EXPECT_FALSE(IsReadOnlyOpenMode("r+b"));
    EXPECT_FALSE(IsReadOnlyOpenMode("w"));
    EXPECT_FALSE(IsReadOnlyOpenMode(""));
}

TEST_F(PackFolderTest, OverlongLanguageFolderPathFallsThroughToThePlainPath) {
    g_nSelectedLanguage = kZhTw;
    // The path is 200 + 1 + 100 = 301 characters, too long for the language folder buffer of 260.
    // It is split by a slash because a single name of that length would exceed the usual 255-byte
    // limit of file systems.
    std::string strLong = std::string(200, 'd') + "/" + std::string(100, 'f');
    ScopedGameFolder::Write(strLong, "plain");
    EXPECT_EQ(ReadStream(OpenGameFile(strLong.c_str(), "rb")), "plain");
}

TEST_F(PackFolderTest, Utf8SignatureTextArrivesAsCp936ThroughStreamsOnly) {
    g_nSelectedLanguage = kZhTw;
    // The signature EF BB BF, two Chinese characters of three bytes each, then a CR LF pair.
    // Converted, the signature is gone and the characters take two bytes each, as in strCp936.
    const std::string strUtf8 = "\xEF\xBB\xBF\xE6\xB5\x8B\xE8\xAF\x95\r\nA";
    const std::string strCp936 = "\xB2\xE2\xCA\xD4\r\nA";
    WritePack(kZhTw, MakePack({{"ui\\p.txt", strUtf8}, {"ui\\bom.txt", "\xEF\xBB\xBF"}}));
    ScopedGameFolder::Write("Lang/zh-TW/UI/f.txt", strUtf8);
    ScopedGameFolder::Write("UI/plain.txt", strUtf8);
    for (const char* szPath : {"UI\\p.txt", "UI\\f.txt"}) {
        EXPECT_EQ(ReadStream(OpenGameFile(szPath, "rb")), strCp936) << szPath;
        // Text mode also turns CR LF into LF, after the same conversion. The descriptor open below
        // hands out the stored bytes untouched, signature included.
        EXPECT_EQ(ReadStream(OpenGameFile(szPath, "r")), "\xB2\xE2\xCA\xD4\nA") << szPath;
        EXPECT_EQ(ReadFdWhole(OpenGameFileFd(szPath, plat::kO_RDONLY | plat::kO_BINARY, 0)), strUtf8) << szPath;
    }
    // A plain file is not converted even through a stream; only the pack and the language folder
    // get that treatment.
    EXPECT_EQ(ReadStream(OpenGameFile("UI\\plain.txt", "rb")), strUtf8);
    EXPECT_EQ(ReadFdWhole(OpenGameFileFd("UI\\plain.txt", plat::kO_RDONLY | plat::kO_BINARY, 0)), strUtf8);
    // A file of just the signature becomes empty.
    EXPECT_EQ(ReadStream(OpenGameFile("UI\\bom.txt", "rb")), "");
}

TEST_F(PackFolderTest, PackEntriesOpenInTextOrBinaryAndLeaveNoTemporaryFile) {
    g_nSelectedLanguage = kZhTw;
    // Creates the folder that TMPDIR will point to and puts one known file in it. Any extraction
    // file left behind would show up next to "keep" in the listing at the end.
    ScopedGameFolder::Write("tmp/keep", "");
    setenv("TMPDIR", (m_folder.Path() + "/tmp").c_str(), 1);
    WritePack(kZhTw, MakePack({{"a.txt", "x\r\ny"}, {"empty.bin", ""}}));
    EXPECT_EQ(ReadFdWhole(OpenGameFileFd("a.txt", plat::kO_RDONLY | plat::kO_TEXT, 0)), "x\ny");
    EXPECT_EQ(ReadFdWhole(OpenGameFileFd("a.txt", plat::kO_RDONLY | plat::kO_BINARY, 0)), "x\r\ny");
    EXPECT_EQ(ReadStream(OpenGameFile("a.txt", "rt")), "x\ny");
    FILE* pEmpty = OpenGameFile("empty.bin", "rb");
    ASSERT_NE(pEmpty, nullptr); // a zero-length entry is an empty stream, not a missing file
    EXPECT_EQ(ReadStream(pEmpty), "");
    unsetenv("TMPDIR");
    std::vector<std::string> vLeft;
    for (const auto& entry : std::filesystem::directory_iterator("tmp")) {
        vLeft.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(vLeft, std::vector<std::string>{"keep"});
}

// Both packs hold the same entry name with different text, so the text shows which pack the index
// belongs to. Changing g_nSelectedLanguage alone does not switch packs.
TEST_F(PackFolderTest, DroppingTheIndexAfterALanguageChangeReadsTheOtherPack) {
    WritePack(1, MakePack({{"gm.ini", "zh-TW"}}));
    WritePack(2, MakePack({{"gm.ini", "zh-CN"}}));
    g_nSelectedLanguage = 1;
    EXPECT_EQ(ReadEntry("GM.ini"), "zh-TW");
    g_nSelectedLanguage = 2;
    EXPECT_EQ(ReadEntry("GM.ini"), "zh-TW"); // the loaded index keeps its pack
    DropPackIndex();
    EXPECT_EQ(ReadEntry("GM.ini"), "zh-CN");
}

TEST_F(PackFolderTest, MissingPackIsNotReloadedUntilDropped) {
    g_nSelectedLanguage = 0;
    EXPECT_EQ(ReadEntry("a.txt"), "<none>");
    WritePack(0, MakePack({{"a.txt", "late"}}));
    // The failed load is remembered, so a pack that appears later stays unseen until
    // DropPackIndex.
    EXPECT_EQ(ReadEntry("a.txt"), "<none>");
    DropPackIndex();
    EXPECT_EQ(ReadEntry("a.txt"), "late");
}

// A file goes only if both its prefix and its ending match, in any letter case: qel_pak_1.tmp and
// QEL_LANG_2.TMP are deleted. Another prefix, a further extension after .tmp, or a directory with
// a matching name is left alone.
TEST_F(PackFolderTest, LeftoverExtractionFilesAreDeleted) {
    ScopedGameFolder::Write("tmp/qel_pak_1.tmp", "");
    ScopedGameFolder::Write("tmp/QEL_LANG_2.TMP", "");
    ScopedGameFolder::Write("tmp/qel_other.tmp", "");
    ScopedGameFolder::Write("tmp/qel_pak_1.tmp.keep", "");
    std::filesystem::create_directories("tmp/qel_pak_dir.tmp");
    setenv("TMPDIR", (m_folder.Path() + "/tmp").c_str(), 1);
    DeleteLeftoverTempFiles();
    unsetenv("TMPDIR");
    std::vector<std::string> vLeft;
    for (const auto& entry : std::filesystem::directory_iterator("tmp")) {
        vLeft.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(vLeft.begin(), vLeft.end());
    EXPECT_EQ(vLeft, (std::vector<std::string>{"qel_other.tmp", "qel_pak_1.tmp.keep", "qel_pak_dir.tmp"}));
}

TEST(GameFileScramble, KeystreamUndoesItselfAndDependsOnThePosition) {
    std::vector<uint8_t> v(64, 0);
    ScramblePackBytes(v.data(), 32, 8);
    // The second half starts at position 40 = 8 + 32, where the first half ended. Scrambling in
    // two pieces must then give the same bytes as one run of 64 from position 8.
    ScramblePackBytes(v.data() + 32, 32, 40);
    std::vector<uint8_t> vWhole(64, 0);
    EXPECT_EQ(ScramblePackBytes(vWhole.data(), 64, 8), 64u);
    EXPECT_EQ(v, vWhole); // a byte's key depends on its absolute position only
    std::vector<uint8_t> vShifted(64, 0);
    ScramblePackBytes(vShifted.data(), 64, 9);
    EXPECT_NE(vShifted, vWhole);
    // A second pass from the same position restores the zeros, so one function serves for both
    // directions.
    ScramblePackBytes(vWhole.data(), 64, 8);
    EXPECT_EQ(vWhole, std::vector<uint8_t>(64, 0));
}

} // namespace
