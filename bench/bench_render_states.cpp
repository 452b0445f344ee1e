// The render device on the null back end: draws per second with a typical state churn (render modes applied
// whole before every interface record, textures switched, a few states flipped), and the cached setters alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_render.h"

namespace {

// A game folder with the sample render files, made the current folder, and a device initialised in it.
class BenchDevice {
public:
    BenchDevice() {
        m_strPrevious = std::filesystem::current_path().string();
        char szTemplate[] = "/tmp/qelbench_XXXXXX";
        m_strFolder = mkdtemp(szTemplate) != nullptr ? szTemplate : "";
        sampledata::WriteRenderFiles(m_strFolder);
        plat::SetCurrentDirectory(m_strFolder.c_str());
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        m_bReady = m_pDevice->Init(nullptr) == 1;
        if (m_bReady) {
            plat::GetNullBackend(m_pDevice->m_pDevice)->SetRecording(false);
        }
    }
    ~BenchDevice() {
        m_pDevice.reset();
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        std::error_code error;
        std::filesystem::remove_all(m_strFolder, error);
    }
    RenderDevice* Get() { return m_bReady ? m_pDevice.get() : nullptr; }

private:
    std::string m_strPrevious;
    std::string m_strFolder;
    std::unique_ptr<RenderDevice> m_pDevice;
    bool m_bReady = false;
};

void BM_InterfaceDrawsWithStateChurn(benchmark::State& state) {
    BenchDevice bench;
    RenderDevice* pDevice = bench.Get();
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
    BenchDevice bench;
    RenderDevice* pDevice = bench.Get();
    if (pDevice == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    pDevice->SetRenderMode(0);
    for (auto _ : state) {
        pDevice->SetRenderMode(0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderModeAppliedUnchanged);

} // namespace

BENCHMARK_MAIN();
