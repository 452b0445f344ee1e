// Other players' magic dolls: who is a doll (look codes of both tables, the number after "Doll", players
// and overflowing numbers), the settings file's two keys (blanks, letter case, comments, clamping,
// saturation), the modes with the own doll, the nearest-dolls limit and its 500 ms rebuild, the drawn flag,
// and cycling the mode into the settings file.
#include <fstream>
#include <iterator>
#include <string>

#include "characters/kx_human.h"
#include "field_services_fixture.h"
#include "packs/settings.h"

namespace {

using fieldtest::FieldServicesTest;

// Fixture for the doll rules. The mode and the limit live in the global g_OtherDolls and in the
// user settings file, so tests either write the file and let it be loaded or set the global
// directly with SetMode.
class Dolls : public FieldServicesTest {
protected:
    void SetUp() override {
        FieldServicesTest::SetUp();
        // The file stays on disk between tests, so it is removed both before and after each one; a
        // leftover key would change the mode the next test reads.
        std::remove(kUserSettingsFileName);
    }
    void TearDown() override {
        std::remove(kUserSettingsFileName);
        FieldServicesTest::TearDown();
    }
    // A character of the object group; a doll of owner nOwner (0: none) at (x, z).
    KXHuman* AddCharacter(int32_t nId, int32_t nOwner, float fX, float fZ) {
        auto* p = new KXHuman();
        p->m_nValue = nId;
        p->m_nDollNumber = nOwner;
        p->m_fX = fX;
        p->m_fZ = fZ;
        // The character joins the scene's object group, so the nearest-dolls limit can weigh it
        // against the other dolls there.
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    static void WriteSettings(const std::string& str) {
        // Binary mode keeps line ends as the case gives them, so "\r\n" and "\n" files really
        // differ on every platform. Opening the stream also empties the file, so each call
        // replaces the whole content.
        std::ofstream f(kUserSettingsFileName, std::ios::binary);
        f << str;
    }
    static std::string ReadSettings() {
        std::ifstream f(kUserSettingsFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Sets both values without touching the file. A mode of 0 or more counts as already loaded, so
    // the settings file is not read over it.
    static void SetMode(int32_t nMode, int32_t nLimit) {
        g_OtherDolls.m_nMode = nMode;
        g_OtherDolls.m_nLimit = nLimit;
    }
};

// One character as the server might describe it, with the doll number it must get; 0 means it is
// no doll.
struct DollCase {
    const char* szName;
    int32_t nId;
    const char* szCharacterName;
    int32_t nLook;
    int32_t nDoll; // expected m_nDollNumber
};

class DollNumbers : public Dolls, public ::testing::WithParamInterface<DollCase> {};

TEST_P(DollNumbers, ADollIsANonPlayerWithADollLookNamedDollAndANumberFrom1To999) {
    const DollCase& c = GetParam();
    KXHuman h;
    h.m_nValue = c.nId;
    // A number left from before, so that a result of 0 shows the function clears it and does not
    // merely leave it alone.
    h.m_nDollNumber = 55;
    std::snprintf(h.m_szName, sizeof(h.m_szName), "%s", c.szCharacterName);
    // The name is passed from a buffer of its own, because a recognised doll has m_szName
    // rewritten. The longest case, "Doll4294967308", takes 14 characters and fits with its NUL.
    char szName[16] = {};
    std::snprintf(szName, sizeof(szName), "%s", c.szCharacterName);
    SetDollNumber(&h, szName, c.nLook);
    EXPECT_EQ(h.m_nDollNumber, c.nDoll);
    // A doll loses the digits from its name, as the number is now held in m_nDollNumber: "Doll12"
    // becomes "Doll" with 12. Other characters keep their name in full.
    EXPECT_STREQ(h.m_szName, c.nDoll != 0 ? "Doll" : c.szCharacterName);
}

// The rows sit on both sides of each limit: id 999 is a player and 1000 is not, number 999 is
// accepted and 1000 is not, look 7979 is a doll and 7980 is not. 4294967308 is 2 to the power 32
// plus 12, so a parser that wrapped at 32 bits would wrongly accept it as doll 12.
const DollCase kDollCases[] = {
    {.szName = "FirstTable", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7820, .nDoll = 12},
    {.szName = "FirstTableEnd", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7869, .nDoll = 12},
    {.szName = "SecondForm", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7875, .nDoll = 12},
    {.szName = "SecondTable", .nId = 1200, .szCharacterName = "Doll3", .nLook = 7950, .nDoll = 3},
    {.szName = "SecondTableEnd", .nId = 1200, .szCharacterName = "Doll3", .nLook = 7979, .nDoll = 3},
    {.szName = "LargestNumber", .nId = 1200, .szCharacterName = "Doll999", .nLook = 7820, .nDoll = 999},
    {.szName = "TrailingLetters", .nId = 1200, .szCharacterName = "Doll12x", .nLook = 7820, .nDoll = 12},
    {.szName = "IdOneThousand", .nId = 1000, .szCharacterName = "Doll12", .nLook = 7820, .nDoll = 12},
    {.szName = "MonsterLook", .nId = 1200, .szCharacterName = "Doll12", .nLook = 120, .nDoll = 0},
    {.szName = "BetweenTheTables", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7880, .nDoll = 0},
    {.szName = "BelowSecondTable", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7949, .nDoll = 0},
    {.szName = "AboveSecondTable", .nId = 1200, .szCharacterName = "Doll12", .nLook = 7980, .nDoll = 0},
    {.szName = "NumberZero", .nId = 1200, .szCharacterName = "Doll0", .nLook = 7820, .nDoll = 0},
    {.szName = "Number1000", .nId = 1200, .szCharacterName = "Doll1000", .nLook = 7820, .nDoll = 0},
    {.szName = "OverflowingNumber", .nId = 1200, .szCharacterName = "Doll4294967308", .nLook = 7820, .nDoll = 0},
    {.szName = "NoNumber", .nId = 1200, .szCharacterName = "Doll", .nLook = 7820, .nDoll = 0},
    {.szName = "NegativeNumber", .nId = 1200, .szCharacterName = "Doll-5", .nLook = 7820, .nDoll = 0},
    {.szName = "LowerCase", .nId = 1200, .szCharacterName = "doll12", .nLook = 7820, .nDoll = 0},
    {.szName = "OtherName", .nId = 1200, .szCharacterName = "Golem12", .nLook = 7820, .nDoll = 0},
    {.szName = "Player", .nId = 999, .szCharacterName = "Doll12", .nLook = 7820, .nDoll = 0},
};
INSTANTIATE_TEST_SUITE_P(Characters, DollNumbers, ::testing::ValuesIn(kDollCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Dolls, WithoutANameNoCharacterIsADoll) {
    KXHuman h;
    h.m_nValue = 1200;
    h.m_nDollNumber = 4;
    SetDollNumber(&h, nullptr, 7820);
    // A missing name clears the old number 4 instead of keeping it.
    EXPECT_EQ(h.m_nDollNumber, 0);
    // A null character must simply be tolerated; there is no result to check, the call only has to
    // return.
    SetDollNumber(nullptr, "Doll4", 7820);
}

TEST_F(Dolls, TheSecondTablesIndexSkipsFourOfEveryTen) {
    // The codes run on without gaps while the index advances in blocks of ten of which six are
    // used. With offset = code - 7950, the index is offset / 6 * 10 + offset % 6: code 7961 has
    // offset 11 and gives 10 + 5 = 15, and 7979 has offset 29 and gives 40 + 5 = 45.
    const std::pair<int, int> kCases[] = {{7950, 0}, {7955, 5}, {7956, 10}, {7961, 15}, {7962, 20}, {7979, 45}};
    for (const auto& [nCode, nIndex] : kCases) {
        int n = -1;
        EXPECT_TRUE(DollItemIndex2(nCode, &n)) << nCode;
        EXPECT_EQ(n, nIndex) << nCode;
    }
    int n = -1;
    // The codes just outside the range at both ends are refused.
    EXPECT_FALSE(DollItemIndex2(7949, &n));
    EXPECT_FALSE(DollItemIndex2(7980, &n));
}

// The full content of a settings file and the mode and limit it must give. A key that is absent or
// unreadable gives 0.
struct SettingCase {
    const char* szName;
    const char* szFile;
    int32_t nMode;
    int32_t nLimit;
};

class DollSettings : public Dolls, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(DollSettings, TheFileGivesTheModeAndTheLimit) {
    const SettingCase& c = GetParam();
    WriteSettings(c.szFile);
    // Loads directly instead of through GetOtherDollsMode, so the file is read whatever mode is
    // already held.
    LoadOtherDollsSetting();
    EXPECT_EQ(g_OtherDolls.m_nMode, c.nMode);
    EXPECT_EQ(g_OtherDolls.m_nLimit, c.nLimit);
}

// The mode is clamped to 0..2 and the limit to 0..200, after a parse that saturates. 4294967299 is
// 2 to the power 32 plus 3, so wrapping would give a limit of 3 where 200 is expected. Keys must
// match as a whole: "OtherDollsX" and "Other Dolls" set nothing, and "OtherDollsAuto" does not
// touch the mode.
const SettingCase kSettingCases[] = {
    {.szName = "Empty", .szFile = "", .nMode = 0, .nLimit = 0},
    {.szName = "Plain", .szFile = "OtherDolls=1\nOtherDollsAuto=3\n", .nMode = 1, .nLimit = 3},
    {.szName = "BlanksBeforeAndInside", .szFile = "  \tOtherDolls \t= 2\r\n", .nMode = 2, .nLimit = 0},
    {.szName = "LowerCaseKeys", .szFile = "otherdolls=1\r\notherdollsauto=20\r\n", .nMode = 1, .nLimit = 20},
    {.szName = "HashComment", .szFile = "#OtherDolls=2\n", .nMode = 0, .nLimit = 0},
    {.szName = "SemicolonComment", .szFile = "  ;OtherDolls=2\n", .nMode = 0, .nLimit = 0},
    {.szName = "ModeAboveTwo", .szFile = "OtherDolls=7", .nMode = 2, .nLimit = 0},
    {.szName = "ModeBelowZero", .szFile = "OtherDolls=-1", .nMode = 0, .nLimit = 0},
    {.szName = "HugeModeSaturates", .szFile = "OtherDolls=99999999999999999999", .nMode = 2, .nLimit = 0},
    {.szName = "HugeNegativeSaturates", .szFile = "OtherDolls=-99999999999999999999", .nMode = 0, .nLimit = 0},
    {.szName = "LimitAbove200", .szFile = "OtherDollsAuto=500", .nMode = 0, .nLimit = 200},
    {.szName = "HugeLimitSaturates", .szFile = "OtherDollsAuto=4294967299", .nMode = 0, .nLimit = 200},
    {.szName = "NegativeLimit", .szFile = "OtherDollsAuto=-5", .nMode = 0, .nLimit = 0},
    {.szName = "Utf8Signature", .szFile = "\xEF\xBB\xBFOtherDolls=1\n", .nMode = 1, .nLimit = 0},
    {.szName = "LaterLineWins", .szFile = "OtherDolls=1\nOtherDolls=2\nOtherDolls=0\n", .nMode = 0, .nLimit = 0},
    {.szName = "NoEquals", .szFile = "OtherDolls 2\n", .nMode = 0, .nLimit = 0},
    {.szName = "KeyWithABlankInside", .szFile = "Other Dolls=2\n", .nMode = 0, .nLimit = 0},
    {.szName = "NotANumber", .szFile = "OtherDolls=two\n", .nMode = 0, .nLimit = 0},
    {.szName = "AmongOtherKeys", .szFile = "Volume=5\nOtherDolls=1\nOtherDollsX=2\n", .nMode = 1, .nLimit = 0},
};
INSTANTIATE_TEST_SUITE_P(Files, DollSettings, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Dolls, TheModeIsReadOnFirstUseAndKept) {
    WriteSettings("OtherDolls=1\n");
    // This first call loads the file; the second one below answers from memory, although the file
    // has changed by then.
    EXPECT_EQ(GetOtherDollsMode(), 1);
    WriteSettings("OtherDolls=2\n");
    EXPECT_EQ(GetOtherDollsMode(), 1) << "later edits count at the next start";
}

TEST_F(Dolls, WithoutAFileEverythingIsShown) {
    EXPECT_EQ(GetOtherDollsMode(), 0);
    EXPECT_EQ(g_OtherDolls.m_nLimit, 0);
}

TEST_F(Dolls, CyclingFromModeTwoGivesZeroAndWritesTheFile) {
    WriteSettings("Volume=5\nOtherDolls=2\n");
    EXPECT_STREQ(GetOtherDollsLabel(), "Others:Off");
    // The cycle runs 0, 1, 2 and back to 0, so from 2 this step gives 0, and the next one below
    // gives 1.
    CycleOtherDollsMode();
    EXPECT_EQ(GetOtherDollsMode(), 0);
    EXPECT_STREQ(GetOtherDollsLabel(), "Others:All");
    const std::string strFile = ReadSettings();
    EXPECT_NE(strFile.find("OtherDolls=0"), std::string::npos) << strFile;
    EXPECT_NE(strFile.find("Volume=5"), std::string::npos) << "the other lines stay";
    CycleOtherDollsMode();
    EXPECT_STREQ(GetOtherDollsLabel(), "Others:Me");
    // A mode of -1 means not loaded yet. Setting it by hand forces a fresh read, which proves that
    // the second cycle step also reached the file.
    g_OtherDolls.m_nMode = -1;
    EXPECT_EQ(GetOtherDollsMode(), 1) << "read back from the file";
    // Values outside the range are clamped when set from code as well: 9 becomes 2.
    SetOtherDollsMode(9);
    EXPECT_EQ(GetOtherDollsMode(), 2);
}

// A doll is the player's own when its number equals the own id. Mode 0 hides no doll, mode 1 hides
// those of other owners, and mode 2 hides the own one too. The monster has number 0 and stays
// visible in all three modes.
TEST_F(Dolls, TheModesAndTheOwnDoll) {
    KXHuman* pMine = AddCharacter(1201, kOwnId, 501, 700);
    KXHuman* pOther = AddCharacter(1202, 300, 502, 700);
    KXHuman* pMonster = AddCharacter(1203, 0, 502, 700);
    struct Row {
        int32_t nMode;
        bool bMine;
        bool bOther;
    };
    for (const Row& r : {Row{0, false, false}, Row{1, false, true}, Row{2, true, true}}) {
        // A limit of 0 switches the nearest-dolls rule off, so the mode alone decides here.
        SetMode(r.nMode, 0);
        EXPECT_EQ(ShouldHideDoll(*pMine), r.bMine) << r.nMode;
        EXPECT_EQ(ShouldHideDoll(*pOther), r.bOther) << r.nMode;
        EXPECT_FALSE(ShouldHideDoll(*pMonster)) << r.nMode;
    }
}

// The limit counts other players' dolls only. The own doll stands 400 away, farther than the rest,
// yet it is neither hidden nor does it use up one of the three places.
TEST_F(Dolls, ALimitOfThreeHidesTheTwoFarthestOfFiveAndNeverTheOwnDoll) {
    SetMode(0, 3);
    KXHuman* pMine = AddCharacter(1300, kOwnId, 900, 700); // farthest of all
    KXHuman* apOthers[5] = {AddCharacter(1301, 301, 540, 700), AddCharacter(1302, 302, 510, 700),
                            AddCharacter(1303, 303, 500, 760), AddCharacter(1304, 304, 500, 705),
                            AddCharacter(1305, 305, 480, 690)};
    EXPECT_FALSE(ShouldHideDoll(*pMine));
    // In the order of apOthers, not by distance: 1301 and 1303 are hidden, and 1302, 1304 and 1305
    // are the three nearest.
    const bool abHidden[5] = {true, false, true, false, false};
    // Distances: 40, 10, 60, 5, 22.4: the farthest two are 1303 (60) and 1301 (40).
    EXPECT_FALSE(ShouldHideDoll(*apOthers[1]));
    EXPECT_TRUE(ShouldHideDoll(*apOthers[0]));
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(ShouldHideDoll(*apOthers[i]), abHidden[i]) << i;
    }
    // The hidden set holds exactly the two surplus dolls; the own doll has no entry in it.
    EXPECT_EQ(g_OtherDolls.m_HiddenIds.size(), 2u);
}

TEST_F(Dolls, TheHiddenSetFollowsThePositionsEvery500Ms) {
    SetMode(0, 1);
    KXHuman* pNear = AddCharacter(1401, 401, 501, 700);
    KXHuman* pFar = AddCharacter(1402, 402, 600, 700);
    // This first query builds the hidden set from the current positions. With a limit of 1, the
    // doll at x 501 stays and the one at x 600 is hidden.
    EXPECT_TRUE(ShouldHideDoll(*pFar));
    // Now only 0.5 away from the own character, nearer than the other doll at distance 1, so the
    // next rebuild must swap the two.
    pFar->m_fX = 500.5f;
    SetNow(50499);
    EXPECT_TRUE(ShouldHideDoll(*pFar)) << "not rebuilt within 500 ms";
    // The rebuild falls due exactly at 50500. One millisecond earlier the old set still answers,
    // whatever the positions are by then.
    SetNow(50500);
    EXPECT_FALSE(ShouldHideDoll(*pFar));
    EXPECT_TRUE(ShouldHideDoll(*pNear));
}

// The same placing as in the test before, where the far doll is hidden in the field. Under another
// scene kind the limit must not apply.
TEST_F(Dolls, OutsideTheFieldTheLimitHidesNothing) {
    SetMode(0, 1);
    AddCharacter(1401, 401, 501, 700);
    KXHuman* pFar = AddCharacter(1402, 402, 600, 700);
    m_pScene->m_nSceneId = kSceneKindSelectChar;
    EXPECT_FALSE(ShouldHideDoll(*pFar));
    // Puts the scene kind back, so that the teardown meets the scene as the fixture made it.
    m_pScene->m_nSceneId = kSceneKindField;
}

TEST_F(Dolls, AHiddenDollIsNotDrawn) {
    SetMode(2, 0);
    KXHuman* pDoll = AddCharacter(1501, 300, 501, 700);
    // Set beforehand, so the 0 checked below shows that UpdateVisibility clears the flag. A hidden
    // doll has to lose it as well as return 0, since a flag left at 1 would still claim that the
    // doll is in view.
    pDoll->m_bInView = 1;
    EXPECT_EQ(pDoll->UpdateVisibility(), 0);
    EXPECT_EQ(pDoll->m_bInView, 0);
}

} // namespace
