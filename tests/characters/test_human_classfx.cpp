// The class change effect of a character: the variant by look digit and server kind, the once flag and the
// follow-up burst.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/kx_human.h"
#include "effects/effect_billboard.h"
#include "effects/skill_blade.h"
#include "human_fx_recorder.h"
#include "world/kx_arrow.h"

namespace {

using humanfx::HumanFxTest;

class HumanClassFxTest : public HumanFxTest {
protected:
    // Class changes are shown on m_pHuman, which is not the own character. Its height of 1.0 is
    // the base of the expected positions: 3.0 is height plus 2, and 6.0 is height plus 5.
    void SetUp() override {
        HumanFxTest::SetUp();
        m_pOwn = AddHuman(1);
        MakeOwn(m_pOwn);
        m_pHuman = AddHuman(10);
        m_pHuman->m_fX = 40.5f;
        m_pHuman->m_fHeight = 1.0f;
        m_pHuman->m_fZ = 40.5f;
    }
    // The record the attack message writes for a class change: seen before its firing time.
    void RecordClassChange(int16_t sLook, uint8_t cKind) {
        m_pHuman->m_sFaceCode = sLook;
        m_pHuman->m_cClassChangeKind = cKind;
        m_pHuman->m_sSkillFxSkill = 102;
        m_pHuman->m_bSkillFxFresh = 1;
        // 500 ms after the Spawn(10000) used by the tests, so the effect appears while the record
        // is still waiting for its time.
        m_pHuman->m_dwSkillFxTime = 10500;
        m_pHuman->m_nSkillFxTargetId = -1;
        m_pHuman->m_vSkillFxPoint = Vector3{40.5f, 1.0f, 40.5f};
    }
    void Spawn(uint32_t uNow) {
        SetNow(uNow);
        m_pHuman->SpawnSkillEffects(uNow);
    }

    KXHuman* m_pOwn = nullptr;
};

struct Made {
    const char* szClass;
    size_t uCount;
};

struct VariantCase {
    const char* szName;
    int16_t sLook;
    uint8_t cKind;
    // Counts per class, compared exactly; a class not listed goes unchecked. An empty list demands
    // that nothing is made.
    std::vector<Made> vMade;
};

// The last digit of the look picks the family and the kind, 1 to 3, the variant in it: 27 gives
// flames with kind 2 and columns with kind 3. The looks 23 and 32 are exceptions and give what 18
// gives. Look 15 and the kinds 0 and 4 make nothing.
const VariantCase kVariantCases[] = {
    {"Six1Arrows", 16, 1, {{"KXArrow", 4}}},
    {"Six2Meshes", 26, 2, {{"KXEffectMesh", 15}}},
    {"Six3Blades", 36, 3, {{"KXSkillFreezeBlade", 4}}},
    {"Seven1Copy", 17, 1, {{"KXEffectSkinMesh", 1}, {"KXEffectBillBoard", 1}}},
    {"Seven2Flames", 27, 2, {{"KXEffectBillBoard", 6}, {"KXEffectBillBoard2", 3}}},
    {"Seven3Columns", 27, 3, {{"KXEffectBillBoard", 16}}},
    {"Eight1Judgements", 18, 1, {{"KXSkillJudgement", 10}}},
    {"Eight2Judgements", 28, 2, {{"KXSkillJudgement", 5}, {"KXEffectBillBoard", 5}}},
    {"Eight3Copies", 38, 3, {{"KXEffectSkinMesh", 6}}},
    {"Look23IsEight", 23, 1, {{"KXSkillJudgement", 10}}},
    {"Look32IsEight", 32, 1, {{"KXSkillJudgement", 10}}},
    {"Nine1Rings", 19, 1, {{"KXEffectMeshRotate", 2}}},
    {"Nine2Changes", 29, 2, {{"KXSkillSpChange", 3}}},
    {"Nine3Arrows", 39, 3, {{"KXArrow", 7}}},
    {"Look15Nothing", 15, 1, {}},
    {"KindOutside", 17, 4, {}},
    {"KindZero", 18, 0, {}},
};

class ClassChangeVariantTest : public HumanClassFxTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(ClassChangeVariantTest, LookDigitAndKindPickTheEffect) {
    const VariantCase& c = GetParam();
    RecordClassChange(c.sLook, c.cKind);
    // Mark goes before Spawn, so Fresh holds just what that call made.
    m_effects.Mark();
    Spawn(10000);
    for (const Made& m : c.vMade) {
        EXPECT_EQ(m_effects.Fresh(m.szClass).size(), m.uCount) << m.szClass << ": " << m_effects.Describe();
    }
    if (c.vMade.empty()) {
        EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
    }
    // Shown once, whatever was made.
    EXPECT_EQ(m_pHuman->m_bClassChangeShown, 1);
    EXPECT_EQ(m_pHuman->m_dwClassChangeTime, 10000u);
    m_effects.Mark();
    // Still before 10500, so the record is waiting as before and the shown flag is what holds a
    // second effect back.
    Spawn(10100);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

INSTANTIATE_TEST_SUITE_P(Variants, ClassChangeVariantTest, ::testing::ValuesIn(kVariantCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanClassFxTest, Look27Variant3PlacesOrangeColumnsDownward) {
    RecordClassChange(27, 3);
    m_effects.Mark();
    Spawn(10000);
    std::vector<std::pair<float, int32_t>> vOrange;
    size_t uRed = 0;
    for (KXEffectBillBoard* p : m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
        // The texture number tells the two halves apart: eight orange columns stacked in height,
        // and eight red ones all at height plus 2.
        if (p->m_nTexture == 56) {
            EXPECT_EQ(p->m_nRed, 0xff);
            EXPECT_EQ(p->m_nGreen, 0x33);
            vOrange.emplace_back(p->m_vPosition.y, p->m_nLifeTime);
        } else {
            EXPECT_FLOAT_EQ(p->m_vPosition.y, 3.0f);
            ++uRed;
        }
    }
    // Sorting by height puts the lowest column first. The size check that follows has to pass
    // before front and back are used.
    std::sort(vOrange.begin(), vOrange.end());
    ASSERT_EQ(vOrange.size(), 8u);
    EXPECT_EQ(uRed, 8u);
    // From height + 5 down to height - 1.3 in steps of 0.9, the lowest living longest.
    EXPECT_NEAR(vOrange.front().first, 1.0f - 1.3f, 1e-4);
    EXPECT_EQ(vOrange.front().second, 1700);
    // Eight columns are seven steps apart: 6.0 - 7 * 0.9 = -0.3, the lowest position. The life
    // time runs the other way, from 1000 at the top to 1700 at the bottom.
    EXPECT_NEAR(vOrange.back().first, 6.0f, 1e-4);
    EXPECT_EQ(vOrange.back().second, 1000);
}

struct FollowUpCase {
    const char* szName;
    uint8_t bAffect29;
    bool bBurst;
};

const FollowUpCase kFollowUpCases[] = {{"WithAffect29", 1, true}, {"WithoutAffect29", 0, false}};

class ClassChangeFollowUpTest : public HumanClassFxTest, public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(ClassChangeFollowUpTest, BurstComesAfter1250MsAndFreesTheOnceFlag) {
    const FollowUpCase& c = GetParam();
    m_pHuman->m_bAffect29 = c.bAffect29;
    // Look 15 makes no effect of its own, yet it sets the shown flag and the time the burst counts
    // from.
    RecordClassChange(15, 1);
    Spawn(10000);
    m_effects.Mark();
    // Exactly 1250 ms is still too early: the wait has to be exceeded, so the burst comes at
    // 11251.
    Spawn(11250);
    EXPECT_TRUE(m_effects.Fresh().empty());
    Spawn(11251);
    std::vector<float> vSizes;
    for (KXEffectBillBoard* p : m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
        vSizes.push_back(p->m_vSize.x);
        EXPECT_FLOAT_EQ(p->m_vPosition.y, 3.0f);
    }
    std::sort(vSizes.begin(), vSizes.end());
    if (c.bBurst) {
        EXPECT_EQ(vSizes, (std::vector<float>{3.0f, 4.5f, 6.0f}));
        EXPECT_EQ(m_pHuman->m_bClassChangeShown, 0);
    } else {
        EXPECT_TRUE(vSizes.empty());
        EXPECT_EQ(m_pHuman->m_bClassChangeShown, 1);
        // Without the flag the once flag stays: a later class change record shows nothing.
        RecordClassChange(18, 1);
        m_effects.Mark();
        Spawn(12000);
        EXPECT_TRUE(m_effects.Fresh("KXSkillJudgement").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(FollowUps, ClassChangeFollowUpTest, ::testing::ValuesIn(kFollowUpCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanClassFxTest, RecordIsDroppedWithoutASkillEffectOnceItsTimeHasCome) {
    RecordClassChange(18, 1);
    Spawn(10000);
    m_effects.Mark();
    // One millisecond past the record's time, but just 501 ms after the class change, too early
    // for a burst. The time and the skill both go back to 0.
    Spawn(10501);
    EXPECT_EQ(m_pHuman->m_dwSkillFxTime, 0u);
    EXPECT_EQ(m_pHuman->m_sSkillFxSkill, 0);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

} // namespace
