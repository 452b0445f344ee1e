// The character lookup rules and tables: model sizes, costumes, wing motions, extra mount parts, chat bubble
// sizes, level colours, label styles, fight targets, the ground-hug flag and the name label's level text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "characters/kx_human_tables.h"
#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"

namespace humantest {
namespace {

// Runs lookup functions and KXHuman methods against tables of cases: a small struct holds one
// row's input and expected result, and the TEST_P body runs once per row. Pure lookups use a plain
// TestWithParam, while tests that need a live character build on HumanTest, which supplies
// AddHuman and the field. Some tests write shared state, such as the own character record, item
// definition 7640 or string entry 2042, and their TearDown puts it back or resets it before the
// base fixture is torn down. Many rows sit on both sides of a limit, so a shifted limit makes a
// row fail.
struct SizeCase {
    int nType;
    float fWidth;
    float fHeight;
};

class ModelSizeTest : public testing::TestWithParam<SizeCase> {};

// The type is used directly as the row index, so the row for type 255 requires a table of at least
// 256 rows. Types 59, 99 and 255 expect a width and height of zero.
TEST_P(ModelSizeTest, HoldsTheStartValues) {
    EXPECT_FLOAT_EQ(ModelSizeTable[GetParam().nType][0], GetParam().fWidth);
    EXPECT_FLOAT_EQ(ModelSizeTable[GetParam().nType][1], GetParam().fHeight);
}

INSTANTIATE_TEST_SUITE_P(Types, ModelSizeTest,
                         testing::Values(SizeCase{0, 0.4f, 2.0f}, SizeCase{1, 0.4f, 2.0f}, SizeCase{2, 0.5f, 2.0f},
                                         SizeCase{3, 0.4f, 2.0f}, SizeCase{9, 0.7f, 3.2f}, SizeCase{12, 0.4f, 2.0f},
                                         SizeCase{14, 1.6f, 5.0f}, SizeCase{15, 1.0f, 1.0f}, SizeCase{19, 1.0f, 1.0f},
                                         SizeCase{21, 0.45f, 0.9f}, SizeCase{29, 0.7f, 1.0f}, SizeCase{32, 0.5f, 0.2f},
                                         SizeCase{39, 1.2f, 2.2f}, SizeCase{40, 0.8f, 1.0f}, SizeCase{45, 0.4f, 3.5f},
                                         SizeCase{51, 0.4f, 2.0f}, SizeCase{52, 0.4f, 1.0f}, SizeCase{58, 1.0f, 1.0f},
                                         SizeCase{59, 0.0f, 0.0f}, SizeCase{99, 0.0f, 0.0f},
                                         SizeCase{255, 0.0f, 0.0f}));

// Items 7634 to 7646 are the outermost codes expected to be found; 7633 and 7647 sit one step
// outside. Code 206 is the look code of item 7634, so its miss shows that the search goes by item
// code and not by look.
struct CostumeCase {
    int32_t nItem;
    int nLook; // -1: no row
    int nFirst;
    int nFx;
};

class CostumeTableTest : public testing::TestWithParam<CostumeCase> {};

TEST_P(CostumeTableTest, FindsTheRowByItemCode) {
    const CostumeEntry* p = FindCostumeEntry(GetParam().nItem);
    // A miss must be a null pointer. The test leaves here because there is no row whose members
    // could be compared, and the other expected numbers of such a case are ignored.
    if (GetParam().nLook < 0) {
        EXPECT_EQ(p, nullptr);
        return;
    }
    // ASSERT rather than EXPECT, since the next lines read through the pointer and a missing row
    // would crash the whole test program instead of failing one case.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nLookCode, GetParam().nLook);
    EXPECT_EQ(p->m_nFirstValue, GetParam().nFirst);
    EXPECT_EQ(p->m_nFx3DEffect, GetParam().nFx);
}

INSTANTIATE_TEST_SUITE_P(Rows, CostumeTableTest,
                         testing::Values(CostumeCase{7634, 206, 56, 277}, CostumeCase{7637, 227, 59, 277},
                                         CostumeCase{7641, 396, 63, 279}, CostumeCase{7642, 22, 64, 277},
                                         CostumeCase{7643, 23, 66, 280}, CostumeCase{7646, 32, 71, 278},
                                         CostumeCase{7633, -1, 0, 0}, CostumeCase{7647, -1, 0, 0},
                                         CostumeCase{206, -1, 0, 0}, CostumeCase{0, -1, 0, 0}));

// In the rows that hit, the motion rises with the item code: 4084 gives 423, 4086 gives 425 and
// 4089 gives 428. 4083 and 4090 are the neighbours outside, and 423 checks that a motion number is
// not accepted as a key.
struct WingCase {
    int32_t nItem;
    int nMotion; // -1: no row
};

class WingMotionTest : public testing::TestWithParam<WingCase> {};

TEST_P(WingMotionTest, FindsTheRowByItemCode) {
    const WingMotionEntry* p = FindWingMotionEntry(GetParam().nItem);
    if (GetParam().nMotion < 0) {
        EXPECT_EQ(p, nullptr);
        return;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nMotion, GetParam().nMotion);
}

INSTANTIATE_TEST_SUITE_P(Rows, WingMotionTest,
                         testing::Values(WingCase{4084, 423}, WingCase{4086, 425}, WingCase{4089, 428},
                                         WingCase{4083, -1}, WingCase{4090, -1}, WingCase{423, -1}));

// The flag is not one continuous range: 88, 91 and 96 have it, but 89 between them does not. Type
// -1 must give false, so a negative type may not be used as an index.
struct GroundHugCase {
    int32_t nType;
    bool bHug;
};

class GroundHugTest : public testing::TestWithParam<GroundHugCase> {};

TEST_P(GroundHugTest, ReadsTheTiltEntry) {
    EXPECT_EQ(HasGroundHugFlag(GetParam().nType), GetParam().bHug);
}

INSTANTIATE_TEST_SUITE_P(Types, GroundHugTest,
                         testing::Values(GroundHugCase{88, true}, GroundHugCase{89, false}, GroundHugCase{91, true},
                                         GroundHugCase{96, true}, GroundHugCase{97, false}, GroundHugCase{87, false},
                                         GroundHugCase{20, false}, GroundHugCase{-1, false}));

// The last digit alone is not enough: 7814 and 7884 end in 4 but expect false because they lie
// outside the doll codes. Index 45 or 49, as with 7869, fails the digit test instead.
struct DollCase {
    int32_t nItem;
    bool bAura;
};

class DollAuraTest : public testing::TestWithParam<DollCase> {};

TEST_P(DollAuraTest, IsADollWhoseIndexEndsIn4Or8) {
    EXPECT_EQ(IsDollAuraItem(GetParam().nItem), GetParam().bAura);
}

// 7870..7879 count from index 40, so 7874 is index 44 and 7878 index 48.
INSTANTIATE_TEST_SUITE_P(Items, DollAuraTest,
                         testing::Values(DollCase{7824, true}, DollCase{7828, true}, DollCase{7825, false},
                                         DollCase{7864, true}, DollCase{7869, false}, DollCase{7874, true},
                                         DollCase{7878, true}, DollCase{7879, false}, DollCase{7814, false},
                                         DollCase{7884, false}));

// Up to 40 bytes the width is 20 + 6 per byte at height 30, so 1 byte gives 26 and 40 bytes give
// 260. From 41 bytes on the size is fixed at 256 by 40, which is slightly narrower than the
// 40-byte bubble.
struct BubbleCase {
    size_t uLength;
    int32_t nWidth;
    int32_t nHeight;
};

// HumanTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base. The other parameterised fixtures built
// on HumanTest do the same.
class ChatBubbleSizeTest : public HumanTest, public testing::WithParamInterface<BubbleCase> {};

TEST_P(ChatBubbleSizeTest, GrowsWithTheTextUpTo40Bytes) {
    KXHuman* p = AddHuman(1200);
    const std::string strText(GetParam().uLength, 'a');
    // Starts at a value no row expects, so a call that returns the width but forgets to write the
    // height is noticed.
    int32_t nHeight = -1;
    EXPECT_EQ(p->GetChatBubbleSize(strText.c_str(), &nHeight), GetParam().nWidth);
    EXPECT_EQ(nHeight, GetParam().nHeight);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChatBubbleSizeTest,
                         testing::Values(BubbleCase{0, 20, 30}, BubbleCase{1, 26, 30}, BubbleCase{40, 260, 30},
                                         BubbleCase{41, 256, 40}, BubbleCase{200, 256, 40}));

// The width comes back as 0 and the height is not written at all: -7 has to survive. A caller must
// therefore look at the returned width before using the height.
TEST_F(HumanTest, ARemovedCharacterHasNoChatBubbleSize) {
    KXHuman* p = AddHuman(1200);
    p->m_dwRemoveTime = 5;
    int32_t nHeight = -7;
    EXPECT_EQ(p->GetChatBubbleSize("hello", &nHeight), 0);
    EXPECT_EQ(nHeight, -7);
}

// Own level 100 turns a level grey from 20 below (80) and red from 10 above (110); 81 to 109 stay
// white. With bTier2 the rows fit an own level counted 400 higher: 480 is 20 below 500 and grey,
// 510 is 10 above and red, and 110 is far below and grey.
struct LevelCase {
    int nOwnLevel;
    bool bTier2;
    int nLevel;
    uint32_t dwColour;
};

class LevelColourTest : public HumanTest, public testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        // GetOwnCharacterRecord hands out a reference to shared data, so the test keeps a full
        // copy and TearDown assigns it back; otherwise the tier bits would reach later tests.
        m_savedRecord = GetOwnCharacterRecord();
    }
    void TearDown() override {
        GetOwnCharacterRecord() = m_savedRecord;
        HumanTest::TearDown();
    }
    CharacterRecord m_savedRecord{};
};

TEST_P(LevelColourTest, FollowsTheLevelDifference) {
    const LevelCase& c = GetParam();
    KXHuman* pOwn = AddHuman(5);
    pOwn->m_Score.m_nLevel = int16_t(c.nOwnLevel);
    // The colour is measured against this character. As the test without an own character shows,
    // leaving it unset would make every row white.
    m_pField->m_pMyHuman = pOwn;
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    // The second tier is switched on by two things together: byte 5 of the first equipment entry,
    // reached through a raw byte pointer, and bit 30 of the learned mask. Both are written in the
    // other case too, so nothing left in the record decides the result.
    reinterpret_cast<uint8_t*>(&rRecord.m_aEquipment[0])[5] = c.bTier2 ? 1 : 0;
    rRecord.m_dwLearnedMask = c.bTier2 ? (1u << 30) : 0;
    EXPECT_EQ(GetLevelColour(c.nLevel), c.dwColour);
}

INSTANTIATE_TEST_SUITE_P(Differences, LevelColourTest,
                         testing::Values(LevelCase{100, false, 80, 0xFFA0A0A0}, LevelCase{100, false, 81, 0xFFFFFFFF},
                                         LevelCase{100, false, 109, 0xFFFFFFFF}, LevelCase{100, false, 110, 0xFFFF5050},
                                         LevelCase{100, false, 100, 0xFFFFFFFF}, LevelCase{100, true, 480, 0xFFA0A0A0},
                                         LevelCase{100, true, 509, 0xFFFFFFFF}, LevelCase{100, true, 510, 0xFFFF5050},
                                         LevelCase{100, true, 110, 0xFFA0A0A0}));

TEST_F(HumanTest, WithoutAnOwnCharacterEveryLevelIsWhite) {
    EXPECT_EQ(GetLevelColour(1), 0xFFFFFFFFu);
    EXPECT_EQ(GetLevelColour(900), 0xFFFFFFFFu);
}

// Setting 0 means unset and gives style 2, the same as setting 3; settings 1 and 2 give 0 and 1.
struct StyleCase {
    int nSetting;
    int32_t nStyle;
};

class LabelStyleTest : public HumanTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(LabelStyleTest, IsTheSettingMinusOneOrTwoWhenUnset) {
    GetSettings().m_nMobLevel = GetParam().nSetting;
    EXPECT_EQ(GetLabelStyle(), GetParam().nStyle);
}

INSTANTIATE_TEST_SUITE_P(Settings, LabelStyleTest,
                         testing::Values(StyleCase{0, 2}, StyleCase{1, 0}, StyleCase{2, 1}, StyleCase{3, 2}));

// Ids from 1000 up are non-players, so 999 and 1000 mark the border. A low nibble of 1 to 14 in
// the flags means peaceful: 0xfe has 14 and counts, 0x0f has 15 and does not, and 0x90 has 0
// because its upper bits play no part. Face codes 51 and 68 are peaceful as well, 52 is not.
struct TargetCase {
    // Becomes the suffix of the gtest name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* szName;
    int32_t nId;
    uint8_t byFlags;
    int16_t sFace;
    const char* szShop;
    bool bPeaceful;
    bool bTarget;
};

class FightTargetTest : public HumanTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(FightTargetTest, IsANonPlayerWithoutPeaceOrShop) {
    const TargetCase& c = GetParam();
    KXHuman* p = AddHuman(c.nId);
    p->m_Score.m_byFlags = c.byFlags;
    p->m_sFaceCode = c.sFace;
    std::strcpy(p->m_szShopTitle, c.szShop);
    // The two answers are checked separately because they are not opposites: a player and a
    // character with a shop title are neither peaceful nor a target.
    EXPECT_EQ(p->IsPeacefulNpc(), c.bPeaceful);
    EXPECT_EQ(IsFightTarget(*p), c.bTarget);
}

INSTANTIATE_TEST_SUITE_P(Characters, FightTargetTest,
                         testing::Values(TargetCase{"monster", 1000, 0, 0, "", false, true},
                                         TargetCase{"player", 999, 0, 0, "", false, false},
                                         TargetCase{"merchant_1", 1200, 0x01, 0, "", true, false},
                                         TargetCase{"merchant_14", 1200, 0xfe, 0, "", true, false},
                                         TargetCase{"special_15", 1200, 0x0f, 0, "", false, true},
                                         TargetCase{"facing_only", 1200, 0x90, 0, "", false, true},
                                         TargetCase{"look_51", 1200, 0, 51, "", true, false},
                                         TargetCase{"look_68", 1200, 0, 68, "", true, false},
                                         TargetCase{"look_52", 1200, 0, 52, "", false, true},
                                         TargetCase{"shop", 1200, 0, 0, "Bargains", false, false}),
                         [](const testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.szName); });

// The glow is the level clamped to 0..15: 20 becomes 15, 7 stays 7 and -3 becomes 0. With nGlowOff
// set to 1 even level 20 gives 0.
struct MountGlowCase {
    int32_t nLevel;
    int nGlowOff;
    uint8_t byGlow;
};

class ExtraMountPartsTest : public HumanTest, public testing::WithParamInterface<MountGlowCase> {};

TEST_P(ExtraMountPartsTest, SetsMesh90AndTheClampedGlow) {
    KXHuman* p = AddHuman(5);
    GetSettings().m_nNewMountGlow = GetParam().nGlowOff;
    // Every slot gets a recognisable value first, so the checks can tell slots that were cleared
    // from slots that were never written.
    for (int i = 0; i < 16; ++i) {
        p->m_asMountPart[i] = int16_t(100 + i);
        p->m_acMountPartGlow[i] = 9;
    }
    p->SetExtraMountParts(GetParam().nLevel);
    EXPECT_EQ(p->m_asMountPart[0], 90);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(p->m_asMountPart[i], 0) << i;
    }
    // Mesh slot 6 and glow slot 3 are the first ones the call must leave alone; the reach is six
    // meshes but only three glows.
    EXPECT_EQ(p->m_asMountPart[6], 106);
    EXPECT_EQ(p->m_acMountPartGlow[0], GetParam().byGlow);
    EXPECT_EQ(p->m_acMountPartGlow[1], 0);
    EXPECT_EQ(p->m_acMountPartGlow[2], 0);
    EXPECT_EQ(p->m_acMountPartGlow[3], 9);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExtraMountPartsTest,
                         testing::Values(MountGlowCase{20, 0, 15}, MountGlowCase{15, 0, 15}, MountGlowCase{7, 0, 7},
                                         MountGlowCase{0, 0, 0}, MountGlowCase{-3, 0, 0}, MountGlowCase{20, 1, 0}));

// The result is the look to show, while sAfter is the costume remembered. Item 7634 returns look
// 206 and is stored. Passing 206 afterwards keeps 7634, because that is its own look, unless
// bForce is set; a different look such as 225 drops it to 0.
struct CostumeItemCase {
    const char* szName;
    int16_t sBefore;
    int32_t nCode;
    bool bForce;
    int32_t nResult;
    int16_t sAfter;
};

class SetCostumeItemTest : public HumanTest, public testing::WithParamInterface<CostumeItemCase> {};

TEST_P(SetCostumeItemTest, TurnsACostumeIntoItsLookAndKeepsOrDropsTheCostume) {
    const CostumeItemCase& c = GetParam();
    KXHuman* p = AddHuman(5);
    p->m_sCostumeItem = c.sBefore;
    EXPECT_EQ(p->SetCostumeItem(c.nCode, c.bForce), c.nResult);
    EXPECT_EQ(p->m_sCostumeItem, c.sAfter);
}

INSTANTIATE_TEST_SUITE_P(Codes, SetCostumeItemTest,
                         testing::Values(CostumeItemCase{"costume_item", 0, 7634, false, 206, 7634},
                                         CostumeItemCase{"other_costume", 7634, 7646, false, 32, 7646},
                                         CostumeItemCase{"own_look_keeps", 7634, 206, false, 206, 7634},
                                         CostumeItemCase{"own_look_forced", 7634, 206, true, 206, 0},
                                         CostumeItemCase{"other_look_drops", 7634, 225, false, 225, 0},
                                         CostumeItemCase{"no_costume", 0, 206, false, 206, 0},
                                         CostumeItemCase{"plain_code", 7640, 12, false, 12, 0}),
                         [](const testing::TestParamInfo<CostumeItemCase>& i) { return std::string(i.param.szName); });

class CostumePartTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        // The item definitions are shared, so the whole entry is saved and given known mesh and
        // texture numbers. The test then does not depend on the values loaded for item 7640.
        m_saved = GetItemDef(7640);
        GetItemDef(7640).m_nMeshNumber = 321;
        GetItemDef(7640).m_nTextureNumber = 654;
    }
    void TearDown() override {
        GetItemDef(7640) = m_saved;
        HumanTest::TearDown();
    }
    ItemDef m_saved{};
};

// Slots 0 and 1 take the mesh and texture of the costume item, 2 to 11 become zero and 12 to 15
// keep their 10 + i filling, for example 22 in slot 12.
TEST_F(CostumePartTest, ACostumeReplacesTheFaceAndClearsTheBodyButKeepsTheHands) {
    KXHuman* p = AddHuman(5);
    p->m_sCostumeItem = 7640;
    int16_t as[16];
    for (int i = 0; i < 16; ++i) {
        as[i] = int16_t(10 + i);
    }
    p->GetCostumePart(as);
    EXPECT_EQ(as[0], 321);
    EXPECT_EQ(as[1], 654);
    for (int i = 2; i < 12; ++i) {
        EXPECT_EQ(as[i], 0) << i;
    }
    for (int i = 12; i < 16; ++i) {
        EXPECT_EQ(as[i], 10 + i) << i;
    }
}

TEST_F(CostumePartTest, WithoutACostumeOrWithACodeOutsideTheItemsNothingChanges) {
    KXHuman* p = AddHuman(5);
    // 0 stands for no costume, while 10000 and -5 lie outside the item definitions and must not be
    // used to index them. In all three cases the 16 values come back unchanged.
    for (int16_t sItem : {int16_t(0), int16_t(10000), int16_t(-5)}) {
        p->m_sCostumeItem = sItem;
        int16_t as[16];
        for (int i = 0; i < 16; ++i) {
            as[i] = int16_t(10 + i);
        }
        p->GetCostumePart(as);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(as[i], 10 + i) << sItem << " " << i;
        }
    }
}

class NameLevelTest : public HumanTest {
protected:
    void TearDown() override {
        // Entry 2042 outlives a single test, so a format set by one test would otherwise change
        // the level text expected by the next.
        SetStringTableEntry(2042, "");
        HumanTest::TearDown();
    }
    // A visible level-30 monster's name label rendered once into list 3; the texts of its two sprites.
    std::pair<std::string, std::string> RenderOnce(KXHuman* p) {
        SMobNameText* pName = p->m_pNameLabel.Get();
        pName->SetVisible(1);
        pName->Render(Container().m_aRenderLists, 0.0f, 0.0f, 3, 0);
        return {pName->m_aLineSprites[0].m_szText, pName->m_aLineSprites[1].m_szText};
    }
    SControlContainer& Container() { return *m_pField->m_pControlContainer; }
};

// The character gets no name, hence the "NoName" text, and no own character is set, hence the
// white level colour. Sprite 1 holds the level and must stand left of sprite 0, the name, at the
// same height.
TEST_F(NameLevelTest, AMonsterShowsItsLevelLeftOfItsName) {
    KXHuman* p = AddHuman(1200);
    p->m_Score.m_nLevel = 30;
    auto [strName, strLevel] = RenderOnce(p);
    EXPECT_EQ(strName, "NoName");
    EXPECT_EQ(strLevel, "Lv.30");
    SMobNameText* pName = p->m_pNameLabel.Get();
    EXPECT_EQ(pName->m_nShownLevel, 30);
    EXPECT_EQ(pName->m_dwShownLevelColour, 0xFFFFFFFFu);
    EXPECT_LT(pName->m_aLineSprites[1].m_fX, pName->m_aLineSprites[0].m_fX);
    EXPECT_FLOAT_EQ(pName->m_aLineSprites[1].m_fY, pName->m_aLineSprites[0].m_fY);
    EXPECT_EQ(pName->m_aLineSprites[1].m_nListIndex, 3);
}

TEST_F(NameLevelTest, TheLevelTextComesFromTheTextTableWhenItsFormatFits) {
    SetStringTableEntry(2042, "Level %d");
    KXHuman* p = AddHuman(1200);
    p->m_Score.m_nLevel = 7;
    EXPECT_EQ(RenderOnce(p).second, "Level 7");
}

// The level is a single integer, so %s and %n would make a printf-style call treat it as a
// pointer. Such a format has to be refused before use, and the text falls back to the "Lv." form.
TEST_F(NameLevelTest, ATextTableFormatThatDoesNotFitFallsBackToTheDefault) {
    SetStringTableEntry(2042, "Lv.%s%s%n");
    KXHuman* p = AddHuman(1200);
    p->m_Score.m_nLevel = 7;
    EXPECT_EQ(RenderOnce(p).second, "Lv.7");
}

// Each row differs in one condition from a monster that shows its level: a player id, the dead
// flag, a peaceful flag value of 3, or setting 1, which gives label style 0 instead of 2.
struct NoLevelCase {
    const char* szName;
    int32_t nId;
    int nSetting;
    uint8_t bDead;
    uint8_t byFlags;
};

class NoLevelTest : public NameLevelTest, public testing::WithParamInterface<NoLevelCase> {};

TEST_P(NoLevelTest, ShowsNoLevel) {
    const NoLevelCase& c = GetParam();
    GetSettings().m_nMobLevel = c.nSetting;
    KXHuman* p = AddHuman(c.nId);
    p->m_Score.m_nLevel = 30;
    p->m_bDead = c.bDead;
    p->m_Score.m_byFlags = c.byFlags;
    EXPECT_EQ(RenderOnce(p).second, "");
    // -1 marks that no level is shown, so it can be told from a real level even though the owner's
    // level is 30.
    EXPECT_EQ(p->m_pNameLabel->m_nShownLevel, -1);
}

INSTANTIATE_TEST_SUITE_P(Owners, NoLevelTest,
                         testing::Values(NoLevelCase{"player", 999, 0, 0, 0}, NoLevelCase{"dead", 1200, 0, 1, 0},
                                         NoLevelCase{"peaceful", 1200, 0, 0, 3},
                                         NoLevelCase{"other_style", 1200, 1, 0, 0}),
                         [](const testing::TestParamInfo<NoLevelCase>& i) { return std::string(i.param.szName); });

} // namespace
} // namespace humantest
