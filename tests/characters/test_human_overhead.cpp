// Where the overhead labels and bars stand by resolution type, riding or on foot, scale, camera distance
// and camera position; which of them show for a table of characters; the name pulse.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/test_human_overhead_fixture.h"
#include "rules/character_record.h"

namespace {

using namespace overheadtest;

struct PlacementCase {
    const char* szName;
    int32_t nType;
    bool bRiding;
    float fScale;
    float fDistance;
    float fCameraShiftX; // moves the head point on the unit screen
    const char* szLabel;
    float fY; // after the adjustments
    float fNameX, fNameY;
    float fHpX, fHpY;
    float fExtraX, fExtraY;
    float fChatY; // the bubble is 100 wide, so its x is X - 50
    float fChatX;
};

// X = (0.25 + 1) x 1024 / 2 = 640. On foot Y0 = (int)(0.66 x 383.5) - 3 x (int)distance; riding
// Y0 = (int)(0.26 x 383.5) + (int)(distance x 3.5). Then + (int)(13 sy), -32 sy on foot / +8 sy riding,
// and at sy 1 +10 / -8, at sy >= 1.7 -6 sy / +15 sy.
const PlacementCase kPlacementCases[] = {
    // Y0 253, Y 244; short name (6): HP 640 - 6 x 14.8 / 2, extra 640 - 6 x 13.3 / 2 and Y - 10.
    {"type2_foot_short", 2, false, 1.0f, 0.0f, 0.0f, "Abcdef", 244.0f, 616.0f, 244.0f, 595.6f, 237.0f, 600.1f, 234.0f,
     159.0f, 590.0f},
    // seven bytes take the long columns: HP 640 - 7 x 9.85 / 2, extra 640 - 7 x 9.3 / 2 at Y - 34.
    {"type2_foot_long", 2, false, 1.0f, 0.0f, 0.0f, "Abcdefg", 244.0f, 613.0f, 244.0f, 605.525f, 237.0f, 607.45f,
     210.0f, 159.0f, 590.0f},
    // distance 5.5 lifts by 3 x 5: Y0 238, Y 229; type 1 uses fixed widths SW(63) and SW(55).
    {"type1_foot_distance", 1, false, 1.0f, 5.5f, 0.0f, "Abcdef", 229.0f, 616.0f, 229.0f, 608.5f, 223.0f, 612.5f,
     197.2f, 149.0f, 590.0f},
    // riding: Y0 99 + (int)7 = 106, Y 119; name 8 long; the name of a rider without shop sign at Y - 30.
    {"type3_riding_long", 3, true, 1.0f, 2.0f, 0.0f, "Abcdefgh", 119.0f, 610.0f, 89.0f, 586.8f, 94.5f, 586.8f, 90.0f,
     27.0f, 590.0f},
    // riding type 1: fixed SW(70) for a long name, HP at Y - 37, extra at Y - 41.8 (Y0 99, Y 112).
    {"type1_riding_long", 1, true, 1.0f, 0.0f, 0.0f, "Abcdefgh", 112.0f, 610.0f, 82.0f, 605.0f, 75.0f, 605.0f, 70.2f,
     32.0f, 590.0f},
    // scale 2: Y 253 + 26 - 64 - 12 = 203; HP 640 - 6 x 17.3 x 2 / 2, y 203 - 13; extra y 203 - 22.
    {"type5_foot_scale2", 5, false, 2.0f, 0.0f, 0.0f, "Abcdef", 203.0f, 592.0f, 203.0f, 536.2f, 190.0f, 536.2f, 181.0f,
     103.0f, 590.0f},
    // scale 1.5: only (int)(253 + 19.5) - 48 = 224; name 640 - 8 x 6 x 0.75; HP 640 - 6 x 16.3 x 0.75, y
    // 224 - 9.75.
    {"type4_foot_scale15", 4, false, 1.5f, 0.0f, 0.0f, "Abcdef", 224.0f, 604.0f, 224.0f, 566.65f, 214.25f, 566.65f,
     207.5f, 139.0f, 590.0f},
    // the camera 0.5 to the right: X (0.75 x 512) = 384.
    {"type2_camera_right", 2, false, 1.0f, 0.0f, -0.5f, "Abcdef", 244.0f, 360.0f, 244.0f, 339.6f, 237.0f, 344.1f,
     234.0f, 159.0f, 334.0f},
};

class PlacementTest : public OverheadTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, LabelsAndBarsStandWhereTheTableSays) {
    const PlacementCase& c = GetParam();
    g_nDisplayMode = c.nType;
    SetScale(c.fScale);
    m_pManager->GetCamera()->m_fZoomDistance = c.fDistance;
    KXHuman* p = Make(7, c.szLabel);
    p->m_bMounted = c.bRiding ? 1 : 0;
    p->m_pChatBubble->SetSize(100.0f, 20.0f);
    Aim(*p, c.fCameraShiftX);
    p->PlaceOverheadLabels();
    constexpr float e = 1e-3f;
    EXPECT_NEAR(p->m_pNameLabel->m_fX, c.fNameX, e);
    EXPECT_NEAR(p->m_pNameLabel->m_fY, c.fNameY, e);
    EXPECT_NEAR(p->m_pHpBar->m_fX, c.fHpX, e);
    EXPECT_NEAR(p->m_pHpBar->m_fY, c.fHpY, e);
    EXPECT_NEAR(p->m_pExtraBar->m_fX, c.fExtraX, e);
    EXPECT_NEAR(p->m_pExtraBar->m_fY, c.fExtraY, e);
    EXPECT_NEAR(p->m_pChatBubble->m_fX, c.fChatX, e);
    EXPECT_NEAR(p->m_pChatBubble->m_fY, c.fChatY, e);
    // Every bar is SW(70 sx) by SW(2) + 5 sy; the guild line stands 28 sx above the name.
    for (SProgressBar* pBar :
         {static_cast<SProgressBar*>(p->m_pHpBar.Get()), static_cast<SProgressBar*>(p->m_pMpBar.Get()),
          static_cast<SProgressBar*>(p->m_pExtraBar.Get())}) {
        EXPECT_NEAR(pBar->m_fWidth, 70.0f * c.fScale, e);
        EXPECT_NEAR(pBar->m_fHeight, 2.0f + 5.0f * c.fScale, e);
    }
    EXPECT_NEAR(p->m_pGuildLabel->m_fY, c.fNameY - 28.0f * c.fScale, e);
    // Another character's frag label stands 16 (on foot) or 30 (riding) above Y, 46 right of X.
    EXPECT_NEAR(p->m_pFragLabel->m_fY, c.fY - (c.bRiding ? 30.0f : 16.0f), e);
    EXPECT_NEAR(p->m_pFragLabel->m_fX, c.fChatX + 50.0f + 46.0f, e);
}

INSTANTIATE_TEST_SUITE_P(Overhead, PlacementTest, testing::ValuesIn(kPlacementCases),
                         [](const testing::TestParamInfo<PlacementCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, AResolutionTypeOutsideTheTableMovesNoBarAndNoBubble) {
    g_nDisplayMode = 6;
    KXHuman* p = Make(7);
    p->m_pHpBar->SetXY(-7.0f, -8.0f);
    p->m_pExtraBar->SetXY(-9.0f, -10.0f);
    p->m_pChatBubble->SetXY(-11.0f, -12.0f);
    Place(*p);
    EXPECT_EQ(p->m_pHpBar->m_fX, -7.0f);
    EXPECT_EQ(p->m_pExtraBar->m_fY, -10.0f);
    EXPECT_EQ(p->m_pChatBubble->m_fX, -11.0f);
    EXPECT_NEAR(p->m_pNameLabel->m_fX, 616.0f, 1e-3f) << "the name line is placed whatever the type";
    EXPECT_NEAR(p->m_pHpBar->m_fWidth, 70.0f, 1e-3f) << "the bars are still sized";
}

TEST_F(OverheadTest, ARiderWithVisibleBarsKeepsItsNameClearOfThem) {
    g_nDisplayMode = 1;
    m_pOwn->m_bMounted = 1;
    m_pOwn->m_sMountKind = 5;
    m_pOwn->m_pHpBar->SetVisible(1); // the own character's bars keep their state of the last frame
    Place(*m_pOwn);
    // Y 112; HP at 75, extra at 70.2: the name at min(82, 70.2 - 16 - 2).
    EXPECT_NEAR(m_pOwn->m_pExtraBar->m_fY, 70.2f, 1e-3f);
    EXPECT_NEAR(m_pOwn->m_pNameLabel->m_fY, 75.0f - 16.0f - 2.0f, 1e-3f) << "only the bars visible then count";
    // The next frame the extra bar (shown for the own rider) counts too.
    ASSERT_TRUE(m_pOwn->m_pExtraBar->IsVisible());
    Place(*m_pOwn);
    EXPECT_NEAR(m_pOwn->m_pNameLabel->m_fY, 70.2f - 16.0f - 2.0f, 1e-3f);
    // The frag label of the own rider stands 36 above Y.
    EXPECT_NEAR(m_pOwn->m_pFragLabel->m_fY, 112.0f - 36.0f, 1e-3f);
    EXPECT_NEAR(m_pOwn->m_pFragLabel->m_fX, 640.0f + 46.0f, 1e-3f);
}

TEST_F(OverheadTest, AGuildNameLiftsTheTitleLine) {
    KXHuman* p = Make(7);
    p->m_pGuildLabel->SetText("Guildhall", 0);
    Place(*p);
    // g 9: the guild label at 640 - 11 x 3; the title's bottom at nameY - 44 + 16.
    EXPECT_NEAR(p->m_pGuildLabel->m_fX, 607.0f, 1e-3f);
    const float fBottom = p->m_pTitleLabel->m_fY - 1.0f + p->m_pTitlePlate->m_fHeight;
    EXPECT_NEAR(fBottom, 244.0f - 44.0f + 16.0f, 1e-3f);
    EXPECT_NEAR(p->m_pTitlePlate->m_fY + p->m_pTitlePlate->m_fHeight, fBottom, 1e-3f);
}

struct VisibilityCase {
    const char* szName;
    int32_t nId = 7;
    int32_t nClass = 1;
    int16_t sFace = 0;
    uint8_t bUntargetable = 0;
    uint8_t bInvisible = 0;
    uint8_t bOwnSeesInvisible = 0;
    bool bHovered = false;
    bool bTargeted = false;
    uint8_t bDead = 0;
    bool bGiant = false;
    const char* szShop = "";
    int32_t bShowNames = 1;
    int32_t bShowKills = 0;
    int32_t bNoNameArea = 0;
    int32_t nTileX = 0;
    int32_t nTileZ = 0;
    uint16_t sFragCount = 0;
    float fShiftX = 0.0f; // on the unit screen; 0.75 puts X at the width
    float fShiftZ = 0.0f; // depth; -1 puts the head behind the camera
    uint32_t uShown;
};

// Everything starts shown, so a case lists what stays shown.
const VisibilityCase kVisibilityCases[] = {
    {.szName = "player", .uShown = kName | kHp | kGuild | kChat | kEmblem},
    {.szName = "untargetable", .bUntargetable = 1, .uShown = kGuild | kChat},
    {.szName = "invisible_unseen", .bInvisible = 1, .uShown = kGuild | kChat},
    {.szName = "invisible_seen",
     .bInvisible = 1,
     .bOwnSeesInvisible = 1,
     .uShown = kName | kHp | kGuild | kChat | kEmblem},
    {.szName = "hover_face_not_hovered", .sFace = 216, .uShown = kChat},
    {.szName = "hover_face_hovered",
     .sFace = 298,
     .bHovered = true,
     .uShown = kName | kHp | kTarget | kTargetName | kGuild | kChat | kEmblem},
    {.szName = "monster_unnoticed", .nId = 1500, .nClass = 50, .sFace = 45, .uShown = kChat},
    {.szName = "giant_unnoticed",
     .nId = 1500,
     .nClass = 56,
     .sFace = 45,
     .bGiant = true,
     .uShown = kTarget | kTargetName | kChat},
    {.szName = "monster_targeted",
     .nId = 1500,
     .nClass = 50,
     .sFace = 45,
     .bTargeted = true,
     .uShown = kName | kHp | kTarget | kTargetName | kGuild | kChat | kEmblem},
    {.szName = "monster_targeted_dead",
     .nId = 1500,
     .nClass = 50,
     .sFace = 45,
     .bTargeted = true,
     .bDead = 1,
     .uShown = kChat},
    {.szName = "monster_hovered",
     .nId = 1500,
     .nClass = 50,
     .sFace = 45,
     .bHovered = true,
     .uShown = kName | kHp | kTarget | kTargetName | kGuild | kChat | kEmblem},
    {.szName = "player_dead", .bDead = 1, .uShown = kHp | kGuild | kChat | kEmblem},
    {.szName = "shop_sign", .szShop = "Bargains", .uShown = kName | kGuild | kShop | kChat},
    {.szName = "names_off", .bShowNames = 0, .uShown = kChat},
    {.szName = "names_off_hovered",
     .bHovered = true,
     .bShowNames = 0,
     .uShown = kName | kHp | kTarget | kTargetName | kGuild | kChat | kEmblem},
    {.szName = "names_off_targeted_monster",
     .nId = 1500,
     .nClass = 50,
     .sFace = 45,
     .bTargeted = true,
     .bShowNames = 0,
     .uShown = kName | kHp | kTarget | kTargetName | kGuild | kChat | kEmblem},
    {.szName = "no_name_area",
     .bNoNameArea = 1,
     .uShown = kName | kHp | kMp | kExtra | kGuild | kShop | kFrag | kChat | kEmblem},
    {.szName = "kills_shown", .bShowKills = 1, .uShown = kName | kHp | kGuild | kFrag | kChat | kEmblem},
    {.szName = "off_right_edge", .fShiftX = 0.75f, .uShown = 0},
    {.szName = "behind_camera", .fShiftZ = -1.0f, .uShown = 0},
    {.szName = "beyond_depth", .fShiftZ = 0.5f, .uShown = 0},
    {.szName = "giant_behind_camera",
     .nId = 1500,
     .nClass = 56,
     .bHovered = true,
     .bGiant = true,
     .fShiftZ = -1.0f,
     .uShown = kTarget | kTargetName},
    // Tiles x 2..10 with z below 5 show the HP bar and no target bar, targeted or not.
    {.szName = "low_tiles_targeted_monster",
     .nId = 1500,
     .nClass = 50,
     .sFace = 45,
     .bTargeted = true,
     .nTileX = 3,
     .nTileZ = 2,
     .uShown = kName | kHp | kGuild | kChat | kEmblem},
    // A non-player-like player with frags: the frag rule of its tiles holds.
    {.szName = "frag_open_tile",
     .nClass = 50,
     .bShowKills = 1,
     .nTileX = 5,
     .nTileZ = 20,
     .sFragCount = 3,
     .uShown = kName | kHp | kGuild | kFrag | kChat | kEmblem},
    {.szName = "frag_tile_17_28",
     .nClass = 50,
     .bShowKills = 1,
     .nTileX = 17,
     .nTileZ = 28,
     .sFragCount = 3,
     .uShown = kName | kHp | kGuild | kChat | kEmblem},
    {.szName = "frag_tiles_18_31",
     .nClass = 50,
     .bShowKills = 1,
     .nTileX = 18,
     .nTileZ = 31,
     .sFragCount = 3,
     .uShown = kName | kHp | kGuild | kChat | kEmblem},
    // A player-like character's frag label finally follows the switch, whatever its tile.
    {.szName = "player_like_frag_tile_17_28",
     .bShowKills = 1,
     .nTileX = 17,
     .nTileZ = 28,
     .sFragCount = 3,
     .uShown = kName | kHp | kGuild | kFrag | kChat | kEmblem},
};

class VisibilityTest : public OverheadTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, TheRightControlsShow) {
    const VisibilityCase& c = GetParam();
    KXHuman* p = Make(c.nId);
    p->m_nModelClass = c.nClass;
    p->m_sFaceCode = c.sFace;
    p->m_bUntargetable = c.bUntargetable;
    p->m_bInvisible = c.bInvisible;
    m_pOwn->m_abAffect8Flags[1] = c.bOwnSeesInvisible;
    p->m_bDead = c.bDead;
    p->m_asPart[0] = c.bGiant ? 0 : 5;
    std::strncpy(p->m_szShopTitle, c.szShop, sizeof(p->m_szShopTitle) - 1);
    p->m_sFragCount = c.sFragCount;
    p->m_fX = float(c.nTileX * 128 + 64);
    p->m_fZ = float(c.nTileZ * 128 + 64);
    if (c.bHovered) {
        m_pField->m_pHoveredCharacter = p;
    }
    if (c.bTargeted) {
        m_pOwn->m_nAttackTargetId = c.nId;
    }
    m_pField->m_bOption307 = c.bShowNames;
    g_FieldLabelSwitches.m_bShowKills = c.bShowKills;
    g_bInHoldArea = c.bNoNameArea;
    ShowAll(*p);
    Aim(*p, c.fShiftX, c.fShiftZ);
    p->PlaceOverheadLabels();
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(MaskNames(ShownMask(*p)), MaskNames(c.uShown));
}

INSTANTIATE_TEST_SUITE_P(Overhead, VisibilityTest, testing::ValuesIn(kVisibilityCases),
                         [](const testing::TestParamInfo<VisibilityCase>& i) { return std::string(i.param.szName); });

struct ExtraBarCase {
    const char* szName;
    bool bOwn;
    uint8_t bMounted;
    int16_t sMountKind;
    int16_t sSlot14Item;
    int32_t bOffsetOn;
    bool bExtraShown;
};

const ExtraBarCase kExtraBarCases[] = {
    {"own_riding", true, 1, 5, 0, 0, true},
    {"own_riding_kind_28", true, 1, 28, 0, 0, false},
    {"own_riding_gear_3985", true, 1, 5, 3985, 0, false},
    {"own_riding_gear_4000", true, 1, 5, 4000, 0, true},
    {"own_riding_offset", true, 1, 5, 0, 1, false},
    {"own_on_foot", true, 0, 5, 0, 0, false},
    {"other_riding", false, 1, 5, 0, 0, false},
};

class ExtraBarTest : public OverheadTest, public testing::WithParamInterface<ExtraBarCase> {};

TEST_P(ExtraBarTest, OnlyTheOwnRiderShowsTheExtraBar) {
    const ExtraBarCase& c = GetParam();
    KXHuman* p = c.bOwn ? m_pOwn : Make(7);
    p->m_bMounted = c.bMounted;
    p->m_sMountKind = c.sMountKind;
    p->m_bOffsetOn = c.bOffsetOn;
    m_pManager->m_OwnCharacter.m_aEquipment[14].m_nItemCode = c.sSlot14Item;
    ShowAll(*p);
    Place(*p);
    EXPECT_EQ(p->m_pExtraBar->IsVisible() != 0, c.bExtraShown);
    EXPECT_TRUE(p->m_pHpBar->IsVisible());
    EXPECT_FALSE(p->m_pMpBar->IsVisible()) << "this routine never shows the MP bar";
}

INSTANTIATE_TEST_SUITE_P(Overhead, ExtraBarTest, testing::ValuesIn(kExtraBarCases),
                         [](const testing::TestParamInfo<ExtraBarCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, TheRidingControlsFollowTheLastCharacterPlaced) {
    SPanel a(-2, 0, 0, 4, 4, 0, 4), b(-2, 0, 0, 4, 4, 0, 4);
    g_FieldLabelSwitches.m_apRidingControls[0] = &a;
    g_FieldLabelSwitches.m_apRidingControls[1] = &b;
    KXHuman* p = Make(7);
    p->m_bMounted = 1;
    p->m_sMountKind = 5;
    Place(*p);
    EXPECT_TRUE(a.IsVisible() && b.IsVisible());
    p->m_sMountKind = 29;
    Place(*p);
    EXPECT_FALSE(a.IsVisible() || b.IsVisible());
    p->m_sMountKind = 5;
    m_pField->m_bOwnSpecialState = 1;
    Place(*p);
    EXPECT_FALSE(a.IsVisible() || b.IsVisible());
    m_pField->m_bOwnSpecialState = 0;
    // With one of them missing neither is touched.
    g_FieldLabelSwitches.m_apRidingControls[1] = nullptr;
    Place(*p);
    EXPECT_FALSE(a.IsVisible());
    g_FieldLabelSwitches.m_apRidingControls[0] = nullptr;
}

TEST_F(OverheadTest, NothingMovesOutsideTheFieldSceneOrForARemovedCharacter) {
    KXHuman* p = Make(7);
    ShowAll(*p);
    p->m_bUntargetable = 1;
    p->m_dwRemoveTime = 5;
    Place(*p);
    EXPECT_EQ(ShownMask(*p), uint32_t(kAllShown));
    p->m_dwRemoveTime = 0;
    SceneInterface* pField = g_pCurrentScene;
    g_pCurrentScene = nullptr;
    Place(*p);
    p->PlaceStaticMeshLabels();
    g_pCurrentScene = pField;
    EXPECT_EQ(ShownMask(*p), uint32_t(kAllShown));
}

TEST_F(OverheadTest, ACharacterWithoutOwnSkipsTheComparingRules) {
    m_pField->m_pMyHuman = nullptr;
    KXHuman* p = Make(1500);
    p->m_nModelClass = 50;
    p->m_sFaceCode = 45;
    m_pField->m_pHoveredCharacter = p;
    p->m_pTargetBar->m_BarSprite.m_dwColor = 0xFF123456;
    p->m_pHpBar->m_BarSprite.m_dwColor = 0xFF654321;
    ShowAll(*p);
    Place(*p);
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(Fill(p->m_pTargetBar.Get()), 0xFF123456u) << "no level comparison without own";
    EXPECT_EQ(Fill(p->m_pHpBar.Get()), 0xFF654321u) << "no colour rules without own";
    EXPECT_TRUE(p->m_pNameLabel->IsVisible());
    EXPECT_FALSE(p->m_pHpBar->IsVisible());
}

TEST_F(OverheadTest, ACharacterWithoutControlsIsLeftAlone) {
    SceneInterface* pField = g_pCurrentScene;
    g_pCurrentScene = nullptr;
    auto* p = new KXHuman(nullptr); // made without a scene: no labels
    g_pCurrentScene = pField;
    p->m_nValue = 8;
    m_pField->m_pObjectGroup->AddChild(p);
    Prepare(*p, "x");
    ASSERT_EQ(p->m_pNameLabel.Get(), nullptr);
    Place(*p);
    p->PlaceStaticMeshLabels();
    p->m_szShopTitle[0] = 'S';
    Place(*p);
    SUCCEED();
}

struct PulseCase {
    uint32_t uTime;
    uint32_t dwColour;
};

// r = (int)(sin(t pi / 2000) x 255) with t the clock modulo 2000.
const PulseCase kPulseCases[] = {
    {0, 0xFF000000},    {500, 0xFFB40000},  {1000, 0xFFFF0000}, {1500, 0xFFB40000},
    {1999, 0xFF000000}, {3000, 0xFFFF0000}, {2001, 0xFF000000},
};

class PulseTest : public testing::TestWithParam<PulseCase> {};

TEST_P(PulseTest, TheNamePulsesFromBlackToRedAndBack) {
    EXPECT_EQ(NamePulseColour(GetParam().uTime), GetParam().dwColour);
}

INSTANTIATE_TEST_SUITE_P(Overhead, PulseTest, testing::ValuesIn(kPulseCases));

TEST_F(OverheadTest, AShadeZeroNamePulsesWithTheGameClock) {
    KXHuman* p = Make(7);
    p->m_cFragShade = 0;
    g_nGameTime = 101000; // 1000 within the cycle
    Place(*p);
    EXPECT_EQ(p->m_pNameLabel->m_aLabels[0].m_dwTextColor, 0xFFFF0000u);
    p->m_cFragShade = 75;
    p->m_pNameLabel->SetTextColor(0xFF00FF00);
    Place(*p);
    EXPECT_EQ(p->m_pNameLabel->m_aLabels[0].m_dwTextColor, 0xFF00FF00u) << "other shades keep their colour";
}

} // namespace
