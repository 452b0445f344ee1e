// A character's motion sounds and effects: footsteps (two- and four-beat, in water, in the desert), water
// ripples, the sounds of motions 10 and 11 and of attack strikes per motion, the strike and swing sounds,
// the slashes of both hands, the hit flash (only ever on a character), the class-68 burst and the trail of
// model type 20.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/kx_human_motion_fx.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "human_fx_recorder.h"
#include "models/skinned_model.h"
#include "world/kx_object.h"

namespace {

// Each test runs at this one clock value, set in SetUp. It is large enough that times such as kNow
// - 500 stay above zero, which matters because a swing time of 0 stands for a character that has
// never swung.
constexpr uint32_t kNow = 100000;
// An expected sound written as kSoundBase plus something is read from the table filled in SetUp.
// One written as a bare number does not follow the table.
constexpr int32_t kSoundBase = 300; // the motion sound of every (type, motion) is 300 + motion

class HumanMotionFxTest : public humanfx::HumanFxTest {
protected:
    void SetUp() override {
        HumanFxTest::SetUp();
        // Row m gets the same sound in each model type, so changing a character's type in a test
        // does not by itself change the table sound.
        for (auto& rRow : g_aMotionTable) {
            for (int m = 0; m < kMotionRows; ++m) {
                rRow[m].m_nSound = kSoundBase + m;
            }
        }
        ModelSizeTable[6][0] = 2.0f;
        m_pHuman = AddHuman(7, 6);
        m_pHuman->m_fX = 40.5f;
        m_pHuman->m_fHeight = 2.0f;
        m_pHuman->m_fZ = 60.5f;
        m_pHuman->m_fScale = 1.0f;
        SetNow(kNow);
        // Fresh and FreshOf report what was made since the last Mark, so whatever came into being
        // while the character was set up is not counted.
        m_effects.Mark();
    }
    void TearDown() override {
        // The slash cases write this global. It goes back to 0 here so that a case with effects
        // off does not leak into the next test.
        g_bReducedEffects = 0;
        HumanFxTest::TearDown();
    }
    // Writes the key frame of the body model, so the character must still have one. A test that
    // deletes the model has to call this first.
    void SetKey(int32_t nKey) { m_pHuman->m_pModel->m_nKeyFrame = nKey; }
};

// The blade billboards of a slash (texture 230); the spark bursts add billboards of their own.
std::vector<KXEffectBillBoard*> Blades(const humanfx::EffectRecorder& rEffects) {
    // Keeps the order that FreshOf gives, because the slash tests tell the first blade from the
    // second by index.
    std::vector<KXEffectBillBoard*> v;
    for (KXEffectBillBoard* p : rEffects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
        if (p->m_nTexture == 230) {
            v.push_back(p);
        }
    }
    return v;
}

// The list is taken by value, so the caller's copy is left alone. Comparing a sorted list with
// Take works only while Take hands back ids in ascending order.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The sound of motions 10 and 11 and of an attack strike, by model type, class and face.
struct MotionSoundCase {
    const char* szName;
    int32_t nType;
    int32_t nClass;
    // Goes to m_asPart[0].
    int16_t sFace;
    float fScale;
    int32_t nMotion;
    // Key frame of the body model at the update. It decides whether the motion's sound window is
    // open.
    int32_t nKey;
    // The complete list of sounds expected from one update. An empty list means silence.
    std::vector<int32_t> vSounds;
};

// Sounds are either an offset on the table sound or a fixed id. Type2Class25Hit reads 300 + 10
// from the table and adds 10, giving 320; Class35Die reads 311 and takes off 89, giving 222. Rows
// ending in NotTested show a motion for which the class or face rule does not apply, so the plain
// table sound is heard. The windows seen here are keys 0 and 1 for motion 10, 5 and 6 for motion
// 11, and 6 and 7 for motions 7 to 9; keys 2, 0 and 5 respectively fall outside.
const MotionSoundCase kMotionSoundCases[] = {
    {"Type2Class25Hit", 2, 25, 0, 1.0f, 10, 0, {kSoundBase + 10 + 10}},
    {"Type2Class25Die", 2, 25, 0, 1.0f, 11, 5, {kSoundBase + 11 + 10}},
    {"Type2Class25Strike", 2, 25, 0, 1.0f, 7, 6, {kSoundBase + 7 + 10}},
    {"Type2Face4HitNotTested", 2, 1, 4, 1.0f, 10, 1, {kSoundBase + 10}},
    {"Type2Face4Strike", 2, 1, 4, 1.0f, 8, 7, {226}},
    {"Type2Face6Die", 2, 1, 6, 1.0f, 11, 6, {224}},
    {"Type2Face5Strike", 2, 1, 5, 1.0f, 7, 6, {222}},
    {"Type4Face3Hit", 4, 1, 3, 1.0f, 10, 0, {kSoundBase + 10 + 4}},
    {"Type21Face2Strike", 21, 1, 2, 1.0f, 7, 6, {kSoundBase + 7 + 171}},
    {"Type21Face1Strike", 21, 1, 1, 1.0f, 7, 6, {kSoundBase + 7}},
    {"Type3Face1Die", 3, 1, 1, 1.0f, 11, 5, {kSoundBase + 11 + 4}},
    {"Type20SmallFace7Hit", 20, 1, 7, 0.5f, 10, 0, {208}},
    {"Type20LargeFace7Hit", 20, 1, 7, 0.6f, 10, 0, {kSoundBase + 10}},
    {"Type2Face9Die", 2, 1, 9, 1.0f, 11, 5, {262}},
    {"Type2Face9Strike", 2, 1, 9, 1.0f, 9, 6, {201}},
    {"Type2Face8Die", 2, 1, 8, 1.0f, 11, 5, {263}},
    {"Class34Hit", 6, 34, 0, 1.0f, 10, 0, {258}},
    {"Class34StrikeNotTested", 6, 34, 0, 1.0f, 7, 6, {kSoundBase + 7}},
    {"Class35Die", 6, 35, 0, 1.0f, 11, 5, {kSoundBase + 11 - 89}},
    {"Class36HitNotTested", 6, 36, 0, 1.0f, 10, 0, {kSoundBase + 10}},
    {"Class37Die", 6, 37, 0, 1.0f, 11, 5, {264}},
    {"Class39Die", 6, 39, 0, 1.0f, 11, 6, {268}},
    {"Class30Face4Hit", 6, 30, 4, 1.0f, 10, 1, {265}},
    {"Class33Face1Strike", 6, 33, 1, 1.0f, 8, 7, {265}},
    {"Class60Die", 6, 60, 0, 1.0f, 11, 5, {365}},
    {"Class60StrikeNotTested", 6, 60, 0, 1.0f, 7, 6, {kSoundBase + 7}},
    {"Class60PlayerBodyStrike", 0, 60, 0, 1.0f, 7, 6, {363}},
    {"Class4Face15HitOverride", 6, 4, 15, 1.0f, 10, 0, {312}},
    {"Class4Face15DieOverride", 2, 4, 15, 1.0f, 11, 5, {299}},
    {"Class4Face15StrikeNoOverride", 6, 4, 15, 1.0f, 7, 6, {kSoundBase + 7}},
    {"HitOutsideItsWindow", 6, 1, 0, 1.0f, 10, 2, {}},
    {"DieOutsideItsWindow", 6, 1, 0, 1.0f, 11, 0, {}},
    {"StrikeOutsideItsWindow", 6, 1, 0, 1.0f, 7, 5, {}},
    {"PlayerBodyUnarmedStrikeSilent", 0, 1, 0, 1.0f, 7, 6, {}},
};

class HumanMotionSoundTest : public HumanMotionFxTest, public ::testing::WithParamInterface<MotionSoundCase> {};

TEST_P(HumanMotionSoundTest, OneSoundPerMotion) {
    const MotionSoundCase& c = GetParam();
    // Only the fields of the character change. The body model stays the one made in SetUp, so the
    // sound has to be chosen from these fields.
    m_pHuman->m_nModelType = c.nType;
    m_pHuman->m_nModelClass = c.nClass;
    m_pHuman->m_asPart[0] = c.sFace;
    m_pHuman->m_fScale = c.fScale;
    m_pHuman->m_nMotion = c.nMotion;
    SetKey(c.nKey);
    m_pHuman->UpdateMotionEffects(0);
    // Compares the whole list, so a second sound played by mistake fails the case just as a
    // missing one does.
    EXPECT_EQ(m_sounds.Take(), c.vSounds);
}

// The case name becomes part of the test name, so gtest needs it to be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Motions, HumanMotionSoundTest, ::testing::ValuesIn(kMotionSoundCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// With a weapon class set, one strike gives two sounds at key 6: 127 for the weapon and 300 + 7
// from the table.
TEST_F(HumanMotionFxTest, StrikeOfType2PlaysTheWeaponAndTheTableSound) {
    m_pHuman->m_nModelType = 2;
    m_pHuman->m_nLeftWeaponClass = 3;
    m_pHuman->m_nMotion = 7; // p = 1
    SetKey(6);
    m_pHuman->UpdateMotionEffects(0);
    EXPECT_EQ(m_sounds.Take(), Sorted({127, kSoundBase + 7}));
    // The second strike window of a body type 0..4.
    SetKey(13);
    m_pHuman->UpdateMotionEffects(0);
    // The first Take emptied the record, so an empty list here shows that the update at key 13
    // played nothing.
    EXPECT_EQ(m_sounds.Take(), std::vector<int32_t>{});
}

// Footsteps: four-beat for the player's own type-31 body or mount, else two-beat, heard only from the
// player's character unless the body has a sound of its own.
struct FootstepCase {
    const char* szName;
    int32_t nType;
    int32_t nClass;
    // Makes the character the player's own through MakeOwn. The same step from another character
    // may be silent, as OtherType31TwoBeatSilent is beside FourBeatLeaves0.
    bool bOwn;
    int32_t nMotion;
    // Handed to UpdateMotionEffects as its argument; it picks the pair or set of step sounds.
    int32_t nGroundKind;
    // Key frame of whatever does the walking: the body on foot, the mount when riding.
    int32_t nKey;
    bool bWater;
    bool bDesert;
    int32_t nMountType; // -1 on foot
    int32_t nHeld;      // a sound already playing, 0 none
    // Set to 1, it silences a step that would be heard: OwnUntargetable is OwnTwoBeat with this
    // flag, and 186 becomes nothing.
    uint8_t bUntargetable;
    std::vector<int32_t> vSounds;
};

// On ground kind 1 the four beats at keys 0, 5, 12 and 14 give 184, 185, 196 and 197, and key 3
// falls between them. Two-beat steps on ground kind 2 give 186 at key 0 and 187 at key 8, with
// nothing at key 4. Water wins over the four-beat gait and the ground kind, giving 190 and 191. In
// the desert OwnDesertSand expects 182 + 2 x 83 = 348. Types 20, 39 and 40 use the table sound of
// motion 3, so type 40 is heard with 303 even in motion 2.
const FootstepCase kFootstepCases[] = {
    {"FourBeatLeaves0", 31, 1, true, 2, 1, 0, false, false, -1, 0, 0, {184}},
    {"FourBeatLeaves5", 31, 1, true, 2, 1, 5, false, false, -1, 0, 0, {185}},
    {"FourBeatLeaves12", 31, 1, true, 3, 1, 12, false, false, -1, 0, 0, {196}},
    {"FourBeatLeaves14", 31, 1, true, 3, 1, 14, false, false, -1, 0, 0, {197}},
    {"FourBeatBetweenWindows", 31, 1, true, 3, 1, 3, false, false, -1, 0, 0, {}},
    {"FourBeatSand11", 31, 1, true, 2, 8, 11, false, false, -1, 0, 0, {180}},
    {"FourBeatOther11", 31, 1, true, 2, 0, 11, false, false, -1, 0, 0, {194}},
    {"FourBeatOther13", 31, 1, true, 2, 0, 13, false, false, -1, 0, 0, {195}},
    {"FourBeatDesertSand", 31, 1, true, 2, 8, 0, false, true, -1, 0, 0, {350}},
    {"FourBeatDesertMud", 31, 1, true, 2, 9, 6, false, true, -1, 0, 0, {355}},
    {"FourBeatMount", 6, 1, true, 2, 1, 5, false, false, 31, 0, 0, {185}},
    {"WaterTurnsTwoBeat", 31, 1, true, 2, 1, 0, true, false, -1, 0, 0, {190}},
    {"WaterSecondBeat", 6, 1, true, 3, 0, 7, true, false, -1, 0, 0, {191}},
    {"OtherType31TwoBeatSilent", 31, 1, false, 2, 1, 0, false, false, -1, 0, 0, {}},
    {"OwnTwoBeat", 6, 1, true, 2, 2, 0, false, false, -1, 0, 0, {186}},
    {"OwnTwoBeatSecond", 6, 1, true, 2, 2, 8, false, false, -1, 0, 0, {187}},
    {"OwnTwoBeatBetween", 6, 1, true, 2, 2, 4, false, false, -1, 0, 0, {}},
    {"OwnDesertSand", 6, 1, true, 2, 8, 1, false, true, -1, 0, 0, {182 + 2 * 83}},
    {"OtherClass33", 6, 33, false, 2, 0, 0, false, false, -1, 0, 0, {148}},
    {"OtherClass33WhileStepPlays", 6, 33, false, 2, 0, 0, false, false, -1, 182, 0, {}},
    {"OtherType40", 40, 1, false, 2, 0, 0, false, false, -1, 0, 0, {kSoundBase + 3}},
    {"OtherType20Running", 20, 1, false, 3, 0, 7, false, false, -1, 0, 0, {kSoundBase + 3}},
    {"OtherType20Walking", 20, 1, false, 2, 0, 7, false, false, -1, 0, 0, {}},
    {"OtherType39Running", 39, 1, false, 3, 0, 0, false, false, -1, 0, 0, {kSoundBase + 3}},
    {"OwnUntargetable", 6, 1, true, 2, 2, 0, false, false, -1, 0, 1, {}},
};

class HumanFootstepTest : public HumanMotionFxTest, public ::testing::WithParamInterface<FootstepCase> {};

TEST_P(HumanFootstepTest, StepSounds) {
    const FootstepCase& c = GetParam();
    m_pHuman->m_nModelType = c.nType;
    m_pHuman->m_nModelClass = c.nClass;
    m_pHuman->m_nMotion = c.nMotion;
    m_pHuman->m_bUntargetable = c.bUntargetable;
    if (c.bOwn) {
        MakeOwn(m_pHuman);
    }
    // The desert is recognised by position alone; no flag is set for it. The place given in SetUp,
    // 40.5 by 60.5, counts as outside.
    if (c.bDesert) {
        m_pHuman->m_fX = 3600.5f;
        m_pHuman->m_fZ = 2800.5f;
    }
    m_pFxScene->m_bWater = c.bWater;
    // 3.0 lies above the character's height of 2.0, so m_bWater alone decides whether the
    // character stands in water.
    m_pFxScene->m_fWaterHeight = 3.0f;
    if (c.nMountType >= 0) {
        m_pHuman->m_bMounted = 1;
        m_pHuman->m_nMountModelType = c.nMountType;
        m_pHuman->m_pMountModel = new SkinnedModel(nullptr, nullptr, c.nMountType, 0, nullptr, 0, 0, 0);
        m_pHuman->m_pMountModel->m_nKeyFrame = c.nKey;
        // In FourBeatMount the mount is at key 5 and the rider at 8; the expected 185 belongs to
        // key 5.
        SetKey(c.nKey + 3); // the rider's own key frame is not the one heard
    } else {
        SetKey(c.nKey);
    }
    if (c.nHeld != 0) {
        // A held sound counts as playing but is not reported by Take, so
        // OtherClass33WhileStepPlays can expect an empty list while 182 is held.
        m_sounds.Hold(c.nHeld);
    }
    m_pHuman->UpdateMotionEffects(c.nGroundKind);
    EXPECT_EQ(m_sounds.Take(), c.vSounds);
}

INSTANTIATE_TEST_SUITE_P(Gaits, HumanFootstepTest, ::testing::ValuesIn(kFootstepCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The player's own character walks at key 0, where a step would be due. The point is that the
// update gets through with no sound manager to call.
TEST_F(HumanMotionFxTest, NoFootstepsWithoutASoundManager) {
    MakeOwn(m_pHuman);
    m_pHuman->m_nMotion = 2;
    SetKey(0);
    m_sounds.Stop();
    m_pHuman->UpdateMotionEffects(0);
    // Confirms that the update really ran with a null manager, since there is no recorder left to
    // ask.
    EXPECT_EQ(g_pSoundManager, nullptr);
}

// Ripples in water: every 120 ms walking, 80 ms running, a quarter above the surface.
struct RippleCase {
    int32_t nMotion;
    // Milliseconds since the last ripple, taken off kNow to set the stored time.
    uint32_t uAgo;
    bool bRipple;
};

// Each pair sits on either side of the limit, which must be exceeded and not just reached: 120 ms
// is too soon when walking and 121 is enough, as are 80 and 81 when running.
const RippleCase kRippleCases[] = {
    {2, 121, true},
    {2, 120, false},
    {3, 81, true},
    {3, 80, false},
};

class HumanRippleTest : public HumanMotionFxTest, public ::testing::WithParamInterface<RippleCase> {};

TEST_P(HumanRippleTest, RippleOnTheSurface) {
    const RippleCase& c = GetParam();
    m_pFxScene->m_bWater = true;
    // Above the character's height of 2.0, so the character is in the water. The ripple is
    // expected at 3.5 + 0.25 = 3.75.
    m_pFxScene->m_fWaterHeight = 3.5f;
    m_pHuman->m_nMotion = c.nMotion;
    m_pHuman->m_fScale = 1.5f;
    m_pHuman->m_dwLastRippleTime = kNow - c.uAgo;
    SetKey(3);
    m_pHuman->UpdateMotionEffects(0);
    const auto v = m_effects.FreshOf<KXEffectBillBoard2>("KXEffectBillBoard2");
    // Fatal on a wrong count, because the checks below index the first ripple.
    ASSERT_EQ(v.size(), c.bRipple ? 1u : 0u) << m_effects.Describe();
    if (c.bRipple) {
        EXPECT_EQ(v[0]->m_nTexture, 10);
        EXPECT_EQ(v[0]->m_nLifeTime, 700);
        // The scale of 1.5 set above enters the growth: 1.5 x 2.0 x 0.002 = 0.006.
        EXPECT_FLOAT_EQ(v[0]->m_fGrowth, 1.5f * 2.0f * 0.002f);
        EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, 3.75f);
        EXPECT_EQ(v[0]->m_nBlendMode, 1);
        // Making a ripple stamps the time, and the next one is measured from there.
        EXPECT_EQ(m_pHuman->m_dwLastRippleTime, kNow);
    }
}

// No name function is given, so gtest names these cases by their index in the table.
INSTANTIATE_TEST_SUITE_P(Gaits, HumanRippleTest, ::testing::ValuesIn(kRippleCases));

// Water is switched on, so it is the height alone that has to stop the ripple.
TEST_F(HumanMotionFxTest, NoRippleAboveTheWater) {
    m_pFxScene->m_bWater = true;
    m_pFxScene->m_fWaterHeight = 1.0f; // below the character's height
    m_pHuman->m_nMotion = 2;
    m_pHuman->UpdateMotionEffects(0);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

// The first hand's slash per motion: made only after a pause of more than 100 ms in swing updates.
struct SlashCase {
    const char* szName;
    int32_t nMotion;
    int32_t nClass;
    int32_t nWeaponClass;
    uint32_t uAgo; // since the last swing update; 0 never swung
    float fReach;
    int32_t bHeavy;
    uint8_t bAffect29;
    // Goes into the global g_bReducedEffects, which TearDown clears.
    int32_t bEffectsOff;
    // Goes to m_acPartGlow[7] and picks the slash colours, though a heavy hit overrides the decal
    // colour.
    uint8_t byGlow;
    size_t uMeshes;
    float fMeshScale;
    size_t uDecals;
    // Red, green and blue packed into one number, so 0x334388 is red 0x33, green 0x43 and blue
    // 0x88.
    uint32_t dwDecal;
    int32_t nSparks; // particle count, 0 no particle
    size_t uBlades;
    // Whether the target is left flashing, with the time of the flash set to kNow.
    bool bFlash;
    // Whether the update counts as a swing and sets the last swing time to kNow, even if no slash
    // was made.
    bool bStamped;
};

// FirstSwingMakesNone and NoPause stamp the time without a slash, so the pause runs from the last
// swing update and not from the last slash; 100 ms is too short and 101 enough. Class 56 gets no
// decal at reach 2.0, while class 1 does. A heavy hit turns the decal to 0x883333 whatever the
// glow, and adds two blades and sparks, 20 with m_bAffect29 against 10 without. With effects off
// the mesh and decal remain, but sparks, blades and flash go. The two rows without a stamp never
// reach the swing at all.
const SlashCase kSlashCases[] = {
    {"FirstSwingMakesNone", 4, 1, 1, 0, 1.0f, 0, 0, 0, 0, 0, 0.0f, 0, 0, 0, 0, false, true},
    {"NoPause", 5, 1, 1, 100, 1.0f, 0, 0, 0, 0, 0, 0.0f, 0, 0, 0, 0, false, true},
    {"AfterAPause", 6, 1, 1, 101, 1.0f, 0, 0, 0, 0, 1, 2.0f, 1, 0x334388, 0, 0, true, true},
    {"GlowFive", 4, 1, 1, 500, 1.0f, 0, 0, 0, 5, 1, 2.0f, 1, 0x222288, 0, 0, true, true},
    {"GlowEight", 4, 1, 1, 500, 1.0f, 0, 0, 0, 8, 1, 2.0f, 1, 0x883333, 0, 0, true, true},
    {"LongReachOfAnother", 4, 1, 1, 500, 2.0f, 0, 0, 0, 0, 1, 3.6f, 1, 0x334388, 0, 0, true, true},
    {"GiantReach", 4, 56, 1, 500, 2.0f, 0, 0, 0, 0, 1, 3.6f, 0, 0, 0, 0, true, true},
    {"Heavy", 4, 1, 1, 500, 1.0f, 1, 0, 0, 6, 1, 2.0f, 1, 0x883333, 10, 2, true, true},
    {"HeavyStatus29", 4, 1, 1, 500, 1.0f, 1, 1, 0, 0, 1, 2.0f, 1, 0x883333, 20, 2, true, true},
    {"HeavyGiantReach", 4, 56, 1, 500, 2.0f, 1, 0, 0, 0, 1, 3.6f, 0, 0, 0, 2, true, true},
    {"EffectsOff", 4, 1, 1, 500, 1.0f, 1, 0, 1, 0, 1, 2.0f, 1, 0x883333, 0, 0, false, true},
    {"SkillAttackNotSwung", 7, 1, 1, 500, 1.0f, 0, 0, 0, 0, 0, 0.0f, 0, 0, 0, 0, false, false},
    {"Class2SwingsSkillAttack", 8, 2, 1, 500, 1.0f, 0, 0, 0, 0, 1, 2.0f, 1, 0x334388, 0, 0, true, true},
    {"WeaponClass102NoSlash", 4, 1, 102, 500, 1.0f, 0, 0, 0, 0, 0, 0.0f, 0, 0, 0, 0, false, false},
};

class HumanSlashTest : public HumanMotionFxTest, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(HumanSlashTest, FirstHandSlash) {
    const SlashCase& c = GetParam();
    // The id matches the attack target id set below, so the hit flash has a character to fall on.
    KXHuman* pTarget = AddHuman(55, 6);
    m_pHuman->m_nAttackTargetId = 55;
    m_pHuman->m_nMotion = c.nMotion;
    m_pHuman->m_nModelClass = c.nClass;
    m_pHuman->m_nLeftWeaponClass = c.nWeaponClass;
    // Zero has to be kept as it is: kNow - 0 would mean a swing at this very moment instead of
    // none so far.
    m_pHuman->m_dwLastSwingTime = c.uAgo != 0 ? kNow - c.uAgo : 0;
    m_pHuman->m_fAttackReach = c.fReach;
    m_pHuman->m_bHeavyHit = c.bHeavy;
    m_pHuman->m_bAffect29 = c.bAffect29;
    m_pHuman->m_acPartGlow[7] = c.byGlow;
    m_pHuman->m_fYaw = 0.25f;
    // Level 150 gives the aim point an extra 0.3 x 150 / 300 = 0.15 of height.
    m_pHuman->m_Score.m_nLevel = 150;
    // Two units from the character along x with the same z, so the swing runs straight along x.
    // That is why the decal is expected at 42.5 + 0.5 and the spark particle at 42.5 + 0.3.
    m_pHuman->m_vLookAt = HumanPoint2{42.5f, 60.5f};
    g_bReducedEffects = c.bEffectsOff;
    SetKey(3);
    // Marks again, since the target was added after the mark made in SetUp.
    m_effects.Mark();
    m_pHuman->UpdateMotionEffects(0);

    const auto vMeshes = m_effects.FreshOf<KXEffectMesh>("KXEffectMesh");
    const auto vDecals = m_effects.FreshOf<KXShade>("KXShade");
    const auto vSparks = m_effects.FreshOf<KXEffectParticle>("KXEffectParticle");
    const auto vBlades = Blades(m_effects);
    // These four counts are fatal when wrong, because the code below indexes into the lists.
    ASSERT_EQ(vMeshes.size(), c.uMeshes) << m_effects.Describe();
    ASSERT_EQ(vDecals.size(), c.uDecals) << m_effects.Describe();
    ASSERT_EQ(vSparks.size(), c.nSparks != 0 ? 1u : 0u) << m_effects.Describe();
    ASSERT_EQ(vBlades.size(), c.uBlades) << m_effects.Describe();
    // The aim point: the look-at point raised 0.9 + 0.3 x level / 300.
    const float fAimY = 2.0f + 0.9f + 0.15f;
    if (c.uMeshes != 0) {
        const KXEffectMesh* p = vMeshes[0];
        EXPECT_EQ(p->m_nMesh, 531);
        EXPECT_EQ(p->m_nTexture, 229);
        EXPECT_EQ(p->m_nLifeTime, 200u);
        EXPECT_EQ(p->m_nPeriod, 200u);
        EXPECT_FLOAT_EQ(p->m_fScaleX, c.fMeshScale);
        EXPECT_FLOAT_EQ(p->m_fScaleY, c.fMeshScale);
        EXPECT_FLOAT_EQ(p->m_vPosition.x, 42.5f);
        EXPECT_FLOAT_EQ(p->m_vPosition.y, fAimY);
        // The expected colour comes from GetSlashColours itself, so this checks that the right
        // glow was looked up, not what the colours are. It holds for heavy hits too, where only
        // the decal changes.
        EXPECT_EQ(p->m_dwColor, GetSlashColours(c.byGlow).dwMesh);
    }
    if (c.uDecals != 0) {
        const KXShade* p = vDecals[0];
        EXPECT_EQ(p->m_nTexture, 118);
        EXPECT_EQ(p->m_nCells, 7);
        EXPECT_EQ(p->m_nLifeTime, 250u);
        EXPECT_EQ(uint32_t(p->m_nRed) << 16 | uint32_t(p->m_nGreen) << 8 | uint32_t(p->m_nBlue), c.dwDecal);
        EXPECT_FLOAT_EQ(p->m_vPosition.x, 43.0f); // half a unit on along the swing
    }
    if (c.nSparks != 0) {
        EXPECT_EQ(vSparks[0]->m_nKind, 5);
        EXPECT_EQ(vSparks[0]->m_nLifeTime, 300u);
        EXPECT_FLOAT_EQ(vSparks[0]->m_vPosition.x, 42.8f);
    }
    // A burst is one KXEffectParticle plus this many separate billboards of texture 231. In the
    // Heavy row that means one particle and ten billboards.
    int32_t nSparkBits = 0;
    for (const KXEffectBillBoard* p : m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
        if (p->m_nTexture == 231) {
            ++nSparkBits;
            EXPECT_EQ(p->m_nLifeTime, 300);
            EXPECT_EQ(p->m_nRed, 0x88);
        }
    }
    EXPECT_EQ(nSparkBits, c.nSparks);
    for (const KXEffectBillBoard* p : vBlades) {
        EXPECT_EQ(p->m_nTexture, 230);
        EXPECT_EQ(p->m_bFaceCamera, 0);
        EXPECT_EQ(p->m_nMotion, 15);
        EXPECT_FLOAT_EQ(p->m_vSpinAxis.x, 1.0f);
        // The longer reach has the smaller factor: reach 1.0 gives 1.0 x 4.0 = 4.0, while
        // HeavyGiantReach at 2.0 gives 2.0 x 1.3 = 2.6.
        EXPECT_FLOAT_EQ(p->m_vSize.x, c.fReach > 1.5f ? c.fReach * 1.3f : c.fReach * 4.0f);
        EXPECT_EQ(p->m_nRed, 0x88);
    }
    if (c.uBlades == 2) {
        // A tolerance is used because subtracting two rounded angles can miss 0.1 by more than
        // EXPECT_FLOAT_EQ accepts.
        EXPECT_NEAR(vBlades[0]->m_fAngle - vBlades[1]->m_fAngle, 0.1f, 1e-5);
        EXPECT_FLOAT_EQ(vBlades[0]->m_vGrowth.x, 0.003f);
        EXPECT_FLOAT_EQ(vBlades[1]->m_vGrowth.x, 0.005f);
    }
    EXPECT_EQ(pTarget->m_bHitFlash, c.bFlash ? 1 : 0);
    EXPECT_EQ(pTarget->m_dwHitFlashTime, c.bFlash ? kNow : 0u);
    // Without a stamp the earlier time must survive unchanged, including 0 for a character that
    // never swung.
    EXPECT_EQ(m_pHuman->m_dwLastSwingTime, c.bStamped ? kNow : (c.uAgo != 0 ? kNow - c.uAgo : 0u));
}

INSTANTIATE_TEST_SUITE_P(Motions, HumanSlashTest, ::testing::ValuesIn(kSlashCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The hit flash falls only on a character: another node carrying the target's id is left alone.
TEST_F(HumanMotionFxTest, HitFlashOnlyOnACharacter) {
    // A plain KXObject, not a KXHuman. Finding it by id must not lead to writing the flash fields
    // of a character into it.
    auto* pObject = new KXObject();
    pObject->m_nValue = 56;
    m_pScene->m_pObjectGroup->AddChild(pObject);
    m_pHuman->m_nAttackTargetId = 56;
    m_pHuman->m_nMotion = 4;
    m_pHuman->m_nLeftWeaponClass = 1;
    m_pHuman->m_fAttackReach = 1.0f;
    m_pHuman->m_dwLastSwingTime = kNow - 500;
    m_pHuman->m_vLookAt = HumanPoint2{42.5f, 60.5f};
    m_pHuman->UpdateMotionEffects(0);
    // The slash itself is still made, which shows that the update got as far as a real hit and did
    // not stop early for want of a target.
    EXPECT_EQ(m_effects.Fresh("KXEffectMesh").size(), 1u) << m_effects.Describe();
    EXPECT_EQ(m_pHuman->m_dwLastSwingTime, kNow);
}

// The second hand's slash at key frames 15-16, made only when the first hand stopped before stamping.
struct SecondSlashCase {
    const char* szName;
    int32_t nLeftClass;
    // Puts the player's own character at 100 by 100, about 71 units from the one that swings,
    // which keeps the first hand from making its slash.
    bool bOwnFar;
    int32_t bHeavy;
    size_t uMeshes;
    // The test asks only whether this is 0. Zero means that the slash found is the first hand's;
    // any other value means the second hand's.
    int32_t nSparks;
};

// In the first row the left hand stamps kNow during the same update, so the second hand sees a
// pause of 0 ms and adds nothing. In the others the left hand leaves the old time in place, the
// second hand still finds 500 ms, and its slash is the one mesh counted.
const SecondSlashCase kSecondSlashCases[] = {
    {"FirstHandStamps", 1, false, 0, 1, 0},
    {"FirstHandSilentClass", 101, false, 0, 1, 5},
    {"OwnCharacterFarAway", 1, true, 0, 1, 5},
    {"OwnCharacterFarAwayHeavy", 1, true, 1, 1, 10},
};

class HumanSecondSlashTest : public HumanMotionFxTest, public ::testing::WithParamInterface<SecondSlashCase> {};

TEST_P(HumanSecondSlashTest, SecondHandSlash) {
    const SecondSlashCase& c = GetParam();
    if (c.bOwnFar) {
        KXHuman* pOwn = AddHuman(1, 6);
        pOwn->m_fX = 100.0f;
        pOwn->m_fZ = 100.0f;
        m_pScene->m_pMyHuman = pOwn;
    }
    m_pHuman->m_nMotion = 5;
    m_pHuman->m_nLeftWeaponClass = c.nLeftClass;
    m_pHuman->m_nRightWeaponClass = 1;
    m_pHuman->m_bHeavyHit = c.bHeavy;
    m_pHuman->m_fAttackReach = 1.0f;
    m_pHuman->m_dwLastSwingTime = kNow - 500;
    m_pHuman->m_vLookAt = HumanPoint2{42.5f, 60.5f};
    // Inside the second hand's window, and still a frame at which the first hand can swing, as
    // FirstHandStamps shows.
    SetKey(15);
    m_pHuman->UpdateMotionEffects(0);
    const auto vMeshes = m_effects.FreshOf<KXEffectMesh>("KXEffectMesh");
    ASSERT_EQ(vMeshes.size(), c.uMeshes) << m_effects.Describe();
    const auto vSparks = m_effects.FreshOf<KXEffectParticle>("KXEffectParticle");
    if (c.nSparks == 0) {
        // The first hand made its slash and stamped the time: the second finds no pause.
        EXPECT_EQ(vMeshes[0]->m_nLifeTime, 200u);
        EXPECT_TRUE(vSparks.empty());
        return;
    }
    // The life time tells the hands apart: 150 here against 200 for the first. The scale differs
    // as well, 1.3 against 2.0 at the same reach of 1.0.
    EXPECT_EQ(vMeshes[0]->m_nLifeTime, 150u);
    EXPECT_EQ(vMeshes[0]->m_nPeriod, 500u);
    EXPECT_FLOAT_EQ(vMeshes[0]->m_fScaleX, 1.3f);
    const auto vDecals = m_effects.FreshOf<KXShade>("KXShade");
    ASSERT_EQ(vDecals.size(), 1u);
    EXPECT_EQ(vDecals[0]->m_nLifeTime, 500u);
    ASSERT_EQ(vSparks.size(), 1u);
    // A plain hit sparks here too, and for longer than a heavy one. With the first hand a plain
    // hit gives no sparks or blades.
    EXPECT_EQ(vSparks[0]->m_nLifeTime, c.bHeavy != 0 ? 300u : 800u);
    const auto vBlades = Blades(m_effects);
    ASSERT_EQ(vBlades.size(), 2u);
    EXPECT_EQ(vBlades[0]->m_nMotion, 14);
    EXPECT_EQ(vBlades[1]->m_nMotion, 15);
    EXPECT_FLOAT_EQ(vBlades[0]->m_vSize.z, 4.5f);
    EXPECT_EQ(vBlades[0]->m_nRed, c.bHeavy != 0 ? 0x88 : 0x33);
    EXPECT_EQ(m_pHuman->m_dwLastSwingTime, kNow);
}

INSTANTIATE_TEST_SUITE_P(Hands, HumanSecondSlashTest, ::testing::ValuesIn(kSecondSlashCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A strike sound that plays is not restarted for the same hand, but is for the other hand.
struct StrikeCase {
    const char* szName;
    int32_t nLeftClass;
    int32_t nMotion;
    // The hand of the last strike before the call, with -1 for none.
    int16_t sLastHand;
    bool bHeld;
    std::vector<int32_t> vSounds;
    // The hand stored after the call. It can change even when nothing is heard.
    int16_t sHandAfter;
};

// For class 1 an even motion gives 121 and an odd one 122. The two silent rows differ in what they
// store: class 101 returns before the hand is recorded, so it stays 1, while an unarmed strike
// records hand 0.
const StrikeCase kStrikeCases[] = {
    {"Plain", 1, 4, -1, false, {121}, 0},      {"OddMotion", 1, 5, -1, false, {122}, 0},
    {"PlayingSameHand", 1, 4, 0, true, {}, 0}, {"PlayingOtherHand", 1, 4, 1, true, {121}, 0},
    {"Class2", 2, 4, -1, false, {124}, 0},     {"Class41", 41, 5, -1, false, {136}, 0},
    {"Class103", 103, 5, -1, false, {140}, 0}, {"Class101NotRecorded", 101, 4, 1, false, {}, 1},
    {"Unarmed", 0, 4, 1, false, {}, 0},
};

class HumanStrikeTest : public HumanMotionFxTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(HumanStrikeTest, StrikeSound) {
    const StrikeCase& c = GetParam();
    m_pHuman->m_nLeftWeaponClass = c.nLeftClass;
    m_pHuman->m_sLastStrikeHand = c.sLastHand;
    if (c.bHeld) {
        // These are the ids of weapon class 1, the class used in both held rows, so the sound held
        // is the one the strike would play.
        m_sounds.Hold(c.nMotion % 2 == 0 ? 121 : 122);
    }
    m_pHuman->PlayStrikeSound(c.nMotion, 0);
    EXPECT_EQ(m_sounds.Take(), c.vSounds);
    EXPECT_EQ(m_pHuman->m_sLastStrikeHand, c.sHandAfter);
}

INSTANTIATE_TEST_SUITE_P(Hands, HumanStrikeTest, ::testing::ValuesIn(kStrikeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Needs no scene or sound manager, since the id is worked out from the fields of a bare character.
// Hand 1 reads the right class 11 and gets 128; hand 0 reads the left class 13 and gets 131. Model
// class 40 then gives 121 for hand 1, although both weapon classes are unchanged.
TEST(HumanMotionFxTables, StrikeSoundsOfTheSecondHand) {
    KXHuman human;
    human.m_nLeftWeaponClass = 13;
    human.m_nRightWeaponClass = 11;
    EXPECT_EQ(GetStrikeSoundId(human, 4, 1), 128) << "the hand's own class first";
    EXPECT_EQ(GetStrikeSoundId(human, 4, 0), 131) << "then the first class";
    human.m_nModelClass = 40;
    EXPECT_EQ(GetStrikeSoundId(human, 5, 1), 121);
}

// The swing sound repeats every 400 ms and whenever it ends or the hand changes.
struct SwingCase {
    const char* szName;
    // The weapon class passed to PlaySwingSound, not the model class of the character.
    int32_t nClass;
    int32_t nModelType;
    bool bHeld;
    int16_t sLastHand;
    // Milliseconds since the last swing sound.
    uint32_t uAgo;
    std::vector<int32_t> vSounds;
};

// For the same hand a sound still playing blocks a new one up to and including 400 ms, and 401
// lets it through. A change of hand does so after just 10 ms. Model type 3 turns class 1 from 21
// into 27, the sound an unknown class also gets.
const SwingCase kSwingCases[] = {
    {"Sword", 1, 6, false, -1, 0, {21}},
    {"PlayingSameHandSoon", 1, 6, true, 0, 400, {}},
    {"PlayingSameHandLater", 1, 6, true, 0, 401, {21}},
    {"PlayingOtherHand", 1, 6, true, 1, 10, {21}},
    {"Bow", 31, 6, false, -1, 0, {25}},
    {"SilentClass", 102, 6, false, -1, 0, {}},
    {"PlainBody", 1, 3, false, -1, 0, {27}},
    {"UnknownClass", 77, 6, false, -1, 0, {27}},
};

class HumanSwingTest : public HumanMotionFxTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(HumanSwingTest, SwingSound) {
    const SwingCase& c = GetParam();
    m_pHuman->m_nModelType = c.nModelType;
    m_pHuman->m_sLastSwingHand = c.sLastHand;
    m_pHuman->m_dwLastSwingSoundTime = kNow - c.uAgo;
    if (c.bHeld) {
        // Holds the very id this row would play, so the call meets its own sound still running.
        m_sounds.Hold(GetSwingSoundId(*m_pHuman, c.nClass));
    }
    m_pHuman->PlaySwingSound(c.nClass, 0);
    EXPECT_EQ(m_sounds.Take(), c.vSounds);
    // The hand is recorded in every row, even when no sound comes out; the time below moves only
    // when one does.
    EXPECT_EQ(m_pHuman->m_sLastSwingHand, 0);
    EXPECT_EQ(m_pHuman->m_dwLastSwingSoundTime, c.vSounds.empty() ? kNow - c.uAgo : kNow);
}

INSTANTIATE_TEST_SUITE_P(Classes, HumanSwingTest, ::testing::ValuesIn(kSwingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Without a manager a type 6 body returns before storing the hand, so it stays at -1. A type 3
// body stores it first.
TEST_F(HumanMotionFxTest, SwingWithoutASoundManagerRecordsOnlyThePlainBody) {
    m_sounds.Stop();
    m_pHuman->PlaySwingSound(1, 1);
    EXPECT_EQ(m_pHuman->m_sLastSwingHand, -1);
    m_pHuman->m_nModelType = 3;
    m_pHuman->PlaySwingSound(1, 1);
    EXPECT_EQ(m_pHuman->m_sLastSwingHand, 1);
}

TEST_F(HumanMotionFxTest, Class68BurstOfTwelve) {
    m_pHuman->m_nModelClass = 68;
    m_pHuman->m_nMotion = 8;
    // Keys 8 and 10 lie inside the window and 7 and 11 just outside. Marking in each round keeps
    // the bursts apart, so key 10 must give 12 billboards of its own.
    for (int32_t nKey : {7, 8, 10, 11}) {
        SetKey(nKey);
        m_effects.Mark();
        m_pHuman->UpdateMotionEffects(0);
        const auto v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
        const bool bWindow = nKey >= 8 && nKey <= 10;
        ASSERT_EQ(v.size(), bWindow ? 12u : 0u) << nKey;
        if (!bWindow) {
            continue;
        }
        // One value for each of the six pairs, so both billboards of a pair share it.
        const int32_t anAnchor[6] = {-1, 0, -1, 0, 1, 0};
        for (size_t k = 0; k < v.size(); ++k) {
            // The pairs run from -3 to 2, and the odd billboard mirrors the even one about the
            // character. Pair 0 stands at 40.5 - 1.5 = 39.0 and 40.5 + 1.5 = 42.0; in pair 3 the
            // offset is 0 and both stand at 40.5.
            const int32_t i = int32_t(k / 2) - 3;
            const float fSide = k % 2 == 0 ? 1.0f : -1.0f;
            EXPECT_EQ(v[k]->m_nTexture, 193);
            EXPECT_EQ(v[k]->m_bLiftHalfHeight, anAnchor[k / 2]);
            EXPECT_FLOAT_EQ(v[k]->m_vPosition.x, 40.5f + fSide * 0.5f * float(i));
            EXPECT_FLOAT_EQ(v[k]->m_vSize.y, 1.0f);
        }
    }
}

TEST_F(HumanMotionFxTest, TrailOfType20OnlyWhenThePointMoves) {
    m_pHuman->m_nModelType = 20;
    m_pHuman->m_nMotion = 5;
    m_pHuman->m_nLeftWeaponClass = 102; // no slash in the way
    m_pHuman->m_avecPoint[0] = Vector3{1.0f, 2.0f, 3.0f};
    SetKey(5);
    m_pHuman->UpdateMotionEffects(0);
    // Repeats the update with the point unmoved, which must not add a second billboard.
    m_pHuman->UpdateMotionEffects(0);
    SetKey(6);
    m_pHuman->m_avecPoint[0] = Vector3{1.0f, 2.5f, 3.0f};
    m_pHuman->UpdateMotionEffects(0);
    const auto v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    EXPECT_EQ(v[0]->m_nTexture, 44);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.z, 3.0f);
    // The stored point is still at 2.0 although the point itself moved to 2.5, so the update at
    // key 6 did not take up the move.
    EXPECT_FLOAT_EQ(m_pHuman->m_vLastTrailPoint.y, 2.0f);
}

// A character of class 45, a removed one and one without a model make nothing; class 45 loses its shadow.
struct SilentCase {
    const char* szName;
    int32_t nClass;
    bool bRemoved;
    bool bNoModel;
    uint8_t bInvisible;
    // The shadow's m_bEnabled after the update. Class 45 and an invisible character switch it off;
    // a removed character or one without a model leaves it as it was.
    int32_t nShadowAfter;
};

const SilentCase kSilentCases[] = {
    {"Class45", 45, false, false, 0, 0},
    {"Removed", 1, true, false, 0, 1},
    {"NoModel", 1, false, true, 0, 1},
    {"InvisibleLosesShadow", 1, false, false, 1, 0},
};

class HumanSilentTest : public HumanMotionFxTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(HumanSilentTest, NothingMade) {
    const SilentCase& c = GetParam();
    auto* pShade = new KXShade(2, 7, 1.0f);
    // Added before the Mark below, so the shadow itself is not counted as a new effect.
    m_pScene->m_pGroundEffectGroup->AddChild(pShade);
    m_pHuman->m_pShade.Set(pShade);
    // The player's own character walking at key 0 would be due a footstep, so the silence must
    // come from the state under test.
    MakeOwn(m_pHuman);
    m_pHuman->m_nModelClass = c.nClass;
    m_pHuman->m_bInvisible = c.bInvisible;
    m_pHuman->m_nMotion = 2;
    SetKey(0);
    if (c.bNoModel) {
        delete m_pHuman->m_pModel;
        // Cleared right after the delete, so that neither the update nor the later clean-up meets
        // a dangling pointer.
        m_pHuman->m_pModel = nullptr;
    }
    if (c.bRemoved) {
        m_pHuman->m_dwRemoveTime = kNow;
    }
    m_effects.Mark();
    m_pHuman->UpdateMotionEffects(0);
    // The removal time is needed for the one update only and is cleared before the fixture is torn
    // down.
    m_pHuman->m_dwRemoveTime = 0;
    EXPECT_EQ(pShade->m_bEnabled, c.nShadowAfter);
    // The invisible row leaves sounds unchecked; only its shadow and the lack of new effects are
    // tested.
    if (c.bInvisible == 0) {
        EXPECT_EQ(m_sounds.Take(), std::vector<int32_t>{});
    }
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

INSTANTIATE_TEST_SUITE_P(Cases, HumanSilentTest, ::testing::ValuesIn(kSilentCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
