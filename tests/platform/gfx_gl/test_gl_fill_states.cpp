// Fragment programs the GL back end shortens for the state it is given: an alpha test that a texture
// without alpha bits always meets, fragments whose zero alpha blends to the target unchanged, and a
// specular sum of vertices without a specular colour. Each draws what Direct3D draws: the target's
// bytes and the depth the draw leaves behind.
#include <gtest/gtest.h>

#include "gl_scenes.h"

namespace gltest {
namespace {

constexpr uint32_t kClear = 0xFF204060;
constexpr uint32_t kProbe = 0xFF00FF00;

struct FillCase {
    const char* szName;
    D3DFORMAT eFormat;
    uint32_t dwTexel;
    DWORD dwAlphaFunc; // 0: no alpha test
    DWORD dwAlphaRef;
    DWORD dwDestBlend; // 0: no blending (else the source factor is the source alpha)
    bool bDepthWrite;
    bool bSpecular;
    uint32_t dwExpected; // the centre after the textured quad
    bool bDepthWritten;  // whether a quad behind it, drawn next, is hidden
};

void PrintTo(const FillCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class GlFillStates : public ::testing::TestWithParam<FillCase> {};

// A 4 x 4 managed texture of one texel; null when the device refuses it.
Texture9* FilledTexture(Device9* pDevice, D3DFORMAT eFormat, uint32_t dwTexel) {
    Texture9* pTexture = nullptr;
    if (pDevice->CreateTexture(4, 4, 1, 0, eFormat, D3DPOOL_MANAGED, &pTexture, nullptr) != D3D_OK) {
        return nullptr;
    }
    D3DLOCKED_RECT lr{};
    if (pTexture->LockRect(0, &lr, nullptr, 0) != D3D_OK) {
        pTexture->Release();
        return nullptr;
    }
    for (int i = 0; i < 16; ++i) {
        static_cast<uint32_t*>(lr.pBits)[i] = dwTexel;
    }
    pTexture->UnlockRect(0);
    return pTexture;
}

// An opaque quad of the probe colour at depth 0.75, behind what the tests draw first.
void DrawProbeBehind(SceneContext& c) {
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 64, kProbe);
    for (ScreenVertex& v : a) {
        v.z = 0.75f;
    }
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
}

TEST_P(GlFillStates, DrawsWhatTheStateAsks) {
    const FillCase& fc = GetParam();
    TestDevice device;
    ASSERT_TRUE(device.Create(GfxBackendKind::OpenGL, DeviceOptions{})) << device.Error();
    Device9* pDevice = device.Device();
    Texture9* pTexture = FilledTexture(pDevice, fc.eFormat, fc.dwTexel);
    ASSERT_NE(pTexture, nullptr);
    {
        SceneContext c(pDevice);
        Begin(c, kClear);
        c->SetTexture(0, pTexture);
        c->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        c->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        c->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        c->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        c->SetRenderState(D3DRS_ALPHATESTENABLE, fc.dwAlphaFunc != 0 ? TRUE : FALSE);
        c->SetRenderState(D3DRS_ALPHAFUNC, fc.dwAlphaFunc != 0 ? fc.dwAlphaFunc : D3DCMP_ALWAYS);
        c->SetRenderState(D3DRS_ALPHAREF, fc.dwAlphaRef);
        c->SetRenderState(D3DRS_ALPHABLENDENABLE, fc.dwDestBlend != 0 ? TRUE : FALSE);
        c->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        c->SetRenderState(D3DRS_DESTBLEND, fc.dwDestBlend != 0 ? fc.dwDestBlend : D3DBLEND_ZERO);
        c->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        c->SetRenderState(D3DRS_ZWRITEENABLE, fc.bDepthWrite ? TRUE : FALSE);
        c->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        c->SetRenderState(D3DRS_SPECULARENABLE, fc.bSpecular ? TRUE : FALSE);
        DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
        Picture p;
        c->EndScene();
        ASSERT_TRUE(device.ReadBackBuffer(p));
        EXPECT_EQ(p.At(32, 32) & 0xFFFFFF, fc.dwExpected & 0xFFFFFF);

        // An opaque quad behind the first shows where the first left the depth as it was.
        c->BeginScene();
        c->SetTexture(0, nullptr);
        c->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        c->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        c->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        c->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        c->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        DrawProbeBehind(c);
        c->EndScene();
        Picture q;
        ASSERT_TRUE(device.ReadBackBuffer(q));
        EXPECT_EQ(q.At(32, 32) & 0xFFFFFF, fc.bDepthWritten ? fc.dwExpected & 0xFFFFFF : kProbe & 0xFFFFFF);
        EXPECT_TRUE(c.Failures().empty());
    }
    pTexture->Release();
}

// The X8R8G8B8 texel's unused byte is 0: its alpha reads as 1 all the same.
INSTANTIATE_TEST_SUITE_P(Cases, GlFillStates,
                         ::testing::Values(FillCase{"opaque_texture_meets_greaterequal_255", D3DFMT_X8R8G8B8,
                                                    0x00FF0000, D3DCMP_GREATEREQUAL, 0xFF, 0, true, false, 0xFFFF0000,
                                                    true},
                                           FillCase{"opaque_texture_meets_greater_254", D3DFMT_X8R8G8B8, 0x00FF0000,
                                                    D3DCMP_GREATER, 0xFE, 0, true, false, 0xFFFF0000, true},
                                           FillCase{"opaque_texture_fails_greater_255", D3DFMT_X8R8G8B8, 0x00FF0000,
                                                    D3DCMP_GREATER, 0xFF, 0, true, false, kClear, false},
                                           FillCase{"opaque_texture_fails_less", D3DFMT_X8R8G8B8, 0x00FF0000,
                                                    D3DCMP_LESS, 0x80, 0, true, false, kClear, false},
                                           FillCase{"opaque_texture_fails_equal_below_255", D3DFMT_X8R8G8B8, 0x00FF0000,
                                                    D3DCMP_EQUAL, 0x80, 0, true, false, kClear, false},
                                           FillCase{"alpha_texture_fails_greaterequal", D3DFMT_A8R8G8B8, 0x40FF0000,
                                                    D3DCMP_GREATEREQUAL, 0x80, 0, true, false, kClear, false},
                                           FillCase{"zero_alpha_blend_keeps_the_target", D3DFMT_A8R8G8B8, 0x00FF0000, 0,
                                                    0, D3DBLEND_INVSRCALPHA, false, false, kClear, false},
                                           FillCase{"zero_alpha_blend_over_one_keeps_the_target", D3DFMT_A8R8G8B8,
                                                    0x00FF0000, 0, 0, D3DBLEND_ONE, false, false, kClear, false},
                                           FillCase{"zero_alpha_blend_still_writes_depth", D3DFMT_A8R8G8B8, 0x00FF0000,
                                                    0, 0, D3DBLEND_INVSRCALPHA, true, false, kClear, true},
                                           FillCase{"full_alpha_blend_draws", D3DFMT_A8R8G8B8, 0xFFFF0000, 0, 0,
                                                    D3DBLEND_INVSRCALPHA, false, false, 0xFFFF0000, false},
                                           FillCase{"specular_without_specular_colour_adds_nothing", D3DFMT_X8R8G8B8,
                                                    0x00806040, 0, 0, 0, true, true, 0xFF806040, true}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.szName); });

// Only the depth write changes between two draws of zero alpha: the second must leave its depth.
TEST(GlFillStateChanges, ZeroAlphaWritesDepthOnceDepthWritesAreTurnedOn) {
    TestDevice device;
    ASSERT_TRUE(device.Create(GfxBackendKind::OpenGL, DeviceOptions{})) << device.Error();
    Device9* pDevice = device.Device();
    Texture9* pTexture = FilledTexture(pDevice, D3DFMT_A8R8G8B8, 0x00FF0000);
    ASSERT_NE(pTexture, nullptr);
    {
        SceneContext c(pDevice);
        Begin(c, kClear);
        c->SetTexture(0, pTexture);
        c->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        c->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        c->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        c->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        c->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        c->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        c->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        c->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        c->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        c->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
        c->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
        // An opaque quad behind both stays hidden where the second wrote its depth.
        c->SetTexture(0, nullptr);
        c->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        c->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        c->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        DrawProbeBehind(c);
        c->EndScene();
        Picture p;
        ASSERT_TRUE(device.ReadBackBuffer(p));
        EXPECT_EQ(p.At(32, 32) & 0xFFFFFF, kClear & 0xFFFFFF);
        EXPECT_TRUE(c.Failures().empty());
    }
    pTexture->Release();
}

} // namespace
} // namespace gltest
