// The status panel from the own record, read back from the controls' texts: vitals only with flag 0x10,
// the CP line turning red at 80 percent, the experience quarters and tenths, the mastery caps, the class
// from the face code, the ends of the experience tables and the unsigned skill-bar byte.
#include <gtest/gtest.h>

#include "field_own_data_support.h"
#include "fieldinput/field_status_panel.h"
#include "models/skinned_model.h"
#include "rules/string_table.h"
#include "ui/s_panel.h"
#include "world/kx_font2.h"

namespace {

// Fixture that fills the field with the controls the status panel writes to, and the own record
// with small known values. The tests change the record, refresh, and read the controls back.
class FieldStatusPanelTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        // An empty string table makes the refresh use its built-in texts. Tests that need a table
        // text set it themselves, and TearDown clears the table again.
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        for (int32_t nId :
             {65614, 65729, 67768, 65616, 65731, 67769, 69635, 65710, 65767, 65713, 65613, 65711, 65564, 1041,
              6408,  94221, 65707, 65708, 65753, 65756, 65759, 65762, 65735, 67772, 90432, 65743, 65741, 90632}) {
            // A text that still reads "unset" after a refresh was not written, which is how the
            // flag 0x10 test tells the skipped parts.
            FieldText(nId, "unset");
        }
        m_pHp = FieldBar(65621);
        m_pMp = FieldBar(65623);
        for (int i = 0; i < 10; ++i) {
            m_apTenths[i] = FieldBar(65655 + i);
        }
        for (int i = 0; i < 3; ++i) {
            m_apLamps[i] = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 65637 + i);
        }
        m_pCpPanel = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 65636);
        CharacterRecord& r = Record();
        std::memcpy(r.m_szName, "Hero", 5);
        r.m_nMaxHp = 100;
        r.m_nHp = 50;
        r.m_nMaxMp = 80;
        r.m_nMp = 20;
        r.m_aEquipment[0].m_nItemCode = 1; // face code 1: class 0, stage 1
    }
    void TearDown() override {
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        OwnDataTest::TearDown();
    }
    // Labels store their colour already dimmed by the brightness setting, so an expected colour
    // has to go through the same dimming before it is compared.
    static uint32_t Shown(uint32_t dwColour) { return DimLabelColor(dwColour, g_nBrightness); }
    // The id has to belong to a text control, as the cast result is used directly.
    uint32_t ColourOf(int32_t nId) {
        return dynamic_cast<SText*>(Controls().FindControl(nId))->m_aLabels[0].m_dwTextColor;
    }

    SProgressBar* m_pHp = nullptr;
    SProgressBar* m_pMp = nullptr;
    SProgressBar* m_apTenths[10] = {};
    SPanel* m_apLamps[3] = {};
    SPanel* m_pCpPanel = nullptr;
};

// Flag 0x10 limits the refresh to name, HP and MP. HP 130 is cut to its maximum of 100, in the
// record as well as on screen, whereas MP 95 of 80 is shown as it stands.
TEST_F(FieldStatusPanelTest, VitalsOnlyLeavesTheRestAlone) {
    Record().m_nHp = 130;
    Record().m_nMp = 95;
    m_pField->RefreshStatusPanel(0x10);
    EXPECT_EQ(Record().m_nHp, 100) << "HP above its maximum is written back";
    EXPECT_EQ(Record().m_nMp, 95) << "MP is not clamped";
    EXPECT_STREQ(TextOf(65614), "100");
    EXPECT_STREQ(TextOf(67768), "100 / 100");
    EXPECT_STREQ(TextOf(65731), "95");
    EXPECT_STREQ(TextOf(67769), "95 / 80");
    EXPECT_STREQ(TextOf(69635), "Hero");
    EXPECT_EQ(m_pHp->GetValue(), 100);
    EXPECT_EQ(m_pMp->GetMaximum(), 80);
    EXPECT_EQ(m_pHp->m_BarSprite.m_nPicture, 538);
    // Experience, gold and level belong to the full refresh and must keep their marker text.
    EXPECT_STREQ(TextOf(65710), "unset");
    EXPECT_STREQ(TextOf(65564), "unset");
    EXPECT_STREQ(TextOf(65713), "unset");
}

// The name fills the whole 20-byte array and leaves no room for a terminator. The panel has to
// stop at 20 bytes instead of reading on into the next fields.
TEST_F(FieldStatusPanelTest, NameFieldIsTerminatedInsideItsTwentyBytes) {
    std::memset(Record().m_szName, 'A', sizeof(Record().m_szName));
    m_pField->RefreshStatusPanel(0x10);
    EXPECT_EQ(std::string(TextOf(69635)), std::string(20, 'A'));
}

// The item in equipment slot 13, its refine level, and the picture the HP bar should use.
struct HpPictureCase {
    int16_t sBackItem;
    int nRefine;
    int32_t nPicture;
};

class FieldHpPictureTest : public FieldStatusPanelTest, public testing::WithParamInterface<HpPictureCase> {};

TEST_P(FieldHpPictureTest, BackItem769ChoosesTheBarByItsRefineLevel) {
    const HpPictureCase& c = GetParam();
    ItemSlot& rBack = Record().m_aEquipment[13];
    rBack.m_nItemCode = c.sBackItem;
    // The refine level is the high four bits of the first effect value.
    rBack.m_aEffects[0] = {43, uint8_t(c.nRefine)};
    // Stops the case if the effect set above is not read as the intended level; the picture check
    // would say nothing then.
    ASSERT_EQ(GetItemRefineLevel(rBack), c.nRefine) << "the refine level as the rules read it";
    m_pField->RefreshStatusPanel(0x10);
    EXPECT_EQ(m_pHp->m_BarSprite.m_nPicture, c.nPicture);
}

// Item 769 picks the picture by bands: level 0 keeps 538, 1 to 3 give 547, 4 to 6 give 546 and 7
// to 9 give 545. Item 770 at level 9 stays on 538, so the level alone does not change the bar.
const HpPictureCase kHpPictureCases[] = {{769, 0, 538}, {769, 1, 547}, {769, 3, 547}, {769, 4, 546},
                                         {769, 6, 546}, {769, 7, 545}, {769, 9, 545}, {770, 9, 538}};

INSTANTIATE_TEST_SUITE_P(Refine, FieldHpPictureTest, testing::ValuesIn(kHpPictureCases));

// A CP value with the line it should print, whether that line is red, and whether the CP panel is
// visible.
struct CpCase {
    int32_t nCp;
    const char* szText;
    bool bRed;
    bool bPanel;
};

// Level 0: (T[0] + T[1]) / 10 = 50, so the percentage is CP x 2.
const CpCase kCpCases[] = {
    {39, "CP 39 (78%)", false, true}, {40, "CP 40 (80%)", true, true},    {41, "CP 41 (82%)", true, true},
    {0, "CP 0 (0%)", false, false},   {-5, "CP -5 (-10%)", false, false},
};

class FieldCpTest : public FieldStatusPanelTest, public testing::WithParamInterface<CpCase> {};

// Red starts at 80 percent itself: 39 CP is 78 percent and white, 40 is 80 and red. The panel
// needs a CP above zero, while a negative value is still printed with its sign.
TEST_P(FieldCpTest, CpLineTurnsRedAtEightyPercent) {
    const CpCase& c = GetParam();
    SetStringTableEntry(304, "CP %d (%I64d%%)");
    m_pManager->m_nEnterWorldValue = c.nCp;
    m_pField->RefreshStatusPanel(0);
    EXPECT_STREQ(TextOf(65767), c.szText);
    EXPECT_EQ(ColourOf(65767), Shown(c.bRed ? 0xffff0000 : 0xffffffff));
    EXPECT_EQ(m_pCpPanel->IsVisible(), c.bPanel ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cp, FieldCpTest, testing::ValuesIn(kCpCases));

// The table text asks for a string where a number is passed, which would make the formatter treat
// 40 as an address. Such a text is dropped for the default one.
TEST_F(FieldStatusPanelTest, CpTextOfTheWrongKindsFallsBackToTheDefault) {
    SetStringTableEntry(304, "CP %s");
    m_pManager->m_nEnterWorldValue = 40;
    m_pField->RefreshStatusPanel(0);
    EXPECT_STREQ(TextOf(65767), "CP 40 (80%)");
}

// An amount of experience, the quarter of the level it falls in, counted from 1, and the filling
// of the ten small bars within that quarter.
struct QuarterCase {
    int64_t nExperience;
    int nQuarters;
    int32_t anTenths[10]; // values of the ten bars, each of maximum 12
};

// Level 0 spans 0..500: a quarter is 125, a tenth of it 12.
const QuarterCase kQuarterCases[] = {
    {0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {124, 1, {12, 12, 12, 12, 12, 12, 12, 12, 12, 16}},
    {125, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // exactly at the quarter: the next quarter counts
    {150, 2, {12, 12, 1, 0, 0, 0, 0, 0, 0, 0}},
    {250, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {499, 4, {12, 12, 12, 12, 12, 12, 12, 12, 12, 16}},
};

class FieldExperienceBarTest : public FieldStatusPanelTest, public testing::WithParamInterface<QuarterCase> {};

// The lamps stand for completed quarters, so one fewer is lit than the quarter number: 250 of 500
// is in quarter 3 and lights two lamps. The small bars show the rest: 150 leaves 25 after the
// first quarter, which fills 12, 12 and 1.
TEST_P(FieldExperienceBarTest, QuartersAndTenths) {
    const QuarterCase& c = GetParam();
    Record().m_nShownAmount = c.nExperience;
    m_pField->RefreshStatusPanel(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_apLamps[i]->m_Sprite.m_nFrame, i < c.nQuarters - 1 ? 1 : 0) << "lamp " << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_apTenths[i]->GetMaximum(), 12) << i;
        // The last bar is given all that remains, 124 - 9 * 12 = 16, but a bar shows no more than
        // its maximum of 12.
        EXPECT_EQ(m_apTenths[i]->GetValue(), std::min(c.anTenths[i], 12)) << i;
    }
    EXPECT_EQ(GetExperienceQuarters(c.nExperience, 500), c.nQuarters);
}

INSTANTIATE_TEST_SUITE_P(Experience, FieldExperienceBarTest, testing::ValuesIn(kQuarterCases));

// Level, class and the two learned-skill masks, with the mastery lines expected in texts 65753 and
// 65756.
struct CapCase {
    int16_t nLevel;
    int8_t nClass;
    uint32_t uMask2;
    uint32_t uMask;
    const char* szA;
    const char* szB;
};

// Mastery 7 in each line. Bits of the second mask: skill 200 + class x 12 + n.
const CapCase kCapCases[] = {
    {0, 0, 0, 0, "  7/  1", "  7/  1"},        {1, 0, 0, 0, "  7/  3", "  7/  3"},
    {132, 0, 0, 0, "  7/199", "  7/199"},      {133, 0, 0, 0, "  7/200", "  7/200"},
    {300, 0, 0, 0, "  7/200", "  7/200"},      {10, 0, 1u << 5, 0, "  7/280", "  7/ 16"}, // skill 205, class 0
    {10, 0, 1u << 0, 0, "  7/ 16", "  7/320"},                                            // skill 200
    {10, 1, 0, 1u << 7, "  7/ 16", "  7/255"}, // skill 31 = class 1's skill 7
    {10, 3, 1u << 2, 0, "  7/ 16", "  7/400"}, // skill 238 = class 3's skill 2
};

class FieldMasteryCapTest : public FieldStatusPanelTest, public testing::WithParamInterface<CapCase> {};

TEST_P(FieldMasteryCapTest, CapsByLevelAndLearnedSkills) {
    const CapCase& c = GetParam();
    CharacterRecord& r = Record();
    r.m_nLevel = c.nLevel;
    r.m_nClass = c.nClass;
    // The refresh sets the class from the face code, so the face has to name the same class or the
    // skill bits would be read for another one. Class 3 gets face 31.
    r.m_aEquipment[0].m_nItemCode = int16_t(c.nClass * 10 + 1);
    r.m_dwLearnedMask = c.uMask;
    r.m_dwLearnedMask2 = c.uMask2;
    r.m_wMasteryShown = 7;
    // All masteries hold the same 7, so a difference between the two lines comes from their caps.
    for (uint16_t& w : r.m_awMastery) {
        w = 7;
    }
    m_pField->RefreshStatusPanel(0);
    EXPECT_STREQ(TextOf(65753), c.szA);
    EXPECT_STREQ(TextOf(65756), c.szB);
}

// Without a skill the caps fit (level + 1) * 3 / 2 in whole numbers, held at 200: level 10 gives
// 16, 132 gives 199, and 133 would give 201. A learned skill replaces the cap of one line and
// leaves the other at 16.
INSTANTIATE_TEST_SUITE_P(Caps, FieldMasteryCapTest, testing::ValuesIn(kCapCases));

// A face code with the class before and after the refresh, and the two class texts it should show.
struct FaceCase {
    int16_t sFace;
    int8_t nClassBefore;
    int8_t nClassAfter;
    const char* szFirst;
    const char* szSecond;
};

// A text of one blank shows as an empty one.
const FaceCase kFaceCases[] = {
    {32, 0, 2, "Class0", ""},       {16, 3, 0, "Class3", "Class1"}, {17, 0, 1, "Class0", "Class1"},
    {18, 0, 2, "Class0", "Class1"}, {19, 0, 3, "Class0", "Class1"}, {25, 0, 2, "Class0", ""},
    {1, 3, 0, "Class3", ""},        {40, 1, 1, "Monster", ""},      {45, 2, 2, "Monster", ""},
};

class FieldFaceClassTest : public FieldStatusPanelTest, public testing::WithParamInterface<FaceCase> {};

// The first text is made before the class is rewritten, so it shows the old class; the record
// holds the new one afterwards.
TEST_P(FieldFaceClassTest, ClassFromTheFaceCode) {
    const FaceCase& c = GetParam();
    for (int i = 0; i < 4; ++i) {
        SetStringTableEntry(121 + i, ("Class" + std::to_string(i)).c_str());
    }
    Record().m_aEquipment[0].m_nItemCode = c.sFace;
    Record().m_nClass = c.nClassBefore;
    m_pField->RefreshStatusPanel(0);
    EXPECT_EQ(Record().m_nClass, c.nClassAfter);
    EXPECT_STREQ(TextOf(65707), c.szFirst) << "the class before the face rule";
    EXPECT_STREQ(TextOf(65708), c.szSecond);
}

// Faces 16 to 19 give classes 0 to 3 by their last digit less 6, and show the class of their tens
// digit, 1, as second text. Face 25 gives its tens digit, 2, but 32 also gives 2. Faces 40 and 45
// read as Monster and leave the class alone.
INSTANTIATE_TEST_SUITE_P(Faces, FieldFaceClassTest, testing::ValuesIn(kFaceCases));

// A record level, which counts from 0, with the level shown and the experience total printed as
// the next goal.
struct LevelEndCase {
    int16_t nLevel;
    bool bTier2;
    const char* szShownLevel;
    const char* szNext;
};

// The shown level is one higher than the record's, and the goal is the table entry at that shown
// level. Levels outside the table are pulled to its ends: -3 acts as 0, 1000 as 401. With the tier
// 2 table the last level is 399, shown as 400.
const LevelEndCase kLevelEndCases[] = {
    {0, false, "1", "500"},
    {401, false, "402", "4,290,000,000"},
    {402, false, "402", "4,290,000,000"}, // the last level shows the cap's values
    {1000, false, "402", "4,290,000,000"},
    {-3, false, "1", "500"},
    {399, true, "400", "8,200,000,000"},
    {400, true, "400", "8,200,000,000"},
    {198, true, "199", "4,000,000,000"},
};

class FieldLevelEndTest : public FieldStatusPanelTest, public testing::WithParamInterface<LevelEndCase> {};

TEST_P(FieldLevelEndTest, LevelIndexesTheTablesWithinTheirEnds) {
    const LevelEndCase& c = GetParam();
    Record().m_nLevel = c.nLevel;
    if (c.bTier2) {
        // The tier 2 cases set both this raw byte of the face slot and bit 30 of the learned mask.
        // Neither is tried alone here.
        reinterpret_cast<uint8_t*>(&Record().m_aEquipment[0])[5] = 1;
        Record().m_dwLearnedMask = 1u << 30;
    }
    Record().m_nShownAmount = 0;
    m_pField->RefreshStatusPanel(0);
    EXPECT_STREQ(TextOf(65713), c.szShownLevel);
    EXPECT_STREQ(TextOf(65711), c.szNext);
}

INSTANTIATE_TEST_SUITE_P(Ends, FieldLevelEndTest, testing::ValuesIn(kLevelEndCases));

// Checks the tables themselves, without a field: chosen rows of the first, its order, and the rule
// behind the second.
TEST(FieldExperienceTables, TellingRowsAndTheTier2Rule) {
    struct Row {
        int nLevel;
        int64_t nExperience;
    };
    const Row aRows[] = {{0, 0},           {1, 500},         {2, 1124},         {10, 9260},        {100, 8123795},
                         {200, 77651770},  {300, 613273610}, {399, 4000000000}, {400, 4100000000}, {401, 4200000000},
                         {402, 4290000000}};
    for (const Row& r : aRows) {
        EXPECT_EQ(g_aLevelExperience[r.nLevel], r.nExperience) << r.nLevel;
    }
    // Strictly rising totals give every level a span above zero to measure progress against.
    for (int n = 0; n + 1 < kLevelExperienceCount; ++n) {
        ASSERT_LT(g_aLevelExperience[n], g_aLevelExperience[n + 1]) << n;
    }
    for (int n = 0; n < kLevelExperienceTier2Count; ++n) {
        // Steps of 20 million, with one jump: entry 198 is 3.96 billion and 199 already 4 billion,
        // as from there on the factor is n + 1. Entry 400 breaks the rule, with 8.2 billion
        // instead of 8.02.
        const int64_t nExpected = n <= 198 ? 20000000LL * n : n == 400 ? 8200000000LL : 20000000LL * (n + 1);
        ASSERT_EQ(g_aLevelExperienceTier2[n], nExpected) << n;
    }
    EXPECT_EQ(g_aLevelExperienceTier2[199] - g_aLevelExperienceTier2[198], 40000000) << "the double step";
}

struct SkillByteCase {
    uint8_t byValue;
    int32_t nSkill;
};

// Values up to 104 stand for themselves, 105 to 152 are moved up by 95 to give 200 to 247, and
// from 153 on there is no skill. The pairs 104 and 105, 152 and 153 mark the edges.
const SkillByteCase kSkillByteCases[] = {{0, 0},    {103, 103}, {104, 104}, {105, 200}, {152, 247},
                                         {153, -1}, {200, -1},  {247, -1},  {248, -1},  {255, -1}};

// As a signed byte 200 would be -56 and miss the upper ranges, so the decoding has to work on the
// unsigned value.
TEST(FieldSkillBarByte, DecodedUnsigned) {
    for (const SkillByteCase& c : kSkillByteCases) {
        EXPECT_EQ(DecodeSkillBarByte(c.byValue), c.nSkill) << int(c.byValue);
    }
}

TEST_F(FieldStatusPanelTest, EmptySelectedSkillShowsZero) {
    for (uint8_t by : {uint8_t(248), uint8_t(255), uint8_t(200)}) {
        m_pManager->m_bySkillBarSlot = 3;
        m_pManager->m_abySkillBar[3] = by;
        // The marker is put back in every round, otherwise the "0" from the round before would
        // pass for a fresh one.
        dynamic_cast<SText*>(Controls().FindControl(65735))->SetText("unset", 0);
        m_pField->RefreshStatusPanel(0);
        EXPECT_STREQ(TextOf(65735), "0") << int(by);
        EXPECT_STREQ(TextOf(67772), "0") << int(by);
    }
}

struct AffectColourCase {
    int32_t nValue;
    uint32_t dwColour;
};

// Most values sit on the edge of a colour band: 119 is still black and 120 is the next colour,
// likewise 239 and 240. From 5936 on the listed values are all white.
const AffectColourCase kAffectColourCases[] = {
    {1, 0xff000000},    {119, 0xff000000},  {120, 0xffff00ff},  {239, 0xffff00ff},
    {240, 0xffffaa00},  {360, 0xffffff00},  {3360, 0xff00ffff}, {3656, 0xffaaaaff},
    {5936, 0xffffffff}, {7374, 0xffffffff}, {7375, 0xffffffff}, {90000, 0xffffffff},
};

// Checks the colour function directly and then the label, which shows that the panel feeds it the
// time of the first affect slot.
TEST_F(FieldStatusPanelTest, FirstAffectSlotColourByItsValue) {
    for (const AffectColourCase& c : kAffectColourCases) {
        EXPECT_EQ(GetAffectValueColour(c.nValue), c.dwColour) << c.nValue;
        m_Human.m_aAffectTime[0].m_nType = 3;
        m_Human.m_aAffectTime[0].m_nTime = c.nValue;
        m_pField->RefreshStatusPanel(0);
        EXPECT_EQ(ColourOf(90432), Shown(c.dwColour)) << c.nValue;
    }
}

// Text 6408 shows the gold less the amount held in the field, 1234567 - 1000. The texts are padded
// on the left, to 12 characters for the gold and 10 for the stored amount, so the blanks are part
// of the check.
TEST_F(FieldStatusPanelTest, GoldTextsAndShownValues) {
    SetRecordGold(Record(), 1234567);
    m_pManager->m_nLoginValue = -20;
    m_pField->m_nFieldObjectAmount = 1000;
    m_pField->RefreshStatusPanel(0);
    EXPECT_STREQ(TextOf(65564), "   1,234,567");
    EXPECT_STREQ(TextOf(6408), "   1,233,567");
    EXPECT_STREQ(TextOf(94221), "       -20");
    EXPECT_EQ(m_pField->m_nShownGold, 1234567);
    EXPECT_EQ(m_pField->m_nShownStorageGold, -20);
    EXPECT_EQ(m_pField->m_nShownLevel, 1);
}

// The slot-15 panel shows the icon of the back piece's form: forms of the dressed variants map back by tens.
TEST_F(FieldStatusPanelTest, TheSlot15PanelShowsTheIconFrameOfTheForm) {
    SPanel* pPanel = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 65768);
    // The test makes this model and deletes it again at the end, then clears the pointer so the
    // human, which outlives the test body, is not left with a freed model.
    m_Human.m_pCloakModel = new SkinnedModel(nullptr, nullptr, 85, 0, nullptr, 0, 0, 0);
    struct FormCase {
        uint16_t wForm;
        int16_t sLook2;
        int32_t nFrame;
    };
    // The frame usually comes from the form, such as 45 to 19 or 57 to 3, and 3 and 200 are kept
    // as they are. In the fifth case the second face code 3504 decides: form 2 then shows frame
    // 33.
    for (const FormCase& c : {FormCase{45, 0, 19}, FormCase{57, 0, 3}, FormCase{199, 0, 33}, FormCase{3, 0, 3},
                              FormCase{2, 3504, 33}, FormCase{200, 0, 200}}) {
        m_Human.m_sCloakTexture = c.wForm;
        m_Human.m_sFaceCode2 = c.sLook2;
        m_pField->RefreshStatusPanel(0);
        EXPECT_EQ(pPanel->m_Sprite.m_nFrame, c.nFrame) << c.wForm;
    }
    delete m_Human.m_pCloakModel;
    m_Human.m_pCloakModel = nullptr;
}

// The hook takes no scene and works on the current one, so it has to cope with a scene that is not
// a field. A shown gold of -1 serves as the marker, since a refresh would replace it with 0.
TEST_F(FieldStatusPanelTest, TheHookReachesTheCurrentFieldScene) {
    InstallStatusPanelHook();
    ASSERT_NE(g_FieldItemHooks.RefreshStatusPanel, nullptr);
    m_pField->m_nShownGold = -1;
    g_FieldItemHooks.RefreshStatusPanel(0);
    EXPECT_EQ(m_pField->m_nShownGold, 0);
    g_pCurrentScene = m_pScene.get(); // not a field scene: nothing happens
    m_pField->m_nShownGold = -1;
    g_FieldItemHooks.RefreshStatusPanel(0);
    EXPECT_EQ(m_pField->m_nShownGold, -1);
    // The field is made current again so that the teardown finds the scene the fixture set up.
    g_pCurrentScene = m_pField.get();
}

// A learned class skill shows as its skill item in its one-cell grid; an unlearned one leaves the grid empty.
TEST_F(FieldStatusPanelTest, SkillGridsShowTheLearnedSkills) {
    // Grid 65574 + n belongs to bit n of the learned mask for class 0, and the skill appears in it
    // as item 5000 + n: bit 3 gives 5003.
    SGridControl* pLearned = FieldGrid(65574 + 3, 1, 1);
    SGridControl* pNot = FieldGrid(65574 + 4, 1, 1);
    Record().m_dwLearnedMask = 1u << 3;
    m_pField->RefreshStatusPanel(0);
    ASSERT_NE(pLearned->PickItemAt(0, 0), nullptr);
    EXPECT_EQ(pLearned->PickItemAt(0, 0)->GetItemCode(), 5003);
    EXPECT_EQ(pNot->PickItemAt(0, 0), nullptr);
    // Forgetting the skill has to empty the grid on the next refresh, so the panel removes old
    // icons as well as adding new ones.
    Record().m_dwLearnedMask = 0;
    m_pField->RefreshStatusPanel(0);
    EXPECT_EQ(pLearned->PickItemAt(0, 0), nullptr);
}

} // namespace
