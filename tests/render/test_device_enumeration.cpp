// Adapter and device enumeration over tables of fake adapters, formats and modes on the null back end,
// and the choice of the windowed and full-screen configurations.
#include <cstring>

#include "render/render_fixture.h"

namespace {

using namespace plat;

TEST(GrowableArray, ReferenceListDoublesFromSixteenAndKeepsItsEntries) {
    GrowableArray list(GrowableArray::kReferences, 0);
    int aValues[17] = {};
    for (int i = 0; i < 16; ++i) {
        // Sixteen entries fill the first block exactly, so the capacity is still 16 here and only
        // the seventeenth Add makes it grow.
        ASSERT_EQ(list.Add(&aValues[i]), S_OK);
    }
    EXPECT_EQ(list.Capacity(), 16u);
    ASSERT_EQ(list.Add(&aValues[16]), S_OK);
    EXPECT_EQ(list.Capacity(), 32u);
    ASSERT_EQ(list.Count(), 17u);
    // Every entry is read back after the growth, to show that the move to the larger block lost
    // nothing and kept the order.
    for (uint32_t i = 0; i < 17; ++i) {
        EXPECT_EQ(list.GetAt(i), &aValues[i]);
    }
    EXPECT_TRUE(list.Contains(&aValues[3]));
    // nOther holds 0, just as aValues[3] does, yet it is not found: a reference list compares
    // addresses and not what they point to.
    int nOther = 0;
    EXPECT_FALSE(list.Contains(&nOther));
    // Clear drops the entries but keeps the storage, so the capacity stays at 32 and refilling the
    // list needs no new growth up to that size.
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 32u);
}

TEST(GrowableArray, ValueListCopiesAndComparesBytes) {
    GrowableArray list(GrowableArray::kValues, sizeof(D3DDISPLAYMODE));
    D3DDISPLAYMODE mode{800, 600, 60, D3DFMT_X8R8G8B8};
    ASSERT_EQ(list.Add(&mode), S_OK);
    // Changing the source after Add shows that the list holds its own copy: the entry still reads
    // 800. Contains compares contents, so the changed mode is not found, and it is found again
    // once its width is back at 800.
    mode.Width = 1024;
    EXPECT_EQ(list.ValueAt<D3DDISPLAYMODE>(0).Width, 800u);
    EXPECT_FALSE(list.Contains(&mode));
    mode.Width = 800;
    EXPECT_TRUE(list.Contains(&mode));
    // A value list needs an element size. With size 0 there is nothing to copy, and Add reports
    // E_FAIL.
    GrowableArray empty(GrowableArray::kValues, 0);
    EXPECT_EQ(empty.Add(&mode), E_FAIL);
}

// uColor is the width of one channel, not the sum, and where channels differ it is the smallest:
// R5G6B5 expects 5 and R3G3B2 expects 2. Unused X bits count for nothing, so X8R8G8B8 has 0 alpha
// bits and D24X4S4 has 24 depth and 4 stencil bits.
struct FormatBitsCase {
    D3DFORMAT eFormat;
    uint32_t uColor, uAlpha, uDepth, uStencil;
};

class FormatBits : public testing::TestWithParam<FormatBitsCase> {};

// Each format goes through all four functions, so the cases also pin the zero answers: a depth
// format has no colour bits, a colour format has no depth bits, and DXT1 gives 0 everywhere.
TEST_P(FormatBits, ChannelDepthAndStencilBits) {
    EXPECT_EQ(ColorChannelBits(GetParam().eFormat), GetParam().uColor);
    EXPECT_EQ(AlphaChannelBits(GetParam().eFormat), GetParam().uAlpha);
    EXPECT_EQ(DepthBits(GetParam().eFormat), GetParam().uDepth);
    EXPECT_EQ(StencilBits(GetParam().eFormat), GetParam().uStencil);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatBits,
    testing::Values(FormatBitsCase{D3DFMT_R8G8B8, 8, 0, 0, 0}, FormatBitsCase{D3DFMT_A8R8G8B8, 8, 8, 0, 0},
                    FormatBitsCase{D3DFMT_X8R8G8B8, 8, 0, 0, 0}, FormatBitsCase{D3DFMT_R5G6B5, 5, 0, 0, 0},
                    FormatBitsCase{D3DFMT_A1R5G5B5, 5, 1, 0, 0}, FormatBitsCase{D3DFMT_A4R4G4B4, 4, 4, 0, 0},
                    FormatBitsCase{D3DFMT_X4R4G4B4, 4, 0, 0, 0}, FormatBitsCase{D3DFMT_R3G3B2, 2, 0, 0, 0},
                    FormatBitsCase{D3DFMT_A8R3G3B2, 2, 8, 0, 0}, FormatBitsCase{D3DFMT_A2R10G10B10, 10, 2, 0, 0},
                    FormatBitsCase{D3DFMT_A2B10G10R10, 10, 2, 0, 0}, FormatBitsCase{D3DFMT_D16, 0, 0, 16, 0},
                    FormatBitsCase{D3DFMT_D15S1, 0, 0, 15, 1}, FormatBitsCase{D3DFMT_D24S8, 0, 0, 24, 8},
                    FormatBitsCase{D3DFMT_D24X4S4, 0, 0, 24, 4}, FormatBitsCase{D3DFMT_D32, 0, 0, 32, 0},
                    FormatBitsCase{D3DFMT_DXT1, 0, 0, 0, 0}));

TEST(DisplayModeOrder, WidthThenHeightThenFormatThenRefresh) {
    const D3DDISPLAYMODE a{800, 600, 60, D3DFMT_X8R8G8B8};
    EXPECT_EQ(CompareDisplayModes(a, a), 0);
    // Width decides before height: 800 is less than 1024, so the result is -1 although 600 is more
    // than 480.
    EXPECT_EQ(CompareDisplayModes(a, D3DDISPLAYMODE{1024, 480, 60, D3DFMT_X8R8G8B8}), -1);
    // With equal widths, height decides before refresh: 600 against 480 gives 1, although 60 Hz is
    // below 85 Hz.
    EXPECT_EQ(CompareDisplayModes(a, D3DDISPLAYMODE{800, 480, 85, D3DFMT_X8R8G8B8}), 1);
    // Formats compare by their numeric value, and X8R8G8B8 (22) comes before R5G6B5 (23). A 32-bit
    // mode therefore sorts ahead of the 16-bit mode of the same size.
    EXPECT_EQ(CompareDisplayModes(a, D3DDISPLAYMODE{800, 600, 60, D3DFMT_R5G6B5}), -1);
    EXPECT_EQ(CompareDisplayModes(a, D3DDISPLAYMODE{800, 600, 75, D3DFMT_X8R8G8B8}), -1);
}

struct ConfirmCase {
    uint32_t dwFlags;
    uint32_t uBlendMatrices;
    bool bAccepted;
};

class ConfirmSettings : public testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmSettings, MixedAndSoftwareOnly) {
    // The caps are zeroed and only the blend matrix count is filled in, so a case's outcome
    // depends on that count and the flags alone.
    D3DCAPS9 caps{};
    caps.MaxVertexBlendMatrices = GetParam().uBlendMatrices;
    EXPECT_EQ(SUCCEEDED(ConfirmDeviceSettings(caps, GetParam().dwFlags, D3DFMT_X8R8G8B8)), GetParam().bAccepted);
}

// The 0x20 case passes even with no blend matrices, while 0x80 needs two: 2 is accepted and 1
// refused. The last three cases offer 4 matrices, so it is their flags that get them refused.
INSTANTIATE_TEST_SUITE_P(Flags, ConfirmSettings,
                         testing::Values(ConfirmCase{0x20, 0, true}, ConfirmCase{0x80, 2, true},
                                         ConfirmCase{0x80, 1, false}, ConfirmCase{0x40, 4, false},
                                         ConfirmCase{0x50, 4, false}, ConfirmCase{0x10, 4, false}));

// One fake adapter: its description, desktop and modes, and one device type per entry of vTypes.
GfxAdapterInfo MakeAdapter(const char* szDescription, D3DDISPLAYMODE desktop, std::vector<D3DDISPLAYMODE> vModes,
                           std::vector<GfxDeviceTypeInfo> vTypes) {
    GfxAdapterInfo a;
    std::strncpy(a.identifier.Description, szDescription, sizeof(a.identifier.Description) - 1);
    a.desktop = desktop;
    a.vModes = std::move(vModes);
    a.vDeviceTypes = std::move(vTypes);
    return a;
}

// Starts from the default caps and overrides the two facts that decide which vertex processing
// kinds are offered. The default arguments are enough for mixed processing.
GfxDeviceTypeInfo Hal(bool bTransformAndLight = true, uint32_t uBlend = 4) {
    GfxDeviceTypeInfo t{D3DDEVTYPE_HAL, DefaultCapsFacts()};
    t.facts.bHwTransformAndLight = bTransformAndLight;
    t.facts.uMaxVertexBlendMatrices = uBlend;
    return t;
}

GfxDeviceTypeInfo Ref() {
    return GfxDeviceTypeInfo{D3DDEVTYPE_REF, DefaultCapsFacts()};
}

// The same mode is the third entry of StandardModes(), so the full-screen choice can find the
// desktop's exact size, refresh rate and format in that list.
const D3DDISPLAYMODE kDesktop{1024, 768, 60, D3DFMT_X8R8G8B8};

// Tests depend on this content: the modes are out of order, 320 x 200 is too small to be kept, and
// one 1024 x 768 mode is in the 16-bit format. Adding or removing an entry changes the counts and
// order expected in DisplayModesArePassingModesSorted.
std::vector<D3DDISPLAYMODE> StandardModes() {
    return {{1024, 768, 85, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8},
            {640, 480, 60, D3DFMT_X8R8G8B8},  {1024, 768, 60, D3DFMT_R5G6B5},  {320, 200, 60, D3DFMT_X8R8G8B8}};
}

class Enumeration : public qeltest::RenderTest {
protected:
    // RenderTest::SetUp asks this before it writes the sample render files. The tests here get
    // their input from the fake adapters, so the files are skipped, but the client log is still
    // opened.
    bool WantsSampleData() const override { return false; }
    void TearDown() override {
        // The framework holds the Direct3D object made over the fake adapters, so it is destroyed
        // before the base TearDown resets those adapters.
        m_pFramework.reset();
        qeltest::RenderTest::TearDown();
    }
    // A framework over the adapters with an enumerated tree, as the render device's constructor sets it up.
    D3DDevice& Enumerate(std::vector<GfxAdapterInfo> vAdapters, uint32_t uWidth = 800, uint32_t uHeight = 600) {
        // The adapters must be in place before Direct3DCreate9 and Enumerate() run, since these
        // see whatever the null back end holds at that time.
        SetNullAdapters(std::move(vAdapters));
        m_pFramework = std::make_unique<D3DDevice>();
        m_pFramework->Pause(false);
        // The requested size matters later, in the full-screen choice, which falls back on it when
        // no mode matches the desktop's width.
        m_pFramework->m_uRenderWidth = uWidth;
        m_pFramework->m_uRenderHeight = uHeight;
        m_pFramework->m_Enumeration.m_bUsesDepthBuffer = true;
        m_pFramework->m_Enumeration.m_bUsesMixedVertexProcessing = true;
        m_pFramework->m_pD3D = Direct3DCreate9(31);
        EXPECT_NE(m_pFramework->m_pD3D, nullptr);
        m_pFramework->m_Enumeration.m_pD3D = m_pFramework->m_pD3D;
        // The callback, like the options and the interface above, has to be set before
        // Enumerate(), which decides with them what enters the tree.
        m_pFramework->m_Enumeration.m_pfnConfirm = ConfirmVertexProcessing;
        EXPECT_EQ(m_pFramework->m_Enumeration.Enumerate(), S_OK);
        // The reference stays valid until the next Enumerate() or TearDown, since both destroy the
        // framework behind it.
        return *m_pFramework;
    }
    std::unique_ptr<D3DDevice> m_pFramework;
};

TEST_F(Enumeration, AdapterWithOnlySmallModesIsDropped) {
    D3DDevice& rDevice =
        Enumerate({MakeAdapter("small", {320, 240, 60, D3DFMT_X8R8G8B8}, {{320, 240, 60, D3DFMT_X8R8G8B8}}, {Hal()}),
                   MakeAdapter("big", kDesktop, StandardModes(), {Hal()})});
    ASSERT_EQ(rDevice.m_Enumeration.AdapterCount(), 1u);
    // The list index and the adapter's ordinal differ once an adapter is dropped: "big" is at
    // index 0 but keeps ordinal 1, its place among the adapters given to the back end.
    EXPECT_EQ(rDevice.m_Enumeration.GetAdapter(0)->m_uAdapterOrdinal, 1u);
    EXPECT_STREQ(rDevice.m_Enumeration.GetAdapter(0)->m_Identifier.Description, "big");
}

TEST_F(Enumeration, DisplayModesArePassingModesSorted) {
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", kDesktop, StandardModes(), {Hal()})});
    const GrowableArray& rModes = rDevice.m_Enumeration.GetAdapter(0)->m_DisplayModes;
    ASSERT_EQ(rModes.Count(), 5u) << "320 x 200 is below the minimum";
    // Format sorts before refresh rate, so the 1024 x 768 modes run 60 Hz and 85 Hz in X8R8G8B8
    // and only then 60 Hz in R5G6B5.
    const D3DDISPLAYMODE aExpected[] = {{640, 480, 60, D3DFMT_X8R8G8B8},
                                        {800, 600, 60, D3DFMT_X8R8G8B8},
                                        {1024, 768, 60, D3DFMT_X8R8G8B8},
                                        {1024, 768, 85, D3DFMT_X8R8G8B8},
                                        {1024, 768, 60, D3DFMT_R5G6B5}};
    for (uint32_t i = 0; i < 5; ++i) {
        // A byte comparison works because the structure is four 4-byte fields with no padding
        // between them.
        EXPECT_EQ(std::memcmp(&rModes.ValueAt<D3DDISPLAYMODE>(i), &aExpected[i], sizeof(D3DDISPLAYMODE)), 0) << i;
    }
}

TEST_F(Enumeration, CombinationsCarryTheirDepthMultisampleAndIntervalLists) {
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", kDesktop, StandardModes(), {Hal()})});
    const DeviceTypeEntry* pType = rDevice.m_Enumeration.GetAdapter(0)->m_DeviceTypes.RefAt<DeviceTypeEntry>(0);
    // The first combination is read right after this, so an empty list has to end the test here.
    ASSERT_GT(pType->m_Combinations.Count(), 0u);
    const FormatCombination* pFirst = pType->m_Combinations.RefAt<FormatCombination>(0);
    // Adapter formats in the allowed order, back buffers in theirs, full screen before windowed.
    EXPECT_EQ(pFirst->m_eAdapterFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(pFirst->m_eBackBufferFormat, D3DFMT_A8R8G8B8);
    EXPECT_FALSE(pFirst->m_bWindowed);
    ASSERT_EQ(pFirst->m_DepthStencilFormats.Count(), 3u);
    EXPECT_EQ(pFirst->m_DepthStencilFormats.ValueAt<D3DFORMAT>(0), D3DFMT_D16);
    EXPECT_EQ(pFirst->m_DepthStencilFormats.ValueAt<D3DFORMAT>(1), D3DFMT_D24X8);
    EXPECT_EQ(pFirst->m_MultisampleTypes.ValueAt<D3DMULTISAMPLE_TYPE>(0), D3DMULTISAMPLE_NONE);
    // Types and qualities are parallel lists, where the entry at one index in both belongs
    // together, so their lengths must agree.
    EXPECT_EQ(pFirst->m_MultisampleTypes.Count(), pFirst->m_MultisampleQualities.Count());
    // The immediate interval is listed first, yet FullscreenMode expects the default one to be
    // chosen. The choice therefore does not simply take the first entry.
    EXPECT_EQ(pFirst->m_PresentIntervals.ValueAt<uint32_t>(0), D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(pFirst->m_PresentIntervals.ValueAt<uint32_t>(1), D3DPRESENT_INTERVAL_DEFAULT);
    for (uint32_t c = 0; c < pType->m_Combinations.Count(); ++c) {
        const FormatCombination* p = pType->m_Combinations.RefAt<FormatCombination>(c);
        // A window shares the desktop's display format, so no windowed combination may carry
        // R5G6B5 here, even though the adapter has a mode in it.
        if (p->m_bWindowed) {
            EXPECT_EQ(p->m_eAdapterFormat, kDesktop.Format);
        }
    }
}

// vKinds is the expected list in order of preference. Its first entry is also the kind the initial
// settings must pick, so it must not be empty.
struct VertexProcessingCase {
    bool bTransformAndLight;
    uint32_t uBlendMatrices;
    std::vector<VertexProcessingKind> vKinds;
};

class EnumerationVertexProcessing : public Enumeration, public testing::WithParamInterface<VertexProcessingCase> {};

TEST_P(EnumerationVertexProcessing, OfferedKindsAndTheChosenOne) {
    D3DDevice& rDevice = Enumerate(
        {MakeAdapter("a", kDesktop, StandardModes(), {Hal(GetParam().bTransformAndLight, GetParam().uBlendMatrices)})});
    const FormatCombination* pFirst = rDevice.m_Enumeration.GetAdapter(0)
                                          ->m_DeviceTypes.RefAt<DeviceTypeEntry>(0)
                                          ->m_Combinations.RefAt<FormatCombination>(0);
    // Copying the kinds into a vector lets one comparison check their number, values and order
    // together.
    std::vector<VertexProcessingKind> vKinds;
    for (uint32_t i = 0; i < pFirst->m_VertexProcessingKinds.Count(); ++i) {
        vKinds.push_back(pFirst->m_VertexProcessingKinds.ValueAt<VertexProcessingKind>(i));
    }
    EXPECT_EQ(vKinds, GetParam().vKinds);
    ASSERT_EQ(rDevice.ChooseInitialSettings(), S_OK);
    EXPECT_EQ(rDevice.m_Settings.GetVertexProcessing(), GetParam().vKinds.front());
}

// Mixed processing needs both hardware transform and lighting and at least two blend matrices: the
// first case lacks the former despite its 4 matrices, the last has only 1 matrix. Software is
// offered in all three and comes after mixed where both are present.
INSTANTIATE_TEST_SUITE_P(Caps, EnumerationVertexProcessing,
                         testing::Values(VertexProcessingCase{false, 4, {kVertexProcessingSoftware}},
                                         VertexProcessingCase{
                                             true, 2, {kVertexProcessingMixed, kVertexProcessingSoftware}},
                                         VertexProcessingCase{true, 1, {kVertexProcessingSoftware}}));

// szName becomes part of the gtest test name, so it must be unique among the cases and hold only
// letters, digits and underscores.
struct FullscreenModeCase {
    const char* szName;
    D3DDISPLAYMODE desktop;
    std::vector<D3DDISPLAYMODE> vModes;
    D3DDISPLAYMODE expected;
};

class FullscreenMode : public Enumeration, public testing::WithParamInterface<FullscreenModeCase> {};

TEST_P(FullscreenMode, ChosenDisplayMode) {
    // The requested 800 x 600 is the same for every case, so the differing results come from the
    // desktop and the mode list.
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", GetParam().desktop, GetParam().vModes, {Hal()})}, 800, 600);
    ASSERT_TRUE(rDevice.ChooseFullscreenSettings(false, false));
    const D3DDISPLAYMODE& rMode = rDevice.m_Settings.m_Fullscreen.m_DisplayMode;
    EXPECT_EQ(rMode.Width, GetParam().expected.Width);
    EXPECT_EQ(rMode.Height, GetParam().expected.Height);
    EXPECT_EQ(rMode.RefreshRate, GetParam().expected.RefreshRate);
    EXPECT_EQ(rMode.Format, GetParam().expected.Format);
    EXPECT_FALSE(rDevice.m_Settings.m_bWindowed);
    EXPECT_EQ(rDevice.m_Settings.m_Fullscreen.m_uPresentInterval, D3DPRESENT_INTERVAL_DEFAULT);
    EXPECT_EQ(rDevice.m_Settings.m_Fullscreen.m_eDepthStencilFormat, D3DFMT_D16);
}

// In the RequestedSize case the list does hold 800 x 600 at 60 Hz, but the expected refresh is
// still 0: the fallback keeps the requested size as it is and does not take the listed mode over.
INSTANTIATE_TEST_SUITE_P(Desktops, FullscreenMode,
                         testing::Values(
                             // The desktop's own mode wins over the requested 800 x 600.
                             FullscreenModeCase{
                                 "DesktopMode", kDesktop, StandardModes(), {1024, 768, 60, D3DFMT_X8R8G8B8}},
                             // Without the desktop's refresh rate the highest one of the desktop's size.
                             FullscreenModeCase{"HighestRefresh",
                                                {1024, 768, 70, D3DFMT_X8R8G8B8},
                                                {{1024, 768, 60, D3DFMT_X8R8G8B8}, {1024, 768, 85, D3DFMT_X8R8G8B8}},
                                                {1024, 768, 85, D3DFMT_X8R8G8B8}},
                             // No mode of the desktop's width: the requested size with refresh 0 stays.
                             FullscreenModeCase{"RequestedSize",
                                                {1152, 864, 60, D3DFMT_X8R8G8B8},
                                                {{800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8}},
                                                {800, 600, 0, D3DFMT_X8R8G8B8}}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Enumeration, OnlyFullscreenCombinationsStartFullscreen) {
    // A desktop in a format no adapter format matches: nothing can run in a window.
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", {1024, 768, 60, D3DFMT_A8R8G8B8}, StandardModes(), {Hal()})});
    // One usable configuration is enough for success. The windowed side stays without a
    // combination, so code reading it must check for null first.
    ASSERT_EQ(rDevice.ChooseInitialSettings(), S_OK);
    EXPECT_FALSE(rDevice.m_Settings.m_bWindowed);
    EXPECT_NE(rDevice.m_Settings.m_Fullscreen.m_pCombination, nullptr);
    EXPECT_EQ(rDevice.m_Settings.m_Windowed.m_pCombination, nullptr);
}

TEST_F(Enumeration, BothFoundStartsWindowedOnTheMatchingHalCombination) {
    // The reference device is listed first, so choosing HAL shows a preference for the device type
    // and not for the first entry.
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", kDesktop, StandardModes(), {Ref(), Hal()})});
    ASSERT_EQ(rDevice.ChooseInitialSettings(), S_OK);
    EXPECT_TRUE(rDevice.m_Settings.m_bWindowed);
    const FormatCombination* pWindowed = rDevice.m_Settings.m_Windowed.m_pCombination;
    ASSERT_NE(pWindowed, nullptr);
    EXPECT_TRUE(pWindowed->m_bWindowed);
    EXPECT_EQ(pWindowed->m_eDeviceType, D3DDEVTYPE_HAL);
    // A8R8G8B8 comes first in the allowed back buffer order, so getting X8R8G8B8 here means that
    // the match with the desktop format outranks the order of the list.
    EXPECT_EQ(pWindowed->m_eBackBufferFormat, D3DFMT_X8R8G8B8) << "the back buffer matching the desktop wins";
    EXPECT_EQ(rDevice.m_Settings.m_Windowed.m_DisplayMode.Width, kDesktop.Width);
    EXPECT_EQ(rDevice.m_eAdapterFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(rDevice.m_Settings.m_Fullscreen.m_pCombination->m_eDeviceType, D3DDEVTYPE_HAL);
}

TEST_F(Enumeration, ReferenceDeviceWhenRequired) {
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", kDesktop, StandardModes(), {Hal(), Ref()})});
    // The first argument demands a HAL device and the second a reference device. HAL is listed
    // first here, so the reference result comes from the demand; with both set, no combination can
    // qualify and the call returns false.
    ASSERT_TRUE(rDevice.ChooseWindowedSettings(false, true));
    EXPECT_EQ(rDevice.m_Settings.m_Windowed.m_pCombination->m_eDeviceType, D3DDEVTYPE_REF);
    EXPECT_FALSE(rDevice.ChooseWindowedSettings(true, true)) << "no device is both";
}

TEST_F(Enumeration, SixteenBitDesktopWindowsInSixteenBits) {
    // StandardModes() includes a 1024 x 768 mode in R5G6B5, so this desktop format is one the
    // adapter really offers.
    D3DDevice& rDevice = Enumerate({MakeAdapter("a", {1024, 768, 60, D3DFMT_R5G6B5}, StandardModes(), {Hal()})});
    ASSERT_TRUE(rDevice.ChooseWindowedSettings(false, false));
    EXPECT_EQ(rDevice.m_Settings.m_Windowed.m_pCombination->m_eAdapterFormat, D3DFMT_R5G6B5);
    EXPECT_EQ(rDevice.m_Settings.m_Windowed.m_pCombination->m_eBackBufferFormat, D3DFMT_R5G6B5);
}

TEST_F(Enumeration, NoAdapterAtAllFindsNoConfiguration) {
    // Enumerate() expects S_OK from the enumeration even without adapters. An empty machine is
    // thus no enumeration error and shows up only when the settings are chosen.
    D3DDevice& rDevice = Enumerate({});
    EXPECT_EQ(rDevice.m_Enumeration.AdapterCount(), 0u);
    EXPECT_EQ(rDevice.ChooseInitialSettings(), kD3DAppErrNoCompatibleDevices);
}

} // namespace
