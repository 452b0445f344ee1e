// The placed object and the camera: visibility at chosen camera positions, the screen test at the edges of
// the view and beyond the far clip, the default draw's material and states, and the occlusion fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "test_object_fixture.h"
#include "world/sky.h"
#include "world/terrain_zone.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

constexpr int32_t kBox = 700;   // a 2 x 2 x 2 box standing on its position, radius 1
constexpr int32_t kPoint = 701; // no extent at all, radius 0.01

class ObjectView : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        AddMesh(kBox, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f);
        AddMesh(kPoint, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.01f);
        // Looking along +x from (0, 2, 0).
        LookAt(0.0f, 2.0f, 0.0f, 10.0f, 2.0f, 0.0f);
    }
    KXObject& Place(int32_t nType, float x, float y, float z) {
        m_vObjects.push_back(std::make_unique<KXObject>());
        KXObject& r = *m_vObjects.back();
        r.m_nType = nType;
        r.SetPosition(x, y, z);
        return r;
    }
    // The world point that projects to a screen point at a depth of the view.
    D3DXVECTOR3 Unproject(float sx, float sy, float fDepth) const {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        D3DXVECTOR3 vScreen{sx, sy, fDepth};
        D3DXVECTOR3 vWorld;
        D3DXVec3Unproject(&vWorld, &vScreen, &m_pDevice->m_Viewport, &m_pDevice->m_matProjection, &m_pDevice->m_matView,
                          &identity);
        return vWorld;
    }
    std::vector<std::unique_ptr<KXObject>> m_vObjects;
};

struct VisibilityCase {
    const char* szName;
    int32_t nType;
    float x, y, z;
    int32_t nExpected;
};
class Visibility : public ObjectView, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(Visibility, FollowsTheRadiusTheDirectionAndTheScreen) {
    const VisibilityCase& c = GetParam();
    KXObject& r = Place(c.nType, c.x, c.y, c.z);
    EXPECT_EQ(r.UpdateVisibility(), c.nExpected);
    EXPECT_EQ(r.m_bInView, c.nExpected);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Visibility,
                         testing::Values(VisibilityCase{"Ahead", kBox, 10.0f, 1.0f, 0.0f, 1},
                                         VisibilityCase{"Behind", kBox, -10.0f, 1.0f, 0.0f, 0},
                                         // The eye within the radius draws it whatever the direction.
                                         VisibilityCase{"EyeInsideTheRadiusBehind", kBox, -0.6f, 1.6f, 0.0f, 1},
                                         // Exactly beside the eye: the dot product is 0.
                                         VisibilityCase{"BesideTheEye", kBox, 0.0f, 2.0f, 5.0f, 0},
                                         VisibilityCase{"BeyondTheFogEnd", kBox, 158.0f, 1.0f, 0.0f, 0},
                                         VisibilityCase{"FarOffToTheSide", kBox, 10.0f, 1.0f, 40.0f, 0},
                                         VisibilityCase{"NoMesh", 999, 10.0f, 1.0f, 0.0f, 0}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(ObjectView, TheSelectSceneAlwaysShowsThreeTypes) {
    UseScene(kSceneKindSelectChar);
    for (int32_t nType : {1562, 3, 506}) {
        EXPECT_EQ(Place(nType, -50.0f, 0.0f, 0.0f).UpdateVisibility(), 1) << nType;
    }
    EXPECT_EQ(Place(kBox, -50.0f, 0.0f, 0.0f).UpdateVisibility(), 0);
}

struct EdgeCase {
    const char* szName;
    float sx, sy;
    int32_t nExpected;
};
class ScreenEdges : public ObjectView, public testing::WithParamInterface<EdgeCase> {};

TEST_P(ScreenEdges, APointCountsFromTheFirstPixelToTheLastInsideTheViewport) {
    const D3DXVECTOR3 v = Unproject(GetParam().sx, GetParam().sy, 0.9f);
    KXObject& r = Place(kPoint, v.x, v.y, v.z);
    EXPECT_EQ(r.IsOnScreen(), GetParam().nExpected) << v.x << ", " << v.y << ", " << v.z;
}

// Screen x and y are truncated and must lie strictly inside 0 .. 1024 and 0 .. 768.
INSTANTIATE_TEST_SUITE_P(Points, ScreenEdges,
                         testing::Values(EdgeCase{"Centre", 512.0f, 384.0f, 1}, EdgeCase{"LeftOut", 0.5f, 384.0f, 0},
                                         EdgeCase{"LeftIn", 1.5f, 384.0f, 1}, EdgeCase{"RightIn", 1023.5f, 384.0f, 1},
                                         EdgeCase{"RightOut", 1024.5f, 384.0f, 0}, EdgeCase{"TopOut", 512.0f, 0.5f, 0},
                                         EdgeCase{"TopIn", 512.0f, 1.5f, 1}, EdgeCase{"BottomIn", 512.0f, 767.5f, 1},
                                         EdgeCase{"BottomOut", 512.0f, 768.5f, 0}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(ObjectView, ABoxCoveringTheWholeViewIsOnScreenUnlessItsCentreLiesBeyondTheFarClip) {
    // Corners far outside the view on every side, the centre straight ahead.
    AddMesh(702, -60.0f, -60.0f, -60.0f, 60.0f, 60.0f, 60.0f, 1.0f);
    KXObject& near = Place(702, 20.0f, 2.0f, 0.0f);
    EXPECT_EQ(near.IsOnScreen(), 1);
    // The centre ahead but past the far clip: off screen although the box would reach into the view.
    KXObject& far = Place(702, g_fFarClipDistance + 20.0f, 2.0f, 0.0f);
    EXPECT_EQ(far.IsOnScreen(), 0);
}

TEST_F(ObjectView, TypeThreeTestsABoxFromTheRadiusAndScale) {
    // Radius 0.01, scale 40: the box reaches 0.4 units to each side, so an object just off the left edge shows.
    AddMesh(3, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.01f);
    const D3DXVECTOR3 v = Unproject(-40.0f, 384.0f, 0.9f);
    KXObject& r = Place(3, v.x, v.y, v.z);
    EXPECT_EQ(r.IsOnScreen(), 0);
    r.m_fScale = 40.0f;
    EXPECT_EQ(r.IsOnScreen(), 1);
}

// ---- The default draw ----

D3DMATERIAL9 DeviceMaterial(RenderDevice& rDevice) {
    D3DMATERIAL9 m{};
    rDevice.m_pDevice->GetMaterial(&m);
    return m;
}

DWORD State(RenderDevice& rDevice, D3DRENDERSTATETYPE eState) {
    DWORD dw = 0;
    rDevice.m_pDevice->GetRenderState(eState, &dw);
    return dw;
}

TEST_F(ObjectView, TheMaterialOfOpenSkyZonesIsFixed) {
    g_nTerrainZone = 3;
    KXObject& r = Place(kBox, 10.0f, 1.0f, 0.0f);
    EXPECT_EQ(r.Draw(), 1);
    const D3DMATERIAL9 m = DeviceMaterial(*m_pDevice);
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.7f);
    EXPECT_FLOAT_EQ(m.Diffuse.a, 1.0f);
    EXPECT_FLOAT_EQ(m.Specular.g, 0.7f);
    EXPECT_FLOAT_EQ(m.Emissive.b, 0.3f);
    EXPECT_FLOAT_EQ(m.Ambient.r, 0.0f);
    EXPECT_EQ(r.m_fFadeAlpha, 1.0f);
}

TEST_F(ObjectView, ElsewhereTheGroundColourMixesWithTheSkyLights) {
    g_nTerrainZone = 1;
    m_pDevice->m_LightColor0 = D3DCOLORVALUE{0.2f, 0.4f, 0.6f, 1.0f};
    m_pDevice->m_LightColor1 = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1.0f};
    KXObject& r = Place(kBox, 10.0f, 1.0f, 0.0f); // no tile holds it: ground colour (1, 1, 1, 1)
    ASSERT_EQ(r.Draw(), 1);
    const D3DMATERIAL9 m = DeviceMaterial(*m_pDevice);
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.6f);
    EXPECT_FLOAT_EQ(m.Diffuse.g, 0.7f);
    EXPECT_FLOAT_EQ(m.Diffuse.b, 0.8f);
    EXPECT_FLOAT_EQ(m.Specular.r, 1.0f);
    EXPECT_FLOAT_EQ(m.Emissive.r, 0.15f + 0.24f);
    EXPECT_FLOAT_EQ(m.Emissive.g, 0.15f + 0.28f);
    EXPECT_FLOAT_EQ(m.Emissive.b, 0.15f + 0.32f);
    EXPECT_FLOAT_EQ(m.Emissive.a, 1.0f);
}

TEST_F(ObjectView, HiddenOutOfCellAndUntypedObjectsDrawNothing) {
    KXObject& hidden = Place(kBox, 10.0f, 1.0f, 0.0f);
    hidden.m_bHidden = 1;
    EXPECT_EQ(hidden.Draw(), 1);
    EXPECT_EQ(hidden.m_bInView, 0) << "not even tested";
    KXObject& untyped = Place(-1, 10.0f, 1.0f, 0.0f);
    EXPECT_EQ(untyped.Draw(), 1);
    KXObject& culled = Place(kBox, 10.0f, 1.0f, 0.0f);
    culled.m_nId = 5;
    EXPECT_EQ(culled.Draw(), 0) << "its children are skipped too";
    // Without its mesh it is not in view: nothing drawn.
    KXObject& missing = Place(999, 10.0f, 1.0f, 0.0f);
    EXPECT_EQ(missing.Draw(), 1);
}

TEST_F(ObjectView, AlphaPicturesAndTypes156To185AreAlphaTested) {
    KXMesh& rMesh = AddMesh(160, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f);
    rMesh.m_dwAttributeCount = 1;
    KXObject& r = Place(160, 10.0f, 1.0f, 0.0f);
    ASSERT_EQ(r.Draw(), 1);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHAREF), 0xAAu);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHAFUNC), DWORD(D3DCMP_GREATEREQUAL));

    // Picture 13 of the sample list carries alpha ('A'), picture 12 does not ('N').
    KXMesh& rBox = *m_mapMeshes[kBox];
    rBox.m_dwAttributeCount = 1;
    rBox.m_aTextureIndex[0] = 12;
    m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    ASSERT_EQ(Place(kBox, 10.0f, 1.0f, 0.0f).Draw(), 1);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHATESTENABLE), 0u);
    rBox.m_aTextureIndex[0] = 13;
    ASSERT_EQ(Place(kBox, 10.0f, 1.0f, 0.0f).Draw(), 1);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHATESTENABLE), 1u);
}

TEST_F(ObjectView, ReflectiveTypesMirrorTheSkysTextureOnStageOne) {
    KXSky sky;
    sky.m_nTargetTexture = 56;
    m_pScene->m_pSky = &sky;
    AddMesh(1976, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f);
    Backend()->ClearLog();
    ASSERT_EQ(Place(1976, 10.0f, 1.0f, 0.0f).Draw(), 1);
    bool bAddSmooth = false, bReflection = false, bTransformOn = false;
    for (const auto& rCall : qeltest::CallsOf(Backend(), GfxCall::SetTextureStageState)) {
        if (rCall.a != 1) {
            continue;
        }
        bAddSmooth |= rCall.b == D3DTSS_COLOROP && rCall.c == D3DTOP_ADDSMOOTH;
        bReflection |= rCall.b == D3DTSS_TEXCOORDINDEX && rCall.c == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
        bTransformOn |= rCall.b == D3DTSS_TEXTURETRANSFORMFLAGS && rCall.c == D3DTTFF_COUNT2;
    }
    EXPECT_TRUE(bAddSmooth);
    EXPECT_TRUE(bReflection);
    EXPECT_TRUE(bTransformOn);
    DWORD dwFlags = 99;
    m_pDevice->m_pDevice->GetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, &dwFlags);
    EXPECT_EQ(dwFlags, DWORD(D3DTTFF_DISABLE)) << "switched off again after the draw";
    m_pScene->m_pSky = nullptr;
}

// ---- Occlusion and its fade ----

class Occlusion : public ObjectView {
protected:
    void SetUp() override {
        ObjectView::SetUp();
        // Tile 13: x 1664 .. 1791. The house at x 1700 stands between the eye and the player at 1710.
        g_nCellGridOriginX = 1600;
        g_nCellGridOriginY = 0;
        m_player.SetPosition(1710.0f, 0.0f, 64.0f);
        m_pManager->GetCamera()->SetFocus(&m_player);
        LookAt(1690.0f, 3.0f, 64.0f, 1710.0f, 0.0f, 64.0f);
        SetCellHeight(1700.0f, 64.0f, 126);
    }
    void TearDown() override {
        m_pManager->GetCamera()->SetFocus(nullptr);
        ObjectView::TearDown();
    }
    void SetCellHeight(float x, float z, int8_t c) {
        m_pScene->m_aCellHeights[int(z) - g_nCellGridOriginY][int(x) - g_nCellGridOriginX] = c;
    }
    KXObject& House() {
        KXObject& r = Place(kBox, 1700.0f, 0.0f, 64.0f);
        r.m_bOcclusionTest = 1;
        return r;
    }
    KXObject m_player;
};

TEST_F(Occlusion, AnObjectBetweenTheEyeAndThePlayerHidesItFromAHighCell) {
    KXObject& r = House();
    EXPECT_EQ(r.IsOccluding(), 1);
    SetCellHeight(1690.0f, 64.0f, 127); // the eye over a blocked cell
    EXPECT_EQ(r.IsOccluding(), 2);
    SetCellHeight(1700.0f, 64.0f, 125);
    EXPECT_EQ(r.IsOccluding(), 0) << "a cell of height 125 never hides the player";
    SetCellHeight(1700.0f, 64.0f, 126);
    m_player.SetPosition(1695.0f, 0.0f, 64.0f); // the player between the eye and the object
    EXPECT_EQ(r.IsOccluding(), 0);
    m_player.SetPosition(1710.0f, 0.0f, 64.0f);
    LookAt(1690.0f, 3.0f, 64.0f, 1710.0f, 0.0f, 80.0f); // a ray that passes beside the box
    EXPECT_EQ(r.IsOccluding(), 0);
}

TEST_F(Occlusion, TheFadeFallsToExactlySevenTenthsAndClimbsBackToOne) {
    KXObject& r = House();
    ASSERT_EQ(r.Draw(), 1);
    EXPECT_EQ(r.m_nOcclusion, 1);
    EXPECT_EQ(r.m_fFadeAlpha, 0.7f) << "from the constructor's 0 straight to the floor";
    r.m_fFadeAlpha = 1.0f;
    std::vector<float> vAlphas;
    for (int i = 0; i < 16; ++i) {
        r.Draw();
        vAlphas.push_back(r.m_fFadeAlpha);
    }
    EXPECT_NEAR(vAlphas[0], 0.98f, 1e-5f);
    EXPECT_NEAR(vAlphas[11], 0.76f, 1e-5f);
    EXPECT_NEAR(vAlphas[12], 0.74f, 1e-5f);
    EXPECT_EQ(vAlphas[13], 0.7f);
    EXPECT_EQ(vAlphas.back(), 0.7f) << "settles at exactly 0.7";
    EXPECT_FLOAT_EQ(DeviceMaterial(*m_pDevice).Diffuse.a, 0.7f);
    EXPECT_FLOAT_EQ(DeviceMaterial(*m_pDevice).Diffuse.r, 0.69f);
    EXPECT_EQ(State(*m_pDevice, D3DRS_ALPHAREF), 0xDDu);

    // The player steps out from behind: the alpha climbs by 0.05 and ends at exactly 1.0.
    m_player.SetPosition(1695.0f, 0.0f, 64.0f);
    int nFrames = 0;
    while (r.m_nOcclusion != 0 && nFrames < 20) {
        r.Draw();
        ++nFrames;
    }
    EXPECT_EQ(r.m_nOcclusion, 0);
    EXPECT_EQ(r.m_fFadeAlpha, 1.0f);
    // 0.7 + 5 x 0.05 reaches 0.95 (or a rounding below it), then 1.0.
    EXPECT_GE(nFrames, 6);
    EXPECT_LE(nFrames, 7);
}

TEST_F(Occlusion, TheFadeBackRunsOutsideTheTestedTilesAndOnlyTheFieldTests) {
    // Tile (0, 0) is not tested: an object left half faded there still fades back in.
    KXObject& r = Place(kBox, 10.0f, 1.0f, 0.0f);
    r.m_bOcclusionTest = 1;
    LookAt(0.0f, 2.0f, 0.0f, 10.0f, 2.0f, 0.0f);
    r.m_nOcclusion = 1;
    r.m_fFadeAlpha = 0.8f;
    r.Draw();
    EXPECT_NEAR(r.m_fFadeAlpha, 0.85f, 1e-6f);
    // The select scene never tests occlusion.
    UseScene(kSceneKindSelectChar);
    g_nCellGridOriginX = 1600;
    LookAt(1690.0f, 3.0f, 64.0f, 1710.0f, 0.0f, 64.0f);
    m_pScene->m_aCellHeights[64][100] = 126;
    KXObject& house = House();
    house.Draw();
    EXPECT_EQ(house.m_nOcclusion, 0);
}

TEST_F(Occlusion, ATwoHidesTheBackFacesWithClockwiseCulling) {
    SetCellHeight(1690.0f, 64.0f, 127);
    KXObject& r = House();
    m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    r.Draw();
    EXPECT_EQ(State(*m_pDevice, D3DRS_CULLMODE), DWORD(D3DCULL_CW));
}

} // namespace
