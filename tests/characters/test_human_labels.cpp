// The character labels filled from its data: the name colour ramp, the "^" name, the caption, the frag
// label's area, the chat bubble's sizes and link cut, the minimap dot, title colour and visibility, the
// guild emblem request and the own character's status texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "characters/kx_human_labels.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "social/title_colour.h"

namespace {

using namespace humantest;

// Shared base for the label tests. They set raw fields on a character, call DrawNamePlate or one
// of the smaller label methods, and read the result back from the controls. Text() and
// TextColour() look at the first line or label alone, so text wrapped onto a second line would go
// unnoticed here.
class LabelFillTest : public HumanTest {
protected:
    // Adds a character to the fixture's field and names it. The id decides how the label code
    // treats it: in these tests ids such as 5, 20 and 21 behave as players and 1500 as a monster.
    KXHuman* Named(int32_t nId, const char* szName) {
        KXHuman* p = AddHuman(nId);
        // Copies at most one byte less than the buffer and never writes the last byte, so the name
        // ends properly because that byte is already zero in a newly made character.
        std::strncpy(p->m_szName, szName, sizeof(p->m_szName) - 1);
        return p;
    }
    static std::string Text(SText* p) { return p->m_aLineSprites[0].m_szText; }
    // Reads the colour kept by the text label, which is a different field from the line sprite's
    // m_dwColor.
    static uint32_t TextColour(SText* p) { return p->m_aLabels[0].m_dwTextColor; }
};

// nValue goes into m_cFragShade before the draw. nStored is what the field must hold afterwards,
// which differs from nValue where the draw limits it, and byBackground is the name label's
// background flag after the draw.
struct RampCase {
    const char* szName;
    uint8_t nValue;
    uint32_t dwColour;
    uint8_t nStored;
    uint8_t byBackground;
};

// 5 and 9 are black on the background; 10 is ramp 0 to 1 at t = 0.25; 200 is stored back as 150 and mixes
// ramp 7 and 8 at t = 0.25; 25 and 145 land exactly on ramp 1 and 7.
const RampCase kRampCases[] = {
    {"value5", 5, 0xFF000000, 5, 1},       {"value9", 9, 0xFF000000, 9, 1},       {"value10", 10, 0xFF3F0000, 10, 0},
    {"value25", 25, 0xFFFF0000, 25, 0},    {"value75", 75, 0xFFFFFF4C, 75, 0},    {"value145", 145, 0xFFFFFFFF, 145, 0},
    {"value150", 150, 0xFFFFFCFF, 150, 0}, {"value200", 200, 0xFFFFFCFF, 150, 0},
};

class NameRampTest : public LabelFillTest, public testing::WithParamInterface<RampCase> {};

// The expected colours follow a ramp position of (value - 5) / 20. Value 10 gives 0.25, and a
// quarter of 255 is 63.75, cut to 63 or 0x3F in the red byte. Value 75 gives 3.5, halfway between
// ramp 3 and 4. Value 200 is first lowered to 150, which gives 7.25.
TEST_P(NameRampTest, TheNameColourFollowsTheRamp) {
    const RampCase& c = GetParam();
    KXHuman* p = Named(20, "Hero");
    p->m_cFragShade = c.nValue;
    // The background starts switched on, so a 0 afterwards proves that the draw cleared it, while
    // the two black cases show it being left on.
    p->m_pNameLabel->m_byBackground = 1;
    p->DrawNamePlate(0);
    EXPECT_EQ(TextColour(p->m_pNameLabel.Get()), c.dwColour);
    EXPECT_EQ(p->m_cFragShade, c.nStored);
    EXPECT_EQ(p->m_pNameLabel->m_byBackground, c.byBackground) << "a player's background goes off with a colour";
}

INSTANTIATE_TEST_SUITE_P(Ramp, NameRampTest, testing::ValuesIn(kRampCases),
                         [](const testing::TestParamInfo<RampCase>& i) { return std::string(i.param.szName); });

// The counterpart of the player ramp test: the same draw colours a monster's name but leaves its
// background on. The shade is not set here, so the expected colour comes from the default of 75
// that the constructor gives.
TEST_F(LabelFillTest, AMonsterKeepsItsNameBackgroundWhenColoured) {
    KXHuman* p = Named(1500, "Wolf");
    p->m_pNameLabel->m_byBackground = 1;
    // Preset to 1 so that the 0 checked below can only come from the draw.
    p->m_bNameSuffix = 1;
    p->DrawNamePlate(0);
    EXPECT_EQ(TextColour(p->m_pNameLabel.Get()), NameRampColour(75));
    EXPECT_EQ(p->m_pNameLabel->m_byBackground, 1);
    EXPECT_EQ(p->m_bNameSuffix, 0) << "the background clears the suffix flag";
}

// szFull is the stored name with its caret part, szShown what the name label displays and
// szCaption what the target bar displays. A player's shown name gains square brackets, a monster's
// does not, and the caption has no brackets in either case.
struct SuffixCase {
    const char* szName;
    int32_t nId;
    const char* szFull;
    const char* szShown;
    const char* szCaption;
};

const SuffixCase kSuffixCases[] = {
    {"player", 20, "Hero^guild", "[Hero]", "Hero"},
    {"monster", 1500, "Wolf^2", "Wolf", "Wolf"},
};

class SuffixTest : public LabelFillTest, public testing::WithParamInterface<SuffixCase> {};

// A caret in the name sends DrawNamePlate down a shorter path: it sets the texts, the width and
// the suffix flag, but leaves the shade, the text colour and the title alone. Code that must run
// for every name therefore cannot sit only in the ordinary path.
TEST_P(SuffixTest, ShowsOnlyThePartBeforeTheCaretAndKeepsTheRest) {
    const SuffixCase& c = GetParam();
    KXHuman* p = Named(c.nId, c.szFull);
    // 200 is above the ramp's limit, so an ordinary draw would store it back as 150. Finding 200
    // afterwards shows that the ramp step was skipped.
    p->m_cFragShade = 200;
    p->m_pNameLabel->SetTextColor(0xFF123456);
    std::strcpy(p->m_szTitle, "Champion");
    p->DrawNamePlate(0);
    EXPECT_EQ(Text(p->m_pNameLabel.Get()), c.szShown);
    EXPECT_EQ(Text(p->m_pTargetBarName.Get()), c.szCaption);
    EXPECT_EQ(p->m_bNameSuffix, 1);
    EXPECT_EQ(TextColour(p->m_pNameLabel.Get()), 0xFF123456u) << "the colour keeps its state";
    EXPECT_EQ(p->m_cFragShade, 200) << "the ramp did not run";
    EXPECT_EQ(Text(p->m_pTitleLabel.Get()), "") << "the title keeps its state";
    // The width is measured from the bare name, not from the bracketed text: for the player case
    // it is "Hero" that counts, although the label shows "[Hero]".
    EXPECT_FLOAT_EQ(p->m_pNameLabel->m_fWidth, NamePlateWidth(p->m_pNameLabel.Get(), c.szCaption));
}

INSTANTIATE_TEST_SUITE_P(Suffix, SuffixTest, testing::ValuesIn(kSuffixCases),
                         [](const testing::TestParamInfo<SuffixCase>& i) { return std::string(i.param.szName); });

// One monster caption per case. The level prefix and the HP part are decided separately: the HP
// part needs a maximum other than zero, while the prefix depends on the mob level setting, the
// merchant code and the owner.
struct CaptionCase {
    const char* szName;
    int32_t nHp;
    int32_t nMaxHp;
    int32_t nMobLevelSetting;
    uint8_t byFlags; // merchant code 1..14 makes a peaceful NPC
    const char* szOwner;
    const char* szCaption;
};

// 50 of 200 HP prints as 25.00% with two decimals. A maximum of 0 drops the HP part altogether, so
// no division by zero can arise. The run of spaces before "HP:" is part of the expected text and
// is compared exactly.
const CaptionCase kCaptionCases[] = {
    {"no_hp_maximum", 10, 0, 0, 0, "", "Lv.7 Wolf"},
    {"quarter_hp", 50, 200, 0, 0, "", "Lv.7 Wolf              HP: 25.00%"},
    {"level_display_off", 50, 200, 1, 0, "", "Wolf              HP: 25.00%"},
    {"peaceful_npc", 50, 200, 0, 3, "", "Wolf              HP: 25.00%"},
    {"summoned", 50, 200, 4, 0, "Owner", "Wolf              HP: 25.00%"},
};

class CaptionTest : public LabelFillTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, TheMonsterCaptionCarriesLevelAndHp) {
    const CaptionCase& c = GetParam();
    // The setting is global and not a field of the character, so it has to be in place before the
    // draw that reads it.
    GetSettings().m_nMobLevel = c.nMobLevelSetting;
    KXHuman* p = Named(1500, "Wolf");
    p->m_Score.m_nLevel = 7;
    p->m_Score.m_nHp = c.nHp;
    p->m_Score.m_nMaxHp = c.nMaxHp;
    p->m_Score.m_byFlags = c.byFlags;
    // For a summoned monster the shop title field carries the owner's name. Together with setting
    // 4 it removes the level prefix.
    std::strcpy(p->m_szShopTitle, c.szOwner);
    p->DrawNamePlate(0);
    EXPECT_EQ(Text(p->m_pTargetBarName.Get()), c.szCaption);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest, testing::ValuesIn(kCaptionCases),
                         [](const testing::TestParamInfo<CaptionCase>& i) { return std::string(i.param.szName); });

// Covers an ordinary player name, where the name label and the target bar caption use different
// number modes, and then a caret name, which must leave the name label in the plain mode.
TEST_F(LabelFillTest, NamesGroupDigitsAndAPlayerCaptionColoursThem) {
    KXHuman* p = Named(20, "Hero");
    p->DrawNamePlate(0);
    EXPECT_EQ(p->m_pNameLabel->m_byNumberMode, kNumberModeGrouped);
    EXPECT_EQ(p->m_pTargetBarName->m_byNumberMode, kNumberModeColoured);
    EXPECT_EQ(Text(p->m_pTargetBarName.Get()), "Hero");
    EXPECT_STREQ(p->m_pGuildLabel->m_aLineSprites[0].m_szText, "");
    EXPECT_EQ(TextColour(p->m_pGuildLabel.Get()), 0xFFCCCCCCu) << "the second name is grey";
    // A suffix name is shown without number mode.
    KXHuman* q = Named(21, "Ann^x");
    q->DrawNamePlate(0);
    EXPECT_EQ(q->m_pNameLabel->m_byNumberMode, kNumberModeNone);
}

// The score record and the big values are given different numbers so that each bar shows its
// source. No big MP maximum is set, so the MP bar falls back to the score's 3 of 4.
TEST_F(LabelFillTest, BarsTakeTheBigValuesWhileTheirMaximumIsSet) {
    KXHuman* p = Named(1500, "Giant");
    p->m_Score.m_nHp = 5;
    p->m_Score.m_nMaxHp = 10;
    p->m_Score.m_nMp = 3;
    p->m_Score.m_nMaxMp = 4;
    p->m_nBigHp = 700000;
    p->m_nBigHpMax = 900000;
    p->DrawNamePlate(0);
    EXPECT_EQ(p->m_pHpBar->m_nMaximum, 900000);
    EXPECT_EQ(p->m_pHpBar->m_nValue, 700000);
    EXPECT_EQ(p->m_pTargetBar->m_nMaximum, 900000);
    EXPECT_EQ(p->m_pTargetBar->m_nValue, 700000);
    EXPECT_EQ(p->m_pMpBar->m_nMaximum, 4);
    EXPECT_EQ(p->m_pMpBar->m_nValue, 3);
    // The caption's percentage reads the score record, not the big values.
    EXPECT_NE(Text(p->m_pTargetBarName.Get()).find("HP: 50.00%"), std::string::npos);
}

// Drawing the own character's name plate has side effects beyond its labels: it limits HP to the
// maximum, copies the score to the object manager and fills the field's four status texts. The
// limit comes before the texts are written, since 120 of 100 is shown as "100".
TEST_F(LabelFillTest, TheOwnCharacterCopiesItsScoreAndFillsTheStatusTexts) {
    KXHuman* p = Named(5, "Me");
    m_pField->m_pMyHuman = p;
    SText* apTexts[4];
    for (int i = 0; i < 4; ++i) {
        apTexts[i] = new SText(-2, "", 0xFFFFFFFF, 0, 0, 50, 16, 0, 0, 0, 0);
        // The container receives the texts as controls, while m_apStatusTexts merely points at
        // them.
        m_pField->m_pControlContainer->AddControl(apTexts[i]);
        m_pField->m_apStatusTexts[i] = apTexts[i];
    }
    p->m_Score.m_nHp = 120;
    p->m_Score.m_nMaxHp = 100;
    p->m_Score.m_nMp = 30;
    p->m_Score.m_nMaxMp = 40;
    p->DrawNamePlate(0);
    EXPECT_EQ(p->m_Score.m_nHp, 100) << "HP above the maximum is lowered";
    EXPECT_EQ(Text(apTexts[0]), "100");
    EXPECT_EQ(Text(apTexts[1]), "/ 100");
    EXPECT_EQ(Text(apTexts[2]), "30");
    EXPECT_EQ(Text(apTexts[3]), "/ 40");
    HumanScore copy{};
    // Reads the copied score at its byte offset inside the own character's record. Moving or
    // resizing anything ahead of it in that record breaks this check. Copying the bytes out avoids
    // reading the record through a pointer of another type.
    std::memcpy(&copy, reinterpret_cast<const uint8_t*>(&m_pManager->m_OwnCharacter) + 92, sizeof(copy));
    EXPECT_EQ(copy.m_nMaxHp, 100);
    EXPECT_EQ(copy.m_nMp, 30);
    // Empties the field's slots once the checks are done, so that it keeps no pointers to texts
    // made by this test.
    for (SText*& rp : m_pField->m_apStatusTexts) {
        rp = nullptr;
    }
}

// szText is the frag label's text after the draw. An empty string means the draw cleared the
// label, while "unchanged" means that it never touched it.
struct FragCase {
    const char* szName;
    float fX;
    float fZ;
    bool bOwn;
    int32_t nId;
    uint16_t nCount;
    const char* szText;
};

// The points pin down the area's borders: x 2300 and 2559 are inside and 2100 is outside, while z
// 3840 is inside and 3839 is not. Inside it another player's count is blanked, but the own one
// stays.
const FragCase kFragCases[] = {
    {"own_in_area", 2300.0f, 3900.0f, true, 5, 3, "Frag(3)"},
    {"other_in_area", 2300.0f, 3900.0f, false, 6, 3, ""},
    {"other_outside", 2100.0f, 3900.0f, false, 6, 4, "Frag(4)"},
    {"other_below_area", 2300.0f, 3839.0f, false, 6, 4, "Frag(4)"},
    {"area_edge", 2559.0f, 3840.0f, false, 6, 4, ""},
    {"monster", 2100.0f, 3900.0f, false, 1500, 4, "unchanged"},
};

class FragTest : public LabelFillTest, public testing::WithParamInterface<FragCase> {};

TEST_P(FragTest, OnlyTheOwnFragShowsInTheArea) {
    const FragCase& c = GetParam();
    KXHuman* pOwn = Named(5, "Me");
    m_pField->m_pMyHuman = pOwn;
    // In the own case the character under test is the one the field already points to. Otherwise a
    // second one is added, so that the field's own character is somebody else.
    KXHuman* p = c.bOwn ? pOwn : Named(c.nId, "You");
    p->m_fX = c.fX;
    p->m_fZ = c.fZ;
    p->m_sFragCount = c.nCount;
    // A marker text, needed to tell a label that was cleared from one that was skipped, as happens
    // for the monster.
    p->m_pFragLabel->SetText("unchanged", 0);
    p->DrawNamePlate(0);
    EXPECT_EQ(Text(p->m_pFragLabel.Get()), c.szText);
}

INSTANTIATE_TEST_SUITE_P(Frags, FragTest, testing::ValuesIn(kFragCases),
                         [](const testing::TestParamInfo<FragCase>& i) { return std::string(i.param.szName); });

// Sizes are given before UI scaling. The test multiplies them by the horizontal and vertical
// scale, so the table holds at any scale.
struct BubbleCase {
    const char* szName;
    size_t uLength;
    float fWidth;
    float fHeight;
};

// 40 bytes: 6 x 40 + 20 = 260 less the 10-unit margin; 41 bytes: 256 - 10 with the 40-unit line.
const BubbleCase kBubbleCases[] = {
    {"one_byte", 1, 16.0f, 30.0f},
    {"forty_bytes", 40, 250.0f, 30.0f},
    {"forty_one_bytes", 41, 246.0f, 40.0f},
    {"long", 200, 246.0f, 40.0f},
};

class BubbleTest : public LabelFillTest, public testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleTest, TheBubbleIsSizedByTheTextLength) {
    const BubbleCase& c = GetParam();
    KXHuman* p = Named(20, "Talker");
    const std::string strText(c.uLength, 'a');
    // The bubble's start time is taken from the game clock, so the clock is set to a known value
    // before the call.
    g_nGameTime = 777;
    p->SetChatBubble(strText.c_str());
    EXPECT_FLOAT_EQ(p->m_pChatBubble->m_fWidth, c.fWidth * g_fUIScaleX);
    EXPECT_FLOAT_EQ(p->m_pChatBubble->m_fHeight, c.fHeight * g_fUIScaleY);
    EXPECT_EQ(p->m_dwChatStart, 777u);
}

INSTANTIATE_TEST_SUITE_P(Bubbles, BubbleTest, testing::ValuesIn(kBubbleCases),
                         [](const testing::TestParamInfo<BubbleCase>& i) { return std::string(i.param.szName); });

// Byte 27 starts a link, and this one is too short to be complete, so the text is cut just before
// it. The width still counts all 11 bytes (5 of "look ", the marker and 5 digits): 6 x 11 + 20 -
// 10 = 76 units.
TEST_F(LabelFillTest, TheBubbleCutsAnUnfinishedLinkButMeasuresTheWholeText) {
    KXHuman* p = Named(20, "Talker");
    const std::string strText = std::string("look ") + char(27) + "12345";
    p->SetChatBubble(strText.c_str());
    EXPECT_EQ(Text(p->m_pChatBubble.Get()), "look ");
    EXPECT_FLOAT_EQ(p->m_pChatBubble->m_fWidth, float(6 * 11 + 20 - 10) * g_fUIScaleX);
}

// The second call must reuse the existing panel. Making another one would leave the first on the
// minimap in its old colour, which is why the pointer is compared and not only the colour.
TEST_F(LabelFillTest, TheMinimapDotIsMadeOnceForOthersInTheFieldAndThenRecoloured) {
    KXHuman* pOwn = Named(5, "Me");
    m_pField->m_pMyHuman = pOwn;
    pOwn->SetMinimapMarker(0xAAFFFF00);
    EXPECT_FALSE(pOwn->m_pMinimapDot) << "the own character has no dot";

    KXHuman* p = Named(6, "Mate");
    p->SetMinimapMarker(0xAAFFFF00);
    ASSERT_TRUE(p->m_pMinimapDot);
    SPanel* pDot = p->m_pMinimapDot.Get();
    EXPECT_EQ(pDot->m_Sprite.m_dwColor, 0xAAFFFF00u);
    EXPECT_FLOAT_EQ(pDot->m_fWidth, 4.0f);
    EXPECT_EQ(pDot->m_bTakesMouse, 0);
    p->SetMinimapMarker(0xAA0000FF);
    EXPECT_EQ(p->m_pMinimapDot.Get(), pDot);
    EXPECT_EQ(pDot->m_Sprite.m_dwColor, 0xAA0000FFu);
}

TEST_F(LabelFillTest, NoMinimapDotOutsideTheField) {
    KXHuman* p = Named(6, "Mate");
    // The dot depends on the kind of scene, so the same field object is passed off as the
    // character selection scene for the length of one call.
    m_pField->m_nSceneId = kSceneKindSelectChar;
    p->SetMinimapMarker(0xAAFFFF00);
    m_pField->m_nSceneId = kSceneKindField;
    EXPECT_FALSE(p->m_pMinimapDot);
}

struct TitleColourCase {
    const char* szName;
    int32_t nColour;
    uint32_t dwText;
};

// Whatever alpha the stored colour has, the text colour comes out opaque: 0x7F010203 becomes
// 0xFF010203, with red, green and blue unchanged.
const TitleColourCase kTitleColours[] = {
    {"opaque", int32_t(0xFF112233), 0xFF112233},
    {"alpha_added", 0x00445566, 0xFF445566},
    {"half_alpha", 0x7F010203, 0xFF010203},
};

class TitleColourTest : public LabelFillTest, public testing::WithParamInterface<TitleColourCase> {};

TEST_P(TitleColourTest, TheTitleTakesItsColourAndTheGlowItsDefault) {
    const TitleColourCase& c = GetParam();
    KXHuman* p = Named(20, "Hero");
    // Despite its name, m_nTitleId is read as a colour value by UpdateTitleColour.
    p->m_nTitleId = c.nColour;
    p->m_pTitleLabel->m_byBackground = 1;
    // Set to 0 so that finding the default glow proves that the call wrote it.
    p->m_pTitlePlate->m_Sprite.m_dwColor = 0;
    p->UpdateTitleColour();
    EXPECT_EQ(TextColour(p->m_pTitleLabel.Get()), c.dwText);
    EXPECT_EQ(p->m_pTitleLabel->m_byBackground, 0);
    EXPECT_EQ(p->m_pTitlePlate->m_Sprite.m_dwColor, kDefaultTitleGlow);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleColourTest, testing::ValuesIn(kTitleColours),
                         [](const testing::TestParamInfo<TitleColourCase>& i) { return std::string(i.param.szName); });

// bWasVisible is the state before the call and is the opposite of the expected one, so each case
// has to cause a real change. An empty title hides the label even when showing is asked for.
struct VisibilityCase {
    const char* szName;
    const char* szTitle;
    int32_t bShow;
    int32_t bWasVisible;
    int32_t bLabel;
};

const VisibilityCase kVisibilityCases[] = {
    {"shown", "Knight", 1, 0, 1},
    {"hidden", "Knight", 0, 1, 0},
    {"empty_title", "", 1, 1, 0},
};

class TitleVisibilityTest : public LabelFillTest, public testing::WithParamInterface<VisibilityCase> {};

// No title plate or picture is loaded here, so a shown title is its label and glow, never the plate.
TEST_P(TitleVisibilityTest, LabelAndGlowShowTogether) {
    const VisibilityCase& c = GetParam();
    KXHuman* p = Named(20, "Hero");
    std::strcpy(p->m_szTitle, c.szTitle);
    p->m_pTitleLabel->SetVisible(c.bWasVisible);
    p->m_pTitlePlate->SetVisible(c.bWasVisible);
    p->m_pTitlePicture->SetVisible(c.bWasVisible);
    p->ShowTitleLabels(c.bShow);
    EXPECT_EQ(p->m_pTitleLabel->IsVisible(), c.bLabel);
    EXPECT_EQ(p->m_pTitlePlate->IsVisible(), c.bLabel);
    EXPECT_EQ(p->m_pTitlePicture->IsVisible(), 0);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleVisibilityTest, testing::ValuesIn(kVisibilityCases),
                         [](const testing::TestParamInfo<VisibilityCase>& i) { return std::string(i.param.szName); });

// The sign packs two values: the low 12 bits are the guild index and the top 4 bits the group, so
// 0x3123 gives 0x123 and 3. A sign of 0 means no guild: the index becomes -1 and the panel is
// hidden.
TEST_F(LabelFillTest, TheGuildEmblemRequestTakesTheGuildCode) {
    KXHuman* p = Named(20, "Hero");
    p->m_sGroupSign = int16_t(0x3123);
    p->m_sGroupSignKind = 4;
    p->UpdateGuildEmblem();
    EXPECT_EQ(p->m_GroupSignLabel.m_nGuildIndex, 0x123);
    EXPECT_EQ(p->m_GroupSignLabel.m_nGroup, 3);
    EXPECT_EQ(p->m_GroupSignLabel.m_pPanel, p->m_GroupSignPanelRef.Get());

    p->m_sGroupSign = 0;
    // Shown by hand first, so that the hiding done by the second update can be seen.
    p->m_GroupSignPanelRef->SetVisible(1);
    p->UpdateGuildEmblem();
    EXPECT_EQ(p->m_GroupSignLabel.m_nGuildIndex, -1);
    EXPECT_EQ(p->m_GroupSignPanelRef->IsVisible(), 0);
}

// Without a font the width is 6 units per byte plus 18, so "abcd" gives 4 x 6 + 18 = 42. A null or
// empty text counts as zero bytes, and a null label is accepted.
TEST_F(LabelFillTest, TheNamePlateWidthIsSixPerByteWithoutAFont) {
    SText label(-2, "", 0xFFFFFFFF, 0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(NamePlateWidth(nullptr, "abcd"), 42.0f);
    EXPECT_FLOAT_EQ(NamePlateWidth(&label, ""), 18.0f);
    EXPECT_FLOAT_EQ(NamePlateWidth(&label, nullptr), 18.0f);
    label.SetText("a much longer own text", 0);
    // Only a lower bound, 2 x 6 + 18 = 30, is checked here, since the label now has a longer text
    // of its own.
    EXPECT_GE(NamePlateWidth(&label, "ab"), 30.0f);
}

} // namespace
