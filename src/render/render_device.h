// RenderDevice: the game's one render device over the framework: shaders, lights, transforms, the state
// caches and render modes, the frame with lost-device recovery, the text surface and the frame-rate line.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/d3dx9.h"
#include "platform/text/text_surface.h"
#include "render/d3d_device.h"

namespace plat {
struct DEVMODE;
}

class KXFont2;
class TextureManager;
class MeshManager;

// Pre-transformed screen vertex: XYZRHW | DIFFUSE | TEX1 (28 bytes).
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t dwColor;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// The same with a second pair of texture coordinates (36 bytes).
struct ScreenVertex2 {
    float x, y, z, rhw;
    uint32_t dwColor;
    float u, v;
    float u2, v2;
};
static_assert(sizeof(ScreenVertex2) == 36);

constexpr int kTextureCacheStages = 8;
constexpr int kRenderStateCacheSize = 256;
constexpr int kTextureStageStateCacheSize = 29;
constexpr int kSamplerStateCacheSize = 14;
constexpr int kSkinShaderCount = 8;
constexpr int kEffectVertexShaderCount = 4;
constexpr int kEffectPixelShaderCount = 6;
constexpr uint32_t kViewportErrorCode = 0x10000006;

class RenderDevice : public D3DDevice {
public:
    RenderDevice(uint32_t uRenderWidth, uint32_t uRenderHeight, uint32_t uColorDepth, int32_t nFullscreen);
    ~RenderDevice() override;

    // Device, texture manager, overlay label, sprite, shaders and caches; 1 on success, 0 after a log line.
    int32_t Init(plat::HWND hWnd);
    plat::HRESULT RestoreDeviceObjects() override;
    plat::HRESULT InvalidateDeviceObjects() override;
    void ReleaseAll();
    int32_t InitMeshManager();

    // Display mode of the desktop while running full screen.
    void ApplyDisplayMode();
    void RestoreDesktopMode();
    int32_t ChangeDisplayMode(uint32_t uWidth, uint32_t uHeight, uint32_t uBits, uint32_t uRefresh);
    // The listed display mode of the desktop's width, height and depth; false when none is listed.
    static bool FindDesktopMode(plat::DEVMODE* pMode);
    plat::HRESULT AcceptDeviceCaps(const plat::D3DCAPS9& rCaps, uint32_t dwBehaviorFlags, plat::D3DFORMAT eFormat);

    // Frame: 0 from BeginFrame means "do not draw this frame".
    int32_t BeginFrame(int32_t nClear);
    int32_t EndFrame(int32_t nPresent);

    // Transforms.
    plat::HRESULT SetViewport(uint32_t uX, uint32_t uY, uint32_t uWidth, uint32_t uHeight);
    plat::HRESULT SetProjection();
    int32_t SetCameraView(float fEyeX, float fEyeY, float fEyeZ, float fTargetX, float fTargetY, float fTargetZ);
    int32_t SetOverlayCamera();
    void GetPickRay(plat::D3DXVECTOR3* pOrigin, plat::D3DXVECTOR3* pDirection);

    // Cached setters: a call that would not change the device costs no device call.
    void SetRenderState(int32_t nState, int32_t nValue);
    void SetTextureStageState(int32_t nStage, int32_t nState, int32_t nValue);
    void SetSamplerState(int32_t nSampler, int32_t nState, int32_t nValue);
    void SetTexture(int32_t nStage, plat::IDirect3DBaseTexture9* pTexture);
    int32_t SetRenderMode(int32_t nMode);
    int32_t ResetStateCaches();

    // Shaders from "Shader\skinmesh%d.bin", "Shader\vseffect%d.bin", "Shader\pseffect%d.bin".
    int32_t LoadVertexShaders();
    int32_t LoadPixelShaders();
    void ReleaseShaders();
    void ReleaseSkinShaders();
    void ReleaseEffectVertexShaders();
    void ReleasePixelShaders();

    // The GDI text surface with the UI font (created at restore, deleted at invalidation).
    void CreateTextSurface();
    void DeleteTextSurface();

    // Part of a label texture (512 x 128) as a screen quad at (x, y); no texture draws a plain rectangle.
    void DrawLabelQuad(float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX, float fY,
                       plat::IDirect3DTexture9* pTexture, uint32_t dwColor, float fScaleX, float fScaleY);

    uint32_t m_dwGlowClockStart = 0;
    plat::D3DVIEWPORT9 m_Viewport{};
    // Pixels the field's side windows keep free at the right of the view (0 none): the projection, the
    // pick ray, world clicks and labels use the render width less it.
    int32_t m_nViewRightMargin = 0;
    uint32_t m_uViewportOffsetY = 0;
    plat::D3DXMATRIX m_matProjection{};
    plat::D3DXMATRIX m_matView{};
    plat::D3DXMATRIX m_matWorld{};
    plat::D3DXVECTOR3 m_vEye{};
    plat::D3DXVECTOR3 m_vTarget{};
    plat::IDirect3DBaseTexture9* m_apTextureCache[kTextureCacheStages] = {};
    plat::IDirect3DSurface9* m_pBackBufferSurface = nullptr;
    plat::IDirect3DSurface9* m_pDepthSurface = nullptr;
    plat::IDirect3DVertexShader9* m_apSkinVertexShaders[kSkinShaderCount] = {};
    plat::IDirect3DVertexDeclaration9* m_apSkinDeclarations[kSkinShaderCount] = {};
    plat::IDirect3DVertexDeclaration9* m_apEffectDeclarations[kEffectVertexShaderCount] = {};
    plat::IDirect3DVertexShader9* m_apEffectVertexShaders[kEffectVertexShaderCount] = {};
    plat::IDirect3DPixelShader9* m_apEffectPixelShaders[kEffectPixelShaderCount] = {};
    plat::D3DCOLORVALUE m_LightColor0{1.0f, 1.0f, 1.0f, 1.0f};
    plat::D3DCOLORVALUE m_LightColor1{1.0f, 1.0f, 1.0f, 1.0f};
    // The scene's ambient colour (r, g, b), set by the sky with the light colour.
    plat::D3DCOLORVALUE m_SceneAmbient{0.69f, 0.69f, 0.69f, 1.0f};
    plat::ID3DXSprite* m_pSprite = nullptr;
    std::unique_ptr<KXFont2> m_pOverlayLabel;
    std::unique_ptr<TextureManager> m_pTextureManager;
    std::unique_ptr<MeshManager> m_pMeshManager;
    ScreenVertex m_aQuad[4] = {};
    ScreenVertex m_aQuad10[10] = {};
    ScreenVertex2 m_aQuads2[3][4] = {};
    plat::D3DLIGHT9 m_aLights[2] = {};
    plat::HFONT m_hUIFont = nullptr;
    plat::HDC m_hLabelDC = nullptr;
    plat::HBITMAP m_hLabelBitmap = nullptr;
    plat::BITMAPINFO m_LabelBitmapInfo{};
    void* m_pLabelBits = nullptr;
    int32_t m_nSkinningConstant = 16;
    int32_t m_nCharacterSkinningConstant = 24;
    int32_t m_anRenderStateCache[kRenderStateCacheSize];
    int32_t m_anTextureStageCache[kTextureCacheStages][kTextureStageStateCacheSize];
    int32_t m_anSamplerCache[kTextureCacheStages][kSamplerStateCacheSize];
    // Whether a cache entry holds what the device has: -1 is a value too (a white colour), not only "unknown".
    bool m_abRenderStateKnown[kRenderStateCacheSize] = {};
    bool m_abTextureStageKnown[kTextureCacheStages][kTextureStageStateCacheSize] = {};
    bool m_abSamplerKnown[kTextureCacheStages][kSamplerStateCacheSize] = {};
    uint32_t m_dwFogColor = 0;
    uint32_t m_dwClearColor = 0;
    int32_t m_nFogEnable = 1;
    int32_t m_nStatistics = 1;
    float m_fFogStartBase = 60.0f;
    float m_fFogEndBase = 156.0f;
    int32_t m_nFullscreen = 0;
    int32_t m_nMeshManagerReady = 0; // 1 once the mesh lists loaded; the server select shows the cursor then
    int32_t m_nCapability = 64;
    int32_t m_nAnisotropy = 0;
    float m_fFrameRate = 0.0f;
    // 1 selects the simple terrain path and material (the view distance is m_fFogEndBase).
    int32_t m_bSimpleRendering = 0;

    // The frame-rate line: frames counted since the last computation and its time in seconds.
    uint32_t m_uFpsFrames = 0;
    double m_dFpsTime = 0.0;
    char m_szFpsText[32] = {};
    // The frame-rate line is drawn while this is set (the chat word "fps" flips it).
    int32_t m_bShowFps = 1;
    // The draw walk's effect pass; the frame end sets it again, so "effects2" switches it for one frame.
    int32_t m_bEffectPass = 1;
    // The adapter switch "effects2" flips: -1 until chosen, then 1..4 for the graphics family (0 or 2), the
    // Matrox, old-NVIDIA and simple-rendering flags (0 or 1); m_bPostSwitchedOff says whether the last flip
    // went to 0.
    int32_t m_nPostMode = -1;
    int32_t m_bPostSwitchedOff = 0;
    // The desktop display mode recorded by ApplyDisplayMode.
    uint32_t m_uDesktopWidth = 0;
    uint32_t m_uDesktopHeight = 0;
    uint32_t m_uDesktopBits = 0;
    uint32_t m_uDesktopRefresh = 0;

private:
    int32_t SetWorldRenderMode();
    void FillQuadTemplates();
    void ChooseClearColor();
};

// Installs (or removes) the render device's part of the object manager's drawing hooks.
void InstallRenderDeviceHooks(bool bInstall);

extern RenderDevice* g_pRenderDevice;
extern float g_fRenderScaleX;
extern float g_fRenderScaleY;
// The same factors under the names the world objects use.
extern float& g_fUIScaleX;
extern float& g_fUIScaleY;
extern float g_fFarClipDistance;
constexpr float kNearClipBase = 0.69f;
constexpr float kFieldOfViewFactor = 0.25f;
// The large dynamic texture size (256 x 256, 512 x 512 when the device takes textures wider than 256).
extern int32_t g_nLargeTextureWidth;
extern int32_t g_nLargeTextureHeight;
extern int32_t& g_nMiniMapWidth;
extern int32_t& g_nMiniMapHeight;
extern int32_t g_nDeviceResetFailures;
