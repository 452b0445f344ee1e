// The null back end: CPU images and buffers, Clear fills the bound target, draws are recorded with a
// snapshot of their state, and the device can be made lost for tests.
#include "platform/gfx/device_null.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"

namespace plat {
namespace {

// Backs the graphics interface with plain memory: a driver takes a copy of the adapter list in
// force when it is created and makes back ends from it, and each back end keeps its images,
// buffers and shaders in maps keyed by handles from one counter. ApplyState remembers the bound
// targets and the viewport, and Clear later writes through them, so new targets must be applied
// before a Clear is expected to reach them. Draw and RecordCall only add to the log, and only
// while recording is on. Loss is a small state machine that tests drive and that Reset, Present
// and TestCooperativeLevel consult.
std::atomic<bool> g_bNullRecordingDefault{false};
// Guards the pointer below and the list it points to; each function that replaces or copies the
// list holds it throughout.
std::mutex g_NullAdaptersMutex;
// Owned here and replaced as a whole. An empty list differs from null: it gives a driver with no
// adapters, not the defaults.
std::vector<GfxAdapterInfo>* g_pNullAdapters = nullptr; // null: the defaults

// Holds its own copy of the adapters, so SetNullAdapters or ResetNullAdapters called later does
// not disturb a driver that already exists.
class NullDriver : public GfxDriver {
public:
    explicit NullDriver(std::vector<GfxAdapterInfo> vAdapters) : m_vAdapters(std::move(vAdapters)) {}
    const std::vector<GfxAdapterInfo>& Adapters() const override { return m_vAdapters; }
    HRESULT CreateBackend(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                          const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend>* ppBackend) override {
        // The index is checked before m_vAdapters is subscripted, and on failure *ppBackend is
        // left as it was. The device type, focus window and behaviour flags play no part in the
        // choice.
        if (uAdapter >= m_vAdapters.size() || ppBackend == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        *ppBackend = std::make_unique<NullBackend>(m_vAdapters[uAdapter], pp);
        return D3D_OK;
    }

private:
    std::vector<GfxAdapterInfo> m_vAdapters;
};

// The colour of a Clear in a target format (bytes in memory order).
uint32_t PackClearColor(D3DFORMAT eFormat, D3DCOLOR c) {
    // D3DCOLOR is 0xAARRGGBB. The narrow formats keep the top bits of each channel: 0xFFFF8040 in
    // R5G6B5 gives r 255 >> 3 = 31, g 128 >> 2 = 32 and b 64 >> 3 = 8, packed as 0xFC08.
    const uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    switch (eFormat) {
    case D3DFMT_R5G6B5:
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        // One bit of alpha is left, so alpha 128 and above sets it and 127 and below clears it.
        return ((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case D3DFMT_A4R4G4B4:
        return ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    default:
        return c;
    }
}

// Fills a rectangle of a level with one texel value: the first row is built by doubling, the others are
// copies of it, so a full-screen clear costs a few row copies instead of a call per texel.
void FillRect(std::vector<uint8_t>& vBits, D3DFORMAT eFormat, UINT uWidth, const RECT& rc, uint32_t uValue) {
    // Empty or inverted rectangles, negative origins and block-compressed formats are dropped
    // here, before the casts to size_t below could turn a negative value into a huge offset.
    const uint32_t uTexel = FormatUnitBytes(eFormat);
    if (uTexel == 0 || IsBlockCompressed(eFormat) || rc.left < 0 || rc.top < 0 || rc.right <= rc.left ||
        rc.bottom <= rc.top) {
        return;
    }
    const size_t uPitch = FormatPitch(eFormat, uWidth);
    const size_t uRowBytes = static_cast<size_t>(rc.right - rc.left) * uTexel;
    const size_t uFirst = static_cast<size_t>(rc.top) * uPitch + static_cast<size_t>(rc.left) * uTexel;
    // Two separate limits: the row must end within its own pitch, or it would spill into the next
    // row, and the last row must end within the level. The last row is counted without trailing
    // pitch, hence bottom - top - 1.
    if (static_cast<size_t>(rc.left) * uTexel + uRowBytes > uPitch ||
        uFirst + static_cast<size_t>(rc.bottom - rc.top - 1) * uPitch + uRowBytes > vBits.size()) {
        return;
    }
    uint8_t aTexel[16] = {};
    // Only four bytes of value exist, so a wider texel gets zeros in its remaining bytes, and a
    // narrower one takes the low bytes, which come first in little-endian memory.
    std::memcpy(aTexel, &uValue, std::min<size_t>(uTexel, sizeof(uValue)));
    uint8_t* pRow = vBits.data() + uFirst;
    const size_t uSeed = std::min<size_t>(uTexel, sizeof(aTexel));
    std::memcpy(pRow, aTexel, std::min(uSeed, uRowBytes));
    // The filled part is the source of the next copy, so source and destination never overlap. For
    // ten 4-byte texels the row is 40 bytes: 4 are seeded, then copies of 4, 8 and 16 bring it to
    // 32, and the last copy is cut to 8.
    for (size_t uDone = uSeed; uDone < uRowBytes; uDone *= 2) {
        std::memcpy(pRow + uDone, pRow, std::min(uDone, uRowBytes - uDone));
    }
    for (LONG y = rc.top + 1; y < rc.bottom; ++y) {
        std::memcpy(vBits.data() + uFirst + static_cast<size_t>(y - rc.top) * uPitch, pRow, uRowBytes);
    }
}

// Right and bottom edges are exclusive, so rectangles that only touch do not intersect: spans
// 0..10 and 10..20 give left = right = 10 and false. The output is written even then and must not
// be used as an area.
bool Intersect(const RECT& a, const RECT& b, RECT& out) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    return out.left < out.right && out.top < out.bottom;
}

} // namespace

std::vector<GfxAdapterInfo> DefaultNullAdapters() {
    GfxAdapterInfo a;
    std::strncpy(a.identifier.Driver, "qel_null", sizeof(a.identifier.Driver) - 1);
    std::strncpy(a.identifier.Description, "QEL Null Device", sizeof(a.identifier.Description) - 1);
    std::strncpy(a.identifier.DeviceName, "\\\\.\\DISPLAY1", sizeof(a.identifier.DeviceName) - 1);
    a.desktop = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8};
    // The format is the outer loop, so the four X8R8G8B8 modes come first and the four R5G6B5
    // modes follow, eight in all.
    for (D3DFORMAT e : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (const auto& wh : {std::pair<UINT, UINT>{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}) {
            a.vModes.push_back(D3DDISPLAYMODE{wh.first, wh.second, 60, e});
        }
    }
    a.vDeviceTypes.push_back(GfxDeviceTypeInfo{D3DDEVTYPE_HAL, DefaultCapsFacts()});
    return {a};
}

// Takes the list over and frees the previous one, so repeated calls replace each other and do not
// add up.
void SetNullAdapters(std::vector<GfxAdapterInfo> vAdapters) {
    std::lock_guard<std::mutex> lock(g_NullAdaptersMutex);
    delete g_pNullAdapters;
    g_pNullAdapters = new std::vector<GfxAdapterInfo>(std::move(vAdapters));
}

void ResetNullAdapters() {
    std::lock_guard<std::mutex> lock(g_NullAdaptersMutex);
    delete g_pNullAdapters;
    g_pNullAdapters = nullptr;
}

std::unique_ptr<GfxDriver> CreateNullDriver() {
    std::lock_guard<std::mutex> lock(g_NullAdaptersMutex);
    // The list is copied while the lock is held; otherwise another thread could delete it during
    // the copy.
    return std::make_unique<NullDriver>(g_pNullAdapters != nullptr ? *g_pNullAdapters : DefaultNullAdapters());
}

void SetNullRecordingDefault(bool bOn) {
    // Back ends read this once, in their constructor, so a change leaves existing ones as they
    // are; SetRecording switches those.
    g_bNullRecordingDefault = bOn;
}

bool GetNullRecordingDefault() {
    return g_bNullRecordingDefault;
}

NullBackend* GetNullBackend(Device9* pDevice) {
    // The cast yields null for a device on another kind of back end, so callers can test the
    // result instead of knowing which back end is in use.
    return pDevice != nullptr ? dynamic_cast<NullBackend*>(&pDevice->Backend()) : nullptr;
}

// ---- NullBackend ----

NullBackend::NullBackend(const GfxAdapterInfo& adapter, const D3DPRESENT_PARAMETERS& pp)
    : m_Adapter(adapter), m_PresentParams(pp), m_bRecording(GetNullRecordingDefault()) {
    // The recording flag is already set here, so the log of a recording back end begins with the
    // Create entries of its own back buffer and, if asked for, depth image.
    MakeSwapChain(pp);
}

NullBackend::~NullBackend() = default;

// Every event except Call goes through here with an empty call record; RecordCall adds its own
// entries because it has a record to store.
void NullBackend::Push(NullEvent eEvent, uint32_t dwValue) {
    if (m_bRecording) {
        m_vLog.push_back(NullLogEntry{eEvent, GfxCallRecord{}, dwValue});
    }
}

HRESULT NullBackend::MakeSwapChain(const D3DPRESENT_PARAMETERS& pp) {
    // On the first call both handles are 0, which NewHandle does not give out at the start, so
    // nothing is erased. Later the old images go straight from the map, without a Destroy entry in
    // the log.
    m_mapImages.erase(m_hBackBuffer);
    m_mapImages.erase(m_hAutoDepth);
    // Cleared because the new parameters may ask for no depth image, and the old handle would then
    // name an image that is gone.
    m_hAutoDepth = 0;
    GfxImageDesc desc{GfxImageKind::RenderTarget, pp.BackBufferFormat, pp.BackBufferWidth, pp.BackBufferHeight, 1,
                      D3DUSAGE_RENDERTARGET,      D3DPOOL_DEFAULT,     pp.MultiSampleType};
    HRESULT hr = CreateImage(desc, &m_hBackBuffer);
    if (FAILED(hr)) {
        return hr;
    }
    if (pp.EnableAutoDepthStencil) {
        // The descriptor is reused, so the depth image keeps the size, single level and
        // multisample type of the back buffer.
        desc.eKind = GfxImageKind::DepthStencil;
        desc.eFormat = pp.AutoDepthStencilFormat;
        desc.dwUsage = D3DUSAGE_DEPTHSTENCIL;
        hr = CreateImage(desc, &m_hAutoDepth);
    }
    return hr;
}

HRESULT NullBackend::GetSwapChainImages(GfxHandle* phBackBuffer, GfxHandle* phAutoDepth) {
    *phBackBuffer = m_hBackBuffer;
    *phAutoDepth = m_hAutoDepth;
    // A depth handle of 0 is a valid answer: it means the parameters asked for no automatic depth
    // image.
    return m_hBackBuffer != 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT NullBackend::Reset(const D3DPRESENT_PARAMETERS& pp) {
    // Logged before any check, so failed attempts appear in the log too, while m_uResetCount
    // counts successes only.
    Push(NullEvent::Reset, 0);
    // Planned failures come first, whatever the loss state, and change neither the images nor the
    // parameters. After FailNextResets(2) two calls fail and the third goes on to the checks
    // below.
    if (m_uFailResets != 0) {
        --m_uFailResets;
        return m_hrFailReset;
    }
    if (m_eLoss == Loss::Lost) {
        return D3DERR_DEVICELOST; // D3D9 cannot reset until the device may be reset
    }
    // From here the swap chain gets new handles, so the ones from GetSwapChainImages must be
    // fetched again. Other images, buffers and shaders survive, and a Clear finds no image under
    // an old swap chain handle until ApplyState supplies new targets.
    m_PresentParams = pp;
    const HRESULT hr = MakeSwapChain(pp);
    if (FAILED(hr)) {
        return hr;
    }
    // The loss ends only after the new images exist; a failure above leaves the device in the
    // state it was in.
    m_eLoss = Loss::None;
    ++m_uResetCount;
    return D3D_OK;
}

HRESULT NullBackend::TestCooperativeLevel() {
    switch (m_eLoss) {
    case Loss::Lost:
        return D3DERR_DEVICELOST;
    case Loss::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT NullBackend::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hOverride) {
    // The attempt is logged even on a lost device, but m_uPresentCount rises only when the call
    // succeeds.
    Push(NullEvent::Present, 0);
    if (m_eLoss != Loss::None) {
        return D3DERR_DEVICELOST;
    }
    ++m_uPresentCount;
    return D3D_OK;
}

HRESULT NullBackend::GetDisplayMode(D3DDISPLAYMODE* pMode) {
    // A window does not change the display, so the desktop mode is reported. In full screen the
    // mode follows the back buffer, with A8R8G8B8 reported as X8R8G8B8 because a display mode has
    // no alpha.
    if (m_PresentParams.Windowed) {
        *pMode = m_Adapter.desktop;
    } else {
        *pMode = D3DDISPLAYMODE{m_PresentParams.BackBufferWidth, m_PresentParams.BackBufferHeight,
                                m_PresentParams.FullScreen_RefreshRateInHz,
                                m_PresentParams.BackBufferFormat == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8
                                                                                    : m_PresentParams.BackBufferFormat};
    }
    return D3D_OK;
}

HRESULT NullBackend::CreateImage(const GfxImageDesc& desc, GfxHandle* phImage) {
    Image image;
    image.desc = desc;
    // Storage for each mip level is allocated at once and zeroed, so reading an image that was
    // never written gives zeros. A descriptor with no levels makes an image for which each level
    // lookup fails.
    image.vLevels.resize(desc.uLevels);
    for (UINT i = 0; i < desc.uLevels; ++i) {
        const uint64_t uBytes =
            FormatLevelBytes(desc.eFormat, MipDimension(desc.uWidth, i), MipDimension(desc.uHeight, i));
        image.vLevels[i].assign(static_cast<size_t>(uBytes), 0);
    }
    const GfxHandle h = NewHandle();
    m_mapImages.emplace(h, std::move(image));
    *phImage = h;
    Push(NullEvent::Create, h);
    return D3D_OK;
}

HRESULT NullBackend::CreateBuffer(const GfxBufferDesc& desc, GfxHandle* phBuffer) {
    const GfxHandle h = NewHandle();
    // The size is fixed for the life of the buffer, and UploadBuffer checks against it.
    m_mapBuffers.emplace(h, std::vector<uint8_t>(desc.uSize, 0));
    *phBuffer = h;
    Push(NullEvent::Create, h);
    return D3D_OK;
}

HRESULT NullBackend::CreateShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount, GfxHandle* phShader) {
    const GfxHandle h = NewHandle();
    // The tokens are copied, so the caller may free its array after the call; pTokens must hold at
    // least uTokenCount values.
    m_mapShaders.emplace(h, std::vector<DWORD>(pTokens, pTokens + uTokenCount));
    *phShader = h;
    Push(NullEvent::Create, h);
    return D3D_OK;
}

HRESULT NullBackend::CreateTranslatedShader(const GfxShaderDesc& desc, GfxHandle* phShader) {
    const HRESULT hr = CreateShader(desc.eKind, desc.pTokens, desc.uTokenCount, phShader);
    if (SUCCEEDED(hr) && desc.pTranslated != nullptr) {
        // Stored under the same handle as the tokens, as a copy, so ShaderTokens and
        // ShaderTranslation answer for one object and Destroy drops both.
        m_mapTranslations.emplace(*phShader, *desc.pTranslated);
    }
    return hr;
}

void NullBackend::Destroy(GfxHandle hObject) {
    // All kinds of object share one handle counter, so a handle is in the map of one kind only and
    // erasing from each map removes just that object. An unknown handle erases nothing but is
    // still logged.
    m_mapImages.erase(hObject);
    m_mapBuffers.erase(hObject);
    m_mapShaders.erase(hObject);
    m_mapTranslations.erase(hObject);
    Push(NullEvent::Destroy, hObject);
}

void NullBackend::UploadImage(GfxHandle hImage, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) {
    auto it = m_mapImages.find(hImage);
    if (it == m_mapImages.end() || uLevel >= it->second.vLevels.size()) {
        return;
    }
    const GfxImageDesc& d = it->second.desc;
    const UINT uWidth = MipDimension(d.uWidth, uLevel);
    const UINT uLevelPitch = FormatPitch(d.eFormat, uWidth);
    const bool bBlocks = IsBlockCompressed(d.eFormat);
    const UINT uUnit = FormatUnitBytes(d.eFormat);
    // Compressed formats are addressed in 4 x 4 blocks, with sizes rounded up and origins rounded
    // down. With 8-byte blocks, the rectangle (4,4)-(12,8) is 2 blocks or 16 bytes wide and 1 row
    // high, starting at block row 1, byte 8. A 2 x 2 mip still takes one whole block.
    const UINT uRowBytes = bBlocks ? static_cast<UINT>((rc.right - rc.left + 3) / 4) * uUnit
                                   : static_cast<UINT>(rc.right - rc.left) * uUnit;
    const UINT uRows =
        bBlocks ? static_cast<UINT>((rc.bottom - rc.top + 3) / 4) : static_cast<UINT>(rc.bottom - rc.top);
    const UINT uFirstRow = bBlocks ? static_cast<UINT>(rc.top) / 4 : static_cast<UINT>(rc.top);
    const UINT uColumn = bBlocks ? static_cast<UINT>(rc.left) / 4 * uUnit : static_cast<UINT>(rc.left) * uUnit;
    std::vector<uint8_t>& v = it->second.vLevels[uLevel];
    for (UINT r = 0; r < uRows; ++r) {
        // The source is walked with the caller's pitch and the level with its own; pBits points at
        // the first texel of the rectangle, not of the image. A row that would end beyond the
        // level is skipped.
        const size_t uAt = static_cast<size_t>(uFirstRow + r) * uLevelPitch + uColumn;
        if (uAt + uRowBytes <= v.size()) {
            std::memcpy(v.data() + uAt, static_cast<const uint8_t*>(pBits) + static_cast<size_t>(r) * uPitch,
                        uRowBytes);
        }
    }
    Push(NullEvent::Upload, hImage);
}

HRESULT NullBackend::ReadImage(GfxHandle hImage, UINT uLevel, void* pBits, UINT uPitch) {
    auto it = m_mapImages.find(hImage);
    if (it == m_mapImages.end() || uLevel >= it->second.vLevels.size()) {
        return D3DERR_INVALIDCALL;
    }
    const GfxImageDesc& d = it->second.desc;
    const UINT uWidth = MipDimension(d.uWidth, uLevel);
    const UINT uLevelPitch = FormatPitch(d.eFormat, uWidth);
    // For compressed formats these are rows of blocks, not of texels, so the caller's memory must
    // be sized in the same unit.
    const UINT uRows = FormatRows(d.eFormat, MipDimension(d.uHeight, uLevel));
    const std::vector<uint8_t>& v = it->second.vLevels[uLevel];
    for (UINT r = 0; r < uRows; ++r) {
        // The smaller pitch is copied, so padding in a wider destination row stays untouched and a
        // narrower one receives cut rows.
        std::memcpy(static_cast<uint8_t*>(pBits) + static_cast<size_t>(r) * uPitch,
                    v.data() + static_cast<size_t>(r) * uLevelPitch, std::min(uPitch, uLevelPitch));
    }
    Push(NullEvent::Read, hImage);
    return D3D_OK;
}

HRESULT NullBackend::CopyImage(GfxHandle hSource, UINT uSourceLevel, const RECT& rcSource, GfxHandle hDest,
                               UINT uDestLevel, const RECT& rcDest, D3DTEXTUREFILTERTYPE eFilter) {
    auto itSrc = m_mapImages.find(hSource);
    auto itDst = m_mapImages.find(hDest);
    if (itSrc == m_mapImages.end() || itDst == m_mapImages.end()) {
        return D3DERR_INVALIDCALL;
    }
    // Logged before the format check, so a copy that moves no texels still shows up in the log.
    Push(NullEvent::Copy, hDest);
    const GfxImageDesc& s = itSrc->second.desc;
    const GfxImageDesc& d = itDst->second.desc;
    const uint32_t uTexel = FormatUnitBytes(s.eFormat);
    if (s.eFormat != d.eFormat || IsBlockCompressed(s.eFormat) || uTexel == 0) {
        GfxLogOnce("gfx: null back end copies only between images of one uncompressed format");
        return D3D_OK; // the contents are not defined on this back end; the call itself is valid
    }
    // Nearest-texel stretch.
    const std::vector<uint8_t>& vSrc = itSrc->second.vLevels[uSourceLevel];
    std::vector<uint8_t>& vDst = itDst->second.vLevels[uDestLevel];
    const uint32_t uSrcPitch = FormatPitch(s.eFormat, MipDimension(s.uWidth, uSourceLevel));
    const uint32_t uDstPitch = FormatPitch(d.eFormat, MipDimension(d.uWidth, uDestLevel));
    const LONG nDstW = rcDest.right - rcDest.left;
    const LONG nDstH = rcDest.bottom - rcDest.top;
    const LONG nSrcW = rcSource.right - rcSource.left;
    const LONG nSrcH = rcSource.bottom - rcSource.top;
    // Equal sizes need no scaling, so whole rows are copied. The filter argument has no influence
    // on either path.
    if (nSrcW == nDstW && nSrcH == nDstH) {
        for (LONG y = 0; y < nDstH; ++y) {
            std::memcpy(vDst.data() + static_cast<size_t>(rcDest.top + y) * uDstPitch +
                            static_cast<size_t>(rcDest.left) * uTexel,
                        vSrc.data() + static_cast<size_t>(rcSource.top + y) * uSrcPitch +
                            static_cast<size_t>(rcSource.left) * uTexel,
                        static_cast<size_t>(nDstW) * uTexel);
        }
        return D3D_OK;
    }
    for (LONG y = 0; y < nDstH; ++y) {
        // The division truncates, so each destination texel takes the source texel at or before
        // its position: stretching 2 rows to 4 reads rows 0, 0, 1, 1, and shrinking 4 to 2 reads 0
        // and 2. The product is formed in 64 bits so that it cannot overflow a LONG.
        const LONG sy = rcSource.top + static_cast<LONG>(static_cast<int64_t>(y) * nSrcH / nDstH);
        for (LONG x = 0; x < nDstW; ++x) {
            const LONG sx = rcSource.left + static_cast<LONG>(static_cast<int64_t>(x) * nSrcW / nDstW);
            std::memcpy(vDst.data() + static_cast<size_t>(rcDest.top + y) * uDstPitch +
                            static_cast<size_t>(rcDest.left + x) * uTexel,
                        vSrc.data() + static_cast<size_t>(sy) * uSrcPitch + static_cast<size_t>(sx) * uTexel, uTexel);
        }
    }
    return D3D_OK;
}

void NullBackend::UploadBuffer(GfxHandle hBuffer, UINT uOffset, UINT uSize, const void* pBytes) {
    auto it = m_mapBuffers.find(hBuffer);
    // Written as a subtraction after the offset check, because uOffset + uSize could wrap around
    // in 32 bits and pass. A range that does not fit is dropped whole and not logged.
    if (it == m_mapBuffers.end() || uOffset > it->second.size() || uSize > it->second.size() - uOffset) {
        return;
    }
    std::memcpy(it->second.data() + uOffset, pBytes, uSize);
    Push(NullEvent::Upload, hBuffer);
}

void NullBackend::ApplyState(const DeviceState& state, uint32_t dwDirty) {
    // Only what Clear needs is kept, since Clear receives no state; Draw takes everything from its
    // own argument. Parts whose bit is not set keep their earlier value.
    if ((dwDirty & kDirtyTargets) != 0) {
        m_RenderTarget = state.renderTarget;
        m_DepthStencil = state.depthStencil;
    }
    if ((dwDirty & kDirtyViewport) != 0) {
        m_Viewport = state.viewport;
    }
    Push(NullEvent::Flush, dwDirty);
}

HRESULT NullBackend::Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                           DWORD dwStencil) {
    Push(NullEvent::Clear, dwFlags);
    const RECT rcViewport{static_cast<LONG>(m_Viewport.X), static_cast<LONG>(m_Viewport.Y),
                          static_cast<LONG>(m_Viewport.X + m_Viewport.Width),
                          static_cast<LONG>(m_Viewport.Y + m_Viewport.Height)};
    // The area is the viewport cut to the target, and each rectangle is cut to that again. With a
    // 640 x 480 viewport on a 512 x 256 target, the rectangle (500,200)-(600,300) fills
    // (500,200)-(512,256). Before any ApplyState the handle is 0 and nothing is found.
    auto FillTarget = [&](const GfxTargetInfo& target, uint32_t uValue) {
        auto it = m_mapImages.find(target.hImage);
        if (it == m_mapImages.end() || target.uLevel >= it->second.vLevels.size()) {
            return;
        }
        const RECT rcTarget{0, 0, static_cast<LONG>(target.uWidth), static_cast<LONG>(target.uHeight)};
        RECT rcArea;
        if (!Intersect(rcViewport, rcTarget, rcArea)) {
            return;
        }
        // No rectangles means the whole visible area, not an empty clear.
        if (dwCount == 0) {
            FillRect(it->second.vLevels[target.uLevel], target.eFormat, target.uWidth, rcArea, uValue);
            return;
        }
        for (DWORD i = 0; i < dwCount; ++i) {
            const RECT rc{pRects[i].x1, pRects[i].y1, pRects[i].x2, pRects[i].y2};
            RECT rcPart;
            if (Intersect(rc, rcArea, rcPart)) {
                FillRect(it->second.vLevels[target.uLevel], target.eFormat, target.uWidth, rcPart, uValue);
            }
        }
    };
    if ((dwFlags & D3DCLEAR_TARGET) != 0) {
        FillTarget(m_RenderTarget, PackClearColor(m_RenderTarget.eFormat, dwColor));
    }
    if ((dwFlags & D3DCLEAR_ZBUFFER) != 0 && m_DepthStencil.eFormat == D3DFMT_D16) {
        // Depth is rounded to the nearest of 65536 steps: 0.5 gives 32767.5 + 0.5 = 32768, and 1.0
        // gives 65535.
        FillTarget(m_DepthStencil, static_cast<uint32_t>(double(fZ) * 65535.0 + 0.5));
    } else if ((dwFlags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && m_DepthStencil.hImage != 0) {
        // In double: 1.0f * 16777215.0f + 0.5f rounds up to 2^24 in float, which wraps to depth 0.
        FillTarget(m_DepthStencil, (static_cast<uint32_t>(double(fZ) * 16777215.0 + 0.5) << 8) | (dwStencil & 0xFF));
    }
    return D3D_OK;
}

HRESULT NullBackend::Draw(const DeviceState& state, const GfxDrawCall& draw) {
    // Counted before the recording check, so DrawCount works without the cost of a snapshot.
    ++m_uDrawCount;
    if (!m_bRecording) {
        return D3D_OK;
    }
    NullDrawRecord r;
    r.call = draw;
    // The caller's memory may be gone when a test reads the record, so the pointers are cleared
    // and the data is copied below.
    r.call.pUpVertices = nullptr;
    r.call.pUpIndices = nullptr;
    std::memcpy(r.aRender, state.aRender, sizeof(r.aRender));
    std::memcpy(r.aStage, state.aStage, sizeof(r.aStage));
    std::memcpy(r.aSampler, state.aSampler, sizeof(r.aSampler));
    std::memcpy(r.aTexture, state.aTexture, sizeof(r.aTexture));
    r.matWorld = state.aWorld[0];
    r.matView = state.matView;
    r.matProjection = state.matProjection;
    r.viewport = state.viewport;
    r.material = state.material;
    r.dwFVF = state.layout.dwFVF;
    r.hVertexShader = state.hVertexShader;
    r.hPixelShader = state.hPixelShader;
    r.hRenderTarget = state.renderTarget.hImage;
    if (draw.pUpVertices != nullptr) {
        // An indexed draw copies only the vertex range it declares. With minimum index 2, 3
        // vertices and a stride of 16, bytes 32 to 79 are taken, so index i is found at (i - 2) *
        // 16 in vVertices.
        const UINT uFirst = draw.bIndexed ? draw.uMinVertexIndex : 0;
        const UINT uCount = draw.bIndexed ? draw.uNumVertices : draw.uVertexCount;
        const uint8_t* p = static_cast<const uint8_t*>(draw.pUpVertices) + static_cast<size_t>(uFirst) * draw.uUpStride;
        r.vVertices.assign(p, p + static_cast<size_t>(uCount) * draw.uUpStride);
    }
    if (draw.pUpIndices != nullptr) {
        // For an indexed draw uVertexCount is the number of indices: 6 indices of 16 bits make 12
        // bytes.
        const size_t uBytes = static_cast<size_t>(draw.uVertexCount) * (draw.eUpIndexFormat == D3DFMT_INDEX32 ? 4 : 2);
        const uint8_t* p = static_cast<const uint8_t*>(draw.pUpIndices);
        r.vIndices.assign(p, p + uBytes);
    }
    m_vDraws.push_back(std::move(r));
    // The index is taken after the push, so the log entry refers to the record just added.
    Push(NullEvent::Draw, static_cast<uint32_t>(m_vDraws.size() - 1));
    return D3D_OK;
}

void NullBackend::RecordCall(const GfxCallRecord& record) {
    if (m_bRecording) {
        m_vLog.push_back(NullLogEntry{NullEvent::Call, record, 0});
    }
}

void NullBackend::ClearLog() {
    // Both lists are cleared together because Draw entries hold indices into m_vDraws. The draw,
    // present and reset counters keep running.
    m_vLog.clear();
    m_vDraws.clear();
}

size_t NullBackend::CountCalls(GfxCall eCall) const {
    // Sees only what was logged since the last ClearLog, so it gives 0 on a back end that does not
    // record.
    return static_cast<size_t>(std::count_if(m_vLog.begin(), m_vLog.end(), [eCall](const NullLogEntry& e) {
        return e.eEvent == NullEvent::Call && e.call.eCall == eCall;
    }));
}

std::vector<std::pair<uint32_t, uint32_t>> NullBackend::RenderStateCalls() const {
    std::vector<std::pair<uint32_t, uint32_t>> v;
    // Repeated settings of one state are all kept, so a test can spot redundant calls.
    for (const NullLogEntry& e : m_vLog) {
        if (e.eEvent == NullEvent::Call && e.call.eCall == GfxCall::SetRenderState) {
            v.emplace_back(e.call.a, e.call.b);
        }
    }
    return v;
}

void NullBackend::LoseDevice() {
    // Works from any state, so a device waiting for its reset can be lost again. Images and
    // buffers keep their contents.
    m_eLoss = Loss::Lost;
}

void NullBackend::AllowReset() {
    // Only a lost device moves on; without the check a healthy one would start to demand a reset.
    if (m_eLoss == Loss::Lost) {
        m_eLoss = Loss::NotReset;
    }
}

void NullBackend::FailNextResets(uint32_t uCount, HRESULT hr) {
    // Replaces the remaining count instead of adding to it, so 0 cancels failures still planned.
    m_uFailResets = uCount;
    m_hrFailReset = hr;
}

const std::vector<uint8_t>* NullBackend::ImageBits(GfxHandle hImage, UINT uLevel) const {
    auto it = m_mapImages.find(hImage);
    if (it == m_mapImages.end() || uLevel >= it->second.vLevels.size()) {
        return nullptr;
    }
    // Points into the back end's own storage and sees later uploads and clears. It stays valid
    // until the image is destroyed or, for swap chain images, until a Reset rebuilds them.
    return &it->second.vLevels[uLevel];
}

const std::vector<DWORD>* NullBackend::ShaderTokens(GfxHandle hShader) const {
    auto it = m_mapShaders.find(hShader);
    return it == m_mapShaders.end() ? nullptr : &it->second;
}

const shader::TranslatedShader* NullBackend::ShaderTranslation(GfxHandle hShader) const {
    auto it = m_mapTranslations.find(hShader);
    return it == m_mapTranslations.end() ? nullptr : &it->second;
}

} // namespace plat
