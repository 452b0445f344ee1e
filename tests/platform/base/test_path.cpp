// Game paths on the Linux disk: separators, code page 936 names, letter case and the cache.
#include "platform/base/path.h"

#include "platform/base/file.h"
#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>

namespace {

using qeltest::ScopedGameFolder;

// The double-byte text holds three 0x5C bytes: separator, trail byte of 95 5C, separator. Only two
// slashes may come out, so the lead byte has to claim its trail byte before separators are
// replaced.
TEST(Path, NativeFormMapsSeparatorsAfterDecoding) {
    EXPECT_EQ(plat::ToNativePath("UI\\strdef.bin"), "UI/strdef.bin");
    EXPECT_EQ(plat::ToNativePath(".\\ItemList.bin"), "./ItemList.bin");
    // 0x5C as the trail byte of a double-byte character is part of the character, not a separator.
    EXPECT_EQ(plat::ToNativePath("a\\\x95\x5C\\b"), "a/\xE6\x98\x9E/b");
}

struct ResolveCase {
    const char* szName;
    const char* szGamePath;
    const char* szExpected;
};

class PathResolve : public testing::TestWithParam<ResolveCase> {};

// The folder object has to exist before the static Write calls and stay alive until the check,
// because the paths here are relative.
TEST_P(PathResolve, MatchesEachComponentWithoutCase) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("ui/strdef.bin", "x");
    ScopedGameFolder::Write("Env/Field0101.trn", "x");
    ScopedGameFolder::Write("data/Exact.txt", "x");
    EXPECT_EQ(plat::ResolvePath(GetParam().szGamePath), GetParam().szExpected);
}

// Corrected components take the spelling on disk, and the rest keep the caller's. In
// missing_folder_keeps_the_rest, NoSuch has no listing to search, so the UI after it stays upper
// case although ui exists at the top. A leading dot survives, and a doubled separator collapses to
// one slash.
const ResolveCase kResolveCases[] = {
    {"exact", "ui/strdef.bin", "ui/strdef.bin"},
    {"every_component", "UI\\StrDef.BIN", "ui/strdef.bin"},
    {"dot_prefix", ".\\ENV\\field0101.TRN", "./Env/Field0101.trn"},
    {"missing_leaf_keeps_its_case", "UI\\New.txt", "ui/New.txt"},
    {"missing_folder_keeps_the_rest", "NoSuch\\UI\\strdef.bin", "NoSuch/UI/strdef.bin"},
    {"double_separator", "DATA\\\\exact.TXT", "data/Exact.txt"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so szName has to follow both rules.
INSTANTIATE_TEST_SUITE_P(Path, PathResolve, testing::ValuesIn(kResolveCases),
                         [](const testing::TestParamInfo<ResolveCase>& info) { return info.param.szName; });

TEST(Path, ResolvesAbsolutePaths) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("Conf/Res1.bin", "x");
    EXPECT_EQ(plat::ResolvePath(folder.Path() + "\\conf\\RES1.BIN"), folder.Path() + "/Conf/Res1.bin");
}

// In the pair D4 4F the trail byte equals ASCII 'O'. Folding case on the raw bytes would turn it
// into another character, so the name must be decoded before it is compared. The extension differs
// in case as well.
TEST(Path, Cp936NameResolvesToItsUtf8File) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("\xE4\xBD\xBF\xE7\x94\xA8\xE8\x80\x85\xE8\xA8\xAD\xE5\xAE\x9A.ini", "k=v");
    FILE* pFile = plat::OpenStream("\xCA\xB9\xD3\xC3\xD5\xDF\xD4\x4F\xB6\xA8.INI", "rb");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(qeltest::ReadAll(pFile), "k=v");
    fclose(pFile);
}

TEST(Path, CacheFollowsFilesCreatedRenamedAndDeletedThroughTheHelpers) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("ui/a.txt", "a");
    ASSERT_EQ(plat::ResolvePath("UI\\A.TXT"), "ui/a.txt"); // the listing of ui/ is cached now

    // B.txt does not exist when ui/ is first listed. A stale listing would make the next lookup
    // return ui/b.TXT, the caller's spelling, instead of ui/B.txt.
    FILE* pFile = plat::OpenStream("UI\\B.txt", "wb");
    ASSERT_NE(pFile, nullptr);
    fclose(pFile);
    EXPECT_EQ(plat::ResolvePath("ui\\b.TXT"), "ui/B.txt");

    // The source is found without regard to case, while the new name is created exactly as given,
    // c.txt.
    ASSERT_TRUE(plat::MoveFile("ui\\b.txt", "UI\\c.txt"));
    EXPECT_EQ(plat::ResolvePath("UI\\C.TXT"), "ui/c.txt");
    EXPECT_FALSE(plat::FileExists("UI\\B.TXT"));

    ASSERT_TRUE(plat::DeleteFile("UI\\C.TXT"));
    EXPECT_FALSE(plat::FileExists("ui\\c.txt"));
    // With the file gone, the leaf falls back to the caller's spelling. Getting ui/c.txt here
    // would mean that the deleted entry was still cached.
    EXPECT_EQ(plat::ResolvePath("UI\\C.TXT"), "ui/C.TXT");
}

// A listing trusted without looking at the disk again would return ui/LATE.TXT here.
TEST(Path, CacheNoticesFilesMadeByOtherPrograms) {
    ScopedGameFolder folder;
    ScopedGameFolder::Write("ui/a.txt", "a");
    ASSERT_EQ(plat::ResolvePath("UI\\A.TXT"), "ui/a.txt");
    ScopedGameFolder::Write("ui/Late.txt", "b"); // not through our helpers
    EXPECT_EQ(plat::ResolvePath("UI\\LATE.TXT"), "ui/Late.txt");
}

// A bare name gives "." and a file in the root gives "/", so the result is never empty in these
// cases. A trailing separator is dropped first: a/b/ is treated as a/b, whose parent is a.
TEST(Path, ParentFolder) {
    EXPECT_EQ(plat::ParentFolder("a/b/c.txt"), "a/b");
    EXPECT_EQ(plat::ParentFolder("c.txt"), ".");
    EXPECT_EQ(plat::ParentFolder("/c.txt"), "/");
    EXPECT_EQ(plat::ParentFolder("a/b/"), "a");
}

struct WildcardCase {
    const char* szPattern;
    const char* szName;
    bool bMatch;
};

class Wildcard : public testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcard, MatchesLikeFindFirstFile) {
    EXPECT_EQ(plat::MatchWildcard(GetParam().szPattern, GetParam().szName), GetParam().bMatch)
        << GetParam().szPattern << " vs " << GetParam().szName;
}

// The pattern must cover the whole name, so *.bin rejects x.bin.bak. As on Windows, *.* also
// accepts a name without a dot. A question mark takes exactly one character, and a star may take
// none or many: in xxaxxb each star takes one xx.
const WildcardCase kWildcards[] = {
    {"*", "anything", true},
    {"*.*", "noext", true},
    {"qel_pak_*.tmp", "qel_pak_1.tmp", true},
    {"qel_pak_*.tmp", "QEL_PAK_x.TMP", true},
    {"qel_pak_*.tmp", "qel_lang_1.tmp", false},
    {"qel_pak_*.tmp", "qel_pak_1.tmpx", false},
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"*.bin", "x.bin.bak", false},
    {"*a*b", "xxaxxb", true},
};

// Patterns cannot serve as test names, so the cases are numbered and the failure message prints
// the pattern and name.
INSTANTIATE_TEST_SUITE_P(Path, Wildcard, testing::ValuesIn(kWildcards));

} // namespace
