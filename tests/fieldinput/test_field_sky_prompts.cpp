// Small field operations: the sky state by map area, the quarter-pi angle test, the weapon trails'
// style table, the attack-skill test, the input prompts, the chat-mode pair, the picker buttons, the
// chat list's size steps, the system line and the zone countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "effects/effect.h"
#include "effects/effect_swswing.h"
#include "models/skinned_model.h"
#include "scenes/login_state.h"
#include "field_own_data_support.h"
#include "fieldinput/field_hunt_services.h"
#include "fieldinput/field_sky_prompts.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "world/terrain_zone.h"

namespace {

// nState is the state asked for and nShown the one AdjustSkyState should return for that tile and
// area kind.
struct SkyCase {
    int32_t nState;
    int32_t nTileX;
    int32_t nTileY;
    int32_t nAreaKind;
    int32_t nShown;
};

// The snow tiles cover 27 to 30 by 21 to 24: (27, 21) and (30, 24) are inside, (31, 22) and (27,
// 25) just outside. Inside, 0 and 3 become 2 while 1 becomes 3. States such as 5 and -1 pass
// through unchanged.
const SkyCase kSkyCases[] = {
    {2, 28, 22, 0, 2}, // snow on the snow tiles
    {1, 28, 22, 0, 3}, // rain there becomes rain and snow
    {0, 27, 21, 0, 2}, {3, 30, 24, 0, 2}, {1, 31, 22, 0, 1}, {1, 27, 25, 0, 1},
    {3, 5, 5, 4, 1},                                                            // area kinds 3 and 4 have rain only
    {2, 5, 5, 3, 1},   {2, 5, 5, 2, 2},   {1, 5, 5, 4, 1},   {2, 26, 12, 3, 0}, // the two fixed tiles stay clear
    {1, 30, 12, 0, 0}, {2, 28, 22, 4, 1}, // the area rule comes before the snow tiles
    {5, 1, 1, 0, 5},   {-1, 1, 1, 0, -1},
};

TEST(FieldSkyState, AdjustedByTileAndArea) {
    for (const SkyCase& c : kSkyCases) {
        // All rows share one test, so the inputs are printed to show which of them failed.
        EXPECT_EQ(AdjustSkyState(c.nState, c.nTileX, c.nTileY, c.nAreaKind), c.nShown)
            << c.nState << " at (" << c.nTileX << ", " << c.nTileY << ") kind " << c.nAreaKind;
    }
}

// Adds three weather effects to the field fixture and keeps the global terrain zone and string
// table from carrying over between tests.
class FieldSkyPromptTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        m_nSavedZone = g_nTerrainZone;
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    }
    void TearDown() override {
        // The effects are members of this fixture that the field merely points at. The pointers
        // are cleared before the base TearDown so that nothing there reaches the effects through
        // the field.
        m_pField->m_pRain = nullptr;
        m_pField->m_pSnow = nullptr;
        m_pField->m_pSnow2 = nullptr;
        g_nTerrainZone = m_nSavedZone;
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        OwnDataTest::TearDown();
    }
    void StandOnTile(int nX, int nY) {
        // A tile is 128 units wide and the extra 64 puts the character in its middle: tile 5
        // becomes 5 * 128 + 64 = 704. Standing at the centre keeps rounding from picking a
        // neighbouring tile.
        m_Human.m_fX = float(nX) * 128.0f + 64.0f;
        m_Human.m_fZ = float(nY) * 128.0f + 64.0f;
    }
    int32_t m_nSavedZone = 0;
    KXEffect m_Rain;
    KXEffect m_Snow;
    KXEffect m_Snow2;
};

// The three flags are the values expected after the call, where 7 means the effect was not
// touched.
struct WeatherCase {
    int32_t nState;
    int nTileX;
    int nTileY;
    int32_t bRain;
    int32_t bSnow;
    int32_t bSnow2;
};

// Rain alone switches both snow effects off, snow alone leaves only the first one on, and state 3
// turns on all three. State 1 on tile (28, 22) is shown as 3 and so gives 1, 1, 1. A shown state
// of 0 or 4 writes nothing.
const WeatherCase kWeatherCases[] = {
    {1, 5, 5, 1, 0, 0},   {2, 5, 5, 0, 1, 0}, {3, 5, 5, 1, 1, 1}, {2, 28, 22, 0, 1, 0},
    {1, 28, 22, 1, 1, 1}, {0, 5, 5, 7, 7, 7}, {4, 5, 5, 7, 7, 7}, {2, 26, 12, 7, 7, 7}, // nothing changes
};

class FieldWeatherTest : public FieldSkyPromptTest, public testing::WithParamInterface<WeatherCase> {};

TEST_P(FieldWeatherTest, WeatherEffectsByTheShownState) {
    const WeatherCase& c = GetParam();
    m_pField->m_pRain = &m_Rain;
    m_pField->m_pSnow = &m_Snow;
    m_pField->m_pSnow2 = &m_Snow2;
    // Starts from a value that is neither on nor off, so an effect switched to 0 can be told from
    // one left alone.
    m_Rain.m_bEnabled = m_Snow.m_bEnabled = m_Snow2.m_bEnabled = 7;
    g_nTerrainZone = 0;
    StandOnTile(c.nTileX, c.nTileY);
    m_pField->SetSkyState(c.nState);
    // The global keeps the state before adjustment: 1 on a snow tile stays 1 here even though rain
    // and snow are shown.
    EXPECT_EQ(g_nSkyState, c.nState) << "the asked state is kept";
    EXPECT_EQ(m_Rain.m_bEnabled, c.bRain);
    EXPECT_EQ(m_Snow.m_bEnabled, c.bSnow);
    EXPECT_EQ(m_Snow2.m_bEnabled, c.bSnow2);
}

INSTANTIATE_TEST_SUITE_P(States, FieldWeatherTest, testing::ValuesIn(kWeatherCases));

TEST_F(FieldSkyPromptTest, SkyStateWithoutWeatherObjectsOrCharacter) {
    // Without the own character there is no tile to look up, and this test sets no weather effects
    // either. The asked state must still be recorded.
    m_pField->m_pMyHuman = nullptr;
    m_pField->SetSkyState(3);
    EXPECT_EQ(g_nSkyState, 3);
}

struct AngleCase {
    float fA;
    float fB;
    bool bWithin;
};

constexpr float kPi = std::numbers::pi_v<float>;
// The difference is taken around the circle: 0 and 5.5 are 6.283 - 5.5 = 0.783 apart and pass,
// while 0 and 5.4 are 0.883 apart and fail. The limit itself is included, as 0.7853982 passes and
// 0.7854 does not.
const AngleCase kAngleCases[] = {
    {0.1f, 6.2f, true}, // wraps to about 0.18
    {6.2f, 0.1f, true}, {0.0f, 0.7853982f, true}, {0.0f, 0.7854f, false},   {0.0f, -0.78f, true}, {1.0f, 1.0f, true},
    {0.0f, kPi, false}, {3.0f, -3.0f, true},      {0.0f, 2.0f * kPi, true}, {0.0f, 5.5f, true},   {0.0f, 5.4f, false},
};

TEST(FieldAngles, WithinAQuarterOfPi) {
    for (const AngleCase& c : kAngleCases) {
        EXPECT_EQ(IsAngleWithinQuarterPi(c.fA, c.fB), c.bWithin) << c.fA << " " << c.fB;
    }
}

// The trail table as the design lists it, value by value.
const std::set<int> kTrailSkills[6] = {
    {},
    {0, 4, 19, 24, 27, 33, 34, 36, 43, 44, 46, 50, 51, 53, 56, 74, 77, 90, 96},
    {16, 17, 21, 40, 64, 66, 73, 76, 81, 83, 91},
    {2, 20, 26, 32, 35, 58, 82, 84},
    {8, 18, 22},
    {1,  3,  5,  6,  7,  10, 13, 14, 15, 23, 25, 28, 29, 30, 31, 39, 42, 45, 47, 54, 55, 62,
     63, 65, 67, 69, 70, 71, 78, 79, 80, 85, 86, 87, 89, 92, 93, 94, 95, 97, 98, 99, 100},
};

// The index of a row in kTrailSkills is the style value, and a skill found in no row expects 0.
// The player code is that value plus 216, so skill 22 in row 4 gives 220.
TEST(FieldTrailStyle, TableOfAllSkills) {
    for (int nSkill = 0; nSkill < 248; ++nSkill) {
        int nExpected = 0;
        for (int v = 1; v <= 5; ++v) {
            nExpected = kTrailSkills[v].count(nSkill) != 0 ? v : nExpected;
        }
        ASSERT_EQ(GetTrailStyleValue(nSkill), nExpected) << nSkill;
        ASSERT_EQ(GetPlayerTrailStyleCode(uint8_t(nSkill)), 216 + nExpected) << nSkill;
    }
    // The table covers 0 to 247, so the ids just outside either end must give 0 and not read past
    // it.
    EXPECT_EQ(GetTrailStyleValue(-1), 0);
    EXPECT_EQ(GetTrailStyleValue(248), 0);
}

// As a signed byte 128 would be -128 and 250 would be -6, so a signed read would take the wrong
// branch. No skill gives 221, the same code as style 5.
TEST(FieldTrailStyle, SkillBytesReadUnsigned) {
    // 128..247 take the table (0 there: code 216); 248..255 stand for no skill.
    for (int by : {128, 200, 247}) {
        EXPECT_EQ(GetPlayerTrailStyleCode(uint8_t(by)), 216) << by;
    }
    for (int by : {248, 250, 255}) {
        EXPECT_EQ(GetPlayerTrailStyleCode(uint8_t(by)), 221) << by;
    }
    EXPECT_EQ(GetPlayerTrailStyleCode(75), 216);
    EXPECT_EQ(GetPlayerTrailStyleCode(22), 220);
}

// Walks through the neighbours on both sides of the accepted ids, so a range that is one too wide
// is caught. The lowest 16-bit value is checked separately.
TEST(FieldAttackSkill, PhysicalFxSkills) {
    const std::set<int> kTrue = {-1, 151, 152, 153};
    for (int n = -3; n <= 300; ++n) {
        EXPECT_EQ(IsPhysicalFxAttackSkill(int16_t(n)), kTrue.count(n) != 0) << n;
    }
    EXPECT_FALSE(IsPhysicalFxAttackSkill(int16_t(-32768)));
}

// pOpen is the scene method that opens the prompt. The other fields are what it should leave
// behind: the pending input code, the text taken from the string table, the longest input, and
// whether control 90113 gets hidden.
struct PromptCase {
    const char* szName;
    void (KXFieldScene::*pOpen)();
    int32_t nCode;
    int nPromptText;
    int32_t nLongest;
    bool bHides90113;
};

// All three prompts share one edit box, so each must set its own limit: after a prompt with 20
// characters, Input11 has to bring it down to 12.
const PromptCase kPromptCases[] = {
    {"Input8", &KXFieldScene::PromptInput8, 8, 363, 20, false},
    {"Input11", &KXFieldScene::PromptInput11, 11, 405, 12, false},
    {"PlayerShop", &KXFieldScene::PromptPlayerShopText, 3, 141, 20, true},
};

class FieldPromptTest : public FieldSkyPromptTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(FieldPromptTest, OpensTheSharedEntryBox) {
    const PromptCase& c = GetParam();
    SetStringTableEntry(c.nPromptText, "Type it");
    SText* pPrompt = FieldText(65888);
    // The edit box starts with a limit of 64, which none of the prompts uses, so a limit left
    // unset shows up.
    auto* pEdit = FieldControl(new SEditableText(-1, "", 64, 0, 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), 65889);
    SControl* pBox = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 65885);
    SControl* p574 = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 574);
    SControl* p90113 = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 90113);
    // The box and control 574 start hidden because the prompt has to show them. Control 90113 is
    // left visible, and only the shop prompt may change that.
    pBox->SetVisible(0);
    p574->SetVisible(0);
    (m_pField.get()->*c.pOpen)();
    EXPECT_EQ(m_pField->m_nPendingInputCode, c.nCode);
    EXPECT_STREQ(pPrompt->GetText(), "Type it");
    EXPECT_EQ(pEdit->m_nMaxLength, c.nLongest);
    EXPECT_EQ(pBox->IsVisible(), 1);
    EXPECT_EQ(p574->IsVisible(), 1);
    EXPECT_EQ(p90113->IsVisible(), c.bHides90113 ? 0 : 1);
    EXPECT_EQ(Controls().m_pFocus, pEdit);
}

// Here control 65889 does not exist. The prompt must find that out before it changes anything, so
// the pending code stays at 99 and the box stays hidden.
TEST_P(FieldPromptTest, NothingWithoutTheEditBox) {
    const PromptCase& c = GetParam();
    FieldText(65888);
    SControl* pBox = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), 65885);
    pBox->SetVisible(0);
    m_pField->m_nPendingInputCode = 99;
    (m_pField.get()->*c.pOpen)();
    EXPECT_EQ(m_pField->m_nPendingInputCode, 99);
    EXPECT_EQ(pBox->IsVisible(), 0);
}

INSTANTIATE_TEST_SUITE_P(Prompts, FieldPromptTest, testing::ValuesIn(kPromptCases),
                         [](const testing::TestParamInfo<PromptCase>& info) { return info.param.szName; });

TEST_F(FieldSkyPromptTest, ChatModePairFlipsTogether) {
    auto* pMode = FieldControl(new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " "), 65679);
    auto* pOther = FieldControl(new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " "), 65675);
    // The buttons start in the state opposite to the first call, so both of them have to change.
    // The argument is the new state of 65679, and 65675 takes the reverse.
    pMode->SetSelected(0);
    pOther->SetSelected(1);
    m_pField->ToggleChatModePair(1);
    EXPECT_EQ(m_pField->m_bChatMode65679, 1);
    EXPECT_EQ(pMode->m_bSelected, 1);
    EXPECT_EQ(pOther->m_bSelected, 0);
    m_pField->ToggleChatModePair(0);
    EXPECT_EQ(m_pField->m_bChatMode65679, 0);
    EXPECT_EQ(pMode->m_bSelected, 0);
    EXPECT_EQ(pOther->m_bSelected, 1);
}

TEST_F(FieldSkyPromptTest, PickerButtonsFlipOnlyInRange) {
    // The buttons and the panel are locals that the field only points at, so their pointers are
    // set back to null at the end of the test.
    SButton aButtons[3] = {{-1, 0, 0, 10, 10, 0xffffffff, 0, " "},
                           {-1, 0, 0, 10, 10, 0xffffffff, 0, " "},
                           {-1, 0, 0, 10, 10, 0xffffffff, 0, " "}};
    m_pField->m_apPickerButtons[0] = &aButtons[0];
    m_pField->m_apPickerButtons[99] = &aButtons[1];
    SPanel panel(-1, 0, 0, 10, 10, 0xffffffff, 2);
    m_pField->TogglePickerButton(0);
    EXPECT_EQ(aButtons[0].m_bSelected, 0) << "no picker panel";
    m_pField->m_pPickerPanel = &panel;
    // Slots 0 and 99 are the ends of the accepted range. -1 and 100 lie just outside it and must
    // be ignored before the array is indexed.
    for (int32_t n : {-1, 100, 1000}) {
        m_pField->TogglePickerButton(n);
    }
    m_pField->TogglePickerButton(0);
    m_pField->TogglePickerButton(99);
    m_pField->TogglePickerButton(99);
    // Button 0 was flipped once, since the call without a panel did not count. Button 99 was
    // flipped twice and is back where it started.
    EXPECT_EQ(aButtons[0].m_bSelected, 1);
    EXPECT_EQ(aButtons[1].m_bSelected, 0);
    m_pField->m_apPickerButtons[0] = nullptr;
    m_pField->m_apPickerButtons[99] = nullptr;
    m_pField->m_pPickerPanel = nullptr;
}

struct ChatStepCase {
    int32_t nStep;
    float fHeight; // design units
    int32_t nRows;
};

// Each step adds 125 units of height and 10 rows: step 2 is 60 + 2 * 125 = 310 units and 5 + 2 *
// 10 = 25 rows.
const ChatStepCase kChatStepCases[] = {{0, 60.0f, 5}, {1, 185.0f, 15}, {2, 310.0f, 25}, {3, 435.0f, 35}};

class FieldChatStepTest : public FieldSkyPromptTest, public testing::WithParamInterface<ChatStepCase> {};

TEST_P(FieldChatStepTest, ChatListSizeSteps) {
    const ChatStepCase& c = GetParam();
    // A scale other than 1 shows whether the height is converted to screen units: step 1 becomes
    // 185 * 1.5 = 277.5. The number of rows does not scale.
    g_fRenderScaleY = 1.5f;
    auto* pList = FieldControl(new SListBox(-1, 50, 5, 0, 0, 300, 60, 0xffffffff, 2, 1, 1, 0), 65667);
    m_pField->m_pChatList = pList;
    m_pField->m_nChatSizeStep = c.nStep;
    g_nGameTime = 4242;
    m_pField->ResizeChatList();
    EXPECT_FLOAT_EQ(pList->m_fHeight, c.fHeight * 1.5f);
    EXPECT_EQ(pList->m_nVisibleRows, c.nRows);
    // The scroll bar must follow the list's new height. It is checked only if the list has one.
    if (pList->m_pScrollBar != nullptr) {
        EXPECT_FLOAT_EQ(pList->m_pScrollBar->m_fHeight, c.fHeight * 1.5f);
    }
    // Resizing also sets the last chat time to the current game time.
    EXPECT_EQ(m_pField->m_nLastChatTime, 4242u);
    m_pField->m_pChatList = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Steps, FieldChatStepTest, testing::ValuesIn(kChatStepCases));

TEST_F(FieldSkyPromptTest, SystemLineGoesToTheSecondChatList) {
    auto* pList = FieldControl(new SListBox(-1, 50, 5, 0, 0, 300, 60, 0xffffffff, 2, 1, 0, 0), 65944);
    // The edit box starts with text and the focus, so the test can see that showing a system line
    // clears the one and drops the other.
    auto* pEdit = FieldControl(new SEditableText(-1, "typed", 64, 0, 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), 65671);
    Controls().SetFocus(pEdit);
    m_pField->ShowSystemLine("Saved.");
    ASSERT_EQ(pList->GetItemCount(), 1);
    EXPECT_STREQ(pList->GetItem(0)->GetText(), "Saved.");
    EXPECT_STREQ(pEdit->GetText(), "");
    EXPECT_EQ(Controls().m_pFocus, nullptr);
}

struct TimerCase {
    uint32_t uElapsedMs;
    const char* szText;
};

// The text is 900 seconds less the whole seconds elapsed: 999 ms still counts as 0 and shows
// 15:00, while 61000 ms leaves 839 seconds, or 13:59. The last row would be negative as a signed
// number and show more than 15 minutes, so it needs an unsigned reading.
const TimerCase kTimerCases[] = {
    {0, "[15:00]"},           {999, "[15:00]"},    {61000, "[13:59]"},
    {899000, "[00:01]"},      {900000, "[00:00]"}, {1000000, "[00:00]"}, // stops at zero
    {0xF0000000u, "[00:00]"},
};

TEST_F(FieldSkyPromptTest, ZoneCountdownStopsAtZero) {
    SText* pLabel = FieldText(12345);
    m_pField->m_pZoneLabel = pLabel;
    for (const TimerCase& c : kTimerCases) {
        // Hidden again before every row, so each call has to show the label itself.
        pLabel->SetVisible(0);
        // The start time must not be 0, because 0 stands for a hidden label, as the end of the
        // test checks.
        m_pField->m_dwZoneLabelShownAt = 5000;
        uitest::g_uTestTicks = 5000 + c.uElapsedMs;
        m_pField->ShowMinuteTimer();
        EXPECT_STREQ(pLabel->GetText(), c.szText) << c.uElapsedMs;
        EXPECT_EQ(pLabel->IsVisible(), 1);
    }
    m_pField->m_dwZoneLabelShownAt = 0;
    pLabel->SetText("x", 0);
    m_pField->ShowMinuteTimer();
    EXPECT_STREQ(pLabel->GetText(), "x") << "nothing while the label is hidden";
    m_pField->m_pZoneLabel = nullptr;
}

} // namespace

namespace {

// bFirst and bSecond tell which of the model's two trail slots are filled, and a code of -1 stands
// beside an empty slot and is never compared.
struct TrailCase {
    const char* szName;
    int32_t nId;
    int32_t nTrack;
    int16_t sFace;
    uint8_t bySkill;
    bool bFirst;
    bool bSecond;
    int32_t nFirstCode; // after (221 at construction)
    int32_t nSecondCode;
    int32_t bSpecial; // both trails' flag after (starts at 9)
};

// Ids 5 and 999 take their code from the skill, while 0 and ids from 1000 up take it from the
// music track. On tracks 5 and 7 a face code can replace it, but Track5Look287FirstOnly stays at
// 224 because that needs both trails. On track 9 only look 175 does so.
const TrailCase kTrailCases[] = {
    {"PlayerSkill22", 5, 2, 0, 22, true, true, 220, 220, 0},
    {"PlayerSkill75", 999, 2, 0, 75, true, true, 216, 216, 1},
    {"PlayerNoSkill", 1, 2, 0, 250, true, true, 221, 221, 0},
    {"PlayerSecondRange", 7, 2, 0, 130, true, true, 216, 216, 0},
    {"PlayerFirstOnly", 5, 2, 0, 1, true, false, 221, -1, 0},
    {"PlayerSecondOnly", 5, 2, 0, 1, false, true, -1, 221, 9},
    {"MonsterTrack2", 1500, 2, 0, 22, true, true, 222, 222, 9},
    {"MonsterTrack3", 1500, 3, 0, 22, true, true, 221, 221, 9},
    {"MonsterTrack4", 1000, 4, 0, 22, true, true, 223, 223, 9},
    {"NpcIdZero", 0, 6, 0, 22, true, true, 221, 221, 9},
    {"Track5", 1500, 5, 1, 22, true, true, 224, 224, 9},
    {"Track5Look287", 1500, 5, 287, 22, true, true, 226, 226, 9},
    {"Track7Look283", 1500, 7, 283, 22, true, true, 227, 227, 9},
    {"Track5Look175", 1500, 5, 175, 22, true, true, 228, 228, 9},
    {"Track5Look287FirstOnly", 1500, 5, 287, 22, true, false, 224, -1, 9},
    {"Track9", 1500, 9, 1, 22, true, true, 225, 225, 9},
    {"Track9Look175", 1500, 9, 175, 22, true, true, 228, 228, 9},
    {"Track9Look287", 1500, 9, 287, 22, true, true, 225, 225, 9},
    {"OtherTrack", 1500, 1, 175, 22, true, true, 221, 221, 9},
};

class FieldWeaponTrailTest : public FieldSkyPromptTest, public testing::WithParamInterface<TrailCase> {};

TEST_P(FieldWeaponTrailTest, StyleByCharacterAndTrack) {
    const TrailCase& c = GetParam();
    // The track is a global, so it is saved here and restored at the end of the test.
    const int32_t nSavedTrack = g_nFieldMusicTrack;
    g_nFieldMusicTrack = c.nTrack;
    KXHuman human;
    human.m_nId = c.nId;
    human.m_sFaceCode = c.sFace;
    human.m_pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    KXEffectSWSwing aTrails[2];
    for (KXEffectSWSwing& r : aTrails) {
        // 9 is neither of the values the call writes, so it marks a flag left alone, as it should
        // be for monsters.
        r.m_bHandGlow = 9;
    }
    human.m_pModel->m_apTrails[0] = c.bFirst ? &aTrails[0] : nullptr;
    human.m_pModel->m_apTrails[1] = c.bSecond ? &aTrails[1] : nullptr;
    m_pField->SetWeaponTrailStyle(&human, c.bySkill);
    if (c.bFirst) {
        EXPECT_EQ(aTrails[0].m_nTexture, c.nFirstCode);
        EXPECT_EQ(aTrails[0].m_bHandGlow, c.bSpecial);
    }
    if (c.bSecond) {
        EXPECT_EQ(aTrails[1].m_nTexture, c.nSecondCode);
        // The flag is written only when the first trail exists: a player with just the second one
        // gets its code, but the flag stays at 9.
        EXPECT_EQ(aTrails[1].m_bHandGlow, c.bFirst ? c.bSpecial : 9);
    }
    // The trails are locals declared after human and are destroyed before it. Emptying the slots
    // keeps the model from holding pointers to them by then.
    human.m_pModel->m_apTrails[0] = nullptr;
    human.m_pModel->m_apTrails[1] = nullptr;
    g_nFieldMusicTrack = nSavedTrack;
}

INSTANTIATE_TEST_SUITE_P(Trails, FieldWeaponTrailTest, testing::ValuesIn(kTrailCases),
                         [](const testing::TestParamInfo<TrailCase>& info) { return info.param.szName; });

// Covers the two early exits, a null character and a character that was given no model. There is
// nothing to compare; the test passes if both calls return.
TEST_F(FieldSkyPromptTest, TrailStyleWithoutACharacterOrModel) {
    m_pField->SetWeaponTrailStyle(nullptr, 22);
    KXHuman human;
    human.m_nId = 5;
    m_pField->SetWeaponTrailStyle(&human, 22);
    SUCCEED();
}

} // namespace
