// RenderDevice::Init stops on a missing shader or texture list file with the quoted log lines, and
// shader model limits of the device pick the software paths.
#include <cstring>
#include <filesystem>

#include "render/render_fixture.h"

namespace {

using namespace plat;
using qeltest::RenderTest;

// One start-up with one file taken away. vLines lists log texts that must each turn up; their
// order in the log is not checked.
struct MissingFileCase {
    const char* szFile;
    std::vector<const char*> vLines;
};

// Joins the render fixture with a case value, so each listed file gets its own fixture and its own
// start-up.
class MissingFile : public RenderTest, public testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFile, StopsInitWithTheQuotedLines) {
    // remove returns false when there was nothing to delete. The assertion therefore also proves
    // that the file was in the game folder under this name, and a misspelt case cannot pass
    // because of some other failure.
    ASSERT_TRUE(std::filesystem::remove(GetParam().szFile));
    // The device is built by hand because Init is expected to fail and its return value is what
    // the test looks at; 0 means failure.
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.Init(nullptr), 0);
    for (const char* szLine : GetParam().vLines) {
        // At least one match is asked for, not exactly one. The text is compared with its blanks
        // and line ends, so changing even the space before a line end in the log breaks a case.
        EXPECT_GE(CountInLog(szLine), 1u) << szLine << "\n" << Log();
    }
    EXPECT_TRUE(m_vBoxes.empty()) << "only framework errors show a box";
}

// In the shader cases the number in the first line is the number in the file name. The texture
// list cases follow the error outwards: the list's own line, then the line of the step that read
// it, and for the interface files also the line of the texture manager.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFile,
    testing::Values(
        MissingFileCase{"Shader/skinmesh1.bin", {"Read VertexShader 1 Error.. \r\n", "Error VertexShader \r\n"}},
        MissingFileCase{"Shader/skinmesh8.bin", {"Read VertexShader 8 Error.. \r\n", "Error VertexShader \r\n"}},
        MissingFileCase{"Shader/vseffect2.bin", {"Read VertexShader 2 Error.. \r\n", "Error VertexShader \r\n"}},
        MissingFileCase{"Shader/pseffect6.bin", {"Read PixelShader 6 Error.. \r\n", "Error Pixel Shader \r\n"}},
        MissingFileCase{"UI/UITextureListN.bin",
                        {"Cannot init UI Texture List\n", "Error in Init Dynamic Texture\r\n",
                         "Initialize Texture Manager Failed\r\n"}},
        MissingFileCase{"UI/UITextureSetList.txt",
                        {"Error in Init UI Texture Set\r\n", "Initialize Texture Manager Failed\r\n"}},
        MissingFileCase{"Effect/EffectTextureList.bin",
                        {"Cannot init Effect Textur List\n", "Error in Init Dynamic Texture\r\n"}},
        MissingFileCase{"Mesh/MeshTextureList.bin",
                        {"Cannot init model texture list \n", "Error in Init Model Texture\r\n"}},
        MissingFileCase{"Env/EnvTextureList3.bin",
                        {"Cannot init env texture list \n", "Error in Init Environment Texture\r\n"}}));

// A null adapter whose devices report the given shader versions.
void UseShaderVersions(DWORD dwVertex, DWORD dwPixel) {
    // Starts from a copy of the default adapters and changes just the two versions, so the other
    // device facts stay as the defaults give them.
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    // Both loops cover all adapters and device types, so the result does not depend on which one
    // Init picks. The list has to be set before the device is made, as the tests below do.
    for (GfxAdapterInfo& rAdapter : vAdapters) {
        for (GfxDeviceTypeInfo& rType : rAdapter.vDeviceTypes) {
            rType.facts.dwVertexShaderVersion = dwVertex;
            rType.facts.dwPixelShaderVersion = dwPixel;
        }
    }
    SetNullAdapters(vAdapters);
}

class ShaderModels : public RenderTest {};

TEST_F(ShaderModels, WithoutPixelShadersTheirFilesAreNotNeeded) {
    // Pixel shader version 1.0 is too low for the effect shaders, while vertex version 1.1 still
    // counts as hardware support. Just the pixel shader path changes.
    UseShaderVersions(D3DVS_VERSION(1, 1), D3DPS_VERSION(1, 0));
    // If Init still tried to read the pixel shaders, this missing file would stop it, as the
    // pseffect6 case above shows. File numbers start at 1 and the array at 0, so pseffect1 belongs
    // to slot 0.
    ASSERT_TRUE(std::filesystem::remove("Shader/pseffect1.bin"));
    RenderDevice* pDevice = MakeDevice();
    EXPECT_EQ(pDevice->m_nCapability, 64);
    EXPECT_EQ(pDevice->m_apEffectPixelShaders[0], nullptr);
}

TEST_F(ShaderModels, SoftwareVertexShadersKeepTheSkinningConstants) {
    // Vertex version 1.0 is one step below the 1.1 used above and selects the software path,
    // although the pixel shader version is high.
    UseShaderVersions(D3DVS_VERSION(1, 0), D3DPS_VERSION(2, 0));
    RenderDevice device(800, 600, 32, 0);
    device.Init(nullptr);
    // With software vertex shaders the constants are 16 and 24; the hardware test below expects 0
    // and 8. Code that relies on these values must not assume one pair.
    EXPECT_EQ(device.m_nSkinningConstant, 16);
    EXPECT_EQ(device.m_nCharacterSkinningConstant, 24);
    EXPECT_GE(CountInLog("VertexShader SW Mode \r\n"), 1u);
    EXPECT_EQ(CountInLog("VertexShader HW Accel Enabled"), 0u);
}

TEST_F(ShaderModels, HardwareVertexShadersSetTheSkinningConstants) {
    // No versions are set here, so this runs on the default null adapters, which count as having
    // hardware vertex shaders.
    RenderDevice* pDevice = MakeDevice();
    EXPECT_EQ(pDevice->m_nSkinningConstant, 0);
    EXPECT_EQ(pDevice->m_nCharacterSkinningConstant, 8);
}

TEST_F(ShaderModels, ShaderTokensArriveAsTheFileHoldsThem) {
    RenderDevice* pDevice = MakeDevice();
    // Slot 2 holds the shader from skinmesh3.bin. The back end is asked for the tokens it
    // received, so the check covers the whole way from file to device.
    const std::vector<DWORD>* pTokens =
        plat::GetNullBackend(pDevice->m_pDevice)->ShaderTokens(pDevice->m_apSkinVertexShaders[2]->BackendHandle());
    ASSERT_NE(pTokens, nullptr);
    const std::string strFile = qeltest::ScopedGameFolder::Read("Shader/skinmesh3.bin");
    // The sizes are asserted first because memcmp below reads strFile.size() bytes from both
    // buffers and would run past the tokens if they were shorter.
    ASSERT_EQ(pTokens->size() * sizeof(DWORD), strFile.size());
    EXPECT_EQ(std::memcmp(pTokens->data(), strFile.data(), strFile.size()), 0);
    // 0xFFFE0101 is Direct3D's version token for vertex shader 1.1; on a little-endian machine its
    // bytes in the file are 01 01 FE FF.
    EXPECT_EQ((*pTokens)[0], 0xFFFE0101u);
}

TEST_F(ShaderModels, ShaderFileWithoutEndTokenStaysInsideItsBytes) {
    // A version token and an instruction with no end: the loader adds the end after the file's bytes.
    qeltest::ScopedGameFolder::Write("Shader/skinmesh4.bin", std::string("\x01\x01\xFE\xFF", 4));
    RenderDevice* pDevice = MakeDevice();
    // skinmesh4.bin fills slot 3. A non-null shader shows that a file without an end token is
    // accepted and not refused.
    EXPECT_NE(pDevice->m_apSkinVertexShaders[3], nullptr);
}

TEST_F(ShaderModels, ShortShaderFileIsRefused) {
    // Two bytes are less than one four-byte token, so there is not even a version to read. The
    // loader reports this with the same line as a missing file.
    qeltest::ScopedGameFolder::Write("Shader/vseffect3.bin", std::string("\x01\x01", 2));
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.Init(nullptr), 0);
    EXPECT_GE(CountInLog("Read VertexShader 3 Error.. \r\n"), 1u);
}

TEST_F(ShaderModels, AnisotropyIsTheSettingLimitedByTheDevice) {
    GetSettings().m_nAnisotropic = 16;
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    // The setting asks for 16 and the device allows 8, so the smaller value, 8, must come out.
    for (GfxDeviceTypeInfo& rType : vAdapters[0].vDeviceTypes) {
        rType.facts.uMaxAnisotropy = 8;
    }
    SetNullAdapters(vAdapters);
    EXPECT_EQ(MakeDevice()->m_nAnisotropy, 8);
}

TEST_F(ShaderModels, AnisotropyIsZeroWithoutAnisotropicFiltering) {
    GetSettings().m_nAnisotropic = 4;
    std::vector<GfxAdapterInfo> vAdapters = DefaultNullAdapters();
    for (GfxDeviceTypeInfo& rType : vAdapters[0].vDeviceTypes) {
        // The setting of 4 would otherwise be a usable value; without the filter the result is 0,
        // whatever was asked for.
        rType.facts.bAnisotropicFilter = false;
    }
    SetNullAdapters(vAdapters);
    EXPECT_EQ(MakeDevice()->m_nAnisotropy, 0);
}

TEST_F(ShaderModels, LargeTexturesWhenTheDeviceTakesThem) {
    const int32_t nOld = g_nLargeTextureWidth;
    // Starting from 256 makes sure that the 512 below was written while the device was made. These
    // are globals and outlive the test.
    g_nLargeTextureWidth = g_nLargeTextureHeight = 256;
    MakeDevice();
    EXPECT_EQ(g_nLargeTextureWidth, 512);
    EXPECT_EQ(g_nMiniMapHeight, 512);
    g_nLargeTextureWidth = g_nLargeTextureHeight = nOld;
}

} // namespace
