// The area attacks of bosses: the storms around the last found target, the ground shakes kept apart by the
// boss's stamp, the camera shake of skill 115, and skill 110's push-back of the own character with its move
// message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "attack_effects_fixture.h"
#include "fieldinput/field_status_panel.h"
#include "core/camera.h"
#include "core/object_manager.h"
#include "effects/effect_billboard.h"
#include "effects/skill_meteor.h"
#include "field/field_request_state.h"
#include "fieldinput/field_boss_attacks.h"
#include "world/kx_ground.h"

namespace attackfxtest {
namespace {

// Boss messages are played through PlayCasterSkillEffects on a clock standing at 100000, and the
// tests then look for new effects, the quake on the ground, the boss's stamp and the move messages
// sent. Scripted random draws fix the storms' places and delays and the chance of a push, so a
// script must list its values in the order the code draws them. The stamp decides whether the
// ground may shake, and setting it to 99000 keeps shakes out of the tests about storms and pushes.
// The calculation of the push target is also tested alone, without a scene.
constexpr uint16_t kBossId = 1700;

// Adds a ground to the effects fixture, because the shakes are recorded on the field's current
// ground.
class BossAttackTest : public AttackEffectsTest {
protected:
    void SetUp() override {
        AttackEffectsTest::SetUp();
        m_pGround = std::make_unique<KXGround>();
        // The field gets a plain pointer, while the fixture stays the owner of the ground.
        m_pField->m_pCurrentGround = m_pGround.get();
    }
    void TearDown() override {
        // The pointer is cleared before the ground is destroyed and before the base class takes
        // the scene down, so the field never points to a freed ground.
        m_pField->m_pCurrentGround = nullptr;
        m_pGround.reset();
        AttackEffectsTest::TearDown();
    }
    std::vector<uint8_t> Attack(int16_t sSkill, uint16_t wType, std::vector<uint16_t> vTargets) const {
        AttackSpec s;
        s.wType = wType;
        s.sSkill = sSkill;
        s.wAttacker = kBossId;
        s.vTargets = std::move(vTargets);
        return Build(s);
    }
    // Keeps only the move messages out of everything sent. Tests call Sent() just before the
    // attack to drop earlier messages, so a count of 1 belongs to the push.
    std::vector<std::vector<uint8_t>> SentMoves() {
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_Move) {
                v.push_back(m);
            }
        }
        return v;
    }
    std::unique_ptr<KXGround> m_pGround;
};

TEST_F(BossAttackTest, Skill110StormsFallOnTargetsAndAroundTheLastFoundOne) {
    KXHuman* a = Place(kBossId, 500.0f, 500.0f, 1.0f);
    // 100000 - 99000 = 1000 ms, which is not more than the 1700 ms a shake needs.
    AttackStampOf(*a) = 99000; // no shake this time
    Place(2001, 30.0f, 40.0f, 2.0f);
    m_pOwn->m_fX = 0.0f; // far from the boss: no push
    // Per record r1, r2 and, for a storm, its delay.
    Script({2, 15, 500, 4, 11, 250});
    const std::vector<uint8_t> m = Attack(110, MSG_AttackArea, {2001, 3001});
    // The result false lets the caller go on; the empty route in the last test gives true instead.
    EXPECT_FALSE(PlayCasterSkillEffects(m_pField, m.data(), a, nullptr));
    const std::vector<KXSkillMeteorStorm*> v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 2u) << m_effects.Describe();
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.x, 30.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.y, 1.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vTo.y, -3.0f);
    EXPECT_EQ(v[0]->m_nKind, 3);
    EXPECT_EQ(v[0]->m_dwStartTime, 100500u);
    EXPECT_FLOAT_EQ(v[1]->m_vFrom.x, 25.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vFrom.z, 42.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vTo.x, 25.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vTo.y, -3.0f);
    EXPECT_FLOAT_EQ(v[1]->m_vTo.z, 42.0f);
    EXPECT_EQ(v[1]->m_dwStartTime, 100250u);
    EXPECT_TRUE(Fresh<KXEffectBillBoard>("KXEffectBillBoard").empty());
}

// The order of the targets is the point here: 3001 comes first and cannot be found, and without a
// last found target there is no place for its storm. Only 2001 gets one.
TEST_F(BossAttackTest, Skill110MissingTargetsBeforeAnyFoundOneMakeNoStorm) {
    KXHuman* a = Place(kBossId, 500.0f, 500.0f, 1.0f);
    AttackStampOf(*a) = 99000;
    Place(2001, 30.0f, 40.0f, 2.0f);
    m_pOwn->m_fX = 0.0f;
    const std::vector<uint8_t> m = Attack(110, MSG_AttackArea, {3001, 2001});
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<KXSkillMeteorStorm*> v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.x, 30.0f);
}

struct ShakeCase {
    const char* szName;
    uint32_t uStamp;
    bool bShakes;
};

class Skill110ShakeTest : public BossAttackTest, public ::testing::WithParamInterface<ShakeCase> {};

// The limit is exclusive: with the clock at 100000, the stamp 98300 is exactly 1700 ms old and
// holds the shake back, while 98299 is 1701 ms old and lets it through.
TEST_P(Skill110ShakeTest, OnlyMoreThan1700MsAfterTheStamp) {
    const ShakeCase& c = GetParam();
    KXHuman* a = Place(kBossId, 500.0f, 600.0f, 1.0f);
    AttackStampOf(*a) = c.uStamp;
    m_pOwn->m_fX = 0.0f;
    const std::vector<uint8_t> m = Attack(110, MSG_AttackSingle, {3001});
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<KXEffectBillBoard*> v = Fresh<KXEffectBillBoard>("KXEffectBillBoard");
    if (!c.bShakes) {
        EXPECT_TRUE(v.empty());
        // A refused shake must not renew the stamp, or repeated attacks could hold the shakes back
        // forever.
        EXPECT_EQ(AttackStampOf(*a), c.uStamp);
        EXPECT_EQ(m_pGround->m_nQuakeStart, 0u);
        return;
    }
    // The stamp is set 1000 ms into the past, so of the 1700 ms only 700 are left to wait.
    EXPECT_EQ(AttackStampOf(*a), 99000u) << "the next shake may come 700 ms later";
    EXPECT_EQ(m_pGround->m_nQuakeStart, 100000u);
    EXPECT_FLOAT_EQ(m_pGround->m_vQuakeCentre.x, 500.0f);
    // The quake's centre is a point on the ground plane: its y holds the boss's z, 600.
    EXPECT_FLOAT_EQ(m_pGround->m_vQuakeCentre.y, 600.0f);
    // Six rows of six billboards around the boss's x of 500, from 494 to 504.
    ASSERT_EQ(v.size(), 36u);
    int nRaised = 0;
    for (const KXEffectBillBoard* b : v) {
        EXPECT_EQ(b->m_nTexture, 193);
        EXPECT_EQ(b->m_nLifeTime, 4000);
        EXPECT_FLOAT_EQ(b->m_vPosition.y, 1.0f);
        EXPECT_GE(b->m_vPosition.x, 494.0f);
        EXPECT_LE(b->m_vPosition.x, 504.0f);
        if (b->m_bLiftHalfHeight == 1) {
            ++nRaised;
            EXPECT_FLOAT_EQ(b->m_vPosition.x, 502.0f) << "only the row i = 1 stands on its base";
        }
    }
    EXPECT_EQ(nRaised, 6);
}

INSTANTIATE_TEST_SUITE_P(Stamps, Skill110ShakeTest,
                         ::testing::Values(ShakeCase{"LongAgo", 0, true}, ShakeCase{"Exactly1700", 98300, false},
                                           ShakeCase{"Just1701", 98299, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct Skill115Case {
    const char* szName;
    int32_t nRand;
    // Skill 115 needs a stamp more than 4000 ms old: 96000 is exactly 4000 ms old and refuses,
    // 95999 passes.
    uint32_t uStamp;
    bool bShakes;
};

class Skill115Test : public BossAttackTest, public ::testing::WithParamInterface<Skill115Case> {};

// The storm falls in every case; only the shake depends on the draw and the stamp. Sound, camera,
// billboards and stamp must change together or not at all.
TEST_P(Skill115Test, ShakesGroundAndCameraOnADrawAboveFive) {
    const Skill115Case& c = GetParam();
    KXHuman* a = Place(kBossId, 300.0f, 400.0f);
    AttackStampOf(*a) = c.uStamp;
    Place(2001, 302.0f, 401.0f, 1.0f);
    KXCamera* pCamera = m_pManager->GetCamera();
    // Starts from a known kind, so that 11 can only come from the shake and 0 shows that the
    // camera was left alone.
    pCamera->m_nMotionKind = 0;
    Script({c.nRand});
    const std::vector<uint8_t> m = Attack(115, MSG_AttackSingle, {2001});
    // Empties the list of sounds, so the search for sound 160 sees only those of this attack.
    m_sounds.Take();
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<KXSkillMeteorStorm*> v = Fresh<KXSkillMeteorStorm>("KXSkillMeteorStorm");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0]->m_vFrom.y, 10.0f);
    EXPECT_FLOAT_EQ(v[0]->m_vTo.y, -4.0f);
    const std::vector<int32_t> vSounds = m_sounds.Take();
    const bool bSound = std::find(vSounds.begin(), vSounds.end(), 160) != vSounds.end();
    EXPECT_EQ(bSound, c.bShakes);
    EXPECT_EQ(pCamera->m_nMotionKind, c.bShakes ? 11 : 0);
    EXPECT_EQ(Fresh<KXEffectBillBoard>("KXEffectBillBoard").size(), c.bShakes ? 36u : 0u);
    // A shake sets the stamp 2000 ms into the past, which leaves 2000 of the 4000 ms to wait.
    EXPECT_EQ(AttackStampOf(*a), c.bShakes ? 98000u : c.uStamp);
}

INSTANTIATE_TEST_SUITE_P(Draws, Skill115Test,
                         ::testing::Values(Skill115Case{"Six", 6, 0, true}, Skill115Case{"Five", 5, 0, false},
                                           Skill115Case{"NineButRecentStamp", 9, 96000, false},
                                           Skill115Case{"NineStampLongEnough", 19, 95999, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(BossAttackTest, Skill116LaysTheShockGridEveryTime) {
    KXHuman* a = Place(kBossId, 300.0f, 400.0f);
    // The stamp equals the current time, which would stop the shakes of skills 110 and 115; skill
    // 116 lays its grid regardless.
    AttackStampOf(*a) = 100000;
    const std::vector<uint8_t> m = Attack(116, MSG_AttackSingle, {3001});
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    EXPECT_EQ(Fresh<KXEffectBillBoard>("KXEffectBillBoard").size(), 36u);
    EXPECT_EQ(m_pGround->m_nQuakeStart, 0u) << "no ground shake for 116";
}

TEST_F(BossAttackTest, TheTwinEmitterBodySparksInsteadOfItsBossAttack) {
    // The last argument gives the boss model 56, the body whose sparks replace the grid that skill
    // 116 lays in the test above.
    KXHuman* a = Place(kBossId, 300.0f, 400.0f, 0.0f, 56);
    Place(2001, 302.0f, 401.0f, 1.0f);
    const std::vector<uint8_t> m = Attack(116, MSG_AttackSingle, {2001});
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    EXPECT_TRUE(Fresh<KXEffectBillBoard>("KXEffectBillBoard").empty());
    EXPECT_EQ(m_effects.Fresh("KXEffectSpark").size(), 1u);
}

struct TargetCase {
    int x;
    int z;
    int step;
    int tx;
    int tz;
};

class PushTargetTest : public ::testing::TestWithParam<TargetCase> {};

// Each axis is handled alone: within 3 cells of the pivot (2366, 3931) it stays, beyond that it
// moves away by the step, and the result is held to 2341..2391 in x and 3907..3952 in z.
TEST_P(PushTargetTest, AwayFromThePivotBandInsideTheArena) {
    const TargetCase& c = GetParam();
    int tx = 0;
    int tz = 0;
    PushBackTarget(c.x, c.z, c.step, &tx, &tz);
    EXPECT_EQ(tx, c.tx);
    EXPECT_EQ(tz, c.tz);
}

// (2362, 3927) is 4 below the pivot on both axes and moves by 5 to (2357, 3922). For (2388, 3930),
// x would reach 2397 and is cut to 2391, while z lies within the band and stays.
INSTANTIATE_TEST_SUITE_P(Cells, PushTargetTest,
                         ::testing::Values(TargetCase{2366, 3931, 9, 2366, 3931}, // the pivot: no direction
                                           TargetCase{2363, 3928, 5, 2363, 3928}, TargetCase{2369, 3934, 9, 2369, 3934},
                                           TargetCase{2362, 3927, 5, 2357, 3922}, TargetCase{2370, 3935, 9, 2379, 3944},
                                           TargetCase{2341, 3907, 9, 2341, 3907}, // the clamped corner
                                           TargetCase{2391, 3952, 9, 2391, 3952}, TargetCase{2388, 3930, 9, 2391, 3930},
                                           TargetCase{2300, 4000, 5, 2341, 3952}));

// The own character stands 9 cells from the pivot on both axes, and as a bystander it is pushed by
// 9: from (2375, 3940) to (2384, 3949).
TEST_F(BossAttackTest, Skill110PushesTheOwnCharacterWithAMoveMessage) {
    CentreGrid(2366, 3931);
    KXHuman* a = Place(kBossId, 2366.5f, 3931.5f);
    AttackStampOf(*a) = 99000;
    m_pOwn->m_fX = 2375.5f;
    m_pOwn->m_fZ = 3940.5f;
    m_pOwn->m_dwLastMoveRequest = 0;
    // Set so that the last check can show that the push drops the current attack target.
    m_pField->m_pAttackTarget = a;
    g_nLastMoveType = 0;
    Script({0, 0, 7}); // r1, r2 of the record, then the chance: 7 of 10 passes for a bystander
    const std::vector<uint8_t> m = Attack(110, MSG_AttackSingle, {3001});
    Sent();
    EXPECT_FALSE(PlayCasterSkillEffects(m_pField, m.data(), a, nullptr));
    const std::vector<std::vector<uint8_t>> v = SentMoves();
    ASSERT_EQ(v.size(), 1u);
    const std::vector<uint8_t>& mv = v[0];
    ASSERT_EQ(mv.size(), 52u);
    EXPECT_EQ(GetMsgU16(mv.data(), 0), 52);
    EXPECT_EQ(GetMsgId(mv.data()), kOwnId);
    // The target cell appears twice in the message, at bytes 12 and 14 and again at 48 and 50.
    EXPECT_EQ(GetMsgU16(mv.data(), 12), 2384);
    EXPECT_EQ(GetMsgU16(mv.data(), 14), 3949);
    EXPECT_EQ(GetMsgU32(mv.data(), 16), 2u);
    EXPECT_EQ(GetMsgU16(mv.data(), 48), 2384);
    EXPECT_EQ(GetMsgU16(mv.data(), 50), 3949);
    for (size_t i : {20u, 24u, 32u, 44u}) {
        EXPECT_EQ(GetMsgU32(mv.data(), i), 0u) << "byte " << i;
    }
    EXPECT_EQ(g_nLastMoveType, MSG_Move);
    EXPECT_EQ(m_pField->m_nWalkTargetX, 2384);
    EXPECT_EQ(m_pField->m_nWalkTargetY, 3949);
    EXPECT_EQ(m_pField->m_nMoveCellX, 2384);
    EXPECT_EQ(m_pField->m_nMoveCellY, 3949);
    // The push counts as a move request and so starts the waiting time before the next push.
    EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, 100000u);
    EXPECT_EQ(m_pField->m_pAttackTarget.Get(), nullptr);
}

// The push turns the status panel's detail switch on when it is off (the switch flips only on the mounts
// that have the detail).
TEST_F(BossAttackTest, APushOnAMountTurnsTheStatusDetailOn) {
    CentreGrid(2366, 3931);
    KXHuman* a = Place(kBossId, 2366.5f, 3931.5f);
    AttackStampOf(*a) = 99000;
    m_pOwn->m_fX = 2375.5f;
    m_pOwn->m_fZ = 3940.5f;
    m_pOwn->m_dwLastMoveRequest = 0;
    m_pOwn->m_bMounted = 1;
    m_pOwn->m_nMountModelType = 31;
    g_bStatusDetail = 0;
    Script({0, 0, 7});
    const std::vector<uint8_t> m = Attack(110, MSG_AttackSingle, {3001});
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    EXPECT_EQ(SentMoves().size(), 1u);
    EXPECT_EQ(g_bStatusDetail, 1);
    m_pOwn->m_bMounted = 0;
    // The switch is a global, so it is left on for the tests that follow.
    g_bStatusDetail = 1;
}

// A character hit by the skill itself is pushed by 5 cells instead of 9, to (2380, 3945), and the
// draw must be below 4 instead of below 8.
TEST_F(BossAttackTest, AnOwnHitPushesFiveCellsOnFourInTen) {
    CentreGrid(2366, 3931);
    KXHuman* a = Place(kBossId, 2366.5f, 3931.5f);
    AttackStampOf(*a) = 99000;
    m_pOwn->m_fX = 2375.5f;
    m_pOwn->m_fZ = 3940.5f;
    // 100000 - 97999 = 2001 ms, just past the interval.
    m_pOwn->m_dwLastMoveRequest = 97999; // 2000 ms interval for an own hit
    Script({3}); // every draw 3 (the storm draws too): the chance passes
    const std::vector<uint8_t> m = Attack(110, MSG_AttackSingle, {uint16_t(kOwnId)});
    Sent();
    PlayCasterSkillEffects(m_pField, m.data(), a, nullptr);
    const std::vector<std::vector<uint8_t>> v = SentMoves();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), 2380);
    EXPECT_EQ(GetMsgU16(v[0].data(), 14), 3945);
}

struct NoPushCase {
    const char* szName;
    float x;
    float z;
    uint8_t bDead;
    int32_t nMotion;
    uint32_t uLastMove;
    int32_t nChance;
    bool bOwnHit;
};

class NoPushTest : public BossAttackTest, public ::testing::WithParamInterface<NoPushCase> {};

// Each row breaks one condition of the push and meets the others, so a row that fails names the
// condition concerned.
TEST_P(NoPushTest, TheOwnCharacterStays) {
    const NoPushCase& c = GetParam();
    CentreGrid(2366, 3931);
    KXHuman* a = Place(kBossId, 2366.5f, 3931.5f);
    AttackStampOf(*a) = 99000;
    m_pOwn->m_fX = c.x;
    m_pOwn->m_fZ = c.z;
    m_pOwn->m_bDead = c.bDead;
    m_pOwn->m_nMotion = c.nMotion;
    m_pOwn->m_dwLastMoveRequest = c.uLastMove;
    Script({c.nChance}); // every draw the same: the storms of an own hit draw too
    const std::vector<uint8_t> m =
        Attack(110, MSG_AttackSingle, {c.bOwnHit ? uint16_t(kOwnId) : uint16_t(3001)});
    Sent();
    EXPECT_FALSE(PlayCasterSkillEffects(m_pField, m.data(), a, nullptr));
    EXPECT_TRUE(SentMoves().empty());
    // A push that does not happen must leave the time of the last request alone, or it would delay
    // the next one.
    EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, c.uLastMove);
}

// Both intervals are exclusive: a bystander's 1000 ms and an own hit's 2000 ms, reached exactly
// with 99000 and 98000, still refuse. The draws 8 and 4 are the first ones that fail.
INSTANTIATE_TEST_SUITE_P(
    Conditions, NoPushTest,
    ::testing::Values(NoPushCase{"Dead", 2375.5f, 3940.5f, 1, -1, 0, 0, false},
                      NoPushCase{"Motion11", 2375.5f, 3940.5f, 0, 11, 0, 0, false},
                      NoPushCase{"Motion12", 2375.5f, 3940.5f, 0, 12, 0, 0, false},
                      NoPushCase{"FarFromTheBoss", 2390.5f, 3951.5f, 0, -1, 0, 0, false},
                      NoPushCase{"MovedWithinASecond", 2375.5f, 3940.5f, 0, -1, 99000, 0, false},
                      NoPushCase{"OwnHitMovedWithinTwoSeconds", 2375.5f, 3940.5f, 0, -1, 98000, 0, true},
                      NoPushCase{"BystanderDrawsEight", 2375.5f, 3940.5f, 0, -1, 0, 8, false},
                      NoPushCase{"OwnHitDrawsFour", 2375.5f, 3940.5f, 0, -1, 0, 4, true}),
    [](const auto& info) { return std::string(info.param.szName); });

// From cell (2341, 3907) the push points further out and is clamped back to the same cell, so
// there is no route to walk. The call then returns true, with no message sent and no request time
// stored.
TEST_F(BossAttackTest, AnEmptyRouteFromTheClampedCornerEndsTheHandler) {
    // The boss stands 9 and 8 cells from the corner, near enough for the push to be tried at all.
    CentreGrid(2350, 3915);
    KXHuman* a = Place(kBossId, 2350.5f, 3915.5f);
    AttackStampOf(*a) = 99000;
    m_pOwn->m_fX = 2341.5f;
    m_pOwn->m_fZ = 3907.5f;
    Script({0, 0, 0});
    const std::vector<uint8_t> m = Attack(110, MSG_AttackSingle, {3001});
    Sent();
    EXPECT_TRUE(PlayCasterSkillEffects(m_pField, m.data(), a, nullptr));
    EXPECT_TRUE(SentMoves().empty());
    EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, 0u);
}

} // namespace
} // namespace attackfxtest
