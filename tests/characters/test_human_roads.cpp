// The creation roads of a character: the creation messages for new and known ids, the own character, the two
// select scenes and the shop preview, with the steps they share (texts, large-monster HP, facing, emblem).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"

namespace humantest {
namespace {

constexpr float kPi = 3.1415927f;

struct TextCase {
    size_t uFieldSize;
    size_t uSourceWidth;
    const char* szSource;
    const char* szExpected;
};

class CopyHumanTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CopyHumanTextTest, TerminatesInsideTheField) {
    const TextCase& c = GetParam();
    char aField[40];
    std::memset(aField, '#', sizeof(aField));
    CopyHumanText(aField, c.uFieldSize, c.szSource, c.uSourceWidth);
    EXPECT_STREQ(aField, c.szExpected);
    for (size_t i = std::strlen(c.szExpected); i < c.uFieldSize; ++i) {
        EXPECT_EQ(aField[i], '\0') << i;
    }
    EXPECT_EQ(aField[c.uFieldSize], '#') << "nothing past the field";
}

// The four fixed-width texts of the messages: name 16, guild 26, title 30, shop title 24.
INSTANTIATE_TEST_SUITE_P(
    Fields, CopyHumanTextTest,
    testing::Values(TextCase{16, 16, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
                    TextCase{26, 26, "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
                    TextCase{30, 30, "123456789012345678901234567890123", "12345678901234567890123456789"},
                    TextCase{24, 24, "shop shop shop shop shop shop", "shop shop shop shop sho"},
                    TextCase{16, 16, "Short", "Short"}, TextCase{16, 4, "Longer", "Long"},
                    TextCase{16, 16, nullptr, ""}));

// A record of a character at cell (40, 60) facing the keypad direction 6.
HumanCreateRecord MakeRecord(int32_t nId, int32_t nType = 868) {
    HumanCreateRecord r;
    r.m_nMessageType = nType;
    r.m_nId = nId;
    std::memset(r.m_achName, 'N', sizeof(r.m_achName)); // fills the field, no terminator
    std::memset(r.m_achGuildName, 'G', sizeof(r.m_achGuildName));
    r.m_sFragRank = 3;
    r.m_sFragCount = 44;
    r.m_sPartyId = 17;
    r.m_awAffects[0] = 0x1c05;
    r.m_awAffects[31] = 0x0901;
    r.m_abyItemCodeHigh[1] = 0x30;
    r.m_Appearance.m_awItems[0] = 45;
    r.m_Score.m_nLevel = 12;
    r.m_Score.m_byFlags = 0x60;
    r.m_Score.m_nMaxHp = 800;
    r.m_Score.m_nHp = 700;
    r.m_nCellX = 40;
    r.m_nCellZ = 60;
    return r;
}

class RoadTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        std::memset(m_pField->m_aCellHeights, 25, sizeof(m_pField->m_aCellHeights));
    }
    int CountObjects() {
        int n = 0;
        for (TreeNode* p = m_pField->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            ++n;
        }
        return n;
    }
};

TEST_F(RoadTest, ANewPlayerFromTheMessageHasItsTextsFragsAffectsAndPlace) {
    KXHuman* p = CreateHumanFromRecord(m_pField, MakeRecord(5));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetParent(), m_pField->m_pObjectGroup);
    EXPECT_EQ(p->m_pScene, m_pField);
    EXPECT_TRUE(p->m_pNameLabel);
    EXPECT_TRUE(p->m_pTargetBar);
    EXPECT_EQ(p->m_nValue, 5);
    EXPECT_EQ(std::string(p->m_szName), std::string(15, 'N'));
    EXPECT_EQ(std::string(p->m_szGuildName), std::string(25, 'G'));
    EXPECT_EQ(p->m_sFragRank, 3);
    EXPECT_EQ(p->m_sFragCount, 44);
    EXPECT_EQ(p->m_sPartyId, 17);
    EXPECT_EQ(p->m_asAffect[0], 0x1c05);
    EXPECT_EQ(p->m_asAffect[31], 0x0901);
    EXPECT_EQ(p->m_acItemCodeHigh[1], 0x30);
    EXPECT_EQ(p->m_Score.m_nLevel, 12);
    EXPECT_EQ(p->m_Score.m_nHp, 700);
    EXPECT_EQ(p->m_nBigHpMax, 0);
    EXPECT_EQ(p->m_bUntargetable, 0);
    // The affect flags take the speed from the score, whose code 0 counts as 1.
    EXPECT_FLOAT_EQ(p->m_fMoveSpeed, 1.0f);
    EXPECT_FLOAT_EQ(p->m_fYaw, kPi);
    EXPECT_FLOAT_EQ(p->m_fX, 40.5f);
    EXPECT_FLOAT_EQ(p->m_fZ, 60.5f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 2.5f);
}

TEST_F(RoadTest, ANonPlayerGetsNoFragsAndAPlayerWithFlagBitZeroCannotBeTargeted) {
    KXHuman* pMonster = CreateHumanFromRecord(m_pField, MakeRecord(1200));
    EXPECT_EQ(pMonster->m_sFragRank, 0);
    EXPECT_EQ(pMonster->m_sFragCount, 0);
    EXPECT_EQ(pMonster->m_cFragShade, 75);
    EXPECT_EQ(pMonster->m_sPartyId, 0);
    HumanCreateRecord r = MakeRecord(6);
    r.m_Score.m_byFlags |= 1;
    EXPECT_EQ(CreateHumanFromRecord(m_pField, r)->m_bUntargetable, 1);
}

TEST_F(RoadTest, WithoutASceneNoCharacterIsMade) {
    const int32_t nLive = g_nLiveHumans;
    EXPECT_EQ(CreateHumanFromRecord(nullptr, MakeRecord(5)), nullptr);
    EXPECT_EQ(g_nLiveHumans, nLive);
}

TEST_F(RoadTest, AFaceCodeBelow40MakesTheBodyANinthSmaller) {
    HumanCreateRecord r = MakeRecord(1200);
    r.m_Appearance.m_awItems[0] = 40;
    KXHuman* pLarge = CreateHumanFromRecord(m_pField, r);
    r.m_Appearance.m_awItems[0] = 39;
    r.m_nId = 1201;
    KXHuman* pSmall = CreateHumanFromRecord(m_pField, r);
    EXPECT_FLOAT_EQ(pSmall->m_fScale, pLarge->m_fScale * 0.9f);
}

TEST_F(RoadTest, TheOwnCharacterKeepsItsAffectTimersThroughAMessageAboutItself) {
    KXHuman* pOwn = AddHuman(5);
    m_pField->m_pMyHuman = pOwn;
    pOwn->m_aAffectTime[3] = HumanAffectTimer{8, 0, 1, 123456};
    ReuseHumanFromRecord(*pOwn, MakeRecord(5));
    EXPECT_EQ(pOwn->m_aAffectTime[3].m_nTime, 123456);
    EXPECT_EQ(pOwn->m_aAffectTime[3].m_wFlags, 1);
    // Another character with a record of its own id starts with cleared timers.
    KXHuman* pOther = AddHuman(7);
    pOther->m_aAffectTime[3].m_nTime = 99;
    ReuseHumanFromRecord(*pOther, MakeRecord(7));
    EXPECT_EQ(pOther->m_aAffectTime[3].m_nTime, 0);
}

TEST_F(RoadTest, AReusedCharacterKeepsItsLabelsAndShrinksItsRoute) {
    KXHuman* p = AddHuman(1200);
    SMobNameText* pName = p->m_pNameLabel.Get();
    SProgressBar* pBar = p->m_pTargetBar.Get();
    p->m_nRouteLength = 9;
    p->m_nRouteStep = 2;
    p->m_nLifeState = 4;
    const int nObjects = CountObjects();
    ReuseHumanFromRecord(*p, MakeRecord(1200));
    EXPECT_EQ(p->m_pNameLabel.Get(), pName);
    EXPECT_EQ(p->m_pTargetBar.Get(), pBar);
    EXPECT_EQ(p->m_nRouteLength, 1);
    EXPECT_EQ(p->m_nRouteStep, 47);
    EXPECT_EQ(p->m_nLifeState, -1);
    EXPECT_EQ(std::string(p->m_szName), std::string(15, 'N'));
    EXPECT_FLOAT_EQ(p->m_fX, 40.5f);
    EXPECT_EQ(CountObjects(), nObjects) << "not added again";
}

struct TypeCase {
    int32_t nMessage;
    int32_t nClassBefore;
    bool bNewType;
};

class ReuseModelTypeTest : public RoadTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(ReuseModelTypeTest, KeepsTheOldModelTypeUnless867OrClass29) {
    const TypeCase& c = GetParam();
    KXHuman* p = AddHuman(1200);
    p->m_nModelType = 77;
    p->m_nModelClass = c.nClassBefore;
    HumanCreateRecord r = MakeRecord(1200, c.nMessage);
    ReuseHumanFromRecord(*p, r);
    // What SetModelKind makes of the face code on a fresh character.
    KXHuman scratch;
    scratch.m_nModelType = 77;
    scratch.SetModelKind(GetAppearanceItemCode(scratch, r.m_Appearance, 0));
    EXPECT_EQ(p->m_nModelType, c.bNewType ? scratch.m_nModelType : 77);
}

INSTANTIATE_TEST_SUITE_P(Messages, ReuseModelTypeTest,
                         testing::Values(TypeCase{868, 1, false}, TypeCase{867, 1, true}, TypeCase{868, 29, true}));

struct FacingCase {
    int32_t nDirection;
    float fYaw;
};

class FacingTest : public testing::TestWithParam<FacingCase> {};

TEST_P(FacingTest, TurnsTheKeypadDirectionIntoAYaw) {
    EXPECT_FLOAT_EQ(FacingAngleOfDirection(GetParam().nDirection), GetParam().fYaw);
}

INSTANTIATE_TEST_SUITE_P(Directions, FacingTest,
                         testing::Values(FacingCase{4, 0.0f}, FacingCase{7, kPi / 4}, FacingCase{8, kPi / 2},
                                         FacingCase{9, 3 * kPi / 4}, FacingCase{6, kPi}, FacingCase{3, 5 * kPi / 4},
                                         FacingCase{2, 3 * kPi / 2}, FacingCase{1, 7 * kPi / 4}, FacingCase{5, 0.0f},
                                         FacingCase{0, 0.0f}, FacingCase{15, 0.0f}));

struct BigHpCase {
    const char* szName;
    uint16_t wItem13;
    int32_t nHp;
    int32_t nMaxHp;
    int32_t nBigHp;
    int32_t nBigHpMax;
};

class LargeMonsterHpTest : public testing::TestWithParam<BigHpCase> {};

TEST_P(LargeMonsterHpTest, ScalesTheRecordHpIn64BitsUpToTheCap) {
    const BigHpCase& c = GetParam();
    KXHuman h;
    HumanScore s{};
    s.m_nHp = c.nHp;
    s.m_nMaxHp = c.nMaxHp;
    ApplyLargeMonsterHp(h, c.wItem13, s);
    EXPECT_EQ(h.m_nBigHp, c.nBigHp);
    EXPECT_EQ(h.m_nBigHpMax, c.nBigHpMax);
    EXPECT_EQ(h.m_nBigHpFull, c.nBigHpMax);
}

INSTANTIATE_TEST_SUITE_P(
    Items, LargeMonsterHpTest,
    testing::Values(BigHpCase{"tier_0_counts_as_2", 786, 100, 150, 200, 300},
                    BigHpCase{"tier_5", 0x5000 | 786, 100, 150, 500, 750},
                    BigHpCase{"times_10", 0x3000 | 1936, 100, 150, 3000, 4500},
                    BigHpCase{"times_1000", 0x2000 | 1937, 1000, 1500, 2000000, 3000000},
                    BigHpCase{"exactly_the_cap", 0x2000 | 1937, 1000000, 1000000, 2000000000, 2000000000},
                    BigHpCase{"past_the_cap", 0x2000 | 1937, 1000001, 2000000, 2000000000, 2000000000},
                    BigHpCase{"past_32_bits", 0xf000 | 1937, 2000000, 2147483647, 2000000000, 2000000000},
                    BigHpCase{"other_item", 0x5000 | 785, 100, 150, 0, 0}),
    [](const testing::TestParamInfo<BigHpCase>& i) { return std::string(i.param.szName); });

TEST_F(RoadTest, ALargeMonsterFromTheMessageShowsItsScaledHp) {
    HumanCreateRecord r = MakeRecord(1200);
    r.m_Appearance.m_awItems[13] = 0x2000 | 1937;
    r.m_Score.m_nHp = 1500000;
    r.m_Score.m_nMaxHp = 1500000;
    KXHuman* p = CreateHumanFromRecord(m_pField, r);
    EXPECT_EQ(p->m_nBigHp, 2000000000);
    EXPECT_EQ(p->m_nBigHpMax, 2000000000);
    EXPECT_EQ(p->m_nBigMpMax, 0);
}

struct EmblemCase {
    const char* szName;
    int32_t nMessage;
    int16_t sSign;
    int16_t sKind;
    bool bShopSignShown;
    int32_t nGuildIndex;
    int32_t nGroup;
    int32_t nGroupIndex;
    int16_t nPanelKind;
    bool bDownload;
};

class EmblemStepTest : public RoadTest, public testing::WithParamInterface<EmblemCase> {};

TEST_P(EmblemStepTest, FillsTheRequestAndDownloadsFor868) {
    const EmblemCase& c = GetParam();
    KXHuman* p = AddHuman(5);
    p->m_sGroupSign = c.sSign;
    p->m_GroupSignLabel.m_nSlot = 7;
    p->m_pShopSignText->SetVisible(c.bShopSignShown ? 1 : 0);
    ApplyGuildEmblemStep(*p, c.nMessage, c.sKind);
    const GuildEmblemRequest& r = p->m_GroupSignLabel;
    EXPECT_EQ(p->m_sGroupSignKind, c.sKind);
    EXPECT_EQ(r.m_nGuildIndex, c.nGuildIndex);
    EXPECT_EQ(r.m_nGroup, c.nGroup);
    EXPECT_EQ(r.m_nGroupIndex, c.nGroupIndex);
    EXPECT_EQ(r.m_nPanelKind, c.nPanelKind);
    // The download looks the emblem up: without one cached the request ends with slot -1.
    EXPECT_EQ(r.m_nSlot, c.bDownload ? -1 : 7);
    if (c.sSign != 0) {
        EXPECT_EQ(static_cast<SControl*>(r.m_pPanel), p->m_GroupSignPanelRef.Get());
    }
}

INSTANTIATE_TEST_SUITE_P(Signs, EmblemStepTest,
                         testing::Values(EmblemCase{"kind_4", 868, 0x3005, 4, false, 5, 3, 2, 527, true},
                                         EmblemCase{"kind_9", 868, 0x1fff, 9, false, 0xfff, 1, 0, 509, true},
                                         EmblemCase{"high_group", 868, int16_t(0xf001), 1, false, 1, 15, 0, 535, true},
                                         EmblemCase{"message_867", 867, 0x3005, 4, false, 5, 3, 2, 527, false},
                                         EmblemCase{"shop_sign_shown", 868, 0x3005, 4, true, 5, 3, 2, 527, false},
                                         EmblemCase{"kind_out_of_range", 868, 0x3005, 12, false, 5, 3, 0, 0, true},
                                         EmblemCase{"no_sign", 868, 0, 4, false, -1, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<EmblemCase>& i) { return std::string(i.param.szName); });

class WeaponRuleTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        m_saved = GetItemDef(601);
        ItemDef& d = GetItemDef(601);
        d.m_aEffects[0].m_nCode = 21;
        d.m_aEffects[0].m_nValue = 41;
    }
    void TearDown() override {
        GetItemDef(601) = m_saved;
        RoadTest::TearDown();
    }
    ItemDef m_saved{};
};

TEST_F(WeaponRuleTest, ALeftWeaponOfClass41IsDrawnInTheRightHandToo) {
    KXHuman* p = AddHuman(5);
    for (int i = 0; i < 16; ++i) {
        p->m_asPart[i] = int16_t(i + 1);
    }
    p->m_acPartRefine[7] = 4;
    p->m_acPartGlow[7] = 9;
    AppearanceRecord a{};
    a.m_awItems[6] = 601;
    ApplyWeaponClassRule(*p, a);
    EXPECT_EQ(p->m_asPart[12], 15);
    EXPECT_EQ(p->m_asPart[13], 16);
    EXPECT_EQ(p->m_acPartRefine[6], 4);
    EXPECT_EQ(p->m_acPartGlow[6], 9);
    a.m_awItems[6] = 602;
    p->m_asPart[12] = 1;
    ApplyWeaponClassRule(*p, a);
    EXPECT_EQ(p->m_asPart[12], 1) << "another class changes nothing";
}

struct ItemCodeCase {
    int32_t nSlot;
    uint16_t wEntry;
    uint8_t abyHigh[4];
    int32_t nCode;
};

class AppearanceItemCodeTest : public testing::TestWithParam<ItemCodeCase> {};

TEST_P(AppearanceItemCodeTest, JoinsTheLowBitsWithTheSlotsHighBits) {
    const ItemCodeCase& c = GetParam();
    KXHuman h;
    std::memcpy(h.m_acItemCodeHigh, c.abyHigh, 4);
    AppearanceRecord a{};
    a.m_awItems[c.nSlot] = c.wEntry;
    EXPECT_EQ(GetAppearanceItemCode(h, a, c.nSlot), c.nCode);
}

INSTANTIATE_TEST_SUITE_P(Slots, AppearanceItemCodeTest,
                         testing::Values(ItemCodeCase{0, 0x5123, {0x01, 0, 0, 0}, 0x1123},
                                         ItemCodeCase{6, 0x0123, {0, 0x10, 0, 0}, 0x1123},
                                         ItemCodeCase{7, 0x0fff, {0, 0x40, 0, 0}, 0x1fff},
                                         ItemCodeCase{15, 0x0100, {0, 0, 0x01, 0}, 0x1100},
                                         ItemCodeCase{14, 0x0100, {0, 0, 0x04, 0}, 0x1100},
                                         ItemCodeCase{19, 0x0100, {0, 0, 0x40, 0}, 0x1100},
                                         ItemCodeCase{13, 0x0100, {0xff, 0xff, 0xff, 0xff}, 0x0100},
                                         ItemCodeCase{0, 0x0710, {0x02, 0, 0, 0}, 0} /* 10000: no item */));

class OwnRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        std::memset(&m_record, 0, sizeof(m_record));
        m_record.m_nLevel = 33;
        m_record.m_nMaxHp = 900;
        m_record.m_nHp = 850;
        m_record.m_aEquipment[0].m_nItemCode = 12;
        m_record.m_aEquipment[6].m_nItemCode = 20000; // outside the item codes
    }
    CharacterRecord m_record{};
};

TEST_F(OwnRoadTest, TheOwnCharacterTakesItsScoreFromTheRecordAndStandsWhereTold) {
    KXHuman* p = AddHuman(5);
    BuildOwnHumanAtFieldStart(*p, m_record, 10.0f, 1.5f, 20.0f, 1.0f);
    EXPECT_EQ(p->m_Score.m_nLevel, 33);
    EXPECT_EQ(p->m_Score.m_nMaxHp, 900);
    EXPECT_EQ(p->m_Score.m_nHp, 850);
    EXPECT_FLOAT_EQ(p->m_fX, 10.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 1.5f);
    EXPECT_FLOAT_EQ(p->m_fZ, 20.0f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 1.0f);
    EXPECT_TRUE(p->m_pNameLabel);
}

TEST_F(OwnRoadTest, TheRebuildKeepsTheYawAndTakesTheNewScore) {
    KXHuman* p = AddHuman(5);
    BuildOwnHumanAtFieldStart(*p, m_record, 10.0f, 1.5f, 20.0f, 2.0f);
    m_record.m_nLevel = 34;
    RebuildOwnHuman(*p, m_record);
    EXPECT_EQ(p->m_Score.m_nLevel, 34);
    EXPECT_FLOAT_EQ(p->m_fYaw, 2.0f);
    EXPECT_FLOAT_EQ(p->m_fX, 10.0f);
}

TEST_F(RoadTest, TheSelectSceneCharacterFacesMinus45AndTakesItsSizeOnRefresh) {
    KXHuman* p = AddHuman(5);
    SelectSceneEntry e;
    e.m_nFaceCode = 12;
    e.m_sSize = 300;
    e.m_fX = 3.0f;
    e.m_fHeight = 0.5f;
    e.m_fZ = 4.0f;
    BuildSelectSceneHuman(*p, e, false);
    EXPECT_FLOAT_EQ(p->m_fYaw, -45.0f);
    EXPECT_FLOAT_EQ(p->m_fX, 3.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 4.0f);
    EXPECT_EQ(p->m_Score.m_nSize, 0);
    BuildSelectSceneHuman(*p, e, true);
    EXPECT_EQ(p->m_Score.m_nSize, 300);
}

struct ServerCase {
    int16_t sMount;
    bool bRides;
};

class ServerSelectRoadTest : public RoadTest, public testing::WithParamInterface<ServerCase> {};

TEST_P(ServerSelectRoadTest, BuildsAStandingPersonOfTheTable) {
    KXHuman* p = AddHuman(5);
    ServerSelectEntry e;
    e.m_nFaceCode = 13;
    e.m_sMountCode = GetParam().sMount;
    e.m_asPart[4] = 21;
    e.m_acPartRefine[2] = 3;
    e.m_acPartGlow[2] = 6;
    e.m_cTeam = 2;
    e.m_fAngleDegrees = 90.0f;
    e.m_fX = 7.0f;
    e.m_fZ = 8.0f;
    e.m_bStanding = 1;
    BuildServerSelectHuman(*p, e, 3);
    EXPECT_EQ(p->m_nValue, 10000);
    EXPECT_STREQ(p->m_szName, "person3");
    EXPECT_EQ(p->m_Score.m_nHp, 1);
    EXPECT_EQ(p->m_bMounted, GetParam().bRides ? 1 : 0);
    EXPECT_EQ(p->m_sMountKind, GetParam().bRides ? GetParam().sMount : -1);
    EXPECT_EQ(p->m_asPart[4], 21);
    EXPECT_EQ(p->m_acPartRefine[2], 3);
    EXPECT_EQ(p->m_acPartGlow[2], 6);
    EXPECT_EQ(p->m_cTeam, 2);
    EXPECT_EQ(p->m_bKeepCorpse, 1);
    EXPECT_EQ(p->m_bPartyMember, 1);
    EXPECT_FLOAT_EQ(p->m_fYaw, kPi / 2);
    EXPECT_FLOAT_EQ(p->m_fX, 7.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 0.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Mounts, ServerSelectRoadTest,
                         testing::Values(ServerCase{0, false}, ServerCase{2359, false}, ServerCase{2360, true},
                                         ServerCase{2389, true}, ServerCase{2390, false}, ServerCase{2959, false},
                                         ServerCase{2960, true}, ServerCase{2999, true}, ServerCase{3000, false}));

TEST_F(RoadTest, TheShopPreviewStandsAtTheOwnCharacterWithItsLabelsHidden) {
    KXHuman* pOwn = AddHuman(5);
    pOwn->m_fX = 11.0f;
    pOwn->m_fHeight = 1.0f;
    pOwn->m_fZ = 12.0f;
    m_pField->m_pMyHuman = pOwn;
    auto* p = new KXHuman(m_pField);
    m_pField->m_pObjectGroup->AddChild(p);
    p->m_pNameLabel->SetVisible(1);
    p->m_pHpBar->SetVisible(1);
    ShopPreviewRecord r;
    r.m_Appearance.m_awItems[0] = 12;
    r.m_sSize = 250;
    BuildShopPreviewHuman(*p, r);
    EXPECT_EQ(p->m_nValue, 0);
    EXPECT_EQ(p->m_Score.m_nHp, 1);
    EXPECT_EQ(p->m_Score.m_nMaxHp, 1);
    EXPECT_EQ(p->m_Score.m_nSize, 250);
    EXPECT_FLOAT_EQ(p->m_fX, 11.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 12.0f);
    EXPECT_FLOAT_EQ(p->m_fYaw, 0.0f);
    EXPECT_EQ(p->m_pNameLabel->IsVisible(), 0);
    EXPECT_EQ(p->m_pHpBar->IsVisible(), 0);
}

} // namespace
} // namespace humantest
