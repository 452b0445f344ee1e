// The application object's start-up files: the resolution choice, the layout table, the server groups,
// the music list and the two item help texts.
#include "core/music_player.h"
#include "core/shell/app_fixture.h"
#include "platform/win/display_modes.h"
#include "rules/screen_projection.h"

#include <cstring>

namespace {

using qeltest::AppTest;
using qeltest::ScopedGameFolder;

// These tests call the loaders of NewApp one at a time on small files written into the game
// folder, without running NewApp::Create. The fixture makes a bare application with the default
// display record, and each test then checks the application's members or the global tables the
// loader fills. Most of the expected values pin down how bad, short, missing or out-of-range lines
// are treated. Display modes and the design height are put back afterwards, since the base fixture
// does not cover them.
class AppFiles : public AppTest {
protected:
    bool WantsSampleData() const override { return false; }
    // The base part runs first because it selects the back ends and resets the settings before the
    // application is constructed. The display record is filled by hand, as no Config.bin is read
    // here.
    void SetUp() override {
        AppTest::SetUp();
        m_pApp = std::make_unique<NewApp>();
        SetDefaultDisplayRecord(m_pApp->m_DisplayRecord);
        m_fDesignHeight = g_fDesignHeight;
    }
    // Clears the mode list some tests install, then leaves the application's destruction to the
    // base class.
    void TearDown() override {
        plat::SetHeadlessDisplayModes(nullptr, 0);
        g_fDesignHeight = m_fDesignHeight;
        AppTest::TearDown();
    }
    float m_fDesignHeight = 0.0f;
};

// The columns are type, design width, design height, scale x, scale y and font height. The first
// three lines must be skipped: two comment styles and a blank line. There are deliberately no
// lines for types 2 and 4, so the cases can show what happens without one.
constexpr const char* kResolutionFile = "# type dw dh sx sy font\n"
                                        "/ comment\n"
                                        "\n"
                                        "1 800 600 0.5 0.5 11\n"
                                        "5 1920 1080 1.5 2.0 22\n"
                                        "6 1280 720 3.0 3.0 0\n";

// One row holds the file's text, the type asked for and what the loader must leave behind.
// nReturned can differ from nType because some types fold to another.
struct ResolutionCase {
    const char* szName;
    const char* szFile;
    int32_t nType;
    int32_t nReturned;
    uint32_t uWidth;
    uint32_t uHeight;
    int32_t nDisplayMode;
    int nFontHeight;
    int nFontWeight;
    bool bFound;
    float fScaleX;
    float fScaleY;
};

class ResolutionChoice : public AppFiles, public testing::WithParamInterface<ResolutionCase> {};

// The loader reports through its return value, the application's size fields and three globals, so
// each is checked.
TEST_P(ResolutionChoice, GivesTheRenderSizeFontAndLayoutScale) {
    const ResolutionCase& r = GetParam();
    ScopedGameFolder::Write("Conf/Resolution.bin", r.szFile);
    EXPECT_EQ(m_pApp->LoadResolutionConfig(r.nType), r.nReturned);
    EXPECT_EQ(m_pApp->m_uRenderWidth, r.uWidth);
    EXPECT_EQ(m_pApp->m_uRenderHeight, r.uHeight);
    EXPECT_EQ(m_pApp->m_uColorDepth, 32u);
    EXPECT_EQ(g_nDisplayMode, r.nDisplayMode);
    EXPECT_EQ(g_nUIFontHeight, r.nFontHeight);
    EXPECT_EQ(g_nUIFontWeight, r.nFontWeight);
    EXPECT_EQ(m_pApp->m_Resolution.m_bFound != 0, r.bFound);
    // The scale is compared just for rows with a matching line; the others carry 0 as a filler.
    if (r.bFound) {
        EXPECT_FLOAT_EQ(m_pApp->m_Resolution.m_fScaleX, r.fScaleX);
        EXPECT_FLOAT_EQ(m_pApp->m_Resolution.m_fScaleY, r.fScaleY);
    }
}

// Type 7 asks for 1366 x 768, so the scales of the 1920 x 1080 line shrink with the size: 1.5 *
// 1366 / 1920 is about 1.067 and 2.0 * 768 / 1080 about 1.422. In Type6OwnLine both come to 2.0,
// since 3.0 * 1280 / 1920 equals 3.0 * 720 / 1080. Its font height of 0 becomes 16, whereas the
// type-2 line with 0 gives 20.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolutionChoice,
    testing::Values(
        // Type 7 folds to 4, a mode of its own laid out by the type-5 line scaled to 1366 x 768, font 17.
        ResolutionCase{"Type7", kResolutionFile, 7, 4, 1366, 768, 4, 17, 1050, true, 1.5f * 1366 / 1920,
                       2.0f * 768 / 1080},
        // Type 6 without a type-5 line takes its own line.
        ResolutionCase{"Type6OwnLine", "6 1280 720 3.0 3.0 0\n", 6, 6, 1280, 720, 6, 16, 1050, true, 3.0f * 1280 / 1920,
                       3.0f * 720 / 1080},
        ResolutionCase{"Type1", kResolutionFile, 1, 1, 800, 600, 1, 11, 500, true, 0.5f, 0.5f},
        // No line of the searched type: the size by the type, font height 20.
        ResolutionCase{"Type2NoLine", kResolutionFile, 2, 2, 1024, 768, 2, 20, 600, false, 0, 0},
        ResolutionCase{"Type3FoldsTo2", kResolutionFile, 3, 2, 1024, 768, 2, 20, 600, false, 0, 0},
        ResolutionCase{"OutOfRangeFoldsTo2", kResolutionFile, 12, 2, 1024, 768, 2, 20, 600, false, 0, 0},
        ResolutionCase{"Type8FoldsTo5", kResolutionFile, 8, 5, 1920, 1080, 5, 22, 1050, true, 1.5f, 2.0f},
        // A line with a font height of 0 gives 20.
        ResolutionCase{"ZeroFont", "2 1024 768 1 1 0\n", 2, 2, 1024, 768, 2, 20, 600, true, 1.0f, 1.0f}),
    [](const testing::TestParamInfo<ResolutionCase>& rInfo) { return std::string(rInfo.param.szName); });

// With no file the type is not even folded: 7 comes back as 7, although the table above turns it
// into 4.
TEST_F(AppFiles, WithoutTheResolutionFileTheTypeAndSizeStay) {
    EXPECT_EQ(m_pApp->LoadResolutionConfig(7), 7);
    EXPECT_EQ(m_pApp->m_uRenderWidth, 800u);
    EXPECT_EQ(m_pApp->m_uRenderHeight, 600u);
}

// The type-1 line says 11. A setting of 18 lies within 8..24 and wins, while 30 lies outside and
// leaves 11. The second load also shows that the earlier 18 does not stick.
TEST_F(AppFiles, FontSizeSettingReplacesTheFileHeight) {
    ScopedGameFolder::Write("Conf/Resolution.bin", kResolutionFile);
    GetSettings().m_nFontSize = 18;
    m_pApp->LoadResolutionConfig(1);
    EXPECT_EQ(g_nUIFontHeight, 18);
    GetSettings().m_nFontSize = 30;
    m_pApp->LoadResolutionConfig(1);
    EXPECT_EQ(g_nUIFontHeight, 11) << "outside 8..24 the file's height stays";
}

// Type 8 folds to 5, so the design size comes from the 1920 x 1080 line.
TEST_F(AppFiles, RecordGivesTheDesignSize) {
    ScopedGameFolder::Write("Conf/Resolution.bin", kResolutionFile);
    m_pApp->LoadResolutionConfig(8);
    EXPECT_FLOAT_EQ(g_fDesignWidth, 1920.0f);
    EXPECT_FLOAT_EQ(g_fDesignHeight, 1080.0f);
}

TEST_F(AppFiles, FullScreenWithoutTheModeFallsBackToType2AndThen800x600) {
    ScopedGameFolder::Write("Conf/Resolution.bin", kResolutionFile);
    // Word 8 at 0 means full screen, which makes the loader compare the size with the display's
    // modes.
    m_pApp->m_DisplayRecord.m_aWords[8] = 0;
    const plat::DEVMODE aOnly1024[] = {plat::DEVMODE{32, 1024, 768, 60, 0}};
    plat::SetHeadlessDisplayModes(aOnly1024, 1);
    // Type 4 needs 1366 x 768, which the display lacks; type 2 needs 1024 x 768, the one mode on
    // offer.
    EXPECT_EQ(m_pApp->LoadResolutionConfig(4), 2);
    EXPECT_EQ(m_pApp->m_uRenderWidth, 1024u);
    EXPECT_EQ(m_pApp->m_uRenderHeight, 768u);
    const plat::DEVMODE aOnly640[] = {plat::DEVMODE{32, 640, 480, 60, 0}};
    plat::SetHeadlessDisplayModes(aOnly640, 1);
    // Now neither size exists. The return value is still 2, but the size is 800 x 600 and
    // g_nDisplayMode is 1, so a caller cannot derive the size from the returned type.
    EXPECT_EQ(m_pApp->LoadResolutionConfig(4), 2);
    EXPECT_EQ(m_pApp->m_uRenderWidth, 800u);
    EXPECT_EQ(m_pApp->m_uRenderHeight, 600u);
    EXPECT_EQ(g_nDisplayMode, 1);
}

// Type 7 reads Conf/Res5.bin, the file named for type 5. Comment and blank lines pass without a
// report, and bad lines do not stop the reading: the record after the first bad line is still
// stored, at index 1.
TEST_F(AppFiles, LayoutTableTakesSixIntegersPerLineAndReportsABadFileOnce) {
    ScopedGameFolder::Write("Conf/Res5.bin", "# comment\n\r\n1 2 3 4 5 6\nbroken line\n7 8 9 10 11 12\nalso bad\n");
    m_pApp->LoadResolutionLayout(7);
    ASSERT_EQ(m_pApp->m_vLayout.size(), 2u);
    EXPECT_EQ(m_pApp->m_vLayout[1].m_anKeys[0], 7);
    // The first two integers of a line are the keys and the sixth is the height, so 7 8 9 10 11 12
    // gives key 7 and height 12.
    EXPECT_EQ(m_pApp->m_vLayout[1].m_nHeight, 12);
    EXPECT_EQ(CountInLog("Can't parse Conf/Res5.bin line: broken line\r\n"), 1u) << ReadLog();
    EXPECT_EQ(CountInLog("Can't parse Conf/Res5.bin line: also bad\r\n"), 1u);
    // Each bad line has its own log entry, but the user sees one box for the whole file.
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Can't parse Resize.bin");
    EXPECT_EQ(m_vBoxes[0].strCaption, "Error");
}

// The record is put in by hand; if the loader cleared the table before opening the file, the size
// would be 0.
TEST_F(AppFiles, MissingLayoutFileKeepsTheTable) {
    m_pApp->m_vLayout.push_back(LayoutRecord{{1, 2}, 3, 4, 5, 6});
    m_pApp->LoadResolutionLayout(3);
    EXPECT_EQ(m_pApp->m_vLayout.size(), 1u);
}

// A line's position in the file is its index in both tables. The unreadable second line therefore
// still takes index 1, with number 0 and an empty name, and group 9 stays at index 2. A line of
// blanks counts as the end, so group 5 is not read.
TEST_F(AppFiles, ServerGroupsStopAtABlankLineAndKeepBadLinesEmpty) {
    ScopedGameFolder::Write("sn.bin", "4 North\nnot a number\n9 AVeryLongGroupNameIndeed\n  \n5 Never\n");
    m_pApp->LoadServerGroupNames();
    EXPECT_EQ(g_anServerGroupNumbers[0], 4);
    EXPECT_STREQ(g_aszServerGroupNames[0], "North");
    EXPECT_EQ(g_anServerGroupNumbers[1], 0);
    EXPECT_STREQ(g_aszServerGroupNames[1], "");
    EXPECT_EQ(g_anServerGroupNumbers[2], 9);
    EXPECT_STREQ(g_aszServerGroupNames[2], "AVeryLongGroupN") << "15 characters";
    EXPECT_EQ(g_anServerGroupNumbers[3], 0);
}

TEST_F(AppFiles, MusicListTakesTheTextAfter17Characters) {
    // Other tests of the program load music lists too: start from the built-in names.
    std::memcpy(g_aszMusicList, g_aszBuiltInMusicList, sizeof(g_aszMusicList));
    // The first 17 characters of a line are a prefix to drop. The first line leaves music\a.mp3,
    // the second has nothing after its prefix, and the third is shorter than the prefix; the last
    // two both give an empty name rather than the built-in one.
    ScopedGameFolder::Write("Music.txt", "0123456789ABCDEFGmusic\\a.mp3\r\n0123456789ABCDEFG\r\nshort\n");
    m_pApp->LoadMusicList();
    EXPECT_STREQ(g_aszMusicList[0], "music\\a.mp3");
    EXPECT_STREQ(g_aszMusicList[1], "") << "a line of exactly 17 characters";
    EXPECT_STREQ(g_aszMusicList[2], "");
    EXPECT_STREQ(g_aszMusicList[3], "music\\town02.mp3") << "entries the file does not reach keep the built-in name";
    // The list of built-in names is a separate array and must not be changed by the load.
    EXPECT_STREQ(g_aszBuiltInMusicList[13], "Mesh\\ed.dat");
    EXPECT_STREQ(g_aszBuiltInMusicList[14], "Mesh\\tn.dat");
}

// A block is a code line followed by nine text lines. Each text line has the colour in its first
// six characters, a blank as the ninth character and the text after it. The second line has an X
// in that place, so its colour is stored but its text stays empty.
TEST_F(AppFiles, ItemHelpStoresColoursAndTextsOfTheCodesInRange) {
    std::string str = "12\n";
    str += "FF0000--\tfirst\n";
    str += "00FF00--Xno text: no blank at character 9\n";
    str += "zzzzzz--\tkeeps the colour before\n";
    for (int k = 4; k <= 9; ++k) {
        str += "0000FF--\tline " + std::to_string(k) + "\n";
    }
    // A code outside the table, whose nine lines must still be read past. If they were not, the 13
    // below would be taken at the wrong place.
    str += "10000\n";
    for (int k = 1; k <= 9; ++k) {
        str += "123456--\tout of range\n";
    }
    str += "13\n";
    for (int k = 1; k <= 9; ++k) {
        str += "ABCDEF--\tthirteen\n";
    }
    ScopedGameFolder::Write("itemhelp.dat", str);
    ASSERT_TRUE(m_pApp->LoadItemHelp());
    const ItemHelpRecord& r = g_aItemHelp[12];
    // The six hex digits become the low 24 bits and the top byte is set to FF, so FF0000 is stored
    // as 0xFFFF0000.
    EXPECT_EQ(r.m_adwColors[0], 0xFFFF0000u);
    EXPECT_STREQ(r.m_aszTexts[0], "first");
    EXPECT_EQ(r.m_adwColors[1], 0xFF00FF00u);
    EXPECT_STREQ(r.m_aszTexts[1], "");
    // zzzzzz is no hex number, so this line takes over the green of the line before it.
    EXPECT_EQ(r.m_adwColors[2], 0xFF00FF00u);
    EXPECT_STREQ(r.m_aszTexts[2], "keeps the colour before");
    EXPECT_STREQ(r.m_aszTexts[8], "line 9");
    EXPECT_STREQ(g_aItemHelp[13].m_aszTexts[0], "thirteen") << "blocks after an out-of-range code stay in step";
}

// The result matters to the start: NewApp::Create gives up when this file is missing.
TEST_F(AppFiles, MissingItemHelpIsReported) {
    EXPECT_FALSE(m_pApp->LoadItemHelp());
}

// The header line is a name, the index into the table and a value, here 42 and 7. The index 20000
// is out of range, and its block leaves record 42 untouched.
TEST_F(AppFiles, MixHelpReadsNamedBlocks) {
    std::string str = "Fire_Sword 42 7\n";
    for (int k = 1; k <= 9; ++k) {
        str += "12ABCD--\tstep " + std::to_string(k) + "\n";
    }
    str += "Bad 20000 1\n";
    for (int k = 1; k <= 9; ++k) {
        str += "FFFFFF--\tignored\n";
    }
    ScopedGameFolder::Write("Mixhelp.dat", str);
    // A stale value in a record the file does not mention, to show that loading starts from an
    // empty table.
    g_aMixHelp[5].m_wValue = 99;
    m_pApp->LoadMixHelp();
    EXPECT_EQ(g_aMixHelp[5].m_wValue, 0) << "the table is cleared first";
    const MixHelpRecord& r = g_aMixHelp[42];
    EXPECT_STREQ(r.m_szName, "Fire_Sword");
    EXPECT_EQ(r.m_wValue, 7);
    // Colours are 16 bits wide here, so the low four digits of 12ABCD remain.
    EXPECT_EQ(r.m_awColors[0], 0xABCD);
    EXPECT_STREQ(r.m_aszTexts[3], "step 4");
}

} // namespace
