// The front end's shadow of device state, in small plain-data buckets with one dirty bit each. The
// back end receives the whole record and the mask of buckets changed since its last flush.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

namespace plat {

// A back-end object; 0 is "none".
using GfxHandle = uint32_t;

constexpr uint32_t kMaxTextureStages = 8; // stages the pipeline uses
constexpr uint32_t kMaxBoundStages = 10;  // stages SetTexture accepts (8 and 9 are kept, never sampled)
constexpr uint32_t kMaxSamplers = 16;     // pixel samplers
constexpr uint32_t kMaxLights = 8;        // light indices 0..7
constexpr uint32_t kMaxWorldMatrices = 4; // D3DTS_WORLDMATRIX(0..3)
constexpr uint32_t kMaxStreams = 4;
constexpr uint32_t kMaxVertexElements = 16;
constexpr uint32_t kMaxVsConstantsF = 256;
constexpr uint32_t kMaxPsConstantsF = 32;
constexpr uint32_t kMaxConstantsI = 16;
constexpr uint32_t kMaxConstantsB = 16;

// Dirty buckets.
enum GfxDirty : uint32_t {
    kDirtyDepthStencil = 1u << 0, // ZENABLE, ZFUNC, ZWRITEENABLE, stencil, depth bias
    kDirtyBlend = 1u << 1,        // blending, alpha test, colour write, texture factor
    kDirtyRaster = 1u << 2,       // fill, shade, cull, clipping, dither, multisample, scissor, lines, points
    kDirtyFog = 1u << 3,
    kDirtyLighting = 1u << 4, // lighting render states, lights, material
    kDirtyTransforms = 1u << 5,
    kDirtyStages = 1u << 6,   // texture-stage states (see m_dwStageDirty)
    kDirtySamplers = 1u << 7, // sampler states (see m_dwSamplerDirty)
    kDirtyTextures = 1u << 8, // bound textures
    kDirtyViewport = 1u << 9,
    kDirtyTargets = 1u << 10, // render target and depth-stencil surface
    kDirtyShaders = 1u << 11,
    kDirtyVsConstants = 1u << 12,
    kDirtyPsConstants = 1u << 13,
    kDirtyVertexInput = 1u << 14, // vertex layout, streams, indices
    kDirtyAll = (1u << 15) - 1,
};

// Vertex input as the back end binds it, derived from an FVF or a declaration.
struct GfxVertexAttribute {
    uint8_t byStream;
    uint8_t byType;  // D3DDECLTYPE
    uint8_t byUsage; // D3DDECLUSAGE
    uint8_t byUsageIndex;
    uint16_t wOffset;
};

struct GfxVertexLayout {
    DWORD dwFVF;          // 0 when a declaration is in use
    uint32_t uCount;      // attributes in use
    uint32_t uFvfStride;  // vertex size an FVF implies (0 for a declaration)
    bool bPretransformed; // XYZRHW / POSITIONT: no vertex processing
    GfxVertexAttribute aAttr[kMaxVertexElements];
};

struct GfxStream {
    GfxHandle hBuffer;
    UINT uOffset;
    UINT uStride;
};

struct GfxTargetInfo {
    GfxHandle hImage; // 0: none
    UINT uLevel;
    UINT uWidth;
    UINT uHeight;
    D3DFORMAT eFormat;
};

struct GfxLightSlot {
    D3DLIGHT9 light;
    bool bSet;
    bool bEnabled;
};

struct DeviceState {
    DWORD aRender[kRenderStateCount];
    DWORD aStage[kMaxBoundStages][kTextureStageStateCount]; // stages 8 and 9 are kept, never used
    DWORD aSampler[kMaxSamplers][kSamplerStateCount];
    GfxHandle aTexture[kMaxBoundStages];
    DWORD dwStageDirty;   // one bit per stage
    DWORD dwSamplerDirty; // one bit per sampler

    D3DMATRIX matView;
    D3DMATRIX matProjection;
    D3DMATRIX aWorld[kMaxWorldMatrices];
    D3DMATRIX aTextureMatrix[kMaxTextureStages];

    GfxLightSlot aLight[kMaxLights];
    D3DMATERIAL9 material;
    D3DVIEWPORT9 viewport;

    GfxTargetInfo renderTarget;
    GfxTargetInfo depthStencil;

    GfxHandle hVertexShader;
    GfxHandle hPixelShader;
    bool bSoftwareVertexProcessing;

    GfxVertexLayout layout;
    GfxStream aStream[kMaxStreams];
    GfxHandle hIndices;
    D3DFORMAT eIndexFormat;

    float aVsConstF[kMaxVsConstantsF][4];
    int aVsConstI[kMaxConstantsI][4];
    BOOL aVsConstB[kMaxConstantsB];
    float aPsConstF[kMaxPsConstantsF][4];
    int aPsConstI[kMaxConstantsI][4];
    BOOL aPsConstB[kMaxConstantsB];
};

// Direct3D 9's documented defaults for a new or reset device.
void InitDefaultDeviceState(DeviceState& state);

// The dirty bucket a render state belongs to.
GfxDirty RenderStateBucket(D3DRENDERSTATETYPE eState);

// Derives the vertex layout of an FVF; false when the FVF is malformed.
bool LayoutFromFVF(DWORD dwFVF, GfxVertexLayout& layout);
// Derives the layout of a declaration (ended by D3DDECL_END); false when malformed.
bool LayoutFromDeclaration(const D3DVERTEXELEMENT9* pElements, uint32_t uCount, GfxVertexLayout& layout);
// Bytes of one declaration element type, 0 for an unknown type.
uint32_t DeclTypeSize(uint32_t uType);

} // namespace plat
