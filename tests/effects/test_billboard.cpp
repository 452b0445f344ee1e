// KXEffectBillBoard: its clock (start at the first update, the clock set back, frames), colour and motion
// modes by progress, pulses, texture 33's coordinates, the draw gates, and the states, world transform
// and fan it draws with.
#include <cmath>
#include <cstring>
#include <numbers>

#include "characters/kx_human.h"
#include "effects/effect_billboard.h"
#include "effects/effect_fixture.h"

namespace {

using qeltest::EffectTest;
using namespace plat;

// Drives one billboard at a time through the fixture's clock: a test builds it, sets its fields,
// moves the clock, calls FrameUpdate, then reads the progress, colour, position or world matrix
// that the update left. Draw comes last and is judged by the null backend's log of draw calls.
// Time comes from SetClock, not from FrameUpdate's argument, which the tests mostly pass as a
// plain nonzero value. The first update fixes the start time unless a test has written one, so the
// order of SetClock and FrameUpdate decides every elapsed time.
constexpr float kPi = std::numbers::pi_v<float>;

// Adds the helpers the parameterised classes below share, so the colour, motion and gate cases
// build their billboards the same way.
class BillboardTest : public EffectTest {
protected:
    // Size 1 on each axis and no growth, so a world matrix shows only what a test adds. The
    // billboard is handed to the effect group, and the tests do not delete it themselves.
    KXEffectBillBoard* Add(int32_t nTexture, int32_t nLifeTime, int32_t nFrameCount = 1, int32_t nFrameTime = 80) {
        auto* p = new KXEffectBillBoard(nTexture, nLifeTime, 1.0f, 1.0f, 1.0f, 0.0f, nFrameCount, nFrameTime);
        Effects()->AddChild(p);
        return p;
    }
    // Clears the log first, so the count covers this one Draw and not what earlier steps recorded.
    size_t DrawsOf(KXEffectBillBoard* p) {
        Backend()->ClearLog();
        p->Draw();
        return Backend()->Draws().size();
    }
};

// ---- Clock ----

struct ClockStep {
    uint32_t uClock;
    bool bDead;
    float fProgress;
    // Not read for the row where the billboard is dead, because the test draws it only while it
    // lives.
    bool bDrawn;
};

// Built at 5000 but first updated at 5200, so the lifetime of 1000 ends at 6200. Drawing begins at
// progress 0.05: 49 ms gives 0.049 and no draw, 50 ms gives 0.05 and one. The update that ends it
// leaves the progress at the last value, 0.999.
TEST_F(BillboardTest, LifetimeCountsFromTheFirstUpdate) {
    SetClock(5000);
    KXEffectBillBoard* p = Add(56, 1000);
    p->m_nColorMode = 0;
    const ClockStep kSteps[] = {
        {5200, false, 0.0f, false}, {5249, false, 0.049f, false}, {5250, false, 0.05f, true},
        {5700, false, 0.5f, true},  {6199, false, 0.999f, true},  {6200, true, 0.999f, false},
    };
    for (const ClockStep& s : kSteps) {
        SetClock(s.uClock);
        p->FrameUpdate(s.uClock);
        EXPECT_EQ(p->IsDead(), s.bDead) << s.uClock;
        EXPECT_NEAR(p->m_fProgress, s.fProgress, 1e-4f) << s.uClock;
        if (!s.bDead) {
            EXPECT_EQ(DrawsOf(p) == 1, s.bDrawn) << s.uClock;
        }
    }
    // The clock of the first update, not the 5000 at which it was built.
    EXPECT_EQ(p->m_nStartTime, 5200u);
}

// Taken as an unsigned difference, 8000 - 9000 is 4294966296 ms, far past the lifetime of 1000, so
// the timed one ends. A lifetime of 0 has no end to reach.
TEST_F(BillboardTest, AClockSetBackEndsALifetimeAtOnceAndKeepsAnEndlessOne) {
    SetClock(9000);
    KXEffectBillBoard* pTimed = Add(56, 1000);
    KXEffectBillBoard* pEndless = Add(56, 0);
    pTimed->FrameUpdate(1);
    pEndless->FrameUpdate(1);
    // A marker value: if the update after the step back wrote any progress, 0.4 would be lost.
    pEndless->m_fProgress = 0.4f;
    SetClock(8000);
    pTimed->FrameUpdate(1);
    pEndless->FrameUpdate(1);
    EXPECT_TRUE(pTimed->IsDead());
    EXPECT_FALSE(pEndless->IsDead());
    EXPECT_FLOAT_EQ(pEndless->m_fProgress, 0.4f);
}

// The starts sit where clock arithmetic can break. 0xFFFFFC18 is 1000 ms before the 32-bit wrap,
// so 1500 ms later the clock reads 500. 0x7FFFFA00 is 1536 ms below 2^31 and crosses it between
// the half and the end; 0x80000000 is already negative when read as signed.
TEST_F(BillboardTest, ALifetimeThatSpansTheClocksWrapRunsWhole) {
    for (const uint32_t uStart : {0xFFFFFC18u, 0x7FFFFA00u, 0x80000000u}) {
        SetClock(uStart);
        KXEffectBillBoard* p = Add(56, 3000);
        p->FrameUpdate(1);
        SetClock(uStart + 1500u);
        p->FrameUpdate(1);
        ASSERT_FALSE(p->IsDead()) << uStart;
        EXPECT_NEAR(p->m_fProgress, 0.5f, 1e-4f) << uStart;
        SetClock(uStart + 2999u);
        p->FrameUpdate(1);
        EXPECT_FALSE(p->IsDead()) << uStart;
        // The lifetime is over at exactly 3000 ms; 2999 is the last millisecond alive.
        SetClock(uStart + 3000u);
        p->FrameUpdate(1);
        EXPECT_TRUE(p->IsDead()) << uStart;
    }
}

// The frame is the elapsed time divided by the frame time, modulo the frame count: 1350 / 100 =
// 13, and 13 mod 4 = 1. The first row's update at 1000 sets the start, so the elapsed time counts
// from there. A frame time of 0 must not be divided by and holds frame 0.
TEST_F(BillboardTest, FramesCycleAndFrameTimeZeroStays) {
    SetClock(1000);
    KXEffectBillBoard* p = Add(33, 0, 4, 100);
    KXEffectBillBoard* pStill = Add(33, 0, 4, 0);
    const struct {
        uint32_t uElapsed;
        int32_t nFrame;
    } kFrames[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {399, 3}, {400, 0}, {1234, 0}, {1350, 1}};
    for (const auto& f : kFrames) {
        SetClock(1000 + f.uElapsed);
        p->FrameUpdate(1);
        pStill->FrameUpdate(1);
        EXPECT_EQ(p->m_nFrame, f.nFrame) << f.uElapsed;
        EXPECT_EQ(pStill->m_nFrame, 0);
    }
    // The drawn texture is the number plus the frame.
    SetClock(1000 + 250);
    p->FrameUpdate(1);
    ASSERT_EQ(DrawsOf(p), 1u);
    const auto& rDraw = Backend()->Draws().back();
    EXPECT_NE(rDraw.aTexture[0], 0u);
}

// The coordinates are set by the constructor, so no update is needed. Corner 0 has the low U and
// high V, corner 2 is diagonally opposite. Other textures, here 34, are inset by 0.02 at every
// edge, giving 0.02 and 0.98.
TEST_F(BillboardTest, TextureThirtyThreeUsesTheWholeTexture) {
    KXEffectBillBoard whole(33, 0, 1, 1, 1, 0, 1, 80);
    KXEffectBillBoard inset(34, 0, 1, 1, 1, 0, 1, 80);
    EXPECT_EQ(whole.m_aVertices[0].m_fU, 0.0f);
    EXPECT_EQ(whole.m_aVertices[0].m_fV, 1.0f);
    EXPECT_EQ(whole.m_aVertices[2].m_fU, 1.0f);
    EXPECT_EQ(whole.m_aVertices[2].m_fV, 0.0f);
    EXPECT_FLOAT_EQ(inset.m_aVertices[0].m_fU, 0.02f);
    EXPECT_FLOAT_EQ(inset.m_aVertices[0].m_fV, 0.98f);
    EXPECT_FLOAT_EQ(inset.m_aVertices[2].m_fU, 0.98f);
    EXPECT_EQ(inset.m_aVertices[1].m_vPosition, (Vector3{0.5f, -0.5f, 0.0f}));
    EXPECT_EQ(inset.m_aVertices[3].m_dwColor, 0xFFFFFFFFu);
}

// ---- Colour modes ----

struct ColorCase {
    const char* szName;
    int32_t nMode;
    uint32_t uElapsed; // of a lifetime of 1000
    // Shifts the pulse by 200 ms per unit, so that billboards with different phases do not pulse
    // together.
    uint32_t uPhaseWord;
    // The expected corner colour as alpha, red, green, blue, with fractions cut off: 200 x 0.7071
    // = 141.4 becomes 0x8D.
    uint32_t dwColor;
};

// Base colour 0xC8643210: alpha 200, red 100, green 50, blue 16; sin(pi / 4) = 0.7071.
const ColorCase kColors[] = {
    {"none_keeps", 0, 250, 0, 0xC8643210},
    {"fade_quarter", 1, 250, 0, 0x8D46230B},
    {"fade_half", 1, 500, 0, 0xC8643210},
    {"alpha_fade_quarter", 3, 250, 0, 0x8D643210},
    {"rise_and_fall_quarter", 4, 250, 0, 0xA6643210},
    {"rise_and_fall_half", 4, 500, 0, 0x8E643210},
    // Pulse: t = ((now + 200 x phase) mod 3000) / 3000 with now = 6000 + elapsed.
    {"pulse_low", 2, 0, 0, 0x8C46230B},
    {"pulse_high", 2, 750, 0, 0xC8643210},
    {"pulse_high_by_phase", 2, 2350, 7, 0xC8643210},
};

class ColorModeTest : public BillboardTest, public testing::WithParamInterface<ColorCase> {};

// The pulse runs between 0.7 of the base colour (alpha 200 to 140, 0x8C) at t = 0 and the full
// colour at t = 0.25. The phase case reaches the same peak by another way: 6000 + 2350 + 7 x 200 =
// 9750, and 9750 mod 3000 = 750.
TEST_P(ColorModeTest, CornersTakeTheModesColour) {
    const ColorCase& c = GetParam();
    // Set before the billboard is built, so the phase is in place whether construction or the
    // update reads it.
    qeltest::g_uPhaseWord = c.uPhaseWord;
    // The pulse cases run up to 2350 ms, which would outlast a lifetime of 1000 and end the
    // billboard before its colour is set.
    KXEffectBillBoard* p = Add(56, c.nMode == 2 ? 10000 : 1000);
    p->SetColor(0xC8643210);
    p->m_nColorMode = c.nMode;
    // A start that is already set is kept by the first update, which lets one update land at the
    // chosen elapsed time.
    p->m_nStartTime = 6000;
    SetClock(6000 + c.uElapsed);
    p->FrameUpdate(1);
    for (const EffectVertex& rVertex : p->m_aVertices) {
        EXPECT_EQ(rVertex.m_dwColor, c.dwColor) << std::hex << rVertex.m_dwColor;
    }
    EXPECT_EQ(p->m_nAlpha, 200); // the base colour stays
}

INSTANTIATE_TEST_SUITE_P(Modes, ColorModeTest, testing::ValuesIn(kColors),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- Motion modes ----

struct MotionCase {
    const char* szName;
    int32_t nMotion;
    // Axes that a mode leaves alone keep the start position 9. Mode 2, for example, gives x = 1 +
    // 1 x sin(1.5 pi) = 0 and y = 2 + 2 x 0.25 = 2.5, and z stays 9.
    Vector3 vExpected;
};

// Base (1, 2, 3), start position (9, 9, 9), A 1, B 2, F 6, direction (1, 0, 0), progress 0.25 (elapsed 250):
// w = 1.5 pi (sin -1, cos 0), 6w = 9 pi (sin 0, cos -1).
const MotionCase kMotions[] = {
    {"m0", 0, {9, 9, 9}},
    {"m1", 1, {9, 2.5f, 9}},
    {"m2", 2, {0, 2.5f, 9}},
    {"m3", 3, {0, 2.5f, 3}},
    {"m4", 4, {0, 2.5f, 3.25f}},
    {"m5", 5, {1.25f, 2.5f, 2}},
    {"m6", 6, {1.25f, 2, 2}},
    {"m7", 7, {1, 0, 3.25f}},
    {"m8", 8, {1, 0, 2.75f}},
    {"m9_no_owner", 9, {9, 9, 9}},
    {"m10_clock", 10, {10, 9, 9}},
    {"m11", 11, {1.25f, 2.5f, 9}},
    {"m12", 12, {1.25f, 2.5f, 3.25f}},
    {"m13", 13, {3.075f, 2, 3}},
    {"m14", 14, {9, 9, 9}},
    {"m16_elapsed", 16, {9.70711f, 10.41421f, 9.70711f}},
    {"m17", 17, {2.25f, 2, 3}},
};

class MotionModeTest : public BillboardTest, public testing::WithParamInterface<MotionCase> {};

// Base and start position differ on every axis, so a result shows which of the two a mode builds
// on. Mode 10 adds its circle to the start position: 6500 mod 2000 = 500, a quarter turn, so x = 9
// + 1 = 10.
TEST_P(MotionModeTest, PositionFollowsThePath) {
    const MotionCase& c = GetParam();
    KXEffectBillBoard* p = Add(56, 1000);
    p->m_nMotion = c.nMotion;
    p->m_vBase = Vector3{1, 2, 3};
    p->m_vPosition = Vector3{9, 9, 9};
    p->m_vDirection = Vector3{1, 0, 0};
    // The clock reads 6500 (t = 0.25 of the 2 s circle); the lifetime started 250 ms before.
    p->m_nStartTime = 6250;
    SetClock(6500);
    p->FrameUpdate(1);
    EXPECT_NEAR(p->m_vPosition.x, c.vExpected.x, 1e-4f);
    EXPECT_NEAR(p->m_vPosition.y, c.vExpected.y, 1e-4f);
    EXPECT_NEAR(p->m_vPosition.z, c.vExpected.z, 1e-4f);
    // This mode does not move the billboard; its effect shows only in the spin.
    if (c.nMotion == 14) {
        EXPECT_NEAR(p->m_fSpin, 0.025f * kPi, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MotionModeTest, testing::ValuesIn(kMotions),
                         [](const auto& info) { return std::string(info.param.szName); });

// Mode 9 blends from the base to a point 1 above the owner by progress: x = 1 x 0.75 + 5 x 0.25 =
// 2. Without an owner the same mode leaves the position alone, as its motion case shows.
TEST_F(BillboardTest, HomingWithAnOwnerAndItsShade) {
    KXEffectBillBoard* p = Add(56, 1000);
    p->AttachShade(0xFF00FF00, 2);
    auto* pOwner = new KXHuman();
    pOwner->m_nTypeCode = 3;
    pOwner->m_afPosition[0] = 5.0f;
    pOwner->m_afPosition[1] = 1.0f;
    pOwner->m_afPosition[2] = 5.0f;
    m_pScene->m_pObjectGroup->AddChild(pOwner);
    p->m_pLink = pOwner;
    p->m_nMotion = 9;
    p->m_vBase = Vector3{1, 2, 3};
    p->m_nStartTime = 6250;
    SetClock(6500);
    p->FrameUpdate(1);
    // base x 0.75 + (owner + 1 up) x 0.25
    EXPECT_NEAR(p->m_vPosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p->m_vPosition.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p->m_vPosition.z, 3.5f, 1e-5f);
    // The shade follows in x and z but stays at height 0, so the update must move it after the
    // billboard has its new position.
    EXPECT_EQ(p->GetShade()->m_vPosition, (Vector3{p->m_vPosition.x, 0.0f, p->m_vPosition.z}));
    // A riding character is followed at its mounted position.
    pOwner->m_bMounted = 1;
    pOwner->m_vMountedPosition = Vector3{9.0f, 3.0f, 9.0f};
    // With motion 0 a linked billboard simply sits on its owner, 0.5 above the mounted position: 3
    // + 0.5 = 3.5.
    p->m_nMotion = 0;
    p->FrameUpdate(1);
    EXPECT_EQ(p->m_vPosition, (Vector3{9.0f, 3.5f, 9.0f}));
}

// ---- Pulses ----

TEST_F(BillboardTest, PulsesGrowAndDimInsteadOfFacingTheCamera) {
    // A yaw that would turn a camera-facing quad, so that the missing turn shows in the matrix.
    m_pManager->GetCamera()->m_fYaw = 1.0f;
    KXEffectBillBoard* pGentle = Add(56, 0);
    KXEffectBillBoard* pOnce = Add(56, 0);
    KXEffectBillBoard* pRepeat = Add(56, 0);
    pGentle->m_nPulse = 1;
    pOnce->m_nPulse = 2;
    pRepeat->m_nPulse = 3;
    // 8000 is a whole number of both pulse periods, 2000 ms for the gentle one and 4000 ms for the
    // strong one, so the added part alone gives t.
    SetClock(8000 + 1000); // gentle: t = 0.5, h = 1
    pGentle->FrameUpdate(1);
    EXPECT_EQ(pGentle->m_aVertices[0].m_dwColor, 0x64646464u); // 255 - 155
    // Unlike the colour modes, a pulse writes its result into the base colour as well.
    EXPECT_EQ(pGentle->m_nRed, 100);
    EXPECT_NEAR(pGentle->m_matWorld._11, 1.2f, 1e-5f); // no turn: the scale alone
    EXPECT_NEAR(pGentle->m_matWorld._13, 0.0f, 1e-6f);
    SetClock(8000 + 3980); // strong: t = 0.995
    pOnce->FrameUpdate(1);
    pRepeat->FrameUpdate(1);
    // Near the end of its cycle the single strong pulse falls back to the gentle one, while mode 3
    // goes on repeating.
    EXPECT_EQ(pOnce->m_nPulse, 1);
    EXPECT_EQ(pRepeat->m_nPulse, 3);
    // The clock goes back here, which is harmless to the pulse since the billboard has no
    // lifetime.
    SetClock(8000 + 2000); // strong: t = 0.5, h = 1, v = 0
    pRepeat->FrameUpdate(1);
    EXPECT_EQ(pRepeat->m_aVertices[0].m_dwColor, 0x00000000u);
    EXPECT_NEAR(pRepeat->m_matWorld._22, 4.0f, 1e-5f);
}

// ---- Draw gates ----

struct GateCase {
    const char* szName;
    int32_t nTexture;
    int32_t nColorMode;
    int32_t bReduced;
    float fX; // distance from the eye at height 0
    // The cell key to look for among the active ones; the cases with -1 are drawn without matching
    // either key set by the test.
    int32_t nId;
    int32_t nLifeTime;
    // What Draw returns, which is not whether it drew: distance, reduced effects and early
    // progress skip the draw but still answer 1, while a missing texture or an inactive cell
    // answers 0.
    int nAnswer;
    bool bDrawn;
};

// Under reduced effects a billboard needs both colour mode 0 and a kept texture, so each of the
// two failing cases breaks just one condition. The early case has progress 0 after its first
// update, below 0.05; a lifetime of 0 is not held back that way.
const GateCase kGates[] = {
    {"plain", 56, 1, 0, 0, -1, 0, 1, true},
    {"at_45", 56, 1, 0, 45.0f, -1, 0, 1, true},
    {"past_45", 56, 1, 0, 45.5f, -1, 0, 1, false},
    {"reduced_kept_56", 56, 0, 1, 0, -1, 0, 1, true},
    {"reduced_kept_60", 60, 0, 1, 0, -1, 0, 1, true},
    {"reduced_colour_mode", 56, 1, 1, 0, -1, 0, 1, false},
    {"reduced_other_texture", 7, 0, 1, 0, -1, 0, 1, false},
    {"no_texture_file", 300, 1, 0, 0, -1, 0, 0, false},
    {"cell_key_active", 56, 1, 0, 0, 0x50005, 0, 1, true},
    {"cell_key_inactive", 56, 1, 0, 0, 0x60006, 0, 0, false},
    {"early_progress", 56, 1, 0, 0, -1, 100000, 1, false},
};

class GateTest : public BillboardTest, public testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, DrawsOnlyPastEveryGate) {
    const GateCase& c = GetParam();
    // Index 2 is within the keys that are searched; the key at index 5 is present but must not be
    // found.
    g_aActiveCellKeys[2] = 0x50005;
    g_aActiveCellKeys[5] = 0x60006; // beyond the first four
    KXEffectBillBoard* p = Add(c.nTexture, c.nLifeTime);
    p->m_nColorMode = c.nColorMode;
    p->m_nId = c.nId;
    // The eye's own height does not count: it is taken at height 0.
    m_pManager->GetCamera()->m_afEye[1] = 20.0f;
    p->m_vPosition = Vector3{c.fX, 0.0f, 0.0f};
    SetClock(2000);
    p->FrameUpdate(1);
    g_bReducedEffects = c.bReduced;
    Backend()->ClearLog();
    EXPECT_EQ(p->Draw(), c.nAnswer);
    EXPECT_EQ(Backend()->Draws().size(), c.bDrawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Gates, GateTest, testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.szName); });

// Without an update there is no world matrix to draw with, so Draw answers 0.
TEST_F(BillboardTest, NotDrawnBeforeItsFirstUpdate) {
    KXEffectBillBoard* p = Add(56, 0);
    Backend()->ClearLog();
    EXPECT_EQ(p->Draw(), 0);
    EXPECT_EQ(Backend()->Draws().size(), 0u);
}

// ---- What a draw records ----

TEST_F(BillboardTest, AdditiveDrawStatesWorldTransformAndFan) {
    KXEffectBillBoard* p = Add(56, 0);
    p->m_nBlendMode = 1;
    p->m_nColorMode = 0;
    p->m_vPosition = Vector3{2.0f, 1.0f, 3.0f};
    p->m_vSize = Vector3{2.0f, 4.0f, 2.0f};
    // Raises the centre so the quad stands on its position: y = 1 + 4 / 2 = 3.
    p->m_bLiftHalfHeight = 1;
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fYaw = kPi / 2.0f; // the quad is then not turned about the vertical axis
    pCamera->m_fPitch = 0.0f;
    SetClock(3000);
    p->FrameUpdate(1);
    // R is the identity, S the size, T the position lifted by half the height.
    EXPECT_NEAR(p->m_matWorld._11, 2.0f, 1e-6f);
    EXPECT_NEAR(p->m_matWorld._22, 4.0f, 1e-6f);
    EXPECT_NEAR(p->m_matWorld._41, 2.0f, 1e-6f);
    EXPECT_NEAR(p->m_matWorld._42, 3.0f, 1e-6f);
    EXPECT_NEAR(p->m_matWorld._43, 3.0f, 1e-6f);
    ASSERT_EQ(DrawsOf(p), 1u);
    const plat::NullDrawRecord& r = Backend()->Draws().back();
    EXPECT_EQ(r.call.eType, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(r.call.uPrimitiveCount, 2u);
    EXPECT_EQ(r.call.uUpStride, 24u);
    // Position, diffuse colour and one texture coordinate pair: 0x002 + 0x040 + 0x100. That is 12
    // + 4 + 8 = 24 bytes a vertex, the stride above.
    EXPECT_EQ(r.dwFVF, 0x142u);
    ASSERT_EQ(r.vVertices.size(), 4u * 24u);
    EXPECT_EQ(std::memcmp(r.vVertices.data(), p->m_aVertices, 96), 0);
    EXPECT_EQ(std::memcmp(&r.matWorld, &p->m_matWorld, sizeof(D3DMATRIX)), 0);
    EXPECT_EQ(r.aRender[D3DRS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(r.aRender[D3DRS_FOGENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(r.aRender[D3DRS_SRCBLEND], uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE));
    EXPECT_EQ(r.aRender[D3DRS_ALPHAFUNC], uint32_t(D3DCMP_ALWAYS));
    EXPECT_EQ(r.aRender[D3DRS_ALPHATESTENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_ZWRITEENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_CULLMODE], uint32_t(D3DCULL_NONE));
    // Additive drawing passes one argument through; the alpha-blended draw modulates instead.
    EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_SELECTARG1));
    EXPECT_NE(r.aTexture[0], 0u);
    // The exit states, as the device's cache holds them.
    RenderDevice* pDevice = m_pDevice.get();
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_LIGHTING], 1);
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_SRCBLEND], int32_t(D3DBLEND_ONE));
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_ALPHAFUNC], int32_t(D3DCMP_GREATEREQUAL));
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_ALPHATESTENABLE], 1);
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 1);
    EXPECT_EQ(pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
    EXPECT_EQ(pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_SELECTARG1));
}

// Size 1 and position 0 leave the world matrix a pure rotation. Its yaw is pi / 2 less the
// camera's, its pitch the camera's negated, and its roll the billboard's own angle.
TEST_F(BillboardTest, AlphaBlendedDrawModulatesAndFacesTheCamera) {
    KXEffectBillBoard* p = Add(56, 0);
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fYaw = 0.3f;
    pCamera->m_fPitch = -0.4f;
    p->m_fAngle = 0.2f;
    SetClock(3000);
    p->FrameUpdate(1);
    D3DXMATRIX matR;
    D3DXMatrixRotationYawPitchRoll(&matR, kPi / 2.0f - 0.3f, 0.4f, 0.2f);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR((&p->m_matWorld._11)[k], (&matR._11)[k], 1e-5f) << k;
    }
    ASSERT_EQ(DrawsOf(p), 1u);
    const plat::NullDrawRecord& r = Backend()->Draws().back();
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_SELECTARG1));
}

// A nonzero argument marks the general update, which returns 1 and touches nothing when
// m_bAutoUpdate is 0. The owner's call passes 0 and does run, taking its start from the clock,
// 4000, and not from the argument.
TEST_F(BillboardTest, AnUpdateWithATimeSkipsABillboardItsOwnerUpdates) {
    KXEffectBillBoard* p = Add(56, 1000);
    p->m_bAutoUpdate = 0;
    SetClock(4000);
    EXPECT_EQ(p->FrameUpdate(4000), 1);
    EXPECT_EQ(p->m_bUpdated, 0);
    EXPECT_EQ(p->m_nStartTime, 0u);
    p->FrameUpdate(0);
    EXPECT_EQ(p->m_nStartTime, 4000u);
}

} // namespace
