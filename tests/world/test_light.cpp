// The scene lights: the description a light is made with, the device light it keeps while in view, the
// shared index of the field scene, the terrain tint and the view areas of the two camera pitches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render/render_device.h"
#include "sampledata/sample_terrain.h"
#include "test_object_fixture.h"
#include "world/placed_lights.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

// Checks lights against a device backend that records its calls. A light takes its device index
// from the global g_nNextLightIndex when it is constructed. FrameUpdate then works out its
// visibility from the camera and, when it is in view, writes and switches the device light. Tests
// therefore set the scene, index and camera first, place the light, and read the call log or the
// stored device light afterwards.
class Lights : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        // The index is a global that tests here change, and the checks below look for device light
        // 2 by number.
        g_nNextLightIndex = 2;
        Backend()->ClearLog();
    }
    // For LightEnable the first argument is the light index and the second the on or off state, so
    // Count(LightEnable, 2, 0) counts how often light 2 was switched off.
    size_t Count(GfxCall eCall, uint32_t uA, uint32_t uB) {
        size_t n = 0;
        for (const GfxCallRecord& r : qeltest::CallsOf(Backend(), eCall)) {
            n += (r.a == uA && r.b == uB) ? 1 : 0;
        }
        return n;
    }
    // The camera over the origin looking steeply down, distance 10.
    void SteepCamera(float ex, float ez) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex;
        pCamera->m_afEye[2] = ez;
        // -1.0 is steeper than the -0.3926991 at which the flat view area still applies, so the
        // distance matters here.
        pCamera->m_fPitch = -1.0f;
        pCamera->m_fDistance = 10.0f;
    }
};

TEST_F(Lights, AreYellowPointLightsWithTheirIndexRangeAndAttenuation) {
    // The constructor reads the index, so it has to be set before the light is made.
    g_nNextLightIndex = 4;
    KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(light.m_nLightIndex, 4);
    EXPECT_EQ(light.m_bEnabled, 1);
    EXPECT_EQ(light.m_bVisible, 1);
    EXPECT_EQ(light.m_Light.Type, D3DLIGHT_POINT);
    EXPECT_EQ(light.m_Light.Diffuse.g, 1.0f);
    EXPECT_EQ(light.m_Light.Specular.b, 0.0f);
    EXPECT_EQ(light.m_Light.Ambient.a, 1.0f);
    EXPECT_EQ(light.m_Light.Attenuation0, 0.001f);
    EXPECT_EQ(light.m_Light.Attenuation2, 0.001f);
    EXPECT_EQ(light.m_Light.Range, 4.0f);
    EXPECT_EQ(light.m_Light.Theta, 0.0f);
    // Light 6 of the character-select scene reaches further.
    UseScene(kSceneKindSelectChar);
    // The longer range needs both the scene and the index: index 5 in the same scene stays at 4.
    g_nNextLightIndex = 6;
    EXPECT_EQ(KXLight(1.0f, 1.0f, 0.0f, 1.0f, 1).m_Light.Range, 5.0f);
    g_nNextLightIndex = 5;
    EXPECT_EQ(KXLight(1.0f, 1.0f, 0.0f, 1.0f, 1).m_Light.Range, 4.0f);
}

TEST_F(Lights, AVisibleLightSetsItsDeviceLightOnlyWhenItDiffersAndEnablesItEveryFrame) {
    UseScene(kSceneKindSelectChar); // every light counts as visible
    KXLight light(0.0f, 0.6f, 0.0f, 1.0f, 1);
    light.SetPosition(3.0f, 1.0f, 4.0f);
    Backend()->ClearLog();
    EXPECT_EQ(light.FrameUpdate(0), 1);
    EXPECT_EQ(qeltest::CallsOf(Backend(), GfxCall::SetLight).size(), 1u);
    EXPECT_EQ(Count(GfxCall::LightEnable, 2, 1), 1u);
    // Zeroed first, so a GetLight that fills nothing in cannot pass the comparison.
    D3DLIGHT9 stored{};
    m_pDevice->m_pDevice->GetLight(2, &stored);
    EXPECT_EQ(std::memcmp(&stored, &light.m_Light, sizeof(stored)), 0);
    EXPECT_EQ(stored.Position.x, 3.0f);
    EXPECT_EQ(stored.Position.z, 4.0f);
    light.FrameUpdate(0);
    EXPECT_EQ(qeltest::CallsOf(Backend(), GfxCall::SetLight).size(), 1u) << "unchanged: not set again";
    // The log was not cleared between the two updates, so the second enable adds to the first.
    EXPECT_EQ(Count(GfxCall::LightEnable, 2, 1), 2u);
    light.m_bEnabled = 0;
    light.FrameUpdate(0);
    EXPECT_EQ(Count(GfxCall::LightEnable, 2, 0), 1u);
}

TEST_F(Lights, InTheFieldEveryLightSharesLightTwoAndTheLastUpdatedWins) {
    SteepCamera(0.0f, 0.0f);
    KXLight first(1.0f, 1.0f, 0.0f, 1.0f, 1);
    KXLight second(1.0f, 1.0f, 0.0f, 1.0f, 1);
    first.SetPosition(5.0f, 0.0f, 6.0f);
    second.SetPosition(6.0f, 0.0f, 6.0f);
    ASSERT_EQ(first.m_nLightIndex, 2);
    ASSERT_EQ(second.m_nLightIndex, 2);
    // The order decides the result: both lights write device light 2, so the x of 5 from the first
    // update is replaced by 6.
    first.FrameUpdate(0);
    second.FrameUpdate(0);
    ASSERT_EQ(first.m_bVisible, 1);
    ASSERT_EQ(second.m_bVisible, 1);
    D3DLIGHT9 stored{};
    m_pDevice->m_pDevice->GetLight(2, &stored);
    EXPECT_EQ(stored.Position.x, 6.0f);
}

TEST_F(Lights, ALightOutOfViewLeavesTheDeviceLightAsItWas) {
    SteepCamera(0.0f, 0.0f);
    KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
    light.SetPosition(5.0f, 0.0f, 6.0f);
    // The update in view gives the device a light that the later update could wrongly touch.
    light.FrameUpdate(0);
    // Seen from (500, 500) the light is at (-495, -494), so z + x is negative and it lies behind
    // the view area.
    SteepCamera(500.0f, 500.0f);
    Backend()->ClearLog();
    light.FrameUpdate(0);
    EXPECT_EQ(light.m_bVisible, 0);
    EXPECT_TRUE(qeltest::CallsOf(Backend(), GfxCall::SetLight).empty());
    EXPECT_TRUE(qeltest::CallsOf(Backend(), GfxCall::LightEnable).empty()) << "neither disabled nor set";
}

TEST_F(Lights, TheDestructorSwitchesItsDeviceLightOff) {
    {
        KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
        // Cleared after construction, so the count covers the destructor that runs at the closing
        // brace.
        Backend()->ClearLog();
    }
    EXPECT_EQ(Count(GfxCall::LightEnable, 2, 0), 1u);
}

TEST_F(Lights, PlacingALightTintsFiveTerrainVerticesOnADiagonal) {
    std::unique_ptr<KXGround> pTile = LoadSampleTile(0);
    // SetPosition tints the scene's current ground, so the tile must be set before the light is
    // placed.
    m_pScene->m_pCurrentGround = pTile.get();
    const float ox = pTile->m_fOriginX, oz = pTile->m_fOriginZ;
    KXLight light(1.0f, 0.5f, 0.25f, 1.0f, 1);
    light.SetPosition(ox + 41.0f, 2.0f, oz + 61.0f);
    // Colour word from the ambient colour, each product truncated: (255, 127, 63) with alpha 255.
    const uint32_t dwColour = 0xFF7F3Fu;
    for (int i = 0; i < 5; ++i) {
        // Vertices are 2 units apart. The points run from (40, 58) to (44, 62) and integer halving
        // gives (20, 29), (20, 29), (21, 30), (21, 30), (22, 31), so neighbouring points can share
        // a vertex.
        const int vi = (40 + i) / 2, vj = (58 + i) / 2;
        EXPECT_EQ(pTile->Vertex(vi, vj).m_dwColor, 0xFF000000u | dwColour) << i;
    }
    EXPECT_NE(pTile->Vertex(19, 28).m_dwColor, 0xFF000000u | dwColour);
    EXPECT_EQ(light.m_vGroundPos.x, ox + 41.0f);
    // The ground position has two components, and its y holds the world z.
    EXPECT_EQ(light.m_vGroundPos.y, oz + 61.0f);
    // The scene keeps a plain pointer, which must not outlive the tile released at the end of the
    // test.
    m_pScene->m_pCurrentGround = nullptr;
}

// The view areas: a 45-degree rectangle toward growing x + z.
struct AreaCase {
    const char* szName;
    float fPitch, fDistance;
    float lx, lz; // the light, the eye at (0, 0)
    bool bVisible;
};
// Lights already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class LightViewArea : public Lights, public testing::WithParamInterface<AreaCase> {};

TEST_P(LightViewArea, DecidesTheVisibilityInTheField) {
    const AreaCase& c = GetParam();
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_afEye[0] = 0.0f;
    pCamera->m_afEye[2] = 0.0f;
    pCamera->m_fPitch = c.fPitch;
    pCamera->m_fDistance = c.fDistance;
    KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
    light.SetPosition(c.lx, 0.0f, c.lz);
    // For (13, -1) u is -14 and outside, but raising z by the range 4 gives u = -10, w = 16 and
    // the light is visible. At distance 1 the counted 5 gives L = 8, which still holds (5, 5).
    EXPECT_EQ(light.UpdateVisibility(), c.bVisible ? 1 : 0);
    EXPECT_EQ(light.m_bVisible, c.bVisible ? 1 : 0);
}

// Steep: L = 1.6 d; with d = 10, u < 11.315 and u > -11.315, 0 < w < 22.63 (u = z - x, w = z + x).
// Flat: L = 7.2, A = -2, B = 2; u + 2 < 8.147 and > -5.091, 0 < w - 2 < 22.81.
INSTANTIATE_TEST_SUITE_P(Areas, LightViewArea,
                         testing::Values(AreaCase{"SteepAhead", -1.0f, 10.0f, 5.0f, 5.0f, true},
                                         AreaCase{"SteepBehind", -1.0f, 10.0f, -3.0f, -3.0f, false},
                                         AreaCase{"SteepTooFar", -1.0f, 10.0f, 14.0f, 14.0f, false},
                                         // The centre just outside the side, the point range (4) above it inside.
                                         AreaCase{"SteepRangeReachesIn", -1.0f, 10.0f, 13.0f, -1.0f, true},
                                         AreaCase{"SteepRangeTooShort", -1.0f, 10.0f, 17.0f, -5.0f, false},
                                         // The distance counts at least 5.
                                         AreaCase{"SteepShortDistance", -1.0f, 1.0f, 5.0f, 5.0f, true},
                                         AreaCase{"FlatAhead", -0.2f, 30.0f, 5.0f, 5.0f, true},
                                         AreaCase{"FlatNearEye", -0.2f, 30.0f, 0.5f, 0.5f, false},
                                         AreaCase{"FlatDistanceIgnored", -0.2f, 30.0f, 15.0f, 15.0f, false},
                                         // Flat pitches test only the point below (z - r).
                                         AreaCase{"FlatBelowReachesIn", -0.2f, 30.0f, 0.0f, 7.0f, true},
                                         AreaCase{"FlatAboveDoesNot", -0.2f, 30.0f, 7.0f, -1.0f, false},
                                         AreaCase{"PitchEdgeIsFlat", -0.3926991f, 30.0f, 15.0f, 15.0f, false}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Lights, OutsideTheFieldEveryLightIsVisible) {
    UseScene(kSceneKindSelectServer);
    SteepCamera(500.0f, 500.0f);
    KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
    light.SetPosition(5.0f, 0.0f, 6.0f);
    // Cleared beforehand, so the expected 1 has to come from the call and not from the old flag.
    light.m_bVisible = 0;
    EXPECT_EQ(light.UpdateVisibility(), 1);
}

} // namespace
