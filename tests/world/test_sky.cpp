// The sky: fog, light colours, far clip and sun by zone kind, tile, scene, camera and sky type; sky types
// and fades on the fake clock (fog colour, light, dome colour, moon, sun fade); the tile lights by type;
// the dome's vertex colours and a dome of another vertex layout; the dome draw's states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "test_sky_fixture.h"
#include "world/kx_object_container.h"
#include "world/kx_sun.h"
#include "world/placed_lights.h"
#include "world/terrain_zone.h"

namespace {

using namespace plat;
using qeltest::g_vScriptedRand;
using qeltest::SkyFixture;

// Drives KXSky through a fixture that supplies the dome mesh, the sun and the scene links, then
// reads the results from the device fields, the dome's vertex bytes and the recorded draws.
// SetSkyType selects a steady type from 0 to 3 or a fade from 10 to 13 and stamps it with the
// clock; FrameUpdate turns the elapsed time into fog, light, dome colour, moon and sun; Draw shows
// the outcome. A test therefore sets the clock before SetSkyType and again before FrameUpdate when
// the progress of a fade matters. Without the dome mesh these calls change nothing.
constexpr float kTol = 1e-4f;

// The scene gets plain pointers to the sky and the sun while the fixture keeps both alive, which
// is why TearDown unhooks them before it lets go of the sky.
class SkyTest : public SkyFixture {
protected:
    void SetUp() override {
        SkyFixture::SetUp();
        m_pDome = &AddDome();
        m_pSky = std::make_unique<KXSky>();
        m_sun.Init();
        m_pScene->m_pSky = m_pSky.get();
        m_pScene->m_pSun = &m_sun;
    }
    // The scene may be gone already, hence the test for null. The object slots are cleared as
    // well, because the tile light test fills them with containers on its own stack and can leave
    // early on a failed assertion.
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pSky = nullptr;
            m_pScene->m_pSun = nullptr;
            m_pScene->m_apObjectSlots[0] = m_pScene->m_apObjectSlots[1] = nullptr;
        }
        m_pSky.reset();
        SkyFixture::TearDown();
    }
    // The colour word of dome vertex i.
    uint32_t DomeColour(uint32_t i) {
        const std::vector<uint8_t>& v = m_pDome->m_pVertexBuffer->Bytes();
        uint32_t dw = 0;
        std::memcpy(&dw, v.data() + i * 24 + 12, 4);
        return dw;
    }
    // Puts the camera's focus at a world point of a tile.
    void FocusOnTile(int32_t tx, int32_t tz) {
        m_player.SetPosition(float(tx * 128 + 64), 0.0f, float(tz * 128 + 64));
        m_pManager->GetCamera()->SetFocus(&m_player);
    }
    // Compares the four channels of the main light, alpha included, since the fades treat alpha
    // differently from the colour.
    void ExpectLight(float r, float g, float b, float a) {
        const D3DCOLORVALUE& L = m_pDevice->m_LightColor0;
        EXPECT_NEAR(L.r, r, kTol);
        EXPECT_NEAR(L.g, g, kTol);
        EXPECT_NEAR(L.b, b, kTol);
        EXPECT_NEAR(L.a, a, kTol);
    }
    // The ambient colour is kept in two places on the device, and both are compared.
    void ExpectAmbient(float r, float g, float b) {
        const D3DCOLORVALUE& A = m_pDevice->m_LightColor1;
        EXPECT_NEAR(A.r, r, kTol);
        EXPECT_NEAR(A.g, g, kTol);
        EXPECT_NEAR(A.b, b, kTol);
        EXPECT_NEAR(m_pDevice->m_SceneAmbient.r, r, kTol);
        EXPECT_NEAR(m_pDevice->m_SceneAmbient.b, b, kTol);
    }

    // The mesh AddDome returned. Tests that erase kSkyDomeMesh from the map do not use this
    // pointer afterwards.
    KXMesh* m_pDome = nullptr;
    std::unique_ptr<KXSky> m_pSky;
    KXSun m_sun;
    // A member, not a local, so it is still alive when the fixture is torn down with the camera
    // focused on it.
    KXObject m_player;
};

// ---- The environment by zone, tile, scene and camera ----

struct EnvironmentCase {
    const char* szName;
    int32_t nZone;
    int32_t nScene;
    int32_t nTileX, nTileZ; // focus tile; -1 no focus object
    // Looking down shortens the fog: a pitch of -0.5 brings the end of the open-sky fog from 39 to
    // 37.9.
    float fPitch;
    // A camera 15 away instead of 5 pushes the fog end out by 5, from 39 to 44 in the open and
    // from 10 to 15 under water.
    float fDistance;
    int32_t bUnderWater;
    int32_t nSkyType; // steady type set first
    float fFogStart, fFogEnd;
    uint32_t dwFogColor;
    float afLight[4];
    float afAmbient[3];
    float fFarClip;
    // The sun shows with sky type 0 in the open and in zone 5. It is hidden under the other steady
    // types, in zones 1 and 2, and on a tile such as (29, 22).
    int32_t bSunHidden;
    float fScale;
    int32_t bFogEnable;
};

// A marker colour that no expected result shares, apart from the one case where the fog colour
// must stay untouched.
constexpr uint32_t kPresetFog = 0x00123456;

// Neighbouring rows vary one input to show which rule wins. Tile (27, 21) has the wide fog, far
// clip 90 and scale 0.89 in the field scene, yet ordinary open-sky values under another scene
// number. Zones 1, 2 and 5 use their own light instead of the sky type's, as the zone 2 row with
// type 3 shows. Under water the fog distances and colour are replaced while the light stays.
const EnvironmentCase kEnvironmentCases[] = {
    {"OpenSkyDay", 0, kSceneKindField, 10, 10, 0.0f, 5.0f, 0, 0, 21, 39, 0x001C78BD, {0.7f, 0.7f, 0.7f, 0.1f},
     {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"OpenSkyLookingDown", 0, kSceneKindField, 10, 10, -0.5f, 5.0f, 0, 0, 21, 37.9f, 0x001C78BD,
     {0.7f, 0.7f, 0.7f, 0.1f}, {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"OpenSkyNoFocus", 3, kSceneKindField, -1, -1, 0.0f, 5.0f, 0, 2, 21, 39, 0x00622F04, {0.5f, 0.4f, 0.2f, 1.0f},
     {0.4f, 0.4f, 0.4f}, 70, 1, 0.5f, 1},
    {"RegionR", 0, kSceneKindField, 27, 21, 0.0f, 5.0f, 0, 0, 44, 75, 0x001C78BD, {0.7f, 0.7f, 0.7f, 0.1f},
     {0.6f, 0.6f, 0.6f}, 90, 0, 0.89f, 1},
    {"RegionRSunlessTile", 4, kSceneKindField, 29, 22, 0.0f, 5.0f, 0, 0, 44, 75, 0x001C78BD,
     {0.7f, 0.7f, 0.7f, 0.1f}, {0.6f, 0.6f, 0.6f}, 90, 1, 0.89f, 1},
    {"RegionROnlyInTheField", 0, 12345, 27, 21, 0.0f, 5.0f, 0, 0, 21, 39, 0x001C78BD, {0.7f, 0.7f, 0.7f, 0.1f},
     {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"ServerSelect", 0, kSceneKindSelectServer, -1, -1, 0.0f, 5.0f, 0, 1, 24, 35, 0x0033362A,
     {0.3f, 0.3f, 0.3f, 1.0f}, {0.4f, 0.4f, 0.4f}, 70, 1, 0.5f, 1},
    {"CharacterSelect", 0, kSceneKindSelectChar, -1, -1, 0.0f, 5.0f, 0, 3, 24, 75, 0x00132E33,
     {0.26f, 0.34f, 0.34f, 1.0f}, {0.4f, 0.4f, 0.4f}, 70, 1, 0.5f, 0},
    {"LavaTiles", 1, kSceneKindField, 17, 31, 0.0f, 5.0f, 0, 0, 14, 34, 0x00160000, {1, 0.8f, 0.8f, 1},
     {0.3f, 0, 0}, 70, 1, 0.5f, 1},
    {"LavaTileOwnRow", 1, kSceneKindField, 18, 30, 0.0f, 5.0f, 0, 0, 25, 34, 0x00160000, {1, 0.8f, 0.8f, 1},
     {0.3f, 0, 0}, 70, 1, 0.5f, 1},
    {"CornerTileKeepsFogColour", 1, kSceneKindField, 31, 31, 0.0f, 5.0f, 0, 0, 55, 70, kPresetFog, {1, 1, 1, 1},
     {0.6f, 0.6f, 0.6f}, 70, 1, 0.5f, 1},
    {"DarkTiles", 1, kSceneKindField, 29, 27, 0.0f, 5.0f, 0, 0, 25, 34, 0, {0.89f, 0.89f, 0.89f, 1}, {0, 0, 0}, 70,
     1, 0.5f, 1},
    {"ZoneOneElsewhere", 1, kSceneKindField, 5, 5, 0.0f, 5.0f, 0, 0, 14, 23, 0, {1, 1, 1, 1}, {0.4f, 0.4f, 0.4f},
     70, 1, 0.5f, 1},
    {"ZoneTwoHall", 2, kSceneKindField, 14, 28, 0.0f, 5.0f, 0, 0, 16, 34, 0, {0.8f, 0.8f, 0.8f, 1},
     {0.6f, 0.6f, 0.6f}, 70, 1, 0.5f, 1},
    {"ZoneTwoElsewhere", 2, kSceneKindField, 12, 28, 0.0f, 5.0f, 0, 0, 14, 22, 0, {1, 1, 1, 1},
     {0.2f, 0.3f, 0.2f}, 70, 1, 0.5f, 1},
    {"ZoneFiveKeepsTheSun", 5, kSceneKindField, 28, 10, 0.0f, 5.0f, 0, 0, 14, 23, 0, {1, 1, 1, 1},
     {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"UnderWaterByDay", 0, kSceneKindField, 10, 10, 0.0f, 5.0f, 1, 0, 1, 10, 0xFF335599, {0.7f, 0.7f, 0.7f, 0.1f},
     {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"UnderWaterAtDusk", 0, kSceneKindField, 10, 10, 0.0f, 5.0f, 1, 2, 1, 10, 0xFF441100, {0.5f, 0.4f, 0.2f, 1.0f},
     {0.4f, 0.4f, 0.4f}, 70, 1, 0.5f, 1},
    {"UnderWaterInZoneTwo", 2, kSceneKindField, 12, 28, 0.0f, 5.0f, 1, 3, 1, 10, 0xFF335599, {1, 1, 1, 1},
     {0.2f, 0.3f, 0.2f}, 70, 1, 0.5f, 1},
    {"FarCamera", 0, kSceneKindField, 10, 10, 0.0f, 15.0f, 0, 0, 21, 44, 0x001C78BD, {0.7f, 0.7f, 0.7f, 0.1f},
     {0.4f, 0.4f, 0.4f}, 70, 0, 0.5f, 1},
    {"FarCameraUnderWater", 0, kSceneKindField, 10, 10, 0.0f, 15.0f, 1, 1, 1, 15, 0xFF333333,
     {0.3f, 0.3f, 0.3f, 1.0f}, {0.4f, 0.4f, 0.4f}, 70, 1, 0.5f, 1},
};

class SkyEnvironment : public SkyTest, public ::testing::WithParamInterface<EnvironmentCase> {};

// Sets the inputs in a fixed order, runs a single frame and compares the whole environment, so a
// rule that spills over into another value is caught as well.
TEST_P(SkyEnvironment, FollowsZoneTileSceneAndCamera) {
    const EnvironmentCase& c = GetParam();
    m_pScene->m_nSceneId = c.nScene;
    g_nTerrainZone = c.nZone;
    if (c.nTileX >= 0) {
        FocusOnTile(c.nTileX, c.nTileZ);
    }
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fPitch = c.fPitch;
    pCamera->m_fDistance = c.fDistance;
    pCamera->m_nWaterFlag = c.bUnderWater;
    m_pDevice->m_dwFogColor = kPresetFog;
    m_pSky->SetSkyType(c.nSkyType);
    // SetSkyType has just written the fog colour of its type, so the marker goes in again.
    // Whatever is found after the frame was then put there by FrameUpdate.
    m_pDevice->m_dwFogColor = kPresetFog;
    SetClock(5000);

    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_NEAR(m_pDevice->m_fFogStartBase, c.fFogStart, kTol);
    EXPECT_NEAR(m_pDevice->m_fFogEndBase, c.fFogEnd, kTol);
    EXPECT_EQ(m_pDevice->m_dwFogColor, c.dwFogColor) << std::hex << m_pDevice->m_dwFogColor;
    ExpectLight(c.afLight[0], c.afLight[1], c.afLight[2], c.afLight[3]);
    ExpectAmbient(c.afAmbient[0], c.afAmbient[1], c.afAmbient[2]);
    EXPECT_EQ(g_fFarClipDistance, c.fFarClip);
    EXPECT_EQ(m_sun.m_bHidden, c.bSunHidden);
    EXPECT_NEAR(m_pSky->m_fScale, c.fScale, kTol);
    EXPECT_EQ(m_pDevice->m_nFogEnable, c.bFogEnable);
    // A steady type keeps the dome's plain grey.
    EXPECT_EQ(DomeColour(0), 0x00808080u);
    EXPECT_EQ(DomeColour(m_pDome->m_uVertexCount - 1), 0x00808080u);
}

INSTANTIATE_TEST_SUITE_P(Sky, SkyEnvironment, ::testing::ValuesIn(kEnvironmentCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- Types and fades ----

TEST_F(SkyTest, ConstructionLeavesDayWithNoTargetAndThePlacedSprites) {
    EXPECT_EQ(m_pSky->m_nSkyType, 0);
    EXPECT_EQ(m_pSky->m_nTargetTexture, 0);
    EXPECT_EQ(m_pSky->m_dwFadeDuration, 2000u);
    EXPECT_EQ(m_pSky->m_nType, 1);
    EXPECT_EQ(m_pSky->m_fHeight, -5.0f);
    EXPECT_NEAR(m_pSky->m_fYaw, 3.14159265f, kTol);
    EXPECT_EQ(m_pSky->m_fScale, 0.5f);
    // Slot 0 holds the moon and slot 1 its glow. The glow's colour has alpha 0, which does not
    // stop it from being drawn.
    const KXSkySprite& rMoon = m_pSky->m_aMoon[0];
    EXPECT_EQ(rMoon.m_nTexture, 214);
    EXPECT_EQ(rMoon.m_vPosition, (Vector3{-15.0f, 7.5f, 4.5f}));
    EXPECT_EQ(rMoon.m_aVertices[0].m_dwColor, 0xFFFFFFFFu);
    const KXSkySprite& rGlow = m_pSky->m_aMoon[1];
    EXPECT_EQ(rGlow.m_nTexture, 2);
    EXPECT_EQ(rGlow.m_aVertices[0].m_dwColor, 0x00554433u);
    EXPECT_EQ(rGlow.m_nBlendMode, 1);
    EXPECT_EQ(rGlow.m_vSize, (Vector3{12.0f, 12.0f, 12.0f}));
}

struct StarCase {
    int nIndex;
    // The raw numbers rand() hands out for this star, before the remainder is taken.
    int32_t nRandX, nRandZ;
    float x, y, z;
    uint32_t dwColor;
    int32_t nColorMode;
};

// x = (rand() % 12000 - 6000) x 0.003; y sinks toward the rim by 20/50 of the distance.
const StarCase kStarCases[] = {
    {0, 6000, 6000, 0.0f, 0.5f, 0.0f, 0xFFFFFFFF, 2},
    {1, 9000, 6000, 9.0f, 0.5f - 9.0f * 0.4f, 0.0f, 0xFF8888AA, 0},
    {2, 0, 12000 + 6000, -18.0f, 0.5f - 18.0f * 0.4f, 0.0f, 0xFFFF9955, 2},
    {3, 7000, 4000, 3.0f, 0.5f - 0.4f * 6.7082039f, -6.0f, 0xFFFFFFAA, 0},
    {4, 6000, 6000, 0.0f, 0.5f, 0.0f, 0xFFAAFFAA, 2},
    {5, 6000, 6000, 0.0f, 0.5f, 0.0f, 0xFFFFFFFF, 0},
};

// Built on SkyFixture, not on SkyTest, because the constructor draws the random numbers: the
// script has to be in place before a sky exists.
class SkyStars : public SkyFixture, public ::testing::WithParamInterface<StarCase> {};

// Traced for star 2: 0 gives (0 - 6000) x 0.003 = -18 in x, and 18000 wraps to 6000, so z is 0.
// The distance 18 lowers y from 0.5 by 7.2 to -6.7.
TEST_P(SkyStars, StandAtRandomPointsSinkingTowardTheRim) {
    const StarCase& c = GetParam();
    // Two numbers a star; the stars before this one take 6000 (the centre).
    g_vScriptedRand.assign(size_t(2 * kSkyStarCount), 6000);
    // Star n reads entries 2n and 2n + 1, so star 3 takes entries 6 and 7.
    g_vScriptedRand[size_t(2 * c.nIndex)] = c.nRandX;
    g_vScriptedRand[size_t(2 * c.nIndex + 1)] = c.nRandZ;
    KXSky sky;
    const KXSkySprite& r = sky.m_aStars[c.nIndex];
    EXPECT_NEAR(r.m_vPosition.x, c.x, kTol);
    EXPECT_NEAR(r.m_vPosition.y, c.y, kTol);
    EXPECT_NEAR(r.m_vPosition.z, c.z, kTol);
    // The colours repeat after five stars while the colour mode alternates between 2 and 0, so
    // star 5 has the colour of star 0 with the other mode.
    EXPECT_EQ(r.m_aVertices[0].m_dwColor, c.dwColor);
    EXPECT_EQ(r.m_nColorMode, c.nColorMode);
    EXPECT_EQ(r.m_nTexture, 56);
    EXPECT_EQ(r.m_nLifeTime, 0);
    EXPECT_EQ(r.m_nBlendMode, 1);
    EXPECT_EQ(r.m_fMinBrightness, 0.03f);
    EXPECT_EQ(r.m_vSize, (Vector3{0.1f, 0.1f, 0.1f}));
}

INSTANTIATE_TEST_SUITE_P(Sky, SkyStars, ::testing::ValuesIn(kStarCases));

TEST_F(SkyTest, SetSkyTypeShowsASteadyTypeAtOnce) {
    SetClock(700);
    m_pSky->SetSkyType(2);
    // The steady types 0 to 3 stand for dome textures 67 to 70, so type 2 gives 69. A steady type
    // has no target, hence the 0 below.
    EXPECT_EQ(m_pDome->m_aTextureIndex[0], 69);
    EXPECT_EQ(m_pDevice->m_dwFogColor, 0x00622F04u);
    EXPECT_EQ(m_pSky->m_nSkyType, 2);
    EXPECT_EQ(m_pSky->m_dwTypeTime, 700u);
    EXPECT_EQ(m_pSky->m_nTargetTexture, 0);
}

TEST_F(SkyTest, AFadeStartsFromTheRunningFadesTarget) {
    m_pSky->SetSkyType(0);
    m_pSky->SetSkyType(13);
    // Starting a fade leaves the dome on the picture it had and puts the new one in the target:
    // type 13 heads for 70, the picture of type 3.
    EXPECT_EQ(m_pDome->m_aTextureIndex[0], 67);
    EXPECT_EQ(m_pSky->m_nTargetTexture, 70);
    SetClock(900);
    m_pSky->SetSkyType(11);
    EXPECT_EQ(m_pDome->m_aTextureIndex[0], 70) << "the dome shows the night picture at once";
    EXPECT_EQ(m_pSky->m_nTargetTexture, 68);
    EXPECT_EQ(m_pSky->m_nSkyType, 11);
    EXPECT_EQ(m_pSky->m_dwTypeTime, 900u);
}

TEST_F(SkyTest, WithoutTheDomeNothingChanges) {
    // Removes the mesh before the first SetSkyType, so the type must stay at the constructor's 0
    // and the fog must keep the values saved here.
    m_mapMeshes.erase(kSkyDomeMesh);
    m_pDevice->m_dwFogColor = kPresetFog;
    const float fFogEnd = m_pDevice->m_fFogEndBase;
    m_pSky->SetSkyType(3);
    EXPECT_EQ(m_pSky->m_nSkyType, 0);
    EXPECT_EQ(m_pSky->FrameUpdate(0), 0);
    EXPECT_EQ(m_pDevice->m_dwFogColor, kPresetFog);
    EXPECT_EQ(m_pDevice->m_fFogEndBase, fFogEnd);
    EXPECT_EQ(m_sun.m_bHidden, 1) << "the sun is left as it was";
    EXPECT_EQ(m_pSky->Draw(), 0);
}

// Stops a 2000 ms fade at its middle and at its end, where type 13 turns into the steady type 3.
TEST_F(SkyTest, HalfwayFromDayToNight) {
    g_nTerrainZone = 0;
    FocusOnTile(10, 10);
    m_pSky->SetSkyType(0);
    SetClock(1000);
    m_pSky->SetSkyType(13);
    // The fade mixes red, green and blue but leaves the light's alpha alone, so this value must
    // survive the halfway frame. The steady night row then sets it to 1.
    m_pDevice->m_LightColor0.a = 0.25f;
    SetClock(2000);
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    // The two ends are halved and cut to whole numbers before they are added. For blue, 0xBD gives
    // 94 and 0x33 gives 25, together 119 or 0x77; halving the sum would give 120.
    EXPECT_EQ(m_pDevice->m_dwFogColor, 0x00175377u) << std::hex << m_pDevice->m_dwFogColor;
    ExpectLight(0.48f, 0.52f, 0.52f, 0.25f);
    // The alpha 0x7F is the progress, 127 of 255, and lets the draw mix in the target picture on
    // the second stage. The grey is raised from 0x80 to 0x88 for the fade and falls back once the
    // type is steady.
    EXPECT_EQ(DomeColour(0), 0x7F888888u);
    EXPECT_EQ(m_pSky->m_aMoon[0].m_nAlpha, 127);
    EXPECT_EQ(m_pSky->m_nSkyType, 13);
    // The fade ends after its 2000 ms on the night row.
    SetClock(3000);
    // The elapsed time is exactly 2000 here, so the fade already counts as finished at its full
    // duration.
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_EQ(m_pSky->m_nSkyType, 3);
    EXPECT_EQ(m_pDome->m_aTextureIndex[0], 70);
    EXPECT_EQ(m_pDevice->m_dwFogColor, 0x00132E33u);
    ExpectLight(0.26f, 0.34f, 0.34f, 1.0f);
    EXPECT_EQ(DomeColour(0), 0x00808080u);
    EXPECT_EQ(m_sun.m_bHidden, 0) << "the sun hides from the next frame, when the type is steady";
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_EQ(m_sun.m_bHidden, 1);
}

// A start type, a fade and a point in time. The expected values are fractions of 2000 ms, the
// moon's cut to a whole number: at 500 ms it has 255 x 0.75 = 191 left on the way to day, and 255
// x 0.25 = 63 on the way to night.
struct SunFadeCase {
    int32_t nFrom;
    int32_t nFade;
    uint32_t uElapsed;
    float fSunFade; // -1: untouched
    int32_t nMoonAlpha; // -1: untouched
};

const SunFadeCase kSunFadeCases[] = {
    {3, 10, 500, 0.25f, 191},  // toward day: the sun grows as the moon fades
    {0, 11, 1500, 0.25f, -1},  // toward the dull sky: the sun fades
    {0, 12, 1000, 0.5f, -1},   // toward dusk
    {0, 13, 500, -1.0f, 63},   // toward night: the moon appears, the sun is left
};

class SkySunFade : public SkyTest, public ::testing::WithParamInterface<SunFadeCase> {};

TEST_P(SkySunFade, FollowsTheFade) {
    const SunFadeCase& c = GetParam();
    g_nTerrainZone = 0;
    m_pSky->SetSkyType(c.nFrom);
    // Neither 0.9 here nor the alpha 0x11 below is a result of a case, so a fade that leaves the
    // sun or the moon alone can be told from one that writes it.
    m_sun.m_fFade = 0.9f;
    m_pSky->m_aMoon[0].SetColor(0x11FFFFFF);
    SetClock(10000);
    m_pSky->SetSkyType(c.nFade);
    // The clock moves on after SetSkyType has taken its stamp, so the frame sees exactly uElapsed
    // milliseconds.
    SetClock(10000 + c.uElapsed);
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_NEAR(m_sun.m_fFade, c.fSunFade < 0.0f ? 0.9f : c.fSunFade, kTol);
    EXPECT_EQ(m_pSky->m_aMoon[0].m_nAlpha, c.nMoonAlpha < 0 ? 0x11 : c.nMoonAlpha);
}

INSTANTIATE_TEST_SUITE_P(Sky, SkySunFade, ::testing::ValuesIn(kSunFadeCases));

TEST_F(SkyTest, TheDullSkyHidesTheSunAtOnce) {
    m_pSky->SetSkyType(0);
    SetClock(100);
    m_pSky->SetSkyType(11); // target 68
    SetClock(200);
    // KXSun starts out hidden, so the flag is cleared first. At 100 ms into the fade the sun is
    // already hidden, whereas a fade to night keeps it until the type is steady.
    m_sun.m_bHidden = 0;
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_EQ(m_sun.m_bHidden, 1);
}

// ---- Tile lights ----

struct LightCase {
    int32_t nSkyType;
    int32_t bOn;
};

// The lights burn for types 1 and 3 and for the fades 10, 11 and 13. The fade to day keeps them on
// until it has ended, and dusk has them off both as a fade and as a steady type.
const LightCase kLightCases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {10, 1}, {11, 1}, {12, 0}, {13, 1}};

class SkyTileLights : public SkyTest, public ::testing::WithParamInterface<LightCase> {};

// A tile's container holding lights the test owns: it forgets them before it goes.
struct BorrowedLights {
    // The destructor body below runs before this member is destroyed, so the container's own
    // destructor finds a count of 0 and null pointers instead of lights on the test's stack.
    KXObjectContainer container{nullptr};
    ~BorrowedLights() {
        container.m_nLightCount = 0;
        for (KXLight*& p : container.m_apLights) {
            p = nullptr;
        }
    }
};

TEST_P(SkyTileLights, FollowTheSkyType) {
    const LightCase& c = GetParam();
    // The counted lights start in the opposite state, so the frame has to switch them. The 7 marks
    // a light it must not touch. They are declared before the containers and so outlive them.
    KXLight a(1, 1, 0, 1, 1 - c.bOn), b(1, 1, 0, 1, 1 - c.bOn), beyond(1, 1, 0, 1, 7);
    BorrowedLights first;
    BorrowedLights second;
    first.container.m_apLights[0] = &a;
    first.container.m_apLights[1] = &beyond; // not counted
    // Two pointers but a count of 1: the sky has to walk the list by the count, not up to the
    // first null.
    first.container.m_nLightCount = 1;
    second.container.m_apLights[0] = &b;
    second.container.m_nLightCount = 1;
    // Two slots are filled to show that the switch goes through the containers of more than one
    // tile.
    m_pScene->m_apObjectSlots[0] = &first.container;
    m_pScene->m_apObjectSlots[1] = &second.container;
    // The type is written directly, past SetSkyType, so the target texture a fade needs is
    // supplied by hand: type 13 gives 67 + 3 = 70.
    m_pSky->m_nSkyType = c.nSkyType;
    m_pSky->m_nTargetTexture = 67 + c.nSkyType % 10;
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_EQ(a.m_bEnabled, c.bOn);
    EXPECT_EQ(b.m_bEnabled, c.bOn);
    EXPECT_EQ(beyond.m_bEnabled, 7);
    m_pScene->m_apObjectSlots[0] = m_pScene->m_apObjectSlots[1] = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sky, SkyTileLights, ::testing::ValuesIn(kLightCases));

// ---- The dome ----

TEST_F(SkyTest, ADomeWithoutVertexColoursIsLeftUncolouredWithOneLogLine) {
    m_mapMeshes.erase(kSkyDomeMesh);
    // In this layout byte 12 is the start of the normal, not a colour. Writing the dome colour
    // there would spoil the lighting vectors, which is why the bytes are compared before and
    // after.
    KXMesh& rPlain = AddDome(false);
    // Loaded with a second texture pair added: 530, 40 bytes.
    ASSERT_EQ(rPlain.m_dwFVF, 530u);
    const std::vector<uint8_t> vBefore = rPlain.m_pVertexBuffer->Bytes();
    m_pSky->SetSkyType(0);
    SetClock(100);
    m_pSky->SetSkyType(13); // a fade writes a coloured alpha into a coloured dome
    SetClock(600);
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    // A second frame on the same dome shows whether the log line is held back after the first.
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    EXPECT_EQ(rPlain.m_pVertexBuffer->Bytes(), vBefore) << "positions and normals untouched";
    // The environment is still set.
    EXPECT_EQ(m_pDevice->m_nFogEnable, 1);
    EXPECT_NEAR(m_pDevice->m_fFogStartBase, 21.0f, kTol);
    const std::string strLog = Log();
    const std::string strLine = "Sky dome mesh 1: vertex format 530, 40 bytes, not coloured";
    const size_t uAt = strLog.find(strLine);
    EXPECT_NE(uAt, std::string::npos) << strLog;
    // Searches on from one character past the first hit, so a second copy of the line would be
    // found.
    EXPECT_EQ(strLog.find(strLine, uAt + 1), std::string::npos) << "once, not every frame";
    EXPECT_EQ(m_pSky->Draw(), 1) << "the dome is still drawn";
}

TEST_F(SkyTest, TheDomeIsDrawnAroundTheEyeWithItsStates) {
    g_nTerrainZone = 0;
    LookAt(100.0f, 6.0f, 200.0f, 110.0f, 4.0f, 210.0f);
    m_pSky->SetSkyType(0);
    SetClock(100);
    // A fade, not a steady type, because the second texture stage is used for the target picture.
    m_pSky->SetSkyType(12);
    Backend()->ClearLog();
    ASSERT_EQ(m_pSky->Draw(), 1);
    ASSERT_FALSE(Backend()->Draws().empty());
    // The dome comes first in the draw list, ahead of stars or moon.
    const NullDrawRecord& r = Backend()->Draws().front();
    EXPECT_EQ(r.call.uPrimitiveCount, m_pDome->m_aAttributeRanges[0].m_uFaceCount);
    EXPECT_EQ(r.aRender[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(r.aRender[D3DRS_FOGENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_ADDSIGNED));
    EXPECT_EQ(r.aStage[1][D3DTSS_COLOROP], uint32_t(D3DTOP_BLENDDIFFUSEALPHA));
    EXPECT_EQ(r.aStage[1][D3DTSS_TEXCOORDINDEX], 0u);
    EXPECT_NE(r.aTexture[1], 0u) << "the target picture on stage 1";
    // Scaled (0.5, 0.25, 0.5) after the turn that stands the dome up, around the eye at height -4.
    EXPECT_NEAR(r.matWorld._41, 100.0f, kTol);
    // Unlike x and z, the height does not follow the eye, which stands at 6.
    EXPECT_NEAR(r.matWorld._42, -4.0f, kTol);
    EXPECT_NEAR(r.matWorld._43, 200.0f, kTol);
    // The height is squeezed to half the horizontal scale: 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(r.matWorld._32, 0.25f, kTol) << "the dome's own z is the world's height";
    EXPECT_NEAR(r.material.Emissive.r, 0.3f, kTol);
    // The states afterwards.
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_MODULATE));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], int32_t(D3DTOP_DISABLE));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_TEXCOORDINDEX], 1);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_LIGHTING], 1);
}

struct DrawCase {
    const char* szName;
    int32_t nZone;
    int32_t nScene;
    // The return value of Draw, which also tells whether something was drawn: 0 has to come with
    // an empty draw list.
    int32_t nResult;
};

const DrawCase kDrawCases[] = {
    {"OpenSky", 0, kSceneKindField, 1},         {"ZoneThree", 3, kSceneKindField, 1},
    {"ZoneFour", 4, kSceneKindSelectServer, 1}, {"Underground", 1, kSceneKindField, 0},
    {"ZoneTwo", 2, kSceneKindField, 0},         {"ZoneFive", 5, kSceneKindField, 0},
    {"CharacterSelect", 0, kSceneKindSelectChar, 0},
};

class SkyDraw : public SkyTest, public ::testing::WithParamInterface<DrawCase> {};

// Zones 0, 3 and 4 show the sky and 1, 2 and 5 do not. Character select suppresses it even in zone
// 0, while server select does not.
TEST_P(SkyDraw, OnlyUnderAnOpenSkyOutsideCharacterSelect) {
    const DrawCase& c = GetParam();
    g_nTerrainZone = c.nZone;
    m_pScene->m_nSceneId = c.nScene;
    m_pSky->SetSkyType(0);
    Backend()->ClearLog();
    EXPECT_EQ(m_pSky->Draw(), c.nResult);
    // In steady daylight the draw list holds one draw for each attribute range of the dome, with
    // no stars or moon.
    EXPECT_EQ(Backend()->Draws().size(), c.nResult == 1 ? size_t(m_pDome->m_dwAttributeCount) : 0u);
    // The first stage must read MODULATE even when Draw returned early without drawing.
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_MODULATE));
}

INSTANTIATE_TEST_SUITE_P(Sky, SkyDraw, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SkyTest, StarsAndMoonShowWhileNightTurnsToDay) {
    g_nTerrainZone = 0;
    // No picture in the second range while the types are set; it gets one just before the frame
    // that has to update the sprites.
    m_pDome->m_aTextureIndex[1] = 0;
    LookAt(100.0f, 6.0f, 200.0f, 110.0f, 4.0f, 210.0f);
    m_pSky->SetSkyType(3);
    SetClock(100);
    m_pSky->SetSkyType(10); // target 67
    SetClock(200);
    m_pDome->m_aTextureIndex[1] = 5; // a second range with a picture updates the sprites
    ASSERT_EQ(m_pSky->FrameUpdate(0), 1);
    // Updated where they stand around the eye; kept relative to it.
    const KXCamera* pCamera = m_pManager->GetCamera();
    const KXSkySprite& rStar = m_pSky->m_aStars[4];
    EXPECT_EQ(rStar.m_bUpdated, 1);
    EXPECT_NEAR(rStar.m_matWorld._41, rStar.m_vPosition.x + pCamera->m_afEye[0], 1e-3f);
    EXPECT_NEAR(rStar.m_matWorld._42, rStar.m_vPosition.y + pCamera->m_afEye[1], 1e-3f);
    // Stars are placed within 18 units of the centre. With the eye at x = 100, a position that had
    // taken the eye offset into itself would fall outside, so the offset must live in the world
    // matrix alone.
    EXPECT_LT(std::fabs(rStar.m_vPosition.x), 18.01f);
    Backend()->ClearLog();
    ASSERT_EQ(m_pSky->Draw(), 1);
    // The dome, then star i, the moon and the glow 20 times; the glow's alpha 0 still draws.
    EXPECT_EQ(Backend()->Draws().size(), size_t(m_pDome->m_dwAttributeCount) + 3u * kSkyStarCount);
}

} // namespace
