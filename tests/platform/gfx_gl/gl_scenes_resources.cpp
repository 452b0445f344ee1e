// The scenes about resources: render targets read back, DXT textures, the post-processing passes,
// indexed draws with a base vertex index, a 16-bit back buffer, every texture format, mip levels,
// locks that write back and dynamic buffers locked again.
#include <cmath>
#include <cstring>

#include "gl_scenes.h"
#include "platform/gfx/d3dx9.h"

using namespace plat;

namespace gltest {
namespace {

// Builds twelve image-test scenes about textures, render targets and buffers, and adds them to the
// caller's list as table rows holding function pointers. A scene gets its device through
// SceneContext, clears with Begin, sets its states, draws and closes with End. Results of device
// calls go through Check, so a failing call is recorded and the scene carries on, stopping early
// only where a missing object would be dereferenced. Objects handed to Keep live until the context
// ends, so they outlast the draws that use them. Small helpers for stage states, targets, block
// data and quads are shared between scenes.
void DiffuseOnly(SceneContext& c) {
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// The counterpart of DiffuseOnly: colour and alpha both come from the texture alone, so the vertex
// colour passed to DrawScreenQuad has no effect. All four states are written, which lets a scene
// switch over after DiffuseOnly, as RenderTargetReadback does.
void TextureOnly(SceneContext& c) {
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

// Both pointers are borrowed: the context's keep list holds the references. They stay null when
// creation fails, so callers test pSurface before using the target.
struct Target {
    Texture9* pTexture = nullptr;
    Surface9* pSurface = nullptr;
};

// Creates a one-level texture that can be drawn into and then sampled. Direct3D allows render
// targets only in the default pool. The X8 format stores no alpha, so sampling the target later
// gives an alpha of 1.
Target MakeTarget(SceneContext& c, UINT uWidth, UINT uHeight) {
    Target t;
    c.Check(c->CreateTexture(uWidth, uHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &t.pTexture,
                             nullptr),
            "CreateTexture (render target)");
    if (t.pTexture != nullptr) {
        c.Keep(t.pTexture);
        // GetSurfaceLevel hands out a reference of its own, so the surface is kept separately from
        // its texture.
        c.Check(t.pTexture->GetSurfaceLevel(0, &t.pSurface), "GetSurfaceLevel");
        c.Keep(t.pSurface);
    }
    return t;
}

// GetBackBuffer adds a reference, which Keep takes over; callers must not release the result
// themselves. Null comes back if the call fails.
Surface9* BackBuffer(SceneContext& c) {
    Surface9* p = nullptr;
    c.Check(c->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &p), "GetBackBuffer");
    return c.Keep(p);
}

// ---- Render target -------------------------------------------------------------------------------

// A red triangle in the top-left corner of a 32 x 32 target, then the target drawn over the back
// buffer at twice its size: the triangle must stay in the top-left corner.
void RenderTargetReadback(SceneContext& c) {
    Target t = MakeTarget(c, 32, 32);
    Surface9* pBack = BackBuffer(c);
    if (t.pSurface == nullptr || pBack == nullptr) {
        return;
    }
    // The target has to be switched before Begin, because Begin clears whatever target is current.
    // In Direct3D this call also resets the viewport to the whole new target, here 32 x 32.
    c.Check(c->SetRenderTarget(0, t.pSurface), "SetRenderTarget");
    Begin(c, 0xFF004000);
    DiffuseOnly(c);
    // The corners are shifted by half a pixel, as Direct3D 9 puts pixel centres on whole
    // coordinates: -0.5 to 23.5 spans pixels 0 to 23. The third corner is yellow, so a vertical
    // flip shows in the colours as well as in the position.
    const ScreenVertex a[3] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {23.5f, -0.5f, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {-0.5f, 23.5f, 0.5f, 1, 0xFFFFFF00, 0, 0}};
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
    End(c);
    // The texture may only be sampled once it is no longer the render target, so the back buffer
    // goes back in before SetTexture.
    c.Check(c->SetRenderTarget(0, pBack), "SetRenderTarget");
    Begin(c);
    c.Check(c->SetTexture(0, t.pTexture), "SetTexture");
    TextureOnly(c);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    // Unbinds the target's texture so that stage 0 no longer refers to it when the scene ends.
    c.Check(c->SetTexture(0, nullptr), "SetTexture");
    End(c);
}

// ---- DXT -----------------------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& v, uint16_t w) {
    // Low byte first, the order DXT blocks use: 0xF800 becomes 00 F8. Put32 builds on this by
    // writing its low half first.
    v.push_back(static_cast<uint8_t>(w));
    v.push_back(static_cast<uint8_t>(w >> 8));
}

void Put32(std::vector<uint8_t>& v, uint32_t u) {
    Put16(v, static_cast<uint16_t>(u));
    Put16(v, static_cast<uint16_t>(u >> 16));
}

// A DXT1 colour block in the 3-colour mode (c0 <= c1): index 3 is transparent black.
void Dxt1Block(std::vector<uint8_t>& v) {
    // The order of the two colours picks the mode: 0xF800 is below 0xFFE0, so index 2 is their
    // average (orange) and index 3 is transparent. Swapped, the block would be in the four-colour
    // mode and have no transparent texels.
    Put16(v, 0xF800); // red
    Put16(v, 0xFFE0); // yellow
    uint32_t u = 0;
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = i % 4, y = i / 4;
        // Columns 0 and 1 are red in the upper two rows and yellow in the lower two, column 2 is
        // orange and column 3 transparent. Texel i takes bits 2i and 2i + 1, so an upper row 0, 0,
        // 2, 3 packs to 0xE0, a lower row 1, 1, 2, 3 to 0xE5, and the word is 0xE5E5E0E0.
        const uint32_t uIndex = x < 2 ? (y < 2 ? 0 : 1) : (x == 2 ? 2 : 3);
        u |= uIndex << (2 * i);
    }
    Put32(v, u);
}

void Dxt1Transparent(SceneContext& c) {
    Begin(c, 0xFF00A000);
    std::vector<uint8_t> vBlocks;
    // A 16 x 16 texture has 4 x 4 blocks of 4 x 4 texels, hence 16 blocks.
    for (int i = 0; i < 16; ++i) {
        Dxt1Block(vBlocks);
    }
    c.Check(c->SetTexture(0, c.BlockTexture(16, 16, D3DFMT_DXT1, vBlocks)), "SetTexture");
    TextureOnly(c);
    Rs(c, D3DRS_ALPHATESTENABLE, TRUE);
    Rs(c, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // Opaque texels have alpha 255 and pass; transparent ones have 0 and fail, so the green clear
    // colour shows through every fourth texel column. Each texel covers 4 x 4 pixels.
    Rs(c, D3DRS_ALPHAREF, 128);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

// DXT3 (explicit 4-bit alpha rising across) on the left, DXT5 (interpolated alpha) on the right, both
// blended over black.
void Dxt3Dxt5(SceneContext& c) {
    Begin(c, 0xFF000000);
    std::vector<uint8_t> v3, v5;
    // Four blocks make up each 8 x 8 texture. In both formats a block is 8 bytes of alpha followed
    // by 8 bytes of colour, so the order of the pushes matters.
    for (int b = 0; b < 4; ++b) {
        uint64_t uAlpha = 0;
        for (uint32_t i = 0; i < 16; ++i) {
            // Each texel has a 4-bit alpha: 0, 5, 10 and 15 across a row, which expand to 0, 85,
            // 170 and 255. One row packs to 0xFA50.
            uAlpha |= static_cast<uint64_t>((i % 4) * 5) << (4 * i);
        }
        Put32(v3, static_cast<uint32_t>(uAlpha));
        Put32(v3, static_cast<uint32_t>(uAlpha >> 32));
        Put16(v3, 0xFFFF);
        Put16(v3, 0x001F);
        Put32(v3, 0); // all white
        // The first alpha end point is greater than the second, which selects the mode with six
        // interpolated values between them. With 0 first, the indices below would mean other
        // alphas.
        v5.push_back(255);
        v5.push_back(0);
        uint64_t uBits = 0;
        for (uint32_t i = 0; i < 16; ++i) {
            // Each texel has a 3-bit index: 0, 2, 4 and 6 across a row. Index 0 is 255, and the
            // others are 6/7, 4/7 and 2/7 of it, about 219, 146 and 73, so alpha falls to the
            // right here while it rises in the DXT3 half.
            uBits |= static_cast<uint64_t>((i % 4) * 2) << (3 * i);
        }
        // Sixteen 3-bit indices fill 48 bits, written as six bytes from the lowest up.
        for (int k = 0; k < 6; ++k) {
            v5.push_back(static_cast<uint8_t>(uBits >> (8 * k)));
        }
        Put16(v5, 0xF800);
        Put16(v5, 0xF800);
        Put32(v5, 0); // all red
    }
    TextureOnly(c);
    Rs(c, D3DRS_ALPHABLENDENABLE, TRUE);
    Rs(c, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    c.Check(c->SetTexture(0, c.BlockTexture(8, 8, D3DFMT_DXT3, v3)), "SetTexture");
    DrawScreenQuad(c, 0, 0, 32, 64, 0xFFFFFFFF);
    c.Check(c->SetTexture(0, c.BlockTexture(8, 8, D3DFMT_DXT5, v5)), "SetTexture");
    DrawScreenQuad(c, 32, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

// ---- Post-processing -----------------------------------------------------------------------------

struct PostVertex {
    float x, y, z, rhw, u, v;
};

// The tokens hold a constant table and no shader code; the names in it tell the device which pass
// is meant. They must therefore match the names the pass is recognised by, and a changed name
// selects nothing or another pass.
PixelShader9* PostShader(SceneContext& c, const std::vector<std::string>& vNames) {
    const std::vector<DWORD> vTokens = ShaderWithConstantTable(vNames);
    PixelShader9* p = nullptr;
    c.Check(c->CreatePixelShader(vTokens.data(), &p), "CreatePixelShader (post)");
    return c.Keep(p);
}

// Sets the whole sampler, because filter settings from an earlier pass would otherwise carry over.
// Mip filtering is off since the targets have a single level.
void SetPostSampler(SceneContext& c, DWORD dwSampler, DWORD dwFilter, DWORD dwAddress) {
    Ss(c, dwSampler, D3DSAMP_MINFILTER, dwFilter);
    Ss(c, dwSampler, D3DSAMP_MAGFILTER, dwFilter);
    Ss(c, dwSampler, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    Ss(c, dwSampler, D3DSAMP_ADDRESSU, dwAddress);
    Ss(c, dwSampler, D3DSAMP_ADDRESSV, dwAddress);
}

// Covers w x h pixels with texture coordinates 0 to 1. The half-pixel shift puts pixel centres on
// texel centres when the sizes match: at w = 16, pixel 0 gets u = 0.5 / 16. The corners run in
// strip order, unlike the fan order of QuadAt.
void DrawPostQuad(SceneContext& c, float w, float h) {
    const PostVertex a[4] = {{-0.5f, -0.5f, 0, 1, 0, 0},
                             {w - 0.5f, -0.5f, 0, 1, 1, 0},
                             {-0.5f, h - 0.5f, 0, 1, 0, 1},
                             {w - 0.5f, h - 0.5f, 0, 1, 1, 1}};
    c.Check(c->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLESTRIP, 2, a, sizeof(PostVertex));
}

// Runs one full-screen pass from pSource into pTarget, or into the current target when pTarget is
// null, as the final composite does. The width and height must be those of the destination, and
// uCount counts registers of four floats, not floats.
void RunPostPass(SceneContext& c, PixelShader9* pShader, Texture9* pSource, DWORD dwFilter, Surface9* pTarget,
                 const float* pConstants, UINT uCount, UINT uWidth, UINT uHeight) {
    Surface9* pOldTarget = nullptr;
    Surface9* pOldDepth = nullptr;
    if (pTarget != nullptr) {
        c.Check(c->GetRenderTarget(0, &pOldTarget), "GetRenderTarget");
        c.Check(c->GetDepthStencilSurface(&pOldDepth), "GetDepthStencilSurface");
        c.Check(c->SetRenderTarget(0, pTarget), "SetRenderTarget");
        c.Check(c->SetDepthStencilSurface(nullptr), "SetDepthStencilSurface");
    }
    // Must come before the draw: in the second blur pass the new target is still bound here as the
    // source of the first one, and a texture must not be read and written at once.
    c.Check(c->SetTexture(0, pSource), "SetTexture");
    SetPostSampler(c, 0, dwFilter, D3DTADDRESS_CLAMP);
    c.Check(c->SetPixelShader(pShader), "SetPixelShader");
    c.Check(c->SetPixelShaderConstantF(0, pConstants, uCount), "SetPixelShaderConstantF");
    DrawPostQuad(c, static_cast<float>(uWidth), static_cast<float>(uHeight));
    if (pTarget != nullptr) {
        // Puts back the saved surfaces, so the next pass starts from the back buffer again. The
        // two getters added references, which the releases below give up.
        c.Check(c->SetRenderTarget(0, pOldTarget), "SetRenderTarget");
        c.Check(c->SetDepthStencilSurface(pOldDepth), "SetDepthStencilSurface");
        SafeRelease(pOldTarget);
        SafeRelease(pOldDepth);
    }
}

// The world of the frame: a dark blue ground, a white square, a grey bar and three colour patches.
void DrawPostWorld(SceneContext& c, bool bDiagonal) {
    DiffuseOnly(c);
    // Slanted edges give the smoothing pass stair steps to work on; the upright rectangles below
    // have none.
    if (bDiagonal) {
        const ScreenVertex a[3] = {{6.0f, 58.0f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                   {26.0f, 4.0f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                   {60.0f, 50.0f, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
        c.Check(c->SetFVF(kScreenFvf), "SetFVF");
        c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
        return;
    }
    DrawScreenQuad(c, 24, 20, 40, 36, 0xFFFFFFFF);
    DrawScreenQuad(c, 4, 50, 60, 56, 0xFF808080);
    DrawScreenQuad(c, 4, 4, 14, 14, 0xFFE04020);
    DrawScreenQuad(c, 50, 4, 60, 14, 0xFF20C040);
    DrawScreenQuad(c, 4, 38, 14, 48, 0xFF3050E0);
}

// The frame as ApplyPostProcessing runs it: copy the back buffer into the scene target, then passes.
void PostProcess(SceneContext& c, int nBloom, bool bFxaa, const float aTone[4]) {
    const UINT w = 64, h = 64;
    Begin(c, 0xFF101830);
    DrawPostWorld(c, bFxaa);
    End(c);
    Target scene = MakeTarget(c, w, h);
    Surface9* pBack = BackBuffer(c);
    if (scene.pSurface == nullptr || pBack == nullptr) {
        return;
    }
    // The back buffer cannot be sampled as a texture, so the passes read this copy. Both are 64 x
    // 64, so no filter is needed.
    c.Check(c->StretchRect(pBack, nullptr, scene.pSurface, nullptr, D3DTEXF_NONE), "StretchRect");
    c.Check(c->BeginScene(), "BeginScene");
    // The passes must overwrite their whole target, so the tests and blending that could reject or
    // mix pixels are turned off.
    Rs(c, D3DRS_ZENABLE, FALSE);
    Rs(c, D3DRS_ALPHABLENDENABLE, FALSE);
    Rs(c, D3DRS_ALPHATESTENABLE, FALSE);
    Rs(c, D3DRS_FOGENABLE, FALSE);
    Rs(c, D3DRS_LIGHTING, FALSE);
    Rs(c, D3DRS_CULLMODE, D3DCULL_NONE);
    Rs(c, D3DRS_STENCILENABLE, FALSE);
    const float dx = 1.0f / w, dy = 1.0f / h;
    // The composite reads the plain copy unless the smoothing pass ran, in which case it reads
    // that result.
    Texture9* pSource = scene.pTexture;
    if (bFxaa) {
        Target fxaa = MakeTarget(c, w, h);
        const float aC[4] = {dx, dy, 0, 0};
        RunPostPass(c, PostShader(c, {"cTexel", "sScene"}), scene.pTexture, D3DTEXF_LINEAR, fxaa.pSurface, aC, 1, w, h);
        pSource = fxaa.pTexture;
    }
    float fStrength = 0.0f;
    if (nBloom != 0) {
        // Bloom works at a quarter of each side: 64 >> 2 gives 16 x 16 targets.
        const UINT bw = w >> 2, bh = h >> 2;
        Target a = MakeTarget(c, bw, bh), b = MakeTarget(c, bw, bh);
        const float fThreshold = nBloom == 1 ? 0.7f : 0.55f, fScale = nBloom == 1 ? 1.6f : 2.0f;
        fStrength = nBloom == 1 ? 0.55f : 0.9f;
        const float aBright[8] = {dx, dy, 0, 0, fThreshold, fScale, 0, 0};
        RunPostPass(c, PostShader(c, {"cTexel", "cBright", "sScene"}), scene.pTexture, D3DTEXF_LINEAR, a.pSurface,
                    aBright, 2, bw, bh);
        PixelShader9* pBlur = PostShader(c, {"cDir", "sSrc"});
        const float aH[4] = {1.0f / bw, 0, 0, 0}, aV[4] = {0, 1.0f / bh, 0, 0};
        // The two blur passes share a shader and differ only in the direction constant, one texel
        // (1/16) along x and then along y. Going from a to b and back to a avoids reading the
        // target being written, and leaves the result in a.
        RunPostPass(c, pBlur, a.pTexture, D3DTEXF_LINEAR, b.pSurface, aH, 1, bw, bh);
        RunPostPass(c, pBlur, b.pTexture, D3DTEXF_LINEAR, a.pSurface, aV, 1, bw, bh);
        c.Check(c->SetTexture(1, a.pTexture), "SetTexture");
        SetPostSampler(c, 1, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    }
    // Three registers: texel size, the four tone values, then the bloom strength. Without bloom
    // the strength stays 0 and sampler 1 has no texture.
    const float aComposite[12] = {dx, dy, 0, 0, aTone[0], aTone[1], aTone[2], aTone[3], fStrength, 0, 0, 0};
    RunPostPass(c, PostShader(c, {"cTexel", "cColor", "cBloom", "sScene", "sBloom"}), pSource, D3DTEXF_POINT, nullptr,
                aComposite, 3, w, h);
    c.Check(c->SetPixelShader(nullptr), "SetPixelShader");
    c.Check(c->SetTexture(1, nullptr), "SetTexture");
    c.Check(c->SetTexture(0, nullptr), "SetTexture");
    End(c);
}

void PostBloom(SceneContext& c) {
    // Neutral tone values, in the order brightness, contrast, saturation, sharpen, so that only
    // the bloom alters the picture.
    const float aTone[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    PostProcess(c, 2, false, aTone);
}

// Brightness 10, contrast 20, saturation -50 (grey), sharpen 50.
void PostTone(SceneContext& c) {
    // The settings turn into 0.04, 1.2, 0 and 0.75.
    const float aTone[4] = {10 * 0.004f, 20 * 0.01f + 1.0f, -50 * 0.02f + 1.0f, 50 * 0.015f};
    PostProcess(c, 0, false, aTone);
}

void PostFxaa(SceneContext& c) {
    const float aTone[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    PostProcess(c, 0, true, aTone);
}

// ---- Buffers -------------------------------------------------------------------------------------

struct ColorVertex {
    float x, y, z, rhw;
    uint32_t c;
};
constexpr DWORD kColorFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// Writes four corners clockwise from the top left, which suits both a triangle fan and the indices
// 0, 1, 2, 0, 2, 3. The half-pixel shift makes the quad cover exactly the pixels from x0 up to but
// not including x1, and likewise in y.
void QuadAt(ColorVertex* p, float x0, float y0, float x1, float y1, uint32_t c) {
    p[0] = ColorVertex{x0 - 0.5f, y0 - 0.5f, 0.5f, 1, c};
    p[1] = ColorVertex{x1 - 0.5f, y0 - 0.5f, 0.5f, 1, c};
    p[2] = ColorVertex{x1 - 0.5f, y1 - 0.5f, 0.5f, 1, c};
    p[3] = ColorVertex{x0 - 0.5f, y1 - 0.5f, 0.5f, 1, c};
}

// Indices 0..3 with a base vertex index of 4 draw the second quad of the buffer (blue), not the first
// (red); an indexed draw from memory adds a green quad.
void BaseVertexIndex(SceneContext& c) {
    Begin(c);
    DiffuseOnly(c);
    VertexBuffer9* pVb = nullptr;
    IndexBuffer9* pIb = nullptr;
    c.Check(
        c->CreateVertexBuffer(8 * sizeof(ColorVertex), D3DUSAGE_WRITEONLY, kColorFvf, D3DPOOL_MANAGED, &pVb, nullptr),
        "CreateVertexBuffer");
    c.Check(
        c->CreateIndexBuffer(6 * sizeof(uint16_t), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIb, nullptr),
        "CreateIndexBuffer");
    // Keep skips null pointers, so both calls can stand before the check.
    c.Keep(pVb);
    c.Keep(pIb);
    if (pVb == nullptr || pIb == nullptr) {
        return;
    }
    void* p = nullptr;
    c.Check(pVb->Lock(0, 0, &p, 0), "Lock");
    QuadAt(static_cast<ColorVertex*>(p), 4, 4, 28, 28, 0xFFFF0000);
    QuadAt(static_cast<ColorVertex*>(p) + 4, 36, 4, 60, 28, 0xFF0000FF);
    c.Check(pVb->Unlock(), "Unlock");
    const uint16_t aIndices[6] = {0, 1, 2, 0, 2, 3};
    c.Check(pIb->Lock(0, 0, &p, 0), "Lock");
    std::memcpy(p, aIndices, sizeof(aIndices));
    c.Check(pIb->Unlock(), "Unlock");
    c.Check(c->SetFVF(kColorFvf), "SetFVF");
    c.Check(c->SetStreamSource(0, pVb, 0, sizeof(ColorVertex)), "SetStreamSource");
    c.Check(c->SetIndices(pIb), "SetIndices");
    // The base of 4 is added to each index, so index 0 fetches vertex 4. The minimum index (0) and
    // the vertex count (4) are given before that addition.
    c.DrawIndexed(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2);
    ColorVertex aUp[4];
    QuadAt(aUp, 20, 36, 44, 60, 0xFF00FF00);
    c.DrawIndexedUp(D3DPT_TRIANGLELIST, 0, 4, 2, aIndices, aUp, sizeof(ColorVertex));
    End(c);
}

// A dynamic buffer rewritten (DISCARD) between two draws: each draw shows what it was given.
void DynamicBufferRelock(SceneContext& c) {
    Begin(c);
    DiffuseOnly(c);
    VertexBuffer9* pVb = nullptr;
    c.Check(c->CreateVertexBuffer(4 * sizeof(ColorVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kColorFvf,
                                  D3DPOOL_DEFAULT, &pVb, nullptr),
            "CreateVertexBuffer");
    c.Keep(pVb);
    if (pVb == nullptr) {
        return;
    }
    c.Check(c->SetFVF(kColorFvf), "SetFVF");
    c.Check(c->SetStreamSource(0, pVb, 0, sizeof(ColorVertex)), "SetStreamSource");
    const uint32_t aColors[3] = {0xFFFF4000, 0xFF40FF00, 0xFF0040FF};
    for (int i = 0; i < 3; ++i) {
        void* p = nullptr;
        // DISCARD asks for fresh storage, so draws already issued keep the vertices they were
        // given. Every round writes at offset 0; if the storage were shared with earlier draws,
        // columns could move or take a later colour.
        c.Check(pVb->Lock(0, 0, &p, D3DLOCK_DISCARD), "Lock");
        // The columns span x = 4 to 20, 24 to 40 and 44 to 60, so they never overlap and each draw
        // can be told apart.
        QuadAt(static_cast<ColorVertex*>(p), 4.0f + 20 * i, 8, 20.0f + 20 * i, 56, aColors[i]);
        c.Check(pVb->Unlock(), "Unlock");
        c.Draw(D3DPT_TRIANGLEFAN, 0, 2);
    }
    End(c);
}

// ---- Formats, mip levels, locks ------------------------------------------------------------------

// One column per texture format: rows red, green, blue, white; alpha 255, 170, 85, 0 across; blended
// over white, so alpha shows as paleness.
void TextureFormats(SceneContext& c) {
    Begin(c, 0xFFFFFFFF);
    TextureOnly(c);
    Rs(c, D3DRS_ALPHABLENDENABLE, TRUE);
    Rs(c, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const D3DFORMAT aFormats[8] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5,
                                   D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_L8,       D3DFMT_A8};
    for (int i = 0; i < 8; ++i) {
        // The callback gives 0xAARRGGBB for every format, and Texture packs it. X8, X1, R5G6B5 and
        // L8 hold no alpha and sample as opaque, so their columns do not fade; A8 holds no colour
        // and samples as black.
        Texture9* p = c.Texture(4, 4, 1, aFormats[i], [](uint32_t x, uint32_t y, uint32_t) {
            static const uint32_t s_aRows[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
            static const uint32_t s_aAlpha[4] = {255, 170, 85, 0};
            return (s_aAlpha[x] << 24) | s_aRows[y];
        });
        c.Check(c->SetTexture(0, p), "SetTexture");
        DrawScreenQuad(c, 8.0f * i, 0, 8.0f * i + 8, 64, 0xFFFFFFFF);
    }
    End(c);
}

// Six levels of different colours; quads minified by 1, 2, 4 and 8 pick levels 0 to 3.
void MipLevels(SceneContext& c) {
    Begin(c);
    TextureOnly(c);
    Texture9* p = c.Texture(32, 32, 6, D3DFMT_A8R8G8B8, [](uint32_t, uint32_t, uint32_t l) {
        static const uint32_t s_a[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
        return s_a[l];
    });
    c.Check(c->SetTexture(0, p), "SetTexture");
    // The default mip filter in Direct3D is NONE, which would read level 0 for every quad.
    Ss(c, 0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    // The 32-texel texture is drawn at 32, 16, 8 and 4 pixels, giving red, green, blue and yellow.
    // Cyan or magenta would mean that too deep a level was picked.
    DrawScreenQuad(c, 0, 0, 32, 32, 0xFFFFFFFF);
    DrawScreenQuad(c, 32, 0, 48, 16, 0xFFFFFFFF);
    DrawScreenQuad(c, 48, 0, 56, 8, 0xFFFFFFFF);
    DrawScreenQuad(c, 56, 0, 60, 4, 0xFFFFFFFF);
    End(c);
}

// A lock of a part of a texture writes its texels back; a read-only lock changes nothing.
void LockWriteBack(SceneContext& c) {
    Begin(c);
    TextureOnly(c);
    Texture9* p = c.Texture(8, 8, 1, D3DFMT_X8R8G8B8, [](uint32_t, uint32_t, uint32_t) { return 0xFF2040C0u; });
    if (p == nullptr) {
        return;
    }
    // Right and bottom are exclusive, so this is 4 x 4 texels starting at (2, 1).
    const RECT rc{2, 1, 6, 5};
    D3DLOCKED_RECT lr{};
    c.Check(p->LockRect(0, &lr, &rc, 0), "LockRect");
    for (int y = 0; y < 4; ++y) {
        // pBits points at the rectangle's first texel, not the texture's, so the loops start at 0.
        // Pitch is in bytes and spans a full row of the surface, which is why the step is made on
        // a byte pointer. The white diagonal lands on texels (2, 1) to (5, 4).
        auto* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
        for (int x = 0; x < 4; ++x) {
            pRow[x] = y == x ? 0xFFFFFFFF : 0xFFE02020;
        }
    }
    c.Check(p->UnlockRect(0), "UnlockRect");
    c.Check(p->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), "LockRect");
    // If this were written back, the top-left 8 x 8 pixels of the image would turn green.
    static_cast<uint32_t*>(lr.pBits)[0] = 0xFF00FF00; // ignored: the lock is read-only
    c.Check(p->UnlockRect(0), "UnlockRect");
    c.Check(c->SetTexture(0, p), "SetTexture");
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

// A 16-bit back buffer: smooth gradients come out in 5 and 6-bit steps.
void BackBuffer16(SceneContext& c) {
    Begin(c);
    DiffuseOnly(c);
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 32, 0xFF000000);
    // ScreenQuad takes one colour for the whole quad, so the corner colours are set after it and
    // before the draw; the same holds for the second quad.
    a[1].dwColor = a[2].dwColor = 0xFFFFFFFF;
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    ScreenQuad(a, 0, 32, 64, 64, 0xFFFF0000);
    a[1].dwColor = 0xFF00FF00;
    a[2].dwColor = 0xFF0000FF;
    a[3].dwColor = 0xFF000000;
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    End(c);
}

} // namespace

// Appends to the list, leaving the scenes already in it alone. The rows are copied out of the
// local array, and the names are string literals, so nothing in them dangles after the return.
void AddResourceScenes(std::vector<Scene>& v) {
    const DeviceOptions x8{};
    DeviceOptions r565;
    // Only the 16-bit scene uses these options; the others share the defaults.
    r565.eBackBuffer = D3DFMT_R5G6B5;
    r565.bWindowed = FALSE;
    const Scene aScenes[] = {
        {"render_target_readback", RenderTargetReadback, x8, 0},
        {"dxt1_transparent", Dxt1Transparent, x8, 0},
        {"dxt3_dxt5", Dxt3Dxt5, x8, 4},
        {"post_bloom", PostBloom, x8, 6},
        {"post_tone", PostTone, x8, 6},
        {"post_fxaa", PostFxaa, x8, 6},
        {"base_vertex_index", BaseVertexIndex, x8, 0},
        {"dynamic_buffer_relock", DynamicBufferRelock, x8, 0},
        {"texture_formats", TextureFormats, x8, 4},
        {"mip_levels", MipLevels, x8, 0},
        {"lock_write_back", LockWriteBack, x8, 0},
        {"backbuffer_16bit", BackBuffer16, r565, 8},
    };
    v.insert(v.end(), std::begin(aScenes), std::end(aScenes));
}

} // namespace gltest
