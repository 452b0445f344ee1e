// Resource creation with D3D9's checks (sizes, levels, pools, usages, formats against the caps table),
// copies between surfaces (StretchRect, GetRenderTargetData), declarations and shaders.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_core.h"
#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/shader/shader_translator.h"

namespace plat {
namespace {

// Longest token stream a shader may have before its end token (a guard against unterminated input).
constexpr UINT kMaxShaderTokens = 1u << 16;

constexpr DWORD kOpcodeDef = 0x51;
constexpr DWORD kOpcodeDefI = 0x52;
constexpr DWORD kOpcodeDefB = 0x53;

// Walks a token stream up to its end token; 0 when the stream is malformed. Comments are skipped by
// their length and constant definitions by their fixed size, so their payload never reads as an end.
// Code that lives in a D3DX buffer (shader files are read into one) is never read past the buffer.
UINT MeasureShaderTokens(const DWORD* pTokens) {
    // The fixed limit applies to plain memory, whose size is unknown. Inside a D3DX buffer the
    // limit shrinks to the whole tokens left: 42 bytes give 10, and the odd 2 bytes are ignored.
    UINT uLimit = kMaxShaderTokens;
    if (const void* pEnd = FindD3DXBufferEnd(pTokens)) {
        const size_t uBytes =
            static_cast<size_t>(static_cast<const uint8_t*>(pEnd) - reinterpret_cast<const uint8_t*>(pTokens));
        uLimit = static_cast<UINT>(std::min<size_t>(uBytes / sizeof(DWORD), kMaxShaderTokens));
    }
    // Token 0 is the version, which the callers have already checked with VersionAccepted.
    UINT i = 1;
    while (i < uLimit) {
        const DWORD dw = pTokens[i];
        if (dw == D3DSIO_END) {
            // The count includes the end token: an end at index 5 gives 6. Callers copy and
            // translate exactly this many tokens.
            return i + 1;
        }
        const DWORD dwOpcode = dw & 0xFFFF;
        if (dwOpcode == D3DSIO_COMMENT) {
            // Bits 16 to 30 hold the comment's length in tokens, without the comment token itself:
            // 0x0003FFFE has length 3 and moves on by 4.
            i += 1 + ((dw >> 16) & 0x7FFF);
        } else if (dwOpcode == kOpcodeDef || dwOpcode == kOpcodeDefI) {
            // The instruction token, its destination and four values.
            i += 6;
        } else if (dwOpcode == kOpcodeDefB) {
            // A boolean definition has one value, so instruction, destination and value make 3.
            i += 3;
        } else {
            // Other instructions and their operands are stepped over one token at a time; their
            // lengths are not needed to find the end.
            ++i;
        }
    }
    // Reached when no end token lies below the limit, also when a comment's length jumps beyond
    // it. The walk then stops without reading there.
    return 0;
}

// Accepts a version token if its upper half names the wanted shader kind, its version is in the
// list below, and it does not exceed what the caps report.
bool VersionAccepted(DWORD dwVersion, DWORD dwPrefix, DWORD dwMaxVersion) {
    if ((dwVersion & 0xFFFF0000u) != dwPrefix) {
        return false;
    }
    const DWORD dwMajor = D3DSHADER_VERSION_MAJOR(dwVersion);
    const DWORD dwMinor = D3DSHADER_VERSION_MINOR(dwVersion);
    // Pixel shaders may be 1.0 to 1.4, vertex shaders only 1.1 in that generation; both allow 2.0,
    // 2.1 and 3.0.
    const bool bKnown =
        dwPrefix == 0xFFFF0000u
            ? (dwMajor == 1 && dwMinor <= 4) || (dwMajor == 2 && dwMinor <= 1) || (dwMajor == 3 && dwMinor == 0)
            : (dwMajor == 1 && dwMinor == 1) || (dwMajor == 2 && dwMinor <= 1) || (dwMajor == 3 && dwMinor == 0);
    // The major number sits in the byte above the minor one, so the low words compare in version
    // order: with a maximum of 0x0200, version 2.1 (0x0201) is refused and 1.1 (0x0101) passes.
    return bKnown && (dwVersion & 0xFFFF) <= (dwMaxVersion & 0xFFFF);
}

// Every shader is translated at creation, so a stream the translator refuses never reaches a back end
// and any back end can draw with the GLSL. One line names the call and the first diagnostic.
bool TranslateAtCreation(const char* szCall, const DWORD* pTokens, UINT uTokens, shader::TranslatedShader& out) {
    std::vector<std::string> vDiagnostics;
    // The translator takes a size in bytes while MeasureShaderTokens counts tokens, hence the
    // multiplication. Callers use the output only when this returns true.
    if (shader::TranslateShader(pTokens, static_cast<size_t>(uTokens) * sizeof(DWORD), shader::TranslateOptions{}, out,
                                vDiagnostics)) {
        return true;
    }
    // The list of diagnostics may be empty, and front() on an empty vector is undefined, so that
    // case has its own text.
    GfxLog("gfx: %s: the shader translator refused the shader (%s)", szCall,
           vDiagnostics.empty() ? "no diagnostic" : vDiagnostics.front().c_str());
    return false;
}

} // namespace

// Checks arguments first, then the format, the levels and the size, and creates the back-end image
// before the object. A failure on the way thus leaves no half-made texture, and *ppTexture stays
// null once it has been cleared.
HRESULT Device9::CreateTexture(UINT uWidth, UINT uHeight, UINT uLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                               Texture9** ppTexture, HANDLE* pSharedHandle) {
    if (ppTexture == nullptr || pSharedHandle != nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppTexture = nullptr;
    if (uWidth == 0 || uHeight == 0 || ePool > D3DPOOL_SCRATCH) {
        return D3DERR_INVALIDCALL;
    }
    // A whitelist: a usage bit outside it fails the call instead of being silently dropped.
    const DWORD dwKnownUsage =
        D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_WRITEONLY;
    if ((dwUsage & ~dwKnownUsage) != 0) {
        return D3DERR_INVALIDCALL;
    }
    const bool bTarget = (dwUsage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    // Render targets and depth textures must live in the default pool, and a dynamic texture
    // cannot be managed.
    if ((bTarget && ePool != D3DPOOL_DEFAULT) || ((dwUsage & D3DUSAGE_DYNAMIC) != 0 && ePool == D3DPOOL_MANAGED)) {
        return D3DERR_INVALIDCALL;
    }
    // The flag is on the list above, so it gets this far and is answered with "not available"
    // rather than "invalid call". Callers can tell the two apart.
    if ((dwUsage & D3DUSAGE_AUTOGENMIPMAP) != 0) {
        GfxLogOnce("gfx: CreateTexture with D3DUSAGE_AUTOGENMIPMAP not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    // Scratch textures get no back-end image, so the device's size limits and format table do not
    // apply. The format only has to be a known one that is not a depth format.
    if (ePool == D3DPOOL_SCRATCH) {
        if (!IsKnownImageFormat(eFormat) || IsDepthFormat(eFormat)) {
            GfxLogOnce("gfx: CreateTexture: format %u not implemented", static_cast<unsigned>(eFormat));
            return D3DERR_NOTAVAILABLE;
        }
    } else {
        if (uWidth > m_Caps.MaxTextureWidth || uHeight > m_Caps.MaxTextureHeight) {
            return D3DERR_INVALIDCALL;
        }
        // Stays null if the adapter is missing or does not list this device type; the texture is
        // then reported as not available.
        const GfxCapsFacts* pFacts = nullptr;
        if (const GfxAdapterInfo* pAdapter = m_pD3D->Adapter(m_uAdapter)) {
            for (const GfxDeviceTypeInfo& t : pAdapter->vDeviceTypes) {
                if (t.eType == m_eDevType) {
                    pFacts = &t.facts;
                }
            }
        }
        if (pFacts == nullptr || FAILED(CheckFormatAgainstFacts(*pFacts, dwUsage, D3DRTYPE_TEXTURE, eFormat))) {
            GfxLogOnce("gfx: CreateTexture: format %u with usage 0x%X not available", static_cast<unsigned>(eFormat),
                       dwUsage);
            return D3DERR_NOTAVAILABLE;
        }
    }
    const UINT uFull = FullMipChainLength(uWidth, uHeight);
    // Zero asks for the full chain. If that is 9 levels, 0 becomes 9, 9 is accepted and 10 is
    // refused below.
    if (uLevels == 0) {
        uLevels = uFull;
    }
    if (uLevels > uFull) {
        return D3DERR_INVALIDCALL;
    }
    // Looks at the top level alone, not the whole chain. A size of 0 means no size could be worked
    // out. Exactly 1 GiB still passes, such as 16384 x 16384 at 4 bytes per pixel.
    const uint64_t uBytes = FormatLevelBytes(eFormat, uWidth, uHeight);
    if (uBytes == 0 || uBytes > (1ull << 30)) {
        return E_OUTOFMEMORY;
    }
    GfxHandle hImage = 0;
    // Textures in system memory or scratch keep handle 0, as they have no image in the back end.
    if (ePool == D3DPOOL_DEFAULT || ePool == D3DPOOL_MANAGED) {
        GfxImageDesc desc{GfxImageKind::Texture, eFormat, uWidth, uHeight, uLevels, dwUsage, ePool,
                          D3DMULTISAMPLE_NONE};
        const HRESULT hr = m_pBackend->CreateImage(desc, &hImage);
        if (FAILED(hr)) {
            return hr;
        }
    }
    Texture9* pTexture = new Texture9(this, uWidth, uHeight, uLevels, dwUsage, eFormat, ePool);
    pTexture->m_hBackend = hImage;
    *ppTexture = pTexture;
    return D3D_OK;
}

// Unlike a texture, a buffer gets a back-end handle in each pool accepted here, system memory
// included.
HRESULT Device9::CreateVertexBuffer(UINT uLength, DWORD dwUsage, DWORD dwFVF, D3DPOOL ePool,
                                    VertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) {
    if (ppVertexBuffer == nullptr || pSharedHandle != nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppVertexBuffer = nullptr;
    // Scratch and values beyond it are refused, and so is a dynamic buffer in the managed pool.
    if (uLength == 0 || ePool == D3DPOOL_SCRATCH || ePool > D3DPOOL_SCRATCH ||
        ((dwUsage & D3DUSAGE_DYNAMIC) != 0 && ePool == D3DPOOL_MANAGED)) {
        return D3DERR_INVALIDCALL;
    }
    if (dwFVF != 0) {
        GfxVertexLayout layout;
        // A buffer made for a vertex format must hold at least one whole vertex: position and
        // diffuse colour take 16 bytes, so a length of 12 is refused. With format 0 the length is
        // not tied to a vertex size.
        if (!LayoutFromFVF(dwFVF, layout) || uLength < layout.uFvfStride) {
            return D3DERR_INVALIDCALL;
        }
    }
    GfxHandle hBuffer = 0;
    // The first field tells the back end whether this is an index buffer; CreateIndexBuffer passes
    // true there. Vertex data has no format, hence D3DFMT_UNKNOWN.
    const HRESULT hr =
        m_pBackend->CreateBuffer(GfxBufferDesc{false, uLength, dwUsage, ePool, D3DFMT_UNKNOWN}, &hBuffer);
    if (FAILED(hr)) {
        return hr;
    }
    VertexBuffer9* p = new VertexBuffer9(this, uLength, dwUsage, dwFVF, ePool);
    p->m_hBackend = hBuffer;
    *ppVertexBuffer = p;
    return D3D_OK;
}

// uLength is in bytes. The format given here later sets the index size in DrawIndexedPrimitive's
// range check and, through SetIndices, the format in the device state.
HRESULT Device9::CreateIndexBuffer(UINT uLength, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                   IndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) {
    if (ppIndexBuffer == nullptr || pSharedHandle != nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppIndexBuffer = nullptr;
    // Only the two index formats are accepted, so code that reads Format() may treat whatever is
    // not 32 bit as 16 bit.
    if (uLength == 0 || (eFormat != D3DFMT_INDEX16 && eFormat != D3DFMT_INDEX32) || ePool == D3DPOOL_SCRATCH ||
        ePool > D3DPOOL_SCRATCH || ((dwUsage & D3DUSAGE_DYNAMIC) != 0 && ePool == D3DPOOL_MANAGED)) {
        return D3DERR_INVALIDCALL;
    }
    GfxHandle hBuffer = 0;
    const HRESULT hr = m_pBackend->CreateBuffer(GfxBufferDesc{true, uLength, dwUsage, ePool, eFormat}, &hBuffer);
    if (FAILED(hr)) {
        return hr;
    }
    IndexBuffer9* p = new IndexBuffer9(this, uLength, dwUsage, eFormat, ePool);
    p->m_hBackend = hBuffer;
    *ppIndexBuffer = p;
    return D3D_OK;
}

namespace {

// Finds the capability facts for one device type of an adapter. The result points into the
// adapter's own list rather than at a copy, so it must not outlive that list. On false *ppFacts is
// left as it was.
bool FactsOf(Direct3D9* pD3D, UINT uAdapter, D3DDEVTYPE eType, const GfxCapsFacts** ppFacts) {
    if (const GfxAdapterInfo* pAdapter = pD3D->Adapter(uAdapter)) {
        for (const GfxDeviceTypeInfo& t : pAdapter->vDeviceTypes) {
            if (t.eType == eType) {
                *ppFacts = &t.facts;
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Makes a surface of its own in the default pool, with one level and no texture around it.
HRESULT Device9::CreateRenderTarget(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, D3DMULTISAMPLE_TYPE eMultiSample,
                                    DWORD dwMultisampleQuality, BOOL bLockable, Surface9** ppSurface,
                                    HANDLE* pSharedHandle) {
    if (ppSurface == nullptr || pSharedHandle != nullptr || uWidth == 0 || uHeight == 0) {
        return D3DERR_INVALIDCALL;
    }
    *ppSurface = nullptr;
    const GfxCapsFacts* pFacts = nullptr;
    // FactsOf must run first: it fills pFacts, and if it fails the second test, which dereferences
    // the pointer, is skipped.
    if (!FactsOf(m_pD3D, m_uAdapter, m_eDevType, &pFacts) ||
        FAILED(CheckFormatAgainstFacts(*pFacts, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, eFormat))) {
        GfxLogOnce("gfx: CreateRenderTarget: format %u not available", static_cast<unsigned>(eFormat));
        return D3DERR_NOTAVAILABLE;
    }
    if (eMultiSample != D3DMULTISAMPLE_NONE) {
        DWORD dwQuality = 0;
        // The check reports how many quality levels exist, and valid ones count from 0: with 2
        // reported, 0 and 1 pass and 2 fails. A multisampled target may not be lockable.
        if (FAILED(CheckMultiSampleAgainstFacts(*pFacts, eFormat, eMultiSample, &dwQuality)) ||
            dwMultisampleQuality >= dwQuality || bLockable) {
            return D3DERR_INVALIDCALL;
        }
    }
    GfxHandle hImage = 0;
    HRESULT hr = m_pBackend->CreateImage(GfxImageDesc{GfxImageKind::RenderTarget, eFormat, uWidth, uHeight, 1,
                                                      D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, eMultiSample},
                                         &hImage);
    if (FAILED(hr)) {
        return hr;
    }
    D3DSURFACE_DESC desc{eFormat,         D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET,
                         D3DPOOL_DEFAULT, eMultiSample,     dwMultisampleQuality,
                         uWidth,          uHeight};
    // bLockable is an int that may hold any nonzero value; the comparison turns it into a plain
    // bool.
    Surface9* p = new Surface9(this, nullptr, desc, 0, bLockable != FALSE, true);
    // The surface holds the image handle itself. Surfaces with a container use the container's
    // handle instead, and the copy functions below choose between the two.
    p->m_hBackend = hImage;
    *ppSurface = p;
    return D3D_OK;
}

// Follows CreateRenderTarget, but tests the format for depth-stencil use and passes false where
// the render target passes its lockable flag.
HRESULT Device9::CreateDepthStencilSurface(UINT uWidth, UINT uHeight, D3DFORMAT eFormat,
                                           D3DMULTISAMPLE_TYPE eMultiSample, DWORD dwMultisampleQuality, BOOL bDiscard,
                                           Surface9** ppSurface, HANDLE* pSharedHandle) {
    if (ppSurface == nullptr || pSharedHandle != nullptr || uWidth == 0 || uHeight == 0) {
        return D3DERR_INVALIDCALL;
    }
    *ppSurface = nullptr;
    const GfxCapsFacts* pFacts = nullptr;
    if (!FactsOf(m_pD3D, m_uAdapter, m_eDevType, &pFacts) ||
        FAILED(CheckFormatAgainstFacts(*pFacts, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, eFormat))) {
        GfxLogOnce("gfx: CreateDepthStencilSurface: format %u not available", static_cast<unsigned>(eFormat));
        return D3DERR_NOTAVAILABLE;
    }
    GfxHandle hImage = 0;
    HRESULT hr = m_pBackend->CreateImage(GfxImageDesc{GfxImageKind::DepthStencil, eFormat, uWidth, uHeight, 1,
                                                      D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, eMultiSample},
                                         &hImage);
    if (FAILED(hr)) {
        return hr;
    }
    D3DSURFACE_DESC desc{eFormat,         D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL,
                         D3DPOOL_DEFAULT, eMultiSample,     dwMultisampleQuality,
                         uWidth,          uHeight};
    Surface9* p = new Surface9(this, nullptr, desc, 0, false, true);
    p->m_hBackend = hImage;
    *ppSurface = p;
    return D3D_OK;
}

// Takes the default, system memory and scratch pools but not managed. The system memory kind can
// serve as the destination of GetRenderTargetData.
HRESULT Device9::CreateOffscreenPlainSurface(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, D3DPOOL ePool,
                                             Surface9** ppSurface, HANDLE* pSharedHandle) {
    if (ppSurface == nullptr || pSharedHandle != nullptr || uWidth == 0 || uHeight == 0 || ePool == D3DPOOL_MANAGED ||
        ePool > D3DPOOL_SCRATCH) {
        return D3DERR_INVALIDCALL;
    }
    *ppSurface = nullptr;
    // Only the format tables are asked here, not the adapter's facts. A format they know can still
    // fail in CreateImage for the default pool.
    if (!IsKnownImageFormat(eFormat) || IsDepthFormat(eFormat)) {
        GfxLogOnce("gfx: CreateOffscreenPlainSurface: format %u not implemented", static_cast<unsigned>(eFormat));
        return D3DERR_NOTAVAILABLE;
    }
    GfxHandle hImage = 0;
    // Outside the default pool no image is made and the handle stays 0.
    if (ePool == D3DPOOL_DEFAULT) {
        HRESULT hr = m_pBackend->CreateImage(
            GfxImageDesc{GfxImageKind::OffscreenPlain, eFormat, uWidth, uHeight, 1, 0, ePool, D3DMULTISAMPLE_NONE},
            &hImage);
        if (FAILED(hr)) {
            return hr;
        }
    }
    D3DSURFACE_DESC desc{eFormat, D3DRTYPE_SURFACE, 0, ePool, D3DMULTISAMPLE_NONE, 0, uWidth, uHeight};
    Surface9* p = new Surface9(this, nullptr, desc, 0, true, true);
    p->m_hBackend = hImage;
    *ppSurface = p;
    return D3D_OK;
}

// Reads a render target back into system memory. It neither scales nor converts, so size and
// format must match exactly.
HRESULT Device9::GetRenderTargetData(Surface9* pRenderTarget, Surface9* pDestSurface) {
    if (pRenderTarget == nullptr || pDestSurface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    const D3DSURFACE_DESC& src = pRenderTarget->Desc();
    const D3DSURFACE_DESC& dst = pDestSurface->Desc();
    // A multisampled target cannot be read directly; StretchRect can copy it to a plain one first,
    // as it limits the sample type of the destination only. A locked destination is refused
    // because its bits are about to be resized and overwritten.
    if ((src.Usage & D3DUSAGE_RENDERTARGET) == 0 || src.MultiSampleType != D3DMULTISAMPLE_NONE ||
        dst.Pool != D3DPOOL_SYSTEMMEM || src.Width != dst.Width || src.Height != dst.Height ||
        src.Format != dst.Format || pDestSurface->IsLocked()) {
        return D3DERR_INVALIDCALL;
    }
    // A surface that belongs to a texture has no image of its own: the container has the handle,
    // and Level() below picks the mip level in it.
    const GfxHandle hImage = pRenderTarget->m_pContainer != nullptr ? pRenderTarget->m_pContainer->BackendHandle()
                                                                    : pRenderTarget->BackendHandle();
    // A reference, so the pixels land in the destination's own storage. The resize may move that
    // storage, so data() must be taken after it.
    std::vector<uint8_t>& vBits = pDestSurface->Bits();
    vBits.resize(static_cast<size_t>(FormatLevelBytes(dst.Format, dst.Width, dst.Height)));
    return m_pBackend->ReadImage(hImage, pRenderTarget->Level(), vBits.data(), pDestSurface->Pitch());
}

// Copies within the default pool, scaling when the two rectangles differ in size. Filters beyond
// linear are refused.
HRESULT Device9::StretchRect(Surface9* pSourceSurface, const RECT* pSourceRect, Surface9* pDestSurface,
                             const RECT* pDestRect, D3DTEXTUREFILTERTYPE eFilter) {
    if (pSourceSurface == nullptr || pDestSurface == nullptr || eFilter > D3DTEXF_LINEAR) {
        return D3DERR_INVALIDCALL;
    }
    const D3DSURFACE_DESC& src = pSourceSurface->Desc();
    const D3DSURFACE_DESC& dst = pDestSurface->Desc();
    // The destination must be a render target without multisampling and must differ from the
    // source. Depth formats are refused on both sides.
    if (src.Pool != D3DPOOL_DEFAULT || dst.Pool != D3DPOOL_DEFAULT || (dst.Usage & D3DUSAGE_RENDERTARGET) == 0 ||
        pSourceSurface == pDestSurface || IsDepthFormat(src.Format) || IsDepthFormat(dst.Format) ||
        dst.MultiSampleType != D3DMULTISAMPLE_NONE) {
        GfxLogOnce("gfx: StretchRect between these surfaces (usage 0x%X to 0x%X) not implemented", src.Usage,
                   dst.Usage);
        return D3DERR_INVALIDCALL;
    }
    // A null rectangle means the whole surface, so these start at full size and are replaced only
    // if the caller gave one.
    RECT rcSrc{0, 0, static_cast<LONG>(src.Width), static_cast<LONG>(src.Height)};
    RECT rcDst{0, 0, static_cast<LONG>(dst.Width), static_cast<LONG>(dst.Height)};
    if (pSourceRect != nullptr) {
        rcSrc = *pSourceRect;
    }
    if (pDestRect != nullptr) {
        rcDst = *pDestRect;
    }
    // Right and bottom are exclusive: on a 640 x 480 surface {0, 0, 640, 480} passes and a right
    // edge of 641 fails. Empty and mirrored rectangles fail too. The sizes are cast to LONG to
    // keep the comparison signed.
    auto Valid = [](const RECT& r, const D3DSURFACE_DESC& d) {
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               r.right <= static_cast<LONG>(d.Width) && r.bottom <= static_cast<LONG>(d.Height);
    };
    if (!Valid(rcSrc, src) || !Valid(rcDst, dst)) {
        return D3DERR_INVALIDCALL;
    }
    const GfxHandle hSrc = pSourceSurface->m_pContainer != nullptr ? pSourceSurface->m_pContainer->BackendHandle()
                                                                   : pSourceSurface->BackendHandle();
    const GfxHandle hDst = pDestSurface->m_pContainer != nullptr ? pDestSurface->m_pContainer->BackendHandle()
                                                                 : pDestSurface->BackendHandle();
    return m_pBackend->CopyImage(hSrc, pSourceSurface->Level(), rcSrc, hDst, pDestSurface->Level(), rcDst, eFilter);
}

// Translates the elements into a layout once, here; SetVertexDeclaration then only copies the
// result.
HRESULT Device9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements, VertexDeclaration9** ppDecl) {
    if (pVertexElements == nullptr || ppDecl == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppDecl = nullptr;
    UINT uCount = 0;
    // The list has no length and ends at an element with stream 0xFF. The bound lets the loop look
    // at one element beyond the maximum, so a list of exactly MAXD3DDECLLENGTH elements plus its
    // end marker is still accepted.
    while (uCount <= MAXD3DDECLLENGTH && pVertexElements[uCount].Stream != 0xFF) {
        ++uCount;
    }
    GfxVertexLayout layout;
    // The count is tested first, so that without an end marker no element beyond those already
    // seen is read. The marker must also have the unused type, or the list counts as malformed.
    if (uCount > MAXD3DDECLLENGTH || pVertexElements[uCount].Type != D3DDECLTYPE_UNUSED ||
        !LayoutFromDeclaration(pVertexElements, uCount, layout)) {
        GfxLogOnce("gfx: CreateVertexDeclaration: malformed or too long declaration (%u elements)", uCount);
        return D3DERR_INVALIDCALL;
    }
    *ppDecl = new VertexDeclaration9(this, pVertexElements, uCount, layout);
    return D3D_OK;
}

// The steps build on each other: the version is checked, the stream measured, that many tokens
// translated, and only then is the back end asked for a shader. A failure at any step after the
// output is cleared returns with *ppShader null.
HRESULT Device9::CreateVertexShader(const DWORD* pFunction, VertexShader9** ppShader) {
    if (pFunction == nullptr || ppShader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppShader = nullptr;
    // The prefix keeps pixel shader code out: 0xFFFE0300 can pass here, 0xFFFF0300 cannot.
    if (!VersionAccepted(pFunction[0], 0xFFFE0000u, m_Caps.VertexShaderVersion)) {
        GfxLogOnce("gfx: CreateVertexShader: version token 0x%08X not accepted", pFunction[0]);
        return D3DERR_INVALIDCALL;
    }
    const UINT uTokens = MeasureShaderTokens(pFunction);
    if (uTokens == 0) {
        GfxLogOnce("gfx: CreateVertexShader: no end token");
        return D3DERR_INVALIDCALL;
    }
    shader::TranslatedShader translated;
    if (!TranslateAtCreation("CreateVertexShader", pFunction, uTokens, translated)) {
        return D3DERR_INVALIDCALL;
    }
    GfxHandle hShader = 0;
    // The description points at the caller's tokens and at a local whose contents are moved into
    // the shader object below. Those pointers therefore hold only for the duration of this call.
    const HRESULT hr = m_pBackend->CreateTranslatedShader(
        GfxShaderDesc{GfxShaderKind::Vertex, pFunction, uTokens, &translated}, &hShader);
    if (FAILED(hr)) {
        return hr;
    }
    *ppShader =
        new VertexShader9(this, std::vector<DWORD>(pFunction, pFunction + uTokens), std::move(translated), hShader);
    return D3D_OK;
}

// Takes the same steps as CreateVertexShader, with the pixel shader prefix and the pixel shader
// limit from the caps. A change to one usually belongs in the other too.
HRESULT Device9::CreatePixelShader(const DWORD* pFunction, PixelShader9** ppShader) {
    if (pFunction == nullptr || ppShader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppShader = nullptr;
    if (!VersionAccepted(pFunction[0], 0xFFFF0000u, m_Caps.PixelShaderVersion)) {
        GfxLogOnce("gfx: CreatePixelShader: version token 0x%08X not accepted", pFunction[0]);
        return D3DERR_INVALIDCALL;
    }
    // The length found here also sizes the copy that the shader object keeps, so the caller may
    // free its code after the call.
    const UINT uTokens = MeasureShaderTokens(pFunction);
    if (uTokens == 0) {
        GfxLogOnce("gfx: CreatePixelShader: no end token");
        return D3DERR_INVALIDCALL;
    }
    shader::TranslatedShader translated;
    if (!TranslateAtCreation("CreatePixelShader", pFunction, uTokens, translated)) {
        return D3DERR_INVALIDCALL;
    }
    GfxHandle hShader = 0;
    // Runs before the object is created, so a refusal by the back end leaves nothing to release.
    const HRESULT hr = m_pBackend->CreateTranslatedShader(
        GfxShaderDesc{GfxShaderKind::Pixel, pFunction, uTokens, &translated}, &hShader);
    if (FAILED(hr)) {
        return hr;
    }
    *ppShader =
        new PixelShader9(this, std::vector<DWORD>(pFunction, pFunction + uTokens), std::move(translated), hShader);
    return D3D_OK;
}

} // namespace plat
