// The render device's life on the null back end: start-up from the sample data, a frame with the frame-rate
// line, device loss and reset, the reset-failure log lines, screenshots and the single fatal message box.
#include <cstring>
#include <filesystem>

#include "core/object_manager.h"
#include "core/render_hooks.h"
#include "core/startup_globals.h"
#include "models/mesh_manager.h"
#include "platform/win/display_modes.h"
#include "render/render_fixture.h"
#include "sampledata/sample_models.h"
#include "support/plain_scene.h"
#include "world/kx_font2.h"
#include "world/sky.h"
#include "world/terrain_zone.h"

namespace {

using namespace plat;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;

// The fixture adds nothing to RenderTest; it groups the cases that start a whole device.
// MakeDevice builds the device the fixture holds in m_pDevice and hands back a plain pointer,
// which is good only until m_pDevice is reset. Message boxes raised on the way are collected in
// m_vBoxes instead of waiting for a user.
class DeviceLifecycle : public RenderTest {};

// The frame-rate line is laid out and uploaded again only when what it shows changes: its text (every two
// seconds at most) or the text dimming.
TEST_F(DeviceLifecycle, TheFrameRateLineIsRenderedAgainOnlyWhenItChanges) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_NE(Backend(), nullptr);
    KXFont2* pLabel = nullptr;
    // A texel of the label's texture; the marker stands for what the last rendering left.
    auto Texel = [&](uint16_t* pwSet) {
        // With a non-null pwSet the first texel is overwritten before it is read back; with null
        // it is only read. pLabel is captured by reference, so the lambda can be written before
        // the label is known.
        D3DLOCKED_RECT locked{};
        if (pLabel == nullptr || pLabel->m_pTexture == nullptr ||
            FAILED(pLabel->m_pTexture->LockRect(0, &locked, nullptr, 0))) {
            ADD_FAILURE() << "the label has no texture to lock";
            return uint16_t(0);
        }
        auto* pw = static_cast<uint16_t*>(locked.pBits);
        if (pwSet != nullptr) {
            *pw = *pwSet;
        }
        const uint16_t w = *pw;
        pLabel->m_pTexture->UnlockRect(0);
        return w;
    };
    // Moves the test clock on by uMs and draws one frame with its presentation. The ASSERTs leave
    // only this lambda when they fail, not the test around it.
    auto Frame = [&](uint32_t uMs) {
        qeltest::g_uRenderTestTime += uMs;
        ASSERT_EQ(pDevice->BeginFrame(1), 1);
        ASSERT_EQ(pDevice->EndFrame(1), 1);
    };
    Frame(100);
    pLabel = pDevice->m_pOverlayLabel.get();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_STREQ(pLabel->GetText(), "FPS: 0");
    uint16_t wMarker = 0x1234;
    Texel(&wMarker);
    // Five frames add 500 ms, well short of the two seconds, so neither text nor dimming changes.
    // The marker must survive, because a new rendering of the line would overwrite it.
    for (int i = 0; i < 5; ++i) {
        Frame(100);
    }
    EXPECT_STREQ(pLabel->GetText(), "FPS: 0");
    EXPECT_EQ(Texel(nullptr), wMarker) << "the same line was rendered again";

    const int32_t nDim = g_nTextDimLevel;
    // The text is still "FPS: 0" here, so a changed texel can come only from the dim level. This
    // shows that the check for changes covers the level as well as the string.
    g_nTextDimLevel = 70;
    Frame(100);
    EXPECT_NE(Texel(nullptr), wMarker) << "the dimmed line was not rendered again";
    EXPECT_EQ(pLabel->m_dwTextColor, DimLabelColor(0xFF33F36F, 70));
    // The level is a global that other tests read, so it is put back; the next frame must then
    // return the label to its former colour.
    g_nTextDimLevel = nDim;
    Frame(100);
    EXPECT_EQ(pLabel->m_dwTextColor, DimLabelColor(0xFF33F36F, nDim));

    // Ten frames a second until the two seconds are over: the new rate is rendered.
    Texel(&wMarker);
    // Seven frames, 700 ms, have passed since the first one, so about fourteen more carry the
    // clock over two seconds. The limit of 25 ends the loop if the text never changes, and the
    // check after it then fails. The marker was written again because the dimming frames had
    // replaced it.
    for (int i = 0; i < 25 && std::strcmp(pLabel->GetText(), "FPS: 0") == 0; ++i) {
        Frame(100);
    }
    EXPECT_STRNE(pLabel->GetText(), "FPS: 0");
    EXPECT_NE(Texel(nullptr), wMarker) << "the new line was not rendered";
}

TEST_F(DeviceLifecycle, EmptyFrameWithTheFrameRateLineThenLossAndReset) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_NE(Backend(), nullptr);
    EXPECT_EQ(g_pRenderDevice, pDevice);
    EXPECT_NE(g_pTextureManager, nullptr);
    EXPECT_NE(pDevice->m_hLabelBitmap, nullptr);
    EXPECT_NE(pDevice->m_apSkinVertexShaders[7], nullptr);
    EXPECT_NE(pDevice->m_apEffectPixelShaders[5], nullptr);
    EXPECT_EQ(pDevice->m_nCapability, 128);
    EXPECT_EQ(CountInLog("VertexShader HW Accel Enabled\r\n"), 1u);

    ASSERT_EQ(pDevice->BeginFrame(1), 1);
    ASSERT_EQ(pDevice->EndFrame(1), 1);
    // No interval has been measured after one frame, so the line shows zero and not an estimate.
    EXPECT_STREQ(pDevice->m_pOverlayLabel->GetText(), "FPS: 0");
    EXPECT_GT(Backend()->DrawCount(), 0u) << "the frame-rate line is drawn";
    EXPECT_EQ(Backend()->PresentCount(), 1u);

    // A texture loaded before the loss is released by the reset and loads again on demand.
    ASSERT_NE(g_pTextureManager->GetUITexture(0, 2000), nullptr);
    Backend()->LoseDevice();
    // The return values are not checked here: the loss comes to light at the end of this frame,
    // when Present fails and m_bDeviceLost is set. BeginFrame acts on that flag from the next
    // frame on.
    pDevice->BeginFrame(1);
    pDevice->EndFrame(1);
    EXPECT_TRUE(pDevice->m_bDeviceLost) << "Present reports the loss";

    // While the back end refuses a reset, BeginFrame must return 0 without even trying one, which
    // is why the reset count is still 0 after three frames.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pDevice->BeginFrame(1), 0) << "no frame while the device cannot be reset";
    }
    EXPECT_EQ(Backend()->ResetCount(), 0u);
    Backend()->AllowReset();
    // BeginFrame does the reset itself and still returns 0, so a caller skips this frame and draws
    // again from the next one.
    EXPECT_EQ(pDevice->BeginFrame(1), 0) << "the frame of the reset is not drawn";
    EXPECT_EQ(Backend()->ResetCount(), 1u);
    EXPECT_EQ(g_pTextureManager->m_apUITextures[0], nullptr);
    // The bitmap, shaders and back buffer surface must exist again straight after the reset,
    // unlike the textures, which wait until they are asked for.
    EXPECT_NE(pDevice->m_hLabelBitmap, nullptr);
    EXPECT_NE(pDevice->m_apSkinVertexShaders[0], nullptr);
    EXPECT_NE(pDevice->m_pBackBufferSurface, nullptr);

    ASSERT_EQ(pDevice->BeginFrame(1), 1);
    EXPECT_FALSE(pDevice->m_bDeviceLost);
    ASSERT_EQ(pDevice->EndFrame(1), 1);
    EXPECT_NE(g_pTextureManager->GetUITexture(0, 2000), nullptr);
    // The text searched for is the common start of the failure line and the "OK after" line, so a
    // reset that works at the first try must log neither.
    EXPECT_EQ(CountInLog("Device reset"), 0u);
}

// A node that records the invalidate and restore walks with the number of resets the device had by then.
class RecordingNode : public TreeNode {
public:
    // The vector stays the test's own; the node only appends to it. Each entry pairs 'I' or 'R'
    // with the reset count at that moment, which places the walk before or after the reset.
    explicit RecordingNode(std::vector<std::pair<char, uint32_t>>* pEvents) : m_pEvents(pEvents) {}
    void InvalidateDeviceObjects() override { m_pEvents->push_back({'I', Resets()}); }
    void RestoreDeviceObjects() override { m_pEvents->push_back({'R', Resets()}); }

private:
    // Reads the count through g_pRenderDevice, so a device on the null back end must exist
    // whenever a walk reaches the node.
    static uint32_t Resets() { return plat::GetNullBackend(g_pRenderDevice->m_pDevice)->ResetCount(); }
    std::vector<std::pair<char, uint32_t>>* m_pEvents;
};

TEST_F(DeviceLifecycle, ResetInvalidatesTheSceneGraphBeforeAndRestoresItAfter) {
    RenderDevice* pDevice = MakeDevice();
    ObjectManager manager;
    PlainScene scene;
    std::vector<std::pair<char, uint32_t>> vEvents;
    scene.AddChild(new RecordingNode(&vEvents));
    g_pCurrentScene = &scene;
    Backend()->LoseDevice();
    Backend()->AllowReset();
    // Setting the flag by hand takes the place of a frame whose Present reports the loss, so the
    // next BeginFrame goes straight to the reset.
    pDevice->m_bDeviceLost = true;
    EXPECT_EQ(pDevice->BeginFrame(1), 0);
    // The scene is a local object, so the global pointer is cleared before it goes out of scope.
    g_pCurrentScene = nullptr;
    // Invalidation must see 0 resets and restoration 1. Two entries in all also prove that neither
    // walk runs twice.
    const std::vector<std::pair<char, uint32_t>> expected = {{'I', 0u}, {'R', 1u}};
    EXPECT_EQ(vEvents, expected);
}

TEST_F(DeviceLifecycle, RepeatedResetFailuresAreLoggedOnceEveryHundred) {
    RenderDevice* pDevice = MakeDevice();
    Backend()->LoseDevice();
    Backend()->AllowReset();
    // The two loops below make 10 + 91 = 101 attempts, which use up exactly these failures. The
    // 1st and the 101st are logged, the 99 between them only counted.
    Backend()->FailNextResets(101, D3DERR_DEVICELOST);
    pDevice->m_bDeviceLost = true;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pDevice->BeginFrame(1), 0);
    }
    EXPECT_EQ(CountInLog("Device reset failed 88760868 (1 times)\r\n"), 1u);
    // This search matches every failure line whatever its count, so together with the check above
    // it shows that attempts 2 to 10 wrote nothing.
    EXPECT_EQ(CountInLog("Device reset failed"), 1u);
    for (int i = 10; i < 101; ++i) {
        pDevice->BeginFrame(1);
    }
    EXPECT_EQ(CountInLog("Device reset failed 88760868 (101 times)\r\n"), 1u);
    EXPECT_EQ(CountInLog("Device reset failed"), 2u);
    EXPECT_EQ(g_nDeviceResetFailures, 101);
    // Attempt 102 succeeds. It reports the 101 failures once and sets the counter to zero, so a
    // later loss starts again at "1 times"; like any frame of a reset it is not drawn.
    EXPECT_EQ(pDevice->BeginFrame(1), 0);
    EXPECT_EQ(CountInLog("Device reset OK after 101 failures\r\n"), 1u);
    EXPECT_EQ(g_nDeviceResetFailures, 0);
    EXPECT_EQ(pDevice->BeginFrame(1), 1);
}

TEST_F(DeviceLifecycle, FrameRateIsMeasuredOverTwoSeconds) {
    RenderDevice* pDevice = MakeDevice();
    // The first frame starts the measurement.
    pDevice->BeginFrame(1);
    pDevice->EndFrame(1);
    // 66 steps of 30 ms make 1980 ms. One more gives 2010 ms, and 67 frames in 2.01 s are 33.33 a
    // second, shown as 33 while m_fFrameRate keeps the fraction.
    for (int i = 0; i < 66; ++i) {
        qeltest::g_uRenderTestTime += 30;
        pDevice->BeginFrame(1);
        pDevice->EndFrame(1);
    }
    EXPECT_STREQ(pDevice->m_pOverlayLabel->GetText(), "FPS: 0") << "1980 ms are not over 2 s";
    qeltest::g_uRenderTestTime += 30;
    pDevice->BeginFrame(1);
    pDevice->EndFrame(1);
    EXPECT_STREQ(pDevice->m_pOverlayLabel->GetText(), "FPS: 33");
    EXPECT_NEAR(pDevice->m_fFrameRate, 67.0f / 2.01f, 1e-3f);
}

TEST_F(DeviceLifecycle, WithoutPresentNoLineAndNoPresent) {
    RenderDevice* pDevice = MakeDevice();
    Backend()->ClearLog();
    pDevice->BeginFrame(0);
    EXPECT_EQ(pDevice->EndFrame(0), 1);
    EXPECT_EQ(Backend()->PresentCount(), 0u);
    EXPECT_EQ(Backend()->DrawCount(), 0u);
    // Empty and not "FPS: 0": without presentation the text is not even set, so no line is laid
    // out for such a frame.
    EXPECT_STREQ(pDevice->m_pOverlayLabel->GetText(), "");
}

TEST_F(DeviceLifecycle, AcceptDeviceCapsRefusesHardwareVertexProcessingOnly) {
    RenderDevice* pDevice = MakeDevice();
    // Zeroed caps report no vertex shader support, so the answer depends on the behaviour flag
    // alone: 0x40 is Direct3D's hardware vertex processing, 0x20 software and 0x80 mixed.
    D3DCAPS9 caps{};
    EXPECT_EQ(pDevice->AcceptDeviceCaps(caps, 0x40, D3DFMT_X8R8G8B8), E_FAIL);
    EXPECT_EQ(pDevice->AcceptDeviceCaps(caps, 0x20, D3DFMT_X8R8G8B8), S_OK);
    EXPECT_EQ(pDevice->AcceptDeviceCaps(caps, 0x80, D3DFMT_X8R8G8B8), S_OK);
}

TEST_F(DeviceLifecycle, ScreenshotTakesTheFirstFreeNumber) {
    RenderDevice* pDevice = MakeDevice();
    // Number 4 is left out and 5 is present, which tells the first gap apart from the number after
    // the highest one. The two-byte files also reveal an overwrite.
    for (int n : {0, 1, 2, 3, 5}) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "ScreenShot/Capture%04d.bmp", n);
        ScopedGameFolder::Write(szName, std::string("BM"));
    }
    pDevice->CaptureScreen();
    const std::string strShot = ScopedGameFolder::Read("ScreenShot/Capture0004.bmp");
    // A bitmap's file header and info header take 14 + 40 = 54 bytes, so a larger file holds
    // pixels too.
    ASSERT_GT(strShot.size(), 54u);
    EXPECT_EQ(strShot.substr(0, 2), "BM");
    EXPECT_EQ(ScopedGameFolder::Read("ScreenShot/Capture0005.bmp"), "BM") << "an existing shot is kept";
    EXPECT_EQ(CountInLog("Can't capture screen"), 0u);
}

TEST_F(DeviceLifecycle, ScreenshotMakesItsFolder) {
    RenderDevice* pDevice = MakeDevice();
    // No file is written beforehand, so CaptureScreen has to create ScreenShot itself before it
    // can save number 0.
    pDevice->CaptureScreen();
    EXPECT_TRUE(std::filesystem::exists("ScreenShot/Capture0000.bmp"));
}

TEST_F(DeviceLifecycle, ScreenshotNamesSkipEveryExistingNumber) {
    char szPath[64];
    FindFreeScreenshotPath(szPath, sizeof(szPath));
    EXPECT_STREQ(szPath, "ScreenShot\\Capture0000.bmp");
    ScopedGameFolder::Write("ScreenShot/Capture0000.bmp", std::string("x"));
    // The lower-case name must still block number 1. A plain lookup on a file system that tells
    // letter case apart would miss it and return Capture0001.
    ScopedGameFolder::Write("ScreenShot/capture0001.bmp", std::string("x"));
    FindFreeScreenshotPath(szPath, sizeof(szPath));
    EXPECT_STREQ(szPath, "ScreenShot\\Capture0002.bmp") << "names are found whatever their letter case";
}

TEST_F(DeviceLifecycle, OnlyTheFirstFatalErrorShowsABox) {
    // Init is not called: errors must be reportable before any Direct3D device exists.
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.ShowDeviceError(kD3DAppErrNoCompatibleDevices, kDeviceErrorFatal), kD3DAppErrNoCompatibleDevices);
    EXPECT_TRUE(D3DDevice::WasFatalErrorShown());
    // Once the fatal box has been shown, a second fatal error and a warning both stay silent, yet
    // each call still returns the code it was given, so callers can pass it on.
    EXPECT_EQ(device.ShowDeviceError(kD3DAppErrResetFailed, kDeviceErrorFatal), kD3DAppErrResetFailed);
    EXPECT_EQ(device.ShowDeviceError(kD3DAppErrNullRefDevice, kDeviceErrorWarning), kD3DAppErrNullRefDevice);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Could not find any compatible Direct3D\ndevices.\n\nThis sample will now exit.");
    EXPECT_EQ(m_vBoxes[0].strCaption, "Error");
    EXPECT_EQ(m_vBoxes[0].uType, kMB_ICONERROR);
}

// One error code and kind with the box they must give. The code is kept unsigned for its
// hexadecimal form and turned into an HRESULT by MakeHresult in the test.
struct ErrorTextCase {
    uint32_t dwCode;
    int nKind;
    const char* szText;
    unsigned uType;
};

// RenderTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class DeviceErrorTexts : public RenderTest, public testing::WithParamInterface<ErrorTextCase> {};

TEST_P(DeviceErrorTexts, TextAndIconByCodeAndKind) {
    RenderDevice device(800, 600, 32, 0);
    device.ShowDeviceError(MakeHresult(GetParam().dwCode), GetParam().nKind);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, GetParam().szText);
    EXPECT_EQ(m_vBoxes[0].strCaption, "Error");
    EXPECT_EQ(m_vBoxes[0].uType, GetParam().uType);
}

// Two codes, 0x80070002 and 0x8200000B, share the media text, and 0x80004005 (E_FAIL) gets the
// generic one. The last case shows that the kind chooses the closing sentence: it announces the
// switch to the reference rasterizer and keeps the warning icon, where a fatal error says that the
// sample will exit.
INSTANTIATE_TEST_SUITE_P(
    Codes, DeviceErrorTexts,
    testing::Values(
        ErrorTextCase{0x8200000C, kDeviceErrorWarning, "Could not reset the Direct3D device.", kMB_ICONWARNING},
        ErrorTextCase{0x80070002, kDeviceErrorWarning, "Could not load required media.", kMB_ICONWARNING},
        ErrorTextCase{0x8200000B, kDeviceErrorWarning, "Could not load required media.", kMB_ICONWARNING},
        ErrorTextCase{0x8876017C, kDeviceErrorWarning, "Not enough video memory.", kMB_ICONWARNING},
        ErrorTextCase{0x8007000E, kDeviceErrorWarning, "Not enough memory.", kMB_ICONWARNING},
        ErrorTextCase{0x80004005, kDeviceErrorWarning,
                      "Generic application error. Enable\ndebug output for detailed information.", kMB_ICONWARNING},
        ErrorTextCase{0x82000005, kDeviceErrorSwitchToRef,
                      "No hardware-accelerated Direct3D devices\nwere found.\n\nSwitching to the reference "
                      "rasterizer,\na software device that implements the entire\nDirect3D feature set, but runs "
                      "very slowly.",
                      kMB_ICONWARNING}));

TEST_F(DeviceLifecycle, NoUsableAdapterEndsStartUpWithTheFatalBox) {
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    // Every adapter is cut down to one 320 x 240 mode and a desktop in A8R8G8B8, which leaves
    // nothing an 800 x 600 start can use. The list must be in place before Init, which looks
    // through the adapters.
    for (GfxAdapterInfo& rAdapter : vAdapters) {
        rAdapter.vModes = {D3DDISPLAYMODE{320, 240, 60, D3DFMT_X8R8G8B8}};
        rAdapter.desktop = D3DDISPLAYMODE{320, 240, 60, D3DFMT_A8R8G8B8};
    }
    SetNullAdapters(vAdapters);
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.Init(nullptr), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Could not find any compatible Direct3D\ndevices.\n\nThis sample will now exit.");
    // A failed start must not keep the Direct3D object it had opened.
    EXPECT_EQ(device.m_pD3D, nullptr);
}

// The flags expected for one adapter description; a family of -1 means that none was recognised.
struct AdapterFlagCase {
    const char* szDescription;
    int nFamily, nNvidia, nOldNvidia, nSavaga, nMatrox;
};

class AdapterFlags : public testing::TestWithParam<AdapterFlagCase> {};

TEST_P(AdapterFlags, VendorSubstringsOfTheUpperCasedDescription) {
    D3DDevice device;
    char szDescription[128];
    std::snprintf(szDescription, sizeof(szDescription), "%s", GetParam().szDescription);
    ApplyAdapterFlags(device, szDescription);
    EXPECT_EQ(device.m_nGraphicsFamily, GetParam().nFamily);
    EXPECT_EQ(device.m_nNvidiaAdapter, GetParam().nNvidia);
    EXPECT_EQ(device.m_nOldNvidiaAdapter, GetParam().nOldNvidia);
    EXPECT_EQ(device.m_nSavagaAdapter, GetParam().nSavaga);
    EXPECT_EQ(device.m_nMatroxAdapter, GetParam().nMatrox);
    device.Pause(false);
}

// Some flags need two words. "TNT2 Model 64" sets nothing because NVIDIA is missing, while "NVIDIA
// RIVA TNT2" sets both NVIDIA flags; "Matrox G400" counts and "Matrox Parhelia" does not. The
// software renderer's name matches nothing at all.
INSTANTIATE_TEST_SUITE_P(Descriptions, AdapterFlags,
                         testing::Values(AdapterFlagCase{"ATI Radeon 9600", 2, 0, 0, 0, 0},
                                         AdapterFlagCase{"NVIDIA GeForce 6600", -1, 1, 0, 0, 0},
                                         AdapterFlagCase{"NVIDIA RIVA TNT2", -1, 1, 1, 0, 0},
                                         AdapterFlagCase{"TNT2 Model 64", -1, 0, 0, 0, 0},
                                         AdapterFlagCase{"S3 Savaga 4", -1, 0, 0, 1, 0},
                                         AdapterFlagCase{"Matrox G400", -1, 0, 0, 0, 1},
                                         AdapterFlagCase{"Matrox Parhelia", -1, 0, 0, 0, 0},
                                         AdapterFlagCase{"llvmpipe (LLVM 15.0.6, 256 bits)", -1, 0, 0, 0, 0}));

TEST_F(DeviceLifecycle, AntialiasOffGivesALockableBackBufferWithoutMultisampling) {
    RenderDevice* pDevice = MakeDevice();
    EXPECT_NE(pDevice->m_PresentParams.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, 0u);
    EXPECT_NE(pDevice->m_PresentParams.Flags & D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL, 0u);
    EXPECT_EQ(pDevice->m_nMultisampleType, 0);
    EXPECT_EQ(pDevice->m_PresentParams.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(pDevice->m_PresentParams.BackBufferWidth, 800u);
    EXPECT_EQ(pDevice->m_PresentParams.EnableAutoDepthStencil, TRUE);
}

TEST_F(DeviceLifecycle, AntialiasTakesTheHighestSupportedTypeUpToLevelPlusOne) {
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    for (GfxDeviceTypeInfo& rType : vAdapters[0].vDeviceTypes) {
        // Each pair is a sample type and its number of quality levels. Level 4 allows types up to
        // 5, and the highest one listed is 4. Its two levels make the quality 2 - 1 = 1; the
        // 2-sample type would have given 2, so the value also shows which entry was used.
        rType.facts.vMultiSample = {
            {D3DMULTISAMPLE_NONE, 1}, {D3DMULTISAMPLE_2_SAMPLES, 3}, {D3DMULTISAMPLE_4_SAMPLES, 2}};
    }
    SetNullAdapters(vAdapters);
    g_nAntialiasLevel = 4;
    RenderDevice* pDevice = MakeDevice();
    EXPECT_EQ(pDevice->m_nMultisampleType, 4);
    EXPECT_EQ(pDevice->m_PresentParams.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
    EXPECT_EQ(pDevice->m_PresentParams.MultiSampleQuality, 1u);
    // Direct3D does not allow a lockable back buffer together with multisampling, so the flag must
    // go when antialiasing is on.
    EXPECT_EQ(pDevice->m_PresentParams.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, 0u);
}

TEST_F(DeviceLifecycle, ToggleToFullScreenAndBackResetsTheSameDevice) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_TRUE(pDevice->m_bWindowed);
    // Kept to show that a toggle resets the existing device and does not create another, which
    // would leave everything made from the old one useless.
    IDirect3DDevice9* pSame = pDevice->m_pDevice;
    const int32_t nPauses = D3DDevice::GetPauseCount();
    EXPECT_EQ(pDevice->ToggleFullscreen(), S_OK);
    EXPECT_FALSE(pDevice->m_bWindowed);
    EXPECT_EQ(pDevice->m_pDevice, pSame);
    EXPECT_EQ(pDevice->m_PresentParams.Windowed, FALSE);
    EXPECT_EQ(pDevice->m_PresentParams.BackBufferWidth, pDevice->m_Settings.m_Fullscreen.m_DisplayMode.Width);
    EXPECT_EQ(pDevice->ToggleFullscreen(), S_OK);
    EXPECT_TRUE(pDevice->m_bWindowed);
    EXPECT_EQ(pDevice->m_PresentParams.BackBufferWidth, 800u);
    EXPECT_EQ(D3DDevice::GetPauseCount(), nPauses) << "each toggle pauses and resumes";
    EXPECT_TRUE(m_vBoxes.empty());
}

TEST_F(DeviceLifecycle, ReleaseAllPutsTheDimLevelBackAndFreesTheLabelTemplate) {
    RenderDevice* pDevice = MakeDevice();
    pDevice->BeginFrame(1);
    pDevice->EndFrame(1);
    EXPECT_TRUE(g_pLabelTemplate);
    // Any value other than 50 will do: the release has to write 50 back, not merely leave it
    // there.
    g_nBrightness = 80;
    // Destroys the device, so pDevice dangles from here on and only globals are looked at below.
    m_pDevice.reset();
    EXPECT_EQ(g_nBrightness, 50);
    EXPECT_FALSE(g_pLabelTemplate);
    EXPECT_EQ(g_pRenderDevice, nullptr);
    EXPECT_EQ(g_pTextureManager, nullptr);
}

TEST_F(DeviceLifecycle, MeshManagerIsMadeOnce) {
    // The model files must be in the game folder before InitMeshManager runs; starting the device
    // alone does not make the manager, as the 0 below shows.
    ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
    RenderDevice* pDevice = MakeDevice();
    EXPECT_EQ(pDevice->m_nMeshManagerReady, 0);
    EXPECT_EQ(pDevice->InitMeshManager(), 1);
    MeshManager* pFirst = pDevice->m_pMeshManager.get();
    EXPECT_EQ(pDevice->InitMeshManager(), 1);
    EXPECT_EQ(pDevice->m_pMeshManager.get(), pFirst);
    EXPECT_EQ(pDevice->m_nMeshManagerReady, 1);
}

TEST_F(DeviceLifecycle, DisplayModesAreThoseTheDisplayOffers) {
    // The headless display: a 1920 x 1080 desktop at 60 Hz and common 32-bit modes at 60 Hz.
    RenderDevice device(800, 600, 32, 1);
    // A refresh rate of 0 accepts any rate. The three refusals that follow each break one thing:
    // the colour depth, the rate, then the width, which must match exactly.
    EXPECT_EQ(device.ChangeDisplayMode(800, 600, 32, 0), 1);
    EXPECT_EQ(device.ChangeDisplayMode(1024, 768, 16, 60), 0);
    EXPECT_EQ(device.ChangeDisplayMode(1024, 768, 32, 75), 0);
    EXPECT_EQ(device.ChangeDisplayMode(801, 600, 32, 0), 0);
    // The first change above left the display at 800 x 600. ApplyDisplayMode records the mode in
    // force as the desktop's, so without this return to the desktop it would store 800 and not
    // 1920.
    plat::ChangeDisplaySettings(nullptr, 0);
    device.ApplyDisplayMode();
    EXPECT_EQ(device.m_uDesktopWidth, 1920u);
    EXPECT_EQ(device.m_uDesktopHeight, 1080u);
    EXPECT_EQ(device.m_uDesktopBits, 32u);
    EXPECT_EQ(device.m_uDesktopRefresh, 60u);
    plat::ChangeDisplaySettings(nullptr, 0);
}

TEST_F(DeviceLifecycle, FullScreenStartTogglesAfterCreation) {
    // Built by hand because the last argument asks for a full-screen start. It is stored in the
    // fixture's m_pDevice, so it is released like one from MakeDevice.
    m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 1);
    ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
    EXPECT_FALSE(m_pDevice->m_bWindowed);
    EXPECT_EQ(m_pDevice->m_PresentParams.Windowed, FALSE);
    EXPECT_TRUE(m_vBoxes.empty());
}

TEST_F(DeviceLifecycle, StatisticsSwitchReachesTheObjectManager) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_NE(g_SceneRenderHooks.pfnIsStatisticsOn, nullptr);
    EXPECT_TRUE(g_SceneRenderHooks.pfnIsStatisticsOn());
    // The hook reads the switch at each call, so the change shows at once without installing the
    // hook again.
    pDevice->m_nStatistics = 0;
    EXPECT_FALSE(g_SceneRenderHooks.pfnIsStatisticsOn());
    m_pDevice.reset();
    // The hook answers from the device, so it must be gone with it; a caller can then test for
    // null and never reaches a destroyed device.
    EXPECT_EQ(g_SceneRenderHooks.pfnIsStatisticsOn, nullptr);
}

TEST_F(DeviceLifecycle, InterfaceListsAreDrawnOnceTheDeviceExists) {
    MakeDevice();
    EXPECT_NE(g_SceneRenderHooks.pfnDrawSpriteDesc, nullptr);
    EXPECT_NE(g_SceneRenderHooks.pfnTakeNextLink, nullptr);
    m_pDevice.reset();
    EXPECT_EQ(g_SceneRenderHooks.pfnDrawSpriteDesc, nullptr);
}

// A model that keeps the view matrix the device held while it was drawn.
class ViewRecordingModel : public TreeNode {
public:
    int Draw() override {
        ++m_nDraws;
        // A copy is needed, since the hook puts the stored view back before the test can look.
        m_matSeen = g_pRenderDevice->m_matView;
        return 1;
    }
    int m_nDraws = 0;
    plat::D3DXMATRIX m_matSeen{};
};

TEST_F(DeviceLifecycle, ThePreviewModelIsDrawnFromItsOwnCameraAndTheStoredViewComesBack) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_NE(g_SceneRenderHooks.pfnDrawPreviewModel, nullptr);
    plat::D3DXMatrixIdentity(&pDevice->m_matView);
    // Makes the matrix differ from a plain identity, so that a view reset to identity is not
    // mistaken for one that was restored.
    pDevice->m_matView._41 = 7.0f;
    const plat::D3DXMATRIX matStored = pDevice->m_matView;
    ViewRecordingModel model;
    g_SceneRenderHooks.pfnDrawPreviewModel(&model, 2.0f);
    EXPECT_EQ(model.m_nDraws, 1);
    float afEye[3] = {};
    float afTarget[3] = {};
    // Takes the same 2.0f as the hook call. The expected matrix comes from the same look-at
    // function, so the two can be compared byte for byte without a tolerance.
    ComputePreviewView(0.0f, 0.0f, 0.0f, 0.0f, 2.0f, afEye, afTarget);
    const plat::D3DXVECTOR3 vEye{afEye[0], afEye[1], afEye[2]};
    const plat::D3DXVECTOR3 vTarget{afTarget[0], afTarget[1], afTarget[2]};
    const plat::D3DXVECTOR3 vUp{0.0f, 1.0f, 0.0f};
    plat::D3DXMATRIX matLook;
    plat::D3DXMatrixLookAtLH(&matLook, &vEye, &vTarget, &vUp);
    EXPECT_EQ(std::memcmp(&model.m_matSeen, &matLook, sizeof(matLook)), 0) << "the model's own look-at camera";
    EXPECT_EQ(std::memcmp(&pDevice->m_matView, &matStored, sizeof(matStored)), 0) << "the stored view is back";
    m_pDevice.reset();
    EXPECT_EQ(g_SceneRenderHooks.pfnDrawPreviewModel, nullptr);
}

// The clear colour a frame must leave for a terrain zone and sky type, starting from 0xFF123456.
struct ClearColourCase {
    int32_t nZone;
    int32_t nSkyType;
    uint32_t dwExpected;
};

class ClearColour : public RenderTest, public testing::WithParamInterface<ClearColourCase> {};

TEST_P(ClearColour, BySkyTypeInTheOpenZones) {
    RenderDevice* pDevice = MakeDevice();
    PlainScene scene;
    KXSky sky;
    scene.m_pSky = &sky;
    sky.m_nSkyType = GetParam().nSkyType;
    g_nTerrainZone = GetParam().nZone;
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = &scene;
    pDevice->m_dwClearColor = 0xFF123456;
    pDevice->BeginFrame(1);
    // Ends the frame without presenting; the colour alone is of interest.
    pDevice->EndFrame(0);
    EXPECT_EQ(pDevice->m_dwClearColor, GetParam().dwExpected);
    g_pCurrentScene = pOld;
    g_nTerrainZone = 0;
    // The sky was declared after the scene and is destroyed first, so the scene must let go of it
    // before then.
    scene.m_pSky = nullptr;
}

// In zones 0, 3 and 4 the sky types 0 to 3 each give their own colour, while type 12 has none and
// keeps the colour set before. In zones 2 and 5 the result is 0 for either sky type, so there the
// zone decides.
INSTANTIATE_TEST_SUITE_P(Skies, ClearColour,
                         testing::Values(ClearColourCase{0, 0, 0xFF335599}, ClearColourCase{3, 1, 0xFF333333},
                                         ClearColourCase{4, 2, 0xFF441100}, ClearColourCase{0, 3, 0xFF222222},
                                         ClearColourCase{0, 12, 0xFF123456}, ClearColourCase{2, 0, 0},
                                         ClearColourCase{5, 12, 0}));

TEST_F(DeviceLifecycle, WithoutASkyTheClearColourStays) {
    RenderDevice* pDevice = MakeDevice();
    PlainScene scene;
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = &scene;
    pDevice->m_dwClearColor = 0xFF123456;
    pDevice->BeginFrame(1);
    pDevice->EndFrame(0);
    EXPECT_EQ(pDevice->m_dwClearColor, 0xFF123456u);
    // Put back before the local scene is destroyed, so that the global does not point at a dead
    // object.
    g_pCurrentScene = pOld;
}

} // namespace
