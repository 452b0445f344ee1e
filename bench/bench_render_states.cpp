// The render device on the null back end: draws per second with a typical state churn (render modes applied
// whole before every interface record, textures switched, a few states flipped), and the cached setters alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_null_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_render.h"

namespace {

// Measures what state changes cost around small interface draws. Each pass makes 60 draws inside
// one frame that spans the whole loop, so beginning and ending the frame are not timed. A render
// mode is set before each draw, and the two single states come after mode 0 because applying the
// mode would overwrite them. The texture changes within a round but not between rounds: round 0
// draws with 0 then 1, round 1 with 1 then 2. BM_RenderModeAppliedUnchanged is the counterpart in
// which nothing changes.
void BM_InterfaceDrawsWithStateChurn(benchmark::State& state) {
    benchsupport::NullDeviceFolder bench(
        [](const std::string& strFolder) { return sampledata::WriteRenderFiles(strFolder); });
    RenderDevice* pDevice = bench.Device();
    if (pDevice == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::IDirect3DTexture9* apTextures[3] = {g_pTextureManager->GetUITexture(0, 60000),
                                              g_pTextureManager->GetUITexture(1, 60000),
                                              g_pTextureManager->GetUITexture(3, 60000)};
    pDevice->BeginFrame(1);
    int64_t nDraws = 0;
    for (auto _ : state) {
        pDevice->SetRenderMode(1);
        for (int i = 0; i < 30; ++i) {
            pDevice->SetRenderMode(0);
            pDevice->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, i & 1);
            pDevice->SetTextureStageState(0, plat::D3DTSS_COLOROP,
                                          (i % 3) == 0 ? plat::D3DTOP_MODULATE : plat::D3DTOP_SELECTARG1);
            pDevice->DrawLabelQuad(0, 0, 32, 32, float(i * 10), 20, apTextures[i % 3], 0xFFFFFFFF, 1, 1);
            pDevice->SetRenderMode(2);
            pDevice->DrawLabelQuad(0, 0, 64, 12, float(i * 10), 60, apTextures[(i + 1) % 3], 0xFF33F36F, 1, 1);
            nDraws += 2;
        }
    }
    pDevice->EndFrame(0);
    state.SetItemsProcessed(nDraws);
}
BENCHMARK(BM_InterfaceDrawsWithStateChurn);

void BM_RenderModeAppliedUnchanged(benchmark::State& state) {
    benchsupport::NullDeviceFolder bench(
        [](const std::string& strFolder) { return sampledata::WriteRenderFiles(strFolder); });
    RenderDevice* pDevice = bench.Device();
    if (pDevice == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    // Applied once outside the loop, so that every timed call finds the states already at the
    // values of mode 0 and measures only the cached path.
    pDevice->SetRenderMode(0);
    for (auto _ : state) {
        pDevice->SetRenderMode(0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderModeAppliedUnchanged);

} // namespace

BENCHMARK_MAIN();
