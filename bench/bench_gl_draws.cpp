// 6,000 draws a frame with a typical state churn on the GL back end (Mesa's llvmpipe in CI), through the
// Direct3D-shaped front end and the same frame as raw GL calls: nanoseconds per draw in each.
#include <benchmark/benchmark.h>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_gl.h"
#include "platform/gfx/device_gl_bench.h"

namespace {

using namespace plat;

constexpr uint32_t kDrawsPerFrame = 6000;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The field order has to match the FVF set in Draw: position with rhw, diffuse colour, one texture
// coordinate pair. That makes 16 + 4 + 8 = 28 bytes, and sizeof is passed as the stride.
struct QuadVertex {
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};

// Owns the window, the device and four textures for one benchmark run. Any failure in the
// constructor leaves the device null, which IsReady reports, so callers must check it before Draw.
class FrontEndFrame {
public:
    FrontEndFrame() {
        m_hWnd = OpenGlBenchWindow(kWidth, kHeight);
        // The window comes first, and without one the back end is not switched at all.
        if (m_hWnd == nullptr || !SelectGfxBackend(GfxBackendKind::OpenGL)) {
            return;
        }
        m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        pp.hDeviceWindow = m_hWnd;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        // Present must not wait for the display's refresh, or the frame time would show the
        // refresh interval instead of the cost of the draws.
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (m_pD3D == nullptr || m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_MIXED_VERTEXPROCESSING, &pp,
                                                      &m_pDevice) != D3D_OK) {
            return;
        }
        for (Texture9*& p : m_apTexture) {
            m_pDevice->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &p, nullptr);
            D3DLOCKED_RECT lr{};
            p->LockRect(0, &lr, nullptr, 0);
            for (int i = 0; i < 64 * 64; ++i) {
                // White with alpha 0x80, about half transparent, so blended quads really mix with
                // what is already in the target.
                static_cast<uint32_t*>(lr.pBits)[i] = 0x80FFFFFFu;
            }
            p->UnlockRect(0);
        }
    }
    // Tears down in reverse order of creation: textures, device, Direct3D object. The back end
    // then returns to the null one, and the window closes last because the device presents into
    // it.
    ~FrontEndFrame() {
        for (Texture9*& p : m_apTexture) {
            SafeRelease(p);
        }
        SafeRelease(m_pDevice);
        SafeRelease(m_pD3D);
        SelectGfxBackend(GfxBackendKind::Null);
        CloseGlBenchWindow(m_hWnd);
    }
    bool IsReady() const { return m_pDevice != nullptr; }

    // The states of each quad set as interface drawing sets them between records (every state each time;
    // the front end passes on only the changes).
    void Draw() {
        Device9* d = m_pDevice;
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        d->BeginScene();
        d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        for (uint32_t i = 0; i < kDrawsPerFrame; ++i) {
            // What varies between draws comes from the quad for this index, so the timed frames
            // ask for the same sequence as the warm-up frame. Its texture number must stay within
            // 0 to 3, the size of the texture array.
            const GlBenchQuad q = GlBenchQuadAt(i);
            d->SetRenderState(D3DRS_ALPHABLENDENABLE, q.bBlend);
            d->SetRenderState(D3DRS_ALPHAREF, q.bAlphaRef ? 221 : 13);
            d->SetRenderState(D3DRS_ZENABLE, FALSE);
            d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            d->SetRenderState(D3DRS_DESTBLEND, q.bAddBlend ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, q.bModAlpha ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            d->SetSamplerState(0, D3DSAMP_MINFILTER, q.bPoint ? D3DTEXF_POINT : D3DTEXF_LINEAR);
            d->SetTexture(0, m_apTexture[q.uTexture]);
            const float s = kGlBenchQuadSize;
            // Direct3D 9 puts pixel centres at whole coordinates, so the corners move by half a
            // pixel to line texels up with pixels: a quad at x = 10 starts at 9.5. The corners run
            // around the quad, and the fan makes two triangles of them, 0-1-2 and 0-2-3.
            const QuadVertex a[4] = {{q.x - 0.5f, q.y - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                                     {q.x + s - 0.5f, q.y - 0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                                     {q.x + s - 0.5f, q.y + s - 0.5f, 0, 1, 0xFFFFFFFF, 1, 1},
                                     {q.x - 0.5f, q.y + s - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1}};
            d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, a, sizeof(QuadVertex));
        }
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
        // GL may queue commands and return before they are carried out. Ending the frame with this
        // call charges the drawing to the frame that issued it.
        FinishGlWork();
    }

private:
    HWND m_hWnd = nullptr;
    Direct3D9* m_pD3D = nullptr;
    Device9* m_pDevice = nullptr;
    Texture9* m_apTexture[4] = {};
};

// Shared by both benchmarks, so their per-draw figures are worked out in the same way.
void SetPerDraw(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDrawsPerFrame);
    // kIsRate gives draws per second and kInvert turns that into seconds per draw. Ten frames in
    // 0.09 s are 60,000 draws, or 0.0000015 s each, which is 1,500 nanoseconds.
    state.counters["ns_per_draw"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDrawsPerFrame,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameThroughFrontEnd(benchmark::State& state) {
    FrontEndFrame frame;
    if (!frame.IsReady()) {
        state.SkipWithError("no GL device");
        return;
    }
    frame.Draw(); // programs compiled and linked before the measurement
    for (auto _ : state) {
        frame.Draw();
    }
    SetPerDraw(state);
}
// Wall-clock time is used because the drawing may happen on a GPU or on a software renderer's
// worker threads, which the main thread's CPU time would miss.
BENCHMARK(BM_FrameThroughFrontEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameAsRawGl(benchmark::State& state) {
    GlRawFrame frame(kWidth, kHeight);
    if (!frame.IsReady()) {
        state.SkipWithError("no GL context");
        return;
    }
    // An untimed first frame, as in the front end benchmark, so one-time setup costs weigh on
    // neither side.
    frame.Draw(kDrawsPerFrame);
    for (auto _ : state) {
        frame.Draw(kDrawsPerFrame);
    }
    SetPerDraw(state);
}
BENCHMARK(BM_FrameAsRawGl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Written out in place of BENCHMARK_MAIN so that the driver call runs before the first benchmark
// opens a window or context.
int main(int argc, char** argv) {
    KeepGlDriverLoaded();
    benchmark::Initialize(&argc, argv);
    // An unknown option ends the program with code 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
