// The render device loads the sample data's 18 shader files through the translator: each shader object
// and the null back end hold the GLSL, the skinning declarations feed what their shaders read, and a file
// the translator refuses stops RenderDevice::Init with the translator's log line.
#include <cstring>
#include <string>
#include <vector>

#include "render/render_fixture.h"
#include "shaderasm/shader_asm.h"
#include "shaderasm/shader_samples.h"

namespace {

using namespace plat;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;

class ShaderLoading : public RenderTest {
protected:
    // A second load must create nothing: read from the back end's record.
    plat::ScopedNullRecording m_Recording;
};

struct LoadedShader {
    std::string strName;
    Shader9* pShader;
    bool bPixel;
};

// The 18 shaders in the order of SampleShaderNames.
std::vector<LoadedShader> LoadedShaders(RenderDevice* pDevice) {
    std::vector<LoadedShader> v;
    for (int i = 0; i < kSkinShaderCount; ++i) {
        v.push_back({"skinmesh" + std::to_string(i + 1), pDevice->m_apSkinVertexShaders[i], false});
    }
    for (int i = 0; i < kEffectVertexShaderCount; ++i) {
        v.push_back({"vseffect" + std::to_string(i + 1), pDevice->m_apEffectVertexShaders[i], false});
    }
    for (int i = 0; i < kEffectPixelShaderCount; ++i) {
        v.push_back({"pseffect" + std::to_string(i + 1), pDevice->m_apEffectPixelShaders[i], true});
    }
    return v;
}

std::vector<DWORD> SampleTokens(const std::string& strName) {
    std::vector<uint8_t> vBytes;
    std::string strError;
    EXPECT_TRUE(shaderasm::AssembleSampleShader(strName, vBytes, strError)) << strError;
    std::vector<DWORD> vTokens(vBytes.size() / 4);
    std::memcpy(vTokens.data(), vBytes.data(), vTokens.size() * 4);
    return vTokens;
}

TEST_F(ShaderLoading, AllEighteenSampleShadersAreCreatedAndTranslated) {
    RenderDevice* pDevice = MakeDevice();
    ASSERT_NE(Backend(), nullptr);
    const std::vector<LoadedShader> vShaders = LoadedShaders(pDevice);
    ASSERT_EQ(vShaders.size(), shaderasm::SampleShaderNames().size());
    for (size_t u = 0; u < vShaders.size(); ++u) {
        const LoadedShader& rLoaded = vShaders[u];
        SCOPED_TRACE(rLoaded.strName);
        EXPECT_EQ(rLoaded.strName, shaderasm::SampleShaderNames()[u]);
        ASSERT_NE(rLoaded.pShader, nullptr);

        // The file's tokens reach the back end unchanged (the loader's extra end token is not kept).
        const std::vector<DWORD> vFile = SampleTokens(rLoaded.strName);
        const std::vector<DWORD>* pTokens = Backend()->ShaderTokens(rLoaded.pShader->BackendHandle());
        ASSERT_NE(pTokens, nullptr);
        EXPECT_EQ(*pTokens, vFile);

        const shader::TranslatedShader& rTranslated = rLoaded.pShader->Translated();
        EXPECT_EQ(rTranslated.eStage, rLoaded.bPixel ? shader::ShaderStage::Pixel : shader::ShaderStage::Vertex);
        EXPECT_NE(rLoaded.pShader->GetTranslatedGlsl().find("void main()"), std::string::npos);
        if (!rLoaded.bPixel) {
            EXPECT_TRUE(rTranslated.dwOutputs & shader::kOutPosition);
        }

        // The back end was handed the same translation, which is the translator's own answer for the file.
        const shader::TranslatedShader* pBackendCopy = Backend()->ShaderTranslation(rLoaded.pShader->BackendHandle());
        ASSERT_NE(pBackendCopy, nullptr);
        EXPECT_EQ(pBackendCopy->strGlsl, rLoaded.pShader->GetTranslatedGlsl());
        shader::TranslatedShader fresh;
        std::vector<std::string> vDiagnostics;
        ASSERT_TRUE(shader::TranslateShader(vFile.data(), vFile.size() * 4, {}, fresh, vDiagnostics));
        EXPECT_EQ(fresh.strGlsl, rLoaded.pShader->GetTranslatedGlsl());
    }
    EXPECT_EQ(CountInLog("shader translator refused"), 0u) << Log();
}

// Every attribute a vertex shader reads is an element of the declaration it is drawn with.
TEST_F(ShaderLoading, VertexDeclarationsProvideEveryShaderInput) {
    RenderDevice* pDevice = MakeDevice();
    struct Pair {
        Shader9* pShader;
        VertexDeclaration9* pDeclaration;
    };
    std::vector<Pair> vPairs;
    for (int i = 0; i < kSkinShaderCount; ++i) {
        vPairs.push_back({pDevice->m_apSkinVertexShaders[i], pDevice->m_apSkinDeclarations[i]});
    }
    for (int i = 0; i < kEffectVertexShaderCount; ++i) {
        vPairs.push_back({pDevice->m_apEffectVertexShaders[i], pDevice->m_apEffectDeclarations[i]});
    }
    for (size_t u = 0; u < vPairs.size(); ++u) {
        SCOPED_TRACE("vertex shader " + std::to_string(u));
        ASSERT_NE(vPairs[u].pShader, nullptr);
        ASSERT_NE(vPairs[u].pDeclaration, nullptr);
        D3DVERTEXELEMENT9 aElements[MAXD3DDECLLENGTH + 1];
        UINT uCount = 0;
        ASSERT_EQ(vPairs[u].pDeclaration->GetDeclaration(nullptr, &uCount), D3D_OK);
        ASSERT_LE(uCount, MAXD3DDECLLENGTH + 1);
        ASSERT_EQ(vPairs[u].pDeclaration->GetDeclaration(aElements, &uCount), D3D_OK);
        const std::vector<shader::ShaderInput>& vInputs = vPairs[u].pShader->Translated().vInputs;
        EXPECT_FALSE(vInputs.empty());
        for (const shader::ShaderInput& rInput : vInputs) {
            bool bFound = false;
            for (UINT e = 0; e + 1 < uCount; ++e) {
                bFound =
                    bFound || (aElements[e].Usage == rInput.byUsage && aElements[e].UsageIndex == rInput.byUsageIndex);
            }
            EXPECT_TRUE(bFound) << "the declaration lacks " << rInput.strAttribute;
        }
    }
}

// The device refuses the stream itself: one line per refusal, nothing reaches the back end.
TEST_F(ShaderLoading, RefusedShaderReachesNoBackEnd) {
    RenderDevice* pDevice = MakeDevice();
    std::vector<DWORD> vTokens = SampleTokens("vseffect2");
    ASSERT_GT(vTokens.size(), 2u);
    vTokens[1] = 0x00000FF0u; // the first declaration becomes an unknown opcode
    const size_t uLiveBefore = Backend()->LiveObjectCount();
    Backend()->ClearLog();
    for (int nTry = 1; nTry <= 2; ++nTry) {
        VertexShader9* pShader = reinterpret_cast<VertexShader9*>(&nTry);
        EXPECT_EQ(pDevice->m_pDevice->CreateVertexShader(vTokens.data(), &pShader), D3DERR_INVALIDCALL);
        EXPECT_EQ(pShader, nullptr);
        EXPECT_EQ(CountInLog("gfx: CreateVertexShader: the shader translator refused the shader (token 1: unknown "
                             "opcode 0x0FF0)\r\n"),
                  static_cast<size_t>(nTry));
    }
    EXPECT_EQ(Backend()->LiveObjectCount(), uLiveBefore);
    for (const NullLogEntry& rEntry : Backend()->Log()) {
        EXPECT_NE(rEntry.eEvent, NullEvent::Create);
    }
}

// Corrupt shader files: each stops Init with the translator's line, the loader's line, and no box.
struct CorruptShaderCase {
    const char* szName; // the sample whose file is replaced
    const char* szSource;
    // Patches token uPatchToken of the assembled source with dwPatch (uPatchToken 0: no patch);
    // uKeepTokens > 0 cuts the file after that many tokens.
    size_t uPatchToken;
    DWORD dwPatch;
    size_t uKeepTokens;
    const char* szTranslatorLine;
    const char* szLoaderLine;
};

std::vector<uint8_t> CorruptFile(const CorruptShaderCase& rCase) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    EXPECT_TRUE(shaderasm::AssembleShader(rCase.szSource, vTokens, strError)) << strError;
    if (rCase.uPatchToken != 0 && rCase.uPatchToken < vTokens.size()) {
        vTokens[rCase.uPatchToken] = rCase.dwPatch;
    }
    if (rCase.uKeepTokens != 0 && rCase.uKeepTokens < vTokens.size()) {
        vTokens.resize(rCase.uKeepTokens);
    }
    return shaderasm::TokensToBytes(vTokens);
}

class CorruptShaderFile : public RenderTest, public testing::WithParamInterface<CorruptShaderCase> {};

TEST_P(CorruptShaderFile, StopsInitWithTheTranslatorsLine) {
    const CorruptShaderCase& rCase = GetParam();
    ScopedGameFolder::Write("Shader/" + std::string(rCase.szName) + ".bin", CorruptFile(rCase));
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.Init(nullptr), 0);
    EXPECT_GE(CountInLog(rCase.szTranslatorLine), 1u) << Log();
    EXPECT_GE(CountInLog(rCase.szLoaderLine), 1u) << Log();
    EXPECT_TRUE(m_vBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptShaderFile,
    testing::Values(
        // An opcode no version has, in the middle of a skinning shader.
        CorruptShaderCase{"skinmesh2", "vs_1_1\ndcl_position v0\nmov oPos, v0\n", 4, 0x00000FF0u, 0,
                          "gfx: CreateVertexShader: the shader translator refused the shader (token 4: unknown "
                          "opcode 0x0FF0)\r\n",
                          "Error VertexShader \r\n"},
        // r40: beyond the 12 temporary registers of vs_1_1.
        CorruptShaderCase{
            "vseffect4", "vs_1_1\ndcl_position v0\nmov r0, v0\nmov oPos, r0\n", 5, 0x800F0028u, 0,
            "gfx: CreateVertexShader: the shader translator refused the shader (token 5: r40 is beyond the "
            "12 registers of vs_1_1)\r\n",
            "Error VertexShader \r\n"},
        // A ps_2_0 file cut inside its first declaration: the loader's end token lands in an operand.
        CorruptShaderCase{"pseffect6", "ps_2_0\ndcl t0.xy\nmov oC0, t0\n", 0, 0, 2,
                          "gfx: CreatePixelShader: the shader translator refused the shader (token 2: declaration "
                          "token 0x0000FFFF lacks bit 31)\r\n",
                          "Error Pixel Shader \r\n"},
        // A vertex shader instruction in a ps 1.1 file.
        CorruptShaderCase{"pseffect3", "ps_1_1\nmov r0, v0\n", 1, 0x0000000Eu, 0,
                          "gfx: CreatePixelShader: the shader translator refused the shader (token 1: exp is not an "
                          "instruction of ps_1_1)\r\n",
                          "Error Pixel Shader \r\n"}),
    [](const testing::TestParamInfo<CorruptShaderCase>& info) { return std::string(info.param.szName); });

// A comment whose length runs far past the end of its file: the device must stop at the file's last
// byte instead of scanning on through memory for an end token.
TEST_F(RenderTest, CommentLengthPastTheFileEndStopsInit) {
    const std::vector<uint32_t> vTokens = {0xFFFE0101u, 0x7FFFFFFEu, 0x00000001u};
    ScopedGameFolder::Write("Shader/skinmesh1.bin", shaderasm::TokensToBytes(vTokens));
    RenderDevice device(800, 600, 32, 0);
    EXPECT_EQ(device.Init(nullptr), 0);
    EXPECT_GE(CountInLog("Error VertexShader \r\n"), 1u) << Log();
}

} // namespace
