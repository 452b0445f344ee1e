// The GL back end's resources: the format table, textures, render-target and depth renderbuffers,
// vertex and index buffers, shaders (translated, or built-in for the post-processing passes), and the
// uploads that write locked bytes back.
#include <algorithm>
#include <cstring>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

namespace plat::gl {

// Creates, fills and destroys the GL objects behind Direct3D resource handles. CreateImage lets
// AllocateImage choose storage: plain textures get their format from TextureFormatOf, while
// targets try the candidates of TargetFormatsOf until AttachmentComplete accepts one. Shaders go
// through AddShader, which settles where the GLSL comes from before CompileGlStage. The upload
// methods copy system-memory bytes into the stored objects, through a texture and a blit where the
// image is a renderbuffer. Bindings are cached in m_Gl, so deleting a bound object also means
// correcting the cache. AllocateImage and UploadLevel rely on their caller having made the context
// current.
bool TextureFormatOf(D3DFORMAT e, bool bS3tc, GlFormat& out, bool& bDecode) {
    bDecode = false;
    switch (e) {
    // A little-endian 0xAARRGGBB lies in memory as B, G, R, A, which is GL_BGRA with byte
    // components.
    case D3DFMT_A8R8G8B8:
        out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_X8R8G8B8: // alpha reads as 1
        out = GlFormat{GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_A4R4G4B4:
        // The REV types put the first component in the lowest bits, so with GL_BGRA blue is at the
        // bottom and alpha on top: 0xF00F is opaque blue.
        out = GlFormat{GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
        return true;
    case D3DFMT_A1R5G5B5:
        out = GlFormat{GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    case D3DFMT_X1R5G5B5:
        out = GlFormat{GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    case D3DFMT_R5G6B5:
        out = GlFormat{GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
        return true;
    case D3DFMT_L8:
        // Luminance samples as (L, L, L, 1), as Direct3D's L8 does.
        out = GlFormat{GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_A8:
        out = GlFormat{GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_DXT1:
    case D3DFMT_DXT3:
    case D3DFMT_DXT5:
        // Without the compression extension the storage is plain RGBA8, and bDecode tells
        // UploadLevel to expand the blocks first.
        if (!bS3tc) {
            bDecode = true;
            out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
            return true;
        }
        // DXT1 is the variant with 1-bit alpha, as Direct3D decodes it.
        out = GlFormat{e == D3DFMT_DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                       : e == D3DFMT_DXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                          : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
                       0, 0, true};
        return true;
    default:
        return false;
    }
}

// Lists the internal formats to try in order of preference, and the client format and type for
// allocation. AllocateImage replaces out.nInternal with the candidate that worked.
bool TargetFormatsOf(D3DFORMAT e, std::vector<GLenum>& vInternal, GlFormat& out) {
    switch (e) {
    case D3DFMT_A8R8G8B8:
        vInternal = {GL_RGBA8};
        out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_X8R8G8B8: // without alpha bits, so DESTALPHA and the alpha of DESTCOLOR read as 1
        vInternal = {GL_RGB8, GL_RGBA8};
        out = GlFormat{GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, false};
        return true;
    case D3DFMT_R5G6B5:
        vInternal = {GL_RGB565, GL_RGB5, GL_RGB8};
        out = GlFormat{GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
        return true;
    case D3DFMT_X1R5G5B5:
        vInternal = {GL_RGB5, GL_RGB5_A1, GL_RGB8};
        out = GlFormat{GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    case D3DFMT_A1R5G5B5:
        vInternal = {GL_RGB5_A1, GL_RGBA8};
        out = GlFormat{GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    case D3DFMT_D16:
        vInternal = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24};
        out = GlFormat{GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false};
        return true;
    case D3DFMT_D24X8:
        // The fallback carries stencil bits that the format does not ask for; AllocateImage still
        // has it probed as depth only.
        vInternal = {GL_DEPTH_COMPONENT24, GL_DEPTH24_STENCIL8};
        out = GlFormat{GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false};
        return true;
    case D3DFMT_D24S8:
        vInternal = {GL_DEPTH24_STENCIL8};
        out = GlFormat{GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false};
        return true;
    default:
        return false;
    }
}

// Whether a colour or depth attachment of this internal format makes a complete framebuffer.
bool GlBackend::AttachmentComplete(GLuint uRenderbuffer, GLuint uTexture, bool bDepth, bool bStencil) {
    // One framebuffer is created on first use and kept for later probes.
    if (m_uProbeFramebuffer == 0) {
        glGenFramebuffers(1, &m_uProbeFramebuffer);
    }
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_uProbeFramebuffer);
    // Bound to both targets because glDrawBuffer acts on the draw framebuffer and glReadBuffer on
    // the read framebuffer.
    BindFramebuffer(GL_READ_FRAMEBUFFER, m_uProbeFramebuffer);
    // The probe displaced the framebuffer being drawn to, so the targets have to be bound again
    // before the next draw.
    m_bTargetsBound = false;
    const GLenum eAttach =
        bDepth ? (bStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT) : GL_COLOR_ATTACHMENT0;
    if (uTexture != 0) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, eAttach, GL_TEXTURE_2D, uTexture, 0);
    } else {
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, eAttach, GL_RENDERBUFFER, uRenderbuffer);
    }
    // With depth alone there is no colour image to draw to or read from, and naming one could make
    // the framebuffer incomplete.
    glDrawBuffer(bDepth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    glReadBuffer(bDepth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    const bool bComplete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Detached again, since a colour image left behind would take part in the completeness check
    // of the next depth probe.
    if (uTexture != 0) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, eAttach, GL_TEXTURE_2D, 0, 0);
    } else {
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, eAttach, GL_RENDERBUFFER, 0);
    }
    return bComplete;
}

// Fills in the GL names, the format and the sample count for image.desc. On success uTexture or
// uRenderbuffer is set; on failure CreateImage deletes what is left. Textures with render-target
// usage take the target path, since their format has to be renderable as well.
HRESULT GlBackend::AllocateImage(Image& image) {
    const GfxImageDesc& d = image.desc;
    const bool bTarget = d.eKind == GfxImageKind::RenderTarget || d.eKind == GfxImageKind::DepthStencil ||
                         (d.eKind == GfxImageKind::Texture && (d.dwUsage & D3DUSAGE_RENDERTARGET) != 0);
    image.bDepth = d.eKind == GfxImageKind::DepthStencil;
    if (static_cast<GLint>(std::max(d.uWidth, d.uHeight)) > m_Facts.nMaxTextureSize) {
        GfxLogOnce("gfx: GL: image %u x %u is larger than the driver's %d", d.uWidth, d.uHeight,
                   m_Facts.nMaxTextureSize);
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (!bTarget) {
        if (!TextureFormatOf(d.eFormat, m_Facts.bS3tc, image.format, image.bDecode)) {
            GfxLogOnce("gfx: GL: texture format %u not implemented", static_cast<unsigned>(d.eFormat));
            return D3DERR_NOTAVAILABLE;
        }
        glGenTextures(1, &image.uTexture);
        BindTexture(0, image.uTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // Each level gets its storage now, because the sub-image calls in UploadLevel can only
        // write to levels that exist.
        for (UINT i = 0; i < d.uLevels; ++i) {
            const GLsizei w = static_cast<GLsizei>(MipDimension(d.uWidth, i));
            const GLsizei h = static_cast<GLsizei>(MipDimension(d.uHeight, i));
            if (image.format.bCompressed) {
                // Zeroed blocks: Direct3D leaves the contents undefined; black is the kindest undefined.
                const std::vector<uint8_t> vZero(static_cast<size_t>(FormatLevelBytes(d.eFormat, w, h)), 0);
                glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i),
                                       static_cast<GLenum>(image.format.nInternal), w, h, 0,
                                       static_cast<GLsizei>(vZero.size()), vZero.data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), image.format.nInternal, w, h, 0,
                             image.format.eFormat, image.format.eType, nullptr);
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // GL's default maximum level is 1000, and a chain that stops early would leave the texture
        // incomplete for mipmapped sampling. Four levels give a maximum of 3.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(d.uLevels) - 1);
        return D3D_OK;
    }
    std::vector<GLenum> vInternal;
    // Kind and format have to agree: D16 is refused for a colour target and A8R8G8B8 for a depth
    // buffer.
    if (!TargetFormatsOf(d.eFormat, vInternal, image.format) || (image.bDepth != IsDepthFormat(d.eFormat))) {
        GfxLogOnce("gfx: GL: %s format %u not implemented", image.bDepth ? "depth-stencil" : "render-target",
                   static_cast<unsigned>(d.eFormat));
        return D3DERR_NOTAVAILABLE;
    }
    const bool bStencil = d.eFormat == D3DFMT_D24S8;
    // From 2 up, the enumeration's values equal the sample counts; NONE (0) and NONMASKABLE (1)
    // both give a single-sample buffer here.
    image.nSamples = d.eMultiSample >= D3DMULTISAMPLE_2_SAMPLES ? static_cast<GLsizei>(d.eMultiSample) : 0;
    if (image.nSamples > m_Facts.nMaxSamples) {
        GfxLogOnce("gfx: GL: %u samples asked, the driver has %d", static_cast<unsigned>(d.eMultiSample),
                   m_Facts.nMaxSamples);
        return D3DERR_NOTAVAILABLE;
    }
    const GLsizei w = static_cast<GLsizei>(d.uWidth), h = static_cast<GLsizei>(d.uHeight);
    // Each candidate is allocated and attached for real, since whether a format can be rendered to
    // is the driver's decision.
    for (GLenum eInternal : vInternal) {
        if (d.eKind == GfxImageKind::Texture) {
            glGenTextures(1, &image.uTexture);
            BindTexture(0, image.uTexture);
            for (UINT i = 0; i < d.uLevels; ++i) {
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(eInternal),
                             static_cast<GLsizei>(MipDimension(d.uWidth, i)),
                             static_cast<GLsizei>(MipDimension(d.uHeight, i)), 0, image.format.eFormat,
                             image.format.eType, nullptr);
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(d.uLevels) - 1);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else {
            glGenRenderbuffers(1, &image.uRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, image.uRenderbuffer);
            if (image.nSamples != 0) {
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, image.nSamples, eInternal, w, h);
            } else {
                glRenderbufferStorage(GL_RENDERBUFFER, eInternal, w, h);
            }
        }
        if (AttachmentComplete(image.uRenderbuffer, image.uTexture, image.bDepth,
                               bStencil && eInternal == GL_DEPTH24_STENCIL8)) {
            // Records the format in use, which may be a fallback; the resolve buffer below has to
            // be created with the same one.
            image.format.nInternal = static_cast<GLint>(eInternal);
            break;
        }
        glDeleteTextures(1, &image.uTexture);
        glDeleteRenderbuffers(1, &image.uRenderbuffer);
        // Zeroed so that the check after the loop can tell that no candidate worked.
        image.uTexture = image.uRenderbuffer = 0;
    }
    if (image.uTexture == 0 && image.uRenderbuffer == 0) {
        GfxLogOnce("gfx: GL: no framebuffer attachment of format %u is complete on this driver",
                   static_cast<unsigned>(d.eFormat));
        return D3DERR_NOTAVAILABLE;
    }
    // A multisampled colour buffer gets a single-sample twin of the same size and format to
    // resolve into; depth buffers get none.
    if (image.nSamples != 0 && !image.bDepth) {
        glGenRenderbuffers(1, &image.uResolve);
        glBindRenderbuffer(GL_RENDERBUFFER, image.uResolve);
        glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(image.format.nInternal), w, h);
    }
    return D3D_OK;
}

// The map keeps the filled Image and with it the duty to delete its GL names, which Destroy
// carries out. phImage is written only on success.
HRESULT GlBackend::CreateImage(const GfxImageDesc& desc, GfxHandle* phImage) {
    MakeCurrent();
    Image image;
    image.desc = desc;
    const HRESULT hr = AllocateImage(image);
    // uResolve needs no deletion here, because AllocateImage creates it after its last failing
    // return.
    if (FAILED(hr)) {
        glDeleteTextures(1, &image.uTexture);
        glDeleteRenderbuffers(1, &image.uRenderbuffer);
        return hr;
    }
    const GfxHandle h = NewHandle();
    m_mapImages.emplace(h, image);
    *phImage = h;
    return D3D_OK;
}

// Allocates storage with undefined contents, to be filled by UploadBuffer. The kind is fixed here,
// since uploads choose their GL target by bIndex.
HRESULT GlBackend::CreateBuffer(const GfxBufferDesc& desc, GfxHandle* phBuffer) {
    MakeCurrent();
    Buffer buffer;
    buffer.uSize = desc.uSize;
    buffer.bIndex = desc.bIndex;
    glGenBuffers(1, &buffer.uName);
    // Dynamic buffers are written every frame; the others once.
    const GLenum eUsage = (desc.dwUsage & D3DUSAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (desc.bIndex) {
        BindElementBuffer(buffer.uName);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, desc.uSize, nullptr, eUsage);
    } else {
        BindArrayBuffer(buffer.uName);
        glBufferData(GL_ARRAY_BUFFER, desc.uSize, nullptr, eUsage);
    }
    // glBufferData returns nothing; running out of memory shows only in the error flag.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        glDeleteBuffers(1, &buffer.uName);
        // Deleting a bound buffer unbinds it in GL. ~0u stands for no known name, so the cache
        // does not claim a binding that is gone.
        m_Gl.uArrayBuffer = m_Gl.uElementBuffer = ~0u;
        GfxLog("gfx: GL: out of memory for a buffer of %u bytes", desc.uSize);
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    const GfxHandle h = NewHandle();
    m_mapBuffers.emplace(h, buffer);
    *phBuffer = h;
    return D3D_OK;
}

// Compiles one stage, for AddShader as well as for the generated programs in SelectProgram. On
// failure it logs, deletes the object and returns 0, so the caller has nothing to clean up.
GLuint CompileGlStage(GLenum eStage, const std::string& strSource) {
    const GLuint u = glCreateShader(eStage);
    const char* sz = strSource.c_str();
    // The null length array means the text ends at its terminator. GL copies the text, so
    // strSource need not outlive the call.
    glShaderSource(u, 1, &sz, nullptr);
    glCompileShader(u);
    GLint nOk = 0;
    glGetShaderiv(u, GL_COMPILE_STATUS, &nOk);
    if (nOk == 0) {
        // The log is cut at 511 characters, and its newlines become spaces to keep the message on
        // one line.
        char szLog[512] = {};
        glGetShaderInfoLog(u, sizeof(szLog) - 1, nullptr, szLog);
        for (char& c : szLog) {
            c = c == '\n' ? ' ' : c;
        }
        GfxLog("gfx: GL: %s program does not compile: %s", eStage == GL_VERTEX_SHADER ? "vertex" : "fragment", szLog);
        glDeleteShader(u);
        return 0;
    }
    return u;
}

// Takes the GLSL from the first source that applies: a built-in for a recognised pixel shader, the
// translation passed in, or one made here. shader.tr is filled in each case, because LinkProgram
// reads the constant count and the outputs from it.
HRESULT GlBackend::AddShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount,
                             const shader::TranslatedShader* pTranslated, GfxHandle* phShader) {
    MakeCurrent();
    Shader shader;
    shader.eKind = eKind;
    std::string strGlsl;
    if (eKind == GfxShaderKind::Pixel) {
        strGlsl = BuiltinPixelProgram(pTokens, uTokenCount, shader.tr);
        m_Stats.uBuiltinShaders += strGlsl.empty() ? 0 : 1;
    }
    if (strGlsl.empty()) {
        if (pTranslated != nullptr) {
            shader.tr = *pTranslated;
        } else {
            std::vector<std::string> vDiagnostics;
            // TranslateShader takes a size in bytes, not tokens: 100 tokens are 400 bytes.
            if (!shader::TranslateShader(pTokens, static_cast<size_t>(uTokenCount) * sizeof(DWORD),
                                         shader::TranslateOptions{}, shader.tr, vDiagnostics)) {
                GfxLog("gfx: GL: %s shader not translated: %s", eKind == GfxShaderKind::Vertex ? "vertex" : "pixel",
                       vDiagnostics.empty() ? "no reason given" : vDiagnostics.front().c_str());
                return D3DERR_INVALIDCALL;
            }
        }
        strGlsl = shader.tr.strGlsl;
    }
    // Compiled at creation, so a shader the driver rejects fails here and gets no handle.
    shader.uObject = CompileGlStage(eKind == GfxShaderKind::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, strGlsl);
    if (shader.uObject == 0) {
        return D3DERR_INVALIDCALL;
    }
    const GfxHandle h = NewHandle();
    m_mapShaders.emplace(h, std::move(shader));
    *phShader = h;
    return D3D_OK;
}

// The null translation makes AddShader translate the tokens itself unless a built-in matches.
HRESULT GlBackend::CreateShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount, GfxHandle* phShader) {
    return AddShader(eKind, pTokens, uTokenCount, nullptr, phShader);
}

HRESULT GlBackend::CreateTranslatedShader(const GfxShaderDesc& desc, GfxHandle* phShader) {
    // The front end has translated the shader already; the post-processing passes get built-in GLSL.
    return AddShader(desc.eKind, desc.pTokens, desc.uTokenCount, desc.pTranslated, phShader);
}

// Looks the handle up among images, buffers and shaders in turn and stops at the first match; an
// unknown handle does nothing.
void GlBackend::Destroy(GfxHandle hObject) {
    MakeCurrent();
    if (auto it = m_mapImages.find(hObject); it != m_mapImages.end()) {
        // Runs while the image is still in the map and its GL names are still valid.
        ForgetFramebuffers(hObject);
        Image& image = it->second;
        // GL reverts a unit to 0 when its texture is deleted, so the cache does the same.
        // Otherwise a new texture given the same name would look already bound.
        for (GLuint& u : m_Gl.aTexture) {
            u = u == image.uTexture ? 0 : u;
        }
        glDeleteTextures(1, &image.uTexture);
        glDeleteRenderbuffers(1, &image.uRenderbuffer);
        glDeleteRenderbuffers(1, &image.uResolve);
        m_mapImages.erase(it);
        return;
    }
    if (auto it = m_mapBuffers.find(hObject); it != m_mapBuffers.end()) {
        // GL may hand the deleted name out again; with ~0u in the cache, the new buffer is not
        // mistaken for one already bound.
        if (m_Gl.uArrayBuffer == it->second.uName) {
            m_Gl.uArrayBuffer = ~0u;
        }
        if (m_Gl.uElementBuffer == it->second.uName) {
            m_Gl.uElementBuffer = ~0u;
        }
        glDeleteBuffers(1, &it->second.uName);
        m_mapBuffers.erase(it);
        return;
    }
    if (auto it = m_mapShaders.find(hObject); it != m_mapShaders.end()) {
        // Programs go first: GL keeps a deleted shader alive while it is attached to one, and the
        // linked pairs are stored under this handle.
        ForgetPrograms(hObject);
        glDeleteShader(it->second.uObject);
        m_mapShaders.erase(it);
    }
}

// Writes one rectangle of a level. pBits points at the first texel or block of the rectangle, not
// of the level, and uPitch is the byte distance between its rows (rows of blocks for DXT). For DXT
// the left and top edges must be multiples of 4. Three paths follow: decoded blocks, compressed
// blocks and plain texels.
void GlBackend::UploadLevel(Image& image, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) {
    const GfxImageDesc& d = image.desc;
    const LONG nLevelW = static_cast<LONG>(MipDimension(d.uWidth, uLevel));
    const LONG nLevelH = static_cast<LONG>(MipDimension(d.uHeight, uLevel));
    const bool bBlocks = IsBlockCompressed(d.eFormat);
    RECT r = rc;
    if (bBlocks) {
        // Whole blocks, cut at the level's edge.
        r.right = std::min<LONG>((r.right + 3) & ~3, nLevelW);
        // On a level 10 texels high, a bottom of 9 is rounded up to 12 and cut to 10. GL accepts a
        // partial block only at the level's edge.
        r.bottom = std::min<LONG>((r.bottom + 3) & ~3, nLevelH);
    }
    r.right = std::min(r.right, nLevelW);
    r.bottom = std::min(r.bottom, nLevelH);
    // Happens for an empty rectangle or one past the level's right or bottom edge.
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    const GLsizei w = r.right - r.left, h = r.bottom - r.top;
    BindTexture(0, image.uTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bBlocks && image.bDecode) {
        // Rounds up to whole blocks: 10 texels need (10 + 3) / 4 = 3.
        const uint32_t uAcross = static_cast<uint32_t>((w + 3) / 4), uDown = static_cast<uint32_t>((h + 3) / 4);
        const uint32_t uUnit = FormatUnitBytes(d.eFormat);
        // Copied row by row to drop any padding in uPitch, since DecodeDxt receives no pitch.
        std::vector<uint8_t> vBlocks(static_cast<size_t>(uAcross) * uDown * uUnit);
        for (uint32_t y = 0; y < uDown; ++y) {
            std::memcpy(&vBlocks[static_cast<size_t>(y) * uAcross * uUnit],
                        static_cast<const uint8_t*>(pBits) + static_cast<size_t>(y) * uPitch, uAcross * uUnit);
        }
        ArgbImage texels;
        // A failed decode leaves the level as it was.
        if (!DecodeDxt(d.eFormat, vBlocks.data(), vBlocks.size(), uAcross * 4, uDown * 4, texels)) {
            return;
        }
        // Decoded rows are whole blocks wide, 12 texels for a width of 10, so GL has to step 12
        // texels while it reads 10.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(uAcross * 4));
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(uLevel), r.left, r.top, w, h, GL_BGRA, GL_UNSIGNED_BYTE,
                        texels.vTexels.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    if (bBlocks) {
        // A DXT1 block is 8 bytes, a DXT3 or DXT5 block 16, so 3 blocks across make 24 or 48 bytes
        // a row. The rows are packed because the size handed to GL must match the block count
        // exactly.
        const uint32_t uRowBytes = static_cast<uint32_t>((w + 3) / 4) * FormatUnitBytes(d.eFormat);
        const uint32_t uRows = static_cast<uint32_t>((h + 3) / 4);
        std::vector<uint8_t> vPacked(static_cast<size_t>(uRowBytes) * uRows);
        for (uint32_t y = 0; y < uRows; ++y) {
            std::memcpy(&vPacked[static_cast<size_t>(y) * uRowBytes],
                        static_cast<const uint8_t*>(pBits) + static_cast<size_t>(y) * uPitch, uRowBytes);
        }
        glCompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(uLevel), r.left, r.top, w, h,
                                  static_cast<GLenum>(image.format.nInternal), static_cast<GLsizei>(vPacked.size()),
                                  vPacked.data());
        return;
    }
    const uint32_t uUnit = FormatUnitBytes(d.eFormat);
    // GL counts the row length in texels: a pitch of 1024 bytes at 4 bytes each becomes 256. The
    // pitch has to be a multiple of the texel size.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(uPitch / uUnit));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(uLevel), r.left, r.top, w, h, image.format.eFormat,
                    image.format.eType, pBits);
    // Put back to 0, or a later upload with tight rows would be read with this stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Textures go straight to UploadLevel; a colour renderbuffer, which the texture calls cannot
// write, takes the detour below. Unknown handles, levels past the end and depth images are ignored
// without an error.
void GlBackend::UploadImage(GfxHandle hImage, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) {
    MakeCurrent();
    Image* pImage = FindImage(hImage);
    if (pImage == nullptr || uLevel >= pImage->desc.uLevels || pImage->bDepth) {
        return;
    }
    if (pImage->uTexture != 0) {
        UploadLevel(*pImage, uLevel, rc, pBits, uPitch);
        return;
    }
    // A renderbuffer (a lockable back buffer or render target): through a texture and a blit.
    GlFormat fmt;
    bool bDecode = false;
    if (!TextureFormatOf(pImage->desc.eFormat, false, fmt, bDecode) || pImage->nSamples != 0) {
        GfxLogOnce("gfx: GL: writing a locked multisampled or unusual render target is not implemented");
        return;
    }
    // The temporary texture is the size of the rectangle, not of the image, because pBits starts
    // at the rectangle's corner.
    const GLsizei w = rc.right - rc.left, h = rc.bottom - rc.top;
    GLuint uTexture = 0;
    glGenTextures(1, &uTexture);
    BindTexture(0, uTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(uPitch / FormatUnitBytes(pImage->desc.eFormat)));
    glTexImage2D(GL_TEXTURE_2D, 0, fmt.nInternal, w, h, 0, fmt.eFormat, fmt.eType, pBits);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    GLuint uRead = 0;
    glGenFramebuffers(1, &uRead);
    BindFramebuffer(GL_READ_FRAMEBUFFER, uRead);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uTexture, 0);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferFor(hImage, 0, 0));
    // Blits obey the scissor test, which could otherwise cut off part of the rectangle.
    SetScissor(false, nullptr);
    // Rows keep their order, so the first row of memory lands at rc.top. This fits the flipped
    // drawing set up in UploadUniforms, where y = -1 puts the top of the picture at row 0.
    glBlitFramebuffer(0, 0, w, h, rc.left, rc.top, rc.right, rc.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &uRead);
    // Unbound through the cache before deletion, so m_Gl does not keep the name of a deleted
    // texture.
    BindTexture(0, 0);
    glDeleteTextures(1, &uTexture);
    // Both framebuffer bindings have changed, so the draw targets have to be bound again.
    m_bTargetsBound = false;
}

void GlBackend::UploadBuffer(GfxHandle hBuffer, UINT uOffset, UINT uSize, const void* pBytes) {
    MakeCurrent();
    Buffer* p = FindBuffer(hBuffer);
    // Checking the offset first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow. In a buffer of 100 bytes, offset 40 with size 60 passes and size 61 is
    // refused.
    if (p == nullptr || uOffset > p->uSize || uSize > p->uSize - uOffset) {
        return;
    }
    const GLenum eTarget = p->bIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    if (p->bIndex) {
        BindElementBuffer(p->uName);
    } else {
        BindArrayBuffer(p->uName);
    }
    if (uOffset == 0 && uSize == p->uSize) {
        // A whole rewrite (dynamic buffers every frame): let the driver give fresh storage.
        glBufferData(eTarget, uSize, pBytes, GL_DYNAMIC_DRAW);
    } else {
        // A partial write has to keep the bytes outside the range, which glBufferData would
        // discard.
        glBufferSubData(eTarget, uOffset, uSize, pBytes);
    }
}

} // namespace plat::gl
