// The skill bursts around a point (cure, heal, haste, heavens dust, holy touch, flash) and the judgement
// light.
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "effects/skill_burst.h"
#include "effects/skill_held.h"
#include "effects/skill_judgement.h"
#include "effects/test_skill_classes_fixture.h"

namespace {

using qeltest::kSkillClockStart;
using qeltest::SkillClassTest;

// The cure's rising sparkles (the particle burst may make billboards of its own).
std::vector<KXEffectBillBoard*> Sparkles(const std::vector<KXEffectBillBoard*>& v) {
    std::vector<KXEffectBillBoard*> vOut;
    for (KXEffectBillBoard* p : v) {
        // Exact comparison of floats holds here only because the field is expected to carry the
        // very value of the literal 0.69f. A rise speed that was computed would need a tolerance.
        if (p->m_nMotion == 3 && p->m_fMoveX == 0.69f) {
            vOut.push_back(p);
        }
    }
    return vOut;
}

// One frame rate and the four counts expected at it.
struct CountCase {
    float fRate;
    int32_t nCureParticles, nCureSparkles, nHealParticles, nDust;
};

class BurstCounts : public SkillClassTest, public testing::WithParamInterface<CountCase> {};

TEST_P(BurstCounts, FollowTheFrameRate) {
    const CountCase& c = GetParam();
    // The rate must be set before the counts are asked for and before a skill is built, since
    // BurstCount takes only a table and finds the rate for itself.
    m_pDevice->m_fFrameRate = c.fRate;
    EXPECT_EQ(BurstCount(g_kCureParticles), c.nCureParticles);
    EXPECT_EQ(BurstCount(g_kCureSparkles), c.nCureSparkles);
    EXPECT_EQ(BurstCount(g_kHealParticles), c.nHealParticles);
    EXPECT_EQ(BurstCount(g_kHeavensDust), c.nDust);
    Add(new KXSkillCure(Vector3{1, 2, 3}, 0));
    // The sparkles are counted right after Add, with no frame run, so the cure must have laid its
    // pieces by then. Counting before the dust joins the group keeps the dust out of this figure.
    EXPECT_EQ(Sparkles(Pieces<KXEffectBillBoard>()).size(), size_t(c.nCureSparkles));
    Add(new KXSkillHeavensDust(Vector3{1, 2, 3}, 0));
    size_t uDust = 0;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        // The conditional binds more loosely than &&, so all three tests together choose 1 or 0.
        // Cure pieces are still in the group, and texture and colour tell the dust from them.
        uDust += p->m_nTexture == 0 && p->m_nBlue == 0xFF && p->m_nGreen == 0xEE ? 1 : 0;
    }
    EXPECT_EQ(uDust, size_t(c.nDust));
}

// The tables do not share their boundaries. From 30 to 27 the cure's particles fall from 16 to 12
// while its sparkles stay at 5, and the sparkles drop to 4 only in the row for 22. The 60 and 30
// rows agree, so 30 already belongs to the top row.
const CountCase kCounts[] = {
    {60.0f, 16, 5, 12, 10}, {30.0f, 16, 5, 12, 10}, {27.0f, 12, 5, 8, 8},
    {22.0f, 12, 4, 8, 8},   {15.0f, 8, 4, 5, 5},    {5.0f, 2, 2, 2, 2},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, BurstCounts, testing::ValuesIn(kCounts));

TEST_F(SkillClassTest, CureSparklesRiseInCirclesAroundThePoint) {
    // The particle burst comes first and takes four numbers a billboard (three offsets and a pastel
    // colour); the first sparkle then reads 4, 0, 2.
    qeltest::g_vScriptedRand.assign(size_t(4 * BurstCount(g_kCureParticles)), 0);
    // The zeros must match the number of draws the burst makes. With 16 particles that is 64
    // zeros; one too few or too many would shift 4, 0, 2 away from the first sparkle.
    qeltest::g_vScriptedRand.insert(qeltest::g_vScriptedRand.end(), {4, 0, 2});
    auto* pCure = Add(new KXSkillCure(Vector3{10, 2, 20}, 0));
    EXPECT_EQ(pCure->m_dwDuration, 3000u);
    const auto v = Sparkles(Pieces<KXEffectBillBoard>());
    ASSERT_EQ(v.size(), 5u);
    // Lifetimes run 2000, 2300, 2600, 2900, 3200, so the last sparkle is set to outlive the cure's
    // own 3000 ms. Sizes alternate, starting with the small one.
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_nLifeTime, int32_t(2000 + 300 * i));
        EXPECT_FLOAT_EQ(v[i]->m_vSize.x, i % 2 == 0 ? 0.3f : 0.6f);
        EXPECT_EQ(v[i]->m_nTexture, 56);
        EXPECT_EQ(v[i]->m_nBlendMode, 1);
    }
    // r1 = 4 moves z, r2 = 0 the height and r3 = 2 x.
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.x, 10.0f - 0.3f);
    // Each axis maps its number in its own way: 0 gives -0.3 in height here, while 2 gives -0.3 in
    // x.
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, 2.0f - 0.3f);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.z, 20.0f + 0.3f);
    // The base holds the displaced z, 20 + 0.3, and not the bare z of the point.
    EXPECT_FLOAT_EQ(v[0]->m_vBase.z, 20.3f);
    const auto vShades = Pieces<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nCells, 4);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 3000u);
    EXPECT_EQ(vShades[0]->m_nRed, 0x55);
    EXPECT_EQ(Count<KXEffectParticle>(), 1u);
    // ClassSounds reports each listed sound that was played, so equality also shows that none of
    // the other listed sounds was heard.
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{4});
}

TEST_F(SkillClassTest, CureAndHeavensDustEndOnTimeEvenOutOfView) {
    auto* pCure = Add(new KXSkillCure(Vector3{}, 0));
    auto* pDust = Add(new KXSkillHeavensDust(Vector3{}, 0));
    auto* pHeal = Add(new KXSkillHeal(Vector3{}, 0, nullptr));
    // Clearing the flag by hand puts all three out of view before the clock moves.
    pCure->m_bEnabled = pDust->m_bEnabled = pHeal->m_bEnabled = 0;
    // One millisecond past the cure's duration of 3000.
    At(3001);
    RunFrame();
    EXPECT_EQ(Count<KXSkillCure>(), 0u);
    EXPECT_EQ(Count<KXSkillHeavensDust>(), 0u);
    // The heal waits while it is out of view.
    EXPECT_EQ(Count<KXSkillHeal>(), 1u);
}

// One skill and what it may still make under reduced effects. The skill is given as a maker and
// not as an object, because the table is initialised before a test has set up its scene or the
// flag.
struct ReducedCase {
    const char* szName;
    TreeNode* (*pfnMake)();
    size_t uBillBoards, uRings, uParticles, uShades;
    int32_t nSound;
};

class ReducedBursts : public SkillClassTest, public testing::WithParamInterface<ReducedCase> {};

TEST_P(ReducedBursts, KeepOnlyWhatTheirClassKeeps) {
    const ReducedCase& c = GetParam();
    // The flag has to be set before the maker runs, since the pieces are counted straight after
    // Add.
    g_bReducedEffects = 1;
    Add(c.pfnMake());
    // Particle bursts lay their own billboards of texture 56; the count is of the skill's own pieces.
    size_t uOwn = 0;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        // The cure's sparkles have texture 56 as well, so they are left out of this count along
        // with the particle billboards.
        uOwn += p->m_nTexture != 56 ? 1 : 0;
    }
    EXPECT_EQ(uOwn, c.uBillBoards) << c.szName;
    EXPECT_EQ(Count<KXEffectBillBoard2>(), c.uRings) << c.szName;
    EXPECT_EQ(Count<KXEffectParticle>(), c.uParticles) << c.szName;
    EXPECT_EQ(Count<KXShade>(), c.uShades) << c.szName;
    // The sound is expected in every row, so reducing the effects does not silence a skill.
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{c.nSound}) << c.szName;
}

// A lambda without captures converts to the maker's function pointer only when the return types
// are the same. Without the cast each lambda would return its own class's pointer and the row
// would not compile.
const ReducedCase kReduced[] = {
    {"cure", [] { return static_cast<TreeNode*>(new KXSkillCure(Vector3{}, 0)); }, 0, 0, 0, 1, 4},
    {"heal", [] { return static_cast<TreeNode*>(new KXSkillHeal(Vector3{}, 0, nullptr)); }, 0, 0, 0, 1, 158},
    {"haste", [] { return static_cast<TreeNode*>(new KXSkillHaste(Vector3{}, 0)); }, 1, 0, 0, 0, 159},
    {"dust", [] { return static_cast<TreeNode*>(new KXSkillHeavensDust(Vector3{}, 0)); }, 10, 0, 0, 0, 153},
    {"holy", [] { return static_cast<TreeNode*>(new KXSkillHolyTouch(Vector3{}, 0)); }, 5, 1, 1, 1, 159},
    {"flash", [] { return static_cast<TreeNode*>(new KXSkillFlash(Vector3{}, 0)); }, 4, 2, 0, 1, 159},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, ReducedBursts, testing::ValuesIn(kReduced));

// The colour is packed as ARGB. The flag says whether the column takes the sparks' colour or stays
// white.
struct HasteCase {
    int32_t nKind;
    int32_t nColumnTexture;
    uint32_t dwSparks;
    bool bColumnColored;
};

class Hastes : public SkillClassTest, public testing::WithParamInterface<HasteCase> {};

TEST_P(Hastes, ColourTheirSparksAndColumnByKind) {
    const HasteCase& c = GetParam();
    // A script of one number repeats, so every draw reads 0 and the positions are fixed.
    qeltest::g_vScriptedRand = {0};
    Add(new KXSkillHaste(Vector3{0, 1, 0}, c.nKind));
    const auto v = Pieces<KXEffectBillBoard>();
    // Fifteen sparks come first and the column last. The indices below rely on that order of
    // creation.
    ASSERT_EQ(v.size(), 16u);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(PackArgb(v[i]->m_nAlpha, v[i]->m_nRed, v[i]->m_nGreen, v[i]->m_nBlue), c.dwSparks) << i;
        EXPECT_FLOAT_EQ(v[i]->m_fMoveY, -7.0f);
        // The sideways speed cycles through 0.1, 0.15 and 0.2. Spark 4, for example, has 4 % 3 = 1
        // and so 0.15.
        EXPECT_FLOAT_EQ(v[i]->m_fMoveX, float(i % 3) * 0.05f + 0.1f);
        EXPECT_EQ(v[i]->m_nLifeTime, int32_t(2000 + 300 * i));
    }
    // rand 0: f = -0.3, five above.
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, 1.0f - 0.3f + 5.0f);
    const KXEffectBillBoard* pColumn = v[15];
    EXPECT_EQ(pColumn->m_nTexture, c.nColumnTexture);
    EXPECT_EQ(pColumn->m_nLifeTime, 4000);
    EXPECT_FLOAT_EQ(pColumn->m_vSize.y, 10.0f);
    EXPECT_FLOAT_EQ(pColumn->m_fAngle, 2.792527f);
    // The column stands two above the point, whose height is 1.
    EXPECT_FLOAT_EQ(pColumn->m_vPosition.y, 3.0f);
    const uint32_t dwColumn = PackArgb(pColumn->m_nAlpha, pColumn->m_nRed, pColumn->m_nGreen, pColumn->m_nBlue);
    EXPECT_EQ(dwColumn, c.bColumnColored ? c.dwSparks : 0xFFFFFFFFu);
}

// Kinds 0 and 1 have a column texture of their own and leave it white. Kinds 2 and 4 share texture
// 122, so the tint is what tells their columns apart.
const HasteCase kHastes[] = {
    {0, 52, 0xFFFF0000, false}, {1, 51, 0xFFAA00FF, false}, {2, 122, 0xFF00AA00, true}, {4, 122, 0xFFFFAA00, true}};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, Hastes, testing::ValuesIn(kHastes));

// Type 1 takes a separate path from type 0: no pillars and no particle burst, and sound 158 where
// the type 0 row of kReduced expects 159.
TEST_F(SkillClassTest, HolyTouchOfTypeOneIsOnlyAPurpleRingAndShade) {
    auto* pTouch = Add(new KXSkillHolyTouch(Vector3{2, 1, 2}, 1));
    EXPECT_EQ(pTouch->m_dwDuration, 1000u);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    EXPECT_EQ(Count<KXEffectParticle>(), 0u);
    const auto vRings = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vRings.size(), 1u);
    EXPECT_EQ(PackArgb(vRings[0]->m_nAlpha, vRings[0]->m_nRed, vRings[0]->m_nGreen, vRings[0]->m_nBlue), 0xFFAA77FFu);
    // The ring lies 0.3 above the point's height of 1.
    EXPECT_FLOAT_EQ(vRings[0]->m_vPosition.y, 1.3f);
    const auto vShades = Pieces<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nBlue, 0x88);
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{158});
}

TEST_F(SkillClassTest, HolyTouchPillarsGrowEachFasterThanTheOneBefore) {
    Add(new KXSkillHolyTouch(Vector3{2, 1, 2}, 0));
    std::vector<KXEffectBillBoard*> v;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        if (p->m_nTexture != 56) { // not the particle burst's
            v.push_back(p);
        }
    }
    ASSERT_EQ(v.size(), 5u);
    // Taken from the point (2, 1, 2), the pillars are offset in x and z by (-1, 0), (0, -0.5),
    // (-0.5, 0) and (-0.5, -0.5). Each starts at height 0, one below the point.
    const float kX[4] = {1.0f, 2.0f, 1.5f, 1.5f};
    const float kZ[4] = {2.0f, 1.5f, 2.0f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i]->m_nTexture, 54);
        // The vertical growth runs 0.002, 0.003, 0.004, 0.005 in order of creation.
        EXPECT_FLOAT_EQ(v[i]->m_vGrowth.y, 0.002f + 0.001f * float(i));
        EXPECT_FLOAT_EQ(v[i]->m_vPosition.x, kX[i]);
        EXPECT_FLOAT_EQ(v[i]->m_vPosition.z, kZ[i]);
        EXPECT_FLOAT_EQ(v[i]->m_vPosition.y, 0.0f);
    }
    // The fifth piece is made after the pillars and is told from them by its texture.
    EXPECT_EQ(v[4]->m_nTexture, 55);
    EXPECT_EQ(Count<KXEffectParticle>(), 1u);
}

// ---- judgement ----

struct RingLook {
    // The expected look of one ring. The sign of the spin period is part of the expectation, since
    // paired rings turn opposite ways, and the height is measured from the judgement's point.
    int32_t nTexture;
    float fSize;
    int32_t nSpin;
    uint32_t dwColor;
    float fHeight;
};

// With a mesh kind of -1 the other three mesh fields are not read.
struct JudgementCase {
    int32_t nKind;
    float fScale;
    std::vector<RingLook> vRings; // in creation order
    int32_t nMeshKind;            // -1: none
    float fMeshScaleX, fMeshScaleY;
    uint32_t uMeshLife;
};

class Judgements : public SkillClassTest, public testing::WithParamInterface<JudgementCase> {};

TEST_P(Judgements, MakeTheirKindsRingsAndMesh) {
    const JudgementCase& c = GetParam();
    auto* pJudgement = Add(new KXSkillJudgement(Vector3{0, 1, 0}, c.nKind, c.fScale));
    EXPECT_EQ(pJudgement->m_dwDuration, 300u);
    // The held rings derive from KXEffectBillBoard2, so this finds them as well as a ring the
    // judgement no longer holds.
    const auto vRings = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vRings.size(), c.vRings.size());
    for (size_t i = 0; i < vRings.size(); ++i) {
        const RingLook& r = c.vRings[i];
        EXPECT_EQ(vRings[i]->m_nTexture, r.nTexture) << i;
        // Sizes are products with a scale such as 0.1, which binary floats cannot hold exactly. At
        // the largest size, 64, the tolerance is little more than one float step.
        EXPECT_NEAR(vRings[i]->m_vSize.x, r.fSize, 1e-5f) << i;
        EXPECT_EQ(vRings[i]->m_nSpinPeriod, r.nSpin) << i;
        EXPECT_EQ(PackArgb(vRings[i]->m_nAlpha, vRings[i]->m_nRed, vRings[i]->m_nGreen, vRings[i]->m_nBlue), r.dwColor)
            << i;
        EXPECT_FLOAT_EQ(vRings[i]->m_vPosition.y, 1.0f + r.fHeight) << i;
        EXPECT_EQ(vRings[i]->m_nBlendMode, 1);
    }
    EXPECT_EQ(pJudgement->GetRing(), vRings.front());
    // With three rings the third has taken the second's place, so the judgement can reach the
    // first and the last but not the middle one.
    EXPECT_EQ(pJudgement->GetRing2(), vRings.back());
    const auto vMeshes = Pieces<KXEffectMesh>();
    ASSERT_EQ(vMeshes.size(), c.nMeshKind >= 0 ? 1u : 0u);
    if (c.nMeshKind >= 0) {
        EXPECT_EQ(vMeshes[0]->m_nMesh, 10);
        EXPECT_EQ(vMeshes[0]->m_nKind, c.nMeshKind);
        EXPECT_FLOAT_EQ(vMeshes[0]->m_fScaleX, c.fMeshScaleX);
        EXPECT_FLOAT_EQ(vMeshes[0]->m_fScaleY, c.fMeshScaleY);
        EXPECT_EQ(vMeshes[0]->m_nLifeTime, c.uMeshLife);
    }
    // After 300 ms the judgement and its held rings are gone; a displaced second ring stays.
    At(301);
    RunFrame();
    EXPECT_EQ(Count<KXSkillJudgement>(), 0u);
    EXPECT_EQ(Count<KXEffectBillBoard2>(), c.vRings.size() == 3 ? 1u : 0u);
    // The mesh has its own lifetime, at least 3000 ms or 0 for no end in these rows, so it must
    // survive the judgement.
    EXPECT_EQ(Count<KXEffectMesh>(), vMeshes.size());
}

// For kind 7 the first ring keeps a spin period of 600 at both scales. The periods of the other
// two follow the scale, from 450 and -450 at 0.5 down to 0.
const JudgementCase kJudgements[] = {
    // Scale 0: rings of size 0 that do not turn.
    {7,
     0.0f,
     {{418, 0.0f, 600, 0xFFAAAAAA, 0.31f}, {418, 0.0f, 0, 0xFFAAAAAA, 0.3f}, {419, 0.0f, 0, 0xFFAAAAAA, 0.3f}},
     -1,
     0,
     0,
     0},
    {7,
     0.5f,
     {{418, 2.8f, 600, 0xFFAAAAAA, 0.31f}, {418, 2.8f, 450, 0xFFAAAAAA, 0.3f}, {419, 1.75f, -450, 0xFFAAAAAA, 0.3f}},
     -1,
     0,
     0,
     0},
    {6, 0.1f, {{418, 4.0f, 1000, 0x4433FF33, 0.51f}, {418, 6.4f, -2000, 0xFFAAFFAA, 0.61f}}, -1, 0, 0, 0},
    {5, 0.1f, {{124, 64.0f, 8000, 0x66995533, 0.31f}, {124, 64.0f, -8000, 0x88555555, 0.3f}}, 7, 32.0f, 37.0f, 10000},
    {1, 0.1f, {{124, 4.0f, 5000, 0x88335533, 0.31f}, {124, 4.0f, -5000, 0x88555555, 0.3f}}, 3, 2.0f, 3.0f, 0},
    {3,
     0.1f,
     {{418, 5.6f, 600, 0x883333FF, 0.31f}, {418, 5.6f, 900, 0xFFAAAAAA, 0.3f}, {419, 2.8f, -900, 0xFFAAAAAA, 0.3f}},
     -1,
     0,
     0,
     0},
    {4, 0.1f, {{421, 2.4f, 0, 0x88227777, 0.31f}, {421, 2.4f, 0, 0xFF77FFFF, 0.3f}}, 0, 1.5f, 1.5f, 3000},
    // Outside the table: kind 0's row.
    {12, 0.1f, {{124, 8.0f, 5000, 0x88333355, 0.31f}, {124, 8.0f, -5000, 0x88555555, 0.3f}}, 2, 4.0f, 4.0f, 3000},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, Judgements, testing::ValuesIn(kJudgements));

TEST_F(SkillClassTest, JudgementOfKindZeroSoundsAndKindOneColumnNeverEnds) {
    Add(new KXSkillJudgement(Vector3{}, 0, 0.1f));
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{38});
    UseScene(kSceneKindSelectChar);
    Add(new KXSkillJudgement(Vector3{}, 1, 0.1f));
    // Ten minutes on, the mesh of kind 0 with its 3000 ms would be long over, so the one mesh
    // counted is the column of kind 1, whose lifetime is 0.
    At(600000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillJudgement>(), 0u);
    EXPECT_EQ(Count<KXEffectMesh>(), 1u);
}

TEST_F(SkillClassTest, JudgementRingRemovedFirstIsNotTouched) {
    auto* pJudgement = Add(new KXSkillJudgement(Vector3{}, 2, 0.1f));
    KXHeldBillBoard2* pRing = pJudgement->GetRing();
    ASSERT_NE(pRing, nullptr);
    // The ring is taken out of the tree before it is deleted, so that the tree keeps no pointer to
    // freed memory.
    pRing->Unlink();
    delete pRing;
    // Destroying the ring must clear the judgement's pointer to it. Otherwise the end of the
    // judgement at 301 ms would reach into a freed object.
    EXPECT_EQ(pJudgement->GetRing(), nullptr);
    At(301);
    RunFrame();
    EXPECT_EQ(Count<KXSkillJudgement>(), 0u);
    // The second ring was still held, so the judgement removes it as usual.
    EXPECT_EQ(Count<KXEffectBillBoard2>(), 0u);
}

} // namespace
