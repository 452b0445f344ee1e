// Support of the GL draw benchmark (compiled into bench/ only): a hidden window the GL back end draws in,
// and the benchmark's frame issued as raw GL calls, the baseline the front end's cost is measured against.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/win32_basics.h"

namespace plat {

// One quad of the benchmark frame: where it goes and what changes before it.
struct GlBenchQuad {
    float x, y;        // top-left pixel
    bool bBlend;       // D3DRS_ALPHABLENDENABLE
    bool bAddBlend;    // D3DRS_DESTBLEND ONE (else INVSRCALPHA)
    bool bAlphaRef;    // D3DRS_ALPHAREF 221 (else 13)
    bool bModAlpha;    // stage 0 alpha MODULATE (else SELECTARG1)
    bool bPoint;       // sampler 0 MINFILTER POINT (else LINEAR)
    uint32_t uTexture; // one of four
};
constexpr float kGlBenchQuadSize = 8.0f;
// The i-th quad of the frame (the same churn for both paths).
GlBenchQuad GlBenchQuadAt(uint32_t i);

// A hidden window made for OpenGL that the GL back end finds by the handle; null after a message on
// stderr when there is no video.
HWND OpenGlBenchWindow(int nWidth, int nHeight);
void CloseGlBenchWindow(HWND hWnd);
// Mesa keeps some allocations until the process ends: a hidden GL window left open for the whole run
// keeps its driver loaded, so they are not reported as leaks of an unloaded module.
void KeepGlDriverLoaded();
// Waits until the current context's commands are done (the end of a measured frame).
void FinishGlWork();

// The frame straight to GL on a context of its own: a framebuffer object of the size, four textures,
// two programs (the alpha operations), client-side vertex arrays, the states set as the quads say;
// then a blit to the window and a swap, as Present does, and the wait for the work to finish.
class GlRawFrame {
public:
    GlRawFrame(int nWidth, int nHeight);
    ~GlRawFrame();
    bool IsReady() const;
    void Draw(uint32_t uQuads);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

} // namespace plat
