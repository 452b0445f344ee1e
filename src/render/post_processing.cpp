// Post-processing: the wanted check, shader and target creation, the copy of the back buffer, the FXAA,
// bloom and composite passes, and the switch-off on failure.
#include "render/post_processing.h"

#include <cstring>

#include "packs/settings.h"
#include "render/render_device.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Runs the full-screen passes on the finished world picture and owns the shaders and render
// targets they need. ApplyPostProcessing is the frame's entry: it creates what is missing, copies
// the current render target into the scene texture, chains the passes through RunPostPass and
// restores the bindings it saved. Everything lives in g_state, while g_vPasses keeps a journal of
// the frame's passes. A failed creation or copy goes to DisablePostProcessing, whose flag makes
// IsPostProcessingWanted refuse later frames until ResetPostProcessing clears it.
PostProcessState g_state;
std::vector<PostPassRecord> g_vPasses;

// Indexed like m_apShaders and abWanted; a new shader needs its entry at the same place in all
// three.
const char* const kShaderFailures[kPostShaderCount] = {
    "CreatePixelShader (composite)",
    "CreatePixelShader (fxaa)",
    "CreatePixelShader (bright)",
    "CreatePixelShader (blur)",
};

// BackBuffer is -1 and has no entry in the array, so it must not be passed here.
PostProcessTarget& Target(PostTarget eTarget) {
    return g_state.m_aTargets[static_cast<int>(eTarget)];
}

IDirect3DPixelShader9*& Shader(PostShader eShader) {
    return g_state.m_apShaders[static_cast<int>(eShader)];
}

// Leaves the scene texture null and the sizes zero, which makes the next wanted
// ApplyPostProcessing create the targets again.
void ReleaseTargets() {
    for (PostProcessTarget& rTarget : g_state.m_aTargets) {
        SafeRelease(rTarget.m_pSurface);
        SafeRelease(rTarget.m_pTexture);
    }
    g_state.m_uTargetWidth = g_state.m_uTargetHeight = 0;
    g_state.m_uBloomWidth = g_state.m_uBloomHeight = 0;
}

// Render targets must live in the default pool, which Direct3D 9 requires to be released before a
// device reset. If fetching the surface fails, the texture stays in rTarget and is freed by the
// caller's DisablePostProcessing.
HRESULT CreateTarget(IDirect3DDevice9* pDevice, uint32_t uWidth, uint32_t uHeight, PostProcessTarget& rTarget) {
    HRESULT hr = pDevice->CreateTexture(uWidth, uHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                        &rTarget.m_pTexture, nullptr);
    if (SUCCEEDED(hr)) {
        hr = rTarget.m_pTexture->GetSurfaceLevel(0, &rTarget.m_pSurface);
    }
    return hr;
}

// Which of the module's targets a texture or surface is, for the pass journal.
PostTarget KindOfTexture(const IDirect3DTexture9* pTexture) {
    // Null or a foreign texture is reported as BackBuffer, so the journal shows the composite's
    // null target that way.
    for (int i = 0; i < kPostTargetCount; ++i) {
        if (pTexture != nullptr && g_state.m_aTargets[i].m_pTexture == pTexture) {
            return static_cast<PostTarget>(i);
        }
    }
    return PostTarget::BackBuffer;
}

PostTarget KindOfSurface(const IDirect3DSurface9* pSurface) {
    for (int i = 0; i < kPostTargetCount; ++i) {
        if (pSurface != nullptr && g_state.m_aTargets[i].m_pSurface == pSurface) {
            return static_cast<PostTarget>(i);
        }
    }
    return PostTarget::BackBuffer;
}

PostShader KindOfShader(const IDirect3DPixelShader9* pShader) {
    for (int i = 0; i < kPostShaderCount; ++i) {
        if (g_state.m_apShaders[i] == pShader) {
            return static_cast<PostShader>(i);
        }
    }
    return PostShader::Composite;
}

// Creates the shaders the settings need; false after DisablePostProcessing.
bool CreateShaders(IDirect3DDevice9* pDevice, const ClientSettings& rSettings) {
    // The composite is always wanted, as each run ends with it; bloom needs both the bright and
    // the blur shader.
    const bool abWanted[kPostShaderCount] = {true, rSettings.m_nFXAA == 1, rSettings.m_nBloom != 0,
                                             rSettings.m_nBloom != 0};
    for (int i = 0; i < kPostShaderCount; ++i) {
        // Shaders already made are kept, so switching on bloom later adds only the missing ones.
        if (!abWanted[i] || g_state.m_apShaders[i] != nullptr) {
            continue;
        }
        const std::vector<uint32_t>& rTokens = GetPostShaderTokens(static_cast<PostShader>(i));
        const HRESULT hr = pDevice->CreatePixelShader(rTokens.data(), &g_state.m_apShaders[i]);
        if (FAILED(hr)) {
            g_state.m_apShaders[i] = nullptr;
            DisablePostProcessing(kShaderFailures[i], hr);
            return false;
        }
    }
    return true;
}

// (Re)creates the targets for a back buffer of W x H; false after DisablePostProcessing.
bool CreateTargets(IDirect3DDevice9* pDevice, const ClientSettings& rSettings, uint32_t uWidth, uint32_t uHeight) {
    // Old targets go first, so a change of size neither leaks them nor holds both sets at once.
    ReleaseTargets();
    HRESULT hr = CreateTarget(pDevice, uWidth, uHeight, Target(PostTarget::Scene));
    if (FAILED(hr)) {
        DisablePostProcessing("CreateTexture (scene)", hr);
        return false;
    }
    if (rSettings.m_nFXAA == 1) {
        hr = CreateTarget(pDevice, uWidth, uHeight, Target(PostTarget::Fxaa));
        if (FAILED(hr)) {
            DisablePostProcessing("CreateTexture (fxaa)", hr);
            return false;
        }
    }
    if (rSettings.m_nBloom != 0) {
        const uint32_t uBloomWidth = BloomSide(uWidth);
        const uint32_t uBloomHeight = BloomSide(uHeight);
        for (PostTarget eTarget : {PostTarget::BloomA, PostTarget::BloomB}) {
            hr = CreateTarget(pDevice, uBloomWidth, uBloomHeight, Target(eTarget));
            if (FAILED(hr)) {
                DisablePostProcessing("CreateTexture (bloom)", hr);
                return false;
            }
        }
        g_state.m_uBloomWidth = uBloomWidth;
        g_state.m_uBloomHeight = uBloomHeight;
    }
    // Written only after all targets exist; ApplyPostProcessing compares these with the back
    // buffer to notice a new size.
    g_state.m_uTargetWidth = uWidth;
    g_state.m_uTargetHeight = uHeight;
    return true;
}

} // namespace

// A higher level lowers the threshold and raises scale and strength, so more of the picture glows,
// and more strongly.
BloomParameters GetBloomParameters(int32_t nBloom) {
    return nBloom == 2 ? BloomParameters{0.55f, 2.0f, 0.9f} : BloomParameters{0.7f, 1.6f, 0.55f};
}

// Never returns 0, since the blur passes divide by the result: 1080 gives 270, 2 gives 1.
uint32_t BloomSide(uint32_t uSide) {
    return uSide > 3 ? uSide >> 2 : 1;
}

// Settings of 0 give the neutral values (0, 1, 1, 0). Contrast 20 gives 1.2, saturation -50 gives
// 0, sharpen 10 gives 0.15.
void GetCompositeColorConstants(const ClientSettings& rSettings, float afOut[4]) {
    afOut[0] = float(rSettings.m_nPostBrightness) * 0.004f;
    afOut[1] = float(rSettings.m_nContrast) * 0.01f + 1.0f;
    afOut[2] = float(rSettings.m_nSaturation) * 0.02f + 1.0f;
    afOut[3] = float(rSettings.m_nSharpen) * 0.015f;
}

bool HasToneSettings() {
    const ClientSettings& rSettings = GetSettings();
    return rSettings.m_nPostBrightness != 0 || rSettings.m_nContrast != 0 || rSettings.m_nSaturation != 0 ||
           rSettings.m_nSharpen != 0;
}

// Reads the settings on each call, so a change counts from the next frame without any notice to
// this module.
bool IsPostProcessingWanted() {
    const ClientSettings& rSettings = GetSettings();
    // PostFX stores 1 when the settings file switched it off.
    return !g_state.m_bDisabled && rSettings.m_nPostFX != 1 &&
           (HasToneSettings() || rSettings.m_nFXAA == 1 || rSettings.m_nBloom != 0);
}

// Keeps the shaders, which survive a device reset in Direct3D 9, and leaves the disabled flag as
// it is.
void InvalidatePostProcessing() {
    ReleaseTargets();
}

void ReleasePostProcessing() {
    ReleaseTargets();
    for (IDirect3DPixelShader9*& rShader : g_state.m_apShaders) {
        SafeRelease(rShader);
    }
}

// Shaders and targets are gone on return, so a caller must stop using them at once. The flag set
// here keeps the same failure from being logged every frame. E_FAIL is printed as 80004005.
void DisablePostProcessing(const char* szWhat, HRESULT hrResult) {
    WriteLogLine("PostFX off: %s failed %08X\r\n", szWhat, static_cast<uint32_t>(hrResult));
    g_state.m_bDisabled = true;
    ReleasePostProcessing();
}

void SetPostSampler(uint32_t uSampler, uint32_t dwFilter, uint32_t dwAddress) {
    if (g_pRenderDevice == nullptr) {
        return;
    }
    const int32_t nSampler = static_cast<int32_t>(uSampler);
    g_pRenderDevice->SetSamplerState(nSampler, D3DSAMP_MINFILTER, static_cast<int32_t>(dwFilter));
    g_pRenderDevice->SetSamplerState(nSampler, D3DSAMP_MAGFILTER, static_cast<int32_t>(dwFilter));
    // The module's targets have a single level, so there are no mipmaps to filter.
    g_pRenderDevice->SetSamplerState(nSampler, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    g_pRenderDevice->SetSamplerState(nSampler, D3DSAMP_ADDRESSU, static_cast<int32_t>(dwAddress));
    g_pRenderDevice->SetSamplerState(nSampler, D3DSAMP_ADDRESSV, static_cast<int32_t>(dwAddress));
}

// Direct3D 9 puts pixel centres on whole coordinates, so the shift by half a pixel lines texels up
// with pixels. For width 4 the quad runs from -0.5 to 3.5, and pixel 0 gets u = 0.5 / 4 = 0.125,
// the centre of texel 0.
void DrawPostQuad(uint32_t uWidth, uint32_t uHeight) {
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return;
    }
    struct PostVertex {
        float x, y, z, rhw, u, v;
    };
    // The size must match the vertex format set below: four floats of position and two of texture
    // coordinates.
    static_assert(sizeof(PostVertex) == 24);
    const float fRight = float(uWidth) - 0.5f;
    const float fBottom = float(uHeight) - 0.5f;
    const PostVertex aQuad[4] = {
        {-0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.0f},
        {fRight, -0.5f, 0.0f, 1.0f, 1.0f, 0.0f},
        {-0.5f, fBottom, 0.0f, 1.0f, 0.0f, 1.0f},
        {fRight, fBottom, 0.0f, 1.0f, 1.0f, 1.0f},
    };
    IDirect3DDevice9* pDevice = g_pRenderDevice->m_pDevice;
    pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
    pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(PostVertex));
}

// pfConstants must hold four floats for each of the uConstantCount registers. With a target given,
// the previous render target and depth surface are put back afterwards, so passes can follow one
// another freely; shader, texture and sampler stay set for the caller to undo.
void RunPostPass(IDirect3DPixelShader9* pShader, IDirect3DTexture9* pSource, uint32_t dwFilter,
                 IDirect3DSurface9* pTarget, const float* pfConstants, uint32_t uConstantCount, uint32_t uWidth,
                 uint32_t uHeight) {
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return;
    }
    IDirect3DDevice9* pDevice = g_pRenderDevice->m_pDevice;
    IDirect3DSurface9* pKeptTarget = nullptr;
    IDirect3DSurface9* pKeptDepth = nullptr;
    if (pTarget != nullptr) {
        // Both getters add a reference, which is why the kept surfaces are released at the end.
        pDevice->GetRenderTarget(0, &pKeptTarget);
        pDevice->GetDepthStencilSurface(&pKeptDepth);
        // Setting a render target also sets the viewport to the whole target.
        pDevice->SetRenderTarget(0, pTarget);
        // Passes use no depth, and without a depth surface the target need not match one in size.
        pDevice->SetDepthStencilSurface(nullptr);
    }
    g_pRenderDevice->SetTexture(0, pSource);
    SetPostSampler(0, dwFilter, D3DTADDRESS_CLAMP);
    pDevice->SetPixelShader(pShader);
    pDevice->SetPixelShaderConstantF(0, pfConstants, uConstantCount);
    DrawPostQuad(uWidth, uHeight);
    if (pTarget != nullptr) {
        if (pKeptTarget != nullptr) {
            pDevice->SetRenderTarget(0, pKeptTarget);
        }
        // Also right when no depth surface was bound before: null is then set again.
        pDevice->SetDepthStencilSurface(pKeptDepth);
        SafeRelease(pKeptTarget);
        SafeRelease(pKeptDepth);
    }
    PostPassRecord record{};
    record.eShader = KindOfShader(pShader);
    record.eSource = KindOfTexture(pSource);
    record.eTarget = KindOfSurface(pTarget);
    // The journal has room for three registers of four floats; the device above still receives the
    // full count.
    record.uConstantCount = uConstantCount < 3 ? uConstantCount : 3;
    std::memcpy(record.afConstants, pfConstants, record.uConstantCount * 4 * sizeof(float));
    record.uWidth = uWidth;
    record.uHeight = uHeight;
    g_vPasses.push_back(record);
}

// Must be called inside an open scene and leaves one open. The order is fixed: resources, copy of
// the picture, FXAA, bloom, composite, then restoring.
void ApplyPostProcessing() {
    // Cleared before the wanted check, so a frame without post-processing shows an empty journal.
    g_vPasses.clear();
    if (!IsPostProcessingWanted() || g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return;
    }
    RenderDevice& rDevice = *g_pRenderDevice;
    IDirect3DDevice9* pDevice = rDevice.m_pDevice;
    const ClientSettings& rSettings = GetSettings();

    // The composite shader is made first and kept, so its absence means nothing has been created
    // yet and the capability check runs only then.
    if (Shader(PostShader::Composite) == nullptr) {
        D3DCAPS9 caps{};
        // The low word holds the version, major byte first: 2.0 reads 0x0200 and 3.0 reads 0x0300.
        if (FAILED(pDevice->GetDeviceCaps(&caps)) || (caps.PixelShaderVersion & 0xFFFF) < 0x0200) {
            DisablePostProcessing("pixel shader 2.0 support", E_FAIL);
            return;
        }
    }
    if (!CreateShaders(pDevice, rSettings)) {
        return;
    }

    uint32_t uWidth = rDevice.m_BackBufferDesc.Width;
    uint32_t uHeight = rDevice.m_BackBufferDesc.Height;
    // Falls back to the render size while the back buffer description is empty; if both are zero
    // the frame is skipped, which also avoids dividing by zero below.
    if (uWidth == 0 || uHeight == 0) {
        uWidth = rDevice.m_uRenderWidth;
        uHeight = rDevice.m_uRenderHeight;
    }
    if (uWidth == 0 || uHeight == 0) {
        return;
    }
    if (Target(PostTarget::Scene).m_pTexture == nullptr || uWidth != g_state.m_uTargetWidth ||
        uHeight != g_state.m_uTargetHeight) {
        if (!CreateTargets(pDevice, rSettings, uWidth, uHeight)) {
            return;
        }
    }

    // The world as drawn so far becomes the scene texture.
    IDirect3DSurface9* pBackBuffer = nullptr;
    // A failure here skips only this frame and does not switch the effect off.
    if (FAILED(pDevice->GetRenderTarget(0, &pBackBuffer)) || pBackBuffer == nullptr) {
        return;
    }
    pDevice->EndScene();
    const HRESULT hrCopy =
        pDevice->StretchRect(pBackBuffer, nullptr, Target(PostTarget::Scene).m_pSurface, nullptr, D3DTEXF_NONE);
    // Reopened before the result is looked at, so the caller can go on drawing after a failed copy
    // too.
    pDevice->BeginScene();
    SafeRelease(pBackBuffer);
    if (FAILED(hrCopy)) {
        DisablePostProcessing("StretchRect", hrCopy);
        return;
    }

    IDirect3DVertexShader9* pKeptShader = nullptr;
    IDirect3DVertexDeclaration9* pKeptDeclaration = nullptr;
    // Saved because clearing the vertex shader here and SetFVF in DrawPostQuad replace both.
    pDevice->GetVertexShader(&pKeptShader);
    pDevice->GetVertexDeclaration(&pKeptDeclaration);
    pDevice->SetVertexShader(nullptr);
    // Each pass has to overwrite its whole target, so whatever could reject, blend or tint a pixel
    // is turned off. These states are not put back at the end.
    rDevice.SetRenderState(D3DRS_ZENABLE, 0);
    rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    rDevice.SetRenderState(D3DRS_FOGENABLE, 0);
    rDevice.SetRenderState(D3DRS_LIGHTING, 0);
    rDevice.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    rDevice.SetRenderState(D3DRS_STENCILENABLE, 0);

    const float fTexelX = 1.0f / float(uWidth);
    const float fTexelY = 1.0f / float(uHeight);
    IDirect3DTexture9* pCompositeSource = Target(PostTarget::Scene).m_pTexture;

    // The texture test skips the pass when no FXAA target exists; the composite then reads the
    // unsmoothed scene.
    if (rSettings.m_nFXAA == 1 && Target(PostTarget::Fxaa).m_pTexture != nullptr) {
        const float afFxaa[4] = {fTexelX, fTexelY, 0.0f, 0.0f};
        RunPostPass(Shader(PostShader::Fxaa), Target(PostTarget::Scene).m_pTexture, D3DTEXF_LINEAR,
                    Target(PostTarget::Fxaa).m_pSurface, afFxaa, 1, uWidth, uHeight);
        pCompositeSource = Target(PostTarget::Fxaa).m_pTexture;
    }

    // Stays 0 when bloom does not run, and later tells the cleanup whether stage 1 was used.
    float fStrength = 0.0f;
    if (rSettings.m_nBloom != 0 && Target(PostTarget::BloomA).m_pTexture != nullptr) {
        const BloomParameters params = GetBloomParameters(rSettings.m_nBloom);
        const uint32_t uBloomWidth = g_state.m_uBloomWidth;
        const uint32_t uBloomHeight = g_state.m_uBloomHeight;
        // The bright pass reads the full-size scene, so it gets the scene's texel size although it
        // draws at quarter size.
        const float afBright[8] = {fTexelX, fTexelY, 0.0f, 0.0f, params.fThreshold, params.fScale, 0.0f, 0.0f};
        RunPostPass(Shader(PostShader::Bright), Target(PostTarget::Scene).m_pTexture, D3DTEXF_LINEAR,
                    Target(PostTarget::BloomA).m_pSurface, afBright, 2, uBloomWidth, uBloomHeight);
        // Blurring goes across from A to B, then down from B back to A, because a texture cannot
        // be read while it is being drawn to. The result ends in A.
        const float afAcross[4] = {1.0f / float(uBloomWidth), 0.0f, 0.0f, 0.0f};
        RunPostPass(Shader(PostShader::Blur), Target(PostTarget::BloomA).m_pTexture, D3DTEXF_LINEAR,
                    Target(PostTarget::BloomB).m_pSurface, afAcross, 1, uBloomWidth, uBloomHeight);
        const float afDown[4] = {0.0f, 1.0f / float(uBloomHeight), 0.0f, 0.0f};
        RunPostPass(Shader(PostShader::Blur), Target(PostTarget::BloomB).m_pTexture, D3DTEXF_LINEAR,
                    Target(PostTarget::BloomA).m_pSurface, afDown, 1, uBloomWidth, uBloomHeight);
        rDevice.SetTexture(1, Target(PostTarget::BloomA).m_pTexture);
        SetPostSampler(1, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        fStrength = params.fStrength;
    }

    // Three registers: texel size, colour constants, then bloom strength; elements not named start
    // at zero.
    float afComposite[12] = {fTexelX, fTexelY, 0.0f, 0.0f};
    GetCompositeColorConstants(rSettings, &afComposite[4]);
    afComposite[8] = fStrength;
    // The null target means the back buffer, still bound from before. Source and output have equal
    // size, so point sampling takes each texel exactly.
    RunPostPass(Shader(PostShader::Composite), pCompositeSource, D3DTEXF_POINT, nullptr, afComposite, 3, uWidth,
                uHeight);

    pDevice->SetPixelShader(nullptr);
    if (fStrength > 0.0f) {
        // Unbound so that the bloom target is not still set as a texture when the next frame draws
        // into it.
        rDevice.SetTexture(1, nullptr);
        rDevice.SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        rDevice.SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    }
    rDevice.SetTexture(0, nullptr);
    rDevice.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    rDevice.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    // The getters added references, so both are released once they are set again.
    pDevice->SetVertexShader(pKeptShader);
    pDevice->SetVertexDeclaration(pKeptDeclaration);
    SafeRelease(pKeptShader);
    SafeRelease(pKeptDeclaration);
}

const PostProcessState& GetPostProcessState() {
    return g_state;
}

// The reference stays valid, but its contents change with the next ApplyPostProcessing or
// ResetPostProcessing.
const std::vector<PostPassRecord>& GetLastPostPasses() {
    return g_vPasses;
}

// The one place that clears the disabled flag; shaders and targets are then made afresh on the
// next wanted frame.
void ResetPostProcessing() {
    ReleasePostProcessing();
    g_state.m_bDisabled = false;
    g_vPasses.clear();
}
