// A character's per-frame effects: running dust and footprints at chosen speeds (0 included), status
// rings, trail sparks, the landing impact, the model-type sound, the minimap dot, the shadow switch, the
// vanishing burst and when the auras and the aptitude circle are asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/aptitude_circle_code.h"
#include "characters/kx_human_frame_fx.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_particle.h"
#include "effects/fx3d_kinds.h"
#include "effects/shade.h"
#include "field/minimap_zoom.h"
#include "human_fx_recorder.h"
#include "models/skinned_model.h"
#include "render/render_device.h"

namespace {

// Every call under test gets its time from this value, or from an offset to it. It is far above
// the largest uAgo (5000), so kNow - uAgo never wraps below zero. It is also a multiple of 5000,
// which puts it at the very start of an idle sound window.
constexpr uint32_t kNow = 100000;
constexpr float kPi = 3.14159265358979f;

// Shared fixture: one character at a known place, height and scale, so the tests can compare
// effect positions with literal numbers. Its clocks, motion and speed are left to each test, which
// sets the ones that its call depends on.
class HumanFrameFxTest : public humanfx::HumanFxTest {
protected:
    // The base set-up runs first because AddHuman and the effect recorder come from it. Mark comes
    // last: Fresh and FreshOf report what was made after the mark, so nothing made while the
    // character was being set up counts as a result of the call under test.
    void SetUp() override {
        HumanFxTest::SetUp();
        m_pHuman = AddHuman(7, 6);
        ModelSizeTable[6][0] = 2.0f;
        ModelSizeTable[6][1] = 3.0f;
        m_pHuman->m_fX = 40.5f;
        m_pHuman->m_fHeight = 2.0f;
        m_pHuman->m_fZ = 60.5f;
        m_pHuman->m_fScale = 1.0f;
        m_nSavedWorldState = g_nWorldState;
        m_fSavedZoom = g_fMiniMapZoom;
        m_effects.Mark();
    }
    // The world state and the map zoom are globals that some tests change. They are put back here
    // so that one test cannot alter the next, and this happens before the base class takes its own
    // set-up apart.
    void TearDown() override {
        g_nWorldState = m_nSavedWorldState;
        g_fMiniMapZoom = m_fSavedZoom;
        HumanFxTest::TearDown();
    }
    int32_t m_nSavedWorldState = 0;
    float m_fSavedZoom = 0.6f;
};

// Running dust: the interval is 1000 / speed, a speed of 0 counting as one step a second.
struct DustCase {
    // One row: the character's state, the age of its last dust, and the expected result. nTexture
    // is compared only when bDust is true, so rows without dust leave it out.
    const char* szName;
    float fSpeed = {};
    int32_t nMotion = {};
    int32_t nModelClass = {};
    uint32_t uAgo = {}; // since the last dust
    int32_t nGroundKind = {};
    bool bDust = {};
    int32_t nTexture = {};
};

// The age must exceed the interval, not just reach it: speed 2 gives 1000 / 2 = 500 ms, so 501
// raises dust and 500 does not. Speeds 0 and -3 both fall back to 1000 ms. Class 1 raises dust
// running (motion 3) but not walking (motion 2), classes 20 and 22 raise it walking too, and
// standing (motion 1) raises none even for class 22. Ground kind 8 changes the texture to 193.
const DustCase kDustCases[] = {
    {.szName = "RunTwoStepsPastInterval",
     .fSpeed = 2.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 501,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "RunTwoStepsWithinInterval",
     .fSpeed = 2.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 500,
     .nGroundKind = 0,
     .bDust = false},
    {.szName = "RunFourSteps",
     .fSpeed = 4.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 251,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "SpeedZeroCountsAsOneStep",
     .fSpeed = 0.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 1001,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "SpeedZeroWithinASecond",
     .fSpeed = 0.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 999,
     .nGroundKind = 0,
     .bDust = false},
    {.szName = "NegativeSpeedGuarded",
     .fSpeed = -3.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 1001,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "SandDust",
     .fSpeed = 2.0f,
     .nMotion = 3,
     .nModelClass = 1,
     .uAgo = 600,
     .nGroundKind = 8,
     .bDust = true,
     .nTexture = 193},
    {.szName = "WalkingMakesNone",
     .fSpeed = 2.0f,
     .nMotion = 2,
     .nModelClass = 1,
     .uAgo = 5000,
     .nGroundKind = 0,
     .bDust = false},
    {.szName = "WalkingClass22",
     .fSpeed = 2.0f,
     .nMotion = 2,
     .nModelClass = 22,
     .uAgo = 600,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "WalkingClass20",
     .fSpeed = 2.0f,
     .nMotion = 2,
     .nModelClass = 20,
     .uAgo = 600,
     .nGroundKind = 0,
     .bDust = true,
     .nTexture = 0},
    {.szName = "Standing",
     .fSpeed = 2.0f,
     .nMotion = 1,
     .nModelClass = 22,
     .uAgo = 5000,
     .nGroundKind = 0,
     .bDust = false},
};

class HumanDustTest : public HumanFrameFxTest, public ::testing::WithParamInterface<DustCase> {};

// Calls LeaveGroundMarks once with the last dust set uAgo milliseconds back, then reads both the
// new billboards and the dust clock. The clock matters as much as the billboard, since it decides
// when the next dust is due.
TEST_P(HumanDustTest, DustFollowsTheSpeed) {
    const DustCase& c = GetParam();
    m_pHuman->m_fMoveSpeed = c.fSpeed;
    m_pHuman->m_nMotion = c.nMotion;
    m_pHuman->m_nModelClass = c.nModelClass;
    // A scale other than 1 shows where scale enters: the starting size stays 0.5, while the growth
    // becomes 0.0012 x 1.5 x 2 = 0.0036.
    m_pHuman->m_fScale = 1.5f;
    m_pHuman->m_dwDustTime = kNow - c.uAgo;
    m_pHuman->m_nFootstepKind = 0;
    m_pHuman->LeaveGroundMarks(kNow, c.nGroundKind);
    const auto v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    // This has to be an ASSERT: with a wrong count the test must stop here, because v[0] is read
    // below and the list could be empty.
    ASSERT_EQ(v.size(), c.bDust ? 1u : 0u) << m_effects.Describe();
    if (!c.bDust) {
        // A call that comes too early leaves the clock alone. If it moved the clock, a character
        // updated each frame would keep pushing its next dust away and never raise any.
        EXPECT_EQ(m_pHuman->m_dwDustTime, kNow - c.uAgo);
        return;
    }
    const KXEffectBillBoard* p = v[0];
    EXPECT_EQ(p->m_nTexture, c.nTexture);
    EXPECT_EQ(p->m_nLifeTime, 2000);
    EXPECT_FLOAT_EQ(p->m_vSize.x, 0.5f);
    EXPECT_FLOAT_EQ(p->m_vGrowth.x, 0.0012f * 1.5f * 2.0f);
    EXPECT_EQ(p->m_bLiftHalfHeight, 1);
    EXPECT_EQ(p->m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(p->m_vPosition.x, 40.5f);
    EXPECT_FLOAT_EQ(p->m_vPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(p->m_vPosition.z, 60.5f);
    EXPECT_EQ(m_pHuman->m_dwDustTime, kNow);
}

// The row's szName becomes part of the test name. GoogleTest wants these names unique within the
// suite and made of letters and digits, so a new row needs a name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Speeds, HumanDustTest, ::testing::ValuesIn(kDustCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Where dust is held back: the world state, the desert tiles, a gliding body, an invisible character.
struct DustBlockCase {
    const char* szName;
    int32_t nWorldState = {};
    float fX = {};
    float fZ = {};
    int32_t nModelType = {};
    uint8_t bInvisible = {};
};

// Each row breaks one condition for a character that is otherwise running. The two desert rows lie
// near opposite corners of the tile area: (3500, 2700) near the low one and (3967, 3199) one unit
// inside the high one. Model type 40 is the gliding body.
const DustBlockCase kDustBlockCases[] = {
    {.szName = "WorldState", .nWorldState = 1, .fX = 40.5f, .fZ = 60.5f, .nModelType = 6},
    {.szName = "DesertTiles", .fX = 3500.0f, .fZ = 2700.0f, .nModelType = 6},
    {.szName = "DesertTilesFarCorner", .fX = 3967.0f, .fZ = 3199.0f, .nModelType = 6},
    {.szName = "GlidingBody", .fX = 40.5f, .fZ = 60.5f, .nModelType = 40},
    {.szName = "Invisible", .fX = 40.5f, .fZ = 60.5f, .nModelType = 6, .bInvisible = 1},
};

class HumanDustBlockTest : public HumanFrameFxTest, public ::testing::WithParamInterface<DustBlockCase> {};

TEST_P(HumanDustBlockTest, NoDust) {
    const DustBlockCase& c = GetParam();
    g_nWorldState = c.nWorldState;
    m_pHuman->m_fX = c.fX;
    m_pHuman->m_fZ = c.fZ;
    m_pHuman->m_nModelType = c.nModelType;
    m_pHuman->m_bInvisible = c.bInvisible;
    m_pHuman->m_nMotion = 3;
    // Footstep kind 0 makes no footprints. That is needed here because the check below asks for no
    // new effect of any class, so a footprint would fail it just as dust would.
    m_pHuman->m_nFootstepKind = 0;
    // 5000 ms is beyond the dust interval of speed 0 and of any speed above 0.2, so at such speeds
    // it is the row's own condition that holds the dust back and not the clock.
    m_pHuman->m_dwDustTime = kNow - 5000;
    m_pHuman->LeaveGroundMarks(kNow, 0);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

INSTANTIATE_TEST_SUITE_P(Blocks, HumanDustBlockTest, ::testing::ValuesIn(kDustBlockCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The intervals that divide by the speed: 0, negative and creeping speeds never overflow.
struct IntervalCase {
    float fSpeed;
    float fScale;
    uint32_t uDust;
    uint32_t uFootprint;
};

// Columns are speed, scale, dust interval and footprint interval. Speed 1e-30 would give 1000 /
// 1e-30 = 1e33 ms, far beyond 32 bits, so the dust interval is capped at 3600000. Footprint
// intervals are squeezed: 250 becomes 230, while 500 and 1000 both become 340, but the 100 ms of
// speed 10 stays 100. A negative scale yields 0, not a negative number turned into a huge unsigned
// one.
const IntervalCase kIntervalCases[] = {
    {4.0f, 1.0f, 250, 230},       {2.0f, 1.0f, 500, 340},  {0.0f, 1.0f, 1000, 340}, {-1.0f, 1.0f, 1000, 340},
    {1e-30f, 1.0f, 3600000, 340}, {10.0f, 1.0f, 100, 100}, {10.0f, -2.0f, 100, 0},
};

// The interval functions are free functions without any state of a character, so this suite does
// without the scene fixture.
class HumanIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(HumanIntervalTest, GuardedIntervals) {
    const IntervalCase& c = GetParam();
    EXPECT_EQ(GetDustInterval(c.fSpeed), c.uDust);
    // The trailing 1 and 6 are the same footstep kind and model type as in the plain rows of
    // kFootprintCases, where the 230 and 340 ms limits are checked again through LeaveGroundMarks.
    EXPECT_EQ(GetFootprintInterval(c.fScale, c.fSpeed, 1, 6), c.uFootprint);
}

// No name function is given, so GoogleTest numbers the cases by position. A row inserted in the
// middle changes the names of those after it.
INSTANTIATE_TEST_SUITE_P(Speeds, HumanIntervalTest, ::testing::ValuesIn(kIntervalCases));

// The area is half open on both axes: x from 3456 up to but not including 3968, z from 2688 up to
// but not including 3200, which makes 512 by 512 units. The low corner itself is inside, and a
// coordinate equal to an upper bound is outside.
TEST(HumanFrameFxTables, DesertTilesBounds) {
    EXPECT_TRUE(IsInDesertTiles(3456.0f, 2688.0f));
    EXPECT_FALSE(IsInDesertTiles(3455.9f, 2688.0f));
    EXPECT_FALSE(IsInDesertTiles(3968.0f, 2700.0f));
    EXPECT_FALSE(IsInDesertTiles(3500.0f, 3200.0f));
}

// Footprints: the interval from speed and scale, the look from the footstep kind, ground and mount.
struct FootprintCase {
    // One row: the state that decides whether a print is due and how it looks, then the expected
    // print. bDesert moves the character into the desert tiles. nTexture, nCells and dwColour are
    // compared only when bPrint is true.
    const char* szName;
    float fSpeed = {};
    float fScale = {};
    int32_t nFootstepKind = {};
    int32_t nModelType = {};
    int32_t nGroundKind = {};
    bool bDesert = {};
    uint8_t bMounted = {};
    uint32_t uAgo = {};
    int32_t nMotion = {};
    bool bPrint = {};
    int32_t nTexture = {};
    int32_t nCells = {};
    uint32_t dwColour = {};
};

// Ages sit just around the limits: 231 prints and 230 does not at speed 4, 341 prints and 340 does
// not at speed 2. Footstep kind 3 is due after 200 ms where kinds 1 and 2 wait 340, and model type
// 39 waits twice as long, 2 x 340 = 680, so 681 prints and 600 does not. Ground kind 9 takes
// prints outside the desert, ground kind 8 only inside it, and ground kind 0 none.
const FootprintCase kFootprintCases[] = {
    // Four steps a second: 250 ms becomes 230.
    {.szName = "FourStepsPast230",
     .fSpeed = 4.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 231,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 194,
     .nCells = 2,
     .dwColour = 0x990000FF},
    {.szName = "FourStepsWithin230",
     .fSpeed = 4.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 240 - 10,
     .nMotion = 2,
     .bPrint = false},
    // Two steps a second: 500 ms becomes 340.
    {.szName = "TwoStepsPast340",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 341,
     .nMotion = 3,
     .bPrint = true,
     .nTexture = 194,
     .nCells = 2,
     .dwColour = 0x990000FF},
    {.szName = "TwoStepsWithin340",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 340,
     .nMotion = 3,
     .bPrint = false},
    // Speed 0 counts as one step a second: 1000 ms, squeezed to 340 like any long interval.
    {.szName = "SpeedZeroGuarded",
     .fSpeed = 0.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 341,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 194,
     .nCells = 2,
     .dwColour = 0x990000FF},
    {.szName = "SpeedZeroWithin340",
     .fSpeed = 0.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 300,
     .nMotion = 2,
     .bPrint = false},
    {.szName = "KindThreeIs200",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 3,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 201,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 196,
     .nCells = 3,
     .dwColour = 0x990000FF},
    {.szName = "Type39Doubles",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 2,
     .nModelType = 39,
     .nGroundKind = 9,
     .uAgo = 600,
     .nMotion = 2,
     .bPrint = false},
    {.szName = "Type39PastDouble",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 2,
     .nModelType = 39,
     .nGroundKind = 9,
     .uAgo = 681,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 195,
     .nCells = 4,
     .dwColour = 0x990000FF},
    {.szName = "SandOutsideDesert",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 8,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = false},
    {.szName = "SandInDesert",
     .fSpeed = 2.0f,
     .fScale = 1.6f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 8,
     .bDesert = true,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 194,
     .nCells = 3,
     .dwColour = 0xFFFF8866},
    {.szName = "MountedKindOne",
     .fSpeed = 2.0f,
     .fScale = 1.6f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 8,
     .bDesert = true,
     .bMounted = 1,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 195,
     .nCells = 2,
     .dwColour = 0xFFFF8866},
    {.szName = "KindTwoLarge",
     .fSpeed = 2.0f,
     .fScale = 1.4f,
     .nFootstepKind = 2,
     .nModelType = 6,
     .nGroundKind = 8,
     .bDesert = true,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 195,
     .nCells = 3,
     .dwColour = 0xFFFF8866},
    {.szName = "KindThreeColour",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 3,
     .nModelType = 6,
     .nGroundKind = 8,
     .bDesert = true,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = true,
     .nTexture = 196,
     .nCells = 3,
     .dwColour = 0xFFFFAA88},
    {.szName = "KindFive",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 5,
     .nModelType = 6,
     .nGroundKind = 8,
     .bDesert = true,
     .uAgo = 1000,
     .nMotion = 3,
     .bPrint = true,
     .nTexture = 198,
     .nCells = 4,
     .dwColour = 0xFFFF8866},
    {.szName = "NoFootstepKind",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 0,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = false},
    {.szName = "Standing",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 9,
     .uAgo = 1000,
     .nMotion = 1,
     .bPrint = false},
    {.szName = "PlainGround",
     .fSpeed = 2.0f,
     .fScale = 1.0f,
     .nFootstepKind = 1,
     .nModelType = 6,
     .nGroundKind = 0,
     .uAgo = 1000,
     .nMotion = 2,
     .bPrint = false},
};

class HumanFootprintTest : public HumanFrameFxTest, public ::testing::WithParamInterface<FootprintCase> {};

// Places the character, ages its footprint clock and makes one call. As with dust, a print moves
// the clock to now and a refused print leaves it as it was.
TEST_P(HumanFootprintTest, FootprintAtItsInterval) {
    const FootprintCase& c = GetParam();
    m_pHuman->m_fMoveSpeed = c.fSpeed;
    m_pHuman->m_fScale = c.fScale;
    m_pHuman->m_nFootstepKind = c.nFootstepKind;
    m_pHuman->m_nModelType = c.nModelType;
    m_pHuman->m_bMounted = c.bMounted;
    m_pHuman->m_nMotion = c.nMotion;
    m_pHuman->m_fYaw = 1.0f;
    if (c.bDesert) {
        // (3600.5, 2800.5) lies well within the bounds that IsInDesertTiles accepts. The fixture's
        // own position (40.5, 60.5) lies outside them, so rows without bDesert need no move.
        m_pHuman->m_fX = 3600.5f;
        m_pHuman->m_fZ = 2800.5f;
    }
    m_pHuman->m_dwFootprintTime = kNow - c.uAgo;
    m_pHuman->LeaveGroundMarks(kNow, c.nGroundKind);
    // Only shades are counted here. The same call also handles dust, so a running row may raise a
    // dust billboard as well, and that must not disturb the footprint count.
    const auto v = m_effects.FreshOf<KXShade>("KXShade");
    ASSERT_EQ(v.size(), c.bPrint ? 1u : 0u) << m_effects.Describe();
    if (!c.bPrint) {
        EXPECT_EQ(m_pHuman->m_dwFootprintTime, kNow - c.uAgo);
        return;
    }
    const KXShade* p = v[0];
    // Kinds 1, 2, 3 and 5 use textures 194, 195, 196 and 198, that is 193 plus the kind. A mounted
    // character of kind 1 takes 195, the texture of kind 2, with 2 cells where the same character
    // on foot leaves 3.
    EXPECT_EQ(p->m_nTexture, c.nTexture);
    EXPECT_EQ(p->m_nCells, c.nCells);
    // Packs the four channels into one number, alpha in the top byte, so a single compare covers
    // the whole colour: alpha 0x99, red 0, green 0 and blue 0xFF give 0x990000FF. Each channel is
    // widened to uint32_t first, because shifting a signed int by 24 could run into its sign bit.
    EXPECT_EQ(uint32_t(p->m_nAlpha) << 24 | uint32_t(p->m_nRed) << 16 | uint32_t(p->m_nGreen) << 8 |
                  uint32_t(p->m_nBlue),
              c.dwColour);
    EXPECT_EQ(p->m_nFadeMode, 0);
    EXPECT_EQ(p->m_bFadeAlphaOnly, 1);
    EXPECT_EQ(p->m_nLifeTime, 3000u);
    // The print is turned a quarter turn back from the character's yaw. A yaw of 1.0 gives 1.0 -
    // 1.5708 = -0.5708, a value that a missing or reversed offset would not produce.
    EXPECT_FLOAT_EQ(p->m_fTextureAngle, 1.0f - kPi / 2.0f);
    EXPECT_FLOAT_EQ(p->m_vPosition.x, m_pHuman->m_fX);
    EXPECT_FLOAT_EQ(p->m_vPosition.z, m_pHuman->m_fZ);
    EXPECT_TRUE(m_effects.Fresh("KXShade")[0].bGround);
    EXPECT_EQ(m_pHuman->m_dwFootprintTime, kNow);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HumanFootprintTest, ::testing::ValuesIn(kFootprintCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The ring has no interval: three calls one millisecond apart make three rings. Dust would be long
// due here, yet the exact count of 3, with each billboard carrying texture 10, shows that the ring
// takes its place.
TEST_F(HumanFrameFxTest, StatusRingEveryFrameAndNoDust) {
    m_pHuman->m_bAffect29 = 1;
    m_pHuman->m_nMotion = 3;
    m_pHuman->m_nFootstepKind = 0;
    m_pHuman->m_fScale = 1.25f;
    m_pHuman->m_dwDustTime = kNow - 5000;
    for (uint32_t i = 0; i < 3; ++i) {
        m_pHuman->LeaveGroundMarks(kNow + i, 0);
    }
    const auto v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(v.size(), 3u) << m_effects.Describe();
    for (const KXEffectBillBoard* p : v) {
        EXPECT_EQ(p->m_nTexture, 10);
        EXPECT_EQ(p->m_nLifeTime, 450);
        EXPECT_FLOAT_EQ(p->m_vSize.x, 0.1f);
        // Same form as the dust growth, with a faster rate: 0.0392 x 1.25 x 2 = 0.098. The ring
        // sits 0.9 below the character's height, at y = 1.1.
        EXPECT_FLOAT_EQ(p->m_vGrowth.x, 0.0392f * 1.25f * 2.0f);
        EXPECT_EQ(p->m_nAlpha, 0x30);
        EXPECT_EQ(p->m_nRed, 0x10);
        EXPECT_EQ(p->m_nBlendMode, 1);
        EXPECT_FLOAT_EQ(p->m_vPosition.y, 2.0f - 0.9f);
    }
    // The ring writes the dust clock on each call, so it holds the time of the third one, kNow +
    // 2. Dust after the last ring therefore waits a full interval.
    EXPECT_EQ(m_pHuman->m_dwDustTime, kNow + 2);
}

// Two reasons are tried in turn and checked together at the end: no HP left, then riding a mount
// of the gliding type 40. HP is raised again before the second call, since a dead character would
// make no ring whatever it rode.
TEST_F(HumanFrameFxTest, NoStatusRingWhenDeadOrGliding) {
    m_pHuman->m_bAffect29 = 1;
    m_pHuman->m_Score.m_nHp = 0;
    m_pHuman->LeaveGroundMarks(kNow, 0);
    m_pHuman->m_Score.m_nHp = 10;
    m_pHuman->m_bMounted = 1;
    m_pHuman->m_nMountModelType = 40;
    m_pHuman->LeaveGroundMarks(kNow, 0);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
}

// Trail sparks of model type 20 by its body and leg meshes and its scale.
struct SparkCase {
    // sBody and sLegs go into part slots 4 and 6, the two slots this effect looks at. uCount is
    // the number of sparks expected from one call, with 0 meaning that none are due.
    const char* szName;
    int16_t sBody = {};
    int16_t sLegs = {};
    float fScale = {};
    uint32_t uAgo = {};
    size_t uCount = {};
    uint32_t dwColour = {};
};

// Scale changes both the wait and the number. Body 2 at full scale gives 7 sparks once 1000 ms are
// exceeded, but at scale 0.5 it gives 3, due at 1201 ms and not yet at 1100. Body 4 goes the other
// way: at scale 0.5 its 3 sparks are already due at 801 ms. Body 4 needs legs 1, while the body 2
// rows spark with legs 0.
const SparkCase kSparkCases[] = {
    {.szName = "BodyTwo", .sBody = 2, .fScale = 1.0f, .uAgo = 1001, .uCount = 7, .dwColour = 0xFFFF0000},
    {.szName = "BodyTwoWithin", .sBody = 2, .fScale = 1.0f, .uAgo = 1000, .uCount = 0},
    {.szName = "BodyTwoSmall", .sBody = 2, .fScale = 0.5f, .uAgo = 1201, .uCount = 3, .dwColour = 0xFFFF0000},
    {.szName = "BodyTwoSmallWithin", .sBody = 2, .fScale = 0.5f, .uAgo = 1100, .uCount = 0},
    {.szName = "BodyFourLegsOne",
     .sBody = 4,
     .sLegs = 1,
     .fScale = 1.0f,
     .uAgo = 1001,
     .uCount = 5,
     .dwColour = 0xFFFF9900},
    {.szName = "BodyFourLegsOneSmall",
     .sBody = 4,
     .sLegs = 1,
     .fScale = 0.5f,
     .uAgo = 801,
     .uCount = 3,
     .dwColour = 0xFFFF9900},
    {.szName = "BodyFourOtherLegs", .sBody = 4, .sLegs = 0, .fScale = 1.0f, .uAgo = 5000, .uCount = 0},
    {.szName = "OtherBody", .sBody = 3, .fScale = 1.0f, .uAgo = 5000, .uCount = 0},
};

class HumanSparkTest : public HumanFrameFxTest, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(HumanSparkTest, SparksAtTheAnchorPoints) {
    const SparkCase& c = GetParam();
    m_pHuman->m_nModelType = 20;
    m_pHuman->m_asPart[4] = c.sBody;
    m_pHuman->m_asPart[6] = c.sLegs;
    m_pHuman->m_fScale = c.fScale;
    m_pHuman->m_dwSparkTime = kNow - c.uAgo;
    for (int i = 0; i < 11; ++i) {
        // Each point gets coordinates that name its index: point 3 is (3, 13, 23). The position of
        // a spark then tells which point it came from, and spark i must sit at x = i + 1.
        m_pHuman->m_avecPoint[i] = Vector3{float(i), float(10 + i), float(20 + i)};
    }
    m_pHuman->SpawnTrailSparks(kNow);
    const auto v = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(v.size(), c.uCount) << m_effects.Describe();
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_nTexture, 44);
        EXPECT_FLOAT_EQ(v[i]->m_vSize.x, 4.0f * c.fScale);
        EXPECT_EQ(v[i]->m_nMotion, 1);
        EXPECT_EQ(v[i]->m_nBlendMode, 1);
        EXPECT_EQ(uint32_t(v[i]->m_nAlpha) << 24 | uint32_t(v[i]->m_nRed) << 16 | uint32_t(v[i]->m_nGreen) << 8 |
                      uint32_t(v[i]->m_nBlue),
                  c.dwColour);
        // Points 1..n, never the death point 0.
        EXPECT_FLOAT_EQ(v[i]->m_vPosition.x, float(i + 1));
        EXPECT_FLOAT_EQ(v[i]->m_vPosition.z, float(21 + i));
    }
    // The spark clock moves only when sparks were made, so a body that never sparks keeps its old
    // time.
    EXPECT_EQ(m_pHuman->m_dwSparkTime, c.uCount > 0 ? kNow : kNow - c.uAgo);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HumanSparkTest, ::testing::ValuesIn(kSparkCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The landing impact a second after the landing: camera shake, sound, decal and dust.
struct LandingCase {
    // One row of the landing test. nSound 0 stands for no sound at all, and nDustTexture matters
    // only where uDust is not 0.
    const char* szName;
    int32_t nModelClass = {};
    bool bWater = {};
    uint32_t uAgo = {};
    int32_t nSound = {};
    size_t uDecals = {};
    size_t uDust = {};
    int32_t nDustTexture = {};
};

// The wait must exceed 1000 ms, so 1000 is still too early. Water swaps the sound and the dust
// texture and drops the decal, but keeps the three puffs. The class 56 row expects no sound, decal
// or dust, though its landing time is cleared like that of class 32.
const LandingCase kLandingCases[] = {
    {.szName = "HeavyOnLand",
     .nModelClass = 32,
     .uAgo = 1001,
     .nSound = 142,
     .uDecals = 1,
     .uDust = 3,
     .nDustTexture = 0},
    {.szName = "HeavyInWater",
     .nModelClass = 32,
     .bWater = true,
     .uAgo = 1001,
     .nSound = 10,
     .uDecals = 0,
     .uDust = 3,
     .nDustTexture = 151},
    {.szName = "TooEarly", .nModelClass = 32, .uAgo = 1000, .nSound = 0},
    {.szName = "GiantShakesOnly", .nModelClass = 56, .uAgo = 1001, .nSound = 0},
};

class HumanLandingTest : public HumanFrameFxTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(HumanLandingTest, ImpactInFrontOfTheBody) {
    const LandingCase& c = GetParam();
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_fYaw = 0.5f;
    m_pFxScene->m_bWater = c.bWater;
    m_pFxScene->m_fWaterHeight = 5.0f;
    m_pHuman->m_dwLandingTime = kNow - c.uAgo;
    // Scripts the random numbers the dust offsets use. Three puffs take two numbers each, six in
    // all, so the list of four starts over for the last pair. Another random draw before or
    // between the puffs would shift the pairs and move the expected positions.
    qeltest::g_vScriptedRand = {0, 2, 1, 5};
    m_pHuman->UpdateLandingAndSound(kNow);
    const std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_EQ(vSounds, c.nSound != 0 ? std::vector<int32_t>{c.nSound} : std::vector<int32_t>{});
    // Once the impact has happened the landing time is set to 0, so that it happens once per
    // landing. Before that the time must stay untouched, or the wait would start again.
    EXPECT_EQ(m_pHuman->m_dwLandingTime, c.uAgo > 1000 ? 0u : kNow - c.uAgo);
    const auto vDecals = m_effects.FreshOf<KXShade>("KXShade");
    const auto vDust = m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard");
    ASSERT_EQ(vDecals.size(), c.uDecals) << m_effects.Describe();
    ASSERT_EQ(vDust.size(), c.uDust) << m_effects.Describe();
    // The impact point lies 1.5 units from the body along its yaw turned by half a circle, with z
    // counted the other way. For yaw 0.5 this gives x = 40.5 - 1.316 = 39.184 and z = 60.5 + 0.719
    // = 61.219.
    const float px = 40.5f + 1.5f * std::cos(0.5f - kPi);
    const float pz = 60.5f - 1.5f * std::sin(0.5f - kPi);
    if (c.uDecals != 0) {
        EXPECT_EQ(vDecals[0]->m_nTexture, 117);
        EXPECT_EQ(vDecals[0]->m_nLifeTime, 5000u);
        EXPECT_EQ(vDecals[0]->m_nFadeMode, 0);
        EXPECT_NEAR(vDecals[0]->m_vPosition.x, px, 1e-4);
        EXPECT_NEAR(vDecals[0]->m_vPosition.z, pz, 1e-4);
    }
    // Random pairs (0, 2), (1, 5), (0, 2): offsets (r mod 3 - 1) x i x 0.4.
    const float afDx[3] = {0.0f, 0.0f, -0.8f};
    const float afDz[3] = {0.0f, 0.4f, 0.8f};
    for (size_t i = 0; i < vDust.size(); ++i) {
        EXPECT_EQ(vDust[i]->m_nTexture, c.nDustTexture);
        EXPECT_EQ(vDust[i]->m_nLifeTime, 2000);
        EXPECT_FLOAT_EQ(vDust[i]->m_vSize.x, 0.8f);
        EXPECT_EQ(vDust[i]->m_bLiftHalfHeight, 1);
        EXPECT_NEAR(vDust[i]->m_vPosition.x, px + afDx[i], 1e-4) << i;
        EXPECT_NEAR(vDust[i]->m_vPosition.z, pz + afDz[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(vDust[i]->m_vPosition.y, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, HumanLandingTest, ::testing::ValuesIn(kLandingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// With the adapter flag set, the same landing that normally raises three puffs raises none, but
// the ground decal is still made. The checks are EXPECTs, so the flag is put back at the end even
// when one of them fails.
TEST_F(HumanFrameFxTest, NoLandingDustOnAWeakAdapter) {
    m_pDevice->m_nSavagaAdapter = 1;
    m_pHuman->m_nModelClass = 32;
    m_pHuman->m_dwLandingTime = kNow - 2000;
    m_pHuman->UpdateLandingAndSound(kNow);
    EXPECT_TRUE(m_effects.Fresh("KXEffectBillBoard").empty()) << m_effects.Describe();
    EXPECT_EQ(m_effects.Fresh("KXShade").size(), 1u);
    m_pDevice->m_nSavagaAdapter = 0;
}

// The idle sound of model type 20 in the first 100 ms of every five seconds.
struct IdleSoundCase {
    uint32_t uNow = {};
    int16_t sBody = {};
    bool bSound = {};
};

// The test is the time modulo 5000 being below 100. 100099 leaves 99 and plays, 100100 leaves 100
// and is silent, 105050 leaves 50 and plays in the next window. The last row has the right time
// but body 2, which makes no idle sound.
const IdleSoundCase kIdleSoundCases[] = {
    {100000, 0, true}, {100099, 0, true}, {100100, 0, false}, {104999, 0, false}, {105050, 0, true}, {100000, 2, false},
};

class HumanIdleSoundTest : public HumanFrameFxTest, public ::testing::WithParamInterface<IdleSoundCase> {};

TEST_P(HumanIdleSoundTest, TheTypesOwnSound) {
    const IdleSoundCase& c = GetParam();
    // The sound number is read from the motion table, row 20 for the model type and entry 19,
    // although the field is called m_nAnimation. Planting 77 there shows that the number comes
    // from this entry and is not fixed in the code.
    g_aMotionTable[20][19].m_nAnimation = 77;
    m_pHuman->m_nModelType = 20;
    m_pHuman->m_asPart[4] = c.sBody;
    m_pHuman->UpdateLandingAndSound(c.uNow);
    EXPECT_EQ(m_sounds.Take(), c.bSound ? std::vector<int32_t>{77} : std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Times, HumanIdleSoundTest, ::testing::ValuesIn(kIdleSoundCases));

// The dot is placed relative to the followed character, so the test goes through three stages:
// nobody followed, both characters at the same spot, and then one unit apart. MakeOwn has to come
// after the first check, which depends on there being no followed character.
TEST_F(HumanFrameFxTest, MinimapDotAroundTheFollowedCharacter) {
    KXHuman* pOwn = AddHuman(1, 6);
    pOwn->m_fX = 50.0f;
    pOwn->m_fZ = 70.0f;
    m_pHuman->m_fX = 50.0f;
    m_pHuman->m_fZ = 70.0f;
    // The dot as the field scene's marker makes it (this scene is no field scene, so it is made here).
    auto* pDot = new HumanLabel<SPanel>(-2, 0.0f, 0.0f, 4.0f, 4.0f, 0xFFFFFFFF, 4);
    m_pHuman->m_pMinimapDot.Set(pDot);
    ASSERT_NE(g_pCurrentScene->GetControlContainer(), nullptr);
    g_pCurrentScene->GetControlContainer()->AddControl(pDot);
    m_pHuman->UpdateMinimapDot();
    EXPECT_FLOAT_EQ(m_pHuman->m_pMinimapDot->GetPosition().x, 0.0f) << "no followed character, not placed";
    MakeOwn(pOwn);
    g_fMiniMapZoom = 1.5f;
    m_pHuman->UpdateMinimapDot();
    // Both characters stand on the same spot, so this is the map's centre for zoom 1.5. At zoom
    // 0.6 the centre is 146 on both axes, which the last two checks use as their base.
    EXPECT_FLOAT_EQ(m_pHuman->m_pMinimapDot->GetPosition().x, 266.0f);
    EXPECT_FLOAT_EQ(m_pHuman->m_pMinimapDot->GetPosition().y, 266.0f);
    g_fMiniMapZoom = 0.6f;
    m_pHuman->m_fX = 49.0f; // one unit west: the dot moves up-right on the turned map
    m_pHuman->UpdateMinimapDot();
    // One unit of distance moves the dot by 1.414214 on each axis. That is a shift of length 2
    // turned by 45 degrees, since 2 x cos(45 degrees) = 1.414214.
    EXPECT_NEAR(m_pHuman->m_pMinimapDot->GetPosition().x, 146.0f - 1.414214f, 1e-3);
    EXPECT_NEAR(m_pHuman->m_pMinimapDot->GetPosition().y, 146.0f + 1.414214f, 1e-3);
}

TEST_F(HumanFrameFxTest, VanishingBurst) {
    m_pHuman->SpawnVanishingBurst();
    const auto v = m_effects.FreshOf<KXEffectParticle>("KXEffectParticle");
    ASSERT_EQ(v.size(), 1u) << m_effects.Describe();
    EXPECT_EQ(v[0]->m_nKind, 0);
    EXPECT_EQ(v[0]->m_nLifeTime, 1000u);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.x, 40.5f);
    // The recorder's bGround flag is set for footprints but must be clear for this burst.
    EXPECT_FALSE(m_effects.Fresh("KXEffectParticle")[0].bGround);
}

// The shadow follows the ground kind and the companion state; an untargetable character's is left alone.
struct ShadowCase {
    // One row: the state that drives the switch, the value the shadow has before the call, and the
    // value it must have after it.
    const char* szName;
    int32_t nCompanionState = {};
    int32_t bInView = {};
    uint8_t bUntargetable = {};
    int32_t nStartEnabled = {};
    int32_t nEnabled = {};
};

// In the first three rows the shadow starts in the opposite state, so the expected value can come
// only from the call. The last row starts switched off and in view, where an ordinary character's
// shadow would be switched on, so staying at 0 shows that it was not touched.
const ShadowCase kShadowCases[] = {
    {.szName = "OnGround", .bInView = 1, .nStartEnabled = 0, .nEnabled = 1},
    {.szName = "CompanionOutOfView", .nCompanionState = 1, .bInView = 0, .nStartEnabled = 1, .nEnabled = 0},
    {.szName = "CompanionInView", .nCompanionState = 1, .bInView = 1, .nStartEnabled = 0, .nEnabled = 1},
    {.szName = "UntargetableUntouched", .bInView = 1, .bUntargetable = 1, .nStartEnabled = 0, .nEnabled = 0},
};

class HumanShadowTest : public HumanFrameFxTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(HumanShadowTest, ShadowSwitch) {
    const ShadowCase& c = GetParam();
    auto* pShade = new KXShade(2, 7, 1.0f);
    m_pScene->m_pGroundEffectGroup->AddChild(pShade);
    m_pHuman->m_pShade.Set(pShade);
    pShade->m_bEnabled = c.nStartEnabled;
    m_pHuman->m_nCompanionState = c.nCompanionState;
    m_pHuman->m_bInView = c.bInView;
    m_pHuman->m_bUntargetable = c.bUntargetable;
    EXPECT_EQ(m_pHuman->UpdateGroundEffects(kNow), 0); // no tile loaded: plain ground
    EXPECT_EQ(pShade->m_bEnabled, c.nEnabled);
}

INSTANTIATE_TEST_SUITE_P(States, HumanShadowTest, ::testing::ValuesIn(kShadowCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The mount and costume auras are asked for at most every 900 ms while the effects gate holds.
struct AuraCase {
    // One row of gate settings. uAgo ages both aura clocks alike, and the two expected flags tell
    // which of the clocks must move to now.
    const char* szName;
    uint8_t bMounted = {};
    bool bMountModel = {};
    uint8_t bUntargetable = {};
    int32_t bInView = {};
    int32_t bEffectsOff = {};
    uint8_t bDead = {};
    uint32_t uAgo = {};
    bool bMountAura = {};
    bool bCostumeAura = {};
};

// An age of 901 is due and 900 is not. The mount aura needs both the mounted flag and a mount
// model, while the costume aura needs neither. Death stops the costume aura but not the mount
// aura. Being untargetable, out of view or having effects switched off stops both.
const AuraCase kAuraCases[] = {
    {.szName = "Both",
     .bMounted = 1,
     .bMountModel = true,
     .bInView = 1,
     .uAgo = 901,
     .bMountAura = true,
     .bCostumeAura = true},
    {.szName = "TooSoon", .bMounted = 1, .bMountModel = true, .bInView = 1, .uAgo = 900},
    {.szName = "OnFoot", .bMounted = 0, .bInView = 1, .uAgo = 901, .bCostumeAura = true},
    {.szName = "MountedWithoutModel", .bMounted = 1, .bInView = 1, .uAgo = 901, .bCostumeAura = true},
    {.szName = "DeadKeepsMountAura",
     .bMounted = 1,
     .bMountModel = true,
     .bInView = 1,
     .bDead = 1,
     .uAgo = 901,
     .bMountAura = true},
    {.szName = "Untargetable", .bMounted = 1, .bMountModel = true, .bUntargetable = 1, .bInView = 1, .uAgo = 901},
    {.szName = "OutOfView", .bMounted = 1, .bMountModel = true, .bInView = 0, .uAgo = 901},
    {.szName = "EffectsOff", .bMounted = 1, .bMountModel = true, .bInView = 1, .bEffectsOff = 1, .uAgo = 901},
};

class HumanAuraTest : public HumanFrameFxTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(HumanAuraTest, AskedWhenDue) {
    const AuraCase& c = GetParam();
    // Both auras have something to show in every row, so the outcome depends on the gates alone.
    m_pHuman->m_sAuraFx = 5;
    m_pHuman->m_sCostumeItem = 7634;
    m_pHuman->m_bMounted = c.bMounted;
    if (c.bMountModel) {
        m_pHuman->m_pMountModel = new SkinnedModel(nullptr, nullptr, 6, 0, nullptr, 0, 0, 0);
    }
    m_pHuman->m_bUntargetable = c.bUntargetable;
    m_pHuman->m_bInView = c.bInView;
    m_pHuman->m_bDead = c.bDead;
    // This switch is a global, so it is set back to 0 straight after the call and before the
    // checks.
    g_bReducedEffects = c.bEffectsOff;
    m_pHuman->m_dwAuraTime = kNow - c.uAgo;
    m_pHuman->m_dwCostumeTime = kNow - c.uAgo;
    m_pHuman->UpdateFrameEffects(kNow);
    g_bReducedEffects = 0;
    // The clocks serve as evidence here: each is set to now when its aura is asked for and
    // otherwise keeps its old time. The two are checked apart because a row may allow one aura and
    // refuse the other.
    EXPECT_EQ(m_pHuman->m_dwAuraTime, c.bMountAura ? kNow : kNow - c.uAgo);
    EXPECT_EQ(m_pHuman->m_dwCostumeTime, c.bCostumeAura ? kNow : kNow - c.uAgo);
}

INSTANTIATE_TEST_SUITE_P(Gates, HumanAuraTest, ::testing::ValuesIn(kAuraCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The aptitude circle shows by its code's stage, shown bit and HP flag.
struct CircleCase {
    const char* szName;
    int32_t nCode = {};
    uint8_t bMounted = {};
    int32_t bInView = {};
    bool bShown = {};
};

// Packs a code: HP flag in bit 20, stage in bits 21 and 22, shown flag in bit 23, above a fixed
// low part of 0x9. Code(2, 0, 1) is 0x400000 + 0x800000 + 0x9 = 0xC00009. The stage must stay
// within 0 to 3, as a larger one would spill into the shown bit.
constexpr int32_t Code(int32_t nStage, int32_t nHp, int32_t nShown) {
    return 0x9 | (nHp << 20) | (nStage << 21) | (nShown << 23);
}

// Stage 2 needs the shown bit and the character in view. Stage 3 also needs either the HP flag or
// a rider, so the same code gives a circle when mounted and none when not. Stage 1 and an empty
// code show nothing.
const CircleCase kCircleCases[] = {
    {.szName = "YoungPet", .nCode = Code(2, 0, 1), .bInView = 1, .bShown = true},
    {.szName = "YoungPetOutOfView", .nCode = Code(2, 0, 1), .bInView = 0, .bShown = false},
    {.szName = "MountWithHpFlag", .nCode = Code(3, 1, 1), .bInView = 1, .bShown = true},
    {.szName = "MountRidden", .nCode = Code(3, 0, 1), .bMounted = 1, .bInView = 1, .bShown = true},
    {.szName = "MountNotRidden", .nCode = Code(3, 0, 1), .bInView = 1, .bShown = false},
    {.szName = "NotShownBit", .nCode = Code(2, 0, 0), .bInView = 1, .bShown = false},
    {.szName = "OtherStage", .nCode = Code(1, 0, 1), .bInView = 1, .bShown = false},
    {.szName = "NoCode", .nCode = 0, .bInView = 1, .bShown = false},
};

class HumanCircleTest : public HumanFrameFxTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(HumanCircleTest, ShownByTheCode) {
    const CircleCase& c = GetParam();
    m_pHuman->m_nAptitudeCode = c.nCode;
    m_pHuman->m_bMounted = c.bMounted;
    m_pHuman->m_bInView = c.bInView;
    // The rule is asked directly first and then through UpdateFrameEffects, so a failure tells
    // whether the decision is wrong or the step that acts on it.
    EXPECT_EQ(m_pHuman->IsAptitudeCircleShown(m_pHuman->GetShownAptitudeCode(), m_pHuman->IsEffectsGateOpen(true)),
              c.bShown);
    m_pHuman->UpdateFrameEffects(kNow);
    const auto it = g_mapAptitudeCircles.find(m_pHuman->m_nValue);
    // An entry in the map is not enough, since it may exist without a node. Only an entry with a
    // node counts as a circle being shown.
    const bool bHasNode = it != g_mapAptitudeCircles.end() && it->second.pNode != nullptr;
    EXPECT_EQ(bHasNode, c.bShown);
    if (bHasNode) {
        EXPECT_EQ(it->second.uValue, unsigned(c.nCode));
    }
    // The map is global and keyed by the character's m_nValue. Each case adds the same character,
    // so an entry left behind could be taken for a circle of the next case.
    g_mapAptitudeCircles.clear();
}

INSTANTIATE_TEST_SUITE_P(Codes, HumanCircleTest, ::testing::ValuesIn(kCircleCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Through the frame update: a running character raises dust at its speed's interval, a speed of 0
// included, and its frame places the minimap dot and plays its footsteps.
struct FrameRunCase {
    const char* szName;
    float fSpeed;
    int32_t nModelClass;
    size_t uDustAfterTwoFrames; // frames 300 ms apart
};

// The second frame comes 300 ms after the first. Speed 4 has an interval of 250 ms, so both frames
// raise dust. Speed 2.5 has 400 ms and speed 0 has 1000 ms, so there the second frame comes too
// early.
const FrameRunCase kFrameRunCases[] = {
    {"FastRunner", 4.0f, 1, 2},
    {"SlowRunner", 2.5f, 1, 1},
    // Walks at speed 0 (a dusty walker): one step a second, dust at most once a second.
    {"SpeedZeroWalker", 0.0f, 22, 1},
};

class HumanFrameRunTest : public HumanFrameFxTest, public ::testing::WithParamInterface<FrameRunCase> {};

// Unlike the tests that call LeaveGroundMarks directly, this one goes through FrameUpdate, which
// must bring the time, the speed and the ground together itself.
TEST_P(HumanFrameRunTest, FrameUpdateRaisesDust) {
    const FrameRunCase& c = GetParam();
    m_pHuman->m_fMoveSpeed = c.fSpeed;
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_nMotion = 3;
    m_pHuman->m_nFootstepKind = 0;
    // A straight route along x from 40.5 to 60.5, one unit per point. Points after index 20 repeat
    // the destination, so the rest of the array holds no stray positions. At 4 steps a second 20
    // steps take 5 seconds, so the character is still under way in both frames.
    for (int i = 0; i < kHumanRoutePoints; ++i) {
        m_pHuman->m_avRoute[i] = HumanPoint2{40.5f + float(std::min(i, 20)), 60.5f};
    }
    m_pHuman->m_nRouteLength = 20;
    m_pHuman->m_dwRouteStart = kNow;
    // Both calls pass the same argument, 0, so the difference in time between the frames comes
    // from SetNow, which must be called before each one.
    SetNow(kNow + 100);
    m_pHuman->FrameUpdate(0);
    SetNow(kNow + 400);
    m_pHuman->FrameUpdate(0);
    size_t uDust = 0;
    for (const KXEffectBillBoard* p : m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
        // A whole frame may make other billboards too, so dust is picked out by its texture 0 and
        // its life time of 2000 ms.
        uDust += p->m_nTexture == 0 && p->m_nLifeTime == 2000 ? 1 : 0;
    }
    EXPECT_EQ(uDust, c.uDustAfterTwoFrames) << m_effects.Describe();
    // The clock tells which frame raised the last dust. With a single puff it must hold kNow +
    // 100, which proves that the first frame made it and the second did not.
    EXPECT_EQ(m_pHuman->m_dwDustTime, c.uDustAfterTwoFrames == 2 ? kNow + 400 : kNow + 100);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HumanFrameRunTest, ::testing::ValuesIn(kFrameRunCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
