// Number-tab-text files, the strdef.txt overrides of the text table and the monster name translations.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/pack_image.h"
#include "packs/translation_text.h"
#include "rules/string_table.h"

namespace {

using qeltest::ScopedGameFolder;

// Each test gets a game folder through m_folder and runs with language index 1, whose loose files
// lie under Lang/zh-TW. It writes text files or a pack there, calls a loader and compares the
// result. The selected language, the pack index and the string table are global, so a test that
// changes them must put them back.
class TranslationTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_nSelectedLanguage = 1;
        DropPackIndex();
    }
    void TearDown() override {
        // Runs before m_folder is destroyed, because members outlive TearDown, so no index of this
        // folder's packs is left for the next test.
        DropPackIndex();
        g_nSelectedLanguage = m_nSavedLanguage;
    }
    // Copies each callback's text into a std::string. A missing file or a null path causes no
    // callback and so gives an empty vector.
    static std::vector<std::pair<int, std::string>> Read(const char* szPath) {
        std::vector<std::pair<int, std::string>> v;
        ReadIdTextLines(szPath, [&](int n, const char* sz) { v.emplace_back(n, sz); });
        return v;
    }

    // Writes Lang/<code>.pak for a language index.
    static void WritePack(int nLanguage, const std::vector<uint8_t>& vImage) {
        ScopedGameFolder::Write(std::string("Lang/") + GetLanguageCode(nLanguage) + ".pak", vImage);
    }

    ScopedGameFolder m_folder;
    // Initialised when the fixture is constructed, before SetUp writes 1, so it holds the value to
    // restore.
    int m_nSavedLanguage = g_nSelectedLanguage;
};

TEST_F(TranslationTextTest, LinesAreNumberTabText) {
    ScopedGameFolder::Write("UI/test.txt", "#1\tcomment\n"
                                           ";2\tcomment\n"
                                           "3\thello\tworld\r\n"
                                           "no tab here\n"
                                           "12abc\ttext\n"
                                           "\tno number\n"
                                           "-5\tnegative\n"
                                           "99999999999\thuge\n"
                                           "7\t\n"
                                           "8\tlast line without end");
    using V = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(Read("UI\\test.txt"), (V{{3, "hello\tworld"},
                                       {12, "text"},
                                       {0, "no number"},
                                       {-5, "negative"},
                                       {2147483647, "huge"},
                                       {7, ""},
                                       {8, "last line without end"}}));
    EXPECT_TRUE(Read("UI\\missing.txt").empty());
    EXPECT_TRUE(Read(nullptr).empty());
}

TEST_F(TranslationTextTest, LongLinesAreCutAndTheirTailsSkipped) {
    std::string strLong = "5\t" + std::string(600, 'x') + "\n6\tnext\n";
    // The first 511 bytes of a line count: two for "9" and the tab, then 509 of text. The cut
    // falls just before "1\tfake", which would show up as an entry 1 if the tail were read as a
    // new line.
    std::string strTail = "9\t" + std::string(509, 'y') + "1\tfake\n";
    ScopedGameFolder::Write("UI/test.txt", strLong + strTail);
    auto v = Read("UI\\test.txt");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].first, 5);
    EXPECT_EQ(v[0].second, std::string(509, 'x'));
    EXPECT_EQ(v[1], std::make_pair(6, std::string("next")));
    EXPECT_EQ(v[2].first, 9);
}

TEST_F(TranslationTextTest, LanguageCopiesWin) {
    ScopedGameFolder::Write("UI/test.txt", "1\tplain\n");
    ScopedGameFolder::Write("Lang/zh-TW/UI/test.txt", "1\tfolder\n");
    EXPECT_EQ(Read("UI\\test.txt")[0].second, "folder");
    WritePack(1, qelpacktest::MakePack({{"ui\\test.txt", "\xEF\xBB\xBF"
                                                         "1\t\xE4\xB8\xAD\n"}}));
    // The Read above may have indexed the packs before this one existed. The folder copy is still
    // on disk, so the next result also shows that the pack goes before it.
    DropPackIndex();
    EXPECT_EQ(Read("UI\\test.txt")[0].second, "\xD6\xD0") << "UTF-8 with a signature arrives in code page 936";
}

TEST_F(TranslationTextTest, StrdefTextOverridesTheTable) {
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    SetStringTableEntry(12, "packed twelve");
    SetStringTableEntry(4899, "packed last");
    // Ids 1 to 4899 are usable, so 0 and 4900 must be ignored without touching their neighbours.
    // The 200 letters of entry 14 are cut to 127.
    ScopedGameFolder::Write("UI/strdef.txt", "0\tzero\n"
                                             "4900\tbeyond\n"
                                             "12\t\n"
                                             "13\tthirteen\n"
                                             "14\t" +
                                                 std::string(200, 'L') + "\n");
    LoadStringDefText();
    EXPECT_STREQ(g_aStringTable[0], "");
    EXPECT_STREQ(GetStringById(12, "default"), "default") << "an empty text empties the entry";
    EXPECT_STREQ(GetStringById(13, nullptr), "thirteen");
    EXPECT_EQ(std::string(GetStringById(14, "")), std::string(127, 'L'));
    EXPECT_STREQ(GetStringById(4899, nullptr), "packed last");
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
}

// The map loads once per run, so one test covers it.
TEST_F(TranslationTextTest, MonsterNames) {
    // Names are normalised on loading too, so Orc_Queen@@ is found as Orc Queen. A repeated name
    // appends its text: "one " and "two" give "one two". Translations are cut to 63 bytes.
    ScopedGameFolder::Write("UI/MobName.txt", "Orc King\tOrk-Koenig\r\n"
                                              "Orc_Queen@@\tQueen\n"
                                              "Twice\tone \n"
                                              "Twice\ttwo\n"
                                              "Empty\t\n"
                                              "no tab\n"
                                              "Long\t" +
                                                  std::string(100, 'z') +
                                                  "\n"
                                                  "\xB0\x40\tdouble-byte ending in an at sign byte\n");
    EXPECT_STREQ(TranslateMobName("Orc_King-"), "Ork-Koenig");
    EXPECT_STREQ(TranslateMobName("Orc King  "), "Ork-Koenig");
    EXPECT_STREQ(TranslateMobName("Orc Queen"), "Queen");
    EXPECT_STREQ(TranslateMobName("Twice"), "one two");
    EXPECT_EQ(std::string(TranslateMobName("Long")), std::string(63, 'z'));
    EXPECT_STREQ(TranslateMobName("\xB0\x40"), "double-byte ending in an at sign byte");
    const char* szUnknown = "Slime";
    // Compares pointers: an unknown name comes back as the caller's own string, not as a copy in a
    // buffer.
    EXPECT_EQ(TranslateMobName(szUnknown), szUnknown);
    EXPECT_EQ(TranslateMobName("Empty"), std::string("Empty"));
    EXPECT_EQ(TranslateMobName(nullptr), nullptr);

    // Results rotate through eight buffers.
    const char* szFirst = TranslateMobName("Orc King");
    // Seven more calls take the other seven buffers, so the first text survives them. The ninth
    // call, below, lands on the first buffer again and overwrites it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(TranslateMobName("Orc_Queen"), szFirst);
    }
    EXPECT_STREQ(szFirst, "Ork-Koenig");
    EXPECT_EQ(TranslateMobName("Orc King"), szFirst);

    EXPECT_EQ(NormaliseMobName("Orc_King-"), "Orc King");
    // The byte B0 leads a double-byte character, so the underscore after it is its second half and
    // stays. The first underscore becomes a space and the trailing run of @, - and spaces is
    // trimmed.
    EXPECT_EQ(NormaliseMobName("a_\xB0_@- -"), "a \xB0_");
    EXPECT_EQ(NormaliseMobName(nullptr), "");
}

} // namespace
