// Direct3D 9 fogs after the pixel shader, GL does not: translated pixel shaders (ps 1.x and ps_2_0)
// drawn with linear vertex fog (over depth and over range) give the pixels of the fixed-function draw
// with the same fog, and the fog visibly changes the picture. (The GL back end has no table fog.)
#include "gl_shader_fixture.h"

namespace {

using namespace plat;
using glshadertest::GlShaderTest;
using glshadertest::Picture;

constexpr D3DCOLOR kClear = 0x00000000u;
constexpr D3DCOLOR kFogColor = 0x0040C0E0u;

struct FogVertex {
    float x, y, z;
    D3DCOLOR dwColor;
    float u, v;
};
constexpr DWORD kFogFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct FogCase {
    const char* szName;
    const char* szPixel;
    DWORD dwVertexMode; // D3DRS_FOGVERTEXMODE
    DWORD dwTableMode;  // D3DRS_FOGTABLEMODE
    float fStart;
    float fEnd;
    float fDensity;
    bool bTexture; // stage 0 modulates the texture (as the pixel shader does)
    bool bRange;   // D3DRS_RANGEFOGENABLE: distance from the eye instead of depth
};

const FogCase kCases[] = {
    {"vertex_linear_pseffect3", "pseffect3", D3DFOG_LINEAR, D3DFOG_NONE, 1.0f, 7.0f, 0.0f, false, false},
    {"vertex_linear_pseffect1", "pseffect1", D3DFOG_LINEAR, D3DFOG_NONE, 1.0f, 7.0f, 0.0f, true, false},
    {"vertex_linear_pseffect6", "pseffect6", D3DFOG_LINEAR, D3DFOG_NONE, 1.0f, 7.0f, 0.0f, true, false},
    {"vertex_range_pseffect5", "pseffect5", D3DFOG_LINEAR, D3DFOG_NONE, 1.0f, 7.0f, 0.0f, true, true},
};

class ShaderFog : public GlShaderTest, public testing::WithParamInterface<FogCase> {
protected:
    void SetUp() override {
        GlShaderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::vector<uint32_t> vTexels;
        for (uint32_t i = 0; i < 16; ++i) {
            vTexels.push_back(0xFF000000u | ((200 - i * 9) << 16) | ((60 + i * 11) << 8) | (i * 15));
        }
        m_pTexture = Texture(4, vTexels);
        // A floor stretching away from the eye: depth runs from about 2 to 5 across the picture.
        const D3DXVECTOR3 vEye(0.0f, 1.0f, -2.5f), vAt(0.0f, 0.0f, 1.0f), vUp(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&m_matView, &vEye, &vAt, &vUp);
        D3DXMatrixPerspectiveFovLH(&m_matProjection, 1.0f, 1.0f, 0.5f, 20.0f);
    }

    Picture DrawFloor(PixelShader9* pPs, const FogCase& c, bool bFog) {
        const FogVertex aQuad[4] = {
            {-1.5f, 0.0f, 3.0f, 0xFFC08040u, 0.0f, 0.0f},
            {1.5f, 0.0f, 3.0f, 0xFF40C080u, 1.0f, 0.0f},
            {-1.5f, 0.0f, -1.0f, 0xFF8040C0u, 0.0f, 1.0f},
            {1.5f, 0.0f, -1.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
        };
        return Draw(kClear, [&] {
            ResetPipeline();
            m_pDevice->SetTransform(D3DTS_VIEW, &m_matView);
            m_pDevice->SetTransform(D3DTS_PROJECTION, &m_matProjection);
            m_pDevice->SetFVF(kFogFvf);
            m_pDevice->SetTexture(0, m_pTexture);
            m_pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
            m_pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            m_pDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
            if (c.bTexture) {
                m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
                m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
                m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            }
            m_pDevice->SetRenderState(D3DRS_FOGENABLE, bFog ? TRUE : FALSE);
            m_pDevice->SetRenderState(D3DRS_FOGCOLOR, kFogColor);
            m_pDevice->SetRenderState(D3DRS_FOGVERTEXMODE, c.dwVertexMode);
            m_pDevice->SetRenderState(D3DRS_FOGTABLEMODE, c.dwTableMode);
            m_pDevice->SetRenderState(D3DRS_FOGSTART, FloatBits(c.fStart));
            m_pDevice->SetRenderState(D3DRS_FOGEND, FloatBits(c.fEnd));
            m_pDevice->SetRenderState(D3DRS_FOGDENSITY, FloatBits(c.fDensity));
            m_pDevice->SetRenderState(D3DRS_RANGEFOGENABLE, c.bRange ? TRUE : FALSE);
            m_pDevice->SetPixelShader(pPs);
            EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(FogVertex)), D3D_OK) << Lines();
        });
    }

    Texture9* m_pTexture = nullptr;
    D3DXMATRIX m_matView{}, m_matProjection{};
};

TEST_P(ShaderFog, PixelShaderIsFoggedAsTheFixedFunctionDraw) {
    const FogCase& c = GetParam();
    PixelShader9* pPs = PixelShader(c.szPixel);
    ASSERT_NE(pPs, nullptr);
    const Picture shaded = DrawFloor(pPs, c, true);
    const Picture reference = DrawFloor(nullptr, c, true);
    const size_t uCovered = glshadertest::CountNot(reference, kClear);
    EXPECT_GT(uCovered, 1000u) << "the floor covers too little of the picture";
    const glshadertest::Difference d = glshadertest::Compare(shaded, reference, 3);
    EXPECT_LE(d.uPixelsOver, uCovered / 100) << glshadertest::Describe(d) << "\n" << Lines();

    // Without fog most of the floor looks different: the comparison above saw fog, not its absence.
    const glshadertest::Difference dFog = glshadertest::Compare(shaded, DrawFloor(pPs, c, false), 8);
    EXPECT_GT(dFog.uPixelsOver, uCovered / 2) << glshadertest::Describe(dFog);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShaderFog, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FogCase>& info) { return std::string(info.param.szName); });

} // namespace
