// The D3D-shaped front end on the null back end: draws per second with a typical state churn (a few
// render and stage states flipped, textures switched, quads drawn from memory), against draws alone.
#include <benchmark/benchmark.h>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"

namespace {

using namespace plat;

struct QuadVertex {
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};

class FlushBench {
public:
    FlushBench() {
        SelectGfxBackend(GfxBackendKind::Null);
        m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 1024;
        pp.BackBufferHeight = 768;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        if (m_pD3D != nullptr) {
            m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &m_pDevice);
        }
        if (m_pDevice != nullptr) {
            GetNullBackend(m_pDevice)->SetRecording(false);
            for (Texture9*& p : m_apTexture) {
                m_pDevice->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &p, nullptr);
            }
            m_pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        }
    }
    ~FlushBench() {
        for (Texture9*& p : m_apTexture) {
            SafeRelease(p);
        }
        SafeRelease(m_pDevice);
        SafeRelease(m_pD3D);
    }
    Device9* Device() { return m_pDevice; }
    Texture9* Texture(int i) { return m_apTexture[i & 3]; }

private:
    Direct3D9* m_pD3D = nullptr;
    Device9* m_pDevice = nullptr;
    Texture9* m_apTexture[4] = {};
};

const QuadVertex kQuad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                             {32, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                             {32, 32, 0, 1, 0xFFFFFFFF, 1, 1},
                             {0, 32, 0, 1, 0xFFFFFFFF, 0, 1}};

// Per draw: blending and alpha reference flipped, a stage op and a sampler filter changed, the texture
// switched, as interface drawing does between records.
void BM_DrawWithStateChurn(benchmark::State& state) {
    FlushBench bench;
    Device9* d = bench.Device();
    if (d == nullptr) {
        state.SkipWithError("no device");
        return;
    }
    d->BeginScene();
    int i = 0;
    for (auto _ : state) {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, i & 1);
        d->SetRenderState(D3DRS_ALPHAREF, (i & 2) != 0 ? 221 : 13);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, (i & 4) != 0 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, (i & 1) != 0 ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetSamplerState(0, D3DSAMP_MINFILTER, (i & 8) != 0 ? D3DTEXF_POINT : D3DTEXF_LINEAR);
        d->SetTexture(0, bench.Texture(i));
        benchmark::DoNotOptimize(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, kQuad, sizeof(QuadVertex)));
        ++i;
    }
    d->EndScene();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawWithStateChurn);

// The same draws with nothing changed between them: the floor of the per-draw cost.
void BM_DrawWithoutChanges(benchmark::State& state) {
    FlushBench bench;
    Device9* d = bench.Device();
    if (d == nullptr) {
        state.SkipWithError("no device");
        return;
    }
    d->SetTexture(0, bench.Texture(0));
    d->BeginScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, kQuad, sizeof(QuadVertex)));
    }
    d->EndScene();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawWithoutChanges);

} // namespace

BENCHMARK_MAIN();
