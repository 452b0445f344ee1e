// Off-screen targets on the GL back end (Mesa): a render-target texture with its own D24S8 depth surface
// drawn with depth, then copied onto the back buffer in the same frame with blending on (its X8 alpha
// reads as opaque), its read-back with Direct3D's rows under a read-only lock, and a preloaded texture.
#include <gtest/gtest.h>

#include <cstring>

#include "gl_scenes.h"
#include "platform/gfx/d3dx9.h"

using namespace plat;

namespace gltest {
namespace {

// Corners half a pixel up-left, at depth z.
void DepthQuad(SceneContext& c, float x0, float y0, float x1, float y1, float z, uint32_t dwColor) {
    // ScreenQuad sets the corners and the colour. The loop below then puts one z on all four
    // vertices, so the quad lies flat at a single depth and the depth test treats it as a whole.
    ScreenVertex a[4];
    ScreenQuad(a, x0, y0, x1, y1, dwColor);
    for (ScreenVertex& v : a) {
        v.z = z;
    }
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
}

// Draws into a 32 x 32 texture, then samples that texture onto the back buffer inside the same
// BeginScene and EndScene pair. The result is checked twice: in the copy on the back buffer and in
// the target itself.
TEST(GlOffscreenTargets, DrawnWithItsOwnDepthThenCopiedInTheSameFrame) {
    TestDevice device;
    ASSERT_TRUE(device.Create(GfxBackendKind::OpenGL, DeviceOptions{})) << device.Error();
    Device9* pDevice = device.Device();

    Texture9* pTarget = nullptr;
    ASSERT_EQ(
        pDevice->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    Surface9* pDepth = nullptr;
    // Same size and same lack of multisampling as the target: Direct3D 9 needs a depth surface at
    // least as large as the target it is used with.
    ASSERT_EQ(pDevice->CreateDepthStencilSurface(32, 32, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &pDepth, nullptr),
              D3D_OK);
    Surface9* pLevel = nullptr;
    pTarget->GetSurfaceLevel(0, &pLevel);
    Surface9* pBack = nullptr;
    Surface9* pAutoDepth = nullptr;
    // Both are fetched before the switch, since they are what the second half of the scene sets
    // again. Each Get call adds a reference that the end of the test drops.
    pDevice->GetRenderTarget(0, &pBack);
    pDevice->GetDepthStencilSurface(&pAutoDepth);
    D3DSURFACE_DESC autoDepth{};
    ASSERT_NE(pAutoDepth, nullptr);
    pAutoDepth->GetDesc(&autoDepth);
    EXPECT_EQ(autoDepth.Usage, D3DUSAGE_DEPTHSTENCIL);

    ASSERT_EQ(pDevice->BeginScene(), D3D_OK);
    {
        SceneContext c(pDevice);
        ASSERT_EQ(pDevice->SetRenderTarget(0, pLevel), D3D_OK);
        ASSERT_EQ(pDevice->SetDepthStencilSurface(pDepth), D3D_OK);
        const D3DVIEWPORT9 viewport{0, 0, 32, 32, 0.0f, 1.0f};
        pDevice->SetViewport(&viewport);
        // This colour shows up later in the gap between the green quads. Depth starts at 1.0, so
        // quads at 0.2 and 0.6 both pass LESSEQUAL against it.
        pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2E2820, 1.0f, 0);
        pDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
        pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        pDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        // The near red quad first; the far green one over everything is hidden where red is.
        DepthQuad(c, 4, 4, 16, 16, 0.2f, 0xFFFF0000);
        // Covers rows 20 to 31, and the next call covers rows 0 to 17, so rows 18 and 19 keep the
        // clear colour. Inside the red quad 0.6 <= 0.2 fails, so the green drawn later does not
        // replace it.
        DepthQuad(c, 0, 20, 32, 32, 0.6f, 0xFF00FF00);
        DepthQuad(c, 0, 0, 32, 18, 0.6f, 0xFF00FF00);

        // Back to the device's own target and depth, and the copy drawn with blending on.
        ASSERT_EQ(pDevice->SetRenderTarget(0, pBack), D3D_OK);
        ASSERT_EQ(pDevice->SetDepthStencilSurface(pAutoDepth), D3D_OK);
        // No SetViewport follows the switch: in Direct3D 9, setting target 0 resets the viewport
        // to the whole surface. With the 32 x 32 viewport still in force, the copy reaching to 42
        // would be cut off.
        pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
        pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // With a source alpha of 1 the blend gives texel * 1 + back buffer * 0, the texel
        // unchanged. An alpha read as 0 would leave the black of the clear instead.
        pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pDevice->SetTexture(0, pTarget);
        pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        // Alpha has to come from the texture, not from the white vertex colour, or the blend would
        // not depend on how the X8 byte is read.
        pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        // The quad is 32 pixels wide and high, one per texel, so texel (x, y) lands on pixel (10 +
        // x, 10 + y).
        DrawScreenQuad(c, 10, 10, 42, 42, 0xFFFFFFFF);
        pDevice->SetTexture(0, nullptr);
        EXPECT_TRUE(c.Failures().empty()) << (c.Failures().empty() ? "" : c.Failures()[0]);
    }
    ASSERT_EQ(pDevice->EndScene(), D3D_OK);

    Picture screen;
    ASSERT_TRUE(device.ReadBackBuffer(screen));
    EXPECT_EQ(screen.At(10 + 5, 10 + 5) & 0xFFFFFF, 0xFF0000u) << "the near quad stays in front";
    EXPECT_EQ(screen.At(10 + 25, 10 + 25) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(screen.At(10 + 5, 10 + 18) & 0xFFFFFF, 0x2E2820u) << "the gap keeps the clear colour, opaque";
    // One pixel outside the copy's corner at (10, 10), so still the black of the second clear.
    EXPECT_EQ(screen.At(9, 9) & 0xFFFFFF, 0x000000u);

    // The target read back: row 5 is the fifth from the top, as Direct3D numbers rows.
    Surface9* pCopy = nullptr;
    // GetRenderTargetData copies only into a system-memory surface of the target's size and
    // format.
    ASSERT_EQ(pDevice->CreateOffscreenPlainSurface(32, 32, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    ASSERT_EQ(pDevice->GetRenderTargetData(pLevel, pCopy), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pCopy->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    auto At = [&](int x, int y) {
        uint32_t dw = 0;
        // Rows are stepped by Pitch, which may be larger than 32 * 4 bytes.
        std::memcpy(&dw, static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch + x * 4, 4);
        return dw & 0xFFFFFF;
    };
    // Rows in bottom-up order would fail here: (5, 5) would read row 26, which is green, and (5,
    // 18) would read row 13, which is red.
    EXPECT_EQ(At(5, 5), 0xFF0000u);
    EXPECT_EQ(At(5, 18), 0x2E2820u);
    EXPECT_EQ(At(25, 25), 0x00FF00u);
    EXPECT_EQ(At(25, 2), 0x00FF00u);
    pCopy->UnlockRect();

    SafeRelease(pCopy);
    SafeRelease(pAutoDepth);
    SafeRelease(pBack);
    SafeRelease(pLevel);
    SafeRelease(pDepth);
    SafeRelease(pTarget);
}

TEST(GlOffscreenTargets, APreloadedTextureDrawsAtOnce) {
    TestDevice device;
    ASSERT_TRUE(device.Create(GfxBackendKind::OpenGL, DeviceOptions{})) << device.Error();
    Device9* pDevice = device.Device();
    Texture9* pTexture = nullptr;
    ASSERT_EQ(pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pTexture->LockRect(0, &lr, nullptr, 0), D3D_OK);
    for (int i = 0; i < 16; ++i) {
        // A single index over all 16 texels relies on rows lying back to back, a pitch of 4 * 4 =
        // 16 bytes.
        static_cast<uint32_t*>(lr.pBits)[i] = 0xFF3060A0;
    }
    pTexture->UnlockRect(0);
    pTexture->PreLoad();
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(pDevice->BeginScene(), D3D_OK);
    {
        SceneContext c(pDevice);
        pDevice->SetTexture(0, pTexture);
        // COLORARG1 is not set, because its Direct3D default is already the texture.
        pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        DrawScreenQuad(c, 0, 0, 16, 16, 0xFFFFFFFF);
        pDevice->SetTexture(0, nullptr);
        EXPECT_TRUE(c.Failures().empty()) << (c.Failures().empty() ? "" : c.Failures()[0]);
    }
    ASSERT_EQ(pDevice->EndScene(), D3D_OK);
    Picture screen;
    ASSERT_TRUE(device.ReadBackBuffer(screen));
    EXPECT_EQ(screen.At(8, 8) & 0xFFFFFF, 0x3060A0u);
    pTexture->Release();
}

} // namespace
} // namespace gltest
