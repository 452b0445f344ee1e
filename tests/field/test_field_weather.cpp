// The sky, weather and ambient steps: the clock sky's phases and its override latch, the layers under a set
// sky, the ambient sounds by ground kind, the ambient and rain billboards and arrow volleys with the
// effects switch, lightning bursts and the thunder strike sequence that ends in one poison cloud.
#include <string>
#include <vector>

#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "field_weather_fixture.h"

namespace {

using fieldtest::FieldWeatherTest;

// A point well away from the storm area, so a clock phase gives its ordinary sky here and no
// lightning condition is met by position.
constexpr float kElsewhereX = 500.0f;
constexpr float kElsewhereY = 500.0f;
// A point inside the storm area. With ground tiles of 128 units it lies in tile 27 by 21, since
// 3500 / 128 is 27 and 2700 / 128 is 21.
constexpr float kStormX = 3500.0f;
constexpr float kStormY = 2700.0f;

// One frame of the clock sky: the state before it and what it must leave behind. A phase lasts
// 600000 ms, so 5399999 is still phase 8, 5400000 is phase 9, and 600000 * 12 is back at phase 0.
// The cases use designated initializers, which must follow the declaration order, so a field added
// here has to be placed with that in mind.
struct PhaseCase {
    const char* szName;
    uint32_t uNow;
    int32_t nOverride = 0;
    bool bStorm = false;
    int32_t nStartType = 0;
    std::vector<int32_t> vLayersBefore = {1, 1, 1};
    int32_t nType;
    int32_t nSkyState = 0;
    std::vector<int32_t> vLayersAfter;
};

// Fields left out keep their defaults, notably all three layers on, so a step that clears layers
// can be told from one that does nothing. The cases where the type is already right end with {1,
// 1, 1}: without a change of sky the layers are not written. Overrides 12 to 14 are latched as the
// sky state and give type 11, while override 8 merely takes the place of the phase number, giving
// type 12 as phase 8 does and leaving the state at 0.
const PhaseCase kPhaseCases[] = {
    {.szName = "LastMsOfPhase8", .uNow = 5399999, .nType = 12, .vLayersAfter = {0, 0, 0}},
    {.szName = "FirstMsOfPhase9", .uNow = 5400000, .nType = 12, .vLayersAfter = {0, 0, 0}},
    {.szName = "Phase10", .uNow = 6000000, .nType = 13, .vLayersAfter = {0, 0, 0}},
    {.szName = "Phase8AlreadyShowingType2", .uNow = 5399999, .nStartType = 2, .nType = 2, .vLayersAfter = {1, 1, 1}},
    {.szName = "Phase8AlreadyFading", .uNow = 5399999, .nStartType = 12, .nType = 12, .vLayersAfter = {1, 1, 1}},
    {.szName = "Phase0Elsewhere", .uNow = 600000 * 12, .nStartType = 3, .nType = 10, .vLayersAfter = {0, 0, 0}},
    {.szName = "Phase7InTheStormArea", .uNow = 600000 * 7 + 5, .bStorm = true, .nType = 11, .vLayersAfter = {0, 1, 0}},
    {.szName = "StormAreaShowingType1",
     .uNow = 600000 * 7 + 5,
     .bStorm = true,
     .nStartType = 1,
     .nType = 1,
     .vLayersAfter = {1, 1, 1}},
    {.szName = "Override12", .uNow = 5399999, .nOverride = 12, .nType = 11, .nSkyState = 12, .vLayersAfter = {1, 0, 0}},
    {.szName = "Override13", .uNow = 5399999, .nOverride = 13, .nType = 11, .nSkyState = 13, .vLayersAfter = {0, 1, 0}},
    {.szName = "Override14", .uNow = 5399999, .nOverride = 14, .nType = 11, .nSkyState = 14, .vLayersAfter = {0, 1, 1}},
    // Type 1 already: the state is not latched but the layers are set all the same.
    {.szName = "Override14OverType1",
     .uNow = 5399999,
     .nOverride = 14,
     .nStartType = 1,
     .vLayersBefore = {1, 0, 0},
     .nType = 1,
     .vLayersAfter = {0, 1, 1}},
    {.szName = "OverrideReplacesTheClock", .uNow = 6000000, .nOverride = 8, .nType = 12, .vLayersAfter = {0, 0, 0}},
};

// Runs each phase case through one whole weather step instead of calling the clock sky directly,
// so other steps of the same frame must be kept from interfering.
class ClockSky : public FieldWeatherTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ClockSky, TypeStateAndLayers) {
    const PhaseCase& c = GetParam();
    StandAt(c.bStorm ? kStormX : kElsewhereX, c.bStorm ? kStormY : kElsewhereY, 0);
    m_pSky->m_nSkyType = c.nStartType;
    m_pField->m_nSkyOverride = c.nOverride;
    SetLayers(c.vLayersBefore[0], c.vLayersBefore[1], c.vLayersBefore[2]);
    m_pField->m_nLastAmbientTime = c.uNow; // no ambient pass in this frame
    Step(c.uNow);
    EXPECT_EQ(m_pSky->m_nSkyType, c.nType);
    EXPECT_EQ(g_nSkyState, c.nSkyState);
    EXPECT_EQ(Layers(), c.vLayersAfter);
}

INSTANTIATE_TEST_SUITE_P(Weather, ClockSky, ::testing::ValuesIn(kPhaseCases),
                         [](const ::testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.szName); });

// The latch lives in the global sky state, not in the override field, so clearing the override
// does not hand the sky back to the clock.
TEST_F(FieldWeatherTest, AnOverrideLatchesTheStateAndTheClockSkyStopsAfterIt) {
    StandAt(kElsewhereX, kElsewhereY, 0);
    m_pField->m_nSkyOverride = 13;
    Step(5399999);
    EXPECT_EQ(g_nSkyState, 13);
    ASSERT_EQ(m_pSky->m_nSkyType, 11);
    m_pField->m_nSkyOverride = 0;
    // Starts a new count, so that the zero at the end speaks for the second step alone.
    m_effects.Mark();
    Step(6000000); // phase 10 would ask for 13; nor does an ambient pass run
    EXPECT_EQ(m_pSky->m_nSkyType, 11);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 0u);
}

TEST_F(FieldWeatherTest, GroundKind1StopsTheRainSoundEveryFrameAndHasNoClockSky) {
    StandAt(kElsewhereX, kElsewhereY, 1);
    m_pSky->m_nSkyType = 0;
    // The two times fall in phases 8 and 9, both of which turn type 0 into 12 on open ground. They
    // are also 1500 ms apart, enough for an ambient pass, so neither the unchanged type nor the
    // missing billboard is due to timing.
    for (uint32_t uNow : {5399999u, 5401500u}) {
        // The sound is started again in each round because the first step has already stopped it.
        // The second frame must therefore do the stopping itself.
        m_sounds.Hold(kRainLoopSound);
        ASSERT_TRUE(m_sounds.IsPlaying(kRainLoopSound));
        Step(uNow);
        EXPECT_FALSE(m_sounds.IsPlaying(kRainLoopSound));
        EXPECT_EQ(m_pSky->m_nSkyType, 0);
    }
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 0u);
}

TEST_F(FieldWeatherTest, ThunderTileLoopsItsSoundOnlyOffTheOpenSkyKinds) {
    // Tile 18 by 30, with 5 units added to stand inside the tile and not on its border.
    StandAt(18 * 128 + 5, 30 * 128 + 5, 1);
    Step(1000);
    EXPECT_TRUE(m_sounds.IsPlaying(kThunderAreaSound));
    StandAt(18 * 128 + 5, 30 * 128 + 5, 0);
    // Only 16 ms later: the loop ends with the next frame and does not wait for the one-second
    // ambient pass.
    Step(1016);
    EXPECT_FALSE(m_sounds.IsPlaying(kThunderAreaSound));
}

// The layers before and after one step whose sky state is already set, for a given ground kind.
struct SetSkyCase {
    const char* szName;
    int32_t nSkyState;
    int32_t nKind;
    std::vector<int32_t> vBefore;
    std::vector<int32_t> vAfter;
};

// The vectors hold the rain, snow and second snow layers in that order. On kind 0, states 2 and 3
// replace rain with snow, and only state 3 adds the second snow. The step looks at the snow layer
// first: if it is already on, nothing is touched, so {1, 1, 0} keeps both its rain and its missing
// second snow. Kinds 3 and 4 get rain alone under either state.
const SetSkyCase kSetSkyCases[] = {
    {"Snow2ShownUnderState3", 3, 0, {1, 0, 0}, {0, 1, 1}},
    {"Snow2LeftUnderState2", 2, 0, {1, 0, 0}, {0, 1, 0}},
    {"SnowShownAlreadyNoChange", 3, 0, {1, 1, 0}, {1, 1, 0}},
    {"RainOnKind3", 2, 3, {0, 1, 1}, {1, 0, 0}},
    {"RainOnKind4", 3, 4, {0, 1, 1}, {1, 0, 0}},
    {"Kind1Untouched", 3, 1, {0, 0, 0}, {0, 0, 0}},
    {"State1Untouched", 1, 0, {1, 0, 0}, {1, 0, 0}},
};

class SetSkyLayers : public FieldWeatherTest, public ::testing::WithParamInterface<SetSkyCase> {};

TEST_P(SetSkyLayers, LayersAfterTheStep) {
    const SetSkyCase& c = GetParam();
    StandAt(kElsewhereX, kElsewhereY, c.nKind);
    // Set directly, without going through an override, so the case depends on the latched state
    // alone.
    g_nSkyState = c.nSkyState;
    SetLayers(c.vBefore[0], c.vBefore[1], c.vBefore[2]);
    Step(1000);
    EXPECT_EQ(Layers(), c.vAfter);
}

INSTANTIATE_TEST_SUITE_P(Weather, SetSkyLayers, ::testing::ValuesIn(kSetSkyCases),
                         [](const ::testing::TestParamInfo<SetSkyCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldWeatherTest, AmbientBillboardTakesItsValuesFromTheScriptedRandoms) {
    StandAt(1000, 1000, 0, 2.0f);
    m_pSky->m_nSkyType = 10; // phase 0 elsewhere: no change
    // r = 3, then r' = 4 and r'' = 5 for the motion values
    Script({3, 4, 5});
    Step(1001);
    const auto vBoards = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(vBoards.size(), 1u);
    const KXEffectBillBoard* p = vBoards[0];
    EXPECT_EQ(p->m_nTexture, 95);
    EXPECT_EQ(p->m_nLifeTime, 20000);
    EXPECT_FLOAT_EQ(p->m_vBase.x, 999.0f);
    EXPECT_FLOAT_EQ(p->m_vBase.y, 2.0f + 0.6f + 1.0f);
    EXPECT_FLOAT_EQ(p->m_vBase.z, 999.0f);
    EXPECT_FLOAT_EQ(p->m_fMoveX, 9.0f);
    EXPECT_FLOAT_EQ(p->m_fMoveY, 1.5f);
    EXPECT_FLOAT_EQ(p->m_fMoveFreq, 1.3f);
    // The last scripted value picks the motion: 5 % 3 + 3 is 5, so this formula yields motions 3
    // to 5.
    EXPECT_EQ(p->m_nMotion, 5 % 3 + 3);
    EXPECT_EQ(m_pField->m_nLastAmbientTime, 1001u);
    // Rate-limited: nothing until more than 1000 ms have passed.
    m_effects.Mark();
    // 2001 - 1001 is exactly 1000, which is not above the limit. One millisecond later the
    // difference is 1001 and the next billboard comes.
    Step(2001);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 0u);
    Step(2002);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 1u);
}

TEST_F(FieldWeatherTest, WindTilesUseTexture2AndBirdTilesLoopABirdSound) {
    // This tile, at 3717 by 2821, lies in the storm area, which is why type 11 is the sky that
    // phase 0 leaves alone here.
    StandAt(29 * 128 + 5, 22 * 128 + 5, 0);
    m_pSky->m_nSkyType = 11; // storm area, phase 0: no change
    Script({0});
    Step(1001);
    EXPECT_TRUE(m_sounds.IsPlaying(kWindLoopSound));
    const auto vBoards = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(vBoards.size(), 1u);
    EXPECT_EQ(vBoards[0]->m_nTexture, 2);

    m_effects.Mark();
    StandAt(19 * 128 + 5, 12 * 128 + 5, 0);
    // The bird tile lies outside the storm area, where phase 0 asks for type 10. Setting it
    // beforehand keeps a sky change out of this step.
    m_pSky->m_nSkyType = 10;
    Script({6, 2, 0, 0}); // r, then r2 = 2: bird sound 369
    // 1001 ms after the first pass, so a second ambient pass is due. It both ends the wind loop of
    // the tile just left and starts the bird sound.
    Step(2002);
    EXPECT_FALSE(m_sounds.IsPlaying(kWindLoopSound));
    EXPECT_TRUE(m_sounds.IsPlaying(kBirdSoundFirst + 2));
    EXPECT_FALSE(m_sounds.IsPlaying(kBirdSoundFirst));
}

TEST_F(FieldWeatherTest, RainSkyInTheDarkZoneBringsRainBillboardsArrowsAndTheStormSound) {
    StandAt(1200, 1500, 0, 1.0f);
    g_nMapZoneKind = 3;
    m_pSky->m_nSkyType = 13;
    // Override 10 acts as phase 10, which asks for type 13. The clock itself is at phase 0 and
    // would replace the rain sky with type 10.
    m_pField->m_nSkyOverride = 10; // keeps the rain sky
    // A single scripted value answers every draw with 1, so the rain billboard's motion is 1 % 3 +
    // 6, which is 7.
    Script({1});
    Step(30000);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 3u); // one ambient, two rain
    EXPECT_EQ(Fresh("KXSkillMagicArrow"), 8u);
    EXPECT_TRUE(m_sounds.IsPlaying(kRainLoopSound));
    EXPECT_TRUE(m_sounds.IsPlaying(kStormLoopSound));
    EXPECT_EQ(m_pField->m_nLastStormSoundTime, 30000u);
    EXPECT_EQ(m_pField->m_nLastArrowRainTime, 30000u);
    // The list is in order of creation: the ambient billboard comes first and the two rain
    // billboards follow it.
    const auto vRain = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(vRain.size(), 3u);
    EXPECT_EQ(vRain[1]->m_nTexture, 56);
    EXPECT_EQ(vRain[2]->m_nTexture, 60);
    EXPECT_EQ(vRain[2]->m_nMotion, 1 % 3 + 6);
    EXPECT_FLOAT_EQ(vRain[2]->m_vBase.y, 1.0f + 1.5f + 0.2f);

    // Arrows every 2000 ms, ambient passes every 1000 ms.
    m_effects.Mark();
    // The steps are 1001 ms apart so that each one is due for an ambient pass. At 31001 the arrows
    // are only 1001 ms old and stay away; at 32002 they are 2002 ms old, above their own limit of
    // 2000.
    Step(31001);
    EXPECT_EQ(Fresh("KXSkillMagicArrow"), 0u);
    Step(32002);
    EXPECT_EQ(Fresh("KXSkillMagicArrow"), 8u);

    // Another sky type stops the rain sound.
    m_pSky->m_nSkyType = 10;
    // The override has to go as well, or it would bring type 13 back in the next step and the rain
    // sound would go on.
    m_pField->m_nSkyOverride = 0;
    Step(33003);
    EXPECT_FALSE(m_sounds.IsPlaying(kRainLoopSound));
}

// The same switch is tried on three separate sources of effects, with a new count before the storm
// part so that the eight arrows and the five flashes are not mixed up.
TEST_F(FieldWeatherTest, EffectsOffDropsTheBillboardsButNotArrowsFlashesOrStrikes) {
    g_bEffectsOff = 1;
    StandAt(1200, 1500, 0);
    g_nMapZoneKind = 3;
    m_pSky->m_nSkyType = 13;
    m_pField->m_nSkyOverride = 10;
    Step(30000);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 0u);
    EXPECT_EQ(Fresh("KXSkillMagicArrow"), 8u);

    m_effects.Mark();
    g_nMapZoneKind = 0;
    m_pField->m_nSkyOverride = 0;
    StandAt(kStormX, kStormY, 0);
    m_pSky->m_nSkyType = 1;
    Step(40000);
    EXPECT_EQ(Fresh("KXEffectBillBoard4"), 5u);
    EXPECT_EQ(Fresh("KXEffectBillBoard"), 0u);

    m_pField->m_nThunderCount = 1;
    m_pField->m_nThunderTime = 40000;
    // 301 ms after the sequence's base time, the first millisecond at which a strike is due.
    m_pField->UpdateThunderStrikes(40301);
    EXPECT_EQ(Fresh("KXSkillThunderBolt"), 1u);
}

// Steps through 47 seconds one millisecond at a time, so each flash is recorded at the first
// millisecond above its interval. That is why intervals of 1000 show up as distances of 1001.
TEST_F(FieldWeatherTest, LightningComesInBurstsOfTenASecondApartThenPauses) {
    StandAt(kStormX, kStormY, 0);
    m_pSky->m_nSkyType = 1;
    // Sizes of the five flashes (rand() % 5 each), then the pause's rand() % 10 after the tenth step.
    Script({1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1,
            2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 7});
    m_pField->m_nLastAmbientTime = 0xFFFFFFFFu; // no ambient pass (it would draw randoms too)
    std::vector<uint32_t> vFlashTimes;
    for (uint32_t uNow = 1000; uNow <= 48000; uNow += 1) {
        // Keeps the ambient pass from ever being due. One extra draw would shift the script, and
        // the 7 meant for the pause, its 51st value after ten flashes of five draws, would be read
        // as something else.
        m_pField->m_nLastAmbientTime = uNow;
        const size_t uBefore = EffectCount();
        Step(uNow);
        if (EffectCount() != uBefore) {
            EXPECT_EQ(EffectCount() - uBefore, 5u) << uNow;
            vFlashTimes.push_back(uNow);
        }
    }
    // The first interval is 2000; then nine of 1000 each (a difference above the interval), then 3000 (5 + 7).
    std::vector<uint32_t> vExpected;
    // The first interval runs from time 0, so the first flash comes at 2001 and the tenth at 2001
    // + 9 * 1001, which is 11010.
    uint32_t uAt = 2001;
    for (int i = 0; i < 10; ++i) {
        vExpected.push_back(uAt);
        uAt += 1001;
    }
    // The pause is 3000 * (5 + 7), which is 36000, plus the one millisecond above it. The eleventh
    // flash is therefore at 47011, and the twelfth, at 48012, would fall after the loop's end.
    vExpected.push_back(vExpected.back() + 36001);
    EXPECT_EQ(vFlashTimes, vExpected);
    // The tenth step sets the count back to 0, so the 1 seen here belongs to the eleventh flash,
    // the first of a new burst.
    EXPECT_EQ(m_pField->m_nLightningCount, 1);
}

TEST_F(FieldWeatherTest, AFlashStepMakesFiveDriftingFlashesAndItsSoundOnce) {
    StandAt(kStormX, kStormY, 0);
    m_pSky->m_nSkyType = 1;
    // Equal to the frame's time, so no ambient pass runs and the five scripted values go to the
    // flashes alone.
    m_pField->m_nLastAmbientTime = 3000;
    Script({4, 0, 1, 2, 3});
    // Discards the sounds started so far, so that the count below covers this step only.
    m_sounds.Take();
    Step(3000);
    const auto vFlashes = m_effects.FreshOf<KXEffectBillBoard4>("KXEffectBillBoard4");
    ASSERT_EQ(vFlashes.size(), 5u);
    // Each size is 300 + 50 times the scripted value: 4 gives 500, 0 gives 300, and so on.
    const float afSize[5] = {500, 300, 350, 400, 450};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(vFlashes[size_t(k)]->m_nLifeTime, 3000 + 800 * k);
        // Both sides scale with the UI: compare with the second flash (size 300).
        EXPECT_FLOAT_EQ(vFlashes[size_t(k)]->m_vScreenSize.x / vFlashes[1]->m_vScreenSize.x, afSize[k] / 300.0f) << k;
    }
    EXPECT_EQ(Starts(kLightningSound, m_sounds.Take()), 1);
    // The first wait of 2000 ms applies once; from the first flash on, the steps of a burst are
    // 1000 ms apart.
    EXPECT_EQ(m_pField->m_nLightningInterval, 1000);
}

struct NoFlashCase {
    const char* szName;
    float fX;
    float fY;
    int32_t nSkyType;
    int32_t bEvent;
    bool bIndoors;
};

// Each row breaks one condition of a setup that otherwise flashes. The x values of the first two
// rows sit at the area's borders: 3455 is one unit before tile 27, which starts at 27 * 128 =
// 3456, and 3968 is 31 * 128, the first unit already outside on the far side.
const NoFlashCase kNoFlashCases[] = {
    {"OutsideTheStormArea", 3455, 2700, 1, 0, false}, {"StormAreaFarEdgeOutside", 3968, 2700, 1, 0, false},
    {"Indoors", kStormX, kStormY, 1, 0, true},        {"EventMode", kStormX, kStormY, 1, 1, false},
    {"AnotherSky", kStormX, kStormY, 11, 0, false},
};

class NoFlash : public FieldWeatherTest, public ::testing::WithParamInterface<NoFlashCase> {};

TEST_P(NoFlash, NoLightning) {
    const NoFlashCase& c = GetParam();
    StandAt(c.fX, c.fY, 0);
    m_pSky->m_nSkyType = c.nSkyType;
    g_bEventFieldMode = c.bEvent;
    g_nSkyState = 1; // the clock sky keeps out of it
    if (c.bIndoors) {
        SetAttribute(int32_t(c.fX), int32_t(c.fY), kAttributeIndoors);
    }
    // Past the first interval of 2000 ms, so a missing flash is due to the case's condition and
    // not to the time.
    Step(5000);
    EXPECT_EQ(Fresh("KXEffectBillBoard4"), 0u);
    EXPECT_EQ(m_pField->m_nLightningCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Weather, NoFlash, ::testing::ValuesIn(kNoFlashCases),
                         [](const ::testing::TestParamInfo<NoFlashCase>& i) { return std::string(i.param.szName); });

// Follows one whole sequence in frames of 10 ms. At 700 ms per step the ninth strike comes at
// 15910, and the loop runs on to 30000 so that a sequence that failed to end would show more
// strikes.
TEST_F(FieldWeatherTest, AThunderSequenceGivesNineStrikesThenOnePoisonCloud) {
    Script({2, 5, 3});
    m_pField->m_nThunderCount = 1;
    m_pField->m_nThunderTime = 10000;
    std::vector<uint32_t> vStrikeTimes;
    for (uint32_t uNow = 10000; uNow <= 30000; uNow += 10) {
        SetClock(uNow);
        const size_t uBefore = EffectCount();
        m_pField->UpdateThunderStrikes(uNow);
        if (EffectCount() != uBefore) {
            vStrikeTimes.push_back(uNow);
        }
    }
    // Any new effect counts as a strike time, so nine entries also mean that the large cloud
    // appears in the same frame as the ninth strike and not in one of its own.
    EXPECT_EQ(vStrikeTimes.size(), 9u);
    EXPECT_EQ(Fresh("KXEffectDust"), 27u);
    EXPECT_EQ(m_pField->m_nThunderCount, 0);
    EXPECT_EQ(m_pField->m_nThunderTime, 0u);
    // The first strike once the time is more than 300 past; each step moves the base on by 400 + 100 (r % 10).
    ASSERT_GE(vStrikeTimes.size(), 2u);
    EXPECT_EQ(vStrikeTimes[0], 10310u);
    // rands per strike: rx, ry, step — 2, 5, 3 repeating: step 700, base 10700, next strike above 11000.
    EXPECT_EQ(vStrikeTimes[1], 11010u);
    // Each bolt brings a small cloud of its own where it strikes; the sequence's one large cloud stands at
    // its fixed point, after the last strike.
    const auto vPoison = m_effects.Fresh("KXSkillPoison");
    EXPECT_EQ(vPoison.size(), 10u);
    int nFixed = 0;
    for (const auto& r : vPoison) {
        // Exact comparison works because both coordinates are whole numbers that a float holds
        // exactly. The scripted strikes land at 2364 by 3932, so their small clouds are not
        // counted.
        nFixed += r.vAt.x == 2365.0f && r.vAt.z == 3930.0f ? 1 : 0;
    }
    EXPECT_EQ(nFixed, 1);
    ASSERT_FALSE(vPoison.empty());
    // The last cloud created is the large one, which shows that it comes after the ninth bolt's
    // own.
    EXPECT_FLOAT_EQ(vPoison.back().vAt.x, 2365.0f);
    EXPECT_FLOAT_EQ(vPoison.back().vAt.y, -9.8f);
    const auto vBolts = m_effects.Fresh("KXSkillThunderBolt");
    ASSERT_FALSE(vBolts.empty());
    EXPECT_FLOAT_EQ(vBolts[0].vAt.x, 2364.0f);
    EXPECT_FLOAT_EQ(vBolts[0].vAt.z, 3932.0f);
}

// Each call gives at most one strike and moves the base on from its old value, not from the
// current time. With draws of 0 the base goes from 1000 to 1400 and then 1800, so at 5000 it still
// lags far enough behind for the second call to strike as well.
TEST_F(FieldWeatherTest, ASlowFrameLetsTheNextStrikeFollowAtOnce) {
    m_pField->m_nThunderCount = 1;
    m_pField->m_nThunderTime = 1000;
    Script({0});
    m_pField->UpdateThunderStrikes(5000);
    m_pField->UpdateThunderStrikes(5000);
    EXPECT_EQ(Fresh("KXSkillThunderBolt"), 2u);
    EXPECT_EQ(m_pField->m_nThunderTime, 1800u);
    // Idle at count 0.
    m_pField->m_nThunderCount = 0;
    m_pField->UpdateThunderStrikes(9000);
    EXPECT_EQ(Fresh("KXSkillThunderBolt"), 2u);
}

TEST_F(FieldWeatherTest, HouseSoundStopsOnceItsStampIsOverASecondOld) {
    g_nHouseSoundTime = 1000;
    m_sounds.Hold(kHouseLoopSound);
    m_pField->StopHouseSound(2000);
    EXPECT_TRUE(m_sounds.IsPlaying(kHouseLoopSound));
    m_pField->StopHouseSound(2001);
    EXPECT_FALSE(m_sounds.IsPlaying(kHouseLoopSound));
    // The stamp is a global that outlives this test, so it is put back.
    g_nHouseSoundTime = 0;
}

// Uses the storm setup because a flash step normally starts the lightning sound. The five flashes
// must appear even when there is nothing to play it.
TEST_F(FieldWeatherTest, WithoutASoundManagerTheStepsStillRun) {
    m_sounds.Stop();
    StandAt(kStormX, kStormY, 0);
    m_pSky->m_nSkyType = 1;
    Step(5000);
    m_pField->StopHouseSound(9000);
    EXPECT_EQ(Fresh("KXEffectBillBoard4"), 5u);
}

} // namespace
