// Support of the GL draw benchmark: the hidden window for the GL device, and the same frame issued as raw
// GL calls (what a hand-written GL renderer would do for these quads), for the front end's overhead.
#include "platform/gfx/device_gl_bench.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/gfx/device_gl.h"

namespace plat {
namespace {

// The single table that pairs made-up HWND values with the hidden SDL windows. It is returned by
// reference, so opening, closing and lookup all work on the same map, which is built on first use.
std::map<HWND, SDL_Window*>& BenchWindows() {
    static std::map<HWND, SDL_Window*> s_map;
    return s_map;
}

// Matches GlWindowLookup, so an unknown or already closed handle gives null, which the device
// creation path treats as having no window.
void* LookUpBenchWindow(HWND hWnd) {
    auto it = BenchWindows().find(hWnd);
    return it == BenchWindows().end() ? nullptr : it->second;
}

// Each success holds one reference on SDL's video subsystem, which whoever destroys the window
// must release with SDL_QuitSubSystem. On failure nothing stays held and null comes back.
SDL_Window* MakeHiddenGlWindow(int nWidth, int nHeight) {
    // The final 0 keeps a value already in the environment, so a user can still pick another video
    // driver. It must be set before SDL's video starts, because the driver is chosen then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Window* p = SDL_CreateWindow("qel bench", 0, 0, nWidth, nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (p == nullptr) {
        std::fprintf(stderr, "no SDL window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return p;
}

const char* const kVertexProgram = "#version 120\n"
                                   "attribute vec4 a_pos;\nattribute vec4 a_color;\nattribute vec2 a_uv;\n"
                                   "uniform vec4 u_vp;\n"
                                   "varying vec4 v_color;\nvarying vec2 v_uv;\n"
                                   "void main() {\n"
                                   "    vec2 ndc = (a_pos.xy + 0.5) * u_vp.xy - 1.0;\n"
                                   "    gl_Position = vec4(ndc, a_pos.z * 2.0 - 1.0, 1.0);\n"
                                   "    v_color = a_color;\n    v_uv = a_uv;\n"
                                   "}\n";

const char* const kFragmentModulate = "#version 120\n"
                                      "uniform sampler2D u_s;\nuniform float u_ref;\n"
                                      "varying vec4 v_color;\nvarying vec2 v_uv;\n"
                                      "void main() {\n"
                                      "    vec4 t = texture2D(u_s, v_uv);\n"
                                      "    gl_FragColor = t * v_color;\n"
                                      "}\n";

// Alpha comes from the texture alone here, while the modulate program also multiplies in the
// vertex alpha.
const char* const kFragmentSelect = "#version 120\n"
                                    "uniform sampler2D u_s;\nuniform float u_ref;\n"
                                    "varying vec4 v_color;\nvarying vec2 v_uv;\n"
                                    "void main() {\n"
                                    "    vec4 t = texture2D(u_s, v_uv);\n"
                                    "    gl_FragColor = vec4(t.rgb * v_color.rgb, t.a);\n"
                                    "}\n";

struct Vertex {
    float x, y, z, rhw;
    uint32_t dwColor;
    float u, v;
};

} // namespace

// Depends on i alone, so any renderer that asks gets the same scene. For example, i = 5 gives x =
// 185, y = 265, additive blending, modulated alpha and texture 1. The texture, blend switch and
// program change from each quad to the next, and the whole state pattern repeats every 16 quads.
GlBenchQuad GlBenchQuadAt(uint32_t i) {
    GlBenchQuad q;
    q.x = static_cast<float>((i * 37) % 600);
    q.y = static_cast<float>((i * 53) % 440);
    q.bBlend = (i & 1) != 0;
    q.bAlphaRef = (i & 2) != 0;
    q.bAddBlend = (i & 4) != 0;
    q.bModAlpha = (i & 1) != 0;
    q.bPoint = (i & 8) != 0;
    q.uTexture = i & 3;
    return q;
}

HWND OpenGlBenchWindow(int nWidth, int nHeight) {
    SDL_Window* p = MakeHiddenGlWindow(nWidth, nHeight);
    if (p == nullptr) {
        return nullptr;
    }
    // The handle is only a key for the map and never a real window: with an empty map the first
    // one is 0xBE00.
    const HWND h = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xBE00 + BenchWindows().size()));
    BenchWindows()[h] = p;
    SetGlWindowLookup(&LookUpBenchWindow);
    return h;
}

// A null or unknown handle is ignored. Otherwise the window goes before the video reference that
// was taken for it.
void CloseGlBenchWindow(HWND hWnd) {
    auto it = BenchWindows().find(hWnd);
    if (it != BenchWindows().end()) {
        SDL_DestroyWindow(it->second);
        BenchWindows().erase(it);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

struct GlRawFrame::Impl {
    SDL_Window* pWindow = nullptr;
    SDL_GLContext pContext = nullptr;
    int nWidth = 0, nHeight = 0;
    GLuint uFramebuffer = 0, uColor = 0, uDepth = 0;
    GLuint aTexture[4] = {};
    // Last filter sent to each texture. Zero is no GL filter, so the first use always sends one.
    // It is kept between frames because the filter is stored in the texture object.
    GLint aMinFilter[4] = {0, 0, 0, 0};
    GLuint aProgram[2] = {};
    GLint anRef[2] = {};
    bool bReady = false;

    // Reads nWidth and nHeight, so both must be set first, and needs a current context.
    GLuint Link(const char* szFragment) {
        auto Compile = [](GLenum e, const char* sz) {
            const GLuint u = glCreateShader(e);
            glShaderSource(u, 1, &sz, nullptr);
            glCompileShader(u);
            return u;
        };
        const GLuint u = glCreateProgram();
        glAttachShader(u, Compile(GL_VERTEX_SHADER, kVertexProgram));
        glAttachShader(u, Compile(GL_FRAGMENT_SHADER, szFragment));
        // Fixed locations let both programs share one set of vertex pointers. They take effect
        // only if bound before the link.
        glBindAttribLocation(u, 0, "a_pos");
        glBindAttribLocation(u, 1, "a_color");
        glBindAttribLocation(u, 2, "a_uv");
        glLinkProgram(u);
        // glUniform calls write to the program in use, so it has to be made current first.
        glUseProgram(u);
        glUniform4f(glGetUniformLocation(u, "u_vp"), 2.0f / nWidth, 2.0f / nHeight, 0.0f, 0.0f);
        glUniform1i(glGetUniformLocation(u, "u_s"), 0);
        return u;
    }
};

// Any early return leaves bReady false, and the destructor copes with whatever was created up to
// then.
GlRawFrame::GlRawFrame(int nWidth, int nHeight) : m_pImpl(std::make_unique<Impl>()) {
    Impl& m = *m_pImpl;
    m.nWidth = nWidth;
    m.nHeight = nHeight;
    m.pWindow = MakeHiddenGlWindow(nWidth, nHeight);
    if (m.pWindow == nullptr) {
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    m.pContext = SDL_GL_CreateContext(m.pWindow);
    if (m.pContext == nullptr) {
        return;
    }
    SDL_GL_MakeCurrent(m.pWindow, m.pContext);
    // Swaps must not wait for the display's refresh, or that wait would hide the cost of the draw
    // calls.
    SDL_GL_SetSwapInterval(0);
    glGenFramebuffers(1, &m.uFramebuffer);
    glGenRenderbuffers(1, &m.uColor);
    glGenRenderbuffers(1, &m.uDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m.uColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, nWidth, nHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, m.uDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, nWidth, nHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m.uFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.uColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m.uDepth);
    // White with alpha 0x80, about one half, so blended quads really mix with what lies below
    // them.
    std::vector<uint32_t> vTexels(64 * 64, 0x80FFFFFFu);
    glGenTextures(4, m.aTexture);
    for (GLuint u : m.aTexture) {
        glBindTexture(GL_TEXTURE_2D, u);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, vTexels.data());
        // The default minifying filter expects a full mipmap chain. Limiting the texture to level
        // 0 makes it complete with its single image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    m.aProgram[0] = m.Link(kFragmentSelect);
    m.aProgram[1] = m.Link(kFragmentModulate);
    m.anRef[0] = glGetUniformLocation(m.aProgram[0], "u_ref");
    m.anRef[1] = glGetUniformLocation(m.aProgram[1], "u_ref");
    glViewport(0, 0, nWidth, nHeight);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    m.bReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

GlRawFrame::~GlRawFrame() {
    Impl& m = *m_pImpl;
    if (m.pContext != nullptr) {
        SDL_GL_MakeCurrent(m.pWindow, nullptr);
        SDL_GL_DeleteContext(m.pContext);
    }
    if (m.pWindow != nullptr) {
        SDL_DestroyWindow(m.pWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool GlRawFrame::IsReady() const {
    return m_pImpl->bReady;
}

// Call only when IsReady() is true. Redundant state changes are skipped by comparing with the last
// value sent.
void GlRawFrame::Draw(uint32_t uQuads) {
    Impl& m = *m_pImpl;
    SDL_GL_MakeCurrent(m.pWindow, m.pContext);
    glBindFramebuffer(GL_FRAMEBUFFER, m.uFramebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // -1 matches no real value, so the first quad of each frame sends its state again.
    int nBlend = -1, nAdd = -1, nProgram = -1, nTexture = -1;
    bool bRef = false;
    for (uint32_t i = 0; i < uQuads; ++i) {
        const GlBenchQuad q = GlBenchQuadAt(i);
        if (nBlend != int(q.bBlend)) {
            q.bBlend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            nBlend = q.bBlend;
        }
        // The blend function is left alone while blending is off, so nAdd still names the last one
        // sent.
        if (q.bBlend && nAdd != int(q.bAddBlend)) {
            glBlendFunc(GL_SRC_ALPHA, q.bAddBlend ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            nAdd = q.bAddBlend;
        }
        if (nProgram != int(q.bModAlpha)) {
            glUseProgram(m.aProgram[q.bModAlpha]);
            nProgram = q.bModAlpha;
            // Uniforms belong to one program, so after a switch the cached value says nothing.
            // Setting it to the opposite makes the next test send it again.
            bRef = !q.bAlphaRef;
        }
        if (bRef != q.bAlphaRef) {
            glUniform1f(m.anRef[nProgram], q.bAlphaRef ? 221.0f : 13.0f);
            bRef = q.bAlphaRef;
        }
        if (nTexture != int(q.uTexture)) {
            glBindTexture(GL_TEXTURE_2D, m.aTexture[q.uTexture]);
            nTexture = static_cast<int>(q.uTexture);
        }
        // The filter applies to the bound texture, so this has to follow the bind above.
        const GLint nFilter = q.bPoint ? GL_NEAREST : GL_LINEAR;
        if (m.aMinFilter[q.uTexture] != nFilter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nFilter);
            m.aMinFilter[q.uTexture] = nFilter;
        }
        const float s = kGlBenchQuadSize;
        // The vertices stay in client memory with no buffer bound. glDrawArrays reads them before
        // it returns, so a local array is enough.
        const Vertex a[4] = {{q.x, q.y, 0, 1, 0xFFFFFFFF, 0, 0},
                             {q.x + s, q.y, 0, 1, 0xFFFFFFFF, 1, 0},
                             {q.x + s, q.y + s, 0, 1, 0xFFFFFFFF, 1, 1},
                             {q.x, q.y + s, 0, 1, 0xFFFFFFFF, 0, 1}};
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &a[0].x);
        // GL_BGRA as the size matches a 0xAARRGGBB colour stored as little-endian bytes.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &a[0].dwColor);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &a[0].u);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.uFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The swapped destination y values flip the image, because the shader puts y = 0 at the
    // framebuffer's bottom row and the window needs it at the top.
    glBlitFramebuffer(0, 0, m.nWidth, m.nHeight, 0, m.nHeight, m.nWidth, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(m.pWindow);
    // Waits until GL has finished, so a caller's timing covers the rendering and not just the
    // queuing of commands.
    glFinish();
}

void KeepGlDriverLoaded() {
    // Created once and never destroyed, so SDL's video and the GL library stay loaded while other
    // windows come and go. A failed first attempt is not repeated.
    static SDL_Window* s_pKeep = MakeHiddenGlWindow(8, 8);
    (void)s_pKeep;
}

// Acts on whichever context is current on the calling thread.
void FinishGlWork() {
    glFinish();
}

} // namespace plat
