// The render device's cached setters, its four render modes and its transforms on the null back end.
#include <cmath>
#include <cstring>
#include <map>

#include "core/camera.h"
#include "core/object_manager.h"
#include "field/field_frame_values.h"
#include "field/field_scene.h"
#include "render/render_fixture.h"
#include "ui/cursor.h"
#include "world/terrain_zone.h"

namespace {

using namespace plat;
using qeltest::CallsOf;
using qeltest::RenderTest;

using StateMap = std::map<uint32_t, uint32_t>;

// Drives the render device on a null back end that records calls, and compares the record or the
// state read back from the device with expected values. Cache tests count the calls that get
// through, mode tests reduce the record to the last value per state, and transform tests read
// matrices, the viewport and shader constants. The fixture starts each test with reset caches and
// an empty log, so a first setting gets through and set-up calls are not counted. Tests that swap
// the scene, the cursor or the far distance put the old value back themselves.
class RenderStates : public RenderTest {
protected:
    // The calls that reach the device are read from the back end's record.
    plat::ScopedNullRecording m_Recording;

    // The order matters: the caches are reset after the device is made, so a value left from its
    // creation cannot swallow a test's first call, and the log is cleared last, so it holds only
    // what the test causes.
    void SetUp() override {
        RenderTest::SetUp();
        MakeDevice();
        m_pDevice->ResetStateCaches();
        Backend()->ClearLog();
    }
    // These globals outlive the device. WorldModeLightConstantByZoneKind ends with zone 2 and
    // DarkLightRequestWaitsOutsideTheFieldScene with a pending request, and both would change the
    // lights of a later test's world mode.
    void TearDown() override {
        g_nTerrainZone = 0;
        g_nDarkLightRequest = 0;
        RenderTest::TearDown();
    }
    // The last value each render state was set to since the log was cleared, and how many calls there were.
    StateMap RenderStatesSet(size_t* puCalls = nullptr) const {
        StateMap map;
        auto v = Backend()->RenderStateCalls();
        for (auto& [uState, uValue] : v) {
            // A later call overwrites an earlier one, so a state set twice has one entry here but
            // adds two to the call count.
            map[uState] = uValue;
        }
        if (puCalls != nullptr) {
            *puCalls = v.size();
        }
        return map;
    }
    // (stage, state) -> value for texture-stage or sampler calls.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> StageCalls(GfxCall eCall) const {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> map;
        for (const GfxCallRecord& r : CallsOf(Backend(), eCall)) {
            // The record's a, b and c are stage, state and value for these two kinds of call. As
            // above, the last value wins.
            map[{r.a, r.b}] = r.c;
        }
        return map;
    }
};

TEST_F(RenderStates, RepeatedRenderStateReachesTheDeviceOnce) {
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 1);
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 1);
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
    // Only changes get through: the settings 1, 1, 0, 0 leave the calls 1 and 0, in that order.
    auto v = Backend()->RenderStateCalls();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], std::make_pair(uint32_t(D3DRS_ZENABLE), 1u));
    EXPECT_EQ(v[1], std::make_pair(uint32_t(D3DRS_ZENABLE), 0u));
}

TEST_F(RenderStates, StatesOutsideTheCacheMakeNoCallAndLeaveItAlone) {
    // Each call in the loop has at least one index outside its cache, either the stage or the
    // state. The values probe both ends: -1 lies below the range, 256 and 1000 above it.
    for (int nState : {256, -1, 1000}) {
        m_pDevice->SetRenderState(nState, 5);
        m_pDevice->SetTextureStageState(8, D3DTSS_COLOROP, 5);
        m_pDevice->SetTextureStageState(0, 29, 5);
        m_pDevice->SetTextureStageState(0, nState, 5);
        m_pDevice->SetSamplerState(8, D3DSAMP_MINFILTER, 5);
        m_pDevice->SetSamplerState(0, 14, 5);
        m_pDevice->SetTexture(8, nullptr);
        m_pDevice->SetTexture(nState, nullptr);
    }
    EXPECT_TRUE(Backend()->Log().empty());
    // A reset fills the render state cache with -1. A write through a bad index that landed inside
    // the array would show up as a 5.
    for (int32_t nValue : m_pDevice->m_anRenderStateCache) {
        EXPECT_EQ(nValue, -1);
    }
}

TEST_F(RenderStates, ResetOfTheCachesLetsTheFirstSettingThroughAgain) {
    m_pDevice->SetRenderState(D3DRS_LIGHTING, 1);
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_pDevice->SetSamplerState(2, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_pDevice->ResetStateCaches();
    m_pDevice->SetRenderState(D3DRS_LIGHTING, 1);
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_pDevice->SetSamplerState(2, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    // Two calls per setter: without the reset in between, the second round would repeat known
    // values and each count would stay at 1.
    EXPECT_EQ(Backend()->RenderStateCalls().size(), 2u);
    EXPECT_EQ(CallsOf(Backend(), GfxCall::SetTextureStageState).size(), 2u);
    EXPECT_EQ(CallsOf(Backend(), GfxCall::SetSamplerState).size(), 2u);
}

TEST_F(RenderStates, AllOnesValueIsNotTakenForUnknown) {
    // 0xFFFFFFFF is a real value (a white fog or texture factor); right after a reset it must reach the device.
    m_pDevice->SetRenderState(D3DRS_FOGCOLOR, -1);
    // Two things are checked at once: the first call must get through although the reset cache
    // also holds -1, and this repeat must not. A cache that used -1 alone as its mark for unknown
    // would make no call at all.
    m_pDevice->SetRenderState(D3DRS_FOGCOLOR, -1);
    auto v = Backend()->RenderStateCalls();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], std::make_pair(uint32_t(D3DRS_FOGCOLOR), 0xFFFFFFFFu));
}

// ResetStateCaches covers render, texture-stage and sampler states but not texture bindings. The
// same texture bound three times, once after the reset, is therefore one device call.
TEST_F(RenderStates, TextureCacheDropsTheSameBindingAndKeepsThroughStateReset) {
    IDirect3DTexture9* pTexture = nullptr;
    ASSERT_EQ(m_pDevice->m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr),
              D3D_OK);
    m_pDevice->SetTexture(3, pTexture);
    m_pDevice->SetTexture(3, pTexture);
    m_pDevice->ResetStateCaches();
    m_pDevice->SetTexture(3, pTexture);
    EXPECT_EQ(CallsOf(Backend(), GfxCall::SetTexture).size(), 1u);
    // Unbinding is a change like any other, so it makes the second call. It also takes the texture
    // off the stage before the test gives up its reference.
    m_pDevice->SetTexture(3, nullptr);
    EXPECT_EQ(CallsOf(Backend(), GfxCall::SetTexture).size(), 2u);
    pTexture->Release();
}

// What one render mode must leave behind. The maps are compared for equality, so a state the mode
// sets beyond its list fails the test just as a missing one does.
struct ModeCase {
    int nMode;
    StateMap renderStates;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> stageStates;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> samplerStates;
};

class RenderModeTable : public RenderStates, public testing::WithParamInterface<ModeCase> {};

// The return value is 1 for each listed mode, including mode 7, which sets nothing.
TEST_P(RenderModeTable, SetsExactlyItsGroup) {
    const ModeCase& rCase = GetParam();
    EXPECT_EQ(m_pDevice->SetRenderMode(rCase.nMode), 1);
    EXPECT_EQ(RenderStatesSet(), rCase.renderStates);
    EXPECT_EQ(StageCalls(GfxCall::SetTextureStageState), rCase.stageStates);
    EXPECT_EQ(StageCalls(GfxCall::SetSamplerState), rCase.samplerStates);
    // Applied a second time the group costs no device call.
    Backend()->ClearLog();
    // Only the log was cleared, not the caches, so they still hold the group's values and must
    // drop the repeat.
    m_pDevice->SetRenderMode(rCase.nMode);
    EXPECT_TRUE(Backend()->RenderStateCalls().empty());
    EXPECT_TRUE(CallsOf(Backend(), GfxCall::SetTextureStageState).empty());
}

// Modes 2 and 3 differ only in alpha blending (1 against 0) and in their filters (point against
// linear). Mode 1 has its own test further down, because its fog and filter values depend on
// device fields and the camera.
const ModeCase kModeCases[] = {
    {0,
     {{D3DRS_ZENABLE, 1},
      {D3DRS_FOGENABLE, 0},
      {D3DRS_LIGHTING, 0},
      {D3DRS_SPECULARENABLE, 1},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
      {D3DRS_AMBIENT, 0x00AAAAAA},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA},
      {D3DRS_COLORVERTEX, 1},
      {D3DRS_DITHERENABLE, 1},
      {D3DRS_ALPHABLENDENABLE, 0}},
     {{{0, D3DTSS_COLOROP}, D3DTOP_SELECTARG1},
      {{0, D3DTSS_COLORARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_COLORARG2}, D3DTA_CURRENT},
      {{0, D3DTSS_ALPHAOP}, D3DTOP_SELECTARG1},
      {{0, D3DTSS_ALPHAARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_ALPHAARG2}, D3DTA_CURRENT},
      {{0, D3DTSS_TEXCOORDINDEX}, 0}},
     {{{0, D3DSAMP_MINFILTER}, D3DTEXF_LINEAR},
      {{0, D3DSAMP_MAGFILTER}, D3DTEXF_LINEAR},
      {{0, D3DSAMP_MIPFILTER}, D3DTEXF_POINT}}},
    {2,
     {{D3DRS_ZENABLE, 0},
      {D3DRS_ALPHABLENDENABLE, 1},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_ALPHATESTENABLE, 1},
      {D3DRS_ALPHAREF, 8},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
      {D3DRS_FILLMODE, D3DFILL_SOLID},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_STENCILENABLE, 0},
      {D3DRS_CLIPPING, 1},
      {D3DRS_MULTISAMPLEANTIALIAS, 0},
      {D3DRS_ANTIALIASEDLINEENABLE, 0},
      {D3DRS_VERTEXBLEND, 0},
      {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
      {D3DRS_FOGENABLE, 0}},
     {{{0, D3DTSS_COLOROP}, D3DTOP_MODULATE},
      {{0, D3DTSS_COLORARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_COLORARG2}, D3DTA_DIFFUSE},
      {{0, D3DTSS_ALPHAOP}, D3DTOP_MODULATE},
      {{0, D3DTSS_ALPHAARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_ALPHAARG2}, D3DTA_DIFFUSE},
      {{0, D3DTSS_TEXCOORDINDEX}, 0},
      {{0, D3DTSS_TEXTURETRANSFORMFLAGS}, 0},
      {{1, D3DTSS_COLOROP}, D3DTOP_DISABLE},
      {{1, D3DTSS_ALPHAOP}, D3DTOP_DISABLE}},
     {{{0, D3DSAMP_MINFILTER}, D3DTEXF_POINT},
      {{0, D3DSAMP_MAGFILTER}, D3DTEXF_POINT},
      {{0, D3DSAMP_MIPFILTER}, D3DTEXF_POINT}}},
    {3,
     {{D3DRS_ZENABLE, 0},
      {D3DRS_ALPHABLENDENABLE, 0},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_ALPHATESTENABLE, 1},
      {D3DRS_ALPHAREF, 8},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
      {D3DRS_FILLMODE, D3DFILL_SOLID},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_STENCILENABLE, 0},
      {D3DRS_CLIPPING, 1},
      {D3DRS_MULTISAMPLEANTIALIAS, 0},
      {D3DRS_ANTIALIASEDLINEENABLE, 0},
      {D3DRS_VERTEXBLEND, 0},
      {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
      {D3DRS_FOGENABLE, 0}},
     {{{0, D3DTSS_COLOROP}, D3DTOP_MODULATE},
      {{0, D3DTSS_COLORARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_COLORARG2}, D3DTA_DIFFUSE},
      {{0, D3DTSS_ALPHAOP}, D3DTOP_MODULATE},
      {{0, D3DTSS_ALPHAARG1}, D3DTA_TEXTURE},
      {{0, D3DTSS_ALPHAARG2}, D3DTA_DIFFUSE},
      {{0, D3DTSS_TEXCOORDINDEX}, 0},
      {{0, D3DTSS_TEXTURETRANSFORMFLAGS}, 0},
      {{1, D3DTSS_COLOROP}, D3DTOP_DISABLE},
      {{1, D3DTSS_ALPHAOP}, D3DTOP_DISABLE}},
     {{{0, D3DSAMP_MINFILTER}, D3DTEXF_LINEAR},
      {{0, D3DSAMP_MAGFILTER}, D3DTEXF_LINEAR},
      {{0, D3DSAMP_MIPFILTER}, D3DTEXF_LINEAR}}},
    {7, {}, {}, {}},
};

// The whole array is taken, so an entry added to kModeCases becomes a test without further
// changes.
INSTANTIATE_TEST_SUITE_P(Modes, RenderModeTable, testing::ValuesIn(kModeCases));

TEST_F(RenderStates, ModeZeroSetsThePositionColourTextureFormat) {
    m_pDevice->SetRenderMode(0);
    auto v = CallsOf(Backend(), GfxCall::SetFVF);
    ASSERT_FALSE(v.empty());
    // 0x142 is the sum of the Direct3D flags for position (0x002), diffuse colour (0x040) and one
    // texture coordinate set (0x100). The last call counts, as it is the format left in force.
    EXPECT_EQ(v.back().a, 0x142u);
}

// Direct3D takes float render states as their raw 32-bit pattern. Copying the bytes keeps it,
// where a cast would convert the number: 1.0f must give 0x3F800000, not 1.
uint32_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

TEST_F(RenderStates, WorldModeSetsItsGroupWithFogFromTheBases) {
    // The mode reads these fields when it is called, so they are set first. Level 0 keeps the
    // filters linear, and the fog colour is one that is easy to recognise in the results.
    m_pDevice->m_nAnisotropy = 0;
    m_pDevice->m_dwFogColor = 0xFF102030;
    m_pDevice->m_nFogEnable = 1;
    ASSERT_EQ(m_pDevice->SetRenderMode(1), 1);
    // Both fog distances move with the camera's zoom. Without an object manager the zoom counts as
    // 0 and the fog runs from 52 to 141; a zoom of 10 would give 62 to 151.
    const float fZoom = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera()->m_fZoomDistance : 0.0f;
    const StateMap expected = {
        {D3DRS_ALPHAREF, 221},
        {D3DRS_ALPHABLENDENABLE, 1},
        {D3DRS_ALPHATESTENABLE, 1},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
        {D3DRS_AMBIENT, 0x33FFFFFF},
        {D3DRS_ZENABLE, 1},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_LIGHTING, 1},
        {D3DRS_SPECULARENABLE, 0},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_COLORVERTEX, 1},
        {D3DRS_NORMALIZENORMALS, 1},
        {D3DRS_DITHERENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_FOGENABLE, 1},
        {D3DRS_RANGEFOGENABLE, 0},
        {D3DRS_FOGCOLOR, 0xFF102030},
        {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
        {D3DRS_FOGSTART, Bits(60.0f + fZoom - 8.0f)},
        {D3DRS_FOGEND, Bits(156.0f + fZoom - 15.0f)},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR1},
    };
    EXPECT_EQ(RenderStatesSet(), expected);
    // The mode also copies the fog colour to the clear colour, so the empty background matches the
    // colour that distant geometry fades into.
    EXPECT_EQ(m_pDevice->m_dwClearColor, 0xFF102030u);
    auto stages = StageCalls(GfxCall::SetTextureStageState);
    EXPECT_EQ(stages[std::make_pair(0u, uint32_t(D3DTSS_COLOROP))], uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(stages[std::make_pair(0u, uint32_t(D3DTSS_COLORARG2))], D3DTA_DIFFUSE);
    EXPECT_EQ(stages[std::make_pair(1u, uint32_t(D3DTSS_COLOROP))], uint32_t(D3DTOP_DISABLE));
    EXPECT_EQ(stages[std::make_pair(1u, uint32_t(D3DTSS_TEXCOORDINDEX))], 1u);
    EXPECT_EQ(stages[std::make_pair(2u, uint32_t(D3DTSS_COLOROP))], uint32_t(D3DTOP_DISABLE));
    auto samplers = StageCalls(GfxCall::SetSamplerState);
    EXPECT_EQ(samplers[std::make_pair(1u, uint32_t(D3DSAMP_MIPFILTER))], uint32_t(D3DTEXF_NONE));
    // count tests for absence without adding the key; operator[] would insert it with a value of
    // 0.
    EXPECT_EQ(samplers.count(std::make_pair(0u, uint32_t(D3DSAMP_MAXANISOTROPY))), 0u);
    // Both lights are directional, set and enabled, with the mode's directions.
    D3DLIGHT9 light{};
    ASSERT_EQ(m_pDevice->m_pDevice->GetLight(0, &light), D3D_OK);
    // The direction comes back as it was set, not normalised: its length is the square root of 3.
    EXPECT_FLOAT_EQ(light.Direction.x, 1.0f);
    EXPECT_FLOAT_EQ(light.Direction.y, -1.0f);
    EXPECT_FLOAT_EQ(light.Direction.z, -1.0f);
    BOOL bEnabled = FALSE;
    m_pDevice->m_pDevice->GetLightEnable(1, &bEnabled);
    EXPECT_TRUE(bEnabled);
}

// One anisotropy level with the minification filter expected on samplers 0 and 1, and whether a
// maximum anisotropy must be sent to them.
struct AnisotropyCase {
    int nLevel;
    uint32_t uMinFilter;
    bool bMaxAnisotropy;
};

class WorldModeAnisotropy : public RenderStates, public testing::WithParamInterface<AnisotropyCase> {};

TEST_P(WorldModeAnisotropy, MinificationFollowsTheLevel) {
    m_pDevice->m_nAnisotropy = GetParam().nLevel;
    m_pDevice->SetRenderMode(1);
    auto samplers = StageCalls(GfxCall::SetSamplerState);
    EXPECT_EQ(samplers[std::make_pair(0u, uint32_t(D3DSAMP_MINFILTER))], GetParam().uMinFilter);
    EXPECT_EQ(samplers[std::make_pair(1u, uint32_t(D3DSAMP_MINFILTER))], GetParam().uMinFilter);
    // Compares presence with the expected flag, so the test fails both when the maximum is missing
    // and when it is sent for a linear filter.
    EXPECT_EQ(samplers.count(std::make_pair(0u, uint32_t(D3DSAMP_MAXANISOTROPY))) == 1, GetParam().bMaxAnisotropy);
    EXPECT_EQ(samplers.count(std::make_pair(1u, uint32_t(D3DSAMP_MAXANISOTROPY))) == 1, GetParam().bMaxAnisotropy);
    if (GetParam().bMaxAnisotropy) {
        // The level is passed on as it is: level 16 sends 16.
        EXPECT_EQ(samplers[std::make_pair(0u, uint32_t(D3DSAMP_MAXANISOTROPY))], uint32_t(GetParam().nLevel));
    }
}

// Levels 1 and 2 lie on either side of the switch from linear to anisotropic; 0 and 16 are values
// further out on each side.
INSTANTIATE_TEST_SUITE_P(Levels, WorldModeAnisotropy,
                         testing::Values(AnisotropyCase{0, D3DTEXF_LINEAR, false},
                                         AnisotropyCase{1, D3DTEXF_LINEAR, false},
                                         AnisotropyCase{2, D3DTEXF_ANISOTROPIC, true},
                                         AnisotropyCase{16, D3DTEXF_ANISOTROPIC, true}));

TEST_F(RenderStates, WorldModeAlphaReferenceOnSixteenBitColour) {
    // The alpha reference depends on the colour depth at the time of the call: 13 here, against
    // the 221 that the world mode test expects with the fixture's depth left as it is.
    m_pDevice->m_uColorDepth = 16;
    m_pDevice->SetRenderMode(1);
    EXPECT_EQ(RenderStatesSet()[D3DRS_ALPHAREF], 13u);
}

TEST_F(RenderStates, DarkLightRequestBlacksOutLightZeroForOneFrameOfTheFieldScene) {
    KXFieldScene scene;
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = &scene;
    // No colour component is zero, so a blacked-out light can be told from the normal one, and the
    // components differ, so a mix-up between them would show.
    m_pDevice->m_LightColor0 = D3DCOLORVALUE{0.5f, 0.6f, 0.7f, 1.0f};
    g_nDarkLightRequest = 1;
    m_pDevice->SetRenderMode(1);
    D3DLIGHT9 light{};
    m_pDevice->m_pDevice->GetLight(0, &light);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 0.0f);
    EXPECT_FLOAT_EQ(light.Specular.g, 0.0f);
    // The mode itself takes the request back to 0. That is why the next call, with nothing else
    // changed, must bring m_LightColor0 back in both diffuse and specular.
    EXPECT_EQ(g_nDarkLightRequest, 0);
    m_pDevice->SetRenderMode(1);
    m_pDevice->m_pDevice->GetLight(0, &light);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(light.Specular.b, 0.7f);
    // The scene is a local object, so the global must stop pointing at it before the test returns.
    g_pCurrentScene = pOld;
}

TEST_F(RenderStates, DarkLightRequestWaitsOutsideTheFieldScene) {
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = nullptr;
    g_nDarkLightRequest = 1;
    m_pDevice->SetRenderMode(1);
    D3DLIGHT9 light{};
    m_pDevice->m_pDevice->GetLight(0, &light);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 1.0f);
    // Without a field scene the request is neither carried out nor dropped: light 0 stays lit and
    // the request is still 1, ready for a later call.
    EXPECT_EQ(g_nDarkLightRequest, 1);
    g_pCurrentScene = pOld;
}

TEST_F(RenderStates, WorldModeLightConstantByZoneKind) {
    float afConstant[4] = {};
    // Zones 0 and 4 use the fixed vector (-1, 0.5, -1) in vertex shader constant c1, whatever the
    // camera does.
    for (int nZone : {0, 4}) {
        g_nTerrainZone = nZone;
        m_pDevice->SetRenderMode(1);
        m_pDevice->m_pDevice->GetVertexShaderConstantF(1, afConstant, 1);
        EXPECT_FLOAT_EQ(afConstant[0], -1.0f) << nZone;
        EXPECT_FLOAT_EQ(afConstant[1], 0.5f);
        EXPECT_FLOAT_EQ(afConstant[2], -1.0f);
    }
    // Other zones follow the camera's viewing direction (no camera: zero).
    g_nTerrainZone = 2;
    m_pDevice->SetRenderMode(1);
    m_pDevice->m_pDevice->GetVertexShaderConstantF(1, afConstant, 1);
    const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    const float fDirX = pCamera != nullptr ? pCamera->m_afDirection[0] : 0.0f;
    const float fDirZ = pCamera != nullptr ? pCamera->m_afDirection[2] : 0.0f;
    // The viewing direction is shifted by -1 on x and by -1.3 on z. A view along +z, (0, 0, 1),
    // gives -1 and -0.3; without a camera the values are -1 and -1.3.
    EXPECT_FLOAT_EQ(afConstant[0], fDirX - 1.0f);
    EXPECT_FLOAT_EQ(afConstant[2], fDirZ - 1.0f - 0.3f);
}

// Compares with a tolerance because the matrices come from trigonometry and products that need not
// agree to the last bit. The message names the row and column that differ, counted from 0.
void ExpectMatrixNear(const D3DMATRIX& a, const D3DMATRIX& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << r << "," << c;
        }
    }
}

TEST_F(RenderStates, ProjectionFromTheRenderSizeAndTheFarDistance) {
    const float fOldFar = g_fFarClipDistance;
    // The far distance is a global that SetProjection reads. The round value keeps the expected
    // depth terms easy to check, and the old one is put back at the end.
    g_fFarClipDistance = 100.0f;
    // The margin is taken off the render width: 800 - 200 = 600, equal to the height. The aspect
    // ratio is then 1, and _11 and _22 are the same.
    m_pDevice->m_nViewRightMargin = 200;
    m_pDevice->m_uViewportOffsetY = 0;
    ASSERT_EQ(m_pDevice->SetProjection(), D3D_OK);
    // w 600 x h 600, vertical field of view pi / 4, near 0.966.
    const float fCot = 1.0f / std::tan(0.125f * D3DX_PI);
    D3DMATRIX expected{};
    expected._11 = fCot;
    expected._22 = fCot;
    // With near 0.966 and far 100, _33 is about 1.00975 and _43 about -0.97542. Depth, (z * _33 +
    // _43) / z, is then 0 at the near plane and 1 at the far plane.
    expected._33 = 100.0f / (100.0f - 0.966f);
    expected._34 = 1.0f;
    expected._43 = -0.966f * 100.0f / (100.0f - 0.966f);
    ExpectMatrixNear(m_pDevice->m_matProjection, expected);
    D3DMATRIX onDevice{};
    m_pDevice->m_pDevice->GetTransform(D3DTS_PROJECTION, &onDevice);
    ExpectMatrixNear(onDevice, expected);
    // The same matrix, transposed, in vertex shader constants c2..c5.
    float afRows[16] = {};
    m_pDevice->m_pDevice->GetVertexShaderConstantF(2, afRows, 4);
    EXPECT_NEAR(afRows[0 * 4 + 0], expected._11, 1e-5f);
    // Transposing swaps row and column: _43 stands in the fourth row and third column of the
    // matrix, so it is found in the third constant, fourth component, at index 11. _34 moves to
    // index 14 in the same way.
    EXPECT_NEAR(afRows[2 * 4 + 3], expected._43, 1e-5f);
    EXPECT_NEAR(afRows[3 * 4 + 2], expected._34, 1e-5f);
    g_fFarClipDistance = fOldFar;
}

TEST_F(RenderStates, ViewportSetsTheDeviceAndTheProjection) {
    EXPECT_EQ(m_pDevice->SetViewport(0, 0, 400, 300), D3D_OK);
    D3DVIEWPORT9 viewport{};
    m_pDevice->m_pDevice->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 400u);
    EXPECT_EQ(viewport.Height, 300u);
    EXPECT_FLOAT_EQ(viewport.MaxZ, 1.0f);
    // The projection keeps the render size (800 x 600), not the viewport's.
    EXPECT_NEAR(m_pDevice->m_matProjection._11 / m_pDevice->m_matProjection._22, 600.0f / 800.0f, 1e-6f);
}

TEST_F(RenderStates, OverlayCameraIsTheFixedInterfaceCamera) {
    // Copied before the call, to show at the end that the overlay view goes to the device only and
    // m_matView still holds the world's view.
    const D3DXMATRIX matWorldView = m_pDevice->m_matView;
    EXPECT_EQ(m_pDevice->SetOverlayCamera(), 1);
    D3DXMATRIX expectedProjection;
    // A narrow vertical angle of 0.1 radians and an aspect ratio of 4/3 * 0.94, about 1.253. The
    // eye is 50 from the origin, which lies between the planes at 10 and 100.
    D3DXMatrixPerspectiveFovLH(&expectedProjection, 0.1f, 800.0f / 600.0f * 0.94f, 10.0f, 100.0f);
    const D3DXVECTOR3 vEye(0, 0, 50), vAt(0, 0, 0), vUp(0, 1, 0);
    D3DXMATRIX expectedView;
    D3DXMatrixLookAtLH(&expectedView, &vEye, &vAt, &vUp);
    D3DMATRIX onDevice{};
    m_pDevice->m_pDevice->GetTransform(D3DTS_PROJECTION, &onDevice);
    ExpectMatrixNear(onDevice, expectedProjection);
    m_pDevice->m_pDevice->GetTransform(D3DTS_VIEW, &onDevice);
    ExpectMatrixNear(onDevice, expectedView);
    // Eye on +z looking at the origin: the view turns z around.
    EXPECT_NEAR(onDevice._33, -1.0f, 1e-6f);
    // The origin lies 50 in front of the eye, so the view moves it to z = 50.
    EXPECT_NEAR(onDevice._43, 50.0f, 1e-5f);
    ExpectMatrixNear(m_pDevice->m_matView, matWorldView);
}

TEST_F(RenderStates, CameraViewIsALeftHandedLookAt) {
    EXPECT_EQ(m_pDevice->SetCameraView(0, 10, -20, 0, 10, 0), 1);
    D3DMATRIX onDevice{};
    m_pDevice->m_pDevice->GetTransform(D3DTS_VIEW, &onDevice);
    // Looking along +z from (0, 10, -20): identity axes, translation (0, -10, 20).
    D3DMATRIX expected{};
    expected._11 = expected._22 = expected._33 = expected._44 = 1.0f;
    // The translation is the negated eye position along each axis: height 10 gives -10, and z -20
    // gives 20.
    expected._42 = -10.0f;
    expected._43 = 20.0f;
    ExpectMatrixNear(onDevice, expected);
    // The eye is also kept in the device's own field, besides being part of the view matrix.
    EXPECT_FLOAT_EQ(m_pDevice->m_vEye.z, -20.0f);
}

// A cursor position in pixels of the 800 x 600 screen and the world direction expected for it. The
// direction is not normalised: its share along the view axis is 1.
struct PickCase {
    float fCursorX, fCursorY;
    D3DXVECTOR3 vDirection;
};

class PickRay : public RenderStates, public testing::WithParamInterface<PickCase> {};

TEST_P(PickRay, RayUnderTheCursor) {
    SCursor cursor(0, 0, 0, 32, 32);
    SCursor* pOld = g_pCursor;
    // GetPickRay takes the position from the global cursor, so a local one stands in for it and
    // must be swapped out again before it goes out of scope.
    g_pCursor = &cursor;
    cursor.m_fX = GetParam().fCursorX;
    cursor.m_fY = GetParam().fCursorY;
    // A projection with _11 = 0.5 and _22 = 2, and a camera at (1, 2, 3) looking along +x.
    m_pDevice->m_matProjection = D3DXMATRIX();
    // Unequal scales on the two axes would expose an x and y mix-up. Writing the matrix directly
    // also keeps the expected values free of the real field of view.
    m_pDevice->m_matProjection._11 = 0.5f;
    m_pDevice->m_matProjection._22 = 2.0f;
    m_pDevice->SetCameraView(1, 2, 3, 5, 2, 3);
    D3DXVECTOR3 vOrigin, vDirection;
    m_pDevice->GetPickRay(&vOrigin, &vDirection);
    // The ray starts at the camera's eye for each cursor position; only the direction changes.
    EXPECT_NEAR(vOrigin.x, 1.0f, 1e-5f);
    EXPECT_NEAR(vOrigin.y, 2.0f, 1e-5f);
    EXPECT_NEAR(vOrigin.z, 3.0f, 1e-5f);
    // Traced for the cursor at (600, 450): x is (1.5 - 1) / 0.5 = 1 to the right, which is -1 on
    // world z, and y is -(1.5 - 1) / 2 = -0.25, which gives (1, -0.25, -1).
    EXPECT_NEAR(vDirection.x, GetParam().vDirection.x, 1e-5f);
    EXPECT_NEAR(vDirection.y, GetParam().vDirection.y, 1e-5f);
    EXPECT_NEAR(vDirection.z, GetParam().vDirection.z, 1e-5f);
    g_pCursor = pOld;
}

// View along +x: camera right is -z, up is +y, forward is +x; v = ((2cx/800 - 1) / 0.5, -(2cy/600 - 1) / 2, 1).
INSTANTIATE_TEST_SUITE_P(Cursor, PickRay,
                         testing::Values(PickCase{400, 300, D3DXVECTOR3(1, 0, 0)},
                                         PickCase{800, 300, D3DXVECTOR3(1, 0, -2)},
                                         PickCase{0, 0, D3DXVECTOR3(1, 0.5f, 2)},
                                         PickCase{600, 450, D3DXVECTOR3(1, -0.25f, -1)}));

} // namespace
