// The timed skill effects of a character: which effects each skill number makes once its record's time has
// passed, the range and target rules, the own character's cool-down sync and the two-shot records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_skillfx.h"
#include "core/core_services.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "models/skinned_model.h"
#include "effects/skill_blade.h"
#include "field/field_item_state.h"
#include "human_fx_recorder.h"
#include "rules/character_record.h"
#include "world/kx_arrow.h"

namespace {

using humanfx::HumanFxTest;

// Writes a skill record into a character, moves the clock and calls SpawnSkillEffects, then looks
// at the effects and sounds that came out. Record fills the fields, Spawn sets the time and runs
// the call, and the recorder's Mark sets the point from which Fresh counts, so Mark has to come
// before the Spawn under test. The record waits until the time is later than kFireAt, then fires
// and is cleared, or is given a new time when a second shot follows. The skill use times, the own
// equipment record and the model size table are shared globals, so tests reset or restore them.
constexpr uint32_t kFireAt = 5000;

class HumanSkillFxTest : public HumanFxTest {
protected:
    // Own character and caster share one spot, and the target stands 3 and 4 cells away along x
    // and z, a distance of 5. The ids 1, 10 and 20 come back in later checks of shooter and
    // target.
    void SetUp() override {
        HumanFxTest::SetUp();
        ASSERT_TRUE(m_sounds.Start());
        m_pOwn = AddHuman(1);
        m_pOwn->m_fX = 100.5f;
        m_pOwn->m_fZ = 100.5f;
        MakeOwn(m_pOwn);
        m_pCaster = AddHuman(10);
        Place(m_pCaster, 100.5f, 100.5f);
        m_pTarget = AddHuman(20);
        Place(m_pTarget, 103.5f, 104.5f);
        // The use times outlive a single test; zero means the skill was not used yet, which the
        // cool-down cases start from.
        std::fill(std::begin(g_FieldItemState.m_anSkillUseTimes), std::end(g_FieldItemState.m_anSkillUseTimes), 0u);
        // The item in slot 6 can change the variant of every shot, so it is emptied here and put
        // back in TearDown.
        m_savedRightHand = GetOwnCharacterRecord().m_aEquipment[6].m_nItemCode;
        GetOwnCharacterRecord().m_aEquipment[6].m_nItemCode = 0;
    }
    void TearDown() override {
        GetOwnCharacterRecord().m_aEquipment[6].m_nItemCode = m_savedRightHand;
        HumanFxTest::TearDown();
    }
    // Writes the position fields directly instead of going through SetPosition.
    static void Place(KXHuman* p, float fX, float fZ) {
        p->m_fX = fX;
        p->m_fHeight = 0.0f;
        p->m_fZ = fZ;
    }
    // What the attack message leaves in the caster: a fresh record aimed at the target.
    void Record(KXHuman* pCaster, int16_t sSkill, KXHuman* pTarget, int16_t sVariant = 0) {
        pCaster->m_sSkillFxSkill = sSkill;
        pCaster->m_sSkillFxVariant = sVariant;
        // The fresh flag lets the own character's first firing sync the skill bar time;
        // CooldownSyncTest clears it again for one row.
        pCaster->m_bSkillFxFresh = 1;
        pCaster->m_dwSkillFxTime = kFireAt;
        // An id of -1 stands for a record without a target, which then carries only a fixed point
        // on the ground.
        pCaster->m_nSkillFxTargetId = pTarget != nullptr ? pTarget->m_nValue : -1;
        // The point is copied now, so moving the target afterwards does not change it; tests that
        // move the target do so before calling Record.
        pCaster->m_vSkillFxPoint = pTarget != nullptr ? Vector3{pTarget->m_fX, pTarget->m_fHeight, pTarget->m_fZ}
                                                      : Vector3{110.5f, 0.0f, 110.5f};
    }
    // The clock and the argument get the same time, so code that reads either one sees the same
    // moment.
    void Spawn(KXHuman* p, uint32_t uNow) {
        SetNow(uNow);
        p->SpawnSkillEffects(uNow);
    }

    KXHuman* m_pOwn = nullptr;
    KXHuman* m_pCaster = nullptr;
    KXHuman* m_pTarget = nullptr;
    int16_t m_savedRightHand = 0;
};

// A row names one effect class only, so a skill that shows two kinds takes two rows, as 31, 38 and
// 46 do.
struct SkillCase {
    const char* szName;
    int16_t sSkill;
    const char* szClass; // the effect class the skill shows ("" none)
    // Exact count for szClass alone; it is not read when the class is empty.
    size_t uCount;
    int32_t nSound; // 0: none of its own
};

// The last two rows make neither effect nor sound, yet their records must still be consumed. Skill
// 5 is used again by the cool-down tests, where the absence of effects keeps the use time the only
// thing to look at.
const SkillCase kSkillCases[] = {
    {"Haste3", 3, "KXSkillHaste", 1, 0},
    {"HeadMesh13", 13, "KXEffectMesh", 1, 0},
    {"HeadMesh15", 15, "KXEffectMesh", 1, 0},
    {"Shake8", 8, "", 0, 160},
    {"Shake18", 18, "", 0, 160},
    {"Burst11", 11, "KXEffectBillBoard", 2, 168},
    {"SpeedUp9", 9, "KXSkillSpeedUp", 1, 0},
    {"Swing2", 2, "KXSkillDoubleSwing", 1, 0},
    {"Swing28", 28, "KXSkillDoubleSwing", 1, 0},
    {"StandingCopy20", 20, "KXEffectSkinMesh", 1, 153},
    {"Bash22", 22, "KXSkillBash", 1, 0},
    {"Blades23", 23, "KXSkillFreezeBlade", 4, 0},
    {"Arrow24", 24, "KXSkillMagicArrow", 1, 0},
    {"Cure25", 25, "KXSkillCure", 1, 0},
    {"Heal27", 27, "KXSkillHeal", 1, 0},
    {"Haste31", 31, "KXSkillHaste", 2, 0},
    {"Copy31", 31, "KXEffectSkinMesh", 1, 0},
    {"Fire32", 32, "KXSkillFire", 1, 0},
    {"Spear34", 34, "KXSkillIceSpear", 1, 0},
    {"Crown37", 37, "KXEffectBillBoard", 4, 105},
    {"Arrow38", 38, "KXSkillMagicArrow", 1, 0},
    {"Swing38", 38, "KXSkillDoubleSwing", 1, 0},
    {"Poison40", 40, "KXSkillPoison", 1, 0},
    {"Poison21", 21, "KXSkillPoison", 1, 0},
    {"Haste54", 54, "KXSkillHaste", 1, 0},
    {"Portal42", 42, "KXSkillTownPortal", 1, 0},
    {"Sparks44", 44, "KXEffectBillBoard", 6, 159},
    {"Particles46", 46, "KXEffectParticle", 4, 36},
    {"Shade46", 46, "KXShade", 1, 36},
    {"Judgement48", 48, "KXSkillJudgement", 1, 0},
    {"Copy49", 49, "KXEffectSkinMesh", 1, 0},
    {"Copies50", 50, "KXEffectSkinMesh", 3, 0},
    {"Slash51", 51, "KXSkillSlowSlash", 1, 157},
    {"Rise53", 53, "KXEffectBillBoard", 5, 0},
    {"Glow72", 72, "KXEffectBillBoard", 2, 160},
    {"Shade80", 80, "KXShade", 1, 171},
    {"Rings75", 75, "KXEffectBillBoard", 5, 174},
    {"Meshes76", 76, "KXEffectMesh", 5, 0},
    {"Flares77", 77, "KXEffectBillBoard", 10, 0},
    {"Columns81", 81, "KXEffectBillBoard", 6, 0},
    {"LevelUp85", 85, "KXEffectLevelUp", 1, 37},
    {"SpChange87", 87, "KXSkillSpChange", 1, 0},
    {"Dash88", 88, "KXEffectSkinMesh", 5, 160},
    {"Afterimages89", 89, "KXEffectSkinMesh", 5, 0},
    {"Sound90", 90, "", 0, 169},
    {"Volley79", 79, "KXArrow", 3, 0},
    {"Shot151", 151, "KXArrow", 1, 0},
    {"Shot104", 104, "KXArrow", 1, 0},
    {"NoCase5", 5, "", 0, 0},
    {"OutOfRange96", 96, "", 0, 0},
};

class SkillCaseTest : public HumanSkillFxTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillCaseTest, FiresAfterItsTimeWithTheEffectsOfTheSkill) {
    const SkillCase& c = GetParam();
    Record(m_pCaster, c.sSkill, m_pTarget);
    m_effects.Mark();
    // At its time exactly the record still waits.
    Spawn(m_pCaster, kFireAt);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, kFireAt);
    // Throws away the sounds heard so far, so the next Take returns only those of the firing call.
    m_sounds.Take();

    // One millisecond past the record's time is enough, as the comparison is strict.
    Spawn(m_pCaster, kFireAt + 1);
    if (c.szClass[0] != '\0') {
        // Only the named class is counted; effects of other classes may come along, as with skill
        // 31, which makes two KXSkillHaste and one KXEffectSkinMesh.
        EXPECT_EQ(m_effects.Fresh(c.szClass).size(), c.uCount) << m_effects.Describe();
    } else {
        EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
    }
    const std::vector<int32_t> vSounds = m_sounds.Take();
    if (c.nSound != 0) {
        // The expected number need only be among the sounds played, so others do not fail the row.
        EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), c.nSound), vSounds.end());
    } else if (c.szClass[0] == '\0') {
        // Silence is demanded only of rows without an effect class; a row with a class and nSound
        // 0 leaves its sounds unchecked.
        EXPECT_TRUE(vSounds.empty());
    }
    // A single record is consumed.
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
    // Skill 0 and target -1 are the idle values of the record, so a later call finds nothing to
    // fire.
    EXPECT_EQ(m_pCaster->m_sSkillFxSkill, 0);
    EXPECT_EQ(m_pCaster->m_nSkillFxTargetId, -1);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillCaseTest, ::testing::ValuesIn(kSkillCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct RangeCase {
    const char* szName;
    float fTargetDx; // cells from the own character along x
    bool bTargetKnown;
    bool bShown;
};

// An offset of 19 cells still shows the effect and one of 20 does not, so the limit lies between
// the two.
const RangeCase kRangeCases[] = {
    {"Near", 3.0f, true, true},
    {"TwentyCells", 19.0f, true, true},
    {"TwentyOneCells", 20.0f, true, false},
    {"TargetGone", 3.0f, false, false},
};

class SkillRangeTest : public HumanSkillFxTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SkillRangeTest, ShowsOnlyTargetedSkillsNearThePlayer) {
    const RangeCase& c = GetParam();
    // The own character and the caster both stand at x 100.5, so the offset is the target's
    // distance from either of them.
    Place(m_pTarget, 100.5f + c.fTargetDx, 100.5f);
    // Skill 25 makes exactly one KXSkillCure, which turns shown or not shown into a count of 1 or
    // 0.
    Record(m_pCaster, 25, m_pTarget);
    if (!c.bTargetKnown) {
        // The target left the scene after the message: its id names nothing any more.
        m_pCaster->m_nSkillFxTargetId = 777;
    }
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_EQ(m_effects.Fresh("KXSkillCure").size(), c.bShown ? 1u : 0u) << m_effects.Describe();
    // The record is used up even when range or a lost target kept it from showing, so it does not
    // fire late once the target comes near.
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SkillRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Skill 25 needs a target: with id -1 it shows nothing although the record carries a point, and
// the record is still consumed.
TEST_F(HumanSkillFxTest, GroundTargetedRecordShowsNothing) {
    Record(m_pCaster, 25, nullptr);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
}

// Unlike a target out of range, a caster with m_bUntargetable set does not use up its record. The
// time stays at 5000, and the first call after the flag is cleared, here at 5020, fires it.
TEST_F(HumanSkillFxTest, HiddenCasterKeepsItsRecordUntilItShows) {
    Record(m_pCaster, 25, m_pTarget);
    m_pCaster->m_bUntargetable = 1;
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_TRUE(m_effects.Fresh().empty());
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, kFireAt);
    m_pCaster->m_bUntargetable = 0;
    Spawn(m_pCaster, kFireAt + 20);
    EXPECT_EQ(m_effects.Fresh("KXSkillCure").size(), 1u);
}

// The record is due and its target in range, so only the Remove call can be what holds the effect
// back.
TEST_F(HumanSkillFxTest, RemovedCasterDoesNothing) {
    Record(m_pCaster, 25, m_pTarget);
    m_pCaster->Remove();
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_TRUE(m_effects.Fresh().empty());
}

struct CooldownCase {
    const char* szName;
    uint32_t uUseBefore;
    uint32_t uUseAfter;
    bool bFresh;
};

// Times compare with the record's 5000 and the call's 5007. A use at 4000 lies before the record
// and stays, while one at 5003 lies after it and becomes 5007.
const CooldownCase kCooldownCases[] = {
    // Never used: the entry takes the time of the call that fires the record.
    {"NeverUsed", 0, kFireAt + 7, true},
    // Used before the record's time: the entry stays.
    {"UsedEarlier", 4000, 4000, true},
    // Used after the record's time: the entry moves to now.
    {"UsedLater", 5003, kFireAt + 7, true},
    // A record that has fired once no longer syncs.
    {"NotFresh", 0, 0, false},
};

class CooldownSyncTest : public HumanSkillFxTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownSyncTest, OwnCharacterSyncsTheSkillBarTime) {
    const CooldownCase& c = GetParam();
    Place(m_pOwn, 100.5f, 100.5f);
    Record(m_pOwn, 5, m_pTarget);
    // Overrides the 1 that Record has just written, so it must follow that call.
    m_pOwn->m_bSkillFxFresh = c.bFresh ? 1 : 0;
    g_FieldItemState.m_anSkillUseTimes[5] = c.uUseBefore;
    // Seven milliseconds late, so the time of the call can be told apart from both the record's
    // 5000 and the later use at 5003.
    Spawn(m_pOwn, kFireAt + 7);
    EXPECT_EQ(g_FieldItemState.m_anSkillUseTimes[5], c.uUseAfter);
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, CooldownSyncTest, ::testing::ValuesIn(kCooldownCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The sync also works the other way: the record takes over the earlier use time, and the second
// shot is counted from there.
TEST_F(HumanSkillFxTest, EarlierUseMovesTheRecordTimeOfAShot) {
    // The own shot fires, and its second shot comes 500 ms after the earlier use.
    Record(m_pOwn, 151, m_pTarget);
    m_pOwn->m_bDoubleShot = 1;
    g_FieldItemState.m_anSkillUseTimes[151] = 4000;
    Spawn(m_pOwn, kFireAt + 1);
    // 4000 + 500 gives 4500, where the unmoved record would give 5500. That is already behind the
    // clock at 5001, so the second shot is due on the next call.
    EXPECT_EQ(m_pOwn->m_dwSkillFxTime, 4500u);
    // One shot is out and the record stays open for the second.
    EXPECT_EQ(m_pOwn->m_nSkillFxShots, 1);
}

// The record is fresh and due and the entry is 0, the same state that makes the own character
// write its time, so only the caster's identity keeps the entry at 0.
TEST_F(HumanSkillFxTest, OtherCharactersNeverTouchTheSkillBar) {
    Record(m_pCaster, 5, m_pTarget);
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_EQ(g_FieldItemState.m_anSkillUseTimes[5], 0u);
}

struct ShotCase {
    const char* szName;
    int16_t sSkill;
    int16_t sVariant;
    int32_t bDoubleShot;
    const char* szClass;
    // Read only when uShots is 2, because the test returns early for single shots.
    uint32_t uGap; // ms to the second shot
    size_t uShots;
};

// Skill 105 depends on its variant: 2 gives a swing with 700 ms between shots, 0 an arrow with 500
// ms.
const ShotCase kShotCases[] = {
    {"Swing105Twice", 105, 2, 1, "KXSkillDoubleSwing", 700, 2},
    {"Swing105Once", 105, 2, 0, "KXSkillDoubleSwing", 700, 1},
    {"Arrow105Twice", 105, 0, 1, "KXArrow", 500, 2},
    {"Arrow152Twice", 152, 1, 1, "KXArrow", 500, 2},
    {"Arrow153Once", 153, 1, 0, "KXArrow", 500, 1},
};

class SkillShotTest : public HumanSkillFxTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SkillShotTest, TwoShotRecordsFireAgainThenEnd) {
    const ShotCase& c = GetParam();
    Record(m_pCaster, c.sSkill, m_pTarget, c.sVariant);
    m_pCaster->m_bDoubleShot = c.bDoubleShot;
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 1u) << m_effects.Describe();
    if (c.uShots == 1) {
        EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
        return;
    }
    // The gap counts from the record's time and not from the call that fired it: a first shot at
    // 5001 with a gap of 700 sets 5700, not 5701.
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, kFireAt + c.uGap);
    // The second shot obeys the same strict comparison, so at 5700 exactly nothing new appears.
    Spawn(m_pCaster, kFireAt + c.uGap);
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 1u);
    Spawn(m_pCaster, kFireAt + c.uGap + 1);
    // Mark was called once, so Fresh counts both shots together.
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 2u);
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
    // The shot counter must go back to 0, or the next record would start as if one shot had
    // already been fired.
    EXPECT_EQ(m_pCaster->m_nSkillFxShots, 0);
    // A call long afterwards must add no third shot.
    Spawn(m_pCaster, kFireAt + 5000);
    EXPECT_EQ(m_effects.Fresh(c.szClass).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Shots, SkillShotTest, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanSkillFxTest, DoubleShotSound90PlaysTwiceThenTheRecordEnds) {
    Record(m_pCaster, 90, m_pTarget);
    m_pCaster->m_bDoubleShot = 1;
    m_sounds.Take();
    int32_t nPlays = 0;
    // Steps of 50 ms from 5001 to 7951 stand in for frames and leave ample time for a third play,
    // which would show in the count.
    for (uint32_t t = kFireAt + 1; t < kFireAt + 3000; t += 50) {
        Spawn(m_pCaster, t);
        const std::vector<int32_t> v = m_sounds.Take();
        nPlays += int32_t(std::count(v.begin(), v.end(), 169));
    }
    EXPECT_EQ(nPlays, 2);
    EXPECT_EQ(m_pCaster->m_dwSkillFxTime, 0u);
}

// The item sits in the own character's record while the shooter is character 10, so the change
// reaches other characters' shots too. The record's variant 3 must come out as 99.
TEST_F(HumanSkillFxTest, ArrowItemOfThePlayerTurnsEveryShotIntoVariant99) {
    GetOwnCharacterRecord().m_aEquipment[6].m_nItemCode = 1010;
    Record(m_pCaster, 151, m_pTarget, 3);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    const std::vector<KXArrow*> v = m_effects.FreshOf<KXArrow>("KXArrow");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->m_nSubKind, 99);
    EXPECT_EQ(v[0]->m_nShooterId, 10);
}

TEST_F(HumanSkillFxTest, ShotsLeaveTheChestAndAimAtTheTargetBody) {
    // The size table is shared by all models of the process, so the entry is saved and then
    // restored right after the Spawn, before an assertion can leave the test.
    const float fSaved = ModelSizeTable[0][1];
    ModelSizeTable[0][1] = 2.0f;
    m_pCaster->m_fScale = 1.0f;
    m_pTarget->m_fScale = 1.0f;
    // The glow value of part 7 becomes the arrow's element, checked as 6 at the end.
    m_pCaster->m_acPartGlow[7] = 6;
    Record(m_pCaster, 152, m_pTarget, 4);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    ModelSizeTable[0][1] = fSaved;
    const std::vector<KXArrow*> v = m_effects.FreshOf<KXArrow>("KXArrow");
    ASSERT_EQ(v.size(), 1u);
    // With a model height of 2.0, scale 1 and both feet at 0, the arrow starts at 1.4 and ends at
    // 0.4, so the two ends use different heights of the body.
    EXPECT_FLOAT_EQ(v[0]->m_vStart.y, 1.4f);
    EXPECT_FLOAT_EQ(v[0]->m_vEnd.y, 0.4f);
    EXPECT_EQ(v[0]->m_nType, 152);
    EXPECT_EQ(v[0]->m_nSubKind, 4);
    EXPECT_EQ(v[0]->m_nElement, 6);
}

struct VolleyCase {
    const char* szName;
    int16_t sGrowth;
    // Expected elements in order of start time; the length of the list is also the expected number
    // of arrows.
    std::vector<int32_t> vElements;
};

// The rows fit one more arrow for each 80 of growth on top of three: 80 gives 4 and 240 gives 6.
// At 2000 the number stays at 6.
const VolleyCase kVolleyCases[] = {
    {"NoGrowth", 0, {0, 0, 5}},
    {"Growth80", 80, {0, 0, 5, 6}},
    {"Growth240", 240, {0, 0, 5, 6, 7, 8}},
    {"GrowthAboveCap", 2000, {0, 0, 5, 6, 7, 8}},
};

class SkillVolleyTest : public HumanSkillFxTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(SkillVolleyTest, GrowthGivesTheNumberOfArrowsAndTheirTrails) {
    const VolleyCase& c = GetParam();
    m_pCaster->m_Score.m_nValue46 = c.sGrowth;
    Record(m_pCaster, 79, m_pTarget, 2);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    std::vector<KXArrow*> v = m_effects.FreshOf<KXArrow>("KXArrow");
    // Ordering by start time makes the comparison independent of the order in which the recorder
    // lists the arrows.
    std::sort(v.begin(), v.end(), [](KXArrow* a, KXArrow* b) { return a->m_dwStartTime < b->m_dwStartTime; });
    // Must stop the test on a mismatch, since the loop indexes the expected list by the arrow's
    // position.
    ASSERT_EQ(v.size(), c.vElements.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_nElement, c.vElements[i]) << i;
        // Skill 79 fires its arrows as type 151, not under its own number.
        EXPECT_EQ(v[i]->m_nType, 151);
        // The arrows are staggered by 100 ms from the firing call: 5001, 5101, 5201 and so on.
        EXPECT_EQ(v[i]->m_dwStartTime, kFireAt + 1 + 100 * i) << i;
    }
    // One billboard goes with each arrow, so their number grows with the volley.
    EXPECT_EQ(m_effects.Fresh("KXEffectBillBoard").size(), c.vElements.size());
}

INSTANTIATE_TEST_SUITE_P(Volleys, SkillVolleyTest, ::testing::ValuesIn(kVolleyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The target stands at (103.5, 104.5), and each blade lies one cell away from it along both x and
// z.
TEST_F(HumanSkillFxTest, Skill23PutsFourBladesAtTheCorners) {
    Record(m_pCaster, 23, m_pTarget);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    std::vector<std::pair<float, float>> vAt;
    for (const humanfx::RecordedEffect& r : m_effects.Fresh("KXSkillFreezeBlade")) {
        const auto* p = dynamic_cast<KXSkillFreezeBlade*>(r.pNode);
        ASSERT_NE(p, nullptr);
        vAt.emplace_back(p->m_vPosition.x, p->m_vPosition.z);
    }
    // Sorted by x and then z to match the corner list, whatever order the blades were made in.
    std::sort(vAt.begin(), vAt.end());
    const std::vector<std::pair<float, float>> vCorners = {
        {102.5f, 103.5f}, {102.5f, 105.5f}, {104.5f, 103.5f}, {104.5f, 105.5f}};
    // Exact comparison of floats works here because halves are represented without rounding.
    EXPECT_EQ(vAt, vCorners);
}

struct CrownCase {
    const char* szName;
    uint8_t bMounted;
    float fFactor;
};

const CrownCase kCrownCases[] = {{"OnFoot", 0, 1.0f}, {"Riding", 1, 1.3f}};

class SkillCrownTest : public HumanSkillFxTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(SkillCrownTest, RidingCasterGetsLargerBillboards) {
    const CrownCase& c = GetParam();
    m_pCaster->m_bMounted = c.bMounted;
    // Fixes the random value the sizes depend on at 2, so they can be calculated.
    qeltest::g_vScriptedRand = {2};
    Record(m_pCaster, 37, m_pTarget);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    const std::vector<KXEffectBillBoard*> v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(v.size(), 4u);
    // r = 2: s = 1.4 k; the second pass's lasting billboard is 0.4 smaller, the following ones are not.
    const float s = 1.4f * c.fFactor;
    std::vector<float> vLasting;
    for (const KXEffectBillBoard* p : v) {
        // Billboards linked to the caster have the full size; the unlinked ones are collected
        // because one of them is smaller.
        if (p->m_pLink == m_pCaster) {
            EXPECT_FLOAT_EQ(p->m_vSize.x, s);
        } else {
            EXPECT_EQ(p->m_pLink, nullptr);
            vLasting.push_back(p->m_vSize.x);
        }
        EXPECT_EQ(p->m_nLifeTime, 2000);
    }
    std::sort(vLasting.begin(), vLasting.end());
    // Two unlinked out of four also proves that exactly two are linked to the caster.
    ASSERT_EQ(vLasting.size(), 2u);
    EXPECT_FLOAT_EQ(vLasting[0], s - 0.4f);
    EXPECT_FLOAT_EQ(vLasting[1], s);
}

INSTANTIATE_TEST_SUITE_P(Crowns, SkillCrownTest, ::testing::ValuesIn(kCrownCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Both casters stand on the same spot and use the same skill, so distance cannot explain why only
// the first one shakes the camera.
TEST_F(HumanSkillFxTest, CameraShakesOnlyForTheFollowedCaster) {
    Place(m_pOwn, 100.5f, 100.5f);
    Record(m_pOwn, 8, m_pTarget);
    Spawn(m_pOwn, kFireAt + 1);
    EXPECT_EQ(m_pManager->GetCamera()->m_nMotionKind, 2);
    // Cleared by hand, so that a shake left over from the first caster is not taken for one from
    // the second.
    m_pManager->GetCamera()->m_nMotionKind = 0;
    Record(m_pCaster, 8, m_pTarget);
    Spawn(m_pCaster, kFireAt + 1);
    EXPECT_EQ(m_pManager->GetCamera()->m_nMotionKind, 0);
}


struct RingShotCase {
    const char* szName;
    uint8_t bDead;
    size_t uTrailArrows;
};

// Death removes only the trail arrow of the ring; the skill's own arrow is expected in both rows.
const RingShotCase kRingShotCases[] = {{"Alive", 0, 1}, {"Dead", 1, 0}};

class SkillRingShotTest : public HumanSkillFxTest, public ::testing::WithParamInterface<RingShotCase> {};

TEST_P(SkillRingShotTest, Affect37RingShootsATrailBesideTheArrow) {
    const RingShotCase& c = GetParam();
    m_pCaster->m_bAffect37 = 1;
    m_pCaster->m_bAffect29 = 1;
    m_pCaster->m_nAttackTargetId = 20;
    // Runs before any record exists, so this call only builds the rings that the later shot needs.
    Spawn(m_pCaster, 4000); // the rings
    ASSERT_NE(m_pCaster->m_apAffect37Ring[0], nullptr);
    // Set after the rings are there, so the row tests the shot of a dead character and not the
    // making of its rings.
    m_pCaster->m_bDead = c.bDead;
    Record(m_pCaster, 153, m_pTarget, 1);
    // Leaves the rings' own effects out of the count.
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    size_t uTrails = 0;
    size_t uArrows = 0;
    for (KXArrow* p : m_effects.FreshOf<KXArrow>("KXArrow")) {
        // The type separates the ring's arrow from the skill's, as both have the class KXArrow.
        if (p->m_nType == kArrowTrailOnly) {
            ++uTrails;
            // The trail arrow carries id 20, the value set as the caster's attack target above.
            EXPECT_EQ(p->m_nTargetId, 20);
            EXPECT_EQ(p->m_bPlainImpact, 1);
        } else {
            EXPECT_EQ(p->m_nType, 153);
            ++uArrows;
        }
    }
    EXPECT_EQ(uTrails, c.uTrailArrows);
    EXPECT_EQ(uArrows, 1u);
}

INSTANTIATE_TEST_SUITE_P(RingShots, SkillRingShotTest, ::testing::ValuesIn(kRingShotCases),
                         [](const auto& info) { return std::string(info.param.szName); });


struct HeadMeshCase {
    const char* szName;
    bool bRiding;
    float fX;
    float fY;
};

// Head height 1.8: half of it above the feet plus 0.3, or riding above the model point less 0.3.
const HeadMeshCase kHeadMeshCases[] = {{"OnFoot", false, 100.5f, 1.2f}, {"Riding", true, 101.0f, 2.6f}};

class SkillHeadMeshTest : public HumanSkillFxTest, public ::testing::WithParamInterface<HeadMeshCase> {};

TEST_P(SkillHeadMeshTest, Skill13BurstsAtHalfTheHeadHeight) {
    const HeadMeshCase& c = GetParam();
    const float fSaved = ModelSizeTable[0][1];
    ModelSizeTable[0][1] = 1.8f;
    m_pCaster->m_fScale = 1.0f;
    if (c.bRiding) {
        m_pCaster->m_bMounted = 1;
        m_pCaster->m_pMountModel = new SkinnedModel(nullptr, nullptr, 20, 0, nullptr, 0, 0, 0);
        // x differs from the caster's 100.5 on purpose: a result of 101.0 shows that the riding
        // case takes its place from the model point and not from the feet.
        m_pCaster->m_vecModelPoint = Vector3{101.0f, 2.0f, 100.5f};
    }
    Record(m_pCaster, 13, m_pTarget);
    m_effects.Mark();
    Spawn(m_pCaster, kFireAt + 1);
    // Restored before the first assertion, because a failed ASSERT returns from the test at once.
    ModelSizeTable[0][1] = fSaved;
    const std::vector<KXEffectMesh*> v = m_effects.FreshOf<KXEffectMesh>("KXEffectMesh");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.x, c.fX);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, c.fY);
    EXPECT_EQ(v[0]->m_nTexture, 413);
    EXPECT_EQ(v[0]->m_nLifeTime, 500u);
    EXPECT_FLOAT_EQ(v[0]->m_fScaleX, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(HeadMeshes, SkillHeadMeshTest, ::testing::ValuesIn(kHeadMeshCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
