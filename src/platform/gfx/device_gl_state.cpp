// The GL back end's state flush: the dirty buckets become pending work and uniform versions, and the
// render states outside the programs (blending, depth, culling, dithering, multisampling, shading,
// viewport) go to GL through a shadow, so unchanged values cost no GL call.
#include <cstring>

#include "platform/gfx/device_gl_internal.h"

namespace plat::gl {
namespace {

GLenum BlendFactor(DWORD dw) {
    switch (dw) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE; // refused earlier by CheckFixedStates
    }
}

// D3DCMP values run from 1 (D3DCMP_NEVER) to 8 (D3DCMP_ALWAYS) and index the table directly:
// D3DCMP_LESSEQUAL is 4 and picks GL_LEQUAL. Entry 0 is no Direct3D value; it and values above 8
// let everything pass.
GLenum CompareFunction(DWORD dw) {
    static const GLenum s_a[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return dw <= D3DCMP_ALWAYS ? s_a[dw] : GL_ALWAYS;
}

// Direct3D passes float render states as the raw bits in a DWORD, so the bits are copied and not
// converted: 0x3F800000 gives 1.0f. A pointer cast would break the aliasing rules.
float FloatOf(DWORD dw) {
    float f = 0.0f;
    std::memcpy(&f, &dw, sizeof(f));
    return f;
}

} // namespace

// Makes no GL call. It copies the targets and viewport, collects the dirty bits and raises a
// version for each uniform group they touch; the GL work waits for a draw or Clear.
void GlBackend::ApplyState(const DeviceState& state, uint32_t dwDirty) {
    // Added to the bits already there, since several flushes may come before one draw, and Clear
    // and CopyImage leave bits of their own here.
    m_dwPending |= dwDirty;
    if ((dwDirty & kDirtyTargets) != 0) {
        m_RenderTarget = state.renderTarget;
        m_DepthStencil = state.depthStencil;
        // Makes the next user call BindDrawTargets, which finds or builds the framebuffer for the
        // new pair.
        m_bTargetsBound = false;
    }
    if ((dwDirty & kDirtyViewport) != 0) {
        m_Viewport = state.viewport;
    }
    // Lights are uploaded in camera space, so a new view matrix moves them too.
    if ((dwDirty & kDirtyTransforms) != 0) {
        ++m_aEpoch[kGroupTransforms];
        ++m_aEpoch[kGroupLighting];
    }
    if ((dwDirty & kDirtyLighting) != 0) {
        ++m_aEpoch[kGroupLighting];
    }
    if ((dwDirty & kDirtyFog) != 0) {
        ++m_aEpoch[kGroupFog];
    }
    if ((dwDirty & kDirtyBlend) != 0) {
        ++m_aEpoch[kGroupBlend];
    }
    // New targets raise the viewport group's version even if m_Viewport stays the same.
    if ((dwDirty & (kDirtyViewport | kDirtyTargets)) != 0) {
        ++m_aEpoch[kGroupViewport];
    }
    if ((dwDirty & kDirtyVsConstants) != 0) {
        ++m_aEpoch[kGroupVsConstants];
    }
    if ((dwDirty & kDirtyPsConstants) != 0) {
        ++m_aEpoch[kGroupPsConstants];
    }
}

// Sends the m_Viewport that ApplyState stored. The rectangle and the depth range are compared
// apart, so a change of MinZ alone costs one glDepthRange and no glViewport.
void GlBackend::ApplyViewport() {
    const GLint an[4] = {static_cast<GLint>(m_Viewport.X), static_cast<GLint>(m_Viewport.Y),
                         static_cast<GLint>(m_Viewport.Width), static_cast<GLint>(m_Viewport.Height)};
    if (std::memcmp(an, m_Gl.anViewport, sizeof(an)) != 0) {
        // The targets hold Direct3D's rows, so its viewport needs no flip.
        glViewport(an[0], an[1], an[2], an[3]);
        std::memcpy(m_Gl.anViewport, an, sizeof(an));
    }
    if (m_Gl.afDepthRange[0] != m_Viewport.MinZ || m_Gl.afDepthRange[1] != m_Viewport.MaxZ) {
        glDepthRange(m_Viewport.MinZ, m_Viewport.MaxZ);
        m_Gl.afDepthRange[0] = m_Viewport.MinZ;
        m_Gl.afDepthRange[1] = m_Viewport.MaxZ;
    }
}

// Goes through all of these states on each call and leaves it to the shadow comparisons to drop
// the unchanged ones. That also undoes what Clear and CopyImage set for themselves.
void GlBackend::ApplyFixedStates(const DeviceState& s) {
    const DWORD* rs = s.aRender;
    SetBlend(rs[D3DRS_ALPHABLENDENABLE] != 0, BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
    // D3DZB_USEW turns the test on just as D3DZB_TRUE does; there is no separate w-buffer path.
    SetDepth(rs[D3DRS_ZENABLE] != D3DZB_FALSE, rs[D3DRS_ZWRITEENABLE] != 0, CompareFunction(rs[D3DRS_ZFUNC]));
    // Every target is drawn with y flipped, which turns Direct3D's clockwise into GL's counter-clockwise:
    // D3DCULL_CCW (cull Direct3D's counter-clockwise faces) culls GL's back faces.
    SetCull(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : 0);
    // Clear can leave the scissor test on with its last box; without this the next draw would be
    // cut to that box.
    SetScissor(false, nullptr);
    SetColorMask(true);
    const int nDither = rs[D3DRS_DITHERENABLE] != 0 ? 1 : 0;
    if (m_Gl.nDither != nDither) {
        nDither != 0 ? glEnable(GL_DITHER) : glDisable(GL_DITHER);
        m_Gl.nDither = nDither;
    }
    const int nMultisample = rs[D3DRS_MULTISAMPLEANTIALIAS] != 0 ? 1 : 0;
    if (m_Gl.nMultisample != nMultisample) {
        nMultisample != 0 ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
        m_Gl.nMultisample = nMultisample;
    }
    const int nFlat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
    if (m_Gl.nFlat != nFlat) {
        glShadeModel(nFlat != 0 ? GL_FLAT : GL_SMOOTH);
        m_Gl.nFlat = nFlat;
    }
    // glPointSize refuses sizes of zero or less with an error, so those become 1. A NaN fails the
    // comparison and becomes 1 too.
    const float fPointSize = FloatOf(rs[D3DRS_POINTSIZE]) > 0.0f ? FloatOf(rs[D3DRS_POINTSIZE]) : 1.0f;
    if (m_Gl.fPointSize != fPointSize) {
        glPointSize(fPointSize);
        m_Gl.fPointSize = fPointSize;
    }
}

void GlBackend::SetBlend(bool bOn, GLenum eSrc, GLenum eDst) {
    const int n = bOn ? 1 : 0;
    if (m_Gl.nBlend != n) {
        bOn ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        m_Gl.nBlend = n;
    }
    // Factors are sent only while blending is on. When it is off the shadow keeps the last pair GL
    // really received, so turning blending on again compares against the truth.
    if (bOn && (m_Gl.eSrc != eSrc || m_Gl.eDst != eDst)) {
        glBlendFunc(eSrc, eDst);
        m_Gl.eSrc = eSrc;
        m_Gl.eDst = eDst;
    }
}

// With the test off GL writes no depth in draws, whatever the mask says. The mask still governs
// glClear, which is why Clear comes through here.
void GlBackend::SetDepth(bool bTest, bool bWrite, GLenum eFunc) {
    const int nTest = bTest ? 1 : 0, nWrite = bWrite ? 1 : 0;
    if (m_Gl.nDepthTest != nTest) {
        bTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        m_Gl.nDepthTest = nTest;
    }
    if (m_Gl.nDepthWrite != nWrite) {
        glDepthMask(bWrite ? GL_TRUE : GL_FALSE);
        m_Gl.nDepthWrite = nWrite;
    }
    if (m_Gl.eDepthFunc != eFunc) {
        glDepthFunc(eFunc);
        m_Gl.eDepthFunc = eFunc;
    }
}

// eFace is GL_BACK, GL_FRONT, or 0 for no culling. The shadow can also hold ~0u, which equals none
// of these, so the first call then reaches GL.
void GlBackend::SetCull(GLenum eFace) {
    if (m_Gl.eCull == eFace) {
        return;
    }
    if (eFace == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        // Going from GL_BACK to GL_FRONT only changes the face, as culling is already enabled.
        // From 0 or ~0u it has to be enabled as well.
        if (m_Gl.eCull == 0 || m_Gl.eCull == ~0u) {
            glEnable(GL_CULL_FACE);
        }
        glCullFace(eFace);
    }
    m_Gl.eCull = eFace;
}

// pnBox is x, y, width, height and is read only when bOn is true, so callers may pass nullptr to
// switch the test off. The shadow box outlives that, and the same box later costs only the
// glEnable.
void GlBackend::SetScissor(bool bOn, const GLint* pnBox) {
    const int n = bOn ? 1 : 0;
    if (m_Gl.nScissor != n) {
        bOn ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        m_Gl.nScissor = n;
    }
    if (bOn && std::memcmp(pnBox, m_Gl.anScissor, sizeof(m_Gl.anScissor)) != 0) {
        glScissor(pnBox[0], pnBox[1], pnBox[2], pnBox[3]);
        std::memcpy(m_Gl.anScissor, pnBox, sizeof(m_Gl.anScissor));
    }
}

void GlBackend::SetColorMask(bool bAll) {
    const int n = bAll ? 1 : 0;
    if (m_Gl.nColorMask != n) {
        const GLboolean b = bAll ? GL_TRUE : GL_FALSE;
        glColorMask(b, b, b, b);
        m_Gl.nColorMask = n;
    }
}

// The statistic counts real switches; asking for the current program adds nothing.
void GlBackend::UseProgram(GLuint uName) {
    if (m_Gl.uProgram != uName) {
        glUseProgram(uName);
        m_Gl.uProgram = uName;
        ++m_Stats.uProgramSwitches;
    }
}

// uUnit must be within m_Gl.aTexture; it is not checked here. The unit is made active even if
// uName is already bound to it, and ReadImage relies on that because glGetTexImage reads from the
// active unit.
void GlBackend::BindTexture(uint32_t uUnit, GLuint uName) {
    if (m_Gl.uActiveUnit != uUnit) {
        glActiveTexture(GL_TEXTURE0 + uUnit);
        m_Gl.uActiveUnit = uUnit;
    }
    if (m_Gl.aTexture[uUnit] != uName) {
        glBindTexture(GL_TEXTURE_2D, uName);
        m_Gl.aTexture[uUnit] = uName;
    }
}

// The shadow is true only while binds of this target go through here; a direct glBindBuffer would
// make a later call skip a bind it needs.
void GlBackend::BindArrayBuffer(GLuint uName) {
    if (m_Gl.uArrayBuffer != uName) {
        glBindBuffer(GL_ARRAY_BUFFER, uName);
        m_Gl.uArrayBuffer = uName;
    }
}

// GL keeps this binding in the vertex array object, so the shadow holds only as long as the same
// one stays bound.
void GlBackend::BindElementBuffer(GLuint uName) {
    if (m_Gl.uElementBuffer != uName) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uName);
        m_Gl.uElementBuffer = uName;
    }
}

} // namespace plat::gl
