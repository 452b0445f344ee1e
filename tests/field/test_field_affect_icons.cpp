// The affect row on a fake clock: the lookups by type, the remaining-time texts with and without data
// texts, the row's placement and labels, the tooltip, the blinking of the last seconds, the icons over the
// name label and the party window's icons and controls.
#include <cstring>
#include <string>

#include "field/field_affect_icons.h"
#include "field_hud_support.h"
#include "render/texture_lists.h"
#include "rules/data_files.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_affect_icons.h"
#include "sampledata/sample_scenes.h"

namespace {

using fieldtest::FieldHudTest;

// Checks how a field scene turns the affects a character carries into icons, labels and tooltips,
// from the pure lookups up to whole frames. The row, blink, name label and party tests fill slots
// on the player or on party members, then call UpdateAffectIcons with a made-up time in
// milliseconds and read back positions, visibility, frames and texts. One call handles the
// player's row, the icons over the name label and the party window, so each fixture builds just
// the controls it looks at. Times count from kStart, and one unit of an affect's value lasts 8
// seconds. The name and string tables are global, so tests that write to them put them back for
// later tests.
constexpr uint32_t kStart = 500000;

// ---- lookups ----

struct SkillCase {
    int32_t nType;
    int32_t nExpected;
};

// The types sit on both sides of each change of rule: 0 and 122 onwards give -1 as negatives do,
// 62 is the last listed type with an icon number of its own, and 63 to 121, tested at both ends,
// give 0. -1 means no icon, while 0 is a real frame number.
const SkillCase kSkillCases[] = {{0, -1}, {1, 1},   {8, 161},  {34, 164}, {49, 165}, {50, 103}, {62, 177},
                                 {63, 0}, {121, 0}, {122, -1}, {-1, -1},  {255, -1}, {-100, -1}};

class AffectSkill : public testing::TestWithParam<SkillCase> {};

// Both lookups must agree for each type, including the types without an icon.
TEST_P(AffectSkill, IconNumberOfTheType) {
    EXPECT_EQ(GetAffectSkill(GetParam().nType), GetParam().nExpected);
    EXPECT_EQ(GetAffectIconFrame(GetParam().nType), GetParam().nExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AffectSkill, testing::ValuesIn(kSkillCases));

// Type 49 is the last one read from the table and 50 the first that gives a single space, although
// type 50 does have an icon. Callers thus get a printable string for types outside the table too.
// Entries 0 and 49 are saved first and copied back at the end.
TEST(AffectName, TypesOfTheNameTableAndASpaceForOthers) {
    char szSaved0[kEffectStringSize];
    char szSaved49[kEffectStringSize];
    std::memcpy(szSaved0, g_aEffectStrings[0], kEffectStringSize);
    std::memcpy(szSaved49, g_aEffectStrings[49], kEffectStringSize);
    std::snprintf(g_aEffectStrings[0], kEffectStringSize, "Zero");
    std::snprintf(g_aEffectStrings[49], kEffectStringSize, "Last");
    EXPECT_STREQ(GetEffectName(0), "Zero");
    EXPECT_STREQ(GetAffectName(49), "Last");
    EXPECT_STREQ(GetEffectName(50), " ");
    EXPECT_STREQ(GetEffectName(-1), " ");
    EXPECT_STREQ(GetEffectName(200), " ");
    std::memcpy(g_aEffectStrings[0], szSaved0, kEffectStringSize);
    std::memcpy(g_aEffectStrings[49], szSaved49, kEffectStringSize);
}

// ---- the remaining-time text ----

struct TimeCase {
    const char* szName;
    int32_t nSeconds;
    // Either a plain amount or a dated value packed by Dated; in the dated cases the seconds are 0
    // and the days come from this number and the server's date.
    int32_t nValue;
    int32_t nServerYear;
    int32_t nServerDay;
    int nDataTextId; // 0 none
    // Format put into the string table under nDataTextId. If its conversions do not suit one
    // integer, the built-in form is expected instead.
    const char* szDataText;
    const char* szExpected;
};

// Packs code, two-digit year and day of the year into one decimal number: Dated(5, 26, 100) is
// 5260100. The day needs three digits and has four, so the parts cannot run into each other. A
// value below 1000000 has code 0 and is not dated.
constexpr int32_t Dated(int32_t nCode, int32_t nYear, int32_t nDay) {
    return nCode * 1000000 + nYear * 10000 + nDay;
}

// Units change just above a limit, not on it: 600 stays in seconds and 601 / 60 gives 10M; 3600 is
// 60M and 3601 is 1H; 86400 is 24H and 86401 is 1D. Seconds are padded to five characters. In the
// dated rows codes 4, 5 and 6 add 7, 15 and 30 days: day 363 of year 25 to day 2 of year 26 is 365
// - 363 + 2 = 4 days, so 7 - 4 leaves 3D. From the leap year 24, 366 - 360 + 10 = 16 days have
// passed and 30 - 16 leaves 14D.
const TimeCase kTimeCases[] = {
    {"FiveHundredNinetyNineRightAligned", 599, 100, 0, 0, 0, nullptr, "  599"},
    {"SixHundredStillSeconds", 600, 100, 0, 0, 0, nullptr, "  600"},
    {"SixHundredAndOneMinutes", 601, 100, 0, 0, 0, nullptr, "10M"},
    {"AnHourIsMinutes", 3600, 500, 0, 0, 0, nullptr, "60M"},
    {"AnHourAndASecondIsHours", 3601, 500, 0, 0, 0, nullptr, "1H"},
    {"ADayIsHours", 86400, 20000, 0, 0, 0, nullptr, "24H"},
    {"ADayAndASecondIsDays", 86401, 20000, 0, 0, 0, nullptr, "1D"},
    {"NegativeSeconds", -5, 1, 0, 0, 0, nullptr, "   -5"},
    {"DatedCodeFiveOnItsDay", 0, Dated(5, 26, 100), 26, 100, 0, nullptr, "15D"},
    {"DatedCodeFiveTheNextDay", 0, Dated(5, 26, 100), 26, 101, 0, nullptr, "14D"},
    {"DatedCodeFourNextYear", 0, Dated(4, 25, 363), 26, 2, 0, nullptr, "3D"},
    {"DatedCodeSixNextYearFromALeapYear", 0, Dated(6, 24, 360), 25, 10, 0, nullptr, "14D"},
    {"DatedOtherCodeHasNoSpan", 0, Dated(2, 26, 103), 26, 100, 0, nullptr, "3D"},
    {"DataTextForMinutes", 601, 100, 0, 0, 293, "%d min", "10 min"},
    {"DataTextForHours", 7300, 1000, 0, 0, 292, "%dh", "2h"},
    {"DataTextForDays", 172801, 30000, 0, 0, 291, "%d days", "2 days"},
    {"DataTextForDatedDays", 0, Dated(5, 26, 100), 26, 100, 291, "%d jours", "15 jours"},
    {"DataTextWithATextConversionRefused", 7300, 1000, 0, 0, 292, "%s h", "2H"},
    {"DataTextWithTwoValuesRefused", 172801, 30000, 0, 0, 291, "%d:%d", "2D"},
    {"DataTextWritingMemoryRefused", 601, 100, 0, 0, 293, "%n%d", "10M"},
};

class AffectTime : public FieldHudTest, public testing::WithParamInterface<TimeCase> {};

// The data text and the server date must be in place before the call, since FormatAffectTime reads
// both from the scene and the string table.
TEST_P(AffectTime, Text) {
    const TimeCase& c = GetParam();
    if (c.nDataTextId != 0) {
        SetText(c.nDataTextId, c.szDataText);
    }
    Field().m_nServerYear = c.nServerYear;
    Field().m_nServerDayOfYear = c.nServerDay;
    char szText[KXFieldScene::kAffectTimeBytes];
    // The buffer starts without a terminator, so the comparison also needs the formatter to write
    // its own.
    std::memset(szText, 'z', sizeof(szText));
    Field().FormatAffectTime(szText, c.nSeconds, c.nValue, 0);
    EXPECT_STREQ(szText, c.szExpected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AffectTime, testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// 999999 is the largest value with code 0: the call reports false and leaves the output at 99.
// Code 7 counts as dated but adds no days, so on its own day it gives true with 0 days left.
TEST(DatedAffect, CodeZeroHasNoDays) {
    int32_t nDays = 99;
    EXPECT_FALSE(GetDatedAffectDays(999999, 26, 100, &nDays));
    EXPECT_EQ(nDays, 99);
    EXPECT_TRUE(GetDatedAffectDays(Dated(7, 26, 100), 26, 100, &nDays));
    EXPECT_EQ(nDays, 0);
}

// 120 letters and the two digits of 601 / 60 come out whole, 122 characters in all. The buffer is
// eight bytes longer than the size the formatter works with, and the first byte past that size
// must still be 'z'.
TEST_F(FieldHudTest, ALongDataTextIsCutInsideTheField) {
    const std::string strLong(200, 'd');
    SetText(293, (strLong.substr(0, 120) + "%d").c_str());
    char szText[KXFieldScene::kAffectTimeBytes + 8];
    std::memset(szText, 'z', sizeof(szText));
    Field().FormatAffectTime(szText, 601, 100, 0);
    EXPECT_EQ(std::string(szText), strLong.substr(0, 120) + "10");
    EXPECT_EQ(szText[KXFieldScene::kAffectTimeBytes], 'z');
}

// ---- the row ----

class AffectRow : public FieldHudTest {
protected:
    // Icons wait at (500, 500) and hidden labels at (600, 600), places the row does not use, so an
    // entry that was skipped can be told from one that was placed.
    void SetUp() override {
        FieldHudTest::SetUp();
        Field().m_pAffectWindow = AddPanel(800, 60, 65788);
        Field().m_pAffectTooltip = AddText("", 120);
        for (int i = 0; i < 8; ++i) {
            SPanel* pIcon = AddPanel(24, 24);
            pIcon->SetPosition(500, 500);
            Field().m_apAffectIcon[i] = pIcon;
            SText* pLabel = AddText("  100");
            pLabel->SetPosition(600, 600);
            pLabel->SetVisible(0);
            Field().m_apAffectTimeText[i] = pLabel;
            Field().m_apAffectBox[i] = AddPanel(30, 16);
        }
    }
    SPanel* Icon(int i) { return Field().m_apAffectIcon[i]; }
    SText* Label(int i) { return Field().m_apAffectTimeText[i]; }
    SText* Tooltip() { return Field().m_pAffectTooltip; }
};

// The place k counts shown entries, not slots: slots 0, 2 and 5 take k = 0, 1 and 2, hence x = 10,
// 35 and 60. The skipped slots leave no gap.
TEST_F(AffectRow, ShownEntriesLineUpAndTheirLabelsSitUnderThem) {
    SetOwnAffect(0, 34, 13, kStart);
    SetOwnAffect(2, 5, 100, kStart);
    SetOwnAffect(3, 51, 100, kStart); // above 50: never in the row
    SetOwnAffect(5, 3, 50, kStart);
    // The placement goes by the text the label already holds. Value 50 means 400 seconds, which
    // would be all digits, yet the label ends up 5 left of its icon because of the M.
    Label(5)->SetText("12M", 0);
    Field().UpdateAffectIcons(kStart);
    // x = -15 + (1 + 24) (k + 1), y = -20 in the window.
    EXPECT_EQ(Icon(0)->GetPosition(), (Vector2{10, -20}));
    EXPECT_EQ(Icon(2)->GetPosition(), (Vector2{35, -20}));
    EXPECT_EQ(Icon(5)->GetPosition(), (Vector2{60, -20}));
    EXPECT_EQ(Icon(3)->GetPosition(), (Vector2{500, 500}));
    EXPECT_EQ(Icon(1)->GetPosition(), (Vector2{500, 500}));
    // A label of digits and spaces starts 10 left of its icon, any other 5; 37 below.
    EXPECT_EQ(Label(0)->GetPosition(), (Vector2{0, 17}));
    EXPECT_EQ(Label(5)->GetPosition(), (Vector2{55, 17}));
    EXPECT_EQ(Label(0)->IsVisible() + Label(2)->IsVisible() + Label(5)->IsVisible(), 3);
    EXPECT_EQ(Label(3)->IsVisible(), 0);
    EXPECT_EQ(Tooltip()->IsVisible(), 0);
}

// Slot 0 has a type but value 0, so slot 4 moves up to the first place at x = 10.
TEST_F(AffectRow, SlotZeroWithoutTimeLeftIsNotShownAndTakesNoPlace) {
    SetOwnAffect(0, 34, 0, kStart);
    SetOwnAffect(4, 5, 100, kStart);
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(Icon(0)->GetPosition(), (Vector2{500, 500}));
    EXPECT_EQ(Icon(4)->GetPosition(), (Vector2{10, -20}));
}

TEST_F(AffectRow, ABlinkStartedEarlierShowsTheIconAgainAboveTenSeconds) {
    SetOwnAffect(1, 5, 2, kStart);
    Icon(1)->SetVisible(0);
    Label(1)->SetVisible(1);
    Field().m_aAffectBlinkStart[1] = kStart + 6000;
    // Eleven seconds before the end the blink is still off: the icon comes back with its label.
    Field().UpdateAffectIcons(kStart + 5000);
    EXPECT_EQ(Icon(1)->IsVisible(), 1);
}

// The right end is held 60 pixels short of the 1024 wide screen: the 1000 wide label goes to x =
// -36 and ends at 964. The tooltip follows the same rule, 1024 - 990 - 60 = -26, in place of its
// usual x of 10 at this icon.
TEST_F(AffectRow, LabelsAndTooltipStayOnTheScreen) {
    SetOwnAffect(1, 5, 100, kStart);
    Label(1)->SetSize(1000, 16);
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(Label(1)->GetPosition(), (Vector2{1024 - 1000 - 60, 17}));
    Icon(1)->m_bHovered = 1;
    Tooltip()->SetSize(990, 16);
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(Tooltip()->GetPosition(), (Vector2{1024 - 990 - 60, 30}));
}

// Value 100 lasts 800 seconds; 200 seconds in, 600 are left, which is still written in seconds and
// padded to five characters, hence the three spaces after the colon. While the tooltip is up, the
// icon's own label and box are hidden. The tooltip lies at the icon's x, 50 below its y of -20.
TEST_F(AffectRow, TheHoveredIconShowsItsNameAndTimeInTheTooltip) {
    std::snprintf(g_aEffectStrings[5], kEffectStringSize, "Strength");
    SetOwnAffect(2, 5, 100, kStart);
    Icon(2)->m_bHovered = 1;
    Label(2)->SetVisible(1);
    Field().UpdateAffectIcons(kStart + 200000);
    EXPECT_STREQ(Tooltip()->GetText(), "Strength :   600");
    EXPECT_EQ(Tooltip()->IsVisible(), 1);
    EXPECT_EQ(Tooltip()->GetPosition(), (Vector2{10, 30}));
    EXPECT_EQ(Label(2)->IsVisible(), 0);
    EXPECT_EQ(Field().m_apAffectBox[2]->IsVisible(), 0);
    // The next frame without the pointer clears the tooltip.
    Icon(2)->m_bHovered = 0;
    // A leftover value shows that the next call resets the tooltip's number together with its text
    // and visibility.
    Tooltip()->m_nValue = 9;
    Field().UpdateAffectIcons(kStart + 200000);
    EXPECT_EQ(Tooltip()->IsVisible(), 0);
    EXPECT_STREQ(Tooltip()->GetText(), "");
    EXPECT_EQ(Tooltip()->m_nValue, 0);
    g_aEffectStrings[5][0] = '\0';
}

// Each set bit from 0 to 9 adds a space and its sub name, so the text begins with a space. Value
// 1000 lasts 8000 seconds, and 8000 / 3600 gives 2H.
TEST_F(AffectRow, TypeEightNamesTheSetBitsOfItsMask) {
    std::snprintf(g_aEffectSubStrings[0], kEffectStringSize, "Normal");
    std::snprintf(g_aEffectSubStrings[2], kEffectStringSize, "Rare");
    std::snprintf(g_aEffectSubStrings[9], kEffectStringSize, "Primal");
    // Bit 10 and above are not names.
    SetOwnAffect(1, 8, 1000, kStart, uint16_t(1 << 0 | 1 << 2 | 1 << 9 | 1 << 10 | 1 << 15));
    Icon(1)->m_bHovered = 1;
    Field().UpdateAffectIcons(kStart);
    EXPECT_STREQ(Tooltip()->GetText(), " Normal Rare Primal : 2H");
    for (int b : {0, 2, 9}) {
        g_aEffectSubStrings[b][0] = '\0';
    }
}

// All ten sub names are filled to their full length and all ten bits are set, which is more than
// the tooltip text can hold. The result must stop at kAffectTimeBytes - 1 characters, leaving room
// for the terminator.
TEST_F(AffectRow, LongSubNamesAreCutInsideTheTooltipText) {
    char aszSaved[kEffectSubStringCount][kEffectStringSize];
    std::memcpy(aszSaved, g_aEffectSubStrings, sizeof(aszSaved));
    for (auto& sz : g_aEffectSubStrings) {
        std::memset(sz, 'n', kEffectStringSize - 1);
        sz[kEffectStringSize - 1] = '\0';
    }
    SetOwnAffect(1, 8, 1000, kStart, 0x3FF);
    Icon(1)->m_bHovered = 1;
    Field().UpdateAffectIcons(kStart);
    const std::string str = Tooltip()->GetText();
    EXPECT_EQ(str.size(), size_t(KXFieldScene::kAffectTimeBytes - 1));
    EXPECT_EQ(str.substr(0, 24), " " + std::string(23, 'n'));
    std::memcpy(g_aEffectSubStrings, aszSaved, sizeof(aszSaved));
}

// Lacking the affect window or the player, the call changes neither the tooltip nor the icons, and
// does not even hide a tooltip left from before.
TEST_F(AffectRow, NothingWithoutThePlayerOrTheWindow) {
    SetOwnAffect(0, 34, 13, kStart);
    Tooltip()->SetText("kept", 0);
    Tooltip()->SetVisible(1);
    Field().m_pAffectWindow = nullptr;
    Field().UpdateAffectIcons(kStart);
    EXPECT_STREQ(Tooltip()->GetText(), "kept");
    EXPECT_EQ(Icon(0)->GetPosition(), (Vector2{500, 500}));
    Field().m_pAffectWindow = AddPanel(10, 10);
    Field().m_pMyHuman = nullptr;
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(Tooltip()->IsVisible(), 1);
}

// Frames of one affect with 16 s when received: (ms after its arrival, icon shown afterwards).
struct BlinkStep {
    uint32_t uAt;
    int32_t bShown;
};

// Seconds left are whole numbers, 16 minus the full seconds passed, so 6000 and 6500 both count as
// 10. A flip happens once 212 ms have passed since the last one and stores the new time: 7000
// hides, 7212 shows, 7424 hides. A long pause makes a single flip, as at 13999. The steps share
// the stored start, so they must run in this order.
TEST_F(AffectRow, TheLastTenSecondsBlinkAndTheLastTwoStayShown) {
    SetOwnAffect(1, 5, 2, kStart);
    // The period is value x 3 x value + 200 = 212 ms.
    const BlinkStep aSteps[] = {
        {5000, 1},  // 11 s left
        {6000, 1},  // 10 s: the blink starts here
        {6500, 1},  // still 10 s: shown
        {7000, 0},  // 9 s: long past a period, flips
        {7211, 0},  // not yet a period
        {7212, 1},  // flips back
        {7424, 0},  //
        {13999, 1}, // 3 s left
        {14000, 1}, // 2 s: still blinking, within the period
        {14211, 0}, // flips
        {15000, 1}, // 1 s: shown and stays shown
        {15400, 1}, //
        {15800, 1}, //
    };
    for (const BlinkStep& s : aSteps) {
        Field().UpdateAffectIcons(kStart + s.uAt);
        EXPECT_EQ(Icon(1)->IsVisible(), s.bShown) << "at " << s.uAt;
    }
    // The last flip was at 14211. With one second left the icon is forced visible without storing
    // a new time.
    EXPECT_EQ(Field().m_aAffectBlinkStart[1], kStart + 14211);
}

// Value 10 lasts 80 seconds, so 75 seconds in only 5 are left, yet the icon is shown and the
// stored blink start is cleared to 0. The value decides here, not the time left.
TEST_F(AffectRow, AValueAboveNineIsAlwaysShownAndNeverBlinks) {
    SetOwnAffect(1, 5, 10, kStart);
    Icon(1)->SetVisible(0);
    Field().m_aAffectBlinkStart[1] = kStart;
    Field().UpdateAffectIcons(kStart + 75000); // 5 s left
    EXPECT_EQ(Icon(1)->IsVisible(), 1);
    EXPECT_EQ(Field().m_aAffectBlinkStart[1], 0u);
}

// ---- the name label's icons and the party window ----

TEST_F(FieldHudTest, TheNameLabelIconsRunInRowsOfNine) {
    auto* pName = Add(new SMobNameText(&Player(), -1, "me", 0xFFFFFFFF, 400, 300, 80, 18, 0, 0, 1, 1));
    Player().m_pNameLabel.Set(pName);
    SPanel* apIcons[KXFieldScene::kAffectSlots] = {};
    for (int j = 0; j < KXFieldScene::kAffectSlots; ++j) {
        apIcons[j] = AddPanel(16, 16);
        // Frame 55 is a marker: an empty slot must be set to -1 by the call, not just left alone.
        apIcons[j]->m_Sprite.m_nFrame = 55;
        Field().m_apNameAffectIcon[j] = apIcons[j];
    }
    Field().m_pAffectWindow = AddPanel(10, 10);
    // A slot holds the type in its high byte. The 7 in the low byte must not affect the icon,
    // which is 164 for type 34.
    Player().m_asAffect[0] = 34 << 8 | 7;
    for (int j = 2; j < 12; ++j) {
        Player().m_asAffect[j] = uint16_t(3 << 8);
    }
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(apIcons[0]->m_Sprite.m_nFrame, 164);
    EXPECT_EQ(apIcons[0]->m_Sprite.m_nPicture, kAffectIconPictureSet);
    EXPECT_EQ(apIcons[1]->m_Sprite.m_nFrame, -1);
    EXPECT_EQ(apIcons[1]->m_Sprite.m_nPicture, kAffectIconPictureSet);
    EXPECT_EQ(apIcons[2]->m_Sprite.m_nFrame, 16);
    // x = 400 - 2 x 16 + (1 + 16) n, y = 300 + 18 x 2 / 3; the tenth goes a row lower, counting anew.
    EXPECT_EQ(apIcons[0]->GetPosition(), (Vector2{385, 312}));
    EXPECT_EQ(apIcons[2]->GetPosition(), (Vector2{402, 312}));
    EXPECT_EQ(apIcons[9]->GetPosition(), (Vector2{521, 312}));
    EXPECT_EQ(apIcons[10]->GetPosition(), (Vector2{385, 328}));
    EXPECT_EQ(apIcons[11]->GetPosition(), (Vector2{402, 328}));
}

class PartyIcons : public FieldHudTest {
protected:
    // The list, its two companion controls, the scroll bar and the whole icon grid are all needed
    // by the party part of the call. The icons start on frame 55, so a frame of -1 shows that the
    // slot was cleared.
    void SetUp() override {
        FieldHudTest::SetUp();
        Field().m_pAffectWindow = AddPanel(10, 10);
        Field().m_pAffectTooltip = AddText("", 100);
        m_pList = AddList(475138, 10, 160);
        m_pList->SetPosition(600, 100);
        Field().m_pPartyList = m_pList;
        m_pShown = AddPanel(200, 20, 475139);
        m_pShown->SetPosition(7, 0);
        m_pEmpty = AddPanel(200, 20, 7602196);
        m_pScroll = Add(new SScrollBar(0, 0, 0, 0, 14, 160, 0, 0, 0, 0));
        Field().m_pPartyScrollBar = m_pScroll;
        for (auto& rRow : Field().m_apPartyAffectIcon) {
            for (SPanel*& p : rRow) {
                p = AddPanel(16, 16);
                p->m_Sprite.m_nFrame = 55;
            }
        }
    }
    // A row is tied to its character by number alone: the item's m_nValue must equal the m_nValue
    // given in AddMember. A row whose number has no character in the object group gets no icons.
    void AddRow(int32_t nId) {
        auto* pRow = new SListBoxItem("member", 0xFFFFFFFF, 0, 0, 300, 16, 0, 0, 1, 0);
        pRow->m_nValue = nId;
        m_pList->AddItem(pRow);
    }
    KXHuman* AddMember(int32_t nId) {
        auto* p = new KXHuman();
        p->m_nValue = nId;
        Field().m_pObjectGroup->AddChild(p);
        return p;
    }
    SPanel* Icon(int r, int j) { return Field().m_apPartyAffectIcon[r][j]; }

    SListBox* m_pList = nullptr;
    SPanel* m_pShown = nullptr;
    SPanel* m_pEmpty = nullptr;
    SScrollBar* m_pScroll = nullptr;
};

// With no rows, control 7602196 shows and 475139 hides. The scroll range is 50 here, while the
// tests with rows get 20 for each row. The first and last icon of the grid are checked to see that
// all of it was cleared.
TEST_F(PartyIcons, AnEmptyListShowsItsOwnControlAndAShortScrollRange) {
    m_pEmpty->SetVisible(0);
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(m_pShown->IsVisible(), 0);
    EXPECT_EQ(m_pEmpty->IsVisible(), 1);
    EXPECT_EQ(m_pScroll->m_nMaximum, 50);
    EXPECT_EQ(Icon(0, 0)->m_Sprite.m_nFrame, -1);
    EXPECT_EQ(Icon(12, 31)->m_Sprite.m_nFrame, -1);
}

// Icons are packed within a row: slot 5 is the first member's second icon and sits right beside
// slot 0. In the third row, slots 2 to 11 fill the line up to x = 880 + 17 x 10 = 1050, and slot
// 12 starts again at 897, y = 2 x 16 + 22 = 54.
TEST_F(PartyIcons, MembersRowsCarryTheirIconsInLinesOfTen) {
    for (int32_t nId : {1001, 1002, 1003}) {
        AddRow(nId);
    }
    KXHuman* pFirst = AddMember(1001);
    KXHuman* pThird = AddMember(1003);
    pFirst->m_asAffect[0] = 34 << 8 | 3;
    pFirst->m_asAffect[5] = 3 << 8;
    for (int j = 0; j < 11; ++j) {
        pThird->m_asAffect[j + 2] = uint16_t(5 << 8);
    }
    m_pList->m_nTopIndex = 0;
    Field().UpdateAffectIcons(kStart);
    // 475139 sits below the last row: 3 rows of 16 + 30.
    EXPECT_EQ(m_pShown->IsVisible(), 1);
    EXPECT_EQ(m_pShown->GetPosition(), (Vector2{7, 78}));
    EXPECT_EQ(m_pEmpty->IsVisible(), 0);
    EXPECT_EQ(m_pScroll->m_nMaximum, 60);
    // x = 600 + 300 - 20 + 17 n, y = row x 16 + 12.
    EXPECT_EQ(Icon(0, 0)->m_Sprite.m_nFrame, 164);
    EXPECT_EQ(Icon(0, 0)->GetPosition(), (Vector2{897, 12}));
    EXPECT_EQ(Icon(0, 5)->GetPosition(), (Vector2{914, 12}));
    EXPECT_EQ(Icon(0, 1)->m_Sprite.m_nFrame, -1);
    // The missing member's row stays empty.
    EXPECT_EQ(Icon(1, 0)->m_Sprite.m_nFrame, -1);
    // The eleventh icon of the third row starts a second line at + 22.
    EXPECT_EQ(Icon(2, 2)->m_Sprite.m_nFrame, 119);
    EXPECT_EQ(Icon(2, 11)->GetPosition(), (Vector2{1050, 44}));
    EXPECT_EQ(Icon(2, 12)->GetPosition(), (Vector2{897, 54}));
}

// The icon grid is indexed by the row's place in the list, while its height on screen subtracts
// the top index: row 12 with top index 4 is drawn as row 8, y = 140. Row 13 has an affect but no
// icons in the grid, so it must be passed over.
TEST_F(PartyIcons, ScrolledRowsAndTheMemberIconTooltip) {
    for (int i = 0; i < 14; ++i) {
        AddRow(2000 + i);
    }
    KXHuman* pMember = AddMember(2013); // row 13: past the 13 rows with icons
    pMember->m_asAffect[0] = 5 << 8;
    KXHuman* pOther = AddMember(2012);
    pOther->m_asAffect[3] = 34 << 8;
    std::snprintf(g_aEffectStrings[34], kEffectStringSize, "Haste");
    m_pList->m_nTopIndex = 4;
    Icon(12, 3)->m_bHovered = 1;
    Field().UpdateAffectIcons(kStart);
    EXPECT_EQ(m_pScroll->m_nMaximum, 280);
    EXPECT_EQ(m_pShown->GetPosition(), (Vector2{7, 10 * 16 + 30}));
    EXPECT_EQ(Icon(12, 3)->GetPosition(), (Vector2{897, 8 * 16 + 12}));
    // A member's tooltip is the name alone, with no remaining time, unlike the one for the
    // player's own row.
    EXPECT_STREQ(Field().m_pAffectTooltip->GetText(), "Haste");
    EXPECT_EQ(Field().m_pAffectTooltip->IsVisible(), 1);
    EXPECT_EQ(Field().m_pAffectTooltip->GetPosition(), (Vector2{897 - 16, 8 * 16 + 12 - 24}));
    g_aEffectStrings[34][0] = '\0';
}

} // namespace

namespace {

// ---- the sample set ----

TEST_F(FieldHudTest, TheSampleSetHoldsTheHudTextsAndTheAffectIconSet) {
    auto pSaved = std::make_unique<char[]>(sizeof(g_aStringTable));
    std::memcpy(pSaved.get(), g_aStringTable, sizeof(g_aStringTable));
    ASSERT_TRUE(sampledata::WriteSceneFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteAffectIconFiles(m_folder.Path()));
    // A second run changes nothing: the texts stay valid and the set is listed once.
    ASSERT_TRUE(sampledata::WriteAffectIconFiles(m_folder.Path()));
    ASSERT_EQ(LoadStringTable(), 1);
    EXPECT_STREQ(GetStringById(2, nullptr), "Leave the login?"); // the scene texts stay
    const struct {
        int nId;
        const char* szReference;
    } aFormats[] = {{291, "%dD"}, {292, "%dH"}, {293, "%dM"}, {1941, "%d %d"}};
    // The loaded formats must be compatible with the built-in ones, since FormatAffectTime refuses
    // a data text that does not fit and falls back to its own.
    for (const auto& r : aFormats) {
        ASSERT_NE(GetStringById(r.nId, nullptr), nullptr) << r.nId;
        EXPECT_TRUE(IsFormatCompatible(GetStringById(r.nId, nullptr), r.szReference)) << r.nId;
    }
    for (int nId : {42, 176, 177, 178, 179, 180, 212, 218, 378, 379, 380, 381}) {
        EXPECT_NE(GetStringById(nId, nullptr), nullptr) << nId;
    }
    std::memcpy(g_aStringTable, pSaved.get(), sizeof(g_aStringTable));

    const std::string strSets = qeltest::ScopedGameFolder::Read("UI/UITextureSetList.txt");
    // The first and the last occurrence coincide, so writing the files twice did not add a second
    // entry.
    EXPECT_EQ(strSets.find("affect_icons"), strSets.rfind("affect_icons"));
    auto pSets = std::make_unique<UITextureSet[]>(kUITextureSetCount);
    ASSERT_TRUE(ReadUITextureSetList(pSets.get()));
    const UITextureSet& rSet = pSets[kAffectIconPictureSet];
    ASSERT_EQ(rSet.m_nRowCount, sampledata::kAffectIconColumns * sampledata::kAffectIconRows);
    // Every icon number an affect type gives has its row; 164 (type 34) lies in cell (4, 10).
    for (int nType = 1; nType < kAffectIconTypes; ++nType) {
        EXPECT_LT(GetAffectSkill(nType), rSet.m_nRowCount) << nType;
    }
    // With 16 icons to a line, 164 = 10 x 16 + 4, so the source corner is (4 x 16, 10 x 16) = (64,
    // 160).
    const UITextureSetRow& rRow = rSet.m_pRows[164];
    EXPECT_EQ(rRow.m_nTexture, sampledata::kAffectIconTexture);
    EXPECT_EQ(rRow.m_nSrcX, 64);
    EXPECT_EQ(rRow.m_nSrcY, 160);
    EXPECT_EQ(rRow.m_nWidth, 16);
    EXPECT_EQ(rRow.m_nHeight, 16);
}

} // namespace
