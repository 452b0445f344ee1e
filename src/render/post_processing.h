// Post-processing after the world is drawn: the back buffer is copied into a texture and redrawn through
// up to four full-screen ps_2_0 passes (FXAA; bright pass and two blur passes for bloom; a composite of
// sharpening, bloom, contrast, brightness and saturation). A failure switches it off for the run with
// one log line. The render device invalidates and releases it with its own device objects.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "render/post_shaders.h"

struct ClientSettings;

// A render-target texture and its top-level surface.
struct PostProcessTarget {
    plat::IDirect3DTexture9* m_pTexture = nullptr;
    plat::IDirect3DSurface9* m_pSurface = nullptr;
};

enum class PostTarget : int { BackBuffer = -1, Scene = 0, Fxaa = 1, BloomA = 2, BloomB = 3 };
constexpr int kPostTargetCount = 4;

struct PostProcessState {
    plat::IDirect3DPixelShader9* m_apShaders[kPostShaderCount] = {};
    PostProcessTarget m_aTargets[kPostTargetCount];
    uint32_t m_uTargetWidth = 0; // 0 while no targets exist
    uint32_t m_uTargetHeight = 0;
    uint32_t m_uBloomWidth = 0;
    uint32_t m_uBloomHeight = 0;
    bool m_bDisabled = false;
};

// Threshold, scale and strength of a bloom level (1 or 2; other non-zero levels take level 1's).
struct BloomParameters {
    float fThreshold;
    float fScale;
    float fStrength;
};
BloomParameters GetBloomParameters(int32_t nBloom);
// The quarter size of a bloom target side: side >> 2, or 1 for sides of 3 or less.
uint32_t BloomSide(uint32_t uSide);
// c1 of the composite pass: (PostBrightness x 0.004, Contrast x 0.01 + 1, Saturation x 0.02 + 1,
// Sharpen x 0.015).
void GetCompositeColorConstants(const ClientSettings& rSettings, float afOut[4]);

// One pass of the last frame: program, source and target, the constants from c0 on, the quad size.
struct PostPassRecord {
    PostShader eShader;
    PostTarget eSource;
    PostTarget eTarget;
    float afConstants[12];
    uint32_t uConstantCount;
    uint32_t uWidth;
    uint32_t uHeight;
};

// Once per frame between the world and the previews; does nothing unless post-processing is wanted.
void ApplyPostProcessing();
// Not disabled, PostFX not off, and tone settings, FXAA or bloom asked for.
bool IsPostProcessingWanted();
// Any of PostBrightness, Contrast, Saturation, Sharpen non-zero.
bool HasToneSettings();
// Releases the render targets (they are made again on the next frame); called at every invalidation.
void InvalidatePostProcessing();
// Releases the render targets and the shaders; called when the render device releases everything.
void ReleasePostProcessing();
// Logs "PostFX off: <what> failed <result>", sets the disabled flag and releases everything.
void DisablePostProcessing(const char* szWhat, plat::HRESULT hrResult);

// One full-screen pass into the target surface (null: the current render target).
void RunPostPass(plat::IDirect3DPixelShader9* pShader, plat::IDirect3DTexture9* pSource, uint32_t dwFilter,
                 plat::IDirect3DSurface9* pTarget, const float* pfConstants, uint32_t uConstantCount, uint32_t uWidth,
                 uint32_t uHeight);
void SetPostSampler(uint32_t uSampler, uint32_t dwFilter, uint32_t dwAddress);
// Four XYZRHW | TEX1 vertices covering width x height with D3D's half-pixel shift, as a strip.
void DrawPostQuad(uint32_t uWidth, uint32_t uHeight);

// test seam: tests look at what it holds
const PostProcessState& GetPostProcessState();
// The passes the last ApplyPostProcessing ran, in order.
// test seam: tests look at what it holds
const std::vector<PostPassRecord>& GetLastPostPasses();
// Releases everything and clears the disabled flag: a fresh run (tests).
// test seam: tests go back to the program's start state
void ResetPostProcessing();
