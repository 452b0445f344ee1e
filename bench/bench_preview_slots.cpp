// The preview slots on the null back end: one frame's preview pass with all five slots filled and drawn,
// and one framing pass over a 512 x 512 target (the read-back and the scan, and the scan alone).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_null_device.h"
#include "core/game_clock.h"
#include "models/skinned_model.h"
#include "sampledata/sample_render.h"
#include "trade/preview_camera.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"

namespace {

// A null device in a game folder with the sample render files, and filled slots.
class BenchPreviews {
public:
    // The clock is set by hand to a fixed start. Each slot gets a human with a model of its own,
    // created with new and handed back through ReleasePreviewModel in the destructor.
    BenchPreviews() : m_device([](const std::string& strFolder) { return sampledata::WriteRenderFiles(strFolder); }) {
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            PreviewHuman* pHuman = new PreviewHuman();
            pHuman->m_pModel = new SkinnedModel(nullptr, nullptr, 1, 0, nullptr, 0, 0, 0);
            g_aPreviewSlots[n].m_pModel = pHuman;
        }
    }
    ~BenchPreviews() {
        // Target and model are released first and the slot is reset last, since the reset
        // overwrites the pointers that the releases need. The device is a member and so still
        // exists while this runs. The reset also gives the next benchmark default slots.
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            ReleasePreviewTarget(static_cast<PreviewSlotId>(n));
            ReleasePreviewModel(static_cast<PreviewSlotId>(n));
            g_aPreviewSlots[n] = PreviewSlot{};
        }
    }
    bool Ready() { return m_device.Device() != nullptr; }

private:
    benchsupport::NullDeviceFolder m_device;
};

void BM_RenderPreviewTargetsFiveSlots(benchmark::State& state) {
    BenchPreviews bench;
    if (!bench.Ready()) {
        state.SkipWithError("render device did not start");
        return;
    }
    for (auto _ : state) {
        // Moves the clock by one on each pass, so that no two passes run at the same game time.
        ++g_nGameTime;
        // Every slot is drawn at 256 x 256 before the single render pass, so that this pass has
        // all of them to serve.
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            DrawPreviewSlot(static_cast<PreviewSlotId>(n), 10.0f, 10.0f, 256.0f, 256.0f);
        }
        RenderPreviewTargets();
    }
}
BENCHMARK(BM_RenderPreviewTargetsFiveSlots)->Unit(benchmark::kMillisecond);

void BM_FitPreviewToImage512(benchmark::State& state) {
    BenchPreviews bench;
    if (!bench.Ready()) {
        state.SkipWithError("render device did not start");
        return;
    }
    // One draw and one render pass before the loop give the slot a rendered 512 x 512 image; only
    // the fitting is timed.
    DrawPreviewSlot(PreviewSlotId::DropListSlot, 0.0f, 0.0f, 512.0f, 512.0f);
    RenderPreviewTargets();
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    for (auto _ : state) {
        // The fit leaves its result in the slot. Without this reset each pass would start from the
        // zoom of the previous one and measure different work.
        rSlot.m_fZoom = 1.0f;
        FitPreviewToImage(PreviewSlotId::DropListSlot, 10.0f);
    }
}
BENCHMARK(BM_FitPreviewToImage512)->Unit(benchmark::kMillisecond);

void BM_FitPreviewToPixels512(benchmark::State& state) {
    // Four bytes per pixel, 1,048,576 in all. The background sets three of them and leaves the
    // fourth at 0.
    std::vector<uint8_t> vBits(512 * 512 * 4);
    for (size_t i = 0; i < vBits.size(); i += 4) {
        vBits[i] = 0x20;
        vBits[i + 1] = 0x28;
        vBits[i + 2] = 0x2E;
    }
    // The subject is a block 200 pixels wide and 300 high that differs from the background in the
    // first byte only, 0x90 against 0x20. Its first pixel, x 150 and y 100, starts at byte (100 *
    // 512 + 150) * 4 = 205400.
    for (uint32_t y = 100; y < 400; ++y) {
        for (uint32_t x = 150; x < 350; ++x) {
            vBits[(y * 512 + x) * 4] = 0x90;
        }
    }
    // A local slot and a plain pixel buffer are enough here, so this benchmark starts no device.
    PreviewSlot slot;
    for (auto _ : state) {
        slot.m_fZoom = 1.0f;
        slot.m_fLookOffsetY = 0.0f;
        // The third argument is the length of a row in bytes, 2048, not in pixels.
        FitPreviewToPixels(slot, vBits.data(), 512 * 4, 512, 512, 10.0f);
        benchmark::DoNotOptimize(slot.m_fZoom);
    }
}
BENCHMARK(BM_FitPreviewToPixels512)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
