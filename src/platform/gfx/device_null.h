// The null back end: every image and buffer lives in CPU memory, nothing is rasterised (Clear fills
// the target), and, when a test asks for it, a log records the calls, flushes and draws for the test to
// read. Tests set the adapters and caps before Direct3DCreate9 and can make the device lost.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/gfx_backend.h"

namespace plat {

// The adapters a null Direct3D object reports. The default: one adapter described as
// "QEL Null Device", a HAL device with DefaultCapsFacts, desktop 1024 x 768 X8R8G8B8 at 60 Hz and
// the modes 640 x 480, 800 x 600, 1024 x 768 and 1280 x 1024 in X8R8G8B8 and R5G6B5.
std::vector<GfxAdapterInfo> DefaultNullAdapters();
// Changes what later Direct3DCreate9 calls report (until ResetNullAdapters).
void SetNullAdapters(std::vector<GfxAdapterInfo> vAdapters);
void ResetNullAdapters();
std::unique_ptr<GfxDriver> CreateNullDriver();

// Whether null back ends made from now on keep the record of calls, flushes and draws. Off at start: a
// headless game must not grow by a vertex copy per draw. Tests that read the record switch it on.
void SetNullRecordingDefault(bool bOn);
bool GetNullRecordingDefault();

// Recording on for the null back ends made while it lives; the previous default comes back after.
class ScopedNullRecording {
public:
    ScopedNullRecording() : m_bPrevious(GetNullRecordingDefault()) { SetNullRecordingDefault(true); }
    ~ScopedNullRecording() { SetNullRecordingDefault(m_bPrevious); }
    ScopedNullRecording(const ScopedNullRecording&) = delete;
    ScopedNullRecording& operator=(const ScopedNullRecording&) = delete;

private:
    bool m_bPrevious;
};

// A snapshot of the state a draw ran with (the fixed-function part; constants are not copied).
struct NullDrawRecord {
    GfxDrawCall call;
    DWORD aRender[kRenderStateCount];
    DWORD aStage[kMaxTextureStages][kTextureStageStateCount];
    DWORD aSampler[kMaxTextureStages][kSamplerStateCount];
    GfxHandle aTexture[kMaxTextureStages];
    D3DMATRIX matWorld;
    D3DMATRIX matView;
    D3DMATRIX matProjection;
    D3DVIEWPORT9 viewport;
    D3DMATERIAL9 material; // the material in force, for tests of what a draw was lit with
    DWORD dwFVF;
    GfxHandle hVertexShader;
    GfxHandle hPixelShader;
    GfxHandle hRenderTarget;
    std::vector<uint8_t> vVertices; // draws from memory: the vertices read
    std::vector<uint8_t> vIndices;  // indexed draws from memory: the indices
};

enum class NullEvent : uint8_t {
    Call,  // a front-end setter (see call)
    Flush, // ApplyState with a dirty mask
    Draw,  // index into Draws()
    Clear,
    Present,
    Reset,
    Create, // an image, buffer or shader
    Destroy,
    Upload,
    Read,
    Copy,
};

struct NullLogEntry {
    NullEvent eEvent;
    GfxCallRecord call; // Call
    uint32_t dwValue;   // Flush: dirty mask; Draw: draw index; Clear: flags; Create/Destroy/...: handle
};

class NullBackend : public GfxBackend {
public:
    NullBackend(const GfxAdapterInfo& adapter, const D3DPRESENT_PARAMETERS& pp);
    ~NullBackend() override;

    // ---- GfxBackend ----
    HRESULT GetSwapChainImages(GfxHandle* phBackBuffer, GfxHandle* phAutoDepth) override;
    HRESULT Reset(const D3DPRESENT_PARAMETERS& pp) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hOverride) override;
    HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) override;
    HRESULT CreateImage(const GfxImageDesc& desc, GfxHandle* phImage) override;
    HRESULT CreateBuffer(const GfxBufferDesc& desc, GfxHandle* phBuffer) override;
    HRESULT CreateShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount, GfxHandle* phShader) override;
    HRESULT CreateTranslatedShader(const GfxShaderDesc& desc, GfxHandle* phShader) override;
    void Destroy(GfxHandle hObject) override;
    void UploadImage(GfxHandle hImage, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) override;
    HRESULT ReadImage(GfxHandle hImage, UINT uLevel, void* pBits, UINT uPitch) override;
    bool ReadsImageExactly(GfxHandle hImage) const override { return m_mapImages.count(hImage) != 0; }
    HRESULT CopyImage(GfxHandle hSource, UINT uSourceLevel, const RECT& rcSource, GfxHandle hDest, UINT uDestLevel,
                      const RECT& rcDest, D3DTEXTUREFILTERTYPE eFilter) override;
    void UploadBuffer(GfxHandle hBuffer, UINT uOffset, UINT uSize, const void* pBytes) override;
    void ApplyState(const DeviceState& state, uint32_t dwDirty) override;
    HRESULT Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                  DWORD dwStencil) override;
    HRESULT Draw(const DeviceState& state, const GfxDrawCall& draw) override;
    bool WantsCallRecords() const override { return m_bRecording; }
    void RecordCall(const GfxCallRecord& record) override;

    // ---- Tests ----
    // Recording starts as the process-wide default says (SetNullRecordingDefault); this switches one
    // back end. The counters below count whether or not it records.
    void SetRecording(bool bOn) { m_bRecording = bOn; }
    bool IsRecording() const { return m_bRecording; }
    const std::vector<NullLogEntry>& Log() const { return m_vLog; }
    const std::vector<NullDrawRecord>& Draws() const { return m_vDraws; }
    void ClearLog();
    // Calls of one kind in the log, and the render-state calls as (state, value) pairs in order.
    size_t CountCalls(GfxCall eCall) const;
    std::vector<std::pair<uint32_t, uint32_t>> RenderStateCalls() const;
    uint32_t DrawCount() const { return m_uDrawCount; }
    uint32_t PresentCount() const { return m_uPresentCount; }
    uint32_t ResetCount() const { return m_uResetCount; }

    // Loss: after LoseDevice, TestCooperativeLevel and Present report D3DERR_DEVICELOST until
    // AllowReset, then D3DERR_DEVICENOTRESET until a Reset succeeds. FailNextResets makes the next
    // n resets fail with hr (the device stays lost).
    void LoseDevice();
    void AllowReset();
    void FailNextResets(uint32_t uCount, HRESULT hr = D3DERR_DEVICELOST);
    bool IsLost() const { return m_eLoss != Loss::None; }

    // The texels of an image level as the back end holds them (null for an unknown handle).
    const std::vector<uint8_t>* ImageBits(GfxHandle hImage, UINT uLevel) const;
    // The token stream of a shader handle.
    const std::vector<DWORD>* ShaderTokens(GfxHandle hShader) const;
    // The translation the front end handed over with a shader (null for an unknown handle or a shader
    // created without one).
    const shader::TranslatedShader* ShaderTranslation(GfxHandle hShader) const;
    size_t LiveObjectCount() const { return m_mapImages.size() + m_mapBuffers.size() + m_mapShaders.size(); }

private:
    enum class Loss { None, Lost, NotReset };
    struct Image {
        GfxImageDesc desc;
        std::vector<std::vector<uint8_t>> vLevels;
    };
    GfxHandle NewHandle() { return ++m_hNext; }
    void Push(NullEvent eEvent, uint32_t dwValue);
    HRESULT MakeSwapChain(const D3DPRESENT_PARAMETERS& pp);

    GfxAdapterInfo m_Adapter;
    D3DPRESENT_PARAMETERS m_PresentParams;
    GfxHandle m_hNext = 0;
    GfxHandle m_hBackBuffer = 0;
    GfxHandle m_hAutoDepth = 0;
    std::unordered_map<GfxHandle, Image> m_mapImages;
    std::unordered_map<GfxHandle, std::vector<uint8_t>> m_mapBuffers;
    std::unordered_map<GfxHandle, std::vector<DWORD>> m_mapShaders;
    std::unordered_map<GfxHandle, shader::TranslatedShader> m_mapTranslations;
    GfxTargetInfo m_RenderTarget{};
    GfxTargetInfo m_DepthStencil{};
    D3DVIEWPORT9 m_Viewport{};
    bool m_bRecording = false;
    std::vector<NullLogEntry> m_vLog;
    std::vector<NullDrawRecord> m_vDraws;
    uint32_t m_uDrawCount = 0;
    uint32_t m_uPresentCount = 0;
    uint32_t m_uResetCount = 0;
    Loss m_eLoss = Loss::None;
    uint32_t m_uFailResets = 0;
    HRESULT m_hrFailReset = D3DERR_DEVICELOST;
};

// The null back end behind a device, or null when the device runs on another back end.
NullBackend* GetNullBackend(Device9* pDevice);

} // namespace plat
