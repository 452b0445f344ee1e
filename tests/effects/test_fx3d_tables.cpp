// The physical hit, weapon and skill4 tables: their lines, the hit effects of a blow, weapon glows on a
// hand with the trail binding, and the skill4 sprites.
#include <algorithm>
#include <set>

#include "effects/fx3d_fixture.h"
#include "effects/weapon_effects.h"
#include "models/skinned_model.h"
#include "rules/item_defs.h"
#include "sampledata/sample_items.h"

namespace {

using namespace qeltest;

// Feeds short texts to the parsers of the physical hit, weapon and skill4 tables, then checks the
// effects made from those tables. The parsers write global tables and limits that the spawn and
// attach calls read later, so a test parses or loads first. Hit effects and skill4 sprites are
// read back from the effect group, while a weapon glow is reached through the hand's slot on the
// character's model.
TEST_F(Fx3DTest, PhysSettingsLines) {
    ParsePhysFxSettings("STACK 5\nPFX_MAX 0\nDELAY -5\nDELAY_BOW 40\nSWING -1 90\nSWING 64 7\nSWING 3 45.5\n"
                        "SLASH 4 1 2\nSLASH 2 5 6\nSLASH 3 9\nELEM 8 1\nELEM 7 4\nPFX_ENABLE\nPFX_ENABLE 0 # off\n");
    // Values out of range are pulled to the nearest limit: the stack alpha 5 to 1 and 0 to 0.1,
    // the live limit 0 to 1, the delay -5 to 0.
    EXPECT_FLOAT_EQ(g_fPhysFxStackAlpha, 1.0f);
    EXPECT_EQ(g_nPhysFxLimit, 1);
    EXPECT_EQ(g_nPhysFxDelay, 0);
    EXPECT_EQ(g_nPhysFxBowDelay, 40);
    // Motion -1 sets the default swing, which serves motions that have no angle of their own.
    EXPECT_FLOAT_EQ(g_fPhysSwingDefault, 90.0f);
    EXPECT_FLOAT_EQ(g_aPhysSwing[3], 45.5f);
    // -9999 marks an angle that was not set. It is still here because motion 64 is dropped and not
    // moved to 63.
    EXPECT_FLOAT_EQ(g_aPhysSwing[63], -9999.0f);
    EXPECT_EQ(g_aPhysSlashFx[2][0], 5);
    EXPECT_EQ(g_aPhysSlashFx[2][1], 6);
    EXPECT_EQ(g_aPhysSlashFx[3][0], -1) << "a line short of its values changes nothing";
    EXPECT_EQ(g_aPhysElemFx[7], 4);
    EXPECT_FALSE(g_bPhysFxEnabled);
    ParsePhysFxSettings("STACK 0\n");
    EXPECT_FLOAT_EQ(g_fPhysFxStackAlpha, 0.1f);
}

class Fx3DHitTest : public Fx3DTest {
protected:
    void SetUp() override {
        Fx3DTest::SetUp();
        LoadFx3DDefinitions();
        ParsePhysFxSettings("ELEM 3 1\n");
        m_pAttacker = AddHuman(10, 0.0f, 0.0f);
        // The offset (3, 4) has length 5, so the expected direction has x 3 / 5 = 0.6 and the
        // trail length is exactly 5.
        m_pTarget = AddHuman(11, 3.0f, 4.0f);
        SetClock(1000);
    }
    KXHuman* m_pAttacker = nullptr;
    KXHuman* m_pTarget = nullptr;
};

TEST_F(Fx3DHitTest, ElementOnlyAtFullAlpha) {
    // Slash type 0 gives no slash, so the element stands alone. ELEM 3 1 maps element 3 to effect
    // 1, which is record 256 + 1 = 257.
    SpawnPhysHitFx(m_pAttacker, m_pTarget, 0, 3, 0, false);
    const auto v = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->m_nDefId, 257);
    EXPECT_FLOAT_EQ(v[0]->m_fAlphaScale, 1.0f);
    EXPECT_FLOAT_EQ(v[0]->m_fSwingAngle, 90.0f) << "motion 0 of the sample";
    // The spawn time 1000 plus the 250 ms delay of a close hit; the ranged hit in the next test
    // waits 300.
    EXPECT_EQ(v[0]->m_dwShowTime, 1250u);
    EXPECT_FLOAT_EQ(v[0]->m_vStreakDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(v[0]->m_fTrailLength, 5.0f);
    EXPECT_EQ(v[0]->m_nOwnerId, 11);
}

TEST_F(Fx3DHitTest, SlashAndElementStackAndShareTheDelay) {
    SpawnPhysHitFx(m_pAttacker, m_pTarget, 1, 1, 5, true);
    const auto v = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(v.size(), 2u);
    std::set<int> setIds = {v[0]->m_nDefId, v[1]->m_nDefId};
    EXPECT_EQ(setIds, (std::set<int>{256 + 2, 256 + 1})) << "the ranged slash id and the element id";
    for (KXEffectFx3D* p : v) {
        // With two effects on one blow both take the stack alpha; a single one keeps 1.0.
        EXPECT_FLOAT_EQ(p->m_fAlphaScale, 0.8f);
        EXPECT_EQ(p->m_dwShowTime, 1300u);
        EXPECT_FLOAT_EQ(p->m_fSwingAngle, 160.0f) << "unset motion index";
    }
}

TEST_F(Fx3DHitTest, NothingFarAwayTwiceOrForTheSameObject) {
    m_pScene->m_pMyHuman = AddHuman(1, 40.0f, 40.0f);
    SpawnPhysHitFx(m_pAttacker, m_pTarget, 1, 1, 0, false);
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty());
    // The attacker is now the own character and stands near, so distance can no longer be the
    // reason that nothing appears.
    m_pScene->m_pMyHuman = m_pAttacker;
    SpawnPhysHitFx(m_pAttacker, m_pAttacker, 1, 1, 0, false);
    SpawnPhysHitFx(m_pAttacker, m_pTarget, 0, 0, 0, false);
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty());
    // The blow asks for a slash and an element, but the limit is checked per node, so one of them
    // is made.
    g_nPhysFxLimit = 1;
    SpawnPhysHitFx(m_pAttacker, m_pTarget, 1, 1, 0, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 1u) << "the live limit";
}

TEST_F(Fx3DTest, WeaponLines) {
    // Ranges may overlap and include both ends: 16 lies in 10 to 20 and in 15 to 30, 25 in the
    // second alone, and 31 in neither.
    ParseWeaponFxSettings("ITEM 1 2\nITEM 10 20 3\nITEM 15 30 4 5\nITEM 40 50 32 -7\nBURST 10 20 6 9\n"
                          "WFX_MAX 0\nWFX_ENABLE 0\nTRAIL 56 123456 ff00ff\nTRAIL 9999 1\n");
    ASSERT_EQ(g_vWeaponFxItems.size(), 3u) << "two values are too few";
    EXPECT_EQ(g_vWeaponFxItems[0].nSecondId, -1);
    EXPECT_EQ(FindWeaponFxRange(16, g_vWeaponFxItems), &g_vWeaponFxItems[0]) << "the first line wins";
    EXPECT_EQ(FindWeaponFxRange(25, g_vWeaponFxItems)->nFirstId, 4);
    EXPECT_EQ(FindWeaponFxRange(31, g_vWeaponFxItems), nullptr);
    EXPECT_EQ(g_vWeaponFxItems[2].nFirstId, -1) << "ids outside -1..31 are read as -1";
    EXPECT_EQ(g_vWeaponFxItems[2].nSecondId, -1);
    EXPECT_EQ(g_vWeaponFxBursts[0].nFirstId, 6);
    EXPECT_EQ(g_nWeaponFxLimit, 1);
    EXPECT_FALSE(g_bWeaponFxEnabled);
    EXPECT_EQ(g_nWeaponTrailTexture, 56) << "the second line's number has no file";
    // TRAIL 9999 1 is taken in part: the texture stays 56, but the colour 1 replaces the first
    // one. The second colour of the earlier line and the untouched fifth one remain. Colours are
    // read as hexadecimal.
    EXPECT_EQ(g_aWeaponTrailColors[0], 0x000001u) << "each line writes its colours from the first";
    EXPECT_EQ(g_aWeaponTrailColors[1], 0xFF00FFu);
    EXPECT_EQ(g_aWeaponTrailColors[4], 0xFF3020u);
}

TEST_F(Fx3DTest, WeaponFxMaxSettingReplacesTheLimit) {
    // Set before the load, because LoadWeaponFx puts the setting in place of the table's limit.
    GetSettings().m_nWeaponFxMax = 12;
    LoadWeaponFx();
    EXPECT_EQ(g_nWeaponFxLimit, 12);
}

TEST(WeaponTrailLook, ABindingWithoutAWeaponEffectClearsTheLookAndAHandOutOfRangeIsIgnored) {
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    KXEffectSWSwing trail;
    trail.m_nTextureOverride = 56;
    trail.m_dwTrailColor = 0x3070FFu;
    model.m_apTrails[1] = &trail;
    // Hands are 0 and 1, so 2 must leave the trail as it is; the next call, with hand 1, resets
    // texture and colour to 0.
    BindWeaponTrail(&model, 2, nullptr);
    EXPECT_EQ(trail.m_nTextureOverride, 56);
    BindWeaponTrail(&model, 1, nullptr);
    EXPECT_EQ(trail.m_nTextureOverride, 0);
    EXPECT_EQ(trail.m_dwTrailColor, 0u);
    // The trail is the later local and is destroyed before the model, so the slot must not still
    // point to it when the model's destructor runs.
    model.m_apTrails[1] = nullptr;
}

class Fx3DAttachTest : public Fx3DTest {
protected:
    void SetUp() override {
        Fx3DTest::SetUp();
        // The character owns its model and deletes it with itself.
        m_pHuman = AddHuman(80, 1.0f, 1.0f);
        m_pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
        m_pHuman->m_pSkinnedModel = m_pModel;
        // The item table is shared by the tests. The appearance is saved here and put back in
        // TearDown, so a changed value does not leak into another test.
        m_nOldAppearance = GetItemDef(sampledata::kSampleSword).m_nAppearance;
    }
    void TearDown() override {
        GetItemDef(sampledata::kSampleSword).m_nAppearance = m_nOldAppearance;
        Fx3DTest::TearDown();
    }
    SkinnedModel* m_pModel = nullptr;
    KXHuman* m_pHuman = nullptr;
    int16_t m_nOldAppearance = 0;
};

TEST_F(Fx3DAttachTest, SameItemKeepsTheGlowAppearanceReplacesItCode0RemovesIt) {
    GetItemDef(sampledata::kSampleSword).m_nAppearance = 0;
    AttachWeaponFx(m_pHuman, 1, sampledata::kSampleSword);
    KXEffectWeaponFx* pFirst = m_pModel->m_apWeaponFx[1];
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_nAuraFx[0], 0);
    EXPECT_EQ(pFirst->m_nBurstFx, 1);
    EXPECT_TRUE(pFirst->m_bLocalSpace);
    AttachWeaponFx(m_pHuman, 1, sampledata::kSampleSword);
    EXPECT_EQ(m_pModel->m_apWeaponFx[1], pFirst) << "no flicker";
    // The item code stays the same and only the appearance changes. That alone must replace the
    // glow, and the new one takes the appearance as its colour set.
    GetItemDef(sampledata::kSampleSword).m_nAppearance = 6;
    AttachWeaponFx(m_pHuman, 1, sampledata::kSampleSword);
    ASSERT_NE(m_pModel->m_apWeaponFx[1], nullptr);
    EXPECT_NE(m_pModel->m_apWeaponFx[1], pFirst);
    EXPECT_EQ(m_pModel->m_apWeaponFx[1]->m_nColorSet, 6);
    RunFrame();
    for (int nCode : {0, 10000}) {
        // Puts a glow back in each round, so that the call below has one to remove for 10000 as
        // well as for 0.
        AttachWeaponFx(m_pHuman, 1, sampledata::kSampleSword);
        AttachWeaponFx(m_pHuman, 1, nCode);
        EXPECT_EQ(m_pModel->m_apWeaponFx[1], nullptr) << nCode;
    }
    // Glows that were taken off the hand leave the effect group with this frame.
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectWeaponFx>().empty());
    AttachWeaponFx(m_pHuman, 2, sampledata::kSampleSword);
    EXPECT_EQ(m_pModel->m_apWeaponFx[0], nullptr);
}

TEST_F(Fx3DAttachTest, MatrixReachesTheGlow) {
    AttachWeaponFx(m_pHuman, 0, sampledata::kSampleGreatsword);
    KXEffectWeaponFx* p = m_pModel->m_apWeaponFx[0];
    ASSERT_NE(p, nullptr);
    plat::D3DXMATRIX m;
    plat::D3DXMatrixTranslation(&m, 4.0f, 5.0f, 6.0f);
    SetClock(777);
    // The glow takes its position from the matrix and notes the clock, so a reader can tell how
    // old the matrix is.
    UpdateWeaponFx(m_pModel, 0, m);
    EXPECT_EQ(p->m_dwMatrixTime, 777u);
    EXPECT_FLOAT_EQ(p->m_vPosition.y, 5.0f);
    // Neither a hand out of range nor a null model may crash; there is nothing else to check.
    UpdateWeaponFx(m_pModel, 2, m);
    UpdateWeaponFx(nullptr, 0, m);
}

// nCount and nDuration are compared only when the entry is present, so the refused lines carry 0
// there.
struct Skill4Case {
    const char* szName;
    const char* szLine;
    bool bPresent;
    int nCount;
    int nDuration;
};
class Fx3DSkill4 : public Fx3DTest, public testing::WithParamInterface<Skill4Case> {};
TEST_P(Fx3DSkill4, Lines) {
    const Skill4Case& c = GetParam();
    ParseSkill4FxText(c.szLine);
    // The table starts at skill 200, so 211 is entry 11. The line for skill 248 must leave this
    // entry empty.
    const Skill4FxEntry& r = g_aSkill4Fx[211 - 200];
    EXPECT_EQ(r.m_bPresent, c.bPresent);
    if (c.bPresent) {
        EXPECT_EQ(r.m_nCount, c.nCount);
        EXPECT_EQ(r.m_nDuration, c.nDuration);
    }
}
// The eighth value is the duration, at least 100 ms. The ninth is the count, 1 if missing and held
// within 1 to 4, so 9 becomes 4 and 0 becomes 1.
const Skill4Case kSkill4[] = {
    {"seven_values", "211 467 16 4 3 2.0 1.5\n", false, 0, 0},
    {"eight_values", "211 467 16 4 3 2.0 1.5 800\n", true, 1, 800},
    {"count_9", "211 467 16 4 3 2.0 1.5 800 9\n", true, 4, 800},
    {"count_0", "211 467 16 4 3 2.0 1.5 800 0\n", true, 1, 800},
    {"duration_10", "211 467 16 4 3 2.0 1.5 10 2\n", true, 2, 100},
    {"texture_without_file", "211 100 16 4 3 2.0 1.5 800 2\n", false, 0, 0},
    {"skill_248", "248 467 16 4 3 2.0 1.5 800 2\n", false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DSkill4, testing::ValuesIn(kSkill4),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Fx3DTest, Skill4SpritesWhereNoDefinitionIs) {
    LoadFx3DDefinitions();
    // 20 tenths make the ground 2.0 high at x 4, z 5, where the last sprite is placed.
    m_pScene->m_aCellHeights[5][4] = 20;
    EXPECT_TRUE(HasSkillFx(sampledata::kSampleSkill4SpriteSkill));
    std::vector<KXHuman*> v = {AddHuman(90, 1.0f, 1.0f, 2.0f), AddHuman(91, 3.0f, 3.0f)};
    SpawnSkillFx3D(sampledata::kSampleSkill4SpriteSkill, nullptr, v.data(), 2, 0.0f, 0.0f);
    const auto vSprites = EffectsOf<KXEffectSprite>();
    ASSERT_EQ(vSprites.size(), 4u) << "two on each target";
    EXPECT_EQ(std::count_if(vSprites.begin(), vSprites.end(), [&](auto* p) { return p->m_pLink == v[0]; }), 2);
    for (KXEffectSprite* p : vSprites) {
        if (p->m_pLink == v[0]) {
            EXPECT_FLOAT_EQ(p->m_vPosition.y, 3.0f) << "target height + size / 2";
        }
        EXPECT_FLOAT_EQ(p->m_fLift, 0.5f);
    }
    // A copy, so the changed count does not reach the table.
    Skill4FxEntry entry = *FindSkill4Entry(sampledata::kSampleSkill4SpriteSkill);
    entry.m_nCount = 1;
    // Without a link and with a height of -1000 the sprite takes the ground height 2.0 and is
    // lifted by half its size, 1.0.
    SpawnSkill4Sprites(entry, nullptr, 4.5f, 5.5f, -1000.0f);
    ASSERT_EQ(EffectsOf<KXEffectSprite>().size(), 5u);
    EXPECT_FLOAT_EQ(EffectsOf<KXEffectSprite>()[0]->m_vPosition.y, 2.0f + 1.0f) << "the cell height, lifted";
}

} // namespace

namespace {

using namespace qeltest;

TEST_F(Fx3DTest, TableLinesPastTheirLengthSkipTheTail) {
    std::string strLine = "211 467 16 4 3 2.0 1.5 800";
    // Pads the line to exactly 255 characters, so the 3 is character 256 and is cut off. The count
    // then falls back to 1.
    strLine += std::string(255 - strLine.size(), ' ') + "3";
    ParseSkill4FxText(strLine + "\n");
    EXPECT_EQ(g_aSkill4Fx[11].m_nCount, 1) << "the count past 255 characters is not read";
    std::string strPhys = "DELAY 7";
    // The first line fills its 511 characters exactly, and DELAY_BOW after it must still be read
    // as a new line. In the second line DELAY 1 lies past the limit; read as a line of its own, it
    // would turn the delay from 7 into 1.
    strPhys += std::string(511 - strPhys.size(), ' ') + "\nDELAY_BOW 9" + std::string(600, ' ') + "DELAY 1\n";
    ParsePhysFxSettings(strPhys);
    EXPECT_EQ(g_nPhysFxDelay, 7) << "a long line's tail is no line of its own";
    EXPECT_EQ(g_nPhysFxBowDelay, 9);
}

} // namespace
