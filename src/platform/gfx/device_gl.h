// The OpenGL back end of the Direct3D-shaped device: OpenGL 2.1 (compatibility profile) and GLSL 1.20
// on an SDL2 window's context through libepoxy. The driver is linked in with the GL library; the
// window layer tells it where the native window of a device window is.
#pragma once
#include <memory>

#include "platform/gfx/gfx_backend.h"

namespace plat {

class Device9;

// The native SDL window (SDL_Window*) behind a device window, or null. Without a lookup installed the
// window layer's own answers (its windows must be made for OpenGL: SetWindowsForOpenGL); tests install
// one for their hidden windows. No window: device creation fails with one log line.
using GlWindowLookup = void* (*)(HWND hWnd);
void SetGlWindowLookup(GlWindowLookup pfnLookup);

// What a test can force on later drivers (Direct3DCreate9 calls).
struct GlDriverOptions {
    bool bNoS3tc = false; // decode DXT textures on the CPU even where the driver has S3TC
};
void SetGlDriverOptions(const GlDriverOptions& options);

// The adapter side over SDL's video and a GL context; null (after a log line) when SDL's video or a
// GL 2.1 context with framebuffer objects cannot be had.
std::unique_ptr<GfxDriver> CreateGlDriver();

// Counters of one GL device, for tests and benchmarks.
struct GlBackendStats {
    uint32_t uDraws = 0;           // draw calls issued to GL
    uint32_t uProgramsLinked = 0;  // programs linked so far (cache misses)
    uint32_t uProgramSwitches = 0; // glUseProgram calls
    uint32_t uLiveObjects = 0;     // images, buffers and shaders alive
    uint32_t uBuiltinShaders = 0;  // pixel shaders replaced by built-in programs (post-processing)
    uint32_t uPresentsWaited = 0;  // presents that returned with their frame drawn (software rasterizers)
    uint32_t uPartFlushes = 0;     // frames handed to a software rasterizer in parts before Present
    uint32_t uOutsideView = 0;     // draws from memory left out as wholly outside the view volume
    bool bS3tc = false;            // DXT textures go to GL compressed
};
// Null when the device runs on another back end.
const GlBackendStats* GetGlBackendStats(Device9* pDevice);

} // namespace plat
