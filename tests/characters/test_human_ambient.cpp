// The ambient effects by model kind: which rule a body takes, what each recipe spawns (texture, lifetime,
// sizes, place, blend, motion, colour) on a fake clock with scripted random draws, and the follow rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/human_fixture.h"
#include "characters/kx_human_ambient.h"
#include "characters/kx_human_light.h"
#include "core/core_rand.h"
#include "effects/effect_billboard.h"
#include "effects/fx3d_kinds.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "effects/skill_spchange.h"
#include "field/field_frame_values.h"
#include "field/field_sky_state.h"
#include "models/skinned_model.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "sampledata/sample_ambient_monster.h"
#include "sampledata/sample_data.h"

namespace {

using namespace humantest;

// The scripted random source: every draw returns the same value.
int32_t g_nRandValue = 7;
// A constant draw makes every random offset a number that can be worked out by hand. With the
// default 7, a jitter of (draw mod 10 - 5) x 0.05 comes to 2 x 0.05 = 0.1, and a test that needs
// another offset writes g_nRandValue before its update.
int32_t ScriptedRand() {
    return g_nRandValue;
}

// The recipes read and write process-wide values (the random source, the zone kind, the sky state,
// the saved scene light), so the fixture keeps what it found and puts it back. A new global used
// by a recipe needs the same treatment, or one test's result would depend on which test ran before
// it.
class AmbientTest : public HumanTest {
protected:
    // The zone and sky are saved before a test body can change them. Forgetting the saved scene
    // light here keeps a flash noted by an earlier test from being given back in the middle of
    // this one.
    void SetUp() override {
        HumanTest::SetUp();
        m_pOldRand = SetRandSource(ScriptedRand);
        g_nRandValue = 7;
        m_nZone = g_nMapZoneKind;
        m_nSky = g_nSkyState;
        ForgetSavedSceneLight();
    }
    // This undoes SetUp while the base fixture is still up, so HumanTest::TearDown comes last.
    // g_nDarkLightRequest is not saved in SetUp. It goes back to a plain 0 because recipe U leaves
    // it at 1.
    void TearDown() override {
        ForgetSavedSceneLight();
        SetRandSource(m_pOldRand);
        g_nMapZoneKind = m_nZone;
        g_nSkyState = m_nSky;
        g_nDarkLightRequest = 0;
        HumanTest::TearDown();
    }
    // Builds a character that is ready for ChooseAmbientRow or UpdateAmbientEffects. m_asPart
    // holds mesh and texture in pairs, so entries 0 and 1 belong to part 0. The spawn timers are
    // not set here, and a test that depends on an interval sets them itself.
    KXHuman* MakeBody(int32_t nKind, int16_t nMesh, int16_t nTexture = 0) {
        KXHuman* p = AddHuman(1500);
        p->m_nModelClass = nKind;
        p->m_asPart[0] = nMesh;
        p->m_asPart[1] = nTexture;
        p->m_fX = 100.0f;
        p->m_fHeight = 5.0f;
        p->m_fZ = 200.0f;
        for (int i = 0; i < 11; ++i) {
            // Anchor i is (10i, 1 + i, -3i), for example (30, 4, -9) for anchor 3. Every
            // coordinate differs from anchor to anchor, so a spark placed at the wrong one fails
            // on x, y and z alike.
            p->m_aAnchors[i] = Vector3{10.0f * float(i), 1.0f + float(i), -3.0f * float(i)};
        }
        return p;
    }
    // The billboards in the effect group, oldest first (a new child goes in front).
    std::vector<KXEffectBillBoard*> Sparks() const {
        // The list runs from newest to oldest, so inserting at the front of the vector turns it
        // round and v[0] is the first spark spawned. Children of other types are skipped. The
        // pointers are borrowed from the group and hold only as long as the group keeps its
        // children.
        std::vector<KXEffectBillBoard*> v;
        for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* b = dynamic_cast<KXEffectBillBoard*>(p)) {
                v.insert(v.begin(), b);
            }
        }
        return v;
    }
    // Counts direct children, not grandchildren. Because of dynamic_cast, an object of a class
    // derived from T counts too.
    template <class T> size_t CountIn(TreeNode* pGroup) const {
        size_t n = 0;
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            n += dynamic_cast<T*>(p) != nullptr ? 1 : 0;
        }
        return n;
    }
    // Packs the colour as 0xAARRGGBB, so alpha 255, red 0, green 170, blue 102 reads 0xFF00AA66.
    // The casts come before the shifts because a byte would otherwise be promoted to signed int,
    // where 255 << 24 does not fit.
    static uint32_t Colour(const KXEffectBillBoard* p) {
        return (uint32_t(p->m_nAlpha) << 24) | (uint32_t(p->m_nRed) << 16) | (uint32_t(p->m_nGreen) << 8) |
               uint32_t(p->m_nBlue);
    }
    RandSource m_pOldRand = nullptr;
    int32_t m_nZone = 0;
    int32_t m_nSky = 0;
};

// One body and the rule it must get. The rows are filled by position, so the field order is part
// of the table: a case that needs a late field such as nHeadItem has to spell out all the defaults
// before it, and a new field belongs at the end.
struct RowCase {
    const char* szName;
    int32_t nKind;
    int16_t nMesh;
    int16_t nTexture;
    AmbientRow eRow;
    // Written to m_asPart[4], the mesh entry of part 2. Kind 38 needs 14 here for recipe G.
    int16_t nPart2Mesh = 0;
    // Written to m_cTeam. With the same kind 38 body, 0 gives RecipeG and 1 gives FollowBack, so
    // the back piece is asked about before the body mesh.
    uint8_t nBack = 0;
    float fScale = 1.0f;
    int32_t nMotion = 0;
    int32_t nZone = 0;
    uint8_t bStealth = 0;
    uint8_t bGoldGlow = 0;
    // Puts an effect into m_apAuraA[0]. Kind 36 follows its glows only when one is attached; the
    // same body without it falls through to MountSparkle.
    bool bAnchorEffect = false;
    int16_t nHeadItem = 0;
};

// Many rows come in pairs that differ in one input and so mark where a rule ends. Kind 25 with
// mesh 3 gives RecipeH at texture 8, RecipeL at scale 1.2 and MountSparkle at scale 1.17.
// MountSparkle is the result expected when no rule for the body applies, which makes it the other
// half of most pairs.
const RowCase kRowCases[] = {
    {"glow_kind36", 36, 0, 0, AmbientRow::FollowGlows, 0, 0, 1.0f, 0, 0, 0, 0, true},
    {"glow_gold_status", 10, 0, 0, AmbientRow::FollowGlows, 0, 0, 1.0f, 0, 0, 0, 1, true},
    {"kind36_without_effect", 36, 0, 0, AmbientRow::MountSparkle},
    {"kind32_any_mesh", 32, 5, 0, AmbientRow::Kind32},
    {"kind23_always_follows", 23, 6, 0, AmbientRow::FollowTwo},
    {"kind21_mesh10", 21, 10, 0, AmbientRow::FollowTwo},
    {"kind16_mesh6", 16, 6, 0, AmbientRow::RecipeD},
    {"kind16_mesh0_tex1", 16, 0, 1, AmbientRow::RecipeE},
    {"kind16_mesh0_tex0", 16, 0, 0, AmbientRow::MountSparkle},
    {"kind30_mesh2", 30, 2, 0, AmbientRow::RecipeF},
    {"kind30_mesh4", 30, 4, 0, AmbientRow::RecipeG},
    {"kind30_mesh3", 30, 3, 0, AmbientRow::RecipeL},
    {"kind38_body14_no_back", 38, 0, 0, AmbientRow::RecipeG, 14, 0},
    {"kind38_back", 38, 0, 0, AmbientRow::FollowBack, 14, 1},
    {"kind25_mesh3_tex8", 25, 3, 8, AmbientRow::RecipeH},
    {"kind25_mesh12", 25, 12, 0, AmbientRow::RecipeH},
    {"kind25_mesh3_large", 25, 3, 0, AmbientRow::RecipeL, 0, 0, 1.2f},
    {"kind25_mesh3_small", 25, 3, 0, AmbientRow::MountSparkle, 0, 0, 1.17f},
    {"kind28_mesh2", 28, 2, 0, AmbientRow::RecipeI},
    {"kind22", 22, 0, 0, AmbientRow::RecipeJ},
    {"kind27", 27, 9, 0, AmbientRow::RecipeJ},
    {"kind18_motion5", 18, 0, 0, AmbientRow::RecipeK, 0, 0, 1.0f, 5},
    {"kind18_motion1", 18, 0, 0, AmbientRow::MountSparkle, 0, 0, 1.0f, 1},
    {"kind21_mesh4", 21, 4, 0, AmbientRow::RecipeM},
    {"kind29_mesh1", 29, 1, 0, AmbientRow::FollowOne},
    {"kind33_zone2", 33, 1, 0, AmbientRow::ZoneGlow, 0, 0, 1.0f, 0, 2},
    {"kind33_zone0", 33, 1, 0, AmbientRow::MountSparkle, 0, 0, 1.0f, 0, 0},
    {"kind16_mesh7", 16, 7, 0, AmbientRow::RecipeQ},
    {"kind39", 39, 3, 0, AmbientRow::Follow39},
    {"kind56_mesh0", 56, 0, 0, AmbientRow::RecipeS},
    {"kind66", 66, 0, 0, AmbientRow::RecipeT},
    {"kind66_stealthed", 66, 0, 0, AmbientRow::MountSparkle, 0, 0, 1.0f, 0, 0, 1},
    {"kind67", 67, 0, 0, AmbientRow::RecipeU},
    {"costume4162", 5, 0, 0, AmbientRow::RecipeX, 0, 0, 1.0f, 0, 0, 0, 0, false, 4162},
    {"costume4163", 5, 0, 0, AmbientRow::MountSparkle, 0, 0, 1.0f, 0, 0, 0, 0, false, 4163},
};

class AmbientRowTest : public AmbientTest, public testing::WithParamInterface<RowCase> {};

// Asks for the choice alone and spawns nothing, so no clock or timer is set. The inputs are
// written after MakeBody, which would otherwise overwrite the parts.
TEST_P(AmbientRowTest, TheFirstMatchingRuleRuns) {
    const RowCase& c = GetParam();
    KXHuman* p = MakeBody(c.nKind, c.nMesh, c.nTexture);
    p->m_asPart[4] = c.nPart2Mesh;
    p->m_cTeam = c.nBack;
    p->m_fScale = c.fScale;
    p->m_nMotion = c.nMotion;
    g_nMapZoneKind = c.nZone;
    p->m_bInvisible = c.bStealth;
    p->m_bAffect31 = c.bGoldGlow;
    p->m_sHeadItem = c.nHeadItem;
    // This effect lives on the stack and joins no group, as the choice needs no more than an
    // attached effect. It is destroyed when the body ends, so the slot must be null again before
    // that or the character would keep a dangling pointer.
    KXEffectBillBoard glow(0, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
    if (c.bAnchorEffect) {
        p->m_apAuraA[0] = &glow;
    }
    EXPECT_EQ(ChooseAmbientRow(*p), c.eRow);
    p->m_apAuraA[0] = nullptr;
}

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, AmbientRowTest, testing::ValuesIn(kRowCases),
                         [](const testing::TestParamInfo<RowCase>& i) { return std::string(i.param.szName); });

// The interval test is a strict "more than". With the last spawn at 49700 the clock 50000 is 300
// ms later and gives nothing, while 50001 is 301 ms later and gives the seven sparks.
TEST_F(AmbientTest, RecipeDSparksAt301MsNotAt300) {
    KXHuman* p = MakeBody(16, 6);
    p->m_fScale = 2.0f;
    g_nGameTime = 50000;
    p->m_dwAmbientSpawnTime = 50000 - 300;
    p->UpdateAmbientEffects();
    EXPECT_TRUE(Sparks().empty());

    g_nGameTime = 50001;
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 7u);
    // The timer takes the current clock, not the old time plus 300, so a late frame does not bring
    // a burst of catch-up spawns. The next spawn needs a clock past 50301, and 50100 below is only
    // 99 ms on.
    EXPECT_EQ(p->m_dwAmbientSpawnTime, 50001u);
    // rand() 7 gives the jitter (7 mod 10 - 5) x 0.05 = 0.1 on x and on z.
    for (int k = 1; k <= 7; ++k) {
        // Spark k - 1 belongs to anchor k, since recipe D starts at anchor 1 and leaves anchor 0
        // out. For k = 3 the spark stands at (30.1, 4, -8.9): jitter on x and z, none on y.
        const KXEffectBillBoard* b = v[size_t(k - 1)];
        EXPECT_EQ(b->m_nTexture, 0);
        EXPECT_EQ(b->m_nLifeTime, 2500);
        EXPECT_FLOAT_EQ(b->m_vSize.x, 3.0f);
        EXPECT_FLOAT_EQ(b->m_vSize.y, 3.0f);
        EXPECT_FLOAT_EQ(b->m_vSize.z, 3.0f);
        EXPECT_NEAR(b->m_vPosition.x, p->m_aAnchors[k].x + 0.1f, 1e-4f) << k;
        EXPECT_FLOAT_EQ(b->m_vPosition.y, p->m_aAnchors[k].y);
        EXPECT_NEAR(b->m_vPosition.z, p->m_aAnchors[k].z + 0.1f, 1e-4f) << k;
        EXPECT_EQ(b->m_nBlendMode, 1);
        EXPECT_EQ(b->m_nMotion, 0);
        EXPECT_EQ(Colour(b), 0xFF00AA66u);
    }
    // The next frame is inside the interval again.
    g_nGameTime = 50100;
    p->UpdateAmbientEffects();
    EXPECT_EQ(Sparks().size(), 7u);
}

// One timed recipe. The texture, lifetime, colour and blend describe the oldest spark of a spawn;
// the later ones may differ, as the second spark of recipe G does with its lifetime.
struct TimedCase {
    const char* szName;
    int32_t nKind;
    int16_t nMesh;
    int16_t nTexture;
    // Milliseconds that must be exceeded, not just reached, before the recipe spawns again.
    uint32_t uEvery;
    size_t uCount;
    int32_t nSparkTexture;
    int32_t nLifeTime;
    uint32_t dwColour;
    int32_t nBlend;
    int16_t nPart2Mesh = 0;
    float fScale = 1.0f;
};

// The same recipe can appear under two bodies. G gives the same spark for kinds 30 and 38, while L
// changes colour with the body: 0xFFFF6666 for kind 25 and 0xFF66FF66 for kind 30. A row has to
// meet the choosing rule as well, which is why G_kind38 carries mesh 14 and L_kind25 scale 1.5.
const TimedCase kTimedCases[] = {
    {"B_kind32", 32, 1, 0, 500, 6, 119, 3000, 0xFFFFFFFF, 0},
    {"D_kind16", 16, 6, 0, 300, 7, 0, 2500, 0xFF00AA66, 1},
    {"E_kind16", 16, 0, 1, 300, 1, 0, 2500, 0xFFAAAAAA, 1},
    {"F_kind30", 30, 1, 0, 300, 1, 0, 2500, 0xFFAAAAAA, 1},
    {"G_kind30", 30, 4, 0, 100, 2, 0, 1500, 0xFFFF6666, 1},
    {"G_kind38", 38, 0, 0, 100, 2, 0, 1500, 0xFFFF6666, 1, 14},
    {"I_kind28", 28, 2, 0, 1000, 6, 0, 1500, 0xFF00FF00, 0},
    {"L_kind25", 25, 3, 0, 100, 2, 0, 1500, 0xFFFF6666, 1, 0, 1.5f},
    {"L_kind30", 30, 3, 0, 100, 2, 0, 1500, 0xFF66FF66, 1},
    {"M_kind21", 21, 4, 0, 100, 4, 0, 1500, 0xFFFFAA66, 1},
    {"Q_kind16", 16, 7, 0, 100, 2, 0, 1500, 0xFFFF8800, 1},
};

class AmbientTimedTest : public AmbientTest, public testing::WithParamInterface<TimedCase> {};

// Two updates one millisecond apart stand on either side of the interval. For the 500 ms row the
// last spawn is 79500, so 80000 is exactly 500 ms later and stays empty, and 80001 spawns.
TEST_P(AmbientTimedTest, SpawnsOnlyAfterItsInterval) {
    const TimedCase& c = GetParam();
    KXHuman* p = MakeBody(c.nKind, c.nMesh, c.nTexture);
    p->m_asPart[4] = c.nPart2Mesh;
    p->m_fScale = c.fScale;
    g_nGameTime = 80000;
    p->m_dwAmbientSpawnTime = 80000 - c.uEvery;
    p->UpdateAmbientEffects();
    EXPECT_TRUE(Sparks().empty());
    g_nGameTime = 80001;
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    // The size is asserted, not just expected, because v[0] below would be read from an empty
    // vector if the recipe had spawned nothing.
    ASSERT_EQ(v.size(), c.uCount);
    EXPECT_EQ(p->m_dwAmbientSpawnTime, 80001u);
    EXPECT_EQ(v[0]->m_nTexture, c.nSparkTexture);
    EXPECT_EQ(v[0]->m_nLifeTime, c.nLifeTime);
    EXPECT_EQ(Colour(v[0]), c.dwColour);
    EXPECT_EQ(v[0]->m_nBlendMode, c.nBlend);
}

INSTANTIATE_TEST_SUITE_P(Recipes, AmbientTimedTest, testing::ValuesIn(kTimedCases),
                         [](const testing::TestParamInfo<TimedCase>& i) { return std::string(i.param.szName); });

// The table test looks at the first spark alone, so this one checks the rest of the pair or set:
// which anchor each spark takes and which ones live 1900 ms in place of 1500.
TEST_F(AmbientTest, TheTwoSparkRecipesGiveTheSecondSparkTheLongerLifeAndTheirOwnAnchors) {
    // Recipe G of kind 38 starts one anchor later than kind 30's; M puts both lifetimes on anchors 1 and 2.
    KXHuman* p = MakeBody(38, 0);
    p->m_asPart[4] = 14;
    g_nGameTime = 90000;
    p->UpdateAmbientEffects();
    auto v = Sparks();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1]->m_nLifeTime, 1900);
    EXPECT_NEAR(v[0]->m_vPosition.x, p->m_aAnchors[2].x + 0.1f, 1e-4f);
    EXPECT_NEAR(v[1]->m_vPosition.x, p->m_aAnchors[3].x + 0.1f, 1e-4f);

    // The two sparks of the first body stay in the group and only the new body is updated, so the
    // total is 2 + 4 = 6 and the new sparks start at index 2.
    KXHuman* q = MakeBody(21, 4);
    q->UpdateAmbientEffects();
    v = Sparks();
    ASSERT_EQ(v.size(), 6u);
    const int32_t anLife[4] = {1500, 1500, 1900, 1900};
    const int anAnchor[4] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[size_t(2 + i)]->m_nLifeTime, anLife[i]) << i;
        EXPECT_NEAR(v[size_t(2 + i)]->m_vPosition.x, q->m_aAnchors[anAnchor[i]].x + 0.1f, 1e-4f) << i;
    }
}

// Recipe B adds no jitter, so the positions equal the anchors exactly although the draw is 7. Its
// six sparks use anchors 0 to 5, one lower than the start of recipe D. The sizes 2.1 and 2.3 hold
// for scale 2.
TEST_F(AmbientTest, RecipeBSparksStartAtTheirAnchorsAndFade) {
    KXHuman* p = MakeBody(32, 1, 0);
    p->m_fScale = 2.0f;
    g_nGameTime = 20000;
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[size_t(i)]->m_vPosition, p->m_aAnchors[i]);
        EXPECT_EQ(v[size_t(i)]->m_vBase, p->m_aAnchors[i]);
        EXPECT_EQ(v[size_t(i)]->m_nColorMode, 3);
    }
    EXPECT_FLOAT_EQ(v[0]->m_vSize.x, 2.1f);
    EXPECT_FLOAT_EQ(v[0]->m_vSize.y, 2.3f);
    EXPECT_FLOAT_EQ(v[0]->m_vGrowth.x, 0.0001f);
}

// Recipe H waits for more than 1000 ms on m_dwAmbientSpawnTime2. At 30001 the first timer is just
// 1 ms old, so a recipe that read it by mistake would spawn nothing and fail the count.
TEST_F(AmbientTest, RecipeHRunsOnTheSecondTimerWithRisingSparksAndAGroundShade) {
    KXHuman* p = MakeBody(25, 12);
    p->m_fScale = 1.0f;
    p->m_fYaw = 0.0f;
    g_nRandValue = 2; // r = 2 mod 3 = 2; q = 2
    g_nGameTime = 30000;
    p->m_dwAmbientSpawnTime = 30000; // the first timer is not the one H reads
    p->m_dwAmbientSpawnTime2 = 29000;
    p->UpdateAmbientEffects();
    EXPECT_TRUE(Sparks().empty());
    g_nGameTime = 30001;
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(p->m_dwAmbientSpawnTime2, 30001u);
    // Spark 1: e = 0.3 x 1 x 2 = 0.6; sizes (0.1 r + 1.2 s, s + 0.3, ...).
    EXPECT_EQ(v[1]->m_nTexture, 89);
    EXPECT_EQ(v[1]->m_nLifeTime, 3000);
    EXPECT_FLOAT_EQ(v[1]->m_vSize.x, 1.4f);
    EXPECT_FLOAT_EQ(v[1]->m_vSize.y, 1.3f);
    EXPECT_NEAR(v[1]->m_vPosition.x, 100.6f, 1e-4f);
    // The height is measured from the character, not from an anchor: 5.0 + 1.6 - 0.6 = 6.0, where
    // 0.6 is the offset e that also moves x from 100 to 100.6.
    EXPECT_NEAR(v[1]->m_vPosition.y, 5.0f + 1.6f - 0.6f, 1e-4f);
    EXPECT_EQ(v[1]->m_vBase, v[1]->m_vPosition);
    EXPECT_EQ(v[1]->m_nMotion, 1);
    EXPECT_FLOAT_EQ(v[1]->m_fMoveY, -2.0f);
    EXPECT_EQ(v[1]->m_nBlendMode, 0);
    // The shade goes into the ground effect group, so it is not among the two sparks counted above
    // and needs its own count.
    ASSERT_EQ(CountIn<KXShade>(m_pField->m_pGroundEffectGroup), 1u);
    auto* pShade = dynamic_cast<KXShade*>(m_pField->m_pGroundEffectGroup->GetFirstChild());
    ASSERT_NE(pShade, nullptr);
    EXPECT_EQ(pShade->m_nTexture, 89);
    EXPECT_EQ(pShade->m_nFadeMode, 0);
    EXPECT_EQ(pShade->m_nLifeTime, 3000u);
    EXPECT_NEAR(pShade->m_fTextureAngle, 2.0f * 3.14159265f / 6.0f, 1e-5f);
}

struct FrameCase {
    const char* szName;
    int32_t nKind;
    int16_t nMesh;
    size_t uPerFrame;
    uint32_t dwFirstColour;
    // The expected m_fMoveY of the first spark. A 0.0 here means "not checked", as in the row of
    // recipe K, so a recipe whose true value is 0 can't be checked through this field.
    float fFirstRise;
    int32_t nMotion = 0;
};

const FrameCase kFrameCases[] = {
    {"J_kind22", 22, 0, 1, 0xFFFFFFCC, -1.0f},
    {"J_kind27", 27, 0, 1, 0xFFFFDD88, -1.0f},
    {"K_kind18", 18, 0, 2, 0xFFFF6666, 0.0f, 5},
    {"S_kind56", 56, 0, 1, 0xFFFF7777, -3.0f},
    {"T_kind66", 66, 0, 5, 0xFFAAAACC, 0.9f},
};

class AmbientFrameTest : public AmbientTest, public testing::WithParamInterface<FrameCase> {};

// The spawn timer equals the clock and the clock stands still, so a recipe with an interval would
// give nothing. Both updates must spawn all the same, which for recipe T makes 2 x 5 = 10 sparks.
TEST_P(AmbientFrameTest, SpawnsEveryDrawnFrame) {
    const FrameCase& c = GetParam();
    KXHuman* p = MakeBody(c.nKind, c.nMesh);
    p->m_nMotion = c.nMotion;
    g_nGameTime = 40000;
    p->m_dwAmbientSpawnTime = 40000;
    p->UpdateAmbientEffects();
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 2 * c.uPerFrame);
    EXPECT_EQ(Colour(v[0]), c.dwFirstColour);
    // For a row with rise 0.0 the value is compared with itself, so the line passes whatever the
    // recipe set.
    EXPECT_FLOAT_EQ(v[0]->m_fMoveY, c.fFirstRise == 0.0f ? v[0]->m_fMoveY : c.fFirstRise);
    EXPECT_EQ(v[0]->m_nBlendMode, 1);
}

INSTANTIATE_TEST_SUITE_P(Recipes, AmbientFrameTest, testing::ValuesIn(kFrameCases),
                         [](const testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.szName); });

// Anchor 8 is (80, 9, -24), so the first three sparks stand at (79.96, 9.6, -24.14). The last two
// keep the plain heights of anchors 9 and 10, which are 10 and 11.
TEST_F(AmbientTest, RecipeTPlacesItsThreeSparksOverAnchor8AndTwoAtAnchors9And10) {
    KXHuman* p = MakeBody(66, 0);
    g_nRandValue = 13; // x: (13 mod 6 - 3) x 0.02 = -0.04; z: (13 mod 40 - 20) x 0.02 = -0.14; r = 13
    p->UpdateAmbientEffects();
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[size_t(i)]->m_vPosition.x, p->m_aAnchors[8].x - 0.04f, 1e-4f);
        EXPECT_NEAR(v[size_t(i)]->m_vPosition.y, p->m_aAnchors[8].y + 0.6f, 1e-4f);
        EXPECT_NEAR(v[size_t(i)]->m_vPosition.z, p->m_aAnchors[8].z - 0.14f, 1e-4f);
        EXPECT_EQ(v[size_t(i)]->m_nLifeTime, 500);
    }
    EXPECT_NEAR(v[0]->m_vSize.y, 1.304f, 1e-5f);
    EXPECT_EQ(Colour(v[2]), 0xFF1111AAu);
    EXPECT_FLOAT_EQ(v[2]->m_vSize.x, 1.5f);
    EXPECT_NEAR(v[3]->m_vPosition.y, p->m_aAnchors[9].y, 1e-5f);
    EXPECT_NEAR(v[4]->m_vPosition.y, p->m_aAnchors[10].y, 1e-5f);
    EXPECT_EQ(v[4]->m_nLifeTime, 700);
    EXPECT_FLOAT_EQ(v[4]->m_fMoveY, -0.5f);
    EXPECT_EQ(Colour(v[4]), 0xFFFFAAAAu);
}

// m_bAffect32 marks the shield as already retuned. The first update sets the flag, the duration
// and a height offset of -0.37 from the draw 37; a second update that finds the flag set must not
// write them again.
TEST_F(AmbientTest, RecipeSRetunesTheFourthShieldOnce) {
    KXHuman* p = MakeBody(56, 0);
    auto* pShield = new KXSkillMagicShield(p, 4);
    m_pField->m_pEffectGroup->AddChild(pShield);
    p->m_apShield[4] = pShield;
    g_nRandValue = 37;
    p->UpdateAmbientEffects();
    EXPECT_EQ(p->m_bAffect32, 1);
    EXPECT_EQ(pShield->m_dwDuration, 3000u);
    EXPECT_FLOAT_EQ(pShield->m_fHeightOffset, -0.37f);
    // The next frame leaves the shield alone while the flag stays.
    pShield->m_fHeightOffset = 5.0f;
    p->UpdateAmbientEffects();
    EXPECT_FLOAT_EQ(pShield->m_fHeightOffset, 5.0f);
    // The shield is a child of the effect group and the character merely points to it, so the slot
    // is emptied before teardown.
    p->m_apShield[4] = nullptr;
    // The spark: x + (37 mod 40 - 5) x 0.02 = +0.64.
    const auto v = Sparks();
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(v[0]->m_vPosition.x, p->m_aAnchors[0].x + 0.64f, 1e-4f);
}

// Follows one flash from start to end. Recipe U saves the scene values and overwrites them, and
// the light step of the player's own character later gives them back, so the test needs both the
// flashing body and an own character with a model.
TEST_F(AmbientTest, RecipeUDarkensTheFieldAndTheOwnCharacterRestoresItASecondLater) {
    KXHuman* pOwn = AddHuman(7);
    m_pField->m_pMyHuman = pOwn;
    pOwn->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    KXHuman* p = MakeBody(67, 0);
    // Override 3, sky 2 and zone 4 are the values to be saved. They differ from the flash values
    // 12, 0 and 1, so a restore that did nothing would show.
    m_pField->m_nSkyOverride = 3;
    g_nSkyState = 2;
    g_nMapZoneKind = 4;
    g_nGameTime = 10000;
    p->UpdateAmbientEffects();
    EXPECT_EQ(m_pField->m_bLightBlackout, 1);
    EXPECT_EQ(g_nDarkLightRequest, 1) << "the render device reads the same flag";
    EXPECT_EQ(m_pField->m_nSkyOverride, 12);
    EXPECT_EQ(g_nSkyState, 0);
    EXPECT_EQ(g_nMapZoneKind, 1);
    // Two timed sparks at anchors 8 and 9, then the per-frame one at anchor 10.
    const auto v = Sparks();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0]->m_nTexture, 56);
    EXPECT_EQ(v[0]->m_nColorMode, 0);
    EXPECT_EQ(Colour(v[0]), 0xFF0088FFu);
    EXPECT_EQ(v[2]->m_nLifeTime, 1500);
    EXPECT_EQ(Colour(v[2]), 0xFFAAAAFFu);

    // Still flashing a frame later: the light step of the own character leaves everything.
    g_nGameTime = 10500;
    // This second flash frame moves the restore time: 11400 is 1400 ms after the first flash but
    // only 900 ms after this one. It must not save again, because the scene now holds 12, 0 and 1
    // and the real values would be lost.
    p->UpdateAmbientEffects();
    g_nGameTime = 11400;
    pOwn->UpdateModelLighting();
    EXPECT_EQ(m_pField->m_nSkyOverride, 12);
    EXPECT_TRUE(HasSavedSceneLight());
    // 1000 ms after the last flash frame the saved values come back.
    g_nGameTime = 11500;
    // 11500 - 10500 is exactly 1000, and that is enough. The restore counts from "at least",
    // whereas the spawn intervals count from "more than".
    pOwn->UpdateModelLighting();
    EXPECT_EQ(m_pField->m_nSkyOverride, 3);
    EXPECT_EQ(g_nSkyState, 2);
    EXPECT_EQ(g_nMapZoneKind, 4);
    EXPECT_FALSE(HasSavedSceneLight());
}

// The "Now" fields are the scene as it stands when the restore runs, and the "After" fields are
// what must be left behind. The saved values are the same in every row: override 3, sky 2, zone 4.
struct RestoreCase {
    const char* szName;
    int32_t nOverrideNow;
    int32_t nSkyNow;
    int32_t nZoneNow;
    bool bOtherGround;
    int32_t nOverrideAfter;
    int32_t nSkyAfter;
    int32_t nZoneAfter;
};

// Only what still holds the flash value is given back; the zone kind only on the same ground.
const RestoreCase kRestoreCases[] = {
    {"all_flash_values", 12, 0, 1, false, 3, 2, 4},
    {"sky_changed_since", 12, 5, 1, false, 3, 5, 4},
    {"override_changed", 13, 0, 1, false, 13, 2, 4},
    {"zone_changed", 12, 0, 3, false, 3, 2, 3},
    {"other_ground", 12, 0, 1, true, 3, 2, 1},
};

class SceneLightRestoreTest : public AmbientTest, public testing::WithParamInterface<RestoreCase> {};

// The flash is noted while the scene holds 3, 2 and 4, then the row's values are written by hand
// as if something had changed them since. With sky 5 in place of the flash value 0, the sky stays
// 5, while override 12 goes back to 3 and zone 1 to 4.
TEST_P(SceneLightRestoreTest, GivesBackWhatTheFlashStillHolds) {
    const RestoreCase& c = GetParam();
    m_pField->m_nSkyOverride = 3;
    g_nSkyState = 2;
    g_nMapZoneKind = 4;
    NoteSceneLightFlash(m_pField, 1000);
    m_pField->m_nSkyOverride = c.nOverrideNow;
    g_nSkyState = c.nSkyNow;
    g_nMapZoneKind = c.nZoneNow;
    // The address of this int stands in for another ground. It may be compared but never
    // dereferenced, as there is no KXGround behind it, and the field's pointer is cleared again
    // before the checks.
    int nGround = 0;
    if (c.bOtherGround) {
        m_pField->m_pCurrentGround = reinterpret_cast<KXGround*>(&nGround);
    }
    // At 1999 the flash is 999 ms old, so nothing is given back and the saved light is kept. The
    // call at 2000 reaches the full second.
    RestoreSceneLightAfterFlash(1999);
    EXPECT_TRUE(HasSavedSceneLight());
    RestoreSceneLightAfterFlash(2000);
    m_pField->m_pCurrentGround = nullptr;
    EXPECT_EQ(m_pField->m_nSkyOverride, c.nOverrideAfter);
    EXPECT_EQ(g_nSkyState, c.nSkyAfter);
    EXPECT_EQ(g_nMapZoneKind, c.nZoneAfter);
    EXPECT_FALSE(HasSavedSceneLight());
}

INSTANTIATE_TEST_SUITE_P(Restores, SceneLightRestoreTest, testing::ValuesIn(kRestoreCases),
                         [](const testing::TestParamInfo<RestoreCase>& i) { return std::string(i.param.szName); });

// Once the flashed scene is no longer the current one, the saved values are dropped at once, here
// after 1 ms and not after the full second. The old override stays 12 because those values belong
// to a scene that is gone.
TEST_F(AmbientTest, ASceneChangeDropsTheSavedLightWithoutTouchingTheNewScene) {
    m_pField->m_nSkyOverride = 3;
    NoteSceneLightFlash(m_pField, 1000);
    m_pField->m_nSkyOverride = 12;
    g_pCurrentScene = nullptr;
    RestoreSceneLightAfterFlash(1001);
    // The fixture's scene becomes current again before the checks, so that later code and teardown
    // do not meet a null scene.
    g_pCurrentScene = m_pField;
    EXPECT_FALSE(HasSavedSceneLight());
    EXPECT_EQ(m_pField->m_nSkyOverride, 12);
}

// Each attached effect is moved to a fixed anchor, some with a raise. Effect 5 goes to anchor 2 at
// (20, 3, -6) and is lifted by 0.6 to y = 3.6. The raises 0.2 and 0.6 are the values for scale 2.
TEST_F(AmbientTest, FollowRulesMoveTheAttachedEffectsOntoTheirAnchors) {
    KXHuman* p = MakeBody(37, 0);
    p->m_fScale = 2.0f;
    KXEffectBillBoard* apGlow[7];
    for (auto*& g : apGlow) {
        g = new KXEffectBillBoard(0, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
        m_pField->m_pEffectGroup->AddChild(g);
    }
    for (int i = 0; i < 7; ++i) {
        p->m_apAuraA[i] = apGlow[i];
    }
    p->m_apAuraA[2] = nullptr; // an absent effect is skipped
    p->UpdateAmbientEffects();
    const int anAnchor[7] = {8, 9, 1, 6, 7, 2, 3};
    const float afRaise[7] = {0.0f, 0.0f, 0.0f, 0.2f, 0.2f, 0.6f, 0.6f};
    for (int i = 0; i < 7; ++i) {
        if (i == 2) {
            // The billboard still exists in the group but its slot is null, so nobody moves it and
            // it keeps its starting position at the origin.
            EXPECT_EQ(apGlow[i]->m_vPosition, Vector3{});
            continue;
        }
        EXPECT_FLOAT_EQ(apGlow[i]->m_vPosition.x, p->m_aAnchors[anAnchor[i]].x) << i;
        EXPECT_FLOAT_EQ(apGlow[i]->m_vPosition.y, p->m_aAnchors[anAnchor[i]].y + afRaise[i]) << i;
    }
    for (auto*& g : p->m_apAuraA) {
        g = nullptr;
    }
}

// Zone 2 is what turns this rule on; the rule table gives a kind 33 body in zone 0 no glow. The
// effect in slot 4 goes to anchor 4, whose y is 5, and ends at 5.3.
TEST_F(AmbientTest, TheZoneGlowRecoloursAndRaisesTheAnchorEffects) {
    g_nMapZoneKind = 2;
    KXHuman* p = MakeBody(33, 1);
    auto* pGlow = new KXEffectBillBoard(0, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
    m_pField->m_pEffectGroup->AddChild(pGlow);
    p->m_apAuraA[4] = pGlow;
    p->UpdateAmbientEffects();
    EXPECT_EQ(Colour(pGlow), 0xFFFF5500u);
    EXPECT_FLOAT_EQ(pGlow->m_vPosition.y, p->m_aAnchors[4].y + 0.3f);
    p->m_apAuraA[4] = nullptr;
}

// The mount model type and its part 0 mesh must both match. Mount type 31 with mesh 7 leaves the
// flag at 0, and the same mount with mesh 8 sets it.
TEST_F(AmbientTest, OnlyTheMatchingMountSparkles) {
    KXHuman* p = MakeBody(5, 0);
    p->m_pMountModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    p->m_nMountModelType = 31;
    p->m_asMountPart[0] = 7;
    p->UpdateAmbientEffects();
    EXPECT_EQ(p->m_pMountModel->m_bSparkle, 0);
    p->m_asMountPart[0] = 8;
    p->UpdateAmbientEffects();
    EXPECT_EQ(p->m_pMountModel->m_bSparkle, 1);
}

// Shares the first spawn timer with the spark recipes and is strict like them: 980 ms after the
// last wing there is none, at 981 ms there is one and the timer moves to the current clock.
TEST_F(AmbientTest, TheCostumeLeavesAWingEveryMoreThan980Ms) {
    KXHuman* p = MakeBody(5, 0);
    p->m_sHeadItem = 4161;
    g_nGameTime = 70000;
    p->m_dwAmbientSpawnTime = 70000 - 980;
    p->UpdateAmbientEffects();
    EXPECT_EQ(CountIn<KXSkillSpChangeWing>(m_pField->m_pEffectGroup), 0u);
    g_nGameTime = 70001;
    p->UpdateAmbientEffects();
    EXPECT_EQ(CountIn<KXSkillSpChangeWing>(m_pField->m_pEffectGroup), 1u);
    auto* pWing = dynamic_cast<KXSkillSpChangeWing*>(m_pField->m_pEffectGroup->GetFirstChild());
    ASSERT_NE(pWing, nullptr);
    EXPECT_EQ(pWing->m_nKind, 1);
    EXPECT_EQ(p->m_dwAmbientSpawnTime, 70001u);
}

// The billboards inside the two holders are moved, not the holders themselves. The slots are
// crossed against the anchor order, so slot 0 lands on (70, 8, -21) and slot 1 on (60, 7, -18).
TEST_F(AmbientTest, TheWeaponTrailStatusMovesTheWeaponEffectsOntoTheHands) {
    KXHuman* p = MakeBody(5, 0);
    p->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    KXEffectWeaponFx* apHolder[2];
    KXEffectBillBoard* apChild[2];
    for (int i = 0; i < 2; ++i) {
        apHolder[i] = new KXEffectWeaponFx(-1, -1, -1, 0, 0, p->m_pModel, i);
        apChild[i] = new KXEffectBillBoard(0, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
        apHolder[i]->AddChild(apChild[i]);
        p->m_pModel->m_apWeaponFx[i] = apHolder[i];
    }
    p->UpdateAmbientEffects();
    EXPECT_EQ(apChild[0]->m_vPosition, Vector3{}) << "without the status nothing follows";
    p->m_bAffect27 = 1;
    p->UpdateAmbientEffects();
    // The right holder (slot 0) follows anchor 7, the left (slot 1) anchor 6.
    EXPECT_EQ(apChild[0]->m_vPosition, p->m_aAnchors[7]);
    EXPECT_EQ(apChild[1]->m_vPosition, p->m_aAnchors[6]);
    // The holders hang in no effect group, so the test deletes them itself. The check below
    // expects a deleted holder to have cleared its slot in the model, which would otherwise point
    // to freed memory.
    for (KXEffectWeaponFx* pHolder : apHolder) {
        delete pHolder;
    }
    EXPECT_EQ(p->m_pModel->m_apWeaponFx[0], nullptr);
}

// Kind 22 spawns on every update without a timer, so an empty group can only come from the remove
// time being set.
TEST_F(AmbientTest, ARemovedCharacterSpawnsNothing) {
    KXHuman* p = MakeBody(22, 0);
    p->m_dwRemoveTime = 5;
    p->UpdateAmbientEffects();
    EXPECT_TRUE(Sparks().empty());
}

// The order matters: the sample files are written first, LoadItemList reads them, and only then
// can SetModelKind find the class and type of the face item. Part 0 is set by hand afterwards
// because the choice of recipe D depends on the mesh too.
TEST_F(AmbientTest, TheSampleMonsterIsAnAmbientBody) {
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteSampleData(folder.Path()));
    ASSERT_EQ(LoadItemList(), 1);
    KXHuman* p = AddHuman(1800);
    p->SetModelKind(sampledata::kSampleAmbientMonsterFace);
    EXPECT_EQ(p->m_nModelClass, sampledata::kSampleAmbientMonsterClass);
    EXPECT_EQ(p->m_nModelType, sampledata::kSampleAmbientMonsterType);
    p->m_asPart[0] = sampledata::kSampleAmbientMonsterMesh;
    EXPECT_EQ(ChooseAmbientRow(*p), AmbientRow::RecipeD);
    // The body's skeleton is listed and its part 0 mesh 6 file is there.
    const std::string strList = qeltest::ScopedGameFolder::Read("Mesh/BoneAni4.txt");
    EXPECT_NE(strList.find("20 6 4 mesh\\qx20"), std::string::npos);
    EXPECT_FALSE(qeltest::ScopedGameFolder::Read("Mesh/qx200107.msh").empty());
}

} // namespace
