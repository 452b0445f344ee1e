// Post-processing on the null back end: which passes run for each combination of settings, their
// constants, sources, targets and sizes, the recorded quads and states, and the switch-off on failure.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "render/post_processing.h"
#include "render_fixture.h"
#include "shaderasm/shader_asm.h"

namespace {

using namespace plat;
using qeltest::RenderTest;

// A test starts a device, writes the settings, calls ApplyPostProcessing and then compares what
// ran with what was asked for. The results come from three places: the list of passes of the last
// frame, the post-processing state with its targets and shaders, and the back end's record of
// draws. That state is global and survives from one test to the next, so it is reset before and
// after each test. Settings may change between two frames of one test, which is how the tests for
// kept targets and repeated failures work.
class PostProcessTest : public RenderTest {
protected:
    // The passes are read from the back end's record of draws and calls.
    plat::ScopedNullRecording m_Recording;

    void SetUp() override {
        RenderTest::SetUp();
        ResetPostProcessing();
    }
    // The scene that Start opened is closed here, before the base class tears down. Tests that
    // never call Start leave the pointer null and skip this.
    void TearDown() override {
        if (m_pRender != nullptr) {
            m_pRender->m_pDevice->EndScene();
        }
        ResetPostProcessing();
        RenderTest::TearDown();
    }
    // The back end's log is cleared last, so the calls made while the device was created do not
    // mix with those of the frame under test. The ASSERT leaves only this helper, not the test
    // that called it.
    void Start(uint32_t uWidth = 1024, uint32_t uHeight = 768) {
        m_pRender = MakeDevice(uWidth, uHeight, 32);
        ASSERT_NE(m_pRender, nullptr);
        m_pRender->m_pDevice->BeginScene();
        Backend()->ClearLog();
    }
    // Every call overwrites all six settings, with 0 for the arguments left out, so nothing
    // carries over from an earlier call. The switch m_nPostFX is not touched; a test that needs it
    // sets it separately.
    static void Set(int nFxaa, int nBloom, int nBrightness = 0, int nContrast = 0, int nSaturation = 0,
                    int nSharpen = 0) {
        ClientSettings& rSettings = GetSettings();
        rSettings.m_nFXAA = nFxaa;
        rSettings.m_nBloom = nBloom;
        rSettings.m_nPostBrightness = nBrightness;
        rSettings.m_nContrast = nContrast;
        rSettings.m_nSaturation = nSaturation;
        rSettings.m_nSharpen = nSharpen;
    }
    // A target that has not been created yields 0, so comparing with 0 tells whether it exists.
    // Ask for the handle after ApplyPostProcessing, since the targets are made there.
    GfxHandle TargetHandle(PostTarget eTarget) const {
        const PostProcessTarget& rTarget = GetPostProcessState().m_aTargets[static_cast<int>(eTarget)];
        return rTarget.m_pTexture != nullptr ? rTarget.m_pTexture->BackendHandle() : 0;
    }
    size_t CountCreatedTargets() {
        size_t uCount = 0;
        for (const PostProcessTarget& rTarget : GetPostProcessState().m_aTargets) {
            uCount += rTarget.m_pTexture != nullptr ? 1 : 0;
        }
        return uCount;
    }
    RenderDevice* m_pRender = nullptr;
};

struct PassStep {
    PostShader eShader;
    PostTarget eSource;
    PostTarget eTarget;
};

// A case pairs the settings with the passes expected in order and the number of targets created.
// nPostFx works as an off switch: 0 lets the passes run and 1 stops them.
struct SettingsCase {
    const char* szName;
    int nPostFx, nFxaa, nBloom, nBrightness, nSharpen;
    std::vector<PassStep> vPasses;
    size_t uTargets;
};

class PassSelection : public PostProcessTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PassSelection, RunsThePassesTheSettingsAskFor) {
    const SettingsCase& rCase = GetParam();
    Start();
    Set(rCase.nFxaa, rCase.nBloom, rCase.nBrightness, 0, 0, rCase.nSharpen);
    // This is written after Set, which leaves the switch alone.
    GetSettings().m_nPostFX = rCase.nPostFx;
    ApplyPostProcessing();
    const std::vector<PostPassRecord>& rPasses = GetLastPostPasses();
    ASSERT_EQ(rPasses.size(), rCase.vPasses.size());
    for (size_t i = 0; i < rPasses.size(); ++i) {
        EXPECT_EQ(rPasses[i].eShader, rCase.vPasses[i].eShader) << "pass " << i;
        EXPECT_EQ(rPasses[i].eSource, rCase.vPasses[i].eSource) << "pass " << i;
        EXPECT_EQ(rPasses[i].eTarget, rCase.vPasses[i].eTarget) << "pass " << i;
    }
    EXPECT_EQ(CountCreatedTargets(), rCase.uTargets);
    // Each pass is exactly one draw, so the back end must have counted as many draws as there are
    // passes.
    EXPECT_EQ(Backend()->DrawCount(), rCase.vPasses.size());
    EXPECT_EQ(CountInLog("PostFX off"), 0u);
}

const PassStep kComposite{PostShader::Composite, PostTarget::Scene, PostTarget::BackBuffer};
const PassStep kFxaa{PostShader::Fxaa, PostTarget::Scene, PostTarget::Fxaa};
// With FXAA on, the composite reads the smoothed picture instead of the scene; its output still
// goes to the back buffer.
const PassStep kCompositeOfFxaa{PostShader::Composite, PostTarget::Fxaa, PostTarget::BackBuffer};
// The bright pass reads the scene itself even when FXAA runs before it, so bloom is taken from the
// unsmoothed picture.
const PassStep kBright{PostShader::Bright, PostTarget::Scene, PostTarget::BloomA};
const PassStep kBlurAcross{PostShader::Blur, PostTarget::BloomA, PostTarget::BloomB};
// The two blurs go from A to B and back to A, because a target cannot be read while it is drawn
// to. The finished bloom therefore ends in BloomA, where the composite picks it up.
const PassStep kBlurDown{PostShader::Blur, PostTarget::BloomB, PostTarget::BloomA};

// The scene target is needed whenever a pass runs, FXAA adds one more and bloom adds two, which
// gives 4 for both together. An FXAA value of 2 counts as off, since only 1 turns it on, while a
// negative brightness counts as a tone setting. The case names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, PassSelection,
    ::testing::Values(
        SettingsCase{"nothingAsked", 0, 0, 0, 0, 0, {}, 0}, SettingsCase{"switchedOff", 1, 1, 2, 10, 5, {}, 0},
        SettingsCase{"fxaaOtherValue", 0, 2, 0, 0, 0, {}, 0}, SettingsCase{"toneOnly", 0, 0, 0, 10, 0, {kComposite}, 1},
        SettingsCase{"sharpenOnly", 0, 0, 0, 0, 40, {kComposite}, 1},
        SettingsCase{"fxaa", 0, 1, 0, 0, 0, {kFxaa, kCompositeOfFxaa}, 2},
        SettingsCase{"bloom", 0, 0, 1, 0, 0, {kBright, kBlurAcross, kBlurDown, kComposite}, 3},
        SettingsCase{"fxaaAndBloom", 0, 1, 2, -20, 0, {kFxaa, kBright, kBlurAcross, kBlurDown, kCompositeOfFxaa}, 4}),
    [](const ::testing::TestParamInfo<SettingsCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(PostProcessTest, WantedCheck) {
    Set(0, 0);
    EXPECT_FALSE(IsPostProcessingWanted());
    EXPECT_FALSE(HasToneSettings());
    // A tone value counts when it differs from 0, so a negative saturation alone is enough to want
    // post-processing.
    Set(0, 0, 0, 0, -3);
    EXPECT_TRUE(HasToneSettings());
    EXPECT_TRUE(IsPostProcessingWanted());
    // The off switch wins although the saturation of -3 is still set.
    GetSettings().m_nPostFX = 1;
    EXPECT_FALSE(IsPostProcessingWanted());
}

TEST_F(PostProcessTest, BloomTwoConstantsAndQuarterTargets) {
    Start(1024, 768);
    Set(0, 2, 10, -20, 30, 40);
    ApplyPostProcessing();
    EXPECT_EQ(GetPostProcessState().m_uTargetWidth, 1024u);
    // Both bloom sides are a quarter of the back buffer: 1024 / 4 = 256 and 768 / 4 = 192.
    EXPECT_EQ(GetPostProcessState().m_uBloomWidth, 256u);
    EXPECT_EQ(GetPostProcessState().m_uBloomHeight, 192u);
    D3DSURFACE_DESC desc{};
    GetPostProcessState().m_aTargets[2].m_pTexture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 256u);
    EXPECT_EQ(desc.Height, 192u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Usage & D3DUSAGE_RENDERTARGET, D3DUSAGE_RENDERTARGET);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);

    const std::vector<PostPassRecord>& rPasses = GetLastPostPasses();
    ASSERT_EQ(rPasses.size(), 4u);
    const PostPassRecord& rBright = rPasses[0];
    EXPECT_EQ(rBright.uConstantCount, 2u);
    // The constants are stored four floats to a register, so index 4 is c1.x and index 8 is c2.x.
    // The first register holds the size of one texel of the source, here 1/1024 by 1/768 because
    // the bright pass reads the full-size scene.
    EXPECT_FLOAT_EQ(rBright.afConstants[0], 1.0f / 1024);
    EXPECT_FLOAT_EQ(rBright.afConstants[1], 1.0f / 768);
    EXPECT_FLOAT_EQ(rBright.afConstants[4], 0.55f) << "threshold";
    EXPECT_FLOAT_EQ(rBright.afConstants[5], 2.0f) << "scale";
    EXPECT_EQ(rBright.uWidth, 256u);
    EXPECT_EQ(rBright.uHeight, 192u);
    // The two blurs differ in their step: the first moves one texel across and none down, the
    // second none across and one down. The step is in texels of the quarter-size target, 1/256 and
    // 1/192.
    EXPECT_FLOAT_EQ(rPasses[1].afConstants[0], 1.0f / 256);
    EXPECT_EQ(rPasses[1].afConstants[1], 0.0f);
    EXPECT_EQ(rPasses[2].afConstants[0], 0.0f);
    EXPECT_FLOAT_EQ(rPasses[2].afConstants[1], 1.0f / 192);
    const PostPassRecord& rComposite = rPasses[3];
    EXPECT_EQ(rComposite.uConstantCount, 3u);
    // FXAA is off, so the composite reads the scene and c0 holds the full-size texel. The tone
    // values fill c1, with brightness 10 giving 0.04 in c1.x, and c2.x is the strength for bloom
    // level 2.
    const float afExpected[12] = {1.0f / 1024, 1.0f / 768, 0, 0, 0.04f, 0.8f, 1.6f, 0.6f, 0.9f, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(rComposite.afConstants[i], afExpected[i]) << "c" << i / 4 << "."
                                                                  << "xyzw"[i % 4];
    }
    // The composite's constants are what the device holds after the frame.
    float afDevice[12] = {};
    // The composite is the last pass to write constants, and they are not cleared after the frame,
    // so the device must still hold its three registers.
    m_pRender->m_pDevice->GetPixelShaderConstantF(0, afDevice, 3);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(afDevice[i], afExpected[i]) << i;
    }
}

TEST_F(PostProcessTest, BloomLevelsAndStrengthWithoutBloom) {
    const BloomParameters one = GetBloomParameters(1);
    EXPECT_FLOAT_EQ(one.fThreshold, 0.7f);
    EXPECT_FLOAT_EQ(one.fScale, 1.6f);
    EXPECT_FLOAT_EQ(one.fStrength, 0.55f);
    const BloomParameters two = GetBloomParameters(2);
    EXPECT_FLOAT_EQ(two.fThreshold, 0.55f);
    EXPECT_FLOAT_EQ(two.fStrength, 0.9f);
    Start();
    // FXAA and brightness make the frame run without bloom. The composite comes last, so back() is
    // its record: its c2.x must be 0, and brightness 5 gives half the 0.04 that brightness 10
    // gives.
    Set(1, 0, 5);
    ApplyPostProcessing();
    ASSERT_FALSE(GetLastPostPasses().empty());
    EXPECT_EQ(GetLastPostPasses().back().afConstants[8], 0.0f) << "no bloom, no strength";
    EXPECT_FLOAT_EQ(GetLastPostPasses().back().afConstants[4], 0.02f);
}

// The division drops the remainder, so 7 gives 1 and 1023 gives 255. Sides below 4 would give 0,
// which is no valid texture size, and are raised to 1.
TEST(PostProcessSizes, BloomSideIsAQuarterAtLeastOne) {
    const struct {
        uint32_t uSide, uBloom;
    } aCases[] = {{1, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 2}, {1023, 255}, {1024, 256}, {768, 192}};
    for (const auto& rCase : aCases) {
        EXPECT_EQ(BloomSide(rCase.uSide), rCase.uBloom) << rCase.uSide;
    }
}

TEST_F(PostProcessTest, RecordedQuadsTargetsAndSamplers) {
    Start(800, 600);
    Set(1, 1, 1);
    ApplyPostProcessing();
    const std::vector<NullDrawRecord>& rDraws = Backend()->Draws();
    ASSERT_EQ(rDraws.size(), 5u);
    // The rows follow the draw order: FXAA, bright, blur across, blur down, composite. A target of
    // 0 stands for the back buffer. Only the composite samples with the point filter, as it copies
    // a picture of the same size one texel to one pixel.
    const struct {
        GfxHandle hTarget;
        uint32_t uWidth, uHeight;
        uint32_t dwFilter;
        GfxHandle hSource;
    } aExpected[] = {
        {TargetHandle(PostTarget::Fxaa), 800, 600, D3DTEXF_LINEAR, TargetHandle(PostTarget::Scene)},
        {TargetHandle(PostTarget::BloomA), 200, 150, D3DTEXF_LINEAR, TargetHandle(PostTarget::Scene)},
        {TargetHandle(PostTarget::BloomB), 200, 150, D3DTEXF_LINEAR, TargetHandle(PostTarget::BloomA)},
        {TargetHandle(PostTarget::BloomA), 200, 150, D3DTEXF_LINEAR, TargetHandle(PostTarget::BloomB)},
        {0, 800, 600, D3DTEXF_POINT, TargetHandle(PostTarget::Fxaa)},
    };
    for (size_t i = 0; i < rDraws.size(); ++i) {
        const NullDrawRecord& rDraw = rDraws[i];
        if (aExpected[i].hTarget != 0) {
            EXPECT_EQ(rDraw.hRenderTarget, aExpected[i].hTarget) << i;
        } else {
            // The back buffer is recognised by exclusion: the draw's target must be none of the
            // post-processing textures.
            for (int k = 0; k < kPostTargetCount; ++k) {
                EXPECT_NE(rDraw.hRenderTarget, TargetHandle(static_cast<PostTarget>(k))) << "the back buffer";
            }
        }
        EXPECT_EQ(rDraw.viewport.Width, aExpected[i].uWidth) << "the viewport follows the target, draw " << i;
        EXPECT_EQ(rDraw.viewport.Height, aExpected[i].uHeight) << i;
        EXPECT_EQ(rDraw.aTexture[0], aExpected[i].hSource) << i;
        EXPECT_EQ(rDraw.aSampler[0][D3DSAMP_MINFILTER], aExpected[i].dwFilter) << i;
        EXPECT_EQ(rDraw.aSampler[0][D3DSAMP_MAGFILTER], aExpected[i].dwFilter) << i;
        EXPECT_EQ(rDraw.aSampler[0][D3DSAMP_MIPFILTER], uint32_t(D3DTEXF_NONE)) << i;
        EXPECT_EQ(rDraw.aSampler[0][D3DSAMP_ADDRESSU], uint32_t(D3DTADDRESS_CLAMP)) << i;
        EXPECT_EQ(rDraw.aSampler[0][D3DSAMP_ADDRESSV], uint32_t(D3DTADDRESS_CLAMP)) << i;
        EXPECT_NE(rDraw.hPixelShader, 0u) << i;
        // The vertices are already in screen coordinates (XYZRHW), so no vertex shader takes part.
        EXPECT_EQ(rDraw.hVertexShader, 0u) << i;
        EXPECT_EQ(rDraw.dwFVF, D3DFVF_XYZRHW | D3DFVF_TEX1) << i;
        EXPECT_EQ(rDraw.call.eType, D3DPT_TRIANGLESTRIP) << i;
        EXPECT_EQ(rDraw.aRender[D3DRS_ZENABLE], 0u) << i;
        EXPECT_EQ(rDraw.aRender[D3DRS_CULLMODE], uint32_t(D3DCULL_NONE)) << i;
        // Four 24-byte vertices shifted by half a pixel.
        ASSERT_EQ(rDraw.vVertices.size(), 4u * 24u);
        float af[24];
        std::memcpy(af, rDraw.vVertices.data(), sizeof(af));
        const float fW = float(aExpected[i].uWidth);
        const float fH = float(aExpected[i].uHeight);
        // Direct3D 9 places pixel centres on whole coordinates but texel centres half a texel in,
        // so without the shift the picture would be sampled between texels and blur. For the 200 x
        // 150 target the quad runs from -0.5 to 199.5 across and to 149.5 down. The order is that
        // of a triangle strip: top left, top right, bottom left, bottom right.
        const float afQuad[4][6] = {{-0.5f, -0.5f, 0, 1, 0, 0},
                                    {fW - 0.5f, -0.5f, 0, 1, 1, 0},
                                    {-0.5f, fH - 0.5f, 0, 1, 0, 1},
                                    {fW - 0.5f, fH - 0.5f, 0, 1, 1, 1}};
        for (int v = 0; v < 4; ++v) {
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(af[v * 6 + k], afQuad[v][k]) << "draw " << i << " vertex " << v << " field " << k;
            }
        }
    }
    EXPECT_EQ(rDraws[4].aTexture[1], TargetHandle(PostTarget::BloomA)) << "the composite reads the bloom";
    EXPECT_EQ(rDraws[4].aSampler[1][D3DSAMP_ADDRESSU], uint32_t(D3DTADDRESS_CLAMP));
    EXPECT_NE(rDraws[1].hPixelShader, rDraws[2].hPixelShader) << "bright and blur";
    // One blur shader serves both directions; only its constants change.
    EXPECT_EQ(rDraws[2].hPixelShader, rDraws[3].hPixelShader) << "both blurs";

    // Afterwards: no pixel shader, stages 0 and 1 unbound and wrapping again.
    const DeviceState& rState = m_pRender->m_pDevice->State();
    EXPECT_EQ(rState.hPixelShader, 0u);
    EXPECT_EQ(m_pRender->m_apTextureCache[0], nullptr);
    EXPECT_EQ(m_pRender->m_apTextureCache[1], nullptr);
    // The passes clamp samplers 0 and 1. If that stayed in force, textures drawn later that repeat
    // across a surface would show their edge texels stretched instead.
    for (int nSampler : {0, 1}) {
        EXPECT_EQ(m_pRender->m_anSamplerCache[nSampler][D3DSAMP_ADDRESSU], int32_t(D3DTADDRESS_WRAP));
        EXPECT_EQ(m_pRender->m_anSamplerCache[nSampler][D3DSAMP_ADDRESSV], int32_t(D3DTADDRESS_WRAP));
    }
}

TEST_F(PostProcessTest, SceneTextureHoldsTheBackBuffer) {
    Start(64, 32);
    // Sharpening alone is enough to make the frame run. It leaves a single composite pass, which
    // reads the scene texture and does not draw into it, so the copied back buffer can still be
    // examined afterwards.
    Set(0, 0, 0, 0, 0, 10);
    m_pRender->m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    ApplyPostProcessing();
    const std::vector<uint8_t>* pBits = Backend()->ImageBits(TargetHandle(PostTarget::Scene), 0);
    ASSERT_NE(pBits, nullptr);
    ASSERT_EQ(pBits->size(), 64u * 32u * 4u);
    uint32_t dwTexel = 0;
    // The byte offset selects texel (20, 10) in rows of 64 texels of four bytes. The top byte is
    // masked out because it carries no meaning in an X8R8G8B8 texture.
    std::memcpy(&dwTexel, pBits->data() + 4 * (10 * 64 + 20), 4);
    EXPECT_EQ(dwTexel & 0x00FFFFFF, 0x336699u);
}

TEST_F(PostProcessTest, ResetRebuildsTargetsButKeepsShaders) {
    Start();
    Set(1, 2);
    ApplyPostProcessing();
    IDirect3DPixelShader9* pComposite = GetPostProcessState().m_apShaders[0];
    ASSERT_NE(pComposite, nullptr);
    // Render targets live in the default pool and must be released before a device reset, whereas
    // shaders survive one. The stored width becomes 0, which matches no real back buffer, so the
    // next frame builds the targets again.
    InvalidatePostProcessing();
    EXPECT_EQ(CountCreatedTargets(), 0u);
    EXPECT_EQ(GetPostProcessState().m_uTargetWidth, 0u);
    EXPECT_EQ(GetPostProcessState().m_apShaders[0], pComposite);
    ApplyPostProcessing();
    EXPECT_EQ(CountCreatedTargets(), 4u);
    EXPECT_EQ(GetPostProcessState().m_apShaders[0], pComposite);
    EXPECT_EQ(GetLastPostPasses().size(), 5u);
}

TEST_F(PostProcessTest, FxaaTurnedOnLaterWaitsForNewTargets) {
    Start();
    Set(0, 0, 10);
    ApplyPostProcessing();
    // The first frame had only tone settings and therefore made just the scene target. Turning
    // FXAA on loads its shader in the next frame, but targets are rebuilt only after a size change
    // or an invalidation. Until then the FXAA pass is left out and the composite reads the scene
    // directly.
    Set(1, 0, 10);
    ApplyPostProcessing();
    EXPECT_NE(GetPostProcessState().m_apShaders[static_cast<int>(PostShader::Fxaa)], nullptr);
    EXPECT_EQ(TargetHandle(PostTarget::Fxaa), 0u) << "same size: the targets are kept";
    ASSERT_EQ(GetLastPostPasses().size(), 1u);
    EXPECT_EQ(GetLastPostPasses()[0].eShader, PostShader::Composite);
    InvalidatePostProcessing();
    ApplyPostProcessing();
    EXPECT_EQ(GetLastPostPasses().size(), 2u) << "rebuilt with the FXAA target";
}

TEST_F(PostProcessTest, ReleaseDropsShadersToo) {
    Start();
    Set(0, 1);
    ApplyPostProcessing();
    ReleasePostProcessing();
    for (IDirect3DPixelShader9* pShader : GetPostProcessState().m_apShaders) {
        EXPECT_EQ(pShader, nullptr);
    }
    EXPECT_EQ(CountCreatedTargets(), 0u);
    // The release frees shaders and targets but does not set the disabled flag, so the bloom
    // setting still counts and a later frame could build everything again.
    EXPECT_TRUE(IsPostProcessingWanted()) << "a release is not a failure";
}

TEST_F(PostProcessTest, NoPixelShaderTwoSwitchesOffWithOneLine) {
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    for (GfxDeviceTypeInfo& rType : vAdapters[0].vDeviceTypes) {
        rType.facts.dwPixelShaderVersion = D3DPS_VERSION(1, 4);
    }
    // The changed adapters must be in place before Start, because the device is created from them.
    SetNullAdapters(vAdapters);
    // The sample's one ps_2_0 effect shader becomes a ps_1_4 one, so that the device starts.
    std::vector<uint32_t> vTokens;
    std::string strError;
    ASSERT_TRUE(shaderasm::AssembleShader("ps_1_4\ntexld r0, t0\nmov r0, r0\n", vTokens, strError)) << strError;
    const std::vector<uint8_t> vBytes = shaderasm::TokensToBytes(vTokens);
    // The file is replaced in the test's own folder, and this too has to happen before Start loads
    // the effect shaders.
    std::ofstream file(m_folder.Path() + "/Shader/pseffect6.bin", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(vBytes.data()), std::streamsize(vBytes.size()));
    file.close();
    Start();
    Set(1, 1, 5);
    ApplyPostProcessing();
    // The second frame must neither try again nor write another line; the counts below would
    // become 2 if it did.
    ApplyPostProcessing();
    EXPECT_EQ(CountInLog("PostFX off: pixel shader 2.0 support failed 80004005\r\n"), 1u);
    EXPECT_EQ(CountInLog("PostFX off"), 1u);
    EXPECT_TRUE(GetPostProcessState().m_bDisabled);
    EXPECT_FALSE(IsPostProcessingWanted());
    EXPECT_EQ(Backend()->DrawCount(), 0u);
    EXPECT_EQ(CountCreatedTargets(), 0u);
}

TEST_F(PostProcessTest, TargetFailureSwitchesOffForTheRun) {
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    for (GfxDeviceTypeInfo& rType : vAdapters[0].vDeviceTypes) {
        // Without this format among the render target formats the scene texture, the first target,
        // cannot be created, while the device itself still starts.
        std::erase(rType.facts.vRenderTargetFormats, D3DFMT_X8R8G8B8);
    }
    SetNullAdapters(vAdapters);
    Start();
    Set(0, 0, 5);
    ApplyPostProcessing();
    EXPECT_EQ(CountInLog("PostFX off: CreateTexture (scene) failed "), 1u) << Log();
    EXPECT_EQ(CountCreatedTargets(), 0u);
    EXPECT_EQ(GetPostProcessState().m_apShaders[0], nullptr) << "everything is released";
    // The number of back end calls is taken after the failed frame. An unchanged number after the
    // next one shows that ApplyPostProcessing returned before reaching the device.
    const size_t uCalls = Backend()->Log().size();
    ApplyPostProcessing();
    EXPECT_EQ(Backend()->Log().size(), uCalls) << "nothing is tried again";
    EXPECT_EQ(CountInLog("PostFX off"), 1u);
}

TEST_F(PostProcessTest, DisableWritesItsLine) {
    Start();
    // The step's name goes into the log line unchanged and the result code follows as eight
    // upper-case hexadecimal digits. Asking for FXAA afterwards has no effect, because the
    // disabled flag outranks the settings.
    DisablePostProcessing("CreatePixelShader (fxaa)", MakeHresult(0x8876086Cu));
    EXPECT_EQ(CountInLog("PostFX off: CreatePixelShader (fxaa) failed 8876086C\r\n"), 1u);
    Set(1, 0);
    EXPECT_FALSE(IsPostProcessingWanted());
}

} // namespace
