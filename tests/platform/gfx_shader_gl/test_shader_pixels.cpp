// Translated shaders drawn by the OpenGL back end give the pixels of the equivalent fixed-function draw:
// the effect shaders of the sample data, hand-written vs_2_0 and ps 1.x / 2.0 shaders with modifiers, and
// the mixed pipelines (a translated vertex shader feeding the texture stages, fixed-function vertices
// feeding a translated pixel shader). A tilted, perspective, alpha-blended quad with a texture.
#include "gl_shader_fixture.h"

namespace {

using namespace plat;
using glshadertest::GlShaderTest;
using glshadertest::Picture;

struct FatVertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR dwColor;
    float u, v;
};
static_assert(sizeof(FatVertex) == 36);
constexpr DWORD kFatFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The fixed-function stage 0 that computes what the pixel side of a case computes.
enum class Stage { Modulate, Modulate2x, AddSigned, Texture, Diffuse, ModulateTextureAlpha };

struct PairCase {
    const char* szName;
    const char* szVertex; // a sample name or assembler text; nullptr: fixed-function vertices
    const char* szPixel;  // nullptr: the fixed-function stage
    Stage eStage;
    bool bConstantColour; // the vertex shader colours with c4 instead of the vertex colour
};

// The effect colour c4, as floats and as the D3DCOLOR the reference vertices carry.
constexpr float kEffect[4] = {51 / 255.0f, 153 / 255.0f, 204 / 255.0f, 191 / 255.0f};
constexpr D3DCOLOR kEffectColor = 0xBF3399CCu;
constexpr D3DCOLOR kClear = 0x00203040u;

const char* const kVs20 = "vs_2_0\n"
                          "dcl_position v0\n"
                          "dcl_color v1\n"
                          "dcl_texcoord v2\n"
                          "dp4 oPos.x, v0, c0\n"
                          "dp4 oPos.y, v0, c1\n"
                          "dp4 oPos.z, v0, c2\n"
                          "dp4 oPos.w, v0, c3\n"
                          "mov oD0, v1\n"
                          "mov oT0.xy, v2\n";
const char* const kPs20Modulate2x = "ps_2_0\n"
                                    "dcl t0.xy\n"
                                    "dcl v0\n"
                                    "dcl_2d s0\n"
                                    "texld r0, t0, s0\n"
                                    "mul r0, r0, v0\n"
                                    "add r0, r0, r0\n"
                                    "mov_sat oC0, r0\n";
const char* const kPs11Modulate2x = "ps_1_1\n"
                                    "tex t0\n"
                                    "mul_x2 r0, t0, v0\n";
const char* const kPs11AddSigned = "ps_1_1\n"
                                   "tex t0\n"
                                   "add r0, t0, v0_bias\n";

const PairCase kCases[] = {
    {"vseffect1_pseffect1", "vseffect1", "pseffect1", Stage::Modulate, false},
    {"vseffect1_stages", "vseffect1", nullptr, Stage::Modulate, false},
    {"fixed_vertices_pseffect1", nullptr, "pseffect1", Stage::Modulate, false},
    {"vseffect4_pseffect2", "vseffect4", "pseffect2", Stage::Texture, true},
    {"vseffect3_pseffect3", "vseffect3", "pseffect3", Stage::Diffuse, true},
    {"vseffect2_pseffect4", "vseffect2", "pseffect4", Stage::ModulateTextureAlpha, true},
    {"vseffect4_stages", "vseffect4", nullptr, Stage::ModulateTextureAlpha, true},
    {"fixed_vertices_pseffect5", nullptr, "pseffect5", Stage::Modulate, false},
    {"fixed_vertices_pseffect6", nullptr, "pseffect6", Stage::Modulate, false},
    {"vs20_pseffect6", kVs20, "pseffect6", Stage::Modulate, false},
    {"vs20_ps20_modulate2x", kVs20, kPs20Modulate2x, Stage::Modulate2x, false},
    {"fixed_vertices_ps11_modulate2x", nullptr, kPs11Modulate2x, Stage::Modulate2x, false},
    {"vseffect1_ps11_addsigned", "vseffect1", kPs11AddSigned, Stage::AddSigned, false},
};

class ShaderPixelsBase : public GlShaderTest {
protected:
    void SetUp() override {
        GlShaderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A 4 x 4 texture of distinct colours and alphas, filtered linearly so small differences in the
        // interpolated coordinates stay small in the pixels.
        std::vector<uint32_t> vTexels;
        for (uint32_t i = 0; i < 16; ++i) {
            vTexels.push_back(((0x40 + 12 * i) << 24) | ((i * 16) << 16) | ((255 - i * 13) << 8) | ((i * 37) & 0xFF));
        }
        m_pTexture = Texture(4, vTexels);
        // A quad tilted away from the eye, seen in perspective.
        D3DXMATRIX matWorld, matView, matProjection, matAll, matTemp;
        D3DXMatrixRotationX(&matWorld, 0.6f);
        const D3DXVECTOR3 vEye(0.0f, 0.0f, -3.0f), vAt(0.0f, 0.0f, 0.0f), vUp(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&matView, &vEye, &vAt, &vUp);
        D3DXMatrixPerspectiveFovLH(&matProjection, 1.0f, 1.0f, 1.0f, 10.0f);
        m_matWorld = matWorld;
        m_matView = matView;
        m_matProjection = matProjection;
        D3DXMatrixMultiply(&matTemp, &matWorld, &matView);
        D3DXMatrixMultiply(&matAll, &matTemp, &matProjection);
        D3DXMatrixTranspose(&m_matTransposed, &matAll);
        m_pDeclaration = Declaration({
            {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
            {0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
            {0, 28, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        });
    }

    // The quad as a strip; every vertex coloured dwColor, or each its own colour when dwColor is 0.
    static std::vector<FatVertex> Quad(D3DCOLOR dwColor) {
        const D3DCOLOR aColors[4] = {0x80FF2000u, 0xC020FF40u, 0x402040FFu, 0xFFFFFF20u};
        const float aCorner[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
        std::vector<FatVertex> v;
        for (int i = 0; i < 4; ++i) {
            v.push_back({aCorner[i][0], aCorner[i][1], 0.0f, 0.3f, 0.5f, 0.8f, dwColor != 0 ? dwColor : aColors[i],
                         (aCorner[i][0] + 1.0f) * 0.5f, (1.0f - aCorner[i][1]) * 0.5f});
        }
        return v;
    }

    void SetStage(Stage e) {
        DWORD dwColorOp = D3DTOP_MODULATE, dwAlphaOp = D3DTOP_MODULATE;
        DWORD dwArg1 = D3DTA_TEXTURE, dwArg2 = D3DTA_DIFFUSE, dwAlphaArg1 = D3DTA_TEXTURE;
        switch (e) {
        case Stage::Modulate:
            break;
        case Stage::Modulate2x:
            dwColorOp = dwAlphaOp = D3DTOP_MODULATE2X;
            break;
        case Stage::AddSigned:
            dwColorOp = dwAlphaOp = D3DTOP_ADDSIGNED;
            break;
        case Stage::Texture:
            dwColorOp = dwAlphaOp = D3DTOP_SELECTARG1;
            break;
        case Stage::Diffuse:
            dwColorOp = dwAlphaOp = D3DTOP_SELECTARG1;
            dwArg1 = dwAlphaArg1 = D3DTA_DIFFUSE;
            break;
        case Stage::ModulateTextureAlpha:
            dwAlphaOp = D3DTOP_SELECTARG1;
            break;
        }
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, dwColorOp);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, dwArg1);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, dwArg2);
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, dwAlphaOp);
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, dwAlphaArg1);
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }

    // One draw of the quad: the shaders given (null: fixed function) over the common state; an alpha
    // test that passes alpha above dwAlphaRef when it is not 0.
    Picture DrawQuad(VertexShader9* pVs, PixelShader9* pPs, Stage eStage, D3DCOLOR dwColor, DWORD dwAlphaRef = 0) {
        return Draw(kClear, [&] {
            ResetPipeline();
            m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, dwAlphaRef != 0 ? TRUE : FALSE);
            m_pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            m_pDevice->SetRenderState(D3DRS_ALPHAREF, dwAlphaRef);
            m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            m_pDevice->SetTexture(0, m_pTexture);
            m_pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
            m_pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            m_pDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
            m_pDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
            m_pDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
            m_pDevice->SetTransform(D3DTS_WORLD, &m_matWorld);
            m_pDevice->SetTransform(D3DTS_VIEW, &m_matView);
            m_pDevice->SetTransform(D3DTS_PROJECTION, &m_matProjection);
            SetStage(eStage);
            if (pVs != nullptr) {
                m_pDevice->SetVertexDeclaration(m_pDeclaration);
                m_pDevice->SetVertexShader(pVs);
                m_pDevice->SetVertexShaderConstantF(0, &m_matTransposed._11, 4);
                m_pDevice->SetVertexShaderConstantF(4, kEffect, 1);
            } else {
                m_pDevice->SetFVF(kFatFvf);
            }
            m_pDevice->SetPixelShader(pPs);
            const std::vector<FatVertex> v = Quad(dwColor);
            EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(FatVertex)), D3D_OK)
                << Lines();
        });
    }

    Texture9* m_pTexture = nullptr;
    VertexDeclaration9* m_pDeclaration = nullptr;
    D3DXMATRIX m_matWorld{}, m_matView{}, m_matProjection{}, m_matTransposed{};
};

class ShaderPixels : public ShaderPixelsBase, public testing::WithParamInterface<PairCase> {};

TEST_P(ShaderPixels, MatchTheFixedFunctionDraw) {
    const PairCase& rCase = GetParam();
    VertexShader9* pVs = rCase.szVertex != nullptr ? VertexShader(rCase.szVertex) : nullptr;
    PixelShader9* pPs = rCase.szPixel != nullptr ? PixelShader(rCase.szPixel) : nullptr;
    ASSERT_EQ(pVs == nullptr, rCase.szVertex == nullptr);
    ASSERT_EQ(pPs == nullptr, rCase.szPixel == nullptr);

    const Picture shaded = DrawQuad(pVs, pPs, rCase.eStage, 0);
    const Picture reference = DrawQuad(nullptr, nullptr, rCase.eStage, rCase.bConstantColour ? kEffectColor : 0);
    const size_t uCovered = glshadertest::CountNot(reference, kClear);
    EXPECT_GT(uCovered, 1000u) << "the reference quad covers too little of the picture";
    const glshadertest::Difference d = glshadertest::Compare(shaded, reference, 3);
    // Edge pixels may fall either way when the two pipelines round a vertex differently.
    EXPECT_LE(d.uPixelsOver, uCovered / 100) << glshadertest::Describe(d) << "\n" << Lines();
}

INSTANTIATE_TEST_SUITE_P(Pairs, ShaderPixels, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.szName); });

// D3D's alpha test runs after the pixel shader, GL has none: the epilogue drops the same pixels as the
// fixed-function draw, for ps 1.x and ps_2_0.
class ShaderAlphaTest : public ShaderPixelsBase {};

TEST_F(ShaderAlphaTest, RunsAfterThePixelShader) {
    for (const char* szPixel : {"pseffect1", "pseffect6"}) {
        SCOPED_TRACE(szPixel);
        PixelShader9* pPs = PixelShader(szPixel);
        ASSERT_NE(pPs, nullptr);
        const Picture shaded = DrawQuad(nullptr, pPs, Stage::Modulate, 0, 0x60);
        const Picture reference = DrawQuad(nullptr, nullptr, Stage::Modulate, 0, 0x60);
        const size_t uCovered = glshadertest::CountNot(reference, kClear);
        const glshadertest::Difference d = glshadertest::Compare(shaded, reference, 3);
        EXPECT_LE(d.uPixelsOver, uCovered / 100) << glshadertest::Describe(d) << "\n" << Lines();
        // The test drops a good part of the quad: fewer pixels than without it.
        const size_t uUntested = glshadertest::CountNot(DrawQuad(nullptr, pPs, Stage::Modulate, 0), kClear);
        EXPECT_LT(uCovered + 200, uUntested);
        EXPECT_GT(uCovered, 200u);
    }
}

} // namespace
