// Inside the OpenGL back end: its objects (images, buffers, shaders, programs), the packed keys of the
// generated fixed-function programs, and the device class whose members the device_gl*.cpp files
// implement by concern.
//
// Conventions: every render target (the back buffer included) is a framebuffer object drawn upside
// down, so GL row 0 holds Direct3D's top row: viewports, scissors and read-backs use Direct3D's
// coordinates unchanged, textures drawn into read with Direct3D's v, and Present flips once.
#pragma once
#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_gl.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/shader/shader_translator.h"

namespace plat::gl {

// ---- Formats -------------------------------------------------------------------------------------

struct GlFormat {
    GLint nInternal = 0;
    GLenum eFormat = 0; // upload and read-back layout of the Direct3D bytes
    GLenum eType = 0;
    bool bCompressed = false;
};

// Texture formats this back end stores; false for any other. Without S3TC, DXT levels are decoded to
// 32-bit texels (bDecode).
bool TextureFormatOf(D3DFORMAT e, bool bS3tc, GlFormat& out, bool& bDecode);
// Colour render-target and depth-stencil formats, with the internal formats to try in order.
bool TargetFormatsOf(D3DFORMAT e, std::vector<GLenum>& vInternal, GlFormat& out);

// ---- Fixed-function keys -------------------------------------------------------------------------

// Every field is a byte, so the keys hash and compare as bytes.
struct FfVertexKey {
    uint8_t byPretransformed;
    uint8_t byNormal;
    uint8_t byDiffuse;
    uint8_t bySpecular;
    uint8_t abySetSize[8]; // components of each texture-coordinate set the vertices carry (0: none)
    uint8_t byLighting;
    uint8_t abyLight[8]; // 0 off, 1 directional, 2 point
    uint8_t byNormalize;
    uint8_t byLocalViewer;
    uint8_t bySpecularEnable;
    uint8_t abyMaterialSource[4]; // diffuse, specular, ambient, emissive: D3DMCS_ (resolved to what exists)
    uint8_t byFog;                // 0 none, 1 linear over depth, 2 linear over range, 3 specular alpha
    uint8_t byFlat;
    uint8_t abyStageSet[8];   // texture-coordinate set of the stage (0xFF: none, the output stays 0,0,0,1)
    uint8_t abyStageGen[8];   // 0 the set, 1 camera-space position, 2 camera-space reflection vector
    uint8_t abyStageCount[8]; // texture transform count (0: no transform)
    bool operator==(const FfVertexKey& o) const;
};
static_assert(sizeof(FfVertexKey) == 54);

struct FfStageKey {
    uint8_t byColorOp;
    uint8_t byColorArg1;
    uint8_t byColorArg2;
    uint8_t byAlphaOp;
    uint8_t byAlphaArg1;
    uint8_t byAlphaArg2;
    uint8_t byTexture; // a texture is bound
    uint8_t byCoord;   // the texture-coordinate varying the stage reads
};

struct FfFragmentKey {
    FfStageKey aStage[8]; // stages before the first disabled one; the rest zero
    uint8_t byStages;
    uint8_t bySpecular;
    uint8_t byFog;
    uint8_t byAlphaFunc; // D3DCMPFUNC, 0 without alpha test
    uint8_t byFlat;
    // Blending leaves the target unchanged where the alpha is 0 and no depth is written: such fragments
    // are discarded, so the rasterizer skips their blend.
    uint8_t byDiscardClear;
    uint8_t abyPad[2];
    bool operator==(const FfFragmentKey& o) const;
};
static_assert(sizeof(FfFragmentKey) == 72);

struct KeyHash {
    size_t operator()(const FfVertexKey& k) const;
    size_t operator()(const FfFragmentKey& k) const;
};

// Keys from the device state; D3DERR_NOTAVAILABLE after one log line for a state this pipeline does
// not implement. uTexcoordMask: the stages whose texture coordinates the fragment side reads.
// dwOpaqueTextures: the stages whose bound texture has no alpha channel (its alpha reads as 1).
HRESULT BuildVertexKey(const DeviceState& s, uint32_t uTexcoordMask, FfVertexKey& key);
HRESULT BuildFragmentKey(const DeviceState& s, bool bVertexShader, uint32_t dwOpaqueTextures, FfFragmentKey& key);
// Whether a texture of this internal format samples an alpha of exactly 1.
bool SamplesOpaqueAlpha(GLint nInternal);
// Render states outside the programs: blending, depth, culling, stencil, fill, the off-switches.
HRESULT CheckFixedStates(const DeviceState& s, bool bFixedVertex);
// A sampler's filters and addressing.
HRESULT CheckSamplerStates(const DWORD* pSampler);

// GLSL 1.20 of the fixed-function programs; both follow the varying contract.
std::string GenerateVertexProgram(const FfVertexKey& key);
std::string GenerateFragmentProgram(const FfFragmentKey& key);

// Built-in GLSL for the post-processing pixel shaders, recognised by the names of their constant
// table; empty when the token stream is none of them.
std::string BuiltinPixelProgram(const DWORD* pTokens, UINT uTokenCount, shader::TranslatedShader& out);

// ---- Objects -------------------------------------------------------------------------------------

struct Image {
    GfxImageDesc desc{};
    GLuint uTexture = 0;      // textures and off-screen plain surfaces
    GLuint uRenderbuffer = 0; // render-target and depth-stencil surfaces
    GLuint uResolve = 0;      // multisampled targets: the single-sample renderbuffer reads go through
    GLsizei nSamples = 0;
    GlFormat format;
    bool bDecode = false; // DXT decoded to 32-bit texels
    bool bDepth = false;
    // Sampler parameters last given to the texture (GL 2.1 keeps them per texture): min, mag, mip,
    // address u, address v, anisotropy.
    std::array<uint32_t, 6> aSampler{~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

struct Buffer {
    GLuint uName = 0;
    UINT uSize = 0;
    bool bIndex = false;
};

struct Shader {
    GfxShaderKind eKind = GfxShaderKind::Vertex;
    shader::TranslatedShader tr;
    GLuint uObject = 0;
};

// Uniform groups, each uploaded to a program only when its state changed since that program last saw it.
enum UniformGroup : uint32_t {
    kGroupTransforms,
    kGroupLighting,
    kGroupFog,
    kGroupBlend, // texture factor, alpha reference
    kGroupViewport,
    kGroupVsConstants,
    kGroupPsConstants,
    kGroupCount,
};

struct Program {
    GLuint uName = 0;
    uint64_t uVertexId = 0;
    uint64_t uFragmentId = 0;
    std::array<std::array<int8_t, 16>, 14> aAttrib{}; // location by usage and usage index; -1: none
    std::array<uint32_t, kGroupCount> aEpoch{};
    bool bPointSize = false;
    uint32_t dwSamplers = 0; // stages whose textures the program samples
    // Translated shaders' arrays.
    GLint nVc = -1, nVi = -1, nVb = -1, nPc = -1, nPi = -1, nPb = -1;
    uint32_t uVcCount = 0, uPcCount = 0;
    GLint nVsFixup = -1, nPsFog = -1, nPsFogColor = -1, nPsAlphaTest = -1;
    // Fixed-function uniforms.
    GLint nWvp = -1, nWv = -1, nNormal = -1, nTexMatrix = -1, nRhw = -1;
    GLint nLightPos = -1, nLightDiffuse = -1, nLightSpecular = -1, nLightAmbient = -1, nLightAtten = -1;
    GLint nAmbient = -1, nMatDiffuse = -1, nMatAmbient = -1, nMatSpecular = -1, nMatEmissive = -1, nMatPower = -1;
    GLint nFog = -1, nFogColor = -1, nTFactor = -1, nAlphaRef = -1;
};

// ---- The device ----------------------------------------------------------------------------------

struct DriverFacts {
    bool bS3tc = false;
    bool bAnisotropy = false;
    bool bBaseVertex = false;
    bool bProvokingVertex = false;
    GLint nMaxSamples = 0;
    GLint nMaxTextureSize = 2048;
    float fMaxAnisotropy = 1.0f;
};

// a x b, row vectors as in Direct3D (device_gl_programs.cpp).
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);

class GlBackend : public GfxBackend {
public:
    GlBackend(SDL_Window* pWindow, SDL_GLContext pContext, const DriverFacts& facts, const GfxAdapterInfo& adapter,
              const D3DPRESENT_PARAMETERS& pp);
    ~GlBackend() override;
    // Makes the swap chain; false after a log line.
    bool Init();

    // ---- GfxBackend (device_gl.cpp: swap chain and loss) ----
    HRESULT GetSwapChainImages(GfxHandle* phBackBuffer, GfxHandle* phAutoDepth) override;
    HRESULT Reset(const D3DPRESENT_PARAMETERS& pp) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hOverride) override;
    HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) override;

    // ---- device_gl_resources.cpp ----
    HRESULT CreateImage(const GfxImageDesc& desc, GfxHandle* phImage) override;
    HRESULT CreateBuffer(const GfxBufferDesc& desc, GfxHandle* phBuffer) override;
    HRESULT CreateShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount, GfxHandle* phShader) override;
    HRESULT CreateTranslatedShader(const GfxShaderDesc& desc, GfxHandle* phShader) override;
    void Destroy(GfxHandle hObject) override;
    void UploadImage(GfxHandle hImage, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) override;
    void UploadBuffer(GfxHandle hBuffer, UINT uOffset, UINT uSize, const void* pBytes) override;

    // ---- device_gl_targets.cpp ----
    HRESULT ReadImage(GfxHandle hImage, UINT uLevel, void* pBits, UINT uPitch) override;
    bool ReadsImageExactly(GfxHandle hImage) const override;
    HRESULT CopyImage(GfxHandle hSource, UINT uSourceLevel, const RECT& rcSource, GfxHandle hDest, UINT uDestLevel,
                      const RECT& rcDest, D3DTEXTUREFILTERTYPE eFilter) override;
    HRESULT Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                  DWORD dwStencil) override;

    // ---- device_gl_state.cpp ----
    void ApplyState(const DeviceState& state, uint32_t dwDirty) override;

    // ---- device_gl_draw.cpp ----
    HRESULT Draw(const DeviceState& state, const GfxDrawCall& draw) override;

    const GlBackendStats& Stats() const {
        m_Stats.uLiveObjects = static_cast<uint32_t>(m_mapImages.size() + m_mapBuffers.size() + m_mapShaders.size());
        return m_Stats;
    }
    // Window focus as the event watch sees it (full-screen devices are lost without it).
    void OnFocusChanged(bool bFocused);
    SDL_Window* Window() const { return m_pWindow; }

private:
    enum class Loss { None, Lost, NotReset };

    void MakeCurrent();
    HRESULT MakeSwapChain(const D3DPRESENT_PARAMETERS& pp);
    GfxHandle NewHandle() { return ++m_hNext; }
    Image* FindImage(GfxHandle h);
    Buffer* FindBuffer(GfxHandle h);
    Shader* FindShader(GfxHandle h);

    // device_gl_resources.cpp
    HRESULT AllocateImage(Image& image);
    // Compiles a shader from the translation given (or the built-in program that replaces it).
    HRESULT AddShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount,
                      const shader::TranslatedShader* pTranslated, GfxHandle* phShader);
    bool AttachmentComplete(GLuint uRenderbuffer, GLuint uTexture, bool bDepth, bool bStencil);
    void UploadLevel(Image& image, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch);

    // device_gl_targets.cpp: framebuffer objects by attachment, resolves, binding the draw targets.
    GLuint FramebufferFor(GfxHandle hColour, UINT uLevel, GfxHandle hDepth);
    // A framebuffer to read level uLevel of an image from (resolved when multisampled); 0 when none.
    GLuint ReadFramebufferFor(GfxHandle hImage, UINT uLevel);
    void ForgetFramebuffers(GfxHandle hImage);
    bool BindDrawTargets();
    void BindFramebuffer(GLenum eTarget, GLuint uName);

    // device_gl_state.cpp: GL's own state with a shadow so unchanged values cost no call.
    void ApplyFixedStates(const DeviceState& s);
    void ApplyViewport();
    void SetBlend(bool bOn, GLenum eSrc, GLenum eDst);
    void SetDepth(bool bTest, bool bWrite, GLenum eFunc);
    void SetCull(GLenum eFace); // 0: no culling
    void SetScissor(bool bOn, const GLint* pnBox);
    void SetColorMask(bool bAll);
    void UseProgram(GLuint uName);
    void BindTexture(uint32_t uUnit, GLuint uName);
    void BindArrayBuffer(GLuint uName);
    void BindElementBuffer(GLuint uName);

    // device_gl_programs.cpp
    // dwDirty: the buckets changed since the last draw that can change the program.
    HRESULT SelectProgram(const DeviceState& s, uint32_t dwDirty, Program** ppProgram);
    Program* LinkProgram(uint64_t uVertexId, uint64_t uFragmentId);
    GLuint VertexObject(uint64_t uId);
    GLuint FragmentObject(uint64_t uId);
    void ForgetPrograms(GfxHandle hShader);
    void UploadUniforms(const DeviceState& s, Program& program);
    void UploadFixedUniforms(const DeviceState& s, Program& program, uint32_t dwGroups);

    // device_gl_draw.cpp
    HRESULT BindTextures(const DeviceState& s, const Program& program);
    HRESULT BindVertexInput(const DeviceState& s, const GfxDrawCall& draw, const Program& program);
    bool IsOutsideView(const DeviceState& s, const GfxDrawCall& draw) const;
    void ApplySampler(Image& image, const DWORD* pSampler);

    SDL_Window* m_pWindow;
    SDL_GLContext m_pContext;
    DriverFacts m_Facts;
    GfxAdapterInfo m_Adapter;
    D3DPRESENT_PARAMETERS m_PresentParams;
    GfxHandle m_hNext = 0;
    GfxHandle m_hBackBuffer = 0;
    GfxHandle m_hAutoDepth = 0;
    std::unordered_map<GfxHandle, Image> m_mapImages;
    std::unordered_map<GfxHandle, Buffer> m_mapBuffers;
    std::unordered_map<GfxHandle, Shader> m_mapShaders;
    mutable GlBackendStats m_Stats;
    Loss m_eLoss = Loss::None;
    bool m_bFocused = true;
    // Mesa's software rasterizers (llvmpipe, softpipe): Present waits for the frame (see Present).
    bool m_bSoftwareRaster = false;
    uint32_t m_uDrawsSinceFlush = 0; // software rasterizers: draws not yet handed to the rasterizer

    // Targets and viewport of the last flush.
    GfxTargetInfo m_RenderTarget{};
    GfxTargetInfo m_DepthStencil{};
    D3DVIEWPORT9 m_Viewport{};
    struct FramebufferKey {
        GfxHandle hColour;
        UINT uLevel;
        GfxHandle hDepth;
        bool operator==(const FramebufferKey& o) const {
            return hColour == o.hColour && uLevel == o.uLevel && hDepth == o.hDepth;
        }
    };
    struct FramebufferKeyHash {
        size_t operator()(const FramebufferKey& k) const {
            return (static_cast<size_t>(k.hColour) * 0x9E3779B1u) ^ (static_cast<size_t>(k.uLevel) << 24) ^
                   (static_cast<size_t>(k.hDepth) * 0x85EBCA77u);
        }
    };
    std::unordered_map<FramebufferKey, GLuint, FramebufferKeyHash> m_mapFramebuffers;
    GLuint m_uProbeFramebuffer = 0; // completeness checks of new attachments
    bool m_bTargetsBound = false;
    SDL_EventFilter m_pfnWatch = nullptr;

    // Buckets changed since the last draw, and the version of each uniform group.
    uint32_t m_dwPending = kDirtyAll;
    std::array<uint32_t, kGroupCount> m_aEpoch{};
    HRESULT m_hrFixedStates = D3D_OK;
    HRESULT m_hrProgram = D3D_OK;
    Program* m_pProgram = nullptr;
    // The last draw's vertex layout and keys, so an unchanged one costs a comparison, not a lookup.
    GfxVertexLayout m_LastLayout{};
    FfVertexKey m_LastVertexKey{};
    FfFragmentKey m_LastFragmentKey{};
    uint32_t m_uLastVertexKeyId = ~0u;
    uint32_t m_uLastFragmentKeyId = ~0u;
    Program* m_pLastProgram = nullptr; // survives failed selections, unlike m_pProgram

    // Program caches: generated fixed-function shaders by key, shader objects by id, programs by pair.
    std::unordered_map<FfVertexKey, uint32_t, KeyHash> m_mapVertexKeys;
    std::unordered_map<FfFragmentKey, uint32_t, KeyHash> m_mapFragmentKeys;
    std::vector<GLuint> m_vFfVertexObjects;
    std::vector<GLuint> m_vFfFragmentObjects;
    std::unordered_map<uint64_t, std::unique_ptr<Program>> m_mapPrograms;

    // GL state shadow.
    struct GlShadow {
        int nBlend = -1;
        GLenum eSrc = 0, eDst = 0;
        int nDepthTest = -1, nDepthWrite = -1;
        GLenum eDepthFunc = 0;
        GLenum eCull = ~0u;
        int nScissor = -1;
        GLint anScissor[4] = {-1, -1, -1, -1};
        int nColorMask = -1;
        GLint anViewport[4] = {-1, -1, -1, -1};
        float afDepthRange[2] = {-1.0f, -1.0f};
        GLuint uProgram = ~0u;
        GLuint uDrawFramebuffer = ~0u, uReadFramebuffer = ~0u;
        GLuint uArrayBuffer = ~0u, uElementBuffer = ~0u;
        uint32_t uActiveUnit = ~0u;
        std::array<GLuint, 16> aTexture{};
        uint32_t dwEnabledAttribs = 0;
        int nDither = -1, nMultisample = -1;
        int nPointSize = -1;
        float fPointSize = -1.0f;
        int nFlat = -1;
    } m_Gl;
};

// Compiles one shader stage; 0 after a log line with the driver's message.
GLuint CompileGlStage(GLenum eStage, const std::string& strSource);

} // namespace plat::gl
