// The GL back end's draws: targets, fixed states, the program and its uniforms, textures with their
// sampler states, vertex attributes by declaration usage (from buffers, offset by the base vertex
// index, or from memory for the UP draws), then one GL draw call.
#include <algorithm>
#include <cstring>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/gfx_log.h"

namespace plat::gl {
namespace {

// Draws per part of a frame handed to a software rasterizer: from 50 to 150 the field's timedemo times
// alike; more and the rasterizer waits longer for its first part.
constexpr uint32_t kSoftwareFlushDraws = 100;

// The most vertices (or indices) of a draw from memory that are tested against the view volume (ground
// decals read 24 to 384; longer draws are left to the driver).
constexpr UINT kMaxViewTestVertices = 1024;
// The depth sides need room only for rounding: no pixel offset moves them.
constexpr float kDepthMargin = 1e-3f;

constexpr uint32_t kFixedBuckets = kDirtyBlend | kDirtyDepthStencil | kDirtyRaster | kDirtyFog | kDirtyLighting |
                                   kDirtySamplers | kDirtyShaders | kDirtyVertexInput;

GLenum PrimitiveMode(D3DPRIMITIVETYPE e) {
    switch (e) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

struct AttribFormat {
    GLint nSize;
    GLenum eType;
    GLboolean bNormalized;
};

// The GL layout of a declaration type; false for the types this back end does not take.
bool AttribFormatOf(uint8_t byType, AttribFormat& f) {
    switch (byType) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4:
        f = AttribFormat{byType + 1, GL_FLOAT, GL_FALSE};
        return true;
    case D3DDECLTYPE_D3DCOLOR:
        // Bytes B, G, R, A in memory arrive as (R, G, B, A), normalised, as Direct3D gives them.
        f = AttribFormat{GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        return true;
    case D3DDECLTYPE_UBYTE4:
        f = AttribFormat{4, GL_UNSIGNED_BYTE, GL_FALSE};
        return true;
    case D3DDECLTYPE_UBYTE4N:
        f = AttribFormat{4, GL_UNSIGNED_BYTE, GL_TRUE};
        return true;
    case D3DDECLTYPE_SHORT2:
        f = AttribFormat{2, GL_SHORT, GL_FALSE};
        return true;
    case D3DDECLTYPE_SHORT4:
        f = AttribFormat{4, GL_SHORT, GL_FALSE};
        return true;
    case D3DDECLTYPE_SHORT2N:
        f = AttribFormat{2, GL_SHORT, GL_TRUE};
        return true;
    case D3DDECLTYPE_SHORT4N:
        f = AttribFormat{4, GL_SHORT, GL_TRUE};
        return true;
    default:
        return false;
    }
}

} // namespace

void GlBackend::ApplySampler(Image& image, const DWORD* ss) {
    const bool bMips = image.desc.uLevels > 1;
    const DWORD dwMin = ss[D3DSAMP_MINFILTER], dwMip = bMips ? ss[D3DSAMP_MIPFILTER] : D3DTEXF_NONE;
    const bool bLinear = dwMin != D3DTEXF_POINT;
    GLenum eMin = bLinear ? GL_LINEAR : GL_NEAREST;
    if (dwMip == D3DTEXF_POINT) {
        eMin = bLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    } else if (dwMip == D3DTEXF_LINEAR) {
        eMin = bLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    const GLenum eMag = ss[D3DSAMP_MAGFILTER] == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR;
    auto Address = [](DWORD dw) -> GLenum { return dw == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT; };
    const bool bAnisotropic = dwMin == D3DTEXF_ANISOTROPIC || ss[D3DSAMP_MAGFILTER] == D3DTEXF_ANISOTROPIC;
    const DWORD dwAniso =
        bAnisotropic && m_Facts.bAnisotropy
            ? std::clamp<DWORD>(ss[D3DSAMP_MAXANISOTROPY], 1, static_cast<DWORD>(m_Facts.fMaxAnisotropy))
            : 1;
    const std::array<uint32_t, 6> a{eMin,   eMag, 0, Address(ss[D3DSAMP_ADDRESSU]), Address(ss[D3DSAMP_ADDRESSV]),
                                    dwAniso};
    // Only what changed: each parameter call makes the driver look at the texture again.
    static const GLenum s_aName[6] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, 0,
                                      GL_TEXTURE_WRAP_S,     GL_TEXTURE_WRAP_T,     GL_TEXTURE_MAX_ANISOTROPY_EXT};
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == image.aSampler[i] || s_aName[i] == 0 || (i == 5 && !m_Facts.bAnisotropy)) {
            continue;
        }
        if (i == 5) {
            glTexParameterf(GL_TEXTURE_2D, s_aName[i], static_cast<float>(a[i]));
        } else {
            glTexParameteri(GL_TEXTURE_2D, s_aName[i], static_cast<GLint>(a[i]));
        }
    }
    image.aSampler = a;
}

HRESULT GlBackend::BindTextures(const DeviceState& s, const Program& program) {
    for (uint32_t u = 0; u < kMaxBoundStages; ++u) {
        if ((program.dwSamplers & (1u << u)) == 0) {
            continue;
        }
        Image* pImage = FindImage(s.aTexture[u]);
        if (pImage == nullptr) {
            BindTexture(u, 0); // samples (0, 0, 0, 1)
            continue;
        }
        if (pImage->uTexture == 0) {
            GfxLogOnce("gfx: GL: a surface that is not a texture is bound to stage %u", u);
            return D3DERR_INVALIDCALL;
        }
        const HRESULT hr = CheckSamplerStates(s.aSampler[u]);
        if (FAILED(hr)) {
            return hr;
        }
        BindTexture(u, pImage->uTexture);
        ApplySampler(*pImage, s.aSampler[u]);
    }
    return D3D_OK;
}

HRESULT GlBackend::BindVertexInput(const DeviceState& s, const GfxDrawCall& d, const Program& program) {
    const GfxVertexLayout& layout = s.layout;
    uint32_t dwWanted = 0;
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const GfxVertexAttribute& a = layout.aAttr[i];
        int nLocation = a.byUsage < 14 && a.byUsageIndex < 16 ? program.aAttrib[a.byUsage][a.byUsageIndex] : -1;
        // Attribute 0 must be fed; when the program reads no position, it gets the first element.
        if (nLocation < 0 && i == 0 && program.aAttrib[0][0] < 0 && program.aAttrib[D3DDECLUSAGE_POSITIONT][0] < 0) {
            nLocation = 0;
        }
        if (nLocation < 0 || (dwWanted & (1u << nLocation)) != 0) {
            continue;
        }
        AttribFormat f{};
        if (!AttribFormatOf(a.byType, f)) {
            GfxLogOnce("gfx: GL: vertex element type %u not implemented", a.byType);
            return D3DERR_NOTAVAILABLE;
        }
        const uint8_t* pBase = nullptr;
        GLsizei nStride = 0;
        if (d.pUpVertices != nullptr) {
            if (a.byStream != 0) {
                GfxLogOnce("gfx: GL: a draw from memory with elements on stream %u", a.byStream);
                return D3DERR_INVALIDCALL;
            }
            BindArrayBuffer(0);
            pBase = static_cast<const uint8_t*>(d.pUpVertices) + a.wOffset;
            nStride = static_cast<GLsizei>(d.uUpStride);
        } else {
            const GfxStream& st = s.aStream[a.byStream];
            const Buffer* pBuffer = FindBuffer(st.hBuffer);
            if (pBuffer == nullptr) {
                GfxLogOnce("gfx: GL: vertex stream %u has no buffer", a.byStream);
                return D3DERR_INVALIDCALL;
            }
            // The base vertex index moves the attribute pointers, so the indices stay as given.
            const int64_t nOffset = static_cast<int64_t>(st.uOffset) + a.wOffset +
                                    (d.bIndexed ? static_cast<int64_t>(d.nBaseVertexIndex) * st.uStride : 0);
            if (nOffset < 0) {
                GfxLogOnce("gfx: GL: a negative base vertex index below the stream start");
                return D3DERR_INVALIDCALL;
            }
            BindArrayBuffer(pBuffer->uName);
            pBase = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(nOffset));
            nStride = static_cast<GLsizei>(st.uStride);
        }
        const GLuint uLoc = static_cast<GLuint>(nLocation);
        glVertexAttribPointer(uLoc, f.nSize, f.eType, f.bNormalized, nStride, pBase);
        dwWanted |= 1u << nLocation;
    }
    const uint32_t dwChanged = dwWanted ^ m_Gl.dwEnabledAttribs;
    for (uint32_t u = 0; u < 32; ++u) {
        if ((dwChanged & (1u << u)) != 0) {
            (dwWanted & (1u << u)) != 0 ? glEnableVertexAttribArray(u) : glDisableVertexAttribArray(u);
        }
    }
    m_Gl.dwEnabledAttribs = dwWanted;
    return D3D_OK;
}

// True when every vertex of a fixed-function triangle draw from memory lies beyond the same side of the view
// volume, so that clipping leaves nothing of it. Such draws (the decals of a crowd behind and beside the
// camera) would cost the driver their vertex work and clipping for no pixel. The sides are widened by a
// margin wider than the half-pixel offset, and anything this cannot judge (shaders, blending of several
// world matrices, pre-transformed or odd positions, not a number) is drawn.
bool GlBackend::IsOutsideView(const DeviceState& s, const GfxDrawCall& d) const {
    if (d.pUpVertices == nullptr || s.hVertexShader != 0 || s.layout.bPretransformed ||
        s.aRender[D3DRS_VERTEXBLEND] != D3DVBF_DISABLE ||
        (d.eType != D3DPT_TRIANGLELIST && d.eType != D3DPT_TRIANGLESTRIP && d.eType != D3DPT_TRIANGLEFAN)) {
        return false;
    }
    // The vertices the draw reads: through its indices, or the first ones in order.
    const UINT uCount = d.uVertexCount;
    if (uCount == 0 || uCount > kMaxViewTestVertices || (d.bIndexed && d.pUpIndices == nullptr)) {
        return false;
    }
    const bool b32 = d.eUpIndexFormat == D3DFMT_INDEX32;
    const GfxVertexAttribute* pPosition = nullptr;
    for (uint32_t i = 0; i < s.layout.uCount && pPosition == nullptr; ++i) {
        const GfxVertexAttribute& a = s.layout.aAttr[i];
        if (a.byUsage == D3DDECLUSAGE_POSITION && a.byUsageIndex == 0 && a.byStream == 0 &&
            a.byType == D3DDECLTYPE_FLOAT3) {
            pPosition = &a;
        }
    }
    if (pPosition == nullptr) {
        return false;
    }
    const D3DMATRIX m = Multiply(Multiply(s.aWorld[0], s.matView), s.matProjection);
    const float fSmallest = static_cast<float>(std::max<DWORD>(1, std::min(m_Viewport.Width, m_Viewport.Height)));
    const float fMargin = std::max(0.01f, 4.0f / fSmallest);
    const uint8_t* pBase = static_cast<const uint8_t*>(d.pUpVertices) + pPosition->wOffset;
    uint32_t dwOutside = 0x3F; // the sides every vertex so far lies beyond
    for (UINT i = 0; i < uCount && dwOutside != 0; ++i) {
        const size_t uVertex = !d.bIndexed ? i
                               : b32       ? static_cast<const uint32_t*>(d.pUpIndices)[i]
                                           : static_cast<const uint16_t*>(d.pUpIndices)[i];
        float p[3];
        std::memcpy(p, pBase + uVertex * d.uUpStride, sizeof(p));
        const float x = p[0] * m._11 + p[1] * m._21 + p[2] * m._31 + m._41;
        const float y = p[0] * m._12 + p[1] * m._22 + p[2] * m._32 + m._42;
        const float z = p[0] * m._13 + p[1] * m._23 + p[2] * m._33 + m._43;
        const float w = p[0] * m._14 + p[1] * m._24 + p[2] * m._34 + m._44;
        const float e = w * (1.0f + fMargin);
        dwOutside &= (x > e ? 1u : 0u) | (x < -e ? 2u : 0u) | (y > e ? 4u : 0u) | (y < -e ? 8u : 0u) |
                     (z > w * (1.0f + kDepthMargin) ? 16u : 0u) | (z < -kDepthMargin * w ? 32u : 0u);
    }
    return dwOutside != 0;
}

HRESULT GlBackend::Draw(const DeviceState& s, const GfxDrawCall& d) {
    if (m_eLoss != Loss::None) {
        return D3D_OK; // a lost device draws nothing and reports no error, as in Direct3D 9
    }
    MakeCurrent();
    if ((!m_bTargetsBound || (m_dwPending & kDirtyTargets) != 0) && !BindDrawTargets()) {
        GfxLogOnce("gfx: GL: draw without a usable render target");
        return D3DERR_INVALIDCALL;
    }
    if ((m_dwPending & (kDirtyViewport | kDirtyTargets)) != 0) {
        ApplyViewport();
    }
    if (IsOutsideView(s, d)) {
        ++m_Stats.uOutsideView;
        return D3D_OK;
    }
    // Draws from memory mark the vertex input changed each time; only a new layout matters here.
    uint32_t dwDirty = m_dwPending;
    if ((dwDirty & kDirtyVertexInput) != 0) {
        if (std::memcmp(&s.layout, &m_LastLayout, sizeof(m_LastLayout)) == 0) {
            dwDirty &= ~static_cast<uint32_t>(kDirtyVertexInput);
        } else {
            m_LastLayout = s.layout;
        }
    }
    if ((dwDirty & kFixedBuckets) != 0) {
        m_hrFixedStates = CheckFixedStates(s, s.hVertexShader == 0 || s.layout.bPretransformed);
        ApplyFixedStates(s);
    }
    if (FAILED(m_hrFixedStates)) {
        return m_hrFixedStates;
    }
    Program* pProgram = nullptr;
    HRESULT hr = SelectProgram(s, dwDirty, &pProgram);
    if (FAILED(hr)) {
        return hr;
    }
    UseProgram(pProgram->uName);
    UploadUniforms(s, *pProgram);
    hr = BindTextures(s, *pProgram);
    if (SUCCEEDED(hr)) {
        hr = BindVertexInput(s, d, *pProgram);
    }
    if (FAILED(hr)) {
        return hr;
    }
    const int nPointSize = pProgram->bPointSize ? 1 : 0;
    if (m_Gl.nPointSize != nPointSize) {
        nPointSize != 0 ? glEnable(GL_VERTEX_PROGRAM_POINT_SIZE) : glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
        m_Gl.nPointSize = nPointSize;
    }
    const GLenum eMode = PrimitiveMode(d.eType);
    const GLsizei nCount = static_cast<GLsizei>(d.uVertexCount);
    if (!d.bIndexed) {
        glDrawArrays(eMode, d.pUpVertices != nullptr ? 0 : static_cast<GLint>(d.uStartVertex), nCount);
    } else {
        const bool b32 = (d.pUpIndices != nullptr ? d.eUpIndexFormat : s.eIndexFormat) == D3DFMT_INDEX32;
        const GLenum eType = b32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        const void* pIndices = nullptr;
        if (d.pUpIndices != nullptr) {
            BindElementBuffer(0);
            pIndices = d.pUpIndices;
        } else {
            const Buffer* pBuffer = FindBuffer(s.hIndices);
            if (pBuffer == nullptr) {
                return D3DERR_INVALIDCALL;
            }
            BindElementBuffer(pBuffer->uName);
            pIndices = reinterpret_cast<const void*>(static_cast<uintptr_t>(d.uStartIndex) * (b32 ? 4u : 2u));
        }
        const GLuint uFirst = d.uMinVertexIndex;
        const GLuint uLast = d.uMinVertexIndex + (d.uNumVertices != 0 ? d.uNumVertices - 1 : 0);
        glDrawRangeElements(eMode, uFirst, uLast, nCount, eType, pIndices);
    }
    ++m_Stats.uDraws;
    m_dwPending = 0;
    // llvmpipe bins a frame's draws and rasterizes nothing until a flush: handed over in parts, its threads
    // draw the first part while the game submits the next, instead of idling through the submission and
    // leaving the game idle through the whole frame's rasterization in Present.
    if (m_bSoftwareRaster && ++m_uDrawsSinceFlush >= kSoftwareFlushDraws) {
        glFlush();
        m_uDrawsSinceFlush = 0;
        ++m_Stats.uPartFlushes;
    }
    return D3D_OK;
}

} // namespace plat::gl
