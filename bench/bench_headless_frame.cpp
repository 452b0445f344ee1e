// A headless frame of the client at 1024 x 768 on the null back end: the render device clears the back
// buffer and depth buffer, draws a screenful of interface quads and presents with its frame-rate line,
// as the game loop does every frame. Also the bare clear, which dominates such a frame.
#include <benchmark/benchmark.h>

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

// A game folder with the sample render files, made the current folder, and a 1024 x 768 device in it.
class FrameDevice {
public:
    FrameDevice() {
        m_strPrevious = std::filesystem::current_path().string();
        char szTemplate[] = "/tmp/qelframe_XXXXXX";
        m_strFolder = mkdtemp(szTemplate) != nullptr ? szTemplate : "";
        sampledata::WriteRenderFiles(m_strFolder);
        plat::SetCurrentDirectory(m_strFolder.c_str());
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        m_bReady = m_pDevice->Init(nullptr) == 1;
    }
    ~FrameDevice() {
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

void RunFrames(benchmark::State& state, FrameDevice& bench) {
    RenderDevice* pDevice = bench.Get();
    if (pDevice == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::IDirect3DTexture9* apTextures[2] = {g_pTextureManager->GetUITexture(0, 60000),
                                              g_pTextureManager->GetUITexture(1, 60000)};
    for (auto _ : state) {
        pDevice->BeginFrame(1);
        pDevice->SetRenderMode(0);
        for (int i = 0; i < 120; ++i) {
            pDevice->DrawLabelQuad(0, 0, 32, 32, float((i % 30) * 34), float((i / 30) * 40), apTextures[i & 1],
                                   0xFFFFFFFF, 1, 1);
        }
        pDevice->EndFrame(1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The game's frame with the back end as the game creates it.
void BM_HeadlessFrame1024x768(benchmark::State& state) {
    FrameDevice bench;
    RunFrames(state, bench);
}
BENCHMARK(BM_HeadlessFrame1024x768)->Unit(benchmark::kMillisecond);

// The same frame with the record that tests read switched on (it grows by every call and draw).
void BM_HeadlessFrame1024x768Recorded(benchmark::State& state) {
    plat::ScopedNullRecording recording;
    FrameDevice bench;
    RunFrames(state, bench);
}
BENCHMARK(BM_HeadlessFrame1024x768Recorded)->Unit(benchmark::kMillisecond);

// Only the clear of the 1024 x 768 target and its depth buffer.
void BM_HeadlessClear1024x768(benchmark::State& state) {
    FrameDevice bench;
    RenderDevice* pDevice = bench.Get();
    if (pDevice == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    for (auto _ : state) {
        pDevice->m_pDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF335599, 1.0f, 0);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(1024) * 768 * 8);
}
BENCHMARK(BM_HeadlessClear1024x768)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
