// The overhead bars: fill colours by level, team, party and group sign; the drawn fill of values, clamps
// and a zero maximum; the static-mesh routine's differences; the title picture and the emblem panel check.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "characters/test_human_overhead_fixture.h"
#include "rules/character_record.h"

namespace {

using namespace overheadtest;

constexpr uint32_t kKept = 0xFF123456;

struct ColourCase {
    const char* szName;
    bool bOwn = false;
    int32_t nId = 1500;
    int16_t sFace = 45;
    int16_t nOwnLevel = 100;
    bool bOwnTierTwo = false;
    int16_t nLevel = 10;
    uint8_t cOwnTeam = 0;
    uint8_t cTeam = 0;
    int32_t nWarTiles = 0;
    int32_t bFreeAttack = 0;
    bool bSameParty = false;
    uint8_t bPartyMember = 0;
    int16_t sOwnSign = 0;
    int16_t sSign = 0;
    uint16_t sAllySign = 0xFFFF;
    uint32_t dwHp;
    uint32_t dwTarget;
};

const ColourCase kColourCases[] = {
    {.szName = "own", .bOwn = true, .nId = 1, .sFace = 0, .dwHp = kBarDarkGreen, .dwTarget = kBarDeepGreen},
    // Level at most own - 40 (and below 350) is grey, above red.
    {.szName = "level_60_of_100", .nLevel = 60, .dwHp = kBarRed, .dwTarget = kBarGrey},
    {.szName = "level_61_of_100", .nLevel = 61, .dwHp = kBarRed, .dwTarget = kBarRed},
    {.szName = "level_350_of_500", .nOwnLevel = 500, .nLevel = 350, .dwHp = kBarRed, .dwTarget = kBarRed},
    {.szName = "level_300_tier_two", .bOwnTierTwo = true, .nLevel = 300, .dwHp = kBarRed, .dwTarget = kBarGrey},
    {.szName = "level_300_tier_one", .nLevel = 300, .dwHp = kBarRed, .dwTarget = kBarRed},
    // Face codes up to 40 keep the target bar's colour.
    {.szName = "face_40_keeps_target", .sFace = 40, .nLevel = 1, .dwHp = kBarRed, .dwTarget = kKept},
    // Teams: a player turns dark green only in a war tile, a monster also outside unless free attack is on.
    {.szName = "team_player_no_war", .nId = 7, .cOwnTeam = 2, .cTeam = 2, .dwHp = kBarRed, .dwTarget = kBarGrey},
    {.szName = "team_player_war",
     .nId = 7,
     .cOwnTeam = 2,
     .cTeam = 2,
     .nWarTiles = 1,
     .dwHp = kBarDarkGreen,
     .dwTarget = kBarGrey},
    {.szName = "team_monster_no_war", .cOwnTeam = 1, .cTeam = 1, .dwHp = kBarDarkGreen, .dwTarget = kBarGrey},
    {.szName = "team_monster_free_attack",
     .cOwnTeam = 1,
     .cTeam = 1,
     .bFreeAttack = 1,
     .dwHp = kBarRed,
     .dwTarget = kBarGrey},
    {.szName = "other_teams", .cOwnTeam = 1, .cTeam = 2, .nWarTiles = 1, .dwHp = kBarRed, .dwTarget = kBarGrey},
    // The party id rule for faces below 40, and the party member, own sign and ally sign rules.
    {.szName = "same_party_id", .nId = 7, .sFace = 0, .bSameParty = true, .dwHp = kBarGreen, .dwTarget = kBarGreen},
    {.szName = "same_party_id_face_45",
     .sFace = 45,
     .nLevel = 90,
     .bSameParty = true,
     .dwHp = kBarRed,
     .dwTarget = kBarRed},
    {.szName = "party_member",
     .nId = 7,
     .sFace = 0,
     .bPartyMember = 1,
     .dwHp = kBarDarkGreen,
     .dwTarget = kBarDeepGreen},
    {.szName = "own_group_sign",
     .nId = 7,
     .sFace = 0,
     .sOwnSign = 0x2005,
     .sSign = 0x2005,
     .dwHp = kBarDarkGreen,
     .dwTarget = kBarDeepGreen},
    {.szName = "ally_group_sign",
     .nId = 7,
     .sFace = 0,
     .sOwnSign = 0x2005,
     .sSign = int16_t(0x8006),
     .sAllySign = 0x8006,
     .dwHp = kBarDarkGreen,
     .dwTarget = kBarDeepGreen},
    {.szName = "other_group_sign",
     .nId = 7,
     .sFace = 0,
     .sOwnSign = 0x2005,
     .sSign = 0x2006,
     .dwHp = kBarRed,
     .dwTarget = kKept},
};

class ColourTest : public OverheadTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, TheBarsFillByTheRules) {
    const ColourCase& c = GetParam();
    KXHuman* p = c.bOwn ? m_pOwn : Make(c.nId);
    p->m_sFaceCode = c.sFace;
    p->m_nModelClass = 50;
    p->m_Score.m_nLevel = c.nLevel;
    p->m_cTeam = c.cTeam;
    p->m_bPartyMember = c.bPartyMember;
    p->m_sGroupSign = c.sSign;
    if (c.bSameParty) {
        p->m_sPartyId = m_pOwn->m_sPartyId;
    }
    m_pOwn->m_Score.m_nLevel = c.nOwnLevel;
    m_pOwn->m_cTeam = c.cOwnTeam;
    m_pOwn->m_sGroupSign = c.sOwnSign;
    if (c.bOwnTierTwo) {
        reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter.m_aEquipment[0])[5] = 1;
        m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 30;
    }
    ASSERT_EQ(m_pOwn->GetEvolutionTier() == 2, c.bOwnTierTwo);
    g_nWarTiles = c.nWarTiles;
    g_bFreeAttack = c.bFreeAttack;
    m_pManager->m_nAllyGuildWord = c.sAllySign;
    m_pField->m_pHoveredCharacter = p; // hovered: every character shows its name
    p->m_pTargetBar->m_BarSprite.m_dwColor = kKept;
    Place(*p);
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(Fill(p->m_pHpBar.Get()), c.dwHp);
    EXPECT_EQ(Fill(p->m_pTargetBar.Get()), c.dwTarget);
    EXPECT_EQ(Fill(p->m_pMpBar.Get()), kBarMpBlue);
}

INSTANTIATE_TEST_SUITE_P(Overhead, ColourTest, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, AHoveredMonsterGetsARedTargetPanelAndAPlayerKeepsItsOwn) {
    KXHuman* pMonster = Make(1500);
    pMonster->m_nModelClass = 50;
    KXHuman* pPlayer = Make(7);
    for (KXHuman* p : {pMonster, pPlayer}) {
        p->m_pTargetBar->m_Sprite.m_dwColor = kKept;
        m_pField->m_pHoveredCharacter = p;
        Place(*p);
    }
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(pMonster->m_pTargetBar->m_Sprite.m_dwColor, kBarRed);
    EXPECT_EQ(pPlayer->m_pTargetBar->m_Sprite.m_dwColor, kKept);
}

TEST_F(OverheadTest, AffectTypeFortyNineTintsTheExtraBar) {
    KXHuman* p = Make(7);
    p->m_pExtraBar->m_BarSprite.m_dwColor = kKept;
    Place(*p);
    EXPECT_EQ(Fill(p->m_pExtraBar.Get()), kKept);
    p->m_aAffectTime[31].m_nType = 49;
    Place(*p);
    EXPECT_EQ(Fill(p->m_pExtraBar.Get()), kBarAffect49);
    // A giant body leaves before the tint.
    KXHuman* pGiant = Make(1600);
    pGiant->m_nModelClass = 56;
    pGiant->m_asPart[0] = 0;
    pGiant->m_aAffectTime[0].m_nType = 49;
    pGiant->m_pExtraBar->m_BarSprite.m_dwColor = kKept;
    m_pField->m_pHoveredCharacter = pGiant;
    Place(*pGiant);
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(Fill(pGiant->m_pExtraBar.Get()), kKept);
}

TEST_F(OverheadTest, AGiantBodyShowsItsTargetBarAndNoneOfTheSmallBars) {
    KXHuman* p = Make(1600);
    p->m_nModelClass = 56;
    p->m_asPart[0] = 0;
    m_pField->m_pHoveredCharacter = p;
    ShowAll(*p);
    p->m_pHpBar->SetXY(-3.0f, -3.0f);
    Place(*p);
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(MaskNames(ShownMask(*p)), MaskNames(kName | kTarget | kTargetName | kGuild | kChat | kEmblem));
    EXPECT_EQ(p->m_pHpBar->m_fX, -3.0f) << "no bar layout for a giant body";
    EXPECT_NEAR(p->m_pNameLabel->m_fX, 616.0f, 1e-3f) << "but its name line is laid out";
}

struct FillCase {
    const char* szName;
    int32_t nValue;
    int32_t nMaximum;
    float fDrawn;       // the overhead routine: the computed fill - 4, never below 0
    float fStaticDrawn; // the static-mesh routine: the computed fill
};

// The bars are 70 wide at scale 1.
const FillCase kFillCases[] = {
    {"quarter", 50, 200, 13.5f, 17.5f},
    {"full", 200, 200, 66.0f, 70.0f},
    {"over_maximum", 300, 200, 66.0f, 70.0f},
    {"empty", 0, 200, 0.0f, 0.0f},
    {"sliver", 1, 200, 0.0f, 0.35f},
    {"negative", -20, 200, 0.0f, 0.0f},
    // A zero maximum counts as 1, and the value is kept within it.
    {"zero_maximum", 5, 0, 66.0f, 70.0f},
    {"zero_maximum_zero_value", 0, 0, 0.0f, 0.0f},
};

class FillTest : public OverheadTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, TheDrawnFillFollowsTheValue) {
    const FillCase& c = GetParam();
    for (bool bStatic : {false, true}) {
        KXHuman* p = Make(bStatic ? 8 : 7);
        for (SProgressBar* pBar :
             {static_cast<SProgressBar*>(p->m_pHpBar.Get()), static_cast<SProgressBar*>(p->m_pMpBar.Get()),
              static_cast<SProgressBar*>(p->m_pExtraBar.Get())}) {
            pBar->SetMaximum(c.nMaximum);
            pBar->SetValue(c.nValue);
        }
        Aim(*p);
        bStatic ? p->PlaceStaticMeshLabels() : p->PlaceOverheadLabels();
        const float fWant = bStatic ? c.fStaticDrawn : c.fDrawn;
        EXPECT_NEAR(p->m_pHpBar->m_BarSprite.m_fWidth, fWant, 1e-4f) << (bStatic ? "static" : "overhead");
        EXPECT_NEAR(p->m_pMpBar->m_BarSprite.m_fWidth, fWant, 1e-4f);
        EXPECT_NEAR(p->m_pExtraBar->m_BarSprite.m_fWidth, fWant, 1e-4f);
        EXPECT_NEAR(p->m_pHpBar->m_fBarWidth, fWant, 1e-4f) << "the bar draws what was worked out";
        // Bars are SW(2) + 5 high: the fill 4 less (5 less for the static MP bar).
        EXPECT_NEAR(p->m_pHpBar->m_BarSprite.m_fHeight, 3.0f, 1e-4f);
        EXPECT_NEAR(p->m_pMpBar->m_BarSprite.m_fHeight, bStatic ? 2.0f : 3.0f, 1e-4f);
        EXPECT_GE(p->m_pHpBar->GetValue(), 0);
        EXPECT_LE(p->m_pHpBar->GetValue(), p->m_pHpBar->GetMaximum());
    }
}

INSTANTIATE_TEST_SUITE_P(Overhead, FillTest, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, TheStaticMeshRoutineKeepsItsOwnRules) {
    // A hovered monster with a party flag: the gate opens, HP and MP show, MP fills pure blue, the target
    // panel keeps its colour.
    KXHuman* p = Make(1500);
    p->m_nModelClass = 50;
    p->m_bPartyMember = 1;
    p->m_pTargetBar->m_Sprite.m_dwColor = kKept;
    m_pField->m_pHoveredCharacter = p;
    Aim(*p);
    p->PlaceStaticMeshLabels();
    EXPECT_TRUE(p->m_pHpBar->IsVisible());
    EXPECT_TRUE(p->m_pMpBar->IsVisible());
    EXPECT_EQ(Fill(p->m_pMpBar.Get()), kBarStaticMpBlue);
    EXPECT_EQ(p->m_pTargetBar->m_Sprite.m_dwColor, kKept);
    // The overhead routine on the same character hides the MP bar and reddens the panel.
    p->PlaceOverheadLabels();
    EXPECT_FALSE(p->m_pMpBar->IsVisible());
    EXPECT_EQ(Fill(p->m_pMpBar.Get()), kBarMpBlue);
    EXPECT_EQ(p->m_pTargetBar->m_Sprite.m_dwColor, kBarRed);
    m_pField->m_pHoveredCharacter = nullptr;

    // Without the gate the static routine leaves the bars as step 8 put them: HP shown, MP hidden.
    KXHuman* q = Make(1501);
    q->m_nModelClass = 50;
    m_pOwn->m_nAttackTargetId = 1501;
    Aim(*q);
    q->PlaceStaticMeshLabels();
    EXPECT_TRUE(q->m_pHpBar->IsVisible());
    EXPECT_FALSE(q->m_pMpBar->IsVisible());
    // Names off do not hide a static mesh's labels; they do hide the overhead ones.
    m_pOwn->m_nAttackTargetId = 0;
    m_pField->m_bOption307 = 0;
    KXHuman* r = Make(9);
    Aim(*r);
    r->PlaceStaticMeshLabels();
    EXPECT_TRUE(r->m_pNameLabel->IsVisible());
    r->PlaceOverheadLabels();
    EXPECT_FALSE(r->m_pNameLabel->IsVisible());
}

TEST_F(OverheadTest, AStaticRiderWithoutShopSignStandsTwentyAboveY) {
    // Riding Y 112 (Y0 99). A hovered giant has no visible bar: nameY = Y - 20.
    KXHuman* pGiant = Make(1600);
    pGiant->m_nModelClass = 56;
    pGiant->m_asPart[0] = 0;
    pGiant->m_bMounted = 1;
    m_pField->m_pHoveredCharacter = pGiant;
    Aim(*pGiant);
    pGiant->PlaceStaticMeshLabels();
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_NEAR(pGiant->m_pNameLabel->m_fY, 92.0f, 1e-3f);
    // Another body shows its HP bar at step 8 (type 2: Y - 30 = 82), and the name clears it.
    KXHuman* p = Make(7);
    p->m_bMounted = 1;
    Aim(*p);
    p->PlaceStaticMeshLabels();
    EXPECT_NEAR(p->m_pHpBar->m_fY, 82.0f, 1e-3f);
    EXPECT_NEAR(p->m_pNameLabel->m_fY, 82.0f - 16.0f - 2.0f, 1e-3f);
}

TEST_F(OverheadTest, AShownShopSignHidesTheBarsOnlyForTheOverheadRoutine) {
    for (bool bStatic : {false, true}) {
        KXHuman* p = Make(bStatic ? 8 : 7);
        p->m_nModelClass = 50; // not player-like: the place rules leave the bars
        std::strcpy(p->m_szShopTitle, "Shop");
        p->m_pMpBar->SetVisible(1);
        ShowAll(*p);
        Aim(*p);
        bStatic ? p->PlaceStaticMeshLabels() : p->PlaceOverheadLabels();
        EXPECT_EQ(p->m_pHpBar->IsVisible() != 0, bStatic) << "the static routine shows HP at step 8";
        EXPECT_FALSE(p->m_GroupSignPanelRef->IsVisible());
        EXPECT_FALSE(p->m_pFragLabel->IsVisible());
        EXPECT_NEAR(p->m_pShopSignText->m_fX, 640.0f - 75.0f, 1e-3f);
        EXPECT_NEAR(p->m_pShopSignPanel->m_fY, 244.0f - 3.0f, 1e-3f);
    }
}

// The texture the title picture table points at; never drawn here.
plat::IDirect3DTexture9* FakeTexture() {
    static uint8_t abyDummy[64];
    return reinterpret_cast<plat::IDirect3DTexture9*>(abyDummy);
}

TEST_F(OverheadTest, ATitleGradeShowsThePictureAtItsScale) {
    KXHuman* p = Make(7);
    std::strcpy(p->m_szTitle, "Champion");
    p->m_sTitleKind = 12;
    p->m_cTitleGrade = 5;
    SetTitlePicture(12, FakeTexture(), 80, 40);
    SetScale(2.0f);
    p->PlaceTitleAndPicture(300.0f, 100.0f, 2.0f);
    // The grade is the frame time (50 ms), not a size: 80 x 40 times the scale 2, centred on 300, bottom at
    // 100 + 32.
    EXPECT_EQ(p->m_pTitlePicture->m_Sprite.m_nPicture, -30200 - 12);
    EXPECT_EQ(p->m_pTitlePicture->m_fWidth, 160.0f);
    EXPECT_EQ(p->m_pTitlePicture->m_fHeight, 80.0f);
    EXPECT_EQ(p->m_pTitlePicture->m_fX, 220.0f);
    EXPECT_EQ(p->m_pTitlePicture->m_fY, 52.0f);
    EXPECT_EQ(g_aTitlePictures[12].frameMs, 50);
    // The label and its backing, bottom on the same line.
    EXPECT_NEAR(p->m_pTitlePlate->m_fY + p->m_pTitlePlate->m_fHeight, 132.0f, 1e-3f);
    EXPECT_NEAR(p->m_pTitlePlate->m_fX + p->m_pTitlePlate->m_fWidth / 2.0f, 300.0f, 1e-3f);
    EXPECT_NEAR(p->m_pTitleLabel->m_fY, p->m_pTitlePlate->m_fY + 1.0f, 1e-3f);
    EXPECT_NEAR(p->m_pTitleLabel->m_fHeight, 32.0f, 1e-3f) << "the label is 16 sy high";
}

struct TitleKeepCase {
    const char* szName;
    const char* szTitle;
    uint8_t cGrade;
    bool bPictureLoaded;
};

// No picture is placed for an empty title, a grade 0 without a plate, or a picture that is not loaded.
const TitleKeepCase kTitleKeepCases[] = {
    {"empty_title", "", 5, true},
    {"grade_zero", "Champion", 0, true},
    {"not_loaded", "Champion", 5, false},
};

class TitleKeepTest : public OverheadTest, public testing::WithParamInterface<TitleKeepCase> {};

TEST_P(TitleKeepTest, ThePictureStaysAsItWas) {
    const TitleKeepCase& c = GetParam();
    KXHuman* p = Make(7);
    std::strcpy(p->m_szTitle, c.szTitle);
    p->m_sTitleKind = 12;
    p->m_cTitleGrade = c.cGrade;
    if (c.bPictureLoaded) {
        SetTitlePicture(12, FakeTexture(), 80, 40);
    }
    p->m_pTitlePicture->SetPicture(-2);
    p->m_pTitlePicture->SetXY(1.0f, 2.0f);
    p->PlaceTitleAndPicture(300.0f, 100.0f, 1.0f);
    EXPECT_EQ(p->m_pTitlePicture->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(p->m_pTitlePicture->m_fX, 1.0f);
    EXPECT_EQ(p->m_pTitlePicture->m_fY, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Overhead, TitleKeepTest, testing::ValuesIn(kTitleKeepCases),
                         [](const testing::TestParamInfo<TitleKeepCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, AnUnterminatedTitleIsReadWithinItsField) {
    KXHuman* p = Make(7);
    std::memset(p->m_szTitle, 'T', sizeof(p->m_szTitle));
    p->PlaceTitleAndPicture(300.0f, 100.0f, 1.0f);
    // 30 bytes at 6 pixels each (no text surface) plus the margin of 16, never the bytes beyond the field.
    EXPECT_NEAR(p->m_pTitlePlate->m_fWidth, 30.0f * 6.0f + 16.0f, 1e-3f);
}

struct EmblemCase {
    const char* szName;
    int32_t nSlot;
    int32_t nSlotKey;
    uint8_t bHidden;
    int32_t nSlotAfter;
    bool bShown;
};

// The request names guild 5 of group 2: key 0x20005.
const EmblemCase kEmblemCases[] = {
    {"slot_holds_the_guild", 3, 0x20005, 0, 3, true},       {"slot_holds_the_guild_hidden", 3, 0x20005, 1, 3, false},
    {"slot_holds_another_guild", 3, 0x20006, 0, -1, false}, {"slot_holds_another_group", 3, 0x30005, 0, -1, false},
    {"slot_beyond_the_table", 70, 0, 0, 70, true},          {"no_slot", -1, 0x20005, 0, -1, false},
};

class EmblemTest : public OverheadTest, public testing::WithParamInterface<EmblemCase> {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        if (g_pTextureManager == nullptr) {
            m_pTextures = TextureManager::Create();
        }
    }
    void TearDown() override {
        OverheadTest::TearDown();
        m_pTextures.reset();
    }
    std::unique_ptr<TextureManager> m_pTextures;
};

TEST_P(EmblemTest, ThePanelDropsASlotThatNoLongerHoldsItsGuild) {
    const EmblemCase& c = GetParam();
    ASSERT_NE(g_pTextureManager, nullptr);
    KXHuman* p = Make(7);
    GuildEmblemRequest& r = p->m_GroupSignLabel;
    r.m_nGuildIndex = 5;
    r.m_nGroup = 2;
    r.m_bHidden = c.bHidden;
    r.m_nRequested = 1; // no download this frame
    SPanel* pPanel = p->m_GroupSignPanelRef.Get();
    pPanel->SetVisible(0);
    pPanel->m_Sprite.m_nGuildMark = c.nSlot;
    const int32_t nSavedKey = g_pTextureManager->m_aGuildMarks[3].m_nKey;
    g_pTextureManager->m_aGuildMarks[3].m_nKey = c.nSlotKey;
    Place(*p);
    g_pTextureManager->m_aGuildMarks[3].m_nKey = nSavedKey;
    EXPECT_EQ(pPanel->m_Sprite.m_nGuildMark, c.nSlotAfter);
    EXPECT_EQ(pPanel->IsVisible() != 0, c.bShown);
    // It stands 10 left of the name, 2 below its top.
    EXPECT_NEAR(pPanel->m_fX, 616.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(pPanel->m_fY, 246.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Overhead, EmblemTest, testing::ValuesIn(kEmblemCases),
                         [](const testing::TestParamInfo<EmblemCase>& i) { return std::string(i.param.szName); });

TEST_F(OverheadTest, TheEmblemDownloadStartsOnlyForAQualifyingRequest) {
    KXHuman* p = Make(7);
    GuildEmblemRequest& r = p->m_GroupSignLabel;
    r.m_nGuildIndex = 5;
    r.m_nGroup = 2;
    r.m_nPanelKind = 0;
    r.m_nSlot = 77;
    Place(*p);
    EXPECT_EQ(r.m_nSlot, 77) << "panel kind 0 starts nothing";
    r.m_nPanelKind = 2;
    std::strcpy(p->m_szShopTitle, "Shop");
    Place(*p);
    EXPECT_EQ(r.m_nSlot, 77) << "a shop sign starts nothing";
    p->m_szShopTitle[0] = '\0';
    Place(*p);
    EXPECT_NE(r.m_nSlot, 77) << "the request was taken";
    EXPECT_EQ(r.m_pPanel, p->m_GroupSignPanelRef.Get());
}

} // namespace
