// The launcher's texts by language (the language read on every call), its font faces, the UTF-8
// conversions of its settings and the filling of its format texts.
#include "launcher/launcher_texts.h"

#include "packs/language.h"

#include <gtest/gtest.h>

namespace {

class SelectedLanguage {
public:
    // The initialiser list copies the global before the body overwrites it, so the destructor can
    // put the old language back even when an assertion leaves the test early.
    explicit SelectedLanguage(int nLanguage) : m_nSaved(g_nSelectedLanguage) { g_nSelectedLanguage = nLanguage; }
    ~SelectedLanguage() { g_nSelectedLanguage = m_nSaved; }

private:
    int m_nSaved;
};

struct LanguageCase {
    const char* szName;
    int nLanguage;
    const char16_t* szStart;
    const char16_t* szSettingsButton;
    const char16_t* szSettingsTitle;
    const char16_t* szCountdown;
    const char16_t* szFace;
};

class LauncherLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LauncherLanguageTest, TextsAndFaceFollowTheLanguage) {
    const LanguageCase& c = GetParam();
    SelectedLanguage language(c.nLanguage);
    EXPECT_EQ(std::u16string(GetLauncherText(kLT_Start)), c.szStart);
    EXPECT_EQ(std::u16string(GetLauncherText(kLT_Settings)), c.szSettingsButton);
    EXPECT_EQ(std::u16string(GetLauncherText(kLT_SettingsTitle)), c.szSettingsTitle);
    EXPECT_EQ(std::u16string(GetLauncherText(kLT_Countdown)), c.szCountdown);
    EXPECT_EQ(std::u16string(GetLauncherFontFace()), c.szFace);
    // Walking every id catches a text left blank in one language, which the four named checks
    // above would miss.
    for (int nId = 0; nId < kLauncherTextCount; ++nId) {
        EXPECT_NE(GetLauncherText(nId)[0], u'\0') << "text " << nId;
    }
}

// The last two rows hold the indexes just outside the three languages. Both -1 and 3 must give the
// same texts and font face as language 1, so a bad index falls back to traditional Chinese instead
// of reading past the table.
const LanguageCase kLanguageCases[] = {
    {.szName = "english",
     .nLanguage = 0,
     .szStart = u"START",
     .szSettingsButton = u"Settings",
     .szSettingsTitle = u"Game settings",
     .szCountdown = u"  (starting in %d s - click to cancel)",
     .szFace = u"Segoe UI"},
    {.szName = "traditional",
     .nLanguage = 1,
     .szStart = u"開始遊戲",
     .szSettingsButton = u"遊戲設定",
     .szSettingsTitle = u"遊戲設定",
     .szCountdown = u"（%d 秒後自動開始遊戲，點一下畫面可取消）",
     .szFace = u"Microsoft JhengHei"},
    {.szName = "simplified",
     .nLanguage = 2,
     .szStart = u"开始游戏",
     .szSettingsButton = u"游戏设置",
     .szSettingsTitle = u"游戏设置",
     .szCountdown = u"（%d 秒后自动开始游戏，点一下画面可取消）",
     .szFace = u"Microsoft YaHei"},
    {.szName = "below_the_table",
     .nLanguage = -1,
     .szStart = u"開始遊戲",
     .szSettingsButton = u"遊戲設定",
     .szSettingsTitle = u"遊戲設定",
     .szCountdown = u"（%d 秒後自動開始遊戲，點一下畫面可取消）",
     .szFace = u"Microsoft JhengHei"},
    {.szName = "above_the_table",
     .nLanguage = 3,
     .szStart = u"開始遊戲",
     .szSettingsButton = u"遊戲設定",
     .szSettingsTitle = u"遊戲設定",
     .szCountdown = u"（%d 秒後自動開始遊戲，點一下畫面可取消）",
     .szFace = u"Microsoft JhengHei"},
};

// The case name becomes part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there. It must also be unique within the list.
INSTANTIATE_TEST_SUITE_P(Languages, LauncherLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.szName; });

TEST(LauncherTexts, EnglishUsesOneWordForBothBrightnessRows) {
    SelectedLanguage language(0);
    EXPECT_EQ(std::u16string(GetLauncherText(19)), u"Brightness");
    EXPECT_EQ(std::u16string(GetLauncherText(47)), u"Brightness");
    // The second object is made while the first still lives. They are destroyed in reverse order:
    // this one restores 0, then the first restores the language from before the test.
    SelectedLanguage chinese(1);
    EXPECT_EQ(std::u16string(GetLauncherText(19)), u"亮度");
    EXPECT_EQ(std::u16string(GetLauncherText(47)), u"畫面亮度");
}

TEST(LauncherTexts, IdsOutsideTheTableGiveAnEmptyText) {
    EXPECT_EQ(std::u16string(GetLauncherTextIn(0, -1)), u"");
    // The count is the first id past the end and -1 the last one before the start, so the two
    // calls check both edges of the range.
    EXPECT_EQ(std::u16string(GetLauncherTextIn(0, kLauncherTextCount)), u"");
}

struct DownloadingCase {
    const char* szName;
    int nLanguage;
    const char* szFileName; // code page 936, as the update list gives it
    const char16_t* szExpected;
};

class DownloadingTextTest : public testing::TestWithParam<DownloadingCase> {};

TEST_P(DownloadingTextTest, ShowsTheNumbersAndTheNameAsTyped) {
    const DownloadingCase& c = GetParam();
    // The name is converted from code page 936 whatever the launcher's language is. The
    // chinese_name row shows it: the bytes B2 E2 CA D4 become two characters inside an English
    // text.
    EXPECT_EQ(FormatLauncherText(GetLauncherTextIn(c.nLanguage, kLT_Downloading), {1, 3, c.szFileName}), c.szExpected);
}

const DownloadingCase kDownloadingCases[] = {
    {.szName = "english",
     .nLanguage = 0,
     .szFileName = "Mesh\\a.msh",
     .szExpected = u"Downloading 1 / 3 : Mesh\\a.msh"},
    {.szName = "traditional",
     .nLanguage = 1,
     .szFileName = "Mesh\\a.msh",
     .szExpected = u"正在下載 1 / 3：Mesh\\a.msh"},
    {.szName = "simplified", .nLanguage = 2, .szFileName = "Mesh\\a.msh", .szExpected = u"正在下载 1 / 3：Mesh\\a.msh"},
    // "测试" in code page 936.
    {.szName = "chinese_name",
     .nLanguage = 0,
     .szFileName = "UI\\\xB2\xE2\xCA\xD4.bin",
     .szExpected = u"Downloading 1 / 3 : UI\\测试.bin"},
    {.szName = "empty_name", .nLanguage = 0, .szFileName = "", .szExpected = u"Downloading 1 / 3 : "},
};

INSTANTIATE_TEST_SUITE_P(Cases, DownloadingTextTest, testing::ValuesIn(kDownloadingCases),
                         [](const testing::TestParamInfo<DownloadingCase>& info) { return info.param.szName; });

struct FormatCase {
    const char* szName;
    const char16_t* szFormat;
    std::u16string strExpected;
};

class LauncherFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(LauncherFormatTest, FillsInOrder) {
    // Every format gets the same two numbers, so a row shows which argument each conversion took
    // and what happens when they run out or do not fit.
    EXPECT_EQ(FormatLauncherText(GetParam().szFormat, {-7, 42}), GetParam().strExpected);
}

// A conversion that cannot be filled stays in the text as written. In "%d %d %d" the third finds
// no argument and remains "%d". In "%x %d" the unknown "%x" uses up nothing, so "%d" still gets
// -7. "%%" gives one percent sign, and a single one at the end is kept.
const FormatCase kFormatCases[] = {
    {.szName = "two_numbers", .szFormat = u"%d/%d", .strExpected = u"-7/42"},
    {.szName = "signed", .szFormat = u"%+d %+d", .strExpected = u"-7 +42"},
    {.szName = "percent", .szFormat = u"100%% %d", .strExpected = u"100% -7"},
    {.szName = "missing_argument_kept", .szFormat = u"%d %d %d", .strExpected = u"-7 42 %d"},
    {.szName = "text_where_a_number_is", .szFormat = u"%hs", .strExpected = u"%hs"},
    {.szName = "unknown_conversion", .szFormat = u"%x %d", .strExpected = u"%x -7"},
    {.szName = "lone_percent_at_end", .szFormat = u"%d%", .strExpected = u"-7%"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LauncherFormatTest, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.szName; });

TEST(LauncherFormat, ZeroIsShownAsPlusZeroWhenSigned) {
    EXPECT_EQ(FormatLauncherText(u"%+d", {0}), u"+0");
}

TEST(LauncherFormat, ALongNameIsCutToTheBuffer) {
    const std::string strLong(2000, 'x');
    const std::u16string str = FormatLauncherText(GetLauncherTextIn(0, kLT_Downloading), {1, 1, strLong.c_str()});
    // The fixed part "Downloading 1 / 1 : " takes 20 characters, so 491 of the 2000 x's remain in
    // the 511. The cut falls in the name and leaves the numbers readable.
    EXPECT_EQ(str.size(), 511u);
    EXPECT_EQ(str.substr(0, 20), u"Downloading 1 / 1 : ");
}

TEST(LauncherFormat, TheCutNeverSplitsAPair) {
    // The limit of 11 leaves room for 10 units besides the terminator. Nine letters and the first
    // half of the pair would fit exactly, but half a pair is not a valid character, so the cut
    // moves back to nine.
    std::u16string strFormat = std::u16string(9, u'a') + u"\xD83D\xDE00";
    EXPECT_EQ(FormatLauncherText(strFormat, {}, 11), std::u16string(9, u'a'));
}

struct Utf8Case {
    const char* szName;
    const char* szUtf8;
    std::u16string strWide;
};

class LauncherUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(LauncherUtf8Test, ConvertsTheSettingsTexts) {
    EXPECT_EQ(Utf8ToWide(GetParam().szUtf8), GetParam().strWide);
}

// Damaged input never fails the conversion: the bad part becomes U+FFFD and the rest goes on. FF
// cannot occur in UTF-8. E5 opens a three-byte sequence, and when only two bytes are there they
// give one replacement, not two. The literal with FF is split because a following "c" would be
// read as another hex digit.
const Utf8Case kUtf8Cases[] = {
    {.szName = "null", .szUtf8 = nullptr, .strWide = u""},
    {.szName = "empty", .szUtf8 = "", .strWide = u""},
    {.szName = "title", .szUtf8 = "Q.E.L \xE5\x95\x9F\xE5\x8B\x95", .strWide = u"Q.E.L 啟動"},
    {.szName = "invalid_byte_replaced",
     .szUtf8 = "ab\xFF"
               "c",
     .strWide = u"ab\uFFFDc"},
    {.szName = "cut_sequence_replaced", .szUtf8 = "\xE5\x95", .strWide = u"\uFFFD"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LauncherUtf8Test, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.szName; });

TEST(LauncherUtf8, FaceNamesRoundTrip) {
    for (const char16_t* szFace : {u"Microsoft JhengHei", u"微軟正黑體", u"新細明體"}) {
        EXPECT_EQ(Utf8ToWide(WideToUtf8(szFace).c_str()), szFace);
    }
    EXPECT_EQ(WideToUtf8(u""), "");
    // D800 is the first half of a pair with no second half. UTF-8 cannot carry it, so it becomes
    // U+FFFD, which is EF BF BD in bytes.
    EXPECT_EQ(WideToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

} // namespace
