// Rain and snow: the particles' start values from the random source, their fall, drift and landing on the
// fake clock around the focus, the camera's target point or the server-select eye; splashes on open,
// blocked and indoor cells; the draws (one quad per particle outside indoor cells, the snow's alpha by
// height, the streak turned to the camera) and their states; the sounds by switch and flake scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/reduced_effects.h"
#include "effects/effect_billboard2.h"
#include "test_sky_fixture.h"
#include "world/kx_weather.h"

namespace {

using namespace plat;
using qeltest::g_vScriptedRand;
using qeltest::SkyFixture;

constexpr float kTol = 1e-4f;

// Collects the direct children of a group that have the wanted type, in sibling order;
// grandchildren are not visited. The pointers still belong to the tree, so they are good for as
// long as it keeps the nodes.
template <class T> std::vector<T*> ChildrenOf(TreeNode* pGroup) {
    std::vector<T*> v;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* t = dynamic_cast<T*>(p)) {
            v.push_back(t);
        }
    }
    return v;
}

class WeatherTest : public SkyFixture {
protected:
    void SetUp() override {
        SkyFixture::SetUp();
        // The cell-height grid covers the points the tests use.
        g_nCellGridOriginX = 200;
        g_nCellGridOriginY = 300;
    }
    void TearDown() override {
        // One test turns the reduced effects on. The switch is global, so it is cleared here for
        // the tests that follow.
        g_bReducedEffects = 0;
        SkyFixture::TearDown();
    }
    // Makes the player the camera's focus. Tests that leave this out exercise the other branch,
    // where the weather has no focus object to centre on.
    void Focus(float x, float y, float z) {
        m_player.SetPosition(x, y, z);
        m_pManager->GetCamera()->SetFocus(&m_player);
    }
    void SetIndoors(float x, float z, bool bIndoors) {
        // One attribute cell covers 4 by 4 units: (306, 406) is column 76, row 101. Just the
        // indoor bit is changed, so other attributes of the cell survive. The map is global, so a
        // test that sets the bit has to clear it again.
        uint8_t& r = g_aAttributeMap[(int(z) / 4) * kAttributeMapSide + int(x) / 4];
        r = bIndoors ? uint8_t(r | kAttributeIndoors) : uint8_t(r & ~kAttributeIndoors);
    }
    KXObject m_player;
};

// ---- Start values ----

struct StartCase {
    int32_t nRandX, nRandZ, nRandY, nRandSpeed;
    float x, z, y;
    float fRainSpeed, fSnowSpeed;
};

// The rows pin down the ranges. For x and z, the number modulo 24 counts half steps down from 6:
// 23 and 47 both give 6 - 11.5 = -5.5. The height is the number modulo 10, so 32767 gives 7. The
// speed goes by the number modulo 3, where 0 stands for the fastest: rain gets 0.24, 0.08 and
// 0.16, snow 0.24, 0.04 and 0.08.
const StartCase kStartCases[] = {
    {0, 0, 0, 0, 6.0f, 6.0f, 0.0f, 0.24f, 0.24f},
    {23, 1, 9, 1, -5.5f, 5.5f, 9.0f, 0.08f, 0.04f},
    {47, 12, 13, 2, -5.5f, 0.0f, 3.0f, 0.16f, 0.08f},
    {5, 30000, 32767, 32765, 3.5f, 6.0f, 7.0f, 0.16f, 0.08f},
};

class WeatherStart : public WeatherTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WeatherStart, ParticlesTakeFourRandomNumbersEach) {
    const StartCase& c = GetParam();
    // The script must be in place before the objects are built, since the constructors draw the
    // numbers. It holds four values and starts over at its end, so each particle receives the same
    // four, and looking at the first and last one shows that the whole array was filled.
    g_vScriptedRand = {c.nRandX, c.nRandZ, c.nRandY, c.nRandSpeed};
    KXRain rain;
    KXSnow snow(1.0f);
    for (int i : {0, kRainDropCount - 1}) {
        EXPECT_NEAR(rain.m_avDrop[i].x, c.x, kTol);
        EXPECT_NEAR(rain.m_avDrop[i].z, c.z, kTol);
        EXPECT_NEAR(rain.m_avDrop[i].y, c.y, kTol);
        EXPECT_NEAR(rain.m_afSpeed[i], c.fRainSpeed, kTol);
    }
    for (int i : {0, kSnowFlakeCount - 1}) {
        EXPECT_NEAR(snow.m_avFlake[i].x, c.x, kTol);
        EXPECT_NEAR(snow.m_avFlake[i].y, c.y, kTol);
        EXPECT_NEAR(snow.m_afSpeed[i], c.fSnowSpeed, kTol);
    }
    EXPECT_EQ(g_vScriptedRand.size(), 4u);
    // The cursor keeps counting past the end of the script. Its final value is therefore the total
    // number of draws, four for each drop and flake.
    EXPECT_EQ(qeltest::g_uScriptedRandNext, size_t(4 * (kRainDropCount + kSnowFlakeCount)));
}

INSTANTIATE_TEST_SUITE_P(Weather, WeatherStart, ::testing::ValuesIn(kStartCases));

TEST_F(WeatherTest, QuadsStartAsTheirTables) {
    KXRain rain;
    KXSnow bigSnow(2.0f);
    EXPECT_EQ(rain.m_aQuad[0].m_vPosition, (Vector3{-0.008f, -0.2f, 0.0f}));
    EXPECT_EQ(rain.m_aQuad[2].m_vPosition, (Vector3{0.008f, 0.2f, 0.0f}));
    EXPECT_EQ(rain.m_aQuad[1].m_fU, 0.98f);
    EXPECT_EQ(rain.m_aQuad[1].m_fV, 0.002f);
    EXPECT_EQ(rain.m_aQuad[3].m_dwColor, 0x33333333u);
    EXPECT_NEAR(bigSnow.m_fHalfSize, 0.1f, kTol);
    EXPECT_EQ(bigSnow.m_aQuad[3].m_vPosition, (Vector3{-bigSnow.m_fHalfSize, bigSnow.m_fHalfSize, 0.0f}));
    EXPECT_EQ(bigSnow.m_aQuad[0].m_fU, 0.02f);
    EXPECT_EQ(bigSnow.m_aQuad[0].m_dwColor, 0xAAAAAAAAu);
    EXPECT_EQ(rain.m_dwLastTime, 0u);
}

// ---- Rain motion ----

TEST_F(WeatherTest, SwitchedOffRainDoesNotMove) {
    KXRain rain;
    rain.m_bInView = 0;
    const Vector3 v = rain.m_avDrop[3];
    SetClock(5000);
    EXPECT_EQ(rain.FrameUpdate(0), 1);
    EXPECT_EQ(rain.m_avDrop[3], v);
    EXPECT_EQ(rain.m_dwLastTime, 0u) << "the pause counts as the first step after switching on";
}

TEST_F(WeatherTest, DropsFallByTheirSpeedTimesATenthOfTheStep) {
    g_vScriptedRand = {0, 0, 9, 1}; // every drop at (6, 9, 6), speed 0.08
    KXRain rain;
    rain.m_bInView = 1;
    Focus(300.0f, 2.0f, 400.0f);
    // The last update time is set by hand so that the next update sees a step of exactly 250 ms:
    // 0.08 * 25 = 2, and the drop goes from 9 to 7. The later step of -100 ms adds 0.8.
    rain.m_dwLastTime = 1000;
    SetClock(1250);
    EXPECT_EQ(rain.FrameUpdate(0), 1);
    EXPECT_NEAR(rain.m_avDrop[0].y, 9.0f - 0.08f * 25.0f, kTol);
    EXPECT_NEAR(rain.m_avDrop[0].x, 6.0f, kTol) << "x and z stay relative to the centre";
    EXPECT_EQ(rain.m_dwLastTime, 1250u);
    // A step back in time is a negative step: the drops rise.
    SetClock(1150);
    rain.FrameUpdate(0);
    EXPECT_NEAR(rain.m_avDrop[0].y, 7.0f + 0.08f * 10.0f, kTol);
}

struct SplashCase {
    const char* szName;
    int32_t nSplashRand;
    int8_t nCellHeight;
    bool bIndoors;
    bool bSplash;
    float fSplashHeight;
};

// An open cell of height 20 puts the splash at 20 * 0.1 + 0.25 = 2.25, while a blocked cell counts
// as height 0 and gives 0.25. The numbers 5 and 10 pass the chance and 6 does not. The indoor row
// uses 0, which passes as well, so it is the indoor bit that holds the splash back.
const SplashCase kSplashCases[] = {
    {"OpenGround", 5, 20, false, true, 2.25f},
    {"BlockedCell", 10, 127, false, true, 0.25f},
    {"NoChance", 6, 20, false, false, 0.0f},
    {"Indoors", 0, 20, true, false, 0.0f},
};

class RainSplash : public WeatherTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(RainSplash, LandedDropsMaySplashAndStartAgainAboveTheFocus) {
    const SplashCase& c = GetParam();
    // A drop at height 0 is already below the focus at 1.5, so it lands in the first update. Drops
    // are stored relative to the focus, which puts this one at 300 + 6 and 400 + 6 in the world.
    g_vScriptedRand = {0, 0, 0, 1}; // every drop at (6, 0, 6)
    KXRain rain;
    rain.m_bInView = 1;
    Focus(300.0f, 1.5f, 400.0f);
    const float px = 306.0f;
    const float pz = 406.0f;
    SetIndoors(px, pz, c.bIndoors);
    m_pScene->m_aCellHeights[int(pz) - g_nCellGridOriginY][int(px) - g_nCellGridOriginX] = c.nCellHeight;
    // Drop 0 lands; then the chance, then its new x and z; every other drop too.
    g_vScriptedRand = {c.nSplashRand, 23, 1};
    // The constructor has moved the cursor on, so it goes back to the start of the new script. A
    // landed drop uses three numbers: the chance, x and z. The chance is drawn indoors too;
    // otherwise x would come from the first number and the three values would shift.
    qeltest::g_uScriptedRandNext = 0;
    SetClock(10);
    rain.FrameUpdate(0);
    // The indoor bit is cleared before the checks, because the map outlives this test.
    SetIndoors(px, pz, false);
    EXPECT_NEAR(rain.m_avDrop[0].y, 11.5f, kTol);
    EXPECT_NEAR(rain.m_avDrop[0].x, -5.5f, kTol);
    EXPECT_NEAR(rain.m_avDrop[0].z, 5.5f, kTol);
    const auto vSplashes = ChildrenOf<KXEffectBillBoard2>(Effects());
    EXPECT_EQ(vSplashes.size(), c.bSplash ? size_t(kRainDropCount) : 0u);
    if (!vSplashes.empty()) {
        const KXEffectBillBoard2& r = *vSplashes.front();
        EXPECT_EQ(r.m_nTexture, kRainSplashTexture);
        EXPECT_EQ(r.m_nLifeTime, 700);
        EXPECT_EQ(r.m_nBlendMode, 1);
        EXPECT_NEAR(r.m_fGrowth, 0.0004f, 1e-7f);
        // The splash appears where the drop landed, at 306, although the drop itself has already
        // moved on to -5.5 beside the focus.
        EXPECT_NEAR(r.m_vPosition.x, px, kTol);
        EXPECT_NEAR(r.m_vPosition.z, pz, kTol);
        EXPECT_NEAR(r.m_vPosition.y, c.fSplashHeight, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(Weather, RainSplash, ::testing::ValuesIn(kSplashCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WeatherTest, WithoutAFocusLandedDropsKeepTheirHeightAroundTheCameraTarget) {
    g_vScriptedRand = {0, 0, 0, 1};
    KXRain rain;
    rain.m_bInView = 1;
    KXCamera* pCamera = m_pManager->GetCamera();
    // Element 1 of the focus point serves as z here. The expected splash is at x 100 + 2.5 + 6 =
    // 108.5 and z 50 + 2.5 + 6 = 58.5, using the drop's place before it was drawn again.
    pCamera->m_afFocusPoint[0] = 100.0f;
    pCamera->m_afFocusPoint[1] = 50.0f;
    g_vScriptedRand = {0, 2, 4}; // a splash chance, then x 5 and z 4
    qeltest::g_uScriptedRandNext = 0;
    SetClock(10);
    rain.FrameUpdate(0);
    EXPECT_EQ(rain.m_avDrop[0].y, 0.0f);
    EXPECT_NEAR(rain.m_avDrop[0].x, 5.0f, kTol);
    const auto vSplashes = ChildrenOf<KXEffectBillBoard2>(Effects());
    ASSERT_FALSE(vSplashes.empty());
    // The centre is the target point plus 2.5 on each axis.
    EXPECT_NEAR(vSplashes.back()->m_vPosition.x, 100.0f + 2.5f + 6.0f, kTol);
    EXPECT_NEAR(vSplashes.back()->m_vPosition.z, 50.0f + 2.5f + 6.0f, kTol);
}

// ---- Snow motion ----

TEST_F(WeatherTest, FlakesFallByAFiftiethOfTheStepAndDriftEachFrame) {
    g_vScriptedRand = {0, 0, 9, 1}; // every flake at (6, 9, 6), speed 0.04
    KXSnow snow(1.0f);
    snow.m_bInView = 1;
    Focus(300.0f, 2.0f, 400.0f);
    snow.m_dwLastTime = 1000;
    SetClock(1500);
    // A step of 500 ms gives 500 / 50 = 10, times the speed 0.04 is a fall of 0.4. The drift does
    // not depend on the step: it adds 0.01 times the sine of the flake's index, with a period of
    // 100 flakes.
    snow.FrameUpdate(0);
    EXPECT_NEAR(snow.m_avFlake[0].y, 9.0f - 0.04f * 10.0f, kTol);
    EXPECT_NEAR(snow.m_avFlake[0].x, 6.0f, kTol) << "flake 0 has no drift";
    // Flake 25: w = sin(pi / 2) = 1; flake 75: -1; flake 100: sin(2 pi) = 0.
    EXPECT_NEAR(snow.m_avFlake[25].x, 6.01f, kTol);
    EXPECT_NEAR(snow.m_avFlake[75].x, 5.99f, kTol);
    EXPECT_NEAR(snow.m_avFlake[100].x, 6.0f, kTol);
    SetClock(1500);
    snow.FrameUpdate(0);
    EXPECT_NEAR(snow.m_avFlake[25].x, 6.02f, kTol) << "a frame without time still drifts";
}

TEST_F(WeatherTest, LandedFlakesStartAgainAroundTheFocus) {
    g_vScriptedRand = {0, 0, 0, 1};
    KXSnow snow(1.0f);
    snow.m_bInView = 1;
    Focus(300.0f, 1.5f, 400.0f);
    // The order differs from the start values: first height, then x, then z. The 3 adds 1.5 to the
    // height, and 31 and 8 are divided by 3 and taken off focus + 4, giving x 293.67 and z 401.33.
    // Unlike raindrops, flakes are kept in world coordinates, so the focus is part of the stored
    // value.
    g_vScriptedRand = {3, 31, 8};
    qeltest::g_uScriptedRandNext = 0;
    SetClock(10);
    snow.FrameUpdate(0);
    EXPECT_NEAR(snow.m_avFlake[0].y, 1.5f + 7.0f + 1.5f, kTol);
    EXPECT_NEAR(snow.m_avFlake[0].x, 300.0f + 4.0f - 31.0f / 3.0f, kTol);
    EXPECT_NEAR(snow.m_avFlake[0].z, 400.0f + 4.0f - 8.0f / 3.0f, kTol);
}

TEST_F(WeatherTest, WithoutAFocusLandedFlakesStay) {
    g_vScriptedRand = {0, 0, 0, 1};
    KXSnow snow(1.0f);
    snow.m_bInView = 1;
    // Flake 7 would drift by about 0.004 in a normal frame. Exact equality therefore shows that
    // without a focus the flake neither falls, drifts nor starts again.
    const Vector3 v = snow.m_avFlake[7];
    SetClock(10);
    snow.FrameUpdate(0);
    EXPECT_EQ(snow.m_avFlake[7], v);
}

TEST_F(WeatherTest, ServerSelectSnowFallsAroundTheEye) {
    UseScene(kSceneKindSelectServer);
    g_vScriptedRand = {0, 0, 0, 1};
    KXSnow snow(1.0f);
    snow.m_bInView = 1;
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_afEye[0] = 10.0f, pCamera->m_afEye[1] = 4.0f, pCamera->m_afEye[2] = 20.0f;
    // With zeros the flake restarts at the fixed offsets from the eye: 10 - 0.5 + 4 = 13.5 for x
    // and 20 + 4.5 + 4 = 28.5 for z.
    g_vScriptedRand = {0, 0, 0};
    qeltest::g_uScriptedRandNext = 0;
    SetClock(10);
    snow.FrameUpdate(0);
    // Ground at eye height - 2: the flakes at 0 land, on that ground.
    EXPECT_NEAR(snow.m_avFlake[0].y, 2.0f + 7.0f, kTol);
    EXPECT_NEAR(snow.m_avFlake[0].x, 10.0f - 0.5f + 4.0f, kTol);
    EXPECT_NEAR(snow.m_avFlake[0].z, 20.0f + 4.5f + 4.0f, kTol);
}

// ---- Draws ----

struct FlakeAlphaCase {
    float fAbove; // height over the ground
    uint32_t dwColor;
};

// The alpha rises by 24 per unit of height and is copied into all four bytes: 3.5 gives 84 = 0x54
// and 7 gives 168 = 0xA8. At 7.5 the table colour 0xAA is used instead of 180, and below the
// ground the value stays at 0 rather than wrapping round.
const FlakeAlphaCase kFlakeAlphaCases[] = {
    {7.5f, 0xAAAAAAAA}, {7.0f, 0xA8A8A8A8}, {3.5f, 0x54545454}, {0.0f, 0x00000000}, {-0.5f, 0x00000000},
};

class SnowAlpha : public WeatherTest, public ::testing::WithParamInterface<FlakeAlphaCase> {};

TEST_P(SnowAlpha, FadesNearTheGround) {
    const FlakeAlphaCase& c = GetParam();
    KXSnow snow(1.0f);
    snow.m_bInView = 1;
    Focus(300.0f, 1.0f, 400.0f);
    // All flakes share one place, in world coordinates and outside indoor cells, so the last draw
    // can stand for the others.
    for (Vector3& v : snow.m_avFlake) {
        v = Vector3{301.0f, 1.0f + c.fAbove, 401.0f};
    }
    Backend()->ClearLog();
    EXPECT_EQ(snow.Draw(), 1);
    ASSERT_EQ(Backend()->Draws().size(), size_t(kSnowFlakeCount));
    const NullDrawRecord& r = Backend()->Draws().back();
    ASSERT_EQ(r.vVertices.size(), 4u * 24u);
    for (int k = 0; k < 4; ++k) {
        uint32_t dw = 0;
        // The colour follows the three position floats, at byte 12 of the 24-byte vertex.
        std::memcpy(&dw, r.vVertices.data() + k * 24 + 12, 4);
        EXPECT_EQ(dw, c.dwColor) << std::hex << dw;
    }
    EXPECT_EQ(r.dwFVF, 322u);
    EXPECT_EQ(r.call.eType, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(r.call.uUpStride, 24u);
    EXPECT_NEAR(r.matWorld._42, 1.0f + c.fAbove, kTol);
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE));
    EXPECT_EQ(r.aRender[D3DRS_SRCBLEND], uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(r.aRender[D3DRS_ZWRITEENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_LIGHTING], 0u);
    // The cache is read after Draw has returned, so these two values show the states it leaves for
    // later drawing, in contrast to the ones recorded with the draw.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ALPHATESTENABLE], 1);
}

INSTANTIATE_TEST_SUITE_P(Weather, SnowAlpha, ::testing::ValuesIn(kFlakeAlphaCases));

TEST_F(WeatherTest, RainDrawsAStreakTurnedToTheCameraOutsideIndoorCells) {
    g_vScriptedRand = {0, 0, 5, 1}; // every drop at (6, 5, 6)
    KXRain rain;
    rain.m_bInView = 1;
    Focus(300.0f, 1.0f, 400.0f);
    // Relative to the focus this drop is at (298, 5, 401), in attribute cell (74, 100), while the
    // others share cell (76, 101), which is marked indoors on the next line. Exactly one draw must
    // remain.
    rain.m_avDrop[1] = Vector3{-2.0f, 5.0f, 1.0f};
    SetIndoors(306.0f, 406.0f, true); // all drops but drop 1
    LookAt(290.0f, 6.0f, 400.0f, 300.0f, 1.0f, 400.0f);
    Backend()->ClearLog();
    EXPECT_EQ(rain.Draw(), 1);
    SetIndoors(306.0f, 406.0f, false);
    ASSERT_EQ(Backend()->Draws().size(), 1u);
    const NullDrawRecord& r = Backend()->Draws().back();
    EXPECT_NEAR(r.matWorld._41, 298.0f, kTol);
    EXPECT_NEAR(r.matWorld._42, 5.0f, kTol);
    EXPECT_NEAR(r.matWorld._43, 401.0f, kTol);
    EXPECT_EQ(r.aRender[D3DRS_CULLMODE], uint32_t(D3DCULL_NONE));
    EXPECT_NE(r.aTexture[0], 0u);
    // The corner's x and z follow the view's right and up vectors, its y stays.
    const D3DXMATRIX& m = m_pDevice->m_matView;
    float afCorner[6];
    std::memcpy(afCorner, r.vVertices.data(), 12);
    EXPECT_NEAR(afCorner[0], 0.008f * (m._12 - m._11), kTol);
    EXPECT_NEAR(afCorner[1], -0.2f, kTol);
    EXPECT_NEAR(afCorner[2], 0.008f * (m._32 - m._31), kTol);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 1);
}

// ---- Sounds ----

struct SoundCase {
    const char* szName;
    // The value is also passed on as the flake scale, so 1 and 2 build the small and the big snow.
    int nKind; // 0 rain, 1 small snow, 2 big snow
    int32_t bInView;
    bool bPlayingBefore;
    bool bPlayingAfter;
};

// Switching off stops the rain and the big snow, but small snow leaves a playing sound alone.
const SoundCase kSoundCases[] = {
    {"RainOnStarts", 0, 1, false, true},          {"RainOffStops", 0, 0, true, false},
    {"SmallSnowOnStarts", 1, 1, false, true},     {"SmallSnowOffLeavesIt", 1, 0, true, true},
    {"BigSnowOffStops", 2, 0, true, false},       {"BigSnowOnStarts", 2, 1, false, true},
};

class WeatherSound : public WeatherTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(WeatherSound, FollowsTheSwitch) {
    const SoundCase& c = GetParam();
    std::unique_ptr<KXEffect> pWeather;
    if (c.nKind == 0) {
        pWeather = std::make_unique<KXRain>();
    } else {
        pWeather = std::make_unique<KXSnow>(float(c.nKind));
    }
    const int nSound = c.nKind == 0 ? kRainSound : kSnowSound;
    CSound* pSound = m_pSounds->GetSound(nSound);
    ASSERT_NE(pSound, nullptr) << "the sample sound list has it";
    if (c.bPlayingBefore) {
        pSound->Play(0, 0, 0, -1, 0);
    }
    // Checks the starting state first; without this, a sound that failed to start could pass as
    // one that was stopped.
    ASSERT_EQ(Playing(nSound), c.bPlayingBefore);
    pWeather->m_bInView = c.bInView;
    Backend()->ClearLog();
    EXPECT_EQ(pWeather->Draw(), 1);
    EXPECT_EQ(Playing(nSound), c.bPlayingAfter);
    EXPECT_EQ(Backend()->Draws().empty(), c.bInView == 0);
    pSound->Stop();
}

INSTANTIATE_TEST_SUITE_P(Weather, WeatherSound, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Rain that is out of view would normally stop its sound, and big snow in view would start one.
// Both sounds keep their state here, so the reduced effects switch is tested before Draw gets to
// the sound code.
TEST_F(WeatherTest, WithEffectsOffNeitherDrawsAndTheSoundsKeepTheirState) {
    g_bReducedEffects = 1;
    KXRain rain;
    KXSnow bigSnow(2.0f);
    rain.m_bInView = 0;
    bigSnow.m_bInView = 1;
    m_pSounds->GetSound(kRainSound)->Play(0, 0, 0, -1, 0);
    Backend()->ClearLog();
    EXPECT_EQ(rain.Draw(), 1);
    EXPECT_EQ(bigSnow.Draw(), 1);
    EXPECT_TRUE(Playing(kRainSound));
    EXPECT_FALSE(Playing(kSnowSound));
    EXPECT_TRUE(Backend()->Draws().empty());
    m_pSounds->GetSound(kRainSound)->Stop();
}

} // namespace
