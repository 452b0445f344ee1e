// The GL back end's targets: framebuffer objects by attachment, resolves of multisampled images, the
// draw targets, Clear over the viewport, StretchRect as a blit, and read-backs for GetRenderTargetData,
// locks of render targets and back-buffer screenshots.
#include <algorithm>
#include <cstring>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_log.h"

namespace plat::gl {
namespace {

// No real mip level gets this high, so the resolve entry can share the map with the level entries
// of the same image.
constexpr UINT kResolveLevel = ~0u; // the key of an image's resolve framebuffer

} // namespace

// Pass only GL_READ_FRAMEBUFFER or GL_DRAW_FRAMEBUFFER. GL_FRAMEBUFFER would bind both in GL but
// update the draw shadow alone.
void GlBackend::BindFramebuffer(GLenum eTarget, GLuint uName) {
    GLuint& uShadow = eTarget == GL_READ_FRAMEBUFFER ? m_Gl.uReadFramebuffer : m_Gl.uDrawFramebuffer;
    if (uShadow != uName) {
        glBindFramebuffer(eTarget, uName);
        uShadow = uName;
    }
}

// Returns the cached framebuffer for this colour, level and depth, or builds one; 0 means failure.
// A hit leaves the bindings alone, but a miss changes both, so callers bind what they need after
// their last call. Failures are not cached, so the next call tries again.
GLuint GlBackend::FramebufferFor(GfxHandle hColour, UINT uLevel, GfxHandle hDepth) {
    const FramebufferKey key{hColour, uLevel, hDepth};
    if (auto it = m_mapFramebuffers.find(key); it != m_mapFramebuffers.end()) {
        return it->second;
    }
    Image* pColour = FindImage(hColour);
    Image* pDepth = FindImage(hDepth);
    // Handle 0 means no attachment, while a nonzero handle must exist and be of the right kind.
    // Two zero handles pass here and then fail the completeness check, as nothing is attached.
    if ((hColour != 0 && pColour == nullptr) || (hDepth != 0 && (pDepth == nullptr || !pDepth->bDepth)) ||
        (pColour != nullptr && pColour->bDepth)) {
        return 0;
    }
    GLuint uName = 0;
    glGenFramebuffers(1, &uName);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, uName);
    BindFramebuffer(GL_READ_FRAMEBUFFER, uName); // glReadBuffer below names the read binding's buffer
    // The new framebuffer has displaced the draw targets. BindDrawTargets therefore sets this flag
    // only after calling this method.
    m_bTargetsBound = false;
    if (pColour != nullptr) {
        // Tested first, because kResolveLevel must never reach glFramebufferTexture2D as a mip
        // level.
        if (uLevel == kResolveLevel) {
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pColour->uResolve);
        } else if (pColour->uTexture != 0) {
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pColour->uTexture,
                                   static_cast<GLint>(uLevel));
        } else {
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      pColour->uRenderbuffer);
        }
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        // With depth alone the colour buffers must be switched off, or GL may call the framebuffer
        // incomplete for naming an attachment that is absent.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (pDepth != nullptr) {
        // A packed depth-stencil buffer has to serve both attachment points, or stencil clears
        // would have nothing to act on. Other depth formats go to the depth point only.
        const GLenum eAttach =
            pDepth->format.nInternal == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, eAttach, GL_RENDERBUFFER, pDepth->uRenderbuffer);
    }
    const GLenum eStatus = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (eStatus != GL_FRAMEBUFFER_COMPLETE) {
        GfxLogOnce("gfx: GL: render target %u (level %u) with depth %u is not a complete framebuffer (0x%X)", hColour,
                   uLevel, hDepth, eStatus);
        // Unbound before deletion so that the shadow drops the name. GL may hand the same name out
        // again, and a stale shadow would then skip the bind.
        BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &uName);
        return 0;
    }
    m_mapFramebuffers.emplace(key, uName);
    return uName;
}

// Returns a framebuffer that glReadPixels and a scaling blit can read. A single-sampled image is
// read directly; a multisampled one is first resolved into uResolve, afresh on each call so that
// later drawing is included. uLevel plays no part for multisampled images.
GLuint GlBackend::ReadFramebufferFor(GfxHandle hImage, UINT uLevel) {
    Image* p = FindImage(hImage);
    if (p == nullptr || p->bDepth) {
        return 0;
    }
    if (p->nSamples == 0) {
        return FramebufferFor(hImage, uLevel, 0);
    }
    // Both are fetched before either is bound, since building one changes both bindings.
    const GLuint uSource = FramebufferFor(hImage, 0, 0);
    const GLuint uResolve = FramebufferFor(hImage, kResolveLevel, 0);
    if (uSource == 0 || uResolve == 0) {
        return 0;
    }
    const GLint w = static_cast<GLint>(p->desc.uWidth), h = static_cast<GLint>(p->desc.uHeight);
    BindFramebuffer(GL_READ_FRAMEBUFFER, uSource);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, uResolve);
    // A blit obeys the scissor test, so a box left by Clear would cut the resolve short.
    SetScissor(false, nullptr);
    SetColorMask(true);
    // A multisample resolve cannot scale, so both rectangles are the full image.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_bTargetsBound = false;
    return uResolve;
}

// Drops each framebuffer that uses the image as colour or as depth. A depth surface paired with
// three colour targets loses three entries.
void GlBackend::ForgetFramebuffers(GfxHandle hImage) {
    for (auto it = m_mapFramebuffers.begin(); it != m_mapFramebuffers.end();) {
        if (it->first.hColour == hImage || it->first.hDepth == hImage) {
            // The binding goes back to 0 through the shadow first, so that no deleted name stays
            // there.
            if (m_Gl.uDrawFramebuffer == it->second) {
                BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            }
            if (m_Gl.uReadFramebuffer == it->second) {
                BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            }
            glDeleteFramebuffers(1, &it->second);
            it = m_mapFramebuffers.erase(it);
        } else {
            ++it;
        }
    }
    m_bTargetsBound = false;
}

bool GlBackend::BindDrawTargets() {
    const GLuint u = FramebufferFor(m_RenderTarget.hImage, m_RenderTarget.uLevel, m_DepthStencil.hImage);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, u);
    // On failure u is 0: the default framebuffer is bound, the flag stays false, and the caller
    // must not draw.
    m_bTargetsBound = u != 0;
    return m_bTargetsBound;
}

// glClear ignores blending and the depth test but obeys the scissor and the write masks, so each
// requested buffer gets its mask opened first. Buffers without a surface are dropped from the
// mask, and if none remain the call succeeds without clearing.
HRESULT GlBackend::Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                         DWORD dwStencil) {
    if (m_eLoss != Loss::None) {
        return D3D_OK; // a lost device draws nothing and reports no error, as in Direct3D 9
    }
    MakeCurrent();
    if (!m_bTargetsBound && !BindDrawTargets()) {
        return D3DERR_INVALIDCALL;
    }
    ApplyViewport();
    GLbitfield uMask = 0;
    if ((dwFlags & D3DCLEAR_TARGET) != 0 && m_RenderTarget.hImage != 0) {
        uMask |= GL_COLOR_BUFFER_BIT;
        SetColorMask(true);
        // D3DCOLOR is packed as ARGB: 0x80FF0000 gives red 1.0, green and blue 0, and alpha
        // 128/255, about 0.5.
        glClearColor(((dwColor >> 16) & 0xFF) / 255.0f, ((dwColor >> 8) & 0xFF) / 255.0f, (dwColor & 0xFF) / 255.0f,
                     (dwColor >> 24) / 255.0f);
    }
    if ((dwFlags & D3DCLEAR_ZBUFFER) != 0 && m_DepthStencil.hImage != 0) {
        uMask |= GL_DEPTH_BUFFER_BIT;
        // Only the write mask matters for the clear. The test and function are passed back as the
        // shadow has them, with GL_LEQUAL standing in when no function has been set yet.
        SetDepth(m_Gl.nDepthTest == 1, true, m_Gl.eDepthFunc != 0 ? m_Gl.eDepthFunc : GL_LEQUAL);
        glClearDepth(fZ);
    }
    if ((dwFlags & D3DCLEAR_STENCIL) != 0 && m_DepthStencil.hImage != 0) {
        uMask |= GL_STENCIL_BUFFER_BIT;
        // The stencil mask has no shadow, so it is sent each time.
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(dwStencil & 0xFF));
    }
    if (uMask == 0) {
        return D3D_OK;
    }
    // Direct3D clears the viewport, cut by the rectangles; the targets' rows are Direct3D's.
    const LONG vx0 = static_cast<LONG>(m_Viewport.X), vy0 = static_cast<LONG>(m_Viewport.Y);
    const LONG vx1 = vx0 + static_cast<LONG>(m_Viewport.Width), vy1 = vy0 + static_cast<LONG>(m_Viewport.Height);
    // Cuts a box to the viewport and clears what is left. With a viewport from (100,100) to
    // (300,300), the rectangle (50,50)-(150,150) becomes x 100, y 100, width 50, height 50. An
    // empty result is skipped, as glScissor rejects negative sizes.
    auto ClearBox = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
        x0 = std::max(x0, vx0);
        y0 = std::max(y0, vy0);
        x1 = std::min(x1, vx1);
        y1 = std::min(y1, vy1);
        if (x0 >= x1 || y0 >= y1) {
            return;
        }
        const GLint anBox[4] = {x0, y0, x1 - x0, y1 - y0};
        SetScissor(true, anBox);
        glClear(uMask);
    };
    // The viewport must cover the depth surface too, as that may be larger than the colour target.
    // With 640x480 colour and 1024x1024 depth, an unscissored clear could reach depth outside the
    // viewport.
    const bool bWhole = vx0 == 0 && vy0 == 0 && vx1 >= static_cast<LONG>(m_RenderTarget.uWidth) &&
                        vy1 >= static_cast<LONG>(m_RenderTarget.uHeight) &&
                        (m_DepthStencil.hImage == 0 || (vx1 >= static_cast<LONG>(m_DepthStencil.uWidth) &&
                                                        vy1 >= static_cast<LONG>(m_DepthStencil.uHeight)));
    if (dwCount == 0 && bWhole) {
        SetScissor(false, nullptr); // the whole target: the driver's fast clear
        glClear(uMask);
    } else if (dwCount == 0) {
        ClearBox(vx0, vy0, vx1, vy1);
    } else {
        for (DWORD i = 0; i < dwCount; ++i) {
            ClearBox(pRects[i].x1, pRects[i].y1, pRects[i].x2, pRects[i].y2);
        }
    }
    // The masks and scissor changed under the draw state: the next draw applies it again.
    m_dwPending |= kDirtyDepthStencil | kDirtyBlend | kDirtyRaster;
    return D3D_OK;
}

// Tells whether ReadImage can return an image's texels bit for bit. Render targets are ruled out,
// and so are textures decoded on upload, since GL then holds the decoded texels and not the
// original blocks.
bool GlBackend::ReadsImageExactly(GfxHandle hImage) const {
    const auto it = m_mapImages.find(hImage);
    if (it == m_mapImages.end()) {
        return false;
    }
    const Image& rImage = it->second;
    if (rImage.uTexture == 0 || rImage.desc.eKind != GfxImageKind::Texture ||
        (rImage.desc.dwUsage & D3DUSAGE_RENDERTARGET) != 0 || rImage.bDecode) {
        return false;
    }
    // Formats whose GL storage keeps every bit (X8R8G8B8 loses its X byte, R5G6B5 a green bit in RGB5).
    switch (rImage.desc.eFormat) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A1R5G5B5:
        return true;
    default:
        // Compressed data is stored and read back as its own blocks, so nothing is converted.
        return rImage.format.bCompressed;
    }
}

// Plain textures and offscreen surfaces are read with the texture calls, render targets through a
// framebuffer. pBits must have room for the level's rows at uPitch bytes each; for compressed
// formats these are rows of blocks.
HRESULT GlBackend::ReadImage(GfxHandle hImage, UINT uLevel, void* pBits, UINT uPitch) {
    MakeCurrent();
    Image* p = FindImage(hImage);
    if (p == nullptr || uLevel >= p->desc.uLevels) {
        return D3DERR_INVALIDCALL;
    }
    if (p->bDepth) {
        GfxLogOnce("gfx: GL: reading a depth-stencil surface is not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    const GfxImageDesc& d = p->desc;
    const GLsizei w = static_cast<GLsizei>(MipDimension(d.uWidth, uLevel));
    const GLsizei h = static_cast<GLsizei>(MipDimension(d.uHeight, uLevel));
    const uint32_t uUnit = FormatUnitBytes(d.eFormat);
    const bool bTarget = d.eKind != GfxImageKind::Texture || (d.dwUsage & D3DUSAGE_RENDERTARGET) != 0;
    if (!bTarget || d.eKind == GfxImageKind::OffscreenPlain) {
        if (p->bDecode) {
            GfxLogOnce("gfx: GL: reading back a DXT texture decoded on upload is not implemented");
            return D3DERR_NOTAVAILABLE;
        }
        // This replaces the texture on unit 0, but the shadow knows it, so a later BindTexture
        // restores the other one.
        BindTexture(0, p->uTexture);
        if (p->format.bCompressed) {
            const uint32_t uRowBytes = FormatPitch(d.eFormat, static_cast<uint32_t>(w));
            const uint32_t uRows = FormatRows(d.eFormat, static_cast<uint32_t>(h));
            // GL returns the blocks tightly packed, so they go through a buffer and are copied row
            // by row to the caller's pitch. A 64x64 DXT1 level is 16 rows of 128 bytes.
            std::vector<uint8_t> v(static_cast<size_t>(uRowBytes) * uRows);
            glGetCompressedTexImage(GL_TEXTURE_2D, static_cast<GLint>(uLevel), v.data());
            for (uint32_t y = 0; y < uRows; ++y) {
                std::memcpy(static_cast<uint8_t*>(pBits) + static_cast<size_t>(y) * uPitch,
                            &v[static_cast<size_t>(y) * uRowBytes], std::min(uPitch, uRowBytes));
            }
            return D3D_OK;
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts the row length in pixels: a pitch of 1024 bytes at 4 bytes a pixel gives 256.
        // The pitch must be a multiple of the pixel size, or the rows would drift.
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(uPitch / uUnit));
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(uLevel), p->format.eFormat, p->format.eType, pBits);
        // Back to GL's default, as pack state is not shadowed and would carry over into later
        // reads.
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return D3D_OK;
    }
    const GLuint uRead = ReadFramebufferFor(hImage, uLevel);
    if (uRead == 0) {
        return D3DERR_INVALIDCALL;
    }
    // After a resolve the read binding is still the multisampled source, which glReadPixels
    // refuses.
    BindFramebuffer(GL_READ_FRAMEBUFFER, uRead);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(uPitch / uUnit));
    // Row 0 is Direct3D's top row in every target, so the rows arrive in Direct3D's order.
    glReadPixels(0, 0, w, h, p->format.eFormat, p->format.eType, pBits);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return D3D_OK;
}

// Copies colour only, scaling when the rectangles differ in size. A multisampled source is
// resolved first. On a lost device it succeeds without copying.
HRESULT GlBackend::CopyImage(GfxHandle hSource, UINT uSourceLevel, const RECT& rcSource, GfxHandle hDest,
                             UINT uDestLevel, const RECT& rcDest, D3DTEXTUREFILTERTYPE eFilter) {
    if (m_eLoss != Loss::None) {
        return D3D_OK;
    }
    MakeCurrent();
    const Image* pSource = FindImage(hSource);
    if (pSource == nullptr || FindImage(hDest) == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (pSource->bDecode || pSource->format.bCompressed) {
        GfxLogOnce("gfx: GL: StretchRect from a DXT surface is not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    const GLuint uRead = ReadFramebufferFor(hSource, uSourceLevel);
    const GLuint uDraw = FramebufferFor(hDest, uDestLevel, 0);
    // Depth surfaces end here as well, since both lookups return 0 for a depth image used as
    // colour.
    if (uRead == 0 || uDraw == 0) {
        return D3DERR_INVALIDCALL;
    }
    // Bound only now, because either lookup may have changed both bindings.
    BindFramebuffer(GL_READ_FRAMEBUFFER, uRead);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, uDraw);
    SetScissor(false, nullptr);
    SetColorMask(true);
    // Both targets hold Direct3D's rows in the same order: no flip.
    glBlitFramebuffer(rcSource.left, rcSource.top, rcSource.right, rcSource.bottom, rcDest.left, rcDest.top,
                      rcDest.right, rcDest.bottom, GL_COLOR_BUFFER_BIT,
                      eFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    // The draw binding is now the destination, so the next draw or Clear has to bind its targets
    // again.
    m_bTargetsBound = false;
    // Makes the next draw apply its states again after the scissor and colour mask calls above.
    // Depth is not marked, as this method leaves it alone.
    m_dwPending |= kDirtyRaster | kDirtyBlend;
    return D3D_OK;
}

} // namespace plat::gl
