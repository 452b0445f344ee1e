// The effects of the attack messages by skill number: the arrow volley's fan, the ten billboards, the
// chain over targets, the two-emitter sparks, the cannon shot and the screen flash with its exclusions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "attack_effects_fixture.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_spark.h"
#include "effects/skill_meteor.h"
#include "effects/skill_timed.h"
#include "rules/skill_rules.h"
#include "world/kx_arrow.h"
#include "world/kx_cannon.h"

namespace attackfxtest {
namespace {

// Plays the effects of single skills and checks the effect objects they leave behind. A test
// places the characters, builds a message, and calls PlayCasterSkillEffects or
// PlayGroundSkillEffects directly; the beam test goes through the object manager's dispatch
// instead. Fresh then returns the objects of one class made since the last Mark, in order of
// creation, which the index-based checks rely on. The result of the two functions says whether the
// handler ends there. Expected times count from a game time of 100000.
constexpr double kPi = 3.14159265358979;
constexpr uint16_t kAttackerId = 1500;

struct Spot {
    float x;
    float z;
};

// Arrow volley cases: the targets found (none: the target point is the aim) and the fan sector they give.
struct VolleyCase {
    const char* szName;
    std::vector<Spot> vTargets;
    uint16_t wPointX;
    uint16_t wPointZ;
    // The 30-degree sector, seen from the attacker, in which the aim lies; 12 can occur and stands
    // for the same directions as 0.
    int nSector;
    float ax = 100.0f;
    float az = 200.0f;
};

// A point at distance 20 from (100, 200) whose direction falls in the middle of sector s.
Spot InSector(int s) {
    // The quarter turn added here cancels against the sine and the negated cosine, so the
    // direction is simply (s + 0.5) x 30 degrees from the x axis towards z. Sector 0 gives 15
    // degrees and the point (119.3, 205.2).
    const double phi = (double(s) + 0.5) * kPi / 6.0 + kPi / 2.0;
    return Spot{float(100.0 + 20.0 * std::sin(phi)), float(200.0 - 20.0 * std::cos(phi))};
}

// The two targets of sector 10 lie 3 to each side of its middle, so the sector must come from
// their mean. The aim point of sector 5 is cut to the whole cell 80, 205; its middle, 80.5, 205.5,
// is seen at about 164 degrees and so is still in sector 5, which spans 150 to 180.
std::vector<VolleyCase> VolleyCases() {
    const Spot s10 = InSector(10);
    return {
        {"SectorZero", {InSector(0)}, 0, 0, 0},
        {"SectorTenFromTwoTargets", {{s10.x - 3.0f, s10.z}, {s10.x + 3.0f, s10.z}}, 0, 0, 10},
        // Just short of a full turn the angle rounds up to 2 pi: index 12 wraps to the directions of sector 0.
        {"FullTurnWrapsToSectorTwelve", {{10.0f, -1e-6f}}, 0, 0, 12, 0.0f, 0.0f},
        {"NoTargetAimsAtThePoint", {}, uint16_t(InSector(5).x), uint16_t(InSector(5).z), 5},
        {"SectorSix", {InSector(6)}, 0, 0, 6},
    };
}

class ArrowVolleyTest : public AttackEffectsTest, public ::testing::WithParamInterface<VolleyCase> {};

// The volley is one arrow for each known target, followed by six more that spread around the aim.
// The function returns false, so the handler goes on after it.
TEST_P(ArrowVolleyTest, OneArrowPerTargetThenSixAlongTheFan) {
    const VolleyCase& c = GetParam();
    KXHuman* a = Place(kAttackerId, c.ax, c.az, 3.0f);
    AttackSpec s;
    s.wType = MSG_AttackMulti;
    s.sSkill = 86;
    s.wAttacker = kAttackerId;
    s.wPointX = c.wPointX;
    s.wPointZ = c.wPointZ;
    float fSumX = 0.0f;
    float fSumZ = 0.0f;
    for (size_t k = 0; k < c.vTargets.size(); ++k) {
        Place(int32_t(2000 + k), c.vTargets[k].x, c.vTargets[k].z, 1.0f);
        s.vTargets.push_back(uint16_t(2000 + k));
        fSumX += c.vTargets[k].x;
        fSumZ += c.vTargets[k].z;
    }
    // Such a record gives no arrow and must not shift the mean, which is why it is left out of the
    // sums above.
    s.vTargets.push_back(999); // a record whose target is not known
    const std::vector<uint8_t> m = Build(s);
    m_effects.Mark();
    EXPECT_FALSE(PlayCasterSkillEffects(m_pField, m.data(), a, nullptr));

    const std::vector<KXArrow*> v = Fresh<KXArrow>("KXArrow");
    ASSERT_EQ(v.size(), c.vTargets.size() + 6) << m_effects.Describe();
    const float n = float(c.vTargets.size());
    // The aim is the mean of the known targets. Without any it is the middle of the message's
    // cell, hence the added half.
    const float cx = n > 0 ? fSumX / n : float(c.wPointX) + 0.5f;
    const float cz = n > 0 ? fSumZ / n : float(c.wPointZ) + 0.5f;
    for (size_t k = 0; k < v.size(); ++k) {
        EXPECT_FLOAT_EQ(v[k]->m_vStart.x, c.ax);
        EXPECT_FLOAT_EQ(v[k]->m_vStart.y, 3.5f);
        EXPECT_FLOAT_EQ(v[k]->m_vStart.z, c.az);
        EXPECT_FLOAT_EQ(v[k]->m_vEnd.y, 3.5f) << "arrows fly level at the attacker's height";
        EXPECT_EQ(v[k]->m_nSubKind, 2);
        EXPECT_EQ(v[k]->m_nType, 152);
        if (k < c.vTargets.size()) {
            EXPECT_FLOAT_EQ(v[k]->m_vEnd.x, c.vTargets[k].x);
            EXPECT_FLOAT_EQ(v[k]->m_vEnd.z, c.vTargets[k].z);
            continue;
        }
        // The six fan arrows run from three sectors before the aim's sector to two after it: for
        // sector 0 that is -3 to 2, for sector 12 it is 9 to 14.
        const int d = c.nSector - 3 + int(k - c.vTargets.size());
        // The second remainder brings negative steps into range, since % keeps the sign in C++: -3
        // becomes 9, which is 270 degrees, and 12 becomes 0.
        const double fan = double(((d % 12) + 12) % 12) * kPi / 6.0;
        // The fan's end points lie on a circle of radius 10 around the aim, not around the
        // attacker.
        EXPECT_NEAR(v[k]->m_vEnd.x, cx + 10.0 * std::cos(fan), 1e-3) << "fan arrow " << d;
        EXPECT_NEAR(v[k]->m_vEnd.z, cz + 10.0 * std::sin(fan), 1e-3) << "fan arrow " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Sectors, ArrowVolleyTest, ::testing::ValuesIn(VolleyCases()),
                         [](const auto& info) { return std::string(info.param.szName); });

struct BillboardCase {
    const char* szName;
    int32_t bReduced;
    // The random numbers handed out in turn. The list is used as a ring, so a single 0 serves all
    // ten billboards.
    std::vector<int32_t> vRand;
};

class TenBillboardsTest : public AttackEffectsTest, public ::testing::WithParamInterface<BillboardCase> {};

// Skill 87 makes ten billboards above the attacker, or none while effects are reduced. The reduced
// case also checks that no random number is consumed.
TEST_P(TenBillboardsTest, CircleOverTheAttackerUnlessEffectsAreReduced) {
    const BillboardCase& c = GetParam();
    KXHuman* a = Place(kAttackerId, 50.0f, 60.0f, 2.0f);
    g_bReducedEffects = c.bReduced;
    Script(c.vRand);
    AttackSpec s;
    s.sSkill = 87;
    s.wAttacker = kAttackerId;
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<KXEffectBillBoard*> v = Fresh<KXEffectBillBoard>("KXEffectBillBoard");
    if (c.bReduced != 0) {
        EXPECT_TRUE(v.empty()) << m_effects.Describe();
        EXPECT_EQ(qeltest::g_uScriptedRandNext, 0u) << "nothing is drawn while effects are reduced";
        return;
    }
    ASSERT_EQ(v.size(), 10u) << m_effects.Describe();
    for (int k = 0; k < 10; ++k) {
        const KXEffectBillBoard* b = v[size_t(k)];
        // One draw per billboard shifts all three axes alike. It goes from -0.3 to 0.1 in steps of
        // 0.1: a draw of 0 gives -0.3, 4 gives 0.1 and 13 gives 13 % 5 - 3 = 0.
        const float d = float(c.vRand[size_t(k) % c.vRand.size()] % 5 - 3) * 0.1f;
        const float size = k % 2 == 0 ? 0.2f : 0.3f;
        EXPECT_EQ(b->m_nTexture, 56);
        // Life times grow by 150 ms each, from 1000 to 2350, so the billboards vanish one after
        // another.
        EXPECT_EQ(b->m_nLifeTime, 1000 + 150 * k);
        EXPECT_FLOAT_EQ(b->m_vSize.x, size);
        // Repeats in threes: 1.1, 1.25, 1.4.
        EXPECT_FLOAT_EQ(b->m_fMoveX, float(k % 3) * 0.15f + 1.1f);
        EXPECT_FLOAT_EQ(b->m_fMoveY, -2.0f);
        EXPECT_EQ(b->m_nMotion, 3);
        EXPECT_EQ(b->m_nBlendMode, 1);
        EXPECT_FLOAT_EQ(b->m_vBase.x, 50.5f + d);
        // The attacker's height 2.0 plus 2.5, plus the draw's shift; x and z start from the
        // position plus a half.
        EXPECT_FLOAT_EQ(b->m_vBase.y, 4.5f + d);
        EXPECT_FLOAT_EQ(b->m_vBase.z, 60.5f + d);
    }
}

INSTANTIATE_TEST_SUITE_P(Skill87, TenBillboardsTest,
                         ::testing::Values(BillboardCase{"Full", 0, {0, 1, 2, 3, 4, 9, 13, 7}},
                                           BillboardCase{"LowDraws", 0, {0}}, BillboardCase{"Reduced", 1, {4}}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The only record names an id that was not placed and the target argument is null, so the skill
// has nothing to link to and must leave no object at all.
TEST_F(AttackEffectsTest, Skill6WithoutATargetCreatesNothing) {
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f);
    AttackSpec s;
    s.sSkill = 6;
    s.wAttacker = kAttackerId;
    s.vTargets = {4321}; // unknown
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

TEST_F(AttackEffectsTest, Skill6SparksToTheTargetsChest) {
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f, 1.0f);
    KXHuman* t = Place(2001, 14.0f, 10.0f, 2.0f);
    AttackSpec s;
    s.sSkill = 6;
    s.wAttacker = kAttackerId;
    s.vTargets = {2001};
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, t);
    const std::vector<KXEffectSpark*> v = Fresh<KXEffectSpark>("KXEffectSpark");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    // The attacker stands at height 1.0, so the spark leaves one unit above its feet; its other
    // end follows the target through the link.
    EXPECT_FLOAT_EQ(v[0]->m_vStart.y, 2.0f);
    EXPECT_EQ(v[0]->m_pLink, t);
    EXPECT_EQ(v[0]->m_dwBeamColor, 0xFF5555FFu);
    EXPECT_EQ(v[0]->m_nLifeTime, 900u) << "1000 ms asked; the spark keeps its last 100 for itself";
}

// Skills 106 and 108 as the game delivers them: a fire beam from a fire body, a spark from anyone.
struct BeamCase {
    const char* szName;
    int16_t sSkill;
    int32_t nModelType;
    int16_t sPartMesh; // part 1's mesh
    const char* szEffect;
    size_t uCount;
};

class BeamSkillTest : public AttackEffectsTest, public ::testing::WithParamInterface<BeamCase> {};

// Sends the message through the object manager's dispatch rather than calling the effect function,
// so the routing by message type is covered as well.
TEST_P(BeamSkillTest, TheAttackMessageStartsTheBeamAtTheAttackersChest) {
    const BeamCase& c = GetParam();
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f, 1.0f, c.nModelType);
    a->m_asPart[2] = c.sPartMesh;
    KXHuman* t = Place(2001, 14.0f, 10.0f, 2.0f);
    AttackSpec s;
    s.sSkill = c.sSkill;
    s.wAttacker = kAttackerId;
    s.vTargets = {2001};
    const std::vector<uint8_t> m = Build(s);
    m_effects.Mark();
    m_pManager->DispatchPacket(GetMsgType(m.data()), m.data());
    // Collected as plain tree nodes because the class differs by case; the cast further down adds
    // the link and colour checks for sparks only.
    const std::vector<TreeNode*> v = Fresh<TreeNode>(c.szEffect);
    ASSERT_EQ(v.size(), c.uCount) << m_effects.Describe();
    if (c.uCount != 0) {
        EXPECT_FLOAT_EQ(a->m_aAnchors[0].y, 2.5f) << "the chest, 1.5 above the feet";
        if (auto* pSpark = dynamic_cast<KXEffectSpark*>(v[0])) {
            EXPECT_EQ(pSpark->m_pLink, t);
            EXPECT_EQ(pSpark->m_dwBeamColor, 0xFFFF3300u);
        }
    }
}

// The two cases of skill 106 share the same mesh and differ in the model type: 20 gets the fire
// effect, 1 gets none. Skill 108 makes its spark with model type 1.
INSTANTIATE_TEST_SUITE_P(Skills106And108, BeamSkillTest,
                         ::testing::Values(BeamCase{"fire_body_106", 106, 20, 2, "KXFireEffect", 1},
                                           BeamCase{"other_body_106", 106, 1, 2, "KXFireEffect", 0},
                                           BeamCase{"spark_108", 108, 1, 5, "KXEffectSpark", 1}),
                         [](const ::testing::TestParamInfo<BeamCase>& i) { return std::string(i.param.szName); });

// The chain of skill 33: who sees the bolts, and the spark form of motion 252.
struct ChainCase {
    const char* szName;
    uint8_t byEcho;
    bool bOwnAttacker;
    uint8_t byMotion;
    size_t uBolts;
    size_t uSparks;
};

class ChainTest : public AttackEffectsTest, public ::testing::WithParamInterface<ChainCase> {};

// Skill 33 strikes each listed target once. Of the four records only 2001 and 2002 count, so two
// effects are the most a case can show.
TEST_P(ChainTest, Skill33BoltsOnEveryOtherTarget) {
    const ChainCase& c = GetParam();
    KXHuman* a = c.bOwnAttacker ? m_pOwn : Place(kAttackerId, 10.0f, 10.0f);
    Place(2001, 12.0f, 10.0f);
    Place(2002, 14.0f, 10.0f);
    const int32_t nSaved = g_aSkillDefs[33].m_nUseCount;
    // The use count limits the length of the chain, so it is raised to keep it from cutting the
    // list short. The table is global, which is why the old value goes back straight after the
    // call.
    g_aSkillDefs[33].m_nUseCount = 13;
    AttackSpec s;
    s.wType = MSG_AttackMulti;
    s.sSkill = 33;
    s.wAttacker = uint16_t(a->m_nValue);
    // The attacker itself and an unknown id are skipped.
    s.vTargets = {2001, uint16_t(a->m_nValue), 3333, 2002};
    s.byEcho = c.byEcho;
    s.byMotion = c.byMotion;
    const std::vector<uint8_t> m = Build(s);
    m_effects.Mark();
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    g_aSkillDefs[33].m_nUseCount = nSaved;
    EXPECT_EQ(m_effects.Fresh("KXSkillThunderBolt").size(), c.uBolts) << m_effects.Describe();
    EXPECT_EQ(m_effects.Fresh("KXEffectSpark").size(), c.uSparks) << m_effects.Describe();
}

// A message without the echo mark shows the bolts. An echo shows them only if the own character
// attacks; another attacker's echo shows nothing. Motion 252 draws sparks instead of bolts, so one
// count is 0 wherever the other is not.
INSTANTIATE_TEST_SUITE_P(Skill33, ChainTest,
                         ::testing::Values(ChainCase{"ServerForm", 0, false, 254, 2, 0},
                                           ChainCase{"OwnEcho", 1, true, 4, 2, 0},
                                           ChainCase{"OthersEchoShowsNothing", 1, false, 4, 0, 0},
                                           ChainCase{"Motion252Sparks", 0, false, 252, 0, 2}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The chain writes a cast record into every target it reaches, with that target's own id as the
// aim, the message's projectile as variant and a time 500 ms ahead. The fresh mark stays 0, and
// the attacker gets no record.
TEST_F(AttackEffectsTest, ChainSkillsGiveEachTargetItsOwnCastRecord) {
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f);
    KXHuman* t1 = Place(2001, 12.0f, 10.0f, 1.0f);
    KXHuman* t2 = Place(2002, 14.0f, 16.0f, 1.0f, 56); // the two-emitter body is aimed at halfway
    KXHuman* t3 = Place(2003, 20.0f, 10.0f);
    AttackSpec s;
    s.wType = MSG_AttackMulti;
    s.sSkill = 2;
    s.wAttacker = kAttackerId;
    s.vTargets = {2001, 2002, 2003};
    s.byProjectile = 7;
    s.byMotion = 254; // six hops at most: all three
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, t1);
    for (KXHuman* t : {t1, t2, t3}) {
        EXPECT_EQ(t->m_sSkillFxSkill, 2);
        EXPECT_EQ(t->m_bSkillFxFresh, 0);
        EXPECT_EQ(t->m_sSkillFxVariant, 7);
        EXPECT_EQ(t->m_nSkillFxTargetId, t->m_nValue);
        EXPECT_EQ(t->m_dwSkillFxTime, 100500u);
    }
    EXPECT_FLOAT_EQ(t1->m_vSkillFxPoint.x, 12.0f);
    // Halfway is measured from the attacker at (10, 10), not from the previous hop: x is (10 + 14)
    // / 2 = 12 and z is (10 + 16) / 2 = 13. From the first target at x 12 it would be x 13. The
    // height stays the target's own 1.0.
    EXPECT_FLOAT_EQ(t2->m_vSkillFxPoint.x, 12.0f);
    EXPECT_FLOAT_EQ(t2->m_vSkillFxPoint.y, 1.0f);
    EXPECT_FLOAT_EQ(t2->m_vSkillFxPoint.z, 13.0f);
    EXPECT_EQ(a->m_sSkillFxSkill, 0) << "the attacker is not a hop of its own chain";
}

// With a use count of 1 only the first record is served, and the second target, though known and
// listed, keeps skill 0. The global table entry is put back before the checks.
TEST_F(AttackEffectsTest, ChainStopsAtTheSkillsTargetCount) {
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f);
    KXHuman* t1 = Place(2001, 12.0f, 10.0f);
    KXHuman* t2 = Place(2002, 14.0f, 10.0f);
    const int32_t nSaved = g_aSkillDefs[41].m_nUseCount;
    g_aSkillDefs[41].m_nUseCount = 1;
    AttackSpec s;
    s.wType = MSG_AttackMulti;
    s.sSkill = 41;
    s.wAttacker = kAttackerId;
    s.vTargets = {2001, 2002};
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, t1);
    g_aSkillDefs[41].m_nUseCount = nSaved;
    EXPECT_EQ(t1->m_sSkillFxSkill, 41);
    EXPECT_EQ(t2->m_sSkillFxSkill, 0);
}

// Skill 140 goes through 13 records and makes a spark for each one it can place. A record with a
// known target links to it; one without is scattered around the last known target.
TEST_F(AttackEffectsTest, TwoEmitterSparksAlternateAndFillMissingTargetsAroundTheLastOne) {
    KXHuman* a = Place(kAttackerId, 10.0f, 10.0f, 0.0f, 56);
    a->m_asPart[0] = 0;
    a->m_avEmitters[0] = Vector3{1.0f, 2.0f, 3.0f};
    a->m_avEmitters[1] = Vector3{4.0f, 5.0f, 6.0f};
    Place(2001, 30.0f, 40.0f, 1.0f);
    // r1, r2 of each record, drawn before its look-up: record 0 (1, 2), record 1 (12, 3), record 2 (0, 17).
    Script({1, 2, 12, 3, 0, 17});
    AttackSpec s;
    s.wType = MSG_AttackMulti;
    s.sSkill = 140;
    s.wAttacker = kAttackerId;
    // The known target stands second, so one record comes before any point is known and the others
    // come after it.
    s.vTargets = {3333, 2001, 3334};
    const std::vector<uint8_t> m = Build(s);
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<KXEffectSpark*> v = Fresh<KXEffectSpark>("KXEffectSpark");
    // Record 0 has no target and no last point yet; records 2 to 12 are filled around the found one.
    ASSERT_EQ(v.size(), 12u) << m_effects.Describe();
    EXPECT_FLOAT_EQ(v[0]->m_vStart.x, 4.0f) << "odd records use the second emitter";
    EXPECT_FLOAT_EQ(v[0]->m_fJitter, 0.2f);
    EXPECT_EQ(v[0]->m_dwBeamColor, 0xFFFF0000u);
    // Record 2 is even, so it leaves from the first emitter. It has no link and a jitter of 0.4
    // instead of 0.2.
    EXPECT_FLOAT_EQ(v[1]->m_vStart.x, 1.0f);
    EXPECT_EQ(v[1]->m_pLink, nullptr);
    EXPECT_FLOAT_EQ(v[1]->m_fJitter, 0.4f);
    // The last known position plus the draw, less 9: 30 + 0 - 9 = 21 here and 40 + 17 - 9 = 48 for
    // z. The height is the target's 1.0 plus one.
    EXPECT_FLOAT_EQ(v[1]->m_vEnd.x, 30.0f + 0.0f - 9.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vEnd.y, 2.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vEnd.z, 40.0f + 17.0f - 9.0f);
}

// The cannon shot: the storm starts at the muzzle of the cannon that stands where the attacker is.
struct CannonCase {
    const char* szName;
    int16_t sItemCode;
    float fRestX;
    bool bFromMuzzle;
};

class CannonTest : public AttackEffectsTest, public ::testing::WithParamInterface<CannonCase> {};

// Skill 97 looks in the field's item group for a cannon at the attacker's place. If one matches,
// the shot starts at its muzzle and the cannon is told to fire; otherwise the shot starts at the
// attacker's own position and the cannon is left alone.
TEST_P(CannonTest, TheShotLeavesFromTheMatchingCannon) {
    const CannonCase& c = GetParam();
    KXHuman* a = Place(kAttackerId, 40.0f, 50.0f, 2.0f);
    // Places the own character 3 and 4 units from the aim at (40, 60), which gives the viewer
    // distance of 5 checked below.
    m_pOwn->m_fX = 43.0f;
    m_pOwn->m_fZ = 64.0f;
    auto* pCannon = new KXCannon();
    pCannon->m_nValue = 15042;
    pCannon->m_Item.m_nItemCode = c.sItemCode;
    pCannon->m_vRestPosition[0] = c.fRestX;
    pCannon->m_vRestPosition[1] = 50.0f;
    // The muzzle lies 2 units ahead along this direction, with z counted downwards: x is 40 + 2 x
    // 0.6 = 41.2 and z is 50 - 2 x 0.8 = 48.4.
    pCannon->m_fDirCos = 0.6f;
    pCannon->m_fDirSin = 0.8f;
    pCannon->m_fMuzzleForward = 2.0f;
    // The group has to exist before the cannon can be added; one that the scene already has is
    // kept.
    if (m_pField->m_pItemGroup == nullptr) {
        m_pField->m_pItemGroup = new TreeNode(0); // the scene deletes it
    }
    m_pField->m_pItemGroup->AddChild(pCannon);
    m_effects.Mark();
    AttackSpec s;
    s.wType = MSG_AttackArea;
    s.sSkill = 97;
    s.wAttacker = kAttackerId;
    s.wPointX = 40;
    s.wPointZ = 60;
    const std::vector<uint8_t> m = Build(s);
    EXPECT_TRUE(PlayGroundSkillEffects(m_pField, m.data(), a, nullptr)) << "the handler ends after the shot";
    const std::vector<KXSkillMeteorStorm*> v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    EXPECT_EQ(v[0]->m_nKind, 2);
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.x, c.bFromMuzzle ? 41.2f : 40.0f);
    // The start height is the same in all cases, the attacker's 2.0 plus one, so only x and z
    // depend on the cannon.
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.y, 3.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.z, c.bFromMuzzle ? 48.4f : 50.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vTo.x, 40.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vTo.y, 1.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vTo.z, 60.0f);
    EXPECT_FLOAT_EQ(v[0]->m_fViewerDistance, 5.0f);
    EXPECT_EQ(pCannon->m_bFireRequest, c.bFromMuzzle ? 1 : 0);
}

// Both the item code and the place have to match. The second case changes only the code, and the
// third moves the cannon by one unit in x.
INSTANTIATE_TEST_SUITE_P(Skill97, CannonTest,
                         ::testing::Values(CannonCase{"MatchingCannon", 746, 40.0f, true},
                                           CannonCase{"OtherItemCode", 745, 40.0f, false},
                                           CannonCase{"OtherPlace", 746, 41.0f, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The screen flash of skill 26: who is spared, and how long the screen stays white.
struct FlashCase {
    const char* szName;
    bool bAttacker;
    int16_t sAttackerGuild;
    int16_t sOwnGuild;
    // The allied guild's word as the object manager holds it; 0 stands for no ally.
    int32_t nAlly;
    bool bOwnHit;
    uint8_t bParty;
    int16_t sAttackerLevel;
    int16_t sOwnLevel;
    uint16_t wMastery;
    // Whether the function tells the handler to stop, which is separate from whether the screen
    // flashes.
    bool bEnds;
    float fDuration; // 0: no flash
};

class ScreenFlashTest : public AttackEffectsTest, public ::testing::WithParamInterface<FlashCase> {};

// The burst effect is made in all cases. What varies is whether the own screen turns white, for
// how long, and whether the handler stops.
TEST_P(ScreenFlashTest, DurationAndExclusions) {
    const FlashCase& c = GetParam();
    KXHuman* a = c.bAttacker ? Place(kAttackerId, 10.0f, 10.0f) : nullptr;
    if (a != nullptr) {
        a->m_sGroupSign = c.sAttackerGuild;
        a->m_bPartyMember = c.bParty;
        a->m_Score.m_nLevel = c.sAttackerLevel;
        // The mastery is copied as two raw bytes to offset 42 of the score, so this line depends
        // on the score's layout and has to follow any change to it.
        std::memcpy(reinterpret_cast<uint8_t*>(&a->m_Score) + 42, &c.wMastery, 2);
    }
    m_pOwn->m_sGroupSign = c.sOwnGuild;
    m_pOwn->m_Score.m_nLevel = c.sOwnLevel;
    // Cut to 16 bits like the guild words it is compared with.
    g_pObjectManager->m_nAllyGuildWord = static_cast<uint16_t>(c.nAlly);
    m_pField->m_fFadeDuration = 0.0f;
    m_pField->m_nFadeStartTime = 0;
    AttackSpec s;
    s.wType = MSG_AttackArea;
    s.sSkill = 26;
    s.wAttacker = kAttackerId;
    // Id 0 fills the record when the own character is not among those hit.
    s.vTargets = {c.bOwnHit ? uint16_t(kOwnId) : uint16_t(0)};
    const std::vector<uint8_t> m = Build(s);
    EXPECT_EQ(PlayGroundSkillEffects(m_pField, m.data(), a, nullptr), c.bEnds);
    EXPECT_EQ(m_effects.Fresh("KXSkillFlash").size(), 1u) << "the burst shows in every case";
    // No flash is recognised by the start time, which must still hold the 0 set above.
    if (c.fDuration == 0.0f) {
        EXPECT_EQ(m_pField->m_nFadeStartTime, 0u);
    } else {
        EXPECT_EQ(m_pField->m_nFadeStartTime, 100000u);
        EXPECT_FLOAT_EQ(m_pField->m_fFadeDuration, c.fDuration);
    }
}

// No attacker, a guild mate or an allied guild ends the handler, but two guild words of 0 do not
// make mates. A party member, or not being hit, only prevents the flash. The word 0x8001 is
// negative as a signed 16-bit number, so it matches the ally only if both are compared as 16-bit
// words. The time stays between 2000 and 4000 ms: levels 90 against 10 give the cap, 1 against 90
// the floor, and an own level of 0 also gives the floor.
INSTANTIATE_TEST_SUITE_P(
    Skill26, ScreenFlashTest,
    ::testing::Values(FlashCase{"NoAttackerEnds", false, 0, 0, 0, true, 0, 10, 10, 100, true, 0.0f},
                      FlashCase{"GuildMateEnds", true, 7, 7, 0, true, 0, 10, 10, 100, true, 0.0f},
                      FlashCase{"AlliedGuildEnds", true, 8, 7, 8, true, 0, 10, 10, 100, true, 0.0f},
                      FlashCase{"AlliedHighGuildWordEnds", true, int16_t(0x8001), 7, 0x8001, true, 0, 10, 10, 100, true,
                                0.0f},
                      FlashCase{"NoGuildWordsFlash", true, 0, 0, 0, true, 0, 10, 10, 75, false, 3000.0f},
                      FlashCase{"OtherGuildFlashes", true, 8, 7, 9, true, 0, 10, 10, 75, false, 3000.0f},
                      FlashCase{"OwnLevelZeroGivesTheLeast", true, 0, 0, 0, true, 0, 90, 0, 100, false, 2000.0f},
                      FlashCase{"StrongCasterIsCapped", true, 0, 0, 0, true, 0, 90, 10, 100, false, 4000.0f},
                      FlashCase{"WeakCasterIsRaised", true, 0, 0, 0, true, 0, 1, 90, 100, false, 2000.0f},
                      FlashCase{"NotHitNoFlash", true, 0, 0, 0, false, 0, 10, 10, 75, false, 0.0f},
                      FlashCase{"PartyMemberNoFlash", true, 0, 0, 0, true, 1, 10, 10, 75, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.szName); });

// The own character is attacker and target at once. It gets no flash although it is listed as hit,
// and the function still returns false, so the handler goes on.
TEST_F(AttackEffectsTest, FlashOfTheOwnCharacterSparesItself) {
    AttackSpec s;
    s.wType = MSG_AttackArea;
    s.sSkill = 26;
    s.wAttacker = uint16_t(kOwnId);
    s.vTargets = {uint16_t(kOwnId)};
    const std::vector<uint8_t> m = Build(s);
    EXPECT_FALSE(PlayGroundSkillEffects(m_pField, m.data(), m_pOwn, m_pOwn));
    EXPECT_EQ(m_pField->m_nFadeStartTime, 0u);
}

// Skill 39 makes five storms from the ground point alone; no attacker or target is passed. The
// last argument chooses between two layouts.
TEST_F(AttackEffectsTest, Skill39StormsTheGroundOrTheWideSquareAfterTheRewrite) {
    AttackSpec s;
    s.wType = MSG_AttackArea;
    s.sSkill = 39;
    s.wPointX = 20;
    s.wPointZ = 30;
    const std::vector<uint8_t> m = Build(s);
    PlayGroundSkillEffects(m_pField, m.data(), nullptr, nullptr, true);
    std::vector<KXSkillMeteorStorm*> v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 5u);
    // The fourth storm lands 0.9 beyond the message's point on both axes, and the fifth is of
    // another kind.
    EXPECT_FLOAT_EQ(v[3]->m_vTo.x, 20.9f);
    EXPECT_FLOAT_EQ(v[3]->m_vTo.z, 30.9f);
    EXPECT_EQ(v[4]->m_nKind, 10);
    EXPECT_FLOAT_EQ(v[4]->m_vTo.y, 2.3f);
    // Marks again so that the second call's five storms are not mixed with those of the first.
    m_effects.Mark();
    PlayGroundSkillEffects(m_pField, m.data(), nullptr, nullptr, false);
    v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 5u);
    // This layout reaches further out: its first storm lands 1.8 before the point in x.
    EXPECT_FLOAT_EQ(v[0]->m_vTo.x, 18.2f);
    EXPECT_EQ(v[3]->m_dwStartTime - v[0]->m_dwStartTime, 600u);
    // The fifth storm is made last but starts 270 ms after the first, and so before the fourth,
    // which waits 600 ms.
    EXPECT_EQ(v[4]->m_dwStartTime - v[0]->m_dwStartTime, 270u);
    EXPECT_EQ(v[4]->m_nKind, 4);
}

// Uses skill 86, which makes arrows when there is an attacker. With a null attacker the function
// returns false and creates nothing.
TEST_F(AttackEffectsTest, WithoutAnAttackerTheCasterSideMakesNothing) {
    AttackSpec s;
    s.sSkill = 86;
    const std::vector<uint8_t> m = Build(s);
    EXPECT_FALSE(PlayCasterSkillEffects(m_pField, m.data(), nullptr, nullptr));
    EXPECT_TRUE(m_effects.Fresh().empty());
}

} // namespace
} // namespace attackfxtest
